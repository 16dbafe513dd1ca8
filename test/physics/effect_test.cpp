// Body shaking and lean: a wheeled robot's nose dip and lean into curves (a tenth of it seen
// from on board), the astronaut's bobbing and swimming pose, the winged robots' hover, and no
// update out of view.
#include "physics_fixture.h"

#include "graphics/engine/camera.h"

#include <algorithm>
#include <cmath>

namespace
{

using EffectTest = PhysicsTest;

} // namespace

TEST_F(EffectTest, AWheeledRobotRaisesItsNoseStartingAndDipsItBraking)
{
    auto pitchProfile = [&](bool onBoard) {
        CObject* robot = Mover(OBJECT_WHEELEDGRABBER);
        if (onBoard)
        {
            robot->SetSelect(true);
            f.main->GetCamera()->SetType(Gfx::CAM_TYPE_ONBOARD);
        }
        std::vector<float> pitch;
        for (int i = 0; i < 50; ++i)
        {
            Run(robot, STEP, Math::Vector(1, 0, 0));
            pitch.push_back(robot->GetInclinaison().z);
        }
        for (int i = 0; i < 50; ++i)
        {
            Run(robot, STEP);
            pitch.push_back(robot->GetInclinaison().z);
        }
        // The motion is given what the body shows, so its easing keeps it.
        EXPECT_TRUE(Math::VectorsEqual(robot->GetMotion()->GetInclinaison(), robot->GetInclinaison()));
        f.main->DeleteAllObjects();
        return pitch;
    };

    std::vector<float> pitch = pitchProfile(false);
    float highest = *std::max_element(pitch.begin(), pitch.begin() + 50);
    float lowest = *std::min_element(pitch.begin() + 50, pitch.end());
    EXPECT_GT(highest, 0.1f);
    EXPECT_LE(highest, 0.3f);
    EXPECT_LT(lowest, -0.1f);
    EXPECT_GE(lowest, -0.3f);
    EXPECT_NEAR(pitch.back(), 0.0f, 0.05f) << "at rest the nose comes back";

    // Seen from on board, a tenth as much.
    std::vector<float> seen = pitchProfile(true);
    for (size_t i = 0; i < pitch.size(); ++i)
        EXPECT_NEAR(seen[i], pitch[i] * 0.1f, 1e-5f) << i;
}

TEST_F(EffectTest, ALongFrameDoesNotThrowTheNosePastItsRange)
{
    // Full advance asked while reversing at full speed: the motor lags by 1.5 times the top
    // speed. One frame of 0.4 s then, and ordinary frames after it.
    CObject* robot = Mover(OBJECT_WHEELEDGRABBER);
    Run(robot, 2.0f, Math::Vector(-1, 0, 0));
    Run(robot, 0.4f, Math::Vector(1, 0, 0), 0.4f);
    float widest = 0.0f;
    for (int i = 0; i < 200; ++i)
    {
        Run(robot, STEP, Math::Vector(i < 100 ? 1.0f : 0.0f, 0, 0));
        widest = std::max(widest, std::fabs(robot->GetInclinaison().z));
    }
    EXPECT_LE(widest, 0.3f + 1e-5f);
    EXPECT_NEAR(robot->GetInclinaison().z, 0.0f, 0.05f) << "at rest the nose comes back";
}

TEST_F(EffectTest, AWheeledRobotLeansIntoCurvesAndRisesToKeepItsWheelsDown)
{
    CObject* robot = Mover(OBJECT_WHEELEDGRABBER);
    Run(robot, 2.0f, Math::Vector(1, 0, 1));
    CPhysics* physics = robot->GetPhysics();
    // Full turn at full speed: the curve is 1, the lean 0.2.
    float curve = physics->GetCirMotionY(PHYSICS_MODE_REAL_SPEED) / 2.5132742f *
                  physics->GetLinMotionX(PHYSICS_MODE_REAL_SPEED) / 20.0f;
    EXPECT_NEAR(curve, 1.0f, 1e-4f);
    Math::Vector lean = robot->GetInclinaison();
    EXPECT_NEAR(lean.x, 0.2f * curve, 1e-5f);
    float rise = std::fabs(std::sin(lean.z) * 3.0f) * 0.8f + std::fabs(std::sin(lean.x) * 4.0f) * 0.5f;
    EXPECT_NEAR(robot->GetMotion()->GetLinVibration().y, rise, 1e-5f);
}

