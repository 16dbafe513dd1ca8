// Tests of what every motion shares: the timing of its action, the easing of the body's
// vibrations and inclination, the saved action keys, and the mission controller's dummy motion.
#include "motion_fixture.h"

#include "app/pausemanager.h"
#include "object/motion/motiondummy.h"
#include "object/motion/motionvehicle.h"

#include <cfloat>
#include <cmath>
#include <limits>

namespace
{

//! A kind that defines the actions 0 to 9, as the astronaut and the insects define theirs, and
//! shows the timing the base keeps
class ActingMotion : public CMotionDummy
{
public:
    using CMotionDummy::CMotionDummy;
    // Despite its name the member holds a rate, the inverse of the time given to SetAction: 0.5 s
    // is kept as 2, 0.3 s as 3.33333325, and no time at all as infinity.
    float Rate() { return m_actionTime; }
    float Progress() { return m_progress; }

protected:
    // This range is what a saved action number is checked against, so 0 and 9 load while -7 and 10
    // are refused.
    bool HasAction(int action) override { return action >= 0 && action < 10; }
};

class MotionBaseTest : public MotionTest
{
protected:
    void SetUp() override
    {
        MotionTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before the object manager is used.
        if (HasFatalFailure())
            return;
        body = Create(OBJECT_MISSIONCONTROLLER);
        ASSERT_NE(body, nullptr);
        // This motion is separate from the one the factory gave the object. Steps go to this one
        // alone, so nothing else eases the body between two checks.
        motion.reset(new ActingMotion(body));
    }

    void TearDown() override
    {
        // The motion keeps a pointer to the body, so it goes first, before the base fixture tears
        // the objects down. This also runs after a failed SetUp, when the pointer is still null
        // and the reset does nothing.
        motion.reset();
        // The pause manager is a singleton that outlives the test. A pause left set here would
        // freeze the motions of the tests that follow.
        CPauseManager::GetInstancePointer()->ClearPause();
        MotionTest::TearDown();
    }

    void Step(float rTime, EventType type = EVENT_FRAME)
    {
        Event event(type);
        event.rTime = rTime;
        // The event must be reported as processed whatever its type and even while the game is
        // paused, since the tests of both cases come through here.
        EXPECT_TRUE(motion->EventProcess(event));
    }

    //! The saved keys of the motion
    std::string Saved()
    {
        std::string line;
        motion->Write(line);
        return line;
    }

    CObject* body = nullptr;  // the object whose body the motion eases
    std::unique_ptr<ActingMotion> motion;
};

} // namespace

TEST_F(MotionBaseTest, AnActionsProgressRisesAtItsRateAndStaysAtOne)
{
    // Half a second gives a rate of 2, so each step of 0.1 s adds 0.2. The fifth step reaches 1
    // and the last two show that the progress is held there.
    motion->SetAction(5, 0.5f);
    EXPECT_EQ(motion->GetAction(), 5);
    for (float expected : {0.2f, 0.4f, 0.6f, 0.8f, 1.0f, 1.0f, 1.0f})
    {
        Step(0.1f);
        EXPECT_NEAR(motion->Progress(), expected, 1e-5f);
    }
    EXPECT_EQ(motion->GetAction(), 5) << "nothing in the base ends an action";
}

TEST_F(MotionBaseTest, AnActionOfNoTimeEndsOnTheNextFrameThatTakesTime)
{
    motion->SetAction(2, 0.0f);
    // No time makes the rate infinite, and 0 times infinity is NaN, so a frame of no time must be
    // handled apart from the multiplication.
    Step(0.0f);
    EXPECT_EQ(motion->Progress(), 0.0f) << "a frame of no time must not make the progress NaN";
    // Any positive time multiplied by the infinite rate is infinite too, and the cap brings it to
    // exactly 1.
    Step(STEP);
    EXPECT_EQ(motion->Progress(), 1.0f);
}

TEST_F(MotionBaseTest, APausedGameStopsEveryMotionButTheHelperRobots)
{
    const struct
    {
        const char* name;
        ObjectType type;
        bool moves;
    } cases[] = {{"robot", OBJECT_WHEELEDGRABBER, false}, {"helper robot", OBJECT_TOTO, true}};
    CPauseManager::GetInstancePointer()->SetPause(PAUSE_USER);
    for (const auto& c : cases)
    {
        // The same body plays both cases: changing its type is enough, because the exemption from
        // the pause is decided by the object's type when the frame comes.
        body->SetType(c.type);
        // Puts the body back at rest so that the offset checked below can come from this case's
        // step alone.
        body->SetLinVibration(Math::Vector());
        motion->SetLinVibration(Math::Vector(0.0f, 1.0f, 0.0f));
        motion->SetAction(1, 1.0f);
        Step(0.05f);
        // Compares two truth values, so the robot's progress must have stayed at 0 and the
        // helper's must have risen.
        EXPECT_EQ(motion->Progress() > 0.0f, c.moves) << c.name;
        EXPECT_EQ(body->GetLinVibration().y > 0.0f, c.moves) << c.name;
    }
}

