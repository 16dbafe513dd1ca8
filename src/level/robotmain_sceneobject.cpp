// The mission controller: the scene reader's commands of objects (with their programs,
// automations and reset data), the mission-controller object, the goals that end the mission,
// the words programs must or must not use, and what the player may build and research.
#include "level/robotmain.h"
#include "level/scenereading.h"

#include "common/logger.h"
#include "common/stringutils.h"
#include "graphics/engine/pyro.h"
#include "level/sceneline.h"
#include "level/scenenames.h"
#include "math/const.h"
#include "object/auto/auto.h"
#include "object/brain.h"
#include "object/motion/motion.h"
#include "object/object.h"
#include "object/objectmanager.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{

//! Information fields, command-line values and motion parameters of one object line
const int INFO_FIELDS = 10;
const int MOTION_PARAMS = 10;
//! Programs and automation values an object line names
const int SCRIPT_SLOTS = 10;
const int AUTO_VALUES = 5;
//! The automation's start that is no movie: the only one kept when the player has movies off
const int AUTO_RUN_WITHOUT_MOVIE = 3;
//! Bytes of a program word kept, its end included, as programs' identifiers run
const std::size_t TOKEN_FIELD = 20;
//! The mission-controller object's damage factor: nothing destroys it
const float CONTROLLER_DAMAGE = 100.0f;
//! The astronaut's poses in the ending scenes: action and its time
const int HUMAN_WIN_ACTION = 6;
const float HUMAN_WIN_TIME = 0.4f;
const int HUMAN_LOST_ACTION = 7;
const float HUMAN_LOST_TIME = 0.5f;

const float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

//! The types that are decoration, thinned out by the gadget setting when a line does not say
bool IsGadgetType(ObjectType type)
{
    if (type == OBJECT_TECH)
        return true;
    if (type >= OBJECT_GREENERY0 && type <= OBJECT_TREE5)
        return true;
    if (type >= 620 && type <= 664)
    {
        // Decorations that block a way or mark a place stay whatever the setting.
        static const int kept[] = { 631, 632, 640, 641, 642, 646, 648, 654 };
        for (int k : kept)
        {
            if (type == k)
                return false;
        }
        return true;
    }
    return (type >= OBJECT_QUARTZ0 && type <= OBJECT_QUARTZ3) || (type >= OBJECT_MEGASTALK0 && type <= OBJECT_MEGASTALK4);
}

} // namespace

bool CRobotMain::ReadSceneObjectLine(SceneReading& reading)
{
    const char* line = reading.line;

    if (Cmd(line, "BeginObject"))
    {
        // Also on a restart.
        InitEye();
        SetMovieLock(false);
        if (reading.loading)
            reading.select = IOReadScene(reading.savedScene.c_str(), reading.savedState.c_str());
        m_beginObject = true;
        return true;
    }
    if (Cmd(line, "MissionController"))
    {
        // A saved game holds the controller object among its own.
        if (reading.loading || m_version < 2)
            return true;
        CObject* controller = CObjectManager::GetInstancePointer()->CreateObject(
            Math::Vector(0.0f, 0.0f, 0.0f), 0.0f, OBJECT_MISSIONCONTROLLER, 100.0f, 1.0f, 0.0f, false, false, 0);
        if (controller == nullptr)
        {
            reading.Error("the mission-controller object cannot be made: the scene's goals decide instead");
            return true;
        }
        SetControllerObject(controller);
        controller->SetMagnifyDamage(CONTROLLER_DAMAGE);
        controller->SetIgnoreBuildCheck(true);
        if (CBrain* brain = controller->GetBrain())
        {
            std::string name;
            if (ReadProgramName(reading, "script", name))
                brain->SetScriptName(0, name.c_str());
            brain->SetScriptRun(0);
        }
        return true;
    }
    if (Cmd(line, "CreateObject"))
    {
        if (!reading.loading)
            CreateSceneObject(reading);
        return true;
    }
    return false;
}

