// Names of files that come from data (scenes, models, settings): they must stay in their folder.
#pragma once

#include <string>
#include <vector>

//! True for a plain relative name that stays inside the folder it is looked up in: not empty,
//! not absolute ("/..." or "\..."), no drive letter ("C:..."), no ".." component
bool IsPlainRelativeName(const std::string& name);

//! The components of a "/" path, without empty and "." ones
std::vector<std::string> PathComponents(const std::string& path);

//! True when \a path names something below \a folder, compared component by component (both
//! absolute or both relative; ".." is not resolved, so check it separately)
bool LiesUnder(const std::string& path, const std::string& folder);
