// The sound interface on OpenAL: the device, the sound cache, effect channels and music.
#pragma once

#include "sound/sound.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <list>
#include <map>
#include <string>

class Buffer;
class Channel;

//! A music that fades out
struct OldMusic
{
    Channel* music = nullptr;   // owned
    float fadeTime = 0.0f;      // duration of the fade, s
    float currentTime = 0.0f;   // run so far, s
};

class ALSound : public CSoundInterface
{
public:
    //! Closed: every operation is harmless until Create
    ALSound();
    //! Closes the device when it is open
    ~ALSound() override;

    bool Create() override;
    bool Cache(Sound sound, const std::string& filename) override;
    bool CacheMusic(const std::string& filename) override;

    void SetListener(const Math::Vector& eye, const Math::Vector& lookat) override;
    void FrameMove(float rTime) override;

    int Play(Sound sound, const Math::Vector& pos, float amplitude = 1.0f,
             float frequency = 1.0f, bool loop = false) override;

    bool PlayPauseMusic(const std::string& filename, bool repeat) override;
    void StopPauseMusic() override;

protected:
    //! Stops everything, frees every channel and buffer and closes the device
    void CleanUp();
    //! Stops every effect channel and empties its envelope
    bool StopAll();
    //! The class that decides which sound may take a busy channel
    static int GetPriority(Sound sound);
    //! A channel for the sound: an idle one that holds it, a new one, or a busy one of a
    //! lower (or the same) class
    bool SearchFreeBuffer(Sound sound, int& key, bool& alreadyLoaded);
    //! The gain of an amplitude on a channel, under the effects volume
    float EffectGain(float amplitude, const Channel* channel) const;

    //! Plays a music file of the "music" folder; the music playing fades out over \a fadeTime
    bool PlayMusic(const std::string& filename, bool repeat, float fadeTime);
    //! The music playing fades out over \a fadeTime
    void StopMusic(float fadeTime);

    bool m_enabled = false;           // device and context are open
    float m_audioVolume = 1.0f;       // effects volume, 0..1
    float m_musicVolume = 1.0f;       // music volume, 0..1
    //! The most effect channels the table may hold; lowered when the library refuses a start
    unsigned int m_channelsLimit = 2048;
    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    std::map<Sound, Buffer*> m_sounds;          // effect buffers by sound, owned
    std::map<std::string, Buffer*> m_music;     // music buffers by file name, owned
    std::map<int, Channel*> m_channels;         // effect channels by key (positive), owned
    Channel* m_currentMusic = nullptr;          // the music that plays, owned
    std::list<OldMusic> m_oldMusic;             // music that fades out
    Channel* m_suspendedMusic = nullptr;        // the game's music while a pause music plays, owned
    float m_pauseFadeTime = 0.0f;     // fade of the suspended music, s; above 0 while a pause music is in charge
    float m_pauseFadeElapsed = 0.0f;  // that fade so far, s
    Math::Vector m_eye;               // the listener's position
    Math::Vector m_lookat;            // the point the listener looks at
};
