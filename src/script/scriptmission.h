// The built-in functions that act on the mission rather than on the robot's body: the mission's
// end and messages, music, what may be built and researched, objects made and removed, the
// camera's selection, the entries of exchange posts, the motors driven directly, the program's
// own run settings, program texts and mathematics.
#pragma once

class TeskVar;

/**
 * The run routines: none suspends the program. Each receives the robot as its user pointer.
 * Numbers are read through ScriptArgs, so one that is not finite raises 6008.
 */
namespace ScriptMission
{

// Mathematics
bool rSin(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rCos(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rTan(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rAsin(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rAcos(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rAtan(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rSqrt(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rPow(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rRand(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rAbs(TeskVar* args, TeskVar* result, int& exception, void* user);

// The mission
bool rEndMission(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rPlayMusic(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rStopMusic(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rSetBuild(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rSetResearchEnable(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rSetResearchDone(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rProgFunc(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rMessage(TeskVar* args, TeskVar* result, int& exception, void* user);

// Objects of the world
bool rProduce(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rDelete(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rCameraFocus(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rTestInfo(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rDeleteInfo(TeskVar* args, TeskVar* result, int& exception, void* user);

// The robot and its program
bool rMotor(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rJet(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rErrMode(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rIpf(TeskVar* args, TeskVar* result, int& exception, void* user);

} // namespace ScriptMission
