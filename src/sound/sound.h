// The sound interface: every part of the game plays sounds and music through it.
#pragma once

#include "math/vector.h"

#include <string>

//! A sound effect, 1 to 80: the file "sound" + the number in three digits + ".wav"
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

//! The base class does nothing and answers harmless defaults, so the game runs silently with it.
//! The OpenAL implementation overrides it.
class CSoundInterface
{
public:
    CSoundInterface();
    virtual ~CSoundInterface();

    //! Opens the audio output; the silent base has nothing to open
    virtual bool Create();
    //! Loads the file for \a sound from the "sounds" folder
    virtual bool Cache(Sound sound, const std::string& filename);
    //! Loads a music file from the "music" folder into the music cache
    virtual bool CacheMusic(const std::string& filename);

    //! Places the listener at the eye, looking at the look-at point
    virtual void SetListener(const Math::Vector& eye, const Math::Vector& lookat);
    //! Advances envelopes and music fades by the frame time in seconds
    virtual void FrameMove(float rTime);

    //! Plays a sound effect at a world position; a channel handle, or -1
    virtual int Play(Sound sound, const Math::Vector& pos, float amplitude = 1.0f,
                     float frequency = 1.0f, bool loop = false);

    //! Plays the music of a pause over the game's music, which fades out and waits
    virtual bool PlayPauseMusic(const std::string& filename, bool repeat);
    //! Ends the pause music and brings the game's music back
    virtual void StopPauseMusic();

    //! Caches every sound effect file; a file that cannot be loaded costs a warning
    void CacheAll();
    //! Pre-loads the music of the menus and the first missions
    void AddMusicFiles();
};
