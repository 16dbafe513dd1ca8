// The built-in functions' argument checks, seen as a player sees them: one-line programs that
// compile or stop with the code of their call; and the one rule of the run routines that a
// number or position that is not finite is refused before the robot is asked to do anything.
#include "script_fixture.h"

#include "Tesk/TeskClass.h"

namespace
{

// The checks run at compile time and the finite-number rule at run time, so the first two tests
// only compile their programs while the last one also runs them. The fixture adds nothing but the
// declarations placed before each statement of the table.
class ScriptCheckTest : public ScriptTest
{
protected:
    //! Variables of every kind a call may be given
    static std::string Prelude()
    {
        // These names are taken in every program of the table, so a statement must declare its own
        // results under others, as "float r" or "point q" do. The string ends with a space because
        // the statement is appended directly.
        return "point p; float list[]; string s = \"a\"; int i = 1; float x = 1; "
               "bool b = true; object o; ";
    }
};

TEST_F(ScriptCheckTest, EveryBuiltInAcceptsItsArgumentsAndRefusesOthersWithTheirCode)
{
    struct Case
    {
        const char* statement;
        int expected;  // 0: compiles
        // Type of the robot the program is compiled for. It decides the outcome for "fire" alone:
        // "fire(p);" is TeskErrBadNum for the grabber but compiles for OBJECT_ALIENANT.
        ObjectType robot;
    };
    const ObjectType grabber = OBJECT_WHEELEDGRABBER;
    // Rows stand on both sides of each limit: "move();" has too few arguments, "move(1);" fits and
    // "move(1, 2);" has too many. A position may use up one argument or two, so "goto(p, 1, 2,
    // 3);" still fits with four arguments, and a fifth is one too many. The expected code also
    // tells which check answers: "goto(s);" fails as a position with TeskErrBadParam, while
    // "goto(1, s);" has begun as two numbers and fails with TeskErrBadNum.
    const Case cases[] = {
        // One number
        { "move(1);", 0, grabber },
        { "move();", TeskErrLowParam, grabber },
        { "move(1, 2);", TeskErrOverParam, grabber },
        { "move(s);", TeskErrBadNum, grabber },
        { "move(b);", TeskErrBadNum, grabber },  // a boolean is no number
        { "move(p);", TeskErrBadNum, grabber },
        { "float r = sin(x);", 0, grabber },
        { "float r = pow(1);", TeskErrLowParam, grabber },
        { "float r = pow(1, i);", 0, grabber },
        { "float r = rand(1);", TeskErrOverParam, grabber },
        // Positions: a point, or two numbers
        { "goto(p);", 0, grabber },
        { "goto(1, 2);", 0, grabber },
        { "goto(1);", TeskErrLowParam, grabber },
        { "goto(1, s);", TeskErrBadNum, grabber },
        { "goto(s);", TeskErrBadParam, grabber },
        { "goto(o);", TeskErrBadParam, grabber },
        { "goto(p, 1, 2, 3);", 0, grabber },
        { "goto(p, 1, 2, 3, 4);", TeskErrOverParam, grabber },
        { "float d = distance(p, 1, 2);", 0, grabber },
        { "float d = distance(p);", TeskErrLowParam, grabber },
        { "float h = flatground(p);", TeskErrLowParam, grabber },
        { "point q = space();", 0, grabber },
        { "point q = space(p, 1, 2, 3);", 0, grabber },
        { "float t = topo(1, 2);", 0, grabber },
        // Optional arguments
        { "grab();", 0, grabber },
        { "drop(Behind);", 0, grabber },
        { "grab(1, 2);", TeskErrOverParam, grabber },
        { "aim(1);", 0, grabber },
        { "aim(1, 2, 3);", TeskErrOverParam, grabber },
        { "pendown();", 0, grabber },
        { "pendown(Red, 0.5);", 0, grabber },
        { "pendown(1, 2, 3);", TeskErrOverParam, grabber },
        { "shield(1);", TeskErrLowParam, grabber },
        { "shield(1, 2);", 0, grabber },
        // Strings
        { "send(\"a\", 1);", 0, grabber },
        { "send(\"a\");", TeskErrLowParam, grabber },
        { "send(1, 1);", TeskErrBadString, grabber },
        { "send(\"a\", 1, 2, 3);", TeskErrOverParam, grabber },
        { "float r = receive(s);", 0, grabber },
        { "float r = receive(1);", TeskErrBadString, grabber },
        { "bool t = testinfo(\"a\", 2);", 0, grabber },
        { "message(s, DisplayInfo);", 0, grabber },
        { "message(1);", 0, grabber },
        { "message(b);", TeskErrBadNum, grabber },
        { "playmusic(\"a\", 1);", 0, grabber },
        { "playmusic(1, 1);", TeskErrBadNum, grabber },
        { "string t = progfunc(\"a\");", 0, grabber },
        { "deletefile(s);", 0, grabber },
        // Types of objects
        { "bool d = detect(Titanium);", 0, grabber },
        { "bool d = detect(list);", TeskErrBadNum, grabber },
        { "bool d = detect();", TeskErrLowParam, grabber },
        { "object r = radar();", 0, grabber },
        { "object r = radar(list, 1, 2, 3, 4, 5, 6);", 0, grabber },
        { "object r = radar(1, 2, 3, 4, 5, 6, 7, 8);", TeskErrOverParam, grabber },
        { "object r = search(Titanium, p);", 0, grabber },
        { "object r = search(Titanium, 1, 2);", 0, grabber },
        { "object r = search();", TeskErrLowParam, grabber },
        { "object r = retobject(1);", 0, grabber },
        { "delete(1, 2, 0.5);", 0, grabber },
        { "delete(1, 2.5);", TeskErrBadNum, grabber },
        { "camerafocus(o);", 0, grabber },
        { "camerafocus();", TeskErrLowParam, grabber },
        // "produce": a first number is the short form; the long one needs a point
        { "produce(Titanium);", 0, grabber },
        { "produce(Titanium, 0.5);", 0, grabber },
        { "produce(1, 2, 3, 4);", TeskErrOverParam, grabber },
        { "produce(p, 0, Titanium);", 0, grabber },
        { "produce(p, 0, AlienAnt, \"ant.txt\", 1);", 0, grabber },
        { "produce(p, 0, Titanium, 3);", TeskErrBadString, grabber },
        // "fire" takes what the compiling robot fires with
        { "fire();", 0, grabber },
        { "fire(1);", 0, grabber },
        { "fire(p);", TeskErrBadNum, grabber },
        { "fire(1, 2);", TeskErrOverParam, grabber },
        { "fire(p);", 0, OBJECT_ALIENANT },
        { "fire(1, 2);", 0, OBJECT_ALIENANT },
        { "fire();", TeskErrLowParam, OBJECT_ALIENANT },
        { "fire();", 0, OBJECT_ALIENSPIDER },
        { "fire(1);", TeskErrOverParam, OBJECT_ALIENSPIDER },
        // Methods of the classes
        { "bool r = o.busy();", 0, grabber },
        { "bool r = o.busy(1);", TeskErrOverParam, grabber },
        { "o.factory(WheeledGrabber, \"program\");", 0, grabber },
        { "o.factory(WheeledGrabber, 2);", TeskErrBadNum, grabber },
        { "o.research(ResearchTracked);", 0, grabber },
        { "o.takeoff(1);", TeskErrOverParam, grabber },
        { "point q(1, 2);", 0, grabber },
        { "point q(1, 2, 3, 4);", TeskErrOverParam, grabber },
        { "file f(\"a.txt\", \"r\");", 0, grabber },
        { "file f(1);", TeskErrBadString, grabber },
        { "file f; bool open = f.open(\"a.txt\", \"w\");", 0, grabber },
        { "file f; bool open = f.open(1);", TeskErrBadString, grabber },
        { "file f; string line = f.readln();", 0, grabber },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.statement) + " by " + std::to_string(c.robot));
        // The robot is made before the program, because the check of "fire" asks for the type of
        // the robot that compiles.
        CObject* robot = Robot(c.robot);
        CScript* program = Program(robot, Body(Prelude() + c.statement));
        EXPECT_EQ(program->GetError(), c.expected);
        // The code and the flag must agree: a refused call leaves the program uncompiled, and a
        // row expecting 0 must really have compiled.
        EXPECT_EQ(program->GetCompile(), c.expected == 0);
    }
}

