// The built-in functions that let a program look at the world: objects found by type, directions
// and distances, free and flat ground, the terrain's height, and what the mission allows, its
// time, its movie and the robot's command-line values.
#pragma once

class TeskVar;

/**
 * The run routines of the queries. Each receives the robot as its user pointer and answers at
 * once, but "detect", which shows its ray for a moment (a wait task) before it gives its answer.
 * Lengths and positions are in script units, angles in degrees (ScriptArgs).
 */
namespace ScriptQuery
{

bool rGetBuild(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rGetResearchEnable(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rGetResearchDone(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rRetObject(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rRetObjectById(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rSearch(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rRadar(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rDetect(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rDirection(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rDistance(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rDistance2d(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rSpace(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rFlatGround(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rTopo(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rCmdline(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rIsMovie(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rAbsTime(TeskVar* args, TeskVar* result, int& exception, void* user);
bool rCanBuild(TeskVar* args, TeskVar* result, int& exception, void* user);

} // namespace ScriptQuery
