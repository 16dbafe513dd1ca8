// Fuzz target: a saved game (its text, its robots' program and its run file) loaded into a world
// without a window, then saved and loaded again, twice at most: from the second save on, its files
// stay the same.
#include "data_readers.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DataFuzz::Run(DataFuzz::Reader::SaveGame, data, size);
    return 0;
}
