// Instruction nodes: the base of the tree, statement dispatch, blocks and statement lists.
#include "Tesk/TeskInstr.h"

#include "Tesk/TeskAssert.h"
#include "Tesk/TeskCStack.h"
#include "Tesk/TeskCall.h"
#include "Tesk/TeskClass.h"
#include "Tesk/TeskControlInstr.h"
#include "Tesk/TeskDeclInstr.h"
#include "Tesk/TeskErrors.h"
#include "Tesk/TeskExceptInstr.h"
#include "Tesk/TeskFunction.h"
#include "Tesk/TeskObjectInstr.h"
#include "Tesk/TeskSharedState.h"
#include "Tesk/TeskStack.h"
#include "Tesk/TeskVar.h"

#include <vector>

namespace
{
std::vector<TeskInstr*> g_pendingDeletes; // nodes waiting to be deleted by DeleteNode
bool g_deleting = false;                  // DeleteNode is draining the list
} // namespace

// The base -----------------------------------------------------------------------------------

TeskInstr::TeskInstr() = default;

// Derived nodes inherit this pair. The destructor is virtual, so size in operator delete is that
// of the complete object, and the block goes back under the same size it was taken with, even when
// deleted through a TeskInstr pointer.
void* TeskInstr::operator new(size_t size)
{
    return TeskVarPool::Take(size);
}

void TeskInstr::operator delete(void* block, size_t size)
{
    TeskVarPool::Give(block, size);
}

// A node owns what hangs on these four links. They go through DeleteNode instead of a plain
// delete, so a long chain does not nest one destructor call per node.
TeskInstr::~TeskInstr()
{
    DeleteNode(m_next);
    DeleteNode(m_next2b);
    DeleteNode(m_next3);
    DeleteNode(m_next3b);
}

// Deletes a tree without deep recursion. The outermost call drains the list; calls made by the
// destructors it runs find g_deleting set and merely add their node. For a chain of 10000
// statements linked by m_next, each destructor queues the next one and returns, so the native
// stack stays flat.
void TeskInstr::DeleteNode(TeskInstr* node)
{
    if (node == nullptr)
        return;
    g_pendingDeletes.push_back(node);
    if (g_deleting)
        return;
    g_deleting = true;
    while (!g_pendingDeletes.empty())
    {
        TeskInstr* p = g_pendingDeletes.back();
        // Taken off before the delete: the destructor pushes the node's own links on the same
        // vector, and a pop afterwards would remove one of those instead.
        g_pendingDeletes.pop_back();
        delete p;
    }
    g_deleting = false;
}

bool TeskInstr::Execute(TeskStack*&)
{
    TESK_ASSERT(false && "Execute on a node that has none");
    return false;
}

// Runs the node and copies its result into var. When the run is suspended or stopped var keeps its
// old value, and so it does when the node finishes without a value.
bool TeskInstr::Execute(TeskStack*& pj, TeskVar* var)
{
    if (!Execute(pj))
        return false;
    if (pj->GetVar() != nullptr)
        var->SetVal(pj->GetVar());
    return true;
}

void TeskInstr::RestoreState(TeskStack*&, bool)
{
    TESK_ASSERT(false && "RestoreState on a node that has none");
}

bool TeskInstr::ExecuteVar(TeskVar*&, TeskCStack*&)
{
    TESK_ASSERT(false && "ExecuteVar on a node that has none");
    return false;
}

bool TeskInstr::ExecuteVar(TeskVar*&, TeskStack*&, TeskToken*, bool, bool)
{
    TESK_ASSERT(false && "ExecuteVar on a node that has none");
    return false;
}

void TeskInstr::RestoreStateVar(TeskStack*&, bool)
{
    TESK_ASSERT(false && "RestoreStateVar on a node that has none");
}

bool TeskInstr::Evaluate(TeskStack*, int, TeskVar*&)
{
    TESK_ASSERT(false && "Evaluate on a node that has none");
    return false;
}

