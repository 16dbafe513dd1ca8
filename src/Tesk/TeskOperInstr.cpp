// Binary operators by precedence, the conditional expression and boolean conditions.
#include "Tesk/TeskOperInstr.h"

#include "Tesk/TeskCStack.h"
#include "Tesk/TeskDeclInstr.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskExprInstr.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskStack.h"
#include "Tesk/TeskVar.h"

namespace
{
// Operand masks: bit n accepts type id n.
constexpr int kBooleans = 1 << TeskTypBoolean;                                   // 256
constexpr int kIntegersAndBooleans = 0x3E | kBooleans;                           // 318
constexpr int kComparable = 0xFE | kBooleans | (1 << TeskTypString) | (1 << TeskTypPointer) | (1 << TeskTypClass); // 37886
constexpr int kOrderable = 0xFE | (1 << TeskTypString);                          // 766
constexpr int kIntegers = 0x3E;                                                  // 62
constexpr int kNumbers = 0xFE;                                                   // 254
static_assert(kIntegersAndBooleans == 318 && kComparable == 37886 && kOrderable == 766, "operand masks");

// Pairs of (operand mask, operator), levels separated by 0, loosest first; a further 0 ends it.
const int kListOp[] = {
    kBooleans, ID_LOGIC, 0,
    kBooleans, ID_TXT_OR, kBooleans, ID_LOG_OR, 0,
    kBooleans, ID_TXT_AND, kBooleans, ID_LOG_AND, 0,
    kIntegersAndBooleans, ID_OR, 0,
    kIntegersAndBooleans, ID_XOR, 0,
    kIntegersAndBooleans, ID_AND, 0,
    kComparable, ID_EQ, kComparable, ID_NE, 0,
    kOrderable, ID_HI, kOrderable, ID_LO, kOrderable, ID_HS, kOrderable, ID_LS, 0,
    kIntegers, ID_SR, kIntegers, ID_SL, kIntegers, ID_ASR, 0,
    kOrderable, ID_ADD, kNumbers, ID_SUB, 0,
    kNumbers, ID_MUL, kNumbers, ID_DIV, kNumbers, ID_MODULO, 0,
    kNumbers, ID_POWER, 0,
    0,
};

bool TypeOk(int type, int mask)
{
    return type >= 0 && type < 31 && (mask & (1 << type)) != 0;
}

bool IsInList(int op, const int* level, int& mask)
{
    while (*level != 0)
    {
        if (level[1] == op)
        {
            mask = level[0];
            return true;
        }
        level += 2;
    }
    return false;
}

// The levels of kListOp: where each starts, and the level and operand mask of each operator.
struct OperatorLevels
{
    static constexpr int kFirstId = ID_IF;                  // operators are keyword ids from here
    static constexpr int kIds = ID_ASSMODULO + 1 - kFirstId; // keyword ids an operator can have
    static constexpr int kMaxLevels = 16;                   // room for the levels of kListOp

    const int* start[kMaxLevels + 1] = {}; // each level's first pair; start[count] is the end
    int count = 0;                         // levels
    signed char levelOf[kIds];             // each keyword's level, -1 for none
    int maskOf[kIds] = {};                 // each operator's operand mask

    OperatorLevels()
    {
        for (signed char& l : levelOf)
            l = -1;
        const int* level = kListOp;
        while (*level != 0)
        {
            start[count] = level;
            for (; *level != 0; level += 2)
            {
                levelOf[level[1] - kFirstId] = static_cast<signed char>(count);
                maskOf[level[1] - kFirstId] = level[0];
            }
            level++;
            count++;
        }
        start[count] = level;
    }

    // The level of the token type (a keyword id for a keyword), -1 when it is no operator.
    int LevelOf(int type, int& mask) const
    {
        unsigned i = static_cast<unsigned>(type - kFirstId);
        if (i >= static_cast<unsigned>(kIds))
            return -1;
        mask = maskOf[i];
        return levelOf[i];
    }

