// The automation base: the standard control window and its gauges, the pause, the error shown
// on selection, and the saved keys with the phase frame every phase machine writes.
#include "auto_fixture.h"

#include "app/pausemanager.h"
#include "ui/label.h"

#include <cstring>

namespace
{

//! A kind with a phase machine of three phases: 1 idle (2 s), 2 working (30 s), 3 a phase that
//! does not advance. It advances the order's gauge as the kinds do.
class ProbeAuto : public CAuto
{
public:
    explicit ProbeAuto(CObject* object) : CAuto(object) {}

    // The base gets each event, in a pause too. The probe's own step is limited to frames outside
    // a pause, because EventProgress adds the time it is given to the order.
    bool EventProcess(const Event& event) override
    {
        CAuto::EventProcess(event);
        if (!m_engine->GetPause() && event.type == EVENT_FRAME)
            EventProgress(event.rTime);
        // The base's answer is dropped; the probe never stops an event.
        return true;
    }
    // Hands out a field, so that a test can choose what a selection reports.
    Error GetError() override { return error; }
    bool Write(std::string& line) override
    {
        // Phase 1 is idle: false with the line untouched means there is nothing to save. The other
        // phases write the frame.
        if (cycle.phase == 1)
            return false;
        return WritePhaseFrame(line, cycle.phase, cycle.progress, cycle.speed);
    }
    bool Read(const char* line) override
    {
        // Each pair is a phase and its length in seconds; a phase not listed makes the read fail.
        // The 1 after the list is the phase taken when the line names none. The length also stands
        // in for an unusable speed: 30 s gives 1/30, while 0 marks a phase without a speed of its
        // own. The cycle's fields are passed to be filled in and keep their values when the frame
        // is refused.
        return ReadPhaseFrame(line, { { 1, 2.0f }, { 2, 30.0f }, { 3, 0.0f } }, 1, cycle.phase, cycle.progress,
                              cycle.speed);
    }

    // These four open up the base's members, so that a test can compare them before and after
    // saving.
    float Time() const { return m_time; }
    float ProgressTime() const { return m_progressTime; }
    float ProgressTotal() const { return m_progressTotal; }
    ObjectType Type() const { return m_type; }

    // Idle, at the start, with a speed of 0.5, which is one over the idle phase's 2 s. The tests
    // of refused lines expect exactly these three values to remain.
    Cycle cycle{ 1, 0.0f, 0.5f };
    Error error = ERR_OK;
};

// The probe runs inside a real converter, so the window, the shield and the name on the label come
// from an ordinary building while the phases are under the test's control.
class AutoBaseTest : public AutoTest
{
protected:
    //! A converter running the probe in place of its own automation
    ProbeAuto* Probe(CObject*& object)
    {
        // The building goes out through the reference and the probe through the return value,
        // since the tests drive frames on the one and read the state of the other. A failed
        // creation returns null, which each caller asserts on.
        object = Make(OBJECT_CONVERTER);
        if (object == nullptr)
            return nullptr;
        auto* probe = new ProbeAuto(object);
        ReplaceAuto(object, probe);
        return probe;
    }

