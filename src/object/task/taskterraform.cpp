// The thumper's blow.
#include "object/task/taskterraform.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/pyro.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "math/const.h"
#include "math/func.h"
#include "math/matrix.h"
#include "object/brain.h"
#include "object/motion/motion.h"
#include "object/object.h"
#include "object/task/tasksound.h"
#include "physics/physics.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace
{

//! The hammer and its rest, relative to the robot
const int HAMMER_PART = 2;
const float HAMMER_X = 9.0f;
const float HAMMER_REST_Y = 4.0f;
//! How far the hammer falls
const float HAMMER_DROP = 5.8f;
//! The energy a blow costs a cell of capacity 1, and what it must keep beyond that
const float BLOW_ENERGY = 0.4f;
const float ENERGY_RESERVE = 0.05f;
//! The phases' speeds: a charge of 4 s, a fall of 0.2 s, 0.5 s of dust, 1 s to rise
const float CHARGE_SPEED = 0.25f;
const float FALL_SPEED = 5.0f;
const float DUST_SPEED = 2.0f;
const float RISE_SPEED = 1.0f;
//! Interval of the smoke and sparks, before the density setting adapts it, s
const float PARTICLE_INTERVAL = 0.05f;
//! Dust particles of the ring at a density of 1
const int DUST_COUNT = 50;
//! The insects' knocked-over actions: the ant's and the spider's
const int ANT_ON_BACK = 5;
const int SPIDER_ON_BACK = 3;

const int CHARGE_SOUND = 23;
const int BLOW_SOUND = 74;

} // namespace

CTaskTerraform::CTaskTerraform(CObject* object) : CTaskTimed(object)
{
}

Error CTaskTerraform::Start()
{
    m_error = true;
    if (m_physics == nullptr || !m_physics->GetLand() || m_object->GetType() != OBJECT_THUMPER)
        return ERR_THUMP_WRONG_BOT;
    CObject* power = m_object->GetPower();
    if (power == nullptr || power->GetEnergy() < BLOW_ENERGY / power->GetCapacity() + ENERGY_RESERVE)
        return ERR_THUMP_LOW_ENERGY;
    Math::Vector motor = m_physics->GetMotorSpeed();
    if (motor.x != 0.0f || motor.z != 0.0f)
        return ERR_GRAB_MOVING;

    NextPhase(1, CHARGE_SPEED);
    m_error = false;
    m_terraPos = Math::Transform(*m_object->GetWorldMatrix(0), Math::Vector(HAMMER_X, 0.0f, 0.0f));
    m_time = 0.0f;
    m_camera->StartCentering(m_object, Math::PI * 0.35f, 99.9f, 20.0f, 2.0f);
    return ERR_OK;
}

bool CTaskTerraform::EventProcess(const Event& event)
{
    if (!Advance(event))
        return true;

    if (m_phase == 1)
    {
        if (m_soundChannel == -1)
        {
            m_soundChannel = TaskSound::Play(m_sound, CHARGE_SOUND, m_object->GetPosition(0), 1.0f, 0.5f, true,
                                             { { 1.0f, 2.0f, 4.0f, SOUND_NEXT_CONTINUE },
                                               { 0.0f, 0.5f, 0.5f, SOUND_NEXT_STOP } });
        }
        m_object->SetCirVibration(Math::Vector(0.0f, (Math::Rand() - 0.5f) * 0.2f * m_progress, 0.0f));
        Swell(1.0f + 0.2f * m_progress, 1.0f + m_progress);

        // An empty cell does not stop the blow: it only pays what it has.
        CObject* power = m_object->GetPower();
        if (power != nullptr)
        {
            float cost = event.rTime * BLOW_ENERGY / power->GetCapacity() * CHARGE_SPEED;
            power->SetEnergy(std::max(0.0f, power->GetEnergy() - cost));
        }
    }
    else if (m_phase == 2)
    {
        m_object->SetPosition(HAMMER_PART, Math::Vector(HAMMER_X, HAMMER_REST_Y - HAMMER_DROP * m_progress, 0.0f));
    }
    else if (m_phase == 4)
    {
        m_object->SetPosition(HAMMER_PART,
                              Math::Vector(HAMMER_X, HAMMER_REST_Y - HAMMER_DROP * (1.0f - m_progress), 0.0f));
    }

    // The robot leans forward while its hammer is below the ground it stands on.
    float y = m_object->GetPosition(HAMMER_PART).y;
    m_object->SetInclinaison(Math::Vector(0.0f, 0.0f, y < 0.0f ? -std::atan(0.5f * y / HAMMER_X) : 0.0f));

    if (m_time - m_lastParticle >= m_engine->ParticleAdapt(PARTICLE_INTERVAL))
    {
        m_lastParticle = m_time;
        Particles();
    }
    return true;
}

