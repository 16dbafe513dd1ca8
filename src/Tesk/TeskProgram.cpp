// The program interface: compile a text, start a function, run it step by step, stop, errors.
#include "Tesk/TeskProgram.h"

#include "Tesk/TeskBuiltins.h"
#include "Tesk/TeskCStack.h"
#include "Tesk/TeskClass.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskFunction.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskStack.h"
#include "Tesk/TeskState.h"
#include "Tesk/TeskToken.h"
#include "Tesk/TeskVar.h"

#include <cstdio>

namespace
{
// Every program object that exists, so that freeing one program's code can stop the programs
// that run it (a public function, a method of one of its classes).
TeskProgram* g_livePrograms = nullptr;

struct NamedError
{
    const char* name; // the constant programs use
    int code;         // its value
};

// The error codes that programs can name, in the order they are defined.
const NamedError kErrorNames[] = {
    {"TeskErrOpenPar", 5000}, {"TeskErrClosePar", 5001}, {"TeskErrNotBoolean", 5002},
    {"TeskErrUndefVar", 5003}, {"TeskErrBadLeft", 5004}, {"TeskErrNoTerminator", 5005},
    {"TeskErrCaseOut", 5006}, {"TeskErrCloseBlock", 5008}, {"TeskErrElseWhitoutIf", 5009},
    {"TeskErrOpenBlock", 5010}, {"TeskErrBadType1", 5011}, {"TeskErrRedefVar", 5012},
    {"TeskErrBadType2", 5013}, {"TeskErrUndefCall", 5014}, {"TeskErrNoDoubleDots", 5015},
    {"TeskErrBreakOutside", 5017}, {"TeskErrUndefLabel", 5019}, {"TeskErrLabel", 5018},
    {"TeskErrNoCase", 5020}, {"TeskErrBadNum", 5021}, {"TeskErrVoid", 5022}, {"TeskErrNoType", 5023},
    {"TeskErrNoVar", 5024}, {"TeskErrNoFunc", 5025}, {"TeskErrOverParam", 5026},
    {"TeskErrRedefFunc", 5027}, {"TeskErrLowParam", 5028}, {"TeskErrBadParam", 5029},
    {"TeskErrNbParam", 5030}, {"TeskErrUndefItem", 5031}, {"TeskErrUndefClass", 5032},
    {"TeskErrNoConstruct", 5033}, {"TeskErrRedefClass", 5034}, {"TeskErrCloseIndex", 5035},
    {"TeskErrReserved", 5036}, {"TeskErrZeroDiv", 6000}, {"TeskErrNotInit", 6001},
    {"TeskErrBadThrow", 6002}, {"TeskErrNoRetVal", 6003}, {"TeskErrNoRun", 6004},
    {"TeskErrUndefFunc", 6005},
};
static_assert(sizeof(kErrorNames) / sizeof(kErrorNames[0]) == 41, "41 error names");
// A class declaration starts with "class", or with "public" and "class".
bool StartsClass(TeskToken* p)
{
    return p->GetType() == ID_CLASS ||
           (p->GetType() == ID_PUBLIC && p->GetNext() != nullptr && p->GetNext()->GetType() == ID_CLASS);
}
} // namespace

TeskString TeskProgram::m_DebugVarStr;

TeskProgram::TeskProgram()
{
    Register();
}

TeskProgram::TeskProgram(TeskVar* thisVar) : m_thisVar(thisVar)
{
    Register();
}

TeskProgram::~TeskProgram()
{
    Stop();
    DropTree();
    TeskClass::FreeLock(this);
    Unregister();
}

void TeskProgram::Register()
{
    m_nextLive = g_livePrograms;
    if (g_livePrograms != nullptr)
        g_livePrograms->m_prevLive = this;
    g_livePrograms = this;
}

void TeskProgram::Unregister()
{
    if (m_prevLive != nullptr)
        m_prevLive->m_nextLive = m_nextLive;
    else
        g_livePrograms = m_nextLive;
    if (m_nextLive != nullptr)
        m_nextLive->m_prevLive = m_prevLive;
}

