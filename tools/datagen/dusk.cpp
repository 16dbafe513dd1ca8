// The pieces of the menu pictures' landscapes, drawn for the screen they are stretched over: star fields, glowing planets, ridges and the expedition's base in silhouette.
#include "dusk.h"

#include "random.h"

#include <algorithm>

namespace DataGen
{

// Draws landscape pieces straight onto the caller's canvas, so the order of calls is the depth:
// sky and stars first, then ridges and the base over them. Round shapes go through one horizontal
// squeeze, and the base applies the same factor to its offsets so that its parts stay aligned.
void FillRound(CCanvas& canvas, Point2 centre, float radius, Rgba color)
{
    canvas.FillEllipse(centre, radius * SCREEN_SQUEEZE, radius, color);
}

void OutlineRound(CCanvas& canvas, Point2 centre, float radius, float thickness, Rgba color)
{
    canvas.OutlineEllipse(centre, radius * SCREEN_SQUEEZE, radius, thickness, color);
}

void DrawGlow(CCanvas& canvas, Point2 centre, float radius, Rgba color, int steps)
{
    // The discs share one centre and overlap, so a translucent colour builds up inward: radius 40
    // in 4 steps gives discs of 10, 20, 30 and 40, four layers deep in the middle and one at the
    // rim.
    for (int step = 1; step <= steps; ++step)
        FillRound(canvas, centre, radius * step / steps, color);
}

void DrawStars(CCanvas& canvas, uint32_t seed, int count, float depth)
{
    // The seed fixes the whole sky; one more draw inside the loop would move every later star.
    CRandom random(seed);
    for (int star = 0; star < count; ++star)
    {
        const int x = static_cast<int>(random.Next() % canvas.GetWidth());
        const float share = random.Uniform() * random.Uniform();  // denser high up
        const int y = static_cast<int>(share * depth);
        const uint8_t brightness = static_cast<uint8_t>(150 + random.Next() % 100);
        canvas.BlendPixel(x, y, Rgba(brightness, brightness, 255, 255), 1.0f - y / depth);
    }
}

void FillRidge(CCanvas& canvas, const CTileNoise& noise, float base, float amplitude, float scale, Rgba color)
{
    for (int x = 0; x < canvas.GetWidth(); ++x)
    {
        const float top = base - amplitude * noise.Fractal(x / scale, 0.5f, 2);
        const int first = std::max(0, static_cast<int>(top));
        // The first row is blended by the part of it below the line: a top of 100.25 gives row 100
        // a weight of 0.75, which smooths the slope.
        for (int y = first; y < canvas.GetHeight(); ++y)
            canvas.BlendPixel(x, y, color, y == first ? 1.0f - (top - first) : 1.0f);
    }
}

void DrawBase(CCanvas& canvas, float x, float groundY, float size, Rgba silhouette, Rgba light)
{
    // Offsets are in base units with negative dy upward: at size 2, (40, -40) lands 60 pixels
    // right and 80 up.
    auto at = [&](float dx, float dy) { return Point2{x + dx * size * SCREEN_SQUEEZE, groundY + dy * size}; };
    FillRound(canvas, at(-30.0f, 0.0f), 46.0f * size, silhouette);
    FillRound(canvas, at(40.0f, 0.0f), 30.0f * size, silhouette);
    const Point2 hall = at(-80.0f, -8.0f);
    canvas.FillRect(static_cast<int>(hall.x), static_cast<int>(hall.y), static_cast<int>(170.0f * size * SCREEN_SQUEEZE),
                    static_cast<int>(14.0f * size), silhouette);
    canvas.DrawLine(at(0.0f, -40.0f), at(0.0f, -120.0f), 5.0f * size, silhouette);
    canvas.DrawLine(at(-20.0f, -100.0f), at(20.0f, -100.0f), 3.0f * size, silhouette);
    FillRound(canvas, at(0.0f, -124.0f), 5.0f * size, light);
    for (int window = 0; window < 5; ++window)
    {
        // The windows start at -60, -46, -32, -18 and -4, all within the left dome, and come after
        // it so that it does not cover them.
        const Point2 w = at(-60.0f + window * 14.0f, -22.0f);
        canvas.FillRect(static_cast<int>(w.x), static_cast<int>(w.y), std::max(1, static_cast<int>(6.0f * size * SCREEN_SQUEEZE)),
                        std::max(1, static_cast<int>(4.0f * size)), light);
    }
}

} // namespace DataGen
