// Marks on the ground on the recording engine: object shadows (records, quads, darkness and
// fade), ground spots painted into the ground-spot textures, and the ground mark's phases.
#include "graphics/engine/engine.h"
#include "graphics/engine/terrain.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <memory>

using namespace Gfx;

namespace
{

//! One shadow quad as the device drew it, with the darkness of the state it was drawn in
struct ShadowDraw
{
    std::vector<Vertex> vertices;
    float darkness = 0.0f;
};

class EngineGroundTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.Create());
        f.engine.SetGroundSpot(false);  // tests of shadows leave the textures alone
        f.engine.SetBackForce(false);   // no background picture: the only quads are shadows
        f.engine.SetViewParams(Math::Vector(0, 10, 0), Math::Vector(0, 0, 100), Math::Vector(0, 1, 0), 0.0f);
    }

    //! An object with a shadow on flat ground at pos
    int Shadow(const Math::Vector& pos, float radius = 2.0f, float intensity = 1.0f, float height = 0.0f)
    {
        int objRank = f.engine.CreateObject();
        f.engine.CreateShadow(objRank);
        f.engine.SetObjectShadowPos(objRank, pos);
        f.engine.SetObjectShadowNormal(objRank, Math::Vector(0, 1, 0));
        f.engine.SetObjectShadowRadius(objRank, radius);
        f.engine.SetObjectShadowIntensity(objRank, intensity);
        f.engine.SetObjectShadowHeight(objRank, height);
        return objRank;
    }

    //! The shadow quads of one rendered frame, in drawing order
    std::vector<ShadowDraw> RenderShadows()
    {
        f.device.ClearCalls();
        f.engine.Render();
        std::vector<ShadowDraw> draws;
        float factor = 1.0f;
        size_t drawn = 0;
        for (const std::string& call : f.device.GetCalls())
        {
            if (call.rfind("SetTextureStageParams(0, ", 0) == 0)
            {
                float r, g, b, a;
                if (std::sscanf(call.c_str() + call.rfind('('), "(%f, %f, %f, %f)", &r, &g, &b, &a) == 4)
                    factor = r;
            }
            if (call.rfind("DrawPrimitive(", 0) != 0)
                continue;
            const CRecordingDevice::DrawnPrimitive& primitive = f.device.GetDrawnPrimitives().at(drawn++);
            if (primitive.vertices.size() == 4 && primitive.type == PRIMITIVE_TRIANGLE_STRIP)
                draws.push_back(ShadowDraw{ primitive.vertices, 1.0f - factor });  // white-clear: factor 1 - k
        }
        return draws;
    }

    static float Width(const ShadowDraw& draw)
    {
        float min = 1e9f, max = -1e9f;
        for (const Vertex& v : draw.vertices)
        {
            min = std::min(min, v.coord.x);
            max = std::max(max, v.coord.x);
        }
        return max - min;
    }

    //! The pixels of a cached ground-spot texture, rows top first
    const std::vector<IntColor>& SpotTexture(int number)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "shadow%02d.png", number);
        Texture texture = f.engine.LoadTexture(name);
        const std::vector<IntColor>* pixels = f.device.GetTexturePixels(texture.id);
        static const std::vector<IntColor> none;
        return pixels != nullptr ? *pixels : none;
    }

    static ::testing::AssertionResult Near(IntColor pixel, int r, int g, int b, int a, int tolerance = 2)
    {
        if (std::abs(pixel.r - r) <= tolerance && std::abs(pixel.g - g) <= tolerance &&
            std::abs(pixel.b - b) <= tolerance && std::abs(pixel.a - a) <= tolerance)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "pixel (" << int(pixel.r) << ", " << int(pixel.g) << ", "
                                             << int(pixel.b) << ", " << int(pixel.a) << ")";
    }

    void Frame(float seconds)
    {
        f.app.m_relTime = seconds;
        f.engine.FrameUpdate();
        f.engine.UpdateGroundSpotTextures();
    }

    RecordingEngine f;
};

const float FOG_START = 750.0f;  // 0.75 of the default view distance of 1000

} // namespace

// Shadows ----------------------------------------------------------------------------------------

