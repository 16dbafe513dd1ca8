// Loops over numbers, booleans and arrays of them run their iterations directly: the run must
// not tell, neither by its steps, nor by its errors and where they point, nor by what it saves
// at any suspension. Each case runs under budgets on both sides of the steps of an iteration.
#include "tesk_host.h"
#include "tesk_programs.h"
#include "tesk_reload.h"

#include <gtest/gtest.h>

namespace
{
// Used by the loop cases and by the call cases further down. There is no field for an expected
// output or error: a case is judged by comparing two runs of its program, so a new one needs only
// a name and a text that behaves the same each time it is run.
struct DirectCase
{
    const char* name;   // what the loop exercises
    std::string source; // the program
};

// The programs are chosen for the ways in which an iteration can leave the direct path: an error
// in its middle, a variable without a value, a branch that does something else, a host function
// that waits, an array that grows. Several go on after a loop that succeeds to one that fails, so
// a single trace covers both. A program that stops with an error is as good a case as one that
// ends, since the two runs have to stop alike.
const std::vector<DirectCase>& DirectCases()
{
    // The table is built at the first call and kept, so the reference returned stays valid. Some
    // programs can be followed by hand. BreakAndContinueInBranches adds the numbers up to 37
    // without those that leave 1 when divided by 4, 703 - 190, and prints 513, then 16 and 2.
    // ErrorsInsideNestedLoops completes nine inner iterations, which bring s to 75, and then
    // divides 12 by an i of 0, so its print is never reached.
    static const std::vector<DirectCase> cases = {
        {"IntegerOperators",
         Main("int s = 0; int b = 5; for (int i = -4; i < 9; i++) { s += i * 3 - b % 4 + (i << 2) - (i >> 1) +"
              " (i >>> 1) + (i & 6) + (i | 1) + (i ^ 3) + i ** 2; b = b * 7 % 1000 - i; } print(s + \" \" + b);")},
        {"OperatorsOnVariablesAndLiterals",
         // Integers of the frames and of the iteration, a named one, one not a number; the last
         // division by zero stops the program.
         Main("int s = 0; int z = 0; int q = nan; int e = TeskErrZeroDiv; for (int i = 0; i < 5; i++) { int t = i * 3;"
              " s += i * t + e * i - t % (i + 1) + 2 * i; boolean b = t == i; if (b) s++; if (q == i) s += 100;"
              " if (q != t) s--; for (int j = 1; j < 4; j++) { s += i * j - j % 3 + t * j - j * 2.5; if (i < j) s--;"
              " if (j >= t) s += 3; } } print(s); for (int i = 0; i < 3; i++) { s += 7 % z; } print(s);")},
        {"DivisionsGiveFloats",
         Main("float f = 0; int n = 0; for (int i = 1; i < 12; i++) { f += 7 / i; n += 7 / i; n -= (7 / i) * 2;"
              " f -= i % 3 / 2; n = n + ~(9 / i); } print(f + \" \" + n);")},
        {"CompoundAssignmentsOfEveryKind",
         Main("int a = 100; float f = 2.5; boolean b = true; for (int i = 1; i < 9; i++) { a += f; a -= 1.5; a *= 2;"
              " a /= 3; a %= 1000; a &= 255; a |= i; a ^= 5; a <<= 1; a >>= 1; a >>>= i % 2; f += a; f -= i;"
              " f *= 0.5; f /= 2; f %= 100; b &= a > 3; b |= i == 4; b ^= f < 2; } print(a + \" \" + f + \" \" + b);")},
        {"FloatsAndMixedComparisons",
         Main("float x = 0.25; int c = 0; for (int i = 0; i < 20; i++) { x = x * 1.5 - i / 3.0; if (x > i || x <= -i)"
              " c++; if (i == x) c += 10; if (x != 0.25 && i >= 2) c += 100; x = -x; } print(x + \" \" + c);")},
        {"TruthsAndShortCircuits",
         Main("boolean p = false; int c = 0; int z = 0; for (int i = 0; i < 15; i++) { p = !p; if (p && c > 2)"
              " c += 2; if (!p || i % 3 == 0) c++; if (i > 5 and p) c *= 2; if (i < 3 or not p) c--;"
              " if (z != 0 && 10 / z > 1) c = 0; if (p == (i % 2 == 0)) c += 5; } print(c + \" \" + p);")},
        {"NamedConstantsPassToPlainStores",
         Main("int e = TeskErrZeroDiv; int x = 0; int y = 0; int z = 0; float f = 0; for (int i = 0; i < 3; i++) {"
              " x = e; y = -e; z = x; f = e; x = y = e; } print(x); print(y); print(z); print(f);"
              " int w = TeskErrNotInit; for (int i = 0; i < 2; i++) { w += 1; } print(w); int v = TeskErrUndefFunc; int u = 0;"
              " for (int i = 0; i < 2; i++) { u = v++; } print(u); print(v);")},
        {"NotANumberComparesAndFails",
         Main("int q = nan; int c = 0; boolean b = false; for (int i = 0; i < 5; i++) { if (q == nan) c++;"
              " b = q != 3; if (q != nan) c += 100; } print(c + \" \" + b); for (int i = 0; i < 5; i++) {"
              " c += 1; if (i == 3) c += q * 2; } print(c);")},
        {"UndefinedVariableStopsTheLoop",
         Main("int u; int s = 0; for (int i = 0; i < 6; i++) { s += i; if (i == 4) s = s + u; } print(s);")},
        {"UndefinedTargetOfACompoundStore",
         Main("int s = 0; int t[] = (1, 2); int u[3]; for (int i = 0; i < 3; i++) { s += t[i % 2]; u[i] = i;"
              " if (i == 2) t[5] += 1; } print(s);")},
        {"ArraysReadWrittenAndGrown",
         Main("int a[]; float f[] = (0.5, 1.5, 2.5); boolean seen[20]; for (int i = 0; i < 20; i++) { seen[i] = false; }"
              " for (int i = 0; i < 20; i++) { a[i] = i * i;"
              " f[i % 3] += a[i] / 4; seen[a[i] % 20] = true; } int c = 0; for (int i = 0; i < 20; i++) { if (seen[i])"
              " c += a[i]; a[19 - i] -= f[i % 3]; } print(c + \" \" + a[3] + \" \" + f[1] + \" \" + sizeof(a));")},
        {"TwoDimensionalArraysAndSteps",
         Main("int m[4][5]; for (int i = 0; i < 4; i++) { for (int j = 0; j < 5; j++) { m[i][j] = i * 10 + j;"
              " m[i][j]++; m[i][j] -= m[i][j] / 3; } } int s = 0; for (int i = 0; i < 20; i++) {"
              " s += m[i / 5][i % 5]++; m[i % 4][i % 5]--; } print(s + \" \" + m[3][4]);")},
        {"ElementsAddedToIntegers",
         // Through one and two indexes, in loops with and without a journal; a float element; the
         // last read past the array stops the program.
         Main("int m[3][4]; int a[] = (1, 2, 3); float f[] = (0.5, 1.5); int s = 0; int p = 1; for (int i = 0; i < 3; i++)"
              " { for (int j = 0; j < 4; j++) { m[i][j] = i * j + 1; } } for (int i = 0; i < 12; i++) { s -= a[i % 3];"
              " p *= m[i % 3][i % 4]; } for (int i = 0; i < 3; i++) { for (int j = 0; j < 4; j++) { s += m[i][j];"
              " p *= m[i][j]; s -= a[j % 3]; } s += f[i % 2]; p -= m[i][3]; } print(s + \" \" + p);"
              " for (int i = 0; i < 5; i++) { s += m[i][0]; } print(s);")},
        {"ArraysOfTheOtherNumberKindThroughParameters",
         "float Mean(float[] a, int n) { float s = 0; for (int i = 0; i < n; i++) { s += a[i] / 4; a[i] *= 1.5;"
         " a[i]++; } return s; } int Bits(int[] a) { int s = 0; for (int i = 0; i < 3; i++) { s += ~a[i] + (a[i] << 1);"
         " a[i] = a[i] * 2 + 0.75; s -= a[i]--; } return s; }" +
             Main("int x[] = (1, 2, 3); float y[] = (0.5, 1.75, -2.25); print(Mean(x, 3)); print(Bits(y));"
                  " print(x[0] + \" \" + x[2] + \" \" + y[0] + \" \" + y[2]);")},
        {"ReadBeyondAnArray",
         Main("int a[] = (1, 2, 3); int s = 0; for (int i = 0; i < 9; i++) { s += a[i]; } print(s);")},
        {"WriteBeyondAFixedArray",
         Main("int a[4]; for (int i = 0; i < 9; i++) { a[i] = i; } print(a[0]);")},
        {"NegativeAndFloatIndexes",
         Main("int a[] = (5, 6, 7, 8); int s = 0; float k = 0; for (int i = 0; i < 8; i++) { s += a[k];"
              " k += 0.375; } print(s); for (int i = 2; i > -3; i--) { s += a[i]; } print(s);")},
        {"StepsOfVariablesAsValuesAndStatements",
         Main("int i = 0; int x = 0; float f = 1.5; int c = TeskErrUndefFunc; for (int k = 0; k < 7; k++) { x += i++ * 2;"
              " x -= ++i; f++; --f; f += f-- - ++f; i--; } int y = c++; print(x + \" \" + i + \" \" + f); print(y);"
              " print(c);")},
        {"StepOfANotANumberFails",
         Main("int q = nan; for (int k = 0; k < 4; k++) { if (k == 2) q++; } print(q);")},
        {"DivisionByZeroInsideTheLoop",
         Main("int s = 0; for (int i = 3; i > -3; i--) { s += 12 % i; } print(s);")},
        {"FloatDivisionByZeroInACompoundStore",
         Main("float f = 10; for (int i = 3; i > -3; i--) { f /= i; } print(f);")},
        {"IntegerDivisionByZeroInACompoundStore",
         Main("int n = 10; for (int i = 3; i > -3; i--) { n /= i; } print(n);")},
        {"BranchesOfOtherKindsHandTheIterationBack",
         Main("int s = 0; for (int i = 0; i < 30; i++) { if (i % 7 == 3) { print(i); s += 100; } else s += i;"
              " if (i % 11 == 0) { for (int j = 0; j < i; j++) s++; } } print(s); int k = 0; while (k < 20) {"
              " if (k == 13) { int t = k * 2; s += t; } k++; } print(s);")},
        {"BreakAndContinueInBranches",
         Main("int s = 0; for (int i = 0; i < 50; i++) { if (i % 4 == 1) continue; if (i > 37) break; s += i; }"
              " print(s); int k = 0; while (true) { if (k >= 15) break; k += 2; } print(k);"
              " for (;;) { k--; if (k < 3) break; } print(k);")},
        {"AStoreBeforeABranchOfAnotherKind",
         Main("int s = 0; for (int i = 0; i < 12; i++) { s += i; if (s > 20) { print(s); } } print(s);")},
        {"WhileLoopsWithCompoundConditions",
         Main("int i = 0; float x = 100; while (i < 40 && x > 1.5) { x = x / 1.25 - 0.5; i += 2; } print(i + \" \" + x);"
              " while (i > 0 || x > 0) { i -= 3; x -= 7; } print(i + \" \" + x);")},
        {"AssignmentsAsValues",
         Main("int a = 0; int b = 0; int c = 0; for (int i = 0; i < 6; i++) { a = b = c = i * 2; c += (a += 3) * 2;"
              " b = (c -= 1) - a; } print(a + \" \" + b + \" \" + c);")},
        {"LoopsThatNeverIterate",
         Main("int s = 7; for (int i = 0; i < 0; i++) { s++; } while (s < 0) { s--; } print(s);")},
        {"NestedLoopsOfEveryShape",
         Main("int s = 0; for (int i = 0; i < 6; i++) { for (int j = i; j < 6; j += 2) { s += i * j; }"
              " int k = i; while (k > 0) { k -= 2; s--; } for (int a = 0, b = 3; a < b; a++, b--) s += a * b; }"
              " print(s); int n = 0; while (n < 4) { n++; for (int j = 0; j < n; j++) { for (int m = j; m < 3; m++)"
              " s ^= m + j; } } print(s + \" \" + n);")},
        {"NestedLoopsInBranchesAndAfterStores",
         Main("boolean c[60]; for (int i = 0; i < 60; i++) { c[i] = false; } int count = 0; for (int i = 2; i < 60; i++)"
              " { if (!c[i]) { count++; for (int j = i * i; j < 60; j += i) { c[j] = true; } } } print(count);")},
        {"CountedLoopsOfEveryTestAndStep",
         // The counter changed by the body, another variable stepped, a named counter, one made
         // not a number by the body, which the step refuses.
         Main("int s = 0; int k = 0; int e = TeskErrZeroDiv; for (int i = 0; i < 9; i++) { s += i; if (i == 4) i += 2; }"
              " for (int i = 9; i > 0; i--) s -= i; for (int i = 0; i <= 6; i++) s ^= i; for (int i = 5; i >= -2; i--) s++;"
              " for (int i = 0; i != 7; i++) s += 2; for (int i = 3; i == 3; i++) s *= 2; for (int i = 0; i < 5; k++) i++;"
              " for (e = 0; e < 3; e++) s--; print(s + \" \" + k + \" \" + e); int q = 0;"
              " for (q = 0; q < 6; q++) { if (q == 3) q = nan; s++; } print(s);")},
        {"NestedCountedLoopsOfEveryTestAndStep",
         // The last one's counter is made not a number by its body, which its step refuses.
         Main("int s = 0; int k = 1; int a[30]; for (int i = 0; i < 4; i++) { for (int j = 0; j <= i; j++) s += j;"
              " for (int j = 9; j > i; j--) { s -= j; j -= i % 2; } for (int j = 20; j >= 0; j -= 3 + i) a[j] = s;"
              " for (int j = 0; j < 25; j += k) { s ^= j; k = k % 3 + 1; } for (int j = 0; j < 3; j++) {}"
              " for (int j = 5; j < 3; j++) s = 0; } print(s + \" \" + a[20] + \" \" + k);"
              " for (int i = 0; i < 3; i++) { for (int j = 0; j < 6; j++) { if (j == 2 + i) j = nan; s++; } } print(s);")},
        {"NestedCountedLoopsSteppedByVariablesAndLiterals",
         // A step by a literal, by a variable of the frames, of the iteration, one not a number;
         // the step by an undefined variable of the iteration stops the program.
         Main("int s = 0; int k = 2; int q = nan; for (int i = 1; i < 4; i++) { int d = i + 1;"
              " for (int j = 0; j < 10; j += 3) s += j; for (int j = 12; j > 0; j -= k) s -= j;"
              " for (int j = 0; j < 9; j += d) { s ^= j; d++; } for (int j = 0; j < 2; j += q) { s++; j++; } k = k + i; }"
              " print(s + \" \" + k); for (int i = 0; i < 3; i++) { int u; for (int j = 0; j < 5; j += u) { s++; j++; } } print(s);")},
        {"ANestedCountedLoopFromNotANumber",
         Main("int s = 0; for (int i = 0; i < 3; i++) { for (int j = 0; j < 4; j++) s++; for (int j = nan; j < 4; j++)"
              " s++; } print(s);")},
        {"IfsOnNegatedElements",
         // Through one and two indexes, with a branch of another kind; the read of an undefined
         // element stops the program.
         Main("boolean c[8]; boolean d[2][4]; boolean e[3]; int s = 0; e[2] = true; for (int i = 0; i < 8; i++) {"
              " c[i] = i % 3 == 0; d[i % 2][i / 2] = i > 4; } for (int i = 0; i < 8; i++) { if (!c[(i + 1) % 8]) { print(i); }"
              " if (!c[i]) s += i; else s -= 1; if (!d[i % 2][i / 2]) { s++; } } print(s);"
              " for (int i = 2; i >= 0; i--) { if (!e[i]) s++; else s += 10; } print(s);")},
        {"AnAbandonedIterationTakesBackWhatItGrew",
         Main("int a[]; int m[3][]; float f = 0.5; int named = 0; for (int i = 0; i < 3; i++) { named = TeskErrZeroDiv;"
              " f *= 3; for (int j = 0; j < 8; j++) { a[i * 8 + j] = j; m[i][j] = i + j; f += a[j]; } }"
              " print(sizeof(a) + \" \" + sizeof(m[2]) + \" \" + f + \" \" + named + \" \" + m[2][7]);")},
        {"LiteralsStoredIntoElementsAndOperatorsOnElements",
         // Each iteration reads elements before it stores literals into them and then runs a nested
         // loop, so an abandoned iteration must have put them back.
         "int Sevens(float[] f) { for (int i = 0; i < 3; i++) { for (int j = 0; j < 2; j++) { f[i + j] = 7; } } return f[1]; }" +
             Main("int named[3]; int a[6]; boolean b[2][3]; float f[] = (0.5, 1.5, 2.5, 3.5); int s = 0;"
                  " for (int i = 0; i < 3; i++) { named[i] = TeskErrZeroDiv; a[i] = i; b[1][i] = false; }"
                  " for (int i = 0; i < 3; i++) { s += named[i] * 2 + a[i]; if (b[1][i]) s += 50; named[i] = 4; a[i] = -3;"
                  " b[1][i] = true; for (int j = 0; j < 12; j++) { s += -a[j % 6] + ~named[j % 3]; if (!b[1][j % 3]) s++; }"
                  " b[0][i] = false; named[i] = 9; }"
                  " print(s + \" \" + named[0] + \" \" + b[0][2] + \" \" + Sevens(f) + \" \" + f[3]);"
                  " for (int i = 0; i < 3; i++) { for (int j = 0; j < 4; j++) { a[i * 3 + j] = nan; } }")},
        {"VariablesDeclaredInAnIteration",
         Main("int s = 0; for (int i = 0; i < 9; i++) { int t = i * 2; float h = t / 4; boolean odd = i % 2 == 1;"
              " if (odd) { int u = t + 1; s += u; } else s -= t; s += h; t++; s += t; } print(s);")},
        {"AnUndefinedVariableOfAnIterationStopsTheLoop",
         Main("int s = 0; for (int i = 0; i < 5; i++) { int u; s += i; if (i == 3) s += u; } print(s);")},
        {"ErrorsInsideNestedLoops",
         Main("int s = 0; int a[4]; for (int i = 3; i > -2; i--) { for (int j = 0; j < 3; j++) { s += 12 / i + j;"
              " a[j] = s; } } print(s);")},
        {"AnErrorInTheIncrementOfALoopWithANestedOne",
         Main("int s = 0; for (int i = 0; i < 5; i += 10 / (3 - i)) { for (int j = 0; j < 4; j++) s += j * i; }"
              " print(s);")},
        {"AnOverflowOfANestedLoop",
         Main("int s = 0; int a[5]; for (int i = 0; i < 3; i++) { for (int j = 0; j < 9; j++) { a[j] = i; s++; } }"
              " print(s);")},
        // A host call is the first thing of its iteration that changes anything: an iteration whose
        // function asks to be called again (waitn) is handed back and its frames take what it left.
        {"HostCallsThatWaitFinishOrFail",
         Main("int s = 0; for (int i = 0; i < 14; i++) { s += waitn(i % 3) * 2 + i; } print(s); float f = 1.75;"
              " for (int i = 0; i < 6; i++) { f -= waitn(f); f += 0.5; } print(f); int k = 0; while (k < 9) {"
              " waitn(k % 2); k++; } for (int i = 0; i < 5; i++) { print(i); s -= i; } print(s); int n = TeskErrZeroDiv;"
              " for (int i = 0; i < 4; i++) { if (flag()) s++; } for (int i = 0; i < 7; i++) { if (i % 3 != 1)"
              " s += waitn(n - TeskErrZeroDiv + i % 2); else s--; } print(s); for (int i = 0; i < 9; i++) {"
              " s += fail(i >> 2); } print(s);")},
        {"HostCallsAfterStoresInNestedLoopsAndInIndexes",
         Main("int s = 0; for (int i = 0; i < 8; i++) { s += i; s += waitn(i % 2); } for (int i = 0; i < 3; i++)"
              " { for (int j = 0; j < 3; j++) s += waitn(j % 2); } int a[3]; for (int i = 0; i < 6; i++) {"
              " a[waitn(0) + i % 3] = waitn(i % 2) + i; } print(s + \" \" + a[2]);")},
        // Strings of the iteration's own, read from the frames, joined, compared and passed to the
        // language's own functions; what the nodes do not handle abandons the iteration.
        {"StringsOfTheIterationJoinedComparedAndCut",
         Main("string text = \"the quick brown fox\"; int c = 0; for (int i = 0; i < 25; i++) { string t = \"k\" + i;"
              " string m = strmid(text, i % 9, 4); string e = \"\"; string j = e + m + e; if (m < t) c++;"
              " if (j >= t || m == \"qu\") c += 2; if (m != j) c += 100; if (t <= m && m > \"a\") c += 3;"
              " c += strfind(text, m) + strlen(t + -i); if (strfind(t, \"9\") == nan) c += 7;"
              " string u = strupper(m) + i + \"\";"
              " c += strlen(u); for (int k = 0; k < 2; k++) { string v = u + k; c += strlen(v); } } print(c);")},
        {"StringsThatTheirFramesTurnToWordsOrErrors",
         Main("int c = 0; int k = TeskErrZeroDiv; for (int i = 0; i < 8; i++) { string s = \"v\" + k; c += strlen(s);"
              " string w; if (i == 5) c += strlen(w); c++; } print(c);")},
        // Bodies of objects: a creation whose constructor is a plan declared into the body's
        // scope, a method's value assigned, a null stored; the destructors run at the null, at
        // the scope's end, at a declaration's reference left to the increment; bodies that
        // cannot run so (a second creation, an object of a frame's variable, a destructor that
        // prints) run with their frames.
        {"ObjectsMadeCalledAndReleased",
         "public class C { int x; int y; void C(int a) { x = a; y = a + 1; } int sum() { return x + y; } }"
         "public class D { int x; void D(int a) { x = a * 2; } void ~D() { x = 0; } int get() { return x - 1; } }" +
             Main("int c = 0; for (int i = 0; i < 12; i++) { C p = new C(i); c += p.sum(); p = null; } print(c);"
                  " for (int i = 0; i < 12; i++) { D d = new D(i); c -= d.get(); d = null; } print(c);"
                  " for (int i = 0; i < 12; i++) { D d = new D(i + c); c = c % 1000 + d.get(); } print(c);"
                  " int j = 0; while (j < 9) { D d = new D(j * 3); c *= d.get(); j++; c = c % 9999; } print(c);"
                  " for (int i = 7; i > 0; i -= 2) { D d = new D(i); c ^= d.get(); c += i; d = null; c--; } print(c);"
                  " for (int i = 0; i < 5; i++) { D d = new D(i); c += d.get(); } print(c);")},
        {"ObjectsThatTheirFramesRun",
         "public class D { int x; void D(int a) { x = a * 2; } void ~D() { x = 0; } int get() { return x - 1; } }"
         "public class L { int v; void L(int a) { v = a; } void ~L() { print(\"gone \" + v); } int get() { return v; } }"
         "public class M { int v; void M(int a) { v = a; if (a > 2) v = 1; } int get() { return v + 1; } }"
         "public class F { int v = 4; int w; void F(int a) { w = a + v; } int get() { return w; } }"
         "int five() { int s = 0; for (int i = 0; i < 5; i++) s += i; return s; }"
         "public class G { int v = 0; int w = five(); void G(int a) { v = a; } int get() { return v + w; } }" +
             Main("int c = 0; for (int i = 0; i < 6; i++) { D d = new D(i); c += d.get(); D e = new D(c); c += e.get(); }"
                  " for (int i = 0; i < 9; i++) { F f = new F(i); c += f.get(); f = null; }"
                  " for (int i = 0; i < 9; i++) { G g = new G(i); c += g.get(); g = null; }"
                  " print(c); D o = new D(3); for (int i = 0; i < 6; i++) { D d = new D(i); c += o.get(); d = null; }"
                  " for (int i = 0; i < 4; i++) { L l = new L(i); c += l.get(); l = null; } print(c);"
                  " for (int i = 0; i < 4; i++) { M m = new M(i); c += m.get(); m = null; } print(c);"
                  " for (int i = 0; i < 5; i++) { D d = new D(i); c += d.get(); d = null; int k = i; c += k; } print(c);"
                  " for (int i = 0; i < 5; i++) { D d = new D(i); } print(c);")},
        // A value without a number reaches the plans inside a body run so: the nodes give the
        // error where the frames would.
        {"ObjectsMeetingAValueWithoutANumber",
         "public class C { int x; int y; void C(int a) { x = a; y = a + 1; } int sum() { return x + y; } }" +
             Main("int c = 0; int k = 0; int q = nan; for (int i = 0; i < 12; i++) { C p = new C(k); c += p.sum();"
                  " p = null; k = i; if (i == 7) k = q; } print(c);")},
        // A variable without a value stops the run inside a body whose instance has a
        // destructor: the frames still hold it where the run ends.
        {"ObjectsWithADestructorWhereAnIterationFails",
         "public class D { int x; int y; void D(int a) { x = a; y = 1; } void ~D() { y = x + 1; } int get() { return x * 2; } }" +
             Main("int c = 0; int k = 0; int u; for (int i = 0; i < 12; i++) { D p = new D(k); c += p.get(); k = i;"
                  " if (i == 7) k = u; } print(c);")},
        {"LongBodies",
         Main("int s = 0; int t = 0; for (int i = 0; i < 12; i++) { s += i; t -= s; s ^= t; t += i * i; s -= t % 7;"
              " t = t % 1000; s = s % 1000; if (s < 0) s = -s; if (t < 0) t = -t; } print(s + \" \" + t);")},
    };
    // When a case is added, its loop should do something before the event it is about, as the
    // existing ones do: an iteration abandoned at its first step has no stores to take back.
    // NestedLoopsInBranchesAndAfterStores shows the opposite end, a loop that succeeds throughout:
    // it sieves the primes below 60 and counts 17, and from i = 8 on its inner loop has no
    // iterations, because i * i is already past the end.
    return cases;
}

// Takes its parameter by value from the table, so each test has its own program text, and a
// failure is reported under the name of the one case it belongs to.
class TeskDirect : public ::testing::TestWithParam<DirectCase>
{
protected:
    // Built before the test body and destroyed after it, so the same host stands behind both runs
    // of each comparison and behind all the budgets of a case.
    TeskTestHost host;
};

// Budgets around the steps of the loops' iterations, and of their whole runs.
const int kDirectBudgets[] = {1, 2, 5, 9, 11, 12, 13, 17, 23, 40, 100, 1000000000};
} // namespace

