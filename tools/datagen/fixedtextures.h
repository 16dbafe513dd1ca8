// The textures of the fixed objects' models: which picture and which rectangle of it each kind of surface takes, and the pictures themselves.
#pragma once

#include "canvas.h"
#include "solids.h"

#include <string>
#include <vector>

namespace DataGen
{

//! A rectangle of a texture that one kind of surface shows, in fractions of the picture
struct TextureTile
{
    const char* texture;  //!< file name in the textures folder
    float u0, v0, u1, v1; //!< left, top, right, bottom
};

//! Every picture is this many pixels a side; the engine's track mapping counts 256 texels
constexpr int FIXED_TEXTURE_SIDE = 256;

//! "lemt.png", the gauge and track texture that the engine re-maps
extern const char* const GAUGE_TEXTURE;

namespace Tiles
{
// The gauge of power cells and power buildings: the engine sets v from the height, showing the
// empty rows (v 0.5 to 0.75) above the full ones (v 0.75 to 1); u stays inside this column.
extern const TextureTile GAUGE;
// The caterpillar tread strip: the engine's track mapping reads u from texel 192 to 200.
extern const TextureTile TREAD;
extern const TextureTile LIGHT_METAL, DARK_METAL, CELL_CASING, HAZARD, GLASS;  // lemt.png
extern const TextureTile HULL, WINDOWS, GRATING, VENTS;                        // base1.png
extern const TextureTile WALL, ROOF, SLAT, FLOOR;                              // factory.png
extern const TextureTile RIVETS, COVER, MESH, PIPES;                           // convert.png
extern const TextureTile GIRDER, DRILL, PLATE, STRIPES;                        // derrick.png
extern const TextureTile PANEL, DISH, DOME, GRILLE;                            // search.png
extern const TextureTile ARMOUR, BARREL, SLOTS, BLACK;                         // roller.png
extern const TextureTile LEAF, GRASS, BARK, MOTTLE;                            // plant.png
extern const TextureTile ROCK, CRYSTAL, CONCRETE, RUST;                        // rock.png
extern const TextureTile WARNING, CLOTH, PLAIN, CELLS;                         // items.png
} // namespace Tiles

//! Sets the surface of the solids added from now on: the material on the tile's texture,
//! mapped into its rectangle, with the render-state bits
void UseTile(CSolidBuilder& solids, const Gfx::Material& material, const TextureTile& tile, int state = 0);

//! A texture of the fixed objects and how it is drawn
struct FixedTexture
{
    const char* fileName;   //!< in the textures folder
    CCanvas (*draw)();      //!< the picture, FIXED_TEXTURE_SIDE pixels a side
};

//! Every texture the models of buildings, items, plants and scenery name
const std::vector<FixedTexture>& FixedTextures();

} // namespace DataGen