    int IndexOf(const int* level) const
    {
        int i = 0;
        while (i < count && start[i] != level)
            i++;
        return i;
    }
};

const OperatorLevels& Levels()
{
    static const OperatorLevels levels;
    return levels;
}

bool GivesBoolean(int op)
{
    switch (op)
    {
    case ID_LOG_OR: case ID_LOG_AND: case ID_TXT_OR: case ID_TXT_AND:
    case ID_EQ: case ID_NE: case ID_HI: case ID_LO: case ID_HS: case ID_LS:
        return true;
    default:
        return false;
    }
}

// The result type of the operator on the two types, or false when they do not fit it.
bool OperandsFit(int op, int mask, TeskTypResult& type1, TeskTypResult& type2, int& result)
{
    result = type1.GetType(3) > type2.GetType(3) ? type1.GetType(3) : type2.GetType(3);
    if (op == ID_ADD && type1.Eq(TeskTypString))
    {
        result = TeskTypString;
        type2 = type1;
    }
    else if (op == ID_ADD && type2.Eq(TeskTypString))
    {
        result = TeskTypString;
        type1 = type2;
    }
    else if (!TypeOk(result, mask))
        return false;
    if (GivesBoolean(op))
        result = TeskTypBoolean;
    return TypeCompatible(type1, type2, op);
}

// The comparisons of a kind read their two operands only: one unnamed value of each scalar
// kind answers them, instead of a value made for every comparison.
TeskVarInt g_compareInt{TeskVarName(TeskString())};
TeskVarFloat g_compareFloat{TeskVarName(TeskString())};
TeskVarBoolean g_compareBoolean{TeskVarName(TeskString())};
TeskVarString g_compareString{TeskVarName(TeskString())};

TeskVar* Comparator(int type)
{
    switch (type)
    {
    case TeskTypInt: return &g_compareInt;
    case TeskTypFloat: return &g_compareFloat;
    case TeskTypBoolean: return &g_compareBoolean;
    case TeskTypString: return &g_compareString;
    default: return nullptr;
    }
}

// The families of value kinds that the operators tell apart.
enum class Family
{
    None,
    Number,
    Boolean,
    String,
    Reference, // an array, a reference to an instance, null
    Instance,  // an instance held by value
};

Family FamilyOf(int type)
{
    if (type >= TeskTypByte && type <= TeskTypDouble)
        return Family::Number;
    switch (type)
    {
    case TeskTypBoolean: return Family::Boolean;
    case TeskTypString: return Family::String;
    case TeskTypArrayPointer: case TeskTypPointer: case TeskTypNullPointer: return Family::Reference;
    case TeskTypClass: case TeskTypIntrinsic: return Family::Instance;
    default: return Family::None;
    }
}

// Whether the operator works on values of these two families (see TeskOperandsFit).
bool FamiliesFit(int op, Family a, Family b)
{
    bool numbers = a == Family::Number && b == Family::Number;
    bool scalars = (a == Family::Number || a == Family::Boolean) && (b == Family::Number || b == Family::Boolean);
    switch (op)
    {
    case ID_ADD:
        return numbers || (a == Family::String && b != Family::None) || (b == Family::String && a != Family::None);
    case ID_SUB: case ID_MUL: case ID_DIV: case ID_MODULO: case ID_POWER:
    case ID_SL: case ID_SR: case ID_ASR:
        return numbers;
    case ID_AND: case ID_OR: case ID_XOR:
    case ID_LOG_AND: case ID_LOG_OR: case ID_TXT_AND: case ID_TXT_OR:
        return scalars;
    case ID_EQ: case ID_NE:
        return scalars || (a == b && a != Family::None && a != Family::Boolean && a != Family::Number);
    case ID_LO: case ID_HI: case ID_LS: case ID_HS:
        return numbers || (a == Family::String && b == Family::String);
    default:
        return false;
    }
}

// Whether a left value of this family fits the operator with some right value.
bool LeftFits(int op, Family a)
{
    for (Family b : {Family::Number, Family::Boolean, Family::String, Family::Reference, Family::Instance})
        if (FamiliesFit(op, a, b))
            return true;
    return false;
}

// A value in a state above defined (not a number) takes part in no operation.
bool IsNan(TeskVar* left, TeskVar* right)
{
    return left->GetInit() > TeskDefined || right->GetInit() > TeskDefined;
}
} // namespace

TeskTwoOpExpr::TeskTwoOpExpr()
{
    m_nodeName = "TeskTwoOpExpr";
}

