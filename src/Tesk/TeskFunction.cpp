// Functions: definitions and their parameters, the choice among functions of one name,
// calls and return.
#include "Tesk/TeskFunction.h"

#include "Tesk/TeskCStack.h"
#include "Tesk/TeskClass.h"
#include "Tesk/TeskDeclInstr.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskExprInstr.h"
#include "Tesk/TeskInstr.h"
#include "Tesk/TeskObjectInstr.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskCall.h"
#include "Tesk/TeskStack.h"
#include "Tesk/TeskVar.h"

#include <vector>

namespace
{
// Linked both ways through m_nextPublic and m_prevPublic. A function enters by AddPublic and is
// taken out by its destructor, so no entry points at a deleted function.
TeskFunction* g_publicList = nullptr; // public functions of all programs, newest first
} // namespace

// Types ------------------------------------------------------------------------------------

TeskTypResult ArrayType(TeskToken*& p, TeskCStack* stack, TeskTypResult type)
{
    // Each "[]" wraps the type built so far in one more array pointer: "int[][]" gives an array
    // pointer to an array pointer to int. Without brackets the type comes back as it was given. On
    // failure the error is set and the type is -1.
    int dimensions = 0;
    while (IsOfType(p, ID_OPBRK))
    {
        if (!IsOfType(p, ID_CLBRK))
        {
            // A type carries no size, so anything but "]" straight after "[" is an error.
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

// Moves p past the type it reads. A word that is no type leaves p in place and gives -1 without
// setting an error, so the caller must report it; a bad array suffix also gives -1, but with the
// error already set by ArrayType.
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
        // No ArrayType here: brackets after "void" stay unread, for the caller to meet as an
        // unexpected token.
        return TeskTypResult(TeskTypVoid);
    default:
        if (p->GetType() == TokenTypVar)
        {
            TeskClass* pClass = TeskClass::Find(p->GetString());
            if (pClass != nullptr)
            {
                p = p->GetNext();
                // An intrinsic class is held by value, another class through a pointer.
                // SetFromArgument relies on the difference: it copies the first kind and shares
                // the second.
                return ArrayType(p, stack, TeskTypResult(pClass->IsIntrinsic() ? TeskTypIntrinsic : TeskTypPointer, pClass));
            }
        }
        return TeskTypResult(-1);
    }
}

// Two forms of "this": a pointer to the object programObject already refers to, or, where there is
// none, a variable of the class type itself. The caller receives the variable and puts it on a
// frame.
TeskVar* TeskMakeThis(const TeskString& className, TeskVar* programObject)
{
    TeskClass* pClass = TeskClass::Find(className);
    TeskVar* self = nullptr;
    if (programObject != nullptr && programObject->GetPointer() != nullptr)
    {
        self = TeskVar::Create(TeskVarName(TeskThisName()), TeskTypPointer, pClass);
        self->SetPointer(programObject->GetPointer());
    }
    else
        self = TeskVar::Create(TeskVarName(TeskThisName()), TeskTypResult(TeskTypClass, pClass));
    // Where Create gave no variable, a pointer without an object stands in, so that the calls
    // below have a variable to work on.
    if (self == nullptr)
        self = TeskVar::Create(TeskVarName(TeskThisName()), TeskTypPointer, pClass);
    self->SetInit(TeskDefined);
    // Compiled references to "this" carry the number -2 (see m_varId of TeskExprVar), and the
    // lookup by number finds the variable through it.
    self->SetUniqNum(-2);
    return self;
}

// Parameters -------------------------------------------------------------------------------

TeskDefParam::~TeskDefParam()
{
    // Each parameter is cut from the list before it is deleted, so its own destructor finds
    // nothing to follow. A list of 999 parameters is freed in one loop and not by 999 nested
    // destructors.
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

// Builds the parameter list and declares each parameter as a variable in stack, where the body's
// compilation finds it. Null is returned both for "()" and after an error, so a caller must ask
// stack->IsOk() and not test the pointer.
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
    if (IsOfType(p, ID_CLOSEPAR))
        return nullptr;
    // After a "," another parameter must follow: only a type can stand there.
    while (true)
    {
        // Linked into the list before anything can fail, so deleting list on an error path frees
        // this one as well.
        TeskDefParam* param = new TeskDefParam();
        if (list == nullptr)
            list = param;
        else
            last->m_nextParam = param;
        last = param;
        // The 999th parameter passes and the 1000th is refused, in step with the limit on the
        // arguments of a call.
        if (++count > TeskMaxArguments)
        {
            stack->SetError(TeskErrOverParam, p);
            delete list;
            return nullptr;
        }
        // Must be read first: TypeParam moves p past the type.
        param->m_typeName = p->GetString();
        param->m_type = TypeParam(p, stack);
        // Stricter than ReadHeader, which also accepts 0 for a return type.
        if (param->m_type.GetType() > 0)
        {
            TeskToken* name = p;
            // A copy of the name's token, since Execute and RestoreState still name the variable
            // from it at run time.
            param->m_token = *p;
            if (stack->IsOk() && IsOfType(p, TokenTypVar))
            {
                // Catches two parameters of one name, as in "(int a, float a)": the first is
                // already declared in this scope when the second is read.
                if (stack->CheckVarLocal(name))
                {
                    stack->SetError(TeskErrRedefVar, name);
                    delete list;
                    return nullptr;
                }
                TeskTypResult type = param->m_type;
                // Only the compile-time variable takes the array body type. m_type remains an
                // array pointer, the type from which Execute makes the run-time variable.
                if (type.Eq(TeskTypArrayPointer))
                    type.SetType(TeskTypArrayBody);
                TeskVar* var = TeskVar::Create(name, type);
                var->SetInit(TeskDefinedWithInstances);
                // One number ties the two halves together: the body's nodes are compiled against
                // it, and Execute gives it to the variable it makes for each call.
                param->m_varId = TeskVar::NextUniqNum();
                var->SetUniqNum(param->m_varId);
                stack->AddVar(var);
                if (IsOfType(p, ID_COMMA))
                    continue;
                if (IsOfType(p, ID_CLOSEPAR))
                    return list;
            }
            stack->SetError(TeskErrClosePar, p->GetStart());
        }
        stack->SetError(TeskErrNoType, p);
        delete list;
        return nullptr;
    }
}

namespace
{
// A parameter's value from its argument, converted to the parameter's kind.
void SetFromArgument(TeskVar* var, int type, TeskVar* arg)
{
    // The conversion lies in the getter chosen by the parameter's type: a float parameter given an
    // integer asks the integer's variable for GetValFloat.
    switch (type)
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
        // Only the pointer is handed over: parameter and argument then refer to the same array or
        // object.
        var->SetPointer(arg->GetPointer());
        break;
    case TeskTypIntrinsic:
        // An instance held by value is copied.
        if (arg->GetPointer() != nullptr)
            var->Copy(arg->GetPointer(), false);
        break;
    default:
        break;
    }
}
} // namespace

