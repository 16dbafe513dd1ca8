// Classes and instances: the host's classes with their update callback, deleted game objects,
// external methods and destructors, identities, the lock of synchronized methods, releases,
// and programs whose code is freed while other programs use it.
#include "tesk_host.h"
#include "tesk_programs.h"

#include "Tesk/TeskClass.h"
#include "Tesk/TeskStack.h"
#include "Tesk/TeskState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
// A game object as the host keeps it.
struct Robot
{
    int id = 0;          // its number
    float energy = 0.0f; // energy level
    float x = 0.0f;      // position
};

int g_updates = 0;            // calls of the update callback
TeskVar* g_cargo = nullptr;   // the instance "cargo()" answers
int g_busyVersion = 0;        // which registration of "busy" answered
int g_fileDestructors = 0;    // runs of the destructor of "file"

// Runs when a program reads a field of a bound instance. The robot is the pointer that SetUserPtr
// stored, so it must outlive that binding. The fields are written with GetItem and SetVal, which
// work although they are registered as TeskReadOnly: that access holds for program text, not for
// the host.
void UpdateObject(TeskVar* instance, void* user)
{
    Robot* robot = static_cast<Robot*>(user);
    instance->GetItem("id")->SetValInt(robot->id);
    instance->GetItem("energyLevel")->SetValFloat(robot->energy);
    instance->GetItem("position")->GetItem("x")->SetValFloat(robot->x);
    g_updates++;
}

// A null argument list means a call without arguments. The answer is the result type of the call,
// or an error code when an argument is given. The boolean declared here is why print shows the 1
// stored by RunBusySecond as "true".
TeskTypResult CheckNoArgument(TeskVar*, TeskVar*& args)
{
    return args == nullptr ? TeskTypResult(TeskTypBoolean) : TeskTypResult(TeskErrOverParam);
}

bool RunBusyFirst(TeskVar*, TeskVar*, TeskVar* result, int&)
{
    g_busyVersion = 1;
    result->SetValInt(0);
    return true;
}

bool RunBusySecond(TeskVar*, TeskVar*, TeskVar* result, int&)
{
    g_busyVersion = 2;
    result->SetValInt(1);
    return true;
}

// Looks the class up by name, so "object" must be registered before this check runs.
TeskTypResult CheckCargo(TeskVar*& args, void*)
{
    return args == nullptr ? TeskTypResult(TeskTypPointer, TeskClass::Find("object")) : TeskTypResult(TeskErrOverParam);
}

// Hands out the very instance that g_cargo holds, not a copy, so a later change of its user
// pointer shows through the program's reference. g_cargo must be set before a program calls
// "cargo()".
bool RunCargo(TeskVar*, TeskVar* result, int&, void*)
{
    result->SetPointer(g_cargo->GetPointer());
    return true;
}

// Shared by the constructor, the destructor and "writeln" of "file". It looks at the first
// argument alone and accepts a call without one, so a function that needs the text has to test for
// null itself, as RunFileWrite does.
TeskTypResult CheckOptionalString(TeskVar*, TeskVar*& args)
{
    if (args != nullptr && args->GetType() != TeskTypString)
        return TeskTypResult(TeskErrBadString);
    return TeskTypResult(TeskTypVoid);
}

// The name is stored in the instance, where RunFileWrite finds it again. "file h()" brings a null
// argument list and gets the name "none".
bool RunFileConstruct(TeskVar* object, TeskVar* args, TeskVar*, int&)
{
    object->GetItem("name")->SetValString(args != nullptr ? args->GetValString() : TeskString("none"));
    return true;
}

// Leaves two traces: the counter tells how often it ran, the text in the output tells when,
// relative to what the program prints.
bool RunFileDestruct(TeskVar*, TeskVar*, TeskVar*, int&)
{
    g_fileDestructors++;
    TeskTestHost::Output() += "~file\n";
    return true;
}

bool RunFileWrite(TeskVar* object, TeskVar* args, TeskVar*, int& exception)
{
    if (args == nullptr)
    {
        // CheckOptionalString lets a call without text pass, so the missing argument is reported
        // here, as an error code together with the result false.
        exception = TeskErrLowParam;
        return false;
    }
    TeskTestHost::Output() += std::string(object->GetItem("name")->GetValString().CStr()) + ":" +
                              args->GetValString().CStr() + "\n";
    return true;
}

// The host's classes of the game: "object", refreshed from its robot, and "file", with methods.
class TeskHostClasses : public ::testing::Test
{
protected:
    TeskTestHost host;
    TeskClass* object = nullptr;
    TeskClass* file = nullptr;

    void SetUp() override
    {
        // The counters are globals shared by the tests, so they start again from zero for each
        // one.
        g_updates = 0;
        g_fileDestructors = 0;
        object = new TeskClass("object", nullptr, false);
        object->AddItem("category", TeskTypResult(TeskTypInt), TeskReadOnly);
        object->AddItem("position", TeskTypResult(TeskTypClass, "point"), TeskReadOnly);
        object->AddItem("energyLevel", TeskTypResult(TeskTypFloat), TeskReadOnly);
        // A reference to another "object", unlike "position", which is of class type and gives
        // each instance its own "point".
        object->AddItem("load", TeskTypResult(TeskTypPointer, object), TeskReadOnly);
        object->AddItem("id", TeskTypResult(TeskTypInt), TeskReadOnly);
        object->AddFunction("busy", &RunBusyFirst, &CheckNoArgument);
        // A test may call AddUpdateFunc again to put its own callback in place of this one.
        object->AddUpdateFunc(&UpdateObject);
        file = new TeskClass("file", nullptr, false);
        file->AddItem("name", TeskTypResult(TeskTypString), TeskReadOnly);
        // The constructor is registered under the name of the class, and the destructor under that
        // name with a tilde in front.
        file->AddFunction("file", &RunFileConstruct, &CheckOptionalString);
        file->AddFunction("~file", &RunFileDestruct, &CheckOptionalString);
        file->AddFunction("writeln", &RunFileWrite, &CheckOptionalString);
        TeskProgram::AddFunction("cargo", &RunCargo, &CheckCargo);
    }

