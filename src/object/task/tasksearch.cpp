// The sniffer's search.
#include "object/task/tasksearch.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "math/const.h"
#include "math/func.h"
#include "math/matrix.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "level/robotmain.h"
#include "object/task/tasksound.h"
#include "physics/physics.h"

namespace
{

//! The Z rotations of arm parts 1 to 3 in each pose, radians
const float REST_ANGLES[3] = { 1.9198622f, -1.9198622f, -1.134464f };     // 110, -110, -65 degrees
const float SEARCH_ANGLES[3] = { 0.43633232f, -1.2217306f, -0.7853982f };  // 25, -70, -45 degrees

//! The speeds of the phases: the arm moves in 1 s, the sniffing lasts 4 s
const float ARM_SPEED = 1.0f;
const float SNIFF_SPEED = 0.25f;
//! The point sniffed, in the robot's frame
const Math::Vector PROBE_POINT(7.5f, 0.0f, 0.0f);
//! Where the dust flies up, in the robot's frame
const Math::Vector DUST_POINT(6.5f, 0.2f, 0.0f);
//! The arm touching the ground
const int ARM_DOWN_SOUND = 18;

//! A resource of the subsoil: the mark it gets and the information shown
struct Find
{
    ObjectType mark;
    Error message;
};

//! By the terrain's resource code 1 .. 7 (0 is none)
const Find FINDS[] = {
    { OBJECT_TITANIUMSPOT, INFO_FOUND_TITANIUM_SITE },  // 1 titanium
    { OBJECT_URANIUMSPOT, INFO_FOUND_URANIUM_SITE },    // 2 uranium
    { OBJECT_POWERSPOT, INFO_FOUND_POWER_SITE },        // 3 energy
    { OBJECT_KEYASPOT, INFO_FOUND_KEYA_SITE },          // 4 to 7 the keys
    { OBJECT_KEYBSPOT, INFO_FOUND_KEYB_SITE },
    { OBJECT_KEYCSPOT, INFO_FOUND_KEYC_SITE },
    { OBJECT_KEYDSPOT, INFO_FOUND_KEYD_SITE },
};
const int FIND_COUNT = sizeof(FINDS) / sizeof(FINDS[0]);

bool IsSniffer(ObjectType type)
{
    return type >= OBJECT_WHEELEDSNIFFER && type <= OBJECT_LEGGEDSNIFFER;
}

} // namespace

CTaskSearch::CTaskSearch(CObject* object) : CTaskTimed(object)
{
}

Error CTaskSearch::Start()
{
    m_error = true;
    if (!m_physics->GetLand())
        return ERR_SNIFF_FLYING;
    Math::Vector motor = m_physics->GetMotorSpeed();
    if (motor.x != 0.0f || motor.z != 0.0f)
        return ERR_SNIFF_MOVING;
    if (!IsSniffer(m_object->GetType()))
        return ERR_SNIFF_WRONG_BOT;

    NextPhase(1, ARM_SPEED);
    m_time = 0.0f;
    m_lastParticle = 0.0f;
    m_pose = ARM_SEARCH;
    InitAngle();
    m_error = false;

    m_camera->StartCentering(m_object, Math::PI * 0.5f, 99.9f, 0.0f, 1.0f);
    ArmSound();
    m_physics->SetFreeze(true);
    return ERR_OK;
}

bool CTaskSearch::EventProcess(const Event& event)
{
    if (!Advance(event))
        return true;

    if (m_phase == 1 || m_phase == 3)
        MoveArm(m_progress);

    if (m_phase == 2 && m_time >= m_lastParticle + m_engine->ParticleAdapt(0.05f))
    {
        m_lastParticle = m_time;
        Math::Vector pos = Math::Transform(*m_object->GetWorldMatrix(0), DUST_POINT);
        Math::Vector speed((Math::Rand() - 0.5f) * 20.0f, 0.0f, (Math::Rand() - 0.5f) * 20.0f);
        float size = 1.0f + Math::Rand();
        m_particle->CreateParticle(pos, speed, Math::Point(size, size), Gfx::PARTI_7, 1.0f, 0.0f, 1.0f, 0);
    }
    return true;
}

Error CTaskSearch::IsEnded()
{
    Error pending = Pending();
    if (pending != ERR_OK)
        return pending;

    if (m_phase == 1 || m_phase == 3)
        MoveArm(1.0f);

    switch (m_phase)
    {
    case 1:
        TaskSound::Play(m_sound, ARM_DOWN_SOUND, m_object->GetPosition(0), 1.0f, 1.0f, false);
        NextPhase(2, SNIFF_SPEED);
        return ERR_CONTINUE;
    case 2:
        CreateMark();
        m_pose = ARM_REST;
        InitAngle();
        ArmSound();
        NextPhase(3, ARM_SPEED);
        return ERR_CONTINUE;
    default:
        Abort();
        return ERR_STOP;
    }
}

bool CTaskSearch::Abort()
{
    // Only a sniffer has the probe; the parts 1 to 3 of a robot refused at the start are its own.
    if (IsSniffer(m_object->GetType()))
    {
        m_pose = ARM_REST;
        InitAngle();
        MoveArm(1.0f);
    }
    m_camera->StopCentering(m_object, 2.0f);
    m_physics->SetFreeze(false);
    return true;
}

void CTaskSearch::InitAngle()
{
    const float* angles = m_pose == ARM_SEARCH ? SEARCH_ANGLES : REST_ANGLES;
    for (int i = 0; i < ARM_PARTS; ++i)
    {
        m_finalAngle[i] = angles[i];
        m_initialAngle[i] = m_object->GetAngleZ(i + 1);
    }
}

void CTaskSearch::MoveArm(float share)
{
    for (int i = 0; i < ARM_PARTS; ++i)
    {
        float angle = share >= 1.0f ? m_finalAngle[i] : m_initialAngle[i] + share * (m_finalAngle[i] - m_initialAngle[i]);
        m_object->SetAngleZ(i + 1, angle);
    }
}

void CTaskSearch::ArmSound()
{
    TaskSound::Mechanism(m_sound, m_object->GetPosition(0), 1.0f, 1.0f, 1.0f);
}

bool CTaskSearch::CreateMark()
{
    Math::Vector pos = Math::Transform(*m_object->GetWorldMatrix(0), PROBE_POINT);
    int code = m_terrain->GetResource(pos);
    if (code < 1 || code > FIND_COUNT)
        return false;
    const Find& find = FINDS[code - 1];

    // Every search makes its own mark: one already there is not looked for.
    CObject* mark = CObjectManager::GetInstancePointer()->CreateObject(pos, 0.0f, find.mark, 1.0f);
    if (mark == nullptr)
    {
        m_main->DisplayError(ERR_TOO_MANY_OBJECTS, m_object, 10.0f);
        return false;
    }
    m_main->DisplayError(find.message, pos, 5.0f, 50.0f, 10.0f);
    return true;
}
