// Operands of expressions: literals, variables with their access chains, unary operators and
// increments.
#include "Tesk/TeskExprInstr.h"

#include "Tesk/TeskCStack.h"
#include "Tesk/TeskDeclInstr.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskFunction.h"
#include "Tesk/TeskObjectInstr.h"
#include "Tesk/TeskOperInstr.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskStack.h"
#include "Tesk/TeskVar.h"

#include <cfloat>
#include <cmath>

// Number texts -----------------------------------------------------------------------------

int32_t GetNumInt(const char* text)
{
    // Wraps around like the integer arithmetic: digits beyond the range are not an error.
    uint32_t num = 0;
    // Leading decimal digits are read first. For "0x1F" this loop takes only the 0, so the
    // hexadecimal part starts from num = 0.
    while (*text >= '0' && *text <= '9')
        num = num * 10u + static_cast<uint32_t>(*text++ - '0');
    if (*text == 'x' || *text == 'X')
    {
        ++text;
        while (true)
        {
            // The character is consumed before it is tested, so the terminating zero also ends the
            // loop through the last branch. For "0x1F" num goes 0, 1, then 1 * 16 + 15 = 31.
            char c = *text++;
            if (c >= '0' && c <= '9')
                num = num * 16u + static_cast<uint32_t>(c - '0');
            else if (c >= 'A' && c <= 'F')
                num = num * 16u + static_cast<uint32_t>(c - 'A' + 10);
            else if (c >= 'a' && c <= 'f')
                num = num * 16u + static_cast<uint32_t>(c - 'a' + 10);
            else
                break;
        }
    }
    return static_cast<int32_t>(num);
}

// A number with a dot, or with an exponent and no hexadecimal mark, is a float.
bool IsFloatText(const char* text)
{
    bool dot = false, hex = false, exponent = false;
    for (; *text != 0; ++text)
    {
        dot = dot || *text == '.';
        hex = hex || *text == 'x';
        exponent = exponent || *text == 'e' || *text == 'E';
    }
    // "1.5" is a float by its dot and "1e5" by its exponent, while in "0x1E" the E is a digit and
    // the x keeps the number an integer.
    return dot || (!hex && exponent);
}

// Reads sign, integer digits, fraction and exponent in that order, and stops at the first
// character that fits none of them. "-1.25e2" builds 1, then 1.2, then 1.25, scales it to 125 and
// applies the sign last, giving -125.
float GetNumFloat(const char* text)
{
    // An exponent beyond this overflows or underflows every value: it is saturated here, so
    // that a literal such as 1e999999999 costs no more than a few thousand steps to read.
    constexpr int kMaxExponent = 100000;
    long double num = 0;
    // The divisor of the next fractional digit: 10 for the first, 100 for the second, and so on.
    long double div = 10;
    bool negative = false;
    if (*text == '-')
    {
        negative = true;
        ++text;
    }
    while (*text >= '0' && *text <= '9')
        num = num * 10 + (*text++ - '0');
    if (*text == '.')
    {
        ++text;
        while (*text >= '0' && *text <= '9')
        {
            num += (*text++ - '0') / div;
            div *= 10;
        }
    }
    int exponent = 0;
    if (*text == 'e' || *text == 'E')
    {
        ++text;
        char sign = 0;
        if (*text == '-' || *text == '+')
            sign = *text++;
        while (*text >= '0' && *text <= '9')
        {
            // The exponent is capped after each digit and not after the loop, so the largest
            // intermediate value is 100000 * 10 + 9, which an int holds however many digits
            // follow.
            exponent = exponent * 10 + (*text++ - '0');
            if (exponent > kMaxExponent)
                exponent = kMaxExponent;
        }
        if (sign == '-')
            exponent = -exponent;
    }
    // The multiplications stop as soon as the value is infinite or zero.
    while (exponent > 0 && num != 0 && std::isfinite(num))
    {
        num *= 10;
        exponent--;
    }
    while (exponent < 0 && num != 0)
    {
        num /= 10;
        exponent++;
    }
    if (negative)
        num = -num;
    // The comparison is made in long double, before narrowing, because converting a finite value
    // outside the range of float is undefined. An infinite num also ends here.
    if (num > FLT_MAX)
        return HUGE_VALF;
    if (num < -FLT_MAX)
        return -HUGE_VALF;
    return static_cast<float>(num);
}

// Argument lists ---------------------------------------------------------------------------

TeskInstr* CompileParams(TeskToken*& p, TeskCStack* stack, std::vector<TeskVar*>& args)
{
    // On success args holds one entry per argument followed by a null entry, and the result is the
    // first node or null when there are no arguments. On an error args is left empty. A caller
    // therefore tells "no arguments" from "failed" by args, since both return null.
    args.clear();
    TeskCStack* pile = stack;
    if (IsOfType(p, ID_OPENPAR))
    {
        if (IsOfType(p, ID_CLOSEPAR))
        {
            args.push_back(nullptr);
            return nullptr;
        }
        TeskInstr* first = nullptr;
        TeskInstr* last = nullptr;
        while (true)
        {
            // Tested before the next argument is compiled, so a list of exactly TeskMaxArguments
            // is accepted and the error is raised only when one more is about to be read.
            if (static_cast<int>(args.size()) >= TeskMaxArguments)
            {
                stack->SetError(TeskErrOverParam, p);
                delete first;
                args.clear();
                return nullptr;
            }
            int start = p->GetStart();
            // Each argument is compiled on a frame above that of the previous argument, so that
            // compiling one does not reuse the frame whose variable has just been put in args.
            pile = pile->TokenStack();
            TeskInstr* param = TeskExpression::Compile(p, pile);
            int end = p->GetStart();
            if (param != nullptr)
            {
                // The node is linked before any check is made on it, because the error paths below
                // release only first and count on it to reach the others.
                if (first == nullptr)
                    first = param;
                else
                    last->AddNext(param);
                last = param;
            }
            if (!pile->IsOk())
            {
                // The error points at the argument that failed.
                stack->Return(nullptr, pile);
                delete first;
                args.clear();
                return nullptr;
            }
            if (param != nullptr)
            {
                // An expression that yields no value cannot be passed as an argument.
                if (pile->GetTypResult().Eq(TeskTypNoValue))
                {
                    stack->SetError(TeskErrVoid, p->GetStart());
                    delete first;
                    args.clear();
                    return nullptr;
                }
                TeskVar* value = pile->GetVar();
                value->GetToken()->SetPos(start, end);
                param->SetValueType(value->GetType());
                args.push_back(value);
                if (IsOfType(p, ID_COMMA))
                    continue;
                if (IsOfType(p, ID_CLOSEPAR))
                    break;
            }
            // Reached when no expression could be read here without that being an error in itself,
            // or when the argument is followed by neither a comma nor a closing parenthesis.
            stack->SetError(TeskErrClosePar, p->GetStart());
            delete first;
            args.clear();
            return nullptr;
        }
        // The null entry closes the list, as it does for an empty one.
        args.push_back(nullptr);
        return first;
    }
    args.push_back(nullptr);
    return nullptr;
}

