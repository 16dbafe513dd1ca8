// The recycling task.
#include "object/task/taskrecover.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "math/func.h"
#include "math/geometry.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "level/robotmain.h"
#include "object/task/taskgeometry.h"
#include "object/task/tasksound.h"
#include "physics/physics.h"

#include <algorithm>
#include <cmath>

using TaskGeometry::Bearing;
using TaskGeometry::InSector;

namespace
{

const Sound SOUND_ARM = static_cast<Sound>(24);
const Sound SOUND_RECYCLE = static_cast<Sound>(65);

//! The recycler works a wreck from this far, give or take the tolerance
const float WORK_DISTANCE = 11.8f;
const float WORK_TOLERANCE = 1.0f;
//! Where the titanium is made, in the recycler's frame
const Math::Vector RECOVER_POINT(11.8f, 3.3f, 0.0f);
//! Wrecks are looked for this far around that point, in every direction
const float RUIN_RANGE = 40.0f;
//! The share of a full cell a recycling costs, and the reserve it needs beyond that
const float ENERGY_COST = 0.25f;
const float ENERGY_RESERVE = 0.05f;

//! The arms: parts 2 and 4 are the upper segments, 3 and 5 the lower ones, folded at 126 and
//! -144 degrees and lowered to -10 and 0
const float UPPER_FOLDED = Math::PI * 0.7f;
const float LOWER_FOLDED = -Math::PI * 0.8f;
const float UPPER_LOWERED = -Math::PI / 18.0f;

bool IsWreck(ObjectType type)
{
    // This range test relies on the wreck types standing side by side in ObjectType; a type
    // inserted between the two ends would count as a wreck too.
    return type >= OBJECT_WRECKBOTW1 && type <= OBJECT_WRECKBOTR2;
}

} // namespace

CTaskRecover::CTaskRecover(CObject* object) : CTaskTimed(object)
{
}

CTaskRecover::~CTaskRecover()
{
    // After Abort or a finished run both ids are -1, so this finds nothing left to undo. It
    // matters when the task is deleted midway.
    Release();
}

// Looks the wreck up afresh by id, so no pointer outlives a frame. An object found under that id
// but of another type than the one recorded counts as gone, and callers must handle null.
CObject* CTaskRecover::Ruin()
{
    CObject* ruin = CObjectManager::GetInstancePointer()->SearchInstance(m_ruinId);
    return ruin != nullptr && ruin->GetType() == m_ruinType ? ruin : nullptr;
}

CObject* CTaskRecover::Metal()
{
    CObject* metal = CObjectManager::GetInstancePointer()->SearchInstance(m_metalId);
    return metal != nullptr && metal->GetType() == OBJECT_TITANIUM ? metal : nullptr;
}

// Start -------------------------------------------------------------------------------------------

Error CTaskRecover::Start()
{
    // Set first so that each early return below leaves the task marked as failed: IsEnded then
    // answers ERR_STOP. It is cleared once the wreck is held.
    m_error = true;

    if (m_physics == nullptr || !m_physics->GetLand() || m_object->GetType() != OBJECT_RECYCLER)
        return ERR_RECYCLE_WRONG_BOT;

    CObject* cell = m_object->GetPower();
    // The share is divided by the capacity, so a larger cell needs a smaller fraction. With a
    // capacity of 1 the cell must hold at least 0.25 + 0.05 = 0.30.
    if (cell == nullptr || cell->GetEnergy() < ENERGY_COST / cell->GetCapacity() + ENERGY_RESERVE)
        return ERR_RECYCLE_LOW_ENERGY;

    // For now this is only the centre of the search; it is computed again once the recycler has
    // moved up to the wreck.
    m_recoverPos = Math::Transform(*m_object->GetWorldMatrix(0), RECOVER_POINT);
    CObject* ruin = SearchRuin();
    if (ruin == nullptr)
        return ERR_RECYCLE_NOTHING;

    // The lock makes SearchRuin of any other recycler pass over this wreck. Release takes it off
    // again if the recycling does not finish.
    ruin->SetLock(true);
    m_ruinId = ruin->GetID();
    m_ruinType = ruin->GetType();
    m_angle = Bearing(m_object->GetPosition(0), ruin->GetPosition(0));
    m_metalId = -1;
    NextPhase(1, 1.0f);
    m_time = 0.0f;
    m_lastParticle = 0.0f;
    m_error = false;

    m_camera->StartCentering(m_object, Math::PI * 0.85f, 99.9f, 10.0f, 3.0f);
    return ERR_OK;
}

