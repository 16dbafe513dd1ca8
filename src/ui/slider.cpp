// The slider.
#include "ui/slider.h"

#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "math/func.h"

namespace Ui
{

namespace
{

// Holds a position from 0 to 1 along a lying or upright bar and converts it to the owner's range
// only in the value and step accessors. The rectangle's proportions choose the direction and
// whether there are end buttons; MoveAdjust settles both before anything is placed. Pointer input
// goes through PositionAt, button clicks through Step, and both post m_eventType, while the
// setters post nothing. SetLimit has to come before SetVisibleValue and SetArrowStep, which divide
// by the range.
const Gfx::Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);

//! Length of the thumb along the slider, and half of it: where the pointer holds it
const float THUMB_LENGTH = 0.015625f;
const float THUMB_HALF = 0.0078125f;
//! Thickness of the track across a vertical and a horizontal slider
const float TRACK_WIDTH = 0.0078125f;
const float TRACK_HEIGHT = 0.0104167f;
//! Buttons fit when the long side is at least this many times the short one
const float BUTTONS_RATIO = 4.0f;

enum Kind
{
    TRACK = 0,
    DISABLED_TRACK = 1,
    THUMB = 2,
};

} // namespace

CSlider::CSlider() = default;

CSlider::~CSlider() = default;

bool CSlider::Create(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    CControl::Create(pos, dim, icon, eventType);
    MoveAdjust();
    return true;
}

void CSlider::SetPos(Math::Point pos)
{
    CControl::SetPos(pos);
    MoveAdjust();
}

void CSlider::SetDim(Math::Point dim)
{
    CControl::SetDim(dim);
    MoveAdjust();
}

// The distance the thumb's lower or left edge can cover. A lying slider of 0.3 by 0.04 has buttons
// 0.03 wide, which leaves 0.3 - 0.06 - 0.015625 = 0.224375.
float CSlider::Travel()
{
    const float length = m_horizontal ? m_dim.x : m_dim.y;
    return length - m_marginButton * 2.0f - THUMB_LENGTH;
}

void CSlider::MoveAdjust()
{
    // A square counts as upright.
    m_horizontal = m_dim.x > m_dim.y;

    const bool buttons = m_horizontal ? m_dim.x >= m_dim.y * BUTTONS_RATIO : m_dim.y >= m_dim.x * BUTTONS_RATIO;
    if (!buttons)
    {
        m_buttons.Delete();
        m_marginButton = 0.0f;
    }
    else
    {
        // Existing buttons are only moved. A new pair takes the shadow flag from m_state, because
        // SetState could not reach it before it existed.
        if (!m_buttons.Exist())
        {
            m_buttons.Create(m_horizontal ? 55 : 49, m_horizontal ? 48 : 50);
            m_buttons.SetState(STATE_SHADOW, (m_state & STATE_SHADOW) != 0);
        }

        // The factor 0.75 makes the buttons square on a 4:3 screen: a height of 0.04 gives a width
        // of 0.03, and the reverse when upright.
        m_marginButton = m_horizontal ? m_dim.y * 0.75f : m_dim.x / 0.75f;
        const float m = m_marginButton;
        CButton* first = m_buttons.First();
        CButton* second = m_buttons.Second();
        if (m_horizontal)
        {
            first->SetPos(m_pos);
            first->SetDim(Math::Point(m, m_dim.y));
            second->SetPos(Math::Point(m_pos.x + m_dim.x - m, m_pos.y));
            second->SetDim(Math::Point(m, m_dim.y));
        }
        else
        {
            // Screen y grows upward, so the first button lies at the top.
            first->SetPos(Math::Point(m_pos.x, m_pos.y + m_dim.y - m));
            first->SetDim(Math::Point(m_dim.x, m));
            second->SetPos(m_pos);
            second->SetDim(Math::Point(m_dim.x, m));
        }
    }
    AdjustGlint();
}

void CSlider::AdjustGlint()
{
    // This is the thumb's lower or left edge; the upright case adds the thumb's length to reach
    // its upper edge.
    const float along = m_marginButton + Travel() * m_visibleValue;
    if (m_horizontal)
        GlintCreate(Math::Point(m_pos.x + along, m_pos.y + m_dim.y));
    else
        GlintCreate(Math::Point(m_pos.x, m_pos.y + along + THUMB_LENGTH));
}

