// A family of models and the textures they are painted with: writing the textures beside the models.
#include "modelset.h"

#include "picturefile.h"

namespace DataGen
{

// Extends a model family with its textures: the base class lists and writes the models, then both
// overrides go through the same texture list, so the reported paths match the files written.
ModelRecipe Recipe(const std::string& fileName, const CSolidBuilder& model)
{
    // The lambda holds its own copy, so the caller's model may be gone by the time the recipe
    // runs.
    return ModelRecipe{fileName, [model](CSolidBuilder& solids) { solids = model; }};
}

CModelSetGenerator::CModelSetGenerator(const char* name, int version, std::vector<ModelRecipe> (*models)(),
                                       std::vector<TextureFile> (*textures)())
    : CModelFamilyGenerator(name, version, models), m_textures(textures)
{
}

std::vector<std::string> CModelSetGenerator::GetOutputs() const
{
    std::vector<std::string> outputs = CModelFamilyGenerator::GetOutputs();
    for (const TextureFile& texture : m_textures())
        outputs.push_back("textures/" + texture.name);
    return outputs;
}

void CModelSetGenerator::Generate(const Options& options) const
{
    CModelFamilyGenerator::Generate(options);
    // Pictures are drawn only here, one at a time; a failed save throws and leaves the earlier
    // files in place.
    for (const TextureFile& texture : m_textures())
        SavePicture(texture.draw(), options.output / "textures" / texture.name);
}

} // namespace DataGen
