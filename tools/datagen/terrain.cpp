// The test terrain: a relief picture, a resource picture and ground textures for a terrain of 20 tiles of 16 bricks.
#include "terrain.h"

#include "noise.h"

#include "common/assertion.h"

#include <algorithm>
#include <cmath>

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

const std::vector<ResourcePatch> PATCHES = {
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
    return GroundFileName(TEST_GROUND_BASE, number);
}

CCanvas DrawTestRelief()
{
    CHeightField relief(TEST_TERRAIN_SIDE, 0.0f);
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
            relief.Set(x, y, h);
        }
    }
    return relief.ToRelief();
}

CCanvas DrawTestResources()
{
    return DrawResources(TEST_TERRAIN_SIDE, PATCHES);
}

CCanvas DrawTestGround(int number)
{
    MORVANE_ASSERT(number >= 0 && number < TEST_GROUND_COUNT);
    return DrawNoiseGround(static_cast<uint32_t>(4242 + number), GROUNDS[number].dark, GROUNDS[number].light);
}

} // namespace DataGen
