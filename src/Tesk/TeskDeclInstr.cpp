// Declarations of variables and arrays, initialiser lists, assignment and its target.
#include "Tesk/TeskDeclInstr.h"

#include "Tesk/TeskCStack.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskClass.h"
#include "Tesk/TeskExprInstr.h"
#include "Tesk/TeskFunction.h"
#include "Tesk/TeskObjectInstr.h"
#include "Tesk/TeskOperInstr.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskStack.h"
#include "Tesk/TeskVar.h"

#include <algorithm>
#include <vector>

// Type compatibility ---------------------------------------------------------------------------

namespace
{
bool IsReferenceLike(int type)
{
    return type == TeskTypPointer || type == TeskTypClass || type == TeskTypIntrinsic;
}

// Whether the first class is the second or derived from it.
bool ClassesRelated(TeskClass* c1, TeskClass* c2)
{
    return c1 == c2 || (c1 != nullptr && c1->IsChildOf(c2));
}
} // namespace

bool TypeCompatible(TeskTypResult& type1, TeskTypResult& type2, int op)
{
    int t1 = type1.GetType();
    int t2 = type2.GetType();
    int max = t1 > t2 ? t1 : t2;
    if (max == TeskTypNoValue)
        return false;
    if (max > TeskTypBoolean && (op == ID_ADD || op == ID_ASSADD))
        return true;
    if (max < TeskTypBoolean)
    {
        type1.SetType(max);
        type2.SetType(max);
        return true;
    }
    bool equality = op == ID_EQ || op == ID_NE;
    if (equality && ((t1 == TeskTypPointer && t2 == TeskTypNullPointer) ||
                     (t2 == TeskTypPointer && t1 == TeskTypNullPointer) ||
                     (t1 == TeskTypArrayPointer && t2 == TeskTypNullPointer)))
        return true;
    if (op == ID_ASS && t1 == TeskTypNullPointer && t2 == TeskTypPointer)
        return true;
    if ((equality || op == ID_ASS) && t1 == TeskTypNullPointer && t2 == TeskTypArrayPointer)
        return true;
    if (t1 != t2)
        return false;
    if (t1 == TeskTypArrayPointer)
        return type1.Compare(type2);
    if (IsReferenceLike(t1))
        return ClassesRelated(type1.GetClass(), type2.GetClass()) || ClassesRelated(type2.GetClass(), type1.GetClass());
    return true;
}

bool TypesCompatibles(const TeskTypResult& expected, const TeskTypResult& given)
{
    int t1 = expected.GetType();
    int t2 = given.GetType();
    if (t1 == TeskTypIntrinsic)
        t1 = TeskTypClass;
    if (t2 == TeskTypIntrinsic)
        t2 = TeskTypClass;
    int max = t1 > t2 ? t1 : t2;
    if (max == TeskTypNoValue)
        return false;
    if (max < TeskTypBoolean)
        return true;
    if (t1 != t2)
        return false;
    if (max == TeskTypArrayPointer)
        return TypesCompatibles(expected.GetTypElem(), given.GetTypElem());
    if (max == TeskTypClass || max == TeskTypPointer)
        return expected.GetClass() == given.GetClass();
    return true;
}

// The declared name ----------------------------------------------------------------------------

TeskLeftExprVar::TeskLeftExprVar()
{
    m_nodeName = "TeskLeftExprVar";
}

TeskLeftExprVar* TeskLeftExprVar::Compile(TeskToken*& p, TeskCStack* stack)
{
    if (p->GetType() != TokenTypVar)
    {
        stack->SetError(TeskErrNoVar, p);
        return nullptr;
    }
    TeskLeftExprVar* inst = new TeskLeftExprVar();
    inst->SetToken(p);
    p = p->GetNext();
    return inst;
}

bool TeskLeftExprVar::Execute(TeskStack*& pj)
{
    Declare(pj, pj->GetVar());
    return true;
}

void TeskLeftExprVar::Declare(TeskStack* frame, TeskVar* value)
{
    TeskVar* var = TeskVar::CreateNamed(TeskVarName(&m_token), m_declType);
    var->SetUniqNum(m_varId);
    frame->AddVar(var);
    if (value != nullptr)
        var->SetVal(value);
}

void TeskLeftExprVar::RestoreState(TeskStack*& pj, bool)
{
    TeskRestoreVar(pj, m_token.GetString(), m_declType, m_varId);
}

// Scalar declarations --------------------------------------------------------------------------

TeskScalarDecl::~TeskScalarDecl()
{
    DeleteNode(m_var);
    DeleteNode(m_initExpr);
}

