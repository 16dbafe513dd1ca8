// The reset task.
#include "object/task/taskreset.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/pyro_kinds.h"
#include "math/func.h"
#include "object/brain.h"
#include "object/object.h"
#include "level/robotmain.h"
#include "object/task/tasksound.h"

#include <algorithm>

namespace
{
//! The vanishing and the appearing last 0.7 s each
const float SPIN_SPEED = 1.0f / 0.7f;
//! The glide's speed, units per second (100 units in 0.7 s)
const float GLIDE_SPEED = 100.0f / 0.7f;
//! A glide shorter than this is skipped: its speed would divide by a length of almost none
const float MIN_GLIDE = 0.001f;
//! Nobody may stand this close to the goal, counted from the surface of their first sphere
const float GOAL_ROOM = 5.0f;
//! The hum of the column of light
const int RESET_SOUND = 23;
//! Interval of the particles, before the density setting adapts it, s
const float PARTICLE_INTERVAL = 0.05f;

//! Robots, the astronaut, the technician and the aliens: what may stand in the way
bool IsVehicleOrInsect(ObjectType type)
{
    return Gfx::IsRobotKind(type) || Gfx::IsKindIn(type, { { 300, 300 }, { 302, 302 }, { 500, 500 }, { 502, 505 } });
}
} // namespace

CTaskReset::CTaskReset(CObject* object) : CTaskTimed(object)
{
}

Error CTaskReset::Start(Math::Vector goal, Math::Vector angle)
{
    CObject* fret = m_object->GetFret();
    if (fret != nullptr && fret->GetResetCap() == RESET_MOVE)
    {
        // Cargo that has its own start goes back there by itself: it stays where it is.
        fret->SetTruck(nullptr);
        m_object->SetFret(nullptr);
    }

    // Read once: a setting changed during the animation must not leave the robot shrunk.
    m_nice = m_main->GetNiceReset();
    if (!m_nice)
    {
        m_object->SetPosition(0, goal);
        m_object->SetAngle(0, angle);
        RunResetProgram();
        m_error = false;
        return ERR_OK;
    }

    m_begin = m_object->GetPosition(0);
    m_goal = goal;
    m_angle = angle;
    if (SearchVehicle())
    {
        m_error = true;
        return ERR_RESET_OCCUPIED;
    }

    m_time = 0.0f;
    NextPhase(1, SPIN_SPEED);
    m_lastParticle = 0.0f;
    m_initialHeading = m_object->GetAngleY(0);
    m_object->SetResetBusy(true);

    TaskSound::Play(m_sound, RESET_SOUND, m_begin, 1.0f, 2.0f, true, { { 0.0f, 0.5f, 0.7f, SOUND_NEXT_STOP } });
    m_error = false;
    return ERR_OK;
}

bool CTaskReset::EventProcess(const Event& event)
{
    if (!m_nice || !Advance(event))
        return true;
    m_progress = std::min(1.0f, m_progress);  // no scale below 0 nor past 1
    bool particles = m_time >= m_lastParticle + m_engine->ParticleAdapt(PARTICLE_INTERVAL);
    if (particles)
        m_lastParticle = m_time;

    if (m_phase == 1)
    {
        float spin = 5.0f * m_progress;
        m_object->SetAngleY(0, m_initialHeading + spin * spin);
        m_object->SetZoom(0, 1.0f - m_progress);
        if (particles)
            Sparkle(m_begin, m_progress, true);
    }
    else if (m_phase == 2)
    {
        Math::Vector pos = m_begin + (m_goal - m_begin) * m_progress;
        m_object->SetPosition(0, pos);
        if (particles)
        {
            Math::Vector glow = pos + Math::Vector((Math::Rand() - 0.5f) * 5.0f, 0.0f, (Math::Rand() - 0.5f) * 5.0f);
            float size = 2.0f + 2.0f * Math::Rand();
            m_particle->CreateParticle(glow, Math::Vector(0.0f, 2.0f + 2.0f * Math::Rand(), 0.0f),
                                       Math::Point(size, size), Gfx::PARTI_88, 2.0f, 0.0f, 1.0f, 0);
        }
    }
    else if (m_phase == 3)
    {
        float spin = 5.0f * (1.0f - m_progress);
        m_object->SetAngleY(0, m_angle.y - spin * spin);
        m_object->SetZoom(0, m_progress);
        if (particles)
            Sparkle(m_goal, m_progress, false);
    }
    return true;
}