// Makes one variable per parameter on pj, in the order of the list. args is a table ended by a
// null entry, or null itself where there are no arguments, as for a destructor; a parameter
// without an argument gets its variable but no value from here.
bool TeskDefParam::Execute(TeskDefParam* list, TeskVar** args, TeskStack*& pj)
{
    int i = 0;
    for (TeskDefParam* p = list; p != nullptr; p = p->m_nextParam)
    {
        TeskVar* arg = args != nullptr ? args[i] : nullptr;
        TeskVar* var;
        // Both kinds are tested because the static_cast below is valid only for an argument that
        // really is a TeskVarInt.
        if (arg != nullptr && p->m_type.GetType() == TeskTypInt && arg->GetKind() == TeskVarKind::Int)
        {
            // The usual parameter, an integer given an integer: made with its value at once.
            TeskVarInt* value = new TeskVarInt(p->m_token);
            value->Store(static_cast<TeskVarInt*>(arg)->GetValInt());
            var = value;
        }
        else
        {
            var = TeskVar::CreateNamed(TeskVarName(&p->m_token), p->m_type);
            if (arg != nullptr)
                SetFromArgument(var, p->m_type.GetType(), arg);
        }
        // The index moves only past real arguments. Once the null entry is reached, later
        // parameters read that same entry again and not memory beyond the table.
        if (arg != nullptr)
            i++;
        var->SetUniqNum(p->m_varId);
        pj->AddVar(var);
    }
    return true;
}

// The counterpart of Execute for a restored stack: the same parameters in the same order, under
// the same names and numbers. Callers pass required as false where the saved frame had not yet
// reached the making of its parameters.
void TeskDefParam::RestoreState(TeskDefParam* list, TeskStack*& pj, bool required)
{
    for (TeskDefParam* p = list; p != nullptr; p = p->m_nextParam)
        TeskRestoreVar(pj, p->m_token.GetString(), p->m_type, p->m_varId, required);
}

// Definitions ------------------------------------------------------------------------------

TeskFunction::TeskFunction() = default;

// Leaves the public list first, then frees what the function owns: its parameters, its block and
// the functions that follow it through m_nextFunc. Deleting the first function of a program
// therefore deletes them all.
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
    // Cut off link by link, as in the parameter list, so that a long program does not nest one
    // destructor per function.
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
    // Compile can be given the same function again as its header. A second insertion would
    // overwrite its links and could close the list into a loop.
    if (function->m_inPublicList)
        return;
    function->m_nextPublic = g_publicList;
    function->m_prevPublic = nullptr;
    if (g_publicList != nullptr)
        g_publicList->m_prevPublic = function;
    g_publicList = function;
    function->m_inPublicList = true;
}

// Appends at the tail, which keeps the order of definition. That order matters: among functions of
// equal conversion cost FindLocalOrPublic keeps the one it meets first.
void TeskFunction::AddNext(TeskFunction* function)
{
    TeskFunction* p = this;
    while (p->m_nextFunc != nullptr)
        p = p->m_nextFunc;
    p->m_nextFunc = function;
}

// Two lists agree when the type numbers match position by position and both end together: (int,
// float) against (int) leaves one parameter over and gives false.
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

// "public" and "extern" may stand in either order, and then the return type must follow. False
// means there was no type; the flags already read stay set.
bool TeskFunction::ReadHeader(TeskToken*& p, TeskCStack* pile)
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
            // IsOfType has moved p on, hence the pointer saved before it. The copy serves
            // GetPosition.
            m_externToken = *word;
            m_extern = true;
            continue;
        }
        break;
    }
    m_retTypeToken = *p;
    m_retType = TypeParam(p, pile);
    return m_retType.GetType() >= 0;
}

namespace
{
// A name, or "~" and a name for a destructor; the token is consumed.
bool ReadOneName(TeskToken*& p, TeskToken& name)
{
    // Joins "~" and the name after it into one token, so a destructor is stored and looked up like
    // a function whose name happens to start with "~".
    TeskToken* first = p;
    if (IsOfType(p, ID_NOT))
    {
        if (p->GetType() != TokenTypVar)
        {
            // Back on the "~", so that the caller's error points there.
            p = first;
            return false;
        }
        TeskString destructor("~");
        destructor += p->GetString();
        // The made-up token spans the text from the "~" to the end of the name, which keeps
        // positions taken from it right.
        name = TeskToken(destructor, TeskString(), first->GetStart(), p->GetEnd());
        p = p->GetNext();
        return true;
    }
    if (p->GetType() != TokenTypVar)
        return false;
    name = *p;
    p = p->GetNext();
    return true;
}
} // namespace

bool TeskFunction::ReadName(TeskToken*& p, TeskCStack* pile, TeskToken*& name)
{
    // The first name is taken as the function's until a "::" shows that it was a class. For
    // "Car::Drive", m_token first holds "Car"; then m_ownerClass becomes "Car" and m_token is read
    // again as "Drive".
    name = p;
    if (!ReadOneName(p, m_token))
    {
        pile->SetError(TeskErrNoFunc, p);
        return false;
    }
    if (!IsOfType(p, ID_DBLDOTS))
        return true;
    // "class :: name": a method of an existing class defined outside it.
    TeskClass* pClass = TeskClass::Find(name->GetString());
    if (pClass == nullptr)
    {
        pile->SetError(TeskErrNoClass, name);
        return false;
    }
    m_ownerClass = pClass->GetName();
    // From here name marks the method and not its class, so an error such as a redefinition points
    // at the method's own name.
    name = p;
    if (!ReadOneName(p, m_token))
    {
        pile->SetError(TeskErrNoFunc, p);
        return false;
    }
    return true;
}

