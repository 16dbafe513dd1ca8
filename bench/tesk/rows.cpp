// The rows of the interpreter benchmark: the same algorithms in Tesk, Lua and Python.
#include "rows.h"

namespace
{
// Iterations of the summing loop; the sum stays inside 32-bit integers.
constexpr int64_t kLoopCount = 50000;
// fib(22): enough calls to dwarf the start of a run, shallow enough for any frame pool.
constexpr int kFibArgument = 22;
// A call of fib(n) makes 2 * F(n + 1) - 1 calls in all: F(23) is 28657, so 2 * 28657 - 1 = 57313.
// This and the next value are written out, not computed, and must change together with
// kFibArgument.
constexpr int64_t kFibCalls = 57313; // calls fib(22) makes, itself included
constexpr int64_t kFib22 = 17711;
// Host calls per run.
constexpr int64_t kHostCalls = 10000;
// The sieve's bound: the largest array a Tesk program may declare.
constexpr int kSieveBound = 9999;
// Written out by hand as well, so it belongs to kSieveBound. The sieve tests 2 to 9998.
constexpr int64_t kPrimesBelowBound = 1229;
// Side of the square array that is filled and summed.
constexpr int kSide = 100;
// Iterations of the string, object and exception loops.
constexpr int64_t kStringOps = 10000;
constexpr int64_t kObjectOps = 10000;
constexpr int64_t kThrows = 10000;
// The text the string row cuts and searches: the offsets it takes stay inside it.
constexpr const char* kText = "the quick brown fox jumps over the lazy dog";
// The suspended program of the save and restore row: an array of 1000 integers and a ring of
// 100 instances.
constexpr int kSavedInts = 1000;
constexpr int kSavedNodes = 100;
// Size of the compiled text, in characters of the Tesk version.
constexpr size_t kCompileChars = 20000;

// Puts a constant into a program text as decimal digits. The loop bounds in the three texts and
// the expected result thus come from the same constant and stay in step when it changes.
std::string N(int64_t n)
{
    return std::to_string(n);
}

// Sums 0 to kLoopCount - 1, so the expected result is 50000 * 49999 / 2 = 1249975000. A budget
// above 0 also marks the row as one that needs an interpreter able to suspend; 0 runs the program
// without a break.
BenchRow LoopSum(const std::string& name, int budget)
{
    // Lua's for includes its upper bound, so its text ends at 49999 where the Tesk and Python
    // loops stop before 50000. The other rows shift the Lua bound in the same way.
    return {name, "loop iteration", RowKind::Run, kLoopCount, kLoopCount * (kLoopCount - 1) / 2, budget, budget > 0,
            "extern void main() { int s = 0; for (int i = 0; i < " + N(kLoopCount) + "; i++) { s += i; } result(s); }",
            "function main() local s = 0 for i = 0, " + N(kLoopCount - 1) + " do s = s + i end result(s) end",
            "def main():\n    s = 0\n    for i in range(" + N(kLoopCount) + "):\n        s += i\n    result(s)\n"};
}

// Calls a host function that answers its argument plus one, so the sum runs over 1 to 10000 and is
// 10000 * 10001 / 2 = 50005000. The budget stays 0 even for a function that suspends: there the
// host function itself asks for the break, and `suspends` marks the row.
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
    // Starts with empty texts, which the loop below grows, and with an expected result of 0, as
    // the text has no "main" to hand one over.
    BenchRow row{"compile", "20 000-character text", RowKind::Compile, 1, 0, 0, false, "", "", ""};
    // Only the Tesk text is measured. Lua and Python get the same number of functions, so their
    // texts have lengths of their own. The loop stops after the function that reaches the limit,
    // so the Tesk text can run past it by part of a function.
    for (int k = 0; row.tesk.size() < kCompileChars; ++k)
    {
        // The number goes into both the name and the multiplier, so no two functions are alike: f7
        // multiplies by 7.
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

// Builds by "+", cuts with strmid, searches with strfind and compares, once per iteration.
BenchRow Strings()
{
    // The expected sum: per iteration 1 when the piece sorts before "k<i>", plus where it is found.
    const std::string text = kText;
    // Runs the same algorithm in C++ to get the expected count. For i = 8 the piece is "k brown
    // fo", which sorts before "k8" because a space comes before a digit, so it adds 1, and it is
    // found at 8: 9 in all. The texts must therefore compare strings by character code, as
    // std::string does here.
    int64_t expected = 0;
    for (int64_t i = 0; i < kStringOps; ++i)
    {
        // The offset is at most 29, so a piece ends at 39 at the latest, inside the 43 characters,
        // and is always 10 long. Cut from the text itself, it is always found, so npos never
        // enters the sum.
        std::string piece = text.substr(static_cast<size_t>(i % 30), 10);
        expected += (piece < "k" + std::to_string(i) ? 1 : 0) + static_cast<int64_t>(text.find(piece));
    }
    // One quoted literal serves all three languages as long as the text holds no quotes or
    // backslashes.
    const std::string q = "\"" + text + "\"";
    // Lua counts characters from 1 and includes the end of a cut, hence the + 1 and + 10, and the
    // - 1 on the position found. The last argument of string.find turns pattern matching off, so
    // the piece is searched as plain text.
    return {"strings", "build, cut, find, compare", RowKind::Run, kStringOps, expected, 0, false,
            "extern void main() { string text = " + q + "; int c = 0; for (int i = 0; i < " + N(kStringOps) +
                "; i++) { string t = \"k\" + i; string m = strmid(text, i % 30, 10); if (m < t) c++;"
                " c += strfind(text, m); } result(c); }",
            "function main() local text = " + q + " local c = 0 for i = 0, " + N(kStringOps - 1) +
                " do local t = \"k\" .. i local m = string.sub(text, i % 30 + 1, i % 30 + 10) if m < t then"
                " c = c + 1 end c = c + string.find(text, m, 1, true) - 1 end result(c) end",
            "def main():\n    text = " + q + "\n    c = 0\n    for i in range(" + N(kStringOps) +
                "):\n        t = \"k\" + str(i)\n        m = text[i % 30:i % 30 + 10]\n        if m < t:\n"
                "            c += 1\n        c += text.find(m)\n    result(c)\n"};
}

// Creates an instance, calls a method on it and releases it, once per iteration.
BenchRow Objects(const std::string& name, bool destructor)
{
    // The two rows differ by the destructor alone, apart from the class name, so the gap between
    // their times is the price of running it.
    const std::string cls = destructor ? "Counted" : "Pair";
    // An instance made from i answers i + (i + 1) = 2i + 1, and these odd numbers add up to the
    // square of their count: 10000 * 10000 = 100000000. In Lua, __gc must be in P before the first
    // setmetatable, or the instances are not marked for finalization. Clearing p there only drops
    // the reference, and the collector finalizes later, while CPython releases the instance at
    // that statement.
    return {name, "create, call, release", RowKind::Run, kObjectOps, kObjectOps * kObjectOps, 0, false,
            "public class " + cls + " { int x; int y; void " + cls + "(int a) { x = a; y = a + 1; }" +
                (destructor ? " void ~" + cls + "() { x = 0; }" : "") + " int sum() { return x + y; } }"
                " extern void main() { int c = 0; for (int i = 0; i < " + N(kObjectOps) + "; i++) { " + cls +
                " p = new " + cls + "(i); c += p.sum(); p = null; } result(c); }",
            "local P = {} P.__index = P" + std::string(destructor ? " P.__gc = function(self) self.x = 0 end" : "") +
                " local function new(a) return setmetatable({x = a, y = a + 1}, P) end"
                " function P:sum() return self.x + self.y end"
                " function main() local c = 0 for i = 0, " + N(kObjectOps - 1) +
                " do local p = new(i) c = c + p:sum() p = nil end result(c) end",
            "class " + cls + ":\n    def __init__(self, a):\n        self.x = a\n        self.y = a + 1\n" +
                (destructor ? "    def __del__(self):\n        self.x = 0\n" : "") +
                "    def sum(self):\n        return self.x + self.y\n"
                "def main():\n    c = 0\n    for i in range(" + N(kObjectOps) + "):\n        p = " + cls +
                "(i)\n        c += p.sum()\n        p = None\n    result(c)\n"};
}

// Throws a code and catches it, once per iteration.
BenchRow Exceptions()
{
    // Each pass catches exactly one throw, so the count equals kThrows. In Lua, error adds
    // position information only to string messages; the number 7 arrives unchanged, and e == 7
    // holds. The function that fails is made once outside "main", so the loop does not pay for a
    // new closure in each pass.
    return {"exceptions", "throw and catch", RowKind::Run, kThrows, kThrows, 0, false,
            "extern void main() { int c = 0; for (int i = 0; i < " + N(kThrows) +
                "; i++) { try { throw 7; } catch (7) { c++; } } result(c); }",
            "local function fail() error(7) end"
            " function main() local c = 0 for i = 0, " + N(kThrows - 1) +
                " do local ok, e = pcall(fail) if not ok and e == 7 then c = c + 1 end end result(c) end",
            "class Code(Exception):\n    pass\n"
            "def main():\n    c = 0\n    for i in range(" + N(kThrows) + "):\n        try:\n"
            "            raise Code(7)\n        except Code:\n            c += 1\n    result(c)\n"};
}

// A program suspended inside a host call, holding an array and a ring of instances, saved to
// memory and restored.
BenchRow SaveRestore()
{
    // The array holds 0 to 999 and the ring 0 to 99: 499500 + 4950 = 504450.
    const int64_t expected = int64_t{kSavedInts} * (kSavedInts - 1) / 2 + int64_t{kSavedNodes} * (kSavedNodes - 1) / 2;
    // The call again(0) is the point of suspension, and its place matters: the array and the ring
    // are complete before it and are summed only after it, so the result depends on both being
    // restored. The walk round the ring ends when p is `first` again, so restored references must
    // still lead to the same instances, not to copies of them. The Lua and Python texts are empty,
    // as only Tesk can save a running program.
    return {"save_restore", "save and restore", RowKind::SaveRestore, 1, expected, 0, true,
            "public class Ring { int value; Ring next; }"
            " extern void main() { int a[" + N(kSavedInts) + "]; for (int i = 0; i < " + N(kSavedInts) +
                "; i++) a[i] = i; Ring first = new Ring(); first.value = 0; Ring last = first;"
                " for (int i = 1; i < " + N(kSavedNodes) + "; i++) { Ring n = new Ring(); n.value = i;"
                " last.next = n; last = n; } last.next = first; again(0);"
                " int s = 0; for (int i = 0; i < " + N(kSavedInts) + "; i++) s += a[i];"
                " Ring p = first; do { s += p.value; p = p.next; } while (p != first); result(s); }",
            "", ""};
}

std::vector<BenchRow> MakeRows()
{
    std::vector<BenchRow> rows;
    // These three rows run the same program, without a break and with a small and a large budget,
    // so their differences show what suspending and resuming cost.
    rows.push_back(LoopSum("loop_sum", 0));
    rows.push_back(LoopSum("budget_100", 100));
    rows.push_back(LoopSum("budget_10000", 10000));
    // The work is counted in calls of fib, 57313 for a run, while the value checked is fib(22)
    // itself, 17711.
    rows.push_back({"fib22", "call", RowKind::Run, kFibCalls, kFib22, 0, false,
                    "int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }"
                    " extern void main() { result(fib(" + N(kFibArgument) + ")); }",
                    "function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end"
                    " function main() result(fib(" + N(kFibArgument) + ")) end",
                    "def fib(n):\n    if n < 2:\n        return n\n    return fib(n - 1) + fib(n - 2)\n"
                    "def main():\n    result(fib(" + N(kFibArgument) + "))\n"});
    // The same loop twice: a host call that answers directly, then one that suspends the program
    // each time before it answers.
    rows.push_back(HostCall("host_call", "hostf", false));
    rows.push_back(HostCall("host_call_again", "again", true));
    const std::string bound = N(kSieveBound);
    // Crossing out starts at i * i, as smaller multiples have a smaller factor and are already
    // marked. The outer loop still runs to the bound in order to count, so i * i reaches 9998 *
    // 9998 = 99960004, which fits a 32-bit integer. From i = 100 on, the square is past the bound
    // and the inner loop does nothing.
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
    // The sum of i * j over the whole square is the sum of all i times the sum of all j: 4950 *
    // 4950 = 24502500.
    const int64_t sideSum = kSide * (kSide - 1) / 2;
    // Tesk declares the whole square at once, while Lua and Python build it row by row inside the
    // fill loop, so their times include making 100 inner tables or lists.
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
    rows.push_back(Strings());
    rows.push_back(Objects("objects", false));
    rows.push_back(Objects("objects_dtor", true));
    rows.push_back(Exceptions());
    rows.push_back(SaveRestore());
    rows.push_back(Compile());
    return rows;
}
} // namespace

const std::vector<BenchRow>& BenchRows()
{
    // Built on the first call and kept until the program ends, so the reference, and pointers to
    // single rows, stay valid between calls.
    static const std::vector<BenchRow> rows = MakeRows();
    return rows;
}
