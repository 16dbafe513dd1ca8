// Loops and calls run directly: whole iterations of numbers, booleans and arrays of them, and
// calls of functions that change nothing outside themselves, without frames and without a
// value made for every node.
#pragma once

#include "Tesk/TeskTypResult.h"

#include <cstdint>
#include <memory>
#include <vector>

class TeskFunction;
class TeskInstr;
class TeskString;
class TeskInstrCall;
class TeskStack;
class TeskVar;
struct TeskDirectNode;

// The parts of a loop (a for loop's test, body and increment; a while loop's condition and
// body) translated into a compact tree that reads and writes the variables in place.
//
// An iteration runs directly only where nothing in it can stop: the budget must stay above
// every limit it is tested against, so the run starts an iteration only while more steps are
// left than the iteration can take. The steps, errors and stores are those of the nodes run
// without frames (TeskInstr::Evaluate), in the same order. What cannot stop there needs no
// frames: an error stops the program (outside protected blocks, the only place these runs
// happen), and an iteration that would need frames is handed back before it has changed any
// variable (an if whose chosen branch holds statements of other kinds, the loop's end), with
// its steps given back, so that the loop runs it as before.
//
// Loops nested in an iteration run there too, and so do the variables declared in it, as values
// of the run's own. The steps of a nested loop are not known before it ends: it runs an
// iteration only while more steps are left than that iteration and the rest of the enclosing
// ones can take; where fewer are, the whole iteration is abandoned: what it stored is put back
// from a journal kept for such loops (elements it added go too), its steps are given back, and
// the loop runs it with its frames. A variable of its own read undefined abandons it likewise.
class TeskDirectLoop
{
public:
    // The shapes of loops: where the loop counts its own steps.
    enum class Shape
    {
        For,   // a step after the test, after the body and after the increment
        While, // a step after the condition and after the body
    };
    // What a run of iterations ended with.
    enum class Outcome
    {
        HandOver, // the loop goes on from the start of its next iteration
        Failed,   // an error was set
    };

    // The variables the parts use: at most this many (they are found at every run).
    static constexpr size_t kMaxSlots = 16;
    // The variables declared in an iteration: at most this many.
    static constexpr int kMaxLocals = 16;

    ~TeskDirectLoop();
    TeskDirectLoop(const TeskDirectLoop&) = delete;
    TeskDirectLoop& operator=(const TeskDirectLoop&) = delete;

    // The loop's parts translated, or null where a part is of another kind (or an iteration
    // could need frames after it changed a variable). pile is the loop's frame, from which the
    // variables the parts use are found; test, body and incr may be null. later tells that a
    // part may be translated once the loop has run it with its frames (see ObjectStatement).
    static std::unique_ptr<TeskDirectLoop> Build(Shape shape, TeskInstr* test, TeskInstr* body, TeskInstr* incr,
                                                 TeskStack* pile, bool& later);
    // Runs whole iterations on pile, the loop's frame at the start of an iteration, while
    // they cannot stop; false (nothing done) where the loop may not run so there now.
    bool Run(TeskStack* pile, Outcome& outcome);
    // Whether the next iteration starts on the frames after iterations given back (m_skip),
    // counting it.
    bool Skips()
    {
        if (m_skip == 0)
            return false;
        --m_skip;
        return true;
    }

private:
    friend class TeskDirectBuilder;
    TeskDirectLoop() = default;
    // The iterations of Run, with the journal where they may be abandoned.
    template <bool Journalled>
    void Iterate(Outcome& outcome);
    // The scope of a body of objects made after pile for the run, and their paths found: false
    // (nothing left) where they do not hold as translated.
    bool StartObjects(TeskStack* pile);

    std::vector<std::unique_ptr<TeskDirectNode>> m_nodes; // every node (owned)
    std::vector<int32_t> m_slotIdents;     // the unique numbers of the variables the parts use
    std::vector<TeskTypResult> m_slotTypes; // and their types, as the parts were translated for
    TeskDirectNode* m_test = nullptr;      // the test or condition, or null
    TeskDirectNode* m_body = nullptr;      // the body, or null
    TeskDirectNode* m_incr = nullptr;      // the increment, or null
    Shape m_shape = Shape::For;
    int m_maxSteps = 0;                    // the most steps an iteration takes (nested loops not iterating)
    int m_frames = 0;                      // the frames its parts would take at most
    std::vector<int32_t> m_localIdents;    // the variables declared in an iteration
    std::vector<uint8_t> m_localKinds;
    std::vector<const TeskString*> m_localNames;
    bool m_journal = false;                // an iteration may be abandoned (nested loops, own variables)
    bool m_texts = false;                  // strings or the language's own functions are used
    // An iteration abandoned, or handed back where a host function asked to be called again,
    // runs twice: the next ones start on the frames, more of them each time one is given back so
    // (up to 255), until an iteration ends directly.
    int m_skip = 0;
    int m_backOff = 0;
    bool m_counted = false;                // a for loop on an integer variable against a literal, stepped by one
    // The statements of objects (creations, method calls, null stores), whose plans must still
    // take the steps they were translated for at each run.
    std::vector<const TeskDirectNode*> m_objects;
    TeskInstr* m_scopeOf = nullptr;        // the body, whose frame's place the scope takes
};

