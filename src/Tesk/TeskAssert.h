// The language library's assertion (a programming error ends the process in every build type)
// and what the sanitizer builds change.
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

// Values and frame blocks are made and freed at every step: freed ones are kept for reuse,
// except under AddressSanitizer, which then sees every use of freed memory.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool TeskKeepsFreedMemory = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool TeskKeepsFreedMemory = false;
#else
constexpr bool TeskKeepsFreedMemory = true;
#endif
#else
constexpr bool TeskKeepsFreedMemory = true;
#endif
