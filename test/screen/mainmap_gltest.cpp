// The mini-map as the player sees it in the lower right corner: a hill and a lake painted from
// the terrain, the base, robots, insects under a radar, flags, the selected robot with its
// heading and view cone, a framed building and an arrow for a robot beyond the edge; written
// into the gallery, and once more at four times its size. And a scene's own picture shown in
// the terrain's place.
#include "screen/mainmap.h"

#include "common/image.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "screen/maindialog.h"
#include "ui/interface.h"
#include "ui/map.h"
#include "minimap_fill.h"
#include "ui/window.h"

#include "support/engine_gl_fixture.h"
#include "support/terrain_shape.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cmath>
#include <fstream>
#include <string>

namespace
{

class MiniMapGLTest : public TestGL::EngineGLTest
{
protected:
    void TearDown() override
    {
        if (f != nullptr)
            f->main->DeleteAllObjects();
        TestGL::EngineGLTest::TearDown();
    }

    CObject* Make(ObjectType type, float x, float z, float angle = 0.0f)
    {
        CObject* object = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(x, 0.0f, z), angle, type);
        EXPECT_NE(object, nullptr) << type;
        return object;
    }

    Ui::CMap* Map()
    {
        auto* window = static_cast<Ui::CWindow*>(f->main->GetInterface()->SearchControl(EVENT_WINDOW1));
        return window != nullptr ? static_cast<Ui::CMap*>(window->SearchControl(EVENT_OBJECT_MAP)) : nullptr;
    }

    void Fill() { FillMiniMap(Map()); }

    //! The lower right corner of the frame, where the map lies, enlarged \a scale times
    static TestGL::Frame Corner(const TestGL::Frame& frame, int scale)
    {
        const int width = 150, height = 130;
        const int left = frame.width - width, top = frame.height - height;
        TestGL::Frame corner;
        corner.width = width * scale;
        corner.height = height * scale;
        corner.rgba.resize(static_cast<std::size_t>(corner.width) * corner.height * 4);
        for (int y = 0; y < corner.height; ++y)
        {
            for (int x = 0; x < corner.width; ++x)
            {
                const std::size_t from = (static_cast<std::size_t>(top + y / scale) * frame.width + left + x / scale) * 4;
                const std::size_t to = (static_cast<std::size_t>(y) * corner.width + x) * 4;
                for (int c = 0; c < 4; ++c)
                    corner.rgba[to + c] = frame.rgba[from + c];
            }
        }
        return corner;
    }
};

TEST_F(MiniMapGLTest, TheBaseARobotAndItsNeighbours)
{
    // A terrain 640 units wide: a hill in the north-east, a basin in the south-west under water.
    Gfx::CTerrain* terrain = f->main->GetTerrain();
    ASSERT_TRUE(terrain->Generate(4, 4, 10.0f, 500.0f, 1, 0.5f));
    TestTerrain::Shape(terrain, [](float x, float z) {
        const float hill = 90.0f * std::exp(-((x - 150.0f) * (x - 150.0f) + (z - 140.0f) * (z - 140.0f)) / 9000.0f);
        const float basin = std::exp(-((x + 170.0f) * (x + 170.0f) + (z + 150.0f) * (z + 150.0f)) / 12000.0f);
        return 20.0f + hill - 20.0f * basin + 6.0f * std::sin(x / 40.0f) * std::cos(z / 55.0f) + 6.0f;
    });
    f->engine.GetWater()->Create(Gfx::WATER_TT, Gfx::WATER_TT, "", Gfx::Color(), Gfx::Color(), 12.0f, 0.0f,
                                 Math::Vector());

    Ui::CMainMap* map = f->main->GetMainMap();
    map->CreateMap();
    ASSERT_NE(Map(), nullptr);
    map->ZoomMap(2.0f);
    map->UpdateMap();

    Make(OBJECT_SPACESHIP, 0.0f, 0.0f);
    Make(OBJECT_BOTFACTORY, 40.0f, -20.0f);
    CObject* derrick = Make(OBJECT_DERRICK, -50.0f, 30.0f);
    Make(OBJECT_RADARSTATION, 20.0f, 45.0f);
    Make(OBJECT_WHEELEDGRABBER, 70.0f, 60.0f, 1.0f);
    Make(OBJECT_TRACKEDSHOOTER, -80.0f, -40.0f);
    Make(OBJECT_ME, 10.0f, -40.0f);
    Make(OBJECT_ALIENANT, 120.0f, -90.0f);
    Make(OBJECT_ALIENSPIDER, 100.0f, -110.0f);
    Make(OBJECT_REDFLAG, -30.0f, -80.0f);
    Make(OBJECT_BLUEFLAG, -10.0f, -90.0f);
    Make(OBJECT_WINGEDSNIFFER, -300.0f, 60.0f);  // beyond the view's west edge
    CObject* selected = Make(OBJECT_WHEELEDSNIFFER, 20.0f, 10.0f, 0.6f);
    ASSERT_TRUE(f->main->SelectObject(selected, false));
    Fill();
    map->SetHighlight(derrick);

    // A moment at which the arrow on the west edge shows: the blink follows its place.
    const float mapX = 0.84375f + 0.15625f * 0.015f + 0.02f * 0.15625f * 0.97f;
    const float offsetZ = 10.0f;  // the view follows the selected robot
    const float v = 2.0f * 0.5f * (60.0f - offsetZ) / 320.0f + 0.5f;
    const float mapY = 0.2083333f * 0.015f + v * 0.2083333f * 0.97f;
    Event frame(EVENT_FRAME);
    frame.rTime = 0.6f - std::fmod((mapX + mapY) * 4.0f, 0.6f) + 0.05f;
    Map()->EventProcess(frame);

    f->engine.Render();
    const TestGL::Frame screen = TestGL::ReadFrame();
    TestGL::SaveGalleryPicture(Corner(screen, 1), "minimap");
    TestGL::SaveGalleryPicture(Corner(screen, 4), "minimap-enlarged");

    // The lake is drawn in water colour, the hill in the ground's.
    int water = 0, ground = 0;
    for (int y = screen.height - 120; y < screen.height - 5; ++y)
    {
        for (int x = screen.width - 120; x < screen.width - 5; ++x)
        {
            const TestGL::Frame::Pixel p = screen.At(x, y);
            water += p.b > p.r + 40 && p.g > p.r + 20 ? 1 : 0;
            ground += p.r > p.b + 40 && p.r > p.g ? 1 : 0;
        }
    }
    EXPECT_GT(water, 200);
    EXPECT_GT(ground, 2000);
}

