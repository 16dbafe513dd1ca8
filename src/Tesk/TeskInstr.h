// Instruction nodes: the base of the tree, statement dispatch, blocks and statement lists.
#pragma once

#include "Tesk/TeskString.h"
#include "Tesk/TeskToken.h"
#include "Tesk/TeskTypResult.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>

class TeskCStack;
class TeskStack;
class TeskVar;

class TeskInstr
{
public:
    TeskInstr();
    virtual ~TeskInstr();
    TeskInstr(const TeskInstr&) = delete;
    TeskInstr& operator=(const TeskInstr&) = delete;
    // A compile makes thousands of nodes, and a program's deletion frees them: their memory is
    // the values' (nodes larger than its blocks take their own).
    static void* operator new(size_t size);
    static void operator delete(void* block, size_t size);

    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    static TeskInstr* CompileArray(TeskToken*& p, TeskCStack* stack, TeskTypResult type, bool first = true);

    virtual bool Execute(TeskStack*& pj);
    virtual bool Execute(TeskStack*& pj, TeskVar* var);
    // Execute for a caller that replaces the value unseen where the budget stays above limit
    // when the node completes (kValueKept: it never does): a node may then leave none, and the
    // frame keeps what it held. A node that resumes on its frames skips making a value so.
    static constexpr int kValueKept = INT32_MAX;
    virtual bool ExecuteDiscarded(TeskStack*& pj, int limit) { (void)limit; return Execute(pj); }
    virtual void RestoreState(TeskStack*& pj, bool main);
    virtual bool ExecuteVar(TeskVar*& var, TeskCStack*& pile);
    virtual bool ExecuteVar(TeskVar*& var, TeskStack*& pile, TeskToken* prevToken, bool step, bool extend);
    virtual void RestoreStateVar(TeskStack*& pile, bool main);
    virtual bool CompCase(TeskStack*& pj, int value);
    // A subtree that can run without frames (see CanRunFast) runs as Execute would on the
    // frame depth frames below pj (0: pj itself), with the same steps, calls and errors, but
    // without frames: true when it completed, with its value (owned by the caller, null for
    // none). False when it stopped on an error, or suspended: then it has left the frames that
    // Execute would have left, in the frames of the block after that frame.
    virtual bool Evaluate(TeskStack* pj, int depth, TeskVar*& value);
    // The same, but the value may be one that the caller only reads before anything else runs
    // (the variable itself, a constant of the node): owned tells whether the caller deletes it.
    virtual bool EvaluateRead(TeskStack* pj, int depth, TeskVar*& value, bool& owned);
    // The same for a caller that throws the value away: a node may then skip making it.
    virtual bool EvaluateDiscarded(TeskStack* pj, int depth);
    // Evaluate for a caller that replaces the value unseen where the budget stays above limit
    // when the node completes (ExecuteDiscarded's limit): a node may then leave none (null).
    virtual bool EvaluateLimited(TeskStack* pj, int depth, TeskVar*& value, int limit)
    {
        (void)limit;
        return Evaluate(pj, depth, value);
    }
    // The steps Evaluate counts where it completes, when they are always the same; -1 when not.
    virtual int FixedSteps() const { return -1; }
    // The same for a condition, whose caller tests whether it holds: a node that can tell that
    // without making its value leaves none (pending set); the caller makes it (TeskTruthValue)
    // only where the value must be kept, on a frame or as a node's own value.
    virtual bool EvaluateTest(TeskStack* pj, int depth, TeskVar*& value, bool& holds, bool& pending);
    // Execute for such a condition on pj: true when it completed, with holds; pending when run
    // without frames and its value is left to make (pj then holds none), which only a caller
    // that may defer it allows (one whose next part would replace the value without frames).
    bool ExecuteTest(TeskStack*& pj, bool& holds, bool& pending, bool defer);
    // Execute on a frame where a condition's value is pending: the value is made on it before
    // the node runs with frames or when the node stops; a node completing without frames
    // replaces it, as its value would have.
    inline bool ExecuteAfterTest(TeskStack*& pj, bool holds);
    // Execute, without its virtual call where the node's whole subtree runs without frames:
    // for the parts that loops run at every iteration.
    bool ExecutePart(TeskStack*& pj);
    // Evaluate, with its value handed to the frame as Return hands it.
    inline bool ExecuteFast(TeskStack* pj);
    // Whether ExecutePart runs the node's whole subtree without frames on pj.
    bool RunsFast(TeskStack* pj) const { return m_fastFrames > 0 && CanRunFast(pj); }
    // Whether RunsFast will hold on pj once the chain of its child has ended, where the run's
    // state stays as it is meanwhile (false where the block has second chains in use).
    inline bool RunsFastOnceFree(const TeskStack* pj) const;
    // ExecuteTest and ExecuteAfterTest where the node is known to run without frames.
    inline bool ExecuteTestFast(TeskStack* pj, bool& holds, bool& pending);
    inline bool ExecuteAfterTestFast(TeskStack* pj, bool holds);
    // A link of an access chain (field or index) that cannot suspend resolves without frames as
    // its ExecuteVar would: index is the link's index value, computed (and its step counted)
    // when null; prevToken is where errors point, passed on to the next link.
    virtual bool ResolveFast(TeskVar*& var, TeskStack* pj, TeskToken*& prevToken, bool extend, TeskVar*& index,
                             bool& ownsIndex);
    // Whether the subtree, run without frames, changes no variable: a value read before it is
    // the same after it.
    bool IsPure() const { return m_pure; }
    // Whether the subtree changes no variable of the program's frames that is reached without
    // a chain (a local or a parameter): pure, or a call of a host function with pure arguments,
    // which gets copies of them and reaches no variable of the frames.
    bool KeepsFrameVariables() const { return m_pure || m_keepsFrameVariables; }
    // Whether the node never stops with an error (a literal).
    bool NeverFails() const { return m_neverFails; }
    // Whether the subtree, run without frames, may suspend: it tests the budget (a condition,
    // a comma list) or calls a host function, which may ask to be called again. A node that
    // stops so sets it after SetFast; SetFast passes it on from the children.
    bool MaySuspend() const { return m_maySuspend; }

