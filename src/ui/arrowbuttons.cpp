// The pair of arrow buttons.
#include "ui/arrowbuttons.h"

namespace Ui
{

namespace
{

//! A button in repeat mode with a fresh event type
CButton* CreateRepeatButton(int icon)
{
    CButton* button = new CButton();
    // EVENT_NULL makes CControl::Create take a type from GetUniqueEventType, which the owner's
    // Create below reads back and stores.
    button->Create(Math::Point(), Math::Point(), icon, EVENT_NULL);
    button->SetRepeat(true);
    return button;
}

} // namespace

void CArrowButtons::Create(int firstIcon, int secondIcon)
{
    // Each button is tested by itself, so a repeated call keeps an existing button with its old
    // icon and event type.
    if (m_first == nullptr)
    {
        m_first.reset(CreateRepeatButton(firstIcon));
        m_firstEvent = m_first->GetEventType();
    }
    if (m_second == nullptr)
    {
        m_second.reset(CreateRepeatButton(secondIcon));
        m_secondEvent = m_second->GetEventType();
    }
}

void CArrowButtons::Delete()
{
    m_first.reset();
    m_second.reset();
}

void CArrowButtons::SetState(int state, bool on)
{
    if (m_first != nullptr)
        m_first->SetState(state, on);
    if (m_second != nullptr)
        m_second->SetState(state, on);
}

bool CArrowButtons::EventProcess(const Event& event)
{
    // A button returns false for an event it consumed, so what the first takes does not reach the
    // second.
    if (m_first != nullptr && !m_first->EventProcess(event))
        return false;
    if (m_second != nullptr && !m_second->EventProcess(event))
        return false;
    return true;
}

} // namespace Ui