// Operands ---------------------------------------------------------------------------------

TeskInstr* TeskParExpr::Compile(TeskToken*& p, TeskCStack* stack)
{
    // Operands recurse: a unary operator compiles its operand through this method, and a
    // parenthesis goes back through the whole expression. The guard object lives until the method
    // returns, so an input such as "!!!x" is checked at each level.
    TeskNesting nesting;
    if (!nesting.Check(stack, p))
        return nullptr;
    TeskCStack* pile = stack->TokenStack();
    pile->SetStartError(p->GetStart());

    if (IsOfType(p, ID_OPENPAR))
    {
        TeskInstr* inst = TeskExpression::Compile(p, pile);
        if (inst != nullptr)
        {
            if (IsOfType(p, ID_CLOSEPAR))
                return stack->Return(inst, pile);
            pile->SetError(TeskErrClosePar, p->GetStart());
        }
        delete inst;
        return stack->Return(nullptr, pile);
    }

    // Null has two meanings for these attempts: with the frame still in order, the text is not of
    // that form and the next form is tried; with an error set, compilation has to stop. Both the
    // result and IsOk() must be tested.
    TeskInstr* inst = TeskExprUnaire::Compile(p, pile);
    if (inst != nullptr || !pile->IsOk())
        return stack->Return(inst, pile);

    if (p->GetType() == TokenTypVar)
    {
        // Method call, function call and variable all start with a name, so the order matters. The
        // variable comes last because its Compile reports an unknown name as an error, which would
        // otherwise reject every function name that is not also a variable.
        inst = TeskExprVar::CompileMethode(p, pile);
        if (inst != nullptr || !pile->IsOk())
            return stack->Return(inst, pile);
        inst = TeskInstrCall::Compile(p, pile);
        if (inst != nullptr || !pile->IsOk())
            return stack->Return(inst, pile);
        // Kept because the compilation moves p past the variable, and a postfix operator found
        // after it requires going back to the name.
        TeskToken* name = p;
        inst = TeskExprVar::Compile(p, pile);
        TeskToken* op = p;
        if (inst != nullptr && IsOfType(p, ID_INC, ID_DEC))
        {
            // The increment operators accept only the types numbered below TeskTypBoolean.
            if (pile->GetType() >= TeskTypBoolean)
            {
                pile->SetError(TeskErrBadType1, op);
                delete inst;
                return stack->Return(nullptr, pile);
            }
            // Compiled again as a target, with the protection of a write.
            delete inst;
            p = name;
            inst = TeskExprVar::Compile(p, pile, 1);
            if (inst == nullptr)
                return stack->Return(nullptr, pile);
            // The second compilation stops on the operator again, which has to be skipped once
            // more.
            p = p->GetNext();
            TeskPostIncExpr* i = new TeskPostIncExpr();
            i->SetToken(op);
            // The cast holds because TeskExprVar::Compile returns either a TeskExprVar or null,
            // and null has been dealt with above.
            i->m_operand = static_cast<TeskExprVar*>(inst);
            i->SetFastOperand();
            return stack->Return(i, pile);
        }
        return stack->Return(inst, pile);
    }

    // IsOfType moves p when it matches, so the operator or keyword token is kept here for the node
    // and for error messages.
    TeskToken* pp = p;
    if (IsOfType(p, ID_INC, ID_DEC))
    {
        if (p->GetType() != TokenTypVar)
        {
            // Without a variable after it the operator would apply to nothing.
            pile->SetError(TeskErrNoVar, p);
            return stack->Return(nullptr, pile);
        }
        TeskInstr* var = TeskExprVar::Compile(p, pile, 1);
        if (var == nullptr)
            return stack->Return(nullptr, pile);
        if (pile->GetType() >= TeskTypBoolean)
        {
            pile->SetError(TeskErrBadType1, pp);
            delete var;
            return stack->Return(nullptr, pile);
        }
        TeskPreIncExpr* i = new TeskPreIncExpr();
        i->SetToken(pp);
        i->m_operand = static_cast<TeskExprVar*>(var);
        i->SetFastOperand();
        return stack->Return(i, pile);
    }

    int type = p->GetType();
    if (type == TokenTypNum || type == TokenTypDef)
        return stack->Return(TeskExprNum::Compile(p, pile), pile);
    if (type == TokenTypString)
        return stack->Return(TeskExprAlpha::Compile(p, pile), pile);
    if (type == ID_TRUE || type == ID_FALSE)
        return stack->Return(TeskExprBool::Compile(p, pile), pile);
    if (type == ID_NEW)
        return stack->Return(TeskNew::Compile(p, pile), pile);
    if (IsOfType(p, ID_NULL))
    {
        TeskInstr* i = new TeskExprNull();
        i->SetToken(pp);
        pile->SetVar(TeskVar::Create("", TeskTypNullPointer, nullptr));
        return stack->Return(i, pile);
    }
    if (IsOfType(p, ID_NAN))
    {
        TeskExprNan* i = new TeskExprNan();
        i->SetToken(pp);
        i->SetFast(1, {});
        TeskVar* var = TeskVar::Create("", TeskTypInt, nullptr);
        var->SetInit(TeskNotANumber);
        pile->SetVar(var);
        return stack->Return(i, pile);
    }
    // No operand starts here and no error is set: the caller decides whether one was required.
    // CompileParams, for instance, then reports a missing closing parenthesis.
    return stack->Return(nullptr, pile);
}