TeskTwoOpExpr::~TeskTwoOpExpr()
{
    DeleteNode(m_left);
    DeleteNode(m_right);
}

TeskInstr* TeskTwoOpExpr::Compile(TeskToken*& p, TeskCStack* stack, const int* level)
{
    if (level == nullptr)
        level = kListOp;
    // Past the tightest level: an operand.
    if (*level == 0)
        return TeskParExpr::Compile(p, stack);
    const int* next = level;
    while (*next++ != 0)
        ;
    // A context left open below this one would be taken up by TokenStack: then every level
    // makes its context first, as it always did.
    if (stack->HasChild())
    {
        TeskCStack* pile = stack->TokenStack();
        TeskInstr* left = TeskTwoOpExpr::Compile(p, pile, next);
        if (left == nullptr)
            return stack->Return(nullptr, pile);
        int mask = 0;
        if (!IsInList(p->GetType(), level, mask))
            return stack->Return(left, pile);
        return CompileLevel(p, stack, pile, level, next, left, mask);
    }

    // An operand passes through every level; most have none of their operators after it. Such a
    // level's context would only hand the operand's value and error start on, so the operand is
    // compiled in this context, and a level's context is made once its operator follows, with
    // the value, and the start it would have inherited (nothing of this context changes before
    // but an error's start, which the level's context would have taken too). The levels are
    // then tried from the tightest to the loosest, as the calls of each level by the one
    // looser than it would return: each takes the operators of its own that follow.
    const OperatorLevels& levels = Levels();
    int from = levels.IndexOf(level);
    // The value the levels' contexts would have handed on starts empty.
    stack->SetVar(nullptr);
    TeskInstr* left = TeskParExpr::Compile(p, stack);
    int above = levels.count; // the levels from this one on have taken their operators
    while (left != nullptr)
    {
        int mask = 0;
        int k = levels.LevelOf(p->GetType(), mask);
        if (k < from || k >= above)
            return left;
        left = CompileLevel(p, stack, nullptr, levels.start[k], levels.start[k + 1], left, mask);
        above = k;
    }
    return nullptr;
}

TeskInstr* TeskTwoOpExpr::CompileLevel(TeskToken*& p, TeskCStack* stack, TeskCStack* pile, const int* level,
                                      const int* next, TeskInstr* left, int mask)
{
    if (pile == nullptr)
        pile = stack->HandValueDown();
    int op = p->GetType();
    TeskTypResult type1 = pile->GetTypResult();
    if (op == ID_LOGIC)
    {
        if (!type1.Eq(TeskTypBoolean))
        {
            pile->SetError(TeskErrBadType1, p);
            delete left;
            return stack->Return(nullptr, pile);
        }
        TeskLogicExpr* inst = new TeskLogicExpr();
        inst->SetToken(p);
        inst->m_condition = left;
        p = p->GetNext();
        inst->m_ifTrue = TeskExpression::Compile(p, pile);
        TeskToken* colon = p;
        if (inst->m_ifTrue == nullptr || !IsOfType(p, ID_DOTS))
        {
            pile->SetError(TeskErrNoDoubleDots, p->GetStart());
            delete inst;
            return stack->Return(nullptr, pile);
        }
        type1 = pile->GetTypResult();
        inst->m_ifFalse = TeskExpression::Compile(p, pile);
        if (inst->m_ifFalse == nullptr)
        {
            pile->SetError(TeskErrNoTerminator, p->GetStart());
            delete inst;
            return stack->Return(nullptr, pile);
        }
        TeskTypResult type2 = pile->GetTypResult();
        if (!TypeCompatible(type1, type2))
        {
            pile->SetError(TeskErrBadType2, colon);
            delete inst;
            return stack->Return(nullptr, pile);
        }
        pile->SetType(type1);
        return stack->Return(inst, pile);
    }

    // Operators of one level group to the left: 1 - 2 - 3 is (1 - 2) - 3.
    TeskInstr* tree = left;
    int result = type1.GetType();
    bool first = true;
    while (IsInList(p->GetType(), level, mask))
    {
        TeskToken* opToken = p;
        op = p->GetType();
        if (!first)
            type1 = TeskTypResult(result);
        first = false;
        p = p->GetNext();
        TeskInstr* right = TeskTwoOpExpr::Compile(p, pile, next);
        if (right == nullptr)
        {
            // An operator without its right operand.
            if (pile->IsOk())
                pile->SetError(TeskErrNoTerminator, p->GetStart());
            delete tree;
            return stack->Return(nullptr, pile);
        }
        // Only a read through a link reads one field (TeskExprVar::ReadsOneField).
        const TeskExprVar* fieldRead = right->GetNext3() != nullptr ? dynamic_cast<const TeskExprVar*>(right) : nullptr;
        TeskTwoOpExpr* inst = fieldRead != nullptr && fieldRead->ReadsOneField() ? new TeskTwoOpFieldExpr()
                                                                                 : new TeskTwoOpExpr();
        inst->SetToken(opToken);
        int opId = inst->GetTokenType();
        inst->m_logical = opId == ID_LOG_AND || opId == ID_TXT_AND || opId == ID_LOG_OR || opId == ID_TXT_OR;
        inst->m_left = tree;
        inst->m_right = right;
        tree = inst;
        TeskTypResult type2 = pile->GetTypResult();
        if (!OperandsFit(op, mask, type1, type2, result))
        {
            pile->SetError(TeskErrBadType2, &inst->m_token);
            delete tree;
            return stack->Return(nullptr, pile);
        }
        // Three frames of its own: the left value, the right value and the operation.
        inst->SetFast(3, {inst->m_left, inst->m_right});
        inst->m_pure = inst->m_left->IsPure() && inst->m_right->IsPure();
        inst->MarkIntegerTest(type1, type2);
    }
    TeskTypResult t(type1);
    t.SetType(result);
    pile->SetVar(TeskVar::Create(static_cast<const TeskToken*>(nullptr), t.GetType() == TeskTypNullPointer ? TeskTypResult(TeskTypPointer) : t));
    return stack->Return(tree, pile);
}

