// Model textures as swatches: the common looks of a swatch and the model builder that paints solids with them.
#include "swatches.h"

#include "random.h"

#include <algorithm>
#include <cmath>

namespace DataGen
{

namespace
{

// Scales the three colour channels by the factor and leaves alpha alone. The clamp makes bright
// colours saturate instead of wrapping round in the byte: 250 at 1.06 gives 265, stored as 255.
Rgba Shade(Rgba colour, float factor)
{
    auto channel = [factor](uint8_t c) {
        return static_cast<uint8_t>(std::clamp(static_cast<int>(std::lround(c * factor)), 0, 255));
    };
    return Rgba(channel(colour.r), channel(colour.g), channel(colour.b), colour.a);
}

// Dividing by 2.0f keeps half pixels: a swatch 33 wide at x = 0 has its centre at 16.5.
Point2 Centre(const Swatch& s)
{
    return Point2{s.x + s.w / 2.0f, s.y + s.h / 2.0f};
}

//! The swatch's fraction of the texture, shrunk by `inset` of its size on each side
void Area(const Swatch& s, float inset, float area[4])
{
    const float side = static_cast<float>(MODEL_TEXTURE_SIDE);
    // With x = 64, w = 32 and an inset of 0.25, u runs from 72/256 to 88/256, the middle 16
    // pixels.
    area[0] = (s.x + s.w * inset) / side;
    area[1] = (s.y + s.h * inset) / side;
    area[2] = (s.x + s.w * (1.0f - inset)) / side;
    area[3] = (s.y + s.h * (1.0f - inset)) / side;
}

Gfx::Material White(float shine)
{
    Gfx::Material material;
    material.diffuse = Gfx::Color(1.0f, 1.0f, 1.0f, 0.0f);
    material.ambient = Gfx::Color(0.5f, 0.5f, 0.5f, 0.0f);
    material.specular = Gfx::Color(shine, shine, shine, 0.0f);
    return material;
}

//! Faces sample this share of their swatch's middle: a quarter of it stays clear on each side
const float SWATCH_INSET = 0.25f;

} // namespace

// Painters run in list order on one shared canvas, so where rectangles overlap the later drawing
// wins. Each painter gets the whole canvas and has to keep to its own rectangle.
CCanvas DrawSwatches(const std::vector<SwatchDrawing>& drawings, Rgba background)
{
    CCanvas canvas(MODEL_TEXTURE_SIDE, MODEL_TEXTURE_SIDE, background);
    for (const SwatchDrawing& drawing : drawings)
        drawing.paint(canvas, drawing.swatch);
    return canvas;
}

SwatchPainter Solid(Rgba colour)
{
    // Captured by value, because the painter runs after this function's parameters are gone.
    return [colour](CCanvas& canvas, const Swatch& s) { canvas.FillRect(s.x, s.y, s.w, s.h, colour); };
}

SwatchPainter Eye(Rgba white, Rgba iris, Rgba pupil)
{
    return [white, iris, pupil](CCanvas& canvas, const Swatch& s) {
        canvas.FillRect(s.x, s.y, s.w, s.h, white);
        const Point2 c = Centre(s);
        const float r = std::min(s.w, s.h) / 2.0f;
        canvas.FillCircle(c, r * 0.45f, iris);
        canvas.FillCircle(c, r * 0.25f, pupil);
        // The glint goes last to lie over the pupil, up and to the left since y grows downwards.
        // For a 32 pixel swatch r is 16, so it sits 1.92 left and 2.24 up with a radius of 1.44.
        canvas.FillCircle(Point2{c.x - r * 0.12f, c.y - r * 0.14f}, r * 0.09f, Rgba(255, 255, 255));
    };
}

SwatchPainter Flat(Rgba colour)
{
    return [colour](CCanvas& canvas, const Swatch& s) {
        canvas.FillGradient(s.x, s.y, s.w, s.h, Shade(colour, 1.06f), Shade(colour, 0.94f), GradientDirection::DOWN);
    };
}

SwatchPainter Panel(Rgba colour, Rgba seam)
{
    return [colour, seam](CCanvas& canvas, const Swatch& s) {
        Flat(colour)(canvas, s);
        canvas.OutlineRect(s.x + 1, s.y + 1, s.w - 2, s.h - 2, 1, seam);
        const float inset = std::min(s.w, s.h) * 0.18f;
        // The two loops give the four corners: in a 32 pixel square the rivets sit 5.76 pixels in
        // from the edges, with a radius of 1.6.
        for (float dx : {inset, s.w - inset})
            for (float dy : {inset, s.h - inset})
                canvas.FillCircle(Point2{s.x + dx, s.y + dy}, std::max(1.0f, s.w / 20.0f), seam);
    };
}

SwatchPainter Stripes(Rgba a, Rgba b, int period)
{
    return [a, b, period](CCanvas& canvas, const Swatch& s) {
        // The sum uses texture coordinates, so the stripes' phase depends on where the swatch
        // lies. The period is the width of one stripe, not of the pair: at 4, sums 0..3 take a and
        // 4..7 take b. It must not be zero.
        for (int y = s.y; y < s.y + s.h; ++y)
            for (int x = s.x; x < s.x + s.w; ++x)
                canvas.SetPixel(x, y, ((x + y) / period) % 2 == 0 ? a : b);
    };
}

SwatchPainter Checker(Rgba a, Rgba b, int cells)
{
    return [a, b, cells](CCanvas& canvas, const Swatch& s) {
        // At least one pixel per cell, or the divisions below would be by zero when there are more
        // cells than pixels. Sizes round down: 32 pixels in 5 cells gives cells of 6 and a sixth
        // strip 2 pixels wide.
        const int cw = std::max(1, s.w / cells), ch = std::max(1, s.h / cells);
        for (int y = 0; y < s.h; ++y)
            for (int x = 0; x < s.w; ++x)
                canvas.SetPixel(s.x + x, s.y + y, ((x / cw) + (y / ch)) % 2 == 0 ? a : b);
    };
}

SwatchPainter Hub(Rgba rim, Rgba face, Rgba hub)
{
    return [rim, face, hub](CCanvas& canvas, const Swatch& s) {
        canvas.FillRect(s.x, s.y, s.w, s.h, rim);
        const Point2 c = Centre(s);
        const float r = std::min(s.w, s.h) / 2.0f;
        canvas.FillCircle(c, r * 0.8f, face);
        canvas.OutlineCircle(c, r * 0.8f, std::max(1.0f, r * 0.06f), Shade(face, 0.7f));
        canvas.FillCircle(c, r * 0.32f, hub);
        for (int i = 0; i < 5; ++i)
        {
            // Five bolts 72 degrees apart, at 0.52 of the radius, between the hub's edge at 0.32
            // and the face's at 0.8.
            const float a = 2.0f * 3.14159265f * i / 5;
            canvas.FillCircle(Point2{c.x + std::cos(a) * r * 0.52f, c.y + std::sin(a) * r * 0.52f}, std::max(1.0f, r * 0.08f),
                              Shade(hub, 0.6f));
        }
    };
}

SwatchPainter Lamp(Rgba glow, Rgba ring)
{
    return [glow, ring](CCanvas& canvas, const Swatch& s) {
        canvas.FillRect(s.x, s.y, s.w, s.h, ring);
        const Point2 c = Centre(s);
        const float r = std::min(s.w, s.h) / 2.0f;
        canvas.FillRadialGradient(c, r * 0.85f, Rgba(255, 255, 240), glow);
        canvas.OutlineCircle(c, r * 0.9f, std::max(1.0f, r * 0.1f), ring);
        for (int y = s.y; y < s.y + s.h; ++y)  // the gradient filled its square: the corners are ring again
            for (int x = s.x; x < s.x + s.w; ++x)
                if (std::hypot(x + 0.5f - c.x, y + 0.5f - c.y) > r * 0.9f)
                    canvas.SetPixel(x, y, ring);
    };
}

SwatchPainter Glass(Rgba colour)
{
    return [colour](CCanvas& canvas, const Swatch& s) {
        canvas.FillGradient(s.x, s.y, s.w, s.h, Shade(colour, 1.25f), Shade(colour, 0.8f), GradientDirection::DOWN);
        canvas.DrawLine(Point2{s.x + s.w * 0.15f, s.y + s.h * 0.55f}, Point2{s.x + s.w * 0.55f, s.y + s.h * 0.15f},
                        std::max(1.5f, s.w * 0.12f), Rgba(255, 255, 255, 110));
    };
}

SwatchPainter Grille(Rgba frame, Rgba slot, int slats)
{
    return [frame, slot, slats](CCanvas& canvas, const Swatch& s) {
        canvas.FillRect(s.x, s.y, s.w, s.h, frame);
        // A fractional step keeps rounding from adding up over the slats: 5 slats in 32 pixels
        // step by 6.4 and start at rows 1, 8, 14, 21 and 27.
        const float step = static_cast<float>(s.h) / slats;
        for (int i = 0; i < slats; ++i)
            canvas.FillRect(s.x + s.w / 8, s.y + static_cast<int>(i * step + step * 0.3f), s.w - s.w / 4,
                            std::max(1, static_cast<int>(step * 0.45f)), slot);
    };
}

SwatchPainter Tread(Rgba base, Rgba ridge, int period)
{
    return [base, ridge, period](CCanvas& canvas, const Swatch& s) {
        canvas.FillRect(s.x, s.y, s.w, s.h, base);
        for (int x = s.x; x < s.x + s.w; ++x)
        {
            const int phase = (x - s.x) % period;
            // The first half of each period is ridge, its first column lighter: at period 8,
            // column 0 is highlighted, 1..3 are plain ridge and 4..7 stay base.
            if (phase * 2 < period)
                canvas.FillRect(x, s.y, 1, s.h, phase == 0 ? Shade(ridge, 1.2f) : ridge);
        }
        // Worn edges along the belt's sides
        canvas.FillRect(s.x, s.y, s.w, std::max(1, s.h / 10), Shade(base, 0.8f));
        canvas.FillRect(s.x, s.y + s.h - std::max(1, s.h / 10), s.w, std::max(1, s.h / 10), Shade(base, 0.8f));
    };
}

SwatchPainter Mottle(Rgba colour, Rgba spots, uint32_t seed)
{
    return [colour, spots, seed](CCanvas& canvas, const Swatch& s) {
        Flat(colour)(canvas, s);
        // Created inside the painter, so each painting restarts from the seed. The order of the
        // draws below is part of the look: adding or moving one changes the later spots.
        CRandom random(seed);
        const int count = s.w * s.h / 24;
        for (int i = 0; i < count; ++i)
        {
            // Spots keep clear of the edges: a neighbouring swatch may be one the recolouring skips
            const Point2 p{s.x + 2.0f + random.Uniform() * (s.w - 4.0f), s.y + 2.0f + random.Uniform() * (s.h - 4.0f)};
            Rgba spot = spots;
            spot.a = static_cast<uint8_t>(60 + random.Uniform() * 120);
            // The radius stays below 1.8, within the 2 pixel margin kept above.
            canvas.FillCircle(p, 0.6f + random.Uniform() * 1.2f, spot);
        }
    };
}

void CModelMaker::Use(const Swatch& swatch)
{
    float area[4];
    Area(swatch, SWATCH_INSET, area);
    SetSurface(White(swatch.shine), swatch.texture);
    SetTextureWindow(area[0], area[1], area[2], area[3]);
}

void CModelMaker::UseWhole(const Swatch& swatch)
{
    float area[4];
    // Trims 0.64 of a pixel from each side of a 32 pixel swatch.
    Area(swatch, 0.02f, area);
    SetSurface(White(swatch.shine), swatch.texture);
    SetTextureWindow(area[0], area[1], area[2], area[3]);
}

void CModelMaker::BoxSpan(float x0, float x1, float y0, float y1, float z0, float z1)
{
    Box(Math::Vector((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2), Math::Vector(x1 - x0, y1 - y0, z1 - z0));
}

void CModelMaker::Hull(float x0, float x1, float z, float y0, float tx0, float tx1, float tz, float y1)
{
    // The bottom four corners, then the top four in the same order, so corner i + 4 belongs above
    // corner i.
    const Math::Vector corners[8] = {{x0, y0, -z},   {x1, y0, -z},   {x1, y0, z},   {x0, y0, z},
                                     {tx0, y1, -tz}, {tx1, y1, -tz}, {tx1, y1, tz}, {tx0, y1, tz}};
    Block(corners);
}

void CModelMaker::Lamp(const Math::Vector& at, float radius, const Swatch& glow, const Swatch& housing)
{
    // The lamp replaces the current swatch and leaves the glow selected, so callers must choose
    // again before adding other solids.
    Use(housing);
    Rod(at - Math::Vector(0.25f, 0, 0), at, radius * 1.2f, radius * 1.2f, 8);
    UseWhole(glow);
    // The glowing disc stands 0.05 in front of the housing's end, so the two faces don't coincide.
    Rod(at, at + Math::Vector(0.05f, 0, 0), radius, radius, 8);
}

} // namespace DataGen
