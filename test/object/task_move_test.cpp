// The three simple tasks over fixed-step frames on synthetic ground: waiting, advancing and
// turning, their exact ends, their failures and what a pause or a fixed object does to them.
#include "task_fixture.h"

#include "app/pausemanager.h"
#include "object/task/taskadvance.h"

#include <cmath>

namespace
{

// Runs waits, advances and turns through a task manager in fixed frames and checks the result
// code, the frame count, where the robot ends and whether its motors are off. A test places a
// robot with the inherited fixture, binds a CTaskManager to it, starts a task and steps both until
// the answer is no longer ERR_CONTINUE or a time cap runs out. ERR_STOP is the normal end,
// ERR_MOVE_FAILED that of an advance that cannot finish. Rows of a table share one world, so the
// loops that move a robot delete all objects before the next row.
class TaskMoveTest : public TaskTest
{
};

// Wait --------------------------------------------------------------------------------------------

TEST_F(TaskMoveTest, AWaitEndsAtTheFirstPollAfterItsTimeHasPassed)
{
    struct Case
    {
        const char* name;
        float time;
        int frames;  // frames until the first poll that ends it
    };
    // The counts fit frames of 0.02 s: 0.51 / 0.02 = 25.5, so the 26th frame is the first one past
    // the time. The odd hundredth keeps the end off a frame boundary, where float rounding could
    // shift the count by one.
    const Case cases[] = {
        { "zero ends after one frame", 0.0f, 1 },
        { "negative ends after one frame", -3.0f, 1 },
        { "half a second and a bit", 0.51f, 26 },
        { "two seconds and a bit", 2.01f, 101 },
    };
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTaskManager manager(robot);
        ASSERT_EQ(manager.StartTaskWait(c.time), ERR_OK);
        // Even a wait of zero or less must answer ERR_CONTINUE here, which is why those rows
        // expect one frame and not none.
        EXPECT_EQ(manager.IsEnded(), ERR_CONTINUE) << "no frame has passed yet";
        int frames = 0;
        EXPECT_EQ(RunTask(manager, robot, 5.0f, &frames), ERR_STOP);
        EXPECT_EQ(frames, c.frames);
    }
}

TEST_F(TaskMoveTest, APauseStopsTheClocksOfEveryTask)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    CTaskManager wait(robot);
    ASSERT_EQ(wait.StartTaskWait(0.11f), ERR_OK);
    // Three frames use up 0.06 s of the 0.11 s. The 0.05 s left are two and a half frames, hence
    // the three expected after the pause.
    RunTask(wait, robot, 3 * STEP);

    CPauseManager::GetInstancePointer()->SetPause(PAUSE_USER);
    int frames = 0;
    EXPECT_EQ(RunTask(wait, robot, 3.0f, &frames), ERR_CONTINUE);
    // Started while the pause already holds, on the same robot as the wait. The two can share it
    // because a wait gives it no movement of its own.
    CTaskManager advance(robot);
    ASSERT_EQ(advance.StartTaskAdvance(10.0f), ERR_OK);
    Math::Vector before = robot->GetPosition(0);
    // Three seconds paused would run out any time limit and trip the stall watch.
    EXPECT_EQ(RunTask(advance, robot, 3.0f), ERR_CONTINUE);
    EXPECT_FLOAT_EQ(Horizontal(robot->GetPosition(0), before), 0.0f);
    CPauseManager::GetInstancePointer()->ClearPause();

    EXPECT_EQ(RunTask(wait, robot, 1.0f, &frames), ERR_STOP);
    EXPECT_EQ(frames, 3) << "three frames were counted before the pause, three are left";
    EXPECT_EQ(RunTask(advance, robot, 5.0f), ERR_STOP);
    EXPECT_NEAR(Horizontal(robot->GetPosition(0), before), 10.0f, 1e-4f);
}

// Advance -----------------------------------------------------------------------------------------

