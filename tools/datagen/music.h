// The game's music: short synthesised loops of a few voices over a chord progression.
#pragma once

#include "synth.h"

#include <cstdint>

namespace DataGen
{

//! CD rate: music is listened to, not only heard in passing
constexpr int MUSIC_RATE = 44100;

//! Bars of every piece: a progression of eight chords, long enough not to tire within a minute
constexpr int MUSIC_BARS = 8;
//! Notes a chord sounds above its bass note
constexpr int CHORD_TONES = 3;
//! Steps of the arpeggio and drum patterns in a bar: sixteenth notes of a 4/4 bar
constexpr int PATTERN_STEPS = 16;

//! One chord of a progression, as MIDI note numbers (60 is middle C)
struct Chord
{
    int bass;                  //!< the bass note
    int tones[CHORD_TONES];    //!< the chord's notes for the pad and the arpeggio, low to high
};

//! One piece of music
struct MusicPiece
{
    const char* fileName;      //!< name in the "music" folder
    float beatsPerMinute;      //!< tempo; the piece lasts MUSIC_BARS bars of four beats
    Chord chords[MUSIC_BARS];  //!< one chord per bar
    //! Arpeggio, per sixteenth: which chord tone plays (0..CHORD_TONES-1, +CHORD_TONES for the
    //! octave above), -1 for a rest
    int arpeggio[PATTERN_STEPS];
    //! Drums, per sixteenth: 'k' kick, 's' soft snare, 'h' hat, 'K' kick and hat, '.' nothing
    const char* drums;
    //! Bass, per sixteenth: 'r' the bass note, 'o' its octave, '.' nothing
    const char* bass;
    int melodyRhythm[4];       //!< lengths of the melody's notes in a bar, in eighths, 0 ends the list
    float padLevel;            //!< mixing levels of the voices, 0 for a voice the piece leaves out
    float arpeggioLevel;
    float bassLevel;
    float melodyLevel;
    float drumLevel;
    uint32_t seed;             //!< the melody's own random sequence
};

//! The four pieces the game loads at start
constexpr int MUSIC_COUNT = 4;
const MusicPiece* GetMusicPieces();

//! Seconds a piece lasts
float MusicSeconds(const MusicPiece& piece);

//! Renders a piece as a stereo loop: what rings past the end is folded into the start, so the
//! piece repeats without a seam
void RenderMusic(const MusicPiece& piece, Samples& left, Samples& right);

} // namespace DataGen
