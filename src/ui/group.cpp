// The decorative group.
#include "ui/group.h"

#include "graphics/engine/engine.h"

#include <utility>

namespace Ui
{

namespace
{

// Draws a decorative control whose whole look follows from m_icon. Draw sends icons 12 to 16 to
// DrawMousePicture and 100 to 120 to DrawPictureBox; the rest of 0 to 27 index STYLES, and other
// icons get no picture. Each route sets the engine's texture and render state first and then calls
// DrawIcon, which draws with whatever was set last, so those calls must keep their order. Events
// are ignored, so the group never changes what other controls receive.
const Gfx::Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);
// Half a pixel on a 256-pixel sheet: it keeps texture filtering from blending in the neighbouring
// cell at the edges.
constexpr float INSET = 1.0f / 512.0f;

//! A texture rectangle, upper-left and lower-right corners
struct Rect
{
    // v grows downwards in the texture, while the screen's y grows upwards. After Mirrored, u1 may
    // exceed u2, or v1 exceed v2.
    float u1, v1, u2, v2;
};

//! Cell (column, row) of an 8 x 8 control sheet, 1/512 inside its edges
constexpr Rect Cell(int column, int row)
{
    // Column and row must be 0 to 7; nothing checks them. Cell(5, 6) gives u from 0.626953125 to
    // 0.748046875 and v from 0.751953125 to 0.873046875. Dividing by 8.0f matters, since an
    // integer division would turn each start into 0.
    return { column / 8.0f + INSET, row / 8.0f + INSET, (column + 1) / 8.0f - INSET, (row + 1) / 8.0f - INSET };
}

enum class Drawing
{
    NONE,
    PLAIN,    //!< a textured rectangle or strip
    FRAMED,   //!< a nine-slice frame
};

//! One look of the group, by icon
struct Style
{
    // Null only in the NONE rows, so test the drawing kind before using it.
    const char* texture;
    int renderState;
    Drawing drawing;
    Rect rect;
    // In each framed row the height is 4/3 of the width, which gives square corners on a 4:3
    // screen: with 640 by 480 pixels taken as 1 by 1, 0.015625 and 0.0208333 are both 10 pixels.
    float cornerX, cornerY;   //!< framed looks only
    float ex;
};

const int DEF = Gfx::ENGINE_STATE_DEFAULT;
const int BLACK_CLEAR = Gfx::ENGINE_STATE_TEX_BLACK_CLEAR;
const int WHITE_CLEAR = Gfx::ENGINE_STATE_TEX_WHITE_CLEAR;

//! Icons 0 to 27 (ORDER of the group icons); the mouse pictures 12 to 16 are drawn apart
const Style STYLES[] = {
    { "button2.png", DEF, Drawing::FRAMED, Cell(5, 6), 0.015625f, 0.0208333f, 0.03125f },                          // 0
    { "button2.png", DEF, Drawing::PLAIN, { 0.408203125f, 0.189453125f, 0.435546875f, 0.248046875f }, 0, 0, 0 },  // 1
    { "button2.png", WHITE_CLEAR, Drawing::PLAIN, { 0.439453125f, 0.189453125f, 0.466796875f, 0.248046875f }, 0, 0, 0 },
    { "button2.png", WHITE_CLEAR, Drawing::PLAIN, { 0.470703125f, 0.189453125f, 0.498046875f, 0.248046875f }, 0, 0, 0 },
    { "button2.png", WHITE_CLEAR, Drawing::PLAIN, Cell(6, 4), 0, 0, 0 },                                           // 4
    { "button2.png", WHITE_CLEAR, Drawing::PLAIN, Cell(7, 4), 0, 0, 0 },                                           // 5
    { "button2.png", BLACK_CLEAR, Drawing::FRAMED, { 0.001953125f, 0.294921875f, 0.248046875f, 0.498046875f },
      0.00625f, 0.0083333f, 0.03125f },                                                                            // 6
    { "button1.png", DEF, Drawing::PLAIN, Cell(2, 0), 0, 0, 0.03125f },                                            // 7
    { "button2.png", BLACK_CLEAR, Drawing::PLAIN, { 0.251953125f, 0.626953125f, 0.623046875f, 0.685546875f }, 0, 0, 0.03125f },
    { "button2.png", BLACK_CLEAR, Drawing::PLAIN, { 0.251953125f, 0.689453125f, 0.623046875f, 0.748046875f }, 0, 0, 0.03125f },
    { "button2.png", BLACK_CLEAR, Drawing::PLAIN, { 0.251953125f, 0.751953125f, 0.623046875f, 0.810546875f }, 0, 0, 0.03125f },
    { "button2.png", BLACK_CLEAR, Drawing::PLAIN, { 0.251953125f, 0.876953125f, 0.623046875f, 0.935546875f }, 0, 0, 0.03125f },
    { nullptr, 0, Drawing::NONE, {}, 0, 0, 0 },                                                                    // 12
    { nullptr, 0, Drawing::NONE, {}, 0, 0, 0 },                                                                    // 13
    { nullptr, 0, Drawing::NONE, {}, 0, 0, 0 },                                                                    // 14
    { nullptr, 0, Drawing::NONE, {}, 0, 0, 0 },                                                                    // 15
    { nullptr, 0, Drawing::NONE, {}, 0, 0, 0 },                                                                    // 16
    { "button2.png", DEF, Drawing::FRAMED, { 0.001953125f, 0.294921875f, 0.248046875f, 0.498046875f },
      0.009375f, 0.0125f, 0.0078125f },                                                                            // 17
    { "button1.png", WHITE_CLEAR, Drawing::PLAIN, Cell(0, 6), 0, 0, 0 },                                           // 18
    { "button1.png", WHITE_CLEAR, Drawing::PLAIN, Cell(7, 7), 0, 0, 0 },                                           // 19
    { "button1.png", WHITE_CLEAR, Drawing::PLAIN, Cell(7, 1), 0, 0, 0 },                                           // 20
    { "button2.png", WHITE_CLEAR, Drawing::PLAIN, Cell(5, 1), 0, 0, 0 },                                           // 21
    { "button2.png", DEF, Drawing::FRAMED, { 0.251953125f, 0.876953125f, 0.623046875f, 0.935546875f },
      0.0078125f, 0.0104167f, 0.01171875f },                                                                       // 22
    { "button3.png", DEF, Drawing::FRAMED, { 0.251953125f, 0.751953125f, 0.310546875f, 0.810546875f },
      0.00625f, 0.0083333f, 0.0078125f },                                                                          // 23
    { "button3.png", DEF, Drawing::FRAMED, { 0.314453125f, 0.751953125f, 0.373046875f, 0.810546875f },
      0.00625f, 0.0083333f, 0.0078125f },                                                                          // 24
    { "button3.png", DEF, Drawing::FRAMED, { 0.251953125f, 0.814453125f, 0.310546875f, 0.873046875f },
      0.00625f, 0.0083333f, 0.0078125f },                                                                          // 25
    { "button3.png", DEF, Drawing::FRAMED, { 0.314453125f, 0.814453125f, 0.373046875f, 0.873046875f },
      0.00625f, 0.0083333f, 0.0078125f },                                                                          // 26
    { "button3.png", DEF, Drawing::PLAIN, Cell(1, 0), 0, 0, 0 },                                                   // 27
};
const int STYLE_COUNT = sizeof(STYLES) / sizeof(STYLES[0]);
// The row number is the icon, so a row put in the middle would shift every later look. This check
// catches a wrong count but not a wrong order; the empty rows 12 to 16 are what keeps icon 17 at
// its place.
static_assert(sizeof(STYLES) / sizeof(STYLES[0]) == 28, "a row for each icon 0 to 27");

// Both ranges include their last icon.
const int FIRST_MOUSE_PICTURE = 12;
const int LAST_MOUSE_PICTURE = 16;
const int FIRST_PICTURE_BOX = 100;
const int LAST_PICTURE_BOX = 120;

//! The cell of "button3.png" each picture box shows, for icons 100 to 115; 116 to 120 show 43
const int PICTURE_BOX_CELLS[] = { 43, 32, 35, 34, 36, 40, 41, 37, 39, 33, 42, 38, 44, 46, 47, 48 };
const int PICTURE_BOX_DEFAULT_CELL = 43;

// Works on its own copy and swaps only texture coordinates, so the place on the screen stays the
// same: u from 0.25 to 0.5 becomes 0.5 to 0.25 and is read from right to left.
Rect Mirrored(Rect r, bool horizontal, bool vertical)
{
    if (horizontal)
        std::swap(r.u1, r.u2);
    if (vertical)
        std::swap(r.v1, r.v2);
    return r;
}

} // namespace

