// The frame and the motors, in fixed steps of 1/50 s against closed forms: easing toward the
// commanded speed, stopping, energy drain, the reactor's charge, slopes, the flying limit,
// take-off, falls and their landing damage.
#include "physics_fixture.h"

#include "app/pausemanager.h"
#include "common/instancemanager.h"

#include <cmath>
#include <limits>

namespace
{

class MotorTest : public PhysicsTest
{
protected:
    //! The distance covered in \a frames steps when the speed starts at v0 and changes by dv
    //! each step, not beyond vEnd (the position moves by the speed eased in the same step)
    static float Covered(float v0, float dv, float vEnd, int frames)
    {
        float distance = 0.0f, v = v0;
        for (int i = 0; i < frames; ++i)
        {
            v = dv > 0.0f ? std::min(v + dv, vEnd) : std::max(v + dv, vEnd);
            distance += v * STEP;
        }
        return distance;
    }
};

} // namespace

TEST_F(MotorTest, AWheeledRobotEasesToItsTopSpeedAndStopsWithinItsBrakeLength)
{
    CObject* robot = Mover(OBJECT_WHEELEDGRABBER);
    CPhysics* physics = robot->GetPhysics();

    // Full advance: 40 per second squared up to 20, i.e. 0.8 more each step for 25 steps.
    Run(robot, 1.0f, Math::Vector(1, 0, 0));
    EXPECT_NEAR(robot->GetPosition(0).x, Covered(0, 0.8f, 20, 50), 1e-3f);
    EXPECT_FLOAT_EQ(physics->GetLinMotionX(PHYSICS_MODE_TARGET_SPEED), 20.0f);
    EXPECT_FLOAT_EQ(physics->GetLinMotionX(PHYSICS_MODE_MOTOR_SPEED), 20.0f);
    EXPECT_FLOAT_EQ(physics->GetLinMotionX(PHYSICS_MODE_REAL_SPEED), 20.0f);
    EXPECT_TRUE(physics->GetMotor());

    // No command: braking at 40, the robot comes to rest within the stop length s^2 / 2a.
    float start = robot->GetPosition(0).x;
    Run(robot, 1.0f);
    float braked = robot->GetPosition(0).x - start;
    EXPECT_NEAR(braked, Covered(20, -0.8f, 0, 50), 1e-3f);
    EXPECT_LE(braked, physics->GetLinStopLength(PHYSICS_MODE_ADVANCE_SPEED, PHYSICS_MODE_BRAKE_ACCEL));
    EXPECT_FLOAT_EQ(physics->GetLinMotionX(PHYSICS_MODE_MOTOR_SPEED), 0.0f);
    EXPECT_FALSE(physics->GetMotor());

    // Half reverse: 20 per second squared down to -5; heading 0 drives along +x.
    start = robot->GetPosition(0).x;
    Run(robot, 1.0f, Math::Vector(-0.5f, 0, 0));
    EXPECT_NEAR(robot->GetPosition(0).x - start, Covered(0, -0.4f, -5, 50), 1e-3f);
    EXPECT_NEAR(robot->GetPosition(0).z, 0.0f, 1e-5f);
}

TEST_F(MotorTest, ATurnEasesTheHeadingAndMovesAlongIt)
{
    // A quarter turn to the left, then straight on: the robot drives along -z.
    CObject* robot = Mover(OBJECT_WHEELEDGRABBER, Math::Vector(), Math::PI / 2.0f);
    Run(robot, 1.0f, Math::Vector(1, 0, 0));
    EXPECT_NEAR(robot->GetPosition(0).z, -Covered(0, 0.8f, 20, 50), 1e-3f);
    EXPECT_NEAR(robot->GetPosition(0).x, 0.0f, 1e-3f);

    // Full turn: 8 per second squared up to 2.5132742 rad/s.
    float heading = robot->GetAngleY(0);
    Run(robot, 0.5f, Math::Vector(0, 0, 1));
    EXPECT_NEAR(robot->GetAngleY(0) - heading, Covered(0, 8 * STEP, 2.5132742f, 25), 1e-4f);
    EXPECT_FLOAT_EQ(robot->GetPhysics()->GetCirMotionY(PHYSICS_MODE_TARGET_SPEED), 2.5132742f);
}

