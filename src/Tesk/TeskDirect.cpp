// Loops run directly: whole iterations of numbers, booleans and arrays of them, without frames
// and without a value made for every node.
#include "Tesk/TeskDirect.h"

#include "Tesk/TeskCall.h"
#include "Tesk/TeskClass.h"
#include "Tesk/TeskControlInstr.h"
#include "Tesk/TeskDeclInstr.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskExprInstr.h"
#include "Tesk/TeskFunction.h"
#include "Tesk/TeskInstr.h"
#include "Tesk/TeskObjectInstr.h"
#include "Tesk/TeskOperInstr.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskStack.h"
#include "Tesk/TeskVar.h"

#include <algorithm>
#include <cmath>
#include <cstring>

// The nodes -------------------------------------------------------------------------------

namespace
{
// A value at hand. Its kind is mostly its node's, but an element is of the kind of its array's
// body, which a parameter of another number kind may hold (an int[] passed as a float[]).
struct Value
{
    union
    {
        int32_t i; // an integer, or a truth as 0 or 1
        float f;   // a float
        // A string's characters, of a variable read, a literal, a node's result or a variable of
        // the iteration: they stay until that node runs again.
        const TeskString* text;
    };
    int kind;      // TeskTypInt, TeskTypFloat, TeskTypBoolean or TeskTypString (defined)
    int state;     // its defined state
    // The name of the constant an integer value was set from, or null: a plain store passes it
    // on, as a copy of the value would.
    const TeskString* name;
    // The name of the variable the value is a copy of, or null: the value a call hands on is
    // named so (a function's variables are values of its own, not variables of frames).
    const TeskString* source;
};
} // namespace

enum class TeskDirectOp : uint8_t
{
    Literal, // a number or a truth
    Read,    // a variable, or an element reached through index links
    Unary,   // "-", "+", "~", "!" or "not" on its operand (a)
    Binary,  // an operator on a and b
    Logical, // "&&", "||", "and" or "or": b only where a does not decide
    PostInc, // "++" or "--" after a variable or element
    PreInc,  // "++" or "--" before one; a reads it again after
    Assign,  // a store of a (with an operator for compound ones) into a variable or element
    List,    // statements or comma-separated expressions, a step between two of them
    If,      // a: the condition, b and c the branches (either may be null)
    Escape,  // a statement of another kind: the iteration is handed back before it
    // The nodes of functions, whose variables are values of the call (slot: their place).
    ReadLocal,   // a variable of the function
    AssignLocal, // a store of a into one
    StepLocal,   // "++" or "--" after one
    PreStepLocal, // "++" or "--" before one; a reads it again after
    Declare,     // a variable declared, with its initialiser a (or null)
    Return,      // "return" with the value a (or null)
    Call,        // a call of function with the arguments parts
    HostCall,    // a call of the host function of host with the arguments parts (a loop's)
    // A loop nested in a loop's iteration: for (opId 0: parts, its initialisation; a, the
    // test; b, the body; c, the increment) or while (opId 1: a, the condition; b, the body).
    Loop,
    // A statement of objects in a loop's body, run by its node's own path without frames on
    // the body's scope (instr): the declaration of a reference from a creation (opId
    // kObjectDeclare), an assignment of a method's value (kObjectCall), a null stored (kObjectNull).
    Object,
};

// The kinds of Object nodes.
enum TeskDirectObjectKind : int
{
    kObjectDeclare,
    kObjectCall,
    kObjectNull,
};

struct TeskDirectNode
{
    // The node's value, and the node run as a statement: 0 done, 1 failed (the error set), 2
    // handed back. Chosen for its kinds once it is translated.
    bool (*eval)(const TeskDirectNode* n, Value& v) = nullptr;
    int (*exec)(const TeskDirectNode* n) = nullptr;
    TeskDirectOp op = TeskDirectOp::Escape;
    uint8_t fetch = 0;        // how Fetch finds its value (a TeskDirectFetch)
    uint8_t kind = 0;         // the type id of its value as compiled (int, float or boolean)
    bool keepsTarget = false; // Assign: the old value of a compound one is read after the value
    bool thenEscapes = false; // If: the branch is a statement of another kind
    bool elseEscapes = false;
    bool tested = false;      // If, Declare: the budget is tested after it (inside a call)
    int16_t slot = -1;        // the variable read, stepped or assigned
    int opId = 0;             // the operator's keyword id (0: a plain store)
    Value literal = {{0}, 0, TeskDefined, nullptr, nullptr}; // Literal: its value
    TeskDirectNode* a = nullptr;
    TeskDirectNode* b = nullptr;
    TeskDirectNode* c = nullptr;
    // The index of each link of an access chain, and their count.
    TeskDirectNode* index[TeskFastChain::kMaxLinks] = {};
    int links = 0;
    std::vector<TeskDirectNode*> parts;   // List: its parts
    const TeskToken* token = nullptr;      // where the node's own errors point
    const TeskToken* chainToken = nullptr; // where the errors of its access chain point
    TeskDirectFunction* function = nullptr; // Call: the function called
    int frames = 0;                        // Call: the frames a call takes at most with frames
    int iterationSteps = 0;                // Loop: the most steps one of its iterations takes
    const TeskString* name = nullptr;      // ReadLocal, Declare...: the variable's name
    // HostCall: the ident the call was compiled with, the arguments that are variables of the
    // frames read without a chain (bit i: the i-th, whose copy the function gets, as its frames
    // make it), and the result of its last call (owned: the constant name of the value read from
    // it stays).
    int32_t hostIdent = 0;
    uint32_t readArgs = 0;
    mutable TeskVar* hostArgs = nullptr;   // the argument variables of its last call (owned)
    mutable TeskVar* hostResult = nullptr;
    mutable TeskCall* hostFound = nullptr; // the function found for the call's ident, in generation
    mutable int hostGeneration = 0;
    bool pure = false;                     // HostCall: the language's own function (always finishes)
    mutable TeskString text;               // Binary: the string it made last
    // Object: the statement; List: the body of statements of objects.
    TeskInstr* instr = nullptr;
    // Object: the steps of the plans it was translated for (the constructor's or method's, and
    // the destructor's of the class declared, 0 for none), and the class.
    int planSteps = -1;
    int destructorSteps = 0;
    TeskClass* objectClass = nullptr;
    // Object: the method (and a constructor's body) found at the run's start; a declaration's
    // variable (owned), which holds an instance from the creation to the null or the body's end.
    mutable TeskFunction* objectMethod = nullptr;
    mutable TeskInstr* objectBody = nullptr;
    TeskVarPointer* objectVar = nullptr;

    ~TeskDirectNode();
};

TeskDirectNode::~TeskDirectNode()
{
    delete hostArgs;
    delete hostResult;
    delete objectVar;
}

TeskDirectLoop::~TeskDirectLoop() = default;
TeskDirectFunction::TeskDirectFunction() = default;
TeskDirectFunction::~TeskDirectFunction() = default;
TeskDirectCall::TeskDirectCall() = default;
TeskDirectCall::~TeskDirectCall() = default;

// The statements of objects in a loop's body (TeskDirectOp::Object): their nodes' own paths
// without frames, which count the steps of the frames they do without, started on the body's
// scope as on the body's frame.
struct TeskDirectObjects
{
    // The statement as one of them (its kind into kind), or null.
    static TeskInstr* Of(TeskInstr* node, int& kind)
    {
        if (TeskClassInst* decl = dynamic_cast<TeskClassInst*>(node))
        {
            kind = kObjectDeclare;
            return decl->m_createsNew && decl->m_next2b == nullptr &&
                           static_cast<TeskNew*>(decl->m_initValue)->CallsConstructor()
                       ? node
                       : nullptr;
        }
        TeskExpression* store = dynamic_cast<TeskExpression*>(node);
        if (store == nullptr)
            return nullptr;
        kind = store->m_storesNull ? kObjectNull : kObjectCall;
        return store->m_storesNull || store->m_call != nullptr ? node : nullptr;
    }
    // The declared variable's number and class (null where it cannot run without frames), the
    // constructor and the creation's arguments.
    static TeskClass* Declared(TeskInstr* node, int32_t& ident, TeskFunction*& method, TeskInstr*& args)
    {
        TeskClassInst* decl = static_cast<TeskClassInst*>(node);
        TeskNew* creation = static_cast<TeskNew*>(decl->m_initValue);
        TeskClass* pClass = TeskClass::Find(decl->m_token.GetString(), decl->m_class);
        if (pClass == nullptr || pClass->IsIntrinsic() || pClass->HasHostMethods() ||
            TeskClass::Find(creation->m_classToken.GetString(), creation->m_class) != pClass)
            return nullptr;
        // Fields made without running anything: an initialiser or an array's size runs on a run
        // of its own, whose steps the iteration's do not bound and whose loops would run
        // directly inside this one.
        for (TeskVar* field = pClass->GetVar(); field != nullptr; field = field->GetNext())
            if (field->GetLimExpr() != nullptr || !TeskIsScalarType(field->GetType()) ||
                (field->GetInitExpr() != nullptr && !field->IsStatic()))
                return nullptr;
        method = pClass->OwnMethod(creation->m_methodId);
        ident = decl->m_var->m_varId;
        args = creation->m_args;
        return method != nullptr ? pClass : nullptr;
    }
    // The steps of the constructor's plan, -1 where there is none yet.
    static int CreationSteps(TeskInstr* node, TeskFunction* method)
    {
        return static_cast<TeskNew*>(static_cast<TeskClassInst*>(node)->m_initValue)->PlanSteps(method);
    }
    // The object's and the target's numbers of an assignment of a method's value, and the call.
    static TeskInstrMethode* Called(TeskInstr* node, int32_t& object, int32_t& target)
    {
        TeskExpression* store = static_cast<TeskExpression*>(node);
        object = store->m_call->GetVarId();
        target = store->m_target->GetVarId();
        return static_cast<TeskInstrMethode*>(store->m_call->GetNext3());
    }
    // The method a call without arguments runs on an instance of the class as its plan, with
    // the plan's steps (-1 where it has none yet); null where it is of another kind.
    static TeskFunction* Method(TeskInstrMethode* call, TeskClass* pClass, int& steps)
    {
        steps = -1;
        if (call->m_args != nullptr || TeskClass::Find(call->m_className, call->m_class) != pClass)
            return nullptr;
        TeskFunction* method = pClass->OwnMethod(call->m_methodId);
        if (method == nullptr || method->GetReturnedValue() == nullptr)
            return nullptr;
        if (call->m_plan.Fits(method))
            steps = call->m_plan.Steps();
        return method;
    }
    // The target of a null stored.
    static int32_t Nulled(TeskInstr* node) { return static_cast<TeskExpression*>(node)->m_target->GetVarId(); }
    // Whether the plans of the statement still take the steps it was translated for, run from
    // the body's scope, with the methods found for the run.
    static bool Holds(const TeskDirectNode* n, TeskStack* scope);

    // The statements run on the body's scope (as their own paths without frames do once they
    // found their variables and methods): true done, false failed.
    static bool Declare(const TeskDirectNode* n, TeskStack* scope)
    {
        TeskRunState& run = TeskShared().run;
        TeskNew* creation = static_cast<TeskNew*>(static_cast<TeskClassInst*>(n->instr)->m_initValue);
        run.timer--;
        TeskVar* value = nullptr;
        if (creation->RunWithoutFrames(scope, 1, n->objectClass, n->objectMethod, n->objectBody, value, n->objectVar) == 0)
            return false;
        run.timer--;
        return true;
    }
    static bool AssignCall(const TeskDirectNode* n, TeskStack* scope, TeskVar* target)
    {
        return static_cast<TeskExpression*>(n->instr)->AssignCall(scope, target, n->a->objectVar, n->objectMethod);
    }
};

