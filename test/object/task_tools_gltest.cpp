// The robots' tools and the insects' attacks at their telling moment, drawn by the OpenGL device
// with the models of the data set into build/gallery for people to judge: the shield standing,
// the thumper's blow, the sniffer's probe, the pen carousel, the guns firing, the ant's volley and
// a robot spinning away to its start.
#include "graphics/engine/camera.h"
#include "graphics/engine/modelmanager.h"
#include "object/models/creature_models.h"
#include "object/models/vehicle_models.h"
#include "object/task/taskfire.h"
#include "object/task/taskfireant.h"
#include "object/task/taskpen.h"
#include "object/task/taskreset.h"
#include "object/task/tasksearch.h"
#include "object/task/taskshield.h"
#include "object/task/taskterraform.h"
#include "physics/physics.h"

#include "graphics/effect_fixture.h"
#include "graphics/scene_probe.h"
#include "support/gl_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

using GLTaskScene = EffectSceneOf<GLEngine>;

class TaskToolsGLTest : public TestGL::GLFixture
{
protected:
    static constexpr float STEP = 1.0f / 50.0f;

    void SetUp() override
    {
        TestGL::GLFixture::SetUp();
        if (HasFatalFailure())
            return;
        f.reset(new GLTaskScene());
        m_models.reset(new Gfx::CModelManager(&f->engine));
        Gfx::CEngine& engine = f->engine;
        engine.SetBackForce(false);
        engine.SetBackground("", Gfx::Color(0.45f, 0.6f, 0.85f), Gfx::Color(0.75f, 0.8f, 0.9f));
        Gfx::CTerrain* terrain = f->main->GetTerrain();
        ASSERT_TRUE(terrain->InitTextures("testground.png", { 0 }, 1, 1));
        ASSERT_TRUE(terrain->CreateObjects());
        AddSun(engine);
        f->main->GetCamera()->SetType(Gfx::CAM_TYPE_DIALOG);  // the test places the view
    }

    void TearDown() override
    {
        m_task.reset();
        TestGL::GLFixture::TearDown();
        m_models.reset();
        f.reset();
    }

    //! An object of the factory with every part of its anchor table drawn with its model, and a cell
    CObject* Exhibit(ObjectType type, const Math::Vector& pos, float angle)
    {
        CObject* object = f->Create(type, pos, angle);
        if (object == nullptr)
            return nullptr;
        object->SetPosition(0, pos);
        object->SetAngleY(0, angle);
        const Models::VehicleModel* vehicle = Models::FindVehicleModel(type);
        const Models::CreatureModel* creature = Models::FindCreatureModel(type);
        std::vector<Models::ModelPart> parts = vehicle != nullptr ? Models::VehicleParts(*vehicle, false, false)
                                                                  : creature->parts;
        for (const Models::ModelPart& p : parts)
        {
            // The parts a motion has not made yet (the insects'), with their models.
            int rank = object->GetObjectRank(p.part);
            bool made = rank != -1 && f->engine.GetObjectTotalTriangles(rank) > 0;
            if (made || p.model.empty())
                continue;
            if (rank == -1)
            {
                rank = f->engine.CreateObject();
                f->engine.SetObjectType(rank, Gfx::ENGINE_OBJECT_CHILD);
                object->SetObjectRank(p.part, rank);
                object->SetObjectParent(p.part, p.parent);
                object->SetPosition(p.part, p.position);
                object->SetAngle(p.part, p.angle);
                object->SetZoom(p.part, p.zoom);
            }
            EXPECT_TRUE(m_models->AddModelReference(p.model, p.mirrored, rank)) << p.model;
        }
        if (vehicle != nullptr && vehicle->carriesCell)
        {
            CObject* cell = f->Create(OBJECT_POWERCELL);
            cell->SetEnergy(1.0f);
            cell->SetTruck(object);
            object->SetPower(cell);
        }
        object->UpdateTransformObject();
        return object;
    }

    //! A task of the kind on the robot, held as the robot's brain would hold it: it goes before
    //! the robot does, once the picture is taken
    template <class Kind>
    Kind& Task(CObject* robot)
    {
        auto task = std::make_unique<Kind>(robot);
        Kind& kind = *task;
        m_task = std::move(task);
        return kind;
    }

    //! Frames of the task and of the particles, as the game runs them: the task's holder drops
    //! it at its first final result, and the particles fly on
    void Run(CTask& task, CObject* object, float seconds)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = STEP;
        bool running = true;
        for (int i = 0; i < static_cast<int>(seconds / STEP + 0.5f); ++i)
        {
            if (running)
            {
                task.EventProcess(frame);
                running = task.IsEnded() == ERR_CONTINUE;
            }
            object->UpdateTransformObject();
            f->Particles()->FrameParticle(STEP);
        }
    }

    void Show(const std::string& name, const Math::Vector& eye, const Math::Vector& lookat)
    {
        Gfx::CEngine& engine = f->engine;
        engine.LoadAllTextures();
        engine.SetViewParams(eye, lookat, Math::Vector(0, 1, 0), 0.0f);
        f->app.m_relTime = 0.0f;
        engine.FrameUpdate();
        engine.Render();
        EXPECT_TRUE(TestGL::SaveGalleryPicture(TestGL::ReadFrame(), name));
        m_task.reset();
        f->main->DeleteAllObjects();
        f->Particles()->FlushParticle();
    }

    std::unique_ptr<GLTaskScene> f;
    std::unique_ptr<Gfx::CModelManager> m_models;
    std::unique_ptr<CTask> m_task;  // the task of the robot shown; none once it is shown
};

} // namespace

