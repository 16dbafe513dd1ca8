// The frame of the fixed objects' model generators: a recipe per model file, the generator that writes a family of them, and what every family shares.
#pragma once

#include "fixedtextures.h"
#include "generator.h"
#include "solids.h"

#include "graphics/engine/render_state.h"

#include "math/matrix.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace DataGen
{

//! How one model file of the data set is made
struct ModelRecipe
{
    std::string fileName;                        //!< in the models folder
    std::function<void(CSolidBuilder&)> build;   //!< adds the model's solids
};

//! The solids of the recipe
CSolidBuilder BuildModel(const ModelRecipe& recipe);

//! Writes one family of models; its version must rise whenever its bytes change
class CModelFamilyGenerator : public CGenerator
{
public:
    CModelFamilyGenerator(const char* name, int version, std::vector<ModelRecipe> (*recipes)());

    const char* GetName() const override { return m_name; }
    int GetVersion() const override { return m_version; }
    std::vector<std::string> GetOutputs() const override;
    void Generate(const Options& options) const override;

private:
    const char* m_name;                          //!< also the stamp's name
    int m_version;                               //!< see CGenerator::GetVersion
    std::vector<ModelRecipe> (*m_recipes)();     //!< the family's recipes
};

//! The textures every fixed-object model names
std::unique_ptr<CGenerator> MakeFixedTextureGenerator();

// The families, each in a file of its own
std::vector<ModelRecipe> BuildingModelRecipes();
std::vector<ModelRecipe> ItemModelRecipes();
std::vector<ModelRecipe> PlantModelRecipes();
std::vector<ModelRecipe> BarrierFlagModelRecipes();
std::vector<ModelRecipe> RuinModelRecipes();
std::vector<ModelRecipe> DecorationModelRecipes();

// Their generators
std::unique_ptr<CGenerator> MakeBuildingModelGenerator();
std::unique_ptr<CGenerator> MakeItemModelGenerator();
std::unique_ptr<CGenerator> MakePlantModelGenerator();
std::unique_ptr<CGenerator> MakeBarrierFlagModelGenerator();
std::unique_ptr<CGenerator> MakeRuinModelGenerator();
std::unique_ptr<CGenerator> MakeDecorationModelGenerator();

//! Every recipe of the fixed-object families, in family order
std::vector<ModelRecipe> FixedModelRecipes();

// What the families share --------------------------------------------------------------------

//! The material the engine's energy gauge looks for: white, ambient 0.5, no specular
Gfx::Material GaugeMaterial();
// The shapes every family draws with --------------------------------------------------------

//! Segments of round solids: enough to read as round at a building's size
constexpr int ROUND = 20;

//! A box between two corners
void Block(CSolidBuilder& b, const Math::Vector& a, const Math::Vector& c);
//! An upright cylinder standing on base
void Column(CSolidBuilder& b, const Math::Vector& base, float radius, float height, int segments = ROUND);
//! An upright frustum from the lower radius at base to the upper one
void Frustum(CSolidBuilder& b, const Math::Vector& base, float lower, float upper, float height,
             int segments = ROUND);
//! A dome of the radius and height over base, closed underneath
void Dome(CSolidBuilder& b, const Math::Vector& base, float radius, float height, int segments = ROUND);
//! A cone hanging from base, its tip below
void HangingCone(CSolidBuilder& b, const Math::Vector& base, float radius, float height, int segments);
//! A ring lying flat around base: a torus of the ring radius and tube radius
void Ring(CSolidBuilder& b, const Math::Vector& base, float ring, float tube, int segments = ROUND);
//! A dish of the radius opening toward +z, its back at the origin
void Dish(CSolidBuilder& b, float radius, float depth);
//! A box of the size, turned by the angles (degrees, X first, then Z, then Y) about its centre
void TiltedBlock(CSolidBuilder& b, const Math::Vector& centre, const Math::Vector& size, const Math::Vector& degrees);
//! A chain of rods through the points, its radius going from the first to the last, with a ball
//! at every joint so that the bends stay closed: stalks, trunks, roots, bent poles
void Stalk(CSolidBuilder& b, const std::vector<Math::Vector>& points, float first, float last, int segments = 8);
//! A thin leaf or blade from base to tip, widest at a third of its length, its face turned to
//! `facing` (any direction across it)
void Leaf(CSolidBuilder& b, const Math::Vector& base, const Math::Vector& tip, float width, const Math::Vector& facing);

//! The placement of solids at the position, turned by the angles in degrees (X first, then Z,
//! then Y, as parts are turned) and scaled
Math::Matrix Placed(const Math::Vector& position, const Math::Vector& degrees = Math::Vector(),
                    const Math::Vector& scale = Math::Vector(1, 1, 1));

} // namespace DataGen
