// The mission controller: the set-up of the language the robots' programs are written in.
#include "level/robotmain.h"

#include "Tesk/TeskProgram.h"

namespace
{

//! Instructions a program runs per run step unless its robot says otherwise
const int DEFAULT_STEP_BUDGET = 100;

} // namespace

void CRobotMain::InitTesk()
{
    TeskProgram::SetTimer(DEFAULT_STEP_BUDGET);
    TeskProgram::Init();
    // The game's named constants, the classes "point", "object" and "file" and the built-in
    // functions are added here, after the language's own.
}
