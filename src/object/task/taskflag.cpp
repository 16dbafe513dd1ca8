// The flag task.
#include "object/task/taskflag.h"

#include "common/assertion.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/pyro.h"
#include "graphics/engine/water.h"
#include "math/const.h"
#include "math/geometry.h"
#include "object/motion/motion.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "object/task/tasksound.h"
#include "physics/physics.h"

namespace
{
//! How long the gesture lasts, s
const float GESTURE_TIME = 2.0f;
//! The astronaut's planting gesture
const int GESTURE_ACTION = 14;
//! Where a flag is planted: this far ahead of the astronaut's origin
const float FLAG_AHEAD = 4.0f;
//! No flag stands closer than this to another; a flag this close can be pulled up
const float FLAG_REACH = 10.0f;
//! A flag is pulled up only within this angle either side of the heading (45 degrees)
const float PULL_SECTOR = Math::PI / 4.0f;
//! A flag growing, planted or pulled up
const int FLAG_SOUND = 64;

// Relies on the flag colours being contiguous in ObjectType, from blue to violet; FlagType counts
// on the same order.
bool IsFlag(ObjectType type)
{
    return type >= OBJECT_BLUEFLAG && type <= OBJECT_VIOLETFLAG;
}
} // namespace

ObjectType CTaskFlag::FlagType(int rank)
{
    // A rank outside this range would turn into the type of some unrelated object.
    MORVANE_ASSERT(rank >= 0 && rank <= OBJECT_VIOLETFLAG - OBJECT_BLUEFLAG);
    return static_cast<ObjectType>(OBJECT_BLUEFLAG + rank);
}

CTaskFlag::CTaskFlag(CObject* object) : CTaskTimed(object)
{
}

// Checks the astronaut's state first, then does the flag work at once; the gesture starts only if
// that work succeeded.
Error CTaskFlag::Start(TaskFlagOrder order, int rank)
{
    m_time = 0.0f;
    // Stays set through every refusal below and is cleared only once the flag work has succeeded.
    m_error = true;
    m_order = order;

    // Being off the ground is refused either way; the water level only selects which error is
    // reported.
    if (!m_physics->GetLand())
        return m_object->GetPosition(0).y < m_water->GetLevel() ? ERR_FLAG_SWIMMING : ERR_FLAG_FLYING;
    Math::Vector motor = m_physics->GetMotorSpeed();
    if (motor.x != 0.0f || motor.z != 0.0f)
        return ERR_FLAG_MOVING;
    if (m_object->GetFret() != nullptr)
        return ERR_FLAG_CARRYING;

    Error err = ERR_OK;
    if (order == TFO_CREATE)
        err = CreateFlag(rank);
    else if (order == TFO_DELETE)
        err = DeleteFlag();
    if (err != ERR_OK)
        return err;

    m_error = false;
    // The rate is progress per second: 1 / 2 s = 0.5, so the phase is complete after 2 s.
    NextPhase(1, 1.0f / GESTURE_TIME);
    if (m_motion != nullptr)
        m_motion->SetAction(GESTURE_ACTION, 0.2f);
    m_camera->StartCentering(m_object, Math::PI * 0.3f, 99.9f, 0.0f, 0.5f);
    return ERR_OK;
}

bool CTaskFlag::EventProcess(const Event& event)
{
    Advance(event);
    return true;
}

Error CTaskFlag::IsEnded()
{
    Error pending = Pending();
    if (pending != ERR_OK)
        return pending;
    // A normal end goes through Abort too, so the gesture and the camera centering are released
    // the same way as on an interruption.
    Abort();
    return ERR_STOP;
}

bool CTaskFlag::Abort()
{
    if (m_motion != nullptr)
        m_motion->SetAction(-1, 0.2f);
    m_camera->StopCentering(m_object, 2.0f);
    return true;
}

// Both refusals come before CreateObject, so a refused order leaves nothing behind in the world.
Error CTaskFlag::CreateFlag(int rank)
{
    // The offset lies on the astronaut's own X axis, so the matrix turns it to wherever the
    // astronaut faces.
    Math::Vector pos = Math::Transform(*m_object->GetWorldMatrix(0), Math::Vector(FLAG_AHEAD, 0.0f, 0.0f));

    CObject* nearest = SearchNearest(pos, OBJECT_NULL);
    // The comparison is strict: a flag exactly 10 away does not prevent planting, and DeleteFlag
    // still accepts one at that distance.
    if (nearest != nullptr && Math::Distance(pos, nearest->GetPosition(0)) < FLAG_REACH)
        return ERR_FLAG_TOO_CLOSE;

    ObjectType type = FlagType(rank);
    // Counted before the new flag exists: with four standing the fifth is planted, with five the
    // order is refused.
    if (CountObject(type) >= MAX_FLAGS_OF_A_COLOUR)
        return ERR_FLAG_TOO_MANY;

    CObject* flag = CObjectManager::GetInstancePointer()->CreateObject(pos, 0.0f, type);
    if (flag == nullptr)
        return ERR_TOO_MANY_OBJECTS;

    TaskSound::Play(m_sound, FLAG_SOUND, pos, 1.0f, 1.0f, false);
    Gfx::StartPyro(Gfx::PT_FLAG_CREATE, flag);
    return ERR_OK;
}

// Only the nearest flag is a candidate: if it fails the distance or angle test, no other flag is
// tried.
Error CTaskFlag::DeleteFlag()
{
    Math::Vector pos = m_object->GetPosition(0);
    CObject* flag = SearchNearest(pos, OBJECT_NULL);
    if (flag == nullptr)
        return ERR_FLAG_NONE_NEAR;
    Math::Vector flagPos = flag->GetPosition(0);
    if (Math::Distance(pos, flagPos) > FLAG_REACH)
        return ERR_FLAG_NONE_NEAR;

    // The z difference is reversed so that the direction is measured the same way as the heading.
    float direction = Math::RotateAngle(flagPos.x - pos.x, pos.z - flagPos.z);
    float heading = Math::NormAngle(m_object->GetAngleY(0));
    // With a heading of 90 degrees, for example, directions from 45 to 135 degrees are accepted.
    if (!Math::TestAngle(direction, heading - PULL_SECTOR, heading + PULL_SECTOR))
        return ERR_FLAG_NONE_NEAR;  // beside or behind the astronaut

    TaskSound::Play(m_sound, FLAG_SOUND, pos, 1.0f, 1.0f, false);
    Gfx::StartPyro(Gfx::PT_FLAG_DELETE, flag);  // it sinks, and the sequence deletes it
    return ERR_OK;
}

CObject* CTaskFlag::SearchNearest(const Math::Vector& pos, ObjectType type)
{
    CObject* best = nullptr;
    // Also the search limit: an object at this distance or beyond is never found.
    float min = 100000.0f;
    ForEachObject([&](CObject* object) {
        if (!object->GetEnable())
            return;
        ObjectType t = object->GetType();
        if (type == OBJECT_NULL ? !IsFlag(t) : t != type)
            return;
        float dist = Math::DistanceProjected(pos, object->GetPosition(0));
        // On equal distances the object visited first is kept.
        if (dist < min)
        {
            min = dist;
            best = object;
        }
    });
    return best;
}

int CTaskFlag::CountObject(ObjectType type)
{
    int count = 0;
    ForEachObject([&](CObject* object) {
        ObjectType t = object->GetType();
        // Disabled objects do not count towards the colour's limit, just as SearchNearest passes
        // over them.
        if (object->GetEnable() && (type == OBJECT_NULL ? IsFlag(t) : t == type))
            ++count;
    });
    return count;
}
