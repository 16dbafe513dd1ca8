// The slider: a thin track with a small thumb, arrow buttons at both ends when long enough, and
// the value shown beside it.
#pragma once

#include "ui/arrowbuttons.h"
#include "ui/control.h"

namespace Ui
{

//! Horizontal or vertical by its proportions; its position 0..1 maps to a value minimum..maximum.
//! It posts its event whenever the position changes.
class CSlider : public CControl
{
public:
    CSlider();
    ~CSlider() override;

    bool Create(Math::Point pos, Math::Point dim, int icon, EventType eventType) override;

    //! A hidden slider ignores every event
    bool EventProcess(const Event& event) override;

    void SetPos(Math::Point pos) override;
    void SetDim(Math::Point dim) override;

    //! A change of STATE_ENABLE or STATE_SHADOW reaches the buttons too
    bool SetState(int state, bool on) override;
    bool SetState(int state) override;
    bool ClearState(int state) override;

    void Draw() override;

    //! The value range; the position stays, so the value shown changes
    void SetLimit(float min, float max);
    //! Places the thumb at the value (clamped to the range)
    void SetVisibleValue(float value);
    float GetVisibleValue();
    //! The change of value per arrow click; set after the limits
    void SetArrowStep(float step);
    float GetArrowStep();

protected:
    //! Decides the orientation, creates or deletes the buttons, places them and the glint
    void MoveAdjust();
    void AdjustGlint();
    //! How far the thumb travels along the slider; 0 or less on a slider too short for it
    float Travel();
    //! The position under the pointer, or the current one when the thumb cannot travel
    float PositionAt(Math::Point pointer);
    //! Moves the thumb by a share of the range and tells the owner
    void Step(const Event& event, float step);
    void DrawVertex(Math::Point pos, Math::Point dim, int kind);

    CArrowButtons m_buttons;       // horizontal: left (icon 55) and right (icon 48); vertical: top (icon 49)
                                   // and bottom (icon 50); when long enough
    float m_min = 0.0f;
    float m_max = 1.0f;
    float m_visibleValue = 0.0f;   // position 0..1: horizontal 0 at the left, vertical 0 at the bottom
    float m_step = 0.0f;           // change of position per arrow click, a share of the range
    bool m_horizontal = false;
    float m_marginButton = 0.0f;   // length of one button along the slider, 0 without buttons
    bool m_capture = false;        // the thumb is dragged
};

} // namespace Ui
