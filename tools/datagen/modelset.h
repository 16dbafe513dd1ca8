// A family of models and the textures they are painted with, made by one generator: the robots', the vehicles', the creatures', the astronaut's.
#pragma once

#include "canvas.h"
#include "fixedmodels.h"

#include <functional>
#include <string>
#include <vector>

namespace DataGen
{

//! One texture file of a family
struct TextureFile
{
    std::string name;               //!< in the textures folder
    std::function<CCanvas()> draw;  //!< draws it
};

//! The recipe of a model already built
ModelRecipe Recipe(const std::string& fileName, const CSolidBuilder& model);

//! Writes a family's models, as every model family is written, and the textures they name
class CModelSetGenerator : public CModelFamilyGenerator
{
public:
    CModelSetGenerator(const char* name, int version, std::vector<ModelRecipe> (*models)(),
                       std::vector<TextureFile> (*textures)());

    std::vector<std::string> GetOutputs() const override;
    void Generate(const Options& options) const override;

private:
    std::vector<TextureFile> (*m_textures)();  //!< lists the textures
};

} // namespace DataGen
