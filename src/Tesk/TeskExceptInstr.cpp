// Run-time errors handled by programs: try, catch, finally and throw.
#include "Tesk/TeskExceptInstr.h"

#include "Tesk/TeskCStack.h"
#include "Tesk/TeskDeclInstr.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskStack.h"
#include "Tesk/TeskVar.h"

namespace
{
// A code that leaves the protected block waits for the catch clauses and "finally" on the
// frames; what goes with it (the error's position, the label of a break or continue, the value
// of a return) waits on frame 0, as variables a saved state carries, so that nothing run in
// between (a loop, a call) can overwrite it.
void KeepPending(TeskStack* pile0)
{
    TeskRunState& run = TeskShared().run;
    TeskVar* start = TeskVar::CreateValue(TeskTypInt);
    start->SetValInt(run.start);
    TeskVar* end = TeskVar::CreateValue(TeskTypInt);
    end->SetValInt(run.end);
    TeskVar* label = TeskVar::CreateValue(TeskTypString);
    label->SetValString(run.labelBreak);
    start->SetNextRaw(end);
    end->SetNextRaw(label);
    label->SetNextRaw(run.retVar);
    run.retVar = nullptr;
    run.labelBreak.Empty();
    pile0->SetVar(start);
}

// Raises the kept code again, with what went with it.
void RaiseKept(TeskStack* pile0, int code)
{
    TeskRunState& run = TeskShared().run;
    TeskVar* start = pile0->GetVar();
    TeskVar* end = start != nullptr ? start->GetNext() : nullptr;
    TeskVar* label = end != nullptr ? end->GetNext() : nullptr;
    if (label != nullptr && start->GetType() == TeskTypInt && end->GetType() == TeskTypInt &&
        label->GetType() == TeskTypString)
    {
        run.start = start->GetValInt();
        run.end = end->GetValInt();
        run.labelBreak = label->GetValString();
        delete run.retVar;
        run.retVar = label->GetNext();
        label->SetNextRaw(nullptr);
    }
    run.error = code;
}

// What went with a code that a clause handles goes with the frames that kept it.
void DropKept()
{
    TeskRunState& run = TeskShared().run;
    delete run.retVar;
    run.retVar = nullptr;
    run.labelBreak.Empty();
}

// The frame the clauses run on, after the statement's frame and the frame beside it: the block
// runs on the statement's frame but takes its frames after this one.
constexpr int kClauseFrame = 3;

bool IsTrue(TeskStack* pile)
{
    TeskVar* value = pile->GetVar();
    return value != nullptr && value->GetType() <= TeskTypBoolean && value->GetValInt() == 1;
}
} // namespace

// catch ----------------------------------------------------------------------------------------

TeskCatch::TeskCatch()
{
    m_nodeName = "TeskCatch";
}

TeskCatch::~TeskCatch()
{
    DeleteNode(m_body);
    DeleteNode(m_cond);
    DeleteNode(m_nextCatch);
}

TeskCatch* TeskCatch::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskToken* word = p;
    if (!IsOfType(p, ID_CATCH))
        return nullptr;
    TeskCStack* pile = stack->TokenStack(word);
    TeskCatch* inst = new TeskCatch();
    inst->SetToken(word);
    if (!IsOfType(p, ID_OPENPAR))
        pile->SetError(TeskErrOpenPar, p->GetStart());
    else
    {
        inst->m_cond = TeskExpression::Compile(p, pile);
        int type = pile->GetType();
        if (inst->m_cond == nullptr && pile->IsOk())
            pile->SetError(TeskErrNoTerminator, p->GetStart());
        else if (pile->IsOk() && type >= TeskTypLong && type != TeskTypBoolean)
            pile->SetError(TeskErrBadType1, p->GetStart());
        else if (pile->IsOk() && !IsOfType(p, ID_CLOSEPAR))
            pile->SetError(TeskErrClosePar, p->GetStart());
        else if (pile->IsOk())
            inst->m_body = TeskBlock::CompileBlkOrInst(p, pile, false);
    }
    if (pile->IsOk())
        return static_cast<TeskCatch*>(stack->Return(inst, pile));
    delete inst;
    stack->Return(nullptr, pile);
    return nullptr;
}

bool TeskCatch::Execute(TeskStack*& pj)
{
    return m_body == nullptr || m_body->Execute(pj);
}

void TeskCatch::RestoreState(TeskStack*& pj, bool main)
{
    if (m_body != nullptr)
        m_body->RestoreState(pj, main);
}

