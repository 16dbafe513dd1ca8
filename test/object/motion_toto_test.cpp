// The helper robot: its place in the view, gliding and facing (long and empty frames too),
// hiding, the pause, idle loops, speaking with its voice and sparkles, blinking, exhaust and
// bubbles.
#include "creature_fixture.h"

#include "app/pausemanager.h"
#include "math/geometry.h"
#include "object/motion/motiontoto.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

// Runs the helper robot through simulated frames and compares its place, its facing and the
// particles and sounds it gives off with the camera, the settings and the time played. The tests
// make it with Helper, usually let it settle with Animate, then change one condition and animate
// again. Much of what steers it lies outside the robot, in the engine's mode, the game's locks,
// the help display and the pause. Tests that loop over cases reset what they changed before the
// next robot is made.
class MotionTotoTest : public CreatureTest
{
protected:
    void TearDown() override
    {
        // A failed ASSERT leaves a test before its own resets, so the shared state is put back
        // here as well, before the base class tears down the fixture.
        CPauseManager::GetInstancePointer()->ClearPause();
        f.engine.SetTotoMode(true);
        f.main->SetMovieLock(false);
        f.main->StopDisplayInfo();
        f.main->SetEditLock(false, false);
        CreatureTest::TearDown();
    }

    CObject* Helper(Math::Vector pos = Math::Vector(0, 0, 0))
    {
        CObject* toto = Make(OBJECT_TOTO, pos);
        // EXPECT is used because gtest's ASSERT macros cannot return from a function that yields a
        // value.
        EXPECT_NE(toto, nullptr);
        return toto;
    }

    // The cast is unchecked, so this may be called only with an object made as OBJECT_TOTO.
    static CMotionToto* Motion(CObject* toto) { return static_cast<CMotionToto*>(toto->GetMotion()); }

    //! The helper's facing when it rests: toward the camera, turned by 0.9 radians
    float Facing()
    {
        // The camera is read at the call, so the angle fits the view of that moment. NormAngle
        // brings it into the same range as the robot's normalized heading, which lets the two be
        // compared directly.
        const Math::Vector eye = f.engine.GetEyePt(), lookat = f.engine.GetLookatPt();
        return Math::NormAngle(Math::RotateAngle(eye.x - lookat.x, lookat.z - eye.z) - 0.9f);
    }

    //! Particles of a kind on a sheet
    int Count(Gfx::ParticleType type, int sheet)
    {
        int count = 0;
        // The same kind of particle can live in the world, on sheet 0, and on the interface sheet,
        // so the sheet has to be compared too.
        for (const Gfx::Particle& p : Live(type))
            count += p.sheet == sheet ? 1 : 0;
        return count;
    }
};

TEST_F(MotionTotoTest, ItFloatsAtItsPlaceInTheView)
{
    // Starts far from its place, so reaching it within the five seconds shows that the glide
    // works.
    CObject* toto = Helper(Math::Vector(200, 0, 200));
    Animate(toto, 5.0f);
    const Math::Vector rest = toto->GetPosition(0);
    Animate(toto, 1.0f);
    EXPECT_TRUE(Math::VectorsEqual(toto->GetPosition(0), rest, 1e-3f)) << "it stays at its place";
    const float distance = Math::Distance(rest, f.engine.GetEyePt());
    EXPECT_GT(distance, 20.0f);
    EXPECT_LT(distance, 80.0f);
    EXPECT_NEAR(Math::NormAngle(toto->GetAngleY(0)), Facing(), 1e-3f) << "turned toward the camera";
}

