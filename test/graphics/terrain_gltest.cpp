// The terrain in a real OpenGL context: a ground spot and the build mark painted into the
// ground-spot textures and seen on the ground, probed by pixel, and the same ground with the
// coarser detail level drawn over the finest, as every tile once was.
#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/terrain.h"

#include "common/image.h"

#include "support/engine_fixture.h"
#include "support/gl_fixture.h"

#include "scene_probe.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Gfx;

namespace
{

//! The ground: flat at this height west of x = 0, furrowed to the east, every other grid
//! column this much lower (concave grooves that a mesh of every second point spans)
const int GROUND_GREY = 205;
const int FURROW_DEPTH = 6;

class TerrainGLTest : public TestGL::GLFixture
{
protected:
    void SetUp() override
    {
        TestGL::GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        f.reset(new GLEngine());
        boost::filesystem::path textures = f->AddDataFolder() / "textures";
        CImage relief(Math::IntPoint(321, 321));
        for (int y = 0; y <= 320; ++y)
            for (int x = 0; x <= 320; ++x)
            {
                int grey = GROUND_GREY + (x > 160 && x % 2 == 1 ? FURROW_DEPTH : 0);
                relief.SetPixelInt(Math::IntPoint(x, y), IntColor(grey, grey, grey, 255));
            }
        ASSERT_TRUE(relief.SavePNG((textures / "furrows.png").string()));
        ASSERT_TRUE(f->Create());

        CEngine& engine = f->engine;
        engine.SetBackForce(false);
        engine.DeleteAllObjects();  // as a scene starts: the sixteen white ground-spot textures

        m_terrain.reset(new CTerrain());
        engine.SetTerrain(m_terrain.get());
        ASSERT_TRUE(m_terrain->Generate(20, 4, 10.0f, 500.0f, 2, 0.5f));
        ASSERT_TRUE(m_terrain->LoadRelief("furrows.png", 1.0f, false));
        ASSERT_TRUE(m_terrain->InitTextures("testground.png", { 3 }, 1, 1));  // snow: nearly white
        ASSERT_TRUE(m_terrain->CreateObjects());

        int spot = engine.CreateGroundSpot();
        engine.SetObjectGroundSpotPos(spot, Math::Vector(60, 0, 60));
        engine.SetObjectGroundSpotRadius(spot, 30.0f);
        engine.SetObjectGroundSpotColor(spot, Color(0.0f, 0.0f, 1.0f));
        ASSERT_TRUE(engine.LoadAllTextures());

        AddSun(engine);

        engine.SetViewParams(Math::Vector(0, 160, -170), Math::Vector(20, 50, 20), Math::Vector(0, 1, 0), 0.0f);
        m_probe = engine.CreateObject();  // identity transform: projects world points

        // The build mark: green where the ground is flat, red on the furrows
        m_terrain->ShowFlatGround(Math::Vector(0, 0, 0));
    }

    void TearDown() override
    {
        TestGL::GLFixture::TearDown();
        if (f != nullptr)
            f->engine.SetTerrain(nullptr);
        m_terrain.reset();
        f.reset();
    }

    TestGL::Frame Frame()
    {
        f->app.m_relTime = 0.1f;
        f->engine.FrameUpdate();
        f->engine.Render();
        return TestGL::ReadFrame();
    }

    //! The window pixel of the ground under a point
    TestGL::Frame::Pixel Ground(const TestGL::Frame& frame, float x, float z)
    {
        Math::Vector p(x, 0.0f, z);
        p.y = m_terrain->GetFloorLevel(p);
        return WorldPixel(f->engine, m_probe, frame, p);
    }

    std::unique_ptr<GLEngine> f;
    std::unique_ptr<CTerrain> m_terrain;
    int m_probe = -1;
};

//! One channel stands out of the other two by at least this much
const int DOMINANT = 60;

bool Dominates(int channel, int other1, int other2)
{
    return channel > other1 + DOMINANT && channel > other2 + DOMINANT;
}

} // namespace

TEST_F(TerrainGLTest, TheGroundShowsItsSpotAndTheBuildMark)
{
    TestGL::Frame frame = Frame();
    TestGL::SaveGalleryPicture(frame, "terrain-one-level");

    TestGL::Frame::Pixel flat = Ground(frame, -20, 0);
    // Off the row z = 0, a tile border, where the furrows are straightened flat
    TestGL::Frame::Pixel furrows = Ground(frame, 20, 15);
    TestGL::Frame::Pixel spot = Ground(frame, 60, 60);
    TestGL::Frame::Pixel snow = Ground(frame, -60, 80);
    EXPECT_TRUE(Dominates(flat.g, flat.r, flat.b)) << flat.r << " " << flat.g << " " << flat.b;
    EXPECT_TRUE(Dominates(furrows.r, furrows.g, furrows.b)) << furrows.r << " " << furrows.g << " " << furrows.b;
    EXPECT_TRUE(Dominates(spot.b, spot.r, spot.g)) << spot.r << " " << spot.g << " " << spot.b;
    EXPECT_GT(snow.r, 120);  // bare snow, lit from above
    EXPECT_LT(std::abs(snow.r - snow.g), 30);
    EXPECT_LT(std::abs(snow.g - snow.b) , 40);

    // When the mark has faded, the ground under it is bare again
    f->app.m_relTime = 16.0f;
    f->engine.FrameUpdate();
    f->engine.FrameUpdate();
    TestGL::Frame later = Frame();
    TestGL::Frame::Pixel after = Ground(later, -20, 0);
    EXPECT_LT(std::abs(after.r - after.g), 30) << after.r << " " << after.g << " " << after.b;
}

TEST_F(TerrainGLTest, ACoarserLevelDrawnOverTheFinestHidesTheMarksInTheGrooves)
{
    TestGL::Frame oneLevel = Frame();
    const int oneLevelTriangles = f->engine.GetStatisticTriangle();

    // What every tile was before: the level of every second point added too, at every distance
    Material material;
    material.diffuse = Color(1.0f, 1.0f, 1.0f, 0.0f);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            m_terrain->CreateMosaic(x, y, 2, x + 20 * y, material);
    ASSERT_TRUE(f->engine.LoadAllTextures());
    TestGL::Frame twoLevels = Frame();
    TestGL::SaveGalleryPicture(twoLevels, "terrain-two-levels");
    TestGL::SaveGalleryPicture(oneLevel, "terrain-one-level");

    // A quarter more triangles (in half as many strips again), and the red of the mark on the
    // furrows covered by the coarse level, which carries no ground-spot texture
    EXPECT_EQ(f->engine.GetStatisticTriangle() * 4, oneLevelTriangles * 5);
    TestGL::Frame::Pixel before = Ground(twoLevels, 20, 15);
    TestGL::Frame::Pixel now = Ground(oneLevel, 20, 15);
    EXPECT_TRUE(Dominates(now.r, now.g, now.b));
    EXPECT_FALSE(Dominates(before.r, before.g, before.b)) << before.r << " " << before.g << " " << before.b;
    TestGL::Frame::Pixel spotBefore = Ground(twoLevels, 60, 60);
    EXPECT_FALSE(Dominates(spotBefore.b, spotBefore.r, spotBefore.g));
}
