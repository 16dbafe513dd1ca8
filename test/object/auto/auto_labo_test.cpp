// The autolab: the 28 s analysis of organic matter and what it gives, its refusals and what it
// reports, the slot emptied during the analysis, its buttons, and a game saved while it works.
#include "auto_fixture.h"

#include "object/auto/autolabo.h"

namespace
{

// Steps one autolab through its analysis frame by frame and checks its phase, its moving parts,
// its slot, the messages and the research masks. Each test plugs an item into the slot, gives an
// order through StartAction or a button, then lets time pass with Run or Until. Until counts from
// the moment it is called, so consecutive calls measure one phase after another. The masks
// g_researchEnable and g_researchDone are globals shared with the automation, so a test sets them
// before the order or the selection that depends on them.
class AutoLaboTest : public AutoTest
{
protected:
    void SetUp() override
    {
        AutoTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so without this check
        // the lab would be made in a world that is not ready.
        if (HasFatalFailure())
            return;
        lab = Make(OBJECT_AUTOLAB);
        ASSERT_NE(lab, nullptr);
        automat = dynamic_cast<CAutoLabo*>(lab->GetAuto());
        ASSERT_NE(automat, nullptr);
        // Both kinds of research are allowed from the start; the button test narrows the mask
        // itself.
        g_researchEnable = RESEARCH_iPAW | RESEARCH_iGUN;
    }

    void TearDown() override
    {
        AutoTest::TearDown();
        // The mask is a global that outlives the fixture, so the next test would inherit it.
        g_researchEnable = 0;
    }

    // Gives the simulated seconds until the phase is reached; callers take -1 as the limit having
    // passed first. The default of 30 s leaves room for the 20 s of the analysis phase.
    float Until(int phase, float limit = 30.0f)
    {
        return RunUntil({ lab }, [&] { return automat->GetPhase() == phase; }, limit);
    }

    float ArmsDegrees() { return lab->GetAngleZ(3) * 180.0f / Math::PI; }

