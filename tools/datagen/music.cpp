// The game's music: short synthesised loops of a few voices over a chord progression.
#include "music.h"

#include "common/assertion.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

namespace DataGen
{

namespace
{

constexpr int R = MUSIC_RATE;

//! Room left after the end for the last notes to ring out before they are folded into the start
constexpr float TAIL_SECONDS = 4.0f;
//! Peak level of the finished mix: a little headroom, since the Vorbis encoder overshoots
constexpr float MASTER_PEAK = 0.8f;
//! Echo of the arpeggio and the melody: feedback per repeat, and how much of it is heard
constexpr float ECHO_FEEDBACK = 0.35f;
constexpr float ECHO_LEVEL = 0.4f;

float NoteHz(int midi)
{
    return 440.0f * std::pow(2.0f, (midi - 69) / 12.0f);
}

//! A stereo bus the voices are mixed into
struct Bus
{
    Samples left;   //!< left channel
    Samples right;  //!< right channel

    explicit Bus(size_t length) : left(length, 0.0f), right(length, 0.0f) {}

    //! Adds a mono voice at a pan position from -1 (left) to 1 (right), constant power
    void Add(const Samples& voice, float gain, float atSecond, float pan)
    {
        const float angle = (pan + 1.0f) * 0.25f * 3.14159265f;
        const size_t start = SampleCount(R, atSecond);
        for (size_t i = 0; i < voice.size() && start + i < left.size(); ++i)
        {
            left[start + i] += voice[i] * gain * std::cos(angle);
            right[start + i] += voice[i] * gain * std::sin(angle);
        }
    }

    //! Folds everything past length into the start, for a seamless loop of that length
    void Fold(size_t length)
    {
        for (Samples* channel : {&left, &right})
        {
            for (size_t i = length; i < channel->size(); ++i)
                (*channel)[i % length] += (*channel)[i];
            channel->resize(length);
        }
    }

