// The interface's texture sheets: the control sheets "button1.png" to "button3.png", "text.png", "mouse.png" and "map.png".
#include "interfacesheets.h"

#include "icontable.h"
#include "pictogram.h"
#include "random.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace DataGen
{

namespace
{

constexpr float PI = 3.14159265f;

// Colours of the interface -----------------------------------------------------------------------

//! A bevelled face: its lit edge, its shaded edge and the face between
struct FaceColors
{
    // Faces that should look sunk put the darker colour here and the lighter one in dark:
    // PRESSED_FACE, TEXT_FACE and READ_ONLY_FACE do so. The names tell which edges a colour goes
    // to, not how bright it is.
    Rgba light;  //!< top and left edges
    Rgba dark;   //!< bottom and right edges
    Rgba face;   //!< the middle
};

// Other painters read this face's colours directly: the thumbs take their grip lines from dark,
// the scroll bar grip line runs from dark to light, and the side marks stand on face. A change
// here changes those too.
const FaceColors NORMAL_FACE{Rgba(238, 241, 248), Rgba(112, 120, 146), Rgba(200, 207, 222)};
const FaceColors HIGHLIGHT_FACE{Rgba(255, 251, 224), Rgba(150, 138, 96), Rgba(240, 232, 188)};
// Used for background 0 and the checked tab. The window frame, frame style 8, reuses background 0,
// so windows take on these colours as well.
const FaceColors CHECKED_FACE{Rgba(222, 242, 255), Rgba(74, 116, 150), Rgba(166, 208, 234)};
// Pressed: the light and the shade change places, the face sinks
const FaceColors PRESSED_FACE{Rgba(104, 112, 136), Rgba(236, 239, 246), Rgba(178, 185, 200)};
const FaceColors DISABLED_FACE{Rgba(206, 206, 209), Rgba(150, 150, 155), Rgba(186, 186, 189)};
const FaceColors DEAD_FACE{Rgba(128, 128, 133), Rgba(76, 76, 80), Rgba(106, 106, 110)};
// Painted through Face like the other backgrounds, so the middle is filled with the face colour
// and not left open.
const FaceColors DEFAULT_RING{Rgba(255, 226, 150), Rgba(196, 120, 30), Rgba(246, 184, 76)};
const FaceColors OKAY_FACE{Rgba(214, 250, 206), Rgba(60, 130, 60), Rgba(150, 214, 140)};
const FaceColors PANEL_FACE{Rgba(236, 238, 244), Rgba(96, 104, 128), Rgba(216, 220, 230)};
// The edges are turned round, with the dark one at the top and left, which makes text fields and
// lists look cut into the window.
const FaceColors TEXT_FACE{Rgba(150, 156, 176), Rgba(246, 248, 252), Rgba(252, 252, 250)};
const FaceColors READ_ONLY_FACE{Rgba(150, 150, 130), Rgba(246, 246, 236), Rgba(250, 248, 226)};

//! Width of the bevel of a 32-pixel button face, in pixels
constexpr int FACE_BEVEL = 3;
//! Width of the rim of the frames stretched as nine-slices: about the share of the texture the
//! game keeps unstretched at each edge
constexpr int FRAME_RIM = 4;

//! A bevelled face over the whole picture
void PaintFace(CCanvas& picture, const FaceColors& colors, int bevel = FACE_BEVEL)
{
    // The bevel is made once as a square of the shorter side and then stretched over the picture
    // in nine parts. The border kept unstretched is two pixels wider than the bevel, so the edge
    // lines hold their width on long pictures. With a bevel of 3 the two borders take 2 * 5 = 10
    // pixels, so a picture has to be larger than that both ways to have a middle left to stretch.
    const int side = std::min(picture.GetWidth(), picture.GetHeight());
    const CCanvas frame = MakeBevelFrame(side, bevel, colors.light, colors.dark, colors.face);
    picture.DrawNineSlice(frame, bevel + 2, 0, 0, picture.GetWidth(), picture.GetHeight());
}

//! A framed face whose rim carries a colour of its own: the frames of dialogs and pages
void PaintRimmedFrame(CCanvas& picture, Rgba rim)
{
    // The face goes first, because the coloured rim is laid over its bevel. The bevel is 4 pixels
    // wide and the rim covers the second and third of them, so a lit or shaded line stays visible
    // on either side of the colour.
    PaintFace(picture, PANEL_FACE, FRAME_RIM);
    const int w = picture.GetWidth(), h = picture.GetHeight();
    picture.OutlineRect(1, 1, w - 2, h - 2, 2, rim);
}

//! A bar with rounded ends and a gradient from top to bottom, for strips stretched along their length
void PaintBar(CCanvas& picture, Rgba top, Rgba bottom, Rgba edge)
{
    const int w = picture.GetWidth(), h = picture.GetHeight();
    // The gradient is painted over the full rectangle and the rounded shape is kept apart in a
    // mask. The two are joined pixel by pixel below, since a gradient fill covers a plain
    // rectangle and can't follow round ends.
    CCanvas gradient(w, h);
    gradient.FillGradient(0, 0, w, h, top, bottom, GradientDirection::DOWN);
    CCanvas mask(w, h);
    // The outer shape carries the edge colour. With a height of 16 it is 15 high and its corner
    // radius is 7.2, close to half a circle at each end.
    mask.FillRoundedRect(0.5f, 0.5f, w - 1.0f, h - 1.0f, h * 0.45f, edge);
    // White marks the inside, one pixel further in than the outer shape on all sides; it never
    // reaches the picture as a colour, because full white is replaced by the gradient. For that
    // reason the edge colour must not be plain white, or the rim would be taken for the inside.
    mask.FillRoundedRect(1.5f, 1.5f, w - 3.0f, h - 3.0f, h * 0.4f, Rgba(255, 255, 255));
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const Rgba m = mask.GetPixel(x, y);
            // Pixels outside the rounded ends are left as they are in the picture.
            if (m.a == 0)
                continue;
            const Rgba fill = m == Rgba(255, 255, 255) ? gradient.GetPixel(x, y) : m;
            // The mask's alpha serves as the coverage, so the partly covered pixels along the
            // round ends blend softly into what the picture held before.
            picture.BlendPixel(x, y, fill, m.a / 255.0f);
        }
    }
}

//! A glowing bar on black, for the strips laid over the scene with the lightening blend
void PaintGlowStrip(CCanvas& picture, Rgba glow)
{
    const int w = picture.GetWidth(), h = picture.GetHeight();
    for (int y = 0; y < h; ++y)
    {
        // Bright lines along both long edges and a faint fill between them.
        const float t = std::abs((y + 0.5f) / h * 2.0f - 1.0f);
        // t is 0 on the middle row and nears 1 at the long edges. Above 0.7 the level falls from
        // full to 0.6 at the very edge; below it there is a faint fill. With 16 rows, row 0 has t
        // = 0.9375 and level 0.68, row 1 has 0.8125 and 0.85, and row 2 has 0.6875 and drops to
        // 0.29, so two bright rows lie along each edge.
        const float level = t > 0.7f ? 1.0f - (t - 0.7f) / 0.3f * 0.4f : 0.22f + 0.1f * t;
        for (int x = 0; x < w; ++x)
        {
            // The strip fades in over six pixels at both short ends: column 0 gets 0.5 / 6 = 0.08
            // of the brightness, column 5 gets 0.92, and from column 6 the minimum holds it at 1.
            const float end = std::min(1.0f, std::min(x + 0.5f, w - x - 0.5f) / 6.0f);
            const float k = level * end;
            // level and end both stay between 0 and 1, so the products fit into a byte. Where they
            // go towards zero the colour goes to black, which adds nothing under the lightening
            // blend.
            picture.SetPixel(x, y, Rgba(static_cast<uint8_t>(glow.r * k), static_cast<uint8_t>(glow.g * k),
                                        static_cast<uint8_t>(glow.b * k)));
        }
    }
}

//! A sunken groove, for tracks along which a thumb slides
void PaintTrack(CCanvas& picture, Rgba inside)
{
    const int w = picture.GetWidth(), h = picture.GetHeight();
    // The area is opaque, so the ground outside the round corners needs a colour of its own and is
    // filled first.
    picture.Clear(Rgba(150, 156, 172));
    picture.FillRoundedRect(2.0f, 2.0f, w - 4.0f, h - 4.0f, 4.0f, Rgba(70, 74, 90));
    // This rectangle starts one pixel further right and down than the dark one but ends at the
    // same right and bottom edge: 3 + w - 5 and 2 + w - 4 are both w - 2. The dark colour
    // therefore shows at the top and left, as the shadow inside a groove.
    picture.FillRoundedRect(3.0f, 3.0f, w - 5.0f, h - 5.0f, 3.0f, inside);
}

