// One OpenAL source: plays one buffer with a position, gain and pitch, and its envelope steps.
#include "sound/oalsound/channel.h"

#include "common/logger.h"
#include "sound/oalsound/buffer.h"

namespace
{

//! Distances of every source: full loudness within the reference distance, silence beyond
//! the maximum (with the clamped linear model the sound object selects)
const float REFERENCE_DISTANCE = 10.0f;
// In the clamped linear model the gain falls evenly between the two distances: with the default
// rolloff of 1, a source at 60 gets 1 - (60 - 10) / (110 - 10) = 0.5.
const float MAXIMUM_DISTANCE = 110.0f;

//! Both directions of the play offset fail with the same line
const char* const CURRENT_TIME_FAILURE = "Could not get source current play time. Code: %d\n";

//! The library's code of the last call: 0 when it succeeded
ALenum LastError()
{
    // Reading the code also clears it, so a second call would return AL_NO_ERROR. Callers that
    // test it keep it in a local first.
    return alGetError();
}

//! Sets a float parameter of a source; \a failure (our own text) takes the value and the code
bool SetSourceFloat(ALuint source, ALenum parameter, float value, const char* failure)
{
    alSourcef(source, parameter, value);
    ALenum error = LastError();
    if (error != AL_NO_ERROR)
    {
        // The text must hold a %f and then a %d, in the order the two arguments are passed.
        GetLogger()->Debug(failure, value, error);
        return false;
    }
    return true;
}

//! Logs the library's code of a failed call at \a level; \a failure (our own text) takes it
void LogFailure(LogLevel level, const char* failure, ALenum error)
{
    if (level == LOG_WARN)
        GetLogger()->Warn(failure, error);
    else
        GetLogger()->Debug(failure, error);
}

//! A float parameter of a source; 0 on error, logged at \a level
float GetSourceFloat(ALuint source, ALenum parameter, LogLevel level, const char* failure)
{
    ALfloat value = 0.0f;
    alGetSourcef(source, parameter, &value);
    ALenum error = LastError();
    if (error != AL_NO_ERROR)
    {
        LogFailure(level, failure, error);
        return 0.0f;
    }
    return value;
}

} // namespace

Channel::Channel()
{
    // The constructor does not throw when the library refuses: the channel is left not ready, and
    // the methods that touch the source then return before calling the library. The creator has to
    // ask IsReady.
    alGenSources(1, &m_source);
    ALenum error = LastError();
    if (error != AL_NO_ERROR)
    {
        GetLogger()->Debug("Failed to create sound source. Code: %d\n", error);
        m_ready = false;
    }
    else
    {
        m_ready = true;
    }
}

Channel::~Channel()
{
    if (!m_ready)
        return;
    alSourceStop(m_source);
    // The source lets go of the buffer but does not delete it, as that is the owner's task. The
    // library refuses to delete a buffer that is still attached to a source.
    alSourcei(m_source, AL_BUFFER, 0);
    alDeleteSources(1, &m_source);
    ALenum error = LastError();
    if (error != AL_NO_ERROR)
        GetLogger()->Debug("Failed to delete sound source. Code: %d\n", error);
}

bool Channel::IsReady() const
{
    return m_ready;
}

bool Channel::IsLoaded() const
{
    return m_buffer != nullptr;
}

bool Channel::SetBuffer(Buffer* buffer)
{
    if (!m_ready)
        return false;

    // The library refuses to change the buffer of a playing or paused source, so it is stopped
    // first. This has to come before m_buffer changes: with m_buffer already null, Stop would
    // return without stopping anything.
    Stop();
    m_buffer = buffer;
    if (buffer == nullptr)
    {
        alSourcei(m_source, AL_BUFFER, 0);
        return true;
    }

    alSourcei(m_source, AL_BUFFER, buffer->GetBuffer());
    ALenum error = LastError();
    if (error != AL_NO_ERROR)
    {
        GetLogger()->Warn("Could not set sound buffer. Code: %d\n", error);
        return false;
    }
    // The source keeps the pitch of the sound it played before; the new one starts from its own,
    // which every later frequency of this sound multiplies.
    SetFrequency(1.0f);
    // Both pitch calls refuse a channel without a buffer, so they can only follow the assignment
    // of m_buffer. The stored value is normally 1, or 0 when the pitch cannot be read back.
    m_initFrequency = GetFrequency();
    return true;
}

