// Control statements: if, the three loops, comma lists, switch and case, break and continue.
#include "Tesk/TeskControlInstr.h"

#include "Tesk/TeskCStack.h"
#include "Tesk/TeskDeclInstr.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskExprInstr.h"
#include "Tesk/TeskOperInstr.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskStack.h"
#include "Tesk/TeskVar.h"

namespace
{
// Loops test the budget at the end of each iteration with this limit; other tested advances
// may overdraw the budget by up to ten steps.
constexpr int kLoopLimit = 0;
constexpr int kOverdraft = -10;

// Whether the frame's value is none, or a number, truth or string: dropping it runs nothing.
bool HoldsNoObject(TeskStack* frame)
{
    const TeskVar* value = frame->GetVar();
    return value == nullptr || value->GetKind() != TeskVarKind::Other;
}

// A loop's condition whose value was left to make (pending) gets it on the loop's frame, where
// the run with frames leaves it; the frame is returned.
TeskStack* KeepTest(TeskStack* frame, bool& pending, bool holds)
{
    // Only a pending value is made here; otherwise the condition has already left its own on the
    // frame. Clearing the flag keeps the value from being made twice.
    if (pending)
        frame->SetVar(TeskTruthValue(holds));
    pending = false;
    return frame;
}

// Reads "label :" before a loop keyword; false (token unchanged) when the keyword is missing.
bool ReadLoopHead(TeskToken*& p, int keyword, TeskString& label, TeskToken*& keywordToken)
{
    TeskToken* start = p;
    // A name counts as a label only when a colon follows it, so a statement that begins with a
    // plain name is left alone. If the loop keyword is then missing, p goes back to the name for
    // the next statement compiler to try.
    if (p->GetType() == TokenTypVar && p->GetNext() != nullptr && p->GetNext()->GetType() == ID_DOTS)
    {
        label = p->GetString();
        p = p->GetNext()->GetNext();
    }
    keywordToken = p;
    if (!IsOfType(p, keyword))
    {
        p = start;
        return false;
    }
    return true;
}
} // namespace

// if -----------------------------------------------------------------------------------------

TeskIf::TeskIf()
{
    m_nodeName = "TeskIf";
}

TeskIf::~TeskIf()
{
    DeleteNode(m_condition);
    DeleteNode(m_thenBody);
    DeleteNode(m_elseBody);
}

// Returns null without an error when the text is no "if", so the caller can try another statement.
// After the keyword, a null result comes with the error carried by the compile frame.
TeskInstr* TeskIf::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskToken* pp = p;
    if (!IsOfType(p, ID_IF))
        return nullptr;
    TeskCStack* pile = stack->TokenStack(pp);
    TeskIf* inst = new TeskIf();
    inst->SetToken(pp);
    inst->m_condition = TeskCondition::Compile(p, pile);
    if (inst->m_condition != nullptr)
    {
        inst->m_thenBody = TeskBlock::CompileBlkOrInst(p, pile, true);
        if (pile->IsOk())
        {
            // The first body is compiled completely before this test, including any "else" of an
            // "if" inside it, so an "else" belongs to the nearest open "if".
            if (IsOfType(p, ID_ELSE))
                inst->m_elseBody = TeskBlock::CompileBlkOrInst(p, pile, true);
            if (pile->IsOk())
            {
                // Its frame, and the condition's and bodies'; a body that cannot do without
                // frames takes them.
                inst->SetFast(1, {inst->m_condition, inst->m_thenBody, inst->m_elseBody});
                // It tests the budget after its condition.
                inst->m_maySuspend = true;
                // A count of 0 means the statement as a whole cannot run without frames. The
                // condition alone may still do so, and the statement can then start that way. With
                // 2 frames for the condition, 0 for the first body and 3 for the other, the entry
                // asks for 1 + 2 + 0 + 3 = 6.
                if (inst->GetFastFrames() == 0 && inst->m_condition->GetFastFrames() > 0)
                    inst->SetFastEntry(1 + inst->m_condition->GetFastFrames() +
                                       (inst->m_thenBody != nullptr ? inst->m_thenBody->GetFastFrames() : 0) +
                                       (inst->m_elseBody != nullptr ? inst->m_elseBody->GetFastFrames() : 0));
                return stack->Return(inst, pile);
            }
        }
    }
    delete inst;
    return stack->Return(nullptr, pile);
}

