// The mission controller: the operations whose subsystems are still to come. Each does
// nothing yet but log its call at debug level, so that the way of an event through the
// controller can be followed in the log; its subsystem gives it its work.
#include "level/robotmain.h"

#include "common/logger.h"

#include <string>

namespace
{

void NothingYet(const std::string& operation)
{
    GetLogger()->Debug("%s: nothing to do yet\n", operation.c_str());
}

} // namespace

// The frame work and its music rules.
void CRobotMain::StartMusic()
{
    NothingYet("StartMusic");
}
