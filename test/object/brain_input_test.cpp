// The brain's input: manual driving from keys, joystick and the panel's direction buttons, the
// tasks the panel's buttons start, the action key, burning insects and the flat-ground display.
#include "brain_fixture.h"

#include "common/stringutils.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/water.h"
#include "math/const.h"

#include <SDL_keysym.h>

namespace
{

// Feeds input events to a robot's brain and checks the motor speeds it sets, the tasks it starts
// and what the player sees. Driving events first pass through the controller, which remembers held
// keys and the joystick and writes them into the event; panel buttons go straight to the brain.
// The base fixture's task starter records each order and answers with startResult, and the tasks
// it makes run until a test sets taskEnded and gives the brain a frame. Held keys, orders and the
// abort count carry over between steps, so tests that loop over cases reset what they compare.
class BrainInputTest : public BrainTest
{
protected:
    // The research and build masks are globals that outlive the fixture; left set, they would
    // change what later tests may fly or build.
    void TearDown() override
    {
        g_researchDone = 0;
        g_build = 0;
        f.main->ResetKeyStates();
        BrainTest::TearDown();
    }

    //! The event after the controller put the held keys and the joystick into it
    Event Through(Event event)
    {
        // The event is this helper's own copy, so the controller fills it in and the caller's
        // stays as it was. The call also updates the keys the controller holds, so the order of
        // calls matters.
        f.main->ProcessEvent(event);
        return event;
    }

    static Event Key(EventType type, int key)
    {
        Event event(type);
        event.key.key = key;
        return event;
    }

    // The value is the raw SDL axis reading, from -32768 to 32767, before any dead zone or
    // scaling.
    static Event Joystick(int axis, int value)
    {
        Event event(EVENT_JOY_AXIS);
        event.joyAxis.axis = static_cast<uint8_t>(axis);
        event.joyAxis.value = value;
        return event;
    }

    static Event At(EventType type, float x, float y)
    {
        Event event(type);
        event.mousePos = Math::Point(x, y);
        return event;
    }