TEST_F(TaskMoveTest, AnAdvanceStopsOnItsLengthAlongItsHeading)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        float heading;
        float length;
        bool slope;  // the ground rises along +x
    };
    // The slope row has to stay last: nothing in the loop levels the ground again for a row after
    // it.
    const Case cases[] = {
        { "forward along +x", OBJECT_WHEELEDGRABBER, 0.0f, 20.0f, false },
        { "backward", OBJECT_WHEELEDGRABBER, 0.0f, -12.0f, false },
        { "short, never at full speed", OBJECT_WHEELEDGRABBER, 0.0f, 2.0f, false },
        { "heading toward -z", OBJECT_TRACKEDGRABBER, Math::PI / 2.0f, 15.0f, false },
        { "uphill: the length is horizontal", OBJECT_LEGGEDGRABBER, 0.0f, 30.0f, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.slope)
            Slope(0.2f, 100.0f);
        CObject* robot = Robot(c.type, Math::Vector(-100.0f, 0.0f, 0.0f), c.heading);
        robot->SetFloorHeight(0.0f);
        Math::Vector start = robot->GetPosition(0);

        CTaskManager manager(robot);
        ASSERT_EQ(manager.StartTaskAdvance(c.length), ERR_OK);
        EXPECT_EQ(RunTask(manager, robot, 20.0f), ERR_STOP);

        Math::Vector end = robot->GetPosition(0);
        EXPECT_NEAR(Horizontal(end, start), std::fabs(c.length), 1e-3f) << "pulled back onto its length";
        // A negative length keeps the heading but travels the opposite way: for -12 at heading 0
        // the expected direction is pi.
        float direction = c.length >= 0.0f ? c.heading : c.heading + Math::PI;
        // HeadingTo looks from the end back to the start, so half a turn is added to get the
        // direction travelled. Comparing through Math::Direction keeps a whole turn between the
        // two angles from counting as an error.
        EXPECT_NEAR(Math::Direction(HeadingTo(robot, start) + Math::PI, direction), 0.0f, 0.02f);
        EXPECT_FLOAT_EQ(robot->GetPhysics()->GetMotorSpeedX(), 0.0f);
        EXPECT_FLOAT_EQ(robot->GetPhysics()->GetLinMotionX(PHYSICS_MODE_MOTOR_SPEED), 0.0f) << "stopped dead";
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskMoveTest, AnAdvanceOfZeroEndsAtOnceWithoutMoving)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(3.0f, 0.0f, 4.0f));
    Math::Vector start = robot->GetPosition(0);
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskAdvance(0.0f), ERR_OK);
    // Polled without a single frame, unlike a wait of zero, which still needs one.
    EXPECT_EQ(manager.IsEnded(), ERR_STOP);
    EXPECT_TRUE(Math::VectorsEqual(robot->GetPosition(0), start));
    EXPECT_FLOAT_EQ(robot->GetPhysics()->GetMotorSpeedX(), 0.0f);
}

TEST_F(TaskMoveTest, AnAdvanceBlockedByAWallFailsOneSecondAfterItStopsGaining)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    // A soft wall: the robot does not bounce off it, it stays where it touched.
    Obstacle(Math::Vector(12.0f, 0.0f, 0.0f), 4.0f, OBJECT_BARRIER1, 0.0f);

    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskAdvance(40.0f), ERR_OK);
    // The loop steps by hand, not through RunTask, to note when the robot last got further; the
    // stall is timed from that moment and not from the start.
    float lastGain = 0.0f, time = 0.0f, best = 0.0f;
    Error result = ERR_CONTINUE;
    while (result == ERR_CONTINUE && time < 10.0f)
    {
        result = Step(manager, robot);
        time += STEP;
        // The robot sets out from the origin along +x, so its x is the distance covered.
        float dist = robot->GetPosition(0).x;
        if (dist > best)
        {
            best = dist;
            lastGain = time;
        }
    }
    EXPECT_EQ(result, ERR_MOVE_FAILED);
    // The wall's near side is at x = 8, which the robot's centre cannot reach.
    EXPECT_LT(best, 12.0f - 4.0f);
    // By the sum used in the next test the time limit here would be 3 x (40 + 5 + 5) / 20 = 7.5 s,
    // so a failure one second after the last gain comes from the stall watch.
    EXPECT_NEAR(time - lastGain, 1.0f, 0.05f) << "well within the time limit of three times the travel estimate";
    EXPECT_FLOAT_EQ(robot->GetPhysics()->GetMotorSpeedX(), 0.0f);
}

TEST_F(TaskMoveTest, AnAdvanceTooSlowForItsTimeLimitFails)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    CPhysics* physics = robot->GetPhysics();
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskAdvance(30.0f), ERR_OK);
    // The limit was taken at full speed: 3 x (30 + 5 accelerating + 5 braking) / 20 = 6 s.
    physics->SetLinMotionX(PHYSICS_MODE_ADVANCE_SPEED, 2.0f);

    int frames = 0;
    EXPECT_EQ(RunTask(manager, robot, 10.0f, &frames), ERR_MOVE_FAILED);
    EXPECT_NEAR(frames * STEP, 6.0f, 2 * STEP);
    // Six seconds at 2 units per second make about 12 of the 30 units.
    EXPECT_LT(robot->GetPosition(0).x, 13.0f);
    EXPECT_FLOAT_EQ(physics->GetMotorSpeedX(), 0.0f);
}

