// Collisions between objects: the moved first crash sphere of the object against the crash
// spheres of every other object, with jostling, waypoints, damage on both sides and the push
// that answers a contact.
#include "physics/physics.h"

#include "common/instancemanager.h"
#include "graphics/engine/pyro.h"
#include "math/func.h"
#include "math/geometry.h"
#include "object/object.h"
#include "physics/physics_types.h"
#include "sound/sound.h"

#include <algorithm>
#include <cmath>

using namespace PhysicsTypes;

namespace
{

//! Collisions in a row push harder; their count is kept within this
const int MAX_COLLISION_REPEAT = 10;
//! The strongest push of repeated collisions
const float MAX_REPEAT_PUSH = 20.0f;
//! Seconds between two jostle sounds
const float JOSTLE_SOUND_INTERVAL = 0.2f;
//! Crash spheres an insect walks through (legs, antennas and small parts of others)
const float INSECT_SMALL_SPHERE = 1.2f;
//! Distance at which a practice robot checks off a waypoint (horizontally) or target 2
const float WAYPOINT_DISTANCE = 4.0f;
const float TARGET2_DISTANCE = 15.0f;

bool IsQueenPrey(int type)
{
    return type == OBJECT_ALIENANT || type == OBJECT_ALIENSPIDER || type == OBJECT_ALIENEGG;
}

//! Pairs of types whose spheres never touch, in both directions
bool NeverTouch(int a, int b)
{
    // A worm touches only worms.
    if ((a == OBJECT_ALIENWORM) != (b == OBJECT_ALIENWORM))
        return true;
    return (a == OBJECT_ALIENQUEEN && IsQueenPrey(b)) || (b == OBJECT_ALIENQUEEN && IsQueenPrey(a));
}

//! Items, plants and mushrooms that insects walk through
bool InsectPassesThrough(int type)
{
    return (type >= OBJECT_TITANIUMORE && type <= OBJECT_TNT) || (type >= OBJECT_KEYA && type <= OBJECT_KEYD) ||
           (type >= OBJECT_GREENERY0 && type <= OBJECT_GREENERY19) || type == OBJECT_MUSHROOM1 ||
           type == OBJECT_MUSHROOM2;
}

//! A world direction turned into the frame of a body with these angles
Math::Vector IntoBodyFrame(const Math::Vector& dir, const Math::Vector& angle)
{
    Math::Matrix rotation;
    Math::LoadRotationXZYMatrix(rotation, -angle);
    return Math::TransformDirection(rotation, dir);
}

//! The share a collision force is divided by for the bang a vehicle takes from an obstacle
float HimselfDivisor(int obstacle)
{
    if (IsBuilding(obstacle))
        return 200.0f;
    if (IsInsect(obstacle))
        return 400.0f;
    if (obstacle == OBJECT_TYPE30 || obstacle == OBJECT_TITANIUMORE || obstacle == OBJECT_TITANIUM)
        return 500.0f;
    if (obstacle == OBJECT_URANIUMORE || obstacle == OBJECT_POWERCELL || obstacle == OBJECT_NUCLEARCELL)
        return 100.0f;
    return 200.0f;
}

} // namespace

