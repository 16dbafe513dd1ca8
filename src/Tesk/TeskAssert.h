// The language library's assertion: a programming error ends the process in every build type.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace TeskDetail
{
[[noreturn]] inline void AssertionFailed(const char* expression, const char* file, int line)
{
    std::fprintf(stderr, "Assertion failed: %s, file %s, line %d\n", expression, file, line);
    std::fflush(stderr);
    std::abort();
}
} // namespace TeskDetail

// The library links nothing else of ours, so it carries its own copy of the project's assertion.
#define TESK_ASSERT(expression) \
    ((expression) ? static_cast<void>(0) : ::TeskDetail::AssertionFailed(#expression, __FILE__, __LINE__))
