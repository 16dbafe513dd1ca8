// The SatCom flight: the astronaut raises the SatCom while the camera glides over its shoulder,
// and the controller learns how the flight ended.
#include "level/mainmovie.h"

#include "common/restext.h"
#include "graphics/engine/camera.h"
#include "level/robotmain.h"
#include "math/matrix.h"
#include "object/motion/motion.h"
#include "object/object.h"
#include "object/objectmanager.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{

class SatcomFlightTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        InitializeRestext();
        ASSERT_TRUE(f.Create());
        f.main->ChangePhase(PHASE_SIMULATION);
        camera = f.main->GetCamera();
        camera->SetType(Gfx::CAM_TYPE_BACK);
    }

    void TearDown() override { f.main->DeleteAllObjects(); }

    CObject* Astronaut()
    {
        CObject* human = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(40.0f, 0.0f, 20.0f),
                                                                            0.7f, OBJECT_ME);
        EXPECT_NE(human, nullptr);
        return human;
    }

    //! One frame of the movie; where it put the camera (its script eye, reached at once)
    bool Frame(float rTime, Math::Vector& eye)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = rTime;
        const bool goesOn = movie.EventProcess(frame);
        camera->FixCamera();
        eye = f.engine.GetEyePt();
        return goesOn;
    }

    RecordingEngine f;
    Gfx::CCamera* camera = nullptr;
    CMainMovie movie;
};

TEST_F(SatcomFlightTest, TheCameraGlidesBehindTheAstronautThenOverItsShoulder)
{
    CObject* human = Astronaut();
    const Math::Matrix world = *human->GetWorldMatrix(0);
    const Math::Vector behind = Math::Transform(world, Math::Vector(-1.5f, 5.0f, 3.0f));
    const Math::Vector shoulder = Math::Transform(world, Math::Vector(0.8f, 3.0f, 0.8f));

    ASSERT_TRUE(movie.Start(MM_SATCOM_OPEN, 2.5f));
    EXPECT_TRUE(movie.IsExist());
    EXPECT_EQ(movie.GetType(), MM_SATCOM_OPEN);
    EXPECT_EQ(human->GetMotion()->GetAction(), 15) << "it raises the SatCom";
    EXPECT_EQ(camera->GetType(), Gfx::CAM_TYPE_SCRIPT);

    // The eased progress 1 - (1 - t / 2.5)^3 reaches 0.6 at 0.658 s: the first goal, then the
    // second from 0.9 at 1.340 s on.
    const float firstGoal = 2.5f * (1.0f - std::cbrt(0.4f));
    const float secondGoal = 2.5f * (1.0f - std::cbrt(0.1f));
    Math::Vector eye;
    ASSERT_TRUE(Frame(firstGoal, eye));
    EXPECT_NEAR(Math::Distance(eye, behind), 0.0f, 0.01f);
    ASSERT_TRUE(Frame(0.1f, eye));
    EXPECT_GT(Math::Distance(eye, behind), 0.05f) << "on its way to the shoulder";
    ASSERT_TRUE(Frame(secondGoal - firstGoal - 0.1f, eye));
    EXPECT_NEAR(Math::Distance(eye, shoulder), 0.0f, 0.01f);
    ASSERT_TRUE(Frame(1.0f, eye));
    EXPECT_NEAR(Math::Distance(eye, shoulder), 0.0f, 0.01f);
    EXPECT_EQ(movie.GetStopType(), MM_NONE);

    // The frame that ends it says so once, with its stop type.
    EXPECT_FALSE(Frame(0.2f, eye));
    EXPECT_FALSE(movie.IsExist());
    EXPECT_EQ(movie.GetStopType(), MM_SATCOM_OPEN);
    EXPECT_TRUE(Frame(0.2f, eye));
}

TEST_F(SatcomFlightTest, StoppedClosedOrWithoutAnAstronaut)
{
    // Without an astronaut nothing runs: the window opens at once.
    movie.Start(MM_SATCOM_OPEN, 2.5f);
    EXPECT_FALSE(movie.IsExist());
    EXPECT_EQ(camera->GetType(), Gfx::CAM_TYPE_BACK);

    CObject* human = Astronaut();
    movie.Start(MM_SATCOM_OPEN, 2.5f);
    Math::Vector eye;
    Frame(0.5f, eye);
    movie.Stop();
    EXPECT_FALSE(movie.IsExist());
    EXPECT_EQ(movie.GetStopType(), MM_NONE) << "a stopped flight did not end by itself";
    EXPECT_EQ(human->GetMotion()->GetAction(), -1);
    EXPECT_TRUE(Frame(3.0f, eye));

    // Closing puts the astronaut and the camera back at once.
    movie.Start(MM_SATCOM_OPEN, 2.5f);
    movie.Start(MM_SATCOM_CLOSE, 2.5f);
    EXPECT_FALSE(movie.IsExist());
    EXPECT_EQ(human->GetMotion()->GetAction(), -1);
    EXPECT_EQ(camera->GetType(), Gfx::CAM_TYPE_BACK);

    // A flight of no time ends on its first frame.
    movie.Start(MM_SATCOM_OPEN, 0.0f);
    EXPECT_FALSE(Frame(0.0f, eye));
    EXPECT_EQ(movie.GetStopType(), MM_SATCOM_OPEN);
}

} // namespace
