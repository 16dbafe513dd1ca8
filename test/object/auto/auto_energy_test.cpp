// The power plant: cells from titanium for its deposit's energy, scrap melted into energy, what
// it reports while it waits, its sparks, raw material gone during a cycle, and the saved phases
// it refuses.
#include "auto_fixture.h"

#include "object/auto/autoenergy.h"

#include <cstdlib>

namespace
{

//! An energy deposit west of x = 100, nothing east of it
int Deposit(float x, float)
{
    // The bound is strict: x = 0 gives 3, x = 300 gives 0, and x = 100 itself already counts as
    // off the deposit.
    return x < 100.0f ? 3 : 0;
}

const Math::Vector ON_DEPOSIT(0.0f, 0.0f, 0.0f);
const Math::Vector OFF_DEPOSIT(300.0f, 0.0f, 0.0f);

class AutoEnergyTest : public AutoTest
{
protected:
    void SetUp() override
    {
        AutoTest::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be asked
        // for here before the world is used.
        if (HasFatalFailure())
            return;
        Subsoil(Deposit);
    }

    CObject* Plant(Math::Vector pos, float energy)
    {
        // The test owns the plant and deletes it by hand when it loops over several rows. The
        // energy is set before the first frame, so no charging is mixed into the starting value.
        CObject* plant = Make(OBJECT_POWERPLANT, pos);
        if (plant != nullptr)
            plant->SetEnergy(energy);
        return plant;
    }

    // Gives null when the object's automat is of another class. The plant itself must not be null,
    // as it is dereferenced without a test.
    static CAutoEnergy* Auto(CObject* plant) { return dynamic_cast<CAutoEnergy*>(plant->GetAuto()); }

