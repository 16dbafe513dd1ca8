// What the player can select and how: the kinds he commands, what a click finds, the camera
// that follows the selection, the way back through the objects selected before (some of them
// deleted meanwhile), the locks that refuse a selection, the suspension behind a menu and the
// destruction of the selected building.
#include "object/creature_fixture.h"
#include "controller_fixture.h"

#include "app/pausemanager.h"
#include "common/instancemanager.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/pyro.h"
#include "level/mainmovie.h"
#include "ui/button.h"
#include "ui/interface.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace
{

using SelectionTest = ControllerSceneTest;

// Each kind is checked in two passes, one for each column of the table. An ant has false and then
// true, so it becomes selectable only in the second pass. A nest or an egg has false twice,
// because the cheat does not reach it.
TEST_F(SelectionTest, ThePlayerSelectsTheKindsHeCommands)
{
    const struct
    {
        ObjectType type;
        bool selectable;        // with the cheat "selectinsect" off
        bool withInsectCheat;   // and on
    } cases[] = {
        { OBJECT_PRACTICEBOT, true, true },    { OBJECT_LEGGEDPRACTICEBOT, true, true },
        { OBJECT_WHEELEDGRABBER, true, true }, { OBJECT_LEGGEDSNIFFER, true, true },
        { OBJECT_THUMPER, true, true },        { OBJECT_SHIELDER, true, true },
        { OBJECT_SUBBER, true, true },         { OBJECT_SCRIBBLER, true, true },
        { OBJECT_ME, true, true },             { OBJECT_TOTO, true, true },
        { OBJECT_APOLLOJEEP, true, true },     { OBJECT_SPACESHIP, true, true },
        { OBJECT_DERRICK, true, true },        { OBJECT_DEFENSETOWER, true, true },
        { OBJECT_ALIENNEST, false, false },    { OBJECT_RESEARCHCENTER, true, true },
        { OBJECT_NUCLEARPLANT, true, true },   { OBJECT_STARTAREA, false, false },
        { OBJECT_EXCHANGEPOST, true, true },   { OBJECT_POWERCAPTOR, true, true },
        { OBJECT_TARGET1, false, false },      { OBJECT_VAULT, true, true },
        { OBJECT_DESTROYER, true, true },      { OBJECT_TITANIUM, false, false },
        { OBJECT_POWERCELL, false, false },    { OBJECT_TECH, false, false },
        { OBJECT_MISSIONCONTROLLER, false, false },
        { OBJECT_ALIENANT, false, true },      { OBJECT_ALIENQUEEN, false, true },
        { OBJECT_ALIENWORM, false, true },     { OBJECT_TARGETBOT, false, true },
        { OBJECT_ALIENEGG, false, false },     { OBJECT_GREENERY0, false, false },
    };
    // The order false, true matters: the loop variable only picks the expected column, while the
    // cheat itself is switched on by the command at the end of the first pass.
    for (bool cheat : { false, true })
    {
        for (const auto& c : cases)
        {
            CObject* object = Create(c.type);
            ASSERT_NE(object, nullptr) << c.type;
            // The object's own flag is set first, so that the answer below depends on its kind and
            // the cheat alone.
            object->SetSelectable(true);
            EXPECT_EQ(main->IsSelectable(object), cheat ? c.withInsectCheat : c.selectable)
                << "type " << c.type << (cheat ? " with the cheat" : "");
            // The object's own refusal wins over its kind.
            object->SetSelectable(false);
            EXPECT_FALSE(main->IsSelectable(object)) << c.type;
        }
        // This must stay after the inner loop. Sent any earlier, it would make the first pass run
        // with the cheat on and fail for the ant, the queen, the worm and the target bot.
        main->ExecuteCmd("selectinsect");
        main->DeleteAllObjects();
    }
    // A null object is a valid question, answered with a plain refusal even after the cheat
    // command was used.
    EXPECT_FALSE(main->IsSelectable(nullptr));
}

// Finding and selecting are checked apart, since a click may hit something the player cannot
// command. A free power cell is found but not selected, whereas the same cell in a robot's slot
// yields the robot for both.
TEST_F(SelectionTest, AClickFindsWhatItHitsAndSelectsIt)
{
    const struct
    {
        const char* name;
        ObjectType type;
        bool carried;        // in a robot's cell slot
        // For a carried cell this flag goes to the robot that holds it, and the cell itself is
        // left unlocked.
        bool locked;         // locked, or its carrier is
        bool proxy;          // waiting for proximity activation
        bool found;          // DetectObject answers: the object, or its carrier when carried
        bool selected;
    } cases[] = {
        { "a robot", OBJECT_WHEELEDGRABBER, false, false, false, true, true },
        { "a free power cell", OBJECT_POWERCELL, false, false, false, true, false },
        { "a cell in a robot", OBJECT_POWERCELL, true, false, false, true, true },
        { "a nuclear cell in a robot", OBJECT_NUCLEARCELL, true, false, false, true, true },
        { "a cell in a locked robot", OBJECT_POWERCELL, true, true, false, false, false },
        { "a locked building", OBJECT_DERRICK, false, true, false, false, false },
        { "a robot waiting to be woken", OBJECT_WHEELEDGRABBER, false, false, true, false, false },
        { "a plant", OBJECT_GREENERY0, false, false, false, false, false },
        { "an alien", OBJECT_ALIENANT, false, false, false, true, false },
        { "ore", OBJECT_TITANIUMORE, false, false, false, true, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* target = Create(c.type);
        ASSERT_NE(target, nullptr);
        // This holds the object the click should lead to: the target itself, unless the branch
        // below replaces it with the carrier.
        CObject* expected = target;
        if (c.carried)
        {
            CObject* robot = Create(OBJECT_TRACKEDGRABBER);
            // The link is set from both sides, the robot knowing its cell and the cell knowing its
            // carrier. A new carried case needs both calls to be a complete one.
            robot->SetPower(target);
            target->SetTruck(robot);
            robot->SetLock(c.locked);
            expected = robot;
        }
        else
        {
            target->SetLock(c.locked);
        }
        target->SetProxyActivate(c.proxy);
        // The cell is passed here even when it is carried, so the answer has to be led from the
        // cell to its robot.
        InView(target);

        EXPECT_EQ(main->DetectObject(MIDDLE), c.found ? expected : nullptr);
        Click();
        // The free cell comes right after a robot that was selected, so its expected nullptr also
        // shows that no selection is left over from the case before.
        EXPECT_EQ(main->GetSelect(), c.selected ? expected : nullptr);
        main->DeleteAllObjects();
    }

    // Nothing under the mouse finds nothing.
    EXPECT_EQ(main->DetectObject(MIDDLE), nullptr);
}

// The same ant is clicked twice with only the cheat command in between, so nothing else can
// account for the different result.
TEST_F(SelectionTest, WithTheInsectCheatAClickedAlienIsSelectedAndWatchedFromBehind)
{
    CObject* ant = Create(OBJECT_ALIENANT);
    InView(ant);
    // The ant asks for the on-board view so that the view from behind, checked at the end, cannot
    // simply be the one it asked for.
    ant->SetCameraType(Gfx::CAM_TYPE_ONBOARD);
    Click();
    EXPECT_EQ(main->GetSelect(), nullptr);
    main->ExecuteCmd("selectinsect");
    Click();
    EXPECT_EQ(main->GetSelect(), ant);
    EXPECT_EQ(main->GetCamera()->GetType(), Gfx::CAM_TYPE_BACK);
    EXPECT_EQ(main->GetCamera()->GetControllingObject(), ant);
}

// All the objects ask for the same fixed view, so a row with CAM_TYPE_BACK is a kind whose request
// is overruled. The helper robot, the factory and the space ship are such kinds here.
TEST_F(SelectionTest, TheCameraTakesTheViewOfTheKind)
{
    const struct
    {
        ObjectType type;
        Gfx::CameraType camera;   // when the object asks for a fixed view from 33 away
    } cases[] = {
        { OBJECT_WHEELEDGRABBER, Gfx::CAM_TYPE_FIX }, { OBJECT_PRACTICEBOT, Gfx::CAM_TYPE_FIX },
        { OBJECT_RECYCLER, Gfx::CAM_TYPE_FIX },       { OBJECT_SUBBER, Gfx::CAM_TYPE_FIX },
        { OBJECT_SCRIBBLER, Gfx::CAM_TYPE_FIX },      { OBJECT_ME, Gfx::CAM_TYPE_FIX },
        { OBJECT_APOLLOJEEP, Gfx::CAM_TYPE_FIX },     { OBJECT_TOTO, Gfx::CAM_TYPE_BACK },
        { OBJECT_BOTFACTORY, Gfx::CAM_TYPE_BACK },    { OBJECT_SPACESHIP, Gfx::CAM_TYPE_BACK },
    };
    for (const auto& c : cases)
    {
        CObject* object = Create(c.type);
        ASSERT_NE(object, nullptr) << c.type;
        object->SetCameraType(Gfx::CAM_TYPE_FIX);
        object->SetCameraDist(33.0f);
        ASSERT_TRUE(main->SelectObject(object, false)) << c.type;
        EXPECT_EQ(main->GetCamera()->GetType(), c.camera) << c.type;
        EXPECT_EQ(main->GetCamera()->GetControllingObject(), object) << c.type;
        // The distance is compared only where the fixed view was granted. It is compared exactly,
        // as the object's value should reach the camera unchanged.
        if (c.camera == Gfx::CAM_TYPE_FIX)
        {
            EXPECT_EQ(main->GetCamera()->GetDist(), 33.0f) << c.type;
        }
        main->DeleteAllObjects();
    }
}

TEST_F(SelectionTest, DeselectingWalksBackThroughTheObjectsSelectedBefore)
{
    // Robots a, b and c selected in this order: each remembers the one before it. The astronaut
    // stands by unless a case removes it. After each deselection the selection is checked; -1
    // means the camera is free.
    const struct
    {
        const char* name;
        std::vector<int> deleted;   // 0 a, 1 b, 2 c, 3 the astronaut, before deselecting
        // The length of this list also sets how many times DeselectObject is called. The last 3 of
        // the first row shows that deselecting the astronaut gives the astronaut again.
        std::vector<int> then;      // the selection after each deselection: 0-3, -1 none
    } cases[] = {
        { "back through the list, then the astronaut", {}, { 1, 0, 3, 3 } },
        { "the way back ends at a deleted object", { 1 }, { 3 } },
        { "the way back ends before a deleted object", { 0 }, { 1, 3 } },
        { "every earlier one deleted", { 0, 1 }, { 3 } },
        { "the selection itself deleted", { 2 }, { 3 } },
        { "without astronaut the camera is free", { 3 }, { 1, 0, -1 } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::vector<CObject*> objects = { Create(OBJECT_WHEELEDGRABBER), Create(OBJECT_TRACKEDSHOOTER),
                                          Create(OBJECT_WINGEDSNIFFER), Create(OBJECT_ME) };
        // The loop stops before the astronaut, who is therefore never part of the chain and can
        // only come up as the fallback.
        for (int i = 0; i < 3; ++i)
            ASSERT_TRUE(main->SelectObject(objects[i], false));
        // Deleting comes after all three selections, so the links between the robots already
        // exist. With a deleted, leaving c gives b, and leaving b gives the astronaut: 1, 3. With
        // b deleted, the way back breaks at once and a is not reached although it still exists: 3.
        for (int i : c.deleted)
        {
            Manager()->DeleteObject(objects[i]);
            // The pointer is cleared because the object is gone. No row may expect the index of an
            // object it deletes, or nullptr would be compared by mistake.
            objects[i] = nullptr;
        }
        for (int expected : c.then)
        {
            main->DeselectObject();
            if (expected == -1)
            {
                EXPECT_EQ(main->GetSelect(), nullptr);
                EXPECT_EQ(main->GetCamera()->GetType(), Gfx::CAM_TYPE_FREE);
            }
            else
            {
                EXPECT_EQ(main->GetSelect(), objects[expected]) << "expected " << expected;
            }
        }
        main->DeleteAllObjects();
    }
}

// Each row brings its own way to hold the game and to let it go. Both selecting a given object and
// selecting the astronaut must be refused in between, and selecting must work again after the
// release.
TEST_F(SelectionTest, NothingIsSelectedWhileALockAPauseOrAMovieHoldsTheGame)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    CObject* human = Create(OBJECT_ME);
    const struct
    {
        const char* name;
        std::function<void()> hold;
        std::function<void()> release;
    } cases[] = {
        { "a movie lock", [&] { main->SetMovieLock(true); }, [&] { main->SetMovieLock(false); } },
        { "the program editor", [&] { main->SetEditLock(true, true); }, [&] { main->SetEditLock(false, false); } },
        { "the player's pause", [&] { main->ChangePause(PAUSE_USER); }, [&] { main->ChangePause(PAUSE_NONE); } },
        { "the astronaut raising its SatCom",
          [&] {
              main->StartDisplayInfo(0, true);
              // A failed ASSERT inside a lambda leaves only the lambda, so the remaining checks of
              // that round still run.
              ASSERT_EQ(main->GetMainMovie(), MM_SATCOM_OPEN);
          },
          [&] {
              // Asked again at once, the window opens without waiting for the movie.
              main->StartDisplayInfo(0, false);
              main->StopDisplayInfo();
          } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The astronaut is selected first, so the robot is not yet the selection when the hold
        // starts. From the second round on, this also confirms that the previous release took
        // effect.
        ASSERT_TRUE(main->SelectObject(human, false));
        c.hold();
        EXPECT_FALSE(main->SelectObject(robot, false));
        EXPECT_FALSE(main->SelectHuman());
        // Only the robot is ruled out, so the check holds whether a hold keeps the astronaut
        // selected or clears the selection.
        EXPECT_NE(main->GetSelect(), robot);
        c.release();
        EXPECT_TRUE(main->SelectObject(robot, false));
    }
}

TEST_F(SelectionTest, AMenuSuspendsTheSelectionAndGivesItBack)
{
    // The button is made once, before the first suspension, and serves both rounds. Its visible
    // state shows when the game's controls are hidden and brought back.
    Ui::CControl* quit = main->GetInterface()->CreateButton(Math::Point(0.9f, 0.9f), Math::Point(0.05f, 0.05f), 0,
                                                            EVENT_BUTTON_QUIT);
    for (bool deleted : { false, true })
    {
        SCOPED_TRACE(deleted ? "the object deleted meanwhile" : "the object still there");
        CObject* robot = Create(OBJECT_WHEELEDGRABBER);
        Create(OBJECT_ME);
        ASSERT_TRUE(main->SelectObject(robot, false));
        main->StartSuspend();
        EXPECT_EQ(main->GetSelect(), nullptr);
        EXPECT_FALSE(quit->TestState(Ui::STATE_VISIBLE));
        if (deleted)
        {
            Manager()->DeleteObject(robot);
            // An object made meanwhile may take no place of the one remembered.
            Create(OBJECT_TRACKEDGRABBER);
        }
        main->StopSuspend();
        EXPECT_TRUE(quit->TestState(Ui::STATE_VISIBLE));
        // An astronaut stands by in both rounds, yet the deleted robot leaves nothing selected.
        // Ending a suspension does not fall back on him the way DeselectObject does.
        EXPECT_EQ(main->GetSelect(), deleted ? nullptr : robot);
        main->DeleteAllObjects();
    }
}

// No StopSuspend follows the StartSuspend here, so the change of phase has to end the suspension.
// The robot lighting up under the mouse is the sign that it did.
TEST_F(SelectionTest, ANewGameIsNotSuspendedByAMenuLeftOpenInTheLastOne)
{
    main->StartSuspend();
    main->ChangePhase(PHASE_SIMULATION);
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    InView(robot);
    MoveMouse();
    EXPECT_TRUE(robot->GetHilite());
}

TEST_F(SelectionTest, DestroyingTheSelectedObjectBlowsItUpAndForgetsItsList)
{
    EXPECT_FALSE(main->DeleteObject()) << "nothing selected";
    CObject* first = Create(OBJECT_WHEELEDGRABBER);
    CObject* factory = Create(OBJECT_BOTFACTORY);
    ASSERT_TRUE(main->SelectObject(first, false));
    // Selecting the factory second gives it an earlier object to remember. Without the first
    // robot, the empty list checked below would prove nothing.
    ASSERT_TRUE(main->SelectObject(factory, false));
    ASSERT_TRUE(main->DeleteObject());
    EXPECT_EQ(main->GetSelect(), nullptr);
    EXPECT_EQ(main->GetCamera()->GetType(), Gfx::CAM_TYPE_EXPLO);
    // The factory is still read after DeleteObject, so this relies on the object outliving the
    // call while its explosion runs.
    EXPECT_EQ(factory->SubDeselList(), nullptr) << "nothing to go back to once it is gone";
    EXPECT_NE(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_PYRO, 0), nullptr) << "the blast runs";
}

using HelperLinkTest = CreatureTest;

// The helper's movement is measured once for each kind of selection, and more than 1 unit counts
// as looping. Beside a selected factory it must stay within that limit.
TEST_F(HelperLinkTest, TheHelperRobotLoopsAroundTheFiguresAndRobotsThePlayerSelects)
{
    const struct
    {
        ObjectType selected;
        bool loops;
    } cases[] = { { OBJECT_BOTFACTORY, false }, { OBJECT_ME, true }, { OBJECT_WHEELEDGRABBER, true } };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.selected);
        CObject* toto = Make(OBJECT_TOTO);
        // The selected object is placed well away from the helper, and both are made anew each
        // round because the scene is emptied at the end.
        ASSERT_TRUE(f.main->SelectObject(Make(c.selected, Math::Vector(80, 0, 80)), false));
        Animate(toto, 5.0f);  // it settles in the view of the selection's camera
        const float away = FarthestMove(toto, 40.0f);
        EXPECT_EQ(away > 1.0f, c.loops) << away;
        f.main->DeleteAllObjects();
    }
}

} // namespace
