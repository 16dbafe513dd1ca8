// An RGBA canvas with antialiased drawing: rectangles, circles, ellipses, lines, polygons, gradients and nine-slice frames.
#include "canvas.h"

#include "common/assertion.h"

#include <algorithm>
#include <cmath>

namespace DataGen
{

namespace
{

//! Samples per pixel along each axis for antialiasing: 16 levels of coverage are smooth to the
//! eye on edges, and the canvases are small enough that 16 tests per pixel cost nothing
constexpr int SUBSAMPLES = 4;

// Clamping comes before the cast because a value outside 0..255 would not survive conversion to a
// byte. Halves round up, so 177.5 becomes 178.
uint8_t ToByte(float value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

// Projects p onto the line through a and b. Holding t within 0..1 makes the nearest point an
// endpoint beyond either end, which gives DrawLine its round caps. When a and b coincide, t is 0
// and the result is the plain distance to that point, so a zero-length line draws a dot.
float DistanceToSegment(Point2 p, Point2 a, Point2 b)
{
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    float t = lengthSquared > 0.0f ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / lengthSquared : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

} // namespace

Rgba Lerp(const Rgba& a, const Rgba& b, float t)
{
    // The bytes promote to int, so to - from may be negative: from 200 to 100 at t 0.25 gives 175.
    auto mix = [t](uint8_t from, uint8_t to) { return ToByte(from + (to - from) * t); };
    return Rgba(mix(a.r, b.r), mix(a.g, b.g), mix(a.b, b.b), mix(a.a, b.a));
}

CCanvas::CCanvas(int width, int height, Rgba fill)
    : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height * 4)
{
    MORVANE_ASSERT(width > 0 && height > 0);
    Clear(fill);
}

// Rows are stored one after another: with a width of 10, pixel (3, 2) starts at (2 * 10 + 3) * 4 =
// 92. There is no range check here, and x equal to the width would address the next row, so
// callers test the coordinates first.
size_t CCanvas::Offset(int x, int y) const
{
    return (static_cast<size_t>(y) * m_width + x) * 4;
}

Rgba CCanvas::GetPixel(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return TRANSPARENT;
    const uint8_t* p = &m_pixels[Offset(x, y)];
    return Rgba(p[0], p[1], p[2], p[3]);
}

void CCanvas::SetPixel(int x, int y, Rgba color)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        return;
    uint8_t* p = &m_pixels[Offset(x, y)];
    p[0] = color.r;
    p[1] = color.g;
    p[2] = color.b;
    p[3] = color.a;
}

void CCanvas::BlendPixel(int x, int y, Rgba color, float coverage)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height || coverage <= 0.0f)
        return;
    const Rgba below = GetPixel(x, y);
    const float sourceAlpha = color.a / 255.0f * std::min(coverage, 1.0f);
    const float belowAlpha = below.a / 255.0f;
    const float alpha = sourceAlpha + belowAlpha * (1.0f - sourceAlpha);
    // Two fully transparent layers leave nothing to draw, and the division by alpha below needs a
    // value above zero.
    if (alpha <= 0.0f)
        return;
    // Straight alpha: each channel is the alpha-weighted mean of the two layers.
    auto channel = [&](uint8_t source, uint8_t target) {
        // White at coverage 0.5 over an opaque 100 gives (127.5 + 50) / 1, stored as 178. Over a
        // fully transparent pixel the division cancels sourceAlpha, so an edge keeps the pure
        // colour and only its alpha drops.
        return ToByte((source * sourceAlpha + target * belowAlpha * (1.0f - sourceAlpha)) / alpha);
    };
    SetPixel(x, y, Rgba(channel(color.r, below.r), channel(color.g, below.g), channel(color.b, below.b),
                        ToByte(alpha * 255.0f)));
}

void CCanvas::Clear(Rgba color)
{
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x)
            SetPixel(x, y, color);
}

// Pixel-aligned shapes -------------------------------------------------------------------------

void CCanvas::FillRect(int x, int y, int w, int h, Rgba color)
{
    // The loop bounds are clipped to the canvas up front, and a zero or negative width or height
    // runs no iterations. OutlineRect relies on that when no rows remain between its bars.
    for (int j = std::max(y, 0); j < std::min(y + h, m_height); ++j)
        for (int i = std::max(x, 0); i < std::min(x + w, m_width); ++i)
            BlendPixel(i, j, color);
}

void CCanvas::OutlineRect(int x, int y, int w, int h, int thickness, Rgba color)
{
    const int t = std::min({thickness, (w + 1) / 2, (h + 1) / 2});
    FillRect(x, y, w, t, color);              // top
    FillRect(x, y + h - t, w, t, color);      // bottom
    // The side strips skip the rows of the top and bottom bars, since a translucent colour blended
    // twice in a corner would come out denser.
    FillRect(x, y + t, t, h - 2 * t, color);  // left, between the two
    FillRect(x + w - t, y + t, t, h - 2 * t, color);
}

