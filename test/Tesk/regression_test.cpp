// Inputs that once crashed or hung the library, found by its fuzz targets and by adversarial
// programs: each now ends with a proper error, or keeps suspending as a running program should.
#include "tesk_host.h"
#include "tesk_programs.h"
#include "tesk_reload.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
// Bytes written as pairs of hexadecimal digits separated by blanks.
std::string FromHex(const std::string& text)
{
    std::string bytes;
    for (size_t i = 0; i + 1 < text.size(); i += 3)
        bytes += static_cast<char>(std::stoi(text.substr(i, 2), nullptr, 16));
    return bytes;
}

class TeskFound : public ::testing::Test
{
protected:
    TeskTestHost host;
};
} // namespace

// Each release ran the destructor on a fresh budget, so the loop never used its own up and Run
// never came back.
TEST_F(TeskFound, AnEndlessLoopReleasingInstancesWithADestructorStillSuspends)
{
    const std::string source = "public class D { int x; void ~D() { x = 0; } }"
                               " extern void main() { while (true) { D d = new D(); d = null; } }";
    for (int budget : {1, 100, 10000})
    {
        TeskRunResult r = TeskTestHost::Run(source, budget, nullptr, 3);
        EXPECT_FALSE(r.finished) << "budget " << budget;
        EXPECT_EQ(r.runSteps, 3) << "budget " << budget;
    }
}

// Doubling a text took all the memory within a few hundred steps.
TEST_F(TeskFound, DoublingAStringStopsAtTheLongestString)
{
    struct Case
    {
        const char* doubling; // the statement that doubles s
        const char* slice;    // where the error points
    };
    for (const Case& c : {Case{"s += s;", "+="}, Case{"s = s + s;", "+"}})
    {
        TeskRunResult r = TeskTestHost::Run(
            Main(std::string("string s = \"x\"; int n = 0; while (true) { ") + c.doubling + " n++; print(n); }"), 7);
        EXPECT_EQ(r.error, TeskErrOutArray) << c.doubling;
        EXPECT_EQ(r.slice, c.slice) << c.doubling;
        // 2^20 characters are the longest string.
        EXPECT_EQ(r.output.substr(r.output.rfind('\n', r.output.size() - 2) + 1), "20\n") << c.doubling;
    }
}

// Damaged saved states that restored frames whose state promised a value, a clause or an object
// that the frame or the node did not have; the node then used what was missing.
struct DamagedState
{
    const char* name;   // what the state lacks
    std::string source; // the program it was saved from
    std::string saved;  // the program record and the static-field record, in hexadecimal
    int error;          // the error the program stops with, when the state is restored; kRefused
                        // for a state the reader refuses
};

constexpr int kRefused = -1;