TeskVar* TeskTwoOpExpr::ShortCircuit(TeskVar* left)
{
    int op = GetTokenType();
    bool isAnd = op == ID_LOG_AND || op == ID_TXT_AND;
    bool isOr = op == ID_LOG_OR || op == ID_TXT_OR;
    if (!isAnd && !isOr)
        return nullptr;
    // A left value of another kind decides nothing: the operation then stops with its error.
    if (left != nullptr && !LeftFits(op, FamilyOf(left->GetType())))
        return nullptr;
    int32_t value = left != nullptr ? left->GetValInt() : 0;
    if (!(isAnd && value == 0) && !(isOr && value == 1))
        return nullptr;
    TeskVar* res = TeskVar::CreateValue(TeskTypBoolean);
    res->SetValInt(isOr ? 1 : 0);
    return res;
}

void TeskTwoOpExpr::MarkIntegerTest(const TeskTypResult& left, const TeskTypResult& right)
{
    bool holds = false;
    int32_t literal = 0;
    // The kinds of the operands are asked last: most operations are no comparison of integers.
    if (left.GetType() != TeskTypInt || right.GetType() != TeskTypInt || m_logical ||
        !TeskIntCompare(GetTokenType(), 0, 0, holds))
        return;
    TeskExprVar* var = dynamic_cast<TeskExprVar*>(m_left);
    TeskExprNum* num = dynamic_cast<TeskExprNum*>(m_right);
    if (var != nullptr && var->GetNext3() == nullptr && num != nullptr && num->IsInteger(literal))
    {
        m_testVar = var;
        m_testLiteral = literal;
    }
}

