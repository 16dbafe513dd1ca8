// Tests of the speed tables and ground contacts each robot and vehicle family gives its physics.
#include "motion_fixture.h"

#include "math/const.h"

#include <vector>

namespace
{

//! One family's values as the movement tasks and the physics rely on them
struct Family
{
    // Goes into each failure message, joined with the numeric type, because one row serves several
    // object types.
    const char* name;
    std::vector<ObjectType> types;
    PhysicsType physicsType;
    // One side value stands for both left and right: the test compares it with each, so a family
    // with uneven sides would need a second column.
    float front, rear, side;      //!< ground contacts
    Math::Vector cell;            //!< where the carried cell sits
    float speed[2];               //!< linear x: advance, reverse
    float accel[3];               //!< linear x: advance, reverse, brake
    float slide[2];               //!< linear x and z
    float force[2];               //!< linear x and z
    float sideAccel;              //!< linear z of the acceleration in use
    float turnSpeed;              //!< circular y, both directions
    float turnAccel[3];           //!< circular y: advance, reverse, brake
};

// Defined ahead of the table because objects in one file are initialised in the order they are
// written, and the rows below multiply by it.
const float PI = Math::PI;

// The rows are filled by position, in the order of the members of Family. A member inserted in the
// middle shifts every value after it, and since nearly all are floats the compiler may not notice.
// The turn speeds are fractions of PI, so 0.8f * PI is about 2.51.
const Family FAMILIES[] = {
    {"wheeled",
     {OBJECT_PRACTICEBOT, OBJECT_WHEELEDGRABBER, OBJECT_WHEELEDSHOOTER, OBJECT_WHEELEDORGASHOOTER, OBJECT_WHEELEDSNIFFER},
     PHYSICS_TYPE_GROUND, 3, 4, 4, {-3.2f, 3, 0}, {20, 10}, {40, 20, 40}, {5, 5}, {50, 30}, 20, 0.8f * PI, {8, 8, 12}},
    {"target bot", {OBJECT_TARGETBOT}, PHYSICS_TYPE_GROUND, 4, 3, 4, {-3.2f, 3, 0}, {20, 10}, {40, 20, 40}, {5, 5},
     {50, 20}, 20, 0.8f * PI, {10, 10, 15}},
    {"tracked",
     {OBJECT_TRACKEDGRABBER, OBJECT_TRACKEDSHOOTER, OBJECT_TRACKEDORGASHOOTER, OBJECT_TRACKEDSNIFFER},
     PHYSICS_TYPE_GROUND, 4, 4, 4.8f, {-3.2f, 3, 0}, {15, 8}, {15, 8, 40}, {5, 5}, {20, 10}, 40, 0.5f * PI, {10, 10, 6}},
    {"legged", {OBJECT_LEGGEDGRABBER, OBJECT_LEGGEDSHOOTER, OBJECT_LEGGEDORGASHOOTER, OBJECT_LEGGEDSNIFFER},
     PHYSICS_TYPE_GROUND, 4, 4, 5, {-3.2f, 3, 0}, {15, 8}, {40, 20, 40}, {5, 5}, {10, 10}, 40, 0.5f * PI, {10, 10, 15}},
    {"winged",
     {OBJECT_WINGEDPRACTICEBOT, OBJECT_WINGEDGRABBER, OBJECT_WINGEDSHOOTER, OBJECT_WINGEDORGASHOOTER,
      OBJECT_WINGEDSNIFFER},
     PHYSICS_TYPE_FLYING, 5, 4, 4.5f, {-3.2f, 3, 0}, {50, 50}, {20, 20, 20}, {5, 5}, {50, 50}, 40, 0.4f * PI, {2, 2, 2}},
    {"heavy", {OBJECT_THUMPER, OBJECT_PHAZERSHOOTER, OBJECT_RECYCLER, OBJECT_SHIELDER}, PHYSICS_TYPE_GROUND, 5, 5, 6,
     {-5.8f, 4, 0}, {10, 5}, {10, 5, 40}, {5, 5}, {20, 10}, 40, 0.3f * PI, {2, 2, 4}},
    {"subber and drawing robot", {OBJECT_SUBBER, OBJECT_SCRIBBLER}, PHYSICS_TYPE_GROUND, 4, 4, 4, {-5, 3, 0}, {15, 10},
     {20, 10, 40}, {5, 5}, {20, 10}, 40, 0.5f * PI, {5, 5, 10}},
    {"jeep", {OBJECT_APOLLOJEEP}, PHYSICS_TYPE_GROUND, 6, 6, 5, {0, 0, 0}, {15, 10}, {20, 20, 40}, {2, 2}, {30, 10}, 20,
     0.4f * PI, {2, 2, 4}},
};

using MotionVehiclePhysicsTest = MotionTest;

} // namespace