namespace
{
using Node = TeskDirectNode;

// The variables of the run in progress, by slot: those of the frames a loop or a call site
// reads, and the values of the function call in progress. Direct loops never nest, and the
// values of a call are those of its own.
TeskVar* g_slots[TeskDirectLoop::kMaxSlots];
size_t g_slotCount = 0; // the slots in use
Value* g_locals = nullptr;
TeskString* g_texts = nullptr; // the characters of the strings of the iteration's own, by slot

// What an iteration that may be abandoned stored into variables of the frames, and the array
// bodies it grew, in order: null outside such iterations.
struct JournalEntry
{
    enum What : uint8_t
    {
        Stored, // var, of a value of bits and state (an integer's constant name: count, 1 + its place in names)
        Grown,  // the body at var, of count elements
        Made,   // var, an array that got a body, of state, with the identity counter at bits
    };
    // An iteration may store thousands of elements: an entry is kept to three words.
    TeskVar* var;   // the variable, or the body (Grown)
    int32_t bits;
    int32_t state;
    uint32_t count; // elements are fewer than TeskMaxArraySize + 1, names than entries
    What what;
};
struct Journal
{
    std::vector<JournalEntry> entries;
    std::vector<TeskString> names;
    void Clear()
    {
        entries.clear();
        names.clear();
    }
};
Journal* g_journal = nullptr;
// The steps the rest of the enclosing iterations may take after the nested loop in progress.
int g_reserve = 0;

[[gnu::noinline]] void NoteStore(TeskVar* var)
{
    JournalEntry e{var, 0, var->GetDefinedState(), 0, JournalEntry::Stored};
    switch (var->GetKind())
    {
    case TeskVarKind::Int:
    {
        TeskVarInt* integer = static_cast<TeskVarInt*>(var);
        e.bits = integer->TeskVarInt::GetValInt();
        if (!integer->GetConstantName().IsEmpty())
        {
            g_journal->names.push_back(integer->GetConstantName());
            e.count = static_cast<uint32_t>(g_journal->names.size());
        }
        break;
    }
    case TeskVarKind::Float:
    {
        float f = static_cast<TeskVarFloat*>(var)->TeskVarFloat::GetValFloat();
        std::memcpy(&e.bits, &f, sizeof f);
        break;
    }
    default: e.bits = static_cast<TeskVarBoolean*>(var)->TeskVarBoolean::GetValInt(); break;
    }
    g_journal->entries.push_back(e);
}

// The slots already journalled in the iteration, and the element the last growth made (which
// goes with the growth): their stores need no entry.
uint32_t g_noted = 0;
TeskVar* g_grown = nullptr;

// Before the target of n, its variable or the element its chain reached, is stored into.
inline void NoteTarget(const TeskDirectNode* n, TeskVar* target)
{
    if (g_journal == nullptr)
        return;
    if (n->links == 0)
    {
        uint32_t bit = 1u << n->slot;
        if ((g_noted & bit) != 0)
            return;
        g_noted |= bit;
    }
    else if (target == g_grown)
        return;
    NoteStore(target);
}

// A new iteration, or one put back.
void Restart(Journal& journal)
{
    journal.Clear();
    g_noted = 0;
    g_grown = nullptr;
}

// Puts back what the journal holds, the last first.
void Undo(Journal& journal)
{
    static const TeskString kNoName;
    for (auto e = journal.entries.rbegin(); e != journal.entries.rend(); ++e)
    {
        if (e->what == JournalEntry::Grown)
        {
            static_cast<TeskVarClass*>(e->var)->DropItemsFrom(e->count);
            continue;
        }
        if (e->what == JournalEntry::Made)
        {
            e->var->SetPointer(nullptr);
            e->var->SetDefinedState(e->state);
            TeskShared().identCounter = e->bits;
            continue;
        }
        switch (e->var->GetKind())
        {
        case TeskVarKind::Int:
            static_cast<TeskVarInt*>(e->var)->RestoreValue(e->bits, e->state,
                                                           e->count > 0 ? journal.names[e->count - 1] : kNoName);
            break;
        case TeskVarKind::Float:
        {
            float f = 0;
            std::memcpy(&f, &e->bits, sizeof f);
            static_cast<TeskVarFloat*>(e->var)->StoreResult(f, e->state);
            break;
        }
        default: static_cast<TeskVarBoolean*>(e->var)->StoreResult(e->bits != 0, e->state); break;
        }
    }
    Restart(journal);
}

int& Timer()
{
    return TeskShared().run.timer;
}

bool IsComparison(int op)
{
    switch (op)
    {
    case ID_LO: case ID_HI: case ID_LS: case ID_HS: case ID_EQ: case ID_NE: return true;
    default: return false;
    }
}

// Whether the comparison (keyword id) holds for the two values.
template <typename T>
bool Holds(int op, const T& a, const T& b)
{
    switch (op)
    {
    case ID_LO: return a < b;
    case ID_HI: return a > b;
    case ID_LS: return a <= b;
    case ID_HS: return a >= b;
    case ID_EQ: return a == b;
    default: return a != b;
    }
}

bool GivesTruth(int op)
{
    return IsComparison(op) || op == ID_LOG_AND || op == ID_LOG_OR || op == ID_TXT_AND || op == ID_TXT_OR;
}

bool IntegerOnly(int op)
{
    return op == ID_AND || op == ID_OR || op == ID_XOR || op == ID_SL || op == ID_SR || op == ID_ASR;
}

// The kind of an operator's value from its operands', as TeskTwoOpExpr::Compute makes it.
int ResultKind(int op, int left, int right)
{
    int result = std::max(left, right);
    if (GivesTruth(op))
        return TeskTypBoolean;
    if (op == ID_DIV && result < TeskTypFloat)
        return TeskTypFloat;
    if (IntegerOnly(op) && result == TeskTypFloat)
        return TeskTypInt;
    return result;
}

// An integer without a constant's or a variable's name.
Value PlainInt(int32_t i, int state)
{
    Value v;
    v.i = i;
    v.kind = TeskTypInt;
    v.state = state;
    v.name = nullptr;
    v.source = nullptr;
    return v;
}

// The integer and float of a value, as GetValInt and GetValFloat give them.
int32_t IntOf(const Value& v)
{
    return v.kind == TeskTypFloat ? TeskFloatToInt(v.f) : v.i;
}

float FloatOf(const Value& v)
{
    return v.kind == TeskTypFloat ? v.f : v.kind == TeskTypBoolean ? (v.i != 0 ? 1.0f : 0.0f) : static_cast<float>(v.i);
}

// The kind of a variable's object as a type id: int, float and boolean; 0 for the others.
int KindOf(const TeskVar* var)
{
    switch (var->GetKind())
    {
    case TeskVarKind::Int: return TeskTypInt;
    case TeskVarKind::Float: return TeskTypFloat;
    case TeskVarKind::Boolean: return TeskTypBoolean;
    default: return 0;
    }
}

// The value of a variable of the kind (which the caller knows).
Value Load(TeskVar* var, int kind)
{
    Value v;
    v.kind = kind;
    v.state = var->GetDefinedState();
    v.name = nullptr;
    v.source = nullptr;
    switch (kind)
    {
    case TeskTypInt:
    {
        TeskVarInt* integer = static_cast<TeskVarInt*>(var);
        v.i = integer->TeskVarInt::GetValInt();
        if (!integer->GetConstantName().IsEmpty())
            v.name = &integer->GetConstantName();
        break;
    }
    case TeskTypFloat: v.f = static_cast<TeskVarFloat*>(var)->TeskVarFloat::GetValFloat(); break;
    case TeskTypString: v.text = static_cast<TeskVarString*>(var)->DefinedText(); break;
    default: v.i = static_cast<TeskVarBoolean*>(var)->TeskVarBoolean::GetValInt(); break;
    }
    return v;
}

// Store of a value of another kind, or of an integer with a constant name.
[[gnu::noinline]] void StoreConverted(TeskVar* target, const Value& v)
{
    switch (v.kind)
    {
    case TeskTypInt: target->SetValInt(v.i, v.name != nullptr ? v.name->CStr() : ""); break;
    case TeskTypFloat: target->SetValFloat(v.f); break;
    default: target->SetValInt(v.i); break;
    }
    target->SetDefinedState(v.state);
}

// SetVal from the value into a target of the kind: the target converts it and takes its
// defined state.
inline void Store(TeskVar* target, int targetKind, const Value& v)
{
    if (targetKind != v.kind || v.name != nullptr)
        StoreConverted(target, v);
    else if (targetKind == TeskTypInt)
        static_cast<TeskVarInt*>(target)->StoreResult(v.i, v.state);
    else if (targetKind == TeskTypFloat)
        static_cast<TeskVarFloat*>(target)->StoreResult(v.f, v.state);
    else
        static_cast<TeskVarBoolean*>(target)->StoreResult(v.i != 0, v.state);
}

inline void Store(TeskVar& target, int targetKind, const Value& v)
{
    Store(&target, targetKind, v);
}

// GetItem growing the body in an iteration that may be abandoned: the elements it adds, or the
// body it makes, are journalled.
[[gnu::noinline]] TeskVar* JournalledGrow(TeskVarArray* var, int index)
{
    TeskVarClass* body = var->TeskVarArray::GetPointer();
    if (body == nullptr)
    {
        JournalEntry made{var, TeskShared().identCounter, var->GetDefinedState(), 0, JournalEntry::Made};
        TeskVar* item = var->TeskVarArray::GetItem(index, true);
        if (var->TeskVarArray::GetPointer() != nullptr)
            g_journal->entries.push_back(made);
        return item;
    }
    size_t before = 0;
    TeskVar* item = body->GrowItem(index, before);
    if (before != SIZE_MAX)
    {
        // A body grown again with nothing journalled since its last growth (a loop filling it)
        // needs no entry: putting back the last one drops these elements too.
        std::vector<JournalEntry>& entries = g_journal->entries;
        if (entries.empty() || entries.back().what != JournalEntry::Grown || entries.back().var != body)
            entries.push_back(JournalEntry{body, 0, 0, static_cast<uint32_t>(before), JournalEntry::Grown});
        g_grown = item;
    }
    return item;
}

// The element at the index of an array variable past those its body reached: the body's own
// GetItem, without the array's and the virtual call between.
[[gnu::noinline]] TeskVar* ElementPast(TeskVarArray* var, TeskVarClass* body, int index, bool grow)
{
    size_t before = 0;
    if (body != nullptr)
        return grow ? body->GrowItem(index, before) : body->TeskVarClass::GetItem(index, false);
    return var->TeskVarArray::GetItem(index, grow);
}

// The element at the index of an array variable, as GetItem finds it.
inline TeskVar* Element(TeskVar* array, int index, bool grow)
{
    TeskVarArray* var = static_cast<TeskVarArray*>(array);
    TeskVarClass* body = var->TeskVarArray::GetPointer();
    if (body != nullptr)
        if (TeskVar* item = body->ReachedItem(index))
            return item;
    if (grow && g_journal != nullptr)
        return JournalledGrow(var, index);
    return ElementPast(var, body, index, grow);
}

// An arithmetic, bitwise or logical operator whose result is of kind result, as TeskOperate
// gives it: false with err where it fails (the result is then undefined).
bool Operate(int op, int result, const Value& l, const Value& r, Value& v, int& err)
{
    v.i = 0;
    v.kind = result;
    v.state = TeskDefined;
    v.name = nullptr;
    v.source = nullptr;
    err = 0;
    if (result == TeskTypBoolean)
    {
        bool a = IntOf(l) != 0, b = IntOf(r) != 0;
        v.i = op == ID_XOR ? a != b : (op == ID_OR || op == ID_LOG_OR || op == ID_TXT_OR) ? (a || b) : (a && b);
        return true;
    }
    if (result == TeskTypInt)
    {
        err = TeskIntOperate(op, IntOf(l), IntOf(r), v.i);
        if (err == 0)
            return true;
        v.i = 0;
        v.state = TeskUndefined;
        return false;
    }
    float a = FloatOf(l), b = FloatOf(r);
    switch (op)
    {
    case ID_ADD: v.f = a + b; break;
    case ID_SUB: v.f = a - b; break;
    case ID_MUL: v.f = a * b; break;
    case ID_POWER: v.f = static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(b))); break;
    case ID_DIV:
    case ID_MODULO:
        if (b == 0.0f)
        {
            v.f = 0.0f;
            v.state = TeskUndefined;
            err = TeskErrZeroDiv;
            return false;
        }
        v.f = op == ID_DIV ? a / b : std::fmod(a, b);
        break;
    default:
        // A float has no bits: a float element of an integer array's parameter (TeskVar::And).
        TESK_ASSERT(false && "value operation on a kind that has none");
    }
    return true;
}

// The operator on two values, as TeskTwoOpExpr::Compute gives it: false with the error set at
// the token where it fails.
[[gnu::noinline]] bool Compute(int op, const Value& l, const Value& r, Value& v, const TeskToken* token)
{
    v.name = nullptr;
    v.source = nullptr;
    v.state = TeskDefined;
    bool holds = false;
    if (l.kind == TeskTypInt && r.kind == TeskTypInt && l.state <= TeskDefined && r.state <= TeskDefined &&
        op != ID_DIV)
    {
        if (TeskIntCompare(op, l.i, r.i, holds))
        {
            v.kind = TeskTypBoolean;
            v.i = holds ? 1 : 0;
            return true;
        }
        int code = TeskIntOperate(op, l.i, r.i, v.i);
        if (code >= 0)
        {
            v.kind = TeskTypInt;
            if (code == 0)
                return true;
            TeskStack::SetError(code, token);
            return false;
        }
    }
    bool nan = l.state > TeskDefined || r.state > TeskDefined;
    if (nan && op != ID_EQ && op != ID_NE)
    {
        TeskStack::SetError(TeskErrNan, token);
        return false;
    }
    if (!IsComparison(op))
    {
        int err = 0;
        if (Operate(op, ResultKind(op, l.kind, r.kind), l, r, v, err))
            return true;
        TeskStack::SetError(err, token);
        return false;
    }
    v.kind = TeskTypBoolean;
    if (nan)
        holds = op == ID_EQ ? l.state == r.state : l.state != r.state;
    else if (std::max(l.kind, r.kind) == TeskTypFloat)
    {
        holds = Holds(op, FloatOf(l), FloatOf(r));
    }
    else
        TeskIntCompare(op, IntOf(l), IntOf(r), holds);
    v.i = holds ? 1 : 0;
    return true;
}

// Reading and stepping ----------------------------------------------------------------------

[[gnu::noinline]] bool ReadUndefined(const Node* n)
{
    TeskStack::SetError(TeskErrNotInit, n->token);
    return false;
}

// The value of a variable of the kind, its step counted.
template <int Kind>
[[gnu::always_inline]] inline bool ReadVar(const Node* n, Value& v)
{
    TeskVar* var = g_slots[n->slot];
    Timer()--;
    int state = var->GetDefinedState();
    if (state == TeskUndefined)
        return ReadUndefined(n);
    v.kind = Kind;
    v.state = state;
    v.name = nullptr;
    v.source = nullptr;
    if (Kind == TeskTypInt)
    {
        TeskVarInt* integer = static_cast<TeskVarInt*>(var);
        v.i = integer->TeskVarInt::GetValInt();
        if (!integer->GetConstantName().IsEmpty())
            v.name = &integer->GetConstantName();
    }
    else if (Kind == TeskTypFloat)
        v.f = static_cast<TeskVarFloat*>(var)->TeskVarFloat::GetValFloat();
    else if (Kind == TeskTypString)
    {
        // A string of a word (not a number) the frames read.
        v.text = static_cast<TeskVarString*>(var)->DefinedText();
        if (v.text == nullptr)
            return false;
    }
    else
        v.i = static_cast<TeskVarBoolean*>(var)->TeskVarBoolean::GetValInt();
    return true;
}

// How Fetch finds a node's value: the usual operands without a call.
enum TeskDirectFetch : uint8_t
{
    kFetchEval,    // its function
    kFetchLiteral, // a literal
    kFetchInt,     // an integer variable of the frames
    kFetchLocal,   // a variable of the function
};

// A node's value, without a call for the usual operands: a literal, an integer variable.
[[gnu::always_inline]] inline bool Fetch(const Node* n, Value& v)
{
    switch (n->fetch)
    {
    case kFetchLiteral: v = n->literal; return true;
    case kFetchInt: return ReadVar<TeskTypInt>(n, v);
    case kFetchLocal:
    {
        // A variable of the function; an undefined one abandons the call.
        const Value& var = g_locals[n->slot];
        Timer()--;
        v = var;
        v.source = n->name;
        return var.state != TeskUndefined;
    }
    default: return n->eval(n, v);
    }
}

// The integer of an index, as Fetch and IntOf give it, without a value made for the usual
// operands.
[[gnu::always_inline]] inline bool FetchIndex(const Node* n, int32_t& index)
{
    switch (n->fetch)
    {
    case kFetchLiteral: index = IntOf(n->literal); return true;
    case kFetchInt:
    {
        TeskVar* var = g_slots[n->slot];
        Timer()--;
        if (var->GetDefinedState() == TeskUndefined)
            return ReadUndefined(n);
        index = static_cast<TeskVarInt*>(var)->TeskVarInt::GetValInt();
        return true;
    }
    case kFetchLocal:
    {
        const Value& var = g_locals[n->slot];
        Timer()--;
        index = IntOf(var);
        return var.state != TeskUndefined;
    }
    default:
    {
        Value v;
        if (!n->eval(n, v))
            return false;
        index = IntOf(v);
        return true;
    }
    }
}

[[gnu::noinline]] TeskVar* ChainFailed(const Node* n, int code)
{
    TeskStack::SetError(code, n->chainToken);
    return nullptr;
}

// The variable an access chain designates, its index steps counted: null, with the error set,
// where an element is missing. Links is the chain's count of links where it is one of the usual
// ones (the loop then unrolled), 0 where n gives it.
template <int Links = 0>
[[gnu::always_inline]] inline TeskVar* Resolve(const Node* n, bool grow)
{
    TeskVar* var = g_slots[n->slot];
    int links = Links != 0 ? Links : n->links;
    for (int k = 0; k < links; ++k)
    {
        int32_t index = 0;
        if (!FetchIndex(n->index[k], index))
            return nullptr;
        Timer()--;
        TeskVar* element = var->GetType() == TeskTypArrayPointer ? Element(var, index, grow) : nullptr;
        if (element == nullptr)
            return ChainFailed(n, TeskErrOutArray);
        var = element;
    }
    // The elements of arrays of numbers and truths are numbers and truths.
    if (var->GetKind() == TeskVarKind::Other || var->GetKind() == TeskVarKind::String)
        return ChainFailed(n, TeskErrBadType1);
    return var;
}

bool EvalLiteral(const Node* n, Value& v)
{
    v = n->literal;
    return true;
}

// A variable read: its step, and an undefined value stops the run.
template <int Kind>
bool EvalRead(const Node* n, Value& v)
{
    return ReadVar<Kind>(n, v);
}

template <int Links>
[[gnu::always_inline]] inline bool EvalReadChain(const Node* n, Value& v)
{
    TeskVar* var = Resolve<Links>(n, false);
    if (var == nullptr)
        return false;
    Timer()--;
    if (var->GetDefinedState() == TeskUndefined)
    {
        ReadUndefined(n);
        return false;
    }
    v = Load(var, KindOf(var));
    return true;
}

// Inc or Dec of a number: an integer's constant name goes.
void StepVar(TeskVar* var, bool inc)
{
    if (var->GetKind() == TeskVarKind::Int)
    {
        TeskVarInt* integer = static_cast<TeskVarInt*>(var);
        uint32_t value = static_cast<uint32_t>(integer->TeskVarInt::GetValInt());
        integer->StoreResult(static_cast<int32_t>(inc ? value + 1u : value - 1u), integer->GetDefinedState());
    }
    else
        inc ? static_cast<TeskVarFloat*>(var)->TeskVarFloat::Inc() : static_cast<TeskVarFloat*>(var)->TeskVarFloat::Dec();
}

// The variable of a step: a number (truths are not stepped: the compiler refuses it).
TeskVar* StepTarget(const Node* n)
{
    TeskVar* var = n->links == 0 ? g_slots[n->slot] : Resolve(n, false);
    if (var != nullptr && KindOf(var) == TeskTypBoolean)
    {
        TeskStack::SetError(TeskErrBadType1, n->token);
        return nullptr;
    }
    return var;
}

// "++" or "--" after a variable: the old value kept where before is given.
bool PostStep(const Node* n, Value* before)
{
    TeskVar* var = StepTarget(n);
    if (var == nullptr)
        return false;
    Timer()--;
    int state = var->GetDefinedState();
    if (before != nullptr)
    {
        *before = Load(var, KindOf(var));
        // The name the step takes away: kept where the value is.
        static TeskString kept;
        if (before->name != nullptr)
        {
            kept = *before->name;
            before->name = &kept;
        }
    }
    if (state == TeskNotANumber)
        TeskStack::SetError(TeskErrNan, n->token);
    if (state != TeskDefined)
        TeskStack::SetError(TeskErrNotInit, n->token);
    NoteTarget(n, var);
    StepVar(var, n->opId == ID_INC);
    return TeskShared().run.error == 0;
}

bool EvalPostInc(const Node* n, Value& v)
{
    return PostStep(n, &v);
}

int ExecPostInc(const Node* n)
{
    return PostStep(n, nullptr) ? 0 : 1;
}

// The error of a step on a value that is not a defined number.
[[gnu::noinline]] int StepFailed(const Node* n, int state)
{
    TeskStack::SetError(state == TeskNotANumber ? TeskErrNan : TeskErrNotInit, n->token);
    return 1;
}

// "i++" as a statement on an integer variable.
template <bool Inc, bool Journal>
int ExecStepInt(const Node* n)
{
    TeskVarInt* var = static_cast<TeskVarInt*>(g_slots[n->slot]);
    if (Journal)
        NoteTarget(n, var);
    Timer()--;
    int state = var->GetDefinedState();
    uint32_t value = static_cast<uint32_t>(var->TeskVarInt::GetValInt());
    var->StoreResult(static_cast<int32_t>(Inc ? value + 1u : value - 1u), state);
    if (state == TeskDefined)
        return 0;
    return StepFailed(n, state);
}

bool EvalPreInc(const Node* n, Value& v)
{
    TeskVar* var = StepTarget(n);
    if (var == nullptr)
        return false;
    int state = var->GetDefinedState();
    if (state != TeskDefined)
    {
        TeskStack::SetError(state == TeskNotANumber ? TeskErrNan : TeskErrNotInit, n->token);
        return false;
    }
    NoteTarget(n, var);
    StepVar(var, n->opId == ID_INC);
    Timer()--;
    return n->a->eval(n->a, v);
}

// Operators -----------------------------------------------------------------------------------

