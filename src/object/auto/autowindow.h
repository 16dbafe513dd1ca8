// The controls that several automations add to their control windows: the picture of their
// type, the range button and the thin energy gauge.
#pragma once

#include "level/robotmain.h"
#include "object/auto/auto.h"
#include "object/object.h"
#include "ui/button.h"
#include "ui/gauge.h"
#include "ui/group.h"
#include "ui/interface.h"
#include "ui/window.h"

namespace AutoWindow
{

//! The icon of the range button, which the mission controller answers with a ring
const int ICON_RANGE = 41;

//! The picture of the building's type at the window's left, 2 by 2 cells
inline void TypePicture(Ui::CWindow* window, int icon)
{
    window->CreateGroup(CAuto::CellPos(0.0f, 0.0f), CAuto::CellDim(2.0f, 2.0f), icon, EVENT_OBJECT_TYPE);
}

//! The button that shows the building's range
inline void RangeButton(Ui::CWindow* window)
{
    window->CreateButton(CAuto::CellPos(10.2f, 0.5f), CAuto::CellDim(1.0f, 1.0f), ICON_RANGE, EVENT_OBJECT_LIMIT);
}

//! The thin energy gauge beside the shield's, 14 pixels of the reference screen wide
inline void EnergyGauge(Ui::CWindow* window)
{
    Math::Point dim = CAuto::CellDim(0.0f, 2.0f);
    dim.x = 14.0f / 640.0f;
    window->CreateGauge(CAuto::CellPos(14.5f, 0.0f), dim, 0, EVENT_OBJECT_GENERGY);
}

//! The control window of the selected object, or null
inline Ui::CWindow* SelectedWindow()
{
    Ui::CInterface* interface = CRobotMain::GetInstancePointer()->GetInterface();
    return interface != nullptr ? static_cast<Ui::CWindow*>(interface->SearchControl(EVENT_WINDOW0)) : nullptr;
}

/**
 * What a kind's CreateInterface does: the standard window of \a automat, and, when \a select,
 * the kind's own controls that \a add puts into it. False when the window could not be made.
 */
template <class Add>
bool Build(CAuto* automat, bool select, Add add)
{
    if (!automat->CAuto::CreateInterface(select))
        return false;
    if (!select)
        return true;
    Ui::CWindow* window = SelectedWindow();
    if (window == nullptr)
        return false;
    add(window);
    return true;
}

//! The gauge of that type in the window shows \a level; nothing without the window or the gauge
inline void SetGauge(Ui::CWindow* window, EventType type, float level)
{
    if (window == nullptr)
        return;
    if (auto* gauge = static_cast<Ui::CGauge*>(window->SearchControl(type)))
        gauge->SetLevel(level);
}

//! At most ten times a second of \a time, counted from \a last, the energy gauge of the
//! selected \a object's window shows \a level
inline void RefreshEnergy(CObject* object, float time, float& last, float level)
{
    const float refresh = 0.1f;
    if (time < last + refresh)
        return;
    last = time;
    if (object->GetSelect())
        SetGauge(SelectedWindow(), EVENT_OBJECT_GENERGY, level);
}

} // namespace AutoWindow
