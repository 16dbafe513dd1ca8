// Test programs with their expected output or error: the behaviour table of the language and
// the material of the resumption properties. "@" marks a statement boundary where the
// properties insert waits; a plain run removes it.
#pragma once

#include "Tesk/TeskErrors.h"

#include <ostream>
#include <string>
#include <vector>

// Pairs programs in the Tesk language with the exact text they print and the error, if any, that
// ends them. A row's source is either written whole or put together by Main, which wraps bare
// statements, with Repeat for a long body. The marks stay in the stored source; for a plain run
// WithoutMarks takes them out, and the host's output, error and slice for that text can then be
// held against the row's. The table is built once, on the first call of TeskProgramCases, and is
// read-only from then on.
struct TeskProgramCase
{
    // A pointer to a string literal, so it stays valid for the whole run and needs no owner.
    // PrintTo streams it unchecked, so it must not be null, and as it writes nothing else, two
    // rows with the same name could not be told apart in a listing.
    const char* name;   // the behaviour the case pins
    // Held as a std::string because many rows are joined at run time. The host starts the first
    // extern function, so helpers stand without extern, before main or after it. A mark has to
    // stand where a whole statement is allowed, after a semicolon or a brace, and not inside an
    // expression or a for head. A wait put there leaves the expected output alone: the host's
    // waitn(2) asks twice to be called again, then gives 0 and prints nothing.
    std::string source; // the program; its first extern function is started
    // The host ends each print with a newline, so a text that is not empty ends with one, and
    // printing an empty string leaves an empty line: strmid(s, 2, 2) followed by strmid("abc", 5)
    // gives "cd\n\n". Lines printed before an error still count, as the host copies the output
    // after the run whether or not it failed. Floats show two decimals, so 7 / 2 is expected as
    // 3.50 and 2.0 ** 0.5 as 1.41. Destructors print too, so the place of their lines pins the
    // moment of release.
    std::string output; // what it prints, one line per print
    // The code left when the run is over, so an error that a catch clause handled counts as 0. It
    // may be a runtime error or a number the program chose: "throw 5" ends with 5 and fail(1234)
    // with 1234. Some programs catch runtime errors by number instead of by name: 6000 for a
    // division by zero, 6007 for a null reference, 6009 for an index outside an array. Renumbering
    // those constants would break these rows although their names still compile.
    int error;          // the error it ends with, 0 for none
    // Cut from the source by the host, from the start of the error up to but not including its
    // end. It pins the narrow place and not the statement: "/=" for a failed compound division,
    // "b" for an undefined variable, "fail" for a host call, "new" where a field initialiser
    // cannot finish. It stays empty when the code is 0. As "*" means any text, a row cannot pin an
    // error at the multiplication sign itself; here it stands in rows that run out of stack, where
    // the stop may fall on different pieces of the text.
    std::string slice;  // the source characters the error points at ("*": any)
};

//! Test listings show a case by its name, not as the bytes of the record
inline void PrintTo(const TeskProgramCase& c, std::ostream* os)
{
    *os << c.name;
}

// Takes bare statements only. Rows that need classes or helper functions write their main by hand
// or put the helpers in front of the result, as the row with three() does. Variables of the body
// are locals of main, so they live until it ends and an object still held there is destroyed after
// the last statement: in the row where b holds C(2), "gone 2" follows "end" only because null was
// stored in b without b being the last holder's only trace in the output order.
inline std::string Main(const std::string& body)
{
    // Nothing is put between the braces and the body, so the body starts at offset 20. For "int i;
    // @ i++;" without its mark, the body becomes "int i;  i++;" and the operator lies at 9 and 10
    // within it, which is 29 up to 31 in the whole text. The host cuts the two characters "++"
    // there, as that row expects. Changing this frame moves the offsets but not the slices, since
    // both come from the same text.
    return "extern void main() {" + body + "}";
}

// The text written count times.
inline std::string Repeat(const std::string& text, int count)
{
    // Starts empty, so a count of 0 or below gives an empty string. The copies are joined without
    // a separator, and the text has to bring its own space or semicolon.
    std::string out;
    // Serves to make a catch body too long for a small budget without writing it out. With " c +=
    // 10;" and 14 the clause adds 140. The loop around it runs three times: the first and third
    // pass add 4 + 9 = 13 each, the second adds 4, throws and adds 140 in the clause. That makes
    // 13 + 144 + 13 = 170, the number the row expects, so the count here and the expected output
    // have to change together.
    for (int i = 0; i < count; ++i)
        out += text;
    return out;
}

// Drops each "@" wherever it stands, without looking at quotes, so a test program cannot use that
// character in a string literal and expect to print it. The blanks around a mark stay, which
// leaves two in a row between statements: "a; @ b;" becomes "a;  b;". A text without marks comes
// back unchanged, and an empty one stays empty.
inline std::string WithoutMarks(std::string text)
{
    // A second string is filled and the parameter is itself a copy, so the row keeps its marks and
    // the same source can still be used for a run with waits.
    std::string out;
    // Goes byte by byte, which is sound for UTF-8 text too: the bytes of a character beyond ASCII
    // are 0x80 or more and cannot equal "@", which is 0x40. The two bytes c3 a9 in the row on
    // string functions pass through whole, and that row expects strupper to leave them as they are
    // while it turns "aB" into "AB".
    for (char c : text)
        if (c != '@')
            out += c;
    // One character shorter for each mark, so positions after a mark move to the left. Error
    // offsets belong to the text that was compiled; the slice has to be cut from this result and
    // not from the row's source. After one mark, an operator at 30 in the marked text stands at 29
    // here.
    return out;
}