bool TeskCatch::TestCatch(TeskStack*& pile, int code)
{
    if (!m_cond->Execute(pile))
        return false;
    // An integer clause handles its own code; a boolean one, when true, a suspension (code 0)
    // or the code 1.
    if (code > 0 || pile->GetType() != TeskTypBoolean)
    {
        TeskVar* handles = TeskVar::CreateValue(TeskTypBoolean);
        handles->SetValInt(pile->GetVar() != nullptr && code == pile->GetVal() ? 1 : 0);
        pile->SetVar(handles);
    }
    return true;
}

bool TeskCatch::Handles(TeskStack* pj, int depth, int code)
{
    bool owned = false;
    TeskVar* value = nullptr;
    m_cond->EvaluateRead(pj, depth, value, owned);
    // As TestCatch: an integer clause handles its own code; a boolean one, when true, a
    // suspension (code 0) or the code 1.
    bool handles = value != nullptr && ((code > 0 || value->GetType() != TeskTypBoolean)
                                            ? code == value->GetValInt()
                                            : value->GetValInt() == 1);
    if (owned)
        delete value;
    return handles;
}

// try ------------------------------------------------------------------------------------------

TeskTry::TeskTry()
{
    m_nodeName = "TeskTry";
}

TeskTry::~TeskTry()
{
    DeleteNode(m_body);
    DeleteNode(m_catchList);
    DeleteNode(m_finally);
}

TeskInstr* TeskTry::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskToken* word = p;
    if (!IsOfType(p, ID_TRY))
        return nullptr;
    TeskCStack* pile = stack->TokenStack(word);
    TeskTry* inst = new TeskTry();
    inst->SetToken(word);
    inst->m_body = TeskBlock::CompileBlkOrInst(p, pile, false);
    TeskCatch* last = nullptr;
    while (pile->IsOk() && p->GetType() == ID_CATCH)
    {
        TeskCatch* clause = TeskCatch::Compile(p, pile);
        if (clause == nullptr)
            break;
        if (last == nullptr)
            inst->m_catchList = clause;
        else
            last->m_nextCatch = clause;
        last = clause;
    }
    if (pile->IsOk() && IsOfType(p, ID_FINALLY))
        inst->m_finally = TeskBlock::CompileBlkOrInst(p, pile, false);
    if (pile->IsOk() && inst->m_body != nullptr)
    {
        inst->MarkFrameless();
        return stack->Return(inst, pile);
    }
    if (pile->IsOk())
        pile->SetError(TeskErrNoTerminator, p->GetStart());
    delete inst;
    return stack->Return(nullptr, pile);
}

void TeskTry::MarkFrameless()
{
    // A statement without "finally" whose block and clauses run without frames runs so too,
    // at the top of a run on a real frame, when no clause can suspend or fail to test: then a
    // code the block raises is handled or passes on without the frames the block left being
    // seen (outside any other try statement a failure ends the program). Where the block
    // suspends, the statement takes its frames.
    if (m_finally != nullptr)
        return;
    SetFast(kClauseFrame, {m_body});
    int frames = m_fastFrames;
    m_fastFrames = 0;
    if (frames == 0)
        return;
    for (TeskCatch* clause = m_catchList; clause != nullptr; clause = clause->m_nextCatch)
    {
        TeskInstr* body = clause->m_body;
        if (!clause->m_cond->NeverFails() || clause->m_cond->GetFastFrames() == 0 ||
            (body != nullptr && (body->GetFastFrames() == 0 || body->MaySuspend())))
            return;
        // A clause runs after what the failed block left.
        frames += clause->m_cond->GetFastFrames() + (body != nullptr ? body->GetFastFrames() : 0);
    }
    // The clauses' frames stay clear of the last frames of the block, where they would fail
    // as they would not with the block's frames before them.
    SetFastEntry(frames + TeskStack::kSentinelFrames);
}

bool TeskTry::Execute(TeskStack*& pj)
{
    if (CanRunFast(pj) && pj->GetSecondChild() == nullptr)
        return RunFast(pj);
    // Frame 1 runs the protected block; frame 0 (beside it) says whether catch clauses or
    // "finally" run, and frame 2 on it runs them and keeps the code that left the block.
    TeskStack* pile1 = pj->AddStack(this);
    if (pile1->IfStep())
        return false;
    TeskStack* pile0 = pj->AddStack2();
    TeskStack* pile2 = pile0->AddStack();
    if (pile1->GetState() != 0)
        return RunClauses(pj, pile1, pile0, pile2);
    TeskRunState& run = TeskShared().run;
    run.tryDepth++;
    bool done = m_body->Execute(pile1);
    run.tryDepth--;
    return AfterBody(pj, pile1, pile0, pile2, done);
}

