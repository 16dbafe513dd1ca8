// The brain of a programmable object: its ten programs, control panel, manual driving, the
// tasks its panel starts and the pen recorder.
#pragma once

#include "common/error.h"
#include "common/event.h"
#include "math/vector.h"
#include "object/object_type.h"
#include "object/task/taskmanager.h"

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

class CMotion;
class CObject;
class CPhysics;
class CRobotMain;
class CScript;
class CSoundInterface;

namespace Gfx
{
class CCamera;
class CEngine;
class CParticle;
class CTerrain;
class CWater;
} // namespace Gfx

namespace Ui
{
class CInterface;
class CStudio;
class CWindow;
} // namespace Ui

//! Program slots of one robot; the panel's list shows them all
const int BRAIN_MAX_PROGRAMS = 10;

//! What the pen recorder notes: a change between these
enum TraceOper
{
    TRACE_OPER_NONE = 0,      //!< standing
    TRACE_OPER_FORWARD = 1,
    TRACE_OPER_BACKWARD = 2,
    TRACE_OPER_TURN = 3,
    TRACE_OPER_PEN = 4,
};

//! One note of the pen recorder
struct TraceRecord
{
    TraceOper oper = TRACE_OPER_NONE;
    float param = 0.0f;  //!< metres forward or backward, radians turned, or the pen colour (-1 up)
};

//! Notes the recorder keeps; later changes are dropped
const int BRAIN_MAX_TRACE_RECORDS = 1000;
//! Characters of the program the recorder writes, the closing brace included
const int BRAIN_MAX_TRACE_TEXT = 9999;

//! The pen colour a colour button of the scribbler's panel selects; -1 for any other event
int GetPenColorOfButton(EventType type);

/**
 * A brain belongs to a vehicle, the astronaut, the technician or an insect, and sees every
 * event of its object first (through the physics). Slot numbers from outside (scene files,
 * saved games) are checked: a slot outside 0..9 is refused and logged.
 */
class CBrain
{
public:
    explicit CBrain(CObject* object);
    ~CBrain();

    CBrain(const CBrain&) = delete;
    CBrain& operator=(const CBrain&) = delete;

    void SetPhysics(CPhysics* physics);
    void SetMotion(CMotion* motion);
    //! Fades the alarm out and closes the editor without rebuilding the panel; true when an
    //! editor was closed
    bool DeleteObject(bool all = false);

    // Programs (brain.cpp) -----------------------------------------------------------------

    void SetActivity(bool activity);
    bool GetActivity();
    //! A program runs
    bool IsProgram();
    bool ProgramExist(int rank);
    //! The slot holds a text to write: not empty, nor only blanks and line ends
    bool HasProgramText(int rank);
    //! The first empty slot, -1 when all are used
    int FreeProgram();
    //! The running slot, -1 none
    int GetProgram();
    //! The slot started when the scene's programs are compiled; a slot outside 0..9 is refused
    void SetScriptRun(int rank);
    int GetScriptRun();
    //! The file name a scene gives a slot; a name with a folder in it is refused, so that a
    //! scene's names stay in the data folder of programs
    void SetScriptName(int rank, const char* name);
    const char* GetScriptName(int rank);
    void SetSoluceName(const char* name);
    const char* GetSoluceName();
    //! False for an empty slot
    bool GetCompile(int rank);
    //! The message of the slot's last compile or run error; empty for none and an empty slot
    void GetError(int rank, std::string& text);
    //! Where in the slot's text that error lies (CScript::GetErrorRange); 0..0 for none
    void GetErrorRange(int rank, int& start, int& end);

    //! Starts the program of a slot; an empty slot or one outside 0..9 is ignored
    void RunProgram(int rank);
    void StopProgram();

