// Writing sound effects (16-bit WAV) and music (Ogg Vorbis) through libsndfile, byte for byte the same every run.
#pragma once

#include "synth.h"

#include <cstdint>
#include <string>
#include <vector>

namespace DataGen
{

//! Writes mono samples as a 16-bit PCM WAV file; throws std::runtime_error on failure
void WriteWav(const std::string& path, const Samples& samples, int rate);

//! Writes a stereo pair as Ogg Vorbis of the given quality (0..1); the stream's serial number,
//! which libsndfile draws from the clock, is replaced by the given one so the bytes repeat.
//! Throws std::runtime_error on failure.
void WriteOggVorbis(const std::string& path, const Samples& left, const Samples& right, int rate,
                    double quality, uint32_t serial);

//! Sets the serial number of every page of an Ogg stream and recomputes the page checksums;
//! false when the bytes are not a sequence of well-formed Ogg pages
bool SetOggSerial(std::vector<uint8_t>& bytes, uint32_t serial);

} // namespace DataGen