// Each type is built and compared with the row of its family. The comparisons use EXPECT, so a
// wrong value is reported and the remaining ones are still checked.
TEST_F(MotionVehiclePhysicsTest, EachFamilyDrivesTurnsAndMeetsTheGroundByItsTable)
{
    for (const Family& family : FAMILIES)
    {
        for (ObjectType type : family.types)
        {
            CObject* object = Vehicle(type);
            // Has to stop here, as the object is dereferenced on the next lines. ASSERT leaves the
            // whole test, so the types and families after this one are not checked either.
            ASSERT_NE(object, nullptr) << family.name << " " << type;
            CPhysics* p = object->GetPhysics();
            const std::string name = std::string(family.name) + " " + std::to_string(type);
            EXPECT_EQ(p->GetType(), family.physicsType) << name;

            const Character* c = object->GetCharacter();
            EXPECT_FLOAT_EQ(c->frontDistance, family.front) << name;
            EXPECT_FLOAT_EQ(c->rearDistance, family.rear) << name;
            EXPECT_FLOAT_EQ(c->leftDistance, family.side) << name;
            EXPECT_FLOAT_EQ(c->rightDistance, family.side) << name;
            EXPECT_FLOAT_EQ(c->groundHeight, 0.0f) << name;
            // The distance between the two points covers all three coordinates in one check; it is
            // near zero just when each of them agrees.
            EXPECT_NEAR(Math::Distance(c->cellPosition, family.cell), 0.0f, 1e-6f) << name;

            EXPECT_FLOAT_EQ(p->GetLinMotionX(PHYSICS_MODE_ADVANCE_SPEED), family.speed[0]) << name;
            EXPECT_FLOAT_EQ(p->GetLinMotionX(PHYSICS_MODE_REVERSE_SPEED), family.speed[1]) << name;
            EXPECT_FLOAT_EQ(p->GetLinMotionX(PHYSICS_MODE_ADVANCE_ACCEL), family.accel[0]) << name;
            EXPECT_FLOAT_EQ(p->GetLinMotionX(PHYSICS_MODE_REVERSE_ACCEL), family.accel[1]) << name;
            EXPECT_FLOAT_EQ(p->GetLinMotionX(PHYSICS_MODE_BRAKE_ACCEL), family.accel[2]) << name;
            EXPECT_FLOAT_EQ(p->GetLinMotionX(PHYSICS_MODE_TERRAIN_SLIDE), family.slide[0]) << name;
            EXPECT_FLOAT_EQ(p->GetLinMotionZ(PHYSICS_MODE_TERRAIN_SLIDE), family.slide[1]) << name;
            EXPECT_FLOAT_EQ(p->GetLinMotionX(PHYSICS_MODE_TERRAIN_FORCE), family.force[0]) << name;
            EXPECT_FLOAT_EQ(p->GetLinMotionZ(PHYSICS_MODE_TERRAIN_FORCE), family.force[1]) << name;
            // Reads the motor's current acceleration, not one of the advance, reverse or brake
            // settings, so the value must already be in place before any frame has run.
            EXPECT_FLOAT_EQ(p->GetLinMotionZ(PHYSICS_MODE_MOTOR_ACCEL), family.sideAccel) << name;
            EXPECT_FLOAT_EQ(p->GetCirMotionY(PHYSICS_MODE_ADVANCE_SPEED), family.turnSpeed) << name;
            EXPECT_FLOAT_EQ(p->GetCirMotionY(PHYSICS_MODE_REVERSE_SPEED), family.turnSpeed) << name;
            EXPECT_FLOAT_EQ(p->GetCirMotionY(PHYSICS_MODE_ADVANCE_ACCEL), family.turnAccel[0]) << name;
            EXPECT_FLOAT_EQ(p->GetCirMotionY(PHYSICS_MODE_REVERSE_ACCEL), family.turnAccel[1]) << name;
            EXPECT_FLOAT_EQ(p->GetCirMotionY(PHYSICS_MODE_BRAKE_ACCEL), family.turnAccel[2]) << name;

            // Only the winged robots climb.
            const bool flies = family.physicsType == PHYSICS_TYPE_FLYING;
            // The climb values are written here and not in Family because one row is of the flying
            // type. A second flying family with other values would need columns for them.
            EXPECT_FLOAT_EQ(p->GetLinMotionY(PHYSICS_MODE_ADVANCE_SPEED), flies ? 60.0f : 0.0f) << name;
            EXPECT_FLOAT_EQ(p->GetLinMotionY(PHYSICS_MODE_REVERSE_SPEED), flies ? 60.0f : 0.0f) << name;
            EXPECT_FLOAT_EQ(p->GetLinMotionY(PHYSICS_MODE_ADVANCE_ACCEL), flies ? 20.0f : 0.0f) << name;
            EXPECT_FLOAT_EQ(p->GetLinMotionY(PHYSICS_MODE_REVERSE_ACCEL), flies ? 50.0f : 0.0f) << name;
            EXPECT_FLOAT_EQ(p->GetLinMotionY(PHYSICS_MODE_BRAKE_ACCEL), flies ? 50.0f : 0.0f) << name;
        }
    }
}

