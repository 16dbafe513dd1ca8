// The cheat console's words: what each one changes, the words that act only during a mission or
// only on the selected object, and what an unknown word shows.
#include "controller_fixture.h"

#include "app/pausemanager.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/terrain.h"
#include "physics/physics.h"
#include "ui/control.h"
#include "ui/interface.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{

// Runs words through ExecuteCmd and looks at what they leave behind: state, posted events and
// shown messages. The research and building masks are globals that outlive a test, so they are
// cleared on both sides of it.
class CheatConsoleTest : public ControllerTest
{
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        // A failed ASSERT in the base class's SetUp only returns from that function, so this
        // override has to notice the failure itself and stop.
        if (HasFatalFailure())
            return;
        g_researchDone = 0;
        g_build = 0;
    }

    void TearDown() override
    {
        f.app.SetDebugModeActive(DEBUG_ALL, false);
        ControllerTest::TearDown();
        g_researchDone = 0;
        g_build = 0;
    }

    //! The types of the events posted since the last call
    std::vector<EventType> Posted()
    {
        // Reading removes the events, so a call whose result is ignored serves to empty the queue.
        // The order is kept, and comparisons with the result are exact: an extra event fails a row
        // just as a lacking one does.
        std::vector<EventType> types;
        Event event;
        while (f.app.GetEventQueue()->GetEvent(event))
            types.push_back(event.type);
        return types;
    }
};

