// The thumper's blow over fixed-step frames: its charge and cost, its timeline and the robot's
// pose, the stones it bursts and the crawling aliens it throws on their backs, and its failures.
#include "task_tools_fixture.h"

#include "object/brain.h"
#include "object/motion/motion.h"
#include "object/task/taskterraform.h"

#include <algorithm>

namespace
{

// Builds the scenes the tests share: a thumper at the origin, whose blow therefore falls at a
// known point, and stones placed around that point. Tests run the task in one of two ways. Through
// a CTaskManager and RunTask the robot is stepped along with its task; through TaskFrame only the
// task moves, so a test can read exactly what it wrote in that frame.
class TaskTerraformTest : public TaskToolsTest
{
protected:
    //! A thumper at the origin facing +x: its blow falls at (9, 0, 0)
    CObject* Thumper(float energy = 1.0f, float capacity = 1.0f)
    {
        // Energy is a fraction of the cell's capacity, so the same blow takes a smaller share from
        // a larger cell.
        CObject* robot = Assembled(OBJECT_THUMPER);
        robot->GetPower()->SetCapacity(capacity);
        robot->GetPower()->SetEnergy(energy);
        return robot;
    }

    // Holds only for a robot at the origin with heading 0; moving the thumper in Thumper() means
    // changing this point too.
    static Math::Vector Impact() { return Math::Vector(9.0f, 0.0f, 0.0f); }

    //! The task alone, frame by frame, so that its writes are read before anything eases them
    static Error TaskFrame(CTask& task)
    {
        // The event carries the step's length, which is all the time the task sees pass. The state
        // is asked for after the event, so the frame that finishes the task already returns
        // ERR_STOP.
        Event frame(EVENT_FRAME);
        frame.rTime = STEP;
        task.EventProcess(frame);
        return task.IsEnded();
    }

    CObject* Stone(const Math::Vector& pos)
    {
        CObject* stone = CObjectManager::GetInstancePointer()->CreateObject(pos, 0.0f, OBJECT_STONE);
        EXPECT_NE(stone, nullptr);
        return stone;
    }

