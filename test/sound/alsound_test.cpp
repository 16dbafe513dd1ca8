// The OpenAL sound: device, effect cache and channels, pause music, and real output.
#include "sound/oalsound/alsound.h"

#include "app/gamedata.h"
#include "common/logger.h"
#include "sound/oalsound/channel.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <thread>

namespace
{

//! Sample rate of the test files, Hz
const int RATE = 22050;

//! Writes a sine tone of \a seconds; \a format: SF_FORMAT_WAV | SF_FORMAT_PCM_16 or an Ogg Vorbis
void WriteTone(const boost::filesystem::path& path, float seconds, int format, int channels = 1)
{
    // The structure is zeroed first, so the fields not set below hold zero when the library reads
    // it.
    SF_INFO info{};
    info.samplerate = RATE;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    // A fatal failure here leaves only this helper; the calling test goes on without the file.
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    const int frames = static_cast<int>(seconds * RATE);
    // Samples are interleaved by frame: frame i of channel c lies at i * channels + c. A stereo
    // file gets the same tone on both sides, 440 Hz with a peak of 12000 out of 32767.
    std::vector<short> samples(frames * channels);
    for (int i = 0; i < frames; ++i)
    {
        for (int c = 0; c < channels; ++c)
            samples[i * channels + c] = static_cast<short>(12000 * std::sin(i * 2.0 * M_PI * 440.0 / RATE));
    }
    // The count is in frames, not in single samples; a frame holds one sample for each channel.
    sf_writef_short(file, samples.data(), frames);
    sf_close(file);
}

//! Opens the members that hold the channels and the music
class CTestSound : public ALSound
{
public:
    using ALSound::m_channels;
    using ALSound::m_currentMusic;
    using ALSound::m_suspendedMusic;
    using ALSound::m_oldMusic;
    using ALSound::m_pauseFadeTime;
    using ALSound::PlayMusic;
};

// Gives each test a data directory of its own under the temporary directory, with the sounds and
// music folders the sound code reads from. The tests write tones there, open a CTestSound and then
// look at its channels and music. Time for fades is passed in through FrameMove(), while the
// channels play in real time, so only a test that needs a sound to end has to sleep.
class SoundTest : public ::testing::Test
{
protected:
    SoundTest()
    {
        // create_directories also makes root and data, which do not exist yet. The members are
        // initialised before this body runs, so the paths are ready.
        boost::filesystem::create_directories(data / "sounds");
        boost::filesystem::create_directories(data / "music");
        gameData.SetDataDir(data.string());
    }
    // A test's own sound object is a local and is gone before the fixture is destroyed, so its
    // files are removed after it has closed.
    ~SoundTest() override { boost::filesystem::remove_all(root); }

    // The full path of an effect file, with the number padded to three digits: 5 gives
    // sound005.wav. Inside the fixture this method hides the type of the same name, hence ::Sound
    // in the tests.
    std::string Sound(int n) const
    {
        char name[32];
        std::snprintf(name, sizeof(name), "sound%03d.wav", n);
        return (data / "sounds" / name).string();
    }

    CLogger logger;
    // Members are initialised in the order of their declaration, so root must stay before data,
    // which is built from it.
    boost::filesystem::path root = boost::filesystem::path(::testing::TempDir()) /
                                   boost::filesystem::unique_path("sound-%%%%-%%%%");
    boost::filesystem::path data = root / "data";
    CGameData gameData;
};

} // namespace