    // Runs frames for the plant alone and hands back the seconds it took. The tests read -1 as
    // "the phase was not reached within the limit", so a caller that only needs the phase compares
    // with that.
    float Until(CObject* plant, int phase, float limit = 30.0f)
    {
        return RunUntil({ plant }, [&] { return Auto(plant)->GetPhase() == phase; }, limit);
    }
};

TEST_F(AutoEnergyTest, TitaniumBecomesACellForFourTenthsOfTheEnergy)
{
    const struct
    {
        const char* name;
        Math::Vector pos;
        float energy;
        bool starts;
        // On the deposit the plant gains 0.01 a second: 0.02 in the 2 s before the start and 0.12
        // in the 12 s of the cycle, so 0.41 + 0.02 - 0.4 + 0.12 = 0.15. Off it only the 0.4
        // counts.
        float after;  // the energy when the cell is made
    } rows[] = {
        { "exactly 0.4 is not enough", OFF_DEPOSIT, 0.4f, false, 0.4f },
        { "0.41 leaves 0.01", OFF_DEPOSIT, 0.41f, true, 0.01f },
        { "the deposit charges on meanwhile", ON_DEPOSIT, 0.41f, true, 0.41f + 0.02f - 0.4f + 0.12f },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        CObject* plant = Plant(row.pos, row.energy);
        CObject* titanium = Plug(plant, OBJECT_TITANIUM);
        ASSERT_NE(titanium, nullptr);
        // The plant looks at its slot after 2 s of waiting. One tick more makes sure that the
        // frame with the decision has run.
        Run({ plant }, 2.0f + TICK);
        // One comparison covers both outcomes: a row that may not start fails if the cycle begins,
        // and the others fail if it doesn't.
        EXPECT_EQ(Auto(plant)->GetPhase() == AENP_CREATE, row.starts);
        if (row.starts)
        {
            EXPECT_TRUE(titanium->GetLock());
            EXPECT_TRUE(Auto(plant)->GetBusy());
            EXPECT_NEAR(Until(plant, AENP_SMOKE), 12.0f, TICK);
            EXPECT_NEAR(plant->GetEnergy(), row.after, 0.005f);
            ASSERT_NE(plant->GetPower(), nullptr);
            EXPECT_EQ(plant->GetPower()->GetType(), OBJECT_POWERCELL);
            // The finished cell is unlocked and at full size, which is what lets it be taken out
            // of the slot.
            EXPECT_FALSE(plant->GetPower()->GetLock());
            EXPECT_FLOAT_EQ(plant->GetPower()->GetEnergy(), 1.0f);
            EXPECT_FLOAT_EQ(plant->GetPower()->GetZoomX(0), 1.0f);
            EXPECT_TRUE(All(OBJECT_TITANIUM).empty());
            EXPECT_FALSE(Auto(plant)->GetBusy());

            // A cell in the slot is no raw material: nothing more is made.
            EXPECT_NEAR(Until(plant, AENP_WAIT), 5.0f, TICK);
            Run({ plant }, 10.0f);
            EXPECT_NE(Auto(plant)->GetPhase(), AENP_CREATE);
            // The rows share one world and All looks by type, so each row clears away its cell,
            // its titanium and its plant before the next begins.
            Manager()->DeleteObject(plant->GetPower());
        }
        else
        {
            EXPECT_FLOAT_EQ(plant->GetEnergy(), row.after);
            Manager()->DeleteObject(titanium);
        }
        Manager()->DeleteObject(plant);
    }
}

TEST_F(AutoEnergyTest, ScrapMeltsIntoEnergyUnlessARobotStandsNear)
{
    const struct
    {
        const char* name;
        ObjectType scrap;
        float energy;
        ObjectType near;  // standing 8 away, OBJECT_NULL none
        // Melting adds 0.25, so 0.5 becomes 0.75, while 0.9 would become 1.15 and is held at 1.
        float after;
    } rows[] = {
        { "scrap at no energy", OBJECT_SCRAP1, 0.0f, OBJECT_NULL, 0.25f },
        { "scrap 3", OBJECT_SCRAP3, 0.5f, OBJECT_NULL, 0.75f },
        { "the energy stays within 1", OBJECT_SCRAP2, 0.9f, OBJECT_NULL, 1.0f },
        { "a robot stands near", OBJECT_SCRAP1, 0.5f, OBJECT_WHEELEDGRABBER, 0.5f },
        { "scrap 4 is refused", OBJECT_SCRAP4, 0.5f, OBJECT_NULL, 0.5f },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        CObject* plant = Plant(OFF_DEPOSIT, row.energy);
        CObject* scrap = Plug(plant, row.scrap);
        CObject* near = row.near == OBJECT_NULL ? nullptr : Make(row.near, OFF_DEPOSIT + Math::Vector(0, 0, 8));
        // 2 s of waiting and 12 s of melting, with a tick to spare for each of the two changes of
        // phase.
        Run({ plant }, 2.0f + 12.0f + 2.0f * TICK);
        EXPECT_NEAR(plant->GetEnergy(), row.after, 0.005f);
        EXPECT_LE(plant->GetEnergy(), 1.0f);
        // The rows that refuse repeat the same literal in both columns, so this exact comparison
        // of floats is reliable. A new refusing row must do so too.
        const bool melted = row.after != row.energy;
        EXPECT_EQ(plant->GetPower() == nullptr, melted);
        EXPECT_EQ(All(OBJECT_POWERCELL).size(), near != nullptr ? 1u : 0u);  // only the robot's own cell
        if (!melted)
            Manager()->DeleteObject(scrap);
        // The cell is reached through the robot, so it has to go first.
        if (near != nullptr)
            Manager()->DeleteObject(near->GetPower());
        Manager()->DeleteObject(near);
        Manager()->DeleteObject(plant);
    }
}

TEST_F(AutoEnergyTest, WhileWaitingItSaysWhatItLacks)
{
    const struct
    {
        const char* name;
        Math::Vector pos;
        float energy;
        ObjectType slot;  // OBJECT_NULL empty
        Error error;
    } rows[] = {
        { "no deposit", OFF_DEPOSIT, 1.0f, OBJECT_TITANIUM, ERR_CELLFACTORY_NO_SUBSOIL_ENERGY },
        { "too little energy", ON_DEPOSIT, 0.3f, OBJECT_TITANIUM, ERR_CELLFACTORY_LOW_ENERGY },
        { "an empty slot", ON_DEPOSIT, 1.0f, OBJECT_NULL, ERR_CELLFACTORY_NO_TITANIUM },
        { "uranium ore", ON_DEPOSIT, 1.0f, OBJECT_URANIUMORE, ERR_CELLFACTORY_ONLY_TITANIUM },
        { "scrap 5", ON_DEPOSIT, 1.0f, OBJECT_SCRAP5, ERR_CELLFACTORY_ONLY_TITANIUM },
        { "a cell made before", ON_DEPOSIT, 1.0f, OBJECT_POWERCELL, ERR_OK },
        { "titanium, ready", ON_DEPOSIT, 1.0f, OBJECT_TITANIUM, ERR_OK },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        CObject* plant = Plant(row.pos, row.energy);
        CObject* item = row.slot == OBJECT_NULL ? nullptr : Plug(plant, row.slot);
        // No frame runs between filling the slot and this question, so the answer comes from the
        // plant's present state and not from a phase it has gone through.
        EXPECT_EQ(Auto(plant)->GetError(), row.error);
        // Set in each row, so the virus is shown to come before the other errors and also before
        // ERR_OK.
        plant->SetVirusMode(true);
        EXPECT_EQ(Auto(plant)->GetError(), ERR_OBJECT_VIRUS);
        Manager()->DeleteObject(item);
        Manager()->DeleteObject(plant);
    }
}

TEST_F(AutoEnergyTest, SparksLastAtMostHalfASecondAndNeverNoTime)
{
    // The sparks' speed is 1 + 1/r: r near 0 would give a phase that takes no time, and a
    // frame of no time would then make its progress NaN.
    std::srand(7);
    // The slot stays empty, so no production cycle takes up the frames and the plant has time for
    // its sparks.
    CObject* plant = Plant(ON_DEPOSIT, 1.0f);
    int blitzes = 0;
    float fastest = 0.0f;
    // As r is at most 1, the speed is at least 2 and sparks last 1/2 s or less. A frame of 0.5 s
    // can therefore carry the plant right through them.
    for (int frame = 0; frame < 8000; ++frame)
    {
        Frame({ plant }, 0.5f);
        if (Auto(plant)->GetPhase() != AENP_BLITZ)
            continue;
        ++blitzes;
        const std::string line = Saved(plant->GetAuto());
        // Skips the 7 characters of "aSpeed=", and strtof stops at the first character that is no
        // part of the number. The saved line is used because it shows the speed without an
        // accessor.
        const float speed = std::strtof(line.substr(line.find("aSpeed=") + 7).c_str(), nullptr);
        EXPECT_GE(speed, 2.0f);
        fastest = std::max(fastest, speed);
        // The frame of no time comes while the sparks are on, the one moment when a phase without
        // length would divide zero by zero.
        Frame({ plant }, 0.0f);
        const std::string after = Saved(plant->GetAuto());
        EXPECT_TRUE(std::isfinite(std::strtof(after.substr(after.find("aProgress=") + 10).c_str(), nullptr)));
    }
    // Without a lower bound the loop could pass without having met a single spark.
    EXPECT_GT(blitzes, 300);
    // A limit of 101 means that r is kept at 0.01 or more.
    EXPECT_LE(fastest, 1.0f + 1.0f / 0.01f);
}

TEST_F(AutoEnergyTest, RawMaterialGoneDuringTheCycleEndsItWithoutIt)
{
    for (ObjectType type : { OBJECT_TITANIUM, OBJECT_SCRAP1 })
    {
        SCOPED_TRACE(type);
        CObject* plant = Plant(OFF_DEPOSIT, 0.5f);
        CObject* metal = Plug(plant, type);
        EXPECT_NE(Until(plant, AENP_CREATE), -1.0f);
        // Halfway through the 12 s, when the cycle has begun but its result is still open.
        Run({ plant }, 6.0f);
        const float energy = plant->GetEnergy();
        // A program deletes it (scrap is never locked, so a robot could also take it).
        Manager()->DeleteObject(metal);
        EXPECT_NE(Until(plant, AENP_SMOKE), -1.0f);
        // The plant stands off the deposit, so nothing charges it and the value must stay exactly.
        // Scrap that is gone adds none of its 0.25.
        EXPECT_FLOAT_EQ(plant->GetEnergy(), energy);
        EXPECT_EQ(All(OBJECT_POWERCELL).size(), type == OBJECT_TITANIUM ? 1u : 0u);  // made at the start
        for (CObject* cell : All(OBJECT_POWERCELL))
            Manager()->DeleteObject(cell);
        Manager()->DeleteObject(plant);
    }
}

TEST_F(AutoEnergyTest, AFullObjectTableUsesTheTitaniumUpAndDeliversNoCell)
{
    CObject* plant = Plant(OFF_DEPOSIT, 1.0f);
    // The plant and its titanium must exist before the table is filled, or they would find no room
    // themselves.
    Plug(plant, OBJECT_TITANIUM);
    FillRegistry();
    // The result is dropped on purpose: earlier messages are set aside, so that the search below
    // is about this cycle.
    Messages();
    EXPECT_NE(Until(plant, AENP_CREATE), -1.0f);
    EXPECT_NE(Messages().find(Text(ERR_TOO_MANY_OBJECTS)), std::string::npos);
    EXPECT_NE(Until(plant, AENP_SMOKE), -1.0f);
    EXPECT_EQ(plant->GetPower(), nullptr);
    EXPECT_TRUE(All(OBJECT_TITANIUM).empty());
}

TEST_F(AutoEnergyTest, DeletingThePlantTakesItsRawMaterialAndTheUnfinishedCell)
{
    CObject* plant = Plant(OFF_DEPOSIT, 1.0f);
    Plug(plant, OBJECT_TITANIUM);
    EXPECT_NE(Until(plant, AENP_CREATE), -1.0f);
    // Shows that the cell is there from the start of the cycle. Otherwise the empty list after the
    // deletion would prove nothing.
    ASSERT_EQ(All(OBJECT_POWERCELL).size(), 1u);
    Manager()->DeleteObject(plant);
    EXPECT_TRUE(All(OBJECT_TITANIUM).empty());
    EXPECT_TRUE(All(OBJECT_POWERCELL).empty());
}

TEST_F(AutoEnergyTest, AnInfectedPlantNeitherChargesNorWorks)
{
    CObject* plant = Plant(ON_DEPOSIT, 0.5f);
    Plug(plant, OBJECT_TITANIUM);
    plant->SetVirusMode(true);
    // Long enough for a healthy plant to gain 0.1 and, with 0.5 of energy and titanium in the
    // slot, to start a cycle after 2 s.
    Run({ plant }, 10.0f);
    EXPECT_FLOAT_EQ(plant->GetEnergy(), 0.5f);
    EXPECT_EQ(Auto(plant)->GetPhase(), AENP_WAIT);
}

TEST_F(AutoEnergyTest, TheEnergyGaugeFollowsThePlant)
{
    CObject* plant = Plant(ON_DEPOSIT, 0.5f);
    plant->SetSelect(true);
    // The static_cast below checks nothing, so the control has to be known to exist first.
    ASSERT_NE(Control(EVENT_OBJECT_GENERGY), nullptr);
    Run({ plant }, 5.0f);
    // 5 s at 0.01 a second take 0.5 to 0.55.
    EXPECT_NEAR(static_cast<Ui::CGauge*>(Control(EVENT_OBJECT_GENERGY))->GetLevel(), 0.55f, 0.002f);
}

TEST_F(AutoEnergyTest, AWaitingPlantSavesNothingAndAPhaseOfNoneIsRefused)
{
    CObject* plant = Plant(OFF_DEPOSIT, 1.0f);
    EXPECT_EQ(Saved(plant->GetAuto()), "");
    for (const char* phase : { "1", "2", "6" })
    {
        // Each try gets a new plant, 100 away from the first, so a refused line can't leave
        // anything behind for the next one.
        CObject* copy = Plant(OFF_DEPOSIT + Math::Vector(0, 0, 100), 1.0f);
        EXPECT_FALSE(copy->GetAuto()->Read((std::string(" aExist=1 aPhase=") + phase).c_str()));
        // Refusing is not enough: the phase in the line must not have been taken over either.
        EXPECT_EQ(Auto(copy)->GetPhase(), AENP_WAIT);
        Manager()->DeleteObject(copy);
    }
}

} // namespace