bool Channel::Play()
{
    if (!m_ready || m_buffer == nullptr)
        return false;

    // The loop flag reaches the source only here, so a SetLoop during playback has no effect until
    // the next Play.
    alSourcei(m_source, AL_LOOPING, m_loop ? AL_TRUE : AL_FALSE);
    alSourcef(m_source, AL_REFERENCE_DISTANCE, REFERENCE_DISTANCE);
    alSourcef(m_source, AL_MAX_DISTANCE, MAXIMUM_DISTANCE);
    // A paused source goes on from where it was paused; one that is already playing starts again
    // from the beginning.
    alSourcePlay(m_source);
    ALenum error = LastError();
    // The source was set up: a refused start is logged, and the caller keeps the channel.
    if (error != AL_NO_ERROR)
        GetLogger()->Debug("Could not play audio sound source. Code: %d\n", error);
    return true;
}

bool Channel::Stop()
{
    if (!m_ready || m_buffer == nullptr)
        return false;

    alSourceStop(m_source);
    ALenum error = LastError();
    if (error != AL_NO_ERROR)
    {
        GetLogger()->Warn("Could not stop sound. Code: %d\n", error);
        return false;
    }
    return true;
}

bool Channel::Pause()
{
    if (!m_ready || m_buffer == nullptr || !IsPlaying())
        return false;

    // Unlike Stop, this keeps the play offset, so a later Play resumes there. A failure is only
    // logged: the result still says that the source was playing.
    alSourcePause(m_source);
    ALenum error = LastError();
    if (error != AL_NO_ERROR)
        GetLogger()->Debug("Could not pause audio sound source. Code: %d\n", error);
    return true;
}

bool Channel::IsPlaying()
{
    if (!m_ready || m_buffer == nullptr)
        return false;

    ALint state = 0;
    alGetSourcei(m_source, AL_SOURCE_STATE, &state);
    ALenum error = LastError();
    if (error != AL_NO_ERROR)
    {
        GetLogger()->Warn("Could not get sound status. Code: %d\n", error);
        return false;
    }
    // A source that ran to its end without looping reaches AL_STOPPED by itself, so polling this
    // shows when a sound is over. A paused source also counts as not playing.
    return state == AL_PLAYING;
}

bool Channel::SetPosition(const Math::Vector& pos)
{
    if (!m_ready || m_buffer == nullptr)
        return false;

    alSource3f(m_source, AL_POSITION, pos.x, pos.y, pos.z);
    ALenum error = LastError();
    if (error != AL_NO_ERROR)
    {
        GetLogger()->Debug("Could not set sound position. Code: %d\n", error);
        return false;
    }
    return true;
}

bool Channel::SetRelative(bool relative)
{
    if (!m_ready)
        return false;

    // No buffer is needed, because the setting belongs to the source. It also outlives a change of
    // buffer: a channel reused for another sound keeps the last value until this is called again.
    alSourcei(m_source, AL_SOURCE_RELATIVE, relative ? AL_TRUE : AL_FALSE);
    ALenum error = LastError();
    if (error != AL_NO_ERROR)
    {
        GetLogger()->Debug("Could not set sound position. Code: %d\n", error);
        return false;
    }
    return true;
}

bool Channel::SetFrequency(float frequency)
{
    if (!m_ready || m_buffer == nullptr)
        return false;
    return SetSourceFloat(m_source, AL_PITCH, frequency, "Could not set sound pitch to '%f'. Code: %d\n");
}

float Channel::GetFrequency()
{
    if (!m_ready || m_buffer == nullptr)
        return 0.0f;
    return GetSourceFloat(m_source, AL_PITCH, LOG_DEBUG, "Could not get sound pitch. Code: %d\n");
}

