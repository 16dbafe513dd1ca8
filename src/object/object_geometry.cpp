// The game object's collision geometry (crash, global and jostle spheres, shield radius) and
// its placement on the ground.
#include "object/object.h"

#include "graphics/engine/terrain.h"
#include "math/geometry.h"
#include "object/auto/auto.h"
#include "object/auto/autojostle.h"
#include "physics/physics.h"

#include <algorithm>
#include <cmath>

// Appends a sphere and returns its index, or -1 when the table is full. The centre stays in part
// 0's own frame, but the radius takes part 0's X zoom here, once. Set the zoom before creating
// spheres: a later change moves the centres through the matrix and leaves the radii as they are.
int CObject::CreateCrashSphere(Math::Vector pos, float radius, Sound sound, float hardness)
{
    if (m_crashSphereUsed >= OBJECT_MAX_CRASH_SPHERES)
        return -1;
    CrashSphere& sphere = m_crashSphere[m_crashSphereUsed];
    sphere.center = pos;
    sphere.radius = radius * GetZoomX(0);
    sphere.sound = sound;
    sphere.hardness = hardness;
    ++m_crashSphereUsed;
    UpdateCrashSphereReach();
    return m_crashSphereUsed - 1;
}

void CObject::FlushCrashShere()
{
    m_crashSphereUsed = 0;
    UpdateCrashSphereReach();
}

// Keeps the farthest centre and the largest radius apart, because MayTouch must still zoom the
// centre distance while the radii are already zoomed. The two may come from different spheres, so
// their sum can overestimate the reach but not fall short of it. Every change to the table has to
// end here.
void CObject::UpdateCrashSphereReach()
{
    m_crashSphereReach = 0.0f;
    m_crashSphereLargest = 0.0f;
    for (int i = 0; i < m_crashSphereUsed; ++i)
    {
        m_crashSphereReach = std::max(m_crashSphereReach, m_crashSphere[i].center.Length());
        m_crashSphereLargest = std::max(m_crashSphereLargest, m_crashSphere[i].radius);
    }
}

// Cheap distance test ahead of the exact sphere tests; true only means that a contact is possible.
// With zoom 1.5, farthest centre 4 and largest radius 2, the reach is 1.5 * 4 + 2 = 8, so a point
// with radius 3 passes up to 11 away.
bool CObject::MayTouch(const Math::Vector& point, float radius)
{
    const ObjectPart& base = m_objectPart[0];
    // The spheres' centres turn with part 0 and grow with its zoom; its vibration moves them.
    const float zoom = base.scaled ? std::max({ std::fabs(base.zoom.x), std::fabs(base.zoom.y), std::fabs(base.zoom.z) })
                                   : 1.0f;
    float reach = 0.0f;
    if (m_crashSphereUsed > 0)
        reach = zoom * m_crashSphereReach + m_crashSphereLargest;
    // This radius is stored unzoomed, so only the centre distance is multiplied.
    if (m_jotlerSphereRadius > 0.0f)
        reach = std::max(reach, zoom * m_jotlerSpherePos.Length() + m_jotlerSphereRadius);
    reach += m_linVibration.Length();
    return Math::Distance(base.position, point) <= radius + reach;
}

int CObject::GetCrashSphereTotal()
{
    return m_crashSphereUsed;
}

bool CObject::GetCrashSphere(int rank, Math::Vector& pos, float& radius)
{
    if (rank < 0 || rank >= m_crashSphereUsed)
    {
        // The outputs are filled even for a bad index, with a sphere of no size at part 0.
        pos = m_objectPart[0].position;
        radius = 0.0f;
        return false;
    }

    // A single sphere on the vertical axis needs no matrix: rotation cannot move it.
    const CrashSphere& sphere = m_crashSphere[rank];
    if (m_crashSphereUsed == 1 && rank == 0 && sphere.center.x == 0.0f && sphere.center.z == 0.0f)
    {
        pos = m_objectPart[0].position + sphere.center;
        radius = sphere.radius;
        return true;
    }

    // Part 0 may have moved since the last frame update, and a stale matrix would put the sphere
    // at the old place.
    if (m_objectPart[0].translateDirty || m_objectPart[0].rotateDirty)
        UpdateTransformObject();
    pos = Math::Transform(m_objectPart[0].worldMatrix, sphere.center);
    radius = sphere.radius;
    return true;
}

