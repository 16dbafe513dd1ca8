// Tests of the data generator's drawing: compositing, clipping, antialiased shapes, gradients, nine-slice and pictograms.
#include "datagen/canvas.h"
#include "datagen/pictogram.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

using DataGen::CCanvas;
using DataGen::Rgba;

const Rgba RED(255, 0, 0);
const Rgba BLUE(0, 0, 255);
const Rgba WHITE(255, 255, 255);
const Rgba BLACK(0, 0, 0);

//! Pixels of the canvas with any ink at all in the box [x0, x1) x [y0, y1)
int InkedPixels(const CCanvas& canvas, int x0, int y0, int x1, int y1)
{
    int count = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (canvas.GetPixel(x, y).a > 0)
                ++count;
    return count;
}

//! Total opacity in the box, in whole pixels: partly covered edge pixels count in part
float Ink(const CCanvas& canvas, int x0, int y0, int x1, int y1)
{
    float ink = 0.0f;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            ink += canvas.GetPixel(x, y).a / 255.0f;
    return ink;
}

TEST(CanvasTest, PixelsAreRgbaBytesTopRowFirst)
{
    CCanvas canvas(2, 2);
    canvas.SetPixel(1, 0, Rgba(1, 2, 3, 4));
    canvas.SetPixel(0, 1, Rgba(5, 6, 7, 8));
    const std::vector<uint8_t> expected = {0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 0, 0, 0};
    EXPECT_EQ(canvas.GetPixels(), expected);
}

TEST(CanvasTest, CompositesSourceOverWhatIsThere)
{
    struct Case
    {
        const char* name;
        Rgba below;
        Rgba source;
        float coverage;
        Rgba expected;
    };
    const Case cases[] = {
        {"opaque replaces", BLUE, RED, 1.0f, RED},
        {"half white over opaque black is mid grey", BLACK, Rgba(255, 255, 255, 128), 1.0f, Rgba(128, 128, 128, 255)},
        {"over transparent keeps the colour and its alpha", DataGen::TRANSPARENT, Rgba(10, 20, 30, 128), 1.0f,
         Rgba(10, 20, 30, 128)},
        {"half coverage of opaque red over blue", BLUE, RED, 0.5f, Rgba(128, 0, 128, 255)},
        {"nothing covered changes nothing", BLUE, RED, 0.0f, BLUE},
        {"half over half builds up alpha", Rgba(0, 0, 255, 128), Rgba(255, 0, 0, 128), 1.0f, Rgba(170, 0, 85, 192)},
    };
    for (const Case& c : cases)
    {
        CCanvas canvas(1, 1, c.below);
        canvas.BlendPixel(0, 0, c.source, c.coverage);
        const Rgba got = canvas.GetPixel(0, 0);
        EXPECT_EQ(got, c.expected) << c.name << ": got " << int(got.r) << " " << int(got.g) << " " << int(got.b)
                                   << " " << int(got.a);
    }
}

TEST(CanvasTest, DrawingOutsideIsClipped)
{
    CCanvas canvas(4, 4);
    canvas.FillRect(-1, -1, 3, 3, RED);
    EXPECT_EQ(InkedPixels(canvas, 0, 0, 4, 4), 4);
    EXPECT_EQ(canvas.GetPixel(1, 1), RED);
    EXPECT_EQ(canvas.GetPixel(2, 2), DataGen::TRANSPARENT);

    // Shapes wholly or partly outside neither crash nor wrap round to the other side.
    canvas.FillRect(10, 10, 5, 5, BLUE);
    canvas.FillCircle({-20.0f, 2.0f}, 3.0f, BLUE);
    canvas.DrawLine({3.5f, -10.0f}, {3.5f, 100.0f}, 1.0f, BLUE);
    canvas.SetPixel(4, 0, BLUE);
    canvas.SetPixel(-1, 0, BLUE);
    EXPECT_EQ(canvas.GetPixel(0, 3), DataGen::TRANSPARENT);
    EXPECT_EQ(canvas.GetPixel(3, 0), BLUE);
    EXPECT_EQ(InkedPixels(canvas, 0, 0, 4, 4), 8);
}

