// The built-in functions that make the robot act.
#include "script/scriptaction.h"

#include "Tesk/TeskErrors.h"
#include "Tesk/TeskVar.h"
#include "math/const.h"
#include "object/brain.h"
#include "object/object.h"
#include "object/object_family.h"
#include "level/robotmain.h"
#include "object/task/taskmanager.h"
#include "script/script.h"
#include "script/scriptcheck.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace
{

//! The arm's place when "grab" and "drop" give none
const int DEFAULT_ARM = TMA_INFRONT;
//! Script units within which "send" and "receive" look for an exchange post by default
const float DEFAULT_EXCHANGE_RANGE = 10.0f;
//! The pen's colours: the constants White (0) to RedArrow (17)
const int PEN_COLOUR_FIRST = 0;
const int PEN_COLOUR_LAST = 17;
//! The pen's widths
const float PEN_WIDTH_MIN = 0.1f;
const float PEN_WIDTH_MAX = 1.0f;
//! The shield's radius in world metres (not script units) maps 10..25 onto its setting 0..1
const float SHIELD_RADIUS_MIN = 10.0f;
const float SHIELD_RADIUS_SPAN = 15.0f;
//! Seconds the shield takes to rise
const float SHIELD_UP_DELAY = 1000.0f;
//! "shield" lowering a shield that is not up has nothing to do: its value says so
const float SHIELD_NOTHING_TO_LOWER = 1.0f;
//! The goals and crash modes a go-to knows; -1 lets the task choose by the robot's type
const int GOTO_GOAL_LAST = TGG_NEAR;
const int GOTO_CRASH_LAST = TGC_BEAM;

using StartTask = std::function<Error(CTaskManager& manager)>;

//! How a routine answers a task that could not start
enum StartFailure
{
    FAILURE_BY_ERROR_MODE,  //!< the program ends in error mode 1, goes on with the code in mode 0
    FAILURE_GOES_ON,        //!< the program goes on with the code whatever its error mode
};

using ScriptAction::RunningScript;
using ScriptArgs::Next;
using ScriptArgs::OptionalFloat;
using ScriptArgs::OptionalInt;
using ScriptArgs::Radians;

//! A task that could not start: the call's value is \a code, which ends the program as \a failure
//! says
bool AnswerFailedStart(CScript* script, TeskVar* result, int& exception, Error code, StartFailure failure)
{
    if (failure == FAILURE_BY_ERROR_MODE)
        return ScriptAction::Refuse(script, result, exception, code);
    script->DeleteRunTask();
    result->SetValInt(code);
    return true;
}

//! The common routine: the task starts on the first call, then Process drives it
bool Blocking(CScript* script, TeskVar* result, int& exception, const StartTask& start,
              StartFailure failure = FAILURE_BY_ERROR_MODE)
{
    if (script->GetRunTask() == nullptr)
    {
        const Error code = start(*script->NewRunTask());
        if (code != ERR_OK)
            return AnswerFailedStart(script, result, exception, code, failure);
    }
    return CScript::Process(script, result, exception);
}

//! The arm orders of programs: in front, behind, at the robot's own cell. Every other number
//! reaches the task as an order it refuses, the saved-game loader's instant placement included.
TaskManipArm ProgramArm(int arm)
{
    if (arm == TMA_INFRONT || arm == TMA_BEHIND || arm == TMA_ENERGYCELL)
        return static_cast<TaskManipArm>(arm);
    return TMA_OTHER;
}

bool GrabOrDrop(TeskVar* args, TeskVar* result, int& exception, void* user, TaskManipOrder order)
{
    CScript* script = RunningScript(user, exception);
    if (script == nullptr)
        return false;
    int arm = DEFAULT_ARM;
    if (!OptionalInt(args, arm, exception))
        return false;
    CObject* robot = script->GetObject();
    return Blocking(script, result, exception, [robot, order, arm](CTaskManager& manager) {
        // The astronaut and the technician take with their hands, where the arm's place means nothing.
        if (ObjectFamily::IsPerson(robot->GetType()))
            return manager.StartTaskTake();
        return manager.StartTaskManip(order, ProgramArm(arm));
    });
}

//! A built-in without arguments whose task needs nothing but the robot
bool Plain(void* user, TeskVar* result, int& exception, Error (CTaskManager::*start)())
{
    CScript* script = RunningScript(user, exception);
    if (script == nullptr)
        return false;
    return Blocking(script, result, exception, [start](CTaskManager& manager) { return (manager.*start)(); });
}

//! One pen setting: on any robot but the Scribbler at once; on the Scribbler the setting is made
//! on the first call and its pen task shows it
bool Pen(void* user, TeskVar* result, int& exception, const std::function<void(CObject*)>& set)
{
    CScript* script = RunningScript(user, exception);
    if (script == nullptr)
        return false;
    CObject* robot = script->GetObject();
    if (robot->GetType() != OBJECT_SCRIBBLER)
    {
        set(robot);
        return true;
    }
    return Blocking(script, result, exception, [robot, &set](CTaskManager& manager) {
        set(robot);
        return manager.StartTaskPen(robot->GetTraceDown(), robot->GetTraceColor());
    });
}

int PenColour(int colour)
{
    return std::clamp(colour, PEN_COLOUR_FIRST, PEN_COLOUR_LAST);
}

float PenWidth(float width)
{
    return std::clamp(width, PEN_WIDTH_MIN, PEN_WIDTH_MAX);
}

} // namespace

