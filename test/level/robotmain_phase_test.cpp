// The mission controller: what a phase change clears of the last phase's world, how it sets
// the cursor and the frame pace, what the frame event moves on, the try counted when a game is
// left, the ending of a mission and the start into a mission of the command line.
#include "level/robotmain.h"

#include "common/image.h"
#include "common/restext.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/cloud.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "screen/maindialog.h"
#include "screen/mainmap.h"
#include "sound/sound.h"
#include "ui/control.h"
#include "ui/interface.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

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

    f.main->ChangePhase(PHASE_SIMULATION);  // a phase whose page puts nothing of its own on screen
    f.main->GetMainMap()->ShowMap(false);   // but the game's own mini-map, which is not the last phase's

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

namespace
{

//! Remembers the music and sound calls of a phase change
class RecordingSound : public CSoundInterface
{
public:
    void StopMusic(float fadeTime) override { calls.push_back("StopMusic " + std::to_string(int(fadeTime))); }
    bool StopAll() override
    {
        calls.push_back("StopAll");
        return true;
    }
    bool MuteAll(bool mute) override
    {
        calls.push_back(mute ? "MuteAll on" : "MuteAll off");
        return true;
    }
    std::vector<std::string> calls;
};

/**
 * The controller with a sound that tells what it was asked, and a game of mission rank 199
 * to leave.
 */
class PhaseChangeTest : public MissionControllerTest
{
protected:
    void SetUp() override
    {
        MissionControllerTest::SetUp();
        InitializeRestext();
        f.main.reset();
        f.app.m_sound = &sound;
        f.CreateMissionController();
        dialog = f.main->GetMainDialog();
        dialog->SetSceneName("scene");
        dialog->SetSceneRank(RANK);
    }

    void TearDown() override
    {
        f.main.reset();
        f.app.m_sound = nullptr;
    }

    void Play(float seconds)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = seconds;
        f.main->ProcessEvent(frame);
    }

    bool Heard(const std::string& call)
    {
        return std::find(sound.calls.begin(), sound.calls.end(), call) != sound.calls.end();
    }

    Ui::CControl* Control(EventType type) { return f.main->GetInterface()->SearchControl(type); }

    // A rank no level of the data set takes: the phases, not a shipped scene, are tested
    static constexpr int RANK = 199;
    RecordingSound sound;
    Ui::CMainDialog* dialog = nullptr;
};

TEST_F(PhaseChangeTest, LeavingAGameCountsATryOnlyAfterTenSecondsOfPlay)
{
    const struct
    {
        float played;
        int tries;
    } cases[] = {
        { 10.0f, 0 },     // a look at the mission is no try
        { 10.01f, 1 },
        { 300.0f, 2 },
    };
    for (const auto& c : cases)
    {
        f.main->ChangePhase(PHASE_SIMULATION);
        Play(c.played / 2.0f);
        Play(c.played / 2.0f);
        sound.calls.clear();
        f.main->ChangePhase(PHASE_MAINMENU);
        EXPECT_EQ(dialog->GetGamerInfoTry(RANK), c.tries) << c.played;
        EXPECT_TRUE(Heard("StopMusic 0")) << "the game's music stops at once";
    }
    EXPECT_FALSE(dialog->GetGamerInfoPassed(RANK));

    // A movie's time is no time of play
    f.main->ChangePhase(PHASE_SIMULATION);
    f.main->SetMovieLock(true);
    Play(30.0f);
    f.main->SetMovieLock(false);
    EXPECT_EQ(f.main->GetGameTime(), 0.0f);
    f.main->ChangePhase(PHASE_MAINMENU);
    EXPECT_EQ(dialog->GetGamerInfoTry(RANK), 2);

    // Other phases are no game: nothing is counted when they are left
    f.main->ChangePhase(PHASE_SETUPg);
    Play(30.0f);
    f.main->ChangePhase(PHASE_MAINMENU);
    EXPECT_EQ(dialog->GetGamerInfoTry(RANK), 2);
}

TEST_F(PhaseChangeTest, TheEndingOfAMissionFollowsItsRank)
{
    const struct
    {
        Phase ending;
        int rank;
        Phase phase;          // the phase the change ends in
        bool message;         // the result's message line
        bool closingText;     // the campaign's closing text
        Phase afterOk;
    } cases[] = {
        { PHASE_WIN, 0, PHASE_WIN, true, false, PHASE_RETURN },
        { PHASE_WIN, 904, PHASE_WIN, false, true, PHASE_MAINMENU },
        { PHASE_WIN, -1, PHASE_RETURN, false, false, PHASE_RETURN },
        { PHASE_LOST, 0, PHASE_LOST, true, false, PHASE_RETURN },
        { PHASE_LOST, -1, PHASE_RETURN, false, false, PHASE_RETURN },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.ending) + " rank " + std::to_string(c.rank));
        dialog->SetSceneName("scene");
        dialog->SetSceneRank(RANK);
        dialog->SetGamerInfoPassed(RANK, false);
        f.main->ChangePhase(PHASE_SIMULATION);
        // As the scene's "EndingFile" line gives them: reading a scene starts from none.
        f.main->SetEndingWinRank(c.rank);
        f.main->SetEndingLostRank(c.rank);
        sound.calls.clear();

        Event end(c.ending == PHASE_WIN ? EVENT_WIN : EVENT_LOST);
        f.main->ProcessEvent(end);
        EXPECT_EQ(f.main->GetPhase(), c.phase);
        EXPECT_TRUE(Heard("StopAll"));
        if (c.phase == PHASE_RETURN)
            continue;  // the list page holds its family's records from the file (no player here)
        EXPECT_EQ(dialog->GetGamerInfoPassed(RANK), c.ending == PHASE_WIN);

        EXPECT_STREQ(dialog->GetSceneName(), c.ending == PHASE_WIN ? "win" : "lost");
        EXPECT_EQ(dialog->GetSceneRank(), c.rank);
        EXPECT_NE(Control(EVENT_BUTTON_OK), nullptr);
        EXPECT_EQ(Control(EVENT_EDIT0) != nullptr, c.closingText);
        const std::string messages = f.TakeMessages();
        const char* result = c.ending == PHASE_WIN ? "mission accomplished" : "mission failed";
        EXPECT_EQ(messages.find(result) != std::string::npos, c.message) << messages;

        Event ok(EVENT_BUTTON_OK);
        f.main->ProcessEvent(ok);
        EXPECT_EQ(f.main->GetPhase(), c.afterOk);
    }
}