TEST_F(MotionVehiclePhysicsTest, TheTrackedAndLeggedPracticeBotsKeepTheDefaults)
{
    // No scene creates them, and nothing gives them a table: they keep what a fresh physics and
    // a fresh object hold.
    CObject* reference = Create(OBJECT_TITANIUM);
    // A physics built here and given no table serves as the yardstick. It takes an object to
    // construct, which is what the titanium above is for.
    CPhysics fresh(reference);
    const Character defaults;
    for (ObjectType type : {OBJECT_TRACKEDPRACTICEBOT, OBJECT_LEGGEDPRACTICEBOT})
    {
        CObject* object = Vehicle(type);
        ASSERT_NE(object, nullptr);
        CPhysics* p = object->GetPhysics();
        EXPECT_EQ(p->GetType(), fresh.GetType()) << type;
        // Goes through every mode by number, from 0 up to the count, so a mode added to the
        // enumeration before PHYSICS_MODE_COUNT is compared too.
        for (int mode = 0; mode < PHYSICS_MODE_COUNT; ++mode)
        {
            const PhysicsMode m = static_cast<PhysicsMode>(mode);
            // Compared exactly, without a float tolerance: both sides should hold the same
            // untouched defaults, with no arithmetic in between.
            EXPECT_EQ(p->GetLinMotion(m).x, fresh.GetLinMotion(m).x) << type << " mode " << mode;
            EXPECT_EQ(p->GetLinMotion(m).y, fresh.GetLinMotion(m).y) << type << " mode " << mode;
            EXPECT_EQ(p->GetLinMotion(m).z, fresh.GetLinMotion(m).z) << type << " mode " << mode;
            EXPECT_EQ(p->GetCirMotion(m).y, fresh.GetCirMotion(m).y) << type << " mode " << mode;
        }
        const Character* c = object->GetCharacter();
        EXPECT_EQ(c->frontDistance, defaults.frontDistance) << type;
        EXPECT_EQ(c->rearDistance, defaults.rearDistance) << type;
        EXPECT_EQ(c->leftDistance, defaults.leftDistance) << type;
        EXPECT_EQ(c->rightDistance, defaults.rightDistance) << type;
    }
}

