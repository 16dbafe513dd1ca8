// The research centre: each program's duration and what it gives, its refusals and what it
// reports, its buttons, the cell taken out, infection, and a game saved during a program.
#include "auto_fixture.h"

#include "object/auto/autoresearch.h"

namespace
{

// Runs one research centre through its programs and checks the cell's energy, the research
// granted, the messages and the state of the buttons. A test plugs a cell, starts a program
// through StartAction or a button, and lets time pass; the centre has a single working phase, from
// which it returns to waiting. A program drains a full cell evenly over its duration, so the
// energy left tells how far it has come. The research masks are globals: g_researchDone gathers
// bits from one table row to the next unless a test resets it.
class AutoResearchTest : public AutoTest
{
protected:
    void SetUp() override
    {
        AutoTest::SetUp();
        // The base SetUp's assertions return only from the base, so its failure has to be asked
        // for here before the world is used.
        if (HasFatalFailure())
            return;
        centre = Make(OBJECT_RESEARCHCENTER);
        ASSERT_NE(centre, nullptr);
        automat = dynamic_cast<CAutoResearch*>(centre->GetAuto());
        ASSERT_NE(automat, nullptr);
        // Sets the low 13 bits; the button test replaces this with a narrower mask.
        g_researchEnable = 0x1FFF;
    }

    void TearDown() override
    {
        AutoTest::TearDown();
        // The mask is global and would otherwise reach tests of other fixtures.
        g_researchEnable = 0;
    }

    // The limit of 70 s leaves room for the longest program, which takes 60 s.
    float Until(int phase, float limit = 70.0f)
    {
        return RunUntil({ centre }, [&] { return automat->GetPhase() == phase; }, limit);
    }

    //! The events the centre posted for every window, taken from the queue
    int PostedRefreshes()
    {
        int count = 0;
        Event event;
        // Reads until the queue is empty, so events of other types are thrown away too and a
        // second call at once would give 0.
        while (f.app.GetEventQueue()->GetEvent(event))
            count += event.type == EVENT_UPDINTERFACE ? 1 : 0;
        return count;
    }

