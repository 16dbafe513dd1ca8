// The audio library's null driver for the tests that open the program's real sound, named by
// the test binary itself: the library reads its driver once per process, and a binary run by
// hand, without the environment ctest gives it, must not look for a sound card.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>

namespace TestSupport
{

class NullAudioDriver : public ::testing::Environment
{
public:
    void SetUp() override { setenv("ALSOFT_DRIVERS", "null", 1); }
};

//! Set before the first test of every binary that includes this header
inline ::testing::Environment* const g_nullAudioDriver = ::testing::AddGlobalTestEnvironment(new NullAudioDriver);

} // namespace TestSupport
