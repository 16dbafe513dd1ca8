// The brain's programs: its ten slots, starting and stopping, files, the solution, the virus,
// the editor, the run step and the running program in a saved game.
#include "object/brain.h"

#include "Tesk/TeskState.h"
#include "app/app.h"
#include "common/instancemanager.h"
#include "common/logger.h"
#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "level/sceneline.h"
#include "math/func.h"
#include "object/motion/motion.h"
#include "object/object.h"
#include "level/robotmain.h"
#include "physics/physics.h"
#include "script/script.h"
#include "sound/sound.h"
#include "screen/studio.h"

#include <cstring>

namespace
{

//! Brains the registry lists at most
const int MAX_BRAINS = 100;
//! Tries of IntroduceVirus: each picks a slot at random, and most slots may be empty
const int VIRUS_ATTEMPTS = 50;
//! How a program that stops hands its robot back to the motion: no action, blended in 0.2 s
const float STOP_ACTION_BLEND = 0.2f;

//! The flag of the run-file record: a program runs, its record follows
const uint16_t STACK_RUNNING = 1;
// Nothing follows this flag in the file.
const uint16_t STACK_IDLE = 0;

} // namespace

// The engine, the main controller and the application must already exist. Members are initialized
// in the order of their declaration, so m_engine has to be declared before the water and the
// particles that are fetched through it.
CBrain::CBrain(CObject* object)
    : m_engine(Gfx::CEngine::GetInstancePointer()),
      m_terrain(CRobotMain::GetInstancePointer()->GetTerrain()),
      m_water(m_engine->GetWater()),
      m_camera(CRobotMain::GetInstancePointer()->GetCamera()),
      m_particle(m_engine->GetParticle()),
      m_object(object),
      m_interface(CRobotMain::GetInstancePointer()->GetInterface()),
      m_main(CRobotMain::GetInstancePointer()),
      m_sound(CApplication::GetInstancePointer()->GetSound())
{
    CInstanceManager::GetInstancePointer()->AddInstance(CLASS_BRAIN, this, MAX_BRAINS);
}

CBrain::~CBrain()
{
    // The scripts go before the tasks because each was given the address of m_secondaryTask.
    for (auto& script : m_script)
        script.reset();
    delete m_primaryTask;
    m_primaryTask = nullptr;
    delete m_secondaryTask;
    m_secondaryTask = nullptr;
    m_studio.reset();
    CInstanceManager::GetInstancePointer()->DeleteInstance(CLASS_BRAIN, this);
}

void CBrain::SetPhysics(CPhysics* physics)
{
    m_physics = physics;
}

void CBrain::SetMotion(CMotion* motion)
{
    m_motion = motion;
}

// True only when an editor was open and has been closed.
bool CBrain::DeleteObject(bool)
{
    if (m_alarmChannel != -1)
        StopAlarm(0.5f, 0.5f);

    if (m_studio == nullptr)
        return false;

    // The object goes: its panel must not come back when the editor closes, so the editor is
    // closed here without the panel's rebuild and the panel removed with it.
    m_studio->StopEditScript(true);
    m_studio.reset();
    CreateInterface(false);
    return true;
}

// Slots ----------------------------------------------------------------------------------------

bool CBrain::IsValidSlot(int rank)
{
    return rank >= 0 && rank < BRAIN_MAX_PROGRAMS;
}

// The slot must be valid; the callers check it. Every script gets the address of the same
// m_secondaryTask, so the ten programs share a single place for the task of a blocking call.
CScript* CBrain::MakeScript(int rank)
{
    if (m_script[rank] == nullptr)
        m_script[rank].reset(new CScript(m_object, &m_secondaryTask));
    return m_script[rank].get();
}

void CBrain::DeleteScript(int rank)
{
    // A program that goes while it runs is stopped first, so the task of its blocking call
    // gives back what it took.
    if (m_script[rank] != nullptr)
        m_script[rank]->Stop();
    // m_program is left as it is even if it names this slot, which is why the code that uses
    // m_script[m_program] tests it for null first.
    m_script[rank].reset();
}

void CBrain::SetActivity(bool activity)
{
    m_activity = activity;
}

bool CBrain::GetActivity()
{
    return m_activity;
}

