// The vertical scroll bar.
#include "ui/scroll.h"

#include "graphics/engine/engine.h"
#include "math/func.h"

#include <algorithm>

namespace Ui
{

namespace
{

// Turns arrow clicks, wheel notches and drags into a position from 0 to 1 and draws the bar from
// it. Screen y grows upward while the position grows downward, hence the many terms in 1 -
// m_visibleValue. A change of rectangle goes through MoveAdjust, a change of position or ratio
// through AdjustGlint. User input posts m_eventType; the setters post nothing, so an owner can set
// the position without hearing an echo.
const Gfx::Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);

//! Smallest share of the track the thumb keeps, so that it stays big enough to grab
const float MIN_RATIO = 0.1f;
//! Margin between the track and the thumb, and the grip lines on the thumb
const float THUMB_MARGIN = 0.003f;
const float GRIP_SPACING = 0.012f;
const float GRIP_HEIGHT = 0.008f;
const int MAX_GRIPS = 5;

enum Kind
{
    TRACK = 0,
    DISABLED_TRACK = 1,
    THUMB = 2,
    GRIP = 3,
};

} // namespace

CScroll::CScroll() = default;

CScroll::~CScroll() = default;

bool CScroll::Create(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    CControl::Create(pos, dim, icon, eventType);
    MoveAdjust();
    return true;
}

void CScroll::SetPos(Math::Point pos)
{
    CControl::SetPos(pos);
    MoveAdjust();
}

void CScroll::SetDim(Math::Point dim)
{
    CControl::SetDim(dim);
    MoveAdjust();
}

float CScroll::ArrowHeight()
{
    // Dividing by 0.75 makes the button square on a 4:3 screen: a width of 0.03 gives a height of
    // 0.04.
    return m_arrows.Exist() ? m_dim.x / 0.75f : 0.0f;
}

float CScroll::TrackHeight()
{
    return m_dim.y - ArrowHeight() * 2.0f;
}

void CScroll::MoveAdjust()
{
    // Shorter than two squares: no room for arrows
    if (m_dim.x * 2.0f > m_dim.y)
    {
        m_arrows.Delete();
    }
    else
    {
        m_arrows.Create(49, 50);
        const float a = m_dim.x / 0.75f;
        // The first arrow sits at the top: with y 0.2, height 0.4 and a = 0.04 it starts at 0.56,
        // the second at 0.2.
        m_arrows.First()->SetPos(Math::Point(m_pos.x, m_pos.y + m_dim.y - a));
        m_arrows.First()->SetDim(Math::Point(m_dim.x, a));
        m_arrows.Second()->SetPos(m_pos);
        m_arrows.Second()->SetDim(Math::Point(m_dim.x, a));
    }
    AdjustGlint();
}

void CScroll::AdjustGlint()
{
    const float a = ArrowHeight(), t = TrackHeight();
    // This is the thumb's upper edge. With the track from 0.24, t = 0.32, ratio 0.25 and value 0.5
    // it is 0.24 + 0.08 + 0.12 = 0.44.
    const float top = m_pos.y + a + m_visibleRatio * t + t * (1.0f - m_visibleRatio) * (1.0f - m_visibleValue);
    GlintCreate(Math::Point(m_pos.x, top + THUMB_MARGIN));
}

bool CScroll::SetState(int state, bool on)
{
    if (state & STATE_ENABLE)
        m_arrows.SetState(state, on);
    return CControl::SetState(state, on);
}

bool CScroll::SetState(int state)
{
    // The one-argument forms go through the two-argument one, so that the arrows follow them too.
    return SetState(state, true);
}

bool CScroll::ClearState(int state)
{
    return SetState(state, false);
}

void CScroll::Step(const Event& event, float step)
{
    // Until SetArrowStep gives a positive step, arrow clicks move nothing and post nothing.
    if (m_step <= 0.0f)
        return;
    m_visibleValue = Math::Clamp(m_visibleValue + step, 0.0f, 1.0f);
    AdjustGlint();
    PostAs(event, m_eventType);
}