TEST_F(MotorTest, EnergyDrainsWithTheCommandsAndTheCellsCapacity)
{
    const struct
    {
        const char* name;
        ObjectType type;
        Math::Vector command;
        float capacity;
        float energy;  // after 10 s
    } cases[] = {
        { "full advance: 200 s per cell", OBJECT_WHEELEDGRABBER, Math::Vector(1, 0, 0), 1, 0.95f },
        { "advance and turn add up", OBJECT_WHEELEDGRABBER, Math::Vector(1, 0, 1), 1, 0.90f },
        { "half reverse", OBJECT_WHEELEDGRABBER, Math::Vector(-0.5f, 0, 0), 1, 0.975f },
        { "legs use half", OBJECT_LEGGEDGRABBER, Math::Vector(1, 0, 0), 1, 0.975f },
        { "a nuclear cell lasts ten times", OBJECT_WHEELEDGRABBER, Math::Vector(1, 0, 0), 10, 0.995f },
        { "a ground robot's climb costs nothing", OBJECT_WHEELEDGRABBER, Math::Vector(0, 1, 0), 1, 1.0f },
        // A saved capacity of 0 or less, or not a number, must not make the energy NaN.
        { "capacity 0", OBJECT_WHEELEDGRABBER, Math::Vector(1, 0, 0), 0, 0.0f },
        { "negative capacity", OBJECT_WHEELEDGRABBER, Math::Vector(1, 0, 0), -1, 0.0f },
        { "capacity NaN", OBJECT_WHEELEDGRABBER, Math::Vector(1, 0, 0), std::numeric_limits<float>::quiet_NaN(), 0.0f },
        { "infinite capacity", OBJECT_WHEELEDGRABBER, Math::Vector(1, 0, 0), std::numeric_limits<float>::infinity(), 1.0f },
    };
    for (const auto& c : cases)
    {
        CObject* robot = Mover(c.type, Math::Vector(), 0.0f, -1.0f);
        CObject* cell = PlugCell(robot, 1.0f, c.capacity);
        Run(robot, 10.0f, c.command);
        EXPECT_NEAR(cell->GetEnergy(), c.energy, 1e-4f) << c.name;
        EXPECT_FALSE(std::isnan(robot->GetPosition(0).x)) << c.name;
        f.main->DeleteAllObjects();
    }

    // Flying at full climb costs 0.01 more per second; the astronaut uses no cell at all.
    CObject* winged = Mover(OBJECT_WINGEDGRABBER, Math::Vector(), 0.0f, -1.0f);
    CObject* cell = PlugCell(winged, 1.0f);
    winged->SetRange(100.0f);
    Airborne(winged, 20.0f);
    Run(winged, 2.0f, Math::Vector(1, 1, 0));
    EXPECT_NEAR(cell->GetEnergy(), 1.0f - 2 * 0.005f - 2 * 0.01f, 1e-4f);
}

TEST_F(MotorTest, AnEmptyOrMissingCellStopsTheMotorsAndNotANumberIsZero)
{
    CObject* empty = Mover(OBJECT_WHEELEDGRABBER, Math::Vector(), 0.0f, 0.0f);
    CObject* missing = Mover(OBJECT_WHEELEDGRABBER, Math::Vector(0, 0, 50), 0.0f, -1.0f);
    for (CObject* robot : { empty, missing })
    {
        Run(robot, 1.0f, Math::Vector(1, 0, 1));
        EXPECT_FLOAT_EQ(robot->GetPhysics()->GetLinMotionX(PHYSICS_MODE_MOTOR_SPEED), 0.0f);
        EXPECT_FALSE(robot->GetPhysics()->GetMotor());
    }
    EXPECT_FLOAT_EQ(missing->GetPosition(0).x, 0.0f);

    // A command that is not a number is reset to 0 in the frame.
    CObject* robot = Mover(OBJECT_WHEELEDGRABBER, Math::Vector(0, 0, -50));
    float nan = std::numeric_limits<float>::quiet_NaN();
    robot->GetPhysics()->SetMotorSpeed(Math::Vector(nan, nan, nan));
    Frame(robot);
    EXPECT_TRUE(Math::VectorsEqual(robot->GetPhysics()->GetMotorSpeed(), Math::Vector()));
    EXPECT_FALSE(std::isnan(robot->GetPosition(0).x));
}