void CCanvas::FillGradient(int x, int y, int w, int h, Rgba from, Rgba to, GradientDirection direction)
{
    // Counting intervals rather than rows lets the last one reach t = 1: five rows give 0, 0.25,
    // 0.5, 0.75 and 1. A single row has no interval and takes the from colour.
    const int steps = (direction == GradientDirection::DOWN ? h : w) - 1;
    for (int j = std::max(y, 0); j < std::min(y + h, m_height); ++j)
    {
        for (int i = std::max(x, 0); i < std::min(x + w, m_width); ++i)
        {
            // Measured from the rectangle's own edge, not the clipped one, so a gradient partly
            // off the canvas keeps its slope.
            const int step = direction == GradientDirection::DOWN ? j - y : i - x;
            SetPixel(i, j, Lerp(from, to, steps > 0 ? static_cast<float>(step) / steps : 0.0f));
        }
    }
}

// Antialiased shapes ---------------------------------------------------------------------------

void CCanvas::FillShape(float x0, float y0, float x1, float y1, Rgba color,
                        const std::function<bool(float x, float y)>& inside)
{
    // The box is widened to whole pixels, then clipped. It must enclose the shape, as anything
    // beyond it is cut off, and inside must itself reject samples that lie in a border pixel but
    // outside the shape.
    const int left = std::max(0, static_cast<int>(std::floor(x0)));
    const int top = std::max(0, static_cast<int>(std::floor(y0)));
    const int right = std::min(m_width, static_cast<int>(std::ceil(x1)));
    const int bottom = std::min(m_height, static_cast<int>(std::ceil(y1)));
    for (int j = top; j < bottom; ++j)
    {
        for (int i = left; i < right; ++i)
        {
            // Samples sit at 0.125, 0.375, 0.625 and 0.875 along each axis. A vertical edge at x =
            // 3.5 with the shape on its left catches two of the four columns in pixel 3, so 8 of
            // 16 hits give coverage 0.5.
            int hits = 0;
            for (int sy = 0; sy < SUBSAMPLES; ++sy)
                for (int sx = 0; sx < SUBSAMPLES; ++sx)
                    if (inside(i + (sx + 0.5f) / SUBSAMPLES, j + (sy + 0.5f) / SUBSAMPLES))
                        ++hits;
            BlendPixel(i, j, color, static_cast<float>(hits) / (SUBSAMPLES * SUBSAMPLES));
        }
    }
}

void CCanvas::FillRoundedRect(float x, float y, float w, float h, float radius, Rgba color)
{
    // Capped at half the shorter side so that opposite corners never overlap: a 20 x 10 rectangle
    // asked for radius 8 gets 5 and becomes a pill.
    const float r = std::min({radius, w * 0.5f, h * 0.5f});
    FillShape(x, y, x + w, y + h, color, [=](float px, float py) {
        if (px < x || py < y || px > x + w || py > y + h)
            return false;
        // Distance to the rectangle shrunk by the radius: inside when within the radius.
        const float dx = std::max({x + r - px, 0.0f, px - (x + w - r)});
        const float dy = std::max({y + r - py, 0.0f, py - (y + h - r)});
        // Both distances are positive only in a corner. With r = 5 at the origin, the sample (2,
        // 1) gives dx = 3 and dy = 4, exactly on the arc, and counts as inside.
        return dx * dx + dy * dy <= r * r;
    });
}

void CCanvas::FillCircle(Point2 centre, float radius, Rgba color)
{
    FillShape(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, color,
              [=](float px, float py) {
                  const float dx = px - centre.x, dy = py - centre.y;
                  return dx * dx + dy * dy <= radius * radius;
              });
}

void CCanvas::OutlineCircle(Point2 centre, float radius, float thickness, Rgba color)
{
    // Without the floor at zero, a thickness above the radius would give a negative inner whose
    // square opens a hole again. At zero the ring is a full disc.
    const float inner = std::max(0.0f, radius - thickness);
    FillShape(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius, color,
              [=](float px, float py) {
                  const float dx = px - centre.x, dy = py - centre.y;
                  const float d2 = dx * dx + dy * dy;
                  return d2 <= radius * radius && d2 >= inner * inner;
              });
}

void CCanvas::FillEllipse(Point2 centre, float radiusX, float radiusY, Rgba color)
{
    // A ring as thick as radiusY has an inner radius of 0, which fills the ellipse.
    OutlineEllipse(centre, radiusX, radiusY, radiusY, color);
}

