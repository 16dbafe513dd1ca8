// The fixed objects (buildings, items, plants and scenery) put together from their anchor tables through the engine, a few to a picture, for people to judge in build/gallery.
#include "fixed_assembly.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/modelmanager.h"

#include "support/engine_fixture.h"
#include "support/gallery_scene.h"
#include "support/gl_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <set>

namespace
{

using Models::FixedObjectModel;

//! An object of a picture, turned to show its front
struct Shown
{
    ObjectType type;
    float angle = 0.0f;    //!< degrees about the vertical
    float energy = -1.0f;  //!< the charge its gauge shows, 0 to 1; -1 leaves the model's own mapping
    //! Parts moved as an automation moves them: each replaces the position, angles and scale of
    //! the part of its number
    std::vector<Models::ModelPart> pose = {};
};

//! A part moved to the position and angles (degrees), at the scale
Models::ModelPart Moved(int part, const Math::Vector& position, const Math::Vector& degrees,
                        const Math::Vector& zoom = Math::Vector(1, 1, 1))
{
    return Models::Part(part, "", 0, position, Models::Degrees(degrees.x, degrees.y, degrees.z), zoom);
}

//! The poses the automations move the buildings' parts to, away from the ones they are built in
std::vector<Shown> MovedBuildings()
{
    std::vector<Shown> shown;
    shown.push_back({OBJECT_CONVERTER, 180, -1, {Moved(2, {0, 11.5f, 0}, {0, 0, 0}), Moved(3, {0, 11.5f, 0}, {0, 180, 0})}});
    Shown factory{OBJECT_BOTFACTORY, 90};
    for (int k = 0; k < 9; ++k)  // the walls risen and closed
    {
        factory.pose.push_back(Moved(1 + k, {10, 2.0f * k, 10}, {0, 0, 0}));
        factory.pose.push_back(Moved(10 + k, {10, 2.0f * k, -10}, {0, 180, 0}));
    }
    shown.push_back(factory);
    shown.push_back({OBJECT_REPAIRCENTER, 180, -1, {Moved(1, {-11, 13.5f, 0}, {0, 0, 0})}});
    shown.push_back({OBJECT_AUTOLAB, 180, -1,  // the lid down over the matter, the claw closed
                     {Moved(1, {-9, 13, 0}, {0, 0, 0}), Moved(3, {}, {0, 0, 45}), Moved(4, {}, {0, 120, 45}),
                      Moved(5, {}, {0, -120, 45})}});
    shown.push_back({OBJECT_NUCLEARPLANT, 90, -1, {Moved(1, {20, 10, 0}, {0, 0, 0})}});
    shown.push_back({OBJECT_DESTROYER, 30, -1, {Moved(1, {0, -8, 0}, {0, 0, 0})}});
    shown.push_back({OBJECT_DERRICK, 0, -1, {Moved(1, {0, -8, 0}, {0, 0, 0})}});
    shown.push_back({OBJECT_DEFENSETOWER, 90, -1, {Moved(2, {4.5f, 0, 0}, {0, 0, -80})}});
    return shown;
}

//! The mission buildings opened as their sequences leave them
std::vector<Shown> OpenedMissionBuildings()
{
    Shown ship{OBJECT_SPACESHIP};
    for (int i = 0; i < 8; ++i)
    {
        const float a = Models::Deg(-45.0f * i);
        ship.pose.push_back(Moved(1 + i, {27.8f * std::cos(a), 30, 27.8f * std::sin(a)}, {0, 45.0f * i, -34}));
        ship.pose.push_back(Moved(10 + i, {23.5f, 0, -11.5f}, {-10, 0, 0}));
        ship.pose.push_back(Moved(18 + i, {23.5f, 0, 11.5f}, {10, 0, 0}));
    }
    Shown gantry{OBJECT_PORTICO, 90, -1,
                 {Moved(1, {0, 65, 0}, {0, 0, 0}), Moved(2, {0, 0, -33}, {0, 70, 0}), Moved(3, {50, 0, 0}, {0, -62.5f, 0}),
                  Moved(4, {35, 0, 0}, {0, -30, 0}), Moved(5, {0, 0, 33}, {0, -70, 0}), Moved(6, {50, 0, 0}, {0, 62.5f, 0}),
                  Moved(7, {35, 0, 0}, {0, 30, 0})}};
    // The vault's doors part a little for each key and sink into the ground when all four are in
    Shown ajar{OBJECT_VAULT, 0, -1, {Moved(1, {}, {0, 0, 30}, Models::Zoom(1.05f)), Moved(2, {}, {0, 0, -30}, Models::Zoom(1.05f))}};
    Shown open{OBJECT_VAULT, 0, -1, {Moved(1, {}, {0, 0, 120}, Models::Zoom(1.05f)), Moved(2, {}, {0, 0, -120}, Models::Zoom(1.05f))}};
    return {ship, gantry, ajar, open};
}

//! One picture of the gallery: a row of objects, named after what it shows
struct Picture
{
    const char* name;          //!< the picture's file name, without ".png"
    std::vector<Shown> shown;  //!< from left to right
};

//! The types from first to last that the fixed-object tables describe, all turned alike
std::vector<Shown> Range(int first, int last, float angle = 0.0f)
{
    std::vector<Shown> shown;
    for (int type = first; type <= last; ++type)
        if (Models::FindFixedObjectModel(static_cast<ObjectType>(type)) != nullptr)
            shown.push_back({static_cast<ObjectType>(type), angle});
    return shown;
}

const std::vector<Picture>& Pictures()
{
    static const std::vector<Picture> pictures = {
        {"buildings-production",
         {{OBJECT_DERRICK}, {OBJECT_CONVERTER, 180}, {OBJECT_BOTFACTORY, 90}, {OBJECT_POWERPLANT, 180}}},
        {"buildings-service",
         {{OBJECT_POWERSTATION, 180}, {OBJECT_REPAIRCENTER, 180}, {OBJECT_DESTROYER, 30}, {OBJECT_DEFENSETOWER, 90}}},
        {"buildings-research",
         {{OBJECT_RESEARCHCENTER, 90}, {OBJECT_AUTOLAB, 180}, {OBJECT_RADARSTATION}, {OBJECT_EXCHANGEPOST}}},
        {"buildings-nuclear-and-lightning", {{OBJECT_NUCLEARPLANT, 90}, {OBJECT_POWERCAPTOR}}},
        {"buildings-spaceship-and-gantry", {{OBJECT_SPACESHIP}, {OBJECT_PORTICO, 90}}},
        {"buildings-mission-places",
         {{OBJECT_STARTAREA}, {OBJECT_GOALAREA}, {OBJECT_ALIENNEST}, {OBJECT_VAULT}, {OBJECT_TARGET1}, {OBJECT_TARGET2}}},
        {"buildings-mission-control", {{OBJECT_HOUSTON, 90}}},
        {"items-cells-empty-half-and-full",
         {{OBJECT_POWERCELL, 30, 0}, {OBJECT_POWERCELL, 30, 0.5f}, {OBJECT_POWERCELL, 30, 1},
          {OBJECT_NUCLEARCELL, 30, 0}, {OBJECT_NUCLEARCELL, 30, 0.5f}, {OBJECT_NUCLEARCELL, 30, 1}}},
        {"buildings-power-half-charged", {{OBJECT_POWERSTATION, 90, 0.5f}, {OBJECT_POWERPLANT, 90, 0.5f}}},
        {"buildings-moving-parts-closed-and-lowered", [] {
             std::vector<Shown> shown = MovedBuildings();
             shown.erase(std::remove_if(shown.begin(), shown.end(), [](const Shown& s) { return s.type == OBJECT_NUCLEARPLANT; }),
                         shown.end());
             return shown;
         }()},
        {"buildings-nuclear-plant-closed", [] {
             std::vector<Shown> shown = MovedBuildings();
             shown.erase(std::remove_if(shown.begin(), shown.end(), [](const Shown& s) { return s.type != OBJECT_NUCLEARPLANT; }),
                         shown.end());
             return shown;
         }()},
        {"buildings-spaceship-gantry-and-vault-opened", OpenedMissionBuildings()},
        {"items-resources", Range(OBJECT_TYPE30, OBJECT_TNT)},
        {"items-scrap-keys-and-egg", [] {
             std::vector<Shown> shown = Range(OBJECT_SCRAP1, OBJECT_SCRAP5);
             for (const Shown& key : Range(OBJECT_KEYA, OBJECT_KEYD))
                 shown.push_back(key);
             shown.push_back({OBJECT_ALIENEGG});
             return shown;
         }()},
        {"items-marks-mine-and-bag", [] {
             std::vector<Shown> shown = Range(OBJECT_POWERSPOT, OBJECT_BAG);
             shown.push_back({OBJECT_WAYPOINT});
             return shown;
         }()},
        {"flags-and-barriers", [] {
             std::vector<Shown> shown = Range(OBJECT_BLUEFLAG, OBJECT_VIOLETFLAG);
             for (const Shown& barrier : Range(OBJECT_BARRIER0, OBJECT_BARRIER3))
                 shown.push_back(barrier);
             return shown;
         }()},
        {"plants-bushes-and-grass", Range(OBJECT_GREENERY0, OBJECT_GREENERY9)},
        {"plants-tall-and-ground", Range(OBJECT_GREENERY10, OBJECT_GREENERY19)},
        {"plants-trees", Range(OBJECT_TREE0, OBJECT_TREE4)},
        {"plants-giant-tree", {{OBJECT_TREE5}}},
        {"plants-mushrooms-and-quartz", [] {
             std::vector<Shown> shown = Range(OBJECT_MUSHROOM1, OBJECT_MUSHROOM2);
             for (const Shown& quartz : Range(OBJECT_QUARTZ0, OBJECT_QUARTZ3))
                 shown.push_back(quartz);
             return shown;
         }()},
        {"plants-mega-stalks", Range(OBJECT_MEGASTALK0, OBJECT_MEGASTALK5)},
        {"ruins-wrecks", Range(OBJECT_WRECKBOTW1, OBJECT_WRECKBOTR2)},
        {"ruins-buildings", Range(OBJECT_RUINBOTFACTORY, OBJECT_RUINCONVERT)},
        {"ruins-base-camp", Range(OBJECT_RUINBASECAMP, OBJECT_RUINHEADCAMP)},
        {"relics-and-house", Range(OBJECT_APOLLOLEM, OBJECT_HOME)},
        {"decorations-small", {{OBJECT_TEEN0}, {OBJECT_TEEN1}, {OBJECT_TEEN2}, {OBJECT_TEEN3}, {OBJECT_TEEN4},
                               {OBJECT_TEEN5}, {OBJECT_TEEN12}, {OBJECT_TEEN21}, {OBJECT_TEEN28}, {OBJECT_TEEN29},
                               {OBJECT_TEEN33}, {OBJECT_STONE}}},
        {"decorations-medium", {{OBJECT_TEEN6}, {OBJECT_TEEN7}, {OBJECT_TEEN8}, {OBJECT_TEEN9}, {OBJECT_TEEN13},
                                {OBJECT_TEEN14}, {OBJECT_TEEN15}, {OBJECT_TEEN16}}},
        {"decorations-tall", {{OBJECT_TEEN11}, {OBJECT_TEEN26}, {OBJECT_TEEN30}, {OBJECT_TEEN38}, {OBJECT_TEEN40}}},
        {"decorations-long", {{OBJECT_TEEN10}, {OBJECT_TEEN23}, {OBJECT_TEEN24}, {OBJECT_TEEN25}, {OBJECT_TEEN31},
                              {OBJECT_TEEN35}}},
        {"decorations-water-and-plants", {{OBJECT_TEEN36}, {OBJECT_TEEN37}, {OBJECT_TEEN39}, {OBJECT_TEEN41},
                                          {OBJECT_TEEN42}, {OBJECT_TEEN43}, {OBJECT_TEEN32}, {OBJECT_TEEN27}}},
        {"decorations-huge", {{OBJECT_TEEN17}, {OBJECT_TEEN18}, {OBJECT_TEEN19}, {OBJECT_TEEN44}}},
        {"decorations-bridges", {{OBJECT_TEEN20}, {OBJECT_TEEN22}}},
    };
    return pictures;
}

//! The triangles of a model of the build tree's data set
std::vector<Gfx::ModelTriangle> ReadModel(const std::string& fileName)
{
    static std::map<std::string, std::vector<Gfx::ModelTriangle>> cache;
    auto it = cache.find(fileName);
    if (it != cache.end())
        return it->second;
    Gfx::CModelFile file;
    std::vector<Gfx::ModelTriangle> triangles;
    if (file.ReadModel(std::string(EngineServices::BUILD_DATA_DIR) + "/models/" + fileName))
        triangles = file.GetTriangles();
    return cache[fileName] = triangles;
}

//! The object's record with the shown pose's parts moved
FixedObjectModel Posed(const Shown& shown)
{
    FixedObjectModel object = *Models::FindFixedObjectModel(shown.type);
    for (const Models::ModelPart& moved : shown.pose)
        for (Models::ModelPart& part : object.parts)
            if (part.part == moved.part)
            {
                part.position = moved.position;
                part.angle = moved.angle;
                part.zoom = moved.zoom;
            }
    return object;
}

class FixedModelsGalleryTest : public TestGL::GLFixture
{
protected:
    void SetUp() override
    {
        TestGL::GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        m_services.reset(new GLEngine());
        ASSERT_TRUE(TestGL::GalleryScene::WriteGroundTexture(m_services->AddDataFolder() / "textures"));
        ASSERT_TRUE(m_services->Create());
        m_models.reset(new Gfx::CModelManager(&engine()));
        m_scene.reset(new TestGL::GalleryScene(engine()));
        engine().SetShadow(false);
    }