// The unary operator of n on its operand's value v, after the operator's step.
[[gnu::always_inline]] inline void ApplyUnary(const Node* n, Value& v)
{
    switch (n->opId)
    {
    case ID_SUB:
        if (v.kind == TeskTypFloat)
            v.f = -v.f;
        else
            v.i = static_cast<int32_t>(0u - static_cast<uint32_t>(v.i));
        break;
    case ID_NOT:
        if (v.kind == TeskTypFloat)
        {
            // The complement of an integer division's float is a new integer.
            v.i = ~TeskFloatToInt(v.f);
            v.kind = TeskTypInt;
            v.state = TeskDefined;
            v.name = nullptr;
            v.source = nullptr;
        }
        else
            v.i = ~v.i;
        break;
    case ID_LOG_NOT:
    case ID_TXT_NOT:
        v.i = v.kind == TeskTypBoolean ? (v.i == 0 ? 1 : 0) : ~v.i;
        break;
    default:
        break;
    }
}

bool EvalUnary(const Node* n, Value& v)
{
    if (!Fetch(n->a, v))
        return false;
    Timer()--;
    ApplyUnary(n, v);
    return true;
}

// The same on an element reached through Links links (!c[i]): its read inline.
template <int Links>
[[gnu::always_inline]] inline bool UnaryChain(const Node* n, Value& v)
{
    if (!EvalReadChain<Links>(n->a, v))
        return false;
    Timer()--;
    ApplyUnary(n, v);
    return true;
}

template <int Links>
bool EvalUnaryChain(const Node* n, Value& v)
{
    return UnaryChain<Links>(n, v);
}

// The two operands of an operator, each followed by its step.
inline bool Operands(const Node* n, Value& l, Value& r)
{
    if (!Fetch(n->a, l))
        return false;
    Timer()--;
    if (!Fetch(n->b, r))
        return false;
    Timer()--;
    return true;
}

bool EvalBinary(const Node* n, Value& v)
{
    Value l, r;
    return Operands(n, l, r) && Compute(n->opId, l, r, v, n->token);
}

