// The robots, vehicles, the astronaut, the helper robot and the insects assembled from their anchor tables through the engine, drawn into build/gallery for people to judge.
#include "object/models/creature_models.h"
#include "object/models/vehicle_models.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/modelmanager.h"

#include "support/engine_fixture.h"
#include "support/gallery_stage.h"
#include "support/gl_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace Models;

namespace
{

//! One object to show: its parts and where it stands
struct Exhibit
{
    std::vector<ModelPart> parts;
    Math::Vector position;     //!< of part 0
    float heading = 0.0f;      //!< part 0's Y angle, radians
    float height = 0.0f;       //!< part 0 above the ground (the creatures' ground height)
};

class MovingModelsGLTest : public TestGL::GLFixture
{
protected:
    void SetUp() override
    {
        TestGL::GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        f.reset(new GLEngine());
        ASSERT_TRUE(f->Create());
        m_models.reset(new Gfx::CModelManager(&f->engine));
        TestGL::SetGalleryStage(f->engine);
    }

    void TearDown() override
    {
        TestGL::GLFixture::TearDown();
        m_models.reset();
        f.reset();
    }

    //! Builds the object's parts as the motions do: each an engine object drawing its model,
    //! placed by its parent's world matrix times its own transform; belts get their texture
    //! laid along them as the vehicle animation does
    void Assemble(const Exhibit& exhibit)
    {
        Gfx::CEngine& engine = f->engine;
        std::map<int, Math::Matrix> world;
        for (const ModelPart& part : exhibit.parts)
        {
            Math::Matrix local = PartTransform(part);
            if (part.parent < 0)
            {
                ModelPart root = part;
                root.position = exhibit.position + Math::Vector(0, exhibit.height, 0);
                root.angle.y += exhibit.heading;
                local = PartTransform(root);
            }
            const Math::Matrix transform = part.parent < 0 ? local : world.at(part.parent) * local;
            world[part.part] = transform;
            if (part.model.empty())
                continue;
            int obj = engine.CreateObject();
            engine.SetObjectType(obj, part.parent < 0 ? Gfx::ENGINE_OBJECT_ROOT : Gfx::ENGINE_OBJECT_CHILD);
            const bool loaded = part.copy ? m_models->AddModelCopy(part.model, part.mirrored, obj)
                                          : m_models->AddModelReference(part.model, part.mirrored, obj);
            EXPECT_TRUE(loaded) << part.model;
            engine.SetObjectTransform(obj, transform);
            if (part.copy && (part.part == 6 || part.part == 7))
            {
                const bool drawer = part.model.compare(0, 6, "drawer") == 0;
                engine.TrackTextureMapping(obj, RemappedMaterial(), part.part == 6 ? TRACK_MARK_NEG_Z : TRACK_MARK_POS_Z,
                                           drawer ? DRAWER_TRACK_TEXTURE : TRACK_TEXTURE, "", drawer ? -1 : 4,
                                           Gfx::ENGINE_TEX_MAPPING_ZY, 0.3f, 1.0f, TRACK_STRIP_WIDTH,
                                           TRACK_STRIP_START, TRACK_TEXTURE_SIDE);
            }
        }
    }

    //! Draws the exhibits seen from the eye and keeps the frame in the gallery under the name
    void Show(const std::vector<Exhibit>& exhibits, const Math::Vector& eye, const Math::Vector& lookat,
              const std::string& name, float floor = 80.0f)
    {
        Gfx::CEngine& engine = f->engine;
        engine.DeleteAllObjects();
        TestGL::LayGalleryFloor(engine, floor);
        for (const Exhibit& exhibit : exhibits)
            Assemble(exhibit);
        EXPECT_TRUE(engine.LoadAllTextures());
        engine.SetViewParams(eye, lookat, Math::Vector(0, 1, 0), 0.0f);
        engine.FrameUpdate();
        engine.Render();
        EXPECT_TRUE(TestGL::SaveGalleryPicture(TestGL::ReadFrame(), name));
    }

