// Fuzz target: arbitrary text compiled and run with a small step budget for a bounded number
// of run steps ends, suspends or fails cleanly; a program that ends gives the same output and
// error when it is saved and restored at every suspension, and unsuspended unless it has a catch
// clause: a boolean clause, or an integer one of value 0, watches over the block it protects at
// every interruption, so the budget decides where such a block is left. An input holding
// NUL bytes is several programs, each for a robot of its own ("this"): each compiles in turn
// (the earlier ones declare public classes and functions for the later ones) and they all run
// side by side, sharing the locks.
#include "fuzz_input.h"
#include "fuzz_host.h"
#include "saved_state.h"

#include <vector>

namespace
{
// A small budget suspends the program at many places inside every node.
constexpr int kBudget = 7;
// Run steps per input: with the budget, a few thousand steps, so that endless loops stay cheap.
constexpr int kRunSteps = 300;
// A budget no program that ends within the run steps above reaches.
constexpr int kUnlimited = 1000000000;
// Programs of one input at most: enough for a holder of a lock, a waiting one and a library.
constexpr size_t kMaxPrograms = 4;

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

// A program that has ended, however, is inside no synchronized method and waits for none.
void ExpectNoLockHeld(TeskProgram* program)
{
    for (TeskClass* c = TeskClass::GetFirst(); c != nullptr; c = c->GetNext())
        TESK_FUZZ_CHECK(!c->HoldsLock(program));
}

std::vector<std::string> SplitAtNul(const std::string& text)
{
    std::vector<std::string> parts;
    size_t begin = 0;
    while (parts.size() + 1 < kMaxPrograms)
    {
        size_t nul = text.find('\0', begin);
        if (nul == std::string::npos)
            break;
        parts.push_back(text.substr(begin, nul - begin));
        begin = nul + 1;
    }
    parts.push_back(text.substr(begin));
    return parts;
}

// The programs run in turns, one run step each, the later ones first; programs are deleted in
// the order a reloaded game loses them, and every 16 steps a program is replaced by its saved
// state when the input's length says so.
void RunSideBySide(const std::vector<std::string>& sources)
{
    std::vector<std::unique_ptr<TeskVar>> robots;
    std::vector<std::unique_ptr<TeskProgram>> programs;
    std::vector<bool> running;
    for (const std::string& source : sources)
    {
        robots.push_back(FuzzHost::MakeRobot(static_cast<int>(robots.size()) + 1));
        programs.emplace_back(new TeskProgram(robots.back().get()));
        TeskStringArray externs;
        bool started = programs.back()->Compile(source.c_str(), externs) && externs.GetSize() > 0 &&
                       programs.back()->Start(externs[0].CStr());
        running.push_back(started);
    }
    TeskProgram::SetTimer(kBudget);
    bool reload = sources.back().size() % 2 == 1;
    // The first program, a library of the others, is deleted half way when its length says so.
    bool dropFirst = sources.front().size() % 2 == 1;
    for (int step = 0; step < kRunSteps; ++step)
    {
        if (dropFirst && step == kRunSteps / 2)
        {
            programs.front().reset();
            running.front() = false;
        }
        bool any = false;
        for (size_t i = programs.size(); i-- > 0;)
        {
            if (!running[i] || !programs[i])
                continue;
            any = true;
            if (programs[i]->Run())
            {
                running[i] = false;
                ExpectNoLockHeld(programs[i].get());
            }
            else if (reload && step % 16 == 15)
            {
                // A state that does not restore (code of a program since replaced) stops it.
                if (!ReloadThroughMemory(programs[i], sources[i], robots[i].get()))
                    running[i] = false;
            }
        }
        if (!any)
            break;
    }
    // The first program goes first: the others may still run its public code.
    for (std::unique_ptr<TeskProgram>& program : programs)
        program.reset();
    TeskProgram::SetTimer(100);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzHost host;  // a fresh language for every input
    std::string text = FuzzText(data, size);
    std::vector<std::string> sources = SplitAtNul(text);
    if (sources.size() > 1)
    {
        RunSideBySide(sources);
        return 0;
    }
    TeskRunResult suspended = TeskTestHost::Run(text, kBudget, nullptr, kRunSteps);
    if (!suspended.compiled || !suspended.finished)
        return 0;
    if (text.find("catch") == std::string::npos)
        ExpectSame(suspended, TeskTestHost::Run(text, kUnlimited, nullptr, kRunSteps));
    ExpectSame(suspended, TeskTestHost::Run(text, kBudget, &Reload, kRunSteps));
    return 0;
}
