// The control base class.
#include "ui/control.h"

#include "app/app.h"
#include "common/restext.h"
#include "graphics/core/device.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "math/func.h"
#include "level/robotmain.h"

#include <algorithm>

namespace Ui
{

namespace
{

//! Cells of a control texture: an 8 x 8 grid, each cell sampled 1/512 inside its edges so that
//! its neighbours never bleed in
const int CELLS_PER_ROW = 8;
// One cell is 0.125 of the texture wide and high, and loses 0.001953125 at each edge.
const float CELL_SIZE = 1.0f / CELLS_PER_ROW;
const float CELL_INSET = 1.0f / 512.0f;

//! How much higher a checked tab reaches: it joins the page below it
const float CHECKED_TAB_RAISE = 0.004166667f;

//! Largest glint zone: about 8 by 8 pixels of the reference window
const float GLINT_MAX_WIDTH = 0.0125f;
const float GLINT_MAX_HEIGHT = 0.016666668f;
//! Seconds between two sparkles over a hovered control
const float GLINT_INTERVAL = 2.0f;

const Gfx::Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);
const Gfx::Color BLACK(0.0f, 0.0f, 0.0f, 1.0f);

//! A vertex of interface drawing: z 0, facing the viewer
Gfx::Vertex InterfaceVertex(float x, float y, float u, float v)
{
    Gfx::Vertex vertex;
    vertex.coord = Math::Vector(x, y, 0.0f);
    vertex.normal = Math::Vector(0.0f, 0.0f, -1.0f);
    vertex.texCoord = Math::Point(u, v);
    return vertex;
}

} // namespace

// The engine and the application must exist before any control is made, since both are
// dereferenced here. m_particle is fetched through m_engine, so m_engine has to be initialised
// first, which depends on the order of declaration in the class.
CControl::CControl()
    : m_engine(Gfx::CEngine::GetInstancePointer()),
      m_particle(m_engine->GetParticle()),
      m_event(CApplication::GetInstancePointer()->GetEventQueue()),
      m_main(CRobotMain::GetInstancePointer()),
      m_sound(CApplication::GetInstancePointer()->GetSound())
{
}

CControl::~CControl() = default;

bool CControl::Create(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    // A control made without an event type gets one of its own, which the owner must read back to
    // recognise the control's events.
    if (eventType == EVENT_NULL)
        eventType = GetUniqueEventType();

    m_pos = pos;
    m_dim = dim;
    m_icon = icon;
    m_eventType = eventType;
    // GlintCreate reads m_dim, so this has to follow the assignments above. The reference point is
    // the upper left corner, as y grows upwards.
    GlintCreate(Math::Point(pos.x, pos.y + dim.y));

    std::string text;
    GetResource(RESTEXT_EVENT, eventType, text);
    // The event text may hold a name and a tooltip split by a backslash: "Build\Make a robot"
    // gives the tooltip "Make a robot". Without a backslash an icon control shows the whole text
    // as its tooltip, while a text control keeps the tooltip it had.
    std::string::size_type backslash = text.find('\\');
    if (backslash != std::string::npos)
        m_tooltip = text.substr(backslash + 1);
    else if (icon != -1)
        m_tooltip = text;
    return true;
}

void CControl::SetPos(Math::Point pos)
{
    m_pos = pos;
    // The glint zone is stored in absolute coordinates and must move with the control. GlintCreate
    // also sets m_glint, so moving or resizing undoes an earlier GlintDelete.
    GlintCreate(Math::Point(pos.x, pos.y + m_dim.y));
}

Math::Point CControl::GetPos()
{
    return m_pos;
}

void CControl::SetDim(Math::Point dim)
{
    // The new size is stored first because GlintCreate takes the zone's size from m_dim.
    m_dim = dim;
    GlintCreate(Math::Point(m_pos.x, m_pos.y + dim.y));
}

Math::Point CControl::GetDim()
{
    return m_dim;
}

bool CControl::SetState(int state, bool on)
{
    // The argument is a mask, so several flags can change in one call while the others stay.
    if (on)
        m_state |= state;
    else
        m_state &= ~state;
    return true;
}

bool CControl::SetState(int state)
{
    m_state |= state;
    return true;
}

bool CControl::ClearState(int state)
{
    m_state &= ~state;
    return true;
}

