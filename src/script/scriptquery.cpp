// The built-ins that query the world.
#include "script/scriptquery.h"

#include "Tesk/TeskVar.h"
#include "common/instancemanager.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"
#include "level/robotmain.h"
#include "level/robotmain_walk.h"
#include "math/const.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "object/task/taskgeometry.h"
#include "object/task/taskmanager.h"
#include "physics/physics.h"
#include "script/script.h"
#include "script/scriptaction.h"
#include "script/scriptcheck.h"

#include <vector>

namespace
{

using ScriptArgs::Next;
using TaskGeometry::Bearing;
using TaskGeometry::Heading;

//! The distances a search starts from: nothing is farther away in a scene
const float FAR_AWAY = 100000.0f;
//! Script units within which "radar" looks by default
const float RADAR_DEFAULT_MAX = 1000.0f;
//! "radar" looks all around by default
const float FULL_TURN_DEGREES = 360.0f;
//! What "detect" sees: within 20 script units and 22.5 degrees either side of the heading
const float DETECT_RANGE = 20.0f;
const float DETECT_HALF_ANGLE = 0.3926991f;
//! Its ray points at what lies within 2.5 degrees of the heading, however far
const float DETECT_RAY_HALF_ANGLE = 0.043633234f;
//! Seconds the ray of "detect" shows before its answer
const float DETECT_TIME = 0.3f;

//! What "space" looks for by default, in script units: a place from 10 to 50 away from the
//! centre with 4 of room around it
const float SPACE_MIN_RADIUS = 10.0f;
const float SPACE_MAX_RADIUS = 50.0f;
const float SPACE_ROOM = 4.0f;

//! The radar's filters of moving objects
enum RadarFilter
{
    FILTER_NONE = 0,
    FILTER_ONLY_LANDING = 1,
    FILTER_ONLY_FLYING = 2,
};

CObject* Robot(void* user)
{
    return static_cast<CObject*>(user);
}

//! The types a query asks for: one type (0 any), or a list of them
class TypeFilter
{
public:
    //! From the argument (a number or a list; none asks for any type); false with 6008 for a
    //! number that is not finite
    bool Read(TeskVar* arg, int& exception)
    {
        if (arg == nullptr)
            return true;
        if (arg->GetType() == TeskTypArrayPointer)
        {
            m_isList = true;
            for (TeskVar* element = arg->GetItemList(); element != nullptr; element = element->GetNext())
                m_list.push_back(element->GetValInt());
            return true;
        }
        return ScriptArgs::Int(arg, m_type, exception);
    }

    bool Matches(ObjectType type) const
    {
        const int normal = Normalised(type);
        if (!m_isList)
            return m_type == 0 || m_type == normal;
        for (int wanted : m_list)
        {
            if (wanted == normal)
                return true;
        }
        return false;
    }

private:
    //! Kinds that differ only in their looks are found as their first kind
    static int Normalised(ObjectType type)
    {
        if (type >= OBJECT_SCRAP2 && type <= OBJECT_SCRAP5)
            return OBJECT_SCRAP1;
        if (type >= OBJECT_WRECKBOTW2 && type <= OBJECT_WRECKBOTR2)
            return OBJECT_WRECKBOTW1;
        if (type == OBJECT_BARRIER2 || type == OBJECT_BARRIER3)
            return OBJECT_BARRIER1;
        return type;
    }

