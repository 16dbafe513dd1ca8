// Nodes of objects: declarations of class-type variables, "new", field links and method calls.
#include "Tesk/TeskObjectInstr.h"

#include "Tesk/TeskCStack.h"
#include "Tesk/TeskClass.h"
#include "Tesk/TeskDeclInstr.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskExprInstr.h"
#include "Tesk/TeskFunction.h"
#include "Tesk/TeskOperInstr.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskStack.h"
#include "Tesk/TeskVar.h"

namespace
{
// Unique number of the copy of the object that a method call runs on. Not the -2 of "this":
// "this" in the call's arguments is the caller's, which the copy would hide.
constexpr int32_t kCalledObjectId = -4;
} // namespace

TeskVar* TeskObjectVariable(TeskVar* object, const TeskString& name, int32_t ident)
{
    // A reference, the usual object, is copied in one go.
    int type = object->GetType();
    if (type == TeskTypPointer || type == TeskTypNullPointer)
        return new TeskVarPointer(*static_cast<TeskVarPointer*>(object), name, ident);
    TeskVar* var = TeskVar::Create(object);
    var->Copy(object, false);
    var->SetName(name);
    var->SetUniqNum(ident);
    return var;
}

TeskVar* TeskMethodResult(const TeskTypResult& type)
{
    if (type.GetType() <= 0)
        return nullptr;
    if (type.GetType() == TeskTypClass)
        return TeskVar::Create("", TeskTypResult(TeskTypPointer, type.GetClass()));
    return TeskVar::Create("", type);
}

// Access chains --------------------------------------------------------------------------------

namespace
{
// Code compiled as part of a class may use its protected and private fields.
bool CompilingClass()
{
    TeskProgram* program = TeskCStack::GetBotCall();
    return program != nullptr && program->IsCompilingClass();
}
} // namespace

bool TeskIsFieldNumber(int32_t ident)
{
    return ident >= 1 && ident <= TeskMaxFieldNumber;
}

TeskInstr* TeskFieldOfThis(TeskToken* name, TeskVar* field, int protection, TeskCStack* pile, TeskClass* object)
{
    if (field->IsPrivate(protection) && !CompilingClass())
    {
        pile->SetError(TeskErrPrivate, name);
        return nullptr;
    }
    TeskFieldExpr* link = new TeskFieldExpr();
    link->SetToken(name);
    link->m_fieldId = field->GetUniqNum();
    link->m_fieldName = field->GetName();
    link->m_fieldOwner = object != nullptr ? object->FieldOwner(link->m_fieldId, link->m_fieldName) : nullptr;
    link->m_fieldType = field->GetTypResult();
    link->m_fieldTypeId = link->m_fieldType.GetType();
    return link;
}

bool TeskCompileChain(TeskToken*& p, TeskCStack* pile, TeskInstr* head, TeskVar*& var, int protection, bool methods,
                      bool& endsInMethod)
{
    endsInMethod = false;
    while (pile->IsOk())
    {
        if (var->GetType() == TeskTypArrayPointer && p->GetType() == ID_OPBRK)
        {
            p = p->GetNext();
            TeskIndexExpr* index = new TeskIndexExpr();
            head->AddNext3(index);
            index->m_index = TeskExpression::Compile(p, pile);
            pile->SetStartError(p->GetStart());
            if (index->m_index == nullptr)
            {
                pile->SetError(TeskErrBadIndex, p->GetStart());
                break;
            }
            var = var->GetItem(0, true);
            if (!pile->IsOk() || !IsOfType(p, ID_CLBRK))
                pile->SetError(TeskErrCloseIndex, p->GetStart());
            continue;
        }
        if (var->GetType(1) != TeskTypPointer || p->GetType() != ID_DOT)
            break;
        p = p->GetNext();
        if (p->GetType() != TokenTypVar)
        {
            pile->SetError(TeskErrUndefClass, p);
            break;
        }
        if (methods && p->GetNext() != nullptr && p->GetNext()->GetType() == ID_OPENPAR)
        {
            // A method call ends the chain.
            TeskInstr* call = TeskInstrMethode::Compile(p, pile, var);
            if (call != nullptr)
                head->AddNext3(call);
            endsInMethod = true;
            break;
        }
        TeskVar* field = var->GetItem(p->GetString());
        if (field == nullptr)
        {
            pile->SetError(TeskErrUndefItem, p);
            break;
        }
        TeskInstr* link = TeskFieldOfThis(p, field, protection, pile, var->GetClass());
        if (link == nullptr)
            break;
        head->AddNext3(link);
        var = field;
        p = p->GetNext();
    }
    return pile->IsOk();
}

