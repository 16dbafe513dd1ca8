// The skies of the campaign's worlds: the background pictures that pan with the view, and the planet discs that hang in them.
#include "worldsky.h"

#include "noise.h"
#include "random.h"

#include "math/const.h"

#include <algorithm>
#include <cmath>

namespace DataGen
{

namespace
{


//! Lattice cells of the sky's noise across its width: wisps a few hundred pixels long
constexpr int SKY_NOISE_PERIOD = 16;
//! The wisps are this many times thinner than long
constexpr float WISP_STRETCH = 5.0f;
//! Rows where the wisps drift, as fractions of the height
constexpr float WISP_TOP = 0.16f;
constexpr float WISP_BOTTOM = 0.42f;
//! The band of the aurora's lower edge, and how far its light reaches above it
constexpr float AURORA_LINE = 0.28f;
constexpr float AURORA_REACH = 0.12f;
//! Below its edge the light fades over this share of the height, not at a line that would
//! read as a ridge
constexpr float AURORA_FADE = 0.035f;
//! Below the zenith the sky stays dark longer: the gradient's curve
constexpr float ZENITH_CURVE = 1.5f;

//! The light falls on the planets from the upper left, a little from behind the viewer
const float LIGHT[3] = {-0.7f, -0.5f, 0.5f};
//! Light on the unlit side: the night of a planet is not quite black on a bright sky
constexpr float PLANET_AMBIENT = 0.12f;
//! Radius of a disc, and of a ringed planet's body, in pixels of the picture
constexpr float DISC_RADIUS = 124.0f;
constexpr float RINGED_BODY_RADIUS = 70.0f;
//! The ring's ellipse: its outer radii, and the share of them its inner edge keeps
constexpr float RING_RADIUS_X = 126.0f;
constexpr float RING_RADIUS_Y = 30.0f;
constexpr float RING_INNER = 0.68f;
//! Samples per pixel side of a disc's edge, whose coverage becomes its alpha
constexpr int EDGE_SAMPLES = 4;

//! The sky's colour at a row: haze at the top (it shows only under the bottom), the gradient
//! from the zenith down to the horizon, the haze below
Rgba SkyRow(const SkyLook& look, float v)
{
    if (v < SKY_ZENITH * 0.7f)
        return look.haze;
    if (v < SKY_ZENITH)
        return Lerp(look.haze, look.zenith, Smoothstep((v - SKY_ZENITH * 0.7f) / (SKY_ZENITH * 0.3f)));
    if (v < SKY_HORIZON)
        return Lerp(look.zenith, look.horizon, std::pow((v - SKY_ZENITH) / (SKY_HORIZON - SKY_ZENITH), ZENITH_CURVE));
    return Lerp(look.horizon, look.haze, Smoothstep((v - SKY_HORIZON) / (SKY_HAZE - SKY_HORIZON)));
}

void DrawStars(CCanvas& sky, const SkyLook& look)
{
    CRandom random = CRandom::Scrambled(look.seed);
    for (int i = 0; i < look.stars; ++i)
    {
        const int x = static_cast<int>(random.Next() % SKY_WIDTH);
        // Denser high up, fading out toward the horizon's glow
        const float v = SKY_ZENITH + (AURORA_LINE + 0.05f - SKY_ZENITH) * random.Uniform() * random.Uniform();
        const float fade = 1.0f - (v - SKY_ZENITH) / (AURORA_LINE + 0.05f - SKY_ZENITH);
        const float brightness = random.Range(0.35f, 1.0f) * fade;
        const Rgba star(230, 234, 255);
        const int y = static_cast<int>(v * SKY_HEIGHT);
        sky.BlendPixel(x, y, star, brightness);
        if (brightness > 0.75f)  // the brightest spill into their neighbours
            for (int d = -1; d <= 1; d += 2)
            {
                sky.BlendPixel((x + d + SKY_WIDTH) % SKY_WIDTH, y, star, brightness * 0.35f);
                sky.BlendPixel(x, y + d, star, brightness * 0.35f);
            }
    }
}

void DrawWisps(CCanvas& sky, const SkyLook& look)
{
    const CTileNoise noise(look.seed + 1, SKY_NOISE_PERIOD);
    for (int y = static_cast<int>(WISP_TOP * SKY_HEIGHT); y < static_cast<int>(WISP_BOTTOM * SKY_HEIGHT); ++y)
    {
        const float v = static_cast<float>(y) / SKY_HEIGHT;
        const float band = std::sin((v - WISP_TOP) / (WISP_BOTTOM - WISP_TOP) * Math::PI);
        for (int x = 0; x < SKY_WIDTH; ++x)
        {
            const float u = x * SKY_NOISE_PERIOD / static_cast<float>(SKY_WIDTH);
            const float n = noise.Fractal(u, v * SKY_HEIGHT * SKY_NOISE_PERIOD * WISP_STRETCH / SKY_WIDTH, 4);
            const float cover = Smoothstep((n - 0.55f) / 0.2f) * band;
            sky.BlendPixel(x, y, look.wisps, cover * look.wispAlpha / 255.0f);
        }
    }
}

void DrawAurora(CCanvas& sky, const SkyLook& look)
{
    const CTileNoise rays(look.seed + 2, SKY_NOISE_PERIOD * 4);
    for (int x = 0; x < SKY_WIDTH; ++x)
    {
        // Whole waves across the width, so the curtain meets itself where the sky wraps
        const float turn = (2.0f * Math::PI) * x / SKY_WIDTH;
        const float line = AURORA_LINE + 0.025f * std::sin(3.0f * turn) + 0.015f * std::sin(7.0f * turn + 1.3f);
        const float n = rays.Fractal(x * SKY_NOISE_PERIOD * 4.0f / SKY_WIDTH, 0.5f, 3);
        const float ray = n * n * 1.6f;
        for (int y = static_cast<int>((line - AURORA_REACH) * SKY_HEIGHT); y < static_cast<int>((line + AURORA_FADE) * SKY_HEIGHT); ++y)
        {
            const float v = static_cast<float>(y) / SKY_HEIGHT;
            // Brightest at its lower edge, fading upward in rays
            const float glow = v > line ? 1.0f - (v - line) / AURORA_FADE : std::pow(1.0f - (line - v) / AURORA_REACH, 1.5f);
            sky.BlendPixel(x, y, look.aurora, std::min(1.0f, std::max(0.0f, glow) * ray) * look.auroraAlpha / 255.0f);
        }
    }
}

//! The colour of a surface at a longitude and latitude (radians) of the visible side
Rgba Surface(const PlanetLook& look, const CTileNoise& noise, float lon, float lat)
{
    switch (look.surface)
    {
        case PlanetSurface::BANDS:
        {
            // Bands along the latitudes, ruffled a little by the longitude
            const float n = noise.Fractal(lon * 1.5f + 4.0f, lat * 7.0f + 4.0f, 3);
            const float band = 0.5f + 0.5f * std::sin(lat * 11.0f + n * 4.0f);
            Rgba c = Lerp(look.dark, look.light, band);
            const float cloud = Smoothstep((noise.Fractal(lon * 2.0f + 9.0f, lat * 10.0f + 9.0f, 3) - 0.6f) / 0.16f);
            return Lerp(c, look.detail, cloud * 0.45f);
        }
        case PlanetSurface::CONTINENTS:
        {
            const float land = Smoothstep((noise.Fractal(lon * 1.4f + 3.0f, lat * 1.4f + 3.0f, 4) - 0.48f) / 0.14f);
            Rgba c = Lerp(look.light, look.dark, land);
            const float cap = Smoothstep((std::fabs(lat) - 1.15f) / 0.12f);
            const float cloud = Smoothstep((noise.Fractal(lon * 3.0f + 7.0f, lat * 6.0f + 7.0f, 3) - 0.62f) / 0.14f);
            return Lerp(c, look.detail, std::max(cap, cloud * 0.5f));
        }
        case PlanetSurface::CRATERS:
        {
            const float n = noise.Fractal(lon * 3.0f + 2.0f, lat * 3.0f + 2.0f, 4);
            return Lerp(look.dark, look.light, n);
        }
    }
    return look.light;
}

//! How the craters light the ground at a point of the disc: a bowl's wall toward the light is
//! in shade and its far wall lit, its rim the other way round
float CraterShade(uint32_t seed, float dx, float dy)
{
    constexpr int CRATERS = 28;
    const float lx = LIGHT[0], ly = LIGHT[1];
    CRandom craters = CRandom::Scrambled(seed);
    float shade = 1.0f;
    for (int k = 0; k < CRATERS; ++k)
    {
        const float cx = craters.Signed() * 0.8f, cy = craters.Signed() * 0.8f;
        const float r = 0.03f + 0.14f * craters.Uniform() * craters.Uniform();
        const float ex = (dx - cx) / r, ey = (dy - cy) / r, d = std::sqrt(ex * ex + ey * ey);
        const float toward = ex * lx + ey * ly;  // how far along the light the point lies
        if (d < 1.0f)
            shade *= 1.0f - 0.45f * toward;
        else if (d < 1.25f)
            shade *= 1.0f + 0.25f * toward * (1.25f - d) * 4.0f;
    }
    return shade;
}

//! Paints a lit sphere of the radius around the picture's middle
void DrawSphere(CCanvas& picture, const PlanetLook& look, float radius)
{
    const CTileNoise noise(look.seed, 32);
    const float c = PLANET_SIDE / 2.0f;
    const float length = std::sqrt(LIGHT[0] * LIGHT[0] + LIGHT[1] * LIGHT[1] + LIGHT[2] * LIGHT[2]);
    for (int y = 0; y < PLANET_SIDE; ++y)
    {
        for (int x = 0; x < PLANET_SIDE; ++x)
        {
            int hits = 0;
            for (int sy = 0; sy < EDGE_SAMPLES; ++sy)
                for (int sx = 0; sx < EDGE_SAMPLES; ++sx)
                {
                    const float dx = (x + (sx + 0.5f) / EDGE_SAMPLES - c) / radius;
                    const float dy = (y + (sy + 0.5f) / EDGE_SAMPLES - c) / radius;
                    hits += dx * dx + dy * dy <= 1.0f ? 1 : 0;
                }
            if (hits == 0)
                continue;
            const float dx = std::clamp((x + 0.5f - c) / radius, -1.0f, 1.0f);
            const float dy = std::clamp((y + 0.5f - c) / radius, -1.0f, 1.0f);
            const float dz = std::sqrt(std::max(0.0f, 1.0f - dx * dx - dy * dy));
            const float lon = std::atan2(dx, dz), lat = std::asin(std::clamp(-dy, -1.0f, 1.0f));
            const float lit = std::max(0.0f, (dx * LIGHT[0] + dy * LIGHT[1] + dz * LIGHT[2]) / length);
            float shade = PLANET_AMBIENT + (1.0f - PLANET_AMBIENT) * lit;
            Rgba color = Surface(look, noise, lon, lat);
            if (look.surface == PlanetSurface::CRATERS)
                shade *= CraterShade(look.seed, dx, dy);
            // A thin atmosphere brightens the limb of the worlds that have one
            if (look.surface != PlanetSurface::CRATERS)
                shade += 0.25f * std::pow(1.0f - dz, 3.0f) * lit;
            auto channel = [shade](uint8_t v) { return static_cast<uint8_t>(std::clamp(v * shade, 0.0f, 255.0f)); };
            picture.SetPixel(x, y, Rgba(channel(color.r), channel(color.g), channel(color.b),
                                        static_cast<uint8_t>(255 * hits / (EDGE_SAMPLES * EDGE_SAMPLES))));
        }
    }
}

//! The half of the ring above (behind) or below (in front of) the planet's middle, in bands
void DrawRingHalf(CCanvas& picture, const PlanetLook& look, bool front)
{
    const float c = PLANET_SIDE / 2.0f;
    picture.FillShape(0, front ? c : 0, PLANET_SIDE, front ? PLANET_SIDE : c, look.detail, [=](float px, float py) {
        const float dx = (px - c) / RING_RADIUS_X, dy = (py - c) / RING_RADIUS_Y;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d > 1.0f || d < RING_INNER)
            return false;
        // A dark gap a third of the way out splits it in two
        const float across = (d - RING_INNER) / (1.0f - RING_INNER);
        return across < 0.3f || across > 0.4f;
    });
}

} // namespace

CCanvas DrawSky(const SkyLook& look)
{
    CCanvas sky(SKY_WIDTH, SKY_HEIGHT);
    for (int y = 0; y < SKY_HEIGHT; ++y)
    {
        const Rgba row = SkyRow(look, static_cast<float>(y) / SKY_HEIGHT);
        for (int x = 0; x < SKY_WIDTH; ++x)
            sky.SetPixel(x, y, row);
    }
    if (look.stars > 0)
        DrawStars(sky, look);
    if (look.auroraAlpha > 0)
        DrawAurora(sky, look);
    if (look.wispAlpha > 0)
        DrawWisps(sky, look);
    return sky;
}

CCanvas DrawPlanet(const PlanetLook& look)
{
    CCanvas picture(PLANET_SIDE, PLANET_SIDE);
    if (look.ring)
        DrawRingHalf(picture, look, false);
    CCanvas body(PLANET_SIDE, PLANET_SIDE);
    DrawSphere(body, look, look.ring ? RINGED_BODY_RADIUS : DISC_RADIUS);
    picture.Blit(body, 0, 0);
    if (look.ring)
        DrawRingHalf(picture, look, true);
    return picture;
}

} // namespace DataGen
