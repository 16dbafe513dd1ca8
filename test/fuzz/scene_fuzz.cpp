// Fuzz target: a scene file read as a mission starts and then restarts, in a world without a window.
#include "data_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataFuzz::Run(DataFuzz::Reader::Scene, data, size);
    return 0;
}