    // Frames that the node's subtree takes at most below the frame it runs on, when it can run
    // without them; 0 when it cannot.
    int GetFastFrames() const { return m_fastFrames; }
    // Marks the node as able to run without frames when every given child can (null children
    // are left out): own is the frames the node takes itself.
    void SetFast(int own, std::initializer_list<const TeskInstr*> children);
    // The same for the children of a list linked through m_next.
    void SetFastList(int own, const TeskInstr* first);
    // Whether the node, run as a whole on pj, would run without frames there (CanRunFast).
    bool RunsFastOn(TeskStack* pj) const { return m_fastFrames > 0 && CanRunFast(pj); }
    // Marks a node that calls a function of the host: it runs without frames only while the
    // host's registry stays as it was when the node was compiled.
    void SetCallsHost();
    // A statement that can start without frames where it runs on a real frame, and takes its
    // frames on the way where a part of it cannot do without (frames: what the parts without
    // frames take at most). Such a statement runs without frames only at the top of a run
    // without frames, never inside another node run that way.
    void SetFastEntry(int frames);

    // The type of the value an argument gives, as compiled: the restore walk refuses a saved
    // argument of another family (see TeskSameFamily); -1 where it is not kept.
    void SetValueType(int type) { m_valueType = static_cast<int8_t>(type >= 0 && type <= INT8_MAX ? type : -1); }
    int GetValueType() const { return m_valueType; }

    void SetToken(const TeskToken* token) { m_token = *token; }
    TeskToken* GetToken() { return &m_token; }
    int GetTokenType() const { return m_token.GetType(); }
    bool IsOfClass(const char* name) const { return std::strcmp(m_nodeName, name) == 0; }
    void AddNext(TeskInstr* node);
    void AddNext3(TeskInstr* node);
    void AddNext3b(TeskInstr* node);
    TeskInstr* GetNext() { return m_next; }
    TeskInstr* GetNext3() { return m_next3; }
    TeskInstr* GetNext3b() { return m_next3b; }
    void SetNext2b(TeskInstr* node) { m_next2b = node; }
    TeskInstr* GetNext2b() { return m_next2b; }

    // Label levels of the loops and switches around the point being compiled.
    static void IncLvl(const TeskString& label);
    static void IncLvl();
    static void DecLvl();
    static bool ChkLvl(const TeskString& label, int keyword);

    // Deletes a child node. Trees can be deep along their chains (long statement lists,
    // long operator chains): children are deleted from a work list, not by recursion.
    static void DeleteNode(TeskInstr* node);

private:
    friend class TeskFastParts;
    // Adds a child's frames and host calls to the node's; false when the child cannot run
    // without frames.
    bool AddFastChild(const TeskInstr* child, int& frames);

protected:
    // The frame of this node for the restore walk: none when the node is not the running one
    // (main flag clear) or had not started.
    TeskStack* RestoredFrame(TeskStack*& pj, bool main);

