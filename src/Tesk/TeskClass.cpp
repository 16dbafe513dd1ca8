// Classes known to programs: the class registry, fields, methods, the update callback and the
// lock of synchronized methods.
#include "Tesk/TeskClass.h"

#include "Tesk/TeskCStack.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskFunction.h"
#include "Tesk/TeskObjectInstr.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskStack.h"
#include "Tesk/TeskVar.h"

#include <algorithm>
#include <cstdint>

namespace
{
TeskClass* g_classes = nullptr; // the registry, most recently made first
int g_methodGeneration = 1;     // changes whenever the methods of a class may have changed

// Deletes a list of field declarations with the expressions they own.
void DeleteFields(TeskVar* fields)
{
    for (TeskVar* p = fields; p != nullptr; p = p->GetNext())
    {
        TeskInstr::DeleteNode(p->GetInitExpr());
        TeskInstr::DeleteNode(p->GetLimExpr());
        p->SetInitExpr(nullptr);
        p->SetLimExpr(nullptr);
    }
    delete fields;
}
} // namespace

bool TeskEvaluateInto(TeskInstr* expr, TeskVar* var, TeskProgram* program)
{
    return TeskStack::RunNested(program, [&](TeskStack*& pile) { return expr->Execute(pile, var); }, true,
                                expr->GetToken());
}

// The registry ---------------------------------------------------------------------------------

TeskClass::TeskClass(const char* name, TeskClass* parent, bool intrinsic)
    : m_parent(parent), m_name(name), m_intrinsic(intrinsic), m_defined(true)
{
    m_fieldCount = parent != nullptr ? parent->m_fieldCount : 0;
    m_destructorName = "~";
    m_destructorName += m_name;
    m_exNext = g_classes;
    if (g_classes != nullptr)
        g_classes->m_exPrev = this;
    g_classes = this;
    s_generation++;
    g_methodGeneration++;
}

TeskClass::~TeskClass()
{
    s_generation++;
    g_methodGeneration++;
    // The registry alone owns classes: the chain of a program's classes is not deleted here.
    if (m_exPrev != nullptr)
        m_exPrev->m_exNext = m_exNext;
    else
        g_classes = m_exNext;
    if (m_exNext != nullptr)
        m_exNext->m_exPrev = m_exPrev;
    FreeLockAll();
    // The parent may be deleted already: Free deletes the newest class first, and a class
    // taken again by a later text can be older than the parent it was given then.
    m_parent = nullptr;
    Empty();
}

void TeskClass::Free()
{
    TeskProgram::ForgetClasses();
    while (g_classes != nullptr)
        delete g_classes;
}

TeskClass* TeskClass::GetFirst()
{
    return g_classes;
}

TeskClass* TeskClass::Find(const char* name)
{
    for (TeskClass* p = g_classes; p != nullptr; p = p->m_exNext)
        if (p->m_name == name)
            return p;
    return nullptr;
}

int TeskClass::s_generation = 1;

TeskClass* TeskClass::FindAgain(const TeskString& name, TeskClassByName& kept)
{
    kept.found = Find(name.CStr());
    kept.generation = s_generation;
    return kept.found;
}

TeskClass* TeskClass::Find(TeskToken*& token)
{
    return token != nullptr ? Find(token->GetString()) : nullptr;
}

bool TeskClass::IsChildOf(const TeskClass* other) const
{
    for (const TeskClass* p = this; p != nullptr; p = p->m_parent)
        if (p == other)
            return true;
    return false;
}

void TeskClass::AddNext(TeskClass* next)
{
    TeskClass* p = this;
    while (p->m_nextProgClass != nullptr)
        p = p->m_nextProgClass;
    p->m_nextProgClass = next;
}

void TeskClass::MakeFieldLayout()
{
    m_layout = TeskFieldLayout::Make(this);
    m_layoutKnown = true;
}

void TeskClass::DropFieldLayout()
{
    if (m_layout != nullptr)
        m_layout->Drop();
    m_layout = nullptr;
    m_layoutKnown = false;
}

void TeskClass::Empty()
{
    g_methodGeneration++;
    DropFieldLayout();
    DeleteFields(m_fields);
    m_fields = nullptr;
    delete m_external;
    m_external = nullptr;
    delete m_methods;
    m_methods = nullptr;
    m_fieldCount = m_parent != nullptr ? m_parent->m_fieldCount : 0;
}

void TeskClass::Purge()
{
    // Along the program's chain without recursion.
    TeskClass* p = this;
    while (p != nullptr)
    {
        TeskClass* next = p->m_nextProgClass;
        p->Empty();
        p->m_defined = false;
        p->m_nextProgClass = nullptr;
        p->m_program = nullptr;
        p = next;
    }
}

// Fields ---------------------------------------------------------------------------------------