namespace
{
// Integers the general way compares as such: of the integer kind, and numbers or undefined.
bool AreIntegers(TeskVar* left, TeskVar* right)
{
    return left->GetKind() == TeskVarKind::Int && right->GetKind() == TeskVarKind::Int &&
           left->GetInit() <= TeskDefined && right->GetInit() <= TeskDefined;
}

TeskVar* IntegerResult(int op, int32_t a, int32_t b, int& err)
{
    bool holds = false;
    if (TeskIntCompare(op, a, b, holds))
    {
        err = 0;
        return TeskTruthValue(holds);
    }
    // Integer division gives a float: the general way makes it.
    if (op == ID_DIV)
        return nullptr;
    int32_t value = 0;
    int code = TeskIntOperate(op, a, b, value);
    if (code < 0)
        return nullptr;
    TeskVarInt* result = new TeskVarInt(TeskVarName());
    if (code == 0)
        result->Store(value);
    err = code;
    return result;
}

// Two strings compared, neither of them not a number, as TextResult compares them: false for
// other operands and operators.
bool CompareStrings(int op, TeskVar* left, TeskVar* right, bool& holds)
{
    if (left->GetKind() != TeskVarKind::String || right->GetKind() != TeskVarKind::String ||
        left->GetInit() > TeskDefined || right->GetInit() > TeskDefined)
        return false;
    // The comparisons of strings do not depend on the value they are asked of.
    TeskVarString* text = static_cast<TeskVarString*>(left);
    switch (op)
    {
    case ID_LO: holds = text->Lo(left, right); return true;
    case ID_HI: holds = text->Hi(left, right); return true;
    case ID_LS: holds = text->Ls(left, right); return true;
    case ID_HS: holds = text->Hs(left, right); return true;
    case ID_EQ: holds = text->Eq(left, right); return true;
    case ID_NE: holds = text->Ne(left, right); return true;
    default: return false;
    }
}

// A string joined with a string or an integer, or two strings compared, none of them not a
// number: a new value as the general way makes it, without the families of the operands; null
// for the other operators and operands. Out of line, so that the integers' way stays as short.
[[gnu::noinline]] TeskVar* TextResult(int op, TeskVar* left, TeskVar* right, int& err)
{
    TeskVarKind a = left->GetKind();
    TeskVarKind b = right->GetKind();
    if (left->GetInit() > TeskDefined || right->GetInit() > TeskDefined)
        return nullptr;
    if (op == ID_ADD && ((a == TeskVarKind::String && (b == TeskVarKind::String || b == TeskVarKind::Int)) ||
                         (a == TeskVarKind::Int && b == TeskVarKind::String)))
    {
        TeskVar* result = TeskVar::CreateValue(TeskTypString);
        err = result->Add(left, right);
        return result;
    }
    bool holds = false;
    if (!CompareStrings(op, left, right, holds))
        return nullptr;
    err = 0;
    return TeskTruthValue(holds);
}
} // namespace

TeskVar* TeskTwoOpExpr::Compute(TeskVar* left, TeskVar* right, int& err)
{
    int op = GetTokenType();
    if (AreIntegers(left, right))
        if (TeskVar* result = IntegerResult(op, static_cast<TeskVarInt*>(left)->GetValInt(),
                                            static_cast<TeskVarInt*>(right)->GetValInt(), err))
            return result;
    if (left->GetKind() != TeskVarKind::Other && right->GetKind() != TeskVarKind::Other)
        if (TeskVar* result = TextResult(op, left, right, err))
            return result;
    int type1 = left->GetType();
    int type2 = right->GetType();
    if (!FamiliesFit(op, FamilyOf(type1), FamilyOf(type2)))
    {
        err = TeskErrBadType2;
        return nullptr;
    }
    int resultType = type1 > type2 ? type1 : type2;
    // "+" with a string on either side concatenates, as it was compiled: an array, a reference
    // or an instance on the left has no addition of its own.
    bool concatenates = op == ID_ADD && (type1 == TeskTypString || type2 == TeskTypString);
    if (concatenates)
        resultType = TeskTypString;
    if (GivesBoolean(op))
        resultType = TeskTypBoolean;
    if (op == ID_DIV && resultType < TeskTypFloat)
        resultType = TeskTypFloat;
    // An integer division yields a float at run time although its compiled type is an integer:
    // the operators that only integers define then work on its integer value.
    bool integerOnly = op == ID_AND || op == ID_OR || op == ID_XOR || op == ID_SL || op == ID_SR || op == ID_ASR;
    if (integerOnly && (resultType == TeskTypFloat || resultType == TeskTypDouble))
        resultType = TeskTypInt;
    TeskVar* result = TeskVar::CreateValue(resultType);

    int tempType = type1 > type2 ? type1 : type2;
    if (concatenates)
        tempType = TeskTypString;
    if (tempType == TeskTypPointer)
        tempType = TeskTypNullPointer;
    // Instances held by value compare field by field, as an instance of the left value's class
    // does: the left value itself serves, without making (and initialising) another instance.
    bool instances = tempType == TeskTypClass || tempType == TeskTypIntrinsic;
    TeskVar* compare = instances ? left : Comparator(tempType);
    TeskVar* temp = compare == nullptr ? TeskVar::CreateValue(tempType) : nullptr;
    if (compare == nullptr)
        compare = temp;
    err = 0;
    bool nan = IsNan(left, right);
    if (nan && op != ID_EQ && op != ID_NE)
        err = TeskErrNan;
    else if ((err = TeskOperate(op, result, left, right)) < 0)
    {
        err = 0;
        switch (op)
        {
        case ID_LO: result->SetValInt(compare->Lo(left, right)); break;
        case ID_HI: result->SetValInt(compare->Hi(left, right)); break;
        case ID_LS: result->SetValInt(compare->Ls(left, right)); break;
        case ID_HS: result->SetValInt(compare->Hs(left, right)); break;
        case ID_EQ:
            result->SetValInt(nan ? left->GetInit() == right->GetInit() : compare->Eq(left, right));
            break;
        case ID_NE:
            result->SetValInt(nan ? left->GetInit() != right->GetInit() : compare->Ne(left, right));
            break;
        default: break;
        }
    }
    delete temp;
    return result;
}

