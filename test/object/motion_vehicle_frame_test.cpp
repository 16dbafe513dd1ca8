// Tests of the vehicles' running gear over simulated frames on a shaped terrain: wheels spin,
// steer and follow the ground, belts scroll and tilt, the toy spins, and nothing moves out of
// view or while the game is paused.
#include "motion_fixture.h"

#include "app/pausemanager.h"
#include "graphics/engine/camera.h"
#include "math/const.h"
#include "object/models/model_part.h"
#include "object/models/vehicle_models.h"

#include <algorithm>
#include <cmath>

namespace
{

const float PI = Math::PI;
const float DEG = PI / 180.0f;

class MotionVehicleFrameTest : public MotionTest
{
protected:
    void TearDown() override
    {
        CPauseManager::GetInstancePointer()->ClearPause();
        MotionTest::TearDown();
    }

    //! The eye at \a distance from the object, level with it
    void EyeFrom(CObject* object, float distance)
    {
        Math::Vector pos = object->GetPosition(0);
        f.engine.SetViewParams(pos + Math::Vector(0.0f, 0.0f, distance), pos, Math::Vector(0.0f, 1.0f, 0.0f), 0.0f);
    }

    //! The scroll of a belt as its texture shows it: the fraction of its travel, read from the
    //! first segment's trailing edge, where the tread strip starts
    float BeltTravel(CObject* object, int part)
    {
        const ObjectType type = object->GetType();
        const bool drawer = type == OBJECT_SCRIBBLER;
        Gfx::EngineBaseObjDataTier* tier = f.engine.FindTriangles(
            object->GetObjectRank(part), Models::RemappedMaterial(),
            part == 6 ? Models::TRACK_MARK_NEG_Z : Models::TRACK_MARK_POS_Z,
            drawer ? Models::DRAWER_TRACK_TEXTURE : Models::TRACK_TEXTURE, "", drawer ? -1 : 4);
        EXPECT_NE(tier, nullptr);
        if (tier == nullptr)
            return -1.0f;
        float u = 1.0f;
        for (int i = 0; i < 6; ++i)
            u = std::min(u, tier->vertices[i].texCoord.x);
        return (u * Models::TRACK_TEXTURE_SIDE - Models::TRACK_STRIP_START) / Models::TRACK_STRIP_WIDTH;
    }
};

//! The way from \a a to \a b around the wheel, in -1..1 units of a turn's share (the belts'
//! scroll wraps at 1)
float Wrapped(float a, float b)
{
    float d = b - a;
    return d - std::round(d);
}

} // namespace

// Wheels ------------------------------------------------------------------------------------------

