// Fuzz target: a settings file read, written back and read again.
#include "data_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataFuzz::Run(DataFuzz::Reader::Profile, data, size);
    return 0;
}
