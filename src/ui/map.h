// The mini-map control: for now a control of the standard look that the container and windows
// create like any other; the map of the scene comes with the in-game displays.
#pragma once

#include "ui/control.h"

class CObject;

namespace Ui
{

class CMap : public CControl
{
public:
    CMap();
    ~CMap() override;

    //! Forgets the objects' marks of the last frame. Does nothing until the map draws marks.
    void FlushObject();
    //! The object's mark for this frame. Does nothing until the map draws marks.
    void UpdateObject(CObject* object);
};

} // namespace Ui
