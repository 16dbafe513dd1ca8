// Resumption: every test program gives the same output whatever the step budget, with waits
// inserted between its statements, and when it is saved and restored into a freshly compiled
// program at every suspension.
#include "tesk_host.h"
#include "tesk_programs.h"
#include "tesk_reload.h"

#include <gtest/gtest.h>

#include <climits>

namespace
{
std::string WithWaits(const std::string& source, int count)
{
    std::string wait = "waitn(" + std::to_string(count) + ");";
    std::string out;
    for (char c : source)
        if (c == '@')
            out += wait;
        else
            out += c;
    return out;
}

void Reload(std::unique_ptr<TeskProgram>& program, const std::string& source)
{
    SaveAndRestore(program, source);
}

class TeskResume : public ::testing::TestWithParam<TeskProgramCase>
{
protected:
    TeskTestHost host;

    void ExpectSame(const TeskRunResult& r, const char* how)
    {
        const TeskProgramCase& c = GetParam();
        ASSERT_TRUE(r.compiled) << how;
        ASSERT_TRUE(r.finished) << how;
        EXPECT_EQ(r.output, c.output) << how;
        EXPECT_EQ(r.error, c.error) << how;
        if (c.slice != "*")
        {
            EXPECT_EQ(r.slice, c.slice) << how;
        }
    }
};

// Budgets of every size, and step mode (0 and below), where every node stops once.
const int kBudgets[] = {1, 2, 3, 7, 100, 1000000000, 0, -1};
} // namespace

TEST_P(TeskResume, SameOutputForEveryBudget)
{
    std::string source = WithoutMarks(GetParam().source);
    for (int budget : kBudgets)
        ExpectSame(TeskTestHost::Run(source, budget), ("budget " + std::to_string(budget)).c_str());
}

TEST_P(TeskResume, SameOutputWithWaitsBetweenStatements)
{
    for (int count : {0, 1, 3})
        for (int budget : {3, 100})
            ExpectSame(TeskTestHost::Run(WithWaits(GetParam().source, count), budget),
                       ("waits of " + std::to_string(count) + ", budget " + std::to_string(budget)).c_str());
}

TEST_P(TeskResume, SameOutputWhenSavedAndRestoredAtEverySuspension)
{
    for (int budget : {1, 7, 0, -1})
    {
        ExpectSame(TeskTestHost::Run(WithoutMarks(GetParam().source), budget, &Reload),
                   ("budget " + std::to_string(budget)).c_str());
        ExpectSame(TeskTestHost::Run(WithWaits(GetParam().source, 2), budget, &Reload),
                   ("waits, budget " + std::to_string(budget)).c_str());
    }
}

// Expressions that cannot suspend run without their frames where they can: the run must not
// tell, neither by its steps nor by what it saves at any suspension.
TEST_P(TeskResume, SameStepsAndSavedStatesWithoutFrames)
{
    std::string source = WithoutMarks(GetParam().source);
    for (int budget : {1, 7, 100})
        EXPECT_EQ(SuspensionTrace(source, budget, false), SuspensionTrace(source, budget, true)) << "budget " << budget;
}

INSTANTIATE_TEST_SUITE_P(Programs, TeskResume, ::testing::ValuesIn(TeskProgramCases()),
                         [](const ::testing::TestParamInfo<TeskProgramCase>& info) { return std::string(info.param.name); });

#include "tesk_generator.h"

namespace
{
// Random programs per run of the test: a few hundred cover every node in every state many times.
constexpr int kRandomPrograms = 300;
} // namespace

