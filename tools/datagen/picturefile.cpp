// Writing a canvas as a PNG file through the project's own picture class, and the generator of a set of such pictures.
#include "picturefile.h"

#include "generator.h"

#include "common/image.h"

#include <utility>

namespace DataGen
{

void SavePicture(const CCanvas& canvas, const boost::filesystem::path& path)
{
    CImage image(Math::IntPoint(canvas.GetWidth(), canvas.GetHeight()));
    image.SetDataPixels(canvas.GetPixels().data());
    if (!image.SavePNG(path.string()))
        throw GeneratorError("cannot write " + path.string() + ": " + image.GetError());
}

CPictureSetGenerator::CPictureSetGenerator(const char* name, int version,
                                           std::function<std::vector<PictureRecipe>()> pictures)
    : m_name(name), m_version(version), m_pictures(std::move(pictures))
{
}

std::vector<std::string> CPictureSetGenerator::GetOutputs() const
{
    std::vector<std::string> outputs;
    for (const PictureRecipe& picture : m_pictures())
        outputs.push_back("textures/" + picture.fileName);
    return outputs;
}

void CPictureSetGenerator::Generate(const Options& options) const
{
    for (const PictureRecipe& picture : m_pictures())
        SavePicture(picture.draw(), options.output / "textures" / picture.fileName);
}

} // namespace DataGen
