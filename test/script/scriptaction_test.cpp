// The built-ins that make the robot act: what each asks of the robot's tasks, the build rules,
// how a task that cannot start answers, the pen and the shield, and the actions done for real
// on the ground over fixed-step frames, a build refused half way among them.
#include "script_fixture.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/water.h"
#include "math/const.h"

#include <functional>

namespace
{

//! A task that ends at its first poll
class EndingTask : public CTask
{
public:
    explicit EndingTask(CObject* object) : CTask(object) {}
    bool EventProcess(const Event&) override { return true; }
    // ERR_STOP is an ordinary end, so the waiting call returns 0 and the program goes on without
    // frames having to be simulated for a real task.
    Error IsEnded() override { return ERR_STOP; }
};

class ScriptActionTest : public ScriptTest
{
protected:
    //! Every start is recorded and answered with \a startResult; a started task ends at once.
    //! An order to a task already held (the shield's lowering and update) keeps it, as the
    //! game's starter does.
    void RecordStarts()
    {
        // The lambda reads orders and startResult through this, so a test can change startResult
        // between rows without setting a new starter.
        CTaskManager::SetStarter([this](CObject* object, const TaskOrder& order, CTask*& task) {
            orders.push_back(order);
            // ERR_AIM_IMPOSSIBLE also gets a task, because an aim out of reach is still carried
            // out as far as the gun turns. For other errors task stays null. Testing task first
            // keeps a running shield from being replaced, which would lose the old task.
            if (task == nullptr && (startResult == ERR_OK || startResult == ERR_AIM_IMPOSSIBLE))
                task = new EndingTask(object);
            return startResult;
        });
    }

    //! Runs the body to its end for a robot of the type; the program
    CScript* RunBody(CObject* robot, const std::string& body, int errorMode = 1)
    {
        // Notes are cleared on each call but orders are not: the shield test collects its orders
        // over several calls, and tests that count them per row clear them themselves.
        Notes().clear();
        CScript* program = Program(robot, Body(body));
        EXPECT_TRUE(program->GetCompile()) << body;
        EXPECT_TRUE(program->Run());
        program->SetErrorMode(errorMode);
        // At most 100 frames, so a program stuck in a task fails the check after the loop instead
        // of hanging the test. The checks are EXPECT because ASSERT cannot be used in a function
        // that returns a value.
        for (int i = 0; i < 100 && program->IsRunning(); ++i)
            Frame(program, robot);
        EXPECT_FALSE(program->IsRunning()) << body;
        return program;
    }

