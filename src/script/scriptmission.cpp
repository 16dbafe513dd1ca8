// The built-ins that act on the mission, and the mathematics.
#include "script/scriptmission.h"

#include "Tesk/TeskErrors.h"
#include "Tesk/TeskVar.h"
#include "app/app.h"
#include "common/assertion.h"
#include "common/event.h"
#include "level/robotmain.h"
#include "math/const.h"
#include "math/func.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "object/task/taskinfo.h"
#include "physics/physics.h"
#include "screen/displaytext.h"
#include "script/script.h"
#include "script/scriptaction.h"
#include "script/scriptcheck.h"
#include "sound/sound.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace
{

using ScriptArgs::Next;

//! Seconds over which music fades out and in when a program changes it
const float MUSIC_FADE = 2.0f;
//! Seconds a program's message stays
const float MESSAGE_TIME = 10.0f;
//! Script units within which "testinfo" and "deleteinfo" look for an exchange post by default
const float DEFAULT_INFO_RANGE = 10.0f;
//! The explosion kinds of "delete": none (the object is removed) and the three of ExploObject
const int EXPLO_NONE = 0;
const int EXPLO_LAST = EXPLO_WATER;
//! The force of an explosion "delete" gives when the call names none
const float DEFAULT_EXPLO_FORCE = 1.0f;
//! The power "produce" gives when the call names none; a cell made so is full
const float NO_POWER = -1.0f;
const float FULL_CELL = 1.0f;
//! The motor commands of the physics
const float MOTOR_MIN = -1.0f;
const float MOTOR_MAX = 1.0f;

CObject* Robot(void* user)
{
    return static_cast<CObject*>(user);
}

//! One number in, one number out
bool Unary(TeskVar* args, TeskVar* result, int& exception, const std::function<float(float)>& f)
{
    float x = 0.0f;
    if (!ScriptArgs::Float(args, x, exception))
        return false;
    ScriptArgs::SetNumber(result, f(x));
    return true;
}

//! The interface shows what may be built and researched again
void PostUpdateInterface()
{
    Event event(EVENT_UPDINTERFACE);
    CApplication::GetInstancePointer()->GetEventQueue()->AddEvent(event);
}

//! Sets one of the mission's bit sets and lets the interface show it
bool SetMissionBits(TeskVar* args, int& exception, int& bits)
{
    int value = 0;
    if (!ScriptArgs::Int(args, value, exception))
        return false;
    bits = value;
    PostUpdateInterface();
    return true;
}

//! The exchange post within the call's range (default 10 script units) of the robot, or null;
//! \a name gets the name as a slot holds it
bool InfoPost(TeskVar* args, void* user, int& exception, CObject*& post, std::string& name)
{
    float range = DEFAULT_INFO_RANGE;
    if (!ScriptArgs::OptionalFloat(Next(args), range, exception))
        return false;
    name = InfoSlotName(args->GetValString().CStr());
    post = CTaskInfo::SearchInfo(Robot(user), range * GetUnitScale());
    return true;
}

} // namespace