// The characters of a string or of an integer without a constant's name (its digits, written
// before end) joined by "+"; null for another value (its frames give its text).
const char* PieceOf(const Value& v, char* end, int& length)
{
    if (v.kind == TeskTypString)
    {
        length = v.text->GetLength();
        return v.text->CStr();
    }
    if (v.state != TeskDefined || v.name != nullptr)
        return nullptr;
    uint32_t magnitude = v.i < 0 ? 0u - static_cast<uint32_t>(v.i) : static_cast<uint32_t>(v.i);
    char* first = end;
    do
    {
        *--first = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (v.i < 0)
        *--first = '-';
    length = static_cast<int>(end - first);
    return first;
}

// A string joined with a string or an integer, as TeskVarString::Add joins them; another value,
// or a text past the longest string, abandons the iteration (its frames give the text or the
// error).
bool EvalJoin(const Node* n, Value& v)
{
    Value l, r;
    if (!Operands(n, l, r))
        return false;
    constexpr int kRoom = 12;
    char leftDigits[kRoom], rightDigits[kRoom];
    int leftLength = 0, rightLength = 0;
    const char* first = PieceOf(l, leftDigits + kRoom, leftLength);
    const char* second = PieceOf(r, rightDigits + kRoom, rightLength);
    if (first == nullptr || second == nullptr || static_cast<int64_t>(leftLength) + rightLength > TeskMaxStringLength)
        return false;
    // A text joined to nothing is shared as it is.
    if (rightLength == 0 && l.kind == TeskTypString)
        n->text = *l.text;
    else if (leftLength == 0 && r.kind == TeskTypString)
        n->text = *r.text;
    else
        n->text = TeskString::Join(first, leftLength, second, rightLength);
    v.text = &n->text;
    v.kind = TeskTypString;
    v.state = TeskDefined;
    v.name = nullptr;
    v.source = nullptr;
    return true;
}

// Two strings compared, as TeskVarString's comparisons compare them.
bool EvalCompareTexts(const Node* n, Value& v)
{
    Value l, r;
    if (!Operands(n, l, r))
        return false;
    v.i = Holds(n->opId, *l.text, *r.text) ? 1 : 0;
    v.kind = TeskTypBoolean;
    v.state = TeskDefined;
    v.name = nullptr;
    v.source = nullptr;
    return true;
}

// The integer operators that give an integer or a truth, on two integers.
template <int Op>
bool IntOperation(int32_t a, int32_t b, int32_t& result)
{
    bool holds = false;
    if (!TeskIntCompare(Op, a, b, holds))
        return TeskIntOperate(Op, a, b, result) == 0;
    result = holds ? 1 : 0;
    return true;
}

// The integer of an operand that is a defined integer variable or literal, read without its
// step and without a value made for it; false where it is of another kind (the general way).
[[gnu::always_inline]] inline bool FetchDefinedInt(const Node* n, int32_t& i, int& steps)
{
    switch (n->fetch)
    {
    case kFetchLiteral:
        i = n->literal.i;
        return n->literal.kind == TeskTypInt && n->literal.state == TeskDefined;
    case kFetchInt:
    {
        TeskVar* var = g_slots[n->slot];
        i = static_cast<TeskVarInt*>(var)->TeskVarInt::GetValInt();
        steps++;
        return var->GetDefinedState() == TeskDefined;
    }
    case kFetchLocal:
    {
        const Value& var = g_locals[n->slot];
        i = var.i;
        steps++;
        return var.kind == TeskTypInt && var.state == TeskDefined;
    }
    default: return false;
    }
}

// An operator on two integers, the usual case of loops; other values the general way.
template <int Op>
bool EvalIntBinary(const Node* n, Value& v)
{
    Value l, r;
    if (!Operands(n, l, r))
        return false;
    if (l.kind == TeskTypInt && r.kind == TeskTypInt && l.state <= TeskDefined && r.state <= TeskDefined &&
        IntOperation<Op>(l.i, r.i, v.i))
    {
        v.kind = IsComparison(Op) ? TeskTypBoolean : TeskTypInt;
        v.state = TeskDefined;
        v.name = nullptr;
        v.source = nullptr;
        return true;
    }
    return Compute(Op, l, r, v, n->token);
}

// The same where both operands are variables or literals (i * j): two defined integers without
// the values of the general way, their reads' steps and the operator's two.
template <int Op>
bool EvalIntOperands(const Node* n, Value& v)
{
    int32_t a = 0, b = 0;
    int steps = 2;
    if (FetchDefinedInt(n->a, a, steps) && FetchDefinedInt(n->b, b, steps) && IntOperation<Op>(a, b, v.i))
    {
        Timer() -= steps;
        v.kind = IsComparison(Op) ? TeskTypBoolean : TeskTypInt;
        v.state = TeskDefined;
        v.name = nullptr;
        v.source = nullptr;
        return true;
    }
    return EvalIntBinary<Op>(n, v);
}

// An integer variable compared with an integer literal, a loop's usual test: a defined variable
// without the values of the general way.
template <int Op>
[[gnu::noinline]] bool EvalCompareOperands(const Node* n, Value& v)
{
    return EvalIntBinary<Op>(n, v);
}

template <int Op>
bool EvalCompareLiteral(const Node* n, Value& v)
{
    TeskVar* var = g_slots[n->a->slot];
    if (var->GetDefinedState() != TeskDefined)
        return EvalCompareOperands<Op>(n, v);
    // The read's step and the operator's two.
    Timer() -= 3;
    IntOperation<Op>(static_cast<TeskVarInt*>(var)->TeskVarInt::GetValInt(), n->b->literal.i, v.i);
    v.kind = TeskTypBoolean;
    v.state = TeskDefined;
    v.name = nullptr;
    v.source = nullptr;
    return true;
}

// A function's integer variable and an integer literal, the usual operation of a recursion's
// test and arguments: a defined integer without the values of the general way.
template <int Op>
[[gnu::always_inline]] inline bool EvalLocalLiteral(const Node* n, Value& v)
{
    const Value& var = g_locals[n->a->slot];
    if (var.kind != TeskTypInt || var.state != TeskDefined || !IntOperation<Op>(var.i, n->b->literal.i, v.i))
        return EvalCompareOperands<Op>(n, v);
    // The read's step and the operator's two.
    Timer() -= 3;
    v.kind = IsComparison(Op) ? TeskTypBoolean : TeskTypInt;
    v.state = TeskDefined;
    v.name = nullptr;
    v.source = nullptr;
    return true;
}

bool EvalLogical(const Node* n, Value& v)
{
    Value l;
    if (!Fetch(n->a, l))
        return false;
    int32_t decides = IntOf(l);
    bool isAnd = n->opId == ID_LOG_AND || n->opId == ID_TXT_AND;
    if ((isAnd && decides == 0) || (!isAnd && decides == 1))
    {
        v.i = isAnd ? 0 : 1;
        v.kind = TeskTypBoolean;
        v.state = TeskDefined;
        v.name = nullptr;
        v.source = nullptr;
        return true;
    }
    Timer()--;
    Value r;
    if (!Fetch(n->b, r))
        return false;
    Timer()--;
    return Compute(n->opId, l, r, v, n->token);
}

// Assignments ---------------------------------------------------------------------------------

// The compound operation on the old value and the new one, into result (of the target's kind),
// as TeskExpression's Combine gives it; its failures are reported after it, and the target
// still takes the result.
void Combine(const Node* n, int targetKind, const Value& old, const Value& value, Value& result)
{
    int op = n->opId;
    bool defined = old.state != TeskUndefined;
    int err = 0;
    result.i = 0;
    result.kind = targetKind;
    result.state = TeskUndefined;
    result.name = nullptr;
    result.source = nullptr;
    if (targetKind == TeskTypInt && value.kind == TeskTypInt)
    {
        bool operates = (op != ID_DIV && op != ID_MODULO) || defined;
        int code = operates ? TeskIntOperate(op, old.i, value.i, result.i) : -1;
        err = std::max(code, 0);
        if (code == 0)
            result.state = TeskDefined;
        else
            result.i = 0;
    }
    else
    {
        bool adds = targetKind == TeskTypInt || targetKind == TeskTypFloat;
        if (!TeskOperandsFit(op, targetKind, value.kind) || (op == ID_ADD && !adds))
            err = TeskErrBadType2;
        else if ((op != ID_DIV && op != ID_MODULO) || defined)
            Operate(op, targetKind, old, value, result, err);
    }
    if (err != 0)
        TeskStack::SetError(err, n->token);
    if (!defined)
        TeskStack::SetError(TeskErrNotInit, n->chainToken);
}

// What follows the value of a store: the operation of a compound one, its step, the store, into
// a variable of a frame or of a function (Store for either).
template <typename Target>
bool FinishStore(const Node* n, Target& target, int targetKind, const Value& old, const Value& value)
{
    if (n->opId != 0)
    {
        Value result;
        Combine(n, targetKind, old, value, result);
        Timer()--;
        Store(target, targetKind, result);
    }
    else
    {
        Timer()--;
        Store(target, targetKind, value);
    }
    return TeskShared().run.error == 0;
}

inline Value ValueOf(TeskVar& var, int kind)
{
    return Load(&var, kind);
}

inline Value ValueOf(const Value& var, int)
{
    return var;
}

// A store into a variable of a frame or of a function: its old value, the value, the operation
// and the store, with a step after each of the first two (the old value is read after the value
// where the value cannot change it).
template <typename Target>
bool StoreInto(const Node* n, Target& target, int kind)
{
    bool compound = n->opId != 0;
    Value old;
    if (compound && !n->keepsTarget)
        old = ValueOf(target, kind);
    Timer()--;
    Value value;
    if (!Fetch(n->a, value))
        return false;
    Timer()--;
    if (compound && n->keepsTarget)
        old = ValueOf(target, kind);
    return FinishStore(n, target, kind, old, value);
}

// A store: the target found (and grown) first; the stored value where stored is given.
bool Assign(const Node* n, Value* stored)
{
    TeskVar* target = n->links == 0 ? g_slots[n->slot] : Resolve(n, true);
    if (target == nullptr)
        return false;
    NoteTarget(n, target);
    int targetKind = KindOf(target);
    if (!StoreInto(n, *target, targetKind))
        return false;
    if (stored != nullptr)
        *stored = Load(target, targetKind);
    return true;
}

bool EvalAssign(const Node* n, Value& v)
{
    return Assign(n, &v);
}

// The rest of a plain store into its target found: the value, then the steps of the operation
// (none) and of the store, where nothing can fail any more.
[[gnu::always_inline]] inline int StoreFound(const Node* n, TeskVar* target)
{
    Timer()--;
    Value value;
    if (!Fetch(n->a, value))
        return 1;
    Timer() -= 2;
    Store(target, KindOf(target), value);
    return 0;
}

// A plain store as a statement: the target, then StoreFound.
template <bool Journal>
int ExecStore(const Node* n)
{
    TeskVar* target = n->links == 0 ? g_slots[n->slot] : Resolve(n, true);
    if (target == nullptr)
        return 1;
    if (Journal)
        NoteTarget(n, target);
    return StoreFound(n, target);
}

// The same into an element reached through Links links (c[j] = true, m[i][j] = v): the chain
// unrolled, and the journal's entry for an element without the test of a variable's slot.
template <int Links, bool Journal>
int ExecStoreElement(const Node* n)
{
    TeskVar* target = Resolve<Links>(n, true);
    if (target == nullptr)
        return 1;
    if (Journal && g_journal != nullptr && target != g_grown)
        NoteStore(target);
    return StoreFound(n, target);
}

// The same of a literal truth or unnamed integer (c[j] = true): the element of the literal's
// kind takes it in place, and its old value goes to the journal inline; one of another kind
// (an int[] passed as a float[]) the general way.
template <int Links, bool Journal, int Kind>
int ExecStoreLiteralElement(const Node* n)
{
    TeskVar* target = Resolve<Links>(n, true);
    if (target == nullptr)
        return 1;
    constexpr TeskVarKind kind = Kind == TeskTypInt ? TeskVarKind::Int : TeskVarKind::Boolean;
    if (target->GetKind() != kind)
    {
        if (Journal && g_journal != nullptr && target != g_grown)
            NoteStore(target);
        return StoreFound(n, target);
    }
    const Value& value = n->a->literal;
    if (Journal && g_journal != nullptr && target != g_grown)
    {
        if (Kind == TeskTypInt && !static_cast<TeskVarInt*>(target)->GetConstantName().IsEmpty())
            NoteStore(target);
        else
        {
            int32_t bits = Kind == TeskTypInt ? static_cast<TeskVarInt*>(target)->TeskVarInt::GetValInt()
                                              : static_cast<TeskVarBoolean*>(target)->TeskVarBoolean::GetValInt();
            g_journal->entries.push_back(
                JournalEntry{target, bits, target->GetDefinedState(), 0, JournalEntry::Stored});
        }
    }
    // The store's step, the value's (a literal's: none) and the operation's.
    Timer() -= 3;
    if (Kind == TeskTypInt)
        static_cast<TeskVarInt*>(target)->StoreResult(value.i, value.state);
    else
        static_cast<TeskVarBoolean*>(target)->StoreResult(value.i != 0, value.state);
    return 0;
}

// The store of a literal into an element of Links links, by the literal's kind; null for other
// literals.
template <int Links, bool Journal>
int (*LiteralElementStore(const Node* literal))(const Node*)
{
    if (literal->literal.name != nullptr)
        return nullptr;
    switch (literal->literal.kind)
    {
    case TeskTypInt: return &ExecStoreLiteralElement<Links, Journal, TeskTypInt>;
    case TeskTypBoolean: return &ExecStoreLiteralElement<Links, Journal, TeskTypBoolean>;
    default: return nullptr;
    }
}

int ExecAssign(const Node* n)
{
    return Assign(n, nullptr) ? 0 : 1;
}

// Finish for an integer target.
[[gnu::noinline]] int FinishInt(const Node* n, TeskVar* target, int32_t oldValue, int oldState, const Value& value)
{
    return FinishStore(n, *target, TeskTypInt, PlainInt(oldValue, oldState), value) ? 0 : 1;
}

// "x op= v" as a statement on an integer variable (s += i); a value of another kind the
// general way. The value is an element reached through Links links (s += m[i][j]), read inline,
// or any other (Links 0).
template <int Op, bool Journal, int Links = 0>
int ExecAssignInt(const Node* n)
{
    TeskVarInt* target = static_cast<TeskVarInt*>(g_slots[n->slot]);
    if (Journal)
        NoteTarget(n, target);
    int32_t oldValue = target->TeskVarInt::GetValInt();
    int oldState = target->GetDefinedState();
    Timer()--;
    Value value;
    if (!(Links != 0 ? EvalReadChain<Links>(n->a, value) : Fetch(n->a, value)))
        return 1;
    Timer()--;
    if (n->keepsTarget)
    {
        oldValue = target->TeskVarInt::GetValInt();
        oldState = target->GetDefinedState();
    }
    int32_t computed = 0;
    if (value.kind == TeskTypInt && oldState != TeskUndefined && TeskIntOperate(Op, oldValue, value.i, computed) == 0)
    {
        Timer()--;
        target->StoreResult(computed, TeskDefined);
        return 0;
    }
    return FinishInt(n, target, oldValue, oldState, value);
}

// Statements ----------------------------------------------------------------------------------

int ExecEval(const Node* n)
{
    Value ignored;
    return n->eval(n, ignored) ? 0 : 1;
}

int ExecList(const Node* n)
{
    const std::vector<Node*>& parts = n->parts;
    size_t count = parts.size();
    for (size_t k = 0; k < count; ++k)
    {
        const Node* part = parts[k];
        if (int done = part->exec(part))
            return done;
        if (k + 1 < count)
            Timer()--;
    }
    return 0;
}

// The rest of an if after its condition: the condition's step, then the branch it chose.
[[gnu::always_inline]] inline int RunBranch(const Node* n, const Value& condition)
{
    Timer()--;
    bool holds = condition.i == 1;
    if (holds ? n->thenEscapes : n->elseEscapes)
        return 2;
    const Node* branch = holds ? n->b : n->c;
    return branch != nullptr ? branch->exec(branch) : 0;
}

int ExecIf(const Node* n)
{
    Value condition;
    if (!Fetch(n->a, condition))
        return 1;
    return RunBranch(n, condition);
}

// An if whose condition is a unary operator on an element (if (!c[i])): the condition runs
// inline.
template <int Links>
int ExecIfUnaryChain(const Node* n)
{
    Value condition;
    if (!UnaryChain<Links>(n->a, condition))
        return 1;
    return RunBranch(n, condition);
}

// The same of "!" or "not" on an element: a truth negated in place, without its value made.
template <int Links>
int ExecIfNotChain(const Node* n)
{
    const Node* read = n->a->a;
    TeskVar* var = Resolve<Links>(read, false);
    if (var == nullptr)
        return 1;
    // The read's step, then the operator's.
    Timer()--;
    if (var->GetDefinedState() == TeskUndefined)
    {
        ReadUndefined(read);
        return 1;
    }
    Value condition;
    if (var->GetKind() == TeskVarKind::Boolean)
        condition.i = static_cast<TeskVarBoolean*>(var)->TeskVarBoolean::GetValInt() == 0 ? 1 : 0;
    else
    {
        condition = Load(var, KindOf(var));
        ApplyUnary(n->a, condition);
    }
    Timer()--;
    return RunBranch(n, condition);
}

// The scope of a body of objects in the run in progress, where the body's frame would be.
TeskStack* g_scope = nullptr;

// A body of statements of objects. The variable its declaration (its first part, a) makes is
// the node's own: nothing else reads it. Its instance, kept from the creation to the null or to
// the body's end (where the frame would end the scope), is released there; the reference the
// frame keeps as the declaration's value until the next part ends would go in the same stretch
// without a test of the budget.
int ExecObjectList(const Node* n)
{
    const std::vector<Node*>& parts = n->parts;
    size_t count = parts.size();
    int done = 0;
    for (size_t k = 0; k < count; ++k)
    {
        const Node* part = parts[k];
        if ((done = part->exec(part)) != 0)
            break;
        if (k + 1 < count)
            Timer()--;
    }
    // Where a part failed, the run ends: what the frames would have held then goes with them
    // (a destructor's plan changes nothing else).
    n->a->objectVar->TeskVarPointer::SetPointer(nullptr);
    return done;
}

int ExecObjectDeclare(const Node* n)
{
    return TeskDirectObjects::Declare(n, g_scope) ? 0 : 1;
}

int ExecObjectCall(const Node* n)
{
    return TeskDirectObjects::AssignCall(n, g_scope, g_slots[n->slot]) ? 0 : 1;
}

// The frames' steps of a null stored into the declared variable, counted before the store.
int ExecObjectNull(const Node* n)
{
    Timer() -= 3;
    n->a->objectVar->TeskVarPointer::SetPointer(nullptr);
    return TeskStack::IsOk() ? 0 : 1;
}

int ExecEscape(const Node*)
{
    return 2;
}


// Calls ---------------------------------------------------------------------------------------

// A call run directly runs nothing it could not abandon: where it would stop (a tested point of
// the budget reached with the budget spent, the last frames of the block, an error) its nodes
// answer false (or kAbandoned), and the caller of the whole call gives the run back as it was.
constexpr int kReturned = 3;  // a statement ended its function with "return"
constexpr int kAbandoned = 4; // the call is abandoned

// The frame a call run directly started on, and the frames its calls in progress would take
// below it with frames.
TeskStack* g_entry = nullptr;
int g_callFrames = 0;
// What a "return" hands on, and whether it has a value.
Value g_returned;
bool g_returnedValue = false;

// SetVal from the value into a variable of the function, of the kind: a new value of its own.
inline void Store(Value& target, int kind, const Value& v)
{
    target.state = v.state;
    target.source = nullptr;
    switch (kind)
    {
    case TeskTypInt:
        // An integer takes an integer's constant name; a float leaves the name as it was.
        if (v.kind == TeskTypFloat)
            target.i = TeskFloatToInt(v.f);
        else
        {
            target.i = v.i;
            target.name = v.kind == TeskTypInt ? v.name : nullptr;
        }
        break;
    case TeskTypFloat:
        target.f = FloatOf(v);
        break;
    default:
        target.i = v.kind == TeskTypFloat ? (v.f != 0.0f ? 1 : 0) : (v.i != 0 ? 1 : 0);
        break;
    }
    target.kind = kind;
}

bool EvalReadLocal(const Node* n, Value& v)
{
    const Value& var = g_locals[n->slot];
    Timer()--;
    if (var.state == TeskUndefined)
        return false;
    v = var;
    v.source = n->name;
    return true;
}

// Inc or Dec of a number of the function: an integer's constant name goes.
inline void StepValue(Value& var, bool inc)
{
    if (var.kind == TeskTypInt)
    {
        uint32_t value = static_cast<uint32_t>(var.i);
        var.i = static_cast<int32_t>(inc ? value + 1u : value - 1u);
        var.name = nullptr;
    }
    else
        var.f += inc ? 1.0f : -1.0f;
}

// "++" or "--" after a variable of the function: its old value where before is given.
[[gnu::always_inline]] inline bool StepLocal(const Node* n, Value* before)
{
    Value& var = g_locals[n->slot];
    Timer()--;
    if (var.state != TeskDefined)
        return false;
    if (before != nullptr)
    {
        *before = var;
        before->source = n->name;
    }
    StepValue(var, n->opId == ID_INC);
    return true;
}

bool EvalStepLocal(const Node* n, Value& v)
{
    return StepLocal(n, &v);
}

int ExecStepLocal(const Node* n)
{
    return StepLocal(n, nullptr) ? 0 : kAbandoned;
}

bool EvalPreStepLocal(const Node* n, Value& v)
{
    Value& var = g_locals[n->slot];
    if (var.state != TeskDefined)
        return false;
    StepValue(var, n->opId == ID_INC);
    Timer()--;
    return EvalReadLocal(n->a, v);
}

// A store into a variable of the function, as Assign into a variable of a frame.
bool AssignLocal(const Node* n, Value* stored)
{
    Value& target = g_locals[n->slot];
    if (!StoreInto(n, target, n->kind))
        return false;
    if (stored != nullptr)
    {
        *stored = target;
        stored->source = n->name;
    }
    return true;
}

bool EvalAssignLocal(const Node* n, Value& v)
{
    return AssignLocal(n, &v);
}

int ExecAssignLocal(const Node* n)
{
    return AssignLocal(n, nullptr) ? 0 : kAbandoned;
}

// Finish of a store into an integer variable of the function or iteration.
[[gnu::noinline]] int FinishLocalInt(const Node* n, int32_t oldValue, int oldState, const Value& value)
{
    return FinishStore(n, g_locals[n->slot], TeskTypInt, PlainInt(oldValue, oldState), value) ? 0 : kAbandoned;
}

// "x op= v" as a statement on an integer variable of the function or iteration (j += i).
template <int Op>
[[gnu::always_inline]] inline int ExecAssignLocalInt(const Node* n)
{
    Value& target = g_locals[n->slot];
    int32_t oldValue = target.i;
    int oldState = target.state;
    Timer()--;
    Value value;
    if (!Fetch(n->a, value))
        return kAbandoned;
    Timer()--;
    if (n->keepsTarget)
    {
        oldValue = target.i;
        oldState = target.state;
    }
    int32_t computed = 0;
    if (value.kind == TeskTypInt && oldState != TeskUndefined && TeskIntOperate(Op, oldValue, value.i, computed) == 0)
    {
        Timer()--;
        target.i = computed;
        target.state = TeskDefined;
        target.name = nullptr;
        target.source = nullptr;
        return 0;
    }
    return FinishLocalInt(n, oldValue, oldState, value);
}

// A nested for loop's initialisation, a step between two of its parts.
[[gnu::always_inline]] inline int ExecInit(const Node* n)
{
    const std::vector<Node*>& init = n->parts;
    for (size_t k = 0; k < init.size(); ++k)
    {
        if (int done = init[k]->exec(init[k]))
            return done;
        if (k + 1 < init.size())
            Timer()--;
    }
    return 0;
}

// A loop nested in an iteration, with the steps of its frames: the initialisation and the
// step after it, then iterations as TeskDirectLoop::Run counts them, then the test that ends
// it. An iteration runs only where the steps left are more than it and the rest of the
// enclosing iterations can take; where they are not, the enclosing iteration is abandoned.
// test runs the test (Fetch), incr the increment (its statement).
template <typename Test, typename Incr>
[[gnu::always_inline]] inline int RunLoop(const Node* n, Test test, Incr incr)
{
    bool isFor = n->opId == 0;
    if (isFor)
    {
        if (int done = ExecInit(n))
            return done;
        Timer()--;
    }
    int reserve = g_reserve;
    g_reserve = reserve + n->iterationSteps;
    int done = 0;
    while (true)
    {
        if (Timer() <= n->iterationSteps + reserve)
        {
            done = 2;
            break;
        }
        if (n->a != nullptr)
        {
            Value holds;
            if (!test(n->a, holds))
            {
                done = 1;
                break;
            }
            if (holds.i != 1)
                break;
        }
        Timer()--;
        if (n->b != nullptr && (done = n->b->exec(n->b)) != 0)
            break;
        Timer()--;
        if (isFor)
        {
            if (n->c != nullptr && (done = incr(n->c)) != 0)
                break;
            Timer()--;
        }
    }
    g_reserve = reserve;
    return done;
}

struct FetchTest
{
    [[gnu::always_inline]] bool operator()(const Node* t, Value& v) const { return Fetch(t, v); }
};

struct StatementIncrement
{
    [[gnu::always_inline]] int operator()(const Node* c) const { return c->exec(c); }
};

int ExecLoop(const Node* n)
{
    return RunLoop(n, FetchTest(), StatementIncrement());
}

// The usual counted loop, on an integer variable of its own compared with an integer literal
// and stepped or added to: its test and step inline, and the step counter kept at hand between
// the body's runs (only the body and an added value read or change it).
template <int TestOp, int IncrOp>
int ExecCountedLoop(const Node* n)
{
    if (int done = ExecInit(n))
        return done;
    int& timer = Timer();
    int t = timer - 1;
    const Node* test = n->a;
    const Node* body = n->b;
    const Node* incr = n->c;
    Value& var = g_locals[test->a->slot];
    const int32_t bound = test->b->literal.i;
    const int reserve = g_reserve;
    const int limit = n->iterationSteps + reserve;
    g_reserve = limit;
    int done = 0;
    while (true)
    {
        if (t <= limit)
        {
            done = 2;
            break;
        }
        bool holds = false;
        if (var.kind == TeskTypInt && var.state == TeskDefined)
        {
            // The read's step and the operator's two.
            t -= 3;
            TeskIntCompare(TestOp, var.i, bound, holds);
        }
        else
        {
            timer = t;
            Value h;
            bool ran = EvalCompareOperands<TestOp>(test, h);
            t = timer;
            if (!ran)
            {
                done = 1;
                break;
            }
            holds = h.i == 1;
        }
        if (!holds)
            break;
        t--;
        if (body != nullptr)
        {
            timer = t;
            done = body->exec(body);
            t = timer;
            if (done != 0)
                break;
        }
        // The step after the body, then the increment's.
        t -= 2;
        if (IncrOp == ID_INC || IncrOp == ID_DEC)
        {
            if (var.state != TeskDefined)
            {
                done = kAbandoned;
                break;
            }
            StepValue(var, IncrOp == ID_INC);
        }
        else
        {
            // A defined integer variable or literal added (j += i): the increment's steps, the
            // read's and the store's; anything else through the increment's own function.
            int32_t added = 0, computed = 0;
            int steps = 0;
            if (var.state != TeskUndefined && FetchDefinedInt(incr->a, added, steps) &&
                TeskIntOperate(IncrOp, var.i, added, computed) == 0)
            {
                t -= 2 + steps;
                var.i = computed;
                var.state = TeskDefined;
                var.name = nullptr;
                var.source = nullptr;
            }
            else
            {
                // The increment counts its own step.
                timer = t + 1;
                done = ExecAssignLocalInt<IncrOp>(incr);
                t = timer;
                if (done != 0)
                    break;
            }
        }
        t--;
    }
    timer = t;
    g_reserve = reserve;
    return done;
}

// The counted loop's functions by its test's and increment's operators, or null.
template <int TestOp>
int (*CountedLoopFor(int incrOp))(const Node*)
{
    switch (incrOp)
    {
    case ID_INC: return &ExecCountedLoop<TestOp, ID_INC>;
    case ID_DEC: return &ExecCountedLoop<TestOp, ID_DEC>;
    case ID_ADD: return &ExecCountedLoop<TestOp, ID_ADD>;
    case ID_SUB: return &ExecCountedLoop<TestOp, ID_SUB>;
    default: return nullptr;
    }
}

int (*CountedLoop(const Node* n))(const Node*)
{
    const Node* test = n->a;
    const Node* incr = n->c;
    if (n->opId != 0 || test == nullptr || incr == nullptr || test->op != TeskDirectOp::Binary ||
        test->a->op != TeskDirectOp::ReadLocal || test->a->kind != TeskTypInt ||
        test->b->op != TeskDirectOp::Literal || test->b->kind != TeskTypInt || test->b->literal.state != TeskDefined)
        return nullptr;
    int incrOp = 0;
    if (incr->op == TeskDirectOp::StepLocal && incr->kind == TeskTypInt)
        incrOp = incr->opId;
    else if (incr->op == TeskDirectOp::AssignLocal && incr->kind == TeskTypInt &&
             (incr->opId == ID_ADD || incr->opId == ID_SUB))
        incrOp = incr->opId;
    else
        return nullptr;
    switch (test->opId)
    {
    case ID_LO: return CountedLoopFor<ID_LO>(incrOp);
    case ID_LS: return CountedLoopFor<ID_LS>(incrOp);
    case ID_HI: return CountedLoopFor<ID_HI>(incrOp);
    case ID_HS: return CountedLoopFor<ID_HS>(incrOp);
    default: return nullptr;
    }
}

// A declaration: the variable made with its initialiser's value, then the declaration's step,
// which stops past the budget's margin.
int ExecDeclare(const Node* n)
{
    Value& var = g_locals[n->slot];
    if (n->a != nullptr)
    {
        Value value;
        if (!Fetch(n->a, value))
            return kAbandoned;
        var.name = nullptr;
        if (n->kind == TeskTypString)
        {
            // Its characters, kept by the iteration.
            TeskString& text = g_texts[n->slot];
            text = *value.text;
            var = value;
            var.text = &text;
            var.source = nullptr;
        }
        else
            Store(var, n->kind, value);
    }
    else
    {
        var.i = 0;
        var.kind = n->kind;
        var.state = TeskUndefined;
        var.name = nullptr;
        var.source = nullptr;
    }
    return --Timer() <= -10 ? kAbandoned : 0;
}

int ExecReturn(const Node* n)
{
    Value value;
    if (n->a != nullptr && !Fetch(n->a, value))
        return kAbandoned;
    g_returnedValue = n->a != nullptr;
    g_returned = value;
    Timer()--;
    return kReturned;
}

// The call of a function: its arguments, each followed by its step, the call's own step, the
// function's parameters from them and its body; value receives what it returns (where given,
// a value is required).
bool CallFunction(const Node* n, Value* value)
{
    const TeskDirectFunction* f = n->function;
    // The arguments' values go where the parameters made from them will be.
    Value locals[TeskDirectFunction::kMaxLocals];
    size_t count = n->parts.size();
    for (size_t k = 0; k < count; ++k)
    {
        if (!Fetch(n->parts[k], locals[k]))
            return false;
        Timer()--;
    }
    // The call's frames, and the last frames of the block, where they would stop.
    int frames = n->frames + f->frames;
    g_callFrames += frames;
    if (!g_entry->ClearOfSentinels(g_callFrames))
        return false;
    // As the call with frames records it, for the errors of the functions it calls.
    TeskStack::SetPosError(n->token);
    Timer()--;
    for (int k = 0; k < f->params; ++k)
    {
        // A parameter is defined with its argument's value converted, without its constant name.
        Value& param = locals[k];
        int kind = f->localKinds[static_cast<size_t>(k)];
        if (kind == TeskTypFloat)
            param.f = FloatOf(param);
        else
        {
            param.i = IntOf(param);
            if (kind == TeskTypBoolean)
                param.i = param.i != 0 ? 1 : 0;
        }
        param.kind = kind;
        param.state = TeskDefined;
        param.name = nullptr;
        param.source = nullptr;
    }
    Value* caller = g_locals;
    g_locals = locals;
    int done = f->body->exec(f->body);
    g_locals = caller;
    g_callFrames -= frames;
    if (done == kReturned)
    {
        if (value == nullptr)
            return true;
        // A function that returns without a value gives its caller none.
        if (!g_returnedValue)
            return false;
        *value = g_returned;
        return true;
    }
    // A function that ends without "return" gives no value.
    return done == 0 && value == nullptr;
}

bool EvalCall(const Node* n, Value& v)
{
    return CallFunction(n, &v);
}

int ExecCall(const Node* n)
{
    return CallFunction(n, nullptr) ? 0 : kAbandoned;
}

// The if of a function's body: the budget is tested after its condition.
int ExecIfTested(const Node* n)
{
    Value condition;
    if (!Fetch(n->a, condition))
        return kAbandoned;
    if (--Timer() <= -10)
        return kAbandoned;
    const Node* branch = condition.i == 1 ? n->b : n->c;
    return branch != nullptr ? branch->exec(branch) : 0;
}

// A statement of a function's body that failed: the call is abandoned.
int ExecEvalLocal(const Node* n)
{
    Value ignored;
    return n->eval(n, ignored) ? 0 : kAbandoned;
}

// Host calls ----------------------------------------------------------------------------------

// A new integer variable without a name or value, as a host call's result is made.
const TeskVarInt g_freshInt{TeskVarName()};
const TeskVarInt& FreshInt()
{
    return g_freshInt;
}

// The variable of a host call's argument: a copy of the variable read in place (read), or one
// holding the value, as the expressions run without frames make them. An integer variable of
// the call before (old, unlinked) becomes it in place where it can; else old is deleted.
TeskVar* ArgumentOf(TeskVar* old, TeskVar* read, const Value& v)
{
    // A string, of the language's own functions only, which read nothing but the characters.
    if (v.kind == TeskTypString)
    {
        if (old == nullptr || old->GetKind() != TeskVarKind::String)
        {
            delete old;
            old = TeskVar::CreateValue(TeskTypString);
        }
        static_cast<TeskVarString*>(old)->SetText(*v.text);
        return old;
    }
    if (old != nullptr && old->GetKind() == TeskVarKind::Int && v.kind == TeskTypInt)
    {
        TeskVarInt* integer = static_cast<TeskVarInt*>(old);
        if (read != nullptr ? integer->BecomeCopyOf(*static_cast<TeskVarInt*>(read)) : integer->BecomeCopyOf(FreshInt()))
        {
            if (read == nullptr)
            {
                static const TeskString kNoName;
                integer->RestoreValue(v.i, v.state, v.name != nullptr ? *v.name : kNoName);
            }
            return integer;
        }
    }
    delete old;
    if (read != nullptr)
        return TeskVar::CreateCopy(read);
    TeskVar* var = TeskVar::CreateValue(v.kind);
    static const TeskString kNoName;
    if (v.kind == TeskTypInt)
        static_cast<TeskVarInt*>(var)->RestoreValue(v.i, v.state, v.name != nullptr ? *v.name : kNoName);
    else if (v.kind == TeskTypFloat)
        static_cast<TeskVarFloat*>(var)->StoreResult(v.f, v.state);
    else
        static_cast<TeskVarBoolean*>(var)->StoreResult(v.i != 0, v.state);
    return var;
}

// Copies the run's variables around a host call: the first four as they are, whatever the count
// (loops use few of them, and those past the count are of no run), the rest by the count.
inline void CopySlots(TeskVar** to, TeskVar* const* from, size_t count)
{
    static_assert(TeskDirectLoop::kMaxSlots >= 4, "the first four slots are kept as they are");
    to[0] = from[0];
    to[1] = from[1];
    to[2] = from[2];
    to[3] = from[3];
    for (size_t k = 4; k < count; ++k)
        to[k] = from[k];
}

// A call of a host function, as TeskInstrCall::Evaluate makes it: its arguments, each followed
// by its step, then the function, on copies of them. Nothing changed in the iteration before it
// (the translation sees to it), so where the function asks to be called again the iteration is
// handed back, and its run with frames takes what the function left (TeskCall::KeepWaiting)
// instead of calling it again; an error it raises stops the run. The argument and result
// variables of a call that finished are made anew in place for the next one.
bool EvalHost(const Node* n, Value& v)
{
    TeskVar* old = n->hostArgs;
    TeskVar* list = nullptr;
    TeskVar* last = nullptr;
    size_t count = n->parts.size();
    bool failed = false;
    for (size_t k = 0; k < count; ++k)
    {
        TeskVar* reuse = old;
        if (old != nullptr)
        {
            old = old->GetNext();
            reuse->SetNextRaw(nullptr);
        }
        const Node* arg = n->parts[k];
        Value value;
        if (failed || !Fetch(arg, value))
        {
            failed = true;
            delete reuse;
            continue;
        }
        Timer()--;
        TeskVar* var = ArgumentOf(reuse, (n->readArgs >> k & 1u) != 0 ? g_slots[arg->slot] : nullptr, value);
        if (last == nullptr)
            list = var;
        else
            last->SetNextRaw(var);
        last = var;
    }
    delete old;
    n->hostArgs = list;
    if (failed)
        return false;
    TeskStack::SetPosError(n->token);
    if (n->hostGeneration != TeskCall::Generation())
    {
        n->hostFound = TeskCall::Find(n->hostIdent);
        n->hostGeneration = TeskCall::Generation();
    }
    TeskCall* call = n->hostFound;
    // Registered no more: the frames find what the call reaches now.
    if (call == nullptr)
        return false;
    TeskVar* result = n->hostResult;
    bool fresh = result != nullptr &&
                 (result->GetKind() == TeskVarKind::Int ? static_cast<TeskVarInt*>(result)->BecomeCopyOf(FreshInt())
                  : n->pure && result->GetKind() == TeskVarKind::String
                      ? (static_cast<TeskVarString*>(result)->SetText(TeskString()), result->SetDefinedState(TeskUndefined), true)
                      : false);
    if (n->kind != 0 && !fresh)
    {
        delete result;
        result = TeskVar::CreateNamed(TeskVarName(), TeskTypResult(n->kind));
    }
    n->hostResult = result;
    if (n->pure)
    {
        // The language's own function runs nothing of the language and never waits: an error
        // abandons the iteration (the loop keeps a journal), whose frames give it.
        int exception = 0;
        if (!call->RunFunction(list, result, exception))
            return false;
        if (result != nullptr)
        {
            v = Load(result, n->kind);
            if (n->kind == TeskTypString && v.text == nullptr)
                return false;
        }
        return true;
    }
    // The function may run the language (a destructor of what it releases): the run's own
    // variables are put back after it.
    TeskVar* slots[TeskDirectLoop::kMaxSlots];
    size_t slotCount = g_slotCount;
    CopySlots(slots, g_slots, slotCount);
    Value* locals = g_locals;
    int reserve = g_reserve;
    int exception = 0;
    bool finished = call->RunFunction(list, result, exception);
    CopySlots(g_slots, slots, slotCount);
    g_slotCount = slotCount;
    g_locals = locals;
    g_reserve = reserve;
    if (!finished && exception == 0)
    {
        TeskCall::KeepWaiting(call, list, result);
        n->hostArgs = nullptr;
        n->hostResult = nullptr;
        return false;
    }
    if (!finished)
    {
        TeskStack::SetError(exception);
        return false;
    }
    if (result != nullptr)
        v = Load(result, n->kind);
    return true;
}

// The compound store into an integer variable by its journal and its value's links.
template <int Op>
int (*AssignIntFor(bool journal, int links))(const Node*)
{
    switch (links)
    {
    case 1: return journal ? &ExecAssignInt<Op, true, 1> : &ExecAssignInt<Op, false, 1>;
    case 2: return journal ? &ExecAssignInt<Op, true, 2> : &ExecAssignInt<Op, false, 2>;
    default: return journal ? &ExecAssignInt<Op, true> : &ExecAssignInt<Op, false>;
    }
}

// How Fetch finds the node's value.
TeskDirectFetch FetchOf(const Node* n)
{
    return n->op == TeskDirectOp::Literal                                   ? kFetchLiteral
           : n->op == TeskDirectOp::Read && n->links == 0 && n->kind == TeskTypInt ? kFetchInt
           : n->op == TeskDirectOp::ReadLocal                               ? kFetchLocal
                                                                            : kFetchEval;
}

// The functions of a node, chosen for its operator and kinds.
void Choose(Node* n, bool journal)
{
    bool plain = n->links == 0;
    switch (n->op)
    {
    case TeskDirectOp::Literal: n->eval = &EvalLiteral; break;
    case TeskDirectOp::Read:
        if (!plain)
            n->eval = n->links == 1 ? &EvalReadChain<1> : n->links == 2 ? &EvalReadChain<2> : &EvalReadChain<0>;
        else
            n->eval = n->kind == TeskTypInt      ? &EvalRead<TeskTypInt>
                      : n->kind == TeskTypFloat  ? &EvalRead<TeskTypFloat>
                      : n->kind == TeskTypString ? &EvalRead<TeskTypString>
                                                 : &EvalRead<TeskTypBoolean>;
        break;
    case TeskDirectOp::Unary:
        n->eval = &EvalUnary;
        if (n->a->op == TeskDirectOp::Read && n->a->links == 1)
            n->eval = &EvalUnaryChain<1>;
        else if (n->a->op == TeskDirectOp::Read && n->a->links == 2)
            n->eval = &EvalUnaryChain<2>;
        break;
    case TeskDirectOp::Binary:
    {
        n->eval = &EvalBinary;
        if (n->a->kind == TeskTypString || n->b->kind == TeskTypString)
        {
            n->eval = n->opId == ID_ADD ? &EvalJoin : &EvalCompareTexts;
            break;
        }
        // An integer variable and an integer literal are integers whatever runs.
        bool literal = n->b->op == TeskDirectOp::Literal && n->b->kind == TeskTypInt &&
                       n->b->literal.state == TeskDefined && n->a->kind == TeskTypInt;
        bool variable = literal && n->a->op == TeskDirectOp::Read && n->a->links == 0;
        bool local = literal && n->a->op == TeskDirectOp::ReadLocal;
        bool operands = FetchOf(n->a) != kFetchEval && FetchOf(n->b) != kFetchEval;
        switch (n->opId)
        {
#define TESK_DIRECT_INT(op)                                                                                           \
    case op:                                                                                                          \
        n->eval = variable ? (IsComparison(op) ? &EvalCompareLiteral<op> : &EvalIntOperands<op>)                      \
                  : local    ? &EvalLocalLiteral<op>                                                                  \
                  : operands ? &EvalIntOperands<op>                                                                   \
                             : &EvalIntBinary<op>;                                                                    \
        break;
            TESK_DIRECT_INT(ID_LO)
            TESK_DIRECT_INT(ID_HI)
            TESK_DIRECT_INT(ID_LS)
            TESK_DIRECT_INT(ID_HS)
            TESK_DIRECT_INT(ID_EQ)
            TESK_DIRECT_INT(ID_NE)
            TESK_DIRECT_INT(ID_ADD)
            TESK_DIRECT_INT(ID_SUB)
            TESK_DIRECT_INT(ID_MUL)
            TESK_DIRECT_INT(ID_MODULO)
#undef TESK_DIRECT_INT
        default: break;
        }
        break;
    }
    case TeskDirectOp::Logical: n->eval = &EvalLogical; break;
    case TeskDirectOp::PostInc:
        n->eval = &EvalPostInc;
        n->exec = &ExecPostInc;
        if (plain && n->kind == TeskTypInt)
            n->exec = n->opId == ID_INC ? (journal ? &ExecStepInt<true, true> : &ExecStepInt<true, false>)
                      : journal           ? &ExecStepInt<false, true>
                                          : &ExecStepInt<false, false>;
        break;
    case TeskDirectOp::PreInc: n->eval = &EvalPreInc; break;
    case TeskDirectOp::Assign:
        n->eval = &EvalAssign;
        n->exec = n->opId != 0 ? &ExecAssign : journal ? &ExecStore<true> : &ExecStore<false>;
        if (n->opId == 0 && n->links == 1)
            n->exec = journal ? &ExecStoreElement<1, true> : &ExecStoreElement<1, false>;
        else if (n->opId == 0 && n->links == 2)
            n->exec = journal ? &ExecStoreElement<2, true> : &ExecStoreElement<2, false>;
        if (n->opId == 0 && n->a->op == TeskDirectOp::Literal && (n->links == 1 || n->links == 2))
        {
            auto store = n->links == 1 ? (journal ? LiteralElementStore<1, true>(n->a) : LiteralElementStore<1, false>(n->a))
                                       : (journal ? LiteralElementStore<2, true>(n->a) : LiteralElementStore<2, false>(n->a));
            if (store != nullptr)
                n->exec = store;
        }
        if (plain && n->kind == TeskTypInt)
        {
            int links = n->a->op == TeskDirectOp::Read && (n->a->links == 1 || n->a->links == 2) ? n->a->links : 0;
            switch (n->opId)
            {
            case ID_ADD: n->exec = AssignIntFor<ID_ADD>(journal, links); break;
            case ID_SUB: n->exec = AssignIntFor<ID_SUB>(journal, links); break;
            case ID_MUL: n->exec = AssignIntFor<ID_MUL>(journal, links); break;
            default: break;
            }
        }
        break;
    case TeskDirectOp::List: n->exec = n->instr != nullptr ? &ExecObjectList : &ExecList; break;
    case TeskDirectOp::Object:
        n->exec = n->opId == kObjectDeclare ? &ExecObjectDeclare
                  : n->opId == kObjectCall  ? &ExecObjectCall
                                            : &ExecObjectNull;
        break;
    case TeskDirectOp::If:
    {
        n->exec = n->tested ? &ExecIfTested : &ExecIf;
        const Node* c = n->a;
        if (!n->tested && c->op == TeskDirectOp::Unary && c->a->op == TeskDirectOp::Read &&
            (c->a->links == 1 || c->a->links == 2))
        {
            bool negates = c->opId == ID_LOG_NOT || c->opId == ID_TXT_NOT;
            n->exec = c->a->links == 1 ? (negates ? &ExecIfNotChain<1> : &ExecIfUnaryChain<1>)
                                       : (negates ? &ExecIfNotChain<2> : &ExecIfUnaryChain<2>);
        }
        break;
    }
    case TeskDirectOp::Escape: n->exec = &ExecEscape; break;
    case TeskDirectOp::ReadLocal: n->eval = &EvalReadLocal; break;
    case TeskDirectOp::AssignLocal:
        n->eval = &EvalAssignLocal;
        n->exec = &ExecAssignLocal;
        if (n->kind == TeskTypInt)
            switch (n->opId)
            {
            case ID_ADD: n->exec = &ExecAssignLocalInt<ID_ADD>; break;
            case ID_SUB: n->exec = &ExecAssignLocalInt<ID_SUB>; break;
            default: break;
            }
        break;
    case TeskDirectOp::StepLocal:
        n->eval = &EvalStepLocal;
        n->exec = &ExecStepLocal;
        break;
    case TeskDirectOp::PreStepLocal: n->eval = &EvalPreStepLocal; break;
    case TeskDirectOp::Declare: n->exec = &ExecDeclare; break;
    case TeskDirectOp::Return: n->exec = &ExecReturn; break;
    case TeskDirectOp::Call:
        n->eval = &EvalCall;
        n->exec = &ExecCall;
        break;
    case TeskDirectOp::HostCall: n->eval = &EvalHost; break;
    case TeskDirectOp::Loop:
        n->exec = CountedLoop(n);
        if (n->exec == nullptr)
            n->exec = &ExecLoop;
        break;
    }
    if (n->exec == nullptr)
        n->exec = n->tested ? &ExecEvalLocal : &ExecEval;
    n->fetch = FetchOf(n);
}
} // namespace

