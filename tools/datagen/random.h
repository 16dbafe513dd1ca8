// A small seeded random generator of our own, so that every run makes the same bytes.
#pragma once

#include <cstdint>

namespace DataGen
{

//! Marsaglia's xorshift32: fast, tiny, and the same sequence on every machine, unlike rand()
class CRandom
{
public:
    explicit CRandom(uint32_t seed) : m_state(seed != 0 ? seed : ZERO_SEED_REPLACEMENT) {}

    //! A generator whose seed is first scrambled: the first outputs of xorshift from a small or
    //! patterned seed are small and follow each other, which shows where they place things
    static CRandom Scrambled(uint32_t seed)
    {
        // The finaliser of MurmurHash3: every input bit reaches every output bit.
        seed ^= seed >> 16;
        seed *= 0x85ebca6bu;
        seed ^= seed >> 13;
        seed *= 0xc2b2ae35u;
        seed ^= seed >> 16;
        return CRandom(seed);
    }

    uint32_t Next()
    {
        m_state ^= m_state << 13;
        m_state ^= m_state >> 17;
        m_state ^= m_state << 5;
        return m_state;
    }

    //! Uniform in [0, 1)
    float Uniform()
    {
        // The top 24 bits fill a float's mantissa exactly.
        return static_cast<float>(Next() >> 8) * (1.0f / 16777216.0f);
    }

    //! Uniform in [-1, 1)
    float Signed() { return Uniform() * 2.0f - 1.0f; }

    //! Uniform in [min, max)
    float Range(float min, float max) { return min + (max - min) * Uniform(); }

private:
    //! xorshift stays at 0 for ever once there, so a zero seed is replaced by this one
    static constexpr uint32_t ZERO_SEED_REPLACEMENT = 2463534242u;

    uint32_t m_state;  //!< never 0
};

} // namespace DataGen