const DamagedState kDamagedStates[] = {
        {"AnOperatorWithoutItsLeftOperand",
         "extern void main() {int n = 0; while (n < 2) { switch (n) { case 0: n++; break; default: n++; } "
         "print(n);  }}",
         "69 00 01 00 04 00 00 00 6d 61 69 6e 01 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 "
         "01 00 02 00 00 00 00 00 10 00 00 00 00 00 00 00 01 00 01 00 01 00 00 00 00 00 00 00 00 00 00 00 "
         "04 00 01 00 01 00 00 00 6e 01 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 0d 00 00 00 00 00 00 "
         "00 01 00 00 00 00 00 00 05 00 00 00 00 00 00 00 00 00 00 00 00 d1 00 00 00 ",
         TeskErrNotInit},
        {"ACompoundAssignmentWithoutItsOldValue",
         "extern void main() {int a = 17; a -= 2; a *= 3; a %= 7; print(a);  a = -9; a >>= 1; print(a); a "
         "= -9; a >>>= 28; print(a);a = 1; a <<= 31; print(a);}",
         "68 00 01 00 04 00 6d 61 69 6e 01 00 01 00 00 00 00 00 00 00 00 00 00 00 01 00 01 00 02 00 00 00 "
         "04 00 00 00 00 00 01 00 01 00 01 00 00 00 64 00 00 00 04 00 01 00 01 00 61 11 00 00 00 01 00 00 "
         "00 01 00 00 00 00 00 00 00 00 00 00 00 d0 00 00 00 ",
         TeskErrNotInit},
        {"AFinallyPendingInATryWithoutOne",
         "extern void main() {try { fail(1); } catch (false) { print(\"no\"); } catch (1 == 1) {  print(\""
         "one\"); }try { fail(2); } catch (2) { print(\"two\"); }}",
         "68 00 01 00 04 00 6d 61 69 6e 01 00 01 00 00 00 00 00 00 00 00 00 00 00 01 00 01 00 02 00 00 00 "
         "04 00 00 00 00 00 01 00 01 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 32 fc 00 00 01 00 00 00 "
         "00 00 00 00 d0 00 00 00 ",
         TeskErrNotInit},
        {"AUnaryOperatorWithoutItsOperand",
         "extern void main() {print(1);  throw -1;}",
         "69 00 01 00 04 00 00 00 6d 61 69 6e 01 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 "
         "01 00 02 00 00 00 00 00 04 00 00 00 00 00 00 00 01 00 01 00 01 00 00 00 00 00 00 00 00 00 00 00 "
         "00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 d0 03 00 00 00 "
         "00 00 00 00 00 00 00 00 d1 00 01 00 01 00 00 00 57 00 00 00 00 ",
         TeskErrNotInit},
        {"AMethodCallOnNoObject",
         "public class A { int a = 1; void hello() { print(\"A\" + a); } void who() { print(\"A.who\""
         "); } }public class B extends A { int b = 2; void who() { print(\"B.who \" + a + b);  super"
         ".who(); } }extern void main() { B x = new B(); x.hello();  x.who();  A y = x; y.who(); pri"
         "nt(x); }",
         "68 00 01 00 04 00 6d 61 69 6e 01 00 01 00 00 00 00 00 00 00 00 00 00 00 01 00 01 00 02 00 00 00 "
         "04 00 00 00 00 00 01 00 01 00 01 00 00 00 00 00 64 00 00 00 0c 00 01 00 04 00 74 68 69 73 01 00 "
         "42 5f 2a 00 00 64 00 00 00 0f 00 01 00 01 00 42 0f 00 01 00 42 5f 2a 00 00 64 00 00 00 04 00 01 "
         "00 01 00 62 02 00 00 00 00 00 00 00 64 00 00 00 0c 00 01 00 01 00 78 01 00 42 5f 2a 00 00 64 00 "
         "00 00 0f 00 01 00 01 00 42 0f 00 01 00 42 5d 2a 00 00 64 00 00 00 04 00 01 00 01 00 62 02 00 00 "
         "00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00 00 00 64 00 00 "
         "00 04 00 01 00 00 00 01 00 00 00 00 00 01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 d0 00 01 "
         "00 01 00 57 00 00 01 00 01 00 4c 01 00 00 00 00 00 00 00 00 00 00 00 01 00 01 40 02 00 00 00 04 "
         "00 00 00 00 00 01 00 01 00 01 00 00 00 00 00 00 00 64 ff 27 ff ff ff 01 00 25 3d 57 b9 d8 04 00 "
         "4e 6f 64 65 00 00 01 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 d0 "
         "00 01 00 01 00 42 00 00 01 0c 00 01 00 01 00 78 01 00 42 5f 2a 00 00 64 00 00 00 0f 00 01 00 05 "
         "00 70 6f 69 6e 74 00 00 00 00 ",
         TeskErrNull},
        // The frames of "7 / 2" held an operand of a kind that has no division.
        {"ADivisionOfValuesOfAnotherKind",
         "extern void main() {print((7 / 2) & 1);  print((7 / 2) << 1); print(~(7 / 2));  print((9 / 2) >>> 1); "
         "print((7 / 2) ^ 1);}",
         "68 00 01 00 04 00 6d 61 69 6e 01 00 01 00 00 00 00 00 00 00 00 00 00 00 01 00 01 00 02 00 00 00 "
         "10 00 00 00 00 00 01 00 01 00 02 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 "
         "00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 "
         "00 00 01 00 00 00 00 00 64 00 00 00 04 00 01 00 00 00 07 00 00 00 00 00 01 00 00 00 01 00 00 00 "
         "00 97 08 00 00 00 04 00 01 00 00 00 02 00 00 00 00 00 01 00 00 00 00 00 00 00 01 00 00 00 00 00 "
         "00 00 d0 00 01 00 01 00 43 00 00 01 00 01 00 41 00 00 01 00 06 00 6f 62 6a 65 63 74 00 00 01 00 "
         "05 00 70 6f 69 6e 74 00 00 00 00 ",
         kRefused},
        // An argument of the constructor of a point, already computed, held another kind
        // than the number it was compiled for; the host read it as a number.
        {"AHostCallWithAnArgumentOfAnotherKind",
         "extern void main() { point p(1, 2, 3); point q = p; print(p == q); q.x = 2; print(p != q); }",
         "69 00 01 00 04 00 00 00 6d 61 69 6e 01 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 "
         "01 00 04 00 00 00 00 00 00 00 00 00 64 00 00 00 06 00 01 00 01 00 00 00 78 00 00 00 40 00 00 64 "
         "00 00 00 0f 00 03 00 01 00 00 00 70 0f 00 05 00 00 00 70 6f 69 6e 74 00 00 00 00 64 00 00 00 06 "
         "00 01 00 01 00 00 00 78 00 00 80 3f 64 00 00 00 06 00 01 00 01 00 00 00 79 00 00 00 40 64 00 00 "
         "00 06 00 01 00 01 00 00 00 7a 00 00 40 40 00 00 00 00 64 00 00 00 0f 00 01 00 01 00 00 00 71 0f "
         "00 05 00 00 00 70 6f 69 6e 74 00 00 00 00 64 00 00 00 06 00 01 00 01 00 00 00 78 00 00 00 40 64 "
         "00 00 00 06 00 01 00 01 00 00 00 79 00 00 00 40 64 00 00 00 06 00 01 00 01 00 00 00 7a 00 00 40 "
         "40 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 64 00 00 00 0f 00 01 "
         "00 01 00 00 00 70 0f 00 05 00 00 00 70 6f 69 6e 74 00 00 00 00 64 00 00 00 06 00 01 00 01 00 00 "
         "00 78 00 00 80 3f 64 00 00 00 06 00 01 00 01 00 00 00 79 00 00 00 40 64 00 00 00 06 00 01 00 01 "
         "00 00 00 7a 00 00 40 40 00 00 00 00 00 00 00 00 01 00 00 00 01 00 00 00 00 00 00 00 00 00 64 00 "
         "00 00 0f 00 01 00 01 00 00 00 71 0f 00 05 00 00 00 70 6f 69 6e 74 00 00 00 00 64 00 00 00 06 00 "
         "01 00 01 00 00 00 78 00 00 00 40 64 00 00 00 06 00 01 00 01 00 00 00 79 00 00 00 40 64 00 00 00 "
         "06 00 01 00 01 00 00 00 7a 00 00 40 40 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 01 "
         "00 00 00 00 00 00 00 00 00 d1 00 01 00 01 00 00 00 46 00 00 01 00 01 00 00 00 45 00 00 01 00 01 "
         "00 00 00 57 00 00 01 00 01 00 00 00 4c 00 00 01 00 04 00 00 00 49 74 65 6d 00 00 01 00 01 00 00 "
         "00 4d 00 00 01 00 01 00 00 00 4b 00 00 01 00 01 00 00 00 4e 00 00 01 00 04 00 00 00 4e 6f 64 65 "
         "00 00 01 00 01 00 00 00 42 00 00 01 00 01 00 00 00 50 00 00 01 00 01 00 00 00 43 00 00 01 00 01 "
         "00 00 00 41 00 00 01 00 06 00 00 00 6f 62 6a 65 63 74 00 00 01 00 05 00 00 00 70 6f 69 6e 74 00 "
         "00 00 00 ",
         kRefused},
        // The argument of a host call, already computed by its frame's state, had no value: the
        // function was called without it.
        {"AHostCallWhoseComputedArgumentHasNoValue",
         "extern void main() {float f = 1.5; f = waitn(1) + 2; print(f); int i = 3; i = waitn(1) / 2.0"
         " + 7.9; print(i);  float g = 2; g += waitn(1) + 0.5; print(g); string t = \"n\"; t += waitn("
         "1); print(t);  int k = 5; k -= waitn(1) * 2.5; print(k); int m = 2147483647; m += waitn(1) +"
         " 1; print(m);  float h; h = waitn(1); print(h); h /= waitn(1); print(h);}",
         "68 00 01 00 04 00 6d 61 69 6e 01 00 01 00 00 00 00 00 00 00 00 00 00 00 01 00 01 00 02 00 00 00 "
         "04 00 00 00 00 00 01 00 01 00 01 00 00 00 00 00 64 00 00 00 06 00 01 00 00 00 00 00 c0 3f 00 00 "
         "64 00 00 00 06 00 01 00 01 00 66 00 00 c0 3f 00 00 01 00 00 00 01 00 00 00 00 00 64 00 00 00 06 "
         "00 01 00 01 00 66 00 00 c0 3f 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 "
         "00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 "
         "00 00 00 00 00 00 01 00 00 00 54 45 53 4b 44 45 00 00 00 00 01 00 00 00 00 00 00 00 01 00 00 00 "
         "00 00 00 00 d0 00 01 00 01 00 54 00 00 01 00 01 00 44 00 00 01 00 01 00 48 00 00 01 00 01 00 53 "
         "00 00 01 00 01 00 45 00 00 01 00 01 00 57 00 00 01 00 01 00 4c 00 00 01 00 04 00 49 74 65 6d 00 "
         "00 01 00 01 00 4d 00 00 01 00 01 00 51 00 00 01 00 01 00 4b 00 00 01 00 01 00 4e 00 00 01 00 01 "
         "00 46 00 00 01 00 04 00 4e 6f 64 65 00 00 01 00 01 00 52 00 00 01 00 01 00 42 00 00 01 00 01 00 "
         "50 00 00 01 00 01 00 43 00 00 01 00 01 00 41 00 00 01 00 06 00 6f 62 6a 65 63 74 00 00 01 00 05 "
         "00 70 6f 69 6e 74 00 00 00 00 ",
         kRefused},
        // An array of arrays held an array of integers: an index reached into an integer.
        {"AnArrayOfFewerDimensionsThanDeclared",
         "extern void main() {int[] a[2]; a[0][3] = 7;  print(a[0][3]); print(a);  a[2][0] = 1;}",
         "68 00 01 00 04 00 6d 61 69 6e 01 00 01 00 00 00 00 00 00 00 00 00 00 00 01 00 01 00 02 00 00 00 "
         "04 00 00 00 00 00 01 00 01 00 01 00 00 00 00 00 00 00 64 00 00 00 0a 00 01 00 01 00 61 0a 00 04 "
         "00 04 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 "
         "00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 01 00 00 00 00 00 00 "
         "00 d0 00 01 00 01 00 43 00 00 01 00 01 00 41 00 00 01 00 06 00 6f 62 6a 65 63 74 00 00 01 00 05 "
         "00 70 6f 69 6e 74 00 00 00 00 ",
         kRefused},
};

