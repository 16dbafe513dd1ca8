// The shortcut button.
#include "ui/shortcut.h"

#include "graphics/engine/engine.h"

#include <cmath>

namespace Ui
{

namespace
{

//! Pictures 6 and 7 fill their whole cell and have no background
const int FIRST_UNFRAMED_ICON = 6;
const int LAST_UNFRAMED_ICON = 7;
//! The background is drawn a little inside the button's edges
const float BACKGROUND_ZOOM = 0.95f;
//! The pulse frame of a pointed-at object, in "button2.png"
const Math::Point PULSE_UV1(0.689453125f, 0.876953125f);
const Math::Point PULSE_UV2(0.748046875f, 0.935546875f);
//! Radians of the pulse per second: a beat of about 0.8 s between 0.8 and 1.0 of the size
const float PULSE_SPEED = 8.0f;
//! The run mark blinks with this period and shows from this moment of each period on
const float RUN_BLINK_PERIOD = 0.7f;
const float RUN_BLINK_ON = 0.3f;

} // namespace

CShortcut::CShortcut() = default;

CShortcut::~CShortcut() = default;

bool CShortcut::EventProcess(const Event& event)
{
    CControl::EventProcess(event);

    if (event.type == EVENT_FRAME)
        m_time += event.rTime;

    if (event.type == EVENT_MOUSE_BUTTON_DOWN && event.mouseButton.button == MOUSE_BUTTON_LEFT &&
        Detect(event.mousePos))
    {
        PostAs(event, m_eventType);
        return false;
    }
    return true;
}

void CShortcut::DrawVertex(int icon, float zoom)
{
    Math::Point center(m_pos.x + m_dim.x / 2.0f, m_pos.y + m_dim.y / 2.0f);
    Math::Point p1(center.x + zoom * (m_pos.x - center.x), center.y + zoom * (m_pos.y - center.y));
    Math::Point p2(center.x + zoom * (m_pos.x + m_dim.x - center.x), center.y + zoom * (m_pos.y + m_dim.y - center.y));

    Math::Point uv1, uv2;
    CellTexCoords(icon % 8, icon / 8, uv1, uv2);
    DrawIcon(p1, Math::Point(p2.x - p1.x, p2.y - p1.y), uv1, uv2);
}

void CShortcut::Draw()
{
    const Gfx::Color white(1.0f, 1.0f, 1.0f, 1.0f);

    // Later states win: highlight, then checked, then pressed.
    int background = 0;
    int mode = Gfx::ENGINE_STATE_TEX_WHITE_CLEAR;
    float zoom = 0.8f;
    if (m_state & STATE_HIGHLIGHT)
    {
        background = 4;
        mode = Gfx::ENGINE_STATE_DEFAULT;
        zoom = 0.9f;
    }
    if (m_state & STATE_CHECK)
    {
        background = 1;
        mode = Gfx::ENGINE_STATE_DEFAULT;
        zoom = 0.8f;
    }
    if (m_state & STATE_PRESS)
    {
        background = 1;
        mode = Gfx::ENGINE_STATE_DEFAULT;
        zoom = 1.0f;
    }
    if (m_icon >= FIRST_UNFRAMED_ICON && m_icon <= LAST_UNFRAMED_ICON)
    {
        background = -1;
        zoom = 1.0f;
    }

    m_engine->SetTexture("button3.png");
    if (background != -1)
    {
        m_engine->SetState(mode, white);
        DrawVertex(background, BACKGROUND_ZOOM);
    }
    m_engine->SetState(Gfx::ENGINE_STATE_TEX_BLACK_CLEAR, white);
    DrawVertex(m_icon, zoom);

    if (m_state & STATE_FRAME)
    {
        m_engine->SetTexture("button2.png");
        m_engine->SetState(Gfx::ENGINE_STATE_TEX_WHITE_CLEAR, white);
        float z = std::sin(m_time * PULSE_SPEED) * 0.1f + 0.9f;
        Math::Point dim(m_dim.x * z, m_dim.y * z);
        Math::Point pos(m_pos.x + (m_dim.x - dim.x) / 2.0f, m_pos.y + (m_dim.y - dim.y) / 2.0f);
        DrawIcon(pos, dim, PULSE_UV1, PULSE_UV2);
    }

    if ((m_state & STATE_RUN) && std::fmod(m_time, RUN_BLINK_PERIOD) >= RUN_BLINK_ON)
    {
        m_engine->SetTexture("button3.png");
        m_engine->SetState(Gfx::ENGINE_STATE_TEX_WHITE_CLEAR, white);
        Math::Point uv1, uv2;
        CellTexCoords(5, 0, uv1, uv2);
        DrawIcon(m_pos, m_dim, uv1, uv2);
    }
}

} // namespace Ui
