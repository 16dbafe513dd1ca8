// The sound interface: what the silent base and a closed OpenAL sound answer, and the caching
// of the game's sound and music files.
#include "sound/sound_fixture.h"

#include <functional>
#include <set>
#include <utility>

using namespace SoundTestSupport;

namespace
{

//! One call of the interface and what it answers (bool results as 0 or 1)
struct Answer
{
    const char* call;
    // Taking the base class by reference lets one entry run against both objects, with the virtual
    // calls choosing the implementation.
    std::function<int(CSoundInterface&)> make;
    int silent;   // the base class itself
    int closed;   // the OpenAL sound before its device is open
};

const int SOME_HANDLE = (1 << 16) | 1;   // what the first Play of an open sound returns

// The silent base answers success, so that a caller carries on without sound, and gives 0 as
// handle and volume. The closed sound answers failure, with -1 for Play. The entries run in order
// on the same two objects, so no answer may depend on what an earlier call, such as MuteAll or
// SetAudioVolume, left behind.
const Answer ANSWERS[] = {
    { "GetEnable", [](CSoundInterface& s) { return int(s.GetEnable()); }, 1, 0 },
    { "GetAudioVolume after SetAudioVolume(50)",
      [](CSoundInterface& s) { s.SetAudioVolume(50); return s.GetAudioVolume(); }, 0, 0 },
    { "GetMusicVolume after SetMusicVolume(50)",
      [](CSoundInterface& s) { s.SetMusicVolume(50); return s.GetMusicVolume(); }, 0, 0 },
    { "Cache", [](CSoundInterface& s) { return int(s.Cache(SoundNo(1), "sound001.wav")); }, 1, 0 },
    { "CacheMusic", [](CSoundInterface& s) { return int(s.CacheMusic("music010.ogg")); }, 1, 0 },
    { "Play", [](CSoundInterface& s) { return s.Play(SoundNo(1), 1.0f, 1.0f, false); }, 0, -1 },
    { "Play at a position",
      [](CSoundInterface& s) { return s.Play(SoundNo(1), Math::Vector(1, 2, 3), 1.0f, 1.0f, true); }, 0, -1 },
    { "FlushEnvelope", [](CSoundInterface& s) { return int(s.FlushEnvelope(SOME_HANDLE)); }, 1, 0 },
    { "AddEnvelope",
      [](CSoundInterface& s) { return int(s.AddEnvelope(SOME_HANDLE, 1.0f, 1.0f, 1.0f, SOUND_NEXT_STOP)); }, 1, 0 },
    { "Position", [](CSoundInterface& s) { return int(s.Position(SOME_HANDLE, Math::Vector())); }, 1, 0 },
    { "Frequency", [](CSoundInterface& s) { return int(s.Frequency(SOME_HANDLE, 2.0f)); }, 1, 0 },
    { "Stop", [](CSoundInterface& s) { return int(s.Stop(SOME_HANDLE)); }, 1, 0 },
    { "StopAll", [](CSoundInterface& s) { return int(s.StopAll()); }, 1, 0 },
    { "MuteAll", [](CSoundInterface& s) { return int(s.MuteAll(true)); }, 1, 0 },
    { "PlayMusic by rank", [](CSoundInterface& s) { return int(s.PlayMusic(10, true, 2.0f)); }, 1, 0 },
    { "PlayMusic by name", [](CSoundInterface& s) { return int(s.PlayMusic("music010.ogg", true, 2.0f)); }, 1, 0 },
    { "RestartMusic", [](CSoundInterface& s) { return int(s.RestartMusic()); }, 1, 0 },
    { "IsPlayingMusic", [](CSoundInterface& s) { return int(s.IsPlayingMusic()); }, 1, 0 },
    { "PlayPauseMusic", [](CSoundInterface& s) { return int(s.PlayPauseMusic("music010.ogg", true)); }, 1, 0 },
    { "the calls without a result",
      [](CSoundInterface& s)
      {
          // These return nothing to compare; the entry shows that they can be made on both objects
          // without a device.
          s.SetListener(Math::Vector(1, 2, 3), Math::Vector(1, 2, 4));
          s.FrameMove(0.1f);
          s.SuspendMusic();
          s.StopMusic(2.0f);
          s.StopPauseMusic();
          return 0;
      },
      0, 0 },
};

//! Keeps the calls the base class makes and fails the sounds it is told are missing
class CRecordingSound : public CSoundInterface
{
public:
    bool Cache(Sound sound, const std::string& filename) override
    {
        // The request is recorded before the answer is chosen, so a sound listed as missing still
        // counts as asked for.
        cached.emplace_back(sound, filename);
        return missing.count(sound) == 0;
    }
    bool CacheMusic(const std::string& filename) override
    {
        music.push_back(filename);
        // Failing each request shows that AddMusicFiles goes on to the next name after a failure.
        return false;
    }

