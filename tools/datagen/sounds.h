// The game's sound effects: what each number is for, and how it is synthesised.
#pragma once

#include "synth.h"

#include <string>

namespace DataGen
{

//! The game's sound effects are numbered 1 to 80; number n is the file "soundNNN.wav"
constexpr int SOUND_COUNT = 80;

//! Sample rate of the effects: ample for effects, and half the bytes of CD rate
constexpr int EFFECT_RATE = 22050;

//! One sound effect of the data set
struct SoundEffect
{
    int number;                      //!< the game's sound number, 1..80
    const char* use;                 //!< what the game plays it for
    bool loop;                       //!< the game plays it looping, so its end must run into its start
    float level;                     //!< peak level 0..1: quiet sounds (breath, ambience) stay quiet
    Samples (*make)(CRandom& random);  //!< the recipe, at EFFECT_RATE
};

//! The table of all effects, in number order
const SoundEffect* GetSoundEffects();

//! "sound" + the number in three digits + ".wav"
std::string SoundFileName(int number);

//! The finished samples of an effect: its recipe with its own seed, shaped into a loop when it
//! loops, at its peak level
Samples MakeSoundEffect(const SoundEffect& effect);

} // namespace DataGen
