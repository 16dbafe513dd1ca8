// The compass of a robot's control panel: a dial with a needle turned to a direction.
#pragma once

#include "ui/control.h"

namespace Ui
{

//! The needle points up for a direction of 0 and turns to the left as the direction grows
class CCompass : public CControl
{
public:
    CCompass();
    ~CCompass() override;

    //! A left press inside posts the compass's event
    bool EventProcess(const Event& event) override;
    //! The dial, and the needle while enabled
    void Draw() override;

    //! Radians
    void SetDirection(float direction);
    float GetDirection();

protected:
    float m_direction = 0.0f;  // radians, counter-clockwise from up
};

} // namespace Ui