TeskInstr* TeskScalarDecl::CompileDecl(TeskToken*& p, TeskCStack* stack, bool cont, bool noskip, int baseType,
                                       int keyword1, int keyword2, Factory make)
{
    TeskToken* start = cont ? nullptr : p;
    if (!cont && !IsOfType(p, keyword1, keyword2))
        return nullptr;
    TeskNesting nesting;
    if (!nesting.Check(stack, p))
        return nullptr;
    if (!cont)
    {
        TeskInstr* array = CompileArray(p, stack, TeskTypResult(baseType));
        if (array != nullptr || !stack->IsOk())
            return array;
    }

    TeskCStack* pile = stack->TokenStack(start);
    TeskScalarDecl* inst = make();
    TeskToken* vartoken = p;
    inst->SetToken(vartoken);
    inst->m_var = TeskLeftExprVar::Compile(p, pile);
    if (inst->m_var != nullptr)
    {
        inst->m_var->m_declType = TeskTypResult(baseType);
        if (pile->CheckVarLocal(vartoken))
        {
            pile->SetError(TeskErrRedefVar, vartoken);
        }
        else if (baseType != TeskTypString && IsOfType(p, ID_OPBRK))
        {
            // The name is followed by dimensions: the declarator is an array one.
            delete inst;
            inst = nullptr;
            p = vartoken;
            TeskInstr* array = TeskInstArray::Compile(p, pile, TeskTypResult(baseType));
            TeskInstr* next = nullptr;
            if (array != nullptr && pile->IsOk() && IsOfType(p, ID_COMMA))
            {
                next = CompileDecl(p, pile, true, noskip, baseType, keyword1, keyword2, make);
                array->SetNext2b(next);
            }
            // The last declarator of the statement consumes its ";".
            if (array != nullptr && pile->IsOk() && (next != nullptr || noskip || IsOfType(p, ID_SEP)))
                return stack->Return(array, pile);
            if (array != nullptr && pile->IsOk())
                pile->SetError(TeskErrNoTerminator, p->GetStart());
            delete array;
            return stack->Return(nullptr, pile);
        }
        else
        {
            bool valueOk = true;
            if (IsOfType(p, ID_ASS))
            {
                inst->m_initExpr = TeskTwoOpExpr::Compile(p, pile);
                if (inst->m_initExpr == nullptr)
                {
                    if (pile->IsOk())
                        pile->SetError(TeskErrNoTerminator, p->GetStart());
                    valueOk = false;
                }
                else
                {
                    int type = pile->GetType();
                    bool fits = baseType == TeskTypBoolean ? type == TeskTypBoolean
                              : baseType == TeskTypString  ? type == TeskTypString
                                                           : type < TeskTypBoolean;
                    if (!fits)
                    {
                        pile->SetError(TeskErrBadType1, p->GetStart());
                        valueOk = false;
                    }
                }
            }
            if (valueOk)
            {
                TeskVar* var = TeskVar::Create(vartoken, TeskTypResult(baseType));
                var->SetInit(inst->m_initExpr != nullptr ? TeskDefined : TeskUndefined);
                inst->m_var->m_varId = TeskVar::NextUniqNum();
                var->SetUniqNum(inst->m_var->m_varId);
                stack->AddVar(var);
                if (IsOfType(p, ID_COMMA))
                    inst->m_next2b = CompileDecl(p, pile, true, noskip, baseType, keyword1, keyword2, make);
                if (inst->m_next2b == nullptr)
                {
                    // The last declarator starts without its frame where its initialiser can
                    // run without frames; it takes one frame for itself, the initialiser's
                    // after it.
                    inst->SetFast(1, {inst->m_initExpr});
                    inst->SetFastEntry(inst->GetFastFrames());
                    inst->m_fastFrames = 0;
                }
                if (pile->IsOk())
                {
                    if (inst->m_next2b != nullptr || noskip || IsOfType(p, ID_SEP))
                        return stack->Return(inst, pile);
                    pile->SetError(TeskErrNoTerminator, p->GetStart());
                }
            }
        }
    }
    delete inst;
    return stack->Return(nullptr, pile);
}

bool TeskScalarDecl::Execute(TeskStack*& pj)
{
    if (CanRunFast(pj))
        return ExecuteWithoutFrame(pj);
    TeskStack* pile = pj->AddStack(this);
    if (pile->GetState() == 0)
    {
        if (m_initExpr != nullptr && !m_initExpr->Execute(pile))
            return false;
        m_var->Execute(pile);
        if (!pile->SetState(1, -10))
            return false;
    }
    if (pile->IfStep())
        return false;
    if (m_next2b != nullptr && !m_next2b->Execute(pile))
        return false;
    return pj->Return(pile);
}

bool TeskScalarDecl::ExecuteWithoutFrame(TeskStack* pj)
{
    // The initialiser runs on the frame after the declaration's; the declaration's frame is a
    // frame of no scope, so its variable goes to the scope of pj.
    TeskVar* value = nullptr;
    if (m_initExpr != nullptr && !m_initExpr->Evaluate(pj, 1, value))
    {
        if (TeskStack::IsOk())
            pj->Materialize(1, this, false, 0, nullptr);
        return false;
    }
    m_var->Declare(pj, value);
    // The declaration's step, which suspends only past the budget's margin.
    if (--TeskShared().run.timer <= -10)
    {
        pj->Materialize(1, this, false, 1, value);
        return false;
    }
    pj->SetFastResult(value);
    return true;
}

void TeskScalarDecl::RestoreState(TeskStack*& pj, bool main)
{
    TeskStack* pile = pj;
    if (main)
    {
        pile = pj->RestoreStack(this);
        if (pile == nullptr)
            return;
        if (pile->GetState() == 0)
        {
            if (m_initExpr != nullptr)
                m_initExpr->RestoreState(pile, true);
            return;
        }
    }
    m_var->RestoreState(pile, main);
    if (m_next2b != nullptr)
        m_next2b->RestoreState(pile, main);
}

namespace
{
template <class T>
TeskScalarDecl* MakeDecl()
{
    return new T();
}
} // namespace

TeskInt::TeskInt()
{
    m_nodeName = "TeskInt";
}

TeskInstr* TeskInt::Compile(TeskToken*& p, TeskCStack* stack, bool cont, bool noskip)
{
    return CompileDecl(p, stack, cont, noskip, TeskTypInt, ID_INT, -1, &MakeDecl<TeskInt>);
}

TeskFloat::TeskFloat()
{
    m_nodeName = "TeskFloat";
}

TeskInstr* TeskFloat::Compile(TeskToken*& p, TeskCStack* stack, bool cont, bool noskip)
{
    return CompileDecl(p, stack, cont, noskip, TeskTypFloat, ID_FLOAT, -1, &MakeDecl<TeskFloat>);
}

TeskBoolean::TeskBoolean()
{
    m_nodeName = "TeskBoolean";
}

TeskInstr* TeskBoolean::Compile(TeskToken*& p, TeskCStack* stack, bool cont, bool noskip)
{
    return CompileDecl(p, stack, cont, noskip, TeskTypBoolean, ID_BOOLEAN, ID_BOOL, &MakeDecl<TeskBoolean>);
}

TeskIString::TeskIString()
{
    m_nodeName = "TeskIString";
}

TeskInstr* TeskIString::Compile(TeskToken*& p, TeskCStack* stack, bool cont, bool noskip)
{
    return CompileDecl(p, stack, cont, noskip, TeskTypString, ID_STRING, -1, &MakeDecl<TeskIString>);
}

// Array declarations -----------------------------------------------------------------------

TeskInstArray::TeskInstArray()
{
    m_nodeName = "TeskInstArray";
}

TeskInstArray::~TeskInstArray()
{
    DeleteNode(m_var);
    DeleteNode(m_initList);
}

