// The class-wide run and compile state: one program runs and one text compiles at a time.
#pragma once

#include "Tesk/TeskString.h"
#include "Tesk/TeskTypResult.h"

#include <vector>

class TeskProgram;
class TeskVar;

// The state of the run step in progress (the statics of the run-time stack).
struct TeskRunState
{
    int initTimer = 100;       // the step budget of every run step (shared by all programs)
    int timer = 100;           // steps left in the current run step
    int error = 0;             // run-time error, or -1 break, -2 continue, -3 return pending
    int start = 0;             // first character of the error's position
    int end = 0;               // character after the error's position
    TeskString labelBreak;     // label of a pending break or continue, empty for none
    TeskVar* retVar = nullptr; // value of a pending return (owned)
    void* user = nullptr;      // user pointer of the program that runs
    int nested = 0;            // evaluations on temporary stacks running inside one another
    bool hostWaiting = false;  // a host function asked to be called again at the next run step
    bool restoreFailed = false; // the restore walk met frames that do not fit the tree
};

// The state of the compilation in progress (the statics of the compile-time stack and of the
// instruction nodes).
struct TeskCompileState
{
    int error = 0;                        // first compile error, 0 when none
    int end = 0;                          // end position of that error
    TeskProgram* program = nullptr;       // the program being compiled
    TeskTypResult retType;                // return type of the function being compiled
    std::vector<TeskString> labelLevels;  // enclosing loops' labels, "#SWITCH" for a switch
    int depth = 0;                        // nesting depth of the construct being compiled
};

struct TeskSharedState
{
    TeskRunState run;
    TeskCompileState compile;
    // Above 0 while compile-time values or the records of a saved state are made: instances
    // then get their fields without running the initialisers, which only a run may execute.
    int placeholders = 0;

    // Back to the state at start (the step budget included).
    void Reset();
};

// Every node reaches it several times per step: one object, reached without a call.
extern TeskSharedState g_teskShared;
inline TeskSharedState& TeskShared()
{
    return g_teskShared;
}