TEST_F(CheatConsoleTest, EachWordDoesItsWork)
{
    CObject* robot = Create(OBJECT_WINGEDGRABBER);
    CObject* cell = Create(OBJECT_POWERCELL);
    // The link is made on both sides: the robot knows its cell and the cell knows its carrier. The
    // energy words act on the selected robot, and their effect is read from this cell.
    robot->SetPower(cell);
    cell->SetTruck(robot);
    ASSERT_TRUE(main->SelectObject(robot, false));
    Gfx::CEngine& engine = f.engine;

    // A state the word changes, read before and after; toggles come back with a second use.
    const struct
    {
        const char* word;
        // Everything is read as a float so that switches (1 or 0), heights and speeds fit one
        // column. The function runs anew at each reading; the one for "selectinsect" even creates
        // another ant each time.
        std::function<float()> state;
        float after;
        // False means the word sets a value instead of switching it, and no second use is tried.
        bool toggles;
        std::vector<EventType> posted;
    } cases[] = {
        { "trainerpilot", [&] { return main->GetTrainerPilot() ? 1.0f : 0.0f; }, 1, true, {} },
        { "fly", [] { return g_researchDone & RESEARCH_FLY ? 1.0f : 0.0f; }, 1, false, { EVENT_UPDINTERFACE } },
        { "allresearch", [] { return g_researchDone == -1 ? 1.0f : 0.0f; }, 1, false, { EVENT_UPDINTERFACE } },
        { "allbuildings", [] { return g_build == -1 ? 1.0f : 0.0f; }, 1, false, { EVENT_UPDINTERFACE } },
        { "nolimit", [&] { return main->GetTerrain()->GetFlyingMaxHeight(); }, 280, false, {} },
        { "noclip", [&] { return robot->GetClip() ? 1.0f : 0.0f; }, 0, false, {} },
        { "clip", [&] { return robot->GetClip() ? 1.0f : 0.0f; }, 1, false, {} },
        { "addhusky", [&] { return robot->GetMagnifyDamage(); }, 0.1f, false, {} },
        { "addfreezer", [&] { return robot->GetRange(); }, 300, false, {} },
        { "fullenergy", [&] { return cell->GetEnergy(); }, 1, false, {} },
        { "fullshield", [&] { return robot->GetShield(); }, 1, false, {} },
        { "fullrange", [&] { return robot->GetPhysics()->GetReactorRange(); }, 1, false, {} },
        { "debugmode", [&] { return f.app.IsDebugModeActive(DEBUG_ALL) ? 1.0f : 0.0f; }, 1, true, {} },
        { "showstat", [&] { return engine.GetShowStats() ? 1.0f : 0.0f; }, 1, true, {} },
        { "invshadow", [&] { return engine.GetShadow() ? 1.0f : 0.0f; }, 0, true, {} },
        { "invdirty", [&] { return engine.GetDirty() ? 1.0f : 0.0f; }, 0, true, {} },
        { "invfog", [&] { return engine.GetFog() ? 1.0f : 0.0f; }, 0, true, {} },
        { "invlens", [&] { return engine.GetLensMode() ? 1.0f : 0.0f; }, 0, true, {} },
        { "invwater", [&] { return engine.GetWaterMode() ? 1.0f : 0.0f; }, 0, true, {} },
        { "invsky", [&] { return engine.GetSkyMode() ? 1.0f : 0.0f; }, 0, true, {} },
        { "invplanet", [&] { return engine.GetPlanetMode() ? 1.0f : 0.0f; }, 0, true, {} },
        { "selectinsect", [&] { return main->IsSelectable(Create(OBJECT_ALIENANT)) ? 1.0f : 0.0f; }, 1, true, {} },
        { "showsoluce", [&] { return main->GetShowSoluce() ? 1.0f : 0.0f; }, 1, true, {} },
        { "allmission", [&] { return main->GetShowAll() ? 1.0f : 0.0f; }, 1, true, {} },
        { "invradar", [&] { return main->GetRadar() ? 1.0f : 0.0f; }, 1, true, {} },
        { "speed4", [&] { return main->GetSpeed(); }, 4, false, {} },
        { "speed8", [&] { return main->GetSpeed(); }, 8, false, {} },
        { "crazy", [&] { return main->GetSpeed(); }, 1000, false, {} },
        { "winmission", [] { return 0.0f; }, 0, false, { EVENT_WIN } },
        { "lostmission", [] { return 0.0f; }, 0, false, { EVENT_LOST } },
    };
    // The starting values differ from the expected ones, so a word that does nothing fails its
    // row: the shield has to go from 0.2 to 1, for example.
    robot->SetMagnifyDamage(1.0f);
    robot->SetRange(30.0f);
    robot->SetShield(0.2f);
    cell->SetEnergy(0.3f);
    robot->GetPhysics()->SetReactorRange(0.4f);
    // Drops the events left by building the scene, which would otherwise be counted against the
    // first word.
    Posted();
    // The rows share one robot and the globals, so their order matters. "fly" stands before
    // "allresearch" because a mask of -1 has every bit set, its own included, and "clip" follows
    // "noclip" to have something to restore.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.word);
        const float before = c.state();
        main->ExecuteCmd(c.word);
        EXPECT_FLOAT_EQ(c.state(), c.after);
        // Compared before the second use of a toggle. Events posted by that second use would stay
        // queued and fail the next row.
        EXPECT_EQ(Posted(), c.posted);
        if (c.toggles)
        {
            main->ExecuteCmd(c.word);
            EXPECT_FLOAT_EQ(c.state(), before) << "a second use switches it back";
        }
        // Covers both uses of a toggle, since messages are taken only here.
        EXPECT_EQ(f.TakeMessages(), "") << "a known word shows nothing";
    }

    // "all" gives every research and building; "fullpower" fills cell, shield and reactor.
    g_researchDone = 0;
    // The rows above left both masks at -1, which would let "all" pass without doing anything.
    g_build = 0;
    main->ExecuteCmd("all");
    EXPECT_EQ(g_researchDone, -1);
    EXPECT_EQ(g_build, -1);
    EXPECT_EQ(Posted(), std::vector<EventType>{ EVENT_UPDINTERFACE });
    // Lowered again for the same reason: "fullshield", "fullenergy" and "fullrange" have already
    // filled all three.
    robot->SetShield(0.2f);
    cell->SetEnergy(0.3f);
    robot->GetPhysics()->SetReactorRange(0.4f);
    main->ExecuteCmd("fullpower");
    EXPECT_EQ(cell->GetEnergy(), 1.0f);
    EXPECT_EQ(robot->GetShield(), 1.0f);
    EXPECT_EQ(robot->GetPhysics()->GetReactorRange(), 1.0f);
}