CObject* CTaskRecover::SearchRuin()
{
    // No sector: a wreck beside or behind is found too, and the recycler turns to it.
    CObject* best = nullptr;
    float nearest = 100000.0f;
    ForEachObject([&](CObject* object) {
        // A locked wreck is another recycler's.
        if (!IsWreck(object->GetType()) || object->GetLock())
            return;
        float dist = Math::Distance(object->GetPosition(0), m_recoverPos);
        if (dist <= RUIN_RANGE && dist < nearest)
        {
            nearest = dist;
            best = object;
        }
    });
    return best;
}

// Frames ------------------------------------------------------------------------------------------

bool CTaskRecover::EventProcess(const Event& event)
{
    if (!Advance(event))
        return !m_error;  // a failed start does no frame work

    if (m_phase == 1)
    {
        m_physics->SetMotorSpeedZ(TaskGeometry::TurnCommand(m_object, m_angle));
        return true;
    }

    // Progress can overshoot 1 before IsEnded changes the phase. Unclamped, the arms would swing
    // past their end angles and the wreck's scale would fall below 0.
    const float p = std::min(m_progress, 1.0f);

    if (m_phase == 2)
    {
        // A missing wreck is merely skipped here; IsEnded notices it and ends the task through
        // Lost.
        if (CObject* ruin = Ruin())
        {
            float dist = Math::Distance(ruin->GetPosition(0), m_object->GetPosition(0));
            m_physics->SetMotorSpeedX(TaskGeometry::ApproachCommand(dist, WORK_DISTANCE));
        }
    }
    else if (m_phase == 3)
    {
        // Both segments move linearly. Halfway, at p = 0.5, the upper ones stand at 126 - 136 / 2
        // = 58 degrees and the lower ones at -72.
        Arms(UPPER_FOLDED - (UPPER_FOLDED - UPPER_LOWERED) * p, LOWER_FOLDED * (1.0f - p));
    }
    else if (m_phase == 4)
    {
        CObject* cell = m_object->GetPower();
        // Frame time multiplied by the phase's speed adds up to about 1 over the phase, so the
        // total cost is ENERGY_COST / capacity at any frame rate. With a capacity of 1 that is
        // 0.25 / 8 = 0.03125 per second.
        if (cell != nullptr)
            cell->SetEnergy(cell->GetEnergy() - event.rTime * ENERGY_COST / cell->GetCapacity() * m_speed);

        if (CObject* ruin = Ruin())
        {
            float r1 = Math::Rand(), r2 = Math::Rand(), r3 = Math::Rand();
            ruin->SetCirVibration(
                Math::Vector((r1 - 0.5f) * 0.1f * p, (r2 - 0.5f) * 0.1f * p, (r3 - 0.5f) * 0.1f * p));
            // The wreck keeps its full size for three quarters of the phase, then shrinks to
            // nothing: scale 1 at p = 0.75, 0.5 at 0.875, 0 at 1.
            if (p >= 0.75f)
                ruin->SetZoom(0, 1.0f - (p - 0.75f) * 4.0f);
        }
        // The block grows from 0 to full size between p = 0.5 and 0.8, for example to half size at
        // 0.65, so it overlaps the start of the wreck's shrinking. IsEnded sets the exact final
        // scale.
        if (p > 0.5f && p < 0.8f)
        {
            if (CObject* metal = Metal())
                metal->SetZoom(0, (p - 0.5f) / 0.3f);
        }
        Particles(1.0f - p);
    }
    else if (m_phase == 5)
    {
        Arms(UPPER_LOWERED + (UPPER_FOLDED - UPPER_LOWERED) * p, LOWER_FOLDED * p);
        Particles(0.0f);
    }
    return true;
}

