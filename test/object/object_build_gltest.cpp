// Rows of every building, item, flag, plant, ruin, relic and decoration as the builders make
// them, drawn by the engine with their shadows, for people to judge in build/gallery.
#include "common/restext.h"
#include "graphics/engine/modelmanager.h"
#include "graphics/engine/terrain.h"
#include "object/models/model_part.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "level/robotmain.h"

#include "support/engine_fixture.h"
#include "support/gallery_scene.h"
#include "support/gl_fixture.h"
#include "tools/fixed_assembly.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{

//! An object of a picture and the turn (degrees) that shows its front
struct Shown
{
    ObjectType type;
    float angle = 0.0f;
};

//! One picture of the gallery: a row of objects, named after what it shows
struct Picture
{
    const char* name;
    std::vector<Shown> shown;  //!< from left to right
};

std::vector<Shown> Range(int first, int last, float angle = 0.0f)
{
    std::vector<Shown> shown;
    for (int type = first; type <= last; ++type)
        shown.push_back({static_cast<ObjectType>(type), angle});
    return shown;
}

std::vector<Shown> Join(std::vector<Shown> a, const std::vector<Shown>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const std::vector<Picture>& Pictures()
{
    static const std::vector<Picture> pictures = {
        {"built-buildings-production",
         {{OBJECT_DERRICK}, {OBJECT_CONVERTER, 180}, {OBJECT_BOTFACTORY, 90}, {OBJECT_POWERPLANT, 180},
          {OBJECT_POWERSTATION, 180}}},
        {"built-buildings-service-and-research",
         {{OBJECT_REPAIRCENTER, 180}, {OBJECT_DESTROYER, 30}, {OBJECT_DEFENSETOWER, 90}, {OBJECT_RESEARCHCENTER, 90},
          {OBJECT_AUTOLAB, 180}, {OBJECT_RADARSTATION}, {OBJECT_EXCHANGEPOST}}},
        {"built-buildings-nuclear-and-lightning", {{OBJECT_NUCLEARPLANT, 90}, {OBJECT_POWERCAPTOR}}},
        {"built-buildings-spaceship-and-gantry", {{OBJECT_SPACESHIP}, {OBJECT_PORTICO, 90}}},
        {"built-buildings-mission-places",
         {{OBJECT_STARTAREA}, {OBJECT_GOALAREA}, {OBJECT_ALIENNEST}, {OBJECT_VAULT}, {OBJECT_TARGET1},
          {OBJECT_TARGET2}}},
        {"built-buildings-mission-control", {{OBJECT_HOUSTON, 90}}},
        {"built-items-resources-and-cells", Range(OBJECT_TYPE30, OBJECT_TNT, 30)},
        {"built-items-scrap-keys-and-egg",
         Join(Join(Range(OBJECT_SCRAP1, OBJECT_SCRAP5), Range(OBJECT_KEYA, OBJECT_KEYD)), {{OBJECT_ALIENEGG}})},
        {"built-items-marks-mine-marker-and-bag",
         Join(Join(Range(OBJECT_POWERSPOT, OBJECT_KEYDSPOT), Range(OBJECT_MINE, OBJECT_BAG)), {{OBJECT_WAYPOINT}})},
        {"built-flags-and-barriers", Join(Range(OBJECT_BLUEFLAG, OBJECT_VIOLETFLAG), Range(OBJECT_BARRIER0, OBJECT_BARRIER3))},
        {"built-plants-bushes-and-grass", Range(OBJECT_GREENERY0, OBJECT_GREENERY9)},
        {"built-plants-tall-and-ground", Range(OBJECT_GREENERY10, OBJECT_GREENERY19)},
        {"built-plants-trees", Range(OBJECT_TREE0, OBJECT_TREE5)},
        {"built-plants-mushrooms-and-quartz",
         Join(Range(OBJECT_MUSHROOM1, OBJECT_MUSHROOM2), Range(OBJECT_QUARTZ0, OBJECT_QUARTZ3))},
        {"built-plants-mega-stalks", Range(OBJECT_MEGASTALK0, OBJECT_MEGASTALK5)},
        {"built-ruins-wrecks", Range(OBJECT_WRECKBOTW1, OBJECT_WRECKBOTR2)},
        {"built-ruins-buildings-and-camps", Range(OBJECT_RUINBOTFACTORY, OBJECT_RUINHEADCAMP)},
        {"built-relics-and-house",
         {{OBJECT_APOLLOLEM}, {OBJECT_APOLLOFLAG}, {OBJECT_APOLLOMODULE}, {OBJECT_APOLLOANTENNA}, {OBJECT_HOME}}},
        {"built-decorations-small",
         {{OBJECT_TEEN0}, {OBJECT_TEEN1}, {OBJECT_TEEN2}, {OBJECT_TEEN3}, {OBJECT_TEEN4}, {OBJECT_TEEN5},
          {OBJECT_TEEN12}, {OBJECT_TEEN21}, {OBJECT_TEEN28}, {OBJECT_TEEN29}, {OBJECT_TEEN33}, {OBJECT_STONE}}},
        {"built-decorations-medium",
         {{OBJECT_TEEN6}, {OBJECT_TEEN7}, {OBJECT_TEEN8}, {OBJECT_TEEN9}, {OBJECT_TEEN13}, {OBJECT_TEEN14},
          {OBJECT_TEEN15}, {OBJECT_TEEN16}}},
        {"built-decorations-tall-with-lights",
         {{OBJECT_TEEN11}, {OBJECT_TEEN26}, {OBJECT_TEEN30}, {OBJECT_TEEN38}, {OBJECT_TEEN40}}},
        {"built-decorations-long",
         {{OBJECT_TEEN10}, {OBJECT_TEEN23}, {OBJECT_TEEN24}, {OBJECT_TEEN25}, {OBJECT_TEEN31}, {OBJECT_TEEN35}}},
        {"built-decorations-water-and-plants",
         {{OBJECT_TEEN36}, {OBJECT_TEEN37}, {OBJECT_TEEN39}, {OBJECT_TEEN41}, {OBJECT_TEEN42}, {OBJECT_TEEN43},
          {OBJECT_TEEN32}, {OBJECT_TEEN27}}},
        {"built-decorations-huge", {{OBJECT_TEEN17}, {OBJECT_TEEN18}, {OBJECT_TEEN19}, {OBJECT_TEEN44}}},
        {"built-decorations-bridges", {{OBJECT_TEEN20}, {OBJECT_TEEN22}}},
    };
    return pictures;
}

using FixedAssembly::Box;

class BuiltObjectsGalleryTest : public TestGL::GLFixture
{
protected:
    void SetUp() override
    {
        TestGL::GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        InitializeRestext();
        m_services.reset(new GLEngine());
        ASSERT_TRUE(TestGL::GalleryScene::WriteGroundTexture(m_services->AddDataFolder() / "textures"));
        ASSERT_TRUE(m_services->Create());
        m_models.reset(new Gfx::CModelManager(&engine()));
        // The builders read the ground under each object: flat at 0 over 3200 units.
        ASSERT_TRUE(m_services->main->GetTerrain()->Generate(20, 4, 10.0f, 500.0f, 1, 0.5f));
        m_scene.reset(new TestGL::GalleryScene(engine()));
    }

    void TearDown() override
    {
        if (m_services != nullptr)
            m_services->main->DeleteAllObjects();
        TestGL::GLFixture::TearDown();
        m_scene.reset();
        m_models.reset();
        m_services.reset();
    }

    Gfx::CEngine& engine() { return m_services->engine; }

    //! What the object's parts fill in the world
    Box Bounds(CObject* object)
    {
        object->UpdateTransformObject();
        Box box;
        for (int part = 0; part < object->GetTotalPart(); ++part)
        {
            const int rank = object->GetObjectRank(part);
            if (rank == -1 || engine().GetObjectBaseRank(rank) == -1)
                continue;
            Math::Vector min, max;
            engine().GetObjectBBox(rank, min, max);
            const Math::Matrix& world = *object->GetWorldMatrix(part);
            for (int i = 0; i < 8; ++i)
                box.Add(Math::Transform(world, Math::Vector((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y,
                                                            (i & 4) ? max.z : min.z)));
        }
        if (box.IsEmpty())  // an object without a model takes a little room
        {
            box.Add(object->GetPosition(0) - Math::Vector(1, 0, 1));
            box.Add(object->GetPosition(0) + Math::Vector(1, 1, 1));
        }
        return box;
    }

    //! The object as the factory builds it at \a pos
    CObject* Build(const Shown& shown, const Math::Vector& pos)
    {
        CObject* object = CObjectManager::GetInstancePointer()->CreateObject(pos, Models::Deg(shown.angle), shown.type,
                                                                             1.0f, 1.0f, 0.0f, false, false, 0);
        m_services->main->GetTerrain()->FlushBuildingLevel();  // the next one stands on the plain ground
        return object;
    }

    //! Builds the row through the factory, side by side along x, draws it and saves it
    void Draw(const Picture& picture)
    {
        // Each object is first built behind the camera to learn its size; then it is built where
        // it stands clear of its neighbour (a glow or a glint stays where it was made).
        const Math::Vector measuring(0, 0, -1500);
        Box row;
        float cursor = 0.0f;
        for (const Shown& shown : picture.shown)
        {
            CObject* probe = Build(shown, measuring);
            ASSERT_NE(probe, nullptr) << shown.type;
            const Box size = Bounds(probe);
            CObjectManager::GetInstancePointer()->DeleteObject(probe);

            const float gap = std::max(1.0f, (size.max.x - size.min.x) * 0.12f);
            CObject* object = Build(shown, Math::Vector(cursor + gap - size.min.x, 0, 0));
            ASSERT_NE(object, nullptr) << shown.type;
            object->EventProcess(FrameEvent());  // its own frame: transforms and the cells' gauges
            const Box box = Bounds(object);
            row.Add(box.min);
            row.Add(box.max);
            cursor = box.max.x + gap;
        }
        m_scene->Ground(row.min, row.max);
        ASSERT_TRUE(engine().LoadAllTextures());

        m_scene->LookAt(row.min, row.max);
        engine().GetParticle()->FrameParticle(0.1f);  // a moment later: the crystals' glints have grown
        engine().FrameUpdate();
        engine().Render();
        TestGL::SaveGalleryPicture(TestGL::ReadFrame(), picture.name);

        m_services->main->DeleteAllObjects();
        m_scene->RemoveGround();
        engine().GetParticle()->FlushParticle();
    }

    static Event FrameEvent()
    {
        Event frame(EVENT_FRAME);
        frame.rTime = 0.01f;
        return frame;
    }

    std::unique_ptr<GLEngine> m_services;
    std::unique_ptr<Gfx::CModelManager> m_models;
    std::unique_ptr<TestGL::GalleryScene> m_scene;
};

TEST_F(BuiltObjectsGalleryTest, EveryFixedObjectStandsAsItsBuilderMadeIt)
{
    for (const Picture& picture : Pictures())
    {
        SCOPED_TRACE(picture.name);
        Draw(picture);
    }
}

} // namespace