TEST_F(CheatConsoleTest, PhotosHoldTheWorldAndComeBack)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    ASSERT_TRUE(main->SelectObject(robot, false));
    for (const char* word : { "photo1", "photo2" })
    {
        SCOPED_TRACE(word);
        // Selected anew for each word, so that both start from the same state whatever the word
        // before did to the selection.
        ASSERT_TRUE(main->SelectObject(robot, false));
        main->ExecuteCmd(word);
        EXPECT_TRUE(main->GetFreePhoto());
        EXPECT_EQ(main->GetCamera()->GetType(), Gfx::CAM_TYPE_FREE);
        EXPECT_EQ(CPauseManager::GetInstancePointer()->GetPauseType(), PAUSE_PHOTO_MODE);
        // One comparison serves both words: the selection must be empty for "photo2" and must
        // still be there for "photo1".
        EXPECT_EQ(main->GetSelect() == nullptr, std::string(word) == "photo2") << "the second one takes the selection";
        // The same word a second time leaves the photo mode, which gives back the camera behind
        // the robot and ends the pause.
        main->ExecuteCmd(word);
        EXPECT_FALSE(main->GetFreePhoto());
        EXPECT_EQ(main->GetCamera()->GetType(), Gfx::CAM_TYPE_BACK);
        EXPECT_EQ(CPauseManager::GetInstancePointer()->GetPauseType(), PAUSE_NONE);
    }
}

TEST_F(CheatConsoleTest, TheMissionControllerIsSelectedThroughItsWordOnly)
{
    main->ExecuteCmd("controller");  // none in this scene: nothing happens
    EXPECT_EQ(main->GetSelect(), nullptr);

    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    CObject* controller = Create(OBJECT_MISSIONCONTROLLER);
    ASSERT_NE(controller, nullptr);
    main->SetControllerObject(controller);
    // The ordinary way of selecting refuses this object, so the selection checked below can only
    // come from the word.
    EXPECT_FALSE(main->SelectObject(controller, false)) << "not a kind the player selects";
    // Gives the controller a predecessor: deselecting it further down must lead back to this
    // robot, not to an empty selection.
    ASSERT_TRUE(main->SelectObject(robot, false));
    main->ExecuteCmd("controller");
    EXPECT_EQ(main->GetSelect(), controller);
    main->DeselectObject();
    EXPECT_EQ(main->GetSelect(), robot) << "it remembers what was selected before";
}

TEST_F(CheatConsoleTest, WordsMatchWholeAndExactlyAndMissionWordsOnlyInAMission)
{
    // The expected text ends with a line break because the comparison covers everything shown, not
    // just the words.
    const std::string unknown = "Unknown command\n";
    const struct
    {
        const char* name;
        // The phase decides whether an unknown word is reported: in a mission it shows a message,
        // in the main menu it is passed over silently, just like a mission word.
        Phase phase;
        const char* text;
        std::string message;
        std::vector<EventType> posted;
    } cases[] = {
        { "a word", PHASE_SIMULATION, "winmission", "", { EVENT_WIN } },
        { "in capitals", PHASE_SIMULATION, "WINMISSION", unknown, {} },
        { "followed by a blank", PHASE_SIMULATION, "winmission ", unknown, {} },
        { "a part of a word", PHASE_SIMULATION, "winmiss", unknown, {} },
        { "nothing", PHASE_SIMULATION, "", "", {} },
        { "a mission word in a menu", PHASE_MAINMENU, "winmission", "", {} },
        { "an unknown word in a menu", PHASE_MAINMENU, "nonsense", "", {} },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        main->ChangePhase(c.phase);
        // Changing the phase may itself post events or show messages, so both are emptied before
        // the word runs.
        Posted();
        f.TakeMessages();
        main->ExecuteCmd(c.text);
        EXPECT_EQ(f.TakeMessages(), c.message);
        EXPECT_EQ(Posted(), c.posted);
    }

    // General words work in a menu too; words for the selected object do nothing without one.
    main->ChangePhase(PHASE_MAINMENU);
    main->ExecuteCmd("speed4");
    EXPECT_EQ(main->GetSpeed(), 4.0f);
    // The speed button must follow the word as well: a speed of 4 is labelled with one decimal.
    EXPECT_EQ(main->GetInterface()->SearchControl(EVENT_SPEED)->GetName(), "x4.0");
    main->ChangePhase(PHASE_SIMULATION);
    // Nothing has been created in this test, so no object is selected. The words are still known
    // ones and must not be reported as unknown.
    for (const char* word : { "noclip", "addfreezer", "fullpower", "fullenergy", "fullshield", "fullrange" })
        main->ExecuteCmd(word);
    EXPECT_EQ(f.TakeMessages(), "");

    // The cow speaks in the log, not on the screen.
    f.LogText();
    main->ExecuteCmd("moo");
    // Looks for a fragment of the drawing only, so the rest of it can change freely.
    EXPECT_NE(f.LogText().find("(oo)"), std::string::npos);
    EXPECT_EQ(f.TakeMessages(), "");
}

} // namespace
