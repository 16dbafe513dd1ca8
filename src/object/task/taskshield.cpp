// The shield task.
#include "object/task/taskshield.h"

#include "graphics/core/light.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/particle.h"
#include "math/const.h"
#include "math/func.h"
#include "math/geometry.h"
#include "math/matrix.h"
#include "object/brain.h"
#include "object/object.h"
#include "object/task/tasksound.h"
#include "physics/physics.h"

#include <algorithm>
#include <cmath>

namespace
{

//! The mast pieces and where they stand, relative to their parents
const int MAST1_PART = 2;
const int MAST2_PART = 3;
const float MAST1_X = 7.0f;
const float MAST1_REST_Y = 4.5f;
const float MAST2_REST_Y = 1.0f;
//! How far each piece rises
const float MAST_RISE = 3.0f;
//! The sphere's centre, in the robot's frame: above the top of the raised mast
const Math::Vector SHIELD_CENTRE(7.0f, 15.0f, 0.0f);

//! The radius at a parameter of 0, and what a parameter of 1 adds
const float RADIUS_MIN = 40.0f;
const float RADIUS_SPAN = 60.0f;
//! A cell of capacity 1 pays this per second for a sphere of radius 100
const float ENERGY_PER_SECOND = 0.05f;
//! Objects this far beyond the sphere's surface are still repaired, and by this much each time
const float REPAIR_MARGIN = 10.0f;
const float REPAIR_STEP = 0.1f;
//! Seconds between repairs, whatever the particle density
const float REPAIR_INTERVAL = 0.2f;
//! Interval of the sparks, rays and smoke, before the density setting adapts it, s
const float PARTICLE_INTERVAL = 0.05f;

//! The speed of the standing phase: a full progress after about 1000 s, which the falling
//! phase goes on from
const float SHIELD_SPEED = 0.0010000999f;
//! How long the sphere takes to fade when it falls or is dropped, s
const float SPHERE_CLOSE_TIME = 3.0f;

const int MAST_SOUND = 51;
const int HUM_SOUND = 48;

bool IsInsect(ObjectType type)
{
    return type == OBJECT_ALIENQUEEN || (type >= OBJECT_ALIENANT && type <= OBJECT_ALIENWORM);
}

//! The mast's curve over a phase's progress: a rise from 0 to 1, then a bounce that ends at 1
float Mast(float p)
{
    if (p < 0.3f)
        return 0.5f + 0.5f * std::sin(p / 0.3f * Math::PI - Math::PI / 2.0f);
    return 0.8f + 0.2f * std::sin(((p - 0.3f) / 0.7f * 2.0f + 0.5f) * Math::PI);
}

} // namespace

CTaskShield::CTaskShield(CObject* object) : CTaskTimed(object)
{
}

CTaskShield::~CTaskShield()
{
    // A sphere left to the object would stop alien shots with no task to pay for it.
    m_object->SetShieldRadius(0.0f);
    TaskSound::FadeOut(m_sound, m_soundChannel, 0.5f, 0.5f, 2.0f);
    ReleaseSphereAndLight();
}

float CTaskShield::GetRadius()
{
    float param = m_object->GetParam();
    if (!std::isfinite(param))
        param = 0.0f;  // the smallest sphere rather than one of no size at all
    return RADIUS_MIN + RADIUS_SPAN * param;
}

// Orders -------------------------------------------------------------------------------------------

Error CTaskShield::Start(int mode, float delay)
{
    switch (mode)
    {
    case TSM_UP:
        return Raise(delay);
    case TSM_DOWN:
        if (m_phase == PHASE_MAST1 || m_phase == PHASE_MAST2)
        {
            m_pendingDown = true;  // carried out as soon as the sphere stands
            return ERR_OK;
        }
        return Stop();
    case TSM_UPDATE:
        m_pendingDown = false;
        UpdatePanel();
        return ERR_OK;
    default:
        return ERR_GENERIC;
    }
}