void CTaskReset::Sparkle(const Math::Vector& centre, float progress, bool inward)
{
    float r = Math::Rand();
    Math::Vector glow = centre + Math::Vector((Math::Rand() - 0.5f) * 5.0f, 0.0f, (Math::Rand() - 0.5f) * 5.0f);
    m_particle->CreateParticle(glow, Math::Vector(0.0f, 5.0f + 5.0f * Math::Rand(), 0.0f),
                               Math::Point(2.0f + 2.0f * r, 2.0f + 2.0f * r), Gfx::PARTI_88, 2.0f, 0.0f, 1.0f, 0);

    // The sparks close in on the vanishing robot and fly out of the appearing one.
    float f = inward ? 1.0f - 0.5f * progress : 0.5f + 0.5f * progress;
    Math::Vector spread((Math::Rand() - 0.5f) * 20.0f * f, 10.0f * Math::Rand() * f, (Math::Rand() - 0.5f) * 20.0f * f);
    Math::Vector pos = inward ? centre + Math::Vector(1.5f * spread.x, 1.5f * spread.y + 0.6f, 1.5f * spread.z)
                              : centre + Math::Vector(0.0f, 0.6f, 0.0f);
    Math::Vector speed = inward ? -spread : spread;
    float duration = 1.5f + 1.5f * Math::Rand();
    m_particle->CreateTrack(pos, speed, Math::Point(0.6f, 0.6f), Gfx::PARTI_73, duration, 0.0f, duration * 0.9f, 0.7f);
}

Error CTaskReset::IsEnded()
{
    if (!m_nice)
        return ERR_STOP;
    Error pending = Pending();
    if (pending != ERR_OK)
        return pending;

    if (m_phase == 1)
    {
        float dist = Math::Distance(m_begin, m_goal);
        if (dist < MIN_GLIDE)
        {
            // Nowhere to glide: the next frame puts the robot at the goal and ends the glide.
            NextPhase(2, 0.0f);
            m_progress = 1.0f;
        }
        else
        {
            NextPhase(2, GLIDE_SPEED / dist);
        }
        return ERR_CONTINUE;
    }
    if (m_phase == 2)
    {
        m_object->SetPosition(0, m_goal);
        m_object->SetAngle(0, m_angle);
        TaskSound::Play(m_sound, RESET_SOUND, m_goal, 1.0f, 0.5f, true, { { 0.0f, 2.0f, 0.7f, SOUND_NEXT_STOP } });
        NextPhase(3, SPIN_SPEED);
        return ERR_CONTINUE;
    }

    m_object->SetAngle(0, m_angle);
    m_object->SetZoom(0, 1.0f);
    CObject* power = m_object->GetPower();
    if (power != nullptr)
        power->SetEnergy(power->GetCapacity());  // the cell holds at most 1
    RunResetProgram();
    m_object->SetResetBusy(false);
    return ERR_STOP;
}

bool CTaskReset::Abort()
{
    if (!m_nice || m_error)
        return true;  // nothing under way
    // Shrunk and marked as resetting, the robot would stay invisible and out of the physics' reach.
    if (m_phase == 1)
    {
        m_object->SetPosition(0, m_begin);
        m_object->SetAngleY(0, m_initialHeading);
    }
    else
    {
        m_object->SetPosition(0, m_goal);
        m_object->SetAngle(0, m_angle);
    }
    m_object->SetZoom(0, 1.0f);
    m_object->SetResetBusy(false);
    m_error = true;  // over: a later poll ends it without finishing it
    return true;
}

void CTaskReset::RunResetProgram()
{
    if (m_brain != nullptr)
        m_brain->RunProgram(m_object->GetResetRun());
}

bool CTaskReset::SearchVehicle()
{
    bool occupied = false;
    ForEachObject([&](CObject* object) {
        if (occupied || object == m_object || !IsVehicleOrInsect(object->GetType()))
            return;
        Math::Vector centre;
        float radius = 0.0f;
        if (!object->GetCrashSphere(0, centre, radius))
            return;
        if (Math::Distance(centre, m_goal) - radius < GOAL_ROOM)
            occupied = true;
    });
    return occupied;
}