TeskInstr* TeskInstArray::Compile(TeskToken*& p, TeskCStack* stack, TeskTypResult type)
{
    TeskCStack* pile = stack->TokenStack(p);
    TeskInstArray* inst = new TeskInstArray();
    TeskToken* vartoken = p;
    inst->SetToken(vartoken);
    inst->m_var = TeskLeftExprVar::Compile(p, pile);
    if (inst->m_var != nullptr)
    {
        if (pile->CheckVarLocal(vartoken))
            pile->SetError(TeskErrRedefVar, vartoken);
        int dimensions = 0;
        while (pile->IsOk() && p->GetType() == ID_OPBRK)
        {
            if (++dimensions > kMaxDimensions)
            {
                pile->SetError(TeskErrOutArray, p);
                break;
            }
            p = p->GetNext();
            TeskInstr* dim = p->GetType() != ID_CLBRK ? TeskExpression::Compile(p, pile) : new TeskEmpty();
            if (dim != nullptr)
                inst->AddNext3b(dim);
            type = TeskTypResult(TeskTypArrayPointer, type);
            if (!pile->IsOk() || !IsOfType(p, ID_CLBRK))
                pile->SetError(TeskErrCloseIndex, p->GetStart());
        }
        if (pile->IsOk())
        {
            TeskVar* var = TeskVar::Create(vartoken, type);
            inst->m_declType = type;
            inst->m_var->m_declType = type;
            inst->m_var->m_varId = TeskVar::NextUniqNum();
            var->SetUniqNum(inst->m_var->m_varId);
            stack->AddVar(var);
            if (IsOfType(p, ID_ASS))
                inst->m_initList = TeskListArray::Compile(p, pile, type.GetTypElem());
        }
        if (pile->IsOk())
            return stack->Return(inst, pile);
    }
    delete inst;
    return stack->Return(nullptr, pile);
}

bool TeskInstArray::Execute(TeskStack*& pj)
{
    TeskStack* pile1 = pj->AddStack(this);
    if (pile1->GetState() == 0)
    {
        TeskStack* pile = pile1;
        for (TeskInstr* p = GetNext3b(); p != nullptr; p = p->GetNext3b())
        {
            pile = pile->AddStack();
            if (pile->GetState() == 0)
            {
                if (!p->Execute(pile))
                    return false;
                pile->IncState();
            }
        }
        // One limit per level of the type: the dimensions of the declarator come first, the
        // levels of an array element type (int[] a[3]) follow without a limit.
        int levels = 0;
        for (const TeskTypResult* t = &m_declType; t->Eq(TeskTypArrayPointer); t = &t->GetTypElem())
            levels++;
        std::vector<int> limits(static_cast<size_t>(levels) + 1, 0);
        size_t n = 0;
        pile = pile1;
        for (TeskInstr* p = GetNext3b(); p != nullptr && n < limits.size(); p = p->GetNext3b())
        {
            pile = pile->AddStack();
            TeskVar* v = pile->GetVar();
            // A dimension that gives no number (a void call, a string) cannot size the array.
            if (v == nullptr || v->GetType() > TeskTypBoolean)
            {
                pile->SetError(TeskErrBadIndex, &m_token);
                return pj->Return(pile);
            }
            limits[n] = v->GetValInt();
            if (limits[n] > TeskMaxArraySize)
            {
                pile->SetError(TeskErrOutArray, &m_token);
                return pj->Return(pile);
            }
            n++;
        }
        TeskTypResult type = m_declType;
        type.SetArray(limits.data());
        TeskVar* var = TeskVar::Create(m_var->GetToken(), type);
        var->SetPointer(nullptr);
        var->SetUniqNum(m_var->m_varId);
        pj->AddVar(var);
        TeskStack* dimensions = pile1->AddStack();
        dimensions->Delete();
        pile1->IncState();
    }
    if (pile1->GetState() == 1)
    {
        if (m_initList != nullptr)
        {
            TeskVar* var = pj->FindVar(m_var->m_varId);
            if (var == nullptr)
            {
                pile1->SetError(2, &m_token);
                return pj->Return(pile1);
            }
            if (!m_initList->Execute(pile1, var))
                return false;
        }
        pile1->IncState();
    }
    if (pile1->IfStep())
        return false;
    if (m_next2b != nullptr && !m_next2b->Execute(pile1))
        return false;
    return pj->Return(pile1);
}

void TeskInstArray::RestoreState(TeskStack*& pj, bool main)
{
    TeskStack* pile1 = pj;
    if (main)
    {
        pile1 = pj->RestoreStack(this);
        if (pile1 == nullptr)
            return;
        // The variable exists once the dimensions are known (state 1 on).
        if (pile1->GetState() > 0)
            TeskRestoreVar(pj, m_var->GetToken()->GetString(), m_declType, m_var->m_varId);
        if (pile1->GetState() == 0)
        {
            TeskStack* pile = pile1;
            for (TeskInstr* p = GetNext3b(); p != nullptr; p = p->GetNext3b())
            {
                pile = pile->RestoreStack();
                if (pile == nullptr)
                    return;
                if (pile->GetState() == 0)
                {
                    p->RestoreState(pile, true);
                    return;
                }
            }
            return;
        }
        if (pile1->GetState() == 1 && m_initList != nullptr)
        {
            m_initList->RestoreState(pile1, true);
            return;
        }
    }
    else
        TeskRestoreVar(pj, m_var->GetToken()->GetString(), m_declType, m_var->m_varId);
    if (m_next2b != nullptr)
        m_next2b->RestoreState(pile1, main);
}

// Initialiser lists --------------------------------------------------------------------------

TeskListArray::TeskListArray()
{
    m_nodeName = "TeskListArray";
}

TeskListArray::~TeskListArray()
{
    DeleteNode(m_elements);
}

TeskInstr* TeskListArray::Compile(TeskToken*& p, TeskCStack* stack, TeskTypResult type)
{
    TeskNesting nesting;
    if (!nesting.Check(stack, p))
        return nullptr;
    TeskCStack* pile = stack->TokenStack(p);
    TeskToken* pp = p;
    if (IsOfType(p, ID_NULL))
    {
        TeskInstr* inst = new TeskExprNull();
        inst->SetToken(pp);
        return stack->Return(inst, pile);
    }
    if (!IsOfType(p, ID_OPENPAR))
        return stack->Return(nullptr, pile);

    TeskListArray* inst = new TeskListArray();
    TeskInstr* last = nullptr;
    bool nested = type.Eq(TeskTypArrayPointer);
    do
    {
        pile->SetStartError(p->GetStart());
        TeskInstr* element = nested ? TeskListArray::Compile(p, pile, type.GetTypElem()) : TeskTwoOpExpr::Compile(p, pile);
        if (element == nullptr)
        {
            delete inst;
            return stack->Return(nullptr, pile);
        }
        if (last == nullptr)
            inst->m_elements = element;
        else
            last->AddNext(element);
        last = element;
        if (!nested)
        {
            TeskVar* value = pile->GetVar();
            if (value == nullptr || !TypesCompatibles(type, value->GetTypResult()))
            {
                pile->SetError(TeskErrBadType1, p->GetStart());
                delete inst;
                return stack->Return(nullptr, pile);
            }
        }
    } while (IsOfType(p, ID_COMMA));
    if (!IsOfType(p, ID_CLOSEPAR))
    {
        pile->SetError(TeskErrClosePar, p->GetStart());
        delete inst;
        return stack->Return(nullptr, pile);
    }
    return stack->Return(inst, pile);
}