// The property shared by all loop cases: the two traces differ in nothing but the last flag of the
// call and must come out equal. No run is taken as right by a written result, so a change that
// alters both in the same way does not show here; what programs print is pinned by other tests
// with outputs of their own.
TEST_P(TeskDirect, IterationsRunWithTheStepsAndStatesOfTheirFrames)
{
    // The reference points into the parameter held by gtest, so the text is not copied for the 24
    // traces that follow.
    const std::string& source = GetParam().source;
    // Small budgets interrupt within an iteration, at a different step for each value, and the
    // largest lets these small programs run to their end. The numbers from 11 to 13 lie side by
    // side because a budget one step short of an iteration and one that just covers it take
    // different paths. The check does not end the test, so a failure lists each budget at which
    // the traces part, which tells whether a single boundary or the whole loop is at fault.
    for (int budget : kDirectBudgets)
        EXPECT_EQ(SuspensionTrace(source, budget, false), SuspensionTrace(source, budget, true)) << "budget " << budget;
}

// With this prefix the tests are listed as Loops/TeskDirect and end in the case's name, so one
// loop can be picked by a filter. The name has to be unique within its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Loops, TeskDirect, ::testing::ValuesIn(DirectCases()),
                         [](const ::testing::TestParamInfo<DirectCase>& info) { return std::string(info.param.name); });

