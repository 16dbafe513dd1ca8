// The armed robots' tasks over fixed-step frames: what each weapon fires, for how long and at what
// cost, its bursts, recoil and sound, and the gun's aim within its limits.
#include "task_tools_fixture.h"

#include "object/task/taskfire.h"
#include "object/task/taskgungoal.h"

#include <cmath>
#include <limits>

namespace
{

// Runs the fire and gun-aiming tasks in fixed frames on assembled robots and compares what they
// leave behind: cell energy, particles, tilt, recorded sound calls and gun angles. Tests that need
// a whole run go through a CTaskManager and RunTask, where the robot gets each frame too; tests
// that read raw values hold a CTaskFire and feed it alone through TaskFrame. In both ways a task
// must be started before it gets frames. Table rows share one world, so a row removes its robot,
// and where particles are counted flushes them, before the next one starts.
class TaskFireTest : public TaskToolsTest
{
protected:
    //! What one firing came to
    struct Firing
    {
        int frames = 0;
        Error result = ERR_CONTINUE;
        float spent = 0.0f;  // energy the cell lost
    };

    // Energy is read before the start and after the last frame, so anything the start itself took
    // would count as spent. The robot must have a cell, since it is read without a check. A firing
    // still going after 10 s comes back with ERR_CONTINUE as its result rather than hanging the
    // test.
    Firing Fire(CObject* robot, float delay)
    {
        Firing firing;
        float before = robot->GetPower()->GetEnergy();
        CTaskManager manager(robot);
        EXPECT_EQ(manager.StartTaskFire(delay), ERR_OK);
        firing.result = RunTask(manager, robot, 10.0f, &firing.frames);
        firing.spent = before - robot->GetPower()->GetEnergy();
        return firing;
    }

    //! One frame of the task alone, so that what it wrote is read before anything eases it
    static void TaskFrame(CTask& task, float step = STEP)
    {
        // Unlike Step, this neither hands the frame to the robot nor polls IsEnded, so a test that
        // wants the end result has to ask the task itself.
        Event frame(EVENT_FRAME);
        frame.rTime = step;
        task.EventProcess(frame);
    }