// Runs without frames as far as it can. True means done, with the result in value. False with a
// frame set means the condition is decided and the body has yet to run on that frame. False
// without one means the run stopped or failed, and the caller just returns false.
bool TeskIf::RunFast(TeskStack* pj, int depth, TeskVar*& value, TeskStack*& frame)
{
    TeskVar* condition = nullptr;
    bool holds = false;
    bool pending = false;
    if (!m_condition->EvaluateTest(pj, depth + 1, condition, holds, pending))
    {
        // A stop without error happened inside the condition, so the frame is built in state 0 and
        // a later Execute goes back into the condition. After an error no frame is needed.
        if (TeskStack::IsOk())
            pj->Materialize(depth + 1, this, false, 0, nullptr);
        return false;
    }
    // The condition's value is made where it is kept: on the frame, or as the value.
    if (pending)
        condition = nullptr;
    // Makes the truth value only when somebody takes it; the common path, where the body's value
    // replaces it, creates no variable at all.
    auto kept = [&]() { return pending ? TeskTruthValue(holds) : condition; };
    // This is the step that Execute counts with SetState between condition and body, so both ways
    // use up the same budget. A timer of -8 drops to -9 and the run goes on; one of -9 drops to
    // -10 and it stops, with state 1 recorded.
    if (--TeskShared().run.timer <= kOverdraft)
    {
        pj->Materialize(depth + 1, this, false, 1, kept());
        return false;
    }
    TeskInstr* body = holds ? m_thenBody : m_elseBody;
    // Without a body for this branch the condition's value is the result, just as it would remain
    // on the frame in a run with frames.
    if (body == nullptr)
    {
        value = kept();
        return true;
    }
    // This body needs frames. The frame handed back is in state 1 and holds the condition's value,
    // from which Execute picks the same branch again.
    if (body->GetFastFrames() == 0)
    {
        frame = pj->Materialize(depth + 1, this, false, 1, kept());
        return false;
    }
    TeskVar* result = nullptr;
    // A stop keeps the condition's value on a state 1 frame, so that resuming takes the same
    // branch without testing again. An error or a break builds no frame, so the value still held
    // here must be deleted; it is null when it was left pending.
    if (!body->Evaluate(pj, depth + 1, result))
    {
        if (TeskStack::IsOk())
            pj->Materialize(depth + 1, this, false, 1, kept());
        else
            delete condition;
        return false;
    }
    delete condition;
    value = result;
    return true;
}

bool TeskIf::Evaluate(TeskStack* pj, int depth, TeskVar*& value)
{
    TeskStack* frame = nullptr;
    return RunFast(pj, depth, value, frame);
}

bool TeskIf::Execute(TeskStack*& pj)
{
    if (CanRunFast(pj))
    {
        TeskVar* value = nullptr;
        TeskStack* frame = nullptr;
        if (RunFast(pj, 0, value, frame))
        {
            pj->SetFastResult(value);
            return true;
        }
        // No frame to go on with: the run stopped or failed, and what is needed to resume has been
        // put on the stack by RunFast.
        if (frame == nullptr)
            return false;
        // The body runs on the frame made, as after the condition with frames.
        TeskInstr* body = frame->GetVal() == 1 ? m_thenBody : m_elseBody;
        if (!body->Execute(frame))
            return false;
        return pj->Return(frame);
    }
    TeskStack* pile = pj->AddStack(this);
    if (pile->IfStep())
        return false;
    // State 0 is the condition and state 1 the body. A resumed run in state 1 skips the condition,
    // whose side effects must not happen twice, and reads its outcome from the frame's value.
    if (pile->GetState() == 0)
    {
        if (!m_condition->Execute(pile))
            return false;
        if (!pile->IsOk())
            return pj->Return(pile);
        if (!pile->SetState(1, kOverdraft))
            return false;
    }
    TeskInstr* body = pile->GetVal() == 1 ? m_thenBody : m_elseBody;
    if (body != nullptr && !body->Execute(pile))
        return false;
    return pj->Return(pile);
}

void TeskIf::RestoreState(TeskStack*& pj, bool main)
{
    TeskStack* pile = RestoredFrame(pj, main);
    if (pile == nullptr)
        return;
    if (pile->GetState() == 0)
    {
        m_condition->RestoreState(pile, true);
        return;
    }
    // The branch is worked out from the restored value of the condition, because the state only
    // tells that the condition is over.
    TeskInstr* body = TeskRestoredChoice(pile) == 1 ? m_thenBody : m_elseBody;
    if (body != nullptr)
        body->RestoreState(pile, true);
}

// while --------------------------------------------------------------------------------------

TeskWhile::TeskWhile()
{
    m_nodeName = "TeskWhile";
}

TeskWhile::~TeskWhile()
{
    DeleteNode(m_condition);
    DeleteNode(m_body);
}

TeskInstr* TeskWhile::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskToken* pp = p;
    TeskString label;
    TeskToken* keyword;
    if (!ReadLoopHead(p, ID_WHILE, label, keyword))
        return nullptr;
    TeskWhile* inst = new TeskWhile();
    inst->SetToken(keyword);
    inst->m_label = label;
    TeskCStack* pile = stack->TokenStack(pp);
    inst->m_condition = TeskCondition::Compile(p, pile);
    if (pile->IsOk())
    {
        // While this level is open, TeskBreak::Compile accepts a break or continue, with or
        // without this label. DecLvl must follow even if the body failed, or later statements
        // would count as inside the loop.
        IncLvl(label);
        inst->m_body = TeskBlock::CompileBlkOrInst(p, pile, true);
        DecLvl();
        if (pile->IsOk())
            return stack->Return(inst, pile);
    }
    delete inst;
    return stack->Return(nullptr, pile);
}