namespace
{
// Calls of functions that change nothing outside themselves, run directly and abandoned where they
// would stop: by the budget, at the last frames of the block, on an error.
const std::vector<DirectCase>& DirectCallCases()
{
    // The results can be worked out where a trace has to be understood. Recursion calls fib 465
    // times for fib(12), which is 144, so the small budgets stop it at many depths. In
    // VariablesStepsAndStoresOfTheFunction, sum(5) takes s through 5, 10, 5, 20, 6, 24, 25 and 26
    // and returns 31, while sum(0) reaches s = 2, finds b false, negates s and returns -2: the two
    // calls take both ways through the if. In ErrorsCaughtAroundCalls the four quotients cancel
    // out and the caught division leaves 1000.
    static const std::vector<DirectCase> cases = {
        {"Recursion",
         "int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }" + Main("print(fib(12)); print(fib(1));")},
        {"ParametersAndResultsOfEveryKind",
         "float half(int n) { return n / 2; } int round(float x) { int r = x + 0.5; return r; }"
         " boolean odd(int n) { return n % 2 == 1; } int pick(boolean b, int n, float f) { if (b) return n; return f; }" +
             Main("print(half(7)); print(round(2.7)); print(odd(3)); print(pick(odd(4), 2, 7.75));"
                  " print(pick(true, 3.5, 1) + 1); int k = pick(false, 1, 9.9); print(k); float g = half(3); print(g);")},
        {"VariablesStepsAndStoresOfTheFunction",
         "int sum(int n) { int s = 0; int i = n; s += i--; s *= 2; ++i; i++; s -= --i; s = s + i * 3; s %= 7;"
         " s <<= 2; s |= 1; s ^= 3; boolean b = s > 4; if (!b || s == 0) s = -s; return s + i; }" +
             Main("print(sum(5)); print(sum(-3)); print(sum(0));")},
        {"NamedValuesPassThroughReturns",
         "int same(int v) { return v; } int keep() { int k = TeskErrZeroDiv; return k; } int konst() { return TeskErrNotInit; }"
         " int minus() { int m = TeskErrZeroDiv; return -m; } int after() { int a = TeskErrUndefFunc; return a++; }" +
             Main("print(same(TeskErrZeroDiv)); print(keep()); print(konst()); print(minus()); print(after());"
                  " int x = keep(); print(x); x = konst() + 1; print(x); int y = same(keep()); print(y);")},
        {"NotANumberAndMissingValues",
         "int n0() { return nan; } boolean isnan(int v) { return v == nan; } int twice(int v) { return v * 2; }" +
             Main("print(isnan(n0())); int q = n0(); print(q == nan); print(twice(n0()));")},
        {"VoidFunctionsAndFunctionsThatEndWithoutReturn",
         "void nothing(int n) { int k = n; k++; } void early(int n) { if (n > 0) return; n = 5; }"
         " int none(int n) { if (n > 10) return 1; }" +
             Main("nothing(3); early(1); early(-1); print(none(20)); print(none(5) + 1);")},
        {"ErrorsInsideCalls",
         "int div(int a, int b) { return a / b; } int mod(int a, int b) { int r = a % b; return r; }"
         " int undef(int a) { int u; if (a > 0) return u; return 0; }" +
             Main("print(div(7, 2)); print(undef(0)); print(mod(7, 0));")},
        {"AnUndefinedVariableOfTheFunction",
         "int undef(int a) { int u; if (a > 0) return u + 1; return 0; }" + Main("print(undef(0)); print(undef(1));")},
        {"ErrorsCaughtAroundCalls",
         "int inv(int n) { return 100 / n; }" +
             Main("int c = 0; for (int i = -2; i < 3; i++) { try { c += inv(i); } catch (TeskErrZeroDiv) { c += 1000; } }"
                  " print(c);")},
        {"CallsInArgumentsAndConditions",
         "int sq(int n) { return n * n; } int add(int a, int b) { return a + b; } boolean big(int n) { return n > 50; }" +
             Main("int s = add(sq(3), add(sq(2), 1)); print(s); if (big(sq(s))) print(\"big\"); while (!big(s)) s = add(s, sq(2));"
                  " print(s); for (int i = 0; i < 4; i++) s = add(s, sq(i)); print(s);")},
        {"CallsBesideOthersThatWaitOrPrint",
         "int three() { return 3; } int echo(int v) { print(v); return v; }" +
             Main("int a = three() + waitn(1); print(a); print(echo(three()) + three()); a += three(); print(a);")},
        {"CreationsWithConstructorsOfEveryKind",
         "public class P { int x; int y; float f; string s; boolean b; void P(int a, float g, string t) { x = a; y = a * 3 - 1;"
         " f = g / 2; s = t; b = x > 1; } int sum() { return x + y; } }"
         "public class Q { int v = 4; int w; void Q(int a) { w = a + v; } }"
         "public class R { int v = 9; void R(int a) { if (a > 1) return; v = a; } void ~R() { print(\"gone \" + v); } }" +
             Main("int c = 0; for (int i = 0; i < 4; i++) { P p = new P(i, i + 0.5, \"t\"); c += p.sum(); print(p.f);"
                  " print(p.s); print(p.b); p = null; } print(c); P k = new P(TeskErrZeroDiv, 1, \"k\"); print(k.x);"
                  " print(k.y); k = new P(2.75, 3, \"f\"); print(k.x); Q q = new Q(3); print(q.w);"
                  " for (int i = 0; i < 3; i++) { R r = new R(i); print(r.v); r = null; } P n = new P(5, 1, \"n\"); print(n.sum());")},
        {"ConstructorsOfIntegerStores",
         "public class V { int a = 5; int b; float f = 1.5; int c; int d; void V(int p, int q) { b = 3; b = p; c = p * q - 7;"
         " d = 2147483647 + p; a = (p + 1) * (q - 2) * 3; } int all() { return a + b + c + d; } }"
         "public class K { int x; int y; void K(int p) { x = TeskErrZeroDiv; y = p; } }" +
             Main("int s = 0; for (int i = -3; i < 5; i++) { V v = new V(i, i + 2); s += v.all(); print(v.a); print(v.d);"
                  " K k = new K(i); print(k.x + k.y); v = null; } print(s); V w = new V(TeskErrZeroDiv, 2); print(w.b);"
                  " w = new V(1.5, 2); print(w.b); print(w.f); V z; z = new V(7, 1); print(z.all());")},
        {"MethodsOfFieldOperations",
         "public class U { int a; int b = 4; int n = TeskErrZeroDiv; void U(int p) { a = p; } int s() { return a * 2 + b - 1; }"
         " int k() { return n + 0; } int m() { return (a - b) * (a + b) * 1000000; } }" +
             Main("U u = new U(1); int t = 0; for (int i = 0; i < 4; i++) { t += u.s(); u.b = i; t -= u.m(); } print(t);"
                  " t = u.k(); print(t); U e = new U(2); for (int i = 0; i < 3; i++) { t = e.s(); print(t); e = new U(i); }"
                  " e.a = nan; t = e.s(); print(t);")},
        {"AFieldWithoutValueReadByAMethod",
         "public class W { int a; int b; int s() { return a + b; } void W(int p, int q) { a = p; b = q + a; } }"
         "public class X { int a; int b; int s() { return b - a; } }" +
             Main("W w = new W(1, 2); int t = 0; for (int i = 0; i < 3; i++) { t += w.s(); w = new W(i, t); } print(t);"
                  " for (int i = 0; i < 4; i++) { X x = new X(); x.a = i; if (i < 2) x.b = 7; t += x.s(); print(t); }")},
        {"DestructorsOfIntegerStores",
         "public class C { int x; int y = 2; void C(int a) { x = a; } void ~C() { x = 0; y = y * 3 + x; } }"
         "public class E { int u; int w; void ~E() { w = u + 1; } }" +
             Main("int c = 0; for (int i = 0; i < 6; i++) { C p = new C(i); c += p.x; p = null; E e = new E();"
                  " if (i % 2 == 0) e.u = i; e = null; } print(c); C q = new C(1); C r = q; q = null; print(r.x);"
                  " r = null; print(c);")},
        {"LoopBodiesEndingInAVariableWithADestructor",
         "public class C { int x; void C(int a) { x = a; } void ~C() { x = 0; } }"
         "public class G { static int n = 0; int v; void G(int a) { v = a; } void ~G() { n += v; } }"
         "public class L { int v; void L(int a) { v = a; } void ~L() { print(\"gone \" + v); } }" +
             Main("int c = 0; for (int i = 0; i < 20; i++) { C t = new C(i); } int j = 0; while (j < 4) {"
                  " for (int i = 0; i < 5; i++) { C t = new C(i + j); } j++; } G g0 = new G(0); for (int i = 0; i < 9; i++)"
                  " { G t = new G(i); } print(g0.n); for (int i = 0; i < 4; i++) { L t = new L(i); } print(\"end\");"
                  " for (int i = 0; i < 6; i++) { C t = new C(i); c += i; } print(c);")},
        {"VariablesWithDestructorsInIfBlocksAndReplaced",
         "public class C { int x; void C(int a) { x = a; } void ~C() { x = 0; } }"
         "public class L { int v; void L(int a) { v = a; } void ~L() { print(\"gone \" + v); } }" +
             Main("int c = 0; for (int i = 0; i < 8; i++) { if (i % 3 == 0) { C t = new C(i); } } for (int i = 0; i < 6; i++)"
                  " { if (i % 2 == 0) { L t = new L(i); c -= i; } c++; } print(c); C o = new C(1); for (int i = 0; i < 10; i++)"
                  " { o = new C(i); } L k = new L(-1); for (int i = 0; i < 4; i++) { k = new L(i); c += k.v; } print(c);"
                  " for (int i = 0; i < 5; i++) { L t = new L(i); t = new L(i + 10); }")},
        {"CreationsThatFailOrTakeFrames",
         "public class D { int v; void D(int a) { v = 10 / a; } }"
         "public class S { int v; void S(int a) { v = a; print(\"made \" + v); } }"
         "public class T extends S { void T(int a) { v = a + 1; } }" +
             Main("S s = new S(1); print(\"s\"); T t = new T(2); print(t.v); D d; for (int i = 2; i > -2; i--) { try { d = new D(i);"
                  " print(d.v); } catch (TeskErrZeroDiv) { print(\"zero\"); } } d = new D(0); print(\"not here\");")},
        {"MutualRecursion",
         "boolean even(int n) { if (n == 0) return true; return odd(n - 1); }"
         " boolean odd(int n) { if (n == 0) return false; return even(n - 1); }" + Main("print(even(10)); print(odd(7));")},
    };
    // The cases with destructors depend on when the last reference goes. In
    // DestructorsOfIntegerStores the object of q is also held by r, so setting q to null must not
    // run its destructor and r.x still prints 1; it runs when r is set to null. In
    // LoopBodiesEndingInAVariableWithADestructor each iteration drops its own object at the end of
    // the body, so the static n has gathered 0 to 8 and prints 36, while g0 is still alive and
    // adds nothing.
    return cases;
}

// A fixture of its own, and not a second use of TeskDirect, keeps the two tables apart: a
// parameterised test runs for each instantiation of its suite, so sharing the fixture would run
// each case under both test bodies.
class TeskDirectCalls : public ::testing::TestWithParam<DirectCase>
{
protected:
    // As in TeskDirect, the host outlives the whole test body and with it each run that the body
    // makes.
    TeskTestHost host;
};
} // namespace