bool TeskDirectObjects::Holds(const TeskDirectNode* n, TeskStack* scope)
{
    TeskInstr* node = n->instr;
    if (n->opId == kObjectNull)
        return true;
    if (n->opId == kObjectDeclare)
    {
        int32_t ident = 0;
        TeskFunction* method = nullptr;
        TeskInstr* args = nullptr;
        TeskClass* pClass = nullptr;
        if (Declared(node, ident, method, args) != n->objectClass)
            return false;
        // As the declaration's path without frames finds it at each run (see DeclareWithoutFrame).
        method = static_cast<TeskNew*>(static_cast<TeskClassInst*>(node)->m_initValue)
                     ->MethodWithoutFrames(scope, 1, pClass, n->objectBody);
        n->objectMethod = method;
        return method != nullptr && pClass == n->objectClass && CreationSteps(node, method) == n->planSteps &&
               n->objectClass->DestructorSteps() == n->destructorSteps;
    }
    int32_t object = 0, target = 0;
    int steps = -1;
    n->objectMethod = Method(Called(node, object, target), n->objectClass, steps);
    return n->objectMethod != nullptr && steps == n->planSteps;
}

// Translation -------------------------------------------------------------------------------

class TeskDirectBuilder
{
public:
    // What is translated: a loop's parts (variables of the frames; no calls), a call's node
    // (variables of the frames, read only), a function (its own variables; calls).
    enum class Mode
    {
        Loop,
        CallSite,
        Function,
    };