TEST_F(TeskFound, DamagedSavedStatesAreRefusedOrStopTheProgram)
{
    for (const DamagedState& d : kDamagedStates)
    {
        TeskProgram program;
        TeskStringArray externs;
        ASSERT_TRUE(program.Compile(d.source.c_str(), externs)) << d.name;
        std::string saved = FromHex(d.saved);
        FILE* file = fmemopen(const_cast<char*>(saved.data()), saved.size(), "rb");
        ASSERT_NE(file, nullptr);
        bool restored = program.RestoreState(file);
        std::fclose(file);
        if (d.error == kRefused)
        {
            EXPECT_FALSE(restored) << d.name;
        }
        if (!restored)
            continue;
        TeskProgram::SetTimer(7);
        int runs = 0;
        while (!program.Run() && runs < 100)
            runs++;
        EXPECT_EQ(program.GetError(), d.error) << d.name;
    }
}

// A saved identity number of the largest integer raised the shared counter there; the next
// number overflowed it.
TEST_F(TeskFound, TheCounterOfIdentitiesStartsAgainRatherThanOverflow)
{
    TeskVar::RaiseUniqNum(INT32_MAX);
    int32_t next = TeskVar::NextUniqNum();
    EXPECT_GT(next, 0);
    EXPECT_LT(next, INT32_MAX);
}