    void TearDown() override
    {
        TestGL::GLFixture::TearDown();
        m_scene.reset();
        m_models.reset();
        m_services.reset();
    }

    Gfx::CEngine& engine() { return m_services->engine; }

    //! The object's parts as engine objects drawing their models, the object standing at origin
    //! turned by the angle (degrees)
    void Assemble(const FixedObjectModel& object, const Math::Vector& origin, float angle, float energy)
    {
        const Math::Matrix place = Models::PartTransform(Models::Part(0, "", -1, origin, Models::Degrees(0, angle, 0)));
        const std::map<int, Math::Matrix> worlds = FixedAssembly::PartWorlds(object);
        for (const Models::ModelPart& part : object.parts)
        {
            const int rank = engine().CreateObject();
            engine().SetObjectType(rank, part.part == 0 ? object.engineType : Gfx::ENGINE_OBJECT_CHILD);
            if (!part.model.empty())
            {
                const bool loaded = part.copy ? m_models->AddModelCopy(part.model, part.mirrored, rank)
                                              : m_models->AddModelReference(part.model, part.mirrored, rank);
                EXPECT_TRUE(loaded) << part.model;
                if (part.part == 0 && part.copy && energy >= 0)
                    ShowEnergy(object.type, rank, energy);
            }
            engine().SetObjectTransform(rank, place * worlds.at(part.part));
            m_objects.push_back(rank);
        }
        if (object.cellPosition)  // a power cell in its place, to see that the place holds it
        {
            const int rank = engine().CreateObject();
            engine().SetObjectType(rank, Gfx::ENGINE_OBJECT_FIXED);
            EXPECT_TRUE(m_models->AddModelReference("power.mod", false, rank));
            engine().SetObjectTransform(rank, place * worlds.at(0) *
                                                  Models::PartTransform(Models::Part(0, "", -1, *object.cellPosition)));
            m_objects.push_back(rank);
        }
    }

