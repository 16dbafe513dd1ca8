// The colour button.
#include "ui/color.h"

#include "graphics/core/device.h"
#include "graphics/engine/engine.h"
#include "ui/button.h"

namespace Ui
{

namespace
{

//! The swatch lies this far inside the button's edges: the face's bevel shows around it
const float SWATCH_INSET_X = 0.0046875f;
const float SWATCH_INSET_Y = 0.00625f;

} // namespace

CColor::CColor() = default;

CColor::~CColor() = default;

bool CColor::Create(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    // The base stores the event type that the name lookup needs, so it runs first.
    CControl::Create(pos, dim, icon, eventType);
    if (icon == -1)
        SetName(GetResourceName(m_eventType));
    return true;
}

bool CColor::EventProcess(const Event& event)
{
    if (m_state & STATE_DEAD)
        return true;

    CControl::EventProcess(event);

    // A frame that posts nothing falls through to the final return and is passed on.
    if (event.type == EVENT_FRAME && m_repeat && m_repeatTimer != 0.0f)
    {
        m_repeatTimer -= event.rTime;
        if (m_repeatTimer <= 0.0f)
        {
            m_repeatTimer = REPEAT_INTERVAL;
            PostAs(event, m_eventType);
            return false;
        }
    }

    if (event.type == EVENT_MOUSE_BUTTON_DOWN && event.mouseButton.button == MOUSE_BUTTON_LEFT &&
        (m_state & STATE_VISIBLE) && (m_state & STATE_ENABLE) && Detect(event.mousePos))
    {
        // The timer is armed on every accepted press, even without m_repeat; the frame test above
        // is what keeps a plain colour button from repeating. The first event goes out at once.
        m_repeatTimer = REPEAT_DELAY;
        PostAs(event, m_eventType);
        return false;
    }

    // Any left release ends the repetition: the colour button keeps no capture of its own.
    if (event.type == EVENT_MOUSE_BUTTON_UP && event.mouseButton.button == MOUSE_BUTTON_LEFT)
        m_repeatTimer = 0.0f;

    return true;
}

void CColor::Draw()
{
    if ((m_state & STATE_VISIBLE) == 0)
        return;

    if (m_state & STATE_SHADOW)
        DrawShadow(m_pos, m_dim);

    // The face and any icon or name come first, because the swatch is painted over them.
    CControl::Draw();

    m_engine->SetTexture("");
    m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, Gfx::Color(1.0f, 1.0f, 1.0f, 1.0f));

    // Both insets count twice: a button 0.05 wide gets a swatch 0.05 - 0.009375 = 0.040625 wide.
    const float x1 = m_pos.x + SWATCH_INSET_X, x2 = m_pos.x + m_dim.x - SWATCH_INSET_X;
    const float y1 = m_pos.y + SWATCH_INSET_Y, y2 = m_pos.y + m_dim.y - SWATCH_INSET_Y;
    Gfx::VertexCol vertex[4];
    // The corners run lower left, upper left, lower right, upper right. A triangle strip needs
    // this zigzag; going round the rectangle would leave part of it unfilled.
    const Math::Vector corners[4] = { Math::Vector(x1, y1, 0.0f), Math::Vector(x1, y2, 0.0f),
                                      Math::Vector(x2, y1, 0.0f), Math::Vector(x2, y2, 0.0f) };
    for (int i = 0; i < 4; ++i)
    {
        vertex[i].coord = corners[i];
        // The same colour, alpha included, goes to all four vertices, so the swatch is flat.
        vertex[i].color = m_color;
    }
    m_engine->GetDevice()->DrawPrimitive(Gfx::PRIMITIVE_TRIANGLE_STRIP, vertex, 4);
    // Four strip vertices make two triangles, and the count reported must match.
    m_engine->AddStatisticTriangle(2);
}

void CColor::SetRepeat(bool repeat)
{
    m_repeat = repeat;
}

bool CColor::GetRepeat()
{
    return m_repeat;
}

void CColor::SetColor(Gfx::Color color)
{
    // Draw reads the colour afresh, so a change shows at the next drawing.
    m_color = color;
}

Gfx::Color CColor::GetColor()
{
    return m_color;
}

} // namespace Ui