    // Every ordered comparison with NaN is false, so a test like "delay <= 0" lets it through,
    // just as it lets infinity through. Each needs its own row below.
    static constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
    static constexpr float ENDLESS = std::numeric_limits<float>::infinity();
};

// Firing ------------------------------------------------------------------------------------------

TEST_F(TaskFireTest, EachWeaponFiresForItsTimeAndDrainsItsCellAsItGoes)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        float delay;
        float capacity;
        float seconds;  // how long it fires
        float spent;    // what the cell loses
    };
    // The cost follows the time: the cannon loses 0.1 a second, so 2 s take 0.2 and 3 s take 0.3,
    // while the organic gun loses 0.04 a second, 0.08 in 2 s. A capacity of 10 divides the same
    // 0.2 down to 0.02.
    const Case cases[] = {
        { "cannon, its own time", OBJECT_TRACKEDSHOOTER, 0.0f, 1.0f, 2.0f, 0.2f },
        { "cannon for 3 s", OBJECT_TRACKEDSHOOTER, 3.0f, 1.0f, 3.0f, 0.3f },
        { "organic gun", OBJECT_LEGGEDORGASHOOTER, 0.0f, 1.0f, 2.0f, 0.08f },
        { "phazer", OBJECT_PHAZERSHOOTER, 0.0f, 1.0f, 1.2f, 0.2f },
        { "a nuclear cell pays a tenth", OBJECT_TRACKEDSHOOTER, 0.0f, 10.0f, 2.0f, 0.02f },
        // A time below none, not a number or without end would fire for ever and, with the
        // energy test passed by a negative need, for free.
        { "a negative time is the weapon's own", OBJECT_TRACKEDSHOOTER, -5.0f, 1.0f, 2.0f, 0.2f },
        { "not a number is the weapon's own", OBJECT_TRACKEDSHOOTER, NOT_A_NUMBER, 1.0f, 2.0f, 0.2f },
        { "an endless time is the weapon's own", OBJECT_PHAZERSHOOTER, ENDLESS, 1.0f, 1.2f, 0.2f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Assembled(c.type);
        robot->GetPower()->SetCapacity(c.capacity);
        Firing firing = Fire(robot, c.delay);
        EXPECT_EQ(firing.result, ERR_STOP);
        // The end can only fall on a frame, and the summed float time may need one frame more than
        // the division says: 2 s in frames of 0.02 s may take 100 or 101. The margin of one and a
        // half frames takes in both.
        EXPECT_NEAR(firing.frames * STEP, c.seconds, 1.5f * STEP);
        EXPECT_NEAR(firing.spent, c.spent, 0.01f);
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskFireTest, AFiringStartsOnlyWhenTheCellPaysForAllOfItAndAReserve)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        float energy;  // negative: no cell
        Error result;
    };
    // The cell must hold the whole cost plus 0.05, and equality is enough: the cannon starts at
    // 0.25 but not at 0.2. At that same 0.2 the organic gun starts, as it needs only 0.08 + 0.05 =
    // 0.13.
    const Case cases[] = {
        { "cannon at 0.3 (it needs 0.2 and 0.05)", OBJECT_TRACKEDSHOOTER, 0.3f, ERR_OK },
        { "cannon with exactly enough", OBJECT_TRACKEDSHOOTER, 0.25f, ERR_OK },
        { "cannon at 0.2", OBJECT_TRACKEDSHOOTER, 0.2f, ERR_FIRE_LOW_ENERGY },
        { "organic gun at 0.2 (0.08 and 0.05)", OBJECT_WHEELEDORGASHOOTER, 0.2f, ERR_OK },
        { "phazer at 0.2 (0.2 and 0.05)", OBJECT_PHAZERSHOOTER, 0.2f, ERR_FIRE_LOW_ENERGY },
        { "without a cell", OBJECT_TRACKEDSHOOTER, -1.0f, ERR_FIRE_LOW_ENERGY },
        { "a grabber has no weapon", OBJECT_TRACKEDGRABBER, 1.0f, ERR_FIRE_WRONG_BOT },
        { "nor has the astronaut", OBJECT_ME, -1.0f, ERR_FIRE_WRONG_BOT },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Robot(c.type);
        // A negative energy is only a mark in the table and is never written to a cell. The
        // astronaut's row carries it too, so GetPower() is not dereferenced for it.
        if (c.energy < 0.0f)
            robot->SetPower(nullptr);
        else
            robot->GetPower()->SetEnergy(c.energy);

        CTaskManager manager(robot);
        EXPECT_EQ(manager.StartTaskFire(0.0f), c.result);
        EXPECT_TRUE(manager.IsPilot()) << "the player steers while the robot fires, whatever the start gave";
        if (c.result != ERR_OK)
        {
            EXPECT_EQ(Step(manager, robot), ERR_STOP) << "a failed start ends at the first poll";
            // Step has already passed one frame to the manager, so this also shows that a refused
            // task does not shoot when frames still reach it.
            EXPECT_TRUE(Live(Gfx::PARTI_18).empty());
            if (robot->GetPower() != nullptr)
            {
                EXPECT_FLOAT_EQ(robot->GetPower()->GetEnergy(), c.energy);
            }
        }
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskFireTest, BurstsComeAtMostOncePerFrameAndNeverWithinAFiftiethOfASecond)
{
    struct Case
    {
        const char* name;
        float step;
        int frames;
        int bursts;
    };
    // In the first row 30 frames make 0.6 s, and a burst every third frame gives 10. In the
    // second, 0.2 s holds several intervals, yet each frame gives one burst: the missed ones are
    // not made up for.
    const Case cases[] = {
        // Frames of 0.02 s: bursts at 0.06, 0.12, 0.18 ... s, every third frame.
        { "short frames", 0.02f, 30, 10 },
        { "frames longer than the interval", 0.2f, 4, 4 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Assembled(OBJECT_TRACKEDSHOOTER);
        CTaskFire task(robot);
        // The 5 s are far longer than the 0.6 s and 0.8 s played, so the firing cannot end within
        // the frames counted.
        ASSERT_EQ(task.Start(5.0f), ERR_OK);
        for (int i = 0; i < c.frames; ++i)
            TaskFrame(task, c.step);

        std::vector<Gfx::Particle> shots = Live(Gfx::PARTI_18);
        // A cannon burst is three particles, so the rows expect 30 and 12.
        EXPECT_EQ(static_cast<int>(shots.size()), 3 * c.bursts);
        for (const Gfx::Particle& shot : shots)
        {
            EXPECT_EQ(shot.objectFather, robot) << "a shot never hits its own shooter";
            EXPECT_GT(shot.speed.x, 190.0f) << "the gun points along the robot's heading, +x";
        }
        f.main->DeleteAllObjects();
        // Shots are not objects and need their own flush; left over, they would add to the next
        // row's count and still name a deleted robot as their father.
        particles->FlushParticle();
    }
}

TEST_F(TaskFireTest, EachWeaponShootsItsOwnParticlesFromItsGun)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        Gfx::ParticleType shot;
        int perBurst;
        Gfx::ParticleType smoke;  // PARTI_1: none
        int smokePerBurst;
    };
    const Case cases[] = {
        { "cannon", OBJECT_WHEELEDSHOOTER, Gfx::PARTI_18, 3, Gfx::PARTI_6, 1 },
        { "organic gun", OBJECT_WHEELEDORGASHOOTER, Gfx::PARTI_21, 6, Gfx::PARTI_1, 0 },
        { "phazer trails and their smoke", OBJECT_PHAZERSHOOTER, Gfx::PARTI_78, 4, Gfx::PARTI_27, 4 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Standing off the origin and turned, the robot exposes a shot whose position or speed was
        // left in the robot's own coordinates; at the origin with heading 0 both could pass
        // unnoticed.
        CObject* robot = Assembled(c.type, Math::Vector(20.0f, 0.0f, 10.0f), Math::PI / 2.0f);
        CTaskFire task(robot);
        // A third of this 1 s is about 0.33 s, which the second 0.2 s frame passes. The third
        // frame ends at 0.6 s, with the task still firing.
        ASSERT_EQ(task.Start(1.0f), ERR_OK);
        // Past the first third, when the cannon smokes too; 0.2 s frames make one burst each.
        for (int i = 0; i < 3; ++i)
            TaskFrame(task, 0.2f);
        // Transforming the zero vector by a part's world matrix gives that part's origin in the
        // world. The gun is part 2 on the phazer and part 1 on the other two robots.
        Math::Vector gun = Math::Transform(*robot->GetWorldMatrix(c.type == OBJECT_PHAZERSHOOTER ? 2 : 1), Math::Vector());
        std::vector<Gfx::Particle> shots = Live(c.shot);
        EXPECT_EQ(static_cast<int>(shots.size()), 3 * c.perBurst);
        for (const Gfx::Particle& shot : shots)
        {
            EXPECT_LT(Math::Distance(shot.pos, gun), 6.0f) << "shot from the gun (which the recoil has tilted since)";
            // Heading pi/2 points along -z.
            EXPECT_LT(shot.speed.z, -150.0f);
        }
        if (c.smokePerBurst > 0)
        {
            // Only one burst's worth is asked for, not three, because the cannon does not smoke
            // during the first third of its firing.
            EXPECT_GE(static_cast<int>(Live(c.smoke).size()), c.smokePerBurst);
        }
        f.main->DeleteAllObjects();
        particles->FlushParticle();
    }
}