TeskVar* TeskClass::GetItem(const char* name)
{
    for (TeskClass* c = this; c != nullptr; c = c->m_parent)
        for (TeskVar* p = c->m_fields; p != nullptr; p = p->GetNext())
            if (p->GetName() == name)
                return p;
    return nullptr;
}

TeskVar* TeskClass::GetItemRef(int ident, const TeskString& name, const TeskClass* owner)
{
    for (TeskClass* c = this; c != nullptr; c = c->m_parent)
    {
        if (owner != nullptr && c != owner)
            continue;
        for (TeskVar* p = c->m_fields; p != nullptr; p = p->GetNext())
            if (p->GetUniqNum() == ident && p->GetName() == name)
                return p;
    }
    return nullptr;
}

const TeskClass* TeskClass::FieldOwner(int ident, const TeskString& name) const
{
    for (const TeskClass* c = this; c != nullptr; c = c->m_parent)
        for (TeskVar* p = c->m_fields; p != nullptr; p = p->GetNext())
            if (p->GetUniqNum() == ident && p->GetName() == name)
                return c;
    return nullptr;
}

bool TeskClass::AddItem(const char* name, const TeskTypResult& type, int level)
{
    TeskVar* var = TeskVar::Create(name, type);
    if (var == nullptr)
        return false;
    var->SetPrivate(level);
    // Every new instance of the owner gets an instance of its own in a field of class type.
    if (type.GetType() == TeskTypClass && type.GetClass() != nullptr)
        var->SetInitExpr(TeskNew::MakeFor(type.GetClass()));
    return AddItem(var);
}

bool TeskClass::AddItem(TeskVar* var)
{
    DropFieldLayout();
    m_fieldCount++;
    var->SetUniqNum(m_fieldCount);
    // A declaration stands for a defined field where programs reach it through its class.
    var->SetInit(TeskDefined);
    if (m_fields == nullptr)
        m_fields = var;
    else
        m_fields->AddNext(var);
    return true;
}

bool TeskClass::AddUpdateFunc(TeskUpdateFunction update)
{
    m_update = update;
    return true;
}

void TeskClass::Update(TeskVar* instance, void* user)
{
    if (m_update != nullptr)
        m_update(instance, user);
}

// Methods --------------------------------------------------------------------------------------

bool TeskClass::AddFunction(const char* name, TeskRunMethod run, TeskCheckMethod check)
{
    TeskCallMethode::Remove(m_external, name);
    g_methodGeneration++;
    TeskCallMethode* method = new TeskCallMethode(name, run, check);
    if (m_external == nullptr)
        m_external = method;
    else
        m_external->AddNext(method);
    return true;
}

bool TeskClass::HasHostMethods() const
{
    for (const TeskClass* c = this; c != nullptr; c = c->m_parent)
        if (c->m_external != nullptr)
            return true;
    return false;
}

TeskFunction* TeskClass::OwnMethod(int32_t ident)
{
    if (ident == 0 || m_external != nullptr || m_parent != nullptr)
        return nullptr;
    return TeskFunction::FindMethod(m_methods, ident, nullptr, nullptr);
}

void TeskClass::MethodsChanged()
{
    g_methodGeneration++;
}

bool TeskClass::HasDestructor()
{
    if (m_destructorKnownAt == g_methodGeneration)
        return m_hasDestructor;
    bool found = false;
    if (m_destructorIdent != 0)
        for (TeskClass* c = this; c != nullptr && !found; c = c->m_parent)
            for (TeskFunction* f = c->m_methods; f != nullptr && !found; f = f->Next())
                found = f->GetIdent() == m_destructorIdent;
    m_hasDestructor = found || HasMethodNamed(m_destructorName);
    m_destructorKnownAt = g_methodGeneration;
    return m_hasDestructor;
}

bool TeskClass::CallDestructor(TeskVar* object, TeskStack*& stack)
{
    if (m_destructorIdent != 0 && !HasHostMethods())
        for (TeskClass* c = this; c != nullptr; c = c->m_parent)
            if (TeskFunction* method = TeskFunction::FindMethod(c->m_methods, m_destructorIdent, nullptr, nullptr))
            {
                // A run started afresh that ends at once counts the steps its plan then counts.
                TeskRunState& run = TeskShared().run;
                bool fresh = stack->GetChild() == nullptr && c == this &&
                             !(m_destructorPlan.Fits(method) && m_destructorPlan.Ready());
                int before = run.timer;
                bool done = method->DoCallDestructor(object, stack, c) != 0;
                if (fresh && done && run.error == 0)
                {
                    if (!m_destructorPlan.Fits(method))
                        m_destructorPlan.BuildStores(method, this);
                    m_destructorPlan.NoteSteps(before - run.timer);
                    m_destructorPlanAt = 0;
                }
                return done;
            }
    TeskVar* result = nullptr;
    return ExecuteMethode(m_destructorIdent, m_destructorName, object, nullptr, result, stack, nullptr);
}

