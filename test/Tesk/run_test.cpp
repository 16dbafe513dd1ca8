// Running programs: the behaviour table, the step budget, suspension in host functions and the
// debugger's queries.
#include "tesk_host.h"
#include "tesk_programs.h"

#include "Tesk/TeskStack.h"

#include <gtest/gtest.h>

namespace
{
// The body calls only static functions of TeskTestHost; the member is there for its lifetime,
// built before each case and destroyed after it.
class TeskRun : public ::testing::TestWithParam<TeskProgramCase>
{
protected:
    TeskTestHost host;
};

TEST_P(TeskRun, GivesItsOutputAndError)
{
    const TeskProgramCase& c = GetParam();
    TeskRunResult r = TeskTestHost::Run(WithoutMarks(c.source), 100);
    ASSERT_TRUE(r.compiled) << "error " << r.error << " at \"" << r.slice << "\"";
    EXPECT_TRUE(r.finished);
    EXPECT_EQ(r.output, c.output);
    EXPECT_EQ(r.error, c.error);
    // A slice of "*" in the table leaves the place of the error unchecked; other values, the empty
    // one included, must match exactly.
    if (c.slice != "*")
    {
        EXPECT_EQ(r.slice, c.slice);
    }
}

// The lambda makes the case's name the last part of the test's name, so gtest needs the names in
// the table to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(Programs, TeskRun, ::testing::ValuesIn(TeskProgramCases()),
                         [](const ::testing::TestParamInfo<TeskProgramCase>& info) { return std::string(info.param.name); });

class TeskRunStep : public ::testing::Test
{
protected:
    TeskTestHost host;
    TeskProgram program;
    TeskStringArray externs;

    // A failed ASSERT leaves only Load, not the test that called it.
    void Load(const std::string& source, const char* entry = "main")
    {
        ASSERT_TRUE(program.Compile(source.c_str(), externs)) << program.GetError();
        ASSERT_TRUE(program.Start(entry));
    }

    // The value of the first variable of the function's own block.
    int32_t Counter()
    {
        const char* name = nullptr;
        TeskVar* var = program.GetStackVars(name, 0);
        EXPECT_NE(var, nullptr);
        // EXPECT_NE does not end the function, so null still has to be handled here.
        return var != nullptr ? var->GetValInt() : -1;
    }
};

int g_calls = 0; // calls of "again3" since the test began

// Returning false makes the interpreter call again at the next Run. The count goes up first, so
// calls 1 to 3 give false and the fourth gives true.
bool RunAgain3(TeskVar*, TeskVar*, int&, void*)
{
    return ++g_calls >= 4;
}

TeskTypResult CheckNothing(TeskVar*&, void*)
{
    return TeskTypResult(TeskTypVoid);
}
} // namespace

TEST_F(TeskRunStep, EndlessLoopGivesBackControlAndKeepsItsCounter)
{
    // The budget is static and belongs to no single program, so the test sets it before relying on
    // it.
    TeskProgram::SetTimer(100);
    Load("extern void main() { int i = 0; while (true) { i++; } }");
    EXPECT_FALSE(program.Run());
    int32_t first = Counter();
    // Loose bounds: 21 to 59 iterations for a budget of 100 allow a cost of roughly 1.7 to 4.8 for
    // each iteration.
    EXPECT_GT(first, 20);
    EXPECT_LT(first, 60);
    EXPECT_FALSE(program.Run());
    int32_t second = Counter();
    // Every step after the first runs whole iterations of the same cost.
    EXPECT_FALSE(program.Run());
    EXPECT_EQ(Counter() - second, second - first);
}

TEST_F(TeskRunStep, ANewBudgetAppliesFromTheNextRunStepForEveryProgram)
{
    TeskProgram::SetTimer(100);
    Load("extern void main() { int i = 0; while (true) { i++; } }");
    // The 5 passed here does not shorten this step, which still spends the 100 set above; the next
    // Run is the first to use it.
    EXPECT_FALSE(program.Run(nullptr, 5));
    int32_t withHundred = Counter();
    EXPECT_FALSE(program.Run());
    int32_t withFive = Counter() - withHundred;
    // The budgets differ by a factor of 20, but only a factor above 5 is asked for, which leaves
    // room for start-up cost and rounding.
    EXPECT_GT(withHundred, 5 * withFive);
    EXPECT_GE(withFive, 1);
    EXPECT_EQ(TeskStack::GetTimer(), 5);
}