TEST_F(EngineGroundTest, AnObjectHasOneShadowThatLeavesWithIt)
{
    int plain = f.engine.CreateObject();
    f.engine.SetObjectShadowRadius(plain, 5.0f);  // no shadow: ignored
    EXPECT_EQ(f.engine.GetObjectShadowRadius(plain), 0.0f);

    int a = Shadow(Math::Vector(0, 0, 30), 3.0f);
    f.engine.CreateShadow(a);  // a second time: the same shadow
    EXPECT_EQ(f.engine.GetObjectShadowRadius(a), 3.0f);
    int b = Shadow(Math::Vector(0, 0, 60), 1.0f);
    EXPECT_EQ(RenderShadows().size(), 2u);

    // A free slot is taken first: the shadow of a new object is drawn where a's was, first
    f.engine.DeleteShadow(a);
    EXPECT_EQ(f.engine.GetObjectShadowRadius(a), 0.0f);
    int c = Shadow(Math::Vector(0, 0, 40), 2.0f);
    std::vector<ShadowDraw> draws = RenderShadows();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_GT(draws[0].vertices[0].coord.z, 25.0f);
    EXPECT_LT(draws[0].vertices[0].coord.z, 40.0f);

    f.engine.SetObjectShadowHide(c, true);
    EXPECT_EQ(RenderShadows().size(), 1u);
    f.engine.DeleteObject(b);
    EXPECT_EQ(RenderShadows().size(), 0u);
    int d = f.engine.CreateObject();  // b's slot, without a shadow of its own
    EXPECT_EQ(d, b);
    EXPECT_EQ(f.engine.GetObjectShadowRadius(d), 0.0f);

    f.engine.SetObjectShadowHide(c, false);
    f.engine.SetShadow(false);
    EXPECT_EQ(RenderShadows().size(), 0u);
    f.engine.SetShadow(true);
    f.engine.DeleteAllObjects();
    EXPECT_EQ(RenderShadows().size(), 0u);
}