TEST_F(MotionBaseTest, EventsOtherThanFramesChangeNothing)
{
    motion->SetAction(1, 1.0f);
    motion->SetInclinaison(Math::Vector(1.0f, 1.0f, 1.0f));
    // Half a second at a rate of 1 would bring the progress to 0.5 if the event were taken for a
    // frame, so the zeros below depend on its type.
    Step(0.5f, EVENT_MOUSE_MOVE);
    EXPECT_EQ(motion->Progress(), 0.0f);
    EXPECT_EQ(body->GetInclinaison().x, 0.0f);
}

TEST_F(MotionBaseTest, TheBodyEasesTowardItsTargetsWithoutPassingThem)
{
    // The object's current offsets follow the physics' targets at a tenth of a second's rate,
    // three times slower under water; a long frame (a fast simulation) ends on the target.
    const struct
    {
        const char* name;
        float step;
        bool underWater;
        // The expected value is from + (to - from) * min(1, step * 10), with the step's share
        // multiplied by 0.3 under water. Going down from 1 to -1 in 0.02 s gives 1 - 2 * 0.2 =
        // 0.6. At speed 8 the share would be 1.6, and without the cap the body would pass its
        // target.
        float from, to, expected;
    } cases[] = {
        {"a frame of 0.1 s lands", 0.1f, false, 0.0f, 1.0f, 1.0f},
        {"a frame of 0.02 s goes a fifth of the way", 0.02f, false, 0.0f, 1.0f, 0.2f},
        {"going down as well", 0.02f, false, 1.0f, -1.0f, 0.6f},
        {"under water 6 % of the way", 0.02f, true, 0.0f, 1.0f, 0.06f},
        {"at speed 8 a frame ends on the target", 8 * STEP, false, 0.0f, 1.0f, 1.0f},
        {"at speed 8 downward too", 8 * STEP, false, 1.0f, -1.0f, -1.0f},
    };
    for (const auto& c : cases)
    {
        // The level is set in both directions because it persists from one case to the next; the
        // body stands near height 0, well inside either bound.
        f.engine.GetWater()->SetLevel(c.underWater ? 100.0f : -100.0f);
        body->SetLinVibration(Math::Vector(c.from, c.from, c.from));
        body->SetCirVibration(Math::Vector(c.from, 0.0f, 0.0f));
        body->SetInclinaison(Math::Vector(0.0f, 0.0f, c.from));
        motion->SetLinVibration(Math::Vector(c.to, c.to, c.to));
        motion->SetCirVibration(Math::Vector(c.to, 0.0f, 0.0f));
        motion->SetInclinaison(Math::Vector(0.0f, 0.0f, c.to));
        Step(c.step);
        EXPECT_NEAR(body->GetLinVibration().y, c.expected, 1e-5f) << c.name;
        EXPECT_NEAR(body->GetCirVibration().x, c.expected, 1e-5f) << c.name;
        EXPECT_NEAR(body->GetInclinaison().z, c.expected, 1e-5f) << c.name;
    }
}

TEST_F(MotionBaseTest, OverFramesAtSpeedsOneAndEightTheBodyNeverOvershoots)
{
    for (int speed : {1, 8})
    {
        // The second speed must start from rest again, or the body would already be on its target
        // and the test would show nothing.
        body->SetInclinaison(Math::Vector());
        motion->SetInclinaison(Math::Vector(0.3f, 0.0f, -0.3f));
        float last = 0.0f;
        for (int i = 0; i < 50; ++i)
        {
            Step(STEP * speed);
            float x = body->GetInclinaison().x;
            // There is no tolerance here: even a rounding error past the target counts as an
            // overshoot. At speed 1 the remaining distance shrinks by a fifth each frame, while at
            // speed 8 the first frame lands.
            EXPECT_LE(x, 0.3f) << "speed " << speed;
            EXPECT_GE(x, last) << "speed " << speed;
            EXPECT_GE(body->GetInclinaison().z, -0.3f) << "speed " << speed;
            last = x;
        }
        EXPECT_NEAR(last, 0.3f, 1e-4f) << "speed " << speed;
    }
}