    void MixInto(Bus& target, float gain) const
    {
        for (size_t i = 0; i < left.size(); ++i)
        {
            target.left[i] += left[i] * gain;
            target.right[i] += right[i] * gain;
        }
    }
};

//! A ping-pong echo on a folded loop: it runs round the loop twice, so the echoes of the end
//! arrive at the start as they would in an endless repeat (after two turns what is left of the
//! feedback is far below hearing)
void Echo(Bus& bus, float delaySeconds)
{
    const size_t length = bus.left.size();
    const size_t delay = SampleCount(R, delaySeconds) % length;
    Samples leftEcho(length, 0.0f), rightEcho(length, 0.0f);
    for (int turn = 0; turn < 2; ++turn)
    {
        for (size_t i = 0; i < length; ++i)
        {
            const size_t from = (i + length - delay) % length;
            // Each side echoes what the other side played and echoed: the echo bounces.
            leftEcho[i] = (bus.right[from] + rightEcho[from]) * ECHO_FEEDBACK;
            rightEcho[i] = (bus.left[from] + leftEcho[from]) * ECHO_FEEDBACK;
        }
    }
    for (size_t i = 0; i < length; ++i)
    {
        bus.left[i] += leftEcho[i] * ECHO_LEVEL;
        bus.right[i] += rightEcho[i] * ECHO_LEVEL;
    }
}

// Voices ------------------------------------------------------------------------------------

//! A soft pad note: two slightly detuned saws, darkened, swelling in and fading out slowly
Samples PadNote(int midi, float seconds)
{
    const float hz = NoteHz(midi);
    const float release = 1.2f;
    Samples note = Tone(R, Wave::SAW, seconds + release, hz * 1.0015f);
    Mix(note, Tone(R, Wave::SAW, seconds + release, hz * 0.9985f), R);
    LowPass(note, R, 900.0f);
    LowPass(note, R, 1400.0f);
    ShapeAttackHoldRelease(note, R, 0.5f, seconds - 0.5f, release);
    Scale(note, 0.5f);
    return note;
}

//! A plucked note: a triangle with its octave, decaying like a struck string
Samples PluckNote(int midi, float decay)
{
    const float hz = NoteHz(midi);
    Samples note = Tone(R, Wave::TRIANGLE, decay, hz);
    Mix(note, Tone(R, Wave::SINE, decay, hz * 2.0f), R, 0.3f);
    ShapeAttackDecay(note, R, 0.003f, decay);
    return note;
}

//! A round bass note: a sine with a little saw for definition
Samples BassNote(int midi, float seconds)
{
    const float hz = NoteHz(midi);
    Samples note = Tone(R, Wave::SINE, seconds, hz);
    Samples edge = Tone(R, Wave::SAW, seconds, hz);
    LowPass(edge, R, hz * 3.0f);
    Mix(note, edge, R, 0.25f);
    ShapeAttackDecay(note, R, 0.006f, std::max(seconds, 0.3f));
    return note;
}

//! A sung-sounding melody note: a sine with a soft edge and a vibrato that sets in late
Samples MelodyNote(int midi, float seconds)
{
    const float hz = NoteHz(midi);
    Samples pitch = Sweep(R, seconds + 0.3f, hz, hz);
    Samples wobble = pitch;
    Vibrato(wobble, R, 5.0f, 0.006f);
    for (size_t i = 0; i < pitch.size(); ++i)
    {
        float depth = std::min(1.0f, static_cast<float>(i) / (R * 0.4f));  // vibrato grows in
        pitch[i] += (wobble[i] - pitch[i]) * depth;
    }
    Samples note = Oscillator(R, Wave::SINE, pitch);
    Samples edge = Oscillator(R, Wave::TRIANGLE, pitch);
    Mix(note, edge, R, 0.35f);
    ShapeAttackHoldRelease(note, R, 0.04f, seconds - 0.04f, 0.3f);
    return note;
}

Samples Kick()
{
    Samples kick = Oscillator(R, Wave::SINE, Sweep(R, 0.3f, 130.0f, 45.0f));
    ShapeAttackDecay(kick, R, 0.002f, 0.3f);
    return kick;
}

Samples Hat(CRandom& random)
{
    Samples hat = Noise(R, 0.05f, random);
    HighPass(hat, R, 7000.0f);
    HighPass(hat, R, 7000.0f);
    ShapeAttackDecay(hat, R, 0.001f, 0.05f);
    Normalize(hat, 1.0f);
    return hat;
}

Samples Snare(CRandom& random)
{
    Samples snare = Noise(R, 0.18f, random);
    BandPass(snare, R, 1800.0f, 0.8f);
    Normalize(snare, 1.0f);
    Samples body = Oscillator(R, Wave::SINE, Sweep(R, 0.12f, 220.0f, 160.0f));
    Mix(snare, body, R, 0.5f);
    ShapeAttackDecay(snare, R, 0.002f, 0.18f);
    return snare;
}

// Parts -------------------------------------------------------------------------------------

float BeatSeconds(const MusicPiece& piece)
{
    return 60.0f / piece.beatsPerMinute;
}

float BarSeconds(const MusicPiece& piece)
{
    return 4.0f * BeatSeconds(piece);
}

float StepSeconds(const MusicPiece& piece)
{
    return BarSeconds(piece) / PATTERN_STEPS;
}

void AddPad(const MusicPiece& piece, Bus& bus)
{
    static const float PANS[CHORD_TONES] = {-0.5f, 0.0f, 0.5f};
    for (int bar = 0; bar < MUSIC_BARS; ++bar)
        for (int k = 0; k < CHORD_TONES; ++k)
            bus.Add(PadNote(piece.chords[bar].tones[k], BarSeconds(piece)), 1.0f, bar * BarSeconds(piece), PANS[k]);
}

void AddArpeggio(const MusicPiece& piece, Bus& bus)
{
    for (int bar = 0; bar < MUSIC_BARS; ++bar)
    {
        for (int step = 0; step < PATTERN_STEPS; ++step)
        {
            const int index = piece.arpeggio[step];
            if (index < 0)
                continue;
            const int midi = piece.chords[bar].tones[index % CHORD_TONES] + 12 * (index / CHORD_TONES) + 12;
            // Alternate sides a little, so the pattern moves in the stereo field.
            const float pan = (step % 2 == 0) ? -0.3f : 0.3f;
            bus.Add(PluckNote(midi, 0.6f), 1.0f, (bar * PATTERN_STEPS + step) * StepSeconds(piece), pan);
        }
    }
}

void AddBass(const MusicPiece& piece, Bus& bus)
{
    MORVANE_ASSERT(std::strlen(piece.bass) == PATTERN_STEPS);
    for (int bar = 0; bar < MUSIC_BARS; ++bar)
    {
        for (int step = 0; step < PATTERN_STEPS; ++step)
        {
            const char hit = piece.bass[step];
            if (hit == '.')
                continue;
            // A note lasts until the next one of the pattern.
            int length = 1;
            while (step + length < PATTERN_STEPS && piece.bass[step + length] == '.')
                ++length;
            const int midi = piece.chords[bar].bass + (hit == 'o' ? 12 : 0);
            bus.Add(BassNote(midi, length * StepSeconds(piece)), 1.0f, (bar * PATTERN_STEPS + step) * StepSeconds(piece), 0.0f);
        }
    }
}

void AddDrums(const MusicPiece& piece, Bus& bus, CRandom& random)
{
    MORVANE_ASSERT(std::strlen(piece.drums) == PATTERN_STEPS);
    const Samples kick = Kick();
    for (int bar = 0; bar < MUSIC_BARS; ++bar)
    {
        for (int step = 0; step < PATTERN_STEPS; ++step)
        {
            const float at = (bar * PATTERN_STEPS + step) * StepSeconds(piece);
            const char hit = piece.drums[step];
            if (hit == 'k' || hit == 'K')
                bus.Add(kick, 1.0f, at, 0.0f);
            if (hit == 'h' || hit == 'K')
                // Each hat a little different in loudness, as a drummer's would be.
                bus.Add(Hat(random), random.Range(0.15f, 0.3f), at, 0.25f);
            if (hit == 's')
                bus.Add(Snare(random), 0.35f, at, -0.1f);
        }
    }
}

//! A melody wandering over the chord tones: each note is a chord tone of its bar near the
//! previous note, so the line moves by small steps and always fits the harmony
void AddMelody(const MusicPiece& piece, Bus& bus, CRandom& random)
{
    const float eighth = BeatSeconds(piece) * 0.5f;
    int previous = piece.chords[0].tones[CHORD_TONES - 1] + 12;
    for (int bar = 0; bar < MUSIC_BARS; ++bar)
    {
        int at = 0;  // in eighths within the bar
        for (int note = 0; note < 4 && piece.melodyRhythm[note] > 0; ++note)
        {
            // The chord tones in the two octaves around the melody's range.
            int candidates[CHORD_TONES * 2];
            for (int k = 0; k < CHORD_TONES; ++k)
            {
                candidates[k] = piece.chords[bar].tones[k] + 12;
                candidates[k + CHORD_TONES] = piece.chords[bar].tones[k] + 24;
            }
            std::sort(std::begin(candidates), std::end(candidates), [previous](int a, int b) {
                return std::abs(a - previous) < std::abs(b - previous);
            });
            // Mostly the nearest tone other than the same one, sometimes a wider leap.
            int choice = random.Uniform() < 0.7f ? 1 : 2 + static_cast<int>(random.Next() % 2);
            if (candidates[0] != previous)
                choice -= 1;
            const int midi = candidates[std::min(choice, CHORD_TONES * 2 - 1)];
            const float seconds = piece.melodyRhythm[note] * eighth;
            bus.Add(MelodyNote(midi, seconds), 1.0f, bar * BarSeconds(piece) + at * eighth, 0.1f);
            previous = midi;
            at += piece.melodyRhythm[note];
        }
    }
}

// The pieces --------------------------------------------------------------------------------

// Chords used below, as {bass, {tones}}.
constexpr Chord A_MINOR = {45, {57, 60, 64}};
constexpr Chord F_MAJOR = {41, {57, 60, 65}};
constexpr Chord C_MAJOR = {48, {55, 60, 64}};
constexpr Chord G_MAJOR = {43, {55, 59, 62}};
constexpr Chord E_MAJOR = {40, {56, 59, 64}};
constexpr Chord D_MINOR_7 = {38, {57, 60, 65}};
constexpr Chord B_FLAT_MAJOR_7 = {46, {57, 62, 65}};
constexpr Chord A_MAJOR = {45, {57, 61, 64}};
constexpr Chord E_MINOR = {40, {55, 59, 64}};
constexpr Chord D_MAJOR = {38, {54, 57, 62}};
constexpr Chord B_MAJOR = {47, {54, 59, 63}};
constexpr Chord C_MINOR = {36, {55, 60, 63}};
constexpr Chord A_FLAT_MAJOR = {44, {56, 60, 63}};
constexpr Chord E_FLAT_MAJOR = {39, {55, 58, 63}};
constexpr Chord B_FLAT_MAJOR = {46, {58, 62, 65}};
constexpr Chord F_MINOR = {41, {56, 60, 65}};

constexpr MusicPiece MUSIC_PIECES[] = {
    // The first title screen: calm and open, no drums.
    {"Intro1.ogg", 80.0f,
     {A_MINOR, F_MAJOR, C_MAJOR, G_MAJOR, A_MINOR, F_MAJOR, G_MAJOR, E_MAJOR},
     {0, -1, 1, -1, 2, -1, 1, -1, 3, -1, 2, -1, 1, -1, 2, -1},
     "................", "r.......o.......", {6, 2, 0, 0},
     1.0f, 0.5f, 0.8f, 0.45f, 0.0f, 11u},
    // The menus: a gentle groove with light drums.
    {"Intro2.ogg", 88.0f,
     {D_MINOR_7, G_MAJOR, B_FLAT_MAJOR_7, C_MAJOR, D_MINOR_7, G_MAJOR, B_FLAT_MAJOR_7, A_MAJOR},
     {0, -1, 2, 1, -1, 2, 3, -1, 0, -1, 2, 1, -1, 3, 2, -1},
     "k.h.s.h.k.h.s.hh", "r.....o.r...o...", {3, 3, 2, 0},
     0.8f, 0.55f, 0.9f, 0.4f, 0.6f, 22u},
    // In the field: moving forward, exploring.
    {"music010.ogg", 100.0f,
     {E_MINOR, C_MAJOR, G_MAJOR, D_MAJOR, E_MINOR, C_MAJOR, A_MINOR, B_MAJOR},
     {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 4, 3, 2, 1, 2, 1},
     "K.h.s.hhK.hKs.h.", "r.r.o.r.r.r.o.r.", {4, 2, 2, 0},
     0.6f, 0.45f, 0.9f, 0.35f, 0.7f, 33u},
    // In the field: tense and watchful.
    {"music011.ogg", 92.0f,
     {C_MINOR, A_FLAT_MAJOR, E_FLAT_MAJOR, B_FLAT_MAJOR, C_MINOR, A_FLAT_MAJOR, F_MINOR, G_MAJOR},
     {0, -1, 0, 2, -1, 0, 1, -1, 0, -1, 0, 2, -1, 3, 1, -1},
     "k..hs.h.k.khs..h", "r.r.r.r.r.r.r.o.", {2, 2, 4, 0},
     0.7f, 0.5f, 1.0f, 0.3f, 0.6f, 44u},
};
static_assert(std::size(MUSIC_PIECES) == MUSIC_COUNT, "one row per music file the game loads");

} // namespace

const MusicPiece* GetMusicPieces()
{
    return MUSIC_PIECES;
}

float MusicSeconds(const MusicPiece& piece)
{
    return MUSIC_BARS * BarSeconds(piece);
}

void RenderMusic(const MusicPiece& piece, Samples& left, Samples& right)
{
    CRandom random(piece.seed);
    const size_t length = SampleCount(R, MusicSeconds(piece));
    const size_t withTail = length + SampleCount(R, TAIL_SECONDS);

    Bus master(withTail), pad(withTail), arpeggio(withTail), bass(withTail), melody(withTail), drums(withTail);
    if (piece.padLevel > 0.0f)
        AddPad(piece, pad);
    if (piece.arpeggioLevel > 0.0f)
        AddArpeggio(piece, arpeggio);
    if (piece.bassLevel > 0.0f)
        AddBass(piece, bass);
    if (piece.melodyLevel > 0.0f)
        AddMelody(piece, melody, random);
    if (piece.drumLevel > 0.0f)
        AddDrums(piece, drums, random);

    for (Bus* bus : {&master, &pad, &arpeggio, &bass, &melody, &drums})
        bus->Fold(length);
    // A dotted eighth: the classic echo that fills the gaps of a sixteenth pattern.
    const float echoDelay = BeatSeconds(piece) * 0.75f;
    Echo(arpeggio, echoDelay);
    Echo(melody, echoDelay);

    pad.MixInto(master, piece.padLevel);
    arpeggio.MixInto(master, piece.arpeggioLevel);
    bass.MixInto(master, piece.bassLevel);
    melody.MixInto(master, piece.melodyLevel);
    drums.MixInto(master, piece.drumLevel);

    float peak = 0.0f;
    for (size_t i = 0; i < length; ++i)
        peak = std::max({peak, std::fabs(master.left[i]), std::fabs(master.right[i])});
    const float gain = peak > 0.0f ? MASTER_PEAK / peak : 1.0f;
    left = std::move(master.left);
    right = std::move(master.right);
    Scale(left, gain);
    Scale(right, gain);
}

} // namespace DataGen