    std::set<int> missing;
    std::vector<std::pair<int, std::string>> cached;
    std::vector<std::string> music;
};

class SoundInterfaceTest : public SoundTest
{
};

} // namespace

TEST_F(SoundInterfaceTest, SilentAndClosedSoundsAnswerTheirDefaults)
{
    // Files exist, so that a closed sound refuses for want of a device, not of a file.
    WriteSound(1);
    WriteMusic("music010.ogg", 0.5f);
    CSoundInterface silent;
    EXPECT_TRUE(silent.Create());

    for (const Answer& answer : ANSWERS)
    {
        SCOPED_TRACE(answer.call);
        EXPECT_EQ(answer.make(silent), answer.silent);
        // The fixture's sound has not been opened in this test: there is no call of Open, and
        // adding one would change these answers.
        EXPECT_EQ(answer.make(sound), answer.closed);
    }
    // The refused Cache and CacheMusic calls must not leave entries behind.
    EXPECT_TRUE(sound.m_sounds.empty());
    EXPECT_TRUE(sound.m_music.empty());
}

TEST_F(SoundInterfaceTest, CacheAllAsksForEveryFileAndWarnsOncePerMissingOne)
{
    CRecordingSound recording;
    // One sound early in the run and the very last: the first shows that caching goes on after a
    // failure, the other that the end of the range is reported too.
    recording.missing = { 5, 80 };
    recording.CacheAll();

    ASSERT_EQ(recording.cached.size(), 80u);
    // Sounds are numbered from 1 and the list from 0, so sound n is at index n - 1; the number in
    // the file name is padded to three digits.
    EXPECT_EQ(recording.cached[0], std::make_pair(1, std::string("sound001.wav")));
    EXPECT_EQ(recording.cached[41], std::make_pair(42, std::string("sound042.wav")));
    EXPECT_EQ(recording.cached[79], std::make_pair(80, std::string("sound080.wav")));
    EXPECT_EQ(LogText(), "[WARN]: Unable to load audio: sound005.wav\n"
                         "[WARN]: Unable to load audio: sound080.wav\n");

    recording.AddMusicFiles();   // its results are not looked at
    EXPECT_EQ(recording.music, (std::vector<std::string>{ "Intro1.ogg", "Intro2.ogg", "music010.ogg", "music011.ogg" }));
    // LogText hands out the text gathered since its previous call, so an empty result means that
    // the four failed music files logged nothing.
    EXPECT_EQ(LogText(), "");
}

TEST_F(SoundInterfaceTest, AMissingFileCostsOnlyItsSound)
{
    for (int n = 1; n <= SOUND_COUNT; ++n)
    {
        // Leaving out one file makes a single real load fail. The tones last 0.01 s to keep
        // writing and loading all the others quick.
        if (n != 5)
            WriteTone(data / "sounds" / SoundFileName(n), 0.01f, WAV);
    }
    Open();
    logger.SetLogLevel(LOG_WARN);
    sound.CacheAll();

    EXPECT_EQ(sound.m_sounds.size(), 79u);
    EXPECT_EQ(sound.m_sounds.count(SoundNo(5)), 0u);
    const std::string log = LogText();
    EXPECT_NE(log.find("[WARN]: Could not load file. Reason: "), std::string::npos) << log;
    EXPECT_NE(log.find("[WARN]: Unable to load audio: sound005.wav\n"), std::string::npos) << log;
    // The search begins just after the first sound005, so a second warning for that sound or one
    // for a later sound would be found.
    EXPECT_EQ(log.find("Unable to load audio: sound0", log.find("sound005") + 1), std::string::npos) << log;

    // The message expected from Play is at debug level, which the warning level set for CacheAll
    // would hold back.
    logger.SetLogLevel(LOG_DEBUG);
    EXPECT_EQ(sound.Play(SoundNo(5), 1.0f, 1.0f, false), -1);
    EXPECT_EQ(LogText(), "[DEBUG]: Sound 5 was not loaded!\n");
    EXPECT_NE(sound.Play(SoundNo(6), 1.0f, 1.0f, false), -1);
}
