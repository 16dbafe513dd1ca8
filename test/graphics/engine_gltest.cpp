// The engine in a real OpenGL context: a whole frame (sky gradient, a lit textured object,
// the cursor), the textures across a video-mode change, screenshots, and text drawn inside its
// measured box.
#include "graphics/engine/engine.h"

#include "graphics/engine/lightmanager.h"
#include "graphics/engine/text.h"

#include "common/image.h"

#include "support/engine_fixture.h"
#include "support/gl_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

using namespace Gfx;

namespace
{

// The engine lives behind a pointer because it can only be built once the base fixture's SetUp has
// run. Tests put their scene together first, then call Frame, or draw straight to the device, and
// judge the pixels read back.
class EngineGLTest : public TestGL::GLFixture
{
protected:
    void SetUp() override
    {
        TestGL::GLFixture::SetUp();
        // A fatal failure in the base's SetUp only returns from that function, so it has to be
        // asked for here before an engine is built on it.
        if (HasFatalFailure())
            return;
        f.reset(new GLEngine());
        m_textures = f->AddDataFolder() / "textures";
        // One plain colour, so neither filtering nor the texture coordinates can alter what a
        // pixel shows.
        CImage red(Math::IntPoint(4, 4));
        red.Fill(IntColor(255, 0, 0, 255));
        ASSERT_TRUE(red.SavePNG((m_textures / "red.png").string()));
        ASSERT_TRUE(f->Create());
        // The eye looks along +z, so a face at the origin needs a normal of -z to be turned toward
        // it.
        engine().SetViewParams(Math::Vector(0, 0, -10), Math::Vector(0, 0, 0), Math::Vector(0, 1, 0), 0.0f);
    }

    void TearDown() override
    {
        // The engine is still alive while the base tears down. When SetUp stopped early the
        // pointer is null and the reset does nothing.
        TestGL::GLFixture::TearDown();
        f.reset();
    }

    CEngine& engine() { return f->engine; }

    //! A textured square of side 4 facing the eye, at the origin, lit by one light from the eye
    void TexturedSquare()
    {
        int base = engine().CreateBaseObject();
        // Both triangles run round in the same direction, so face culling treats the two halves
        // alike.
        const float corners[6][2] = { { -2, -2 }, { -2, 2 }, { 2, 2 }, { -2, -2 }, { 2, 2 }, { 2, -2 } };
        std::vector<VertexTex2> vertices(6);
        for (int i = 0; i < 6; ++i)
        {
            vertices[i].coord = Math::Vector(corners[i][0], corners[i][1], 0.0f);
            vertices[i].normal = Math::Vector(0.0f, 0.0f, -1.0f);
            // Maps -2..2 onto 0..1, so the picture covers the square exactly once.
            vertices[i].texCoord = Math::Point((corners[i][0] + 2) / 4, (corners[i][1] + 2) / 4);
        }
        Material white;
        white.diffuse = Color(1, 1, 1, 1);
        white.ambient = Color(1, 1, 1, 1);
        engine().AddBaseObjTriangles(base, vertices, ENGINE_TRIANGLES, white, ENGINE_STATE_DEFAULT, "red.png", "",
                                     LOD_CONSTANT, false);
        // The object holds no triangles itself; it draws those of the base object it is linked to.
        int obj = engine().CreateObject();
        engine().SetObjectBaseRank(obj, base);
        engine().SetObjectType(obj, ENGINE_OBJECT_FIXED);
        // Comes after the triangles, since they are what names red.png. A failure here ends only
        // this helper, and the calling test goes on.
        ASSERT_TRUE(engine().LoadAllTextures());

        CLightManager* lights = engine().GetLightManager();
        int light = lights->CreateLight();
        Light record;
        record.type = LIGHT_DIRECTIONAL;
        record.diffuse = Color(1, 1, 1);
        // The direction is the way the light travels: along +z, from the eye's side onto the
        // square's front.
        record.direction = Math::Vector(0, 0, 1);
        lights->SetLight(light, record);
        lights->SetLightIntensity(light, 0.5f);
        lights->UpdateProgression(1.0f);
    }

    TestGL::Frame Frame()
    {
        engine().FrameUpdate();
        engine().Render();
        return TestGL::ReadFrame();
    }

    std::unique_ptr<GLEngine> f;
    boost::filesystem::path m_textures;
};

} // namespace

TEST_F(EngineGLTest, AFrameShowsTheSkyGradientAndALitTexturedObject)
{
    engine().SetBackForce(false);
    engine().SetBackground("", Color(0.0f, 0.0f, 1.0f), Color(0.0f, 1.0f, 0.0f));
    TexturedSquare();
    TestGL::Frame frame = Frame();
    TestGL::SaveGalleryPicture(frame, "engine-frame");

    // The gradient fills the upper half, blue at the top, green at its lower edge; the clear
    // colour (the lower colour) the rest.
    EXPECT_TRUE(TestGL::PixelNear(frame, 20, 1, 0, 0, 255, 12));
    // Over about 300 rows a channel changes by less than 1 per row, so a tolerance of 12 easily
    // covers the row or two from the gradient's edge.
    EXPECT_TRUE(TestGL::PixelNear(frame, 20, 298, 0, 255, 0, 12));
    // Plain clear colour with no blending, hence the tighter tolerance. Column 20 stays clear of
    // the square in the middle.
    EXPECT_TRUE(TestGL::PixelNear(frame, 20, 580, 0, 255, 0, 4));
    // The square in the middle, red: half the light is ambient (0.5) and half the lamp (0.5)
    EXPECT_TRUE(TestGL::PixelNear(frame, 400, 300, 255, 0, 0, 12));
    // Two of the four are the halves of the square.
    EXPECT_EQ(engine().GetStatisticTriangle(), 4);
}

