// The run-time stack: a chain of frames, one per node in progress, and the step budget.
#pragma once

#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskString.h"
#include "Tesk/TeskToken.h"
#include "Tesk/TeskTypResult.h"
#include "Tesk/TeskVar.h"

#include <cstdint>
#include <functional>

class TeskCall;
class TeskClass;
class TeskInstr;
class TeskProgram;
class TeskStateFile;
class TeskVar;

class TeskStack
{
public:
    // Frames come in blocks of this many; a program's whole chain lives in one block.
    static constexpr int kFramesPerBlock = 1000;
    // The last frames of a block are sentinels: a statement list or a call that gets one stops
    // with "Stack overflow", and the frames after it are the margin to unwind the chain.
    static constexpr int kSentinelFrames = 10;
    // Evaluations outside the walk of a program (field initialisers and array limits,
    // destructors, static initialisers) run to their end on temporary stacks. These nest no
    // deeper than this: a field initialiser creating an instance of its own class would nest
    // without end, each level taking a block of frames.
    static constexpr int kMaxNested = 32;
    // Such an evaluation is stopped after this many steps (or as many repetitions): it runs
    // inside one run step of the game, or inside a compilation, and must hang neither.
    static constexpr int kMaxNestedSteps = 100000;

    static TeskStack* FirstStack();
    // Every node takes its frame this way, several times per step: the usual cases (the frame
    // exists, or the next frame of the block is free) are inline.
    TeskStack* AddStack(TeskInstr* instr = nullptr, bool block = false)
    {
        if (m_next != nullptr && m_next != DoneMarker())
            return m_next;
        TeskStack* p = this + 1;
        if (IsSpare() || p == m_base + kFramesPerBlock || p->m_prev != nullptr)
            return AddStackAfter(instr, block);
        m_next = p;
        p->Take(this, instr, block);
        return p;
    }
    // AddStack(instr)->IfStep() for a node that takes that frame only to stop on it in step
    // mode. In a run by the budget, where AddStack would take the next frame of the block, the
    // frame would be dropped unseen: it is not taken. Where the block is full, taking it fails
    // as before.
    bool IfStepOnNext(TeskInstr* instr)
    {
        TeskStack* p = this + 1;
        if (TeskShared().run.initTimer > 0 && m_next == nullptr && !IsSpare() && p != m_base + kFramesPerBlock &&
            p->m_prev == nullptr)
            return false;
        return AddStack(instr)->IfStep();
    }
    // The frame of an external function: DoneMarker() when it has finished (the child link
    // is cleared then).
    TeskStack* AddStackEOX(TeskCall* call, bool block = false)
    {
        if (m_next == DoneMarker())
        {
            m_next = nullptr;
            return DoneMarker();
        }
        if (m_next != nullptr)
            return m_next;
        TeskStack* p = AddStack(nullptr, block);
        if (!p->IsSpare())
            p->SetExternal(call);
        return p;
    }
    // The first frame of a second chain; a leaf one only holds a value and never gets frames of
    // its own (the instance "new" makes), so that frames after it stay free (see HoldsFastRun).
    TeskStack* AddStack2(bool block = false, bool leaf = false);
    void Delete();
    // Whether the frame is a sentinel (the node then stops with "Stack overflow"): asked at the
    // start of every statement list and call, inline.
    bool StackOver() { return m_bOver && StackOverAt(); }
    bool GetBlock() const { return m_bBlock; }

    bool Return(TeskStack* child) { return Hand(child, true); }
    bool ReturnKeep(TeskStack* child) { return Hand(child, false); }
    void SetVar(TeskVar* var)
    {
        if (var == m_var)
            return;
        delete m_var;
        m_var = var;
    }
    void SetCopyVar(TeskVar* var);
    // The copy SetCopyVar keeps: the same name, type and value.
    static TeskVar* CopyOf(TeskVar* var) { return TeskVar::CreateCopy(var); }
    TeskVar* GetVar() { return m_var; }
    TeskVar* GetPtVar();
    TeskVar* GetCopyVar();
    int32_t GetVal();
    int GetType(int mode = 0);
    TeskTypResult GetTypResult(int mode = 0);
    void SetType(const TeskTypResult& type);

    // Deletes the chain of the child frames.
    void DeleteChild();