bool CBrain::IsProgram()
{
    return m_program != -1;
}

bool CBrain::ProgramExist(int rank)
{
    return IsValidSlot(rank) && m_script[rank] != nullptr;
}

bool CBrain::HasProgramText(int rank)
{
    // A slot can hold a script without text, for instance after StartEditScript opened an empty
    // one.
    return ProgramExist(rank) && !m_script[rank]->IsEmpty();
}

// The lowest empty slot, or -1 when all are taken.
int CBrain::FreeProgram()
{
    for (int i = 0; i < BRAIN_MAX_PROGRAMS; ++i)
    {
        if (m_script[i] == nullptr)
            return i;
    }
    return -1;
}

int CBrain::GetProgram()
{
    return m_program;
}

void CBrain::SetScriptRun(int rank)
{
    // -1 is a proper value here and means no program; any other number outside the slots is logged
    // and turned into it.
    if (rank != -1 && !IsValidSlot(rank))
    {
        GetLogger()->Error("Program slot %d to run does not exist (0 to 9)\n", rank + 1);
        rank = -1;
    }
    m_scriptRun = rank;
}

int CBrain::GetScriptRun()
{
    return m_scriptRun;
}

void CBrain::SetScriptName(int rank, const char* name)
{
    if (!IsValidSlot(rank))
        return;
    // Both kinds of slash are refused on every platform. The name must not be null.
    if (std::strpbrk(name, "/\\") != nullptr)
    {
        GetLogger()->Error("Program name \"%.200s\" names a folder; programs are read from their own folder only\n",
                           name);
        // The earlier name goes too, so a refused name cannot leave an old program to be read in
        // its place.
        m_scriptName[rank].clear();
        return;
    }
    m_scriptName[rank] = name;
}

const char* CBrain::GetScriptName(int rank)
{
    // Never null. The pointer holds only until the slot's name is set again.
    return IsValidSlot(rank) ? m_scriptName[rank].c_str() : "";
}

void CBrain::SetSoluceName(const char* name)
{
    // The same rule as for the slot names: a refused name leaves the solution empty.
    if (std::strpbrk(name, "/\\") != nullptr)
    {
        GetLogger()->Error("Solution name \"%.200s\" names a folder; programs are read from their own folder only\n",
                           name);
        m_soluceName.clear();
        return;
    }
    m_soluceName = name;
}

const char* CBrain::GetSoluceName()
{
    return m_soluceName.c_str();
}

bool CBrain::GetCompile(int rank)
{
    return ProgramExist(rank) && m_script[rank]->GetCompile();
}

void CBrain::GetError(int rank, std::string& text)
{
    // Cleared first, so an empty slot gives an empty text and not what the caller's string held
    // before.
    text.clear();
    if (ProgramExist(rank))
        m_script[rank]->GetError(text);
}

void CBrain::GetErrorRange(int rank, int& start, int& end)
{
    // An empty or invalid slot gives the range 0 to 0.
    start = end = 0;
    if (ProgramExist(rank))
        m_script[rank]->GetErrorRange(start, end);
}

// Running -------------------------------------------------------------------------------------

void CBrain::RunProgram(int rank)
{
    if (!ProgramExist(rank))
        return;
    // A start that is refused leaves m_program and the display as they were.
    if (!m_script[rank]->Run())
        return;

    m_program = rank;
    BlinkScript(true);
    m_object->CreateSelectParticle();
    m_main->UpdateShortcuts();
}

void CBrain::StopProgram()
{
    // Comes before the test of the type, so the astronaut's task ends as well.
    StopTask();

    ObjectType type = m_object->GetType();
    if (type == OBJECT_ME || type == OBJECT_TECH)
        return;  // the astronaut's own walking stays as the player drives it

    // The program is stopped while m_program still tells which one it is.
    if (m_program != -1 && m_script[m_program] != nullptr)
        m_script[m_program]->Stop();
    BlinkScript(false);
    // Cleared before the panel and the shortcuts are refreshed below, so that IsProgram already
    // answers false to them.
    m_program = -1;

    if (m_physics != nullptr)
    {
        // Otherwise the robot would go on driving at the speeds the program last set.
        m_physics->SetMotorSpeedX(0.0f);
        m_physics->SetMotorSpeedY(0.0f);
        m_physics->SetMotorSpeedZ(0.0f);
    }
    if (m_motion != nullptr)
        m_motion->SetAction(-1, STOP_ACTION_BLEND);

    UpdateInterface();
    m_main->UpdateShortcuts();
    m_object->CreateSelectParticle();
}