// Variables --------------------------------------------------------------------------------

TeskExprVar::TeskExprVar()
{
    m_nodeName = "TeskExprVar";
}

// Finds the variable, then lets the access chain move var on to the element or field reached, so
// that the type left in the frame is that of the end of the chain and not of the name. p is
// advanced only once the name has been resolved.
TeskInstr* TeskExprVar::Compile(TeskToken*& p, TeskCStack* stack, int protection)
{
    TeskCStack* pile = stack->TokenStack();
    pile->SetStartError(p->GetStart());
    if (p->GetType() != TokenTypVar)
        return stack->Return(nullptr, pile);
    TeskExprVar* inst = new TeskExprVar();
    inst->SetToken(p);
    TeskVar* var = pile->FindVar(p);
    if (var == nullptr)
    {
        pile->SetError(TeskErrUndefVar, p);
        delete inst;
        return stack->Return(nullptr, pile);
    }
    inst->m_varId = var->GetUniqNum();
    if (TeskIsFieldNumber(inst->m_varId))
    {
        // A field of the class, used without "this.".
        TeskVar* self = pile->FindVar("this");
        TeskInstr* field = TeskFieldOfThis(p, var, protection, pile, self != nullptr ? self->GetClass() : nullptr);
        if (field == nullptr)
        {
            delete inst;
            return stack->Return(nullptr, pile);
        }
        // The node is turned into a read of "this" with the field as its first link, so a plain x
        // runs exactly as this.x. The field has to be linked before TeskCompileChain adds the
        // links written after the name.
        inst->m_token.SetString("this");
        inst->m_varId = -2;
        inst->AddNext3(field);
    }
    p = p->GetNext();
    bool method = false;
    if (!TeskCompileChain(p, pile, inst, var, protection, true, method))
    {
        delete inst;
        return stack->Return(nullptr, pile);
    }
    // When the chain ends in a method call, the frame must not be overwritten with the variable
    // the call was made on.
    if (!method)
        pile->SetCopyVar(var);
    // A variable read takes two frames, its own and the one that finds it, and one per link of
    // its access chain.
    int chainFrames = 0;
    bool chainPure = true;
    // Only a scalar result can be read without frames, and only through links that Fits accepts.
    // Any other variable keeps the framed run of Execute.
    if (!method && TeskIsScalarType(var->GetType()) && TeskFastChain::Fits(inst->m_next3, chainFrames, chainPure))
    {
        inst->SetFast(2 + chainFrames, {});
        inst->m_pure = chainPure;
        // One link that is not pure is a field (TeskFastChain::Fits).
        inst->m_readsOneField = !chainPure && inst->m_next3->GetNext3() == nullptr;
    }
    return stack->Return(inst, pile);
}

// Tells whether reading through this variable can be done without setting off a refresh. In doubt
// the answer is false: a variable that is not a pointer gets it without further inspection.
bool TeskExprVar::RefreshesNothing(TeskStack* pj) const
{
    TeskVar* var = pj->FindVar(m_varId);
    // Without the variable the read fails before any refresh.
    if (var == nullptr)
        return true;
    if (var->GetType() != TeskTypPointer)
        return false;
    // Naming the class in the call selects that version at compile time, with no virtual dispatch.
    TeskVarClass* instance = static_cast<TeskVarPointer*>(var)->TeskVarPointer::GetPointer();
    return instance == nullptr || instance->TeskVarClass::GetClass() == nullptr ||
           !instance->TeskVarClass::GetClass()->Refreshes();
}

// Moves from the root variable to the end of the chain without frames and returns null with the
// error set when a link fails. The cases run from the cheapest to the general one: a single field,
// a single link, then a TeskFastChain with its slots.
TeskVar* TeskExprVar::FindFastChain(TeskStack* pj, TeskVar* var)
{
    if (var == nullptr)
    {
        TeskStack::SetError(1, &m_token);
        return nullptr;
    }
    // A read of a field, the usual one in a method, keeps nothing of its link for later.
    if (m_readsOneField)
        return static_cast<TeskFieldExpr*>(m_next3)->FieldOf(var, &m_token);
    if (m_next3->GetNext3() == nullptr)
    {
        TeskToken* prevToken = &m_token;
        TeskVar* index = nullptr;
        // Starting from false lets the index be lent instead of copied. ResolveFast may still set
        // the flag when it had to create a value, and that value is then deleted here, whether or
        // not the element was found.
        bool ownsIndex = false;
        bool found = m_next3->ResolveFast(var, pj, prevToken, false, index, ownsIndex);
        if (ownsIndex)
            delete index;
        return found ? var : nullptr;
    }
    TeskFastChain chain;
    return chain.Resolve(m_next3, var, pj, &m_token, false, false) ? var : nullptr;
}