TEST_F(EngineGLTest, ObjectsKeepTheirTexturesAcrossAVideoModeChange)
{
    engine().SetBackForce(false);
    TexturedSquare();
    // Shows that the square was visible beforehand; without it the last check could not tell what
    // the change did.
    EXPECT_TRUE(TestGL::PixelNear(Frame(), 400, 300, 255, 0, 0, 12));

    // The device ends its textures with the old configuration.
    f->device.ConfigChanged(GLEngine::Config(VBO_MODE_AUTO));
    // Has to follow the configuration change. The test loads no texture and rebuilds no object
    // itself, so a red pixel afterwards means the engine brought the texture back.
    engine().ResetAfterDeviceChanged();
    TestGL::Frame frame = Frame();
    EXPECT_TRUE(TestGL::PixelNear(frame, 400, 300, 255, 0, 0, 12));
}

TEST_F(EngineGLTest, AScreenshotIsTheFrameTheRightWayUp)
{
    engine().SetBackForce(false);
    engine().SetBackground("", Color(0.0f, 0.0f, 1.0f), Color(0.0f, 1.0f, 0.0f));
    // Only the rendering matters here; the pixels returned are dropped, as the picture is checked
    // through the file.
    Frame();
    std::string file = (m_textures.parent_path() / "shot.png").string();
    ASSERT_TRUE(engine().WriteScreenShot(file, 640, 480));
    CImage shot;
    ASSERT_TRUE(shot.Load(file));
    // The picture has the window's 800 x 600, not the 640 x 480 passed above.
    EXPECT_EQ(shot.GetSize().x, 800);
    EXPECT_EQ(shot.GetSize().y, 600);
    // OpenGL hands out rows from the bottom up while the image counts from the top, so a picture
    // left unflipped would show green here.
    IntColor top = shot.GetPixelInt(Math::IntPoint(20, 1));
    IntColor bottom = shot.GetPixelInt(Math::IntPoint(20, 590));
    EXPECT_GT(top.b, 240);
    EXPECT_LT(top.g, 12);
    EXPECT_GT(bottom.g, 240);
}

TEST_F(EngineGLTest, DrawnTextStaysInsideItsMeasuredBox)
{
    engine().SetBackForce(false);
    engine().SetBackground("", Color(0, 0, 0), Color(0, 0, 0));
    engine().SetDrawWorld(false);
    // One frame without the world; the text below is then drawn straight to the device, outside
    // any further Render.
    engine().Render();

    CText* text = engine().GetText();
    struct Row
    {
        const char* text;
        FontType font;
        float size;
        TextAlign align;
    };
    // Brackets, bars and descenders reach the font's extremes, and the three alignments put the
    // box on different sides of the position.
    const Row rows[] = {
        { "Hgjy|", FONT_SANS, 24.0f, TEXT_ALIGN_LEFT },
        { "Wide text, qp", FONT_SANS_BOLD, 18.0f, TEXT_ALIGN_CENTER },
        { "[italic]", FONT_SANS_ITALIC, 20.0f, TEXT_ALIGN_RIGHT },
        { "mono {}", FONT_MONO_BOLD, 16.0f, TEXT_ALIGN_LEFT },
    };
    for (const Row& row : rows)
    {
        // Removes the previous row's text, whose ink would otherwise widen the extent measured
        // below.
        f->device.Clear();
        Math::Point pos(0.5f, 0.4f);
        text->DrawText(row.text, row.font, row.size, pos, 1.0f, row.align, 0, Color(1, 1, 1, 1));
        TestGL::Frame frame = TestGL::ReadFrame();

        Math::Point lowerLeft, upperRight;
        text->SizeText(row.text, row.font, row.size, pos, row.align, lowerLeft, upperRight);
        // Interface y grows upward and window y downward, so the top left corner pairs the lower x
        // with the upper y.
        Math::IntPoint boxTopLeft = engine().InterfaceToWindowCoords(Math::Point(lowerLeft.x, upperRight.y));
        Math::IntPoint boxBottomRight = engine().InterfaceToWindowCoords(Math::Point(upperRight.x, lowerLeft.y));

        // Starts as an inverted, empty extent: the first ink pixel replaces all four values, and
        // maxX stays -1 if there is none.
        int minX = 800, maxX = -1, minY = 600, maxY = -1;
        for (int y = 0; y < frame.height; ++y)
        {
            for (int x = 0; x < frame.width; ++x)
            {
                // White text on black, so the red channel alone tells ink from background; the
                // faintest edge pixels are passed over.
                if (frame.At(x, y).r < 40)
                    continue;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
            }
        }
        ASSERT_GE(maxX, 0) << row.text << ": nothing drawn";
        // A pixel of slack for the truncation to window pixels
        EXPECT_GE(minX, boxTopLeft.x - 1) << row.text;
        EXPECT_LE(maxX, boxBottomRight.x + 1) << row.text;
        EXPECT_GE(minY, boxTopLeft.y - 1) << row.text;
        EXPECT_LE(maxY, boxBottomRight.y + 1) << row.text;
        // And the box is not much larger than the ink across
        EXPECT_LE(boxBottomRight.x - maxX, 4) << row.text;
        // Compared as a std::string to match the characters and not the pointers; one row is
        // enough for the gallery.
        if (std::string(row.text) == "Hgjy|")
            TestGL::SaveGalleryPicture(frame, "engine-text");
    }
}