void CRobotMain::CreateSceneObject(SceneReading& reading)
{
    const char* line = reading.line;
    if (!m_beginObject)
    {
        reading.Error("CreateObject before BeginObject");
        return;
    }

    ObjectType type = OpTypeObject(line, "type", OBJECT_NULL);
    int gadget = OpInt(line, "gadget", -1);
    const bool isGadget = gadget == -1 ? IsGadgetType(type) : gadget != 0;
    if (isGadget)
    {
        // A decoration left out takes no definition rank: the ranks of the robots' program
        // files stay those of every gadget setting.
        const bool kept = TestGadgetQuantity(reading.gadgets++);
        if (!kept)
            return;
    }

    Math::Vector pos = OpPos(line, "pos") * g_unit;
    float dir = OpFloat(line, "dir", 0.0f) * Math::PI;
    int option = OpInt(line, "option", 0);
    bool toy = OpInt(line, "toy", 0) != 0;
    bool trainer = OpInt(line, "trainer", 0) != 0;
    float height = OpFloat(line, "h", 0.0f);
    float zoom = OpFloat(line, "z", 1.0f);
    float power = OpFloat(line, "power", 1.0f);
    Math::Vector partZoom = m_version >= 2 ? OpDir(line, "zoom") : Math::Vector(0.0f, 0.0f, 0.0f);
    const bool scaled = partZoom.x != 0.0f || partZoom.y != 0.0f || partZoom.z != 0.0f;
    // The world places, turns and scales objects by these numbers: one that is not a number
    // (or no size) refuses the line. The object's rank is still used, as for a type that
    // cannot be made, so the next objects keep their program files.
    const bool usable = reading.Usable("pos", pos.x) && reading.Usable("pos", pos.z) && reading.Usable("dir", dir) &&
                        reading.Usable("h", height) && reading.Usable("power", power) &&
                        reading.Usable("z", zoom, true) &&
                        (!scaled || (reading.Usable("zoom", partZoom.x, true) && reading.Usable("zoom", partZoom.y, true) &&
                                     reading.Usable("zoom", partZoom.z, true)));
    if (!usable)
    {
        ++reading.defRank;
        return;
    }

    CObject* object = CObjectManager::GetInstancePointer()->CreateObject(pos, dir, type, power, zoom, height, trainer,
                                                                         toy, option);
    if (object != nullptr)
    {
        if (reading.fixScene && type == OBJECT_ME && object->GetMotion() != nullptr)
        {
            // The astronaut's pose in the ending scenes.
            if (m_phase == PHASE_WIN)
                object->GetMotion()->SetAction(HUMAN_WIN_ACTION, HUMAN_WIN_TIME);
            else if (m_phase == PHASE_LOST)
                object->GetMotion()->SetAction(HUMAN_LOST_ACTION, HUMAN_LOST_TIME);
        }
        SetSceneObjectParams(reading, object);
    }
    ++reading.defRank;
}

