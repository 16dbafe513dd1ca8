// The mission controller: the set-up of the language the robots' programs are written in.
#include "level/robotmain.h"

#include "Tesk/TeskProgram.h"
#include "script/script.h"
#include "script/scriptruntime.h"

void CRobotMain::InitTesk()
{
    // The step budget and the library's own names, then what programs see of the game: its
    // named constants, the classes "point", "object" and "file" and the built-in functions.
    TeskProgram::SetTimer(SCRIPT_DEFAULT_IPF);
    TeskProgram::Init();
    InitScriptRuntime();
}