// Fallback for nodes with no cheaper way to drop their value: it is computed in full and deleted
// here, because Evaluate hands ownership to its caller. A null value is fine for delete.
bool TeskInstr::EvaluateDiscarded(TeskStack* pj, int depth)
{
    TeskVar* value = nullptr;
    if (!Evaluate(pj, depth, value))
        return false;
    delete value;
    return true;
}

bool TeskInstr::ResolveFast(TeskVar*&, TeskStack*, TeskToken*&, bool, TeskVar*&, bool&)
{
    TESK_ASSERT(false && "ResolveFast on a node that has none");
    return false;
}

bool TeskInstr::EvaluateRead(TeskStack* pj, int depth, TeskVar*& value, bool& owned)
{
    // Tells the caller to delete value. What Evaluate yields belongs to the caller, so a node that
    // lends one of its variables instead has to override this method.
    owned = true;
    return Evaluate(pj, depth, value);
}

// Sums up whether a group of parts can run without frames. m_frames becomes the largest need, not
// the sum: parts needing 3 and 5 frames give 5. Null parts are skipped. Once m_all is false the
// other fields cover just the parts before the one that failed, so m_all has to be looked at
// first.
void TeskFastParts::Gather(std::initializer_list<const TeskInstr*> parts)
{
    m_all = true;
    for (const TeskInstr* part : parts)
    {
        if (part == nullptr)
            continue;
        // A part fails with no frame count, or when its host calls were compiled under another
        // registry generation than those of the parts before it. Generation 0 means no host call
        // was noted and agrees with any other.
        if (part->m_fastFrames == 0 ||
            (part->m_hostGeneration != 0 && m_hostGeneration != 0 && part->m_hostGeneration != m_hostGeneration))
        {
            m_all = false;
            return;
        }
        m_frames = std::max(m_frames, part->m_fastFrames);
        m_exact = m_exact && part->m_exactFailure;
        if (part->m_hostGeneration != 0)
            m_hostGeneration = part->m_hostGeneration;
    }
}

// Evaluates a condition. value stays with the caller to delete, also when the test does not hold.
bool TeskInstr::EvaluateTest(TeskStack* pj, int depth, TeskVar*& value, bool& holds, bool& pending)
{
    pending = false;
    if (!Evaluate(pj, depth, value))
        return false;
    // Just the number 1 counts as true: a missing value, 0 or 2 leaves holds false.
    holds = value != nullptr && value->GetValInt() == 1;
    return true;
}

// Adds one child's needs to the node being marked: its frames to the sum, its host generation and
// its possible suspension to the node's own. False means the node cannot run without frames as a
// whole; a null child costs nothing.
bool TeskInstr::AddFastChild(const TeskInstr* child, int& frames)
{
    if (child == nullptr)
        return true;
    if (child->m_fastFrames == 0)
        return false;
    m_maySuspend = m_maySuspend || child->m_maySuspend;
    if (child->m_hostGeneration != 0)
    {
        // Calls compiled under two registries: the subtree's calls cannot all be right.
        if (m_hostGeneration != 0 && m_hostGeneration != child->m_hostGeneration)
            return false;
        m_hostGeneration = child->m_hostGeneration;
    }
    frames += child->m_fastFrames;
    return true;
}

// Sets the number of frames the subtree would take, where 0 stands for a node that needs its
// frames. With own 1 and children of 2 and 3 the node gets 6; one child of 0 makes the whole node
// 0. Children must be marked before their parent, since their counts are read here.
void TeskInstr::SetFast(int own, std::initializer_list<const TeskInstr*> children)
{
    int frames = own;
    for (const TeskInstr* child : children)
        if (!AddFastChild(child, frames))
        {
            m_fastFrames = 0;
            return;
        }
    // A subtree larger than a block never runs without its frames.
    m_fastFrames = frames < TeskStack::kFramesPerBlock ? frames : 0;
}

