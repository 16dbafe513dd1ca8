// Writing a canvas as a PNG file through the project's own picture class.
#pragma once

#include "canvas.h"

#include <boost/filesystem/path.hpp>

namespace DataGen
{

//! Writes the canvas as an RGBA PNG file; throws GeneratorError when the file cannot be written
void SavePicture(const CCanvas& canvas, const boost::filesystem::path& path);

} // namespace DataGen
