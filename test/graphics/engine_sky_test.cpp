// The screen layers: the sky gradient, the background picture, the over colour, the engine's
// cursor, and the statistics overlay and object dump.
#include "graphics/engine/engine.h"

#include "common/event.h"
#include "common/image.h"

#include "math/const.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Gfx;

namespace
{

using Drawn = CRecordingDevice::DrawnPrimitive;

// Each test changes settings, takes a frame through Render() and inspects the primitives the
// recording device kept. Render() does not call FrameUpdate, so a test that depends on time must
// advance the clock and update the engine itself.
class EngineLayersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Both pictures are on disk before Create runs, so a load by name finds them whenever it
        // happens.
        boost::filesystem::path textures = f.AddDataFolder() / "textures";
        for (const char* name : { "mouse.png", "back.png" })
        {
            CImage picture(Math::IntPoint(128, 64));
            ASSERT_TRUE(picture.SavePNG((textures / name).string()));
        }
        ASSERT_TRUE(f.Create());
        f.engine.SetViewParams(Math::Vector(0, 0, 0), Math::Vector(0, 0, 1), Math::Vector(0, 1, 0), 0.0f);
    }

    // Clearing first limits the result to one frame. It is returned by value, so a list kept by a
    // test outlives the next ClearCalls.
    std::vector<Drawn> Render()
    {
        f.device.ClearCalls();
        f.engine.Render();
        return f.device.GetDrawnPrimitives();
    }

    //! The drawn strips of coloured vertices whose first vertex has the colour
    static int CountColorQuads(const std::vector<Drawn>& drawn, const Color& color)
    {
        int count = 0;
        // The conditional operator binds more loosely than &&, so the emptiness test guards the
        // access to the first vertex and both conditions together choose between 1 and 0.
        for (const Drawn& d : drawn)
            count += !d.verticesCol.empty() && d.verticesCol[0].color == color ? 1 : 0;
        return count;
    }

    // The cursor's quads are recognised by texture id, so loading mouse.png here must give the
    // same id the engine draws with. Drawing order is kept, which lets a test address the shadow
    // and the icons by index.
    std::vector<Drawn> CursorQuads()
    {
        Texture mouse = f.engine.LoadTexture("mouse.png");
        std::vector<Drawn> quads;
        for (const Drawn& d : Render())
        {
            if (d.texture == mouse.id && !d.vertices.empty())
                quads.push_back(d);
        }
        return quads;
    }

    RecordingEngine f;
};

} // namespace

TEST_F(EngineLayersTest, TheSkyGradientCoversTheUpperHalfWhenItsColoursDiffer)
{
    f.engine.SetSkyMode(false);
    // The strip must take the second colour at its first vertex and the first colour at the next
    // one. The red and green that follow would show up if the wrong pair were used.
    f.engine.SetBackground("", Color(0, 0, 1, 0), Color(0, 0, 0, 0), Color(1, 0, 0, 0), Color(0, 1, 0, 0));
    std::vector<Drawn> drawn = Render();
    ASSERT_EQ(CountColorQuads(drawn, Color(0, 0, 0, 0)), 1);
    // The gradient is expected as the first primitive of the frame. Interface y runs upwards from
    // 0 to 1, so 0.5 to 1.0 is the upper half.
    const Drawn& gradient = drawn.front();
    ASSERT_EQ(gradient.verticesCol.size(), 4u);
    EXPECT_EQ(gradient.verticesCol[1].color, Color(0, 0, 1, 0));
    EXPECT_FLOAT_EQ(gradient.verticesCol[0].coord.y, 0.5f);
    EXPECT_FLOAT_EQ(gradient.verticesCol[3].coord.y, 1.0f);

    f.engine.SetBackground("", Color(0.2f, 0.2f, 0.2f), Color(0.2f, 0.2f, 0.2f));
    EXPECT_EQ(CountColorQuads(Render(), Color(0.2f, 0.2f, 0.2f)), 0);
}

