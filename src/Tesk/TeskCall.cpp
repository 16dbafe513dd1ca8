// Functions and methods that the host registers: their compile checks and run functions.
#include "Tesk/TeskCall.h"

#include "Tesk/TeskCStack.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskStack.h"
#include "Tesk/TeskToken.h"
#include "Tesk/TeskVar.h"

#include <unordered_map>

namespace
{
// Keeps the host's functions in a list searched by name and a table searched by ident, and takes
// each call from compile check to run. Compiling resolves a name to an ident and a result type;
// running looks the ident up, falls back to the name, puts argument copies and a result variable
// into frames, and calls the function on them. A function that asks to be called again leaves its
// frames for the next run step, and restoring binds the call by name again. The registry's
// generation ties the lookup caches to its present contents. Methods use chains searched in order
// and keep no frames for their arguments.
TeskCall* g_calls = nullptr;   // the registry, in registration order
void* g_compileUser = nullptr; // user pointer handed to compile checks
// The registry by ident: every call of a program asks first whether its ident is a host
// function's, and the game registers a few hundred of them.
std::unordered_map<int32_t, TeskCall*>& ByIdent()
{
    static std::unordered_map<int32_t, TeskCall*> calls;
    return calls;
}
} // namespace

// The list keeps the order of the array; a null or empty array gives a null list. Without copy, a
// pointer is given its argument's class explicitly, so that a check can tell what it points to.
TeskVar* MakeListVars(TeskVar** args, bool copy)
{
    TeskVar* first = nullptr;
    TeskVar* last = nullptr;
    for (int i = 0; args != nullptr && args[i] != nullptr; ++i)
    {
        TeskVar* var = copy ? TeskVar::CreateCopy(args[i]) : TeskVar::Create(args[i]);
        if (!copy && args[i]->GetType() == TeskTypPointer)
            var->SetClass(args[i]->GetClass());
        if (first == nullptr)
            first = var;
        else
            last->SetNextRaw(var);
        last = var;
    }
    return first;
}

TeskCall::TeskCall(const char* name, TeskRunFunction run, TeskCheckFunction check, bool alwaysFinishes)
    : m_ident(TeskVar::NextUniqNum()), m_name(name), m_run(run), m_check(check), m_alwaysFinishes(alwaysFinishes)
{
}

// A function of the same name is replaced. The walk runs to the end of the list even after a
// removal, so link finally stands on the closing null, where the new entry goes.
bool TeskCall::AddFunction(const char* name, TeskRunFunction run, TeskCheckFunction check, bool alwaysFinishes)
{
    TeskCall** link = &g_calls;
    while (*link != nullptr)
    {
        if ((*link)->m_name == name)
        {
            TeskCall* old = *link;
            *link = old->m_next;
            old->m_next = nullptr;
            ByIdent().erase(old->m_ident);
            delete old;
            // The link already holds the entry after the removed one; advancing here would skip
            // it.
            continue;
        }
        link = &(*link)->m_next;
    }
    *link = new TeskCall(name, run, check, alwaysFinishes);
    ByIdent()[(*link)->m_ident] = *link;
    // Makes the last found call and the noted misses stale: a slot noted under generation 5 no
    // longer matches under 6. Without this, Find could hand out the entry deleted above.
    s_generation++;
    return true;
}

TeskCall* TeskCall::FindByName(const char* name)
{
    for (TeskCall* p = g_calls; p != nullptr; p = p->m_next)
        if (p->m_name == name)
            return p;
    return nullptr;
}

// Type -1 with ident 0 means that no host function has this name. A class result is turned into a
// pointer.
TeskTypResult TeskCall::CompileCall(TeskToken*& token, TeskVar** args, TeskCStack* stack, int32_t& ident)
{
    ident = 0;
    TeskCall* call = FindByName(token->GetString());
    if (call == nullptr)
        return TeskTypResult(-1);
    TeskVar* list = MakeListVars(args);
    // The check takes its pointer by reference and may move it along the list, so the head stays
    // in list for the delete.
    TeskVar* checked = list;
    TeskTypResult result = call->m_check(checked, g_compileUser);
    if (result.GetType() == TeskTypClass)
        result.SetType(TeskTypPointer);
    // The error is set here only if the check stopped at an argument; with none left, the code
    // above 20 goes back as the result type alone.
    if (result.GetType() > 20 && checked != nullptr)
        stack->SetError(result.GetType(), token);
    delete list;
    ident = call->m_ident;
    return result;
}