bool Channel::SetVolume(float volume)
{
    if (!m_ready || m_buffer == nullptr || volume < 0.0f)
        return false;
    return SetSourceFloat(m_source, AL_GAIN, volume, "Could not set sound volume to '%f'. Code: %d\n");
}

float Channel::GetVolume()
{
    if (!m_ready || m_buffer == nullptr)
        return 0.0f;
    return GetSourceFloat(m_source, AL_GAIN, LOG_DEBUG, "Could not get sound volume. Code: %d\n");
}

float Channel::GetCurrentTime()
{
    if (!m_ready || m_buffer == nullptr)
        return 0.0f;

    return GetSourceFloat(m_source, AL_SEC_OFFSET, LOG_WARN, CURRENT_TIME_FAILURE);
}

void Channel::SetCurrentTime(float current)
{
    if (!m_ready || m_buffer == nullptr)
        return;

    // A playing source jumps to the offset at once; a stopped one keeps it for its next start.
    alSourcef(m_source, AL_SEC_OFFSET, current);
    ALenum error = LastError();
    if (error != AL_NO_ERROR)
        LogFailure(LOG_WARN, CURRENT_TIME_FAILURE, error);
}

float Channel::GetDuration() const
{
    if (!m_ready || m_buffer == nullptr)
        return 0.0f;
    return m_buffer->GetDuration();
}

bool Channel::FreeBuffer()
{
    if (!m_ready || m_buffer == nullptr)
        return false;

    // The order matters: the source must be stopped before it can let go of the buffer, and the
    // buffer must be detached before its destructor asks the library to delete it.
    alSourceStop(m_source);
    alSourcei(m_source, AL_BUFFER, 0);
    // The code is dropped on purpose, to keep an error from these two calls out of the next check.
    LastError();
    delete m_buffer;
    m_buffer = nullptr;
    return true;
}

void Channel::SetPriority(int priority) { m_priority = priority; }
int Channel::GetPriority() const { return m_priority; }
void Channel::SetStartAmplitude(float amplitude) { m_startAmplitude = amplitude; }
float Channel::GetStartAmplitude() const { return m_startAmplitude; }
void Channel::SetStartFrequency(float frequency) { m_startFrequency = frequency; }
float Channel::GetStartFrequency() const { return m_startFrequency; }
void Channel::SetChangeFrequency(float frequency) { m_changeFrequency = frequency; }
float Channel::GetChangeFrequency() const { return m_changeFrequency; }
float Channel::GetInitFrequency() const { return m_initFrequency; }
void Channel::SetVolumeAtrib(float volume) { m_volumeAtrib = volume; }
float Channel::GetVolumeAtrib() const { return m_volumeAtrib; }
void Channel::SetLoop(bool loop) { m_loop = loop; }
// Only the flag changes here; the source keeps its gain until SetVolume is called.
void Channel::Mute(bool mute) { m_mute = mute; }
bool Channel::IsMuted() const { return m_mute; }
int Channel::GetId() const { return m_id; }

void Channel::Reset()
{
    // The addition is unsigned and masked to 16 bits, so 0xffff + 1 = 0x10000 becomes 0 and the
    // counter never spills out of its half of the handle.
    m_id = static_cast<int>((static_cast<unsigned int>(m_id) + 1u) & CHANNEL_HANDLE_HALF_MASK);
}

Sound Channel::GetSoundType() const
{
    if (!m_ready || m_buffer == nullptr)
        return static_cast<Sound>(-1);
    return m_buffer->GetSoundType();
}

void Channel::AddOper(const SoundOper& oper)
{
    m_oper.push_back(oper);
}

bool Channel::HasEnvelope() const
{
    return !m_oper.empty();
}

SoundOper& Channel::GetEnvelope()
{
    // The queue must not be empty, so ask HasEnvelope first. The reference stays valid while steps
    // are appended, but not after PopEnvelope or ResetOper removes its step.
    return m_oper.front();
}

void Channel::PopEnvelope()
{
    m_oper.pop_front();
}

void Channel::ResetOper()
{
    m_oper.clear();
}