TEST(TeskResumeRandom, RandomProgramsGiveTheSameOutputAtEveryBudgetAndWhenReloaded)
{
    TeskTestHost host;
    TeskProgramGenerator generator(99);
    int withOutput = 0;
    for (int i = 0; i < kRandomPrograms; ++i)
    {
        std::string source = generator.Program();
        TeskRunResult reference = TeskTestHost::Run(source, 1000000000);
        ASSERT_TRUE(reference.compiled) << source << "\nerror " << reference.error << " at " << reference.slice;
        ASSERT_TRUE(reference.finished) << source;
        if (!reference.output.empty())
            withOutput++;
        for (int budget : {1, 2, 7, 0})
        {
            TeskRunResult r = TeskTestHost::Run(source, budget);
            EXPECT_EQ(r.output, reference.output) << source << "\nbudget " << budget;
            EXPECT_EQ(r.error, reference.error) << source << "\nbudget " << budget;
        }
        TeskRunResult reloaded = TeskTestHost::Run(source, 3, &Reload);
        EXPECT_EQ(reloaded.output, reference.output) << source << "\nreloaded";
        EXPECT_EQ(reloaded.error, reference.error) << source << "\nreloaded";
        EXPECT_EQ(SuspensionTrace(source, 3, false), SuspensionTrace(source, 3, true)) << source;
    }
    EXPECT_GT(withOutput, kRandomPrograms / 2);
}

// Compound assignments on integers store their result straight into the variable without
// frames, and a local variable assigned from a host call is copied only when the call
// suspends: what they leave (a value, an undefined value after a caught failure, an element
// found again through its index, the old value a suspended call keeps on its frame, the value
// a resumed call's assignment stores) must be what the framed run leaves, at every suspension.
TEST(TeskResumeCompound, AssignmentsLeaveWhatTheFramedRunLeaves)
{
    TeskTestHost host;
    struct Case
    {
        const char* body;
        const char* end; // how the run ends: its error, where, and its output
    };
    const Case cases[] = {
        {"int z = 5; try { z /= 0; } catch (TeskErrZeroDiv) { print(\"caught\"); } int w = 7; w %= 2; w <<= 3;"
         " print(w); print(z);",
         "error 6001 at z, output caught\n8\n"},
        {"int a[] = (1, 2, 3); int i = 0; a[i++] += 10; a[i] *= a[0]; print(a[0] + \" \" + a[1] + \" \" + i);",
         "error 0 at , output 11 22 1\n"},
        {"float f = 1.5; f += 2; int n = 3; n -= 1.5; boolean b = true; b &= false; print(f + \" \" + n + \" \" + b);",
         "error 0 at , output 3.50 2 false\n"},
        {"int x = 4; x += waitn(2); print(x); x -= waitn(0); float f = 1.5; f *= waitn(1); string s = \"s\";"
         " s += waitn(1); print(x + \" \" + f + \" \" + s); int y = 3; try { y += fail(5); } catch (5) { print(y); }",
         "error 0 at , output 4\n4 0.00 s0\n3\n"},
        {"int z = 7; try { z /= waitn(1); } catch (TeskErrZeroDiv) { print(\"caught\"); } boolean b = false;"
         " b |= waitn(2) == 0; int a[] = (1, 2); a[1] -= waitn(1) - 5; string t = \"t\"; t = waitn(1) + t;"
         " print(b + \" \" + a[1] + \" \" + t); print(z);",
         "error 6001 at z, output caught\ntrue 7 0t\n"},
    };
    for (const Case& c : cases)
        for (int budget : {1, 7, 100})
        {
            std::vector<std::string> fast = SuspensionTrace(Main(c.body), budget, false);
            EXPECT_EQ(fast, SuspensionTrace(Main(c.body), budget, true)) << c.body << "\nbudget " << budget;
            const std::string& last = fast.back();
            EXPECT_EQ(last.substr(last.find("error ")), c.end) << c.body;
        }
}