    // Most of a program's steps are spent in expressions that cannot suspend while the budget
    // is counted (no calls, no new objects) and whose values are numbers, booleans and strings.
    // Started afresh on a frame, such a subtree leaves no frame behind when it completes, and
    // when it fails outside a try statement the program stops and what it left does not count:
    // then it is run as plain calls, without its frames. The values then die in another order,
    // which only a reference could tell (through its class's destructor).
    bool CanRunFast(TeskStack* pj) const;


    TeskToken m_token;               // the token the node stands for; its position is the node's
    // The node class's name, for diagnosis only: a literal, since every node of every compile
    // has one.
    const char* m_nodeName = "TeskInstr";
    TeskInstr* m_next = nullptr;     // next statement, argument or list element (owned)
    TeskInstr* m_next2b = nullptr;   // next declarator of one declaration (owned)
    TeskInstr* m_next3 = nullptr;    // next link of an access chain or initialiser list (owned)
    TeskInstr* m_next3b = nullptr;   // next dimension of an array declaration (owned)
    int m_fastFrames = 0;            // see GetFastFrames
    bool m_pure = false;             // see IsPure
    bool m_keepsFrameVariables = false; // see KeepsFrameVariables
    bool m_neverFails = false;       // see NeverFails
    // The node, run without frames on a real frame, leaves what it leaves with frames also when
    // it fails: it may run so inside a protected block, where a failure is caught and what the
    // failed nodes left stays in the frames.
    bool m_exactFailure = false;
    int m_hostGeneration = 0;        // registry generation the subtree's host calls need, 0: none
    int16_t m_entryFrames = 0;       // see SetFastEntry (fewer than a block's frames)
    int8_t m_valueType = -1;         // see SetValueType (a type id)
    bool m_maySuspend = false;       // see MaySuspend
};

// The value of a comparison: a new unnamed boolean.
inline TeskVar* TeskTruthValue(bool holds);

// Whether a type is one of the values a subtree run without frames may handle.
inline bool TeskIsScalarType(int type)
{
    return type == TeskTypInt || type == TeskTypFloat || type == TeskTypBoolean || type == TeskTypString;
}

// The restore walk gives a declared variable of the frame's scope its unique number back; a
// missing variable (when required) or one of another kind than the declaration (-1: any)
// marks the saved state as not fitting the tree.
void TeskRestoreVar(TeskStack* frame, const TeskString& name, const TeskTypResult& type, int32_t ident,
                    bool required = true);

// The restore walk of a node that chose a branch by the value on its frame: that value; a
// value that is no number or boolean does not fit the node.
int32_t TeskRestoredChoice(TeskStack* frame);

// Counts how deeply constructs nest while compiling, so that a text of thousands of nested
// parentheses or blocks gets a compile error instead of exhausting the compiler's own stack.
class TeskNesting
{
public:
    // Nesting deeper than this is refused. Real programs nest a few dozen levels; each level
    // costs the compiler about fifteen native frames.
    static constexpr int kMaxDepth = 256;

    TeskNesting();
    ~TeskNesting();
    TeskNesting(const TeskNesting&) = delete;
    TeskNesting& operator=(const TeskNesting&) = delete;
    // False, with a compile error at the token, when the limit is passed.
    bool Check(TeskCStack* stack, TeskToken* token);
};

// A node that runs a list of parts on a frame of its own (statements, a comma list): without
// frames as far as its parts can, and with its frame for the rest.
class TeskPartsNode : public TeskInstr
{
public:
    bool Execute(TeskStack*& pj) override;
    bool Evaluate(TeskStack* pj, int depth, TeskVar*& value) override;

protected:
    // The parts without frames (see TeskRunPartsFast).
    virtual bool RunFast(TeskStack* pj, int depth, TeskVar*& value, TeskInstr*& next) = 0;
    // Execute with frames, from the state the frame holds.
    virtual bool ExecuteFramed(TeskStack*& pj) = 0;

    bool m_valueDiscarded = false; // a list's value no caller reads (TeskListInstr::SetValueDiscarded)
};