bool CSlider::SetState(int state, bool on)
{
    // Only a mask with one of these two flags is passed on to the buttons; hiding the slider does
    // not touch them, since Draw and EventProcess check STATE_VISIBLE themselves.
    if (state & (STATE_ENABLE | STATE_SHADOW))
        m_buttons.SetState(state, on);
    return CControl::SetState(state, on);
}

bool CSlider::SetState(int state)
{
    return SetState(state, true);
}

bool CSlider::ClearState(int state)
{
    return SetState(state, false);
}

float CSlider::PositionAt(Math::Point pointer)
{
    // A slider too short for its buttons and thumb has no travel: the thumb stays where it is
    // rather than taking a position that is not a number.
    const float travel = Travel();
    if (travel <= 0.0f)
        return m_visibleValue;
    // The inverse of the thumb's placement, aimed at its centre: from x 0.1 with a margin of 0.03,
    // a pointer at 0.25 gives along = 0.12 and (0.12 - 0.0078125) / 0.224375 = 0.5.
    const float along = m_horizontal ? pointer.x - (m_pos.x + m_marginButton) : pointer.y - (m_pos.y + m_marginButton);
    return Math::Clamp((along - THUMB_HALF) / travel, 0.0f, 1.0f);
}

void CSlider::Step(const Event& event, float step)
{
    // An empty range leaves the step at 0, and the buttons then do nothing.
    if (m_step <= 0.0f)
        return;
    m_visibleValue = Math::Clamp(m_visibleValue + step, 0.0f, 1.0f);
    AdjustGlint();
    PostAs(event, m_eventType);
}

bool CSlider::EventProcess(const Event& event)
{
    // A hidden slider consumes nothing and lets the event go on.
    if ((m_state & STATE_VISIBLE) == 0)
        return true;

    CControl::EventProcess(event);

    // During a drag the buttons are passed over, so that crossing them does not break it off.
    if (!m_capture && !m_buttons.EventProcess(event))
        return false;

    // The top button of an upright slider raises the value, the left one of a lying slider lowers it.
    if (event.type == m_buttons.FirstEvent() && event.type != EVENT_NULL)
        Step(event, m_horizontal ? -m_step : m_step);
    if (event.type == m_buttons.SecondEvent() && event.type != EVENT_NULL)
        Step(event, m_horizontal ? m_step : -m_step);

    if (event.type == EVENT_MOUSE_BUTTON_DOWN && event.mouseButton.button == MOUSE_BUTTON_LEFT &&
        (m_state & STATE_VISIBLE) && (m_state & STATE_ENABLE) && Detect(event.mousePos))
    {
        // A press centres the thumb under the pointer at once, even when it lands on the thumb,
        // and posts the event whether or not the value changed.
        m_visibleValue = PositionAt(event.mousePos);
        AdjustGlint();
        PostAs(event, m_eventType);
        m_capture = true;
    }

    if (event.type == EVENT_MOUSE_MOVE && m_capture)
    {
        // The position follows the pointer itself, not its movement since the press; beyond an end
        // it is clamped there.
        float value = PositionAt(event.mousePos);
        if (value != m_visibleValue)
        {
            m_visibleValue = value;
            AdjustGlint();
            PostAs(event, m_eventType);
        }
    }

    if (event.type == EVENT_MOUSE_BUTTON_UP && event.mouseButton.button == MOUSE_BUTTON_LEFT && m_capture)
        m_capture = false;

    if (event.type == EVENT_MOUSE_WHEEL && Detect(event.mousePos))
    {
        // The notch returns through the queue as a button click, so without buttons the wheel has
        // no effect.
        if (m_buttons.Exist())
            PostAs(event, event.mouseWheel.dir == WHEEL_UP ? m_buttons.FirstEvent() : m_buttons.SecondEvent());
    }

    return true;
}