// Arguments ------------------------------------------------------------------------------------

bool TeskRestoreArgs(TeskInstr* args, TeskStack*& pile, TeskArgValues& values)
{
    values.clear();
    for (TeskInstr* p = args; p != nullptr; p = p->GetNext())
    {
        pile = pile->RestoreStack();
        if (pile == nullptr)
            return false;
        if (pile->GetState() == 0)
        {
            p->RestoreState(pile, true);
            return false;
        }
        // An argument already computed is of the family it was compiled for.
        TeskVar* value = pile->GetVar();
        if (value != nullptr && p->GetValueType() >= 0 && !TeskSameFamily(p->GetValueType(), value->GetType()))
        {
            TeskStack::RestoreFailed();
            return false;
        }
        values.push_back(value);
    }
    values.push_back(nullptr);
    return true;
}

// Field links ----------------------------------------------------------------------------------

namespace
{
// Whether a field holds the kind of value the code was compiled for (a scalar is compared by
// its id alone, the common case).
bool HoldsCompiledKind(TeskVar* field, const TeskTypResult& type, int typeId)
{
    const TeskTypResult& have = field->GetTypeRef();
    if (have.Eq(typeId) && typeId != TeskTypArrayPointer)
        return true;
    return have.SameKind(type);
}

// The instance whose fields a link reaches: the one a reference designates, or an instance held
// by value; null for none. A reference, the usual case, hands it over without a virtual call.
TeskVarClass* HeldInstance(TeskVar* var)
{
    if (var->GetType() == TeskTypPointer)
        return static_cast<TeskVarPointer*>(var)->TeskVarPointer::GetPointer();
    return var->GetType(1) == TeskTypPointer ? var->GetPointer() : nullptr;
}
} // namespace

TeskFieldExpr::TeskFieldExpr()
{
    m_nodeName = "TeskFieldExpr";
}

bool TeskFieldExpr::ExecuteVar(TeskVar*& var, TeskCStack*& pile)
{
    var = var->GetType(1) == TeskTypPointer ? var->GetItemRef(m_fieldId, m_fieldName, m_fieldOwner) : nullptr;
    if (var == nullptr)
    {
        pile->SetError(TeskErrUndefItem, &m_token);
        return false;
    }
    if (m_next3 != nullptr)
        return m_next3->ExecuteVar(var, pile);
    return true;
}

bool TeskFieldExpr::ExecuteVar(TeskVar*& var, TeskStack*& pile, TeskToken* prevToken, bool step, bool extend)
{
    TeskStack* pj = pile;
    pile = pile->AddStack(this);
    TeskVarClass* instance = HeldInstance(var);
    if (instance == nullptr)
    {
        pile->SetError(TeskErrNull, prevToken);
        return pj->Return(pile);
    }
    if (instance->GetUserPtr() == TeskUserDeleted)
    {
        pile->SetError(TeskErrDeletedPtr, prevToken);
        return pj->Return(pile);
    }
    if (step && pile->IfStep())
        return false;
    TeskVar* field = instance->TeskVarClass::GetItemRef(m_fieldId, m_fieldName, m_fieldOwner);
    if (field != nullptr && field->IsStatic())
        field = field->GetStaticVar();
    // The class was declared again, with other fields, after this code was compiled: the
    // number may now stand for a field of another kind, which this code cannot work on.
    if (field == nullptr || !HoldsCompiledKind(field, m_fieldType, m_fieldTypeId))
    {
        pile->SetError(TeskErrUndefItem, &m_token);
        return pj->Return(pile);
    }
    field->Maj(TeskStack::GetPUser(), true);
    var = field;
    if (m_next3 != nullptr && !m_next3->ExecuteVar(var, pile, &m_token, step, extend))
        return false;
    return true;
}

