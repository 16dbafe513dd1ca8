// The brain's control panel: which controls each kind of object gets and where, how their
// states follow the robot, the gauges and alarms, and the panel around the program editor.
#include "brain_fixture.h"

#include "graphics/engine/camera.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/gauge.h"
#include "ui/list.h"
#include "ui/slider.h"

#include <algorithm>

namespace
{

// The lookups below ask Panel() again on each call, so they follow a panel that was rebuilt in
// between. A test that stores a control pointer of its own has to fetch it again after a rebuild.
class BrainPanelTest : public BrainTest
{
protected:
    // Both are globals and outlive the test. Bits left set here would give an astronaut of a later
    // test flag buttons or usable building buttons that it did not ask for.
    void TearDown() override
    {
        g_build = 0;
        g_researchDone = 0;
        BrainTest::TearDown();
    }

    // A missing panel and a missing control both give null. A test that expects null therefore
    // cannot tell them apart, unless it looks at Panel() first.
    Ui::CControl* Control(EventType type) { return Panel() != nullptr ? Panel()->SearchControl(type) : nullptr; }

    // A control that does not exist counts as not enabled, so an expected false also holds for a
    // button the panel never had. Checked() works the same way.
    bool Enabled(EventType type) { return Control(type) != nullptr && Control(type)->TestState(Ui::STATE_ENABLE); }
    bool Checked(EventType type) { return Control(type) != nullptr && Control(type)->TestState(Ui::STATE_CHECK); }
};

// Layout ---------------------------------------------------------------------------------------

//! Every control a panel may have that is found by its event
const EventType PANEL_CONTROLS[] = {
    EVENT_OBJECT_PROGLIST, EVENT_OBJECT_PROGRUN, EVENT_OBJECT_PROGEDIT, EVENT_OBJECT_GASDOWN, EVENT_OBJECT_GASUP,
    EVENT_OBJECT_GRANGE, EVENT_OBJECT_HTAKE, EVENT_OBJECT_MTAKE, EVENT_OBJECT_MBACK, EVENT_OBJECT_MPOWER,
    EVENT_OBJECT_MFRONT, EVENT_OBJECT_BRESEARCH, EVENT_OBJECT_BDESTROYER, EVENT_OBJECT_GFLAT, EVENT_OBJECT_FCREATE,
    EVENT_OBJECT_FDELETE, EVENT_OBJECT_FCOLORb, EVENT_OBJECT_FCOLORv, EVENT_OBJECT_SEARCH, EVENT_OBJECT_TERRAFORM,
    EVENT_OBJECT_LIMIT, EVENT_OBJECT_RECOVER, EVENT_OBJECT_BEGSHIELD, EVENT_OBJECT_ENDSHIELD,
    EVENT_OBJECT_DIMSHIELD, EVENT_OBJECT_FIRE, EVENT_OBJECT_SPIDEREXPLO, EVENT_OBJECT_PEN0, EVENT_OBJECT_PEN8,
    EVENT_LABEL1, EVENT_OBJECT_REC, EVENT_OBJECT_STOP, EVENT_OBJECT_BHELP, EVENT_OBJECT_HELP, EVENT_OBJECT_CAMERA,
    EVENT_OBJECT_CAMERAleft, EVENT_OBJECT_CAMERAaway, EVENT_OBJECT_RESET, EVENT_OBJECT_DESELECT,
    EVENT_OBJECT_GENERGY, EVENT_OBJECT_GSHIELD, EVENT_OBJECT_CROSSHAIR, EVENT_OBJECT_TARGET, EVENT_OBJECT_CORNERul,
    EVENT_OBJECT_CORNERdr,
};

//! What a panel holds apart from the controls every robot has: help, deselect, corners
struct LayoutCase
{
    // Put into the failure messages, since all cases run in one test.
    const char* name;
    ObjectType type;
    // A trainer gets the reset button where others have deselect, and in the table its grabber
    // shows no arm buttons.
    bool trainer;
    // A toy loses EVENT_OBJECT_HELP but keeps EVENT_OBJECT_BHELP, and gains the two camera buttons
    // for left and away.
    bool toy;
    // Separates the two scribbler cases: by hand it has the pens, the label, record and stop,
    // without it just the common and program controls.
    bool manual;
    std::vector<EventType> controls;  // of PANEL_CONTROLS, in any order
    EventType action;                 // the default control, 0 none
};

// The trainer, the toy, the astronaut and the technician write their lists out instead of joining
// this one, because each lacks a member of it: deselect, help, and for the last two the camera.
const std::vector<EventType> COMMON = { EVENT_OBJECT_BHELP, EVENT_OBJECT_HELP, EVENT_OBJECT_CAMERA,
                                        EVENT_OBJECT_DESELECT, EVENT_OBJECT_CORNERul, EVENT_OBJECT_CORNERdr };
// Part of each case but the astronaut and the technician, who run no programs from their panels.
const std::vector<EventType> PROGRAMS = { EVENT_OBJECT_PROGLIST, EVENT_OBJECT_PROGRUN, EVENT_OBJECT_PROGEDIT };
// The scribblers, the spider and the wasp have neither gauge. The target bot has the shield gauge
// alone and so names it itself.
const std::vector<EventType> GAUGES = { EVENT_OBJECT_GENERGY, EVENT_OBJECT_GSHIELD };
const std::vector<EventType> FLIGHT = { EVENT_OBJECT_GASDOWN, EVENT_OBJECT_GASUP, EVENT_OBJECT_GRANGE };

// Order and duplicates do not matter in the result, because the test asks just whether a type is
// in it.
std::vector<EventType> Join(std::initializer_list<std::vector<EventType>> parts)
{
    std::vector<EventType> all;
    for (const auto& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Compares the whole of PANEL_CONTROLS with the case's list in both directions, so a control too
// many fails as well as one too few. A new panel control goes unnoticed here until it is added to
// PANEL_CONTROLS.
TEST_F(BrainPanelTest, EachKindOfObjectGetsItsControls)
{
    // Set before any selection, as the panel is built from these bits. The flag bit brings the
    // astronaut's create, delete and colour buttons. EVENT_OBJECT_GFLAT is in no case's list, so
    // it must be absent.
    g_build = BUILD_FACTORY | BUILD_FLAG;
    // The whole arm belongs to the winged grabber. The subber and the wasp have EVENT_OBJECT_MTAKE
    // without the three direction buttons.
    const std::vector<EventType> grabber = { EVENT_OBJECT_MTAKE, EVENT_OBJECT_MBACK, EVENT_OBJECT_MPOWER,
                                             EVENT_OBJECT_MFRONT };
    const std::vector<EventType> shooter = { EVENT_OBJECT_FIRE, EVENT_OBJECT_CROSSHAIR, EVENT_OBJECT_TARGET };
    const LayoutCase cases[] = {
        { "wheeled practice bot", OBJECT_PRACTICEBOT, false, false, false, Join({ COMMON, PROGRAMS, GAUGES }), EVENT_NULL },
        { "winged grabber", OBJECT_WINGEDGRABBER, false, false, false, Join({ COMMON, PROGRAMS, GAUGES, FLIGHT, grabber }),
          EVENT_OBJECT_MTAKE },
        { "trainer grabber: reset, no arm", OBJECT_WHEELEDGRABBER, true, false, false,
          { EVENT_OBJECT_BHELP, EVENT_OBJECT_HELP, EVENT_OBJECT_CAMERA, EVENT_OBJECT_RESET, EVENT_OBJECT_CORNERul,
            EVENT_OBJECT_CORNERdr, EVENT_OBJECT_PROGLIST, EVENT_OBJECT_PROGRUN, EVENT_OBJECT_PROGEDIT,
            EVENT_OBJECT_GENERGY, EVENT_OBJECT_GSHIELD },
          EVENT_NULL },
        { "tracked shooter", OBJECT_TRACKEDSHOOTER, false, false, false, Join({ COMMON, PROGRAMS, GAUGES, shooter }),
          EVENT_OBJECT_FIRE },
        { "phazer shooter", OBJECT_PHAZERSHOOTER, false, false, false, Join({ COMMON, PROGRAMS, GAUGES, shooter }),
          EVENT_OBJECT_FIRE },
        { "legged sniffer", OBJECT_LEGGEDSNIFFER, false, false, false,
          Join({ COMMON, PROGRAMS, GAUGES, { EVENT_OBJECT_SEARCH } }), EVENT_OBJECT_SEARCH },
        { "thumper", OBJECT_THUMPER, false, false, false,
          Join({ COMMON, PROGRAMS, GAUGES, { EVENT_OBJECT_TERRAFORM, EVENT_OBJECT_LIMIT } }), EVENT_OBJECT_TERRAFORM },
        { "recycler", OBJECT_RECYCLER, false, false, false,
          Join({ COMMON, PROGRAMS, GAUGES, { EVENT_OBJECT_RECOVER } }), EVENT_OBJECT_RECOVER },
        { "shielder", OBJECT_SHIELDER, false, false, false,
          Join({ COMMON, PROGRAMS, GAUGES, { EVENT_OBJECT_BEGSHIELD, EVENT_OBJECT_ENDSHIELD, EVENT_OBJECT_DIMSHIELD } }),
          EVENT_OBJECT_BEGSHIELD },
        { "subber", OBJECT_SUBBER, false, false, false, Join({ COMMON, PROGRAMS, GAUGES, { EVENT_OBJECT_MTAKE } }),
          EVENT_OBJECT_MTAKE },
        { "target bot: shield gauge only", OBJECT_TARGETBOT, false, false, false,
          Join({ COMMON, PROGRAMS, { EVENT_OBJECT_GSHIELD } }), EVENT_NULL },
        { "scribbler driven by hand", OBJECT_SCRIBBLER, false, false, true,
          Join({ COMMON, PROGRAMS,
                 { EVENT_OBJECT_PEN0, EVENT_OBJECT_PEN8, EVENT_LABEL1, EVENT_OBJECT_REC, EVENT_OBJECT_STOP } }),
          EVENT_NULL },
        { "scribbler of a program", OBJECT_SCRIBBLER, false, false, false, Join({ COMMON, PROGRAMS }), EVENT_NULL },
        { "toy practice bot", OBJECT_PRACTICEBOT, false, true, false,
          { EVENT_OBJECT_BHELP, EVENT_OBJECT_CAMERA, EVENT_OBJECT_CAMERAleft, EVENT_OBJECT_CAMERAaway,
            EVENT_OBJECT_DESELECT, EVENT_OBJECT_CORNERul, EVENT_OBJECT_CORNERdr, EVENT_OBJECT_PROGLIST,
            EVENT_OBJECT_PROGRUN, EVENT_OBJECT_PROGEDIT, EVENT_OBJECT_GENERGY, EVENT_OBJECT_GSHIELD },
          EVENT_NULL },
        { "astronaut with the flag bit", OBJECT_ME, false, false, false,
          { EVENT_OBJECT_BHELP, EVENT_OBJECT_HELP, EVENT_OBJECT_DESELECT, EVENT_OBJECT_CORNERul, EVENT_OBJECT_CORNERdr,
            EVENT_OBJECT_GASDOWN, EVENT_OBJECT_GASUP, EVENT_OBJECT_GRANGE, EVENT_OBJECT_HTAKE, EVENT_OBJECT_BRESEARCH,
            EVENT_OBJECT_BDESTROYER, EVENT_OBJECT_FCREATE, EVENT_OBJECT_FDELETE, EVENT_OBJECT_FCOLORb,
            EVENT_OBJECT_FCOLORv, EVENT_OBJECT_GSHIELD },
          EVENT_OBJECT_HTAKE },
        { "technician", OBJECT_TECH, false, false, false,
          { EVENT_OBJECT_BHELP, EVENT_OBJECT_HELP, EVENT_OBJECT_DESELECT, EVENT_OBJECT_CORNERul, EVENT_OBJECT_CORNERdr,
            EVENT_OBJECT_HTAKE, EVENT_OBJECT_GSHIELD },
          EVENT_OBJECT_HTAKE },
        { "spider", OBJECT_ALIENSPIDER, false, false, false, Join({ COMMON, PROGRAMS, { EVENT_OBJECT_SPIDEREXPLO } }),
          EVENT_OBJECT_SPIDEREXPLO },
        { "wasp", OBJECT_ALIENWASP, false, false, false, Join({ COMMON, PROGRAMS, FLIGHT, { EVENT_OBJECT_MTAKE } }),
          EVENT_OBJECT_MTAKE },
    };

    for (const LayoutCase& c : cases)
    {
        // The three flags have to be set between creation and selection, because selecting builds
        // the panel and the flags decide what goes into it.
        CObject* object = Create(c.type);
        object->SetTrainer(c.trainer);
        object->SetToy(c.toy);
        object->SetManual(c.manual);
        if (c.type == OBJECT_TECH)
            object->SetSelect(true, false);  // never the player's to select: its panel as it would be
        else
            ASSERT_TRUE(f.main->SelectObject(object, false)) << c.name;
        // Stops at once with the case's name. Without a panel each expected control would fail on
        // its own and bury the cause.
        ASSERT_NE(Panel(), nullptr) << c.name;

        for (EventType type : PANEL_CONTROLS)
        {
            // For the thumper, for example, EVENT_OBJECT_TERRAFORM is in the list and must be
            // found, while EVENT_OBJECT_SEARCH is not and must give null.
            bool expected = std::find(c.controls.begin(), c.controls.end(), type) != c.controls.end();
            EXPECT_EQ(Control(type) != nullptr, expected) << c.name << ": " << ParseEventType(type);
        }
        // A pass of its own for the default control: exactly the case's action may carry the
        // state. With EVENT_NULL no entry of PANEL_CONTROLS matches, so none of them may be the
        // default.
        for (EventType type : PANEL_CONTROLS)
        {
            bool isDefault = Control(type) != nullptr && Control(type)->TestState(Ui::STATE_DEFAULT);
            EXPECT_EQ(isDefault, type == c.action) << c.name << ": default " << ParseEventType(type);
        }
        // Each case must start without a selection or a panel from the one before, or the lookups
        // could find the controls of the wrong object.
        f.main->DeselectAll();
        f.main->DeleteAllObjects();
    }
}

// Two settings that take controls away: retro mode belongs to the game and removes the program
// list and run button, while the option belongs to one astronaut and removes the flight gauge.
TEST_F(BrainPanelTest, TheRetroModeAndTheFlyingOptionLeaveControlsOut)
{
    f.main->SetRetroMode(true);
    Selected(OBJECT_WHEELEDGRABBER);
    EXPECT_EQ(Control(EVENT_OBJECT_PROGLIST), nullptr);
    EXPECT_EQ(Control(EVENT_OBJECT_PROGRUN), nullptr);
    // Switched off again before the next panel, so that what the astronaut lacks comes from its
    // option alone.
    f.main->SetRetroMode(false);

    CObject* astronaut = Create(OBJECT_ME);
    // Has to come before the selection that builds the panel. The gas buttons must survive it,
    // which shows that the option removes the gauge and not the whole flight group.
    astronaut->SetOption(2);
    f.main->SelectObject(astronaut, false);
    EXPECT_EQ(Control(EVENT_OBJECT_GRANGE), nullptr) << "an astronaut without jet pack";
    EXPECT_NE(Control(EVENT_OBJECT_GASUP), nullptr);
}

// Positions and sizes are fractions of a screen of 640 by 480 units, hence the divisions
// throughout.
TEST_F(BrainPanelTest, ThePanelLeavesTheMiniMapItsRoomAndPlacesTheActionButton)
{
    for (bool map : { true, false })
    {
        // Set before Selected(), since the width is decided when the panel is built.
        f.main->SetShowMap(map);
        CObject* robot = Selected(OBJECT_WHEELEDSNIFFER);
        // With the map the panel takes 540 of 640 units, which is 0.84375, and leaves 100 units
        // free. Without it the width is 1.0.
        const float width = (map ? 540.0f : 640.0f) / 640.0f;
        EXPECT_FLOAT_EQ(Panel()->GetDim().x, width);
        EXPECT_FLOAT_EQ(Panel()->GetDim().y, 86.0f / 480.0f);
        Ui::CControl* label = Control(EVENT_LABEL0);
        ASSERT_NE(label, nullptr);
        EXPECT_FLOAT_EQ(label->GetDim().x, width);
        std::string name;
        robot->GetTooltipName(name);
        EXPECT_EQ(label->GetName(), name);

        // The same numbers are expected in both rounds: the action button keeps its place and does
        // not move or stretch with the panel's width.
        Ui::CControl* search = Control(EVENT_OBJECT_SEARCH);
        EXPECT_FLOAT_EQ(search->GetPos().x, 257.1f / 640.0f);
        EXPECT_FLOAT_EQ(search->GetPos().y, 19.5f / 480.0f);
        EXPECT_FLOAT_EQ(search->GetDim().x, 33.0f / 640.0f);
        EXPECT_EQ(search->GetIcon(), 40);
        f.main->DeleteAllObjects();
    }
}

// A building button is there in each case, and STATE_DEAD tells whether the building is available.
// The factory and the destroyer need their build bit alone, the tower and the nuclear plant need a
// research bit too.
TEST_F(BrainPanelTest, TheAstronautsBuildingButtonsFollowTheBuildAndResearchBits)
{
    const struct
    {
        EventType button;
        int build;
        int research;
        // Whether the button is free of STATE_DEAD. False does not mean that the button is
        // missing.
        bool alive;
    } cases[] = {
        { EVENT_OBJECT_BFACTORY, BUILD_FACTORY, 0, true },
        { EVENT_OBJECT_BFACTORY, BUILD_DERRICK, 0, false },
        { EVENT_OBJECT_BTOWER, BUILD_TOWER, 0, false },
        { EVENT_OBJECT_BTOWER, BUILD_TOWER, RESEARCH_TOWER, true },
        { EVENT_OBJECT_BNUCLEAR, BUILD_NUCLEAR, RESEARCH_ATOMIC, true },
        { EVENT_OBJECT_BNUCLEAR, 0, RESEARCH_ATOMIC, false },
        { EVENT_OBJECT_BDESTROYER, BUILD_DESTROYER, 0, true },
    };
    for (const auto& c : cases)
    {
        // Both globals are assigned in each round, so nothing carries over from the case before.
        // The astronaut is created afterwards, because its panel reads them when it is built.
        g_build = c.build;
        g_researchDone = c.research;
        Selected(OBJECT_ME);
        ASSERT_NE(Control(c.button), nullptr);
        EXPECT_EQ(!Control(c.button)->TestState(Ui::STATE_DEAD), c.alive) << ParseEventType(c.button) << " build "
                                                                             << c.build;
        EXPECT_EQ(Control(EVENT_OBJECT_GFLAT), nullptr) << "without the flat-ground bit";
        f.main->DeleteAllObjects();
    }
}

// State refresh --------------------------------------------------------------------------------

TEST_F(BrainPanelTest, TheProgramButtonsFollowTheSelectedSlotAndTheRunningProgram)
{
    // Takes one robot through an empty slot, a filled one, a running program and a stopped one,
    // and looks at the same buttons each time.
    CObject* robot = Selected(OBJECT_WHEELEDGRABBER);
    CBrain* brain = robot->GetBrain();
    EXPECT_FALSE(Enabled(EVENT_OBJECT_PROGRUN)) << "an empty slot cannot run";
    EXPECT_TRUE(Enabled(EVENT_OBJECT_PROGEDIT));

    brain->SendProgram(0, Counter().c_str());
    // The program went straight to the brain and not through the panel, so the panel is told to
    // refresh before its list and buttons are read.
    Send(robot, EVENT_UPDINTERFACE);
    // Fetched after the refresh and used to the end of the test, which holds as long as starting
    // and stopping a program do not rebuild the panel.
    Ui::CList* list = static_cast<Ui::CList*>(Control(EVENT_OBJECT_PROGLIST));
    // The list counts from 1 while the brain counts from 0. Slot 0 reads "1: Count", and the empty
    // slot 1 shows its bare number, "2".
    EXPECT_STREQ(list->GetItemName(0), "1: Count");
    EXPECT_STREQ(list->GetItemName(1), "2");
    EXPECT_TRUE(Enabled(EVENT_OBJECT_PROGRUN));
    EXPECT_EQ(Control(EVENT_OBJECT_PROGRUN)->GetIcon(), 21);

    // The same event starts and stops: here nothing runs, so it starts the slot, and further down
    // it ends the running program. The icon changes from 21 to 8 to show which of the two a click
    // would do.
    Send(robot, EVENT_OBJECT_PROGRUN);
    ASSERT_TRUE(brain->IsProgram());
    EXPECT_EQ(Control(EVENT_OBJECT_PROGRUN)->GetIcon(), 8);
    EXPECT_TRUE(Enabled(EVENT_OBJECT_PROGRUN)) << "it stops the program";
    EXPECT_TRUE(Enabled(EVENT_OBJECT_PROGEDIT)) << "a running program can be watched in the editor";
    EXPECT_FALSE(Enabled(EVENT_OBJECT_PROGLIST));
    // While a program drives the robot, orders by hand are locked. The button must come back when
    // the program stops, which the last lines check.
    EXPECT_FALSE(Enabled(EVENT_OBJECT_MTAKE));
    EXPECT_TRUE(list->GetBlink());

    Send(robot, EVENT_OBJECT_PROGRUN);
    EXPECT_FALSE(brain->IsProgram());
    EXPECT_TRUE(Enabled(EVENT_OBJECT_MTAKE));
    EXPECT_FALSE(list->GetBlink());
}

// In each of the three groups one button is checked at a time, so every step looks at the new
// choice and at one that must not be checked.
TEST_F(BrainPanelTest, ChecksShowTheGrabSideThePenAndTheFlagColour)
{
    CObject* grabber = Selected(OBJECT_WHEELEDGRABBER);
    Send(grabber, EVENT_OBJECT_MPOWER);
    EXPECT_TRUE(Checked(EVENT_OBJECT_MPOWER));
    EXPECT_FALSE(Checked(EVENT_OBJECT_MFRONT));
    f.main->DeleteAllObjects();

    CObject* scribbler = Create(OBJECT_SCRIBBLER);
    // The pens are on the panel just for a scribbler driven by hand, so this has to precede the
    // selection.
    scribbler->SetManual(true);
    f.main->SelectObject(scribbler, false);
    EXPECT_TRUE(Checked(EVENT_OBJECT_PEN0)) << "the pen starts up";
    Send(scribbler, EVENT_OBJECT_PEN6);
    // The pen change is a task. The flag makes the test's task report its end, and the next frame
    // lets the brain notice that and update the checks.
    taskEnded = true;
    scribbler->GetBrain()->EventFrame(Frame());
    EXPECT_FALSE(Checked(EVENT_OBJECT_PEN0));
    EXPECT_TRUE(Checked(EVENT_OBJECT_PEN6));
    EXPECT_FALSE(Checked(EVENT_OBJECT_PEN1));
    f.main->DeleteAllObjects();

    // Without this bit the panel would have no colour buttons, and Checked() would be false for
    // all of them.
    g_build = BUILD_FLAG;
    CObject* astronaut = Selected(OBJECT_ME);
    EXPECT_TRUE(Checked(EVENT_OBJECT_FCOLORb));
    Send(astronaut, EVENT_OBJECT_FCOLORy);
    EXPECT_TRUE(Checked(EVENT_OBJECT_FCOLORy));
    EXPECT_FALSE(Checked(EVENT_OBJECT_FCOLORb));
}

// Follows the shield through three states: down, rising and held. One of the two buttons is
// enabled when it is down or held, and neither while it rises.
TEST_F(BrainPanelTest, TheShieldButtonsTakeTurnsAndTheSliderShowsTheRadius)
{
    g_unit = 4.0f;
    CObject* shielder = Selected(OBJECT_SHIELDER);
    shielder->SetParam(0.5f);
    Send(shielder, EVENT_UPDINTERFACE);
    EXPECT_TRUE(Enabled(EVENT_OBJECT_BEGSHIELD));
    EXPECT_FALSE(Enabled(EVENT_OBJECT_ENDSHIELD));
    Ui::CSlider* slider = static_cast<Ui::CSlider*>(Control(EVENT_OBJECT_DIMSHIELD));
    // The slider maps the parameter's range 0 to 1 onto 10 to 25, so 0.5 shows as 17.5.
    EXPECT_FLOAT_EQ(slider->GetVisibleValue(), 10.0f + 15.0f * 0.5f);

    Send(shielder, EVENT_OBJECT_BEGSHIELD);
    // Stops here if the order is not the shield's, because the mode and time below have a meaning
    // for that task alone.
    ASSERT_EQ(orders.back().kind, TASK_SHIELD);
    EXPECT_EQ(orders.back().mode, TSM_UP);
    EXPECT_EQ(orders.back().time, 1000.0f);
    EXPECT_FALSE(Enabled(EVENT_OBJECT_BEGSHIELD)) << "the shield is rising";
    EXPECT_FALSE(Enabled(EVENT_OBJECT_ENDSHIELD));

    // A shield that holds its bubble is not busy: it can be lowered, and the action key does so.
    TestTask::busy = false;
    // Clearing the busy flag changes nothing on the panel by itself; the refresh makes the buttons
    // follow it.
    Send(shielder, EVENT_UPDINTERFACE);
    EXPECT_FALSE(Enabled(EVENT_OBJECT_BEGSHIELD));
    EXPECT_TRUE(Enabled(EVENT_OBJECT_ENDSHIELD));
    EXPECT_TRUE(Control(EVENT_OBJECT_ENDSHIELD)->TestState(Ui::STATE_DEFAULT));

    // The rebuilt panel has a slider of its own.
    slider = static_cast<Ui::CSlider*>(Control(EVENT_OBJECT_DIMSHIELD));
    // The event carries no value, so the brain has to read the slider. This runs the mapping
    // backwards: (25 - 10) / 15 gives the parameter 1.0.
    slider->SetVisibleValue(25.0f);
    Send(shielder, EVENT_OBJECT_DIMSHIELD);
    EXPECT_FLOAT_EQ(shielder->GetParam(), 1.0f);
}

// Timed refresh ----------------------------------------------------------------------------------

TEST_F(BrainPanelTest, AWeakCellBeepsOnceASecondAndAnEmptyOneDoesNot)
{
    // Each case runs 30 frames of 0.1 seconds, so three seconds at one beep a second make three
    // beeps for the weak cell. The half-full cell and the empty one must stay silent.
    const struct
    {
        float energy;
        int beeps;
    } cases[] = { { 0.15f, 3 }, { 0.0f, 0 }, { 0.5f, 0 } };
    for (const auto& c : cases)
    {
        // Sounds of the previous case would otherwise be added to this one's count.
        sound.played.clear();
        CObject* robot = Selected(OBJECT_WHEELEDGRABBER);
        CObject* cell = Create(OBJECT_POWERCELL);
        cell->SetEnergy(c.energy);
        // The cell's energy is set before the robot gets it, so the first frame already sees the
        // level of the case.
        robot->SetPower(cell);
        for (int i = 0; i < 30; ++i)
            robot->GetBrain()->EventFrame(Frame(0.1f));
        EXPECT_EQ(sound.Count(31), c.beeps) << c.energy;
        f.main->DeleteAllObjects();
    }
}

// The alarm needs two things, a robot off the ground and little range left in the reactor, and
// both are set by hand here.
TEST_F(BrainPanelTest, TheReactorAlarmSwellsWhileFlyingLowAndFadesOnLanding)
{
    CObject* robot = Selected(OBJECT_WINGEDGRABBER);
    CPhysics* physics = robot->GetPhysics();
    physics->SetLand(false);
    physics->SetReactorRange(0.1f);
    // One second in ten frames. An alarm started anew in each frame would be counted ten times, so
    // a count of one shows that the brain remembers the sound it started.
    for (int i = 0; i < 10; ++i)
        robot->GetBrain()->EventFrame(Frame(0.1f));
    ASSERT_EQ(sound.Count(72), 1) << "started once, then it loops";
    EXPECT_TRUE(sound.played.back().loop);
    // Guards the two index accesses below. The first step swells the sound and goes on to the
    // second, which repeats.
    ASSERT_GE(sound.steps.size(), 2u);
    EXPECT_EQ(sound.steps[0].next, SOUND_NEXT_CONTINUE);
    EXPECT_EQ(sound.steps[1].next, SOUND_NEXT_LOOP);

    // The range stays at 0.1, so landing alone has to end the alarm.
    physics->SetLand(true);
    robot->GetBrain()->EventFrame(Frame(0.1f));
    // Landing adds exactly one step, which fades to amplitude 0 in one second and then stops the
    // sound. The count also shows that the ten frames in the air queued no more than the first
    // two.
    ASSERT_EQ(sound.steps.size(), 3u);
    EXPECT_EQ(sound.steps[2].amplitude, 0.0f);
    EXPECT_EQ(sound.steps[2].time, 1.0f);
    EXPECT_EQ(sound.steps[2].next, SOUND_NEXT_STOP);
}

// The crosshair, the target mark and the corners exist on the panel in either camera; the brain
// shows or hides them in its timed refresh.
TEST_F(BrainPanelTest, TheAimingViewShowsOnlyInTheOnboardCamera)
{
    CObject* shooter = Selected(OBJECT_WHEELEDSHOOTER);
    Gfx::CCamera* camera = f.main->GetCamera();
    const EventType aiming[] = { EVENT_OBJECT_CROSSHAIR, EVENT_OBJECT_TARGET, EVENT_OBJECT_CORNERul };

    camera->SetType(Gfx::CAM_TYPE_BACK);
    // The refresh comes about every tenth of a second. A frame of 0.2 seconds is sure to reach it,
    // where a shorter one could leave the old state in place.
    shooter->GetBrain()->EventFrame(Frame(0.2f));
    for (EventType type : aiming)
        EXPECT_FALSE(Control(type)->TestState(Ui::STATE_VISIBLE)) << ParseEventType(type);

    camera->SetType(Gfx::CAM_TYPE_ONBOARD);
    shooter->SetGunGoalH(0.1f);
    shooter->GetBrain()->EventFrame(Frame(0.2f));
    for (EventType type : aiming)
        EXPECT_TRUE(Control(type)->TestState(Ui::STATE_VISIBLE)) << ParseEventType(type);
    // The angle is read back, so the check holds whatever the setter made of 0.1. If the value is
    // kept, x is 0.1 * 0.5 + 0.45 = 0.5, the middle of the screen.
    EXPECT_NEAR(Control(EVENT_OBJECT_CROSSHAIR)->GetPos().x, shooter->GetGunGoalH() * 0.5f + 0.45f, 1e-6f);

    // Camera and angle are unchanged, so the crosshair can vanish for this reason alone.
    f.main->SetFriendAim(true);
    shooter->GetBrain()->EventFrame(Frame(0.2f));
    EXPECT_FALSE(Control(EVENT_OBJECT_CROSSHAIR)->TestState(Ui::STATE_VISIBLE)) << "over a friend: no aim";
    f.main->SetFriendAim(false);
}

// The editor -------------------------------------------------------------------------------------

TEST_F(BrainPanelTest, TheEditorTakesThePanelsPlaceAndGivesItBack)
{
    CObject* robot = Selected(OBJECT_WHEELEDGRABBER);
    robot->GetBrain()->SendProgram(0, Counter().c_str());
    // The panel and the editor never stand side by side: opening the editor window removes the
    // panel and sets the edit lock, closing it undoes both.
    Send(robot, EVENT_OBJECT_PROGEDIT);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_NE(f.main->GetInterface()->SearchControl(EVENT_WINDOW3), nullptr);
    EXPECT_TRUE(f.main->GetEditLock());

    // Only the editor's own buttons act on the robot, and the panel waits for the editor to close.
    Send(robot, EVENT_OBJECT_MTAKE);
    EXPECT_TRUE(orders.empty());
    // A refresh normally brings the panel up to date. With the editor open it must not build one
    // beneath it.
    Send(robot, EVENT_UPDINTERFACE);
    EXPECT_EQ(Panel(), nullptr);

    // OK compiles the text first and closes because it has no errors. The next test shows the
    // other outcome.
    Send(robot, EVENT_STUDIO_OK);
    EXPECT_EQ(f.main->GetInterface()->SearchControl(EVENT_WINDOW3), nullptr);
    EXPECT_FALSE(f.main->GetEditLock());
    EXPECT_NE(Panel(), nullptr);
}

TEST_F(BrainPanelTest, TheEditorStaysOpenOnAProgramThatDoesNotCompileUnlessCancelled)
{
    CObject* robot = Selected(OBJECT_WHEELEDGRABBER);
    CBrain* brain = robot->GetBrain();
    brain->SendProgram(0, Counter().c_str());
    Send(robot, EVENT_OBJECT_PROGEDIT);
    Ui::CWindow* editor = static_cast<Ui::CWindow*>(f.main->GetInterface()->SearchControl(EVENT_WINDOW3));
    ASSERT_NE(editor, nullptr);
    Ui::CEdit* edit = static_cast<Ui::CEdit*>(editor->SearchControl(EVENT_STUDIO_EDIT));
    ASSERT_NE(edit, nullptr);
    // A position of 0 means that the editor's text begins with the program, not merely that it
    // occurs somewhere.
    EXPECT_EQ(std::string(edit->GetText()).find("extern void object::Count()"), 0u) << "the slot's program";

    // The missing value after the equals sign is the compile error. The text is in the editor
    // alone until a button takes it over.
    edit->SetText("extern void object::Count() { int n = ; }", false);
    Send(robot, EVENT_STUDIO_OK);
    EXPECT_NE(f.main->GetInterface()->SearchControl(EVENT_WINDOW3), nullptr) << "OK refuses a program with errors";
    EXPECT_EQ(Panel(), nullptr);

    // The editor's run button compiles and starts the slot; its start comes back as PROGSTART.
    edit->SetText(Counter("Fixed").c_str(), false);
    Send(robot, EVENT_STUDIO_RUN);
    Event start;
    // Events queued before the start are dropped. The loop also ends when the queue runs empty, so
    // the type must be checked afterwards.
    while (f.app.GetEventQueue()->GetEvent(start) && start.type != EVENT_OBJECT_PROGSTART)
    {
    }
    ASSERT_EQ(start.type, EVENT_OBJECT_PROGSTART);
    // No game loop runs here to hand queued events on, so the test passes the start to the robot
    // itself. Until then the slot is not running.
    Send(robot, start);
    EXPECT_EQ(brain->GetProgram(), 0);

    // Cancel closes without the compile check that kept the window open after OK.
    Send(robot, EVENT_STUDIO_CANCEL);
    EXPECT_EQ(f.main->GetInterface()->SearchControl(EVENT_WINDOW3), nullptr);
    EXPECT_NE(Panel(), nullptr);
    EXPECT_TRUE(brain->IsProgram()) << "closing the editor leaves the program running";
}

// Closing the editor usually puts the panel back. When the robot itself goes, that step must be
// left out, or the interface would keep a panel for a deleted object.
TEST_F(BrainPanelTest, DeletingARobotWhoseEditorIsOpenLeavesNoPanel)
{
    CObject* robot = Selected(OBJECT_WHEELEDGRABBER);
    robot->GetBrain()->SendProgram(0, Counter().c_str());
    Send(robot, EVENT_OBJECT_PROGEDIT);
    ASSERT_NE(f.main->GetInterface()->SearchControl(EVENT_WINDOW3), nullptr);

    Manager()->DeleteObject(robot);
    EXPECT_EQ(Panel(), nullptr) << "no panel of a robot that is gone";
    EXPECT_EQ(f.main->GetInterface()->SearchControl(EVENT_WINDOW3), nullptr);
    // The lock was set for the editor and has to go with it, since no button is left that could
    // clear it.
    EXPECT_FALSE(f.main->GetEditLock());
}

} // namespace
