// The sounds of the robot tasks: effects played at a place, shaped by envelope steps, faded out,
// and the whirr of a mechanism.
#pragma once

#include "math/vector.h"
#include "sound/sound.h"

#include <initializer_list>

namespace TaskSound
{

//! One envelope step: to the amplitude and frequency over the time, then what follows
struct Step
{
    float amplitude;
    float frequency;
    float time;                              //!< seconds
    SoundNext next = SOUND_NEXT_CONTINUE;    //!< what follows the step
};

/**
 * Plays effect \a sound (by number) at \a pos and queues the steps on its channel; the channel,
 * or -1 when there is no sound (tools and tests without one) or no channel could be had, in
 * which case no step is queued.
 */
int Play(CSoundInterface* sound, int number, const Math::Vector& pos, float amplitude, float frequency, bool loop,
         std::initializer_list<Step> steps = {});

//! Starts the effect looping at \a pos from \a amplitude and \a frequency, shaped by the steps;
//! the channel stops at the end of the last one, whatever the steps' own \a next. The channel,
//! or -1 when none was had (also without a sound).
int PlayShaped(CSoundInterface* sound, Sound effect, const Math::Vector& pos, float amplitude, float frequency,
               std::initializer_list<Step> steps);

//! Replaces the steps of a held channel by one to \a amplitude and \a frequency over \a time that
//! then stops it, and forgets the channel (-1); nothing for -1
void FadeOut(CSoundInterface* sound, int& channel, float amplitude, float frequency, float time);

//! Replaces what is left of a shaped sound by one step of a second to \a amplitude at the normal
//! frequency, after which it stops; \a channel becomes -1. Nothing when it is already -1.
void EndShaped(CSoundInterface* sound, int& channel, float amplitude);

/**
 * The whirr of a mechanism (an arm, a carousel) running \a time seconds: sound 24 swells to
 * half of \a amplitude in 0.1 s, holds to the end of the time and dies away in 0.1 s more, its
 * pitch rising from 0.3 times \a frequency to \a frequency and falling back. The channel is
 * not kept: the steps end it.
 */
void Mechanism(CSoundInterface* sound, const Math::Vector& pos, float time, float amplitude, float frequency);

} // namespace TaskSound