// A class left undefined by a program that is gone is taken again by a later text, with a
// parent made after it; the registry deletes the newest class first, and the older one read
// its freed parent while it was deleted.
TEST_F(TeskFound, AClassOlderThanItsParentIsFreedSafely)
{
    {
        TeskProgram first;
        TeskStringArray externs;
        ASSERT_TRUE(first.Compile("public class A { int a; } extern void main() { A x = new A(); }", externs));
    }
    TeskProgram second;
    TeskStringArray externs;
    ASSERT_TRUE(second.Compile("public class C { int c; } public class A extends C { int a; }"
                               " extern void main() { A x = new A(); x.c = 1; print(x.c); }",
                               externs));
    ASSERT_TRUE(second.Start("main"));
    while (!second.Run())
    {
    }
    EXPECT_EQ(TeskTestHost::Output(), "1\n");
    TeskProgram::Free();
}

// A class whose text failed to compile half way stayed registered with the failed program as
// its home; once that program was gone, a later "new" of the class ran its fields' initialisers
// in the freed program.
TEST_F(TeskFound, AClassOfAFailedTextOutlivesNoProgram)
{
    {
        TeskProgram failed;
        TeskStringArray externs;
        ASSERT_FALSE(failed.Compile("public int twice(int n) { return n * 2; }"
                                    " public class C { int v = twice(2); int w = ; } extern void main() {}",
                                    externs));
    }
    TeskProgram later;
    TeskStringArray externs;
    if (later.Compile("extern void main() { C c = new C(); print(c.v); }", externs))
    {
        ASSERT_TRUE(later.Start("main"));
        while (!later.Run())
        {
        }
        EXPECT_NE(later.GetError(), 0) << "a class no program defines makes no instance";
    }
    TeskProgram::Free();
}

