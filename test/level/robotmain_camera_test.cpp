// The player's camera: the views the camera key cycles through for each kind of object, and the
// arrow keys that turn the camera around a robot only its program drives.
#include "controller_fixture.h"

#include "graphics/engine/camera.h"

#include <SDL_keysym.h>

#include <gtest/gtest.h>

#include <vector>

namespace
{

using Gfx::CAM_TYPE_BACK;
using Gfx::CAM_TYPE_FIX;
using Gfx::CAM_TYPE_ONBOARD;
using Gfx::CAM_TYPE_PLANE;

class CameraControlTest : public ControllerSceneTest
{
protected:
    void Key(EventType type, unsigned int key)
    {
        Event event(type);
        event.key.key = key;
        main->ProcessEvent(event);
    }

    //! A frame of the remote camera alone, as the dispatch gives it every frame
    void Frame(float rTime)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = rTime;
        main->ProcessEvent(frame);
    }
};

TEST_F(CameraControlTest, TheCameraKeyCyclesTheViewsOfTheKind)
{
    main->ExecuteCmd("selectinsect");  // the target robot is the player's only with it
    const struct
    {
        const char* name;
        ObjectType type;
        bool trainer;
        bool locked;
        std::vector<Gfx::CameraType> views;   // the first view, then one per press
    } cases[] = {
        { "a robot", OBJECT_WHEELEDGRABBER, false, false, { CAM_TYPE_BACK, CAM_TYPE_ONBOARD, CAM_TYPE_BACK } },
        { "a robot in a fixed view keeps it", OBJECT_WHEELEDGRABBER, false, false, { CAM_TYPE_FIX, CAM_TYPE_FIX } },
        { "a trainer robot", OBJECT_PRACTICEBOT, true, false,
          { CAM_TYPE_ONBOARD, CAM_TYPE_FIX, CAM_TYPE_PLANE, CAM_TYPE_BACK, CAM_TYPE_ONBOARD } },
        { "a trainer shooter", OBJECT_WINGEDSHOOTER, true, false, { CAM_TYPE_BACK, CAM_TYPE_ONBOARD } },
        { "the subber", OBJECT_SUBBER, false, false, { CAM_TYPE_ONBOARD, CAM_TYPE_BACK } },
        { "the target robot", OBJECT_TARGETBOT, false, false, { CAM_TYPE_BACK, CAM_TYPE_ONBOARD } },
        { "the jeep", OBJECT_APOLLOJEEP, false, false, { CAM_TYPE_BACK, CAM_TYPE_ONBOARD } },
        { "the scribbler", OBJECT_SCRIBBLER, false, false, { CAM_TYPE_BACK, CAM_TYPE_PLANE, CAM_TYPE_BACK } },
        { "the scribbler on board keeps it", OBJECT_SCRIBBLER, false, false, { CAM_TYPE_ONBOARD, CAM_TYPE_ONBOARD } },
        { "the astronaut", OBJECT_ME, false, false, { CAM_TYPE_BACK, CAM_TYPE_BACK } },
        { "a locked camera", OBJECT_WHEELEDGRABBER, false, true, { CAM_TYPE_BACK, CAM_TYPE_BACK } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* object = Create(c.type);
        ASSERT_NE(object, nullptr);
        object->SetTrainer(c.trainer);
        object->SetCameraLock(c.locked);
        object->SetCameraType(c.views[0]);
        ASSERT_TRUE(main->SelectObject(object, false));
        for (std::size_t i = 1; i < c.views.size(); ++i)
        {
            Key(EVENT_KEY_DOWN, SDLK_SPACE);
            EXPECT_EQ(object->GetCameraType(), c.views[i]) << "press " << i;
            EXPECT_EQ(main->GetCamera()->GetType(), c.views[i]) << "press " << i;
        }
        main->DeleteAllObjects();
    }

    // A building has one view: the camera stays where it is.
    ASSERT_TRUE(main->SelectObject(Create(OBJECT_BOTFACTORY), false));
    main->GetCamera()->SetType(CAM_TYPE_FIX);
    main->ChangeCamera();
    EXPECT_EQ(main->GetCamera()->GetType(), CAM_TYPE_FIX);
}

TEST_F(CameraControlTest, TheArrowsTurnTheCameraAroundATrainerRobot)
{
    const struct
    {
        const char* name;
        bool trainer;
        bool trainerPilot;   // the cheat lets the player drive it
        unsigned int key;
        float pan;           // change over a second
        float zoom;
    } cases[] = {
        { "left", true, false, SDLK_LEFT, -1.5f, 0.0f },
        { "d turns right", true, false, SDLK_d, 1.5f, 0.0f },
        { "up comes nearer", true, false, SDLK_UP, 0.0f, -0.3f },
        { "down moves away", true, false, SDLK_DOWN, 0.0f, 0.3f },
        { "a robot driven by hand", false, false, SDLK_LEFT, 0.0f, 0.0f },
        { "the trainer driven by the cheat", true, true, SDLK_LEFT, 0.0f, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Create(OBJECT_PRACTICEBOT);
        robot->SetTrainer(c.trainer);
        ASSERT_TRUE(main->SelectObject(robot, false));
        main->SetTrainerPilot(c.trainerPilot);
        Gfx::CCamera* camera = main->GetCamera();
        camera->SetRemotePan(0.0f);
        camera->SetRemoteZoom(0.5f);

        Key(EVENT_KEY_DOWN, c.key);
        Frame(0.5f);
        Frame(0.5f);
        EXPECT_NEAR(camera->GetRemotePan(), c.pan, 1e-4f);
        EXPECT_NEAR(camera->GetRemoteZoom(), 0.5f + c.zoom, 1e-4f);
        // Let go, the camera stops where it is.
        Key(EVENT_KEY_UP, c.key);
        Frame(0.5f);
        EXPECT_NEAR(camera->GetRemotePan(), c.pan, 1e-4f);
        EXPECT_NEAR(camera->GetRemoteZoom(), 0.5f + c.zoom, 1e-4f);
        main->SetTrainerPilot(false);
        main->DeleteAllObjects();
    }
}

} // namespace
