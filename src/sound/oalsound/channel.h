// One OpenAL source: plays one buffer with a position, gain and pitch, and its envelope steps.
#pragma once

#include "math/vector.h"
#include "sound/sound.h"

#include <AL/al.h>

#include <deque>

class Buffer;

//! A channel handle holds the channel's key in its low half and its use counter in the high
//! half, 16 bits each; the counter wraps within its half
const int CHANNEL_HANDLE_HALF_BITS = 16;
const unsigned int CHANNEL_HANDLE_HALF_MASK = 0xffffu;

//! One envelope step: from the channel's start values to the final ones, linearly
struct SoundOper
{
    float finalAmplitude = 0.0f;   // 0..1
    float finalFrequency = 0.0f;   // factor on the file's pitch
    float totalTime = 0.0f;        // duration, s
    float currentTime = 0.0f;      // run so far, s
    SoundNext nextOper = SOUND_NEXT_CONTINUE;
};

class Channel
{
public:
    //! Creates the source; the channel stays not ready when the library refuses
    Channel();
    //! Stops and deletes the source
    ~Channel();

    Channel(const Channel&) = delete;
    Channel& operator=(const Channel&) = delete;

    bool IsReady() const;
    //! A buffer is attached
    bool IsLoaded() const;

    //! Attaches a buffer (not owned); null detaches
    bool SetBuffer(Buffer* buffer);
    //! Starts the source with its looping and distances
    bool Play();
    bool Stop();
    //! Pauses a playing source; whether it was playing
    bool Pause();
    bool IsPlaying();

    bool SetPosition(const Math::Vector& pos);
    //! The position is taken from the listener's: a sound at (0, 0, 0) is heard where the
    //! listener is, however far it goes
    bool SetRelative(bool relative);
    bool SetFrequency(float frequency);
    float GetFrequency();
    //! The source's gain; false for a negative value
    bool SetVolume(float volume);
    float GetVolume();

    //! The source's play offset, s
    float GetCurrentTime();
    void SetCurrentTime(float current);
    //! The attached buffer's length, s; 0 without one
    float GetDuration() const;
    //! Stops the source, detaches the buffer and deletes it: only for a buffer the channel was
    //! given to own, never one of the sound object's caches
    bool FreeBuffer();

    void SetPriority(int priority);
    int GetPriority() const;
    void SetStartAmplitude(float amplitude);
    float GetStartAmplitude() const;
    void SetStartFrequency(float frequency);
    float GetStartFrequency() const;
    void SetChangeFrequency(float frequency);
    float GetChangeFrequency() const;
    float GetInitFrequency() const;
    void SetVolumeAtrib(float volume);
    float GetVolumeAtrib() const;
    void SetLoop(bool loop);
    void Mute(bool mute);
    bool IsMuted() const;
    int GetId() const;

    //! A new use of the channel: every handle issued before becomes stale (until the counter
    //! has wrapped round its 16 bits)
    void Reset();
    //! The attached buffer's sound; -1 when none
    Sound GetSoundType() const;

    void AddOper(const SoundOper& oper);
    bool HasEnvelope() const;
    //! The step that runs, changeable in place
    SoundOper& GetEnvelope();
    void PopEnvelope();
    void ResetOper();

private:
    Buffer* m_buffer = nullptr;        // the attached buffer, not owned
    ALuint m_source = 0;               // the OpenAL source name
    int m_priority = 0;                // class of the sound that took the channel
    int m_id = 0;                      // use counter, 0..0xffff: the high half of the channel's handles
    float m_startAmplitude = 0.0f;     // where the current envelope step starts
    float m_startFrequency = 0.0f;
    float m_changeFrequency = 0.0f;    // pitch factor set for later envelope steps
    float m_initFrequency = 0.0f;      // the source's pitch right after the buffer was attached
    float m_volumeAtrib = 0.0f;        // attenuation factor on amplitudes
    std::deque<SoundOper> m_oper;      // envelope steps, the front one runs
    bool m_ready = false;              // the source exists
    bool m_loop = false;               // play in a loop
    bool m_mute = false;               // muted for the whole game
};