// Answers -1 if the call is no host function's, 1 when it is done, and 0 when it has to wait or
// raised an error. An ident found by name is written back for the next call.
int TeskCall::DoCall(int32_t& ident, TeskToken* token, TeskVar** args, TeskStack* stack, TeskTypResult& type)
{
    TeskCall* call = nullptr;
    if (ident != 0)
        call = Find(ident);
    if (call == nullptr)
    {
        // The unsigned cast keeps the index in range for a negative ident. Idents 5 and 21 share
        // slot 5: the later one overwrites the earlier, which costs only another table lookup, as
        // KnownNotHost compares the whole ident.
        if (ident != 0)
            s_notHost[static_cast<uint32_t>(ident) % kNotHostSlots] = {ident, s_generation};
        if (token == nullptr)
            return -1;
        call = FindByName(token->GetString());
        if (call == nullptr)
            return -1;
        ident = call->m_ident;
    }
    TeskStack* frame = stack->AddStackEOX(call);
    if (frame == TeskStack::DoneMarker())
        return 1;
    if (frame->IsSpare())
        return 0;
    // A call resumed by the walk of the tree keeps the argument and result objects it had.
    if (frame->GetChild() == nullptr)
    {
        frame->SetVar(MakeListVars(args, true));
        TeskStack* resultFrame = frame->AddStack();
        // A type of 0 or below gets no variable, so the function then receives a null result.
        if (type.GetType() > 0)
            resultFrame->SetVar(TeskVar::Create("", type));
    }
    // The token is handed over here because Run passes only the code when the function raises an
    // exception.
    TeskStack::SetError(0, token);
    return call->Run(stack) ? 1 : 0;
}

// Starts at 1 so that the zeroed cache slots, at generation 0, do not match at first.
int TeskCall::s_generation = 1;
TeskCall::NotHost TeskCall::s_notHost[TeskCall::kNotHostSlots];

TeskCall::LastFound TeskCall::s_last;
TeskCall::Waiting TeskCall::s_waiting;

// One call is kept at a time: an earlier one is deleted with its variables first.
void TeskCall::KeepWaiting(TeskCall* call, TeskVar* args, TeskVar* result)
{
    DropWaiting();
    s_waiting = {call, args, result};
}

void TeskCall::DropWaiting()
{
    delete s_waiting.args;
    delete s_waiting.result;
    s_waiting = {};
}

// If another function's call is reached first, the kept one is dropped and the function runs
// normally. Otherwise variables are paired by position, and a pair of different kinds is left
// uncopied.
bool TeskCall::TakeKept(TeskVar* args, TeskVar* result)
{
    if (s_waiting.call != this)
    {
        DropWaiting();
        return false;
    }
    // The variables are of the same kinds, made from the same arguments and result type.
    for (TeskVar *from = s_waiting.args, *to = args; from != nullptr && to != nullptr;
         from = from->GetNext(), to = to->GetNext())
        if (to->GetKind() == from->GetKind())
            to->Copy(from, false);
    if (s_waiting.result != nullptr && result != nullptr && result->GetKind() == s_waiting.result->GetKind())
        result->Copy(s_waiting.result, false);
    DropWaiting();
    return true;
}

TeskCall* TeskCall::FindInRegistry(int32_t ident)
{
    auto found = ByIdent().find(ident);
    TeskCall* call = found != ByIdent().end() ? found->second : nullptr;
    // A miss is kept too, as a null call, so asking again for the same unknown ident skips the
    // table.
    s_last = {call, ident, s_generation};
    return call;
}

bool TeskCall::Run(TeskStack* stack)
{
    TeskStack* frame = stack->AddStackEOX(this);
    if (frame == TeskStack::DoneMarker())
        return true;
    TeskVar* args = frame->GetVar();
    TeskStack* resultFrame = frame->AddStack();
    TeskVar* result = resultFrame->GetVar();
    int exception = 0;
    // When a kept call is taken, the function is not called and exception stays 0, so the code
    // below marks the host as waiting. An exception code counts only when the function answers
    // false.
    if (!TakeWaiting(args, result) && RunFunction(args, result, exception))
    {
        // Whoever called drops the function's frames next: a number, boolean or string result
        // moves to the call's frame, as its copy would be the same.
        if (result != nullptr && result->GetKind() != TeskVarKind::Other)
            stack->ReturnKeep(resultFrame);
        else if (result != nullptr)
            stack->SetCopyVar(result);
        return true;
    }
    if (exception != 0)
        TeskStack::SetError(exception);
    else
        TeskShared().run.hostWaiting = true;
    return false;
}

