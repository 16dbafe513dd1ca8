// The label: a static line of text that ignores every event; its creator gives it its text.
#pragma once

#include "ui/control.h"

namespace Ui
{

class CLabel : public CControl
{
public:
    CLabel();
    ~CLabel() override;

    //! Never consumes, never takes a hover or pressed look
    bool EventProcess(const Event& event) override;
    void Draw() override;
};

} // namespace Ui