//! A radial glow from the centre towards the edges, in the darkening blend's grey
void PaintSoftSpot(CCanvas& picture, Rgba centre)
{
    const float w = static_cast<float>(picture.GetWidth()), h = static_cast<float>(picture.GetHeight());
    // The glow ends in white at half the shorter side. White leaves the ground unchanged under the
    // darkening blend, so no border of the square shows.
    picture.FillRadialGradient({w / 2.0f, h / 2.0f}, std::min(w, h) / 2.0f, centre, Rgba(255, 255, 255));
}

//! A thin frame with rounded corners in grey on white
void PaintOutline(CCanvas& picture, Rgba ink)
{
    const float w = static_cast<float>(picture.GetWidth()), h = static_cast<float>(picture.GetHeight());
    picture.FillRoundedRect(1.0f, 1.0f, w - 2.0f, h - 2.0f, 5.0f, ink);
    picture.FillRoundedRect(3.0f, 3.0f, w - 6.0f, h - 6.0f, 3.0f, Rgba(255, 255, 255));
}

//! A solid colour over the whole picture
AreaPainter Solid(Rgba color)
{
    // The colour is held by value, so a temporary can be passed in the layout tables and the
    // painter may run later.
    return [color](CCanvas& picture) { picture.Clear(color); };
}

// Wraps PaintFace with its usual bevel as a painter for the layout tables. The colours are copied
// into it, although they come in by reference, so the painter doesn't depend on the caller's
// object.
AreaPainter Face(const FaceColors& colors)
{
    return [colors](CCanvas& picture) { PaintFace(picture, colors); };
}

//! A tab: a face whose bottom edge stays open towards the page below it
AreaPainter Tab(const FaceColors& colors)
{
    return [colors](CCanvas& picture) {
        // The whole face is painted first and the bottom is opened afterwards, by covering the
        // lower bevel with the colour of the middle.
        PaintFace(picture, colors);
        const int w = picture.GetWidth(), h = picture.GetHeight();
        // For a cell of 32 by 32 this covers columns 3 to 28 and rows 27 to 31. The bevels at the
        // left and right are spared and run down to the bottom, where the tab meets its page.
        picture.FillRect(FACE_BEVEL, h - FACE_BEVEL - 2, w - 2 * FACE_BEVEL, FACE_BEVEL + 2, colors.face);
    };
}

// "button1.png" ------------------------------------------------------------------------------

SheetLayout Button1Layout()
{
    SheetLayout layout;
    layout.fileName = "button1.png";
    // Icons and most free cells differ from the opaque backgrounds in how they are laid on, so the
    // blend for cells without an area of their own is given per sheet.
    layout.freeCellBlend = Blend::DARKEN;
    // The number of the sheet's first cell as an icon: sheet number times 64, so 0, 64, 128 and
    // 192 in the four layouts. It has to agree with the sheet number passed to IconAreas at the
    // end of the same function.
    layout.firstIcon = 0;
    // Painted rows bring their own painter, while Reused rows give a second use of pixels another
    // row paints and name that row exactly. The texture coordinates lie half a pixel inside the
    // area: on a sheet of 256 pixels 0.501953125 is 128.5 and 0.873046875 is 223.5, so the strip
    // takes columns 128 to 223. Sizes are best changed by whole pixels, 1/256 each, so that these
    // halves are kept.
    layout.areas = {
        Painted("background 0: checked", CellRect(0), Blend::OPAQUE, Face(CHECKED_FACE)),
        Painted("background 1: highlighted", CellRect(1), Blend::OPAQUE, Face(HIGHLIGHT_FACE)),
        Painted("background 2: normal", CellRect(2), Blend::OPAQUE, Face(NORMAL_FACE)),
        Painted("background 3: pressed", CellRect(3), Blend::OPAQUE, Face(PRESSED_FACE)),
        Painted("frame style 1: strip", FromTexCoords(0.501953125, 0.001953125, 0.873046875, 0.060546875),
                Blend::OPAQUE,
                [](CCanvas& p) { PaintBar(p, Rgba(120, 138, 190), Rgba(64, 80, 136), Rgba(40, 48, 80)); }),
        Painted("frame style 2: window title bar", FromTexCoords(0.501953125, 0.064453125, 0.873046875, 0.123046875),
                Blend::OPAQUE,
                [](CCanvas& p) { PaintBar(p, Rgba(178, 204, 250), Rgba(96, 132, 214), Rgba(50, 64, 120)); }),
        Painted("background 7: disabled", CellRect(7), Blend::OPAQUE, Face(DISABLED_FACE)),
        Painted("group 20: frame", CellRect(15), Blend::DARKEN, [](CCanvas& p) { PaintOutline(p, Rgba(150, 156, 176)); }),
        Painted("background 17: dead", CellRect(17), Blend::OPAQUE, Face(DEAD_FACE)),
        Painted("background 23: default ring", CellRect(23), Blend::OPAQUE, Face(DEFAULT_RING)),
        Painted("background 26: tab", CellRect(26), Blend::OPAQUE, Tab(NORMAL_FACE)),
        Painted("background 27: checked tab", CellRect(27), Blend::OPAQUE, Tab(CHECKED_FACE)),
        Painted("frame style 12: dialog frame", FromTexCoords(0.501953125, 0.501953125, 0.623046875, 0.623046875),
                Blend::OPAQUE, [](CCanvas& p) { PaintRimmedFrame(p, Rgba(214, 110, 40)); }),
        Painted("frame style 14: page frame", FromTexCoords(0.626953125, 0.501953125, 0.748046875, 0.623046875),
                Blend::OPAQUE, [](CCanvas& p) { PaintRimmedFrame(p, Rgba(70, 110, 190)); }),
        Painted("frame style 13: file frame", FromTexCoords(0.751953125, 0.501953125, 0.873046875, 0.623046875),
                Blend::OPAQUE, [](CCanvas& p) { PaintRimmedFrame(p, Rgba(70, 150, 80)); }),
        Painted("group 19: frame", CellRect(63), Blend::DARKEN, [](CCanvas& p) { PaintOutline(p, Rgba(120, 126, 150)); }),
        Reused("frame style 8: window frame", FromTexCoords(0.001953125, 0.001953125, 0.123046875, 0.123046875),
               Blend::OPAQUE, "background 0: checked"),
        Reused("frame style 4: outer frame", FromTexCoords(0.251953125, 0.001953125, 0.373046875, 0.123046875),
               Blend::OPAQUE, "background 2: normal"),
        Reused("frame style 4: inner frame", FromTexCoords(0.376953125, 0.001953125, 0.498046875, 0.123046875),
               Blend::OPAQUE, "background 3: pressed"),
        Reused("scroll bar thumb; group 7; list check box", CellRect(2), Blend::OPAQUE, "background 2: normal"),
        Reused("check mark of check boxes and lists", CellRect(16), Blend::DARKEN, "icon 16: checked; continue"),
        Reused("list check column: unchecked selected line", CellRect(55), Blend::DARKEN, "icon 55: left; back"),
        Reused("list check column: unchecked line", CellRect(11), Blend::DARKEN, "icon 11: close; none"),
        Reused("group 18: page marker", CellRect(48), Blend::DARKEN, "icon 48: right; forward"),
    };
    // The list returned by IconAreas lives until the loop ends, and the areas are taken by a
    // reference that isn't const, so their names and painters can be moved out instead of copied.
    for (SheetArea& icon : IconAreas(0))
        layout.areas.push_back(std::move(icon));
    return layout;
}

// "button2.png" ------------------------------------------------------------------------------

//! The vertical gauges: one 16-pixel column per colour, the empty look above the full one
void PaintVerticalGauges(CCanvas& picture)
{
    // The place in this list is the gauge's number and its column, so the order must stay as it
    // is.
    static const Rgba COLORS[] = {Rgba(80, 220, 90), Rgba(255, 250, 170), Rgba(255, 140, 40), Rgba(90, 160, 255)};
    const int half = picture.GetHeight() / 2;
    for (int i = 0; i < 4; ++i)
    {
        // Each column is shaded across its narrow width, which makes it look like a tube. The area
        // is 64 by 128 pixels, so the empty looks fill rows 0 to 63 and the full ones rows 64 to
        // 127, with four columns of 16 side by side.
        picture.FillGradient(i * 16, 0, 16, half, Rgba(36, 40, 52), Rgba(56, 60, 74), GradientDirection::RIGHT);
        // The left side is the gauge's colour moved 35 percent towards white. For the first gauge
        // the red part goes from 80 to 80 + 0.35 * 175, about 141, and falls back to 80 at the
        // right.
        picture.FillGradient(i * 16, half, 16, half, Lerp(COLORS[i], Rgba(255, 255, 255), 0.35f), COLORS[i],
                             GradientDirection::RIGHT);
    }
}