CGroup::CGroup() = default;

CGroup::~CGroup() = default;

bool CGroup::Create(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    CControl::Create(pos, dim, icon, eventType);
    // Uses m_eventType, a member of the control, so it has to follow the base class's Create.
    if (icon == -1)
        SetName(GetResourceName(m_eventType), false);
    return true;
}

bool CGroup::EventProcess(const Event& /* event */)
{
    // True lets the event go on to other controls, where CGauge returns false for a press it has
    // taken. The base class's handling is not run either.
    return true;
}

void CGroup::Draw()
{
    if ((m_state & STATE_VISIBLE) == 0)
        return;

    // Comes before the picture so that it lies underneath. It does not depend on the icon: a group
    // with icon -1 can still show a shadow.
    if (m_state & STATE_SHADOW)
        DrawShadow(m_pos, m_dim);

    if (m_icon >= FIRST_MOUSE_PICTURE && m_icon <= LAST_MOUSE_PICTURE)
    {
        DrawMousePicture();
        return;
    }
    // Has to come before the table's bounds check, which would turn these icons away.
    if (m_icon >= FIRST_PICTURE_BOX && m_icon <= LAST_PICTURE_BOX)
    {
        DrawPictureBox();
        return;
    }
    // Stops -1, 28 to 99 and everything above 120 before the table is indexed.
    if (m_icon < 0 || m_icon >= STYLE_COUNT)
        return;

    const Style& style = STYLES[m_icon];
    if (style.drawing == Drawing::NONE)
        return;
    m_engine->SetTexture(style.texture);
    m_engine->SetState(style.renderState, WHITE);
    const Math::Point uv1(style.rect.u1, style.rect.v1), uv2(style.rect.u2, style.rect.v2);
    // A framed look passes its corner size, so the corners keep that size while the parts between
    // them stretch; a plain one stretches the whole rectangle.
    if (style.drawing == Drawing::FRAMED)
        DrawIcon(m_pos, m_dim, uv1, uv2, Math::Point(style.cornerX, style.cornerY), style.ex);
    else
        DrawIcon(m_pos, m_dim, uv1, uv2, style.ex);
}