TeskVar* TeskFieldExpr::FieldOf(TeskVar* var, TeskToken* prevToken)
{
    TeskVarClass* instance = HeldInstance(var);
    if (instance == nullptr)
    {
        TeskStack::SetError(TeskErrNull, prevToken);
        return nullptr;
    }
    if (instance->GetUserPtr() == TeskUserDeleted)
    {
        TeskStack::SetError(TeskErrDeletedPtr, prevToken);
        return nullptr;
    }
    TeskVar* field = instance->TeskVarClass::GetItemRef(m_fieldId, m_fieldName, m_fieldOwner);
    if (field != nullptr && field->IsStatic())
        field = field->GetStaticVar();
    if (field == nullptr || !HoldsCompiledKind(field, m_fieldType, m_fieldTypeId))
    {
        TeskStack::SetError(TeskErrUndefItem, &m_token);
        return nullptr;
    }
    if (field->GetType() >= TeskTypArrayBody)
        field->Maj(TeskStack::GetPUser(), true);
    return field;
}

bool TeskFieldExpr::ResolveFast(TeskVar*& var, TeskStack*, TeskToken*& prevToken, bool, TeskVar*&, bool&)
{
    TeskVar* field = FieldOf(var, prevToken);
    if (field == nullptr)
        return false;
    var = field;
    prevToken = &m_token;
    return true;
}

void TeskFieldExpr::RestoreStateVar(TeskStack*& pile, bool main)
{
    pile = pile->RestoreStack(this);
    if (pile == nullptr)
        return;
    if (m_next3 != nullptr)
        m_next3->RestoreStateVar(pile, main);
}

// Method calls ---------------------------------------------------------------------------------

TeskInstrMethode::TeskInstrMethode()
{
    m_nodeName = "TeskInstrMethode";
}

TeskInstrMethode::~TeskInstrMethode()
{
    DeleteNode(m_args);
    delete m_self;
}

TeskInstr* TeskInstrMethode::Compile(TeskToken*& p, TeskCStack* stack, TeskVar* object, bool fallback)
{
    TeskToken* name = p;
    TeskClass* pClass = object->GetClass();
    p = p->GetNext();
    std::vector<TeskVar*> args;
    TeskInstr* argNodes = CompileParams(p, stack, args);
    if (!stack->IsOk())
    {
        stack->DeleteChild();
        return nullptr;
    }
    int32_t ident = 0;
    TeskTypResult type = pClass != nullptr ? pClass->CompileMethode(name->GetString(), object, args.data(), stack, ident)
                                           : TeskTypResult(TeskErrUndefCall);
    if (type.GetType() > 20)
    {
        if (fallback)
        {
            // Not a method of the class: the call of a function of that name, with the same
            // arguments (compiled once, however deeply such calls nest).
            TeskCStack::SetError(0, 0);
            TeskInstr* call = TeskInstrCall::Resolve(name, argNodes, args, stack);
            stack->DeleteChild();
            return call;
        }
        stack->SetError(type.GetType(), name);
        stack->DeleteChild();
        DeleteNode(argNodes);
        return nullptr;
    }
    stack->DeleteChild();
    TeskInstrMethode* inst = new TeskInstrMethode();
    inst->SetToken(name);
    inst->m_args = argNodes;
    inst->m_methodName = name->GetString();
    inst->m_methodId = ident;
    inst->m_className = pClass->GetName();
    inst->m_typRes = type;
    stack->SetVar(TeskMethodResult(type));
    return inst;
}