    //! Vehicles in a row along Z, each turned to show its front and left side to an eye in +X
    void ShowVehicles(const std::vector<std::pair<ObjectType, bool>>& row, float spacing, const std::string& name,
                      float distance = 1.0f)
    {
        std::vector<Exhibit> exhibits;
        for (size_t i = 0; i < row.size(); ++i)
        {
            const VehicleModel* model = FindVehicleModel(row[i].first);
            ASSERT_NE(model, nullptr) << row[i].first;
            Exhibit exhibit;
            exhibit.parts = VehicleParts(*model, row[i].second, row[i].second);
            if (m_pose)
                m_pose(exhibit.parts);
            exhibit.position = Math::Vector(0, 0, (i - (row.size() - 1) / 2.0f) * spacing);
            exhibit.heading = -0.6f;
            exhibits.push_back(exhibit);
        }
        const float span = spacing * row.size();
        Show(exhibits, Math::Vector(span * 0.92f * distance, span * 0.3f * distance, 0.0f), Math::Vector(0, 1.0f, 0),
             name);
    }

    std::unique_ptr<GLEngine> f;
    std::unique_ptr<Gfx::CModelManager> m_models;
    std::function<void(std::vector<ModelPart>&)> m_pose;  //!< poses the vehicles ShowVehicles draws
};

// Poses ------------------------------------------------------------------------------------------

//! Sets a part's angles, in degrees
void Turn(std::vector<ModelPart>& parts, int number, float x, float y, float z)
{
    for (ModelPart& part : parts)
        if (part.part == number)
            part.angle = Degrees(x, y, z);
}

//! The legs' angles of a pose: per leg position (rear to front) and joint (hip outward), X Y Z
using LegPose = std::vector<std::vector<Math::Vector>>;

//! Poses legs whose -Z leg k has its joints at parts first + k x joints + j and whose +Z legs
//! follow from mirrorFirst; the +Z side turns by `mirror` (X, Y and Z sign, and Y added)
void PoseLegs(std::vector<ModelPart>& parts, const LegPose& pose, int first, int mirrorFirst,
              const std::function<Math::Vector(const Math::Vector&, int joint)>& mirror)
{
    const int joints = static_cast<int>(pose[0].size());
    for (size_t k = 0; k < pose.size(); ++k)
    {
        for (int j = 0; j < joints; ++j)
        {
            const Math::Vector& a = pose[k][j];
            Turn(parts, first + static_cast<int>(k) * joints + j, a.x, a.y, a.z);
            const Math::Vector b = mirror(a, j);
            Turn(parts, mirrorFirst + static_cast<int>(k) * joints + j, b.x, b.y, b.z);
        }
    }
}

//! The mirrored legs of the ant, the spider and the legged robots: X and Y negated
Math::Vector Negated(const Math::Vector& a, int)
{
    return Math::Vector(-a.x, -a.y, a.z);
}

//! The legs turned half a turn at the hip (wasp, queen): the hip X and Z negated and Y from 180
//! degrees, the other joints Y and Z negated
Math::Vector HalfTurned(const Math::Vector& a, int joint)
{
    return joint == 0 ? Math::Vector(-a.x, 180.0f - a.y, -a.z) : Math::Vector(a.x, -a.y, -a.z);
}

//! A legged robot's legs in their rest pose (hip, knee and foot of the rear, middle and front
//! leg); other robots are left as they are made
void PoseLeggedAtRest(std::vector<ModelPart>& parts)
{
    const LegPose rest = {{{35, 35, 0}, {-35, 0, 0}, {-50, 0, 0}},
                          {{40, 10, 0}, {-35, 0, 0}, {-65, 0, 0}},
                          {{40, -15, 0}, {-35, 0, 0}, {-65, 0, 0}}};
    const bool legged = std::any_of(parts.begin(), parts.end(), [](const ModelPart& p) { return p.part == 6 && p.model == "ant4.mod"; });
    if (legged)
        PoseLegs(parts, rest, 6, 15, Negated);
}

} // namespace

TEST_F(MovingModelsGLTest, RobotsOfTheFourDrivesReadApart)
{
    m_pose = PoseLeggedAtRest;
    ShowVehicles({{OBJECT_WHEELEDGRABBER, false}, {OBJECT_TRACKEDGRABBER, false}, {OBJECT_WINGEDGRABBER, false},
                  {OBJECT_LEGGEDGRABBER, false}},
                 13.0f, "vehicles-four-drives");
}

