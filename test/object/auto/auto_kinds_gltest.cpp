// The automations of part 2 caught in the middle of their cycles, drawn into build/gallery for
// people to judge: the space ship's doors opening, its lift-off and its flights through space
// before each of their skies, the defence tower firing, the radar turning, the vault open and
// the gantry lowering its lift.
#include "common/restext.h"
#include "graphics/engine/modelmanager.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "level/robotmain.h"
#include "math/const.h"
#include "object/auto/autobase.h"
#include "object/auto/autoportico.h"
#include "object/auto/autoradar.h"
#include "object/auto/autosafe.h"
#include "object/auto/autotower.h"
#include "object/object.h"
#include "object/objectmanager.h"

#include "support/engine_fixture.h"
#include "support/gallery_scene.h"
#include "support/gl_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace
{

// Brings a building to a chosen moment of its cycle and saves a picture of it. A test makes its
// objects, lists in m_objects those whose transforms must be refreshed, starts the automation
// where it needs starting, and calls RunUntil with a condition on phase and position or angle.
// Draw then lays the ground, frames the given box, renders and saves; the transit test sets its
// own camera instead. Only objects handed to RunUntil get frames, so the others stand still as
// scenery or targets.
class AutoKindsGalleryTest : public TestGL::GLFixture
{
protected:
    static constexpr float STEP = 0.02f;

    void SetUp() override
    {
        TestGL::GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        InitializeRestext();
        m_services.reset(new GLEngine());
        // The texture goes into the data folder before Create, so it is already there when the
        // engine starts.
        ASSERT_TRUE(TestGL::GalleryScene::WriteGroundTexture(m_services->AddDataFolder() / "textures"));
        ASSERT_TRUE(m_services->Create());
        m_models.reset(new Gfx::CModelManager(&engine()));
        ASSERT_TRUE(m_services->main->GetTerrain()->Generate(20, 4, 10.0f, 500.0f, 1, 0.5f));
        m_scene.reset(new TestGL::GalleryScene(engine()));
        g_id = 0;
    }

    // Objects go first, while the engine and its services are still alive. The scene and the
    // models were built on that engine, so the services are released last.
    void TearDown() override
    {
        // Null when SetUp returned early, before the services were made.
        if (m_services != nullptr)
            m_services->main->DeleteAllObjects();
        TestGL::GLFixture::TearDown();
        m_scene.reset();
        m_models.reset();
        m_services.reset();
    }

    Gfx::CEngine& engine() { return m_services->engine; }

    // Takes the angle in degrees and hands it on in radians.
    CObject* Make(ObjectType type, Math::Vector pos, float degrees = 0.0f, float power = 1.0f)
    {
        CObject* object = CObjectManager::GetInstancePointer()->CreateObject(pos, degrees * Math::DEG_TO_RAD, type, power);
        EXPECT_NE(object, nullptr) << type;
        return object;
    }

    //! Frames of the objects and the particles until \a reached holds, at most a minute
    void RunUntil(const std::vector<CObject*>& objects, const std::function<bool()>& reached)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = STEP;
        // 60 * 50 frames of 0.02 s make the minute. The condition is tested before each frame, so
        // none runs if it already holds.
        for (int i = 0; i < 60 * 50 && !reached(); ++i)
        {
            for (CObject* object : objects)
                object->EventProcess(frame);
            engine().GetParticle()->FrameParticle(STEP);
        }
        EXPECT_TRUE(reached());
    }

    //! Draws what stands between \a min and \a max, its particles \a moment seconds old, and
    //! saves it
    void Draw(const Math::Vector& min, const Math::Vector& max, const std::string& name, float moment = 0.05f)
    {
        // Objects may have moved in their last frame, or had no frame at all, so their matrices
        // are refreshed before rendering.
        for (CObject* object : m_objects)
            object->UpdateTransformObject();
        // The ground reaches 20 beyond the box on x and z, and keeps its height range.
        m_scene->Ground(min - Math::Vector(20, 0, 20), max + Math::Vector(20, 0, 20));
        ASSERT_TRUE(engine().LoadAllTextures());
        m_scene->LookAt(min, max);
        // Only the particles advance here, the objects stay frozen: the default 0.05 gives one
        // step, 0.5 about ten.
        for (float t = 0.0f; t < moment; t += 0.05f)
            engine().GetParticle()->FrameParticle(0.05f);
        engine().FrameUpdate();
        engine().Render();
        EXPECT_TRUE(TestGL::SaveGalleryPicture(TestGL::ReadFrame(), name));
        // Taken away again so that a later picture does not get a second ground.
        m_scene->RemoveGround();
    }

    // Declared before the models and the scene, so it also outlives them when the members are
    // destroyed in reverse order.
    std::unique_ptr<GLEngine> m_services;
    std::unique_ptr<Gfx::CModelManager> m_models;
    std::unique_ptr<TestGL::GalleryScene> m_scene;
    std::vector<CObject*> m_objects;  // brought up to date before drawing
};

