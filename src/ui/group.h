// The decorative group: a frame, background, separator or picture chosen by its icon.
#pragma once

#include "ui/control.h"

namespace Ui
{

class CGroup : public CControl
{
public:
    CGroup();
    ~CGroup() override;

    //! A group without icon (-1) carries its event's name, though it never draws it
    bool Create(Math::Point pos, Math::Point dim, int icon, EventType eventType) override;

    //! Ignores every event
    bool EventProcess(const Event& event) override;
    void Draw() override;

private:
    //! The mouse pictures of icons 12 to 16: a dark copy up left, a light copy down right
    void DrawMousePicture();
    //! The building picture boxes of icons 100 to 120: three frames and the picture
    void DrawPictureBox();
};

} // namespace Ui
