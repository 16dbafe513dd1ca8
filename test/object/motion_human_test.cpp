// The astronaut's animation: its walk, carry, turn, swim, flight and breathing cycles, the feet
// on slopes, the footsteps, the death sequences, the pause, the first-person view and the
// appearance screen.
#include "creature_fixture.h"

#include "app/pausemanager.h"
#include "graphics/engine/camera.h"
#include "object/motion/motionhuman.h"
#include "screen/maindialog.h"

#include <algorithm>
#include <vector>

namespace
{

class MotionHumanTest : public CreatureTest
{
protected:
    //! The astronaut standing at the origin, facing +X
    CObject* Astronaut(ObjectType type = OBJECT_ME, int option = 0)
    {
        CObject* human = Make(type, Math::Vector(), 0.0f, option);
        EXPECT_NE(human, nullptr);
        return human;
    }

    //! The frames (counted from 0) at which a sound of the number was played
    std::vector<int> PlayedAt(CObject* object, int number, int frames)
    {
        std::vector<int> at;
        for (int i = 0; i < frames; ++i)
        {
            const int before = Plays(number);
            AnimateOnce(object);
            if (Plays(number) > before)
                at.push_back(i);
        }
        return at;
    }

    //! A part's angle about one axis at every frame, in degrees
    std::vector<float> Track(CObject* object, int part, int axis, int frames)
    {
        std::vector<float> track;
        for (int i = 0; i < frames; ++i)
        {
            AnimateOnce(object);
            track.push_back(Degrees(object, part, axis));
        }
        return track;
    }
};

// Cycles -----------------------------------------------------------------------------------------

TEST_F(MotionHumanTest, WalkingTheLeftLimbsFollowHalfACycleBehindAndAFootstepSoundsTwiceACycle)
{
    CObject* human = Astronaut();
    // Forward at 25: the gait runs 2.5 cycles a second, a cycle is 20 frames
    Command(human, 25.0f);
    Animate(human, 2.5f);  // past the soft blending after the change of pose set
    std::vector<float> right, left;
    for (int i = 0; i < 40; ++i)
    {
        AnimateOnce(human);
        right.push_back(Degrees(human, 5, 2));
        left.push_back(Degrees(human, 11, 2));
    }
    // The left hip's angle is the right one's half a cycle (ten frames) on, but for the tremors
    // of both (half a degree each)
    float spread = 0.0f;
    for (int i = 0; i + 10 < 40; ++i)
        spread = std::max(spread, std::fabs(left[i] - right[i + 10]));
    EXPECT_LT(spread, 1.1f);
    EXPECT_GT(*std::max_element(right.begin(), right.end()) - *std::min_element(right.begin(), right.end()), 60.0f)
        << "the hip swings between the keys";

    // Two steps a cycle: twelve in six cycles, on soft ground (default hardness 0.5) a pair of
    // sounds each
    const int before = Plays(5);
    Animate(human, 2.4f);
    EXPECT_NEAR(Plays(5) - before, 12, 1);
    EXPECT_EQ(Plays(5), Plays(59));
}

TEST_F(MotionHumanTest, KeysBlendSoftlyJustAfterAChangeOfPoseSetAndAreFollowedAtOnceWhenItHasLasted)
{
    CObject* human = Astronaut();
    Animate(human, 3.0f);
    // Standing for three seconds: every frame puts the right hip on its target, the standing
    // legs' 5 degrees plus a tremor under half a degree, in whole degrees
    for (int i = 0; i < 50; ++i)
    {
        AnimateOnce(human, 1.0f / 105.0f);
        const float z = Degrees(human, 5, 2);
        EXPECT_TRUE(std::fabs(z - 5.0f) < 1e-3f || std::fabs(z - 4.0f) < 1e-3f) << z << " at frame " << i;
    }

    // It starts walking at 25: the hip's target is near the first walking keys' 54 degrees, and
    // a frame of 0.02 s takes it a tenth of the way there
    const float before = Degrees(human, 5, 2);
    Command(human, 25.0f);
    AnimateOnce(human, 0.02f);
    EXPECT_NEAR(Degrees(human, 5, 2), before + 0.1f * (54.0f - before), 0.3f);
}

TEST_F(MotionHumanTest, CarryingHoldsTheArmsInTheCarryingPoseWithoutTremorWhateverTheLegsDo)
{
    CObject* human = Astronaut();
    CObject* cargo = Make(OBJECT_POWERCELL, Math::Vector(50, 0, 50));
    human->SetFret(cargo);
    for (float forward : {20.0f, 0.0f})
    {
        SCOPED_TRACE(forward);
        Command(human, forward);
        Animate(human, 2.5f);
        for (int i = 0; i < 15; ++i)
        {
            AnimateOnce(human);
            EXPECT_TRUE(Math::VectorsEqual(human->GetAngle(2), Math::Vector(15, 50, -50) * Math::DEG_TO_RAD, 1e-4f));
            EXPECT_TRUE(Math::VectorsEqual(human->GetAngle(3), Math::Vector(45, -70, 10) * Math::DEG_TO_RAD, 1e-4f));
            EXPECT_TRUE(Math::VectorsEqual(human->GetAngle(8), Math::Vector(-15, -50, -50) * Math::DEG_TO_RAD, 1e-4f));
        }
    }
}

TEST_F(MotionHumanTest, TurningOnTheSpotRunsOneLegBackwardAndEveryFrameMovesIt)
{
    const struct
    {
        float turn;
        int backward;  // the hip whose cycle runs backward
        int forward;
    } cases[] = {{-1.0f, 5, 11}, {1.0f, 11, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.turn);
        CObject* human = Astronaut();
        Command(human, 0.0f, c.turn);
        Animate(human, 3.0f);
        const std::vector<float> back = Track(human, c.backward, 2, 100);  // two cycles
        // The backward leg's cycle counts down from a million: it must still move at every frame.
        for (size_t i = 1; i < back.size(); ++i)
            EXPECT_NE(back[i], back[i - 1]) << "frame " << i;

        // Forward, a hip rises quickly from key 0 to key 1 and sinks slowly through key 2; the
        // backward one rises slowly and sinks quickly
        auto steepest = [](const std::vector<float>& track, float sign) {
            float most = 0.0f;
            for (size_t i = 1; i < track.size(); ++i)
                most = std::max(most, sign * (track[i] - track[i - 1]));
            return most;
        };
        EXPECT_GT(steepest(back, -1.0f), 1.5f * steepest(back, 1.0f));
        f.main->DeleteAllObjects();
        human = Astronaut();
        Command(human, 0.0f, c.turn);
        Animate(human, 3.0f);
        const std::vector<float> ahead = Track(human, c.forward, 2, 100);
        EXPECT_GT(steepest(ahead, 1.0f), 1.5f * steepest(ahead, -1.0f));
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionHumanTest, SwimmingAndFlyingTakeTheirPosesAndOnlySwimmingStrokesSound)
{
    CObject* human = Astronaut();
    CPhysics* physics = human->GetPhysics();

    // In the air: the legs dangle near the first flying key, no step is heard
    physics->SetLand(false);
    Command(human, 20.0f);
    Animate(human, 3.0f);
    for (int i = 0; i < 50; ++i)
    {
        AnimateOnce(human);
        EXPECT_NEAR(Degrees(human, 5, 0), 20.0f, 1.0f);
        EXPECT_LE(Degrees(human, 5, 2), -19.0f);
        EXPECT_GE(Degrees(human, 5, 2), -31.0f);
    }
    EXPECT_EQ(Plays(5) + Plays(59) + Plays(60) + Plays(27), 0);

    // Swimming at 5: the strokes run half a cycle a second, one stroke sound each
    physics->SetSwim(true);
    Command(human, 5.0f);
    Animate(human, 1.0f);
    const std::vector<int> strokes = PlayedAt(human, 28, 500);
    EXPECT_NEAR(static_cast<int>(strokes.size()), 5, 1);
    for (size_t i = 1; i < strokes.size(); ++i)
        EXPECT_NEAR(strokes[i] - strokes[i - 1], 100, 1) << "one stroke every two seconds";
    EXPECT_EQ(Plays(5) + Plays(60), 0);
}

TEST_F(MotionHumanTest, OnlyTheSelectedAstronautWithItsHelmetBreathesFasterAfterWalking)
{
    const struct
    {
        const char* name;
        int option;
        bool selected;
        bool breathes;
    } cases[] = {
        {"selected", 0, true, true},
        {"not selected", 0, false, false},
        {"without helmet", 1, true, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* human = Astronaut(OBJECT_ME, c.option);
        human->SetSelect(c.selected);
        const std::vector<int> breaths = PlayedAt(human, 26, 50 * 60);
        EXPECT_EQ(!breaths.empty(), c.breathes);
        for (size_t i = 1; i < breaths.size(); ++i)
        {
            EXPECT_GE(breaths[i] - breaths[i - 1], 4 * 50 - 1) << "at rest 4 to 8 seconds apart";
            EXPECT_LE(breaths[i] - breaths[i - 1], 8 * 50 + 1);
        }
        if (c.breathes)
        {
            EXPECT_FLOAT_EQ(sound.Played(26).back().frequency, 0.5f);
            // Ten seconds of walking and the breath comes every 1.5 to 3 seconds, higher
            Command(human, 20.0f);
            Animate(human, 12.0f);
            const std::vector<int> fast = PlayedAt(human, 26, 50 * 20);
            ASSERT_GE(fast.size(), 2u);
            for (size_t i = 1; i < fast.size(); ++i)
            {
                EXPECT_GE(fast[i] - fast[i - 1], 75 - 1);
                EXPECT_LE(fast[i] - fast[i - 1], 150 + 1);
            }
            EXPECT_FLOAT_EQ(sound.Played(26).back().frequency, 0.7f);
        }
        f.main->DeleteAllObjects();
    }
}

// Ground and footsteps ---------------------------------------------------------------------------

TEST_F(MotionHumanTest, FootstepsSoundByTheGroundsHardnessAndNearWater)
{
    const struct
    {
        const char* name;
        float hardness;
        float water;      // level; 0 none
        bool carrying;
        int sound;        // the one sound, or 5 for the soft pair
        float amplitude;  // of that sound (of sound 5 for the pair)
        float frequency;
        float amplitude59, frequency59;
    } cases[] = {
        {"hard rock", 0.9f, 0, false, 60, 0.5f, 1.0f, 0, 0},
        {"hard rock, carrying", 1.0f, 0, true, 60, 0.5f, 0.7f, 0, 0},
        {"the softest ground", 0.0f, 0, false, 5, 0.5f, 1.0f, 0.0f, 0.5f},
        {"half way: both loud", 0.4375f, 0, false, 5, 0.5f, 1.5f, 0.5f, 1.0f},
        {"close to water", 1.0f, 1.0f, false, 27, 0.5f, 1.0f, 0, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(terrain->Generate(4, 4, 10.0f, 500.0f, 1, c.hardness));
        water->SetLevel(c.water);
        sound.calls.clear();
        CObject* human = Astronaut();
        if (c.carrying)
            human->SetFret(Make(OBJECT_POWERCELL, Math::Vector(60, 0, 60)));
        Command(human, 20.0f);
        Animate(human, 2.0f);
        ASSERT_FALSE(sound.Played(c.sound).empty());
        EXPECT_FLOAT_EQ(sound.Played(c.sound).back().amplitude, c.amplitude);
        EXPECT_FLOAT_EQ(sound.Played(c.sound).back().frequency, c.frequency);
        EXPECT_TRUE(Math::VectorsEqual(sound.Played(c.sound).back().pos, human->GetPosition(0)));
        if (c.sound == 5)
        {
            ASSERT_EQ(sound.Played(59).size(), sound.Played(5).size());
            EXPECT_FLOAT_EQ(sound.Played(59).back().amplitude, c.amplitude59);
            EXPECT_FLOAT_EQ(sound.Played(59).back().frequency, c.frequency59);
        }
        else
        {
            EXPECT_TRUE(sound.Played(5).empty());
        }
        f.main->DeleteAllObjects();
        water->SetLevel(0.0f);
    }
}

TEST_F(MotionHumanTest, AStandingLegFollowsTheGroundRisingOrFallingBesideIt)
{
    // The ground rises toward -Z, the astronaut's right: by 0.5 a unit
    Shape([](float, float z) { return 200.0f - 0.5f * z; });
    CObject* human = Make(OBJECT_ME, Math::Vector(0, 0, 0), 0.0f);
    Animate(human, 3.0f);
    const float sigma = std::atan(0.5f);
    const float lift = std::min(sigma / 4.0f, 0.2f);
    // Right leg: hip, knee and ankle up by the lift; the knee bends by the slope in degrees
    EXPECT_NEAR(human->GetPosition(5).y, lift, 1e-4f);
    EXPECT_NEAR(human->GetPosition(6).y, lift - 1.5f, 1e-4f);
    EXPECT_NEAR(human->GetPosition(7).y, lift - 1.5f, 1e-4f);
    EXPECT_NEAR(Degrees(human, 5, 2), 5.0f + sigma * Math::RAD_TO_DEG, 1.5f);
    EXPECT_NEAR(Degrees(human, 6, 2), -10.0f - 2.0f * sigma * Math::RAD_TO_DEG, 1.5f);
    // Left leg: the ground falls away, the attachments go down, nothing bends
    EXPECT_NEAR(human->GetPosition(11).y, -lift, 1e-4f);
    EXPECT_NEAR(human->GetPosition(12).y, -lift - 1.5f, 1e-4f);
    EXPECT_NEAR(Degrees(human, 11, 2), 5.0f, 1.5f);
    EXPECT_NEAR(Degrees(human, 12, 2), -10.0f, 1.5f);
}

// Death ------------------------------------------------------------------------------------------

TEST_F(MotionHumanTest, TheDeathOnLandWaitsForTheGroundThenSinksFallsFlatAndDisablesTheFigure)
{
    CObject* human = Astronaut();
    human->GetPhysics()->SetLand(false);
    human->GetMotion()->SetAction(8, 1.0f);
    Animate(human, 2.0f);
    EXPECT_EQ(human->GetMotion()->GetAction(), 8) << "it waits until it is on the ground";

    human->GetPhysics()->SetLand(true);
    AnimateOnce(human);
    ASSERT_EQ(human->GetMotion()->GetAction(), 9);
    const struct
    {
        int action;
        float seconds;
        int dust;   // dust particles once it has ended
        int falls;  // sounds of the body hitting the ground by then
    } steps[] = {{9, 0.5f, 10, 1}, {10, 1.0f, 10, 1}, {11, 1.0f, 30, 2}};
    for (const auto& step : steps)
    {
        SCOPED_TRACE(step.action);
        EXPECT_NEAR(AnimateWhile(human, step.action, 5.0f), step.seconds, 2.5f * STEP);
        EXPECT_EQ(static_cast<int>(Live(Gfx::PARTI_6).size()), step.dust);
        EXPECT_EQ(Plays(54), step.falls);
    }
    ASSERT_EQ(human->GetMotion()->GetAction(), 12);
    float lying = 0.0f;
    while (human->GetEnable() && lying < 5.0f)
    {
        AnimateOnce(human);
        lying += STEP;
    }
    EXPECT_NEAR(lying, 3.0f, 2.5f * STEP);
    // Lying flat when it goes
    EXPECT_FALSE(human->GetEnable());
    EXPECT_TRUE(Math::VectorsEqual(human->GetLinVibration(), Math::Vector(0, -3, 0), 1e-4f));
    EXPECT_NEAR(human->GetInclinaison().z, -Math::PI / 2.0f, 1e-4f);
}

TEST_F(MotionHumanTest, TheDeathInWaterFloatsUpToTheSurfaceAndEndsThere)
{
    const struct
    {
        const char* name;
        float startY;
    } cases[] = {{"from the bottom", 3.5f}, {"from above", 25.0f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        water->SetLevel(10.0f);
        CObject* human = Astronaut();
        human->SetPosition(0, Math::Vector(0, c.startY, 0));
        human->GetMotion()->SetAction(13, 4.0f);
        Animate(human, 2.0f);
        EXPECT_TRUE(human->GetEnable());
        EXPECT_NEAR(human->GetPosition(0).y, 9.5f, 1e-4f) << "half a unit under the surface";
        EXPECT_NEAR(human->GetInclinaison().z, -Math::PI / 2.0f, 1e-4f) << "face down after half of it";
        Animate(human, 1.9f);
        EXPECT_TRUE(human->GetEnable());
        Animate(human, 0.2f);
        EXPECT_FALSE(human->GetEnable());
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionHumanTest, ADeadFiguresHeadStaysStill)
{
    CObject* human = Astronaut();
    Animate(human, 1.0f);
    human->SetDead(true);
    const Math::Vector head = human->GetAngle(1);
    Animate(human, 1.0f);
    EXPECT_TRUE(Math::VectorsEqual(human->GetAngle(1), head));
}

TEST_F(MotionHumanTest, AnActionGivenNoTimeTakesItsPoseOnTheFirstFrameThatTakesTime)
{
    CObject* human = Astronaut();
    Animate(human, 1.0f);
    human->GetMotion()->SetAction(2, 0.0f);
    AnimateOnce(human, 0.0f);  // 0 x an infinite rate: no easing at all, not NaN
    for (int part = 0; part <= 13; ++part)
        EXPECT_TRUE(Finite(human->GetAngle(part))) << "after a frame of no time, part " << part;
    EXPECT_TRUE(Finite(human->GetLinVibration()));
    Animate(human, 0.2f);
    // The legs of taking from the ground, but for their tremor of half a degree
    EXPECT_NEAR(Degrees(human, 6, 2), -120.0f, 1.0f);
    for (int part = 0; part <= 13; ++part)
    {
        const Math::Vector a = human->GetAngle(part);
        EXPECT_TRUE(std::isfinite(a.x) && std::isfinite(a.y) && std::isfinite(a.z)) << part;
    }
}

// Pause, views and appearance --------------------------------------------------------------------

TEST_F(MotionHumanTest, PausedOnlyTheMoviesPoseGoesOnAndItsProgressStopsAtItsEnd)
{
    CObject* human = Astronaut();
    Animate(human, 0.5f);
    const Math::Vector arm = human->GetAngle(2);
    CPauseManager::GetInstancePointer()->SetPause(PAUSE_USER);
    Animate(human, 1.0f);
    EXPECT_TRUE(Math::VectorsEqual(human->GetAngle(2), arm)) << "nothing moves";

    human->GetMotion()->SetAction(15, 0.5f);
    Animate(human, 3.0f);
    EXPECT_TRUE(Math::VectorsEqual(human->GetAngle(2), Math::Vector(70, 30, -20) * Math::DEG_TO_RAD, 0.05f))
        << "the movie's pose, but for the arm's tremor";
    // Six times its duration: the progress stays at 1, so that a save reads it back
    const std::string saved = Saved(human);
    EXPECT_NE(saved.find(" mProgress=1.00"), std::string::npos) << saved;
    CPauseManager::GetInstancePointer()->ClearPause();
}

TEST_F(MotionHumanTest, InTheFirstPersonViewTheHeadStaysStraightAndTheBodySwaysLess)
{
    CObject* seen = Astronaut();
    CObject* onBoard = Make(OBJECT_ME, Math::Vector(100, 0, 0));
    onBoard->SetSelect(true);
    f.main->GetCamera()->SetType(Gfx::CAM_TYPE_ONBOARD);
    for (CObject* human : {seen, onBoard})
        Command(human, 25.0f);
    float sway = 0.0f, swayOnBoard = 0.0f;
    for (int i = 0; i < 150; ++i)
    {
        AnimateOnce(seen);
        AnimateOnce(onBoard);
        EXPECT_TRUE(Math::VectorsEqual(onBoard->GetAngle(1), Math::Vector()));
        if (i > 100)
        {
            sway = std::max(sway, std::fabs(seen->GetInclinaison().y));
            swayOnBoard = std::max(swayOnBoard, std::fabs(onBoard->GetInclinaison().y));
        }
    }
    EXPECT_GT(sway, 0.05f);
    EXPECT_LT(swayOnBoard, 0.5f * sway);
    EXPECT_NE(seen->GetAngle(1).z, 0.0f);
}

TEST_F(MotionHumanTest, OnTheAppearanceScreenTheFigureTurnsWithTheScreensAngle)
{
    f.main->GetMainDialog()->SetPersoAngle(-0.6f);
    CObject* body = Astronaut();
    static_cast<CMotionHuman*>(body->GetMotion())->StartDisplayPerso();
    Animate(body, 0.5f);
    EXPECT_NEAR(body->GetCirVibration().y, -0.4f, 1e-5f) << "the screen's angle and 0.2 more";

    f.main->GetMainDialog()->ChangePhase(PHASE_PERSO);  // its head tab shows the head alone
    CObject* head = Astronaut();
    static_cast<CMotionHuman*>(head->GetMotion())->StartDisplayPerso();
    Animate(head, 0.5f);
    EXPECT_TRUE(Math::VectorsEqual(head->GetLinVibration(), Math::Vector(0, -0.55f, 0), 1e-5f));
    EXPECT_TRUE(Math::VectorsEqual(head->GetCirVibration(), Math::Vector(0, -0.6f, 0), 1e-5f));
}

TEST_F(MotionHumanTest, TheShieldHealsFullyInTwoMinutes)
{
    CObject* human = Astronaut();
    human->SetShield(0.25f);
    Animate(human, 60.0f, 0.1f);
    EXPECT_NEAR(human->GetShield(), 0.75f, 1e-3f);
    Animate(human, 60.0f, 0.1f);
    EXPECT_FLOAT_EQ(human->GetShield(), 1.0f);
}

} // namespace
