// What the controller shows over the game, drawn into build/gallery for people to judge: a
// selected robot with its lights, framed as the mouse points at it, with its tooltip; and the
// visit of a message line with its bobbing arrow and beacon over the goal.
#include "level/robotmain.h"

#include "common/instancemanager.h"
#include "common/restext.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "screen/displaytext.h"
#include "ui/interface.h"

#include "object/object_gallery_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{

class ControllerGalleryTest : public ObjectGalleryGLTest
{
protected:
    void SetUp() override
    {
        ObjectGalleryGLTest::SetUp();
        if (HasFatalFailure())
            return;
        InitializeRestext();  // the robot's name in its tooltip
        g_id = 0;
        main = f->main.get();
        main->ChangePhase(PHASE_SIMULATION);
        ASSERT_TRUE(main->GetTerrain()->Generate(4, 4, 10.0f, 500.0f, 1, 0.5f));
        TestGL::SetGalleryStage(f->engine);
        TestGL::LayGalleryFloor(f->engine, 100.0f);
    }

    CObject* Make(ObjectType type, Math::Vector pos, float heading)
    {
        CObject* object = CObjectManager::GetInstancePointer()->CreateObject(pos, heading, type, 1.0f);
        EXPECT_NE(object, nullptr) << type;
        return object;
    }

    //! One frame of the picture as the view stands: the objects placed, the engine's frame, drawn
    void Render()
    {
        for (int rank = 0;; ++rank)
        {
            auto* object = static_cast<CObject*>(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, rank));
            if (object == nullptr)
                break;
            object->UpdateTransformObject();
        }
        EXPECT_TRUE(f->engine.LoadAllTextures());
        f->engine.FrameUpdate();
        f->engine.Render();
    }

    //! An interface point over the object's body, found by picking as the mouse does; false
    //! when none in a grid over the screen hits it
    bool PointAt(CObject* object, Math::Point& pos)
    {
        for (float y = 0.3f; y <= 0.7f; y += 0.02f)
        {
            for (float x = 0.3f; x <= 0.7f; x += 0.02f)
            {
                if (main->DetectObject(Math::Point(x, y)) == object)
                {
                    pos = Math::Point(x, y);
                    return true;
                }
            }
        }
        return false;
    }

    CRobotMain* main = nullptr;
};

TEST_F(ControllerGalleryTest, ASelectedRobotPointedAtWithItsTooltip)
{
    CObject* robot = Make(OBJECT_WHEELEDGRABBER, Math::Vector(0.0f, 0.0f, 0.0f), -0.6f);
    Make(OBJECT_TITANIUM, Math::Vector(8.0f, 0.0f, 6.0f), 0.0f);
    ASSERT_TRUE(main->SelectObject(robot, false));
    // A frame past the panel's first refresh: it shows the view from behind, without the
    // aiming view's corners.
    Event tick(EVENT_FRAME);
    tick.rTime = 0.2f;
    robot->EventProcess(tick);
    f->engine.SetViewParams(Math::Vector(22.0f, 12.0f, -14.0f), Math::Vector(0.0f, 2.5f, 0.0f),
                            Math::Vector(0, 1, 0), 0.0f);
    Render();  // the view's matrices, which picking reads

    Math::Point mouse;
    ASSERT_TRUE(PointAt(robot, mouse));
    f->app.m_mousePos = mouse;
    Event move(EVENT_MOUSE_MOVE);
    move.mousePos = mouse;
    main->ProcessEvent(move);
    ASSERT_TRUE(robot->GetHilite());
    main->HiliteFrame(0.3f);
    ASSERT_NE(main->GetInterface()->SearchControl(EVENT_TOOLTIP), nullptr);

    Render();
    EXPECT_TRUE(TestGL::SaveGalleryPicture(TestGL::ReadFrame(), "controller-selected-robot-tooltip"));
}

TEST_F(ControllerGalleryTest, TheVisitOfAMessageWithItsArrowAndBeacon)
{
    Make(OBJECT_WHEELEDGRABBER, Math::Vector(-8.0f, 0.0f, -14.0f), 0.6f);
    const Math::Vector goal(6.0f, 0.0f, -4.0f);
    Make(OBJECT_TITANIUMORE, goal, 0.0f);
    main->GetDisplayText()->DisplayText("Titanium ore found here", goal, 6.0f, 50.0f, 100.0f, Ui::TEXT_TYPE_INFO);
    main->StartDisplayVisit(EVENT_NULL);
    main->FrameVisit(0.3f);
    f->engine.GetParticle()->FrameParticle(0.5f);  // the beacon well under way

    f->engine.SetViewParams(Math::Vector(34.0f, 14.0f, -30.0f), Math::Vector(4.0f, 9.0f, -4.0f),
                            Math::Vector(0, 1, 0), 0.0f);
    Render();
    EXPECT_TRUE(TestGL::SaveGalleryPicture(TestGL::ReadFrame(), "controller-visit-arrow"));
}

} // namespace
