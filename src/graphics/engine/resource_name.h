// Names of textures and models that come from data files.
#pragma once

#include <string>

namespace Gfx
{

//! True for a plain relative name that stays inside the folder it is looked up in: not empty,
//! not absolute ("/..." or "\..."), no drive letter ("C:..."), no ".." component
bool IsPlainRelativeName(const std::string& name);

} // namespace Gfx
