// The particle sheets "effect00.png" to "effect02.png" and the dirt textures "dirty00.png" to "dirty20.png".
#include "effects.h"

#include "noise.h"
#include "random.h"

#include "common/assertion.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace DataGen
{

namespace
{

constexpr float PI = 3.14159265f;

// Particle looks: light on black, since the particles of these sheets lighten what is behind --

Rgba Scale(Rgba color, float k)
{
    k = std::clamp(k, 0.0f, 1.0f);
    return Rgba(static_cast<uint8_t>(std::lround(color.r * k)), static_cast<uint8_t>(std::lround(color.g * k)),
                static_cast<uint8_t>(std::lround(color.b * k)));
}

//! Fills the picture from a brightness function of the position, both coordinates 0..1 across it
template <typename F>
void Shade(CCanvas& p, Rgba color, F brightness)
{
    const float w = static_cast<float>(p.GetWidth()), h = static_cast<float>(p.GetHeight());
    for (int y = 0; y < p.GetHeight(); ++y)
        for (int x = 0; x < p.GetWidth(); ++x)
            p.SetPixel(x, y, Scale(color, brightness((x + 0.5f) / w, (y + 0.5f) / h)));
}

float Distance(float u, float v)
{
    return std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f)) * 2.0f;
}

//! A round glow fading to black at the edge
AreaPainter Glow(Rgba color)
{
    return [color](CCanvas& p) {
        Shade(p, color, [](float u, float v) {
            const float d = Distance(u, v);
            return d >= 1.0f ? 0.0f : std::pow(1.0f - d, 1.6f);
        });
    };
}

//! A flame: a glow drawn out upward into a tip
AreaPainter Flame(Rgba color)
{
    return [color](CCanvas& p) {
        Shade(p, color, [](float u, float v) {
            const float width = 0.15f + 0.35f * v;
            const float dx = (u - 0.5f) / width, dy = (v - 0.62f) / 0.42f;
            const float d = std::sqrt(dx * dx + dy * dy);
            return d >= 1.0f ? 0.0f : 1.0f - d * d;
        });
    };
}

//! A puff of smoke: a soft blob with a ragged edge
AreaPainter Puff(Rgba color, uint32_t seed)
{
    return [color, seed](CCanvas& p) {
        const CTileNoise noise(seed, 8);
        Shade(p, color, [&noise](float u, float v) {
            const float d = Distance(u, v);
            const float n = noise.Fractal(u * 4.0f, v * 4.0f, 3);
            const float k = 1.0f - d / (0.7f + 0.5f * n);
            return k <= 0.0f ? 0.0f : std::min(1.0f, k * 1.5f) * (0.55f + 0.45f * n);
        });
    };
}

//! A spark: a bright point with four thin rays
AreaPainter Spark(Rgba color)
{
    return [color](CCanvas& p) {
        Shade(p, color, [](float u, float v) {
            const float dx = std::abs(u - 0.5f) * 2.0f, dy = std::abs(v - 0.5f) * 2.0f;
            const float core = std::max(0.0f, 1.0f - Distance(u, v) * 2.5f);
            const float rays = std::max(std::max(0.0f, 1.0f - dx) * std::max(0.0f, 1.0f - dy * 12.0f),
                                        std::max(0.0f, 1.0f - dy) * std::max(0.0f, 1.0f - dx * 12.0f));
            return std::max(core, rays);
        });
    };
}

//! A soft ring
AreaPainter RingLook(Rgba color)
{
    return [color](CCanvas& p) {
        Shade(p, color, [](float u, float v) { return std::max(0.0f, 1.0f - std::abs(Distance(u, v) - 0.75f) * 6.0f); });
    };
}

//! A bubble: a faint disc with a bright rim and a highlight
AreaPainter Bubble(Rgba color)
{
    return [color](CCanvas& p) {
        Shade(p, color, [](float u, float v) {
            const float d = Distance(u, v);
            if (d >= 0.9f)
                return 0.0f;
            const float rim = std::max(0.0f, 1.0f - (0.9f - d) * 8.0f);
            const float shine = std::max(0.0f, 1.0f - Distance(u + 0.18f, v + 0.18f) * 5.0f);
            return std::max(0.15f, std::max(rim, shine));
        });
    };
}

//! A few bright specks, as of grit thrown about
AreaPainter Specks(Rgba color, uint32_t seed)
{
    return [color, seed](CCanvas& p) {
        CRandom random(seed);
        const float s = static_cast<float>(p.GetWidth());
        for (int k = 0; k < 7; ++k)
        {
            const Point2 at{random.Range(0.2f, 0.8f) * s, random.Range(0.2f, 0.8f) * s};
            p.FillCircle(at, random.Range(0.04f, 0.09f) * s, Scale(color, random.Range(0.6f, 1.0f)));
        }
    };
}