// Programs of one input run side by side, one run step each in turn, the later ones first, as
// the run fuzz target runs them.
struct SideBySide
{
    const char* name;                 // what went wrong
    std::vector<std::string> sources; // the programs, compiled in this order
    std::string output;               // what they print together
};

const char* const kFailingPump =
    "public class Pump { synchronized void work(int n) { print(n); waitn(2); fail(n); } } extern void main() {}";

const SideBySide kSideBySide[] = {
        // A catch clause of code 0 takes every suspension: it abandoned the synchronized call,
        // and the program ended first in the lock's queue.
        {"AnAbandonedSynchronizedCallEndsWithItsProgram",
         {kFailingPump, "extern void main() { Pump p = new Pump(); try { p.work(1); } catch (0) { print(\"one\"); } }"},
         "1\none\n"},
        {"AWaitingProgramEntersOnceTheAbandoningOneHasEnded",
         {kFailingPump, "extern void main() { Pump p = new Pump(); p.work(0); print(\"done\"); }",
          "extern void main() { Pump p = new Pump(); try { p.work(1); } catch (0) { print(\"one\"); } }"},
         "1\none\n0\ndone\n"},
};

TEST_F(TeskFound, ProgramsSideBySideEndWithoutHoldingALock)
{
    // Run steps in all: every case ends far sooner.
    constexpr int kRounds = 300;
    for (const SideBySide& c : kSideBySide)
    {
        TeskTestHost::Output().clear();
        std::vector<std::unique_ptr<TeskProgram>> programs;
        std::vector<bool> running;
        for (const std::string& source : c.sources)
        {
            programs.emplace_back(new TeskProgram());
            TeskStringArray externs;
            ASSERT_TRUE(programs.back()->Compile(source.c_str(), externs)) << c.name;
            ASSERT_TRUE(programs.back()->Start(externs[0].CStr())) << c.name;
            running.push_back(true);
        }
        TeskProgram::SetTimer(7);
        for (int round = 0; round < kRounds; ++round)
            for (size_t i = programs.size(); i-- > 0;)
            {
                if (!running[i] || !programs[i]->Run())
                    continue;
                running[i] = false;
                EXPECT_EQ(programs[i]->GetError(), 0) << c.name << " " << i;
                for (TeskClass* k = TeskClass::GetFirst(); k != nullptr; k = k->GetNext())
                    EXPECT_FALSE(k->HoldsLock(programs[i].get())) << c.name << " " << i << " " << k->GetName().CStr();
            }
        for (size_t i = 0; i < programs.size(); ++i)
            EXPECT_FALSE(running[i]) << c.name << " " << i;
        EXPECT_EQ(TeskTestHost::Output(), c.output) << c.name;
    }
}