bool CScroll::EventProcess(const Event& event)
{
    CControl::EventProcess(event);

    // The arrows see the event first, except during a drag, when the pointer may cross them
    // without losing the thumb.
    if (!m_capture && !m_arrows.EventProcess(event))
        return false;

    // An arrow's click arrives as an event of its own type. The test against EVENT_NULL keeps a
    // null event from counting as a click.
    if (event.type == m_arrows.FirstEvent() && event.type != EVENT_NULL)
        Step(event, -m_step);
    if (event.type == m_arrows.SecondEvent() && event.type != EVENT_NULL)
        Step(event, m_step);

    const float a = ArrowHeight(), t = TrackHeight();
    // How far the thumb travels: 0 when it fills the track, and no pointer move can shift it
    const float travel = t * (1.0f - m_visibleRatio);

    if (event.type == EVENT_MOUSE_BUTTON_DOWN && event.mouseButton.button == MOUSE_BUTTON_LEFT &&
        (m_state & STATE_VISIBLE) && (m_state & STATE_ENABLE) && Detect(event.mousePos))
    {
        // The same layout as in AdjustGlint, without the drawing margin. A press on the thumb
        // itself leaves the position alone and only starts the drag.
        const float thumbBottom = m_pos.y + a + travel * (1.0f - m_visibleValue);
        const float thumbTop = thumbBottom + m_visibleRatio * t;
        if ((event.mousePos.y < thumbBottom || event.mousePos.y > thumbTop) && travel > 0.0f)
        {
            // The thumb jumps so that its centre lies under the pointer.
            float value = 1.0f - (event.mousePos.y - (m_pos.y + a + m_visibleRatio * t / 2.0f)) / travel;
            m_visibleValue = Math::Clamp(value, 0.0f, 1.0f);
            AdjustGlint();
            PostAs(event, m_eventType);
        }
        // The start of the drag is recorded after a possible jump, so the drag goes on from the
        // new position.
        m_capture = true;
        m_pressPos = event.mousePos;
        m_pressValue = m_visibleValue;
    }

    // A thumb that fills the track has no travel, and the division below would fail.
    if (event.type == EVENT_MOUSE_MOVE && m_capture && travel != 0.0f)
    {
        // Measuring from the press, not from the last move, keeps the thumb at a fixed distance
        // from the pointer. With a travel of 0.24, moving down by 0.06 adds 0.25.
        float value = Math::Clamp(m_pressValue - (event.mousePos.y - m_pressPos.y) / travel, 0.0f, 1.0f);
        if (value != m_visibleValue)
        {
            m_visibleValue = value;
            AdjustGlint();
            PostAs(event, m_eventType);
        }
    }

    // The release ends the drag wherever the pointer is, even outside the bar.
    if (event.type == EVENT_MOUSE_BUTTON_UP && event.mouseButton.button == MOUSE_BUTTON_LEFT && m_capture)
        m_capture = false;

    if (event.type == EVENT_MOUSE_WHEEL && Detect(event.mousePos))
    {
        // The notch comes back through the queue as a click of the arrow.
        if (m_arrows.Exist())
            PostAs(event, event.mouseWheel.dir == WHEEL_UP ? m_arrows.FirstEvent() : m_arrows.SecondEvent());
    }

    return true;
}

void CScroll::Draw()
{
    const float a = ArrowHeight(), t = TrackHeight();
    const bool enabled = (m_state & STATE_ENABLE) != 0;

    DrawVertex(Math::Point(m_pos.x, m_pos.y + a), Math::Point(m_dim.x, t), enabled ? TRACK : DISABLED_TRACK);

    // A document that is wholly visible needs no thumb, and a disabled bar shows none.
    if (m_visibleRatio < 1.0f && enabled)
    {
        const float inner = t - THUMB_MARGIN * 2.0f;
        Math::Point pos(m_pos.x + THUMB_MARGIN,
                        m_pos.y + a + THUMB_MARGIN + inner * (1.0f - m_visibleRatio) * (1.0f - m_visibleValue));
        Math::Point dim(m_dim.x - THUMB_MARGIN * 2.0f, m_visibleRatio * inner);
        DrawVertex(pos, dim, THUMB);

        // The grips cover about 80% of the thumb: a height of 0.0785 gives 5.23, cut to 5, and
        // 0.0314 gives 2. At least one is drawn.
        int grips = std::clamp(static_cast<int>(dim.y * 0.8f / GRIP_SPACING), 1, MAX_GRIPS);
        const float spread = (grips - 1) * GRIP_SPACING;
        Math::Point grip(m_pos.x + THUMB_MARGIN * 2.0f, pos.y + (dim.y - spread - GRIP_HEIGHT) / 2.0f);
        for (int i = 0; i < grips; ++i)
        {
            DrawVertex(grip, Math::Point(m_dim.x - THUMB_MARGIN * 4.0f, GRIP_HEIGHT), GRIP);
            grip.y += GRIP_SPACING;
        }
    }

    if (m_arrows.Exist())
    {
        m_arrows.First()->Draw();
        m_arrows.Second()->Draw();
    }
}

void CScroll::DrawVertex(Math::Point pos, Math::Point dim, int kind)
{
    Math::Point uv1, uv2;
    float ex = 0.03125f;
    if (kind == TRACK)
    {
        m_engine->SetTexture("button2.png");
        CellTexCoords(0, 1, uv1, uv2);
    }
    else if (kind == DISABLED_TRACK)
    {
        m_engine->SetTexture("button2.png");
        CellTexCoords(4, 1, uv1, uv2);
    }
    else if (kind == THUMB)
    {
        m_engine->SetTexture("button1.png");
        CellTexCoords(2, 0, uv1, uv2);
    }
    else
    {
        m_engine->SetTexture("button2.png");
        uv1 = Math::Point(0.408203125f, 0.126953125f);
        uv2 = Math::Point(0.498046875f, 0.154296875f);
        ex = 0.0f;
    }
    m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, WHITE);
    DrawIcon(pos, dim, uv1, uv2, ex);
}

void CScroll::SetVisibleValue(float value)
{
    m_visibleValue = Math::Clamp(value, 0.0f, 1.0f);
    AdjustGlint();
}

float CScroll::GetVisibleValue()
{
    return m_visibleValue;
}

void CScroll::SetVisibleRatio(float ratio)
{
    // A share of 0.02 becomes 0.1; at 1 the travel is 0 and Draw leaves the thumb out.
    m_visibleRatio = Math::Clamp(ratio, MIN_RATIO, 1.0f);
    AdjustGlint();
}

float CScroll::GetVisibleRatio()
{
    return m_visibleRatio;
}

void CScroll::SetArrowStep(float step)
{
    m_step = step;
}

float CScroll::GetArrowStep()
{
    return m_step;
}

} // namespace Ui