// The same comparison as for the loops, with the call as the unit that may be abandoned. A call
// can be deep in others when the budget ends, so the state saved at a suspension has to show the
// frames of all its callers as if they had been there from the start.
TEST_P(TeskDirectCalls, CallsRunWithTheStepsAndStatesOfTheirFrames)
{
    const std::string& source = GetParam().source;
    // The budgets of the loop cases are used again. They suit calls as well, because the functions
    // are short: the values from 1 to 40 end inside a function, between its return and the use of
    // its result, or between two calls of one expression.
    for (int budget : kDirectBudgets)
        EXPECT_EQ(SuspensionTrace(source, budget, false), SuspensionTrace(source, budget, true)) << "budget " << budget;
}

// Listed as Calls/TeskDirectCalls with the case's name at the end, so these run apart from the
// loops under a filter; the names follow the same rules.
INSTANTIATE_TEST_SUITE_P(Calls, TeskDirectCalls, ::testing::ValuesIn(DirectCallCases()),
                         [](const ::testing::TestParamInfo<DirectCase>& info) { return std::string(info.param.name); });

// A recursion that runs directly reaches the end of the frames at every alignment: it is
// abandoned before, and the frames stop it with "Stack overflow" where they would.
TEST(TeskDirectFrames, ARecursionAbandonedNearTheEndOfTheFramesStopsAsWithThem)
{
    // One host serves all fifty programs; each of them is compiled and run anew by the two traces.
    TeskTestHost host;
    // The addition is still waiting while the inner call runs, so each level keeps something in
    // the frames until the recursion comes back. Where the frames suffice the result equals the
    // depth: down(3) is 1 + 1 + 1 + 0 = 3.
    const std::string recursion = "int down(int n) { if (n == 0) return 0; return 1 + down(n - 1); }";
    // The depths must lie on both sides of the point where the frames run out, from recursions
    // that still finish to ones that overflow. If the size of a frame or of their block changes,
    // this range has to move with it: with each depth well inside the block the traces would agree
    // without touching the end.
    for (int depth = 90; depth < 140; ++depth)
    {
        // The depth is written into the text as a literal, so two neighbouring programs differ by
        // exactly one level of recursion and by nothing that runs in between.
        std::string source = recursion + Main("print(down(" + std::to_string(depth) + "));");
        // The budget is far above the steps of at most 139 levels, so it does not interrupt the
        // run and the end of the frames is the only limit met. The depth is added to the message,
        // as it is what names the failing program.
        EXPECT_EQ(SuspensionTrace(source, 1000000, false), SuspensionTrace(source, 1000000, true)) << depth;
    }
}