// An ordinary robot's "fire" takes a number and refuses a point, and the alien ant's does the
// reverse, so one call of each form shows which rule was applied.
TEST_F(ScriptCheckTest, AProgramOfNoRobotOrOfOneGoneIsCheckedAsAnOrdinaryRobots)
{
    // The checks receive the user pointer of the program's robot view: none bound, or the
    // mark of a robot deleted
    TeskClass* objectClass = TeskClass::Find("object");
    // The class is needed to build the type of the view below, so the test stops here without it.
    ASSERT_NE(objectClass, nullptr);
    for (void* user : { TeskUserNone, TeskUserDeleted })
    {
        // The program is given a bare pointer to this view. Declared first, the view is destroyed
        // after the program and outlives it.
        std::unique_ptr<TeskVar> view(TeskVar::Create("", TeskTypResult(TeskTypClass, objectClass)));
        // Must be set before Compile, since the checks read the mark while compiling.
        view->SetUserPtr(user);
        TeskProgram program(view.get());
        TeskStringArray externs;
        EXPECT_TRUE(program.Compile(Body("fire(1);").c_str(), externs, nullptr));
        // The point is declared in the statement itself, because this test does not put the
        // prelude in front.
        EXPECT_FALSE(program.Compile(Body("point q; fire(q);").c_str(), externs, nullptr));
    }
}