    // Whether a node whose subtree takes at most frames frames below this one can run without
    // them: this frame has no child and the frames after it, as many as the subtree would take,
    // are there and free, so that the subtree would take them one after the other. A subtree
    // run that way fails on the last frames of the block exactly when it would with its frames.
    // Without second chains the frames in use form one chain from the bottom frame, so after
    // the last one of it every frame is free. Leaf second chains (not in m_seconds) do not
    // change that: each was taken right after the frame its owner's chain goes on with, so the
    // chain's last frame comes after it. A restored second chain is never a leaf.
    bool HoldsFastRun(int frames) const
    {
        return m_next == nullptr && m_index + frames < kFramesPerBlock &&
               (m_base->m_seconds == 0 || FramesFreeAfter(frames));
    }
    // Whether every frame after this one is free: it ends the chain, and no second chain is in
    // use (see HoldsFastRun).
    bool EndsFreeFrames() const { return m_next == nullptr && m_base->m_seconds == 0; }
    // Whether none of the frames frames after this one is a sentinel.
    bool ClearOfSentinels(int frames) const { return m_index + frames < kFramesPerBlock - kSentinelFrames; }
    // HoldsFastRun once the chain of this frame's child has ended: asked only where the block
    // has no second chains in use, since the frames after that chain may not be free.
    bool HoldsFastRunOnceFree(int frames) const
    {
        return m_index + frames < kFramesPerBlock && m_base->m_seconds == 0;
    }
    // A frame that a node run without frames leaves when it suspends: the frame offset places
    // after this one, the child of the frame before it, as AddStack would have made it, with its
    // state and result (owned). Where such a run may take frames, frames come one after the
    // other (HoldsFastRun), so a frame's place tells which it is.
    TeskStack* Materialize(int offset, TeskInstr* instr, bool block, int state, TeskVar* var)
    {
        TeskStack* frame = this + offset;
        TeskStack* parent = frame - 1;
        frame->Take(parent, instr, block);
        frame->m_prog = m_prog;
        frame->m_state = state;
        frame->m_var = var;
        parent->m_next = frame;
        return frame;
    }
    // Frees the child, a frame that Materialize made as the scope of variables the caller keeps
    // (they are not deleted with it); it has no children.
    void ReleaseScope()
    {
        TeskStack* scope = m_next;
        scope->m_listVar = nullptr;
        scope->Clear();
        m_next = nullptr;
    }
    // Makes the frame that a run without frames left offset places after this one (the child
    // of the frame before it, as Materialize makes it) the child of parent instead: for a part
    // whose own frame comes after frames its node takes before it runs (the block of a try
    // statement, on the frame before the frames of its clauses).
    void MoveFastChild(int offset, TeskStack* parent)
    {
        TeskStack* frame = this + offset;
        if (frame[-1].m_next != frame)
            return;
        frame[-1].m_next = nullptr;
        frame->m_prev = parent;
        parent->m_next = frame;
    }
    // Whether the frame offset places after this one is among the last ten of its block.
    bool IsSentinelAt(int offset) const { return this[offset].m_bOver; }
    // Makes this frame one that runs an external function, as AddStackEOX does.
    void SetExternal(TeskCall* call)
    {
        m_call = call;
        m_bFunc = true;
        m_base->m_waiting = m_index;
    }
    // The result of a node run without frames: what Return would leave.
    void SetFastResult(TeskVar* var)
    {
        SetVar(var);
        if (m_next2 != nullptr)
        {
            DeleteChain(m_next2);
            m_next2 = nullptr;
        }
    }

    // Puts the variable in the nearest scope: most often this frame's, still empty (the
    // parameters of a call, a loop's variable).
    void AddVar(TeskVar* var)
    {
        if (m_bBlock && m_listVar == nullptr)
            m_listVar = var;
        else
            AddVarToScope(var);
    }
    TeskVar* FindVar(TeskToken* token, bool update = false);
    TeskVar* FindVar(const char* name);
    // Compiled code finds its variables by number, several times per step.
    TeskVar* FindVar(int32_t ident, bool update = false)
    {
        for (TeskStack* p = this; p != nullptr; p = p->m_prev)
            for (TeskVar* v = p->m_listVar; v != nullptr; v = v->GetNext())
                if (v->GetUniqNum() == ident)
                {
                    // Only references and instances are refreshed by the game.
                    if (update && v->GetType() >= TeskTypArrayBody)
                        v->Maj(TeskShared().run.user, false);
                    return v;
                }
        return nullptr;
    }
    TeskVar* CopyVar(TeskToken* token, bool update = false);
    TeskVar* GetVarList() { return m_listVar; }
    // The variable of that name in the nearest scope, where a declaration of this frame put it.
    TeskVar* FindBlockVar(const char* name);