    //! Each of these empties the slot again when the program operation fails, except that a
    //! program whose file cannot be written stays in its slot
    bool SendProgram(int rank, const char* text);
    //! A program named by data (a scene, a saved game, a program): the file of that name in the
    //! programs' data folder, never a path
    bool ReadProgram(int rank, const char* name);
    //! A program file the controller names by its path (player and save folders)
    bool ReadProgramFile(int rank, const std::string& path);
    //! Writes the program to a path the controller built
    bool WriteProgram(int rank, const char* path);
    //! The solution program of a data name into the first empty slot, unless a slot holds the
    //! same text
    bool ReadSoluce(const char* name);

    //! Infects one of the programs; false when none could be
    bool IntroduceVirus();
    //! Clearing the flag also ends the owner's virus mode
    void SetActiveVirus(bool active);
    bool GetActiveVirus();

    //! Opens the program editor on a slot, in place of the panel
    void StartEditScript(int rank, const char* name);
    //! Closes the editor and rebuilds the panel; false while the editor refuses (a program
    //! that does not compile, unless \a closeWithErrors)
    bool StopEditScript(bool closeWithErrors);

    //! The running program in a saved game's run file: int16 flag, then when it is 1 the
    //! int16 slot and the program's own record
    bool WriteStack(FILE* file);
    //! False for a record that cannot be read; nothing of it runs
    bool ReadStack(FILE* file);

    bool Write(std::string& line);
    bool Read(const char* line);

    //! The run step of one frame
    bool EventFrame(const Event& event);

    // The control panel (brain_panel.cpp) ---------------------------------------------------

    //! Builds (select) or removes the panel of the selected object
    bool CreateInterface(bool select);
    //! The states of the panel's controls after a change
    void UpdateInterface();
    //! Gauges, alarms, the blinking recorder and the aiming view, ten times a second
    void UpdateInterface(float rTime);
    //! The selected line of the program list, -1 without one
    int GetSelScript();
    void ColorFlag(int color);

    // Input, manual driving and tasks (brain_input.cpp) ------------------------------------

    //! Every event of the object; always true
    bool EventProcess(const Event& event);

    Error StartTaskTake();
    Error StartTaskManip(TaskManipOrder order, TaskManipArm arm);
    Error StartTaskFlag(TaskFlagOrder order, int rank);
    Error StartTaskBuild(ObjectType type);
    Error StartTaskSearch();
    Error StartTaskTerraform();
    //! Stops the motors first
    Error StartTaskPen(bool down, int color);
    Error StartTaskRecover();
    Error StartTaskShield(TaskShieldMode mode);
    Error StartTaskFire(float delay);
    Error StartTaskFireAnt(Math::Vector impact);
    Error StartTaskGunGoal(float dirV, float dirH);
    Error StartTaskSpiderExplo();
    Error StartTaskReset(Math::Vector goal, Math::Vector angle);

    //! Drops the tasks that have ended: ERR_CONTINUE while the panel's task goes on, ERR_STOP
    //! without one, else its result
    Error EndedTask();
    //! Aborts and drops the panel's task
    void StopTask();
    //! The panel's task runs
    bool IsBusy();
    //! The astronaut shows where building is possible
    void GroundFlat();

    // The pen recorder (brain_trace.cpp) ----------------------------------------------------

    void TraceRecordStart();
    void TraceRecordFrame();
    void TraceRecordStop();

private:
    //! The slot's program, made when the slot is empty
    CScript* MakeScript(int rank);
    //! Empties a slot
    void DeleteScript(int rank);
    //! The operation on the slot's program (made when the slot is empty); when it fails the
    //! slot is emptied again, unless it held a program and \a keepOnFailure is set
    bool ProgramOperation(int rank, bool keepOnFailure, const std::function<bool(CScript&)>& operation);
    static bool IsValidSlot(int rank);

    // Panel
    Ui::CWindow* GetPanel();
    void BuildPanel(Ui::CWindow* window);
    void UpdateScript(Ui::CWindow* window);
    void BlinkScript(bool blink);
    void CheckInterface(Ui::CWindow* window, EventType type, bool state);
    void EnableInterface(Ui::CWindow* window, EventType type, bool state);
    void DeadInterface(Ui::CWindow* window, EventType type, bool enable);
    void DefaultEnter(Ui::CWindow* window, EventType type, bool enable = true);
    //! Fades out a playing alarm in \a time seconds, ending at \a frequency
    void StopAlarm(float frequency, float time);
    void UpdateGauges();
    void UpdateAimingView();

