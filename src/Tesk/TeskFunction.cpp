// Functions: definitions and their parameters, the choice among functions of one name,
// calls and return.
#include "Tesk/TeskFunction.h"

#include "Tesk/TeskCStack.h"
#include "Tesk/TeskDeclInstr.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskExprInstr.h"
#include "Tesk/TeskInstr.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskStack.h"
#include "Tesk/TeskVar.h"

#include <vector>

namespace
{
TeskFunction* g_publicList = nullptr; // public functions of all programs, newest first
} // namespace

// Types ------------------------------------------------------------------------------------

TeskTypResult ArrayType(TeskToken*& p, TeskCStack* stack, TeskTypResult type)
{
    int dimensions = 0;
    while (IsOfType(p, ID_OPBRK))
    {
        if (!IsOfType(p, ID_CLBRK))
        {
            stack->SetError(TeskErrCloseIndex, p->GetStart());
            return TeskTypResult(-1);
        }
        // Types nest no deeper than array declarations do.
        if (++dimensions > TeskInstArray::kMaxDimensions)
        {
            stack->SetError(TeskErrOutArray, p);
            return TeskTypResult(-1);
        }
        type = TeskTypResult(TeskTypArrayPointer, type);
    }
    return type;
}

TeskTypResult TypeParam(TeskToken*& p, TeskCStack* stack)
{
    switch (p->GetType())
    {
    case ID_INT:
        p = p->GetNext();
        return ArrayType(p, stack, TeskTypResult(TeskTypInt));
    case ID_FLOAT:
        p = p->GetNext();
        return ArrayType(p, stack, TeskTypResult(TeskTypFloat));
    case ID_BOOLEAN:
    case ID_BOOL:
        p = p->GetNext();
        return ArrayType(p, stack, TeskTypResult(TeskTypBoolean));
    case ID_STRING:
        p = p->GetNext();
        return ArrayType(p, stack, TeskTypResult(TeskTypString));
    case ID_VOID:
        p = p->GetNext();
        return TeskTypResult(TeskTypVoid);
    default:
        // A class name as a type comes with the class registry.
        return TeskTypResult(-1);
    }
}

// Parameters -------------------------------------------------------------------------------

TeskDefParam::~TeskDefParam()
{
    TeskDefParam* p = m_nextParam;
    m_nextParam = nullptr;
    while (p != nullptr)
    {
        TeskDefParam* next = p->m_nextParam;
        p->m_nextParam = nullptr;
        delete p;
        p = next;
    }
}

TeskDefParam* TeskDefParam::Compile(TeskToken*& p, TeskCStack* stack)
{
    stack->SetStartError(p->GetStart());
    if (!IsOfType(p, ID_OPENPAR))
    {
        stack->SetError(TeskErrOpenPar, p->GetStart());
        return nullptr;
    }
    TeskDefParam* list = nullptr;
    TeskDefParam* last = nullptr;
    int count = 0;
    while (!IsOfType(p, ID_CLOSEPAR))
    {
        TeskDefParam* param = new TeskDefParam();
        if (list == nullptr)
            list = param;
        else
            last->m_nextParam = param;
        last = param;
        if (++count > TeskMaxArguments)
        {
            stack->SetError(TeskErrOverParam, p);
            delete list;
            return nullptr;
        }
        param->m_typeName = p->GetString();
        param->m_type = TypeParam(p, stack);
        if (param->m_type.GetType() > 0)
        {
            TeskToken* name = p;
            param->m_token = *p;
            if (stack->IsOk() && IsOfType(p, TokenTypVar))
            {
                if (stack->CheckVarLocal(name))
                {
                    stack->SetError(TeskErrRedefVar, name);
                    delete list;
                    return nullptr;
                }
                TeskTypResult type = param->m_type;
                if (type.Eq(TeskTypArrayPointer))
                    type.SetType(TeskTypArrayBody);
                TeskVar* var = TeskVar::Create(name, type);
                var->SetInit(TeskDefinedWithInstances);
                param->m_varId = TeskVar::NextUniqNum();
                var->SetUniqNum(param->m_varId);
                stack->AddVar(var);
                if (IsOfType(p, ID_COMMA) || p->GetType() == ID_CLOSEPAR)
                    continue;
            }
            stack->SetError(TeskErrClosePar, p->GetStart());
        }
        stack->SetError(TeskErrNoType, p);
        delete list;
        return nullptr;
    }
    return list;
}