    static bool Exists(CObject* object)
    {
        // The pointer is only compared with those of the stones still registered, never
        // dereferenced, so it may belong to a stone already deleted.
        std::vector<CObject*> stones = All(OBJECT_STONE);
        return std::find(stones.begin(), stones.end(), object) != stones.end();
    }
};

TEST_F(TaskTerraformTest, TheChargeCostsFourTenthsOfAStandardCell)
{
    struct Case
    {
        const char* name;
        float capacity;
        float energy;
        Error result;
        float after;
    };
    const Case cases[] = {
        { "0.5 is enough (0.4 and 0.05)", 1.0f, 0.5f, ERR_OK, 0.1f },
        { "0.44 is not", 1.0f, 0.44f, ERR_THUMP_LOW_ENERGY, 0.44f },
        { "a nuclear cell needs 0.09 and pays 0.04", 10.0f, 0.2f, ERR_OK, 0.16f },
        { "a nuclear cell at 0.08", 10.0f, 0.08f, ERR_THUMP_LOW_ENERGY, 0.08f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Thumper(c.energy, c.capacity);
        CTaskManager manager(robot);
        EXPECT_EQ(manager.StartTaskTerraform(), c.result);
        // Eight seconds outlast the whole blow, and a refused start reports ERR_STOP as well, so
        // this line fits both kinds of case. The energy below tells them apart: a refusal must
        // leave it untouched.
        EXPECT_EQ(RunTask(manager, robot, 8.0f), ERR_STOP);
        EXPECT_NEAR(robot->GetPower()->GetEnergy(), c.after, 0.005f);
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskTerraformTest, OnlyAThumperStandingStillOnTheGroundThumps)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        bool flying;
        Math::Vector motor;
        bool cell;
        Error result;
    };
    // Standing still is judged by the motor command, not by real movement: x drives and z turns,
    // and either one refuses the start, while y is ignored.
    const Case cases[] = {
        { "another robot", OBJECT_TRACKEDGRABBER, false, Math::Vector(), true, ERR_THUMP_WRONG_BOT },
        { "a thumper off the ground", OBJECT_THUMPER, true, Math::Vector(), true, ERR_THUMP_WRONG_BOT },
        { "without a cell", OBJECT_THUMPER, false, Math::Vector(), false, ERR_THUMP_LOW_ENERGY },
        { "driving, even against a wall", OBJECT_THUMPER, false, Math::Vector(0.5f, 0.0f, 0.0f), true, ERR_GRAB_MOVING },
        { "turning", OBJECT_THUMPER, false, Math::Vector(0.0f, 0.0f, -1.0f), true, ERR_GRAB_MOVING },
        { "its climb command counts for nothing", OBJECT_THUMPER, false, Math::Vector(0.0f, 1.0f, 0.0f), true, ERR_OK },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Assembled(c.type);
        // Ground contact, motor and cell are set before Start, which decides on them there and
        // then.
        robot->GetPhysics()->SetLand(!c.flying);
        robot->GetPhysics()->SetMotorSpeed(c.motor);
        if (!c.cell)
            robot->SetPower(nullptr);
        CTaskTerraform task(robot);
        EXPECT_EQ(task.Start(), c.result);
        EXPECT_EQ(task.IsEnded(), c.result == ERR_OK ? ERR_CONTINUE : ERR_STOP);
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskTerraformTest, TheRobotSwellsStrikesAtFourPointTwoSecondsAndIsAtRestAfterFivePointSeven)
{
    // Runs the task without its manager, records the extremes of the pose on the way, then checks
    // that everything is back at its rest value.
    CObject* robot = Thumper();
    CObject* cell = robot->GetPower();
    CTaskTerraform task(robot);
    ASSERT_EQ(task.Start(), ERR_OK);

    // The lowest height starts above the hammer's rest height of 4 and the maxima at 0, so the
    // first frame replaces them; -1 marks a blow not yet heard.
    float blowTime = -1.0f, endTime = -1.0f, lowest = 10.0f, largest = 0.0f, cellLargest = 0.0f, lean = 0.0f;
    Error result = ERR_CONTINUE;
    for (int i = 1; i <= 400 && result == ERR_CONTINUE; ++i)
    {
        result = TaskFrame(task);
        // The blow is timed by the first frame in which sound 74 has been played.
        if (blowTime < 0.0f && !sound.Played(74).empty())
            blowTime = i * STEP;
        endTime = i * STEP;
        lowest = std::min(lowest, robot->GetPosition(2).y);
        largest = std::max(largest, robot->GetZoomX(0));
        cellLargest = std::max(cellLargest, cell->GetZoomX(0));
        lean = std::max(lean, robot->GetInclinaison().z);
    }
    EXPECT_EQ(result, ERR_STOP);
    EXPECT_NEAR(blowTime, 4.2f, 3.0f * STEP);
    EXPECT_NEAR(endTime, 5.7f, 5.0f * STEP);
    EXPECT_NEAR(lowest, 4.0f - 5.8f, 1e-4f) << "the hammer goes 1.8 below the ground";
    EXPECT_NEAR(largest, 1.2f, 0.01f);
    EXPECT_NEAR(cellLargest, 2.0f, 0.01f) << "the cell swells more";
    // The lean comes from half the hammer's depth below ground over the 9 units to the blow:
    // atan(0.9 / 9), about 0.1 radian.
    EXPECT_NEAR(lean, std::atan(0.5f * 1.8f / 9.0f), 1e-4f) << "it leans on its hammer";

    EXPECT_FLOAT_EQ(robot->GetPosition(2).y, 4.0f);
    EXPECT_FLOAT_EQ(robot->GetZoomX(0), 1.0f);
    EXPECT_FLOAT_EQ(cell->GetZoomX(0), 1.0f);
    EXPECT_TRUE(Math::VectorsEqual(robot->GetInclinaison(), Math::Vector()));
    EXPECT_TRUE(Math::VectorsEqual(robot->GetCirVibration(), Math::Vector()));
    // The hum is started once, and its envelope must end in a stop, or it would sound on after the
    // task.
    std::vector<CSoundRecorder::Call> hum = sound.Played(23);
    ASSERT_EQ(hum.size(), 1u);
    EXPECT_EQ(sound.Envelope(hum[0].channel).back().next, SOUND_NEXT_STOP);
}

TEST_F(TaskTerraformTest, TheBlowThrowsTheAntsAndSpidersWithinItsReachOnTheirBacks)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        float distance;  // from the point of the blow
        int action;      // after it; -1 none
        bool fixed;
    };
    // The two ants bracket the reach, which lies between 390 and 410. The other insects stand only
    // 30 away, so their type alone decides.
    const Case cases[] = {
        { "an ant at 390", OBJECT_ALIENANT, 390.0f, 5, true },
        { "an ant at 410", OBJECT_ALIENANT, 410.0f, -1, false },
        { "a spider close by", OBJECT_ALIENSPIDER, 30.0f, 3, true },
        { "a wasp close by", OBJECT_ALIENWASP, 30.0f, -1, false },
        { "a worm close by", OBJECT_ALIENWORM, 30.0f, -1, false },
        { "the queen close by", OBJECT_ALIENQUEEN, 30.0f, -1, false },
    };
    CObject* robot = Thumper();
    std::vector<CObject*> insects;
    for (size_t i = 0; i < sizeof(cases) / sizeof(cases[0]); ++i)
    {
        // Around the point of the blow, each in its own direction.
        float angle = i * 0.9f;
        Math::Vector pos = Impact() + Math::Vector(std::cos(angle), 0.0f, std::sin(angle)) * cases[i].distance;
        insects.push_back(Insect(cases[i].type, pos));
    }
    // The ant's running task (its shot) stops with the blow.
    CObject* ant = insects[0];
    // The ant must be busy beforehand, otherwise finding it idle after the blow would prove
    // nothing.
    ASSERT_EQ(ant->GetBrain()->StartTaskFireAnt(Math::Vector(0.0f, 0.0f, 300.0f)), ERR_OK);
    ASSERT_TRUE(ant->GetBrain()->IsBusy());

    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskTerraform(), ERR_OK);
    // 4.3 s is just past the blow at 4.2 s and well before the task ends at 5.7 s.
    RunTask(manager, robot, 4.3f);
    ASSERT_FALSE(sound.Played(74).empty());
    for (size_t i = 0; i < insects.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(insects[i]->GetMotion()->GetAction(), cases[i].action);
        EXPECT_EQ(insects[i]->GetFixed(), cases[i].fixed);
    }
    EXPECT_FALSE(ant->GetBrain()->IsBusy());
}

