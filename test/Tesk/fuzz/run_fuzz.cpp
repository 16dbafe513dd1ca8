// Fuzz target: arbitrary text compiled and run with a small step budget for a bounded number
// of run steps ends, suspends or fails cleanly; a program that ends gives the same output and
// error unsuspended, and when it is saved and restored at every suspension.
#include "fuzz_input.h"
#include "tesk_host.h"
#include "saved_state.h"

namespace
{
// A small budget suspends the program at many places inside every node.
constexpr int kBudget = 7;
// Run steps per input: with the budget, a few thousand steps, so that endless loops stay cheap.
constexpr int kRunSteps = 300;
// A budget no program that ends within the run steps above reaches.
constexpr int kUnlimited = 1000000000;

void Reload(std::unique_ptr<TeskProgram>& program, const std::string& source)
{
    TESK_FUZZ_CHECK(ReloadThroughMemory(program, source));
}

void ExpectSame(const TeskRunResult& a, const TeskRunResult& b)
{
    TESK_FUZZ_CHECK(b.finished);
    TESK_FUZZ_CHECK(a.output == b.output);
    TESK_FUZZ_CHECK(a.error == b.error);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static TeskTestHost host;
    std::string text = FuzzText(data, size);
    TeskShared().Reset();
    TeskRunResult suspended = TeskTestHost::Run(text, kBudget, nullptr, kRunSteps);
    if (!suspended.compiled || !suspended.finished)
        return 0;
    ExpectSame(suspended, TeskTestHost::Run(text, kUnlimited, nullptr, kRunSteps));
    ExpectSame(suspended, TeskTestHost::Run(text, kBudget, &Reload, kRunSteps));
    return 0;
}