// State 0 is the test and state 1 the body. The loop keeps one frame for all its iterations, and
// its state is what a resumed run starts from.
bool TeskWhile::Execute(TeskStack*& pj)
{
    TeskStack* pile = pj->AddStack(this);
    if (pile->IfStep())
        return false;
    while (true)
    {
        // The condition's value, when it is left to make: the body's replaces it.
        bool pending = false;
        if (pile->GetState() == 0)
        {
            // Whole iterations run directly where they can, from here on.
            if (!m_direct.Run(TeskDirectLoop::Shape::While, m_condition, m_body, nullptr, pile))
                return false;
            bool holds = false;
            if (!m_condition->ExecuteTest(pile, holds, pending, m_body != nullptr && m_body->GetFastFrames() > 0))
                return false;
            // The loop ends on an error or a false test. The pending value is made first, so the
            // frame returned looks the same as after a test run with frames.
            if (!pile->IsOk() || !holds)
                return pj->Return(KeepTest(pile, pending, holds));
            if (!pile->SetState(1, kOverdraft))
            {
                // The flag is a local variable and is lost on return. The value has to be on the
                // frame before the run stops, since the resumed run starts directly with the body.
                KeepTest(pile, pending, true);
                return false;
            }
        }
        if (m_body == nullptr)
            KeepTest(pile, pending, true);
        else if (!(pending ? m_body->ExecuteAfterTest(pile, true) : m_body->ExecutePart(pile)))
        {
            // False from the body can mean a stop, an error, a break or a continue. A continue
            // meant for this loop goes on from state 0, the test; anything else is left to
            // BreakReturn, which gets the label to compare.
            if (pile->IfContinue(0, m_label))
                continue;
            return pj->BreakReturn(pile, m_label);
        }
        if (!pile->IsOk())
            return pj->Return(pile);
        if (!pile->SetState(0, kLoopLimit))
            return false;
    }
}

void TeskWhile::RestoreState(TeskStack*& pj, bool main)
{
    TeskStack* pile = RestoredFrame(pj, main);
    if (pile == nullptr)
        return;
    if (pile->GetState() == 0)
        m_condition->RestoreState(pile, true);
    else if (m_body != nullptr)
        m_body->RestoreState(pile, true);
}

// do -----------------------------------------------------------------------------------------

TeskDo::TeskDo()
{
    m_nodeName = "TeskDo";
}

TeskDo::~TeskDo()
{
    DeleteNode(m_body);
    DeleteNode(m_condition);
}

TeskInstr* TeskDo::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskToken* pp = p;
    TeskString label;
    TeskToken* keyword;
    if (!ReadLoopHead(p, ID_DO, label, keyword))
        return nullptr;
    TeskDo* inst = new TeskDo();
    inst->SetToken(keyword);
    inst->m_label = label;
    TeskCStack* pile = stack->TokenStack(pp);
    // The level is closed before the condition is compiled, so a break counts as inside this loop
    // only within the body.
    IncLvl(label);
    inst->m_body = TeskBlock::CompileBlkOrInst(p, pile, true);
    DecLvl();
    if (pile->IsOk())
    {
        if (IsOfType(p, ID_WHILE))
        {
            inst->m_condition = TeskCondition::Compile(p, pile);
            if (inst->m_condition != nullptr)
            {
                if (IsOfType(p, ID_SEP))
                    return stack->Return(inst, pile);
                pile->SetError(TeskErrNoTerminator, p->GetStart());
            }
        }
        pile->SetError(TeskErrNoWhile, p->GetStart());
    }
    delete inst;
    return stack->Return(nullptr, pile);
}

// State 0 is the body and state 1 the condition, the reverse of "while": the body runs once before
// anything is tested.
bool TeskDo::Execute(TeskStack*& pj)
{
    TeskStack* pile = pj->AddStack(this);
    if (pile->IfStep())
        return false;
    while (true)
    {
        if (pile->GetState() == 0)
        {
            if (m_body != nullptr && !m_body->Execute(pile))
            {
                // A continue goes on from state 1, since it must still reach the condition; going
                // back to state 0 would repeat the body untested.
                if (pile->IfContinue(1, m_label))
                    continue;
                return pj->BreakReturn(pile, m_label);
            }
            if (!pile->IsOk())
                return pj->Return(pile);
            if (!pile->SetState(1, kOverdraft))
                return false;
        }
        if (!m_condition->Execute(pile))
            return false;
        // The condition leaves 1 on the frame for true; any other value ends the loop.
        if (!pile->IsOk() || pile->GetVal() != 1)
            return pj->Return(pile);
        if (!pile->SetState(0, kLoopLimit))
            return false;
    }
}

void TeskDo::RestoreState(TeskStack*& pj, bool main)
{
    TeskStack* pile = RestoredFrame(pj, main);
    if (pile == nullptr)
        return;
    if (pile->GetState() == 0)
    {
        if (m_body != nullptr)
            m_body->RestoreState(pile, true);
    }
    else
        m_condition->RestoreState(pile, true);
}

// for ----------------------------------------------------------------------------------------

TeskFor::TeskFor()
{
    m_nodeName = "TeskFor";
}

TeskFor::~TeskFor()
{
    DeleteNode(m_init);
    DeleteNode(m_test);
    DeleteNode(m_incr);
    DeleteNode(m_body);
}

