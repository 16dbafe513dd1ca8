// What reaches the output: the recorded mix of played sounds, their volume law and their side.
#include "sound/sound_fixture.h"

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

using namespace SoundTestSupport;

namespace
{

class SoundOutputTest : public SoundTest
{
protected:
    SoundOutputTest() { WriteSound(1, 1.0f); }

    //! Opens a device, lets \a play start sounds, records a moment and closes the device
    Peaks Record(const std::function<void(ALSound&)>& play)
    {
        {
            CTestSound recorder;
            EXPECT_TRUE(recorder.Create());
            EXPECT_TRUE(recorder.Cache(SoundNo(1), "sound001.wav"));
            play(recorder);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
        }   // closing the device completes the file
        return MixPeaks();
    }
};

} // namespace

TEST_F(SoundOutputTest, PlayedSoundsReachTheOutputByTheVolumeLaw)
{
    const Peaks full = Record([](ALSound& s) { s.Play(SoundNo(1), 1.0f, 1.0f, false); });
    ASSERT_GT(full.left, 0.1f) << "nothing was heard";
    EXPECT_NEAR(full.left, full.right, 0.01f);   // at the listener: in the middle

    struct Case
    {
        const char* name;
        float amplitude;
        int volume;
        float gain;   // of the full sound's: amplitude to the power 0.2, times the volume
    };
    const Case cases[] = {
        { "half amplitude", 0.5f, 100, 0.8706f },
        { "a tenth of the amplitude", 0.1f, 100, 0.6310f },
        { "half volume", 1.0f, 50, 0.5f },
        { "half amplitude at 40%", 0.5f, 40, 0.3482f },
        { "no amplitude", 0.0f, 100, 0.0f },
        { "no volume", 1.0f, 0, 0.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Peaks peaks = Record([&](ALSound& s) {
            s.SetAudioVolume(c.volume);
            s.Play(SoundNo(1), c.amplitude, 1.0f, false);
        });
        EXPECT_NEAR(peaks.left / full.left, c.gain, 0.02f);
        EXPECT_NEAR(peaks.right / full.right, c.gain, 0.02f);
    }
}

TEST_F(SoundOutputTest, PositionedSoundsAreHeardOnTheirSide)
{
    struct Case
    {
        const char* name;
        Math::Vector pos;
        bool right;
    };
    // The listener looks along +z with the world's y up: +x is on its right
    const Case cases[] = {
        { "right", Math::Vector(4, 0, 3), true },
        { "left", Math::Vector(-4, 0, 3), false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const Peaks peaks = Record([&](ALSound& s) {
            s.SetListener(Math::Vector(0, 0, 0), Math::Vector(0, 0, 10));
            s.Play(SoundNo(1), c.pos, 1.0f, 1.0f, false);
        });
        ASSERT_GT(std::max(peaks.left, peaks.right), 0.0f) << "nothing was heard";
        if (c.right)
            EXPECT_GT(peaks.right, 2.0f * peaks.left);
        else
            EXPECT_GT(peaks.left, 2.0f * peaks.right);
    }
}

TEST_F(SoundOutputTest, MusicIsHeardWhereverTheListenerIs)
{
    struct Case
    {
        const char* name;
        int channels;
    };
    for (const Case& c : { Case{ "mono", 1 }, Case{ "stereo", 2 } })
    {
        SCOPED_TRACE(c.name);
        WriteTone(data / "music" / "tune.ogg", 1.0f, OGG, c.channels);
        const Peaks peaks = Record([](ALSound& s) {
            // Far beyond the distance at which a sound of the world falls silent
            s.SetListener(Math::Vector(500, 0, 0), Math::Vector(500, 0, 10));
            EXPECT_TRUE(s.PlayMusic("tune.ogg", false, 0.0f));
        });
        EXPECT_GT(peaks.left, 0.1f) << "nothing was heard";
        EXPECT_NEAR(peaks.left, peaks.right, 0.01f);
    }
}