TEST_F(MovingModelsGLTest, WheeledRobots)
{
    ShowVehicles({{OBJECT_PRACTICEBOT, true}, {OBJECT_WHEELEDGRABBER, true}, {OBJECT_WHEELEDSHOOTER, false},
                  {OBJECT_WHEELEDORGASHOOTER, false}, {OBJECT_WHEELEDSNIFFER, false}, {OBJECT_TARGETBOT, false}},
                 12.0f, "vehicles-wheeled");
}

TEST_F(MovingModelsGLTest, TrackedRobots)
{
    ShowVehicles({{OBJECT_TRACKEDPRACTICEBOT, false}, {OBJECT_TRACKEDGRABBER, false}, {OBJECT_TRACKEDSHOOTER, false},
                  {OBJECT_TRACKEDORGASHOOTER, false}, {OBJECT_TRACKEDSNIFFER, false}},
                 12.0f, "vehicles-tracked");
}

TEST_F(MovingModelsGLTest, WingedRobots)
{
    ShowVehicles({{OBJECT_WINGEDPRACTICEBOT, false}, {OBJECT_WINGEDGRABBER, false}, {OBJECT_WINGEDSHOOTER, false},
                  {OBJECT_WINGEDORGASHOOTER, false}, {OBJECT_WINGEDSNIFFER, false}},
                 12.0f, "vehicles-winged");
}

TEST_F(MovingModelsGLTest, LeggedRobots)
{
    m_pose = PoseLeggedAtRest;
    ShowVehicles({{OBJECT_LEGGEDPRACTICEBOT, false}, {OBJECT_LEGGEDGRABBER, false}, {OBJECT_LEGGEDSHOOTER, false},
                  {OBJECT_LEGGEDORGASHOOTER, false}, {OBJECT_LEGGEDSNIFFER, false}},
                 12.0f, "vehicles-legged");
}

TEST_F(MovingModelsGLTest, HeavyRobots)
{
    ShowVehicles({{OBJECT_THUMPER, false}, {OBJECT_PHAZERSHOOTER, false}, {OBJECT_RECYCLER, false}, {OBJECT_SHIELDER, false}},
                 20.0f, "vehicles-heavy");
}

TEST_F(MovingModelsGLTest, SpecialVehicles)
{
    ShowVehicles({{OBJECT_SUBBER, false}, {OBJECT_TARGETBOT, false}, {OBJECT_SCRIBBLER, true}, {OBJECT_APOLLOJEEP, false}},
                 18.0f, "vehicles-special");
}

TEST_F(MovingModelsGLTest, Insects)
{
    // The ant standing, the spider in its first standing key pose, the wasp landed in its first
    // walking key pose, the worm stretched out
    const LegPose antStanding = {{{0, 30, 0}, {-15, -35, 0}, {-35, 35, 0}},
                                 {{0, 20, 0}, {-20, -60, 0}, {-25, 40, 0}},
                                 {{0, 15, 0}, {-15, -75, 0}, {-40, 65, 0}}};
    const LegPose antWalking = {{{0, 45, 0}, {30, -70, 0}, {-70, 75, 0}},
                                {{0, 45, 0}, {20, -105, 20}, {-30, 80, 0}},
                                {{0, 50, 0}, {25, -100, 0}, {-80, 80, 0}}};
    const LegPose spiderStanding = {{{35, 35, 0}, {-35, 40, 0}, {-50, -25, -30}, {-5, 0, 0}},
                                    {{30, 0, 0}, {-45, 0, 0}, {-20, 0, 0}, {-5, 0, 0}},
                                    {{30, -25, 0}, {-45, 0, 0}, {-20, 0, 0}, {-5, 0, 0}},
                                    {{30, -50, 0}, {-45, -40, 0}, {-20, 0, 30}, {-5, 0, 0}}};
    std::vector<Exhibit> exhibits;
    const ObjectType types[4] = {OBJECT_ALIENANT, OBJECT_ALIENSPIDER, OBJECT_ALIENWASP, OBJECT_ALIENWORM};
    for (int i = 0; i < 4; ++i)
    {
        const CreatureModel* model = FindCreatureModel(types[i]);
        ASSERT_NE(model, nullptr);
        Exhibit exhibit;
        exhibit.parts = model->parts;
        exhibit.position = Math::Vector(i < 2 ? 5.0f : -6.0f, 0, (i % 2 == 0 ? -1.0f : 1.0f) * 7.0f);  // two rows of two
        exhibit.heading = -0.7f;
        exhibit.height = model->character->groundHeight;
        if (types[i] == OBJECT_ALIENANT)
            PoseLegs(exhibit.parts, antStanding, 3, 12, Negated);
        if (types[i] == OBJECT_ALIENSPIDER)
            PoseLegs(exhibit.parts, spiderStanding, 3, 19, Negated);
        if (types[i] == OBJECT_ALIENWASP)
            PoseLegs(exhibit.parts, antWalking, 3, 12, HalfTurned);
        if (types[i] == OBJECT_ALIENWORM)
            for (ModelPart& part : exhibit.parts)
                part.position.y += part.part != 0 ? 0.3f : 0.0f;  // the segments' height above ground
        exhibits.push_back(exhibit);
    }
    Show(exhibits, Math::Vector(26, 14, 0), Math::Vector(-1, 0.5f, 0), "creatures-insects");
}