TEST_F(AutoKindsGalleryTest, SpaceshipDoorsOpening)
{
    CObject* hull = Make(OBJECT_SPACESHIP, Math::Vector());
    auto* ship = dynamic_cast<CAutoBase*>(hull->GetAuto());
    ASSERT_NE(ship, nullptr);
    m_objects = { hull, Make(OBJECT_WHEELEDGRABBER, Math::Vector(8.0f, 0.0f, 8.0f), 40.0f) };
    ship->Start(1);
    // The phase picks the part of the cycle and the door angle the moment within it; both must
    // hold after the same frame.
    RunUntil({ hull }, [&] { return ship->GetPhase() == 5 && ship->GetDoorAngle() < 30.0f * Math::DEG_TO_RAD; });
    Draw(Math::Vector(-80, 0, -80), Math::Vector(80, 110, 80), "auto-spaceship-doors-opening");
}

TEST_F(AutoKindsGalleryTest, SpaceshipLiftOff)
{
    CObject* hull = Make(OBJECT_SPACESHIP, Math::Vector());
    auto* ship = dynamic_cast<CAutoBase*>(hull->GetAuto());
    ASSERT_NE(ship, nullptr);
    m_objects = { hull };
    ship->Start(0);
    // The take-off is asked for only once the ship has settled in phase 1, and has to be accepted
    // before the climb can be awaited.
    RunUntil({ hull }, [&] { return ship->GetPhase() == 1; });
    ASSERT_EQ(ship->TakeOff(false), ERR_OK);
    RunUntil({ hull }, [&] { return ship->GetPhase() == 11 && hull->GetPosition(0).y > 40.0f; });
    Draw(Math::Vector(-60, 0, -60), Math::Vector(60, 170, 60), "auto-spaceship-lift-off", 0.5f);
}

// Each flight seen as its camera sees it: from its fixed eye 1000 ahead, 80 above and 60 aside of
// where the ship began, the ship 60 behind the look-at point, some 250 before it passes.
TEST_F(AutoKindsGalleryTest, SpaceshipInTransit)
{
    // Each run number starts a separate flight with a new ship, and the trace names the run that
    // failed.
    for (int run : { 11, 12, 13 })
    {
        SCOPED_TRACE(run);
        CObject* hull = Make(OBJECT_SPACESHIP, Math::Vector());
        auto* ship = dynamic_cast<CAutoBase*>(hull->GetAuto());
        ASSERT_NE(ship, nullptr);
        m_objects = { hull };
        ship->Start(run);
        // The eye is at x = 1000, so stopping just past 750 leaves the ship about 250 in front of
        // it.
        RunUntil({ hull }, [&] { return ship->GetPhase() == 17 && hull->GetPosition(0).x > 750.0f; });
        const Math::Vector at = hull->GetPosition(0);
        const Math::Vector eye(1000.0f, at.y + 80.0f, -60.0f);
        // Draw is not used here, so the transform and the textures have to be brought up to date
        // by hand.
        hull->UpdateTransformObject();
        ASSERT_TRUE(engine().LoadAllTextures());
        engine().SetViewParams(eye, at + Math::Vector(60.0f, 0.0f, 0.0f), Math::Vector(0, 1, 0), 0.0f);
        engine().SetFocus(engine().GetFocus());
        engine().FrameUpdate();
        engine().Render();
        EXPECT_TRUE(TestGL::SaveGalleryPicture(TestGL::ReadFrame(), "auto-spaceship-transit-" + std::to_string(run)));
        RunUntil({ hull }, [&] { return ship->GetPhase() != 17; });  // the scene's sky comes back
        // The pointer in m_objects dies here; the next pass fills the list anew before it is used.
        m_services->main->DeleteAllObjects();
    }
    // Read after the three flights, so an error logged in any of them fails the test.
    EXPECT_EQ(m_services->LogText().find("[ERROR]"), std::string::npos) << "every sky is in the data set";
}

