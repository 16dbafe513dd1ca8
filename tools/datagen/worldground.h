// The ground and water textures of a campaign terrain: sets whose textures share one soil along their edges, each with its own stones, growth, drifts or frost inside.
#pragma once

#include "canvas.h"

#include <cstdint>
#include <vector>

namespace DataGen
{

//! What a ground texture shows on its soil
enum class GroundDetail
{
    NONE,     //!< the bare soil
    PEBBLES,  //!< scattered stones, lit from the north-west
    TUFTS,    //!< tufts of low growth
    DRIFTS,   //!< soft patches of another soil (sand, snow)
    SHARDS,   //!< splinters of crystal that catch the light
    GRID,     //!< a line along the edges: the tiles of the terrain read as a grid
};

//! One texture of a set: its detail and colours
struct GroundLayer
{
    GroundDetail detail;
    Rgba color;   //!< the detail's body
    Rgba accent;  //!< its lit side, tips or sparkle
    int count;    //!< stones, tufts or shards; drifts: how much of the inside they cover, in %
};

//! A set of ground textures: texture n is the soil with layer n
struct GroundRecipe
{
    uint32_t seed;
    Rgba dark;    //!< the soil's low noise
    Rgba light;   //!< its high noise
    int grain;    //!< the fine grain: brightness varies by up to this much per pixel
    std::vector<GroundLayer> layers;
};

//! Ground texture n of the set, GROUND_TEXTURE_SIZE a side. Its details keep off a margin along
//! the edges, so every texture of a set meets every other as the bare soil meets itself,
//! except a grid's line, which runs along them.
CCanvas DrawWorldGround(const GroundRecipe& recipe, int number);

//! A water surface: the engine shows the texture on both of its stages, black as clear, so the
//! dark troughs show the ground through and the bright crests cover it
struct WaterLook
{
    uint32_t seed;
    Rgba trough;  //!< between the ripples
    Rgba crest;   //!< on them
};

//! A seamless water texture, GROUND_TEXTURE_SIZE a side
CCanvas DrawWater(const WaterLook& look);

} // namespace DataGen