//! The horizontal gauges: one 16-pixel row per colour, the full look left of the empty one
void PaintHorizontalGauges(CCanvas& picture)
{
    static const Rgba COLORS[] = {Rgba(90, 200, 255), Rgba(255, 120, 90)};
    const int half = picture.GetWidth() / 2;
    for (int i = 0; i < 2; ++i)
    {
        // Here the full look comes first, at the left, whereas the vertical gauges have the empty
        // one first. In the area of 128 by 32 pixels, columns 0 to 63 are full and 64 to 127
        // empty. The shading runs down the 16 pixels of the row.
        picture.FillGradient(0, i * 16, half, 16, Lerp(COLORS[i], Rgba(255, 255, 255), 0.35f), COLORS[i],
                             GradientDirection::DOWN);
        picture.FillGradient(half, i * 16, half, 16, Rgba(36, 40, 52), Rgba(56, 60, 74), GradientDirection::DOWN);
    }
}

//! Yellow and black stripes at 45 degrees, seamless when tiled every 16 pixels
void PaintHazard(CCanvas& picture)
{
    // Stripe period along x: it divides both tile widths the game uses (80 and 96 pixels).
    constexpr int PERIOD = 16;
    // Pixels with the same x + y share a colour, which gives the slope: (7, 0) and (6, 1) are both
    // yellow with the sum 7, and (8, 0) with the sum 8 is black. One row further down the stripes
    // have moved one pixel to the left.
    for (int y = 0; y < picture.GetHeight(); ++y)
        for (int x = 0; x < picture.GetWidth(); ++x)
            picture.SetPixel(x, y, ((x + y) % PERIOD) < PERIOD / 2 ? Rgba(240, 200, 30) : Rgba(30, 30, 30));
}

//! The small marks beside a text button's name: enabled left and right, then disabled left and right
void PaintSideMarks(CCanvas& picture)
{
    picture.Clear(NORMAL_FACE.face);
    // The order is that of the marks from left to right: two enabled ones, then two disabled ones
    // in grey.
    const Rgba colors[] = {Rgba(70, 90, 150), Rgba(70, 90, 150), Rgba(150, 150, 156), Rgba(150, 150, 156)};
    for (int i = 0; i < 4; ++i)
    {
        // A mark takes 8 columns, so the picture has to be at least 32 pixels wide for all four.
        const int x = i * 8;
        const bool left = i % 2 == 0;
        // The upright bar is what tells the sides apart. It takes columns 1 to 3 of a left mark
        // and 4 to 6 of a right one, and together with the two crossbars over columns 1 to 6 it
        // makes an opening or a closing bracket.
        picture.FillRect(x + (left ? 1 : 4), 2, 3, picture.GetHeight() - 4, colors[i]);
        picture.FillRect(x + 1, 2, 6, 2, colors[i]);
        picture.FillRect(x + 1, picture.GetHeight() - 4, 6, 2, colors[i]);
    }
}

// Draws two discs on top of each other, whose difference is a ring 2 pixels wide, and then eight
// ticks inside it. In a cell of 32 pixels the centre is at 16 and the discs have the radii 15 and
// 13. Both centre coordinates come from the width, so the cell must be square.
void PaintCompassDial(CCanvas& picture)
{
    const float c = picture.GetWidth() / 2.0f;
    picture.Clear(Rgba(40, 44, 60));
    picture.FillCircle({c, c}, c - 1.0f, Rgba(200, 206, 222));
    picture.FillCircle({c, c}, c - 3.0f, Rgba(60, 66, 86));
    for (int k = 0; k < 8; ++k)
    {
        const float a = k * PI / 4.0f;
        // The even ticks, at right angles to each other, are the long ones. With c = 16 they run
        // from radius 7 to 12, and the four diagonal ones between them from 10 to 12.
        const float inner = k % 2 == 0 ? c - 9.0f : c - 6.0f;
        picture.DrawLine({c + inner * std::cos(a), c + inner * std::sin(a)},
                         {c + (c - 4.0f) * std::cos(a), c + (c - 4.0f) * std::sin(a)}, 1.5f, Rgba(220, 224, 236));
    }
}

//! A knob to drag: a small bevelled face with grip lines across its length
AreaPainter Thumb(bool vertical)
{
    return [vertical](CCanvas& p) {
        PaintFace(p, NORMAL_FACE);
        const int w = p.GetWidth(), h = p.GetHeight();
        for (int k = -1; k <= 1; ++k)
        {
            if (vertical)
                p.FillRect(8, h / 2 + k * 5 - 1, w - 16, 2, NORMAL_FACE.dark);
            else
                p.FillRect(w / 2 + k * 5 - 1, 8, 2, h - 16, NORMAL_FACE.dark);
        }
    };
}

//! A panel laid over the scene with the lightening blend: black, a glowing rim and faint lines
void PaintScenePanel(CCanvas& picture)
{
    const int w = picture.GetWidth(), h = picture.GetHeight();
    picture.Clear(Rgba(0, 0, 0));
    // The ground is a very dark blue, so that the lightening blend tints the scene behind the
    // panel just a little.
    picture.FillRect(0, 0, w, h, Rgba(6, 16, 30));
    // The lines start at row 8, clear of the rim, and stop 2 pixels from the sides, where the rim
    // will run.
    for (int y = 8; y < h; y += 8)
        picture.FillRect(2, y, w - 4, 1, Rgba(12, 28, 50));
    // The rims come after the lines, so that these don't cut through them. The outer one takes the
    // first two pixels, and the inner one starts at pixel 3, which leaves one dark pixel between
    // them.
    picture.OutlineRect(0, 0, w, h, 2, Rgba(70, 170, 230));
    picture.OutlineRect(3, 3, w - 6, h - 6, 1, Rgba(30, 80, 120));
}

//! The mini-map's small marks: light shapes that show on the map picture
AreaPainter MapArrow(Direction direction)
{
    return [direction](CCanvas& p) {
        // The arrow takes the full width without the margin that icons keep, because these marks
        // are no more than about 15 pixels wide.
        DrawArrow(p, IconCell{0.0f, 0.0f, static_cast<float>(p.GetWidth())}, direction, Rgba(255, 230, 120));
    };
}

// Makes a pole with a pennant pointing right. All measures are shares of the width: at 15 pixels
// the pole stands at 4.5 and reaches from 1.5 to 13.8. The pole is light grey for every flag, and
// the colour passed in goes to the pennant.
AreaPainter MapFlag(Rgba color)
{
    return [color](CCanvas& p) {
        const float s = static_cast<float>(p.GetWidth());
        p.DrawLine({s * 0.3f, s * 0.1f}, {s * 0.3f, s * 0.92f}, 1.5f, Rgba(220, 220, 220));
        p.FillPolygon({{s * 0.34f, s * 0.1f}, {s * 0.92f, s * 0.3f}, {s * 0.34f, s * 0.52f}}, color);
    };
}

