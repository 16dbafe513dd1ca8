// What programs see of the game: the named constants, the classes "point", "object" and "file",
// and the built-in functions, registered once into the language's global registries.
#pragma once

//! Registers everything programs see of the game, after the library's own set-up
//! (TeskProgram::Init): a constant for every object type's script name and second name, the
//! game's named constants, the three classes with their fields and methods, and every built-in
//! function. Every program compiled afterwards uses them.
void InitScriptRuntime();
//! Deletes the classes InitScriptRuntime made, before the library frees the rest (functions,
//! constants). No object may hold an instance of them any more.
void FreeScriptRuntime();
