// Host functions and methods: registration, compile checks, results handed over as copies,
// exceptions, and the positions the program interface reports.
#include "tesk_host.h"
#include "tesk_programs.h"

#include "Tesk/TeskCStack.h"
#include "Tesk/TeskCall.h"
#include "Tesk/TeskFunction.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
int g_moveVersion = 0;   // which registration of "move" ran last

// Leaves 1 as its trace, so a test that registers it before RunMoveSecond can tell if the replaced
// function still ran.
bool RunMoveFirst(TeskVar*, TeskVar*, int&, void*)
{
    g_moveVersion = 1;
    return true;
}

bool RunMoveSecond(TeskVar*, TeskVar*, int&, void*)
{
    g_moveVersion = 2;
    return true;
}

// Leaves the argument reference where it is and reports no error, so a call compiles with whatever
// arguments it has; the call itself has type void.
TeskTypResult CheckAnything(TeskVar*&, void*)
{
    return TeskTypResult(TeskTypVoid);
}

// Accepts one argument; a second is refused with the reference left on it.
TeskTypResult CheckAtMostOne(TeskVar*& args, void*)
{
    // The arguments form a chain linked by GetNext. For name(1, 2) the reference moves on to the 2
    // before the error is returned; for name() it is null and the call gets type string.
    if (args != nullptr && args->GetNext() != nullptr)
    {
        args = args->GetNext();
        return TeskTypResult(TeskErrOverParam);
    }
    return TeskTypResult(TeskTypString);
}

bool RunName(TeskVar*, TeskVar* result, int&, void*)
{
    result->SetValString("robot");
    return true;
}

// A method receives its object apart from the arguments: object 10 with argument 1 gives 10 * 2 +
// 1 = 21. Without an argument it sets the exception and returns false, which DoCall reports as 0.
bool RunDouble(TeskVar* object, TeskVar* args, TeskVar* result, int& exception)
{
    if (args == nullptr)
    {
        exception = 4321;
        return false;
    }
    result->SetValInt(object->GetValInt() * 2 + args->GetValInt());
    return true;
}

TeskTypResult CheckDouble(TeskVar*, TeskVar*& args)
{
    return args == nullptr ? TeskTypResult(TeskErrLowParam) : TeskTypResult(TeskTypInt);
}

// googletest builds a new fixture for each test, so host is constructed before the test body and
// destroyed after it, though no test here names it.
class TeskCalls : public ::testing::Test
{
protected:
    TeskTestHost host;
};
} // namespace

TEST_F(TeskCalls, RegisteringANameAgainKeepsOnlyTheSecond)
{
    TeskProgram::AddFunction("move", &RunMoveFirst, &CheckAnything);
    TeskProgram::AddFunction("move", &RunMoveSecond, &CheckAnything);
    TeskRunResult r = TeskTestHost::Run(Main("move();"), 100);
    EXPECT_EQ(r.error, 0);
    EXPECT_EQ(g_moveVersion, 2);
}

TEST_F(TeskCalls, ACompiledProgramFindsARegisteredAgainFunctionByName)
{
    TeskProgram::AddFunction("move", &RunMoveFirst, &CheckAnything);
    TeskProgram program;
    TeskStringArray externs;
    ASSERT_TRUE(program.Compile(Main("move();").c_str(), externs));
    // Registered between Compile and Run: the program was compiled while the first function was in
    // place, yet it must reach the second when it runs.
    TeskProgram::AddFunction("move", &RunMoveSecond, &CheckAnything);
    ASSERT_TRUE(program.Start("main"));
    EXPECT_TRUE(program.Run());
    EXPECT_EQ(program.GetError(), 0);
    EXPECT_EQ(g_moveVersion, 2);
}

TEST_F(TeskCalls, ACheckRefusingASurplusArgumentReportsAtTheCall)
{
    TeskProgram::AddFunction("name", &RunName, &CheckAtMostOne);
    std::string source = Main("string s = name(1, 2);");
    TeskRunResult r = TeskTestHost::Run(source, 100);
    EXPECT_FALSE(r.compiled);
    EXPECT_EQ(r.error, TeskErrOverParam);
    // The check left its reference on the surplus 2, but the error position is expected to cover
    // the function's name.
    EXPECT_EQ(r.slice, "name");
}

TEST_F(TeskCalls, AResultIsHandedOverAsACopy)
{
    TeskProgram::AddFunction("name", &RunName, &CheckAtMostOne);
    TeskRunResult r = TeskTestHost::Run(Main("string s = name(); s += \"!\"; print(s); print(name());"), 100);
    EXPECT_EQ(r.output, "robot!\nrobot\n");
}