// Hands out a reference to one table that lives until the program ends, so callers may keep
// references to rows and pointers to their names. As the function is inline, the sources that
// include it share this table. The rows are const: a test that wants another source, such as one
// with its marks replaced, works on its own string. The first call compiles nothing in the Tesk
// language; it only joins texts, so a mistake in a row's program shows when that row is run.
inline const std::vector<TeskProgramCase>& TeskProgramCases()
{
    // Rows fill the fields in order: name, source, output, error, slice. Adjacent literals join
    // without a blank or newline, so a break between two words needs a space in one of them.
    // Totals can be checked by hand. In the row that expects "15 37", s sums i from 0 to 5 because
    // waitn gives 0, which is 15. Over eight passes c gains 8 from "m < t", 16 from the
    // two-character t, and 0+1+2+3+4+0+1+2 = 13 from strfind, which is 37.
    static const std::vector<TeskProgramCase> cases = {
        {"DivisionOfIntegersYieldsAFloat",
         Main("print(7 / 2); @ print(-7 / 2); @ int i = 7 / 2; print(i); @ print(7 % 2); print(-7 % 2);"
              "@ print(2 ** 10); print(2.0 ** 0.5); print(7.0 % 2.5); float f = 7 / 2; print(f);"),
         "3.50\n-3.50\n3\n1\n-1\n1024\n1.41\n2.00\n3.50\n", 0, ""},
        {"ShiftsMaskTheirCountAndUnsignedShiftClearsTheSign",
         Main("print(-8 >> 1); @ print(-8 >>> 1); print(-1 >>> 0); @ print(1 << 33); print(5 >>> 33);"
              "print(-1 >>> 32); print(1 << -1);"),
         "-4\n1073741820\n-1\n2\n2\n2147483647\n-2147483648\n", 0, ""},
        {"SmallestIntegerByMinusOneWrapsAndOverflowWraps",
         Main("int m = -2147483647 - 1; @ int a = m; a /= -1; print(a); @ int b = m; b %= -1; print(b);"
              "print(m % -1); @ int w = 2147483647; w = w + 1; print(w); print(m * -1); print(-m);"
              "@ int v = 2147483647; v++; print(v); print(65536 * 65536);"),
         "-2147483648\n0\n0\n-2147483648\n-2147483648\n-2147483648\n-2147483648\n0\n", 0, ""},
        {"FloatToIntegerOutsideTheRangeGivesTheSmallestInteger",
         Main("float big = 1e20; int x = big; print(x); @ float inf = 1e39; int k = inf - inf; print(k);"
              "@ int y = -3.7; print(y); print(1e999999999); int z = 2147483647.0; print(z);"),
         "-2147483648\n-2147483648\n-3\ninf\n-2147483648\n", 0, ""},
        {"StringsConcatenateLeftToRightAndCompareByBytes",
         Main("print(\"a\" + 1 + 2); @ print(1 + 2 + \"a\"); print(\"abc\" < \"abd\"); @ print(\"B\" < \"a\");"
              "string s = \"x\"; s += 5; print(s); @ s += true; print(s); print(\"q\\\"t\\\\n\\tx\");"),
         "a12\n3a\ntrue\ntrue\nx5\nx5true\nq\"t\\n\tx\n", 0, ""},
        {"StringOperatorsOnEveryKindOfOperand",
         Main("int n = -3; string s = \"ab\"; print(s + n); @ print(n + s); print(s + s + \"\"); print(\"\" + n);"
              "print(s < \"abc\"); @ print(s == \"ab\"); print(s != \"ab\"); print(s >= \"b\"); print(s > \"\"); print(s <= s);"
              "int m = -2147483647 - 1; print(s + m); print(s + 1.5); print(s + false); print(\"x\" == \"x\" + \"\");"
              "int q = nan; @ print(s + q);"),
         "ab-3\n-3ab\nabab\n-3\ntrue\ntrue\nfalse\nfalse\ntrue\ntrue\nab-2147483648\nab1.50\nabfalse\ntrue\n", TeskErrNan, "+"},
        {"NotANumberComparesByStateAndFailsInArithmetic",
         Main("int n = nan; print(n == nan); @ print(n != 1); print(nan); @ print(n + 1);"),
         "true\ntrue\nnot a number\n", TeskErrNan, "+"},
        {"IntegerDivisionByZeroStopsAtTheOperator", Main("int z = 5; @ print(1); z /= 0; print(z);"), "1\n",
         TeskErrZeroDiv, "/="},
        {"FloatDivisionByNegativeZeroStops", Main("print(5.0 / -0.0);"), "", TeskErrZeroDiv, "/"},
        {"RemainderByZeroStops", Main("print(3 % 0);"), "", TeskErrZeroDiv, "%"},
        {"AndOrDoNotEvaluateTheirRightSideWhenDecided",
         Main("int x = 0; @ if (x > 0 && 10 / x > 1) print(\"no\"); else print(\"ok\");"
              "@ if (x == 0 || 10 / x > 1) print(\"ok2\"); print(true and false); print(not false);"),
         "ok\nok2\nfalse\ntrue\n", 0, ""},
        {"AnythingPlusAStringConcatenates",
         "public class A { int v = 1; } extern void main() { int a[] = (1); print(a + \"x\"); @ A o = new A();"
         "print(o + \"y\"); print(null + \"z\"); @ point p(1, 2, 3); print(p + \"w\"); print(\"v\" + a); }",
         "( 1 )x\nPointer to A( v=1 )y\nNull pointerz\npoint( x=1.00, y=2.00, z=3.00 )w\nv( 1 )\n", 0, ""},
        {"InstancesHeldByValueCompareFieldByField",
         Main("point p(1, 2, 3); point q(1, 2, 3); print(p == q); @ q.x = 5; print(p == q); print(p != q);"),
         "true\nfalse\ntrue\n", 0, ""},
        {"ConditionalChoosesOneAlternative",
         Main("int a = 5; @ print(a > 3 ? \"big\" : \"small\"); @ print(a < 3 ? 1 : 2); int b = a > 3 ? a * 2 : 0; print(b);"),
         "big\n2\n10\n", 0, ""},
        {"NamedConstantsRenderAsTheirNames",
         Main("print(TeskErrZeroDiv); @ int e = TeskErrZeroDiv; print(e); print(e + 0); e++; print(e);"),
         "TeskErrZeroDiv\nTeskErrZeroDiv\n6000\n6001\n", 0, ""},
        {"ReadingAnUndefinedVariableStops", Main("int a = 1, b, c = a + 1; @ print(c); @ print(b);"), "2\n",
         TeskErrNotInit, "b"},
        {"AssignmentConvertsAndChainsToTheRight",
         Main("int x = 3.7; print(x); @ int a; int b; a = b = 4; print(a + b); @ float f = 2; f *= 1.5; print(f);"
              "boolean t = true; t &= false; print(t); @ int i = 6; i <<= 2; i |= 1; i ^= 3; i &= 30; print(i);"
              "string s = \"s\"; s = s + s; print(s);"),
         "3\n8\n3.00\nfalse\n26\nss\n", 0, ""},
        {"CompoundAssignmentsOnArrayElements",
         "public class C { int w[] = (5); } extern void main() { int a[] = (1, 2); a[0] += 1; @ int m[][] = ((1, 2));"
         "m[0][1] *= 5; m[0][0] <<= 2; print(a); print(m); @ C o = new C(); o.w[0] -= 7; print(o.w); }",
         "( 2, 2 )\n( ( 4, 10 ) )\n( -2 )\n", 0, ""},
        {"ACompoundAssignmentOnAnUndefinedElementStops", Main("int e[]; e[1] = 1; @ print(1); e[0] += 1;"), "1\n",
         TeskErrNotInit, "e"},
        {"IncrementsYieldOldAndNewValues",
         Main("int i = 5; print(i++); print(i); @ print(++i); print(--i); print(i--); print(i); float f = 1.5; f++; print(f);"),
         "5\n6\n7\n6\n6\n5\n2.50\n", 0, ""},
        {"IncrementsOfElementsAndFieldsResolveTheirChainOnce",
         "public class C { int w[] = (5); } extern void main() { int a[] = (1, 2); a[0]++; @ ++a[1]; print(a);"
         "int m[][] = ((1, 2)); m[0][1]--; print(m); @ C o = new C(); o.w[0]++; print(o.w[0]); }",
         "( 2, 3 )\n( ( 1, 1 ) )\n6\n", 0, ""},
        {"PostIncrementOfUndefinedStops", Main("int i; @ i++;"), "", TeskErrNotInit, "++"},
        {"PreIncrementOfNanStops", Main("int i = nan; @ ++i;"), "", TeskErrNan, "++"},
        {"ArraysDeclareInitialiseAndGrow",
         Main("int a[3]; a[0] = 1; print(a[0]); @ int b[] = (1, 2, 3); print(b[2]); @ int m[2][2] = ((1, 2), (3, 4));"
              "print(m[1][0]); print(m); int d[]; d[5] = 7; @ print(d); int[] e, f; e = b; e[0] = 9; print(b[0]);"
              "float g[] = (1, 2.5); print(g[0] + g[1]); int h[] = null; print(h); print(b[1.7]);"),
         "1\n3\n3\n( ( 1, 2 ), ( 3, 4 ) )\n( undefined, undefined, undefined, undefined, undefined, 7 )\n9\n3.50\n"
         "Null pointer\n2\n",
         0, ""},
        {"ScalarDeclaratorsFollowAnArrayOne",
         Main("int a[] = (1), b, c[2]; @ b = 3; print(a); print(b); c[1] = 4; print(c); @ float f[], g = 1.5; print(g);"),
         "( 1 )\n3\n( undefined, 4 )\n1.50\n", 0, ""},
        {"ReadingBeyondTheEndOfAnArrayStops", Main("int e[]; e[2] = 1; @ print(e[2]); print(e[3]);"), "1\n",
         TeskErrOutArray, "e"},
        {"WritingBeyondAFixedLimitStops", Main("int q[3]; q[2] = 1; @ q[3] = 1;"), "", TeskErrOutArray, "q"},
        {"AnArrayOfTenThousandIsRefused", Main("int d[9999]; print(1); @ int c[10000]; print(2);"), "1\n",
         TeskErrOutArray, "c"},
        {"IndexingWithAStringStops", Main("int a[] = (1); @ print(a[\"x\"]);"), "", TeskErrBadIndex, "a"},
        {"ElementTenThousandIsRefused", Main("int a[]; a[9999] = 1; print(1); @ a[10000] = 2;"), "1\n",
         TeskErrOutArray, "a"},
        {"LoopsWithLabelsBreakAndContinue",
         Main("outer: for (int i = 0; i < 3; i++) { for (int j = 0; j < 3; j++) { if (j == 1) continue outer;"
              "if (i == 2) break outer; print(i * 10 + j); } } @ int k = 0; while (true) { k++; if (k > 3) break; @ }"
              "print(k); do { k--; @ if (k == 2) continue; print(k); } while (k > 0); @ for (;;) { break; }"
              "a: while (true) { b: do { break a; } while (true); }"),
         "0\n10\n4\n3\n1\n0\n", 0, ""},
        {"SwitchFallsThroughAndDefaultMatchesWhereItStands",
         Main("for (int x = 0; x < 3; x++) { switch (x) { default: print(\"a\"); case 1: print(\"b\"); } @ }"
              "@ for (int y = 0; y < 4; y++) { switch (y) { case 0: print(0); break; case 1: continue; case 2: print(2); }"
              "print(\"end\" + y); } @ z: for (int w = 0; w < 5; w++) { switch (w) { case 1: break z; } print(w); }"
              "switch (TeskErrZeroDiv) { case TeskErrZeroDiv: print(\"zd\"); }"),
         "a\nb\na\nb\na\nb\n0\nend0\n2\nend2\nend3\n0\nzd\n", 0, ""},
        {"FunctionsChooseByArgumentTypes",
         "void f(int a) { print(\"int\" + a); } void f(float a) { print(\"float\" + a); }"
         "void g(float a) { print(a); } void h(int a) { print(a); }"
         "extern void main() { f(1); @ f(1.5); @ g(1); @ h(1.5); }",
         "int1\nfloat1.50\n1.00\n1\n", 0, ""},
        {"RecursionAndReturnThroughNestedBlocks",
         "int fact(int n) { if (n <= 1) { { return 1; } } @ return n * fact(n - 1); }"
         "int first(int[] a) { for (int i = 0; ; i++) { while (true) { if (a[i] > 2) return i; break; } } }"
         "extern void main() { print(fact(10)); @ int a[] = (1, 2, 3, 4); print(first(a)); }",
         "3628800\n2\n", 0, ""},
        {"ArraysArePassedByReference",
         "void fill(int[] a, int n) { for (int i = 0; i < n; i++) { a[i] = i * i; @ } }"
         "extern void main() { int a[4]; a[0] = 5; fill(a, 4); print(a); }",
         "( 0, 1, 4, 9 )\n", 0, ""},
        {"AFunctionWithoutReturnEndsWithNoValue",
         "int f() { int a = 3; } extern void main() { f(); print(1); @ int x = f(); print(2); print(x); }",
         "1\n2\n", TeskErrNotInit, "x"},
        {"EndlessRecursionStopsWithStackOverflow", "void f(int n) { f(n + 1); } extern void main() { f(0); }", "",
         TeskErrStackOver, "*"},
        {"HostFunctionsWaitAndFail",
         Main("print(waitn(3)); @ print(\"after\"); if (!flag()) print(\"no flag\"); @ fail(1234); print(\"never\");"),
         "0\nafter\nno flag\n", 1234, "fail"},
        {"HostFunctionsWaitInsideExpressions",
         Main("int x = 1 + waitn(2); x += waitn(1) * 2 + 3; print(x); @ print(-waitn(1)); x = waitn(1);"
              "print(waitn(2) + waitn(1) < 3 + x); string s = \"a\" + waitn(1); s += waitn(1) + \"b\"; print(s);"
              "print(strlen(s + waitn(1)) + x++); print(x);"),
         "4\n0\ntrue\na00b\n5\n1\n", 0, ""},
        {"DeclarationsKeepTheirValuesWhereverTheRunStops",
         Main("int a = 1; int b = -2; float c = 1.5; boolean d = true; string e = \"e\"; int f; string g; int h = a + b;"
              "string k = e + h; string m = \"\" + (-2147483647 - 1); int n = 1, o = n + 1, q; float r = o; @"
              "print(a + \" \" + b + \" \" + c + \" \" + d + \" \" + e + \" \" + h + \" \" + k + \" \" + m + \" \" + o + \" \" + r);"
              "string s = \"k\" + waitn(1); print(s); @ for (int i = -1; i < 2; i++) { string t = \"t\" + i; int u = i * 2;"
              "string v = strmid(t, 1); print(v + u); } { string w = strleft(\"abc\", 2); print(w); }"
              "try { int z = 5 / (a - 1); print(z); } catch (TeskErrZeroDiv) { print(\"caught\"); } int after = 3; print(after);"),
         "1 -2 1.50 true e -1 e-1 -2147483648 2 2.00\nk0\n-1-2\n00\n12\nab\ncaught\n3\n", 0, ""},
        {"BuiltinsTakeTheValuesMadeForThemAndCopyTheVariablesTheyRead",
         "int[] three() { int r[] = (1, 2, 3); return r; }" +
             Main("string t = \"abcdef\"; int n = 1; print(strmid(t + \"gh\", n + 1, n * 3) + strlen(\"x\" + n) +"
                  " sizeof(three())); @ print(strfind(strupper(t), strleft(\"CDx\", n + 1)) + \" \" + strlower(\"A\" + n) +"
                  " \" \" + strmid(t, n) + \" \" + t + \" \" + n);"),
         "cde23\n2 a1 bcdef abcdef 1\n", 0, ""},
        {"StringComparisonsDecideTests",
         Main("string a = \"b\"; string s = \"\"; int c = 0; for (int i = 0; s < \"kkk\"; i++) { s = s + \"k\";"
              " if (s > a) c++; if (s == \"kk\" || s != a) c += 2; if (s <= \"k\") c += 10;"
              " while (a < s && strlen(a) < 4) a = a + \"a\"; } @ print(c + \" \" + a + \" \" + s);"),
         "19 baaa kkk\n", 0, ""},
        {"LoopsOfHostCallsAndStringsRunAsWithFrames",
         Main("int s = 0; for (int i = 0; i < 6; i++) { s += waitn(i % 2) + i; } @ string text = \"abcdefgh\";"
              " int c = 0; for (int i = 0; i < 8; i++) { string t = \"k\" + i; string m = strmid(text, i % 5, 3);"
              " if (m < t) c++; c += strfind(text, m) + strlen(t); } @ print(s + \" \" + c);"),
         "15 37\n", 0, ""},
        {"AFailedInitialiserStopsAtItsOperator",
         Main("int a = 0; string s = \"x\" + a; print(s); @ int z = 7 % a; print(z);"), "x0\n", TeskErrZeroDiv, "%"},
        {"AScopeEndsWithItsBlock",
         Main("int a = 1; { int b = 2; print(a + b); @ } { int b = 3; print(b); } while (a < 3) a++; print(a);"
              "for (int i = 0; i < 2; i++) int q = i; @ for (int i = 5; i < 6; i++) print(i);"),
         "3\n3\n3\n5\n", 0, ""},
        {"BreakInsideASwitchEndsOnlyTheSwitch",
         Main("int n = 0; while (n < 2) { switch (n) { case 0: n++; break; default: n++; } print(n); @ }"),
         "1\n2\n", 0, ""},
        {"CompoundOperatorsOnIntegers",
         Main("int a = 17; a -= 2; a *= 3; a %= 7; print(a); @ a = -9; a >>= 1; print(a); a = -9; a >>>= 28; print(a);"
              "a = 1; a <<= 31; print(a);"),
         "3\n-5\n7\n-2147483648\n", 0, ""},
        {"VariablesOfEveryKindOfBodySurviveSuspension",
         "void show(int v) { int w = v + 1; @ print(w); }"
         "extern void main() { int n = 0; while (n < 2) { int a = n; @ print(a); n++; }"
         "do { int b = n; @ print(b); n--; } while (n > 0); for (int i = 0; i < 2; i++) { int c = i * 10; @ print(c); }"
         "if (n == 0) { int d = 7; @ print(d); } else { int e = 8; @ print(e); } show(41);"
         "int arr[] = (1, 2); @ print(arr[1]); { int g = 3; @ print(g); } }",
         "0\n1\n2\n1\n0\n10\n7\n42\n2\n3\n", 0, ""},
        {"IntegerOperatorsWorkOnTheFloatOfADivision",
         Main("print((7 / 2) & 1); @ print((7 / 2) << 1); print(~(7 / 2)); @ print((9 / 2) >>> 1); print((7 / 2) ^ 1);"),
         "1\n6\n-4\n2\n2\n", 0, ""},
        {"DimensionsLimitTheOuterLevelsOfAnArrayOfArrays",
         Main("int[] a[2]; a[0][3] = 7; @ print(a[0][3]); print(a); @ a[2][0] = 1;"),
         "7\n( ( undefined, undefined, undefined, 7 ) )\n", TeskErrOutArray, "a"},
        {"LiteralsAndUnaryOperatorsBindTightest",
         Main("print(0x1F); print(1e3); @ print(12); print(1.5); print(\"abc\"); int x = 3; int y = 4;"
              "@ print(-x * y); boolean a = false; boolean b = false; print(!a && b); print(~5 + 1);"),
         "31\n1000.00\n12\n1.50\nabc\n-12\nfalse\n-5\n", 0, ""},
        {"TheTargetIsResolvedBeforeTheValue",
         "int g(int v) { print(v); @ return v * 10; }"
         "extern void main() { int a[]; int i = 0; a[i++] = g(i); @ print(a[0]); print(i); }",
         "1\n10\n1\n", 0, ""},
        {"UndefinedInItsOwnAssignmentStopsAtRunTime", Main("int x; @ x = x + 1;"), "", TeskErrNotInit, "x"},
        {"InitialiserListsOfVariables",
         Main("int x = 4; int b[] = (7, 8); int a[] = (x, b[1], x + 1); @ print(a); int m[][] = ((x, 1), (b[0], x)); print(m);"),
         "( 4, 8, 5 )\n( ( 4, 1 ), ( 7, 4 ) )\n", 0, ""},
        {"PrintOfAnUninitialisedArrayElementShowsUndefined", Main("int a[]; a[1] = 2; print(a[0] == a[0]);"), "",
         TeskErrNotInit, "a"},
        // Classes.
        {"FieldsInitialisersAndAStaticField",
         "public class P { int x = 1, y; static int n = 5; private float f; void show() { print(x); @ print(n); } }"
         "extern void main() { P p = new P(); p.show(); @ print(p.x); p.y = 2; print(p.y); @ print(p.n); print(p); }",
         "1\n5\n1\n2\n5\nPointer to P( x=1, y=2, n=5, f=undefined )\n", 0, ""},
        // Instances made where others of the class were just dropped: their fields start as
        // the declarations make them, whatever the dropped ones held.
        {"InstancesMadeAfterOthersWereDroppedStartAsDeclared",
         "public class F { int i; float f; boolean b; string s; static int n = 0; int k = 3;"
         " void set() { i = 1; f = 2.5; b = true; s = \"t\"; k = 9; n++; } }"
         "extern void main() { for (int j = 0; j < 2; j++) { F a = new F(); print(a); a.set(); @ print(a); a = null; }"
         " F c = new F(); print(c.k); @ print(c.i + 1); }",
         "Pointer to F( i=undefined, f=undefined, b=undefined, s=undefined, n=0, k=3 )\n"
         "Pointer to F( i=1, f=2.50, b=true, s=t, n=1, k=9 )\n"
         "Pointer to F( i=undefined, f=undefined, b=undefined, s=undefined, n=1, k=3 )\n"
         "Pointer to F( i=1, f=2.50, b=true, s=t, n=2, k=9 )\n3\n",
         TeskErrNotInit, "c"},
        {"ConstructorAndADestructorOnTheLastRelease",
         "public class C { int v; void C(int a) { v = a; @ print(\"made \" + v); } void ~C() { print(\"gone \" + v); } }"
         "extern void main() { C a = new C(1); @ C b(2); @ a = b; print(\"after\"); @ b = null; print(\"end\"); }",
         "made 1\nmade 2\ngone 1\nafter\nend\ngone 2\n", 0, ""},
        {"ADestructorOfAChildReachesItsFieldsItsParentsAndSuper",
         "public class A { int a = 1; void show() { print(\"a \" + a); } }"
         "public class B extends A { int b = 2; void ~B() { print(\"b \" + b); super.show(); show(); } }"
         "extern void main() { B x = new B(); @ x = null; print(\"end\"); }",
         "b 2\na 1\na 1\nend\n", 0, ""},
        // The method runs on the instance it was called on, also after it gave the variable it
        // was called through another one, and stops inside a protected block where it fails.
        {"AMethodKeepsItsObjectWhenItReplacesTheVariableItWasCalledThrough",
         "public class R { static R keep; int v; void R(int a) { v = a; } void swap() { keep = new R(v + 1); waitn(1); print(v); }"
         " void bad() { print(v); @ print(v % 0); } }"
         "extern void main() { R r = new R(1); r.keep = r; r.keep.swap(); @ print(r.keep.v);"
         " try { r.keep.bad(); } catch (TeskErrZeroDiv) { print(\"caught\"); @ r.keep.swap(); } }",
         "1\n2\n2\ncaught\n2\n", 0, ""},
        {"InheritedMethodsSuperAndTheClassKnownAtCompileTime",
         "public class A { int a = 1; void hello() { print(\"A\" + a); } void who() { print(\"A.who\"); } }"
         "public class B extends A { int b = 2; void who() { print(\"B.who \" + a + b); @ super.who(); } }"
         "extern void main() { B x = new B(); x.hello(); @ x.who(); @ A y = x; y.who(); print(x); }",
         "A1\nB.who 12\nA.who\nA.who\nPointer to B( b=2) extends A (a=1 )\n", 0, ""},
        {"ReferencesShareAnInstanceAndANullOneStops",
         "public class Node { int v; Node next = null; }"
         "extern void main() { Node a = new Node(); a.v = 1; Node b = new Node(); b.v = 2; a.next = b; @"
         "print(a.next.v); Node c = a.next.next; print(c == null); b.v = 7; print(a.next.v); @ c.v = 3; }",
         "2\ntrue\n7\n", TeskErrNull, "c"},
        // A store through one field finds its target once when the value changes nothing; through
        // two, it finds it again after a value that replaced the instance in the middle.
        {"AssignmentsThroughFieldsStoreWhereTheChainLeadsAfterTheValue",
         "public class F { int v; F next = null; void renew(int k) { next = new F(); next.v = k; v = k + 1; v *= 2; } }"
         "int renew(F f, int k) { f.renew(k); return k * 2; }"
         "extern void main() { F a = new F(); a.next = new F(); a.v = 3; a.v += a.v * 2; @ a.next.v = renew(a, 5);"
         "print(a.v + \" \" + a.next.v); @ a.v = waitn(1) + 4; a.v -= waitn(2) - 1; print(a.v); F n = a.next.next;"
         "try { n.v = 1; } catch (6007) { print(\"null\"); } try { a.v /= 0; } catch (6000) { print(\"zero\"); } @ n.v += 4; }",
         "12 10\n5\nnull\nzero\n", TeskErrNull, "n"},
        // A comma list tests the budget between its elements: a stop there keeps the value of
        // the element before.
        {"CommaListsOfAssignmentsStopBetweenTheirElements",
         Main("int i; int j; int s = 0; for (i = 0, j = 10; i < 4; j -= 3, i++) { s += i * j; @ } print(s + \" \" + i + \" \" + j);"),
         "18 4 -2\n", 0, ""},
        {"ACycleRendersWithoutItsFields",
         "public class N { int v = 1; N next; } extern void main() { N n = new N(); n.next = n; @ print(n); @ print(n.next.next.v); }",
         "Pointer to N( v=1, next=Pointer to N( ... ) )\n1\n", 0, ""},
        {"MethodsReturnThisAndCallOtherMethodsWithoutThis",
         "public class K { int n = 0; K add(int k) { n += k; @ return this; } void m() { print(\"method\"); } "
         "void run() { m(); @ g(); } } void m() { print(\"function\"); } void g() { print(\"g\"); }"
         "extern void main() { K c = new K(); c.add(2); @ c.add(3); print(c.n); K d = c.add(0); print(d == c); c.run(); m(); }",
         "5\ntrue\nmethod\ng\nfunction\n", 0, ""},
        // A field read on the right of an operator leaves the left value as it was read, through
        // "this" as through a reference, in a value and in a comparison, and fails where it is.
        {"FieldsReadOnTheRightOfAnOperator",
         "public class Q { int x = 7; int y = 2; int u; int f() { return x - y; } bool lt() { return y < x; }"
         " int g() { return 10 - x * y; } int bad() { return x + u; } }"
         "extern void main() { Q q = new Q(); print(q.f()); @ print(q.lt()); print(q.g()); Q r = q;"
         " print(r.x % q.y + \" \" + (q.y > r.x)); @ print(q.bad()); }",
         "5\ntrue\n-4\n1 false\n", TeskErrNotInit, "u"},
        {"OverloadedMethodsChooseByArgumentType",
         "public class M { void m(int a) { print(\"int\" + a); } void m(float a) { print(\"float\" + a); } }"
         "extern void main() { M x = new M(); x.m(1); @ x.m(1.5); }",
         "int1\nfloat1.50\n", 0, ""},
        {"IntrinsicPointsAreCopiedByValue",
         Main("point p(1, 2, 3); print(p); @ point q = p; q.x = 9; print(p.x); print(q); @"
              "point s = new point(4, 5, 6); print(s.z); point t; t = s; s.z = 0; print(t.z);"),
         "point( x=1.00, y=2.00, z=3.00 )\n1.00\npoint( x=9.00, y=2.00, z=3.00 )\n6.00\n6.00\n", 0, ""},
        {"ArraysOfObjects",
         "public class Item { int id; void Item(int i) { id = i; } }"
         "extern void main() { Item items[]; for (int i = 0; i < 3; i++) { items[i] = new Item(i * 10); @ }"
         "print(items[2].id); print(sizeof(items)); }",
         "20\n3\n", 0, ""},
        {"AFieldCreatingItsOwnClassStopsWithStackOverflow",
         "public class A { A next = new A(); } extern void main() { print(1); @ A a = new A(); print(2); }", "1\n",
         TeskErrStackOver, "new"},
        {"AnEndlessFieldInitialiserIsStopped",
         "int loop() { while (true) {} return 1; } public class L { int v = loop(); }"
         "extern void main() { print(1); @ L l = new L(); print(2); }",
         "1\n", TeskErrStackOver, "new"},
        {"AHostFunctionWaitingInAFieldInitialiserIsAnError",
         "public class W { int v = waitn(2); } extern void main() { print(1); @ W w = new W(); print(2); }", "1\n",
         TeskErrStackOver, "new"},
        {"AnEndlessDestructorIsStoppedAndTheProgramGoesOn",
         "public class E { void E() {} void ~E() { while (true) {} } }"
         "extern void main() { E e = new E(); @ e = null; print(\"on\"); }",
         "on\n", 0, ""},
        {"AFieldArrayHasTheLimitOfItsDimension",
         "public class F { int a[3]; static int s[] = (4, 5); } extern void main() { F f = new F(); f.a[2] = 1; print(f.a[2]);"
         "@ print(f.s[1]); print(sizeof(f.s)); @ f.a[3] = 1; }",
         "1\n5\n2\n", TeskErrOutArray, "a"},
        {"AnIntrinsicFromNullStops", Main("print(1); @ point q = null;"), "1\n", TeskErrNull, "q"},
        // Exceptions.
        {"TryCatchFinallyAndThrow",
         "int f() { try { return 5; } finally { @ print(\"finally\"); } }"
         "extern void main() { try { int z = 0; @ print(1 / z); } catch (TeskErrZeroDiv) { @ print(\"caught\"); } @"
         "try { throw 5; } @ print(\"dropped\"); int r = f(); print(r); @"
         "for (int i = 0; i < 3; i++) { try { if (i == 1) break; print(i); } finally { @ print(\"fin\" + i); } } @"
         "try { throw 0; print(\"zero\"); } catch (1) { } try { fail(77); } catch (77) { print(\"host\"); } finally { print(\"f\"); } }",
         "caught\ndropped\nfinally\n5\n0\nfin0\nfin1\nzero\nhost\nf\n", 0, ""},
        {"ABreakAndAContinueWithLabelsPassThroughFinally",
         Main("outer: for (int i = 0; i < 3; i++) { for (int j = 0; j < 3; j++) { try { if (j == 1) continue outer;"
              "if (i == 2) break outer; print(i * 10 + j); } finally { for (int k = 0; k < 2; k++) { if (k == 1) break; } @"
              "print(\"f\" + i + j); } } }"),
         "0\nf00\nf01\n10\nf10\nf11\nf20\n", 0, ""},
        {"AnUncaughtCodeLeavesTheTry",
         Main("try { print(1); @ throw 5; } catch (6) { print(\"no\"); } print(\"never\");"), "1\n", 5, "throw"},
        {"ANegativeThrowStops", Main("print(1); @ throw -1;"), "1\n", TeskErrBadThrow, "throw"},
        {"ATryWithNeitherCatchNorFinallyDropsBreakContinueAndReturn",
         "int f() { try { return 1; } @ return 2; }"
         "extern void main() { for (;;) { try { break; } print(\"after\"); @ break; }"
         "for (int i = 0; i < 2; i++) { try { continue; } print(i); } print(f()); }",
         "after\n0\n1\n2\n", 0, ""},
        {"ABooleanClauseHandlesTheCodeOne",
         Main("try { fail(1); } catch (false) { print(\"no\"); } catch (1 == 1) { @ print(\"one\"); }"
              "try { fail(2); } catch (2) { print(\"two\"); }"),
         "one\ntwo\n", 0, ""},
        // Try statements whose clauses can neither suspend nor fail to test run without their
        // frames: a code caught by a later clause, a runtime error, a block that suspends (its
        // condition's budget, a host call asking again) and is caught after, a break and a
        // return out of a clause and past the clauses, a boolean clause, a clause without a
        // body, and beside them tries that keep their frames (nested, a throw inside a called
        // function, a clause that may suspend).
        {"CaughtCodesGoOnAsWithFrames",
         "int g(int n) { int c = 0; for (int i = 0; i < n; i++) { try { if (i % 2 == 0) throw 7; c += 10; }"
         " catch (8) { c += 100; } catch (7) { c++; } } return c; }"
         "int h() { try { throw 1; } catch (1) { return 9; } return 0; }"
         "int k() { for (;;) { try { break; } catch (1) { return 0; } } try { return 8; } catch (1) { } return 1; }"
         "int thrower() { throw 6; return 0; }"
         "extern void main() { int c = 0; int z = 0; for (int i = 0; i < 4; i++) { try { throw 7; } catch (7) { c++; } }"
         "@ try { c = c / z; } catch (6) { c = -1; } catch (TeskErrZeroDiv) { c += 10; }"
         "@ try { if (c > 0) { waitn(1); c += 2; throw 3; } } catch (3) { c += 100; }"
         "@ for (;;) { try { throw 2; } catch (2) { break; } } try { c += 1000; } catch (1) { c = 0; } print(c);"
         "@ print(g(5)); print(h()); print(k()); try { throw 1; } catch (false) { c = 0; } catch (true) { c++; }"
         "try { throw 4; } catch (4) ; print(c);"
         "@ try { try { throw 4; } catch (5) { c = 0; } } catch (4) { c++; } try { thrower(); } catch (6) { c++; }"
         " try { throw 8; } catch (8) { if (c > 0) c++; waitn(1); } print(c); }",
         "1116\n23\n9\n8\n1117\n1120\n", 0, ""},
        {"ACodeNoClauseHandlesLeavesATryWithoutFrames",
         Main("int c = 0; try { c++; @ throw 5; } catch (6) { c = 2; } print(\"never\");"), "", 5, "throw"},
        {"AFailureInsideAClauseStops",
         Main("int z = 0; int c = 0; try { throw 1; } catch (1) { c++; @ c = 1 / z; } print(\"never\");"), "",
         TeskErrZeroDiv, "/"},
        // Built-in functions.
        {"StringFunctionsAndTheSizeOfAnArray",
         Main("string s = \"abcdef\"; print(strlen(s)); print(strleft(s, 2)); @ print(strright(s, 2)); print(strmid(s, 2));"
              "print(strmid(s, 2, 2)); @ print(strmid(\"abc\", 5)); print(strfind(s, \"cd\")); print(strfind(\"abc\", \"x\") == nan);"
              "@ print(strval(\"12.5kg\")); print(strval(\"x\")); print(strupper(\"aB\xc3\xa9\")); print(strlower(\"AbC\"));"
              "int a[]; a[9] = 1; print(sizeof(a)); print(strlen(\"\")); print(strfind(\"abc\", \"\")); print(strmid(\"abc\", -2));"
              "print(strleft(\"abc\", 5)); print(strright(\"abc\", 0)); print(strleft(\"abc\", 1.9)); int e[]; print(sizeof(e));"),
         "6\nab\nef\ncdef\ncd\n\n2\ntrue\n12.50\n0.00\nAB\xc3\xa9\nabc\n10\n0\n0\nabc\nabc\n\na\n0\n", 0, ""},
        // Second look at the frameless paths, each compared at every budget with the framed run:
        // tries nested in a loop in a try, a return out of a block and out of a clause that
        // waits, an error inside a clause caught outside, a clause body long enough to run the
        // budget far below zero; strings copied then changed on either side (a variable, an
        // element, a field, a parameter, a function's result), joined with the smallest integer
        // and with an undefined string; declarations in a loop body read after a wait, whose
        // initialiser fails inside try, and that shadow; methods that wait while the caller's
        // variable or the static reference to their object changes, or whose object loses every
        // other reference inside them; destructors that wait or fail; host calls that fail
        // after their argument waited.
        {"ATryInALoopInATryCatchesTheInnerCodesAndTheOuterError",
         Main("int c = 0; int z = 0; try { for (int i = 0; i < 4; i++) { try { if (i == 1) continue;"
              " if (i == 2) throw 3; c += i; waitn(1); } catch (3) { c += 100; } } @ c = c / z; }"
              " catch (TeskErrZeroDiv) { c += 1000; } print(c);"),
         "1103\n", 0, ""},
        {"AReturnLeavesATryFromItsBlockAndFromAClauseThatWaits",
         "int f(int n) { try { if (n == 0) return 10; throw n; } catch (1) { return 20; }"
         " catch (2) { waitn(1); return 30; } return 40; }"
         "extern void main() { print(f(0)); @ print(f(1)); print(f(2)); @ print(f(3)); }",
         "10\n20\n30\n", 3, "throw"},
        {"AnErrorInsideAClauseIsCaughtByTheTryAroundIt",
         Main("int z = 0; try { try { throw 1; } catch (1) { print(\"in\"); z = 5 / z; } }"
              " catch (6000) { print(\"outer\"); } @ int a[2]; try { a[5] = 1; } catch (6009) { print(\"arr\"); }"
              " try { a[1] = 2 / z; } catch (6009) { print(\"no\"); } catch (6000) { print(\"zd\"); }"),
         "in\nouter\narr\nzd\n", 0, ""},
        {"AClauseBodyRunsTheBudgetFarBelowZeroWithoutStopping",
         Main("int c = 0; for (int i = 0; i < 3; i++) { try { c++; c++; c++; c++; if (i == 1) throw 4;"
              " c++; c++; c++; c++; c++; c++; c++; c++; c++; } catch (4) {" +
              Repeat(" c += 10;", 14) + " } } print(c);"),
         "170\n", 0, ""},
        {"ACopiedStringKeepsItsTextWhicheverSideChanges",
         Main("string a = \"abc\"; string b = a; b += \"d\"; print(a); print(b); string c = strleft(a, 2);"
              " a = \"zz\"; print(c); @ a += \"y\"; print(a); print(c); string[] s; s[0] = \"p\"; s[1] = s[0];"
              " string t = s[0]; s[0] += \"!\"; print(t); print(s[0]); print(s[1]); @ t = s[1]; t += \"?\";"
              " print(s[1]); print(t); string e = \"\"; string f = e + a; f += \"k\"; print(a); print(f);"
              " string g = a + \"\"; g += \"m\"; print(a); print(g); @ string h = strmid(a, 0); h += \"n\";"
              " print(a); print(h); string u = strupper(a); a += \"q\"; print(u); print(a);"),
         "abc\nabcd\nab\nzzy\nab\np\np!\np\np\np?\nzzy\nzzyk\nzzy\nzzym\nzzy\nzzyn\nZZY\nzzyq\n", 0, ""},
        {"AStringFieldAndAStringParameterKeepTheirTextsApart",
         "public class S { string f = \"fld\"; } string g(string p) { p += \"x\"; return p; }"
         "extern void main() { S o = new S(); string k = o.f; o.f += \"+\"; print(k); print(o.f); @"
         " string m = \"m\"; string n = g(m); print(m); print(n); o.f = m; m += \"1\"; print(o.f); print(m);"
         " @ string u = strupper(m); m = \"w\"; print(u); }",
         "fld\nfld+\nm\nmx\nm\nm1\nM1\n", 0, ""},
        {"AStringJoinsTheSmallestIntegerAndStopsOnAnUndefinedString",
         Main("string s = \"n\"; int i = -2147483647 - 1; s = s + i; print(s); s = i + s; print(s);"
              " @ string t = 0 + \"\"; print(t); t += 15; print(t); boolean q = \"ab\" < \"b\"; print(q);"
              " print(\"a\" == \"a\"); print(s == s); @ string w; print(w + \"x\");"),
         "n-2147483648\n-2147483648n-2147483648\n0\n015\ntrue\ntrue\ntrue\n", TeskErrNotInit, "w"},
        {"AVariableDeclaredInALoopBodyIsReadAfterAWait",
         Main("int sum = 0; for (int i = 0; i < 5; i++) { int x = i * 2; string s = \"v\" + x; waitn(1);"
              " sum += x; print(s); } @ print(sum);"),
         "v0\nv2\nv4\nv6\nv8\n20\n", 0, ""},
        {"ADeclarationWhoseInitialiserFailsInsideTryDeclaresNothing",
         Main("int z = 0; try { int x = 7 / z; print(x); } catch (TeskErrZeroDiv) { print(\"caught\"); }"
              " @ int x = 3; print(x); try { string s = \"a\" + (1 / z); } catch (TeskErrZeroDiv) { print(\"c2\"); }"),
         "caught\n3\nc2\n", 0, ""},
        {"DeclarationsInNestedBlocksAndLoopBodiesShadowNothingAfterThem",
         Main("int x = 1; { int y = x + 1; { int z = y + x; print(z); } @ int z = 10; print(z); }"
              " for (int i = 0; i < 2; i++) { int y = i; print(y); } @ int y = 5; print(y);"),
         "3\n10\n0\n1\n5\n", 0, ""},
        {"AMethodThatWaitsKeepsItsObjectWhenTheReferencesToItChange",
         "public class A { static A g; int v = 0; void m() { v++; waitn(1); v += 10; } int get() { waitn(1);"
         " return v; } void keep() { g = this; } A kept() { return g; } void swap() { g = new A(); waitn(1);"
         " v += 100; g.v = 7; } }"
         "extern void main() { A a = new A(); a.m(); print(a.v); a.keep(); a.m(); print(a.get()); @ A b = a;"
         " a = new A(); b.m(); print(b.v); print(a.v); @ a.swap(); print(a.v); A k = a.kept(); print(k.v);"
         " k.swap(); k = a.kept(); print(k.v); }",
         "11\n22\n33\n0\n100\n7\n7\n", 0, ""},
        {"AMethodWhoseObjectLosesEveryOtherReferenceInsideItEndsFirst",
         "public class L { static L keep; int v = 1; void ~L() { print(\"bye \" + v); } void hold() { keep = this; }"
         " L held() { return keep; } void let() { keep = null; waitn(1); v++; print(\"still \" + v); } }"
         "public class H { H self; int v = 3; void ~H() { print(\"dtor \" + v); } void drop() { self = null;"
         " print(\"dropped \" + v); waitn(1); print(\"after \" + v); } }"
         "extern void main() { L x = new L(); x.hold(); x = null; L y = new L(); L w = y.held(); w.let(); w = null;"
         " print(\"after\"); @ H k = new H(); k.self = k; k.drop(); k = null; print(\"end\"); }",
         "still 2\nbye 2\nafter\ndropped 3\nafter 3\ndtor 3\nend\nbye 1\n", 0, ""},
        {"ADestructorThatWaitsOrFailsIsStoppedAndTheProgramGoesOn",
         "public class D { int v; void D(int a) { v = a; } void ~D() { print(\"d\" + v); waitn(1); int z = 0;"
         " if (v == 2) v = v / z; print(\"e\" + v); } }"
         "extern void main() { D a = new D(1); a = null; D b = new D(2); b = null; print(\"on\"); @"
         " for (int i = 0; i < 3; i++) { D c = new D(i); } print(\"end\"); }",
         "d1\nd2\non\nd0\nd1\nd2\nend\n", 0, ""},
        {"AMethodThrowsOutOfACallInsideTry",
         "public class M { int v = 0; int f() { if (v > 1) throw v; v++; return v; } void g() { waitn(1); throw 3; } }"
         "extern void main() { M m = new M(); int s = 0; for (int i = 0; i < 4; i++) { try { s += m.f(); }"
         " catch (2) { s += 100; m.v = 0; } } print(s); @ try { m.g(); } catch (3) { print(\"g3\"); } M n = null;"
         " try { n.g(); } catch (6007) { print(\"null\"); } }",
         "104\ng3\nnull\n", 0, ""},
        {"AHostCallFailsAfterItsArgumentWaited",
         Main("try { fail(waitn(2) + 5); } catch (5) { print(\"five\"); } @ try { int x = waitn(1); fail(3); }"
              " catch (3) { print(\"three\"); } @ fail(waitn(1) + 6); print(\"never\");"),
         "five\nthree\n", 6, "fail"},
        {"AMethodThatNullsTheVariableItIsCalledOnKeepsItsObjectToItsEnd",
         "public class L { static L keep; int v = 1; void ~L() { print(\"bye \" + v); } void let() { keep = null;"
         " print(\"in \" + v); waitn(1); v++; print(\"still \" + v); } int go() { keep = this; keep.let();"
         " print(\"back\"); keep = new L(); keep.v = 5; keep.let(); return 7; } int drop() { keep = null; return v; }"
         " int two() { keep = this; return keep.drop() + keep.drop(); } }"
         "extern void main() { L a = new L(); print(a.go()); @ print(\"main\"); L b = new L(); b.v = 9;"
         " print(b.two()); b = null; print(\"end\"); }",
         "in 1\nstill 2\nback\nin 5\nstill 6\nbye 6\n7\nmain\nbye 2\nbye 9\n", TeskErrNull, "keep"},
        {"AMethodOnAFieldThatTheMethodClearsEndsBeforeItsObjectGoes",
         "public class N { N next; int v; void N(int a) { v = a; } void ~N() { print(\"gone \" + v); }"
         " int cut(N owner) { owner.next = null; waitn(1); return v; } }"
         "extern void main() { N o = new N(1); o.next = new N(2); print(o.next.cut(o)); @ print(\"x\");"
         " o.next = new N(3); N p = o.next; p = null; print(o.next.v); }",
         "2\ngone 2\nx\n3\ngone 1\ngone 3\n", 0, ""},
        {"AReleaseLetsGoTheInstancesOnlyItsFieldsHeldLastFieldFirstThenTheirs",
         "public class T { T a; T b; int v; void T(int k) { v = k; } void ~T() { print(\"gone \" + v); } }"
         "extern void main() { T t = new T(1); t.a = new T(2); t.b = new T(3); t.a.a = new T(4); @ t = null;"
         " print(\"end\"); }",
         "gone 1\ngone 3\ngone 2\ngone 4\nend\n", 0, ""},
        {"AStringLiteralKeepsItsTextWhenTheValuesMadeFromItGrow",
         "string f() { string s = \"ab\"; s += \"c\"; return s; }"
         "extern void main() { for (int i = 0; i < 3; i++) { string s = \"ab\"; s += i; print(s); @ string t = s;"
         " t = strupper(t) + \"!\"; print(t); } print(f()); @ print(f()); string[] a; a[0] = \"k\"; a[0] += \"1\";"
         " a[1] = \"k\"; print(a[0] + a[1]); }",
         "ab0\nAB0!\nab1\nAB1!\nab2\nAB2!\nabc\nabc\nk1k\n", 0, ""},
        {"AnAssignmentResumedAfterAWaitConvertsAndWrapsItsValueAsWithFrames",
         Main("float f = 1.5; f = waitn(1) + 2; print(f); int i = 3; i = waitn(1) / 2.0 + 7.9; print(i);"
              " @ float g = 2; g += waitn(1) + 0.5; print(g); string t = \"n\"; t += waitn(1); print(t);"
              " @ int k = 5; k -= waitn(1) * 2.5; print(k); int m = 2147483647; m += waitn(1) + 1; print(m);"
              " @ float h; h = waitn(1); print(h); h /= waitn(1); print(h);"),
         "2.00\n7\n2.50\nn0\n5\n-2147483648\n0.00\n", TeskErrZeroDiv, "/="},
        {"ANullStoredIntoAReferenceReleasesItsObjectAtTheStore",
         "public class R { int v; void R(int a) { v = a; } void ~R() { print(\"free \" + v); waitn(1); print(\"no\"); } }"
         "int drop(R r) { R q = r; r = null; print(\"kept \" + q.v); q = null; return 1; }"
         "extern void main() { R a = new R(1); a = null; print(\"a\"); @ try { R b = new R(2); b = null;"
         " print(\"b\"); throw 4; } catch (4) { print(\"c\"); } @ R c = new R(3); print(drop(c)); c = null;"
         " print(\"k\"); @ R d = new R(4); for (int i = 0; d != null; d = null) print(\"d\" + i); R e = null;"
         " e = null; print(\"end\"); }",
         "free 1\na\nfree 2\nb\nc\nkept 3\n1\nfree 3\nk\nd0\nfree 4\nend\n", 0, ""},
        {"ConstructorsNestedThroughNewWaitAndRunOutOfFrames",
         "public class N { N next; int d; void N(int a) { int k = a * 2; if (a % 4 == 1) waitn(1);"
         " if (a > 0) next = new N(a - 1); d = k + 1; } }"
         "extern void main() { N n = new N(5); print(n.d); print(n.next.next.d); @ N deep = new N(400); print(\"no\"); }",
         "11\n7\n", TeskErrStackOver, "int"},
        {"AFunctionsLastStatementWithoutFramesWaitsAndFails",
         "public class C { int g = 1; void grow(int a) { g += a; g += waitn(1); } void cut(int a) { g = 10 / a; } }"
         "extern void main() { C c = new C(); c.grow(3); print(c.g); @ c.cut(2); print(c.g); c.cut(0); print(\"no\"); }",
         "4\n5\n", TeskErrZeroDiv, "/"},
        // bodies that are only a return: of fields through "this", of a parameter, of a string,
        // failing inside try and outside it, with the call in a compound assignment
        {"ABodyThatIsOnlyAReturnGivesItsValueAndFailsAsWithFrames",
         "public class P { int x; int y; void P(int a) { x = a; y = a + 1; } int sum() { return x + y; }"
         " string name() { return \"p\" + x; } int part(int d) { return y / d; } }"
         "int sq(int a) { return a * a; }"
         "extern void main() { int c = 0; for (int i = 0; i < 3; i++) { P p = new P(i); c += p.sum(); @"
         " c += sq(i); print(p.name()); } print(c); @ P q = new P(4); try { c = q.part(0); } catch (TeskErrZeroDiv)"
         " { print(\"zero\"); } @ c -= q.part(2) + sq(q.sum()); print(c); c *= q.part(0); print(c); }",
         "p0\np1\np2\n14\nzero\n-69\n", TeskErrZeroDiv, "/"},
        // an assignment whose value is a method call: into a number, a float and a string, of a
        // method on "this", wrapping, of a subclass's method, inside try, on null, then failing
        {"AnAssignmentOfAMethodCallStoresAndFailsAsWithFrames",
         "public class P { int x; int y; float f; string s; void P(int a) { x = a; y = a + 1; f = a / 2.0;"
         " s = \"s\" + a; } int sum() { return x + y; } float half() { return f; } string name() { return s + x; }"
         " int wide() { return 2147483647; } int broken() { return y / (x - x); }"
         " int both() { int c = 1; c += sum(); c *= this.sum(); return c; } }"
         "public class Q extends P { void Q(int a) { x = a; y = a; } int twice() { return x * 2; } }"
         "extern void main() { int c = 0; float g = 1; string t = \"t\"; for (int i = 0; i < 3; i++) { P p = new P(i);"
         " c += p.sum(); @ g += p.half(); t += p.name(); c -= p.both(); } print(c); print(g); print(t); @"
         " P p = new P(5); c = p.sum(); print(c); c = p.wide(); c += p.wide(); print(c); @ Q q = new Q(3);"
         " c = 0; c += q.twice(); c += q.sum(); print(c); @ try { c += p.broken(); } catch (TeskErrZeroDiv)"
         " { print(\"caught\"); } @ P n = null; try { c += n.sum(); } catch (6007) { print(\"null\"); }"
         " @ c -= p.broken(); print(\"never\"); }",
         "-35\n2.50\nts00s11s22\n11\n-2\n12\ncaught\nnull\n", TeskErrZeroDiv, "/"},
        // near the end of the frames the call takes its frames, and the recursion stops where it
        // stops with them
        {"AnAssignmentOfAMethodCallNearTheEndOfTheFramesStopsAsWithThem",
         "public class P { int x = 1; int sum() { return x + 1; } }"
         "void down(P p, int n) { int c = 0; c += p.sum(); if (n > 130) print(n); down(p, n + 1); }"
         "extern void main() { P p = new P(); down(p, 0); }",
         "131\n132\n133\n134\n135\n136\n137\n138\n", TeskErrStackOver, "*"},
        {"AnAssignmentOfAMethodCallLeavesItsObjectToTheVariablesThatReferToIt",
         "public class D { int v; void D(int a) { v = a; } void ~D() { print(\"bye \" + v); } int get() { return v * 2; } }"
         "extern void main() { int c = 0; for (int i = 1; i < 3; i++) { D d = new D(i); c += d.get(); @ d = null;"
         " print(\"after \" + i); } print(c); }",
         "bye 1\nafter 1\nbye 2\nafter 2\n6\n", 0, ""},
        {"AnAssignmentOfAMethodCallFailsOnItsOperation",
         "public class P { int x; void P(int a) { x = a; } int zero() { return x - x; } int get() { return x; } }"
         "extern void main() { P p = new P(4); int c = 9; c %= p.get(); print(c); @ c /= p.zero(); print(\"never\"); }",
         "1\n", TeskErrZeroDiv, "/="},
        {"ALoopIncrementLeavesItsValueForATestThatWaitsOrFailsAndForNoTest",
         Main("int s = 0; for (int i = 0; i + waitn(1) < 3; i++) { s += i; } print(s); @ int c = 0;"
              " try { try { for (int j = 0; 4 / (2 - j) > 0; j++) { c += j; } } finally { waitn(1); } } catch (TeskErrZeroDiv) { print(\"caught \" + c); }"
              " @ for (int k = 0; ; k++) { if (k == 2) break; c += waitn(1); } print(c);"
              " @ for (int m = 0; m < 3; m++) { c += m; } print(c);"),
         "3\ncaught 1\n1\n4\n", 0, ""},
        {"AnAssignmentOfAHostCallThatWaitsResumesWithItsTargetAndOldValue",
         Main("int n = 5; for (int i = 0; i < 3; i++) { n += waitn(1); n -= waitn(2); } print(n);"
              " @ { int k = 3; k <<= waitn(1); print(k); k = waitn(1); print(k); } string s = \"s\"; s += waitn(1);"
              " print(s); @ int z = 4; try { z %= waitn(1); } catch (TeskErrZeroDiv) { print(\"caught\"); }"
              " z = 4; z /= waitn(1);"),
         "5\n3\n0\ns0\ncaught\n", TeskErrZeroDiv, "/="},
        {"AHostCallOfAVariableKeepsACopyOfItsValueWhereItWaits",
         Main("int w = 2; int n = 7; n += waitn(w); print(w); print(n); @ for (int i = 0; i < 3; i++) { waitn(i);"
              " print(i); } string t = \"a\"; print(t); float f = 0.5; print(f); @ int u; print(u);"),
         "2\n7\n0\n1\n2\na\n0.50\n", TeskErrNotInit, "u"},
        {"ALoopBodyResumedAfterAHostCallLeavesItsValueWhereTheLoopStopsBeforeItsTest",
         Main("int s = 3; for (int i = 0; i < 3; i++) { s += waitn(1); } print(s); @ for (int j = 0; j < 2; j++) s = waitn(2);"
              " print(s); @ int c = 0; for (int k = 0; k < 2; k++) { c++; c += waitn(1); } print(c);"
              " @ try { try { for (int m = 0; 4 / (1 - m) > 0; m++) { c -= waitn(1); } } finally { waitn(1); } }"
              " catch (TeskErrZeroDiv) { print(\"caught \" + c); }"
              " @ for (int n = 0; n < 3; n += waitn(0) + 1) { c += waitn(1); } print(c); @ for (int p = 0; p < 2; p++) { c /= waitn(1); }"),
         "3\n0\n2\ncaught 2\n2\n", TeskErrZeroDiv, "/="},
        {"ALoopBodyResumedAfterAHostCallRunsTheNextPartsWithoutFramesAndFailsInItsTest",
         Main("int s = 0; for (int i = 0; i < 3; i++) { s += waitn(1); s++; } print(s);"
              " @ for (int j = 0; 6 / (2 - j) > 0; j++) { s += waitn(j); }"),
         "3\n", TeskErrZeroDiv, "/"},
        {"ALoopBodyResumedAfterAHostCallNearTheEndOfTheFramesStopsAsWithThem",
         "void down(int n) { int c = 0; for (int i = 0; i < 1; i++) { c += waitn(1); } if (n > 158) print(n); down(n + 1); }"
         "extern void main() { down(0); }",
         "159\n160\n161\n162\n", TeskErrStackOver, "*"},
        {"AnIntegerComparedWithALiteralTestsLoopsAndStopsWhereItIsUndefined",
         Main("int c = 0; for (int i = 0; i < 3; i++) { c++; } print(c); @ int j = 5; while (j >= 2) { j--; } print(j);"
              " @ if (j == TeskErrZeroDiv) print(\"no\"); else print(\"yes\"); @ int u; while (u != 3) { u = 3; }"),
         "3\n1\nyes\n", TeskErrNotInit, "u"},
    };
    // A new row needs its expected values worked out from the language's rules. In the row that
    // expects -35, a pass adds 2i+1 and takes away (2i+2)(2i+1): 1 - 2 = -1, then -1 + 3 - 12 =
    // -10, then -10 + 5 - 30 = -35. Rows that recurse until the stack runs out are tied to its
    // size: they print 131 to 138 and 159 to 162, where the last number is the deepest call that
    // still printed, so a change in the frames a call takes or in their limit moves it.
    return cases;
}
