// Capital letters of our own for the menu pictures' titles and logos: geometric strokes of round-ended lines, drawn as a mask that a picture paints through.
#include "lettering.h"

#include "common/assertion.h"
#include "math/const.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace DataGen
{

namespace
{

//! Points of a quarter turn of a letter's curves
constexpr int ARC_STEPS = 10;
//! Passes of a glow, each wider and fainter
constexpr int GLOW_PASSES = 4;

//! A letter: its width as a share of its height, and its strokes, each a line through points
//! in units of the height (x rightward, y downward from the top)
struct Letter
{
    char name;
    float width;
    std::vector<std::vector<Point2>> strokes;
};

//! The points of an arc of the ellipse around (cx, cy), from one angle to the other (degrees,
//! 0 rightward, 90 downward), appended to the line
void Arc(std::vector<Point2>& line, float cx, float cy, float rx, float ry, float from, float to)
{
    const int steps = std::max(2, static_cast<int>(std::fabs(to - from) / 90.0f * ARC_STEPS));
    for (int i = 0; i <= steps; ++i)
    {
        const float a = (from + (to - from) * i / steps) * Math::DEG_TO_RAD;
        line.push_back(Point2{cx + rx * std::cos(a), cy + ry * std::sin(a)});
    }
}

std::vector<Letter> MakeLetters()
{
    std::vector<Letter> letters = {
        {'A', 0.9f, {{{0.0f, 1.0f}, {0.45f, 0.0f}, {0.9f, 1.0f}}, {{0.19f, 0.62f}, {0.71f, 0.62f}}}},
        {'E', 0.68f, {{{0.68f, 0.0f}, {0.0f, 0.0f}, {0.0f, 1.0f}, {0.68f, 1.0f}}, {{0.0f, 0.5f}, {0.56f, 0.5f}}}},
        {'K', 0.74f, {{{0.0f, 0.0f}, {0.0f, 1.0f}}, {{0.72f, 0.0f}, {0.0f, 0.62f}}, {{0.25f, 0.45f}, {0.74f, 1.0f}}}},
        {'L', 0.64f, {{{0.0f, 0.0f}, {0.0f, 1.0f}, {0.64f, 1.0f}}}},
        {'M', 1.0f, {{{0.0f, 1.0f}, {0.0f, 0.0f}, {0.5f, 0.62f}, {1.0f, 0.0f}, {1.0f, 1.0f}}}},
        {'N', 0.8f, {{{0.0f, 1.0f}, {0.0f, 0.0f}, {0.8f, 1.0f}, {0.8f, 0.0f}}}},
        {'T', 0.8f, {{{0.0f, 0.0f}, {0.8f, 0.0f}}, {{0.4f, 0.0f}, {0.4f, 1.0f}}}},
        {'V', 0.9f, {{{0.0f, 0.0f}, {0.45f, 1.0f}, {0.9f, 0.0f}}}},
    };
    std::vector<Point2> o;
    Arc(o, 0.5f, 0.5f, 0.5f, 0.5f, 0.0f, 360.0f);
    letters.push_back({'O', 1.0f, {o}});
    std::vector<Point2> r = {{0.0f, 1.0f}, {0.0f, 0.0f}, {0.44f, 0.0f}};
    Arc(r, 0.44f, 0.26f, 0.28f, 0.26f, -90.0f, 90.0f);
    r.push_back({0.0f, 0.52f});
    letters.push_back({'R', 0.74f, {r, {{0.36f, 0.52f}, {0.74f, 1.0f}}}});
    std::vector<Point2> s;
    Arc(s, 0.36f, 0.255f, 0.34f, 0.255f, -20.0f, -270.0f);
    Arc(s, 0.36f, 0.745f, 0.36f, 0.255f, -90.0f, 160.0f);
    letters.push_back({'S', 0.72f, {s}});
    std::vector<Point2> u = {{0.0f, 0.0f}};
    Arc(u, 0.4f, 0.6f, 0.4f, 0.4f, 180.0f, 0.0f);
    u.push_back({0.8f, 0.0f});
    letters.push_back({'U', 0.8f, {u}});
    return letters;
}

const Letter* FindLetter(char c)
{
    static const std::vector<Letter> letters = MakeLetters();
    for (const Letter& letter : letters)
        if (letter.name == c)
            return &letter;
    return nullptr;
}

//! The width a character takes: a letter's, or a blank's
float Advance(char c, const LetteringStyle& style)
{
    const Letter* letter = FindLetter(c);
    MORVANE_ASSERT(letter != nullptr || c == ' ');
    return (letter != nullptr ? letter->width : 0.6f) * style.height * style.squeeze;
}

} // namespace

float LetteringWidth(const std::string& text, const LetteringStyle& style)
{
    float width = 0.0f;
    for (size_t i = 0; i < text.size(); ++i)
        width += Advance(text[i], style) + (i + 1 < text.size() ? style.tracking : 0.0f);
    // The strokes' round ends reach half a stroke beyond the first and last letters.
    return width + style.stroke;
}

CCanvas LetteringMask(int width, int height, const std::string& text, Point2 topLeft, const LetteringStyle& style,
                      float widen)
{
    CCanvas mask(width, height);
    const float half = style.stroke / 2.0f;
    float x = topLeft.x + half;
    for (char c : text)
    {
        if (const Letter* letter = FindLetter(c))
        {
            for (const std::vector<Point2>& stroke : letter->strokes)
            {
                auto place = [&](Point2 p) {
                    return Point2{x + p.x * style.height * style.squeeze, topLeft.y + half + p.y * (style.height - style.stroke)};
                };
                for (size_t i = 0; i + 1 < stroke.size(); ++i)
                    mask.DrawLine(place(stroke[i]), place(stroke[i + 1]), style.stroke + 2.0f * widen, Rgba(255, 255, 255));
            }
        }
        x += Advance(c, style) + style.tracking;
    }
    return mask;
}

void PaintThrough(CCanvas& canvas, const CCanvas& mask, const std::function<Rgba(int x, int y)>& paint)
{
    for (int y = 0; y < std::min(canvas.GetHeight(), mask.GetHeight()); ++y)
        for (int x = 0; x < std::min(canvas.GetWidth(), mask.GetWidth()); ++x)
        {
            const uint8_t coverage = mask.GetPixel(x, y).a;
            if (coverage > 0)
                canvas.BlendPixel(x, y, paint(x, y), coverage / 255.0f);
        }
}

void DrawTitle(CCanvas& canvas, const std::string& text, float centreX, float top, const LetteringStyle& style,
               const std::function<Rgba(int x, int y)>& paint, Rgba glow, float glowWidth)
{
    const Point2 topLeft{centreX - LetteringWidth(text, style) / 2.0f, top};
    if (glow.a > 0)
    {
        for (int pass = GLOW_PASSES; pass >= 1; --pass)
        {
            const CCanvas halo =
                LetteringMask(canvas.GetWidth(), canvas.GetHeight(), text, topLeft, style, glowWidth * pass / GLOW_PASSES);
            PaintThrough(canvas, halo, [glow](int, int) { return glow; });
        }
    }
    PaintThrough(canvas, LetteringMask(canvas.GetWidth(), canvas.GetHeight(), text, topLeft, style), paint);
}

} // namespace DataGen
