// The built-in functions that make the robot act: each runs a robot task over several frames and
// suspends the program until it ends ("shield" and the pen's settings act at once).
#pragma once

#include "common/error.h"
#include "object/object_type.h"

class CScript;
class TeskVar;

/**
 * The run routines of the action built-ins. Each receives the robot as its user pointer and
 * reaches the program that runs through CObject::GetRunScript. On its first call a blocking
 * routine reads its arguments, starts its task into the program's run task and hands over to
 * CScript::Process, which suspends the program at the call while the task runs.
 */
namespace ScriptAction
{

//! The program that runs the built-in; null, with 6004, when the robot runs none (a program the
//! game did not start)
CScript* RunningScript(void* user, int& exception);
//! A blocking call's task could not start: the call's value is \a code, and it ends the
//! program in error mode 1 (false with \a exception set)
bool Refuse(CScript* script, TeskVar* result, int& exception, Error code);

bool rWait(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rMove(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rTurn(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rGoto(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rGrab(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rDrop(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rSniff(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rReceive(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rSend(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rThump(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rRecycle(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rShield(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rFire(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rAim(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rPenDown(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rPenUp(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rPenColor(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rPenWidth(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rBuild(TeskVar* args, TeskVar* result, int& exception, void* user);

} // namespace ScriptAction

//! Whether the mission lets the building of \a type be built: ERR_OK, or 132 (not allowed, or
//! no building) and 133 (allowed, not researched)
Error ScriptBuildRefusal(ObjectType type);
