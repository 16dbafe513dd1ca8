// Writes the seed corpora of the fuzz targets into the folder named on the command line:
// text/ holds the test programs and generated valid programs, one file each.
#include "Tesk/TeskErrors.h"
#include "tesk_generator.h"
#include "tesk_programs.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace
{
// Generated programs added to the behaviour table: enough to reach every node in many states.
constexpr unsigned kGeneratedPrograms = 60;

bool WriteSeed(const std::string& folder, const std::string& name, const std::string& bytes)
{
    std::ofstream file(folder + "/" + name, std::ios::binary);
    file << bytes;
    return static_cast<bool>(file);
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: tesk_fuzz_seeds FOLDER\n");
        return 2;
    }
    std::string folder = std::string(argv[1]) + "/text";
    std::filesystem::create_directories(folder);
    int written = 0;
    for (const TeskProgramCase& c : TeskProgramCases())
        written += WriteSeed(folder, std::string("case-") + c.name, WithoutMarks(c.source));
    for (unsigned seed = 1; seed <= kGeneratedPrograms; ++seed)
        written += WriteSeed(folder, "generated-" + std::to_string(seed), TeskProgramGenerator(seed).Program());
    std::printf("%d seeds in %s\n", written, folder.c_str());
    return 0;
}
