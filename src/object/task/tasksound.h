// The sounds of the robot tasks: effects played at a place, shaped by envelope steps and faded out.
#pragma once

#include "math/vector.h"
#include "sound/sound.h"

#include <initializer_list>

class CSoundInterface;

namespace TaskSound
{

//! One envelope step: to the amplitude and frequency over the time, then what follows
struct Step
{
    float amplitude;
    float frequency;
    float time;     //!< seconds
    SoundNext next;
};

/**
 * Plays effect \a sound (by number) at \a pos and queues the steps on its channel; the channel,
 * or -1 when there is no sound (tools and tests without one) or no channel could be had, in
 * which case no step is queued.
 */
int Play(CSoundInterface* sound, int number, const Math::Vector& pos, float amplitude, float frequency, bool loop,
         std::initializer_list<Step> steps = {});

//! Replaces the steps of a held channel by one to \a amplitude and \a frequency over \a time that
//! then stops it, and forgets the channel (-1); nothing for -1
void FadeOut(CSoundInterface* sound, int& channel, float amplitude, float frequency, float time);

/**
 * The whirr of a mechanism (an arm, a carousel) running \a time seconds: sound 24 swells to
 * half of \a amplitude in 0.1 s, holds to the end of the time and dies away in 0.1 s more, its
 * pitch rising from 0.3 times \a frequency to \a frequency and falling back. The channel is
 * not kept: the steps end it.
 */
void Mechanism(CSoundInterface* sound, const Math::Vector& pos, float time, float amplitude, float frequency);

} // namespace TaskSound