bool TeskInstrMethode::ExecuteVar(TeskVar*& var, TeskStack*& pile, TeskToken* prevToken, bool, bool)
{
    TeskStack* pj = pile;
    pile = pile->AddStack(this, true);
    if (pile->GetState() == 0 && var->GetType(1) == TeskTypPointer && var->GetPointer() == nullptr)
    {
        pile->SetError(TeskErrNull, prevToken);
        return pj->Return(pile);
    }
    if (pile->IfStep())
        return false;
    TeskStack* pile2 = pile->AddStack();
    if (pile->GetState() == 0 && pile->GetBlock() && pile->GetVarList() == nullptr && m_args == nullptr &&
        var->GetType() == TeskTypPointer && !TeskShared().framesAlways)
    {
        // Without arguments nothing runs between this frame's copy of the object variable and
        // the method's own copy: the frame's copy is made only where the call does not complete,
        // as the framed run leaves it, from the method's copy (the method may have given the
        // variable another object). Methods of the host get the frame's copy itself.
        TeskClass* pClass = TeskClass::Find(m_className, m_class);
        if (pClass != nullptr && !pClass->HasHostMethods())
        {
            int state = var->GetInit();
            pile->IncState();
            TeskStack* call = pile2->AddStack();
            TeskVar* result = call->GetPtVar();
            TeskVar* none = nullptr;
            bool done = pClass->ExecuteMethode(m_methodId, m_methodName, var, &none, result, m_typRes, call, &m_token);
            if (!done || !TeskStack::IsOk())
            {
                TeskStack* frame = call->GetChild();
                TeskVar* called = frame != nullptr && frame != TeskStack::DoneMarker() && !frame->IsSpare() &&
                                          frame->GetState() > 0 ? frame->GetVarList() : nullptr;
                TeskVar* self = TeskObjectVariable(called != nullptr ? called : var, TeskThisName(), kCalledObjectId);
                self->SetDefinedState(state);
                pile->AddVar(self);
            }
            if (!done)
                return false;
            var = nullptr;
            return pile->Return(call);
        }
    }
    if (pile->GetState() == 0)
    {
        pile->AddVar(TeskObjectVariable(var, TeskThisName(), kCalledObjectId));
        pile->IncState();
    }
    TeskVar* self = pile->GetVarList();
    TeskArgValues args;
    TeskStack* last = pile2;
    if (!TeskExecuteArgs(m_args, last, args, true))
        return false;
    TeskClass* pClass = TeskClass::Find(m_className, m_class);
    TeskStack* call = last->AddStack();
    if (pClass != nullptr)
    {
        TeskVar* result = call->GetPtVar();
        if (!pClass->ExecuteMethode(m_methodId, m_methodName, self, args.data(), result, m_typRes, call, &m_token))
            return false;
    }
    // The chain designates no variable after a call; its value is the method's result.
    var = nullptr;
    return pile->Return(call);
}

void TeskInstrMethode::RestoreStateVar(TeskStack*& pile, bool main)
{
    if (!main)
        return;
    pile = pile->RestoreStack(this);
    if (pile == nullptr)
        return;
    TeskStack* pile2 = pile->RestoreStack();
    if (pile2 == nullptr)
        return;
    // Execute takes the first variable of its frame as "this".
    TeskVar* self = pile->GetVarList();
    if (pile->GetState() > 0 && (self == nullptr || self->GetName() != "this"))
    {
        TeskStack::RestoreFailed();
        return;
    }
    if (self != nullptr)
        self->SetUniqNum(kCalledObjectId);
    TeskArgValues args;
    TeskStack* last = pile2;
    if (!TeskRestoreArgs(m_args, last, args))
        return;
    TeskStack* call = last->RestoreStack();
    TeskClass* pClass = TeskClass::Find(m_className);
    if (call != nullptr && pClass != nullptr)
        pClass->RestoreMethode(m_methodId, m_methodName, pile->GetVarList(), args.data(), call);
}