bool TeskListArray::Execute(TeskStack*& pj, TeskVar* var)
{
    TeskStack* pile1 = pj->AddStack();
    int n = 0;
    for (TeskInstr* p = m_elements; p != nullptr; p = p->GetNext(), ++n)
    {
        if (pile1->GetState() > n)
            continue;
        TeskVar* element = var->GetItem(n, true);
        if (element == nullptr)
        {
            pile1->SetError(TeskErrOutArray, p->GetToken());
            return pj->Return(pile1);
        }
        if (!p->Execute(pile1, element))
            return false;
        pile1->IncState();
    }
    return pj->Return(pile1);
}

void TeskListArray::RestoreState(TeskStack*& pj, bool main)
{
    TeskStack* pile = RestoredFrame(pj, main);
    if (pile == nullptr)
        return;
    TeskInstr* p = m_elements;
    for (int state = pile->GetState(); state > 0 && p != nullptr; --state)
        p = p->GetNext();
    if (p != nullptr)
        p->RestoreState(pile, true);
}

// Empty dimension ----------------------------------------------------------------------------

TeskEmpty::TeskEmpty()
{
    m_nodeName = "TeskEmpty";
}

bool TeskEmpty::Execute(TeskStack*& pj)
{
    TeskVar* var = TeskVar::CreateValue(TeskTypInt);
    var->SetValInt(-1);
    pj->SetVar(var);
    return true;
}

void TeskEmpty::RestoreState(TeskStack*&, bool) {}

// Assignment target --------------------------------------------------------------------------

TeskLeftExpr::TeskLeftExpr()
{
    m_nodeName = "TeskLeftExpr";
}

TeskLeftExpr* TeskLeftExpr::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskCStack* pile = stack->TokenStack();
    pile->SetStartError(p->GetStart());
    if (p->GetType() != TokenTypVar)
        return static_cast<TeskLeftExpr*>(stack->Return(nullptr, pile));
    TeskLeftExpr* inst = new TeskLeftExpr();
    inst->SetToken(p);
    TeskVar* var = pile->FindVar(p);
    if (var == nullptr)
    {
        pile->SetError(TeskErrUndefVar, p);
        delete inst;
        return static_cast<TeskLeftExpr*>(stack->Return(nullptr, pile));
    }
    inst->m_varId = var->GetUniqNum();
    if (TeskIsFieldNumber(inst->m_varId))
    {
        // A field of the class written without "this.": read-only, protected and private
        // fields are written only by the class's own code.
        TeskVar* self = pile->FindVar("this");
        TeskInstr* field = TeskFieldOfThis(p, var, TeskReadOnly, pile, self != nullptr ? self->GetClass() : nullptr);
        if (field == nullptr)
        {
            delete inst;
            return static_cast<TeskLeftExpr*>(stack->Return(nullptr, pile));
        }
        inst->AddNext3(field);
        inst->m_token.SetString("this");
        inst->m_varId = -2;
        inst->m_fieldOfThis = true;
    }
    p = p->GetNext();
    bool method = false;
    TeskCompileChain(p, pile, inst, var, TeskReadOnly, false, method);
    inst->m_oneField = inst->m_next3 != nullptr && inst->m_next3->GetNext3() == nullptr &&
                       dynamic_cast<TeskFieldExpr*>(inst->m_next3) != nullptr;
    if (pile->IsOk())
        return static_cast<TeskLeftExpr*>(stack->Return(inst, pile));
    delete inst;
    return static_cast<TeskLeftExpr*>(stack->Return(nullptr, pile));
}

bool TeskLeftExpr::ExecuteVar(TeskVar*& var, TeskCStack*& pile)
{
    TeskInstr* chain = m_next3;
    if (m_fieldOfThis)
    {
        // The compile-time variable of the field in the method's scope: its defined state is
        // what a compound assignment checks.
        var = pile->FindVar(chain->GetToken());
        chain = chain->GetNext3();
    }
    else
        var = pile->FindVar(&m_token);
    if (var == nullptr)
        return false;
    if (chain != nullptr && !chain->ExecuteVar(var, pile))
        return false;
    return true;
}

TeskVar* TeskLeftExpr::FindFastChain(TeskStack* pj, TeskVar* var, TeskFastChain& chain, bool keep)
{
    // A field, the usual target in a method, is found by a direct call of its link.
    if (__builtin_expect(m_oneField, 0) && var != nullptr)
        return FieldTarget(var, chain, keep);
    return ResolveChain(pj, var, chain, keep);
}

TeskVar* TeskLeftExpr::ResolveChain(TeskStack* pj, TeskVar* var, TeskFastChain& chain, bool keep)
{
    if (var == nullptr)
    {
        TeskStack::SetError(2, &m_token);
        return nullptr;
    }
    return chain.Resolve(m_next3, var, pj, &m_token, true, keep) ? var : nullptr;
}

TeskVar* TeskLeftExpr::FieldTarget(TeskVar* var, TeskFastChain& chain, bool keep)
{
    chain.NoteField(keep);
    return static_cast<TeskFieldExpr*>(m_next3)->FieldOf(var, &m_token);
}

bool TeskLeftExpr::ExecuteVar(TeskVar*& var, TeskStack*& pile, TeskToken*, bool step)
{
    pile = pile->AddStack(this);
    var = pile->FindVar(m_varId);
    if (var == nullptr)
    {
        pile->SetError(2, &m_token);
        return false;
    }
    if (step && m_next3 == nullptr && pile->IfStep())
        return false;
    if (m_next3 != nullptr && !m_next3->ExecuteVar(var, pile, &m_token, step, true))
        return false;
    return true;
}