bool CControl::TestState(int state)
{
    // With several flags in the mask, one that is set is enough.
    return (m_state & state) != 0;
}

int CControl::GetState()
{
    return m_state;
}

void CControl::SetIcon(int icon)
{
    m_icon = icon;
}

int CControl::GetIcon()
{
    return m_icon;
}

void CControl::SetName(std::string name, bool withTooltip)
{
    std::string::size_type backslash = name.find('\\');
    // Without a backslash the old tooltip stays. With withTooltip false the name is stored whole,
    // backslash included.
    if (withTooltip && backslash != std::string::npos)
    {
        m_tooltip = name.substr(backslash + 1);
        m_name = name.substr(0, backslash);
    }
    else
    {
        m_name = name;
    }
}

std::string CControl::GetName()
{
    return m_name;
}

void CControl::SetTextAlign(Gfx::TextAlign align)
{
    m_textAlign = align;
}

Gfx::TextAlign CControl::GetTextAlign()
{
    return m_textAlign;
}

void CControl::SetFontSize(float size)
{
    m_fontSize = size;
}

float CControl::GetFontSize()
{
    return m_fontSize;
}

void CControl::SetFontStretch(float stretch)
{
    m_fontStretch = stretch;
}

float CControl::GetFontStretch()
{
    return m_fontStretch;
}

void CControl::SetFontType(Gfx::FontType font)
{
    m_fontType = font;
}

Gfx::FontType CControl::GetFontType()
{
    return m_fontType;
}

bool CControl::SetTooltip(std::string name)
{
    m_tooltip = name;
    return true;
}

bool CControl::GetTooltip(Math::Point pos, std::string& text)
{
    // On every false return the caller's text is left untouched.
    if (m_tooltip.empty())
        return false;
    if ((m_state & STATE_VISIBLE) == 0 || (m_state & STATE_ENABLE) == 0 || (m_state & STATE_DEAD) != 0)
        return false;
    if (!Detect(pos))
        return false;
    text = m_tooltip;
    return true;
}

void CControl::SetFocus(bool focus)
{
    m_focus = focus;
}

bool CControl::GetFocus()
{
    return m_focus;
}

bool CControl::Detect(Math::Point pos)
{
    // All four edges belong to the control, so a point on an edge shared by two neighbours lies in
    // both.
    return pos.x >= m_pos.x && pos.x <= m_pos.x + m_dim.x && pos.y >= m_pos.y && pos.y <= m_pos.y + m_dim.y;
}

std::string CControl::GetResourceName(EventType eventType)
{
    std::string text;
    GetResource(RESTEXT_EVENT, eventType, text);
    // The part after the backslash is the tooltip, which Create has already taken; a text without
    // one is returned whole.
    std::string::size_type backslash = text.find('\\');
    if (backslash != std::string::npos)
        text.resize(backslash);
    return text;
}

void CControl::PostAs(const Event& event, EventType type)
{
    // The whole event is copied and just its type replaced, so the receiver still gets the pointer
    // position and button of the event that caused it.
    Event copy = event;
    copy.type = type;
    m_event->AddEvent(copy);
}

// Events ---------------------------------------------------------------------------------------

bool CControl::EventProcess(const Event& event)
{
    if (m_state & STATE_DEAD)
        return true;

    if (event.type == EVENT_FRAME && m_glint)
        GlintFrame(event);

    if (event.type == EVENT_MOUSE_MOVE)
    {
        // GlintFrame runs on frame events, so the pointer position is remembered here for its
        // hover test.
        m_glintMouse = event.mousePos;
        if (Detect(event.mousePos))
        {
            if ((m_state & STATE_ENABLE) && (m_state & STATE_VISIBLE))
                m_engine->SetMouseType(Gfx::ENGINE_MOUSE_HAND);
            // The highlight follows the pointer even on a disabled control, where just the hand
            // pointer is withheld; Draw lets the disabled look win.
            SetState(STATE_HIGHLIGHT);
        }
        else
        {
            ClearState(STATE_HIGHLIGHT);
        }
    }

    if (event.type == EVENT_MOUSE_BUTTON_DOWN && event.mouseButton.button == MOUSE_BUTTON_LEFT)
    {
        if (Detect(event.mousePos))
        {
            // The press is noted whatever the enabled state, and is not consumed: this method
            // returns true throughout, leaving it to the derived classes to post and to stop the
            // event.
            m_capture = true;
            SetState(STATE_PRESS);
        }
    }

    // While the button is held, the pressed look goes when the pointer leaves and comes back when
    // it returns.
    if (event.type == EVENT_MOUSE_MOVE && m_capture)
    {
        if (Detect(event.mousePos))
            SetState(STATE_PRESS);
        else
            ClearState(STATE_PRESS);
    }

    // The release counts wherever the pointer is, otherwise a press dragged off the control would
    // never end.
    if (event.type == EVENT_MOUSE_BUTTON_UP && m_capture && event.mouseButton.button == MOUSE_BUTTON_LEFT)
    {
        m_capture = false;
        ClearState(STATE_PRESS);
    }

    return true;
}