    // The instance belongs to a local variable of the test, which is gone by the time TearDown
    // runs. Clearing the pointer keeps the next test from seeing a dead instance.
    void TearDown() override { g_cargo = nullptr; }

    // Compiles and starts a program, failing the test when it does not compile.
    static void Load(TeskProgram& program, const std::string& source, const char* entry = "main")
    {
        // A failed assertion leaves only this function, not the test that called it, which goes on
        // with a program that was not started.
        TeskStringArray externs;
        ASSERT_TRUE(program.Compile(source.c_str(), externs)) << program.GetError();
        ASSERT_TRUE(program.Start(entry));
    }
};
} // namespace

TEST_F(TeskHostClasses, TheUpdateCallbackRefreshesWhatAProgramReads)
{
    Robot robot{7, 0.5f, 3.0f};
    // Declared before the program, so it is destroyed after it: the program keeps using this
    // instance as its "this".
    std::unique_ptr<TeskVar> self(TeskVar::Create("robot", object));
    self->SetUserPtr(&robot);
    TeskProgram program(self.get());
    Load(program, "extern void object::Main() { print(id); print(energyLevel); waitn(1); print(energyLevel);"
                  "print(position.x); print(this.id); }",
         "Main");
    // Runs to waitn(1), having printed 7 and 0.50. The robot then changes behind the program's
    // back, and the second run must print 0.25 and 4.00 without any call from the test that copies
    // the new values over.
    EXPECT_FALSE(program.Run());
    robot.energy = 0.25f;
    robot.x = 4.0f;
    EXPECT_TRUE(program.Run());
    EXPECT_EQ(program.GetError(), 0);
    EXPECT_EQ(TeskTestHost::Output(), "7\n0.50\n0.25\n4.00\n7\n");
    EXPECT_GT(g_updates, 0);
}

// A refresh that changes a field at each read: the left value of an operator keeps what it
// was read as when the right operand's read refreshes the object again.
void UpdateTicking(TeskVar* instance, void*)
{
    // Each refresh gives "id" the next number. In "id - id" the left side reads some k and the
    // right side k + 1, which makes -1. If the left value were still tied to the field, both sides
    // would be k + 1 and the result 0.
    instance->GetItem("id")->SetValInt(++g_updates);
}

TEST_F(TeskHostClasses, ALeftValueKeepsWhatItWasReadAsWhenTheRightReadRefreshes)
{
    object->AddUpdateFunc(&UpdateTicking);
    // Its contents do not matter, but the instance needs a user pointer to a real object, because
    // an unbound one is not refreshed.
    Robot robot;
    std::unique_ptr<TeskVar> self(TeskVar::Create("robot", object));
    self->SetUserPtr(&robot);
    TeskProgram program(self.get());
    Load(program, "extern void object::Main() { print(id - id); print(this.id - id < 0); object o = this;"
                  " print(o.id - o.id); }",
         "Main");
    EXPECT_TRUE(program.Run());
    EXPECT_EQ(program.GetError(), 0);
    EXPECT_EQ(TeskTestHost::Output(), "-1\ntrue\n-1\n");
}

TEST_F(TeskHostClasses, OnlyAnInstanceBoundToAGameObjectIsRefreshed)
{
    Robot robot{1, 0.0f, 0.0f};
    std::unique_ptr<TeskVar> instance(TeskVar::Create("", object));
    struct Case
    {
        void* user;  // the instance's user pointer
        int updates; // calls of the callback that a read makes
    };
    // TeskUserNone and TeskUserDeleted are marks rather than objects. Calling the callback with
    // them would make UpdateObject read a Robot where there is none.
    const Case cases[] = {{TeskUserNone, 0}, {&robot, 1}, {TeskUserDeleted, 0}};
    for (const Case& c : cases)
    {
        instance->SetUserPtr(c.user);
        // The counter runs on through the cases, so each case is measured by the difference.
        int before = g_updates;
        // The first argument is the same robot in each case, so the differing counts can come only
        // from the instance's own user pointer.
        instance->Maj(&robot, false);
        EXPECT_EQ(g_updates - before, c.updates);
    }
}

TEST_F(TeskHostClasses, AReferenceToADeletedGameObjectEqualsNullAndItsFieldsAreIllegal)
{
    Robot cargo{42, 1.0f, 0.0f};
    std::unique_ptr<TeskVar> cargoVar(TeskVar::Create("cargo", object));
    cargoVar->SetUserPtr(&cargo);
    g_cargo = cargoVar.get();
    // Kept in a variable because the error positions are offsets into this whole text, including
    // what Main() puts around the statements.
    std::string source = Main("object c = cargo(); print(c == null); print(c.id); waitn(1); print(c == null); print(c.id);");
    TeskProgram program;
    Load(program, source);
    EXPECT_FALSE(program.Run());
    // The host marks the game object as deleted but keeps the instance, so the reference in the
    // program still points at something that can be asked. From here it compares equal to null.
    cargoVar->SetUserPtr(TeskUserDeleted);
    // Run also answers true when an error ends the program. The comparison still prints "true",
    // then reading c.id stops the program before it can print a fourth line.
    EXPECT_TRUE(program.Run());
    EXPECT_EQ(TeskTestHost::Output(), "false\n42\ntrue\n");
    int code, start, end;
    program.GetError(code, start, end);
    EXPECT_EQ(code, TeskErrDeletedPtr);
    // The end offset is exclusive, and the marked text is the reference "c", not the field "id".
    EXPECT_EQ(source.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)), "c");
}

