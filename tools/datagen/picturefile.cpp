// Writing a canvas as a PNG file through the project's own picture class.
#include "picturefile.h"

#include "generator.h"

#include "common/image.h"

namespace DataGen
{

void SavePicture(const CCanvas& canvas, const boost::filesystem::path& path)
{
    CImage image(Math::IntPoint(canvas.GetWidth(), canvas.GetHeight()));
    image.SetDataPixels(canvas.GetPixels().data());
    if (!image.SavePNG(path.string()))
        throw GeneratorError("cannot write " + path.string() + ": " + image.GetError());
}

} // namespace DataGen
