// Every robot and vehicle built by the object factory and its motion, animated a few frames and
// drawn into build/gallery for people to judge: at rest with its power cell, and on the move.
#include "graphics/engine/engine.h"
#include "graphics/engine/modelmanager.h"
#include "object/motion/motion.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "physics/physics.h"

#include "support/engine_fixture.h"
#include "support/gallery_stage.h"
#include "support/gl_fixture.h"

#include "object_gallery_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{

//! One robot to show and how it was made
struct Exhibit
{
    ObjectType type;
    bool trainer = false;
    bool toy = false;
    float advance = 0.0f;  //!< what its motors ask for while it is shown (world units a second)
    float turn = 0.0f;     //!< radians a second
};

class MotionVehicleGLTest : public ObjectGalleryGLTest
{
protected:
    void SetUp() override
    {
        ObjectGalleryGLTest::SetUp();
        if (HasFatalFailure())
            return;
        g_id = 0;
        TestGL::SetGalleryStage(f->engine);
    }

    /**
     * Builds the row along Z through the factory, each with a charged cell, turned to show its
     * front and left side to an eye in +X; gives each motion two seconds of frames with its
     * motors' speeds (the motion alone: nobody moves away), then draws the row.
     */
    void ShowRow(const std::vector<Exhibit>& row, float spacing, const std::string& name)
    {
        f->main->DeleteAllObjects();
        f->engine.DeleteAllObjects();
        TestGL::LayGalleryFloor(f->engine, 100.0f);
        const Math::Vector eye(spacing * row.size() * 0.95f, spacing * row.size() * 0.4f, 0.0f);
        f->engine.SetViewParams(eye, Math::Vector(0, 2.0f, 0), Math::Vector(0, 1, 0), 0.0f);
        std::vector<CObject*> robots;
        for (size_t i = 0; i < row.size(); ++i)
        {
            const Exhibit& e = row[i];
            Math::Vector pos(0.0f, 0.0f, (i - (row.size() - 1) / 2.0f) * spacing);
            CObject* robot = CObjectManager::GetInstancePointer()->CreateObject(pos, -0.6f, e.type, 1.0f, 1.0f, 0.0f,
                                                                                 e.trainer, e.toy);
            ASSERT_NE(robot, nullptr) << e.type;
            robot->GetPhysics()->SetLinMotionX(PHYSICS_MODE_TARGET_SPEED, e.advance);
            robot->GetPhysics()->SetCirMotionY(PHYSICS_MODE_TARGET_SPEED, e.turn);
            robots.push_back(robot);
        }
        Event frame(EVENT_FRAME);
        frame.rTime = 0.02f;
        for (int step = 0; step < 100; ++step)
        {
            for (CObject* robot : robots)
                robot->GetMotion()->EventProcess(frame);
        }
        for (CObject* robot : robots)
        {
            robot->UpdateTransformObject();
            if (robot->GetPower() != nullptr)
                robot->GetPower()->UpdateTransformObject();
        }
        EXPECT_TRUE(f->engine.LoadAllTextures());
        f->engine.FrameUpdate();
        f->engine.Render();
        EXPECT_TRUE(TestGL::SaveGalleryPicture(TestGL::ReadFrame(), name));
    }

};

} // namespace

TEST_F(MotionVehicleGLTest, WheeledRobots)
{
    ShowRow({{OBJECT_PRACTICEBOT, false, true}, {OBJECT_WHEELEDGRABBER, true}, {OBJECT_WHEELEDGRABBER},
             {OBJECT_WHEELEDSHOOTER}, {OBJECT_WHEELEDORGASHOOTER}, {OBJECT_WHEELEDSNIFFER}},
            12.0f, "motion-vehicles-wheeled");
}

TEST_F(MotionVehicleGLTest, TrackedRobots)
{
    ShowRow({{OBJECT_TRACKEDPRACTICEBOT}, {OBJECT_TRACKEDGRABBER}, {OBJECT_TRACKEDSHOOTER}, {OBJECT_TRACKEDORGASHOOTER},
             {OBJECT_TRACKEDSNIFFER}},
            12.0f, "motion-vehicles-tracked");
}

TEST_F(MotionVehicleGLTest, WingedRobotsLanded)
{
    ShowRow({{OBJECT_WINGEDPRACTICEBOT}, {OBJECT_WINGEDGRABBER}, {OBJECT_WINGEDSHOOTER}, {OBJECT_WINGEDORGASHOOTER},
             {OBJECT_WINGEDSNIFFER}},
            12.0f, "motion-vehicles-winged-landed");
}

TEST_F(MotionVehicleGLTest, LeggedRobotsStanding)
{
    ShowRow({{OBJECT_LEGGEDPRACTICEBOT}, {OBJECT_LEGGEDGRABBER}, {OBJECT_LEGGEDSHOOTER}, {OBJECT_LEGGEDORGASHOOTER},
             {OBJECT_LEGGEDSNIFFER}},
            12.0f, "motion-vehicles-legged-standing");
}

TEST_F(MotionVehicleGLTest, HeavyRobots)
{
    ShowRow({{OBJECT_THUMPER}, {OBJECT_PHAZERSHOOTER}, {OBJECT_RECYCLER}, {OBJECT_SHIELDER}}, 20.0f,
            "motion-vehicles-heavy");
}

TEST_F(MotionVehicleGLTest, SpecialVehicles)
{
    ShowRow({{OBJECT_SUBBER}, {OBJECT_TARGETBOT}, {OBJECT_SCRIBBLER, false, true}, {OBJECT_APOLLOJEEP}}, 18.0f,
            "motion-vehicles-special");
}

TEST_F(MotionVehicleGLTest, OnTheMove)
{
    // A wheeled robot in a left curve and one turning on the spot, legged robots mid-stride and
    // turning, and a tracked one driving: wheels steered, legs in the step cycle, belts scrolled
    ShowRow({{OBJECT_WHEELEDGRABBER, false, false, 20.0f, 1.5f}, {OBJECT_WHEELEDSHOOTER, false, false, 0.0f, 2.0f},
             {OBJECT_LEGGEDGRABBER, false, false, 15.0f, 0.0f}, {OBJECT_LEGGEDSNIFFER, false, false, 0.0f, 1.0f},
             {OBJECT_TRACKEDSHOOTER, false, false, 15.0f, 0.0f}},
            12.0f, "motion-vehicles-on-the-move");
}