// Saved keys ------------------------------------------------------------------------------------

TEST_F(MotionBaseTest, OnlyARunningActionIsSaved)
{
    EXPECT_EQ(Saved(), "");
    motion->SetAction(3, 0.3f);
    Step(0.15f);
    // Nine significant digits are enough to restore any float exactly, hence the long rate. The
    // progress has two decimals: 0.15 s at 3.333 a second is 0.50.
    EXPECT_EQ(Saved(), " mType=3 mTime=3.33333325 mProgress=0.50");
}

TEST_F(MotionBaseTest, TheSavedRateReadsBackExactlyAndTheActionEndsWhenItWould)
{
    // An insect thrown on its back lies there about a minute: a rate rounded to two decimals
    // would put it back on its feet a quarter of that early.
    const struct
    {
        const char* name;
        // For 63 s the rate is about 0.0159; kept as 0.02 it would end the action after 50 s.
        float time;
        int framesBeforeSave;
    } cases[] = {
        {"an insect on its back", 63.0f, 500},
        {"a short action", 0.3f, 3},
        {"an action of 7 s", 7.0f, 120},
        {"an action of a third of a second", 1.0f / 3.0f, 1},
        {"an action of no time", 0.0f, 0},
    };
    for (const auto& c : cases)
    {
        motion->SetAction(4, c.time);
        // Gives the action of no time a frame before it is saved, which must leave its progress at
        // 0 and not write a NaN into the line.
        Step(0.0f);
        for (int i = 0; i < c.framesBeforeSave; ++i)
            Step(STEP);
        const std::string line = Saved();

        // The loaded motion shares the body with the first one. Both ease it, which does no harm
        // as the checks concern the action's state, and that belongs to each motion.
        ActingMotion loaded(body);
        loaded.Read(line.c_str());
        EXPECT_EQ(loaded.GetAction(), 4) << c.name << ": " << line;
        // An infinite rate cannot be compared this way: reading refuses infinity, so the line has
        // to carry something else for it. That case is judged by its progress and by when it ends.
        if (std::isfinite(motion->Rate()))
        {
            EXPECT_EQ(loaded.Rate(), motion->Rate()) << c.name << ": " << line;
        }
        EXPECT_NEAR(loaded.Progress(), motion->Progress(), 0.005f) << c.name;

        // Both end together, however long the action, but for the progress's two decimals.
        int original = 0, restored = 0;
        Event frame(EVENT_FRAME);
        frame.rTime = STEP;
        // The bound keeps a rate wrongly restored as 0 from looping forever; the longest action
        // here needs 3150 frames in all.
        for (; motion->Progress() < 1.0f && original < 100000; ++original)
            motion->EventProcess(frame);
        for (; loaded.Progress() < 1.0f && restored < 100000; ++restored)
            loaded.EventProcess(frame);
        // The saved progress may be off by 0.005, and this turns that into frames. At 63 s a frame
        // adds 0.02 / 63, about 0.00032, so the two ends may lie nearly 16 frames apart; the 1
        // added below allows for the last partial frame.
        const float roundingFrames = std::isfinite(motion->Rate()) ? 0.005f / (motion->Rate() * STEP) : 0.0f;
        EXPECT_LE(std::abs(original - restored), roundingFrames + 1.0f) << c.name << ": " << line;
    }
}

TEST_F(MotionBaseTest, ASavedLineWithoutTheKeysLeavesNoAction)
{
    // An action is running beforehand, so the read has to clear it and not merely leave a fresh
    // motion untouched.
    motion->SetAction(2, 1.0f);
    Step(0.5f);
    motion->Read("CreateObject type=Me pos=1;2");
    EXPECT_EQ(motion->GetAction(), -1);
    EXPECT_EQ(motion->Rate(), 0.0f);
    EXPECT_EQ(motion->Progress(), 0.0f);
}

