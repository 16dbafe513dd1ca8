// The generator framework: each generator makes a set of data files, and is skipped while its stamp says nothing changed.
#include "generator.h"

#include "handwritten.h"

#include <boost/filesystem/fstream.hpp>

#include <iterator>
#include <set>
#include <sstream>

namespace fs = boost::filesystem;

namespace DataGen
{

namespace
{

//! The folders of a data directory, made even while some are still empty: the game checks for them
const char* const DATA_FOLDERS[] = {
    "ai", "fonts", "help", "icons", "levels", "models", "music", "sounds", "textures",
};

//! Where the stamps live, inside the data directory: a hidden folder the game never reads
const char* const STAMP_FOLDER = ".datagen";

std::string StampText(const CGenerator& generator, const Options& options)
{
    std::ostringstream text;
    text << "version " << generator.GetVersion() << "\n" << generator.DescribeInputs(options);
    return text.str();
}

std::string ReadText(const fs::path& path)
{
    fs::ifstream stream(path, std::ios::binary);
    if (!stream)
        return std::string();
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

bool IsUpToDate(const CGenerator& generator, const Options& options, const fs::path& stamp)
{
    boost::system::error_code error;
    if (!fs::is_regular_file(stamp, error) || ReadText(stamp) != StampText(generator, options))
        return false;
    for (const std::string& output : generator.GetOutputs())
        if (!fs::is_regular_file(options.output / output, error))
            return false;
    return true;
}

void CreateFolder(const fs::path& folder)
{
    boost::system::error_code error;
    fs::create_directories(folder, error);
    if (error)
        throw GeneratorError("cannot create " + folder.string() + ": " + error.message());
}

void RunGenerator(const CGenerator& generator, const Options& options, const fs::path& stamp)
{
    // The stamp goes first, so that a run that fails half-way leaves no stamp claiming success.
    boost::system::error_code error;
    fs::remove(stamp, error);
    try
    {
        generator.Generate(options);
    }
    catch (const std::runtime_error& failure)
    {
        throw GeneratorError(std::string(generator.GetName()) + ": " + failure.what());
    }
    fs::ofstream stream(stamp, std::ios::binary | std::ios::trunc);
    stream << StampText(generator, options);
    if (!stream)
        throw GeneratorError("cannot write the stamp " + stamp.string());
}

} // namespace

std::string CGenerator::DescribeInputs(const Options&) const
{
    return std::string();
}

RunSummary MakeDataDirectory(const Options& options)
{
    for (const char* folder : DATA_FOLDERS)
        CreateFolder(options.output / folder);
    const fs::path stampFolder = options.output / STAMP_FOLDER;
    CreateFolder(stampFolder);

    const std::vector<std::unique_ptr<CGenerator>> generators = MakeGenerators();
    std::set<std::string> generated;
    for (const auto& generator : generators)
        for (const std::string& output : generator->GetOutputs())
            generated.insert(output);

    RunSummary summary;
    summary.copied = CopyHandWritten(options.source, options.output, generated);
    for (const auto& generator : generators)
    {
        const fs::path stamp = stampFolder / generator->GetName();
        if (IsUpToDate(*generator, options, stamp))
        {
            ++summary.upToDate;
            continue;
        }
        for (const std::string& output : generator->GetOutputs())
            CreateFolder((options.output / output).parent_path());
        RunGenerator(*generator, options, stamp);
        ++summary.generated;
    }
    return summary;
}

} // namespace DataGen