SheetLayout Button2Layout()
{
    SheetLayout layout;
    layout.fileName = "button2.png";
    layout.freeCellBlend = Blend::DARKEN;
    layout.firstIcon = 64;
    // Four of the flags stand in one row at the bottom of the sheet and differ just in position,
    // colour and name. The violet one lies higher up and is therefore listed in full in the table.
    const auto flag = [](double u, Rgba color, const char* name) {
        return Painted(name, FromTexCoords(u, 0.9394531, u + 0.0566406, 0.9960938), Blend::LIGHTEN, MapFlag(color));
    };
    layout.areas = {
        Painted("scroll bar and slider track", CellRect(8), Blend::OPAQUE,
                [](CCanvas& p) { PaintTrack(p, Rgba(120, 128, 150)); }),
        Painted("frame style 9: disabled title; gauge frame; picture box ground", CellRect(9), Blend::OPAQUE,
                [](CCanvas& p) { PaintFace(p, FaceColors{Rgba(176, 180, 192), Rgba(70, 74, 88), Rgba(90, 96, 112)}); }),
        Painted("compass dial", CellRect(10), Blend::OPAQUE, PaintCompassDial),
        Painted("compass needle", FromTexCoords(0.376953125, 0.126953125, 0.404296875, 0.248046875), Blend::OPAQUE,
                Solid(Rgba(230, 50, 40))),
        Painted("scroll bar grip line", FromTexCoords(0.408203125, 0.126953125, 0.498046875, 0.154296875),
                Blend::OPAQUE,
                [](CCanvas& p) {
                    p.FillGradient(0, 0, p.GetWidth(), p.GetHeight(), NORMAL_FACE.dark, NORMAL_FACE.light,
                                   GradientDirection::DOWN);
                }),
        Painted("group 1: bar", FromTexCoords(0.408203125, 0.189453125, 0.435546875, 0.248046875), Blend::OPAQUE,
                [](CCanvas& p) {
                    p.FillGradient(0, 0, p.GetWidth(), p.GetHeight(), Rgba(150, 180, 230), Rgba(60, 80, 140),
                                   GradientDirection::DOWN);
                }),
        Painted("group 2: shade", FromTexCoords(0.439453125, 0.189453125, 0.466796875, 0.248046875), Blend::DARKEN,
                [](CCanvas& p) {
                    p.FillGradient(0, 0, p.GetWidth(), p.GetHeight(), Rgba(255, 255, 255), Rgba(150, 156, 176),
                                   GradientDirection::DOWN);
                }),
        Painted("group 3: shade", FromTexCoords(0.470703125, 0.189453125, 0.498046875, 0.248046875), Blend::DARKEN,
                [](CCanvas& p) {
                    // The reverse of group 2's shade. The list's soft edge reuses this area with
                    // its upper and lower texture coordinates exchanged, from 0.248046875 to
                    // 0.189453125, so there it appears upside down.
                    p.FillGradient(0, 0, p.GetWidth(), p.GetHeight(), Rgba(150, 156, 176), Rgba(255, 255, 255),
                                   GradientDirection::DOWN);
                }),
        Painted("disabled track", CellRect(12), Blend::OPAQUE, [](CCanvas& p) { PaintTrack(p, Rgba(170, 170, 174)); }),
        Painted("group 21: shade", CellRect(13), Blend::DARKEN,
                [](CCanvas& p) { PaintSoftSpot(p, Rgba(190, 196, 214)); }),
        Painted("drop shadow", CellRect(14), Blend::DARKEN,
                [](CCanvas& p) {
                    const float s = static_cast<float>(p.GetWidth());
                    // Six translucent shapes lie on top of each other, each one pixel smaller on
                    // all sides. The outermost pixel line is covered once and the middle six
                    // times, so the shadow deepens inwards. An alpha of 50 covers about a fifth,
                    // so six layers let some 27 percent of the ground through.
                    for (int k = 0; k < 6; ++k)
                        p.FillRoundedRect(k, k, s - 2.0f * k, s - 2.0f * k, 8.0f, Rgba(120, 120, 130, 50));
                }),
        Painted("slider thumb, horizontal", CellRect(15), Blend::OPAQUE, Thumb(false)),
        Painted("frame style 3: robot panel", FromTexCoords(0.001953125, 0.251953125, 0.248046875, 0.498046875),
                Blend::LIGHTEN, PaintScenePanel),
        Painted("list and multi-line edit frame", CellRect(20), Blend::OPAQUE, Face(TEXT_FACE)),
        Painted("text button side marks", FromTexCoords(0.501953125, 0.376953125, 0.623046875, 0.498046875),
                Blend::OPAQUE, PaintSideMarks),
        Painted("read-only edit frame", CellRect(30), Blend::OPAQUE, Face(READ_ONLY_FACE)),
        Painted("slider thumb, vertical", CellRect(31), Blend::OPAQUE, Thumb(true)),
        Painted("vertical gauges 0-3", PixelRect{0, 128, 64, 128}, Blend::OPAQUE, PaintVerticalGauges),
        Painted("horizontal gauges 0-1", PixelRect{64, 128, 128, 32}, Blend::OPAQUE, PaintHorizontalGauges),
        Painted("group 4: glow", CellRect(38), Blend::DARKEN, [](CCanvas& p) { PaintSoftSpot(p, Rgba(160, 180, 220)); }),
        Painted("group 5: glow", CellRect(39), Blend::DARKEN, [](CCanvas& p) { PaintSoftSpot(p, Rgba(220, 180, 160)); }),
        Painted("frame style 5: information line", FromTexCoords(0.251953125, 0.626953125, 0.623046875, 0.685546875),
                Blend::LIGHTEN, [](CCanvas& p) { PaintGlowStrip(p, Rgba(90, 230, 120)); }),
        Painted("frame style 6: error line", FromTexCoords(0.251953125, 0.689453125, 0.623046875, 0.748046875),
                Blend::LIGHTEN, [](CCanvas& p) { PaintGlowStrip(p, Rgba(255, 80, 60)); }),
        Painted("frame style 7: warning line", FromTexCoords(0.251953125, 0.751953125, 0.623046875, 0.810546875),
                Blend::LIGHTEN, [](CCanvas& p) { PaintGlowStrip(p, Rgba(255, 200, 60)); }),
        Painted("warning stripes", FromTexCoords(0.251953125, 0.814453125, 0.623046875, 0.873046875), Blend::OPAQUE,
                PaintHazard),
        Painted("frame style 11: message line", FromTexCoords(0.251953125, 0.876953125, 0.623046875, 0.935546875),
                Blend::LIGHTEN, [](CCanvas& p) { PaintGlowStrip(p, Rgba(120, 180, 255)); }),
        Painted("group 0: frame; picture frame; single-line edit frame", CellRect(53), Blend::OPAQUE, Face(TEXT_FACE)),
        Painted("mini-map items", FromTexCoords(0.2519531, 0.9394531, 0.3085938, 0.9960938), Blend::DARKEN,
                [](CCanvas& p) {
                    const float s = static_cast<float>(p.GetWidth());
                    // The dark square fills the middle half of the area, with a quarter left free
                    // on each side.
                    p.FillRoundedRect(s * 0.25f, s * 0.25f, s * 0.5f, s * 0.5f, 2.0f, Rgba(60, 60, 70));
                }),
        Painted("mini-map view cone", FromTexCoords(0.4414063, 0.9394531, 0.4921875, 0.9960938), Blend::DARKEN,
                Solid(Rgba(190, 200, 220))),
        Painted("mini-map heading", FromTexCoords(0.5644531, 0.9394531, 0.6210938, 0.9960938), Blend::OPAQUE,
                Solid(Rgba(255, 255, 255))),
        Painted("mini-map highlight frame", FromTexCoords(0.6269531, 0.8769531, 0.6835938, 0.9335938), Blend::LIGHTEN,
                [](CCanvas& p) {
                    // The toy look's heading samples the middle, so the frame is filled faintly.
                    p.Clear(Rgba(90, 90, 40));
                    // The rim is 3 pixels wide and stays clear of the part the toy heading reads,
                    // which starts 4 pixels in: 0.6425781 * 256 is 164.5, against 160.5 for the
                    // frame. A rim of more than 4 pixels would show up in the heading.
                    p.OutlineRect(0, 0, p.GetWidth(), p.GetHeight(), 3, Rgba(255, 255, 120));
                }),
        Painted("shortcut pulse frame", FromTexCoords(0.689453125, 0.876953125, 0.748046875, 0.935546875),
                Blend::DARKEN, [](CCanvas& p) { p.OutlineRect(0, 0, p.GetWidth(), p.GetHeight(), 2, Rgba(200, 60, 40)); }),
        Painted("mini-map edge arrow up", FromTexCoords(0.6269531, 0.9394531, 0.6835938, 0.9960938), Blend::LIGHTEN,
                MapArrow(Direction::UP)),
        Painted("mini-map edge arrow right", FromTexCoords(0.6894531, 0.9394531, 0.7460938, 0.9960938), Blend::LIGHTEN,
                MapArrow(Direction::RIGHT)),
        Painted("mini-map violet flag", FromTexCoords(0.7519531, 0.8769531, 0.8085938, 0.9335938), Blend::LIGHTEN,
                MapFlag(Rgba(210, 60, 250))),
        Painted("frame style 4: lamps", FromTexCoords(0.814453125, 0.876953125, 0.873046875, 0.935546875),
                Blend::OPAQUE,
                [](CCanvas& p) {
                    const float s = static_cast<float>(p.GetWidth());
                    p.Clear(Rgba(40, 44, 60));
                    p.FillCircle({s / 2.0f, s / 2.0f}, s * 0.38f, Rgba(120, 255, 140));
                }),
        Painted("frame style 4: vents", FromTexCoords(0.876953125, 0.876953125, 0.970703125, 0.916015625),
                Blend::OPAQUE,
                [](CCanvas& p) {
                    p.Clear(Rgba(70, 76, 96));
                    // Every third row from row 1 is dark, with a pixel left free at both sides,
                    // which gives slots with two light rows between them.
                    for (int y = 1; y < p.GetHeight(); y += 3)
                        p.FillRect(1, y, p.GetWidth() - 2, 1, Rgba(20, 22, 30));
                }),
        flag(0.7519531, Rgba(70, 140, 255), "mini-map blue flag"),
        flag(0.8144531, Rgba(255, 50, 40), "mini-map red flag"),
        flag(0.8769531, Rgba(60, 230, 60), "mini-map green flag"),
        flag(0.9394531, Rgba(255, 235, 40), "mini-map yellow flag"),
        // Frame style 0 lies on the help browser's text size icons; no window of the game uses it.
        Reused("frame style 0 (gives way to the text size icons)", FromTexCoords(0.251953125, 0.251953125, 0.498046875, 0.498046875),
               Blend::DARKEN, "icon 82: text size 1"),
        Reused("list soft edge", FromTexCoords(0.470703125, 0.248046875, 0.498046875, 0.189453125), Blend::DARKEN,
               "group 3: shade"),
        Reused("frame style 4: shadow", CellRect(14), Blend::DARKEN, "drop shadow"),
        Reused("group 6: panel", FromTexCoords(0.001953125, 0.294921875, 0.248046875, 0.498046875), Blend::LIGHTEN,
               "frame style 3: robot panel"),
        Reused("group 17: panel", FromTexCoords(0.001953125, 0.294921875, 0.248046875, 0.498046875), Blend::OPAQUE,
               "frame style 3: robot panel"),
        Reused("list rows background", FromTexCoords(0.517578125, 0.267578125, 0.607421875, 0.357421875),
               Blend::OPAQUE, "list and multi-line edit frame"),
        Reused("group 8", FromTexCoords(0.251953125, 0.626953125, 0.623046875, 0.685546875), Blend::LIGHTEN,
               "frame style 5: information line"),
        Reused("group 9", FromTexCoords(0.251953125, 0.689453125, 0.623046875, 0.748046875), Blend::LIGHTEN,
               "frame style 6: error line"),
        Reused("group 10", FromTexCoords(0.251953125, 0.751953125, 0.623046875, 0.810546875), Blend::LIGHTEN,
               "frame style 7: warning line"),
        Reused("window title hatching", FromTexCoords(0.251953125, 0.814453125, 0.564453125, 0.873046875),
               Blend::OPAQUE, "warning stripes"),
        Reused("group 11", FromTexCoords(0.251953125, 0.876953125, 0.623046875, 0.935546875), Blend::LIGHTEN,
               "frame style 11: message line"),
        Reused("group 22: loading frame", FromTexCoords(0.251953125, 0.876953125, 0.623046875, 0.935546875),
               Blend::OPAQUE, "frame style 11: message line"),
        Reused("mini-map toy heading", FromTexCoords(0.6425781, 0.8925781, 0.671875, 0.921875), Blend::OPAQUE,
               "mini-map highlight frame"),
    };
    for (SheetArea& icon : IconAreas(1))
        layout.areas.push_back(std::move(icon));
    return layout;
}

