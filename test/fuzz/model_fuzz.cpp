// Fuzz target: the model file in its three formats: the first byte picks the game, binary or text format.
#include "data_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataFuzz::Run(DataFuzz::Reader::Model, data, size);
    return 0;
}
