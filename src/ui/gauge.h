// The gauge: a framed bar whose filling shows a level between 0 and 1.
#pragma once

#include "ui/control.h"

namespace Ui
{

//! The icon chooses one of sixteen colours of the filling.
class CGauge : public CControl
{
public:
    CGauge();
    ~CGauge() override;

    //! A press of any button on the gauge posts its event
    bool EventProcess(const Event& event) override;
    void Draw() override;

    //! Stored clamped to 0..1
    void SetLevel(float level);
    float GetLevel();

protected:
    float m_level = 0.0f;
};

} // namespace Ui