// "button3.png" ------------------------------------------------------------------------------

//! The dark tiles behind the object pictures: the pictures lighten what they lie on
AreaPainter ObjectTile(Rgba rim, Rgba middle)
{
    return [rim, middle](CCanvas& p) {
        const float s = static_cast<float>(p.GetWidth());
        // The ground outside the rounded corners is filled first, since the tile is laid on
        // opaque. The rim is what stays visible of the larger shape, 2 pixels wide. All the
        // middles passed in are dark, as light object pictures laid over them need.
        p.Clear(Rgba(12, 16, 28));
        p.FillRoundedRect(1.0f, 1.0f, s - 2.0f, s - 2.0f, 4.0f, rim);
        p.FillRoundedRect(3.0f, 3.0f, s - 6.0f, s - 6.0f, 3.0f, middle);
    };
}

//! A mini-map mark: a filled shape of the class's colour
AreaPainter MapMark(Rgba color, bool round)
{
    return [color, round](CCanvas& p) {
        const float s = static_cast<float>(p.GetWidth());
        // The corners outside the shape get the same colour at half strength, for example (40,
        // 115, 45) for the mobile mark's (80, 230, 90), so the opaque square doesn't end in a
        // foreign colour.
        p.Clear(Lerp(color, Rgba(0, 0, 0), 0.5f));
        if (round)
            p.FillCircle({s / 2.0f, s / 2.0f}, s * 0.42f, color);
        else
            p.FillRoundedRect(s * 0.1f, s * 0.1f, s * 0.8f, s * 0.8f, 3.0f, color);
    };
}

SheetLayout Button3Layout()
{
    SheetLayout layout;
    layout.fileName = "button3.png";
    layout.freeCellBlend = Blend::DARKEN;
    layout.firstIcon = 128;
    // Adding 0.05859375, which is 15 pixels of 256, to the position gives frames of 16 pixels with
    // the half-pixel inset used in the other rows: 0.251953125 is 64.5 and the right edge comes to
    // 79.5.
    const auto menuFrame = [](const char* name, double u, double v, Rgba rim) {
        return Painted(name, FromTexCoords(u, v, u + 0.05859375, v + 0.05859375), Blend::OPAQUE,
                       [rim](CCanvas& p) {
                           p.Clear(Rgba(30, 36, 56));
                           p.OutlineRect(0, 0, p.GetWidth(), p.GetHeight(), 2, rim);
                       });
    };
    layout.areas = {
        Painted("shortcut background; picture box ground", CellRect(0), Blend::OPAQUE,
                ObjectTile(Rgba(80, 110, 160), Rgba(24, 34, 60))),
        Painted("shortcut checked background; picture box frame; group 27", CellRect(1), Blend::OPAQUE,
                ObjectTile(Rgba(130, 220, 150), Rgba(30, 70, 50))),
        Painted("background of an okay button", CellRect(3), Blend::OPAQUE, Face(OKAY_FACE)),
        Painted("shortcut highlighted background", CellRect(4), Blend::OPAQUE,
                ObjectTile(Rgba(240, 220, 120), Rgba(50, 56, 80))),
        Painted("shortcut running mark", CellRect(5), Blend::DARKEN,
                [](CCanvas& p) {
                    const float s = static_cast<float>(p.GetWidth());
                    // A small triangle pointing right, kept in the upper right corner so that the
                    // object picture in the same tile stays visible.
                    p.FillPolygon({{s * 0.62f, s * 0.06f}, {s * 0.94f, s * 0.22f}, {s * 0.62f, s * 0.38f}},
                                  Rgba(40, 150, 40));
                }),
        menuFrame("group 23: menu frame", 0.251953125, 0.751953125, Rgba(90, 150, 230)),
        menuFrame("group 24: menu frame", 0.314453125, 0.751953125, Rgba(230, 160, 70)),
        menuFrame("group 25: menu frame", 0.251953125, 0.814453125, Rgba(90, 210, 120)),
        menuFrame("group 26: menu frame", 0.314453125, 0.814453125, Rgba(200, 110, 220)),
        Painted("frame style 4: background", FromTexCoords(0.001953125, 0.876953125, 0.123046875, 0.998046875),
                Blend::OPAQUE,
                [](CCanvas& p) {
                    p.FillGradient(0, 0, p.GetWidth(), p.GetHeight(), Rgba(40, 56, 90), Rgba(16, 22, 40),
                                   GradientDirection::DOWN);
                }),
        Painted("mini-map mobile mark", FromTexCoords(0.6269531, 0.8769531, 0.7480469, 0.9980469), Blend::OPAQUE,
                MapMark(Rgba(80, 230, 90), true)),
        Painted("mini-map ship and building mark", FromTexCoords(0.7519531, 0.8769531, 0.8730469, 0.9980469),
                Blend::OPAQUE, MapMark(Rgba(90, 150, 255), false)),
        Painted("mini-map insect mark", FromTexCoords(0.8769531, 0.8769531, 0.9980469, 0.9980469), Blend::OPAQUE,
                MapMark(Rgba(255, 70, 60), true)),
    };
    for (SheetArea& icon : IconAreas(2))
        layout.areas.push_back(std::move(icon));
    return layout;
}

// "text.png" ---------------------------------------------------------------------------------

