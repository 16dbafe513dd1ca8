// Operands of expressions: literals, variables with their access chains, unary operators and
// increments.
#pragma once

#include "Tesk/TeskInstr.h"

#include <cstdint>
#include <vector>

// Compile-only: one operand.
class TeskParExpr
{
public:
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
};

// A variable used as a value; its access chain hangs in m_next3.
class TeskExprVar : public TeskInstr
{
public:
    TeskExprVar();
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack, int protection = 2);
    // Inside a method: a call of a method of "this" written without "this.", else the call of
    // a function of that name; null (nothing read) when there is no "this" or no call.
    static TeskInstr* CompileMethode(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
    bool ExecuteVar(TeskVar*& var, TeskStack*& pile, TeskToken* prevToken, bool step);
    void RestoreStateVar(TeskStack*& pile, bool main) override;
    bool Evaluate(TeskStack* pj, int depth, TeskVar*& value) override;
    bool EvaluateRead(TeskStack* pj, int depth, TeskVar*& value, bool& owned) override;
    // The variable as ExecuteVar finds it without frames (through a chain that TeskFastChain
    // can resolve): null with the error set when it is missing.
    int32_t GetVarId() const { return m_varId; }
    TeskVar* FindFast(TeskStack* pj)
    {
        TeskVar* var = pj->FindVar(m_varId, true);
        return var != nullptr && m_next3 == nullptr ? var : FindFastChain(pj, var);
    }
    // A read of a scalar field through one link changes no variable but by the refresh of the
    // object it starts from, which only the game's classes make do something: such a read keeps
    // a value read before it when the object's class has no refresh function.
    bool ReadsOneField() const { return m_readsOneField; }
    bool RefreshesNothing(TeskStack* pj) const;

private:
    // FindFast past a missing variable or through a chain.
    TeskVar* FindFastChain(TeskStack* pj, TeskVar* var);

    int32_t m_varId = 0; // unique number of the variable (-2 "this", -3 "super")
    bool m_readsOneField = false; // see ReadsOneField
};

// A link "[" index "]" of an access chain.
class TeskIndexExpr : public TeskInstr
{
public:
    TeskIndexExpr();
    ~TeskIndexExpr() override;
    bool ExecuteVar(TeskVar*& var, TeskCStack*& pile) override;
    bool ExecuteVar(TeskVar*& var, TeskStack*& pile, TeskToken* prevToken, bool step, bool extend) override;
    void RestoreStateVar(TeskStack*& pile, bool main) override;
    bool ResolveFast(TeskVar*& var, TeskStack* pj, TeskToken*& prevToken, bool extend, TeskVar*& index,
                     bool& ownsIndex) override;

    TeskInstr* m_index = nullptr; // the index expression
};

// An access chain resolved without frames: the index values of its links, kept for a second
// resolution (a store finds its target again) and for the frames a suspension leaves.
class TeskFastChain
{
public:
    // Chains run this way have at most this many links.
    static constexpr int kMaxLinks = 8;

    TeskFastChain() = default;
    ~TeskFastChain()
    {
        for (int i = 0; i < m_resolved; ++i)
            if (m_owned[i])
                delete m_index[i];
    }
    TeskFastChain(const TeskFastChain&) = delete;
    TeskFastChain& operator=(const TeskFastChain&) = delete;

    // Whether the chain from first can: field links and index links whose index neither
    // suspends nor changes anything. frames receives the frames it takes, pure whether reading
    // it changes nothing either (no field of an object the game refreshes).
    static bool Fits(const TeskInstr* first, int& frames, bool& pure);
    // Resolves the chain from var; the first time the index values are computed and kept
    // (owned when keep is set, since what runs before the second resolution could change a
    // variable they are read from), later the kept ones serve.
    bool Resolve(TeskInstr* first, TeskVar*& var, TeskStack* pj, TeskToken* prevToken, bool extend, bool keep);
    // What Resolve keeps of a chain of one field link, which its caller resolved itself.
    void NoteField(bool keep)
    {
        if (m_resolved > 0)
            return;
        m_index[0] = nullptr;
        m_owned[0] = keep;
        m_resolved = 1;
    }
    // The frames of the chain's links from offset on, as a suspension after it leaves them;
    // the kept index values move into them.
    void Materialize(TeskInstr* first, TeskStack* pj, int offset);
    // The number of links.
    static int Count(const TeskInstr* first);

private:
    int m_resolved = 0;           // links whose index values below are set
    TeskVar* m_index[kMaxLinks];  // the index value of each index link, once computed
    bool m_owned[kMaxLinks];      // whether it is this chain's to delete
};

