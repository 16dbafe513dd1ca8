// Copying the hand-written files of the source tree's data folder into the data directory.
#include "handwritten.h"

#include "generator.h"

#include <boost/filesystem.hpp>
#include <boost/filesystem/fstream.hpp>

#include <iterator>
#include <vector>

namespace fs = boost::filesystem;

namespace DataGen
{

namespace
{

// False also covers a target that does not exist yet, so the caller copies it.
bool SameBytes(const fs::path& a, const fs::path& b)
{
    boost::system::error_code error;
    // Sizes come first, as they are cheap to compare. If neither can be read, both calls return
    // the same value, and the final error test still gives false.
    if (!fs::is_regular_file(b, error) || fs::file_size(a, error) != fs::file_size(b, error) || error)
        return false;
    fs::ifstream first(a, std::ios::binary), second(b, std::ios::binary);
    // This form of std::equal has no end for the second range; the equal sizes checked above
    // supply it.
    return std::equal(std::istreambuf_iterator<char>(first), std::istreambuf_iterator<char>(),
                      std::istreambuf_iterator<char>(second));
}

} // namespace

int CopyHandWritten(const fs::path& source, const fs::path& output, const std::set<std::string>& reserved)
{
    boost::system::error_code error;
    if (!fs::is_directory(source, error))
        throw GeneratorError("the hand-written data folder " + source.string() + " does not exist");

    int copied = 0;
    // The loop ends on an error as well as at the end of the tree; the check after it tells the
    // two apart.
    for (fs::recursive_directory_iterator entry(source, error), end; !error && entry != end; entry.increment(error))
    {
        const fs::path path = entry->path();
        if (path.filename().string().front() == '.')
        {
            // Cancelling the descent skips everything below a dot folder too.
            if (fs::is_directory(path, error))
                entry.disable_recursion_pending();
            continue;
        }
        if (!fs::is_regular_file(path, error))
            continue;

        const fs::path relative = fs::relative(path, source, error);
        // The generic form has forward slashes on every platform, like the generators' output
        // names.
        if (reserved.count(relative.generic_string()) != 0)
            throw GeneratorError("the hand-written " + path.string() + " has the name of a generated file");
        const fs::path target = output / relative;
        if (SameBytes(path, target))
            continue;
        // Folders that already exist are no error here.
        fs::create_directories(target.parent_path(), error);
        if (!error)
            fs::copy_file(path, target, fs::copy_options::overwrite_existing, error);
        if (error)
            throw GeneratorError("cannot copy " + path.string() + " to " + target.string() + ": " + error.message());
        ++copied;
    }
    if (error)
        throw GeneratorError("cannot read the folder " + source.string() + ": " + error.message());
    return copied;
}

} // namespace DataGen
