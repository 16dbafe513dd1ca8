// The physics model: motion records by mode, the estimates the movement tasks plan with, the
// error that keeps an object from moving, and the saved keys, hostile values included.
#include "physics_fixture.h"

#include "object/brain.h"

#include <cmath>
#include <limits>

namespace
{

using ModelTest = PhysicsTest;

} // namespace

// Sends each bad mode through a one-axis setter and a whole-vector setter, then reads it back
// through the matching getters. Both linear and circular records need the bounds check, since a
// mode is just an index cast to the enum.
TEST_F(ModelTest, AModeOutsideTheRecordReadsAsZeroAndChangesNothing)
{
    CObject* robot = Mover(OBJECT_WHEELEDGRABBER);
    CPhysics* physics = robot->GetPhysics();
    // These are one below the first mode, the first value past the last mode, and one far outside,
    // so an off-by-one in either bound shows up.
    for (int mode : { -1, static_cast<int>(PHYSICS_MODE_COUNT), 1000 })
    {
        PhysicsMode m = static_cast<PhysicsMode>(mode);
        physics->SetLinMotionX(m, 7.0f);
        physics->SetCirMotion(m, Math::Vector(1, 2, 3));
        EXPECT_FLOAT_EQ(physics->GetLinMotionX(m), 0.0f) << mode;
        EXPECT_TRUE(Math::VectorsEqual(physics->GetCirMotion(m), Math::Vector())) << mode;
    }
    // The real modes around them kept their values.
    EXPECT_FLOAT_EQ(physics->GetLinMotionX(PHYSICS_MODE_ADVANCE_ACCEL), 40.0f);
    // The robot has not run a frame, so its real speed is still 0 and a stray 7 written by the
    // setters would be seen here.
    EXPECT_FLOAT_EQ(physics->GetLinMotionX(PHYSICS_MODE_REAL_SPEED), 0.0f);
}

// Checks the planning estimates against closed forms built on s^2 / 2a. For example, braking from
// 20 at 40 takes 400 / 80 = 5.
TEST_F(ModelTest, EstimatesOfStopsTimesAndCutOffDistances)
{
    CObject* wheeled = Mover(OBJECT_WHEELEDGRABBER);
    CObject* winged = Mover(OBJECT_WINGEDGRABBER, Math::Vector(50, 0, 0));
    // The practice bot on tracks gets no physics values: every estimate must stay a number.
    CObject* none = Mover(OBJECT_TRACKEDPRACTICEBOT, Math::Vector(-50, 0, 0));
    CPhysics* w = wheeled->GetPhysics();
    // This local hides the fixture's f for the rest of the test, so calls such as f.main are not
    // available below.
    CPhysics* f = winged->GetPhysics();
    CPhysics* n = none->GetPhysics();

    const struct
    {
        const char* name;
        // Held as a callable, so the estimate is computed in the loop and not while the table is
        // built. The flier must still be standing at that point.
        std::function<float()> estimate;
        float expected;
    } cases[] = {
        { "braking from 20 at 40", [&] { return w->GetLinStopLength(); }, 5.0f },
        { "a standing flier: (50/3)^2 / 200", [&] { return f->GetLinStopLength(); }, 2500.0f / 9.0f / 200.0f },
        { "turning to a stop: 2.513^2 / 12 / 2", [&] { return w->GetCirStopLength(); }, 2.5132742f * 2.5132742f / 24.0f },
        { "reverse top speed", [&] { return w->GetLinMaxLength(-1.0f); }, 10.0f },
        { "a flier's top speed is a fifth", [&] { return f->GetLinMaxLength(1.0f); }, 10.0f },
        { "time of 100 forward: (100 + 5 + 5) / 20", [&] { return w->GetLinTimeLength(100.0f, 1.0f); }, 5.5f },
        { "cut-off 30 back: 30 - 1.25", [&] { return w->GetLinLength(-30.0f); }, 28.75f },
        { "cut-off 3 forward: 3 x 40 / 80", [&] { return w->GetLinLength(3.0f); }, 1.5f },
        { "no values: stop", [&] { return n->GetLinStopLength(); }, 0.0f },
        { "no values: turn", [&] { return n->GetCirStopLength(); }, 0.0f },
        { "no values: time", [&] { return n->GetLinTimeLength(10.0f, 1.0f); }, 0.0f },
        { "no values: the whole distance", [&] { return n->GetLinLength(10.0f); }, 10.0f },
    };
    // The 3 forward row never reaches top speed, which would take 5 to gain and 5 to lose, so
    // speeding up and braking at 40 share the distance and the cut-off is 1.5. The 30 back row
    // does reach its top speed of 10, so only the braking length 10^2 / 80 = 1.25 comes off.
    // EXPECT_NEAR also fails on NaN, which covers the rows without values.
    for (const auto& c : cases)
        EXPECT_NEAR(c.estimate(), c.expected, 1e-4f) << c.name;

    // In flight the flier stops from full speed only after 50^2 / 40.
    Airborne(winged, 50.0f);
    // Standing, the same flier needs only about 1.39, so taking off has to come after the table
    // has been checked.
    EXPECT_FLOAT_EQ(f->GetLinStopLength(PHYSICS_MODE_ADVANCE_SPEED, PHYSICS_MODE_BRAKE_ACCEL), 62.5f);
}

