// A button of the shortcut bar: an object's picture on a background that shows hover, check
// and press, a pulsing frame while the object is pointed at, and a blinking run mark.
#pragma once

#include "ui/control.h"

namespace Ui
{

//! The icon is the object's picture: a cell number (0 to 63) of "button3.png"
class CShortcut : public CControl
{
public:
    CShortcut();
    ~CShortcut() override;

    //! Frames advance the clock; a left press inside posts the shortcut's event
    bool EventProcess(const Event& event) override;
    //! Drawn whatever STATE_VISIBLE says: the bar shows or deletes its buttons itself
    void Draw() override;

protected:
    //! Cell \a icon of the current texture over the rectangle scaled by \a zoom about its centre
    void DrawVertex(int icon, float zoom);

    float m_time = 0.0f;  // seconds of frames seen: the pulse and the blink follow it
};

} // namespace Ui