// Gives the variable itself, with owned set to false: the caller may read it but must neither
// change nor delete it. Evaluate is the version for a caller that needs a value of its own.
bool TeskExprVar::EvaluateRead(TeskStack* pj, int, TeskVar*& value, bool& owned)
{
    TeskVar* var = FindFast(pj);
    if (var == nullptr)
        return false;
    TeskShared().run.timer--;
    if (var->GetInit() == TeskUndefined)
    {
        TeskStack::SetError(TeskErrNotInit, &m_token);
        return false;
    }
    owned = false;
    value = var;
    return true;
}

// Gives a copy that belongs to the caller, so later changes to the variable do not reach it. It
// takes one timer unit, as EvaluateRead does.
bool TeskExprVar::Evaluate(TeskStack* pj, int, TeskVar*& value)
{
    TeskVar* var = FindFast(pj);
    if (var == nullptr)
        return false;
    TeskVar* copy = TeskStack::CopyOf(var);
    TeskShared().run.timer--;
    if (copy->GetInit() == TeskUndefined)
    {
        TeskStack::SetError(TeskErrNotInit, &m_token);
        // The copy is made before the check, so it has to be released when the variable turns out
        // to be undefined.
        delete copy;
        return false;
    }
    value = copy;
    return true;
}

// The framed run has two phases. In state 0 the variable is being found, which may suspend; once
// its copy is in the frame the state is 1, and a resumed run goes straight to the check of the
// value.
bool TeskExprVar::Execute(TeskStack*& pj)
{
    if (CanRunFast(pj))
        return ExecuteFast(pj);
    TeskStack* pile = pj->AddStack(this);
    // ExecuteVar moves the pointer it is given to deeper frames, so pile1 keeps the node's own
    // frame.
    TeskStack* pile1 = pile;
    if (pile1->GetState() == 0)
    {
        TeskVar* var = nullptr;
        if (!ExecuteVar(var, pile, nullptr, true))
            return false;
        // No variable means that the chain ended in a method call, whose result ExecuteVar has
        // already moved to this frame.
        if (var == nullptr)
            return pj->Return(pile1);
        pile1->SetCopyVar(var);
        pile1->IncState();
    }
    TeskVar* value = pile1->GetVar();
    if (value == nullptr)
        return pj->Return(pile1);
    if (value->GetInit() == TeskUndefined)
    {
        pile1->SetError(TeskErrNotInit, &m_token);
        return pj->Return(pile1);
    }
    return pj->Return(pile1);
}

// Adds a frame, finds the root variable and hands over to the chain, leaving pj on the deepest
// frame reached. False means an error or a suspension; the caller tries again later from the
// frames left in place.
bool TeskExprVar::ExecuteVar(TeskVar*& var, TeskStack*& pj, TeskToken*, bool step)
{
    TeskStack* pile = pj;
    pj = pj->AddStack(this);
    // The implicit "this" put in front of a bare field has the number -2, so step mode does not
    // stop on something the program did not write.
    if (step && m_varId > 0 && pj->IfStep())
        return false;
    var = pj->FindVar(m_varId, true);
    if (var == nullptr)
    {
        pj->SetError(1, &m_token);
        return false;
    }
    if (m_next3 != nullptr && !m_next3->ExecuteVar(var, pj, &m_token, step, false))
        return false;
    // A method call's result moves to the caller's frame. An index keeps its value in its own
    // frame: a node that resolves its chain again at the next run step (an increment stopped
    // in step mode) reads it there.
    if (var != nullptr)
        return !pile->IsSpare() && TeskStack::IsOk();
    return pile->ReturnKeep(pj);
}

void TeskExprVar::RestoreState(TeskStack*& pj, bool main)
{
    TeskStack* pile = RestoredFrame(pj, main);
    if (pile == nullptr)
        return;
    // Past state 0 the value is already in the frame, and the chain that led to it is no longer
    // needed.
    if (pile->GetState() == 0)
        RestoreStateVar(pile, true);
}

// Walks the frames in the order ExecuteVar added them, one for the node and then those of the
// chain, and leaves pj on the last one or null when there is none.
void TeskExprVar::RestoreStateVar(TeskStack*& pj, bool main)
{
    pj = pj->RestoreStack(this);
    if (pj == nullptr)
        return;
    if (m_next3 != nullptr)
        m_next3->RestoreStateVar(pj, main);
}

// Indexes ----------------------------------------------------------------------------------

TeskIndexExpr::TeskIndexExpr()
{
    m_nodeName = "TeskIndexExpr";
}

TeskIndexExpr::~TeskIndexExpr()
{
    DeleteNode(m_index);
}

// During compilation the value of the index is not known, so item 0 stands in for whichever
// element will be read, and the rest of the chain is checked against it.
bool TeskIndexExpr::ExecuteVar(TeskVar*& var, TeskCStack*& pile)
{
    if (var->GetType(1) != TeskTypArrayPointer)
        return false;
    var = var->GetItem(0, false);
    if (var == nullptr)
    {
        pile->SetError(TeskErrOutArray, m_token.GetEnd());
        return false;
    }
    if (m_next3 != nullptr)
        return m_next3->ExecuteVar(var, pile);
    return true;
}

