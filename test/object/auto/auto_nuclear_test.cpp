// The nuclear plant: uranium ore in its slot becomes a nuclear cell, what keeps it waiting and
// what it reports, a game saved during the conversion, and ore gone or no room for the cell.
#include "auto_fixture.h"

#include "object/auto/autonuclear.h"

namespace
{

// Runs one nuclear plant through its cycle of waiting, closing the lid, converting and opening
// again, and checks the lid's angle, the slot and the messages on the way. The plant takes no
// order: it looks into its slot every 2 s and starts by itself, so the tests plug an item and let
// time pass with Run or Until. Closing takes 1.5 s, the conversion 30 s and opening 1.5 s, and
// most waits below follow from these times. The constant is the angle of the open lid in radians,
// 135 degrees; closed is 0.
const float LID_OPEN = 3.0f * Math::PI / 4.0f;

class AutoNuclearTest : public AutoTest
{
protected:
    void SetUp() override
    {
        AutoTest::SetUp();
        // Without this the plant would be made even after the base SetUp had failed, since its
        // assertions only leave that function.
        if (HasFatalFailure())
            return;
        plant = Make(OBJECT_NUCLEARPLANT);
        ASSERT_NE(plant, nullptr);
        automat = dynamic_cast<CAutoNuclear*>(plant->GetAuto());
        ASSERT_NE(automat, nullptr);
    }

    // The limit of 40 s exceeds the longest way to any phase: up to 2 s for the check, 1.5 s of
    // closing and 30 s of conversion.
    float Until(int phase, float limit = 40.0f)
    {
        return RunUntil({ plant }, [&] { return automat->GetPhase() == phase; }, limit);
    }

    //! Where the cell comes out: 22 along the plant's x axis
    Math::Vector Exit() { return Math::Transform(*plant->GetWorldMatrix(0), Math::Vector(22.0f, 4.0f, 0.0f)); }