Error CTaskShield::Raise(float delay)
{
    m_error = true;
    if (m_object->GetType() != OBJECT_SHIELDER || m_physics == nullptr || !m_physics->GetLand())
        return ERR_SHIELD_WRONG_BOT;
    CObject* power = m_object->GetPower();
    if (power == nullptr || power->GetEnergy() == 0.0f)
        return ERR_SHIELD_NO_ENERGY;

    m_shieldPos = Math::Transform(*m_object->GetWorldMatrix(0), SHIELD_CENTRE);
    TaskSound::Play(m_sound, MAST_SOUND, m_shieldPos, 1.0f, 0.7f, false);

    NextPhase(PHASE_MAST1, 1.0f);
    m_error = false;
    m_pendingDown = false;
    m_time = 0.0f;
    m_delay = delay;
    m_lastParticle = 0.0f;
    m_lastRay = 0.0f;
    m_lastRepair = 0.0f;
    m_energyUsed = 0.0f;
    UpdatePanel();
    return ERR_OK;
}

Error CTaskShield::Stop()
{
    if (m_phase != PHASE_SHIELD)
        return ERR_OK;

    m_object->SetShieldRadius(0.0f);
    ReleaseSphereAndLight();

    // The more energy the sphere used, the longer it smokes: 1 to 4 s.
    float f = 4.0f * m_energyUsed;
    if (f < 1.0f)
        m_speed = 1.0f;
    else if (f <= 4.0f)
        m_speed = 1.0f / f;
    else
        m_speed = 0.25f;

    m_phase = PHASE_SMOKE;  // from the progress the standing phase reached
    m_camera->StopCentering(m_object, 4.0f);
    UpdatePanel();
    return ERR_CONTINUE;
}

// Frames -------------------------------------------------------------------------------------------

bool CTaskShield::EventProcess(const Event& event)
{
    if (!Advance(event))
        return true;
    m_delay -= event.rTime;

    float radius = GetRadius();
    m_shieldPos = Math::Transform(*m_object->GetWorldMatrix(0), SHIELD_CENTRE);
    if (m_effectSphere != -1)
    {
        m_particle->SetPosition(m_effectSphere, m_shieldPos);
        m_particle->SetDimension(m_effectSphere, Math::Point(radius, radius));
    }

    float e = Mast(m_progress);
    switch (m_phase)
    {
    case PHASE_MAST1:
        m_object->SetPosition(MAST1_PART, Math::Vector(MAST1_X, MAST1_REST_Y + MAST_RISE * e, 0.0f));
        break;
    case PHASE_MAST2:
        m_object->SetPosition(MAST2_PART, Math::Vector(0.0f, MAST2_REST_Y + MAST_RISE * e, 0.0f));
        break;
    case PHASE_DOWN2:
        m_object->SetPosition(MAST2_PART, Math::Vector(0.0f, MAST2_REST_Y + MAST_RISE * (1.0f - e), 0.0f));
        break;
    case PHASE_DOWN1:
        m_object->SetPosition(MAST1_PART, Math::Vector(MAST1_X, MAST1_REST_Y + MAST_RISE * (1.0f - e), 0.0f));
        break;
    case PHASE_SHIELD:
        ShieldFrame(event.rTime);
        break;
    case PHASE_SMOKE:
        TaskSound::FadeOut(m_sound, m_soundChannel, 0.5f, 0.5f, 2.0f);
        if (m_time >= m_lastParticle + m_engine->ParticleAdapt(PARTICLE_INTERVAL))
        {
            m_lastParticle = m_time;
            Math::Vector pos = m_shieldPos + Math::Vector((Math::Rand() - 0.5f) * 5.0f, 0.0f, (Math::Rand() - 0.5f) * 5.0f);
            Math::Vector speed((Math::Rand() - 0.5f) * 3.0f, (Math::Rand() - 0.5f) * 3.0f, (Math::Rand() - 0.5f) * 3.0f);
            float size = 2.0f + 1.5f * Math::Rand();
            m_particle->CreateParticle(pos, speed, Math::Point(size, size), Gfx::PARTI_28, 4.0f, 0.0f, 1.0f, 0);
        }
        break;
    case PHASE_NONE:
        break;
    }
    return true;
}

