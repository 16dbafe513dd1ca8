// Collisions between objects: two robots that meet push each other back and take damage, a hard
// hit bursts a power cell, pairs that pass through each other, repeated bumps, waypoints,
// jostled plants and a contact without a direction of its own.
#include "physics_fixture.h"

#include <cmath>

namespace
{

//! The sound a test sphere plays when hit
const int CRASH_SOUND = 17;

class CollisionTest : public PhysicsTest
{
protected:
    //! An object with one crash sphere of that radius around its centre
    CObject* Body(ObjectType type, Math::Vector pos, float radius, float hardness = 1.0f, int crashSound = CRASH_SOUND)
    {
        CObject* object = Mover(type, pos);
        object->FlushCrashShere();
        object->CreateCrashSphere(Math::Vector(0, 1, 0), radius, static_cast<Sound>(crashSound), hardness);
        return object;
    }

    //! Full advance until the first contact; false when none came within the time
    bool DriveUntilContact(CObject* robot, float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds / STEP); ++i)
        {
            Run(robot, STEP, Math::Vector(1, 0, 0));
            if (robot->GetPhysics()->GetCollision())
                return true;
        }
        return false;
    }
};

} // namespace

TEST_F(CollisionTest, TwoRobotsThatMeetPushEachOtherBackAndBothTakeABang)
{
    CObject* mover = Body(OBJECT_WHEELEDGRABBER, Math::Vector(0, 0, 0), 4.0f);
    CObject* other = Body(OBJECT_WHEELEDSHOOTER, Math::Vector(40, 0, 0), 4.0f);
    Run(other, 0.6f);  // bangs count for both from now on
    Run(mover, 0.6f);

    ASSERT_TRUE(DriveUntilContact(mover, 3.0f));
    // Met at full speed 20 on hardness 1: a force of 40, a bang of 40 / 200 for each.
    EXPECT_FLOAT_EQ(mover->GetShield(), 0.8f);
    EXPECT_FLOAT_EQ(other->GetShield(), 0.8f);
    // Blocked short of the other's sphere, and pushed back with E = 20 in its own frame.
    EXPECT_LT(mover->GetPosition(0).x, 40.0f - 8.0f);
    EXPECT_TRUE(Math::VectorsEqual(mover->GetPhysics()->GetLinMotion(PHYSICS_MODE_MOTOR_SPEED), Math::Vector(-20, 0, 0), 1e-4f));
    EXPECT_TRUE(Math::VectorsEqual(other->GetPhysics()->GetLinMotion(PHYSICS_MODE_MOTOR_SPEED), Math::Vector(20, 0, 0), 1e-4f));
    ASSERT_EQ(sound.Played(CRASH_SOUND).size(), 1u);
    EXPECT_FLOAT_EQ(sound.Played(CRASH_SOUND)[0].amplitude, 1.0f);

    // The other one rolls away.
    float before = other->GetPosition(0).x;
    Run(other, 0.2f);
    EXPECT_GT(other->GetPosition(0).x, before);
}

TEST_F(CollisionTest, ARobotHittingAPowerCellBurstsItAndTakesTheBang)
{
    CObject* robot = Body(OBJECT_WHEELEDGRABBER, Math::Vector(0, 0, 0), 4.0f);
    CObject* cell = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(40, 0, 0), 0.0f, OBJECT_POWERCELL, 1.0f);
    cell->FlushCrashShere();
    cell->CreateCrashSphere(Math::Vector(0, 1, 0), 1.0f, static_cast<Sound>(CRASH_SOUND), 1.5f);
    Run(robot, 0.6f);
    int pyros = PyroCount();

    ASSERT_TRUE(DriveUntilContact(robot, 3.0f));
    // Real speed 20 on hardness 1.5: force 60. The cell bursts; the robot loses 60 / 100.
    EXPECT_FLOAT_EQ(robot->GetShield(), 0.4f);
    EXPECT_EQ(PyroCount(), pyros + 2) << "the cell's burst and the robot's hit";
}

TEST_F(CollisionTest, ABurstThatCannotStartLeavesNoSequenceBehind)
{
    // The technician takes no bang of his own: the only sequence would be the cell's burst, and
    // a cell without a part to show it on refuses it. Left registered, the refused sequence would
    // run on the cell and delete it.
    CObject* tech = Body(OBJECT_TECH, Math::Vector(0, 0, 0), 2.0f);
    CObject* cell = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(5, 0, 0), 0.0f, OBJECT_POWERCELL, 1.0f);
    cell->FlushCrashShere();
    cell->CreateCrashSphere(Math::Vector(0, 1, 0), 1.0f, static_cast<Sound>(CRASH_SOUND), 1.5f);
    cell->DeletePart(0);
    int id = cell->GetID();
    int pyros = PyroCount();

    CPhysics* physics = tech->GetPhysics();
    physics->SetLinMotion(PHYSICS_MODE_REAL_SPEED, Math::Vector(20, 0, 0));  // force 60: a burst
    ASSERT_EQ(physics->ObjectAdapt(Math::Vector(3, 0, 0), Math::Vector()), 1);
    EXPECT_EQ(PyroCount(), pyros);

    Event frame(EVENT_FRAME);
    frame.rTime = STEP;
    f.main->ProcessEvent(frame);
    EXPECT_NE(CObjectManager::GetInstancePointer()->SearchInstance(id), nullptr);
}