    CObject* plant = nullptr;
    CAutoNuclear* automat = nullptr;
};

TEST_F(AutoNuclearTest, UraniumOreBecomesANuclearCellInThirtySecondsBehindItsLid)
{
    // Puts the ore in between two checks: 0.5 s of the 2 s have gone, so the start is due 1.5 s
    // later.
    Run({ plant }, 0.5f);
    CObject* ore = Plug(plant, OBJECT_URANIUMORE);
    Messages();

    // Ore put in starts the conversion at the next 2 s check, not at once.
    EXPECT_NEAR(Until(ANUP_CLOSE), 1.5f, TICK);
    EXPECT_TRUE(ore->GetLock());
    EXPECT_TRUE(automat->GetBusy());
    // Half of the 1.5 s of closing, so the lid should stand near half its angle, about 67 degrees.
    Run({ plant }, 0.75f);
    EXPECT_NEAR(plant->GetAngleZ(1), LID_OPEN / 2.0f, 0.05f);
    EXPECT_NEAR(Until(ANUP_GENERATE), 0.75f, TICK);
    EXPECT_FLOAT_EQ(plant->GetAngleZ(1), 0.0f);
    EXPECT_NEAR(Until(ANUP_OPEN), 30.0f, TICK);
    EXPECT_TRUE(All(OBJECT_URANIUMORE).empty());
    ASSERT_NE(plant->GetPower(), nullptr);
    EXPECT_EQ(plant->GetPower()->GetType(), OBJECT_NUCLEARCELL);
    // The link between plant and cell has two ends, the plant's power and the cell's truck, and
    // both must be set for the cell to lie in the slot.
    EXPECT_EQ(plant->GetPower()->GetTruck(), plant);
    EXPECT_NEAR(Until(ANUP_WAIT), 1.5f, TICK);
    EXPECT_FLOAT_EQ(plant->GetAngleZ(1), LID_OPEN);
    EXPECT_FALSE(automat->GetBusy());
    EXPECT_NE(Messages().find(Text(INFO_NUCLEAR_CELL_DONE)), std::string::npos);

    // The cell waits in the slot: nothing more is made.
    Run({ plant }, 10.0f);
    EXPECT_EQ(automat->GetPhase(), ANUP_WAIT);
    EXPECT_EQ(automat->GetError(), ERR_OK);
}

TEST_F(AutoNuclearTest, SomethingAtTheExitKeepsItWaitingWithoutAWord)
{
    const struct
    {
        const char* name;
        ObjectType type;
        float beyond;  // distance from the exit along the plant's x axis
        bool waits;
        float body = 0.0f;  // the radius of the one sphere it is given at the exit's height; 0 its own
    } rows[] = {
        { "the astronaut at the exit", OBJECT_ME, 5.0f, true },
        { "a robot at the exit", OBJECT_WHEELEDSHOOTER, 8.0f, true },
        { "a robot farther off", OBJECT_WHEELEDSHOOTER, 25.0f, false },
        { "the helper robot", OBJECT_TOTO, 2.0f, false },
        { "a robot's body reaching just within 10 of the exit", OBJECT_WHEELEDSHOOTER, 11.5f, true, 2.0f },
        { "a robot's body ending just beyond 10 of the exit", OBJECT_WHEELEDSHOOTER, 12.5f, false, 2.0f },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        // A row that was not held up leaves the plant in the middle of a conversion, so each row
        // starts again from waiting.
        plant->GetAuto()->Init();
        CObject* ore = Plug(plant, OBJECT_URANIUMORE);
        // Exit lies 4 above the plant's base; the -4 brings the object back down to it.
        CObject* other = Make(row.type, Exit() + Math::Vector(row.beyond, -4.0f, 0.0f));
        // What counts is where the body ends, not where its centre is: 11.5 - 2 = 9.5 lies within
        // 10 and blocks, 12.5 - 2 = 10.5 does not.
        if (row.body > 0.0f)
            Body(other, Exit().y, row.body);
        // Long enough for the checks at 2 and 4 s, so a plant that still waits has been held back
        // twice.
        Run({ plant }, 4.5f);
        EXPECT_EQ(automat->GetPhase() == ANUP_WAIT, row.waits);
        EXPECT_EQ(automat->GetError(), ERR_OK);
        Manager()->DeleteObject(other);
        Manager()->DeleteObject(ore);
    }
}

TEST_F(AutoNuclearTest, ItReportsWhatIsInItsSlot)
{
    const struct
    {
        ObjectType slot;  // OBJECT_NULL empty
        Error error;
    } rows[] = {
        { OBJECT_NULL, ERR_NUCLEAR_NO_URANIUM },
        { OBJECT_URANIUMORE, ERR_OK },
        { OBJECT_NUCLEARCELL, ERR_OK },
        { OBJECT_TITANIUM, ERR_NUCLEAR_ONLY_URANIUM },
        { OBJECT_POWERCELL, ERR_NUCLEAR_ONLY_URANIUM },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.slot);
        CObject* item = row.slot == OBJECT_NULL ? nullptr : Plug(plant, row.slot);
        // Read before any time passes, so the report depends on the slot alone and not on a check
        // having run.
        EXPECT_EQ(automat->GetError(), row.error);
        // Goes past the 2 s check, so the row with uranium ore does start a conversion while
        // titanium must not.
        Run({ plant }, 3.0f);
        if (row.slot == OBJECT_TITANIUM)
        {
            EXPECT_EQ(automat->GetPhase(), ANUP_WAIT) << "titanium is never converted";
        }
        // Ends the conversion the ore may have started before the item is deleted under it.
        automat->Init();
        Manager()->DeleteObject(item);
    }
    // The slot is empty by now, which alone would report missing uranium; the infection comes
    // first.
    plant->SetVirusMode(true);
    EXPECT_EQ(automat->GetError(), ERR_OBJECT_VIRUS);
}

