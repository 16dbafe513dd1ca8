// The pair of arrow buttons at the ends of scroll bars, sliders and numeric fields.
#pragma once

#include "ui/button.h"

#include <memory>

namespace Ui
{

//! Two repeat buttons owned by a composite control, each with an event type of its own; the
//! control places them, offers them its events and draws them.
class CArrowButtons
{
public:
    //! Makes the missing ones with their icons
    void Create(int firstIcon, int secondIcon);
    void Delete();
    bool Exist() const { return m_first != nullptr; }

    CButton* First() { return m_first.get(); }
    CButton* Second() { return m_second.get(); }
    EventType FirstEvent() const { return m_firstEvent; }
    EventType SecondEvent() const { return m_secondEvent; }

    //! The same state change on both
    void SetState(int state, bool on);
    //! Offers the event to the first, then the second; false when one consumed it
    bool EventProcess(const Event& event);

private:
    std::unique_ptr<CButton> m_first;
    std::unique_ptr<CButton> m_second;
    EventType m_firstEvent = EVENT_NULL;    // the buttons' event types, stored when they are made
    EventType m_secondEvent = EVENT_NULL;
};

} // namespace Ui
