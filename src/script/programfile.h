// Where program files are: a name from data (a scene, a saved game, a program) names a file of
// the data folder "ai" and nothing else; only the controller builds paths (player and save
// folders).
#pragma once

#include <string>

//! A name that can only name a file of the folder it is looked up in: not empty, and no "/",
//! "\", ":" or ".."
bool IsDataName(const std::string& name);
//! The file of a data name in the data folder "ai"; empty, and logged with \a what (the kind of
//! name, "program" ...), for a name that is no data name
std::string ProgramDataPath(const std::string& name, const char* what = "program");
