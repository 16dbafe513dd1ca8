// One sound or music file decoded into an OpenAL buffer.
#include "sound/oalsound/buffer.h"

#include "common/logger.h"

#include <sndfile.h>

#include <climits>
#include <vector>

namespace
{

//! Samples read from the file per call: small enough for the stack of the decoder, large
//! enough that a music file takes few calls
const int READ_BLOCK = 4096;

//! The library takes mono or stereo 16-bit samples; other layouts would play garbled
const int MAX_CHANNELS = 2;

//! The most samples one buffer can take: the library's size of the data is an int of bytes
const sf_count_t MAX_SAMPLES = INT_MAX / static_cast<sf_count_t>(sizeof(short));

//! Why a file that opened cannot become a buffer; null when it can
const char* Unplayable(const SF_INFO& info)
{
    if (info.channels < 1 || info.channels > MAX_CHANNELS)
        return "only mono and stereo files are played";
    // A header may claim more than any file holds: the reserve must not trust it.
    if (info.frames < 0 || info.frames > MAX_SAMPLES / info.channels)
        return "the file claims more samples than a buffer can hold";
    return nullptr;
}

//! Appends every sample of the file; false when they would not fit one buffer
bool ReadSamples(SNDFILE* file, std::vector<short>& samples)
{
    short block[READ_BLOCK];
    sf_count_t read;
    while ((read = sf_read_short(file, block, READ_BLOCK)) > 0)
    {
        if (static_cast<sf_count_t>(samples.size()) + read > MAX_SAMPLES)
            return false;
        samples.insert(samples.end(), block, block + read);
    }
    return true;
}

} // namespace

Buffer::Buffer() = default;

Buffer::~Buffer()
{
    if (m_loaded)
    {
        alDeleteBuffers(1, &m_buffer);
        ALenum error = alGetError();
        if (error != AL_NO_ERROR)
            GetLogger()->Debug("Failed to unload buffer. Code %d\n", error);
    }
}

bool Buffer::LoadFromFile(const std::string& filename, Sound sound)
{
    CLogger* logger = GetLogger();
    m_sound = sound;
    logger->Debug("Loading audio file: %s\n", filename.c_str());

    SF_INFO info{};
    SNDFILE* file = sf_open(filename.c_str(), SFM_READ, &info);
    logger->Trace("  channels %d\n", info.channels);
    logger->Trace("  format %d\n", info.format);
    logger->Trace("  frames %d\n", static_cast<int>(info.frames));
    logger->Trace("  samplerate %d\n", info.samplerate);
    logger->Trace("  sections %d\n", info.sections);

    if (file == nullptr)
    {
        logger->Warn("Could not load file. Reason: %s\n", sf_strerror(nullptr));
        m_loaded = false;
        return false;
    }

    if (const char* reason = Unplayable(info))
    {
        logger->Warn("Could not load file. Reason: %s\n", reason);
        m_loaded = false;
        sf_close(file);
        return false;
    }

    alGenBuffers(1, &m_buffer);
    alGetError();
    if (m_buffer == 0)
    {
        logger->Warn("Could not create audio buffer\n");
        m_loaded = false;
        sf_close(file);
        return false;
    }

    std::vector<short> samples;
    samples.reserve(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
    const bool complete = ReadSamples(file, samples);
    sf_close(file);
    if (!complete)
    {
        logger->Warn("Could not load file. Reason: %s\n", "the file holds more samples than a buffer can hold");
        alDeleteBuffers(1, &m_buffer);
        alGetError();
        m_buffer = 0;
        m_loaded = false;
        return false;
    }

    alBufferData(m_buffer, info.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, samples.data(),
                 static_cast<ALsizei>(samples.size() * sizeof(short)), info.samplerate);
    alGetError();

    m_loaded = true;
    m_duration = static_cast<float>(info.frames) / static_cast<float>(info.samplerate);
    return true;
}

Sound Buffer::GetSoundType() const
{
    return m_sound;
}

ALuint Buffer::GetBuffer() const
{
    return m_buffer;
}

bool Buffer::IsLoaded() const
{
    return m_loaded;
}

float Buffer::GetDuration() const
{
    return m_duration;
}
