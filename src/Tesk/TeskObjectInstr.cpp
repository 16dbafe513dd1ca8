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

#include <algorithm>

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
        // An argument already computed has a value, of the family it was compiled for.
        TeskVar* value = pile->GetVar();
        if (value == nullptr || (p->GetValueType() >= 0 && !TeskSameFamily(p->GetValueType(), value->GetType())))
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
    delete m_planValue;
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
                                         TeskVar*& value, bool& owned)
{
    owned = true;
    TeskRunState& run = TeskShared().run;
    if (!m_plan.Fits(method))
    {
        TeskClass* pClass = TeskClass::Find(m_className, m_class);
        if (pClass != nullptr)
            m_plan.BuildValue(method, pClass, method->GetReturnedValue());
    }
    int32_t result = 0;
    TeskVar* none = nullptr;
    if (m_plan.Ready() && m_plan.Run(object->GetPointer(), &none, 0, result))
    {
        // The call's own frame, the method's, the value's steps and the return.
        run.timer -= 3 + m_plan.Steps();
        // An unnamed integer without a constant name, as the operation's node makes it.
        if (m_planValue == nullptr)
            m_planValue = new TeskVarInt(TeskVarName());
        m_planValue->Store(result);
        value = m_planValue;
        owned = false;
        return true;
    }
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
    int before = run.timer;
    bool done = method->GetReturnedValue()->Evaluate(scope, depth + 5, value);
    if (done)
        m_plan.NoteSteps(before - run.timer);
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

// Plans of constructors and methods ------------------------------------------------------------

bool TeskFieldPlan::Fits(const TeskFunction* method) const
{
    return m_method == method && m_ident == method->GetIdent();
}

void TeskFieldPlan::Reset(TeskFunction* method)
{
    m_method = method;
    m_ident = method->GetIdent();
    m_ops.clear();
    m_fields.clear();
    m_read.clear();
    m_layout = nullptr;
    m_layoutSerial = 0;
    m_steps = -1;
    m_params = 0;
}

bool TeskFieldPlan::Start(TeskFunction* method, TeskClass* pClass)
{
    Reset(method);
    for (TeskDefParam* p = method->GetParams(); p != nullptr; p = p->GetNext(), ++m_params)
        if (p->GetType() != TeskTypInt)
            return false;
    // A class the game refreshes refreshes "this" at every access through it.
    return m_params <= kDepth && !pClass->Refreshes();
}

void TeskFieldPlan::BuildStores(TeskFunction* method, TeskClass* pClass)
{
    TeskInstr* body = method->BodyOnOneScope();
    if (!Start(method, pClass) || body == nullptr || !body->IsOfClass("TeskListInstr"))
        return;
    for (TeskInstr* s = static_cast<TeskListInstr*>(body)->GetFirst(); s != nullptr; s = s->GetNext())
    {
        if (!s->IsOfClass("TeskExpression"))
            break;
        TeskExpression* store = static_cast<TeskExpression*>(s);
        TeskLeftExpr* target = store->m_target;
        int depth = 0;
        int place = target->GetVarId() == -2 ? FieldPlace(target->GetNext3(), pClass) : -1;
        if (store->GetTokenType() != ID_ASS || place < 0 || !Value(store->m_value, pClass, depth))
            break;
        AddJoined(Op::kStore, place);
        m_fields[place].stored = true;
        if (s->GetNext() == nullptr)
        {
            NoteReadFields();
            return;
        }
    }
    m_ops.clear();
}

void TeskFieldPlan::AddJoined(Op::Kind kind, int32_t value)
{
    // A push gives the value an operator or a store takes last: they become one step.
    Op& last = m_ops.back();
    if (last.kind <= Op::kField)
    {
        int base = kind == Op::kOperator ? Op::kOperatorLiteral : Op::kStoreLiteral;
        last = {static_cast<Op::Kind>(base + last.kind), value, last.value};
        return;
    }
    m_ops.push_back({kind, value});
}

void TeskFieldPlan::NoteReadFields()
{
    for (size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i].read)
            m_read.push_back(static_cast<int8_t>(i));
}

void TeskFieldPlan::BuildValue(TeskFunction* method, TeskClass* pClass, TeskInstr* value)
{
    int depth = 0;
    // Only an operation gives a value of its own: a field or a literal keeps its name.
    if (!Start(method, pClass) || !value->IsOfClass("TeskTwoOpExpr") || !Value(value, pClass, depth))
        m_ops.clear();
    else
        NoteReadFields();
}