    CObject* lab = nullptr;
    CAutoLabo* automat = nullptr;
};

TEST_F(AutoLaboTest, TheAnalysisTakes28SecondsAndLeavesTheResearchDoneAndTheMatterGone)
{
    CObject* matter = Plug(lab, OBJECT_ORGAMATTER);
    // Called for its side effect: it drops the messages shown so far, so the exact comparison
    // below sees only those of this analysis.
    Messages();
    ASSERT_EQ(automat->StartAction(RESEARCH_iPAW), ERR_OK);
    EXPECT_TRUE(matter->GetLock());
    EXPECT_TRUE(automat->GetBusy());

    // The arms lower, the lid rises and tilts shut, each in its time.
    const struct
    {
        int phase;
        float after;  // seconds since the phase before began
    } steps[] = {
        { ALAP_OPEN2, 1.0f }, { ALAP_OPEN3, 1.5f }, { ALAP_ANALYSE, 1.5f },
    };
    // Each wait starts where the last one stopped, so it measures the phase that is ending: 1 +
    // 1.5 + 1.5 = 4 s before the analysis proper. With the 20 s of analysis and 4 s of closing
    // this makes the 28 s.
    for (const auto& step : steps)
        EXPECT_NEAR(Until(step.phase), step.after, TICK) << step.phase;
    EXPECT_NEAR(ArmsDegrees(), 45.0f, 0.01f);
    EXPECT_FLOAT_EQ(lab->GetPosition(1).y, 13.0f);
    EXPECT_FLOAT_EQ(lab->GetAngleZ(1), 0.0f);

    Run({ lab }, 10.0f);
    // The matter shrinks in step with the analysis: after 10 of its 20 s it is at half size.
    EXPECT_NEAR(matter->GetZoomX(0), 0.5f, 0.01f);
    EXPECT_NE(lab->GetAngleY(2), 0.0f);  // the rotor turns
    EXPECT_EQ(g_researchDone, 0);

    EXPECT_NEAR(Until(ALAP_CLOSE1), 10.0f, TICK);
    EXPECT_EQ(g_researchDone, RESEARCH_iPAW);
    EXPECT_EQ(lab->GetPower(), nullptr);
    EXPECT_TRUE(All(OBJECT_ORGAMATTER).empty());
    EXPECT_EQ(Messages(), Text(INFO_ANALYSIS_DONE) + "\n");
    EXPECT_EQ(automat->GetError(), ERR_AUTOLAB_NOTHING);  // while the lid opens again

    // Three phases pass in this one wait and each may overrun by up to a frame, hence three ticks
    // of tolerance instead of one.
    EXPECT_NEAR(Until(ALAP_WAIT), 1.5f + 1.5f + 1.0f, 3.0f * TICK);
    EXPECT_FALSE(automat->GetBusy());
    EXPECT_NEAR(ArmsDegrees(), 80.0f, 0.01f);
    EXPECT_FLOAT_EQ(lab->GetPosition(1).y, 3.0f);
}

TEST_F(AutoLaboTest, RefusedAnalysesLeaveItWaiting)
{
    const struct
    {
        const char* name;
        int done;
        ObjectType slot;  // OBJECT_NULL empty
        int research;
        Error result;
    } rows[] = {
        { "done before, even with matter", RESEARCH_iPAW, OBJECT_ORGAMATTER, RESEARCH_iPAW, ERR_AUTOLAB_ALREADY_DONE },
        { "nothing in the slot", 0, OBJECT_NULL, RESEARCH_iGUN, ERR_AUTOLAB_NOTHING },
        { "a power cell", 0, OBJECT_POWERCELL, RESEARCH_iGUN, ERR_AUTOLAB_ONLY_ORGANIC },
        { "titanium", 0, OBJECT_TITANIUM, RESEARCH_iGUN, ERR_AUTOLAB_ONLY_ORGANIC },
        { "the research centre's research", 0, OBJECT_ORGAMATTER, RESEARCH_TANK, ERR_GENERIC },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Set anew for each row, because only the first one may find its research already done.
        g_researchDone = row.done;
        CObject* item = row.slot == OBJECT_NULL ? nullptr : Plug(lab, row.slot);
        EXPECT_EQ(automat->StartAction(row.research), row.result);
        EXPECT_EQ(automat->GetPhase(), ALAP_WAIT);
        if (item != nullptr)
        {
            EXPECT_FALSE(item->GetLock());
            // GetError judges what lies in the slot, not the last order: with organic matter it
            // reports nothing wrong even though StartAction has just refused.
            EXPECT_EQ(automat->GetError(), row.slot == OBJECT_ORGAMATTER ? ERR_OK : ERR_AUTOLAB_ONLY_ORGANIC);
        }
        // Empties the slot for the next row; in the row without an item the pointer passed is
        // null.
        Manager()->DeleteObject(item);
    }

    // An order during a sequence is refused without a message.
    g_researchDone = 0;
    Plug(lab, OBJECT_ORGAMATTER);
    ASSERT_EQ(automat->StartAction(RESEARCH_iGUN), ERR_OK);
    EXPECT_EQ(automat->StartAction(RESEARCH_iPAW), ERR_GENERIC);
    // The infection is reported even though an analysis is under way, unlike in the research
    // centre, which stays silent while it works.
    lab->SetVirusMode(true);
    EXPECT_EQ(automat->GetError(), ERR_OBJECT_VIRUS);
}

TEST_F(AutoLaboTest, TheResearchIsGrantedEvenWhenTheSlotWasEmptiedDuringTheAnalysis)
{
    CObject* matter = Plug(lab, OBJECT_ORGAMATTER);
    ASSERT_EQ(automat->StartAction(RESEARCH_iGUN), ERR_OK);
    EXPECT_NE(Until(ALAP_ANALYSE), -1.0f);
    Run({ lab }, 5.0f);
    // The matter pointer dangles from here on. With 5 of the 20 s gone, the automation still has
    // 15 s to run and must find the slot empty at the end without touching the deleted object.
    Manager()->DeleteObject(matter);  // a program deletes it
    EXPECT_NE(Until(ALAP_CLOSE1), -1.0f);
    EXPECT_EQ(g_researchDone, RESEARCH_iGUN);
    EXPECT_NE(Until(ALAP_WAIT), -1.0f);
}

TEST_F(AutoLaboTest, ButtonsAreDeadForResearchTheMissionDoesNotAllow)
{
    g_researchEnable = RESEARCH_iGUN;
    g_researchDone = RESEARCH_iGUN;
    lab->SetSelect(true);
    EXPECT_TRUE(State(EVENT_OBJECT_RiPAW, Ui::STATE_DEAD));
    EXPECT_FALSE(State(EVENT_OBJECT_RiGUN, Ui::STATE_DEAD));
    EXPECT_TRUE(State(EVENT_OBJECT_RiGUN, Ui::STATE_OKAY));
    EXPECT_FALSE(State(EVENT_OBJECT_RiPAW, Ui::STATE_OKAY));

    g_researchEnable = RESEARCH_iPAW | RESEARCH_iGUN;
    g_researchDone = 0;
    // Selected again after the masks have changed, so that the buttons checked below reflect the
    // new ones.
    lab->SetSelect(true);
    Plug(lab, OBJECT_ORGAMATTER);
    Press(lab, EVENT_OBJECT_RiPAW);
    EXPECT_TRUE(automat->GetBusy());
    // The button is hidden while the lab is busy and comes back once it waits, then marked as
    // done.
    EXPECT_FALSE(State(EVENT_OBJECT_RiPAW, Ui::STATE_VISIBLE));
    EXPECT_NE(Until(ALAP_WAIT), -1.0f);
    EXPECT_TRUE(State(EVENT_OBJECT_RiPAW, Ui::STATE_VISIBLE));
    EXPECT_TRUE(State(EVENT_OBJECT_RiPAW, Ui::STATE_OKAY));
}

TEST_F(AutoLaboTest, AnAnalysisSavedWhileItRunsGoesOnAfterTheLoad)
{
    Plug(lab, OBJECT_ORGAMATTER);
    ASSERT_EQ(automat->StartAction(RESEARCH_iGUN), ERR_OK);
    EXPECT_NE(Until(ALAP_ANALYSE), -1.0f);
    Run({ lab }, 8.0f);
    const std::string line = Saved(automat);

    CObject* copy = Make(OBJECT_AUTOLAB, Math::Vector(100.0f, 0.0f, 0.0f));
    // The line read below carries the automation's state and not the slot, so the matter is put in
    // by hand and locked as StartAction had left it.
    Plug(copy, OBJECT_ORGAMATTER)->SetLock(true);
    auto* loaded = dynamic_cast<CAutoLabo*>(copy->GetAuto());
    ASSERT_TRUE(loaded->Read(line.c_str()));
    const size_t hums = sound.Of(16).size();
    // 8 of the 20 s had passed when the line was saved, which leaves 12.
    EXPECT_NEAR(RunUntil({ copy }, [&] { return loaded->GetPhase() == ALAP_CLOSE1; }, 20.0f), 12.0f, TICK);
    EXPECT_EQ(sound.Of(16).size(), hums);
    EXPECT_EQ(g_researchDone, RESEARCH_iGUN);

    // Only the autolab's two bits may come back.
    for (const char* research : { "4", "768", "0" })
    {
        // Back to waiting before each line, so the phase checked afterwards shows that a refused
        // line changed nothing. Of the values, 4 belongs to the research centre, 768 sets two bits
        // at once and 0 sets none.
        copy->GetAuto()->Init();
        EXPECT_FALSE(loaded->Read((std::string(" aExist=1 aPhase=5 aResearch=") + research).c_str()));
        EXPECT_EQ(loaded->GetPhase(), ALAP_WAIT);
    }
}

TEST_F(AutoLaboTest, AnInfectedLabStandsStillAndThenCatchesUp)
{
    Plug(lab, OBJECT_ORGAMATTER);
    ASSERT_EQ(automat->StartAction(RESEARCH_iGUN), ERR_OK);
    Run({ lab }, 0.5f);
    lab->SetVirusMode(true);
    const float arms = ArmsDegrees();
    // The clock runs on while the arms stand still. 0.5 + 3 = 3.5 s would cover the first two
    // phases (1 + 1.5 s), yet the single frame after the cure moves the lab on by one phase only.
    Run({ lab }, 3.0f);
    EXPECT_FLOAT_EQ(ArmsDegrees(), arms);
    lab->SetVirusMode(false);
    Frame({ lab });
    EXPECT_EQ(automat->GetPhase(), ALAP_OPEN2);  // its time ran out meanwhile
}

} // namespace
