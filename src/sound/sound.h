// The sound interface: every part of the game plays sounds and music through it.
#pragma once

#include "math/vector.h"

#include <string>

//! A sound effect, 1 to 80: the file "sound" + the number in three digits + ".wav". The values
//! have no names: every caller cites its sound by number.
enum Sound : int
{
};

//! The number of sound effects, each with its file
const int SOUND_COUNT = 80;

//! What follows an envelope step
enum SoundNext
{
    SOUND_NEXT_CONTINUE = 1,   // the next step, or hold the final values
    SOUND_NEXT_STOP = 2,       // stop the channel
    SOUND_NEXT_LOOP = 3,       // restart the sound and run the same step again
};

/**
 * The one seam through which the game plays sound effects and music. Every operation has a
 * harmless default, so the game runs silently with the base class itself; the OpenAL
 * implementation overrides them all.
 *
 * A channel handle (what Play returns) holds the channel's use counter in its high 16 bits and
 * its key in the low 16; -1 is no channel. A handle kept after its channel went to another
 * sound is stale and every per-channel operation refuses it (false).
 */
class CSoundInterface
{
public:
    CSoundInterface();
    virtual ~CSoundInterface();

    //! Opens the audio output; false when there is none (everything stays harmless)
    virtual bool Create();
    //! Loads the file of \a sound from the "sounds" folder; false when it cannot be loaded
    virtual bool Cache(Sound sound, const std::string& filename);
    //! Loads a music file from the "music" folder into the music cache; false when it cannot be
    //! loaded or is already cached
    virtual bool CacheMusic(const std::string& filename);

    //! Sound output works
    virtual bool GetEnable();
    //! Effects volume, 0..100; sounds started or updated afterwards take it
    virtual void SetAudioVolume(int volume);
    virtual int GetAudioVolume();
    //! Music volume, 0..100; the playing music takes it at once
    virtual void SetMusicVolume(int volume);
    virtual int GetMusicVolume();

    //! Places the listener at the eye, looking at the look-at point
    virtual void SetListener(const Math::Vector& eye, const Math::Vector& lookat);
    //! Advances envelopes and music fades by the frame time in seconds
    virtual void FrameMove(float rTime);

    //! Plays a sound effect at the listener's position; a channel handle, or -1
    virtual int Play(Sound sound, float amplitude = 1.0f, float frequency = 1.0f, bool loop = false);
    //! Plays a sound effect at a world position; a channel handle, or -1
    virtual int Play(Sound sound, const Math::Vector& pos, float amplitude = 1.0f,
                     float frequency = 1.0f, bool loop = false);

    //! Removes every envelope step of the channel
    virtual bool FlushEnvelope(int channel);
    //! Appends an envelope step: to \a amplitude and \a frequency over \a time seconds, then \a oper
    virtual bool AddEnvelope(int channel, float amplitude, float frequency, float time, SoundNext oper);
    //! Moves a playing sound
    virtual bool Position(int channel, const Math::Vector& pos);
    //! Changes the pitch factor of a playing sound; later envelope steps are scaled by it
    virtual bool Frequency(int channel, float frequency);
    //! Stops the sound and removes its envelope steps
    virtual bool Stop(int channel);
    //! Stops every effect channel and removes their envelopes; the music plays on
    virtual bool StopAll();
    //! Mutes or unmutes every effect channel that plays at this moment
    virtual bool MuteAll(bool mute);

    //! Plays the file "music" + \a rank in three digits + ".ogg"
    virtual bool PlayMusic(int rank, bool repeat, float fadeTime);
    //! Plays a music file; the music that played fades out over \a fadeTime seconds
    virtual bool PlayMusic(const std::string& filename, bool repeat, float fadeTime);
    //! Plays the current music again from its beginning
    virtual bool RestartMusic();
    //! Stops the current music; it can be restarted
    virtual void SuspendMusic();
    //! Fades the current music out over \a fadeTime seconds
    virtual void StopMusic(float fadeTime);
    //! Music is playing
    virtual bool IsPlayingMusic();

    //! Plays the music of a pause over the game's music, which fades out and waits
    virtual bool PlayPauseMusic(const std::string& filename, bool repeat);
    //! Ends the pause music and brings the game's music back
    virtual void StopPauseMusic();

    //! Caches every sound effect file; a file that cannot be loaded costs a warning
    void CacheAll();
    //! Pre-loads the music of the menus and the first missions
    void AddMusicFiles();
};
