// Loops run directly: whole iterations of numbers, booleans and arrays of them, without frames
// and without a value made for every node.
#include "Tesk/TeskDirect.h"

#include "Tesk/TeskControlInstr.h"
#include "Tesk/TeskDeclInstr.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskExprInstr.h"
#include "Tesk/TeskInstr.h"
#include "Tesk/TeskOperInstr.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskStack.h"
#include "Tesk/TeskVar.h"

#include <algorithm>
#include <cmath>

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
    };
    int kind;      // TeskTypInt, TeskTypFloat or TeskTypBoolean
    int state;     // its defined state
    // The name of the constant an integer value was set from, or null: a plain store passes it
    // on, as a copy of the value would.
    const TeskString* name;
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
};

struct TeskDirectNode
{
    // The node's value, and the node run as a statement: 0 done, 1 failed (the error set), 2
    // handed back. Chosen for its kinds once it is translated.
    bool (*eval)(const TeskDirectNode* n, Value& v) = nullptr;
    int (*exec)(const TeskDirectNode* n) = nullptr;
    TeskDirectOp op = TeskDirectOp::Escape;
    uint8_t kind = 0;         // the type id of its value as compiled (int, float or boolean)
    bool keepsTarget = false; // Assign: the old value of a compound one is read after the value
    bool thenEscapes = false; // If: the branch is a statement of another kind
    bool elseEscapes = false;
    int16_t slot = -1;        // the variable read, stepped or assigned
    int opId = 0;             // the operator's keyword id (0: a plain store)
    Value literal = {{0}, 0, TeskDefined, nullptr}; // Literal: its value
    TeskDirectNode* a = nullptr;
    TeskDirectNode* b = nullptr;
    TeskDirectNode* c = nullptr;
    // The index of each link of an access chain, and their count.
    TeskDirectNode* index[TeskFastChain::kMaxLinks] = {};
    int links = 0;
    std::vector<TeskDirectNode*> parts;   // List: its parts
    const TeskToken* token = nullptr;      // where the node's own errors point
    const TeskToken* chainToken = nullptr; // where the errors of its access chain point
};

TeskDirectLoop::~TeskDirectLoop() = default;

