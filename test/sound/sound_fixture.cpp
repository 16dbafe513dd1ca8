// The sound tests' audio configuration, generated files and mix recording.
#include "sound/sound_fixture.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace SoundTestSupport
{

namespace
{

namespace fs = boost::filesystem;

//! A folder of this process for the configuration and the mix
fs::path ProcessFolder()
{
    return fs::path(::testing::TempDir()) / ("morvane-sound-" + std::to_string(getpid()));
}

/**
 * The audio library reads its configuration once per process, at its first call, so it is
 * written before any test: the "wave" driver mixes into a file the tests read back (headless
 * like the null driver), and a small source limit lets a few sounds fill the effect table.
 */
class AudioConfiguration : public ::testing::Environment
{
public:
    void SetUp() override
    {
        fs::create_directories(ProcessFolder());
        const std::string config = (ProcessFolder() / "alsoft.conf").string();
        std::ofstream(config) << "[general]\n"
                              << "drivers = wave\n"
                              << "channels = stereo\n"
                              << "sources = " << SOURCE_LIMIT << "\n"
                              << "hrtf = false\n"
                              << "[wave]\n"
                              << "file = " << MixFile() << "\n";
        setenv("ALSOFT_CONF", config.c_str(), 1);
        // The test run names the null driver for every test; these record instead.
        setenv("ALSOFT_DRIVERS", "wave", 1);
    }

    void TearDown() override
    {
        boost::system::error_code error;
        fs::remove_all(ProcessFolder(), error);
    }
};

::testing::Environment* const g_audioConfiguration =
    ::testing::AddGlobalTestEnvironment(new AudioConfiguration);

} // namespace

std::string MixFile()
{
    return (ProcessFolder() / "mix.wav").string();
}

void WriteTone(const boost::filesystem::path& path, float seconds, int format, int channels)
{
    SF_INFO info{};
    info.samplerate = FILE_RATE;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr) << sf_strerror(nullptr);
    const int frames = static_cast<int>(seconds * FILE_RATE);
    std::vector<float> samples(static_cast<size_t>(frames) * channels);
    for (int i = 0; i < frames; ++i)
    {
        for (int c = 0; c < channels; ++c)
            samples[i * channels + c] = TONE_PEAK * static_cast<float>(std::sin(i * 2.0 * M_PI * 440.0 / FILE_RATE));
    }
    sf_writef_float(file, samples.data(), frames);
    sf_close(file);
}

Peaks MixPeaks()
{
    Peaks peaks;
    SF_INFO info{};
    SNDFILE* file = sf_open(MixFile().c_str(), SFM_READ, &info);
    if (file == nullptr)
        return peaks;
    if (info.channels == 2)
    {
        std::vector<float> samples(static_cast<size_t>(info.frames) * 2);
        sf_readf_float(file, samples.data(), info.frames);
        peaks.left = 0.0f;
        peaks.right = 0.0f;
        for (size_t i = 0; i + 1 < samples.size(); i += 2)
        {
            peaks.left = std::max(peaks.left, std::fabs(samples[i]));
            peaks.right = std::max(peaks.right, std::fabs(samples[i + 1]));
        }
    }
    sf_close(file);
    return peaks;
}

SoundTest::SoundTest()
{
    root = fs::path(::testing::TempDir()) / fs::unique_path("sound-%%%%-%%%%-%%%%");
    data = root / "data";
    fs::create_directories(data / "sounds");
    fs::create_directories(data / "music");
    gameData.SetDataDir(data.string());
    m_logPath = (root / "log.txt").string();
    logger.SetOutputFile(m_logPath);
    logger.SetLogLevel(LOG_DEBUG);
}

SoundTest::~SoundTest()
{
    logger.Close();
    boost::system::error_code error;
    fs::remove_all(root, error);
}

std::string SoundFileName(int n)
{
    char name[32];
    std::snprintf(name, sizeof(name), "sound%03d.wav", n);
    return name;
}

void SoundTest::WriteSound(int n, float seconds)
{
    WriteTone(data / "sounds" / SoundFileName(n), seconds, WAV);
}

void SoundTest::WriteMusic(const std::string& name, float seconds)
{
    WriteTone(data / "music" / name, seconds, OGG, 2);
}

void SoundTest::Open(const std::vector<int>& sounds)
{
    ASSERT_TRUE(sound.Create());
    for (int n : sounds)
    {
        WriteSound(n);
        ASSERT_TRUE(sound.Cache(SoundNo(n), SoundFileName(n)));
    }
    LogText();
}

std::string SoundTest::LogText()
{
    logger.Close();
    std::ifstream in(m_logPath);
    std::stringstream text;
    text << in.rdbuf();
    logger.SetOutputFile(m_logPath);
    return text.str();
}

} // namespace SoundTestSupport