// As SetFast, for children chained through m_next, such as the statements of a list. The chain
// must be complete when this runs: a statement linked later would not be counted.
void TeskInstr::SetFastList(int own, const TeskInstr* first)
{
    int frames = own;
    for (const TeskInstr* child = first; child != nullptr; child = child->m_next)
        if (!AddFastChild(child, frames))
        {
            m_fastFrames = 0;
            return;
        }
    m_fastFrames = frames < TeskStack::kFramesPerBlock ? frames : 0;
}

// Marks the node itself as a caller of host functions. If its children noted another registry
// generation, it loses the run without frames. The suspension flag set here reaches the ancestors
// when they add this node through AddFastChild.
void TeskInstr::SetCallsHost()
{
    int generation = TeskCall::Generation();
    if (m_hostGeneration != 0 && m_hostGeneration != generation)
        m_fastFrames = 0;
    m_hostGeneration = generation;
    m_maySuspend = true;
}

// During a restore, main is true for the node that was running when the state was saved. For one
// already finished the answer is null, and the caller leaves its inner nodes alone.
TeskStack* TeskInstr::RestoredFrame(TeskStack*& pj, bool main)
{
    return main ? pj->RestoreStack(this) : nullptr;
}

bool TeskInstr::CompCase(TeskStack*&, int)
{
    return false;
}

// Appends at the end of the chain, wherever in it this node stands. node may bring a chain of its
// own. The walk is linear, so a caller that adds many nodes does better to call it on the last
// one, as TeskListInstr::Compile does.
void TeskInstr::AddNext(TeskInstr* node)
{
    TeskInstr* p = this;
    while (p->m_next != nullptr)
        p = p->m_next;
    p->m_next = node;
}

void TeskInstr::AddNext3(TeskInstr* node)
{
    TeskInstr* p = this;
    while (p->m_next3 != nullptr)
        p = p->m_next3;
    p->m_next3 = node;
}

void TeskInstr::AddNext3b(TeskInstr* node)
{
    TeskInstr* p = this;
    while (p->m_next3b != nullptr)
        p = p->m_next3b;
    p->m_next3b = node;
}

// Restoring ----------------------------------------------------------------------------------

namespace
{
// Tells whether a variable found in a restored frame can be the one the program declares. Type -1
// accepts anything, and a declared short is expected as an int, the kind it is held in.
bool KindFits(TeskVar* var, const TeskTypResult& type)
{
    int want = type.GetType();
    int have = var->GetType();
    switch (want)
    {
    case -1:
        return true;
    case TeskTypShort:
        return have == TeskTypInt;
    case TeskTypArrayBody:
    case TeskTypArrayPointer:
        // An array of as many dimensions, down to the kind of its elements.
        return have == TeskTypArrayPointer && var->GetTypeRef().SameKind(type);
    // An object must be of exactly the declared class, while a pointer below may also be null or
    // point to a child class.
    case TeskTypIntrinsic:
    case TeskTypClass:
        return have == TeskTypClass && var->GetClass() == type.GetClass();
    case TeskTypPointer:
        if (have != TeskTypPointer && have != TeskTypNullPointer)
            return false;
        // A missing class on either side leaves nothing to compare and is accepted.
        return type.GetClass() == nullptr || var->GetClass() == nullptr || var->GetClass()->IsChildOf(type.GetClass());
    default:
        return have == want;
    }
}
} // namespace

// Reconnects a restored variable with the compiled program: it is looked up by name in the frame's
// block and given the unique number its declaration has now. A missing variable fails the restore
// just when required is set; one of the wrong kind fails it in either case. Without a frame there
// is nothing to do.
void TeskRestoreVar(TeskStack* frame, const TeskString& name, const TeskTypResult& type, int32_t ident, bool required)
{
    if (frame == nullptr)
        return;
    TeskVar* var = frame->FindBlockVar(name);
    if (var == nullptr)
    {
        if (required)
            TeskStack::RestoreFailed();
        return;
    }
    if (!KindFits(var, type))
    {
        TeskStack::RestoreFailed();
        return;
    }
    var->SetUniqNum(ident);
}

