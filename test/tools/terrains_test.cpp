// Tests of the terrains' pictures: reliefs and resources as the terrain reads them, ground textures that tile and join, the worlds' plans as the engine sees them (a flat base, ore on flat ground a robot reaches, a lake that fills without the base), their skies, the planets and the skies of a flight through space.
#include "datagen/picturefile.h"
#include "datagen/spaceskies.h"
#include "datagen/terrain.h"
#include "datagen/worlds.h"

#include "graphics/engine/terrain.h"

#include "support/engine_fixture.h"

#include "picture_checks.h"

#include <gtest/gtest.h>

#include <map>
#include <queue>
#include <set>
#include <string>
#include <vector>

namespace
{

using namespace DataGen;

// The pictures --------------------------------------------------------------------------------

struct TerrainPictures
{
    std::string name;
    CCanvas relief;
    std::set<int> codes;  //!< the resources its picture holds; none: it has no resource picture
    CCanvas resources;    //!< 1 x 1 when it has none
};

std::vector<TerrainPictures> AllTerrains()
{
    std::vector<TerrainPictures> terrains;
    terrains.push_back({"test", DrawTestRelief(), {1, 2, 3, 4, 5, 6, 7}, DrawTestResources()});
    for (const World& world : Worlds())
    {
        std::set<int> codes;
        for (const ResourcePatch& patch : world.resources)
            codes.insert(patch.code);
        terrains.push_back({world.name, BuildRelief(world.relief).ToRelief(), codes,
                            codes.empty() ? CCanvas(1, 1) : DrawResources(world.relief.side, world.resources)});
    }
    return terrains;
}

TEST(TerrainPicturesTest, ReliefsAreGreyAndResourcesUseOnlyTheExactColours)
{
    for (const TerrainPictures& t : AllTerrains())
    {
        SCOPED_TRACE(t.name);
        const int side = t.relief.GetWidth();
        ASSERT_EQ(t.relief.GetHeight(), side);
        EXPECT_EQ((side - 1) % TEST_TERRAIN_BRICKS, 0) << "not a whole number of tiles";
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
            {
                const Rgba p = t.relief.GetPixel(x, y);
                ASSERT_TRUE(p.r == p.g && p.g == p.b && p.a == 255) << x << "," << y;
            }
        if (t.codes.empty())
            continue;
        ASSERT_EQ(t.resources.GetWidth(), side);
        ASSERT_EQ(t.resources.GetHeight(), side);
        std::map<int, int> counts;
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x)
            {
                const Rgba p = t.resources.GetPixel(x, y);
                int code = p == Rgba(0, 0, 0) ? 0 : -1;
                for (int k = RESOURCE_TITANIUM; k <= RESOURCE_KEY_D; ++k)
                    if (p == ResourceColor(k))
                        code = k;
                ASSERT_NE(code, -1) << "a colour that is no resource at " << x << "," << y;
                ++counts[code];
            }
        for (int code : t.codes)
            EXPECT_GT(counts[code], 0) << "no resource " << code;
        EXPECT_EQ(counts.size(), t.codes.size() + 1) << "a resource nobody placed";
    }
    // The terrain reads these colours by value; they are fixed, not ours to choose.
    EXPECT_EQ(ResourceColor(RESOURCE_TITANIUM), Rgba(255, 0, 0));
    EXPECT_EQ(ResourceColor(RESOURCE_URANIUM), Rgba(255, 255, 0));
    EXPECT_EQ(ResourceColor(4), Rgba(0, 204, 0));
    EXPECT_EQ(ResourceColor(7), Rgba(153, 204, 0));
}

//! Pixels along the edges that must be alike in every texture of a set that joins
const int EDGE_RING = 4;

TEST(GroundTexturesTest, EachTilesWithItselfAndTheTexturesOfASetJoinInAnyOrder)
{
    for (int number = 0; number < TEST_GROUND_COUNT; ++number)
        ExpectSeamless(DrawTestGround(number), TestGroundFileName(number));
    EXPECT_EQ(TestGroundFileName(2), "testground002.png");

    for (const World& world : Worlds())
    {
        SCOPED_TRACE(world.name);
        const GroundRecipe& recipe = world.ground;
        const CCanvas first = DrawWorldGround(recipe, 0);
        bool joins = true;  // a grid's line along the edges is its own
        for (const GroundLayer& layer : recipe.layers)
            joins = joins && layer.detail != GroundDetail::GRID;
        for (int number = 0; number < static_cast<int>(recipe.layers.size()); ++number)
        {
            const CCanvas ground = DrawWorldGround(recipe, number);
            ASSERT_EQ(ground.GetWidth(), GROUND_TEXTURE_SIZE);
            ASSERT_EQ(ground.GetHeight(), GROUND_TEXTURE_SIZE);
            const std::string name = GroundFileName(WorldGroundBase(world), number);
            ExpectSeamless(ground, name);
            if (!joins)
                continue;
            // Alike along the edges, every texture meets every other as the first meets itself.
            int differing = 0;
            for (int y = 0; y < GROUND_TEXTURE_SIZE; ++y)
                for (int x = 0; x < GROUND_TEXTURE_SIZE; ++x)
                {
                    const int edge = std::min({x, y, GROUND_TEXTURE_SIZE - 1 - x, GROUND_TEXTURE_SIZE - 1 - y});
                    if (edge < EDGE_RING && ground.GetPixel(x, y) != first.GetPixel(x, y))
                        ++differing;
                }
            EXPECT_EQ(differing, 0) << name;
        }
        // The table a scene gives names only textures of the set.
        ASSERT_EQ(world.groundTable.size(), static_cast<size_t>(world.tableSide * world.tableSide));
        for (int n : world.groundTable)
            EXPECT_TRUE(n >= 0 && n < static_cast<int>(recipe.layers.size())) << n;
        if (world.water)
            ExpectSeamless(DrawWater(world.water->look), WorldFile(world, "water"));
    }
}

