// Fuzz target: the title of a saved game's text.
#include "data_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataFuzz::Run(DataFuzz::Reader::SaveTitle, data, size);
    return 0;
}
