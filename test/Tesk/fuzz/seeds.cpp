// Writes the seed corpora of the fuzz targets into the folder named on the command line:
// text/ holds the test programs, the idiom seeds and generated valid programs, one file each;
// restore/ the saved running states of the test programs and the one-program idiom seeds at
// several of their suspensions.
#include "idiom_seeds.h"
#include "saved_state.h"
#include "fuzz_host.h"
#include "tesk_generator.h"
#include "tesk_programs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Generated programs added to the behaviour table: enough to reach every node in many states.
constexpr unsigned kGeneratedPrograms = 60;
// The saved states of a program: at these suspensions of a run in step mode, where every node
// stops once.
constexpr int kSeedBudget = 0;
const int kSavedSuspensions[] = {1, 4, 16, 64};

bool WriteSeed(const std::string& folder, const std::string& name, const std::string& bytes)
{
    std::ofstream file(folder + "/" + name, std::ios::binary);
    file << bytes;
    return static_cast<bool>(file);
}

// The states of one test program, each behind the byte that chooses the program.
int WriteSavedStates(const std::string& folder, size_t index)
{
    const SavedStateProgram& c = SavedStateCase(static_cast<uint8_t>(index));
    const std::string& source = c.source;
    int written = 0;
    for (int suspension : kSavedSuspensions)
    {
        TeskProgram program;
        TeskStringArray externs;
        if (!program.Compile(source.c_str(), externs) || externs.GetSize() == 0 || !program.Start(externs[0].CStr()))
            return written;
        TeskProgram::SetTimer(kSeedBudget);
        bool ended = false;
        for (int step = 0; step < suspension && !ended; ++step)
            ended = program.Run();
        if (ended)
            break;
        for (int version : {TeskStateVersion104, TeskStateVersion})
            written += WriteSeed(folder, std::string("state-") + c.name + "-" + std::to_string(suspension) + "-" +
                                             std::to_string(version),
                                 std::string(1, static_cast<char>(index)) + SaveToMemory(program, version));
    }
    return written;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: tesk_fuzz_seeds FOLDER\n");
        return 2;
    }
    std::string folder = std::string(argv[1]) + "/text";
    std::string states = std::string(argv[1]) + "/restore";
    std::filesystem::create_directories(folder);
    std::filesystem::create_directories(states);
    int written = 0;
    for (const TeskProgramCase& c : TeskProgramCases())
        written += WriteSeed(folder, std::string("case-") + c.name, WithoutMarks(c.source));
    for (const IdiomSeed& seed : IdiomSeeds())
        written += WriteSeed(folder, std::string("idiom-") + seed.name, seed.source);
    for (unsigned seed = 1; seed <= kGeneratedPrograms; ++seed)
        written += WriteSeed(folder, "generated-" + std::to_string(seed), TeskProgramGenerator(seed).Program());
    FuzzHost host;
    // The choosing byte holds the index: the table fits in it.
    for (size_t index = 0; index < SavedStatePrograms().size() && index < 256; ++index)
        written += WriteSavedStates(states, index);
    std::printf("%d seeds in %s\n", written, argv[1]);
    return 0;
}