TEST(CanvasTest, OutlineRectDrawsOnlyTheBorder)
{
    CCanvas canvas(7, 7);
    canvas.OutlineRect(1, 1, 5, 5, 1, RED);
    EXPECT_EQ(InkedPixels(canvas, 0, 0, 7, 7), 16);
    EXPECT_EQ(canvas.GetPixel(1, 1), RED);
    EXPECT_EQ(canvas.GetPixel(5, 3), RED);
    EXPECT_EQ(canvas.GetPixel(3, 3), DataGen::TRANSPARENT);
    // The corners are drawn once, not twice: a half-transparent border stays even.
    CCanvas glass(5, 5);
    glass.OutlineRect(0, 0, 5, 5, 1, Rgba(255, 0, 0, 100));
    EXPECT_EQ(glass.GetPixel(0, 0), glass.GetPixel(2, 0));
    EXPECT_EQ(glass.GetPixel(0, 0), glass.GetPixel(0, 2));
    // A border thicker than half the box fills it.
    CCanvas full(4, 4);
    full.OutlineRect(0, 0, 4, 4, 3, RED);
    EXPECT_EQ(InkedPixels(full, 0, 0, 4, 4), 16);
}

TEST(CanvasTest, GradientsReachTheirEndColoursExactly)
{
    CCanvas down(2, 5);
    down.FillGradient(0, 0, 2, 5, BLACK, WHITE, DataGen::GradientDirection::DOWN);
    EXPECT_EQ(down.GetPixel(0, 0), BLACK);
    EXPECT_EQ(down.GetPixel(1, 4), WHITE);
    EXPECT_EQ(down.GetPixel(0, 2), Rgba(128, 128, 128));
    EXPECT_EQ(down.GetPixel(0, 2), down.GetPixel(1, 2));

    CCanvas right(3, 1);
    right.FillGradient(0, 0, 3, 1, RED, Rgba(0, 0, 255, 0), DataGen::GradientDirection::RIGHT);
    EXPECT_EQ(right.GetPixel(0, 0), RED);
    EXPECT_EQ(right.GetPixel(2, 0), Rgba(0, 0, 255, 0));

    CCanvas radial(9, 9, BLUE);
    radial.FillRadialGradient({4.5f, 4.5f}, 4.0f, WHITE, BLACK);
    EXPECT_EQ(radial.GetPixel(4, 4), WHITE);
    EXPECT_EQ(radial.GetPixel(0, 0), BLACK);  // beyond the radius: the outer colour
    EXPECT_EQ(radial.GetPixel(4, 0).r, radial.GetPixel(0, 4).r);
}

//! Mirror symmetry of a canvas: a shape centred on the canvas must look the same flipped
void ExpectSymmetric(const CCanvas& canvas, const std::string& name)
{
    const int w = canvas.GetWidth(), h = canvas.GetHeight();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            EXPECT_EQ(canvas.GetPixel(x, y), canvas.GetPixel(w - 1 - x, y)) << name << " at " << x << "," << y;
            EXPECT_EQ(canvas.GetPixel(x, y), canvas.GetPixel(x, h - 1 - y)) << name << " at " << x << "," << y;
        }
}

TEST(CanvasTest, AntialiasedShapesCoverTheirAreaWithSoftEdges)
{
    struct Case
    {
        const char* name;
        std::function<void(CCanvas&)> draw;
        float area;          //!< the shape's exact area in pixels
        Rgba centre;         //!< the pixel at the canvas centre
    };
    const float pi = 3.14159265f;
    const Case cases[] = {
        {"circle", [](CCanvas& c) { c.FillCircle({10.0f, 10.0f}, 6.0f, RED); }, pi * 36.0f, RED},
        {"ring", [](CCanvas& c) { c.OutlineCircle({10.0f, 10.0f}, 8.0f, 2.0f, RED); }, pi * (64.0f - 36.0f),
         DataGen::TRANSPARENT},
        {"line with round ends", [](CCanvas& c) { c.DrawLine({4.0f, 10.0f}, {16.0f, 10.0f}, 4.0f, RED); },
         12.0f * 4.0f + pi * 4.0f, RED},
        {"rounded rectangle", [](CCanvas& c) { c.FillRoundedRect(2.0f, 4.0f, 16.0f, 12.0f, 3.0f, RED); },
         16.0f * 12.0f - (4.0f - pi) * 9.0f, RED},
        // Corners off the sample grid, so that no edge runs exactly through samples, where
        // the inside test has to break a tie one way.
        {"diamond polygon",
         [](CCanvas& c) { c.FillPolygon({{10.0f, 2.3f}, {17.7f, 10.0f}, {10.0f, 17.7f}, {2.3f, 10.0f}}, RED); },
         2.0f * 7.7f * 7.7f, RED},
        // One outline round a square and back round a smaller one: even-odd leaves a hole.
        {"polygon with a hole",
         [](CCanvas& c) {
             c.FillPolygon({{2, 2}, {18, 2}, {18, 18}, {2, 18}, {2, 2}, {6, 6}, {6, 14}, {14, 14}, {14, 6}, {6, 6}}, RED);
         },
         256.0f - 64.0f, DataGen::TRANSPARENT},
    };
    for (const Case& c : cases)
    {
        CCanvas canvas(20, 20);
        c.draw(canvas);
        EXPECT_NEAR(Ink(canvas, 0, 0, 20, 20), c.area, c.area * 0.03f) << c.name;
        EXPECT_EQ(canvas.GetPixel(9, 9), c.centre) << c.name;
        ExpectSymmetric(canvas, c.name);
    }

    // An edge that cuts a pixel in half leaves it half covered, not on or off.
    CCanvas edge(4, 4);
    edge.FillCircle({0.0f, 2.0f}, 1.5f, RED);
    const Rgba cut = edge.GetPixel(1, 1);
    EXPECT_GT(cut.a, 0);
    EXPECT_LT(cut.a, 255);
}

