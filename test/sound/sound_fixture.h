// What the sound tests share: the audio library's test configuration, generated sound files,
// the recording of the mix, and the sound object with its tables opened.
#pragma once

#include "app/gamedata.h"
#include "common/logger.h"
#include "sound/oalsound/alsound.h"
#include "sound/oalsound/buffer.h"
#include "sound/oalsound/channel.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <sndfile.h>

#include <string>
#include <vector>

namespace SoundTestSupport
{

//! The most sources the audio library gives one device in these tests: small, so that the
//! effect table fills up after a few sounds
const int SOURCE_LIMIT = 8;

//! Sample rate of the generated files, Hz
const int FILE_RATE = 22050;

//! Peak of the generated tones, of a full scale of 1
const float TONE_PEAK = 0.5f;

//! The file the audio library writes its mix to; complete once the device is closed
std::string MixFile();

//! Writes a 440 Hz tone of \a seconds in the libsndfile \a format (WAV, Ogg Vorbis ...)
void WriteTone(const boost::filesystem::path& path, float seconds, int format, int channels = 1);
const int WAV = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
const int OGG = SF_FORMAT_OGG | SF_FORMAT_VORBIS;

//! The peak of each channel of the mix, left and right; -1 when there is no stereo mix
struct Peaks
{
    float left = -1.0f;
    float right = -1.0f;
};
Peaks MixPeaks();

//! Opens the sound object's tables
class CTestSound : public ALSound
{
public:
    using ALSound::CheckChannel;
    using ALSound::m_channels;
    using ALSound::m_channelsLimit;
    using ALSound::m_currentMusic;
    using ALSound::m_music;
    using ALSound::m_oldMusic;
    using ALSound::m_pauseFadeTime;
    using ALSound::m_sounds;
    using ALSound::m_suspendedMusic;

    //! The channel a handle names
    Channel* ChannelOf(int handle)
    {
        auto it = m_channels.find(static_cast<int>(static_cast<unsigned int>(handle) & CHANNEL_HANDLE_HALF_MASK));
        return it == m_channels.end() ? nullptr : it->second;
    }
};

//! The file of sound \a n: "sound" + the number in three digits + ".wav"
std::string SoundFileName(int n);

//! A sound number as the game cites it
inline Sound SoundNo(int n)
{
    return static_cast<Sound>(n);
}

/**
 * A data directory of the test's own files ("sounds", "music"), the logger writing to a file
 * the test reads back, and an opened sound object.
 */
class SoundTest : public ::testing::Test
{
protected:
    SoundTest();
    ~SoundTest() override;

    //! Writes sound \a n's file: a tone of \a seconds
    void WriteSound(int n, float seconds = 0.5f);
    //! Writes a music file: a stereo Ogg tone of \a seconds
    void WriteMusic(const std::string& name, float seconds = 5.0f);
    //! Opens the sound object and caches the sounds named
    void Open(const std::vector<int>& sounds = {});

    //! Everything logged since the last call
    std::string LogText();

    boost::filesystem::path root;    // removed with the fixture
    boost::filesystem::path data;    // the data directory
    CLogger logger;
    CGameData gameData;
    CTestSound sound;

private:
    std::string m_logPath;
};

} // namespace SoundTestSupport
