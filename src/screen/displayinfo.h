// The help browser (SatCom) window, which the controller opens over a game.
#pragma once

#include "common/event.h"

namespace Ui
{

/**
 * The help browser. Its pages come with the information windows; the controller holds it only
 * while it is open and, until those windows exist, never opens it.
 */
class CDisplayInfo
{
public:
    CDisplayInfo();
    ~CDisplayInfo();

    //! While open the browser alone gets the events; the result is not examined
    bool EventProcess(const Event& event);
};

} // namespace Ui
