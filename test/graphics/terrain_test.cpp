// The terrain on the recording engine: sizing and the values it refuses, reliefs and resources
// from generated pictures, the texture table, border straightening, the meshes of the tiles, the
// ground queries, building levels, flying limits, flat zones, terraforming and materials.
#include "graphics/engine/terrain.h"

#include "common/image.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <set>

using namespace Gfx;

namespace
{

//! Half the side of the default terrain (20 tiles of 16 bricks of 10 units)
const float HALF = 1600.0f;

class TerrainTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_textures = f.AddDataFolder() / "textures";
        m_terrain.reset(new CTerrain());
    }

    //! A picture of side x side pixels in the test's textures folder, coloured by (column, row)
    void Picture(const std::string& name, int width, int height, std::function<IntColor(int, int)> color)
    {
        CImage image(Math::IntPoint(width, height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.SetPixelInt(Math::IntPoint(x, y), color(x, y));
        ASSERT_TRUE(image.SavePNG((m_textures / name).string()));
    }

    static IntColor Grey(int level) { return IntColor(level, level, level, 255); }

    //! The world position of a grid point of the current grid
    Math::Vector Point(int x, int y, float brickSize = 10.0f, int size = 320)
    {
        float half = size * brickSize / 2.0f;
        return Math::Vector(x * brickSize - half, 0.0f, y * brickSize - half);
    }

    //! Raw height at a grid point
    float HeightAt(int x, int y, float brickSize = 10.0f, int size = 320)
    {
        return m_terrain->GetFloorLevel(Point(x, y, brickSize, size), true, false);
    }

    //! Every grid point raised to the height the function gives (the grid starts at 0)
    void Relief(int size, float brickSize, std::function<float(int, int)> height)
    {
        for (int y = 0; y <= size; ++y)
            for (int x = 0; x <= size; ++x)
            {
                Math::Vector p = Point(x, y, brickSize, size);
                p.y = height(x, y);
                ASSERT_TRUE(m_terrain->AddReliefPoint(p, 1.0f));
            }
    }

    RecordingEngine f;
    boost::filesystem::path m_textures;
    std::unique_ptr<CTerrain> m_terrain;
};

Material TileMaterial()
{
    Material material;
    material.diffuse = Color(1.0f, 1.0f, 1.0f, 0.0f);
    return material;
}

//! The state of the tiles' strips as FindTriangles compares it: without the second texture's bits
const int TILE_STATE = ENGINE_STATE_WRAP | ENGINE_STATE_SECOND_SPOT;

//! The pairs of texture names ("first|second") of an object's triangles
std::set<std::string> TextureNames(CEngine& engine, int objRank)
{
    std::vector<EngineTriangle> triangles;
    engine.GetPartialTriangles(objRank, -1, 1.0f, 1 << 30, triangles);
    std::set<std::string> names;
    for (const EngineTriangle& t : triangles)
        names.insert(t.tex1Name + "|" + t.tex2Name);
    return names;
}

} // namespace

// Sizing -------------------------------------------------------------------------------------------

TEST_F(TerrainTest, GenerateRefusesSizesItCannotHold)
{
    struct Case { int mosaic, brickPower; float brickSize; bool accepted; };
    const Case cases[] = {
        { 20, 4, 10.0f, true }, { 1, 0, 1.0f, true }, { 64, 4, 1.0f, true }, { 16, 6, 1.0f, true },
        { 64, 6, 1.0f, false }, { 32, 6, 1.0f, false }, { 64, 5, 1.0f, false },
        { 0, 3, 10.0f, false }, { -5, 3, 10.0f, false }, { 65, 3, 10.0f, false }, { 1000000, 3, 10.0f, false },
        { 20, -1, 10.0f, false }, { 20, 7, 10.0f, false }, { 20, 3, 0.0f, false }, { 20, 3, -2.0f, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.mosaic << " tiles, power " << c.brickPower << ", size " << c.brickSize);
        CTerrain terrain;
        ASSERT_TRUE(terrain.Generate(3, 2, 5.0f, 100.0f, 2, 0.5f));
        EXPECT_EQ(terrain.Generate(c.mosaic, c.brickPower, c.brickSize, 100.0f, 2, 0.5f), c.accepted);
        EXPECT_EQ(terrain.GetMosaicCount(), c.accepted ? c.mosaic : 3);
        EXPECT_EQ(terrain.GetBrickCount(), c.accepted ? 1 << c.brickPower : 4);
        EXPECT_EQ(terrain.GetBrickSize(), c.accepted ? c.brickSize : 5.0f);
    }
    const std::string log = f.LogText();
    EXPECT_NE(log.find("[ERROR]: Terrain mosaic count 65 outside 1..64\n"), std::string::npos);
    EXPECT_NE(log.find("[ERROR]: Terrain of 64 tiles of 64 bricks a side: more than 1024 bricks\n"), std::string::npos);
}

// Relief and resource pictures ------------------------------------------------------------------------

TEST_F(TerrainTest, ReliefPictureMustHaveTheGridsExactSize)
{
    ASSERT_TRUE(m_terrain->Generate(20, 4, 10.0f, 500.0f, 2, 0.5f));
    struct Case { int width, height; bool loads; };
    const Case cases[] = { { 321, 321, true }, { 320, 320, false }, { 321, 320, false }, { 322, 322, false } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        Picture("relief.png", c.width, c.height, [&](int, int) { return Grey(c.loads ? 100 : 0); });
        m_terrain->Generate(20, 4, 10.0f, 500.0f, 2, 0.5f);
        EXPECT_EQ(m_terrain->LoadRelief("relief.png", 2.0f, false), c.loads);
        EXPECT_EQ(m_terrain->GetReliefScale(), 2.0f);
        EXPECT_EQ(HeightAt(160, 160), c.loads ? 2.0f * 155.0f : 0.0f);
        EXPECT_EQ(f.LogText().find("[ERROR]: Invalid relief file!\n") != std::string::npos, !c.loads);
    }
}

