// The working tasks caught in the act, drawn into build/gallery for people to judge: the
// grabber's arm in each of its poses, a recycling half done, a building half risen and a cell
// just taken by hand.
#include "common/instancemanager.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/modelmanager.h"
#include "graphics/engine/terrain.h"
#include "math/geometry.h"
#include "object/motion/motion.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "level/robotmain.h"
#include "object/task/taskmanager.h"
#include "physics/physics.h"

#include "support/engine_fixture.h"
#include "support/gallery_stage.h"
#include "support/gl_fixture.h"

#include "object_gallery_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace
{

class TaskWorkGLTest : public ObjectGalleryGLTest
{
protected:
    void SetUp() override
    {
        ObjectGalleryGLTest::SetUp();
        if (HasFatalFailure())
            return;
        g_id = 0;
        // Flat ground for the tasks to judge, the gallery's floor for the eye
        ASSERT_TRUE(f->main->GetTerrain()->Generate(4, 4, 10.0f, 500.0f, 1, 0.5f));
        TestGL::SetGalleryStage(f->engine);
        TestGL::LayGalleryFloor(f->engine, 100.0f);
    }

    void TearDown() override
    {
        m_managers.clear();
        ObjectGalleryGLTest::TearDown();
    }

    //! An object of the factory at \a pos, turned to show its front and left side to an eye in +X;
    //! the test runs its tasks, not its brain
    CObject* Make(ObjectType type, Math::Vector pos, float heading = -0.6f)
    {
        CObject* object = CObjectManager::GetInstancePointer()->CreateObject(pos, heading, type, 1.0f);
        EXPECT_NE(object, nullptr) << type;
        if (object != nullptr && object->GetPhysics() != nullptr)
            object->GetPhysics()->SetBrain(nullptr);
        return object;
    }

    //! A point \a dist in front of the object
    static Math::Vector Ahead(CObject* object, float dist)
    {
        float heading = object->GetAngleY(0);
        return object->GetPosition(0) + Math::Vector(dist * std::cos(heading), 0.0f, -dist * std::sin(heading));
    }

    //! Starts a task on the object with \a start and runs frames until \a reached holds
    void RunTo(CObject* object, const std::function<Error(CTaskManager&)>& start, const std::function<bool()>& reached)
    {
        m_managers.emplace_back(new CTaskManager(object));
        CTaskManager& manager = *m_managers.back();
        ASSERT_EQ(start(manager), ERR_OK);
        Event frame(EVENT_FRAME);
        frame.rTime = 0.02f;
        for (int i = 0; i < 30 * 50 && !reached(); ++i)
        {
            manager.EventProcess(frame);
            object->EventProcess(frame);
            if (manager.IsEnded() != ERR_CONTINUE)
                break;
        }
        EXPECT_TRUE(reached()) << object->GetType();
    }

    //! The first registered object of the type, or null
    static CObject* FirstOf(ObjectType type)
    {
        for (int rank = 0;; ++rank)
        {
            auto* object = static_cast<CObject*>(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, rank));
            if (object == nullptr || object->GetType() == type)
                return object;
        }
    }

    //! The arm's shoulder (part 1) stands at that angle, in degrees
    static std::function<bool()> Shoulder(CObject* robot, float degrees)
    {
        return [=] { return std::fabs(robot->GetAngleZ(1) - degrees * Math::PI / 180.0f) < 0.01f; };
    }

    void Draw(const Math::Vector& eye, const Math::Vector& lookat, const std::string& name)
    {
        DrawObjects(eye, lookat, name);
    }

    std::vector<std::unique_ptr<CTaskManager>> m_managers;  // the tasks stay as they were caught
};

} // namespace

