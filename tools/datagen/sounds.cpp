// The game's sound effects: what each number is for, and how it is synthesised.
#include "sounds.h"

#include "common/assertion.h"

#include <cmath>
#include <cstdio>
#include <iterator>

namespace DataGen
{

namespace
{

// Renders each numbered sound effect from code, with no recorded samples. Small recipes build
// sample buffers from oscillators, noise and crackle, shape them with filters and envelopes, and
// mix them, bringing most noisy parts to full scale first so that gains are relative. A table ties
// each number to a description, a loop flag, a level and a recipe. GetSoundEffects exposes the
// rows, and MakeSoundEffect seeds a generator from the row's number, runs the recipe, fades a
// one-shot's edges and sets the level. Looping recipes have to join their own end to their start,
// through Seamless or Repeat, because MakeSoundEffect does not do it for them.
constexpr int R = EFFECT_RATE;

//! Length of a looping effect; the game's envelopes, not the file, decide how long it sounds,
//! and 1.5 s is long enough that the ear does not catch the repetition of a noisy hum
constexpr float LOOP_SECONDS = 1.5f;
//! Overlap faded from a loop's end into its start
constexpr float LOOP_CROSSFADE = 0.25f;
//! What a crossfaded loop's recipe renders before it is cut to about LOOP_SECONDS
constexpr float LOOP_SOURCE_SECONDS = LOOP_SECONDS + LOOP_CROSSFADE;

//! Fade at both ends of a one-shot effect, so that no effect starts or ends with a click
constexpr float EDGE_FADE_SECONDS = 0.002f;

//! Scales a component to full scale, so that the mixing gains below say how loud it is
Samples Full(Samples samples)
{
    // The argument is a copy, so scaling it in place leaves the caller's buffer as it was unless
    // the caller assigns the result back.
    Normalize(samples, 1.0f);
    return samples;
}

//! Cuts a recipe rendered over LOOP_SOURCE_SECONDS into a seamless loop of about LOOP_SECONDS
Samples Seamless(const Samples& samples)
{
    // Call this once everything is mixed in: a layer added afterwards would not be faded across
    // the join. The 1.75 s source less the 0.25 s overlap leaves 1.5 s.
    return MakeLoop(samples, R, LOOP_CROSSFADE);
}

//! A loop of LOOP_SECONDS that repeats the hit count times at even spacing; the tail of the
//! last hit wraps round into the start, so the loop is exact
Samples Repeat(const Samples& hit, int count)
{
    // The buffer has its final length from the start and is never extended, so the loop length
    // does not depend on the hit. A count of 0 gives silence.
    Samples loop(SampleCount(R, LOOP_SECONDS), 0.0f);
    for (int k = 0; k < count; ++k)
    {
        // Multiplying before dividing keeps rounding from adding up over the hits. With a count of
        // 4, the hits start at 0, 0.375, 0.75 and 1.125 s.
        const size_t start = loop.size() * k / count;
        // Samples are added, not assigned, so a hit longer than its slot overlaps the next one.
        // The modulo carries whatever passes the end back to the start.
        for (size_t i = 0; i < hit.size(); ++i)
            loop[(start + i) % loop.size()] += hit[i];
    }
    return loop;
}

// Families of effects ------------------------------------------------------------------------

//! A dull impact: a sine body falling in pitch under a muffled noise
Samples Thud(CRandom& random, float hz, float seconds, float noise, float noiseCutoff)
{
    // For 110 Hz the pitch falls from 198 Hz to 77 Hz over the whole length.
    Samples body = Oscillator(R, Wave::SINE, Sweep(R, seconds, hz * 1.8f, hz * 0.7f));
    ShapeAttackDecay(body, R, 0.002f, seconds);
    // The noise lasts half as long as the body, so the impact ends on the low tone alone.
    Samples grit = Noise(R, seconds * 0.5f, random);
    // Filtering twice makes the cutoff steeper than one pass would, which is what muffles the
    // noise.
    LowPass(grit, R, noiseCutoff);
    LowPass(grit, R, noiseCutoff);
    ShapeAttackDecay(grit, R, 0.001f, seconds * 0.5f);
    // Filtering has lowered the noise by an amount that depends on the cutoff. Full undoes that,
    // so `noise` means the same share at every cutoff.
    Mix(body, Full(grit), R, noise);
    return body;
}

//! A struck piece of metal: inharmonic partials that ring out over a short click
Samples Clank(CRandom& random, float hz, float ring)
{
    // The first modes of a free bar: metal rings at these ratios, not at harmonics.
    static const float RATIOS[] = {1.0f, 2.76f, 5.40f, 8.93f};
    // Paired with RATIOS by index. The loop counts RATIOS only, so a partial added there needs a
    // level here too.
    static const float LEVELS[] = {1.0f, 0.55f, 0.3f, 0.15f};
    Samples clank;
    // The buffer starts empty and takes its length from what is mixed in. The first partial rings
    // longest and sets it.
    for (size_t k = 0; k < std::size(RATIOS); ++k)
    {
        Samples partial = Tone(R, Wave::SINE, ring, hz * RATIOS[k]);
        // Higher partials die sooner, as in real metal: a ring of 0.5 s gives 0.5, 0.25, 0.17 and
        // 0.125 s, so the sound ends on its lowest tone.
        ShapeAttackDecay(partial, R, 0.001f, ring / (1.0f + k));
        Mix(clank, partial, R, LEVELS[k]);
    }
    // The click covers only the first 0.03 s and is high-passed, so it marks the strike without
    // thickening the ringing tones.
    Samples click = Noise(R, 0.03f, random);
    HighPass(click, R, 2000.0f);
    ShapeAttackDecay(click, R, 0.0005f, 0.03f);
    Mix(clank, Full(click), R, 0.5f);
    return clank;
}

//! A knock on wood: a short low tone and a narrow band of noise
Samples Knock(CRandom& random, float hz)
{
    // The pitch settles onto hz from 1.3 times above it: 234 Hz down to 180 Hz for a knock of 180.
    Samples knock = Oscillator(R, Wave::SINE, Sweep(R, 0.15f, hz * 1.3f, hz));
    ShapeAttackDecay(knock, R, 0.001f, 0.15f);
    Samples wood = Noise(R, 0.1f, random);
    // The band sits at three times the tone, 540 Hz for a knock of 180, so the noise follows the
    // pitch of the piece struck.
    BandPass(wood, R, hz * 3.0f, 4.0f);
    ShapeAttackDecay(wood, R, 0.001f, 0.1f);
    Mix(knock, Full(wood), R, 0.6f);
    return knock;
}

//! A blast: a noise roar that darkens as it fades, a low boom under it and debris crackling
Samples Explosion(CRandom& random, float seconds, float brightHz, float boomHz, float debris)
{
    // `seconds` sets the length of the result, since the boom and the debris below are cut from
    // fractions of it.
    Samples roar = Noise(R, seconds, random);
    // The cutoff slides from brightHz down to 120 Hz over the length of the noise. The second,
    // identical pass steepens the slope.
    LowPassSweep(roar, R, brightHz, 120.0f);
    LowPassSweep(roar, R, brightHz, 120.0f);
    ShapeAttackDecay(roar, R, 0.004f, seconds);
    roar = Full(roar);
    // The boom ends after 60% of the blast and falls to 0.35 of its pitch: 70 Hz drops to 24.5 Hz.
    Samples boom = Oscillator(R, Wave::SINE, Sweep(R, seconds * 0.6f, boomHz, boomHz * 0.35f));
    ShapeAttackDecay(boom, R, 0.003f, seconds * 0.6f);
    Mix(roar, boom, R, 0.8f);
    // A debris of 0 skips the layer altogether, including its random draws, so switching it on
    // also changes whatever the same generator produces next.
    if (debris > 0.0f)
    {
        Samples bits = Crackle(R, seconds * 0.7f, debris, 0.004f, random);
        LowPass(bits, R, 5000.0f);
        ShapeAttackDecay(bits, R, 0.01f, seconds * 0.7f);
        // The debris starts 0.03 s after the blast and lasts 70% of its length, so it stays inside
        // the roar for any blast longer than 0.1 s.
        Mix(roar, Full(bits), R, 0.35f, 0.03f);
    }
    // This works on the finished sum, so roar, boom and debris are driven together and not one by
    // one.
    Saturate(roar, 1.5f);
    return roar;
}

//! A jet or reactor: a band of roaring noise over a rumble, a whine above; loops
Samples Jet(CRandom& random, float roarHz, float whineHz, float whineLevel)
{
    // Every layer is rendered over the same source length, so that the crossfade at the end covers
    // all of them.
    Samples roar = Noise(R, LOOP_SOURCE_SECONDS, random);
    BandPass(roar, R, roarHz, 0.7f);
    roar = Full(roar);
    Samples rumble = Noise(R, LOOP_SOURCE_SECONDS, random);
    // The rumble's cutoff is a fifth of the roar's centre: 360 Hz under a roar of 1800 Hz. It
    // moves with the roar when a jet is retuned.
    LowPass(rumble, R, roarHz * 0.2f);
    LowPass(rumble, R, roarHz * 0.2f);
    Mix(roar, Full(rumble), R, 0.6f);
    // Equal start and end give a constant pitch curve, one value per sample, which Vibrato can
    // then bend before the oscillator reads it.
    Samples pitch = Sweep(R, LOOP_SOURCE_SECONDS, whineHz, whineHz);
    Vibrato(pitch, R, 3.0f, 0.01f);
    Mix(roar, Oscillator(R, Wave::SINE, pitch), R, whineLevel);
    return Seamless(roar);
}

//! A machine's hum: a buzzing tone over its octave below, some air, an optional pulse, over
//! LOOP_SOURCE_SECONDS, for Seamless once everything is mixed into it
Samples HumSource(CRandom& random, float hz, float brightHz, float pulseHz, float air)
{
    Samples pitch = Sweep(R, LOOP_SOURCE_SECONDS, hz, hz);
    Vibrato(pitch, R, 0.7f, 0.004f);
    Samples hum = Oscillator(R, Wave::SAW, pitch);
    LowPass(hum, R, brightHz);
    LowPass(hum, R, brightHz);
    hum = Full(hum);
    // The same curve, wobble included, is halved and used again, so the octave below stays locked
    // to the buzz. It has to follow the saw's rendering, which needs the curve at full pitch.
    Scale(pitch, 0.5f);
    Mix(hum, Oscillator(R, Wave::SINE, pitch), R, 0.6f);
    Samples noise = Noise(R, LOOP_SOURCE_SECONDS, random);
    // The air is centred an octave above the buzz's cutoff, where the filtered tone leaves room
    // for it.
    BandPass(noise, R, brightHz * 2.0f, 1.0f);
    Mix(hum, Full(noise), R, air);
    // The pulse comes after the mixing, so tone and air swell together. A rate of 0 leaves the hum
    // steady.
    if (pulseHz > 0.0f)
        Tremolo(hum, R, pulseHz, 0.35f);
    return hum;
}

//! A machine's hum as a finished loop
Samples Hum(CRandom& random, float hz, float brightHz, float pulseHz, float air)
{
    // For hums that need no further layers. A recipe that mixes more in takes HumSource and calls
    // Seamless itself at the end.
    return Seamless(HumSource(random, hz, brightHz, pulseHz, air));
}

//! An engine changing speed: a buzz sweeping from one pitch to another
Samples Rev(CRandom& random, float startHz, float endHz, float seconds)
{
    Samples rev = Oscillator(R, Wave::SAW, Sweep(R, seconds, startHz, endHz));
    LowPass(rev, R, 1200.0f);
    rev = Full(rev);
    Samples noise = Noise(R, seconds, random);
    BandPass(noise, R, 800.0f, 0.8f);
    Mix(rev, Full(noise), R, 0.25f);
    // Attack, hold and release add up to `seconds`. The release is positive only above 0.125 s; at
    // 0.25 s the three are 0.05, 0.15 and 0.05 s.
    ShapeAttackHoldRelease(rev, R, 0.05f, seconds * 0.6f, seconds * 0.4f - 0.05f);
    return rev;
}

//! A plain beep with soft edges
Samples Beep(Wave wave, float hz, float seconds)
{
    Samples beep = Tone(R, wave, seconds, hz);
    // A sine has no harmonics to soften. The other waves lose most of theirs above four times the
    // pitch: 5920 Hz for a beep of 1480 Hz.
    if (wave != Wave::SINE)
        LowPass(beep, R, hz * 4.0f);
    // The 0.034 s taken off the hold is the 0.004 s attack plus the 0.03 s release, so a beep must
    // last longer than that. One of 0.05 s holds for 0.016 s.
    ShapeAttackHoldRelease(beep, R, 0.004f, seconds - 0.034f, 0.03f);
    return beep;
}

//! A tone gliding from one pitch to another
Samples Chirp(Wave wave, float startHz, float endHz, float seconds)
{
    Samples chirp = Oscillator(R, wave, Sweep(R, seconds, startHz, endHz));
    // The higher end of the glide sets the cutoff, so the tone itself passes the filter whether it
    // rises or falls.
    if (wave != Wave::SINE)
        LowPass(chirp, R, std::max(startHz, endHz) * 3.0f);
    // The three stages add up to `seconds`, which must exceed 0.01 s for the release to be
    // positive.
    ShapeAttackHoldRelease(chirp, R, 0.005f, seconds * 0.5f, seconds * 0.5f - 0.005f);
    return chirp;
}

//! A bell: a few near-harmonic partials with a long decay
Samples Bell(float hz, float seconds)
{
    static const float RATIOS[] = {1.0f, 2.0f, 3.01f, 4.2f};
    // Matched to RATIOS by index, so both arrays must keep the same length.
    static const float LEVELS[] = {1.0f, 0.35f, 0.15f, 0.08f};
    Samples bell;
    for (size_t k = 0; k < std::size(RATIOS); ++k)
    {
        Samples partial = Tone(R, Wave::SINE, seconds, hz * RATIOS[k]);
        // Upper partials fade faster: over 1.2 s the four decays are 1.2, 0.8, 0.6 and 0.48 s, so
        // the bell starts bright and ends nearly pure.
        ShapeAttackDecay(partial, R, 0.002f, seconds / (1.0f + 0.5f * k));
        Mix(bell, partial, R, LEVELS[k]);
    }
    return bell;
}

//! Bells one after the other, the spacing apart
Samples Chime(const std::vector<float>& hz, float spacing, float ring)
{
    // Bells ring on over one another, since the spacing is shorter than the ring in the chimes
    // here. Four bells 0.09 s apart with a ring of 1 s last 1.27 s. An empty list gives an empty
    // buffer.
    Samples chime;
    for (size_t k = 0; k < hz.size(); ++k)
        Mix(chime, Bell(hz[k], ring), R, 1.0f, spacing * k);
    return chime;
}

//! The helper robot's chatter: a few quick glides around its own pitch
Samples RobotVoice(CRandom& random, float baseHz, int syllables)
{
    Samples voice;
    // The running start time of the next syllable, in seconds.
    float at = 0.0f;
    for (int k = 0; k < syllables; ++k)
    {
        float seconds = random.Range(0.06f, 0.14f);
        // Within an octave and a half either way of the base: chatty, never shrill.
        float from = baseHz * std::pow(2.0f, random.Signed() * 0.75f);
        // Drawn separately from `from`, so a syllable may rise, fall or stay almost level.
        float to = baseHz * std::pow(2.0f, random.Signed() * 0.75f);
        Samples syllable = Full(Chirp(Wave::SQUARE, from, to, seconds));
        // A quieter sine doubles the glide an octave up. It has the same length and envelope, so
        // it does not stretch the syllable.
        Mix(syllable, Chirp(Wave::SINE, from * 2.0f, to * 2.0f, seconds), R, 0.3f);
        Mix(voice, syllable, R, 1.0f, at);
        // Advancing by the syllable's own length plus a pause keeps syllables from overlapping,
        // however long each one turns out.
        at += seconds + random.Range(0.01f, 0.04f);
    }
    return voice;
}

//! A band of noise swelling and fading: steam, breath, wind
Samples Hiss(CRandom& random, float seconds, float centreHz, float q, float attack)
{
    Samples hiss = Noise(R, seconds, random);
    BandPass(hiss, R, centreHz, q);
    // The decay takes what the attack leaves, so `attack` must be shorter than `seconds`. An
    // attack of 0.35 in 0.7 s swells and fades evenly, like a breath; a tiny one gives a burst.
    ShapeAttackDecay(hiss, R, attack, seconds - attack);
    return hiss;
}

//! A footstep: a muffled tap with some crunch of gravel
Samples Footstep(CRandom& random, float cutoffHz, float crunch)
{
    Samples step = Noise(R, 0.12f, random);
    LowPass(step, R, cutoffHz);
    LowPass(step, R, cutoffHz);
    ShapeAttackDecay(step, R, 0.003f, 0.12f);
    step = Full(step);
    // A fixed 95 Hz tone gives the step its weight. Only the tap's cutoff and the crunch differ
    // from ground to ground.
    Samples body = Tone(R, Wave::SINE, 0.08f, 95.0f);
    ShapeAttackDecay(body, R, 0.002f, 0.08f);
    Mix(step, body, R, 0.5f);
    // With no crunch the gravel is neither rendered nor drawn from the generator.
    if (crunch > 0.0f)
    {
        Samples gravel = Crackle(R, 0.1f, 600.0f, 0.002f, random);
        HighPass(gravel, R, 1500.0f);
        ShapeAttackDecay(gravel, R, 0.005f, 0.1f);
        Mix(step, Full(gravel), R, crunch);
    }
    return step;
}

//! An electric zap: a gritty square gliding in pitch
Samples Zap(CRandom& random, float startHz, float endHz, float seconds)
{
    Samples zap = Oscillator(R, Wave::SQUARE, Sweep(R, seconds, startHz, endHz));
    // The saw runs 1% sharp of the square, so the two beat against each other at a rate that
    // follows the glide: 30 Hz apart at 3000 Hz, 8 Hz apart at 800 Hz.
    Mix(zap, Oscillator(R, Wave::SAW, Sweep(R, seconds, startHz * 1.01f, endHz * 1.01f)), R, 0.7f);
    Samples noise = Noise(R, seconds, random);
    HighPass(noise, R, 3000.0f);
    Mix(zap, noise, R, 0.2f);
    LowPass(zap, R, 7000.0f);
    Saturate(zap, 2.0f);
    // The envelope comes after the saturation, so the tone stays equally gritty while it dies
    // away. The other way round, the grit would fade with the level.
    ShapeAttackDecay(zap, R, 0.001f, seconds);
    return zap;
}

//! Bubbles: short sine blips rising in pitch, as bubbles do when they leave the water
Samples Bubbles(CRandom& random, int count, float seconds, float baseHz)
{
    Samples bubbles;
    for (int k = 0; k < count; ++k)
    {
        float hz = baseHz * random.Range(0.7f, 1.6f);
        float length = random.Range(0.04f, 0.09f);
        // Each bubble rises to 2.2 times its first pitch. With a base of 400 Hz they start between
        // 280 and 640 Hz.
        Samples bubble = Oscillator(R, Wave::SINE, Sweep(R, length, hz, hz * 2.2f));
        ShapeAttackDecay(bubble, R, 0.003f, length);
        // The latest start is `seconds` less the bubble's own length, so none runs past `seconds`,
        // which must therefore be at least 0.09 s. Bubbles may overlap, and the last may end
        // early.
        Mix(bubbles, bubble, R, random.Range(0.5f, 1.0f), random.Range(0.0f, seconds - length));
    }
    return bubbles;
}

//! A splash into water: a bright burst that dulls, and bubbles after it
Samples Splash(CRandom& random, float seconds)
{
    Samples splash = Noise(R, seconds, random);
    LowPassSweep(splash, R, 5000.0f, 500.0f);
    ShapeAttackDecay(splash, R, 0.01f, seconds);
    splash = Full(splash);
    // The bubbles begin at 15% of the splash and span at most 80% of it, so they end by 95% and
    // never lengthen it.
    Mix(splash, Full(Bubbles(random, 6, seconds * 0.8f, 500.0f)), R, 0.4f, seconds * 0.15f);
    return splash;
}

//! Fire: a soft roar with crackling embers; loops
Samples Fire(CRandom& random)
{
    Samples roar = Noise(R, LOOP_SOURCE_SECONDS, random);
    LowPass(roar, R, 600.0f);
    LowPass(roar, R, 600.0f);
    roar = Full(roar);
    // The embers cover the full source length, so a crackle near the join is crossfaded along with
    // the roar.
    Samples embers = Crackle(R, LOOP_SOURCE_SECONDS, 25.0f, 0.004f, random);
    HighPass(embers, R, 1200.0f);
    Mix(roar, Full(embers), R, 0.7f);
    return Seamless(roar);
}

//! A bubbling electronic warble; loops
Samples Warble(CRandom& random, float hz, float wobbleHz)
{
    Samples pitch = Sweep(R, LOOP_SOURCE_SECONDS, hz, hz);
    Vibrato(pitch, R, wobbleHz, 0.25f);
    Samples warble = Oscillator(R, Wave::TRIANGLE, pitch);
    Samples fizz = Noise(R, LOOP_SOURCE_SECONDS, random);
    BandPass(fizz, R, hz * 4.0f, 2.0f);
    Mix(warble, Full(fizz), R, 0.2f);
    // Loudness wavers at half the rate of the pitch, so every other wobble comes out quieter: 4 Hz
    // against 8 Hz for the autolab.
    Tremolo(warble, R, wobbleHz * 0.5f, 0.3f);
    return Seamless(warble);
}

//! A computer at work: random soft bleeps over a hum; loops
Samples Burble(CRandom& random, float baseHz)
{
    // The hum lies two octaves under the bleeps, 220 Hz for a base of 880. It is taken unlooped
    // because the bleeps have to be mixed in before the join is made.
    Samples burble = HumSource(random, baseHz * 0.25f, 800.0f, 0.0f, 0.1f);
    Scale(burble, 0.5f);
    Samples bleeps;
    // Slots come every 0.075 s and a bleep lasts 0.05 s, so bleeps never touch. Stopping 0.05 s
    // early lets the last one finish within the source.
    for (float at = 0.0f; at < LOOP_SOURCE_SECONDS - 0.05f; at += 0.075f)
    {
        // A slot skipped here is a rest, which breaks up the rhythm. It uses one random draw where
        // a bleep uses two.
        if (random.Uniform() < 0.35f)
            continue;
        // Steps of a pentatonic scale, so the random bleeps never clash.
        static const float STEPS[] = {1.0f, 1.125f, 1.25f, 1.5f, 1.667f, 2.0f};
        float hz = baseHz * STEPS[random.Next() % std::size(STEPS)];
        Mix(bleeps, Beep(Wave::SINE, hz, 0.05f), R, 0.35f, at);
    }
    // The last slots may be rests, which leaves the bleeps shorter than the hum. Matching the
    // lengths also means that the mix cannot lengthen the source and shift the join.
    bleeps.resize(burble.size(), 0.0f);
    Mix(burble, bleeps, R);
    return Seamless(burble);
}

//! Thunder: a sharp crack, then rolling rumbles
Samples Thunder(CRandom& random)
{
    Samples thunder = Hiss(random, 0.4f, 2500.0f, 0.5f, 0.005f);
    thunder = Full(thunder);
    for (int k = 0; k < 4; ++k)
    {
        Samples rumble = Explosion(random, random.Range(1.5f, 2.5f), 400.0f, random.Range(35.0f, 55.0f), 0.0f);
        // The rumbles start at least 0.2 s apart, the first after 0.1 to 0.4 s and the last after
        // 1.6 to 1.9 s. Each lasts 1.5 s or more, so they run into each other and the whole ends
        // by 4.4 s.
        Mix(thunder, rumble, R, random.Range(0.4f, 0.8f), 0.1f + 0.5f * k + random.Range(0.0f, 0.3f));
    }
    return thunder;
}

//! Two things played together, the second after an offset
Samples Layer(const Samples& first, const Samples& second, float secondGain, float atSecond = 0.0f)
{
    // Both sounds are brought to full scale, so secondGain is the second's loudness relative to
    // the first, whatever their own levels. The sum may exceed full scale; MakeSoundEffect brings
    // it back.
    Samples layer = Full(first);
    Mix(layer, Full(second), R, secondGain, atSecond);
    return layer;
}

// The table ---------------------------------------------------------------------------------

using Rnd = CRandom;

// A recipe need not care how loud its result is, because the row's level is applied afterwards. A
// row marked as looping must return a buffer that joins up, as the ones from Seamless and Repeat
// do. The table is constexpr so that the checks below can read it while compiling.
constexpr SoundEffect SOUND_EFFECTS[] = {
    {1, "an object lands or bounces; soft collisions of plants, mushrooms and insects", false, 0.9f,
     [](Rnd& r) { return Thud(r, 110.0f, 0.35f, 0.5f, 900.0f); }},
    {2, "a technical object without energy explodes", false, 1.0f,
     [](Rnd& r) { return Explosion(r, 1.6f, 3000.0f, 70.0f, 40.0f); }},
    {3, "the astronaut's jet pack (looping)", true, 0.7f,
     [](Rnd& r) { return Jet(r, 1800.0f, 700.0f, 0.08f); }},
    {4, "a robot's reactor; the space ship's engines (looping)", true, 0.8f,
     [](Rnd& r) { return Jet(r, 900.0f, 320.0f, 0.15f); }},
    {5, "a footstep on soft ground (mixed with 59 by hardness)", false, 0.6f,
     [](Rnd& r) { return Footstep(r, 700.0f, 0.1f); }},
    {6, "no caller yet: an engine revving up", false, 0.5f,
     [](Rnd& r) { return Rev(r, 60.0f, 180.0f, 1.0f); }},
    {7, "no caller yet: an engine running down", false, 0.5f,
     [](Rnd& r) { return Rev(r, 180.0f, 50.0f, 1.0f); }},
    {8, "the gantry rolls (looping)", true, 0.47f,
     [](Rnd& r) { return Hum(r, 45.0f, 400.0f, 4.0f, 0.5f); }},
    {9, "the helper robot's voice for its action 0", false, 0.45f,
     [](Rnd& r) { return RobotVoice(r, 900.0f, 3); }},
    {10, "the converter's rotor (looping; its pitch rises as it spins up)", true, 0.36f,
     [](Rnd& r) { return Hum(r, 110.0f, 2000.0f, 0.0f, 0.3f); }},
    {11, "the power plant crackles at work; a spark in the menus", false, 0.6f,
     [](Rnd& r) { return Zap(r, 3000.0f, 800.0f, 0.12f); }},
    {12, "an object splashes into water", false, 0.9f,
     [](Rnd& r) { return Splash(r, 0.8f); }},
    {13, "a bubbling burst: lava fire, breath bubbles under water", false, 0.7f,
     [](Rnd& r) { return Bubbles(r, 5, 0.5f, 400.0f); }},
    {14, "the helper robot's voice for its action 1", false, 0.45f,
     [](Rnd& r) { return RobotVoice(r, 1100.0f, 4); }},
    {15, "the derrick drills (looping)", true, 0.49f,
     [](Rnd& r) { return Hum(r, 70.0f, 700.0f, 6.0f, 0.6f); }},
    {16, "the autolab works (looping); a burst of the exchange post", true, 0.46f,
     [](Rnd& r) { return Warble(r, 300.0f, 8.0f); }},
    {17, "the power station charges a cell (looping; its pitch rises with the charge)", true, 0.31f,
     [](Rnd& r) { return Hum(r, 220.0f, 2500.0f, 0.0f, 0.05f); }},
    {18, "a heavy arm or roof comes down: sniffer arm, destroyer plate, repair centre roof", false, 0.9f,
     [](Rnd& r) { return Layer(Clank(r, 150.0f, 0.5f), Thud(r, 70.0f, 0.4f, 0.4f, 700.0f), 0.8f); }},
    {19, "the research centre works (looping)", true, 0.51f,
     [](Rnd& r) { return Burble(r, 880.0f); }},
    {20, "no caller yet: a soft blip", false, 0.5f,
     [](Rnd&) { return Chirp(Wave::SINE, 600.0f, 700.0f, 0.15f); }},
    {21, "burning (looping)", true, 0.8f,
     [](Rnd& r) { return Fire(r); }},
    {22, "refusal: the menus' error signal, a key that cannot be bound", false, 0.35f,
     [](Rnd&) { return Layer(Beep(Wave::SQUARE, 220.0f, 0.12f), Beep(Wave::SQUARE, 175.0f, 0.16f), 1.0f, 0.13f); }},
    {23, "an electric charge: the thumper arms, a reset beam, the defence tower fires, a failed exchange (looping)",
     true, 0.25f,
     [](Rnd& r) {
         Samples charge = Hum(r, 150.0f, 5000.0f, 25.0f, 0.4f);
         Saturate(charge, 2.5f);
         return charge;
     }},
    {24, "a mechanical motor: arms, turrets, lids and lifts (looping, shaped by envelopes)", true, 0.35f,
     [](Rnd& r) { return Hum(r, 180.0f, 2500.0f, 0.0f, 0.25f); }},
    {25, "the cannon fires (looping)", true, 0.9f,
     [](Rnd& r) { return Repeat(Full(Explosion(r, 0.3f, 5000.0f, 120.0f, 0.0f)), 4); }},
    {26, "the astronaut breathes", false, 0.35f,
     [](Rnd& r) { return Layer(Hiss(r, 0.7f, 700.0f, 0.8f, 0.35f), Hiss(r, 0.9f, 500.0f, 0.8f, 0.15f), 0.8f, 0.8f); }},
    {27, "a footstep close to water", false, 0.6f,
     [](Rnd& r) { return Layer(Footstep(r, 900.0f, 0.0f), Splash(r, 0.25f), 0.5f); }},
    {28, "a swimming stroke", false, 0.6f,
     [](Rnd& r) { return Layer(Hiss(r, 0.6f, 900.0f, 1.0f, 0.12f), Bubbles(r, 3, 0.4f, 450.0f), 0.3f, 0.1f); }},
    {29, "the radar's ping", false, 0.7f,
     [](Rnd&) { return Bell(1320.0f, 1.2f); }},
    {30, "a welding crackle; the sniffer finds something", false, 0.7f,
     [](Rnd& r) {
         Samples sparks = Crackle(R, 0.3f, 900.0f, 0.002f, r);
         HighPass(sparks, R, 2000.0f);
         ShapeAttackDecay(sparks, R, 0.005f, 0.3f);
         // The beep sounds only during the first 0.06 s of the 0.3 s crackle, at under a third of
         // its level.
         return Layer(sparks, Beep(Wave::SINE, 2000.0f, 0.06f), 0.3f);
     }},
    {31, "the low-energy beep", false, 0.3f,
     [](Rnd&) { return Beep(Wave::SQUARE, 1480.0f, 0.15f); }},
    {32, "a robot's electric motor at idle (looping)", true, 0.33f,
     [](Rnd& r) { return Hum(r, 90.0f, 900.0f, 0.0f, 0.15f); }},
    {33, "an organic explosion: insects, the spider, a hit on the queen", false, 0.9f,
     [](Rnd& r) {
         Samples splat = Hiss(r, 0.5f, 400.0f, 2.0f, 0.005f);
         // The inner Layer is scaled to full again before the outer one mixes it, so 0.7 applies
         // to splat and bubbles as one sound.
         return Layer(Explosion(r, 1.0f, 1200.0f, 50.0f, 0.0f), Layer(splat, Bubbles(r, 8, 0.6f, 300.0f), 0.5f), 0.7f);
     }},
    {34, "no caller yet: a soft low blip", false, 0.35f,
     [](Rnd&) { return Beep(Wave::SINE, 330.0f, 0.1f); }},
    {35, "no caller yet: a soft high blip", false, 0.35f,
     [](Rnd&) { return Beep(Wave::SINE, 990.0f, 0.08f); }},
    {36, "no caller yet: a soft rising blip", false, 0.35f,
     [](Rnd&) { return Chirp(Wave::TRIANGLE, 440.0f, 880.0f, 0.15f); }},
    {37, "no caller yet: a soft falling blip", false, 0.35f,
     [](Rnd&) { return Chirp(Wave::TRIANGLE, 880.0f, 440.0f, 0.15f); }},
    {38, "a construction hums (looping, shaped by envelopes)", true, 0.4f,
     [](Rnd& r) { return Hum(r, 130.0f, 1800.0f, 3.0f, 0.2f); }},
    {39, "a puff of steam: lava steam, a heavy robot's exhaust, a vent in the menus", false, 0.7f,
     [](Rnd& r) { return Hiss(r, 0.6f, 3000.0f, 0.5f, 0.02f); }},
    {40, "the nuclear plant hums (looping; starts very low and rises)", true, 0.35f,
     [](Rnd& r) {
         // The built-in pulse is turned off with 0 because its depth is fixed at 0.35; the line
         // below adds a shallower one.
         Samples hum = HumSource(r, 60.0f, 1200.0f, 0.0f, 0.15f);
         // At 4/3 Hz the swell completes two cycles in 1.5 s, so it is at the same point at both
         // ends of the loop.
         Tremolo(hum, R, 4.0f / 3.0f, 0.2f);
         return Seamless(hum);
     }},
    {41, "a ding: the reactor is recharged; the helper robot's voice for its action 2", false, 0.7f,
     [](Rnd&) { return Bell(1046.5f, 1.0f); }},
    {42, "a building's covers move: a hydraulic push", false, 0.8f,
     [](Rnd& r) { return Layer(Hiss(r, 0.7f, 1500.0f, 1.0f, 0.05f), Rev(r, 140.0f, 90.0f, 0.6f), 0.6f); }},
    {43, "a cover closes and latches", false, 0.8f,
     [](Rnd& r) { return Layer(Clank(r, 220.0f, 0.4f), Thud(r, 90.0f, 0.25f, 0.3f, 800.0f), 0.7f); }},
    {44, "the bot factory produces (looping)", true, 0.45f,
     [](Rnd& r) { return Hum(r, 100.0f, 1500.0f, 8.0f / 3.0f, 0.4f); }},
    {45, "an egg breaks", false, 0.8f,
     [](Rnd& r) {
         Samples crack = Crackle(R, 0.15f, 700.0f, 0.003f, r);
         ShapeAttackDecay(crack, R, 0.002f, 0.15f);
         // The 0.03 s delay lets the shell's crack be heard before the wet hiss covers it.
         return Layer(crack, Hiss(r, 0.4f, 600.0f, 1.5f, 0.01f), 0.7f, 0.03f);
     }},
    {46, "no caller yet: an alarm blip", false, 0.3f,
     [](Rnd&) { return Beep(Wave::SQUARE, 880.0f, 0.3f); }},
    {47, "a legged robot walks (looping)", true, 0.7f,
     [](Rnd& r) { return Repeat(Layer(Rev(r, 120.0f, 220.0f, 0.3f), Clank(r, 400.0f, 0.15f), 0.5f, 0.28f), 2); }},
    {48, "the shield hums (looping)", true, 0.45f,
     [](Rnd& r) {
         // A pulse of 2/3 Hz makes one swell per 1.5 s loop.
         Samples hum = HumSource(r, 75.0f, 600.0f, 2.0f / 3.0f, 0.1f);
         // Two close tones beat twice a second: a shimmer.
         Samples shimmer = Tone(R, Wave::SINE, LOOP_SOURCE_SECONDS, 600.0f);
         // The 2 Hz beat comes round three times in 1.5 s, so it too fits the loop.
         Mix(shimmer, Tone(R, Wave::SINE, LOOP_SOURCE_SECONDS, 602.0f), R);
         // Added after the hum has been pulsed, so the shimmer keeps its own beat and does not
         // follow the slow swell.
         Mix(hum, shimmer, R, 0.15f);
         return Seamless(hum);
     }},
    {49, "the organic gun fires (looping)", true, 0.8f,
     [](Rnd& r) { return Repeat(Layer(Hiss(r, 0.15f, 700.0f, 1.5f, 0.005f), Chirp(Wave::SINE, 400.0f, 150.0f, 0.15f), 0.7f), 6); }},
    {50, "a shot or a falling object is stopped by a shield", false, 0.85f,
     [](Rnd& r) { return Layer(Zap(r, 1800.0f, 300.0f, 0.4f), Bell(1500.0f, 0.6f), 0.4f); }},
    {51, "a mechanism locks down: the shield mast, the pen lowered, the destroyer presses", false, 0.8f,
     [](Rnd& r) { return Layer(Rev(r, 200.0f, 300.0f, 0.25f), Clank(r, 300.0f, 0.35f), 1.0f, 0.2f); }},
    {52, "the helper robot's voice for its action 3", false, 0.45f,
     [](Rnd& r) { return RobotVoice(r, 800.0f, 5); }},
    {53, "metal collision: robots, cells and buildings hit something", false, 0.9f,
     [](Rnd& r) { return Clank(r, 260.0f, 0.5f); }},
    {54, "the astronaut's body hits the ground", false, 0.9f,
     [](Rnd& r) { return Thud(r, 70.0f, 0.5f, 0.8f, 600.0f); }},
    {55, "a knock on wood: trees and the house hit something", false, 0.85f,
     [](Rnd& r) { return Knock(r, 180.0f); }},
    {56, "ore, titanium, organic matter, a black box or a key bursts", false, 0.9f,
     [](Rnd& r) {
         Samples shards = Crackle(R, 0.5f, 300.0f, 0.006f, r);
         LowPass(shards, R, 4000.0f);
         ShapeAttackDecay(shards, R, 0.002f, 0.5f);
         // The shards outlast the 0.3 s thud, so the burst ends with pieces still crackling.
         return Layer(shards, Thud(r, 120.0f, 0.3f, 0.3f, 1000.0f), 0.8f);
     }},
    {57, "uranium ore, a cell, an explosive or a mine explodes", false, 1.0f,
     [](Rnd& r) { return Explosion(r, 2.5f, 6000.0f, 55.0f, 60.0f); }},
    {58, "a technical object with energy explodes", false, 1.0f,
     [](Rnd& r) { return Layer(Explosion(r, 2.0f, 5000.0f, 65.0f, 50.0f), Zap(r, 2000.0f, 100.0f, 0.8f), 0.3f); }},
    {59, "a footstep on soft ground, its crunch (mixed with 5 by hardness)", false, 0.6f,
     [](Rnd& r) { return Footstep(r, 3000.0f, 0.8f); }},
    {60, "a footstep on hard ground", false, 0.6f,
     [](Rnd& r) { return Layer(Footstep(r, 1800.0f, 0.05f), Knock(r, 500.0f), 0.3f); }},
    {61, "a power cell is plugged in", false, 0.6f,
     [](Rnd& r) { return Layer(Chirp(Wave::TRIANGLE, 400.0f, 900.0f, 0.15f), Clank(r, 500.0f, 0.15f), 0.8f, 0.12f); }},
    {62, "a power cell is taken out", false, 0.6f,
     [](Rnd& r) { return Layer(Clank(r, 500.0f, 0.15f), Chirp(Wave::TRIANGLE, 900.0f, 400.0f, 0.15f), 0.8f, 0.05f); }},
    {63, "the astronaut is hit; the astronaut bumps into something", false, 0.9f,
     [](Rnd& r) { return Thud(r, 90.0f, 0.3f, 1.0f, 1500.0f); }},
    {64, "a pop: an object squashed, a flag planted or pulled up, a waypoint taken", false, 0.5f,
     [](Rnd& r) { return Layer(Chirp(Wave::SINE, 300.0f, 900.0f, 0.08f), Hiss(r, 0.03f, 3000.0f, 1.0f, 0.002f), 0.4f); }},
    {65, "recycling (looping, shaped by envelopes); the sniffer finds nothing", true, 0.52f,
     [](Rnd& r) {
         Samples grind = HumSource(r, 55.0f, 500.0f, 5.0f, 0.8f);
         // Rendered over the source length and mixed in before Seamless, so that the grit is
         // crossfaded with the grinding.
         Samples grit = Crackle(R, LOOP_SOURCE_SECONDS, 120.0f, 0.003f, r);
         BandPass(grit, R, 1500.0f, 1.0f);
         Mix(grind, Full(grit), R, 0.3f);
         return Seamless(grind);
     }},
    {66, "an organic object burns", false, 0.7f,
     [](Rnd& r) {
         Samples sizzle = Noise(R, 1.5f, r);
         HighPass(sizzle, R, 3000.0f);
         sizzle = Full(sizzle);
         Mix(sizzle, Full(Crackle(R, 1.5f, 60.0f, 0.003f, r)), R, 0.5f);
         // The envelope is applied to the mix, so hiss and crackle die away together. Its 0.05 s
         // and 1.45 s fill the 1.5 s rendered above.
         ShapeAttackDecay(sizzle, R, 0.05f, 1.45f);
         return sizzle;
     }},
    {67, "objects push against each other", false, 0.7f,
     [](Rnd& r) {
         Samples scrape = Hiss(r, 0.4f, 1200.0f, 3.0f, 0.05f);
         // At 13 Hz the loudness dips about five times in 0.4 s, which turns a smooth hiss into a
         // juddering scrape.
         Tremolo(scrape, R, 13.0f, 0.6f);
         return scrape;
     }},
    {68, "the astronaut shows the flat ground around him; a chime in the menus", false, 0.6f,
     [](Rnd&) { return Chime({659.3f, 987.8f}, 0.1f, 0.8f); }},
    {69, "the astronaut dies", false, 0.5f,
     [](Rnd& r) { return Layer(Chirp(Wave::SAW, 600.0f, 90.0f, 1.5f), Thud(r, 70.0f, 0.5f, 0.6f, 600.0f), 0.6f, 1.1f); }},
    {70, "the astronaut drowns", false, 0.5f,
     [](Rnd& r) { return Layer(Chirp(Wave::SINE, 500.0f, 120.0f, 1.5f), Bubbles(r, 14, 1.5f, 350.0f), 0.8f); }},
    {71, "the empty reactor sputters", false, 0.8f,
     [](Rnd& r) {
         Samples sputter;
         for (int k = 0; k < 3; ++k)
         {
             Samples cough = Noise(R, 0.08f, r);
             LowPass(cough, R, 1500.0f);
             ShapeAttackDecay(cough, R, 0.003f, 0.08f);
             // Coughs start within 0.04 s of every 0.12 s step and last 0.08 s, so even a late one
             // ends by the time the next can begin. The uneven timing and level make the sputter
             // irregular.
             Mix(sputter, Full(cough), R, r.Range(0.6f, 1.0f), 0.12f * k + r.Range(0.0f, 0.04f));
         }
         return sputter;
     }},
    {72, "the flight alarm: the reactor is nearly empty (looping)", true, 0.3f,
     [](Rnd&) { return Repeat(Layer(Beep(Wave::SQUARE, 880.0f, 0.35f), Beep(Wave::SQUARE, 660.0f, 0.35f), 1.0f, 0.375f), 2); }},
    {73, "a discovery: something found near the camera, the vault opens", false, 0.8f,
     [](Rnd&) { return Chime({523.3f, 659.3f, 784.0f, 1046.5f}, 0.09f, 1.0f); }},
    {74, "the thumper's blow", false, 1.0f,
     [](Rnd& r) { return Layer(Explosion(r, 1.2f, 1500.0f, 45.0f, 0.0f), Thud(r, 50.0f, 0.8f, 0.5f, 400.0f), 0.8f); }},
    {75, "an alien shot hits a robot or a building", false, 0.9f,
     [](Rnd& r) { return Layer(Hiss(r, 0.35f, 800.0f, 1.2f, 0.003f), Thud(r, 150.0f, 0.3f, 0.3f, 1000.0f), 0.7f); }},
    {76, "thunder", false, 1.0f,
     [](Rnd& r) { return Thunder(r); }},
    {77, "a mushroom bursts", false, 0.8f,
     [](Rnd& r) { return Layer(Hiss(r, 0.5f, 900.0f, 0.7f, 0.01f), Chirp(Wave::SINE, 250.0f, 120.0f, 0.12f), 0.6f); }},
    {78, "the phazer fires", false, 0.85f,
     [](Rnd& r) { return Zap(r, 4000.0f, 200.0f, 0.5f); }},
    {79, "a burning shot hits", false, 0.8f,
     [](Rnd& r) { return Layer(Explosion(r, 0.6f, 2500.0f, 90.0f, 60.0f), Hiss(r, 0.8f, 4000.0f, 0.7f, 0.05f), 0.4f, 0.1f); }},
    {80, "a shot hits", false, 0.8f,
     [](Rnd& r) { return Explosion(r, 0.35f, 4000.0f, 140.0f, 0.0f); }},
};
// This also keeps the loop in NumberedInOrder, which counts to SOUND_COUNT, within the table.
static_assert(std::size(SOUND_EFFECTS) == SOUND_COUNT, "one row per sound number");

// Being constexpr, it runs in the static_assert below: a row out of place, doubled or misnumbered
// stops the build and costs nothing at run time.
constexpr bool NumberedInOrder()
{
    for (int i = 0; i < SOUND_COUNT; ++i)
        if (SOUND_EFFECTS[i].number != i + 1)
            return false;
    return true;
}
// Callers can therefore index the table by number less one instead of searching it. New sounds go
// at the end, together with a larger SOUND_COUNT.
static_assert(NumberedInOrder(), "row n - 1 holds sound n");

} // namespace

// Points to the first of SOUND_COUNT rows. They are static, so the pointer stays valid and the
// caller must not free it.
const SoundEffect* GetSoundEffects()
{
    return SOUND_EFFECTS;
}

std::string SoundFileName(int number)
{
    // Numbers count from 1, unlike the rows of the table, so a row index passed by mistake is
    // caught here only when it is 0.
    MORVANE_ASSERT(number >= 1 && number <= SOUND_COUNT);
    char name[16];
    // Padding to three digits makes the names sort by number: 7 gives sound007.wav. That is 12
    // characters and the terminator, which fits the buffer of 16.
    std::snprintf(name, sizeof(name), "sound%03d.wav", number);
    return name;
}

Samples MakeSoundEffect(const SoundEffect& effect)
{
    // Each effect has its own seed, so that changing one recipe leaves the others' bytes alone.
    CRandom random(static_cast<uint32_t>(effect.number) * 2654435761u);
    // The recipe takes all its randomness from this generator, which lives only for this call, so
    // effects can be made in any order or singly.
    Samples samples = effect.make(random);
    // Loops are left out because a fade at their ends would be heard as a dip at every repeat.
    if (!effect.loop)
        FadeEdges(samples, R, EDGE_FADE_SECONDS);
    // Scaling comes last, so the level holds for the finished samples, after the fade and however
    // far the recipe's mixing went over full scale.
    Normalize(samples, effect.level);
    return samples;
}

} // namespace DataGen