TEST_F(TerrainTest, ReliefHeightsComeFromTheGreyLevelWithTheTopRowAtTheGreatestZ)
{
    ASSERT_TRUE(m_terrain->Generate(20, 4, 10.0f, 500.0f, 2, 0.5f));
    // White everywhere, black in the top row, and a column of mid grey; one pixel whose channels differ
    Picture("relief.png", 321, 321, [](int x, int y) {
        if (x == 5 && y == 300)
            return IntColor(30, 60, 90, 255);
        return y == 0 ? Grey(0) : x == 10 ? Grey(128) : Grey(255);
    });
    ASSERT_TRUE(m_terrain->LoadRelief("relief.png", 0.5f, false));
    EXPECT_EQ(HeightAt(100, 100), 0.0f);
    EXPECT_EQ(HeightAt(100, 320), 0.5f * 255.0f);     // top row of the picture
    EXPECT_EQ(HeightAt(100, 0), 0.0f);                // bottom row
    EXPECT_EQ(HeightAt(10, 50), 0.5f * 127.0f);
    EXPECT_FLOAT_EQ(HeightAt(5, 20), 0.5f * (255.0f - 60.0f));  // the mean of the three channels
}

TEST_F(TerrainTest, StraightenedBordersRiseInTheOuterTenthOnly)
{
    ASSERT_TRUE(m_terrain->Generate(20, 4, 10.0f, 500.0f, 2, 0.5f));
    Picture("relief.png", 321, 321, [](int, int) { return Grey(235); });  // height 20 everywhere
    ASSERT_TRUE(m_terrain->LoadRelief("relief.png", 1.0f, true));
    EXPECT_EQ(HeightAt(160, 160), 20.0f);
    EXPECT_EQ(HeightAt(160 + 144, 160), 20.0f);  // d = 0.9 exactly: not raised
    for (int x : { 0, 320 })
    {
        float edge = HeightAt(x, 160);
        EXPECT_GE(edge, 300.0f) << x;
        EXPECT_LE(edge, 320.0f) << x;
    }
    float between = HeightAt(160 + 152, 160);  // halfway through the outer tenth
    EXPECT_GT(between, 150.0f);
    EXPECT_LT(between, 175.0f);
}

TEST_F(TerrainTest, ResourceCodesNeedTheirExactColours)
{
    ASSERT_TRUE(m_terrain->Generate(2, 2, 10.0f, 500.0f, 2, 0.5f));  // 8 bricks: 9 x 9 pictures
    struct Case { IntColor color; int code; };
    const Case cases[] = {
        { IntColor(255, 0, 0, 255), 1 },   { IntColor(255, 255, 0, 255), 2 }, { IntColor(0, 255, 0, 255), 3 },
        { IntColor(0, 204, 0, 255), 4 },   { IntColor(51, 204, 0, 255), 5 },  { IntColor(102, 204, 0, 255), 6 },
        { IntColor(153, 204, 0, 255), 7 }, { IntColor(0, 204, 1, 255), 0 },   { IntColor(254, 0, 0, 255), 0 },
        { IntColor(153, 205, 0, 255), 0 }, { IntColor(0, 0, 0, 255), 0 },
    };
    for (const Case& c : cases)
    {
        // The case's colour in the picture's top-left pixel: the grid point (0, 8)
        Picture("resource.png", 9, 9, [&](int x, int y) { return x == 0 && y == 0 ? c.color : IntColor(255, 0, 0, 255); });
        ASSERT_TRUE(m_terrain->LoadResources("resource.png"));
        EXPECT_EQ(m_terrain->GetResource(Point(0, 8, 10.0f, 8)), c.code)
            << int(c.color.r) << " " << int(c.color.g) << " " << int(c.color.b);
        EXPECT_EQ(m_terrain->GetResource(Point(0, 0, 10.0f, 8)), 1);
    }

    // A picture of the wrong size leaves every code 0
    Picture("resource.png", 8, 9, [](int, int) { return IntColor(255, 0, 0, 255); });
    EXPECT_FALSE(m_terrain->LoadResources("resource.png"));
    EXPECT_EQ(m_terrain->GetResource(Point(0, 0, 10.0f, 8)), 0);
    EXPECT_NE(f.LogText().find("[ERROR]: Invalid resource file\n"), std::string::npos);
}

TEST_F(TerrainTest, ResourcesOfAnEarlierGridAreNotReadAfterANewGenerate)
{
    ASSERT_TRUE(m_terrain->Generate(2, 2, 10.0f, 500.0f, 2, 0.5f));
    Picture("resource.png", 9, 9, [](int, int) { return IntColor(255, 255, 0, 255); });
    ASSERT_TRUE(m_terrain->LoadResources("resource.png"));
    EXPECT_EQ(m_terrain->GetResource(Point(8, 8, 10.0f, 8)), 2);

    // A larger grid: its points lie beyond the table of 81 codes
    ASSERT_TRUE(m_terrain->Generate(20, 4, 10.0f, 500.0f, 2, 0.5f));
    EXPECT_EQ(m_terrain->GetResource(Point(320, 320)), 0);
    EXPECT_EQ(m_terrain->GetResource(Point(3, 3)), 0);
}

