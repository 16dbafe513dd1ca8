// The mission controller: the player's files of a mission (programs and the free game's
// research) and the programs new robots are given.
#include "level/robotmain.h"
#include "level/robotmain_walk.h"

#include "common/logger.h"
#include "object/brain.h"
#include "object/object.h"

#include <cstdio>
#include <memory>

namespace
{

//! Bytes of the research file's line read, its two numbers with room to spare
const int RESEARCH_LINE_LENGTH = 100;

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

File Open(const std::string& path, const char* mode)
{
    return File(std::fopen(path.c_str(), mode), &std::fclose);
}

} // namespace

// The scene's programs --------------------------------------------------------------------------

void CRobotMain::CompileScript(bool soluce)
{
    // One pass over the scene's names. A program that uses a class of another compiles once
    // the other has; the passes that allow it come with the player's program files.
    ForEachObject([](CObject* object) {
        CBrain* brain = object->GetBrain();
        if (brain == nullptr || object->GetTruck() != nullptr)
            return;
        for (int slot = 0; slot < BRAIN_MAX_PROGRAMS; ++slot)
        {
            const std::string name = brain->GetScriptName(slot);
            if (name.empty() || brain->GetCompile(slot))
                continue;
            if (!brain->ReadProgram(slot, name.c_str()))
            {
                GetLogger()->Error("Unable to read script from file \"%s\"\n", name.c_str());
                continue;
            }
            if (!brain->GetCompile(slot))
            {
                std::string error;
                brain->GetError(slot, error);
                GetLogger()->Error("Script \"%s\" does not compile: %s\n", name.c_str(),
                                   error.empty() ? "it holds no program" : error.c_str());
            }
        }
    });

    if (soluce)
    {
        ForEachObject([](CObject* object) {
            CBrain* brain = object->GetBrain();
            if (brain != nullptr && object->GetTruck() == nullptr && brain->GetSoluceName()[0] != '\0')
                brain->ReadSoluce(brain->GetSoluceName());
        });
    }

    ForEachObject([](CObject* object) {
        CBrain* brain = object->GetBrain();
        if (brain != nullptr && object->GetTruck() == nullptr && brain->GetScriptRun() != -1)
            brain->RunProgram(brain->GetScriptRun());
    });
}

// The player's files ---------------------------------------------------------------------------

void CRobotMain::SaveOneScript(CObject*)
{
    // The player's program files come with the scenes, which name the objects' definition
    // ranks; until then no object has a program to save.
}

void CRobotMain::SaveAllScript()
{
    // As SaveOneScript: no object has a program of the player's to save yet.
}

void CRobotMain::WriteFreeParam()
{
    // The masks grow in memory even without a player: the free game of this run keeps them.
    m_freeResearch |= g_researchDone;
    m_freeBuild |= g_build;

    const std::string folder = GetGamerDir();
    if (folder.empty())
        return;
    File file = Open(folder + "/research.gam", "w");
    if (file == nullptr)
        return;  // the masks in memory stay as they are
    std::fprintf(file.get(), "research=%d build=%d\n", m_freeResearch, m_freeBuild);
}

void CRobotMain::ReadFreeParam()
{
    m_freeResearch = 0;
    m_freeBuild = 0;

    const std::string folder = GetGamerDir();
    if (folder.empty())
        return;
    File file = Open(folder + "/research.gam", "r");
    if (file == nullptr)
        return;
    char line[RESEARCH_LINE_LENGTH] = {};
    if (std::fgets(line, sizeof(line), file.get()) == nullptr)
        return;
    // A field that does not scan stays 0.
    std::sscanf(line, "research=%d build=%d", &m_freeResearch, &m_freeBuild);
}

int CRobotMain::GetFreeResearch()
{
    return m_freeResearch;
}

int CRobotMain::GetFreeBuild()
{
    return m_freeBuild;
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

bool CRobotMain::IsBusy()
{
    // The files programs open join this when the class "file" can open them.
    bool busy = false;
    ForEachObject([&busy](CObject* object) {
        if (object->GetBrain() != nullptr && object->GetBrain()->IsBusy())
            busy = true;
    });
    return busy;
}