int CPhysics::ObjectAdapt(const Math::Vector& pos, const Math::Vector& angle)
{
    if (m_object->GetRuin() || !m_object->GetClip())
        return 0;

    Math::Vector c0;
    float r0 = 0.0f;
    if (!m_object->GetCrashSphere(0, c0, r0))
    {
        // Nothing of it can touch anything.
        m_collisionRepeat = std::max(m_collisionRepeat - 1, 0);
        return 0;
    }
    Math::Vector iPos = pos - m_object->GetPosition(0) + c0;
    ObjectType iType = m_object->GetType();
    const Math::Vector& realSpeed = m_linMotion.mode[PHYSICS_MODE_REAL_SPEED];

    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    for (int i = 0;; ++i)
    {
        CObject* other = static_cast<CObject*>(instances->SearchInstance(CLASS_OBJECT, i));
        if (other == nullptr)
            break;
        if (other == m_object || other->GetTruck() != nullptr || !other->GetEnable() || other->GetRuin() ||
            other->GetDead())
            continue;
        ObjectType oType = other->GetType();
        if (oType == OBJECT_NULL || oType == OBJECT_TOTO || NeverTouch(iType, oType))
            continue;

        // Most objects stand far away: where they stand spares the look at their spheres.
        const bool near = other->MayTouch(iPos, r0);
        if (near)
        {
            Math::Vector oPos;
            float oRad = 0.0f;
            other->GetJotlerSphere(oPos, oRad);
            if (oRad > 0.0f)
                JostleObject(other, iPos, r0, oPos, oRad);
        }

        if (IsInsect(iType) && InsectPassesThrough(oType))
            continue;

        Math::Vector otherPos = other->GetPosition(0);
        bool checked = false;
        if (oType == OBJECT_WAYPOINT)
            checked = !m_object->GetResetBusy() && m_object->GetTrainer() &&
                      Math::DistanceProjected(otherPos, iPos) < WAYPOINT_DISTANCE;
        else if (oType == OBJECT_TARGET2)
            checked = Math::Distance(otherPos, iPos) < TARGET2_DISTANCE;
        if (checked)
        {
            m_sound->Play(static_cast<Sound>(64), m_object->GetPosition(0), 1.0f, 1.0f, false);
            Gfx::StartPyro(Gfx::PT_SQUASH, other);
        }
        if (!near)
            continue;

        Math::Vector cj;
        float rj = 0.0f;
        for (int j = 0; other->GetCrashSphere(j, cj, rj); ++j)
        {
            if (IsInsect(iType) && rj <= INSECT_SMALL_SPHERE)
                continue;
            // An object that started inside a sphere may move out of it.
            if (Math::Distance(cj, iPos) >= r0 + rj || Math::Distance(cj, c0) < r0 + rj)
                continue;

            m_collision = true;
            m_bumped = true;
            int sound = other->GetCrashSphereSound(j);
            float hardness = other->GetCrashSphereHardness(j);

            if (sound != 0)
            {
                float force = 2.0f * hardness * std::fabs(realSpeed.x);
                if (ExploOther(iType, other, oType, force))
                    continue;
                int himself = ExploHimself(iType, oType, force);
                if (himself == 2)
                    return 2;
                if (himself == 0)
                    continue;
            }

            float energy = hardness * realSpeed.Length();
            float volume = std::min(std::fabs(energy * 0.05f), 1.0f);
            Math::Vector here = m_object->GetPosition(0);
            if (sound != 0)
                m_sound->Play(static_cast<Sound>(sound), here, volume, 1.0f, false);
            if (iType == OBJECT_ME && volume > 0.5f)
                m_sound->Play(static_cast<Sound>(63), here, volume, 1.0f, false);

            float push = energy;
            if (m_collisionRepeat != 0)
                push = std::min(energy * m_collisionRepeat * 0.5f, MAX_REPEAT_PUSH);
            m_collisionRepeat = std::min(m_collisionRepeat + 2, MAX_COLLISION_REPEAT);

            // Coinciding centres give no direction of their own: a fixed one keeps the push a
            // number.
            Math::Vector away = iPos - cj;
            away = Math::IsZero(away.Length()) ? Math::Vector(1.0f, 0.0f, 0.0f) : Math::Normalize(away);

            Math::Vector mine = IntoBodyFrame(away * push, angle);
            if (m_type == PHYSICS_TYPE_GROUND)
                mine.y = 0.0f;
            m_linMotion.mode[PHYSICS_MODE_MOTOR_SPEED] = mine;

            CPhysics* otherPhysics = other->GetPhysics();
            if (otherPhysics != nullptr)
            {
                Math::Vector theirs = IntoBodyFrame(-away * push, other->GetAngle(0));
                if (otherPhysics->GetType() == PHYSICS_TYPE_GROUND)
                    theirs.y = 0.0f;
                otherPhysics->SetLinMotion(PHYSICS_MODE_MOTOR_SPEED, theirs);
            }
            return 1;
        }
    }

    if (m_collisionRepeat > 0)
        --m_collisionRepeat;
    return 0;
}