TEST_F(TerrainTest, PictureNamesStayInTheTexturesFolder)
{
    ASSERT_TRUE(m_terrain->Generate(2, 2, 10.0f, 500.0f, 2, 0.5f));
    const char* names[] = { "../relief.png", "/tmp/relief.png", "a/../../save/relief.png", "C:relief.png" };
    for (const char* name : names)
    {
        EXPECT_FALSE(m_terrain->LoadRelief(name, 1.0f, false)) << name;
        EXPECT_FALSE(m_terrain->LoadResources(name)) << name;
        EXPECT_FALSE(m_terrain->InitTextures(name, { 0 }, 1, 1)) << name;
        EXPECT_FALSE(m_terrain->AddMaterial(0, name, Math::Point(0, 0), 0, 0, 0, 0, 0.5f)) << name;
        std::string log = f.LogText();
        EXPECT_NE(log.find("leaves the textures folder"), std::string::npos) << name;
        EXPECT_NE(log.find("Could not load relief file"), std::string::npos) << name;
    }
}

TEST_F(TerrainTest, RandomReliefLiesBetween0And255)
{
    ASSERT_TRUE(m_terrain->Generate(4, 3, 10.0f, 500.0f, 2, 0.5f));
    ASSERT_TRUE(m_terrain->RandomizeRelief());
    float lowest = 1e9f, highest = -1e9f;
    for (int y = 0; y <= 32; ++y)
        for (int x = 0; x <= 32; ++x)
        {
            float h = HeightAt(x, y, 10.0f, 32);
            lowest = std::min(lowest, h);
            highest = std::max(highest, h);
        }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 255.0f);
    EXPECT_GT(highest - lowest, 10.0f);  // noise, not a plain
}

// Texture table and meshes ------------------------------------------------------------------------

TEST_F(TerrainTest, TextureTablesAreCheckedAndTiledOverTheTerrain)
{
    ASSERT_TRUE(m_terrain->Generate(4, 2, 10.0f, 500.0f, 2, 0.5f));
    struct Bad { std::vector<int> table; int dx, dy; };
    const Bad bad[] = { { { 1 }, 0, 1 }, { { 1 }, 1, 0 }, { { 1 }, -1, -1 }, { { 1, 2, 3 }, 2, 2 }, { {}, 1, 1 } };
    for (const Bad& b : bad)
        EXPECT_FALSE(m_terrain->InitTextures("sand", b.table, b.dx, b.dy)) << b.dx << " x " << b.dy;

    ASSERT_TRUE(m_terrain->InitTextures("sand", { 5, 9 }, 2, 1));
    f.engine.SetGroundSpot(false);
    ASSERT_TRUE(m_terrain->CreateObjects());
    // Tiles are made row by row: tile (x, y) is object x + 4 y, and the table alternates along x
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
        {
            std::string expected = x % 2 == 0 ? "sand005.png|" : "sand009.png|";
            EXPECT_EQ(TextureNames(f.engine, x + 4 * y), std::set<std::string>{ expected }) << x << ", " << y;
        }

    m_terrain->FlushRelief();
    ASSERT_TRUE(m_terrain->Generate(1, 2, 10.0f, 500.0f, 2, 0.5f));
    ASSERT_TRUE(m_terrain->InitTextures("sand.jpg", { 7 }, 1, 1));
    ASSERT_TRUE(m_terrain->CreateObjects());
    EXPECT_EQ(TextureNames(f.engine, 0), std::set<std::string>{ "sand007.jpg|" });
}

TEST_F(TerrainTest, EachTileHasOneDetailLevelWithItsGroundSpotTexture)
{
    ASSERT_TRUE(m_terrain->Generate(20, 4, 10.0f, 500.0f, 2, 0.5f));
    ASSERT_TRUE(m_terrain->InitTextures("ground", { 3 }, 1, 1));
    ASSERT_TRUE(m_terrain->CreateObjects());

    // 16 strips of 32 triangles: the finest level only. Both levels (the 8 strips of 16 of the
    // coarser one drawn over it) would make 640.
    const int tile = 7 + 12 * 20;
    EXPECT_EQ(f.engine.GetObjectTotalTriangles(tile), 512);
    EXPECT_EQ(f.engine.GetObjectType(tile), ENGINE_OBJECT_TERRAIN);
    EXPECT_EQ(TextureNames(f.engine, tile), std::set<std::string>{ "ground003.png|shadow09.png" });
    EngineBaseObjDataTier* strip =
        f.engine.FindTriangles(tile, TileMaterial(), TILE_STATE, "ground003.png", "", LOD_CONSTANT);
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->state, TILE_STATE | ENGINE_STATE_SECOND_MODULATE);
    EXPECT_EQ(strip->type, ENGINE_SURFACE);
    EXPECT_EQ(strip->vertices.size(), 34u);

    // Positions are relative to the tile centre, which the transform carries
    Math::Matrix transform;
    f.engine.GetObjectTransform(tile, transform);
    EXPECT_EQ(transform.m[12], 7 * 160.0f + 80.0f - HALF);
    EXPECT_EQ(transform.m[14], 12 * 160.0f + 80.0f - HALF);
    EXPECT_EQ(strip->vertices[0].coord.x, -80.0f);
    // Inset texture coordinates at the cell's edges, the ground-spot coordinates across 5 tiles
    EXPECT_FLOAT_EQ(strip->vertices[0].texCoord.x, 1.0f / 512.0f);
    EXPECT_FLOAT_EQ(strip->vertices[0].texCoord.y, 511.0f / 512.0f);
    EXPECT_FLOAT_EQ(strip->vertices[33].texCoord.x, 511.0f / 512.0f);
    EXPECT_FLOAT_EQ(strip->vertices[0].texCoord2.x, (2.0f * 16 / 80 + 1.0f / 256) * (255.0f / 257.0f));

    // Without ground spots the tiles have no second texture
    m_terrain->FlushRelief();
    f.engine.SetGroundSpot(false);
    ASSERT_TRUE(m_terrain->Generate(20, 4, 10.0f, 500.0f, 2, 0.5f));
    ASSERT_TRUE(m_terrain->InitTextures("ground", { 3 }, 1, 1));
    ASSERT_TRUE(m_terrain->CreateObjects());
    EXPECT_EQ(TextureNames(f.engine, tile), std::set<std::string>{ "ground003.png|" });
}