    bool m_isList = false;
    int m_type = 0;
    std::vector<int> m_list;
};

//! Which objects a search leaves out before it looks at their type
struct Exclusions
{
    bool self;        // the robot that asks
    bool proxy;       // objects waiting to be woken by a robot coming near
    bool controller;  // the mission controller
};

const Exclusions RADAR_EXCLUDES = { true, true, true };
const Exclusions DETECT_EXCLUDES = { true, true, false };
const Exclusions SEARCH_EXCLUDES = { false, false, false };

//! An object a search may find: not carried, active, not the helper robot, and not what
//! \a excludes leaves out
bool Findable(CObject* object, CObject* robot, const Exclusions& excludes)
{
    if (excludes.self && object == robot)
        return false;
    if (object->GetTruck() != nullptr || !object->GetActif())
        return false;
    if (excludes.proxy && object->GetProxyActivate())
        return false;
    const ObjectType type = object->GetType();
    if (type == OBJECT_TOTO)
        return false;
    return !(excludes.controller && type == OBJECT_MISSIONCONTROLLER);
}

//! The object's script view, or null
void SetObject(TeskVar* result, CObject* object)
{
    result->SetPointer(object != nullptr ? object->GetBotVar() : nullptr);
}

//! Two positions and their distance in the world's units, \a flat in the horizontal plane only
bool Distance(TeskVar* args, TeskVar* result, int& exception, bool flat)
{
    Math::Vector a, b;
    TeskVar* arg = args;
    if (!ScriptArgs::Point(arg, a, exception) || !ScriptArgs::Point(arg, b, exception))
        return false;
    const float dist = flat ? Math::DistanceProjected(a, b) : Math::Distance(a, b);
    result->SetValFloat(dist / GetUnitScale());
    return true;
}

} // namespace

namespace ScriptQuery
{

bool rGetBuild(TeskVar*, TeskVar* result, int&, void*)
{
    result->SetValInt(g_build);
    return true;
}

bool rGetResearchEnable(TeskVar*, TeskVar* result, int&, void*)
{
    result->SetValInt(g_researchEnable);
    return true;
}

bool rGetResearchDone(TeskVar*, TeskVar* result, int&, void*)
{
    result->SetValInt(g_researchDone);
    return true;
}

bool rRetObject(TeskVar* args, TeskVar* result, int& exception, void*)
{
    int rank = 0;
    if (!ScriptArgs::Int(args, rank, exception))
        return false;
    CObject* object = nullptr;
    if (rank >= 0)
        object = static_cast<CObject*>(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, rank));
    SetObject(result, object);
    return true;
}

bool rRetObjectById(TeskVar* args, TeskVar* result, int& exception, void*)
{
    int id = 0;
    if (!ScriptArgs::Int(args, id, exception))
        return false;
    SetObject(result, CObjectManager::GetInstancePointer()->SearchInstance(id));
    return true;
}

bool rSearch(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    TypeFilter types;
    if (!types.Read(args, exception))
        return false;
    Math::Vector centre;
    TeskVar* position = Next(args);
    const bool hasCentre = position != nullptr;
    if (hasCentre && !ScriptArgs::Point(position, centre, exception))
        return false;

    CObject* robot = Robot(user);
    CObject* best = nullptr;
    float bestDist = FAR_AWAY;
    ForEachObject([&](CObject* object) {
        if ((best != nullptr && !hasCentre) || !Findable(object, robot, SEARCH_EXCLUDES) ||
            !types.Matches(object->GetType()))
            return;
        if (!hasCentre)
        {
            best = object;  // the first one of the registry
            return;
        }
        const float dist = Math::DistanceProjected(centre, object->GetPosition(0));
        if (dist < bestDist)
        {
            bestDist = dist;
            best = object;
        }
    });
    SetObject(result, best);
    return true;
}

