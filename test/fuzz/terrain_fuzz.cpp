// Fuzz target: a picture read as a small terrain's relief and as its resources.
#include "data_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataFuzz::Run(DataFuzz::Reader::Terrain, data, size);
    return 0;
}
