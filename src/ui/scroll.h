// The vertical scroll bar: a track with a thumb that shows the visible share of a document, and
// an arrow button at each end.
#pragma once

#include "ui/arrowbuttons.h"
#include "ui/control.h"

namespace Ui
{

//! Posts its event whenever its position changes; 0 puts the thumb at the top, 1 at the bottom.
class CScroll : public CControl
{
public:
    CScroll();
    ~CScroll() override;

    bool Create(Math::Point pos, Math::Point dim, int icon, EventType eventType) override;

    //! False only when an arrow button consumed the event
    bool EventProcess(const Event& event) override;

    void SetPos(Math::Point pos) override;
    void SetDim(Math::Point dim) override;

    //! A change of STATE_ENABLE reaches the arrows too
    bool SetState(int state, bool on) override;
    bool SetState(int state) override;
    bool ClearState(int state) override;

    //! Drawn whatever its own visibility: its owners draw it only while they are visible
    void Draw() override;

    //! Clamped to 0..1
    void SetVisibleValue(float value);
    float GetVisibleValue();
    //! The thumb's share of the track, clamped to 0.1..1
    void SetVisibleRatio(float ratio);
    float GetVisibleRatio();
    //! The change of position per arrow click or wheel notch
    void SetArrowStep(float step);
    float GetArrowStep();

protected:
    //! Creates or deletes the arrows by the proportions, places them and the glint
    void MoveAdjust();
    void AdjustGlint();
    //! Height of an arrow button (a square on screen), 0 without arrows
    float ArrowHeight();
    //! Height of the track between the arrows
    float TrackHeight();
    //! Moves the thumb by a step up (negative) or down and tells the owner
    void Step(const Event& event, float step);
    void DrawVertex(Math::Point pos, Math::Point dim, int kind);

    CArrowButtons m_arrows;       // up (icon 49) and down (icon 50), when tall enough
    float m_visibleValue = 0.0f;  // position of the thumb
    float m_visibleRatio = 1.0f;  // thumb length as a share of the track
    float m_step = 0.0f;          // change of position per arrow click
    bool m_capture = false;       // the thumb is dragged
    Math::Point m_pressPos;       // pointer when the drag began
    float m_pressValue = 0.0f;    // position when the drag began
};

} // namespace Ui