// A creation whose constructor runs without frames, and a loop whose body of objects runs
// directly, at every alignment with the end of the frames: only clear of them, elsewhere they
// stop with "Stack overflow" where their frames would.
TEST(TeskDirectFrames, ACreationNearTheEndOfTheFramesStopsAsWithThem)
{
    // The host is shared by all the combinations below; what varies is only the text of the
    // program.
    TeskTestHost host;
    // Two recursions of different frames per level (down, then make) reach the creation at
    // every alignment; the depths of down around the end of the frames.
    struct NearTheEnd
    {
        // The text of a class and of the function make, which calls itself k times and then does
        // the work under test at k == 0. It keeps the inner result in a variable before returning
        // it, which gives its levels another shape than those of down.
        std::string make;
        // The depths of down to try, with to left out: 85 and 115 stand for the 30 depths from 85
        // to 114. They differ between the cases because the work at the bottom differs in what it
        // needs, and they have to be set again when frames change their size.
        int from, to;
    };
    // The first case creates one object without a destructor: make(0) calls P(0, 3), so x is 0, y
    // is 0 + 3 * 2 = 6 and 6 is returned. The second runs a whole loop of objects with
    // destructors: get gives 2 * i - 1, and the sum over i from 0 to 24 is 600 - 25 = 575. A
    // result other than the depth plus 6 or plus 575, on a run that does not overflow, therefore
    // points at the work and not at the recursion.
    const NearTheEnd cases[] = {
        {"public class P { int x; int y; void P(int a, int b) { x = a; y = x + b * 2; } }"
         " int make(int k) { if (k == 0) { P p = new P(k, 3); return p.y; } int r = make(k - 1); return r; }",
         85, 115},
        {"public class D { int x; void D(int a) { x = a * 2; } void ~D() { x = 0; } int get() { return x - 1; } }"
         " int make(int k) { if (k == 0) { int s = 0; for (int i = 0; i < 25; i++) { D d = new D(i); s += d.get();"
         " d = null; } return s; } int r = make(k - 1); return r; }",
         70, 100},
    };
    // Carries k unchanged down to the bottom and hands over to make there, so the first number
    // sets how many levels of down lie below the work and the second how many of make. The leading
    // blank separates it from the closing brace of the text in front.
    const std::string down = " int down(int n, int k) { if (n == 0) return make(k); return 1 + down(n - 1, k); }";
    // The two numbers move the work by steps of different size. With down alone the frames left
    // over would change by the same amount each time and some distances from the end would be
    // skipped; up to 11 further levels of make fill them in. That makes 2 * 12 * 30 = 720
    // programs, each traced twice.
    for (const NearTheEnd& c : cases)
        for (int pads = 0; pads < 12; ++pads)
            for (int depth = c.from; depth < c.to; ++depth)
            {
                // The class and make come first, then down, which calls make, then the main
                // function. For depth 85 and pads 0 of the first case the program calls down 86
                // times and make once, and prints 85 + 6 = 91 if the frames suffice.
                std::string source =
                    c.make + down + Main("print(down(" + std::to_string(depth) + ", " + std::to_string(pads) + "));");
                // Both numbers go into the message, because neither alone tells how far from the
                // end of the frames the work took place. The budget is high enough to stay out of
                // the way, so the traces show the end of the frames and not a suspension by steps.
                EXPECT_EQ(SuspensionTrace(source, 1000000, false), SuspensionTrace(source, 1000000, true))
                    << depth << " and " << pads;
            }
}