TEST_F(MotorTest, APausedEngineLeavesTheObjectItsTimersAndItsEnergyAlone)
{
    CObject* robot = Mover(OBJECT_WHEELEDGRABBER);
    CPauseManager::GetInstancePointer()->SetPause(PAUSE_USER);
    Run(robot, 1.0f, Math::Vector(1, 0, 1));
    EXPECT_TRUE(Math::VectorsEqual(robot->GetPosition(0), Math::Vector()));
    EXPECT_FLOAT_EQ(robot->GetPower()->GetEnergy(), 1.0f);
    EXPECT_FLOAT_EQ(robot->GetPhysics()->GetLinMotionX(PHYSICS_MODE_MOTOR_SPEED), 0.0f);
    CPauseManager::GetInstancePointer()->ClearPause();

    // The clock did not run either: the first motion after the pause starts from rest.
    Run(robot, 0.1f, Math::Vector(1, 0, 0));
    EXPECT_NEAR(robot->GetPosition(0).x, Covered(0, 0.8f, 20, 5), 1e-4f);
}

TEST_F(MotorTest, ASlopePushesDownhillAndSpikesAreCutTo20)
{
    // A grade of 0.5: the robot's tilt is atan(0.5), and the push tan(tilt) x 0.9 x force.
    Slope(0.5f, 200.0f);
    const struct
    {
        const char* name;
        float heading;
        float force;
        float push;  // terrain speed along the robot's x
    } cases[] = {
        { "facing uphill, push 49 back", 0.0f, 49.0f / 0.45f, -49.0f },
        { "facing uphill, push 60 becomes 20", 0.0f, 60.0f / 0.45f, -20.0f },
        { "facing downhill, push 60 becomes 20", Math::PI, 60.0f / 0.45f, 20.0f },
        { "the wheeled robot's own force 50", Math::PI, 50.0f, 22.5f },
    };
    for (const auto& c : cases)
    {
        CObject* robot = Mover(OBJECT_WHEELEDGRABBER, Math::Vector(0, 200, 0), c.heading);
        robot->GetPhysics()->SetLinMotionX(PHYSICS_MODE_TERRAIN_FORCE, c.force);
        Run(robot, 2 * STEP);  // the first frame tilts it onto the slope
        EXPECT_NEAR(robot->GetAngleZ(0), c.heading == 0.0f ? std::atan(0.5f) : -std::atan(0.5f), 1e-5f) << c.name;
        EXPECT_NEAR(robot->GetPhysics()->GetLinMotionX(PHYSICS_MODE_TERRAIN_SPEED), c.push, 1e-3f) << c.name;
        f.main->DeleteAllObjects();
    }

    // Only the push beyond the resisted part (slide 5) moves it; a frozen robot is not pushed.
    CObject* robot = Mover(OBJECT_WHEELEDGRABBER, Math::Vector(0, 200, 0), Math::PI);
    Run(robot, 2 * STEP);
    EXPECT_NEAR(robot->GetPhysics()->GetLinMotionX(PHYSICS_MODE_REAL_SPEED), 22.5f - 5.0f, 1e-3f);
    robot->GetPhysics()->SetFreeze(true);
    Run(robot, STEP);
    EXPECT_FLOAT_EQ(robot->GetPhysics()->GetLinMotionX(PHYSICS_MODE_TERRAIN_SPEED), 0.0f);
}

