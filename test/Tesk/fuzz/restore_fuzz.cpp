// Fuzz target: the saved running state read back from arbitrary bytes and from mutations of
// valid saved states. RestoreState answers true or false and never crashes or hangs, and a
// program it restored runs on to an end or an error.
#include "fuzz_input.h"
#include "saved_state.h"
#include "fuzz_host.h"

namespace
{
// Run steps of a restored program, and their budget: a few thousand steps at most.
constexpr int kBudget = 7;
constexpr int kRunSteps = 300;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzHost host;  // a fresh language for every input
    if (size < 2)
        return 0;
    const std::string& source = SavedStateCase(data[0]).source;
    TeskProgram program;
    TeskStringArray externs;
    if (!program.Compile(source.c_str(), externs))
        return 0;
    if (!RestoreFromMemory(program, std::string(reinterpret_cast<const char*>(data + 1), size - 1)))
        return 0;
    TeskProgram::SetTimer(kBudget);
    for (int step = 0; step < kRunSteps && !program.Run(); ++step)
    {
    }
    return 0;
}
