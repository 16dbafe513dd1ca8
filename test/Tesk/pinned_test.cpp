// Pinned runs: the steps every program takes under every budget, and the saved states it leaves
// at every suspension, as the interpreter has always run them. The interpreter may get faster,
// never different: a program's progress per frame and its saved games stay what they were.
#include "pinned_programs.h"
#include "tesk_host.h"
#include "tesk_reload.h"

#include "Tesk/TeskState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace
{
// Identity numbers of instances are saved: every pinned run starts from this one.
constexpr int32_t kFirstIdentity = 5000000;

struct PinnedRun
{
    int runSteps = 0;     // calls of Run to the end
    int64_t steps = 0;    // steps of all of them
    uint64_t digest = 0;  // of the steps left, the run position and the saved bytes (both
                          // versions) at every suspension, and of the end
};

// FNV-1a of the text, then of a separator.
void Mix(uint64_t& digest, const std::string& text)
{
    for (unsigned char c : text)
        digest = (digest ^ c) * 1099511628211ull;
    digest = (digest ^ 0xFF) * 1099511628211ull;
}

PinnedRun RunPinned(const std::string& source, int budget)
{
    PinnedRun pinned;
    pinned.digest = 14695981039346656037ull;
    TeskShared().identCounter = kFirstIdentity;
    TeskRunResult r = TeskTestHost::Run(source, budget, [&](std::unique_ptr<TeskProgram>& program, const std::string&) {
        const TeskRunState& run = TeskShared().run;
        pinned.steps += run.initTimer - run.timer;
        const char* name = nullptr;
        int start = 0, end = 0;
        program->GetRunPos(name, start, end);
        Mix(pinned.digest, std::to_string(run.timer) + " " + std::to_string(start) + "-" + std::to_string(end));
        Mix(pinned.digest, SavedBytes(*program, TeskStateVersion104));
        Mix(pinned.digest, SavedBytes(*program, TeskStateVersion));
    });
    const TeskRunState& run = TeskShared().run;
    // The runner has set the budget back to the default: the last run step had the same one.
    pinned.steps += budget - run.timer;
    pinned.runSteps = r.runSteps;
    Mix(pinned.digest, std::to_string(run.timer) + " error " + std::to_string(r.error) + " at " + r.slice +
                           " output " + r.output);
    return pinned;
}

// Every program under one step per run step, a few, the game's default, one run step for the
// whole program, and step mode.
struct PinnedCase
{
    const char* program; // the name of a TeskPinnedPrograms entry
    int budget;          // steps per run step (0: step mode)
    int runSteps;
    int64_t steps;
    uint64_t digest;
};

const TeskPinnedProgram& ProgramNamed(const std::string& name)
{
    for (const TeskPinnedProgram& p : TeskPinnedPrograms())
        if (name == p.name)
            return p;
    ADD_FAILURE() << "no program " << name;
    return TeskPinnedPrograms().front();
}

// Recorded when the programs were written: a row that changes is a change of a program's
// progress per frame or of its saved games.
// clang-format off
const PinnedCase kPinnedCases[] = {
    {"ForLoopSum", 1, 42, 452, 0x5a5439d728169b60ull},
    {"ForLoopSum", 7, 41, 452, 0xb1cc8f9dc506b18dull},
    {"ForLoopSum", 100, 5, 452, 0xac841ce20c9e9c2cull},
    {"ForLoopSum", 1000000000, 1, 452, 0xb770cd20606dba8eull},
    {"ForLoopSum", 0, 332, 492, 0x461006c8309c7166ull},
    {"WhileAndDoLoops", 1, 23, 371, 0x7e4a789e9ef8b6f1ull},
    {"WhileAndDoLoops", 7, 21, 371, 0x443c8eaffed352e2ull},
    {"WhileAndDoLoops", 100, 4, 371, 0xd324e7ef2ed10d85ull},
    {"WhileAndDoLoops", 1000000000, 1, 371, 0x004c14843245f985ull},
    {"WhileAndDoLoops", 0, 282, 392, 0x65b1d05e4890e632ull},
    {"NestedLoopsWithBreakAndContinue", 1, 52, 649, 0x916cbaa801cceba7ull},
    {"NestedLoopsWithBreakAndContinue", 7, 41, 649, 0xd4476eb6eb4f945full},
    {"NestedLoopsWithBreakAndContinue", 100, 7, 649, 0x06fabffa0d6bc267ull},
    {"NestedLoopsWithBreakAndContinue", 1000000000, 1, 649, 0x09d31b1eec97f664ull},
    {"NestedLoopsWithBreakAndContinue", 0, 533, 679, 0xc90bcc30dd39c16bull},
    {"SieveOfBooleans", 1, 196, 2435, 0x97427501fd650634ull},
    {"SieveOfBooleans", 7, 173, 2435, 0xea153a6dc98d150full},
    {"SieveOfBooleans", 100, 23, 2435, 0xdb4d7ed202b8ef91ull},
    {"SieveOfBooleans", 1000000000, 1, 2435, 0x0da1164e305c8268ull},
    {"SieveOfBooleans", 0, 1796, 2570, 0x98bb30995047c98bull},
    {"TwoDimensionalFill", 1, 133, 1154, 0x90d3dbd9f6ee9ceeull},
    {"TwoDimensionalFill", 7, 67, 1154, 0x0a842f76977e4cf6ull},
    {"TwoDimensionalFill", 100, 11, 1154, 0xed4cd0604c5c4ea5ull},
    {"TwoDimensionalFill", 1000000000, 1, 1154, 0xa25ea6dea07bce67ull},
    {"TwoDimensionalFill", 0, 810, 1212, 0x645f721b7da4903bull},
    {"GrowingArraysOfNumbers", 1, 41, 382, 0x3250e81717ebe8c9ull},
    {"GrowingArraysOfNumbers", 7, 22, 382, 0xb670a827ef5d2d4cull},
    {"GrowingArraysOfNumbers", 100, 4, 382, 0x31730f69be8feec3ull},
    {"GrowingArraysOfNumbers", 1000000000, 1, 382, 0x34da80946b87e226ull},
    {"GrowingArraysOfNumbers", 0, 277, 402, 0xe72fcd3783aa83e6ull},
    {"FloatAndMixedArithmetic", 1, 23, 420, 0xc38e1752de7dcf93ull},
    {"FloatAndMixedArithmetic", 7, 12, 420, 0x79c6a3a14e07b8a6ull},
    {"FloatAndMixedArithmetic", 100, 4, 420, 0x3b68778aef26f698ull},
    {"FloatAndMixedArithmetic", 1000000000, 1, 420, 0xd4a8d996aa1509baull},
    {"FloatAndMixedArithmetic", 0, 288, 430, 0xadf0eccbfdf854b5ull},
    {"RecursiveCalls", 1, 76, 1307, 0xeb897dee16130263ull},
    {"RecursiveCalls", 7, 57, 1307, 0x093560f1f817016aull},
    {"RecursiveCalls", 100, 12, 1307, 0x3233683edef5fae4ull},
    {"RecursiveCalls", 1000000000, 1, 1307, 0x8df192d9938c6618ull},
    {"RecursiveCalls", 0, 1200, 1307, 0xc2ec2147ab64b205ull},
    {"CallsWithParameters", 1, 21, 197, 0x81c2bea7bd2fe4e5ull},
    {"CallsWithParameters", 7, 12, 197, 0x6da770ba7dbef099ull},
    {"CallsWithParameters", 100, 2, 197, 0x995eb77d5fe1dc59ull},
    {"CallsWithParameters", 1000000000, 1, 197, 0x10242a54a98ea489ull},
    {"CallsWithParameters", 0, 144, 205, 0xf1bf2eaf1a95e4aaull},
    {"ObjectsAndMethods", 1, 34, 567, 0x5fb9934e7e492a38ull},
    {"ObjectsAndMethods", 7, 26, 567, 0x4cb58cd0af2874b9ull},
    {"ObjectsAndMethods", 100, 5, 567, 0x9e1a08e213bc8632ull},
    {"ObjectsAndMethods", 1000000000, 1, 567, 0x0be93e06bbe2042bull},
    {"ObjectsAndMethods", 0, 335, 575, 0xc8c053afc88ffc9cull},
    {"ObjectsWithDestructor", 1, 21, 268, 0x063fab796aad8fe4ull},
    {"ObjectsWithDestructor", 7, 14, 268, 0xdc464d32704a03ccull},
    {"ObjectsWithDestructor", 100, 3, 268, 0x33b709ed612678aaull},
    {"ObjectsWithDestructor", 1000000000, 1, 268, 0x1780d17cf2347110ull},
    {"ObjectsWithDestructor", 0, 186, 288, 0x6203fcaf6ab1b3d9ull},
    {"StringsBuiltAndSearched", 1, 26, 285, 0x8bbc299f45eec76aull},
    {"StringsBuiltAndSearched", 7, 17, 285, 0xc677bcb5913a6f01ull},
    {"StringsBuiltAndSearched", 100, 3, 285, 0xd17b496ef0bc7b0dull},
    {"StringsBuiltAndSearched", 1000000000, 1, 285, 0x4c742cf9c8c23e70ull},
    {"StringsBuiltAndSearched", 0, 216, 298, 0x6aa9114d106ea1a8ull},
    {"ExceptionsThrownAndCaught", 1, 14, 187, 0x304e33454b5d6bd9ull},
    {"ExceptionsThrownAndCaught", 7, 7, 178, 0xb5ac432d25013a2full},
    {"ExceptionsThrownAndCaught", 100, 2, 178, 0x935439d2e5f2a506ull},
    {"ExceptionsThrownAndCaught", 1000000000, 1, 178, 0xbb1d09daf6abe010ull},
    {"ExceptionsThrownAndCaught", 0, 142, 202, 0xc1ccf9d2e8e82f95ull},
    {"HostWaitsInLoopsAndExpressions", 1, 22, 141, 0xe82c23ddce2799dcull},
    {"HostWaitsInLoopsAndExpressions", 7, 19, 141, 0xb333f2b46c7f1379ull},
    {"HostWaitsInLoopsAndExpressions", 100, 15, 141, 0x50ad626b87ea7c9bull},
    {"HostWaitsInLoopsAndExpressions", 1000000000, 15, 141, 0xc796621f04bf0df3ull},
    {"HostWaitsInLoopsAndExpressions", 0, 134, 145, 0xf12a9598fe0d2ff9ull},
    {"SwitchAndConditional", 1, 18, 172, 0xfdbf0f973deceb65ull},
    {"SwitchAndConditional", 7, 11, 172, 0x4ae325aea06d9a2aull},
    {"SwitchAndConditional", 100, 2, 172, 0xf2b97a25b9a8fe88ull},
    {"SwitchAndConditional", 1000000000, 1, 172, 0x92166927b14e2b7dull},
    {"SwitchAndConditional", 0, 124, 183, 0x647ad320bd8b38e9ull},
    {"LoopsOverNotANumberAndAnUndefinedVariable", 1, 14, 133, 0x5262dd1548fc36c9ull},
    {"LoopsOverNotANumberAndAnUndefinedVariable", 7, 6, 133, 0xed78959722f24703ull},
    {"LoopsOverNotANumberAndAnUndefinedVariable", 100, 2, 133, 0xe5d0c0f14d5ebfa4ull},
    {"LoopsOverNotANumberAndAnUndefinedVariable", 1000000000, 1, 133, 0xc592e24af1dfe62full},
    {"LoopsOverNotANumberAndAnUndefinedVariable", 0, 100, 137, 0x806de9f3df200cb8ull},
    {"LoopEndingOnADivisionByZero", 1, 11, 85, 0xbf29c40819b8c4afull},
    {"LoopEndingOnADivisionByZero", 7, 6, 85, 0x44717f1243950b84ull},
    {"LoopEndingOnADivisionByZero", 100, 1, 85, 0xea215fc0477fa1d1ull},
    {"LoopEndingOnADivisionByZero", 1000000000, 1, 85, 0xbf22f8e19a62c7acull},
    {"LoopEndingOnADivisionByZero", 0, 69, 90, 0xae6fb4f6a86fbefcull},
    {"LoopEndingBeyondAnArray", 1, 22, 216, 0x32905908c61b30deull},
    {"LoopEndingBeyondAnArray", 7, 11, 216, 0x1370fa02e6cd58b5ull},
    {"LoopEndingBeyondAnArray", 100, 3, 216, 0x047434534b1e9117ull},
    {"LoopEndingBeyondAnArray", 1000000000, 1, 216, 0x54e6770ed17ea43dull},
    {"LoopEndingBeyondAnArray", 0, 133, 226, 0xfc539be58724152dull},
};
// clang-format on
} // namespace