TeskInstr* TeskFor::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskToken* pp = p;
    TeskString label;
    TeskToken* keyword;
    if (!ReadLoopHead(p, ID_FOR, label, keyword))
        return nullptr;
    if (!IsOfType(p, ID_OPENPAR))
    {
        stack->SetError(TeskErrOpenPar, p->GetStart());
        return nullptr;
    }
    TeskFor* inst = new TeskFor();
    inst->SetToken(keyword);
    inst->m_label = label;
    // The header's variables belong to the loop.
    TeskCStack* pile = stack->TokenStack(pp, true);
    inst->m_init = TeskListExpression::Compile(p, pile);
    if (pile->IsOk())
    {
        if (IsOfType(p, ID_SEP))
        {
            // A null test is accepted as long as no error was set. Execute then runs the body
            // without testing, and such a loop ends only by a break, a return or an error.
            inst->m_test = TeskBoolExpr::Compile(p, pile);
            if (pile->IsOk())
            {
                if (IsOfType(p, ID_SEP))
                {
                    inst->m_incr = TeskListExpression::Compile(p, pile);
                    if (pile->IsOk())
                    {
                        if (IsOfType(p, ID_CLOSEPAR))
                        {
                            IncLvl(label);
                            inst->m_body = TeskBlock::CompileBlkOrInst(p, pile, true);
                            DecLvl();
                            inst->m_parts.Gather({inst->m_test, inst->m_body, inst->m_incr});
                            // The increment's value is seen only where the loop stops right
                            // after it: a test that cannot stop replaces it (an error outside a
                            // try drops the loop's frame).
                            if (inst->m_incr != nullptr && inst->m_test != nullptr &&
                                inst->m_test->GetFastFrames() > 0 && !inst->m_test->MaySuspend())
                                inst->m_incrSteps = inst->m_incr->FixedSteps();
                            // A fixed step count is reported only for a list with an only element,
                            // so m_incrPart is not null wherever m_incrSteps is 0 or more. Execute
                            // relies on that without a check.
                            if (inst->m_incrSteps >= 0)
                                inst->m_incrPart = static_cast<TeskListExpression*>(inst->m_incr)->OnlyElement();
                            // Finds the statement the body ends with, going into a statement list
                            // if it is one. Where that is an expression, the value it leaves may
                            // be dropped unmade.
                            TeskInstr* last = inst->m_body;
                            if (auto* list = dynamic_cast<TeskListInstr*>(last))
                                for (last = list->GetFirst(); last != nullptr && last->GetNext() != nullptr;)
                                    last = last->GetNext();
                            inst->m_bodyEndsInStore = inst->m_incrSteps >= 0 && dynamic_cast<TeskExpression*>(last) != nullptr;
                            if (pile->IsOk())
                                return stack->Return(inst, pile);
                        }
                        pile->SetError(TeskErrClosePar, p->GetStart());
                    }
                }
                pile->SetError(TeskErrNoTerminator, p->GetStart());
            }
        }
        pile->SetError(TeskErrNoTerminator, p->GetStart());
    }
    delete inst;
    return stack->Return(nullptr, pile);
}

inline int TeskFor::BodyValueLimit(TeskStack* pile) const
{
    // Where the increment will make no value, the body's is replaced by the test's before
    // anything reads it: after the loop's step past the body, the increment's steps and the
    // step before the test, the budget is still above the limit that path asks for.
    if (m_incrSteps < 0 || TeskShared().run.tryDepth != 0 || pile->IsSpare() || !m_incr->RunsFastOnceFree(pile))
        return kValueKept;
    // With an increment of 3 steps the limit is 0 + 3 + 2 = 5. From a budget of 6 the step past
    // the body leaves 5, the increment 2 and the step before the test 1, still above 0. From 5 the
    // last step would reach 0 and stop the loop, where the value could be seen.
    return kLoopLimit + m_incrSteps + 2;
}

inline bool TeskFor::RunBodyFast(TeskStack* pile, bool pending)
{
    TeskVar* value = nullptr;
    // The same limit as in BodyValueLimit with fewer questions: this is called only where
    // m_bodyEndsInStore holds, which implies a known step count, and where the parts were already
    // found able to run without frames.
    int limit = TeskShared().run.tryDepth != 0 || pile->IsSpare() ? kValueKept : kLoopLimit + m_incrSteps + 2;
    if (m_body->EvaluateLimited(pile, 0, value, limit))
    {
        pile->SetFastResult(value);
        return true;
    }
    // A test's value left to make is made where the body stops (ExecuteAfterTestFast).
    if (pending)
        pile->SetVar(TeskTruthValue(true));
    return false;
}