void CTaskShield::ShieldFrame(float rTime)
{
    float radius = GetRadius();

    float used = rTime * ENERGY_PER_SECOND * radius / 100.0f;
    CObject* power = m_object->GetPower();
    if (power != nullptr)
        power->SetEnergy(power->GetEnergy() - used / power->GetCapacity());
    m_energyUsed += used;

    // A channel the sound gave to another sound is dropped, and the hum starts again.
    if (m_soundChannel != -1 && !m_sound->Position(m_soundChannel, m_shieldPos))
        m_soundChannel = -1;
    if (m_soundChannel == -1)
    {
        m_soundChannel = TaskSound::Play(m_sound, HUM_SOUND, m_shieldPos, 0.5f, 0.5f, true,
                                         { { 1.0f, 1.0f, 2.0f, SOUND_NEXT_CONTINUE },
                                           { 1.0f, 1.0f, 1.0f, SOUND_NEXT_LOOP } });
    }

    MoveLight();

    if (m_time >= m_lastParticle + m_engine->ParticleAdapt(PARTICLE_INTERVAL))
    {
        m_lastParticle = m_time;
        Math::Vector pos = m_shieldPos + Math::Vector((Math::Rand() - 0.5f) * 5.0f, 0.0f, (Math::Rand() - 0.5f) * 5.0f);
        Math::Vector speed(0.0f, 15.0f * Math::Rand(), 0.0f);
        float size = 4.0f + 6.0f * Math::Rand();
        m_particle->CreateParticle(pos, speed, Math::Point(size, size), Gfx::PARTI_11, 1.0f, 0.0f, 0.0f, 0);
    }

    if (m_time >= m_lastRay + m_engine->ParticleAdapt(PARTICLE_INTERVAL))
    {
        m_lastRay = m_time;
        Math::Matrix rotation;
        Math::LoadRotationXZYMatrix(rotation, Math::Vector((Math::Rand() - 0.5f) * Math::PI * 1.2f, 0.0f,
                                                           (Math::Rand() - 0.5f) * Math::PI * 1.2f));
        Math::Vector goal = m_shieldPos + Math::Transform(rotation, Math::Vector(0.0f, radius - radius / 20.0f, 0.0f));
        m_particle->CreateRay(m_shieldPos, goal, Gfx::PARTI_44, Math::Point(radius / 20.0f, radius / 20.0f), 0.3f, 0);
    }

    if (m_time >= m_lastRepair + REPAIR_INTERVAL)
    {
        m_lastRepair = m_time;
        Repair();
    }
}

void CTaskShield::Repair()
{
    float reach = GetRadius() + REPAIR_MARGIN;
    ForEachObject([&](CObject* object) {
        if (IsInsect(object->GetType()))
            return;
        if (Math::Distance(object->GetPosition(0), m_shieldPos) > reach)
            return;
        object->SetShield(std::min(1.0f, object->GetShield() + REPAIR_STEP));
    });
}

void CTaskShield::MoveLight()
{
    float radius = GetRadius();
    Math::Vector pos = m_shieldPos;
    pos.y += radius * (2.0f + 0.2f * std::sin(9.0f * m_time));

    if (m_effectLight == -1)
    {
        if (!m_engine->GetLightMode())
            return;
        Gfx::Light light;
        light.type = Gfx::LIGHT_SPOT;
        light.ambient = Gfx::Color(0.0f, 0.0f, 0.0f, 0.0f);
        light.diffuse = Gfx::Color(0.0f, 1.0f, 2.0f, 0.0f);
        light.specular = Gfx::Color(0.0f, 0.0f, 0.0f, 0.0f);
        light.position = pos;
        light.direction = Math::Vector(0.0f, -1.0f, 0.0f);
        light.attenuation0 = 1.0f;
        light.attenuation1 = 0.0f;
        light.attenuation2 = 0.0f;
        light.spotAngle = Math::PI / 2.0f;
        light.spotIntensity = 128.0f;
        // Without a free light, the next frame tries again.
        m_effectLight = m_lightManager->CreateLight(Gfx::LIGHT_PRI_LOW);
        if (m_effectLight == -1)
            return;
        m_lightManager->SetLight(m_effectLight, light);
        m_lightManager->SetLightIntensity(m_effectLight, 1.0f);
        return;
    }
    m_lightManager->SetLightPos(m_effectLight, pos);
    Gfx::Color color(0.2f * std::sin(33.2f * m_time), 0.5f + 0.5f * std::sin(20.0f * m_time),
                     0.5f + std::sin(21.3f * m_time), 0.0f);
    m_lightManager->SetLightColor(m_effectLight, color);
}

