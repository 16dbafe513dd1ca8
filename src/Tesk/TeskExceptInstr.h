// Run-time errors handled by programs: try, catch, finally and throw.
#pragma once

#include "Tesk/TeskInstr.h"

class TeskCatch : public TeskInstr
{
public:
    TeskCatch();
    ~TeskCatch() override;
    static TeskCatch* Compile(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
    // Runs the clause's expression on the frame and leaves there whether it handles the code.
    bool TestCatch(TeskStack*& pile, int code);
    // The same without frames, for an expression that never fails, on the frame depth frames
    // below pj: whether the clause handles the code.
    bool Handles(TeskStack* pj, int depth, int code);

    TeskInstr* m_body = nullptr;        // the block run when the clause handles the code
    TeskInstr* m_cond = nullptr;        // the code, or a boolean condition
    TeskCatch* m_nextCatch = nullptr;   // the next clause (owned)
};

class TeskTry : public TeskInstr
{
public:
    TeskTry();
    ~TeskTry() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;

private:
    // Without frames (see MarkFrameless); the frames are made where the block suspends.
    bool RunFast(TeskStack* pj);
    // The framed run once the block has run in this step (done: it completed), and from the
    // clauses on.
    bool AfterBody(TeskStack* pj, TeskStack* pile1, TeskStack* pile0, TeskStack* pile2, bool done);
    bool RunClauses(TeskStack* pj, TeskStack* pile1, TeskStack* pile0, TeskStack* pile2);
    void MarkFrameless();

    TeskInstr* m_body = nullptr;        // the protected block
    TeskCatch* m_catchList = nullptr;   // the first clause, null when none
    TeskInstr* m_finally = nullptr;     // the block run on every way out, or null
};

class TeskThrow : public TeskInstr
{
public:
    TeskThrow();
    ~TeskThrow() override;
    static TeskInstr* Compile(TeskToken*& p, TeskCStack* stack);
    bool Execute(TeskStack*& pj) override;
    void RestoreState(TeskStack*& pj, bool main) override;
    bool Evaluate(TeskStack* pj, int depth, TeskVar*& value) override;

private:
    TeskInstr* m_value = nullptr; // the thrown code
};
