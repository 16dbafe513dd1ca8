// Sound files decoded into buffers, the files that are refused, and one channel on its own.
#include "sound/sound_fixture.h"

#include <cstdio>
#include <fstream>

using namespace SoundTestSupport;

namespace
{

namespace fs = boost::filesystem;

// Each test starts with Open(), since Buffer and Channel work through OpenAL calls. Tests write
// files into the data directory, load them straight into a Buffer and examine it, or attach it to
// a Channel, without going through the sound object's cache.
class SoundBufferTest : public SoundTest
{
protected:
    SoundBufferTest() { Open(); }
};

//! Makes a lossless file whose header claims \a frames frames while it holds a tenth of a
//! second: the total in the stream header is the low 36 bits of the big-endian 64-bit word
//! that follows the sample-rate word, 18 bytes into the file
void WriteLyingLosslessFile(const fs::path& path, unsigned long long frames)
{
    // The file starts out valid, so the frame count patched below is the only thing wrong with it.
    WriteTone(path, 0.1f, SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    std::fstream file(path.string(), std::ios::in | std::ios::out | std::ios::binary);
    unsigned char word[8];
    file.seekg(18);
    file.read(reinterpret_cast<char*>(word), sizeof(word));
    unsigned long long value = 0;
    for (unsigned char byte : word)
        value = (value << 8) | byte;
    // Only the low 36 bits are replaced. The upper 28 hold the sample rate, the channel count and
    // the sample size and must survive, or the file would be refused for another reason.
    const unsigned long long totalMask = (1ULL << 36) - 1;
    value = (value & ~totalMask) | (frames & totalMask);
    // The bytes go back from the last to the first, which restores the big-endian order they were
    // read in.
    for (int i = 7; i >= 0; --i, value >>= 8)
        word[i] = static_cast<unsigned char>(value & 0xff);
    // A file stream needs a seek between reading and writing, and the read has moved the position
    // past the word.
    file.seekp(18);
    file.write(reinterpret_cast<const char*>(word), sizeof(word));
}

} // namespace

TEST_F(SoundBufferTest, FilesBecomeSixteenBitBuffersOfTheirLayout)
{
    struct Case
    {
        const char* name;
        const char* file;
        int format;
        int channels;
        float seconds;
    };
    const Case cases[] = {
        { "mono WAV", "mono.wav", WAV, 1, 0.5f },
        { "stereo Ogg Vorbis", "stereo.ogg", OGG, 2, 1.25f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        WriteTone(data / c.file, c.seconds, c.format, c.channels);
        Buffer buffer;
        ASSERT_TRUE(buffer.LoadFromFile((data / c.file).string(), SoundNo(7)));
        EXPECT_TRUE(buffer.IsLoaded());
        EXPECT_EQ(buffer.GetSoundType(), SoundNo(7));
        // The tolerance covers a duration that is computed from a whole number of frames.
        EXPECT_NEAR(buffer.GetDuration(), c.seconds, 0.001f);

        ALint channels = 0;
        ALint bits = 0;
        ALint size = 0;
        alGetBufferi(buffer.GetBuffer(), AL_CHANNELS, &channels);
        alGetBufferi(buffer.GetBuffer(), AL_BITS, &bits);
        alGetBufferi(buffer.GetBuffer(), AL_SIZE, &size);
        EXPECT_EQ(channels, c.channels);
        EXPECT_EQ(bits, 16);
        // Frames times channels times two bytes per sample: the stereo case has 1.25 * FILE_RATE
        // frames of 4 bytes each, the mono case 0.5 * FILE_RATE frames of 2.
        EXPECT_EQ(size, static_cast<int>(c.seconds * FILE_RATE) * c.channels * 2);
    }
}

TEST_F(SoundBufferTest, FilesThatCannotPlayAreRefusedWithTheirReason)
{
    WriteTone(data / "three.wav", 0.1f, WAV, 3);
    // 2^31 is one more than the largest signed 32-bit number; as 16-bit mono samples it would be 4
    // GiB.
    WriteLyingLosslessFile(data / "lying.flac", 1ULL << 31);
    std::ofstream(data / "text.wav") << "not a sound\n";

    struct Case
    {
        const char* name;
        const char* file;
        const char* reason;
    };
    // The reason for the text file is left open, because its wording belongs to the sound library;
    // the other rows ask for a definite phrase.
    const Case cases[] = {
        { "missing", "none.wav", "No such file" },
        { "not a sound file", "text.wav", "Reason: " },
        { "three channels", "three.wav", "only mono and stereo files are played" },
        { "a header claiming 2^31 frames", "lying.flac", "claims more samples than a buffer can hold" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Buffer buffer;
        EXPECT_FALSE(buffer.LoadFromFile((data / c.file).string(), SoundNo(1)));
        EXPECT_FALSE(buffer.IsLoaded());
        EXPECT_EQ(buffer.GetBuffer(), 0u);   // no library buffer was made for it
        const std::string log = LogText();
        EXPECT_NE(log.find("[WARN]: Could not load file. Reason: "), std::string::npos) << log;
        EXPECT_NE(log.find(c.reason), std::string::npos) << log;
    }

    // Through the cache, such a file is one more that cannot be loaded.
    fs::copy_file(data / "three.wav", data / "sounds" / "sound003.wav");
    // The refusal passes up through Cache(), and the number stays without a buffer, so Play() has
    // no handle to give.
    EXPECT_FALSE(sound.Cache(SoundNo(3), "sound003.wav"));
    EXPECT_EQ(sound.Play(SoundNo(3), 1.0f, 1.0f, false), -1);
}

TEST_F(SoundBufferTest, ChannelKeepsItsGainOnANegativeVolumeAndCountsItsUses)
{
    WriteTone(data / "tone.wav", 0.5f, WAV);
    // The buffer is declared before the channel and so outlives it, even when an assertion ends
    // the test early; OpenAL does not delete a buffer that is still attached to a source.
    Buffer buffer;
    ASSERT_TRUE(buffer.LoadFromFile((data / "tone.wav").string(), SoundNo(1)));

    Channel channel;
    // Ready and loaded are separate states: a new channel can be used, but has no buffer yet, and
    // its sound type is -1.
    ASSERT_TRUE(channel.IsReady());
    EXPECT_FALSE(channel.IsLoaded());
    EXPECT_FALSE(channel.SetVolume(0.5f));   // nothing to play yet
    EXPECT_EQ(channel.GetSoundType(), SoundNo(-1));

    ASSERT_TRUE(channel.SetBuffer(&buffer));
    EXPECT_EQ(channel.GetSoundType(), SoundNo(1));
    EXPECT_FLOAT_EQ(channel.GetInitFrequency(), 1.0f);
    EXPECT_FLOAT_EQ(channel.GetDuration(), 0.5f);
    EXPECT_TRUE(channel.SetVolume(0.4f));
    // A negative volume is refused and not clamped to 0, so the gain of 0.4 set just before stays.
    EXPECT_FALSE(channel.SetVolume(-0.1f));
    EXPECT_FLOAT_EQ(channel.GetVolume(), 0.4f);

    const int id = channel.GetId();
    channel.Reset();
    // Reset() moves the id on by one, so whoever kept the old id can tell that the channel has
    // passed to another use.
    EXPECT_EQ(channel.GetId(), id + 1);

    EXPECT_TRUE(channel.SetBuffer(nullptr));   // detaches
    EXPECT_FALSE(channel.IsLoaded());
    // Detaching counts as a success, but leaves the channel with nothing to play, as it was at the
    // start.
    EXPECT_FALSE(channel.Play());
}