TEST(TeskPinned, EveryProgramTakesItsStepsAndSavesItsStatesUnderEveryBudget)
{
    TeskTestHost host;
    for (const PinnedCase& c : kPinnedCases)
    {
        PinnedRun r = RunPinned(ProgramNamed(c.program).source, c.budget);
        EXPECT_EQ(r.runSteps, c.runSteps) << c.program << ", budget " << c.budget;
        EXPECT_EQ(r.steps, c.steps) << c.program << ", budget " << c.budget;
        EXPECT_EQ(r.digest, c.digest) << c.program << ", budget " << c.budget;
    }
}

namespace
{
// A running state saved by the interpreter at one suspension of a pinned program, kept in the
// source tree: what a saved game holds.
struct SavedCase
{
    const char* program; // the name of a TeskPinnedPrograms entry
    int budget;          // run with this budget
    int suspension;      // saved after this many run steps that suspended
    int version;         // of the records
    const char* rest;    // the output of the run restored from it, to its end
};

const SavedCase kSavedCases[] = {
    {"SieveOfBooleans", 7, 40, TeskStateVersion, "17\n"},
    {"TwoDimensionalFill", 7, 30, TeskStateVersion, "150\n26\n"},
    {"FloatAndMixedArithmetic", 7, 6, TeskStateVersion, "-232.64\n18.00\ntrue\n99\n99\n"},
    {"RecursiveCalls", 7, 20, TeskStateVersion, "34\n"},
    {"ObjectsWithDestructor", 7, 5, TeskStateVersion, "30 1\n"},
    {"StringsBuiltAndSearched", 7, 8, TeskStateVersion, "33THE19\n"},
    {"ExceptionsThrownAndCaught", 1, 6, TeskStateVersion, "316\n"},
    {"HostWaitsInLoopsAndExpressions", 100, 3, TeskStateVersion, "12\n10\n"},
    {"SieveOfBooleans", 7, 90, TeskStateVersion104, "17\n"},
    {"ObjectsAndMethods", 7, 12, TeskStateVersion104, "64 128 73\n"},
};

std::string SavedFile(const SavedCase& c)
{
    return std::string(MORVANE_TEST_SOURCE_DIR) + "/test/Tesk/states/" + c.program + "-" + std::to_string(c.budget) +
           "-" + std::to_string(c.suspension) + "-v" + std::to_string(c.version) + ".run";
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The bytes the program saves at that suspension now.
std::string SavedNow(const SavedCase& c)
{
    std::string bytes;
    int suspensions = 0;
    TeskShared().identCounter = kFirstIdentity;
    TeskTestHost::Run(ProgramNamed(c.program).source, c.budget, [&](std::unique_ptr<TeskProgram>& program, const std::string&) {
        if (++suspensions == c.suspension)
            bytes = SavedBytes(*program, c.version);
    });
    return bytes;
}
} // namespace

// The programs save the same bytes at the same suspension as when the files were written.
TEST(TeskPinned, ProgramsSaveTheStatesKeptFromEarlierRuns)
{
    TeskTestHost host;
    for (const SavedCase& c : kSavedCases)
    {
        std::string kept = ReadFile(SavedFile(c));
        ASSERT_FALSE(kept.empty()) << SavedFile(c);
        EXPECT_TRUE(SavedNow(c) == kept) << c.program << " at suspension " << c.suspension;
    }
}

// A state kept from an earlier run, restored into the program compiled again, runs to its end.
TEST(TeskPinned, StatesKeptFromEarlierRunsRestoreAndRunToTheirEnd)
{
    TeskTestHost host;
    for (const SavedCase& c : kSavedCases)
    {
        const std::string& source = ProgramNamed(c.program).source;
        std::string kept = ReadFile(SavedFile(c));
        FILE* file = std::tmpfile();
        ASSERT_NE(file, nullptr);
        std::fwrite(kept.data(), 1, kept.size(), file);
        std::rewind(file);
        TeskTestHost::Output().clear();
        TeskProgram program;
        TeskStringArray externs;
        ASSERT_TRUE(program.Compile(source.c_str(), externs)) << c.program;
        EXPECT_TRUE(program.RestoreState(file)) << c.program;
        EXPECT_TRUE(TeskClass::RestoreStaticState(file)) << c.program;
        std::fclose(file);
        TeskProgram::SetTimer(c.budget);
        int runSteps = 0;
        while (!program.Run() && ++runSteps < TeskTestHost::kMaxRunSteps)
        {
        }
        TeskProgram::SetTimer(100);
        EXPECT_EQ(program.GetError(), 0) << c.program;
        EXPECT_EQ(TeskTestHost::Output(), c.rest) << c.program << " at suspension " << c.suspension;
    }
}