class TeskListInstr : public TeskPartsNode
{
public:
    TeskListInstr();
    ~TeskListInstr() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack, bool local = true);
    void RestoreState(TeskStack*& pj, bool main) override;
    // The list is a function's body, whose value no caller reads (a call hands on the value of
    // a "return" only, and an entry's is not read): run without frames, it makes none.
    void SetValueDiscarded() { m_valueDiscarded = true; }
    TeskInstr* GetFirst() { return m_instr; }
    // The list's last statement runs as one whose value the caller discards above limit: what
    // the caller found before the list ran (see TeskFor::BodyValueLimit) holds after it.
    bool ExecuteDiscarded(TeskStack*& pj, int limit) override;
    bool EvaluateLimited(TeskStack* pj, int depth, TeskVar*& value, int limit) override;

private:
    friend class TeskPartsNode;
    bool RunFast(TeskStack* pj, int depth, TeskVar*& value, TeskInstr*& next) override;
    // RunFast on the list's frame where its value is discarded.
    bool RunFastDiscarded(TeskStack* pj, TeskVar*& value, TeskInstr*& next);
    template <bool DiscardsLast>
    bool RunParts(TeskStack* pj, int depth, TeskVar*& value, TeskInstr*& next, int limit = kValueKept);
    bool ExecuteFramed(TeskStack*& pj) override;
    // ExecuteFramed, with limit for the last statement.
    [[gnu::always_inline]] inline bool RunFramed(TeskStack*& pj, int limit);

    TeskInstr* m_instr = nullptr; // the first statement; the others follow through m_next
};

// Marks a node whose parts (a list linked through m_next) can run without frames: all of them
// (SetFastList), or some of them at the top of such a run (SetFastEntry), own frames added.
void TeskMarkFastParts(TeskInstr* node, int own, TeskInstr* first);

// The parts of a list node (statements, or the expressions of a comma list) run without frames
// as the node runs them on its frame: with its state counting the parts done, the budget
// counted (tested when tested is set) between two parts, and the value of the last part kept.
// True when all of them ran, with the last one's value; false when one stopped, or when part
// next cannot run without its frames: then the node's frame (instr, block) is made as the
// framed run leaves it. With DiscardsLast the last part makes no value (value is then null).
// Lists of one part (a block of one statement, a loop's increment) run it inline. Without
// DiscardsLast, the last part runs with limit (EvaluateLimited) where one is given.
template <bool DiscardsLast = false>
inline bool TeskRunPartsFast(TeskStack* pj, int depth, TeskInstr* first, TeskInstr* instr, bool block, bool tested,
                             TeskVar*& value, TeskInstr*& next, int limit = TeskInstr::kValueKept);
// TeskRunPartsFast for one part that can run without frames.
template <bool DiscardsLast>
bool TeskRunOnePartFast(TeskStack* pj, int depth, TeskInstr* part, TeskInstr* instr, bool block, TeskVar*& value,
                        int limit);
// TeskRunPartsFast for the others.
template <bool DiscardsLast>
bool TeskRunPartsFastList(TeskStack* pj, int depth, TeskInstr* first, TeskInstr* instr, bool block, bool tested,
                          TeskVar*& value, TeskInstr*& next, int limit);

// The parts a loop runs at every iteration, gathered once: whether all of them (each able to run
// without frames as a whole) can run so on a frame, as CanRunFast would find for each of them
// at its start. Within an iteration that holds for the later parts once it held for the first
// (those before them completed, and left no frames), as long as the host functions and the run
// mode stay as they were.
class TeskFastParts
{
public:
    void Gather(std::initializer_list<const TeskInstr*> parts);
    inline bool RunOn(TeskStack* pj) const;
    // Whether the host functions the parts call and the run mode are still as RunOn found them.
    inline bool StillHold() const;
    // Whether the registry of host functions is still the one the parts need: the one condition
    // of StillHold that a run can change (a host function may register another).
    inline bool SameHosts() const;

private:
    bool m_all = false;        // every part can run without frames as a whole
    int m_frames = 0;          // the frames of the part that takes most
    bool m_exact = true;       // every part may run so inside a protected block
    int m_hostGeneration = 0;  // the host registry the parts need, 0: none
};

// Compile-only: a braced block, or a single statement.
class TeskBlock
{
public:
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack, bool local = true);
    static TeskInstr* CompileBlkOrInst(TeskToken*& p, TeskCStack* stack, bool local = false);
};

#include "Tesk/TeskCall.h"
#include "Tesk/TeskStack.h"