//! A soft blot of darkness: particles and shadows that darken the ground they lie on
void PaintBlot(CCanvas& picture, float rx, float ry, float darkest, uint32_t seed)
{
    const float w = static_cast<float>(picture.GetWidth()), h = static_cast<float>(picture.GetHeight());
    CRandom random(seed);
    // The first two values scale the two waves of the rim, and the last two shift them round by up
    // to 6.3, about a full turn. Values inside braces are worked out from left to right, so the
    // draws have a fixed order and a seed keeps its shape. Changing the order would alter all the
    // blots.
    const float wobble[4] = {random.Range(0.85f, 1.1f), random.Range(0.85f, 1.1f), random.Uniform() * 6.3f,
                             random.Uniform() * 6.3f};
    for (int y = 0; y < picture.GetHeight(); ++y)
    {
        for (int x = 0; x < picture.GetWidth(); ++x)
        {
            // Scales the pixel's centre so that the ellipse's rim lies at distance 1. With rx =
            // 0.82 and a width of 32 the half-axis is 13.12 pixels. rx and ry must not be zero,
            // since they are divisors.
            const float dx = (x + 0.5f - w / 2.0f) / (rx * w / 2.0f);
            const float dy = (y + 0.5f - h / 2.0f) / (ry * h / 2.0f);
            const float a = std::atan2(dy, dx);
            // The rim's distance changes with the angle, between about 0.78 and 1.22 at the most.
            // The factors 3 and 5 are whole numbers, so both waves close on themselves where atan2
            // jumps from one end of its range to the other; a fraction would leave a visible notch
            // there.
            const float edge = 1.0f + 0.12f * std::sin(3.0f * a + wobble[2]) * wobble[0] +
                               0.08f * std::sin(5.0f * a + wobble[3]) * wobble[1];
            const float d = std::sqrt(dx * dx + dy * dy) / edge;
            // The darkness is full in the middle and falls to zero at the rim, with no step there.
            const float k = d >= 1.0f ? 0.0f : (1.0f - d * d);
            // A darkness of 0 gives white, which changes nothing under the darkening blend. With
            // darkest = 60, a pixel halfway out has k = 0.75 and becomes 255 - 195 * 0.75, rounded
            // to 109. darkest has to lie between 0 and 255 for the result to fit into a byte.
            const uint8_t level = static_cast<uint8_t>(std::lround(255.0f - (255.0f - darkest) * k));
            picture.SetPixel(x, y, Rgba(level, level, level));
        }
    }
}

//! The pen colours of the drawing robot, by colour number: what the trace multiplies the ground by
const Rgba PEN_COLORS[] = {
    Rgba(255, 255, 255), Rgba(20, 20, 20),   Rgba(128, 128, 128), Rgba(192, 192, 192), Rgba(230, 30, 30),
    Rgba(250, 150, 190), Rgba(160, 40, 200), Rgba(255, 135, 0),   Rgba(255, 235, 0),   Rgba(230, 200, 150),
    Rgba(140, 70, 0),    Rgba(240, 190, 150), Rgba(0, 180, 0),    Rgba(140, 240, 100), Rgba(0, 90, 255),
    Rgba(120, 200, 255),
};
//! Where each pen colour lies, in units of 1/512 of the texture: the left and top of its square
struct PenSwatch
{
    int left;  //!< left edge, 1/512 units
    int top;   //!< top edge, 1/512 units
};
// The place in the list is the colour number, as in PEN_COLORS, and the squares don't follow each
// other in that order on the sheet. Squares are 16 units or 8 pixels apart, and the side of 14
// units leaves half a pixel free all round: colour 0 goes from 17 / 2 = 8.5 to 31 / 2 = 15.5.
const PenSwatch PEN_SWATCHES[] = {
    {17, 449}, {1, 449},  {1, 465},  {17, 465}, {65, 449}, {81, 449},  {65, 465},  {81, 465},
    {33, 449}, {49, 449}, {33, 465}, {49, 465}, {97, 449}, {113, 449}, {97, 465}, {113, 465},
};
// Compares the lengths alone. Two entries exchanged in one of the lists would still compile and
// give the wrong colour to a pen.
static_assert(sizeof(PEN_COLORS) / sizeof(PEN_COLORS[0]) == sizeof(PEN_SWATCHES) / sizeof(PEN_SWATCHES[0]),
              "one swatch per plain pen colour");
//! Side of a pen swatch, in 1/512 units
constexpr int PEN_SWATCH_SIDE = 14;

//! The editor's text parts: 16 cells of 16 pixels along the bottom row
PixelRect EditorPart(int cell)
{
    // One unit of 1/512 is half a pixel, taken off at the left and right. Part 1 thus goes from
    // 16.5 to 31.5 pixels, and all parts share the rows from 240.5 to 255.5.
    return FromTexCoords(cell * 0.0625 + 1.0 / 512, 0.939453125, cell * 0.0625 + 0.0625 - 1.0 / 512, 0.998046875);
}

SheetLayout TextSheetLayout()
{
    SheetLayout layout;
    layout.fileName = "text.png";
    layout.freeCellBlend = Blend::DARKEN;
    layout.firstIcon = 192;
    layout.areas = {
        // Glyph 33 lies at (0, 19)-(10, 30); the other nine follow it along the row.
        Painted("particle glyphs 33-42", PixelRect{0, 19, 100, 11}, Blend::DARKEN,
                [](CCanvas& p) {
                    // Multiplying by 7 before taking the last digit runs through all ten digits
                    // without a repeat: 3, 0, 7, 4, 1, 8, 5, 2, 9, 6. Neighbouring glyphs
                    // therefore differ, and each takes a step of 10 pixels in the area's 100.
                    for (int k = 0; k < 10; ++k)
                        DrawNumber(p, k * 10 + 2, 0, 2, (k * 7 + 3) % 10, Rgba(40, 40, 40));
                }),
        Painted("round shadow", FromTexCoords(0.251953125, 0.751953125, 0.373046875, 0.873046875), Blend::DARKEN,
                [](CCanvas& p) { PaintBlot(p, 0.82f, 0.82f, 60.0f, 1); }),
        Painted("oriented shadow", FromTexCoords(0.376953125, 0.751953125, 0.498046875, 0.873046875), Blend::DARKEN,
                [](CCanvas& p) { PaintBlot(p, 0.85f, 0.5f, 60.0f, 2); }),
        Painted("particle 26", CellRect(52), Blend::DARKEN, [](CCanvas& p) { PaintBlot(p, 0.8f, 0.8f, 90.0f, 26); }),
        Painted("particle 27", CellRect(53), Blend::DARKEN, [](CCanvas& p) { PaintBlot(p, 0.85f, 0.7f, 110.0f, 27); }),
        Painted("particle 28", CellRect(54), Blend::DARKEN, [](CCanvas& p) { PaintBlot(p, 0.7f, 0.85f, 130.0f, 28); }),
        Painted("particle 30, first look", PixelRect{192, 224, 32, 32}, Blend::DARKEN,
                [](CCanvas& p) { PaintBlot(p, 0.6f, 0.6f, 70.0f, 30); }),
        Painted("particle 30, second look", PixelRect{224, 224, 32, 32}, Blend::DARKEN,
                [](CCanvas& p) { PaintBlot(p, 0.5f, 0.7f, 70.0f, 31); }),
        Painted("pen trace 16: black arrow", FromTexCoords(321.0 / 512, 449.0 / 512, 351.0 / 512, 479.0 / 512),
                Blend::DARKEN,
                [](CCanvas& p) { DrawArrow(p, IconCell{0, 0, 16}, Direction::UP, Rgba(20, 20, 20)); }),
        Painted("pen trace 17: red arrow", FromTexCoords(353.0 / 512, 449.0 / 512, 383.0 / 512, 479.0 / 512),
                Blend::DARKEN,
                [](CCanvas& p) { DrawArrow(p, IconCell{0, 0, 16}, Direction::UP, Rgba(230, 30, 30)); }),
        Painted("editor part 0: caret", EditorPart(0), Blend::OPAQUE, Solid(Rgba(0, 0, 0))),
        Painted("editor part 1: selection", EditorPart(1), Blend::OPAQUE, Solid(Rgba(150, 200, 255))),
        Painted("editor part 2: title bar", EditorPart(2), Blend::OPAQUE,
                [](CCanvas& p) {
                    p.FillGradient(0, 0, p.GetWidth(), p.GetHeight(), Rgba(250, 214, 140), Rgba(236, 170, 80),
                                   GradientDirection::DOWN);
                }),
        Painted("editor part 3: subtitle bar", EditorPart(3), Blend::OPAQUE,
                [](CCanvas& p) {
                    p.FillGradient(0, 0, p.GetWidth(), p.GetHeight(), Rgba(214, 236, 255), Rgba(170, 206, 240),
                                   GradientDirection::DOWN);
                }),
        Painted("editor part 11: table line", EditorPart(11), Blend::OPAQUE, Solid(Rgba(226, 228, 232))),
    };
    // The sixteen plain colours are added here as traces 0 to 15, which is why the two arrows
    // listed above carry the numbers 16 and 17. A seventeenth colour would need those names moved
    // on.
    for (size_t i = 0; i < sizeof(PEN_SWATCHES) / sizeof(PEN_SWATCHES[0]); ++i)
    {
        const PenSwatch& s = PEN_SWATCHES[i];
        layout.areas.push_back(Painted("pen trace " + std::to_string(i),
                                       FromTexCoords(s.left / 512.0, s.top / 512.0, (s.left + PEN_SWATCH_SIDE) / 512.0,
                                                     (s.top + PEN_SWATCH_SIDE) / 512.0),
                                       Blend::DARKEN, Solid(PEN_COLORS[i])));
    }
    // Adds nothing as long as the icon table has no number from 192 on.
    for (SheetArea& icon : IconAreas(3))
        layout.areas.push_back(std::move(icon));
    return layout;
}

