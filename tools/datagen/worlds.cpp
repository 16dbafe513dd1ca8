// The terrains of the campaign and its exercises: each one's plan, ground, water and sky, the planets seen in the skies, and the generator of their pictures.
#include "worlds.h"

#include "generator.h"
#include "picturefile.h"

namespace DataGen
{

namespace
{

// Heights are grey steps above the lowest ground; positions grid points from the north-west
// corner (x eastward, y southward).

//! Paths are this wide either side of their line, and their banks this wide: room for a
//! robot to pass another
constexpr float PATH_HALF_WIDTH = 7.0f;
constexpr float PATH_BANK = 14.0f;
//! The flat places for buildings slope this far to the ground around
constexpr float BASE_EDGE = 26.0f;
//! Ore clearings: their slope to the hills
constexpr float CLEARING_EDGE = 16.0f;
//! The planets' ground textures over 4 x 4 tiles: mostly the bare soil, each other texture
//! twice, never two alike side by side
const std::vector<int> PLANET_TABLE = {0, 0, 1, 0, 2, 0, 0, 3, 0, 1, 0, 0, 3, 0, 2, 0};
constexpr int PLANET_TABLE_SIDE = 4;

// The first planet: temperate, rusty ochre, rolling hills. The base lies south of the middle
// on a lowland that runs east to a lake; paths lead through the hills to titanium in the
// north-west and the east and to uranium in the north.
constexpr float W1_PLAIN = 40.0f;
const Point2 W1_BASE{150.0f, 200.0f};
const Point2 W1_TITANIUM_NEAR{198.0f, 172.0f};
const Point2 W1_TITANIUM_WEST{62.0f, 78.0f};
const Point2 W1_TITANIUM_EAST{276.0f, 118.0f};
const Point2 W1_URANIUM{172.0f, 44.0f};
const Point2 W1_LAKE{252.0f, 262.0f};

World MakeFirstPlanet()
{
    World world;
    world.name = "world1";
    ReliefLayout& relief = world.relief;
    relief.side = WORLD_SIDE;
    relief.hills = ReliefHills{W1_PLAIN, 110.0f, 56.0f, false, 110101u};
    ReliefFeature lake = Disc(W1_LAKE, 30.0f, 34.0f, 4.0f);
    lake.shoreNoise = 9.0f;
    relief.features = {
        Disc(Point2{205.0f, 232.0f}, 62.0f, 40.0f, W1_PLAIN),  // the lowland from the base to the lake
        Path({W1_BASE, {112.0f, 150.0f}, {84.0f, 112.0f}, W1_TITANIUM_WEST}, PATH_HALF_WIDTH, PATH_BANK, W1_PLAIN, 54.0f),
        Path({W1_BASE, {226.0f, 150.0f}, W1_TITANIUM_EAST}, PATH_HALF_WIDTH, PATH_BANK, W1_PLAIN, 48.0f),
        Path({W1_BASE, {158.0f, 128.0f}, {150.0f, 90.0f}, W1_URANIUM}, PATH_HALF_WIDTH, PATH_BANK, W1_PLAIN, 60.0f),
        Disc(W1_TITANIUM_WEST, 16.0f, CLEARING_EDGE, 54.0f),
        Disc(W1_TITANIUM_EAST, 16.0f, CLEARING_EDGE, 48.0f),
        Disc(W1_URANIUM, 15.0f, CLEARING_EDGE, 60.0f),
        lake,
    };
    relief.base = Disc(W1_BASE, 42.0f, BASE_EDGE, W1_PLAIN);
    world.resources = {
        {RESOURCE_TITANIUM, static_cast<int>(W1_TITANIUM_NEAR.x), static_cast<int>(W1_TITANIUM_NEAR.y), 6},
        {RESOURCE_TITANIUM, static_cast<int>(W1_TITANIUM_WEST.x), static_cast<int>(W1_TITANIUM_WEST.y), 9},
        {RESOURCE_TITANIUM, static_cast<int>(W1_TITANIUM_EAST.x), static_cast<int>(W1_TITANIUM_EAST.y), 8},
        {RESOURCE_URANIUM, static_cast<int>(W1_URANIUM.x), static_cast<int>(W1_URANIUM.y), 7},
    };
    world.ground = GroundRecipe{1101u, Rgba(146, 90, 52), Rgba(188, 126, 74), 8, {
        {GroundDetail::NONE, Rgba(), Rgba(), 0},
        {GroundDetail::PEBBLES, Rgba(132, 76, 46), Rgba(204, 150, 104), 40},
        {GroundDetail::TUFTS, Rgba(110, 118, 56), Rgba(178, 184, 104), 45},
        {GroundDetail::DRIFTS, Rgba(204, 160, 108), Rgba(222, 186, 136), 45},
    }};
    world.groundTable = PLANET_TABLE;
    world.tableSide = PLANET_TABLE_SIDE;
    world.raisedBorder = true;
    world.water = WorldWater{W1_LAKE, 22.0f, WaterLook{1102u, Rgba(6, 20, 24), Rgba(22, 52, 58)}};
    world.sky = SkyLook{1103u, Rgba(66, 106, 146), Rgba(236, 206, 168), Rgba(206, 166, 126), 0,
                        Rgba(250, 242, 230), 120, Rgba(), 0};
    return world;
}

// The second planet: cold, blue-violet, sharp mountains, where the aliens live. The base lies
// in the south-west; a pass leads north-east through the mountains to the crystal fields,
// where uranium lies; titanium lies west and north of the base; a long lake reaches into the
// south-east.
constexpr float W2_PLAIN = 60.0f;
constexpr float W2_FIELD = 50.0f;
const Point2 W2_BASE{90.0f, 236.0f};
const Point2 W2_FIELD_CENTRE{222.0f, 92.0f};
const Point2 W2_TITANIUM_WEST{42.0f, 168.0f};
const Point2 W2_TITANIUM_NORTH{146.0f, 168.0f};
const Point2 W2_URANIUM{266.0f, 146.0f};
const Point2 W2_LAKE{252.0f, 240.0f};

World MakeSecondPlanet()
{
    World world;
    world.name = "world2";
    ReliefLayout& relief = world.relief;
    relief.side = WORLD_SIDE;
    relief.hills = ReliefHills{W2_PLAIN, 160.0f, 46.0f, true, 220202u};
    ReliefFeature field = Disc(W2_FIELD_CENTRE, 56.0f, 30.0f, W2_FIELD);
    field.roughness = 5.0f;  // the crystal fields are broken ground, but a robot crosses them
    relief.features = {
        Disc(Point2{150.0f, 262.0f}, 58.0f, 40.0f, W2_PLAIN),  // the lowland from the base to the lake
        Path({{196.0f, 290.0f}, W2_LAKE, {290.0f, 196.0f}}, 16.0f, 26.0f, 6.0f, 6.0f),  // the long lake
        field,
        Path({W2_BASE, {128.0f, 184.0f}, {168.0f, 130.0f}, W2_FIELD_CENTRE}, PATH_HALF_WIDTH, PATH_BANK, W2_PLAIN, W2_FIELD),
        Path({W2_BASE, {54.0f, 204.0f}, W2_TITANIUM_WEST}, PATH_HALF_WIDTH, PATH_BANK, W2_PLAIN, 64.0f),
        Path({W2_BASE, W2_TITANIUM_NORTH}, PATH_HALF_WIDTH, PATH_BANK, W2_PLAIN, 62.0f),
        Disc(W2_TITANIUM_WEST, 14.0f, CLEARING_EDGE, 64.0f),
        Disc(W2_TITANIUM_NORTH, 13.0f, CLEARING_EDGE, 62.0f),
        Disc(W2_URANIUM, 14.0f, CLEARING_EDGE, W2_FIELD),
    };
    relief.base = Disc(W2_BASE, 40.0f, BASE_EDGE, W2_PLAIN);
    world.resources = {
        {RESOURCE_TITANIUM, static_cast<int>(W2_TITANIUM_WEST.x), static_cast<int>(W2_TITANIUM_WEST.y), 7},
        {RESOURCE_TITANIUM, static_cast<int>(W2_TITANIUM_NORTH.x), static_cast<int>(W2_TITANIUM_NORTH.y), 6},
        {RESOURCE_URANIUM, static_cast<int>(W2_URANIUM.x), static_cast<int>(W2_URANIUM.y), 7},
    };
    world.ground = GroundRecipe{2201u, Rgba(80, 84, 118), Rgba(116, 122, 160), 8, {
        {GroundDetail::NONE, Rgba(), Rgba(), 0},
        {GroundDetail::SHARDS, Rgba(140, 96, 206), Rgba(196, 222, 255), 45},
        {GroundDetail::DRIFTS, Rgba(150, 156, 194), Rgba(180, 186, 218), 45},
        {GroundDetail::PEBBLES, Rgba(70, 72, 98), Rgba(126, 132, 168), 35},
    }};
    world.groundTable = PLANET_TABLE;
    world.tableSide = PLANET_TABLE_SIDE;
    world.raisedBorder = true;
    world.water = WorldWater{W2_LAKE, 26.0f, WaterLook{2202u, Rgba(6, 8, 26), Rgba(24, 30, 66)}};
    world.sky = SkyLook{2203u, Rgba(16, 14, 48), Rgba(168, 156, 212), Rgba(118, 112, 168), 700,
                        Rgba(), 0, Rgba(120, 232, 190), 110};
    return world;
}

// The exercises' ground: small, flat and open, with a few low shapes to aim at or go round.
constexpr float EX_PLAIN = 30.0f;

World MakeExerciseGround()
{
    World world;
    world.name = "exercise";
    ReliefLayout& relief = world.relief;
    relief.side = EXERCISE_SIDE;
    relief.hills = ReliefHills{EX_PLAIN, 0.0f, 40.0f, false, 330303u};
    const float in = 8.0f, out = EXERCISE_SIDE - 1 - in;
    relief.features = {
        // A low rim all round: the ground ends at it, not at a wall
        Path({{in, in}, {out, in}, {out, out}, {in, out}, {in, in}}, 6.0f, 28.0f, EX_PLAIN + 20.0f, EX_PLAIN + 20.0f),
        Disc(Point2{118.0f, 44.0f}, 5.0f, 14.0f, EX_PLAIN + 14.0f),  // a low mound
        Disc(Point2{40.0f, 122.0f}, 3.0f, 11.0f, EX_PLAIN + 9.0f),   // a smaller one
        Disc(Point2{44.0f, 44.0f}, 7.0f, 10.0f, EX_PLAIN - 8.0f),    // a shallow hollow
        Path({{98.0f, 128.0f}, {134.0f, 112.0f}}, 2.0f, 6.0f, EX_PLAIN + 7.0f, EX_PLAIN + 7.0f),  // a low bank
    };
    relief.base = Disc(Point2{80.0f, 80.0f}, 30.0f, 8.0f, EX_PLAIN);
    world.ground = GroundRecipe{3301u, Rgba(188, 182, 168), Rgba(210, 204, 190), 4, {
        {GroundDetail::GRID, Rgba(84, 90, 106), Rgba(), 0},
        {GroundDetail::NONE, Rgba(), Rgba(), 0},
    }};
    world.groundTable = {0};  // the grid everywhere: distances read from the camera
    world.tableSide = 1;
    world.raisedBorder = false;
    return world;
}

class CWorldGenerator : public CGenerator
{
public:
    const char* GetName() const override { return "worlds"; }
    // Raise on every change of a plan, a ground, a water, a sky or a planet.
    int GetVersion() const override { return 2; }