int TeskFieldPlan::FieldPlace(TeskInstr* link, TeskClass* pClass)
{
    if (link == nullptr || !link->IsOfClass("TeskFieldExpr") || link->GetNext3() != nullptr)
        return -1;
    // The field's place among the instance's fields, which follow the class's declarations.
    TeskFieldExpr* field = static_cast<TeskFieldExpr*>(link);
    int place = 0;
    TeskVar* decl = pClass->GetVar();
    for (; decl != nullptr && decl->GetUniqNum() != field->m_fieldId; decl = decl->GetNext())
        place++;
    if (decl == nullptr || field->m_fieldOwner != pClass || place >= kFields || decl->IsStatic() ||
        decl->GetType() != TeskTypInt || decl->GetName() != field->m_fieldName)
        return -1;
    if (static_cast<int>(m_fields.size()) <= place)
        m_fields.resize(place + 1);
    m_fields[place].ident = field->m_fieldId;
    return place;
}

bool TeskFieldPlan::Value(TeskInstr* node, TeskClass* pClass, int& depth)
{
    if (++depth > kDepth)
        return false;
    int32_t literal = 0;
    if (node->IsOfClass("TeskExprNum"))
    {
        // A named constant gives its name to what it is stored into.
        if (!static_cast<TeskExprNum*>(node)->IsInteger(literal) || node->GetToken()->GetType() == TokenTypDef)
            return false;
        m_ops.push_back({Op::kLiteral, literal});
        return true;
    }
    if (node->IsOfClass("TeskExprVar"))
    {
        int32_t ident = static_cast<TeskExprVar*>(node)->GetVarId();
        if (ident == -2)
        {
            int place = FieldPlace(node->GetNext3(), pClass);
            if (place < 0)
                return false;
            // A field read before the plan stores into it must have a value when the plan runs.
            if (!m_fields[place].stored)
                m_fields[place].read = true;
            m_ops.push_back({Op::kField, place});
            return true;
        }
        int index = 0;
        TeskDefParam* p = m_method->GetParams();
        for (; p != nullptr && p->GetVarId() != ident; p = p->GetNext())
            index++;
        if (p == nullptr || node->GetNext3() != nullptr)
            return false;
        m_ops.push_back({Op::kParameter, index});
        return true;
    }
    if (!node->IsOfClass("TeskTwoOpExpr"))
        return false;
    TeskTwoOpExpr* op = static_cast<TeskTwoOpExpr*>(node);
    int id = op->GetTokenType();
    if (op->m_logical || (id != ID_ADD && id != ID_SUB && id != ID_MUL) || !Value(op->m_left, pClass, depth) ||
        !Value(op->m_right, pClass, depth))
        return false;
    depth -= 2;
    AddJoined(Op::kOperator, id);
    return true;
}

bool TeskFieldPlan::FindFields(TeskVarClass* instance, TeskVar** fields)
{
    int places = static_cast<int>(m_fields.size());
    TeskVar* field = instance->GetItemList();
    for (int i = 0; i < places; ++i, field = field->GetNext())
    {
        if (field == nullptr)
            return false;
        const Field& f = m_fields[i];
        if (f.ident != 0 && (field->GetUniqNum() != f.ident || field->GetKind() != TeskVarKind::Int))
            return false;
        fields[i] = field;
    }
    // Every instance of that layout has the same fields.
    if (const TeskFieldLayout* layout = instance->GetLayout())
    {
        m_layout = layout;
        m_layoutSerial = layout->Serial();
    }
    return true;
}

bool TeskFieldPlan::Run(TeskVarClass* instance, TeskVar** args, int count, int32_t& result)
{
    if (count != m_params)
        return false;
    int32_t params[kDepth];
    for (int i = 0; i < count; ++i)
    {
        if (args[i] == nullptr || args[i]->GetKind() != TeskVarKind::Int)
            return false;
        params[i] = static_cast<TeskVarInt*>(args[i])->GetValInt();
    }
    TeskVar* fields[kFields];
    const TeskFieldLayout* layout = instance->GetLayout();
    if (layout != nullptr && layout == m_layout && layout->Serial() == m_layoutSerial)
    {
        TeskVar* block = instance->GetFields();
        int places = static_cast<int>(m_fields.size());
        for (int i = 0; i < places; ++i)
            fields[i] = TeskFieldLayout::Slot(block, i);
    }
    else if (!FindFields(instance, fields))
        return false;
    for (int8_t place : m_read)
        if (fields[place]->GetDefinedState() != TeskDefined)
            return false;
    int32_t values[kDepth];
    int top = 0;
    for (const Op& op : m_ops)
        switch (op.kind)
        {
        case Op::kLiteral: values[top++] = op.value; break;
        case Op::kParameter: values[top++] = params[op.value]; break;
        case Op::kField: values[top++] = static_cast<TeskVarInt*>(fields[op.value])->GetValInt(); break;
        case Op::kOperator:
            top--;
            TeskIntOperate(op.value, values[top - 1], values[top], values[top - 1]);
            break;
        case Op::kStore:
            // What SetVal from the unnamed value the nodes make leaves.
            static_cast<TeskVarInt*>(fields[op.value])->StoreResult(values[--top], TeskDefined);
            break;
        case Op::kOperatorLiteral: TeskIntOperate(op.value, values[top - 1], op.operand, values[top - 1]); break;
        case Op::kOperatorParameter:
            TeskIntOperate(op.value, values[top - 1], params[op.operand], values[top - 1]);
            break;
        case Op::kOperatorField:
            TeskIntOperate(op.value, values[top - 1], static_cast<TeskVarInt*>(fields[op.operand])->GetValInt(),
                           values[top - 1]);
            break;
        case Op::kStoreLiteral: static_cast<TeskVarInt*>(fields[op.value])->StoreResult(op.operand, TeskDefined); break;
        case Op::kStoreParameter:
            static_cast<TeskVarInt*>(fields[op.value])->StoreResult(params[op.operand], TeskDefined);
            break;
        case Op::kStoreField:
            static_cast<TeskVarInt*>(fields[op.value])
                ->StoreResult(static_cast<TeskVarInt*>(fields[op.operand])->GetValInt(), TeskDefined);
            break;
        }
    result = top > 0 ? values[top - 1] : 0;
    return true;
}