TEST_F(TaskFireTest, TheRecoilRisesHoldsAndFallsAndAnAbortLevelsTheRobotAtOnce)
{
    CObject* robot = Assembled(OBJECT_TRACKEDSHOOTER);
    CTaskFire task(robot);
    ASSERT_EQ(task.Start(2.0f), ERR_OK);
    // The full tilt in radians, about 7.2 degrees.
    const float full = 0.12566371f;
    std::vector<float> tilt;  // after each burst frame
    for (int i = 0; i < 100; ++i)
    {
        // Frames last 0.02 s, so tilt[i] is the tilt at (i + 1) * 0.02 s. At tilt[2], 0.06 s into
        // a rise of 0.2 s gives 0.3 of the full tilt; at tilt[98], 1.98 s leaves 0.02 s of a fall
        // of 0.2 s, a tenth of it. Both lie under the bounds below.
        TaskFrame(task);
        tilt.push_back(robot->GetInclinaison().z);
    }
    EXPECT_GT(tilt[2], 0.0f);
    EXPECT_LT(tilt[2], 0.5f * full) << "the first burst, at 0.06 s: rising over the first 0.2 s";
    EXPECT_GT(tilt[5], tilt[2]);
    EXPECT_FLOAT_EQ(tilt[50], full) << "held in the middle";
    EXPECT_GT(tilt[98], 0.0f);
    EXPECT_LT(tilt[98], 0.2f * full) << "falling back over the last tenth";
    EXPECT_NE(robot->GetCirVibration().x, 0.0f);

    TaskFrame(task);  // past 2 s
    EXPECT_EQ(task.IsEnded(), ERR_STOP);
    EXPECT_TRUE(Math::VectorsEqual(robot->GetInclinaison(), Math::Vector()));
    EXPECT_TRUE(Math::VectorsEqual(robot->GetCirVibration(), Math::Vector()));
    EXPECT_TRUE(Math::VectorsEqual(robot->GetLinVibration(), Math::Vector()));

    CTaskFire aborted(robot);
    ASSERT_EQ(aborted.Start(2.0f), ERR_OK);
    for (int i = 0; i < 50; ++i)
        TaskFrame(aborted);
    // After 50 frames, 1 s of 2, the tilt is at its held maximum. No frame or poll comes between
    // the abort and the reading, so Abort itself has to level the robot.
    EXPECT_TRUE(aborted.Abort());
    EXPECT_TRUE(Math::VectorsEqual(robot->GetInclinaison(), Math::Vector()));
}