void CRobotMain::SetSceneObjectParams(SceneReading& reading, CObject* object)
{
    const char* line = reading.line;

    object->SetDefRank(reading.defRank);
    if (object->GetType() == OBJECT_SPACESHIP)
        m_shipExists = true;

    Gfx::CameraType camera = OpCamera(line, "camera");
    if (camera != Gfx::CAM_TYPE_NULL)
        object->SetCameraType(camera);
    object->SetCameraDist(OpFloat(line, "cameraDist", 50.0f));
    object->SetCameraLock(OpInt(line, "cameraLock", 0) != 0);

    Gfx::PyroType pyro = OpPyro(line, "pyro");
    if (pyro != Gfx::PT_NULL)
        Gfx::StartPyro(pyro, object, 1.0f);

    // Information fields "name=value", up to the first that is none.
    for (int k = 1; k <= INFO_FIELDS; ++k)
    {
        const std::string text = OpString(line, StrUtils::Format("info%d", k).c_str());
        const std::size_t equal = text.find('=');
        if (equal == std::string::npos)
            break;
        Info info;
        const std::string name = InfoSlotName(text.substr(0, equal));
        std::strncpy(info.name, name.c_str(), sizeof(info.name) - 1);
        info.value = GetFloat(text.c_str() + equal + 1, 0, 0.0f);
        object->SetInfo(k - 1, info);
    }

    // Values not given are not a number, as programs see them.
    const char* cmdline = SearchOp(line, "cmdline");
    for (int i = 0; i < OBJECT_MAX_CMDLINE; ++i)
        object->SetCmdLine(i, GetFloat(cmdline, i, NOT_A_NUMBER));

    if (OpInt(line, "select", 0) == 1)
        reading.select = object;

    const bool selectable = OpInt(line, "selectable", 1) != 0;
    object->SetSelectable(selectable);
    object->SetIgnoreBuildCheck(OpInt(line, "ignoreBuildCheck", 0) != 0);
    object->SetEnable(OpInt(line, "enable", 1) != 0);
    object->SetProxyActivate(OpInt(line, "proxyActivate", 0) != 0);
    object->SetProxyDistance(OpFloat(line, "proxyDistance", 15.0f) * g_unit);
    object->SetRange(OpFloat(line, "range", 30.0f));
    object->SetShield(OpFloat(line, "shield", 1.0f));
    object->SetMagnifyDamage(OpFloat(line, "magnifyDamage", 1.0f));
    object->SetClip(OpInt(line, "clip", 1) != 0);

    // From version 2 on, programs the player cannot reach or that drive practice robots are
    // checked against the scene's word rules, and a scribbler is driven unless it practices.
    if (m_version < 2)
        object->SetCheckToken(OpInt(line, "checkToken", 1) != 0);
    else
        object->SetCheckToken(!selectable || object->GetTrainer());
    if (object->GetType() == OBJECT_SCRIBBLER)
        object->SetManual(m_version < 2 ? OpInt(line, "manual", 0) != 0 : !object->GetTrainer());

    if (m_version >= 2)
    {
        Math::Vector zoom = OpDir(line, "zoom");
        if (zoom.x != 0.0f || zoom.y != 0.0f || zoom.z != 0.0f)
            object->SetZoom(0, zoom);
    }

    // Motion parameters not given are not a number: a worm without them never digs.
    if (CMotion* motion = object->GetMotion())
    {
        const char* params = SearchOp(line, "param");
        for (int i = 0; i < MOTION_PARAMS; ++i)
            motion->SetParam(i, GetFloat(params, i, NOT_A_NUMBER));
    }

    int resetRun = -1;
    if (CBrain* brain = object->GetBrain())
    {
        for (int k = 1; k <= SCRIPT_SLOTS; ++k)
        {
            std::string name;
            if (ReadProgramName(reading, StrUtils::Format("script%d", k).c_str(), name))
                brain->SetScriptName(k - 1, name.c_str());
        }
        int run = OpInt(line, "run", 0);
        if (run != 0)
        {
            brain->SetScriptRun(run - 1);
            resetRun = brain->GetScriptRun();  // -1 when the brain refused the slot
        }
    }

    if (CAuto* automat = object->GetAuto())
    {
        automat->SetType(OpTypeObject(line, "autoType", OBJECT_NULL));
        for (int k = 1; k <= AUTO_VALUES; ++k)
            automat->SetValue(k - 1, OpFloat(line, StrUtils::Format("autoValue%d", k).c_str(), 0.0f));
        std::string text = OpString(line, "autoString");
        std::vector<char> string(text.begin(), text.end());
        string.push_back('\0');
        automat->SetString(string.data());
        int run = OpInt(line, "run", -1);
        if (run != -1)
        {
            // Without movies an automation starts in its first phase, unless its start is none.
            if (run != AUTO_RUN_WITHOUT_MOVIE && !GetMovies())
                run = 0;
            automat->Start(run);
        }
    }

    std::string soluce;
    if (object->GetBrain() != nullptr && reading.soluce && ReadProgramName(reading, "soluce", soluce))
        object->GetBrain()->SetSoluceName(soluce.c_str());

    object->SetResetPosition(object->GetPosition(0));
    object->SetResetAngle(object->GetAngle(0));
    object->SetResetRun(resetRun);
    if (OpInt(line, "reset", 0) == 1)
        object->SetResetCap(RESET_MOVE);
}