// State 0 is the initialisation, 1 the test, 2 the body and 3 the increment; after 3 the loop
// returns to 1. The two flags below are not part of the saved state, so a resumed run starts with
// both false, and a pending value must be put on the frame before any stop.
bool TeskFor::Execute(TeskStack*& pj)
{
    TeskStack* pile = pj->AddStack(this, true);
    if (pile->IfStep())
        return false;
    // The test's value, when it is left to make: the body's replaces it.
    bool pending = false;
    // An iteration whose parts all run without frames finds that once, at its start, or where
    // its body resumed on its frames, once that has ended.
    bool fast = false;
    while (true)
    {
        // The cases fall through on purpose: an iteration runs test, body and increment in one
        // pass of the switch, while a resumed run enters at the part where it stopped.
        switch (pile->GetState())
        {
        case 0:
            if (m_init != nullptr && !m_init->Execute(pile))
                return false;
            if (!pile->SetState(1, kOverdraft))
                return false;
            [[fallthrough]];
        case 1:
            // Whole iterations run directly where they can, from here on.
            if (!m_direct.Run(TeskDirectLoop::Shape::For, m_test, m_body, m_incr, pile))
                return false;
            // Past an iteration that ran without frames only the registry of host functions
            // may have changed since (its increment may call one).
            fast = fast ? m_parts.SameHosts() : m_parts.RunOn(pile);
            if (m_test != nullptr)
            {
                bool holds = false;
                pending = false;
                if (!(fast ? m_test->ExecuteTestFast(pile, holds, pending)
                           : m_test->ExecuteTest(pile, holds, pending, m_body != nullptr && m_body->GetFastFrames() > 0)))
                    return false;
                // On an error or a false test the loop ends with the test's value on its frame,
                // made now if it was pending.
                if (!pile->IsOk() || !holds)
                    return pj->Return(KeepTest(pile, pending, holds));
            }
            if (!pile->SetState(2, kOverdraft))
            {
                // The next run enters at the body with pending false, so the value has to be on
                // the frame by then.
                KeepTest(pile, pending, true);
                return false;
            }
            [[fallthrough]];
        case 2:
            // Asked again because the test has run since the last answer; once the answer is no,
            // the rest of the iteration uses the calls that can work with frames.
            fast = fast && m_parts.StillHold();
            // The choice goes from the cheapest way to the most general. A frame already under the
            // loop's means the body is being resumed: it finishes on its frames, and only then is
            // it asked whether the increment can go without. The ", true" keeps a no to that
            // question from passing for a failed body.
            if (m_body == nullptr)
                KeepTest(pile, pending, true);
            else if (!(fast && m_bodyEndsInStore ? RunBodyFast(pile, pending)
                       : fast    ? (pending ? m_body->ExecuteAfterTestFast(pile, true) : m_body->ExecuteFast(pile))
                       : pending ? m_body->ExecuteAfterTest(pile, true)
                       : pile->GetChild() != nullptr ? m_body->ExecuteDiscarded(pile, BodyValueLimit(pile)) &&
                                                           ((fast = m_parts.RunOn(pile)), true)
                       : m_bodyEndsInStore ? m_body->ExecuteDiscarded(pile, BodyValueLimit(pile))
                                           : m_body->ExecutePart(pile)))
            {
                // Both flags describe the iteration just cut short. After a continue the increment
                // runs the general way, and the next test asks afresh whether the parts can run
                // without frames.
                pending = false;
                fast = false;
                // A continue goes on from state 3, so the increment still runs; going straight to
                // the test could repeat the same iteration forever.
                if (pile->IfContinue(3, m_label))
                    continue;
                return pj->BreakReturn(pile, m_label);
            }
            pending = false;
            if (!pile->IsOk())
                return pj->Return(pile);
            if (!pile->SetState(3, kOverdraft))
                return false;
            [[fallthrough]];
        default:
            fast = fast && m_parts.StillHold();
            // An increment whose steps leave the budget above the limit makes no value: the test,
            // which cannot stop, replaces it before anything reads it. Inside a try statement
            // the frames a failed test leaves are kept: there it makes its value. So does it
            // where the body left an object (a reference its last statement declared or stored):
            // its release by the increment's value may run a destructor, whose steps the limit
            // did not foresee and which must run where the frames run it.
            if (m_incrSteps >= 0 && TeskShared().run.timer - m_incrSteps - 1 > kLoopLimit &&
                TeskShared().run.tryDepth == 0 && !pile->IsSpare() && HoldsNoObject(pile) &&
                (fast || m_incr->RunsFast(pile)))
            {
                // The list runs its only element on the frame after its own.
                if (!m_incrPart->EvaluateDiscarded(pile, 1))
                    return false;
            }
            else if (m_incr != nullptr && !(fast ? m_incr->ExecuteFast(pile) : m_incr->ExecutePart(pile)))
                return false;
            if (!pile->SetState(1, kLoopLimit))
                return false;
        }
    }
}

void TeskFor::RestoreState(TeskStack*& pj, bool main)
{
    TeskStack* pile = RestoredFrame(pj, main);
    if (pile == nullptr)
        return;
    int state = pile->GetState();
    if (state == 0)
    {
        if (m_init != nullptr)
            m_init->RestoreState(pile, true);
        return;
    }
    // The initialisation is over but its variables live as long as the loop, so it is restored
    // with main false: as something that has run, not as the part to resume.
    if (m_init != nullptr)
        m_init->RestoreState(pile, false);
    TeskInstr* part = state == 1 ? m_test : state == 2 ? m_body : m_incr;
    if (part != nullptr)
        part->RestoreState(pile, true);
}