TEST_F(EngineLayersTest, TheBackgroundPictureScrollsWithTheViewAndHidesItsPadding)
{
    // Back force on, no picture: the quad is still drawn, with no texture bound.
    std::vector<Drawn> drawn = Render();
    ASSERT_FALSE(drawn.empty());
    bool emptyQuad = false;
    for (const Drawn& d : drawn)
        emptyQuad = emptyQuad || (d.vertices.size() == 4 && d.texture == 0);
    EXPECT_TRUE(emptyQuad);
    f.engine.SetBackForce(false);
    f.engine.SetSkyMode(false);
    for (const Drawn& d : Render())
        EXPECT_FALSE(d.vertices.size() == 4 && d.texture == 0);

    // H = 0 and V = 0.15 pi: u 0 .. 1/pi and v 0.35 .. 0.85
    f.engine.SetSkyMode(true);
    f.engine.SetBackground("back.png");
    float v = 0.47123894f;
    // The eye is 10 units away horizontally and 10 * tan(0.15 pi) up, so looking at the origin
    // tilts the view by 0.15 pi. The part of the picture in view is then 0.85 - 0.35 = 0.5 high in
    // v and 1/pi, about 0.318, wide in u.
    f.engine.SetViewParams(Math::Vector(10, 10 * std::tan(v), 0), Math::Vector(0, 0, 0), Math::Vector(0, 1, 0), 0.0f);
    Texture back = f.engine.LoadTexture("back.png");
    const Drawn* picture = nullptr;
    // The frame is stored before the search because picture points into this list; assigning drawn
    // again afterwards would invalidate the pointer.
    drawn = Render();
    for (const Drawn& d : drawn)
    {
        if (d.texture == back.id)
            picture = &d;
    }
    ASSERT_NE(picture, nullptr);
    EXPECT_NEAR(picture->vertices[0].texCoord.x, 0.0f, 1e-5f);
    EXPECT_NEAR(picture->vertices[2].texCoord.x, 1.0f / Math::PI, 1e-5f);
    EXPECT_NEAR(picture->vertices[1].texCoord.y, 0.35f, 1e-5f);
    EXPECT_NEAR(picture->vertices[0].texCoord.y, 0.85f, 1e-5f);
}

TEST_F(EngineLayersTest, AnOverColourThatCannotChangeThePictureIsNotDrawn)
{
    const Color clear(0, 0, 0, 0);
    f.engine.SetBackground("", Color(1, 1, 1), Color(1, 1, 1));  // no gradient to confuse
    // Black clear blends as source + destination * (1 - source), so a source of 0 leaves the
    // picture as it is. White clear blends as source * destination: 0 would turn the picture black
    // and must be drawn, while 1 changes nothing.
    f.engine.SetOverColor(clear, ENGINE_STATE_COLOR_BLACK_CLEAR);
    EXPECT_EQ(CountColorQuads(Render(), clear), 0);
    f.engine.SetOverColor(clear, ENGINE_STATE_COLOR_WHITE_CLEAR);
    EXPECT_EQ(CountColorQuads(Render(), clear), 1);
    f.engine.SetOverColor(Color(1, 1, 1, 1), ENGINE_STATE_COLOR_WHITE_CLEAR);
    EXPECT_EQ(CountColorQuads(Render(), Color(1, 1, 1, 1)), 0);
}

TEST_F(EngineLayersTest, TheCursorIsDrawnAtItsHotSpotWithItsShadow)
{
    f.app.m_mousePos = Math::Point(0.5f, 0.5f);
    for (MouseMode mode : { MOUSE_MODE_SYSTEM, MOUSE_MODE_NONE })
    {
        f.app.m_mouseMode = mode;
        EXPECT_TRUE(CursorQuads().empty()) << mode;
    }

    f.app.m_mouseMode = MOUSE_MODE_BOTH;
    std::vector<Drawn> quads = CursorQuads();
    ASSERT_EQ(quads.size(), 3u);  // shadow, then the two icons
    const Drawn& icon = quads[1];
    // In an 800 by 600 window the icon is 0.04 * 800 = 32 pixels wide and 0.0533333 * 600 = 32
    // high. Its left and top edges lie one pixel outside the mouse position: 0.00125 * 800 = 1 and
    // 0.0016667 * 600 = 1.
    EXPECT_NEAR(icon.vertices[0].coord.x, 0.49875f, 1e-6f);
    EXPECT_NEAR(icon.vertices[3].coord.x, 0.53875f, 1e-6f);
    EXPECT_NEAR(icon.vertices[0].coord.y, 0.4483333f, 1e-6f);
    EXPECT_NEAR(icon.vertices[3].coord.y, 0.5016667f, 1e-6f);
    // Icon 0 of the sheet, half a texel inside its edges
    EXPECT_FLOAT_EQ(icon.vertices[1].texCoord.x, 1.0f / 512.0f);
    // An icon takes 1/8 = 0.125 of the sheet's width, so a row holds eight. Icon 32 is 4 * 8 + 0,
    // which puts its top edge at 4/8 = 0.5.
    EXPECT_FLOAT_EQ(icon.vertices[3].texCoord.x, 0.125f - 1.0f / 512.0f);
    EXPECT_NEAR(quads[0].vertices[0].coord.x, 0.49875f + 0.005f, 1e-6f);
    // Shadow icon 32: the first of the fifth row
    EXPECT_FLOAT_EQ(quads[0].vertices[1].texCoord.y, 0.5f + 1.0f / 512.0f);

    f.engine.SetMouseType(ENGINE_MOUSE_EDIT);  // no shadow
    EXPECT_EQ(CursorQuads().size(), 2u);
    f.engine.SetMouseType(ENGINE_MOUSE_SHOW);  // nothing
    EXPECT_TRUE(CursorQuads().empty());
}

