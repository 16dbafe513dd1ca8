// The shaped looping sounds of the arm, building and recycling tasks: a sound that swells, holds
// and fades by envelope steps, and its early end.
#pragma once

#include "math/vector.h"
#include "sound/sound.h"

#include <initializer_list>

namespace TaskSound
{

//! One envelope step: to these values within \a time seconds
struct Step
{
    float amplitude;
    float frequency;
    float time;
};

//! Starts the effect looping at \a pos from \a amplitude and \a frequency, shaped by the steps;
//! the channel stops at the end of the last one. The channel, or -1 when none was had (also
//! without a sound).
int PlayShaped(CSoundInterface* sound, Sound effect, const Math::Vector& pos, float amplitude, float frequency,
               std::initializer_list<Step> steps);

//! Replaces what is left of a shaped sound by one step of a second to \a amplitude at the normal
//! frequency, after which it stops; \a channel becomes -1. Nothing when it is already -1.
void EndShaped(CSoundInterface* sound, int& channel, float amplitude);

} // namespace TaskSound