TEST_F(TeskHostClasses, ReadOnlyFieldsAreReadButNotWrittenByPrograms)
{
    struct Case
    {
        const char* text;  // a function of the class "object"
        int error;         // the compile error
    };
    // The first text only reads and must compile. The others write through the bare name, through
    // a reference, on the left side of a larger expression and with an increment, so that no form
    // of writing listed here slips past the check.
    const Case cases[] = {
        {"extern void object::Main() { float e = energyLevel + position.x; object o = this; int i = o.id; }", 0},
        {"extern void object::Main() { energyLevel = 1; }", TeskErrPrivate},
        {"extern void object::Main() { object o = this; o.energyLevel = 2; }", TeskErrPrivate},
        {"extern void object::Main() { object a = this; float b = 1; a.energyLevel + b = 3; }", TeskErrPrivate},
        {"extern void object::Main() { id++; }", TeskErrPrivate},
    };
    for (const Case& c : cases)
    {
        TeskProgram program;
        TeskStringArray externs;
        std::string text = c.text;
        EXPECT_EQ(program.Compile(text.c_str(), externs), c.error == 0) << text;
        int code, start, end;
        program.GetError(code, start, end);
        EXPECT_EQ(code, c.error) << text;
        if (c.error != 0)
        {
            // The error must mark the field itself and not the whole assignment: in "a.energyLevel
            // + b = 3" the slice is "energyLevel".
            std::string slice = text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
            EXPECT_TRUE(slice == "energyLevel" || slice == "id") << text << " at " << slice;
        }
    }
}

TEST_F(TeskHostClasses, ExternalMethodsAndTheExternalDestructorOfTheLastRelease)
{
    // While g still refers to the first file, "f = null" destroys nothing, so 1 is printed before
    // "~file". Setting g to null is the last release and runs the destructor before 2 is printed.
    // The file h is released when main ends, which gives the second "~file".
    TeskRunResult r = TeskTestHost::Run(Main("file f(\"log\"); f.writeln(\"a\"); f.writeln(\"b\"); file g = f; f = null;"
                                             "print(1); g = null; print(2); file h(); h.writeln(\"c\");"),
                                        100);
    ASSERT_TRUE(r.compiled) << r.error;
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(r.output, "log:a\nlog:b\n1\n~file\n2\nnone:c\n~file\n");
    EXPECT_EQ(g_fileDestructors, 2);
}

TEST_F(TeskHostClasses, RegisteringAMethodTwiceKeepsTheSecond)
{
    // SetUp has already registered RunBusyFirst under this name. The two functions answer 0 and 1,
    // so the printed value shows which one ran, and g_busyVersion confirms it from the host's
    // side.
    object->AddFunction("busy", &RunBusySecond, &CheckNoArgument);
    TeskRunResult r = TeskTestHost::Run(Main("object o = new object(); print(o.busy());"), 100);
    EXPECT_EQ(r.output, "true\n");
    EXPECT_EQ(g_busyVersion, 2);
}

TEST_F(TeskHostClasses, CreateGivesAReferenceToANewInstanceFoundAgainByItsIdentity)
{
    // For "object", Create makes the instance as well and returns a variable that refers to it.
    // For "point" below, the variable is of class type and its instance has the identity 0.
    std::unique_ptr<TeskVar> robot(TeskVar::Create("robot", object));
    ASSERT_EQ(robot->GetType(), TeskTypPointer);
    TeskVarClass* instance = robot->GetPointer();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->GetClass(), object);
    EXPECT_GE(instance->GetIdent(), 10000);
    EXPECT_EQ(instance->GetUserPtr(), TeskUserNone);
    // The game numbers its objects itself; the counter then stays above what it set.
    robot->SetIdent(2000000);
    EXPECT_EQ(TeskVarClass::Find(2000000), instance);
    EXPECT_GT(TeskVar::NextUniqNum(), 2000000);

    std::unique_ptr<TeskVar> point(TeskVar::Create("p", TeskClass::Find("point")));
    EXPECT_EQ(point->GetType(), TeskTypClass);
    EXPECT_EQ(point->GetPointer()->GetIdent(), 0);
    // A class type without a class cannot be built, and Create answers null instead of a half-made
    // variable.
    EXPECT_EQ(TeskVar::Create("x", TeskTypClass, nullptr), nullptr);
}

TEST_F(TeskHostClasses, AFieldOfClassTypeGivesEveryInstanceItsOwnInstance)
{
    TeskClass* arm = new TeskClass("arm", nullptr, false);
    arm->AddItem("length", TeskTypResult(TeskTypFloat), TeskPublic);
    TeskClass* crane = new TeskClass("crane", nullptr, false);
    // Class type, not pointer type: creating a crane also creates its arm. With a pointer type the
    // field would be a reference, which two cranes could share.
    crane->AddItem("arm", TeskTypResult(TeskTypClass, arm), TeskPublic);
    std::unique_ptr<TeskVar> a(TeskVar::Create("a", crane));
    std::unique_ptr<TeskVar> b(TeskVar::Create("b", crane));
    TeskVarClass* armA = a->GetItem("arm")->GetPointer();
    ASSERT_NE(armA, nullptr);
    EXPECT_NE(armA, b->GetItem("arm")->GetPointer());
    // The same rule seen from a program: setting the length of c's arm leaves d with a different
    // arm, and c reads back 2.00.
    TeskRunResult r = TeskTestHost::Run(Main("crane c = new crane(); crane d = new crane(); c.arm.length = 2;"
                                             "print(d.arm == c.arm); print(c.arm.length);"),
                                        100);
    EXPECT_EQ(r.output, "false\n2.00\n");
}