// Comma lists of for headers -----------------------------------------------------------------

TeskInstr* CompileInstrOrDefVar(TeskToken*& p, TeskCStack* stack)
{
    // Each form is tried only if the one before recognised nothing and set no error, with a plain
    // expression last. Null with the stack still in order means there is no element here, which an
    // empty list allows.
    TeskInstr* i = TeskInt::Compile(p, stack, false, true);
    if (i == nullptr && stack->IsOk())
        i = TeskFloat::Compile(p, stack, false, true);
    if (i == nullptr && stack->IsOk())
        i = TeskBoolean::Compile(p, stack, false, true);
    if (i == nullptr && stack->IsOk())
        i = TeskIString::Compile(p, stack, false, true);
    if (i == nullptr && stack->IsOk())
        i = TeskExpression::Compile(p, stack);
    return i;
}

TeskListExpression::TeskListExpression()
{
    m_nodeName = "TeskListExpression";
}

TeskListExpression::~TeskListExpression()
{
    DeleteNode(m_exprList);
}

TeskInstr* TeskListExpression::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskListExpression* inst = new TeskListExpression();
    // An empty list still gives a node, with a null m_exprList. In "for (;;)" the initialisation
    // and the increment are therefore present but do nothing.
    inst->m_exprList = CompileInstrOrDefVar(p, stack);
    TeskInstr* last = inst->m_exprList;
    while (stack->IsOk() && IsOfType(p, ID_COMMA))
    {
        TeskToken* at = p;
        TeskInstr* i = CompileInstrOrDefVar(p, stack);
        if (i == nullptr || last == nullptr)
        {
            // A comma needs an element on both sides.
            if (stack->IsOk())
                stack->SetError(TeskErrNoTerminator, at->GetStart());
            // The element may exist even though the one before the comma is missing. It is in no
            // list yet, so it must be deleted here.
            DeleteNode(i);
            break;
        }
        last->AddNext(i);
        last = i;
    }
    if (stack->IsOk())
    {
        TeskMarkFastParts(inst, 1, inst->m_exprList);
        // It tests the budget between two elements.
        if (inst->m_exprList != nullptr && inst->m_exprList->GetNext() != nullptr)
            inst->m_maySuspend = true;
        return inst;
    }
    delete inst;
    return nullptr;
}

bool TeskListExpression::RunFast(TeskStack* pj, int depth, TeskVar*& value, TeskInstr*& next)
{
    // Between two elements the budget is tested.
    return TeskRunPartsFast(pj, depth, m_exprList, nullptr, false, true, value, next);
}

bool TeskListExpression::ExecuteFramed(TeskStack*& pj)
{
    TeskStack* pile = pj->AddStack();
    TeskInstr* p = m_exprList;
    // The state counts the elements already finished: in state 2 the first two are skipped and the
    // third is resumed.
    for (int state = pile->GetState(); state > 0 && p != nullptr; --state)
        p = p->GetNext();
    while (p != nullptr)
    {
        if (!p->Execute(pile))
            return false;
        p = p->GetNext();
        // A step is counted only when another element follows, so a list of one element never
        // stops here on its own account. Compile sets m_maySuspend by the same rule.
        if (p != nullptr && !pile->IncState(kOverdraft))
            return false;
    }
    return pj->Return(pile);
}

int TeskListExpression::FixedSteps() const
{
    // A longer list also spends steps between its elements and can stop there, so it reports -1,
    // no fixed count.
    const TeskInstr* only = OnlyElement();
    return only != nullptr ? only->FixedSteps() : -1;
}

void TeskListExpression::RestoreState(TeskStack*& pj, bool main)
{
    TeskStack* pile = pj;
    // With main false the list is over: this large count lets the loop below restore every element
    // as finished and leaves none to resume. With main true the frame's state separates the
    // finished elements from the current one.
    int state = 0x7FFFFFFF;
    if (main)
    {
        pile = pj->RestoreStack();
        if (pile == nullptr)
            return;
        state = pile->GetState();
    }
    TeskInstr* p = m_exprList;
    for (; p != nullptr && state > 0; --state, p = p->GetNext())
        p->RestoreState(pile, false);
    if (p != nullptr && main)
        p->RestoreState(pile, true);
}

// switch and case ----------------------------------------------------------------------------

TeskSwitch::TeskSwitch()
{
    m_nodeName = "TeskSwitch";
}

TeskSwitch::~TeskSwitch()
{
    DeleteNode(m_value);
    DeleteNode(m_body);
}

