// The reset task over fixed-step frames: the animated return (its phases, the glide's speed, a
// goal where the robot already stands), the return at once, an occupied goal, the cargo, the
// cell refilled and the reset program started.
#include "task_tools_fixture.h"

#include "brain_fixture.h"
#include "object/task/taskreset.h"
#include "screen/maindialog.h"

#include <cmath>

namespace
{

// Drives CTaskReset frame by frame and judges it by the robot's place, angle, size, cell and busy
// flag, and by the sounds recorded. The looped cases build a fresh robot, call Start with a goal
// and an angle, and empty the scene before the next case. The main dialog's nice-reset switch
// chooses between the animated way and the immediate one, so it has to be set before Start, and
// TearDown turns it back on. A second fixture, built on BrainTest, steps the task by hand and
// watches when the brain's program begins.
class TaskResetTest : public TaskToolsTest
{
protected:
    void TearDown() override
    {
        // Runs even when an ASSERT has left the test body early, and before the base class's own
        // teardown, while the dialog is still reached through f.
        f.main->GetMainDialog()->SetNiceReset(true);
        TaskToolsTest::TearDown();
    }

    // A single coordinate that is NaN or infinite fails the whole vector.
    static bool Finite(const Math::Vector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
};

TEST_F(TaskResetTest, ARobotSpinsAwayGlidesToItsStartAndGrowsThere)
{
    struct Case
    {
        const char* name;
        float distance;
        // The glide alone: both moving cases give the same speed, 100 / 0.7 and 400 / 2.8, about
        // 143 units a second.
        float glide;  // seconds
    };
    const Case cases[] = {
        { "100 from its start", 100.0f, 0.7f },
        { "400 from it", 400.0f, 2.8f },
        // The glide would divide by a length of none.
        { "already at its start", 0.0f, 0.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Math::Vector begin(-200.0f, 0.0f, 0.0f);
        const Math::Vector goal = begin + Math::Vector(c.distance, 0.0f, 0.0f);
        const Math::Vector angle(0.0f, 1.0f, 0.0f);
        CObject* robot = Robot(OBJECT_TRACKEDGRABBER, begin);
        // Well below full, so that the refill to 1 at the end shows.
        robot->GetPower()->SetEnergy(0.3f);
        CTaskReset task(robot);
        ASSERT_EQ(task.Start(goal, angle), ERR_OK);
        EXPECT_TRUE(robot->GetResetBusy());

        int frames = 0;
        float smallest = 1.0f;
        bool finite = true;
        Error result = ERR_CONTINUE;
        // The cap of 500 frames only ends a task that never stops; the longest case needs about
        // 4.2 s.
        while (result == ERR_CONTINUE && frames < 500)
        {
            result = Step(task, robot);
            ++frames;
            // Keeps the minimum over the whole run, because the size is back at 1 by the time the
            // loop ends.
            smallest = std::min(smallest, robot->GetZoomX(0));
            finite = finite && Finite(robot->GetPosition(0)) && std::isfinite(robot->GetZoomX(0));
        }
        EXPECT_EQ(result, ERR_STOP);
        EXPECT_TRUE(finite) << "never a position or a size that is not a number";
        // The shrinking and growing take 1.4 s whatever the distance, so the totals are 2.1, 4.2
        // and 1.4 s, with four frames allowed for rounding.
        EXPECT_NEAR(frames * STEP, 1.4f + c.glide, 4.0f * STEP);
        EXPECT_FLOAT_EQ(smallest, 0.0f) << "it shrinks to nothing on the way";
        EXPECT_NEAR(Horizontal(robot->GetPosition(0), goal), 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(robot->GetAngleY(0), 1.0f);
        EXPECT_FLOAT_EQ(robot->GetZoomX(0), 1.0f);
        EXPECT_FLOAT_EQ(robot->GetPower()->GetEnergy(), 1.0f) << "its cell is full again";
        EXPECT_FALSE(robot->GetResetBusy());
        EXPECT_EQ(sound.Played(23).size(), 2u) << "the column of light hums at both ends";
        f.main->DeleteAllObjects();
        // Without this the count of sound 23 would add up over the cases: 2, then 4, then 6.
        sound.calls.clear();
    }
}

TEST_F(TaskResetTest, AResetStoppedOnTheWayLeavesTheRobotWholeAndFree)
{
    struct Case
    {
        const char* name;
        float stop;  // seconds after the start
        bool atGoal;
    };
    // The way is 100 long, so a full reset lasts about 2.1 s and each stop falls in a different
    // phase. Once the glide has begun, an abort finishes the move rather than undoing it.
    const Case cases[] = {
        { "while it vanishes", 0.3f, false },
        { "while it glides", 1.0f, true },
        { "while it appears", 1.8f, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Math::Vector begin(-200.0f, 0.0f, 0.0f);
        const Math::Vector goal(-100.0f, 0.0f, 0.0f);
        // The starting angle of 0.5 differs from the goal's 1.0, so the angle found after the
        // abort tells which of the two places the robot was given.
        CObject* robot = Robot(OBJECT_TRACKEDGRABBER, begin, 0.5f);
        robot->GetPower()->SetEnergy(0.3f);
        CTaskReset task(robot);
        ASSERT_EQ(task.Start(goal, Math::Vector(0.0f, 1.0f, 0.0f)), ERR_OK);
        EXPECT_EQ(RunTask(task, robot, c.stop), ERR_CONTINUE);
        // If the robot were still at full size here, the check that Abort restores the size would
        // prove nothing.
        ASSERT_LT(robot->GetZoomX(0), 1.0f) << "caught shrunk";

        EXPECT_TRUE(task.Abort());
        EXPECT_FLOAT_EQ(robot->GetZoomX(0), 1.0f);
        EXPECT_FALSE(robot->GetResetBusy()) << "the physics holds it again";
        EXPECT_NEAR(Horizontal(robot->GetPosition(0), c.atGoal ? goal : begin), 0.0f, 1e-3f);
        EXPECT_FLOAT_EQ(robot->GetAngleY(0), c.atGoal ? 1.0f : 0.5f);
        EXPECT_FLOAT_EQ(robot->GetPower()->GetEnergy(), 0.3f) << "an unfinished reset fills no cell";
        EXPECT_EQ(task.IsEnded(), ERR_STOP);
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskResetTest, WithoutTheAnimationTheRobotIsAtItsStartAtOnce)
{
    f.main->GetMainDialog()->SetNiceReset(false);
    CObject* robot = Robot(OBJECT_TRACKEDGRABBER, Math::Vector(50.0f, 0.0f, 0.0f));
    robot->GetPower()->SetEnergy(0.3f);
    // Nobody's place is checked then.
    Robot(OBJECT_WHEELEDGRABBER, Math::Vector(-50.0f, 0.0f, 1.0f));

    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskReset(Math::Vector(-50.0f, 0.0f, 0.0f), Math::Vector(0.0f, 2.0f, 0.0f)), ERR_OK);
    // No frame is stepped after the start, so the move and the turn must have happened inside
    // StartTaskReset itself.
    EXPECT_TRUE(Math::VectorsEqual(robot->GetPosition(0), Math::Vector(-50.0f, 0.0f, 0.0f)));
    EXPECT_FLOAT_EQ(robot->GetAngleY(0), 2.0f);
    EXPECT_EQ(manager.IsEnded(), ERR_STOP) << "done at the first poll";
    EXPECT_FLOAT_EQ(robot->GetPower()->GetEnergy(), 0.3f) << "its cell is not refilled";
    EXPECT_FALSE(robot->GetResetBusy());
    EXPECT_TRUE(sound.Played(23).empty());
}

TEST_F(TaskResetTest, ARobotAstronautOrAlienAtTheGoalKeepsTheRobotAway)
{
    // Their first sphere has a radius of 3, its centre 1 above the origin.
    struct Case
    {
        const char* name;
        ObjectType type;
        float centreDistance;  // from the goal
        Error result;
    };
    // With the radius of 3 taken off, the first two cases leave gaps of 4.9 and 5.1 from the goal,
    // one on each side of the limit.
    const Case cases[] = {
        { "a robot 7.9 away", OBJECT_WHEELEDGRABBER, 7.9f, ERR_RESET_OCCUPIED },
        { "a robot 8.1 away", OBJECT_WHEELEDGRABBER, 8.1f, ERR_OK },
        { "the astronaut", OBJECT_ME, 7.0f, ERR_RESET_OCCUPIED },
        { "an ant", OBJECT_ALIENANT, 7.0f, ERR_RESET_OCCUPIED },
        { "a building is no obstacle", OBJECT_EXCHANGEPOST, 7.0f, ERR_OK },
    };
    const Math::Vector goal(100.0f, 0.0f, 0.0f);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Robot(OBJECT_TRACKEDGRABBER, Math::Vector(-100.0f, 0.0f, 0.0f));
        // The sphere's centre is 1 above the object's origin, so the horizontal offset is the
        // other leg of a right triangle: for 7.9 it is sqrt(62.41 - 1), about 7.84.
        float along = std::sqrt(c.centreDistance * c.centreDistance - 1.0f);
        CObject* other = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, c.type, 1.0f);
        ASSERT_NE(other, nullptr);
        other->SetPosition(0, goal + Math::Vector(0.0f, 0.0f, along));
        // Drops the spheres the object was created with, so that only the one of known radius and
        // centre decides the case.
        other->FlushCrashShere();
        other->CreateCrashSphere(Math::Vector(0.0f, 1.0f, 0.0f), 3.0f, static_cast<Sound>(0), 0.45f);
        CTaskReset task(robot);
        EXPECT_EQ(task.Start(goal, Math::Vector()), c.result);
        // A refused start must leave no trace: the task is already over, and the robot is neither
        // busy nor moved.
        if (c.result != ERR_OK)
        {
            EXPECT_EQ(task.IsEnded(), ERR_STOP);
            EXPECT_FALSE(robot->GetResetBusy());
            EXPECT_FLOAT_EQ(robot->GetPosition(0).x, -100.0f);
        }
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskResetTest, CargoThatHasAStartOfItsOwnIsLeftWhereItIs)
{
    struct Case
    {
        const char* name;
        ResetCap cap;
        bool released;
    };
    const Case cases[] = {
        { "returns by itself", RESET_MOVE, true },
        { "made on the way", RESET_DELETE, false },
        { "no start", RESET_NONE, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(30.0f, 0.0f, 0.0f));
        CObject* cargo = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, OBJECT_TITANIUMORE);
        cargo->SetResetCap(c.cap);
        // The link is held at both ends, cargo to carrier and carrier to cargo; the checks below
        // want both cut or both kept.
        cargo->SetTruck(robot);
        robot->SetFret(cargo);
        CTaskReset task(robot);
        ASSERT_EQ(task.Start(Math::Vector(-30.0f, 0.0f, 0.0f), Math::Vector()), ERR_OK);
        // Looked at right after Start, without a frame, so the cargo is let go when the reset
        // begins and not on arrival.
        EXPECT_EQ(robot->GetFret() == nullptr, c.released);
        EXPECT_EQ(cargo->GetTruck() == nullptr, c.released);
        f.main->DeleteAllObjects();
    }
}

// The reset program -----------------------------------------------------------------------------------

class TaskResetProgramTest : public BrainTest
{
};

TEST_F(TaskResetProgramTest, TheResetProgramStartsOnceTheRobotIsBack)
{
    for (bool nice : { true, false })
    {
        SCOPED_TRACE(nice ? "animated" : "at once");
        f.main->GetMainDialog()->SetNiceReset(nice);
        CObject* robot = Create(OBJECT_WHEELEDGRABBER, Math::Vector(20.0f, 0.0f, 0.0f));
        robot->GetPhysics()->SetBrain(nullptr);  // the test holds the task
        CBrain* brain = robot->GetBrain();
        boost::filesystem::path file = Folder() / "count.txt";
        // The stream is a temporary, closed at the end of this statement, so the whole program is
        // on disk before ReadProgramFile opens it.
        std::ofstream(file.string()) << Counter();
        ASSERT_TRUE(brain->ReadProgramFile(3, file.string()));
        // The same slot the program was read into; the reset starts whichever slot is named here.
        robot->SetResetRun(3);

        CTaskReset task(robot);
        ASSERT_EQ(task.Start(Math::Vector(-20.0f, 0.0f, 0.0f), Math::Vector()), ERR_OK);
        // Polled once before any frame: the immediate reset is already done and skips the loop,
        // while the animated one enters it.
        Error result = task.IsEnded();
        for (int i = 0; i < 200 && result == ERR_CONTINUE; ++i)
        {
            EXPECT_FALSE(brain->IsProgram()) << "not before it is back";
            // Only the task receives the frame, so a program found running at the end was started
            // by the task.
            task.EventProcess(Frame(0.02f));
            result = task.IsEnded();
        }
        EXPECT_EQ(result, ERR_STOP);
        EXPECT_EQ(brain->GetProgram(), 3);
        brain->StopProgram();
        f.main->DeleteAllObjects();
    }
    // This fixture does not inherit TaskResetTest's TearDown, and the last pass leaves the switch
    // off.
    f.main->GetMainDialog()->SetNiceReset(true);
}

} // namespace
