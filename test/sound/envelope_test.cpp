// Envelopes, fades, muting and the volumes over simulated frames.
#include "sound/sound_fixture.h"

#include <chrono>
#include <cmath>
#include <thread>

using namespace SoundTestSupport;

namespace
{

//! A sound of class 10, long enough to play through every test
const int TONE = 72;

//! The gain of an amplitude at full effects volume
float Law(float amplitude)
{
    // Amplitudes 0 and 1 map to themselves, but 0.5 gives about 0.871, so an expected gain between
    // the ends has to pass through this curve before it is compared with GetVolume.
    return std::pow(amplitude, 0.2f);
}

class SoundEnvelopeTest : public SoundTest
{
protected:
    SoundEnvelopeTest()
    {
        WriteSound(TONE, 3.0f);
        Open();
        // The file has to be written before this call reads it. EXPECT is used because a failed
        // ASSERT returns from its function, which a constructor does not allow.
        EXPECT_TRUE(sound.Cache(SoundNo(TONE), SoundFileName(TONE)));
    }

    // Looping keeps the channel busy until a test or an envelope step stops it. The returned
    // handle holds the use counter in its upper 16 bits and the channel's key in the lower 16.
    int Loop(float amplitude, float frequency = 1.0f)
    {
        return sound.Play(SoundNo(TONE), Math::Vector(), amplitude, frequency, true);
    }
};

} // namespace

TEST_F(SoundEnvelopeTest, ASwellThenALoopingStep)
{
    // Starting at amplitude 0 and pitch 0.1 makes both ramps visible: half way through the first
    // step they stand at 0 + 0.5 * 1.0 = 0.5 and 0.1 + 0.5 * 0.9 = 0.55.
    const int handle = Loop(0.0f, 0.1f);
    Channel* channel = sound.ChannelOf(handle);
    ASSERT_TRUE(sound.AddEnvelope(handle, 1.0f, 1.0f, 1.0f, SOUND_NEXT_CONTINUE));
    ASSERT_TRUE(sound.AddEnvelope(handle, 1.0f, 1.0f, 1.0f, SOUND_NEXT_LOOP));
    EXPECT_FLOAT_EQ(channel->GetVolume(), 0.0f);
    EXPECT_FLOAT_EQ(channel->GetFrequency(), 0.1f);

    sound.FrameMove(0.5f);
    // The ramp is linear in the amplitude and the law is applied afterwards, so the gain is about
    // 0.871 here and not 0.5.
    EXPECT_NEAR(channel->GetVolume(), Law(0.5f), 1e-5);
    EXPECT_NEAR(channel->GetFrequency(), 0.55f, 1e-5);
    sound.FrameMove(0.5f);
    EXPECT_NEAR(channel->GetVolume(), 1.0f, 1e-5);
    EXPECT_NEAR(channel->GetFrequency(), 1.0f, 1e-5);

    // The looping step holds full amplitude and starts the sound again at its end
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    // FrameMove advances the envelopes by simulated time, but the playing position follows real
    // time, hence the sleep. The position must be past 0.1 s first, or the restart checked below
    // would prove nothing.
    EXPECT_GT(channel->GetCurrentTime(), 0.1f);
    sound.FrameMove(0.5f);
    EXPECT_NEAR(channel->GetVolume(), 1.0f, 1e-5);
    EXPECT_GT(channel->GetCurrentTime(), 0.1f);
    sound.FrameMove(0.5f);
    EXPECT_LT(channel->GetCurrentTime(), 0.1f);
    EXPECT_TRUE(channel->HasEnvelope());   // for ever
    EXPECT_TRUE(channel->IsPlaying());
}

