// Saved running states in memory for the restore fuzz target and its seeds: an input is one
// byte choosing a program (of the behaviour table or an idiom seed), then the program record and the
// static-field record as SaveState writes them.
#pragma once

#include "idiom_seeds.h"
#include "tesk_host.h"
#include "tesk_programs.h"

#include "Tesk/TeskClass.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskState.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// A program whose running states the restore target reads.
struct SavedStateProgram
{
    std::string name;   // the case or the seed it comes from
    std::string source; // its text, without the suspension marks
};

// The programs of the behaviour table, then the one-program idiom seeds.
inline const std::vector<SavedStateProgram>& SavedStatePrograms()
{
    static const std::vector<SavedStateProgram> programs = [] {
        std::vector<SavedStateProgram> all;
        for (const TeskProgramCase& c : TeskProgramCases())
            all.push_back({c.name, WithoutMarks(c.source)});
        for (const IdiomSeed& seed : IdiomSeeds())
            if (seed.source.find('\0') == std::string::npos)
                all.push_back({std::string("idiom-") + seed.name, seed.source});
        return all;
    }();
    return programs;
}

// The program that an input's first byte chooses.
inline const SavedStateProgram& SavedStateCase(uint8_t choice)
{
    const std::vector<SavedStateProgram>& programs = SavedStatePrograms();
    return programs[choice % programs.size()];
}

// The saved running state of a program and of the classes' static fields in a version, as bytes.
inline std::string SaveToMemory(TeskProgram& program, int version)
{
    char* bytes = nullptr;
    size_t size = 0;
    FILE* file = open_memstream(&bytes, &size);
    if (file == nullptr)
        return "";
    program.SaveState(file, version);
    TeskClass::SaveStaticState(file, version);
    std::fclose(file);
    std::string saved(bytes, size);
    std::free(bytes);
    return saved;
}

// Restores a program and the static fields from saved bytes; false when either read fails.
inline bool RestoreFromMemory(TeskProgram& program, const std::string& saved)
{
    FILE* file = fmemopen(const_cast<char*>(saved.data()), saved.size(), "rb");
    if (file == nullptr)
        return false;
    bool restored = program.RestoreState(file) && TeskClass::RestoreStaticState(file);
    std::fclose(file);
    return restored;
}

// Saves the program, ends it as a game being left does (what its teardown prints is not the
// program's), compiles the text again into a new program for the same instance ("this", or
// none) and restores the state into it.
inline bool ReloadThroughMemory(std::unique_ptr<TeskProgram>& program, const std::string& source,
                                TeskVar* self = nullptr)
{
    std::string saved = SaveToMemory(*program, TeskStateVersion);
    size_t kept = TeskTestHost::Output().size();
    program.reset(new TeskProgram(self));
    TeskStringArray externs;
    bool reloaded = program->Compile(source.c_str(), externs) && RestoreFromMemory(*program, saved);
    TeskTestHost::Output().resize(kept);
    return reloaded;
}