bool TeskLeftExpr::Execute(TeskStack*& pj, TeskStack* array)
{
    TeskStack* pile = pj->AddStack();
    TeskVar* target = nullptr;
    if (!ExecuteVar(target, array, nullptr, false))
        return false;
    if (pile->IfStep())
        return false;
    if (target != nullptr)
    {
        TeskVar* value = pj->GetVar();
        if (value != nullptr)
        {
            if (value->GetType() == TeskTypPointer && !ClassesRelated(value->GetClass(), target->GetClass()))
            {
                pile->SetError(TeskErrBadType1, &m_token);
                return pj->Return(pile);
            }
            target->SetVal(value);
        }
        pile->SetCopyVar(target);
    }
    return pj->Return(pile);
}

void TeskLeftExpr::RestoreStateVar(TeskStack*& pile, bool main)
{
    pile = pile->RestoreStack(this);
    if (pile == nullptr)
        return;
    if (m_next3 != nullptr)
        m_next3->RestoreStateVar(pile, main);
}

// Assignment ---------------------------------------------------------------------------------

namespace
{
bool IsAssignmentOperator(int type)
{
    switch (type)
    {
    case ID_ASS: case ID_ASSADD: case ID_ASSSUB: case ID_ASSMUL: case ID_ASSDIV: case ID_ASSMODULO:
    case ID_ASSAND: case ID_ASSXOR: case ID_ASSOR: case ID_ASSSL: case ID_ASSSR: case ID_ASSASR:
        return true;
    default:
        return false;
    }
}

// Whether an assignment operator follows the target syntax that starts at p (a name, then
// bracketed indexes and ".name" links). Deciding this on the tokens alone lets the compiler try
// the target only where an assignment can be: trying it everywhere compiles every index
// expression twice, which doubles at each level of nested indexes.
bool AssignmentFollows(TeskToken* p)
{
    // An operator with nothing before it is an assignment without a target.
    if (IsAssignmentOperator(p->GetType()))
        return true;
    if (p->GetType() != TokenTypVar)
        return false;
    p = p->GetNext();
    while (p != nullptr)
    {
        int type = p->GetType();
        if (type == ID_OPBRK)
        {
            int depth = 0;
            do
            {
                type = p->GetType();
                if (type == TokenTypNone)
                    return false;
                if (type == ID_OPBRK || type == ID_OPENPAR)
                    depth++;
                if (type == ID_CLBRK || type == ID_CLOSEPAR)
                    depth--;
                p = p->GetNext();
            } while (p != nullptr && depth > 0);
            continue;
        }
        if (type == ID_DOT)
        {
            p = p->GetNext();
            if (p == nullptr || p->GetType() != TokenTypVar)
                return false;
            p = p->GetNext();
            continue;
        }
        return IsAssignmentOperator(type);
    }
    return false;
}

// Whether an access chain reaches an element of an array. While compiling, one placeholder
// stands for every element, so its defined state tells nothing of the element written: whether
// that one holds a value is known only when the program runs.
bool ReachesElement(TeskInstr* link)
{
    for (; link != nullptr; link = link->GetNext3())
        if (dynamic_cast<TeskIndexExpr*>(link) != nullptr)
            return true;
    return false;
}

// The operator of a compound assignment.
int OperatorOf(int assignment)
{
    switch (assignment)
    {
    case ID_ASSADD: return ID_ADD;
    case ID_ASSSUB: return ID_SUB;
    case ID_ASSMUL: return ID_MUL;
    case ID_ASSDIV: return ID_DIV;
    case ID_ASSMODULO: return ID_MODULO;
    case ID_ASSAND: return ID_AND;
    case ID_ASSOR: return ID_OR;
    case ID_ASSXOR: return ID_XOR;
    case ID_ASSSL: return ID_SL;
    case ID_ASSSR: return ID_SR;
    case ID_ASSASR: return ID_ASR;
    default: return 0;
    }
}

// Whether the target's type defines the compound operation for the value's type.
bool CompoundDefined(int op, int target, int value)
{
    bool number = target <= TeskTypDouble && value <= TeskTypDouble;
    bool integers = target <= TeskTypLong && value <= TeskTypLong;
    switch (op)
    {
    case ID_ASSADD:
        return number || target == TeskTypString;
    case ID_ASSSUB: case ID_ASSMUL: case ID_ASSDIV: case ID_ASSMODULO:
        return number;
    case ID_ASSAND: case ID_ASSOR: case ID_ASSXOR:
        return integers || (target == TeskTypBoolean && value == TeskTypBoolean);
    case ID_ASSSL: case ID_ASSSR: case ID_ASSASR:
        return integers;
    default:
        return true;
    }
}
} // namespace

TeskExpression::TeskExpression()
{
    m_nodeName = "TeskExpression";
}

TeskExpression::~TeskExpression()
{
    DeleteNode(m_target);
    DeleteNode(m_value);
}