TeskFunction* TeskInstrMethode::MethodWithoutFrames(TeskVar* object, TeskStack* pj, int depth)
{
    if (m_args != nullptr || object->GetType() != TeskTypPointer || object->GetPointer() == nullptr)
        return nullptr;
    TeskClass* pClass = TeskClass::Find(m_className, m_class);
    TeskFunction* method = pClass != nullptr ? pClass->OwnMethod(m_methodId) : nullptr;
    TeskInstr* returned = method != nullptr ? method->GetReturnedValue() : nullptr;
    if (returned == nullptr)
        return nullptr;
    // This frame and the one after it, the method's frame and its parameters', the body's block
    // and its return, then the value's frames.
    int frames = depth + 6 + returned->GetFastFrames();
    return pj->HoldsFastRun(frames) && !pj->IsSentinelAt(frames) ? method : nullptr;
}

bool TeskInstrMethode::CallWithoutFrames(TeskFunction* method, TeskVar* object, TeskStack* pj, int depth,
                                         TeskVar*& value)
{
    TeskRunState& run = TeskShared().run;
    TeskProgram* caller = pj->GetBotCall();
    run.timer--; // the call's own frame
    // The method's "this" in a scope of its own, the frame after pj, while the value runs as on
    // the frame of the method's return: a copy of the object variable as the call's frame has
    // it, which refers to the instance only for that time (nothing can run the call again
    // inside it).
    if (m_self == nullptr)
    {
        m_self = TeskNewReference(TeskVarName(TeskThisName()), nullptr);
        m_self->SetUniqNum(-2);
    }
    m_self->Copy(object, false);
    m_self->SetInit(TeskDefined);
    TeskStack* scope = pj->Materialize(1, nullptr, true, 1, nullptr);
    scope->SetBotCall(method->GetProgram());
    scope->AddVar(m_self);
    run.timer--; // the method's frame
    bool done = method->GetReturnedValue()->Evaluate(scope, depth + 5, value);
    pj->ReleaseScope();
    m_self->SetPointer(nullptr);
    if (!done)
    {
        if (run.error > 0 && method->GetProgram() != caller)
            TeskStack::SetPosError(&m_token);
        return false;
    }
    run.timer--; // the return
    return true;
}

// A method of "this" called without "this." ---------------------------------------------------

TeskInstr* TeskExprVar::CompileMethode(TeskToken*& p, TeskCStack* stack)
{
    // The tokens first: every name read comes here, few of them are calls.
    if (p->GetType() != TokenTypVar || p->GetNext() == nullptr || p->GetNext()->GetType() != ID_OPENPAR)
        return nullptr;
    TeskVar* self = stack->FindVar("this");
    if (self == nullptr)
        return nullptr;
    TeskToken* name = p;
    TeskInstr* call = TeskInstrMethode::Compile(p, stack, self, true);
    if (call == nullptr || call->IsOfClass("TeskInstrCall"))
        return call;
    TeskExprVar* inst = new TeskExprVar();
    inst->SetToken(name);
    inst->m_token.SetString("this");
    inst->m_varId = -2;
    inst->AddNext3(call);
    return inst;
}

// new ------------------------------------------------------------------------------------------

TeskNew::TeskNew()
{
    m_nodeName = "TeskNew";
}

TeskNew::~TeskNew()
{
    DeleteNode(m_args);
}

TeskInstr* TeskNew::MakeFor(TeskClass* pClass)
{
    TeskNew* inst = new TeskNew();
    inst->m_token = TeskToken("new");
    inst->m_classToken = TeskToken(pClass->GetName(), TeskString());
    return inst;
}

