// The built-in functions that query the world, act on the mission, show messages and compute,
// and the methods of the classes "object", "point" and "file": their names and checks are
// registered so that every program compiles as it will; their work comes with the world's
// queries, and until then a call is a run-time error, never a made-up value.
#pragma once

class TeskVar;

namespace ScriptQuery
{

//! A built-in function whose work is not there yet: raises 6005 ("Calling an unknown function")
bool rNotYet(TeskVar* args, TeskVar* result, int& exception, void* user);
//! The same for a method of a class
bool rMethodNotYet(TeskVar* object, TeskVar* args, TeskVar* result, int& exception);
//! The destructor of "file": a file is open only once "open" works, so there is nothing to close
bool rfdestruct(TeskVar* object, TeskVar* args, TeskVar* result, int& exception);

} // namespace ScriptQuery
