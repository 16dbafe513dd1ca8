// Fuzz target: the compiler on arbitrary text either builds a program or reports an error
// inside the text.
#include "fuzz_input.h"
#include "fuzz_host.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzHost host;  // a fresh language for every input
    std::string text = FuzzText(data, size);
    TeskProgram program;
    TeskStringArray externs;
    bool compiled = program.Compile(text.c_str(), externs);
    int code = 0, start = 0, end = 0;
    program.GetError(code, start, end);
    if (code != 0)
    {
        TESK_FUZZ_CHECK(!compiled);
        int length = static_cast<int>(std::char_traits<char>::length(text.c_str()));
        TESK_FUZZ_CHECK(0 <= start && start <= end && end <= length);
    }
    return 0;
}
