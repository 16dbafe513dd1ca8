// The test terrain: a relief picture, a resource picture and ground textures for a terrain of 20 tiles of 16 bricks.
#include "terrain.h"

#include "noise.h"

#include "common/assertion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace DataGen
{

const char* const TEST_RELIEF_FILE = "testrelief.png";
const char* const TEST_RESOURCE_FILE = "testresource.png";
const char* const TEST_GROUND_BASE = "testground";

namespace
{

//! Height of the flat middle and of the lowest hills, in grey steps (the scene's factor scales them)
constexpr float PLAIN_HEIGHT = 12.0f;
//! How high the hills rise above the plain at most
constexpr float HILL_HEIGHT = 90.0f;
//! Radius of the flat middle, in grid points: room for a base of buildings
constexpr float FLAT_RADIUS = 48.0f;
//! Width of the slope from the flat middle to the hills
constexpr float FLAT_EDGE = 40.0f;

//! The resource codes' colours: the terrain reads a pixel as code n only when it matches exactly
const Rgba RESOURCE_COLORS[] = {
    Rgba(255, 0, 0), Rgba(255, 255, 0), Rgba(0, 255, 0), Rgba(0, 204, 0),
    Rgba(51, 204, 0), Rgba(102, 204, 0), Rgba(153, 204, 0),
};

//! A patch of one resource: a disc of whole pixels, never blended (blended edges would be other colours)
struct ResourcePatch
{
    int code;    //!< 1..7
    int x;       //!< centre column
    int y;       //!< centre row
    int radius;  //!< in pixels
};
const ResourcePatch PATCHES[] = {
    {1, 110, 120, 14}, {1, 230, 90, 10}, {2, 215, 215, 12}, {3, 100, 215, 12},
    {4, 150, 260, 5},  {5, 170, 260, 5}, {6, 190, 260, 5},  {7, 210, 260, 5},
};

//! The ground textures' colours: the dark and light ends of their noise
struct GroundColors
{
    Rgba dark;   //!< low noise
    Rgba light;  //!< high noise
};
const GroundColors GROUNDS[] = {
    {Rgba(150, 120, 80), Rgba(220, 196, 150)},
    {Rgba(50, 90, 40), Rgba(120, 160, 80)},
    {Rgba(80, 78, 76), Rgba(160, 154, 148)},
    {Rgba(190, 200, 215), Rgba(250, 252, 255)},
};
static_assert(sizeof(GROUNDS) / sizeof(GROUNDS[0]) == TEST_GROUND_COUNT, "one colour pair per ground texture");

} // namespace

std::string TestGroundFileName(int number)
{
    MORVANE_ASSERT(number >= 0 && number < TEST_GROUND_COUNT);
    char name[64];
    std::snprintf(name, sizeof(name), "%s%03d.png", TEST_GROUND_BASE, number);
    return name;
}

Rgba ResourceColor(int code)
{
    MORVANE_ASSERT(code >= 1 && code <= 7);
    return RESOURCE_COLORS[code - 1];
}

CCanvas DrawTestRelief()
{
    CCanvas relief(TEST_TERRAIN_SIDE, TEST_TERRAIN_SIDE);
    const CTileNoise noise(20240601u, 8);
    const float centre = (TEST_TERRAIN_SIDE - 1) / 2.0f;
    for (int y = 0; y < TEST_TERRAIN_SIDE; ++y)
    {
        for (int x = 0; x < TEST_TERRAIN_SIDE; ++x)
        {
            const float dx = x - centre, dy = y - centre;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float hills = std::clamp((d - FLAT_RADIUS) / FLAT_EDGE, 0.0f, 1.0f);
            float h = PLAIN_HEIGHT + HILL_HEIGHT * hills * noise.Fractal(x / 40.0f, y / 40.0f, 4);
            // A crater to the north-east: a rim and a bowl.
            const float cx = x - 240.0f, cy = y - 80.0f;
            const float c = std::sqrt(cx * cx + cy * cy) / 24.0f;
            if (c < 1.6f)
                h += c < 1.0f ? -25.0f * (1.0f - c * c) : 20.0f * (1.6f - c) / 0.6f;
            const uint8_t grey = static_cast<uint8_t>(std::lround(255.0f - std::clamp(h, 0.0f, 255.0f)));
            relief.SetPixel(x, y, Rgba(grey, grey, grey));
        }
    }
    return relief;
}

CCanvas DrawTestResources()
{
    CCanvas resources(TEST_TERRAIN_SIDE, TEST_TERRAIN_SIDE, Rgba(0, 0, 0));
    for (const ResourcePatch& patch : PATCHES)
        for (int y = -patch.radius; y <= patch.radius; ++y)
            for (int x = -patch.radius; x <= patch.radius; ++x)
                if (x * x + y * y <= patch.radius * patch.radius)
                    resources.SetPixel(patch.x + x, patch.y + y, ResourceColor(patch.code));
    return resources;
}

CCanvas DrawTestGround(int number)
{
    MORVANE_ASSERT(number >= 0 && number < TEST_GROUND_COUNT);
    // Lattice of the coarsest octave, 8 across: the noise repeats exactly once per texture.
    constexpr int PERIOD = 8;
    const CTileNoise noise(static_cast<uint32_t>(4242 + number), PERIOD);
    CCanvas ground(GROUND_TEXTURE_SIZE, GROUND_TEXTURE_SIZE);
    for (int y = 0; y < GROUND_TEXTURE_SIZE; ++y)
    {
        for (int x = 0; x < GROUND_TEXTURE_SIZE; ++x)
        {
            const float n = noise.Fractal(x * PERIOD / static_cast<float>(GROUND_TEXTURE_SIZE),
                                          y * PERIOD / static_cast<float>(GROUND_TEXTURE_SIZE), 5);
            ground.SetPixel(x, y, Lerp(GROUNDS[number].dark, GROUNDS[number].light, n));
        }
    }
    return ground;
}

} // namespace DataGen
