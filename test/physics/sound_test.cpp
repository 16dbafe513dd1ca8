// Motor, reactor and insect sounds on a sound that keeps its calls: idling and working motors
// of each family, fades, a toy's silence, a channel lost to another sound, the reactor, its idle
// hiss and its sputter, and the insects' noises.
#include "physics_fixture.h"

#include <cmath>

namespace
{

// Runs a robot or insect frame by frame through the fixture, then reads back the calls its physics
// made to the recording sound. Loop finds the single start of a looping sound and gives its
// channel; ExpectEnvelope then compares the steps queued on that channel. The record grows through
// a whole test, so the counts include earlier starts unless the test clears sound.calls.
class SoundTest : public PhysicsTest
{
protected:
    //! The one sound started so far that loops
    CSoundRecorder::Call Loop(int soundNumber)
    {
        std::vector<CSoundRecorder::Call> played = sound.Played(soundNumber);
        // Exactly one start is allowed since the record was last cleared, so a motor restarted by
        // mistake fails here, as does one that never started.
        EXPECT_EQ(played.size(), 1u) << soundNumber;
        // EXPECT_EQ does not end the function, and back() on an empty vector is undefined; a
        // default call lets the test go on to report its other failures.
        if (played.empty())
            return CSoundRecorder::Call();
        EXPECT_TRUE(played.back().loop);
        EXPECT_FLOAT_EQ(played.back().amplitude, 0.0f) << "it starts silent and rises by its envelope";
        return played.back();
    }

    //! The envelope of a channel: (amplitude, frequency, time, next) per step
    void ExpectEnvelope(int channel, std::vector<std::vector<float>> steps)
    {
        std::vector<CSoundRecorder::Call> queued = sound.Envelope(channel);
        // The sizes must match before the loop indexes queued by the steps. ASSERT leaves only
        // this helper: the calling test carries on.
        ASSERT_EQ(queued.size(), steps.size()) << "channel " << channel;
        for (size_t i = 0; i < steps.size(); ++i)
        {
            EXPECT_FLOAT_EQ(queued[i].amplitude, steps[i][0]) << "step " << i;
            EXPECT_FLOAT_EQ(queued[i].frequency, steps[i][1]) << "step " << i;
            EXPECT_FLOAT_EQ(queued[i].time, steps[i][2]) << "step " << i;
            // The next action travels as a float in the row of steps, so both sides go back to int
            // for an exact comparison.
            EXPECT_EQ(static_cast<int>(queued[i].next), static_cast<int>(steps[i][3])) << "step " << i;
        }
    }

    // Floats, so that the action can stand in the same row as amplitude, frequency and time.
    static constexpr float CONTINUE = SOUND_NEXT_CONTINUE;
    static constexpr float STOP = SOUND_NEXT_STOP;
    static constexpr float LOOP = SOUND_NEXT_LOOP;
};

} // namespace