int32_t TeskRestoredChoice(TeskStack* frame)
{
    // A node left by a break out of its branch keeps its frame without a value; it is not
    // resumed, and GetVal answers 0 for it.
    TeskVar* value = frame->GetVar();
    if (value == nullptr)
        return 0;
    // Kinds numbered above boolean cannot hold a branch choice, so such a frame does not fit this
    // program. The restore is marked as failed and 0 returned, so the caller still gets a defined
    // number.
    if (value->GetType() > TeskTypBoolean)
    {
        TeskStack::RestoreFailed();
        return 0;
    }
    return value->GetValInt();
}

// Label levels -------------------------------------------------------------------------------

void TeskInstr::IncLvl(const TeskString& label)
{
    // Each level pushed while a statement is compiled has to be taken off again with DecLvl, or
    // later break and continue statements would be checked against a level that has ended.
    TeskShared().compile.labelLevels.push_back(label);
}

// Opens the level of a switch under a reserved name, by which ChkLvl can tell it from a loop.
void TeskInstr::IncLvl()
{
    TeskShared().compile.labelLevels.emplace_back("#SWITCH");
}

void TeskInstr::DecLvl()
{
    std::vector<TeskString>& levels = TeskShared().compile.labelLevels;
    if (!levels.empty())
        levels.pop_back();
}

// Looks from the innermost level outwards for one that break or continue may leave. With the
// levels "a", "#SWITCH", a plain break stops at the switch, while a plain continue passes over it
// and finds "a". With "#SWITCH" alone, break is accepted and continue is not.
bool TeskInstr::ChkLvl(const TeskString& label, int keyword)
{
    const std::vector<TeskString>& levels = TeskShared().compile.labelLevels;
    for (auto it = levels.rbegin(); it != levels.rend(); ++it)
    {
        if (keyword == ID_CONTINUE && *it == "#SWITCH")
            continue;
        if (label.IsEmpty() || *it == label)
            return true;
    }
    return false;
}

// Nesting ------------------------------------------------------------------------------------

TeskNesting::TeskNesting()
{
    // Counted even beyond the limit, so that the destructor can count back unconditionally on each
    // return path of the compile functions.
    TeskShared().compile.depth++;
}

TeskNesting::~TeskNesting()
{
    TeskShared().compile.depth--;
}

// Asked right after the TeskNesting object is made, which is already counted then: a depth of
// exactly kMaxDepth still passes. On false the error is set and the caller has just to return
// null. Without this limit deeply nested source would exhaust the native stack.
bool TeskNesting::Check(TeskCStack* stack, TeskToken* token)
{
    if (TeskShared().compile.depth <= kMaxDepth)
        return true;
    // Reported as what it is at run time too: the program nests deeper than the stack allows.
    stack->SetError(TeskErrStackOver, token);
    return false;
}

// Statement dispatch -------------------------------------------------------------------------