bool TeskIndexExpr::ExecuteVar(TeskVar*& var, TeskStack*& pile, TeskToken* prevToken, bool step, bool extend)
{
    TeskStack* pj = pile;
    // This frame is added without a node, and RestoreStateVar has to ask for it the same way. It
    // holds the value of the index: state 0 while it is computed, 1 once it is there.
    pile = pile->AddStack();
    if (pile->GetState() == 0)
    {
        if (!m_index->Execute(pile))
            return false;
        pile->IncState();
    }
    TeskVar* index = pile->GetVar();
    // Type numbers up to TeskTypDouble are accepted, so a floating-point index is allowed and is
    // converted by GetValInt.
    if (index == nullptr || index->GetType() > TeskTypDouble)
    {
        pile->SetError(TeskErrBadIndex, prevToken);
        return pj->Return(pile);
    }
    var = var->GetItem(index->GetValInt(), extend);
    if (var == nullptr)
    {
        pile->SetError(TeskErrOutArray, prevToken);
        return pj->Return(pile);
    }
    var->Maj(TeskStack::GetPUser(), true);
    if (m_next3 != nullptr && !m_next3->ExecuteVar(var, pile, prevToken, step, extend))
        return false;
    // The frames stay, so that a resumed statement does not compute the index twice.
    return true;
}

// Both index and ownsIndex carry information in and out. A non-null index comes from an earlier
// pass and is used again. Otherwise ownsIndex = true asks for a copy, and false lets EvaluateRead
// lend a value and report whether the caller must delete it.
bool TeskIndexExpr::ResolveFast(TeskVar*& var, TeskStack* pj, TeskToken*& prevToken, bool extend, TeskVar*& index,
                                bool& ownsIndex)
{
    if (index == nullptr)
    {
        // The index runs on the link's frame: it cannot suspend, so its depth does not count.
        if (!(ownsIndex ? m_index->Evaluate(pj, 0, index) : m_index->EvaluateRead(pj, 0, index, ownsIndex)))
            return false;
        TeskShared().run.timer--;
    }
    if (index == nullptr || index->GetType() > TeskTypDouble)
    {
        TeskStack::SetError(TeskErrBadIndex, prevToken);
        return false;
    }
    var = var->GetItem(index->GetValInt(), extend);
    if (var == nullptr)
    {
        TeskStack::SetError(TeskErrOutArray, prevToken);
        return false;
    }
    // Elements whose type is below TeskTypArrayBody skip the call that the framed version makes
    // for every element.
    if (var->GetType() >= TeskTypArrayBody)
        var->Maj(TeskStack::GetPUser(), true);
    return true;
}

// Chains without frames ------------------------------------------------------------------------

int TeskFastChain::Count(const TeskInstr* first)
{
    int count = 0;
    for (const TeskInstr* link = first; link != nullptr; link = const_cast<TeskInstr*>(link)->GetNext3())
        count++;
    return count;
}

// Accepts a chain made only of indexes and fields, each index being itself pure and able to run
// without frames. A field clears pure but does not reject the chain. For [i] with an index that
// needs 2 frames, frames is 1 + 2 = 3, and TeskExprVar::Compile adds its own 2 to reach 5.
bool TeskFastChain::Fits(const TeskInstr* first, int& frames, bool& pure)
{
    frames = 0;
    pure = true;
    int count = 0;
    for (const TeskInstr* link = first; link != nullptr; link = const_cast<TeskInstr*>(link)->GetNext3())
    {
        // Resolve writes to m_index[k] and m_owned[k] without testing k, so it depends on this
        // limit.
        if (++count > kMaxLinks)
            return false;
        frames++;
        if (const TeskIndexExpr* index = dynamic_cast<const TeskIndexExpr*>(link))
        {
            if (index->m_index->GetFastFrames() == 0 || !index->m_index->IsPure())
                return false;
            frames += index->m_index->GetFastFrames();
        }
        else if (dynamic_cast<const TeskFieldExpr*>(link) != nullptr)
            pure = false;
        else
            return false;
    }
    return true;
}

// May be called again on the same chain after a partial or complete pass. Links below m_resolved
// find their index in its slot and do not compute it twice, while var is followed again from the
// root.
bool TeskFastChain::Resolve(TeskInstr* first, TeskVar*& var, TeskStack* pj, TeskToken* prevToken, bool extend,
                            bool keep)
{
    int k = 0;
    for (TeskInstr* link = first; link != nullptr; link = link->GetNext3(), ++k)
    {
        // First visit to this link. The slot is set up and counted before the link runs, so a
        // failure inside ResolveFast still leaves it in a known state. With keep, the index is
        // asked for as a copy, because Materialize will give it to a frame.
        if (k == m_resolved)
        {
            m_index[k] = nullptr;
            m_owned[k] = keep;
            m_resolved++;
        }
        if (!link->ResolveFast(var, pj, prevToken, extend, m_index[k], m_owned[k]))
            return false;
    }
    return true;
}

// Builds the frames that the framed run would have left for the links resolved so far, so that
// Execute can take over. For [i].f with offset 2, frame 2 receives the index in state 1, which
// tells TeskIndexExpr::ExecuteVar not to compute it, and frame 3 receives the field link in state
// 0.
void TeskFastChain::Materialize(TeskInstr* first, TeskStack* pj, int offset)
{
    int k = 0;
    for (TeskInstr* link = first; link != nullptr && k < m_resolved; link = link->GetNext3(), ++k)
    {
        // An index frame keeps its value; a field frame has its link as node.
        if (m_index[k] != nullptr)
        {
            pj->Materialize(offset + k, nullptr, false, 1, m_index[k]);
            // The value now belongs to the frame, and the chain must no longer release it.
            m_owned[k] = false;
        }
        else
            pj->Materialize(offset + k, link, false, 0, nullptr);
    }
}

void TeskIndexExpr::RestoreStateVar(TeskStack*& pile, bool main)
{
    pile = pile->RestoreStack();
    if (pile == nullptr)
        return;
    // The index was still being computed, so the links after it have no frames to restore yet.
    if (main && pile->GetState() == 0)
    {
        m_index->RestoreState(pile, true);
        return;
    }
    if (m_next3 != nullptr)
        m_next3->RestoreStateVar(pile, main);
}

// Literals ---------------------------------------------------------------------------------

