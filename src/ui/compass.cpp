// The compass.
#include "ui/compass.h"

#include "graphics/core/device.h"
#include "graphics/engine/engine.h"

#include <cmath>

namespace Ui
{

namespace
{

//! The needle's length and half base, as shares of the compass's width
const float NEEDLE_LENGTH = 0.4f;
const float NEEDLE_HALF_BASE = 0.2f;

//! Where the needle's picture lies in "button2.png": the tip, then the two base corners
const Math::Point NEEDLE_TIP_UV(0.376953125f, 0.126953125f);
const Math::Point NEEDLE_BASE1_UV(0.376953125f, 0.248046875f);
const Math::Point NEEDLE_BASE2_UV(0.404296875f, 0.248046875f);

} // namespace

CCompass::CCompass() = default;

CCompass::~CCompass() = default;

bool CCompass::EventProcess(const Event& event)
{
    CControl::EventProcess(event);

    if (event.type == EVENT_MOUSE_BUTTON_DOWN && event.mouseButton.button == MOUSE_BUTTON_LEFT &&
        Detect(event.mousePos))
    {
        PostAs(event, m_eventType);
        return false;
    }
    return true;
}

void CCompass::Draw()
{
    if ((m_state & STATE_VISIBLE) == 0)
        return;

    const Gfx::Color white(1.0f, 1.0f, 1.0f, 1.0f);
    m_engine->SetTexture("button2.png");
    m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, white);

    Math::Point uv1, uv2;
    CellTexCoords(2, 1, uv1, uv2);
    DrawIcon(m_pos, m_dim, uv1, uv2);

    // The needle is laid out in the dial's vertical units and its horizontal offsets scaled by
    // the width over the height, so it keeps its shape on screen; a dial without height
    // has no needle rather than one at infinity.
    if ((m_state & STATE_ENABLE) == 0 || !(m_dim.y > 0.0f))
        return;

    const Math::Point center(m_pos.x + m_dim.x / 2.0f, m_pos.y + m_dim.y / 2.0f);
    const float length = NEEDLE_LENGTH * m_dim.x;
    const float halfBase = NEEDLE_HALF_BASE * m_dim.x;
    const Math::Point local[3] = { Math::Point(0.0f, length), Math::Point(halfBase, -length),
                                   Math::Point(-halfBase, -length) };
    const Math::Point uv[3] = { NEEDLE_TIP_UV, NEEDLE_BASE1_UV, NEEDLE_BASE2_UV };

    const float c = std::cos(m_direction);
    const float s = std::sin(m_direction);
    Gfx::Vertex vertex[3];
    for (int i = 0; i < 3; ++i)
    {
        float x = local[i].x * c - local[i].y * s;
        float y = local[i].x * s + local[i].y * c;
        vertex[i].coord = Math::Vector(center.x + x * m_dim.x / m_dim.y, center.y + y, 0.0f);
        vertex[i].normal = Math::Vector(0.0f, 0.0f, -1.0f);
        vertex[i].texCoord = uv[i];
    }
    m_engine->GetDevice()->DrawPrimitive(Gfx::PRIMITIVE_TRIANGLES, vertex, 3, white);
    m_engine->AddStatisticTriangle(1);
}

void CCompass::SetDirection(float direction)
{
    m_direction = direction;
}

float CCompass::GetDirection()
{
    return m_direction;
}

} // namespace Ui