// A loop's parts run directly, translated the first time the loop reaches an iteration's start.
class TeskDirectParts
{
public:
    // Runs iterations of the loop directly from the start of one on pile (see
    // TeskDirectLoop::Run): false where an error stopped them.
    bool Run(TeskDirectLoop::Shape shape, TeskInstr* test, TeskInstr* body, TeskInstr* incr, TeskStack* pile)
    {
        if (m_tried && m_loop == nullptr)
            return true;
        if (!m_tried)
        {
            bool later = false;
            m_loop = TeskDirectLoop::Build(shape, test, body, incr, pile, later);
            // Plans are made by the first runs of their bodies: tried again at the next
            // iterations' starts, a few times.
            m_tried = m_loop != nullptr || !later || ++m_retries >= kRetries;
            if (m_loop == nullptr)
                return true;
        }
        if (m_loop->Skips())
            return true;
        TeskDirectLoop::Outcome outcome = TeskDirectLoop::Outcome::HandOver;
        return !m_loop->Run(pile, outcome) || outcome != TeskDirectLoop::Outcome::Failed;
    }

private:
    static constexpr int kRetries = 3;
    std::unique_ptr<TeskDirectLoop> m_loop; // null where the parts are of other kinds
    bool m_tried = false;                   // the translation was tried
    uint8_t m_retries = 0;                  // translations that asked to be tried later
};

// A function translated for calls run directly: a function of the program (no method) whose
// parameters and result are numbers or truths, which changes nothing but its own variables and
// calls only such functions (itself included). Its variables are values of its own, not
// variables of frames: nothing outside the call can reach them.
class TeskDirectFunction
{
public:
    // Parameters and variables of a function: at most this many (they live in the native stack
    // of each call).
    static constexpr int kMaxLocals = 16;

    TeskDirectFunction();
    ~TeskDirectFunction();
    TeskDirectFunction(const TeskDirectFunction&) = delete;
    TeskDirectFunction& operator=(const TeskDirectFunction&) = delete;

    // The translation of the function, or null where it is of another kind.
    static std::unique_ptr<TeskDirectFunction> Build(TeskFunction* function);

    std::vector<std::unique_ptr<TeskDirectNode>> nodes; // every node (owned)
    TeskDirectNode* body = nullptr;         // the body
    std::vector<int32_t> localIdents;       // the unique numbers of its parameters, then variables
    std::vector<uint8_t> localKinds;        // their kinds (type ids)
    std::vector<const TeskString*> localNames; // their names (the compiled tokens')
    int params = 0;                         // how many of them are parameters
    bool returnsValue = false;              // a function with a result type
    int frames = 0;                         // the frames a call of it takes at most with frames
};

// A call of a function run directly, as a whole, from its call node: its arguments, then the
// function. Whether the call stops anywhere is not known before it has run (a recursion may run
// any steps), so it is run and abandoned where it would stop (a tested point of the budget
// reached with the budget spent, the last frames of the block, an error): since it changed
// nothing but its own values, abandoning leaves the run as it was, and the call runs with its
// frames. A call abandoned for its budget leaves the calls of the rest of the run step to their
// frames: a later one would mostly be abandoned too.
class TeskDirectCall
{
public:
    TeskDirectCall();
    ~TeskDirectCall();
    TeskDirectCall(const TeskDirectCall&) = delete;
    TeskDirectCall& operator=(const TeskDirectCall&) = delete;
    // Runs the call directly on pj, the frame its node runs on: true with the value on pj, as
    // the call with frames leaves it; false (nothing done) where it does not run so.
    bool Run(TeskInstrCall* call, TeskStack* pj);

private:
    std::vector<std::unique_ptr<TeskDirectNode>> m_nodes; // the call and its arguments (owned)
    std::vector<int32_t> m_slotIdents;     // the variables of the frames its arguments read
    std::vector<TeskTypResult> m_slotTypes;
    TeskDirectNode* m_call = nullptr;      // null where the call is of another kind
    bool m_tried = false;                  // the translation was tried
    friend class TeskDirectBuilder;
};