TEST_F(SoundEnvelopeTest, StepsOfNoDurationOrBeyondTheRangeEndWithinIt)
{
    struct Case
    {
        const char* name;
        float start;      // amplitude the sound starts with
        float amplitude;  // of the step
        float time;       // of the step, s
        float frame;      // one frame, s
        float gain;       // after that frame
    };
    // A duration of zero or less reaches its target on the first frame, even one of 0 s.
    // Amplitudes are clamped to 0..1 before the law; unclamped, -0.5 raised to 0.2 would be NaN.
    const Case cases[] = {
        { "no duration, a frame of no time", 0.0f, 0.5f, 0.0f, 0.0f, Law(0.5f) },
        { "negative duration", 0.0f, 0.5f, -1.0f, 0.1f, Law(0.5f) },
        { "amplitude above 1", 0.5f, 1.5f, 1.0f, 1.0f, 1.0f },
        { "amplitude below 0", 0.5f, -0.5f, 1.0f, 1.0f, 0.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int handle = Loop(c.start);
        Channel* channel = sound.ChannelOf(handle);
        ASSERT_TRUE(sound.AddEnvelope(handle, c.amplitude, 2.0f, c.time, SOUND_NEXT_CONTINUE));
        sound.FrameMove(c.frame);
        EXPECT_NEAR(channel->GetVolume(), c.gain, 1e-5);
        EXPECT_NEAR(channel->GetFrequency(), 2.0f, 1e-5);
        EXPECT_FALSE(channel->HasEnvelope());   // the step is done
        EXPECT_EQ(LogText().find("Could not set sound"), std::string::npos);
        sound.Stop(handle);
    }
}

TEST_F(SoundEnvelopeTest, LoopingSoundsFadeOutAndStopAtEveryEffectsVolume)
{
    for (int volume : { 0, 70 })
    {
        SCOPED_TRACE(volume);
        sound.SetAudioVolume(volume);

        const int faded = Loop(1.0f);
        Channel* channel = sound.ChannelOf(faded);
        // Full amplitude has gain 1 by the law, so the effects volume alone remains: 0 or 0.7. At
        // volume 0 the gain cannot show the fade, which is why the checks below look at the
        // playing state.
        EXPECT_NEAR(channel->GetVolume(), volume / 100.0f, 1e-5);
        EXPECT_TRUE(sound.FlushEnvelope(faded));
        // The fade lasts 0.3 s: after one frame of 0.2 s it is still running, and the second
        // frame, at 0.4 s, passes its end and stops the looping sound.
        EXPECT_TRUE(sound.AddEnvelope(faded, 0.0f, 1.0f, 0.3f, SOUND_NEXT_STOP));
        sound.FrameMove(0.2f);
        EXPECT_TRUE(channel->IsPlaying());
        sound.FrameMove(0.2f);
        EXPECT_FALSE(channel->IsPlaying());
        EXPECT_FALSE(channel->HasEnvelope());

        const int stopped = Loop(1.0f);
        EXPECT_TRUE(sound.Stop(stopped));
        EXPECT_FALSE(sound.ChannelOf(stopped)->IsPlaying());
        EXPECT_EQ(sound.m_channels.size(), 1u);   // both times the same channel, free again
    }
}

TEST_F(SoundEnvelopeTest, AFrequencyFactorScalesTheLaterSteps)
{
    const int handle = Loop(1.0f);
    Channel* channel = sound.ChannelOf(handle);
    ASSERT_TRUE(sound.Frequency(handle, 2.0f));
    EXPECT_NEAR(channel->GetFrequency(), 2.0f, 1e-5);

    // The factor stays apart from the envelope's own frequency. The step runs from the unscaled
    // 1.0 to 0.5, so half way it is at 0.75 and the source plays at 1.5. Starting from the scaled
    // 2.0 would give 1.25 * 2 = 2.5.
    ASSERT_TRUE(sound.AddEnvelope(handle, 1.0f, 0.5f, 1.0f, SOUND_NEXT_CONTINUE));
    sound.FrameMove(0.5f);
    EXPECT_NEAR(channel->GetFrequency(), 0.75f * 2.0f, 1e-5);
    sound.FrameMove(0.5f);
    EXPECT_NEAR(channel->GetFrequency(), 1.0f, 1e-5);
}

TEST_F(SoundEnvelopeTest, AChannelTakenFromAnotherSoundPlaysAtTheNewSoundsOwnPitch)
{
    const int OTHER = 73;
    WriteSound(OTHER, 3.0f);
    ASSERT_TRUE(sound.Cache(SoundNo(OTHER), SoundFileName(OTHER)));
    sound.m_channelsLimit = 1;   // every sound takes the one channel

    struct Case
    {
        const char* name;
        bool endedBefore;   // the first sound ended (an idle channel) or still plays (taken)
    };
    for (const Case& c : { Case{ "idle", true }, Case{ "taken", false } })
    {
        SCOPED_TRACE(c.name);
        const int low = Loop(1.0f, 0.5f);   // the source's pitch is 0.5
        if (c.endedBefore)
            sound.Stop(low);

        const int other = sound.Play(SoundNo(OTHER), Math::Vector(), 1.0f, 1.0f, true);
        // The lower half of a handle is the channel's key, so equal keys prove that the second
        // sound got the very channel whose pitch was 0.5.
        ASSERT_EQ(other & 0xffff, low & 0xffff);
        Channel* channel = sound.ChannelOf(other);
        EXPECT_NEAR(channel->GetFrequency(), 1.0f, 1e-5);
        ASSERT_TRUE(sound.Frequency(other, 2.0f));
        // A pitch of 0.5 left over from the first sound would make this 1.0.
        EXPECT_NEAR(channel->GetFrequency(), 2.0f, 1e-5);
        ASSERT_TRUE(sound.AddEnvelope(other, 1.0f, 0.5f, 0.1f, SOUND_NEXT_CONTINUE));
        sound.FrameMove(0.1f);
        EXPECT_NEAR(channel->GetFrequency(), 0.5f * 2.0f, 1e-5);
        sound.Stop(other);
    }
}

TEST_F(SoundEnvelopeTest, MutedChannelsAreSilentUntilTheirNextStepOrSound)
{
    const int held = Loop(1.0f);
    const int ended = Loop(1.0f);
    Channel* heldChannel = sound.ChannelOf(held);
    ASSERT_TRUE(sound.MuteAll(true));
    sound.FrameMove(0.1f);
    EXPECT_FLOAT_EQ(heldChannel->GetVolume(), 0.0f);

    // An envelope step is held back while muted
    ASSERT_TRUE(sound.AddEnvelope(held, 0.5f, 1.0f, 0.1f, SOUND_NEXT_CONTINUE));
    sound.FrameMove(0.1f);
    EXPECT_FLOAT_EQ(heldChannel->GetVolume(), 0.0f);
    // The step's whole 0.1 s has gone by, yet it is still queued, so it can run once the sound is
    // unmuted.
    EXPECT_TRUE(heldChannel->HasEnvelope());

    // A muted sound that ends leaves its channel free for a new, audible sound
    sound.Stop(ended);
    // MuteAll(true) is still in force, but the mute belongs to the channels that were playing at
    // that time: the sound started here on the reused channel is heard.
    const int next = Loop(0.5f);
    ASSERT_EQ(next & 0xffff, ended & 0xffff);
    sound.FrameMove(0.1f);
    EXPECT_NEAR(sound.ChannelOf(next)->GetVolume(), Law(0.5f), 1e-5);

    // Unmuted, the held sound comes back with its step
    ASSERT_TRUE(sound.MuteAll(false));
    // Unmuting does not restore the gain by itself; the next frame runs the held step and sets it.
    EXPECT_FLOAT_EQ(heldChannel->GetVolume(), 0.0f);
    sound.FrameMove(0.1f);
    EXPECT_NEAR(heldChannel->GetVolume(), Law(0.5f), 1e-5);
}

TEST_F(SoundEnvelopeTest, VolumesReadBackAsSetWithinTheirRange)
{
    struct Volume
    {
        const char* name;
        void (ALSound::*set)(int);
        int (ALSound::*get)();
    };
    const Volume volumes[] = {
        { "effects", &ALSound::SetAudioVolume, &ALSound::GetAudioVolume },
        { "music", &ALSound::SetMusicVolume, &ALSound::GetMusicVolume },
    };
    for (const Volume& v : volumes)
    {
        SCOPED_TRACE(v.name);
        // Each whole value is tried, so that a rounding loss at a single one of them would show.
        for (int volume = 0; volume <= 100; ++volume)
        {
            (sound.*v.set)(volume);
            EXPECT_EQ((sound.*v.get)(), volume);
        }
        (sound.*v.set)(-20);
        EXPECT_EQ((sound.*v.get)(), 0);
        (sound.*v.set)(180);
        EXPECT_EQ((sound.*v.get)(), 100);
    }

    // The effects volume reaches the sounds started afterwards, by the volume law
    sound.SetAudioVolume(40);
    const int handle = Loop(0.5f);
    // The law bends the amplitude alone and the volume is a plain factor: 0.871 * 0.4 is about
    // 0.348. Bending the product 0.2 instead would give about 0.725.
    EXPECT_NEAR(sound.ChannelOf(handle)->GetVolume(), Law(0.5f) * 0.4f, 1e-5);
}