TEST_F(TeskCalls, AScriptFunctionNamedLikeAHostFunctionIsNotCalled)
{
    // The script's own print has an empty body, so the output "1" can come only from the host
    // function.
    TeskRunResult r = TeskTestHost::Run("void print(int x) { } extern void main() { print(1); }", 100);
    EXPECT_EQ(r.output, "1\n");
}

TEST_F(TeskCalls, MethodsAreFoundByNameThenByIdentAndTheirExceptionsStopTheCall)
{
    TeskCallMethode methods("triple", &RunDouble, &CheckDouble);
    methods.AddNext(new TeskCallMethode("double", &RunDouble, &CheckDouble));
    std::unique_ptr<TeskVar> object(TeskVar::Create("", TeskTypInt, nullptr));
    object->SetValInt(10);
    std::unique_ptr<TeskVar> arg(TeskVar::Create("", TeskTypInt, nullptr));
    arg->SetValInt(1);
    // Argument lists end with a null pointer; a list holding nothing else reaches RunDouble as
    // null arguments and triggers its exception.
    TeskVar* args[] = {arg.get(), nullptr};
    TeskVar* none[] = {nullptr};

    TeskCStack root(nullptr);
    int32_t ident = -1;
    EXPECT_EQ(methods.CompileCall("double", object.get(), args, &root, ident).GetType(), TeskTypInt);
    EXPECT_NE(ident, 0);
    // Starts at a non-zero value so that the 0 expected below shows the failed lookup cleared it.
    // The name "triple2" also checks that sharing the beginning of "triple" is not a match.
    int32_t unknown = 5;
    EXPECT_EQ(methods.CompileCall("triple2", object.get(), args, &root, unknown).GetType(), -1);
    EXPECT_EQ(unknown, 0);

    TeskStack* stack = TeskStack::FirstStack();
    TeskVar* result = TeskVar::Create("", TeskTypInt, nullptr);
    // An ident of 0 makes DoCall search by name and fill in the ident, the same one CompileCall
    // gave.
    int32_t byName = 0;
    EXPECT_EQ(methods.DoCall(byName, "double", object.get(), args, result, stack, nullptr), 1);
    EXPECT_EQ(byName, ident);
    EXPECT_EQ(stack->GetVar()->GetValInt(), 21);
    TeskVar* second = TeskVar::Create("", TeskTypInt, nullptr);
    // The ident found above now selects the method, so a name that belongs to no method does no
    // harm.
    EXPECT_EQ(methods.DoCall(byName, "ignored", object.get(), none, second, stack, nullptr), 0);
    EXPECT_EQ(TeskStack::GetError(), 4321);
    // With neither an ident nor a known name the call returns -1, distinct from the 0 of a method
    // stopped by its exception.
    int32_t missing = 0;
    TeskVar* third = nullptr;
    EXPECT_EQ(methods.DoCall(missing, "none", object.get(), args, third, stack, nullptr), -1);
    stack->Delete();
}

TEST_F(TeskCalls, PositionsOfTheFunctionParts)
{
    std::string source = "void f() {} extern int g(int a) { return a; }";
    TeskProgram program;
    TeskStringArray externs;
    ASSERT_TRUE(program.Compile(source.c_str(), externs));
    auto part = [&](int from, int to) {
        int start = -1, end = -1;
        // EXPECT rather than ASSERT, because googletest's ASSERT macros return without a value and
        // this lambda returns a string.
        EXPECT_TRUE(program.GetPosition("g", start, end, from, to));
        return source.substr(static_cast<size_t>(start), static_cast<size_t>(end - start));
    };
    EXPECT_EQ(part(GetPosExtern, GetPosExtern), "extern");
    EXPECT_EQ(part(GetPosNom, GetPosNom), "g");
    EXPECT_EQ(part(GetPosParam, GetPosParam), "(int a)");
    EXPECT_EQ(part(GetPosBloc, GetPosBloc), "{ return a; }");
    // Passing 0 for both parts selects the whole function, from "extern" to its closing brace,
    // without the f before it.
    EXPECT_EQ(part(0, 0), "extern int g(int a) { return a; }");
    int start, end;
    EXPECT_FALSE(program.GetPosition("h", start, end, GetPosNom, GetPosNom));
}

TEST_F(TeskCalls, TheDebugStatementMarksTheProgram)
{
    TeskProgram program;
    TeskStringArray externs;
    ASSERT_TRUE(program.Compile(Main("STARTDEBUGDD; print(1);").c_str(), externs));
    // Compiling the statement is not enough: the mark appears once the program has run it, and it
    // is still set after the program ends.
    EXPECT_FALSE(program.IsDebug());
    ASSERT_TRUE(program.Start("main"));
    EXPECT_TRUE(program.Run());
    EXPECT_TRUE(program.IsDebug());
}