TEST(CanvasTest, BlitCompositesAtAnOffset)
{
    CCanvas source(2, 2, Rgba(255, 255, 255, 128));
    source.SetPixel(1, 1, DataGen::TRANSPARENT);
    CCanvas canvas(3, 3, BLACK);
    canvas.Blit(source, 2, 1);  // only the left column lands on the canvas
    EXPECT_EQ(canvas.GetPixel(2, 1), Rgba(128, 128, 128));
    EXPECT_EQ(canvas.GetPixel(2, 2), Rgba(128, 128, 128));
    EXPECT_EQ(canvas.GetPixel(1, 1), BLACK);
}

TEST(CanvasTest, NineSliceKeepsCornersAndStretchesTheRest)
{
    // A 6 x 6 source in nine zones with margin 2: every zone its own colour.
    auto zone = [](int column, int row) { return Rgba(uint8_t(column * 100), uint8_t(row * 100), 50); };
    CCanvas source(6, 6);
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x)
            source.SetPixel(x, y, zone(x < 2 ? 0 : x < 4 ? 1 : 2, y < 2 ? 0 : y < 4 ? 1 : 2));
    source.SetPixel(0, 0, RED);  // marks the corner's own orientation

    CCanvas canvas(14, 10, BLUE);
    canvas.DrawNineSlice(source, 2, 1, 1, 12, 8);
    EXPECT_EQ(canvas.GetPixel(0, 0), BLUE);  // outside the rectangle nothing changes
    EXPECT_EQ(canvas.GetPixel(1, 1), RED);
    EXPECT_EQ(canvas.GetPixel(2, 2), zone(0, 0));
    EXPECT_EQ(canvas.GetPixel(12, 2), zone(2, 0));
    EXPECT_EQ(canvas.GetPixel(12, 8), zone(2, 2));
    EXPECT_EQ(canvas.GetPixel(1, 8), zone(0, 2));
    for (int x = 3; x <= 10; ++x)
    {
        EXPECT_EQ(canvas.GetPixel(x, 1), zone(1, 0)) << x;  // top edge, stretched
        EXPECT_EQ(canvas.GetPixel(x, 5), zone(1, 1)) << x;  // centre
    }
    for (int y = 3; y <= 6; ++y)
        EXPECT_EQ(canvas.GetPixel(12, y), zone(2, 1)) << y;  // right edge
}