TEST_F(TaskToolsGLTest, TheShieldStandsOverTheShielder)
{
    CObject* robot = Exhibit(OBJECT_SHIELDER, Math::Vector(), 0.6f);
    robot->SetParam(0.0f);
    CTaskShield& task = Task<CTaskShield>(robot);
    ASSERT_EQ(task.Start(TSM_UP, 1000.0f), ERR_OK);
    Run(task, robot, 2.6f);
    ASSERT_FLOAT_EQ(robot->GetShieldRadius(), 40.0f);
    Show("task-shield-standing", Math::Vector(-55.0f, 40.0f, -75.0f), Math::Vector(0.0f, 12.0f, 0.0f));
}

TEST_F(TaskToolsGLTest, TheThumpersBlow)
{
    CObject* robot = Exhibit(OBJECT_THUMPER, Math::Vector(), 0.4f);
    CTaskTerraform& task = Task<CTaskTerraform>(robot);
    ASSERT_EQ(task.Start(), ERR_OK);
    Run(task, robot, 3.9f);
    Show("task-thumper-charging", Math::Vector(-18.0f, 10.0f, -24.0f), Math::Vector(1.0f, 3.0f, 0.0f));

    robot = Exhibit(OBJECT_THUMPER, Math::Vector(), 0.4f);
    CTaskTerraform& blow = Task<CTaskTerraform>(robot);
    ASSERT_EQ(blow.Start(), ERR_OK);
    Run(blow, robot, 4.35f);
    Show("task-thumper-blow", Math::Vector(-20.0f, 16.0f, -34.0f), Math::Vector(4.0f, 1.0f, 0.0f));
}

TEST_F(TaskToolsGLTest, TheSniffersProbeOnTheGround)
{
    CObject* robot = Exhibit(OBJECT_WHEELEDSNIFFER, Math::Vector(), 0.5f);
    CTaskSearch& task = Task<CTaskSearch>(robot);
    ASSERT_EQ(task.Start(), ERR_OK);
    Run(task, robot, 2.5f);
    Show("task-sniffer-sniffing", Math::Vector(-4.0f, 9.0f, -17.0f), Math::Vector(3.0f, 2.0f, 0.0f));
}

TEST_F(TaskToolsGLTest, TheScribblersRedPenDown)
{
    CObject* robot = Exhibit(OBJECT_SCRIBBLER, Math::Vector(), 0.0f);
    CTaskPen& task = Task<CTaskPen>(robot);
    ASSERT_EQ(task.Start(true, 4), ERR_OK);  // red: the carousel turns by three pens
    Run(task, robot, 5.0f);                  // and its smoke has blown away
    // From behind and low, between the belts, where the pen in use comes down to the ground.
    Show("task-scribbler-red-pen-down", Math::Vector(-13.0f, 1.6f, -2.5f), Math::Vector(-1.0f, 1.2f, 0.0f));
}

TEST_F(TaskToolsGLTest, TheGunsFiring)
{
    const struct
    {
        const char* name;
        ObjectType type;
    } guns[] = {
        { "task-cannon-firing", OBJECT_TRACKEDSHOOTER },
        { "task-organic-gun-firing", OBJECT_WHEELEDORGASHOOTER },
        { "task-phazer-firing", OBJECT_PHAZERSHOOTER },
    };
    for (const auto& gun : guns)
    {
        SCOPED_TRACE(gun.name);
        CObject* robot = Exhibit(gun.type, Math::Vector(-20.0f, 0.0f, 0.0f), 0.0f);
        CTaskFire& task = Task<CTaskFire>(robot);
        ASSERT_EQ(task.Start(0.0f), ERR_OK);
        Run(task, robot, 0.4f);
        Show(gun.name, Math::Vector(-38.0f, 9.0f, -22.0f), Math::Vector(0.0f, 4.0f, 0.0f));
    }
}

TEST_F(TaskToolsGLTest, TheAntsVolleyInItsArc)
{
    CObject* ant = Exhibit(OBJECT_ALIENANT, Math::Vector(-30.0f, 1.2f, 0.0f), 0.0f);
    CTaskFireAnt& task = Task<CTaskFireAnt>(ant);
    ASSERT_EQ(task.Start(Math::Vector(20.0f, 0.0f, 0.0f)), ERR_OK);
    Run(task, ant, 1.1f);
    Show("task-ant-volley", Math::Vector(-42.0f, 10.0f, -36.0f), Math::Vector(-18.0f, 8.0f, 0.0f));
}

TEST_F(TaskToolsGLTest, ARobotSpinsAwayIntoAColumnOfLight)
{
    CObject* robot = Exhibit(OBJECT_WHEELEDGRABBER, Math::Vector(), 0.3f);
    CTaskReset& task = Task<CTaskReset>(robot);
    ASSERT_EQ(task.Start(Math::Vector(200.0f, 0.0f, 0.0f), Math::Vector()), ERR_OK);
    Run(task, robot, 0.4f);
    Show("task-reset-vanishing", Math::Vector(-14.0f, 8.0f, -20.0f), Math::Vector(0.0f, 3.0f, 0.0f));
}
