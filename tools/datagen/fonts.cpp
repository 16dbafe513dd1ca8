// The game's five fonts, taken from Debian's fonts-dejavu-core package under the names the game expects.
#include "fonts.h"

#include "generator.h"

#include <boost/filesystem/operations.hpp>

namespace fs = boost::filesystem;

namespace DataGen
{

void CopyFont(const fs::path& source, const fs::path& target)
{
    boost::system::error_code error;
    if (!fs::is_regular_file(source, error))
        throw GeneratorError("the font " + source.string() +
                             " is missing: install Debian's package fonts-dejavu-core (scripts/setup does)");
    fs::copy_file(source, target, fs::copy_options::overwrite_existing, error);
    if (error)
        throw GeneratorError("cannot copy " + source.string() + " to " + target.string() + ": " + error.message());
}

} // namespace DataGen
