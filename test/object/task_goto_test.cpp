// The go-to task driven over frames: the modes each kind gets, path finding to the goal on open
// ground and through a maze, a search again when stuck, direct driving with its detours, flight
// with a stop to recharge, the aliens' chase, where it stops in front of buildings and items, an
// item deleted on the way, a fixed robot and the worm.
#include "task_fixture.h"

#include "object/task/taskgoto.h"

#include <cmath>
#include <functional>
#include <memory>
#include <set>

namespace
{

class TaskGotoTest : public TaskTest
{
protected:
    //! A go-to the test holds itself, to see its phases
    std::unique_ptr<CTaskGoto> Goto(CObject* object, Math::Vector goal, float altitude = 0.0f,
                                    TaskGotoGoal goalMode = TGG_DEFAULT, TaskGotoCrash crashMode = TGC_DEFAULT)
    {
        std::unique_ptr<CTaskGoto> task(new CTaskGoto(object));
        result = task->Start(goal, altitude, goalMode, crashMode);
        return task;
    }

    //! Frames of a held go-to until it ends, noting every phase it went through
    Error Drive(CTaskGoto& task, CObject* object, float seconds)
    {
        phases.clear();
        int count = static_cast<int>(seconds / STEP);
        Error end = ERR_CONTINUE;
        for (int i = 0; i < count && end == ERR_CONTINUE; ++i)
        {
            end = Step(task, object);
            phases.insert(task.GetPhase());
            lowest = std::min(lowest, object->GetPosition(0).y);
            highest = std::max(highest, object->GetPosition(0).y);
            nearest = std::min(nearest, Horizontal(object->GetPosition(0), task.GetGoal()));
        }
        return end;
    }

    bool Went(int phase) const { return phases.count(phase) != 0; }

