// Tests of the data generator's synthesis: seamless loops and the byte-exact Ogg rewrite.
#include "datagen/audiofile.h"
#include "datagen/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{

using DataGen::Samples;

constexpr int RATE = 22050;

float Rms(const Samples& samples, size_t from, size_t count)
{
    double sum = 0.0;
    for (size_t i = from; i < from + count; ++i)
        sum += static_cast<double>(samples[i % samples.size()]) * samples[i % samples.size()];
    return static_cast<float>(std::sqrt(sum / count));
}

TEST(SynthTest, LoopsKeepTheirLevelAcrossTheSeam)
{
    struct Case
    {
        const char* name;
        std::function<Samples()> make;
        float window;     //!< seconds over which the level is measured
        float tolerance;  //!< how far a window's level may stray from the whole loop's
    };
    const Case cases[] = {
        // 47 Hz does not fit 1.5 s in whole periods: cut blindly, it would meet itself out of phase.
        {"steady low tone", [] { return DataGen::Tone(RATE, DataGen::Wave::SINE, 1.75f, 47.0f); }, 0.05f, 0.1f},
        {"steady tone a half period off",
         [] { return DataGen::Tone(RATE, DataGen::Wave::SAW, 1.75f, 441.0f); }, 0.05f, 0.1f},
        {"noise", [] {
             DataGen::CRandom random(7);
             return DataGen::Noise(RATE, 1.75f, random);
         }, 0.1f, 0.25f},
    };
    for (const Case& c : cases)
    {
        const Samples loop = DataGen::MakeLoop(c.make(), RATE, 0.25f);
        ASSERT_GT(loop.size(), static_cast<size_t>(RATE * 1.4)) << c.name;
        ASSERT_LE(loop.size(), static_cast<size_t>(RATE * 1.5)) << c.name;

        const float whole = Rms(loop, 0, loop.size());
        const size_t window = static_cast<size_t>(RATE * c.window);
        // Windows all round the loop, the seam (and the crossfade after it) included.
        for (size_t from = loop.size() - window; from < 2 * loop.size() - window; from += window / 2)
            EXPECT_NEAR(Rms(loop, from, window), whole, whole * c.tolerance) << c.name << " at " << from;

        // No step at the wrap larger than the sound's own steps.
        float largestStep = 0.0f;
        for (size_t i = 1; i < loop.size(); ++i)
            largestStep = std::max(largestStep, std::fabs(loop[i] - loop[i - 1]));
        EXPECT_LE(std::fabs(loop.front() - loop.back()), largestStep * 1.01f) << c.name;
    }
}

TEST(SynthTest, OggSerialRewriteRefusesWhatIsNoOggStream)
{
    // A minimal page: header, one segment of three bytes.
    std::vector<uint8_t> page = {'O', 'g', 'g', 'S', 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 0, 0, 0, 0,
                                 0, 0, 0, 0, 1, 3, 'a', 'b', 'c'};
    std::vector<uint8_t> rewritten = page;
    ASSERT_TRUE(DataGen::SetOggSerial(rewritten, 0x01020304u));
    EXPECT_EQ(rewritten[14], 0x04);
    EXPECT_EQ(rewritten[17], 0x01);
    // The CRC of the page with its checksum field zeroed (Ogg's CRC-32: no reflection, no
    // final inversion), little-endian, as every Ogg reader verifies it.
    const std::vector<uint8_t> checksum = {0x67, 0xf9, 0x98, 0xd4};
    EXPECT_EQ(std::vector<uint8_t>(rewritten.begin() + 22, rewritten.begin() + 26), checksum);

    struct Case
    {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<uint8_t> truncated(page.begin(), page.end() - 1);
    std::vector<uint8_t> garbageAfter = page;
    garbageAfter.push_back('x');
    std::vector<uint8_t> wrongMagic = page;
    wrongMagic[0] = 'P';
    const Case cases[] = {
        {"empty", {}},
        {"body cut short", truncated},
        {"bytes after the last page", garbageAfter},
        {"not a page", wrongMagic},
    };
    for (const Case& c : cases)
    {
        std::vector<uint8_t> bytes = c.bytes;
        EXPECT_FALSE(DataGen::SetOggSerial(bytes, 1)) << c.name;
    }
}

} // namespace