TeskFunction* TeskNew::MethodWithoutFrames(TeskStack* pj, int below, TeskClass*& pClass, TeskInstr*& body)
{
    const TeskSharedState& shared = TeskShared();
    const TeskRunState& run = shared.run;
    // A run by the budget outside protected blocks, where a failure ends the program and what
    // the frames would have held then does not count; step mode stops on every frame.
    if (m_methodId == 0 || run.initTimer <= 0 || run.error != 0 || run.tryDepth != 0 || shared.framesAlways ||
        pj->GetChild() != nullptr || (below == 0 && pj->GetSecondChild() != nullptr))
        return nullptr;
    pClass = TeskClass::Find(m_classToken.GetString(), m_class);
    if (pClass == nullptr || pClass->HasHostMethods())
        return nullptr;
    TeskFunction* method = pClass->OwnMethod(m_methodId);
    body = method != nullptr ? method->BodyOnOneScope() : nullptr;
    // Arguments and a body that run without frames as a whole and cannot suspend: nothing
    // between the creation and the end of the constructor tests the budget, its frames test
    // it nowhere either (the arguments of a creation and a body's statements are not tested).
    if (body == nullptr || body->MaySuspend() || !body->RunsFastOn(pj))
        return nullptr;
    int count = 0;
    int frames = body->GetFastFrames();
    for (TeskInstr* p = m_args; p != nullptr; p = p->GetNext(), ++count)
    {
        if (p->MaySuspend() || !p->RunsFastOn(pj))
            return nullptr;
        frames = std::max(frames, p->GetFastFrames());
    }
    // The frames of the framed run: this node's and the instance's, an argument's each, the
    // call's, the method's and its parameters', then those of an argument or of the body.
    frames += below + count + 6;
    return pj->HoldsFastRun(frames) && !pj->IsSentinelAt(frames) ? method : nullptr;
}