// A loop runs where the frames end at every alignment: its iterations run directly only clear of
// the last frames of the block, where a statement list would stop with a stack overflow.
TEST(TeskDirectFrames, LoopsNearTheEndOfTheFramesStopAsWithThem)
{
    // Kept for the whole series, like in the tests above, so the forty programs differ in nothing
    // but their depth.
    TeskTestHost host;
    // The recursion comes first and the loop runs only at its bottom, in the call with n equal to
    // 0, where the frames are fullest. The loop changes its path on the way: for i from 0 to 9 the
    // sum grows to 45 and the inner block is skipped; at i = 10 it is 55, so the block makes it
    // (55 - 3) * 2 = 104, and from there on each iteration enters it. Near the end of the frames
    // that matters, since an iteration that enters the block needs more of them than one that does
    // not.
    const std::string loop = "int r(int n) { if (n > 0) return r(n - 1); int s = 0; for (int i = 0; i < 25; i++) {"
                             " s += i; if (s > 50) { s -= 3; s *= 2; } } return s; }";
    // Each step of the depth moves the start of the loop by one level of r. The range has to reach
    // from loops that end normally to recursions that overflow before the loop begins, and is to
    // be moved if the frames change their size.
    for (int depth = 300; depth < 340; ++depth)
    {
        // Here the call is the argument of print, so a run that does not overflow also shows the
        // final s, and a store lost in an abandoned iteration changes the output.
        std::string source = loop + Main("print(r(" + std::to_string(depth) + "));");
        // With 25 iterations and at most 340 calls the budget is never used up, so a difference
        // can come only from how the end of the frames is met.
        EXPECT_EQ(SuspensionTrace(source, 1000000, false), SuspensionTrace(source, 1000000, true)) << depth;
    }
}