void CCanvas::OutlineEllipse(Point2 centre, float radiusX, float radiusY, float thickness, Rgba color)
{
    MORVANE_ASSERT(radiusX > 0.0f && radiusY > 0.0f);
    // In units of the radii the ellipse is the unit circle and the ring's inner edge a circle too.
    const float inner = std::max(0.0f, 1.0f - thickness / radiusY);
    FillShape(centre.x - radiusX, centre.y - radiusY, centre.x + radiusX, centre.y + radiusY, color,
              [=](float px, float py) {
                  // With radii 20 and 10 and thickness 2, inner is 0.8, so the ring is 2 wide at
                  // the top and 4 wide at the sides.
                  const float dx = (px - centre.x) / radiusX, dy = (py - centre.y) / radiusY;
                  const float d2 = dx * dx + dy * dy;
                  return d2 <= 1.0f && d2 >= inner * inner;
              });
}

void CCanvas::DrawLine(Point2 from, Point2 to, float width, Rgba color)
{
    const float half = width * 0.5f;
    FillShape(std::min(from.x, to.x) - half, std::min(from.y, to.y) - half,
              std::max(from.x, to.x) + half, std::max(from.y, to.y) + half, color,
              [=](float px, float py) { return DistanceToSegment({px, py}, from, to) <= half; });
}

void CCanvas::FillPolygon(const std::vector<Point2>& points, Rgba color)
{
    // Fewer than three points enclose no area, and the code below needs at least one point to
    // start its bounds.
    if (points.size() < 3)
        return;
    float x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const Point2& p : points)
    {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    FillShape(x0, y0, x1, y1, color, [&points](float px, float py) {
        bool inside = false;
        // j trails i and starts at the last point, so the closing edge is included without
        // repeating the first point.
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        {
            const Point2& a = points[i];
            const Point2& b = points[j];
            // Comparing each end strictly with py counts a vertex shared by two edges once when
            // the outline passes through it, and skips horizontal edges, which would divide by
            // zero.
            if ((a.y > py) != (b.y > py) && px < a.x + (py - a.y) * (b.x - a.x) / (b.y - a.y))
                inside = !inside;
        }
        return inside;
    });
}

void CCanvas::FillRadialGradient(Point2 centre, float radius, Rgba inner, Rgba outer)
{
    MORVANE_ASSERT(radius > 0.0f);
    const int left = std::max(0, static_cast<int>(std::floor(centre.x - radius)));
    const int top = std::max(0, static_cast<int>(std::floor(centre.y - radius)));
    const int right = std::min(m_width, static_cast<int>(std::ceil(centre.x + radius)));
    const int bottom = std::min(m_height, static_cast<int>(std::ceil(centre.y + radius)));
    for (int j = top; j < bottom; ++j)
    {
        for (int i = left; i < right; ++i)
        {
            const float dx = i + 0.5f - centre.x, dy = j + 0.5f - centre.y;
            // The cap at 1 gives the square's corners, which lie beyond the radius, the plain
            // outer colour.
            SetPixel(i, j, Lerp(inner, outer, std::min(1.0f, std::sqrt(dx * dx + dy * dy) / radius)));
        }
    }
}

// Copies ---------------------------------------------------------------------------------------

void CCanvas::Blit(const CCanvas& source, int x, int y)
{
    for (int j = 0; j < source.GetHeight(); ++j)
        for (int i = 0; i < source.GetWidth(); ++i)
            BlendPixel(x + i, y + j, source.GetPixel(i, j));
}

void CCanvas::DrawNineSlice(const CCanvas& source, int margin, int x, int y, int w, int h)
{
    // The strict comparison leaves at least one middle row and column to stretch.
    MORVANE_ASSERT(margin >= 0 && 2 * margin < source.GetWidth() && 2 * margin < source.GetHeight());
    MORVANE_ASSERT(w >= 2 * margin && h >= 2 * margin);
    // Which source column (or row) a target one takes: corners one to one, the middle stretched.
    auto map = [margin](int target, int targetSize, int sourceSize) {
        if (target < margin)
            return target;
        if (target >= targetSize - margin)
            return sourceSize - (targetSize - target);
        const int middle = sourceSize - 2 * margin, stretched = targetSize - 2 * margin;
        // With a 16-pixel source, margin 4 and target 40, column 35 maps to 4 + 31 * 8 / 32 = 11,
        // the last middle column, and column 36 to 12, the first of the right corner. This branch
        // needs a target between the margins, so stretched is above zero.
        return margin + (target - margin) * middle / stretched;
    };
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            SetPixel(x + i, y + j,
                     source.GetPixel(map(i, w, source.GetWidth()), map(j, h, source.GetHeight())));
}

} // namespace DataGen