TEST_F(TeskRunStep, AHostFunctionAskingAgainThreeTimesIsCalledFourTimes)
{
    g_calls = 0;
    TeskProgram::AddFunction("again3", &RunAgain3, &CheckNothing);
    Load("extern void main() { again3(); print(\"after\"); }");
    for (int step = 1; step <= 3; ++step)
    {
        EXPECT_FALSE(program.Run());
        EXPECT_EQ(g_calls, step);
        EXPECT_EQ(TeskTestHost::Output(), "");
    }
    // The fourth call returns true, so this same Run goes on to the print and reaches the end.
    EXPECT_TRUE(program.Run());
    EXPECT_EQ(g_calls, 4);
    EXPECT_EQ(TeskTestHost::Output(), "after\n");
    EXPECT_EQ(program.GetError(), 0);
}

TEST_F(TeskRunStep, RunAfterTheEndAndStartOfAnUnknownFunctionReportNoFunctionRunning)
{
    Load("extern void main() { print(1); }");
    EXPECT_TRUE(program.Run());
    EXPECT_EQ(program.GetError(), 0);
    // True means that nothing is left to run, not that the run succeeded; only GetError tells the
    // two apart.
    EXPECT_TRUE(program.Run());
    EXPECT_EQ(program.GetError(), TeskErrNoRun);
    EXPECT_FALSE(program.Start("nothing"));
    EXPECT_EQ(program.GetError(), TeskErrNoRun);
}

TEST_F(TeskRunStep, RunPositionNamesTheFunctionAndTheNodeBeingExecuted)
{
    // The values are deliberately not null and not 0, to show that a failing GetRunPos clears its
    // outputs.
    const char* name = "x";
    int start = 7, end = 7;
    EXPECT_FALSE(program.GetRunPos(name, start, end));
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 0);

    std::string source = "void inner() { waitn(5); } extern void main() { inner(); }";
    Load(source);
    EXPECT_FALSE(program.Run());
    ASSERT_TRUE(program.GetRunPos(name, start, end));
    EXPECT_STREQ(name, "inner");
    // The offsets count from the start of the source and the end is exclusive: "waitn" begins at
    // 15, after "void inner() { ", and ends at 20.
    EXPECT_EQ(source.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)), "waitn");
}

TEST_F(TeskRunStep, StackVariablesOfTheInnermostAndTheEnclosingBlock)
{
    Load("extern void main() { int outer = 1; { int inner = 2; waitn(5); } }");
    EXPECT_FALSE(program.Run());
    const char* name = nullptr;
    // Level 0 is the innermost block and -1 the block around it.
    TeskVar* vars = program.GetStackVars(name, 0);
    ASSERT_NE(vars, nullptr);
    EXPECT_EQ(vars->GetName(), "inner");
    EXPECT_STREQ(name, "main");
    vars = program.GetStackVars(name, -1);
    ASSERT_NE(vars, nullptr);
    EXPECT_EQ(vars->GetName(), "outer");
}

TEST_F(TeskRunStep, AnErrorInsideAFunctionStopsTheRunAndDropsTheStack)
{
    Load("extern void main() { int z = 0; print(1 / z); }");
    EXPECT_TRUE(program.Run());
    int code, start, end;
    EXPECT_TRUE(program.GetError(code, start, end));
    EXPECT_EQ(code, TeskErrZeroDiv);
    // The stack is gone after the error, so another Run replaces the division error with
    // TeskErrNoRun.
    EXPECT_TRUE(program.Run());
    EXPECT_EQ(program.GetError(), TeskErrNoRun);
}

TEST_F(TeskRunStep, DeepExpressionsAtTheEndOfTheStackStopWithStackOverflow)
{
    // A recursion that stops just before the sentinel frames, then an expression whose nodes
    // need more frames than the block has left after it.
    std::string deep = "1";
    // Each pass adds one to the value and one level of brackets, so 60 passes give 61.
    for (int i = 0; i < 60; ++i)
        deep = "1 + (" + deep + ")";
    int overflows = 0;
    // The depths run from 200 to 494 in steps of 7, so the recursion ends at varying distances
    // from the end of the stack. Each run must give either 61 or a stack overflow.
    for (int depth = 200; depth < 500; depth += 7)
    {
        std::string source = "int f(int n) { if (n == 0) return " + deep + "; return f(n - 1); }"
                             "extern void main() { print(f(" + std::to_string(depth) + ")); }";
        TeskRunResult r = TeskTestHost::Run(source, 1000000);
        ASSERT_TRUE(r.compiled);
        ASSERT_TRUE(r.finished);
        if (r.error == TeskErrStackOver)
            overflows++;
        else
            EXPECT_EQ(r.output, "61\n");
    }
    EXPECT_GT(overflows, 0);
}