TeskInstr* TeskExpression::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskToken* start = p;
    if (AssignmentFollows(p))
    {
        TeskExpression* inst = new TeskExpression();
        inst->m_target = TeskLeftExpr::Compile(p, stack);
        inst->SetToken(p);
        int op = p->GetType();
        if (stack->IsOk() && IsAssignmentOperator(op))
        {
            p = p->GetNext();
            if (inst->m_target == nullptr)
            {
                stack->SetError(TeskErrBadLeft, p->GetEnd());
                delete inst;
                return nullptr;
            }
            inst->m_value = TeskExpression::Compile(p, stack);
            if (inst->m_value == nullptr)
            {
                // An assignment without a value is no statement to skip silently.
                if (stack->IsOk())
                    stack->SetError(TeskErrNoTerminator, p->GetStart());
                delete inst;
                return nullptr;
            }
            TeskTypResult valueType = stack->GetTypResult();
            TeskVar* var = nullptr;
            if (!inst->m_target->ExecuteVar(var, stack) || var == nullptr)
            {
                delete inst;
                return nullptr;
            }
            if (op != ID_ASS && var->GetInit() != TeskDefined && !ReachesElement(inst->m_target->GetNext3()))
            {
                stack->SetError(TeskErrNotInit, start);
                delete inst;
                return nullptr;
            }
            TeskTypResult targetType = var->GetTypResult();
            int target = targetType.GetType();
            int value = valueType.GetType();
            if (op == ID_ASSADD && (target == TeskTypBoolean || target == TeskTypPointer))
                targetType.SetType(-1);
            if ((op == ID_ASSSUB || op == ID_ASSMUL || op == ID_ASSDIV || op == ID_ASSMODULO) && target > TeskTypDouble)
                targetType.SetType(-1);
            if (!TypeCompatible(valueType, targetType, op) || (op != ID_ASS && !CompoundDefined(op, target, value)))
            {
                stack->SetError(TeskErrBadType1, &inst->m_token);
                delete inst;
                return nullptr;
            }
            inst->m_storesLiteral = op == ID_ASS && dynamic_cast<TeskLiteral*>(inst->m_value) != nullptr;
            inst->m_operator = OperatorOf(op);
            if (op == ID_ASS)
            {
                bool references = value == TeskTypPointer && var->GetType(1) == TeskTypPointer;
                var->SetInit(references ? TeskDefinedWithInstances : TeskDefined);
            }
            if (op == ID_ASS && target == TeskTypPointer && inst->m_target->GetNext3() == nullptr &&
                dynamic_cast<TeskExprNull*>(inst->m_value) != nullptr)
            {
                inst->m_storesNull = true;
                inst->SetFastEntry(5);
            }
            // Its own frame, the target's, the value's and the store's, and a frame of the
            // target found again.
            int chainFrames = 0;
            bool chainPure = true;
            if (TeskIsScalarType(target) && TeskFastChain::Fits(inst->m_target->GetNext3(), chainFrames, chainPure))
            {
                inst->SetFast(5 + chainFrames, {inst->m_value});
                inst->m_links = TeskFastChain::Count(inst->m_target->GetNext3());
                inst->m_oneField = inst->m_links == 1 && dynamic_cast<TeskFieldExpr*>(inst->m_target->GetNext3()) != nullptr;
                if (inst->m_links == 0)
                    inst->m_hostValue = dynamic_cast<TeskInstrCall*>(inst->m_value);
            }
            // A method call on a variable is a link of it: a value without one is no such call.
            TeskInstr* link = inst->m_value != nullptr ? inst->m_value->GetNext3() : nullptr;
            TeskExprVar* call = link != nullptr ? dynamic_cast<TeskExprVar*>(inst->m_value) : nullptr;
            TeskInstrMethode* method = call != nullptr ? dynamic_cast<TeskInstrMethode*>(link) : nullptr;
            if (TeskIsScalarType(target) && inst->m_target->GetNext3() == nullptr && method != nullptr &&
                !method->TakesArguments() && method->GetNext3() == nullptr)
                inst->m_call = call;
            return inst;
        }
        delete inst;
    }

    int errStart, errEnd;
    int error = stack->GetError(errStart, errEnd);
    p = start;
    TeskCStack::SetError(0, 0);
    TeskInstr* i = TeskTwoOpExpr::Compile(p, stack);
    if (i != nullptr && error == 0 && p->GetType() == ID_ASS && start->GetType() == TokenTypVar)
    {
        // The target was not tried (no assignment operator follows its syntax), but the text
        // assigns to it: a field the program may not write is reported as such.
        TeskToken* q = start;
        TeskCStack* probe = stack->TokenStack();
        delete TeskLeftExpr::Compile(q, probe);
        error = probe->GetError(errStart, errEnd);
        delete probe;
        TeskCStack::SetError(0, 0);
    }
    if (i != nullptr && error == TeskErrPrivate && p->GetType() == ID_ASS)
        stack->ResetError(error, errStart, errEnd);
    return i;
}

inline bool TeskExpression::CombineInts(TeskVar* old, TeskVar* value, int32_t& computed, int& err, bool& defined) const
{
    defined = old->GetInit() != TeskUndefined;
    int op = m_operator;
    bool operates = (op != ID_DIV && op != ID_MODULO) || defined;
    int code = operates ? TeskIntOperate(op, static_cast<TeskVarInt*>(old)->GetValInt(),
                                         static_cast<TeskVarInt*>(value)->GetValInt(), computed)
                        : -1;
    err = std::max(code, 0);
    return code == 0;
}

inline bool TeskExpression::StoreInts(TeskVar* target, TeskVar* old, TeskVar* value) const
{
    if (target->GetKind() != TeskVarKind::Int || old->GetKind() != TeskVarKind::Int ||
        value->GetKind() != TeskVarKind::Int)
        return false;
    int32_t computed = 0;
    int err = 0;
    bool defined = true;
    if (!CombineInts(old, value, computed, err, defined) || !defined)
        return false;
    static_cast<TeskVarInt*>(target)->StoreResult(computed, TeskDefined);
    return true;
}

TeskVar* TeskExpression::Combine(TeskVar* old, TeskVar* value, int& err, bool& defined)
{
    defined = old->GetInit() != TeskUndefined;
    int op = m_operator;
    if (old->GetKind() == TeskVarKind::Int && value->GetKind() == TeskVarKind::Int)
    {
        // Integers on integers: the operation without asking the values.
        TeskVarInt* result = new TeskVarInt(TeskVarName());
        int32_t computed = 0;
        if (CombineInts(old, value, computed, err, defined))
            result->Store(computed);
        return result;
    }
    int type = old->GetType();
    TeskVar* result = TeskIsScalarType(type) ? TeskVar::CreateValue(type) : TeskVar::Create("", old->GetTypResult(2));
    err = 0;
    // Values of kinds the operator does not work on: the result stays undefined. The result
    // takes the target's kind, so only a string or a number adds.
    bool adds = type == TeskTypString || (type >= TeskTypByte && type <= TeskTypDouble);
    if (!TeskOperandsFit(op, type, value->GetType()) || (op == ID_ADD && !adds))
    {
        err = TeskErrBadType2;
        return result;
    }
    // A division of nothing leaves the result undefined without an error of its own.
    if ((op != ID_DIV && op != ID_MODULO) || defined)
        err = std::max(TeskOperate(op, result, old, value), 0);
    return result;
}

void TeskExpression::ReportFailure(int err, bool defined) const
{
    if (err != 0)
        TeskStack::SetError(err, &m_token);
    if (!defined)
        TeskStack::SetError(TeskErrNotInit, m_target->GetToken());
}

TeskVar* TeskExpression::CombineReported(TeskVar* old, TeskVar* value)
{
    int err = 0;
    bool defined = true;
    TeskVar* result = Combine(old, value, err, defined);
    ReportFailure(err, defined);
    return result;
}

void TeskExpression::LeaveStored(TeskStack* frame, TeskVar* target, int limit)
{
    if (TeskShared().run.timer > limit && TeskStack::IsOk())
        frame->SetVar(nullptr);
    else
        frame->SetCopyVar(target);
}