// Goals and rules --------------------------------------------------------------------------------

bool CRobotMain::ReadSceneRuleLine(SceneReading& reading)
{
    const char* line = reading.line;
    const bool reset = reading.resetObject;
    // A mission-controller object's program ends the mission instead of the scene's goals.
    const bool controlled = GetControllerObject() != nullptr;

    if (Cmd(line, "EndMissionTake"))
    {
        if (reset || controlled || m_endTakeTotal >= END_TAKE_MAX)
            return true;
        EndTakeRecord& take = m_endTake[m_endTakeTotal++];
        take = EndTakeRecord();
        take.pos = OpPos(line, "pos") * g_unit;
        take.dist = OpFloat(line, "dist", m_version < 2 ? 8.0f : 100.0f) * g_unit;
        take.type = OpTypeObject(line, "type", OBJECT_NULL);
        take.min = OpInt(line, "min", 1);
        take.max = OpInt(line, "max", 9999);
        if (m_version >= 2)
        {
            take.powerMin = OpFloat(line, "powermin", -1.0f);
            take.powerMax = OpFloat(line, "powermax", 100.0f);
            take.tool = OpTool(line, "tool");
            take.drive = OpDrive(line, "drive");
        }
        take.lost = OpInt(line, "lost", -1);
        take.immediat = OpInt(line, "immediat", 0) != 0;
        take.message = OpString(line, "message");
        return true;
    }
    if (Cmd(line, "EndMissionDelay"))
    {
        if (!reset && !controlled)
        {
            m_endTakeWinDelay = OpFloat(line, "win", 2.0f);
            m_endTakeLostDelay = OpFloat(line, "lost", 2.0f);
        }
        return true;
    }
    if (Cmd(line, "EndMissionResearch"))
    {
        if (!reset && !controlled)
            m_endTakeResearch |= OpResearch(line, "type");
        return true;
    }
    if (Cmd(line, "EndMissionNever"))
    {
        if (!reset && !controlled)
            m_endTakeNever = true;
        return true;
    }

    if (Cmd(line, "ObligatoryToken") || Cmd(line, "ProhibitedToken"))
    {
        if (reset)
            return true;
        // A word is cut between characters; a list that is full drops the word.
        char word[TOKEN_FIELD];
        OpString(line, "text", word, sizeof(word));
        if (Cmd(line, "ObligatoryToken"))
            AddObligatoryToken(word);
        else
            AddProhibitedToken(word);
        return true;
    }

    if (Cmd(line, "EnableBuild"))
    {
        if (!reset)
            g_build |= OpBuild(line, "type");
        return true;
    }
    if (Cmd(line, "EnableResearch"))
    {
        if (!reset)
            g_researchEnable |= OpResearch(line, "type");
        return true;
    }
    if (Cmd(line, "DoneResearch"))
    {
        // A saved game brings its own research.
        if (!reset && !reading.loading)
            g_researchDone |= OpResearch(line, "type");
        return true;
    }
    if (Cmd(line, "NewScript"))
    {
        std::string name;
        if (!reset && ReadProgramName(reading, "name", name))
            AddNewScriptName(OpTypeObject(line, "type", OBJECT_NULL), name);
        return true;
    }
    return false;
}