TEST_F(TeskHostClasses, FieldsOfAClassAreNumberedAfterItsParentsFields)
{
    TeskClass* base = new TeskClass("base", nullptr, false);
    for (const char* name : {"a", "b", "c"})
        base->AddItem(name, TeskTypResult(TeskTypInt), TeskPublic);
    TeskClass* derived = new TeskClass("derived", base, false);
    derived->AddItem("own", TeskTypResult(TeskTypInt), TeskPublic);
    // Numbers start at 1, so a, b and c take 1 to 3 and the child's first own field takes 4. An
    // inherited field keeps its number when it is looked up through the child.
    EXPECT_EQ(derived->GetItem("own")->GetUniqNum(), 4);
    EXPECT_EQ(derived->GetItem("b")->GetUniqNum(), 2);
    TeskProgram program;
    TeskStringArray externs;
    ASSERT_TRUE(program.Compile("public class Q extends base { int q; } extern void main() {}", externs));
    // A class declared in program text goes on counting after a parent from the host in the same
    // way. "own" and "q" both have the number 4, so a number identifies a field only within one
    // line of parents.
    EXPECT_EQ(TeskClass::Find("Q")->GetItem("q")->GetUniqNum(), 4);
}

TEST_F(TeskHostClasses, AClassNameIsTakenUntilItsProgramDropsIt)
{
    TeskProgram first;
    TeskProgram second;
    TeskStringArray externs;
    ASSERT_TRUE(first.Compile("public class A { int v; } extern void main() {}", externs));
    EXPECT_FALSE(second.Compile("public class A { int w; } extern void main() {}", externs));
    EXPECT_EQ(second.GetError(), TeskErrRedefClass);
    // Compiling again drops the program's former classes, which makes the name free for the second
    // program.
    ASSERT_TRUE(first.Compile("extern void main() {}", externs));
    EXPECT_TRUE(second.Compile("public class A { int w; } extern void main() {}", externs));
    EXPECT_NE(TeskClass::Find("A")->GetItem("w"), nullptr);
}

// Locks -------------------------------------------------------------------------------------

TEST_F(TeskHostClasses, TheLockQueueHoldsTheHolderAndFourWaiters)
{
    TeskClass* pump = new TeskClass("pump", nullptr, false);
    std::vector<std::unique_ptr<TeskProgram>> programs;
    // One program more than the lock has places for: a holder, four waiters and a sixth that is
    // turned away.
    for (int i = 0; i < 6; ++i)
        programs.emplace_back(new TeskProgram());
    TeskProgram* p[6];
    for (int i = 0; i < 6; ++i)
        p[i] = programs[static_cast<size_t>(i)].get();

    EXPECT_TRUE(pump->Lock(p[0]));
    // A failed attempt also takes a place in the queue while there is room. That holds for p[1] to
    // p[4], but not for p[5].
    for (int i = 1; i < 6; ++i)
        EXPECT_FALSE(pump->Lock(p[i]));
    // The holder may enter again and must then unlock as often as it locked: after the first
    // Unlock it still holds the lock, after the second the lock is free.
    EXPECT_TRUE(pump->Lock(p[0])); // entered again
    pump->Unlock();
    EXPECT_TRUE(pump->HoldsLock(p[0]));
    pump->Unlock();
    // The first waiter takes the lock at its next attempt; the sixth found no room before
    // and asks again: now it is queued behind the others.
    EXPECT_FALSE(pump->Lock(p[5]));
    // The lock is free at this moment, yet p[2] is refused because p[1] stands in front of it.
    // Unlocking hands the lock to nobody; the first waiter has to ask.
    EXPECT_FALSE(pump->Lock(p[2]));
    EXPECT_TRUE(pump->Lock(p[1]));
    // Takes only the program, not the class, and gives up the lock that this program holds.
    TeskClass::FreeLock(p[1]);
    EXPECT_FALSE(pump->Lock(p[3]));
    EXPECT_TRUE(pump->Lock(p[2]));
    // A program deleted while waiting leaves the queue.
    programs[3].reset();
    pump->Unlock();
    // p[3] stood in front of p[4]. If its deletion had left its place occupied, p[4] would be
    // refused here.
    EXPECT_TRUE(pump->Lock(p[4]));
}

namespace
{
// The wait between the two prints makes the holder pause inside the method, which gives the other
// programs the chance to enter if the lock failed.
const char* const kPumpLibrary =
    "public class Pump { synchronized void work(int n) { print(\"in \" + n); waitn(2); print(\"out \" + n); } }"
    "extern void main() {}";

// Each program creates its own Pump, and they still exclude one another, because the lock belongs
// to the class and not to the instance.
std::string PumpUser(int n)
{
    return "extern void main() { Pump p = new Pump(); p.work(" + std::to_string(n) + "); }";
}
} // namespace