    float GaugeLevel(EventType type)
    {
        // The cast is unchecked, so the event must belong to a gauge. A missing control gives -1,
        // which no test expects as a level, so the comparison fails instead of a null pointer
        // being read.
        auto* gauge = static_cast<Ui::CGauge*>(Control(type));
        return gauge != nullptr ? gauge->GetLevel() : -1.0f;
    }
};

// The control window ---------------------------------------------------------------------------

TEST_F(AutoBaseTest, StandardWindowHasItsControlsAndADeleteButtonUnlessTheBuildingMustStay)
{
    const struct
    {
        ObjectType type;
        bool deletable;
    } rows[] = {
        { OBJECT_CONVERTER, true },  { OBJECT_DERRICK, true }, { OBJECT_BOTFACTORY, true },
        { OBJECT_SPACESHIP, false }, { OBJECT_VAULT, false },  { OBJECT_HOUSTON, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.type);
        CObject* building = Make(row.type);
        ASSERT_NE(building, nullptr);
        // Selecting opens the control window and deselecting closes it again, which the end of the
        // loop body checks.
        building->SetSelect(true);
        ASSERT_NE(Window(), nullptr);
        for (EventType type : { EVENT_OBJECT_GPROGRESS, EVENT_OBJECT_BHELP, EVENT_OBJECT_HELP, EVENT_OBJECT_DESELECT,
                                EVENT_OBJECT_GSHIELD })
            EXPECT_NE(Control(type), nullptr) << type;
        // One comparison covers both directions: the button has to be there for a deletable
        // building and has to be absent for the others.
        EXPECT_EQ(Control(EVENT_OBJECT_DELETE) != nullptr, row.deletable);

        std::string name;
        building->GetTooltipName(name);
        ASSERT_NE(Control(EVENT_LABEL0), nullptr);
        EXPECT_EQ(Control(EVENT_LABEL0)->GetName(), name);

        building->SetSelect(false);
        EXPECT_EQ(Window(), nullptr);
        // Removed before the next row, so that only one building of the table exists at a time.
        Manager()->DeleteObject(building);
    }
}

// Positions are fractions of a 640 by 480 screen, and cell n starts 3 + 33 * n pixels in. Cell
// 13.4 starts at 445.2 pixels, about 0.6956 of the width.
TEST_F(AutoBaseTest, ControlsSitInCellsOfThirtyThreePixels)
{
    CObject* building = Make(OBJECT_CONVERTER);
    building->SetSelect(true);
    ASSERT_NE(Control(EVENT_OBJECT_DESELECT), nullptr);
    // Cell (13.4, 0), one cell big
    EXPECT_FLOAT_EQ(Control(EVENT_OBJECT_DESELECT)->GetPos().x, (3.0f + 13.4f * 33.0f) / 640.0f);
    EXPECT_FLOAT_EQ(Control(EVENT_OBJECT_DESELECT)->GetPos().y, 3.0f / 480.0f);
    EXPECT_FLOAT_EQ(Control(EVENT_OBJECT_DESELECT)->GetDim().x, 33.0f / 640.0f);
    // Width and height are divided by different sizes, so a square cell has two different
    // fractions, about 0.0516 and 0.0688.
    EXPECT_FLOAT_EQ(Control(EVENT_OBJECT_DESELECT)->GetDim().y, 33.0f / 480.0f);
    // The shield gauge: 14 pixels wide, two cells high, at cell (14.9, 0)
    ASSERT_NE(Control(EVENT_OBJECT_GSHIELD), nullptr);
    EXPECT_FLOAT_EQ(Control(EVENT_OBJECT_GSHIELD)->GetPos().x, (3.0f + 14.9f * 33.0f) / 640.0f);
    EXPECT_FLOAT_EQ(Control(EVENT_OBJECT_GSHIELD)->GetDim().x, 14.0f / 640.0f);
    EXPECT_FLOAT_EQ(Control(EVENT_OBJECT_GSHIELD)->GetDim().y, 66.0f / 480.0f);
}

TEST_F(AutoBaseTest, ProgressGaugeShowsWhileBusyAndRefreshesTenTimesASecondUnlessPaused)
{
    CObject* building = nullptr;
    ProbeAuto* probe = Probe(building);
    ASSERT_NE(probe, nullptr);
    building->SetShield(0.25f);
    // Busy and the total are set before the selection, so the gauge has to be visible from the
    // moment the window opens.
    probe->SetBusy(true);
    probe->InitProgressTotal(10.0f);
    building->SetSelect(true);
    EXPECT_TRUE(State(EVENT_OBJECT_GPROGRESS, Ui::STATE_VISIBLE));

    Run({ building }, 1.0f);
    // One second of ten is 0.1. The gauge may lag by up to a tenth of a second, 0.01 of this
    // order, and the tolerance is just above that.
    EXPECT_NEAR(GaugeLevel(EVENT_OBJECT_GPROGRESS), 0.1f, 0.011f);
    EXPECT_FLOAT_EQ(GaugeLevel(EVENT_OBJECT_GSHIELD), 0.25f);

    // A frame of less than a tenth of a second after a refresh leaves the gauges alone.
    Frame({ building }, 0.05f);
    const float shown = GaugeLevel(EVENT_OBJECT_GPROGRESS);
    Frame({ building }, 0.02f);
    // Without the wait between refreshes, 0.02 s of a 10 s order would move the level by 0.002,
    // far more than this comparison allows.
    EXPECT_FLOAT_EQ(GaugeLevel(EVENT_OBJECT_GPROGRESS), shown);

    CPauseManager::GetInstancePointer()->SetPause(PAUSE_USER);
    // Read once the pause is on, so that any later change would have to come from a paused frame.
    const float time = probe->Time();
    // A full second would hold about ten refreshes if the pause were ignored.
    Run({ building }, 1.0f);
    EXPECT_FLOAT_EQ(probe->Time(), time);
    EXPECT_FLOAT_EQ(GaugeLevel(EVENT_OBJECT_GPROGRESS), shown);
    // The pause manager is one shared instance, so the pause has to be lifted by hand or it would
    // outlast this check.
    CPauseManager::GetInstancePointer()->ClearPause();

    probe->SetBusy(false);
    // Called directly because no frame runs in between; it brings the gauge's visibility in line
    // with the busy flag.
    probe->UpdateInterface();
    EXPECT_FALSE(State(EVENT_OBJECT_GPROGRESS, Ui::STATE_VISIBLE));
}

TEST_F(AutoBaseTest, SelectingABuildingShowsWhatKeepsItFromWorking)
{
    CObject* building = nullptr;
    ProbeAuto* probe = Probe(building);
    ASSERT_NE(probe, nullptr);
    // Reading the messages also empties them, so the later comparisons see only what the selection
    // adds.
    Messages();
    probe->error = static_cast<Error>(180);
    building->SetSelect(true);
    EXPECT_EQ(Messages(), Text(static_cast<Error>(180)) + "\n");

    // The error is shown by the act of selecting, so the building has to be let go before it can
    // be selected anew.
    building->SetSelect(false);
    probe->error = ERR_OK;
    building->SetSelect(true);
    // With no error, the selection must add no message at all, not even an empty line.
    EXPECT_EQ(Messages(), "");
}

TEST_F(AutoBaseTest, InterfaceHelpersSetTheirStateBitAndIgnoreMissingControls)
{
    CObject* building = Make(OBJECT_CONVERTER);
    building->SetSelect(true);
    Ui::CWindow* window = Window();
    ASSERT_NE(window, nullptr);

    CAuto::CheckInterface(window, EVENT_OBJECT_DESELECT, true);
    CAuto::EnableInterface(window, EVENT_OBJECT_HELP, false);
    CAuto::VisibleInterface(window, EVENT_OBJECT_BHELP, false);
    // This helper works the other way round from the three before it: false sets STATE_DEAD and
    // true clears it.
    CAuto::DeadInterface(window, EVENT_OBJECT_DELETE, false);
    EXPECT_TRUE(State(EVENT_OBJECT_DESELECT, Ui::STATE_CHECK));
    EXPECT_FALSE(State(EVENT_OBJECT_HELP, Ui::STATE_ENABLE));
    EXPECT_FALSE(State(EVENT_OBJECT_BHELP, Ui::STATE_VISIBLE));
    EXPECT_TRUE(State(EVENT_OBJECT_DELETE, Ui::STATE_DEAD));
    CAuto::DeadInterface(window, EVENT_OBJECT_DELETE, true);
    EXPECT_FALSE(State(EVENT_OBJECT_DELETE, Ui::STATE_DEAD));

    // Neither a missing control nor a missing window is an error.
    CAuto::CheckInterface(window, EVENT_OBJECT_FACTORYwa, true);
    // No expectation follows; the test passes when both calls simply return.
    CAuto::DeadInterface(nullptr, EVENT_OBJECT_DELETE, false);
}

// Saved keys -----------------------------------------------------------------------------------

TEST_F(AutoBaseTest, AnIdleKindWritesNothingAndALineWithoutItsFrameLeavesItAsItWas)
{
    CObject* building = nullptr;
    ProbeAuto* probe = Probe(building);
    ASSERT_NE(probe, nullptr);
    // Still in phase 1, so the probe's Write adds nothing.
    EXPECT_EQ(Saved(probe), "");

    // The other keys are all valid, so only the absent aExist can cause the refusal. The next line
    // tries the same with aExist=0.
    EXPECT_FALSE(probe->Read(" aPhase=2 aProgress=0.5 aSpeed=3 aBusy=1"));
    EXPECT_FALSE(probe->Read(" aExist=0 aPhase=2 aProgress=0.5 aSpeed=3 aBusy=1"));
    // A reader that filled in fields before checking aExist would leave phase 2 and progress 0.5
    // here.
    EXPECT_EQ(probe->cycle.phase, 1);
    EXPECT_FLOAT_EQ(probe->cycle.progress, 0.0f);
    EXPECT_FLOAT_EQ(probe->cycle.speed, 0.5f);
    EXPECT_FALSE(probe->GetBusy());
}

TEST_F(AutoBaseTest, SavedFloatsReadBackToTheSameFloat)
{
    CObject* building = nullptr;
    ProbeAuto* probe = Probe(building);
    ASSERT_NE(probe, nullptr);
    probe->cycle.phase = 2;
    // One third, like the other fractions below, has no exact binary form, so it survives only
    // when enough digits are written.
    probe->cycle.progress = 1.0f / 3.0f;
    probe->cycle.speed = 1.0f / 30.0f;       // "%.2f" would give 0.03: 33 s in place of 30
    probe->SetBusy(true);
    probe->InitProgressTotal(0.004f);  // "%.2f" would give 0 and a division by it
    // Gives the order's elapsed time a small value of its own before the frames run.
    probe->EventProgress(0.001f);
    Run({ building }, 1.0f / 7.0f);
    const std::string line = Saved(probe);
    EXPECT_EQ(line.find(" aExist=1"), 0u) << line;

    // A second, freshly made probe starts idle, so whatever matches below must have come from the
    // line.
    CObject* other = nullptr;
    ProbeAuto* copy = Probe(other);
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->Read(line.c_str()));
    EXPECT_EQ(copy->cycle.phase, 2);
    // EXPECT_EQ on purpose: EXPECT_FLOAT_EQ would accept a neighbouring float and hide a lost
    // digit.
    EXPECT_EQ(copy->cycle.progress, probe->cycle.progress);
    EXPECT_EQ(copy->cycle.speed, probe->cycle.speed);
    EXPECT_EQ(copy->Time(), probe->Time());
    EXPECT_EQ(copy->ProgressTime(), probe->ProgressTime());
    EXPECT_EQ(copy->ProgressTotal(), probe->ProgressTotal());
    EXPECT_TRUE(copy->GetBusy());
    EXPECT_EQ(copy->Type(), OBJECT_CONVERTER);
}