// Glints ---------------------------------------------------------------------------------------

void CControl::GlintCreate(Math::Point ref, bool left, bool up)
{
    // The zone is a quarter of the control, up to a limit: a width of 0.04 gives 0.01, a width of
    // 0.1 would give 0.025 and is cut to 0.0125.
    float offsetX = std::min(m_dim.x * 0.25f, GLINT_MAX_WIDTH);
    float offsetY = std::min(m_dim.y * 0.25f, GLINT_MAX_HEIGHT);

    // The zone reaches inwards from the reference corner, and corner 1 gets the smaller
    // coordinates whichever corner was chosen. GlintFrame interpolates between the two.
    if (left)
    {
        m_glintCorner1.x = ref.x;
        m_glintCorner2.x = ref.x + offsetX;
    }
    else
    {
        m_glintCorner1.x = ref.x - offsetX;
        m_glintCorner2.x = ref.x;
    }

    if (up)
    {
        m_glintCorner1.y = ref.y - offsetY;
        m_glintCorner2.y = ref.y;
    }
    else
    {
        m_glintCorner1.y = ref.y;
        m_glintCorner2.y = ref.y + offsetY;
    }

    m_glint = true;
}

void CControl::GlintDelete()
{
    m_glint = false;
}

void CControl::GlintFrame(const Event& event)
{
    // Returning here or at the next test leaves the progress where it was, so the interval counts
    // just the time in which glints are possible.
    if ((m_state & STATE_GLINT) == 0 || (m_state & STATE_ENABLE) == 0 || (m_state & STATE_VISIBLE) == 0)
        return;
    if (!m_main->GetGlint())
        return;

    // Time builds up whether or not the pointer is over the control, and is reset only when a
    // sparkle is made. A control left alone for two seconds therefore sparkles on the first frame
    // it is hovered.
    m_glintProgress += event.rTime;
    if (m_glintProgress < GLINT_INTERVAL || !Detect(m_glintMouse))
        return;
    if (m_particle == nullptr)
        return;

    Math::Vector pos;
    pos.x = m_glintCorner1.x + (m_glintCorner2.x - m_glintCorner1.x) * Math::Rand();
    pos.y = m_glintCorner1.y + (m_glintCorner2.y - m_glintCorner1.y) * Math::Rand();
    pos.z = 0.0f;
    Math::Point dim;
    dim.x = (Math::Rand() * 15.0f + 15.0f) / 640.0f;
    // Dividing by 0.75 keeps the sparkle square on a 4:3 screen. A random value of 0.5 gives 22.5
    // / 640, about 0.035 wide and 0.047 high.
    dim.y = dim.x / 0.75f;
    m_particle->CreateParticle(pos, Math::Vector(0.0f, 0.0f, 0.0f), dim, Gfx::PARTI_94, 1.0f, 0.0f, 0.0f,
                               Gfx::PARTICLE_SHEET_INTERFACE);
    m_glintProgress = 0.0f;
}

// Drawing --------------------------------------------------------------------------------------

