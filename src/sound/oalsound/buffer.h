// One sound or music file decoded into an OpenAL buffer.
#pragma once

#include "sound/sound.h"

#include <AL/al.h>

#include <string>

class Buffer
{
public:
    Buffer();
    //! Deletes the OpenAL buffer when one was loaded
    ~Buffer();

    Buffer(const Buffer&) = delete;
    Buffer& operator=(const Buffer&) = delete;

    //! Decodes the whole file into 16-bit samples; \a sound is -1 for music
    bool LoadFromFile(const std::string& filename, Sound sound);

    Sound GetSoundType() const;
    ALuint GetBuffer() const;
    bool IsLoaded() const;
    //! Length in seconds
    float GetDuration() const;

private:
    ALuint m_buffer = 0;             // the OpenAL buffer name, 0 before loading
    Sound m_sound = static_cast<Sound>(-1);   // what it was loaded for; -1 for music
    bool m_loaded = false;           // the OpenAL buffer holds the samples
    float m_duration = 0.0f;         // frames divided by the sample rate, s
};
