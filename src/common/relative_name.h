// Names of files that come from data (scenes, models, settings): they must stay in their folder.
#pragma once

#include <string>

//! True for a plain relative name that stays inside the folder it is looked up in: not empty,
//! not absolute ("/..." or "\..."), no drive letter ("C:..."), no ".." component
bool IsPlainRelativeName(const std::string& name);