//! A jagged bolt along the tile, for rays: it starts and ends at mid-height on both edges so
//! that segments join
AreaPainter Bolt(Rgba color, uint32_t seed)
{
    return [color, seed](CCanvas& p) {
        CRandom random(seed);
        const float w = static_cast<float>(p.GetWidth()), h = static_cast<float>(p.GetHeight());
        constexpr int STEPS = 8;
        Point2 from{0.0f, h / 2.0f};
        for (int i = 1; i <= STEPS; ++i)
        {
            const Point2 to{w * i / STEPS, i == STEPS ? h / 2.0f : h * (0.5f + random.Signed() * 0.3f)};
            p.DrawLine(from, to, h * 0.16f, Scale(color, 0.35f));
            p.DrawLine(from, to, h * 0.05f, color);
            from = to;
        }
    };
}

//! A straight beam along the tile, brightest on its axis
AreaPainter Beam(Rgba color, uint32_t seed)
{
    return [color, seed](CCanvas& p) {
        const CTileNoise noise(seed, 4);
        Shade(p, color, [&noise](float u, float v) {
            const float across = 1.0f - std::abs(v - 0.5f) * 2.0f;
            return std::pow(std::max(0.0f, across), 2.0f) * (0.7f + 0.3f * noise.At(u * 4.0f, 0.5f));
        });
    };
}

//! The lightning bolt: a band across u, white-blue at its middle and fading to black at both
//! sides, the same on every row, since the bolt stretches one row of it along its whole length
AreaPainter LightningBand(Rgba color)
{
    return [color](CCanvas& p) {
        Shade(p, color, [](float u, float) {
            const float across = std::abs(u - 0.5f) * 2.0f;
            const float core = std::max(0.0f, 1.0f - across * 4.0f);
            const float glow = std::pow(std::max(0.0f, 1.0f - across), 2.0f) * 0.6f;
            return std::max(core, glow);
        });
    };
}

//! A large patch of fog: a soft cloud that fades out long before the tile's edge
AreaPainter Fog(Rgba color, uint32_t seed)
{
    return [color, seed](CCanvas& p) {
        const CTileNoise noise(seed, 8);
        Shade(p, color, [&noise](float u, float v) {
            const float edge = std::max(0.0f, 1.0f - Distance(u, v));
            return edge * edge * (0.4f + 0.6f * noise.Fractal(u * 4.0f, v * 4.0f, 4));
        });
    };
}

//! The trails' colour strips: vertical lines of one texel that the trail ribbons stretch, each
//! drawn three texels wide so that filtering reads the colour itself
struct TrailStrip
{
    int column;  //!< the texel the trails read
    Rgba color;  //!< the trail's colour
};
const TrailStrip TRAIL_STRIPS[] = {
    {5, Rgba(255, 200, 80)},   {9, Rgba(255, 120, 40)},   {13, Rgba(120, 200, 255)}, {17, Rgba(255, 255, 255)},
    {21, Rgba(200, 230, 255)}, {29, Rgba(255, 240, 150)}, {41, Rgba(255, 90, 60)},   {45, Rgba(90, 255, 120)},
    {49, Rgba(120, 140, 255)}, {53, Rgba(255, 120, 255)},
};

//! Big tile 0 of "effect00.png": a glow whose upper half carries the trails' strips
void PaintGlowWithTrails(CCanvas& p)
{
    Glow(Rgba(200, 230, 255))(p);
    const int top = 0, height = p.GetHeight() / 2;
    for (const TrailStrip& strip : TRAIL_STRIPS)
    {
        for (int y = top; y < top + height; ++y)
        {
            // The ribbon's edges are the strip's ends: the colour fades toward them.
            const float across = 1.0f - std::abs((y - top + 0.5f) / height * 2.0f - 1.0f);
            const Rgba c = Scale(strip.color, 0.35f + 0.65f * across);
            for (int x = strip.column - 1; x <= strip.column + 1; ++x)
                p.SetPixel(x, y, c);
        }
    }
}

