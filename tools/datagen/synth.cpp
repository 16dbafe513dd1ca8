// Sound synthesis building blocks: oscillators, noise, filters, envelopes and mixing on float samples.
#include "synth.h"

#include "common/assertion.h"

#include <algorithm>
#include <cmath>

namespace DataGen
{

namespace
{

constexpr float TWO_PI = 6.28318530718f;

//! The last stretch of a decay that is faded to exact zero, long enough that the ear hears
//! no step and short enough not to change the sound
constexpr float END_FADE_SECONDS = 0.005f;

//! How far before its nominal end a loop may be cut to meet its start in phase: a period of
//! the lowest tone the effects loop (about 20 Hz)
constexpr float LOOP_SEARCH_SECONDS = 0.05f;

//! 60 dB, the usual "gone" level for a decay: ln(1000)
constexpr float LN_1000 = 6.90775527898f;

//! The polyBLEP correction that rounds off a step in a naive waveform, t the phase in 0..1
//! and dt the phase increment per sample
float PolyBlep(float t, float dt)
{
    if (t < dt)
    {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt)
    {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

float WaveValue(Wave wave, float phase, float dt)
{
    switch (wave)
    {
        case Wave::SINE:
            return std::sin(TWO_PI * phase);
        case Wave::TRIANGLE:
            return phase < 0.5f ? 4.0f * phase - 1.0f : 3.0f - 4.0f * phase;
        case Wave::SQUARE:
        {
            float value = phase < 0.5f ? 1.0f : -1.0f;
            float shifted = phase + 0.5f;
            if (shifted >= 1.0f) shifted -= 1.0f;
            return value + PolyBlep(phase, dt) - PolyBlep(shifted, dt);
        }
        case Wave::SAW:
            return 2.0f * phase - 1.0f - PolyBlep(phase, dt);
    }
    return 0.0f;
}

//! The coefficient of a one-pole low-pass at the cutoff
float OnePoleCoefficient(int rate, float cutoffHz)
{
    float cutoff = std::min(cutoffHz, rate * 0.45f);
    return 1.0f - std::exp(-TWO_PI * cutoff / static_cast<float>(rate));
}

} // namespace

int SampleCount(int rate, float seconds)
{
    return std::max(0, static_cast<int>(std::lround(static_cast<double>(rate) * seconds)));
}

// Pitch curves ------------------------------------------------------------------------------

Samples Sweep(int rate, float seconds, float startHz, float endHz, bool exponential)
{
    Samples frequency(SampleCount(rate, seconds));
    const float count = static_cast<float>(std::max<size_t>(frequency.size(), 1));
    for (size_t i = 0; i < frequency.size(); ++i)
    {
        float progress = static_cast<float>(i) / count;
        if (exponential)
            frequency[i] = startHz * std::pow(endHz / startHz, progress);
        else
            frequency[i] = startHz + (endHz - startHz) * progress;
    }
    return frequency;
}

void Vibrato(Samples& frequency, int rate, float hz, float depth)
{
    for (size_t i = 0; i < frequency.size(); ++i)
        frequency[i] *= 1.0f + depth * std::sin(TWO_PI * hz * static_cast<float>(i) / rate);
}

// Sources -----------------------------------------------------------------------------------

Samples Oscillator(int rate, Wave wave, const Samples& frequency, float startPhase)
{
    Samples samples(frequency.size());
    double phase = startPhase;  // double: long tones would drift in float
    for (size_t i = 0; i < frequency.size(); ++i)
    {
        float dt = std::min(frequency[i] / static_cast<float>(rate), 0.5f);
        samples[i] = WaveValue(wave, static_cast<float>(phase), std::max(dt, 1e-6f));
        phase += dt;
        phase -= std::floor(phase);
    }
    return samples;
}

Samples Tone(int rate, Wave wave, float seconds, float hz)
{
    return Oscillator(rate, wave, Samples(SampleCount(rate, seconds), hz));
}

Samples Noise(int rate, float seconds, CRandom& random)
{
    Samples samples(SampleCount(rate, seconds));
    for (float& sample : samples)
        sample = random.Signed();
    return samples;
}

Samples Crackle(int rate, float seconds, float density, float clickSeconds, CRandom& random)
{
    Samples samples(SampleCount(rate, seconds));
    const float chance = density / static_cast<float>(rate);
    const int clickLength = std::max(1, SampleCount(rate, clickSeconds));
    for (size_t i = 0; i < samples.size(); ++i)
    {
        if (random.Uniform() >= chance)
            continue;
        float height = random.Range(0.2f, 1.0f);
        for (int k = 0; k < clickLength && i + k < samples.size(); ++k)
        {
            float fade = 1.0f - static_cast<float>(k) / clickLength;
            samples[i + k] += height * fade * fade * random.Signed();
        }
    }
    return samples;
}

// Filters -----------------------------------------------------------------------------------

void LowPass(Samples& samples, int rate, float cutoffHz)
{
    const float a = OnePoleCoefficient(rate, cutoffHz);
    float state = 0.0f;
    for (float& sample : samples)
    {
        state += a * (sample - state);
        sample = state;
    }
}

void LowPassSweep(Samples& samples, int rate, float startHz, float endHz)
{
    Samples cutoff = Sweep(rate, static_cast<float>(samples.size()) / rate, startHz, endHz);
    cutoff.resize(samples.size(), endHz);
    float state = 0.0f;
    for (size_t i = 0; i < samples.size(); ++i)
    {
        state += OnePoleCoefficient(rate, cutoff[i]) * (samples[i] - state);
        samples[i] = state;
    }
}

void HighPass(Samples& samples, int rate, float cutoffHz)
{
    const float a = OnePoleCoefficient(rate, cutoffHz);
    float state = 0.0f;
    for (float& sample : samples)
    {
        state += a * (sample - state);
        sample -= state;
    }
}

void BandPass(Samples& samples, int rate, float centreHz, float q)
{
    MORVANE_ASSERT(q > 0.0f);
    // The band-pass biquad of constant 0 dB peak gain from the well-known audio EQ recipes.
    const float w = TWO_PI * std::min(centreHz, rate * 0.45f) / rate;
    const float alpha = std::sin(w) / (2.0f * q);
    const float a0 = 1.0f + alpha;
    const float b0 = alpha / a0, b2 = -alpha / a0;
    const float a1 = -2.0f * std::cos(w) / a0, a2 = (1.0f - alpha) / a0;
    float x1 = 0.0f, x2 = 0.0f, y1 = 0.0f, y2 = 0.0f;
    for (float& sample : samples)
    {
        float x0 = sample;
        float y0 = b0 * x0 + b2 * x2 - a1 * y1 - a2 * y2;
        x2 = x1;
        x1 = x0;
        y2 = y1;
        y1 = y0;
        sample = y0;
    }
}

void Saturate(Samples& samples, float drive)
{
    MORVANE_ASSERT(drive > 0.0f);
    const float norm = 1.0f / std::tanh(drive);
    for (float& sample : samples)
        sample = std::tanh(drive * sample) * norm;
}

// Envelopes ---------------------------------------------------------------------------------

void ShapeAttackHoldRelease(Samples& samples, int rate, float attack, float hold, float release)
{
    const float attackEnd = attack, holdEnd = attack + hold, releaseEnd = attack + hold + release;
    for (size_t i = 0; i < samples.size(); ++i)
    {
        float t = static_cast<float>(i) / rate;
        float level;
        if (t < attackEnd)
            level = t / attack;
        else if (t < holdEnd)
            level = 1.0f;
        else if (t < releaseEnd)
            level = 1.0f - (t - holdEnd) / release;
        else
            level = 0.0f;
        samples[i] *= level;
    }
}

void ShapeAttackDecay(Samples& samples, int rate, float attack, float decay)
{
    const float rateFactor = LN_1000 / decay;
    const int fadeLength = SampleCount(rate, END_FADE_SECONDS);
    for (size_t i = 0; i < samples.size(); ++i)
    {
        float t = static_cast<float>(i) / rate;
        float level = t < attack ? t / attack : std::exp(-(t - attack) * rateFactor);
        samples[i] *= level;
    }
    const size_t fadeStart = samples.size() > static_cast<size_t>(fadeLength) ? samples.size() - fadeLength : 0;
    for (size_t i = fadeStart; i < samples.size(); ++i)
        samples[i] *= static_cast<float>(samples.size() - 1 - i) / std::max(fadeLength, 1);
}

void Tremolo(Samples& samples, int rate, float hz, float depth)
{
    for (size_t i = 0; i < samples.size(); ++i)
    {
        float wobble = 0.5f - 0.5f * std::cos(TWO_PI * hz * static_cast<float>(i) / rate);
        samples[i] *= 1.0f - depth * wobble;
    }
}

void FadeEdges(Samples& samples, int rate, float seconds)
{
    const size_t length = std::min(samples.size() / 2, static_cast<size_t>(SampleCount(rate, seconds)));
    for (size_t i = 0; i < length; ++i)
    {
        float level = static_cast<float>(i) / length;
        samples[i] *= level;
        samples[samples.size() - 1 - i] *= level;
    }
}

// Mixing ------------------------------------------------------------------------------------

void Mix(Samples& target, const Samples& source, int rate, float gain, float atSecond)
{
    const size_t offset = SampleCount(rate, atSecond);
    if (target.size() < offset + source.size())
        target.resize(offset + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i)
        target[offset + i] += gain * source[i];
}

void Scale(Samples& samples, float gain)
{
    for (float& sample : samples)
        sample *= gain;
}

void Normalize(Samples& samples, float peak)
{
    float largest = 0.0f;
    for (float sample : samples)
        largest = std::max(largest, std::fabs(sample));
    if (largest > 0.0f)
        Scale(samples, peak / largest);
}

Samples MakeLoop(const Samples& samples, int rate, float crossfade)
{
    const size_t fade = SampleCount(rate, crossfade);
    const size_t search = SampleCount(rate, LOOP_SEARCH_SECONDS);
    MORVANE_ASSERT(fade > 0 && samples.size() > 2 * fade + search);

    // Where the tail is most like the head: a tone cut at an arbitrary point would meet itself
    // out of phase and cancel in the crossfade.
    auto correlationAt = [&](size_t length, size_t stride) {
        double cross = 0.0, headEnergy = 0.0, tailEnergy = 0.0;
        for (size_t i = 0; i < fade; i += stride)
        {
            cross += static_cast<double>(samples[i]) * samples[length + i];
            headEnergy += static_cast<double>(samples[i]) * samples[i];
            tailEnergy += static_cast<double>(samples[length + i]) * samples[length + i];
        }
        const double energy = std::sqrt(headEnergy * tailEnergy);
        return energy > 0.0 ? static_cast<float>(cross / energy) : 0.0f;
    };
    const size_t longest = samples.size() - fade;
    size_t length = longest;
    float best = -2.0f;
    for (size_t candidate = longest - search; candidate <= longest; ++candidate)
    {
        // Every other sample is plenty to find the best phase of tones below a few kHz.
        const float correlation = correlationAt(candidate, 2);
        if (correlation > best)
        {
            best = correlation;
            length = candidate;
        }
    }

    // The gains of the two ends depend on how alike they are: a tone meets itself in phase and
    // needs a linear fade, noise meets something unrelated and needs equal power, else the
    // loop swells or dips once per turn. With correlation c, the gains a and b keep
    // a^2 + b^2 + 2abc = 1. Below -0.5 they would grow without bound.
    const float correlation = std::max(-0.5f, correlationAt(length, 1));
    Samples loop(samples.begin(), samples.begin() + length);
    for (size_t i = 0; i < fade; ++i)
    {
        float a = static_cast<float>(i) / fade;  // the head fades in...
        float b = 1.0f - a;                      // ...as the tail, which the head follows, fades out
        float norm = 1.0f / std::sqrt(a * a + b * b + 2.0f * a * b * correlation);
        loop[i] = (samples[i] * a + samples[length + i] * b) * norm;
    }
    return loop;
}

} // namespace DataGen
