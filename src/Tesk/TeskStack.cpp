// The run-time stack: a chain of frames, one per node in progress, and the step budget.
#include "Tesk/TeskStack.h"

#include "Tesk/TeskAssert.h"
#include "Tesk/TeskCall.h"
#include "Tesk/TeskClass.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskFunction.h"
#include "Tesk/TeskInstr.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskVar.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <vector>

namespace
{
TeskRunState& Run()
{
    return TeskShared().run;
}
} // namespace

TeskStack TeskStack::s_doneMarker;
// A program's frames are a block of a thousand of them: what one frame keeps stays in 96 bytes.
static_assert(sizeof(void*) != 8 || sizeof(TeskStack) == 96, "a frame takes 96 bytes");

// Making and deleting frames -------------------------------------------------------------

namespace
{
// Blocks kept for reuse: a destructor or a field initialiser runs on a block of its own, once
// per released instance or per new one. A few cover the evaluations nested in one another.
constexpr size_t kKeptBlocks = 4;

std::vector<TeskStack*>& KeptBlocks()
{
    static std::vector<TeskStack*> blocks;
    return blocks;
}
} // namespace

TeskStack* TeskStack::FirstStack()
{
    TeskStack* block = nullptr;
    std::vector<TeskStack*>& kept = KeptBlocks();
    if (!kept.empty())
    {
        // Every frame of a kept block is free and cleared; the bottom one starts as a new one.
        block = kept.back();
        kept.pop_back();
        block->m_state = 0;
        block->m_step = 0;
        block->m_instr = nullptr;
        block->m_bFunc = false;
        block->m_call = nullptr;
        block->m_seconds = 0;
        block->m_leafSeconds = 0;
        block->m_waiting = 0;
    }
    else
    {
        // One spare frame after the block: it is handed out, never linked, when the block is full.
        block = new TeskStack[kFramesPerBlock + 1];
        for (int i = 0; i <= kFramesPerBlock; ++i)
        {
            block[i].m_base = block;
            block[i].m_index = i;
            block[i].m_bOver = i >= kFramesPerBlock - kSentinelFrames;
        }
    }
    block[0].m_bBlock = true;
    Run().timer = Run().initTimer;
    Run().error = 0;
    return block;
}

TeskStack* TeskStack::FreeFrameAfter(TeskInstr* instr)
{
    if (IsSpare())
        return this;
    TeskStack* end = m_base + kFramesPerBlock;
    for (TeskStack* p = this + 1; p < end; ++p)
        if (p->m_prev == nullptr)
            return p;
    // No frame is left after this one: the node fails, and the spare frame lets it unwind.
    SetError(TeskErrStackOver, instr != nullptr ? instr->GetToken() : nullptr);
    TeskStack* spare = end;
    spare->m_prog = m_prog;
    spare->m_step = 1;
    return spare;
}

TeskStack* TeskStack::AddStackAfter(TeskInstr* instr, bool block)
{
    if (m_next == DoneMarker())
        m_next = nullptr;
    TeskStack* p = FreeFrameAfter(instr);
    if (p->IsSpare())
        return p;
    m_next = p;
    p->Take(this, instr, block);
    return p;
}

TeskStack* TeskStack::AddStack2(bool block, bool leaf)
{
    if (m_next2 != nullptr)
    {
        m_next2->m_prog = m_prog;
        return m_next2;
    }
    TeskStack* p = FreeFrameAfter(nullptr);
    if (p->IsSpare())
        return p;
    m_next2 = p;
    p->Take(this, nullptr, block);
    p->m_second = leaf ? kLeafSecond : 1;
    if (leaf)
        m_base->m_leafSeconds++;
    else
        m_base->m_seconds++;
    return p;
}

void TeskStack::ForgetSecond()
{
    if (m_second == kLeafSecond)
        m_base->m_leafSeconds--;
    else
        m_base->m_seconds--;
    m_second = 0;
}

bool TeskStack::FramesFreeAfter(int frames) const
{
    for (int i = 1; i <= frames; ++i)
        if (this[i].m_prev != nullptr)
            return false;
    return true;
}

void TeskStack::Delete()
{
    if (this == DoneMarker() || IsSpare())
        return;
    if (m_prev != nullptr)
    {
        if (m_prev->m_next == this)
            m_prev->m_next = nullptr;
        if (m_prev->m_next2 == this)
            m_prev->m_next2 = nullptr;
    }
    TeskStack* base = m_base;
    bool bottom = this == base;
    DeleteChain(this);
    if (!bottom)
        return;
    // What a node left on the spare frame goes with the block.
    TeskStack* spare = base + kFramesPerBlock;
    spare->Clear();
    spare->m_step = 0;
    // Every frame in use hangs from the bottom one, so the block is free now.
    if (TeskKeepsFreedMemory && base->m_seconds == 0 && base->m_leafSeconds == 0 && KeptBlocks().size() < kKeptBlocks)
        KeptBlocks().push_back(base);
    else
        delete[] base;
}