bool TeskSameFamily(int type1, int type2)
{
    return FamilyOf(type1) == FamilyOf(type2);
}

bool TeskOperandsFit(int op, int type1, int type2)
{
    return FamiliesFit(op, FamilyOf(type1), FamilyOf(type2));
}

bool TeskOperandFits(int op, int type)
{
    switch (op)
    {
    case ID_ADD: case ID_SUB: case ID_NOT: return FamilyOf(type) == Family::Number;
    case ID_LOG_NOT: case ID_TXT_NOT: return type == TeskTypBoolean || type == TeskTypInt;
    default: return false;
    }
}

int TeskOperate(int op, TeskVar* result, TeskVar* left, TeskVar* right)
{
    switch (op)
    {
    case ID_ADD: return result->Add(left, right);
    case ID_SUB: result->Sub(left, right); return 0;
    case ID_MUL: result->Mul(left, right); return 0;
    case ID_POWER: result->Power(left, right); return 0;
    case ID_DIV: return result->Div(left, right);
    case ID_MODULO: return result->Modulo(left, right);
    case ID_TXT_AND: case ID_LOG_AND: case ID_AND: result->And(left, right); return 0;
    case ID_TXT_OR: case ID_LOG_OR: case ID_OR: result->Or(left, right); return 0;
    case ID_XOR: result->XOr(left, right); return 0;
    case ID_ASR: result->ASR(left, right); return 0;
    case ID_SR: result->SR(left, right); return 0;
    case ID_SL: result->SL(left, right); return 0;
    default: return -1;
    }
}

