// Copying the hand-written files of the source tree's data folder into the data directory.
#pragma once

#include <boost/filesystem/path.hpp>

#include <set>
#include <string>

namespace DataGen
{

//! Copies every file below source to the same place below output, leaving files whose bytes
//! already match untouched (so their dates stay and nothing downstream rebuilds). Names that
//! begin with a dot (".gitkeep", editor leftovers) are skipped. A hand-written file at the
//! place of a generated one (in reserved, relative to output) is an error: the two would
//! overwrite each other on alternate runs. Returns the number of files copied; throws
//! GeneratorError when source is not a folder or a file cannot be copied.
int CopyHandWritten(const boost::filesystem::path& source, const boost::filesystem::path& output,
                    const std::set<std::string>& reserved);

} // namespace DataGen
