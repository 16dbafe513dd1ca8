// The formats of a terrain's pictures: heights as greys, resource codes as exact colours, ground textures named by number.
#include "terrainformat.h"

#include "noise.h"

#include "common/assertion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace DataGen
{

namespace
{

//! The resource codes' colours: the terrain reads a pixel as code n only when it matches exactly
const Rgba RESOURCE_COLORS[] = {
    Rgba(255, 0, 0), Rgba(255, 255, 0), Rgba(0, 255, 0), Rgba(0, 204, 0),
    Rgba(51, 204, 0), Rgba(102, 204, 0), Rgba(153, 204, 0),
};
static_assert(sizeof(RESOURCE_COLORS) / sizeof(RESOURCE_COLORS[0]) == RESOURCE_KEY_D, "one colour per code");

//! The highest height a relief picture holds: black
constexpr float HIGHEST = 255.0f;

//! Lattice cells of the coarsest noise octave across a ground texture, and its octaves: fine
//! enough to look like soil, and the noise repeats exactly once per texture
constexpr int GROUND_NOISE_PERIOD = 8;
constexpr int GROUND_NOISE_OCTAVES = 5;

} // namespace

std::string GroundFileName(const std::string& base, int number)
{
    MORVANE_ASSERT(number >= 0 && number <= 999);
    char digits[8];
    std::snprintf(digits, sizeof(digits), "%03d", number);
    return base + digits + ".png";
}

Rgba ResourceColor(int code)
{
    MORVANE_ASSERT(code >= RESOURCE_TITANIUM && code <= RESOURCE_KEY_D);
    return RESOURCE_COLORS[code - 1];
}

CCanvas DrawResources(int side, const std::vector<ResourcePatch>& patches)
{
    CCanvas resources(side, side, Rgba(0, 0, 0));
    for (const ResourcePatch& patch : patches)
        for (int y = -patch.radius; y <= patch.radius; ++y)
            for (int x = -patch.radius; x <= patch.radius; ++x)
                if (x * x + y * y <= patch.radius * patch.radius)
                    resources.SetPixel(patch.x + x, patch.y + y, ResourceColor(patch.code));
    return resources;
}

CHeightField::CHeightField(int side, float height)
    : m_side(side), m_height(static_cast<size_t>(side) * side, height)
{
    MORVANE_ASSERT(side > 0);
}

float CHeightField::At(int x, int y) const
{
    MORVANE_ASSERT(x >= 0 && y >= 0 && x < m_side && y < m_side);
    return m_height[static_cast<size_t>(y) * m_side + x];
}

void CHeightField::Set(int x, int y, float height)
{
    MORVANE_ASSERT(x >= 0 && y >= 0 && x < m_side && y < m_side);
    m_height[static_cast<size_t>(y) * m_side + x] = height;
}

int CHeightField::Stored(float height)
{
    // Rounded as its grey is, 255 minus the height: halves round toward the lower ground.
    return static_cast<int>(HIGHEST) - static_cast<int>(std::lround(HIGHEST - std::clamp(height, 0.0f, HIGHEST)));
}

CCanvas CHeightField::ToRelief() const
{
    CCanvas relief(m_side, m_side);
    for (int y = 0; y < m_side; ++y)
    {
        for (int x = 0; x < m_side; ++x)
        {
            const uint8_t grey = static_cast<uint8_t>(static_cast<int>(HIGHEST) - Stored(At(x, y)));
            relief.SetPixel(x, y, Rgba(grey, grey, grey));
        }
    }
    return relief;
}

CCanvas DrawNoiseGround(uint32_t seed, Rgba dark, Rgba light)
{
    const CTileNoise noise(seed, GROUND_NOISE_PERIOD);
    CCanvas ground(GROUND_TEXTURE_SIZE, GROUND_TEXTURE_SIZE);
    for (int y = 0; y < GROUND_TEXTURE_SIZE; ++y)
    {
        for (int x = 0; x < GROUND_TEXTURE_SIZE; ++x)
        {
            const float n = noise.Fractal(x * GROUND_NOISE_PERIOD / static_cast<float>(GROUND_TEXTURE_SIZE),
                                          y * GROUND_NOISE_PERIOD / static_cast<float>(GROUND_TEXTURE_SIZE),
                                          GROUND_NOISE_OCTAVES);
            ground.SetPixel(x, y, Lerp(dark, light, n));
        }
    }
    return ground;
}

} // namespace DataGen
