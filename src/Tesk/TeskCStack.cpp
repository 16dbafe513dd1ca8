// The compile-time stack: nested contexts with compile-time values, scopes and the first error.
#include "Tesk/TeskCStack.h"

#include "Tesk/TeskCall.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskFunction.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskToken.h"
#include "Tesk/TeskVar.h"

#include <cstring>

namespace
{
// Keeps what the compiler knows at each nesting level as a chain of contexts, each owning at most
// one child, a current value and a list of declared variables. Parsing code opens a child with
// TokenStack, works in it, and closes it with Return, which moves the value up. Name lookups climb
// from the current context towards the root. The error code, its end position, the program and the
// return type are shared through this function's state, while the start of an error lives in each
// context and must be carried up.
TeskCompileState& Comp()
{
    return TeskShared().compile;
}

// Names are compared often while compiling (every name read against its scopes, every function
// declared against the others): the lengths and the last characters first, which tell most
// names apart at once. The same answer as the strings' own comparison.
bool SameName(const TeskString& a, const char* b, int length)
{
    if (a.GetLength() != length)
        return false;
    const char* text = a.CStr();
    // The length test comes first because an empty name has no last character to read.
    return length == 0 || (text[length - 1] == b[length - 1] && std::memcmp(text, b, static_cast<size_t>(length)) == 0);
}

bool SameName(const TeskString& a, const TeskString& b)
{
    return SameName(a, b.CStr(), b.GetLength());
}
} // namespace

// A context without a parent begins a compilation: it clears the shared error and counts as a
// block. A child instead takes over its parent's start position.
TeskCStack::TeskCStack(TeskCStack* parent) : m_prev(parent)
{
    if (parent != nullptr)
    {
        m_start = parent->m_start;
        return;
    }
    Comp().error = 0;
    Comp().end = 0;
    m_bBlock = true;
}

void* TeskCStack::operator new(size_t size)
{
    return TeskVarPool::Take(size);
}

// The block goes back to the pool with the size it was taken with.
void TeskCStack::operator delete(void* block, size_t size)
{
    TeskVarPool::Give(block, size);
}

TeskCStack::~TeskCStack()
{
    // Argument lists nest one context per argument: delete the chain without recursion.
    TeskCStack* child = m_next;
    m_next = nullptr;
    while (child != nullptr)
    {
        TeskCStack* next = child->m_next;
        // Cutting both links before the delete means the child's destructor finds neither a child
        // to descend into nor a parent to update, so the depth stays at one however long the chain
        // is.
        child->m_next = nullptr;
        child->m_prev = nullptr;
        delete child;
        child = next;
    }
    // Lets DeleteChild and Return simply delete the child, as no stale pointer stays in the
    // parent.
    if (m_prev != nullptr && m_prev->m_next == this)
        m_prev->m_next = nullptr;
    delete m_var;
    delete m_listVar;
}

// An existing child is returned as it is, and token and block are then ignored. Delete the child
// first if a fresh context is needed.
TeskCStack* TeskCStack::TokenStack(TeskToken* token, bool block)
{
    if (m_next != nullptr)
        return m_next;
    TeskCStack* p = new TeskCStack(this);
    m_next = p;
    p->m_bBlock = block;
    if (token != nullptr)
        p->SetStartError(token->GetStart());
    return p;
}

// Moves the value instead of copying it, so this context has none afterwards. The child must not
// hold a value yet, because its pointer is set directly.
TeskCStack* TeskCStack::HandValueDown()
{
    TeskCStack* p = TokenStack();
    p->m_var = m_var;
    m_var = nullptr;
    return p;
}

void TeskCStack::DeleteChild()
{
    delete m_next;
}

// Takes over the child's value, even when that is null, and deletes the child, which must not be
// used afterwards. The instruction is only passed through, so callers can return and close in one
// statement.
TeskInstr* TeskCStack::Return(TeskInstr* instr, TeskCStack* child)
{
    if (child == this)
        return instr;
    delete m_var;
    m_var = child->m_var;
    child->m_var = nullptr;
    // The start position would be lost with the child; the code and end are shared and need no
    // copying.
    if (Comp().error != 0)
        m_start = child->m_start;
    delete child;
    return instr;
}

TeskFunction* TeskCStack::ReturnFunc(TeskFunction* function, TeskCStack* child)
{
    Return(nullptr, child);
    return function;
}

bool TeskCStack::IsOk()
{
    return Comp().error == 0;
}

int TeskCStack::GetError()
{
    return Comp().error;
}

// The start is this context's own, so it fits the error only where the error was set or where
// Return has carried it.
int TeskCStack::GetError(int& start, int& end)
{
    start = m_start;
    end = Comp().end;
    return Comp().error;
}

// Frozen once an error exists, so later parsing cannot move the reported position.
void TeskCStack::SetStartError(int pos)
{
    if (Comp().error != 0)
        return;
    m_start = pos;
}

void TeskCStack::SetError(int code, const TeskToken* token)
{
    if (Comp().error != 0)
        return;
    Comp().error = code;
    m_start = token->GetStart();
    Comp().end = token->GetEnd();
}

void TeskCStack::SetError(int code, int endPos)
{
    // The first error wins, but code 0 always passes and clears it. The start is left as
    // SetStartError last set it.
    if (code != 0 && Comp().error != 0)
        return;
    Comp().error = code;
    Comp().end = endPos;
}

// Unlike SetError, replaces an error that is already set.
void TeskCStack::ResetError(int code, int start, int end)
{
    Comp().error = code;
    m_start = start;
    Comp().end = end;
}