bool TeskStack::StackOverAt()
{
    SetError(TeskErrStackOver, m_instr != nullptr ? m_instr->GetToken() : nullptr);
    return true;
}

// Results between frames -------------------------------------------------------------------

void TeskStack::SetCopyVar(TeskVar* var)
{
    if (var == nullptr)
    {
        SetVar(nullptr);
        return;
    }
    // An integer replaced by a copy of another integer, the usual case, keeps its memory.
    if (m_var != nullptr && m_var != var && m_var->GetKind() == TeskVarKind::Int && var->GetKind() == TeskVarKind::Int &&
        static_cast<TeskVarInt*>(m_var)->BecomeCopyOf(*static_cast<TeskVarInt*>(var)))
        return;
    SetVar(CopyOf(var));
}

TeskVar* TeskStack::GetPtVar()
{
    TeskVar* var = m_var;
    m_var = nullptr;
    return var;
}

TeskVar* TeskStack::GetCopyVar()
{
    if (m_var == nullptr)
        return nullptr;
    TeskVar* copy = TeskVar::Create(TeskVarName(m_var->GetName()), TeskTypResult(m_var->GetType()));
    copy->Copy(m_var, true);
    return copy;
}

int32_t TeskStack::GetVal()
{
    return m_var != nullptr ? m_var->GetValInt() : 0;
}

int TeskStack::GetType(int mode)
{
    return m_var != nullptr ? m_var->GetType(mode) : -1;
}

TeskTypResult TeskStack::GetTypResult(int mode)
{
    return m_var != nullptr ? m_var->GetTypResult(mode) : TeskTypResult(-1);
}

void TeskStack::SetType(const TeskTypResult& type)
{
    if (m_var != nullptr)
        m_var->SetType(type);
}

void TeskStack::DeleteChild()
{
    if (m_next != nullptr && m_next != DoneMarker())
        m_next->Delete();
    m_next = nullptr;
}

// Variables ----------------------------------------------------------------------------------

void TeskStack::AddVarToScope(TeskVar* var)
{
    TeskStack* p = this;
    while (p != nullptr && !p->m_bBlock)
        p = p->m_prev;
    if (p == nullptr)
    {
        // A frame outside any scope (the spare frame) keeps the variable itself.
        p = this;
    }
    if (p->m_listVar == nullptr)
        p->m_listVar = var;
    else
        p->m_listVar->AddNext(var);
}

TeskVar* TeskStack::FindVar(TeskToken* token, bool update)
{
    if (token == nullptr)
        return nullptr;
    TeskVar* var = FindVar(token->GetString().CStr());
    if (var != nullptr && update)
        var->Maj(Run().user, false);
    return var;
}

TeskVar* TeskStack::FindVar(const char* name)
{
    for (TeskStack* p = this; p != nullptr; p = p->m_prev)
        for (TeskVar* v = p->m_listVar; v != nullptr; v = v->GetNext())
            if (v->GetName() == name)
                return v;
    return nullptr;
}

TeskVar* TeskStack::FindBlockVar(const char* name)
{
    TeskStack* p = this;
    while (p != nullptr && !p->m_bBlock)
        p = p->m_prev;
    if (p == nullptr)
        p = this;
    for (TeskVar* v = p->m_listVar; v != nullptr; v = v->GetNext())
        if (v->GetName() == name)
            return v;
    return nullptr;
}

TeskVar* TeskStack::CopyVar(TeskToken* token, bool update)
{
    TeskVar* var = FindVar(token, update);
    if (var == nullptr)
        return nullptr;
    TeskVar* copy = TeskVar::Create(var);
    copy->Copy(var, true);
    return copy;
}

// States and the step budget -----------------------------------------------------------------

void TeskStack::SetTimer(int n)
{
    Run().initTimer = n;
}

int TeskStack::GetTimer()
{
    return Run().initTimer;
}

// Break, continue and return -----------------------------------------------------------------

void TeskStack::SetBreak(int kind, const char* label)
{
    if (kind == 3)
    {
        SetReturn();
        return;
    }
    Run().error = -kind;
    Run().labelBreak = label;
}

bool TeskStack::BreakReturnAt(TeskStack* child, const char* label)
{
    if (!Run().labelBreak.IsEmpty() && (label == nullptr || label[0] == 0 || Run().labelBreak != label))
        return false;
    Run().error = 0;
    Run().labelBreak.Empty();
    return Return(child);
}

