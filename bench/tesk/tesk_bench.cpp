// The interpreter benchmark: every row in every interpreter under Google Benchmark, then a
// table of ns per operation, the ratio Tesk / Lua and Tesk's steps per second.
#include "interpreter.h"
#include "rows.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <functional>
#include <map>

namespace
{
using InterpreterMaker = std::unique_ptr<Interpreter> (*)();

// The name becomes the second half of each benchmark's name, as in "row/lua", and PrintTable looks
// results up under those same strings, so a renamed or added entry needs a matching change there.
struct InterpreterEntry
{
    const char* name;       // the column of the table
    InterpreterMaker make;  // makes a fresh interpreter for one benchmark
};

const InterpreterEntry kInterpreters[] = {
    {"tesk", &MakeTeskInterpreter},
    {"lua", &MakeLuaInterpreter},
    {"python", &MakePythonInterpreter},
};

// The library may call this several times for one benchmark while it settles on an iteration
// count, so each call makes and loads its own interpreter. Only the loops over state are timed;
// loading, starting and finishing stay outside them.
void RunRow(benchmark::State& state, const BenchRow& row, InterpreterMaker make)
{
    std::unique_ptr<Interpreter> interpreter = make();
    // Any name other than "tesk" and "lua" gets the Python text. All three choices are strings
    // inside row, so the reference binds to one of them without a copy.
    const std::string& source = std::string(interpreter->Name()) == "tesk" ? row.tesk
                                : std::string(interpreter->Name()) == "lua" ? row.lua
                                                                             : row.python;
    if (row.suspends && !interpreter->CanSuspend())
    {
        state.SkipWithError("cannot suspend a running function");
        return;
    }
    if (row.kind == RowKind::Compile)
    {
        // Each iteration compiles the whole text again. After SkipWithError the function returns
        // at once, because a skipped run must not go on iterating.
        for (auto _ : state)
            if (!interpreter->CompileOnly(source))
            {
                state.SkipWithError(interpreter->Error().c_str());
                return;
            }
    }
    else if (row.kind == RowKind::SaveRestore)
    {
        // The program has to be standing at its suspension before the loop begins. Each pass then
        // saves that state and restores it in place, leaving the next pass the same state to work
        // on.
        if (!interpreter->Load(source) || !interpreter->StartSuspended())
        {
            state.SkipWithError(interpreter->Error().c_str());
            return;
        }
        for (auto _ : state)
            if (!interpreter->SaveAndRestore())
            {
                state.SkipWithError(interpreter->Error().c_str());
                return;
            }
        // Running on to the end, untimed, shows that the state restored last still leads to the
        // expected result.
        if (!interpreter->Finish() || interpreter->Result() != row.expected)
        {
            // An empty error text means that the calls succeeded and only the value differed.
            state.SkipWithError(interpreter->Error().empty() ? "wrong result" : interpreter->Error().c_str());
            return;
        }
    }
    else
    {
        if (!interpreter->Load(source))
        {
            state.SkipWithError(interpreter->Error().c_str());
            return;
        }
        // Result() is read only after CallMain succeeded, and the comparison is inside the timed
        // loop for every interpreter alike.
        for (auto _ : state)
            if (!interpreter->CallMain(row.budget) || interpreter->Result() != row.expected)
            {
                state.SkipWithError(interpreter->Error().empty() ? "wrong result" : interpreter->Error().c_str());
                return;
            }
        // A plain counter, not averaged over the iterations. The Tesk host restarts its count at
        // each CallMain, so this is the steps of one call, which fits the time per call that
        // ReportRuns divides by.
        state.counters["steps"] = static_cast<double>(interpreter->Steps());
    }
    // Reached only when nothing failed, since each error path returns earlier.
    state.counters["ops"] = static_cast<double>(row.ops);
}

struct Measure
{
    double nsPerOp = 0;      // time of one operation
    double stepsPerSec = 0;  // language steps per second, where counted
    std::string error;       // why the row did not run, empty when it did
};

// Keeps every run besides showing it, for the table printed at the end.
class TableReporter : public benchmark::ConsoleReporter
{
public:
    // The base class is called first so that the usual console lines still appear while the
    // benchmarks run.
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
        {
            Measure m;
            if (run.error_occurred)
                m.error = run.error_message;
            else
            {
                double ns = run.GetAdjustedRealTime(); // per call, in the default unit (ns)
                auto ops = run.counters.find("ops");
                auto steps = run.counters.find("steps");
                // A call of 5,000,000 ns with 1,000,000 operations gives 5 ns per operation.
                // Without a positive count the time of the whole call stands.
                m.nsPerOp = ops != run.counters.end() && ops->second.value > 0 ? ns / ops->second.value : ns;
                if (steps != run.counters.end())
                    m.stepsPerSec = steps->second.value / ns * 1e9;
            }
            measures[run.run_name.str()] = m;
        }
    }