void CSlider::Draw()
{
    if ((m_state & STATE_VISIBLE) == 0)
        return;

    if (m_buttons.Exist())
        m_buttons.First()->Draw();

    const float m = m_marginButton;
    const float travel = Travel();
    Math::Point pos, dim;
    if (m_horizontal)
    {
        // The track starts and ends half a thumb inside the margins, so its ends meet the thumb's
        // centre at positions 0 and 1.
        pos = Math::Point(m_pos.x + m + THUMB_HALF, m_pos.y + (m_dim.y - TRACK_HEIGHT) / 2.0f);
        dim = Math::Point(m_dim.x - m * 2.0f - THUMB_LENGTH, TRACK_HEIGHT);
    }
    else
    {
        pos = Math::Point(m_pos.x + (m_dim.x - TRACK_WIDTH) / 2.0f, m_pos.y + m + THUMB_HALF);
        dim = Math::Point(TRACK_WIDTH, m_dim.y - m * 2.0f - THUMB_LENGTH);
    }
    if (m_state & STATE_SHADOW)
        DrawShadow(Math::Point(pos.x - 0.00375f, pos.y + 0.005f), dim);
    const bool enabled = (m_state & STATE_ENABLE) != 0;
    DrawVertex(pos, dim, enabled ? TRACK : DISABLED_TRACK);

    if (enabled)
    {
        if (m_horizontal)
        {
            pos = Math::Point(m_pos.x + m + travel * m_visibleValue, m_pos.y);
            dim = Math::Point(THUMB_LENGTH, m_dim.y);
        }
        else
        {
            pos = Math::Point(m_pos.x, m_pos.y + m + travel * m_visibleValue);
            dim = Math::Point(m_dim.x, THUMB_LENGTH);
        }
        DrawShadow(pos, dim, 0.7f);
        DrawVertex(pos, dim, THUMB);
    }

    if (m_buttons.Exist())
        m_buttons.Second()->Draw();

    Gfx::CText* text = m_engine->GetText();
    // The cast cuts the fraction off: 7.9 is shown as 7.
    const std::string value = StrUtils::Format("%d", static_cast<int>(GetVisibleValue()));
    const Gfx::Color black(0.0f, 0.0f, 0.0f, 1.0f);
    // A lying slider shows its number beside its right end in any state; an upright one needs
    // STATE_VALUE, and there the number moves with the thumb.
    if (m_horizontal)
    {
        pos = Math::Point(m_pos.x + m_dim.x + THUMB_LENGTH,
                          m_pos.y + (m_dim.y - text->GetHeight(m_fontType, m_fontSize)) / 2.0f);
        text->DrawText(value, m_fontType, m_fontSize, pos, m_dim.x, Gfx::TEXT_ALIGN_LEFT, 0, black);
    }
    else if (m_state & STATE_VALUE)
    {
        pos = Math::Point(m_pos.x + m_dim.x + 0.00625f, m_pos.y + m - 0.0083333f + travel * m_visibleValue);
        text->DrawText(value, m_fontType, m_fontSize, pos, 0.078125f, Gfx::TEXT_ALIGN_RIGHT, 0, black);
    }
}

void CSlider::DrawVertex(Math::Point pos, Math::Point dim, int kind)
{
    Math::Point uv1, uv2;
    if (kind == TRACK)
        CellTexCoords(0, 1, uv1, uv2);
    else if (kind == DISABLED_TRACK)
        CellTexCoords(4, 1, uv1, uv2);
    else
        CellTexCoords(7, m_horizontal ? 1 : 3, uv1, uv2);
    m_engine->SetTexture("button2.png");
    m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, WHITE);
    DrawIcon(pos, dim, uv1, uv2, Math::Point(0.003125f, 0.0041667f), 0.015625f);
}

void CSlider::SetLimit(float min, float max)
{
    // Position and step stay as shares of the range: a position of 0.5 reads 5 in 0..10 and 50
    // once the limits are 0..100.
    m_min = min;
    m_max = max;
}

// In a range of 0..200 the value 50 gives 0.25, and 250 is held at 1.
void CSlider::SetVisibleValue(float value)
{
    // An empty range has one value only: the thumb stays at the start.
    if (m_max == m_min)
        m_visibleValue = 0.0f;
    else
        m_visibleValue = Math::Clamp((value - m_min) / (m_max - m_min), 0.0f, 1.0f);
    AdjustGlint();
}

float CSlider::GetVisibleValue()
{
    return m_min + (m_max - m_min) * m_visibleValue;
}

void CSlider::SetArrowStep(float step)
{
    // Stored as a share of the range: a step of 10 in 0..200 is 0.05. An empty range gives 0
    // instead of a division by zero.
    m_step = m_max == m_min ? 0.0f : step / (m_max - m_min);
}

float CSlider::GetArrowStep()
{
    return (m_max - m_min) * m_step;
}

} // namespace Ui