    // For a loop or a call site: the nodes and the variables of the frames found from pile.
    TeskDirectBuilder(Mode mode, std::vector<std::unique_ptr<TeskDirectNode>>& nodes, std::vector<int32_t>& slotIdents,
                      std::vector<TeskTypResult>& slotTypes, TeskStack* pile)
        : m_mode(mode), m_nodes(nodes), m_slotIdents(&slotIdents), m_slotTypes(&slotTypes), m_pile(pile),
          m_program(pile->GetBotCall())
    {
    }
    // For a function.
    TeskDirectBuilder(TeskDirectFunction& function, TeskProgram* program)
        : m_mode(Mode::Function), m_nodes(function.nodes), m_function(&function), m_program(program),
          m_localIdents(&function.localIdents), m_localKinds(&function.localKinds), m_localNames(&function.localNames),
          m_maxLocals(TeskDirectFunction::kMaxLocals)
    {
    }
    // The variables declared in a loop's iteration, which become values of the run's own.
    void UseLocals(TeskDirectLoop& loop)
    {
        m_localIdents = &loop.m_localIdents;
        m_localKinds = &loop.m_localKinds;
        m_localNames = &loop.m_localNames;
        m_maxLocals = TeskDirectLoop::kMaxLocals;
    }
    // A loop was nested in the parts.
    bool Nested() const { return m_nested; }
    // A host function is called in the parts.
    bool CallsHost() const { return m_callsHost; }
    // The parts hold strings or calls of the language's own functions: an iteration is abandoned
    // where their values are of other kinds than it handles or the functions fail, so the loop
    // keeps a journal.
    bool NeedsJournal() const { return m_needsJournal; }
    // A part cannot be translated at all (a store into a string of the iteration's own).
    bool Refused() const { return m_refused; }
    // A statement of objects may be translated once the loop has run it with its frames.
    bool Later() const { return m_later; }
    // The body whose statements may be of objects (a loop's, a block).
    void AllowObjects(TeskInstr* body) { m_objectList = dynamic_cast<TeskListInstr*>(body); }
    // The statements of objects translated.
    const std::vector<const TeskDirectNode*>& Objects() const { return m_objects; }

    // An expression; null where it is of another kind. steps receives the most steps it takes,
    // writes whether it may change a variable (of the frames: a function's own do not count).
    TeskDirectNode* Expr(TeskInstr* node, int& steps, bool& writes);
    // A statement; dirty tells whether a variable may have changed earlier in the iteration,
    // and becomes whether one may have after it; frames receives the most frames it would take.
    // A statement of another kind is an escape, which its consumer may hand back only where
    // nothing changed before it (a function's body has none).
    TeskDirectNode* Statement(TeskInstr* node, int& steps, bool& dirty, int& frames);

private:
    TeskDirectNode* Make(TeskDirectOp op, const TeskInstr* from);
    // The slot of the variable of that unique number, with its type; -1 where it is missing or
    // of a kind the nodes do not handle.
    int Slot(int32_t ident, TeskTypResult& type);
    // The slot of a variable of the function, -1 for none.
    int Local(int32_t ident) const;
    // A variable reached without a chain or through index links (a TeskExprVar or TeskLeftExpr):
    // the slot, the index nodes and the kind of what it designates into n.
    bool Chain(TeskDirectNode* n, int32_t ident, TeskInstr* first, int& steps, bool& writes);
    // The parts of a list (statements, or else expressions) from first, as Statement makes one.
    TeskDirectNode* Parts(TeskInstr* node, TeskInstr* first, bool statements, int& steps, bool& dirty, int& frames);
    // A branch of an if: a statement, or an escape where it cannot be one and nothing changed.
    bool Branch(TeskInstr* body, TeskDirectNode*& node, bool& escapes, int& steps, bool& dirty, int& frames);
    // The call of a function of the program (from a call site or a function).
    TeskDirectNode* Call(TeskInstrCall* call, int& steps, bool& writes);
    // The call of a host function in a loop's parts, where nothing may have changed before it
    // in the iteration (the iteration is handed back where the function asks to be called
    // again): null where it cannot be one.
    TeskDirectNode* HostCall(TeskInstrCall* call, int& steps, bool& writes);
    // The nodes of a function's own that take the place of those of variables of frames: null
    // where the node is of another kind.
    TeskDirectNode* LocalExpr(TeskInstr* node, int& steps, bool& writes);
    TeskDirectNode* LocalStatement(TeskInstr* node, int& steps);
    // A declaration of a number or truth, made a variable of the function's or iteration's own.
    TeskDirectNode* Declaration(TeskScalarDecl* decl, int& steps);
    // A statement of objects of the body's list (see TeskDirectOp::Object), where a part of
    // the list: null where it is none, an escape where it cannot run so. Such statements run
    // as the plans of their constructor, method and destructor (TeskFieldPlan), whose steps are
    // known once their bodies ran with their nodes: until then the loop is not translated
    // (Later). last: the list's last part, whose value the loop's frame would keep.
    TeskDirectNode* ObjectStatement(TeskInstr* node, bool last, int& steps, bool& dirty, int& frames);
    // A for (with its initialisation and increment) or while loop nested in a loop's parts;
    // an escape where a part of it is of another kind.
    TeskDirectNode* NestedLoop(TeskInstr* node, TeskInstr* init, TeskInstr* test, TeskInstr* body, TeskInstr* incr,
                               int& steps, bool& dirty, int& frames);

    Mode m_mode;
    std::vector<std::unique_ptr<TeskDirectNode>>& m_nodes;
    std::vector<int32_t>* m_slotIdents = nullptr;     // a loop's or call site's variables
    std::vector<TeskTypResult>* m_slotTypes = nullptr;
    TeskStack* m_pile = nullptr;                      // where they are found
    TeskDirectFunction* m_function = nullptr;         // a function being translated
    TeskProgram* m_program = nullptr;                 // whose functions calls reach
    std::vector<int32_t>* m_localIdents = nullptr;    // the variables of the function's or iteration's own
    std::vector<uint8_t>* m_localKinds = nullptr;
    std::vector<const TeskString*>* m_localNames = nullptr;
    int m_maxLocals = 0;
    int m_escapes = 0;     // the escapes made so far
    bool m_nested = false; // a loop was nested
    // Whether a variable may have changed in the iteration before the statement or expression
    // being translated (its own writes so far come on top).
    bool m_dirty = false;
    bool m_callsHost = false; // a host function is called
    bool m_needsJournal = false; // see NeedsJournal
    bool m_refused = false;      // see Refused
    bool m_later = false;        // see Later
    TeskListInstr* m_objectList = nullptr; // see AllowObjects
    std::vector<const TeskDirectNode*> m_objects;
    // The variables the list's statements of objects declared so far.
    struct ObjectVar
    {
        int32_t ident;
        TeskDirectNode* decl; // its declaration
        bool nulled;          // a null was stored into it
    };
    std::vector<ObjectVar> m_objectVars;
};

TeskDirectNode* TeskDirectBuilder::Make(TeskDirectOp op, const TeskInstr* from)
{
    m_nodes.push_back(std::make_unique<TeskDirectNode>());
    TeskDirectNode* n = m_nodes.back().get();
    n->op = op;
    n->token = from != nullptr ? const_cast<TeskInstr*>(from)->GetToken() : nullptr;
    n->tested = m_mode == Mode::Function;
    if (op == TeskDirectOp::Escape)
        ++m_escapes;
    return n;
}

int TeskDirectBuilder::Slot(int32_t ident, TeskTypResult& type)
{
    if (ident <= 0 || m_mode == Mode::Function)
        return -1;
    std::vector<int32_t>& idents = *m_slotIdents;
    for (size_t k = 0; k < idents.size(); ++k)
        if (idents[k] == ident)
        {
            type = (*m_slotTypes)[k];
            return static_cast<int>(k);
        }
    TeskVar* var = m_pile->FindVar(ident);
    if (var == nullptr || idents.size() >= TeskDirectLoop::kMaxSlots)
        return -1;
    type = var->GetTypResult();
    int id = type.GetType();
    if (id != TeskTypArrayPointer && KindOf(var) == 0 && !(id == TeskTypString && var->GetKind() == TeskVarKind::String))
        return -1;
    idents.push_back(ident);
    m_slotTypes->push_back(type);
    return static_cast<int>(idents.size() - 1);
}

int TeskDirectBuilder::Local(int32_t ident) const
{
    if (m_localIdents == nullptr)
        return -1;
    for (size_t k = 0; k < m_localIdents->size(); ++k)
        if ((*m_localIdents)[k] == ident)
            return static_cast<int>(k);
    return -1;
}

bool TeskDirectBuilder::Chain(TeskDirectNode* n, int32_t ident, TeskInstr* first, int& steps, bool& writes)
{
    TeskTypResult type;
    n->slot = static_cast<int16_t>(Slot(ident, type));
    if (n->slot < 0)
        return false;
    const TeskTypResult* at = &type;
    for (TeskInstr* link = first; link != nullptr; link = link->GetNext3())
    {
        TeskIndexExpr* index = dynamic_cast<TeskIndexExpr*>(link);
        if (index == nullptr || !at->Eq(TeskTypArrayPointer) || index->m_index == nullptr)
            return false;
        int indexSteps = 0;
        TeskDirectNode* i = Expr(index->m_index, indexSteps, writes);
        if (i == nullptr || (i->kind != TeskTypInt && i->kind != TeskTypFloat))
            return false;
        if (n->links >= TeskFastChain::kMaxLinks)
            return false;
        n->index[n->links++] = i;
        steps += indexSteps + 1;
        at = &at->GetTypElem();
    }
    int kind = at->GetType();
    // A string only where it is read from a variable (n->op), in a loop.
    bool text = kind == TeskTypString && n->op == TeskDirectOp::Read && n->links == 0 && m_mode == Mode::Loop;
    if (kind != TeskTypInt && kind != TeskTypFloat && kind != TeskTypBoolean && !text)
        return false;
    if (text)
        m_needsJournal = true;
    n->kind = static_cast<uint8_t>(kind);
    return true;
}

TeskDirectNode* TeskDirectBuilder::Expr(TeskInstr* node, int& steps, bool& writes)
{
    steps = 0;
    if (node == nullptr)
        return nullptr;
    // Calls reach functions run directly from a call site or a function; a loop runs host
    // functions only.
    if (TeskInstrCall* call = dynamic_cast<TeskInstrCall*>(node))
        return m_mode == Mode::Loop ? HostCall(call, steps, writes) : Call(call, steps, writes);
    // A function's expressions with calls run framed: as without frames, in steps and values.
    if (m_localIdents != nullptr)
        if (TeskDirectNode* n = LocalExpr(node, steps, writes))
            return n;
    if (m_mode != Mode::Function && node->GetFastFrames() == 0)
        return nullptr;
    if (TeskExprNum* num = dynamic_cast<TeskExprNum*>(node))
    {
        TeskDirectNode* n = Make(TeskDirectOp::Literal, node);
        n->kind = static_cast<uint8_t>(num->m_numType);
        n->literal.kind = n->kind;
        if (n->kind == TeskTypFloat)
            n->literal.f = num->m_valFloat;
        else
            n->literal.i = num->m_valInt;
        if (node->GetTokenType() == TokenTypDef)
            n->literal.name = &node->GetToken()->GetString();
        return n;
    }
    if (dynamic_cast<TeskExprBool*>(node) != nullptr)
    {
        TeskDirectNode* n = Make(TeskDirectOp::Literal, node);
        n->kind = TeskTypBoolean;
        n->literal.kind = TeskTypBoolean;
        n->literal.i = node->GetTokenType() == ID_TRUE ? 1 : 0;
        return n;
    }
    if (TeskExprAlpha* alpha = dynamic_cast<TeskExprAlpha*>(node))
    {
        if (m_mode != Mode::Loop)
            return nullptr;
        TeskDirectNode* n = Make(TeskDirectOp::Literal, node);
        n->kind = TeskTypString;
        n->literal.kind = TeskTypString;
        n->literal.text = &alpha->m_text;
        m_needsJournal = true;
        return n;
    }
    if (dynamic_cast<TeskExprNan*>(node) != nullptr)
    {
        TeskDirectNode* n = Make(TeskDirectOp::Literal, node);
        n->kind = TeskTypInt;
        n->literal.kind = TeskTypInt;
        n->literal.state = TeskNotANumber;
        return n;
    }
    if (TeskExprVar* var = dynamic_cast<TeskExprVar*>(node))
    {
        TeskDirectNode* n = Make(TeskDirectOp::Read, node);
        n->chainToken = n->token;
        if (!Chain(n, var->GetVarId(), var->GetNext3(), steps, writes))
            return nullptr;
        steps += 1;
        return n;
    }
    if (TeskExprUnaire* unary = dynamic_cast<TeskExprUnaire*>(node))
    {
        TeskDirectNode* n = Make(TeskDirectOp::Unary, node);
        n->opId = node->GetTokenType();
        n->a = Expr(unary->m_operand, steps, writes);
        if (n->a == nullptr || !TeskOperandFits(n->opId, n->a->kind))
            return nullptr;
        n->kind = n->opId == ID_NOT && n->a->kind == TeskTypFloat ? static_cast<uint8_t>(TeskTypInt) : n->a->kind;
        steps += 1;
        return n;
    }
    if (TeskTwoOpExpr* two = dynamic_cast<TeskTwoOpExpr*>(node))
    {
        if (dynamic_cast<TeskTwoOpFieldExpr*>(node) != nullptr)
            return nullptr;
        int op = node->GetTokenType();
        bool logical = op == ID_LOG_AND || op == ID_TXT_AND || op == ID_LOG_OR || op == ID_TXT_OR;
        TeskDirectNode* n = Make(logical ? TeskDirectOp::Logical : TeskDirectOp::Binary, node);
        n->opId = op;
        int leftSteps = 0, rightSteps = 0;
        n->a = Expr(two->m_left, leftSteps, writes);
        n->b = n->a != nullptr ? Expr(two->m_right, rightSteps, writes) : nullptr;
        if (n->b == nullptr)
            return nullptr;
        int left = n->a->kind, right = n->b->kind;
        if (left == TeskTypString || right == TeskTypString)
        {
            // A string joined with a string or an integer, or two strings compared.
            bool joins = op == ID_ADD && (left == TeskTypInt || left == TeskTypString) &&
                         (right == TeskTypInt || right == TeskTypString);
            bool compares = IsComparison(op) && left == TeskTypString && right == TeskTypString;
            if (!joins && !compares)
                return nullptr;
            n->kind = static_cast<uint8_t>(joins ? TeskTypString : TeskTypBoolean);
            steps = leftSteps + 1 + rightSteps + 1;
            return n;
        }
        if (!TeskOperandsFit(op, left, right))
            return nullptr;
        int result = ResultKind(op, left, right);
        // The operations the kinds have: no arithmetic on truths, no bits of floats.
        bool arithmetic = op == ID_ADD || op == ID_SUB || op == ID_MUL || op == ID_DIV || op == ID_MODULO ||
                          op == ID_POWER || op == ID_SL || op == ID_SR || op == ID_ASR;
        if ((result == TeskTypBoolean && arithmetic) || (IsComparison(op) && op != ID_EQ && op != ID_NE &&
                                                         (left == TeskTypBoolean || right == TeskTypBoolean)))
            return nullptr;
        n->kind = static_cast<uint8_t>(result);
        steps = leftSteps + 1 + rightSteps + 1;
        return n;
    }
    if (TeskPostIncExpr* post = dynamic_cast<TeskPostIncExpr*>(node))
    {
        TeskDirectNode* n = Make(TeskDirectOp::PostInc, node);
        n->opId = node->GetTokenType();
        n->chainToken = post->m_operand->GetToken();
        if (!Chain(n, post->m_operand->GetVarId(), post->m_operand->GetNext3(), steps, writes) ||
            n->kind == TeskTypBoolean)
            return nullptr;
        steps += 1;
        writes = true;
        return n;
    }
    if (TeskPreIncExpr* pre = dynamic_cast<TeskPreIncExpr*>(node))
    {
        TeskDirectNode* n = Make(TeskDirectOp::PreInc, node);
        n->opId = node->GetTokenType();
        n->chainToken = pre->m_operand->GetToken();
        int chainSteps = 0, readSteps = 0;
        if (!Chain(n, pre->m_operand->GetVarId(), pre->m_operand->GetNext3(), chainSteps, writes) ||
            n->kind == TeskTypBoolean)
            return nullptr;
        n->a = Expr(pre->m_operand, readSteps, writes);
        if (n->a == nullptr)
            return nullptr;
        steps = chainSteps + 1 + readSteps;
        writes = true;
        return n;
    }
    if (TeskExpression* assign = dynamic_cast<TeskExpression*>(node))
    {
        if (assign->m_storesNull || assign->m_call != nullptr || assign->m_target == nullptr ||
            assign->m_value == nullptr)
            return nullptr;
        TeskDirectNode* n = Make(TeskDirectOp::Assign, node);
        n->opId = assign->m_operator;
        n->chainToken = assign->m_target->GetToken();
        int chainSteps = 0, valueSteps = 0;
        if (!Chain(n, assign->m_target->GetVarId(), assign->m_target->GetNext3(), chainSteps, writes))
            return nullptr;
        n->a = Expr(assign->m_value, valueSteps, writes);
        if (n->a == nullptr)
            return nullptr;
        // The compound operations the kinds have (the compiler allows no others).
        int target = n->kind, value = n->a->kind;
        int op = n->opId;
        if (op != 0 && (target == TeskTypFloat && IntegerOnly(op)))
            return nullptr;
        if (op != 0 && target == TeskTypBoolean && op != ID_AND && op != ID_OR && op != ID_XOR)
            return nullptr;
        (void)value;
        bool valuePure = assign->m_value->IsPure();
        n->keepsTarget = valuePure || (n->links == 0 && assign->m_value->KeepsFrameVariables());
        steps = chainSteps + 1 + valueSteps + 1 + 1;
        writes = true;
        return n;
    }
    return nullptr;
}

bool TeskDirectBuilder::Branch(TeskInstr* body, TeskDirectNode*& node, bool& escapes, int& steps, bool& dirty,
                               int& frames)
{
    node = nullptr;
    escapes = false;
    steps = 0;
    if (body == nullptr)
        return true;
    bool before = dirty;
    node = Statement(body, steps, dirty, frames);
    if (node->op != TeskDirectOp::Escape)
        return true;
    // Handed back before anything changed: it counts no step here.
    escapes = true;
    node = nullptr;
    dirty = before;
    steps = 0;
    return !before;
}

