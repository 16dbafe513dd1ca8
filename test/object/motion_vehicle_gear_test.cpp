// Tests of the special running gear over simulated frames: the winged robots' reactors on the
// ground and in flight, the legged robots' walk, rest and rocking, and the orga shooters' gun.
#include "motion_fixture.h"

#include "math/const.h"

#include <algorithm>
#include <cmath>

namespace
{

const float PI = Math::PI;
const float DEG = PI / 180.0f;

using MotionVehicleGearTest = MotionTest;

//! The rest pose of the -Z legs (rear, middle, front), hip, knee and foot, in degrees
const Math::Vector REST[3][3] = {
    {{35, 35, 0}, {-35, 0, 0}, {-50, 0, 0}},
    {{40, 10, 0}, {-35, 0, 0}, {-65, 0, 0}},
    {{40, -15, 0}, {-35, 0, 0}, {-65, 0, 0}},
};

//! The angle the part of the -Z leg k (k 0 to 2) or of its +Z mirror image (k 3 to 5) has at rest
Math::Vector RestAngle(int leg, int segment)
{
    Math::Vector a = REST[leg % 3][segment] * DEG;
    if (leg > 2)
        a = Math::Vector(-a.x, -a.y, a.z);
    return a;
}

int LegPart(int leg, int segment)
{
    return 6 + 3 * leg + segment;
}

} // namespace

// Reactors ----------------------------------------------------------------------------------------

