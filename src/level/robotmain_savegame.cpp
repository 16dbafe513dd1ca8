// The mission controller: saved games. The text of a save (the mission and a line of every
// object), the program files of its robots beside it and the run file with their running
// states, written into their folder whole or not at all, and read back into a new world.
#include "level/robotmain.h"
#include "level/robotmain_walk.h"

#include "Tesk/TeskClass.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskState.h"
#include "common/atomicfile.h"
#include "common/atomicfolder.h"
#include "common/logger.h"
#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/lightning.h"
#include "level/linereader.h"
#include "level/sceneline.h"
#include "object/brain.h"
#include "object/object.h"
#include "object/task/taskmanip.h"
#include "screen/maindialog.h"
#include "screen/mainmap.h"

#include <algorithm>
#include <boost/filesystem.hpp>
#include <cstring>
#include <memory>
#include <unordered_set>
#include <vector>

namespace
{

//! The version of the text the "Version" line gives: what its reader expects
const int SAVE_VERSION_MAJOR = 0;
const int SAVE_VERSION_MINOR = 1;
//! The run file's first word. Framed files give each record its object's save number and its
//! length, so a record that cannot be read is skipped and the next ones still find their
//! objects; unframed ones (the first format) are records in the order of the objects.
const int32_t RUN_FILE_UNFRAMED = 1;
const int32_t RUN_FILE_FRAMED = 2;
//! The save number that ends the records of a framed file
const int32_t RUN_RECORDS_END = -1;

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File Open(const std::string& path, const char* mode)
{
    return File(path.empty() ? nullptr : std::fopen(path.c_str(), mode), &std::fclose);
}

//! The folder of a path, up to its last "/" or "\\" (empty when it has none), and its name
void SplitPath(const std::string& path, std::string& folder, std::string& name)
{
    const std::size_t separator = path.find_last_of("/\\");
    folder = separator == std::string::npos ? std::string() : path.substr(0, separator);
    name = separator == std::string::npos ? path : path.substr(separator + 1);
}

//! An object of the save: not the helper robot, nothing carried (its carrier's lines hold it),
//! nothing burning, dead, exploding or deleted
bool IsSavedObject(CObject* object)
{
    return object->GetType() != OBJECT_TOTO && object->GetTruck() == nullptr && !object->GetBurn() &&
           !object->GetDead() && !object->GetExplo() && !object->GetDeletePending();
}

//! The objects of a save, in registry order: their places are their save numbers
std::vector<CObject*> SavedObjects()
{
    std::vector<CObject*> objects;
    ForEachObject([&objects](CObject* object) {
        if (IsSavedObject(object))
            objects.push_back(object);
    });
    return objects;
}

//! A robot whose programs a save keeps: it has a brain and is not the astronaut
bool HasSavedPrograms(CObject* object)
{
    return object->GetBrain() != nullptr && object->GetType() != OBJECT_ME;
}

//! The save's program file of a slot of object \a number, in \a folder
std::string SaveScriptPath(const std::string& folder, int number, int slot)
{
    return folder + StrUtils::Format("/prog%.3d%.1d.txt", number, slot);
}

//! Every registered object: those made by a saved game's lines that are still there (an
//! automation a line starts may delete one)
std::unordered_set<CObject*> RegisteredObjects()
{
    std::unordered_set<CObject*> registered;
    ForEachObject([&registered](CObject* object) { registered.insert(object); });
    return registered;
}

//! The versions of the language's running states this game reads
bool IsReadableStateVersion(int32_t version)
{
    return version >= TeskStateVersion104 && version <= TeskProgram::GetVersion();
}

//! Records of the first format: one per robot in the order of the objects, without lengths, so
//! the first that cannot be read ends the reading
void ReadUnframedStates(std::FILE* file)
{
    int number = 0;
    bool reading = true;
    ForEachObject([&](CObject* object) {
        if (!reading || !IsSavedObject(object))
            return;
        reading = CRobotMain::ReadFileStack(object, file, number++);
    });
    if (!reading)
        GetLogger()->Error("The running states after object %d of the saved game cannot be read\n", number - 1);
}

//! Records framed with their object's save number and length, each checked against the file's
//! size; a record that cannot be read, or names no object, is skipped. False when the framing
//! itself is broken (what follows cannot be found).
bool ReadFramedStates(std::FILE* file, long size, bool readable, const std::vector<CObject*>& numbered)
{
    std::vector<bool> done(numbered.size(), false);
    for (;;)
    {
        int32_t number = 0;
        int32_t length = 0;
        if (!ReadLong(file, number) || (number != RUN_RECORDS_END && !ReadLong(file, length)))
        {
            GetLogger()->Error("The run file of the saved game ends inside its records\n");
            return false;
        }
        if (number == RUN_RECORDS_END)
            return true;
        const long here = std::ftell(file);
        if (length < 0 || here < 0 || length > size - here)
        {
            GetLogger()->Error("The record of object %d in the run file claims %d bytes, more than the file holds\n",
                               number, length);
            return false;
        }
        std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
        if (length > 0 && std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size())
        {
            GetLogger()->Error("The run file of the saved game ends inside the record of object %d\n", number);
            return false;
        }
        if (!readable)
            continue;

        CObject* object = number >= 0 && number < static_cast<int32_t>(numbered.size()) ? numbered[number] : nullptr;
        if (object == nullptr || done[number] || length == 0)
        {
            GetLogger()->Error("The run file's record of object %d is skipped: %s\n", number,
                               object == nullptr ? "the save made no such object"
                               : length == 0     ? "it is empty"
                                                 : "the object has one already");
            continue;
        }
        done[number] = true;
        // The record alone: the brain can read no byte of the next one, whatever it holds.
        File record(fmemopen(bytes.data(), bytes.size(), "rb"), &std::fclose);
        if (record == nullptr || !CRobotMain::ReadFileStack(object, record.get(), number))
        {
            GetLogger()->Error("The running state of object %d cannot be read: its program does not go on from "
                               "where it was saved\n", number);
        }
    }
}

//! The running states of the robots made and the classes' static fields, from the run file
void ReadSaveStates(const std::string& path, const std::vector<CObject*>& numbered)
{
    File file = Open(path, "rb");
    if (file == nullptr)
    {
        GetLogger()->Error("No run file \"%.300s\": the saved game's programs do not go on from where they were\n",
                           path.c_str());
        return;
    }
    std::fseek(file.get(), 0, SEEK_END);
    const long size = std::ftell(file.get());
    std::rewind(file.get());

    int32_t marker = 0;
    int32_t version = 0;
    bool framing = true;
    if (ReadLong(file.get(), marker) && (marker == RUN_FILE_UNFRAMED || marker == RUN_FILE_FRAMED) &&
        ReadLong(file.get(), version))
    {
        const bool readable = IsReadableStateVersion(version);
        if (!readable)
        {
            GetLogger()->Error("The run file was written by another interpreter (version %d): the saved game's "
                               "programs do not go on from where they were\n", version);
        }
        if (marker == RUN_FILE_FRAMED)
            framing = ReadFramedStates(file.get(), size, readable, numbered);
        else if (readable)
            ReadUnframedStates(file.get());
    }
    else
    {
        GetLogger()->Error("\"%.300s\" is no run file: the saved game's programs do not go on from where they were\n",
                           path.c_str());
    }
    // The classes' record checks its own first word.
    if (framing && !TeskClass::RestoreStaticState(file.get()))
        GetLogger()->Error("The static fields of the saved game's classes cannot be read\n");
}

} // namespace