// The open editor brings the robot back when the setting is off, but it does not outweigh a movie.
TEST_F(MotionTotoTest, ItIsParkedUnderTheGroundWhileItIsNotToBeSeen)
{
    const struct
    {
        const char* name;
        bool totoMode, movie, editor;
        bool hidden;
    } cases[] = {
        {"the setting off", false, false, false, true},
        {"the setting off, the editor open", false, false, true, false},
        {"a movie", true, true, false, true},
        {"a movie, the editor open", true, true, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* toto = Helper();
        Animate(toto, 3.0f);
        f.engine.SetTotoMode(c.totoMode);
        f.main->SetMovieLock(c.movie);
        f.main->SetEditLock(c.editor, c.editor);
        Animate(toto, 0.2f);
        // Hidden means at a height of -100 or lower, with a small tolerance for rounding.
        // Comparing the truth of that with the column tests both outcomes in one line.
        EXPECT_EQ(toto->GetPosition(0).y <= -100.0f + 1e-3f, c.hidden) << toto->GetPosition(0).y;
        f.engine.SetTotoMode(true);
        f.main->SetMovieLock(false);
        f.main->SetEditLock(false, false);
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionTotoTest, PausedItFreezesUnlessTheHelpBrowserIsOpen)
{
    for (bool help : {false, true})
    {
        SCOPED_TRACE(help);
        // Placed away from its resting place so that a robot that is free to move must change its
        // x within half a second. An exact comparison is enough, as a frozen one keeps the 300 it
        // was given.
        CObject* toto = Helper(Math::Vector(300, 0, 0));
        if (help)
            f.main->StartDisplayInfo(SATCOM_INSTRUCTIONS, false);
        CPauseManager::GetInstancePointer()->SetPause(PAUSE_USER);
        Animate(toto, 0.5f);
        EXPECT_EQ(toto->GetPosition(0).x != 300.0f, help);
        CPauseManager::GetInstancePointer()->ClearPause();
        f.main->StopDisplayInfo();
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionTotoTest, ItGlidesBackSlowlyButComesAtOnceToSpeakOrWhenTheHelpCloses)
{
    const struct
    {
        const char* name;
        int action;       // -1 none
        bool helpCloses;
        bool arrives;     // within three frames
    } cases[] = {
        {"gliding back", -1, false, false},
        {"to speak", 2, false, true},
        {"the help browser closed", -1, true, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* toto = Helper();
        Animate(toto, 5.0f);
        // The distance from the eye at rest is the yardstick: after the jump to 3000, arriving
        // means being within 20 units of it again.
        const float resting = Math::Distance(toto->GetPosition(0), f.engine.GetEyePt());
        toto->SetPosition(0, Math::Vector(3000, 0, 3000));
        if (c.action != -1)
            toto->GetMotion()->SetAction(c.action, 4.0f);
        // Calls the motion directly, as no help browser is open in this case.
        if (c.helpCloses)
            Motion(toto)->StopDisplayInfo();
        // Three frames are 0.06 s, too short for the ordinary glide to cover the distance but
        // enough for a robot that comes at once.
        Animate(toto, 3 * STEP);
        const float distance = Math::Distance(toto->GetPosition(0), f.engine.GetEyePt());
        EXPECT_EQ(distance < resting + 20.0f, c.arrives) << distance;
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionTotoTest, AFrameWithoutTimeMovesNothingAndLeavesNoNaN)
{
    CObject* toto = Helper(Math::Vector(100, 0, 100));
    Animate(toto, 0.5f);
    toto->GetMotion()->SetAction(1, 4.0f);
    // One normal frame gets the action under way before the empty one.
    AnimateOnce(toto);
    const Math::Vector before = toto->GetPosition(0);
    AnimateOnce(toto, 0.0f);
    EXPECT_TRUE(Math::VectorsEqual(toto->GetPosition(0), before)) << "no glide";
    // A NaN from dividing by the empty frame's time could sit in a stored value and surface later,
    // so a further second is played before the values are checked.
    Animate(toto, 1.0f);
    EXPECT_TRUE(Finite(toto->GetPosition(0)));
    EXPECT_TRUE(std::isfinite(toto->GetAngleY(0)));
    EXPECT_TRUE(Finite(toto->GetCirVibration()));
    EXPECT_TRUE(Finite(toto->GetLinVibration()));
}

TEST_F(MotionTotoTest, LongFramesLandItsGlideAndItsFacingOnTheirAims)
{
    // Frames of a second: the glide (rate 4) and the facing (4 x rTime) would swing past and
    // back, further each time
    CObject* toto = Helper(Math::Vector(200, 0, 0));
    // Starts 2.5 radians off its aim. With a frame of 1 s an unlimited step would be 4 x 2.5 = 10,
    // leaving it 7.5 off on the other side and 22.5 after the next frame.
    toto->SetAngleY(0, Facing() + 2.5f);
    Animate(toto, 2.0f, 1.0f);
    const Math::Vector rest = toto->GetPosition(0);
    // Checks after each frame, because a swing to and fro could happen to be near the aim at the
    // end.
    for (int i = 0; i < 4; ++i)
    {
        AnimateOnce(toto, 1.0f);
        EXPECT_NEAR(Math::NormAngle(toto->GetAngleY(0)), Facing(), 1e-4f) << i;
        EXPECT_NEAR(toto->GetPosition(0).x, rest.x, 1e-3f) << i;
        EXPECT_NEAR(toto->GetPosition(0).z, rest.z, 1e-3f) << i;
    }
}

TEST_F(MotionTotoTest, ItLoopsIdlyOnlyWhileARobotOrTheAstronautIsSelected)
{
    const struct
    {
        ObjectType selected;
        bool loops;
    } cases[] = {{OBJECT_NULL, false}, {OBJECT_BOTFACTORY, false}, {OBJECT_ME, true}, {OBJECT_WHEELEDGRABBER, true}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.selected);
        CObject* toto = Helper();
        Animate(toto, 5.0f);
        Motion(toto)->SetLinkType(c.selected);
        // Forty seconds give an idle loop time to begin. The robot has settled before, so a move
        // of more than one unit can be told from resting.
        const float away = FarthestMove(toto, 40.0f);
        EXPECT_EQ(away > 1.0f, c.loops) << away;
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionTotoTest, SpeakingItsVoiceFollowsItUntilTheSoundEndsAndSparklesStopAt85Percent)
{
    // Indexed by the action: action 0 plays sound 9 and action 3 sound 52.
    const int voices[4] = {9, 14, 41, 52};
    for (int action = 0; action < 4; ++action)
    {
        SCOPED_TRACE(action);
        // Forgets the sounds of the previous action, so the counts and the last channel belong to
        // this robot.
        sound.calls.clear();
        CObject* toto = Helper();
        Animate(toto, 1.0f);
        // Sparkles from the previous action may still be alive, so the later check asks for more
        // than this number instead of more than zero.
        const int worldSparkles = Count(Gfx::PARTI_53, 0) + Count(Gfx::PARTI_54, 0);
        toto->GetMotion()->SetAction(action, 4.0f);
        ASSERT_EQ(sound.Played(voices[action]).size(), 1u);
        const int channel = sound.Of("Play").back().channel;

        Animate(toto, 1.0f);
        ASSERT_FALSE(sound.Of("Position").empty());
        EXPECT_EQ(sound.Of("Position").back().channel, channel);
        EXPECT_TRUE(Math::VectorsEqual(sound.Of("Position").back().pos, toto->GetPosition(0), 1e-4f));
        // The sound ends: the helper tries once more and forgets it
        sound.Expire(channel);
        Animate(toto, 0.5f);
        // Once the sound has ended, another half second must add no position call; a growing count
        // would mean that the robot still moves a channel it no longer owns.
        const size_t positions = sound.Of("Position").size();
        Animate(toto, 0.5f);
        EXPECT_EQ(sound.Of("Position").size(), positions);

        const Gfx::ParticleType sparkle = action == 0 ? Gfx::PARTI_53 : Gfx::PARTI_54;
        EXPECT_GT(Count(sparkle, Gfx::PARTICLE_SHEET_INTERFACE), 0) << "sparkles on the screen too";
        // So far 1 + 0.5 + 0.5 s have passed, and this makes 3.45 s, just past 85 % of 4 s, which
        // is 3.4 s. The next half second ends at 3.95 s, still within the action but without new
        // sparkles, and the last 0.2 s goes past its end.
        Animate(toto, 1.45f);  // to 85 % of its four seconds
        const int sparkles = Count(Gfx::PARTI_53, 0) + Count(Gfx::PARTI_54, 0);
        EXPECT_GT(sparkles, worldSparkles);
        Animate(toto, 0.5f);
        EXPECT_EQ(Count(Gfx::PARTI_53, 0) + Count(Gfx::PARTI_54, 0), sparkles);
        Animate(toto, 0.2f);
        EXPECT_EQ(toto->GetMotion()->GetAction(), -1) << "it ends by itself";
        f.main->DeleteAllObjects();
    }
}

TEST_F(MotionTotoTest, ItBlinksBothEyesForAThirdOfASecondEveryFewSeconds)
{
    CObject* toto = Helper();
    // The spans of frames with the eyes not fully open: their lengths, the gaps between them
    // and how far the eyes closed
    std::vector<float> blinks, gaps;
    // A gap of -1 means that no blink has ended yet, so the stretch before the first blink, whose
    // start is unknown, is not recorded.
    float closed = 1.0f, length = 0.0f, gap = -1.0f;
    for (int i = 0; i < 50 * 60; ++i)
    {
        AnimateOnce(toto);
        const float open = toto->GetZoomY(2);
        EXPECT_FLOAT_EQ(toto->GetZoomY(3), open) << "both eyes together";
        if (open < 1.0f)
        {
            closed = std::min(closed, open);
            if (length == 0.0f && gap >= 0.0f)
                gaps.push_back(gap);
            length += STEP;
        }
        else if (length > 0.0f)
        {
            blinks.push_back(length);
            length = 0.0f;
            // The frame that ends a blink is already open, so the gap starts at one frame, not at
            // zero.
            gap = STEP;
        }
        else if (gap >= 0.0f)
        {
            gap += STEP;
        }
    }
    // One minute is played. Even at the longest spacing of 4.4 s it holds 60 / 4.4, about 13
    // blinks, so ten leaves some room.
    ASSERT_GE(blinks.size(), 10u) << "a blink every 0.4 to 4.4 seconds";
    for (float blink : blinks)
        EXPECT_NEAR(blink, 0.3125f, STEP) << "a blink lasts 1 / 3.2 s";
    for (float between : gaps)
    {
        EXPECT_GE(between, 0.1f - 1e-3f);
        EXPECT_LE(between, 4.1f + STEP);
    }
    EXPECT_NEAR(closed, 0.1f, 0.03f) << "nearly shut half way";
}

// Exhaust is PARTI_52 and bubbles are PARTI_48; under water the first must stop growing while the
// second appears.
TEST_F(MotionTotoTest, UnderWaterItBlowsBubblesInWindowsOfItsCycleInsteadOfExhaust)
{
    CObject* toto = Helper();
    Animate(toto, 2.0f);
    EXPECT_GT(Count(Gfx::PARTI_52, 0), 0);
    EXPECT_EQ(Count(Gfx::PARTI_48, 0), 0);

    water->SetLevel(400.0f);  // the view and the helper under water
    const int exhaust = Count(Gfx::PARTI_52, 0);
    // Follows the robot's own time, which stands at 2 s after the frames played above.
    float t = 2.0f;
    for (int i = 0; i < 50 * 7; ++i, t += STEP)
    {
        const int before = Count(Gfx::PARTI_48, 0);
        AnimateOnce(toto);
        // Only a frame that adds bubbles is checked against the windows, since those already there
        // say nothing about when they were blown.
        if (Count(Gfx::PARTI_48, 0) > before)
        {
            // The frame's time is counted in before the cycle is taken: at 4.72 s the cycle of 3.5
            // s stands at 1.22, inside the short window from 1.2 to 1.4. The other window runs
            // from 2.2 to the end of the cycle, and the seven seconds cover two cycles.
            const float cycle = std::fmod(t + STEP, 3.5f);
            EXPECT_TRUE(cycle >= 2.2f - 1e-3f || (cycle >= 1.2f - 1e-3f && cycle <= 1.4f + 1e-3f)) << cycle;
        }
    }
    EXPECT_GT(Count(Gfx::PARTI_48, 0), 10);
    EXPECT_EQ(Count(Gfx::PARTI_52, 0), exhaust);
}

} // namespace