// Programs that ended with a wrong result: each must give its output at every budget, and
// when it is saved and restored at every suspension.
struct WrongResult
{
    const char* name;   // what went wrong
    std::string source; // the program
    std::string output; // what it prints
};

const WrongResult kWrongResults[] = {
        // The copy of the called object was found as "this" while the arguments ran: the
        // callee received itself, and its own fields and methods for the caller's.
        {"ThisInTheArgumentsOfAMethodCallIsTheCallers",
         "public class A { int v = 1; int getV() { return v; } void go() { B b = new B(); b.take(this, waitn(2));"
         " A r = b.same(this); print(r.v); B c = new B(this); print(c.a.v); b.show(v); b.show(getV()); } }"
         "public class B { int v = 2; A a; void B() {} void B(A o) { a = o; } void take(A o, int w) { print(o.v); }"
         " A same(A o) { return o; } void show(int n) { print(n); } int getV() { return v; } }"
         "extern void main() { A a = new A(); a.go(); }",
         "1\n1\n1\n1\n1\n"},
};

TEST_F(TeskFound, ProgramsGiveTheirResultAtEveryBudgetAndWhenReloaded)
{
    for (const WrongResult& c : kWrongResults)
    {
        for (int budget : {0, 7, 1000000})
        {
            TeskRunResult r = TeskTestHost::Run(c.source, budget);
            EXPECT_EQ(r.error, 0) << c.name << " budget " << budget;
            EXPECT_EQ(r.output, c.output) << c.name << " budget " << budget;
        }
        TeskRunResult reloaded = TeskTestHost::Run(
            c.source, 7, [](std::unique_ptr<TeskProgram>& program, const std::string& source) { SaveAndRestore(program, source); });
        EXPECT_EQ(reloaded.error, 0) << c.name;
        EXPECT_EQ(reloaded.output, c.output) << c.name;
    }
}