bool TeskStack::ContinueAt(int state, const char* label)
{
    if (!Run().labelBreak.IsEmpty() && (label == nullptr || Run().labelBreak != label))
        return false;
    Run().error = 0;
    Run().labelBreak.Empty();
    m_state = state;
    if (m_next != nullptr && m_next != DoneMarker())
        m_next->Delete();
    m_next = nullptr;
    return true;
}

bool TeskStack::GetRetVar(bool value)
{
    if (Run().error != -3)
        return value;
    delete m_var;
    m_var = Run().retVar;
    Run().retVar = nullptr;
    Run().error = 0;
    return true;
}

// Errors -------------------------------------------------------------------------------------

int TeskStack::GetError(int& start, int& end)
{
    start = Run().start;
    end = Run().end;
    return Run().error;
}

void TeskStack::SetError(int code, const TeskToken* token)
{
    if (code != 0 && Run().error != 0)
        return;
    Run().error = code;
    if (token != nullptr)
    {
        Run().start = token->GetStart();
        Run().end = token->GetEnd();
    }
}

void TeskStack::ResetError(int code, int start, int end)
{
    Run().error = code;
    Run().start = start;
    Run().end = end;
}

// Calls --------------------------------------------------------------------------------------

TeskProgram* TeskStack::GetBotCall(bool first)
{
    if (!first)
        return m_prog;
    TeskStack* p = this;
    while (p->m_prev != nullptr)
        p = p->m_prev;
    return p->m_prog;
}

void TeskStack::RestoreCall(int32_t& ident, TeskToken* token, TeskVar** args)
{
    if (m_next == nullptr || m_next == DoneMarker())
        return;
    if (!TeskCall::RestoreCall(ident, token, args, this))
        TeskFunction::RestoreCall(m_prog != nullptr ? m_prog->GetFunctions() : nullptr, ident, token->GetString(),
                                  args, this);
}

bool TeskStack::Execute()
{
    TeskCall* call = nullptr;
    TeskStack* frame = nullptr;
    // Without second chains every frame in use hangs from the bottom one, and only one at a
    // time runs an external function: the one that took it last, when it is still in use, is
    // the one the walk would find.
    TeskStack* waiting = m_base + m_base->m_waiting;
    if (this == m_base && m_seconds == 0 && m_leafSeconds == 0 && waiting->m_prev != nullptr &&
        waiting->m_call != nullptr)
    {
        call = waiting->m_call;
        frame = waiting->m_prev;
    }
    else
        for (TeskStack* p = this; p != nullptr && p != DoneMarker(); p = p->m_next)
        {
            if (p->m_next2 != nullptr)
                break;
            if (p->m_call != nullptr)
            {
                call = p->m_call;
                frame = p->m_prev;
            }
        }
    if (call == nullptr)
        return true;
    if (!call->Run(frame))
        return false;
    DeleteChain(frame->m_next);
    frame->m_next = DoneMarker();
    return true;
}

TeskStack* TeskStack::RestoreStack(TeskInstr* instr)
{
    if (m_next == nullptr || m_next == DoneMarker())
        return nullptr;
    m_next->m_instr = instr;
    m_next->m_prog = m_prog;
    return m_next;
}

TeskStack* TeskStack::RestoreStack2()
{
    if (m_next2 == nullptr)
        return nullptr;
    m_next2->m_prog = m_prog;
    return m_next2;
}

TeskStack* TeskStack::RestoreStackEOX(TeskCall* call)
{
    TeskStack* p = RestoreStack(nullptr);
    if (p != nullptr)
        p->SetExternal(call);
    return p;
}

void TeskStack::RestoreFailed()
{
    Run().restoreFailed = true;
}

bool TeskStack::AllRestored() const
{
    const TeskStack* end = m_base + kFramesPerBlock;
    for (const TeskStack* p = m_base; p < end; ++p)
        if ((p->m_prev != nullptr || p == m_base) && p->m_prog == nullptr)
            return false;
    return true;
}

bool TeskStack::UsesProgram(const TeskProgram* program) const
{
    const TeskStack* end = m_base + kFramesPerBlock;
    for (const TeskStack* p = m_base; p < end; ++p)
        if ((p->m_prev != nullptr || p == m_base) && p->m_prog == program)
            return true;
    return false;
}

bool TeskStack::RunsSynchronized(const TeskClass* pClass) const
{
    const TeskStack* end = m_base + kFramesPerBlock;
    for (const TeskStack* p = m_base; p < end; ++p)
    {
        if (p->m_prev == nullptr && p != m_base)
            continue;
        const TeskFunction* method = dynamic_cast<const TeskFunction*>(p->m_instr);
        if (method != nullptr && method->IsSynchro() && method->GetOwnerClass() == pClass->GetName())
            return true;
    }
    return false;
}

