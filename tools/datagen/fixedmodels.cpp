// The frame of the fixed objects' model generators: a recipe per model file, the generator that writes a family of them, and what every family shares.
#include "fixedmodels.h"

#include "picturefile.h"

#include "object/models/model_part.h"

#include <cmath>

namespace DataGen
{

// Turns model recipes into files: each recipe's callback fills an empty solid builder, and the
// result is written under the recipe's file name. A family generator asks its recipe function for
// the list both when naming outputs and when writing, so that function must return the same names
// each time. The shape helpers further down add to the builder they are given, and those that turn
// a shape push a placement and pop it again, leaving the builder's placement as they found it.
CSolidBuilder BuildModel(const ModelRecipe& recipe)
{
    CSolidBuilder solids;
    recipe.build(solids);
    return solids;
}

// Keeps the function, not its list: no recipe is made until outputs are asked for or written. The
// pointer is called unchecked, so it must not be null.
CModelFamilyGenerator::CModelFamilyGenerator(const char* name, int version, std::vector<ModelRecipe> (*recipes)())
    : m_name(name), m_version(version), m_recipes(recipes)
{
}

std::vector<std::string> CModelFamilyGenerator::GetOutputs() const
{
    std::vector<std::string> outputs;
    for (const ModelRecipe& recipe : m_recipes())
        outputs.push_back("models/" + recipe.fileName);
    return outputs;
}

void CModelFamilyGenerator::Generate(const Options& options) const
{
    // The folder and file name must match what GetOutputs reports.
    for (const ModelRecipe& recipe : m_recipes())
        WriteModelFile(BuildModel(recipe), options.output / "models" / recipe.fileName);
}

std::unique_ptr<CGenerator> MakeFixedTextureGenerator()
{
    // Raise the version on every change of a picture.
    return std::make_unique<CPictureSetGenerator>("fixedtextures", 4, [] {
        std::vector<PictureRecipe> pictures;
        for (const FixedTexture& texture : FixedTextures())
            pictures.push_back({ texture.fileName, texture.draw });
        return pictures;
    });
}

std::vector<ModelRecipe> FixedModelRecipes()
{
    std::vector<ModelRecipe> all;
    for (auto family : {BuildingModelRecipes, ItemModelRecipes, PlantModelRecipes, BarrierFlagModelRecipes,
                        RuinModelRecipes, DecorationModelRecipes})
    {
        std::vector<ModelRecipe> recipes = family();
        // Families are joined in the listed order, and equal file names are not merged.
        all.insert(all.end(), recipes.begin(), recipes.end());
    }
    return all;
}

Gfx::Material GaugeMaterial()
{
    return Models::RemappedMaterial();
}

// The shapes every family draws with ----------------------------------------------------------

namespace
{
constexpr float PI = 3.14159265f;
} // namespace

void Block(CSolidBuilder& b, const Math::Vector& a, const Math::Vector& c)
{
    // The corners may come in any order: (0, 0, 0) and (4, 2, -6) give the centre (2, 1, -3) and
    // the size (4, 2, 6).
    b.Box((a + c) * 0.5f, Math::Vector(std::fabs(c.x - a.x), std::fabs(c.y - a.y), std::fabs(c.z - a.z)));
}

void Column(CSolidBuilder& b, const Math::Vector& base, float radius, float height, int segments)
{
    b.Cylinder(base, Axis::Y, radius, height, segments);
}

void Frustum(CSolidBuilder& b, const Math::Vector& base, float lower, float upper, float height, int segments)
{
    // The profile starts and ends on the axis, which closes the bottom and the top with flat
    // discs.
    b.Lathe(base, {{0, 0}, {lower, 0}, {upper, height}, {0, height}}, segments);
}

void Dome(CSolidBuilder& b, const Math::Vector& base, float radius, float height, int segments)
{
    std::vector<Math::Point> profile = {{0, 0}};
    // Seven points trace a quarter ellipse from the rim to the top; at i = 3 both radius and
    // height are at about 0.71 of their full values. The point on the axis put in before them
    // closes the floor.
    for (int i = 0; i <= 6; ++i)
    {
        const float a = PI / 2 * i / 6;
        profile.push_back({radius * std::cos(a), height * std::sin(a)});
    }
    b.Lathe(base, profile, segments);
}

void HangingCone(CSolidBuilder& b, const Math::Vector& base, float radius, float height, int segments)
{
    // Half a turn about x sends +y to -y, so a cone built upward from the origin hangs down from
    // base.
    b.PushPlacement(Placed(base, Math::Vector(180, 0, 0)));
    b.Cone(Math::Vector(), Axis::Y, radius, height, segments);
    b.PopPlacement();
}

void Ring(CSolidBuilder& b, const Math::Vector& base, float ring, float tube, int segments)
{
    std::vector<Math::Point> circle;
    // The ninth point repeats the first to close the tube. Ring 10 and tube 2 span radii 8 to 12
    // and heights -2 to 2 around base; a tube wider than the ring would cross the axis.
    for (int i = 0; i <= 8; ++i)
    {
        const float a = 2 * PI * i / 8;  // counter-clockwise, so the outside faces out
        circle.push_back({ring + tube * std::cos(a), tube * std::sin(a)});
    }
    b.Lathe(base, circle, segments);
}

void Dish(CSolidBuilder& b, float radius, float depth)
{
    b.PushPlacement(Placed(Math::Vector(), Math::Vector(90, 0, 0)));  // the lathe's y becomes +z
    std::vector<Math::Point> outer, inner;
    // Both profiles are parabolas, the inner one 0.25 further along the axis whatever the dish's
    // size. Radius 10 and depth 5 give 0.2 at r = 2 and 5 at the rim; a zero radius would divide
    // by zero.
    for (int i = 0; i <= 5; ++i)
    {
        const float r = radius * i / 5;
        outer.push_back({r, depth * (r / radius) * (r / radius)});
        inner.push_back({r, depth * (r / radius) * (r / radius) + 0.25f});
    }
    outer[0].x = inner[0].x = 0.001f;  // a point on the axis would give the shell no inside there
    b.Shell(Math::Vector(), outer, inner, ROUND, 0, 2 * PI);
    b.PopPlacement();
}

void TiltedBlock(CSolidBuilder& b, const Math::Vector& centre, const Math::Vector& size, const Math::Vector& degrees)
{
    b.PushPlacement(Placed(centre, degrees));
    b.Box(Math::Vector(), size);
    b.PopPlacement();
}

void Stalk(CSolidBuilder& b, const std::vector<Math::Vector>& points, float first, float last, int segments)
{
    // Comparing i + 1 keeps the unsigned size from wrapping, so an empty list or a single point
    // draws nothing.
    for (size_t i = 0; i + 1 < points.size(); ++i)
    {
        // Each rod keeps one radius: three points with first 4 and last 2 give rods of 4 and 3.
        const float r = first + (last - first) * i / (points.size() - 1);
        b.Rod(points[i], points[i + 1], r, segments);
        // A ball at each inner joint fills the gap where two rods meet at an angle.
        if (i > 0)
            b.Sphere(points[i], r, 3, segments);
    }
}

void Leaf(CSolidBuilder& b, const Math::Vector& base, const Math::Vector& tip, float width, const Math::Vector& facing)
{
    const float length = (tip - base).Length();
    // The outline below runs along y from base to tip, so the two points must differ.
    Math::Matrix m = SegmentPlacement(base, tip, facing);
    const float w = width / 2;
    b.PushPlacement(m);
    b.Prism({{0, 0}, {w * 0.7f, length * 0.12f}, {w, length * 0.35f}, {w * 0.6f, length * 0.75f}, {0, length},
             {-w * 0.6f, length * 0.75f}, {-w, length * 0.35f}, {-w * 0.7f, length * 0.12f}},
            -0.04f, 0.04f);
    b.PopPlacement();
}

Math::Matrix Placed(const Math::Vector& position, const Math::Vector& degrees, const Math::Vector& scale)
{
    // A temporary part without a parent lends its transform, so placements here combine position,
    // turn and scale as model parts do.
    return Models::PartTransform(
        Models::Part(0, "", -1, position, Models::Degrees(degrees.x, degrees.y, degrees.z), scale));
}

} // namespace DataGen