TEST_F(SoundTest, EachFamilyHasItsMotorSoundAtWorkAndIdling)
{
    // full is the amplitude at work, attack the seconds taken to reach it, idle the amplitude when
    // selected but still. The wheeled robot, for one, rises to 0.7 in 0.3 s at work and to 0.3 in
    // 0.2 s when idling.
    const struct
    {
        const char* name;
        ObjectType type;
        int sound;
        float full, attack, idle;
    } cases[] = {
        { "wheeled", OBJECT_WHEELEDGRABBER, 6, 0.7f, 0.3f, 0.3f },
        { "tracked", OBJECT_TRACKEDGRABBER, 7, 1.0f, 0.5f, 0.7f },
        { "heavy", OBJECT_THUMPER, 8, 1.0f, 0.7f, 0.9f },
        { "subber", OBJECT_SUBBER, 46, 0.6f, 0.5f, 0.4f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Mover(c.type);
        robot->SetSelect(true);

        // Selected and still: the idle envelope at half pitch.
        Run(robot, STEP);
        CSoundRecorder::Call motor = Loop(c.sound);
        // This is the pitch given when the sound is started; the envelope checked next has its
        // own, 0.5.
        EXPECT_FLOAT_EQ(motor.frequency, 0.25f);
        ExpectEnvelope(motor.channel, { { c.idle, 0.5f, 0.2f, CONTINUE }, { c.idle, 0.5f, 1.0f, LOOP } });

        // At work: the same channel follows the robot with the working envelope.
        Run(robot, 2 * STEP, Math::Vector(1, 0, 0));
        // Still one start: going to work changes the envelope of the running channel, and its two
        // steps replace the idle ones instead of following them.
        EXPECT_EQ(sound.Played(c.sound).size(), 1u);
        ExpectEnvelope(motor.channel, { { c.full, 1.0f, c.attack, CONTINUE }, { c.full, 1.0f, 1.0f, LOOP } });
        std::vector<CSoundRecorder::Call> moved = sound.Of("Position");
        ASSERT_FALSE(moved.empty());
        EXPECT_TRUE(Math::VectorsEqual(moved.back().pos, robot->GetPosition(0)));
        EXPECT_FLOAT_EQ(sound.Of("Frequency").back().frequency, 1.0f) << "straight on flat ground";

        // Deselected and still: it fades out in 0.3 s.
        robot->SetSelect(false);
        Run(robot, 1.0f);
        ExpectEnvelope(motor.channel, { { 0.0f, 0.5f, 0.3f, STOP } });
        // Without this the next family's check for a "Position" call could be met by a call of
        // this one.
        sound.calls.clear();
        f.main->DeleteAllObjects();
    }
}

TEST_F(SoundTest, TheMotorsPitchFollowsTurningAndSlope)
{
    // Uphill on a grade of 0.25, half advance and full turn.
    Slope(0.25f, 100.0f);
    CObject* robot = Mover(OBJECT_WHEELEDGRABBER, Math::Vector(0, 100, 0));
    Run(robot, 0.5f, Math::Vector(0.5f, 0, 1));
    CPhysics* physics = robot->GetPhysics();
    // The advance of 0.5 and the turn of 1 add up to 1.5, so 1.5 * 0.25 + 0.75 = 1.125, which is
    // capped at 1.
    float f = std::min((1.0f + 0.5f) * 0.25f + 0.75f, 1.0f);
    // Turning either way raises the pitch, hence the fabs. A turn speed of 2 and a terrain speed
    // of 10 would give 1.1 * 1.1 * 1 = 1.21.
    float expected = (std::fabs(physics->GetCirMotionY(PHYSICS_MODE_REAL_SPEED) / 20.0f) + 1.0f) *
                     (physics->GetLinMotionX(PHYSICS_MODE_TERRAIN_SPEED) / 100.0f + 1.0f) * f;
    // Makes sure the robot really turns; at a turn speed of 0 the first factor would be 1 and
    // prove nothing.
    EXPECT_GT(physics->GetCirMotionY(PHYSICS_MODE_REAL_SPEED), 1.0f);
    EXPECT_FLOAT_EQ(sound.Of("Frequency").back().frequency, expected);

    // The legged robots have a walking sound of their own, lower while only turning.
    CObject* legged = Mover(OBJECT_LEGGEDGRABBER, Math::Vector(50, 200, 0));
    sound.calls.clear();
    Run(legged, 0.5f, Math::Vector(0, 0, 1));
    CSoundRecorder::Call walk = Loop(47);
    ExpectEnvelope(walk.channel, { { 1.0f, 1.0f, 0.2f, CONTINUE }, { 1.0f, 1.0f, 1.0f, LOOP } });
    float turn = legged->GetPhysics()->GetCirMotionY(PHYSICS_MODE_REAL_SPEED);
    float slope = legged->GetPhysics()->GetLinMotionX(PHYSICS_MODE_TERRAIN_SPEED);
    // Here the turn is subtracted: a turn speed of 0.6 with no terrain speed gives 0 + 1 - 0.2 =
    // 0.8.
    EXPECT_FLOAT_EQ(sound.Of("Frequency").back().frequency, slope / 50.0f + 1.0f - std::fabs(turn / 3.0f));
}

TEST_F(SoundTest, AToyAsksNothingOfTheSound)
{
    CObject* toy = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, OBJECT_WHEELEDGRABBER, 1.0f,
                                                                      1.0f, 0.0f, false, true);
    ApplyValues(toy, *ValuesOf(OBJECT_WHEELEDGRABBER));
    PlugCell(toy, 1.0f);
    // Selected on purpose, since a selected robot standing still is one that idles aloud in the
    // first test.
    toy->SetSelect(true);
    Run(toy, 0.5f);
    Run(toy, 0.5f, Math::Vector(1, 0, 0));
    EXPECT_TRUE(sound.calls.empty());
}

