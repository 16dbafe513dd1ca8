// Ground following, landing and water: tilts on a constant slope, landings with and without
// dust, a steep bank that pushes a flier off, the tilt a hovering robot keeps, and who drowns.
#include "physics_fixture.h"

#include "graphics/engine/particle.h"

#include <cmath>

namespace
{

class GroundTest : public PhysicsTest
{
protected:
    //! A 60 degree bank between x = 0 (height 0) and x = 10
    void Bank() { Shape([](float x, float) { return x <= 0.0f ? 0.0f : (x >= 10.0f ? 17.320508f : 0.0f); }); }
};

} // namespace

TEST_F(GroundTest, AGroundRobotLiesOnAConstantSlope)
{
    Slope(0.25f, 100.0f);
    const float tilt = std::atan(0.25f);
    const struct
    {
        const char* name;
        ObjectType type;
        float heading;
        float angleX, angleZ;
        float above;  // part 0 above the floor: twice the ground height
    } cases[] = {
        { "facing uphill: nose up", OBJECT_WHEELEDGRABBER, 0.0f, 0.0f, tilt, 0.0f },
        { "facing downhill: nose down", OBJECT_WHEELEDGRABBER, Math::PI, 0.0f, -tilt, 0.0f },
        { "across: the uphill side on its right", OBJECT_WHEELEDGRABBER, Math::PI / 2.0f, -tilt, 0.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        CObject* object = Mover(c.type, Math::Vector(20, 0, 0), c.heading);
        Run(object, STEP);
        Math::Vector pos = object->GetPosition(0);
        EXPECT_NEAR(pos.y, 100.0f + 0.25f * pos.x + c.above, 1e-3f) << c.name;
        EXPECT_NEAR(object->GetAngleX(0), c.angleX, 1e-5f) << c.name;
        EXPECT_NEAR(object->GetAngleZ(0), c.angleZ, 1e-5f) << c.name;
        f.main->DeleteAllObjects();
    }

    // An ant rides twice its ground height above the floor.
    CObject* ant = Mover(OBJECT_ALIENANT, Math::Vector(20, 0, 0));
    Run(ant, STEP);
    EXPECT_NEAR(ant->GetPosition(0).y, 100.0f + 0.25f * ant->GetPosition(0).x + 2.4f, 1e-3f);

    // Driving uphill, it keeps to the ground.
    CObject* robot = Mover(OBJECT_WHEELEDGRABBER, Math::Vector(0, 100, 0));
    Run(robot, 2.0f, Math::Vector(1, 0, 0));
    Math::Vector pos = robot->GetPosition(0);
    EXPECT_GT(pos.x, 10.0f);
    EXPECT_NEAR(pos.y, 100.0f + 0.25f * pos.x, 1e-3f);
}

TEST_F(GroundTest, ProbesAtNoDistanceSeeNoTilt)
{
    Slope(0.25f, 100.0f);
    CObject* robot = Mover(OBJECT_WHEELEDGRABBER);
    Character flat;
    flat.frontDistance = flat.rearDistance = flat.leftDistance = flat.rightDistance = 0.0f;
    robot->SetCharacter(&flat);
    // On the ground every probe sees a height of 0 at a distance of 0.
    Math::Vector angle(0.0f, 0.3f, 0.0f);
    robot->GetPhysics()->FloorAngle(Math::Vector(0, 100, 0), angle);
    EXPECT_TRUE(Math::VectorsEqual(angle, Math::Vector(0.0f, 0.3f, 0.0f)));
}

TEST_F(GroundTest, AFlierLandsWithOneThumpAndRaisesDustOnlyWhenItHitsTheGround)
{
    // Touching the ground exactly: a thump, no dust.
    CObject* gentle = Mover(OBJECT_WINGEDGRABBER);
    Airborne(gentle, 0.0f);
    Run(gentle, 0.5f);
    EXPECT_TRUE(gentle->GetPhysics()->GetLand());
    EXPECT_FALSE(gentle->GetPhysics()->GetMotor());
    EXPECT_EQ(sound.Played(1).size(), 1u);
    EXPECT_TRUE(Live(Gfx::PARTI_6).empty());

    // Coming down at full speed it goes below the ground in one frame: a crash with dust.
    CObject* hard = Mover(OBJECT_WINGEDGRABBER, Math::Vector(100, 0, 0));
    Airborne(hard, 0.5f);
    hard->GetPhysics()->SetLinMotion(PHYSICS_MODE_MOTOR_SPEED, Math::Vector(0, -60, 0));
    Run(hard, STEP);
    EXPECT_TRUE(hard->GetPhysics()->GetLand());
    EXPECT_FLOAT_EQ(hard->GetPosition(0).y, 0.0f);
    EXPECT_FLOAT_EQ(hard->GetPhysics()->GetLinMotionY(PHYSICS_MODE_MOTOR_SPEED), 0.0f);
    EXPECT_EQ(sound.Played(1).size(), 2u);
    EXPECT_FALSE(Live(Gfx::PARTI_6).empty());
}

TEST_F(GroundTest, ASteepBankPushesAFlierOffAndNeverLetsItLand)
{
    Bank();
    CObject* robot = Mover(OBJECT_WINGEDGRABBER, Math::Vector(-50, 0, 0));
    Airborne(robot, 10.0f);
    Run(robot, 0.6f);  // bounce sounds wait half a second after the start
    sound.calls.clear();

    // Held against the middle of the bank, 2 above it, for 1.2 s.
    CPhysics* physics = robot->GetPhysics();
    for (int i = 0; i < 60; ++i)
    {
        robot->SetPosition(0, Math::Vector(5, 8.660254f + 2.0f, 0));
        physics->SetLinMotion(PHYSICS_MODE_MOTOR_SPEED, Math::Vector(10, 0, 0));
        Run(robot, STEP);
        EXPECT_FALSE(physics->GetLand()) << i;
    }
    // Pushed back down the bank's normal (-sin 60, cos 60) and up, in the robot's frame.
    Math::Vector push = physics->GetLinMotion(PHYSICS_MODE_MOTOR_SPEED);
    EXPECT_LT(push.x, 0.0f);
    EXPECT_GT(push.y, 0.0f);
    // A bump sound at most every half second: at 0, after 0.52 and after 1.04 s.
    EXPECT_EQ(sound.Played(1).size(), 3u);
}

TEST_F(GroundTest, AHoveringRobotTakesTheGroundsTiltOnlyCloseToIt)
{
    Slope(0.25f, 100.0f);
    const float tilt = std::atan(0.25f);
    const struct
    {
        float height;  // above the slope
        float share;   // of the tilt the probes find there
    } cases[] = {
        { 0.5f, 0.5f },  // half
        { 1.0f, 0.0f },  // level from 1 above
        { 3.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        CObject* robot = Mover(OBJECT_WINGEDGRABBER, Math::Vector(0, 100, 0));
        Airborne(robot, 100.0f + c.height);
        Math::Vector ground;
        robot->GetPhysics()->FloorAngle(robot->GetPosition(0), ground);
        EXPECT_GT(ground.z, 0.5f * tilt);
        Run(robot, STEP);
        EXPECT_NEAR(robot->GetAngleZ(0), c.share * ground.z, 1e-4f) << c.height;
        f.main->DeleteAllObjects();
    }

    // High up a tilted body levels out slowly, by half a radian per second.
    CObject* robot = Mover(OBJECT_WINGEDGRABBER, Math::Vector(0, 100, 0));
    Airborne(robot, 150.0f);
    robot->SetAngleZ(0, 0.3f);
    Run(robot, 0.2f);
    EXPECT_NEAR(robot->GetAngleZ(0), 0.2f, 1e-4f);
}

TEST_F(GroundTest, TheAstronautIsPushedBySlopesButNotTiltedByThem)
{
    Slope(0.25f, 100.0f);
    CObject* astronaut = Mover(OBJECT_ME, Math::Vector(0, 100, 0));
    Run(astronaut, 0.2f);
    EXPECT_FLOAT_EQ(astronaut->GetAngleX(0), 0.0f);
    EXPECT_FLOAT_EQ(astronaut->GetAngleZ(0), 0.0f);
    // Facing uphill he feels the slope through his own probe, with his force 70, halved at rest.
    Math::Vector probed;
    astronaut->GetPhysics()->FloorAngle(astronaut->GetPosition(0), probed);
    EXPECT_GT(probed.z, 0.0f);
    EXPECT_NEAR(astronaut->GetPhysics()->GetLinMotionX(PHYSICS_MODE_TERRAIN_SPEED),
                -std::tan(probed.z) * 0.9f * 70.0f * 0.5f, 1e-3f);
}

TEST_F(GroundTest, WaterDestroysRobotsThatCannotSwimAndLavaDestroysAll)
{
    const struct
    {
        const char* name;
        ObjectType type;
        int option;
        bool lava;
        bool locked;
        bool destroyed;
    } cases[] = {
        { "a wheeled robot", OBJECT_WHEELEDGRABBER, 0, false, false, true },
        { "a heavy robot", OBJECT_THUMPER, 0, false, false, true },
        { "a winged robot", OBJECT_WINGEDSHOOTER, 0, false, false, true },
        { "the subber", OBJECT_SUBBER, 0, false, false, false },
        { "the target bot", OBJECT_TARGETBOT, 0, false, false, false },
        { "the technician", OBJECT_TECH, 0, false, false, false },
        { "the astronaut in his suit", OBJECT_ME, 0, false, false, false },
        { "the astronaut without", OBJECT_ME, 1, false, false, true },
        { "an ant", OBJECT_ALIENANT, 0, false, false, false },
        { "a locked robot is not active", OBJECT_WHEELEDGRABBER, 0, false, true, false },
        { "the subber in lava", OBJECT_SUBBER, 0, true, false, true },
        { "the technician in lava", OBJECT_TECH, 0, true, false, true },
    };
    water->SetLevel(10.0f);
    for (const auto& c : cases)
    {
        water->SetLava(c.lava);
        CObject* object = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, c.type, 1.0f, 1.0f,
                                                                             0.0f, false, false, c.option);
        ASSERT_NE(object, nullptr) << c.name;
        if (const PhysicsValues* values = ValuesOf(c.type))
            ApplyValues(object, *values);
        object->SetLock(c.locked);
        int pyros = PyroCount();
        Run(object, STEP);
        EXPECT_TRUE(object->GetPhysics()->GetSwim()) << c.name;
        // Water and lava destroy at once: a shield loss of 1, shown by its effect sequence.
        EXPECT_EQ(PyroCount() > pyros, c.destroyed) << c.name;
        f.main->DeleteAllObjects();
    }
}

TEST_F(GroundTest, LavaSmokesAroundWhatStandsInIt)
{
    water->SetLevel(10.0f);
    water->SetLava(true);
    CObject* ant = Mover(OBJECT_ALIENANT);
    Run(ant, 1.0f);
    std::vector<Gfx::Particle> smoke = Live(Gfx::PARTI_47);
    std::vector<Gfx::Particle> clouds = Live(Gfx::PARTI_28);
    // One of each every 0.05 s.
    EXPECT_GE(smoke.size(), 15u);
    EXPECT_LE(smoke.size(), 20u);
    EXPECT_EQ(clouds.size(), smoke.size());
    for (const Gfx::Particle& p : smoke)
    {
        EXPECT_LE(std::fabs(p.pos.x), 1.5f);
        EXPECT_GE(p.speed.y, 3.0f);
        EXPECT_LE(p.speed.y, 8.0f);
    }
    for (const Gfx::Particle& p : clouds)
    {
        EXPECT_LE(std::fabs(p.pos.z), 2.5f);
        EXPECT_GE(p.speed.y, 12.0f);
        EXPECT_LE(p.speed.y, 18.0f);
    }

    // With no particles wanted, none.
    particles->FlushParticle();
    f.engine.SetParticleDensity(0.0f);
    Run(ant, 1.0f);
    EXPECT_TRUE(Live(Gfx::PARTI_47).empty());
}
