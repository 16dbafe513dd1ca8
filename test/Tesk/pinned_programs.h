// Programs whose steps and saved states are pinned: loops, arrays, calls, objects, strings,
// exceptions and host waits, each small enough to be run and saved at every step.
#pragma once

#include "tesk_programs.h"

#include <string>
#include <vector>

// Supplies a fixed table of small script programs that the pinned tests look up by name, run under
// several step budgets and compare with recorded step counts, digests and saved state files. An
// entry is only text: nothing here compiles or runs it. The recorded results live with the tests,
// so an entry and its rows there have to change together. A new entry is not run until rows in the
// test tables name it.
struct TeskPinnedProgram
{
    // The key ProgramNamed searches for: the first match wins, so a duplicate further down would
    // never be reached. It is also part of the saved state file names, so renaming an entry means
    // renaming its files and its rows in the test tables.
    const char* name;   // what the program exercises
    // Even an edit that keeps the output can break the pins, because the digest takes in the steps
    // left, the run position in the text and the saved bytes at every suspension. Helper functions
    // and classes are put in front of what Main returns.
    std::string source; // its text; the first extern function is started
};

// Being inline, the function shares one table among all the sources that include this header.
// Tests find entries by name, so their order matters only for the first one, which ProgramNamed
// falls back to after reporting an unknown name; the table must therefore not be empty.
inline const std::vector<TeskPinnedProgram>& TeskPinnedPrograms()
{
    // Built on the first call, when the Main texts are joined. Results can be checked by hand: in
    // ExceptionsThrownAndCaught, c is 2, -4 + 2 = -2, -14, -26, 148 and 316 after the finally of i
    // = 0 to 5, with i = 0 and 3 throwing 7 and i = 4 dividing by zero.
    // LoopEndingOnADivisionByZero catches nothing, so 100 / 0 at i = 0 stops it before its print.
    static const std::vector<TeskPinnedProgram> programs = {
        {"ForLoopSum", Main("int s = 0; for (int i = 0; i < 40; i++) { s += i; } print(s);")},
        {"WhileAndDoLoops",
         Main("int i = 0; int s = 0; while (i < 12 && s >= 0) { s = s + i * 2; i++; } print(s);"
              "do { i--; s -= i; } while (i > 3); print(i + \" \" + s);")},
        {"NestedLoopsWithBreakAndContinue",
         Main("int n = 0; outer: for (int i = 0; i < 6; i++) { for (int j = 0; j < 6; j++) {"
              " if (j == i) continue outer; if (i + j > 8) break outer; n += i * j; } } print(n);"
              "int k = 0; while (true) { k++; if (k % 2 == 0) continue; if (k > 9) break; } print(k);")},
        {"SieveOfBooleans",
         Main("boolean c[60]; for (int i = 0; i < 60; i++) { c[i] = false; } int count = 0;"
              " for (int i = 2; i < 60; i++) { if (!c[i]) { count++; for (int j = i * i; j < 60; j += i) {"
              " c[j] = true; } } } print(count);")},
        {"TwoDimensionalFill",
         Main("int m[5][6]; for (int i = 0; i < 5; i++) { for (int j = 0; j < 6; j++) { m[i][j] = i * j; } }"
              " int s = 0; for (int i = 0; i < 5; i++) { for (int j = 0; j < 6; j++) { s += m[i][j]; } } print(s);"
              " m[2][3]++; --m[4][5]; print(m[2][3] + m[4][5]);")},
        {"GrowingArraysOfNumbers",
         Main("int a[]; for (int i = 0; i < 15; i++) a[i] = i * i; print(a[14] + \" \" + sizeof(a));"
              " float f[] = (1.5, 2.5); f[4] = f[0] * f[1]; float t = 0; for (int i = 0; i < 5; i++) {"
              " if (i != 2 && i != 3) t += f[i]; } print(t);")},
        {"FloatAndMixedArithmetic",
         Main("float x = 1; int n = 7; for (int i = 1; i <= 10; i++) { x = x * 1.5 - n / i; n = n % 5 + i;"
              " x += i / 4; } print(x); print(n / 2 * 3); float y = -x; print(y > 0 || n >= 2);"
              " int b = 0x0F; b <<= 2; b ^= 5; b = ~b & 255 | 1; print(b >> 1); print(b >>> 33);")},
        {"RecursiveCalls", "int fib(int n) { if (n < 2) return n; return fib(n - 1) + fib(n - 2); }" +
                               Main("print(fib(9));")},
        {"CallsWithParameters",
         "float mean(int[] a, int n) { float s = 0; for (int i = 0; i < n; i++) s += a[i]; return s / n; }"
         " string label(string s, int k, boolean b) { if (b) return s + k; return \"-\" + s; }"
         " void fill(int[] a, int v) { for (int i = 0; i < sizeof(a); i++) a[i] = v + i; }" +
             Main("int a[] = (0, 0, 0, 0); fill(a, 3); print(mean(a, 4)); print(label(\"k\", a[2], true) + label(\"z\", 1, false));")},
        {"ObjectsAndMethods",
         "public class Pair { int x; int y; void Pair(int a) { x = a; y = a + 1; } int sum() { return x + y; }"
         " void move(int d) { x += d; y -= d; } }" +
             Main("int c = 0; Pair keep = new Pair(100); for (int i = 0; i < 8; i++) { Pair p = new Pair(i);"
                  " p.move(2); c += p.sum(); p = null; keep.move(i); } print(c + \" \" + keep.x + \" \" + keep.y);")},
        {"ObjectsWithDestructor",
         "public class Counted { static int alive = 0; int v; void Counted(int a) { v = a; alive++; }"
         " void ~Counted() { alive--; } int twice() { return 2 * v; } }" +
             Main("int c = 0; for (int i = 0; i < 6; i++) { Counted p = new Counted(i); c += p.twice();"
                  " if (i % 2 == 0) p = null; } Counted q = new Counted(9); print(c + \" \" + q.alive);")},
        {"StringsBuiltAndSearched",
         Main("string text = \"the quick brown fox\"; int c = 0; for (int i = 0; i < 8; i++) {"
              " string t = \"k\" + i; string m = strmid(text, i, 5); if (m < t) c++; c += strfind(text, m); }"
              " print(c + strupper(strleft(text, 3)) + strlen(text));")},
        {"ExceptionsThrownAndCaught",
         Main("int c = 0; for (int i = 0; i < 6; i++) { try { if (i % 3 == 0) throw 7; c += 10 / (i - 4); }"
              " catch (7) { c++; } catch (TeskErrZeroDiv) { c += 100; } finally { c *= 2; } } print(c);")},
        {"HostWaitsInLoopsAndExpressions",
         "int half(int v) { waitn(1); return v / 2; }" +
             Main("int s = 0; for (int i = 0; i < 4; i++) { s += waitn(i) + half(i * 4); } print(s);"
                  " while (s > 10) { s -= 1 + waitn(2); } print(s);")},
        {"SwitchAndConditional",
         Main("int s = 0; for (int i = 0; i < 7; i++) { switch (i) { case 1: s += 10; break; case 3: s += 30;"
              " case 4: s += 40; break; default: s++; } s = s > 100 ? s - 50 : s; } print(s);")},
        {"LoopsOverNotANumberAndAnUndefinedVariable",
         Main("int q = nan; int u; int s = 0; float f = 0.5; int a[] = (4, 5, 6); for (int i = 0; i < 6; i++) {"
              " if (i == 4) s += u; if (q == nan) s += a[f]; f += 0.75; } print(s);")},
        {"LoopEndingOnADivisionByZero",
         Main("int s = 0; for (int i = 5; i > -3; i--) { s += 100 / i; } print(s);")},
        {"LoopEndingBeyondAnArray",
         Main("int a[10]; int s = 0; for (int i = 0; i < 12; i++) { a[i] = i; s += a[i]; } print(s);")},
    };
    // The table lives until the program exits and is const, so ProgramNamed can pass on references
    // to its entries without copying them.
    return programs;
}
