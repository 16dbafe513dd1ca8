// Seeded value noise that wraps around a period, for pictures that tile without seams.
#include "noise.h"

#include "random.h"

#include "common/assertion.h"

#include <cmath>

namespace DataGen
{

CTileNoise::CTileNoise(uint32_t seed, int period) : m_period(period), m_values(static_cast<size_t>(period) * period)
{
    MORVANE_ASSERT(period > 0);
    CRandom random(seed);
    for (float& value : m_values)
        value = random.Uniform();
}

float CTileNoise::Lattice(int x, int y) const
{
    const int px = ((x % m_period) + m_period) % m_period;
    const int py = ((y % m_period) + m_period) % m_period;
    return m_values[static_cast<size_t>(py) * m_period + px];
}

float CTileNoise::At(float x, float y) const
{
    const float fx = std::floor(x), fy = std::floor(y);
    const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
    // The S-curve, so that the noise has no creases at the lattice lines
    const float tx = Smoothstep(x - fx), ty = Smoothstep(y - fy);
    const float top = Lattice(ix, iy) + (Lattice(ix + 1, iy) - Lattice(ix, iy)) * tx;
    const float bottom = Lattice(ix, iy + 1) + (Lattice(ix + 1, iy + 1) - Lattice(ix, iy + 1)) * tx;
    return top + (bottom - top) * ty;
}

float CTileNoise::Fractal(float x, float y, int octaves) const
{
    float sum = 0.0f, weight = 1.0f, total = 0.0f, scale = 1.0f;
    for (int i = 0; i < octaves; ++i)
    {
        sum += At(x * scale, y * scale) * weight;
        total += weight;
        weight *= 0.5f;
        scale *= 2.0f;
    }
    return sum / total;
}

} // namespace DataGen