    std::vector<std::string> GetOutputs() const override
    {
        std::vector<std::string> outputs;
        for (const World& world : Worlds())
        {
            outputs.push_back("textures/" + WorldFile(world, "relief"));
            if (!world.resources.empty())
                outputs.push_back("textures/" + WorldFile(world, "resource"));
            for (size_t n = 0; n < world.ground.layers.size(); ++n)
                outputs.push_back("textures/" + GroundFileName(WorldGroundBase(world), static_cast<int>(n)));
            if (world.water)
                outputs.push_back("textures/" + WorldFile(world, "water"));
            if (world.sky)
                outputs.push_back("textures/" + WorldFile(world, "sky"));
        }
        for (const PlanetPicture& planet : PlanetPictures())
            outputs.push_back(std::string("textures/") + planet.fileName);
        return outputs;
    }

    void Generate(const Options& options) const override
    {
        const boost::filesystem::path folder = options.output / "textures";
        for (const World& world : Worlds())
        {
            SavePicture(BuildRelief(world.relief).ToRelief(), folder / WorldFile(world, "relief"));
            if (!world.resources.empty())
                SavePicture(DrawResources(world.relief.side, world.resources), folder / WorldFile(world, "resource"));
            for (size_t n = 0; n < world.ground.layers.size(); ++n)
                SavePicture(DrawWorldGround(world.ground, static_cast<int>(n)),
                            folder / GroundFileName(WorldGroundBase(world), static_cast<int>(n)));
            if (world.water)
                SavePicture(DrawWater(world.water->look), folder / WorldFile(world, "water"));
            if (world.sky)
                SavePicture(DrawSky(*world.sky), folder / WorldFile(world, "sky"));
        }
        for (const PlanetPicture& planet : PlanetPictures())
            SavePicture(DrawPlanet(planet.look), folder / planet.fileName);
    }
};

} // namespace

const std::vector<World>& Worlds()
{
    static const std::vector<World> worlds = {MakeFirstPlanet(), MakeSecondPlanet(), MakeExerciseGround()};
    return worlds;
}

std::string WorldFile(const World& world, const char* part)
{
    return std::string(world.name) + part + ".png";
}

std::string WorldGroundBase(const World& world)
{
    return std::string(world.name) + "ground";
}

const std::vector<PlanetPicture>& PlanetPictures()
{
    static const std::vector<PlanetPicture> planets = {
        // The second planet as the first sees it, and the first as the second sees it
        {"planet01.png", "world1", {4101u, PlanetSurface::BANDS, Rgba(86, 72, 160), Rgba(162, 170, 230), Rgba(228, 230, 250), false}},
        {"planet02.png", "world2", {4102u, PlanetSurface::CONTINENTS, Rgba(138, 70, 40), Rgba(208, 148, 88), Rgba(242, 234, 222), false}},
        // The first planet's grey moon, and the ringed giant over the second
        {"planet03.png", "world1", {4103u, PlanetSurface::CRATERS, Rgba(124, 122, 126), Rgba(196, 192, 188), Rgba(224, 220, 214), false}},
        {"planet04.png", "world2", {4104u, PlanetSurface::BANDS, Rgba(186, 154, 104), Rgba(238, 216, 166), Rgba(212, 194, 156), true}},
    };
    return planets;
}

std::unique_ptr<CGenerator> MakeWorldGenerator()
{
    return std::make_unique<CWorldGenerator>();
}

} // namespace DataGen
