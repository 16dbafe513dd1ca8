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

private:
    int32_t m_varId = 0; // unique number of the variable (-2 "this", -3 "super")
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

    TeskInstr* m_index = nullptr; // the index expression
};

class TeskExprNum : public TeskInstr
{
public:
    TeskExprNum();
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;

private:
    int m_numType = 4;       // TeskTypInt or TeskTypFloat
    int32_t m_valInt = 0;    // the value of an integer
    float m_valFloat = 0.0f; // the value of a float
};

class TeskExprAlpha : public TeskInstr
{
public:
    TeskExprAlpha();
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
};

class TeskExprBool : public TeskInstr
{
public:
    TeskExprBool();
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
};

class TeskExprNull : public TeskInstr
{
public:
    TeskExprNull();
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
};

class TeskExprNan : public TeskInstr
{
public:
    TeskExprNan();
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
};

// "+", "-", "!", "not" or "~" and its operand.
class TeskExprUnaire : public TeskInstr
{
public:
    TeskExprUnaire();
    ~TeskExprUnaire() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;

private:
    TeskInstr* m_operand = nullptr; // the operand
};

// "++" or "--" after a variable.
class TeskPostIncExpr : public TeskInstr
{
public:
    TeskPostIncExpr();
    ~TeskPostIncExpr() override;
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;

    TeskExprVar* m_operand = nullptr; // the variable
};

// "++" or "--" before a variable.
class TeskPreIncExpr : public TeskInstr
{
public:
    TeskPreIncExpr();
    ~TeskPreIncExpr() override;
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;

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
