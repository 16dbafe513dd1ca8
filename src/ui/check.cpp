// The check box.
#include "ui/check.h"

#include "graphics/engine/engine.h"

namespace Ui
{

namespace
{

const Gfx::Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);
const Gfx::Color BLACK(0.0f, 0.0f, 0.0f, 1.0f);

//! The box is a square on screen: 0.75 of the height wide in interface units of a 4:3 window
const float BOX_ASPECT = 0.75f;

} // namespace

CCheck::CCheck() = default;

CCheck::~CCheck() = default;

bool CCheck::Create(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    CControl::Create(pos, dim, icon, eventType);
    // The name comes from the stored m_eventType, so it also works when the base had to replace
    // EVENT_NULL.
    SetName(GetResourceName(m_eventType));
    return true;
}

bool CCheck::EventProcess(const Event& event)
{
    // A hidden box still passes events to the base, which is why the click test below asks for
    // STATE_VISIBLE itself.
    if (m_state & STATE_DEAD)
        return true;

    CControl::EventProcess(event);

    if (event.type == EVENT_MOUSE_BUTTON_DOWN && event.mouseButton.button == MOUSE_BUTTON_LEFT &&
        (m_state & STATE_VISIBLE) && (m_state & STATE_ENABLE) && Detect(event.mousePos))
    {
        PostAs(event, m_eventType);
        return false;
    }
    return true;
}

void CCheck::Draw()
{
    if ((m_state & STATE_VISIBLE) == 0)
        return;

    // The box is the control's rectangle narrowed to a square; the name follows it.
    Math::Point dim = m_dim;
    // DrawPart reads m_dim, so the field itself is narrowed while the box is drawn. A control 0.04
    // high gets a box 0.03 wide.
    m_dim.x = m_dim.y * BOX_ASPECT;

    if (m_state & STATE_SHADOW)
        DrawShadow(m_pos, m_dim);

    m_engine->SetTexture("button1.png");
    m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, WHITE);

    float zoomExt = 1.0f;
    float zoomInt = 0.95f;
    if (m_state & STATE_DEFAULT)
    {
        // The default frame is drawn first so that it lies behind the box. Box and mark then grow
        // by 1.15, the mark to 0.95 * 1.15 = 1.0925.
        DrawPart(23, 1.3f, 0.0f);
        zoomExt = 1.15f;
        zoomInt = 1.0925f;
    }

    int icon = 2;
    // Each later test overrides the earlier ones: dead beats disabled, disabled beats pressed,
    // pressed beats highlighted.
    if (m_state & STATE_HIGHLIGHT)
        icon = 1;
    if (m_state & STATE_PRESS)
    {
        icon = 3;
        zoomInt *= 0.9f;
    }
    if ((m_state & STATE_ENABLE) == 0)
        icon = 7;
    if (m_state & STATE_DEAD)
        icon = 17;
    DrawPart(icon, zoomExt, 0.0f);

    if ((m_state & STATE_DEAD) == 0)
    {
        m_engine->SetState(Gfx::ENGINE_STATE_TEX_WHITE_CLEAR, WHITE);
        if (m_state & STATE_CHECK)
            DrawPart(16, zoomInt, 0.0f);
    }

    // The full size has to be back before any return from here on, since Detect uses it for clicks
    // on the name.
    m_dim = dim;
    if (m_state & STATE_DEAD)
        return;

    Gfx::CText* text = m_engine->GetText();
    Math::Point pos;
    // The name starts 1.11 heights from the left edge, clear of the box that ends at 0.75: for a
    // height of 0.045, at 0.05 against 0.03375.
    pos.x = m_pos.x + m_dim.y / 0.9f;
    pos.y = m_pos.y + m_dim.y / 2.0f - text->GetHeight(m_fontType, m_fontSize) / 2.0f;
    text->DrawText(m_name, m_fontType, m_fontSize, pos, m_dim.x, Gfx::TEXT_ALIGN_LEFT, 0, BLACK);
}

} // namespace Ui
