// The derrick: its cycle on each deposit, a drop point that is taken, keys made once, a piece
// saved while it fell and found again after the load, and what a saved line may not change.
#include "auto_fixture.h"

#include "object/auto/autoderrick.h"

namespace
{

//! The deposits: titanium ore west of x = 100, uranium ore from 100 to 300, the key A from 300
//! to 500, energy from 500 to 700, nothing farther east
int Deposit(float x, float)
{
    if (x < 100.0f)
        return 1;
    if (x < 300.0f)
        return 2;
    if (x < 500.0f)
        return 4;
    if (x < 700.0f)
        return 3;
    return 0;
}

const Math::Vector TITANIUM(0.0f, 0.0f, 0.0f);
const Math::Vector URANIUM(200.0f, 0.0f, 0.0f);
const Math::Vector KEY(400.0f, 0.0f, 0.0f);
const Math::Vector ENERGY(600.0f, 0.0f, 0.0f);
const Math::Vector NOTHING(800.0f, 0.0f, 0.0f);

class AutoDerrickTest : public AutoTest
{
protected:
    void SetUp() override
    {
        AutoTest::SetUp();
        if (HasFatalFailure())
            return;
        Subsoil(Deposit);
    }

    CObject* Derrick(Math::Vector pos, float angle = 0.0f)
    {
        CObject* derrick = Make(OBJECT_DERRICK, pos, angle);
        return derrick;
    }

    static CAutoDerrick* Auto(CObject* derrick) { return dynamic_cast<CAutoDerrick*>(derrick->GetAuto()); }

    //! Seconds until the derrick reaches the phase, -1 when it does not within \a limit
    float Until(CObject* derrick, int phase, float limit = 60.0f)
    {
        return RunUntil({ derrick }, [&] { return Auto(derrick)->GetPhase() == phase; }, limit);
    }