bool TeskExpression::Assign(TeskStack* pj, int depth, TeskVar** copy, int limit)
{
    TeskRunState& run = TeskShared().run;
    TeskFastChain chain;
    bool valuePure = m_value->IsPure();
    TeskVar* target = m_target->FindFast(pj, chain, !valuePure);
    if (target == nullptr)
        return false;
    int links = m_links;
    bool compound = m_token.GetType() != ID_ASS;
    // The node's first frame keeps the old value, which a compound operation reads after the
    // value: the variable itself serves when the value cannot change it. A scalar variable of
    // the frames that the value leaves as it is serves too, and is copied only when the value
    // suspends (the frame keeps the old value then).
    bool keepsTarget = valuePure || (links == 0 && target->GetKind() != TeskVarKind::Other &&
                                     m_value->KeepsFrameVariables());
    TeskVar* old = !keepsTarget ? TeskStack::CopyOf(target) : nullptr;
    run.timer--;
    // The value runs on the frame after the target's and its chain's.
    bool ownsValue = true;
    TeskVar* value = nullptr;
    if (!m_value->EvaluateRead(pj, depth + 3 + links, value, ownsValue))
    {
        if (TeskStack::IsOk())
        {
            if (old == nullptr && !valuePure)
                old = TeskStack::CopyOf(target);
            pj->Materialize(depth + 1, this, false, 1, old);
            pj->Materialize(depth + 2, m_target, false, 0, nullptr);
            chain.Materialize(m_target->GetNext3(), pj, depth + 3);
            pj->Materialize(depth + 3 + links, nullptr, false, 0, nullptr);
        }
        else
            delete old;
        return false;
    }
    run.timer--;
    // A value that a call without one left would fail as on a frame.
    if (compound && value == nullptr)
    {
        delete old;
        TeskStack::SetError(TeskErrNotInit, &m_token);
        return false;
    }
    // Integers on an integer variable store their result straight into it, as SetVal from a
    // combined value would: the value (0 and undefined when the operation failed), no constant.
    bool storesInt = false;
    int32_t computed = 0;
    int computedState = TeskUndefined;
    if (compound)
    {
        int err = 0;
        bool defined = true;
        TeskVar* left = old != nullptr ? old : target;
        TeskVar* combined = nullptr;
        if (left->GetKind() == TeskVarKind::Int && value->GetKind() == TeskVarKind::Int)
        {
            storesInt = true;
            if (CombineInts(left, value, computed, err, defined))
                computedState = TeskDefined;
            else
                computed = 0;
        }
        else
            combined = Combine(left, value, err, defined);
        ReportFailure(err, defined);
        if (ownsValue)
            delete value;
        value = combined;
        ownsValue = true;
    }
    run.timer--;
    // The store finds its target again, with the index values it had, as it happens even when
    // the operation failed. Through one field, after a value that changed no variable, it
    // finds the same one: finding a scalar field counts no step and refreshes no object.
    if (links > 0 && !(valuePure && m_oneField))
    {
        TeskVar* found = m_target->FindFastAgain(pj, chain);
        if (found == nullptr)
        {
            if (ownsValue)
                delete value;
            delete old;
            return false;
        }
        target = found;
    }
    if (storesInt && target->GetKind() == TeskVarKind::Int)
        static_cast<TeskVarInt*>(target)->StoreResult(computed, computedState);
    else if (storesInt)
    {
        TeskVarInt result{TeskVarName()};
        if (computedState == TeskDefined)
            result.Store(computed);
        target->SetVal(&result);
    }
    else if (value != nullptr)
        target->SetVal(value);
    TeskVar* stored = copy != nullptr && run.timer <= limit ? TeskStack::CopyOf(target) : nullptr;
    if (ownsValue)
        delete value;
    delete old;
    if (run.error != 0)
    {
        delete stored;
        return false;
    }
    if (copy != nullptr)
        *copy = stored;
    return true;
}

bool TeskExpression::StoreNull(TeskStack* pj, TeskVar*& copy, int limit)
{
    TeskFastChain chain;
    TeskVar* target = m_target->FindFast(pj, chain, false);
    if (target == nullptr)
        return false;
    // The steps of its frames, all counted before the store.
    TeskShared().run.timer -= 3;
    // A reference takes the null as SetVal would give it, without the literal's value.
    if (target->GetType() == TeskTypPointer)
        static_cast<TeskVarPointer*>(target)->TeskVarPointer::SetPointer(nullptr);
    else
    {
        TeskVar* value = nullptr;
        m_value->Evaluate(pj, 0, value);
        target->SetVal(value);
        delete value;
    }
    if (!TeskStack::IsOk())
        return false;
    copy = TeskShared().run.timer <= limit ? TeskStack::CopyOf(target) : nullptr;
    return true;
}

bool TeskExpression::Evaluate(TeskStack* pj, int depth, TeskVar*& result)
{
    return Assign(pj, depth, &result);
}

bool TeskExpression::EvaluateDiscarded(TeskStack* pj, int depth)
{
    return Assign(pj, depth, nullptr);
}

bool TeskExpression::EvaluateLimited(TeskStack* pj, int depth, TeskVar*& value, int limit)
{
    return Assign(pj, depth, &value, limit);
}

namespace
{
// The frames an assignment of a method's value takes before the call's: its own, the target's
// and the value's, then the value's own frame and the one that finds the object.
constexpr int kCallDepth = 6;
} // namespace

int TeskExpression::AssignCallWithoutFrames(TeskStack* pj)
{
    const TeskSharedState& shared = TeskShared();
    TeskRunState& run = TeskShared().run;
    if (run.initTimer <= 0 || run.error != 0 || run.tryDepth != 0 || shared.framesAlways)
        return -1;
    TeskVar* target = pj->FindVar(m_target->GetVarId());
    TeskVar* object = pj->FindVar(m_call->GetVarId());
    if (target == nullptr || target->GetKind() == TeskVarKind::Other || object == nullptr)
        return -1;
    TeskInstrMethode* call = static_cast<TeskInstrMethode*>(m_call->GetNext3());
    TeskFunction* method = call->MethodWithoutFrames(object, pj, kCallDepth);
    if (method == nullptr)
        return -1;
    if (!AssignCall(pj, target, object, method))
        return 0;
    pj->SetFastResult(TeskStack::CopyOf(target));
    return 1;
}