TEST_F(TerrainTest, BordersAreStraightenedOntoTheCoarsestMesh)
{
    struct Case { int depth; int step; };
    const Case cases[] = { { 1, 1 }, { 2, 2 }, { 3, 4 }, { 9, 16 } };  // depth 9: no coarser than a tile
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "depth " << c.depth);
        m_terrain->FlushRelief();
        ASSERT_TRUE(m_terrain->Generate(3, 4, 10.0f, 500.0f, c.depth, 0.5f));
        // A bumpy relief: every point has its own height
        Relief(48, 10.0f, [](int x, int y) { return 10.0f + (x * 7 + y * 13) % 11; });
        ASSERT_TRUE(m_terrain->CreateObjects());

        for (int border = 0; border <= 48; border += 16)
            for (int i = 0; i < 48; ++i)
            {
                int from = i - i % c.step;
                float t = static_cast<float>(i % c.step) / c.step;
                for (bool alongX : { true, false })
                {
                    auto h = [&](int g) { return alongX ? HeightAt(g, border, 10.0f, 48) : HeightAt(border, g, 10.0f, 48); };
                    float expected = h(from) + (h(from + c.step) - h(from)) * t;
                    ASSERT_NEAR(h(i), expected, 1e-3f) << (alongX ? "row " : "column ") << border << " point " << i;
                }
            }
        // Inside the tiles the heights stay
        EXPECT_EQ(HeightAt(5, 7, 10.0f, 48), 10.0f + (5 * 7 + 7 * 13) % 11);
    }
}

// Queries -------------------------------------------------------------------------------------------

TEST_F(TerrainTest, FlatGroundQueries)
{
    ASSERT_TRUE(m_terrain->Generate(20, 4, 10.0f, 500.0f, 2, 0.5f));
    Relief(320, 10.0f, [](int, int) { return 7.0f; });
    struct Case { float x, z; float floor; };
    const Case cases[] = {
        { 0, 0, 7 }, { 123.4f, -987.6f, 7 }, { -1600, 0, 7 },
        { -1605, 0, 7 },   // truncation toward zero keeps it in the first cell, whose plane extends
        { -1611, 0, 0 },   // off the terrain
        { 0, 1611, 0 }, { 1e30f, 0, 0 }, { NAN, 0, 0 },
    };
    for (const Case& c : cases)
    {
        Math::Vector p(c.x, 30.0f, c.z);
        EXPECT_FLOAT_EQ(m_terrain->GetFloorLevel(p), c.floor) << c.x << ", " << c.z;
        bool on = c.floor != 0.0f;
        EXPECT_FLOAT_EQ(m_terrain->GetHeightToFloor(p), on ? 23.0f : 0.0f) << c.x;
        Math::Vector adjusted = p;
        EXPECT_EQ(m_terrain->AdjustToFloor(adjusted), on) << c.x;
        EXPECT_FLOAT_EQ(adjusted.y, on ? 7.0f : 30.0f) << c.x;
        Math::Vector n(9, 9, 9);
        EXPECT_EQ(m_terrain->GetNormal(n, p), on) << c.x;
        if (on)
        {
            EXPECT_TRUE(Math::VectorsEqual(n, Math::Vector(0, 1, 0))) << c.x;
            EXPECT_EQ(m_terrain->GetFineSlope(p), 0.0f);
            EXPECT_EQ(m_terrain->GetCoarseSlope(p), 0.0f);
        }
    }
    // On the far edge the points beyond the grid count as height 0
    EXPECT_FLOAT_EQ(m_terrain->GetFloorLevel(Math::Vector(HALF + 5.0f, 0, 2)), 3.5f);
}

TEST_F(TerrainTest, SlopesAndNormalsOfAnInclinedPlane)
{
    ASSERT_TRUE(m_terrain->Generate(2, 3, 10.0f, 500.0f, 1, 0.5f));
    const float rise = std::tan(Math::ToRadians(10.0f));  // per unit of x
    Relief(16, 10.0f, [rise](int x, int) { return 100.0f + x * 10.0f * rise; });
    const Math::Vector p(3.0f, 0.0f, -12.0f);
    EXPECT_NEAR(m_terrain->GetFineSlope(p), Math::ToRadians(10.0f), 1e-5f);
    EXPECT_NEAR(m_terrain->GetCoarseSlope(p), Math::ToRadians(10.0f), 1e-5f);
    Math::Vector n;
    ASSERT_TRUE(m_terrain->GetNormal(n, p));
    EXPECT_NEAR(n.x, -std::sin(Math::ToRadians(10.0f)), 1e-5f);
    EXPECT_NEAR(n.z, 0.0f, 1e-6f);
    EXPECT_NEAR(m_terrain->GetFloorLevel(p), 100.0f + (p.x + 80.0f) * rise, 1e-3f);
    EXPECT_EQ(m_terrain->GetFlatZoneRadius(p, 30.0f), 0.0f);
    // The last row and column of points have no cell of their own
    EXPECT_EQ(m_terrain->GetCoarseSlope(Math::Vector(80.0f, 0.0f, 0.0f)), 0.0f);
}

