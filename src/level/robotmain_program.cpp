// The mission controller: the player's files of a mission (programs and the free game's
// research) and the programs new robots are given.
#include "level/robotmain.h"
#include "level/robotmain_walk.h"

#include "common/atomicfile.h"
#include "common/logger.h"
#include "common/stringutils.h"
#include "object/brain.h"
#include "object/object.h"
#include "screen/maindialog.h"
#include "script/scriptfile.h"

#include <boost/filesystem.hpp>

#include <cstdio>
#include <memory>
#include <vector>

namespace
{

//! Bytes of the research file's line read, its two numbers with room to spare
const int RESEARCH_LINE_LENGTH = 100;

using File = std::unique_ptr<FILE, int (*)(FILE*)>;

File Open(const std::string& path, const char* mode)
{
    return File(std::fopen(path.c_str(), mode), &std::fclose);
}

//! Every registered object that has a brain and is not carried, in registry order: those whose
//! programs are read and started
std::vector<CObject*> FreeRobots()
{
    std::vector<CObject*> robots;
    ForEachObject([&robots](CObject* object) {
        if (object->GetBrain() != nullptr && object->GetTruck() == nullptr)
            robots.push_back(object);
    });
    return robots;
}

} // namespace

// The scene's programs --------------------------------------------------------------------------

void CRobotMain::CompileInPasses(int slots, const std::function<int(int)>& pass)
{
    // Each pass that goes on compiles one more program at least, so a chain of classes through
    // every slot compiles in as many passes, and one more tells that nothing changed. The count
    // starts again in each pass: a count that kept growing would never repeat.
    int last = -1;
    for (int i = 0; i <= slots; ++i)
    {
        const int count = pass(i);
        if (count <= 0 || count == last)
            return;
        last = count;
    }
}

void CRobotMain::CompileScript(bool soluce)
{
    // Passes: a program that uses a class of another compiles once the other has.
    const std::vector<CObject*> robots = FreeRobots();
    CompileInPasses(static_cast<int>(robots.size()) * BRAIN_MAX_PROGRAMS, [&](int pass) {
        int count = 0;
        for (CObject* object : robots)
        {
            CBrain* brain = object->GetBrain();
            for (int slot = 0; slot < BRAIN_MAX_PROGRAMS; ++slot)
            {
                const std::string name = brain->GetScriptName(slot);
                if (name.empty() || brain->GetCompile(slot))
                    continue;
                if (!brain->ReadProgram(slot, name.c_str()) && pass == 0)
                    GetLogger()->Error("Unable to read script from file \"%s\"\n", name.c_str());
                if (!brain->GetCompile(slot))
                    ++count;
            }
            LoadOneScript(object, count);
        }
        return count;
    });

    // What still does not compile after the passes is logged once, with its error.
    for (CObject* object : robots)
    {
        CBrain* brain = object->GetBrain();
        for (int slot = 0; slot < BRAIN_MAX_PROGRAMS; ++slot)
        {
            const std::string name = brain->GetScriptName(slot);
            if (name.empty() || !brain->ProgramExist(slot) || brain->GetCompile(slot))
                continue;
            std::string error;
            brain->GetError(slot, error);
            GetLogger()->Error("Script \"%s\" does not compile: %s\n", name.c_str(),
                               error.empty() ? "it holds no program" : error.c_str());
        }
    }

    if (soluce)
    {
        for (CObject* object : robots)
        {
            CBrain* brain = object->GetBrain();
            if (brain->GetSoluceName()[0] != '\0')
                brain->ReadSoluce(brain->GetSoluceName());
        }
    }

    for (CObject* object : robots)
    {
        CBrain* brain = object->GetBrain();
        if (brain->GetScriptRun() != -1)
            brain->RunProgram(brain->GetScriptRun());
    }
}

// The player's program files -------------------------------------------------------------------

std::string CRobotMain::PlayerScriptPath(CObject* object, int slot)
{
    if (object->GetBrain() == nullptr || !IsSelectable(object) || object->GetType() == OBJECT_ME ||
        object->GetDefRank() == -1)
        return std::string();
    const std::string folder = GetGamerDir();
    const char* family = m_dialog->GetSceneName();
    if (folder.empty() || family[0] == '\0')
        return std::string();
    return StrUtils::Format("%s/%c%.3d%.3d%.1d.txt", folder.c_str(), family[0], m_dialog->GetSceneRank(),
                            object->GetDefRank(), slot);
}

void CRobotMain::LoadOneScript(CObject* object, int& count)
{
    CBrain* brain = object->GetBrain();
    for (int slot = 0; slot < BRAIN_MAX_PROGRAMS; ++slot)
    {
        const std::string path = PlayerScriptPath(object, slot);
        if (path.empty())
            return;
        if (brain->GetCompile(slot))
            continue;
        // A slot without a file of the player's keeps what the scene gave it.
        boost::system::error_code error;
        if (boost::filesystem::is_regular_file(path, error))
            brain->ReadProgramFile(slot, path);
        if (!brain->GetCompile(slot))
            ++count;
    }
}

void CRobotMain::SaveOneScript(CObject* object)
{
    CBrain* brain = object->GetBrain();
    for (int slot = 0; slot < BRAIN_MAX_PROGRAMS; ++slot)
    {
        const std::string path = PlayerScriptPath(object, slot);
        if (path.empty())
            return;
        brain->WriteProgram(slot, path.c_str());  // an empty slot removes its file
    }
}

void CRobotMain::SaveAllScript()
{
    ForEachObject([this](CObject* object) { SaveOneScript(object); });
}

void CRobotMain::WriteFreeParam()
{
    // The masks grow in memory even without a player: the free game of this run keeps them.
    m_freeResearch |= g_researchDone;
    m_freeBuild |= g_build;

    const std::string folder = GetGamerDir();
    if (folder.empty())
        return;
    // Whole or not at all: a file cut short would give the free game nothing at the next start.
    WriteFileAtomically(folder + "/research.gam",
                        StrUtils::Format("research=%d build=%d\n", m_freeResearch, m_freeBuild));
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
    // A saved program comes back without its open files: a save now would lose what it writes.
    bool busy = ScriptFile::OpenCount() > 0;
    ForEachObject([&busy](CObject* object) {
        if (object->GetBrain() != nullptr && object->GetBrain()->IsBusy())
            busy = true;
    });
    return busy;
}
