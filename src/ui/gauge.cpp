// The gauge.
#include "ui/gauge.h"

#include "graphics/engine/engine.h"
#include "math/func.h"

namespace Ui
{

namespace
{

//! The filling lies this far inside the frame
const float FILL_INSET_X = 0.0046875f;
const float FILL_INSET_Y = 0.00625f;
//! Each colour's strip of "button2.png" is 16 of its 256 pixels wide
const float STRIP = 16.0f / 256.0f;
const float INSET = 1.0f / 512.0f;

} // namespace

CGauge::CGauge() = default;

CGauge::~CGauge() = default;

bool CGauge::EventProcess(const Event& event)
{
    CControl::EventProcess(event);

    if (event.type == EVENT_MOUSE_BUTTON_DOWN && Detect(event.mousePos))
    {
        PostAs(event, m_eventType);
        return false;
    }
    return true;
}

void CGauge::Draw()
{
    if ((m_state & STATE_VISIBLE) == 0)
        return;

    m_engine->SetTexture("button2.png");
    m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, Gfx::Color(1.0f, 1.0f, 1.0f, 1.0f));

    Math::Point uv1, uv2;
    CellTexCoords(1, 1, uv1, uv2);
    DrawIcon(m_pos, m_dim, uv1, uv2, Math::Point(0.015625f, 0.0208333f), 0.03125f);

    // The window on the strip slides with the level, so the filled share of its picture grows.
    if (m_dim.y > m_dim.x)
    {
        uv1.x = m_icon * STRIP;
        uv2.x = uv1.x + STRIP;
        uv1.y = 0.5f + 0.25f * m_level;
        uv2.y = uv1.y + 0.25f;
    }
    else
    {
        uv1.x = 0.25f + 0.25f * (1.0f - m_level);
        uv2.x = uv1.x + 0.25f;
        uv1.y = (m_icon * 16.0f + 128.0f) / 256.0f;
        uv2.y = uv1.y + STRIP;
    }
    uv1.x += INSET;
    uv1.y += INSET;
    uv2.x -= INSET;
    uv2.y -= INSET;

    DrawIcon(Math::Point(m_pos.x + FILL_INSET_X, m_pos.y + FILL_INSET_Y),
             Math::Point(m_dim.x - FILL_INSET_X * 2.0f, m_dim.y - FILL_INSET_Y * 2.0f), uv1, uv2);
}

void CGauge::SetLevel(float level)
{
    m_level = Math::Clamp(level, 0.0f, 1.0f);
}

float CGauge::GetLevel()
{
    return m_level;
}

} // namespace Ui
