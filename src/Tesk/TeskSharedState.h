// The class-wide run and compile state: one program runs and one text compiles at a time.
#pragma once

#include "Tesk/TeskString.h"
#include "Tesk/TeskTypResult.h"

#include <cstdint>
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
    // Protected blocks of try statements being run: an error raised inside one is caught and
    // the program goes on with what the failed nodes left in their frames.
    int tryDepth = 0;
    // A call run directly was abandoned in this run step (see TeskDirectCall).
    bool callsAbandoned = false;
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
    // The counter behind TeskVar::NextUniqNum, shared with the identity numbers of instances.
    // Numbers never repeat while the game runs: Reset leaves it as it is.
    int32_t identCounter = 0;
    // Runs every node with its frames, also where it could run without them: the two ways
    // must take the same steps and leave the same states (the tests compare them).
    bool framesAlways = false;

    // Back to the state at start (the step budget included).
    void Reset();
};

// Every node reaches it several times per step: one object, reached without a call.
extern TeskSharedState g_teskShared;
inline TeskSharedState& TeskShared()
{
    return g_teskShared;
}
