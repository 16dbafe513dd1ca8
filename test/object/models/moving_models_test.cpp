// The anchor tables of the robots, vehicles, the astronaut, the helper robot and the insects against each other and against the generated models: numbering, files, joints on their parents, objects standing on the ground, belts the engine can scroll.
#include "object/models/creature_models.h"
#include "object/models/vehicle_models.h"

#include "common/logger.h"
#include "graphics/engine/modelfile.h"
#include "graphics/engine/modelmanager.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace Models;

namespace
{

const std::string MODEL_FOLDER = MORVANE_TEST_BINARY_DIR "/data/models/";

//! One way an object is made: what its motion builds for a type and its creation's flags
struct Assembly
{
    std::string name;              //!< the type and its variant, for the messages
    std::vector<ModelPart> parts;  //!< in creation order
    float groundHeight = 0.0f;     //!< part 0 above the ground
};

//! Every variant the motions build: each vehicle with and without its flags, each creature, the
//! astronaut and the technician in every option, face and glasses, and the heads alone
std::vector<Assembly> AllAssemblies()
{
    std::vector<Assembly> all;
    for (const VehicleModel& model : VehicleModels())
        for (bool flags : {false, true})
            all.push_back({"vehicle " + std::to_string(model.type) + (flags ? " trainer toy" : ""), VehicleParts(model, flags, flags), 0.0f});
    for (const CreatureModel& model : CreatureModels())
        all.push_back({"creature " + std::to_string(model.type), model.parts, model.character ? model.character->groundHeight : 0.0f});
    for (ObjectType type : {OBJECT_ME, OBJECT_TECH})
        for (int option = 0; option < HUMAN_OPTION_COUNT; ++option)
            for (int face = 0; face < HUMAN_FACE_COUNT; ++face)
                for (int glasses = 0; glasses <= HUMAN_GLASSES_MAX; ++glasses)
                    all.push_back({"human " + std::to_string(type) + " option " + std::to_string(option) + " face " + std::to_string(face) +
                                       " glasses " + std::to_string(glasses),
                                   HumanModel(type, option, face, glasses).parts, 3.5f});
    for (int face = 0; face < HUMAN_FACE_COUNT; ++face)
        for (int glasses = 0; glasses <= HUMAN_GLASSES_MAX; ++glasses)
            all.push_back({"head " + std::to_string(face) + " glasses " + std::to_string(glasses), HumanHeadOnlyModel(OBJECT_ME, face, glasses).parts,
                           0.0f});
    // The astronaut building, its tool in its hand
    std::vector<ModelPart> building = HumanModel(OBJECT_ME, 0, 0, 0).parts;
    for (ModelPart& part : building)
        if (part.part == 14)
            part = HumanToolInHand();
    all.push_back({"human building", building, 3.5f});
    return all;
}

//! A model's corners, mirrored in z for a mirrored part; read once per name
class CModelShapes
{
public:
    const std::vector<Math::Vector>* Corners(const std::string& name, bool mirrored)
    {
        auto found = m_corners.find(name);
        if (found == m_corners.end())
        {
            Gfx::CModelFile model;
            std::vector<Math::Vector> corners;
            if (model.ReadModel(MODEL_FOLDER + name))
                for (const Gfx::ModelTriangle& t : model.GetTriangles())
                    corners.insert(corners.end(), {t.p1.coord, t.p2.coord, t.p3.coord});
            found = m_corners.emplace(name, corners).first;
        }
        if (found->second.empty())
            return nullptr;
        if (!mirrored)
            return &found->second;
        std::vector<Math::Vector>& flipped = m_mirrored[name];
        if (flipped.empty())
            for (const Math::Vector& c : found->second)
                flipped.push_back(Math::Vector(c.x, c.y, -c.z));
        return &flipped;
    }

private:
    std::map<std::string, std::vector<Math::Vector>> m_corners;
    std::map<std::string, std::vector<Math::Vector>> m_mirrored;
};

//! How far the point lies from the model's box (0 inside it)
float DistanceToBox(const std::vector<Math::Vector>& corners, const Math::Vector& p)
{
    Math::Vector lo(std::numeric_limits<float>::max(), std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
    Math::Vector hi = -lo;
    for (const Math::Vector& c : corners)
    {
        lo = Math::Vector(std::min(lo.x, c.x), std::min(lo.y, c.y), std::min(lo.z, c.z));
        hi = Math::Vector(std::max(hi.x, c.x), std::max(hi.y, c.y), std::max(hi.z, c.z));
    }
    const float dx = std::max({lo.x - p.x, 0.0f, p.x - hi.x});
    const float dy = std::max({lo.y - p.y, 0.0f, p.y - hi.y});
    const float dz = std::max({lo.z - p.z, 0.0f, p.z - hi.z});
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

class MovingModelsTest : public ::testing::Test
{
protected:
    CLogger m_logger;  //!< the model file class reports through it
    CModelShapes m_shapes;
};

} // namespace

TEST_F(MovingModelsTest, PartsAreNumberedOnceAndMadeAfterTheirParents)
{
    for (const Assembly& assembly : AllAssemblies())
    {
        ASSERT_FALSE(assembly.parts.empty()) << assembly.name;
        EXPECT_EQ(assembly.parts[0].part, 0) << assembly.name;
        EXPECT_EQ(assembly.parts[0].parent, -1) << assembly.name;
        std::set<int> made;
        for (const ModelPart& part : assembly.parts)
        {
            EXPECT_TRUE(part.part >= 0 && part.part < 40) << assembly.name << " part " << part.part;
            EXPECT_TRUE(made.insert(part.part).second) << assembly.name << " makes part " << part.part << " twice";
            if (part.part != 0)
            {
                EXPECT_TRUE(made.count(part.parent) == 1) << assembly.name << " part " << part.part << " before its parent " << part.parent;
            }
        }
    }
}

TEST_F(MovingModelsTest, EveryModelNamedIsGeneratedAndLoads)
{
    std::set<std::string> names;
    for (const Assembly& assembly : AllAssemblies())
        for (const ModelPart& part : assembly.parts)
            if (!part.model.empty())
                names.insert(part.model);
    names.insert(CARRIED_CELL_MODEL);
    names.insert(CARRIED_NUCLEAR_CELL_MODEL);
    for (const std::string& name : names)
        EXPECT_NE(m_shapes.Corners(name, false), nullptr) << name << " is missing or unreadable";
}

// Each part hangs from its parent at its joint: the joint (the part's origin, in the parent's
// frame) lies on the parent's model, or on a part hanging from the same parent (a hammer in its
// guide, a leg on the body of a part 0 without a model), so that a part turned about its origin
// bends where it is held and not in the air beside it.
TEST_F(MovingModelsTest, EveryJointLiesOnWhatHoldsIt)
{
    const float tolerance = 0.35f;
    for (const Assembly& assembly : AllAssemblies())
    {
        for (const ModelPart& part : assembly.parts)
        {
            if (part.parent < 0 || part.position.Length() == 0.0f)
                continue;  // at the parent's origin: part of the body, not a joint
            float nearest = std::numeric_limits<float>::max();
            for (const ModelPart& holder : assembly.parts)
            {
                const bool parent = holder.part == part.parent, sibling = holder.parent == part.parent && holder.part != part.part;
                if ((!parent && !sibling) || holder.model.empty())
                    continue;
                const std::vector<Math::Vector>* corners = m_shapes.Corners(holder.model, holder.mirrored);
                ASSERT_NE(corners, nullptr) << holder.model;
                std::vector<Math::Vector> placed = *corners;
                if (sibling)
                    for (Math::Vector& c : placed)
                        c = Math::Transform(PartTransform(holder), c);
                nearest = std::min(nearest, DistanceToBox(placed, part.position));
            }
            EXPECT_LE(nearest, tolerance) << assembly.name << ": part " << part.part << " (" << part.model << ") hangs in the air";
        }
    }
}

// Whatever stands on wheels, belts, reactors or feet touches the ground with them when it is
// made: its lowest point lies at the ground under part 0 (which stands at its ground height).
TEST_F(MovingModelsTest, RobotsAndFiguresStandOnTheGround)
{
    const float tolerance = 0.25f;
    for (const Assembly& assembly : AllAssemblies())
    {
        const bool legged = std::any_of(assembly.parts.begin(), assembly.parts.end(),
                                        [](const ModelPart& p) { return p.part != 0 && p.model == "ant4.mod"; });
        const bool vehicle = assembly.name.compare(0, 7, "vehicle") == 0;
        const bool figure = assembly.name.compare(0, 5, "human") == 0;
        if ((!vehicle && !figure) || legged)
            continue;  // legs and the creatures take their pose from the animation
        std::map<int, Math::Matrix> world;
        float lowest = std::numeric_limits<float>::max();
        for (const ModelPart& part : assembly.parts)
        {
            ModelPart placed = part;
            if (part.parent < 0)
                placed.position.y += assembly.groundHeight;
            world[part.part] = part.parent < 0 ? PartTransform(placed) : world.at(part.parent) * PartTransform(part);
            if (part.model.empty())
                continue;
            for (const Math::Vector& c : *m_shapes.Corners(part.model, part.mirrored))
                lowest = std::min(lowest, Math::Transform(world[part.part], c).y);
        }
        EXPECT_NEAR(lowest, 0.0f, tolerance) << assembly.name;
    }
}

TEST_F(MovingModelsTest, PowerCellsPlugIntoTheirCradles)
{
    for (const VehicleModel& model : VehicleModels())
    {
        if (!model.carriesCell || !model.character)
            continue;
        const std::vector<Math::Vector>* chassis = m_shapes.Corners(VehicleParts(model, false, false)[0].model, false);
        ASSERT_NE(chassis, nullptr) << model.type;
        EXPECT_LE(DistanceToBox(*chassis, model.character->cellPosition), 0.1f) << model.type << "'s cell stands in the air";
    }
}

// The engine finds each belt by its material, marker and texture and lays its texture along it
// as the vehicle animation asks; a belt it cannot find, or whose steps do not join, stays put.
TEST(MovingModelBeltsTest, BeltsScrollTheirTextureWhereTheEngineLooksForIt)
{
    RecordingEngine f;
    Gfx::CModelManager models(&f.engine);
    for (const VehicleModel& model : VehicleModels())
    {
        for (const ModelPart& part : VehicleParts(model, false, false))
        {
            if (!part.copy)
                continue;
            ASSERT_TRUE(part.part == 6 || part.part == 7) << model.type << " copies part " << part.part;
            const int marker = part.part == 6 ? TRACK_MARK_NEG_Z : TRACK_MARK_POS_Z;
            const bool drawer = model.type == OBJECT_SCRIBBLER;
            const std::string texture = drawer ? DRAWER_TRACK_TEXTURE : TRACK_TEXTURE;
            const int mask = drawer ? -1 : Gfx::LOD_NEAR;
            const int obj = f.engine.CreateObject();
            f.engine.SetObjectType(obj, Gfx::ENGINE_OBJECT_CHILD);
            ASSERT_TRUE(models.AddModelCopy(part.model, part.mirrored, obj)) << part.model;
            auto belt = [&](float travel) {
                f.engine.TrackTextureMapping(obj, RemappedMaterial(), marker, texture, "", mask, Gfx::ENGINE_TEX_MAPPING_ZY, travel,
                                             1.0f, TRACK_STRIP_WIDTH, TRACK_STRIP_START, TRACK_TEXTURE_SIDE);
                std::vector<Gfx::EngineTriangle> all, marked;
                f.engine.GetPartialTriangles(obj, mask, 1.0f, 100000, all);
                for (const Gfx::EngineTriangle& t : all)
                    if ((t.state & marker) != 0 && t.tex1Name == texture)
                        marked.push_back(t);
                return marked;
            };
            const std::vector<Gfx::EngineTriangle> before = belt(0.0f), after = belt(0.5f);
            ASSERT_GE(before.size(), 4u) << part.model;
            EXPECT_EQ(before.size() % 2, 0u) << part.model << ": a belt is made of two triangles a step";
            int moved = 0;
            for (size_t i = 0; i < before.size(); ++i)
            {
                for (int corner = 0; corner < 3; ++corner)
                {
                    const float u = after[i].triangle[corner].texCoord.x * TRACK_TEXTURE_SIDE;
                    // Every step stays within the tread's column of texels, which repeats its strip
                    EXPECT_GE(u, TRACK_STRIP_START - 0.01f) << part.model;
                    EXPECT_LE(u, TRACK_STRIP_START + 4 * TRACK_STRIP_WIDTH + 0.01f) << part.model;
                    if (std::fabs(after[i].triangle[corner].texCoord.x - before[i].triangle[corner].texCoord.x) > 1e-4f)
                        ++moved;
                }
            }
            EXPECT_EQ(moved, static_cast<int>(before.size() * 3)) << part.model << ": corners the scroll left in place";
        }
    }
}

namespace
{

const ModelPart* FindPart(const std::vector<ModelPart>& parts, int number)
{
    for (const ModelPart& part : parts)
        if (part.part == number)
            return &part;
    return nullptr;
}

} // namespace

// The +Z half of a symmetric body is the -Z half's mirror image: a mirrored part has a twin of the
// same model (the astronaut's forearms excepted), not mirrored, at the same place with z negated
// and the X and Y angles negated, hanging from its parent's twin.
TEST_F(MovingModelsTest, MirroredPartsFaceTheirTwins)
{
    for (const Assembly& assembly : AllAssemblies())
    {
        std::map<int, int> twinOf;  // mirrored part -> its twin
        for (const ModelPart& part : assembly.parts)
        {
            if (!part.mirrored)
                continue;
            const std::string model = part.model == "human4l.mod" ? "human4r.mod" : part.model;
            const ModelPart* twin = nullptr;
            for (const ModelPart& other : assembly.parts)
                if (!other.mirrored && other.model == model && other.position.x == part.position.x &&
                    other.position.y == part.position.y && other.position.z == -part.position.z &&
                    (other.parent == part.parent || twinOf[part.parent] == other.parent))
                    twin = &other;
            ASSERT_NE(twin, nullptr) << assembly.name << ": mirrored part " << part.part << " (" << part.model << ") has no twin";
            EXPECT_TRUE(twin->angle.x == -part.angle.x && twin->angle.y == -part.angle.y && twin->angle.z == part.angle.z)
                << assembly.name << ": mirrored part " << part.part << " is not turned as the mirror image of part " << twin->part;
            twinOf[part.part] = twin->part;
        }
    }
}

TEST_F(MovingModelsTest, TheCreationsFlagsChooseTheVehiclesParts)
{
    const struct Case
    {
        const char* name;
        ObjectType type;
        bool trainer, toy;
        const char* chassis;
        bool toyPart;
    } cases[] = {
        {"wheeled grabber", OBJECT_WHEELEDGRABBER, false, false, "lem1w.mod", false},
        {"wheeled grabber of a practice mission", OBJECT_WHEELEDGRABBER, true, false, "lem1wt.mod", false},
        {"wheeled shooter of a practice mission", OBJECT_WHEELEDSHOOTER, true, false, "lem1wt.mod", false},
        {"tracked grabber ignores the trainer flag", OBJECT_TRACKEDGRABBER, true, false, "lem1t.mod", false},
        {"practice bot", OBJECT_PRACTICEBOT, false, false, "trainerw.mod", false},
        {"practice bot with its toy", OBJECT_PRACTICEBOT, false, true, "trainerw.mod", true},
        {"drawing robot with its toy", OBJECT_SCRIBBLER, false, true, "drawer1.mod", true},
        {"drawing robot", OBJECT_SCRIBBLER, true, false, "drawer1.mod", false},
    };
    for (const Case& c : cases)
    {
        const std::vector<ModelPart> parts = VehicleParts(*FindVehicleModel(c.type), c.trainer, c.toy);
        EXPECT_EQ(parts[0].model, c.chassis) << c.name;
        const ModelPart* toy = FindPart(parts, 2);
        EXPECT_EQ(toy != nullptr && toy->model == "drawer5.mod", c.toyPart) << c.name;
    }
    // Neither the drawing robot nor the jeep is ever made with a power cell
    for (ObjectType type : {OBJECT_SCRIBBLER, OBJECT_APOLLOJEEP})
        EXPECT_FALSE(FindVehicleModel(type)->carriesCell) << type;
}

TEST_F(MovingModelsTest, TheAppearanceChoosesTheFiguresHeadGlassesAndTool)
{
    const struct Case
    {
        const char* name;
        ObjectType type;
        int option, face, glasses;
        const char* body;
        const char* head;
        const char* glassesModel;  //!< part 15; empty for none
        bool tool;                 //!< part 14
        float headHeight;          //!< part 1's Y scale
    } cases[] = {
        {"helmeted astronaut", OBJECT_ME, 0, 2, 3, "human1c.mod", "human2c3.mod", "human2g3.mod", true, 1.0f},
        {"without glasses", OBJECT_ME, 0, 0, 0, "human1c.mod", "human2c1.mod", "", true, 1.0f},
        {"without helmet", OBJECT_ME, 1, 3, 9, "human1h.mod", "human2h4.mod", "human2g9.mod", true, 1.05f},
        {"without helmet and tool", OBJECT_ME, 2, 1, 1, "human1v.mod", "human2h2.mod", "human2g1.mod", false, 1.05f},
        {"technician", OBJECT_TECH, 0, 2, 3, "human1c.mod", "human2t.mod", "", true, 1.0f},
        {"technician without helmet", OBJECT_TECH, 1, 0, 0, "human1h.mod", "human2t.mod", "", true, 1.05f},
        {"an option without a body", OBJECT_ME, 3, 0, 2, "", "", "human2g2.mod", true, 1.0f},
    };
    for (const Case& c : cases)
    {
        const CreatureModel figure = HumanModel(c.type, c.option, c.face, c.glasses);
        EXPECT_EQ(FindPart(figure.parts, 0)->model, c.body) << c.name;
        EXPECT_EQ(FindPart(figure.parts, 1)->model, c.head) << c.name;
        EXPECT_FLOAT_EQ(FindPart(figure.parts, 1)->zoom.y, c.headHeight) << c.name;
        const ModelPart* glasses = FindPart(figure.parts, 15);
        EXPECT_EQ(glasses ? glasses->model : "", c.glassesModel) << c.name;
        if (glasses)
        {
            EXPECT_EQ(glasses->parent, 1) << c.name;
        }
        EXPECT_EQ(FindPart(figure.parts, 14) != nullptr, c.tool) << c.name;
        EXPECT_EQ(figure.parts.size(), 14u + (c.tool ? 1 : 0) + (glasses ? 1 : 0)) << c.name;
    }

    // The appearance screen's head alone: the bare head as part 0, the glasses as part 1
    const CreatureModel head = HumanHeadOnlyModel(OBJECT_ME, 2, 4);
    ASSERT_EQ(head.parts.size(), 2u);
    EXPECT_EQ(head.parts[0].model, "human2h3.mod");
    EXPECT_EQ(head.parts[1].model, "human2g4.mod");
    EXPECT_EQ(head.parts[1].parent, 0);
    EXPECT_FALSE(head.crashSphere.has_value());
    EXPECT_EQ(head.shadow.intensity, 0.0f);
    EXPECT_EQ(HumanHeadOnlyModel(OBJECT_ME, 0, 0).parts.size(), 1u);
}