TEST_F(SoundTest, AMotorWhoseChannelWentToAnotherSoundStartsAgain)
{
    CObject* robot = Mover(OBJECT_WHEELEDGRABBER);
    Run(robot, 2 * STEP, Math::Vector(1, 0, 0));
    int first = Loop(6).channel;

    // The sound gave the channel away: the next frame starts the motor on a fresh one.
    sound.Expire(first);
    Run(robot, STEP, Math::Vector(1, 0, 0));
    std::vector<CSoundRecorder::Call> played = sound.Played(6);
    // The record was not cleared, so it holds the first start and the new one; Loop, which insists
    // on a single start, could not be used here.
    ASSERT_EQ(played.size(), 2u);
    int second = played.back().channel;
    EXPECT_NE(second, first);
    ExpectEnvelope(second, { { 0.7f, 1.0f, 0.3f, CONTINUE }, { 0.7f, 1.0f, 1.0f, LOOP } });
    // And keeps it.
    Run(robot, 0.5f, Math::Vector(1, 0, 0));
    EXPECT_EQ(sound.Played(6).size(), 2u);
}

TEST_F(SoundTest, AFlierHasItsReactorInFlightAndItsHissOnTheGround)
{
    CObject* robot = Mover(OBJECT_WINGEDGRABBER);
    robot->SetRange(100.0f);
    Airborne(robot, 50.0f);
    Run(robot, 1.0f, Math::Vector(0, 1, 0));
    CSoundRecorder::Call reactor = Loop(4);
    EXPECT_FLOAT_EQ(reactor.frequency, 1.0f);
    ExpectEnvelope(reactor.channel, { { 1.0f, 1.0f, 0.6f, CONTINUE }, { 1.0f, 1.0f, 1.0f, LOOP } });
    // Higher while climbing: the real climb speed / 100 more.
    float climb = robot->GetPhysics()->GetLinMotionY(PHYSICS_MODE_REAL_SPEED);
    EXPECT_GT(climb, 10.0f);
    EXPECT_FLOAT_EQ(sound.Of("Frequency").back().frequency, climb / 100.0f + 1.0f);

    // Landed and rolling: the reactor fades over 1 s, the idle hiss takes over.
    for (int i = 0; i < 500 && !robot->GetPhysics()->GetLand(); ++i)
        Run(robot, STEP, Math::Vector(0, -1, 0));
    // The descent is limited to 500 frames, so a flier that never lands fails here instead of
    // hanging the test.
    ASSERT_TRUE(robot->GetPhysics()->GetLand());
    Run(robot, 0.5f, Math::Vector(0.5f, 0, 0));
    ExpectEnvelope(reactor.channel, { { 0.0f, 1.0f, 1.0f, STOP } });
    // Loop also proves that the hiss had not started during the flight, as the record goes back to
    // the take-off.
    CSoundRecorder::Call hiss = Loop(32);
    ExpectEnvelope(hiss.channel, { { 0.5f, 1.0f, 0.3f, CONTINUE }, { 0.5f, 1.0f, 1.0f, LOOP } });

    // At rest the hiss fades too; the astronaut's jet is a sound of its own.
    Run(robot, 2.0f);
    ExpectEnvelope(hiss.channel, { { 0.0f, 1.0f, 0.3f, STOP } });
    CObject* astronaut = Mover(OBJECT_ME, Math::Vector(50, 0, 0));
    astronaut->SetRange(100.0f);
    Airborne(astronaut, 50.0f);
    Run(astronaut, STEP, Math::Vector(0, 1, 0));
    // Called for its checks alone: one looping start of sound 3, where the winged robot had sound
    // 4.
    Loop(3);
}

TEST_F(SoundTest, AnEmptyReactorSputtersEveryTenthToHalfASecond)
{
    CObject* robot = Mover(OBJECT_WINGEDGRABBER);
    robot->SetRange(10.0f);
    Airborne(robot, 250.0f);
    robot->GetPhysics()->SetReactorRange(0.0f);
    // Clears the particles made so far, so that the count at the end covers only the 150 frames
    // below.
    particles->FlushParticle();

    std::vector<float> times;
    float clock = 0.0f;
    for (int i = 0; i < 150; ++i)
    {
        size_t before = sound.Played(71).size();
        Run(robot, STEP);
        clock += STEP;
        if (sound.Played(71).size() > before)
            times.push_back(clock);
    }
    ASSERT_FALSE(robot->GetPhysics()->GetLand()) << "still falling";
    ASSERT_GE(times.size(), 7u);
    for (size_t i = 1; i < times.size(); ++i)
    {
        EXPECT_GE(times[i] - times[i - 1], 0.1f - 1e-4f);
        // A sputter is noticed only at the end of a frame, so a gap of 0.4 s can measure up to one
        // STEP more; 1e-4 absorbs the rounding of the summed clock.
        EXPECT_LE(times[i] - times[i - 1], 0.4f + STEP + 1e-4f);
    }
    for (const CSoundRecorder::Call& c : sound.Played(71))
    {
        EXPECT_GE(c.frequency, 1.0f);
        EXPECT_LE(c.frequency, 1.5f);
    }
    // Five puffs at each sputter, one in each frame between.
    EXPECT_EQ(Live(Gfx::PARTI_26).size(), 5 * times.size() + (150 - times.size()));
}