    // Input
    //! The event after the action key became a click on the panel's default control; false
    //! when the key has nothing to click
    bool TranslateActionKey(const Event& event, Event& out);
    //! Events while the editor is open
    void EditorEvent(const Event& event);
    void ManualDriving(const Event& event);
    //! The panel's buttons; the error of the action they started
    Error PanelButton(const Event& event, bool& shown);
    void BurningInsect();
    //! A fresh manager in the slot, the start made on it and the panel refreshed
    Error StartTask(CTaskManager*& slot, const std::function<Error(CTaskManager&)>& start);

    // Recorder
    bool TraceRecordOper(TraceOper oper, float param);
    //! The pen colour while the pen is down, -1 while it is up
    int TraceColor();
    //! Appends the program line of one merged note, as far as the limit allows
    void TraceRecordPut(std::string& text, TraceOper oper, float param);

    // Services, fetched once
    Gfx::CEngine* m_engine;
    Gfx::CTerrain* m_terrain;
    Gfx::CWater* m_water;
    Gfx::CCamera* m_camera;
    Gfx::CParticle* m_particle;
    CObject* m_object;
    CPhysics* m_physics = nullptr;
    CMotion* m_motion = nullptr;
    Ui::CInterface* m_interface;
    CRobotMain* m_main;
    std::unique_ptr<Ui::CStudio> m_studio;     // the program editor while it is open
    CSoundInterface* m_sound;                  // none before the application made it

    // Owned; plain pointers because every program gets the secondary slot's address, where
    // the program's shield built-in puts its own manager
    CTaskManager* m_primaryTask = nullptr;     // the task the panel started
    CTaskManager* m_secondaryTask = nullptr;   // the shield or the gun's aim, beside it

    std::unique_ptr<CScript> m_script[BRAIN_MAX_PROGRAMS];  // null for an empty slot
    int m_selScript = 0;                       // the slot selected in the panel's list
    int m_program = -1;                        // the running slot, -1 none
    bool m_activity = true;                    // an inactive brain runs no program step
    bool m_burning = false;                    // an idle insect was found burning
    bool m_activeVirus = false;                // a program of this brain is infected
    int m_scriptRun = -1;                      // started when the scene's programs are compiled
    std::string m_scriptName[BRAIN_MAX_PROGRAMS];  // file names a scene gave the slots
    std::string m_soluceName;                  // the mission's solution program

    EventType m_driveButton = EVENT_NULL;      // the direction button held on the panel
    EventType m_grabSide = EVENT_OBJECT_MFRONT;  // where the grabber's take button works
    EventType m_defaultEnter = EVENT_NULL;     // the control the action key clicks

    float m_clock = 0.0f;                      // seconds since the brain was made
    float m_burnClock = 0.0f;                  // seconds the insect has been burning
    float m_panelClock = 0.0f;                 // brain clock at the last timed refresh
    float m_alarmClock = 0.0f;                 // seconds since the last low-energy beep
    int m_alarmChannel = -1;                   // the reactor alarm while it plays
    int m_flagColor = 0;                       // colour of the next flag: 0 blue .. 4 violet

    bool m_traceRecord = false;                // the pen recorder is on
    TraceOper m_traceOper = TRACE_OPER_NONE;   // what the robot did in the last frame
    Math::Vector m_tracePos;                   // where it was at the last change
    float m_traceAngle = 0.0f;                 // its heading then, radians
    int m_traceColor = -1;                     // the pen colour then, -1 up
    int m_traceCount = 0;                      // notes taken
    std::unique_ptr<TraceRecord[]> m_traceBuffer;  // the notes; none while the recorder is off
};