TEST_F(TerrainTest, BuildingLevelsFlattenTheGround)
{
    ASSERT_TRUE(m_terrain->Generate(2, 3, 10.0f, 500.0f, 1, 0.5f));
    Relief(16, 10.0f, [](int x, int) { return 5.0f + 0.1f * (x - 8); });  // 5 at the centre, rising along x
    const Math::Vector centre(0.0f, 0.0f, 0.0f);
    ASSERT_TRUE(m_terrain->AddBuildingLevel(centre, 10.0f, 20.0f, 2.0f, 0.5f));

    struct Case { float x; float floor; };
    const Case cases[] = {
        { 0, 7.0f },                                      // the centre itself: the floor
        { 5, 7.0f },                                      // inside the inner radius
        { 15, 7.0f + (5.0f + 0.2f - 7.0f) / 2.0f },       // halfway up the ramp to the ground at 20
        { 20, 5.2f },                                     // the outer radius: untouched ground
        { 25, 5.25f },                                    // outside
    };
    for (const Case& c : cases)
    {
        Math::Vector p(c.x, 0.0f, 0.0f);
        EXPECT_NEAR(m_terrain->GetFloorLevel(p), c.floor, 1e-4f) << c.x;
        EXPECT_NEAR(m_terrain->GetFloorLevel(p, true), 5.0f + 0.01f * c.x, 1e-4f) << c.x;
        EXPECT_EQ(m_terrain->GetBuildingFactor(p), c.x <= 20 ? 0.5f : 1.0f) << c.x;
    }
    // Inside the bounding square but outside the circle: passed over
    EXPECT_NEAR(m_terrain->GetFloorLevel(Math::Vector(18, 0, 18)), 5.18f, 1e-4f);

    // The same centre again overwrites; update and delete find it by x and z
    ASSERT_TRUE(m_terrain->AddBuildingLevel(Math::Vector(0, 50, 0), 10.0f, 20.0f, 4.0f, 0.8f));
    EXPECT_NEAR(m_terrain->GetFloorLevel(Math::Vector(5, 0, 0)), 9.0f, 1e-4f);
    EXPECT_TRUE(m_terrain->UpdateBuildingLevel(Math::Vector(0, 1, 0)));
    EXPECT_FALSE(m_terrain->UpdateBuildingLevel(Math::Vector(1, 0, 0)));
    EXPECT_TRUE(m_terrain->DeleteBuildingLevel(Math::Vector(0, 0, 0)));
    EXPECT_FALSE(m_terrain->DeleteBuildingLevel(Math::Vector(0, 0, 0)));
    EXPECT_NEAR(m_terrain->GetFloorLevel(Math::Vector(5, 0, 0)), 5.05f, 1e-4f);

    // A ramp of no width, and a zone around the centre only: no division by zero
    ASSERT_TRUE(m_terrain->AddBuildingLevel(centre, 0.0f, 0.0f, 2.0f, 0.5f));
    EXPECT_NEAR(m_terrain->GetFloorLevel(centre), 7.0f, 1e-4f);
    ASSERT_TRUE(m_terrain->AddBuildingLevel(centre, 3.0f, 3.0f, 2.0f, 0.5f));
    EXPECT_NEAR(m_terrain->GetFloorLevel(Math::Vector(3, 0, 0)), 5.03f, 1e-4f);
}

TEST_F(TerrainTest, HardnessFromMaterialsAndBuildingLevels)
{
    ASSERT_TRUE(m_terrain->Generate(20, 3, 10.0f, 500.0f, 1, 0.3f));
    const Math::Vector p(100.0f, 0.0f, 100.0f);
    EXPECT_EQ(m_terrain->GetHardness(p), 0.3f);
    ASSERT_TRUE(m_terrain->AddMaterial(7, "rock.png", Math::Point(0, 0), 1, 1, 1, 1, 0.8f));
    ASSERT_TRUE(m_terrain->InitMaterials(7));
    EXPECT_EQ(m_terrain->GetHardness(p), 0.8f);
    EXPECT_EQ(m_terrain->GetHardness(Math::Vector(5000, 0, 0)), 0.3f);  // off the terrain
    m_terrain->AddBuildingLevel(p, 5.0f, 10.0f, 0.0f, 0.5f);
    EXPECT_EQ(m_terrain->GetHardness(p), 1.0f);

    // After a new Generate the grid of the old sizes is not read
    ASSERT_TRUE(m_terrain->Generate(40, 3, 10.0f, 500.0f, 1, 0.3f));
    EXPECT_EQ(m_terrain->GetHardness(Math::Vector(-500, 0, -500)), 0.3f);
    EXPECT_EQ(m_terrain->GetHardness(Math::Vector(1500, 0, 1500)), 0.3f);
}