//! A generic particle look for a tile the particle drawing does not read yet: the kinds and
//! colours cycle so that every tile differs from its neighbours
AreaPainter GenericLook(int sheet, int cell)
{
    static const Rgba PALETTE[] = {Rgba(255, 240, 200), Rgba(255, 150, 60), Rgba(120, 200, 255),
                                   Rgba(140, 255, 140), Rgba(255, 110, 200), Rgba(255, 255, 120)};
    const Rgba color = PALETTE[(cell / SHEET_GRID + cell + sheet) % 6];
    const uint32_t seed = static_cast<uint32_t>(1000 * sheet + cell + 1);
    switch ((cell + sheet * 3) % 8)
    {
    case 0:
        return Glow(color);
    case 1:
        return Flame(color);
    case 2:
        return Puff(Scale(color, 0.7f), seed);
    case 3:
        return Spark(color);
    case 4:
        return RingLook(color);
    case 5:
        return Bubble(color);
    case 6:
        return Specks(color, seed);
    default:
        return Puff(Rgba(150, 150, 150), seed);
    }
}

//! A big tile of the 4 x 4 grid: column and row of the grid
PixelRect BigTile(int column, int row)
{
    return PixelRect{column * 64, row * 64, 64, 64};
}

//! The cell (column, row) of the 8 x 8 grid that particles of a kind are drawn with
SheetArea ParticleCell(int type, const std::string& what, int column, int row, AreaPainter paint)
{
    return Painted("particle " + std::to_string(type) + ": " + what, CellRect(row * SHEET_GRID + column), Blend::LIGHTEN,
                   std::move(paint));
}

//! Gives every cell of the layout that no area covers a generic look
void FillFreeCells(SheetLayout& layout, int sheet)
{
    for (int cell = 0; cell < SHEET_GRID * SHEET_GRID; ++cell)
        if (IsFreeCell(layout, cell))
            layout.areas.push_back(Painted("free tile " + std::to_string(cell), CellRect(cell), Blend::LIGHTEN,
                                           GenericLook(sheet, cell)));
}

