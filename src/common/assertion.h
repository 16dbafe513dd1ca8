// The project's assertion: a programming error ends the process in every build type.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace Detail
{
[[noreturn]] inline void AssertionFailed(const char* expression, const char* file, int line)
{
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", expression, file, line);
    std::fflush(stderr);
    std::abort();
}
} // namespace Detail

// Prints the expression's text, the source path (relative to the source tree) and the line,
// then aborts. Unlike assert() it is never compiled out.
#define MORVANE_ASSERT(expression) \
    ((expression) ? static_cast<void>(0) : ::Detail::AssertionFailed(#expression, __FILE__, __LINE__))
