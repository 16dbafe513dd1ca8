// Control statements: if, the three loops, comma lists, switch and case, break and continue.
#pragma once

#include "Tesk/TeskDirect.h"
#include "Tesk/TeskInstr.h"

#include <memory>

class TeskIf : public TeskInstr
{
    friend class TeskDirectBuilder;

public:
    TeskIf();
    ~TeskIf() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
    bool Evaluate(TeskStack* pj, int depth, TeskVar*& value) override;

private:
    // Without frames as far as the chosen body: true when it ended, false when it stopped or
    // when the body needs its frames (then the frame is made and returned in frame).
    bool RunFast(TeskStack* pj, int depth, TeskVar*& value, TeskStack*& frame);

    TeskInstr* m_condition = nullptr; // the condition
    TeskInstr* m_thenBody = nullptr;  // run when it holds
    TeskInstr* m_elseBody = nullptr;  // run otherwise, or null
};

class TeskWhile : public TeskInstr
{
    friend class TeskDirectBuilder;

public:
    TeskWhile();
    ~TeskWhile() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;

private:
    TeskInstr* m_condition = nullptr; // tested before each iteration
    TeskInstr* m_body = nullptr;      // the body, or null
    TeskString m_label;               // the loop's label, empty without one
    TeskDirectParts m_direct;         // the condition and the body run directly
};

class TeskDo : public TeskInstr
{
public:
    TeskDo();
    ~TeskDo() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;

private:
    TeskInstr* m_body = nullptr;      // the body, or null
    TeskInstr* m_condition = nullptr; // tested after each iteration
    TeskString m_label;               // the loop's label, empty without one
};

class TeskFor : public TeskInstr
{
    friend class TeskDirectBuilder;

public:
    TeskFor();
    ~TeskFor() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;

private:
    TeskInstr* m_init = nullptr; // the initialisation, or null
    TeskInstr* m_test = nullptr; // the test, or null
    TeskInstr* m_incr = nullptr; // the increment, or null
    TeskInstr* m_body = nullptr; // the body, or null
    TeskString m_label;          // the loop's label, empty without one
    TeskFastParts m_parts;       // the test, the body and the increment
    int m_incrSteps = -1;        // the increment's fixed steps (FixedSteps), -1: not fixed
    TeskInstr* m_incrPart = nullptr; // with fixed steps: the increment's only element (not owned)
    // The body ends in a store (an expression statement), whose copy of its target BodyValueLimit
    // may spare; other bodies run as any part does.
    bool m_bodyEndsInStore = false;
    TeskDirectParts m_direct;        // the test, the body and the increment run directly

    // The budget above which the body's value, run on pile, goes unseen (ExecuteDiscarded,
    // EvaluateLimited).
    int BodyValueLimit(TeskStack* pile) const;
    // The body run without frames (ExecuteFast, ExecuteAfterTestFast where pending), its value
    // made only where something may see it. The iteration's parts run without frames (RunOn),
    // so the increment does: BodyValueLimit without that test.
    bool RunBodyFast(TeskStack* pile, bool pending);
};

// A comma list of a for header: declarations or expressions, linked through m_next.
class TeskListExpression : public TeskPartsNode
{
    friend class TeskDirectBuilder;

public:
    TeskListExpression();
    ~TeskListExpression() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    void RestoreState(TeskStack*& pj, bool main) override;
    // Those of a single element.
    int FixedSteps() const override;
    // The only element, or null.
    TeskInstr* OnlyElement() const { return m_exprList != nullptr && m_exprList->GetNext() == nullptr ? m_exprList : nullptr; }

private:
    bool RunFast(TeskStack* pj, int depth, TeskVar*& value, TeskInstr*& next) override;
    bool ExecuteFramed(TeskStack*& pj) override;

    TeskInstr* m_exprList = nullptr; // the first element
};

class TeskSwitch : public TeskInstr
{
public:
    TeskSwitch();
    ~TeskSwitch() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;

private:
    TeskInstr* m_value = nullptr; // the switched expression
    TeskInstr* m_body = nullptr;  // case labels and statements in one m_next chain
};

class TeskCase : public TeskInstr
{
public:
    TeskCase();
    ~TeskCase() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
    bool CompCase(TeskStack*& pj, int value) override;

private:
    TeskInstr* m_value = nullptr; // the label's number; null for "default"
};

class TeskBreak : public TeskInstr
{
public:
    TeskBreak();
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
    bool Evaluate(TeskStack* pj, int depth, TeskVar*& value) override;

private:
    TeskString m_label; // the label, empty without one
};

class TeskStartDebugDD : public TeskInstr
{
public:
    TeskStartDebugDD();
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
};

// A declaration of int, float, boolean or string, or else an expression (for headers).
TeskInstr* CompileInstrOrDefVar(TeskToken*& p, TeskCStack* stack);