// Writing ---------------------------------------------------------------------------------------------

bool CRobotMain::IOWriteScene(const char* filename, const char* filecbot, const char* info)
{
    std::string folder, textName, stateFolder, stateName;
    SplitPath(filename, folder, textName);
    SplitPath(filecbot, stateFolder, stateName);
    if (stateFolder != folder)
    {
        // A save is one folder, written whole: a run file elsewhere could not go with it.
        GetLogger()->Error("The run file \"%.300s\" lies outside the save's folder \"%.300s\": the game is not saved\n",
                           filecbot, folder.c_str());
        return false;
    }
    if (std::strcmp(m_dialog->GetSceneName(), "user") == 0 && m_dialog->GetSceneDir().empty())
    {
        GetLogger()->Error("The user level of rank %d is not listed: a save of it could not be loaded\n",
                           m_dialog->GetSceneRank());
        return false;
    }

    const std::vector<CObject*> objects = SavedObjects();
    if (folder.empty())
    {
        // Files without a folder are written each whole or not at all, and no program files
        // beside them (those go into the folder of the text).
        if (!WriteSaveText(filename, filename, info, objects) || !WriteSaveState(filecbot, objects))
            return false;
    }
    else
    {
        CAtomicFolder save(folder);
        const std::string text = save.GetPath() + "/" + textName;
        if (!save.Open() || !WriteSaveText(text, text, info, objects) ||
            !WriteSaveState(save.GetPath() + "/" + stateName, objects) || !save.Commit())
        {
            GetLogger()->Error("The game is not saved into \"%.300s\"; what it held is as it was\n", folder.c_str());
            return false;
        }
    }
    StartSavedMessage();
    return true;
}

