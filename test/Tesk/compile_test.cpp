// Compiling programs: the compile errors and where they point, and the limits that keep the
// compiler's time and native stack bounded on hostile texts.
#include "tesk_host.h"
#include "tesk_programs.h"

#include <gtest/gtest.h>

namespace
{
// One record per text, all consumed by the same parameterised test below. The expected place is
// kept as the characters it covers and not as offsets, so a record stays right whatever Main puts
// in front of the statement under test. When the error is 0 the slice is not compared, which is
// why the records of accepted texts leave it empty.
struct CompileCase
{
    const char* name;   // what the case pins
    std::string source; // the text
    int error;          // the compile error, 0 when the text compiles
    std::string slice;  // the source characters the error points at
};

//! Test listings show a case by its name, not as the bytes of the record
void PrintTo(const CompileCase& c, std::ostream* os)
{
    *os << c.name;
}

// A new fixture object is built for each case, and its members outlive the locals of the test
// body: the host is there before the program is created and is destroyed after it.
class TeskCompile : public ::testing::TestWithParam<CompileCase>
{
protected:
    // The body never names this member; it is held for its lifetime alone, just as the plain tests
    // further down create a host before their first program.
    TeskTestHost host;
};

// Gives a list of count ones: 3 gives "1, 1, 1" and 0 gives an empty text. The table uses it on
// both sides of the argument limit. With 1000 the list is refused while it is read, so the error
// points at an argument, "1"; with 999 it is read to its end and the check of the parameters of
// print refuses it, with the same code but pointing at "print".
std::string Arguments(int count)
{
    std::string out;
    // The separator goes in front of each element except the first, so the list never ends in a
    // comma, which would make the text test something else than its length.
    for (int i = 0; i < count; ++i)
        out += i == 0 ? "1" : ", 1";
    return out;
}

// Many slices run from the start of the statement to where reading stopped, blanks included: in
// "int a = b = 3;" the initialiser ends at b, so the slice is "int a = b ". Errors of operand
// types point at the operator: a < b gives a boolean, which the second "<" refuses beside c.
// Limits are pinned from both sides, as 100 dimensions compile and 101 do not. In
// NestedIndexesCompileInLinearTime a compiler that went through each index twice would reach the
// innermost of the 60 levels 2 to the power of 60 times, so the case would not end.
const CompileCase kCases[] = {
    {"InitialiserIsNoAssignment", Main("int b; int a = b = 3;"), TeskErrNoTerminator, "int a = b "},
    {"TextEndingInsideAStatement", "extern void main() { int a = 5", TeskErrNoTerminator, "int a = 5"},
    {"BooleanFromInteger", Main("boolean b = 1;"), TeskErrBadType1, "boolean b = 1"},
    {"StringFromInteger", Main("string s = 5;"), TeskErrBadType1, "string s = 5"},
    {"CompoundAssignmentOfUndefinedIsARunTimeCode", Main("int x; x += 1;"), TeskErrNotInit, "x"},
    {"StatementStartingWithAssignment", Main("= 5;"), TeskErrBadLeft, "= 5"},
    {"BooleanPlusNumber", Main("print(true + 1);"), TeskErrBadType2, "+"},
    {"StringMinusNumber", Main("print(\"a\" - 1);"), TeskErrBadType2, "-"},
    {"FloatInBitwiseAnd", Main("print(1.5 & 1);"), TeskErrBadType2, "&"},
    {"ChainedComparison", Main("int a, b, c; boolean x = a < b < c;"), TeskErrBadType2, "<"},
    {"ConditionalAlternativesDiffer", Main("boolean c; int x = c ? 1 : \"a\";"), TeskErrBadType2, ":"},
    {"ConditionalOnANumber", Main("int x = 5 ? 1 : 2;"), TeskErrBadType1, "?"},
    {"LabelBeforeIf", Main("a: if (true) {}"), TeskErrLabel, "if"},
    {"ElseWithoutIf", Main("else;"), TeskErrElseWhitoutIf, "else"},
    {"CaseOutsideSwitch", Main("case 1: ;"), TeskErrCaseOut, "case"},
    {"StatementStartingWithAConstant", Main("TeskErrZeroDiv = 1;"), TeskErrReserved, "TeskErrZeroDiv"},
    {"BlockMissingItsEnd", "extern void main() { int a;", TeskErrCloseBlock, "int a;"},
    {"ArrayTypeWithoutClosingBracket", Main("int[ a;"), TeskErrCloseIndex, "int[ "},
    {"ContinueOutsideALoop", Main("continue;"), TeskErrBreakOutside, "continue"},
    {"ContinueInASwitchOutsideALoop", Main("switch (1) { case 1: continue; }"), TeskErrBreakOutside, "continue"},
    {"BreakWithAnUnknownLabel", Main("while (true) { break foo; }"), TeskErrUndefLabel, "foo"},
    {"SwitchOnAFloat", Main("switch (1.5) { case 1: ; }"), TeskErrBadType1, "switch (1.5"},
    {"SwitchOnAString", Main("switch (\"a\") { case 1: ; }"), TeskErrBadType1, "switch (\"a\""},
    {"SwitchOnAnExponent", Main("switch (1e1) { case 10: ; }"), TeskErrBadType1, "switch (1e1"},
    {"SwitchOnAHexadecimalWithAnE", Main("switch (0x1E) { case 30: ; }"), 0, ""},
    {"CaseWithAName", Main("int x; switch (1) { case x: ; }"), TeskErrBadNum, "x"},
    {"CaseWithoutColon", Main("switch (1) { case 1 print(1); }"), TeskErrNoDoubleDots, "case 1 "},
    {"StatementBeforeTheFirstCase", Main("switch (1) { print(1); case 1: ; }"), TeskErrNoCase, "switch (1) { "},
    {"SwitchWithoutLabels", Main("switch (1) { }"), TeskErrNoCase, "switch (1) { }"},
    {"DoWithoutWhile", Main("do { } print(1);"), TeskErrNoWhile, "{ } "},
    {"NoFunctionForTheArgumentType", "void f(int a) {} extern void main() { f(\"a\"); }", TeskErrBadParam, "f"},
    {"ParametersMissing", "void f(int a) {} extern void main() { f(); }", TeskErrLowParam, "f"},
    {"TooManyParameters", "void f(int a) {} extern void main() { f(1, 2); }", TeskErrOverParam, "f"},
    {"AParameterListEndingInAComma", "void f(int a,) {} extern void main() {}", TeskErrNoType, ")"},
    {"FunctionDefinedTwice", "void f(int a) {} void f(int b) {}", TeskErrRedefFunc, "f"},
    {"ReturnOfAValueInAVoidFunction", "extern void main() { return 5; }", TeskErrBadType1, "return"},
    {"ReturnWithoutAValue", "int f() { return; } extern void main() {}", TeskErrBadType1, "return"},
    {"UnknownFunction", Main("g();"), TeskErrUndefCall, "g"},
    {"UndeclaredVariable", Main("x = 1;"), TeskErrUndefVar, "x"},
    {"VariableDeclaredTwice", Main("int a; int a;"), TeskErrRedefVar, "a"},
    {"AVariableDeclaredTwiceBesideOneNamedLikeItsStart", Main("int ab; int a; a = 1; ab = a; int ab;"),
     TeskErrRedefVar, "ab"},
    {"ANameThatIsTheStartOfAnotherIsNotDeclared", Main("int ab; a = 1;"), TeskErrUndefVar, "a"},
    {"ANameThatEndsLikeADeclaredOneIsNotDeclared", Main("int xb; yb = 1;"), TeskErrUndefVar, "yb"},
    {"FunctionsWhoseNamesEndAlike", "void ab(int a) {} void cb(int a) {} extern void main() { ab(1); cb(2); }", 0, ""},
    {"DeclarationOfALoopBodyEndsWithIt", Main("while (false) int q = 1; q = 2;"), TeskErrUndefVar, "q"},
    {"PostIncrementOfABoolean", Main("boolean b = true; b++;"), TeskErrBadType1, "++"},
    {"PreIncrementOfAString", Main("string s; ++s;"), TeskErrBadType1, "++"},
    {"IncrementOfALiteral", Main("++5;"), TeskErrNoVar, "5"},
    {"TypeMissing", "foo bar() {}", TeskErrNoType, "foo"},
    {"FunctionNameMissing", "void () {}", TeskErrNoFunc, "("},
    {"OpeningBraceMissing", "void f() int a;", TeskErrOpenBlock, "() "},
    {"OperatorWithoutItsRightOperand", Main("int x = 1 + ;"), TeskErrNoTerminator, "int x = 1 + "},
    // Operands pass through the levels of the operators; an error below several of them points
    // where it would at the loosest.
    {"AnOperatorOfATighterLevelWithoutItsRightOperand", Main("int x = 1 + 2 * ;"), TeskErrNoTerminator,
     "int x = 1 + 2 * "},
    {"AParenthesisedOperandWithoutItsRightOperand", Main("int x = (1 + 2) * ;"), TeskErrNoTerminator,
     "int x = (1 + 2) * "},
    {"AnUndeclaredNameUnderOperatorsOfThreeLevels", Main("boolean x = 1 < 2 + 3 * y;"), TeskErrUndefVar, "y"},
    {"OperandsOfTheWrongTypeInsideParentheses", Main("int x = 2 * (1 + true);"), TeskErrBadType2, "+"},
    {"ASumOfProductsComparedWithATruth", Main("boolean x = 1 + 2 * 3 < true;"), TeskErrBadType2, "<"},
    {"ALooserOperatorAfterTwoTighterOnes", Main("int x = 1 * 2 + 3 * 4 - true;"), TeskErrBadType2, "-"},
    {"OperatorsOfFiveLevelsInARow", Main("boolean x = 1 < 2 == 3 * 4 < 5 && 7;"), TeskErrBadType2, "&&"},
    {"AssignmentWithoutAValue", Main("int x; x = ;"), TeskErrNoTerminator, "x = "},
    {"UnaryOperatorOnAString", Main("print(-\"a\");"), TeskErrBadType1, "-"},
    {"ArrayOfArraysInitialisedWithNumbers", Main("int m[][] = (1, 2);"), TeskErrNoTerminator, "int m[][] = ("},
    {"InnerScopeHidesTheOuterName", Main("int a; { int a; a = 1; } a = 2;"), 0, ""},
    {"ScriptFunctionNamedLikeAHostFunction", "void print(int x) {} extern void main() { print(1); }", 0, ""},
    {"OverloadsOfDifferentTypes", "void f(int a) {} void f(float b) {} extern void main() { f(1); }", 0, ""},
    {"BlockOfSemicolonsOnly", Main(";;;"), 0, ""},
    {"TwoArraysAfterOneArrayType", Main("int[] a, b; a = b;"), 0, ""},
    {"AThousandArgumentsAreRefusedAtTheThousandth", Main("print(" + Arguments(1000) + ");"), TeskErrOverParam, "1"},
    {"NineHundredNinetyNineArgumentsReachTheCheck", Main("print(" + Arguments(999) + ");"), TeskErrOverParam, "print"},
    {"AHundredDimensions", Main("int a" + Repeat("[]", 100) + ";"), 0, ""},
    {"AHundredAndFirstDimensionIsRefused", Main("int a" + Repeat("[]", 101) + ";"), TeskErrOutArray, "["},
    {"DeepParenthesesAreRefused", Main("int x = " + Repeat("(", 20000) + "1" + Repeat(")", 20000) + ";"),
     TeskErrStackOver, "("},
    {"DeepBlocksAreRefused", Main(Repeat("{", 20000) + Repeat("}", 20000)), TeskErrStackOver, "{"},
    {"LongUnaryChainsAreRefused", Main("int x = " + Repeat("- ", 20000) + "1;"), TeskErrStackOver, "-"},
    {"NestingWithinTheLimitCompiles", Main("int x = " + Repeat("(", 100) + "1" + Repeat(")", 100) + ";"), 0, ""},
    {"HugeExponentCompilesAtOnce", Main("float f = 1e999999999; float g = 1e-999999999;"), 0, ""},
    // Classes.
    {"AClassMustBePublic", "class A {} extern void main() {}", TeskErrNoPublic, "class"},
    {"AParentMustExist", "public class A extends B {} extern void main() {}", TeskErrNoClass, "B"},
    {"AClassDeclaredTwice", "public class A {} public class A {} extern void main() {}", TeskErrRedefClass, "A"},
    {"ADeclarationWithoutConstructorArgumentsCompiles", "public class Cls {} extern void main() { Cls a; Cls b(); }", 0, ""},
    {"ConstructorArgumentsWithoutAConstructor", "public class Cls {} extern void main() { Cls a(1); }", TeskErrNoConstruct, "a"},
    {"NewOfAnUnknownClass", Main("int x; x = new Nothing();"), TeskErrBadNew, "Nothing"},
    {"NewWithArgumentsWithoutAConstructor", "public class Cls {} extern void main() { Cls a = new Cls(1); }",
     TeskErrUndefCall, "Cls"},
    {"ACompoundAssignmentBeforeTheFirstInAConstructor",
     "public class P { int x; void P() { x += 1; } } extern void main() {}", TeskErrNotInit, "x"},
    {"ACompoundAssignmentInAnotherMethod", "public class P { int x; void m() { x += 1; } } extern void main() {}", 0, ""},
    {"AProtectedFieldOutsideItsClass", "public class P { protected int x; } extern void main() { P p = new P(); print(p.x); }",
     TeskErrPrivate, "x"},
    {"APrivateFieldWrittenOutsideItsClass", "public class P { private int x; } extern void main() { P p = new P(); p.x = 1; }",
     TeskErrPrivate, "x"},
    {"APrivateMethod", "public class P { private void m() {} } extern void main() {}", TeskErrNoType, "private"},
    {"AnUnknownMethod", "public class P {} extern void main() { P p = new P(); p.m(); }", TeskErrUndefCall, "m"},
    {"AnUnknownField", "public class P {} extern void main() { P p = new P(); print(p.x); }", TeskErrUndefItem, "x"},
    {"ACallResultEndsTheChain", "public class A { int c; A b() { return this; } } extern void main() { A a = new A(); print(a.b().c); }",
     TeskErrClosePar, "print(a.b()"},
    {"AReferenceOfAnotherClass", "public class A {} public class B {} extern void main() { A a = new B(); }",
     TeskErrBadType1, "A a = new B()"},
    {"AReferenceOfADerivedClass", "public class A {} public class B extends A {} extern void main() { A a = new B(); }", 0, ""},
    {"AFieldInitialiserOfTheWrongType", "public class A { int x = \"a\"; } extern void main() {}", TeskErrBadType1, "\"a\""},
    {"AStaticInitialiserCallingAFunctionNotYetCompiled",
     "int f() { return 1; } public class S { static int v = f(); } extern void main() {}", TeskErrUndefFunc, "f"},
    {"AStaticInitialiserWaitingForTheGame", "public class S { static int v = waitn(1); } extern void main() {}",
     TeskErrStackOver, "waitn"},
    {"AMethodDefinedForAnUnknownClass", "void Nothing::m() {}", TeskErrNoClass, "Nothing"},
    {"AClassDerivedFromItself", "public class A extends A {} extern void main() {}", TeskErrNoClass, "A"},
    // Exceptions.
    {"ACatchOfAString", Main("try {} catch (\"a\") {}"), TeskErrBadType1, "catch (\"a\""},
    {"ACatchOfAFloat", Main("try {} catch (1.5) {}"), TeskErrBadType1, "catch (1.5"},
    {"AThrowOfABoolean", Main("throw true;"), TeskErrBadType1, "throw"},
    {"ACatchWithoutItsParenthesis", Main("try {} catch 1 {}"), TeskErrOpenPar, "catch "},
    // Built-in functions.
    {"SizeofWithoutAnArgument", Main("print(sizeof());"), TeskErrLowParam, "sizeof"},
    {"SizeofOfANumber", Main("print(sizeof(1));"), TeskErrBadParam, "sizeof"},
    {"StrlenOfANumber", Main("print(strlen(1));"), TeskErrBadParam, "strlen"},
    {"StrlenOfTwoStrings", Main("print(strlen(\"a\", \"b\"));"), TeskErrOverParam, "strlen"},
    {"StrleftOfANumber", Main("print(strleft(1, 2));"), TeskErrBadString, "strleft"},
    {"StrleftWithoutItsCount", Main("print(strleft(\"a\"));"), TeskErrLowParam, "strleft"},
    {"StrleftByAString", Main("print(strleft(\"a\", \"b\"));"), TeskErrBadNum, "strleft"},
    {"StrmidByAString", Main("print(strmid(\"a\", 1, \"c\"));"), TeskErrBadNum, "strmid"},
    {"StrmidWithFourArguments", Main("print(strmid(\"a\", 1, 1, 1));"), TeskErrOverParam, "strmid"},
    {"StrfindOfANumber", Main("print(strfind(\"a\", 1));"), TeskErrBadString, "strfind"},
    {"StrvalOfNothing", Main("print(strval());"), TeskErrLowParam, "strval"},
    {"DebugTextWithAnArgument", Main("print(TESKDEBUGDD(1));"), TeskErrOverParam, "TESKDEBUGDD"},
    {"NestedIndexesCompileInLinearTime", Main("int a[] = (0); int x = " + Repeat("a[", 60) + "0" + Repeat("]", 60) + ";"),
     0, ""},
};

// One body serves accepted and refused texts. It compares the result of Compile, the recorded code
// and, for refused texts only, the characters between the recorded offsets, so a compile error
// that moves to another place fails as surely as one that changes its code.
TEST_P(TeskCompile, ReportsItsErrorAtItsPlace)
{
    // A reference is enough, since gtest keeps the parameter for the whole test; the same string
    // is first compiled and then cut by the offsets, which count from its start.
    const CompileCase& c = GetParam();
    TeskProgram program;
    TeskStringArray externs;
    // The list of extern functions is demanded by the call but not looked at here;
    // ExternFunctionsAreListedAndAFailedCompileLeavesNone checks it.
    bool compiled = program.Compile(c.source.c_str(), externs);
    int code, start, end;
    // The three locals have no value until this call fills them, so it has to come before each of
    // the checks.
    program.GetError(code, start, end);
    // The return value and the code must agree. A text without functions breaks this rule, as it
    // returns false with code 0, so such texts have a test of their own below and cannot be
    // records of the table.
    EXPECT_EQ(compiled, c.error == 0);
    EXPECT_EQ(code, c.error);
    // An accepted text has no place to compare, so the offsets are left alone.
    if (c.error != 0)
    {
        // These three checks assert, so that a wrong offset ends the test before the slice is cut:
        // a negative start would turn into a huge size_t, and substr throws when its start lies
        // past the end of the string.
        ASSERT_GE(start, 0);
        // Together with the check before it this keeps end from being negative, so the cast in the
        // next line is right and the length end - start cannot wrap around.
        ASSERT_LE(start, end);
        ASSERT_LE(static_cast<size_t>(end), c.source.size());
        // The end is one past the last character: for the undeclared x of "x = 1;" it is start +
        // 1, which cuts the slice "x".
        EXPECT_EQ(c.source.substr(static_cast<size_t>(start), static_cast<size_t>(end - start)), c.slice);
    }
}

// The case's name becomes the last part of the test's name, so gtest needs it to be unique in the
// table and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Texts, TeskCompile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CompileCase>& info) { return std::string(info.param.name); });
} // namespace