TeskInstr* TeskInstr::Compile(TeskToken*& p, TeskCStack* stack)
{
    if (p == nullptr)
        return nullptr;
    TeskNesting nesting;
    if (!nesting.Check(stack, p))
        return nullptr;

    int type = p->GetType();
    // Looks past an optional "label :" on a copy of the pointer. For "a: while" the dispatch uses
    // the type of "while", but p still stands on "a", so the loop's own Compile can read its
    // label.
    TeskToken* pp = p;
    if (IsOfType(pp, TokenTypVar) && IsOfType(pp, ID_DOTS))
    {
        type = pp->GetType();
        // A label is accepted before a loop and nowhere else.
        if (type != ID_WHILE && type != ID_FOR && type != ID_DO)
        {
            stack->SetError(TeskErrLabel, pp);
            return nullptr;
        }
    }

    switch (type)
    {
    case ID_WHILE:
        return TeskWhile::Compile(p, stack);
    case ID_FOR:
        return TeskFor::Compile(p, stack);
    case ID_DO:
        return TeskDo::Compile(p, stack);
    case ID_BREAK:
    case ID_CONTINUE:
        return TeskBreak::Compile(p, stack);
    case ID_SWITCH:
        return TeskSwitch::Compile(p, stack);
    case ID_DEBUGDD:
        return TeskStartDebugDD::Compile(p, stack);
    case ID_INT:
        return TeskInt::Compile(p, stack);
    case ID_FLOAT:
        return TeskFloat::Compile(p, stack);
    case ID_STRING:
        return TeskIString::Compile(p, stack);
    case ID_BOOLEAN:
    case ID_BOOL:
        return TeskBoolean::Compile(p, stack);
    case ID_IF:
        return TeskIf::Compile(p, stack);
    case ID_RETURN:
        return TeskReturn::Compile(p, stack);
    case ID_TRY:
        return TeskTry::Compile(p, stack);
    case ID_THROW:
        return TeskThrow::Compile(p, stack);
    case ID_ELSE:
        stack->SetStartError(p->GetStart());
        stack->SetError(TeskErrElseWhitoutIf, p->GetEnd());
        return nullptr;
    case ID_CASE:
        stack->SetStartError(p->GetStart());
        stack->SetError(TeskErrCaseOut, p->GetEnd());
        return nullptr;
    default:
        break;
    }

    stack->SetStartError(p->GetStart());
    if (p->GetType() == TokenTypDef)
    {
        stack->SetError(TeskErrReserved, p);
        return nullptr;
    }
    // A name that is a known class starts a declaration. This is tested before the expression,
    // which would otherwise take the class name for a variable or a call.
    if (p->GetType() == TokenTypVar && TeskClass::Find(p->GetString()) != nullptr)
        return TeskClassInst::Compile(p, stack);
    TeskInstr* inst = TeskExpression::Compile(p, stack);
    if (IsOfType(p, ID_SEP))
        return inst;
    stack->SetError(TeskErrNoTerminator, p->GetStart());
    delete inst;
    return nullptr;
}

// Reads the brackets and names of an array declaration. For "[][] a, b;" each bracket pair wraps
// the type in one more array level by recursion, and the innermost call compiles "a" and then "b"
// with the full type. With first set and no bracket, null comes back without an error, so the
// caller can go on with a plain variable.
TeskInstr* TeskInstr::CompileArray(TeskToken*& p, TeskCStack* stack, TeskTypResult type, bool first)
{
    TeskNesting nesting;
    if (!nesting.Check(stack, p))
        return nullptr;
    if (IsOfType(p, ID_OPBRK))
    {
        if (!IsOfType(p, ID_CLBRK))
        {
            stack->SetError(TeskErrCloseIndex, p->GetStart());
            return nullptr;
        }
        TeskInstr* inst = CompileArray(p, stack, TeskTypResult(TeskTypArrayPointer, type), false);
        if (inst != nullptr || !stack->IsOk())
            return inst;
    }
    if (first)
        return nullptr;
    TeskInstr* inst = TeskInstArray::Compile(p, stack, type);
    if (inst == nullptr)
        return nullptr;
    if (IsOfType(p, ID_COMMA))
    {
        TeskInstr* next = CompileArray(p, stack, type, false);
        if (next != nullptr)
        {
            // Further names of one declaration hang on m_next2b, not on m_next, so the statement
            // list still sees a single statement.
            inst->m_next2b = next;
            return inst;
        }
        delete inst;
        return nullptr;
    }
    if (IsOfType(p, ID_SEP))
        return inst;
    delete inst;
    stack->SetError(TeskErrNoTerminator, p->GetStart());
    return nullptr;
}

// Blocks and statement lists -----------------------------------------------------------------

TeskInstr* TeskBlock::Compile(TeskToken*& p, TeskCStack* stack, bool local)
{
    TeskNesting nesting;
    if (!nesting.Check(stack, p))
        return nullptr;
    stack->SetStartError(p->GetStart());
    if (IsOfType(p, ID_OPBLK))
    {
        // The list stops in front of "}" without taking it; the test below consumes it. An empty
        // block gives a list without statements, not null.
        TeskInstr* inst = TeskListInstr::Compile(p, stack, local);
        if (IsOfType(p, ID_CLBLK))
            return inst;
        stack->SetError(TeskErrCloseBlock, p->GetStart());
        delete inst;
        return nullptr;
    }
    stack->SetError(TeskErrOpenBlock, p->GetStart());
    return nullptr;
}

