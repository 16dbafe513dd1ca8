// The rows of the interpreter benchmark: the same algorithms in Tesk, Lua and Python.
#include "rows.h"

namespace
{
// Iterations of the summing loop; the sum stays inside 32-bit integers.
constexpr int64_t kLoopCount = 50000;
// fib(22): enough calls to dwarf the start of a run, shallow enough for any frame pool.
constexpr int kFibArgument = 22;
constexpr int64_t kFibCalls = 57313; // calls fib(22) makes, itself included
constexpr int64_t kFib22 = 17711;
// Host calls per run.
constexpr int64_t kHostCalls = 10000;
// The sieve's bound: the largest array a Tesk program may declare.
constexpr int kSieveBound = 9999;
constexpr int64_t kPrimesBelowBound = 1229;
// Side of the square array that is filled and summed.
constexpr int kSide = 100;
// Size of the compiled text, in characters of the Tesk version.
constexpr size_t kCompileChars = 20000;

std::string N(int64_t n)
{
    return std::to_string(n);
}

BenchRow LoopSum(const std::string& name, int budget)
{
    return {name, "loop iteration", RowKind::Run, kLoopCount, kLoopCount * (kLoopCount - 1) / 2, budget, budget > 0,
            "extern void main() { int s = 0; for (int i = 0; i < " + N(kLoopCount) + "; i++) { s += i; } result(s); }",
            "function main() local s = 0 for i = 0, " + N(kLoopCount - 1) + " do s = s + i end result(s) end",
            "def main():\n    s = 0\n    for i in range(" + N(kLoopCount) + "):\n        s += i\n    result(s)\n"};
}

BenchRow HostCall(const std::string& name, const std::string& function, bool suspends)
{
    return {name, "host call", RowKind::Run, kHostCalls, kHostCalls * (kHostCalls + 1) / 2, 0, suspends,
            "extern void main() { int s = 0; for (int i = 0; i < " + N(kHostCalls) + "; i++) { s += " + function +
                "(i); } result(s); }",
            "function main() local s = 0 for i = 0, " + N(kHostCalls - 1) + " do s = s + " + function +
                "(i) end result(s) end",
            "def main():\n    s = 0\n    for i in range(" + N(kHostCalls) + "):\n        s += " + function +
                "(i)\n    result(s)\n"};
}

// Functions of the same shape, as many as make the Tesk text kCompileChars long.
BenchRow Compile()
{
    BenchRow row{"compile", "20 000-character text", RowKind::Compile, 1, 0, 0, false, "", "", ""};
    for (int k = 0; row.tesk.size() < kCompileChars; ++k)
    {
        std::string f = "f" + N(k), K = N(k);
        row.tesk += "int " + f + "(int a) { int b = a * " + K + "; if (b > 10) { b = b - 1; } else { b = b + 2; }"
                    " for (int i = 0; i < 3; i++) { b += i; } return b; }\n";
        row.lua += "function " + f + "(a) local b = a * " + K + " if b > 10 then b = b - 1 else b = b + 2 end"
                   " for i = 0, 2 do b = b + i end return b end\n";
        row.python += "def " + f + "(a):\n    b = a * " + K + "\n    if b > 10:\n        b = b - 1\n    else:\n"
                      "        b = b + 2\n    for i in range(3):\n        b += i\n    return b\n";
    }
    return row;
}

std::vector<BenchRow> MakeRows()
{
    std::vector<BenchRow> rows;
    rows.push_back(LoopSum("loop_sum", 0));
    rows.push_back(LoopSum("budget_100", 100));
    rows.push_back(LoopSum("budget_10000", 10000));
    rows.push_back({"fib22", "call", RowKind::Run, kFibCalls, kFib22, 0, false,
                    "int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }"
                    " extern void main() { result(fib(" + N(kFibArgument) + ")); }",
                    "function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end"
                    " function main() result(fib(" + N(kFibArgument) + ")) end",
                    "def fib(n):\n    if n < 2:\n        return n\n    return fib(n - 1) + fib(n - 2)\n"
                    "def main():\n    result(fib(" + N(kFibArgument) + "))\n"});
    rows.push_back(HostCall("host_call", "hostf", false));
    rows.push_back(HostCall("host_call_again", "again", true));
    const std::string bound = N(kSieveBound);
    rows.push_back({"arrays_sieve", "sieve below 9999", RowKind::Run, 1, kPrimesBelowBound, 0, false,
                    "extern void main() { boolean c[" + bound + "]; for (int i = 0; i < " + bound +
                        "; i++) { c[i] = false; } int count = 0; for (int i = 2; i < " + bound +
                        "; i++) { if (!c[i]) { count++; for (int j = i * i; j < " + bound +
                        "; j += i) { c[j] = true; } } } result(count); }",
                    "function main() local c = {} for i = 0, " + N(kSieveBound - 1) +
                        " do c[i] = false end local count = 0 for i = 2, " + N(kSieveBound - 1) +
                        " do if not c[i] then count = count + 1 for j = i * i, " + N(kSieveBound - 1) +
                        ", i do c[j] = true end end end result(count) end",
                    "def main():\n    c = [None] * " + bound + "\n    for i in range(" + bound +
                        "):\n        c[i] = False\n    count = 0\n    for i in range(2, " + bound +
                        "):\n        if not c[i]:\n            count += 1\n            for j in range(i * i, " + bound +
                        ", i):\n                c[j] = True\n    result(count)\n"});
    const std::string side = N(kSide);
    const int64_t sideSum = kSide * (kSide - 1) / 2;
    rows.push_back({"arrays_fill", "100x100 fill and sum", RowKind::Run, 1, sideSum * sideSum, 0, false,
                    "extern void main() { int m[" + side + "][" + side + "]; for (int i = 0; i < " + side +
                        "; i++) { for (int j = 0; j < " + side + "; j++) { m[i][j] = i * j; } } int s = 0;"
                        " for (int i = 0; i < " + side + "; i++) { for (int j = 0; j < " + side +
                        "; j++) { s += m[i][j]; } } result(s); }",
                    "function main() local m = {} for i = 0, " + N(kSide - 1) + " do m[i] = {}"
                        " for j = 0, " + N(kSide - 1) + " do m[i][j] = i * j end end local s = 0 for i = 0, " +
                        N(kSide - 1) + " do for j = 0, " + N(kSide - 1) + " do s = s + m[i][j] end end result(s) end",
                    "def main():\n    m = [None] * " + side + "\n    for i in range(" + side + "):\n        m[i] = [None] * " +
                        side + "\n        for j in range(" + side + "):\n            m[i][j] = i * j\n"
                        "    s = 0\n    for i in range(" + side + "):\n        for j in range(" + side +
                        "):\n            s += m[i][j]\n    result(s)\n"});
    rows.push_back(Compile());
    return rows;
}
} // namespace

const std::vector<BenchRow>& BenchRows()
{
    static const std::vector<BenchRow> rows = MakeRows();
    return rows;
}