// False from Compile does not always mean an error: with nothing to run there is no program, yet
// the code stays 0. A caller has to ask GetError to tell the two apart.
TEST(TeskCompileText, EmptyTextsAndTextsWithoutFunctionsGiveNoProgramAndNoError)
{
    TeskTestHost host;
    // Nothing at all, empty statements outside a function, and a comment alone. Each text gets a
    // program of its own, so a code of 0 cannot be left over from the text before.
    for (const char* text : {"", ";;", "  // comment only\n"})
    {
        TeskProgram program;
        TeskStringArray externs;
        EXPECT_FALSE(program.Compile(text, externs)) << text;
        EXPECT_EQ(program.GetError(), 0) << text;
    }
}

// The same program object and the same list go through a successful compile and then a failing
// one, to show that the second leaves nothing of the first behind.
TEST(TeskCompileText, ExternFunctionsAreListedAndAFailedCompileLeavesNone)
{
    TeskTestHost host;
    TeskProgram program;
    TeskStringArray externs;
    ASSERT_TRUE(program.Compile("extern void a() {} void b() {} extern void c() {}", externs));
    // This one asserts because the next two lines index the list. The function b has no extern and
    // must be missing, so c follows a directly.
    ASSERT_EQ(externs.GetSize(), 2);
    EXPECT_EQ(externs[0], "a");
    EXPECT_EQ(externs[1], "c");
    // The undeclared x is met in c, after a has been read without error; the list must still end
    // up empty and not hold the a of either text.
    EXPECT_FALSE(program.Compile("extern void a() {} extern void c() { x; }", externs));
    EXPECT_EQ(externs.GetSize(), 0);
    // Not only the list is emptied: the a of the earlier, successful compile can no longer be
    // started either.
    EXPECT_FALSE(program.Start("a"));
}

