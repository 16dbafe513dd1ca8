// Simple pictograms for interface icons (arrows, check, cross, gear...), digits, and bevelled frames for nine-slice use.
#include "pictogram.h"

#include "common/assertion.h"

#include <cmath>
#include <string>
#include <vector>

namespace DataGen
{

namespace
{

//! The point (u, v) of the unit square (0..1, v downward) in the cell, turned a quarter turn
//! clockwise about the cell's centre for each step of direction after UP
Point2 Place(IconCell cell, float u, float v, Direction direction = Direction::UP)
{
    for (int turn = 0; turn < static_cast<int>(direction); ++turn)
    {
        const float previousU = u;
        u = 1.0f - v;
        v = previousU;
    }
    return {cell.x + u * cell.size, cell.y + v * cell.size};
}

//! Line width of the stroked pictograms, as a share of the cell: bold enough to read at 32 pixels
constexpr float STROKE = 0.13f;

//! The digits, 3 blocks wide and 5 high, a row of three characters per block row ('#' is ink)
const char* const DIGITS[10][5] = {
    {"###", "#.#", "#.#", "#.#", "###"}, {".#.", "##.", ".#.", ".#.", "###"},
    {"###", "..#", "###", "#..", "###"}, {"###", "..#", ".##", "..#", "###"},
    {"#.#", "#.#", "###", "..#", "..#"}, {"###", "#..", "###", "..#", "###"},
    {"###", "#..", "###", "#.#", "###"}, {"###", "..#", ".#.", ".#.", ".#."},
    {"###", "#.#", "###", "#.#", "###"}, {"###", "#.#", "###", "..#", "###"},
};
constexpr int DIGIT_COLUMNS = 3;
constexpr int DIGIT_ROWS = 5;

} // namespace

void DrawArrow(CCanvas& canvas, IconCell cell, Direction direction, Rgba color)
{
    // An upward arrow in the unit square: the head's tip, its two barbs, then the shaft.
    static const Point2 SHAPE[] = {
        {0.5f, 0.12f}, {0.88f, 0.5f}, {0.64f, 0.5f}, {0.64f, 0.88f},
        {0.36f, 0.88f}, {0.36f, 0.5f}, {0.12f, 0.5f},
    };
    std::vector<Point2> points;
    for (const Point2& p : SHAPE)
        points.push_back(Place(cell, p.x, p.y, direction));
    canvas.FillPolygon(points, color);
}

void DrawCheck(CCanvas& canvas, IconCell cell, Rgba color)
{
    const float width = STROKE * cell.size;
    const Point2 corner = Place(cell, 0.42f, 0.74f);
    canvas.DrawLine(Place(cell, 0.2f, 0.52f), corner, width, color);
    canvas.DrawLine(corner, Place(cell, 0.8f, 0.26f), width, color);
}

void DrawCross(CCanvas& canvas, IconCell cell, Rgba color)
{
    const float width = STROKE * cell.size;
    canvas.DrawLine(Place(cell, 0.25f, 0.25f), Place(cell, 0.75f, 0.75f), width, color);
    canvas.DrawLine(Place(cell, 0.75f, 0.25f), Place(cell, 0.25f, 0.75f), width, color);
}

void DrawPlus(CCanvas& canvas, IconCell cell, Rgba color)
{
    const float width = STROKE * cell.size;
    canvas.DrawLine(Place(cell, 0.5f, 0.22f), Place(cell, 0.5f, 0.78f), width, color);
    canvas.DrawLine(Place(cell, 0.22f, 0.5f), Place(cell, 0.78f, 0.5f), width, color);
}

void DrawMinus(CCanvas& canvas, IconCell cell, Rgba color)
{
    canvas.DrawLine(Place(cell, 0.22f, 0.5f), Place(cell, 0.78f, 0.5f), STROKE * cell.size, color);
}

void DrawGear(CCanvas& canvas, IconCell cell, Rgba color)
{
    // Eight teeth around a wheel, as shares of the cell.
    constexpr int TEETH = 8;
    constexpr float WHEEL = 0.28f, TIP = 0.4f, HOLE = 0.11f;
    const Point2 centre = Place(cell, 0.5f, 0.5f);
    const float size = cell.size;
    canvas.FillShape(cell.x, cell.y, cell.x + size, cell.y + size, color, [=](float px, float py) {
        const float dx = (px - centre.x) / size, dy = (py - centre.y) / size;
        const float d = std::sqrt(dx * dx + dy * dy);
        if (d < HOLE || d > TIP)
            return false;
        if (d <= WHEEL)
            return true;
        // A tooth covers the middle half of each of the eight sectors.
        const float sector = 6.28318531f / TEETH;
        const float within = std::fmod(std::atan2(dy, dx) + 6.28318531f, sector) / sector;
        return within > 0.25f && within < 0.75f;
    });
}

void DrawPlay(CCanvas& canvas, IconCell cell, Rgba color)
{
    canvas.FillPolygon({Place(cell, 0.3f, 0.2f), Place(cell, 0.8f, 0.5f), Place(cell, 0.3f, 0.8f)}, color);
}

int DrawNumber(CCanvas& canvas, int x, int y, int pixelSize, int number, Rgba color)
{
    MORVANE_ASSERT(number >= 0 && pixelSize > 0);
    const std::string text = std::to_string(number);
    int left = x;
    for (char digit : text)
    {
        const char* const* glyph = DIGITS[digit - '0'];
        for (int row = 0; row < DIGIT_ROWS; ++row)
            for (int column = 0; column < DIGIT_COLUMNS; ++column)
                if (glyph[row][column] == '#')
                    canvas.FillRect(left + column * pixelSize, y + row * pixelSize, pixelSize, pixelSize, color);
        left += (DIGIT_COLUMNS + 1) * pixelSize;
    }
    return left - x - pixelSize;
}

CCanvas MakeBevelFrame(int size, int border, Rgba light, Rgba dark, Rgba face)
{
    MORVANE_ASSERT(size > 2 * (border + 1));
    CCanvas frame(size, size);
    const float s = static_cast<float>(size);
    const float b = static_cast<float>(border);
    const float radius = b + 1.0f;
    // The dark plate, the light one shifted up and left over it, then the face inside both.
    frame.FillRoundedRect(0.0f, 0.0f, s, s, radius, dark);
    frame.FillRoundedRect(0.0f, 0.0f, s - b * 0.5f, s - b * 0.5f, radius, light);
    frame.FillRoundedRect(b, b, s - 2.0f * b, s - 2.0f * b, 1.0f, face);
    return frame;
}

} // namespace DataGen
