// One sound or music file decoded into an OpenAL buffer.
#include "sound/oalsound/buffer.h"

#include "common/logger.h"

#include <sndfile.h>

#include <vector>

namespace
{

//! Samples read from the file per call: small enough for the stack of the decoder, large
//! enough that a music file takes few calls
const int READ_BLOCK = 4096;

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
    short block[READ_BLOCK];
    sf_count_t read;
    while ((read = sf_read_short(file, block, READ_BLOCK)) != 0)
        samples.insert(samples.end(), block, block + read);
    sf_close(file);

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
