// Effect channels: handles, reuse, stale handles, the priority classes when the table is full,
// and replacing a sound that plays.
#include "sound/sound_fixture.h"

#include <functional>

using namespace SoundTestSupport;

namespace
{

int Handle(int counter, int key)
{
    return static_cast<int>((static_cast<unsigned int>(counter) << 16) | static_cast<unsigned int>(key));
}

//! Sounds of each priority class
const int CLASS_30 = 3;
const int CLASS_30_TOO = 6;
const int CLASS_20 = 2;
const int CLASS_10 = 1;
const int CLASS_0 = 13;
const int CLASS_0_TOO = 20;

class SoundChannelTest : public SoundTest
{
protected:
    //! A looping sound: it holds its channel until stopped
    int Loop(int n) { return sound.Play(SoundNo(n), 1.0f, 1.0f, true); }

    //! Fills the table: as many looping sounds as the library gives sources
    std::vector<int> Fill(const std::vector<int>& sounds)
    {
        std::vector<int> handles;
        for (int n : sounds)
            handles.push_back(Loop(n));
        EXPECT_EQ(sound.m_channels.size(), static_cast<size_t>(SOURCE_LIMIT));
        return handles;
    }

    //! The key of a handle, 0 for -1
    static int KeyOf(int handle) { return handle == -1 ? 0 : handle & 0xffff; }
};

//! A per-channel operation on a handle
struct ChannelCall
{
    const char* name;
    std::function<bool(ALSound&, int)> call;
};

const ChannelCall CHANNEL_CALLS[] = {
    { "Position", [](ALSound& s, int h) { return s.Position(h, Math::Vector(5, 0, 0)); } },
    { "Frequency", [](ALSound& s, int h) { return s.Frequency(h, 1.5f); } },
    { "AddEnvelope", [](ALSound& s, int h) { return s.AddEnvelope(h, 0.0f, 1.0f, 0.1f, SOUND_NEXT_STOP); } },
    { "FlushEnvelope", [](ALSound& s, int h) { return s.FlushEnvelope(h); } },
    { "Stop", [](ALSound& s, int h) { return s.Stop(h); } },
};

} // namespace

TEST_F(SoundChannelTest, ChannelsAreMadeOnDemandAndReplayTheirSoundUnderANewCounter)
{
    Open({ CLASS_10 });
    const int first = Loop(CLASS_10);
    EXPECT_EQ(first, 65537);   // counter 1, key 1
    const int second = Loop(CLASS_10);
    EXPECT_EQ(second, Handle(1, 2));   // the first still plays
    EXPECT_EQ(sound.m_channels.size(), 2u);

    // Both ended: the first in key order plays again, its sound still attached
    sound.Stop(first);
    sound.Stop(second);
    EXPECT_EQ(Loop(CLASS_10), Handle(2, 1));
    EXPECT_EQ(sound.m_channels.size(), 2u);
    EXPECT_EQ(LogText().find("Loading"), std::string::npos);

    EXPECT_EQ(Loop(CLASS_20), -1);   // never cached
}

TEST_F(SoundChannelTest, HandlesOfAChannelThatWentToAnotherSoundAreRefused)
{
    Open({ CLASS_10, CLASS_20 });
    std::vector<int> handles = Fill(std::vector<int>(SOURCE_LIMIT, CLASS_10));
    const int stale = handles[3];
    sound.Stop(stale);
    const int fresh = Loop(CLASS_20);   // the table is full: the idle channel is taken
    ASSERT_EQ(KeyOf(fresh), KeyOf(stale));
    Channel* channel = sound.ChannelOf(fresh);

    const int refused[] = { stale, Handle(0, KeyOf(stale)), Handle(1, 99), -1, 0 };
    for (const ChannelCall& op : CHANNEL_CALLS)
    {
        SCOPED_TRACE(op.name);
        for (int handle : refused)
            EXPECT_FALSE(op.call(sound, handle)) << std::hex << handle;
        EXPECT_TRUE(channel->IsPlaying());
        EXPECT_FALSE(channel->HasEnvelope());
    }
    for (const ChannelCall& op : CHANNEL_CALLS)
        EXPECT_TRUE(op.call(sound, fresh)) << op.name;
    EXPECT_FALSE(channel->IsPlaying());   // the last call stopped it
}

TEST_F(SoundChannelTest, TheUseCounterWrapsWithinItsHalfOfTheHandle)
{
    struct Case
    {
        const char* name;
        int counterBefore;   // the channel's counter before the replay
        int handle;          // what the replay returns
    };
    const Case cases[] = {
        { "largest positive handle", 0x7ffe, 0x7fff0001 },
        { "sign bit set", 0x7fff, static_cast<int>(0x80000001u) },
        { "wrapped after 65536 uses", 0xffff, 0x00000001 },
    };
    Open({ CLASS_10 });
    const int firstHandle = Loop(CLASS_10);
    Channel* channel = sound.ChannelOf(firstHandle);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const int old = Handle(channel->GetId(), 1);
        sound.Stop(old);
        while (channel->GetId() != c.counterBefore)
            channel->Reset();

        const int handle = Loop(CLASS_10);
        EXPECT_EQ(handle, c.handle);
        EXPECT_EQ(sound.m_channels.size(), 1u);
        EXPECT_FALSE(sound.Position(old, Math::Vector()));
        EXPECT_TRUE(sound.Position(handle, Math::Vector(1, 0, 0)));
        EXPECT_TRUE(sound.AddEnvelope(handle, 0.0f, 1.0f, 0.1f, SOUND_NEXT_STOP));
        EXPECT_TRUE(sound.Stop(handle));
        EXPECT_FALSE(channel->IsPlaying());
    }
}