Error ScriptBuildRefusal(ObjectType type)
{
    const struct
    {
        ObjectType type;
        int build;     // the BuildType bit
        int research;  // the ResearchType bit it also needs; 0 none
    } BUILDINGS[] = {
        { OBJECT_BOTFACTORY, BUILD_FACTORY, 0 },        { OBJECT_DERRICK, BUILD_DERRICK, 0 },
        { OBJECT_CONVERTER, BUILD_CONVERT, 0 },         { OBJECT_RADARSTATION, BUILD_RADAR, 0 },
        { OBJECT_POWERPLANT, BUILD_ENERGY, 0 },         { OBJECT_NUCLEARPLANT, BUILD_NUCLEAR, RESEARCH_ATOMIC },
        { OBJECT_POWERSTATION, BUILD_STATION, 0 },      { OBJECT_REPAIRCENTER, BUILD_REPAIR, 0 },
        { OBJECT_DEFENSETOWER, BUILD_TOWER, RESEARCH_TOWER }, { OBJECT_RESEARCHCENTER, BUILD_RESEARCH, 0 },
        { OBJECT_AUTOLAB, BUILD_LABO, 0 },              { OBJECT_POWERCAPTOR, BUILD_PARA, 0 },
        { OBJECT_EXCHANGEPOST, BUILD_INFO, 0 },         { OBJECT_DESTROYER, BUILD_DESTROYER, 0 },
    };
    for (const auto& building : BUILDINGS)
    {
        if (building.type != type)
            continue;
        if ((g_build & building.build) == 0)
            return ERR_BUILD_NOT_ALLOWED;
        if (building.research != 0 && (g_researchDone & building.research) == 0)
            return ERR_BUILD_NOT_RESEARCHED;
        return ERR_OK;
    }
    return ERR_BUILD_NOT_ALLOWED;
}