bool CRobotMain::WriteSaveText(const std::string& path, const std::string& programs, const char* title,
                               const std::vector<CObject*>& objects)
{
    CAtomicFile file(path);
    if (!file.Open())
        return false;
    FILE* out = file.GetFile();
    {
        NumericLocaleScope locale(this);
        std::fprintf(out, "Title text=%s\n", QuoteSceneString(title != nullptr ? title : "").c_str());
        std::fprintf(out, "Version maj=%d min=%d\n", SAVE_VERSION_MAJOR, SAVE_VERSION_MINOR);
        const std::string base = QuoteSceneString(m_dialog->GetSceneName());
        if (m_dialog->GetSceneName() == std::string("user"))
        {
            std::fprintf(out, "Mission base=%s rank=%.3d dir=%s\n", base.c_str(), m_dialog->GetSceneRank(),
                         QuoteSceneString(m_dialog->GetSceneDir()).c_str());
        }
        else
        {
            std::fprintf(out, "Mission base=%s rank=%.3d\n", base.c_str(), m_dialog->GetSceneRank());
        }
        std::fprintf(out, "Map zoom=%.2f\n", m_map->GetZoomMap());
        std::fprintf(out, "DoneResearch bits=%d\n", g_researchDone);
        float sleep = 0.0f, delay = 0.0f, magnetic = 0.0f, progress = 0.0f;
        if (m_engine->GetLightning() != nullptr && m_engine->GetLightning()->GetStatus(sleep, delay, magnetic, progress))
        {
            std::fprintf(out, "BlitzMode sleep=%.2f delay=%.2f magnetic=%.2f progress=%.2f\n", sleep, delay,
                         magnetic / GetUnitScale(), progress);
        }

        for (std::size_t n = 0; n < objects.size(); ++n)
        {
            CObject* object = objects[n];
            if (object->GetFret() != nullptr)
                IOWriteObject(out, object->GetFret(), "CreateFret");
            if (object->GetPower() != nullptr)
                IOWriteObject(out, object->GetPower(), "CreatePower");
            IOWriteObject(out, object, "CreateObject");
            if (!SaveFileScript(object, programs.c_str(), static_cast<int>(n)))
                return false;  // the file goes with its temporary
        }
    }
    return file.Commit();
}

