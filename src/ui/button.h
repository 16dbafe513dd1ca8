// The push button: a text or icon button that posts its event on release, on press, or
// repeatedly while held.
#pragma once

#include "ui/control.h"

namespace Ui
{

class CButton : public CControl
{
public:
    CButton();
    ~CButton() override;

    //! A text button (icon -1) takes its event's name
    bool Create(Math::Point pos, Math::Point dim, int icon, EventType eventType) override;

    bool EventProcess(const Event& event) override;
    void Draw() override;

    //! Fire at the press instead of the release
    void SetImmediat(bool immediat);
    bool GetImmediat();
    //! Fire at the press, after 0.4 s and then every 0.1 s while held
    void SetRepeat(bool repeat);
    bool GetRepeat();

protected:
    bool m_capture = false;      // a left press started on the button and is held
    bool m_immediat = false;
    bool m_repeat = false;
    float m_repeatTimer = 0.0f;  // seconds until the next repeated event; 0 none pending
};

//! Seconds a held repeat button waits before its second event, and between the later ones
const float REPEAT_DELAY = 0.4f;
const float REPEAT_INTERVAL = 0.1f;

} // namespace Ui
