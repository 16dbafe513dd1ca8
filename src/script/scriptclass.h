// The methods of the script classes "object" and "point": a program orders a building to act
// through its object's view, and builds points.
#pragma once

class TeskVar;

/**
 * Method run routines receive the instance, the arguments, the result and the exception code.
 * An object method finds its building by the view's "id"; when it fails it gives the code as
 * its value and raises it, so the program ends whatever its error mode.
 */
namespace ScriptClass
{

bool rBusy(TeskVar* object, TeskVar* args, TeskVar* result, int& exception);
bool rDestroy(TeskVar* object, TeskVar* args, TeskVar* result, int& exception);
bool rResearch(TeskVar* object, TeskVar* args, TeskVar* result, int& exception);
bool rTakeOff(TeskVar* object, TeskVar* args, TeskVar* result, int& exception);
//! A robot of a type, built by a bot factory that hands it the program text, when given
bool rFactory(TeskVar* object, TeskVar* args, TeskVar* result, int& exception);

//! The constructor of "point": nothing without arguments, else x, y and, when given, z, each a
//! finite number (6008 otherwise)
bool rPoint(TeskVar* object, TeskVar* args, TeskVar* result, int& exception);

} // namespace ScriptClass