TeskInstr* TeskNew::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskToken* word = p;
    if (!IsOfType(p, ID_NEW))
        return nullptr;
    if (p->GetType() != TokenTypVar)
    {
        p = word;
        return nullptr;
    }
    TeskClass* pClass = TeskClass::Find(p->GetString());
    if (pClass == nullptr)
    {
        stack->SetError(TeskErrBadNew, p);
        return nullptr;
    }
    TeskNew* inst = new TeskNew();
    inst->SetToken(word);
    inst->m_classToken = *p;
    p = p->GetNext();
    std::vector<TeskVar*> args;
    inst->m_args = CompileParams(p, stack, args);
    if (!stack->IsOk())
    {
        stack->DeleteChild();
        delete inst;
        return nullptr;
    }
    TeskVar* object = TeskVar::Create("", TeskTypPointer, pClass);
    TeskTypResult type = pClass->CompileMethode(pClass->GetName(), object, args.data(), stack, inst->m_methodId);
    stack->DeleteChild();
    bool withArgs = args[0] != nullptr;
    // A class without constructor is made without arguments.
    if (type.GetType() == TeskErrUndefCall && !withArgs)
        inst->m_methodId = 0;
    else if (type.GetType() > 20)
        stack->SetError(type.GetType(), &inst->m_classToken);
    else if (type.GetType() < 0 && withArgs)
        stack->SetError(TeskErrNoConstruct, &inst->m_classToken);
    if (!stack->IsOk())
    {
        delete object;
        delete inst;
        return nullptr;
    }
    object->SetInit(TeskDefined);
    stack->SetVar(object);
    return inst;
}

bool TeskNew::Execute(TeskStack*& pj)
{
    TeskStack* pile = pj->AddStack(this);
    if (pile->IfStep())
        return false;
    // The frame beside the arguments and the call keeps the instance only.
    TeskStack* pile2 = pj->AddStack2(false, true);
    TeskClass* pClass = TeskClass::Find(m_classToken.GetString(), m_class);
    if (pClass == nullptr)
    {
        pile->SetError(TeskErrNoClass, &m_classToken);
        return pj->Return(pile);
    }
    if (pile->GetState() == 0)
    {
        TeskVarPointer* self = new TeskVarPointer(TeskVarName(TeskThisName()), TeskTypResult(TeskTypPointer, pClass));
        self->HoldNew(new TeskVarClass(&m_classToken, TeskTypResult(TeskTypClass, pClass)));
        self->SetUniqNum(-2);
        pile2->SetVar(self);
        // A field initialiser that failed: the error points at the creation.
        if (!TeskStack::IsOk())
        {
            TeskStack::SetPosError(&m_token);
            return pj->Return(pile2);
        }
        pile->IncState();
    }
    TeskVar* self = pile2->GetVar();
    TeskArgValues args;
    TeskStack* last = pile;
    if (!TeskExecuteArgs(m_args, last, args, false))
        return false;
    TeskStack* call = last->AddStack();
    TeskVar* result = nullptr;
    if (!pClass->ExecuteMethode(m_methodId, pClass->GetName(), self, args.data(), result, call, &m_token))
        return false;
    // The frame holds a reference (see RestoreState).
    static_cast<TeskVarPointer*>(self)->TeskVarPointer::ConstructorSet();
    return pj->Return(pile2);
}

void TeskNew::RestoreState(TeskStack*& pj, bool main)
{
    if (!main)
        return;
    TeskStack* pile = pj->RestoreStack(this);
    if (pile == nullptr || pile->GetState() == 0)
        return;
    TeskStack* pile2 = pj->RestoreStack2();
    TeskVar* self = pile2 != nullptr ? pile2->GetVar() : nullptr;
    if (self == nullptr || self->GetType() != TeskTypPointer)
    {
        TeskStack::RestoreFailed();
        return;
    }
    self->SetUniqNum(-2);
    TeskArgValues args;
    TeskStack* last = pile;
    if (!TeskRestoreArgs(m_args, last, args))
        return;
    TeskStack* call = last->RestoreStack();
    TeskClass* pClass = TeskClass::Find(m_classToken.GetString());
    if (call != nullptr && pClass != nullptr)
        pClass->RestoreMethode(m_methodId, pClass->GetName(), self, args.data(), call);
}

// Declarations of class-type variables ---------------------------------------------------------

TeskClassInst::TeskClassInst()
{
    m_nodeName = "TeskClassInst";
}

TeskClassInst::~TeskClassInst()
{
    DeleteNode(m_var);
    DeleteNode(m_args);
    DeleteNode(m_initValue);
}

