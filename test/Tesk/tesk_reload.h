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