// Turn --------------------------------------------------------------------------------------------

TEST_F(TaskMoveTest, ATurnEndsOnItsFinalAngleExactly)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        float start;
        float angle;
    };
    const Case cases[] = {
        { "a quarter left", OBJECT_WHEELEDGRABBER, 0.0f, Math::PI / 2.0f },
        { "a quarter right", OBJECT_WHEELEDGRABBER, 1.0f, -Math::PI / 2.0f },
        { "one and a half turns: the angle is not wrapped", OBJECT_TRACKEDGRABBER, 0.0f, Math::PI * 3.0f },
        { "a slow heavy robot, a long way back", OBJECT_THUMPER, 5.0f, -Math::PI * 2.5f },
        { "a little", OBJECT_LEGGEDGRABBER, 0.0f, 0.05f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Robot(c.type, Math::Vector(), c.start);
        Math::Vector pos = robot->GetPosition(0);
        CTaskManager manager(robot);
        ASSERT_EQ(manager.StartTaskTurn(c.angle), ERR_OK);
        EXPECT_EQ(RunTask(manager, robot, 60.0f), ERR_STOP);
        // Compared as a plain sum, without wrapping: the third row must end at 3 pi and not at pi,
        // the fourth at 5 - 2.5 pi, about -2.85.
        EXPECT_FLOAT_EQ(robot->GetAngleY(0), c.start + c.angle);
        EXPECT_FLOAT_EQ(robot->GetPhysics()->GetMotorSpeedZ(), 0.0f);
        EXPECT_FLOAT_EQ(robot->GetPhysics()->GetCirMotionY(PHYSICS_MODE_MOTOR_SPEED), 0.0f);
        EXPECT_LT(Horizontal(robot->GetPosition(0), pos), 0.01f) << "on the spot";
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskMoveTest, ATurnOfZeroEndsAtTheFirstPollOnItsStartAngle)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(), 0.7f);
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskTurn(0.0f), ERR_OK);
    EXPECT_EQ(manager.IsEnded(), ERR_STOP);
    EXPECT_FLOAT_EQ(robot->GetAngleY(0), 0.7f);
}

TEST_F(TaskMoveTest, ATurnHasNoTimeLimit)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskTurn(Math::PI), ERR_OK);
    // A crawl of a tenth of a radian per second still gets there, after half a minute.
    robot->GetPhysics()->SetCirMotionY(PHYSICS_MODE_ADVANCE_SPEED, 0.1f);
    int frames = 0;
    EXPECT_EQ(RunTask(manager, robot, 60.0f, &frames), ERR_STOP);
    EXPECT_GT(frames * STEP, 25.0f);
    EXPECT_FLOAT_EQ(robot->GetAngleY(0), Math::PI);
}

// A fixed object ----------------------------------------------------------------------------------

TEST_F(TaskMoveTest, AnObjectFixedDuringAMoveOrTurnEndsItNormallyWithItsMotorsCut)
{
    struct Case
    {
        const char* name;
        bool turn;
    };
    const Case cases[] = { { "advance", false }, { "turn", true } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* ant = Robot(OBJECT_ALIENANT);
        CTaskManager manager(ant);
        // Both orders are far too long to finish in the half second that follows, so the end seen
        // later can only come from fixing the object.
        ASSERT_EQ(c.turn ? manager.StartTaskTurn(10.0f) : manager.StartTaskAdvance(100.0f), ERR_OK);
        RunTask(manager, ant, 0.5f);
        ant->SetFixed(true);  // thrown on its back
        // ERR_STOP and not a failure, within a tenth of a second; an object left free would still
        // answer ERR_CONTINUE.
        EXPECT_EQ(RunTask(manager, ant, 0.1f), ERR_STOP);
        EXPECT_FLOAT_EQ(ant->GetPhysics()->GetMotorSpeedX(), 0.0f);
        EXPECT_FLOAT_EQ(ant->GetPhysics()->GetMotorSpeedZ(), 0.0f);
        f.main->DeleteAllObjects();
    }
}

} // namespace