TEST_F(CollisionTest, SomePairsPassThroughEachOther)
{
    const struct
    {
        const char* name;
        ObjectType mover;
        ObjectType other;
        float otherRadius;
        bool blocked;
    } cases[] = {
        { "two robots", OBJECT_WHEELEDGRABBER, OBJECT_TRACKEDGRABBER, 2.0f, true },
        { "an ant and a robot", OBJECT_ALIENANT, OBJECT_WHEELEDGRABBER, 2.0f, true },
        { "an ant and a small sphere", OBJECT_ALIENANT, OBJECT_WHEELEDGRABBER, 1.2f, false },
        { "an ant and titanium", OBJECT_ALIENANT, OBJECT_TITANIUM, 2.0f, false },
        { "a robot and titanium", OBJECT_WHEELEDGRABBER, OBJECT_TITANIUM, 2.0f, true },
        { "the queen and an ant", OBJECT_ALIENQUEEN, OBJECT_ALIENANT, 2.0f, false },
        { "an ant and the queen", OBJECT_ALIENANT, OBJECT_ALIENQUEEN, 2.0f, false },
        { "the queen and a spider", OBJECT_ALIENQUEEN, OBJECT_ALIENSPIDER, 2.0f, false },
        { "the queen and an egg", OBJECT_ALIENQUEEN, OBJECT_ALIENEGG, 2.0f, false },
        { "the queen and a robot", OBJECT_ALIENQUEEN, OBJECT_WHEELEDGRABBER, 2.0f, true },
        { "a worm and a robot", OBJECT_ALIENWORM, OBJECT_WHEELEDGRABBER, 2.0f, false },
        { "a robot and a worm", OBJECT_WHEELEDGRABBER, OBJECT_ALIENWORM, 2.0f, false },
        { "two worms", OBJECT_ALIENWORM, OBJECT_ALIENWORM, 2.0f, true },
    };
    for (const auto& c : cases)
    {
        CObject* mover = Body(c.mover, Math::Vector(0, 0, 0), 2.0f, 1.0f, 0);
        CObject* other = Body(c.other, Math::Vector(5, 0, 0), c.otherRadius, 1.0f, 0);
        ASSERT_NE(other, nullptr) << c.name;
        // A step of 2 toward it brings the centres within the sum of the radii.
        int result = mover->GetPhysics()->ObjectAdapt(Math::Vector(2, 0, 0), Math::Vector());
        EXPECT_EQ(result, c.blocked ? 1 : 0) << c.name;
        EXPECT_EQ(mover->GetPhysics()->GetCollision(), c.blocked) << c.name;
        f.main->DeleteAllObjects();
    }
}

TEST_F(CollisionTest, ARobotThatStartedInsideASphereDrivesOutOfIt)
{
    CObject* robot = Body(OBJECT_WHEELEDGRABBER, Math::Vector(0, 0, 0), 4.0f, 1.0f, 0);
    Body(OBJECT_WHEELEDGRABBER, Math::Vector(5, 0, 0), 4.0f, 1.0f, 0);
    Run(robot, 1.0f, Math::Vector(-1, 0, 0));
    EXPECT_FALSE(robot->GetPhysics()->GetCollision());
    EXPECT_LT(robot->GetPosition(0).x, -5.0f);
}