void CTaskRecover::Particles(float spread)
{
    // Limits the spray to one particle per adapted interval, however many frames are drawn.
    if (m_time < m_lastParticle + m_engine->ParticleAdapt(0.02f))
        return;
    m_lastParticle = m_time;

    Math::Vector pos = m_recoverPos;
    pos.x += (Math::Rand() - 0.5f) * 8.0f * spread;
    pos.z += (Math::Rand() - 0.5f) * 8.0f * spread;
    pos.y -= 4.0f;
    Math::Vector speed(0.0f, Math::Rand() * 15.0f, 0.0f);
    float size = Math::Rand() * 2.0f + 1.5f;
    m_particle->CreateParticle(pos, speed, Math::Point(size, size), Gfx::PARTI_98, 1.0f, 0.0f, 0.0f,
                               Gfx::PARTICLE_SHEET_WORLD);
}

void CTaskRecover::Arms(float upper, float lower)
{
    m_object->SetAngleZ(2, upper);
    m_object->SetAngleZ(4, upper);
    m_object->SetAngleZ(3, lower);
    m_object->SetAngleZ(5, lower);
}

Error CTaskRecover::IsEnded()
{
    if (m_engine->GetPause())
        return ERR_CONTINUE;
    if (m_error)
        return ERR_STOP;

    CObject* ruin = Ruin();
    // Up to phase 4 the wreck must exist, which lets the code below use the pointer without
    // testing it. In phase 5 it has been deleted on purpose, so null is normal there.
    if (m_phase <= 4 && ruin == nullptr)
        return Lost();

    if (m_phase == 1)
    {
        // The turn ends on the heading alone; progress is not looked at, so this phase has no time
        // limit.
        if (!InSector(TaskGeometry::Heading(m_object), m_angle, TaskGeometry::FACING))
            return ERR_CONTINUE;
        m_physics->SetMotorSpeedZ(0.0f);
        float dist = Math::Distance(ruin->GetPosition(0), m_object->GetPosition(0));
        // Here progress serves as the time limit of the approach: past 1, the recycler gives up.
        NextPhase(2, TaskGeometry::ApproachRate(m_physics, dist, WORK_DISTANCE));
        return ERR_CONTINUE;
    }

    if (m_phase == 2)
    {
        float dist = Math::Distance(ruin->GetPosition(0), m_object->GetPosition(0));
        // Accepts 10.8 to 12.8. It is tested before the time limit, so arriving in the last moment
        // still counts.
        if (dist >= WORK_DISTANCE - WORK_TOLERANCE && dist <= WORK_DISTANCE + WORK_TOLERANCE)
        {
            m_physics->SetMotorSpeedX(0.0f);
            // The recycler has turned and driven since Start, so the point in front of it has
            // moved.
            m_recoverPos = Math::Transform(*m_object->GetWorldMatrix(0), RECOVER_POINT);
            SoundArm();
            NextPhase(3, 1.0f / 1.5f);
            // Particles are first made in phase 4, so m_lastParticle is still 0 and agrees with
            // the restarted clock.
            m_time = 0.0f;
        }
        else if (m_progress > 1.0f)
        {
            // It could not get there in time; it stops where it is.
            m_physics->SetMotorSpeedX(0.0f);
            Release();
            m_camera->StopCentering(m_object, 2.0f);
            return ERR_RECYCLE_NOTHING;
        }
        return ERR_CONTINUE;
    }

    if (m_progress < 1.0f)
        return ERR_CONTINUE;

    if (m_phase == 3)
    {
        CObject* metal = new CObject();
        if (!metal->CreateResource(m_recoverPos, 0.0f, OBJECT_TITANIUM, 1.0f))
        {
            metal->DeleteObject(false);
            delete metal;
            Abort();  // the wreck is free again
            // Makes later polls answer ERR_STOP instead of looking for the released wreck.
            m_error = true;
            m_main->DisplayError(ERR_TOO_MANY_OBJECTS, m_object, 10.0f);
            return ERR_STOP;
        }
        metal->SetLock(true);
        // Created at full size, the block is hidden at once, until phase 4 makes it grow. Its id
        // lets Release find it if the task stops early.
        metal->SetZoom(0, 0.0f);
        m_metalId = metal->GetID();

        const Math::Matrix& world = *m_object->GetWorldMatrix(0);
        m_particle->CreateRay(Math::Transform(world, Math::Vector(11.8f, 3.1f, 3.9f)),
                              Math::Transform(world, Math::Vector(11.8f, 3.1f, -3.9f)), Gfx::PARTI_44,
                              Math::Point(2.0f, 2.0f), 8.0f, Gfx::PARTICLE_SHEET_WORLD);
        // The envelope's three stages last 2 + 4 + 2 = 8 s, as long as phase 4.
        m_soundChannel = TaskSound::PlayShaped(m_sound, SOUND_RECYCLE, ruin->GetPosition(0), 0.0f, 1.0f,
                                               { { 0.6f, 1.0f, 2.0f }, { 0.6f, 1.0f, 4.0f }, { 0.0f, 0.7f, 2.0f } });
        NextPhase(4, 1.0f / 8.0f);
        return ERR_CONTINUE;
    }

    if (m_phase == 4)
    {
        if (CObject* metal = Metal())
            metal->SetZoom(0, 1.0f);
        // From here on Release unlocks the block instead of deleting it, so stopping while the
        // arms rise keeps the titanium.
        m_metalGrown = true;
        CObjectManager::GetInstancePointer()->DeleteObject(ruin);
        m_ruinId = -1;
        m_soundChannel = -1;  // its envelope ends it
        SoundArm();
        NextPhase(5, 1.0f / 1.5f);
        return ERR_CONTINUE;
    }

    Abort();  // the titanium is free
    return ERR_STOP;
}