// A literal: its frame only stops step mode once; the value is made by Evaluate.
class TeskLiteral : public TeskInstr
{
public:
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
};

class TeskExprNum : public TeskLiteral
{
    friend class TeskDirectBuilder;

public:
    TeskExprNum();
    ~TeskExprNum() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Evaluate(TeskStack* pj, int depth, TeskVar*& value) override;
    bool EvaluateRead(TeskStack* pj, int depth, TeskVar*& value, bool& owned) override;
    // Whether the literal is an integer, with its value.
    bool IsInteger(int32_t& value) const
    {
        value = m_valInt;
        return m_numType == TeskTypInt;
    }

private:
    TeskVar* m_constant = nullptr; // the value, made once for the operations that only read it

    int m_numType = 4;       // TeskTypInt or TeskTypFloat
    int32_t m_valInt = 0;    // the value of an integer
    float m_valFloat = 0.0f; // the value of a float
};

class TeskExprAlpha : public TeskLiteral
{
    friend class TeskDirectBuilder;

public:
    TeskExprAlpha();
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Evaluate(TeskStack* pj, int depth, TeskVar*& value) override;

private:
    TeskString m_text; // the characters between the quotes, which every value shares
};

class TeskExprBool : public TeskLiteral
{
public:
    TeskExprBool();
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Evaluate(TeskStack* pj, int depth, TeskVar*& value) override;
};

class TeskExprNull : public TeskLiteral
{
public:
    TeskExprNull();
    bool Evaluate(TeskStack* pj, int depth, TeskVar*& value) override;
};

class TeskExprNan : public TeskLiteral
{
public:
    TeskExprNan();
    bool Evaluate(TeskStack* pj, int depth, TeskVar*& value) override;
};

// "+", "-", "!", "not" or "~" and its operand.
class TeskExprUnaire : public TeskInstr
{
    friend class TeskDirectBuilder;

public:
    TeskExprUnaire();
    ~TeskExprUnaire() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
    bool Evaluate(TeskStack* pj, int depth, TeskVar*& value) override;

private:
    // The operator on the operand's value: the value itself, changed, or a new one.
    TeskVar* Apply(TeskVar* var);

    TeskInstr* m_operand = nullptr; // the operand
};

// "++" or "--" after a variable.
class TeskPostIncExpr : public TeskInstr
{
public:
    TeskPostIncExpr();
    // Fast when the variable is: three frames of its own and the one that finds the variable.
    void SetFastOperand() { SetFast(4, {m_operand}); }
    ~TeskPostIncExpr() override;
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
    bool Evaluate(TeskStack* pj, int depth, TeskVar*& value) override;
    bool EvaluateDiscarded(TeskStack* pj, int depth) override;
    // One step, on a variable found without a chain.
    int FixedSteps() const override;

    TeskExprVar* m_operand = nullptr; // the variable

private:
    // Evaluate, with the old value kept only where before is given.
    [[gnu::always_inline]] inline bool Step(TeskStack* pj, TeskVar** before);
};

// "++" or "--" before a variable.
class TeskPreIncExpr : public TeskInstr
{
public:
    TeskPreIncExpr();
    // Fast when the variable is: its frame, the one that finds the variable and the operand's,
    // whose chain is resolved a second time below the first.
    void SetFastOperand() { SetFast(4, {m_operand, m_operand}); }
    ~TeskPreIncExpr() override;
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
    bool Evaluate(TeskStack* pj, int depth, TeskVar*& value) override;

    TeskExprVar* m_operand = nullptr; // the variable
};

// A call has at most this many arguments (one less than the argument table of 1000 entries
// the game's functions were written for).
constexpr int TeskMaxArguments = 999;

// An argument list in parentheses: the first argument node (the others follow through m_next),
// with the compile-time values in args, null-terminated.
TeskInstr* CompileParams(TeskToken*& p, TeskCStack* stack, std::vector<TeskVar*>& args);

int32_t GetNumInt(const char* text);
float GetNumFloat(const char* text);