// A body in braces is compiled as local whatever the caller asks for. A single statement gets a
// nested compile context with the caller's choice, so a list passing false has its declarations
// made in its own context.
TeskInstr* TeskBlock::CompileBlkOrInst(TeskToken*& p, TeskCStack* stack, bool local)
{
    if (p == nullptr)
        return nullptr;
    if (p->GetType() == ID_OPBLK)
        return Compile(p, stack, true);
    TeskCStack* child = stack->TokenStack(p, local);
    return stack->Return(TeskInstr::Compile(p, child), child);
}

TeskListInstr::TeskListInstr()
{
    m_nodeName = "TeskListInstr";
}

TeskListInstr::~TeskListInstr()
{
    // m_instr is not among the links the base destructor deletes, so the list frees its statements
    // here.
    DeleteNode(m_instr);
}

// Compiles statements up to "}", which is left for the caller, and chains them through m_next.
// Every way out after TokenStack goes through stack->Return, which closes the nested context.
TeskInstr* TeskListInstr::Compile(TeskToken*& p, TeskCStack* stack, bool local)
{
    TeskCStack* child = stack->TokenStack(p, local);
    TeskListInstr* inst = new TeskListInstr();
    // A failure of the list itself (a full stack) is reported at its first statement.
    inst->SetToken(p);
    TeskInstr* last = nullptr;
    while (p != nullptr)
    {
        if (IsOfType(p, ID_SEP))
            continue;
        if (p->GetType() == ID_CLBLK)
            break;
        if (p->GetType() == TokenTypNone)
        {
            stack->SetError(TeskErrCloseBlock, p->GetStart());
            delete inst;
            return stack->Return(nullptr, child);
        }
        // Remembered to notice a round that takes no token, which would otherwise repeat forever.
        TeskToken* before = p;
        TeskInstr* i = TeskBlock::CompileBlkOrInst(p, child, false);
        if (!child->IsOk())
        {
            delete inst;
            return stack->Return(nullptr, child);
        }
        if (i == nullptr)
        {
            // Nothing compiled and nothing reported: the text at hand is no statement.
            if (p == before)
            {
                stack->SetError(TeskErrNoTerminator, p->GetStart());
                delete inst;
                return stack->Return(nullptr, child);
            }
            continue;
        }
        if (last == nullptr)
            inst->m_instr = i;
        else
            last->AddNext(i);
        last = i;
        // One statement may come back as several chained nodes. Moving last to the end of them
        // keeps the next AddNext short and the order right.
        while (last->GetNext() != nullptr)
            last = last->GetNext();
    }
    // Comes after the loop because the marks are computed from the finished chain.
    TeskMarkFastParts(inst, 1, inst->m_instr);
    return stack->Return(inst, child);
}

// Marks a node whose parts run one after the other. If they cannot run without frames as a whole,
// the counts of those that can are added up as an entry mark: own 1 with parts of 2, 0 and 3 gives
// 6, and the run can begin without frames and change over at the second part. With no such part
// the sum stays at own and no mark is set.
void TeskMarkFastParts(TeskInstr* node, int own, TeskInstr* first)
{
    node->SetFastList(own, first);
    if (node->GetFastFrames() > 0)
        return;
    int frames = own;
    for (TeskInstr* p = first; p != nullptr; p = p->GetNext())
        frames += p->GetFastFrames();
    if (frames > own)
        node->SetFastEntry(frames);
}

