// Writing a canvas as a PNG file through the project's own picture class, and the generator of a set of such pictures.
#pragma once

#include "canvas.h"
#include "generator.h"

#include <boost/filesystem/path.hpp>

#include <functional>
#include <string>
#include <vector>

namespace DataGen
{

//! Writes the canvas as an RGBA PNG file; throws GeneratorError when the file cannot be written
void SavePicture(const CCanvas& canvas, const boost::filesystem::path& path);

//! One picture of the textures folder and how it is drawn
struct PictureRecipe
{
    std::string fileName;
    std::function<CCanvas()> draw;
};

//! A generator that writes a set of pictures into the textures folder
class CPictureSetGenerator : public CGenerator
{
public:
    CPictureSetGenerator(const char* name, int version, std::function<std::vector<PictureRecipe>()> pictures);

    const char* GetName() const override { return m_name; }
    int GetVersion() const override { return m_version; }
    std::vector<std::string> GetOutputs() const override;
    void Generate(const Options& options) const override;

private:
    const char* m_name;                                    //!< also the stamp's name
    int m_version;                                         //!< see CGenerator::GetVersion
    std::function<std::vector<PictureRecipe>()> m_pictures;  //!< the set
};

} // namespace DataGen