bool CRobotMain::WriteSaveState(const std::string& path, const std::vector<CObject*>& objects)
{
    CAtomicFile file(path);
    if (!file.Open())
        return false;
    FILE* out = file.GetFile();
    bool written = WriteLong(out, RUN_FILE_FRAMED) && WriteLong(out, TeskProgram::GetVersion());
    for (std::size_t n = 0; written && n < objects.size(); ++n)
    {
        if (!HasSavedPrograms(objects[n]))
            continue;
        // The length is known once the record is written: its place is kept and filled after.
        const long lengthAt = std::ftell(out) + 4;
        written = WriteLong(out, static_cast<int32_t>(n)) && WriteLong(out, 0) &&
                  SaveFileStack(objects[n], out, static_cast<int>(n));
        const long end = std::ftell(out);
        written = written && lengthAt >= 4 && end >= lengthAt + 4 && std::fseek(out, lengthAt, SEEK_SET) == 0 &&
                  WriteLong(out, static_cast<int32_t>(end - lengthAt - 4)) && std::fseek(out, end, SEEK_SET) == 0;
    }
    written = written && WriteLong(out, RUN_RECORDS_END) && TeskClass::SaveStaticState(out);
    if (!written)
        GetLogger()->Error("The running states cannot be written into \"%.300s\"\n", path.c_str());
    return written && file.Commit();
}

bool CRobotMain::SaveFileScript(CObject* object, const char* path, int number)
{
    std::string folder, name;
    SplitPath(path, folder, name);
    if (number == -1 || !HasSavedPrograms(object) || folder.empty())
        return true;
    CBrain* brain = object->GetBrain();
    for (int slot = 0; slot < BRAIN_MAX_PROGRAMS; ++slot)
    {
        // A slot without a text has no file; a new save's folder holds none to remove.
        if (brain->HasProgramText(slot) && !brain->WriteProgram(slot, SaveScriptPath(folder, number, slot).c_str()))
            return false;
    }
    return true;
}

bool CRobotMain::SaveFileStack(CObject* object, FILE* file, int number)
{
    if (number == -1 || !HasSavedPrograms(object))
        return true;
    return object->GetBrain()->WriteStack(file);
}

// Reading ---------------------------------------------------------------------------------------------

CObject* CRobotMain::IOReadScene(const char* file, const char* fileState)
{
    m_shipExists = false;
    File text = Open(file != nullptr ? file : "", "r");
    if (text == nullptr)
    {
        GetLogger()->Error("Unable to open the saved game \"%.300s\": its objects are not made\n", file);
        return nullptr;
    }
    NumericLocaleScope locale(this);

    // While the lines are read, new objects get ids above every id a save may give, so that no
    // object made meanwhile holds an id a later line restores.
    const int before = g_id;
    g_id = SAVED_ID_MAX;
    std::vector<CObject*> numbered;
    CObject* select = ReadSaveLines(text.get(), file, numbered);
    text.reset();
    GiveFreshIds(before);

    const std::unordered_set<CObject*> registered = RegisteredObjects();
    for (CObject*& object : numbered)
    {
        if (registered.count(object) == 0)
            object = nullptr;
    }
    ReadSavePrograms(file, numbered);
    ReadSaveStates(fileState != nullptr ? fileState : "", numbered);
    return registered.count(select) != 0 ? select : nullptr;
}