Sound CObject::GetCrashSphereSound(int rank)
{
    MORVANE_ASSERT(rank >= 0 && rank < OBJECT_MAX_CRASH_SPHERES);
    return m_crashSphere[rank].sound;
}

float CObject::GetCrashSphereHardness(int rank)
{
    MORVANE_ASSERT(rank >= 0 && rank < OBJECT_MAX_CRASH_SPHERES);
    return m_crashSphere[rank].hardness;
}

// Later spheres move down one place to keep the table dense, so their indices change: deleting 1
// of 4 turns 2 into 1 and 3 into 2.
void CObject::DeleteCrashSphere(int rank)
{
    if (rank < 0 || rank >= m_crashSphereUsed)
        return;
    for (int i = rank; i < m_crashSphereUsed - 1; ++i)
        m_crashSphere[i] = m_crashSphere[i + 1];
    --m_crashSphereUsed;
    UpdateCrashSphereReach();
}

void CObject::SetGlobalSphere(Math::Vector pos, float radius)
{
    m_globalSpherePos = pos;
    m_globalSphereRadius = radius * GetZoomX(0);
}

void CObject::GetGlobalSphere(Math::Vector& pos, float& radius)
{
    pos = Math::Transform(m_objectPart[0].worldMatrix, m_globalSpherePos);
    radius = m_globalSphereRadius;
}

void CObject::SetJotlerSphere(Math::Vector pos, float radius)
{
    m_jotlerSpherePos = pos;
    m_jotlerSphereRadius = radius;
}

void CObject::GetJotlerSphere(Math::Vector& pos, float& radius)
{
    pos = Math::Transform(m_objectPart[0].worldMatrix, m_jotlerSpherePos);
    radius = m_jotlerSphereRadius;
}

void CObject::SetShieldRadius(float radius)
{
    m_shieldRadius = radius;
}

float CObject::GetShieldRadius()
{
    return m_shieldRadius;
}

void CObject::SetFloorHeight(float height)
{
    // The terrain adjusts a copy; only its y is used below, so x and z stay put.
    Math::Vector pos = m_objectPart[0].position;
    m_terrain->AdjustToFloor(pos, false, false);

    if (m_physics != nullptr)
    {
        // Height 0 means landed with the motor off, any other height means off the ground with the
        // motor on.
        m_physics->SetLand(height == 0.0f);
        m_physics->SetMotor(height != 0.0f);
    }

    // With ground at 12, height 0 and a character ground height of 3, part 0 ends at y = 15.
    m_objectPart[0].position.y = pos.y + height + m_character.groundHeight;
    m_objectPart[0].translateDirty = true;
}

void CObject::FloorAdjust()
{
    Math::Vector normal;
    if (!m_terrain->GetNormal(normal, m_objectPart[0].position))
        return;

    // Turns the horizontal part of the normal into the object's own heading, so that the slope
    // splits into pitch and roll. At yaw 0, a normal with x 0.1 and z 0.2 gives angle.x = sin(0.2)
    // and angle.z = -sin(0.1). The yaw itself is kept.
    float a = -m_objectPart[0].angle.y;
    m_objectPart[0].angle.x = std::sin(normal.z * std::cos(a) - normal.x * std::sin(a));
    m_objectPart[0].angle.z = -std::sin(normal.z * std::sin(a) + normal.x * std::cos(a));
    m_objectPart[0].rotateDirty = true;
}

bool CObject::JostleObject(float force)
{
    if (m_type >= OBJECT_BLUEFLAG && m_type <= OBJECT_VIOLETFLAG)
    {
        if (m_auto == nullptr)
            return false;
        m_auto->Start(1);
        return true;
    }

    // The object has a single automaton slot, so one already running is not replaced. EventProcess
    // empties the slot once the automaton reports its end, and the object can then be jostled
    // again.
    if (m_auto != nullptr)
        return false;
    CAutoJostle* jostle = new CAutoJostle(this);
    jostle->Start(0, force);
    m_auto = jostle;
    return true;
}