TEST_F(ModelTest, TheErrorNamesWhatKeepsTheObjectFromMoving)
{
    const struct
    {
        const char* name;
        ObjectType type;
        float energy;  // negative: no cell
        bool virus;
        Error error;
    } cases[] = {
        { "a charged robot", OBJECT_WHEELEDGRABBER, 1.0f, false, ERR_OK },
        { "almost empty is not empty", OBJECT_WHEELEDGRABBER, 0.001f, false, ERR_OK },
        { "empty", OBJECT_WHEELEDGRABBER, 0.0f, false, ERR_NO_ENERGY },
        { "no cell", OBJECT_WHEELEDGRABBER, -1.0f, false, ERR_NO_POWER_CELL },
        { "a virus comes first", OBJECT_WHEELEDGRABBER, -1.0f, true, ERR_PROGRAM_VIRUS },
        { "the astronaut needs no cell", OBJECT_ME, -1.0f, false, ERR_OK },
        { "nor does an ant", OBJECT_ALIENANT, -1.0f, false, ERR_OK },
        { "nor the scribbler", OBJECT_SCRIBBLER, -1.0f, false, ERR_OK },
    };
    for (const auto& c : cases)
    {
        // The last argument of -1 creates the object without a cell, leaving the charge to
        // PlugCell. A plugged cell holding 0 and no cell at all must give different errors.
        CObject* object = Mover(c.type, Math::Vector(), 0.0f, -1.0f);
        if (c.energy >= 0.0f)
            PlugCell(object, c.energy);
        object->GetPhysics()->SetBrain(object->GetBrain());  // the virus is the brain's
        object->GetBrain()->SetActiveVirus(c.virus);
        // The virus row also lacks a cell, so it fixes the order of the checks: the virus is
        // reported before the missing cell.
        EXPECT_EQ(object->GetPhysics()->GetError(), c.error) << c.name;
        f.main->DeleteAllObjects();
    }
}

TEST_F(ModelTest, FallLimitsRefuseNegativeValuesAndAFallNeedsHeight)
{
    CObject* robot = Mover(OBJECT_WINGEDGRABBER);
    CPhysics* physics = robot->GetPhysics();
    // Both setters must ignore a negative value and keep the current one, not clamp it to 0.
    physics->SetMinFallingHeight(-1.0f);
    physics->SetFallDamageFraction(-0.5f);
    EXPECT_FLOAT_EQ(physics->GetMinFallingHeight(), 20.0f);
    EXPECT_FLOAT_EQ(physics->GetFallDamageFraction(), 0.007f);

    // 19 above the ground is not high enough; 20 is.
    for (float height : { 19.0f, 20.0f })
    {
        // The height doubles as the x position, which keeps the two fliers apart, as neither is
        // deleted.
        CObject* flier = Mover(OBJECT_WINGEDGRABBER, Math::Vector(height, 0, 0));
        Airborne(flier, height);
        // The flier has to hold its height exactly through this step: any loss from 20 would put
        // it under the limit and the fall would be refused.
        Run(flier, STEP);
        flier->GetPhysics()->SetFalling();
        EXPECT_FLOAT_EQ(flier->GetPhysics()->GetFallingHeight(), height >= 20.0f ? height : 0.0f) << height;
    }
}

