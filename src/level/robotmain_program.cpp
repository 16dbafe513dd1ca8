// The mission controller: the player's program files and the programs new robots are given.
#include "level/robotmain.h"

void CRobotMain::SaveOneScript(CObject*)
{
    // The player's program files come with the scenes, which name the player's folder and the
    // objects' definition ranks; until then no object has a program to save.
}


bool CRobotMain::AddNewScriptName(ObjectType type, const std::string& name)
{
    if (static_cast<int>(m_newScriptNames.size()) >= NEW_SCRIPT_MAX)
        return false;
    m_newScriptNames.push_back({ type, name });
    return true;
}

std::string CRobotMain::GetNewScriptName(ObjectType type, int rank)
{
    for (const NewScriptName& entry : m_newScriptNames)
    {
        if (entry.type != type && entry.type != OBJECT_NULL)
            continue;
        if (rank-- == 0)
            return entry.name;
    }
    return std::string();
}

void CRobotMain::FlushNewScriptName()
{
    m_newScriptNames.clear();
}