TEST_F(PhaseChangeTest, AMissionOfTheCommandLineLoadsOnTheSecondFrameAndQuitsWithItsEnd)
{
    f.main->LoadSceneOnStart("train", 101);
    EXPECT_EQ(f.main->GetPhase(), PHASE_LOADING);
    EXPECT_STREQ(dialog->GetSceneName(), "train");
    EXPECT_EQ(dialog->GetSceneRank(), 101);
    Play(0.02f);
    EXPECT_EQ(f.main->GetPhase(), PHASE_LOADING) << "the loading page is drawn once first";
    Play(0.02f);
    EXPECT_EQ(f.main->GetPhase(), PHASE_SIMULATION);
    Play(0.02f);
    EXPECT_EQ(f.main->GetPhase(), PHASE_SIMULATION);

    // The player closes the instructions the mission opens at its start
    if (f.main->GetInfoLock())
        f.main->StopDisplayInfo();
    Event drain;
    while (f.app.GetEventQueue()->GetEvent(drain))
    {
    }
    Event win(EVENT_WIN);
    f.main->ProcessEvent(win);
    EXPECT_EQ(f.main->GetPhase(), PHASE_WIN);
    Event posted;
    ASSERT_TRUE(f.app.GetEventQueue()->GetEvent(posted));
    EXPECT_EQ(posted.type, EVENT_QUIT);
}

TEST_F(PhaseChangeTest, AGameOpensItsInstructionsAtOnceOnlyWhenTheyNameAPage)
{
    const boost::filesystem::path data = f.AddDataFolder();
    boost::filesystem::create_directories(data / "levels");
    boost::filesystem::create_directories(data / "help" / "E");
    std::ofstream((data / "help" / "E" / "intro.txt").string()) << "The mission\n";
    const struct
    {
        const char* name;
        const char* line;
        bool opens;
    } cases[] = {
        { "a page, at once", "Instructions name=\"intro.txt\" immediat=1\n", true },
        { "a page for later", "Instructions name=\"intro.txt\"\n", false },
        { "no page, at once", "Instructions immediat=1\n", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::ofstream((data / "levels" / ("scene" + std::to_string(RANK) + ".txt")).string())
            << "MissionFile version=2\n" << c.line << "BeginObject\n";
        f.main->ChangePhase(PHASE_SIMULATION);
        ASSERT_TRUE(f.main->IsSceneFileRead());
        EXPECT_EQ(f.main->GetInfoLock(), c.opens);
        EXPECT_EQ(f.main->GetEditLock(), c.opens) << "the game stays the player's";
        f.main->StopDisplayInfo();
        f.main->ChangePhase(PHASE_MAINMENU);
    }
}

TEST_F(PhaseChangeTest, EveryPhaseHasTheConsoleFieldAndTheHiddenSpeedButton)
{
    for (Phase phase : { PHASE_MAINMENU, PHASE_SIMULATION, PHASE_PERSO, PHASE_LOADING })
    {
        f.main->ChangePhase(phase);
        ASSERT_NE(Control(EVENT_CMD), nullptr) << phase;
        ASSERT_NE(Control(EVENT_SPEED), nullptr) << phase;
        EXPECT_FALSE(Control(EVENT_CMD)->TestState(Ui::STATE_VISIBLE)) << phase;
        EXPECT_FALSE(Control(EVENT_SPEED)->TestState(Ui::STATE_VISIBLE)) << phase;
    }
}

} // namespace

namespace
{

TEST_F(MissionControllerTest, ARestartAskedBeforeTheObjectsEventIsNoRestartAndAResetClearsTheWorld)
{
    f.main->ChangePhase(PHASE_SIMULATION);
    CObject* robot = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(10, 0, 10), 0.0f,
                                                                        OBJECT_WHEELEDGRABBER);
    ASSERT_NE(robot, nullptr);
    const int id = robot->GetID();

    // Only an object asks for the restart while the objects get the event
    f.main->ResetObject();
    f.main->EventObject(Event(EVENT_KEY_DOWN));
    EXPECT_FALSE(f.main->GetResetRequest());
    EXPECT_NE(CObjectManager::GetInstancePointer()->SearchInstance(id), nullptr);

    const int shot = f.engine.GetParticle()->CreateParticle(Math::Vector(0, 5, 0), Math::Vector(1, 0, 0),
                                                            Math::Point(1, 1), PARTI_18, 5.0f, 0.0f, 0.0f, 0);
    ASSERT_NE(shot, -1);
    f.main->GetCamera()->SetType(CAM_TYPE_BACK);
    f.main->ResetCreate();
    EXPECT_EQ(CObjectManager::GetInstancePointer()->SearchInstance(id), nullptr);
    Math::Vector pos;
    EXPECT_FALSE(f.engine.GetParticle()->GetPosition(shot, pos)) << "no shot flies into the new start";
    EXPECT_EQ(f.main->GetCamera()->GetType(), CAM_TYPE_DIALOG);
}

} // namespace