namespace ScriptMission
{

// Mathematics ---------------------------------------------------------------------------------

bool rSin(TeskVar* args, TeskVar* result, int& exception, void*)
{
    return Unary(args, result, exception, [](float a) { return std::sin(ScriptArgs::Radians(a)); });
}

bool rCos(TeskVar* args, TeskVar* result, int& exception, void*)
{
    return Unary(args, result, exception, [](float a) { return std::cos(ScriptArgs::Radians(a)); });
}

bool rTan(TeskVar* args, TeskVar* result, int& exception, void*)
{
    return Unary(args, result, exception, [](float a) { return std::tan(ScriptArgs::Radians(a)); });
}

bool rAsin(TeskVar* args, TeskVar* result, int& exception, void*)
{
    return Unary(args, result, exception, [](float x) { return std::asin(x) * 180.0f / Math::PI; });
}

bool rAcos(TeskVar* args, TeskVar* result, int& exception, void*)
{
    return Unary(args, result, exception, [](float x) { return std::acos(x) * 180.0f / Math::PI; });
}

bool rAtan(TeskVar* args, TeskVar* result, int& exception, void*)
{
    return Unary(args, result, exception, [](float x) { return std::atan(x) * 180.0f / Math::PI; });
}

bool rSqrt(TeskVar* args, TeskVar* result, int& exception, void*)
{
    return Unary(args, result, exception, [](float x) { return std::sqrt(x); });
}

bool rPow(TeskVar* args, TeskVar* result, int& exception, void*)
{
    float x = 0.0f, y = 0.0f;
    if (!ScriptArgs::Float(args, x, exception) || !ScriptArgs::Float(Next(args), y, exception))
        return false;
    ScriptArgs::SetNumber(result, std::pow(x, y));
    return true;
}

bool rRand(TeskVar*, TeskVar* result, int&, void*)
{
    result->SetValFloat(Math::Rand());
    return true;
}

bool rAbs(TeskVar* args, TeskVar* result, int& exception, void*)
{
    return Unary(args, result, exception, [](float x) { return std::fabs(x); });
}

// The mission ---------------------------------------------------------------------------------

bool rEndMission(TeskVar* args, TeskVar*, int& exception, void*)
{
    int code = 0;
    float delay = 0.0f;
    if (!ScriptArgs::Int(args, code, exception) || !ScriptArgs::Float(Next(args), delay, exception))
        return false;
    // Only the program of a scene's mission-controller object ends a mission so.
    CRobotMain::GetInstancePointer()->SetEndMission(static_cast<Error>(code), delay);
    return true;
}

bool rPlayMusic(TeskVar* args, TeskVar*, int& exception, void*)
{
    float repeat = 0.0f;
    if (!ScriptArgs::Float(Next(args), repeat, exception))
        return false;
    const std::string name = args->GetValString().CStr();
    // The sound refuses a name that leaves its music folder.
    CSoundInterface* sound = CApplication::GetInstancePointer()->GetSound();
    if (sound != nullptr)
    {
        sound->StopMusic(MUSIC_FADE);
        sound->PlayMusic(name, repeat != 0.0f, MUSIC_FADE);
    }
    return true;
}

bool rStopMusic(TeskVar*, TeskVar*, int&, void*)
{
    CSoundInterface* sound = CApplication::GetInstancePointer()->GetSound();
    if (sound != nullptr)
        sound->StopMusic(MUSIC_FADE);
    return true;
}

bool rSetBuild(TeskVar* args, TeskVar*, int& exception, void*)
{
    return SetMissionBits(args, exception, g_build);
}

bool rSetResearchEnable(TeskVar* args, TeskVar*, int& exception, void*)
{
    return SetMissionBits(args, exception, g_researchEnable);
}

bool rSetResearchDone(TeskVar* args, TeskVar*, int& exception, void*)
{
    return SetMissionBits(args, exception, g_researchDone);
}

bool rProgFunc(TeskVar* args, TeskVar* result, int&, void*)
{
    const std::string name = args->GetValString().CStr();
    const std::string text = "extern void object::Auto()\n{\n\t\n\t//Automatically generated by progfunc(\"" + name +
                             "\");\n\t" + name + "();\n\t\n}\n";
    result->SetValString(text.c_str());
    return true;
}

bool rMessage(TeskVar* args, TeskVar*, int& exception, void* user)
{
    int kind = Ui::TEXT_TYPE_MESSAGE;
    if (!ScriptArgs::OptionalInt(Next(args), kind, exception))
        return false;
    // A number is shown as the language writes it.
    const std::string text = args->GetValString().CStr();
    CRobotMain* main = CRobotMain::GetInstancePointer();
    main->DisplayText(text, Robot(user), MESSAGE_TIME, static_cast<Ui::TextType>(kind));
    // A goal of the mission may wait for exactly this text.
    main->CheckEndMessage(text.c_str());
    return true;
}

// Objects of the world ------------------------------------------------------------------------

bool rProduce(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    CObject* robot = Robot(user);
    Math::Vector pos;
    float angle = 0.0f;
    int type = 0;
    float power = NO_POWER;
    std::string program;
    TeskVar* arg = args;
    if (arg->GetType() >= TeskTypByte && arg->GetType() <= TeskTypDouble)
    {
        // type [, power], where the robot stands and as it faces
        if (!ScriptArgs::Int(arg, type, exception) || !ScriptArgs::OptionalFloat(Next(arg), power, exception))
            return false;
        pos = robot->GetPosition(0);
        angle = robot->GetAngle(0).y + robot->GetInclinaison().y;
    }
    else
    {
        // position, angle, type [, program [, power]]
        float degrees = 0.0f;
        if (!ScriptArgs::Point(arg, pos, exception) || !ScriptArgs::Float(arg, degrees, exception) ||
            !ScriptArgs::Int(Next(arg), type, exception))
            return false;
        TeskVar* name = Next(Next(arg));
        if (name != nullptr)
        {
            program = name->GetValString().CStr();
            if (!ScriptArgs::OptionalFloat(Next(name), power, exception))
                return false;
        }
        angle = ScriptArgs::Radians(degrees);
    }

    const ObjectType objectType = static_cast<ObjectType>(type);
    if (power == NO_POWER && (objectType == OBJECT_POWERCELL || objectType == OBJECT_NUCLEARCELL))
        power = FULL_CELL;

    CObjectManager* manager = CObjectManager::GetInstancePointer();
    CObject* object = manager->CreateObject(pos, angle, objectType, power);
    if (object == nullptr)
    {
        result->SetValInt(ERR_GENERIC);
        return true;
    }
    if (objectType >= OBJECT_ALIENANT && objectType <= OBJECT_ALIENWORM)
    {
        // An alien is born in an egg, where it waits until the egg breaks.
        if (manager->CreateObject(pos, angle, OBJECT_ALIENEGG, 0.0f) != nullptr)
            object->SetActivity(false);
    }
    else
    {
        CRobotMain::GetInstancePointer()->CreateShortcuts();
    }
    // A program of the data folder "ai" only (a name that would leave it is logged and read as a
    // missing file)
    if (!program.empty() && object->ReadProgram(0, program.c_str()))
        object->RunProgram(0);
    result->SetValInt(ERR_OK);
    return true;
}

bool rDelete(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    int id = 0;
    int kind = EXPLO_NONE;
    float force = DEFAULT_EXPLO_FORCE;
    if (!ScriptArgs::Int(args, id, exception) || !ScriptArgs::OptionalInt(Next(args), kind, exception) ||
        !ScriptArgs::OptionalFloat(Next(Next(args)), force, exception))
        return false;
    if (kind < EXPLO_NONE || kind > EXPLO_LAST)
    {
        exception = TeskErrBadParam;
        return false;
    }

    CObjectManager* manager = CObjectManager::GetInstancePointer();
    CObject* object = manager->SearchInstance(id);
    if (object == nullptr || object->GetDeletePending())
        return true;
    if (kind != EXPLO_NONE)
    {
        object->ExploObject(static_cast<ExploType>(kind), force);
        return true;
    }

    CObject* robot = Robot(user);
    // A robot's program runs inside its robot's event processing, so the deletion of the robot
    // itself waits until that ends: its brain, this program and its run are still on the stack.
    MORVANE_ASSERT(object != robot || robot->IsInEvent());
    manager->DeleteObject(object);
    if (object != robot)
        return true;
    // Nothing more of the program runs: it is suspended here, and goes with its robot.
    result->SetValInt(ERR_OK);
    return false;
}

bool rCameraFocus(TeskVar* args, TeskVar* result, int&, void*)
{
    // Nothing is selected for no object or one that is gone.
    CObject* object = ScriptArgs::ObjectOf(args);
    if (object != nullptr)
        CRobotMain::GetInstancePointer()->SelectObject(object, false);
    result->SetValInt(ERR_OK);
    return true;
}

bool rTestInfo(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    CObject* post = nullptr;
    std::string name;
    if (!InfoPost(args, user, exception, post, name))
        return false;
    result->SetValInt(post != nullptr && CTaskInfo::FindSlot(post, name) != -1 ? 1 : 0);
    return true;
}

bool rDeleteInfo(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    CObject* post = nullptr;
    std::string name;
    if (!InfoPost(args, user, exception, post, name))
        return false;
    const int slot = post != nullptr ? CTaskInfo::FindSlot(post, name) : -1;
    if (slot != -1)
        post->DeleteInfo(slot);
    result->SetValInt(slot != -1 ? 1 : 0);
    return true;
}

// The robot and its program --------------------------------------------------------------------

bool rMotor(TeskVar* args, TeskVar*, int& exception, void* user)
{
    float left = 0.0f, right = 0.0f;
    if (!ScriptArgs::Float(args, left, exception) || !ScriptArgs::Float(Next(args), right, exception))
        return false;
    CObject* robot = Robot(user);
    CPhysics* physics = robot->GetPhysics();
    if (physics == nullptr)
        return true;
    float advance = std::clamp((left + right) * 0.5f, MOTOR_MIN, MOTOR_MAX);
    float turn = std::clamp(left - right, MOTOR_MIN, MOTOR_MAX);
    if (robot->GetFixed())
        advance = turn = 0.0f;
    physics->SetMotorSpeedX(advance);
    physics->SetMotorSpeedZ(turn);
    return true;
}

bool rJet(TeskVar* args, TeskVar*, int& exception, void* user)
{
    float power = 0.0f;
    if (!ScriptArgs::Float(args, power, exception))
        return false;
    CPhysics* physics = Robot(user)->GetPhysics();
    if (physics != nullptr)
        physics->SetMotorSpeedY(std::clamp(power, MOTOR_MIN, MOTOR_MAX));
    return true;
}

bool rErrMode(TeskVar* args, TeskVar*, int& exception, void* user)
{
    CScript* script = ScriptAction::RunningScript(user, exception);
    int mode = 0;
    if (script == nullptr || !ScriptArgs::Int(args, mode, exception))
        return false;
    script->SetErrorMode(std::clamp(mode, 0, 1));
    return true;
}

bool rIpf(TeskVar* args, TeskVar*, int& exception, void* user)
{
    CScript* script = ScriptAction::RunningScript(user, exception);
    int ipf = 0;
    if (script == nullptr || !ScriptArgs::Int(args, ipf, exception))
        return false;
    script->SetIpf(std::clamp(ipf, SCRIPT_MIN_IPF, SCRIPT_MAX_IPF));
    return true;
}

} // namespace ScriptMission