TEST_F(TerrainTest, BoundsAndFlyingLimits)
{
    ASSERT_TRUE(m_terrain->Generate(20, 4, 10.0f, 500.0f, 2, 0.5f));
    Math::Vector p(1500.0f, 3.0f, -100.0f);
    EXPECT_FALSE(m_terrain->AdjustToStandardBounds(p));
    EXPECT_FLOAT_EQ(p.x, 1472.0f);
    EXPECT_EQ(p.z, -100.0f);
    EXPECT_TRUE(m_terrain->AdjustToStandardBounds(p));
    Math::Vector q(-2000.0f, 0.0f, 1595.0f);
    EXPECT_FALSE(m_terrain->AdjustToBounds(q, 10.0f));
    EXPECT_EQ(q.x, -1590.0f);
    EXPECT_EQ(q.z, 1590.0f);

    EXPECT_EQ(m_terrain->GetFlyingLimit(Math::Vector(0, 0, 0), false), 280.0f);
    m_terrain->AddFlyingLimit(Math::Vector(100, 0, 0), 20.0f, 10.0f, 50.0f);
    struct Case { float distance; float limit; };
    const Case cases[] = { { 0, 50 }, { 5, 50 }, { 10, 50 }, { 15, 165 }, { 20, 280 }, { 300, 280 } };
    for (const Case& c : cases)
    {
        Math::Vector at(100.0f, 999.0f, c.distance);
        EXPECT_FLOAT_EQ(m_terrain->GetFlyingLimit(at, false), c.limit) << c.distance;
        EXPECT_EQ(m_terrain->GetFlyingLimit(at, true), 280.0f);
    }
    m_terrain->SetFlyingMaxHeight(100.0f);
    EXPECT_FLOAT_EQ(m_terrain->GetFlyingLimit(Math::Vector(100, 0, 15), false), 75.0f);
    m_terrain->FlushFlyingLimit();
    EXPECT_EQ(m_terrain->GetFlyingMaxHeight(), 280.0f);
    EXPECT_EQ(m_terrain->GetFlyingLimit(Math::Vector(100, 0, 0), false), 280.0f);
}

TEST_F(TerrainTest, FlatZoneRadius)
{
    ASSERT_TRUE(m_terrain->Generate(2, 3, 1.0f, 500.0f, 1, 0.5f));  // 16 bricks of 1 unit
    // Flat at 0, a 2-unit step from x = 4 on (between the points 3 and 4 from the centre)
    Relief(16, 1.0f, [](int x, int) { return x >= 12 ? 2.0f : 0.0f; });
    EXPECT_EQ(m_terrain->GetFlatZoneRadius(Math::Vector(0, 0, 0), 6.0f), 4.0f);
    EXPECT_EQ(m_terrain->GetFlatZoneRadius(Math::Vector(-4, 0, 0), 2.5f), 2.5f);  // wide enough
    EXPECT_EQ(m_terrain->GetFlatZoneRadius(Math::Vector(-4, 0, 0), 0.5f), 0.5f);
}

TEST_F(TerrainTest, TilesBuiltAgainReplaceTheOldOnesAndGoWithTheRelief)
{
    const int before = f.device.GetStaticBufferCount();
    ASSERT_TRUE(m_terrain->Generate(2, 3, 10.0f, 500.0f, 1, 0.5f));
    ASSERT_TRUE(m_terrain->InitTextures("ground", { 0 }, 1, 1));
    ASSERT_TRUE(m_terrain->CreateObjects());
    f.engine.Update();
    const int oneSet = f.device.GetStaticBufferCount();
    ASSERT_GT(oneSet, before);

    // A scene may say "TerrainCreate" twice: the second build takes the place of the first.
    ASSERT_TRUE(m_terrain->CreateObjects());
    f.engine.Update();
    EXPECT_EQ(f.device.GetStaticBufferCount(), oneSet);
    EXPECT_EQ(f.engine.GetObjectTotalTriangles(0), 128);

    m_terrain->FlushRelief();
    EXPECT_EQ(f.device.GetStaticBufferCount(), before);
}

TEST_F(TerrainTest, TerraformLevelsARectangleAndRebuildsItsTiles)
{
    ASSERT_TRUE(m_terrain->Generate(2, 3, 10.0f, 500.0f, 1, 0.5f));
    Relief(16, 10.0f, [](int x, int y) { return static_cast<float>(x + y); });
    ASSERT_TRUE(m_terrain->InitTextures("ground", { 0 }, 1, 1));
    ASSERT_TRUE(m_terrain->CreateObjects());

    // Grid points 2..4 in x and 3..4 in y: mean (5+6+7+6+7+8) / 6 = 6.5, plus 10
    ASSERT_TRUE(m_terrain->Terraform(Point(2, 3, 10.0f, 16) + Math::Vector(3, 0, -2), Point(4, 4, 10.0f, 16), 10.0f));
    for (int y = 3; y <= 4; ++y)
        for (int x = 2; x <= 4; ++x)
            EXPECT_FLOAT_EQ(HeightAt(x, y, 10.0f, 16), 16.5f) << x << ", " << y;
    EXPECT_EQ(HeightAt(5, 3, 10.0f, 16), 8.0f);
    EXPECT_EQ(f.engine.GetObjectTotalTriangles(0), 128);  // the tile was made again

    // Corners far outside the terrain are clamped to its edge
    ASSERT_TRUE(m_terrain->Terraform(Math::Vector(-1e6f, 0, -1e6f), Math::Vector(-75, 0, -75), 0.0f));
    EXPECT_FLOAT_EQ(HeightAt(0, 0, 10.0f, 16), HeightAt(1, 1, 10.0f, 16));
}