    //! The gauge of the object's private model as the object shows its energy: v follows the
    //! height, over a window of the gauge's rows that slides with the energy
    void ShowEnergy(ObjectType type, int rank, float energy)
    {
        const bool cell = type == OBJECT_POWERCELL || type == OBJECT_NUCLEARCELL;
        const float size = cell ? -2.0f : -6.0f, offset = cell ? 0.0f : type == OBJECT_POWERSTATION ? 4.0f : 3.0f;
        const float a = energy * 0.25f + 0.5f, b = a + 0.25f;
        Gfx::Material gauge;
        gauge.diffuse = Gfx::Color(1, 1, 1, 0);
        gauge.ambient = Gfx::Color(0.5f, 0.5f, 0.5f, 0);
        for (int mask : {4, 2, 1})
            engine().ChangeTextureMapping(rank, gauge, Gfx::ENGINE_STATE_MARK3, "lemt.png", "", mask,
                                          Gfx::ENGINE_TEX_MAPPING_V_Y, (b - a) / size, b - (b - a) * offset / size, 1, 0);
    }

    //! Draws the picture's row and saves it in the gallery
    void Draw(const Picture& picture)
    {
        // Side by side along x, each with room around it; more than five in rows one behind
        // the other, the first row nearest
        const size_t perRow = picture.shown.size() > 5 ? (picture.shown.size() + 1) / 2 : picture.shown.size();
        std::vector<Math::Vector> origins;
        FixedAssembly::Box row;
        float x = 0, z = 0, rowDepth = 0;
        for (size_t i = 0; i < picture.shown.size(); ++i)
        {
            const Shown& shown = picture.shown[i];
            ASSERT_NE(Models::FindFixedObjectModel(shown.type), nullptr) << shown.type;
            const FixedObjectModel posed = Posed(shown);
            std::vector<Gfx::ModelTriangle> triangles = FixedAssembly::PlacedTriangles(posed, ReadModel);
            const Math::Matrix turn = Models::PartTransform(Models::Part(0, "", -1, {}, Models::Degrees(0, shown.angle, 0)));
            for (Gfx::ModelTriangle& t : triangles)
                for (Gfx::VertexTex2* v : {&t.p1, &t.p2, &t.p3})
                    v->coord = Math::Transform(turn, v->coord);
            FixedAssembly::Box box = FixedAssembly::Bounds(triangles);
            if (box.IsEmpty())  // an object without a model takes a little room
                box.Add(Math::Vector(-1, 0, -1)), box.Add(Math::Vector(1, 1, 1));
            if (i > 0 && i % perRow == 0)
            {
                x = 0;
                z += rowDepth;
                rowDepth = 0;
            }
            const float gap = std::max(1.0f, box.Size().x * 0.12f);
            const Math::Vector origin(x + gap - box.min.x, 0, z - box.min.z);
            origins.push_back(origin);
            row.Add(box.min + origin);
            row.Add(box.max + origin);
            x = origin.x + box.max.x + gap;
            rowDepth = std::max(rowDepth, box.Size().z + gap * 2);
        }
        m_scene->Ground(row.min, row.max);
        for (size_t i = 0; i < picture.shown.size(); ++i)
            Assemble(Posed(picture.shown[i]), origins[i], picture.shown[i].angle, picture.shown[i].energy);
        ASSERT_TRUE(engine().LoadAllTextures());

        m_scene->LookAt(row.min, row.max);
        engine().FrameUpdate();
        engine().Render();
        TestGL::SaveGalleryPicture(TestGL::ReadFrame(), picture.name);

        for (int object : m_objects)
            engine().DeleteObject(object);
        m_objects.clear();
        m_scene->RemoveGround();
    }

    std::unique_ptr<GLEngine> m_services;
    std::unique_ptr<Gfx::CModelManager> m_models;
    std::unique_ptr<TestGL::GalleryScene> m_scene;
    std::vector<int> m_objects;  //!< engine objects of the picture being drawn
};

} // namespace

TEST_F(FixedModelsGalleryTest, EveryFixedObjectStandsAssembledFromItsTable)
{
    std::set<int> shown;
    for (const Picture& picture : Pictures())
    {
        SCOPED_TRACE(picture.name);
        Draw(picture);
        for (const Shown& object : picture.shown)
            shown.insert(object.type);
    }
    // Every object type of the tables has been looked at in some picture
    for (const FixedObjectModel& object : Models::FixedObjectModels())
        EXPECT_EQ(shown.count(object.type), 1u) << "type " << object.type << " is in no picture";
}