TEST_F(MotionVehiclePhysicsTest, StoppingDistancesFollowFromTheTables)
{
    // What the movement tasks plan with: speed squared over twice the braking
    const struct
    {
        const char* name;
        ObjectType type;
        // Worked from the advance speed and the brake acceleration in FAMILIES: 20 x 20 / (2 x 40)
        // = 5, 15 x 15 / 80 = 2.8125 and 10 x 10 / 80 = 1.25. Changing either column for one of
        // these families changes the length here as well.
        float length;
    } cases[] = {
        {"wheeled", OBJECT_WHEELEDGRABBER, 5.0f},
        {"tracked", OBJECT_TRACKEDSNIFFER, 2.8125f},
        {"heavy", OBJECT_RECYCLER, 1.25f},
    };
    for (const auto& c : cases)
    {
        CObject* robot = Vehicle(c.type);
        // The robot has not been driven, so the length has to come from its top speed and not from
        // the speed it has at the moment.
        EXPECT_FLOAT_EQ(robot->GetPhysics()->GetLinStopLength(), c.length) << c.name;
    }
}

TEST_F(MotionVehiclePhysicsTest, AWheeledRobotReachesItsTopSpeedSoonerThanATrackedOne)
{
    CObject* wheeled = Vehicle(OBJECT_WHEELEDSHOOTER, 1.0f);
    CObject* tracked = Vehicle(OBJECT_TRACKEDSHOOTER, 1.0f, false, false, 0.0f, 30.0f);
    DetachBrain(wheeled);
    DetachBrain(tracked);
    Event frame(EVENT_FRAME);
    // Every frame lasts STEP; the 25 frames that make half a second below put it at 0.02 s.
    frame.rTime = STEP;
    // Captures the robots and the event by reference, so a second call carries on from the speeds
    // the first one reached.
    auto drive = [&](int frames) {
        for (int i = 0; i < frames; ++i)
        {
            // Both robots advance within the same frame, so at each check the same time has passed
            // for the two of them.
            for (CObject* robot : {wheeled, tracked})
            {
                // The full forward command is given again before each frame, so no frame depends
                // on the command having lasted from the one before.
                robot->GetPhysics()->SetMotorSpeedX(1.0f);
                robot->EventProcess(frame);
            }
        }
    };
    drive(25);  // half a second: 40 against 15 units per second squared
    // In half a second the wheeled robot gains 40 x 0.5 = 20, exactly its top speed, while the
    // tracked one gains 15 x 0.5 = 7.5, half of its own. One frame adds 0.3 to the tracked robot,
    // which the tolerance of 0.5 covers.
    EXPECT_NEAR(wheeled->GetPhysics()->GetLinMotionX(PHYSICS_MODE_MOTOR_SPEED), 20.0f, 0.5f);
    EXPECT_NEAR(tracked->GetPhysics()->GetLinMotionX(PHYSICS_MODE_MOTOR_SPEED), 7.5f, 0.5f);
    // Two seconds in all. Without a limit the speeds would be 80 and 30, so ending on 20 and 15
    // shows that the top speed holds them. They rest there, hence the much tighter tolerance.
    drive(75);
    EXPECT_NEAR(wheeled->GetPhysics()->GetLinMotionX(PHYSICS_MODE_MOTOR_SPEED), 20.0f, 1e-3f);
    EXPECT_NEAR(tracked->GetPhysics()->GetLinMotionX(PHYSICS_MODE_MOTOR_SPEED), 15.0f, 1e-3f);
}
