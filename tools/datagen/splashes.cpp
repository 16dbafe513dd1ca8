// The start-up screens and the credits' picture: the studio's logo page, the game's title page, the language's page and the credits' background.
#include "splashes.h"

#include "dusk.h"
#include "generator.h"
#include "lettering.h"
#include "picturefile.h"
#include "random.h"

#include "math/const.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace DataGen
{

namespace
{

constexpr int SIDE = BACKGROUND_SIDE;

constexpr const char* STUDIO_LOGO = "vrk.png";
constexpr const char* TITLE_PAGE = "morvane.png";
constexpr const char* LANGUAGE_LOGO = "tesk.png";
constexpr const char* CREDITS_BACKGROUND = "generico.png";

//! A vertical gradient through the stops (row, colour), rows between them mixed
void FillStops(CCanvas& canvas, const std::vector<std::pair<int, Rgba>>& stops)
{
    for (size_t i = 0; i + 1 < stops.size(); ++i)
        canvas.FillGradient(0, stops[i].first, SIDE, stops[i + 1].first - stops[i].first, stops[i].second,
                            stops[i + 1].second, GradientDirection::DOWN);
}

//! A paint that runs from one colour at the top row to the other at the bottom row
std::function<Rgba(int, int)> Vertical(Rgba top, Rgba bottom, float from, float to)
{
    return [=](int, int y) { return Lerp(top, bottom, std::clamp((y - from) / (to - from), 0.0f, 1.0f)); };
}

std::function<Rgba(int, int)> Plain(Rgba color)
{
    return [color](int, int) { return color; };
}

//! The point of a quadratic curve from a to c bent toward b, at t from 0 to 1
Point2 Curve(Point2 a, Point2 b, Point2 c, float t)
{
    const float u = 1.0f - t;
    return Point2{u * u * a.x + 2 * u * t * b.x + t * t * c.x, u * u * a.y + 2 * u * t * b.y + t * t * c.y};
}

//! A line through the points, of one width
void DrawPolyline(CCanvas& canvas, const std::vector<Point2>& points, float width, Rgba color)
{
    for (size_t i = 0; i + 1 < points.size(); ++i)
        canvas.DrawLine(points[i], points[i + 1], width, color);
}

//! A hexagon with corners to the left and right, round on the screen
std::vector<Point2> Hexagon(Point2 centre, float radius)
{
    std::vector<Point2> corners;
    for (int k = 0; k < 6; ++k)
    {
        const float a = k * Math::PI / 3.0f;
        corners.push_back(Point2{centre.x + radius * std::cos(a) * SCREEN_SQUEEZE, centre.y + radius * std::sin(a)});
    }
    return corners;
}

const Rgba AMBER(236, 160, 80);
const Rgba CYAN(96, 226, 236);

} // namespace

// The studio's logo -----------------------------------------------------------------------------

CCanvas DrawStudioLogo()
{
    CCanvas canvas(SIDE, SIDE);
    canvas.FillRadialGradient(Point2{512.0f, 470.0f}, 760.0f, Rgba(46, 28, 78), Rgba(8, 6, 18));
    DrawStars(canvas, 0x51a7e001u, 140, static_cast<float>(SIDE));

    const Point2 centre{512.0f, 430.0f};
    constexpr float EMBLEM = 262.0f;  // the hexagon's corner radius, down the picture
    for (int ring = 12; ring >= 1; --ring)  // the emblem's glow
        canvas.FillPolygon(Hexagon(centre, EMBLEM + 6.0f + ring * 9.0f), Rgba(255, 150, 70, 9));
    canvas.FillPolygon(Hexagon(centre, EMBLEM + 6.0f), Rgba(30, 18, 52));
    std::vector<Point2> outline = Hexagon(centre, EMBLEM);
    outline.push_back(outline.front());
    DrawPolyline(canvas, outline, 12.0f, AMBER);
    std::vector<Point2> inner = Hexagon(centre, EMBLEM - 26.0f);
    inner.push_back(inner.front());
    DrawPolyline(canvas, inner, 3.0f, Rgba(255, 214, 160, 150));

    // The monogram fits inside the inner hexagon, glow included
    const LetteringStyle monogram{116.0f, 24.0f, 18.0f, SCREEN_SQUEEZE};
    DrawTitle(canvas, "VRK", centre.x, centre.y - 58.0f, monogram,
              Vertical(Rgba(255, 226, 156), Rgba(230, 118, 54), centre.y - 58.0f, centre.y + 58.0f),
              Rgba(255, 150, 60, 30), 12.0f);

    const LetteringStyle team{48.0f, 8.0f, 34.0f, SCREEN_SQUEEZE};
    const float teamTop = 730.0f;
    DrawTitle(canvas, "TEAM", centre.x, teamTop, team, Plain(Rgba(214, 204, 238)), TRANSPARENT, 0.0f);
    const float half = LetteringWidth("TEAM", team) / 2.0f;
    for (float side : {-1.0f, 1.0f})
        canvas.DrawLine(Point2{centre.x + side * (half + 30.0f), teamTop + 24.0f},
                        Point2{centre.x + side * (half + 150.0f), teamTop + 24.0f}, 3.0f, Rgba(236, 160, 80, 200));
    return canvas;
}

// The title page -------------------------------------------------------------------------------

namespace
{

//! The top of a ridge at a column, as FillRidge draws it
float RidgeTop(const CTileNoise& noise, float base, float amplitude, float scale, float x)
{
    return base - amplitude * noise.Fractal(x / scale, 0.5f, 2);
}

//! A small wheeled robot in silhouette, standing on the row at the column, facing right
void DrawRobot(CCanvas& canvas, float x, float ground, Rgba color)
{
    const float s = SCREEN_SQUEEZE;
    canvas.FillRoundedRect(x - 40.0f * s, ground - 46.0f, 80.0f * s, 30.0f, 8.0f, color);   // body
    canvas.FillRoundedRect(x + 10.0f * s, ground - 66.0f, 26.0f * s, 22.0f, 5.0f, color);   // camera head
    canvas.DrawLine(Point2{x - 26.0f * s, ground - 46.0f}, Point2{x - 34.0f * s, ground - 96.0f}, 3.0f, color);
    FillRound(canvas, Point2{x - 34.0f * s, ground - 98.0f}, 4.0f, color);
    for (float wheel : {-28.0f, 0.0f, 28.0f})
        FillRound(canvas, Point2{x + wheel * s, ground - 11.0f}, 12.0f, color);
}

//! The astronaut in silhouette, standing on the row at the column
void DrawAstronaut(CCanvas& canvas, float x, float ground, Rgba color)
{
    const float s = SCREEN_SQUEEZE;
    canvas.DrawLine(Point2{x - 7.0f * s, ground - 40.0f}, Point2{x - 10.0f * s, ground - 2.0f}, 9.0f, color);  // legs
    canvas.DrawLine(Point2{x + 7.0f * s, ground - 40.0f}, Point2{x + 12.0f * s, ground - 2.0f}, 9.0f, color);
    canvas.FillRoundedRect(x - 15.0f * s, ground - 86.0f, 30.0f * s, 50.0f, 8.0f, color);               // suit
    canvas.FillRoundedRect(x - 25.0f * s, ground - 84.0f, 14.0f * s, 36.0f, 4.0f, color);               // pack
    canvas.DrawLine(Point2{x + 12.0f * s, ground - 78.0f}, Point2{x + 30.0f * s, ground - 104.0f}, 7.0f, color);  // a raised arm
    FillRound(canvas, Point2{x, ground - 98.0f}, 14.0f, color);                                           // helmet
}

//! The lower half of a flat ring, drawn over what it passes in front of
void FillRingFront(CCanvas& canvas, Point2 centre, float radiusX, float radiusY, float thickness, Rgba color)
{
    const float inner = 1.0f - thickness / radiusY;
    canvas.FillShape(centre.x - radiusX, centre.y, centre.x + radiusX, centre.y + radiusY, color, [=](float px, float py) {
        const float dx = (px - centre.x) / radiusX, dy = (py - centre.y) / radiusY;
        const float d2 = dx * dx + dy * dy;
        return py >= centre.y && d2 <= 1.0f && d2 >= inner * inner;
    });
}

} // namespace

CCanvas DrawTitlePage()
{
    CCanvas canvas(SIDE, SIDE);
    FillStops(canvas, {{0, Rgba(20, 14, 52)}, {380, Rgba(140, 66, 108)}, {620, Rgba(250, 172, 98)},
                       {760, Rgba(96, 46, 60)}, {SIDE, Rgba(24, 12, 22)}});
    DrawStars(canvas, 0x7a11e5u, 240, 380.0f);

    // The ringed world rising behind the far hills, lit from the left
    const Point2 planet{760.0f, 520.0f};
    DrawGlow(canvas, planet, 300.0f, Rgba(255, 190, 140, 8), 14);
    const float ringX = 300.0f * SCREEN_SQUEEZE, ringY = 58.0f;
    canvas.OutlineEllipse(planet, ringX, ringY, 12.0f, Rgba(255, 214, 176, 190));
    FillRound(canvas, planet, 160.0f, Rgba(242, 176, 124));
    FillRound(canvas, Point2{planet.x + 40.0f, planet.y + 18.0f}, 150.0f, Rgba(170, 90, 96, 110));
    FillRingFront(canvas, planet, ringX, ringY, 12.0f, Rgba(255, 222, 186, 220));

    const CTileNoise far(21, 32), middle(22, 32), near(23, 32);
    FillRidge(canvas, far, 640.0f, 110.0f, 150.0f, Rgba(150, 80, 110));
    DrawBase(canvas, 270.0f, 690.0f, 0.8f, Rgba(92, 46, 74), Rgba(255, 236, 150));
    FillRidge(canvas, middle, 740.0f, 70.0f, 110.0f, Rgba(92, 46, 74));
    const Rgba nearColor(36, 18, 34);
    FillRidge(canvas, near, 880.0f, 80.0f, 90.0f, nearColor);
    DrawRobot(canvas, 150.0f, RidgeTop(near, 880.0f, 80.0f, 90.0f, 150.0f) + 4.0f, nearColor);
    DrawAstronaut(canvas, 222.0f, RidgeTop(near, 880.0f, 80.0f, 90.0f, 222.0f) + 4.0f, nearColor);

    const LetteringStyle title{128.0f, 20.0f, 22.0f, SCREEN_SQUEEZE};
    DrawTitle(canvas, "MORVANE", SIDE / 2.0f, 150.0f, title, Vertical(Rgba(255, 238, 204), Rgba(248, 168, 98), 150.0f, 278.0f),
              Rgba(255, 170, 110, 26), 20.0f);
    const LetteringStyle edition{58.0f, 9.0f, 40.0f, SCREEN_SQUEEZE};
    DrawTitle(canvas, "ULMAR", SIDE / 2.0f, 312.0f, edition, Plain(Rgba(252, 222, 204)), Rgba(255, 170, 110, 20), 10.0f);
    return canvas;
}

// The language's page --------------------------------------------------------------------------

namespace
{

//! A brace as tall as from top to bottom, its point toward the side (-1 left, 1 right)
std::vector<Point2> Brace(float x, float top, float bottom, float side)
{
    const float s = SCREEN_SQUEEZE, mid = (top + bottom) / 2.0f, w = 56.0f * s;
    const Point2 tip{x + side * w, mid}, upperEnd{x - side * w, top}, lowerEnd{x - side * w, bottom};
    std::vector<Point2> points;
    auto add = [&points](Point2 a, Point2 b, Point2 c) {
        for (int i = 0; i <= 12; ++i)
            points.push_back(Curve(a, b, c, i / 12.0f));
    };
    add(upperEnd, Point2{x, top}, Point2{x, top + 60.0f});
    add(Point2{x, top + 60.0f}, Point2{x, mid - 30.0f}, Point2{x, mid - 40.0f});
    add(Point2{x, mid - 40.0f}, Point2{x, mid}, tip);
    add(tip, Point2{x, mid}, Point2{x, mid + 40.0f});
    add(Point2{x, mid + 40.0f}, Point2{x, mid + 30.0f}, Point2{x, bottom - 60.0f});
    add(Point2{x, bottom - 60.0f}, Point2{x, bottom}, lowerEnd);
    return points;
}

} // namespace

CCanvas DrawLanguageLogo()
{
    CCanvas canvas(SIDE, SIDE);
    FillStops(canvas, {{0, Rgba(12, 28, 42)}, {SIDE, Rgba(4, 10, 18)}});

    // A program's lines, faint behind everything: blocks indented under their heads
    CRandom random(0x7e5c0de1u);
    int indent = 0;
    for (int row = 70; row < SIDE - 40; row += 30)
    {
        indent = std::clamp(indent + static_cast<int>(random.Next() % 3) - 1, 0, 4);
        const float length = random.Range(120.0f, 480.0f);
        canvas.FillRoundedRect(110.0f + indent * 44.0f, static_cast<float>(row), length, 9.0f, 4.5f, Rgba(80, 200, 220, 22));
    }

    const float top = 250.0f, bottom = 640.0f;
    for (float side : {-1.0f, 1.0f})
    {
        const std::vector<Point2> brace = Brace(SIDE / 2.0f + side * 250.0f, top, bottom, side);
        for (int pass = 3; pass >= 1; --pass)
            DrawPolyline(canvas, brace, 22.0f + pass * 10.0f, Rgba(96, 226, 236, 16));
        DrawPolyline(canvas, brace, 22.0f, CYAN);
    }

    // A robot's head between them: antenna, face plate, eyes and a grille
    const float s = SCREEN_SQUEEZE, cx = SIDE / 2.0f;
    canvas.DrawLine(Point2{cx, 372.0f}, Point2{cx, 300.0f}, 8.0f, Rgba(210, 240, 245));
    DrawGlow(canvas, Point2{cx, 292.0f}, 30.0f, Rgba(96, 226, 236, 30), 5);
    FillRound(canvas, Point2{cx, 292.0f}, 14.0f, CYAN);
    canvas.FillRoundedRect(cx - 120.0f * s, 370.0f, 240.0f * s, 160.0f, 34.0f, Rgba(210, 240, 245));
    for (float side : {-1.0f, 1.0f})
    {
        const Point2 eye{cx + side * 52.0f * s, 438.0f};
        FillRound(canvas, eye, 27.0f, Rgba(12, 28, 42));
        FillRound(canvas, eye, 11.0f, CYAN);
    }
    for (int bar = -2; bar <= 2; ++bar)
        canvas.FillRect(static_cast<int>(cx + (bar * 22.0f - 5.0f) * s), 490, static_cast<int>(10.0f * s), 18, Rgba(12, 28, 42));

    const LetteringStyle name{110.0f, 18.0f, 26.0f, SCREEN_SQUEEZE};
    DrawTitle(canvas, "TESK", cx, 720.0f, name, Plain(Rgba(222, 246, 250)), Rgba(96, 226, 236, 24), 14.0f);
    return canvas;
}

// The credits' background ----------------------------------------------------------------------

CCanvas DrawCreditsBackground()
{
    CCanvas canvas(SIDE, SIDE);
    // Light all over the middle, where the credits' black text stands
    FillStops(canvas, {{0, Rgba(192, 182, 222)}, {420, Rgba(238, 230, 240)}, {SIDE, Rgba(250, 228, 206)}});

    const Point2 moon{850.0f, 150.0f};
    DrawGlow(canvas, moon, 150.0f, Rgba(255, 255, 255, 14), 8);
    FillRound(canvas, moon, 84.0f, Rgba(252, 248, 252, 200));

    // A ship leaving: its trail rises from behind the hills and thins out
    const Point2 from{170.0f, 900.0f}, bend{150.0f, 520.0f}, to{330.0f, 170.0f};
    // Opaque pieces: translucent ones would add up where they overlap, in beads
    for (int i = 0; i < 48; ++i)
    {
        const float t0 = i / 48.0f, t1 = (i + 1) / 48.0f;
        canvas.DrawLine(Curve(from, bend, to, t0), Curve(from, bend, to, t1), 9.0f - 6.0f * t0, Rgba(252, 250, 252));
    }
    DrawGlow(canvas, to, 28.0f, Rgba(255, 240, 210, 40), 5);
    FillRound(canvas, to, 6.0f, Rgba(255, 250, 240));

    const CTileNoise far(31, 32), near(32, 32);
    FillRidge(canvas, far, 910.0f, 70.0f, 150.0f, Rgba(206, 188, 214));
    DrawBase(canvas, 700.0f, 936.0f, 0.75f, Rgba(170, 148, 186), Rgba(255, 240, 190));  // its mast below the text
    FillRidge(canvas, near, 990.0f, 40.0f, 100.0f, Rgba(178, 156, 194));
    return canvas;
}

namespace
{

class CSplashGenerator : public CGenerator
{
public:
    const char* GetName() const override { return "splashes"; }
    // Raise on every change of a picture.
    int GetVersion() const override { return 1; }

    std::vector<std::string> GetOutputs() const override
    {
        std::vector<std::string> outputs;
        for (const char* name : {STUDIO_LOGO, TITLE_PAGE, LANGUAGE_LOGO, CREDITS_BACKGROUND})
            outputs.push_back(std::string("textures/") + name);
        return outputs;
    }

    void Generate(const Options& options) const override
    {
        const boost::filesystem::path folder = options.output / "textures";
        SavePicture(DrawStudioLogo(), folder / STUDIO_LOGO);
        SavePicture(DrawTitlePage(), folder / TITLE_PAGE);
        SavePicture(DrawLanguageLogo(), folder / LANGUAGE_LOGO);
        SavePicture(DrawCreditsBackground(), folder / CREDITS_BACKGROUND);
    }
};

} // namespace

std::unique_ptr<CGenerator> MakeSplashGenerator()
{
    return std::make_unique<CSplashGenerator>();
}

} // namespace DataGen