// Texts and files -----------------------------------------------------------------------------

bool CBrain::ProgramOperation(int rank, bool keepOnFailure, const std::function<bool(CScript&)>& operation)
{
    if (!IsValidSlot(rank))
        return false;
    // Must be noted before MakeScript fills the slot. On failure a script made just for this call
    // always goes again, whereas one that was there before goes only without keepOnFailure.
    bool made = m_script[rank] == nullptr;
    bool ok = operation(*MakeScript(rank));
    if (!ok && (made || !keepOnFailure))
        DeleteScript(rank);
    return ok;
}

bool CBrain::SendProgram(int rank, const char* text)
{
    // A text that is refused empties the slot, even if it held a program before.
    return ProgramOperation(rank, false, [text](CScript& script) { return script.SendScript(text); });
}

bool CBrain::ReadProgram(int rank, const char* name)
{
    return ProgramOperation(rank, false, [name](CScript& script) { return script.ReadScript(name); });
}

bool CBrain::ReadProgramFile(int rank, const std::string& path)
{
    return ProgramOperation(rank, false, [&path](CScript& script) { return script.ReadScriptFile(path); });
}

bool CBrain::WriteProgram(int rank, const char* path)
{
    // A file that cannot be written costs the file, never the program.
    return ProgramOperation(rank, true, [path](CScript& script) { return script.WriteScript(path); });
}

bool CBrain::ReadSoluce(const char* name)
{
    // The solution needs a slot of its own to be loaded and compared; with all ten taken it is not
    // read.
    int rank = FreeProgram();
    if (rank == -1)
        return false;
    if (!ReadProgram(rank, name))
        return false;

    for (int i = 0; i < BRAIN_MAX_PROGRAMS; ++i)
    {
        // The new script would otherwise match itself and be thrown away every time.
        if (i == rank || m_script[i] == nullptr)
            continue;
        if (m_script[i]->Compare(m_script[rank].get()))
        {
            DeleteScript(rank);  // the player already has this program
            return false;
        }
    }
    return true;
}

// Virus ---------------------------------------------------------------------------------------

bool CBrain::IntroduceVirus()
{
    // The same slot may be drawn several times, so failure is possible even when there is a
    // program. With one program in ten slots and even draws, all fifty miss about once in 200
    // calls.
    for (int i = 0; i < VIRUS_ATTEMPTS; ++i)
    {
        int rank = Math::RandIndex(BRAIN_MAX_PROGRAMS);
        if (m_script[rank] != nullptr && m_script[rank]->IntroduceVirus())
        {
            // Only the brain's flag is raised here; the object's own virus mode is not touched.
            m_activeVirus = true;
            return true;
        }
    }
    return false;
}

void CBrain::SetActiveVirus(bool active)
{
    m_activeVirus = active;
    // Works one way only: clearing the flag also heals the object, while setting it does not
    // infect the object.
    if (!active)
        m_object->SetVirusMode(false);
}

bool CBrain::GetActiveVirus()
{
    return m_activeVirus;
}

// Editor --------------------------------------------------------------------------------------

void CBrain::StartEditScript(int rank, const char* name)
{
    if (!IsValidSlot(rank))
        return;
    // The robot's panel makes room for the editor; StopEditScript brings it back.
    CreateInterface(false);
    // Opening an empty slot fills it with a new script, which remains there after the editor
    // closes.
    CScript* script = MakeScript(rank);
    m_studio.reset(new Ui::CStudio());
    m_studio->StartEditScript(script, name, rank);
}

bool CBrain::StopEditScript(bool closeWithErrors)
{
    if (m_studio == nullptr)
        return false;
    if (!closeWithErrors)
        SetActiveVirus(false);
    // The editor may refuse to close; it then stays open and the panel is not rebuilt.
    if (!m_studio->StopEditScript(closeWithErrors))
        return false;
    m_studio.reset();
    return CreateInterface(true);
}