TEST(SkyPicturesTest, SkiesWrapAroundTheViewAndPlanetsAreDiscsOnClearGround)
{
    for (const World& world : Worlds())
    {
        if (!world.sky)
            continue;
        SCOPED_TRACE(world.name);
        const CCanvas sky = DrawSky(*world.sky);
        ASSERT_EQ(sky.GetWidth(), SKY_WIDTH);
        ASSERT_EQ(sky.GetHeight(), SKY_HEIGHT);
        ExpectSeamless(sky, WorldFile(world, "sky"), false);
        // Looking down, the engine shows the top rows under the bottom ones: both are the haze.
        for (int x = 0; x < SKY_WIDTH; x += 64)
            EXPECT_EQ(sky.GetPixel(x, 0), sky.GetPixel(x, SKY_HEIGHT - 1)) << x;
    }
    for (const PlanetPicture& planet : PlanetPictures())
    {
        SCOPED_TRACE(planet.fileName);
        // The engine clips only the pictures whose names hold the word, by their alpha.
        EXPECT_NE(std::string(planet.fileName).find("planet"), std::string::npos);
        const CCanvas disc = DrawPlanet(planet.look);
        ASSERT_EQ(disc.GetWidth(), PLANET_SIDE);
        for (int x : {0, PLANET_SIDE - 1})
            for (int y : {0, PLANET_SIDE - 1})
                EXPECT_EQ(disc.GetPixel(x, y).a, 0) << x << "," << y;
        EXPECT_EQ(disc.GetPixel(PLANET_SIDE / 2, PLANET_SIDE / 2).a, 255);
    }
    // The skies of a flight through space: the same size and wrap; looking down, the top rows
    // show under the bottom ones, and both are the plain dark between the stars.
    for (const SpacePicture& space : SpacePictures())
    {
        SCOPED_TRACE(space.fileName);
        const CCanvas sky = DrawSpace(space.look);
        ASSERT_EQ(sky.GetWidth(), SKY_WIDTH);
        ASSERT_EQ(sky.GetHeight(), SKY_HEIGHT);
        ExpectSeamless(sky, space.fileName, false);
        int dark = 0, pixels = 0;
        for (int y : { 0, 1, SKY_HEIGHT - 2, SKY_HEIGHT - 1 })
            for (int x = 0; x < SKY_WIDTH; ++x, ++pixels)
                dark += sky.GetPixel(x, y) == space.look.deep ? 1 : 0;
        EXPECT_GT(dark, pixels * 9 / 10);
        // ... while the middle, where a level view looks, holds the nebula's light
        int lit = 0;
        for (int x = 0; x < SKY_WIDTH; ++x)
            lit += Brightness(sky.GetPixel(x, static_cast<int>(space.look.cloudLine * SKY_HEIGHT))) >
                           Brightness(space.look.deep) + 12 ? 1 : 0;
        EXPECT_GT(lit, SKY_WIDTH / 4);
    }
}

// The plans through the engine -----------------------------------------------------------------

//! The grid the worlds are made for: tiles of 16 bricks of 5 world units, the relief at its
//! own scale (a grey step is a world unit)
const int BRICK_POWER = 4;
const float BRICK_SIZE = 5.0f;
const float RELIEF_FACTOR = 1.0f;
//! The most a robot's way climbs from one grid point to the next: 17 degrees at that brick,
//! under the 20 a wheeled robot takes
const float MAX_CLIMB = 1.5f;
//! Free flat ground a derrick needs around its ore, in world units
const float DERRICK_ROOM = 5.0f;
//! The exercises' ground: inside its rim, a quarter of its side wide, its features rise or sink
//! no more than this, and most of it is flat
const int RIM_SHARE = 4;
const float LOW_FEATURE = 15.0f;
const float FLAT_SHARE = 0.7f;