void CTaskTerraform::Particles()
{
    const Math::Matrix& world = *m_object->GetWorldMatrix(0);
    if (m_phase == 1)
    {
        Math::Vector pos = Math::Transform(world, Math::Vector(-6.0f + (Math::Rand() - 0.5f),
                                                               5.5f + 2.0f * m_progress, Math::Rand() - 0.5f));
        float spread = 4.0f * m_progress + 1.0f;
        Math::Vector speed(spread * (Math::Rand() - 0.5f) * 6.0f, 6.0f + 4.0f * Math::Rand() * (2.0f * m_progress + 1.0f),
                           spread * (Math::Rand() - 0.5f) * 6.0f);
        float size = 0.5f + 1.5f * m_progress;
        m_particle->CreateParticle(pos, speed, Math::Point(size, size), Gfx::PARTI_5, 2.0f, 20.0f, 1.0f, 0);
        return;
    }

    // Sparks from either side of the robot, thrown outward the same way.
    const Math::Vector centre = m_object->GetPosition(0);
    float side = Math::Rand();
    for (float sign : { 1.0f, -1.0f })
    {
        Math::Vector pos = Math::Transform(world, Math::Vector(-1.0f + (Math::Rand() - 0.5f), 5.8f,
                                                               sign * 3.5f + (Math::Rand() - 0.5f)));
        Math::Vector speed = Math::Transform(world, Math::Vector(4.0f * Math::Rand(), 2.5f + Math::Rand(),
                                                                 sign * side)) - centre;
        float size = 1.0f + Math::Rand();
        m_particle->CreateParticle(pos, speed, Math::Point(size, size), Gfx::PARTI_26, 3.0f, 0.0f, 1.0f, 0);
    }
}

Error CTaskTerraform::IsEnded()
{
    Error pending = Pending();
    if (pending != ERR_OK)
        return pending;

    switch (m_phase)
    {
    case 1:
        NextPhase(2, FALL_SPEED);
        break;
    case 2:
        Terraform();
        m_object->SetCirVibration(Math::Vector());
        Swell(1.0f, 1.0f);
        DustRing();
        NextPhase(3, DUST_SPEED);
        break;
    case 3:
        NextPhase(4, RISE_SPEED);
        break;
    default:
        Abort();
        return ERR_STOP;
    }
    return ERR_CONTINUE;
}

bool CTaskTerraform::Abort()
{
    TaskSound::FadeOut(m_sound, m_soundChannel, 0.0f, 0.5f, 0.3f);
    // Only a thumper has the hammer and swells; a robot refused at the start keeps its part 2,
    // its size and its attitude.
    if (m_object->GetType() == OBJECT_THUMPER)
    {
        m_object->SetPosition(HAMMER_PART, Math::Vector(HAMMER_X, HAMMER_REST_Y, 0.0f));
        m_object->SetInclinaison(Math::Vector());
        m_object->SetCirVibration(Math::Vector());
        Swell(1.0f, 1.0f);
    }
    m_camera->StopCentering(m_object, 2.0f);
    return true;
}

void CTaskTerraform::Swell(float zoom, float cellZoom)
{
    m_object->SetZoom(0, zoom);
    CObject* power = m_object->GetPower();
    if (power != nullptr)
        power->SetZoom(0, cellZoom);
}

void CTaskTerraform::DustRing()
{
    int count = static_cast<int>(m_engine->GetParticleDensity() * DUST_COUNT);
    for (int i = 0; i < count; ++i)
    {
        Math::Vector pos = m_terraPos + Math::Vector((Math::Rand() - 0.5f) * 80.0f, 0.0f, (Math::Rand() - 0.5f) * 80.0f);
        m_terrain->AdjustToFloor(pos, false, false);
        float dist = Math::Distance(pos, m_terraPos);
        float size = (40.0f - dist) / (1.0f + 4.0f * Math::Rand()) + 2.0f;
        m_particle->CreateParticle(pos, Math::Vector(), Math::Point(size, size), Gfx::PARTI_6, 2.0f, 0.0f, 1.0f, 0);

        Math::Vector clod = m_terraPos;
        clod.y += 0.6f;
        Math::Vector speed((Math::Rand() - 0.5f) * 40.0f, 15.0f + 15.0f * Math::Rand(), (Math::Rand() - 0.5f) * 40.0f);
        float duration = 3.0f + 3.0f * Math::Rand();
        m_particle->CreateTrack(clod, speed, Math::Point(0.6f, 0.6f), Gfx::PARTI_72, duration,
                                15.0f + 10.0f * Math::Rand(), duration * 0.2f, 1.0f);
    }
}

void CTaskTerraform::Terraform()
{
    m_camera->StartEffect(Gfx::CAM_EFFECT_TERRAFORM, m_terraPos, 1.0f);
    TaskSound::Play(m_sound, BLOW_SOUND, m_terraPos, 1.0f, 1.0f, false);

    // The objects are gathered first: a stone whose effect sequence the registry refuses is
    // deleted at once, which would make the walk skip the object after it.
    std::vector<CObject*> stones, insects;
    ForEachObject([&](CObject* object) {
        ObjectType type = object->GetType();
        float dist = Math::Distance(m_terraPos, object->GetPosition(0));
        if (type == OBJECT_STONE && dist <= STONE_REACH)
            stones.push_back(object);
        else if ((type == OBJECT_ALIENANT || type == OBJECT_ALIENSPIDER) && object->GetMotion() != nullptr &&
                 dist <= INSECT_REACH)
            insects.push_back(object);
    });

    for (CObject* stone : stones)
        Gfx::StartPyro(Gfx::PT_FRAGT, stone);
    for (CObject* insect : insects)
    {
        if (insect->GetBrain() != nullptr)
            insect->GetBrain()->StopTask();
        int action = insect->GetType() == OBJECT_ALIENANT ? ANT_ON_BACK : SPIDER_ON_BACK;
        insect->GetMotion()->SetAction(action, 0.8f + 0.3f * Math::Rand());
        insect->SetFixed(true);
    }
}