    int GetState() const { return m_state; }
    bool SetState(int n, int limit = 0)
    {
        m_state = n;
        int timer = --TeskShared().run.timer;
        return !IsSpare() && timer > limit;
    }
    bool IncState(int limit = 0) { return SetState(m_state + 1, limit); }
    bool IfStep()
    {
        if (TeskShared().run.initTimer > 0 || m_step++ > 0)
            return false;
        return true;
    }
    static void SetTimer(int n);
    static int GetTimer();
    // The run state at the start of a run step.
    static void Reset(void* user)
    {
        TeskRunState& run = TeskShared().run;
        run.tryDepth = 0;
        run.callsAbandoned = false;
        run.timer = run.initTimer;
        run.error = 0;
        run.labelBreak.Empty();
        run.user = user;
    }

    void SetBreak(int kind, const char* label);
    // SetBreak for a return, which every call of a function ends with: the value of this frame
    // becomes the one returned.
    void SetReturn()
    {
        TeskRunState& run = TeskShared().run;
        run.error = -3;
        run.labelBreak.Empty();
        delete run.retVar;
        run.retVar = m_var;
        m_var = nullptr;
    }
    // A loop asks these whenever a part of it stops, most often when the run suspends: that
    // answer is inline.
    bool BreakReturn(TeskStack* child, const char* label = nullptr)
    {
        int error = TeskShared().run.error;
        return (error == -1 || error == -2) && BreakReturnAt(child, label);
    }
    bool IfContinue(int state, const char* label)
    {
        return TeskShared().run.error == -2 && ContinueAt(state, label);
    }
    bool GetRetVar(bool value);

    static bool IsOk() { return TeskShared().run.error == 0; }
    static int GetError() { return TeskShared().run.error; }
    static int GetError(int& start, int& end);
    static void SetError(int code, const TeskToken* token = nullptr);
    static void ResetError(int code, int start, int end);
    static void SetPosError(const TeskToken* token)
    {
        TeskRunState& run = TeskShared().run;
        run.start = token->GetStart();
        run.end = token->GetEnd();
    }

    void SetBotCall(TeskProgram* program)
    {
        m_prog = program;
        m_bFunc = true;
    }
    TeskProgram* GetBotCall(bool first = false);
    static void* GetPUser() { return TeskShared().run.user; }

    // Defined with the call node, the one that calls it.
    bool ExecuteCall(int32_t& ident, TeskToken* token, TeskVar** args, TeskTypResult& type);
    void RestoreCall(int32_t& ident, TeskToken* token, TeskVar** args);
    bool Execute();
    TeskStack* RestoreStack(TeskInstr* instr = nullptr);
    TeskStack* RestoreStack2();
    TeskStack* RestoreStackEOX(TeskCall* call);
    // Marks a saved state whose frames do not fit the tree being restored.
    static void RestoreFailed();

    // Runs one evaluation to its end on a temporary stack bound to the program: step is called
    // with the bottom frame until it answers true or an error is set. With keepError an error
    // of the evaluation stays the run's error; otherwise the run state is given back as it was
    // (a destructor never disturbs the run around it). True when it finished without error.
    static bool RunNested(TeskProgram* program, const std::function<bool(TeskStack*&)>& step, bool keepError,
                          const TeskToken* where);

    bool SaveState(TeskStateFile& file);
    static bool RestoreState(TeskStack* parent, TeskStateFile& file, TeskStack*& frame);

    bool GetRunPos(const char*& name, int& start, int& end);
    TeskVar* GetStackVars(const char*& name, int level);

    // The child of a frame whose external function has finished.
    static TeskStack* DoneMarker() { return &s_doneMarker; }
    // True for the spare frame handed out when a block has no free frame left.
    bool IsSpare() const { return this == m_base + kFramesPerBlock; }

    // The frame's two chains (the first may be DoneMarker()).
    TeskStack* GetChild() { return m_next; }
    TeskStack* GetSecondChild() { return m_next2; }
    // Whether the restore walk reached every frame of the block that is in use (a reached
    // frame has its program again): a frame it did not reach fits no node of the tree.
    bool AllRestored() const;
    // Whether a frame of this frame's block runs code of the program.
    bool UsesProgram(const TeskProgram* program) const;
    // Whether a frame of this frame's block is the call of a synchronized method of the class
    // (waiting for the class's lock there, or holding it).
    bool RunsSynchronized(const TeskClass* pClass) const;

private:
    TeskStack() = default;
    TeskStack(const TeskStack&) = delete;
    TeskStack& operator=(const TeskStack&) = delete;
    ~TeskStack() = default;