// Runs the single part of a node whose own frame, at depth + 1, has not been made. If the part
// suspends, that frame is made afterwards with state 0 and no value; after an error none is
// needed.
template <bool DiscardsLast>
bool TeskRunOnePartFast(TeskStack* pj, int depth, TeskInstr* part, TeskInstr* instr, bool block, TeskVar*& value,
                        int limit)
{
    TeskVar* result = nullptr;
    if (DiscardsLast                      ? part->EvaluateDiscarded(pj, depth + 1)
        : limit == TeskInstr::kValueKept ? part->Evaluate(pj, depth + 1, result)
                                         : part->EvaluateLimited(pj, depth + 1, result, limit))
    {
        value = result;
        return true;
    }
    if (TeskStack::IsOk())
        pj->Materialize(depth + 1, instr, block, 0, nullptr);
    return false;
}

// Runs the parts in order without the node's frame. On false, next names the part that needs
// frames, and the caller goes on framed; null means suspended, out of budget or an error. The
// budget stop does not write next, so callers must pass it in as null.
template <bool DiscardsLast>
bool TeskRunPartsFastList(TeskStack* pj, int depth, TeskInstr* first, TeskInstr* instr, bool block, bool tested,
                          TeskVar*& value, TeskInstr*& next, int limit)
{
    TeskRunState& run = TeskShared().run;
    TeskVar* last = nullptr;
    int state = 0;
    for (TeskInstr* p = first; p != nullptr; p = p->GetNext(), ++state)
    {
        TeskVar* result = nullptr;
        // The value of a part is kept only for the frame a stop after it leaves: where the next
        // part runs without frames and cannot suspend, and the budget is not tested between
        // them, nothing reads it before that part replaces it.
        TeskInstr* following = p->GetNext();
        bool discards = following == nullptr
                            ? DiscardsLast
                            : !tested && following->GetFastFrames() > 0 && !following->MaySuspend();
        bool done = p->GetFastFrames() > 0 &&
                    (discards                                                ? p->EvaluateDiscarded(pj, depth + 1)
                     : following != nullptr || limit == TeskInstr::kValueKept ? p->Evaluate(pj, depth + 1, result)
                                                                            : p->EvaluateLimited(pj, depth + 1, result, limit));
        if (!done)
        {
            // A part that suspends, or cannot run without frames, finds the node's frame as the
            // framed run leaves it: its state, and the value of the part before.
            if (TeskStack::IsOk())
                pj->Materialize(depth + 1, instr, block, state, last);
            else
                delete last;
            next = TeskStack::IsOk() && p->GetFastFrames() == 0 ? p : nullptr;
            return false;
        }
        delete last;
        last = result;
        // Charged between two parts, not after the last: three parts cost 2. With tested set the
        // run stops at -10, and the frame is made with the state of the part to come, so that the
        // finished one is not run again.
        if (p->GetNext() != nullptr && --run.timer <= -10 && tested)
        {
            pj->Materialize(depth + 1, instr, block, state + 1, last);
            return false;
        }
    }
    value = last;
    return true;
}

// The bodies are in this source file, so the forms that keep the last value are instantiated here
// for use from others.
template bool TeskRunOnePartFast<false>(TeskStack*, int, TeskInstr*, TeskInstr*, bool, TeskVar*&, int);
template bool TeskRunPartsFastList<false>(TeskStack*, int, TeskInstr*, TeskInstr*, bool, bool, TeskVar*&,
                                          TeskInstr*&, int);

template <bool DiscardsLast>
bool TeskListInstr::RunParts(TeskStack* pj, int depth, TeskVar*& value, TeskInstr*& next, int limit)
{
    // A list on one of the last frames of the block stops, as with its frame.
    if (pj->IsSentinelAt(depth + 1))
    {
        TeskStack::SetError(TeskErrStackOver, &m_token);
        return false;
    }
    return TeskRunPartsFast<DiscardsLast>(pj, depth, m_instr, this, true, false, value, next, limit);
}

bool TeskListInstr::RunFast(TeskStack* pj, int depth, TeskVar*& value, TeskInstr*& next)
{
    return RunParts<false>(pj, depth, value, next);
}

bool TeskListInstr::RunFastDiscarded(TeskStack* pj, TeskVar*& value, TeskInstr*& next)
{
    return RunParts<true>(pj, 0, value, next);
}

