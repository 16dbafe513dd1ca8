// The numeric field.
#include "ui/editvalue.h"

#include "common/event.h"
#include "common/stringutils.h"
#include "ui/edit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace Ui
{

namespace
{

//! The field takes a number of up to four characters ("100%")
const int MAX_CHARS = 4;
//! How much of the text is read for the number
const int READ_MAX = 100;
//! The arrows' width as a share of the control's height
const float ARROW_WIDTH = 0.6f;

const int KEY_RETURN = 13;

} // namespace

CEditValue::CEditValue() = default;

CEditValue::~CEditValue()
{
    m_edit.reset();
    m_buttons.Delete();
}

bool CEditValue::Create(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    CControl::Create(pos, dim, icon, eventType);
    GlintDelete();

    m_edit.reset(new CEdit());
    m_edit->Create(pos, dim, 0, EVENT_NULL);
    m_edit->SetMaxChar(MAX_CHARS);

    m_buttons.Create(49, 50);
    MoveAdjust();
    return true;
}

void CEditValue::SetPos(Math::Point pos)
{
    CControl::SetPos(pos);
    MoveAdjust();
}

void CEditValue::SetDim(Math::Point dim)
{
    CControl::SetDim(dim);
    MoveAdjust();
}

void CEditValue::MoveAdjust()
{
    const float arrow = m_dim.y * ARROW_WIDTH;
    if (m_edit != nullptr)
    {
        m_edit->SetPos(m_pos);
        m_edit->SetDim(Math::Point(m_dim.x - arrow, m_dim.y));
    }
    if (m_buttons.Exist())
    {
        const Math::Point dim(arrow, m_dim.y * 0.5f);
        m_buttons.First()->SetPos(Math::Point(m_pos.x + m_dim.x - arrow, m_pos.y + m_dim.y * 0.5f));
        m_buttons.First()->SetDim(dim);
        m_buttons.Second()->SetPos(Math::Point(m_pos.x + m_dim.x - arrow, m_pos.y));
        m_buttons.Second()->SetDim(dim);
    }
}

void CEditValue::SendChange()
{
    m_event->AddEvent(Event(m_eventType));
}

void CEditValue::HiliteValue(const Event& event)
{
    if (m_edit == nullptr)
        return;

    // The percent sign stays out of the selection, so that typing replaces the number only.
    int length = m_edit->GetTextLength();
    if (m_type == EVT_100 && length > 0)
        length--;
    m_edit->SetCursor(length, 0);
    m_edit->SetFocus(true);

    // Every other field gives up its focus.
    Event focus = event;
    focus.type = EVENT_FOCUS;
    focus.customParam = m_edit->GetEventType();
    m_event->AddEvent(focus);
}

void CEditValue::Step(const Event& event, bool up)
{
    float value = GetValue();
    if (up)
        value = std::min(m_maxValue, value + m_stepValue);
    else
        value = std::max(m_minValue, value - m_stepValue);
    SetValue(value, true);
    HiliteValue(event);
}

bool CEditValue::EventProcess(const Event& event)
{
    CControl::EventProcess(event);

    if ((m_state & STATE_VISIBLE) == 0 || (m_state & STATE_ENABLE) == 0)
        return true;

    if (m_edit != nullptr && m_edit->GetFocus() && event.type == EVENT_KEY_DOWN && event.key.key == KEY_RETURN)
    {
        float value = std::max(m_minValue, std::min(m_maxValue, GetValue()));
        SetValue(value, true);
        HiliteValue(event);
    }

    if (m_edit != nullptr)
    {
        if (!m_edit->EventProcess(event))
            return false;
        if (event.type == m_edit->GetEventType())
            SendChange();   // the text changed: the owner reads the value
    }

    if (m_buttons.Exist())
    {
        if (event.type == m_buttons.FirstEvent())
            Step(event, true);
        if (!m_buttons.First()->EventProcess(event))
            return false;
        if (event.type == m_buttons.SecondEvent())
            Step(event, false);
        if (!m_buttons.Second()->EventProcess(event))
            return false;
    }

    if (event.type == EVENT_MOUSE_WHEEL && Detect(event.mousePos))
    {
        Step(event, event.mouseWheel.dir == WHEEL_UP);
        return true;
    }

    return true;
}

void CEditValue::Draw()
{
    if ((m_state & STATE_VISIBLE) == 0)
        return;

    if (m_state & STATE_SHADOW)
        DrawShadow(m_pos, m_dim);

    if (m_edit != nullptr)
        m_edit->Draw();
    if (m_buttons.Exist())
    {
        m_buttons.First()->Draw();
        m_buttons.Second()->Draw();
    }
}

void CEditValue::SetType(EditValueType type)
{
    m_type = type;
}

EditValueType CEditValue::GetType()
{
    return m_type;
}

void CEditValue::SetValue(float value, bool sendEvent)
{
    if (m_edit == nullptr)
        return;

    std::string text;
    if (m_type == EVT_INT)
        text = StrUtils::Format("%d", static_cast<int>(value));
    else if (m_type == EVT_FLOAT)
        text = StrUtils::Format("%.2f", value);
    else
        text = StrUtils::Format("%d%%", static_cast<int>(value * 100.0f));
    m_edit->SetText(text.c_str(), true);

    if (sendEvent)
        SendChange();
}

float CEditValue::GetValue()
{
    if (m_edit == nullptr)
        return 0.0f;

    char text[READ_MAX];
    m_edit->GetText(text, READ_MAX);
    float value = 0.0f;
    if (std::sscanf(text, "%f", &value) != 1)
        value = 0.0f;

    if (m_type == EVT_100)
    {
        // Half a percent more makes a written and read-again percentage stable.
        value = (value + 0.5f) / 100.0f;
        if (value < 0.01f)
            value = 0.0f;
    }
    // "nan", "inf" and numbers beyond a float are no value the field can hold; the owner reads
    // the value after each typed character and would pass it on, or cast it to int.
    if (!std::isfinite(value))
        value = m_minValue;
    return value;
}

void CEditValue::SetStepValue(float step)
{
    m_stepValue = step;
}

float CEditValue::GetStepValue()
{
    return m_stepValue;
}

void CEditValue::SetMinValue(float min)
{
    m_minValue = min;
}

float CEditValue::GetMinValue()
{
    return m_minValue;
}

void CEditValue::SetMaxValue(float max)
{
    m_maxValue = max;
}

float CEditValue::GetMaxValue()
{
    return m_maxValue;
}

} // namespace Ui
