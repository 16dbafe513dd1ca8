// The mission controller: the player's program files.
#include "level/robotmain.h"

void CRobotMain::SaveOneScript(CObject*)
{
    // The player's program files come with the scenes, which name the player's folder and the
    // objects' definition ranks; until then no object has a program to save.
}