TEST_F(SoundTest, InsectsCallNowAndThenAndSqueakWhenHurt)
{
    const struct
    {
        const char* name;
        ObjectType type;
        bool burning;
        int sound;
        float minFrequency, maxFrequency;
        float minGap, maxGap;
    } cases[] = {
        { "an ant on fire", OBJECT_ALIENANT, true, 34, 1.5f, 2.0f, 0.4f, 1.0f },
        { "a spider on fire", OBJECT_ALIENSPIDER, true, 20, 1.5f, 2.0f, 0.4f, 1.0f },
        { "an ant at rest", OBJECT_ALIENANT, false, 34, 1.0f, 1.0f, 1.5f, 5.5f },
        { "a burning wasp", OBJECT_ALIENWASP, true, 35, 1.5f, 2.0f, 0.3f, 0.8f },
        { "a burning worm", OBJECT_ALIENWORM, true, 36, 1.5f, 2.0f, 0.2f, 0.4f },
        { "the queen at rest", OBJECT_ALIENQUEEN, false, 37, 1.0f, 1.0f, 1.5f, 5.5f },
    };
    for (const auto& c : cases)
    {
        CObject* insect = Mover(c.type);
        insect->SetBurn(c.burning);
        std::vector<float> times;
        float clock = 0.0f;
        for (int i = 0; i < 1000; ++i)
        {
            size_t before = sound.Played(c.sound).size();
            Run(insect, STEP);
            clock += STEP;
            if (sound.Played(c.sound).size() > before)
                times.push_back(clock);
        }
        // Three calls give at least two gaps to measure.
        ASSERT_GE(times.size(), 3u) << c.name;
        for (size_t i = 1; i < times.size(); ++i)
        {
            EXPECT_GE(times[i] - times[i - 1], c.minGap - 1e-3f) << c.name;
            EXPECT_LE(times[i] - times[i - 1], c.maxGap + STEP + 1e-3f) << c.name;
        }
        for (const CSoundRecorder::Call& call : sound.Played(c.sound))
        {
            EXPECT_GE(call.frequency, c.minFrequency) << c.name;
            EXPECT_LE(call.frequency, c.maxFrequency) << c.name;
        }
        // The ant comes twice with sound 34: calls left from the burning one, at 1.5 to 2.0, would
        // break the fixed pitch of 1.0 expected at rest.
        sound.calls.clear();
        f.main->DeleteAllObjects();
    }
}

TEST_F(SoundTest, DeletingTheObjectFadesItsSounds)
{
    // A motor, and the hiss of a landed flier.
    CObject* wheeled = Mover(OBJECT_WHEELEDGRABBER);
    Run(wheeled, STEP, Math::Vector(1, 0, 0));
    int motor = Loop(6).channel;
    CObject* winged = Mover(OBJECT_WINGEDGRABBER, Math::Vector(50, 0, 0));
    Run(winged, STEP, Math::Vector(1, 0, 0));
    int hiss = Loop(32).channel;

    // Only the physics is told of the deletion; the robots themselves remain, which is what allows
    // the second call below.
    wheeled->GetPhysics()->DeleteObject(false);
    winged->GetPhysics()->DeleteObject(false);
    ExpectEnvelope(motor, { { 0.0f, 1.0f, 0.3f, STOP } });
    ExpectEnvelope(hiss, { { 0.0f, 1.0f, 0.3f, STOP } });
    // The channels are forgotten: a second call finds nothing to fade.
    size_t calls = sound.calls.size();
    wheeled->GetPhysics()->DeleteObject(false);
    winged->GetPhysics()->DeleteObject(false);
    // Compares the whole record, so a repeated deletion may not make a call of any kind, not just
    // no second fade.
    EXPECT_EQ(sound.calls.size(), calls);
}