bool TeskClass::RunDestructorPlan(TeskVarClass* instance)
{
    const TeskSharedState& shared = TeskShared();
    TeskRunState& run = TeskShared().run;
    // Step mode, the runs that always take frames and nesting at its limit take the run of its own.
    if (!m_destructorPlan.Ready() || run.initTimer <= 0 || shared.framesAlways || run.nested >= TeskStack::kMaxNested)
        return false;
    // The destructor changes only with the methods, or where its identity is found again.
    if (m_destructorPlanAt != g_methodGeneration || m_destructorPlanIdent != m_destructorIdent)
    {
        TeskFunction* method = OwnMethod(m_destructorIdent);
        m_destructorPlanFits = method != nullptr && m_destructorPlan.Fits(method);
        m_destructorPlanAt = g_methodGeneration;
        m_destructorPlanIdent = m_destructorIdent;
    }
    int32_t none = 0;
    if (!m_destructorPlanFits || !m_destructorPlan.Run(instance, nullptr, 0, none))
        return false;
    run.timer = static_cast<int>(std::max<int64_t>(static_cast<int64_t>(run.timer) - m_destructorPlan.Steps(), INT32_MIN));
    return true;
}

int TeskClass::DestructorSteps()
{
    if (!HasDestructor())
        return 0;
    TeskFunction* method = OwnMethod(m_destructorIdent);
    return method != nullptr && m_destructorPlan.Ready() && m_destructorPlan.Fits(method) ? m_destructorPlan.Steps() : -1;
}

bool TeskClass::HasMethodNamed(const char* name)
{
    // Every release asks for the destructor's name ("~" first): names that start otherwise are
    // passed over without comparing them.
    for (TeskClass* c = this; c != nullptr; c = c->m_parent)
    {
        for (TeskCallMethode* m = c->m_external; m != nullptr; m = m->Next())
            if (m->GetName().CStr()[0] == name[0] && m->GetName() == name)
                return true;
        for (TeskFunction* f = c->m_methods; f != nullptr; f = f->Next())
            if (f->GetName().CStr()[0] == name[0] && f->GetName() == name)
                return true;
    }
    return false;
}

TeskTypResult TeskClass::CompileMethode(const char* name, TeskVar* object, TeskVar** args, TeskCStack* stack,
                                        int32_t& ident)
{
    ident = 0;
    if (m_external != nullptr)
    {
        TeskTypResult result = m_external->CompileCall(name, object, args, stack, ident);
        if (result.GetType() >= 0)
            return result;
    }
    TeskTypResult result = TeskFunction::CompileCall(m_methods, name, args, ident);
    if (result.GetType() == -TeskErrUndefCall && m_parent != nullptr)
        result = TeskFunction::CompileCall(m_parent->m_methods, name, args, ident);
    if (result.GetType() < 0)
        result.SetType(-result.GetType());
    return result;
}

bool TeskClass::ExecuteMethode(int32_t& ident, const char* name, TeskVar* object, TeskVar** args, TeskVar*& result,
                               const TeskTypResult& resultType, TeskStack*& stack, TeskToken* token)
{
    // A method of the program gives its value through its frames: the variable only a method
    // of the host or the check of a method found by name needs is made for them.
    auto needResult = [&]() {
        if (result == nullptr)
            result = TeskMethodResult(resultType);
    };
    // The method the compiler chose, in this class or up its parents: a method a class
    // inherits runs with the lock and the "super" of the class that defines it.
    if (ident != 0)
    {
        for (TeskClass* c = this; c != nullptr; c = c->m_parent)
        {
            if (c->m_external != nullptr)
            {
                needResult();
                int res = c->m_external->DoCall(ident, name, object, args, result, stack, token);
                if (res >= 0)
                    return res != 0;
            }
            TeskFunction* method = TeskFunction::FindMethod(c->m_methods, ident, nullptr, args);
            if (method != nullptr)
            {
                delete result;
                result = nullptr;
                return method->DoCallMethod(object, args, stack, token, c) != 0;
            }
        }
        TeskFunction* method = TeskFunction::FindPublic(ident);
        if (method != nullptr)
        {
            delete result;
            result = nullptr;
            return method->DoCallMethod(object, args, stack, token, this) != 0;
        }
    }
    // By name: a stale identity (the class was compiled again), constructors and destructors.
    needResult();
    for (TeskClass* c = this; c != nullptr; c = c->m_parent)
    {
        if (c->m_external != nullptr)
        {
            int32_t found = 0;
            int res = c->m_external->DoCall(found, name, object, args, result, stack, token);
            if (res >= 0)
            {
                if (found != 0)
                    ident = found;
                return res != 0;
            }
        }
        TeskFunction* method = TeskFunction::FindMethod(c->m_methods, 0, name, args);
        if (method != nullptr)
        {
            // The class was declared again after the call was compiled: a method of that name
            // whose result is of another kind is not the one the caller can take the result of.
            bool fits = result == nullptr || method->GetReturnType().SameKind(result->GetTypResult());
            delete result;
            result = nullptr;
            if (!fits)
            {
                TeskStack::SetError(TeskErrUndefFunc, token);
                return true;
            }
            ident = method->GetIdent();
            return method->DoCallMethod(object, args, stack, token, c) != 0;
        }
    }
    // No such method: a call of a constructor that the class does not have does nothing.
    delete result;
    result = nullptr;
    return true;
}

