// Adversarial programs: deep nesting, runaway recursion, the largest arrays and strings, huge
// literals, classes that make themselves, cyclic and shared instances, locks left by an error.
// Each compiles and runs to a proper end or error at every budget, and when saved and restored
// where it waits for a host function, never a crash.
#include "tesk_host.h"
#include "tesk_programs.h"
#include "tesk_reload.h"

#include <gtest/gtest.h>

namespace
{
struct AdversarialCase
{
    const char* name;   // what the program attacks
    std::string source; // the program; its first extern function is started
    std::string output; // what it prints
    int error;          // the compile or run-time error it ends with, 0 for none
};

// An "else if" chain of the given length; the branch taken prints its number.
std::string ElseIfChain(int length)
{
    std::string text = "int x = " + std::to_string(length - 1) + ";";
    for (int i = 0; i < length; ++i)
        text += (i == 0 ? "if (x == " : " else if (x == ") + std::to_string(i) + ") print(" + std::to_string(i) + ");";
    return Main(text);
}

// Unlimited, a program suspends only where it waits for a host function: it is saved and
// restored there, as a game saved while the robot works.
constexpr int kUnlimited = 1000000000;
// Budgets from step mode to unlimited: every node suspends in every state somewhere.
const int kBudgets[] = {kUnlimited, 100, 7};
// Run steps before a run counts as hung: a program waiting for a lock never gets it.
constexpr int kMaxRunSteps = 200000;

// A chain of instances of "G" in which each refers twice to the next: 2^length paths.
std::string SharedChain(int length)
{
    return "public class G { int v; G a = null; G b = null; } extern void main() { G first = new G(); G last = first;"
           " for (int i = 0; i < " + std::to_string(length) + "; i++) { G n = new G(); n.v = i; last.a = n;"
           " last.b = n; last = n; } waitn(1); int s = 0; G p = first; while (p.a != null) { p = p.a; s += p.v; }"
           " print(s); string t = \"\" + first; }";
}

const AdversarialCase kCases[] = {
    {"LongElseIfChainWithinTheNestingLimit", ElseIfChain(200), "199\n", 0},
    {"ElseIfChainPastTheNestingLimit", ElseIfChain(10000), "", TeskErrStackOver},
    {"DeepParenthesesInACondition", Main("if (" + Repeat("(", 20000) + "true" + Repeat(")", 20000) + ") print(1);"),
     "", TeskErrStackOver},
    {"DeepParenthesesInAnArgument", Main("print(" + Repeat("(", 20000) + "1" + Repeat(")", 20000) + ");"), "",
     TeskErrStackOver},
    {"DeepLoopNesting", Main(Repeat("while (false) ", 20000) + "print(1);"), "", TeskErrStackOver},
    {"DeepIfNesting", Main(Repeat("if (true) ", 20000) + "print(1);"), "", TeskErrStackOver},
    {"RecursionInsideAnExpression", "int f(int n) { return 1 + f(n + 1); } extern void main() { print(f(0)); }", "",
     TeskErrStackOver},
    {"RecursionInsideLoopsWithLocals",
     "void f(int n) { for (int i = 0; i < 2; i++) { int a[] = (i, n); f(n + a[0]); } }"
     "extern void main() { f(0); }",
     "", TeskErrStackOver},
    {"MutualRecursion",
     "int g(int n) { return h(n) + 1; } int h(int n) { return g(n) - 1; } extern void main() { print(g(0)); }", "",
     TeskErrStackOver},
    {"RecursionJustInsideThePool",
     "int depth(int n) { if (n == 0) return 0; return 1 + depth(n - 1); } extern void main() { print(depth(100)); }",
     "100\n", 0},
    {"LargestArrayFilledAndRendered",
     Main("int a[9999]; for (int i = 0; i < 9999; i++) a[i] = i; string s = \"\" + a; print(a[9998]);"
          "print(s == s + \"\");"),
     "9998\ntrue\n", 0},
    {"TenThousandElementsInArraysOfArrays",
     Main("int m[100][100]; for (int i = 0; i < 100; i++) for (int j = 0; j < 100; j++) m[i][j] = i + j;"
          "print(m[99][99]); string s = \"\" + m; print(s < s + \"x\");"),
     "198\ntrue\n", 0},
    {"GrowingPastTheLargestArray", Main("int a[]; for (int i = 0; ; i++) a[i] = i;"), "", TeskErrOutArray},
    {"StringOfAHundredThousandCharacters",
     Main("string t = \"\"; for (int i = 0; i < 10000; i++) t += \"0123456789\"; print(t == t + \"\");"
          "print(t < t + \"a\"); string u = t + t; print(u > t);"),
     "true\ntrue\ntrue\n", 0},
    {"StringDoubledSeventeenTimes",
     Main("string s = \"x\"; for (int i = 0; i < 17; i++) s = s + s; print(s == s + \"\");"), "true\n", 0},
    // Digits wrap like integer arithmetic: 10^n - 1 is -1 modulo 2^32 once n >= 32.
    {"HugeDecimalLiteral", Main("int x = " + Repeat("9", 100000) + "; print(x);"), "-1\n", 0},
    {"HugeHexadecimalLiteral", Main("int x = 0x" + Repeat("F", 100000) + "; print(x);"), "-1\n", 0},
    {"HugeFloatLiteral", Main("float f = 0." + Repeat("0", 100000) + "1; print(f);"), "0.00\n", 0},
    {"HugeStringLiteral", Main("string s = \"" + Repeat("ab", 50000) + "\"; print(s == s);"), "true\n", 0},
    {"AFieldInitialiserThatCreatesItsOwnClass",
     "public class A { int v = 1; A next = new A(); } extern void main() { A a = new A(); print(a.v); }", "",
     TeskErrStackOver},
    {"CyclicInstancesRenderedAndSaved",
     "public class N { int v; N next; } extern void main() { N n = new N(); n.v = 1; N m = new N(); m.v = 2;"
     " n.next = m; m.next = n; waitn(1); print(n); print(m.next.next.v); }",
     "Pointer to N( v=1, next=Pointer to N( v=2, next=Pointer to N( ... ) ) )\n2\n", 0},
    {"SharedInstancesRenderedAndSaved", SharedChain(40), "780\n", TeskErrOutArray},
    {"RecursionInAMethodPastTheFramePool",
     "public class R { int down(int n) { return 1 + down(n + 1); } } extern void main() { R r = new R(); print(r.down(0)); }",
     "", TeskErrStackOver},
    {"AnErrorInsideASynchronizedMethodFreesItsLock",
     "public class S { synchronized void work() { waitn(1); fail(77); } } extern void main() { S s = new S(); s.work(); }",
     "", 77},
    {"HugeIdentifier", Main("int " + Repeat("v", 100000) + " = 3; print(" + Repeat("v", 100000) + ");"), "3\n", 0},
};

class TeskAdversarial : public ::testing::TestWithParam<AdversarialCase>
{
protected:
    TeskTestHost host;
};
} // namespace

void Reload(std::unique_ptr<TeskProgram>& program, const std::string& source)
{
    SaveAndRestore(program, source);
}

TEST_P(TeskAdversarial, EndsWithItsResultAtEveryBudgetAndWhenReloaded)
{
    const AdversarialCase& c = GetParam();
    for (int budget : kBudgets)
        for (bool reload : {false, true})
        {
            if (reload && budget != kUnlimited)
                continue;
            TeskRunResult r = TeskTestHost::Run(c.source, budget, reload ? &Reload : nullptr, kMaxRunSteps);
            std::string how = "budget " + std::to_string(budget) + (reload ? ", reloaded" : "");
            EXPECT_TRUE(r.finished || !r.compiled) << how;
            EXPECT_EQ(r.output, c.output) << how;
            EXPECT_EQ(r.error, c.error) << how;
        }
}

INSTANTIATE_TEST_SUITE_P(Programs, TeskAdversarial, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<AdversarialCase>& info) { return std::string(info.param.name); });