bool TeskDefParam::Execute(TeskDefParam* list, TeskVar** args, TeskStack*& pj)
{
    int i = 0;
    for (TeskDefParam* p = list; p != nullptr; p = p->m_nextParam)
    {
        TeskVar* var = TeskVar::Create(&p->m_token, p->m_type);
        TeskVar* arg = args != nullptr ? args[i] : nullptr;
        if (arg != nullptr)
        {
            switch (p->m_type.GetType())
            {
            case TeskTypInt:
            case TeskTypBoolean:
                var->SetValInt(arg->GetValInt());
                break;
            case TeskTypFloat:
                var->SetValFloat(arg->GetValFloat());
                break;
            case TeskTypString:
                var->SetValString(arg->GetValString());
                break;
            case TeskTypArrayPointer:
            case TeskTypPointer:
                var->SetPointer(arg->GetPointer());
                break;
            default:
                // Intrinsic instances are copied with their class.
                break;
            }
            i++;
        }
        var->SetUniqNum(p->m_varId);
        pj->AddVar(var);
    }
    return true;
}

void TeskDefParam::RestoreState(TeskDefParam* list, TeskStack*& pj, bool)
{
    for (TeskDefParam* p = list; p != nullptr; p = p->m_nextParam)
    {
        TeskVar* var = pj->FindVar(p->m_token.GetString().CStr());
        if (var != nullptr)
            var->SetUniqNum(p->m_varId);
    }
}

// Definitions ------------------------------------------------------------------------------

TeskFunction::TeskFunction() = default;

TeskFunction::~TeskFunction()
{
    if (m_inPublicList)
    {
        if (m_prevPublic != nullptr)
            m_prevPublic->m_nextPublic = m_nextPublic;
        else
            g_publicList = m_nextPublic;
        if (m_nextPublic != nullptr)
            m_nextPublic->m_prevPublic = m_prevPublic;
    }
    delete m_params;
    DeleteNode(m_block);
    // The functions of a program: without recursion.
    TeskFunction* p = m_nextFunc;
    m_nextFunc = nullptr;
    while (p != nullptr)
    {
        TeskFunction* next = p->m_nextFunc;
        p->m_nextFunc = nullptr;
        delete p;
        p = next;
    }
}

TeskFunction* TeskFunction::GetPublicList()
{
    return g_publicList;
}

void TeskFunction::AddPublic(TeskFunction* function)
{
    if (function->m_inPublicList)
        return;
    function->m_nextPublic = g_publicList;
    function->m_prevPublic = nullptr;
    if (g_publicList != nullptr)
        g_publicList->m_prevPublic = function;
    g_publicList = function;
    function->m_inPublicList = true;
}

void TeskFunction::AddNext(TeskFunction* function)
{
    TeskFunction* p = this;
    while (p->m_nextFunc != nullptr)
        p = p->m_nextFunc;
    p->m_nextFunc = function;
}

bool TeskFunction::CheckParam(TeskDefParam* params)
{
    TeskDefParam* mine = m_params;
    while (mine != nullptr && params != nullptr)
    {
        if (mine->GetType() != params->GetType())
            return false;
        mine = mine->GetNext();
        params = params->GetNext();
    }
    return mine == nullptr && params == nullptr;
}