void CGroup::DrawMousePicture()
{
    m_engine->SetTexture("mouse.png");

    // Each picture twice: a dark copy shifted left and up, then a light one right and down.
    for (int copy = 0; copy < 2; ++copy)
    {
        const bool dark = copy == 0;
        m_engine->SetState(dark ? Gfx::ENGINE_STATE_TEX_BLACK_CLEAR : Gfx::ENGINE_STATE_TEX_WHITE_CLEAR, WHITE);
        // Turns one offset formula into both shifts: -1 moves the dark copy to smaller x and
        // larger y, +1 does the opposite.
        const float sign = dark ? -1.0f : 1.0f;

        if (m_icon == FIRST_MOUSE_PICTURE)
        {
            // A symmetric picture from one quadrant, mirrored into the other three
            const Rect source = dark ? Rect{ 0.001953125f, 0.751953125f, 0.248046875f, 0.998046875f }
                                     : Rect{ 0.251953125f, 0.751953125f, 0.498046875f, 0.998046875f };
            // With a width of 0.3 each copy moves by 0.001, so the two lie 0.002 apart.
            const Math::Point origin(m_pos.x + sign * m_dim.x / 300.0f, m_pos.y - sign * m_dim.y / 300.0f);
            const Math::Point half(m_dim.x / 2.0f, m_dim.y / 2.0f);
            struct Quadrant
            {
                // Steps of half the size from the lower left corner, so dy = 1 is the upper row.
                float dx, dy;
                bool mirrorX, mirrorY;
            } const quadrants[] = {
                { 0.0f, 1.0f, false, false },  // upper left as it is
                { 1.0f, 1.0f, true, false },   // upper right
                { 1.0f, 0.0f, true, true },    // lower right
                { 0.0f, 0.0f, false, true },   // lower left
            };
            for (const Quadrant& q : quadrants)
            {
                Rect r = Mirrored(source, q.mirrorX, q.mirrorY);
                DrawIcon(Math::Point(origin.x + q.dx * half.x, origin.y + q.dy * half.y), half,
                         Math::Point(r.u1, r.v1), Math::Point(r.u2, r.v2));
            }
        }
        else
        {
            // One corner piece over the whole rectangle, mirrored by the icon
            const Rect source = dark ? Rect{ 0.501953125f, 0.751953125f, 0.748046875f, 0.998046875f }
                                     : Rect{ 0.751953125f, 0.751953125f, 0.998046875f, 0.998046875f };
            // k runs from 0 to 3: icon 13 shows the piece as it is, 14 flips it left to right, 15
            // top to bottom, and 16 both ways.
            const int k = m_icon - 13;
            Rect r = Mirrored(source, k == 1 || k == 3, k == 2 || k == 3);
            // The shift is 1/150 of the drawn piece, as for the quadrants, where 1/300 of the
            // whole is 1/150 of a half.
            const Math::Point pos(m_pos.x + sign * m_dim.x / 150.0f, m_pos.y - sign * m_dim.y / 150.0f);
            DrawIcon(pos, m_dim, Math::Point(r.u1, r.v1), Math::Point(r.u2, r.v2));
        }
    }
}