CObject* CRobotMain::ReadSaveLines(std::FILE* file, const std::string& path, std::vector<CObject*>& numbered)
{
    CObject* select = nullptr;
    CObject* cargo = nullptr;  // a carrier's cargo and cell come on the lines before its own
    CObject* power = nullptr;
    std::string line;
    int lineNumber = 0;
    for (LongLine read; (read = ReadLongTextLine(file, line, SAVED_LINE_MAX)) != LongLine::END;)
    {
        ++lineNumber;
        PrepareSceneLine(&line[0]);
        const char* text = line.c_str();
        if (read == LongLine::TOO_LONG)
        {
            GetLogger()->Error("Syntax error in file '%s' (line %d): longer than %d bytes: the line is not read\n",
                               path.c_str(), lineNumber, static_cast<int>(SAVED_LINE_MAX));
            // An object line keeps its number, so the next objects find their files and states.
            if (Cmd(text, "CreateObject"))
            {
                numbered.push_back(nullptr);
                cargo = power = nullptr;
            }
            continue;
        }

        if (Cmd(text, "Map"))
        {
            const float zoom = OpFiniteFloat(text, "zoom", 1.0f);
            if (zoom > 0.0f)
                m_map->ZoomMap(zoom);
        }
        else if (Cmd(text, "DoneResearch"))
        {
            g_researchDone = OpInt(text, "bits", 0);
        }
        else if (Cmd(text, "BlitzMode"))
        {
            if (m_engine->GetLightning() != nullptr)
            {
                m_engine->GetLightning()->SetStatus(OpFiniteFloat(text, "sleep", 0.0f), OpFiniteFloat(text, "delay", 3.0f),
                                                    OpScaledFloat(text, "magnetic", 50.0f, GetUnitScale()),
                                                    OpFiniteFloat(text, "progress", 0.0f));
            }
        }
        else if (Cmd(text, "CreateFret"))
        {
            cargo = IOReadObject(text, path.c_str(), -1);
        }
        else if (Cmd(text, "CreatePower"))
        {
            power = IOReadObject(text, path.c_str(), -1);
        }
        else if (Cmd(text, "CreateObject"))
        {
            CObject* object = IOReadObject(text, path.c_str(), static_cast<int>(numbered.size()));
            numbered.push_back(object);
            if (object != nullptr)
            {
                if (OpInt(text, "select", 0) != 0)
                    select = object;
                if (cargo != nullptr)
                {
                    // The cargo goes back into the claw at once.
                    object->SetFret(cargo);
                    CTaskManip task(object);
                    task.Start(TMO_AUTO, TMA_INSTANT);
                }
                if (power != nullptr)
                {
                    object->SetPower(power);
                    power->SetTruck(object);
                }
            }
            cargo = power = nullptr;
        }
    }
    return select;
}

void CRobotMain::GiveFreshIds(int before)
{
    int highest = std::max(before, 0);
    ForEachObject([&highest](CObject* object) {
        if (object->GetID() <= SAVED_ID_MAX)
            highest = std::max(highest, object->GetID());
    });
    g_id = highest;
    ForEachObject([this](CObject* object) {
        if (object->GetID() <= SAVED_ID_MAX)
            return;
        const bool controller = object->GetID() == m_controllerId;
        object->SetID(++g_id);
        if (controller)
            SetControllerObject(object);
    });
}

void CRobotMain::ReadSavePrograms(const std::string& path, const std::vector<CObject*>& numbered)
{
    // The folder is listed once: most slots of most robots have no file, and probing each of them
    // in every pass cost an open apiece.
    std::string folder, name;
    SplitPath(path, folder, name);
    std::unordered_set<std::string> files;
    boost::system::error_code error;
    if (!folder.empty())
    {
        for (boost::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
            files.insert(it->path().filename().string());
    }
    const bool listed = !folder.empty() && !error;
    CompileInPasses(static_cast<int>(numbered.size()) * BRAIN_MAX_PROGRAMS, [&](int) {
        int count = 0;
        for (std::size_t n = 0; n < numbered.size(); ++n)
        {
            if (numbered[n] != nullptr && numbered[n]->GetTruck() == nullptr)
                LoadFileScript(numbered[n], path.c_str(), static_cast<int>(n), count, listed ? &files : nullptr);
        }
        return count;
    });
}

void CRobotMain::LoadFileScript(CObject* object, const char* path, int number, int& count,
                                const std::unordered_set<std::string>* files)
{
    std::string folder, name;
    SplitPath(path, folder, name);
    if (number == -1 || !HasSavedPrograms(object) || folder.empty())
        return;
    CBrain* brain = object->GetBrain();
    for (int slot = 0; slot < BRAIN_MAX_PROGRAMS; ++slot)
    {
        if (brain->GetCompile(slot))
            continue;
        const std::string file = SaveScriptPath(folder, number, slot);
        // A missing file leaves its slot as it is.
        const bool present = files != nullptr ? files->count(file.substr(folder.size() + 1)) != 0
                                              : Open(file, "rb") != nullptr;
        if (present)
            brain->ReadProgramFile(slot, file);
        if (!brain->GetCompile(slot))
            ++count;
    }
}

bool CRobotMain::ReadFileStack(CObject* object, FILE* file, int number)
{
    if (number == -1 || !HasSavedPrograms(object))
        return true;
    return object->GetBrain()->ReadStack(file);
}