// The first pass: reads the header and skips the body, so that calls can be compiled against
// functions defined further down. The result is the header Compile completes in the second pass;
// null is returned after an error.
TeskFunction* TeskFunction::Compile1(TeskToken*& p, TeskCStack* stack, TeskClass* pClass)
{
    TeskCStack* pile = stack->TokenStack(p, true);
    TeskFunction* func = new TeskFunction();
    // The number by which calls remember the function. Compile leaves it alone when it is given
    // this function as its header, so calls compiled between the passes stay valid.
    func->m_funcId = TeskVar::NextUniqNum();
    if (pClass != nullptr)
        func->m_ownerClass = pClass->GetName();
    TeskToken* name = nullptr;
    if (!func->ReadHeader(p, pile))
        pile->SetError(TeskErrNoType, p);
    else if (func->ReadName(p, pile, name))
    {
        func->m_params = TeskDefParam::Compile(p, pile);
        if (pile->IsOk())
        {
            // A method is compared with those of its class, a function with those the compile
            // stack knows. The same name with other parameter types is no conflict, which is what
            // allows overloading.
            bool exists = pClass != nullptr ? pClass->CheckCall(&func->m_token, func->m_params)
                                            : stack->CheckCall(&func->m_token, func->m_params);
            if (exists)
                pile->SetError(TeskErrRedefFunc, name);
            else if (IsOfType(p, ID_OPBLK))
            {
                // The body is compiled in the second pass: skip it.
                int level = 1;
                // Counts the braces: for "{ a { b } c }" level goes 1, 2, 1, 0 and p ends just
                // past the last "}". The end of the text stops the loop too, so an unclosed body
                // raises no error in this pass.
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
    // The error paths meet here: the unfinished function is freed, and the compile stack is still
    // given back through ReturnFunc.
    delete func;
    return stack->ReturnFunc(nullptr, pile);
}

// The second pass. With a header it fills in that same function object, so pointers and numbers
// taken from it in the first pass hold; without one it makes a new function. Null is returned
// after an error.
TeskFunction* TeskFunction::Compile(TeskToken*& p, TeskCStack* stack, TeskFunction* header, bool local)
{
    TeskFunction* func = header != nullptr ? header : new TeskFunction();
    TeskCStack* pile = stack->TokenStack(p, local);
    TeskToken* name = nullptr;
    if (!func->ReadHeader(p, pile))
        pile->SetError(TeskErrNoType, p);
    else if (func->ReadName(p, pile, name))
    {
        // A method written outside its class needs the class's members declared for it, and only
        // when no class is being compiled at the moment.
        bool outsideClass = !func->m_ownerClass.IsEmpty() && TeskCStack::GetBotCall() != nullptr &&
                            !TeskCStack::GetBotCall()->IsCompilingClass();
        TeskClass* owner = outsideClass ? TeskClass::Find(func->m_ownerClass) : nullptr;
        // Has to come before the body is compiled, since the body's names are looked up in pile.
        if (owner != nullptr)
            owner->DeclareScope(pile, false, false);
        // The tokens copied in this function mark the parts of the text GetPosition reports; p
        // itself moves on.
        func->m_openParToken = *p;
        // The parameters of the first pass cannot be reused: they were declared in a compile stack
        // that is gone. Compiling them again declares them in pile, with new numbers that the body
        // is then compiled against.
        delete func->m_params;
        func->m_params = TeskDefParam::Compile(p, pile);
        if (p->GetPrev() != nullptr)
            func->m_closeParToken = *p->GetPrev();
        if (pile->IsOk())
        {
            // Set before the body, because TeskReturn::Compile checks each return against it.
            pile->SetRetType(func->m_retType);
            func->m_openBlockToken = *p;
            // A function compiled again still has its former block.
            DeleteNode(func->m_block);
            func->m_block = TeskBlock::Compile(p, pile, false);
            // What the last instruction of the body leaves behind is of no use: the result of a
            // call comes from "return" alone, and RunBody clears the value of a body that ends
            // without one.
            if (TeskListInstr* body = dynamic_cast<TeskListInstr*>(func->m_block))
                body->SetValueDiscarded();
            // After the block is in place, since m_returned points into it; this also replaces a
            // pointer into the block just deleted.
            func->FindReturnedValue();
            if (p != nullptr && p->GetPrev() != nullptr)
                func->m_closeBlockToken = *p->GetPrev();
            if (pile->IsOk())
            {
                // Entered only once the whole body has compiled, so that a new function with an
                // error does not become callable by other programs.
                if (func->m_public)
                    AddPublic(func);
                return stack->ReturnFunc(func, pile);
            }
        }
    }
    // A header belongs to the caller and survives the failure; only a function made here is freed.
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
    // Walks parameters and arguments side by side until either list ends. Whatever is left over
    // decides between a fit, too many arguments and too few.
    int i = 0;
    int distance = 0;
    TeskDefParam* pv = params;
    TeskVar* pw = args != nullptr ? args[i++] : nullptr;
    while (pv != nullptr && pw != nullptr)
    {
        if (!TypesCompatibles(pv->GetTypResult(), pw->GetTypResult()))
        {
            // A wrong type outranks a wrong count: it replaces the reason found before, and the
            // two count checks below do not change it.
            if (!anyFound)
                type.SetType(TeskErrBadParam);
            return -1;
        }
        // A widening costs the difference of the type ids, a narrowing ten times it.
        int d = pv->GetType() - pw->GetType(2);
        // A parameter type id 3 above the argument's costs 3, one 3 below costs 30, equal ids cost
        // 0. The costs of the arguments add up, here to 33, so a candidate that narrows tends to
        // lose against one that widens.
        distance += d > 0 ? d : -10 * d;
        pv = pv->GetNext();
        pw = args[i++];
    }
    if (pw != nullptr)
    {
        if (!anyFound)
        {
            // If one function had too many parameters for the call and this one has too few,
            // neither reason alone is true, and the general error about their number takes over.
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
            // The mirror of the case above, so the reason does not depend on which of the two
            // functions comes first.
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

// Looks first for the remembered ident, in list and then among the public functions, without
// looking at the arguments. Failing that, it chooses by name and conversion cost. A function found
// by name has its number written into ident, so the next call takes the first way. Where nothing
// fits, type holds the error code that says why.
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
    // A caller that passes no name wants the ident or nothing. ExecuteCall uses this to notice
    // that its ident no longer leads anywhere.
    if (name == nullptr)
        return nullptr;

    Candidate best;
    // True only for a cost of 0, which ends both loops: nothing can fit better. Other fits are
    // noted in best and the search goes on.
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
        // Strictly smaller, so a tie keeps the earlier function. As list is searched before the
        // public functions, a program's own function wins over a public one of equal cost.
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

// With an ident there is no second try by name: null tells the caller that the method is not in
// this list. The search by name leaves out the public functions, which are not methods of the
// class.
TeskFunction* TeskFunction::FindMethod(TeskFunction* list, int32_t ident, const char* name, TeskVar** args)
{
    if (ident != 0)
    {
        for (TeskFunction* pt = list; pt != nullptr; pt = pt->m_nextFunc)
            if (pt->m_funcId == ident)
                return pt;
        return nullptr;
    }
    TeskTypResult type;
    int32_t none = 0;
    return FindLocalOrPublic(list, none, name, args, type, false);
}

TeskFunction* TeskFunction::FindPublic(int32_t ident)
{
    for (TeskFunction* pt = g_publicList; pt != nullptr; pt = pt->m_nextPublic)
        if (pt->m_funcId == ident)
            return pt;
    return nullptr;
}

// The number is cleared first, which forces a choice by name and arguments. A failure comes back
// as the negated error code, which sets it apart from a result type.
TeskTypResult TeskFunction::CompileCall(TeskFunction* list, const char* name, TeskVar** args, int32_t& ident)
{
    ident = 0;
    TeskTypResult type;
    if (FindLocalOrPublic(list, ident, name, args, type) == nullptr)
        return TeskTypResult(-type.GetType());
    return type;
}

// Calls ------------------------------------------------------------------------------------

void TeskFunction::FindReturnedValue()
{
    // Cleared first, since the old value may belong to a block that has been deleted. It stays
    // null unless the body is a single return whose value can be computed without frames: "{
    // return a + b; }" may qualify, "{ int x = a; return x; }" does not, as its first instruction
    // is no return.
    m_returned = nullptr;
    TeskListInstr* list = dynamic_cast<TeskListInstr*>(m_block);
    TeskReturn* only = list != nullptr ? dynamic_cast<TeskReturn*>(list->GetFirst()) : nullptr;
    if (only == nullptr || only->GetNext() != nullptr || only->MaySuspend())
        return;
    TeskInstr* value = only->GetValue();
    if (value != nullptr && value->GetFastFrames() > 0)
        m_returned = value;
}

// RunBody has checked that m_returned is set, that the block may run this way and that the stack
// has room. False means an error, or a suspension whose frames have then been built for the
// ordinary run to go on from.
bool TeskFunction::ReturnWithoutFrames(TeskStack* params)
{
    // The block runs on the frame after params, the return on the next, the value after it:
    // the run of the block without frames, without the return's hand-over through the run state.
    TeskVar* value = nullptr;
    if (!m_returned->Evaluate(params, 2, value))
    {
        if (TeskStack::IsOk())
        {
            // The cast holds because FindReturnedValue sets m_returned only for a block that is
            // such a list.
            TeskListInstr* list = static_cast<TeskListInstr*>(m_block);
            // The offsets here are one more than the depths Evaluate counts: the return, at depth
            // 1, gets offset 2 and the block, at depth 0, offset 1. The frames below them are the
            // business of the value's own Evaluate.
            params->Materialize(2, list->GetFirst(), false, 0, nullptr);
            params->Materialize(1, list, true, 0, nullptr);
        }
        return false;
    }
    // The step TeskReturn::Evaluate would have counted, so the budget runs down alike on both
    // ways.
    TeskShared().run.timer--;
    params->SetVar(value);
    return true;
}

// The shared end of DoCall and RunMethod: 1 when the call is complete, 0 when it is suspended or
// failed. lockClass is the class whose lock the call holds, null for an unsynchronized one.
inline int TeskFunction::RunBody(TeskStack* frame, TeskStack* params, TeskStack* stack, TeskToken* token, TeskProgram* caller,
                          TeskClass* lockClass, bool returnsFast)
{
    // A body left by "return" comes back as not done with the error -3, which GetRetVar turns into
    // done. Not done without an error is a suspension: the same call is made again later and finds
    // its frames.
    bool done = false;
    if (returnsFast && m_returned != nullptr && m_block->RunsFastOn(params) && !params->IsSentinelAt(1))
        done = ReturnWithoutFrames(params);
    else
    {
        if (m_block == nullptr)
        {
            // The body is compiled in the second pass; a static initialiser can call it earlier.
            TeskStack::SetError(TeskErrUndefFunc, token != nullptr ? token : &m_token);
        }
        else
            done = m_block->Execute(params);
        // Most bodies end with a return: that path is laid out first.
        if (__builtin_expect(TeskStack::GetError() == -3, 1))
            done = params->GetRetVar(done);
        else if (done)
            params->SetVar(nullptr); // a body that ends without "return" gives no value
    }
    // Separates a failure from a suspension. Both are not done, but only a failure ends the call.
    bool stopped = !done && !TeskStack::IsOk();
    // The lock is given back on completion and on failure but kept through a suspension, when the
    // method is still running. State 2 is reached in RunMethod only after the lock was obtained.
    if (lockClass != nullptr && frame->GetState() >= 2 && (done || stopped) &&
        lockClass->HoldsLock(stack->GetBotCall(true)))
        lockClass->Unlock();
    if (!done)
    {
        // An error inside a function of another program is moved to the call, since a position in
        // that program's text would mean nothing in the caller's. Without a token, as for a
        // destructor, the position stays.
        if (stopped && TeskStack::GetError() > 0 && m_program != caller && token != nullptr)
            TeskStack::SetPosError(token);
        return 0;
    }
    return stack->Return(params) ? 1 : 0;
}

// Returns -1 when no function fits, 0 when the call is suspended or failed and 1 when it is
// complete. ExecuteCall relies on -1 to go on with its next way of looking.
int TeskFunction::DoCall(TeskFunction* list, int32_t& ident, const char* name, TeskVar** args, TeskStack* stack,
                         TeskToken* token)
{
    // The usual call: of a function of the program, by the ident the call remembers; the
    // lookup without the result type it would copy.
    TeskFunction* pt = ident != 0 ? list : nullptr;
    while (pt != nullptr && pt->m_funcId != ident)
        pt = pt->m_nextFunc;
    if (pt == nullptr)
    {
        TeskTypResult type;
        pt = FindLocalOrPublic(list, ident, name, args, type);
    }
    if (pt == nullptr)
        return -1;
    // Noted for RunBody, which compares it with the function's program to decide where an error is
    // shown.
    TeskProgram* caller = stack->GetBotCall();
    TeskStack* frame = stack->AddStack(pt, true);
    // The stack is full: leave before anything is put on the spare frame.
    if (frame->IsSpare())
        return 0;
    frame->SetBotCall(pt->m_program);
    if (frame->IfStep())
        return 0;
    // Two frames per call: the outer one carries the state and "this", the inner one the
    // parameters, and the body runs on the inner one.
    TeskStack* params = frame->AddStack(nullptr, true);
    // A suspended call enters here again with its frames in place. State 0 is the first entry
    // only, so "this" and the parameters are made once and keep their values.
    if (frame->GetState() == 0)
    {
        if (!pt->m_ownerClass.IsEmpty())
        {
            // A method of a class called as a plain function works on the object of the program at
            // the bottom of the stack; without one, TeskMakeThis makes an instance.
            TeskProgram* bottom = stack->GetBotCall(true);
            frame->AddVar(TeskMakeThis(pt->m_ownerClass, bottom != nullptr ? bottom->GetThisVar() : nullptr));
        }
        if (!TeskDefParam::Execute(pt->m_params, args, params))
            return 0;
        frame->IncState();
    }
    return pt->RunBody(frame, params, stack, token, caller, nullptr, false);
}

namespace
{
// A variable of the frame that refers to the object a method is called on.
TeskVar* ObjectCopy(TeskVar* object, const TeskString& name, int32_t ident)
{
    TeskVar* var = TeskObjectVariable(object, name, ident);
    var->SetInit(TeskDefined);
    return var;
}
} // namespace

// Serves methods and destructors. The frame's state tells how far the call has come: 0 before its
// variables are made, 1 once they are, 2 when a synchronized method also holds its class's lock.
// With objectInScope set, no "this" is added.
inline int TeskFunction::RunMethod(TeskVar* object, TeskVar** args, TeskStack* stack, TeskToken* token,
                                   TeskClass* pClass, bool objectInScope)
{
    TeskProgram* caller = stack->GetBotCall();
    TeskStack* frame = stack->AddStack(this, true);
    if (frame->IsSpare())
        return 0;
    frame->SetBotCall(m_program);
    TeskStack* params = frame->AddStack(nullptr, true);
    if (frame->GetState() == 0)
    {
        // Only a frame restored from a damaged saved state calls a method on no object.
        if (object == nullptr)
        {
            TeskStack::SetError(TeskErrNull, token);
            return 0;
        }
        if (!objectInScope)
            frame->AddVar(ObjectCopy(object, TeskThisName(), -2));
        // Not a second object: "super" refers to the same one as "this", under its own number -3.
        if (pClass->GetParent() != nullptr)
            frame->AddVar(ObjectCopy(object, TeskSuperName(), -3));
        if (!TeskDefParam::Execute(m_params, args, params))
            return 0;
        frame->IncState();
    }
    if (m_synchro && frame->GetState() == 1)
    {
        // Another program inside a synchronized method of the class: wait for the next run step.
        TeskProgram* program = stack->GetBotCall(true);
        pClass->ReleaseAbandoned(program);
        // No error is set, so this counts as a suspension. The state remains 1, and the next run
        // step skips the making of the variables and tries the lock again.
        if (!pClass->Lock(program))
            return 0;
        // Records that this frame holds the lock. RunBody and RestoreCallMethod both read it from
        // the state.
        frame->IncState();
    }
    return RunBody(frame, params, stack, token, caller, m_synchro ? pClass : nullptr, true);
}

int TeskFunction::DoCallMethod(TeskVar* object, TeskVar** args, TeskStack* stack, TeskToken* token, TeskClass* pClass)
{
    return RunMethod(object, args, stack, token, pClass, false);
}

// No arguments and no token to point an error at; RunBody allows for the missing token.
int TeskFunction::DoCallDestructor(TeskVar* object, TeskStack* stack, TeskClass* pClass)
{
    return RunMethod(object, nullptr, stack, nullptr, pClass, true);
}

// Rebuilds what DoCall had on the stack: the function's frame, then the one for the parameters,
// then the block's. The order must follow DoCall, so a change to the frames there needs the same
// change here.
void TeskFunction::RestoreCall(TeskFunction* list, int32_t& ident, const char* name, TeskVar** args, TeskStack* stack)
{
    TeskTypResult type;
    TeskFunction* pt = FindLocalOrPublic(list, ident, name, args, type);
    if (pt == nullptr)
        return;
    TeskStack* frame = stack->RestoreStack(pt);
    if (frame == nullptr)
        return;
    frame->SetBotCall(pt->m_program);
    TeskStack* params = frame->RestoreStack(nullptr);
    if (params == nullptr)
        return;
    if (!pt->m_ownerClass.IsEmpty())
        TeskRestoreVar(frame, TeskString("this"), TeskTypResult(-1), -2, frame->GetState() > 0);
    TeskDefParam::RestoreState(pt->m_params, params, frame->GetState() > 0);
    // In state 0 the body had not begun and has no frames to restore.
    if (frame->GetState() == 0)
        return;
    if (pt->m_block != nullptr)
        pt->m_block->RestoreState(params, true);
}

// The counterpart of RunMethod for a restored stack, with the same two frames and the same meaning
// of the states.
void TeskFunction::RestoreCallMethod(TeskStack* stack, TeskClass* pClass)
{
    TeskStack* frame = stack->RestoreStack(this);
    if (frame == nullptr)
        return;
    frame->SetBotCall(m_program);
    bool started = frame->GetState() > 0;
    TeskRestoreVar(frame, TeskString("this"), TeskTypResult(-1), -2, started);
    if (pClass->GetParent() != nullptr)
        TeskRestoreVar(frame, TeskString("super"), TeskTypResult(-1), -3, started);
    TeskStack* params = frame->RestoreStack(nullptr);
    if (params == nullptr)
        return;
    TeskDefParam::RestoreState(m_params, params, started);
    // State 2 says the call held the lock when the state was saved, so it is taken again here.
    // Otherwise another program could enter the class while this method is still halfway through.
    if (m_synchro && frame->GetState() >= 2)
        pClass->Lock(stack->GetBotCall(true));
    if (started && m_block != nullptr)
        m_block->RestoreState(params, true);
}

// Runs the function with one frame for both variables and body, unlike DoCall with its two. The
// parameters are made in state 0 and "this" in state 1, so a resumed run repeats neither. Without
// an instance, TeskMakeThis makes one for a function of a class.
bool TeskFunction::Execute(TeskVar** args, TeskStack*& pj, TeskVar* instance)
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
    if (pile->GetState() == 1)
    {
        if (!m_ownerClass.IsEmpty())
            pile->AddVar(TeskMakeThis(m_ownerClass, instance));
        pile->IncState();
    }
    if (pile->IfStep())
        return false;
    if (m_block != nullptr && !m_block->Execute(pile))
    {
        // Zero is a suspension and a positive number an error, and both leave the frames alone. A
        // negative one is a jump such as the -3 of a return, whose value GetRetVar then takes.
        if (TeskStack::GetError() >= 0)
            return false;
        pile->GetRetVar(true);
    }
    return pj->Return(pile);
}

// Arguments and instance are ignored: their values are already in the variables of the saved
// frame.
void TeskFunction::RestoreState(TeskVar**, TeskStack*& pj, TeskVar*)
{
    TeskStack* pile = pj->RestoreStack(this);
    if (pile == nullptr)
        return;
    pile->SetBotCall(m_program);
    TeskDefParam::RestoreState(m_params, pile, pile->GetState() > 0);
    // Expected only from state 2 on, since Execute makes "this" after the parameters, in a state
    // of its own.
    if (!m_ownerClass.IsEmpty())
        TeskRestoreVar(pile, TeskString("this"), TeskTypResult(-1), -2, pile->GetState() > 1);
    if (m_block != nullptr)
        m_block->RestoreState(pile, true);
}

// Gives the stretch of text from the start of one part to the end of another: from GetPosNom to
// GetPosParam it runs from the name to the closing parenthesis. The tokens of the parentheses and
// braces are set by Compile, not by the first pass.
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

// Null without an error means the text is no return, and p has not moved. Null with an error means
// a bad one.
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
        // A void function accepts only "return;", so a value after the word is a type error.
        if (IsOfType(p, ID_SEP))
        {
            inst->SetFast(1, {});
            return inst;
        }
        stack->SetError(TeskErrBadType1, pp);
        delete inst;
        return nullptr;
    }
    inst->m_value = TeskExpression::Compile(p, stack);
    if (inst->m_value != nullptr)
    {
        TeskTypResult valueType = stack->GetTypResult(2);
        // Checked like an assignment: a value can be returned where it could be assigned to a
        // variable of the function's return type.
        if (TypeCompatible(valueType, type, ID_ASS))
        {
            if (IsOfType(p, ID_SEP))
            {
                // One frame for the return itself, on top of those its value needs.
                inst->SetFast(1, {inst->m_value});
                return inst;
            }
            stack->SetError(TeskErrNoTerminator, p->GetStart());
        }
    }
    stack->SetError(TeskErrBadType1, p->GetStart());
    delete inst;
    return nullptr;
}

// False in every case, since a return never lets the block go on. The error tells the cases apart:
// -3 for a return carried out, 0 for a suspended value, a positive number for a failure.
bool TeskReturn::Evaluate(TeskStack* pj, int depth, TeskVar*&)
{
    TeskRunState& run = TeskShared().run;
    TeskVar* value = nullptr;
    if (m_value != nullptr && !m_value->Evaluate(pj, depth + 1, value))
    {
        if (TeskStack::IsOk())
            pj->Materialize(depth + 1, this, false, 0, nullptr);
        return false;
    }
    run.timer--;
    // Not an error but the sign of a return under way: it takes the run out of the enclosing
    // blocks until RunBody or TeskFunction::Execute meets it and collects the value.
    run.error = -3;
    run.labelBreak.Empty();
    // The run state owns the returned value, so one left there is freed before it is replaced.
    delete run.retVar;
    run.retVar = value;
    // The frame it runs on loses its value, as Return leaves it; deeper, no frame of a run
    // without frames outlives the return.
    if (depth == 0)
        pj->SetFastResult(nullptr);
    return false;
}

bool TeskReturn::Execute(TeskStack*& pj)
{
    if (CanRunFast(pj))
        return ExecuteFast(pj);
    TeskStack* pile = pj->AddStack(this);
    // State 0 while the value is being computed, 1 once it is there. A stop in step mode after
    // that resumes without computing the value twice.
    if (pile->GetState() == 0)
    {
        if (m_value != nullptr && !m_value->Execute(pile))
            return false;
        pile->IncState();
    }
    if (pile->IfStep())
        return false;
    pile->SetReturn();
    return pj->Return(pile);
}

void TeskReturn::RestoreState(TeskStack*& pj, bool main)
{
    if (!main)
        return;
    TeskStack* pile = pj->RestoreStack(this);
    // Past state 0 the value is finished and has no frames left to restore.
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
    // The scratch variables live as long as the node, from one call to the next, and are freed
    // only here or when ScratchCopy replaces one.
    DeleteNode(m_args);
    for (TeskVar* var : m_scratch)
        delete var;
}

TeskInstr* TeskInstrCall::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskToken* name = p;
    // A name without "(" is no call: null is returned with p unmoved and no error, so another
    // reading can be tried.
    if (p->GetNext() == nullptr || p->GetNext()->GetType() != ID_OPENPAR)
        return nullptr;
    p = p->GetNext();
    std::vector<TeskVar*> args;
    TeskInstr* argNodes = CompileParams(p, stack, args);
    if (!stack->IsOk())
    {
        stack->DeleteChild();
        return nullptr;
    }
    TeskInstr* inst = Resolve(name, argNodes, args, stack);
    // Only after Resolve, which still reads the compile-time values in args.
    stack->DeleteChild();
    return inst;
}

// Takes over argNodes: they belong to the new node and are freed with it on failure. Leaves a
// variable of the result type on the compile stack, or none for a call without a value, so that
// the expression around the call knows its type.
TeskInstr* TeskInstrCall::Resolve(TeskToken* name, TeskInstr* argNodes, std::vector<TeskVar*>& args, TeskCStack* stack)
{
    TeskInstrCall* inst = new TeskInstrCall();
    inst->SetToken(name);
    inst->m_args = argNodes;
    inst->m_typRes = stack->CompileCall(name, args.data(), inst->m_funcId);
    // From 20 on the number is an error code and not a type.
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
    // A host function call takes its own frame, one per argument, the call's, the function's
    // and its result's.
    int result = inst->m_typRes.GetType();
    if (TeskCall::Find(inst->m_funcId) != nullptr && (result == TeskTypVoid || TeskIsScalarType(result)))
    {
        int count = 0;
        for (TeskInstr* p = argNodes; p != nullptr; p = p->GetNext())
            count++;
        inst->SetFastList(4 + count, argNodes);
        inst->SetCallsHost();
        inst->m_keepsFrameVariables = true;
        // Stays true only as long as each argument is pure; one impure argument settles it for the
        // whole call.
        for (TeskInstr* p = argNodes; p != nullptr; p = p->GetNext())
            inst->m_keepsFrameVariables = inst->m_keepsFrameVariables && p->IsPure();
        int index = 0;
        // Bit i of m_readArgs marks argument i as a plain variable that can be read in place,
        // without a copy. That needs the later arguments to leave the frame's variables alone: in
        // f(x, g), if g could change x, the function would see the new value. The mask has 32
        // bits, and arguments beyond them get values of their own.
        for (TeskInstr* p = argNodes; p != nullptr && index < 32; p = p->GetNext(), ++index)
        {
            bool later = true;
            for (TeskInstr* q = p->GetNext(); q != nullptr; q = q->GetNext())
                later = later && q->KeepsFrameVariables();
            if (later && p->GetNext3() == nullptr && dynamic_cast<TeskExprVar*>(p) != nullptr)
                inst->m_readArgs |= 1u << index;
        }
    }
    return inst;
}

// Runs a host function without frames. On success value becomes the caller's. False without an
// error means that the function or an argument is suspended, and that the frames Execute would
// have left have been built for it to go on from.
bool TeskInstrCall::Evaluate(TeskStack* pj, int depth, TeskVar*& value)
{
    TeskRunState& run = TeskShared().run;
    // The frames Execute takes: its own, one per argument, then the call's, whose child runs
    // the function, whose child keeps the result.
    int own = depth + 1;
    if (pj->IsSentinelAt(own))
    {
        TeskStack::SetError(TeskErrStackOver, &m_token);
        return false;
    }
    TeskArgValues args;
    // The arguments that are the variables themselves (m_readArgs): their frames get copies.
    uint32_t read = 0;
    int count = 0;
    for (TeskInstr* p = m_args; p != nullptr; p = p->GetNext(), ++count)
    {
        TeskVar* arg = nullptr;
        bool owned = true;
        bool reads = count < 32 && (m_readArgs >> count & 1u) != 0;
        if (!(reads ? p->EvaluateRead(pj, own + 1 + count, arg, owned) : p->Evaluate(pj, own + 1 + count, arg)))
        {
            // Suspended, the finished arguments go to their frames in state 1, which keeps them
            // from being computed again, and the one under way gets state 0. After an error the
            // values made here are freed, but not those read in place, which belong to their
            // variables.
            TeskVar** done = args.data();
            if (TeskStack::IsOk())
            {
                pj->Materialize(own, this, false, 0, nullptr);
                for (int i = 0; i < count; ++i)
                    pj->Materialize(own + 1 + i, nullptr, false, 1,
                                    (read >> i & 1u) != 0 ? TeskStack::CopyOf(done[i]) : done[i]);
                pj->Materialize(own + 1 + count, nullptr, false, 0, nullptr);
            }
            else
                for (int i = 0; i < count; ++i)
                    if ((read >> i & 1u) == 0)
                        delete done[i];
            return false;
        }
        // A bit in read means the value is still a variable of the program: it must not be deleted
        // here, and a frame gets a copy of it.
        if (!owned)
            read |= 1u << count;
        run.timer--;
        args.push_back(arg);
    }
    args.push_back(nullptr);
    TeskStack::SetPosError(&m_token);
    // The function found is remembered for as long as the ident and the generation of the
    // registered functions stay the same. When either changes, the pointer is looked up again
    // before it is used.
    if (m_hostIdent != m_funcId || m_hostFoundGeneration != TeskCall::Generation())
    {
        m_host = TeskCall::Find(m_funcId);
        m_hostIdent = m_funcId;
        m_hostFoundGeneration = TeskCall::Generation();
    }
    TeskCall* call = m_host;
    TeskVar** values = args.data();
    // The function's copies of the arguments; most calls have one. A function that always
    // finishes takes the values made for it (but the variables read in place) as they are:
    // no frame keeps them for a next call.
    uint32_t taken = 0;
    TeskVar* list = nullptr;
    // The language's own functions only read their arguments' values: a variable read in place
    // of a number, truth or string reaches them through a variable of the node's own that takes
    // its value (kept is the list's first variable that is not one).
    bool scratch = call->AlwaysFinishes() && count <= kScratchArgs;
    if (scratch)
    {
        // Links the arguments into the list the function receives. A value made for this call goes
        // in as it is, unless it already has a successor, whose link would be overwritten; the
        // others go in as copies.
        TeskVar* last = nullptr;
        for (int i = 0; i < count; ++i)
        {
            TeskVar* var = values[i];
            if ((read >> i & 1u) == 0 && var->GetNext() == nullptr)
                taken |= 1u << i;
            else
                var = ScratchCopy(i, var);
            if (last == nullptr)
                list = var;
            else
                last->SetNextRaw(var);
            last = var;
        }
    }
    else
        list = count == 1 ? TeskVar::CreateCopy(values[0]) : MakeListVars(values, true);
    TeskVar* result = m_typRes.GetType() > 0 ? TeskVar::CreateNamed(TeskVarName(), m_typRes) : nullptr;
    // Three outcomes follow: finished; not finished with an exception number, which is an error;
    // or not finished without one, where the function asks to be called again.
    int exception = 0;
    bool finished = !call->TakeWaiting(list, result) && call->RunFunction(list, result, exception);
    if (!finished && exception == 0)
    {
        // The function asks to be called again: the frames it is called from at the next run
        // step, as Execute leaves them (with arguments of their own).
        if (scratch)
        {
            // The values made for the function go to their frames as they are.
            TeskVar* own = list;
            // A complete new list is made first, because the old one is about to be taken apart.
            list = MakeListVars(values, true);
            for (int i = 0; i < count && own != nullptr; ++i)
            {
                TeskVar* next = own->GetNext();
                own->SetNextRaw(nullptr);
                // Frees only the copies made for this call. A scratch variable stays with the
                // node, and a taken value is one of values, which goes to its frame below.
                if (own != m_scratch[i] && (taken >> i & 1u) == 0)
                    delete own;
                own = next;
            }
            // The taken values are free of the list again, so the frames receive them directly and
            // not as copies.
            taken = 0;
        }
        run.hostWaiting = true;
        pj->Materialize(own, this, false, 0, nullptr);
        for (int i = 0; i < count; ++i)
            pj->Materialize(own + 1 + i, nullptr, false, 1,
                            ((read | taken) >> i & 1u) != 0 ? TeskStack::CopyOf(values[i]) : values[i]);
        // With depth 0 and two arguments, own is 1, the arguments are at 2 and 3, the call at 4,
        // its list at 5 and its result at 6: the 4 + count frames Resolve asked for.
        int at = own + 1 + count;
        pj->Materialize(at, nullptr, false, 0, nullptr);
        pj->Materialize(at + 1, nullptr, false, 0, list)->SetExternal(call);
        pj->Materialize(at + 2, nullptr, false, 0, result);
        return false;
    }
    // The result becomes the value: a copy of it would be the same, and the result is not kept.
    if (finished)
        value = result;
    else
    {
        TeskStack::SetError(exception);
        delete result;
    }
    if (scratch)
        DropArgList(list, count);
    else
        delete list;
    // What remains to be freed: values read in place belong to their variables, and taken ones
    // went with the list.
    for (int i = 0; i < count; ++i)
        if (((read | taken) >> i & 1u) == 0)
            delete values[i];
    return finished;
}

// The frame's half of a call node, inline in the node: every call of a function runs it.
inline bool TeskStack::ExecuteCall(int32_t& ident, TeskToken* token, TeskVar** args, TeskTypResult& type)
{
    // A frame left over by a full block never reaches a function.
    if (IsSpare() || !IsOk())
        return true;
    // An error raised by a host function points at the call, also when it is found by its
    // remembered ident (without a token to record).
    if (token != nullptr)
        SetPosError(token);
    // The ways are tried in a fixed order: a host function by ident, a program's function by
    // ident, then both again by name. Each answers -1 when it finds nothing, else 0 for unfinished
    // or 1 for done.
    TeskFunction* functions = m_prog != nullptr ? m_prog->GetFunctions() : nullptr;
    int res = -1;
    if (!TeskCall::KnownNotHost(ident))
    {
        // A host function that asked to be called again has finished since, as the next run
        // step began: its value is on this frame.
        if (m_next == DoneMarker() && TeskCall::Find(ident) != nullptr)
        {
            // The marker is no frame, so it is cleared before anything follows the link.
            m_next = nullptr;
            return true;
        }
        res = TeskCall::DoCall(ident, nullptr, args, this, type);
    }
    if (res >= 0)
        return res != 0;
    res = TeskFunction::DoCall(functions, ident, nullptr, args, this, token);
    if (res >= 0)
        return res != 0;
    // The remembered ident is stale (the function was registered again): by name.
    ident = 0;
    res = TeskCall::DoCall(ident, token, args, this, type);
    if (res >= 0)
        return res != 0;
    // The function this call was compiled for is gone (its text was compiled again); one of
    // that name whose result is of another kind is not it: this code could not take the result.
    TeskTypResult found;
    // A throwaway number, so that a function refused here is not remembered in ident.
    int32_t none = 0;
    // If the call was compiled for an int result and the function of that name now returns a
    // string, the call fails as undefined. A call that takes no value skips this check.
    if (type.GetType() > 0 && TeskFunction::FindLocalOrPublic(functions, none, token->GetString(), args, found) != nullptr &&
        !found.SameKind(type))
    {
        SetError(TeskErrUndefFunc, token);
        return true;
    }
    // The lookup writes the number it finds into ident, so the next run of this call needs no
    // search by name.
    res = TeskFunction::DoCall(functions, ident, token->GetString(), args, this, token);
    if (res >= 0)
        return res != 0;
    SetError(TeskErrUndefFunc, token);
    return true;
}

// Gives argument number index a variable the node keeps between calls, so repeated calls with
// arguments of the same kind allocate nothing new for it.
TeskVar* TeskInstrCall::ScratchCopy(int index, TeskVar* var)
{
    TeskVar*& own = m_scratch[index];
    TeskVarKind kind = var->GetKind();
    // No slot is used for these: the copy is new each time, and since it is not in m_scratch,
    // DropArgList deletes it.
    if (kind == TeskVarKind::Other)
        return TeskVar::CreateCopy(var);
    if (own == nullptr || own->GetKind() != kind)
    {
        delete own;
        own = TeskVar::CreateCopy(var);
        return own;
    }
    // The value and its state, which is all the functions read.
    int state = var->GetDefinedState();
    switch (kind)
    {
    case TeskVarKind::Int:
    {
        TeskVarInt* from = static_cast<TeskVarInt*>(var);
        static_cast<TeskVarInt*>(own)->RestoreValue(from->TeskVarInt::GetValInt(), state, from->GetConstantName());
        break;
    }
    case TeskVarKind::String:
        if (const TeskString* text = static_cast<TeskVarString*>(var)->DefinedText())
        {
            static_cast<TeskVarString*>(own)->SetText(*text);
            own->SetDefinedState(state);
        }
        else
            own->Copy(var, false);
        break;
    default: own->Copy(var, false); break;
    }
    return own;
}

// Takes the list apart after a call: variables that are not in the node's slots are deleted, the
// slots stay. The position in the list is also the slot's index, so the order must be the one
// Evaluate linked.
void TeskInstrCall::DropArgList(TeskVar* list, int count)
{
    for (int i = 0; i < count && list != nullptr; ++i)
    {
        TeskVar* next = list->GetNext();
        // Unlinked first, or a scratch variable would keep pointing at a neighbour that has been
        // deleted.
        list->SetNextRaw(nullptr);
        if (list != m_scratch[i])
            delete list;
        list = next;
    }
}

// Returns -1 where no finished host call waits, and Execute goes on the ordinary way; otherwise
// the outcome of handing the value up.
int TeskInstrCall::HandFinishedHostCall(TeskStack* pj)
{
    TeskStack* frame = FinishedHostCall(pj);
    if (frame == nullptr)
        return -1;
    return pj->Return(frame) ? 1 : 0;
}

TeskStack* TeskInstrCall::FinishedHostCall(TeskStack* pj)
{
    // Compiled against the host functions registered now, the call reaches the function it was
    // compiled for; a run by the budget does not stop where the call's frame stops in step mode.
    TeskStack* frame = pj->GetChild();
    // A generation of 0 rules the shortcut out, and so does a change of the registered functions
    // since it was noted.
    if (m_hostGeneration == 0 || m_hostGeneration != TeskCall::Generation() || TeskShared().run.initTimer <= 0 ||
        !TeskStack::IsOk() ||
        frame == nullptr || frame == TeskStack::DoneMarker() || frame->IsSentinelAt(0))
        return nullptr;
    // Follows the frames in the order Evaluate lays them down: the call's own, then one per
    // argument. State 0 marks an argument that is not finished, so the function cannot have run
    // yet.
    for (TeskInstr* p = m_args; p != nullptr; p = p->GetNext())
    {
        frame = frame->GetChild();
        if (frame == nullptr || frame == TeskStack::DoneMarker() || frame->GetState() == 0)
            return nullptr;
    }
    frame = frame->GetChild();
    // The marker in place of a child is what says that the function has finished and that its
    // value is on this frame.
    if (frame == nullptr || frame == TeskStack::DoneMarker() || frame->GetChild() != TeskStack::DoneMarker())
        return nullptr;
    TeskStack::SetPosError(GetToken());
    return frame;
}

// Tries the cheap ways first: without frames, then a direct run, then the result of a host
// function that has finished meanwhile. Only then are the frames built or entered again.
bool TeskInstrCall::Execute(TeskStack*& pj)
{
    if (CanRunFast(pj))
        return ExecuteFast(pj);
    // A call started afresh of a function that changes nothing outside itself.
    if (pj->GetChild() == nullptr && m_direct.Run(this, pj))
        return true;
    if (m_hostGeneration != 0)
    {
        int finished = HandFinishedHostCall(pj);
        if (finished >= 0)
            return finished != 0;
    }
    TeskStack* pile = pj->AddStack(this);
    if (pile->StackOver())
        return pj->Return(pile);
    TeskArgValues args;
    // On a resumed call the arguments already computed are taken from their frames. False leaves
    // everything in place for the next run step, or for the error.
    if (!TeskExecuteArgs(m_args, pile, args, false))
        return false;
    TeskStack* pile2 = pile->AddStack();
    // In step mode the call stops here, with its arguments computed but the function not yet
    // entered.
    if (pile2->IfStep())
        return false;
    if (!pile2->ExecuteCall(m_funcId, GetToken(), args.data(), m_typRes))
        return false;
    return pj->Return(pile2);
}

// Walks the frames in the order Execute makes them: the node's, the arguments', then the call's,
// from which the function's own are restored.
void TeskInstrCall::RestoreState(TeskStack*& pj, bool main)
{
    TeskStack* pile = RestoredFrame(pj, main);
    if (pile == nullptr)
        return;
    TeskArgValues args;
    if (!TeskRestoreArgs(m_args, pile, args))
        return;
    TeskStack* pile2 = pile->RestoreStack();
    if (pile2 != nullptr)
        pile2->RestoreCall(m_funcId, GetToken(), args.data());
}
