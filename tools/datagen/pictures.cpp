// The pictures of the interface's icons: actions, tools, editor commands, robots, buildings and the other things the game shows.
#include "pictures.h"

#include "common/assertion.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

namespace DataGen
{

namespace
{

// Turns a Picture value into filled shapes on a canvas. DrawPicture wraps the canvas, the cell and
// two colours in a CSketch, then picks a family by where the value lies in the enumeration:
// research, robot, building, living thing or command. The family's function draws in unit
// coordinates, which CSketch scales to the cell, so one set of numbers serves any cell size. Later
// shapes go over earlier ones, so the order of calls matters wherever paper colour cuts into ink.
// Robots and research pictures come from tables indexed by their offset in the enumeration, which
// ties the tables to its order.
constexpr float PI = 3.14159265f;

//! Opacity of the second tone of a picture (ink laid thinner), for inner detail
constexpr uint8_t SECOND_TONE_ALPHA = 130;

//! Drawing in the cell's own unit square: u to the right and v downward, both 0..1; widths and
//! radii are shares of the cell's side
class CSketch
{
public:
    // The canvas is held by reference and must outlive the sketch, while the cell and the colours
    // are copies.
    CSketch(CCanvas& canvas, IconCell cell, Rgba ink, Rgba paper)
        : m_canvas(canvas), m_cell(cell), m_ink(ink), m_paper(paper) {}

    // Scales first, then shifts to the cell's corner: in a cell at x = 100 with side 40, u = 0.5
    // gives 100 + 20 = 120. Nothing is clamped, so values outside 0..1 land outside the cell.
    Point2 P(float u, float v) const { return {m_cell.x + u * m_cell.size, m_cell.y + v * m_cell.size}; }
    // Lengths are scaled but not shifted, so widths and radii must come through here and never
    // through P.
    float S(float share) const { return share * m_cell.size; }
    Rgba Ink() const { return m_ink; }
    //! The colour the picture lies on: cut-outs in the ink are drawn with it
    Rgba Paper() const { return m_paper; }
    // Keeps the ink's three colour channels but replaces its alpha with the fixed 130, so a
    // translucent ink does not make the second tone any thinner.
    Rgba Thin() const { return Rgba(m_ink.r, m_ink.g, m_ink.b, SECOND_TONE_ALPHA); }
    IconCell Cell() const { return m_cell; }
    // For functions that draw straight on a canvas, such as DrawGear or DrawCross; they also need
    // a cell, taken from Cell or Sub.
    CCanvas& Canvas() { return m_canvas; }
    //! The sub-square of the cell from (u, v) with the given side, for pictures drawn smaller
    IconCell Sub(float u, float v, float side) const { return {P(u, v).x, P(u, v).y, S(side)}; }