bool TeskTry::RunFast(TeskStack* pj)
{
    TeskRunState& run = TeskShared().run;
    TeskVar* value = nullptr;
    run.tryDepth++;
    bool done = m_body->Evaluate(pj, kClauseFrame, value);
    run.tryDepth--;
    if (done)
    {
        pj->SetFastResult(value);
        return true;
    }
    int code = run.error;
    if (code == 0)
    {
        // The block suspended and left its frames after the clauses' frame: the statement
        // takes its frames as the framed run has them, and goes on with them.
        TeskStack* pile1 = pj->AddStack(this);
        TeskStack* pile0 = pj->AddStack2();
        TeskStack* pile2 = pile0->AddStack();
        pj->MoveFastChild(kClauseFrame + 1, pile1);
        return AfterBody(pj, pile1, pile0, pile2, false);
    }
    // The steps of the framed run: the block ended, the code kept, the clauses started; then
    // for each clause its test, and the next clause. A break, continue or return (a negative
    // code) passes every clause.
    run.error = 0;
    run.timer -= 3;
    for (TeskCatch* clause = code > 0 ? m_catchList : nullptr; clause != nullptr; clause = clause->m_nextCatch)
    {
        bool handles = clause->Handles(pj, kClauseFrame, code);
        run.timer--;
        if (handles)
        {
            DropKept();
            if (clause->m_body == nullptr)
            {
                value = TeskVar::CreateValue(TeskTypBoolean);
                value->SetValInt(1);
            }
            // The clause cannot suspend: where it fails, the program stops or leaves the loop
            // or function, and what the frames would hold is not seen.
            else if (!clause->m_body->Evaluate(pj, kClauseFrame, value))
                return false;
            pj->SetFastResult(value);
            return true;
        }
        run.timer--;
    }
    // Both frames back to their start.
    run.timer -= 2;
    if (m_catchList != nullptr)
    {
        run.error = code;
        return false;
    }
    DropKept();
    pj->SetFastResult(nullptr);
    return true;
}

bool TeskTry::AfterBody(TeskStack* pj, TeskStack* pile1, TeskStack* pile0, TeskStack* pile2, bool done)
{
    if (done)
    {
        if (m_finally == nullptr)
            return pj->Return(pile1);
        pile1->SetState(-2);
    }
    int code = TeskStack::GetError();
    if (code != 0)
    {
        KeepPending(pile0);
        pile1->IncState();
        pile2->SetState(code);
        TeskStack::SetError(0);
    }
    else
    {
        // The block waits (its budget is spent, or a host function asks to be called
        // again): boolean clauses watch over it at every interruption, except in step mode.
        if (TeskStack::GetTimer() == 0)
            return false;
        pile1->IncState();
        pile2->SetState(0);
        if (TeskStack::GetTimer() < 0)
            return false;
    }
    return RunClauses(pj, pile1, pile0, pile2);
}

bool TeskTry::RunClauses(TeskStack* pj, TeskStack* pile1, TeskStack* pile0, TeskStack* pile2)
{
    pile0->SetState(1);
    int code = pile2->GetState();
    if (code >= 0 && pile1->GetState() > 0)
    {
        int n = pile1->GetState();
        for (TeskCatch* clause = m_catchList; clause != nullptr; clause = clause->m_nextCatch, n -= 2)
        {
            if (n <= 1)
            {
                if (!clause->TestCatch(pile2, code))
                    return false;
                pile1->IncState();
            }
            if (n <= 2)
            {
                if (IsTrue(pile2))
                {
                    if (!clause->Execute(pile2))
                        return false;
                    if (m_finally == nullptr)
                        return pj->Return(pile2);
                    pile1->SetState(-2);
                    break;
                }
                pile1->IncState();
            }
        }
    }

    if (m_finally != nullptr && pile1->GetState() > 0)
    {
        if (code == 0)
        {
            // No clause took the interruption: the block continues at the next run step.
            pile1->SetState(0);
            pile0->SetState(0);
            return false;
        }
        pile1->SetState(-1);
    }

    // "finally" pending in a statement without one: only a damaged saved state gives that.
    if (pile1->GetState() < 0 && m_finally == nullptr)
    {
        pile2->SetError(TeskErrNotInit, &m_token);
        return pj->Return(pile2);
    }
    if (pile1->GetState() < 0)
    {
        bool done = m_finally->Execute(pile2);
        if (!done && TeskStack::IsOk())
            return false;
        // A code raised inside "finally" replaces the kept one.
        if (done && pile1->GetState() == -1 && code != 0)
            RaiseKept(pile0, code);
        return pj->Return(pile2);
    }

    pile1->SetState(0);
    pile0->SetState(0);
    if (code == 0)
        return false;
    if (m_catchList != nullptr)
    {
        // No clause handles the code: it leaves the statement.
        RaiseKept(pile0, code);
        return false;
    }
    // Neither catch nor finally: the code is dropped.
    return pj->Return(pile2);
}

