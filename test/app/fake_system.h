// Platform utilities for tests: the Linux variant with a clock the test sets.
#pragma once

#include "app/system_linux.h"

#include <cstdint>

class CFakeSystemUtils : public CSystemUtilsLinux
{
public:
    void GetCurrentTimeStamp(SystemTimeStamp* stamp) override { stamp->value = now; }

    //! Moves the clock; a negative step makes time run backwards
    void Advance(int64_t nanoseconds) { now += nanoseconds; }

    int64_t now = 0;   // the clock, in nanoseconds
};

//! Milliseconds in nanoseconds, to keep the clock steps readable
constexpr int64_t Ms(int64_t milliseconds) { return milliseconds * 1000000; }
