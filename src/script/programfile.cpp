// Where program files are.
#include "script/programfile.h"

#include "app/gamedata.h"
#include "common/logger.h"

// Turns a bare file name into a path under DIR_AI, testing it first so that refused names never
// reach GetFilePath.
bool IsDataName(const std::string& name)
{
    // Two dots are refused anywhere, so "a..b" fails while "a.b" passes.
    return !name.empty() && name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos;
}

std::string ProgramDataPath(const std::string& name, const char* what)
{
    if (!IsDataName(name))
    {
        GetLogger()->Error("The %s name \"%.200s\" is refused: it must name a file of the programs' data folder\n",
                           what, name.c_str());
        return "";
    }
    return GetGameData()->GetFilePath(DIR_AI, name);
}