bool TeskLiteral::Execute(TeskStack*& pj)
{
    if (CanRunFast(pj))
        return ExecuteFast(pj);
    TeskStack* pile = pj->AddStack(this);
    if (pile->IfStep())
        return false;
    TeskVar* value = nullptr;
    // The result is not tested because the number, text, boolean, null and NaN versions below
    // always return true. They ignore the frame and the depth, so any values would do here.
    Evaluate(pile, 0, value);
    pile->SetVar(value);
    return pj->Return(pile);
}

void TeskLiteral::RestoreState(TeskStack*& pj, bool main)
{
    if (main)
        pj->RestoreStack(this);
}

TeskExprNum::TeskExprNum()
{
    m_nodeName = "TeskExprNum";
}

TeskInstr* TeskExprNum::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskCStack* pile = stack->TokenStack();
    TeskExprNum* inst = new TeskExprNum();
    inst->SetToken(p);
    const TeskString& text = p->GetString();
    inst->m_numType = TeskTypInt;
    // A defined constant takes its value from the token's key, since its text is a name and not
    // digits.
    if (p->GetType() == TokenTypDef)
        inst->m_valInt = p->GetIdKey();
    else if (IsFloatText(text))
    {
        inst->m_numType = TeskTypFloat;
        inst->m_valFloat = GetNumFloat(text);
    }
    else
        inst->m_valInt = GetNumInt(text);
    if (pile->NextToken(p))
    {
        pile->SetVar(TeskVar::Create("", inst->m_numType, nullptr));
        inst->SetFast(1, {});
        // Evaluate uses only what was fixed at compile time, so the value does not depend on when
        // it runs and there is nothing in it that can fail.
        inst->m_pure = true;
        inst->m_neverFails = true;
        inst->m_exactFailure = true;
        return stack->Return(inst, pile);
    }
    delete inst;
    return stack->Return(nullptr, pile);
}

TeskExprNum::~TeskExprNum()
{
    delete m_constant;
}

// The value is built on the first read and then lent to every later one, which is why owned is
// false: a caller that changed it would change the literal for the rest of the run. The destructor
// releases it.
bool TeskExprNum::EvaluateRead(TeskStack* pj, int depth, TeskVar*& value, bool& owned)
{
    if (m_constant == nullptr)
        Evaluate(pj, depth, m_constant);
    owned = false;
    value = m_constant;
    return true;
}

bool TeskExprNum::Evaluate(TeskStack*, int, TeskVar*& value)
{
    value = TeskVar::CreateValue(m_numType);
    // For a defined constant the integer is stored together with its name.
    if (m_numType == TeskTypFloat)
        value->SetValFloat(m_valFloat);
    else
        value->SetValInt(m_valInt, m_token.GetType() == TokenTypDef ? m_token.GetString().CStr() : nullptr);
    return true;
}

TeskExprAlpha::TeskExprAlpha()
{
    m_nodeName = "TeskExprAlpha";
}

TeskInstr* TeskExprAlpha::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskCStack* pile = stack->TokenStack();
    TeskExprAlpha* inst = new TeskExprAlpha();
    inst->SetToken(p);
    const TeskString& text = p->GetString();
    // Drops the delimiters at both ends of the token text: "abc" with its quotes has length 5, and
    // Mid(1, 3) keeps abc.
    inst->m_text = text.Mid(1, text.GetLength() - 2);
    p = p->GetNext();
    pile->SetVar(TeskVar::Create("", TeskTypString, nullptr));
    inst->SetFast(1, {});
    inst->m_pure = true;
    inst->m_neverFails = true;
    inst->m_exactFailure = true;
    return stack->Return(inst, pile);
}

bool TeskExprAlpha::Evaluate(TeskStack*, int, TeskVar*& value)
{
    value = TeskVar::CreateValue(TeskTypString);
    TeskSetValText(value, m_text);
    return true;
}

TeskExprBool::TeskExprBool()
{
    m_nodeName = "TeskExprBool";
}

TeskInstr* TeskExprBool::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskCStack* pile = stack->TokenStack();
    TeskExprBool* inst = new TeskExprBool();
    inst->SetToken(p);
    p = p->GetNext();
    pile->SetVar(TeskVar::Create("", TeskTypBoolean, nullptr));
    inst->SetFast(1, {});
    inst->m_pure = true;
    inst->m_neverFails = true;
    inst->m_exactFailure = true;
    return stack->Return(inst, pile);
}

bool TeskExprBool::Evaluate(TeskStack*, int, TeskVar*& value)
{
    value = TeskVar::CreateValue(TeskTypBoolean);
    value->SetValInt(GetTokenType() == ID_TRUE ? 1 : 0);
    return true;
}

TeskExprNull::TeskExprNull()
{
    m_nodeName = "TeskExprNull";
}

bool TeskExprNull::Evaluate(TeskStack*, int, TeskVar*& value)
{
    value = TeskVar::CreateValue(TeskTypNullPointer);
    value->SetInit(TeskDefined);
    return true;
}

TeskExprNan::TeskExprNan()
{
    m_nodeName = "TeskExprNan";
}

bool TeskExprNan::Evaluate(TeskStack*, int, TeskVar*& value)
{
    value = TeskVar::CreateValue(TeskTypInt);
    // The mark is in the initialisation state and not in the number, so code that works on values
    // must look at GetInit(), as the increments do.
    value->SetInit(TeskNotANumber);
    return true;
}

// Unary operators --------------------------------------------------------------------------

TeskExprUnaire::TeskExprUnaire()
{
    m_nodeName = "TeskExprUnaire";
}

TeskExprUnaire::~TeskExprUnaire()
{
    DeleteNode(m_operand);
}

