// The mission controller.
#include "object/robotmain.h"

CRobotMain::CRobotMain() = default;

CRobotMain::~CRobotMain() = default;

void CRobotMain::StartPauseMusic(PauseType /*pause*/)
{
    // Pause music is named by the scene file; no scene can be loaded yet, so none is named and
    // nothing plays.
}
