// Loops run directly: whole iterations of numbers, booleans and arrays of them, without frames
// and without a value made for every node.
#pragma once

#include "Tesk/TeskTypResult.h"

#include <cstdint>
#include <memory>
#include <vector>

class TeskInstr;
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

    ~TeskDirectLoop();
    TeskDirectLoop(const TeskDirectLoop&) = delete;
    TeskDirectLoop& operator=(const TeskDirectLoop&) = delete;

    // The loop's parts translated, or null where a part is of another kind (or an iteration
    // could need frames after it changed a variable). pile is the loop's frame, from which the
    // variables the parts use are found; test, body and incr may be null.
    static std::unique_ptr<TeskDirectLoop> Build(Shape shape, TeskInstr* test, TeskInstr* body, TeskInstr* incr,
                                                 TeskStack* pile);
    // Runs whole iterations on pile, the loop's frame at the start of an iteration, while
    // they cannot stop; false (nothing done) where the loop may not run so there now.
    bool Run(TeskStack* pile, Outcome& outcome);

private:
    friend class TeskDirectBuilder;
    TeskDirectLoop() = default;

    std::vector<std::unique_ptr<TeskDirectNode>> m_nodes; // every node (owned)
    std::vector<int32_t> m_slotIdents;     // the unique numbers of the variables the parts use
    std::vector<TeskTypResult> m_slotTypes; // and their types, as the parts were translated for
    TeskDirectNode* m_test = nullptr;      // the test or condition, or null
    TeskDirectNode* m_body = nullptr;      // the body, or null
    TeskDirectNode* m_incr = nullptr;      // the increment, or null
    Shape m_shape = Shape::For;
    int m_maxSteps = 0;                    // the most steps an iteration takes
    int m_frames = 0;                      // the frames its parts would take at most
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
            m_tried = true;
            m_loop = TeskDirectLoop::Build(shape, test, body, incr, pile);
            if (m_loop == nullptr)
                return true;
        }
        TeskDirectLoop::Outcome outcome = TeskDirectLoop::Outcome::HandOver;
        return !m_loop->Run(pile, outcome) || outcome != TeskDirectLoop::Outcome::Failed;
    }

private:
    std::unique_ptr<TeskDirectLoop> m_loop; // null where the parts are of other kinds
    bool m_tried = false;                   // the translation was tried
};