TEST_F(SoundChannelTest, AFullTableGivesBusyChannelsOnlyToTheSameOrAHigherClass)
{
    Open({ CLASS_30, CLASS_30_TOO, CLASS_10, CLASS_0, CLASS_0_TOO });
    std::vector<int> handles = Fill(std::vector<int>(SOURCE_LIMIT, CLASS_10));

    struct Step
    {
        const char* name;
        int sound;
        int key;   // the channel it takes; 0 for none
        const char* logged;
    };
    const Step steps[] = {
        { "class 30 takes the first lower channel", CLASS_30, 1, "lower priority will be reused" },
        { "class 0 takes nothing from class 10 or 30", CLASS_0, 0, "Could not find free buffer to use." },
        { "class 10 takes the last of its own class", CLASS_10, SOURCE_LIMIT, "lower or equal priority" },
        { "another class 30 takes the next lower one", CLASS_30_TOO, 2, "lower priority will be reused" },
        { "class 0 still gets nothing", CLASS_0_TOO, 0, "Could not find free buffer to use." },
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.name);
        const int handle = Loop(step.sound);
        EXPECT_EQ(KeyOf(handle), step.key);
        EXPECT_NE(LogText().find(step.logged), std::string::npos);
        if (step.key != 0)
        {
            EXPECT_FALSE(sound.Stop(handles[step.key - 1]));   // the handle of the sound it took
            handles[step.key - 1] = handle;
            EXPECT_TRUE(sound.ChannelOf(handle)->IsPlaying());
        }
        EXPECT_EQ(sound.m_channels.size(), static_cast<size_t>(SOURCE_LIMIT));
    }
}

TEST_F(SoundChannelTest, AFullTableGivesIdleChannelsToAnySoundLowestClassFirst)
{
    Open({ CLASS_30, CLASS_10, CLASS_0, CLASS_0_TOO });
    std::vector<int> sounds(SOURCE_LIMIT / 2, CLASS_30);
    sounds.resize(SOURCE_LIMIT, CLASS_10);
    std::vector<int> handles = Fill(sounds);
    sound.Stop(handles[1]);                    // class 30, key 2
    sound.Stop(handles[SOURCE_LIMIT / 2 + 1]);   // class 10

    EXPECT_EQ(KeyOf(Loop(CLASS_0)), SOURCE_LIMIT / 2 + 2);
    EXPECT_EQ(KeyOf(Loop(CLASS_0_TOO)), 2);
    // Every channel plays now: only the last of its own class is left to it
    EXPECT_EQ(KeyOf(Loop(CLASS_0)), SOURCE_LIMIT / 2 + 2);
    EXPECT_NE(LogText().find("lower or equal priority"), std::string::npos);
}

TEST_F(SoundChannelTest, MusicGetsASourceBackFromTheEffects)
{
    Open({ CLASS_10 });
    WriteMusic("music010.ogg");
    std::vector<int> handles = Fill(std::vector<int>(SOURCE_LIMIT, CLASS_10));

    ASSERT_TRUE(sound.PlayMusic("music010.ogg", true, 2.0f));
    EXPECT_TRUE(sound.IsPlayingMusic());
    EXPECT_EQ(sound.m_channels.size(), static_cast<size_t>(SOURCE_LIMIT - 1));
    EXPECT_FALSE(sound.Stop(handles[0]));   // its channel went back to the library

    // The effects do not grow back into the music's source
    EXPECT_NE(Loop(CLASS_10), -1);
    EXPECT_EQ(sound.m_channels.size(), static_cast<size_t>(SOURCE_LIMIT - 1));
    EXPECT_TRUE(sound.IsPlayingMusic());
}

TEST_F(SoundChannelTest, CachingASoundAgainTakesItFromTheChannelsThatHoldIt)
{
    Open({ CLASS_10 });
    const int handle = Loop(CLASS_10);
    const ALuint old = sound.m_sounds.at(SoundNo(CLASS_10))->GetBuffer();
    WriteTone(data / "sounds" / "longer.wav", 1.5f, WAV);

    ASSERT_TRUE(sound.Cache(SoundNo(CLASS_10), "longer.wav"));
    Channel* channel = sound.ChannelOf(handle);
    EXPECT_FALSE(channel->IsPlaying());
    EXPECT_FALSE(channel->IsLoaded());
    EXPECT_EQ(alIsBuffer(old), AL_FALSE);   // deleted, not kept by the source
    EXPECT_EQ(LogText().find("Failed to unload buffer"), std::string::npos);

    const int again = Loop(CLASS_10);
    EXPECT_FLOAT_EQ(sound.ChannelOf(again)->GetDuration(), 1.5f);
    EXPECT_TRUE(sound.ChannelOf(again)->IsPlaying());
}