TEST_F(MovingModelsGLTest, Queen)
{
    const CreatureModel* model = FindCreatureModel(OBJECT_ALIENQUEEN);
    ASSERT_NE(model, nullptr);
    Exhibit queen;
    queen.parts = model->parts;
    queen.height = model->character->groundHeight;
    queen.heading = -0.6f;
    // Her first walking key pose, her pincers and feelers as they stand at the animation's start
    const LegPose walking = {{{30, 30, 10}, {-80, -45, -35}}, {{35, -15, 10}, {-115, -40, -35}}, {{35, -35, 10}, {-90, 10, -55}}};
    PoseLegs(queen.parts, walking, 2, 8, HalfTurned);
    const float rad = 180.0f / 3.14159265f;
    Turn(queen.parts, 14, 0, 0.8f * rad, 0.5f * rad);
    Turn(queen.parts, 15, 0, 0.7f * rad, 0);
    Turn(queen.parts, 16, 0, -0.8f * rad, 0.5f * rad);
    Turn(queen.parts, 17, 0, -0.7f * rad, 0);
    Turn(queen.parts, 18, 0, 0, -0.2f * rad);
    Turn(queen.parts, 19, 0, 0, -0.2f * rad);
    Show({queen}, Math::Vector(50, 35, -45), Math::Vector(0, 5, 0), "creatures-queen");
}

TEST_F(MovingModelsGLTest, HelperRobot)
{
    const CreatureModel* model = FindCreatureModel(OBJECT_TOTO);
    ASSERT_NE(model, nullptr);
    Exhibit toto;
    toto.parts = model->parts;
    toto.height = 1.0f;
    toto.heading = -0.5f;
    Show({toto}, Math::Vector(4, 2.5f, -1.5f), Math::Vector(0, 1.3f, 0), "creatures-helper-robot");
}

namespace
{

//! An arm's and a leg's segment angles (shoulder, elbow, hand; hip, knee, foot), degrees
struct HumanPose
{
    Math::Vector arm[3];
    Math::Vector leg[3];
};

//! Poses the figure's right limbs as given and the left ones mirrored (X and Y negated)
void PoseHuman(std::vector<ModelPart>& parts, const HumanPose& pose)
{
    for (int s = 0; s < 3; ++s)
    {
        const Math::Vector& a = pose.arm[s];
        const Math::Vector& l = pose.leg[s];
        Turn(parts, 2 + s, a.x, a.y, a.z);
        Turn(parts, 5 + s, l.x, l.y, l.z);
        Turn(parts, 8 + s, -a.x, -a.y, a.z);
        Turn(parts, 11 + s, -l.x, -l.y, l.z);
    }
}

} // namespace

