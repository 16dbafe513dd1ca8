// Writing sound effects (16-bit WAV) and music (Ogg Vorbis) through libsndfile, byte for byte the same every run.
#include "audiofile.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <stdexcept>

namespace DataGen
{

namespace
{

// Ogg page header layout: the fields this file touches.
constexpr size_t OGG_HEADER_SIZE = 27;      //!< fixed part of a page header, before the segment table
constexpr size_t OGG_SERIAL_OFFSET = 14;    //!< 32-bit little-endian stream serial number
constexpr size_t OGG_CHECKSUM_OFFSET = 22;  //!< 32-bit little-endian CRC of the whole page
constexpr size_t OGG_SEGMENTS_OFFSET = 26;  //!< number of entries in the segment table
constexpr uint32_t OGG_CRC_POLYNOMIAL = 0x04c11db7u;  //!< the CRC-32 polynomial, unreflected, as Ogg uses it

//! Largest 16-bit sample value: full scale
constexpr float PCM16_FULL_SCALE = 32767.0f;

uint32_t OggChecksum(const uint8_t* data, size_t size)
{
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i)
    {
        crc ^= static_cast<uint32_t>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ OGG_CRC_POLYNOMIAL : crc << 1;
    }
    return crc;
}

void PutLittleEndian32(uint8_t* target, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        target[i] = static_cast<uint8_t>(value >> (8 * i));
}

std::string SndfileError(SNDFILE* file, const std::string& path)
{
    return "cannot write " + path + ": " + sf_strerror(file);
}

//! Reads a whole file; throws on failure
std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::ifstream stream(path, std::ios::binary);
    if (!stream)
        throw std::runtime_error("cannot read back " + path);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream stream(path, std::ios::binary | std::ios::trunc);
    stream.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!stream)
        throw std::runtime_error("cannot write " + path);
}

//! Opens a sound file for writing, lets write fill it (it returns whether every frame went
//! out), and closes it; throws with libsndfile's reason on failure
template <typename Write>
void WriteSoundFile(const std::string& path, int format, int channels, int rate, Write write)
{
    SF_INFO info = {};
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    if (file == nullptr)
        throw std::runtime_error(SndfileError(nullptr, path));
    std::string error = write(file) ? "" : SndfileError(file, path);
    if (sf_close(file) != 0 && error.empty())
        error = "cannot finish " + path;
    if (!error.empty())
        throw std::runtime_error(error);
}

} // namespace

void WriteWav(const std::string& path, const Samples& samples, int rate)
{
    // Our own rounding and clamping: libsndfile's float conversion would wrap values past full scale.
    std::vector<short> pcm(samples.size());
    for (size_t i = 0; i < samples.size(); ++i)
        pcm[i] = static_cast<short>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * PCM16_FULL_SCALE));
    WriteSoundFile(path, SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, rate, [&pcm](SNDFILE* file) {
        return sf_write_short(file, pcm.data(), static_cast<sf_count_t>(pcm.size())) ==
               static_cast<sf_count_t>(pcm.size());
    });
}

void WriteOggVorbis(const std::string& path, const Samples& left, const Samples& right, int rate,
                    double quality, uint32_t serial)
{
    const size_t frames = std::min(left.size(), right.size());
    std::vector<float> interleaved(frames * 2);
    for (size_t i = 0; i < frames; ++i)
    {
        interleaved[2 * i] = std::clamp(left[i], -1.0f, 1.0f);
        interleaved[2 * i + 1] = std::clamp(right[i], -1.0f, 1.0f);
    }
    // One encoder at a time: libsndfile draws Ogg serial numbers from a static generator of its
    // own without a lock, so two threads encoding at once would race on it.
    static std::mutex encoder;
    std::lock_guard<std::mutex> lock(encoder);
    WriteSoundFile(path, SF_FORMAT_OGG | SF_FORMAT_VORBIS, 2, rate, [&](SNDFILE* file) {
        sf_command(file, SFC_SET_VBR_ENCODING_QUALITY, &quality, sizeof(quality));
        return sf_writef_float(file, interleaved.data(), static_cast<sf_count_t>(frames)) ==
               static_cast<sf_count_t>(frames);
    });

    std::vector<uint8_t> bytes = ReadBytes(path);
    if (!SetOggSerial(bytes, serial))
        throw std::runtime_error("libsndfile wrote no well-formed Ogg stream to " + path);
    WriteBytes(path, bytes);
}

bool SetOggSerial(std::vector<uint8_t>& bytes, uint32_t serial)
{
    size_t page = 0;
    while (page < bytes.size())
    {
        if (bytes.size() - page < OGG_HEADER_SIZE || std::memcmp(&bytes[page], "OggS", 4) != 0)
            return false;
        const size_t segments = bytes[page + OGG_SEGMENTS_OFFSET];
        if (bytes.size() - page < OGG_HEADER_SIZE + segments)
            return false;
        size_t bodySize = 0;
        for (size_t i = 0; i < segments; ++i)
            bodySize += bytes[page + OGG_HEADER_SIZE + i];
        const size_t pageSize = OGG_HEADER_SIZE + segments + bodySize;
        if (bytes.size() - page < pageSize)
            return false;

        PutLittleEndian32(&bytes[page + OGG_SERIAL_OFFSET], serial);
        PutLittleEndian32(&bytes[page + OGG_CHECKSUM_OFFSET], 0);
        PutLittleEndian32(&bytes[page + OGG_CHECKSUM_OFFSET], OggChecksum(&bytes[page], pageSize));
        page += pageSize;
    }
    return !bytes.empty();
}

} // namespace DataGen