int TeskNew::RunWithoutFrames(TeskStack* pj, int below, TeskClass* pClass, TeskFunction* method, TeskInstr* body,
                              TeskVar*& result, TeskVarPointer* into)
{
    TeskRunState& run = TeskShared().run;
    int count = 0;
    for (TeskInstr* p = m_args; p != nullptr; p = p->GetNext())
        count++;
    TeskVarPointer* self = into;
    if (self == nullptr)
    {
        self = new TeskVarPointer(TeskVarName(TeskThisName()), TeskTypResult(TeskTypPointer, pClass));
        self->SetUniqNum(-2);
    }
    self->HoldNew(new TeskVarClass(&m_classToken, TeskTypResult(TeskTypClass, pClass)));
    // A failure drops the instance unmade (no destructor runs).
    auto drop = [&] {
        if (into != nullptr)
            into->SetPointer(nullptr);
        else
            delete self;
    };
    if (!TeskStack::IsOk())
    {
        TeskStack::SetPosError(&m_token);
        drop();
        return 0;
    }
    run.timer--; // the frame's state, past the instance
    TeskArgValues args;
    args.clear();
    int made = 0;
    bool ownsLast = true; // the other values are made for the arguments
    int depth = below + 3; // the first argument's frame follows this node's and the instance's
    for (TeskInstr* p = m_args; p != nullptr; p = p->GetNext(), ++depth)
    {
        // Nothing runs between the last argument and the parameters made from it: a variable it
        // reads in place serves (before it, a read of a field could refresh an object).
        TeskVar* value = nullptr;
        bool done = p->GetNext() == nullptr ? p->EvaluateRead(pj, depth, value, ownsLast) : p->Evaluate(pj, depth, value);
        args.push_back(value);
        made++;
        if (!done)
            break;
        run.timer--; // the argument's frame state
    }
    args.push_back(nullptr);
    bool done = run.error == 0;
    if (done && !m_plan.Fits(method))
        m_plan.BuildStores(method, pClass);
    int32_t none = 0;
    if (done && m_plan.Ready() && m_plan.Run(self->GetPointer(), args.data(), made, none))
        run.timer -= 1 + m_plan.Steps(); // the method's frame state, and the body
    else if (done)
    {
        // The method's frame and its parameters' in one scope: the body finds "this" and the
        // parameters there by their numbers, as on its two frames.
        TeskProgram* caller = pj->GetBotCall();
        TeskStack* scope = pj->Materialize(1, nullptr, true, 1, nullptr);
        scope->SetBotCall(method->GetProgram());
        TeskVar* thisVar = TeskObjectVariable(self, TeskThisName(), -2);
        thisVar->SetInit(TeskDefined);
        scope->AddVar(thisVar);
        TeskDefParam::Execute(method->GetParams(), args.data(), scope);
        run.timer--; // the method's frame state
        TeskStack* frame = scope;
        int before = run.timer;
        done = body->Execute(frame);
        if (done && run.error == 0)
            m_plan.NoteSteps(before - run.timer);
        if (TeskStack::GetError() == -3)
            done = scope->GetRetVar(done);
        if (!done && run.error > 0 && method->GetProgram() != caller)
            TeskStack::SetPosError(&m_token);
        pj->DeleteChild();
    }
    TeskVar** values = args.data();
    for (int i = 0; i < made; ++i)
        if (i + 1 < count || ownsLast)
            delete values[i];
    if (!done)
    {
        drop();
        return 0;
    }
    self->TeskVarPointer::ConstructorSet();
    result = self;
    return 1;
}

bool TeskNew::Execute(TeskStack*& pj)
{
    TeskClass* pClass = nullptr;
    TeskInstr* body = nullptr;
    if (TeskFunction* method = MethodWithoutFrames(pj, 0, pClass, body))
    {
        TeskVar* value = nullptr;
        if (RunWithoutFrames(pj, 0, pClass, method, body, value) == 0)
            return false;
        pj->SetFastResult(value);
        return true;
    }
    TeskStack* pile = pj->AddStack(this);
    if (pile->IfStep())
        return false;
    // The frame beside the arguments and the call keeps the instance only.
    TeskStack* pile2 = pj->AddStack2(false, true);
    pClass = TeskClass::Find(m_classToken.GetString(), m_class);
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
                    inst->m_createsNew = inst->m_initValue != nullptr && inst->m_initValue->IsOfClass("TeskNew");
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

int TeskClassInst::DeclareWithoutFrame(TeskStack* pj)
{
    TeskRunState& run = TeskShared().run;
    // The frame's first test of the budget comes before the creation: where it would stop
    // there, the frame is taken.
    if (run.timer - 1 <= -10)
        return -1;
    TeskNew* creation = static_cast<TeskNew*>(m_initValue);
    TeskClass* pClass = nullptr;
    TeskInstr* body = nullptr;
    TeskFunction* method = creation->MethodWithoutFrames(pj, 1, pClass, body);
    if (method == nullptr || TeskClass::Find(m_token.GetString(), m_class) != pClass || pClass->IsIntrinsic())
        return -1;
    TeskVar* var = TeskNewReference(TeskVarName(m_var->GetToken()->GetString()), pClass);
    var->SetUniqNum(m_var->m_varId);
    // The nearest scope, as from the frame after pj.
    pj->AddVar(var);
    if (!TeskStack::IsOk())
    {
        pj->SetFastResult(nullptr);
        return 0;
    }
    run.timer--;
    TeskVar* value = nullptr;
    if (creation->RunWithoutFrames(pj, 1, pClass, method, body, value) == 0)
        return 0;
    var->SetPointer(value->GetPointer());
    var->SetInit(TeskDefined);
    if (--run.timer <= -10)
    {
        // Stopped after the creation, as the frame leaves it (see Execute).
        pj->Materialize(1, this, false, 3, value);
        return 0;
    }
    pj->SetFastResult(value);
    return 1;
}

bool TeskClassInst::Execute(TeskStack*& pj)
{
    if (m_createsNew && m_next2b == nullptr && pj->GetChild() == nullptr &&
        static_cast<TeskNew*>(m_initValue)->CallsConstructor())
    {
        int done = DeclareWithoutFrame(pj);
        if (done >= 0)
            return done == 1;
    }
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
