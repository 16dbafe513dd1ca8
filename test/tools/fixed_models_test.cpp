// The anchor tables of the fixed objects against the models the data set builds for them: every model is made, every child sits on what holds it, every sphere on the shape, the gauges and treads where the engine re-maps them.
#include "fixed_assembly.h"

#include "datagen/fixedmodels.h"
#include "datagen/fixedtextures.h"
#include "datagen/generator.h"

#include "common/logger.h"
#include "graphics/engine/render_state.h"
#include "object/models/building_models.h"
#include "object/models/scenery_models.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <iterator>
#include <set>

namespace
{

using Models::FixedObjectModel;

//! The triangles of every fixed-object model, as the generator builds them
const std::map<std::string, std::vector<Gfx::ModelTriangle>>& BuiltModels()
{
    static const std::map<std::string, std::vector<Gfx::ModelTriangle>> models = [] {
        std::map<std::string, std::vector<Gfx::ModelTriangle>> built;
        for (const DataGen::ModelRecipe& recipe : DataGen::FixedModelRecipes())
            built[recipe.fileName] = DataGen::BuildModel(recipe).GetTriangles();
        return built;
    }();
    return models;
}

//! The triangles of a model: as the fixed-object families build it, or, for a model another
//! family makes (a vehicle's part that a building also carries), as the build tree's data set
//! holds it
std::vector<Gfx::ModelTriangle> Built(const std::string& fileName)
{
    auto it = BuiltModels().find(fileName);
    if (it != BuiltModels().end())
        return it->second;
    Gfx::CModelFile file;
    if (!file.ReadModel(std::string(MORVANE_TEST_BINARY_DIR) + "/data/models/" + fileName))
        return {};
    return file.GetTriangles();
}

//! The object as the record puts it together, in part 0's own frame (without its scale and
//! turn): the frame in which its spheres are given
FixedObjectModel InOwnFrame(FixedObjectModel object, const std::set<int>& leaveOut = {})
{
    object.parts[0].angle = Math::Vector();
    object.parts[0].zoom = Math::Vector(1, 1, 1);
    // Parts come after their parents, so one pass leaves out whole branches
    std::set<int> left = leaveOut;
    std::vector<Models::ModelPart> kept;
    for (const Models::ModelPart& part : object.parts)
    {
        if (left.count(part.part) != 0 || left.count(part.parent) != 0)
            left.insert(part.part);
        else
            kept.push_back(part);
    }
    object.parts = kept;
    return object;
}

//! The closest point to p of the triangle abc
Math::Vector ClosestPoint(const Math::Vector& p, const Math::Vector& a, const Math::Vector& b, const Math::Vector& c)
{
    const Math::Vector ab = b - a, ac = c - a, ap = p - a;
    const float d1 = Math::DotProduct(ab, ap), d2 = Math::DotProduct(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return a;
    const Math::Vector bp = p - b;
    const float d3 = Math::DotProduct(ab, bp), d4 = Math::DotProduct(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return a + ab * (d1 / (d1 - d3));
    const Math::Vector cp = p - c;
    const float d5 = Math::DotProduct(ab, cp), d6 = Math::DotProduct(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

//! Whether the ray from p along the axis (0 x, 1 y, 2 z) in the direction of the sign crosses the triangle
bool RayCrosses(const Math::Vector& p, int axis, float sign, const Gfx::ModelTriangle& t)
{
    // In the plane across the axis, p must lie inside the triangle's shadow, and the triangle
    // must lie ahead of p where the ray meets its plane
    const int u = (axis + 1) % 3, v = (axis + 2) % 3;
    const Math::Vector* c[3] = {&t.p1.coord, &t.p2.coord, &t.p3.coord};
    auto at = [](const Math::Vector& q, int i) { return i == 0 ? q.x : i == 1 ? q.y : q.z; };
    float w[3];
    for (int i = 0; i < 3; ++i)
    {
        const Math::Vector& a = *c[(i + 1) % 3];
        const Math::Vector& b = *c[(i + 2) % 3];
        w[i] = (at(b, u) - at(a, u)) * (at(p, v) - at(a, v)) - (at(b, v) - at(a, v)) * (at(p, u) - at(a, u));
    }
    const float area = w[0] + w[1] + w[2];
    if (std::fabs(area) < 1e-9f || !((w[0] >= 0 && w[1] >= 0 && w[2] >= 0) || (w[0] <= 0 && w[1] <= 0 && w[2] <= 0)))
        return false;
    const float hit = (w[0] * at(*c[0], axis) + w[1] * at(*c[1], axis) + w[2] * at(*c[2], axis)) / area;
    return (hit - at(p, axis)) * sign > 0;
}

//! Whether the shape closes round p on every side: a ray along each axis, both ways, meets it
bool Enclosed(const Math::Vector& p, const std::vector<Gfx::ModelTriangle>& triangles)
{
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f})
            if (std::none_of(triangles.begin(), triangles.end(),
                             [&](const Gfx::ModelTriangle& t) { return RayCrosses(p, axis, sign, t); }))
                return false;
    return true;
}

//! How far p lies from the shape: 0 inside it, else from the nearest triangle
float DistanceToShape(const Math::Vector& p, const std::vector<Gfx::ModelTriangle>& triangles)
{
    if (Enclosed(p, triangles))
        return 0.0f;
    float best = 1e9f;
    for (const Gfx::ModelTriangle& t : triangles)
        best = std::min(best, Math::Distance(p, ClosestPoint(p, t.p1.coord, t.p2.coord, t.p3.coord)));
    return best;
}

std::string Name(const FixedObjectModel& object)
{
    return "type " + std::to_string(object.type) + " (" + object.parts[0].model + ")";
}

// Files ---------------------------------------------------------------------------------------

//! The model file class reports through the logger
class FixedModelsTest : public ::testing::Test
{
protected:
    CLogger m_logger;
};

TEST_F(FixedModelsTest, EveryModelTheTablesNameIsMadeAndEveryMadeOneIsNamed)
{
    std::set<std::string> outputs;
    for (const auto& generator : DataGen::MakeGenerators())
        for (const std::string& output : generator->GetOutputs())
            EXPECT_TRUE(outputs.insert(output).second) << output << " is made by two generators";

    std::set<std::string> named;
    for (const FixedObjectModel& object : Models::FixedObjectModels())
        for (const Models::ModelPart& part : object.parts)
            if (!part.model.empty())
                named.insert(part.model);
    for (const std::string& model : named)
        EXPECT_EQ(outputs.count("models/" + model), 1u) << model << " is named but not made";
    for (const DataGen::ModelRecipe& recipe : DataGen::FixedModelRecipes())
        EXPECT_EQ(named.count(recipe.fileName), 1u) << recipe.fileName << " is made but no table names it";
}

// The tables ----------------------------------------------------------------------------------

TEST_F(FixedModelsTest, TablesCoverEveryTypeTheBuildersMakeOnce)
{
    // The ranges of the object types that the fixed-object builders make; the lunar jeep (901)
    // is a vehicle and has no record here.
    const std::pair<int, int> ranges[] = {{2, 24},    {30, 38},   {40, 44},   {50, 56},   {60, 63},   {70, 95},
                                          {250, 250}, {260, 264}, {270, 273}, {400, 403}, {501, 501}, {600, 612},
                                          {620, 664}, {700, 703}, {710, 715}, {731, 732}, {900, 900}, {902, 904},
                                          {910, 910}};
    std::set<int> expected;
    for (const auto& range : ranges)
        for (int type = range.first; type <= range.second; ++type)
            expected.insert(type);
    std::set<int> described;
    for (const FixedObjectModel& object : Models::FixedObjectModels())
        EXPECT_TRUE(described.insert(object.type).second) << "type " << object.type << " has two records";
    EXPECT_EQ(described, expected);
    EXPECT_EQ(Models::FindFixedObjectModel(OBJECT_APOLLOJEEP), nullptr);
}

TEST_F(FixedModelsTest, PartsAreNumberedAndChainedAsTheObjectHoldsThem)
{
    for (const FixedObjectModel& object : Models::FixedObjectModels())
    {
        SCOPED_TRACE(Name(object));
        ASSERT_FALSE(object.parts.empty());
        EXPECT_EQ(object.parts[0].part, 0);
        EXPECT_EQ(object.parts[0].parent, -1);
        EXPECT_LE(object.crashSpheres.size(), 40u);
        std::map<int, int> depth = {{0, 0}};
        for (size_t i = 1; i < object.parts.size(); ++i)
        {
            const Models::ModelPart& part = object.parts[i];
            EXPECT_GT(part.part, 0);
            EXPECT_LT(part.part, 40);
            EXPECT_EQ(depth.count(part.part), 0u) << "part " << part.part << " twice";
            // A parent made before its child, and no deeper than the object updates (4 levels)
            ASSERT_EQ(depth.count(part.parent), 1u) << "part " << part.part << " before its parent";
            depth[part.part] = depth[part.parent] + 1;
            EXPECT_LE(depth[part.part], 4) << "part " << part.part;
        }
    }
}

//! A summary of every building (its counts of parts and spheres and its radii), written apart
//! from the detailed tables: a slip in either shows here
TEST_F(FixedModelsTest, BuildingsMatchTheirSummary)
{
    struct Row
    {
        ObjectType type;
        size_t parts, spheres;
        float global, shadow, zoneMax;  //!< radii; 0 for none
    };
    const Row rows[] = {
        {OBJECT_PORTICO, 12, 11, 50, 50, 0},          {OBJECT_SPACESHIP, 26, 17, 10, 60, 73.4f},
        {OBJECT_DERRICK, 2, 5, 10, 10, 0},            {OBJECT_BOTFACTORY, 19, 37, 18, 24, 0},
        {OBJECT_POWERSTATION, 1, 2, 6, 0, 9},         {OBJECT_CONVERTER, 4, 4, 14, 0, 9},
        {OBJECT_REPAIRCENTER, 2, 4, 15, 0, 9},        {OBJECT_DEFENSETOWER, 3, 4, 7, 6, 0},
        {OBJECT_ALIENNEST, 1, 0, 0, 4, 5},            {OBJECT_RESEARCHCENTER, 3, 3, 12, 12, 0},
        {OBJECT_RADARSTATION, 4, 2, 7, 8, 0},         {OBJECT_POWERPLANT, 1, 3, 5, 6, 0},
        {OBJECT_AUTOLAB, 6, 5, 7, 7, 0},              {OBJECT_NUCLEARPLANT, 2, 3, 26, 21, 0},
        {OBJECT_STARTAREA, 1, 0, 0, 0, 9},            {OBJECT_GOALAREA, 1, 0, 0, 0, 9},
        {OBJECT_EXCHANGEPOST, 8, 2, 6, 8, 0},         {OBJECT_POWERCAPTOR, 1, 10, 20, 21, 18},
        {OBJECT_TARGET1, 1, 16, 0, 15, 0},            {OBJECT_TARGET2, 1, 0, 0, 0, 0},
        {OBJECT_VAULT, 3, 1, 13, 23, 20},             {OBJECT_HOUSTON, 3, 16, 0, 0, 0},
        {OBJECT_DESTROYER, 2, 4, 0, 19, 9},
    };
    ASSERT_EQ(std::size(rows), Models::BuildingModels().size());
    for (const Row& row : rows)
    {
        const FixedObjectModel* object = Models::FindFixedObjectModel(row.type);
        ASSERT_NE(object, nullptr) << row.type;
        SCOPED_TRACE(Name(*object));
        EXPECT_EQ(object->parts.size(), row.parts);
        EXPECT_EQ(object->crashSpheres.size(), row.spheres);
        EXPECT_FLOAT_EQ(object->globalSphere ? object->globalSphere->radius : 0.0f, row.global);
        EXPECT_FLOAT_EQ(object->shadow.intensity > 0 ? object->shadow.radius : 0.0f, row.shadow);
        EXPECT_FLOAT_EQ(object->zone ? object->zone->max : 0.0f, row.zoneMax);
        for (const Models::CrashSphere& sphere : object->crashSpheres)
        {
            EXPECT_EQ(sphere.sound, static_cast<Sound>(Models::BUILDING_SOUND));
            EXPECT_FLOAT_EQ(sphere.hardness, Models::BUILDING_HARDNESS);
        }
    }
    // The power buildings re-map their gauges, so each has a model of its own
    for (ObjectType type : {OBJECT_POWERSTATION, OBJECT_POWERPLANT, OBJECT_POWERCELL, OBJECT_NUCLEARCELL})
        EXPECT_TRUE(Models::FindFixedObjectModel(type)->parts[0].copy) << type;
    // The ship's second panels are the mirror images of the first
    for (const Models::ModelPart& part : Models::FindFixedObjectModel(OBJECT_SPACESHIP)->parts)
        EXPECT_EQ(part.mirrored, part.part >= 18) << "ship part " << part.part;
}

// Models against the tables ------------------------------------------------------------------

//! Loose debris of the wrecks lies beside them; every other child part is held by the rest of
//! its object: placed as the record places it, it touches the shape made without it
TEST_F(FixedModelsTest, EveryChildPartSitsOnWhatHoldsIt)
{
    for (const FixedObjectModel& object : Models::FixedObjectModels())
    {
        if (object.type >= OBJECT_WRECKBOTW1 && object.type <= OBJECT_RUINHEADCAMP)
            continue;
        SCOPED_TRACE(Name(object));
        const std::map<int, Math::Matrix> worlds = FixedAssembly::PartWorlds(InOwnFrame(object));
        for (const Models::ModelPart& part : object.parts)
        {
            if (part.part == 0)
                continue;
            const std::vector<Gfx::ModelTriangle> rest =
                FixedAssembly::PlacedTriangles(InOwnFrame(object, {part.part}), Built);
            FixedObjectModel alone = InOwnFrame(object);
            alone.parts = {part};
            alone.parts[0].position = Math::Vector();
            alone.parts[0].parent = -1;
            alone.parts[0].angle = Math::Vector();
            alone.parts[0].zoom = Math::Vector(1, 1, 1);
            std::vector<Gfx::ModelTriangle> own = FixedAssembly::PlacedTriangles(alone, Built);
            using Shape = const std::vector<Gfx::ModelTriangle>*;
            ASSERT_FALSE(own.empty()) << part.model;
            const float size = FixedAssembly::Bounds(own).Size().Length();
            for (Gfx::ModelTriangle& t : own)
                for (Gfx::VertexTex2* v : {&t.p1, &t.p2, &t.p3})
                    v->coord = Math::Transform(worlds.at(part.part), v->coord);
            // Either may reach into the other: the nearest corner of one to the other's shape
            float nearest = 1e9f;
            for (const std::pair<Shape, Shape>& pair : {std::make_pair(Shape(&own), Shape(&rest)), std::make_pair(Shape(&rest), Shape(&own))})
                for (const Gfx::ModelTriangle& t : *pair.first)
                    for (const Gfx::VertexTex2* v : {&t.p1, &t.p2, &t.p3})
                        nearest = std::min(nearest, DistanceToShape(v->coord, *pair.second));
            EXPECT_LE(nearest, std::max(1.0f, size * 0.05f)) << "part " << part.part << " (" << part.model
                                                              << ") hangs in the air";
        }
    }
}

//! A crash sphere must lie on the shape it stands for: it reaches the model's surface, and its
//! centre lies within the model's box (grown by half the radius)
TEST_F(FixedModelsTest, SpheresLieOnTheShapes)
{
    for (const FixedObjectModel& object : Models::FixedObjectModels())
    {
        if (object.parts[0].model.empty())
            continue;  // the invisible item has nothing to fit
        SCOPED_TRACE(Name(object));
        const std::vector<Gfx::ModelTriangle> shape = FixedAssembly::PlacedTriangles(InOwnFrame(object), Built);
        ASSERT_FALSE(shape.empty());
        const FixedAssembly::Box box = FixedAssembly::Bounds(shape);
        // The radius in part 0's frame: made after the scale it is scaled like the shape,
        // made before it, it is not
        const float unscale = object.zoomAfterSpheres ? 1.0f / object.parts[0].zoom.x : 1.0f;
        std::vector<Models::Sphere> spheres;
        for (const Models::CrashSphere& sphere : object.crashSpheres)
            spheres.push_back({sphere.centre, sphere.radius * unscale});
        if (object.globalSphere)
            spheres.push_back({object.globalSphere->centre, object.globalSphere->radius * unscale});
        for (const Models::Sphere& sphere : spheres)
        {
            const Math::Vector c = sphere.centre;
            const float r = sphere.radius, grow = r * 0.5f;
            EXPECT_LE(DistanceToShape(c, shape), r + 0.25f) << "sphere at " << c.x << " " << c.y << " " << c.z
                                                             << " radius " << r << " touches nothing";
            EXPECT_TRUE(c.x >= box.min.x - grow && c.x <= box.max.x + grow && c.y >= box.min.y - grow &&
                        c.y <= box.max.y + grow && c.z >= box.min.z - grow && c.z <= box.max.z + grow)
                << "sphere at " << c.x << " " << c.y << " " << c.z << " radius " << r << " lies outside the shape";
        }
    }
}

//! The engine finds gauge triangles by material, marker and texture and sets their v from their
//! height as offset + height x size: each object's gauge must lie in the heights where that
//! stays inside the gauge's rows of the texture, and keep u inside its column
TEST_F(FixedModelsTest, GaugesHaveTheMarkerMaterialAndHeightsTheEngineReMaps)
{
    struct Row
    {
        const char* model;
        float low, high;  //!< heights between which v runs over the gauge's rows
    };
    const Row rows[] = {{"power.mod", 0, 2}, {"atomic.mod", 0, 2}, {"station.mod", 4, 10}, {"energy.mod", 3, 9}};
    const Gfx::Material gauge = DataGen::GaugeMaterial();
    for (const Row& row : rows)
    {
        int found = 0;
        for (const Gfx::ModelTriangle& t : Built(row.model))
        {
            if ((t.state & Gfx::ENGINE_STATE_MARK3) == 0)
                continue;
            ++found;
            EXPECT_EQ(t.state, Gfx::ENGINE_STATE_MARK3) << row.model;
            EXPECT_TRUE(t.material == gauge) << row.model;
            EXPECT_EQ(t.tex1Name, DataGen::GAUGE_TEXTURE) << row.model;
            for (const Gfx::VertexTex2* v : {&t.p1, &t.p2, &t.p3})
            {
                EXPECT_GE(v->coord.y, row.low - 1e-4f) << row.model;
                EXPECT_LE(v->coord.y, row.high + 1e-4f) << row.model;
                EXPECT_GE(v->texCoord.x, DataGen::Tiles::GAUGE.u0) << row.model;
                EXPECT_LE(v->texCoord.x, DataGen::Tiles::GAUGE.u1) << row.model;
            }
        }
        EXPECT_GE(found, 12) << row.model << " has no gauge";
    }
}

//! The gantry's treads, one marker each: the engine's track mapping walks them six corners at
//! a time, each step sharing three corners with the next
TEST_F(FixedModelsTest, GantryTreadsAreLoopsTheTrackMappingWalks)
{
    for (int mark : {Gfx::ENGINE_STATE_MARK1, Gfx::ENGINE_STATE_MARK2})
    {
        std::vector<Math::Vector> corners;
        for (const Gfx::ModelTriangle& t : Built("portico1.mod"))
        {
            if (t.state != mark)
                continue;
            EXPECT_TRUE(t.material == DataGen::GaugeMaterial());
            EXPECT_EQ(t.tex1Name, DataGen::GAUGE_TEXTURE);
            for (const Gfx::VertexTex2* v : {&t.p1, &t.p2, &t.p3})
                corners.push_back(v->coord);
        }
        ASSERT_GE(corners.size(), 12u) << "marker " << mark;
        ASSERT_EQ(corners.size() % 6, 0u) << "marker " << mark;
        for (size_t step = 0; step + 6 < corners.size(); step += 6)
        {
            int shared = 0;
            for (size_t i = step; i < step + 6; ++i)
            {
                bool inNext = false;
                for (size_t j = step + 6; j < step + 12; ++j)
                    inNext = inNext || (std::fabs(corners[i].x - corners[j].x) < 1e-4f &&
                                        std::fabs(corners[i].y - corners[j].y) < 1e-4f);
                shared += inNext ? 1 : 0;
            }
            EXPECT_EQ(shared, 3) << "marker " << mark << ", step " << step / 6;
        }
    }
}

//! The gauge column shows the empty glass above the charge: the rows the engine maps an empty
//! cell to (v 0.5 to 0.75) are dark, the full ones (0.75 to 1) bright; the tread strip the
//! track mapping reads (texels 192 to 200) has cleats, not one colour
TEST_F(FixedModelsTest, GaugeTextureHoldsTheRowsAndStripTheEngineReads)
{
    const std::vector<DataGen::FixedTexture>& textures = DataGen::FixedTextures();
    auto gauge = std::find_if(textures.begin(), textures.end(), [](const DataGen::FixedTexture& t) {
        return std::string(t.fileName) == DataGen::GAUGE_TEXTURE;
    });
    ASSERT_NE(gauge, textures.end());
    const DataGen::CCanvas picture = gauge->draw();
    ASSERT_EQ(picture.GetWidth(), 256);
    ASSERT_EQ(picture.GetHeight(), 256);
    const int x = static_cast<int>((DataGen::Tiles::GAUGE.u0 + DataGen::Tiles::GAUGE.u1) / 2 * 256);
    auto brightness = [&](int px, int py) {
        const DataGen::Rgba c = picture.GetPixel(px, py);
        return c.r + c.g + c.b;
    };
    for (int y = 130; y < 190; y += 6)
        EXPECT_LT(brightness(x, y), 300) << "empty row " << y;
    for (int y = 196; y < 254; y += 6)
        EXPECT_GT(brightness(x, y), 350) << "full row " << y;
    std::set<int> tread;
    for (int px = 192; px < 200; ++px)
        tread.insert(brightness(px, 100));
    EXPECT_GE(tread.size(), 2u);
}

} // namespace