    //! Where the derrick drops its pieces: 7 along its own x axis
    static Math::Vector DropPoint(CObject* derrick)
    {
        return Math::Transform(*derrick->GetWorldMatrix(0), Math::Vector(7.0f, 0.0f, 0.0f));
    }
};

TEST_F(AutoDerrickTest, EachDepositGivesItsPieceAtItsPace)
{
    const struct
    {
        const char* name;
        Math::Vector pos;
        ObjectType product;
        float drilled;    // seconds until the piece appears: drilling down and up
        float cycle;      // seconds until the drill starts down again
    } rows[] = {
        { "titanium ore", TITANIUM, OBJECT_TITANIUMORE, 15.0f, 20.0f },
        { "uranium ore", URANIUM, OBJECT_URANIUMORE, 35.0f, 40.0f },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        CObject* derrick = Derrick(row.pos);
        ASSERT_NE(derrick, nullptr);
        EXPECT_EQ(Auto(derrick)->GetProduct(), row.product);
        EXPECT_EQ(Auto(derrick)->GetError(), ERR_OK);

        Run({ derrick }, row.drilled * 0.3f);
        EXPECT_LT(derrick->GetPosition(1).y, -1.0f);  // the drill is in the ground

        // Two phases' ends, each within a frame
        EXPECT_NEAR(Until(derrick, ADP_EXPORT), row.drilled * 0.7f, 2.0f * TICK);
        ASSERT_EQ(All(row.product).size(), 1u);
        CObject* piece = All(row.product)[0];
        EXPECT_TRUE(piece->GetLock());
        EXPECT_NEAR(piece->GetPosition(0).y, 16.0f, 1.5f);  // it falls from 16 above the drop point

        // It falls 20 a second and is free on the ground.
        Run({ derrick }, 1.0f);
        EXPECT_FALSE(piece->GetLock());
        EXPECT_FLOAT_EQ(piece->GetPosition(0).y, 0.0f);
        EXPECT_EQ(sound.Of(1).size(), 1u);

        EXPECT_NEAR(Until(derrick, ADP_EXCAVATE), row.cycle - row.drilled - 1.0f, TICK);
        Manager()->DeleteObject(piece);
        Manager()->DeleteObject(derrick);
        sound.played.clear();
    }
}

TEST_F(AutoDerrickTest, WithoutADepositTheDerrickStopsAndSaysSo)
{
    for (const Math::Vector& pos : { ENERGY, NOTHING })
    {
        CObject* derrick = Derrick(pos);
        EXPECT_EQ(Auto(derrick)->GetPhase(), ADP_STOP);
        EXPECT_EQ(Auto(derrick)->GetError(), ERR_DERRICK_NO_ORE);
        Run({ derrick }, 30.0f);
        EXPECT_EQ(Auto(derrick)->GetPhase(), ADP_STOP);
        EXPECT_EQ(Saved(derrick->GetAuto()), "");
        Manager()->DeleteObject(derrick);
    }
    EXPECT_TRUE(sound.played.empty());
}

TEST_F(AutoDerrickTest, APieceNobodyTakesBlocksTheNextDropUntilItIsTaken)
{
    CObject* derrick = Derrick(TITANIUM);
    EXPECT_NE(Until(derrick, ADP_EXPORT), -1.0f);
    EXPECT_NE(Until(derrick, ADP_EXCAVATE), -1.0f);
    ASSERT_EQ(All(OBJECT_TITANIUMORE).size(), 1u);

    // The second cycle drills, finds its drop point taken, and waits in steps of 2 s.
    EXPECT_NEAR(Until(derrick, ADP_WAIT), 15.0f, 2.0f * TICK);
    Run({ derrick }, 10.0f);
    EXPECT_EQ(All(OBJECT_TITANIUMORE).size(), 1u);
    EXPECT_NE(Auto(derrick)->GetPhase(), ADP_EXCAVATE);

    Manager()->DeleteObject(All(OBJECT_TITANIUMORE)[0]);
    EXPECT_LE(RunUntil({ derrick }, [] { return All(OBJECT_TITANIUMORE).size() == 1; }, 5.0f), 2.0f + TICK);
}

TEST_F(AutoDerrickTest, ABodyWithinTwoOfTheDropPointHoldsThePieceBack)
{
    const struct
    {
        const char* name;
        float gap;  // from the drop point to the edge of a robot's body beyond it
        bool drops;
    } rows[] = {
        { "a robot's body 1.5 from the drop point", 1.5f, false },
        { "a robot's body 2.5 from the drop point", 2.5f, true },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        CObject* derrick = Derrick(TITANIUM);
        const Math::Vector drop = DropPoint(derrick);
        const float radius = 3.0f;
        CObject* robot = Make(OBJECT_WHEELEDGRABBER, drop + Math::Vector(row.gap + radius, 0.0f, 0.0f));
        Body(robot, drop.y, radius);

        auto phase = [&] { return Auto(derrick)->GetPhase(); };
        EXPECT_NEAR(RunUntil({ derrick }, [&] { return phase() == ADP_EXPORT || phase() == ADP_WAIT; }, 20.0f), 15.0f,
                    2.0f * TICK);
        EXPECT_EQ(phase(), row.drops ? ADP_EXPORT : ADP_WAIT);
        const std::vector<CObject*> pieces = All(OBJECT_TITANIUMORE);
        ASSERT_EQ(pieces.size(), row.drops ? 1u : 0u);
        for (CObject* piece : pieces)
        {
            EXPECT_NEAR(piece->GetPosition(0).x, drop.x, 1e-3f) << "over the drop point, 7 along the derrick";
            EXPECT_NEAR(piece->GetPosition(0).z, drop.z, 1e-3f);
            Manager()->DeleteObject(piece);
        }
        CObject* cell = robot->GetPower();
        Manager()->DeleteObject(robot);
        Manager()->DeleteObject(cell);
        Manager()->DeleteObject(derrick);
    }
}

TEST_F(AutoDerrickTest, AKeyIsMadeOnceAndTheDerrickStopsWhileItExists)
{
    CObject* derrick = Derrick(KEY);
    EXPECT_EQ(Auto(derrick)->GetProduct(), OBJECT_KEYA);
    EXPECT_NE(Until(derrick, ADP_STOP, 25.0f), -1.0f);
    EXPECT_EQ(All(OBJECT_KEYA).size(), 1u);
    EXPECT_EQ(Auto(derrick)->GetError(), ERR_DERRICK_NO_ORE);
    Run({ derrick }, 30.0f);
    EXPECT_EQ(All(OBJECT_KEYA).size(), 1u);
}

TEST_F(AutoDerrickTest, DestroyingTheDerrickTakesAFallingPieceAndLeavesALandedOne)
{
    for (bool landed : { false, true })
    {
        SCOPED_TRACE(landed);
        CObject* derrick = Derrick(TITANIUM);
        EXPECT_NE(Until(derrick, ADP_EXPORT), -1.0f);
        if (landed)
            Run({ derrick }, 1.0f);
        Manager()->DeleteObject(derrick);
        EXPECT_EQ(All(OBJECT_TITANIUMORE).size(), landed ? 1u : 0u);
        for (CObject* piece : All(OBJECT_TITANIUMORE))
            Manager()->DeleteObject(piece);
    }
}

TEST_F(AutoDerrickTest, APieceGoneWhileItFallsEndsTheDropAllTheSame)
{
    CObject* derrick = Derrick(TITANIUM);
    EXPECT_NE(Until(derrick, ADP_EXPORT), -1.0f);
    Manager()->DeleteObject(All(OBJECT_TITANIUMORE)[0]);
    EXPECT_NEAR(Until(derrick, ADP_EXCAVATE), 5.0f, TICK);
}

TEST_F(AutoDerrickTest, APieceSavedWhileItFellIsFoundAgainAndLands)
{
    // Neither the derrick's place nor its turn is a round number: the saved line keeps two
    // decimals of both, so the drop point computed after the load is not exactly where the
    // piece is.
    CObject* derrick = Derrick(Math::Vector(12.3456f, 0.0f, 7.891f), 0.3f);
    EXPECT_NE(Until(derrick, ADP_EXPORT), -1.0f);
    Run({ derrick }, 0.3f);
    CObject* piece = All(OBJECT_TITANIUMORE)[0];
    ASSERT_TRUE(piece->GetLock());
    const std::string derrickLine = SavedLine(derrick);
    const std::string pieceLine = SavedLine(piece);
    Manager()->DeleteObject(piece);
    Manager()->DeleteObject(derrick);

    CObject* loaded = f.main->IOReadObject(derrickLine.c_str(), "", 0);
    CObject* fallen = f.main->IOReadObject(pieceLine.c_str(), "", 1);
    ASSERT_NE(loaded, nullptr);
    ASSERT_NE(fallen, nullptr);
    fallen->SetLock(true);  // as the saved piece was
    EXPECT_NE(DropPoint(loaded).x, fallen->GetPosition(0).x);
    EXPECT_EQ(Auto(loaded)->GetPhase(), ADP_EXPORT);

    Run({ loaded }, 1.0f);
    EXPECT_FALSE(fallen->GetLock());
    EXPECT_NEAR(fallen->GetPosition(0).y, 0.0f, 1e-4f);
}

TEST_F(AutoDerrickTest, AReloadedUraniumDrillKeepsItsThirtySeconds)
{
    CObject* derrick = Derrick(URANIUM);
    Run({ derrick }, 10.0f);
    const std::string line = Saved(derrick->GetAuto());

    CObject* copy = Derrick(URANIUM + Math::Vector(0.0f, 0.0f, 50.0f));
    ASSERT_TRUE(copy->GetAuto()->Read(line.c_str()));
    EXPECT_NEAR(Until(copy, ADP_ASCEND), 20.0f, TICK);
}

TEST_F(AutoDerrickTest, TheProductComesFromTheSubsoilWhateverTheLineSays)
{
    const struct
    {
        const char* name;
        Math::Vector pos;
        const char* line;
        bool read;
        ObjectType product;
    } rows[] = {
        { "a saved type is not the product", TITANIUM, " aExist=1 aType=38 aPhase=4", true, OBJECT_TITANIUMORE },
        { "no deposit: nothing to go on with", NOTHING, " aExist=1 aType=31 aPhase=2", false, OBJECT_NULL },
        { "a stopped derrick is not read back", KEY, " aExist=1 aType=270 aPhase=1", false, OBJECT_KEYA },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        CObject* derrick = Derrick(row.pos);
        EXPECT_EQ(derrick->GetAuto()->Read(row.line), row.read);
        EXPECT_EQ(Auto(derrick)->GetProduct(), row.product);
        Manager()->DeleteObject(derrick);
    }
}

TEST_F(AutoDerrickTest, AFullObjectTableShowsItsMessageAndTheCycleGoesOn)
{
    CObject* derrick = Derrick(TITANIUM);
    FillRegistry();
    Messages();
    EXPECT_NE(Until(derrick, ADP_EXPORT), -1.0f);
    EXPECT_NE(Messages().find(Text(ERR_TOO_MANY_OBJECTS)), std::string::npos);
    EXPECT_TRUE(All(OBJECT_TITANIUMORE).empty());
    EXPECT_NEAR(Until(derrick, ADP_EXCAVATE), 5.0f, TICK);
}

TEST_F(AutoDerrickTest, AnInfectedDerrickTwitchesAndPausesItsCycle)
{
    CObject* derrick = Derrick(TITANIUM);
    derrick->SetVirusMode(true);
    EXPECT_EQ(Auto(derrick)->GetError(), ERR_OBJECT_VIRUS);
    Run({ derrick }, 20.0f);
    EXPECT_EQ(Auto(derrick)->GetPhase(), ADP_EXCAVATE);
    EXPECT_TRUE(All(OBJECT_TITANIUMORE).empty());
    EXPECT_GE(derrick->GetPosition(1).y, -2.0f);  // a twitch, not the drilling
}

} // namespace