TEST_F(EngineGroundTest, ShadowDarknessFollowsTheFogAndTheOwnersHeight)
{
    // Eye at height 10 over the origin; every shadow lies on the z axis at height 0, radius 2:
    // lifted by 2 towards the eye, so t / dist = 0.2 and the quad is 0.8 x 1.5 x 2 = 2.4 wide per side
    struct Case
    {
        const char* name;
        float y, z, intensity, height;
        bool drawn;
        float darkness, growth;
    };
    const float atFog = std::sqrt(FOG_START * FOG_START - 100.0f);
    const float halfway = std::sqrt(875.0f * 875.0f - 100.0f);
    const Case cases[] = {
        { "near, on the ground", 0, 30, 1.0f, 0.0f, true, 1.0f, 1.0f },
        { "half intensity", 0, 30, 0.0f, 0.0f, true, 0.5f, 1.0f },
        { "owner below the ground", 0, 30, 1.0f, -5.0f, true, 1.0f, 1.0f },
        { "owner 10 high", 0, 30, 1.0f, 10.0f, true, 0.25f, 1.75f },
        { "owner 20 high", 0, 30, 1.0f, 20.0f, true, 0.2f, 1.8f },
        { "owner 100 high", 0, 30, 1.0f, 100.0f, true, 0.2f, 1.8f },
        { "at the fog start", 0, atFog, 1.0f, 0.0f, true, 1.0f, 1.0f },
        { "halfway into the fog", 0, halfway, 1.0f, 0.0f, true, 0.5f, 1.0f },
        { "at eye height", 10, 30, 1.0f, 0.0f, false, 0, 0 },
        { "beyond the view distance", 0, 1000, 1.0f, 0.0f, false, 0, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        f.engine.DeleteAllObjects();
        Shadow(Math::Vector(0, c.y, c.z), 2.0f, c.intensity, c.height);
        std::vector<ShadowDraw> draws = RenderShadows();
        ASSERT_EQ(draws.size(), c.drawn ? 1u : 0u);
        if (!c.drawn)
            continue;
        EXPECT_NEAR(draws[0].darkness, c.darkness, 1e-3f);
        EXPECT_NEAR(Width(draws[0]), 2.0f * 2.4f * c.growth, 1e-3f);
        EXPECT_FLOAT_EQ(draws[0].vertices[0].coord.y, 2.0f);
        EXPECT_EQ(f.engine.GetStatisticTriangle(), 2);
    }
}

TEST_F(EngineGroundTest, ShadowsOfEqualDarknessShareOneStateAndOrientedOnesTurn)
{
    Shadow(Math::Vector(-5, 0, 30));
    Shadow(Math::Vector(5, 0, 30));
    int oriented = Shadow(Math::Vector(0, 0, 50), 2.0f, 0.0f);
    f.engine.SetObjectShadowType(oriented, ENGINE_SHADOW_ORIENTED);
    f.engine.SetObjectShadowAngle(oriented, Math::PI / 4.0f);

    std::vector<ShadowDraw> draws = RenderShadows();
    ASSERT_EQ(draws.size(), 3u);
    // Stage 0 set up between binding "text.png" and the last quad
    const std::vector<std::string>& calls = f.device.GetCalls();
    size_t first = 0, last = 0;
    for (size_t i = 0; i < calls.size(); ++i)
    {
        if (first == 0 && calls[i].rfind("SetMaterial(", 0) == 0)
            first = i;
        if (calls[i].rfind("DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP", 0) == 0)
            last = i;
    }
    int states = 0;
    for (size_t i = first; i < last; ++i)
        states += calls[i].rfind("SetTextureStageParams(0, ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(states, 2);  // one for the two dark ones, one for the lighter oriented one

    // Round tiles of "text.png" for the first two, the oriented tile turned by 45 degrees for the third
    EXPECT_FLOAT_EQ(draws[0].vertices[0].texCoord.x, 0.251953125f);
    EXPECT_FLOAT_EQ(draws[0].vertices[3].texCoord.y, 0.873046875f);
    EXPECT_FLOAT_EQ(draws[2].vertices[1].texCoord.x, 0.498046875f);
    Math::Vector diagonal = draws[2].vertices[1].coord - draws[2].vertices[2].coord;
    EXPECT_NEAR(std::fabs(diagonal.x) + std::fabs(diagonal.z), 2.0f * 2.4f * std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(std::min(std::fabs(diagonal.x), std::fabs(diagonal.z)), 0.0f, 1e-3f);
}

// Ground spots --------------------------------------------------------------------------------------

TEST_F(EngineGroundTest, GroundSpotRanksAreReused)
{
    EXPECT_EQ(f.engine.CreateGroundSpot(), 0);
    EXPECT_EQ(f.engine.CreateGroundSpot(), 1);
    f.engine.DeleteGroundSpot(0);
    EXPECT_EQ(f.engine.CreateGroundSpot(), 0);
    EXPECT_EQ(f.engine.CreateGroundSpot(), 2);
}

TEST_F(EngineGroundTest, DeletingAllObjectsMakesSixteenWhiteGroundSpotTextures)
{
    EXPECT_FALSE(f.engine.LoadTexture("shadow03.png").Valid());  // not made yet: blacklisted
    f.engine.DeleteAllObjects();
    for (int s = 0; s < 16; ++s)
    {
        const std::vector<IntColor>& pixels = SpotTexture(s);
        ASSERT_EQ(pixels.size(), 256u * 256u) << s;
        EXPECT_TRUE(Near(pixels[0], 255, 255, 255, 255)) << s;
        EXPECT_TRUE(Near(pixels[256 * 256 - 1], 255, 255, 255, 255)) << s;
    }
    EXPECT_EQ(f.engine.CreateGroundSpot(), 0);  // the table was emptied
}

TEST_F(EngineGroundTest, GroundSpotTexturesStillWhiteAreKeptAndPaintedOnesMadeWhiteAgain)
{
    f.engine.DeleteAllObjects();
    const unsigned int kept = f.engine.LoadTexture("shadow05.png").id;

    // Nothing painted since: the same textures serve the next scene
    f.device.ClearCalls();
    f.engine.DeleteAllObjects();
    EXPECT_EQ(f.device.CountCalls("CreateTexture"), 0);
    EXPECT_EQ(f.engine.LoadTexture("shadow05.png").id, kept);

    // A spot painted into the textures, and one texture deleted by its name: all are white again
    int spot = f.engine.CreateGroundSpot();
    f.engine.SetObjectGroundSpotPos(spot, Math::Vector(-1200, 0, -800));
    f.engine.SetObjectGroundSpotRadius(spot, 4.0f);
    f.engine.SetObjectGroundSpotColor(spot, Color(0, 0, 1, 1));
    f.engine.UpdateGroundSpotTextures();
    ASSERT_TRUE(Near(SpotTexture(0)[254 * 256 + 127], 90, 90, 255, 0));
    f.engine.DeleteTexture("shadow05.png");
    f.device.ClearCalls();
    f.engine.DeleteAllObjects();
    EXPECT_EQ(f.device.CountCalls("CreateTexture"), 16);
    EXPECT_TRUE(Near(SpotTexture(0)[254 * 256 + 127], 255, 255, 255, 255));
    EXPECT_TRUE(Near(SpotTexture(5)[0], 255, 255, 255, 255));
}

TEST_F(EngineGroundTest, ARoundSpotIsPaintedWhereItLiesInEveryTextureItTouches)
{
    f.engine.DeleteAllObjects();
    int spot = f.engine.CreateGroundSpot();
    // World (-1200, -800) is map pixel (126, 253) plus a half: texture 0 has it at image pixel
    // (127, 254), texture 4 (which overlaps texture 0 by two rows) at (127, 0)
    f.engine.SetObjectGroundSpotPos(spot, Math::Vector(-1200, 0, -800));
    f.engine.SetObjectGroundSpotRadius(spot, 4.0f);  // 2 pixels
    f.engine.SetObjectGroundSpotColor(spot, Color(0, 0, 1, 1));
    f.device.ClearCalls();
    f.engine.UpdateGroundSpotTextures();
    EXPECT_EQ(f.device.CountCalls("CreateTexture"), 16);  // the first update paints all

    // The spot's colour moved towards white by the distance over the radius, alpha 0 in its square
    const std::vector<IntColor>& t0 = SpotTexture(0);
    EXPECT_TRUE(Near(t0[254 * 256 + 127], 90, 90, 255, 0));      // distance 0.71: 0.35 of the way
    EXPECT_TRUE(Near(t0[254 * 256 + 129], 202, 202, 255, 0));    // distance 1.58
    EXPECT_TRUE(Near(t0[254 * 256 + 125], 255, 255, 255, 0));    // distance 2.55, in the square
    EXPECT_TRUE(Near(t0[252 * 256 + 127], 255, 255, 255, 0));
    EXPECT_TRUE(Near(t0[254 * 256 + 130], 255, 255, 255, 255));  // outside the square
    EXPECT_TRUE(Near(SpotTexture(4)[0 * 256 + 127], 90, 90, 255, 0));
    EXPECT_TRUE(Near(SpotTexture(1)[254 * 256 + 127], 255, 255, 255, 255));

    // Nothing changed: nothing is painted again, even when the spot moves
    f.engine.SetObjectGroundSpotPos(spot, Math::Vector(0, 0, 0));
    f.device.ClearCalls();
    f.engine.UpdateGroundSpotTextures();
    EXPECT_EQ(f.device.CountCalls("CreateTexture"), 0);
}

TEST_F(EngineGroundTest, ASpotWithAHeightBandColoursTheGroundInTheBand)
{
    CTerrain terrain;
    f.engine.SetTerrain(&terrain);
    ASSERT_TRUE(terrain.Generate(20, 4, 10.0f, 500.0f, 1, 0.5f));
    for (int y = 0; y <= 320; ++y)
        for (int x = 0; x <= 320; ++x)
            terrain.AddReliefPoint(Math::Vector(x * 10.0f - 1600, x < 160 ? 15.0f : 25.0f, y * 10.0f - 1600), 1.0f);

    f.engine.DeleteAllObjects();
    int spot = f.engine.CreateGroundSpot();
    f.engine.SetObjectGroundSpotRadius(spot, 1.0f);
    f.engine.SetObjectGroundSpotMinMax(spot, 10.0f, 20.0f);
    f.engine.SetObjectGroundSpotSmooth(spot, 10.0f);
    f.engine.SetObjectGroundSpotColor(spot, Color(1, 0, 0, 1));
    f.engine.UpdateGroundSpotTextures();
    // Height 15, the middle of the band: half way to white (t = 1 - 5 / 10); height 25: untouched
    EXPECT_TRUE(Near(SpotTexture(0)[100 * 256 + 100], 255, 128, 128, 0, 2));
    EXPECT_TRUE(Near(SpotTexture(15)[100 * 256 + 100], 255, 255, 255, 255));
    f.engine.SetTerrain(nullptr);
}

// The ground mark -------------------------------------------------------------------------------------

TEST_F(EngineGroundTest, TheBuildMarkFadesInHoldsAndFadesOut)
{
    CTerrain terrain;
    f.engine.SetTerrain(&terrain);
    ASSERT_TRUE(terrain.Generate(20, 4, 10.0f, 500.0f, 1, 0.5f));
    // Flat west of x = 0, a steep slope to the east
    for (int y = 0; y <= 320; ++y)
        for (int x = 0; x <= 320; ++x)
            terrain.AddReliefPoint(Math::Vector(x * 10.0f - 1600, x <= 160 ? 0.0f : (x - 160) * 5.0f, y * 10.0f - 1600),
                                   1.0f);
    f.engine.DeleteAllObjects();
    f.engine.UpdateGroundSpotTextures();

    // At (-1200, 0, -800): map pixel (126, 253), texture 0 at image (127, 254); radius 40 is 20 pixels
    terrain.ShowFlatGround(Math::Vector(-1200, 0, -800));
    const int centre = 254 * 256 + 127;
    const int tenLeft = 254 * 256 + 117;
    Frame(0.1f);  // phase 1 done at once: full intensity
    EXPECT_TRUE(Near(SpotTexture(0)[centre], 0, 255, 0, 0, 2));
    EXPECT_TRUE(Near(SpotTexture(0)[tenLeft], 128, 255, 128, 0, 3));  // half way out: half strength
    Frame(14.8f);
    EXPECT_TRUE(Near(SpotTexture(0)[centre], 0, 255, 0, 0, 2));
    Frame(0.2f);  // the hold ends: fading out starts next frame
    EXPECT_TRUE(Near(SpotTexture(0)[centre], 0, 255, 0, 0, 2));
    Frame(0.1f);
    EXPECT_TRUE(Near(SpotTexture(0)[centre], 255, 255, 255, 255));

    // On the slope the cells are red
    terrain.ShowFlatGround(Math::Vector(200, 0, -800));
    Frame(0.1f);
    // x = 200 is map pixel 571.5: texture 2 (from map pixel 507) at image column 64 or 65
    const std::vector<IntColor>& t2 = SpotTexture(2);
    EXPECT_TRUE(Near(t2[254 * 256 + 64], 255, 0, 0, 0, 2));
    f.engine.SetTerrain(nullptr);
}

TEST_F(EngineGroundTest, ADeletedMarkLeavesTheGroundAtTheNextUpdate)
{
    static char table[41 * 41];
    for (char& cell : table)
        cell = 1;
    for (int rank : { 5, -1 })
    {
        SCOPED_TRACE(rank);
        f.engine.DeleteAllObjects();
        f.engine.UpdateGroundSpotTextures();
        f.engine.CreateGroundMark(Math::Vector(-1200, 0, -800), 40.0f, 0.001f, 15.0f, 0.001f, 41, 41, table);
        Frame(0.1f);
        EXPECT_TRUE(Near(SpotTexture(0)[254 * 256 + 127], 0, 255, 0, 0, 2));
        f.engine.DeleteGroundMark(rank);
        Frame(0.1f);
        EXPECT_TRUE(Near(SpotTexture(0)[254 * 256 + 127], 255, 255, 255, 255));
        Frame(20.0f);  // no phases run without a mark
        EXPECT_TRUE(Near(SpotTexture(0)[254 * 256 + 127], 255, 255, 255, 255));
    }
}

TEST_F(EngineGroundTest, ANewMarkElsewhereTakesTheOldOneOffTheGround)
{
    static char table[41 * 41];
    for (char& cell : table)
        cell = 2;
    f.engine.DeleteAllObjects();
    f.engine.UpdateGroundSpotTextures();
    f.engine.CreateGroundMark(Math::Vector(-1200, 0, -800), 40.0f, 0.001f, 15.0f, 0.001f, 41, 41, table);
    Frame(0.1f);
    EXPECT_TRUE(Near(SpotTexture(0)[254 * 256 + 127], 255, 0, 0, 0, 2));
    // Far away, in texture 15 only: map pixel (888, 888), image pixel (127, 127)
    f.engine.CreateGroundMark(Math::Vector(1200, 0, 1200), 40.0f, 0.001f, 15.0f, 0.001f, 41, 41, table);
    Frame(0.1f);
    EXPECT_TRUE(Near(SpotTexture(0)[254 * 256 + 127], 255, 255, 255, 255));
    EXPECT_TRUE(Near(SpotTexture(15)[127 * 256 + 127], 255, 0, 0, 0, 2));
}

TEST_F(EngineGroundTest, MarksSmallerThanTheirCellsOrWithoutRadiusPaintNothingOutside)
{
    static char small[3 * 3] = { 2, 2, 2, 2, 2, 2, 2, 2, 2 };
    f.engine.DeleteAllObjects();
    f.engine.UpdateGroundSpotTextures();
    // A 3 x 3 table under a mark of 41 x 41 pixels: only its cells, in the mark's top-left corner
    f.engine.CreateGroundMark(Math::Vector(-1200, 0, -800), 40.0f, 0.001f, 15.0f, 0.001f, 3, 3, small);
    Frame(0.1f);
    EXPECT_TRUE(Near(SpotTexture(0)[254 * 256 + 127], 255, 255, 255, 255));
    EXPECT_TRUE(Near(SpotTexture(0)[(254 - 20) * 256 + 127 - 20], 255, 255, 255, 255));  // f = 0 in the corner

    f.engine.CreateGroundMark(Math::Vector(-1200, 0, -800), 1.0f, 0.001f, 15.0f, 0.001f, 41, 41, small);
    Frame(0.1f);
    EXPECT_TRUE(Near(SpotTexture(0)[254 * 256 + 127], 255, 255, 255, 255));
}