void TeskProgram::StopUsersOfTree()
{
    for (TeskProgram* p = g_livePrograms; p != nullptr; p = p->m_nextLive)
        if (p != this && p->m_stack != nullptr && p->m_stack->UsesProgram(this))
        {
            p->Stop();
            p->m_errorCode = TeskErrNoRun;
        }
}

void TeskProgram::DropTree()
{
    StopUsersOfTree();
    if (m_classes != nullptr)
        m_classes->Purge();
    m_classes = nullptr;
    delete m_functions;
    m_functions = nullptr;
}

void TeskProgram::ForgetClasses()
{
    // Instances on the stacks need their classes while they are released.
    for (TeskProgram* p = g_livePrograms; p != nullptr; p = p->m_nextLive)
    {
        p->Stop();
        p->m_classes = nullptr;
    }
}

bool TeskProgram::Compile(const char* text, TeskStringArray& externs, void* user)
{
    return Compile(text, externs, user, nullptr);
}

bool TeskProgram::Compile(const char* text, TeskStringArray& externs, void* user, TeskToken* tokens)
{
    Stop();
    DropTree();
    externs.SetSize(0);
    m_errorCode = 0;
    m_errorStart = 0;
    m_errorEnd = 0;
    if (m_thisVar != nullptr && m_thisVar->GetUserPtr() != nullptr)
        user = m_thisVar->GetUserPtr();
    TeskCall::SetPUser(user);

    int error = 0;
    if (tokens == nullptr)
        tokens = TeskToken::CompileTokens(text, error);
    if (tokens == nullptr)
        return false;

    TeskCompileState& comp = TeskShared().compile;
    comp.labelLevels.clear();
    comp.depth = 0;
    // Values made while compiling are placeholders: no field initialiser runs for them.
    TeskShared().placeholders++;
    TeskCStack* stack = new TeskCStack(nullptr);
    stack->SetBotCall(this);

    // First pass: the headers of the classes and functions, to know them before any body.
    TeskFunction* last = nullptr;
    TeskToken* p = tokens->GetNext();
    while (stack->IsOk() && p != nullptr && p->GetType() != TokenTypNone)
    {
        if (IsOfType(p, ID_SEP))
            continue;
        if (StartsClass(p))
        {
            TeskClass* pClass = TeskClass::Compile1(p, stack);
            if (pClass == nullptr)
                break;
            if (m_classes == nullptr)
                m_classes = pClass;
            else if (pClass != m_classes)
                m_classes->AddNext(pClass);
            continue;
        }
        TeskFunction* next = TeskFunction::Compile1(p, stack, nullptr);
        if (next == nullptr)
            break;
        next->SetProgram(this);
        if (last == nullptr)
            m_functions = next;
        else
            last->AddNext(next);
        last = next;
    }

    // Second pass: the bodies, into the headers in the same order.
    if (stack->IsOk())
    {
        TeskFunction* next = m_functions;
        p = tokens->GetNext();
        while (stack->IsOk() && p != nullptr && p->GetType() != TokenTypNone)
        {
            if (IsOfType(p, ID_SEP))
                continue;
            if (StartsClass(p))
            {
                m_compileClass = true;
                TeskClass::Compile(p, stack);
                m_compileClass = false;
                continue;
            }
            if (next == nullptr)
            {
                stack->SetError(TeskErrEndOfText, p);
                break;
            }
            m_compileClass = false;
            TeskFunction::Compile(p, stack, next);
            if (!stack->IsOk())
                break;
            if (next->IsExtern())
                externs.Add(next->GetName());
            next->SetProgram(this);
            next = next->Next();
        }
    }

    if (!stack->IsOk())
    {
        m_errorCode = stack->GetError(m_errorStart, m_errorEnd);
        DropTree();
        externs.SetSize(0);
    }
    m_compileClass = false;
    TeskShared().placeholders--;
    delete tokens;
    delete stack;
    comp.labelLevels.clear();
    return m_functions != nullptr;
}

