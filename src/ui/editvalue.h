// The numeric field: a one-line text field holding a number, with an up and a down arrow.
#pragma once

#include "ui/arrowbuttons.h"
#include "ui/control.h"

#include <memory>

namespace Ui
{

class CEdit;

//! How the number is written
enum EditValueType
{
    EVT_INT = 1,     //!< an integer: "%d"
    EVT_FLOAT = 2,   //!< a real: "%.2f"
    EVT_100 = 3,     //!< a percentage: 0.5 is "50%"
};

/**
 * The value lives only as the field's text and is read again whenever it is needed. It can be
 * typed, stepped with the arrows or the wheel, and is confirmed with Return, which brings it
 * within the limits; every change posts the control's event.
 */
class CEditValue : public CControl
{
public:
    CEditValue();
    ~CEditValue() override;

    bool Create(Math::Point pos, Math::Point dim, int icon, EventType eventType) override;

    bool EventProcess(const Event& event) override;

    void SetPos(Math::Point pos) override;
    void SetDim(Math::Point dim) override;

    void Draw() override;

    void SetType(EditValueType type);
    EditValueType GetType();

    //! Writes the value in the field's format; with sendEvent the control's event follows
    void SetValue(float value, bool sendEvent);
    //! The number at the start of the text (0 when there is none, the minimum when it is not
    //! finite)
    float GetValue();

    void SetStepValue(float step);
    float GetStepValue();
    void SetMinValue(float min);
    float GetMinValue();
    void SetMaxValue(float max);
    float GetMaxValue();

protected:
    //! Places the field and the arrows
    void MoveAdjust();
    //! Selects the number (not its percent sign) and gives the field the focus
    void HiliteValue(const Event& event);
    //! One step up (positive) or down, kept within the limit in that direction
    void Step(const Event& event, bool up);
    //! Tells the owner that the value changed: an event of the control's type, nothing else set
    void SendChange();

    std::unique_ptr<CEdit> m_edit;
    CArrowButtons m_buttons;           // up (icon 49) and down (icon 50)
    EditValueType m_type = EVT_100;
    float m_stepValue = 0.1f;
    float m_minValue = 0.0f;
    float m_maxValue = 1.0f;
};

} // namespace Ui