template <bool kTest, bool kFieldRight>
bool TeskTwoOpExpr::Run(TeskStack* pj, int depth, TeskVar*& value, bool& holds)
{
    // The left value runs on the node's first frame, the right one on its second. The left
    // value is only read when the right operand cannot change it (a pure one, or a field read
    // whose refresh does nothing, cannot suspend either, so the left value never has to stay
    // in a frame).
    bool ownsLeft = true;
    TeskVar* left = nullptr;
    bool done = kFieldRight || m_right->IsPure() ? m_left->EvaluateRead(pj, depth + 1, left, ownsLeft)
                                                 : m_left->Evaluate(pj, depth + 1, left);
    // A field read's refresh may change a value read in place (a game's object): then the left
    // value is copied, as a left operand's Evaluate would have.
    if (kFieldRight && done && !ownsLeft && left != nullptr &&
        !static_cast<TeskExprVar*>(m_right)->RefreshesNothing(pj))
    {
        left = TeskStack::CopyOf(left);
        ownsLeft = true;
    }
    if (!done)
    {
        if (TeskStack::IsOk())
            pj->Materialize(depth + 1, this, false, 0, nullptr);
        return false;
    }
    if (TeskVar* decided = m_logical ? ShortCircuit(left) : nullptr)
    {
        if (ownsLeft)
            delete left;
        value = decided;
        return true;
    }
    TeskRunState& run = TeskShared().run;
    run.timer--;
    bool ownsRight = true;
    TeskVar* right = nullptr;
    if (!m_right->EvaluateRead(pj, depth + 2, right, ownsRight))
    {
        if (TeskStack::IsOk())
        {
            pj->Materialize(depth + 1, this, false, 1, left);
            pj->Materialize(depth + 2, nullptr, false, 0, nullptr);
        }
        else if (ownsLeft)
            delete left;
        return false;
    }
    run.timer--;
    // A value that an operand without one left would fail as on a frame.
    if (left == nullptr || right == nullptr)
    {
        if (ownsRight)
            delete right;
        if (ownsLeft)
            delete left;
        TeskStack::SetError(TeskErrNotInit, &m_token);
        return false;
    }
    value = nullptr;
    // A test of two integers or strings leaves the truth for its caller to make where needed.
    if (kTest && (AreIntegers(left, right) ? TeskIntCompare(GetTokenType(), static_cast<TeskVarInt*>(left)->GetValInt(),
                                                            static_cast<TeskVarInt*>(right)->GetValInt(), holds)
                                           : CompareStrings(GetTokenType(), left, right, holds)))
    {
        if (ownsRight)
            delete right;
        if (ownsLeft)
            delete left;
        return true;
    }
    int err = 0;
    TeskVar* result = Compute(left, right, err);
    if (ownsRight)
        delete right;
    if (ownsLeft)
        delete left;
    if (err != 0)
    {
        TeskStack::SetError(err, &m_token);
        delete result;
        return false;
    }
    value = result;
    return true;
}

bool TeskTwoOpExpr::Evaluate(TeskStack* pj, int depth, TeskVar*& value)
{
    bool holds = false;
    return Run<false>(pj, depth, value, holds);
}

template <bool kFieldRight>
bool TeskTwoOpExpr::RunTest(TeskStack* pj, int depth, TeskVar*& value, bool& holds, bool& pending)
{
    pending = false;
    if (m_testVar != nullptr)
    {
        // The steps and the missing variable's error of the reads and the comparison.
        TeskVar* var = m_testVar->FindFast(pj);
        if (var == nullptr)
            return false;
        if (var->GetKind() == TeskVarKind::Int && var->GetInit() == TeskDefined)
        {
            TeskShared().run.timer -= 3;
            TeskIntCompare(GetTokenType(), static_cast<TeskVarInt*>(var)->GetValInt(), m_testLiteral, holds);
            value = nullptr;
            pending = true;
            return true;
        }
    }
    if (!Run<true, kFieldRight>(pj, depth, value, holds))
        return false;
    if (value == nullptr)
        pending = true;
    else
        holds = value->GetValInt() == 1;
    return true;
}

bool TeskTwoOpExpr::EvaluateTest(TeskStack* pj, int depth, TeskVar*& value, bool& holds, bool& pending)
{
    return RunTest<false>(pj, depth, value, holds, pending);
}

bool TeskTwoOpFieldExpr::Evaluate(TeskStack* pj, int depth, TeskVar*& value)
{
    bool holds = false;
    return Run<false, true>(pj, depth, value, holds);
}

bool TeskTwoOpFieldExpr::EvaluateTest(TeskStack* pj, int depth, TeskVar*& value, bool& holds, bool& pending)
{
    return RunTest<true>(pj, depth, value, holds, pending);
}

bool TeskTwoOpExpr::Execute(TeskStack*& pj)
{
    if (CanRunFast(pj))
        return ExecuteFast(pj);
    TeskStack* pile1 = pj->AddStack(this);
    // A full block: the left spine of a long operator chain must not be walked any further.
    if (pile1->IsSpare())
        return false;
    if (pile1->GetState() == 0)
    {
        if (!m_left->Execute(pile1))
            return false;
        if (TeskVar* decided = m_logical ? ShortCircuit(pile1->GetVar()) : nullptr)
        {
            pile1->SetVar(decided);
            return pj->Return(pile1);
        }
        pile1->SetState(1);
    }
    TeskStack* pile2 = pile1->AddStack();
    if (pile2->GetState() == 0)
    {
        if (!m_right->Execute(pile2))
            return false;
        pile2->IncState();
    }
    // A frame restored from a damaged saved state can lack an operand that its state promises.
    if (pile1->GetVar() == nullptr || pile2->GetVar() == nullptr)
    {
        pile2->SetError(TeskErrNotInit, &m_token);
        return pj->Return(pile2);
    }
    if (pile2->IfStepOnNext(this))
        return false;
    int err = 0;
    pile2->SetVar(Compute(pile1->GetVar(), pile2->GetVar(), err));
    if (err != 0)
        pile2->SetError(err, &m_token);
    return pj->Return(pile2);
}