TEST_F(MotionBaseTest, HostileSavedActionsAreRefused)
{
    const struct
    {
        const char* name;
        const char* line;
    } cases[] = {
        {"an action the kind does not define", " mType=10 mTime=1 mProgress=0"},
        {"a negative action", " mType=-7 mTime=1 mProgress=0"},
        {"the largest number", " mType=2147483647 mTime=1 mProgress=0.5"},
        {"a negative rate would run it backwards", " mType=2 mTime=-1 mProgress=0.5"},
        {"an infinite rate", " mType=2 mTime=inf mProgress=0"},
        {"a rate beyond any float", " mType=2 mTime=1e39 mProgress=0"},
        {"a rate that is not a number", " mType=2 mTime=nan mProgress=0"},
        {"a negative progress", " mType=2 mTime=1 mProgress=-0.1"},
        {"a progress past the end would never end", " mType=2 mTime=1 mProgress=1.5"},
        {"a progress that is not a number", " mType=2 mTime=1 mProgress=nan"},
    };
    for (const auto& c : cases)
    {
        // Starts from a valid running action, so that a refused line is seen to clear the old
        // state as well as to reject the new one.
        motion->SetAction(1, 1.0f);
        f.LogText();
        motion->Read(c.line);
        EXPECT_EQ(motion->GetAction(), -1) << c.name;
        EXPECT_EQ(motion->Rate(), 0.0f) << c.name;
        EXPECT_EQ(motion->Progress(), 0.0f) << c.name;
        EXPECT_NE(f.LogText().find("[ERROR]: Saved motion action"), std::string::npos) << c.name;
    }

    // The edges themselves are fine.
    motion->Read(" mType=9 mTime=0 mProgress=1");
    // The limits are inclusive: the highest action, a rate of 0 and a progress of 1 are accepted
    // together.
    EXPECT_EQ(motion->GetAction(), 9);
    motion->Read(" mType=0 mTime=2 mProgress=0");
    EXPECT_EQ(motion->GetAction(), 0);
}

TEST_F(MotionBaseTest, AVehicleDefinesNoActionASavedLineCouldStart)
{
    CObject* robot = Vehicle(OBJECT_WHEELEDGRABBER);
    // The values are within the limits ActingMotion accepts, so the refusal comes from the
    // vehicle's motion not defining action 0.
    robot->GetMotion()->Read(" mType=0 mTime=1 mProgress=0");
    EXPECT_EQ(robot->GetMotion()->GetAction(), -1);
}

// The mission controller's motion ---------------------------------------------------------------

TEST_F(MotionBaseTest, TheMissionControllerFliesUnplacedWithItsOwnSpeedTable)
{
    // The position and angle are deliberately not zero, so that the zeros read back show they were
    // ignored.
    CObject* controller = Manager()->CreateObject(Math::Vector(30.0f, 0.0f, 40.0f), 1.0f, OBJECT_MISSIONCONTROLLER);
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->GetPosition(0).x, 0.0f) << "it has no body to place";
    EXPECT_EQ(controller->GetPosition(0).z, 0.0f);
    EXPECT_EQ(controller->GetAngleY(0), 0.0f);
    EXPECT_NE(controller->GetObjectRank(0), -1);
    EXPECT_EQ(controller->GetCrashSphereTotal(), 0);

    CPhysics* physics = controller->GetPhysics();
    EXPECT_EQ(physics->GetType(), PHYSICS_TYPE_FLYING);
    const struct
    {
        PhysicsMode mode;
        // The loop below compares x and y; the z given here is not looked at.
        Math::Vector linear;
        float turn;
    } table[] = {
        {PHYSICS_MODE_ADVANCE_ACCEL, Math::Vector(20, 20, 0), 2},
        {PHYSICS_MODE_REVERSE_ACCEL, Math::Vector(20, 50, 0), 2},
        {PHYSICS_MODE_BRAKE_ACCEL, Math::Vector(20, 50, 0), 2},
        {PHYSICS_MODE_ADVANCE_SPEED, Math::Vector(50, 60, 0), 0.4f * Math::PI},
        {PHYSICS_MODE_REVERSE_SPEED, Math::Vector(50, 60, 0), 0.4f * Math::PI},
    };
    for (const auto& row : table)
    {
        EXPECT_FLOAT_EQ(physics->GetLinMotionX(row.mode), row.linear.x) << row.mode;
        EXPECT_FLOAT_EQ(physics->GetLinMotionY(row.mode), row.linear.y) << row.mode;
        EXPECT_FLOAT_EQ(physics->GetCirMotionY(row.mode), row.turn) << row.mode;
    }
    EXPECT_FLOAT_EQ(physics->GetLinMotionZ(PHYSICS_MODE_MOTOR_ACCEL), 40.0f);
    EXPECT_FLOAT_EQ(physics->GetLinMotionX(PHYSICS_MODE_TERRAIN_FORCE), 0.0f);
    EXPECT_FLOAT_EQ(physics->GetLinMotionZ(PHYSICS_MODE_TERRAIN_SLIDE), 0.0f);
}