TEST_F(MotionVehicleFrameTest, DrivingStraightRollsBothSidesForwardWithTheWheelsStraight)
{
    const struct
    {
        const char* name;
        ObjectType type;
        float roll;  //!< the spin per second at an advance of 20
    } cases[] = {
        {"wheeled grabber", OBJECT_WHEELEDGRABBER, 20.0f},
        {"practice bot", OBJECT_PRACTICEBOT, 20.0f},
        {"target bot", OBJECT_TARGETBOT, 20.0f},
        {"jeep's big wheels turn at half the rate", OBJECT_APOLLOJEEP, 10.0f},
    };
    for (const auto& c : cases)
    {
        CObject* robot = Vehicle(c.type);
        Motors(robot, 20.0f, 0.0f);
        for (int frame = 1; frame <= 3; ++frame)
        {
            Frame(robot);
            // The -Z wheels turn backward about their own Z axis and the +Z ones, built turned
            // round, forward: both roll the robot ahead.
            EXPECT_NEAR(robot->GetAngleZ(6), -c.roll * STEP * frame, 1e-5f) << c.name;
            EXPECT_NEAR(robot->GetAngleZ(8), -c.roll * STEP * frame, 1e-5f) << c.name;
            EXPECT_NEAR(robot->GetAngleZ(7), c.roll * STEP * frame, 1e-5f) << c.name;
            EXPECT_NEAR(robot->GetAngleZ(9), c.roll * STEP * frame, 1e-5f) << c.name;
        }
        // The jeep's wheels are built unturned and swing round on its first frames.
        Frames(robot, 100);
        EXPECT_NEAR(robot->GetAngleY(6), 0.0f, 1e-5f) << c.name;
        EXPECT_NEAR(robot->GetAngleY(7), PI, 1e-5f) << c.name;
        EXPECT_NEAR(robot->GetAngleY(8), 0.0f, 1e-5f) << c.name;
        EXPECT_NEAR(robot->GetAngleY(9), PI, 1e-5f) << c.name;
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionVehicleFrameTest, WheelsAndTheToySpinAsPreciselyAfterALongGameAsAtTheStart)
{
    // A practice bot driven for days keeps its parts' angles through every save and load; a
    // spin grown to a million radians would hold a frame's turn only to a sixteenth of a radian.
    CObject* robot = Vehicle(OBJECT_PRACTICEBOT, 0.0f, false, true);
    Motors(robot, 20.0f, 0.0f);
    const struct
    {
        const char* name;
        int part;
        bool aboutY;
        float grown;  //!< the angle a long game left it at
        float step;   //!< its turn in a frame of 1/50 s
    } cases[] = {
        {"-Z wheel", 6, false, -1.0e6f, -20.0f * STEP},
        {"+Z wheel", 9, false, 1.0e6f, 20.0f * STEP},
        {"toy", 2, true, -1.0e6f, -0.1f * 20.0f * STEP},
    };
    auto angle = [robot](int part, bool aboutY) { return aboutY ? robot->GetAngleY(part) : robot->GetAngleZ(part); };
    for (const auto& c : cases)
    {
        if (c.aboutY)
            robot->SetAngleY(c.part, c.grown);
        else
            robot->SetAngleZ(c.part, c.grown);
    }
    Frame(robot);
    for (int frame = 0; frame < 10; ++frame)
    {
        float before[3];
        for (int i = 0; i < 3; ++i)
            before[i] = angle(cases[i].part, cases[i].aboutY);
        Frame(robot);
        for (int i = 0; i < 3; ++i)
        {
            const float turned = Wrapped(before[i] / (2 * PI), angle(cases[i].part, cases[i].aboutY) / (2 * PI));
            EXPECT_NEAR(turned * 2 * PI, cases[i].step, 1e-4f) << cases[i].name << ", frame " << frame;
        }
    }
}

TEST_F(MotionVehicleFrameTest, WheelsSteerIntoCurvesAndToeInWhenTurningOnTheSpot)
{
    // m = 0.05 x 3 x the turn: the steering angle of each wheel once it has settled
    const float m = 0.15f;
    const struct
    {
        const char* name;
        float advance, turn;
        float steer[4];  //!< wheels 6 (rear -Z), 7 (rear +Z), 8 (front -Z), 9 (front +Z)
    } cases[] = {
        {"forward, turning left", 20.0f, 1.0f, {-m, PI - m, m, PI + m}},
        {"forward, turning right", 20.0f, -1.0f, {m, PI + m, -m, PI - m}},
        {"backward, turning left", -10.0f, 1.0f, {m, PI + m, -m, PI - m}},
        {"on the spot to the left", 0.0f, 1.0f, {m, PI - m, -m, PI + m}},
        {"on the spot to the right", 0.0f, -1.0f, {m, PI - m, -m, PI + m}},
    };
    for (const auto& c : cases)
    {
        CObject* robot = Vehicle(OBJECT_WHEELEDSNIFFER);
        Motors(robot, c.advance, c.turn);
        Frames(robot, 200);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(robot->GetAngleY(6 + i), c.steer[i], 1e-4f) << c.name << ", wheel " << 6 + i;
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionVehicleFrameTest, SteeringNeverPassesItsAngleAtSpeedsOneAndEight)
{
    // At speed 8 a frame lasts 0.16 s: eased by 8 times the frame time unclamped, the wheels
    // would swing past the curve's angle and back every frame.
    for (ObjectType type : {OBJECT_WHEELEDGRABBER, OBJECT_APOLLOJEEP})
    {
        for (int speed : {1, 8})
        {
            CObject* robot = Vehicle(type);
            Motors(robot, 20.0f, 1.0f);
            const float target = 0.15f;  // the front -Z wheel's angle in this curve
            float last = 0.0f;
            for (int frame = 0; frame < 40; ++frame)
            {
                Frame(robot, STEP * speed);
                float wheel = robot->GetAngleY(8);
                EXPECT_LE(wheel, target + 1e-6f) << type << " at speed " << speed << ", frame " << frame;
                EXPECT_GE(wheel, last) << type << " at speed " << speed << ", frame " << frame;
                last = wheel;
                if (type == OBJECT_APOLLOJEEP)
                {
                    // Its fenders follow their wheels, no farther.
                    EXPECT_LE(robot->GetAngleY(12), target + 1e-6f) << "speed " << speed;
                    EXPECT_GE(robot->GetAngleY(12), wheel - 1e-6f) << "speed " << speed;
                }
            }
            EXPECT_NEAR(last, target, 1e-3f) << type << " at speed " << speed;
            f.main->DeleteAllObjects();
        }
    }
}

TEST_F(MotionVehicleFrameTest, WheelsTouchTheGroundUnderThemWhenSeenFromNearby)
{
    // A slope across the robot, rising toward +Z: its body stands level on the ground under its
    // centre, so the -Z wheels hang over lower ground and the +Z ones over higher ground.
    const struct
    {
        const char* name;
        float grade;       //!< rise per unit toward +Z
        float eye;         //!< distance of the eye
        float negZ, posZ;  //!< the wheels' height over the chassis
    } cases[] = {
        {"a gentle slope", 0.05f, 30.0f, 1.0f - 0.2f, 1.0f + 0.2f},
        {"a steep slope: they reach no farther than half a unit", 0.5f, 30.0f, 0.5f, 1.5f},
        {"seen from afar they stay at rest", 0.5f, 60.0f, 1.0f, 1.0f},
    };
    for (const auto& c : cases)
    {
        Shape([&c](float, float z) { return 40.0f + c.grade * z; });
        CObject* robot = Vehicle(OBJECT_WHEELEDGRABBER);
        EyeFrom(robot, c.eye);
        Frame(robot);
        for (int part : {6, 8})
            EXPECT_NEAR(robot->GetPosition(part).y, c.negZ, 1e-4f) << c.name << ", wheel " << part;
        for (int part : {7, 9})
            EXPECT_NEAR(robot->GetPosition(part).y, c.posZ, 1e-4f) << c.name << ", wheel " << part;
        EXPECT_FLOAT_EQ(robot->GetPosition(8).x, 2.0f) << c.name << ": the wheel stays on its axle";
        EXPECT_FLOAT_EQ(robot->GetPosition(8).z, -3.0f) << c.name;
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionVehicleFrameTest, TheSuspensionIsMeasuredOnlyWhenTheBodyMoves)
{
    Shape([](float, float z) { return 40.0f + 0.05f * z; });
    CObject* jeep = Vehicle(OBJECT_APOLLOJEEP);
    EyeFrom(jeep, 30.0f);
    Frame(jeep);
    // The jeep's fenders ride with its wheels (contacts 5 to a side: 0.25 below and above).
    EXPECT_NEAR(jeep->GetPosition(6).y, 1.65f - 0.25f, 1e-4f);
    EXPECT_NEAR(jeep->GetPosition(10).y, jeep->GetPosition(6).y, 1e-6f);
    EXPECT_NEAR(jeep->GetPosition(13).y, jeep->GetPosition(9).y, 1e-6f);

    jeep->SetPosition(6, Math::Vector(-5.75f, 3.0f, -5.0f));
    Frame(jeep);
    EXPECT_FLOAT_EQ(jeep->GetPosition(6).y, 3.0f) << "an unmoved body is not measured again";

    Math::Vector pos = jeep->GetPosition(0);
    pos.x += 0.01f;
    jeep->SetPosition(0, pos);
    Frame(jeep);
    EXPECT_NEAR(jeep->GetPosition(6).y, 1.65f - 0.25f, 1e-3f);
}

// Belts -------------------------------------------------------------------------------------------

TEST_F(MotionVehicleFrameTest, BeltsScrollTogetherAheadAndOppositeInATurn)
{
    const struct
    {
        const char* name;
        ObjectType type;
        float advance, turn;
        float negZ, posZ;  //!< travel per second of the -Z and the +Z belt
    } cases[] = {
        {"ahead", OBJECT_TRACKEDGRABBER, 10.0f, 0.0f, 7.0f, 7.0f},
        {"backward", OBJECT_THUMPER, -5.0f, 0.0f, -3.5f, -3.5f},
        {"turning left on the spot", OBJECT_SUBBER, 0.0f, 1.0f, -2.5f, 2.5f},
        {"the drawing robot, on every level of detail", OBJECT_SCRIBBLER, 10.0f, 0.4f, 6.0f, 8.0f},
    };
    for (const auto& c : cases)
    {
        CObject* robot = Vehicle(c.type);
        Motors(robot, c.advance, c.turn);
        Frame(robot);
        float negZ = BeltTravel(robot, 6), posZ = BeltTravel(robot, 7);
        const int frames = 8;
        Frames(robot, frames);
        const float seconds = frames * STEP;
        EXPECT_NEAR(Wrapped(negZ, BeltTravel(robot, 6)), Wrapped(0.0f, c.negZ * seconds), 1e-4f) << c.name;
        EXPECT_NEAR(Wrapped(posZ, BeltTravel(robot, 7)), Wrapped(0.0f, c.posZ * seconds), 1e-4f) << c.name;
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionVehicleFrameTest, ABeltScrollsAsPreciselyAfterAnHourAsAtTheStart)
{
    // An hour of the game at speed 8: the belt's travel would reach tens of thousands of units,
    // where a float no longer holds the fraction the texture shows.
    CObject* robot = Vehicle(OBJECT_TRACKEDSHOOTER);
    Motors(robot, 15.0f, 0.0f);
    const float step = 8 * STEP;
    const int frames = static_cast<int>(3600.0f / step);
    double travel = 0.0;
    for (int i = 0; i < frames; ++i)
    {
        Frame(robot, step);
        travel += static_cast<double>(step) * 0.7 * 15.0;
    }
    const float expected = static_cast<float>(travel - std::floor(travel));
    EXPECT_NEAR(Wrapped(expected, BeltTravel(robot, 6)), 0.0f, 0.01f) << "after " << travel << " units";
    EXPECT_NEAR(Wrapped(expected, BeltTravel(robot, 7)), 0.0f, 0.01f);
}

TEST_F(MotionVehicleFrameTest, BeltsTiltWithTheGroundWithinTheirRange)
{
    // A slope along the robot: grade g tilts both belts by atan(g), up to the type's range.
    const struct
    {
        const char* name;
        ObjectType type;
        float grade, eye;
        float tilt;  //!< degrees
    } cases[] = {
        {"gentle climb", OBJECT_TRACKEDGRABBER, 0.1f, 40.0f, std::atan(0.1f) / DEG},
        {"gentle descent", OBJECT_SHIELDER, -0.1f, 40.0f, -std::atan(0.1f) / DEG},
        {"steep climb, small robot", OBJECT_TRACKEDSNIFFER, 0.5f, 40.0f, 8.0f},
        {"steep descent, small robot", OBJECT_TRACKEDSNIFFER, -0.5f, 40.0f, -12.0f},
        {"steep climb, heavy robot", OBJECT_RECYCLER, 0.5f, 40.0f, 15.0f},
        {"steep descent, heavy robot", OBJECT_RECYCLER, -0.5f, 40.0f, -10.0f},
        {"steep climb, subber", OBJECT_SUBBER, 0.5f, 40.0f, 15.0f},
        {"steep descent, subber", OBJECT_SUBBER, -0.5f, 40.0f, -15.0f},
        {"steep climb, drawing robot", OBJECT_SCRIBBLER, 0.5f, 40.0f, 10.0f},
        {"steep descent, drawing robot", OBJECT_SCRIBBLER, -0.5f, 40.0f, -10.0f},
        {"seen from 60 away they lie flat", OBJECT_TRACKEDGRABBER, 0.5f, 60.0f, 0.0f},
    };
    for (const auto& c : cases)
    {
        Shape([&c](float x, float) { return 40.0f + c.grade * x; });
        CObject* robot = Vehicle(c.type);
        EyeFrom(robot, c.eye);
        Frame(robot);
        EXPECT_NEAR(robot->GetAngleZ(6) / DEG, c.tilt, 1e-3f) << c.name;
        EXPECT_NEAR(robot->GetAngleZ(7) / DEG, c.tilt, 1e-3f) << c.name;
        f.main->DeleteAllObjects();
    }
}

// Toy, view and pause -----------------------------------------------------------------------------

TEST_F(MotionVehicleFrameTest, TheToySpinsBackwardFasterTheFasterTheRobotGoes)
{
    CObject* robot = Vehicle(OBJECT_PRACTICEBOT, 0.0f, false, true);
    const float rest = 90.0f * DEG;
    Motors(robot, 20.0f, -1.0f);
    Frame(robot, 0.1f);
    EXPECT_NEAR(robot->GetAngleY(2), rest - 0.1f * (2.0f + 1.5f), 1e-5f);
    EXPECT_FLOAT_EQ(robot->GetPosition(2).y, 4.1f);

    // Out of the way of the onboard camera
    ASSERT_TRUE(f.main->SelectObject(robot, false));
    f.main->GetCamera()->SetType(Gfx::CAM_TYPE_ONBOARD);
    Frame(robot);
    EXPECT_FLOAT_EQ(robot->GetPosition(2).y, 14.1f);

    CObject* plain = Vehicle(OBJECT_PRACTICEBOT, 0.0f, false, false, 20.0f);
    Motors(plain, 20.0f, 1.0f);
    Frame(plain);
    EXPECT_EQ(plain->GetObjectRank(2), -1) << "without the toy flag it has none";
}

TEST_F(MotionVehicleFrameTest, NothingMovesOutOfViewOrWhileTheGameIsPaused)
{
    const struct
    {
        const char* name;
        float eye;
        bool paused;
    } cases[] = {
        {"beyond the view distance", 1100.0f, false},
        {"paused", 30.0f, true},
    };
    for (const auto& c : cases)
    {
        CObject* wheeled = Vehicle(OBJECT_WHEELEDSHOOTER);
        CObject* tracked = Vehicle(OBJECT_TRACKEDSHOOTER, 0.0f, false, false, 10.0f);
        CObject* legged = Vehicle(OBJECT_LEGGEDSHOOTER, 0.0f, false, false, -10.0f);
        EyeFrom(wheeled, c.eye);
        if (c.paused)
            CPauseManager::GetInstancePointer()->SetPause(PAUSE_USER);
        for (CObject* robot : {wheeled, tracked, legged})
            Motors(robot, 10.0f, 1.0f);
        const float belt = BeltTravel(tracked, 7);
        Frames(wheeled, 5);
        Frames(tracked, 5);
        Frames(legged, 5);
        EXPECT_EQ(wheeled->GetAngleZ(6), 0.0f) << c.name;
        EXPECT_EQ(wheeled->GetAngleY(8), 0.0f) << c.name;
        EXPECT_EQ(BeltTravel(tracked, 7), belt) << c.name;
        EXPECT_EQ(legged->GetAngleX(6), 0.0f) << c.name;
        CPauseManager::GetInstancePointer()->ClearPause();
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionVehicleFrameTest, AFreshRobotHasItsPenUpInColourOneAndHalfAUnitWide)
{
    CObject* robot = Vehicle(OBJECT_SCRIBBLER);
    EXPECT_FALSE(robot->GetTraceDown());
    EXPECT_EQ(robot->GetTraceColor(), 1);
    EXPECT_FLOAT_EQ(robot->GetTraceWidth(), 0.5f);
    // Any colour and width is kept: the programs' pen functions check them.
    robot->SetTraceColor(42);
    robot->SetTraceWidth(-3.0f);
    robot->SetTraceDown(true);
    EXPECT_EQ(robot->GetTraceColor(), 42);
    EXPECT_FLOAT_EQ(robot->GetTraceWidth(), -3.0f);
    EXPECT_TRUE(robot->GetTraceDown());
}

TEST_F(MotionVehicleFrameTest, InTheObjectsFrameTheWheelsFollowWhatTheMotorsAskFor)
{
    // Through the whole frame of the object, physics first: the wheels turn at the commanded
    // speed from the first frame on, while the robot itself still gathers speed.
    CObject* robot = Vehicle(OBJECT_WHEELEDGRABBER, 1.0f);
    DetachBrain(robot);
    Event frame(EVENT_FRAME);
    frame.rTime = STEP;
    robot->GetPhysics()->SetMotorSpeedX(1.0f);
    robot->EventProcess(frame);
    EXPECT_NEAR(robot->GetAngleZ(6), -20.0f * STEP, 1e-5f);
    EXPECT_LT(robot->GetPhysics()->GetLinMotionX(PHYSICS_MODE_MOTOR_SPEED), 20.0f);
}