TEST_F(TaskWorkGLTest, GrabberArmPoses)
{
    // Along Z: at rest; reaching for an ore in front; carrying it; reaching behind with it; at
    // its own cell; at the slot of the robot in front of it
    const float spacing = 12.0f;
    auto at = [&](int i) { return Math::Vector(0.0f, 0.0f, (i - 2.5f) * spacing); };

    Make(OBJECT_WHEELEDGRABBER, at(0));

    CObject* reaching = Make(OBJECT_WHEELEDGRABBER, at(1));
    Make(OBJECT_TITANIUMORE, Ahead(reaching, 6.0f));
    RunTo(reaching, [](CTaskManager& m) { return m.StartTaskManip(TMO_GRAB, TMA_INFRONT); }, Shoulder(reaching, 35.0f));

    CObject* carrying = Make(OBJECT_TRACKEDGRABBER, at(2));
    Make(OBJECT_TITANIUM, Ahead(carrying, 6.0f));
    RunTo(carrying, [](CTaskManager& m) { return m.StartTaskManip(TMO_GRAB, TMA_INFRONT); },
          [=] { return carrying->GetFret() != nullptr && carrying->GetPhysics()->GetFreeze() == false; });

    CObject* behind = Make(OBJECT_WHEELEDGRABBER, at(3));
    Make(OBJECT_POWERCELL, Ahead(behind, -6.0f));
    RunTo(behind, [](CTaskManager& m) { return m.StartTaskManip(TMO_GRAB, TMA_BEHIND); }, Shoulder(behind, 145.0f));

    CObject* own = Make(OBJECT_LEGGEDGRABBER, at(4));
    RunTo(own, [](CTaskManager& m) { return m.StartTaskManip(TMO_GRAB, TMA_ENERGYCELL); }, Shoulder(own, 95.0f));

    CObject* other = Make(OBJECT_WHEELEDGRABBER, at(5));
    // A shooter facing the same way, its cell slot at its rear 7.5 in front of the grabber
    Math::Vector slot = Ahead(other, 7.5f);
    Make(OBJECT_WHEELEDSHOOTER, slot + (Ahead(other, 3.2f) - other->GetPosition(0)));
    RunTo(other, [](CTaskManager& m) { return m.StartTaskManip(TMO_GRAB, TMA_INFRONT); }, Shoulder(other, 55.0f));

    Draw(Math::Vector(68.0f, 32.0f, 3.0f), Math::Vector(0.0f, 3.0f, 3.0f), "tasks-grabber-arm-poses");
}

TEST_F(TaskWorkGLTest, RecyclingBuildingAndTaking)
{
    // A recycler over a wreck, the titanium half grown; the astronaut, tool in hand, before a
    // derrick half risen
    CObject* recycler = Make(OBJECT_RECYCLER, Math::Vector(-5.0f, 0.0f, -25.0f), -0.9f);
    Make(OBJECT_WRECKBOTW1, Ahead(recycler, 12.0f));
    RunTo(recycler, [](CTaskManager& m) { return m.StartTaskRecover(); }, [] {
        CObject* metal = FirstOf(OBJECT_TITANIUM);
        return metal != nullptr && metal->GetZoomY(0) > 0.6f;
    });

    CObject* builder = Make(OBJECT_ME, Math::Vector(-25.0f, 0.0f, 12.0f), -0.4f);
    Make(OBJECT_TITANIUM, Ahead(builder, 30.0f));
    RunTo(builder, [](CTaskManager& m) { return m.StartTaskBuild(OBJECT_DERRICK); }, [] {
        CObject* derrick = FirstOf(OBJECT_DERRICK);
        return derrick != nullptr && derrick->GetZoomY(0) > 0.6f;
    });

    // And a technician who has just picked up a power cell
    CObject* technician = Make(OBJECT_TECH, Math::Vector(15.0f, 0.0f, -5.0f), -0.6f);
    Make(OBJECT_POWERCELL, Ahead(technician, 3.0f));
    RunTo(technician, [](CTaskManager& m) { return m.StartTaskTake(); },
          [=] { return technician->GetFret() != nullptr && technician->GetMotion()->GetAction() == -1; });

    Draw(Math::Vector(75.0f, 38.0f, 5.0f), Math::Vector(0.0f, 4.0f, 5.0f), "tasks-recycling-building-and-taking");
}