// A for loop's body leaves no value where the increment and the test replace it unseen: run
// without frames or on its frames, ending in a store from a host call, a string or a null, on
// its own or in a block, inside a try (where the value is kept), and under budgets that end at
// every step of the iterations or in step mode (0 and below), the steps and saved states are
// those of the framed run.
TEST(TeskResumeFor, ABodyWhoseValueGoesUnseenLeavesWhatTheFramedRunLeaves)
{
    TeskTestHost host;
    const std::string cls = "public class P { int x; }";
    const std::string sources[] = {
        Main("int s = 0; for (int i = 0; i < 5; i++) { s += strlen(\"ab\" + i); } print(s);"),
        Main("int s = 0; for (int i = 0; i < 5; i++) s += strlen(\"ab\" + i); print(s);"),
        Main("string t = \"\"; for (int i = 0; i < 4; i++) { string u = \"k\" + i; t = t + u; } print(t);"),
        cls + Main("P q = null; int c = 0; for (int i = 0; i < 4; i++) { q = new P(); q.x = i; c += q.x; q = null; }"
                   " print(c);"),
        Main("int s = 0; try { for (int i = 0; i < 4; i++) { s += strlen(\"a\"); } } catch (1) { } print(s);"),
        Main("int s = 0; for (int i = 0; i < 5; i += strlen(\"ab\")) { s += i; } print(s);"),
        Main("int s = 0; for (int i = 0; i < 3; i++) { s += waitn(1); } print(s);"),
    };
    for (const std::string& source : sources)
        for (int budget = -1; budget <= 60; ++budget)
            EXPECT_EQ(SuspensionTrace(source, budget, false), SuspensionTrace(source, budget, true))
                << source << "\nbudget " << budget;
}

// A try statement runs without its frames only clear of the last frames of the block: there its
// clause would get other frames than with the frames the failed block left. A recursion through
// a try, started under more and more blocks, reaches the end of the block at every alignment.
TEST(TeskResumeTry, ARecursionThroughATryOverflowsAsWithFrames)
{
    TeskTestHost host;
    const std::string recursion = "int r(int n) { try { throw 1; } catch (1) { n++; } return r(n); }";
    for (int blocks = 0; blocks < 16; ++blocks)
    {
        std::string source = recursion + Main(Repeat("{", blocks) + "r(0);" + Repeat("}", blocks));
        std::vector<std::string> fast = SuspensionTrace(source, 100, false);
        EXPECT_EQ(fast, SuspensionTrace(source, 100, true)) << blocks << " blocks";
        EXPECT_NE(fast.back().find("error " + std::to_string(TeskErrStackOver)), std::string::npos) << fast.back();
    }
}

// A clause that may suspend (a condition testing the budget, a host call asking to be called
// again) keeps the try statement framed: suspended there, it needs the frames the failed block
// left. The budgets reach the clause with more or less of them spent.
TEST(TeskResumeTry, AClauseThatMaySuspendKeepsTheFrames)
{
    TeskTestHost host;
    for (const char* clause : {"if (c > 0) c++; c++;", "waitn(1); c++;"})
    {
        std::string source = Main("int c = 0;" + Repeat("c++;", 12) + "try { throw 1; } catch (1) { " + clause +
                                  " } print(c);");
        for (int budget = 1; budget <= 24; ++budget)
            EXPECT_EQ(SuspensionTrace(source, budget, false), SuspensionTrace(source, budget, true))
                << clause << "\nbudget " << budget;
    }
}

// A run that goes on in step mode once a host function asked to be called again, as a debugger
// does after a run by the budget, stops at every node once: the calls resumed on their frames
// included, also where the run by the budget had left their frames without stopping there.
TEST(TeskResumeStepMode, ResumedHostCallsStopAsFramedNodesDo)
{
    TeskTestHost host;
    const std::string source = Main("int x = 1 + waitn(1); x += waitn(1); print(x + waitn(1));");
    for (bool framesAlways : {false, true})
    {
        TeskShared().framesAlways = framesAlways;
        std::vector<std::string> stops;
        auto stepOn = [&](std::unique_ptr<TeskProgram>& program, const std::string& text) {
            TeskProgram::SetTimer(0);
            const char* name = nullptr;
            int start = 0, end = 0;
            program->GetRunPos(name, start, end);
            stops.push_back(text.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)));
        };
        TeskRunResult r = TeskTestHost::Run(source, 100, stepOn);
        TeskShared().framesAlways = false;
        EXPECT_TRUE(r.finished);
        EXPECT_EQ(r.output, "1\n");
        const std::vector<std::string> expected = {"waitn", "waitn", "waitn", "+", "x", "1", "waitn", "waitn",
                                                   "x", "x", "1", "waitn", "waitn", "+", "print"};
        EXPECT_EQ(stops, expected) << "frames always: " << framesAlways;
    }
}