TEST_F(EffectTest, TheAstronautBobsWhileHoveringAndStopsWhenStanding)
{
    CObject* astronaut = Mover(OBJECT_ME);
    astronaut->SetRange(100.0f);
    Airborne(astronaut, 50.0f);
    float highest = 0.0f;
    for (int i = 0; i < 250; ++i)
    {
        Run(astronaut, STEP);
        highest = std::max(highest, std::fabs(astronaut->GetMotion()->GetLinVibration().y));
    }
    // High above the ground the shaking factor is 2: at most (0.5 + 0.3) x 2.
    EXPECT_GT(highest, 1.0f);
    EXPECT_LE(highest, 1.6f);

    // Standing, the bob stops at once.
    for (int i = 0; i < 500 && !astronaut->GetPhysics()->GetLand(); ++i)
        Run(astronaut, STEP, Math::Vector(0, -1, 0));
    ASSERT_TRUE(astronaut->GetPhysics()->GetLand());
    Run(astronaut, STEP);
    EXPECT_TRUE(Math::VectorsEqual(astronaut->GetMotion()->GetLinVibration(), Math::Vector()));

    // Under water he swims tilted forward by 72 degrees.
    water->SetLevel(100.0f);
    CObject* swimmer = Mover(OBJECT_ME, Math::Vector(50, 0, 0));
    Airborne(swimmer, 50.0f);
    Run(swimmer, 0.1f);
    ASSERT_TRUE(swimmer->GetPhysics()->GetSwim());
    EXPECT_NEAR(swimmer->GetMotion()->GetCirVibration().z, -1.2566371f, 0.05f);
}

TEST_F(EffectTest, AWingedRobotWobblesInFlightAndStandsStillOnTheGround)
{
    CObject* robot = Mover(OBJECT_WINGEDGRABBER);
    robot->SetRange(100.0f);
    Airborne(robot, 50.0f);
    float widest = 0.0f;
    for (int i = 0; i < 250; ++i)
    {
        Run(robot, STEP);
        Math::Vector wobble = robot->GetMotion()->GetCirVibration();
        widest = std::max({ widest, std::fabs(wobble.x), std::fabs(wobble.z) });
    }
    // 1.2, 0.9 and 0.45 degrees at most, times the factor 2 of free flight.
    EXPECT_GT(widest, 0.02f);
    EXPECT_LE(widest, 2.0f * 0.0445059f);

    for (int i = 0; i < 500 && !robot->GetPhysics()->GetLand(); ++i)
        Run(robot, STEP, Math::Vector(0, -1, 0));
    Run(robot, STEP);
    EXPECT_TRUE(Math::VectorsEqual(robot->GetMotion()->GetCirVibration(), Math::Vector()));
    EXPECT_TRUE(Math::VectorsEqual(robot->GetMotion()->GetLinVibration(), Math::Vector()));
    EXPECT_TRUE(Math::VectorsEqual(robot->GetMotion()->GetInclinaison(), Math::Vector()));
}

TEST_F(EffectTest, AnObjectOutOfViewKeepsItsLastValues)
{
    CObject* robot = Mover(OBJECT_WHEELEDGRABBER);
    Run(robot, 0.2f, Math::Vector(1, 0, 0));
    Math::Vector incline = robot->GetMotion()->GetInclinaison();
    ASSERT_GT(incline.z, 0.0f);

    f.engine.SetViewParams(Math::Vector(0, 100, -100000), Math::Vector(0, 100, -99000), Math::Vector(0, 1, 0), 0.0f);
    Run(robot, 1.0f);
    EXPECT_TRUE(Math::VectorsEqual(robot->GetMotion()->GetInclinaison(), incline));
}
