// Fuzz target: a picture (PNG or JPEG) loaded from memory and made a texture's layout.
#include "data_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataFuzz::Run(DataFuzz::Reader::Image, data, size);
    return 0;
}