TeskInstr* TeskSwitch::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskToken* pp = p;
    if (!IsOfType(p, ID_SWITCH))
        return nullptr;
    TeskSwitch* inst = new TeskSwitch();
    inst->SetToken(pp);
    TeskCStack* pile = stack->TokenStack(pp);
    if (!IsOfType(p, ID_OPENPAR))
        pile->SetError(TeskErrOpenPar, p->GetStart());
    else
    {
        inst->m_value = TeskExpression::Compile(p, pile);
        if (inst->m_value == nullptr)
            pile->SetError(TeskErrNoTerminator, p->GetStart());
        else if (pile->GetType() >= TeskTypLong)
            pile->SetError(TeskErrBadType1, p->GetStart());
        else if (!IsOfType(p, ID_CLOSEPAR))
            pile->SetError(TeskErrClosePar, p->GetStart());
        else if (!IsOfType(p, ID_OPBLK))
            pile->SetError(TeskErrOpenBlock, p->GetStart());
    }
    if (!pile->IsOk())
    {
        delete inst;
        return stack->Return(nullptr, pile);
    }

    IncLvl();
    TeskInstr* last = nullptr;
    while (pile->IsOk() && !IsOfType(p, ID_CLBLK))
    {
        // Needed for a text that ends inside the switch: the closing brace would never come.
        if (p->GetType() == TokenTypNone)
        {
            pile->SetError(TeskErrCloseBlock, p->GetStart());
            break;
        }
        TeskInstr* i = nullptr;
        if (p->GetType() == ID_CASE || p->GetType() == ID_DEFAULT)
        {
            // The label is compiled on a frame of its own, so that the type and value of its
            // number do not remain on the frame of the switch.
            TeskCStack* labelPile = pile->TokenStack(p);
            i = TeskCase::Compile(p, labelPile);
            pile->Return(nullptr, labelPile);
        }
        else if (inst->m_body == nullptr)
        {
            pile->SetError(TeskErrNoCase, p->GetStart());
            break;
        }
        else
        {
            TeskToken* before = p;
            i = TeskBlock::CompileBlkOrInst(p, pile, true);
            // A null result is acceptable if tokens were consumed. If p has not moved either, the
            // loop would read the same token for ever, so this becomes an error.
            if (i == nullptr && pile->IsOk() && p == before)
                pile->SetError(TeskErrNoTerminator, p->GetStart());
        }
        if (i == nullptr)
            continue;
        // Labels and statements share one list in the order of the text, and the state used by
        // Execute counts places in it.
        if (last == nullptr)
            inst->m_body = i;
        else
            last->AddNext(i);
        last = i;
    }
    DecLvl();
    if (pile->IsOk() && inst->m_body == nullptr)
        pile->SetError(TeskErrNoCase, p->GetStart());
    if (pile->IsOk())
        return stack->Return(inst, pile);
    delete inst;
    return stack->Return(nullptr, pile);
}

// State 0 evaluates the value, -1 means the value is on the frame and the label is still to be
// found, and n above 0 means that n elements of the body have been passed.
bool TeskSwitch::Execute(TeskStack*& pj)
{
    TeskStack* pile1 = pj->AddStack(this);
    int state = pile1->GetState();
    if (state == 0)
    {
        if (!m_value->Execute(pile1))
            return false;
        state = -1;
        pile1->SetState(state);
    }
    if (pile1->IfStep())
        return false;
    if (m_body == nullptr)
        return pj->Return(pile1);
    if (state == -1)
    {
        // Taken before the search. The labels' numbers are evaluated on a second frame, which
        // leaves the value on this one intact should the search have to be repeated after a stop.
        int value = pile1->GetVal();
        TeskStack* pile2 = pile1->AddStack();
        TeskInstr* p = m_body;
        state = 0;
        while (p != nullptr)
        {
            // The count includes the matching label. For the body "case 1, a, case 2, b" and the
            // value 2 the search ends with state 3, and the run skips three elements and starts at
            // b.
            state++;
            if (p->CompCase(pile2, value))
                break;
            p = p->GetNext();
        }
        // The second frame has to go before the statements run, since they build their own frames
        // above pile1.
        pile2->Delete();
        if (p == nullptr)
            return pj->Return(pile1);
        if (!pile1->SetState(state, kOverdraft))
            return false;
    }
    TeskInstr* p = m_body;
    for (int k = state; k > 0 && p != nullptr; --k)
        p = p->GetNext();
    // Execution does not stop at the next label: a label does nothing when executed, so control
    // falls through into the following case until a break or the end of the body.
    while (p != nullptr)
    {
        if (!p->Execute(pile1))
        {
            // Only a break without label ends the switch; a continue belongs to a loop.
            if (TeskStack::GetError() == -1)
                return pj->BreakReturn(pile1);
            return false;
        }
        if (!pile1->IncState(kOverdraft))
            return false;
        p = p->GetNext();
    }
    return pj->Return(pile1);
}

void TeskSwitch::RestoreState(TeskStack*& pj, bool main)
{
    TeskStack* pile1 = RestoredFrame(pj, main);
    if (pile1 == nullptr)
        return;
    int state = pile1->GetState();
    if (state == 0)
    {
        m_value->RestoreState(pile1, true);
        return;
    }
    // The run stopped between evaluating the value and choosing a label. No element was running,
    // and Execute repeats the search from the restored value.
    if (state == -1)
        return;
    // Elements before the current one are restored with main false, those jumped over by the
    // search included; only the current one is resumed.
    TeskInstr* p = m_body;
    for (; p != nullptr && state > 0; --state, p = p->GetNext())
        p->RestoreState(pile1, false);
    if (p != nullptr)
        p->RestoreState(pile1, true);
}