bool TeskCStack::NextToken(TeskToken*& token)
{
    TeskToken* previous = token;
    token = token->GetNext();
    if (token != nullptr)
        return true;
    // The token is null by now, so the error is placed at the end of the last one read.
    SetError(TeskErrNoTerminator, previous->GetEnd());
    return false;
}

void TeskCStack::SetBotCall(TeskProgram* program)
{
    Comp().program = program;
}

TeskProgram* TeskCStack::GetBotCall()
{
    return Comp().program;
}

void TeskCStack::SetRetType(const TeskTypResult& type)
{
    Comp().retType = type;
}

TeskTypResult TeskCStack::GetRetType()
{
    return Comp().retType;
}

// Takes ownership of var. Passing the value already held does nothing, since deleting it first
// would leave a dangling pointer.
void TeskCStack::SetVar(TeskVar* var)
{
    if (var == m_var)
        return;
    delete m_var;
    m_var = var;
}

// The caller keeps var; this context gets an unnamed copy of its own.
void TeskCStack::SetCopyVar(TeskVar* var)
{
    if (var == nullptr)
    {
        SetVar(nullptr);
        return;
    }
    TeskVar* copy = TeskVar::Create("", var->GetTypResult(2));
    copy->Copy(var, true);
    SetVar(copy);
}

int TeskCStack::GetType(int mode)
{
    return m_var != nullptr ? m_var->GetType(mode) : TeskTypNoValue;
}

TeskTypResult TeskCStack::GetTypResult(int mode)
{
    return m_var != nullptr ? m_var->GetTypResult(mode) : TeskTypResult(TeskTypNoValue);
}

void TeskCStack::SetType(const TeskTypResult& type)
{
    if (m_var != nullptr)
        m_var->SetType(type);
}

// Tests the type first, so any value that is not a pointer gives null.
TeskClass* TeskCStack::GetClass()
{
    if (m_var == nullptr || m_var->GetType(1) != TeskTypPointer)
        return nullptr;
    return m_var->GetClass();
}

// Climbs to the nearest block, so a variable added from a nested expression context outlives that
// context. Without any block the variable stays here.
void TeskCStack::AddVar(TeskVar* var)
{
    TeskCStack* p = this;
    while (p != nullptr && !p->m_bBlock)
        p = p->m_prev;
    if (p == nullptr)
        p = this;
    if (p->m_listVar == nullptr)
        p->m_listVar = var;
    else
        p->m_listVar->AddNext(var);
}

TeskVar* TeskCStack::FindVar(const char* name)
{
    return FindVar(name, static_cast<int>(std::strlen(name)));
}

TeskVar* TeskCStack::FindVar(const char* name, int length)
{
    // Goes from the innermost context outwards, so an inner variable hides an outer one of the
    // same name.
    for (TeskCStack* p = this; p != nullptr; p = p->m_prev)
        for (TeskVar* v = p->m_listVar; v != nullptr; v = v->GetNext())
            if (SameName(v->GetName(), name, length))
                return v;
    return nullptr;
}

TeskVar* TeskCStack::FindVar(TeskToken* token)
{
    const TeskString& name = token->GetString();
    return FindVar(name.CStr(), name.GetLength());
}

// The copy has no name and belongs to the caller; an unknown name gives null.
TeskVar* TeskCStack::CopyVar(TeskToken* token)
{
    TeskVar* var = FindVar(token);
    if (var == nullptr)
        return nullptr;
    TeskVar* copy = TeskVar::Create("", TeskTypResult(var->GetType()));
    copy->Copy(var, true);
    return copy;
}

bool TeskCStack::CheckVarLocal(TeskToken* token)
{
    const TeskString& name = token->GetString();
    for (TeskCStack* p = this; p != nullptr; p = p->m_prev)
    {
        for (TeskVar* v = p->m_listVar; v != nullptr; v = v->GetNext())
            if (SameName(v->GetName(), name))
                return true;
        // Tested after the context's own list, so the block's variables count but those outside it
        // do not. That lets an inner block declare a name again.
        if (p->m_bBlock)
            return false;
    }
    return false;
}

TeskTypResult TeskCStack::CompileCall(TeskToken*& token, TeskVar** args, int32_t& ident)
{
    ident = 0;
    TeskTypResult val = TeskCall::CompileCall(token, args, this, ident);
    // Negative types are error codes. A failure here is not reported yet, as the program's own
    // functions may still match.
    if (val.GetType() >= 0)
        return val;
    TeskProgram* program = Comp().program;
    TeskFunction* functions = program != nullptr ? program->GetFunctions() : nullptr;
    val = TeskFunction::CompileCall(functions, token->GetString(), args, ident);
    if (val.GetType() < 0)
    {
        SetError(-val.GetType(), token);
        // The caller gets the code made positive, so -5 comes back as 5 and looks like a type;
        // IsOk tells the two apart.
        val.SetType(-val.GetType());
    }
    return val;
}

// The name alone is not enough: functions that share it but differ in parameters do not count as a
// match. The program's functions are searched before the public ones.
bool TeskCStack::CheckCall(TeskToken* token, TeskDefParam* params)
{
    TeskProgram* program = Comp().program;
    const TeskString& name = token->GetString();
    if (program != nullptr)
        for (TeskFunction* f = program->GetFunctions(); f != nullptr; f = f->Next())
            if (SameName(f->GetName(), name) && f->CheckParam(params))
                return true;
    for (TeskFunction* f = TeskFunction::GetPublicList(); f != nullptr; f = f->NextPublic())
        if (SameName(f->GetName(), name) && f->CheckParam(params))
            return true;
    return false;
}