TEST_F(TaskTerraformTest, TheStonesNearThePointOfTheBlowBurst)
{
    CObject* robot = Thumper();
    // The point of the blow is 9 ahead of the robot: distances are measured from it.
    CObject* near = Stone(Impact() + Math::Vector(0.0f, 0.0f, 19.0f));
    CObject* far = Stone(Impact() + Math::Vector(0.0f, 0.0f, -21.0f));
    // Tells the two origins apart: measured from the robot, this stone at 19 would burst and the
    // first, at about 21.02, would not.
    CObject* behind = Stone(Math::Vector(-19.0f, 0.0f, 0.0f));  // 19 from the robot, 28 from the point
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskTerraform(), ERR_OK);
    RunTask(manager, robot, 4.3f);
    EXPECT_EQ(Pyros().size(), 1u) << "one stone bursts";
    // A bursting stone stays registered until its effect has run out, so the effects are played
    // through before looking for it.
    RunEffects(10.0f);
    EXPECT_FALSE(Exists(near));
    EXPECT_TRUE(Exists(far));
    EXPECT_TRUE(Exists(behind));
}

TEST_F(TaskTerraformTest, StonesWhoseBurstTheFullRegistryRefusesAreAllGoneAtOnce)
{
    CObject* robot = Thumper();
    // Neighbours in the registry: a walk that deleted the first would skip the second.
    Stone(Impact() + Math::Vector(5.0f, 0.0f, 0.0f));
    Stone(Impact() + Math::Vector(-5.0f, 0.0f, 0.0f));
    std::vector<Gfx::CPyro*> fillers;
    // Each new effect registers itself, which ends this loop at 100, the point where further
    // bursts are refused. The test keeps the pointers to delete them itself.
    while (Pyros().size() < 100)
        fillers.push_back(new Gfx::CPyro());

    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskTerraform(), ERR_OK);
    RunTask(manager, robot, 4.3f);
    EXPECT_TRUE(All(OBJECT_STONE).empty()) << "a refused burst ends at once";
    EXPECT_EQ(Pyros().size(), 100u) << "and leaves nothing registered behind";
    for (Gfx::CPyro* pyro : fillers)
        delete pyro;
}

TEST_F(TaskTerraformTest, WithoutParticlesTheBlowIsTheSame)
{
    struct Case
    {
        const char* name;
        float density;
        int dust;  // dust particles of the ring
    };
    const Case cases[] = {
        { "the usual density", 1.0f, 50 },
        { "none", 0.0f, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        f.engine.SetParticleDensity(c.density);
        CObject* robot = Thumper();
        CObject* ant = Insect(OBJECT_ALIENANT, Math::Vector(100.0f, 0.0f, 0.0f));
        CTaskTerraform task(robot);
        ASSERT_EQ(task.Start(), ERR_OK);
        // The ant stands 91 from the point of the blow, well within reach, so it must be thrown at
        // either density.
        for (int i = 0; i < 211; ++i)  // 4.22 s: just past the blow
            TaskFrame(task);
        ASSERT_FALSE(sound.Played(74).empty());
        EXPECT_EQ(static_cast<int>(Live(Gfx::PARTI_6).size()), c.dust);
        EXPECT_TRUE(ant->GetFixed());
        f.main->DeleteAllObjects();
        // Dust and recorded sounds outlive the objects; left in place they would count toward the
        // next case.
        particles->FlushParticle();
        sound.calls.clear();
    }
    f.engine.SetParticleDensity(1.0f);
}

} // namespace
