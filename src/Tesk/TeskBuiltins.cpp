// The language's own functions: the size of an array, the string functions and the debug text.
#include "Tesk/TeskBuiltins.h"

#include "Tesk/TeskCall.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskExprInstr.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskVar.h"

namespace
{
// What an argument must be.
enum class Want
{
    String,
    Number,
};

// One expected argument with its own two error codes, so that functions sharing a test can still
// report differently.
struct Rule
{
    Want want;   // the kind the argument must have
    int missing; // the code when it is missing
    int wrong;   // the code when it has another kind
};

// Relies on the order of the type constants: every type from TeskTypByte up to TeskTypDouble
// counts as a number.
bool Fits(TeskVar* arg, Want want)
{
    int type = arg->GetType();
    return want == Want::String ? type == TeskTypString : type >= TeskTypByte && type <= TeskTypDouble;
}

// Tests the arguments against the rules of the required ones, then allows optional more (as
// many as optional says) of the last rule's kind; leaves args on the argument it complains about.
int Test(TeskVar*& args, const Rule* rules, int required, int optional, const Rule& extra)
{
    // Argument i is judged by rules[i], so rules must hold at least required entries. When one is
    // missing args is null, and when one is wrong args stays on it.
    for (int i = 0; i < required; ++i)
    {
        if (args == nullptr)
            return rules[i].missing;
        if (!Fits(args, rules[i].want))
            return rules[i].wrong;
        args = args->GetNext();
    }
    // Stops early when the arguments run out, as optional ones may be absent.
    for (int i = 0; i < optional && args != nullptr; ++i)
    {
        if (!Fits(args, extra.want))
            return extra.wrong;
        args = args->GetNext();
    }
    // Here args stands on the first surplus argument.
    if (args != nullptr)
        return TeskErrOverParam;
    return 0;
}

const Rule kString = {Want::String, TeskErrLowParam, TeskErrBadString};
// Differs from kString only in the code for a wrong kind, which is what strlen reports.
const Rule kLengthString = {Want::String, TeskErrLowParam, TeskErrBadParam};
const Rule kNumber = {Want::Number, TeskErrLowParam, TeskErrBadNum};
const Rule kStringNumber[] = {kString, kNumber};
const Rule kTwoStrings[] = {kString, kString};

// Code and type travel in the same object: 0 lets the type through, and any other code takes its
// place.
TeskTypResult Answer(int code, int type)
{
    return TeskTypResult(code != 0 ? code : type);
}

// The checks of the compiler, which the run functions repeat.
int TestSizeof(TeskVar*& args)
{
    if (args == nullptr)
        return TeskErrLowParam;
    return args->GetType() == TeskTypArrayPointer ? 0 : TeskErrBadParam;
}
// A single rule is passed by address as an array of one. With optional at 0 the last argument is
// never read.
int TestStrlen(TeskVar*& args) { return Test(args, &kLengthString, 1, 0, kString); }
int TestOneString(TeskVar*& args) { return Test(args, &kString, 1, 0, kString); }
int TestStringNumber(TeskVar*& args) { return Test(args, kStringNumber, 2, 0, kNumber); }
// Takes a string, a number and perhaps one more number, so strmid passes with two or three
// arguments and a fourth gives TeskErrOverParam.
int TestStrmid(TeskVar*& args) { return Test(args, kStringNumber, 2, 1, kNumber); }
int TestTwoStrings(TeskVar*& args) { return Test(args, kTwoStrings, 2, 0, kString); }
int TestNone(TeskVar*& args) { return args != nullptr ? TeskErrOverParam : 0; }

// Each check function pairs a test with the result type the compiler is told. A run function must
// repeat the same test, or it could read arguments the compiler never approved.
TeskTypResult CheckSizeof(TeskVar*& args, void*) { return Answer(TestSizeof(args), TeskTypInt); }
TeskTypResult CheckStrlen(TeskVar*& args, void*) { return Answer(TestStrlen(args), TeskTypInt); }
TeskTypResult CheckStringNumber(TeskVar*& args, void*) { return Answer(TestStringNumber(args), TeskTypString); }
TeskTypResult CheckStrmid(TeskVar*& args, void*) { return Answer(TestStrmid(args), TeskTypString); }
TeskTypResult CheckStrval(TeskVar*& args, void*) { return Answer(TestOneString(args), TeskTypFloat); }
// The declared type is an integer, although RunStrfind marks the result as not a number when
// nothing is found.
TeskTypResult CheckStrfind(TeskVar*& args, void*) { return Answer(TestTwoStrings(args), TeskTypInt); }
TeskTypResult CheckCase(TeskVar*& args, void*) { return Answer(TestOneString(args), TeskTypString); }
TeskTypResult CheckDebug(TeskVar*& args, void*) { return Answer(TestNone(args), TeskTypString); }

// Runs a function after its arguments passed the test again.
template <int (*test)(TeskVar*&)>
bool Passes(TeskVar* args, int& exception)
{
    // The test moves the pointer it is given, while the run function's own args still stands on
    // the first argument.
    TeskVar* p = args;
    // Also written on success, where it becomes 0. When a run function returns false after this,
    // the code is therefore nonzero and tells an error from a request to be called again.
    exception = test(p);
    return exception == 0;
}

// Only for use after a test that requires two arguments has passed; with no first argument it
// would follow a null pointer.
TeskVar* Second(TeskVar* args) { return args->GetNext(); }

bool RunSizeof(TeskVar* args, TeskVar* result, int& exception, void*)
{
    if (!Passes<TestSizeof>(args, exception))
        return false;
    int count = 0;
    // Counts by walking the item list, so the cost grows with the array, and an empty list gives
    // 0.
    for (TeskVar* p = args->GetItemList(); p != nullptr; p = p->GetNext())
        count++;
    result->SetValInt(count);
    return true;
}

bool RunStrlen(TeskVar* args, TeskVar* result, int& exception, void*)
{
    if (!Passes<TestStrlen>(args, exception))
        return false;
    TeskString room;
    result->SetValInt(TeskTextOf(args, room).GetLength());
    return true;
}

bool RunStrleft(TeskVar* args, TeskVar* result, int& exception, void*)
{
    if (!Passes<TestStringNumber>(args, exception))
        return false;
    TeskString room;
    // For "colour" and 3 the result is "col".
    TeskSetValText(result, TeskTextOf(args, room).Left(Second(args)->GetValInt()));
    return true;
}

bool RunStrright(TeskVar* args, TeskVar* result, int& exception, void*)
{
    if (!Passes<TestStringNumber>(args, exception))
        return false;
    TeskString room;
    TeskSetValText(result, TeskTextOf(args, room).Right(Second(args)->GetValInt()));
    return true;
}

bool RunStrmid(TeskVar* args, TeskVar* result, int& exception, void*)
{
    if (!Passes<TestStrmid>(args, exception))
        return false;
    // Null when the program gave only two arguments; Mid then receives -1 as its count.
    TeskVar* count = Second(args)->GetNext();
    TeskString room;
    TeskSetValText(result, TeskTextOf(args, room).Mid(Second(args)->GetValInt(), count != nullptr ? count->GetValInt() : -1));
    return true;
}

bool RunStrval(TeskVar* args, TeskVar* result, int& exception, void*)
{
    if (!Passes<TestOneString>(args, exception))
        return false;
    result->SetValFloat(GetNumFloat(args->GetValString()));
    return true;
}

bool RunStrfind(TeskVar* args, TeskVar* result, int& exception, void*)
{
    if (!Passes<TestTwoStrings>(args, exception))
        return false;
    // Each of the two texts gets its own room, so fetching the pattern does not reuse the one
    // handed over for the searched text.
    TeskString room, patternRoom;
    // The position counts from 0: finding "cd" in "abcd" gives 2, and a match at the very start
    // gives 0, which is why only negative values mean "not found".
    int at = TeskTextOf(args, room).Find(TeskTextOf(Second(args), patternRoom).CStr());
    if (at < 0)
        result->SetInit(TeskNotANumber); // a program tests it against "nan"
    else
        result->SetValInt(at);
    return true;
}

bool RunStrupper(TeskVar* args, TeskVar* result, int& exception, void*)
{
    if (!Passes<TestOneString>(args, exception))
        return false;
    // The case is changed in a local string, which is then stored in the result.
    TeskString text = args->GetValString();
    text.MakeUpper();
    TeskSetValText(result, text);
    return true;
}

bool RunStrlower(TeskVar* args, TeskVar* result, int& exception, void*)
{
    if (!Passes<TestOneString>(args, exception))
        return false;
    TeskString text = args->GetValString();
    text.MakeLower();
    TeskSetValText(result, text);
    return true;
}

bool RunDebug(TeskVar* args, TeskVar* result, int& exception, void*)
{
    if (!Passes<TestNone>(args, exception))
        return false;
    // The text is a static member, so it is the same for all programs, and the call returns what
    // it holds at that moment.
    TeskSetValText(result, TeskProgram::m_DebugVarStr);
    return true;
}

// Ties a name to its two halves: check runs while compiling, run while the program executes.
struct Builtin
{
    const char* name;        // what programs call it
    TeskRunFunction run;     // the work
    TeskCheckFunction check; // the argument types and the result type
};

// Functions with the same arguments and result type share a check, as strleft and strright do. A
// new function needs an entry here whose run and check use the same test.
const Builtin kBuiltins[] = {
    {"sizeof", &RunSizeof, &CheckSizeof},           {"strlen", &RunStrlen, &CheckStrlen},
    {"strleft", &RunStrleft, &CheckStringNumber},   {"strright", &RunStrright, &CheckStringNumber},
    {"strmid", &RunStrmid, &CheckStrmid},           {"strval", &RunStrval, &CheckStrval},
    {"strfind", &RunStrfind, &CheckStrfind},        {"strupper", &RunStrupper, &CheckCase},
    {"strlower", &RunStrlower, &CheckCase},         {"TESKDEBUGDD", &RunDebug, &CheckDebug},
};
} // namespace

// TeskCStack::CompileCall asks TeskCall before it looks at a program's own functions, so the
// functions registered here are tried first.
void TeskAddBuiltins()
{
    // None of them asks to be called again.
    for (const Builtin& b : kBuiltins)
        TeskCall::AddFunction(b.name, b.run, b.check, true);
}