bool TeskFunction::ReadHeader(TeskToken*& p, TeskCStack* pile, TeskToken*& name)
{
    while (true)
    {
        if (IsOfType(p, ID_PUBLIC))
        {
            m_public = true;
            continue;
        }
        TeskToken* word = p;
        if (IsOfType(p, ID_EXTERN))
        {
            m_externToken = *word;
            m_extern = true;
            continue;
        }
        break;
    }
    m_retTypeToken = *p;
    m_retType = TypeParam(p, pile);
    if (m_retType.GetType() < 0)
        return false;
    name = p;
    m_token = *p;
    // A destructor is named "~" followed by its class name.
    if (IsOfType(p, ID_NOT))
    {
        TeskString destructor("~");
        destructor += p->GetString();
        m_token = TeskToken(destructor, TeskString(), name->GetStart(), p->GetEnd());
    }
    return true;
}

TeskFunction* TeskFunction::Compile1(TeskToken*& p, TeskCStack* stack, TeskClass* pClass)
{
    TeskCStack* pile = stack->TokenStack(p, true);
    TeskFunction* func = new TeskFunction();
    func->m_funcId = TeskVar::NextUniqNum();
    TeskToken* name = nullptr;
    if (func->ReadHeader(p, pile, name))
    {
        if (IsOfType(p, TokenTypVar))
        {
            if (IsOfType(p, ID_DBLDOTS))
            {
                // A method defined outside its class: no class of that name is registered.
                pile->SetError(TeskErrNoClass, name);
            }
            else
            {
                func->m_params = TeskDefParam::Compile(p, pile);
                if (pile->IsOk())
                {
                    bool exists = pClass == nullptr && stack->CheckCall(name, func->m_params);
                    if (exists)
                        pile->SetError(TeskErrRedefFunc, name);
                    else if (IsOfType(p, ID_OPBLK))
                    {
                        // The body is compiled in the second pass: skip it.
                        int level = 1;
                        while (level > 0 && p->GetType() != TokenTypNone)
                        {
                            int type = p->GetType();
                            p = p->GetNext();
                            if (type == ID_OPBLK)
                                level++;
                            if (type == ID_CLBLK)
                                level--;
                        }
                        return stack->ReturnFunc(func, pile);
                    }
                    else
                        pile->SetError(TeskErrOpenBlock, p->GetStart());
                }
            }
        }
        pile->SetError(TeskErrNoFunc, p);
    }
    pile->SetError(TeskErrNoType, p);
    delete func;
    return stack->ReturnFunc(nullptr, pile);
}

TeskFunction* TeskFunction::Compile(TeskToken*& p, TeskCStack* stack, TeskFunction* header, bool local)
{
    TeskFunction* func = header != nullptr ? header : new TeskFunction();
    TeskCStack* pile = stack->TokenStack(p, local);
    TeskToken* name = nullptr;
    if (func->ReadHeader(p, pile, name))
    {
        if (IsOfType(p, TokenTypVar) && p->GetType() != ID_DBLDOTS)
        {
            func->m_openParToken = *p;
            delete func->m_params;
            func->m_params = TeskDefParam::Compile(p, pile);
            if (p->GetPrev() != nullptr)
                func->m_closeParToken = *p->GetPrev();
            if (pile->IsOk())
            {
                pile->SetRetType(func->m_retType);
                func->m_openBlockToken = *p;
                DeleteNode(func->m_block);
                func->m_block = TeskBlock::Compile(p, pile, false);
                if (p != nullptr && p->GetPrev() != nullptr)
                    func->m_closeBlockToken = *p->GetPrev();
                if (pile->IsOk())
                {
                    if (func->m_public)
                        AddPublic(func);
                    return stack->ReturnFunc(func, pile);
                }
            }
        }
        pile->SetError(TeskErrNoFunc, p);
    }
    pile->SetError(TeskErrNoType, p);
    if (header == nullptr)
        delete func;
    return stack->ReturnFunc(nullptr, pile);
}

// The choice among functions ---------------------------------------------------------------