TeskInstr* TeskExprUnaire::Compile(TeskToken*& p, TeskCStack* stack)
{
    // Read before IsOfTypeList, which moves p past the operator when it matches.
    int op = p->GetType();
    TeskToken* pp = p;
    if (!IsOfTypeList(p, ID_ADD, ID_SUB, ID_LOG_NOT, ID_TXT_NOT, ID_NOT, 0))
        return nullptr;
    TeskCStack* pile = stack->TokenStack(pp);
    TeskExprUnaire* inst = new TeskExprUnaire();
    inst->SetToken(pp);
    // The operand is a single operand and not a whole expression, so -a + b negates only a.
    // Chained operators nest through the same call.
    inst->m_operand = TeskParExpr::Compile(p, pile);
    if (inst->m_operand != nullptr)
    {
        // Signs need a type below TeskTypBoolean, the bitwise complement one below TeskTypFloat,
        // and the two logical forms exactly a boolean.
        int type = pile->GetType();
        bool ok = (op == ID_ADD || op == ID_SUB) ? type < TeskTypBoolean
                : op == ID_NOT                   ? type < TeskTypFloat
                                                 : type == TeskTypBoolean;
        if (ok)
        {
            inst->SetFast(2, {inst->m_operand});
            inst->m_pure = inst->m_operand->IsPure();
            return stack->Return(inst, pile);
        }
        pile->SetError(TeskErrBadType1, &inst->m_token);
    }
    delete inst;
    return stack->Return(nullptr, pile);
}

// Changes the value in place and returns it, except for the complement of a float, which returns a
// new object. The caller must compare the two pointers to know whether the old value is still to
// be replaced or released.
TeskVar* TeskExprUnaire::Apply(TeskVar* var)
{
    switch (GetTokenType())
    {
    case ID_SUB:
        var->Neg();
        break;
    case ID_NOT:
        // The float of an integer division: the complement of its integer value.
        if (var->GetType() == TeskTypFloat)
        {
            // The result changes type, so it needs a new value: a float holding 3 gives the
            // integer ~3 = -4.
            TeskVar* complement = TeskVar::CreateValue(TeskTypInt);
            complement->SetValInt(~var->GetValInt());
            return complement;
        }
        var->Not();
        break;
    case ID_LOG_NOT:
    case ID_TXT_NOT:
        var->Not();
        break;
    // A unary plus leaves the value as it is.
    default:
        break;
    }
    return var;
}

bool TeskExprUnaire::Evaluate(TeskStack* pj, int depth, TeskVar*& value)
{
    // The operand runs on the node's frame.
    TeskVar* var = nullptr;
    if (!m_operand->Evaluate(pj, depth + 1, var))
    {
        // False without an error means that the operand suspended. The frame made below, in state
        // 0, lets Execute resume inside the operand; after a real error there is nothing to
        // resume.
        if (!TeskStack::IsOk())
            return false;
        pj->Materialize(depth + 1, this, false, 0, nullptr);
        return false;
    }
    TeskShared().run.timer--;
    // A frame left by an operand that gave no value lacks the operand its state promises.
    if (var == nullptr)
    {
        TeskStack::SetError(TeskErrNotInit, &m_token);
        return false;
    }
    // Checked again although Compile did so, because the type met at run time can differ from the
    // declared one, as with the float of an integer division.
    if (!TeskOperandFits(GetTokenType(), var->GetType()))
    {
        delete var;
        TeskStack::SetError(TeskErrBadType1, &m_token);
        return false;
    }
    value = Apply(var);
    if (value != var)
        delete var;
    return true;
}

bool TeskExprUnaire::Execute(TeskStack*& pj)
{
    if (CanRunFast(pj))
        return ExecuteFast(pj);
    TeskStack* pile = pj->AddStack(this);
    if (pile->GetState() == 0)
    {
        // The operand leaves its value on this node's frame, and state 1 then keeps a resumed run
        // from computing it again.
        if (!m_operand->Execute(pile))
            return false;
        pile->IncState();
    }
    // A separate frame for the step stop between the operand and the operation, since the node's
    // own frame already holds the operand. RestoreState asks for it too.
    TeskStack* pile2 = pile->AddStack();
    if (pile2->IfStep())
        return false;
    TeskVar* var = pile->GetVar();
    // A frame restored from a damaged saved state can lack the operand its state promises.
    if (var == nullptr)
    {
        pile->SetError(TeskErrNotInit, &m_token);
        return pj->Return(pile);
    }
    if (!TeskOperandFits(GetTokenType(), var->GetType()))
    {
        pile->SetError(TeskErrBadType1, &m_token);
        return pj->Return(pile);
    }
    TeskVar* result = Apply(var);
    // An operation done in place has already changed the frame's value, so only a new object has
    // to be stored.
    if (result != var)
        pile->SetVar(result);
    return pj->Return(pile);
}

void TeskExprUnaire::RestoreState(TeskStack*& pj, bool main)
{
    if (!main)
        return;
    TeskStack* pile = pj->RestoreStack(this);
    // In state 0 the operand was still running and has frames of its own to restore.
    if (pile != nullptr && pile->GetState() == 0)
        m_operand->RestoreState(pile, true);
    else if (pile != nullptr)
    {
        // The operand already computed is of a kind this operator works on.
        TeskVar* var = pile->GetVar();
        if (var != nullptr && !TeskOperandFits(GetTokenType(), var->GetType()))
            TeskStack::RestoreFailed();
        pile->RestoreStack(); // where step mode stops before the operation
    }
}

// Increments -------------------------------------------------------------------------------

TeskPostIncExpr::TeskPostIncExpr()
{
    m_nodeName = "TeskPostIncExpr";
}

TeskPostIncExpr::~TeskPostIncExpr()
{
    DeleteNode(m_operand);
}

