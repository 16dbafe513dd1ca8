// Binary operators by precedence, the conditional expression and boolean conditions.
#pragma once

#include "Tesk/TeskInstr.h"

class TeskExprVar;

class TeskTwoOpExpr : public TeskInstr
{
    friend class TeskDirectBuilder;
    friend class TeskFieldPlan;

public:
    TeskTwoOpExpr();
    ~TeskTwoOpExpr() override;
    // Compiles an expression at the precedence level that starts at the given table position
    // (null: the loosest level).
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack, const int* level = nullptr);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
    bool Evaluate(TeskStack* pj, int depth, TeskVar*& value) override;
    // Integers compared give their truth without a value.
    bool EvaluateTest(TeskStack* pj, int depth, TeskVar*& value, bool& holds, bool& pending) override;

protected:
    // Evaluate; for a test, a comparison of two integers sets holds and makes no value.
    // kFieldRight: the right operand is a TeskExprVar that ReadsOneField.
    template <bool kTest, bool kFieldRight = false>
    [[gnu::always_inline]] inline bool Run(TeskStack* pj, int depth, TeskVar*& value, bool& holds);
    // EvaluateTest through Run.
    template <bool kFieldRight>
    [[gnu::always_inline]] inline bool RunTest(TeskStack* pj, int depth, TeskVar*& value, bool& holds,
                                               bool& pending);

private:
    // The operators of one level that follow left, compiled in pile (a new context of stack
    // when null); next: the level after this one.
    static TeskInstr* CompileLevel(TeskToken*& p, TeskCStack* stack, TeskCStack* pile, const int* level,
                                   const int* next, TeskInstr* left, int mask);
    // The operation on the two values: the new result, with err set when it fails.
    TeskVar* Compute(TeskVar* left, TeskVar* right, int& err);
    // The result of "&&", "||", "and" or "or" decided by its left value alone, or null.
    TeskVar* ShortCircuit(TeskVar* left);
    // Sets m_testVar where the operands are an integer variable without a chain and an integer
    // literal and the operator compares them.
    void MarkIntegerTest(const TeskTypResult& left, const TeskTypResult& right);

    TeskInstr* m_left = nullptr;  // left operand
    TeskInstr* m_right = nullptr; // right operand
    bool m_logical = false;       // "&&", "||", "and" or "or": the left value may decide
    // A loop's usual test, an integer variable compared with an integer literal: the variable
    // (the left operand), and the literal's value.
    TeskExprVar* m_testVar = nullptr;
    int32_t m_testLiteral = 0;
};

// A binary operator whose right operand reads a scalar field through one link (x + y in a
// method): the left value is read in place when the field's object has nothing to refresh.
class TeskTwoOpFieldExpr : public TeskTwoOpExpr
{
public:
    bool Evaluate(TeskStack* pj, int depth, TeskVar*& value) override;
    bool EvaluateTest(TeskStack* pj, int depth, TeskVar*& value, bool& holds, bool& pending) override;
};

// The conditional expression "? :".
class TeskLogicExpr : public TeskInstr
{
public:
    TeskLogicExpr();
    ~TeskLogicExpr() override;
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;

    TeskInstr* m_condition = nullptr; // the boolean condition
    TeskInstr* m_ifTrue = nullptr;    // value when it holds
    TeskInstr* m_ifFalse = nullptr;   // value otherwise
};

// Compile-only: an expression that must be boolean.
class TeskBoolExpr
{
public:
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
};

// Compile-only: "(", a boolean expression, ")".
class TeskCondition
{
public:
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
};

// Whether values of two types are of one family (numbers, booleans, strings, references and
// arrays, instances held by value), as a compiled value and the value of a run are.
bool TeskSameFamily(int type1, int type2);
// Whether a binary operator (keyword id) works on values of these types. The compiler allows
// less (an integer division gives a float to the integer operators at run time); a value of
// another kind comes only from a damaged saved state, and the operation on it has no meaning.
bool TeskOperandsFit(int op, int type1, int type2);
// The same for a unary operator ("+", "-", "~", "!", "not") on a value of this type.
bool TeskOperandFits(int op, int type);

// The arithmetic and bitwise operators (keyword ids) write left op right into result: 0, or
// the error that stops the operation. -1 for an operator that is none of them.
int TeskOperate(int op, TeskVar* result, TeskVar* left, TeskVar* right);