    Error result = ERR_OK;  // of the last Start
    std::set<int> phases;
    float lowest = 1e9f, highest = -1e9f, nearest = 1e9f;
};

TEST_F(TaskGotoTest, EachKindGetsItsOwnWayOfGoing)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        Math::Vector goal;
        TaskGotoGoal goalMode;
        TaskGotoCrash crashMode;
    };
    const Case cases[] = {
        { "a robot searches a path", OBJECT_WHEELEDGRABBER, Math::Vector(100, 0, 0), TGG_EXACT, TGC_BEAM },
        { "the astronaut too", OBJECT_ME, Math::Vector(100, 0, 0), TGG_EXACT, TGC_BEAM },
        { "near the goal a robot drives there with detours", OBJECT_WHEELEDGRABBER, Math::Vector(9, 0, 0), TGG_EXACT,
          TGC_PLUS_THEN_MINUS },
        { "the ant chases and halts", OBJECT_ALIENANT, Math::Vector(100, 0, 0), TGG_NEAR, TGC_HALT },
        { "the spider too", OBJECT_ALIENSPIDER, Math::Vector(100, 0, 0), TGG_NEAR, TGC_HALT },
        { "the queen too", OBJECT_ALIENQUEEN, Math::Vector(100, 0, 0), TGG_NEAR, TGC_HALT },
        { "the worm too", OBJECT_ALIENWORM, Math::Vector(100, 0, 0), TGG_NEAR, TGC_HALT },
        { "the wasp halts but lands on its goal", OBJECT_ALIENWASP, Math::Vector(100, 0, 0), TGG_EXACT, TGC_HALT },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* object = Robot(c.type);
        std::unique_ptr<CTaskGoto> task = Goto(object, c.goal);
        EXPECT_EQ(task->GetGoalMode(), c.goalMode);
        EXPECT_EQ(task->GetCrashMode(), c.crashMode);
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskGotoTest, PathFindingBringsARobotToItsGoal)
{
    struct Case
    {
        PathMaps::Map map;
        float seconds;
    };
    const Case cases[] = { { PathMaps::Open(), 60.0f }, { PathMaps::Maze(), 120.0f } };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.map.name);
        Ground(c.map);
        CObject* robot = Robot(OBJECT_WHEELEDGRABBER, c.map.start);
        robot->SetFloorHeight(0.0f);
        std::unique_ptr<CTaskGoto> task = Goto(robot, c.map.goal);
        ASSERT_EQ(result, ERR_OK);
        float widest = 0.0f;
        Error end = ERR_CONTINUE;
        for (int i = 0; i < static_cast<int>(c.seconds / STEP) && end == ERR_CONTINUE; ++i)
        {
            end = Step(*task, robot);
            Math::Vector p = robot->GetPosition(0) - c.map.start;
            Math::Vector way = c.map.goal - c.map.start;
            widest = std::max(widest, std::fabs(p.x * way.z - p.z * way.x) / Horizontal(c.map.goal, c.map.start));
        }
        EXPECT_EQ(end, ERR_STOP);
        Math::Vector pos = robot->GetPosition(0);
        EXPECT_LT(std::fabs(pos.x - c.map.goal.x), 1.0f);
        EXPECT_LT(std::fabs(pos.z - c.map.goal.z), 1.0f);
        if (c.map.name == "open")
        {
            EXPECT_LT(widest, 1.5f) << "the path's points in straight sight are skipped: one straight drive";
        }
        else
        {
            EXPECT_GT(widest, 50.0f) << "the maze's doors are off the straight way";
        }
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskGotoTest, DrivingDirectlyARobotDetoursAroundWhatItBumpsInto)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    Obstacle(Math::Vector(40, 0, 0), 5.0f);
    std::unique_ptr<CTaskGoto> task = Goto(robot, Math::Vector(80, 0, 0), 0.0f, TGG_EXACT, TGC_PLUS_THEN_MINUS);
    ASSERT_EQ(result, ERR_OK);
    EXPECT_EQ(Drive(*task, robot, 60.0f), ERR_STOP);
    EXPECT_TRUE(Went(CTaskGoto::PHASE_WAIT_CRASH)) << "it bumped into the obstacle";
    EXPECT_TRUE(Went(CTaskGoto::PHASE_LEG_FIRST));
    EXPECT_FALSE(Went(CTaskGoto::PHASE_SEARCH));
    EXPECT_LT(std::fabs(robot->GetPosition(0).x - 80.0f), 0.1f);
    EXPECT_LT(std::fabs(robot->GetPosition(0).z), 0.1f);

    // Told to halt, the same bump ends the task with a failure.
    f.main->DeleteAllObjects();
    robot = Robot(OBJECT_WHEELEDGRABBER);
    Obstacle(Math::Vector(40, 0, 0), 5.0f);
    task = Goto(robot, Math::Vector(80, 0, 0), 0.0f, TGG_EXACT, TGC_HALT);
    EXPECT_EQ(Drive(*task, robot, 60.0f), ERR_GENERIC);
    EXPECT_LT(robot->GetPosition(0).x, 40.0f - 5.0f);
    EXPECT_FLOAT_EQ(robot->GetPhysics()->GetMotorSpeedX(), 0.0f);
}

TEST_F(TaskGotoTest, DrivingDirectlyARobotSwervesAroundWhatStandsBesideItsWay)
{
    // The straight way grazes the barrier (their spheres would overlap by 1): pushed off it, the
    // robot passes without a bump.
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    const Math::Vector barrier(40, 0, 5);
    Obstacle(barrier, 3.0f);
    const Math::Vector goal(80, 0, 0);
    std::unique_ptr<CTaskGoto> task = Goto(robot, goal, 0.0f, TGG_EXACT, TGC_PLUS_THEN_MINUS);
    ASSERT_EQ(result, ERR_OK);
    float closest = 1e9f;
    Error end = ERR_CONTINUE;
    for (int i = 0; i < static_cast<int>(30.0f / STEP) && end == ERR_CONTINUE; ++i)
    {
        end = Step(*task, robot);
        EXPECT_NE(task->GetPhase(), CTaskGoto::PHASE_WAIT_CRASH);
        closest = std::min(closest, Horizontal(robot->GetPosition(0), barrier));
    }
    EXPECT_EQ(end, ERR_STOP);
    EXPECT_GT(closest, 6.5f) << "kept clear of the barrier";
    EXPECT_LT(Horizontal(robot->GetPosition(0), goal), 0.2f);
}