Error CTaskRecover::Lost()
{
    // The wreck may vanish while the recycler is turning or driving, and Abort does not stop the
    // motors.
    m_physics->SetMotorSpeed(Math::Vector(0.0f, 0.0f, 0.0f));
    Abort();
    return ERR_RECYCLE_NOTHING;
}

// Also serves as the normal end of phase 5, where the arms are already folded and Release only has
// the grown block to unlock.
bool CTaskRecover::Abort()
{
    // Only the recycler has these arms; another robot's parts 2 to 5 are its own.
    if (m_object->GetType() == OBJECT_RECYCLER)
        Arms(UPPER_FOLDED, LOWER_FOLDED);
    TaskSound::EndShaped(m_sound, m_soundChannel, 1.0f);
    m_camera->StopCentering(m_object, 2.0f);
    Release();
    return true;
}

void CTaskRecover::Release()
{
    if (CObject* ruin = Ruin())
    {
        ruin->SetLock(false);
        ruin->SetZoom(0, 1.0f);
        ruin->SetCirVibration(Math::Vector(0.0f, 0.0f, 0.0f));
    }
    // Clearing the ids makes a second call harmless, such as the destructor's after Abort.
    m_ruinId = -1;
    if (CObject* metal = Metal())
    {
        if (m_metalGrown)
            metal->SetLock(false);
        else
            CObjectManager::GetInstancePointer()->DeleteObject(metal);
    }
    m_metalId = -1;
}

void CTaskRecover::SoundArm()
{
    TaskSound::PlayShaped(m_sound, SOUND_ARM, m_object->GetPosition(0), 0.0f, 0.9f,
                          { { 1.0f, 1.5f, 0.3f }, { 1.0f, 1.5f, 1.0f }, { 0.0f, 0.9f, 0.3f } });
}