TeskDirectNode* TeskDirectBuilder::Parts(TeskInstr* node, TeskInstr* first, bool statements, int& steps, bool& dirty,
                                         int& frames)
{
    TeskDirectNode* n = Make(TeskDirectOp::List, node);
    bool objects = statements && node == m_objectList;
    int count = 0;
    for (TeskInstr* p = first; p != nullptr; p = p->GetNext(), ++count)
    {
        int partSteps = 0, partFrames = 0;
        bool writes = false;
        m_dirty = dirty;
        TeskDirectNode* part = objects ? ObjectStatement(p, p->GetNext() == nullptr, partSteps, dirty, partFrames) : nullptr;
        if (part != nullptr && part->op == TeskDirectOp::Object)
        {
            // Its declaration comes first (nothing changes before it).
            n->instr = node;
            n->a = m_objectVars.front().decl;
        }
        else if (part == nullptr)
            part = statements ? Statement(p, partSteps, dirty, partFrames) : Expr(p, partSteps, writes);
        // A part of another kind: the whole list is handed back, before its first part.
        if (part == nullptr || part->op == TeskDirectOp::Escape)
            return Make(TeskDirectOp::Escape, node);
        dirty = dirty || writes;
        frames = std::max(frames, 1 + (statements ? partFrames : p->GetFastFrames()));
        n->parts.push_back(part);
        steps += partSteps;
    }
    steps += std::max(count - 1, 0);
    // A list of one part takes no step of its own (one of objects is its declaration only,
    // which is refused).
    return n->parts.size() == 1 ? n->parts[0] : n;
}

TeskDirectNode* TeskDirectBuilder::Statement(TeskInstr* node, int& steps, bool& dirty, int& frames)
{
    steps = 0;
    frames = std::max(frames, node->GetFastFrames());
    // Statements of a block, or the expressions of a comma list (which have no other kinds).
    if (TeskListInstr* list = dynamic_cast<TeskListInstr*>(node))
        return Parts(node, list->GetFirst(), true, steps, dirty, frames);
    if (TeskListExpression* comma = dynamic_cast<TeskListExpression*>(node))
        return Parts(node, comma->m_exprList, false, steps, dirty, frames);
    if (TeskIf* branch = dynamic_cast<TeskIf*>(node))
    {
        TeskDirectNode* n = Make(TeskDirectOp::If, node);
        int conditionSteps = 0;
        bool writes = false;
        m_dirty = dirty;
        n->a = Expr(branch->m_condition, conditionSteps, writes);
        if (n->a == nullptr || n->a->kind != TeskTypBoolean)
            return Make(TeskDirectOp::Escape, node);
        bool afterCondition = dirty || writes;
        int thenSteps = 0, elseSteps = 0, thenFrames = 0, elseFrames = 0;
        bool thenDirty = afterCondition, elseDirty = afterCondition;
        // A branch of another kind is handed back after the condition where nothing changed
        // before it; else the whole statement is (its consumer tells whether it may be), and
        // so it is where both branches are, or the iteration would always be handed back.
        if (!Branch(branch->m_thenBody, n->b, n->thenEscapes, thenSteps, thenDirty, thenFrames) ||
            !Branch(branch->m_elseBody, n->c, n->elseEscapes, elseSteps, elseDirty, elseFrames) ||
            (n->thenEscapes && n->elseEscapes))
            return Make(TeskDirectOp::Escape, node);
        dirty = thenDirty || elseDirty;
        frames = std::max(frames, 1 + std::max({branch->m_condition->GetFastFrames(), thenFrames, elseFrames}));
        steps = conditionSteps + 1 + std::max(thenSteps, elseSteps);
        return n;
    }
    if (m_mode == Mode::Function)
    {
        if (TeskDirectNode* n = LocalStatement(node, steps))
            return n;
    }
    else if (m_localIdents != nullptr)
    {
        // In a loop's iteration: its own variables, and loops nested in it.
        if (TeskScalarDecl* decl = dynamic_cast<TeskScalarDecl*>(node))
            return Declaration(decl, steps);
        if (TeskFor* loop = dynamic_cast<TeskFor*>(node))
            return NestedLoop(node, loop->m_init, loop->m_test, loop->m_body, loop->m_incr, steps, dirty, frames);
        if (TeskWhile* loop = dynamic_cast<TeskWhile*>(node))
            return NestedLoop(node, nullptr, loop->m_condition, loop->m_body, nullptr, steps, dirty, frames);
    }
    bool writes = false;
    int exprSteps = 0;
    m_dirty = dirty;
    if (TeskDirectNode* n = Expr(node, exprSteps, writes))
    {
        dirty = dirty || writes;
        steps = exprSteps;
        return n;
    }
    return Make(TeskDirectOp::Escape, node);
}

TeskDirectNode* TeskDirectBuilder::Call(TeskInstrCall* call, int& steps, bool& writes)
{
    // A function of the program by the ident the call was compiled with, found before any host
    // function (none has a script function's ident).
    int32_t ident = call->m_funcId;
    if (m_program == nullptr || ident == 0 || TeskCall::Find(ident) != nullptr)
        return nullptr;
    TeskFunction* callee = m_program->GetFunctions();
    while (callee != nullptr && callee->GetIdent() != ident)
        callee = callee->Next();
    if (callee == nullptr)
        return nullptr;
    // A function calls itself while it is translated; not another one being translated (its
    // translation may yet fail).
    TeskDirectFunction* function = callee->Direct();
    if (function == nullptr || (!callee->IsDirectBuilt() && function != m_function))
        return nullptr;
    TeskDirectNode* n = Make(TeskDirectOp::Call, call);
    for (TeskInstr* arg = call->m_args; arg != nullptr; arg = arg->GetNext())
    {
        int argSteps = 0;
        bool argWrites = false;
        TeskDirectNode* value = Expr(arg, argSteps, argWrites);
        // Arguments that change variables of the frames would be run twice where the call is
        // abandoned.
        if (value == nullptr || argWrites || static_cast<int>(n->parts.size()) >= TeskDirectFunction::kMaxLocals)
            return nullptr;
        n->parts.push_back(value);
    }
    if (static_cast<int>(n->parts.size()) != function->params)
        return nullptr;
    n->function = function;
    int type = callee->GetReturnType().GetType();
    n->kind = static_cast<uint8_t>(type > 0 ? type : 0);
    // The call's frame, one per argument, the function's and its parameters', the frame the
    // call is made from; the function's body adds its own.
    n->frames = 4 + static_cast<int>(n->parts.size());
    steps = 0;
    (void)writes;
    return n;
}

TeskDirectNode* TeskDirectBuilder::HostCall(TeskInstrCall* call, int& steps, bool& writes)
{
    TeskCall* function = TeskCall::Find(call->m_funcId);
    int result = call->m_typRes.GetType();
    // The language's own functions change nothing and never wait: they run anywhere in an
    // iteration that keeps a journal, with strings too.
    bool pure = function != nullptr && function->AlwaysFinishes();
    if (function == nullptr || (!pure && (m_dirty || writes)) ||
        (result != TeskTypVoid && result != TeskTypInt && result != TeskTypFloat && result != TeskTypBoolean &&
         !(pure && result == TeskTypString)))
        return nullptr;
    TeskDirectNode* n = Make(TeskDirectOp::HostCall, call);
    n->pure = pure;
    n->hostIdent = call->m_funcId;
    n->kind = static_cast<uint8_t>(result);
    n->hostFound = function;
    n->hostGeneration = TeskCall::Generation();
    steps = 0;
    for (TeskInstr* arg = call->m_args; arg != nullptr; arg = arg->GetNext())
    {
        int argSteps = 0;
        bool argWrites = false;
        TeskDirectNode* value = Expr(arg, argSteps, argWrites);
        // An argument that changes a variable would change it before the call is handed back.
        if (value == nullptr || (!pure && argWrites) || (!pure && value->kind == TeskTypString) ||
            n->parts.size() >= 32)
            return nullptr;
        writes = writes || argWrites;
        // The language's own functions read their arguments' values only.
        if (!pure && value->op == TeskDirectOp::Read && value->links == 0)
            n->readArgs |= 1u << n->parts.size();
        n->parts.push_back(value);
        steps += argSteps + 1;
    }
    if (pure)
    {
        m_needsJournal = true;
        return n;
    }
    m_callsHost = true;
    // What the function does is seen outside: nothing after it can be handed back.
    writes = true;
    return n;
}

TeskDirectNode* TeskDirectBuilder::LocalExpr(TeskInstr* node, int& steps, bool& writes)
{
    (void)writes;
    if (TeskExprVar* var = dynamic_cast<TeskExprVar*>(node))
    {
        int slot = Local(var->GetVarId());
        if (slot < 0 || var->GetNext3() != nullptr)
            return nullptr;
        TeskDirectNode* n = Make(TeskDirectOp::ReadLocal, node);
        n->slot = static_cast<int16_t>(slot);
        n->kind = (*m_localKinds)[static_cast<size_t>(slot)];
        n->name = (*m_localNames)[static_cast<size_t>(slot)];
        steps = 1;
        return n;
    }
    TeskExprVar* stepped = nullptr;
    bool post = false;
    if (TeskPostIncExpr* inc = dynamic_cast<TeskPostIncExpr*>(node))
    {
        stepped = inc->m_operand;
        post = true;
    }
    else if (TeskPreIncExpr* pre = dynamic_cast<TeskPreIncExpr*>(node))
        stepped = pre->m_operand;
    if (stepped != nullptr)
    {
        int slot = Local(stepped->GetVarId());
        if (slot < 0 || stepped->GetNext3() != nullptr ||
            (*m_localKinds)[static_cast<size_t>(slot)] == TeskTypBoolean)
            return nullptr;
        TeskDirectNode* n = Make(post ? TeskDirectOp::StepLocal : TeskDirectOp::PreStepLocal, node);
        n->opId = node->GetTokenType();
        n->slot = static_cast<int16_t>(slot);
        n->kind = (*m_localKinds)[static_cast<size_t>(slot)];
        n->name = (*m_localNames)[static_cast<size_t>(slot)];
        steps = 1;
        if (!post)
        {
            int readSteps = 0;
            n->a = LocalExpr(stepped, readSteps, writes);
            steps += readSteps;
        }
        return n;
    }
    if (TeskExpression* assign = dynamic_cast<TeskExpression*>(node))
    {
        if (assign->m_target == nullptr || assign->m_value == nullptr || assign->m_target->GetNext3() != nullptr)
            return nullptr;
        int slot = Local(assign->m_target->GetVarId());
        if (slot < 0)
            return nullptr;
        if ((*m_localKinds)[static_cast<size_t>(slot)] == TeskTypString)
        {
            m_refused = true;
            return nullptr;
        }
        TeskDirectNode* n = Make(TeskDirectOp::AssignLocal, node);
        n->opId = assign->m_operator;
        n->chainToken = assign->m_target->GetToken();
        n->slot = static_cast<int16_t>(slot);
        n->kind = (*m_localKinds)[static_cast<size_t>(slot)];
        n->name = (*m_localNames)[static_cast<size_t>(slot)];
        int valueSteps = 0;
        bool valueWrites = false;
        n->a = Expr(assign->m_value, valueSteps, valueWrites);
        if (n->a == nullptr)
            return nullptr;
        int op = n->opId;
        if (op != 0 && ((n->kind == TeskTypFloat && IntegerOnly(op)) ||
                        (n->kind == TeskTypBoolean && op != ID_AND && op != ID_OR && op != ID_XOR)))
            return nullptr;
        n->keepsTarget = assign->m_value->IsPure() || assign->m_value->KeepsFrameVariables();
        steps = valueSteps + 3;
        return n;
    }
    return nullptr;
}

TeskDirectNode* TeskDirectBuilder::LocalStatement(TeskInstr* node, int& steps)
{
    if (TeskReturn* ret = dynamic_cast<TeskReturn*>(node))
    {
        TeskDirectNode* n = Make(TeskDirectOp::Return, node);
        bool writes = false;
        if (ret->GetValue() != nullptr && (n->a = Expr(ret->GetValue(), steps, writes)) == nullptr)
            return Make(TeskDirectOp::Escape, node);
        steps += 1;
        return n;
    }
    TeskScalarDecl* decl = dynamic_cast<TeskScalarDecl*>(node);
    return decl != nullptr ? Declaration(decl, steps) : nullptr;
}

TeskDirectNode* TeskDirectBuilder::Declaration(TeskScalarDecl* decl, int& steps)
{
    // One variable of a number or truth, made in a place of the function's (iteration's) own.
    int kind = decl->m_var->m_declType.GetType();
    bool text = kind == TeskTypString && m_mode == Mode::Loop;
    if (decl->GetNext2b() != nullptr ||
        (kind != TeskTypInt && kind != TeskTypFloat && kind != TeskTypBoolean && !text) ||
        Local(decl->m_var->m_varId) >= 0 || static_cast<int>(m_localIdents->size()) >= m_maxLocals)
        return Make(TeskDirectOp::Escape, decl);
    TeskDirectNode* n = Make(TeskDirectOp::Declare, decl);
    bool writes = false;
    if (decl->m_initExpr != nullptr && (n->a = Expr(decl->m_initExpr, steps, writes)) == nullptr)
        return Make(TeskDirectOp::Escape, decl);
    if (text)
    {
        if (n->a != nullptr && n->a->kind != TeskTypString)
            return Make(TeskDirectOp::Escape, decl);
        m_needsJournal = true;
    }
    n->slot = static_cast<int16_t>(m_localIdents->size());
    n->kind = static_cast<uint8_t>(kind);
    m_localIdents->push_back(decl->m_var->m_varId);
    m_localKinds->push_back(static_cast<uint8_t>(kind));
    m_localNames->push_back(&decl->m_var->GetToken()->GetString());
    steps += 1;
    return n;
}

TeskDirectNode* TeskDirectBuilder::ObjectStatement(TeskInstr* node, bool last, int& steps, bool& dirty, int& frames)
{
    int kind = 0;
    if (TeskDirectObjects::Of(node, kind) == nullptr)
        return nullptr;
    // The steps a destructor's plan may count past its own where it does not run (a field read
    // without a value: its run of its own fails there, quietly), and the frames of the paths
    // that the loop's check must cover, with a margin.
    constexpr int kMargin = 4;
    auto declared = [&](int32_t ident) -> ObjectVar* {
        for (ObjectVar& v : m_objectVars)
            if (v.ident == ident)
                return &v;
        return nullptr;
    };
    TeskDirectNode* n = Make(TeskDirectOp::Object, node);
    n->instr = node;
    n->opId = kind;
    if (kind == kObjectDeclare)
    {
        int32_t ident = 0;
        TeskFunction* method = nullptr;
        TeskInstr* args = nullptr;
        TeskClass* pClass = TeskDirectObjects::Declared(node, ident, method, args);
        // The body's first change, so its only declaration (the body releases that one's
        // instance); not its last part, whose reference would stay on the loop's frame.
        if (pClass == nullptr || dirty || last || declared(ident) != nullptr)
            return Make(TeskDirectOp::Escape, node);
        n->planSteps = TeskDirectObjects::CreationSteps(node, method);
        n->destructorSteps = pClass->DestructorSteps();
        n->objectClass = pClass;
        if (n->planSteps < 0 || n->destructorSteps < 0)
        {
            m_later = true;
            return Make(TeskDirectOp::Escape, node);
        }
        // The declaration's two steps, the instance's, each argument's and its state's, the
        // method's state and its plan; the destructor, at the null store or the scope's end.
        steps = 4 + n->planSteps + (n->destructorSteps > 0 || pClass->HasDestructor() ? n->destructorSteps + kMargin : 0);
        int count = 0, argFrames = 0;
        for (TeskInstr* arg = args; arg != nullptr; arg = arg->GetNext(), ++count)
        {
            int argSteps = 0;
            bool writes = false;
            m_dirty = dirty;
            TeskDirectNode* value = Expr(arg, argSteps, writes);
            if (value == nullptr || writes || arg->MaySuspend())
                return Make(TeskDirectOp::Escape, node);
            steps += argSteps + 1;
            argFrames = std::max(argFrames, arg->GetFastFrames());
        }
        TeskInstr* body = method->BodyOnOneScope();
        if (body == nullptr)
            return Make(TeskDirectOp::Escape, node);
        // As TeskNew::MethodWithoutFrames counts them from the scope.
        frames = 1 + count + 6 + std::max(body->GetFastFrames(), argFrames) + kMargin;
        n->objectVar = static_cast<TeskVarPointer*>(TeskNewReference(TeskVarName(), pClass));
        m_objectVars.push_back({ident, n, false});
    }
    else if (kind == kObjectCall)
    {
        int32_t object = 0, target = 0;
        TeskInstrMethode* call = TeskDirectObjects::Called(node, object, target);
        ObjectVar* var = declared(object);
        TeskTypResult type;
        // The object holds the instance made before (a null stored: the frames give the error);
        // the target is a variable of the frames (the iteration's own are values of the run).
        if (var == nullptr || var->nulled || Local(target) >= 0 || declared(target) != nullptr ||
            (n->slot = static_cast<int16_t>(Slot(target, type))) < 0 || type.GetType() == TeskTypArrayPointer)
            return Make(TeskDirectOp::Escape, node);
        TeskClass* pClass = var->decl->objectClass;
        n->a = var->decl;
        TeskFunction* method = TeskDirectObjects::Method(call, pClass, n->planSteps);
        if (method == nullptr)
            return Make(TeskDirectOp::Escape, node);
        if (n->planSteps < 0)
        {
            m_later = true;
            return Make(TeskDirectOp::Escape, node);
        }
        n->objectClass = pClass;
        // The assignment's three steps, the call's own, the method's and the return, the plan's.
        steps = 6 + n->planSteps;
        // As TeskExpression::AssignCallWithoutFrames and TeskInstrMethode::MethodWithoutFrames.
        frames = 6 + 6 + method->GetReturnedValue()->GetFastFrames() + kMargin;
    }
    else
    {
        ObjectVar* var = declared(TeskDirectObjects::Nulled(node));
        if (var == nullptr)
            return Make(TeskDirectOp::Escape, node);
        var->nulled = true;
        n->a = var->decl;
        // Its frames' steps; the destructor it may run is counted with the declaration.
        steps = 3;
        frames = std::max(node->GetFastFrames(), 3) + kMargin;
    }
    dirty = true;
    m_objects.push_back(n);
    return n;
}