namespace
{
struct Candidate
{
    TeskFunction* function = nullptr; // the best fitting function so far
    int distance = 99999;             // its conversion cost
};

// Compares one function's parameters with the arguments: its conversion cost, or -1 when it
// does not fit (type receives the reason while nothing fitted).
int Distance(TeskDefParam* params, TeskVar** args, bool anyFound, TeskTypResult& type)
{
    int i = 0;
    int distance = 0;
    TeskDefParam* pv = params;
    TeskVar* pw = args != nullptr ? args[i++] : nullptr;
    while (pv != nullptr && pw != nullptr)
    {
        if (!TypesCompatibles(pv->GetTypResult(), pw->GetTypResult()))
        {
            if (!anyFound)
                type.SetType(TeskErrBadParam);
            return -1;
        }
        // A widening costs the difference of the type ids, a narrowing ten times it.
        int d = pv->GetType() - pw->GetType(2);
        distance += d > 0 ? d : -10 * d;
        pv = pv->GetNext();
        pw = args[i++];
    }
    if (pw != nullptr)
    {
        if (!anyFound)
        {
            if (type.Eq(TeskErrLowParam))
                type.SetType(TeskErrNbParam);
            if (type.Eq(TeskErrUndefCall))
                type.SetType(TeskErrOverParam);
        }
        return -1;
    }
    if (pv != nullptr)
    {
        if (!anyFound)
        {
            if (type.Eq(TeskErrOverParam))
                type.SetType(TeskErrNbParam);
            if (type.Eq(TeskErrUndefCall))
                type.SetType(TeskErrLowParam);
        }
        return -1;
    }
    return distance;
}
} // namespace

TeskFunction* TeskFunction::FindLocalOrPublic(TeskFunction* list, int32_t& ident, const char* name, TeskVar** args,
                                              TeskTypResult& type, bool withPublic)
{
    type.SetType(TeskErrUndefCall);
    if (ident != 0)
    {
        for (TeskFunction* pt = list; pt != nullptr; pt = pt->m_nextFunc)
            if (pt->m_funcId == ident)
            {
                type = pt->m_retType;
                return pt;
            }
        for (TeskFunction* pt = g_publicList; pt != nullptr; pt = pt->m_nextPublic)
            if (pt->m_funcId == ident)
            {
                type = pt->m_retType;
                return pt;
            }
    }
    if (name == nullptr)
        return nullptr;

    Candidate best;
    auto consider = [&](TeskFunction* pt) {
        if (pt->m_token.GetString() != name)
            return false;
        int distance = Distance(pt->m_params, args, best.function != nullptr, type);
        if (distance < 0)
            return false;
        if (distance == 0)
        {
            best.function = pt;
            best.distance = 0;
            return true;
        }
        if (distance < best.distance)
        {
            best.function = pt;
            best.distance = distance;
        }
        return false;
    };
    bool exact = false;
    for (TeskFunction* pt = list; pt != nullptr && !exact; pt = pt->m_nextFunc)
        exact = consider(pt);
    if (withPublic)
        for (TeskFunction* pt = g_publicList; pt != nullptr && !exact; pt = pt->m_nextPublic)
            exact = consider(pt);
    if (best.function == nullptr)
        return nullptr;
    ident = best.function->m_funcId;
    type = best.function->m_retType;
    return best.function;
}

TeskTypResult TeskFunction::CompileCall(TeskFunction* list, const char* name, TeskVar** args, int32_t& ident)
{
    ident = 0;
    TeskTypResult type;
    if (FindLocalOrPublic(list, ident, name, args, type) == nullptr)
        return TeskTypResult(-type.GetType());
    return type;
}

// Calls ------------------------------------------------------------------------------------

int TeskFunction::DoCall(int32_t& ident, const char* name, TeskVar** args, TeskStack* stack, TeskToken* token)
{
    TeskTypResult type;
    TeskFunction* pt = FindLocalOrPublic(this, ident, name, args, type);
    if (pt == nullptr)
        return -1;
    TeskStack* frame = stack->AddStack(pt, true);
    if (frame->IsSpare())
        return 0;
    frame->SetBotCall(pt->m_program);
    if (frame->IfStep())
        return 0;
    TeskStack* params = frame->AddStack(nullptr, true);
    if (frame->GetState() == 0)
    {
        // "this" of a function defined for a class comes with classes.
        if (!TeskDefParam::Execute(pt->m_params, args, params))
            return 0;
        frame->IncState();
    }
    bool done = pt->m_block == nullptr || pt->m_block->Execute(params);
    if (TeskStack::GetError() == -3)
        done = params->GetRetVar(done);
    else if (done)
        params->SetVar(nullptr); // a body that ends without "return" gives no value
    if (!done)
    {
        if (!TeskStack::IsOk() && TeskStack::GetError() > 0 && pt->m_program != m_program && token != nullptr)
            TeskStack::SetPosError(token);
        return 0;
    }
    return stack->Return(params) ? 1 : 0;
}