// Saved games ---------------------------------------------------------------------------------

bool CBrain::WriteStack(FILE* file)
{
    // The record is a single idle word, or the running flag, the slot and the script's own state,
    // in that order. ReadStack expects the same sequence, so both must change together.
    if (m_program == -1 || m_script[m_program] == nullptr || !m_script[m_program]->IsRunning())
        return WriteWord(file, STACK_IDLE);
    if (!WriteWord(file, STACK_RUNNING) || !WriteWord(file, static_cast<uint16_t>(m_program)))
        return false;
    return m_script[m_program]->WriteStack(file);
}

bool CBrain::ReadStack(FILE* file)
{
    // A record the brain cannot read is refused whole: nothing of a half-read state runs.
    uint16_t flag = 0;
    if (!ReadWord(file, flag))
    {
        GetLogger()->Error("Run file ends before the program record of object %d\n", m_object->GetID());
        return false;
    }
    // A complete record, and a success: no program was running when the game was saved.
    if (flag == STACK_IDLE)
        return true;
    if (flag != STACK_RUNNING)
    {
        GetLogger()->Error("Bad program record of object %d: flag %d\n", m_object->GetID(), flag);
        return false;
    }

    uint16_t word = 0;
    if (!ReadWord(file, word))
    {
        GetLogger()->Error("Run file ends in the program record of object %d\n", m_object->GetID());
        return false;
    }
    // Read as a signed number, so the word 65535 becomes -1, fails the slot test and appears as -1
    // in the log.
    int rank = static_cast<int16_t>(word);
    if (!IsValidSlot(rank))
    {
        GetLogger()->Error("Bad program record of object %d: slot %d\n", m_object->GetID(), rank);
        return false;
    }

    // Noted before MakeScript, so that a failure below removes only a script made here and leaves
    // one that was already loaded.
    bool made = m_script[rank] == nullptr;
    if (MakeScript(rank)->ReadStack(file))
    {
        // Set only once the whole state has been read, so a failed record never marks a program as
        // running.
        m_program = rank;
        m_selScript = rank;
        BlinkScript(true);
        return true;
    }

    // Nothing runs from a half-read state; a slot that was empty stays so.
    if (made)
        DeleteScript(rank);
    GetLogger()->Error("Bad running state of program %d of object %d\n", rank + 1, m_object->GetID());
    return false;
}

bool CBrain::Write(std::string& line)
{
    // Only the virus flag goes into the text line; a running program is saved apart, by
    // WriteStack.
    line += StrUtils::Format(" bVirusActive=%d", m_activeVirus ? 1 : 0);
    return true;
}

bool CBrain::Read(const char* line)
{
    // A line without the field counts as not infected.
    m_activeVirus = OpInt(line, "bVirusActive", 0) != 0;
    return true;
}

// Frame ---------------------------------------------------------------------------------------

bool CBrain::EventFrame(const Event& event)
{
    // Everything down to the pause test also happens in a paused game: the clocks take the event's
    // time, the alarm sound follows the robot, and the editor and the panel stay in use.
    m_clock += event.rTime;
    if (m_burning)
        m_burnClock += event.rTime;

    if (m_alarmChannel != -1 && m_sound != nullptr)
        m_sound->Position(m_alarmChannel, m_object->GetPosition(0));

    if (m_studio != nullptr)
        m_studio->EventProcess(event);

    UpdateInterface(event.rTime);

    // From here on a paused game or a brain without activity does nothing: neither tasks nor
    // programs advance.
    if (m_engine->GetPause() || !m_activity)
        return true;

    if (EndedTask() == ERR_CONTINUE)
        return true;  // a program does not run beside a task started on the panel

    // Continue answers true when the program is over, and StopProgram then halts the motors and
    // refreshes the panel. The slot may have been emptied while m_program still named it, hence
    // the null test.
    if (m_program != -1 && m_script[m_program] != nullptr && m_script[m_program]->Continue(event))
        StopProgram();

    // Reached only in frames without a pause and without a panel task still under way, so the
    // record has no entries for those.
    if (m_traceRecord)
        TraceRecordFrame();
    return true;
}