bool TeskListInstr::EvaluateLimited(TeskStack* pj, int depth, TeskVar*& value, int limit)
{
    TeskInstr* next = nullptr;
    return RunParts<false>(pj, depth, value, next, limit);
}

bool TeskPartsNode::Evaluate(TeskStack* pj, int depth, TeskVar*& value)
{
    TeskInstr* next = nullptr;
    return RunFast(pj, depth, value, next);
}

bool TeskPartsNode::Execute(TeskStack*& pj)
{
    if (CanRunFast(pj))
    {
        TeskVar* value = nullptr;
        TeskInstr* next = nullptr;
        // Only a list's value is discarded.
        if (m_valueDiscarded ? static_cast<TeskListInstr*>(this)->RunFastDiscarded(pj, value, next)
                             : RunFast(pj, 0, value, next))
        {
            pj->SetFastResult(value);
            return true;
        }
        // The rest runs with the frame made.
        if (next == nullptr)
            return false;
    }
    return ExecuteFramed(pj);
}

// Runs the list on its own frame, whose state is the index of the current statement. A resumed
// list with state 2 steps over two statements and goes on with the third. limit concerns the last
// statement's value, as the earlier ones are replaced anyway.
inline bool TeskListInstr::RunFramed(TeskStack*& pj, int limit)
{
    TeskStack* pile = pj->AddStack(this, true);
    if (pile->StackOver())
        return pj->Return(pile);
    TeskInstr* p = m_instr;
    for (int state = pile->GetState(); state > 0 && p != nullptr; --state)
        p = p->GetNext();
    if (limit != kValueKept && p != nullptr && p->GetNext() == nullptr)
    {
        if (!p->ExecuteDiscarded(pile, limit))
            return false;
        return pj->Return(pile);
    }
    while (p != nullptr)
    {
        // On false the frame is left in place instead of returned, since its state is what a
        // resumed run finds its statement by.
        if (!(limit != kValueKept && p->GetNext() == nullptr ? p->ExecuteDiscarded(pile, limit) : p->Execute(pile)))
            return false;
        p = p->GetNext();
        // Raised just when another statement follows, so the state never points past the end of
        // the chain.
        if (p != nullptr)
            pile->IncState();
    }
    return pj->Return(pile);
}

bool TeskListInstr::ExecuteFramed(TeskStack*& pj)
{
    return RunFramed(pj, kValueKept);
}

bool TeskListInstr::ExecuteDiscarded(TeskStack*& pj, int limit)
{
    // Started afresh, the list may run without frames (Execute).
    TeskStack* pile = pj->GetChild();
    // A child frame that is not the done marker means the list was suspended there. It must
    // continue framed, because a run without frames would begin again at the first statement.
    if (pile != nullptr && pile != TeskStack::DoneMarker())
        return RunFramed(pj, limit);
    if (limit == kValueKept || m_valueDiscarded)
        return Execute(pj);
    // Started afresh: Execute, with the limit for the last statement.
    if (CanRunFast(pj))
    {
        TeskVar* value = nullptr;
        TeskInstr* next = nullptr;
        if (RunParts<false>(pj, 0, value, next, limit))
        {
            pj->SetFastResult(value);
            return true;
        }
        if (next == nullptr)
            return false;
    }
    return RunFramed(pj, limit);
}

// Follows the path of RunFramed through the restored frame. With state 2, the first two statements
// are restored with main false, since they are finished but may have declared variables that need
// their numbers back; the third gets main true and restores its own frames. Later statements have
// not run and are left out.
void TeskListInstr::RestoreState(TeskStack*& pj, bool main)
{
    TeskStack* pile = RestoredFrame(pj, main);
    if (pile == nullptr)
        return;
    TeskInstr* p = m_instr;
    for (int state = pile->GetState(); state > 0 && p != nullptr; --state)
    {
        p->RestoreState(pile, false);
        p = p->GetNext();
    }
    if (p != nullptr)
        p->RestoreState(pile, true);
}