void TeskTwoOpExpr::RestoreState(TeskStack*& pj, bool main)
{
    TeskStack* pile1 = RestoredFrame(pj, main);
    if (pile1 == nullptr)
        return;
    if (pile1->GetState() == 0)
    {
        m_left->RestoreState(pile1, true);
        return;
    }
    // Operands already computed are of the kinds this operator works on.
    int op = GetTokenType();
    TeskVar* left = pile1->GetVar();
    if (left != nullptr && !LeftFits(op, FamilyOf(left->GetType())))
    {
        TeskStack::RestoreFailed();
        return;
    }
    TeskStack* pile2 = pile1->RestoreStack();
    TeskVar* right = pile2 != nullptr && pile2->GetState() != 0 ? pile2->GetVar() : nullptr;
    if (left != nullptr && right != nullptr && !FamiliesFit(op, FamilyOf(left->GetType()), FamilyOf(right->GetType())))
    {
        TeskStack::RestoreFailed();
        return;
    }
    if (pile2 != nullptr && pile2->GetState() == 0)
        m_right->RestoreState(pile2, true);
    else if (pile2 != nullptr)
        pile2->RestoreStack(this); // where step mode stops before the operation
}

// The conditional expression -----------------------------------------------------------------

TeskLogicExpr::TeskLogicExpr()
{
    m_nodeName = "TeskLogicExpr";
}

TeskLogicExpr::~TeskLogicExpr()
{
    DeleteNode(m_condition);
    DeleteNode(m_ifTrue);
    DeleteNode(m_ifFalse);
}

bool TeskLogicExpr::Execute(TeskStack*& pj)
{
    TeskStack* pile = pj->AddStack(this);
    if (pile->GetState() == 0)
    {
        if (!m_condition->Execute(pile))
            return false;
        if (!pile->SetState(1, -10))
            return false;
    }
    TeskInstr* chosen = pile->GetVal() == 1 ? m_ifTrue : m_ifFalse;
    if (!chosen->Execute(pile))
        return false;
    return pj->Return(pile);
}

void TeskLogicExpr::RestoreState(TeskStack*& pj, bool main)
{
    TeskStack* pile = RestoredFrame(pj, main);
    if (pile == nullptr)
        return;
    if (pile->GetState() == 0)
    {
        m_condition->RestoreState(pile, true);
        return;
    }
    (TeskRestoredChoice(pile) == 1 ? m_ifTrue : m_ifFalse)->RestoreState(pile, true);
}

// Conditions ---------------------------------------------------------------------------------

TeskInstr* TeskBoolExpr::Compile(TeskToken*& p, TeskCStack* stack)
{
    stack->SetStartError(p->GetStart());
    TeskInstr* inst = TeskTwoOpExpr::Compile(p, stack);
    if (inst != nullptr)
    {
        if (stack->GetTypResult().Eq(TeskTypBoolean))
            return inst;
        stack->SetError(TeskErrNotBoolean, p->GetStart());
    }
    delete inst;
    return nullptr;
}

TeskInstr* TeskCondition::Compile(TeskToken*& p, TeskCStack* stack)
{
    stack->SetStartError(p->GetStart());
    if (IsOfType(p, ID_OPENPAR))
    {
        TeskInstr* inst = TeskBoolExpr::Compile(p, stack);
        if (inst != nullptr)
        {
            if (IsOfType(p, ID_CLOSEPAR))
                return inst;
            stack->SetError(TeskErrClosePar, p->GetStart());
        }
        delete inst;
    }
    stack->SetError(TeskErrOpenPar, p->GetStart());
    return nullptr;
}