TEST_F(TaskGotoTest, EachDetourModeTurnsItsOwnWayOnTheFirstAndTheSecondBump)
{
    // A wall ahead and one on either side: the first leg bumps too, so both turns are seen.
    struct Case
    {
        const char* name;
        TaskGotoCrash mode;
        float first;   // the first leg's heading from the heading at the first bump
        float second;  // the second leg's from the heading at the second bump
    };
    const float quarter = Math::PI / 2.0f;
    const Case cases[] = {
        { "plus, then minus", TGC_PLUS_THEN_MINUS, quarter, -Math::PI },
        { "minus, then plus", TGC_MINUS_THEN_PLUS, -quarter, Math::PI },
        { "minus twice", TGC_MINUS_TWICE, -quarter, -quarter },
        { "plus twice", TGC_PLUS_TWICE, quarter, quarter },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
        Obstacle(Math::Vector(10, 0, 0), 3.0f, OBJECT_BARRIER1, 0.0f);
        Obstacle(Math::Vector(4, 0, 10), 3.0f, OBJECT_BARRIER1, 0.0f);
        Obstacle(Math::Vector(4, 0, -10), 3.0f, OBJECT_BARRIER1, 0.0f);
        std::unique_ptr<CTaskGoto> task = Goto(robot, Math::Vector(80, 0, 0), 0.0f, TGG_EXACT, c.mode);
        ASSERT_EQ(result, ERR_OK);

        // The headings when each wait ends (the bump may have swung the robot) and of each leg.
        float waited = 0.0f, waited2 = 0.0f, firstLeg = -1.0f, secondLeg = -1.0f;
        for (int i = 0; i < static_cast<int>(20.0f / STEP) && secondLeg < 0.0f; ++i)
        {
            int before = task->GetPhase();
            float heading = Heading(robot);
            ASSERT_EQ(Step(*task, robot), ERR_CONTINUE);
            if (before == CTaskGoto::PHASE_WAIT_CRASH && task->GetPhase() == CTaskGoto::PHASE_TURN_FIRST)
                waited = heading;
            if (before == CTaskGoto::PHASE_WAIT_CRASH2 && task->GetPhase() == CTaskGoto::PHASE_TURN_SECOND)
                waited2 = heading;
            if (task->GetPhase() == CTaskGoto::PHASE_LEG_FIRST && firstLeg < 0.0f)
                firstLeg = Heading(robot);
            if (task->GetPhase() == CTaskGoto::PHASE_LEG_SECOND)
                secondLeg = Heading(robot);
        }
        ASSERT_GE(secondLeg, 0.0f) << "both legs were driven";
        EXPECT_NEAR(Math::Direction(waited + c.first, firstLeg), 0.0f, 0.1f);
        EXPECT_NEAR(Math::Direction(waited2 + c.second, secondLeg), 0.0f, 0.1f);
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskGotoTest, AWingedRobotFliesToAFarGoalAndLandsOnIt)
{
    struct Case
    {
        const char* name;
        Math::Vector goal;
        float given;     // the altitude it is sent with
        float altitude;  // the one it flies at
        bool flies;
    };
    const Case cases[] = {
        { "further than 80: it flies at 50", Math::Vector(150, 0, 30), 0.0f, 50.0f, true },
        { "80 or nearer: it stays on the ground", Math::Vector(70, 0, 30), 0.0f, 0.0f, false },
        // A program may pass any number: below the ground is no altitude, not a climb for ever.
        { "a negative altitude is none", Math::Vector(70, 0, 30), -10.0f, 0.0f, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Robot(OBJECT_WINGEDGRABBER);
        robot->SetFloorHeight(0.0f);
        std::unique_ptr<CTaskGoto> task = Goto(robot, c.goal, c.given);
        EXPECT_FLOAT_EQ(task->GetAltitude(), c.altitude);
        highest = -1e9f;
        EXPECT_EQ(Drive(*task, robot, 60.0f), ERR_STOP);
        EXPECT_EQ(Went(CTaskGoto::PHASE_TAKE_OFF) && highest > 25.0f, c.flies);
        if (!c.flies)
        {
            EXPECT_LT(highest, 1.0f);
        }
        EXPECT_TRUE(robot->GetPhysics()->GetLand());
        EXPECT_LT(std::fabs(robot->GetPosition(0).x - c.goal.x), 1.0f);
        EXPECT_LT(std::fabs(robot->GetPosition(0).z - c.goal.z), 1.0f);
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskGotoTest, ARobotStuckOnSomethingItsPathDidNotKnowSearchesAgainAndGetsThere)
{
    Ground(PathMaps::Open());
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    const Math::Vector goal(100, 0, 0);
    std::unique_ptr<CTaskGoto> task = Goto(robot, goal);
    ASSERT_EQ(result, ERR_OK);
    ASSERT_EQ(Step(*task, robot), ERR_CONTINUE);
    ASSERT_NE(task->GetPhase(), CTaskGoto::PHASE_SEARCH) << "the straight path is found at once";
    // A wall put up across the straight way once the path is known.
    Obstacle(Math::Vector(40, 0, 0), 6.0f, OBJECT_BARRIER1, 0.0f);

    EXPECT_EQ(Drive(*task, robot, 90.0f), ERR_STOP);
    EXPECT_TRUE(Went(CTaskGoto::PHASE_SEARCH)) << "searched again";
    EXPECT_LT(std::fabs(robot->GetPosition(0).x - goal.x), 1.0f);
    EXPECT_LT(std::fabs(robot->GetPosition(0).z - goal.z), 1.0f);
}

TEST_F(TaskGotoTest, AFlyingRobotLowOnItsReactorLandsRechargesAndFliesOn)
{
    CObject* robot = Robot(OBJECT_WINGEDGRABBER, Math::Vector(-250, 0, 0));
    robot->SetFloorHeight(0.0f);
    robot->SetRange(10.0f);  // s of flight on a full reactor
    const Math::Vector goal(250, 0, 0);
    std::unique_ptr<CTaskGoto> task = Goto(robot, goal, 8.0f);
    ASSERT_EQ(result, ERR_OK);

    int landings = 0;
    bool wasLanded = true;
    Error end = ERR_CONTINUE;
    for (int i = 0; i < static_cast<int>(120.0f / STEP) && end == ERR_CONTINUE; ++i)
    {
        end = Step(*task, robot);
        highest = std::max(highest, robot->GetPosition(0).y);
        bool landed = robot->GetPhysics()->GetLand();
        if (landed && !wasLanded && robot->GetPosition(0).x < goal.x - 20.0f)
            ++landings;
        wasLanded = landed;
        EXPECT_GT(robot->GetPhysics()->GetReactorRange(), 0.0f) << "it never runs dry and falls";
        if (robot->GetPhysics()->GetReactorRange() == 0.0f)
            break;
    }
    EXPECT_EQ(end, ERR_STOP);
    EXPECT_GT(highest, 5.0f) << "it flew";
    EXPECT_GE(landings, 1) << "it came down on the way to recharge";
    EXPECT_TRUE(robot->GetPhysics()->GetLand());
    EXPECT_LT(std::fabs(robot->GetPosition(0).x - goal.x), 1.0f);
    EXPECT_LT(std::fabs(robot->GetPosition(0).z - goal.z), 1.0f);
}

TEST_F(TaskGotoTest, AnAntChasesInAStraightLineAndStopsWhenItHasCaughtUpDrawnAwayOrBumped)
{
    struct Case
    {
        const char* name;
        Math::Vector goal;
        bool obstacle;       // a barrier half way
        float endDistance;   // from the goal at the end: at most
        float endAfter;      // s: at most
    };
    const Case cases[] = {
        { "a goal ahead: caught up", Math::Vector(40, 0, -10), false, 2.0f * std::sqrt(2.0f), 5.0f },
        { "a goal close behind: it ends as soon as it draws away", Math::Vector(-3, 0, -3), false, 4.5f, 0.1f },
        { "a barrier in the way: the first bump", Math::Vector(40, 0, 0), true, 40.0f, 3.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.obstacle)
            Obstacle(Math::Vector(20, 0, 0), 3.0f);
        CObject* ant = Robot(OBJECT_ALIENANT);
        CTaskManager manager(ant);
        ASSERT_EQ(manager.StartTaskGoto(c.goal, 0, TGG_DEFAULT, TGC_DEFAULT), ERR_OK);
        int frames = 0;
        Error end = ERR_CONTINUE;
        while (end == ERR_CONTINUE && frames < 500)
        {
            end = Step(manager, ant);
            ++frames;
            if (end == ERR_CONTINUE && Horizontal(ant->GetPosition(0), c.goal) > 3.0f)
            {
                EXPECT_FLOAT_EQ(ant->GetPhysics()->GetMotorSpeedX(), 1.0f) << "full speed";
            }
        }
        EXPECT_EQ(end, ERR_STOP);
        EXPECT_LE(Horizontal(ant->GetPosition(0), c.goal), c.endDistance);
        EXPECT_LE(frames * STEP, c.endAfter);
        if (c.obstacle)
        {
            EXPECT_LT(ant->GetPosition(0).x, 20.0f - 3.0f);
        }
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskGotoTest, ARobotSentToABuildingOrAnItemStopsInFrontOfItAndFacesIt)
{
    // What it is sent to stands at the origin, the robot comes from here and is sent there.
    const Math::Vector from(60, 0, -50);
    const Math::Vector requested(0.5f, 0, 0.3f);
    auto shortOf = [&](const Math::Vector& target, float distance) {
        Math::Vector way = from - target;
        return target + way * (distance / way.Length());
    };
    struct Case
    {
        const char* name;
        ObjectType type;
        float angle;        // of the building
        TaskGotoCrash mode;
        Math::Vector end;   // where the robot comes to rest
        float tolerance;
        bool finalAdvance;  // it advances the last length after facing it
    };
    const Case cases[] = {
        { "a derrick, finding a path: 22 out, then 8 in", OBJECT_DERRICK, 0.0f, TGC_BEAM, Math::Vector(14, 0, 0), 1.5f, true },
        { "a derrick turned, finding a path", OBJECT_DERRICK, Math::PI / 2.0f, TGC_BEAM, Math::Vector(0, 0, -14), 1.5f, true },
        { "a derrick, driving directly", OBJECT_DERRICK, 0.0f, TGC_PLUS_THEN_MINUS, Math::Vector(14, 0, 0), 0.2f, false },
        { "a power station, finding a path: to its middle", OBJECT_POWERSTATION, 0.0f, TGC_BEAM, Math::Vector(0, 0, 0),
          1.5f, true },
        { "a power station, driving directly: on its spot", OBJECT_POWERSTATION, 0.0f, TGC_PLUS_THEN_MINUS,
          Math::Vector(4, 0, 0), 0.2f, false },
        { "an item, driving directly: 6 short of it", OBJECT_TITANIUMORE, 0.0f, TGC_PLUS_THEN_MINUS,
          shortOf(Math::Vector(), 6.0f), 0.2f, false },
        { "an item, finding a path: 8 short of the place asked for", OBJECT_TITANIUMORE, 0.0f, TGC_BEAM,
          shortOf(requested, 8.0f), 1.5f, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* target = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), c.angle, c.type, 1.0f);
        ASSERT_NE(target, nullptr);
        target->FlushCrashShere();  // the robot drives into a building, where a real one has its door
        // The ends are those of flat ground: the building's raised pad would stop the robot at its
        // foot, and a pad left by the case before would do so for the next target.
        f.main->GetTerrain()->FlushBuildingLevel();
        CObject* robot = Robot(OBJECT_WHEELEDGRABBER, from);
        std::unique_ptr<CTaskGoto> task = Goto(robot, requested, 0.0f, TGG_DEFAULT, c.mode);
        ASSERT_EQ(result, ERR_OK);
        EXPECT_EQ(Drive(*task, robot, 60.0f), ERR_STOP);
        EXPECT_EQ(Went(CTaskGoto::PHASE_FINAL_ADVANCE), c.finalAdvance);
        EXPECT_NEAR(Math::Direction(Heading(robot), HeadingTo(robot, requested)), 0.0f, 0.1f) << "facing it";
        Settle(robot);
        EXPECT_LT(Horizontal(robot->GetPosition(0), c.end), c.tolerance);
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskGotoTest, ARobotSentWhereItStandsStaysThere)
{
    // It is not what it is sent to: it does not drive round behind its own cell slot.
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(12, 0, -7), 1.0f);
    Math::Vector start = robot->GetPosition(0);
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskGoto(start, 0, TGG_DEFAULT, TGC_DEFAULT), ERR_OK);
    int frames = 0;
    EXPECT_EQ(RunTask(manager, robot, 10.0f, &frames), ERR_STOP);
    EXPECT_LE(frames, 2);
    EXPECT_LT(Horizontal(robot->GetPosition(0), start), 0.01f);
    EXPECT_NEAR(robot->GetAngleY(0), 1.0f, 0.01f);
}

TEST_F(TaskGotoTest, AnItemDeletedOnTheWayIsATargetLostAndTheRobotStillEndsShortOfItsPlace)
{
    PathMaps::Map map = PathMaps::Maze();
    Ground(map);
    CObject* ore = Obstacle(map.goal, 1.0f, OBJECT_TITANIUMORE);
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER, map.start);
    robot->SetFloorHeight(0.0f);
    std::unique_ptr<CTaskGoto> task = Goto(robot, map.goal);
    ASSERT_EQ(result, ERR_OK);
    ASSERT_EQ(Step(*task, robot), ERR_CONTINUE);
    ASSERT_EQ(task->GetPhase(), CTaskGoto::PHASE_SEARCH) << "the maze takes more than a frame to search";

    // Someone picks the ore up and takes it away; a space ship lands elsewhere (an object the
    // task must not mistake for the one it was sent to, wherever it is made).
    CObjectManager::GetInstancePointer()->DeleteObject(ore);
    Obstacle(Math::Vector(-250, 0, 250), 3.0f, OBJECT_SPACESHIP);

    EXPECT_EQ(Drive(*task, robot, 120.0f), ERR_STOP);
    EXPECT_NEAR(Horizontal(robot->GetPosition(0), map.goal), 8.0f, 1.5f) << "short of the item's place, as for an item";
    EXPECT_NEAR(Math::Direction(Heading(robot), HeadingTo(robot, map.goal)), 0.0f, 0.03f);
}

TEST_F(TaskGotoTest, AFixedObjectKeepsItsTaskButDoesNotMove)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskGoto(Math::Vector(5, 0, 0), 0, TGG_DEFAULT, TGC_DEFAULT), ERR_OK);
    robot->SetFixed(true);
    EXPECT_EQ(RunTask(manager, robot, 3.0f), ERR_CONTINUE);
    EXPECT_LT(Horizontal(robot->GetPosition(0), Math::Vector()), 0.01f);
    EXPECT_FLOAT_EQ(robot->GetPhysics()->GetMotorSpeedX(), 0.0f);
    EXPECT_FLOAT_EQ(robot->GetPhysics()->GetMotorSpeedZ(), 0.0f);

    robot->SetFixed(false);
    EXPECT_EQ(RunTask(manager, robot, 20.0f), ERR_STOP);
    EXPECT_LT(Horizontal(robot->GetPosition(0), Math::Vector(5, 0, 0)), 0.15f);
}

TEST_F(TaskGotoTest, TheWormInfectsWhatItPassesWithinItsReach)
{
    CObject* derrick = Obstacle(Math::Vector(30, 0, 12), 4.0f, OBJECT_DERRICK);
    CObject* converter = Obstacle(Math::Vector(30, 0, 40), 4.0f, OBJECT_CONVERTER);
    CObject* flag = Obstacle(Math::Vector(20, 0, 5), 1.0f, OBJECT_REDFLAG);
    CObject* worm = Robot(OBJECT_ALIENWORM);
    CTaskManager manager(worm);
    ASSERT_EQ(manager.StartTaskGoto(Math::Vector(60, 0, 0), 0, TGG_DEFAULT, TGC_DEFAULT), ERR_OK);
    RunTask(manager, worm, 30.0f);
    EXPECT_TRUE(derrick->GetVirusMode()) << "passed within 15";
    EXPECT_FALSE(converter->GetVirusMode()) << "always further than 15";
    EXPECT_FALSE(flag->GetVirusMode()) << "a flag runs nothing a virus could take";
}

} // namespace
