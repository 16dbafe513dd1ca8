// The mission controller: what a phase change clears of the last phase's world, how it sets
// the cursor and the frame pace, and what the frame event moves on.
#include "level/robotmain.h"

#include "common/image.h"
#include "graphics/engine/cloud.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

using namespace Gfx;

namespace
{

class MissionControllerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        boost::filesystem::path textures = f.AddDataFolder() / "textures";
        for (const char* name : { "mouse.png", "back.png" })
        {
            CImage picture(Math::IntPoint(64, 64));
            ASSERT_TRUE(picture.SavePNG((textures / name).string()));
        }
        ASSERT_TRUE(f.Create());
        f.engine.SetViewParams(Math::Vector(0, 0, 0), Math::Vector(0, 0, 1), Math::Vector(0, 1, 0), 0.0f);
    }

    RecordingEngine f;
};

} // namespace

TEST_F(MissionControllerTest, TheNewPhaseStartsFromAnEmptyWorld)
{
    // What a scene and its effects leave behind
    const Color red(1, 0, 0, 1);
    f.engine.SetBackground("back.png", red, Color(0, 1, 0, 1), Color(0, 0, 1, 1), red, true);
    f.engine.SetBackForce(true);
    f.engine.SetLensMode(true);
    f.engine.SetForegroundName("back.png");
    f.engine.SetOverColor(red, ENGINE_STATE_COLOR_WHITE_CLEAR);
    f.engine.SetRankView(1);
    f.engine.SetWaterAddColor(Color(0.1f, 0.2f, 0.3f, 0));
    f.engine.SetDrawWorld(false);
    f.app.SetSimulationSpeed(2.0f);
    f.main->GetTerrain()->SetWind(Math::Vector(3, 0, 4));
    ASSERT_NE(f.engine.GetParticle()->CreateParticle(Math::Vector(0.5f, 0.5f, 0), Math::Vector(), Math::Point(0.1f, 0.1f),
                                                     PARTI_3, 10.0f, 0.0f, 0.0f, PARTICLE_SHEET_INTERFACE),
              -1);

    f.main->ChangePhase(PHASE_SPLASH1);

    std::string name;
    Color up, down, cloudUp, cloudDown;
    bool full = true;
    f.engine.GetBackground(name, up, down, cloudUp, cloudDown, full);
    const Color black(0, 0, 0, 0);
    EXPECT_EQ(name, "");
    EXPECT_EQ(up, black);
    EXPECT_EQ(down, black);
    EXPECT_EQ(cloudUp, black);
    EXPECT_EQ(cloudDown, black);
    EXPECT_FALSE(full);
    EXPECT_FALSE(f.engine.GetBackForce());
    EXPECT_EQ(f.engine.GetRankView(), 0);
    EXPECT_EQ(f.engine.GetWaterAddColor(), black);
    EXPECT_EQ(f.app.GetSimulationSpeed(), 1.0f);
    const Math::Vector wind = f.main->GetTerrain()->GetWind();
    EXPECT_EQ(wind.x, 0.0f);
    EXPECT_EQ(wind.z, 0.0f);

    // The frame holds the 3D scene again, and nothing but the engine's cursor shows: no
    // picture, no over colour, no particle.
    f.device.ClearCalls();
    f.engine.Render();
    EXPECT_GT(f.device.CountCalls("SetFogParams"), 0);
    const Texture mouse = f.engine.LoadTexture("mouse.png");
    const auto& drawn = f.device.GetDrawnPrimitives();
    EXPECT_FALSE(drawn.empty());
    // (the cursor's shadow is drawn untextured, with the cursor's texture still bound)
    for (const auto& d : drawn)
        EXPECT_EQ(d.texture, mouse.id) << "a layer of the last phase is still drawn";
}

TEST_F(MissionControllerTest, CursorAndFramePaceFollowThePhase)
{
    const struct
    {
        Phase phase;
        MouseMode mouse;
        bool lowCpu;
    } cases[] = {
        { PHASE_SPLASH1, MOUSE_MODE_ENGINE, true },
        { PHASE_LOADING, MOUSE_MODE_NONE, true },
        { PHASE_MAINMENU, MOUSE_MODE_ENGINE, true },
        { PHASE_SIMULATION, MOUSE_MODE_ENGINE, false },
    };
    for (const auto& c : cases)
    {
        f.app.SetLowCPU(!c.lowCpu);
        f.main->ChangePhase(c.phase);
        EXPECT_EQ(f.main->GetPhase(), c.phase);
        EXPECT_EQ(f.app.GetMouseMode(), c.mouse) << "phase " << c.phase;
        EXPECT_EQ(f.app.GetLowCPU(), c.lowCpu) << "phase " << c.phase;
    }
}

TEST_F(MissionControllerTest, TheFrameEventMovesTheScenesClouds)
{
    Gfx::CTerrain* terrain = f.main->GetTerrain();
    ASSERT_TRUE(terrain->Generate(20, 4, 10.0f, 500.0f, 1, 0.5f));
    terrain->SetWind(Math::Vector(10.0f, 0.0f, 0.0f));
    f.engine.SetViewParams(Math::Vector(100, 50, 200), Math::Vector(100, 60, 400), Math::Vector(0, 1, 0), 0.0f);
    f.engine.GetCloud()->Create("", Color(1, 1, 1, 1), Color(1, 1, 1, 1), 500.0f);
    // The texture coordinate of the first vertex of the sheet's first strip
    auto drift = [this]() {
        f.device.ClearCalls();
        f.engine.GetCloud()->Draw();
        for (const auto& d : f.device.GetDrawnPrimitives())
        {
            if (!d.verticesTex2.empty())
                return d.verticesTex2[0].texCoord.x;
        }
        ADD_FAILURE() << "no cloud drawn";
        return 0.0f;
    };
    const float start = drift();

    Event frame(EVENT_FRAME);
    frame.rTime = 1.0f;
    f.main->ProcessEvent(frame);
    // One second of a wind of 10 moves the texture by a tenth
    EXPECT_NEAR(drift(), start - 0.1f, 1e-5f);

    // Other events leave it where it is
    Event key(EVENT_KEY_DOWN);
    f.main->ProcessEvent(key);
    EXPECT_NEAR(drift(), start - 0.1f, 1e-5f);
}