TEST_F(MovingModelsGLTest, AstronautsOfEveryOption)
{
    // The helmeted astronaut, the one without helmet (glasses 1), without helmet and tool
    // (glasses 3), the technician, and an option without body and head
    const struct
    {
        ObjectType type;
        int option, face, glasses;
    } figures[] = {{OBJECT_ME, 0, 0, 0}, {OBJECT_ME, 1, 1, 1}, {OBJECT_ME, 2, 2, 3}, {OBJECT_TECH, 0, 0, 0}, {OBJECT_ME, 1, 3, 5}};
    std::vector<Exhibit> exhibits;
    for (size_t i = 0; i < sizeof(figures) / sizeof(figures[0]); ++i)
    {
        const CreatureModel model = HumanModel(figures[i].type, figures[i].option, figures[i].face, figures[i].glasses);
        Exhibit exhibit;
        exhibit.parts = model.parts;
        exhibit.position = Math::Vector(0, 0, (i - 2.0f) * 4.5f);
        exhibit.heading = -0.5f;
        exhibit.height = model.character->groundHeight;
        exhibits.push_back(exhibit);
    }
    Show(exhibits, Math::Vector(22, 8, 0), Math::Vector(0, 4, 0), "humans-options");
}

TEST_F(MovingModelsGLTest, AstronautFacesAndGlasses)
{
    // The appearance screen's heads: the four faces, then glasses 1 to 9 on the first face
    std::vector<Exhibit> exhibits;
    for (int i = 0; i < 13; ++i)
    {
        Exhibit exhibit;
        exhibit.parts = HumanHeadOnlyModel(OBJECT_ME, i < 4 ? i : 0, i < 4 ? 0 : i - 3).parts;
        exhibit.position = Math::Vector(i < 4 ? 0.0f : -2.5f, i < 4 ? 2.2f : 0.0f, i < 4 ? (i - 1.5f) * 1.9f : (i - 8.0f) * 1.6f);
        exhibit.heading = -0.4f;
        exhibits.push_back(exhibit);
    }
    Show(exhibits, Math::Vector(11, 3.5f, 0), Math::Vector(0, 1.6f, 0), "humans-faces-and-glasses");
}

TEST_F(MovingModelsGLTest, AstronautPoses)
{
    // Standing, walking (keys 1 and 2), carrying, in the air, swimming and taking (action 2)
    const HumanPose poses[] = {
        {{{90, 90, -50}, {0, -20, 0}, {0, 0, 0}}, {{10, 0, 5}, {0, 0, -10}, {-10, 5, 5}}},
        {{{125, 115, -45}, {0, -20, 0}, {0, 0, 0}}, {{10, 0, 50}, {-5, 0, -15}, {-5, 0, 0}}},
        {{{25, 55, -40}, {30, -50, 40}, {0, 0, 0}}, {{10, 0, -15}, {-5, 0, -55}, {-5, 0, 25}}},
        {{{15, 50, -50}, {45, -70, 10}, {-10, 25, 0}}, {{10, 0, 55}, {-5, 0, -110}, {-5, 0, 40}}},
        {{{-5, 90, -60}, {85, -40, -25}, {40, 10, 25}}, {{20, 5, -25}, {10, 0, -30}, {0, 15, 0}}},
        {{{130, -70, 200}, {115, -125, 0}, {0, 0, 0}}, {{10, 20, 55}, {-5, 0, -110}, {-5, 10, -5}}},
        {{{25, 40, -40}, {0, -45, 0}, {0, 15, 5}}, {{10, 0, 60}, {0, 0, -120}, {-10, 0, 70}}},
    };
    std::vector<Exhibit> exhibits;
    for (size_t i = 0; i < sizeof(poses) / sizeof(poses[0]); ++i)
    {
        const CreatureModel model = HumanModel(OBJECT_ME, 0, 0, 0);
        Exhibit exhibit;
        exhibit.parts = model.parts;
        PoseHuman(exhibit.parts, poses[i]);
        exhibit.position = Math::Vector(0, 0, (i - 3.0f) * 4.0f);
        exhibit.heading = -1.1f;
        exhibit.height = model.character->groundHeight;
        exhibits.push_back(exhibit);
    }
    Show(exhibits, Math::Vector(30, 9, 0), Math::Vector(0, 3.5f, 0), "humans-poses");
}