TEST_F(TaskFireTest, TheGunsSoundLoopsForTheFiringAndFadesAtItsEndOrWhenTheTaskGoes)
{
    CObject* robot = Assembled(OBJECT_TRACKEDSHOOTER);
    {
        // The manager lives in this inner block so that its deletion, and the task's with it, has
        // happened by the time the flushes are counted after the block.
        CTaskManager manager(robot);
        ASSERT_EQ(manager.StartTaskFire(3.0f), ERR_OK);
        std::vector<CSoundRecorder::Call> played = sound.Played(25);
        ASSERT_EQ(played.size(), 1u);
        EXPECT_TRUE(played[0].loop);
        // The start lays out the whole sound in advance: a step lasting the 3 s of the firing,
        // then one that stops the channel. The end of the task replaces both.
        std::vector<CSoundRecorder::Call> steps = sound.Envelope(played[0].channel);
        ASSERT_EQ(steps.size(), 2u);
        EXPECT_FLOAT_EQ(steps[0].time, 3.0f);
        EXPECT_EQ(steps[1].next, SOUND_NEXT_STOP);

        EXPECT_EQ(RunTask(manager, robot, 5.0f), ERR_STOP);
        steps = sound.Envelope(played[0].channel);
        ASSERT_EQ(steps.size(), 1u) << "flushed and given one last step";
        EXPECT_FLOAT_EQ(steps[0].amplitude, 0.0f);
        EXPECT_EQ(steps[0].next, SOUND_NEXT_STOP);
    }
    EXPECT_EQ(sound.Of("FlushEnvelope").size(), 1u) << "the task ended: its deletion fades nothing more";

    {
        CTaskManager manager(robot);
        ASSERT_EQ(manager.StartTaskFire(3.0f), ERR_OK);
        // Only 1 s of 3 is played, so the deletion at the end of the block meets a running task.
        // The count after it includes the flush of the first firing.
        RunTask(manager, robot, 1.0f);
    }
    EXPECT_EQ(sound.Of("FlushEnvelope").size(), 2u) << "deleted while firing: the sound still fades";
}

TEST_F(TaskFireTest, ThePhazerPlaysAShotSoundEveryFewTenthsOfASecond)
{
    CObject* robot = Assembled(OBJECT_PHAZERSHOOTER);
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskFire(0.0f), ERR_OK);
    EXPECT_EQ(RunTask(manager, robot, 5.0f), ERR_STOP);
    std::vector<CSoundRecorder::Call> shots = sound.Played(78);
    // One at once, then every 0.4 to 0.8 s of the 1.2 s.
    EXPECT_GE(shots.size(), 2u);
    // With the longest gaps shots come at 0 and 0.8 s, which makes two; with the shortest at 0,
    // 0.4, 0.8 and perhaps 1.2 s, at most four.
    EXPECT_LE(shots.size(), 4u);
    for (const CSoundRecorder::Call& shot : shots)
        EXPECT_FALSE(shot.loop);
    EXPECT_EQ(sound.Of("AddEnvelope").size(), 0u);
}

TEST_F(TaskFireTest, ACellTakenAwayStopsTheDrainNotTheFiring)
{
    CObject* robot = Assembled(OBJECT_TRACKEDSHOOTER);
    // Kept because the robot no longer leads to its cell once SetPower(nullptr) has run, and the
    // cell's energy is still read afterwards.
    CObject* cell = robot->GetPower();
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskFire(0.0f), ERR_OK);
    RunTask(manager, robot, 1.0f);
    robot->SetPower(nullptr);
    float left = cell->GetEnergy();
    int frames = 0;
    EXPECT_EQ(RunTask(manager, robot, 5.0f, &frames), ERR_STOP);
    // The count covers the second run alone: 2 s of cannon fire less the 1 s already played.
    EXPECT_NEAR(frames * STEP, 1.0f, 1.5f * STEP);
    EXPECT_FLOAT_EQ(cell->GetEnergy(), left);
}

// Aiming ------------------------------------------------------------------------------------------