TeskCase::TeskCase()
{
    m_nodeName = "TeskCase";
}

TeskCase::~TeskCase()
{
    DeleteNode(m_value);
}

TeskInstr* TeskCase::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskToken* pp = p;
    if (!IsOfType(p, ID_CASE, ID_DEFAULT))
        return nullptr;
    TeskCase* inst = new TeskCase();
    inst->SetToken(pp);
    if (pp->GetType() == ID_CASE)
    {
        // Just a number or a defined constant is accepted after "case". In "case 1 + 2:" the 1 is
        // read and the missing colon is then reported.
        if (p->GetType() == TokenTypNum || p->GetType() == TokenTypDef)
            inst->m_value = TeskExprNum::Compile(p, stack);
        if (inst->m_value == nullptr)
        {
            stack->SetError(TeskErrBadNum, p);
            delete inst;
            return nullptr;
        }
    }
    if (!IsOfType(p, ID_DOTS))
    {
        stack->SetError(TeskErrNoDoubleDots, p->GetStart());
        delete inst;
        return nullptr;
    }
    return inst;
}

// A label takes no frame and no step of its own; its place in the body is all that counts.
bool TeskCase::Execute(TeskStack*&)
{
    return true;
}

void TeskCase::RestoreState(TeskStack*&, bool) {}

bool TeskCase::CompCase(TeskStack*& pile, int value)
{
    // A label without a value is "default" and matches whatever the value is, once the search
    // reaches it.
    if (m_value == nullptr)
        return true;
    // A literal completes at once; in step mode it stops once first.
    for (int attempt = 0; attempt < 2; ++attempt)
        if (m_value->Execute(pile))
            return pile->GetVal() == value;
    return false;
}

// break and continue -------------------------------------------------------------------------

TeskBreak::TeskBreak()
{
    m_nodeName = "TeskBreak";
}

TeskInstr* TeskBreak::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskToken* pp = p;
    int type = p->GetType();
    if (!IsOfType(p, ID_BREAK, ID_CONTINUE))
        return nullptr;
    // First asks with an empty label whether any enclosing level allows the keyword. A label, if
    // given, is checked separately below, so that an unknown label gets an error of its own.
    if (!ChkLvl(TeskString(), type))
    {
        stack->SetError(TeskErrBreakOutside, pp);
        return nullptr;
    }
    TeskBreak* inst = new TeskBreak();
    inst->SetToken(pp);
    inst->SetFast(1, {});
    TeskToken* label = p;
    if (IsOfType(p, TokenTypVar))
    {
        inst->m_label = label->GetString();
        if (!ChkLvl(inst->m_label, type))
        {
            delete inst;
            stack->SetError(TeskErrUndefLabel, label);
            return nullptr;
        }
    }
    if (IsOfType(p, ID_SEP))
        return inst;
    delete inst;
    stack->SetError(TeskErrNoTerminator, p->GetStart());
    return nullptr;
}

bool TeskBreak::Evaluate(TeskStack* pj, int depth, TeskVar*&)
{
    TeskRunState& run = TeskShared().run;
    // Break and continue travel as the run errors -1 and -2, so each statement between here and
    // the target returns false as it would for an error. The label is stored beside it for the
    // enclosing loops to compare.
    run.error = GetTokenType() == ID_BREAK ? -1 : -2;
    run.labelBreak = m_label;
    // The frame it runs on loses its value, as Return leaves it; deeper, no frame of a run
    // without frames outlives the break.
    if (depth == 0)
        pj->SetFastResult(nullptr);
    return false;
}

bool TeskBreak::Execute(TeskStack*& pj)
{
    if (CanRunFast(pj))
        return ExecuteFast(pj);
    TeskStack* pile = pj->AddStack(this);
    if (pile->IfStep())
        return false;
    // The way with frames passes 1 for break and 2 for continue to SetBreak, together with the
    // label.
    pile->SetBreak(GetTokenType() == ID_BREAK ? 1 : 2, m_label);
    return pj->Return(pile);
}

void TeskBreak::RestoreState(TeskStack*& pj, bool main)
{
    // There is no state to bring back; taking the frame is enough, and a break that is not the
    // current statement left none.
    if (main)
        pj->RestoreStack(this);
}

// STARTDEBUGDD -------------------------------------------------------------------------------

TeskStartDebugDD::TeskStartDebugDD()
{
    m_nodeName = "TeskStartDebugDD";
}

TeskInstr* TeskStartDebugDD::Compile(TeskToken*& p, TeskCStack*)
{
    TeskToken* pp = p;
    if (!IsOfType(p, ID_DEBUGDD))
        return nullptr;
    TeskStartDebugDD* inst = new TeskStartDebugDD();
    inst->SetToken(pp);
    return inst;
}

bool TeskStartDebugDD::Execute(TeskStack*& pj)
{
    // Debugging is switched on for the program found through the frame; without one the statement
    // does nothing. It uses no frame, so RestoreState has nothing to do.
    TeskProgram* program = pj->GetBotCall();
    if (program != nullptr)
        program->SetDebug(true);
    return true;
}

void TeskStartDebugDD::RestoreState(TeskStack*&, bool) {}