// Phase changes -------------------------------------------------------------------------------------

Error CTaskShield::IsEnded()
{
    if (m_engine->GetPause())
        return ERR_CONTINUE;
    if (m_error)
        return ERR_STOP;

    if (m_phase == PHASE_SHIELD)
    {
        m_object->SetShieldRadius(GetRadius());
        CObject* power = m_object->GetPower();
        if (power != nullptr && power->GetEnergy() != 0.0f && m_delay > 0.0f)
            return ERR_CONTINUE;
        Stop();  // an empty or missing cell, or the time is up: no error, the shield falls
        return ERR_CONTINUE;
    }

    if (m_progress < 1.0f)
        return ERR_CONTINUE;

    switch (m_phase)
    {
    case PHASE_MAST1:
        m_object->SetPosition(MAST1_PART, Math::Vector(MAST1_X, MAST1_REST_Y + MAST_RISE, 0.0f));
        TaskSound::Play(m_sound, MAST_SOUND, m_shieldPos, 1.0f, 1.0f, false);
        NextPhase(PHASE_MAST2, 1.0f / 0.8f);
        break;
    case PHASE_MAST2:
    {
        m_object->SetPosition(MAST2_PART, Math::Vector(0.0f, MAST2_REST_Y + MAST_RISE, 0.0f));
        float radius = GetRadius();
        m_object->SetShieldRadius(radius);
        m_effectSphere = m_particle->CreateParticle(m_shieldPos, Math::Vector(), Math::Point(radius, radius),
                                                    Gfx::PARTI_59, 2.0f, 0.0f, 0.0f, 0);
        NextPhase(PHASE_SHIELD, SHIELD_SPEED);
        UpdatePanel();
        if (m_pendingDown)
        {
            m_pendingDown = false;
            Stop();
        }
        break;
    }
    case PHASE_SMOKE:
        TaskSound::Play(m_sound, MAST_SOUND, m_shieldPos, 1.0f, 1.0f, false);
        NextPhase(PHASE_DOWN2, 1.0f / 0.8f);
        break;
    case PHASE_DOWN2:
        TaskSound::Play(m_sound, MAST_SOUND, m_shieldPos, 1.0f, 0.7f, false);
        NextPhase(PHASE_DOWN1, 1.0f);
        break;
    default:
        Abort();
        return ERR_STOP;
    }
    return ERR_CONTINUE;
}

bool CTaskShield::IsBusy()
{
    return m_phase != PHASE_SHIELD;
}

bool CTaskShield::Abort()
{
    m_object->SetShieldRadius(0.0f);
    // Only a shielder has the mast; the parts 2 and 3 of a robot refused at the start are its own.
    if (m_object->GetType() == OBJECT_SHIELDER)
    {
        m_object->SetPosition(MAST1_PART, Math::Vector(MAST1_X, MAST1_REST_Y, 0.0f));
        m_object->SetPosition(MAST2_PART, Math::Vector(0.0f, MAST2_REST_Y, 0.0f));
    }
    TaskSound::FadeOut(m_sound, m_soundChannel, 0.5f, 0.5f, 2.0f);
    ReleaseSphereAndLight();
    m_camera->StopCentering(m_object, 2.0f);
    return true;
}

void CTaskShield::ReleaseSphereAndLight()
{
    if (m_effectSphere != -1)
    {
        m_particle->SetPhase(m_effectSphere, Gfx::PARTI_PHASE_END, SPHERE_CLOSE_TIME);
        m_effectSphere = -1;
    }
    if (m_effectLight != -1)
    {
        m_lightManager->DeleteLight(m_effectLight);
        m_effectLight = -1;
    }
}

void CTaskShield::UpdatePanel()
{
    if (m_brain != nullptr && m_object->GetSelect())
        m_brain->UpdateInterface();
}