// False means no host function has the name; true with no frame restored means there is nothing
// further to verify.
bool TeskCall::RestoreCall(int32_t& ident, TeskToken* token, TeskVar**, TeskStack* stack)
{
    TeskCall* call = FindByName(token->GetString());
    if (call == nullptr)
        return false;
    ident = call->m_ident;
    TeskStack* frame = stack->RestoreStackEOX(call);
    if (frame == nullptr)
        return true;
    TeskStack* resultFrame = frame->RestoreStack();
    // The function is called again with what the frames hold: its own check must accept the
    // arguments, and a function with a value needs the variable it fills.
    TeskVar* checked = frame->GetVar();
    TeskTypResult type = call->m_check(checked, g_compileUser);
    int want = type.GetType() == TeskTypClass ? TeskTypPointer : type.GetType();
    TeskVar* result = resultFrame != nullptr ? resultFrame->GetVar() : nullptr;
    // A code above 20 means the check refused the restored arguments. A type from 1 to 20 needs a
    // result variable of just that type, while 0 needs none.
    if (want > 20 || (want > 0 && (result == nullptr || result->GetType() != want)))
        TeskStack::RestoreFailed();
    return true;
}

// This pointer reaches the compile checks, also when a call is restored; run functions get the
// running program's own user pointer.
void TeskCall::SetPUser(void* user)
{
    g_compileUser = user;
}

void TeskCall::Free()
{
    // The kept call, the table and the generation go first, so that none of them still leads to an
    // entry once the list is deleted.
    DropWaiting();
    ByIdent().clear();
    s_generation++;
    while (g_calls != nullptr)
    {
        TeskCall* next = g_calls->m_next;
        delete g_calls;
        g_calls = next;
    }
}

// Methods ------------------------------------------------------------------------------------

TeskCallMethode::TeskCallMethode(const char* name, TeskRunMethod run, TeskCheckMethod check)
    : m_name(name), m_run(run), m_check(check), m_ident(TeskVar::NextUniqNum())
{
}

// Each method is cut from the chain before it is deleted. Otherwise every delete would start the
// next one inside itself, nesting as deep as the chain is long.
TeskCallMethode::~TeskCallMethode()
{
    TeskCallMethode* p = m_next;
    m_next = nullptr;
    while (p != nullptr)
    {
        TeskCallMethode* next = p->m_next;
        p->m_next = nullptr;
        delete p;
        p = next;
    }
}

void TeskCallMethode::Remove(TeskCallMethode*& chain, const char* name)
{
    TeskCallMethode** link = &chain;
    while (*link != nullptr)
    {
        if ((*link)->m_name == name)
        {
            TeskCallMethode* old = *link;
            *link = old->m_next;
            // Needed before the delete: the destructor deletes whatever still follows, which here
            // is the rest of the live chain.
            old->m_next = nullptr;
            delete old;
            continue;
        }
        link = &(*link)->m_next;
    }
}

// Appending keeps the order of registration, and a search by name takes the first match.
void TeskCallMethode::AddNext(TeskCallMethode* method)
{
    TeskCallMethode* p = this;
    while (p->m_next != nullptr)
        p = p->m_next;
    p->m_next = method;
}

// Type -1 lets the class go on to the program's own methods. Unlike for functions, the check gets
// copies of the arguments, and an error is placed at the argument where it stopped.
TeskTypResult TeskCallMethode::CompileCall(const char* name, TeskVar* object, TeskVar** args, TeskCStack* stack,
                                           int32_t& ident)
{
    ident = 0;
    for (TeskCallMethode* p = this; p != nullptr; p = p->m_next)
    {
        if (p->m_name != name)
            continue;
        TeskVar* list = MakeListVars(args, true);
        TeskVar* checked = list;
        TeskTypResult result = p->m_check(object, checked);
        if (result.GetType() > 20 && checked != nullptr)
            stack->SetError(result.GetType(), checked->GetToken());
        delete list;
        ident = p->m_ident;
        return result;
    }
    return TeskTypResult(-1);
}

int TeskCallMethode::DoCall(int32_t& ident, const char* name, TeskVar* object, TeskVar** args, TeskVar*& result,
                            TeskStack* stack, TeskToken* token)
{
    TeskCallMethode* method = nullptr;
    // A nonzero ident is compared alone and the name ignored, so a stale ident gives -1; the class
    // then asks again with ident 0 to search by name.
    for (TeskCallMethode* p = this; p != nullptr && method == nullptr; p = p->m_next)
        if (ident != 0 ? p->m_ident == ident : p->m_name == name)
            method = p;
    if (method == nullptr)
        return -1;
    // Made anew at every call and deleted below: a method that asks to be called again finds fresh
    // copies, not what it wrote into the last ones.
    TeskVar* list = MakeListVars(args, true);
    int exception = 0;
    bool done = method->m_run(object, list, result, exception);
    stack->SetVar(result);
    if (!done && exception != 0)
        TeskStack::SetError(exception, token);
    else if (!done)
        TeskShared().run.hostWaiting = true;
    delete list;
    // The ident is passed back only once the method is done, so a waiting call found by name is
    // searched by name again.
    if (done && ident == 0)
        ident = method->m_ident;
    return done ? 1 : 0;
}