inline void TeskInstr::SetFastEntry(int frames)
{
    static_assert(TeskStack::kFramesPerBlock <= INT16_MAX, "entry frames fit their field");
    m_entryFrames = static_cast<int16_t>(frames < TeskStack::kFramesPerBlock ? frames : 0);
}

inline TeskVar* TeskTruthValue(bool holds)
{
    return new TeskVarBoolean(holds);
}

inline bool TeskInstr::ExecuteFast(TeskStack* pj)
{
    TeskVar* value = nullptr;
    if (!Evaluate(pj, 0, value))
        return false;
    pj->SetFastResult(value);
    return true;
}

inline bool TeskInstr::ExecutePart(TeskStack*& pj)
{
    if (RunsFast(pj))
        return ExecuteFast(pj);
    return Execute(pj);
}

inline bool TeskInstr::ExecuteAfterTestFast(TeskStack* pj, bool holds)
{
    if (ExecuteFast(pj))
        return true;
    pj->SetVar(TeskTruthValue(holds));
    return false;
}

inline bool TeskInstr::ExecuteAfterTest(TeskStack*& pj, bool holds)
{
    // A whole subtree that can run without frames runs as its Execute would.
    if (m_fastFrames > 0 && CanRunFast(pj))
        return ExecuteAfterTestFast(pj, holds);
    pj->SetVar(TeskTruthValue(holds));
    return Execute(pj);
}

inline bool TeskInstr::ExecuteTestFast(TeskStack* pj, bool& holds, bool& pending)
{
    TeskVar* value = nullptr;
    if (!EvaluateTest(pj, 0, value, holds, pending))
        return false;
    pj->SetFastResult(value);
    return true;
}

inline bool TeskInstr::ExecuteTest(TeskStack*& pj, bool& holds, bool& pending, bool defer)
{
    pending = false;
    if (!defer || !CanRunFast(pj))
    {
        if (!ExecutePart(pj))
            return false;
        holds = pj->GetVal() == 1;
        return true;
    }
    return ExecuteTestFast(pj, holds, pending);
}

template <bool DiscardsLast>
inline bool TeskRunPartsFast(TeskStack* pj, int depth, TeskInstr* first, TeskInstr* instr, bool block, bool tested,
                             TeskVar*& value, TeskInstr*& next, int limit)
{
    if (first == nullptr || first->GetNext() != nullptr || first->GetFastFrames() == 0)
        return TeskRunPartsFastList<DiscardsLast>(pj, depth, first, instr, block, tested, value, next, limit);
    next = nullptr;
    return TeskRunOnePartFast<DiscardsLast>(pj, depth, first, instr, block, value, limit);
}

inline bool TeskFastParts::SameHosts() const
{
    return m_hostGeneration == 0 || m_hostGeneration == TeskCall::Generation();
}

inline bool TeskFastParts::StillHold() const
{
    const TeskSharedState& shared = TeskShared();
    return shared.run.initTimer > 0 && !shared.framesAlways && SameHosts();
}

inline bool TeskFastParts::RunOn(TeskStack* pj) const
{
    const TeskRunState& run = TeskShared().run;
    return m_all && run.error == 0 && (run.tryDepth == 0 || m_exact) && StillHold() && pj->HoldsFastRun(m_frames);
}

inline bool TeskInstr::CanRunFast(TeskStack* pj) const
{
    const TeskSharedState& shared = TeskShared();
    const TeskRunState& run = shared.run;
    int frames = m_fastFrames > 0 ? m_fastFrames : m_entryFrames;
    // A node resumed on its frames fails on its frame's child.
    return frames > 0 && pj->GetChild() == nullptr && run.initTimer > 0 && run.error == 0 && (run.tryDepth == 0 || m_exactFailure) &&
           !shared.framesAlways &&
           (m_hostGeneration == 0 || m_hostGeneration == TeskCall::Generation()) && pj->HoldsFastRun(frames);
}

inline bool TeskInstr::RunsFastOnceFree(const TeskStack* pj) const
{
    // CanRunFast's conditions but the child.
    const TeskSharedState& shared = TeskShared();
    const TeskRunState& run = shared.run;
    return m_fastFrames > 0 && run.initTimer > 0 && run.error == 0 && (run.tryDepth == 0 || m_exactFailure) &&
           !shared.framesAlways && (m_hostGeneration == 0 || m_hostGeneration == TeskCall::Generation()) &&
           pj->HoldsFastRunOnceFree(m_fastFrames);
}