// Temporary stacks ---------------------------------------------------------------------------

bool TeskStack::RunNested(TeskProgram* program, const std::function<bool(TeskStack*&)>& step, bool keepError,
                          const TeskToken* where)
{
    TeskSharedState& shared = TeskShared();
    TeskRunState& run = shared.run;
    // What the evaluation may change of the run state around it.
    int error = run.error;
    int start = run.start;
    int end = run.end;
    TeskString label = run.labelBreak;
    TeskVar* retVar = run.retVar;
    run.retVar = nullptr;
    bool hostWaiting = run.hostWaiting;
    int placeholders = shared.placeholders;
    shared.placeholders = 0;

    bool done = false;
    int used = 0;
    int timerBefore = run.timer;
    if (run.nested >= kMaxNested)
        ResetError(TeskErrStackOver, where != nullptr ? where->GetStart() : run.start,
                   where != nullptr ? where->GetEnd() : run.end);
    else
    {
        run.nested++;
        TeskStack* stack = FirstStack();
        stack->SetBotCall(program);
        for (int rounds = 1;; ++rounds)
        {
            // Each repetition gets the budget of a run step, and no more than the cap leaves.
            int budget = run.initTimer > 0 ? std::min(run.initTimer, kMaxNestedSteps - used + 1) : run.initTimer;
            run.timer = budget;
            run.hostWaiting = false;
            TeskStack* pile = stack;
            done = step(pile);
            int64_t spent = static_cast<int64_t>(budget) - run.timer;
            used = static_cast<int>(std::min<int64_t>(used + std::max<int64_t>(spent, 0), 2 * kMaxNestedSteps));
            if (done || run.error != 0)
                break;
            // Nothing can wait for the next frame of the game here.
            if (run.hostWaiting || rounds >= kMaxNestedSteps || used > kMaxNestedSteps)
            {
                SetError(TeskErrStackOver, where);
                break;
            }
        }
        stack->Delete();
        run.nested--;
    }

    int inner = run.error;
    delete run.retVar;
    run.retVar = retVar;
    run.labelBreak = label;
    run.hostWaiting = hostWaiting;
    shared.placeholders = placeholders;
    // The steps of the evaluation count against the budget around it: the run step of the
    // program, or the evaluation it is part of. Were the budget restarted, a loop that releases
    // an instance with a destructor at every turn would never use its budget up.
    int64_t left = static_cast<int64_t>(timerBefore) - used;
    run.timer = static_cast<int>(std::max<int64_t>(left, INT32_MIN));
    if (!keepError || inner == 0 || error != 0)
    {
        run.error = error;
        run.start = start;
        run.end = end;
    }
    return done && inner == 0;
}

// Debugger queries ---------------------------------------------------------------------------

namespace
{
// The frame the chain continues with: a running second chain first.
TeskStack* NextInChain(TeskStack* p)
{
    TeskStack* second = p->GetSecondChild();
    if (second != nullptr && second->GetState() != 0)
        return second;
    TeskStack* child = p->GetChild();
    return child == TeskStack::DoneMarker() ? nullptr : child;
}
} // namespace

bool TeskStack::GetRunPos(const char*& name, int& start, int& end)
{
    TeskProgram* program = m_prog;
    TeskInstr* function = nullptr;
    TeskInstr* instr = nullptr;
    TeskStack* p = this;
    while (true)
    {
        if (p->m_instr != nullptr)
            instr = p->m_instr;
        if (p->m_bFunc && p->m_instr != nullptr)
            function = p->m_instr;
        TeskStack* next = NextInChain(p);
        if (next == nullptr || next->m_prog != program)
            break;
        p = next;
    }
    if (function == nullptr || instr == nullptr)
        return false;
    name = function->GetToken()->GetString().CStr();
    start = instr->GetToken()->GetStart();
    end = instr->GetToken()->GetEnd();
    return true;
}

TeskVar* TeskStack::GetStackVars(const char*& name, int level)
{
    TeskProgram* program = m_prog;
    name = nullptr;
    TeskStack* p = this;
    while (true)
    {
        TeskStack* next = NextInChain(p);
        if (next == nullptr || next->m_prog != program)
            break;
        p = next;
    }
    while (p != nullptr && !p->m_bBlock)
        p = p->m_prev;
    while (p != nullptr && level++ < 0)
    {
        p = p->m_prev;
        while (p != nullptr && !p->m_bBlock)
            p = p->m_prev;
    }
    if (p == nullptr)
        return nullptr;
    TeskStack* f = p;
    while (f != nullptr && !f->m_bFunc)
        f = f->m_prev;
    if (f == nullptr || f->m_instr == nullptr)
        return nullptr;
    name = f->m_instr->GetToken()->GetString().CStr();
    return p->m_listVar;
}
