// morvane-datagen: makes the game's data directory from our own generators and hand-written files.
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#include <boost/filesystem.hpp>

namespace fs = boost::filesystem;

namespace
{

const char* const DATA_FOLDERS[] = {
    "ai", "fonts", "help", "icons", "levels", "models", "music", "sounds", "textures",
};

int Usage()
{
    std::fprintf(stderr, "usage: morvane-datagen --source <hand-written data> --output <data directory>\n");
    return 2;
}

} // namespace

int main(int argc, char* argv[])
{
    std::string source, output;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "--source") == 0 && i + 1 < argc)
            source = argv[++i];
        else if (std::strcmp(argv[i], "--output") == 0 && i + 1 < argc)
            output = argv[++i];
        else
            return Usage();
    }
    if (output.empty())
        return Usage();

    for (const char* folder : DATA_FOLDERS)
    {
        boost::system::error_code error;
        fs::create_directories(fs::path(output) / folder, error);
        if (error)
        {
            std::fprintf(stderr, "morvane-datagen: cannot create %s/%s: %s\n",
                         output.c_str(), folder, error.message().c_str());
            return 1;
        }
    }
    return 0;
}