    CObject* centre = nullptr;
    CAutoResearch* automat = nullptr;
};

TEST_F(AutoResearchTest, EachProgramTakesItsTimeDrainsTheCellAndGivesItsPlans)
{
    const struct
    {
        const char* name;
        int research;
        float duration;
        Error plans;  // ERR_OK: only the general message
    } rows[] = {
        { "tracked robots", RESEARCH_TANK, 9.0f, INFO_PLANS_TRACKED },
        { "winged robots", RESEARCH_FLY, 9.0f, INFO_PLANS_WINGED },
        { "the nuclear plant", RESEARCH_ATOMIC, 60.0f, INFO_PLANS_NUCLEAR },
        { "shooters", RESEARCH_CANON, 30.0f, INFO_PLANS_SHOOTER },
        { "the defense tower", RESEARCH_TOWER, 30.0f, INFO_PLANS_TOWER },
        { "the thumper", RESEARCH_THUMP, 30.0f, INFO_PLANS_THUMPER },
        { "the shielder", RESEARCH_SHIELD, 30.0f, INFO_PLANS_SHIELDER },
        { "the phazer shooter", RESEARCH_PHAZER, 30.0f, INFO_PLANS_PHAZER },
        { "a bit no button offers", RESEARCH_RECYCLER, 30.0f, ERR_OK },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        CObject* cell = Plug(centre, OBJECT_POWERCELL);
        // This call and the next are made to discard what earlier rows left behind; their results
        // are not needed.
        PostedRefreshes();
        Messages();
        ASSERT_EQ(automat->StartAction(row.research), ERR_OK);
        EXPECT_TRUE(automat->GetBusy());
        // The drain scales with the duration: 4.5 of 9 s and 30 of 60 s both leave half the cell.
        Run({ centre }, row.duration / 2.0f);
        EXPECT_NEAR(cell->GetEnergy(), 0.5f, 0.01f);
        // Only this row's bit is looked at, because the bits of the rows before are still set.
        EXPECT_EQ(g_researchDone & row.research, 0);

        EXPECT_NEAR(Until(ARP_WAIT), row.duration / 2.0f, TICK);
        EXPECT_NE(g_researchDone & row.research, 0);
        EXPECT_NE(f.main->GetFreeResearch() & row.research, 0);
        // Counted since before the start, so the centre posts a single refresh for the whole
        // program.
        EXPECT_EQ(PostedRefreshes(), 1);
        EXPECT_FALSE(automat->GetBusy());
        EXPECT_LT(cell->GetEnergy(), 0.01f);
        const std::string plans = row.plans == ERR_OK ? "" : Text(row.plans) + "\n";
        // Compared as a whole, so the order counts as well: the general message first, then the
        // plans, and nothing else.
        EXPECT_EQ(Messages(), Text(INFO_RESEARCH_DONE) + "\n" + plans);
        Manager()->DeleteObject(cell);
    }
}

TEST_F(AutoResearchTest, RefusedProgramsLeaveItWaiting)
{
    const struct
    {
        const char* name;
        int done;        // research done before
        ObjectType cell; // OBJECT_NULL none
        float energy;
        int research;
        Error result;
    } rows[] = {
        { "done before, even without a cell", RESEARCH_CANON, OBJECT_NULL, 1.0f, RESEARCH_CANON,
          ERR_RESEARCH_ALREADY_DONE },
        { "no cell", 0, OBJECT_NULL, 1.0f, RESEARCH_CANON, ERR_RESEARCH_NO_CELL },
        { "a nuclear cell, even full", 0, OBJECT_NUCLEARCELL, 1.0f, RESEARCH_CANON, ERR_RESEARCH_WRONG_CELL },
        { "a cell at 99 %", 0, OBJECT_POWERCELL, 0.99f, RESEARCH_CANON, ERR_RESEARCH_LOW_ENERGY },
        { "the autolab's research", 0, OBJECT_POWERCELL, 1.0f, RESEARCH_iPAW, ERR_GENERIC },
        { "the autolab's other research", 0, OBJECT_POWERCELL, 1.0f, RESEARCH_iGUN, ERR_GENERIC },
        { "no research", 0, OBJECT_POWERCELL, 1.0f, 0, ERR_GENERIC },
        { "an unknown bit", 0, OBJECT_POWERCELL, 1.0f, 0x4000, ERR_GENERIC },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // Replaces the mask instead of adding to it, so a row does not see the research of the row
        // before.
        g_researchDone = row.done;
        CObject* cell = row.cell == OBJECT_NULL ? nullptr : Plug(centre, row.cell, row.energy);
        // The first row shows the order of the checks: research already done is refused as such
        // before the missing cell is noticed. The row at 99 % shows that the cell must be full,
        // not just charged enough.
        EXPECT_EQ(automat->StartAction(row.research), row.result);
        EXPECT_EQ(automat->GetPhase(), ARP_WAIT);
        EXPECT_FALSE(automat->GetBusy());
        Manager()->DeleteObject(cell);
    }

    // A program asked for while one runs is refused without a message.
    g_researchDone = 0;
    Plug(centre, OBJECT_POWERCELL);
    ASSERT_EQ(automat->StartAction(RESEARCH_TANK), ERR_OK);
    EXPECT_EQ(automat->StartAction(RESEARCH_FLY), ERR_GENERIC);
    // The refused order must not replace the research under way, or the wrong one would be granted
    // at the end.
    EXPECT_EQ(automat->GetResearch(), RESEARCH_TANK);
}

TEST_F(AutoResearchTest, ItReportsWhatItsCellLacksUnlessAProgramRuns)
{
    EXPECT_EQ(automat->GetError(), ERR_RESEARCH_NO_CELL);
    CObject* cell = Plug(centre, OBJECT_POWERCELL, 0.5f);
    EXPECT_EQ(automat->GetError(), ERR_RESEARCH_LOW_ENERGY);
    cell->SetEnergy(1.0f);
    EXPECT_EQ(automat->GetError(), ERR_OK);
    ASSERT_EQ(automat->StartAction(RESEARCH_CANON), ERR_OK);
    Run({ centre }, 5.0f);
    centre->SetVirusMode(true);
    EXPECT_EQ(automat->GetError(), ERR_OK);  // while researching
    // The program's cell is swapped for one of the wrong kind, so that two faults are present at
    // once, the infection and the cell.
    Manager()->DeleteObject(cell);
    Plug(centre, OBJECT_NUCLEARCELL);
    // Ends the program without running a frame. Only a waiting centre reports its faults, and of
    // the two the infection comes first; the wrong cell shows once it is cured.
    automat->Init();
    EXPECT_EQ(automat->GetError(), ERR_OBJECT_VIRUS);
    centre->SetVirusMode(false);
    EXPECT_EQ(automat->GetError(), ERR_RESEARCH_WRONG_CELL);
}

TEST_F(AutoResearchTest, TakingTheCellOutAbandonsTheProgram)
{
    CObject* cell = Plug(centre, OBJECT_POWERCELL);
    ASSERT_EQ(automat->StartAction(RESEARCH_SHIELD), ERR_OK);
    Run({ centre }, 10.0f);
    // The cell is taken out but goes on existing, so both ends of the link are cut: the cell's
    // truck here and the centre's power next. Its energy can then still be read at the end.
    cell->SetTruck(nullptr);
    centre->SetPower(nullptr);
    Frame({ centre });
    EXPECT_EQ(automat->GetPhase(), ARP_WAIT);
    EXPECT_FALSE(automat->GetBusy());
    EXPECT_EQ(sound.envelopes.back().oper, SOUND_NEXT_STOP);  // the hum fades out
    // Longer than the 20 s the program had left, so a clock still running would have granted the
    // research by now.
    Run({ centre }, 30.0f);
    EXPECT_EQ(g_researchDone, 0);
    // The energy spent is not given back: 10 of 30 s used up a third of the cell.
    EXPECT_NEAR(cell->GetEnergy(), 2.0f / 3.0f, 0.01f);
}

TEST_F(AutoResearchTest, InfectionHoldsTheDrainButNotTheClock)
{
    CObject* cell = Plug(centre, OBJECT_POWERCELL);
    ASSERT_EQ(automat->StartAction(RESEARCH_TANK), ERR_OK);
    Run({ centre }, 3.0f);
    const float energy = cell->GetEnergy();
    const float antenna = centre->GetAngleY(1);
    centre->SetVirusMode(true);
    // The program had 6 of its 9 s left, so its time runs out during these 10 s, yet the research
    // is not granted while the infection lasts.
    Run({ centre }, 10.0f);
    EXPECT_FLOAT_EQ(cell->GetEnergy(), energy);
    EXPECT_FLOAT_EQ(centre->GetAngleY(1), antenna);
    EXPECT_EQ(g_researchDone, 0);
    centre->SetVirusMode(false);
    Frame({ centre });
    EXPECT_EQ(g_researchDone, RESEARCH_TANK);  // its time ran out while infected
    // The cell keeps about two thirds of its energy although the research was granted, since the
    // infected seconds cost it nothing.
    EXPECT_FLOAT_EQ(cell->GetEnergy(), energy);
}

TEST_F(AutoResearchTest, ButtonsStartTheirProgramAndShowWhatTheMissionAllowsAndWhatIsDone)
{
    const struct
    {
        EventType button;
        int research;
    } buttons[] = {
        { EVENT_OBJECT_RTANK, RESEARCH_TANK },     { EVENT_OBJECT_RFLY, RESEARCH_FLY },
        { EVENT_OBJECT_RCANON, RESEARCH_CANON },   { EVENT_OBJECT_RTOWER, RESEARCH_TOWER },
        { EVENT_OBJECT_RATOMIC, RESEARCH_ATOMIC }, { EVENT_OBJECT_RTHUMP, RESEARCH_THUMP },
        { EVENT_OBJECT_RSHIELD, RESEARCH_SHIELD }, { EVENT_OBJECT_RPHAZER, RESEARCH_PHAZER },
    };
    // One research is allowed and open, one allowed and done, and the others are forbidden, so the
    // loop meets each combination the buttons must show.
    g_researchEnable = RESEARCH_TANK | RESEARCH_CANON;
    g_researchDone = RESEARCH_CANON;
    centre->SetSelect(true);
    for (const auto& row : buttons)
    {
        SCOPED_TRACE(row.research);
        ASSERT_NE(Control(row.button), nullptr);
        // Dead depends on the mission's mask alone: the research already done stays alive, and a
        // dead button is still visible.
        EXPECT_EQ(State(row.button, Ui::STATE_DEAD), (g_researchEnable & row.research) == 0);
        EXPECT_EQ(State(row.button, Ui::STATE_OKAY), row.research == RESEARCH_CANON);
        EXPECT_TRUE(State(row.button, Ui::STATE_VISIBLE));
    }
    ASSERT_NE(Control(EVENT_OBJECT_GENERGY), nullptr);

    Messages();
    // Pressed with an empty slot, so the refusal reaches the player as a message.
    Press(centre, EVENT_OBJECT_RTANK);
    EXPECT_EQ(Messages(), Text(ERR_RESEARCH_NO_CELL) + "\n");
    Plug(centre, OBJECT_POWERCELL);
    Press(centre, EVENT_OBJECT_RTANK);
    EXPECT_TRUE(automat->GetBusy());
    // While a program runs the whole set is hidden, not just the button pressed.
    for (const auto& row : buttons)
        EXPECT_FALSE(State(row.button, Ui::STATE_VISIBLE));

    // The energy gauge falls with the cell.
    Run({ centre }, 4.5f);
    // The cast is not checked at run time; it relies on the control for this event being a gauge,
    // and its presence was asserted above. After 4.5 of 9 s it stands at a half.
    auto* gauge = static_cast<Ui::CGauge*>(Control(EVENT_OBJECT_GENERGY));
    EXPECT_NEAR(gauge->GetLevel(), 0.5f, 0.02f);
}

TEST_F(AutoResearchTest, AProgramSavedWhileItRunsGoesOnAfterTheLoad)
{
    Plug(centre, OBJECT_POWERCELL);
    ASSERT_EQ(automat->StartAction(RESEARCH_ATOMIC), ERR_OK);
    Run({ centre }, 20.0f);
    const std::string line = Saved(automat);
    // The research is written as the number of its bit, so changing the value of that constant
    // would change what existing saved games mean.
    EXPECT_NE(line.find(" aResearch=16"), std::string::npos);

    CObject* copy = Make(OBJECT_RESEARCHCENTER, Math::Vector(100.0f, 0.0f, 0.0f));
    // The charge matches the moment of saving: 20 of 60 s leave 2/3. The 40 s measured below are
    // the rest.
    Plug(copy, OBJECT_POWERCELL, 2.0f / 3.0f);
    auto* loaded = dynamic_cast<CAutoResearch*>(copy->GetAuto());
    ASSERT_TRUE(loaded->Read(line.c_str()));
    const size_t hums = sound.Of(19).size();
    EXPECT_NEAR(RunUntil({ copy }, [&] { return loaded->GetPhase() == ARP_WAIT; }, 50.0f), 40.0f, TICK);
    EXPECT_EQ(sound.Of(19).size(), hums);
    EXPECT_EQ(g_researchDone, RESEARCH_ATOMIC);
}

TEST_F(AutoResearchTest, ASavedLineMayOnlyFinishTheCentresOwnResearch)
{
    const struct
    {
        const char* line;
        bool read;
    } rows[] = {
        { " aExist=1 aPhase=2 aProgress=0.5 aResearch=4", true },
        { " aExist=1 aPhase=2 aProgress=0.5 aResearch=256", false },
        { " aExist=1 aPhase=2 aProgress=0.5 aResearch=-1", false },
        { " aExist=1 aPhase=2 aProgress=0.5", false },
        { " aExist=1 aPhase=3 aResearch=4", false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.line);
        // Without this the phase taken from an accepted line would remain and hide whether the
        // next one was refused.
        automat->Init();
        // A value of -1 has every bit set, so a check that merely looked for one of the centre's
        // bits would let it pass. A missing research is refused as well, since the program would
        // end with nothing to grant.
        EXPECT_EQ(automat->Read(row.line), row.read);
        EXPECT_EQ(automat->GetPhase(), row.read ? ARP_SEARCH : ARP_WAIT);
    }
}

} // namespace