void CControl::Draw()
{
    if ((m_state & STATE_VISIBLE) == 0)
        return;

    m_engine->SetTexture("button1.png");
    m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, WHITE);

    float zoomExt = 1.0f;
    // Icons above 127 come from the third sheet onwards and are drawn smaller inside the face.
    float zoomInt = m_icon <= 127 ? 0.95f : 0.8f;

    // From here to the last state test the face cell is chosen by rising priority, each match
    // replacing the one before. A checked control under the pointer shows cell 0, not 1; if it is
    // also disabled, it shows cell 7. The order of the tests is therefore part of the result.
    int icon = (m_state & STATE_TAB) ? 26 : 2;
    if (m_state & STATE_DEFAULT)
    {
        // This part is larger than the face and must be drawn before it to show as a frame around
        // it.
        DrawPart(23, 1.3f, 0.0f);
        zoomExt *= 1.15f;
        zoomInt *= 1.15f;
    }
    if (m_state & STATE_HIGHLIGHT)
        icon = 1;
    if (m_state & STATE_CHECK)
        icon = (m_state & STATE_TAB) ? 27 : 0;
    if (m_state & STATE_PRESS)
    {
        icon = 3;
        zoomInt *= 0.9f;
    }
    if ((m_state & STATE_ENABLE) == 0)
        icon = 7;
    if (m_state & STATE_DEAD)
        icon = 17;
    // The last test beats even the dead look. It changes the sheet too, so cell 3 is then read
    // from another texture than the pressed cell 3.
    if (m_state & STATE_OKAY)
    {
        m_engine->SetTexture("button3.png");
        icon = 3;
    }

    // A control with a name shows text and no icon. Its face is drawn at zoom 1, so the
    // enlargement for STATE_DEFAULT affects icon controls alone.
    if (!m_name.empty())
    {
        // The value 0.03125 is a quarter of a cell: that much of the picture at each end keeps its
        // shape while the middle stretches.
        DrawPart(icon, 1.0f, 0.03125f);
        if (m_state & STATE_DEAD)
            return;

        Gfx::CText* text = m_engine->GetText();
        Math::Point pos;
        pos.y = m_pos.y + m_dim.y / 2.0f - text->GetHeight(m_fontType, m_fontSize) / 2.0f;
        // The x passed on is the anchor for the alignment: left and right text stand half the
        // control's height in from their edge, and centred text uses the middle.
        if (m_textAlign == Gfx::TEXT_ALIGN_LEFT)
            pos.x = m_pos.x + m_dim.y / 2.0f;
        else if (m_textAlign == Gfx::TEXT_ALIGN_RIGHT)
            pos.x = m_pos.x + m_dim.x - m_dim.y / 2.0f;
        else
            pos.x = m_pos.x + m_dim.x / 2.0f;
        text->DrawText(m_name, m_fontType, m_fontSize, pos, m_dim.x, m_textAlign, 0, BLACK);
    }
    else
    {
        DrawPart(icon, zoomExt, 0.03125f);
        if (m_state & STATE_DEAD)
            return;

        // The icon's sheet is chosen after the face is drawn, because the call may replace the
        // texture the face needs.
        int cell = SetButtonTextureForIcon(m_icon);
        m_engine->SetState(Gfx::ENGINE_STATE_TEX_WHITE_CLEAR, WHITE);
        if (cell != -1)
            DrawPart(cell, zoomInt, 0.0f);
    }
}

int CControl::SetButtonTextureForIcon(int icon)
{
    if (icon < 0)
        return -1;
    const int perSheet = CELLS_PER_ROW * CELLS_PER_ROW;
    static const char* const SHEETS[] = { nullptr, "button2.png", "button3.png", "text.png" };
    // Each sheet holds 64 cells: icon 70 is cell 6 of "button2.png", icon 130 cell 2 of
    // "button3.png". Sheet 0 has no entry, so the texture already set stays in use. Higher numbers
    // stay on the last sheet.
    int sheet = std::min(icon / perSheet, 3);
    if (SHEETS[sheet] != nullptr)
        m_engine->SetTexture(SHEETS[sheet]);
    return icon - sheet * perSheet;
}

void CControl::CellTexCoords(int column, int row, Math::Point& uv1, Math::Point& uv2)
{
    // Column 2, row 1 gives u from 0.251953125 to 0.373046875 and v from 0.126953125 to
    // 0.248046875.
    uv1.x = column * CELL_SIZE + CELL_INSET;
    uv1.y = row * CELL_SIZE + CELL_INSET;
    uv2.x = (column + 1) * CELL_SIZE - CELL_INSET;
    uv2.y = (row + 1) * CELL_SIZE - CELL_INSET;
}