TEST_F(TaskFireTest, TheGunTurnsBothAxesTogetherAndStopsAtItsLimits)
{
    const float deg = Math::PI / 180.0f;
    struct Case
    {
        const char* name;
        ObjectType type;
        float dirV, dirH;     // asked for
        float finalV, finalH; // where the gun ends
        Error result;
    };
    // Angles are in radians: 0.5 is about 28.6 degrees, past the limits of 10 and 20 but inside
    // the phazer's 45, and -1 is about -57.3, past -40. An unreachable aim is no error at the
    // start; the gun goes as far as it can and the task reports ERR_AIM_IMPOSSIBLE at its end.
    const Case cases[] = {
        { "within its limits", OBJECT_WHEELEDSHOOTER, 0.1f, 0.5f, 0.1f, 0.5f, ERR_STOP },
        { "a cannon up to 10 degrees", OBJECT_WHEELEDSHOOTER, 0.5f, 0.0f, 10.0f * deg, 0.0f, ERR_AIM_IMPOSSIBLE },
        { "down to -20 degrees", OBJECT_TRACKEDSHOOTER, -0.5f, 0.0f, -20.0f * deg, 0.0f, ERR_AIM_IMPOSSIBLE },
        { "an organic gun up to 20", OBJECT_WINGEDORGASHOOTER, 0.5f, 0.0f, 20.0f * deg, 0.0f, ERR_AIM_IMPOSSIBLE },
        { "a phazer up to 45", OBJECT_PHAZERSHOOTER, 0.5f, 0.0f, 0.5f, 0.0f, ERR_STOP },
        { "sideways to 40 degrees", OBJECT_LEGGEDSHOOTER, 0.0f, -1.0f, 0.0f, -40.0f * deg, ERR_AIM_IMPOSSIBLE },
        { "a grabber has no gun", OBJECT_WHEELEDGRABBER, 0.1f, 0.1f, 0.0f, 0.0f, ERR_AIM_IMPOSSIBLE },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Assembled(c.type);
        CTaskManager manager(robot);
        ASSERT_EQ(manager.StartTaskGunGoal(c.dirV, c.dirH), ERR_OK);
        EXPECT_FLOAT_EQ(robot->GetGunGoalV(), 0.0f) << "the start leaves the gun where it was";

        // The farther axis turns at 1 radian per second.
        float seconds = std::max(std::fabs(c.finalV), std::fabs(c.finalH));
        int frames = 0;
        EXPECT_EQ(RunTask(manager, robot, 3.0f, &frames), c.result);
        // The time comes from where the gun ends, not from what was asked: a cannon stopped at 10
        // degrees has turned 0.1745 radians and takes about 0.17 s. The grabber's 0 s allows it a
        // single frame.
        EXPECT_NEAR(frames * STEP, seconds, 1.5f * STEP);
        EXPECT_FLOAT_EQ(robot->GetGunGoalV(), c.finalV);
        EXPECT_FLOAT_EQ(robot->GetGunGoalH(), c.finalH);
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskFireTest, OnTheWayBothAxesHaveTurnedTheSameShareOfTheirWay)
{
    CObject* robot = Assembled(OBJECT_WHEELEDSHOOTER);
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskGunGoal(0.1f, 0.5f), ERR_OK);
    std::vector<CSoundRecorder::Call> motor = sound.Played(24);
    ASSERT_EQ(motor.size(), 1u);
    std::vector<CSoundRecorder::Call> steps = sound.Envelope(motor[0].channel);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_FLOAT_EQ(steps[0].time, 0.5f) << "the motor runs as long as the gun turns";

    // The farther axis has 0.5 radians to go and so needs 0.5 s. After 0.2 s both have done 40
    // percent of their way: 0.1 * 0.4 = 0.04 up and 0.5 * 0.4 = 0.2 sideways.
    RunTask(manager, robot, 0.2f);
    EXPECT_NEAR(robot->GetGunGoalV(), 0.04f, 1e-4f);
    EXPECT_NEAR(robot->GetGunGoalH(), 0.2f, 1e-4f);
    EXPECT_NEAR(robot->GetAngleY(1), 0.2f, 1e-4f) << "the gun part turns with the goal";
}

TEST_F(TaskFireTest, AimingWhereTheGunStandsEndsAtOnceWithoutASound)
{
    CObject* robot = Assembled(OBJECT_WHEELEDSHOOTER);
    robot->SetGunGoalV(0.1f);
    robot->SetGunGoalH(-0.3f);
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskGunGoal(0.1f, -0.3f), ERR_OK);
    // Asked before any frame has run: with no way to turn on either axis, the task is over as soon
    // as it has started.
    EXPECT_EQ(manager.IsEnded(), ERR_STOP);
    EXPECT_TRUE(sound.Played(24).empty());
}

} // namespace