// Materials ---------------------------------------------------------------------------------------

namespace
{
//! The material of codes (up, right, down, left) each 0 or 1: its id and hardness name the codes
int CodesId(int up, int right, int down, int left)
{
    return 1 + up * 8 + right * 4 + down * 2 + left;
}
} // namespace

TEST_F(TerrainTest, MaterialsNeedFourBricksAndCountTheirAutomaticIds)
{
    ASSERT_TRUE(m_terrain->Generate(20, 1, 10.0f, 500.0f, 2, 0.5f));  // 2 bricks per tile
    EXPECT_FALSE(m_terrain->AddMaterial(0, "a.png", Math::Point(0, 0), 1, 1, 1, 1, 0.5f));
    EXPECT_FALSE(m_terrain->InitMaterials(1000));
    EXPECT_NE(f.LogText().find("[ERROR]: Terrain materials need at least 4 bricks per tile (2 given)\n"),
              std::string::npos);

    ASSERT_TRUE(m_terrain->Generate(20, 3, 10.0f, 500.0f, 2, 0.5f));
    ASSERT_TRUE(m_terrain->AddMaterial(0, "a.png", Math::Point(0, 0), 1, 1, 1, 1, 0.1f));
    ASSERT_TRUE(m_terrain->AddMaterial(0, "b.png", Math::Point(0, 0), 3, 3, 3, 3, 0.2f));
    EXPECT_TRUE(m_terrain->InitMaterials(1001));
    EXPECT_FALSE(m_terrain->InitMaterials(1002));
    // 20 tiles of 8 bricks, 2 bricks per cell: 81 x 81 points, the last at the far corner
    EXPECT_EQ(m_terrain->GetHardness(Math::Vector(800, 0, 800)), 0.2f);
    EXPECT_EQ(m_terrain->GetHardness(Math::Vector(-800, 0, -800)), 0.2f);

    m_terrain->FlushMaterials();
    ASSERT_TRUE(m_terrain->AddMaterial(0, "c.png", Math::Point(0, 0), 1, 1, 1, 1, 0.3f));
    EXPECT_TRUE(m_terrain->InitMaterials(1000));  // one material: the whole terrain is it
    EXPECT_EQ(m_terrain->GetHardness(Math::Vector(0, 0, 0)), 0.3f);
}

TEST_F(TerrainTest, PlacingAMaterialPutsTransitionsAroundIt)
{
    ASSERT_TRUE(m_terrain->Generate(2, 3, 10.0f, 500.0f, 1, 0.5f));  // 8 bricks: 4 cells per tile, 9 x 9 points
    for (int code = 0; code < 16; ++code)
    {
        int up = code >> 3 & 1, right = code >> 2 & 1, down = code >> 1 & 1, left = code & 1;
        ASSERT_TRUE(m_terrain->AddMaterial(CodesId(up, right, down, left), "t.png", Math::Point(0, 0), up, right, down,
                                           left, CodesId(up, right, down, left) / 100.0f));
    }
    ASSERT_TRUE(m_terrain->InitMaterials(CodesId(0, 0, 0, 0)));

    // All ones at the cell of grid point (8, 8): point (4, 4)
    ASSERT_TRUE(m_terrain->GenerateMaterials({ CodesId(1, 1, 1, 1) }, 0, 100, 0, 100, Math::Vector(0, 0, 0), 3.0f));
    auto hardnessOfPoint = [&](int i, int j) {
        return m_terrain->GetHardness(Math::Vector(i * 20.0f - 80.0f + 1.0f, 0.0f, j * 20.0f - 80.0f + 1.0f));
    };
    EXPECT_FLOAT_EQ(hardnessOfPoint(4, 4), CodesId(1, 1, 1, 1) / 100.0f);
    EXPECT_FLOAT_EQ(hardnessOfPoint(4, 3), CodesId(1, 0, 0, 0) / 100.0f);  // below: its up side
    EXPECT_FLOAT_EQ(hardnessOfPoint(3, 4), CodesId(0, 1, 0, 0) / 100.0f);  // left: its right side
    EXPECT_FLOAT_EQ(hardnessOfPoint(4, 5), CodesId(0, 0, 1, 0) / 100.0f);
    EXPECT_FLOAT_EQ(hardnessOfPoint(5, 4), CodesId(0, 0, 0, 1) / 100.0f);
    EXPECT_FLOAT_EQ(hardnessOfPoint(5, 5), CodesId(0, 0, 0, 0) / 100.0f);

    // The mesh takes each cell's texture from its point
    ASSERT_TRUE(m_terrain->CreateObjects());
    EXPECT_EQ(f.engine.GetObjectTotalTriangles(0), 4 * 4 * 2 * 2 * 2);
}

