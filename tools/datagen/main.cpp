// morvane-datagen: makes the game's data directory from our own generators and hand-written files.
#include "fonts.h"
#include "generator.h"

#include "common/logger.h"

#include <cstdio>
#include <cstring>

namespace
{

// Returns the exit status for a bad command line, 2, so that a calling script can tell it from a
// failed run, which gives 1.
int Usage()
{
    std::fprintf(stderr, "usage: morvane-datagen --source <hand-written data> --output <data directory>"
                         " [--fonts <folder of fonts-dejavu-core>]\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    // The picture and model classes report through the process log.
    CLogger logger;
    DataGen::Options options;
    // Set before the arguments are read, so that --fonts can replace it.
    options.fontFolder = DataGen::DEFAULT_FONT_FOLDER;
    for (int i = 1; i < argc; ++i)
    {
        // A flag counts only with a value after it, which ++i consumes; a trailing "--source"
        // falls through to Usage. When a flag is repeated, the last value wins.
        if (std::strcmp(argv[i], "--source") == 0 && i + 1 < argc)
            options.source = argv[++i];
        else if (std::strcmp(argv[i], "--output") == 0 && i + 1 < argc)
            options.output = argv[++i];
        else if (std::strcmp(argv[i], "--fonts") == 0 && i + 1 < argc)
            options.fontFolder = argv[++i];
        else
            return Usage();
    }
    // Catches a missing flag as well as one given an empty value.
    if (options.source.empty() || options.output.empty())
        return Usage();

    try
    {
        const DataGen::RunSummary summary = DataGen::MakeDataDirectory(options);
        std::printf("morvane-datagen: %d generated, %d up to date, %d hand-written files copied\n",
                    summary.generated, summary.upToDate, summary.copied);
    }
    catch (const std::exception& failure)
    {
        std::fprintf(stderr, "morvane-datagen: %s\n", failure.what());
        return 1;
    }
    return 0;
}