TEST_F(AutoNuclearTest, AGameSavedDuringTheConversionResumesItWithoutTheHum)
{
    Plug(plant, OBJECT_URANIUMORE);
    EXPECT_NE(Until(ANUP_GENERATE), -1.0f);
    Run({ plant }, 10.0f);
    const std::string line = Saved(automat);
    ASSERT_FALSE(line.empty());

    CObject* copy = Make(OBJECT_NUCLEARPLANT, Math::Vector(200.0f, 0.0f, 0.0f));
    // StartAction plays no part here: the lock is set by the plant when it closes, so a copy that
    // begins in mid conversion needs it set by hand.
    Plug(copy, OBJECT_URANIUMORE)->SetLock(true);  // as the saved ore was
    auto* loaded = dynamic_cast<CAutoNuclear*>(copy->GetAuto());
    ASSERT_TRUE(loaded->Read(line.c_str()));
    EXPECT_TRUE(loaded->GetBusy());
    const size_t hums = sound.Of(40).size();
    // 10 of the 30 s were over when the line was saved, so 20 remain; a restart from zero would
    // run into the limit.
    EXPECT_NEAR(RunUntil({ copy }, [&] { return loaded->GetPhase() == ANUP_OPEN; }, 30.0f), 20.0f, TICK);
    EXPECT_EQ(sound.Of(40).size(), hums);
    ASSERT_NE(copy->GetPower(), nullptr);
    EXPECT_EQ(copy->GetPower()->GetType(), OBJECT_NUCLEARCELL);
}

TEST_F(AutoNuclearTest, OreGoneDuringTheConversionLeavesNothingToDelete)
{
    CObject* ore = Plug(plant, OBJECT_URANIUMORE);
    EXPECT_NE(Until(ANUP_GENERATE), -1.0f);
    // The ore pointer is dead from here on, and the plant must come to the end of its conversion
    // with nothing in the slot. The test asks only that the cycle finishes and the plant is free
    // again.
    Manager()->DeleteObject(ore);
    EXPECT_NE(Until(ANUP_WAIT), -1.0f);
    EXPECT_FALSE(automat->GetBusy());
}

TEST_F(AutoNuclearTest, NoRoomForTheCellShowsItsMessageAndTheOreIsGone)
{
    Plug(plant, OBJECT_URANIUMORE);
    EXPECT_NE(Until(ANUP_GENERATE), -1.0f);
    // Filled only once the conversion runs, so that it is the cell made at its end that finds no
    // place.
    FillRegistry();
    Messages();
    // Inside a frame loop a deleted object stays pending until FreePendingObjects, so the ore does
    // not give up its place to the cell. The calls must keep this order for the ore to be gone in
    // the check below.
    Manager()->BeginFrameLoop();
    EXPECT_NE(Until(ANUP_OPEN), -1.0f);
    Manager()->EndFrameLoop();
    Manager()->FreePendingObjects();
    EXPECT_NE(Messages().find(Text(ERR_TOO_MANY_OBJECTS)), std::string::npos);
    EXPECT_EQ(plant->GetPower(), nullptr);
    EXPECT_TRUE(All(OBJECT_URANIUMORE).empty());
    EXPECT_NE(Until(ANUP_WAIT), -1.0f);
}

TEST_F(AutoNuclearTest, DeletingThePlantTakesTheOreInItsSlot)
{
    Plug(plant, OBJECT_URANIUMORE);
    EXPECT_NE(Until(ANUP_GENERATE), -1.0f);
    // Both plant and automat dangle after this, so only the registry may be asked.
    Manager()->DeleteObject(plant);
    EXPECT_TRUE(All(OBJECT_URANIUMORE).empty());
}

TEST_F(AutoNuclearTest, AnInfectedPlantStandsStillAndThenCatchesUp)
{
    Plug(plant, OBJECT_URANIUMORE);
    EXPECT_NE(Until(ANUP_CLOSE), -1.0f);
    plant->SetVirusMode(true);
    // Well past the 1.5 s of closing, so the phase has expired by the clock although the lid never
    // moved.
    Run({ plant }, 5.0f);
    EXPECT_FLOAT_EQ(plant->GetAngleZ(1), LID_OPEN);  // the lid did not move
    plant->SetVirusMode(false);
    Frame({ plant });
    EXPECT_EQ(automat->GetPhase(), ANUP_GENERATE);  // the phase's time ran out meanwhile
}

} // namespace
