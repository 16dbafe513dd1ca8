// The terrains of the campaign and its exercises: each one's plan, ground, water and sky, the planets seen in the skies, and the generator of their pictures.
#pragma once

#include "terrainformat.h"
#include "worldground.h"
#include "worldrelief.h"
#include "worldsky.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace DataGen
{

class CGenerator;

//! Grid points per side of the planets' terrains: 20 tiles of 16 bricks, plus one
constexpr int WORLD_SIDE = 321;
//! ... and of the exercises' small one: 10 tiles of 16 bricks (or 20 of 8), plus one
constexpr int EXERCISE_SIDE = 161;

//! A lake and what fills it
struct WorldWater
{
    Point2 deepest;  //!< the lake's lowest place, in grid points
    float level;     //!< a surface height (in grey steps) that fills the lake and leaves the base dry
    WaterLook look;  //!< its texture
};

//! A terrain of the data set; its files are named after it: "<name>relief.png",
//! "<name>resource.png", "<name>ground000.png" ..., "<name>water.png", "<name>sky.png"
struct World
{
    const char* name;
    ReliefLayout relief;
    std::vector<ResourcePatch> resources;  //!< none: no resource picture
    GroundRecipe ground;
    //! A texture table for the scene's ground, tableSide x tableSide numbers: the bare soil
    //! most often, the others scattered among it
    std::vector<int> groundTable;
    int tableSide;
    //! Whether the scene raises the terrain's border (the relief command's "border"): the
    //! exercises' ground has a low rim of its own
    bool raisedBorder;
    std::optional<WorldWater> water;
    std::optional<SkyLook> sky;
};

//! The two planets of the missions and the exercises' ground
const std::vector<World>& Worlds();

//! The file of a world in the textures folder: its name, the part ("relief", "resource",
//! "water", "sky") and ".png"
std::string WorldFile(const World& world, const char* part);
//! The base name of its ground textures, for GroundFileName and the scenes' texture table
std::string WorldGroundBase(const World& world);

//! A planet disc seen in the skies
struct PlanetPicture
{
    const char* fileName;  //!< in the textures folder; "planet" in it makes the engine clip it
    const char* seenFrom;  //!< the world in whose sky it hangs
    PlanetLook look;
};
const std::vector<PlanetPicture>& PlanetPictures();

//! The generator of every world's pictures and of the planets
std::unique_ptr<CGenerator> MakeWorldGenerator();

} // namespace DataGen