namespace
{
using Node = TeskDirectNode;

// The variables of the run in progress, by slot. Direct runs never nest: they call nothing.
TeskVar* g_slots[TeskDirectLoop::kMaxSlots];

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

// The element at the index of an array variable, as GetItem finds it.
inline TeskVar* Element(TeskVar* array, int index, bool grow)
{
    TeskVarArray* var = static_cast<TeskVarArray*>(array);
    if (TeskVarClass* body = var->TeskVarArray::GetPointer())
        if (TeskVar* item = body->ReachedItem(index))
            return item;
    return var->TeskVarArray::GetItem(index, grow);
}

// An arithmetic, bitwise or logical operator whose result is of kind result, as TeskOperate
// gives it: false with err where it fails (the result is then undefined).
bool Operate(int op, int result, const Value& l, const Value& r, Value& v, int& err)
{
    v.i = 0;
    v.kind = result;
    v.state = TeskDefined;
    v.name = nullptr;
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
        float a = FloatOf(l), b = FloatOf(r);
        switch (op)
        {
        case ID_LO: holds = a < b; break;
        case ID_HI: holds = a > b; break;
        case ID_LS: holds = a <= b; break;
        case ID_HS: holds = a >= b; break;
        case ID_EQ: holds = a == b; break;
        default: holds = a != b; break;
        }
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
inline bool ReadVar(const Node* n, Value& v)
{
    TeskVar* var = g_slots[n->slot];
    Timer()--;
    int state = var->GetDefinedState();
    if (state == TeskUndefined)
        return ReadUndefined(n);
    v.kind = Kind;
    v.state = state;
    v.name = nullptr;
    if (Kind == TeskTypInt)
    {
        TeskVarInt* integer = static_cast<TeskVarInt*>(var);
        v.i = integer->TeskVarInt::GetValInt();
        if (!integer->GetConstantName().IsEmpty())
            v.name = &integer->GetConstantName();
    }
    else if (Kind == TeskTypFloat)
        v.f = static_cast<TeskVarFloat*>(var)->TeskVarFloat::GetValFloat();
    else
        v.i = static_cast<TeskVarBoolean*>(var)->TeskVarBoolean::GetValInt();
    return true;
}

// A node's value, without a call for the usual operands: a literal, an integer variable.
inline bool Fetch(const Node* n, Value& v)
{
    if (n->op == TeskDirectOp::Literal)
    {
        v = n->literal;
        return true;
    }
    if (n->op == TeskDirectOp::Read && n->links == 0 && n->kind == TeskTypInt)
        return ReadVar<TeskTypInt>(n, v);
    return n->eval(n, v);
}

[[gnu::noinline]] TeskVar* ChainFailed(const Node* n, int code)
{
    TeskStack::SetError(code, n->chainToken);
    return nullptr;
}

// The variable an access chain designates, its index steps counted: null, with the error set,
// where an element is missing.
inline TeskVar* Resolve(const Node* n, bool grow)
{
    TeskVar* var = g_slots[n->slot];
    for (int k = 0; k < n->links; ++k)
    {
        const Node* index = n->index[k];
        Value iv;
        if (!Fetch(index, iv))
            return nullptr;
        Timer()--;
        TeskVar* element = var->GetType() == TeskTypArrayPointer ? Element(var, IntOf(iv), grow) : nullptr;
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

bool EvalReadChain(const Node* n, Value& v)
{
    TeskVar* var = Resolve(n, false);
    if (var == nullptr)
        return false;
    Timer()--;
    if (var->GetDefinedState() == TeskUndefined)
        return ReadUndefined(n);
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
template <bool Inc>
int ExecStepInt(const Node* n)
{
    TeskVarInt* var = static_cast<TeskVarInt*>(g_slots[n->slot]);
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
    StepVar(var, n->opId == ID_INC);
    Timer()--;
    return n->a->eval(n->a, v);
}

// Operators -----------------------------------------------------------------------------------

bool EvalUnary(const Node* n, Value& v)
{
    if (!Fetch(n->a, v))
        return false;
    Timer()--;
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
    return true;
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
        return true;
    }
    return Compute(Op, l, r, v, n->token);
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

// What follows the value of a store: the operation of a compound one, its step, the store.
[[gnu::noinline]] bool Finish(const Node* n, TeskVar* target, int targetKind, const Value& old, const Value& value, Value* stored)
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
    if (TeskShared().run.error != 0)
        return false;
    if (stored != nullptr)
        *stored = Load(target, targetKind);
    return true;
}

// A store: the target found (and grown), its old value, the value, the operation and the store,
// with a step after each of the first three; the stored value where stored is given.
bool Assign(const Node* n, Value* stored)
{
    TeskVar* target = n->links == 0 ? g_slots[n->slot] : Resolve(n, true);
    if (target == nullptr)
        return false;
    int targetKind = KindOf(target);
    bool compound = n->opId != 0;
    Value old;
    if (compound && !n->keepsTarget)
        old = Load(target, targetKind);
    Timer()--;
    Value value;
    if (!Fetch(n->a, value))
        return false;
    Timer()--;
    if (compound && n->keepsTarget)
        old = Load(target, targetKind);
    return Finish(n, target, targetKind, old, value, stored);
}

bool EvalAssign(const Node* n, Value& v)
{
    return Assign(n, &v);
}

// A plain store as a statement: the target, the value, then the steps of the operation (none)
// and of the store, where nothing can fail any more.
int ExecStore(const Node* n)
{
    TeskVar* target = n->links == 0 ? g_slots[n->slot] : Resolve(n, true);
    if (target == nullptr)
        return 1;
    Timer()--;
    Value value;
    if (!Fetch(n->a, value))
        return 1;
    Timer() -= 2;
    Store(target, KindOf(target), value);
    return 0;
}

int ExecAssign(const Node* n)
{
    return Assign(n, nullptr) ? 0 : 1;
}

// Finish for an integer target.
[[gnu::noinline]] int FinishInt(const Node* n, TeskVar* target, int32_t oldValue, int oldState, const Value& value)
{
    Value old;
    old.i = oldValue;
    old.kind = TeskTypInt;
    old.state = oldState;
    old.name = nullptr;
    return Finish(n, target, TeskTypInt, old, value, nullptr) ? 0 : 1;
}

// "x op= v" as a statement on an integer variable (s += i); a value of another kind the
// general way.
template <int Op>
int ExecAssignInt(const Node* n)
{
    TeskVarInt* target = static_cast<TeskVarInt*>(g_slots[n->slot]);
    int32_t oldValue = target->TeskVarInt::GetValInt();
    int oldState = target->GetDefinedState();
    Timer()--;
    Value value;
    if (!Fetch(n->a, value))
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

int ExecIf(const Node* n)
{
    Value condition;
    if (!Fetch(n->a, condition))
        return 1;
    Timer()--;
    bool holds = condition.i == 1;
    if (holds ? n->thenEscapes : n->elseEscapes)
        return 2;
    const Node* branch = holds ? n->b : n->c;
    return branch != nullptr ? branch->exec(branch) : 0;
}

int ExecEscape(const Node*)
{
    return 2;
}

// The functions of a node, chosen for its operator and kinds.
void Choose(Node* n)
{
    bool plain = n->links == 0;
    switch (n->op)
    {
    case TeskDirectOp::Literal: n->eval = &EvalLiteral; break;
    case TeskDirectOp::Read:
        if (!plain)
            n->eval = &EvalReadChain;
        else
            n->eval = n->kind == TeskTypInt     ? &EvalRead<TeskTypInt>
                      : n->kind == TeskTypFloat ? &EvalRead<TeskTypFloat>
                                                : &EvalRead<TeskTypBoolean>;
        break;
    case TeskDirectOp::Unary: n->eval = &EvalUnary; break;
    case TeskDirectOp::Binary:
    {
        n->eval = &EvalBinary;
        // An integer variable and an integer literal are integers whatever runs.
        bool literal = n->a->op == TeskDirectOp::Read && n->a->links == 0 && n->a->kind == TeskTypInt &&
                       n->b->op == TeskDirectOp::Literal && n->b->kind == TeskTypInt &&
                       n->b->literal.state == TeskDefined;
        switch (n->opId)
        {
#define TESK_DIRECT_COMPARE(op)                                                                                       \
    case op: n->eval = literal ? &EvalCompareLiteral<op> : &EvalIntBinary<op>; break;
            TESK_DIRECT_COMPARE(ID_LO)
            TESK_DIRECT_COMPARE(ID_HI)
            TESK_DIRECT_COMPARE(ID_LS)
            TESK_DIRECT_COMPARE(ID_HS)
            TESK_DIRECT_COMPARE(ID_EQ)
            TESK_DIRECT_COMPARE(ID_NE)
#undef TESK_DIRECT_COMPARE
        case ID_ADD: n->eval = &EvalIntBinary<ID_ADD>; break;
        case ID_SUB: n->eval = &EvalIntBinary<ID_SUB>; break;
        case ID_MUL: n->eval = &EvalIntBinary<ID_MUL>; break;
        case ID_MODULO: n->eval = &EvalIntBinary<ID_MODULO>; break;
        default: break;
        }
        break;
    }
    case TeskDirectOp::Logical: n->eval = &EvalLogical; break;
    case TeskDirectOp::PostInc:
        n->eval = &EvalPostInc;
        n->exec = &ExecPostInc;
        if (plain && n->kind == TeskTypInt)
            n->exec = n->opId == ID_INC ? &ExecStepInt<true> : &ExecStepInt<false>;
        break;
    case TeskDirectOp::PreInc: n->eval = &EvalPreInc; break;
    case TeskDirectOp::Assign:
        n->eval = &EvalAssign;
        n->exec = n->opId == 0 ? &ExecStore : &ExecAssign;
        if (plain && n->kind == TeskTypInt)
            switch (n->opId)
            {
            case ID_ADD: n->exec = &ExecAssignInt<ID_ADD>; break;
            case ID_SUB: n->exec = &ExecAssignInt<ID_SUB>; break;
            case ID_MUL: n->exec = &ExecAssignInt<ID_MUL>; break;
            default: break;
            }
        break;
    case TeskDirectOp::List: n->exec = &ExecList; break;
    case TeskDirectOp::If: n->exec = &ExecIf; break;
    case TeskDirectOp::Escape: n->exec = &ExecEscape; break;
    }
    if (n->exec == nullptr)
        n->exec = &ExecEval;
}
} // namespace

// Translation -------------------------------------------------------------------------------

class TeskDirectBuilder
{
public:
    TeskDirectBuilder(TeskDirectLoop& loop, TeskStack* pile) : m_loop(loop), m_pile(pile) {}

    // An expression; null where it is of another kind. steps receives the most steps it takes,
    // writes whether it may change a variable.
    TeskDirectNode* Expr(TeskInstr* node, int& steps, bool& writes);
    // A statement; dirty tells whether a variable may have changed earlier in the iteration,
    // and becomes whether one may have after it; frames receives the most frames it would take.
    // A statement of another kind is an escape, which its consumer may hand back only where
    // nothing changed before it.
    TeskDirectNode* Statement(TeskInstr* node, int& steps, bool& dirty, int& frames);

private:
    TeskDirectNode* Make(TeskDirectOp op, const TeskInstr* from);
    // The slot of the variable of that unique number, with its type; -1 where it is missing or
    // of a kind the nodes do not handle.
    int Slot(int32_t ident, TeskTypResult& type);
    // A variable reached without a chain or through index links (a TeskExprVar or TeskLeftExpr):
    // the slot, the index nodes and the kind of what it designates into n.
    bool Chain(TeskDirectNode* n, int32_t ident, TeskInstr* first, int& steps, bool& writes);
    // The parts of a list (statements, or else expressions) from first, as Statement makes one.
    TeskDirectNode* Parts(TeskInstr* node, TeskInstr* first, bool statements, int& steps, bool& dirty, int& frames);
    // A branch of an if: a statement, or an escape where it cannot be one and nothing changed.
    bool Branch(TeskInstr* body, TeskDirectNode*& node, bool& escapes, int& steps, bool& dirty, int& frames);

    TeskDirectLoop& m_loop;
    TeskStack* m_pile;
};

TeskDirectNode* TeskDirectBuilder::Make(TeskDirectOp op, const TeskInstr* from)
{
    m_loop.m_nodes.push_back(std::make_unique<TeskDirectNode>());
    TeskDirectNode* n = m_loop.m_nodes.back().get();
    n->op = op;
    n->token = from != nullptr ? const_cast<TeskInstr*>(from)->GetToken() : nullptr;
    return n;
}

int TeskDirectBuilder::Slot(int32_t ident, TeskTypResult& type)
{
    if (ident <= 0)
        return -1;
    for (size_t k = 0; k < m_loop.m_slotIdents.size(); ++k)
        if (m_loop.m_slotIdents[k] == ident)
        {
            type = m_loop.m_slotTypes[k];
            return static_cast<int>(k);
        }
    TeskVar* var = m_pile->FindVar(ident);
    if (var == nullptr || m_loop.m_slotIdents.size() >= TeskDirectLoop::kMaxSlots)
        return -1;
    type = var->GetTypResult();
    int id = type.GetType();
    if (id != TeskTypArrayPointer && KindOf(var) == 0)
        return -1;
    m_loop.m_slotIdents.push_back(ident);
    m_loop.m_slotTypes.push_back(type);
    return static_cast<int>(m_loop.m_slotIdents.size() - 1);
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
    if (kind != TeskTypInt && kind != TeskTypFloat && kind != TeskTypBoolean)
        return false;
    n->kind = static_cast<uint8_t>(kind);
    return true;
}

TeskDirectNode* TeskDirectBuilder::Expr(TeskInstr* node, int& steps, bool& writes)
{
    steps = 0;
    if (node == nullptr || node->GetFastFrames() == 0)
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
    int count = 0;
    for (TeskInstr* p = first; p != nullptr; p = p->GetNext(), ++count)
    {
        int partSteps = 0, partFrames = 0;
        bool writes = false;
        TeskDirectNode* part = statements ? Statement(p, partSteps, dirty, partFrames) : Expr(p, partSteps, writes);
        // A part of another kind: the whole list is handed back, before its first part.
        if (part == nullptr || part->op == TeskDirectOp::Escape)
            return Make(TeskDirectOp::Escape, node);
        dirty = dirty || writes;
        frames = std::max(frames, 1 + (statements ? partFrames : p->GetFastFrames()));
        n->parts.push_back(part);
        steps += partSteps;
    }
    steps += std::max(count - 1, 0);
    // A list of one part takes no step of its own.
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
    bool writes = false;
    int exprSteps = 0;
    if (TeskDirectNode* n = Expr(node, exprSteps, writes))
    {
        dirty = dirty || writes;
        steps = exprSteps;
        return n;
    }
    return Make(TeskDirectOp::Escape, node);
}

// Loops --------------------------------------------------------------------------------------

std::unique_ptr<TeskDirectLoop> TeskDirectLoop::Build(Shape shape, TeskInstr* test, TeskInstr* body, TeskInstr* incr,
                                                      TeskStack* pile)
{
    std::unique_ptr<TeskDirectLoop> loop(new TeskDirectLoop());
    loop->m_shape = shape;
    TeskDirectBuilder builder(*loop, pile);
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
    for (const std::unique_ptr<TeskDirectNode>& n : loop->m_nodes)
        Choose(n.get());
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
    size_t count = m_slotIdents.size();
    for (size_t k = 0; k < count; ++k)
    {
        // Variables keep their declared kinds: only a damaged saved state could give another.
        TeskVar* var = pile->FindVar(m_slotIdents[k]);
        const TeskTypResult& type = m_slotTypes[k];
        if (var == nullptr || (type.Eq(TeskTypArrayPointer) ? !var->GetTypeRef().SameKind(type)
                                                             : KindOf(var) != type.GetType()))
            return false;
        g_slots[k] = var;
    }
    outcome = Outcome::HandOver;
    while (run.timer > m_maxSteps)
    {
        int start = run.timer;
        if (m_test != nullptr)
        {
            Value holds;
            if (!Fetch(m_test, holds))
            {
                outcome = Outcome::Failed;
                return true;
            }
            if (holds.i != 1)
            {
                // The loop ends as it always has: the test is run again there.
                run.timer = start;
                return true;
            }
        }
        run.timer--;
        if (m_body != nullptr)
        {
            int done = m_body->exec(m_body);
            if (done == 1)
            {
                outcome = Outcome::Failed;
                return true;
            }
            if (done == 2)
            {
                run.timer = start;
                return true;
            }
        }
        run.timer--;
        if (m_shape == Shape::For)
        {
            if (m_incr != nullptr && m_incr->exec(m_incr) != 0)
            {
                outcome = Outcome::Failed;
                return true;
            }
            run.timer--;
        }
    }
    return true;
}