// The first text fails with a while and a switch still open. If the failure left the loop counted
// as open, the lone break of the second text would be accepted, so its refusal is the proof.
TEST(TeskCompileText, AFailureInsideASwitchLeavesNoLoopLevelOpen)
{
    TeskTestHost host;
    TeskProgram program;
    TeskStringArray externs;
    // The declaration "int;" has no name and stops the compile at its deepest point, inside the
    // case.
    EXPECT_FALSE(program.Compile(Main("while (true) { switch (1) { case 1: int; } }").c_str(), externs));
    EXPECT_FALSE(program.Compile(Main("break;").c_str(), externs));
    EXPECT_EQ(program.GetError(), TeskErrBreakOutside);
}

// Two programs are involved: the library offers twice, and the text that Run compiles calls it
// without declaring it. The library object has to stay alive through the whole test, since both
// the calls and the refused redefinition depend on it.
TEST(TeskCompileText, PublicFunctionsAreCallableFromOtherProgramsAndTheirErrorsPointAtTheCall)
{
    TeskTestHost host;
    TeskProgram library;
    TeskStringArray externs;
    // The local z is there to fail on demand: twice(21) skips the division and returns 42, while
    // twice(-1) divides -1 by 0.
    ASSERT_TRUE(library.Compile("public int twice(int a) { int z = 0; if (a < 0) a = a / z; return 2 * a; }", externs));
    std::string source = "extern void main() { print(twice(21)); print(twice(-1)); }";
    TeskRunResult r = TeskTestHost::Run(source, 100);
    EXPECT_EQ(r.output, "42\n");
    EXPECT_EQ(r.error, TeskErrZeroDiv);
    // The failing division stands in the text of the library, whose offsets would mean nothing in
    // the caller's text, so the place is the name at the call.
    EXPECT_EQ(r.slice, "twice");
    TeskProgram other;
    // The parameter has another name but the same type, which is enough to make it the same
    // function, already defined by the library.
    EXPECT_FALSE(other.Compile("public int twice(int b) { return b; }", externs));
    EXPECT_EQ(other.GetError(), TeskErrRedefFunc);
}