    void Line(float u1, float v1, float u2, float v2, float width) { LineIn(u1, v1, u2, v2, width, m_ink); }
    void LineIn(float u1, float v1, float u2, float v2, float width, Rgba color)
    {
        m_canvas.DrawLine(P(u1, v1), P(u2, v2), S(width), color);
    }
    //! A polyline through the points, pairs of (u, v)
    void Path(std::initializer_list<float> uv, float width)
    {
        const std::vector<float> p(uv);
        // Starts at the second point and joins it to the one before. Six values give i = 2 and 4,
        // so two segments; a single point draws nothing, and an odd value left at the end is
        // ignored.
        for (size_t i = 2; i + 1 < p.size(); i += 2)
            Line(p[i - 2], p[i - 1], p[i], p[i + 1], width);
    }
    void Disc(float u, float v, float r) { DiscIn(u, v, r, m_ink); }
    void DiscIn(float u, float v, float r, Rgba color) { m_canvas.FillCircle(P(u, v), S(r), color); }
    void Ring(float u, float v, float r, float width) { m_canvas.OutlineCircle(P(u, v), S(r), S(width), m_ink); }
    void Box(float u1, float v1, float u2, float v2, float radius = 0.0f) { BoxIn(u1, v1, u2, v2, radius, m_ink); }
    void BoxIn(float u1, float v1, float u2, float v2, float radius, Rgba color)
    {
        // The canvas takes a corner and a size, so the far corner becomes a width and a height.
        // Callers must give the top left corner first, or the differences turn negative.
        m_canvas.FillRoundedRect(P(u1, v1).x, P(u1, v1).y, S(u2 - u1), S(v2 - v1), S(radius), color);
    }
    //! The outline of a box, the stroke inside its edges
    void Frame(float u1, float v1, float u2, float v2, float width)
    {
        // Four filled bars that overlap at the corners, measured inward from the edges. With edges
        // 0.2 and 0.8 and width 0.06, as in MAXIMIZE, the opening runs from 0.26 to 0.74.
        Box(u1, v1, u2, v1 + width);
        Box(u1, v2 - width, u2, v2);
        Box(u1, v1, u1 + width, v2);
        Box(u2 - width, v1, u2, v2);
    }
    void Polygon(std::initializer_list<float> uv) { PolygonIn(uv, m_ink); }
    void PolygonIn(std::initializer_list<float> uv, Rgba color)
    {
        const std::vector<float> p(uv);
        std::vector<Point2> points;
        for (size_t i = 0; i + 1 < p.size(); i += 2)
            points.push_back(P(p[i], p[i + 1]));
        m_canvas.FillPolygon(points, color);
    }
    //! A ring's part from angle a0 to a1 (radians, 0 to the right, growing clockwise on screen)
    void Arc(float u, float v, float r, float width, float a0, float a1)
    {
        const Point2 c = P(u, v);
        // The band lies wholly within r. A width equal to r makes inner 0 and fills the sector
        // like a slice of pie. The width must not exceed r: inner is squared below, so a negative
        // value would open a hole again.
        const float outer = S(r), inner = S(r - width);
        // The square around the full circle only bounds the area; the function decides for a point
        // in canvas coordinates whether it takes ink. Comparing squared distances saves a square
        // root.
        m_canvas.FillShape(c.x - outer, c.y - outer, c.x + outer, c.y + outer, m_ink, [=](float x, float y) {
            const float dx = x - c.x, dy = y - c.y;
            const float d2 = dx * dx + dy * dy;
            if (d2 > outer * outer || d2 < inner * inner)
                return false;
            float a = std::atan2(dy, dx);
            // atan2 answers in -PI..PI, so the angle is raised by full turns until it reaches a0.
            // For an arc from PI to 2 PI, straight up is -PI/2, becomes 3 PI/2 and passes. Angles
            // are never lowered, so a0 must not lie below -PI, or part of the arc would be missed.
            while (a < a0)
                a += 2.0f * PI;
            return a <= a1;
        });
    }
    //! An arrow head at (u, v) pointing along the angle (radians, as for Arc)
    void Head(float u, float v, float angle, float size)
    {
        const float c = std::cos(angle), s = std::sin(angle);
        auto at = [&](float along, float across) {
            return P(u + (along * c - across * s) * size, v + (along * s + across * c) * size);
        };
        // The point given is not the tip: the triangle reaches 0.6 of the size ahead of it and 0.4
        // behind, and is 1.1 sizes wide. Head(0.88, 0.56, 0, 0.2) has its tip at u = 0.88 + 0.12 =
        // 1.0 and its base at 0.8.
        m_canvas.FillPolygon({at(0.6f, 0.0f), at(-0.4f, 0.55f), at(-0.4f, -0.55f)}, m_ink);
    }
    //! A glyph of a few block rows ('#' is ink), scaled to the given height and centred on (u, v)
    void Glyph(std::initializer_list<const char*> rows, float u, float v, float height)
    {
        const std::vector<const char*> r(rows);
        // The first row sets the column count for all rows, so there must be at least one row and
        // none may be shorter, or it would be read past its end.
        const int columns = static_cast<int>(std::string(r[0]).size());
        // Blocks are square, so the width follows from the height. Six rows of five columns at
        // height 0.6 give blocks of 0.1 and a width of 0.5; centred on (0.5, 0.5), the left edge
        // is 0.25 and the top 0.2.
        const float block = height / r.size();
        const float left = u - block * columns / 2.0f, top = v - height / 2.0f;
        for (size_t j = 0; j < r.size(); ++j)
            for (int i = 0; i < columns; ++i)
                if (r[j][i] == '#')
                    Box(left + i * block, top + j * block, left + (i + 1) * block, top + (j + 1) * block);
    }

private:
    CCanvas& m_canvas;
    IconCell m_cell;
    Rgba m_ink;
    Rgba m_paper;
};

// Robots: a chassis, a body and a tool, composed ----------------------------------------------

enum class Chassis
{
    WHEELS,
    TRACKS,
    WINGS,
    LEGS,
};

// Each value picks a case in DrawTool. NONE adds nothing there, which PRACTICE_BOT uses to put a
// mast of its own on the body.
enum class Tool
{
    NONE,
    GRABBER,
    SNIFFER,
    SHOOTER,
    ORGA,
    HAMMER,
    PHAZER,
    FUNNEL,
    DOME,
};

// Drawn before the body, which DrawRobot then lays over v 0.36 to 0.62. The parts reach up to or
// under that box, the wheels to 0.72 - 0.12 = 0.6 and the legs to 0.58, so that no gap shows.
void DrawChassis(CSketch& s, Chassis chassis)
{
    switch (chassis)
    {
    case Chassis::WHEELS:
        s.Disc(0.3f, 0.72f, 0.12f);
        s.Disc(0.7f, 0.72f, 0.12f);
        s.DiscIn(0.3f, 0.72f, 0.045f, s.Thin());
        s.DiscIn(0.7f, 0.72f, 0.045f, s.Thin());
        break;
    case Chassis::TRACKS:
        s.Box(0.14f, 0.62f, 0.86f, 0.84f, 0.11f);
        // u takes 0.27, 0.42, 0.57 and 0.72, so four rollers; the next value, 0.87, fails the
        // test. The limit lies well away from both neighbours, so rounding in the repeated
        // addition cannot change the count.
        for (float u = 0.27f; u < 0.8f; u += 0.15f)
            s.DiscIn(u, 0.73f, 0.045f, s.Thin());
        break;
    case Chassis::WINGS:
        // The wing roots at u = 0.28 and 0.72 lie inside the body, which spans 0.22 to 0.78, so
        // the body covers where they join.
        s.Polygon({0.28f, 0.5f, 0.04f, 0.62f, 0.28f, 0.6f});
        s.Polygon({0.72f, 0.5f, 0.96f, 0.62f, 0.72f, 0.6f});
        s.Box(0.38f, 0.62f, 0.62f, 0.7f);
        s.PolygonIn({0.4f, 0.7f, 0.6f, 0.7f, 0.5f, 0.9f}, s.Thin());
        break;
    case Chassis::LEGS:
        // Three hips with two legs each, bent outward and then down to v = 0.86, make six legs.
        for (float u : {0.3f, 0.5f, 0.7f})
        {
            s.Path({u, 0.58f, u - 0.1f, 0.68f, u - 0.12f, 0.86f}, 0.055f);
            s.Path({u, 0.58f, u + 0.1f, 0.68f, u + 0.12f, 0.86f}, 0.055f);
        }
        break;
    }
}

// The numbers assume the body DrawRobot has just drawn, with its top edge at v = 0.36: turret
// discs centred at 0.34 sit about half sunk in it. If the body moves, these must move along.
void DrawTool(CSketch& s, Tool tool)
{
    switch (tool)
    {
    case Tool::NONE:
        break;
    case Tool::GRABBER:
        s.Path({0.62f, 0.38f, 0.72f, 0.16f, 0.86f, 0.22f}, 0.07f);
        s.Path({0.86f, 0.22f, 0.94f, 0.16f}, 0.05f);
        s.Path({0.86f, 0.22f, 0.92f, 0.32f}, 0.05f);
        break;
    case Tool::SNIFFER:
        s.Box(0.74f, 0.28f, 0.84f, 0.42f);
        s.Polygon({0.74f, 0.42f, 0.84f, 0.42f, 0.79f, 0.62f});
        // Negative angles point upward because v grows downward, so -2.6 to -0.5 is a bow over the
        // top of the tool.
        s.Arc(0.79f, 0.24f, 0.14f, 0.04f, -2.6f, -0.5f);
        break;
    case Tool::SHOOTER:
        s.Disc(0.5f, 0.34f, 0.11f);
        s.Line(0.5f, 0.32f, 0.95f, 0.24f, 0.08f);
        break;
    case Tool::ORGA:
        s.Disc(0.5f, 0.34f, 0.11f);
        s.Line(0.5f, 0.32f, 0.82f, 0.26f, 0.08f);
        s.Disc(0.87f, 0.25f, 0.09f);
        break;
    case Tool::HAMMER:
        s.Line(0.5f, 0.36f, 0.5f, 0.12f, 0.07f);
        s.Box(0.34f, 0.06f, 0.66f, 0.18f, 0.03f);
        break;
    case Tool::PHAZER:
        s.Disc(0.45f, 0.34f, 0.11f);
        s.Line(0.45f, 0.32f, 0.95f, 0.32f, 0.06f);
        for (float u : {0.62f, 0.74f, 0.86f})
            s.Line(u, 0.24f, u, 0.4f, 0.04f);
        break;
    case Tool::FUNNEL:
        s.Polygon({0.3f, 0.12f, 0.7f, 0.12f, 0.56f, 0.38f, 0.44f, 0.38f});
        break;
    case Tool::DOME:
        // PI to 2 PI is the upper half of the circle: the shell rises from v = 0.38, just inside
        // the body, to 0.08.
        s.Arc(0.5f, 0.38f, 0.3f, 0.06f, PI, 2.0f * PI);
        s.Line(0.5f, 0.38f, 0.5f, 0.1f, 0.04f);
        break;
    }
}

// The tool goes over the body and the body over the chassis, so the order of the calls decides
// what is hidden. Any chassis goes with any tool because both are placed against the same body
// box.
void DrawRobot(CSketch& s, Chassis chassis, Tool tool)
{
    DrawChassis(s, chassis);
    s.Box(0.22f, 0.36f, 0.78f, 0.62f, 0.06f);
    s.BoxIn(0.3f, 0.42f, 0.5f, 0.52f, 0.02f, s.Thin());
    DrawTool(s, tool);
}

//! A small flask in the lower right corner: a research program
void DrawFlask(CSketch& s)
{
    s.Box(0.72f, 0.56f, 0.82f, 0.66f);
    s.Polygon({0.72f, 0.66f, 0.82f, 0.66f, 0.96f, 0.96f, 0.58f, 0.96f});
}

// Draws the subject through DrawPicture in a cell shrunk to 0.78 from the same top left corner.
// The flask starts at u = 0.58 and overlaps it, so it must come last. A subject must not be a
// research picture itself, or the calls could recurse without end.
void DrawResearch(CSketch& s, Picture subject)
{
    const IconCell cell = s.Cell();
    DrawPicture(s.Canvas(), IconCell{cell.x, cell.y, cell.size * 0.78f}, subject, s.Ink(), s.Paper());
    DrawFlask(s);
}


// Buildings ----------------------------------------------------------------------------------

//! The ground line every building stands on
void Ground(CSketch& s)
{
    // The top edge, v = 0.86, is the floor on which walls, masts and towers end; if it changes,
    // the numbers in DrawBuilding have to follow.
    s.Box(0.06f, 0.86f, 0.94f, 0.92f);
}

//! A filled lightning bolt in the square from (u, v) of the given side
void Bolt(CSketch& s, float u, float v, float size)
{
    // Seven corners as shares of the side. For POWER_CAPTOR, with u = 0.58 and size 0.36, the bolt
    // runs from 0.634 to 0.886, so it is narrower than its square.
    s.Polygon({u + 0.55f * size, v, u + 0.15f * size, v + 0.55f * size, u + 0.45f * size, v + 0.55f * size,
               u + 0.3f * size, v + size, u + 0.85f * size, v + 0.42f * size, u + 0.55f * size, v + 0.42f * size,
               u + 0.75f * size, v});
}

//! Walls with a row of windows in the second tone
void Block(CSketch& s, float u1, float v1, float u2, float v2)
{
    s.Box(u1, v1, u2, v2);
    // Windows are 0.06 wide, one every 0.12, and the test leaves at least 0.02 of wall after the
    // last. From 0.1 to 0.62 they start at 0.16, 0.28, 0.4 and 0.52; a fifth at 0.64 would not
    // fit.
    for (float u = u1 + 0.06f; u + 0.08f <= u2; u += 0.12f)
        s.BoxIn(u, v1 + 0.07f, u + 0.06f, v1 + 0.14f, 0.0f, s.Thin());
}

// Lays the ground line, then the building over it. Where a case cuts detail out with Paper or adds
// it with Thin, that call must follow the shape it lies on.
void DrawBuilding(CSketch& s, Picture picture)
{
    Ground(s);
    switch (picture)
    {
    case Picture::BOT_FACTORY:
        // The roof is a saw edge: four slopes, each 0.2 wide, rise from 0.42 to 0.3 with a drop
        // between them.
        s.Polygon({0.1f, 0.86f, 0.1f, 0.42f, 0.3f, 0.3f, 0.3f, 0.42f, 0.5f, 0.3f, 0.5f, 0.42f, 0.7f, 0.3f,
                   0.7f, 0.42f, 0.9f, 0.3f, 0.9f, 0.86f});
        DrawGear(s.Canvas(), s.Sub(0.28f, 0.46f, 0.44f), s.Thin());
        break;
    case Picture::DERRICK:
        s.Path({0.3f, 0.86f, 0.5f, 0.12f, 0.7f, 0.86f}, 0.07f);
        // The rungs end on the legs. A leg moves 0.2 in u over 0.74 in v, so at v = 0.64 it is at
        // 0.3 + 0.2 * 0.22 / 0.74 = 0.36, and at 0.42 it is at 0.42.
        s.Path({0.36f, 0.64f, 0.64f, 0.64f}, 0.05f);
        s.Path({0.42f, 0.42f, 0.58f, 0.42f}, 0.05f);
        s.Path({0.36f, 0.64f, 0.58f, 0.42f}, 0.04f);
        s.Box(0.44f, 0.06f, 0.56f, 0.14f);
        break;
    case Picture::CONVERTER:
        s.Box(0.28f, 0.36f, 0.72f, 0.86f, 0.04f);
        s.Line(0.04f, 0.56f, 0.28f, 0.56f, 0.07f);
        s.Line(0.72f, 0.56f, 0.86f, 0.56f, 0.07f);
        s.Head(0.88f, 0.56f, 0.0f, 0.2f);
        s.Box(0.4f, 0.2f, 0.6f, 0.36f);
        break;
    case Picture::RESEARCH_CENTER:
        s.Box(0.12f, 0.62f, 0.88f, 0.86f);
        // Width equals radius, so this is a solid half disc and not a band; its flat side rests on
        // the box's top edge.
        s.Arc(0.5f, 0.62f, 0.34f, 0.34f, PI, 2.0f * PI);
        s.Line(0.5f, 0.3f, 0.5f, 0.1f, 0.04f);
        s.Disc(0.5f, 0.1f, 0.05f);
        break;
    case Picture::POWER_STATION:
        s.Box(0.16f, 0.4f, 0.84f, 0.86f, 0.04f);
        s.Box(0.3f, 0.3f, 0.7f, 0.4f);
        s.PolygonIn({0.55f, 0.44f, 0.36f, 0.64f, 0.5f, 0.64f, 0.42f, 0.82f, 0.66f, 0.58f, 0.52f, 0.58f, 0.62f, 0.44f},
                    s.Paper());
        break;
    case Picture::DEFENSE_TOWER:
        s.Polygon({0.32f, 0.86f, 0.4f, 0.36f, 0.6f, 0.36f, 0.68f, 0.86f});
        s.Disc(0.5f, 0.3f, 0.13f);
        s.Line(0.5f, 0.28f, 0.94f, 0.18f, 0.07f);
        break;
    case Picture::AUTOLAB:
        s.Box(0.4f, 0.14f, 0.6f, 0.4f);
        s.Polygon({0.4f, 0.4f, 0.6f, 0.4f, 0.84f, 0.86f, 0.16f, 0.86f});
        s.PolygonIn({0.3f, 0.68f, 0.7f, 0.68f, 0.8f, 0.84f, 0.2f, 0.84f}, s.Thin());
        break;
    case Picture::POWER_PLANT:
        Block(s, 0.1f, 0.4f, 0.62f, 0.86f);
        s.Box(0.68f, 0.34f, 0.9f, 0.86f, 0.03f);
        s.Box(0.74f, 0.28f, 0.84f, 0.34f);
        s.BoxIn(0.72f, 0.5f, 0.86f, 0.56f, 0.0f, s.Thin());
        break;
    case Picture::RADAR:
        s.Line(0.5f, 0.86f, 0.5f, 0.5f, 0.07f);
        // Angles from 0 to PI lie below the centre, which makes a bowl. Adding 0.2 to both ends
        // tips it to open up and to the right, the way the line to (0.66, 0.12) points.
        s.Arc(0.44f, 0.3f, 0.3f, 0.09f, 0.2f, 0.2f + PI);
        s.Line(0.44f, 0.3f, 0.66f, 0.12f, 0.04f);
        s.Polygon({0.36f, 0.86f, 0.64f, 0.86f, 0.5f, 0.66f});
        break;
    case Picture::REPAIR:
        s.Line(0.26f, 0.78f, 0.66f, 0.36f, 0.12f);
        // The sweep of 1.5 PI leaves a gap from 1.3 PI to 1.8 PI, so the jaws open upward, a
        // little to the right.
        s.Arc(0.72f, 0.3f, 0.18f, 0.1f, -0.2f * PI, 1.3f * PI);
        break;
    case Picture::NUCLEAR_PLANT:
        s.Polygon({0.22f, 0.86f, 0.32f, 0.56f, 0.28f, 0.2f, 0.72f, 0.2f, 0.68f, 0.56f, 0.78f, 0.86f});
        for (int k = 0; k < 3; ++k)
        {
            const float a = -PI / 2.0f + k * 2.0f * PI / 3.0f;
            s.Arc(0.5f, 0.56f, 0.16f, 0.12f, a - 0.45f, a + 0.45f);
        }
        break;
    case Picture::EXCHANGE_POST:
        s.Polygon({0.4f, 0.86f, 0.47f, 0.3f, 0.53f, 0.3f, 0.6f, 0.86f});
        s.Disc(0.5f, 0.26f, 0.07f);
        s.Arc(0.5f, 0.26f, 0.2f, 0.05f, -PI * 0.8f, -PI * 0.2f);
        s.Arc(0.5f, 0.26f, 0.32f, 0.05f, -PI * 0.8f, -PI * 0.2f);
        break;
    case Picture::TARGET:
        s.Ring(0.5f, 0.48f, 0.36f, 0.08f);
        s.Ring(0.5f, 0.48f, 0.22f, 0.08f);
        s.Disc(0.5f, 0.48f, 0.08f);
        break;
    case Picture::POWER_CAPTOR:
        s.Line(0.5f, 0.86f, 0.5f, 0.14f, 0.06f);
        s.Polygon({0.36f, 0.86f, 0.64f, 0.86f, 0.5f, 0.62f});
        Bolt(s, 0.58f, 0.08f, 0.36f);
        break;
    case Picture::VAULT:
        s.Box(0.16f, 0.28f, 0.84f, 0.86f, 0.05f);
        // Clears a round hole in the solid box first; the ring and the handle are ink too and
        // would not show against the box without it.
        s.DiscIn(0.5f, 0.57f, 0.17f, s.Paper());
        s.Ring(0.5f, 0.57f, 0.12f, 0.05f);
        s.Line(0.5f, 0.57f, 0.62f, 0.47f, 0.05f);
        break;
    case Picture::HOUSTON:
        Block(s, 0.1f, 0.5f, 0.9f, 0.86f);
        s.Line(0.5f, 0.5f, 0.5f, 0.34f, 0.05f);
        // The bottom of the bowl lies between v = 0.33 and 0.4, so the mast, which ends at 0.34,
        // runs into it.
        s.Arc(0.5f, 0.2f, 0.2f, 0.07f, 0.3f, PI - 0.3f);
        break;
    case Picture::SPACESHIP:
        s.Polygon({0.5f, 0.04f, 0.66f, 0.3f, 0.66f, 0.72f, 0.34f, 0.72f, 0.34f, 0.3f});
        s.Polygon({0.34f, 0.5f, 0.16f, 0.86f, 0.34f, 0.78f});
        s.Polygon({0.66f, 0.5f, 0.84f, 0.86f, 0.66f, 0.78f});
        s.DiscIn(0.5f, 0.36f, 0.07f, s.Thin());
        break;
    default:
        // DrawPicture sends the whole range from BOT_FACTORY to SPACESHIP here, so a picture added
        // inside it without a case of its own ends at this assertion.
        MORVANE_ASSERT(false);
        break;
    }
}

// Commands and tools -------------------------------------------------------------------------

//! A page with a folded corner, its top left corner at (u, v)
void Page(CSketch& s, float u, float v, float w, float h)
{
    // The cut corner and the flap both use this length, so they meet along the slant. For NEW,
    // 0.56 wide, it is 0.196 and the slant starts at u = 0.22 + 0.364 = 0.584.
    const float fold = w * 0.35f;
    s.Polygon({u, v, u + w - fold, v, u + w, v + fold, u + w, v + h, u, v + h});
    s.PolygonIn({u + w - fold, v, u + w, v + fold, u + w - fold, v + fold}, s.Thin());
}

//! A face: the head, two eyes and a mouth; the variant changes hair and mouth
void Face(CSketch& s, int variant)
{
    s.Ring(0.5f, 0.52f, 0.36f, 0.07f);
    s.Disc(0.37f, 0.46f, 0.05f);
    s.Disc(0.63f, 0.46f, 0.05f);
    s.Arc(0.5f, 0.56f, 0.18f, 0.05f, 0.3f, PI - 0.3f);
    // Adds only hair to the head, eyes and mouth drawn above. Variant 0, which is FACE1, takes the
    // default and gets none.
    switch (variant)
    {
    case 1:
        s.Arc(0.5f, 0.52f, 0.4f, 0.1f, PI * 1.1f, PI * 1.9f);
        break;
    case 2:
        s.Disc(0.5f, 0.12f, 0.08f);
        break;
    case 3:
        s.Path({0.22f, 0.3f, 0.36f, 0.2f, 0.5f, 0.26f, 0.64f, 0.2f, 0.78f, 0.3f}, 0.06f);
        break;
    default:
        break;
    }
}

//! Eyeglasses: two lenses of the given shape and a bridge
void Glasses(CSketch& s, int variant)
{
    // Lens centres. With a half width of 0.17 the lenses span 0.13 to 0.47 and 0.53 to 0.87, so
    // the bridge from 0.45 to 0.55 overlaps both and the side pieces start at the outer edges.
    const float lenses[2] = {0.3f, 0.7f};
    for (float u : lenses)
    {
        switch (variant)
        {
        case 1:
            s.Ring(u, 0.5f, 0.17f, 0.05f);
            break;
        case 2:
            s.Frame(u - 0.17f, 0.38f, u + 0.17f, 0.62f, 0.05f);
            break;
        case 3:
            s.Ring(u, 0.5f, 0.17f, 0.1f);
            break;
        case 4:
            s.Disc(u, 0.5f, 0.17f);
            break;
        default:
            s.Frame(u - 0.17f, 0.44f, u + 0.17f, 0.58f, 0.04f);
            break;
        }
    }
    s.Line(0.45f, 0.48f, 0.55f, 0.48f, 0.04f);
    s.Line(0.13f, 0.48f, 0.04f, 0.42f, 0.04f);
    s.Line(0.87f, 0.48f, 0.96f, 0.42f, 0.04f);
}

//! The letter A in blocks, centred at (0.5, 0.5), of the given height
void LetterA(CSketch& s, float height)
{
    s.Glyph({".###.", "#...#", "#...#", "#####", "#...#", "#...#"}, 0.5f, 0.5f, height);
}

//! A small robot seen from the side, facing right, for the grab positions
void SideRobot(CSketch& s)
{
    // The body leaves room on both sides: IN_FRONT puts its ball at u = 0.86 and BEHIND at 0.14,
    // mirrored about the middle.
    s.Box(0.3f, 0.4f, 0.7f, 0.66f, 0.05f);
    s.Disc(0.38f, 0.74f, 0.08f);
    s.Disc(0.62f, 0.74f, 0.08f);
}

// Takes whatever DrawPicture has not sent elsewhere. Plain signs go to functions that want a
// canvas and a cell, others are built from sketch shapes, and some mix the two by passing a Sub
// cell.
void DrawCommand(CSketch& s, Picture picture)
{
    CCanvas& canvas = s.Canvas();
    const IconCell cell = s.Cell();
    const Rgba ink = s.Ink();
    switch (picture)
    {
    case Picture::ARROW_UP:
        DrawArrow(canvas, cell, Direction::UP, ink);
        break;
    case Picture::ARROW_DOWN:
        DrawArrow(canvas, cell, Direction::DOWN, ink);
        break;
    case Picture::ARROW_LEFT:
        DrawArrow(canvas, cell, Direction::LEFT, ink);
        break;
    case Picture::ARROW_RIGHT:
        DrawArrow(canvas, cell, Direction::RIGHT, ink);
        break;
    case Picture::CHECK:
        DrawCheck(canvas, cell, ink);
        break;
    case Picture::CROSS:
        DrawCross(canvas, cell, ink);
        break;
    case Picture::RUN:
        DrawPlay(canvas, cell, ink);
        break;
    case Picture::STOP:
        s.Box(0.26f, 0.26f, 0.74f, 0.74f, 0.04f);
        break;
    case Picture::PAUSE:
        s.Box(0.26f, 0.24f, 0.42f, 0.76f);
        s.Box(0.58f, 0.24f, 0.74f, 0.76f);
        break;
    case Picture::CONTINUE:
        s.Box(0.2f, 0.24f, 0.32f, 0.76f);
        s.Polygon({0.42f, 0.24f, 0.82f, 0.5f, 0.42f, 0.76f});
        break;
    case Picture::STEP:
        s.Polygon({0.2f, 0.24f, 0.6f, 0.5f, 0.2f, 0.76f});
        s.Box(0.66f, 0.24f, 0.78f, 0.76f);
        break;
    case Picture::COMPILE:
        DrawGear(canvas, s.Sub(0.02f, 0.02f, 0.7f), ink);
        DrawCheck(canvas, s.Sub(0.45f, 0.45f, 0.55f), ink);
        break;
    case Picture::RESET:
        // The sweep of 1.6 PI leaves its gap at the top. The head sits at the gap's right end and
        // points up and left, so the arrow turns anticlockwise.
        s.Arc(0.5f, 0.52f, 0.3f, 0.09f, -PI * 0.3f, PI * 1.3f);
        s.Head(0.72f, 0.28f, -PI * 0.75f, 0.3f);
        break;
    case Picture::BACK_SELECTION:
        s.Arc(0.5f, 0.5f, 0.28f, 0.09f, -PI * 0.5f, PI * 0.5f);
        // The strokes carry on from the arc's ends: the middle of its band has radius 0.28 - 0.045
        // = 0.235, which ends at v = 0.265 and 0.735.
        s.Line(0.5f, 0.26f, 0.32f, 0.26f, 0.09f);
        s.Line(0.5f, 0.74f, 0.3f, 0.74f, 0.09f);
        s.Head(0.24f, 0.74f, PI, 0.32f);
        break;
    case Picture::DESTROY:
    {
        std::vector<Point2> star;
        for (int k = 0; k < 16; ++k)
        {
            // Sixteen corners, 22.5 degrees apart, alternate between the two radii and give eight
            // points. Being computed, they go to the canvas as a vector, since Polygon takes only
            // a written-out list.
            const float r = (k % 2 == 0) ? 0.44f : 0.2f;
            const float a = k * PI / 8.0f;
            star.push_back(s.P(0.5f + r * std::cos(a), 0.5f + r * std::sin(a)));
        }
        canvas.FillPolygon(star, ink);
        break;
    }
    case Picture::CAMERA:
        s.Box(0.12f, 0.32f, 0.88f, 0.78f, 0.06f);
        s.Box(0.3f, 0.22f, 0.5f, 0.32f);
        s.DiscIn(0.5f, 0.55f, 0.17f, s.Paper());
        s.Disc(0.5f, 0.55f, 0.1f);
        break;
    case Picture::EYE:
        // Two shallow arcs with centres far below and above form the lids. At 0.22 PI the offset
        // is about 0.43 across and 0.36 up or down, so both end near (0.07, 0.5) and (0.93, 0.5)
        // and close the outline.
        s.Arc(0.5f, 0.86f, 0.56f, 0.07f, -PI * 0.78f, -PI * 0.22f);
        s.Arc(0.5f, 0.14f, 0.56f, 0.07f, PI * 0.22f, PI * 0.78f);
        s.Disc(0.5f, 0.5f, 0.14f);
        break;
    case Picture::QUESTION:
        s.Glyph({".###.", "#...#", "...#.", "..#..", ".....", "..#.."}, 0.5f, 0.5f, 0.72f);
        break;
    case Picture::INFO:
        s.Ring(0.5f, 0.5f, 0.42f, 0.07f);
        s.Disc(0.5f, 0.3f, 0.06f);
        s.Box(0.44f, 0.42f, 0.56f, 0.74f);
        break;
    case Picture::SOLUTION:
        s.Disc(0.5f, 0.4f, 0.24f);
        s.Box(0.4f, 0.6f, 0.6f, 0.82f, 0.03f);
        s.LineIn(0.4f, 0.7f, 0.6f, 0.7f, 0.03f, s.Paper());
        break;
    case Picture::EDIT:
        s.Polygon({0.7f, 0.12f, 0.88f, 0.3f, 0.38f, 0.8f, 0.2f, 0.62f});
        s.Polygon({0.2f, 0.62f, 0.38f, 0.8f, 0.12f, 0.88f});
        break;
    case Picture::HOME:
        s.Polygon({0.5f, 0.12f, 0.88f, 0.48f, 0.76f, 0.48f, 0.76f, 0.86f, 0.24f, 0.86f, 0.24f, 0.48f, 0.12f, 0.48f});
        s.BoxIn(0.42f, 0.6f, 0.58f, 0.86f, 0.0f, s.Paper());
        break;
    case Picture::HAND:
        s.Box(0.3f, 0.5f, 0.72f, 0.88f, 0.12f);
        for (float u : {0.34f, 0.45f, 0.56f, 0.67f})
            s.Line(u, 0.56f, u, 0.2f, 0.09f);
        s.Line(0.3f, 0.68f, 0.16f, 0.48f, 0.09f);
        break;
    case Picture::GRAB:
        s.Line(0.5f, 0.1f, 0.5f, 0.46f, 0.09f);
        s.Path({0.5f, 0.46f, 0.28f, 0.62f, 0.34f, 0.86f}, 0.08f);
        s.Path({0.5f, 0.46f, 0.72f, 0.62f, 0.66f, 0.86f}, 0.08f);
        break;
    case Picture::IN_FRONT:
        SideRobot(s);
        s.Disc(0.86f, 0.56f, 0.1f);
        break;
    case Picture::BEHIND:
        SideRobot(s);
        s.Disc(0.14f, 0.56f, 0.1f);
        break;
    case Picture::POWER_CELL:
        s.Box(0.28f, 0.2f, 0.72f, 0.86f, 0.05f);
        s.Box(0.4f, 0.12f, 0.6f, 0.2f);
        s.PolygonIn({0.55f, 0.3f, 0.38f, 0.56f, 0.5f, 0.56f, 0.44f, 0.78f, 0.64f, 0.5f, 0.52f, 0.5f, 0.6f, 0.3f},
                    s.Paper());
        break;
    case Picture::SHIELD_UP:
    case Picture::SHIELD_DOWN:
        s.Arc(0.5f, 0.78f, 0.4f, 0.07f, PI, 2.0f * PI);
        s.Box(0.36f, 0.62f, 0.64f, 0.78f, 0.03f);
        s.Box(0.1f, 0.8f, 0.9f, 0.86f);
        // Only the arrow differs between the two. Its size of 0.26 puts the upward tip at 0.2 -
        // 0.156 = 0.044, and the downward one at 0.26 + 0.156 = 0.416, within the dome's band.
        if (picture == Picture::SHIELD_UP)
            s.Head(0.5f, 0.2f, -PI / 2.0f, 0.26f);
        else
            s.Head(0.5f, 0.26f, PI / 2.0f, 0.26f);
        break;
    case Picture::SNIFF:
        s.Box(0.08f, 0.62f, 0.92f, 0.68f);
        s.Polygon({0.42f, 0.1f, 0.58f, 0.1f, 0.58f, 0.5f, 0.5f, 0.7f, 0.42f, 0.5f});
        s.Arc(0.5f, 0.82f, 0.18f, 0.04f, 0.2f, PI - 0.2f);
        s.Arc(0.5f, 0.82f, 0.32f, 0.04f, 0.3f, PI - 0.3f);
        break;
    case Picture::RANGE:
        s.Ring(0.5f, 0.5f, 0.44f, 0.05f);
        s.Ring(0.5f, 0.5f, 0.28f, 0.05f);
        s.Disc(0.5f, 0.5f, 0.08f);
        break;
    case Picture::FIRE:
        s.Ring(0.5f, 0.5f, 0.3f, 0.07f);
        s.Line(0.5f, 0.06f, 0.5f, 0.3f, 0.07f);
        s.Line(0.5f, 0.7f, 0.5f, 0.94f, 0.07f);
        s.Line(0.06f, 0.5f, 0.3f, 0.5f, 0.07f);
        s.Line(0.7f, 0.5f, 0.94f, 0.5f, 0.07f);
        s.Disc(0.5f, 0.5f, 0.06f);
        break;
    case Picture::PEN_UP:
        s.Polygon({0.52f, 0.4f, 0.68f, 0.4f, 0.68f, 0.8f, 0.6f, 0.92f, 0.52f, 0.8f});
        s.Line(0.28f, 0.82f, 0.28f, 0.3f, 0.08f);
        s.Head(0.28f, 0.22f, -PI / 2.0f, 0.26f);
        break;
    case Picture::RECORD:
        // A fixed red, whatever ink the caller passes.
        s.DiscIn(0.5f, 0.5f, 0.28f, Rgba(200, 30, 30));
        break;
    case Picture::FACE1:
    case Picture::FACE2:
    case Picture::FACE3:
    case Picture::FACE4:
        // The distance from FACE1 gives the variant, 0 to 3, so the four values must stay adjacent
        // and in order in the enumeration.
        Face(s, static_cast<int>(picture) - static_cast<int>(Picture::FACE1));
        break;
    case Picture::MINIMIZE:
        s.Box(0.2f, 0.68f, 0.8f, 0.8f);
        break;
    case Picture::MAXIMIZE:
        s.Frame(0.2f, 0.2f, 0.8f, 0.8f, 0.06f);
        s.Box(0.2f, 0.2f, 0.8f, 0.32f);
        break;
    case Picture::NORMAL_SIZE:
        s.Frame(0.34f, 0.16f, 0.84f, 0.6f, 0.06f);
        // Blanks the part of the rear window that the front one covers; without it the rear frame
        // would show through the front window's opening.
        s.BoxIn(0.16f, 0.4f, 0.66f, 0.84f, 0.0f, s.Paper());
        s.Frame(0.16f, 0.4f, 0.66f, 0.84f, 0.06f);
        s.Box(0.16f, 0.4f, 0.66f, 0.5f);
        break;
    case Picture::DOWNLOAD:
        s.Line(0.5f, 0.1f, 0.5f, 0.5f, 0.1f);
        s.Head(0.5f, 0.56f, PI / 2.0f, 0.34f);
        s.Path({0.14f, 0.6f, 0.14f, 0.86f, 0.86f, 0.86f, 0.86f, 0.6f}, 0.07f);
        break;
    case Picture::NEW:
        Page(s, 0.22f, 0.12f, 0.56f, 0.76f);
        break;
    case Picture::OPEN:
        s.Polygon({0.1f, 0.24f, 0.38f, 0.24f, 0.46f, 0.32f, 0.86f, 0.32f, 0.86f, 0.8f, 0.1f, 0.8f});
        s.PolygonIn({0.22f, 0.46f, 0.96f, 0.46f, 0.86f, 0.8f, 0.1f, 0.8f}, s.Thin());
        break;
    case Picture::SAVE:
        s.Box(0.14f, 0.14f, 0.86f, 0.86f, 0.04f);
        s.BoxIn(0.28f, 0.14f, 0.7f, 0.38f, 0.0f, s.Paper());
        s.Box(0.56f, 0.18f, 0.64f, 0.34f);
        s.BoxIn(0.24f, 0.52f, 0.76f, 0.8f, 0.02f, s.Paper());
        break;
    case Picture::UNDO:
        // The arc starts at the left, just above its centre's height, and the head there points
        // down, so the arrow turns anticlockwise.
        s.Arc(0.52f, 0.58f, 0.3f, 0.09f, -PI * 0.95f, PI * 0.5f);
        s.Head(0.2f, 0.5f, PI / 2.0f, 0.3f);
        break;
    case Picture::CUT:
        s.Ring(0.3f, 0.74f, 0.13f, 0.06f);
        s.Ring(0.7f, 0.74f, 0.13f, 0.06f);
        s.Line(0.38f, 0.64f, 0.7f, 0.12f, 0.07f);
        s.Line(0.62f, 0.64f, 0.3f, 0.12f, 0.07f);
        break;
    case Picture::COPY:
        Page(s, 0.12f, 0.1f, 0.46f, 0.58f);
        // Clears the rear page around the front one, 0.04 beyond it on the left and 0.02 on the
        // other sides, so that two pages in the same ink stay apart.
        s.BoxIn(0.38f, 0.32f, 0.9f, 0.92f, 0.0f, s.Paper());
        Page(s, 0.42f, 0.34f, 0.46f, 0.56f);
        break;
    case Picture::PASTE:
        s.Frame(0.2f, 0.18f, 0.8f, 0.88f, 0.07f);
        s.Box(0.36f, 0.1f, 0.64f, 0.26f, 0.03f);
        Page(s, 0.34f, 0.36f, 0.32f, 0.4f);
        break;
    case Picture::TEXT_SIZE1:
        LetterA(s, 0.3f);
        break;
    case Picture::TEXT_SIZE2:
        LetterA(s, 0.45f);
        break;
    case Picture::TEXT_SIZE3:
        LetterA(s, 0.6f);
        break;
    case Picture::TEXT_SIZE4:
        LetterA(s, 0.78f);
        break;
    case Picture::FLAT_GROUND:
        s.Box(0.08f, 0.66f, 0.92f, 0.74f);
        s.Box(0.2f, 0.32f, 0.8f, 0.52f, 0.1f);
        s.DiscIn(0.5f, 0.42f, 0.07f, s.Paper());
        break;
    case Picture::FLAG:
    case Picture::FLAG_REMOVE:
        s.Line(0.3f, 0.1f, 0.3f, 0.9f, 0.07f);
        s.Polygon({0.33f, 0.12f, 0.84f, 0.28f, 0.33f, 0.46f});
        // The cross goes in the lower right part, from 0.45 to 1.0, and leaves most of the flag to
        // be seen.
        if (picture == Picture::FLAG_REMOVE)
            DrawCross(canvas, s.Sub(0.45f, 0.45f, 0.55f), ink);
        break;
    case Picture::GLASSES1:
    case Picture::GLASSES2:
    case Picture::GLASSES3:
    case Picture::GLASSES4:
    case Picture::GLASSES5:
        // Gives variants 0 to 4; as with the faces, the five values must stay adjacent. GLASSES1
        // takes the default case.
        Glasses(s, static_cast<int>(picture) - static_cast<int>(Picture::GLASSES1));
        break;
    case Picture::BOOK:
        s.Polygon({0.08f, 0.22f, 0.48f, 0.3f, 0.48f, 0.86f, 0.08f, 0.78f});
        s.Polygon({0.92f, 0.22f, 0.52f, 0.3f, 0.52f, 0.86f, 0.92f, 0.78f});
        break;
    case Picture::SATELLITE:
        s.Box(0.38f, 0.38f, 0.62f, 0.62f, 0.03f);
        s.Box(0.04f, 0.42f, 0.32f, 0.58f);
        s.Box(0.68f, 0.42f, 0.96f, 0.58f);
        s.Line(0.5f, 0.38f, 0.5f, 0.18f, 0.04f);
        s.Arc(0.5f, 0.18f, 0.14f, 0.04f, -PI, 0.0f);
        break;
    case Picture::PROGRAM:
        s.Path({0.36f, 0.14f, 0.26f, 0.2f, 0.26f, 0.44f, 0.14f, 0.5f, 0.26f, 0.56f, 0.26f, 0.8f, 0.36f, 0.86f}, 0.07f);
        s.Path({0.64f, 0.14f, 0.74f, 0.2f, 0.74f, 0.44f, 0.86f, 0.5f, 0.74f, 0.56f, 0.74f, 0.8f, 0.64f, 0.86f}, 0.07f);
        break;
    case Picture::LOCK:
        s.Arc(0.5f, 0.44f, 0.2f, 0.07f, PI, 2.0f * PI);
        // The strokes bring the bow's ends down to v = 0.5, into the body that starts at 0.48, so
        // that the two join.
        s.Line(0.31f, 0.44f, 0.31f, 0.5f, 0.07f);
        s.Line(0.69f, 0.44f, 0.69f, 0.5f, 0.07f);
        s.Box(0.22f, 0.48f, 0.78f, 0.86f, 0.04f);
        break;
    case Picture::FILM:
        s.Box(0.14f, 0.16f, 0.86f, 0.84f);
        // Holes 0.08 high, one every 0.16; the last ends at 0.78, within the strip that stops at
        // 0.84.
        for (float v : {0.22f, 0.38f, 0.54f, 0.7f})
        {
            s.BoxIn(0.18f, v, 0.26f, v + 0.08f, 0.0f, s.Paper());
            s.BoxIn(0.74f, v, 0.82f, v + 0.08f, 0.0f, s.Paper());
        }
        s.BoxIn(0.32f, 0.24f, 0.68f, 0.76f, 0.0f, s.Thin());
        break;
    case Picture::SWITCH:
        s.Line(0.16f, 0.34f, 0.7f, 0.34f, 0.08f);
        s.Head(0.78f, 0.34f, 0.0f, 0.3f);
        s.Line(0.3f, 0.66f, 0.84f, 0.66f, 0.08f);
        s.Head(0.22f, 0.66f, PI, 0.3f);
        break;
    default:
        // Since this function takes the leftovers, a new picture that fits no range and has no
        // case ends here.
        MORVANE_ASSERT(false);
        break;
    }
}

//! The research programs and the pictures they show, in the order of the enumeration
const Picture RESEARCH_SUBJECTS[] = {
    Picture::TRACKED_SHOOTER, Picture::WINGED_GRABBER, Picture::THUMPER,   Picture::WHEELED_SHOOTER,
    Picture::DEFENSE_TOWER,   Picture::PHAZER,         Picture::SHIELDER,  Picture::NUCLEAR_PLANT,
    Picture::LEGGED_GRABBER,  Picture::WHEELED_ORGA,
};
// Guards the lookup in DrawPicture, which uses the distance from RESEARCH_TRACKED as index. Only
// the count is checked: two swapped entries would compile and show the wrong subjects.
static_assert(sizeof(RESEARCH_SUBJECTS) / sizeof(RESEARCH_SUBJECTS[0]) ==
                  static_cast<size_t>(Picture::RESEARCH_ORGA) - static_cast<size_t>(Picture::RESEARCH_TRACKED) + 1,
              "one subject per research picture");

//! The robots, by chassis and tool, in the order of the enumeration from WHEELED_GRABBER
struct RobotRecipe
{
    Chassis chassis;  //!< what it moves on
    Tool tool;        //!< what it carries
};
// Grabber, sniffer, shooter and orga, each on wheels, tracks, wings and legs, fill the first 16
// places; four more tools come on tracks only and make 20.
const RobotRecipe ROBOTS[] = {
    {Chassis::WHEELS, Tool::GRABBER}, {Chassis::TRACKS, Tool::GRABBER}, {Chassis::WINGS, Tool::GRABBER},
    {Chassis::LEGS, Tool::GRABBER},   {Chassis::WHEELS, Tool::SNIFFER}, {Chassis::TRACKS, Tool::SNIFFER},
    {Chassis::WINGS, Tool::SNIFFER},  {Chassis::LEGS, Tool::SNIFFER},   {Chassis::WHEELS, Tool::SHOOTER},
    {Chassis::TRACKS, Tool::SHOOTER}, {Chassis::WINGS, Tool::SHOOTER},  {Chassis::LEGS, Tool::SHOOTER},
    {Chassis::WHEELS, Tool::ORGA},    {Chassis::TRACKS, Tool::ORGA},    {Chassis::WINGS, Tool::ORGA},
    {Chassis::LEGS, Tool::ORGA},      {Chassis::TRACKS, Tool::HAMMER},  {Chassis::TRACKS, Tool::PHAZER},
    {Chassis::TRACKS, Tool::FUNNEL},  {Chassis::TRACKS, Tool::DOME},
};
// Keeps the index in DrawPicture within the table for the range up to SHIELDER. It cannot tell
// whether the order matches.
static_assert(sizeof(ROBOTS) / sizeof(ROBOTS[0]) ==
                  static_cast<size_t>(Picture::SHIELDER) - static_cast<size_t>(Picture::WHEELED_GRABBER) + 1,
              "one recipe per robot picture");

void DrawLiving(CSketch& s, Picture picture)
{
    switch (picture)
    {
    case Picture::ASTRONAUT:
        s.Disc(0.5f, 0.2f, 0.13f);
        s.DiscIn(0.53f, 0.19f, 0.07f, s.Thin());
        s.Box(0.34f, 0.34f, 0.66f, 0.64f, 0.06f);
        s.Box(0.22f, 0.36f, 0.34f, 0.56f, 0.03f);
        s.Line(0.4f, 0.62f, 0.36f, 0.9f, 0.1f);
        s.Line(0.6f, 0.62f, 0.64f, 0.9f, 0.1f);
        s.Line(0.64f, 0.4f, 0.8f, 0.58f, 0.08f);
        break;
    case Picture::SUBBER:
        s.Box(0.1f, 0.44f, 0.86f, 0.72f, 0.14f);
        s.Box(0.4f, 0.28f, 0.56f, 0.44f, 0.03f);
        s.Polygon({0.86f, 0.5f, 0.96f, 0.4f, 0.96f, 0.76f, 0.86f, 0.66f});
        s.DiscIn(0.3f, 0.58f, 0.05f, s.Thin());
        s.DiscIn(0.5f, 0.58f, 0.05f, s.Thin());
        break;
    case Picture::PRACTICE_BOT:
        // The wheeled robot without a tool; the mast added next starts at v = 0.36, the top edge
        // of its body.
        DrawRobot(s, Chassis::WHEELS, Tool::NONE);
        s.Line(0.62f, 0.36f, 0.62f, 0.18f, 0.04f);
        s.Disc(0.62f, 0.16f, 0.05f);
        break;
    case Picture::INSECT:
        s.Disc(0.24f, 0.5f, 0.12f);
        s.Disc(0.48f, 0.52f, 0.1f);
        s.Box(0.56f, 0.38f, 0.92f, 0.66f, 0.14f);
        // Each step draws one leg down and one up from the same point, so three steps give six
        // legs.
        for (float u : {0.4f, 0.5f, 0.6f})
        {
            s.Path({u, 0.52f, u - 0.08f, 0.7f, u - 0.12f, 0.86f}, 0.04f);
            s.Path({u, 0.52f, u + 0.06f, 0.34f, u + 0.02f, 0.2f}, 0.04f);
        }
        s.Path({0.18f, 0.42f, 0.08f, 0.24f}, 0.03f);
        break;
    case Picture::JEEP:
        s.Polygon({0.08f, 0.64f, 0.12f, 0.44f, 0.34f, 0.44f, 0.42f, 0.28f, 0.7f, 0.28f, 0.8f, 0.44f, 0.92f, 0.48f,
                   0.92f, 0.64f});
        s.Disc(0.28f, 0.7f, 0.12f);
        s.Disc(0.74f, 0.7f, 0.12f);
        break;
    default:
        MORVANE_ASSERT(false);
        break;
    }
}

} // namespace

// The ranges compare enumerators, so a new picture's place in the enumeration decides which
// function receives it. ASTRONAUT is tested by itself as well as the range SUBBER to JEEP. What
// matches no test goes to DrawCommand.
void DrawPicture(CCanvas& canvas, IconCell cell, Picture picture, Rgba ink, Rgba paper)
{
    CSketch s(canvas, cell, ink, paper);
    const int index = static_cast<int>(picture);
    if (picture >= Picture::RESEARCH_TRACKED && picture <= Picture::RESEARCH_ORGA)
        DrawResearch(s, RESEARCH_SUBJECTS[index - static_cast<int>(Picture::RESEARCH_TRACKED)]);
    else if (picture >= Picture::WHEELED_GRABBER && picture <= Picture::SHIELDER)
    {
        // The range test makes this offset valid: WHEELED_GRABBER gives 0 and SHIELDER the last
        // entry.
        const RobotRecipe& robot = ROBOTS[index - static_cast<int>(Picture::WHEELED_GRABBER)];
        DrawRobot(s, robot.chassis, robot.tool);
    }
    else if (picture >= Picture::BOT_FACTORY && picture <= Picture::SPACESHIP)
        DrawBuilding(s, picture);
    else if (picture == Picture::ASTRONAUT || (picture >= Picture::SUBBER && picture <= Picture::JEEP))
        DrawLiving(s, picture);
    else
        DrawCommand(s, picture);
}

} // namespace DataGen
