// Fuzz target: a player's appearance file read, written and read again.
#include "data_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataFuzz::Run(DataFuzz::Reader::Perso, data, size);
    return 0;
}
