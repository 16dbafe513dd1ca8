// The check box: a small box with a check mark while checked, followed by its name.
#pragma once

#include "ui/control.h"

namespace Ui
{

//! A click posts the event; the owner switches STATE_CHECK when it receives it.
class CCheck : public CControl
{
public:
    CCheck();
    ~CCheck() override;

    //! Named after its event, whatever the icon
    bool Create(Math::Point pos, Math::Point dim, int icon, EventType eventType) override;

    bool EventProcess(const Event& event) override;
    void Draw() override;
};

} // namespace Ui
