// The aiming control: an invisible area over the 3D view of a shooter's panel that tells a
// friendly object under the pointer from empty space and turns a left click into a shot.
#pragma once

#include "ui/control.h"

class CObject;

namespace Ui
{

class CTarget : public CControl
{
public:
    CTarget();
    ~CTarget() override;

    //! Pointer moves over empty space show the aiming cursor and post the target's event; a
    //! left click there posts EVENT_OBJECT_FIRE. Over a friendly object both go on, so the
    //! click selects it.
    bool EventProcess(const Event& event) override;
    //! Draws nothing: the crosshair and corner groups show the aim
    void Draw() override;
    //! True without a text over empty space, which ends the tooltip search here; false over a
    //! friendly object, whose name the mission controller then shows
    bool GetTooltip(Math::Point pos, std::string& name) override;

protected:
    //! The robot, building or person under the point, or the carrier of a cell under it; null
    //! over anything else
    CObject* DetectFriendObject(Math::Point pos);
};

} // namespace Ui