void TeskFunction::RestoreCall(int32_t& ident, const char* name, TeskVar** args, TeskStack* stack)
{
    TeskTypResult type;
    TeskFunction* pt = FindLocalOrPublic(this, ident, name, args, type);
    if (pt == nullptr)
        return;
    TeskStack* frame = stack->RestoreStack(pt);
    if (frame == nullptr)
        return;
    frame->SetBotCall(pt->m_program);
    TeskStack* params = frame->RestoreStack(nullptr);
    if (params == nullptr)
        return;
    TeskDefParam::RestoreState(pt->m_params, params, true);
    if (frame->GetState() == 0)
        return;
    if (pt->m_block != nullptr)
        pt->m_block->RestoreState(params, true);
}

bool TeskFunction::Execute(TeskVar** args, TeskStack*& pj, TeskVar*)
{
    TeskStack* pile = pj->AddStack(this, true);
    if (pile->IsSpare())
        return false;
    pile->SetBotCall(m_program);
    if (pile->GetState() == 0)
    {
        if (!TeskDefParam::Execute(m_params, args, pile))
            return false;
        pile->IncState();
    }
    // State 1 declares "this" for a function defined for a class; that comes with classes.
    if (pile->IfStep())
        return false;
    if (m_block != nullptr && !m_block->Execute(pile))
    {
        if (TeskStack::GetError() >= 0)
            return false;
        pile->GetRetVar(true);
    }
    return pj->Return(pile);
}

void TeskFunction::RestoreState(TeskVar**, TeskStack*& pj, TeskVar*)
{
    TeskStack* pile = pj->RestoreStack(this);
    if (pile == nullptr)
        return;
    pile->SetBotCall(m_program);
    TeskDefParam::RestoreState(m_params, pile, true);
    if (m_block != nullptr)
        m_block->RestoreState(pile, true);
}

bool TeskFunction::GetPosition(int& start, int& stop, TeskGet from, TeskGet to)
{
    start = m_externToken.GetStart();
    stop = m_closeBlockToken.GetEnd();
    switch (from)
    {
    case GetPosExtern: start = m_externToken.GetStart(); break;
    case GetPosNom: start = m_token.GetStart(); break;
    case GetPosParam: start = m_openParToken.GetStart(); break;
    case GetPosBloc: start = m_openBlockToken.GetStart(); break;
    }
    switch (to)
    {
    case GetPosExtern: stop = m_externToken.GetEnd(); break;
    case GetPosNom: stop = m_token.GetEnd(); break;
    case GetPosParam: stop = m_closeParToken.GetEnd(); break;
    case GetPosBloc: stop = m_closeBlockToken.GetEnd(); break;
    }
    return true;
}

// return -----------------------------------------------------------------------------------

TeskReturn::TeskReturn()
{
    m_nodeName = "TeskReturn";
}

TeskReturn::~TeskReturn()
{
    DeleteNode(m_value);
}