// "mouse.png" --------------------------------------------------------------------------------

const std::vector<Cursor> CURSORS = {
    {0, "normal pointer", 0, 1, 32, Blend::DARKEN, Blend::LIGHTEN, 1, 1},
    {1, "cursor 1", 2, 3, 33, Blend::DARKEN, Blend::LIGHTEN, 8, 12},
    {2, "editable text", 8, 9, -1, Blend::LIGHTEN, Blend::DARKEN, 6, 10},
    {3, "enabled control or link", 4, 5, 34, Blend::DARKEN, Blend::LIGHTEN, 7, 2},
    {4, "cursor 4", 10, 11, -1, Blend::LIGHTEN, Blend::DARKEN, 10, 10},
    {6, "cursor 6", 6, 7, 35, Blend::DARKEN, Blend::LIGHTEN, 10, 10},
    {7, "window move", 20, 21, -1, Blend::LIGHTEN, Blend::DARKEN, 11, 11},
    {8, "left or right border", 14, 15, -1, Blend::LIGHTEN, Blend::DARKEN, 11, 5},
    {9, "bottom or top border", 12, 13, -1, Blend::LIGHTEN, Blend::DARKEN, 5, 11},
    {10, "lower-left or upper-right corner", 16, 17, -1, Blend::LIGHTEN, Blend::DARKEN, 9, 9},
    {11, "upper-left or lower-right corner", 18, 19, -1, Blend::LIGHTEN, Blend::DARKEN, 9, 9},
    {12, "scrolling at the left edge", 24, 25, 43, Blend::LIGHTEN, Blend::DARKEN, 2, 9},
    {13, "scrolling at the right edge", 26, 27, 44, Blend::LIGHTEN, Blend::DARKEN, 17, 9},
    {14, "scrolling at the top edge", 28, 29, 45, Blend::LIGHTEN, Blend::DARKEN, 9, 2},
    {15, "scrolling at the bottom edge", 30, 31, 46, Blend::LIGHTEN, Blend::DARKEN, 9, 17},
    {16, "aiming cross", 22, 23, -1, Blend::LIGHTEN, Blend::DARKEN, 15, 15},
};

//! Width by which the outline of a cursor exceeds its fill, in pixels
constexpr float CURSOR_OUTLINE = 1.5f;
//! Grey of the cursor shadows: they darken the scene under the pointer a little
constexpr uint8_t CURSOR_SHADOW_GREY = 150;

//! A double arrow along the angle, centred on (cx, cy), of half-length l; grow widens it
void DoubleArrow(CCanvas& p, float cx, float cy, float angle, float l, float grow, Rgba color)
{
    // Works in the arrow's own directions, along and across it, and turns the points into the
    // picture. For l = 10 the plain arrow has its tips at 10, heads 4.5 wide to each side and a
    // shaft of 1.2; with grow = 1.5 these become 12.1, 6 and 2.7.
    const float c = std::cos(angle), s = std::sin(angle);
    auto at = [&](float along, float across) { return Point2{cx + along * c - across * s, cy + along * s + across * c}; };
    // The necks stay where the ungrown heads end, so that the outline follows the shape.
    const float neck = l - 6.0f - grow * 0.5f, head = 4.5f + grow, width = 1.2f + grow, tip = l + grow * 1.4f;
    // The corners go once round the outline, from the front tip along one side to the rear tip and
    // back along the other. Taken out of order they would make the polygon cross itself.
    p.FillPolygon({at(tip, 0.0f), at(neck, head), at(neck, width), at(-neck, width), at(-neck, head), at(-tip, 0.0f),
                   at(-neck, -head), at(-neck, -width), at(neck, -width), at(neck, -head)},
                  color);
}

//! A cursor's shape around its hot spot; grow enlarges it on every side (for outlines and shadows)
void DrawCursorShape(CCanvas& p, const Cursor& cursor, float grow, Rgba color)
{
    // Half a pixel is added to aim at the middle of the hot pixel, as the shapes are drawn with
    // fractional coordinates.
    const float hx = cursor.hotX + 0.5f, hy = cursor.hotY + 0.5f;
    // The shape depends on the cursor's type, not on its place in CURSORS. Types 1, 4 and 6 have
    // no case of their own and take the default.
    switch (cursor.type)
    {
    case 0:
    {
        // The arrow, its tip on the hot spot, grown by moving every corner away from its middle.
        const float shape[][2] = {{0, 0}, {0, 20}, {5, 15.5f}, {9, 24}, {12.5f, 22.5f}, {8.5f, 14.5f}, {15, 14.5f}};
        std::vector<Point2> points;
        for (const auto& q : shape)
        {
            // The corners are moved away from the point (6, 13) inside the arrow. The tip at (0,
            // 0) is 14.3 away from it, so a grow of 1.5 shifts it by 0.63 to the left and 1.36 up.
            // With the hot spot at (1, 1) it then lies at (0.87, 0.14), still inside the picture.
            const float dx = q[0] - 6.0f, dy = q[1] - 13.0f;
            // The lower limit of 1 keeps the division sound for a corner placed on or near the
            // middle point.
            const float d = std::max(1.0f, std::sqrt(dx * dx + dy * dy));
            points.push_back({hx + q[0] + dx / d * grow, hy + q[1] + dy / d * grow});
        }
        p.FillPolygon(points, color);
        break;
    }
    case 2:
        // The thickness rises by twice grow, as a line widens to both sides: 2 pixels become 5
        // with a grow of 1.5.
        p.DrawLine({hx, hy - 8.0f}, {hx, hy + 8.0f}, 2.0f + 2.0f * grow, color);
        p.DrawLine({hx - 3.5f, hy - 8.0f}, {hx + 3.5f, hy - 8.0f}, 2.0f + 2.0f * grow, color);
        p.DrawLine({hx - 3.5f, hy + 8.0f}, {hx + 3.5f, hy + 8.0f}, 2.0f + 2.0f * grow, color);
        break;
    case 3:
        // A hand pointing up, the fingertip on the hot spot.
        p.FillRoundedRect(hx - 2.5f - grow, hy - grow, 5.0f + 2.0f * grow, 14.0f + 2.0f * grow, 2.5f + grow, color);
        p.FillRoundedRect(hx - 3.0f - grow, hy + 9.0f - grow, 15.0f + 2.0f * grow, 13.0f + 2.0f * grow, 3.5f + grow, color);
        // Three circles along the upper edge of the palm stand for the bent fingers, 3.5 pixels
        // apart and to the right of the pointing one.
        for (int k = 0; k < 3; ++k)
            p.FillCircle({hx + 4.5f + k * 3.5f, hy + 9.5f}, 2.2f + grow, color);
        break;
    case 7:
        DoubleArrow(p, hx, hy, 0.0f, 10.0f, grow, color);
        DoubleArrow(p, hx, hy, PI / 2.0f, 10.0f, grow, color);
        break;
    case 8:
        DoubleArrow(p, hx, hy, 0.0f, 10.0f, grow, color);
        break;
    case 9:
        DoubleArrow(p, hx, hy, PI / 2.0f, 10.0f, grow, color);
        break;
    // The picture's y runs downwards, so a negative angle points to the upper right, which suits
    // the lower-left and upper-right corners. Type 11 has the opposite sign for the other
    // diagonal.
    case 10:
        DoubleArrow(p, hx, hy, -PI / 4.0f, 9.0f, grow, color);
        break;
    case 11:
        DoubleArrow(p, hx, hy, PI / 4.0f, 9.0f, grow, color);
        break;
    case 12:
    case 13:
    case 14:
    case 15:
    {
        // An arrow whose tip lies on the hot spot, pointing to the edge that scrolls.
        const float angles[] = {PI, 0.0f, -PI / 2.0f, PI / 2.0f};
        // The list follows the types 12 to 15: left, right, top, bottom. The index is right for
        // just these four, so another type needs an entry here before it joins these cases.
        const float a = angles[cursor.type - 12];
        // The arrow is centred on the point given, so it is set back by its half-length to bring
        // the front tip to the hot spot. For type 13, hx is 17.5 and the angle 0: the centre goes
        // to 10, the front tip to 17.5 and the rear one to 2.5.
        DoubleArrow(p, hx - 7.5f * std::cos(a), hy - 7.5f * std::sin(a), a, 7.5f, grow, color);
        break;
    }
    case 16:
        p.FillCircle({hx, hy}, 1.2f + grow, color);
        p.OutlineCircle({hx, hy}, 8.0f + grow, 2.0f + 2.0f * grow, color);
        // The four arms run from 4 to 13 pixels out and cross the ring, which leaves a gap around
        // the dot so that the target stays visible.
        for (int k = 0; k < 4; ++k)
        {
            const float a = k * PI / 2.0f;
            p.DrawLine({hx + 4.0f * std::cos(a), hy + 4.0f * std::sin(a)},
                       {hx + 13.0f * std::cos(a), hy + 13.0f * std::sin(a)}, 2.0f + 2.0f * grow, color);
        }
        break;
    default:
    {
        // A cursor whose look nothing fixes: a ring on the hot spot and its number beside it.
        p.OutlineCircle({hx, hy}, 4.0f + grow, 2.0f + 2.0f * grow, color);
        const int x = cursor.hotX + 7, y = cursor.hotY - 5;
        // Digits can't be widened like the other shapes, so the grown form is the number drawn
        // nine times, shifted by up to one pixel each way. The plain pass draws it once, in the
        // middle, and so leaves a dark border of one pixel.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (grow > 0.0f || (dx == 0 && dy == 0))
                    DrawNumber(p, x + dx, y + dy, 2, cursor.type, color);
        break;
    }
    }
}

