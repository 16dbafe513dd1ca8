// The built-in functions' argument checks, run while a program compiles, and the one rule by
// which their run routines read numbers and positions.
#pragma once

#include "Tesk/TeskTypResult.h"
#include "math/vector.h"

class CObject;
class TeskVar;

/**
 * A check receives the call's arguments (it moves its reference along as it takes them) and the
 * robot that compiles, and answers the call's value type or a compile error: 5028 for a missing
 * argument, 5021 for one of the wrong kind (5039 where a string is expected), 5026 for one too
 * many. "Number" is a value of a numeric type (not a boolean), "point" an instance of the class
 * "point" or two numbers.
 */
namespace ScriptCheck
{

TeskTypResult cNull(TeskVar*& args, void* user);
TeskTypResult cOneFloat(TeskVar*& args, void* user);
TeskTypResult cTwoFloat(TeskVar*& args, void* user);
TeskTypResult cString(TeskVar*& args, void* user);
TeskTypResult cStringString(TeskVar*& args, void* user);
TeskTypResult cEndMission(TeskVar*& args, void* user);
TeskTypResult cPlayMusic(TeskVar*& args, void* user);
TeskTypResult cDelete(TeskVar*& args, void* user);
TeskTypResult cDetect(TeskVar*& args, void* user);
TeskTypResult cCanBuild(TeskVar*& args, void* user);
TeskTypResult cGrabDrop(TeskVar*& args, void* user);
TeskTypResult cReceive(TeskVar*& args, void* user);
TeskTypResult cSend(TeskVar*& args, void* user);
TeskTypResult cDeleteInfo(TeskVar*& args, void* user);
TeskTypResult cTestInfo(TeskVar*& args, void* user);
TeskTypResult cShield(TeskVar*& args, void* user);
TeskTypResult cAim(TeskVar*& args, void* user);
TeskTypResult cMotor(TeskVar*& args, void* user);
TeskTypResult cMessage(TeskVar*& args, void* user);
TeskTypResult cPenDown(TeskVar*& args, void* user);
TeskTypResult cOneObject(TeskVar*& args, void* user);
TeskTypResult cGetObject(TeskVar*& args, void* user);
TeskTypResult cRadar(TeskVar*& args, void* user);
TeskTypResult cSearch(TeskVar*& args, void* user);
TeskTypResult cDirection(TeskVar*& args, void* user);
TeskTypResult cDistance(TeskVar*& args, void* user);
TeskTypResult cSpace(TeskVar*& args, void* user);
TeskTypResult cFlatGround(TeskVar*& args, void* user);
TeskTypResult cGoto(TeskVar*& args, void* user);
TeskTypResult cTopo(TeskVar*& args, void* user);
TeskTypResult cProduce(TeskVar*& args, void* user);
//! Depends on the robot compiling: an ant aims at a point, a spider takes nothing, every
//! other robot an optional duration
TeskTypResult cFire(TeskVar*& args, void* user);
//! A position: a point, or two numbers; 0 when it was taken (the caller goes on after it)
TeskTypResult cPoint(TeskVar*& args, void* user);

// Methods of the classes "object" and "file": the instance, then the arguments
TeskTypResult cBusy(TeskVar* object, TeskVar*& args);
TeskTypResult cFactory(TeskVar* object, TeskVar*& args);
TeskTypResult cClassOneFloat(TeskVar* object, TeskVar*& args);
TeskTypResult cClassNull(TeskVar* object, TeskVar*& args);
TeskTypResult cPointConstruct(TeskVar* object, TeskVar*& args);
TeskTypResult cfconstruct(TeskVar* object, TeskVar*& args);
TeskTypResult cfopen(TeskVar* object, TeskVar*& args);
TeskTypResult cfclose(TeskVar* object, TeskVar*& args);
TeskTypResult cfwrite(TeskVar* object, TeskVar*& args);
TeskTypResult cfread(TeskVar* object, TeskVar*& args);
TeskTypResult cfeof(TeskVar* object, TeskVar*& args);

} // namespace ScriptCheck

/**
 * What a run routine reads of its arguments. A number that is not finite (nan, or a float that
 * overflowed) can reach no task and fits no setting: each reader refuses it with the run-time
 * error 6008, before anything is asked of the world. Integer arguments are the library's
 * integer reading of the value, never a cast of its float.
 */
namespace ScriptArgs
{

//! The argument as a finite float; false with \a exception 6008 otherwise
bool Float(TeskVar* arg, float& value, int& exception);
//! The argument as an integer; false with \a exception 6008 when it is not a finite number
bool Int(TeskVar* arg, int& value, int& exception);
//! The position at \a args (a point, or two numbers x and y at height 0) as the world vector
//! (x, z and y times the unit scale); \a args moves past it. False with 6008 when a component
//! is not finite.
bool Point(TeskVar*& args, Math::Vector& pos, int& exception);

//! The argument after \a arg; null after the last one or for none
TeskVar* Next(TeskVar* arg);
//! An optional number or integer: \a value unchanged when the argument is absent
bool OptionalFloat(TeskVar* arg, float& value, int& exception);
bool OptionalInt(TeskVar* arg, int& value, int& exception);
//! A number the program reads: one that is not finite is "not a number", which a program can
//! test, rather than a float it cannot
void SetNumber(TeskVar* result, float value);
//! A world position as the point a program reads (x, the ground's depth as y, the height as z,
//! each divided by the unit scale)
void SetPoint(TeskVar* point, const Math::Vector& pos);
//! Degrees of programs into the world's radians
float Radians(float degrees);
//! The object whose script view \a var refers to, found by the view's "id" (refreshed first):
//! null for no view, a value that is no object's view, and an object that is gone
CObject* ObjectOf(TeskVar* var);

} // namespace ScriptArgs