TeskInstr* TeskClassInst::Compile(TeskToken*& p, TeskCStack* stack, TeskClass* pClass)
{
    if (pClass == nullptr)
    {
        pClass = TeskClass::Find(p->GetString());
        if (pClass == nullptr)
        {
            stack->SetError(TeskErrNoClass, p);
            return nullptr;
        }
        p = p->GetNext();
    }
    TeskNesting nesting;
    if (!nesting.Check(stack, p))
        return nullptr;
    bool intrinsic = pClass->IsIntrinsic();
    TeskTypResult type(intrinsic ? TeskTypIntrinsic : TeskTypPointer, pClass);
    TeskInstr* array = CompileArray(p, stack, type);
    if (array != nullptr || !stack->IsOk())
        return array;

    TeskCStack* pile = stack->TokenStack();
    TeskClassInst* inst = new TeskClassInst();
    inst->m_token = TeskToken(pClass->GetName(), TeskString(), p->GetStart(), p->GetEnd());
    TeskToken* vartoken = p;
    TeskInstr* node = inst;
    inst->m_var = TeskLeftExprVar::Compile(p, pile);
    if (inst->m_var != nullptr)
    {
        inst->m_var->m_declType = type;
        if (pile->CheckVarLocal(vartoken))
            pile->SetError(TeskErrRedefVar, vartoken);
        else if (p->GetType() == ID_OPBRK)
        {
            // The name is followed by dimensions: an array of the class.
            delete inst;
            inst = nullptr;
            p = vartoken;
            node = TeskInstArray::Compile(p, pile, type);
            if (node == nullptr)
                pile->SetError(TeskErrCloseIndex, p->GetStart());
        }
        else
        {
            TeskVar* var = TeskVar::Create(vartoken, type);
            inst->m_var->m_varId = TeskVar::NextUniqNum();
            var->SetUniqNum(inst->m_var->m_varId);
            stack->AddVar(var);
            inst->m_hasParams = p->GetType() == ID_OPENPAR;
            std::vector<TeskVar*> args;
            inst->m_args = CompileParams(p, pile, args);
            if (pile->IsOk() && inst->m_hasParams)
            {
                TeskTypResult res = pClass->CompileMethode(pClass->GetName(), var, args.data(), pile, inst->m_methodId);
                if (res.GetType() == TeskErrUndefCall)
                {
                    if (args[0] != nullptr)
                        pile->SetError(TeskErrNoConstruct, vartoken);
                }
                else if (res.GetType() > 20)
                    pile->SetError(res.GetType(), vartoken);
            }
            pile->DeleteChild();
            if (pile->IsOk())
            {
                if (!IsOfType(p, ID_ASS))
                {
                    if (inst->m_hasParams)
                        var->SetInit(TeskDefinedWithInstances);
                }
                else if (inst->m_hasParams)
                    pile->SetError(TeskErrNoTerminator, p->GetStart());
                else
                {
                    inst->m_initValue = TeskTwoOpExpr::Compile(p, pile);
                    TeskVar* value = pile->GetVar();
                    int valueType = pile->GetType(1);
                    // A reference to an instance of the class or of a class derived from it.
                    bool fits = valueType == TeskTypNullPointer ||
                                (valueType == TeskTypPointer && value != nullptr && value->GetClass() != nullptr &&
                                 value->GetClass()->IsChildOf(pClass));
                    if (inst->m_initValue == nullptr && pile->IsOk())
                        pile->SetError(TeskErrNoTerminator, p->GetStart());
                    else if (pile->IsOk() && !fits)
                        pile->SetError(TeskErrBadType1, p->GetStart());
                    var->SetInit(TeskDefined);
                }
            }
        }
    }
    if (pile->IsOk())
    {
        if (IsOfType(p, ID_COMMA))
        {
            node->SetNext2b(Compile(p, pile, pClass));
            if (node->GetNext2b() != nullptr)
                return stack->Return(node, pile);
        }
        else if (IsOfType(p, ID_SEP))
            return stack->Return(node, pile);
        else
            pile->SetError(TeskErrNoTerminator, p->GetStart());
    }
    delete node;
    return stack->Return(nullptr, pile);
}