bool TeskProgram::Start(const char* name)
{
    Stop();
    for (TeskFunction* f = m_functions; f != nullptr; f = f->Next())
        if (f->GetName() == name)
        {
            m_entry = f;
            break;
        }
    if (m_entry == nullptr)
    {
        m_errorCode = TeskErrNoRun;
        return false;
    }
    m_stack = TeskStack::FirstStack();
    m_stack->SetBotCall(this);
    return true;
}

bool TeskProgram::Run(void* user, int timer)
{
    if (m_stack == nullptr || m_entry == nullptr)
    {
        m_errorCode = TeskErrNoRun;
        return true;
    }
    m_errorCode = 0;
    if (m_thisVar != nullptr && m_thisVar->GetUserPtr() != nullptr)
        user = m_thisVar->GetUserPtr();
    TeskStack::Reset(user);
    // The budget given here applies from the next run step on, for every program.
    if (timer >= 0)
        TeskStack::SetTimer(timer);
    m_stack->SetBotCall(this);
    bool ok = m_stack->Execute();
    if (ok)
        ok = m_entry->Execute(nullptr, m_stack, m_thisVar);
    if (ok)
    {
        // A synchronized call that a catch clause abandoned left the program first in the
        // lock's queue: a program that has ended is inside no method.
        TeskClass::FreeLock(this);
        m_entry = nullptr;
        return true;
    }
    if (TeskStack::IsOk())
        return false;
    m_errorCode = TeskStack::GetError(m_errorStart, m_errorEnd);
    Stop();
    return true;
}

void TeskProgram::Stop()
{
    // A program stopped inside a synchronized method leaves it: other programs would wait for
    // ever.
    TeskClass::FreeLock(this);
    if (m_stack != nullptr)
        m_stack->Delete();
    m_stack = nullptr;
    m_entry = nullptr;
}

bool TeskProgram::GetRunPos(const char*& name, int& start, int& end)
{
    name = nullptr;
    start = 0;
    end = 0;
    if (m_stack == nullptr)
        return false;
    m_stack->GetRunPos(name, start, end);
    return true;
}

TeskVar* TeskProgram::GetStackVars(const char*& name, int level)
{
    name = nullptr;
    if (m_stack == nullptr)
        return nullptr;
    return m_stack->GetStackVars(name, level);
}

bool TeskProgram::GetError(int& code, int& start, int& end) const
{
    code = m_errorCode;
    start = m_errorStart;
    end = m_errorEnd;
    return code > 0;
}

bool TeskProgram::GetError(int& code, int& start, int& end, TeskProgram*& program)
{
    program = this;
    return GetError(code, start, end);
}

TeskString TeskProgram::GetErrorText(int code)
{
    TeskString text;
    if (text.LoadString(code))
        return text;
    char buffer[64];
    std::snprintf(buffer, sizeof(buffer), "Exception num\xc3\xa9ro %d.", code);
    return TeskString(buffer);
}

bool TeskProgram::GetPosition(const char* name, int& start, int& end, int from, int to)
{
    for (TeskFunction* f = m_functions; f != nullptr; f = f->Next())
        if (f->GetName() == name)
            return f->GetPosition(start, end, static_cast<TeskGet>(from), static_cast<TeskGet>(to));
    return false;
}

int TeskProgram::GetVersion()
{
    return TeskStateVersion;
}

void TeskProgram::SetTimer(int n)
{
    TeskStack::SetTimer(n);
}

bool TeskProgram::DefineNum(const char* name, int32_t value)
{
    return TeskToken::DefineNum(name, value);
}

bool TeskProgram::AddFunction(const char* name, TeskRunFunction run, TeskCheckFunction check)
{
    return TeskCall::AddFunction(name, run, check);
}

void TeskProgram::Init()
{
    for (const NamedError& e : kErrorNames)
        DefineNum(e.name, e.code);
    TeskAddBuiltins();
}

void TeskProgram::Free()
{
    // The programs stop first, while the functions and classes their last releases call exist.
    TeskClass::Free();
    TeskCall::Free();
    TeskToken::Free();
}