void TeskTry::RestoreState(TeskStack*& pj, bool main)
{
    if (!main)
        return;
    TeskStack* pile1 = pj->RestoreStack(this);
    if (pile1 == nullptr)
        return;
    TeskStack* pile0 = pj->RestoreStack2();
    TeskStack* pile2 = pile0 != nullptr ? pile0->RestoreStack() : nullptr;
    if (pile2 == nullptr)
        return;
    m_body->RestoreState(pile1, true);
    if (pile0->GetState() == 0)
        return;
    int s = pile1->GetState();
    int code = pile2->GetState();
    if (code < 0 || s <= 0)
    {
        if (s < 0 && m_finally != nullptr)
            m_finally->RestoreState(pile2, true);
        return;
    }
    // Clause k (from 0) is tested in state 2k + 1 and decided in state 2k + 2.
    int k = (s - 1) / 2;
    TeskCatch* clause = m_catchList;
    for (int i = 0; i < k && clause != nullptr; ++i)
        clause = clause->m_nextCatch;
    if (clause == nullptr)
        return;
    if (s % 2 == 1)
        clause->m_cond->RestoreState(pile2, true);
    else if (IsTrue(pile2))
        clause->RestoreState(pile2, true);
    else if (clause->m_nextCatch != nullptr)
        clause->m_nextCatch->m_cond->RestoreState(pile2, true);
}

// throw ----------------------------------------------------------------------------------------

TeskThrow::TeskThrow()
{
    m_nodeName = "TeskThrow";
}

TeskThrow::~TeskThrow()
{
    DeleteNode(m_value);
}

TeskInstr* TeskThrow::Compile(TeskToken*& p, TeskCStack* stack)
{
    TeskToken* word = p;
    if (!IsOfType(p, ID_THROW))
        return nullptr;
    TeskCStack* pile = stack->TokenStack(word);
    TeskThrow* inst = new TeskThrow();
    inst->SetToken(word);
    inst->m_value = TeskExpression::Compile(p, pile);
    if (pile->IsOk() && (inst->m_value == nullptr || pile->GetType() >= TeskTypLong))
        pile->SetError(TeskErrBadType1, word);
    if (pile->IsOk())
    {
        // A throw leaves the code on the frame it runs on, and no frame: so it does without
        // frames, in a protected block too, when its value cannot fail.
        inst->SetFast(1, {inst->m_value});
        inst->m_exactFailure = inst->m_value->NeverFails();
        return stack->Return(inst, pile);
    }
    delete inst;
    return stack->Return(nullptr, pile);
}

bool TeskThrow::Evaluate(TeskStack* pj, int depth, TeskVar*& value)
{
    // A literal code is only read: its value is made where it is kept (the statement's value,
    // or the frame's), as a literal makes it without steps.
    bool literal = m_value->NeverFails();
    bool owned = true;
    TeskVar* code = nullptr;
    if (!(literal ? m_value->EvaluateRead(pj, depth + 1, code, owned) : m_value->Evaluate(pj, depth + 1, code)))
    {
        if (TeskStack::IsOk())
            pj->Materialize(depth + 1, this, false, 0, nullptr);
        return false;
    }
    TeskShared().run.timer--;
    int32_t thrown = code != nullptr ? code->GetValInt() : 0;
    // Break, continue and return travel as negative codes: a program cannot throw one.
    TeskStack::SetError(thrown < 0 ? TeskErrBadThrow : thrown, &m_token);
    bool kept = TeskStack::IsOk() || depth == 0;
    if (kept && !owned)
        m_value->Evaluate(pj, depth + 1, code);
    else if (!kept && owned)
        delete code;
    // The code 0 is no error: the statement ends with its value.
    if (TeskStack::IsOk())
    {
        value = code;
        return true;
    }
    if (depth == 0)
        pj->SetFastResult(code);
    return false;
}

bool TeskThrow::Execute(TeskStack*& pj)
{
    if (CanRunFast(pj))
        return ExecuteFast(pj);
    TeskStack* pile = pj->AddStack(this);
    if (pile->GetState() == 0)
    {
        if (!m_value->Execute(pile))
            return false;
        pile->IncState();
    }
    if (pile->IfStep())
        return false;
    int32_t code = pile->GetVal();
    // Break, continue and return travel as negative codes: a program cannot throw one.
    pile->SetError(code < 0 ? TeskErrBadThrow : code, &m_token);
    return pj->Return(pile);
}

void TeskThrow::RestoreState(TeskStack*& pj, bool main)
{
    if (!main)
        return;
    TeskStack* pile = pj->RestoreStack(this);
    if (pile != nullptr && pile->GetState() == 0)
        m_value->RestoreState(pile, true);
}
