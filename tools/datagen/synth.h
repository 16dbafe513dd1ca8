// Sound synthesis building blocks: oscillators, noise, filters, envelopes and mixing on float samples.
#pragma once

#include "random.h"

#include <vector>

namespace DataGen
{

//! Mono samples in -1..1 at a rate the caller keeps alongside
using Samples = std::vector<float>;

enum class Wave
{
    SINE,
    TRIANGLE,
    SQUARE,     //!< band-limited (polyBLEP), so high notes do not alias into hiss
    SAW,        //!< band-limited (polyBLEP)
};

//! Number of samples in the given seconds at the rate, rounded to the nearest sample
int SampleCount(int rate, float seconds);

// Pitch curves ------------------------------------------------------------------------------

//! A frequency per sample going from startHz to endHz over the seconds; an exponential sweep
//! sounds even to the ear (each octave takes the same time), a linear one does not
Samples Sweep(int rate, float seconds, float startHz, float endHz, bool exponential = true);

//! Multiplies a pitch curve by 1 + depth * sin(2 pi hz t): vibrato, or a warble with a large depth
void Vibrato(Samples& frequency, int rate, float hz, float depth);

// Sources -----------------------------------------------------------------------------------

//! An oscillator following a pitch curve (one frequency per sample, in Hz)
Samples Oscillator(int rate, Wave wave, const Samples& frequency, float startPhase = 0.0f);

//! A steady tone
Samples Tone(int rate, Wave wave, float seconds, float hz);

//! White noise
Samples Noise(int rate, float seconds, CRandom& random);

//! Sparse clicks of random height, about density per second, each a short decaying burst:
//! the grain of fire, welding and gravel
Samples Crackle(int rate, float seconds, float density, float clickSeconds, CRandom& random);

// Filters -----------------------------------------------------------------------------------

//! One-pole low-pass (6 dB per octave), gentle enough for noise colouring
void LowPass(Samples& samples, int rate, float cutoffHz);

//! One-pole low-pass whose cutoff moves exponentially from startHz to endHz over the samples
void LowPassSweep(Samples& samples, int rate, float startHz, float endHz);

//! One-pole high-pass (6 dB per octave)
void HighPass(Samples& samples, int rate, float cutoffHz);

//! Resonant band-pass (a biquad of constant peak gain); q = centre / bandwidth
void BandPass(Samples& samples, int rate, float centreHz, float q);

//! Soft clipping by tanh(drive x) / tanh(drive): more drive, more grit
void Saturate(Samples& samples, float drive);

// Envelopes ---------------------------------------------------------------------------------

//! Linear rise over attack, hold, then a linear fall to silence over release; everything
//! after that is silent
void ShapeAttackHoldRelease(Samples& samples, int rate, float attack, float hold, float release);

//! Linear rise over attack, then an exponential decay that falls by 60 dB over decay seconds;
//! the last 5 ms fade to exact silence so the sound ends without a click
void ShapeAttackDecay(Samples& samples, int rate, float attack, float decay);

//! Multiplies by 1 - depth * (0.5 - 0.5 cos(2 pi hz t)): a pulsing loudness
void Tremolo(Samples& samples, int rate, float hz, float depth);

//! Fades the first and the last seconds in and out linearly
void FadeEdges(Samples& samples, int rate, float seconds);

// Mixing ------------------------------------------------------------------------------------

//! Adds source times gain into target, starting at the given second; target grows as needed
void Mix(Samples& target, const Samples& source, int rate, float gain = 1.0f, float atSecond = 0.0f);

void Scale(Samples& samples, float gain);

//! Scales so that the largest magnitude is peak (silence stays silence)
void Normalize(Samples& samples, float peak);

//! Cuts the samples to a loop whose end runs smoothly into its start: the crossfade seconds
//! after the cut are faded into the first ones. The cut lies up to 50 ms before the last
//! possible one, where the tail is most like the head, so steady tones meet in phase; the loop
//! is thus crossfade to crossfade + 50 ms shorter than the input.
Samples MakeLoop(const Samples& samples, int rate, float crossfade);

} // namespace DataGen