TEST_F(MotionVehicleGearTest, LandedReactorsReachDownToTheGroundUnderThem)
{
    // The ground falls away in front, under the front reactor's foot 4.2 ahead; the rear feet,
    // 3 behind, stand where the body does.
    const struct
    {
        const char* name;
        float fall;   //!< per unit beyond 2 ahead
        float front;  //!< the front reactor's angle
    } cases[] = {
        {"level ground", 0.0f, 0.0f},
        {"a dip ahead", 0.5f, -std::atan(2.2f * 0.5f / 2.0f)},
        {"a cliff ahead: no farther than 36 degrees", 2.0f, -0.2f * PI},
    };
    for (const auto& c : cases)
    {
        Shape([&c](float x, float) { return std::max(0.0f, 40.0f - std::max(0.0f, x - 2.0f) * c.fall); });
        CObject* robot = Vehicle(OBJECT_WINGEDGRABBER);
        ASSERT_TRUE(robot->GetPhysics()->GetLand());
        Frames(robot, 200);
        EXPECT_NEAR(robot->GetAngleZ(6), c.front, 1e-4f) << c.name;
        EXPECT_NEAR(robot->GetAngleZ(7), 0.0f, 1e-4f) << c.name;
        EXPECT_NEAR(robot->GetAngleZ(8), 0.0f, 1e-4f) << c.name;
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionVehicleGearTest, SettledReactorsAreLeftAloneUntilTheRobotMoves)
{
    CObject* robot = Vehicle(OBJECT_WINGEDPRACTICEBOT);
    for (int part : {6, 7, 8})
        robot->SetAngleZ(part, 0.3f);
    Frame(robot, 0.1f);
    EXPECT_NEAR(robot->GetAngleZ(6), 0.3f * 0.5f, 1e-5f) << "half the way in a tenth of a second";
    Frames(robot, 2000);
    EXPECT_NEAR(robot->GetAngleZ(6), 0.0f, 1e-6f);

    // Settled and unmoved: nothing recomputes them.
    robot->SetAngleZ(7, 0.2f);
    Frames(robot, 10);
    EXPECT_EQ(robot->GetAngleZ(7), 0.2f);

    Math::Vector pos = robot->GetPosition(0);
    pos.z += 0.5f;
    robot->SetPosition(0, pos);
    Frames(robot, 10);
    EXPECT_LT(robot->GetAngleZ(7), 0.1f) << "it moved: they settle again";
}

TEST_F(MotionVehicleGearTest, InFlightTheReactorsHangStraight)
{
    Shape([](float x, float) { return std::max(0.0f, 40.0f - std::max(0.0f, x - 2.0f) * 2.0f); });
    CObject* robot = Vehicle(OBJECT_WINGEDSHOOTER);
    Frames(robot, 200);
    ASSERT_LT(robot->GetAngleZ(6), -0.5f);
    robot->GetPhysics()->SetLand(false);
    Math::Vector pos = robot->GetPosition(0);
    pos.y += 20.0f;
    robot->SetPosition(0, pos);
    Frames(robot, 500);
    EXPECT_NEAR(robot->GetAngleZ(6), 0.0f, 1e-4f);
}

// Legs --------------------------------------------------------------------------------------------

TEST_F(MotionVehicleGearTest, StandingLegsTakeTheRestPoseMirroredOnTheOtherSide)
{
    CObject* robot = Vehicle(OBJECT_LEGGEDGRABBER);
    Frames(robot, 400);
    for (int leg = 0; leg < 6; ++leg)
    {
        for (int segment = 0; segment < 3; ++segment)
        {
            Math::Vector angle = robot->GetAngle(LegPart(leg, segment));
            Math::Vector rest = RestAngle(leg, segment);
            EXPECT_NEAR(angle.x, rest.x, 1e-4f) << "leg " << leg << " segment " << segment;
            EXPECT_NEAR(angle.y, rest.y, 1e-4f) << "leg " << leg << " segment " << segment;
            EXPECT_NEAR(angle.z, rest.z, 1e-4f) << "leg " << leg << " segment " << segment;
        }
    }
}

TEST_F(MotionVehicleGearTest, WalkingLegsStepThroughTheCycleAndTheBodyRocks)
{
    // The hips swing between 30 and 60 degrees about X in the step cycle; at speeds 1 and 8 the
    // legs follow it without swinging past it.
    for (int speed : {1, 8})
    {
        CObject* robot = Vehicle(OBJECT_LEGGEDSNIFFER);
        Frames(robot, 100);
        Motors(robot, 15.0f, 0.0f);
        float low = 1e9f, high = -1e9f;
        float rockLow = 1e9f, rockHigh = -1e9f;
        for (int frame = 0; frame < 400 / speed; ++frame)
        {
            Frame(robot, STEP * speed);
            for (int leg = 0; leg < 3; ++leg)
            {
                float hip = robot->GetAngleX(LegPart(leg, 0)) / DEG;
                EXPECT_GE(hip, 30.0f - 1e-3f) << "speed " << speed << " leg " << leg;
                EXPECT_LE(hip, 60.0f + 1e-3f) << "speed " << speed << " leg " << leg;
                low = std::min(low, hip);
                high = std::max(high, hip);
                // The +Z legs are the mirror images of the -Z ones.
                EXPECT_LE(robot->GetAngleX(LegPart(leg + 3, 0)), 0.0f) << "speed " << speed;
            }
            float rock = robot->GetMotion()->GetInclinaison().x;
            rockLow = std::min(rockLow, rock);
            rockHigh = std::max(rockHigh, rock);
        }
        EXPECT_LT(low, 35.0f) << "speed " << speed << ": the legs go down";
        EXPECT_GT(high, 50.0f) << "speed " << speed << ": and forward again";
        EXPECT_LT(rockLow, -0.03f) << "speed " << speed;
        EXPECT_GT(rockHigh, 0.03f) << "speed " << speed;
        EXPECT_LE(rockHigh, 0.05f) << "speed " << speed;
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionVehicleGearTest, StoppedOrBurningLegsEaseToTheRestPose)
{
    // Both ease a tenth of the way per frame of 0.02 s, a burning robot even with its motors on.
    const struct
    {
        const char* name;
        float advance;
        bool burning;
    } cases[] = {
        {"stopped", 0.0f, false},
        {"burning while driving", 15.0f, true},
    };
    for (const auto& c : cases)
    {
        CObject* robot = Vehicle(OBJECT_LEGGEDSHOOTER);
        Motors(robot, 15.0f, 0.0f);
        Frames(robot, 37);
        Motors(robot, c.advance, 0.0f);
        robot->SetBurn(c.burning);
        Math::Vector before[6];
        for (int leg = 0; leg < 6; ++leg)
            before[leg] = robot->GetAngle(LegPart(leg, 0));
        Frame(robot, STEP);
        for (int leg = 0; leg < 6; ++leg)
        {
            Math::Vector expected = before[leg] + (RestAngle(leg, 0) - before[leg]) * 0.1f;
            Math::Vector angle = robot->GetAngle(LegPart(leg, 0));
            EXPECT_NEAR(angle.x, expected.x, 1e-5f) << c.name << " leg " << leg;
            EXPECT_NEAR(angle.y, expected.y, 1e-5f) << c.name << " leg " << leg;
        }
        robot->SetBurn(false);
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionVehicleGearTest, TurningOnTheSpotWalksToo)
{
    CObject* robot = Vehicle(OBJECT_LEGGEDORGASHOOTER);
    Frames(robot, 400);
    const Math::Vector rest = robot->GetAngle(LegPart(1, 0));
    Motors(robot, 0.0f, -1.0f);
    Frames(robot, 20);
    EXPECT_GT(Math::Distance(robot->GetAngle(LegPart(1, 0)), rest), 0.05f);
}

// Organic gun -------------------------------------------------------------------------------------

TEST_F(MotionVehicleGearTest, TheOrganicGunPulsesWithTheCellsCharge)
{
    const struct
    {
        const char* name;
        float energy;
        bool pulses;
    } cases[] = {
        {"full", 1.0f, true},
        {"nearly empty", 0.1f, true},
        {"empty: the head stays as it was", 0.0f, false},
    };
    for (const auto& c : cases)
    {
        CObject* robot = Vehicle(OBJECT_TRACKEDORGASHOOTER, 1.0f);
        ASSERT_NE(robot->GetPower(), nullptr);
        Frames(robot, 10);
        robot->GetPower()->SetEnergy(c.energy);
        const float zoom = robot->GetZoomY(2), angle = robot->GetAngleX(2);
        const float g = c.energy * 0.5f + 0.5f;
        float low = 1e9f, high = -1e9f;
        for (int i = 0; i < 500; ++i)
        {
            Frame(robot);
            low = std::min(low, robot->GetZoomY(2));
            high = std::max(high, robot->GetZoomY(2));
            EXPECT_NEAR(robot->GetZoomX(2), 1.0f, 1e-6f) << c.name;
        }
        if (c.pulses)
        {
            // 1.3 times the charge factor, give or take the three sines' 0.23
            EXPECT_GE(low, g * (1.3f - 0.23f) - 1e-4f) << c.name;
            EXPECT_LE(high, g * (1.3f + 0.23f) + 1e-4f) << c.name;
            EXPECT_GT(high - low, g * 0.1f) << c.name;
        }
        else
        {
            EXPECT_EQ(low, zoom) << c.name;
            EXPECT_EQ(high, zoom) << c.name;
            EXPECT_EQ(robot->GetAngleX(2), angle) << c.name;
        }
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionVehicleGearTest, WithoutACellTheOrganicGunIsStill)
{
    CObject* robot = Vehicle(OBJECT_WHEELEDORGASHOOTER);
    ASSERT_EQ(robot->GetPower(), nullptr);
    Frames(robot, 100);
    EXPECT_EQ(robot->GetZoomY(2), 1.0f);
    EXPECT_EQ(robot->GetAngleX(2), 0.0f);
}