// Create() is never called here. The effect file does exist, so the refusal comes from the missing
// device and not from a missing file. The last three calls return nothing to check; the test only
// asks that they come back.
TEST_F(SoundTest, ClosedSoundRefusesEverything)
{
    WriteTone(Sound(1), 0.1f, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    CTestSound sound;
    EXPECT_FALSE(sound.Cache(static_cast<::Sound>(1), "sound001.wav"));   // no buffer without a device
    EXPECT_EQ(sound.Play(static_cast<::Sound>(1), Math::Vector()), -1);
    EXPECT_FALSE(sound.PlayPauseMusic("music010.ogg", true));
    sound.StopPauseMusic();
    sound.FrameMove(0.1f);
    sound.SetListener(Math::Vector(1, 2, 3), Math::Vector(1, 2, 4));
}

TEST_F(SoundTest, CacheAllWarnsOncePerMissingFile)
{
    for (int n = 1; n <= SOUND_COUNT; ++n)
    {
        if (n != 5)
            WriteTone(Sound(n), 0.01f, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    }
    CTestSound sound;
    ASSERT_TRUE(sound.Create());

    // Capturing starts after Create(), so messages from opening the device stay out of the text,
    // which is compared as a whole: one more warning, or a repeated one, fails the test.
    testing::internal::CaptureStderr();
    sound.CacheAll();
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_EQ(log, "[WARN]: Could not load file. Reason: System error : No such file or directory.\n"
                   "[WARN]: Unable to load audio: sound005.wav\n");
    EXPECT_EQ(sound.Play(static_cast<::Sound>(5), Math::Vector()), -1);
    // One missing file does not spoil the rest: a sound with another number still gets a channel.
    EXPECT_NE(sound.Play(static_cast<::Sound>(80), Math::Vector()), -1);
}

// A handle joins two numbers: the upper bits count the uses of a channel, the lower 16 are its
// key. The first two are 65537 and 65538; when channel 1 is used again its counter is 2 and the
// handle is 131073, so the old handle no longer equals the current one.
TEST_F(SoundTest, ChannelsAreMadeOnDemandAndReusedWithNewHandles)
{
    WriteTone(Sound(1), 0.05f, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    CTestSound sound;
    ASSERT_TRUE(sound.Create());
    ASSERT_TRUE(sound.Cache(static_cast<::Sound>(1), "sound001.wav"));

    EXPECT_EQ(sound.Play(static_cast<::Sound>(1), Math::Vector()), (1 << 16) | 1);
    EXPECT_EQ(sound.Play(static_cast<::Sound>(1), Math::Vector()), (1 << 16) | 2);   // the first still plays
    EXPECT_EQ(sound.m_channels.size(), 2u);

    // Both have ended: the first channel in key order plays again, under a new counter
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    // The tone lasts 50 ms and the wait 400 ms, so both channels are free by now and no third one
    // is made.
    EXPECT_EQ(sound.Play(static_cast<::Sound>(1), Math::Vector()), (2 << 16) | 1);
    EXPECT_EQ(sound.m_channels.size(), 2u);

    EXPECT_EQ(sound.Play(static_cast<::Sound>(2), Math::Vector()), -1);   // never cached
}

// The tones last five seconds so that neither ends by itself during the test; the fades advance
// only by the times given to FrameMove().
TEST_F(SoundTest, PauseMusicFadesTheGameMusicOutAndBringsItBack)
{
    WriteTone(data / "music" / "music010.ogg", 5.0f, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2);
    WriteTone(data / "music" / "music011.ogg", 5.0f, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2);
    CTestSound sound;
    ASSERT_TRUE(sound.Create());
    sound.AddMusicFiles();

    ASSERT_TRUE(sound.PlayMusic("music011.ogg", true, 2.0f));
    Channel* game = sound.m_currentMusic;

    testing::internal::CaptureStderr();
    // Debug level is switched on just around this call so that the line about the cache reaches
    // the captured output. It shows that AddMusicFiles() had already loaded the file.
    logger.SetLogLevel(LOG_DEBUG);
    EXPECT_TRUE(sound.PlayPauseMusic("music010.ogg", true));
    logger.SetLogLevel(LOG_INFO);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Music loaded from cache\n"), std::string::npos);
    EXPECT_EQ(sound.m_suspendedMusic, game);
    ASSERT_NE(sound.m_currentMusic, nullptr);
    EXPECT_TRUE(sound.m_currentMusic->IsPlaying());

    // The fade takes two seconds: after one the volume is 1 - 1/2 = 0.5, after two it is 0.
    sound.FrameMove(1.0f);
    EXPECT_NEAR(game->GetVolume(), 0.5f, 1e-4);
    sound.FrameMove(1.0f);
    EXPECT_NEAR(game->GetVolume(), 0.0f, 1e-4);
    EXPECT_TRUE(game->IsPlaying());   // paused only the frame after the fade has run out
    sound.FrameMove(0.1f);
    EXPECT_FALSE(game->IsPlaying());

    // The pointer is kept because StopPauseMusic() makes the game music current again and moves
    // this channel to m_oldMusic.
    Channel* pause = sound.m_currentMusic;
    sound.StopPauseMusic();
    EXPECT_EQ(sound.m_currentMusic, game);
    EXPECT_TRUE(game->IsPlaying());
    // The game music returns at full volume at once, without fading in.
    EXPECT_NEAR(game->GetVolume(), 1.0f, 1e-4);
    ASSERT_EQ(sound.m_oldMusic.size(), 1u);
    EXPECT_EQ(sound.m_oldMusic.front().music, pause);   // fades out over two seconds

    // Two seconds use up the fade, and one more short frame follows before the list is checked, as
    // with the game music above.
    sound.FrameMove(1.0f);
    sound.FrameMove(1.0f);
    sound.FrameMove(0.1f);
    EXPECT_TRUE(sound.m_oldMusic.empty());
}

TEST_F(SoundTest, PauseMusicWithoutGameMusicJustPlays)
{
    WriteTone(data / "music" / "music010.ogg", 1.0f, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2);
    CTestSound sound;
    ASSERT_TRUE(sound.Create());

    EXPECT_TRUE(sound.PlayPauseMusic("music010.ogg", false));   // not cached: loaded now
    Channel* pause = sound.m_currentMusic;
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(sound.m_suspendedMusic, nullptr);
    EXPECT_EQ(sound.m_pauseFadeTime, 0.0f);

    sound.StopPauseMusic();   // nothing was suspended: the music plays on
    EXPECT_EQ(sound.m_currentMusic, pause);
    EXPECT_TRUE(pause->IsPlaying());
}

// The game music is interrupted halfway through its fade. It must come back playing and at full
// volume, not at the volume the fade had reached.
TEST_F(SoundTest, EarlyStopOfThePauseMusicKeepsTheGameMusicWhereItWas)
{
    WriteTone(data / "music" / "music010.ogg", 5.0f, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2);
    WriteTone(data / "music" / "music011.ogg", 5.0f, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2);
    CTestSound sound;
    ASSERT_TRUE(sound.Create());
    ASSERT_TRUE(sound.PlayMusic("music011.ogg", true, 2.0f));
    Channel* game = sound.m_currentMusic;

    sound.PlayPauseMusic("music010.ogg", true);
    sound.PlayPauseMusic("music010.ogg", true);   // a second pause music replaces the first
    // The suspended music is still the game music. The first pause music goes to m_oldMusic
    // instead; were it suspended in its place, StopPauseMusic() would bring back the wrong one.
    EXPECT_EQ(sound.m_suspendedMusic, game);
    EXPECT_EQ(sound.m_oldMusic.size(), 1u);

    sound.FrameMove(1.0f);
    sound.StopPauseMusic();
    EXPECT_EQ(sound.m_currentMusic, game);
    EXPECT_TRUE(game->IsPlaying());
    EXPECT_NEAR(game->GetVolume(), 1.0f, 1e-4);
}

//! Loudness of each channel of a recorded stereo file
std::pair<double, double> ChannelLoudness(const std::string& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    // A negative pair marks a recording that cannot be read or is not stereo; the caller's check
    // for a value above 0 then fails, as it does for silence.
    if (file == nullptr || info.channels != 2)
        return { -1.0, -1.0 };
    std::vector<float> samples(static_cast<size_t>(info.frames) * 2);
    sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    double left = 0.0;
    double right = 0.0;
    // Left and right alternate, left first. The squares are summed without dividing by the length,
    // which is enough here because both sides have the same number of samples and only their ratio
    // counts.
    for (size_t i = 0; i + 1 < samples.size(); i += 2)
    {
        left += samples[i] * samples[i];
        right += samples[i + 1] * samples[i + 1];
    }
    return { left, right };
}

TEST_F(SoundTest, PositionedSoundIsHeardOnItsSide)
{
    // The tone is mono on purpose: OpenAL places only mono buffers in space and plays stereo ones
    // without regard to position.
    WriteTone(Sound(1), 1.0f, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    // The audio library reads its driver once per process: the recording runs in a new process
    // of this test, which takes the recording's name from the first one.
    const char* const RECORDING = "MORVANE_TEST_SOUND_RECORDING";
    // In the first process the variable is not set and the path lies in its own directory. The new
    // process runs this test from the start with another random root, and takes the inherited path
    // so that both mean the same recording.
    const char* inherited = std::getenv(RECORDING);
    const std::string output = inherited != nullptr ? inherited : (root / "out.wav").string();
    setenv(RECORDING, output.c_str(), 1);
    const std::string config = (root / "alsoft.conf").string();
    std::ofstream(config) << "[wave]\nfile = " << output << "\n";

    // The threadsafe style starts the test program anew for the statement below instead of only
    // forking, which gives the library a fresh start.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The driver variables are set before Create(), which is when they matter. The inner block
    // destroys the sound before std::exit, since exit does not run the destructors of locals. Code
    // 2 means no device or no effect, 3 a refused Play(). In OpenAL's own right-handed axes +x
    // would be on the left of this view, so the test also notices a missing change of axes.
    EXPECT_EXIT(
        {
            setenv("ALSOFT_DRIVERS", "wave", 1);
            setenv("ALSOFT_CONF", config.c_str(), 1);
            int code = 0;
            {
                CTestSound sound;
                if (!sound.Create() || !sound.Cache(static_cast<::Sound>(1), "sound001.wav"))
                    std::exit(2);
                // Looking along +z with the world's y up: +x is on the right
                sound.SetListener(Math::Vector(0, 0, 0), Math::Vector(0, 0, 10));
                if (sound.Play(static_cast<::Sound>(1), Math::Vector(4, 0, 3)) == -1)
                    code = 3;
                std::this_thread::sleep_for(std::chrono::milliseconds(400));
            }   // closing the device completes the file
            std::exit(code);
        },
        ::testing::ExitedWithCode(0), "");

    const auto loudness = ChannelLoudness(output);
    ASSERT_GT(loudness.second, 0.0) << "no recording";
    // The values are sums of squares, so four times the loudness means about twice the amplitude
    // on the right.
    EXPECT_GT(loudness.second, 4.0 * loudness.first);
}
