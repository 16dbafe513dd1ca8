// The skies of a flight through space: the pictures the space ship shows behind it between two planets.
#include "spaceskies.h"

#include "noise.h"
#include "picturefile.h"
#include "random.h"
#include "worldsky.h"

#include "math/const.h"

#include <algorithm>
#include <cmath>

namespace DataGen
{

namespace
{

constexpr int WIDTH = SKY_WIDTH;
constexpr int HEIGHT = SKY_HEIGHT;
//! Lattice cells of the nebula's noise across the width: clouds a few hundred pixels wide
constexpr int CLOUD_PERIOD = 8;
//! The band's line waves by these shares of the height, in whole waves across the width
constexpr float LINE_WAVE = 0.035f;
constexpr float LINE_RIPPLE = 0.015f;
//! Rows beyond this many widths from the line hold no nebula at all
constexpr float CLOUD_REACH = 3.0f;
//! A star's light spills into its neighbours above this brightness, and draws a small cross
//! above the second
constexpr float STAR_SPILL = 0.6f;
constexpr float STAR_CROSS = 0.9f;
//! A near star's halo reaches this many disc radii
constexpr float SUN_HALO = 10.0f;

//! Light added over the dark, channel by channel in 0..1, and how much of what lies behind a
//! pixel its dust lets through
struct Light
{
    std::vector<float> rgb = std::vector<float>(static_cast<size_t>(WIDTH) * HEIGHT * 3, 0.0f);
    std::vector<float> veil = std::vector<float>(static_cast<size_t>(WIDTH) * HEIGHT, 1.0f);

    void Add(int x, int y, Rgba color, float amount)
    {
        if (y < 0 || y >= HEIGHT || amount <= 0.0f)
            return;
        x = ((x % WIDTH) + WIDTH) % WIDTH;  // what leaves one side comes in at the other
        const size_t i = (static_cast<size_t>(y) * WIDTH + x);
        const float k = amount * veil[i] / 255.0f;
        rgb[i * 3] += color.r * k;
        rgb[i * 3 + 1] += color.g * k;
        rgb[i * 3 + 2] += color.b * k;
    }
};

//! The row of the band's line at a column: whole waves, so it meets itself where the sky wraps
float BandLine(const SpaceLook& look, int x)
{
    const float turn = 2.0f * Math::PI * x / WIDTH;
    return look.cloudLine + LINE_WAVE * std::sin(turn + look.seed % 7) + LINE_RIPPLE * std::sin(3.0f * turn + 1.3f);
}

//! The nebula's light along the band, and the dust lanes that dim it and the stars behind it
void DrawNebula(Light& light, const SpaceLook& look)
{
    // Each noise repeats where its coordinate across the width does, so the sky wraps.
    const CTileNoise body(look.seed + 1, CLOUD_PERIOD);
    const CTileNoise heart(look.seed + 2, CLOUD_PERIOD * 2);
    const CTileNoise dust(look.seed + 3, CLOUD_PERIOD * 3 / 2);
    const float scale = static_cast<float>(CLOUD_PERIOD) / WIDTH;  // lattice units per pixel
    for (int x = 0; x < WIDTH; ++x)
    {
        const float line = BandLine(look, x);
        const int top = std::max(0, static_cast<int>((line - CLOUD_REACH * look.cloudWidth) * HEIGHT));
        const int bottom = std::min(HEIGHT, static_cast<int>((line + CLOUD_REACH * look.cloudWidth) * HEIGHT) + 1);
        for (int y = top; y < bottom; ++y)
        {
            const float d = (static_cast<float>(y) / HEIGHT - line) / look.cloudWidth;
            const float envelope = std::exp(-2.0f * d * d);
            const float u = x * scale, v = y * scale;
            const float clouds = Smoothstep((body.Fractal(u, v, 5) - 0.35f) / 0.45f);
            const float density = (look.cloudFloor + (1.0f - look.cloudFloor) * clouds) * envelope;
            const float dense = Smoothstep((heart.Fractal(u * 2.0f, v * 2.0f, 4) - 0.5f) / 0.3f) * envelope;
            // The ridges of a noise stretched along the band: long lanes of dust across the glow
            const float ridge = 1.0f - std::fabs(2.0f * dust.Fractal(u * 1.5f, v * 6.0f, 4) - 1.0f);
            const float lane = Smoothstep((ridge - 0.78f) / 0.18f) * look.lanes * std::min(1.0f, envelope * 1.5f);
            light.veil[static_cast<size_t>(y) * WIDTH + x] = 1.0f - 0.85f * lane;
            light.Add(x, y, Lerp(look.cloud, look.heart, dense), look.cloudLight * density * (1.0f - lane));
        }
    }
}

//! One star of the brightness (0..1), a warmer or a bluer white
void DrawStar(Light& light, CRandom& random, int x, int y, float brightness)
{
    const float tint = random.Uniform();
    const Rgba color = tint < 0.2f ? Rgba(255, 214, 170) : (tint < 0.55f ? Rgba(190, 210, 255) : Rgba(245, 245, 255));
    light.Add(x, y, color, brightness);
    if (brightness > STAR_SPILL)
    {
        for (int d = -1; d <= 1; d += 2)
        {
            light.Add(x + d, y, color, brightness * 0.3f);
            light.Add(x, y + d, color, brightness * 0.3f);
        }
    }
    if (brightness > STAR_CROSS)
    {
        for (int d = -2; d <= 2; d += 4)
        {
            light.Add(x + d, y, color, brightness * 0.12f);
            light.Add(x, y + d, color, brightness * 0.12f);
        }
    }
}

void DrawStars(Light& light, const SpaceLook& look)
{
    CRandom random = CRandom::Scrambled(look.seed);
    for (int i = 0; i < look.stars; ++i)
    {
        const int x = static_cast<int>(random.Next() % WIDTH);
        const int y = static_cast<int>(random.Next() % HEIGHT);
        // Many faint ones, a few bright
        const float b = random.Uniform();
        DrawStar(light, random, x, y, 0.12f + 0.88f * b * b * b);
    }
    // The crowd of a galaxy's plane: faint, close to the band's line
    for (int i = 0; i < look.bandStars; ++i)
    {
        const int x = static_cast<int>(random.Next() % WIDTH);
        const float spread = (random.Uniform() + random.Uniform() + random.Uniform() - 1.5f) * look.cloudWidth;
        const int y = static_cast<int>((BandLine(look, x) + spread) * HEIGHT);
        DrawStar(light, random, x, y, random.Range(0.08f, 0.45f));
    }
}

//! A near star: a white disc in a halo of its colour that fades with the distance
void DrawSun(Light& light, const SpaceLook& look)
{
    if (look.sunRadius <= 0.0f)
        return;
    const float reach = look.sunRadius * SUN_HALO;
    const Rgba core = Lerp(look.sunLight, Rgba(255, 255, 255), 0.6f);
    for (int y = static_cast<int>(look.sun.y - reach); y <= static_cast<int>(look.sun.y + reach); ++y)
    {
        for (int x = static_cast<int>(look.sun.x - reach); x <= static_cast<int>(look.sun.x + reach); ++x)
        {
            const float dx = x + 0.5f - look.sun.x, dy = y + 0.5f - look.sun.y;
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > reach)
                continue;
            // The disc's edge over a pixel, then a halo that falls off as the square of the distance
            const float disc = std::clamp(look.sunRadius - d + 0.5f, 0.0f, 1.0f);
            const float r = std::max(d, look.sunRadius) / look.sunRadius;
            const float halo = (0.7f / (r * r) + 0.25f / r) * (1.0f - d / reach);
            light.Add(x, y, core, disc * 1.2f);
            light.Add(x, y, look.sunLight, halo);
        }
    }
}

Rgba ToColor(Rgba deep, const float* rgb)
{
    auto channel = [](uint8_t base, float added) {
        return static_cast<uint8_t>(std::clamp(base + added * 255.0f, 0.0f, 255.0f));
    };
    return Rgba(channel(deep.r, rgb[0]), channel(deep.g, rgb[1]), channel(deep.b, rgb[2]));
}

} // namespace