    // Compares the motor speed as (forward, climb, turn) in x, y, z. It returns an AssertionResult
    // rather than a bool so that a failure prints both triples.
    static ::testing::AssertionResult MotorIs(CObject* object, float forward, float climb, float turn)
    {
        Math::Vector m = object->GetPhysics()->GetMotorSpeed();
        if (std::fabs(m.x - forward) < 1e-5f && std::fabs(m.y - climb) < 1e-5f && std::fabs(m.z - turn) < 1e-5f)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "motor (" << m.x << ", " << m.y << ", " << m.z << "), expected ("
                                             << forward << ", " << climb << ", " << turn << ")";
    }
};

// Manual driving ---------------------------------------------------------------------------------

TEST_F(BrainInputTest, KeysAndTheJoystickDriveTheMotors)
{
    // The joystick rows fit a dead zone of 0.2 with the rest stretched to the full range: 19661 /
    // 32767 = 0.6, and (0.6 - 0.2) / 0.8 = 0.5, while 6000 / 32767 = 0.18 gives nothing. A full
    // axis plus a key would make 2 and is kept at 1.
    const struct
    {
        const char* name;
        ObjectType type;
        bool manual;
        bool trainer;
        bool trainerPilot;
        int research;
        std::vector<Event> input;  // through the controller, in order; the last one reaches the brain
        // A climb of -1 is what a robot gets when nothing lifts it, which is why it stands in the
        // rows of wheeled robots too.
        float forward, climb, turn;
    } cases[] = {
        { "forward", OBJECT_WHEELEDGRABBER, false, false, false, 0, { Key(EVENT_KEY_DOWN, SDLK_UP) }, 1, -1, 0 },
        { "forward and left", OBJECT_WHEELEDGRABBER, false, false, false, 0,
          { Key(EVENT_KEY_DOWN, SDLK_UP), Key(EVENT_KEY_DOWN, SDLK_a) }, 1, -1, -1 },
        { "back, then released", OBJECT_WHEELEDGRABBER, false, false, false, 0,
          { Key(EVENT_KEY_DOWN, SDLK_s), Key(EVENT_KEY_UP, SDLK_s) }, 0, -1, 0 },
        { "joystick past the dead zone", OBJECT_WHEELEDGRABBER, false, false, false, 0,
          { Joystick(1, -19661) }, -0.5f, -1, 0 },
        { "joystick in the dead zone", OBJECT_WHEELEDGRABBER, false, false, false, 0, { Joystick(0, 6000) }, 0, -1, 0 },
        { "joystick and key add up, kept within 1", OBJECT_WHEELEDGRABBER, false, false, false, 0,
          { Joystick(0, 32767), Key(EVENT_KEY_DOWN, SDLK_RIGHT) }, 0, -1, 1 },
        { "scribbler by hand: forward and left only turns, at half rate", OBJECT_SCRIBBLER, true, false, false, 0,
          { Key(EVENT_KEY_DOWN, SDLK_UP), Key(EVENT_KEY_DOWN, SDLK_LEFT) }, 0, -1, -0.5f },
        { "scribbler by hand: forward at half rate", OBJECT_SCRIBBLER, true, false, false, 0,
          { Key(EVENT_KEY_DOWN, SDLK_UP) }, 0.5f, -1, 0 },
        { "practice robot", OBJECT_PRACTICEBOT, false, true, false, 0, { Key(EVENT_KEY_DOWN, SDLK_UP) }, 0, -1, 0 },
        { "practice robot the scene lets drive", OBJECT_PRACTICEBOT, false, true, true, 0,
          { Key(EVENT_KEY_DOWN, SDLK_UP) }, 1, -1, 0 },
        { "winged without research stays down", OBJECT_WINGEDGRABBER, false, false, false, 0,
          { Key(EVENT_KEY_DOWN, VIRTUAL_KMOD_SHIFT) }, 0, -1, 0 },
        { "winged with research climbs", OBJECT_WINGEDGRABBER, false, false, false, RESEARCH_FLY,
          { Key(EVENT_KEY_DOWN, VIRTUAL_KMOD_SHIFT) }, 0, 1, 0 },
    };
    for (const auto& c : cases)
    {
        // The rows press keys without releasing them, so without this a key would still be held in
        // the next row.
        f.main->ResetKeyStates();
        f.main->SetTrainerPilot(c.trainerPilot);
        g_researchDone = c.research;
        CObject* robot = Create(c.type);
        robot->SetManual(c.manual);
        robot->SetTrainer(c.trainer);
        f.main->SelectObject(robot, false);

        Event event;
        for (const Event& e : c.input)
            event = Through(e);
        // The brain sees just the last event, yet that one carries the keys held from the earlier
        // ones. After a press and a release it must therefore read as no input.
        Send(robot, event);
        EXPECT_TRUE(MotorIs(robot, c.forward, c.climb, c.turn)) << c.name;
        f.main->DeleteAllObjects();
    }
}

TEST_F(BrainInputTest, AHeldDirectionButtonOverridesItsAxisUntilTheMouseGoesUp)
{
    CObject* robot = Selected(OBJECT_TRACKEDGRABBER);
    Send(robot, Through(Key(EVENT_KEY_DOWN, SDLK_RIGHT)));
    Send(robot, Through(Key(EVENT_KEY_DOWN, SDLK_UP)));
    EXPECT_TRUE(MotorIs(robot, 1, -1, 1));

    // The button replaces the turn instead of adding to it: a sum with the held right key would be
    // 1 - 1 = 0, not -1. The forward axis keeps its key.
    Send(robot, Through(Event(EVENT_OBJECT_LEFT)));
    EXPECT_TRUE(MotorIs(robot, 1, -1, -1)) << "full rate left, whatever the key";
    Send(robot, Through(Frame()));
    EXPECT_TRUE(MotorIs(robot, 1, -1, -1)) << "held over frames";

    // The right key was held all along, so the turn goes back to +1 rather than to 0.
    Send(robot, Through(At(EVENT_MOUSE_BUTTON_UP, 0.3f, 0.1f)));
    EXPECT_TRUE(MotorIs(robot, 1, -1, 1));
}

TEST_F(BrainInputTest, OnlyAnIdleRobotOrOneThatFiresIsDriven)
{
    CObject* sniffer = Selected(OBJECT_WHEELEDSNIFFER);
    // The test task runs until taskEnded is set, so the sniffer is still busy when the forward key
    // arrives.
    Send(sniffer, EVENT_OBJECT_SEARCH);
    Send(sniffer, Through(Key(EVENT_KEY_DOWN, SDLK_UP)));
    EXPECT_TRUE(MotorIs(sniffer, 0, -1, 0)) << "the forward key does not move a sniffing robot";
    f.main->DeleteAllObjects();
    // The up key is still held from the first half and would otherwise drive the shooter by
    // itself.
    f.main->ResetKeyStates();

    CObject* shooter = Selected(OBJECT_WHEELEDSHOOTER);
    Send(shooter, EVENT_OBJECT_FIRE);
    Send(shooter, Through(Key(EVENT_KEY_DOWN, SDLK_UP)));
    EXPECT_TRUE(MotorIs(shooter, 1, -1, 0)) << "a shooter is steered while it fires";
}

// Task starts ------------------------------------------------------------------------------------

TEST_F(BrainInputTest, PanelButtonsStartTheirTasks)
{
    g_build = BUILD_DERRICK | BUILD_DESTROYER | BUILD_FLAG;
    // Mode, rank and building are the order's fields; zero and OBJECT_NULL are expected where a
    // task has no use for them. For the pen, rank is the colour and not the button's number:
    // button 3 gives 7 and button 8 gives 10.
    const struct
    {
        const char* name;
        ObjectType type;
        Event event;
        TaskKind kind;
        int mode;
        int rank;
        ObjectType building;
    } cases[] = {
        { "astronaut takes", OBJECT_ME, Event(EVENT_OBJECT_HTAKE), TASK_TAKE, 0, 0, OBJECT_NULL },
        { "grabber grabs in front", OBJECT_WHEELEDGRABBER, Event(EVENT_OBJECT_MTAKE), TASK_MANIP, TMO_AUTO,
          TMA_INFRONT, OBJECT_NULL },
        { "derrick", OBJECT_ME, Event(EVENT_OBJECT_BDERRICK), TASK_BUILD, 0, 0, OBJECT_DERRICK },
        { "destroyer", OBJECT_ME, Event(EVENT_OBJECT_BDESTROYER), TASK_BUILD, 0, 0, OBJECT_DESTROYER },
        { "flag", OBJECT_ME, Event(EVENT_OBJECT_FCREATE), TASK_FLAG, TFO_CREATE, 0, OBJECT_NULL },
        { "flag removed", OBJECT_ME, Event(EVENT_OBJECT_FDELETE), TASK_FLAG, TFO_DELETE, 0, OBJECT_NULL },
        { "sniff", OBJECT_TRACKEDSNIFFER, Event(EVENT_OBJECT_SEARCH), TASK_SEARCH, 0, 0, OBJECT_NULL },
        { "thump", OBJECT_THUMPER, Event(EVENT_OBJECT_TERRAFORM), TASK_TERRAFORM, 0, 0, OBJECT_NULL },
        { "recycle", OBJECT_RECYCLER, Event(EVENT_OBJECT_RECOVER), TASK_RECOVER, 0, 0, OBJECT_NULL },
        { "shield", OBJECT_SHIELDER, Event(EVENT_OBJECT_BEGSHIELD), TASK_SHIELD, TSM_UP, 0, OBJECT_NULL },
        { "fire", OBJECT_WINGEDSHOOTER, Event(EVENT_OBJECT_FIRE), TASK_FIRE, 0, 0, OBJECT_NULL },
        { "spider explodes", OBJECT_ALIENSPIDER, Event(EVENT_OBJECT_SPIDEREXPLO), TASK_SPIDEREXPLO, 0, 0,
          OBJECT_NULL },
        { "pen down orange", OBJECT_SCRIBBLER, Event(EVENT_OBJECT_PEN3), TASK_PEN, 0, 7, OBJECT_NULL },
        { "pen down brown", OBJECT_SCRIBBLER, Event(EVENT_OBJECT_PEN8), TASK_PEN, 0, 10, OBJECT_NULL },
    };
    for (const auto& c : cases)
    {
        // The list collects the starts of the whole test, so it is emptied to let the size check
        // prove that one click makes exactly one start.
        orders.clear();
        CObject* object = Selected(c.type);
        Send(object, c.event);
        ASSERT_EQ(orders.size(), 1u) << c.name;
        EXPECT_EQ(orders[0].kind, c.kind) << c.name;
        EXPECT_EQ(orders[0].mode, c.mode) << c.name;
        EXPECT_EQ(orders[0].rank, c.rank) << c.name;
        EXPECT_EQ(orders[0].building, c.building) << c.name;
        // A raised shield is exempt: the brain need not call itself busy for it.
        EXPECT_TRUE(object->GetBrain()->IsBusy() || c.kind == TASK_SHIELD) << c.name;
        f.main->DeleteAllObjects();
    }
}

TEST_F(BrainInputTest, TheFireButtonLooksOnboardAndAClickInTheViewAimsTheGun)
{
    CObject* shooter = Selected(OBJECT_WHEELEDSHOOTER);
    // Set to another view first, so that the change to the onboard one is the fire button's doing.
    f.main->GetCamera()->SetType(Gfx::CAM_TYPE_BACK);
    Send(shooter, EVENT_OBJECT_FIRE);
    EXPECT_EQ(f.main->GetCamera()->GetType(), Gfx::CAM_TYPE_ONBOARD);
    EXPECT_TRUE(orders.back().kind == TASK_FIRE && orders.back().time == 0.0f);

    // The expected angles match offsets from the middle of the view: (0.25 - 0.5) * 1.3 = -0.325
    // up and down, and (0.75 - 0.5) * 2 = 0.5 across.
    Send(shooter, At(EVENT_OBJECT_TARGET, 0.75f, 0.25f));
    ASSERT_EQ(orders.back().kind, TASK_GUNGOAL);
    EXPECT_FLOAT_EQ(orders.back().dirV, -0.25f * 1.3f);
    EXPECT_FLOAT_EQ(orders.back().dirH, 0.5f);
    EXPECT_TRUE(shooter->GetBrain()->IsBusy()) << "the aim runs beside the shot";
    // No abort yet: the aim was started without ending the shot that was already running.
    EXPECT_EQ(TestTask::aborts, 0);
    Send(shooter, At(EVENT_OBJECT_TARGET, 0.5f, 0.5f));
    EXPECT_EQ(TestTask::aborts, 1) << "an aim replaced while it turns the gun is aborted first";
    f.main->DeleteAllObjects();

    orders.clear();
    CObject* trainer = Create(OBJECT_WHEELEDSHOOTER);
    // Set before the selection, which is why this robot is made with Create and not with Selected.
    trainer->SetTrainer(true);
    f.main->SelectObject(trainer, false);
    Send(trainer, EVENT_OBJECT_FIRE);
    Send(trainer, At(EVENT_OBJECT_TARGET, 0.75f, 0.25f));
    EXPECT_TRUE(orders.empty()) << "a practice robot does not shoot";
}

TEST_F(BrainInputTest, AGrabberReturnsToFrontAfterASideThatWorked)
{
    const struct
    {
        EventType side;
        Error result;
        bool checked;  // the side is still checked afterwards
        int arm;
    } cases[] = {
        { EVENT_OBJECT_MBACK, ERR_OK, false, TMA_BEHIND },
        { EVENT_OBJECT_MBACK, ERR_GRAB_NOTHING, true, TMA_BEHIND },
        { EVENT_OBJECT_MPOWER, ERR_OK, false, TMA_ENERGYCELL },
    };
    for (const auto& c : cases)
    {
        CObject* grabber = Selected(OBJECT_WHEELEDGRABBER);
        Send(grabber, c.side);
        // Set after the side button and before the grab, because it answers the next start. The
        // starter records the order before it answers, so the arm can be checked even when the
        // grab is refused.
        startResult = c.result;
        Send(grabber, EVENT_OBJECT_MTAKE);
        EXPECT_EQ(orders.back().rank, c.arm);
        Ui::CControl* side = Panel()->SearchControl(c.side);
        EXPECT_EQ(side->TestState(Ui::STATE_CHECK), c.checked) << ParseEventType(c.side) << " " << c.result;
        // Front and side exclude each other: front is checked again exactly when the side has been
        // let go.
        EXPECT_EQ(Panel()->SearchControl(EVENT_OBJECT_MFRONT)->TestState(Ui::STATE_CHECK), !c.checked);
        startResult = ERR_OK;
        f.main->DeleteAllObjects();
    }
}

TEST_F(BrainInputTest, AFailedStartIsShownAndLeavesNoTaskRunning)
{
    CObject* sniffer = Selected(OBJECT_WHEELEDSNIFFER);
    // Drops messages from the setup, so that the text found below comes from the failed start.
    f.TakeMessages();
    startResult = ERR_SNIFF_FLYING;
    Send(sniffer, EVENT_OBJECT_SEARCH);
    EXPECT_NE(f.TakeMessages(), "");
    EXPECT_TRUE(Math::VectorsEqual(f.main->GetDisplayText()->GetVisitGoal(EVENT_DT_VISIT0), sniffer->GetPosition(0)))
        << "shown at the robot";
    // The starter makes no task when it answers with an error, so the brain has nothing to run and
    // must not stay busy.
    EXPECT_EQ(sniffer->GetBrain()->EndedTask(), ERR_GENERIC) << "the failed task is dropped at the next frame";
    EXPECT_FALSE(sniffer->GetBrain()->IsBusy());
}

TEST_F(BrainInputTest, TheActionKeyClicksTheDefaultButton)
{
    CObject* sniffer = Selected(OBJECT_WHEELEDSNIFFER);
    for (int key : { SDLK_RETURN, SDLK_e })
    {
        orders.clear();
        Send(sniffer, Key(EVENT_KEY_DOWN, key));
        ASSERT_EQ(orders.size(), 1u) << key;
        EXPECT_EQ(orders[0].kind, TASK_SEARCH);
        // The search has to end before the next key is tried: while it runs the button is disabled
        // and the key would start nothing. The flag goes back to false so that the next task keeps
        // running.
        taskEnded = true;
        sniffer->GetBrain()->EventFrame(Frame());
        taskEnded = false;
    }

    orders.clear();
    f.main->SetEditLock(true, false);
    Send(sniffer, Key(EVENT_KEY_DOWN, SDLK_RETURN));
    f.main->SetEditLock(false, false);
    Send(sniffer, EVENT_OBJECT_SEARCH);
    Send(sniffer, Key(EVENT_KEY_DOWN, SDLK_RETURN));
    // Of the three attempts, the one order is the panel click in the middle. The first Return came
    // under the edit lock, the second during the search.
    EXPECT_EQ(orders.size(), 1u) << "not while an editor is open, nor on a button that is disabled";
}

TEST_F(BrainInputTest, TheShieldGoesDownThroughTheTaskThatHoldsIt)
{
    CObject* shielder = Selected(OBJECT_SHIELDER);
    Send(shielder, EVENT_OBJECT_BEGSHIELD);
    Send(shielder, EVENT_OBJECT_ENDSHIELD);
    // Lowering the shield is a second order, not an abort of the first. The starter makes a task
    // just when it is handed none, so a task that is passed in stays the one in charge.
    ASSERT_EQ(orders.size(), 2u);
    EXPECT_EQ(orders[1].kind, TASK_SHIELD);
    EXPECT_EQ(orders[1].mode, TSM_DOWN);
    EXPECT_EQ(orders[1].time, 0.0f);

    // Ends the shield task and lets the brain notice it in a frame; the same button must then
    // start nothing.
    taskEnded = true;
    shielder->GetBrain()->EventFrame(Frame());
    orders.clear();
    Send(shielder, EVENT_OBJECT_ENDSHIELD);
    EXPECT_TRUE(orders.empty()) << "no shield is up";
}

TEST_F(BrainInputTest, StoppingAProgramAbortsThePanelsTaskAndStopsTheRobot)
{
    CObject* astronaut = Selected(OBJECT_ME);
    Send(astronaut, EVENT_OBJECT_HTAKE);
    // A speed with no zero in forward or turn, so that a stop would show in the last check.
    astronaut->GetPhysics()->SetMotorSpeed(Math::Vector(1.0f, 0.0f, 0.5f));
    // No program was started here: the call must also end a task that came from the panel.
    astronaut->GetBrain()->StopProgram();
    EXPECT_EQ(TestTask::aborts, 1);
    EXPECT_FALSE(astronaut->GetBrain()->IsBusy());
    EXPECT_TRUE(MotorIs(astronaut, 1, 0, 0.5f)) << "the astronaut keeps walking as the player drives it";
}

// Burning insects and the flat ground ------------------------------------------------------------

TEST_F(BrainInputTest, ABurningAntRunsInCirclesFor15Seconds)
{
    CObject* ant = Create(OBJECT_ALIENANT);
    Send(ant, Frame());
    EXPECT_TRUE(MotorIs(ant, 0, 0, 0)) << "an idle ant stands";

    ant->SetBurn(true);
    Send(ant, Frame(0.1f));
    // The first burning frame still gives the full speed of 2; the slowing shows from the next
    // frames on.
    EXPECT_NEAR(ant->GetPhysics()->GetMotorSpeed().x, 2.0f, 1e-5f);
    for (int i = 0; i < 75; ++i)
        Send(ant, Frame(0.1f));
    // The speed falls in a straight line over 15 s: 2 * (1 - 7.5 / 15) = 1. The tolerance of 0.02
    // leaves room for one frame more, which would give 0.987.
    EXPECT_NEAR(ant->GetPhysics()->GetMotorSpeed().x, 2.0f * 0.5f, 0.02f) << "half speed after 7.5 s";
    EXPECT_NE(ant->GetPhysics()->GetMotorSpeed().z, 0.0f);
    for (int i = 0; i < 80; ++i)
        Send(ant, Frame(0.1f));
    // The 156 burning frames make 15.6 s, past the end of the run. The climb is now -1, unlike the
    // 0 of the ant that stood idle.
    EXPECT_TRUE(MotorIs(ant, 0, -1, 0)) << "still after 15 s";

    CObject* wasp = Create(OBJECT_ALIENWASP);
    wasp->SetBurn(true);
    Send(wasp, Frame());
    EXPECT_TRUE(MotorIs(wasp, 0, -1, 0)) << "a wasp just falls";
}

TEST_F(BrainInputTest, TheFlatGroundButtonWorksOnlyOnTheGround)
{
    g_build = BUILD_GFLAT;
    const struct
    {
        const char* name;
        bool land;
        float height;
        const char* message;  // none when it shows the ground
    } cases[] = {
        { "landed", true, 0.0f, nullptr },
        { "flying", false, 20.0f, "Impossible when flying" },
        { "swimming", false, -20.0f, "Impossible when swimming" },
    };
    // Without water there would be nothing to swim in. The flying and swimming rows both have land
    // false, so the height, 20 or -20, is what tells them apart.
    f.engine.GetWater()->Create(Gfx::WATER_TT, Gfx::WATER_TT, "", Gfx::Color(), Gfx::Color(), 0.0f, 0.0f,
                                Math::Vector());
    for (const auto& c : cases)
    {
        sound.played.clear();
        f.TakeMessages();
        CObject* astronaut = Selected(OBJECT_ME);
        // Ground contact and height are set by hand after the selection, and no frame runs before
        // the click that could change them.
        astronaut->GetPhysics()->SetLand(c.land);
        astronaut->SetPosition(0, Math::Vector(0.0f, c.height, 0.0f));
        Send(astronaut, EVENT_OBJECT_GFLAT);
        std::string log = f.TakeMessages();
        if (c.message == nullptr)
        {
            // Sound 68 marks that the ground is shown; the refused rows must have the message
            // instead of it.
            EXPECT_EQ(sound.Count(68), 1) << c.name;
            EXPECT_EQ(log, "") << c.name;
        }
        else
        {
            EXPECT_EQ(sound.Count(68), 0) << c.name;
            EXPECT_NE(log.find(c.message), std::string::npos) << c.name;
        }
        // The button acts at once in the brain: whether it works or is refused, no task is
        // started.
        EXPECT_TRUE(orders.empty());
        f.main->DeleteAllObjects();
    }
}

} // namespace