SheetLayout Effect00()
{
    SheetLayout layout;
    layout.fileName = "effect00.png";
    layout.freeCellBlend = Blend::LIGHTEN;
    layout.areas = {
        Painted("particles 3, 6: smoke", CellRect(48), Blend::LIGHTEN, Puff(Rgba(200, 200, 200), 3)),
        Painted("particle 1: fire", CellRect(54), Blend::LIGHTEN, Puff(Rgba(255, 160, 60), 1)),
        Painted("particle 2: fire", CellRect(55), Blend::LIGHTEN, Puff(Rgba(255, 210, 90), 2)),
        Painted("particle 68: energy spark", CellRect(3), Blend::LIGHTEN, Spark(Rgba(150, 210, 255))),
        // The lightning reads u 64.5-95.5 px on row 33 (33/256 to 34/256); the whole cell carries the band.
        Painted("lightning bolt", CellRect(10), Blend::LIGHTEN, LightningBand(Rgba(220, 235, 255))),
        Painted("particles 74, 90: big glow; trail strips", BigTile(0, 1), Blend::LIGHTEN, PaintGlowWithTrails),
        Painted("particles 75, 91: fire ball", BigTile(1, 1), Blend::LIGHTEN, Puff(Rgba(255, 150, 50), 75)),
        Painted("particles 76, 92: green glow", BigTile(2, 1), Blend::LIGHTEN, Glow(Rgba(120, 255, 140))),
        Painted("particles 77, 93: violet glow", BigTile(3, 1), Blend::LIGHTEN, Glow(Rgba(210, 130, 255))),
        // The cells of the kinds the particle drawing gives a cell of their own; the heads of
        // trailed particles take the colour of their trail's strip.
        ParticleCell(5, "water splash", 0, 0, Bubble(Rgba(170, 210, 255))),
        ParticleCell(7, "small smoke puff", 1, 0, Puff(Rgba(170, 170, 170), 7)),
        ParticleCell(9, "glint", 2, 0, Spark(Rgba(220, 230, 255))),
        ParticleCell(10, "yellow glow", 4, 0, Glow(Rgba(255, 230, 120))),
        ParticleCell(11, "exhaust smoke", 5, 0, Puff(Rgba(140, 120, 100), 11)),
        ParticleCell(19, "spore", 6, 0, Glow(Rgba(150, 255, 90))),
        ParticleCell(20, "acid drop", 7, 0, Glow(Rgba(200, 255, 60))),
        ParticleCell(21, "bullet", 0, 1, Spark(Rgba(255, 200, 120))),
        ParticleCell(23, "smoke emitter", 1, 1, Puff(Rgba(110, 110, 110), 23)),
        ParticleCell(24, "burst", 3, 1, Glow(Rgba(255, 220, 160))),
        ParticleCell(25, "burst piece", 4, 1, Spark(Rgba(255, 170, 80))),
        ParticleCell(32, "steam", 5, 1, Puff(Rgba(220, 220, 220), 32)),
        ParticleCell(47, "flame", 6, 1, Flame(Rgba(255, 150, 50))),
        ParticleCell(48, "bubble", 7, 1, Bubble(Rgba(150, 200, 255))),
        ParticleCell(50, "dust cloud", 0, 4, Puff(Rgba(170, 150, 120), 50)),
        ParticleCell(51, "dust", 1, 4, Puff(Rgba(150, 130, 100), 51)),
        ParticleCell(53, "cyan glow", 2, 4, Glow(Rgba(120, 230, 255))),
        ParticleCell(54, "pale glow", 3, 4, Glow(Rgba(255, 255, 160))),
        ParticleCell(57, "sphere glow (57, 58)", 4, 4, Glow(Rgba(200, 220, 255))),
        ParticleCell(60, "green sphere", 5, 4, Glow(Rgba(140, 255, 160))),
        ParticleCell(61, "blue sphere (61, 62)", 6, 4, Glow(Rgba(120, 170, 255))),
        ParticleCell(69, "head of a blue trail", 7, 4, Spark(Rgba(120, 200, 255))),
        ParticleCell(70, "head of a yellow trail", 0, 5, Spark(Rgba(255, 200, 80))),
        ParticleCell(71, "head of an orange trail", 1, 5, Spark(Rgba(255, 120, 40))),
        ParticleCell(72, "head of a pale trail", 2, 5, Spark(Rgba(255, 240, 150))),
        ParticleCell(73, "head of a white trail", 3, 5, Spark(Rgba(255, 255, 255))),
        ParticleCell(78, "alien shot", 4, 5, Glow(Rgba(200, 230, 255))),
        ParticleCell(79, "head of a light trail", 5, 5, Spark(Rgba(200, 230, 255))),
        ParticleCell(97, "shock ring", 6, 5, RingLook(Rgba(255, 180, 80))),
        ParticleCell(98, "white puff", 7, 5, Puff(Rgba(230, 230, 230), 98)),
        ParticleCell(100, "sand puff", 1, 6, Puff(Rgba(200, 190, 170), 100)),
        ParticleCell(101, "splash ring", 2, 6, RingLook(Rgba(180, 220, 255))),
        ParticleCell(106, "spray", 3, 6, Specks(Rgba(200, 230, 255), 106)),
        ParticleCell(117, "range ring marks (117 to 119)", 4, 6, Glow(Rgba(255, 240, 120))),
        ParticleCell(120, "white glow", 5, 6, Glow(Rgba(255, 255, 255))),
        ParticleCell(121, "vapour", 0, 7, Puff(Rgba(240, 240, 240), 121)),
        ParticleCell(122, "fire impact", 1, 7, Glow(Rgba(255, 140, 40))),
        ParticleCell(123, "shot impact", 2, 7, Spark(Rgba(255, 255, 220))),
        ParticleCell(124, "widening ring", 3, 7, RingLook(Rgba(220, 240, 255))),
    };
    for (const TrailStrip& strip : TRAIL_STRIPS)
        layout.areas.push_back(Reused("trail strip at texel " + std::to_string(strip.column),
                                      PixelRect{strip.column - 1, 64, 3, 32}, Blend::LIGHTEN,
                                      "particles 74, 90: big glow; trail strips"));
    FillFreeCells(layout, 0);
    return layout;
}

SheetLayout Effect01()
{
    SheetLayout layout;
    layout.fileName = "effect01.png";
    layout.freeCellBlend = Blend::LIGHTEN;
    layout.areas = {
        Painted("particles 111, 112: fog", BigTile(0, 1), Blend::LIGHTEN, Fog(Rgba(170, 200, 230), 111)),
        Painted("particles 113, 114: green fog", BigTile(1, 1), Blend::LIGHTEN, Fog(Rgba(190, 230, 130), 113)),
        ParticleCell(4, "dust of flags and squashes", 0, 0, Puff(Rgba(190, 170, 130), 4)),
        ParticleCell(12, "white glow", 1, 0, Glow(Rgba(255, 255, 255))),
        ParticleCell(13, "blue glow", 2, 0, Glow(Rgba(140, 190, 255))),
        ParticleCell(52, "violet glow", 3, 0, Glow(Rgba(220, 140, 255))),
        ParticleCell(55, "crystal glitter", 4, 0, Spark(Rgba(230, 200, 255))),
        ParticleCell(66, "shield glow", 5, 0, Glow(Rgba(120, 200, 255))),
        ParticleCell(88, "reset sparkle", 6, 0, Spark(Rgba(150, 240, 255))),
        ParticleCell(89, "yellow sparkle", 7, 0, Spark(Rgba(255, 240, 120))),
        ParticleCell(94, "green glow", 0, 1, Glow(Rgba(150, 255, 150))),
        ParticleCell(95, "pause ring", 1, 1, RingLook(Rgba(255, 230, 120))),
        ParticleCell(96, "flat orange ring", 2, 1, RingLook(Rgba(255, 170, 90))),
    };
    FillFreeCells(layout, 1);
    return layout;
}