// A scene whose "MapColor" names a picture of its own: the map shows it over the terrain's place,
// with no zoom slider, and only the robots' marks on it.
TEST_F(MiniMapGLTest, ASceneShowsItsOwnPictureInThePlaceOfTheTerrain)
{
    const boost::filesystem::path data = f->AddDataFolder();
    // The scene's plan: a dark green field ruled in pale lines, a red square in its middle
    const int side = 128;
    CImage plan(Math::IntPoint(side, side));
    for (int y = 0; y < side; ++y)
    {
        for (int x = 0; x < side; ++x)
        {
            const bool middle = std::abs(x - side / 2) < 12 && std::abs(y - side / 2) < 12;
            const bool line = x % 32 == 0 || y % 32 == 0;
            plan.SetPixelInt(Math::IntPoint(x, y), middle ? Gfx::IntColor(220, 40, 30, 255)
                                                          : (line ? Gfx::IntColor(170, 210, 170, 255)
                                                                  : Gfx::IntColor(30, 110, 50, 255)));
        }
    }
    ASSERT_TRUE(plan.SavePNG((data / "textures" / "minimap-plan.png").string()));
    boost::filesystem::create_directories(data / "levels");
    std::ofstream((data / "levels" / "scene199.txt").string())
        << "MissionFile version=2\n"
           "TerrainGenerate mosaic=4 brick=4 size=10 vision=500 depth=1 hard=0.5\n"
           "MapColor floor=1;0.5;0 water=0;0.8;1 image=1 filename=\"minimap-plan.png\" zoom=1\n"
           "BeginObject\n"
           "CreateObject type=WheeledGrabber pos=20;10 dir=0.3\n"
           "CreateObject type=BotFactory pos=-20;-15\n";
    f->main->GetMainDialog()->SetSceneName("scene");
    f->main->GetMainDialog()->SetSceneRank(199);
    f->main->ChangePhase(PHASE_SIMULATION);  // as the loading page starts the mission
    ASSERT_TRUE(f->main->IsSceneFileRead());

    EXPECT_TRUE(f->main->GetMainMap()->GetFixImage());
    ASSERT_NE(Map(), nullptr);
    EXPECT_TRUE(Map()->GetFixImage());
    auto* window = static_cast<Ui::CWindow*>(f->main->GetInterface()->SearchControl(EVENT_WINDOW1));
    EXPECT_EQ(window->SearchControl(EVENT_OBJECT_MAPZOOM), nullptr) << "the picture has no zoom";

    Event frame(EVENT_FRAME);  // the controller's frame fills the map's marks
    frame.rTime = 0.1f;
    f->main->ProcessEvent(frame);
    f->engine.SetDrawWorld(false);
    f->engine.SetBackground("", BACKGROUND, BACKGROUND);
    ASSERT_TRUE(f->engine.LoadAllTextures());
    f->engine.Render();
    const TestGL::Frame screen = TestGL::ReadFrame();
    TestGL::SaveGalleryPicture(Corner(screen, 1), "minimap-scene-picture");
    TestGL::SaveGalleryPicture(Corner(screen, 4), "minimap-scene-picture-enlarged");

    // The map's square holds the plan's green and its red middle, and none of the terrain's
    // orange floor.
    const int left = screen.width - 125, top = screen.height - 125;
    int green = 0, floor = 0;
    for (int y = top + 10; y < screen.height - 10; ++y)
    {
        for (int x = left + 10; x < screen.width - 10; ++x)
        {
            const TestGL::Frame::Pixel p = screen.At(x, y);
            green += p.g > p.r + 30 && p.g > p.b + 30 ? 1 : 0;
            floor += p.r > 200 && p.g > 100 && p.g < 160 && p.b < 60 ? 1 : 0;
        }
    }
    EXPECT_GT(green, 4000);
    EXPECT_LT(floor, 50);
    const TestGL::Frame::Pixel middle = screen.At(left + 62, top + 62);
    EXPECT_GT(middle.r, middle.g + 80) << "the plan's red middle";
}

} // namespace