    TeskStack* FreeFrameAfter(TeskInstr* instr);
    // StackOver on a sentinel: sets the error.
    bool StackOverAt();
    // BreakReturn and IfContinue past a break or continue of some loop.
    bool BreakReturnAt(TeskStack* child, const char* label);
    bool ContinueAt(int state, const char* label);
    // AddVar past its usual case.
    void AddVarToScope(TeskVar* var);
    // Whether the given number of frames after this one are free.
    bool FramesFreeAfter(int frames) const;
    // AddStack when the next frame of the block is taken: the first free one after it.
    TeskStack* AddStackAfter(TeskInstr* instr, bool block);
    // Makes this free frame the child of the parent.
    void Take(TeskStack* parent, TeskInstr* instr, bool block)
    {
        m_prev = parent;
        m_state = 0;
        m_step = 0;
        m_bBlock = block;
        m_instr = instr;
        m_prog = parent->m_prog;
        m_call = nullptr;
        m_bFunc = false;
    }
    // This frame's result becomes the child's (the child forgets it).
    void TakeVar(TeskStack* child)
    {
        TeskVar* var = child->m_var;
        child->m_var = nullptr;
        delete m_var;
        m_var = var;
    }
    // Return, and with drop set the deletion of the child chains.
    bool Hand(TeskStack* child, bool drop)
    {
        if (IsSpare())
            return false;
        if (child == this)
            return true;
        TakeVar(child);
        if (drop && m_next != nullptr)
        {
            if (m_next != DoneMarker())
                DeleteChain(m_next);
            m_next = nullptr;
        }
        if (drop && m_next2 != nullptr)
        {
            DeleteChain(m_next2);
            m_next2 = nullptr;
        }
        return TeskShared().run.error == 0;
    }
    // Reads a chain of frames below the owner (its child, or with second its second child; no
    // owner: into a new block).
    static bool ReadChain(TeskStack* owner, bool second, TeskStateFile& file, TeskStack*& first);
    // Frees this frame. What Take sets is left as it is: a free frame is known by its missing
    // parent alone.
    void Clear()
    {
        if (m_var != nullptr)
        {
            delete m_var;
            m_var = nullptr;
        }
        if (m_listVar != nullptr)
        {
            delete m_listVar;
            m_listVar = nullptr;
        }
        m_next = nullptr;
        m_next2 = nullptr;
        m_prev = nullptr;
        m_prog = nullptr;
        if (m_second != 0)
            ForgetSecond();
    }
    // Clear of the first frame of a second chain: the block counts one fewer.
    void ForgetSecond();
    // Frees a chain along the child links without recursion (second chains are few and
    // short); inline, as every node that hands its value on frees its frames.
    static void DeleteChain(TeskStack* frame)
    {
        while (frame != nullptr && frame != DoneMarker())
        {
            TeskStack* next = frame->m_next;
            if (frame->m_next2 != nullptr)
                DeleteChain(frame->m_next2);
            frame->Clear();
            frame = next;
        }
    }

    // A block holds a thousand frames: the fields are ordered so that a frame takes no padding.
    TeskStack* m_next = nullptr;    // frame of the sub-node in progress, or DoneMarker()
    TeskStack* m_next2 = nullptr;   // second chain (new expressions, try statements)
    TeskStack* m_prev = nullptr;    // the frame that made this one; null when free
    TeskVar* m_var = nullptr;       // the value computed by the node (owned)
    TeskVar* m_listVar = nullptr;   // variables declared in this frame's scope (owned list)
    TeskProgram* m_prog = nullptr;  // the program whose code runs in this frame
    TeskInstr* m_instr = nullptr;   // the node that owns the frame
    TeskCall* m_call = nullptr;     // the external function run in this frame
    TeskStack* m_base = nullptr;    // frame 0 of this frame's block
    int m_state = 0;                // how far the node of this frame has got
    int m_step = 0;                 // counter of IfStep
    int m_index = 0;                // the frame's place in its block
    int16_t m_seconds = 0;          // in frame 0: the second chains of the block in use, but
                                    // leaf ones (AddStack2)
    int16_t m_leafSeconds = 0;      // in frame 0: the leaf ones
    bool m_bBlock = false;          // the frame opens a scope
    bool m_bOver = false;           // one of the last frames of the block (a sentinel)
    bool m_bFunc = false;           // the base of a function call, or an external function
    int8_t m_second = 0;            // the frame is the first of a second chain (AddStack2):
                                    // 1, or kLeafSecond for a leaf one
    int m_waiting = 0;              // in frame 0: the place of the frame that took an external
                                    // function last (the one that waits, while it is in use)

    static constexpr int8_t kLeafSecond = 2; // see m_second
    static TeskStack s_doneMarker; // the child of a frame whose external function has finished
};