void TeskClass::RestoreMethode(int32_t& ident, const char* name, TeskVar*, TeskVar** args, TeskStack*& stack)
{
    for (int pass = 0; pass < 2; ++pass)
    {
        int32_t key = pass == 0 ? ident : 0;
        if (pass == 0 && key == 0)
            continue;
        for (TeskClass* c = this; c != nullptr; c = c->m_parent)
        {
            TeskFunction* method = TeskFunction::FindMethod(c->m_methods, key, pass == 0 ? nullptr : name, args);
            if (method != nullptr)
            {
                ident = method->GetIdent();
                method->RestoreCallMethod(stack, c);
                return;
            }
        }
        if (pass == 0)
        {
            TeskFunction* method = TeskFunction::FindPublic(ident);
            if (method != nullptr)
            {
                method->RestoreCallMethod(stack, this);
                return;
            }
        }
    }
}

bool TeskClass::CheckCall(TeskToken* token, TeskDefParam* params)
{
    const TeskString& name = token->GetString();
    for (TeskFunction* f = m_methods; f != nullptr; f = f->Next())
        if (f->GetName() == name && f->CheckParam(params))
            return true;
    return false;
}

// Locks ----------------------------------------------------------------------------------------

bool TeskClass::Lock(TeskProgram* program)
{
    if (m_lockCount == 0)
    {
        m_lockQueue[0] = program;
        m_lockCount = 1;
        m_lockReentry = 1;
        return true;
    }
    if (m_lockQueue[0] == program)
    {
        m_lockReentry++;
        return true;
    }
    for (int i = 1; i < m_lockCount; ++i)
        if (m_lockQueue[i] == program)
            return false;
    // A full queue takes no one more: the program asks again at its next run step.
    if (m_lockCount < kLockQueue)
        m_lockQueue[m_lockCount++] = program;
    return false;
}

bool TeskClass::IsInsideMethod(TeskProgram* program) const
{
    TeskStack* stack = program != nullptr ? program->GetStack() : nullptr;
    return stack != nullptr && stack->RunsSynchronized(this);
}

void TeskClass::ReleaseAbandoned(TeskProgram* program)
{
    // A program whose call was abandoned (a catch clause watching over the call took over)
    // keeps its place in the queue: once first, it would hold the lock for ever.
    while (m_lockCount > 0 && m_lockQueue[0] != program && !IsInsideMethod(m_lockQueue[0]))
        ReleaseQueueHead();
}

bool TeskClass::HoldsLock(TeskProgram* program) const
{
    return m_lockCount > 0 && m_lockQueue[0] == program && m_lockReentry > 0;
}

void TeskClass::ReleaseQueueHead()
{
    m_lockReentry = 0;
    if (m_lockCount > 0)
        m_lockCount--;
    for (int i = 0; i + 1 < kLockQueue; ++i)
        m_lockQueue[i] = m_lockQueue[i + 1];
    m_lockQueue[kLockQueue - 1] = nullptr;
}

void TeskClass::Unlock()
{
    if (--m_lockReentry > 0)
        return;
    ReleaseQueueHead();
}

void TeskClass::FreeLockAll()
{
    m_lockCount = 0;
    m_lockReentry = 0;
    for (TeskProgram*& p : m_lockQueue)
        p = nullptr;
}

void TeskClass::FreeLock(TeskProgram* program)
{
    for (TeskClass* c = g_classes; c != nullptr; c = c->m_exNext)
    {
        if (c->m_lockCount > 0 && c->m_lockQueue[0] == program)
            c->ReleaseQueueHead();
        for (int i = 1; i < c->m_lockCount;)
        {
            if (c->m_lockQueue[i] != program)
            {
                ++i;
                continue;
            }
            for (int j = i; j + 1 < kLockQueue; ++j)
                c->m_lockQueue[j] = c->m_lockQueue[j + 1];
            c->m_lockQueue[kLockQueue - 1] = nullptr;
            c->m_lockCount--;
        }
    }
}