TEST_F(CollisionTest, RepeatedBumpsPushHarderAndFreeFramesCalmThemDown)
{
    CObject* robot = Body(OBJECT_WHEELEDGRABBER, Math::Vector(0, 0, 0), 2.0f, 1.0f, 0);
    Body(OBJECT_WHEELEDGRABBER, Math::Vector(5, 0, 0), 2.0f, 1.0f, 0);
    CPhysics* physics = robot->GetPhysics();
    // E = hardness x |real speed| = 5, then min(E x 2 x 0.5, 20), min(E x 4 x 0.5, 20), 20 ...
    const float pushes[] = { 5.0f, 5.0f, 10.0f, 15.0f, 20.0f, 20.0f };
    for (float push : pushes)
    {
        physics->SetLinMotion(PHYSICS_MODE_REAL_SPEED, Math::Vector(5, 0, 0));
        ASSERT_EQ(physics->ObjectAdapt(Math::Vector(2, 0, 0), Math::Vector()), 1);
        EXPECT_NEAR(physics->GetLinMotionX(PHYSICS_MODE_MOTOR_SPEED), -push, 1e-4f) << push;
    }

    // The count is at its ceiling 10; eight free frames bring it down to 2, so E x 1.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(physics->ObjectAdapt(Math::Vector(-2, 0, 0), Math::Vector()), 0);
    physics->SetLinMotion(PHYSICS_MODE_REAL_SPEED, Math::Vector(5, 0, 0));
    physics->ObjectAdapt(Math::Vector(2, 0, 0), Math::Vector());
    EXPECT_NEAR(physics->GetLinMotionX(PHYSICS_MODE_MOTOR_SPEED), -5.0f, 1e-4f);
}

TEST_F(CollisionTest, ContactAtTheVeryCentreStillPushesInAFixedDirection)
{
    CObject* robot = Body(OBJECT_WHEELEDGRABBER, Math::Vector(0, 0, 0), 1.0f, 1.0f, 0);
    Body(OBJECT_WHEELEDGRABBER, Math::Vector(5, 0, 0), 1.0f, 1.0f, 0);
    CPhysics* physics = robot->GetPhysics();
    physics->SetLinMotion(PHYSICS_MODE_REAL_SPEED, Math::Vector(10, 0, 0));
    // Moved exactly onto the other's centre in one step.
    ASSERT_EQ(physics->ObjectAdapt(Math::Vector(5, 0, 0), Math::Vector()), 1);
    Math::Vector push = physics->GetLinMotion(PHYSICS_MODE_MOTOR_SPEED);
    EXPECT_TRUE(std::isfinite(push.x) && std::isfinite(push.y) && std::isfinite(push.z));
    EXPECT_NEAR(push.Length(), 10.0f, 1e-4f);
}

TEST_F(CollisionTest, APracticeRobotChecksOffAWaypointItPasses)
{
    for (bool trainer : { true, false })
    {
        CObject* robot = Body(OBJECT_WHEELEDGRABBER, Math::Vector(0, 0, 0), 1.0f, 1.0f, 0);
        robot->SetTrainer(trainer);
        CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(10, 0, 0), 0.0f, OBJECT_WAYPOINT, 1.0f);
        int pyros = PyroCount();
        sound.calls.clear();
        // 3.9 from it horizontally, whatever the height.
        robot->GetPhysics()->ObjectAdapt(Math::Vector(6.1f, 20, 0), Math::Vector());
        // The robot's chime; the squash plays its own at the waypoint.
        size_t chimes = 0;
        for (const CSoundRecorder::Call& c : sound.Played(64))
            chimes += Math::VectorsEqual(c.pos, robot->GetPosition(0)) ? 1 : 0;
        EXPECT_EQ(chimes, trainer ? 1u : 0u) << trainer;
        EXPECT_EQ(PyroCount(), pyros + (trainer ? 1 : 0)) << trainer;
        f.main->DeleteAllObjects();
    }
}

TEST_F(CollisionTest, AnOverlappedPlantSwaysByHowDeepTheSpheresMeet)
{
    CObject* robot = Body(OBJECT_WHEELEDGRABBER, Math::Vector(0, 0, 0), 2.0f, 1.0f, 0);
    CPhysics* physics = robot->GetPhysics();
    CObject* plant = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(50, 0, 0), 0.0f, OBJECT_GREENERY0, 1.0f);
    ASSERT_NE(plant, nullptr);
    Run(robot, 0.3f);  // jostle sounds wait 0.2 s between them

    // Spheres of 2 and 2 at distance d: no sway from 4 on, full at first touch, none within 2.
    const struct
    {
        float distance;
        bool sound;
        float force;
    } cases[] = {
        { 4.0f, false, 0.0f },
        { 3.0f, true, 0.25f },   // 10 x (3 - 2) / 2 x 0.05
        { 3.5f, false, 0.0f },   // too soon for another sound
    };
    physics->SetLinMotion(PHYSICS_MODE_REAL_SPEED, Math::Vector(10, 0, 0));
    for (const auto& c : cases)
    {
        sound.calls.clear();
        physics->JostleObject(plant, Math::Vector(50 - c.distance, 0, 0), 2.0f, Math::Vector(50, 0, 0), 2.0f);
        ASSERT_EQ(sound.Played(67).size(), c.sound ? 1u : 0u) << c.distance;
        if (c.sound)
        {
            EXPECT_FLOAT_EQ(sound.Played(67)[0].amplitude, c.force);
        }
    }
    EXPECT_NE(plant->GetAuto(), nullptr) << "the plant sways";
}
