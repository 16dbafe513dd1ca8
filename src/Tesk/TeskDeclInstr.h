// Declarations of variables and arrays, initialiser lists, assignment and its target.
#pragma once

#include "Tesk/TeskInstr.h"

#include <cstdint>

class TeskExprVar;
class TeskFastChain;
class TeskFunction;
class TeskInstrCall;

// The declared name of a variable.
class TeskLeftExprVar : public TeskInstr
{
public:
    TeskLeftExprVar();
    static TeskLeftExprVar* Compile(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
    // Makes the variable in the scope of frame, with the value when there is one.
    void Declare(TeskStack* frame, TeskVar* value);

    TeskTypResult m_declType; // the variable's full type
    int32_t m_varId = 0;      // the unique number given by the compiler
};

// One declarator of an int, float, boolean or string declaration.
class TeskScalarDecl : public TeskInstr
{
    friend class TeskDirectBuilder;

public:
    ~TeskScalarDecl() override;
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;

private:
    // Execute on a frame that can hold the declaration's frames, without them: the frame is
    // made only where the run stops on it.
    bool ExecuteWithoutFrame(TeskStack* pj);

protected:
    using Factory = TeskScalarDecl* (*)();
    static TeskInstr* CompileDecl(TeskToken*& p, TeskCStack* stack, bool cont, bool noskip, int baseType,
                                  int keyword1, int keyword2, Factory make);

    TeskLeftExprVar* m_var = nullptr; // the declared name
    TeskInstr* m_initExpr = nullptr;  // the initialiser, or null
};

class TeskInt : public TeskScalarDecl
{
public:
    TeskInt();
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack, bool cont = false, bool noskip = false);
};

class TeskFloat : public TeskScalarDecl
{
public:
    TeskFloat();
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack, bool cont = false, bool noskip = false);
};

class TeskBoolean : public TeskScalarDecl
{
public:
    TeskBoolean();
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack, bool cont = false, bool noskip = false);
};

class TeskIString : public TeskScalarDecl
{
public:
    TeskIString();
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack, bool cont = false, bool noskip = false);
};

// One array declarator: its dimensions hang in m_next3b.
class TeskInstArray : public TeskInstr
{
public:
    // An array declaration has at most this many dimensions.
    static constexpr int kMaxDimensions = 100;

    TeskInstArray();
    ~TeskInstArray() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack, TeskTypResult type);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;

private:
    TeskLeftExprVar* m_var = nullptr; // the declared name
    TeskInstr* m_initList = nullptr;  // a TeskListArray or a TeskExprNull, or null
    TeskTypResult m_declType;         // the declared array type
};

// One parenthesised initialiser list. Its elements follow through m_next: an element that is a
// variable keeps its own access chain in m_next3, where a list of elements would collide.
class TeskListArray : public TeskInstr
{
public:
    TeskListArray();
    ~TeskListArray() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack, TeskTypResult type);
    bool Execute(TeskStack*& pj, TeskVar* var) override;
    void RestoreState(TeskStack*& pj, bool main) override;

private:
    TeskInstr* m_elements = nullptr; // the first element
};

// An empty dimension "[]".
class TeskEmpty : public TeskInstr
{
public:
    TeskEmpty();
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
};

// The target of an assignment; its access chain hangs in m_next3.
class TeskLeftExpr : public TeskInstr
{
public:
    TeskLeftExpr();
    static TeskLeftExpr* Compile(TeskToken*& p, TeskCStack* stack);
    bool ExecuteVar(TeskVar*& var, TeskCStack*& pile) override;
    bool ExecuteVar(TeskVar*& var, TeskStack*& pile, TeskToken* prevToken, bool step);
    bool Execute(TeskStack*& pj, TeskStack* array);
    void RestoreStateVar(TeskStack*& pile, bool main) override;
    // The target as ExecuteVar finds it without frames, through a chain that can resolve so
    // (TeskFastChain): null with the error set when it is missing. keep: whether the chain's index
    // values must be its own, for a second resolution after code that may change variables.
    TeskVar* FindFast(TeskStack* pj, TeskFastChain& chain, bool keep)
    {
        TeskVar* var = pj->FindVar(m_varId);
        return var != nullptr && m_next3 == nullptr ? var : FindFastChain(pj, var, chain, keep);
    }
    // FindFast a second time, with the index values the first one kept.
    TeskVar* FindFastAgain(TeskStack* pj, TeskFastChain& chain)
    {
        return ResolveChain(pj, pj->FindVar(m_varId), chain, true);
    }
    int32_t GetVarId() const { return m_varId; }

    // The variable of a target without a chain as ExecuteVar finds it, without an error: null
    // when it is missing.
    TeskVar* FindPlain(TeskStack* pj) { return pj->FindVar(m_varId); }

private:
    // The chain resolved from the variable, past a missing one.
    TeskVar* ResolveChain(TeskStack* pj, TeskVar* var, TeskFastChain& chain, bool keep);
    // FindFast past a missing variable or through a chain.
    TeskVar* FindFastChain(TeskStack* pj, TeskVar* var, TeskFastChain& chain, bool keep);
    // FindFastChain through one field link (out of line: the others keep their inlined path).
    [[gnu::noinline]] TeskVar* FieldTarget(TeskVar* var, TeskFastChain& chain, bool keep);

public:

private:
    int32_t m_varId = 0;        // unique number of the variable, -2 for "this"
    bool m_fieldOfThis = false; // a field of the class written without "this.": its chain starts there
    bool m_oneField = false;    // the chain is one field link
};