TEST_F(MotorTest, TheClimbFadesBelowTheFlyingLimitAndTurnsIntoADescentAboveIt)
{
    // The limit is 280; the climb of 60 fades from 240 and is 0 at 280.
    const struct
    {
        float height;
        float climb;
    } cases[] = {
        { 200, 60 }, { 240, 60 }, { 260, 30 }, { 280, 0 }, { 300, -30 }, { 400, -60 },
    };
    CObject* robot = Mover(OBJECT_WINGEDGRABBER);
    CPhysics* physics = robot->GetPhysics();
    for (const auto& c : cases)
    {
        Airborne(robot, c.height);
        physics->SetMotorSpeed(Math::Vector(0, 1, 0));
        physics->MotorUpdate(0.0f, STEP);
        EXPECT_NEAR(physics->GetLinMotionY(PHYSICS_MODE_TARGET_SPEED), c.climb, 1e-3f) << c.height;
    }
}

TEST_F(MotorTest, TheReactorEmptiesInFlightAndRechargesOnTheGround)
{
    CObject* robot = Mover(OBJECT_WINGEDGRABBER);
    CPhysics* physics = robot->GetPhysics();
    robot->SetRange(2.0f);  // two seconds of flight
    robot->SetSelect(true);

    // Standing, a climb command takes off only with more than 0.1 of charge.
    physics->SetReactorRange(0.05f);
    Run(robot, STEP, Math::Vector(0, 1, 0));
    EXPECT_TRUE(physics->GetLand());
    physics->SetReactorRange(1.0f);
    Run(robot, STEP, Math::Vector(0, 1, 0));
    EXPECT_FALSE(physics->GetLand());
    EXPECT_TRUE(physics->GetMotor());

    Run(robot, 1.0f, Math::Vector(0, 1, 0));
    EXPECT_NEAR(physics->GetReactorRange(), 0.5f, 0.011f);
    Run(robot, 1.1f, Math::Vector(0, 1, 0));
    EXPECT_FLOAT_EQ(physics->GetReactorRange(), 0.0f);
    EXPECT_GT(physics->GetFallingHeight(), 20.0f) << "an empty reactor starts a fall";

    // Down again, it recharges at 0.2 per second and announces the full charge once.
    for (int i = 0; i < 500 && !physics->GetLand(); ++i)
        Run(robot, STEP);
    ASSERT_TRUE(physics->GetLand());
    float charge = physics->GetReactorRange();
    Run(robot, 1.0f);
    EXPECT_NEAR(physics->GetReactorRange() - charge, 0.2f, 1e-3f);
    Run(robot, 5.0f);
    EXPECT_FLOAT_EQ(physics->GetReactorRange(), 1.0f);
    ASSERT_EQ(sound.Played(41).size(), 1u);
    EXPECT_FLOAT_EQ(sound.Played(41)[0].frequency, 2.0f);
}

