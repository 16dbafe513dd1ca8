// Fuzz target: arbitrary text compiled and run with a small step budget for a bounded number
// of run steps ends, suspends or fails cleanly.
#include "fuzz_input.h"
#include "tesk_host.h"

namespace
{
// A small budget suspends the program at many places inside every node.
constexpr int kBudget = 7;
// Run steps per input: with the budget, a few thousand steps, so that endless loops stay cheap.
constexpr int kRunSteps = 300;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TeskTestHost host;
    TeskShared().Reset();
    TeskTestHost::Run(FuzzText(data, size), kBudget, nullptr, kRunSteps);
    return 0;
}