TEST_F(TerrainTest, AMaterialThatNoNeighbourAcceptsIsReportedOnce)
{
    // With a third material of code 255 the search runs through 256 codes a side: every
    // combination of four, as it once tried them, would be four thousand million.
    for (bool highCode : { false, true })
    {
        SCOPED_TRACE(highCode ? "codes up to 255" : "codes 0 and 1");
        m_terrain->FlushMaterials();
        ASSERT_TRUE(m_terrain->Generate(2, 3, 10.0f, 500.0f, 1, 0.5f));  // 9 x 9 points 20 units apart
        ASSERT_TRUE(m_terrain->AddMaterial(1, "a.png", Math::Point(0, 0), 0, 0, 0, 0, 0.1f));
        ASSERT_TRUE(m_terrain->AddMaterial(2, "b.png", Math::Point(0, 0), 1, 1, 1, 1, 0.9f));
        if (highCode)
        {
            ASSERT_TRUE(m_terrain->AddMaterial(3, "c.png", Math::Point(0, 0), 255, 255, 255, 255, 0.5f));
        }
        ASSERT_TRUE(m_terrain->InitMaterials(1));
        // A single point is stored without asking its neighbours: point (4, 4) is b, and the point
        // below it, (4, 3), keeps a but now carries the codes (1, 0, 0, 0) that no material has
        ASSERT_TRUE(m_terrain->GenerateMaterials({ 2, 0 }, 0, 100, 0, 100, Math::Vector(0, 0, 0), 3.0f));
        EXPECT_FLOAT_EQ(m_terrain->GetHardness(Math::Vector(1, 0, 1)), 0.9f);
        f.LogText();

        // Point (4, 2), below that one: whatever codes it tries, (4, 3) would have none of a material
        ASSERT_TRUE(m_terrain->GenerateMaterials({ 2 }, 0, 100, 0, 100, Math::Vector(-10, 0, -50), 5.0f));
        std::string log = f.LogText();
        const std::string message = "[ERROR]: AddMaterialPoint error\n";
        size_t first = log.find(message);
        ASSERT_NE(first, std::string::npos);
        EXPECT_EQ(log.find(message, first + message.size()), std::string::npos);
        EXPECT_FLOAT_EQ(m_terrain->GetHardness(Math::Vector(1, 0, -39)), 0.1f);
    }
}

TEST_F(TerrainTest, ScatteringByFrequencyHeightSlopeAndPlace)
{
    ASSERT_TRUE(m_terrain->Generate(5, 3, 10.0f, 500.0f, 1, 0.5f));  // 40 bricks, 21 x 21 points
    ASSERT_TRUE(m_terrain->AddMaterial(1, "a.png", Math::Point(0, 0), 0, 0, 0, 0, 0.1f));
    ASSERT_TRUE(m_terrain->AddMaterial(2, "b.png", Math::Point(0, 0), 0, 0, 0, 0, 0.9f));
    auto changed = [&]() {
        std::vector<std::pair<int, int>> points;
        for (int j = 0; j < 21; ++j)
            for (int k = 0; k < 21; ++k)
                if (m_terrain->GetHardness(Math::Vector(k * 20.0f - 200.0f, 0.0f, j * 20.0f - 200.0f)) == 0.9f)
                    points.emplace_back(k, j);
        return points;
    };
    const Math::Vector origin(0, 0, 0);

    ASSERT_TRUE(m_terrain->InitMaterials(1));
    ASSERT_TRUE(m_terrain->GenerateMaterials({ 2 }, 0, 100, 0, 0, origin, 0));
    // Pattern value 0 is at row 6, column 7 of every 10 x 10 block
    const std::vector<std::pair<int, int>> zeros = { { 7, 6 }, { 17, 6 }, { 7, 16 }, { 17, 16 } };
    EXPECT_EQ(changed(), zeros);

    ASSERT_TRUE(m_terrain->InitMaterials(1));
    ASSERT_TRUE(m_terrain->GenerateMaterials({ 2 }, 0, 100, 0, 100, origin, 0));
    EXPECT_EQ(changed().size(), 21u * 21u);

    // Fifty ids and no terminator: the list is a vector
    ASSERT_TRUE(m_terrain->InitMaterials(1));
    ASSERT_TRUE(m_terrain->GenerateMaterials(std::vector<int>(50, 2), 0, 100, 0, 100, origin, 20.0f));
    EXPECT_EQ(changed().size(), 4u);  // within 20 of the centre: the 2 x 2 points around it
    EXPECT_FALSE(m_terrain->GenerateMaterials({ 2, 3 }, 0, 100, 0, 100, origin, 0));
    EXPECT_FALSE(m_terrain->GenerateMaterials({}, 0, 100, 0, 100, origin, 0));
    EXPECT_FALSE(m_terrain->GenerateMaterials({ 0, 2 }, 0, 100, 0, 100, origin, 0));

    // A negative radius takes nothing; a single point far off the terrain is skipped
    ASSERT_TRUE(m_terrain->InitMaterials(1));
    ASSERT_TRUE(m_terrain->GenerateMaterials({ 2 }, 0, 100, 0, 100, origin, -1.0f));
    ASSERT_TRUE(m_terrain->GenerateMaterials({ 2 }, 0, 100, 0, 100, Math::Vector(1e7f, 0, -1e7f), 2.0f));
    EXPECT_TRUE(changed().empty());

    // Height band and slope: a single raised block of grid points in the corner
    Relief(40, 10.0f, [](int x, int y) { return x <= 4 && y <= 4 ? 50.0f : 0.0f; });
    ASSERT_TRUE(m_terrain->GenerateMaterials({ 2 }, 40, 60, 0, 100, origin, 0));
    const std::vector<std::pair<int, int>> raised = { { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } };
    EXPECT_EQ(changed(), raised);
    ASSERT_TRUE(m_terrain->InitMaterials(1));
    ASSERT_TRUE(m_terrain->GenerateMaterials({ 2 }, 40, 60, 5, 100, origin, 0));  // flat enough: all four
    EXPECT_EQ(changed(), raised);
    ASSERT_TRUE(m_terrain->InitMaterials(1));
    ASSERT_TRUE(m_terrain->GenerateMaterials({ 2 }, 40, 60, -5, 100, origin, 0));  // steep enough: none
    EXPECT_TRUE(changed().empty());
}