void CControl::DrawPart(int icon, float zoom, float ex)
{
    Math::Point p1 = m_pos;
    Math::Point p2(m_pos.x + m_dim.x, m_pos.y + m_dim.y);
    if ((m_state & STATE_TAB) && (m_state & STATE_CHECK))
        p2.y += CHECKED_TAB_RAISE;

    // The rectangle is scaled about its centre, so it stays in place: at zoom 1.3 a width of 0.1
    // becomes 0.13, with 0.015 more on each side. The raise of a checked tab is included before
    // scaling.
    Math::Point c((p1.x + p2.x) / 2.0f, (p1.y + p2.y) / 2.0f);
    p1.x = c.x + (p1.x - c.x) * zoom;
    p1.y = c.y + (p1.y - c.y) * zoom;
    p2.x = c.x + (p2.x - c.x) * zoom;
    p2.y = c.y + (p2.y - c.y) * zoom;

    Math::Point uv1, uv2;
    // Cells are numbered row by row: cell 23 is column 7, row 2.
    CellTexCoords(icon % CELLS_PER_ROW, icon / CELLS_PER_ROW, uv1, uv2);

    DrawIcon(p1, Math::Point(p2.x - p1.x, p2.y - p1.y), uv1, uv2, ex);
}

void CControl::DrawIcon(Math::Point pos, Math::Point dim, Math::Point uv1, Math::Point uv2, float ex)
{
    Gfx::CDevice* device = m_engine->GetDevice();

    // Without end pieces a single stretched quad is enough. The lower vertices take uv2.y because
    // v grows downwards in the picture while y grows upwards on screen.
    if (ex == 0.0f)
    {
        Gfx::Vertex vertex[4] = {
            InterfaceVertex(pos.x, pos.y, uv1.x, uv2.y),
            InterfaceVertex(pos.x, pos.y + dim.y, uv1.x, uv1.y),
            InterfaceVertex(pos.x + dim.x, pos.y, uv2.x, uv2.y),
            InterfaceVertex(pos.x + dim.x, pos.y + dim.y, uv2.x, uv1.y),
        };
        device->DrawPrimitive(Gfx::PRIMITIVE_TRIANGLE_STRIP, vertex, 4, WHITE);
        m_engine->AddStatisticTriangle(2);
        return;
    }

    Gfx::Vertex vertex[8];
    if (dim.x >= dim.y)
    {
        // Horizontal strip: the end pieces keep the texture's proportions on screen.
        float end = dim.y * ex / (uv2.y - uv1.y);
        // Positions and texture coordinates are cut at matching places, so only the middle piece
        // stretches. A cell picture with ex 0.03125 on a strip 0.04 high gets ends of 0.04 *
        // 0.03125 / 0.12109375, about 0.0103.
        const float x[4] = { pos.x, pos.x + end, pos.x + dim.x - end, pos.x + dim.x };
        const float u[4] = { uv1.x, uv1.x + ex, uv2.x - ex, uv2.x };
        for (int i = 0; i < 4; ++i)
        {
            vertex[i * 2] = InterfaceVertex(x[i], pos.y, u[i], uv2.y);
            vertex[i * 2 + 1] = InterfaceVertex(x[i], pos.y + dim.y, u[i], uv1.y);
        }
    }
    else
    {
        // In an upright strip the end pieces lie below and above, and their height follows from
        // the width instead.
        float end = dim.x * ex / (uv2.x - uv1.x);
        const float y[4] = { pos.y, pos.y + end, pos.y + dim.y - end, pos.y + dim.y };
        const float v[4] = { uv2.y, uv2.y - ex, uv1.y + ex, uv1.y };
        for (int i = 0; i < 4; ++i)
        {
            // The right vertex comes before the left so that the triangles wind the same way as in
            // the horizontal strip.
            vertex[i * 2] = InterfaceVertex(pos.x + dim.x, y[i], uv2.x, v[i]);
            vertex[i * 2 + 1] = InterfaceVertex(pos.x, y[i], uv1.x, v[i]);
        }
    }
    device->DrawPrimitive(Gfx::PRIMITIVE_TRIANGLE_STRIP, vertex, 8, WHITE);
    // A strip of eight vertices makes six triangles, two for each of the three pieces.
    m_engine->AddStatisticTriangle(6);
}

