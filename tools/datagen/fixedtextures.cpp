// The textures of the fixed objects' models: which picture and which rectangle of it each kind of surface takes, and the pictures themselves.
#include "fixedtextures.h"

#include "noise.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace DataGen
{

// Each picture is drawn by a Draw function that splits a 256-texel canvas into rectangles and
// hands Paint a shader for each one. Shaders are plain functions of u and v built from a few
// shared patterns, with noise from fixed seeds. The constants in Tiles name the same rectangles
// again, in fractions of the picture, so a painted area and its tile must be moved together. Model
// code picks a tile through UseTile before it adds solids, while FixedTextures pairs each file
// name with the function that draws it.
const char* const GAUGE_TEXTURE = "lemt.png";

namespace
{

constexpr float SIDE = static_cast<float>(FIXED_TEXTURE_SIDE);
//! Tiles keep this many texels from their neighbours, so that filtering does not bleed
constexpr float INSET = 2.0f / SIDE;

//! One of the four quarters of a picture: column and row 0 or 1
TextureTile Quarter(const char* texture, int column, int row)
{
    // Column 1, row 0 gives u from 0.5078 to 0.9922 and v from 0.0078 to 0.4922, which is texels
    // 130 to 254 across and 2 to 126 down.
    return TextureTile{texture, column * 0.5f + INSET, row * 0.5f + INSET, (column + 1) * 0.5f - INSET,
                       (row + 1) * 0.5f - INSET};
}

//! A rectangle given in texels
TextureTile Texels(const char* texture, int x0, int y0, int x1, int y1)
{
    // No inset is added here, so callers must leave the margin in the numbers they pass. SIDE is a
    // float, which keeps these divisions from truncating to 0.
    return TextureTile{texture, x0 / SIDE, y0 / SIDE, x1 / SIDE, y1 / SIDE};
}

// Painting ------------------------------------------------------------------------------------

using Shader = std::function<Rgba(float u, float v)>;

//! Fills the rectangle of texels with the colour of each texel's centre, u and v 0..1 across it
void Paint(CCanvas& canvas, int x0, int y0, int w, int h, const Shader& shader)
{
    // Sampling at centres means u and v never reach 0 or 1: across 128 texels, u runs from 0.0039
    // to 0.9961. Nothing is clipped here, so the rectangle has to fit the canvas.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            canvas.SetPixel(x0 + x, y0 + y, shader((x + 0.5f) / w, (y + 0.5f) / h));
}

//! A quarter of the picture
void PaintQuarter(CCanvas& canvas, int column, int row, const Shader& shader)
{
    const int half = FIXED_TEXTURE_SIDE / 2;
    Paint(canvas, column * half, row * half, half, half, shader);
}

// Clamping comes before the conversion to a byte, so shaders may add and subtract freely: a level
// of 1.2 gives 255 and -0.1 gives 0 instead of wrapping round.
Rgba Grey(float level)
{
    const uint8_t g = static_cast<uint8_t>(std::lround(std::clamp(level, 0.0f, 1.0f) * 255.0f));
    return Rgba(g, g, g);
}

// The clamp lets callers pass sums that leave 0..1, as the bark and rust shaders do; past either
// end the result stays at a or b.
Rgba Mix(const Rgba& a, const Rgba& b, float t)
{
    return Lerp(a, b, std::clamp(t, 0.0f, 1.0f));
}

//! 1 on a line of the given half width around every multiple of the period, 0 elsewhere, soft
float Lines(float t, float period, float halfWidth)
{
    // d is the distance to the nearest multiple, on either side, so negative t such as u - v works
    // too. The value is 1 up to halfWidth and falls to 0 over the next 0.01: t 0.26 with period
    // 0.25 and halfWidth 0.004 has d 0.01 and gives 0.4. Multiples include 0, so a tile's borders
    // carry a line as well.
    const float d = std::fabs(t / period - std::round(t / period)) * period;
    return std::clamp(1.0f - (d - halfWidth) / 0.01f, 0.0f, 1.0f);
}

//! 1 inside round dots on a grid of the period, 0 elsewhere
float Dots(float u, float v, float period, float radius)
{
    // Dots sit in the middle of their grid cells, at 0.0625, 0.1875 and so on for a period of
    // 0.125. Using floor keeps this true for negative input. A radius above half the period would
    // be cut off at the cell borders.
    const float du = (u / period - std::floor(u / period) - 0.5f) * period;
    const float dv = (v / period - std::floor(v / period) - 0.5f) * period;
    return std::sqrt(du * du + dv * dv) < radius ? 1.0f : 0.0f;
}

//! A light metal sheet: fine grain, panel seams in a grid of `panels`, rivets beside them
Shader MetalPlate(float light, int panels, uint32_t seed)
{
    // The shader outlives this call and std::function needs it copyable, so the noise is held by a
    // shared pointer that the lambda captures by value.
    auto noise = std::make_shared<CTileNoise>(seed, 16);
    return [=](float u, float v) {
        const float grain = noise->Fractal(u * 16, v * 16, 3);
        float level = light * (0.9f + 0.12f * grain);
        const float period = 1.0f / panels;
        level -= 0.35f * std::max(Lines(u, period, 0.004f), Lines(v, period, 0.004f));
        // Shifting one coordinate by half a period puts the rivets on the seams themselves, midway
        // between crossings: with two panels, at u 0.5 and v 0.25, for example.
        const float rivet = Dots(u + period * 0.5f, v, period, 0.012f) + Dots(u, v + period * 0.5f, period, 0.012f);
        // Seam and rivet together take off up to 0.5, so a dark plate of light 0.35 can fall below
        // zero there; Grey turns that into black.
        level -= 0.15f * std::min(rivet, 1.0f);
        return Grey(level);
    };
}

// lemt.png: gauges, treads and plain metal --------------------------------------------------------

CCanvas DrawGaugeTexture()
{
    // The sheet is packed by hand. Plates, treads and hazard stripes share the top half; gauge,
    // casing, glass and another dark plate share the bottom half, with the treads running through
    // both. The rectangles do not overlap, so their painting order does not matter.
    CCanvas c(FIXED_TEXTURE_SIDE, FIXED_TEXTURE_SIDE);
    Paint(c, 0, 0, 128, 128, MetalPlate(0.85f, 2, 11));
    Paint(c, 128, 0, 56, 128, MetalPlate(0.35f, 1, 12));
    Paint(c, 216, 0, 40, 128, [](float u, float v) {
        return std::fmod(u * 2 + v * 4, 1.0f) < 0.5f ? Rgba(240, 190, 20) : Rgba(30, 30, 30);
    });
    // The gauge: empty glass above, glowing charge below, a bright rim on the charge's edge
    Paint(c, 0, 128, 64, 64, [](float u, float v) {
        const float ribs = 0.06f * Lines(v, 0.25f, 0.01f);
        return Mix(Rgba(28, 34, 40), Rgba(60, 70, 80), 0.5f * (1 - std::fabs(u - 0.5f) * 2) - ribs);
    });
    // This starts at row 192, v 0.75, exactly where the engine's full range begins. The bright rim
    // is its first four rows, since 3.5 / 64 is below 0.06 and 4.5 / 64 is not.
    Paint(c, 0, 192, 64, 64, [](float u, float v) {
        const float edge = v < 0.06f ? 1.0f : 0.0f;
        const float glow = 1 - std::fabs(u - 0.5f) * 1.4f;
        return Mix(Mix(Rgba(40, 170, 40), Rgba(150, 255, 120), glow), Rgba(235, 255, 220), edge);
    });
    Paint(c, 64, 128, 64, 128, [](float u, float v) {
        const float ribs = Lines(u, 0.125f, 0.01f);
        return Mix(Grey(0.32f + 0.1f * (1 - std::fabs(v - 0.5f))), Grey(0.15f), ribs);
    });
    // The shine is brightest on the diagonal where u equals v. The base of the power stays within
    // 0..1, so the cube only narrows the band.
    Paint(c, 128, 128, 56, 128, [](float u, float v) {
        return Mix(Rgba(120, 170, 210), Rgba(230, 245, 255), std::pow(1 - std::fabs(u - v), 3.0f));
    });
    Paint(c, 216, 128, 40, 128, MetalPlate(0.35f, 1, 13));
    // Treads repeat every 8 texels, so that the strip from texel 192 holds one cleat
    Paint(c, 184, 0, 32, 256, [](float u, float) {
        // u * 32 recovers the texel column, as the rectangle is 32 wide. Column 192 is x 8, so the
        // strip starts a fresh cleat: two dark texels, four lighter ones, two dark. Moving the
        // rectangle by anything but a multiple of 8 would break that.
        const int x = static_cast<int>(u * 32) % 8;
        return x < 2 || x >= 6 ? Grey(0.12f) : Grey(x == 2 || x == 5 ? 0.45f : 0.6f);
    });
    return c;
}

// Building textures --------------------------------------------------------------------------------

CCanvas DrawHullTexture()
{
    CCanvas c(FIXED_TEXTURE_SIDE, FIXED_TEXTURE_SIDE);
    PaintQuarter(c, 0, 0, MetalPlate(0.95f, 4, 21));
    PaintQuarter(c, 1, 0, [](float u, float v) {  // a band of windows
        // The wide half width of 0.3 around v 0 and 1 leaves glass only between about v 0.305 and
        // 0.695. Vertical bars at each quarter of u split it into four panes, and the test against
        // 0.5 makes the soft lines hard-edged.
        const float frame = std::max(Lines(u, 0.25f, 0.03f), Lines(v, 1.0f, 0.3f));
        return frame > 0.5f ? Grey(0.9f) : Mix(Rgba(20, 40, 90), Rgba(110, 170, 230), v);
    });
    PaintQuarter(c, 0, 1, [](float u, float v) {  // a ramp's grating
        // The two diagonal sets act in opposite directions, one raising the grey to 0.85 and the
        // other lowering it to 0.3; where they cross it is 0.6.
        return Grey(0.55f + 0.3f * Lines(u + v, 0.125f, 0.02f) - 0.25f * Lines(u - v, 0.125f, 0.01f));
    });
    PaintQuarter(c, 1, 1, [](float u, float v) {  // dark vents
        return Grey(0.25f + 0.25f * Lines(v, 0.1f, 0.02f) * (std::fabs(u - 0.5f) < 0.4f ? 1.0f : 0.0f));
    });
    return c;
}

CCanvas DrawFactoryTexture()
{
    CCanvas c(FIXED_TEXTURE_SIDE, FIXED_TEXTURE_SIDE);
    PaintQuarter(c, 0, 0, [](float u, float v) {  // corrugated wall
        return Grey(0.7f + 0.2f * std::sin(u * 2 * 3.14159f * 8) - 0.3f * Lines(v, 0.5f, 0.004f));
    });
    PaintQuarter(c, 1, 0, MetalPlate(0.8f, 3, 31));
    PaintQuarter(c, 0, 1, [](float u, float v) {  // a door slat with a striped edge
        // The striped edge takes the first 19 of the 128 rows, and the slat's own groove pattern
        // starts below it.
        if (v < 0.15f)
            return std::fmod(u * 6, 1.0f) < 0.5f ? Rgba(235, 180, 20) : Rgba(40, 40, 40);
        return Grey(0.75f - 0.2f * Lines(v, 0.5f, 0.01f));
    });
    PaintQuarter(c, 1, 1, [](float u, float v) {  // floor grid
        return Grey(0.5f + 0.25f * std::max(Lines(u, 0.125f, 0.01f), Lines(v, 0.125f, 0.01f)));
    });
    return c;
}

CCanvas DrawConverterTexture()
{
    CCanvas c(FIXED_TEXTURE_SIDE, FIXED_TEXTURE_SIDE);
    PaintQuarter(c, 0, 0, MetalPlate(0.85f, 2, 41));
    PaintQuarter(c, 1, 0, [](float u, float v) {  // a cover with a bright rim
        return Grey(v > 0.85f ? 0.95f : 0.75f + 0.1f * Lines(u, 0.2f, 0.01f));
    });
    PaintQuarter(c, 0, 1, [](float u, float v) {  // a hopper's mesh
        return Grey(0.3f + 0.5f * std::max(Lines(u + v, 0.1f, 0.01f), Lines(u - v, 0.1f, 0.01f)));
    });
    PaintQuarter(c, 1, 1, [](float u, float) {  // pipes
        // The absolute sine makes four equal humps across the tile, each dark at its sides and
        // light in the middle, which reads as rounded pipes.
        return Grey(0.35f + 0.35f * std::fabs(std::sin(u * 3.14159f * 4)));
    });
    return c;
}

CCanvas DrawDerrickTexture()
{
    CCanvas c(FIXED_TEXTURE_SIDE, FIXED_TEXTURE_SIDE);
    PaintQuarter(c, 0, 0, [](float u, float v) {  // a girder's cross bracing
        // A period of 1 leaves lines only at 0 and 1, so this frames the tile. The same period on
        // u - v and u + v - 1 draws its two diagonals.
        const float frame = std::max(Lines(u, 1.0f, 0.06f), Lines(v, 1.0f, 0.06f));
        const float cross = std::max(Lines(u - v, 1.0f, 0.04f), Lines(u + v - 1, 1.0f, 0.04f));
        return Grey(std::max(frame, cross) > 0.5f ? 0.85f : 0.3f);
    });
    PaintQuarter(c, 1, 0, [](float u, float v) {  // a drill's spiral
        // The pattern repeats every 0.25 in u, so u 0 and u 1 are in the same phase and the spiral
        // meets itself where the tile's sides join.
        return Grey(std::fmod(u + v * 2, 0.25f) < 0.12f ? 0.85f : 0.45f);
    });
    PaintQuarter(c, 0, 1, MetalPlate(0.8f, 2, 51));
    PaintQuarter(c, 1, 1, [](float u, float v) {
        return std::fmod(u * 4 + v * 4, 1.0f) < 0.5f ? Rgba(240, 190, 20) : Rgba(30, 30, 30);
    });
    return c;
}

CCanvas DrawResearchTexture()
{
    CCanvas c(FIXED_TEXTURE_SIDE, FIXED_TEXTURE_SIDE);
    PaintQuarter(c, 0, 0, [](float u, float v) {  // panels with small lit windows
        const bool window = std::fmod(u * 4, 1.0f) > 0.3f && std::fmod(u * 4, 1.0f) < 0.7f && v > 0.4f && v < 0.6f;
        return window ? Rgba(180, 220, 255) : Grey(0.85f - 0.3f * Lines(u, 0.25f, 0.005f));
    });
    PaintQuarter(c, 1, 0, [](float u, float v) {  // a dish's rings
        // r is measured from the tile's centre. Zero counts as a multiple of the ring spacing, so
        // the centre gets a bright dot too.
        const float r = std::sqrt((u - 0.5f) * (u - 0.5f) + (v - 0.5f) * (v - 0.5f));
        return Grey(0.8f + 0.15f * Lines(r, 0.1f, 0.01f));
    });
    PaintQuarter(c, 0, 1, [](float u, float v) {  // a glass dome
        // The highlight is off centre, at u 0.3. The factor 1.4 keeps the base positive up to u 1,
        // where it is still 0.02, so squaring cannot brighten the far side again.
        return Mix(Rgba(80, 140, 200), Rgba(220, 240, 255), std::pow(1 - std::fabs(u - 0.3f) * 1.4f, 2.0f) * (1 - v * 0.5f));
    });
    PaintQuarter(c, 1, 1, [](float, float v) { return Grey(0.3f + 0.4f * Lines(v, 0.0625f, 0.008f)); });
    return c;
}

// Natural textures --------------------------------------------------------------------------------

CCanvas DrawPlantTexture()
{
    CCanvas c(FIXED_TEXTURE_SIDE, FIXED_TEXTURE_SIDE);
    PaintQuarter(c, 0, 0, [](float u, float v) {  // a leaf with a mid rib and side veins
        const float rib = std::fabs(u - 0.5f) < 0.015f ? 1.0f : 0.0f;
        // Subtracting the distance from the mid rib bends the level lines into chevrons, so that
        // veins leave the rib in mirrored pairs and reach larger v towards the edges.
        const float veins = Lines(v - std::fabs(u - 0.5f) * 0.8f, 0.12f, 0.006f);
        return Mix(Mix(Rgba(40, 120, 40), Rgba(90, 170, 60), v), Rgba(170, 220, 120), std::max(rib, veins * 0.6f));
    });
    PaintQuarter(c, 1, 0, [](float u, float v) {  // grass blades
        const float blade = std::fabs(std::sin(u * 3.14159f * 12 + std::sin(v * 5) * 0.6f));
        return Mix(Rgba(50, 110, 30), Rgba(150, 200, 70), blade * (1 - v * 0.6f));
    });
    auto bark = std::make_shared<CTileNoise>(71, 8);
    PaintQuarter(c, 0, 1, [bark](float u, float v) {  // bark in long furrows
        // Scaling v by 2 against 8 for u stretches the noise four times along v, which makes the
        // furrows long.
        const float n = bark->Fractal(u * 8, v * 2, 3);
        return Mix(Rgba(60, 40, 25), Rgba(140, 100, 60), n + 0.3f * std::sin(u * 3.14159f * 10));
    });
    auto mottle = std::make_shared<CTileNoise>(72, 8);
    PaintQuarter(c, 1, 1, [mottle](float u, float v) {  // a mottled skin: mushrooms, stalks, moss
        const float n = mottle->Fractal(u * 8, v * 8, 3);
        return Grey(0.55f + 0.45f * n);
    });
    return c;
}

CCanvas DrawRockTexture()
{
    CCanvas c(FIXED_TEXTURE_SIDE, FIXED_TEXTURE_SIDE);
    auto grain = std::make_shared<CTileNoise>(81, 8);
    PaintQuarter(c, 0, 0, [grain](float u, float v) {
        const float n = grain->Fractal(u * 8, v * 8, 4);
        return Grey(0.45f + 0.5f * n);
    });
    PaintQuarter(c, 1, 0, [](float u, float v) {  // crystal streaks
        return Grey(0.7f + 0.3f * std::fabs(std::sin((u * 0.3f + v) * 3.14159f * 5)));
    });
    auto cracks = std::make_shared<CTileNoise>(82, 8);
    PaintQuarter(c, 0, 1, [cracks](float u, float v) {  // cracked concrete
        const float n = cracks->Fractal(u * 8, v * 8, 3);
        // Cracks follow the contour where the noise passes 0.5, so they form thin connected
        // curves; a wider band than 0.02 would thicken them.
        return Grey(std::fabs(n - 0.5f) < 0.02f ? 0.35f : 0.7f + 0.15f * n);
    });
    auto rust = std::make_shared<CTileNoise>(83, 8);
    PaintQuarter(c, 1, 1, [rust](float u, float v) {  // rust over grey metal
        const float n = rust->Fractal(u * 8, v * 8, 4);
        // Noise up to 0.35 shows bare metal, and from about 0.68 full rust. In between they blend,
        // so 0.5 gives 45 percent rust.
        return Mix(Rgba(125, 118, 110), Rgba(125, 62, 28), (n - 0.35f) * 3);
    });
    return c;
}

CCanvas DrawItemTexture()
{
    CCanvas c(FIXED_TEXTURE_SIDE, FIXED_TEXTURE_SIDE);
    PaintQuarter(c, 0, 0, [](float u, float v) {
        return std::fmod(u * 4 + v * 4, 1.0f) < 0.5f ? Rgba(245, 200, 30) : Rgba(25, 25, 25);
    });
    PaintQuarter(c, 1, 0, [](float u, float v) {  // woven cloth
        const float weave = 0.5f + 0.5f * std::sin(u * 3.14159f * 32) * std::sin(v * 3.14159f * 32);
        return Grey(0.8f + 0.15f * weave);
    });
    PaintQuarter(c, 0, 1, [](float, float) { return Grey(0.92f); });
    PaintQuarter(c, 1, 1, [](float u, float v) {  // organic cells
        // The second, smaller grid is shifted by half a period both ways, which places its dots at
        // the corners between the larger ones. The centres are 0.088 apart and the radii add up to
        // 0.075, so they do not touch.
        const float d = Dots(u, v, 0.125f, 0.045f) + Dots(u + 0.0625f, v + 0.0625f, 0.125f, 0.03f);
        return Grey(0.65f + 0.3f * std::min(d, 1.0f));
    });
    return c;
}

} // namespace

namespace Tiles
{
// These constants are visible to other files only because the header declares them extern. They
// are built by function calls, so a global object elsewhere must not read them while it is being
// initialised.
const TextureTile LIGHT_METAL = Texels(GAUGE_TEXTURE, 2, 2, 126, 126);
const TextureTile DARK_METAL = Texels(GAUGE_TEXTURE, 130, 2, 182, 126);
const TextureTile HAZARD = Texels(GAUGE_TEXTURE, 218, 2, 254, 126);
// One tile spans both the empty and the full half of the gauge, rows 130 to 254, and stays 8
// texels inside the column's sides.
const TextureTile GAUGE = Texels(GAUGE_TEXTURE, 8, 130, 56, 254);
const TextureTile CELL_CASING = Texels(GAUGE_TEXTURE, 66, 130, 126, 254);
const TextureTile GLASS = Texels(GAUGE_TEXTURE, 130, 130, 182, 254);
// The sides have no inset because the track mapping needs exactly 192 to 200. Bleeding does no
// harm: the texels beyond either side belong to the same repeating, equally dark pattern.
const TextureTile TREAD = Texels(GAUGE_TEXTURE, 192, 2, 200, 254);
const TextureTile HULL = Quarter("base1.png", 0, 0), WINDOWS = Quarter("base1.png", 1, 0),
                  GRATING = Quarter("base1.png", 0, 1), VENTS = Quarter("base1.png", 1, 1);
const TextureTile WALL = Quarter("factory.png", 0, 0), ROOF = Quarter("factory.png", 1, 0),
                  SLAT = Quarter("factory.png", 0, 1), FLOOR = Quarter("factory.png", 1, 1);
const TextureTile RIVETS = Quarter("convert.png", 0, 0), COVER = Quarter("convert.png", 1, 0),
                  MESH = Quarter("convert.png", 0, 1), PIPES = Quarter("convert.png", 1, 1);
const TextureTile GIRDER = Quarter("derrick.png", 0, 0), DRILL = Quarter("derrick.png", 1, 0),
                  PLATE = Quarter("derrick.png", 0, 1), STRIPES = Quarter("derrick.png", 1, 1);
const TextureTile PANEL = Quarter("search.png", 0, 0), DISH = Quarter("search.png", 1, 0),
                  DOME = Quarter("search.png", 0, 1), GRILLE = Quarter("search.png", 1, 1);
// The turret shares "roller.png" with the heavy robots, whose generator draws it: the middles of
// its dark metal, metal, vent and rubber cells
const TextureTile ARMOUR = Texels("roller.png", 6, 38, 26, 58), BARREL = Texels("roller.png", 38, 38, 58, 58),
                  SLOTS = Texels("roller.png", 134, 70, 154, 90), BLACK = Texels("roller.png", 102, 38, 122, 58);
const TextureTile LEAF = Quarter("plant.png", 0, 0), GRASS = Quarter("plant.png", 1, 0),
                  BARK = Quarter("plant.png", 0, 1), MOTTLE = Quarter("plant.png", 1, 1);
const TextureTile ROCK = Quarter("rock.png", 0, 0), CRYSTAL = Quarter("rock.png", 1, 0),
                  CONCRETE = Quarter("rock.png", 0, 1), RUST = Quarter("rock.png", 1, 1);
const TextureTile WARNING = Quarter("items.png", 0, 0), CLOTH = Quarter("items.png", 1, 0),
                  PLAIN = Quarter("items.png", 0, 1), CELLS = Quarter("items.png", 1, 1);
} // namespace Tiles

void UseTile(CSolidBuilder& solids, const Gfx::Material& material, const TextureTile& tile, int state)
{
    // Surface and window are set together, so a new texture is not left with the rectangle of the
    // previous tile.
    solids.SetSurface(material, tile.texture, state);
    solids.SetTextureWindow(tile.u0, tile.v0, tile.u1, tile.v1);
}

const std::vector<FixedTexture>& FixedTextures()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The rows hold function pointers, and no picture is drawn until a caller runs one. A
    // tile on a new picture needs a row here, unless another generator draws that file.
    static const std::vector<FixedTexture> textures = {
        {GAUGE_TEXTURE, DrawGaugeTexture},     {"base1.png", DrawHullTexture},
        {"factory.png", DrawFactoryTexture},   {"convert.png", DrawConverterTexture},
        {"derrick.png", DrawDerrickTexture},   {"search.png", DrawResearchTexture},
        {"plant.png", DrawPlantTexture},
        {"rock.png", DrawRockTexture},         {"items.png", DrawItemTexture},
    };
    return textures;
}

} // namespace DataGen