TEST_F(TeskHostClasses, SixProgramsRunASynchronizedMethodOneAtATime)
{
    TeskProgram library;
    TeskStringArray externs;
    ASSERT_TRUE(library.Compile(kPumpLibrary, externs));
    std::vector<std::unique_ptr<TeskProgram>> users;
    for (int i = 0; i < 6; ++i)
    {
        users.emplace_back(new TeskProgram());
        Load(*users.back(), PumpUser(i));
    }
    std::vector<bool> done(6, false);
    // The programs take turns, and a finished one is not run again. The fixed number of rounds
    // turns a lock that is never freed into a failed test instead of an endless loop.
    for (int round = 0; round < 100; ++round)
        for (int i = 0; i < 6; ++i)
            if (!done[static_cast<size_t>(i)])
                done[static_cast<size_t>(i)] = users[static_cast<size_t>(i)]->Run();
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(done[static_cast<size_t>(i)]);
    EXPECT_EQ(TeskTestHost::Output(), "in 0\nout 0\nin 1\nout 1\nin 2\nout 2\nin 3\nout 3\nin 4\nout 4\nin 5\nout 5\n");
}

TEST_F(TeskHostClasses, AProgramLeavingASynchronizedMethodAnyWayFreesTheLock)
{
    struct Case
    {
        const char* name;                 // how the program inside the method leaves
        // Takes the owning pointer by reference so that the "Delete" case can destroy the program.
        void (*leave)(std::unique_ptr<TeskProgram>&);
    };
    const Case cases[] = {
        {"Stop", [](std::unique_ptr<TeskProgram>& p) { p->Stop(); }},
        {"Start", [](std::unique_ptr<TeskProgram>& p) { p->Start("main"); }},
        {"Compile",
         [](std::unique_ptr<TeskProgram>& p) {
             TeskStringArray externs;
             p->Compile("extern void main() {}", externs);
         }},
        {"Delete", [](std::unique_ptr<TeskProgram>& p) { p.reset(); }},
        {"RestoreState",
         [](std::unique_ptr<TeskProgram>& p) {
             FILE* file = std::tmpfile();
             WriteWord(file, 105);
             WriteWord(file, 0);
             // RestoreState reads from the current position, which stands behind the two words
             // just written.
             std::rewind(file);
             p->RestoreState(file);
             std::fclose(file);
         }},
    };
    TeskProgram library;
    TeskStringArray externs;
    ASSERT_TRUE(library.Compile(kPumpLibrary, externs));
    for (const Case& c : cases)
    {
        TeskTestHost::Output().clear();
        std::unique_ptr<TeskProgram> inside(new TeskProgram());
        Load(*inside, PumpUser(0));
        TeskProgram waiting;
        Load(waiting, PumpUser(1));
        // The first program enters the method and pauses there holding the lock, then the second
        // one queues for it. Each way of leaving is tried from this position.
        EXPECT_FALSE(inside->Run());
        EXPECT_FALSE(waiting.Run());
        c.leave(inside);
        // The answer is false both for a program still queued and for one pausing inside the
        // method. The line "in 1" in the output tells that it got in.
        EXPECT_FALSE(waiting.Run()) << c.name;
        EXPECT_EQ(TeskTestHost::Output(), "in 0\nin 1\n") << c.name;
    }
}

TEST_F(TeskHostClasses, AProgramThatAbandonsASynchronizedCallLeavesTheLockToTheOthers)
{
    // A catch clause watching over the call ends it from outside, while the program holds the
    // lock or waits for it.
    const std::string abandoning =
        "extern void main() { Pump p = new Pump(); try { p.work(9); } catch (flag()) { print(\"gave up\"); } }";
    struct Case
    {
        const char* name;             // where the abandoning program is
        std::vector<std::string> in;  // the programs, in the order they run
        const char* output;           // what they print
    };
    // In the second case the abandoning program stands in the queue between the other two. Its
    // place must go away with its call, or program 2 would wait behind it and never print "in 2".
    const Case cases[] = {
        {"Holding", {abandoning, PumpUser(1)}, "in 9\ngave up\nin 1\nout 1\n"},
        {"Waiting", {PumpUser(0), abandoning, PumpUser(2)}, "in 0\ngave up\nout 0\nin 2\nout 2\n"},
    };
    TeskProgram library;
    TeskStringArray externs;
    ASSERT_TRUE(library.Compile(kPumpLibrary, externs));
    for (const Case& c : cases)
    {
        TeskTestHost::Output().clear();
        TeskTestHost::Flag() = false;
        std::vector<std::unique_ptr<TeskProgram>> programs;
        for (const std::string& text : c.in)
        {
            programs.emplace_back(new TeskProgram());
            Load(*programs.back(), text);
        }
        std::vector<bool> done(programs.size(), false);
        for (int round = 0; round < 20; ++round)
        {
            // In round 0 the flag is down, so each program reaches its place inside the method or
            // in the queue. From round 1 on the catch clause sees flag() as true and ends the
            // call.
            TeskTestHost::Flag() = round > 0;
            for (size_t i = 0; i < programs.size(); ++i)
                if (!done[i])
                    done[i] = programs[i]->Run();
        }
        for (size_t i = 0; i < programs.size(); ++i)
            EXPECT_TRUE(done[i]) << c.name << " " << i;
        EXPECT_EQ(TeskTestHost::Output(), c.output) << c.name;
    }
    // The flag belongs to the host and outlives this test, so it is put back down.
    TeskTestHost::Flag() = false;
}

