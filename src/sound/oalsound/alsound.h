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

    bool GetEnable() override;
    void SetAudioVolume(int volume) override;
    int GetAudioVolume() override;
    void SetMusicVolume(int volume) override;
    int GetMusicVolume() override;

    void SetListener(const Math::Vector& eye, const Math::Vector& lookat) override;
    void FrameMove(float rTime) override;

    int Play(Sound sound, float amplitude = 1.0f, float frequency = 1.0f, bool loop = false) override;
    int Play(Sound sound, const Math::Vector& pos, float amplitude = 1.0f,
             float frequency = 1.0f, bool loop = false) override;

    bool FlushEnvelope(int channel) override;
    bool AddEnvelope(int channel, float amplitude, float frequency, float time, SoundNext oper) override;
    bool Position(int channel, const Math::Vector& pos) override;
    bool Frequency(int channel, float frequency) override;
    bool Stop(int channel) override;
    bool StopAll() override;
    bool MuteAll(bool mute) override;

    bool PlayMusic(int rank, bool repeat, float fadeTime) override;
    bool PlayMusic(const std::string& filename, bool repeat, float fadeTime) override;
    bool RestartMusic() override;
    void SuspendMusic() override;
    void StopMusic(float fadeTime) override;
    bool IsPlayingMusic() override;

    bool PlayPauseMusic(const std::string& filename, bool repeat) override;
    void StopPauseMusic() override;

protected:
    //! Stops everything, frees every channel and buffer and closes the device
    void CleanUp();
    //! The class that decides which sound may take a busy channel
    static int GetPriority(Sound sound);
    //! Checks a handle: true when it names a channel of the table under the channel's current
    //! use counter; the handle is replaced by the channel's key
    bool CheckChannel(int& channel);
    //! A channel for the sound: an idle one that holds it, a new one, any idle one, or a busy
    //! one of a lower (or the same) class
    bool SearchFreeBuffer(Sound sound, int& key, bool& alreadyLoaded);
    //! Gives a new channel the sound's class and a new use counter, and enters it under \a key
    void TakeChannel(int key, Channel* channel, int priority);
    //! The gain of an amplitude on a channel, under the effects volume
    float EffectGain(float amplitude, const Channel* channel) const;
    //! Advances the envelope of one playing effect channel
    void UpdateEnvelope(Channel* channel, float rTime);
    //! Advances the fades of the music
    void UpdateMusicFades(float rTime);
    //! A channel for a music: when the library has no source left, an effect channel gives its
    //! own back; null when none can be had
    Channel* NewMusicChannel();
    //! Moves the current music to the fading ones
    void FadeOutCurrentMusic(float fadeTime);

    bool m_enabled = false;           // device and context are open
    float m_audioVolume = 1.0f;       // effects volume, 0..1
    float m_musicVolume = 1.0f;       // music volume, 0..1
    //! The most effect channels the table may hold; lowered when the library runs out of sources
    unsigned int m_channelsLimit = 2048;
    ALCdevice* m_device = nullptr;
    ALCcontext* m_context = nullptr;
    std::map<Sound, Buffer*> m_sounds;          // effect buffers by sound, owned
    std::map<std::string, Buffer*> m_music;     // music buffers by the caller's file name, owned
    std::map<int, Channel*> m_channels;         // effect channels by key (1..0xfffe), owned
    Channel* m_currentMusic = nullptr;          // the music that plays, owned
    std::list<OldMusic> m_oldMusic;             // music that fades out
    Channel* m_suspendedMusic = nullptr;        // the game's music while a pause music plays, owned
    float m_pauseFadeTime = 0.0f;     // fade of the suspended music, s; above 0 while a pause music is in charge
    float m_pauseFadeElapsed = 0.0f;  // that fade so far, s
    Math::Vector m_eye;               // the listener's position
    Math::Vector m_lookat;            // the point the listener looks at
};