    std::vector<TaskOrder> orders;
    Error startResult = ERR_OK;
};

const float DEGREE = Math::PI / 180.0f;

TEST_F(ScriptActionTest, EachBuiltInAsksForItsTaskInWorldUnitsAndRadians)
{
    RecordStarts();
    g_build = BUILD_DERRICK;
    struct Case
    {
        const char* statement;
        ObjectType robot;
        std::function<void(const TaskOrder&)> check;
    };
    const ObjectType grabber = OBJECT_WHEELEDGRABBER;
    // Distances are multiplied by 4 on their way to a task: move(2.5) asks for 10 and move(-1) for
    // -4, the sign giving the direction. Times are not scaled, so wait(1.5) stays 1.5.
    const Case cases[] = {
        { "move(2.5);", grabber, [](const TaskOrder& o) { EXPECT_EQ(o.kind, TASK_ADVANCE); EXPECT_FLOAT_EQ(o.length, 10.0f); } },
        { "move(-1);", grabber, [](const TaskOrder& o) { EXPECT_FLOAT_EQ(o.length, -4.0f); } },
        // Programs turn the other way round from the world's rotation
        { "turn(90);", grabber, [](const TaskOrder& o) { EXPECT_EQ(o.kind, TASK_TURN); EXPECT_NEAR(o.turn, -90 * DEGREE, 1e-6f); } },
        { "wait(1.5);", grabber, [](const TaskOrder& o) { EXPECT_EQ(o.kind, TASK_WAIT); EXPECT_FLOAT_EQ(o.time, 1.5f); } },
        // The script's y is the world's horizontal z, its z the height
        { "goto(1, 2);", grabber,
          [](const TaskOrder& o) {
              EXPECT_EQ(o.kind, TASK_GOTO);
              EXPECT_TRUE(Math::VectorsEqual(o.pos, Math::Vector(4, 0, 8)));
              EXPECT_EQ(o.mode, TGG_DEFAULT);
              EXPECT_EQ(o.rank, TGC_DEFAULT);
          } },
        { "point p; p.x = 1; p.y = 2; p.z = 3; goto(p, 3, 1, 5);", grabber,
          [](const TaskOrder& o) {
              // The point (1, 2, 3) becomes (4, 12, 8): x is 1 * 4, the height is the script's z,
              // 3 * 4, and the horizontal z is the script's y, 2 * 4. The altitude argument 3 is
              // scaled the same way to 12, while 1 and 5 select the goal and the crash mode.
              EXPECT_TRUE(Math::VectorsEqual(o.pos, Math::Vector(4, 12, 8)));
              EXPECT_FLOAT_EQ(o.altitude, 12.0f);
              EXPECT_EQ(o.mode, TGG_NEAR);
              EXPECT_EQ(o.rank, TGC_BEAM);
          } },
        // Goals and crash modes the task does not know let it choose
        { "goto(1, 2, 0, 7, 9);", grabber, [](const TaskOrder& o) { EXPECT_EQ(o.mode, TGG_DEFAULT); EXPECT_EQ(o.rank, TGC_DEFAULT); } },
        { "goto(1, 2, 0, -5, 6);", grabber, [](const TaskOrder& o) { EXPECT_EQ(o.mode, TGG_DEFAULT); EXPECT_EQ(o.rank, TGC_DEFAULT); } },
        { "grab();", grabber, [](const TaskOrder& o) { EXPECT_EQ(o.kind, TASK_MANIP); EXPECT_EQ(o.mode, TMO_GRAB); EXPECT_EQ(o.rank, TMA_INFRONT); } },
        { "drop(Behind);", grabber, [](const TaskOrder& o) { EXPECT_EQ(o.mode, TMO_DROP); EXPECT_EQ(o.rank, TMA_BEHIND); } },
        // The saved-game loader's instant placement is no order of a program
        { "grab(7);", grabber, [](const TaskOrder& o) { EXPECT_EQ(o.rank, TMA_OTHER); } },
        { "grab(EnergyCell);", OBJECT_ME, [](const TaskOrder& o) { EXPECT_EQ(o.kind, TASK_TAKE); } },
        { "drop();", OBJECT_TECH, [](const TaskOrder& o) { EXPECT_EQ(o.kind, TASK_TAKE); } },
        { "sniff();", OBJECT_WHEELEDSNIFFER, [](const TaskOrder& o) { EXPECT_EQ(o.kind, TASK_SEARCH); } },
        { "thump();", OBJECT_THUMPER, [](const TaskOrder& o) { EXPECT_EQ(o.kind, TASK_TERRAFORM); } },
        { "recycle();", OBJECT_RECYCLER, [](const TaskOrder& o) { EXPECT_EQ(o.kind, TASK_RECOVER); } },
        { "send(\"door\", 3);", grabber,
          [](const TaskOrder& o) {
              EXPECT_EQ(o.kind, TASK_INFO);
              EXPECT_EQ(o.name, "door");
              // The value is sent as it is, but the range is a distance. Without one in the call
              // it is 40 world units; the 2 given to receive in the next row arrives as 8.
              EXPECT_FLOAT_EQ(o.value, 3.0f);
              EXPECT_FLOAT_EQ(o.range, 40.0f);
              EXPECT_TRUE(o.send);
          } },
        { "float v = receive(\"door\", 2);", grabber,
          [](const TaskOrder& o) { EXPECT_FALSE(o.send); EXPECT_FLOAT_EQ(o.range, 8.0f); } },
        { "fire(-2);", OBJECT_WHEELEDSHOOTER, [](const TaskOrder& o) { EXPECT_EQ(o.kind, TASK_FIRE); EXPECT_FLOAT_EQ(o.time, 2.0f); } },
        { "fire(1, 2);", OBJECT_ALIENANT,
          [](const TaskOrder& o) { EXPECT_EQ(o.kind, TASK_FIREANT); EXPECT_TRUE(Math::VectorsEqual(o.pos, Math::Vector(4, 0, 8))); } },
        { "fire();", OBJECT_ALIENSPIDER, [](const TaskOrder& o) { EXPECT_EQ(o.kind, TASK_SPIDEREXPLO); } },
        { "aim(30, -10);", OBJECT_WHEELEDSHOOTER,
          [](const TaskOrder& o) {
              EXPECT_EQ(o.kind, TASK_GUNGOAL);
              // Unlike turn, aim keeps the sign of its angles: -10 stays -10 degrees once
              // converted to radians.
              EXPECT_NEAR(o.dirV, 30 * DEGREE, 1e-6f);
              EXPECT_NEAR(o.dirH, -10 * DEGREE, 1e-6f);
          } },
        { "pendown(25, 3);", OBJECT_SCRIBBLER,
          [](const TaskOrder& o) { EXPECT_EQ(o.kind, TASK_PEN); EXPECT_TRUE(o.down); EXPECT_EQ(o.rank, 17); } },
        { "build(Derrick);", grabber, [](const TaskOrder& o) { EXPECT_EQ(o.kind, TASK_BUILD); EXPECT_EQ(o.building, OBJECT_DERRICK); } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.statement);
        orders.clear();
        CObject* robot = Robot(c.robot);
        CScript* program = RunBody(robot, std::string(c.statement) + " note(1);");
        EXPECT_EQ(program->GetError(), 0);
        EXPECT_EQ(Notes(), std::vector<float>{ 1.0f }) << "the program goes on once the task has ended";
        // An ASSERT, since orders[0] is read right after it. Exactly one order also shows that
        // later polls of the call do not start the task again.
        ASSERT_EQ(orders.size(), 1u);
        c.check(orders[0]);
    }
}

TEST_F(ScriptActionTest, OnlyGrabbersBuildAndOnlyWhatTheMissionAllows)
{
    RecordStarts();
    struct Case
    {
        const char* name;
        ObjectType robot;
        const char* building;
        int build;      // g_build
        int research;   // g_researchDone
        bool ignoreChecks;
        int error;      // 0: the building is started
    };
    const int all = 0x3FFF;
    // The rows also fix the order of the checks. A shooter asked to build Titanium, which is no
    // building, gets the error about the robot. Permission and research are independent: for the
    // nuclear plant each is given without the other, and each lack has its own error.
    const Case cases[] = {
        { "a derrick allowed", OBJECT_LEGGEDGRABBER, "Derrick", BUILD_DERRICK, 0, false, 0 },
        { "a shooter, before the type is looked at", OBJECT_WHEELEDSHOOTER, "Titanium", all, 0, false, ERR_GRAB_WRONG_BOT },
        { "the astronaut", OBJECT_ME, "Derrick", all, 0, false, ERR_GRAB_WRONG_BOT },
        { "not a building", OBJECT_WHEELEDGRABBER, "Titanium", all, 0x1FFF, false, ERR_BUILD_NOT_ALLOWED },
        { "not allowed", OBJECT_WHEELEDGRABBER, "Derrick", all & ~BUILD_DERRICK, 0, false, ERR_BUILD_NOT_ALLOWED },
        { "allowed, not researched", OBJECT_WHEELEDGRABBER, "NuclearPlant", BUILD_NUCLEAR, 0, false,
          ERR_BUILD_NOT_RESEARCHED },
        { "researched, not allowed", OBJECT_WHEELEDGRABBER, "NuclearPlant", 0, RESEARCH_ATOMIC, false,
          ERR_BUILD_NOT_ALLOWED },
        { "a tower allowed and researched", OBJECT_WHEELEDGRABBER, "DefenseTower", BUILD_TOWER, RESEARCH_TOWER,
          false, 0 },
        { "a robot that skips the checks", OBJECT_WHEELEDGRABBER, "Derrick", 0, 0, true, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        orders.clear();
        g_build = c.build;
        g_researchDone = c.research;
        CObject* robot = Robot(c.robot);
        robot->SetIgnoreBuildCheck(c.ignoreChecks);
        CScript* program = RunBody(robot, std::string("build(") + c.building + ");");
        EXPECT_EQ(program->GetError(), c.error);
        // A refused build must not reach the task starter at all, so the count of orders tells a
        // refusal by the rules from a start that failed.
        EXPECT_EQ(orders.size(), c.error == 0 ? 1u : 0u);
    }
    // Both are globals and would otherwise carry the last row's rules into the tests that follow.
    g_build = 0;
    g_researchDone = 0;
}

TEST_F(ScriptActionTest, ATaskThatCannotStartEndsTheProgramOnlyWhereItShould)
{
    RecordStarts();
    struct Case
    {
        const char* name;
        const char* body;
        ObjectType robot;
        Error start;
        int errorMode;
        int error;           // the program's error
        float value;         // the noted value when it goes on
    };
    // NaN compares unequal even to itself, so the check below has to use std::isnan for this row.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The built-ins differ in what a failed start does in error mode 1: move stops the program,
    // receive returns NaN, and fire and aim return the error code. In mode 0 move returns its code
    // too. For ERR_AIM_IMPOSSIBLE the starter hands out an EndingTask, whose ERR_STOP makes the
    // value 0, not 900.
    const Case cases[] = {
        { "a move in error mode 1", "note(move(1));", OBJECT_WHEELEDGRABBER, ERR_GRAB_NOTHING, 1, ERR_GRAB_NOTHING, 0 },
        { "a move in error mode 0", "note(move(1));", OBJECT_WHEELEDGRABBER, ERR_GRAB_NOTHING, 0, 0,
          static_cast<float>(ERR_GRAB_NOTHING) },
        { "nothing to receive, even in error mode 1", "note(receive(\"a\"));", OBJECT_WHEELEDGRABBER,
          ERR_EXCHANGE_NONE_IN_RANGE, 1, 0, nan },
        { "a gun that cannot fire", "note(fire());", OBJECT_WHEELEDSHOOTER, ERR_GRAB_WRONG_BOT, 1, 0,
          static_cast<float>(ERR_GRAB_WRONG_BOT) },
        { "a gun that cannot aim", "note(aim(10));", OBJECT_WHEELEDSHOOTER, ERR_GRAB_WRONG_BOT, 1, 0,
          static_cast<float>(ERR_GRAB_WRONG_BOT) },
        // Out of reach the gun still turns as far as it can; the call's value is its task's end
        { "an aim out of reach", "note(aim(80));", OBJECT_WHEELEDSHOOTER, ERR_AIM_IMPOSSIBLE, 1, 0, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        startResult = c.start;
        CScript* program = RunBody(Robot(c.robot), c.body, c.errorMode);
        EXPECT_EQ(program->GetError(), c.error);
        if (c.error == 0)
        {
            ASSERT_EQ(Notes().size(), 1u);
            if (std::isnan(c.value))
                EXPECT_TRUE(std::isnan(Notes()[0])) << Notes()[0];
            else
                EXPECT_EQ(Notes()[0], c.value);
        }
        EXPECT_EQ(program->GetRunTask(), nullptr);
    }
}

TEST_F(ScriptActionTest, ThePenOfOtherRobotsActsAtOnceWithinItsBounds)
{
    RecordStarts();
    struct Case
    {
        const char* statement;
        bool down;
        int colour;
        float width;
    };
    // 25 is cut to colour 17 and -3 raised to 0; widths stay between 0.1 and 1, so 3 becomes 1 and
    // 0.01 becomes 0.1. An argument left out keeps the robot's value. Changing colour or width
    // does not lower the pen.
    const Case cases[] = {
        { "pendown(25, 3);", true, 17, 1.0f },
        { "pendown(Blue);", true, 14, 0.5f },
        { "pendown(-3, 0.01);", true, 0, 0.1f },
        { "pendown(); penup();", false, 0, 0.5f },
        { "pencolor(Red);", false, 4, 0.5f },
        { "penwidth(0.7);", false, 0, 0.7f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.statement);
        orders.clear();
        CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
        robot->SetTraceColor(0);
        robot->SetTraceWidth(0.5f);
        CScript* program = RunBody(robot, c.statement);
        EXPECT_EQ(program->GetError(), 0);
        // The scribbler's pendown asks for TASK_PEN; for this robot the built-in sets the trace
        // values without a task, so the starter must see nothing.
        EXPECT_TRUE(orders.empty()) << "no task";
        EXPECT_EQ(robot->GetTraceDown(), c.down);
        EXPECT_EQ(robot->GetTraceColor(), c.colour);
        EXPECT_FLOAT_EQ(robot->GetTraceWidth(), c.width);
    }
}

TEST_F(ScriptActionTest, TheShieldRisesOnTheSecondManagerAndFollowsItsRadius)
{
    RecordStarts();
    CObject* shielder = Robot(OBJECT_SHIELDER);

    // Lowering a shield that is not up gives 1 and makes no order, which is why the next call is
    // the first one recorded.
    CScript* program = RunBody(shielder, "note(shield(0, 20));");
    EXPECT_EQ(Notes(), std::vector<float>{ 1.0f }) << "no shield to lower";
    EXPECT_EQ(shieldSlot, nullptr);

    program = RunBody(shielder, "note(shield(1, 40));");
    ASSERT_NE(shieldSlot, nullptr);
    ASSERT_EQ(orders.size(), 1u);
    EXPECT_EQ(orders[0].mode, TSM_UP);
    EXPECT_FLOAT_EQ(orders[0].time, 1000.0f);
    EXPECT_FLOAT_EQ(shielder->GetParam(), 1.0f) << "25 m or more is the largest";
    EXPECT_EQ(Notes(), std::vector<float>{ 0.0f });

    // A radius of world metres, never scaled
    program = RunBody(shielder, "shield(1, 16);");
    // 16 gives 0.4, as on a straight scale from 0 at 10 m to 1 at 25 m: (16 - 10) / 15. The 2 in
    // the next program lies under the scale and is held at 0.
    EXPECT_FLOAT_EQ(shielder->GetParam(), 0.4f);
    program = RunBody(shielder, "shield(1, 2);");
    EXPECT_FLOAT_EQ(shielder->GetParam(), 0.0f);
    program = RunBody(shielder, "shield(0, 2);");
    EXPECT_EQ(program->GetError(), 0);
    // The shield that is up takes the others on its own manager
    std::vector<int> modes;
    // orders has not been cleared since the start of the test, so it holds the whole life of the
    // shield across four programs: the shield outlasts the program that raised it.
    for (const TaskOrder& order : orders)
        modes.push_back(order.mode);
    EXPECT_EQ(modes, (std::vector<int>{ TSM_UP, TSM_UPDATE, TSM_UPDATE, TSM_DOWN }));

    // A shield that cannot rise leaves no manager behind
    delete shieldSlot;
    // The pointer must be cleared along with the delete, since a held manager is what shield()
    // takes as a shield already up.
    shieldSlot = nullptr;
    startResult = ERR_GRAB_WRONG_BOT;
    RunBody(shielder, "note(shield(1, 20));");
    EXPECT_EQ(shieldSlot, nullptr);
    EXPECT_EQ(Notes(), std::vector<float>{ static_cast<float>(ERR_GRAB_WRONG_BOT) });
}

// The actions done for real ------------------------------------------------------------------

TEST_F(ScriptActionTest, ARobotMovesTurnsAndGoesWhereItsProgramSays)
{
    CObject* robot = Worker(OBJECT_WHEELEDGRABBER);
    // In world units the robot drives 5 * 4 = 20, and goto(10, 10) aims at x = 40, z = 40. The
    // real tasks do the work, as RecordStarts is not called in these tests.
    CScript* program = Program(robot, Body("note(move(5)); note(turn(90)); note(goto(10, 10));"));
    ASSERT_TRUE(RunToEnd(program, robot, 60.0f));
    EXPECT_EQ(program->GetError(), 0);
    EXPECT_EQ(Notes(), (std::vector<float>{ 0.0f, 0.0f, 0.0f }));
    // Twenty metres east, then a quarter turn to the left, then to (40, 40) in the world
    Math::Vector pos = robot->GetPosition(0);
    EXPECT_NEAR(pos.x, 40.0f, 2.0f);
    EXPECT_NEAR(pos.z, 40.0f, 2.0f);
}

TEST_F(ScriptActionTest, AGrabberTakesWhatLiesInFrontAndSetsItDownBehind)
{
    CObject* robot = Worker(OBJECT_WHEELEDGRABBER);
    CObject* metal = Item(OBJECT_TITANIUM, Ahead(robot, 6.0f));
    CScript* program = Program(robot, Body("note(grab()); note(drop(Behind));"));
    ASSERT_TRUE(program->Run());
    bool held = false;
    // Stepped by hand instead of with RunToEnd, because the metal is held just between the grab
    // and the drop, and held has to be sampled frame by frame. 1500 frames is the upper limit.
    for (int i = 0; i < 1500 && program->IsRunning(); ++i)
    {
        Frame(program, robot);
        held |= robot->GetFret() == metal;
    }
    EXPECT_FALSE(program->IsRunning());
    EXPECT_EQ(program->GetError(), 0);
    EXPECT_EQ(Notes(), (std::vector<float>{ 0.0f, 0.0f }));
    EXPECT_TRUE(held);
    EXPECT_EQ(robot->GetFret(), nullptr);
    EXPECT_EQ(metal->GetTruck(), nullptr);
    EXPECT_LT(metal->GetPosition(0).x, robot->GetPosition(0).x) << "set down behind";
}

TEST_F(ScriptActionTest, AGrabberBuildsOnTheTitaniumAheadAndAShooterFires)
{
    g_build = BUILD_DERRICK;
    CObject* builder = Worker(OBJECT_WHEELEDGRABBER, Math::Vector(-10.0f, 0.0f, 0.0f));
    Item(OBJECT_TITANIUM, Ahead(builder, 35.0f));
    CScript* program = Program(builder, Body("note(build(Derrick));"));
    ASSERT_TRUE(RunToEnd(program, builder, 60.0f));
    EXPECT_EQ(program->GetError(), 0);
    EXPECT_EQ(Notes(), std::vector<float>{ 0.0f });
    bool derrick = false;
    // Goes through the objects until SearchInstance returns null. The 0 noted by the program would
    // not by itself show that a derrick now stands in the world.
    for (int i = 0; CObject* object = static_cast<CObject*>(
                        CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, i)); ++i)
        derrick |= object->GetType() == OBJECT_DERRICK;
    EXPECT_TRUE(derrick);
    g_build = 0;

    CObject* shooter = Worker(OBJECT_WHEELEDSHOOTER, Math::Vector(60.0f, 0.0f, 60.0f));
    const float energy = shooter->GetPower()->GetEnergy();
    Notes().clear();
    program = Program(shooter, Body("note(fire(0.5));"));
    ASSERT_TRUE(RunToEnd(program, shooter, 5.0f));
    EXPECT_EQ(program->GetError(), 0);
    EXPECT_EQ(Notes(), std::vector<float>{ 0.0f });
    EXPECT_LT(shooter->GetPower()->GetEnergy(), energy) << "firing costs energy";
}

TEST_F(ScriptActionTest, ABuildTheMissionForbidsHalfWayGivesItsRobotAndTheCameraBack)
{
    const struct
    {
        const char* name;
        const char* building;
        ObjectType type;
        int build, research;              // g_build and g_researchDone when the build starts
        int buildLater, researchLater;    // as "setbuild" or a research undone leaves them
        Error error;
    } cases[] = {
        { "the building no longer allowed", "Derrick", OBJECT_DERRICK, BUILD_DERRICK, 0, 0, 0, ERR_BUILD_NOT_ALLOWED },
        { "its research undone", "NuclearPlant", OBJECT_NUCLEARPLANT, BUILD_NUCLEAR, RESEARCH_ATOMIC, BUILD_NUCLEAR, 0,
          ERR_BUILD_NOT_RESEARCHED },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        g_build = c.build;
        g_researchDone = c.research;
        CObject* builder = Worker(OBJECT_WHEELEDGRABBER, Math::Vector(-10.0f, 0.0f, 0.0f));
        CObject* metal = Item(OBJECT_TITANIUM, Ahead(builder, 35.0f));
        Gfx::CCamera* camera = f.main->GetCamera();
        camera->SetType(Gfx::CAM_TYPE_BACK);
        // The build centres the camera on its robot, so the camera has to be following the builder
        // for the check after the refusal to mean something.
        camera->SetControllingObject(builder);
        CScript* program = Program(builder, Body(std::string("build(") + c.building + ");"));
        ASSERT_TRUE(program->Run());
        // Long enough for the build to be under way and too short for it to finish; the two
        // asserts after the loop confirm both.
        for (int i = 0; i < 100 && program->IsRunning(); ++i)
            Frame(program, builder);
        ASSERT_TRUE(program->IsRunning());
        ASSERT_TRUE(builder->GetPhysics()->GetFreeze()) << "the build holds its robot still";

        // The rules change between two frames of a running task. The next frame has to notice it,
        // end the program with the error and undo what the task had set up: the frozen robot, the
        // camera, the unfinished building and the lock on the titanium.
        g_build = c.buildLater;
        g_researchDone = c.researchLater;
        Frame(program, builder);
        EXPECT_FALSE(program->IsRunning());
        EXPECT_EQ(program->GetError(), c.error);
        EXPECT_FALSE(builder->GetPhysics()->GetFreeze()) << "the robot slides on slopes again";
        // StopCentering returns false when the camera was not centring on this robot, so the call
        // serves as a query.
        EXPECT_FALSE(camera->StopCentering(builder, 0.0f)) << "the camera no longer centres on it";
        EXPECT_TRUE(All(c.type).empty()) << "no half-building is left";
        EXPECT_FALSE(metal->GetLock());
        // The camera would otherwise keep a pointer to a builder that DeleteAllObjects is about to
        // destroy.
        camera->SetControllingObject(nullptr);
        programs.clear();  // the programs go before their robots, as a brain's do
        f.main->DeleteAllObjects();
    }
    g_build = 0;
    g_researchDone = 0;
}

TEST_F(ScriptActionTest, TheScribblersPenShowsItsChangeAndTheShieldStandsUp)
{
    CObject* scribbler = Worker(OBJECT_SCRIBBLER);
    CScript* program = Program(scribbler, Body("note(pendown(Red, 0.3)); note(penup());"));
    ASSERT_TRUE(program->Run());
    bool wasDown = false;
    for (int i = 0; i < 500 && program->IsRunning(); ++i)
    {
        Frame(program, scribbler);
        // The pen is up again when the program ends, so its being down can be seen only along the
        // way.
        wasDown |= scribbler->GetTraceDown();
    }
    EXPECT_EQ(program->GetError(), 0);
    EXPECT_TRUE(wasDown);
    EXPECT_FALSE(scribbler->GetTraceDown());
    EXPECT_EQ(scribbler->GetTraceColor(), 4);
    EXPECT_FLOAT_EQ(scribbler->GetTraceWidth(), 0.3f);
    EXPECT_EQ(Notes(), (std::vector<float>{ 0.0f, 0.0f }));

    CObject* shielder = Worker(OBJECT_SHIELDER, Math::Vector(60.0f, 0.0f, 60.0f));
    Notes().clear();
    // The shield runs on its own manager in shieldSlot, so wait can use the robot's ordinary task
    // while the shield stands. The radius of 25 is the top of the scale and gives the parameter 1.
    program = Program(shielder, Body("note(shield(1, 25)); wait(2);"));
    ASSERT_TRUE(RunToEnd(program, shielder, 5.0f));
    EXPECT_EQ(program->GetError(), 0);
    EXPECT_EQ(Notes(), std::vector<float>{ 0.0f });
    ASSERT_NE(shieldSlot, nullptr);
    EXPECT_EQ(shieldSlot->IsEnded(), ERR_CONTINUE) << "the shield stays up while the program goes on";
    EXPECT_FLOAT_EQ(shielder->GetParam(), 1.0f);
}

} // namespace