// Sizes that would exhaust the native stack if a chain were compiled or freed by a recursion over
// its elements. Each part checks an output or an error code, so that reaching the end of the
// program is shown and not just the absence of a crash.
TEST(TeskCompileText, LongChainsCompileRunAndAreFreed)
{
    TeskTestHost host;
    // Ten thousand statements in a row, each adding 1, so the output tells that none was lost.
    TeskRunResult statements = TeskTestHost::Run(Main("int x = 0;" + Repeat("x = x + 1;", 10000) + "print(x);"), 1000000);
    EXPECT_EQ(statements.output, "10000\n");
    // The last of 10000 elements has index 9999; one more element, in the next run, is refused.
    TeskRunResult elements = TeskTestHost::Run(Main("int a[] = (" + Arguments(10000) + "); print(a[9999]);"), 1000000);
    EXPECT_EQ(elements.output, "1\n");
    TeskRunResult tooMany = TeskTestHost::Run(Main("int a[] = (" + Arguments(10001) + ");"), 1000000);
    EXPECT_EQ(tooMany.error, TeskErrOutArray);
    // A left-leaning operator chain needs a frame per operator: it stops instead of overrunning.
    TeskRunResult terms = TeskTestHost::Run(Main("print(1" + Repeat(" + 1", 10000) + ");"), 1000000);
    // The text compiles and the error comes from the run, so the limit met here is that of the
    // frames and not the nesting limit of the compiler.
    EXPECT_TRUE(terms.compiled);
    EXPECT_EQ(terms.error, TeskErrStackOver);
    // The 150 brackets of the type and the 100 after the name are accepted together, so the limit
    // of a hundred dimensions does not count their sum.
    TeskRunResult deepType = TeskTestHost::Run(Main("int" + Repeat("[]", 150) + " a" + Repeat("[1]", 100) + "; print(1);"), 1000000);
    EXPECT_EQ(deepType.output, "1\n");
    // Indexes nested up to the compiler's limit compile and run.
    TeskRunResult deepIndex = TeskTestHost::Run(Main("int a[] = (0); print(" + Repeat("a[", 250) + "0" + Repeat("]", 250) + ");"), 1000000);
    // The only element is a[0] with the value 0, so each of the 250 levels reads 0 and hands it on
    // as the index of the next.
    EXPECT_EQ(deepIndex.output, "0\n");
    EXPECT_EQ(deepIndex.error, 0);
    // Builds one declaration of 200 variables, "int a0, a1 = 1, a2 = 2" and so on up to "a199 =
    // 199"; printing the last shows that the whole chain of declarators ran.
    std::string names = "int a0";
    for (int i = 1; i < 200; ++i)
        names += ", a" + std::to_string(i) + " = " + std::to_string(i);
    TeskRunResult declarators = TeskTestHost::Run(Main(names + "; print(a199);"), 1000000);
    EXPECT_EQ(declarators.output, "199\n");
}