bool TeskExpression::AssignCall(TeskStack* pj, TeskVar* target, TeskVar* object, TeskFunction* method)
{
    TeskRunState& run = TeskShared().run;
    TeskInstrMethode* call = static_cast<TeskInstrMethode*>(m_call->GetNext3());
    // From here on as with the frames: the target's old value is the variable itself, which
    // the call cannot reach; the object is refreshed as the value's frame finds it.
    object->Maj(run.user, false);
    run.timer--;
    TeskVar* value = nullptr;
    bool owned = true;
    if (!call->CallWithoutFrames(method, object, pj, kCallDepth, value, owned))
        return false;
    run.timer--;
    bool stored = false;
    if (m_token.GetType() != ID_ASS)
    {
        if (value == nullptr)
        {
            TeskStack::SetError(TeskErrNotInit, &m_token);
            return false;
        }
        stored = StoreInts(target, target, value);
        if (!stored)
        {
            TeskVar* result = CombineReported(target, value);
            if (owned)
                delete value;
            value = result;
            owned = true;
        }
    }
    run.timer--;
    // Where the operation failed, the target's frames still store what it gave.
    if (!stored && value != nullptr)
        target->SetVal(value);
    if (owned)
        delete value;
    return run.error == 0;
}

int TeskExpression::ResumeAfterHostCall(TeskStack* pj, TeskStack*& pile1, TeskStack*& pile2, TeskVar*& target,
                                        int limit)
{
    TeskStack* done = TeskStack::DoneMarker();
    TeskStack* first = pj->GetChild();
    if (first == nullptr || first == done || first->GetState() != 1)
        return -1;
    TeskStack* found = first->GetChild();
    if (found == nullptr || found == done)
        return -1;
    TeskStack* value = found->GetChild();
    if (value == nullptr || value == done || value->GetState() != 0)
        return -1;
    TeskVar* var = m_target->FindPlain(found);
    if (var == nullptr)
        return -1;
    // The call's Execute on a frame with a child, as the value's frame has.
    TeskStack* frame = m_hostValue->FinishedHostCall(value);
    if (frame == nullptr)
        return -1;
    pile1 = first;
    pile2 = value;
    target = var;
    // The direct store of Execute, from the frame that holds the call's value.
    TeskVar* old = first->GetVar();
    TeskVar* result = frame->GetVar();
    if (m_token.GetType() != ID_ASS && TeskStack::IsOk() && old != nullptr && result != nullptr &&
        value->GetSecondChild() == nullptr && !value->IsSpare() && StoreInts(var, old, result))
    {
        value->IncState();
        first->IncState();
        LeaveStored(value, var, limit);
        return 2;
    }
    if (!value->Return(frame))
        return 0;
    value->IncState();
    return 1;
}

bool TeskExpression::Execute(TeskStack*& pj)
{
    return Run(pj, kValueKept);
}

bool TeskExpression::ExecuteDiscarded(TeskStack*& pj, int limit)
{
    return Run(pj, limit);
}

inline bool TeskExpression::Run(TeskStack*& pj, int limit)
{
    if (CanRunFast(pj))
    {
        // A null stored runs only as a statement on its frame, never inside a run without frames.
        TeskVar* value = nullptr;
        if (!(m_storesNull ? StoreNull(pj, value, limit) : Assign(pj, 0, &value, limit)))
            return false;
        pj->SetFastResult(value);
        return true;
    }
    if (m_call != nullptr && pj->GetChild() == nullptr)
    {
        int done = AssignCallWithoutFrames(pj);
        if (done >= 0)
            return done == 1;
    }
    TeskRunState& run = TeskShared().run;
    TeskStack* pile1 = nullptr;
    TeskStack* pile2 = nullptr;
    TeskVar* target = nullptr;
    // Runs that always take frames, the reference of the resumption tests, take the whole walk.
    int resumed =
        m_hostValue != nullptr && !TeskShared().framesAlways ? ResumeAfterHostCall(pj, pile1, pile2, target, limit) : -1;
    if (resumed == 0)
        return false;
    if (resumed == 2)
        return pj->Return(pile2);
    if (resumed < 0)
    {
        TeskStack* pile = pj->AddStack(this);
        pile1 = pile;
        if (!m_target->ExecuteVar(target, pile, nullptr, false))
            return false;
        if (pile1->GetState() == 0)
        {
            // The old value serves a compound operation, and a saved state of a stop before the
            // store. A literal stored outside step mode stops nowhere: nothing reads it then.
            if (!m_storesLiteral || run.initTimer <= 0)
                pile1->SetCopyVar(target);
            pile1->IncState();
        }
        pile2 = pile->AddStack();
        if (pile2->GetState() == 0)
        {
            if (m_value != nullptr && !m_value->Execute(pile2))
                return false;
            pile2->IncState();
        }
    }
    // A plain variable of a number, boolean or string takes the value as its frames would store
    // it (they count no step and stop only in step mode), without them.
    bool direct = m_target->GetNext3() == nullptr && target->GetKind() != TeskVarKind::Other && run.initTimer > 0 &&
                  pile2->GetChild() == nullptr && pile2->GetSecondChild() == nullptr && !pile2->IsSpare();
    if (pile1->GetState() == 1)
    {
        if (m_token.GetType() != ID_ASS)
        {
            TeskVar* old = pile1->GetVar();
            // A frame restored from a damaged saved state can lack a value its state promises.
            if (old == nullptr || pile2->GetVar() == nullptr)
            {
                pile2->SetError(TeskErrNotInit, &m_token);
                return pj->Return(pile2);
            }
            if (direct && run.error == 0 && StoreInts(target, old, pile2->GetVar()))
            {
                pile1->IncState();
                LeaveStored(pile2, target, limit);
                return pj->Return(pile2);
            }
            pile2->SetVar(CombineReported(old, pile2->GetVar()));
        }
        pile1->IncState();
    }
    if (direct && run.error == 0)
    {
        if (pile2->GetVar() != nullptr)
            target->SetVal(pile2->GetVar());
        LeaveStored(pile2, target, limit);
        return pj->Return(pile2);
    }
    if (!m_target->Execute(pile2, pile1))
        return false;
    return pj->Return(pile2);
}

void TeskExpression::RestoreState(TeskStack*& pj, bool main)
{
    TeskStack* pile = RestoredFrame(pj, main);
    if (pile == nullptr)
        return;
    if (pile->GetState() == 0)
    {
        m_target->RestoreStateVar(pile, true);
        return;
    }
    m_target->RestoreStateVar(pile, false);
    if (pile == nullptr)
        return;
    TeskStack* pile2 = pile->RestoreStack();
    if (pile2 != nullptr && pile2->GetState() == 0 && m_value != nullptr)
        m_value->RestoreState(pile2, true);
    else if (pile2 != nullptr)
        pile2->RestoreStack(); // where step mode stops before the value is stored
}