bool rRadar(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    TypeFilter types;
    float angle = 0.0f;
    float focus = FULL_TURN_DEGREES;
    float minDist = 0.0f;
    float maxDist = RADAR_DEFAULT_MAX;
    float sense = 1.0f;
    int filter = FILTER_NONE;
    TeskVar* arg = args;
    if (!types.Read(arg, exception) || !ScriptArgs::OptionalFloat(arg = Next(arg), angle, exception) ||
        !ScriptArgs::OptionalFloat(arg = Next(arg), focus, exception) ||
        !ScriptArgs::OptionalFloat(arg = Next(arg), minDist, exception) ||
        !ScriptArgs::OptionalFloat(arg = Next(arg), maxDist, exception) ||
        !ScriptArgs::OptionalFloat(arg = Next(arg), sense, exception) ||
        !ScriptArgs::OptionalInt(Next(arg), filter, exception))
        return false;

    CObject* robot = Robot(user);
    const float unit = GetUnitScale();
    minDist *= unit;
    maxDist *= unit;
    focus = ScriptArgs::Radians(focus);
    // Programs count the angle the other way round from the world's rotation.
    const float direction = Math::NormAngle(Heading(robot) - ScriptArgs::Radians(angle));
    const Math::Vector from = robot->GetPosition(0);
    const bool nearest = sense >= 0.0f;

    CObject* best = nullptr;
    float bestDist = nearest ? FAR_AWAY : 0.0f;
    ForEachObject([&](CObject* object) {
        if (!Findable(object, robot, RADAR_EXCLUDES))
            return;
        CPhysics* physics = object->GetPhysics();
        if (filter == FILTER_ONLY_LANDING && physics != nullptr && !physics->GetLand())
            return;
        if (filter == FILTER_ONLY_FLYING && physics != nullptr && physics->GetLand())
            return;
        if (!types.Matches(object->GetType()))
            return;
        const Math::Vector pos = object->GetPosition(0);
        const float dist = Math::DistanceProjected(from, pos);
        if (dist < minDist || dist > maxDist)
            return;
        if (focus < Math::PI * 2.0f &&
            !Math::TestAngle(Bearing(from, pos), direction - focus / 2.0f, direction + focus / 2.0f))
            return;
        if (nearest ? dist < bestDist : dist > bestDist)
        {
            bestDist = dist;
            best = object;
        }
    });
    SetObject(result, best);
    return true;
}

bool rDetect(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    CScript* script = ScriptAction::RunningScript(user, exception);
    if (script == nullptr)
        return false;

    if (script->GetRunTask() == nullptr)
    {
        TypeFilter types;
        if (!types.Read(args, exception))
            return false;
        CObject* robot = script->GetObject();
        const float heading = Heading(robot);
        const Math::Vector from = robot->GetPosition(0);
        const float range = DETECT_RANGE * GetUnitScale();

        CObject* rayTarget = nullptr;
        float rayDist = FAR_AWAY;
        CObject* found = nullptr;
        float foundDist = FAR_AWAY;
        ForEachObject([&](CObject* object) {
            if (!Findable(object, robot, DETECT_EXCLUDES) || !types.Matches(object->GetType()))
                return;
            const Math::Vector pos = object->GetPosition(0);
            const float dist = Math::DistanceProjected(from, pos);
            const float bearing = Bearing(from, pos);
            if (Math::TestAngle(bearing, heading - DETECT_RAY_HALF_ANGLE, heading + DETECT_RAY_HALF_ANGLE) &&
                dist < rayDist)
            {
                rayDist = dist;
                rayTarget = object;
            }
            if (dist <= range && Math::TestAngle(bearing, heading - DETECT_HALF_ANGLE, heading + DETECT_HALF_ANGLE) &&
                dist < foundDist)
            {
                foundDist = dist;
                found = object;
            }
        });
        robot->StartDetectEffect(rayTarget, found != nullptr);
        script->SetReturnValue(found != nullptr ? 1.0f : 0.0f);

        const Error code = script->NewRunTask()->StartTaskWait(DETECT_TIME);
        if (code != ERR_OK)
            return ScriptAction::Refuse(script, result, exception, code);
    }
    if (!CScript::Process(script, result, exception))
        return false;
    result->SetValInt(script->GetReturnValue() != 0.0f ? 1 : 0);
    return true;
}