//! The picture of a cursor in a blend: the darkening one is the dark edge on white (white inside
//! too, since it may be drawn over the body), the lightening one the light body on black; drawn
//! one over the other, in either order, they give a light pointer with a dark edge
AreaPainter CursorPicture(const Cursor& cursor, Blend blend)
{
    return [cursor, blend](CCanvas& p) {
        if (blend == Blend::DARKEN)
        {
            // The grown black shape has to come first. The plain white one then covers its inside
            // and leaves an edge of about 1.5 pixels; the other way round the picture would be all
            // black.
            DrawCursorShape(p, cursor, CURSOR_OUTLINE, Rgba(0, 0, 0));
            DrawCursorShape(p, cursor, 0.0f, Rgba(255, 255, 255));
        }
        else
        {
            // Without the grown shape, the body ends where the dark edge of the other picture
            // begins.
            DrawCursorShape(p, cursor, 0.0f, Rgba(255, 255, 255));
        }
    };
}

// Uses the grown shape, so that the shadow is as large as the pointer together with its dark edge.
AreaPainter CursorShadow(const Cursor& cursor)
{
    return [cursor](CCanvas& p) {
        DrawCursorShape(p, cursor, CURSOR_OUTLINE, Rgba(CURSOR_SHADOW_GREY, CURSOR_SHADOW_GREY, CURSOR_SHADOW_GREY));
    };
}

//! The upper-left quarter of the crosshair, whose centre is the picture's lower right corner
void PaintCrosshairQuarter(CCanvas& p, Rgba ink)
{
    const float s = static_cast<float>(p.GetWidth());
    // The circle's centre is the lower right corner, so the picture cuts it down to a quarter. At
    // a width of 64 the radius is about 39.7.
    p.OutlineCircle({s, s}, s * 0.62f, 3.0f, ink);
    // The bars are half as wide as the full crosshair's lines: two pixels at the very edge, which
    // become four where mirrored quarters meet. With 64 pixels this one covers columns 62 and 63
    // from row 10 to 41.
    p.FillRect(p.GetWidth() - 2, p.GetWidth() / 6, 2, p.GetWidth() / 2, ink);
    p.FillRect(p.GetWidth() / 6, p.GetHeight() - 2, p.GetWidth() / 2, 2, ink);
}

//! The upper-left corner mark of the on-board view
void PaintCornerMark(CCanvas& p, Rgba ink)
{
    const int s = p.GetWidth();
    // Two angles, one inside the other, that share the direction of the corner. With 64 pixels the
    // outer arms are 48 long and 4 thick, and the inner ones 21 long and 2 thick, starting 12
    // pixels in. Both directions use the width, so the area must be square.
    p.FillRect(4, 4, s * 3 / 4, 4, ink);
    p.FillRect(4, 4, 4, s * 3 / 4, ink);
    p.FillRect(12, 12, s / 3, 2, ink);
    p.FillRect(12, 12, 2, s / 3, ink);
}

} // namespace

// The place in the list is the sheet's number, 0 to 3, the same that IconAreas takes and that an
// icon number divided by 64 gives, so the order must not change. The layouts are built anew on
// each call.
std::vector<SheetLayout> ControlSheetLayouts()
{
    return {Button1Layout(), Button2Layout(), Button3Layout(), TextSheetLayout()};
}

// Hands out the one table that MouseSheetLayout paints from, so whoever reads hot spots or cells
// here gets the values the pictures were drawn with.
const std::vector<Cursor>& GetCursors()
{
    return CURSORS;
}

SheetLayout MouseSheetLayout()
{
    SheetLayout layout;
    layout.fileName = "mouse.png";
    layout.freeCellBlend = Blend::DARKEN;
    // A cursor brings two or three areas. Adding one to CURSORS is enough to have it painted,
    // provided its cells are free and lie above the lower half's quarter-sheet marks, which start
    // at 0.75 of the height.
    for (const Cursor& c : CURSORS)
    {
        const std::string name = "cursor " + std::to_string(c.type) + " (" + c.what + ")";
        // Each picture gets the blend of its own layer, so the dark edge and the light body end up
        // in the right cells whichever comes first: the normal pointer has the darkening one
        // first, the text cursor the lightening one.
        layout.areas.push_back(Painted(name + ", first picture", CellRect(c.icon1), c.blend1, CursorPicture(c, c.blend1)));
        layout.areas.push_back(Painted(name + ", second picture", CellRect(c.icon2), c.blend2, CursorPicture(c, c.blend2)));
        // A shadow of -1 means that the cursor has none, as with the text cursor, and no cell is
        // taken up.
        if (c.shadow >= 0)
            layout.areas.push_back(Painted(name + ", shadow", CellRect(c.shadow), Blend::DARKEN, CursorShadow(c)));
    }
    // The marks are drawn in two copies, a light one for the lightening blend and a dark one for
    // the darkening blend, since one ink would not show under both.
    const Rgba light(120, 255, 140), dark(20, 60, 30);
    layout.areas.push_back(Painted("group 12: crosshair quarter, first copy", FromTexCoords(0.001953125, 0.751953125, 0.248046875, 0.998046875),
                                   Blend::LIGHTEN, [light](CCanvas& p) { PaintCrosshairQuarter(p, light); }));
    layout.areas.push_back(Painted("group 12: crosshair quarter, second copy", FromTexCoords(0.251953125, 0.751953125, 0.498046875, 0.998046875),
                                   Blend::DARKEN, [dark](CCanvas& p) { PaintCrosshairQuarter(p, dark); }));
    layout.areas.push_back(Painted("groups 13-16: corner mark, first copy", FromTexCoords(0.501953125, 0.751953125, 0.748046875, 0.998046875),
                                   Blend::LIGHTEN, [light](CCanvas& p) { PaintCornerMark(p, light); }));
    layout.areas.push_back(Painted("groups 13-16: corner mark, second copy", FromTexCoords(0.751953125, 0.751953125, 0.998046875, 0.998046875),
                                   Blend::DARKEN, [dark](CCanvas& p) { PaintCornerMark(p, dark); }));
    return layout;
}

CCanvas DrawMapPicture()
{
    // A plain ground colour with a faint grid: the mini-map replaces it with the scene's terrain.
    CCanvas map(SHEET_SIZE, SHEET_SIZE, Rgba(96, 120, 84));
    // Lines are drawn at the left and top of every square of 32 pixels, and none at the far right
    // or bottom. On a sheet of 256 pixels that makes eight each way, at 0, 32 and so on up to 224.
    for (int i = 0; i < SHEET_SIZE; i += 32)
    {
        map.FillRect(i, 0, 1, SHEET_SIZE, Rgba(108, 132, 96));
        map.FillRect(0, i, SHEET_SIZE, 1, Rgba(108, 132, 96));
    }
    return map;
}

} // namespace DataGen
