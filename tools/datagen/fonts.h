// The game's five fonts, taken from Debian's fonts-dejavu-core package under the names the game expects.
#pragma once

#include <boost/filesystem/path.hpp>

namespace DataGen
{

//! Where Debian's fonts-dejavu-core installs its fonts
constexpr const char* DEFAULT_FONT_FOLDER = "/usr/share/fonts/truetype/dejavu";

//! One font of the data set
struct FontFile
{
    const char* gameName;    //!< the name in the data directory's "fonts" folder
    const char* debianName;  //!< the file in the package's folder
};

constexpr FontFile FONT_FILES[] = {
    {"dvu_sans.ttf", "DejaVuSans.ttf"},
    {"dvu_sans_bold.ttf", "DejaVuSans-Bold.ttf"},
    {"dvu_sans_italic.ttf", "DejaVuSans-Oblique.ttf"},
    {"dvu_sans_mono.ttf", "DejaVuSansMono.ttf"},
    {"dvu_sans_mono_bold.ttf", "DejaVuSansMono-Bold.ttf"},
};

//! Copies one font; throws GeneratorError naming the package to install when the source is missing
void CopyFont(const boost::filesystem::path& source, const boost::filesystem::path& target);

} // namespace DataGen