SheetLayout Effect02()
{
    SheetLayout layout;
    layout.fileName = "effect02.png";
    layout.freeCellBlend = Blend::LIGHTEN;
    // A ray segment picks one of four looks along the row at random, each a quarter of the width.
    for (int k = 0; k < 4; ++k)
    {
        layout.areas.push_back(Painted("ray 43, look " + std::to_string(k), BigTile(k, 0), Blend::LIGHTEN,
                                       Bolt(Rgba(200, 220, 255), 43 + k)));
        layout.areas.push_back(Painted("rays 44 to 46, look " + std::to_string(k), BigTile(k, 1), Blend::LIGHTEN,
                                       Beam(Rgba(255, 200, 120), 44 + k)));
    }
    layout.areas.push_back(
        Painted("particles 107, 108: fog", BigTile(1, 3), Blend::LIGHTEN, Fog(Rgba(140, 200, 255), 107)));
    layout.areas.push_back(
        Painted("particles 109, 110: orange fog", BigTile(2, 3), Blend::LIGHTEN, Fog(Rgba(255, 190, 120), 109)));
    layout.areas.push_back(Painted("particle 18: burning shot", BigTile(0, 2), Blend::LIGHTEN, Flame(Rgba(255, 140, 40))));
    layout.areas.push_back(Painted("particle 49: flat ring", BigTile(1, 2), Blend::LIGHTEN, RingLook(Rgba(200, 230, 255))));
    layout.areas.push_back(Painted("particle 56: explosion sphere", BigTile(2, 2), Blend::LIGHTEN, Glow(Rgba(255, 190, 110))));
    layout.areas.push_back(Painted("particle 59: shield sphere", BigTile(3, 2), Blend::LIGHTEN, Glow(Rgba(130, 190, 255))));
    FillFreeCells(layout, 2);
    return layout;
}

} // namespace

std::vector<SheetLayout> EffectSheetLayouts()
{
    return {Effect00(), Effect01(), Effect02()};
}

std::string DirtFileName(int number)
{
    MORVANE_ASSERT(number >= 0 && number < DIRT_COUNT);
    char name[32];
    std::snprintf(name, sizeof(name), "dirty%02d.png", number);
    return name;
}

//! Colours of the marks: dust and grime, the scorch of fire, and the glints of the adding dirt
constexpr Rgba DUST(110, 96, 78);
constexpr Rgba SCORCH(24, 20, 16);
constexpr Rgba GLINT(150, 150, 140);

CCanvas DrawDirt(int number)
{
    MORVANE_ASSERT(number >= 0 && number < DIRT_COUNT);
    CCanvas dirt(DIRT_SIZE, DIRT_SIZE, Rgba(255, 255, 255));
    if (number == 0)
        return dirt;  // the engine's default dirt number: a neutral texture
    // Lattice of the coarsest octave: 4 to 16 blotches across, changing with the number.
    const int period = 4 << (number % 3);
    const CTileNoise noise(static_cast<uint32_t>(number * 7919), period);
    const bool darken = number <= 10;
    // Dirt 4 is the scorch of burning objects: much darker than dust.
    const float strength = number == 4 ? 1.0f : 0.45f + 0.05f * (number % 10);
    for (int y = 0; y < DIRT_SIZE; ++y)
    {
        for (int x = 0; x < DIRT_SIZE; ++x)
        {
            const float n = noise.Fractal(x * period / static_cast<float>(DIRT_SIZE),
                                          y * period / static_cast<float>(DIRT_SIZE), 4);
            // Only the upper part of the noise leaves marks, so that patches stay apart.
            const float mark = std::clamp((n - 0.45f) / 0.4f, 0.0f, 1.0f) * strength;
            // Multiplying dirt is white where it leaves no mark, adding dirt black.
            dirt.SetPixel(x, y, darken ? Lerp(Rgba(255, 255, 255), number == 4 ? SCORCH : DUST, mark)
                                       : Lerp(Rgba(0, 0, 0), GLINT, mark));
        }
    }
    return dirt;
}

} // namespace DataGen