TEST_F(TeskHostClasses, AnErrorInsideASynchronizedMethodFreesTheLock)
{
    TeskProgram library;
    TeskStringArray externs;
    ASSERT_TRUE(library.Compile("public class Pump { synchronized void work(int n) { print(\"in \" + n); waitn(1);"
                                "fail(n); } } extern void main() {}",
                                externs));
    TeskProgram first;
    TeskProgram second;
    Load(first, PumpUser(7));
    Load(second, PumpUser(8));
    EXPECT_FALSE(first.Run());
    EXPECT_FALSE(second.Run());
    // fail(7) ends the program with error 7 while it is inside the method. The next run of the
    // second program enters and prints "in 8", then pauses at its own wait, so its fail(8) is not
    // reached.
    EXPECT_TRUE(first.Run());
    EXPECT_EQ(first.GetError(), 7);
    EXPECT_FALSE(second.Run());
    EXPECT_EQ(TeskTestHost::Output(), "in 7\nin 8\n");
}

TEST_F(TeskHostClasses, AnErrorInAMethodOfAnotherProgramPointsAtTheCall)
{
    TeskProgram library;
    TeskStringArray externs;
    ASSERT_TRUE(library.Compile("public class Lib { int v = 2; int bad() { return v / (v - v); } } extern void main() {}",
                                externs));
    // The division 2 / (2 - 2) fails in the library's text, whose offsets would mean nothing in
    // this one. The error must therefore mark "bad", the name in the user's own call.
    const std::string source = Main("Lib l = new Lib(); int c = 1; c += l.bad(); print(c);");
    for (bool framesAlways : {false, true})
    {
        TeskShared().framesAlways = framesAlways;
        TeskProgram user;
        Load(user, source);
        for (int step = 0; step < 100 && !user.Run(); ++step)
        {
        }
        // Reset before the checks, because a failing ASSERT leaves the test at once and would
        // leave the option switched on in the shared state.
        TeskShared().framesAlways = false;
        int code, start, end;
        user.GetError(code, start, end);
        EXPECT_EQ(code, TeskErrZeroDiv) << "frames always: " << framesAlways;
        // A negative start would turn into a huge size_t and make substr throw.
        ASSERT_GE(start, 0);
        EXPECT_EQ(source.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)), "bad")
            << "frames always: " << framesAlways;
    }
    EXPECT_EQ(TeskTestHost::Output(), "");
}

// Releases ----------------------------------------------------------------------------------

TEST_F(TeskHostClasses, TheDestructorRunsOnceOnTheLastRelease)
{
    {
        // The inner block deletes the program, and its class with it, before the output is
        // compared. "keep" still refers to the second instance then, so a repeated destructor call
        // would show up as a third "bye".
        TeskProgram program;
        Load(program, "public class R { static R keep = null; void R() {} void ~R() { print(\"bye\"); keep = this; }"
                      "void drop() { keep = null; } }"
                      "extern void main() { R a = new R(); R b = a; a = null; print(\"mid\"); b = null; print(\"kept\");"
                      "R c = new R(); c.drop(); print(\"end\"); }");
        EXPECT_TRUE(program.Run());
        EXPECT_EQ(program.GetError(), 0);
    }
    // The first instance was kept alive by its destructor and freed by drop() without a second
    // call; the second one's destructor ran when main ended, and it was freed with its class.
    EXPECT_EQ(TeskTestHost::Output(), "mid\nbye\nkept\nend\nbye\n");
}

TEST_F(TeskHostClasses, LongChainsAndDestructorCascadesAreReleasedOneAfterTheOther)
{
    // Setting head to null releases 50000 nodes, each holding the last reference to the next.
    // Nested releases would go one call deeper per node and could exhaust the native stack.
    TeskRunResult chain = TeskTestHost::Run(
        "public class Node { Node next; } extern void main() { Node head = null;"
        "for (int i = 0; i < 50000; i++) { Node n = new Node(); n.next = head; head = n; } head = null; print(\"freed\"); }",
        1000000000);
    EXPECT_EQ(chain.output, "freed\n");
    EXPECT_EQ(chain.error, 0);
    // The same chain with a destructor in each link. The count is read through "probe", which is
    // still alive at that point, so it adds nothing to the 2000.
    TeskRunResult cascade = TeskTestHost::Run(
        "public class D { D next; static int count = 0; void D() {} void ~D() { count++; } }"
        "extern void main() { D head = null; for (int i = 0; i < 2000; i++) { D n = new D(); n.next = head; head = n; }"
        "head = null; D probe = new D(); print(probe.count); }",
        1000000000);
    EXPECT_EQ(cascade.output, "2000\n");
    EXPECT_EQ(cascade.error, 0);
}

// Freeing code that other programs use ------------------------------------------------------

