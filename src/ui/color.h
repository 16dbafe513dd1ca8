// The colour button: a push button with a swatch of an RGBA colour, firing at the press.
#pragma once

#include "common/color.h"
#include "ui/control.h"

namespace Ui
{

class CColor : public CControl
{
public:
    CColor();
    ~CColor() override;

    bool Create(Math::Point pos, Math::Point dim, int icon, EventType eventType) override;

    bool EventProcess(const Event& event) override;
    void Draw() override;

    //! Fire again after 0.4 s and then every 0.1 s while held
    void SetRepeat(bool repeat);
    bool GetRepeat();

    void SetColor(Gfx::Color color);
    Gfx::Color GetColor();

protected:
    bool m_repeat = false;
    float m_repeatTimer = 0.0f;                       // seconds until the next repeated event; 0 none
    Gfx::Color m_color = Gfx::Color(0.0f, 0.0f, 0.0f, 0.0f);  // the swatch
};

} // namespace Ui