bool rDirection(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    Math::Vector pos;
    TeskVar* arg = args;
    if (!ScriptArgs::Point(arg, pos, exception))
        return false;
    CObject* robot = Robot(user);
    const float h = Heading(robot);
    const float t = Bearing(robot->GetPosition(0), pos);
    // The turn from the heading to the bearing, the short way round
    float d;
    if (h < t)
        d = t - h > h + Math::PI * 2.0f - t ? t - (h + Math::PI * 2.0f) : t - h;
    else
        d = h - t > t + Math::PI * 2.0f - h ? t + Math::PI * 2.0f - h : t - h;
    result->SetValFloat(-d * 180.0f / Math::PI);
    return true;
}

bool rDistance(TeskVar* args, TeskVar* result, int& exception, void*)
{
    return Distance(args, result, exception, false);
}

bool rDistance2d(TeskVar* args, TeskVar* result, int& exception, void*)
{
    return Distance(args, result, exception, true);
}

bool rSpace(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    CObject* robot = Robot(user);
    Math::Vector centre = robot->GetPosition(0);
    float radii[3] = { SPACE_MIN_RADIUS, SPACE_MAX_RADIUS, SPACE_ROOM };
    TeskVar* arg = args;
    // Each argument is read only when those before it are there.
    if (arg != nullptr && !ScriptArgs::Point(arg, centre, exception))
        return false;
    for (float& radius : radii)
    {
        if (!ScriptArgs::OptionalFloat(arg, radius, exception))
            return false;
        arg = Next(arg);
    }
    const float unit = GetUnitScale();
    // The centre stays where it is when no free place is found.
    CRobotMain::GetInstancePointer()->FreeSpace(centre, radii[0] * unit, radii[1] * unit, radii[2] * unit, robot);
    ScriptArgs::SetPoint(result, centre);
    return true;
}

bool rFlatGround(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    Math::Vector centre;
    float radius = 0.0f;
    TeskVar* arg = args;
    if (!ScriptArgs::Point(arg, centre, exception) || !ScriptArgs::Float(arg, radius, exception))
        return false;
    const float unit = GetUnitScale();
    result->SetValFloat(CRobotMain::GetInstancePointer()->GetFlatZoneRadius(centre, radius * unit, Robot(user)) / unit);
    return true;
}

bool rTopo(TeskVar* args, TeskVar* result, int& exception, void*)
{
    Math::Vector pos;
    TeskVar* arg = args;
    if (!ScriptArgs::Point(arg, pos, exception))
        return false;
    Gfx::CEngine* engine = Gfx::CEngine::GetInstancePointer();
    Gfx::CTerrain* terrain = CRobotMain::GetInstancePointer()->GetTerrain();
    Gfx::CWater* water = engine->GetWater();
    const float ground = terrain != nullptr ? terrain->GetFloorLevel(pos, false, false) : 0.0f;
    const float level = water != nullptr ? water->GetLevel() : 0.0f;
    result->SetValFloat((ground - level) / GetUnitScale());
    return true;
}

bool rCmdline(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    int rank = 0;
    if (!ScriptArgs::Int(args, rank, exception))
        return false;
    // "Not a number" for a value the scene never gave
    ScriptArgs::SetNumber(result, Robot(user)->GetCmdLine(rank));
    return true;
}

bool rIsMovie(TeskVar*, TeskVar* result, int&, void*)
{
    result->SetValInt(CRobotMain::GetInstancePointer()->GetMovieLock() ? 1 : 0);
    return true;
}

bool rAbsTime(TeskVar*, TeskVar* result, int&, void*)
{
    result->SetValFloat(CRobotMain::GetInstancePointer()->GetGameTime());
    return true;
}

bool rCanBuild(TeskVar* args, TeskVar* result, int& exception, void*)
{
    int type = 0;
    if (!ScriptArgs::Int(args, type, exception))
        return false;
    result->SetValInt(ScriptBuildRefusal(static_cast<ObjectType>(type)) == ERR_OK ? 1 : 0);
    return true;
}

} // namespace ScriptQuery