TEST_F(TeskHostClasses, FreeingAProgramsCodeStopsTheProgramsRunningItAndSparesTheOthers)
{
    struct Case
    {
        const char* name;    // what the second program does with the first program's code
        const char* library; // the first program
        const char* user;    // the second program
        bool deleteLibrary;  // the library is deleted (else compiled again)
        bool stopped;        // the user is stopped (else it runs on)
        const char* output;  // what the user prints in all
    };
    // In the first three cases the user is paused inside the library's code, so it is stopped and
    // "after" is not printed. In the last it pauses in its own main and holds only an instance:
    // the call of show() then prints nothing, the field v is still read as 3, and the program ends
    // without error.
    const Case cases[] = {
        {"InsideAPublicFunction", "public void slow() { waitn(5); print(\"slow\"); }",
         "extern void main() { slow(); print(\"after\"); }", false, true, ""},
        {"InsideAPublicFunctionOfADeletedProgram", "public void slow() { waitn(5); print(\"slow\"); }",
         "extern void main() { slow(); print(\"after\"); }", true, true, ""},
        {"InsideAMethod", "public class Slow { void work() { waitn(3); print(\"w\"); } } extern void main() {}",
         "extern void main() { Slow s = new Slow(); s.work(); print(\"after\"); }", false, true, ""},
        {"HoldingAnInstance", "public class Box { int v = 3; void show() { print(\"show\"); } } extern void main() {}",
         "extern void main() { Box b = new Box(); waitn(1); b.show(); print(b.v); }", true, false, "3\n"},
    };
    for (const Case& c : cases)
    {
        TeskTestHost::Output().clear();
        std::unique_ptr<TeskProgram> library(new TeskProgram());
        TeskStringArray externs;
        ASSERT_TRUE(library->Compile(c.library, externs)) << c.name;
        TeskProgram user;
        Load(user, c.user);
        // Brings the user to its wait, so that the library's code or instance is in use when it is
        // freed.
        EXPECT_FALSE(user.Run()) << c.name;
        if (c.deleteLibrary)
            library.reset();
        else
            ASSERT_TRUE(library->Compile("extern void main() {}", externs));
        int steps = 0;
        while (!user.Run() && ++steps < 100)
        {
        }
        EXPECT_EQ(user.GetError(), c.stopped ? TeskErrNoRun : 0) << c.name;
        EXPECT_EQ(TeskTestHost::Output(), c.output) << c.name;
    }
}

TEST_F(TeskHostClasses, CodeCompiledAgainstAFormerDeclarationStopsWhereTheKindsNoLongerFit)
{
    // The first program declares a class or a public function, the second one uses it and runs
    // on while the first is compiled again with other declarations.
    struct Case
    {
        const char* name;   // what changed
        const char* before; // the declarations the user was compiled against
        const char* after;  // the declarations compiled while it runs
        const char* use;    // what the user does with them, again and again
        int error;          // the error that stops the user, 0 when it runs on
        const char* output; // what the user prints in all
        const char* child = ""; // a class of the user's that extends the declared one
    };
    // Compiled while H has the single field a, so the child's own c gets number 2. A field added
    // to H later takes a number that the child's code already uses.
    const char* const kChild = "public class C extends H { int c = 2; int sum() { return a + c; } }";
    // A user that runs on prints once before the change and once in each of the four steps after
    // it. In "TheSameKinds", n is first 0 + 1 = 1 and then 5 + 2 = 7 four times. A user that stops
    // prints only the first value. "ANumberFieldInFrontOfTheOthers" shows that comparing kinds is
    // not enough: the new x is an int with the number a had, and the read must still fail.
    const Case cases[] = {
        {"AFieldOfAnotherKind", "public class H { int n = 0; }", "public class H { string n = \"s\"; }",
         "H h = new H(); h.n -= 1; print(h.n);", TeskErrUndefItem, "-1\n"},
        {"AFieldInFrontOfTheOthers", "public class H { int a[]; }", "public class H { int x; int a[]; }",
         "H h = new H(); h.a[1] = 2; print(h.a[1]);", TeskErrUndefItem, "2\n"},
        {"ANumberFieldInFrontOfTheOthers", "public class H { int a = 1; }", "public class H { int x = 7; int a = 1; }",
         "H h = new H(); h.a += 1; print(h.a);", TeskErrUndefItem, "2\n"},
        {"ElementsOfAnotherKind", "public class H { int a[]; }", "public class H { string a[]; }",
         "H h = new H(); h.a[0] = 2; h.a[0] -= 1; print(h.a[0]);", TeskErrUndefItem, "1\n"},
        {"AResultOfAnotherKind", "public int f() { return 1; }", "public string f() { return \"s\"; }",
         "int x = f(); x -= 1; print(x);", TeskErrUndefFunc, "0\n"},
        // A release finds the destructor it called before by its identity, which the new
        // declaration no longer has.
        {"ADestructorDeclaredAgain", "public class H { void ~H() { print(\"old\"); } }",
         "public class H { void ~H() { print(\"new\"); } }", "H h = new H(); h = null;", 0,
         "old\nnew\nnew\nnew\nnew\n"},
        // A release keeps whether the class has a destructor until its methods change.
        {"ADestructorTheNewDeclarationAdds", "public class H { int n = 0; }",
         "public class H { int n = 0; void ~H() { print(\"new\"); } }", "H h = new H(); h = null;", 0,
         "new\nnew\nnew\nnew\n"},
        {"ADestructorTheNewDeclarationDrops", "public class H { void ~H() { print(\"old\"); } }",
         "public class H { int n = 0; }", "H h = new H(); h = null;", 0, "old\n"},
        {"AMethodResultOfAnotherKind", "public class H { int g() { return 1; } }",
         "public class H { string g() { return \"s\"; } }", "H h = new H(); print(h.g() * 2);", TeskErrUndefFunc, "2\n"},
        {"TheSameKinds", "public class H { int n = 0; } public int f() { return 1; }",
         "public class H { int n = 5; } public int f() { return 2; }", "H h = new H(); h.n += f(); print(h.n);", 0,
         "1\n7\n7\n7\n7\n"},
        // A child compiled against its parent: the parent's new field took the number of the
        // field the child's code reads, with the same kind.
        {"AParentWithAFieldInFrontOfTheOthers", "public class H { int a = 1; }", "public class H { int x = 7; int a = 1; }",
         "C k = new C(); k.a += 1; print(k.a);", TeskErrUndefItem, "2\n", kChild},
        {"AParentWithAFieldInFrontOfTheOthersReadByAMethod", "public class H { int a = 1; }",
         "public class H { int x = 7; int a = 1; }", "C k = new C(); print(k.sum());", TeskErrUndefItem, "3\n", kChild},
        {"AParentWithAFieldAfterTheOthers", "public class H { int a = 1; }", "public class H { int a = 1; int y = 7; }",
         "C k = new C(); k.c += k.a; print(k.sum());", 0, "4\n4\n4\n4\n4\n", kChild},
        // The parent's new field has the name and the number of the child's own one: code of
        // the parent reads the parent's.
        {"AParentWithAFieldOfTheChildsName", "public class H { int a = 1; void show() { print(a); } }",
         "public class H { int a = 1; int c = 5; void show() { print(c); } }", "C k = new C(); k.show();", 0,
         "1\n5\n5\n5\n5\n", kChild},
    };
    for (const Case& c : cases)
    {
        TeskTestHost::Output().clear();
        TeskProgram library;
        TeskStringArray externs;
        ASSERT_TRUE(library.Compile((std::string(c.before) + " extern void main() {}").c_str(), externs)) << c.name;
        TeskProgram user;
        // The wait stands in the user's own main, outside the library's code, so compiling the
        // library again does not stop the user. Each turn creates a new instance, which follows
        // the declaration valid at that time.
        Load(user, std::string(c.child) + " extern void main() { while (true) { " + c.use + " waitn(1); } }");
        EXPECT_FALSE(user.Run()) << c.name;
        ASSERT_TRUE(library.Compile((std::string(c.after) + " extern void main() {}").c_str(), externs)) << c.name;
        bool done = false;
        for (int steps = 0; steps < 4 && !done; ++steps)
            done = user.Run();
        // The loop in main has no end, so within these steps Run can answer true only because an
        // error stopped the user.
        EXPECT_EQ(done, c.error != 0) << c.name;
        EXPECT_EQ(user.GetError(), c.error) << c.name;
        EXPECT_EQ(TeskTestHost::Output(), c.output) << c.name;
    }
}