// Serves both forms of the fast run: a null value means the result is not wanted, and no copy is
// made. Otherwise the caller receives the value from before the change.
inline bool TeskPostIncExpr::Step(TeskStack* pj, TeskVar** value)
{
    TeskVar* var = m_operand->FindFast(pj);
    if (var == nullptr)
        return false;
    TeskShared().run.timer--;
    // Must come before the change: with i at 5, i++ leaves 6 in the variable and 5 in the copy.
    TeskVar* before = value != nullptr ? TeskStack::CopyOf(var) : nullptr;
    if (var->GetInit() == TeskNotANumber)
        TeskStack::SetError(TeskErrNan, &m_token);
    if (var->GetInit() != TeskDefined)
        TeskStack::SetError(TeskErrNotInit, &m_token);
    if (GetTokenType() == ID_INC)
        var->Inc();
    else
        var->Dec();
    if (!TeskStack::IsOk())
    {
        // The caller receives nothing on failure, so the copy has to be released here.
        delete before;
        return false;
    }
    if (value != nullptr)
        *value = before;
    return true;
}

bool TeskPostIncExpr::Evaluate(TeskStack* pj, int, TeskVar*& value)
{
    return Step(pj, &value);
}

bool TeskPostIncExpr::EvaluateDiscarded(TeskStack* pj, int)
{
    return Step(pj, nullptr);
}

int TeskPostIncExpr::FixedSteps() const
{
    // A plain variable costs the single timer unit taken in Step. With a chain, each index
    // computed takes units of its own, so no fixed number can be given.
    return m_operand->GetNext3() == nullptr ? 1 : -1;
}

bool TeskPostIncExpr::Execute(TeskStack*& pj)
{
    if (CanRunFast(pj))
        return ExecuteFast(pj);
    TeskStack* pile1 = pj->AddStack(this);
    TeskStack* pile2 = pile1;
    TeskVar* var = nullptr;
    // There is no state test around this call: after a step stop the variable is looked up again,
    // and the index frames that stayed in place supply their values without being recomputed.
    if (!m_operand->ExecuteVar(var, pile2, nullptr, true))
        return false;
    pile1->SetState(1);
    // The copy is the result of the expression, so it is stored before the variable changes.
    pile1->SetCopyVar(var);
    if (pile2->IfStepOnNext(this))
        return false;
    if (var->GetInit() == TeskNotANumber)
        pile1->SetError(TeskErrNan, &m_token);
    if (var->GetInit() != TeskDefined)
        pile1->SetError(TeskErrNotInit, &m_token);
    if (GetTokenType() == ID_INC)
        var->Inc();
    else
        var->Dec();
    return pj->Return(pile1);
}

void TeskPostIncExpr::RestoreState(TeskStack*& pj, bool main)
{
    TeskStack* pile1 = RestoredFrame(pj, main);
    if (pile1 == nullptr)
        return;
    // The call moves pile1 to the last frame of the chain, and the frame restored after it is the
    // one where step mode stops before the change.
    m_operand->RestoreStateVar(pile1, true);
    if (pile1 != nullptr)
        pile1->RestoreStack(this);
}

TeskPreIncExpr::TeskPreIncExpr()
{
    m_nodeName = "TeskPreIncExpr";
}

TeskPreIncExpr::~TeskPreIncExpr()
{
    DeleteNode(m_operand);
}

// Changes the variable first and then reads it through the operand's own Evaluate, so the result
// is a copy of the new value: with i at 5, ++i gives 6. Both checks return before anything is
// changed.
bool TeskPreIncExpr::Evaluate(TeskStack* pj, int depth, TeskVar*& value)
{
    TeskVar* var = m_operand->FindFast(pj);
    if (var == nullptr)
        return false;
    if (var->GetInit() == TeskNotANumber)
    {
        TeskStack::SetError(TeskErrNan, &m_token);
        return false;
    }
    if (var->GetInit() != TeskDefined)
    {
        TeskStack::SetError(TeskErrNotInit, &m_token);
        return false;
    }
    if (GetTokenType() == ID_INC)
        var->Inc();
    else
        var->Dec();
    // One unit for the change; the read that follows takes its own.
    TeskShared().run.timer--;
    return m_operand->Evaluate(pj, depth + 1, value);
}

bool TeskPreIncExpr::Execute(TeskStack*& pj)
{
    if (CanRunFast(pj))
        return ExecuteFast(pj);
    TeskStack* pile = pj->AddStack(this);
    if (pile->IfStep())
        return false;
    if (pile->GetState() == 0)
    {
        // ExecuteVar moves the pointer it receives, and pile must stay on this node's frame for
        // the errors, the state and the read below.
        TeskStack* pile2 = pile;
        TeskVar* var = nullptr;
        if (!m_operand->ExecuteVar(var, pile2, nullptr, true))
            return false;
        if (var->GetInit() == TeskNotANumber)
        {
            pile->SetError(TeskErrNan, &m_token);
            return pj->Return(pile);
        }
        if (var->GetInit() != TeskDefined)
        {
            pile->SetError(TeskErrNotInit, &m_token);
            return pj->Return(pile);
        }
        if (GetTokenType() == ID_INC)
            var->Inc();
        else
            var->Dec();
        // Set right after the change, so that a run resumed while the new value is being read does
        // not apply the operator a second time.
        pile->IncState();
    }
    if (!m_operand->Execute(pile))
        return false;
    return pj->Return(pile);
}

void TeskPreIncExpr::RestoreState(TeskStack*& pj, bool main)
{
    if (!main)
        return;
    TeskStack* pile = pj->RestoreStack(this);
    if (pile == nullptr)
        return;
    TeskStack* operand = pile;
    // State 1 means that the change is done and the operand was being read as a value, which has a
    // different frame layout from the search for the variable in state 0.
    if (pile->GetState() != 0)
        m_operand->RestoreState(pile, true);
    else
        m_operand->RestoreStateVar(operand, true); // the variable being found
}