void CPhysics::JostleObject(CObject* other, Math::Vector iPos, float iRad, Math::Vector oPos, float oRad)
{
    float distance = Math::Distance(iPos, oPos);
    float reach = iRad + oRad;
    if (distance >= reach)
        return;

    // 1 at the first touch, 0 once the centres are within half the reach.
    float depth = Math::Clamp((distance - reach / 2.0f) / (reach / 2.0f), 0.0f, 1.0f);
    const Math::Vector& real = m_linMotion.mode[PHYSICS_MODE_REAL_SPEED];
    float horizontal = std::sqrt(real.x * real.x + real.z * real.z);
    float force = std::min(horizontal * depth * 0.05f, 1.0f);
    if (m_jostleSoundTimer >= JOSTLE_SOUND_INTERVAL)
    {
        m_jostleSoundTimer = 0.0f;
        m_sound->Play(static_cast<Sound>(67), oPos, force, 1.0f, false);
    }
    other->JostleObject(force);
}

bool CPhysics::JostleObject(CObject* other, float force)
{
    Math::Vector oPos;
    float oRad = 0.0f;
    other->GetJotlerSphere(oPos, oRad);
    if (oRad == 0.0f)
        return false;
    if (m_jostleSoundTimer >= JOSTLE_SOUND_INTERVAL)
    {
        m_jostleSoundTimer = 0.0f;
        m_sound->Play(static_cast<Sound>(67), other->GetPosition(0), force, 1.0f, false);
    }
    return other->JostleObject(force);
}

bool CPhysics::ExploOther(ObjectType, CObject* other, ObjectType oType, float force)
{
    if (!other->GetEnable())
        return true;

    JostleObject(other, 1.0f);

    if (force > 50.0f)
    {
        if (oType == OBJECT_TITANIUM || oType == OBJECT_TYPE30)
            Gfx::StartPyro(Gfx::PT_EXPLOT, other);
        if (oType == OBJECT_POWERCELL || oType == OBJECT_NUCLEARCELL)
            Gfx::StartPyro(Gfx::PT_FRAGT, other);
    }
    if (force > 25.0f)
    {
        if (oType == OBJECT_TITANIUMORE || oType == OBJECT_URANIUMORE)
            Gfx::StartPyro(Gfx::PT_FRAGT, other);
        if (IsBuilding(oType))
            other->ExploObject(EXPLO_BANG, force / 400.0f, 1.0f);
        if (IsVehicle(oType))
            other->ExploObject(EXPLO_BANG, force / 200.0f, 1.0f);
    }
    if (force > 10.0f && (oType == OBJECT_TNT || oType == OBJECT_TARGETBOT))
        Gfx::StartPyro(Gfx::PT_FRAGT, other);
    if (force > 0.0f && oType == OBJECT_MINE)
        Gfx::StartPyro(Gfx::PT_FRAGT, other);
    return false;
}

int CPhysics::ExploHimself(ObjectType iType, ObjectType oType, float force)
{
    if (force > 10.0f && (oType == OBJECT_TARGETBOT || oType == OBJECT_TNT))
    {
        Gfx::StartPyro(iType == OBJECT_ME ? Gfx::PT_DEATH : Gfx::PT_EXPLOT, m_object);
        return 2;
    }
    if (force > 0.0f && oType == OBJECT_MINE)
    {
        Gfx::PyroType effect = Gfx::PT_EXPLOT;
        if (iType == OBJECT_ME)
            effect = Gfx::PT_DEATH;
        else if (iType >= OBJECT_ALIENANT && iType <= OBJECT_ALIENWASP)
            effect = Gfx::PT_EXPLOO;
        Gfx::StartPyro(effect, m_object);
        return 2;
    }
    if (force <= 25.0f)
        return 1;

    if (iType == OBJECT_ME || IsVehicle(iType))
    {
        bool destroyed = m_object->ExploObject(EXPLO_BANG, force / HimselfDivisor(oType), 1.0f);
        return destroyed ? 2 : 1;
    }
    return 1;
}