// A destructor run as its plan, declared again with other stores: the releases after it count
// the steps of the new one, as where it was declared so from the start.
TEST_F(TeskHostClasses, ADestructorPlanDeclaredAgainCountsTheNewDestructorsSteps)
{
    const char* before = "public class H { int v; void ~H() { v = 1; } } extern void main() {}";
    const char* after = "public class H { int v; void ~H() { v = 1; v = v + 2; v = v * 3; } } extern void main() {}";
    const std::string use = "extern void main() { while (true) { H h = new H(); h = null; waitn(1); } }";
    // The steps left after each run step of the user, the library compiled from `first` and,
    // from the third run step on, from `after`.
    auto stepsLeft = [&](const char* first) {
        std::vector<int> left;
        TeskStringArray externs;
        TeskProgram library;
        // An ASSERT would not compile here, since it returns without a value and this lambda
        // returns a vector.
        EXPECT_TRUE(library.Compile(first, externs));
        TeskProgram user;
        Load(user, use);
        for (int step = 0; step < 6; ++step)
        {
            // Done whichever text came first, so both measurements recompile at the same step and
            // differ only in what was declared before it.
            if (step == 2)
            {
                EXPECT_TRUE(library.Compile(after, externs));
            }
            EXPECT_FALSE(user.Run());
            // Read directly after the run, before another program can change the shared counter.
            left.push_back(TeskShared().run.timer);
        }
        return left;
    };
    std::vector<int> declaredAgain = stepsLeft(before);
    std::vector<int> fromTheStart = stepsLeft(after);
    // The first two steps ran with different destructors and are left out of the comparison.
    EXPECT_EQ(std::vector<int>(declaredAgain.begin() + 2, declaredAgain.end()),
              std::vector<int>(fromTheStart.begin() + 2, fromTheStart.end()));
    // Shows that the two destructors do cost a different number of steps. Without that difference
    // the equality above would hold even if the old count were still used.
    EXPECT_NE(declaredAgain[1], fromTheStart[1]);
}

TEST_F(TeskHostClasses, FreeingTheLibraryWhileProgramsHoldItsClassesFreesEachClassOnce)
{
    TeskProgram program;
    Load(program, "public class Box { int v = 3; void ~Box() { print(\"gone\"); } void Box() {} }"
                  "extern void main() { Box b = new Box(); waitn(5); }");
    EXPECT_FALSE(program.Run());
    // Frees the shared library while b still holds a Box. The instance is released with its
    // destructor run once, and the paused program ends with TeskErrNoRun at its next run.
    TeskProgram::Free();
    EXPECT_TRUE(program.Run());
    EXPECT_EQ(program.GetError(), TeskErrNoRun);
    EXPECT_EQ(TeskTestHost::Output(), "gone\n");
}

// The watchdog of a boolean catch clause ------------------------------------------------------

TEST_F(TeskHostClasses, ABooleanCatchClauseWatchesOverAWaitingBlock)
{
    // The condition is watched while the block waits: n reaches 4 as the first value above 3, and
    // the clause ends a loop that would not end by itself. The small budget must not shift that
    // moment, so both runs print the same text.
    for (int budget : {100, 3})
    {
        TeskRunResult r = TeskTestHost::Run(
            Main("int n = 0; try { while (true) { n++; waitn(1); } } catch (n > 3) { print(\"stopped at \" + n); }"), budget);
        EXPECT_EQ(r.output, "stopped at 4\n") << budget;
        EXPECT_EQ(r.error, 0);
    }
}