// Paints from back to front, so the order of the DrawIcon calls decides what stays visible.
void CGroup::DrawPictureBox()
{
    // The ground of the box
    m_engine->SetTexture("button2.png");
    // Stays in force for the ground and both frames, across the change of texture.
    m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, WHITE);
    Rect r = Cell(1, 1);
    DrawIcon(m_pos, m_dim, Math::Point(r.u1, r.v1), Math::Point(r.u2, r.v2));

    // Two frames, each inside the one before
    m_engine->SetTexture("button3.png");
    Math::Point pos(m_pos.x + 0.0125f, m_pos.y + 0.0166667f);
    // Shrinks by twice the offset of pos, which leaves the same margin on both sides.
    Math::Point dim(m_dim.x - 0.025f, m_dim.y - 0.0333333f);
    r = Cell(1, 0);
    DrawIcon(pos, dim, Math::Point(r.u1, r.v1), Math::Point(r.u2, r.v2));

    // Changes pos and dim in place, so the margins add up: this frame starts 0.015625 from the
    // box's left edge.
    pos.x += 0.003125f;
    pos.y += 0.0041667f;
    dim.x -= 0.00625f;
    dim.y -= 0.0083333f;
    r = Cell(0, 0);
    DrawIcon(pos, dim, Math::Point(r.u1, r.v1), Math::Point(r.u2, r.v2));

    // The building's picture, laid over the dark ground with the lightening blend
    m_engine->SetState(Gfx::ENGINE_STATE_TEX_BLACK_CLEAR, WHITE);
    // The picture now starts 0.028125 from the left and 0.0375 from the bottom, so the box must be
    // wider than 0.05625 and taller than 0.075 to leave it any room.
    pos.x += 0.0125f;
    pos.y += 0.0166667f;
    dim.x -= 0.025f;
    dim.y -= 0.0333333f;
    const int index = m_icon - FIRST_PICTURE_BOX;
    const int cells = sizeof(PICTURE_BOX_CELLS) / sizeof(PICTURE_BOX_CELLS[0]);
    // Draw admits only icons 100 to 120, so the index is never negative. Icon 102 gives index 2
    // and cell 35, which is column 3, row 4; icon 116 gives index 16, past the list, and takes the
    // default.
    const int cell = index < cells ? PICTURE_BOX_CELLS[index] : PICTURE_BOX_DEFAULT_CELL;
    r = Cell(cell % 8, cell / 8);
    DrawIcon(pos, dim, Math::Point(r.u1, r.v1), Math::Point(r.u2, r.v2));
}

} // namespace Ui