const std::vector<SpacePicture>& SpacePictures()
{
    static const std::vector<SpacePicture> pictures = {
        // Run 11: a violet nebula with a teal heart across a deep blue-black
        {"back46.png", {4601u, Rgba(4, 4, 14), 6000, 0.52f, 0.14f, Rgba(128, 44, 158), Rgba(70, 190, 200), 0.85f,
                        0.2f, 0.35f, 0, Point2{}, 0.0f, Rgba()}},
        // Run 12: the milky band of a galaxy seen from inside, crowded with stars and split by dust
        {"back01.png", {101u, Rgba(2, 3, 9), 4000, 0.5f, 0.09f, Rgba(80, 100, 165), Rgba(235, 222, 196), 0.7f,
                        0.6f, 0.7f, 9000, Point2{}, 0.0f, Rgba()}},
        // Run 13: a dim red cloud, and a near star burning yellow-white above it
        {"back22.png", {2201u, Rgba(8, 3, 4), 5000, 0.58f, 0.16f, Rgba(150, 46, 30), Rgba(242, 150, 62), 0.6f,
                        0.3f, 0.3f, 0, Point2{1350.0f, 400.0f}, 14.0f, Rgba(255, 232, 186)}},
    };
    return pictures;
}

CCanvas DrawSpace(const SpaceLook& look)
{
    Light light;
    DrawNebula(light, look);
    DrawStars(light, look);
    DrawSun(light, look);
    CCanvas sky(WIDTH, HEIGHT);
    for (int y = 0; y < HEIGHT; ++y)
    {
        for (int x = 0; x < WIDTH; ++x)
            sky.SetPixel(x, y, ToColor(look.deep, &light.rgb[(static_cast<size_t>(y) * WIDTH + x) * 3]));
    }
    return sky;
}

std::unique_ptr<CGenerator> MakeSpaceSkyGenerator()
{
    // Raise the version on every change of a picture.
    return std::make_unique<CPictureSetGenerator>("spaceskies", 1, [] {
        std::vector<PictureRecipe> pictures;
        for (const SpacePicture& picture : SpacePictures())
        {
            const SpaceLook look = picture.look;
            pictures.push_back({ picture.fileName, [look] { return DrawSpace(look); } });
        }
        return pictures;
    });
}

} // namespace DataGen
