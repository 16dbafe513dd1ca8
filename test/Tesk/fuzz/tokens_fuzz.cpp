// Fuzz target: the tokenizer on arbitrary text gives ordered tokens inside the text.
#include "fuzz_input.h"

#include "Tesk/TeskToken.h"

// Tokenizes the input once and walks the chain, where a token may touch the one before it but not
// overlap it, then deletes the chain.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string text = FuzzText(data, size);
    int error = -1;
    TeskToken* chain = TeskToken::CompileTokens(text.c_str(), error);
    // Counted up to the first NUL, since CompileTokens gets no more through c_str(); text.size()
    // would be too generous a bound for a text holding one.
    int length = static_cast<int>(std::char_traits<char>::length(text.c_str()));
    int previousEnd = 0;
    for (TeskToken* p = chain; p != nullptr; p = p->GetNext())
    {
        TESK_FUZZ_CHECK(previousEnd <= p->GetStart());
        TESK_FUZZ_CHECK(p->GetStart() <= p->GetEnd());
        TESK_FUZZ_CHECK(p->GetEnd() <= length);
        previousEnd = p->GetEnd();
    }
    TeskToken::Delete(chain);
    return 0;
}