TeskDirectNode* TeskDirectBuilder::NestedLoop(TeskInstr* node, TeskInstr* init, TeskInstr* test, TeskInstr* body,
                                              TeskInstr* incr, int& steps, bool& dirty, int& frames)
{
    int escapes = m_escapes;
    bool isFor = dynamic_cast<TeskFor*>(node) != nullptr;
    TeskDirectNode* n = Make(TeskDirectOp::Loop, node);
    n->opId = isFor ? 0 : 1;
    // Each part runs after others may have stored: nothing in it can be handed back.
    bool inside = true;
    int initSteps = 0, testSteps = 0, bodySteps = 0, incrSteps = 0, partFrames = 0;
    if (init != nullptr)
    {
        TeskListExpression* comma = dynamic_cast<TeskListExpression*>(init);
        if (comma == nullptr)
            return Make(TeskDirectOp::Escape, node);
        int count = 0;
        for (TeskInstr* p = comma->m_exprList; p != nullptr; p = p->GetNext(), ++count)
        {
            int elementSteps = 0, elementFrames = 0;
            TeskDirectNode* element = Statement(p, elementSteps, inside, elementFrames);
            n->parts.push_back(element);
            initSteps += elementSteps;
            // The list's frame, then the element's.
            partFrames = std::max(partFrames, 1 + elementFrames);
        }
        initSteps += std::max(count - 1, 0);
    }
    if (test != nullptr)
    {
        bool writes = false;
        n->a = Expr(test, testSteps, writes);
        if (n->a == nullptr || n->a->kind != TeskTypBoolean)
            return Make(TeskDirectOp::Escape, node);
        partFrames = std::max(partFrames, test->GetFastFrames());
    }
    if (body != nullptr)
        n->b = Statement(body, bodySteps, inside, partFrames);
    if (incr != nullptr)
        n->c = Statement(incr, incrSteps, inside, partFrames);
    if (m_escapes != escapes)
        return Make(TeskDirectOp::Escape, node);
    n->iterationSteps = testSteps + 1 + bodySteps + 1 + (isFor ? incrSteps + 1 : 0);
    // What the enclosing iteration counts of it: its initialisation and the test that ends it.
    steps = (isFor ? initSteps + 1 : 0) + testSteps;
    dirty = true;
    frames = std::max(frames, 1 + partFrames);
    m_nested = true;
    return n;
}

namespace
{
// The variables of the frames that nodes use, found from pile into g_slots: false where one is
// missing or of another kind than they were translated for (variables keep their declared
// kinds: only a damaged saved state could give another).
bool FindSlots(TeskStack* pile, const std::vector<int32_t>& idents, const std::vector<TeskTypResult>& types)
{
    size_t count = idents.size();
    for (size_t k = 0; k < count; ++k)
    {
        TeskVar* var = pile->FindVar(idents[k]);
        const TeskTypResult& type = types[k];
        if (var == nullptr ||
            (type.Eq(TeskTypArrayPointer) ? !var->GetTypeRef().SameKind(type)
             : type.Eq(TeskTypString)     ? var->GetKind() != TeskVarKind::String
                                          : KindOf(var) != type.GetType()))
            return false;
        g_slots[k] = var;
    }
    g_slotCount = count;
    return true;
}

// How deeply the nodes nest below n: a function's frames grow with it.
int Depth(const TeskDirectNode* n)
{
    if (n == nullptr)
        return 0;
    int deepest = std::max({Depth(n->a), Depth(n->b), Depth(n->c)});
    for (int k = 0; k < n->links; ++k)
        deepest = std::max(deepest, Depth(n->index[k]));
    for (const TeskDirectNode* part : n->parts)
        deepest = std::max(deepest, Depth(part));
    return deepest + 1;
}
} // namespace

std::unique_ptr<TeskDirectFunction> TeskDirectFunction::Build(TeskFunction* function)
{
    std::unique_ptr<TeskDirectFunction> direct(new TeskDirectFunction());
    if (!function->m_ownerClass.IsEmpty() || function->m_synchro || function->m_block == nullptr ||
        function->m_program == nullptr)
        return nullptr;
    int result = function->m_retType.GetType();
    if (result != TeskTypVoid && result != TeskTypInt && result != TeskTypFloat && result != TeskTypBoolean)
        return nullptr;
    direct->returnsValue = result != TeskTypVoid;
    for (TeskDefParam* p = function->m_params; p != nullptr; p = p->m_nextParam)
    {
        int kind = p->m_type.GetType();
        if ((kind != TeskTypInt && kind != TeskTypFloat && kind != TeskTypBoolean) ||
            static_cast<int>(direct->localIdents.size()) >= kMaxLocals)
            return nullptr;
        direct->localIdents.push_back(p->m_varId);
        direct->localKinds.push_back(static_cast<uint8_t>(kind));
        direct->localNames.push_back(&p->m_token.GetString());
    }
    direct->params = static_cast<int>(direct->localIdents.size());
    function->m_direct.reset(direct.release());
    TeskDirectFunction* f = function->m_direct.get();
    TeskDirectBuilder builder(*f, function->m_program);
    int steps = 0, frames = 0;
    bool dirty = false;
    f->body = builder.Statement(function->m_block, steps, dirty, frames);
    std::unique_ptr<TeskDirectFunction> built(function->m_direct.release());
    // Every statement of the body runs directly.
    for (const std::unique_ptr<TeskDirectNode>& n : built->nodes)
        if (n->op == TeskDirectOp::Escape || n->thenEscapes || n->elseEscapes)
            return nullptr;
    for (const std::unique_ptr<TeskDirectNode>& n : built->nodes)
        Choose(n.get(), false);
    // The body's list and the frames of its statements and expressions, at most two per level.
    built->frames = 2 * Depth(built->body) + 2;
    return built;
}

bool TeskDirectCall::Run(TeskInstrCall* call, TeskStack* pj)
{
    TeskSharedState& shared = TeskShared();
    TeskRunState& run = shared.run;
    // Outside step mode and the runs of the tests' reference, where the frames after pj are free
    // (no second chain in use), and while no call of this run step was abandoned.
    if ((m_tried && m_call == nullptr) || run.initTimer <= 0 || run.error != 0 || shared.framesAlways ||
        run.callsAbandoned || pj->IsSpare() || !pj->EndsFreeFrames())
        return false;
    if (!m_tried)
    {
        m_tried = true;
        TeskDirectBuilder builder(TeskDirectBuilder::Mode::CallSite, m_nodes, m_slotIdents, m_slotTypes, pj);
        int steps = 0;
        bool writes = false;
        m_call = builder.Expr(call, steps, writes);
        if (m_call == nullptr || m_call->op != TeskDirectOp::Call || writes)
        {
            m_call = nullptr;
            return false;
        }
        for (const std::unique_ptr<TeskDirectNode>& n : m_nodes)
            Choose(n.get(), false);
    }
    if (!FindSlots(pj, m_slotIdents, m_slotTypes))
        return false;
    int timer = run.timer;
    int start = run.start;
    int end = run.end;
    g_entry = pj;
    g_callFrames = 0;
    g_locals = nullptr;
    Value value;
    bool returns = m_call->function->returnsValue;
    if (!CallFunction(m_call, returns ? &value : nullptr))
    {
        // Nothing it did is seen: the call runs with its frames.
        run.timer = timer;
        run.start = start;
        run.end = end;
        run.error = 0;
        run.callsAbandoned = true;
        return false;
    }
    // What its frames leave: the value returned, a copy of the variable it was read from.
    TeskVar* result = nullptr;
    if (returns)
    {
        result = TeskVar::CreateNamed(value.source != nullptr ? TeskVarName(*value.source) : TeskVarName(),
                                      TeskTypResult(value.kind));
        if (value.kind == TeskTypInt)
            result->SetValInt(value.i, value.name != nullptr ? value.name->CStr() : nullptr);
        else if (value.kind == TeskTypFloat)
            result->SetValFloat(value.f);
        else
            result->SetValInt(value.i);
        result->SetDefinedState(value.state);
    }
    pj->SetFastResult(result);
    return true;
}

// Loops --------------------------------------------------------------------------------------

std::unique_ptr<TeskDirectLoop> TeskDirectLoop::Build(Shape shape, TeskInstr* test, TeskInstr* body, TeskInstr* incr,
                                                      TeskStack* pile, bool& later)
{
    std::unique_ptr<TeskDirectLoop> loop(new TeskDirectLoop());
    loop->m_shape = shape;
    TeskDirectBuilder builder(TeskDirectBuilder::Mode::Loop, loop->m_nodes, loop->m_slotIdents, loop->m_slotTypes,
                              pile);
    builder.UseLocals(*loop);
    builder.AllowObjects(body);
    int testSteps = 0, bodySteps = 0, incrSteps = 0;
    bool dirty = false;
    if (test != nullptr)
    {
        // The test runs first: it must change nothing, so that the loop's end can be handed back.
        bool writes = false;
        loop->m_test = builder.Expr(test, testSteps, writes);
        if (loop->m_test == nullptr || writes || loop->m_test->kind != TeskTypBoolean)
            return nullptr;
        loop->m_frames = std::max(loop->m_frames, test->GetFastFrames());
    }
    // A body that is handed back whole would be handed back at every iteration.
    if (body != nullptr)
    {
        loop->m_body = builder.Statement(body, bodySteps, dirty, loop->m_frames);
        later = builder.Later();
        if (loop->m_body->op == TeskDirectOp::Escape)
            return nullptr;
    }
    if (incr != nullptr)
    {
        loop->m_incr = builder.Statement(incr, incrSteps, dirty, loop->m_frames);
        if (loop->m_incr->op == TeskDirectOp::Escape)
            return nullptr;
    }
    int own = shape == Shape::For ? 3 : 2;
    loop->m_maxSteps = testSteps + bodySteps + incrSteps + own;
    loop->m_journal = builder.Nested() || !loop->m_localIdents.empty() || builder.NeedsJournal();
    // An iteration that may be abandoned would call a host function again in its frames; it
    // would run a constructor again, and a destructor. A host function could change the classes.
    loop->m_objects = builder.Objects();
    loop->m_scopeOf = body;
    if ((loop->m_journal && builder.CallsHost()) || builder.Refused() ||
        (!loop->m_objects.empty() && (loop->m_journal || builder.CallsHost())))
        return nullptr;
    loop->m_texts = builder.NeedsJournal();
    for (const std::unique_ptr<TeskDirectNode>& n : loop->m_nodes)
        Choose(n.get(), loop->m_journal);
    // for (...; i < 100; i++) on an integer variable: its test and step run inline.
    const TeskDirectNode* t = loop->m_test;
    const TeskDirectNode* c = loop->m_incr;
    loop->m_counted = shape == Shape::For && t != nullptr && t->op == TeskDirectOp::Binary && IsComparison(t->opId) &&
                      t->a->op == TeskDirectOp::Read && t->a->links == 0 && t->a->kind == TeskTypInt &&
                      t->b->op == TeskDirectOp::Literal && t->b->kind == TeskTypInt &&
                      t->b->literal.state == TeskDefined && c != nullptr && c->op == TeskDirectOp::PostInc &&
                      c->links == 0 && c->kind == TeskTypInt && c->slot == t->a->slot;
    return loop;
}

bool TeskDirectLoop::Run(TeskStack* pile, Outcome& outcome)
{
    const TeskSharedState& shared = TeskShared();
    TeskRunState& run = TeskShared().run;
    // Outside step mode, protected blocks and the runs of the tests' reference; on a frame that
    // a run without frames could take as the nodes' start (TeskInstr::CanRunFast).
    if (run.timer <= m_maxSteps || run.initTimer <= 0 || run.error != 0 || run.tryDepth != 0 ||
        shared.framesAlways || pile->IsSpare() || pile->GetChild() != nullptr || !pile->HoldsFastRun(m_frames) ||
        !pile->ClearOfSentinels(m_frames))
        return false;
    if (!FindSlots(pile, m_slotIdents, m_slotTypes))
        return false;
    if (!m_objects.empty() && !StartObjects(pile))
        return false;
    outcome = Outcome::HandOver;
    // The iteration's own variables.
    Value locals[kMaxLocals];
    Value* caller = g_locals;
    g_locals = locals;
    g_reserve = m_maxSteps;
    if (m_texts)
    {
        // The characters of the iteration's own strings, shared until the run ends.
        TeskString texts[kMaxLocals];
        TeskString* callerTexts = g_texts;
        g_texts = texts;
        Iterate<true>(outcome);
        g_texts = callerTexts;
    }
    else if (m_journal)
        Iterate<true>(outcome);
    else
        Iterate<false>(outcome);
    g_locals = caller;
    if (!m_objects.empty())
        pile->DeleteChild();
    return true;
}

bool TeskDirectLoop::StartObjects(TeskStack* pile)
{
    // Inside a run of its own (a destructor's), a release could reach the limit of nesting,
    // where a destructor's plan gives way to a run of its own: other steps.
    if (TeskShared().run.nested != 0)
        return false;
    // The body's scope, the frame after the loop's, for the run; the classes may have changed
    // since the last one (a program compiled).
    g_scope = pile->Materialize(1, m_scopeOf, true, 0, nullptr);
    for (const TeskDirectNode* n : m_objects)
        if (!TeskDirectObjects::Holds(n, g_scope))
        {
            pile->DeleteChild();
            return false;
        }
    return true;
}

template <bool Journalled>
void TeskDirectLoop::Iterate(Outcome& outcome)
{
    TeskRunState& run = TeskShared().run;
    // The journal of an iteration that may be abandoned.
    static Journal journal;
    if (Journalled)
        g_journal = &journal;
    // An iteration that failed: an error stops the run; else, and for any failure of an
    // iteration that may be abandoned (whose frames give the error), it is put back as it was.
    int errorStart = run.start, errorEnd = run.end;
    auto failed = [&](int start) {
        if (run.error != 0 && !Journalled)
            outcome = Outcome::Failed;
        else
        {
            if (Journalled)
                Undo(journal);
            TeskStack::ResetError(0, errorStart, errorEnd);
            run.timer = start;
        }
    };
    // The counter of a counted loop, and the literal it is tested against.
    TeskVarInt* counter = m_counted ? static_cast<TeskVarInt*>(g_slots[m_test->a->slot]) : nullptr;
    int32_t bound = m_counted ? m_test->b->literal.i : 0;
    while (run.timer > m_maxSteps)
    {
        int start = run.timer;
        if (Journalled)
            Restart(journal);
        if (m_test != nullptr)
        {
            Value holds;
            bool tested = true;
            if (counter != nullptr && counter->GetDefinedState() == TeskDefined)
            {
                // The read's step and the operator's two.
                run.timer -= 3;
                bool h = false;
                TeskIntCompare(m_test->opId, counter->TeskVarInt::GetValInt(), bound, h);
                holds.i = h ? 1 : 0;
            }
            else
                tested = Fetch(m_test, holds);
            if (!tested)
            {
                failed(start);
                break;
            }
            if (holds.i != 1)
            {
                // The loop ends as it always has: the test is run again there.
                run.timer = start;
                break;
            }
        }
        run.timer--;
        if (m_body != nullptr)
        {
            int done = m_body->exec(m_body);
            if (done != 0)
            {
                // Handed back (2) or abandoned (a nested loop short of steps, an own variable
                // undefined).
                failed(start);
                if (Journalled || TeskCall::IsWaiting())
                {
                    m_backOff = std::min(2 * m_backOff + 1, 255);
                    m_skip = m_backOff;
                }
                break;
            }
        }
        run.timer--;
        if (m_shape == Shape::For)
        {
            // Nothing after the body abandons the iteration: the increment (of variables of
            // the frames only, whose errors are those of their frames) needs no journal.
            if (Journalled)
                g_journal = nullptr;
            int done = 0;
            if (counter != nullptr)
            {
                // The step of "i++" or "i--" as a statement.
                run.timer--;
                int state = counter->GetDefinedState();
                uint32_t value = static_cast<uint32_t>(counter->TeskVarInt::GetValInt());
                counter->StoreResult(static_cast<int32_t>(m_incr->opId == ID_INC ? value + 1u : value - 1u), state);
                if (state != TeskDefined)
                    done = StepFailed(m_incr, state);
            }
            else if (m_incr != nullptr)
                done = m_incr->exec(m_incr);
            if (Journalled)
                g_journal = &journal;
            if (done != 0)
            {
                if (Journalled)
                    outcome = Outcome::Failed;
                else
                    failed(start);
                break;
            }
            run.timer--;
        }
        m_backOff = 0;
    }
    g_journal = nullptr;
    if (Journalled)
        Restart(journal);
}
