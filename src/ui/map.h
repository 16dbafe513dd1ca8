// The mini-map control: for now a control of the standard look that the container and windows
// create like any other; the map of the scene comes with the in-game displays.
#pragma once

#include "ui/control.h"

namespace Ui
{

class CMap : public CControl
{
public:
    CMap();
    ~CMap() override;
};

} // namespace Ui