// Compares the written text exactly, so key order, leading spaces and the two decimals are all
// part of what is checked.
TEST_F(ModelTest, SavedKeysAreWrittenOnlyForWhatTheTypeHas)
{
    CObject* ground = Mover(OBJECT_WHEELEDGRABBER);
    std::string line;
    EXPECT_TRUE(ground->GetPhysics()->Write(line));
    EXPECT_EQ(line, " motor=0.00;0.00;0.00");

    CObject* flier = Mover(OBJECT_WINGEDGRABBER, Math::Vector(50, 0, 0));
    CPhysics* physics = flier->GetPhysics();
    physics->SetMotorSpeed(Math::Vector(0.5f, -1.0f, 0.25f));
    // 0.375 does not fit in two decimals. It is written as 0.38, and that is what the copy reads
    // back, while the commands above survive unchanged.
    physics->SetReactorRange(0.375f);
    physics->SetLand(false);
    line.clear();
    physics->Write(line);
    EXPECT_EQ(line, " motor=0.50;-1.00;0.25 reactorRange=0.38 land=0");

    CObject* copy = Mover(OBJECT_WINGEDGRABBER, Math::Vector(-50, 0, 0));
    EXPECT_TRUE(copy->GetPhysics()->Read(line.c_str()));
    EXPECT_TRUE(Math::VectorsEqual(copy->GetPhysics()->GetMotorSpeed(), Math::Vector(0.5f, -1.0f, 0.25f)));
    EXPECT_FLOAT_EQ(copy->GetPhysics()->GetReactorRange(), 0.38f);
    EXPECT_FALSE(copy->GetPhysics()->GetLand());
    // No saved key holds this flag, as the motor key carries only the three commands. It has to
    // follow from land=0.
    EXPECT_TRUE(copy->GetPhysics()->GetMotor()) << "a flier in flight runs its motor";
}

// Reads damaged lines and checks three things: the value kept, whether a warning was logged, and
// that flying on with the result stays finite. Absent keys count as 0 or false without a warning.
TEST_F(ModelTest, HostileSavedValuesAreBroughtIntoRange)
{
    const struct
    {
        const char* name;
        const char* line;
        Math::Vector motor;
        float range;
        bool land;
        bool warned;
    } cases[] = {
        { "no keys: standing still with an empty reactor", "", Math::Vector(), 0.0f, false, false },
        { "missing commands are 0", " motor=1", Math::Vector(1, 0, 0), 0.0f, false, false },
        { "commands beyond full", " motor=7;-3;1e30", Math::Vector(1, -1, 1), 0.0f, false, true },
        { "infinite commands", " motor=inf;-inf;0", Math::Vector(1, -1, 0), 0.0f, false, true },
        { "commands not a number", " motor=nan;nan;nan", Math::Vector(), 0.0f, false, true },
        { "a charge beyond full", " reactorRange=5 land=1", Math::Vector(), 1.0f, true, true },
        { "a negative charge", " reactorRange=-2 land=9", Math::Vector(), 0.0f, true, true },
        { "a charge not a number", " reactorRange=nan", Math::Vector(), 0.0f, false, true },
    };
    // Commands are limited to -1..1 and the charge to 0..1, so 7;-3;1e30 becomes 1;-1;1. NaN needs
    // its own handling because every ordered comparison with it is false; it becomes 0. Any land
    // value other than 0, such as 9, means landed.
    for (const auto& c : cases)
    {
        CObject* robot = Mover(OBJECT_WINGEDGRABBER);
        CPhysics* physics = robot->GetPhysics();
        // Text logged earlier has to be taken away before Read, or a warning from a previous row
        // could pass for this one's.
        f.LogText();
        physics->Read(c.line);
        EXPECT_EQ(f.LogText().find("out of range") != std::string::npos, c.warned) << c.name;
        EXPECT_TRUE(Math::VectorsEqual(physics->GetMotorSpeed(), c.motor)) << c.name;
        EXPECT_FLOAT_EQ(physics->GetReactorRange(), c.range) << c.name;
        EXPECT_EQ(physics->GetLand(), c.land) << c.name;

        // Whatever was read, the robot flies to a position that is a number.
        robot->SetRange(10.0f);
        // The commands just read are passed on, because Run without a command would drive the
        // robot with none and leave them untested.
        Run(robot, 1.0f, physics->GetMotorSpeed());
        Math::Vector pos = robot->GetPosition(0);
        EXPECT_TRUE(std::isfinite(pos.x) && std::isfinite(pos.y) && std::isfinite(pos.z)) << c.name;
        f.main->DeleteAllObjects();
    }
}