class WorldPlansTest : public ::testing::Test
{
protected:
    //! Loads the world's relief and resources into the terrain as a scene does
    void Load(const World& world)
    {
        const boost::filesystem::path textures = f.AddDataFolder() / "textures";
        SavePicture(BuildRelief(world.relief).ToRelief(), textures / WorldFile(world, "relief"));
        if (!world.resources.empty())
            SavePicture(DrawResources(world.relief.side, world.resources), textures / WorldFile(world, "resource"));
        side = world.relief.side;
        terrain = f.main->GetTerrain();
        ASSERT_TRUE(terrain->Generate((side - 1) >> BRICK_POWER, BRICK_POWER, BRICK_SIZE, 1000.0f, 2, 0.5f));
        ASSERT_TRUE(terrain->LoadRelief(WorldFile(world, "relief"), RELIEF_FACTOR, world.raisedBorder));
        if (!world.resources.empty())
        {
            ASSERT_TRUE(terrain->LoadResources(WorldFile(world, "resource")));
        }
    }

    //! The world point of a grid point (row 0 of the pictures is the north edge, +z)
    Math::Vector At(float x, float y) const
    {
        const float half = (side - 1) * BRICK_SIZE / 2.0f;
        return Math::Vector(x * BRICK_SIZE - half, 0.0f, half - y * BRICK_SIZE);
    }

    float Height(int x, int y) const { return terrain->GetFloorLevel(At(static_cast<float>(x), static_cast<float>(y)), true, false); }

    //! The grid points a ground robot reaches from the start: never a climb steeper than it
    //! takes, never into water below the level
    std::vector<bool> Reachable(Point2 start, float waterLevel) const
    {
        std::vector<bool> reached(static_cast<size_t>(side) * side, false);
        std::queue<std::pair<int, int>> open;
        open.push({static_cast<int>(start.x), static_cast<int>(start.y)});
        reached[static_cast<size_t>(open.front().second) * side + open.front().first] = true;
        while (!open.empty())
        {
            const auto [x, y] = open.front();
            open.pop();
            const int steps[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
            for (const auto& d : steps)
            {
                const int nx = x + d[0], ny = y + d[1];
                if (nx < 0 || ny < 0 || nx >= side || ny >= side || reached[static_cast<size_t>(ny) * side + nx])
                    continue;
                const float h = Height(nx, ny);
                if (std::fabs(h - Height(x, y)) > MAX_CLIMB || h < waterLevel)
                    continue;
                reached[static_cast<size_t>(ny) * side + nx] = true;
                open.push({nx, ny});
            }
        }
        return reached;
    }

    RecordingEngine f;
    Gfx::CTerrain* terrain = nullptr;
    int side = 0;
};

TEST_F(WorldPlansTest, TheBaseIsFlatAndEveryOreLiesOnFlatGroundThatRobotsReachFromIt)
{
    for (const World& world : Worlds())
    {
        SCOPED_TRACE(world.name);
        Load(world);
        if (HasFatalFailure())
            return;
        const ReliefFeature& base = world.relief.base;
        const Point2 centre = base.points.front();
        EXPECT_GE(terrain->GetFlatZoneRadius(At(centre.x, centre.y), base.radius * BRICK_SIZE),
                  0.9f * base.radius * BRICK_SIZE);

        const float level = world.water ? world.water->level * RELIEF_FACTOR : -1.0f;
        const std::vector<bool> reached = Reachable(centre, level);
        for (const ResourcePatch& patch : world.resources)
        {
            const Math::Vector p = At(static_cast<float>(patch.x), static_cast<float>(patch.y));
            EXPECT_EQ(terrain->GetResource(p), patch.code) << patch.x << "," << patch.y;
            EXPECT_GE(terrain->GetFlatZoneRadius(p, DERRICK_ROOM * 2.0f), DERRICK_ROOM) << patch.x << "," << patch.y;
            EXPECT_TRUE(reached[static_cast<size_t>(patch.y) * side + patch.x]) << "no way to " << patch.x << "," << patch.y;
        }

        if (world.water)
        {
            // The lake holds water at the level; the base and every ore stay dry.
            const Point2 deepest = world.water->deepest;
            EXPECT_LT(Height(static_cast<int>(deepest.x), static_cast<int>(deepest.y)), level - 4.0f);
            EXPECT_GT(Height(static_cast<int>(centre.x), static_cast<int>(centre.y)), level + 4.0f);
            for (const ResourcePatch& patch : world.resources)
                EXPECT_GT(Height(patch.x, patch.y), level) << patch.x << "," << patch.y;
        }
        else
        {
            // The exercises' ground: open and flat, its features low, inside its rim
            const float plain = Height(static_cast<int>(centre.x), static_cast<int>(centre.y));
            int flat = 0, inside = 0;
            const int rim = side / RIM_SHARE;
            for (int y = rim; y < side - rim; ++y)
                for (int x = rim; x < side - rim; ++x)
                {
                    const float h = Height(x, y);
                    EXPECT_LE(std::fabs(h - plain), LOW_FEATURE) << x << "," << y;
                    flat += h == plain ? 1 : 0;
                    ++inside;
                }
            EXPECT_GE(flat, FLAT_SHARE * inside);
        }
    }
}

} // namespace
