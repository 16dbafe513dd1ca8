// The word tables of the program editor and the help: type words, built-in function words, the
// syntax line of each word and the help page of each word and object type.
#pragma once

#include "object/object_type.h"

#include <string>

//! The words that name a type ("void" ... "this"); compared exactly, case included
bool IsType(const char* word);
//! The words that name a built-in function or method ("move" ... "sizeof")
bool IsFunction(const char* word);
//! The one-line syntax reminder of a keyword or function ("move ( distance );"), or ""
const char* GetHelpText(const char* word);
//! The help page of an object type, "help/<language letter>/object/<page>", or "" when the type
//! has none; the letter is the language's at the moment of the call
std::string GetHelpFilename(ObjectType type);
//! The help page of a word, "help/<language letter>/tesk/<page>", or "" when it has none
std::string GetHelpFilename(const char* word);
