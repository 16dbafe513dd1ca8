// Seeded value noise that wraps around a period, for pictures that tile without seams.
#pragma once

#include <cstdint>
#include <vector>

namespace DataGen
{

//! The S-curve from 0 at t = 0 to 1 at t = 1, flat at both ends (and 0 or 1 beyond them): the
//! noise's interpolation between lattice points, and the soft edge of whatever a picture cuts
//! out of noise or distance
inline float Smoothstep(float t)
{
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    return t * t * (3.0f - 2.0f * t);
}

//! Smooth random values on a square lattice that repeats every `period` units in x and y, so a
//! picture sampled over one period tiles seamlessly
class CTileNoise
{
public:
    CTileNoise(uint32_t seed, int period);

    //! The value at (x, y), in 0..1, smoothly interpolated between lattice points
    float At(float x, float y) const;
    //! A sum of octaves, each twice as fine and half as strong, in 0..1; x and y are in units of
    //! the coarsest lattice, and the sum still repeats every period
    float Fractal(float x, float y, int octaves) const;

private:
    float Lattice(int x, int y) const;

    int m_period;                //!< lattice points per side before the values repeat
    std::vector<float> m_values; //!< period x period random values, row by row
};

} // namespace DataGen
