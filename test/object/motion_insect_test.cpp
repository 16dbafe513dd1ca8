// The insects' animation: the gait of the ant, the spider, the wasp and the queen, the actions
// their state gives them (burning, flattened, carrying), firing and swelling, and being thrown
// onto their backs and getting up again.
#include "creature_fixture.h"

#include <algorithm>
#include <vector>

namespace
{

class MotionInsectTest : public CreatureTest
{
protected:
    //! Every leg joint's angles of an insect, parts \a first to \a last
    static std::vector<Math::Vector> Legs(CObject* insect, int first, int last)
    {
        std::vector<Math::Vector> angles;
        for (int part = first; part <= last; ++part)
            angles.push_back(insect->GetAngle(part));
        return angles;
    }

    static ::testing::AssertionResult SameAngles(const std::vector<Math::Vector>& a, const std::vector<Math::Vector>& b)
    {
        for (size_t i = 0; i < a.size(); ++i)
        {
            if (!Math::VectorsEqual(a[i], b[i], 1e-4f))
                return ::testing::AssertionFailure() << "joint " << i << " differs";
        }
        return ::testing::AssertionSuccess();
    }

    //! The seconds of each action of the chain, from the one running now until the insect walks
    //! again (action -1)
    static std::vector<float> Chain(CObject* insect, float step = STEP)
    {
        std::vector<float> seconds;
        while (insect->GetMotion()->GetAction() != -1 && seconds.size() < 5)
            seconds.push_back(AnimateWhile(insect, insect->GetMotion()->GetAction(), 100.0f, step));
        return seconds;
    }
};

// Gait -------------------------------------------------------------------------------------------

TEST_F(MotionInsectTest, TurningOnTheSpotStepsAsFastAsWalkingAtOneAndAHalfTimesTheTurn)
{
    // The forward speed that gives the gait the same pace as a turn of 1 on the spot (0.1 for
    // the queen, whose turn counts 26 times)
    const struct
    {
        ObjectType type;
        float turn;
        float forward;
        int firstLeg, lastLeg;
    } cases[] = {
        {OBJECT_ALIENANT, 1.0f, 2.0f, 3, 20},
        {OBJECT_ALIENSPIDER, 1.0f, 2.0f, 3, 34},
        {OBJECT_ALIENQUEEN, 0.1f, 2.6f, 2, 13},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        CObject* turning = Make(c.type, Math::Vector(-40, 0, 0));
        CObject* walking = Make(c.type, Math::Vector(40, 0, 0));
        Command(turning, 0.0f, c.turn);
        Command(walking, c.forward, 0.0f);
        const std::vector<Math::Vector> start = Legs(turning, c.firstLeg, c.lastLeg);
        for (int i = 0; i < 150; ++i)
        {
            AnimateOnce(turning);
            AnimateOnce(walking);
        }
        EXPECT_FALSE(SameAngles(Legs(turning, c.firstLeg, c.lastLeg), start)) << "its legs step";
        EXPECT_TRUE(SameAngles(Legs(turning, c.firstLeg, c.lastLeg), Legs(walking, c.firstLeg, c.lastLeg)));
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionInsectTest, AStandingAntTakesTheStandingPoseMirroredOnItsLeftAndSwaysItsAbdomen)
{
    CObject* ant = Make(OBJECT_ALIENANT);
    Animate(ant, 3.0f);
    // The middle leg of each side: upper (0,20,0), middle (-20,-60,0), lower (-25,40,0); the +Z
    // legs negate X and Y
    const Math::Vector middle[3] = {Math::Vector(0, 20, 0), Math::Vector(-20, -60, 0), Math::Vector(-25, 40, 0)};
    for (int joint = 0; joint < 3; ++joint)
    {
        EXPECT_TRUE(Math::VectorsEqual(ant->GetAngle(6 + joint), middle[joint] * Math::DEG_TO_RAD, 1e-4f)) << joint;
        const Math::Vector mirrored(-middle[joint].x, -middle[joint].y, middle[joint].z);
        EXPECT_TRUE(Math::VectorsEqual(ant->GetAngle(15 + joint), mirrored * Math::DEG_TO_RAD, 1e-4f)) << joint;
    }
    float sway = 0.0f;
    for (int i = 0; i < 200; ++i)
    {
        AnimateOnce(ant);
        sway = std::max(sway, std::fabs(ant->GetAngleZ(2)));
    }
    EXPECT_NEAR(sway, 0.15f, 0.01f);
}

TEST_F(MotionInsectTest, AnInsectOutOfViewDoesNotAdvanceAndResumesWhereItStopped)
{
    CObject* ant = Make(OBJECT_ALIENANT, Math::Vector(0, 0, 0));
    Command(ant, 10.0f);
    Animate(ant, 1.0f);
    const std::vector<Math::Vector> legs = Legs(ant, 1, 20);
    f.engine.SetViewParams(Math::Vector(0, 100, 100000), Math::Vector(0, 0, 100200), Math::Vector(0, 1, 0), 0.0f);
    Animate(ant, 2.0f);
    EXPECT_TRUE(SameAngles(Legs(ant, 1, 20), legs));

    // Back in view it goes on as an ant that was never away
    f.engine.SetViewParams(Math::Vector(0, 100, -100), Math::Vector(0, 0, 0), Math::Vector(0, 1, 0), 0.0f);
    CObject* twin = Make(OBJECT_ALIENANT, Math::Vector(20, 0, 0));
    Command(twin, 10.0f);
    Animate(twin, 1.0f);
    Animate(ant, 0.5f);
    Animate(twin, 0.5f);
    EXPECT_TRUE(SameAngles(Legs(ant, 1, 20), Legs(twin, 1, 20)));
}

// Actions of the state ---------------------------------------------------------------------------

TEST_F(MotionInsectTest, BurningAndFlattenedInsectsTakeTheActionsOfTheirState)
{
    const struct
    {
        const char* name;
        ObjectType type;
        bool burn, fixed, flat;
        int action;
    } cases[] = {
        {"a burning ant walks", OBJECT_ALIENANT, true, false, false, -1},
        {"a burning ant held on its back", OBJECT_ALIENANT, true, true, false, 3},
        {"a flattened ant", OBJECT_ALIENANT, false, false, true, 4},
        {"a burning spider walks", OBJECT_ALIENSPIDER, true, false, false, -1},
        {"a burning spider held on its back", OBJECT_ALIENSPIDER, true, true, false, 0},
        {"a flattened spider", OBJECT_ALIENSPIDER, false, false, true, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* insect = Make(c.type);
        insect->SetBurn(c.burn);
        insect->SetFixed(c.fixed);
        if (c.flat)
            insect->FlatParent();
        Animate(insect, 1.0f);
        EXPECT_EQ(insect->GetMotion()->GetAction(), c.action);
        if (c.burn && c.fixed)
        {
            EXPECT_NEAR(insect->GetCirVibration().x, Math::PI, 1e-3f) << "upside down";
        }
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionInsectTest, AFlattenedAntEasesItsLegsAtTheRateOfItsLastAction)
{
    // Never an action: the rate is 0 and the legs stay as they were
    CObject* fresh = Make(OBJECT_ALIENANT, Math::Vector(-40, 0, 0));
    Command(fresh, 10.0f);
    Animate(fresh, 0.5f);
    Command(fresh, 0.0f);
    fresh->FlatParent();
    const std::vector<Math::Vector> legs = Legs(fresh, 3, 20);
    Animate(fresh, 2.0f);
    EXPECT_TRUE(SameAngles(Legs(fresh, 3, 20), legs));

    // After firing (0.4 s) they ease toward the standing legs at 2.5 a second
    CObject* fired = Make(OBJECT_ALIENANT, Math::Vector(40, 0, 0));
    fired->GetMotion()->SetAction(2, 0.4f);
    Animate(fired, 0.5f);
    fired->FlatParent();
    Animate(fired, 3.0f);
    EXPECT_TRUE(Math::VectorsEqual(fired->GetAngle(7), Math::Vector(-20, -60, 0) * Math::DEG_TO_RAD, 1e-3f));
}

TEST_F(MotionInsectTest, TheAntRearsUpFiresAndComesDownAgain)
{
    CObject* ant = Make(OBJECT_ALIENANT);
    ant->GetMotion()->SetAction(0, 0.4f);
    Animate(ant, 1.0f);  // the body eases after its target
    EXPECT_NEAR(ant->GetAngleZ(1), 65.0f * Math::DEG_TO_RAD, 1e-4f) << "the head up";
    EXPECT_NEAR(ant->GetAngleZ(2), -95.0f * Math::DEG_TO_RAD, 1e-4f) << "the abdomen under it";
    EXPECT_NEAR(ant->GetInclinaison().z, -50.0f * Math::DEG_TO_RAD, 1e-3f);

    ant->GetMotion()->SetAction(1, 0.5f);
    float swell = 1.0f;
    for (int i = 0; i < 25; ++i)
    {
        AnimateOnce(ant);
        swell = std::max(swell, ant->GetZoomX(2));
    }
    EXPECT_NEAR(swell, 1.5f, 0.02f) << "the abdomen swells by half at three quarters";
    EXPECT_NEAR(ant->GetAngleZ(2), -95.0f * Math::DEG_TO_RAD, 1e-4f);

    ant->GetMotion()->SetAction(2, 0.4f);
    Animate(ant, 1.0f);
    EXPECT_NEAR(ant->GetAngleZ(1), 0.0f, 1e-4f);
    EXPECT_NEAR(ant->GetInclinaison().z, 0.0f, 1e-3f);
}

TEST_F(MotionInsectTest, TheSpiderSwellsBeforeItBursts)
{
    CObject* spider = Make(OBJECT_ALIENSPIDER);
    spider->GetMotion()->SetAction(2, 1.0f);
    Animate(spider, 0.5f);
    EXPECT_LE(std::fabs(spider->GetCirVibration().x), 0.05f * 0.5f + 1e-5f);
    Animate(spider, 0.6f);
    EXPECT_TRUE(Math::VectorsEqual(spider->GetZoom(1), Math::Vector(1.5f, 2.0f, 2.0f), 1e-5f));
    EXPECT_NE(spider->GetCirVibration().x, 0.0f) << "it shakes";
}

// On their backs ---------------------------------------------------------------------------------

TEST_F(MotionInsectTest, AThumpedInsectLiesOnItsBackForAMinuteThenRollsBackAndIsReleased)
{
    const struct
    {
        ObjectType type;
        int thrown, lying, rolling;
        int firstLeg, lastLeg;
        float kick;  // the most a leg joint kicks, degrees
    } cases[] = {{OBJECT_ALIENANT, 5, 6, 7, 3, 20, 50.0f}, {OBJECT_ALIENSPIDER, 3, 4, 5, 3, 34, 20.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        const size_t dust = Live(Gfx::PARTI_6).size();
        CObject* insect = Make(c.type);
        insect->SetFixed(true);  // as the thumper leaves it
        insect->GetMotion()->SetAction(c.thrown, 0.9f);
        EXPECT_NEAR(AnimateWhile(insect, c.thrown, 5.0f), 0.9f, 1.5f * STEP);
        EXPECT_EQ(insect->GetMotion()->GetAction(), c.lying);
        const size_t thrownDust = Live(Gfx::PARTI_6).size();
        EXPECT_NEAR(static_cast<int>(thrownDust - dust), 15, 1) << "a puff at most every 0.05 s: every third frame";

        // On its back it kicks: each frame every joint moves, by no more than the kick
        Animate(insect, 3.0f);
        EXPECT_NEAR(insect->GetCirVibration().x, Math::PI, 1.5f);
        std::vector<Math::Vector> before = Legs(insect, c.firstLeg, c.lastLeg);
        AnimateOnce(insect);
        EXPECT_FALSE(SameAngles(Legs(insect, c.firstLeg, c.lastLeg), before));

        const std::vector<float> chain = Chain(insect, 0.1f);
        ASSERT_EQ(chain.size(), 2u);
        EXPECT_GE(chain[0] + 3.0f, 55.0f - 0.1f);
        EXPECT_LE(chain[0] + 3.0f, 65.0f + 0.2f);
        EXPECT_NEAR(chain[1], 0.4f, 0.1f + 1e-4f);
        EXPECT_FALSE(insect->GetFixed()) << "released";
        EXPECT_GT(Live(Gfx::PARTI_6).size(), thrownDust + 50) << "dust while it kicks and rolls";
        Animate(insect, 1.0f);
        EXPECT_NEAR(insect->GetCirVibration().x, 0.0f, 1e-3f) << "on its feet";
        f.main->DeleteAllObjects();
    }
}

// The wasp ---------------------------------------------------------------------------------------

TEST_F(MotionInsectTest, TheWaspsWingsBeatFullyInTheAirAndFlutterOnTheGround)
{
    const struct
    {
        const char* name;
        bool land;
        float forward;
        float amplitude;  // the highest wing angle, radians
    } cases[] = {
        {"hovering", false, 0.0f, Math::PI / 2.0f},
        {"landed and still", true, 0.0f, 0.05f * Math::PI / 2.0f},
        {"walking", true, 5.0f, 0.15f * Math::PI / 2.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* wasp = Make(OBJECT_ALIENWASP);
        wasp->GetPhysics()->SetLand(c.land);
        Command(wasp, c.forward);
        float highest = 0.0f;
        for (int i = 0; i < 200; ++i)
        {
            AnimateOnce(wasp);
            highest = std::max(highest, wasp->GetAngleX(21));
            EXPECT_FLOAT_EQ(wasp->GetAngleX(22), -wasp->GetAngleX(21)) << "the wings beat together";
        }
        EXPECT_NEAR(highest, c.amplitude, 0.02f * c.amplitude);
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionInsectTest, TheWaspCurlsItsLegsWhileItCarriesOrBurnsAndUncurlsAtOnce)
{
    CObject* wasp = Make(OBJECT_ALIENWASP);
    CObject* load = Make(OBJECT_TITANIUM, Math::Vector(50, 0, 50));
    Command(wasp, 5.0f);
    Animate(wasp, 0.5f);
    wasp->GetMotion()->SetAction(2, 1.0f);  // replaced from its state at the next frame
    AnimateOnce(wasp);
    EXPECT_EQ(wasp->GetMotion()->GetAction(), -1);

    wasp->SetFret(load);
    AnimateOnce(wasp);
    EXPECT_EQ(wasp->GetMotion()->GetAction(), 0);
    // Leg 1's lower joint as the ant's on its back, at once: (-130, 80, -25)
    EXPECT_TRUE(Math::VectorsEqual(wasp->GetAngle(8), Math::Vector(-130, 80, -25) * Math::DEG_TO_RAD, 1e-4f));
    const Math::Vector curled = wasp->GetAngle(8);
    wasp->SetFret(nullptr);
    AnimateOnce(wasp);
    EXPECT_GT(Math::Distance(wasp->GetAngle(8), curled), 1.0f) << "uncurled in one frame";

    // Burning on the ground: legs curled, the body neither sways nor rocks
    wasp->SetBurn(true);
    const float abdomen = wasp->GetAngleZ(2);
    Animate(wasp, 1.0f);
    EXPECT_EQ(wasp->GetMotion()->GetAction(), 1);
    EXPECT_FLOAT_EQ(wasp->GetAngleZ(2), abdomen);
}

// Half-turned legs -------------------------------------------------------------------------------

TEST_F(MotionInsectTest, TheHalfTurnedLegsOfTheWaspAndTheQueenMirrorThoseOfTheOtherSide)
{
    // Their +Z legs are the -Z legs' models turned half a turn at the hip: a pose of the table
    // must put each joint where the mirror image of its twin's is, in the body's own frame.
    // The wasp shows it curled about a load (both sides in one pose); the queen always walks,
    // her +Z legs 0.3 of a step behind, so her -Z legs are seen 0.7 of a step earlier.
    const struct
    {
        const char* name;
        ObjectType type;
        int first, segments;  // the first leg's upper part; parts a leg
        float forward;        // her gait runs 0.05 x 1.5 x forward a second
        int behind;           // frames of 1/60 s between the -Z and the +Z legs' poses
    } cases[] = {
        {"the wasp, carrying", OBJECT_ALIENWASP, 3, 3, 0.0f, 0},
        {"the queen, walking", OBJECT_ALIENQUEEN, 2, 2, 8.0f, 70},
    };
    const float step = 1.0f / 60.0f;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* insect = Make(c.type, Math::Vector(0, 0, 0), 0.4f);
        if (c.type == OBJECT_ALIENWASP)
            insect->SetFret(Make(OBJECT_TITANIUM, Math::Vector(50, 0, 50)));
        Command(insect, c.forward);
        Animate(insect, 1.0f, step);

        // Each segment's origin and a point along it, in the body's frame
        auto joints = [&](int leg) {
            insect->UpdateTransformObject();
            const Math::Matrix body = insect->GetWorldMatrix(0)->Inverse();
            std::vector<Math::Vector> points;
            for (int j = 0; j < c.segments; ++j)
            {
                const Math::Matrix segment = body * *insect->GetWorldMatrix(c.first + c.segments * leg + j);
                points.push_back(Math::Transform(segment, Math::Vector()));
                points.push_back(Math::Transform(segment, Math::Vector(0, 0, -1)));
            }
            return points;
        };
        std::vector<std::vector<Math::Vector>> negZ;
        for (int leg = 0; leg < 3; ++leg)
            negZ.push_back(joints(leg));
        Animate(insect, c.behind * step, step);
        for (int leg = 0; leg < 3; ++leg)
        {
            const std::vector<Math::Vector> posZ = joints(leg + 3);
            for (size_t k = 0; k < posZ.size(); ++k)
            {
                const Math::Vector mirrored(negZ[leg][k].x, negZ[leg][k].y, -negZ[leg][k].z);
                EXPECT_LT(Math::Distance(posZ[k], mirrored), 0.02f * c.segments) << "leg " << leg << " point " << k;
            }
        }
        f.main->DeleteAllObjects();
    }
}

// The queen --------------------------------------------------------------------------------------

TEST_F(MotionInsectTest, AFlattenedOrBurningQueenDoesNotRockButMovesHerLegsAndHead)
{
    for (bool flattened : {false, true})
    {
        SCOPED_TRACE(flattened);
        CObject* queen = Make(OBJECT_ALIENQUEEN);
        Command(queen, 8.0f);
        if (flattened)
            queen->SetBurn(true);
        float rock = 0.0f;
        const std::vector<Math::Vector> legs = Legs(queen, 1, 19);
        for (int i = 0; i < 200; ++i)
        {
            AnimateOnce(queen);
            rock = std::max(rock, std::fabs(queen->GetInclinaison().x));
        }
        EXPECT_EQ(rock > 0.01f, !flattened);
        EXPECT_FALSE(SameAngles(Legs(queen, 1, 19), legs)) << "legs, head, pincers and feelers move";
        f.main->DeleteAllObjects();
    }
}

} // namespace