TEST(PictogramTest, IconsStayInsideTheirCellAndAreLegible)
{
    using DataGen::IconCell;
    struct Case
    {
        const char* name;
        std::function<void(CCanvas&, IconCell)> draw;
    };
    const Case cases[] = {
        {"arrow", [](CCanvas& c, IconCell cell) { DataGen::DrawArrow(c, cell, DataGen::Direction::LEFT, WHITE); }},
        {"check", [](CCanvas& c, IconCell cell) { DataGen::DrawCheck(c, cell, WHITE); }},
        {"cross", [](CCanvas& c, IconCell cell) { DataGen::DrawCross(c, cell, WHITE); }},
        {"plus", [](CCanvas& c, IconCell cell) { DataGen::DrawPlus(c, cell, WHITE); }},
        {"minus", [](CCanvas& c, IconCell cell) { DataGen::DrawMinus(c, cell, WHITE); }},
        {"gear", [](CCanvas& c, IconCell cell) { DataGen::DrawGear(c, cell, WHITE); }},
        {"play", [](CCanvas& c, IconCell cell) { DataGen::DrawPlay(c, cell, WHITE); }},
    };
    for (const Case& c : cases)
    {
        // The second cell of a row of three 32-pixel cells.
        CCanvas canvas(96, 32);
        c.draw(canvas, IconCell{32.0f, 0.0f, 32.0f});
        EXPECT_EQ(InkedPixels(canvas, 0, 0, 32, 32), 0) << c.name;
        EXPECT_EQ(InkedPixels(canvas, 64, 0, 96, 32), 0) << c.name;
        // Enough ink to see at a glance, and enough background left to see a shape.
        const float share = Ink(canvas, 32, 0, 64, 32) / (32.0f * 32.0f);
        EXPECT_GT(share, 0.06f) << c.name;
        EXPECT_LT(share, 0.6f) << c.name;
    }
}

TEST(PictogramTest, ArrowsPointWhereTheySay)
{
    using DataGen::Direction;
    struct Case
    {
        Direction direction;
        int x0, y0, x1, y1;  //!< the half of the cell the head must be in
    };
    const Case cases[] = {
        {Direction::UP, 0, 0, 32, 16},
        {Direction::RIGHT, 16, 0, 32, 32},
        {Direction::DOWN, 0, 16, 32, 32},
        {Direction::LEFT, 0, 0, 16, 32},
    };
    for (const Case& c : cases)
    {
        CCanvas canvas(32, 32);
        DataGen::DrawArrow(canvas, {0.0f, 0.0f, 32.0f}, c.direction, WHITE);
        const float total = Ink(canvas, 0, 0, 32, 32);
        // The head is wider than the shaft, so its half holds more than half of the ink.
        EXPECT_GT(Ink(canvas, c.x0, c.y0, c.x1, c.y1), total * 0.55f) << static_cast<int>(c.direction);
    }
}

TEST(PictogramTest, NumbersAreDrawnInBlockDigits)
{
    CCanvas canvas(16, 6);
    const int width = DataGen::DrawNumber(canvas, 1, 0, 1, 80, WHITE);
    EXPECT_EQ(width, 7);  // two digits of three blocks, one block apart
    // "8" has two closed counters, "0" one tall one; the block between the digits is empty.
    EXPECT_EQ(canvas.GetPixel(2, 1), DataGen::TRANSPARENT);
    EXPECT_EQ(canvas.GetPixel(2, 2), WHITE);
    EXPECT_EQ(canvas.GetPixel(2, 3), DataGen::TRANSPARENT);
    EXPECT_EQ(canvas.GetPixel(6, 1), DataGen::TRANSPARENT);
    EXPECT_EQ(canvas.GetPixel(6, 2), DataGen::TRANSPARENT);
    EXPECT_EQ(canvas.GetPixel(6, 3), DataGen::TRANSPARENT);
    EXPECT_EQ(InkedPixels(canvas, 4, 0, 5, 5), 0);
    EXPECT_EQ(InkedPixels(canvas, 8, 0, 16, 6), 0);
}

TEST(PictogramTest, BevelFrameIsLitFromTheTopLeftAndStretchesCleanly)
{
    const Rgba light(220, 220, 230), dark(40, 40, 60), face(100, 110, 140);
    const CCanvas frame = DataGen::MakeBevelFrame(12, 2, light, dark, face);
    EXPECT_EQ(frame.GetPixel(6, 0), light);
    EXPECT_EQ(frame.GetPixel(0, 6), light);
    EXPECT_EQ(frame.GetPixel(6, 11), dark);
    EXPECT_EQ(frame.GetPixel(11, 6), dark);
    EXPECT_EQ(frame.GetPixel(6, 6), face);
    EXPECT_LT(frame.GetPixel(0, 0).a, 255);  // a rounded corner lets the background through

    // Stretched to a wide bar the edges stay the same colours all along.
    CCanvas bar(80, 20);
    bar.DrawNineSlice(frame, 4, 0, 0, 80, 20);
    for (int x = 4; x < 76; ++x)
    {
        EXPECT_EQ(bar.GetPixel(x, 0), light) << x;
        EXPECT_EQ(bar.GetPixel(x, 19), dark) << x;
        EXPECT_EQ(bar.GetPixel(x, 10), face) << x;
    }
}

} // namespace