void CControl::DrawIcon(Math::Point pos, Math::Point dim, Math::Point uv1, Math::Point uv2, Math::Point corner,
                        float ex)
{
    Gfx::CDevice* device = m_engine->GetDevice();

    // Corners are limited to half the size so that opposite ones cannot overlap: a width of 0.02
    // cuts a corner of 0.015625 to 0.01.
    corner.x = std::min(corner.x, dim.x / 2.0f);
    corner.y = std::min(corner.y, dim.y / 2.0f);

    // Here the corner size on screen is given by the caller and does not depend on ex, the
    // corner's share of the texture. The four cuts on each axis make nine pieces, of which the
    // corners keep their size.
    const float x[4] = { pos.x, pos.x + corner.x, pos.x + dim.x - corner.x, pos.x + dim.x };
    const float u[4] = { uv1.x, uv1.x + ex, uv2.x - ex, uv2.x };
    const float y[4] = { pos.y, pos.y + corner.y, pos.y + dim.y - corner.y, pos.y + dim.y };
    const float v[4] = { uv2.y, uv2.y - ex, uv1.y + ex, uv1.y };

    // Three strips of eight vertices: the bottom row, the middle row, the top row.
    for (int row = 0; row < 3; ++row)
    {
        Gfx::Vertex vertex[8];
        for (int i = 0; i < 4; ++i)
        {
            vertex[i * 2] = InterfaceVertex(x[i], y[row], u[i], v[row]);
            // The upper edge of one row is the lower edge of the next, with the same coordinates,
            // so no gap opens between the strips.
            vertex[i * 2 + 1] = InterfaceVertex(x[i], y[row + 1], u[i], v[row + 1]);
        }
        device->DrawPrimitive(Gfx::PRIMITIVE_TRIANGLE_STRIP, vertex, 8, WHITE);
        m_engine->AddStatisticTriangle(6);
    }
}

void CControl::DrawWarning(Math::Point pos, Math::Point dim)
{
    m_engine->SetTexture("button2.png");
    m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, WHITE);

    const Math::Point uv1(0.251953125f, 0.814453125f);
    const Math::Point uv2(0.623046875f, 0.873046875f);

    // The stripe picture is long and low, so it is tiled to limit stretching. An area of 0.2 by
    // 0.04 gets four tiles of 0.1 by 0.02; one less than four times as wide as high gets two tiles
    // on top of each other.
    if (dim.x >= dim.y * 4.0f)
    {
        Math::Point half(dim.x / 2.0f, dim.y / 2.0f);
        DrawIcon(pos, half, uv1, uv2);
        DrawIcon(Math::Point(pos.x + half.x, pos.y), half, uv1, uv2);
        DrawIcon(Math::Point(pos.x, pos.y + half.y), half, uv1, uv2);
        DrawIcon(Math::Point(pos.x + half.x, pos.y + half.y), half, uv1, uv2);
    }
    else
    {
        Math::Point half(dim.x, dim.y / 2.0f);
        DrawIcon(pos, half, uv1, uv2);
        DrawIcon(Math::Point(pos.x, pos.y + half.y), half, uv1, uv2);
    }
}

void CControl::DrawShadow(Math::Point pos, Math::Point dim, float deep)
{
    m_engine->SetTexture("button2.png");
    m_engine->SetState(Gfx::ENGINE_STATE_TEX_WHITE_CLEAR, WHITE);

    // The shadow moves right and down and grows a little. A depth of 1 shifts it by 0.0075 and
    // 0.015 and adds 0.00375 to the width and 0.005 to the height.
    pos.x += deep * 0.01f * 0.75f;
    pos.y -= deep * 0.015f;
    dim.x += deep * 0.005f * 0.75f;
    dim.y += deep * 0.005f;

    // Fixed corners keep the shadow's border equally wide on small and large controls. This call
    // leaves its own texture and state set, so callers must set theirs before drawing the face.
    DrawIcon(pos, dim, Math::Point(0.751953125f, 0.126953125f), Math::Point(0.873046875f, 0.248046875f),
             Math::Point(0.015625f, 0.020833334f), 0.0234375f);
}

} // namespace Ui