// Loops in a protected block, in a destructor and in a field's initialiser run as without
// direct runs: the failures there are caught, or belong to a run of their own.
TEST(TeskDirectNested, LoopsInsideTryDestructorsAndInitialisers)
{
    // One program holds all three places, so the budgets interrupt it within each of them and also
    // on the way from one to the next.
    TeskTestHost host;
    // The loop in the try block divides by 5, 4, 3, 2 and 1 and then by 0, so c must keep the five
    // sums done before the error when the handler prints it. The initialiser of w calls Sum(6)
    // while the object is being made, which gives 0 + 1 + 2 + 3 + 4 + 5 = 15. The destructor runs
    // at x = null, and its loop reaches 10 / (4 - 4) in its fifth iteration, so the store to v
    // after the loop is not reached.
    const std::string source =
        "public class K { int v = 0; int w = Sum(6); int Sum(int n) { int s = 0; for (int i = 0; i < n; i++) s += i;"
        " return s; } void ~K() { int s = 0; for (int i = 0; i < 10; i++) { s += 10 / (4 - i); } v = s; } }" +
        Main("int c = 0; try { for (int i = 5; i > -5; i--) { c += 20 / i; } } catch (TeskErrZeroDiv) { print(c); }"
             " for (int k = 0; k < 3; k++) { K x = new K(); c += x.w; x = null; } print(c);");
    // Fewer budgets than for the tables: 1 and 7 stop inside the loops, 100 lets several
    // iterations pass between two suspensions, and the last is out of reach for a program this
    // small. Each budget is checked even if the one before it failed.
    for (int budget : {1, 7, 100, 1000000000})
        EXPECT_EQ(SuspensionTrace(source, budget, false), SuspensionTrace(source, budget, true)) << "budget " << budget;
}