    std::map<std::string, Measure> measures; // by "row/interpreter"
};

// A dash means the benchmark was not run, "n/a" that it ran into an error.
std::string Cell(const Measure* m)
{
    if (m == nullptr)
        return "-";
    if (!m->error.empty())
        return "n/a";
    char text[32];
    std::snprintf(text, sizeof(text), "%.1f", m->nsPerOp);
    return text;
}

void PrintTable(const TableReporter& reporter)
{
    // Looks up without inserting, so a benchmark that was not run stays absent. The pointers
    // remain valid because the map no longer changes.
    auto find = [&](const std::string& key) -> const Measure* {
        auto it = reporter.measures.find(key);
        return it != reporter.measures.end() ? &it->second : nullptr;
    };
    std::printf("\n%-16s %-22s %12s %12s %12s %10s %14s\n", "row", "operation", "tesk ns/op", "lua ns/op",
                "python ns/op", "tesk/lua", "tesk steps/s");
    for (const BenchRow& row : BenchRows())
    {
        const Measure* tesk = find(row.name + "/tesk");
        const Measure* lua = find(row.name + "/lua");
        const Measure* python = find(row.name + "/python");
        // A filter on the command line can leave out a whole row, which then gets no line.
        if (tesk == nullptr && lua == nullptr && python == nullptr)
            continue;
        char ratio[32] = "-";
        // Needs two good measurements and a divisor above zero: 12.0 ns against 4.0 ns prints 3.0.
        if (tesk != nullptr && lua != nullptr && tesk->error.empty() && lua->error.empty() && lua->nsPerOp > 0)
            std::snprintf(ratio, sizeof(ratio), "%.1f", tesk->nsPerOp / lua->nsPerOp);
        char steps[32] = "-";
        // Compile and SaveRestore rows set no steps counter, so their value stays 0 and the dash
        // remains.
        if (tesk != nullptr && tesk->stepsPerSec > 0)
            std::snprintf(steps, sizeof(steps), "%.3g", tesk->stepsPerSec);
        std::printf("%-16s %-22s %12s %12s %12s %10s %14s\n", row.name.c_str(), row.operation, Cell(tesk).c_str(),
                    Cell(lua).c_str(), Cell(python).c_str(), ratio, steps);
    }
    for (const auto& [name, m] : reporter.measures)
        if (!m.error.empty())
            std::printf("n/a %s: %s\n", name.c_str(), m.error.c_str());
}
} // namespace

int main(int argc, char** argv)
{
    // Registration must come before the run. The library keeps its own copies of the name, the row
    // and the maker.
    for (const BenchRow& row : BenchRows())
        for (const InterpreterEntry& entry : kInterpreters)
            benchmark::RegisterBenchmark((row.name + "/" + entry.name).c_str(), &RunRow, row, entry.make);
    // Initialize takes the flags it knows out of argv, so whatever is left afterwards is
    // unrecognized and stops the program.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    TableReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    PrintTable(reporter);
    benchmark::Shutdown();
    return 0;
}