TEST_F(EngineLayersTest, TheStatisticsOverlayIsDrawnOnlyWhileShown)
{
    // The count without the overlay is the baseline, as the other layers are drawn in both frames.
    size_t hidden = Render().size();
    f.engine.SetShowStats(true);
    std::vector<Drawn> drawn = Render();
    // The black box and the glyphs of fifteen lines
    EXPECT_EQ(CountColorQuads(drawn, Color(0, 0, 0, 0)), 1);
    EXPECT_GT(drawn.size(), hidden + 100);
    // Every glyph is counted, those of the overlay's own lines included.
    EXPECT_GT(f.engine.GetStatisticTriangle(), 200);
}

TEST_F(EngineLayersTest, TheFrameRateTextIsKeptWhileTheOverlayIsHidden)
{
    // The glyph textures of the last line drawn, the frame rate's "FPS: x.xx"
    auto fpsGlyphs = [this]() {
        // Each character is its own primitive, the space included, so "FPS: x.xx" is the last
        // nine. This needs the overlay shown; otherwise the end of the list holds something else.
        std::vector<Drawn> drawn = Render();
        std::vector<unsigned int> glyphs;
        for (size_t i = drawn.size() - 9; i < drawn.size(); ++i)
            glyphs.push_back(drawn[i].texture);
        return glyphs;
    };

    // One frame in 1.5 s, measured with the overlay shown: "FPS: 0.67"
    f.engine.SetShowStats(true);
    f.system.Advance(Ms(1500));
    f.engine.FrameUpdate();
    std::vector<unsigned int> first = fpsGlyphs();

    // Three frames in 1.2 s while hidden: 2.50, not written
    f.engine.SetShowStats(false);
    for (int i = 0; i < 3; ++i)
    {
        f.system.Advance(Ms(400));
        f.engine.FrameUpdate();
    }
    f.engine.SetShowStats(true);
    // Rendering alone does not measure: the text shown is still 0.67, although 3 / 1.2 = 2.50 was
    // reached in between.
    EXPECT_EQ(fpsGlyphs(), first);

    // Measured again while shown: the text changes.
    for (int i = 0; i < 3; ++i)
    {
        f.system.Advance(Ms(400));
        f.engine.FrameUpdate();
    }
    EXPECT_NE(fpsGlyphs(), first);
}

TEST_F(EngineLayersTest, TheObjectDumpWritesTheGeometryTree)
{
    f.logger.SetLogLevel(LOG_DEBUG);
    int base = f.engine.CreateBaseObject();
    // Three default vertices make one triangle with all corners at the origin, hence the total of
    // 1 and the box corner [0, 0, 0].
    f.engine.AddBaseObjTriangles(base, std::vector<VertexTex2>(3), ENGINE_TRIANGLES, Material(),
                                 ENGINE_STATE_TWO_SIDED, "hull.png", "", LOD_NEAR, false);
    int obj = f.engine.CreateObject();
    f.engine.SetObjectBaseRank(obj, base);
    // Reading the log also empties it, so the next read holds just the dump. The last check relies
    // on this too, since the first dump did contain baseObjRank.
    f.LogText();
    f.engine.DebugObject(obj);
    std::string log = f.LogText();
    // The leading spaces pin the depth in the tree and the newline pins the end of the value.
    // State and level are printed as numbers: 4096 is the ENGINE_STATE_TWO_SIDED passed above and
    // 4 is LOD_NEAR.
    for (const char* line : { "Debug object: 0\n", " baseObjRank = 0\n", " drawWorld = true\n", " shadowRank = -1\n",
                              "  bboxMin: [0, 0, 0]\n", "  totalTriangles: 1\n", "   tex1: hull.png (id: 0)\n",
                              "     lodLevel: 4\n", "      state: 4096\n", "      updateStaticBuffer: true\n" })
        EXPECT_NE(log.find(line), std::string::npos) << line;

    // A deleted rank can still be dumped: the heading appears, then "not used" in place of the
    // fields.
    f.engine.DeleteObject(obj);
    f.engine.DebugObject(obj);
    log = f.LogText();
    EXPECT_NE(log.find("Debug object: 0\n"), std::string::npos);
    EXPECT_NE(log.find(" not used\n"), std::string::npos);
    EXPECT_EQ(log.find("baseObjRank"), std::string::npos);
}