TEST_F(MotorTest, AFallDamagesByTheHeightLostExceptInWater)
{
    const struct
    {
        const char* name;
        ObjectType type;
        float start;       // height of the fall's start above the ground at 0
        float waterLevel;  // 0: no water
        float shield;
    } cases[] = {
        { "a winged robot falls 100", OBJECT_WINGEDGRABBER, 100, 0, 1.0f - 100 * 0.007f },
        { "a winged robot falls 50", OBJECT_WINGEDGRABBER, 50, 0, 1.0f - 50 * 0.007f },
        { "below 20 a fall does not count", OBJECT_WINGEDGRABBER, 15, 0, 1.0f },
        { "the technician falls 60 into water", OBJECT_TECH, 60, 30, 1.0f },
        // He stands 3.5 above the ground.
        { "the technician falls 60 on land", OBJECT_TECH, 60, 0, 1.0f - (60 - 3.5f) * 0.007f },
    };
    for (const auto& c : cases)
    {
        water->SetLevel(c.waterLevel);
        CObject* robot = Mover(c.type);
        robot->SetRange(10.0f);
        Airborne(robot, c.start);
        Run(robot, 0.6f);  // hovering: bangs count from now on
        ASSERT_FLOAT_EQ(robot->GetPosition(0).y, c.start) << c.name;

        // The cell or the reactor gives out.
        if (robot->GetPower() != nullptr)
            robot->GetPower()->SetEnergy(0.0f);
        else
            robot->GetPhysics()->SetReactorRange(0.0f);
        // Read as it lands: the astronaut's motion heals the technician a little every frame,
        // the frame of the landing too.
        for (int i = 0; i < 300 && !robot->GetPhysics()->GetLand(); ++i)
            Run(robot, STEP);
        EXPECT_TRUE(robot->GetPhysics()->GetLand()) << c.name;
        EXPECT_NEAR(robot->GetShield(), c.shield, 1e-4f + STEP / 120.0f) << c.name;
        EXPECT_FLOAT_EQ(robot->GetPhysics()->GetFallingHeight(), 0.0f) << c.name;
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotorTest, ALandingThatLosesNoHeightDoesNoDamage)
{
    // The fall is recorded at the height the robot already stands at: a force of 0, which the
    // explosion would take for its default damage.
    Flat(10.0f);
    CObject* robot = Mover(OBJECT_WINGEDGRABBER, Math::Vector(0, 10, 0));
    Run(robot, 0.6f);
    int pyros = PyroCount();
    CPhysics* physics = robot->GetPhysics();
    physics->SetMinFallingHeight(0.0f);
    physics->SetFalling();
    ASSERT_FLOAT_EQ(physics->GetFallingHeight(), 10.0f);
    Run(robot, 0.1f);
    EXPECT_FLOAT_EQ(robot->GetShield(), 1.0f);
    EXPECT_EQ(PyroCount(), pyros) << "no hit is shown";
    EXPECT_FLOAT_EQ(physics->GetFallingHeight(), 0.0f);
}

TEST_F(MotorTest, AFallIsOverWhenFlightResumes)
{
    // The cell gives out at 30 above the ground, and a fresh one is plugged in mid-air.
    CObject* robot = Mover(OBJECT_WINGEDGRABBER);
    robot->SetRange(100.0f);
    Airborne(robot, 30.0f);
    Run(robot, 0.6f);
    robot->GetPower()->SetEnergy(0.0f);
    Run(robot, 2 * STEP);
    CPhysics* physics = robot->GetPhysics();
    ASSERT_FLOAT_EQ(physics->GetFallingHeight(), 30.0f);
    robot->GetPower()->SetEnergy(1.0f);
    Run(robot, STEP, Math::Vector(0, 1, 0));
    EXPECT_FLOAT_EQ(physics->GetFallingHeight(), 0.0f);

    // A controlled descent to the ground is then no fall.
    Run(robot, 10.0f, Math::Vector(0, -0.2f, 0));
    EXPECT_TRUE(physics->GetLand());
    EXPECT_FLOAT_EQ(robot->GetShield(), 1.0f);
}

TEST_F(MotorTest, AnObjectAtRestIsNotAdaptedAgainUntilItMoves)
{
    CObject* robot = Mover(OBJECT_WHEELEDGRABBER);
    Run(robot, 0.2f);
    EXPECT_FLOAT_EQ(robot->GetPosition(0).y, 0.0f);

    // The ground rises under it: nothing moved, so nothing follows it.
    Flat(5.0f);
    Run(robot, 0.2f);
    EXPECT_FLOAT_EQ(robot->GetPosition(0).y, 0.0f);

    // The slightest turn adapts it again.
    Run(robot, STEP, Math::Vector(0, 0, 0.01f));
    EXPECT_FLOAT_EQ(robot->GetPosition(0).y, 5.0f);
}