// A frame with a known phase is taken, and each bad value in it is replaced by itself: progress is
// clamped to 0 to 1 with nan as 0, a total that is not positive becomes 1, and a bad speed becomes
// the phase's own. Keys left out give progress 0, speed 1, total 1 and not busy. An unknown phase
// refuses the frame as a whole, so the last row keeps speed 0.5 in spite of aSpeed=2.
TEST_F(AutoBaseTest, HostileSavedValuesAreRefused)
{
    const struct
    {
        const char* name;
        const char* keys;
        bool read;          // the frame was taken
        int phase;
        float progress;
        float speed;
        float total;
        bool busy;
    } rows[] = {
        { "plain", " aPhase=2 aProgress=0.25 aSpeed=0.5", true, 2, 0.25f, 0.5f, 1.0f, false },
        { "busy is any non-zero number", " aPhase=2 aBusy=5", true, 2, 0.0f, 1.0f, 1.0f, true },
        { "missing phase is the default", " aSpeed=0.25", true, 1, 0.0f, 0.25f, 1.0f, false },
        { "speed 0 is the phase's own", " aPhase=2 aSpeed=0", true, 2, 0.0f, 1.0f / 30.0f, 1.0f, false },
        { "negative speed", " aPhase=2 aSpeed=-1", true, 2, 0.0f, 1.0f / 30.0f, 1.0f, false },
        { "speed not a number", " aPhase=2 aSpeed=nan", true, 2, 0.0f, 1.0f / 30.0f, 1.0f, false },
        { "infinite speed", " aPhase=2 aSpeed=inf", true, 2, 0.0f, 1.0f / 30.0f, 1.0f, false },
        { "a bad speed of a phase that does not advance", " aPhase=3 aSpeed=-4", true, 3, 0.0f, 1.0f, 1.0f, false },
        { "progress above 1", " aPhase=2 aProgress=1.5", true, 2, 1.0f, 1.0f, 1.0f, false },
        { "progress below 0", " aPhase=2 aProgress=-2", true, 2, 0.0f, 1.0f, 1.0f, false },
        { "progress not a number", " aPhase=2 aProgress=nan", true, 2, 0.0f, 1.0f, 1.0f, false },
        { "total 0", " aPhase=2 aProgressTotal=0", true, 2, 0.0f, 1.0f, 1.0f, false },
        { "negative total", " aPhase=2 aProgressTotal=-3", true, 2, 0.0f, 1.0f, 1.0f, false },
        { "total not a number", " aPhase=2 aProgressTotal=nan", true, 2, 0.0f, 1.0f, 1.0f, false },
        { "a phase of no kind", " aPhase=7 aSpeed=2 aBusy=1", false, 1, 0.0f, 0.5f, 1.0f, false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        CObject* building = nullptr;
        ProbeAuto* probe = Probe(building);
        ASSERT_NE(probe, nullptr);
        // Each row also carries a time that is not a number, so that value is tested together with
        // every other one.
        const std::string line = std::string(" aExist=1 aTime=nan") + row.keys;
        EXPECT_EQ(probe->Read(line.c_str()), row.read);
        EXPECT_EQ(probe->cycle.phase, row.phase);
        EXPECT_FLOAT_EQ(probe->cycle.progress, row.progress);
        EXPECT_FLOAT_EQ(probe->cycle.speed, row.speed);
        EXPECT_FLOAT_EQ(probe->ProgressTotal(), row.total);
        EXPECT_EQ(probe->GetBusy(), row.busy);
        // A nan kept here would stay, since adding frame times to it gives nan again.
        EXPECT_TRUE(std::isfinite(probe->Time()));
        Manager()->DeleteObject(building);
    }
}

} // namespace