namespace ScriptAction
{

CScript* RunningScript(void* user, int& exception)
{
    exception = 0;
    CObject* robot = static_cast<CObject*>(user);
    CScript* script = robot != nullptr ? robot->GetRunScript() : nullptr;
    if (script == nullptr)
        exception = TeskErrNoRun;
    return script;
}

bool Refuse(CScript* script, TeskVar* result, int& exception, Error code)
{
    script->DeleteRunTask();
    result->SetValInt(code);
    if (script->GetErrorMode() == 1)
    {
        exception = code;
        return false;
    }
    return true;
}

bool rWait(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    CScript* script = RunningScript(user, exception);
    float seconds = 0.0f;
    if (script == nullptr || !ScriptArgs::Float(args, seconds, exception))
        return false;
    return Blocking(script, result, exception,
                    [seconds](CTaskManager& manager) { return manager.StartTaskWait(seconds); });
}

bool rMove(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    CScript* script = RunningScript(user, exception);
    float distance = 0.0f;
    if (script == nullptr || !ScriptArgs::Float(args, distance, exception))
        return false;
    const float length = distance * GetUnitScale();
    return Blocking(script, result, exception,
                    [length](CTaskManager& manager) { return manager.StartTaskAdvance(length); });
}

bool rTurn(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    CScript* script = RunningScript(user, exception);
    float degrees = 0.0f;
    if (script == nullptr || !ScriptArgs::Float(args, degrees, exception))
        return false;
    // Programs count angles the other way round from the world's Y rotation.
    const float angle = -Radians(degrees);
    return Blocking(script, result, exception, [angle](CTaskManager& manager) { return manager.StartTaskTurn(angle); });
}

bool rGoto(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    CScript* script = RunningScript(user, exception);
    if (script == nullptr)
        return false;
    Math::Vector goal;
    float altitude = 0.0f;
    int goalMode = TGG_DEFAULT;
    int crashMode = TGC_DEFAULT;
    TeskVar* arg = args;
    if (!ScriptArgs::Point(arg, goal, exception) || !OptionalFloat(arg, altitude, exception) ||
        !OptionalInt(Next(arg), goalMode, exception) || !OptionalInt(Next(Next(arg)), crashMode, exception))
        return false;
    // The task knows these modes only; any other number lets it choose, as -1 does.
    if (goalMode < TGG_DEFAULT || goalMode > GOTO_GOAL_LAST)
        goalMode = TGG_DEFAULT;
    if (crashMode < TGC_DEFAULT || crashMode > GOTO_CRASH_LAST)
        crashMode = TGC_DEFAULT;
    altitude *= GetUnitScale();
    return Blocking(script, result, exception, [goal, altitude, goalMode, crashMode](CTaskManager& manager) {
        return manager.StartTaskGoto(goal, altitude, static_cast<TaskGotoGoal>(goalMode),
                                     static_cast<TaskGotoCrash>(crashMode));
    });
}

bool rGrab(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    return GrabOrDrop(args, result, exception, user, TMO_GRAB);
}

bool rDrop(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    return GrabOrDrop(args, result, exception, user, TMO_DROP);
}

bool rSniff(TeskVar*, TeskVar* result, int& exception, void* user)
{
    return Plain(user, result, exception, &CTaskManager::StartTaskSearch);
}

bool rThump(TeskVar*, TeskVar* result, int& exception, void* user)
{
    return Plain(user, result, exception, &CTaskManager::StartTaskTerraform);
}

bool rRecycle(TeskVar*, TeskVar* result, int& exception, void* user)
{
    return Plain(user, result, exception, &CTaskManager::StartTaskRecover);
}

bool rSend(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    CScript* script = RunningScript(user, exception);
    if (script == nullptr)
        return false;
    float value = 0.0f;
    float range = DEFAULT_EXCHANGE_RANGE;
    if (!ScriptArgs::Float(Next(args), value, exception) || !OptionalFloat(Next(Next(args)), range, exception))
        return false;
    const std::string name = args->GetValString().CStr();
    range *= GetUnitScale();
    return Blocking(script, result, exception, [name, value, range](CTaskManager& manager) {
        return manager.StartTaskInfo(name, value, range, true);
    });
}

bool rReceive(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    CScript* script = RunningScript(user, exception);
    if (script == nullptr)
        return false;
    float range = DEFAULT_EXCHANGE_RANGE;
    if (!OptionalFloat(Next(args), range, exception))
        return false;
    const std::string name = args->GetValString().CStr();
    range *= GetUnitScale();

    if (script->GetRunTask() == nullptr)
    {
        const Error code = script->NewRunTask()->StartTaskInfo(name, 0.0f, range, false);
        if (code != ERR_OK)
        {
            // Nothing to receive is an answer, not an error: the program tests for it.
            script->DeleteRunTask();
            result->SetInit(TeskNotANumber);
            return true;
        }
    }
    if (!CScript::Process(script, result, exception))
        return false;
    ScriptArgs::SetNumber(result, script->GetObject()->GetInfoReturn());
    return true;
}

bool rShield(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    CScript* script = RunningScript(user, exception);
    if (script == nullptr)
        return false;
    int operation = 0;
    float radius = 0.0f;
    if (!ScriptArgs::Int(args, operation, exception) || !ScriptArgs::Float(Next(args), radius, exception))
        return false;
    CObject* robot = script->GetObject();
    const float setting = std::clamp((radius - SHIELD_RADIUS_MIN) / SHIELD_RADIUS_SPAN, 0.0f, 1.0f);

    CTaskManager** slot = script->GetSecondaryTaskSlot();
    if (slot != nullptr && *slot != nullptr)
    {
        Error code;
        if (operation == 0)
        {
            code = (*slot)->StartTaskShield(TSM_DOWN, 0.0f);
        }
        else
        {
            robot->SetParam(setting);
            code = (*slot)->StartTaskShield(TSM_UPDATE, 0.0f);
        }
        result->SetValInt(code);
        return true;
    }

    if (operation == 0)
    {
        result->SetValFloat(SHIELD_NOTHING_TO_LOWER);
        return true;
    }
    if (slot == nullptr)
    {
        // A program of an object without a brain has nowhere to hold a shield.
        result->SetValInt(ERR_GENERIC);
        return true;
    }
    robot->SetParam(setting);
    *slot = new CTaskManager(robot);
    const Error code = (*slot)->StartTaskShield(TSM_UP, SHIELD_UP_DELAY);
    if (code != ERR_OK)
    {
        delete *slot;
        *slot = nullptr;
    }
    result->SetValInt(code);
    return true;
}

bool rFire(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    CScript* script = RunningScript(user, exception);
    if (script == nullptr)
        return false;
    CObject* robot = script->GetObject();
    const ObjectType type = robot->GetType();

    StartTask start;
    if (type == OBJECT_ALIENANT)
    {
        Math::Vector target;
        TeskVar* arg = args;
        if (!ScriptArgs::Point(arg, target, exception))
            return false;
        target.y += robot->GetWaterLevel();
        start = [target](CTaskManager& manager) { return manager.StartTaskFireAnt(target); };
    }
    else if (type == OBJECT_ALIENSPIDER)
    {
        start = [](CTaskManager& manager) { return manager.StartTaskSpiderExplo(); };
    }
    else
    {
        float duration = 0.0f;
        if (!OptionalFloat(args, duration, exception))
            return false;
        start = [duration](CTaskManager& manager) { return manager.StartTaskFire(std::fabs(duration)); };
    }
    return Blocking(script, result, exception, start, FAILURE_GOES_ON);
}

bool rAim(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    CScript* script = RunningScript(user, exception);
    if (script == nullptr)
        return false;
    float vertical = 0.0f;
    float horizontal = 0.0f;
    if (!ScriptArgs::Float(args, vertical, exception) || !OptionalFloat(Next(args), horizontal, exception))
        return false;
    return Blocking(
        script, result, exception,
        [result, vertical, horizontal](CTaskManager& manager) {
            const Error code = manager.StartTaskGunGoal(Radians(vertical), Radians(horizontal));
            if (code != ERR_AIM_IMPOSSIBLE)
                return code;
            // Out of reach: the gun still turns as far as it can, and the call says so.
            result->SetValInt(code);
            return ERR_OK;
        },
        FAILURE_GOES_ON);
}

bool rPenDown(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    int colour = 0;
    float width = 0.0f;
    if (!OptionalInt(args, colour, exception) || !OptionalFloat(Next(args), width, exception))
        return false;
    const bool hasColour = args != nullptr;
    const bool hasWidth = Next(args) != nullptr;
    return Pen(user, result, exception, [=](CObject* robot) {
        if (hasColour)
            robot->SetTraceColor(PenColour(colour));
        if (hasWidth)
            robot->SetTraceWidth(PenWidth(width));
        robot->SetTraceDown(true);
    });
}

bool rPenUp(TeskVar*, TeskVar* result, int& exception, void* user)
{
    return Pen(user, result, exception, [](CObject* robot) { robot->SetTraceDown(false); });
}

bool rPenColor(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    int colour = 0;
    if (!ScriptArgs::Int(args, colour, exception))
        return false;
    return Pen(user, result, exception, [colour](CObject* robot) { robot->SetTraceColor(PenColour(colour)); });
}

bool rPenWidth(TeskVar* args, TeskVar*, int& exception, void* user)
{
    CScript* script = RunningScript(user, exception);
    float width = 0.0f;
    if (script == nullptr || !ScriptArgs::Float(args, width, exception))
        return false;
    script->GetObject()->SetTraceWidth(PenWidth(width));
    return true;
}

bool rBuild(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    CScript* script = RunningScript(user, exception);
    int type = 0;
    if (script == nullptr || !ScriptArgs::Int(args, type, exception))
        return false;
    CObject* robot = script->GetObject();
    const ObjectType building = static_cast<ObjectType>(type);

    // Checked at every call: a mission that forbids the building while it rises stops it.
    Error refusal = ERR_OK;
    if (!ObjectFamily::InRange(robot->GetType(), OBJECT_WHEELEDGRABBER, OBJECT_LEGGEDGRABBER))
        refusal = ERR_GRAB_WRONG_BOT;
    else if (!robot->GetIgnoreBuildCheck())
        refusal = ScriptBuildRefusal(building);
    if (refusal != ERR_OK)
        return Refuse(script, result, exception, refusal);

    return Blocking(script, result, exception,
                    [building](CTaskManager& manager) { return manager.StartTaskBuild(building); });
}

} // namespace ScriptAction