TEST_F(AutoKindsGalleryTest, DefenceTowerFiring)
{
    CObject* building = Make(OBJECT_DEFENSETOWER, Math::Vector());
    auto* tower = dynamic_cast<CAutoTower*>(building->GetAuto());
    ASSERT_NE(tower, nullptr);
    CObject* cell = Make(OBJECT_POWERCELL, Math::Vector());
    // The link is made both ways: the cell knows its carrier, and the tower knows its power
    // source.
    cell->SetTruck(building);
    building->SetPower(cell);
    // About 39 from the tower, and given no frames, so it remains a still target.
    CObject* ant = Make(OBJECT_ALIENANT, Math::Vector(30.0f, 0.0f, 25.0f), 200.0f);
    m_objects = { building, ant };
    RunUntil({ building }, [&] { return tower->GetPhase() == 5; });
    Draw(Math::Vector(-10, 0, -10), Math::Vector(35, 30, 30), "auto-defence-tower-firing", 0.5f);
}

TEST_F(AutoKindsGalleryTest, RadarTurning)
{
    CObject* building = Make(OBJECT_RADARSTATION, Math::Vector());
    auto* radar = dynamic_cast<CAutoRadar*>(building->GetAuto());
    ASSERT_NE(radar, nullptr);
    // The spider stands about 57 away, well outside the box that is drawn.
    m_objects = { building, Make(OBJECT_ALIENSPIDER, Math::Vector(-40.0f, 0.0f, 40.0f)) };
    RunUntil({ building }, [&] { return radar->GetPhase() == 3; });
    Draw(Math::Vector(-10, 0, -10), Math::Vector(10, 25, 10), "auto-radar-turning");
}

TEST_F(AutoKindsGalleryTest, VaultOpen)
{
    CObject* building = Make(OBJECT_VAULT, Math::Vector());
    auto* vault = dynamic_cast<CAutoSafe*>(building->GetAuto());
    ASSERT_NE(vault, nullptr);
    m_objects = { building, Make(OBJECT_TITANIUM, Math::Vector()) };
    // Degrees around the vault at a distance of 16: the first key lies at x = -16, the second at x
    // = 16, the third at z = -16 and the fourth at z = 16. The loop relies on the four key types
    // being consecutive values.
    const float places[4] = { 180.0f, 0.0f, 270.0f, 90.0f };
    for (int i = 0; i < 4; ++i)
    {
        float a = places[i] * Math::DEG_TO_RAD;
        Make(static_cast<ObjectType>(OBJECT_KEYA + i), Math::Vector(16.0f * std::cos(a), 0.0f, 16.0f * std::sin(a)));
    }
    // Phase 3 alone would not do: the frames go on until the door has turned at least 119.9
    // degrees.
    RunUntil({ building }, [&] { return vault->GetPhase() == 3 && vault->GetDoorAngle() >= 119.9f * Math::DEG_TO_RAD; });
    Draw(Math::Vector(-32, 0, -20), Math::Vector(32, 20, 20), "auto-vault-open");
}

TEST_F(AutoKindsGalleryTest, GantryLoweringItsLift)
{
    CObject* gantry = Make(OBJECT_PORTICO, Math::Vector(0.0f, 0.0f, -80.0f), 90.0f);
    auto* portico = dynamic_cast<CAutoPortico*>(gantry->GetAuto());
    ASSERT_NE(portico, nullptr);
    m_objects = { gantry, Make(OBJECT_ME, Math::Vector(-120.0f, 0.0f, 0.0f)) };
    portico->Start(2);
    // The lift sinks to 65 and passes 70 halfway, about 19 s after the start, well within the
    // minute RunUntil allows.
    RunUntil({ gantry }, [&] { return portico->GetPhase() == 5 && gantry->GetPosition(1).y < 70.0f; });
    // Read after the run because the gantry has rolled away from where it was made; the box is
    // laid around its present place.
    Math::Vector pos = gantry->GetPosition(0);
    Draw(pos - Math::Vector(55, 0, 55), pos + Math::Vector(55, 85, 55), "auto-gantry-lift-lowering");
}

} // namespace