TEST_F(ScriptCheckTest, ANumberOrPositionThatIsNotFiniteStopsTheProgramBeforeAnyTaskIsAsked)
{
    std::vector<TaskOrder> orders;
    // Stands in for the start of every task: it notes the order, creates no task and answers with
    // an error. An order that slips past the check is thus seen in the list without the robot
    // doing anything. The list is captured by reference and has to live as long as tasks may be
    // started.
    CTaskManager::SetStarter([&orders](CObject*, const TaskOrder& order, CTask*&) {
        orders.push_back(order);
        return ERR_GENERIC;
    });
    // Each statement compiles, as nan is a number to the checks; only the value found at run time
    // is wrong. In the second, 1e38 * 10 exceeds the largest float, about 3.4e38, and becomes
    // infinity. Where a call takes several numbers, the bad one is tried in different places, as
    // in both arguments of "shield", so a routine testing only its first argument would be caught.
    const char* statements[] = {
        "move(nan);",
        "move(1e38 * 10);",  // a float that overflowed
        "turn(nan);",
        "wait(nan);",
        "goto(nan, 1);",
        "goto(1, 2, nan);",
        "point q; q.x = 1; q.y = nan; q.z = 0; goto(q);",
        "send(\"a\", nan);",
        "float r = receive(\"a\", nan);",
        "aim(nan);",
        "fire(nan);",
        "shield(1, nan);",
        "shield(nan, 20);",
        "pendown(Red, nan);",
        "pencolor(nan);",
        "penwidth(nan);",
        "int n = nan; build(n);",
        "grab(nan);",
    };
    for (const char* statement : statements)
    {
        SCOPED_TRACE(statement);
        // One list serves all statements, so it is emptied before each.
        orders.clear();
        CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
        CScript* program = Program(robot, Body(statement));
        // A refusal at compile time would also leave an error and no orders; this makes sure that
        // the program got as far as running.
        ASSERT_TRUE(program->GetCompile());
        // Pen settings are changed on the robot itself and would not show up as an order, so the
        // width is kept for comparison.
        const float widthBefore = robot->GetTraceWidth();
        EXPECT_TRUE(RunToEnd(program, robot, 1.0f));
        EXPECT_EQ(program->GetError(), TeskErrNan);
        EXPECT_TRUE(orders.empty()) << "no task was asked for";
        EXPECT_EQ(shieldSlot, nullptr);
        // Had "penwidth(nan);" stored its value, this would fail too, since nan equals nothing,
        // not even itself.
        EXPECT_FLOAT_EQ(robot->GetTraceWidth(), widthBefore);
    }
}

} // namespace