TeskInstr* TeskReturn::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskToken* pp = p;
    if (!IsOfType(p, ID_RETURN))
        return nullptr;
    TeskReturn* inst = new TeskReturn();
    inst->SetToken(pp);
    TeskTypResult type = stack->GetRetType();
    if (type.GetType() == TeskTypVoid)
    {
        if (IsOfType(p, ID_SEP))
            return inst;
        stack->SetError(TeskErrBadType1, pp);
        delete inst;
        return nullptr;
    }
    inst->m_value = TeskExpression::Compile(p, stack);
    if (inst->m_value != nullptr)
    {
        TeskTypResult valueType = stack->GetTypResult(2);
        if (TypeCompatible(valueType, type, ID_ASS))
        {
            if (IsOfType(p, ID_SEP))
                return inst;
            stack->SetError(TeskErrNoTerminator, p->GetStart());
        }
    }
    stack->SetError(TeskErrBadType1, p->GetStart());
    delete inst;
    return nullptr;
}

bool TeskReturn::Execute(TeskStack*& pj)
{
    TeskStack* pile = pj->AddStack(this);
    if (pile->GetState() == 0)
    {
        if (m_value != nullptr && !m_value->Execute(pile))
            return false;
        pile->IncState();
    }
    if (pile->IfStep())
        return false;
    pile->SetBreak(3, "");
    return pj->Return(pile);
}

void TeskReturn::RestoreState(TeskStack*& pj, bool main)
{
    if (!main)
        return;
    TeskStack* pile = pj->RestoreStack(this);
    if (pile != nullptr && pile->GetState() == 0 && m_value != nullptr)
        m_value->RestoreState(pile, true);
}

// Calls by name ----------------------------------------------------------------------------

TeskInstrCall::TeskInstrCall()
{
    m_nodeName = "TeskInstrCall";
}

TeskInstrCall::~TeskInstrCall()
{
    DeleteNode(m_args);
}

TeskInstr* TeskInstrCall::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskToken* name = p;
    if (p->GetNext() == nullptr || p->GetNext()->GetType() != ID_OPENPAR)
        return nullptr;
    p = p->GetNext();
    TeskInstrCall* inst = new TeskInstrCall();
    inst->SetToken(name);
    std::vector<TeskVar*> args;
    inst->m_args = CompileParams(p, stack, args);
    if (!stack->IsOk())
    {
        stack->DeleteChild();
        delete inst;
        return nullptr;
    }
    inst->m_typRes = stack->CompileCall(name, args.data(), inst->m_funcId);
    stack->DeleteChild();
    if (inst->m_typRes.GetType() >= 20)
    {
        stack->SetError(inst->m_typRes.GetType(), name);
        delete inst;
        return nullptr;
    }
    if (inst->m_typRes.GetType() > 0)
        stack->SetVar(TeskVar::Create("", inst->m_typRes));
    else
        stack->SetVar(nullptr);
    return inst;
}

bool TeskInstrCall::Execute(TeskStack*& pj)
{
    TeskStack* pile = pj->AddStack(this);
    if (pile->StackOver())
        return pj->Return(pile);
    std::vector<TeskVar*> args;
    for (TeskInstr* p = m_args; p != nullptr; p = p->GetNext())
    {
        pile = pile->AddStack();
        if (pile->GetState() == 0)
        {
            if (!p->Execute(pile))
                return false;
            pile->SetState(1);
        }
        args.push_back(pile->GetVar());
    }
    args.push_back(nullptr);
    TeskStack* pile2 = pile->AddStack();
    if (pile2->IfStep())
        return false;
    if (!pile2->ExecuteCall(m_funcId, GetToken(), args.data(), m_typRes))
        return false;
    return pj->Return(pile2);
}

void TeskInstrCall::RestoreState(TeskStack*& pj, bool main)
{
    TeskStack* pile = RestoredFrame(pj, main);
    if (pile == nullptr)
        return;
    std::vector<TeskVar*> args;
    for (TeskInstr* p = m_args; p != nullptr; p = p->GetNext())
    {
        pile = pile->RestoreStack();
        if (pile == nullptr)
            return;
        if (pile->GetState() == 0)
        {
            p->RestoreState(pile, true);
            return;
        }
        args.push_back(pile->GetVar());
    }
    args.push_back(nullptr);
    TeskStack* pile2 = pile->RestoreStack();
    if (pile2 != nullptr)
        pile2->RestoreCall(m_funcId, GetToken(), args.data());
}
