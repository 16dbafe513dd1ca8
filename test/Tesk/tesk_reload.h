// Saving a suspended program and continuing it in a freshly compiled one, as loading a saved
// game does.
#pragma once

#include "tesk_host.h"

#include "Tesk/TeskClass.h"
#include "Tesk/TeskState.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// Writes the program and the static fields of the classes into a file, ends the program as a
// game being left does (what its teardown prints is not the program's), compiles the text
// again into a new program and restores both from the file.
inline void SaveAndRestore(std::unique_ptr<TeskProgram>& program, const std::string& source,
                           int version = TeskProgram::GetVersion())
{
    FILE* file = std::tmpfile();
    ASSERT_NE(file, nullptr);
    ASSERT_TRUE(program->SaveState(file, version));
    ASSERT_TRUE(TeskClass::SaveStaticState(file, version));
    size_t kept = TeskTestHost::Output().size();
    program.reset(new TeskProgram());
    TeskStringArray externs;
    ASSERT_TRUE(program->Compile(source.c_str(), externs)) << program->GetError();
    std::rewind(file);
    EXPECT_TRUE(program->RestoreState(file));
    EXPECT_TRUE(TeskClass::RestoreStaticState(file));
    TeskTestHost::Output().resize(kept);
    std::fclose(file);
}

// The bytes of the program record and of the static-field record in a version.
inline std::string SavedBytes(TeskProgram& program, int version)
{
    FILE* file = std::tmpfile();
    if (file == nullptr)
        return "no file";
    program.SaveState(file, version);
    TeskClass::SaveStaticState(file, version);
    std::string bytes;
    std::rewind(file);
    for (int c = std::fgetc(file); c != EOF; c = std::fgetc(file))
        bytes += static_cast<char>(c);
    std::fclose(file);
    return bytes;
}

// What a run shows from outside after every run step that suspends it: the steps left, where
// it stands and its saved state in both versions; then its end.
inline std::vector<std::string> SuspensionTrace(const std::string& source, int budget, bool framesAlways)
{
    std::vector<std::string> trace;
    // Both ways start from the same identity numbers, which their saved states hold.
    static const int32_t kFirstNumber = TeskShared().identCounter + 10000000;
    TeskShared().identCounter = kFirstNumber;
    TeskShared().framesAlways = framesAlways;
    TeskRunResult r = TeskTestHost::Run(source, budget, [&](std::unique_ptr<TeskProgram>& program, const std::string&) {
        const char* name = nullptr;
        int start = 0, end = 0;
        program->GetRunPos(name, start, end);
        trace.push_back("steps left " + std::to_string(TeskShared().run.timer) + " at " + std::to_string(start) + "-" +
                        std::to_string(end));
        trace.push_back(SavedBytes(*program, TeskStateVersion104));
        trace.push_back(SavedBytes(*program, TeskStateVersion));
    });
    TeskShared().framesAlways = false;
    trace.push_back("end: steps left " + std::to_string(TeskShared().run.timer) + ", error " + std::to_string(r.error) +
                    " at " + r.slice + ", output " + r.output);
    return trace;
}