// An assignment, or (compiled through it) any other expression.
class TeskExpression : public TeskInstr
{
    friend class TeskDirectBuilder;
    friend class TeskFieldPlan;
    friend struct TeskDirectObjects;

public:
    TeskExpression();
    ~TeskExpression() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
    bool Evaluate(TeskStack* pj, int depth, TeskVar*& value) override;
    bool EvaluateDiscarded(TeskStack* pj, int depth) override;
    // The store leaves no value above the limit.
    bool EvaluateLimited(TeskStack* pj, int depth, TeskVar*& value, int limit) override;
    bool ExecuteDiscarded(TeskStack*& pj, int limit) override;

private:
    // Execute, with ExecuteDiscarded's limit.
    [[gnu::always_inline]] inline bool Run(TeskStack*& pj, int limit);
    // Evaluate, with a copy of the stored value made only where copy is given and the budget
    // is not above limit once the store is done (*copy null then).
    [[gnu::always_inline]] inline bool Assign(TeskStack* pj, int depth, TeskVar** copy, int limit = kValueKept);
    // A compound assignment's new value from the old one: a new variable, with err set when
    // the operation fails; defined tells whether the old value had one.
    TeskVar* Combine(TeskVar* old, TeskVar* value, int& err, bool& defined);
    // The failures of a compound operation as the run's error: the operation's at its operator,
    // an old value without one at the target.
    void ReportFailure(int err, bool defined) const;
    // Combine, with its failures reported.
    TeskVar* CombineReported(TeskVar* old, TeskVar* value);
    // The statement's value on frame after the store: none where nothing reads it before the
    // caller replaces it (the budget stays above limit and nothing failed), else a copy of the
    // target.
    static void LeaveStored(TeskStack* frame, TeskVar* target, int limit);
    // The same on two integers, into computed: true when the operation gave a value.
    [[gnu::always_inline]] inline bool CombineInts(TeskVar* old, TeskVar* value, int32_t& computed, int& err,
                                                   bool& defined) const;
    // The operation on two integers stored straight into an integer target, as SetVal of their
    // combined value would store it: false, with nothing stored, where it does not give a value.
    [[gnu::always_inline]] inline bool StoreInts(TeskVar* target, TeskVar* old, TeskVar* value) const;
    // Execute, without frames, of a null stored into a plain reference variable (see
    // m_storesNull): copy is the statement's value.
    bool StoreNull(TeskStack* pj, TeskVar*& copy, int limit);
    // Execute of an assignment of a method call (m_call) that starts on pj, without frames
    // where the call can run so (TeskInstrMethode::CallWithoutFrames): 1 done, 0 failed, -1
    // where it cannot, with nothing done.
    int AssignCallWithoutFrames(TeskStack* pj);
    // Its run once the target, the object and the method are found: true with the value stored
    // (the statement's value is not made), false failed.
    bool AssignCall(TeskStack* pj, TeskVar* target, TeskVar* object, TeskFunction* method);
    // The start of Execute where the value is a host call resumed on its frames after its
    // function finished, as the next run step began: the frames of the node and of its value
    // are found as Execute takes them again, the target without its frame's walk, and the call
    // hands its value on. 1 with them, where Execute goes on as after the value; 0 where the
    // value failed; -1 where the frames are at another point (nothing done then). An integer
    // operation on an integer variable stores its result from the call's frame instead, with
    // the node's value made on the value's frame where the budget does not pass limit
    // (ExecuteDiscarded): 2, where Execute only hands that value on, freeing every frame in one go.
    int ResumeAfterHostCall(TeskStack* pj, TeskStack*& pile1, TeskStack*& pile2, TeskVar*& target, int limit);

    TeskLeftExpr* m_target = nullptr; // the assigned variable
    TeskInstr* m_value = nullptr;     // the assigned value
    // The value where it is a call without arguments of a method on a variable, and the target
    // a variable of a number, boolean or string without a chain; else null.
    TeskExprVar* m_call = nullptr;
    // The value where it is a host call and the target a scalar variable without a chain.
    TeskInstrCall* m_hostValue = nullptr;
    // Where the node can run without frames: the links of the target's access chain, and
    // whether it is a single field.
    int m_links = 0;
    bool m_oneField = false;
    bool m_storesLiteral = false; // a plain assignment of a literal
    // A null stored into a reference variable reached without a chain: its frames stop nowhere
    // outside step mode and fail only on the last frames of the block, and what it releases
    // runs a destructor on a run of its own, so it starts without frames on a real frame.
    bool m_storesNull = false;
    int m_operator = 0;           // the operator of a compound assignment (ID_ADD for "+="), 0 for "="
};

// Whether a value of type t1 may meet type t2 under the operator (keyword id).
bool TypeCompatible(TeskTypResult& t1, TeskTypResult& t2, int op = 0);
// Whether a given type may stand where the expected type is required.
bool TypesCompatibles(const TeskTypResult& expected, const TeskTypResult& given);