bool TeskClassInst::Execute(TeskStack*& pj)
{
    TeskStack* pile = pj->AddStack(this);
    TeskClass* pClass = TeskClass::Find(m_token.GetString(), m_class);
    if (pClass == nullptr)
    {
        pile->SetError(TeskErrNoClass, &m_token);
        return pj->Return(pile);
    }
    bool intrinsic = pClass->IsIntrinsic();
    TeskVar* var = nullptr;
    if (pile->GetState() == 0)
    {
        var = intrinsic ? TeskVar::Create(m_var->GetToken(), TeskTypResult(TeskTypIntrinsic, pClass))
                        : TeskNewReference(TeskVarName(m_var->GetToken()->GetString()), pClass);
        var->SetUniqNum(m_var->m_varId);
        pile->AddVar(var);
        if (!TeskStack::IsOk())
            return pj->Return(pile);
        if (!pile->IncState(-10))
            return false;
    }
    else
        var = pile->FindVar(m_var->m_varId);
    if (var == nullptr)
    {
        pile->SetError(2, &m_token);
        return pj->Return(pile);
    }
    if (pile->GetState() <= 2)
    {
        if (m_initValue != nullptr)
        {
            if (!m_initValue->Execute(pile))
                return false;
            TeskVar* value = pile->GetVar();
            if (intrinsic)
            {
                if (value == nullptr || value->GetPointer() == nullptr)
                {
                    pile->SetError(TeskErrNull, &m_token);
                    return pj->Return(pile);
                }
                var->Copy(value->GetPointer(), false);
            }
            else
                var->SetPointer(value != nullptr ? value->GetPointer() : nullptr);
            var->SetInit(TeskDefined);
        }
        if (m_hasParams)
        {
            if (pile->GetState() == 1 && !intrinsic)
            {
                var->SetPointer(new TeskVarClass(&m_token, TeskTypResult(TeskTypClass, pClass)));
                if (!TeskStack::IsOk())
                    return pj->Return(pile);
                pile->SetState(2);
            }
            TeskArgValues args;
            TeskStack* last = pile;
            if (!TeskExecuteArgs(m_args, last, args, true))
                return false;
            TeskStack* call = last->AddStack();
            TeskVar* result = nullptr;
            if (!pClass->ExecuteMethode(m_methodId, pClass->GetName(), var, args.data(), result, call, &m_token))
                return false;
            var->SetInit(TeskDefined);
            var->ConstructorSet();
            pile->DeleteChild();
        }
        if (!pile->SetState(3, -10))
            return false;
    }
    if (pile->IfStep())
        return false;
    if (m_next2b != nullptr && !m_next2b->Execute(pile))
        return false;
    return pj->Return(pile);
}

void TeskClassInst::RestoreState(TeskStack*& pj, bool main)
{
    TeskStack* pile = pj;
    if (main)
    {
        pile = pj->RestoreStack(this);
        if (pile == nullptr)
            return;
    }
    TeskRestoreVar(pile, m_var->GetToken()->GetString(), m_var->m_declType, m_var->m_varId);
    if (main && pile->GetState() <= 2)
    {
        if (m_initValue != nullptr)
        {
            m_initValue->RestoreState(pile, true);
            return;
        }
        TeskClass* pClass = TeskClass::Find(m_token.GetString());
        if (!m_hasParams || pClass == nullptr || (pile->GetState() == 1 && !pClass->IsIntrinsic()))
            return;
        TeskArgValues args;
        TeskStack* last = pile;
        if (!TeskRestoreArgs(m_args, last, args))
            return;
        TeskStack* call = last->RestoreStack();
        if (call != nullptr)
            pClass->RestoreMethode(m_methodId, pClass->GetName(), pile->FindBlockVar(m_var->GetToken()->GetString()),
                                   args.data(), call);
        return;
    }
    if (m_next2b != nullptr)
        m_next2b->RestoreState(pile, main);
}
