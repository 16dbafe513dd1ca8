// Water and clouds in a real OpenGL context: the surface over the low half of a terrain and
// the cloud sheet overhead, probed by pixel.
#include "graphics/engine/cloud.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"

#include "common/image.h"

#include "support/engine_fixture.h"
#include "support/gl_fixture.h"

#include "scene_probe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Gfx;

namespace
{

//! Heights of the ground: low west of x = 0, high east of it, and the water between
const float LOW_GROUND = 0.0f;
const float HIGH_GROUND = 50.0f;
const float WATER_LEVEL = 20.0f;
//! Grid points per side of the terrain (20 tiles of 16 bricks)
const int GRID_SIDE = 321;
//! One channel stands out of the other two by at least this much
const int DOMINANT = 60;

bool Dominates(int channel, int other1, int other2)
{
    return channel > other1 + DOMINANT && channel > other2 + DOMINANT;
}

class WaterCloudGLTest : public TestGL::GLFixture
{
protected:
    void SetUp() override
    {
        TestGL::GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        f.reset(new GLEngine());
        boost::filesystem::path textures = f->AddDataFolder() / "textures";
        CImage relief(Math::IntPoint(GRID_SIDE, GRID_SIDE));
        for (int y = 0; y < GRID_SIDE; ++y)
            for (int x = 0; x < GRID_SIDE; ++x)
            {
                int grey = 255 - static_cast<int>(x < GRID_SIDE / 2 ? LOW_GROUND : HIGH_GROUND);
                relief.SetPixelInt(Math::IntPoint(x, y), IntColor(grey, grey, grey, 255));
            }
        ASSERT_TRUE(relief.SavePNG((textures / "halves.png").string()));
        SolidPicture(textures / "water.png", IntColor(0, 0, 200, 255));
        SolidPicture(textures / "cloud.png", IntColor(200, 0, 0, 255));
        ASSERT_TRUE(f->Create());

        CEngine& engine = f->engine;
        engine.SetBackForce(false);
        engine.SetBackground("", Color(0, 0, 1, 0), Color(0, 0, 1, 0), Color(0, 0.3f, 0, 0), Color(0, 0.3f, 0, 0));
        engine.DeleteAllObjects();  // as a scene starts: the ground-spot textures are made
        terrain = f->main->GetTerrain();
        ASSERT_TRUE(terrain->Generate(20, 4, 10.0f, 500.0f, 1, 0.5f));
        ASSERT_TRUE(terrain->LoadRelief("halves.png", 1.0f, false));
        ASSERT_TRUE(terrain->InitTextures("testground.png", { 3 }, 1, 1));  // snow: nearly white
        ASSERT_TRUE(terrain->CreateObjects());
        ASSERT_TRUE(engine.LoadAllTextures());

        AddSun(engine);
        m_probe = engine.CreateObject();  // identity transform: projects world points
    }

    void TearDown() override
    {
        TestGL::GLFixture::TearDown();
        f.reset();
    }

    static void SolidPicture(const boost::filesystem::path& path, IntColor color)
    {
        CImage picture(Math::IntPoint(32, 32));
        picture.Fill(color);
        ASSERT_TRUE(picture.SavePNG(path.string()));
    }

    TestGL::Frame Frame()
    {
        f->app.m_relTime = 0.0f;
        f->engine.FrameUpdate();
        f->engine.Render();
        return TestGL::ReadFrame();
    }

    //! The window pixel of a world point
    TestGL::Frame::Pixel At(const TestGL::Frame& frame, const Math::Vector& p)
    {
        return WorldPixel(f->engine, m_probe, frame, p);
    }

    std::unique_ptr<GLEngine> f;
    CTerrain* terrain = nullptr;
    int m_probe = -1;
};

} // namespace

TEST_F(WaterCloudGLTest, WaterCoversTheLowGroundAndLeavesTheHighGroundDry)
{
    f->engine.SetViewParams(Math::Vector(0, 250, -250), Math::Vector(0, 0, 0), Math::Vector(0, 1, 0), 0.0f);
    TestGL::Frame dry = Frame();
    TestGL::Frame::Pixel lowDry = At(dry, Math::Vector(-100, LOW_GROUND, 0));
    EXPECT_FALSE(Dominates(lowDry.b, lowDry.r, lowDry.g)) << lowDry.r << " " << lowDry.g << " " << lowDry.b;

    f->engine.GetWater()->Create(WATER_TO, WATER_TO, "water.png", Color(1, 1, 1, 1), Color(1, 1, 1, 1), WATER_LEVEL,
                                 0.0f, Math::Vector());
    TestGL::Frame wet = Frame();
    TestGL::SaveGalleryPicture(wet, "water-low-half");
    TestGL::Frame::Pixel water = At(wet, Math::Vector(-100, WATER_LEVEL, 0));
    TestGL::Frame::Pixel high = At(wet, Math::Vector(100, HIGH_GROUND, 0));
    EXPECT_TRUE(Dominates(water.b, water.r, water.g)) << water.r << " " << water.g << " " << water.b;
    EXPECT_FALSE(Dominates(high.b, high.r, high.g)) << high.r << " " << high.g << " " << high.b;
    EXPECT_GT(high.r, 100);  // the snow of the dry half, lit
}

TEST_F(WaterCloudGLTest, TheCloudSheetCoversTheSkyOverhead)
{
    f->engine.SetViewParams(Math::Vector(0, 100, 0), Math::Vector(0, 300, 400), Math::Vector(0, 1, 0), 0.0f);
    const int x = TestGL::WINDOW_WIDTH / 2, y = 20;  // near the top of the window
    TestGL::Frame clear = Frame();
    TestGL::Frame::Pixel sky = clear.At(x, y);
    EXPECT_TRUE(Dominates(sky.b, sky.r, sky.g)) << sky.r << " " << sky.g << " " << sky.b;

    f->engine.GetCloud()->Create("cloud.png", Color(1, 1, 1, 1), Color(1, 1, 1, 1), 500.0f);
    TestGL::Frame cloudy = Frame();
    TestGL::SaveGalleryPicture(cloudy, "cloud-sheet");
    TestGL::Frame::Pixel cloud = cloudy.At(x, y);
    EXPECT_TRUE(Dominates(cloud.r, cloud.g, cloud.b)) << cloud.r << " " << cloud.g << " " << cloud.b;

    // Switched off, the sky of the cloud layer shows without the sheet.
    f->engine.GetCloud()->SetEnabled(false);
    TestGL::Frame off = Frame();
    TestGL::Frame::Pixel gradient = off.At(x, y);
    EXPECT_TRUE(Dominates(gradient.g, gradient.r, gradient.b)) << gradient.r << " " << gradient.g << " " << gradient.b;
}
