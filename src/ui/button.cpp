// The push button.
#include "ui/button.h"

#include "graphics/engine/engine.h"

namespace Ui
{

namespace
{

const Gfx::Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);

//! The hazard stripes reach this far beyond the button on each side
const float WARNING_MARGIN_X = 0.0125f;
const float WARNING_MARGIN_Y = 0.008333334f;

//! The side marks of a text button: their width, and how far they sit from the edges
const float MARK_WIDTH = 0.0046875f;
const float MARK_INSET_X = 0.0078125f;
const float MARK_INSET_Y = 0.010416667f;

} // namespace

CButton::CButton() = default;

CButton::~CButton() = default;

bool CButton::Create(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    // The base call comes first because it replaces EVENT_NULL and stores m_eventType, from which
    // the name is looked up.
    CControl::Create(pos, dim, icon, eventType);
    if (icon == -1)
        SetName(GetResourceName(m_eventType));
    return true;
}

bool CButton::EventProcess(const Event& event)
{
    // Hidden and dead buttons stop here, so neither their highlight nor their repeat timer moves.
    if ((m_state & STATE_VISIBLE) == 0 || (m_state & STATE_DEAD))
        return true;

    // CControl works with a capture flag of its own, which CButton's m_capture hides here. The
    // base clears its flag on release before returning, while the one tested below is still set.
    CControl::EventProcess(event);

    if (event.type == EVENT_FRAME)
    {
        if (m_repeat && m_repeatTimer != 0.0f)
        {
            // The repetition goes on while the button is held, wherever the pointer is.
            m_repeatTimer -= event.rTime;
            // The timer is restarted rather than topped up, so a frame posts at most one event.
            // With frames of 0.15 s the first repetition comes on the third frame after the press,
            // at 0.4 - 0.45 = -0.05.
            if (m_repeatTimer <= 0.0f)
            {
                m_repeatTimer = REPEAT_INTERVAL;
                PostAs(event, m_eventType);
                return false;
            }
        }
        return true;
    }

    if (event.type == EVENT_MOUSE_BUTTON_DOWN && event.mouseButton.button == MOUSE_BUTTON_LEFT &&
        (m_state & STATE_VISIBLE) && (m_state & STATE_ENABLE) && Detect(event.mousePos))
    {
        m_capture = true;
        m_repeatTimer = REPEAT_DELAY;
        if (m_immediat || m_repeat)
            PostAs(event, m_eventType);
        return false;
    }

    if (event.type == EVENT_MOUSE_BUTTON_UP && event.mouseButton.button == MOUSE_BUTTON_LEFT && m_capture)
    {
        // Leaving the button before the release cancels the click. Immediate and repeat buttons
        // have already posted at the press, so they must not post again.
        if (Detect(event.mousePos) && !m_immediat && !m_repeat)
            PostAs(event, m_eventType);
        m_capture = false;
        m_repeatTimer = 0.0f;
    }

    // A release is passed on even after a post, so other controls can end their own presses.
    return true;
}

void CButton::Draw()
{
    if ((m_state & STATE_VISIBLE) == 0)
        return;

    if (m_state & STATE_WARNING)
    {
        Math::Point pos(m_pos.x - WARNING_MARGIN_X, m_pos.y - WARNING_MARGIN_Y);
        Math::Point dim(m_dim.x + WARNING_MARGIN_X * 2.0f, m_dim.y + WARNING_MARGIN_Y * 2.0f);
        // The stripes cast a shadow of their own and must be down before the button's shadow and
        // face, which are drawn over them.
        if (m_state & STATE_SHADOW)
            DrawShadow(pos, dim);
        DrawWarning(pos, dim);
    }

    if (m_state & STATE_SHADOW)
        DrawShadow(m_pos, m_dim);

    CControl::Draw();

    if (m_name.empty() || (m_state & STATE_TAB) || (m_state & STATE_SIMPLE))
        return;

    m_engine->SetTexture("button2.png");
    m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, WHITE);

    const bool enabled = (m_state & STATE_ENABLE) != 0;
    Math::Point dim(MARK_WIDTH, m_dim.y - MARK_INSET_Y * 2.0f);
    float y = m_pos.y + MARK_INSET_Y;
    // The disabled picture of each mark lies 0.0625 further right in the sheet than the enabled
    // one.
    DrawIcon(Math::Point(m_pos.x + MARK_INSET_X, y), dim,
             enabled ? Math::Point(0.501953125f, 0.376953125f) : Math::Point(0.564453125f, 0.376953125f),
             enabled ? Math::Point(0.529296875f, 0.498046875f) : Math::Point(0.591796875f, 0.498046875f));
    // The right mark is placed by its left edge: on a button 0.2 wide at x 0 that is 0.2 -
    // 0.0078125 - 0.0046875 = 0.1875.
    DrawIcon(Math::Point(m_pos.x + m_dim.x - MARK_INSET_X - MARK_WIDTH, y), dim,
             enabled ? Math::Point(0.533203125f, 0.376953125f) : Math::Point(0.595703125f, 0.376953125f),
             enabled ? Math::Point(0.560546875f, 0.498046875f) : Math::Point(0.623046875f, 0.498046875f));
}

void CButton::SetImmediat(bool immediat)
{
    m_immediat = immediat;
}

bool CButton::GetImmediat()
{
    return m_immediat;
}

void CButton::SetRepeat(bool repeat)
{
    m_repeat = repeat;
}

bool CButton::GetRepeat()
{
    return m_repeat;
}

} // namespace Ui
