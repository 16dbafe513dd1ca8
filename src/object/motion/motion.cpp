// The motion base class.
#include "object/motion/motion.h"

#include "app/app.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/water.h"
#include "object/object.h"
#include "object/robotmain.h"
#include "script/cmdtoken.h"

#include "common/stringutils.h"

namespace
{

//! Moves each component toward the target by \a factor of the way, never past it
Math::Vector Ease(Math::Vector current, const Math::Vector& target, float factor)
{
    float* c[3] = { &current.x, &current.y, &current.z };
    const float t[3] = { target.x, target.y, target.z };
    for (int i = 0; i < 3; ++i)
    {
        float next = *c[i] + (t[i] - *c[i]) * factor;
        if ((t[i] - *c[i]) * (t[i] - next) <= 0.0f)
            next = t[i];
        *c[i] = next;
    }
    return current;
}

} // namespace

CMotion::CMotion(CObject* object)
    : m_app(CApplication::GetInstancePointer()),
      m_engine(Gfx::CEngine::GetInstancePointer()),
      m_particle(m_engine->GetParticle()),
      m_terrain(CRobotMain::GetInstancePointer()->GetTerrain()),
      m_water(m_engine->GetWater()),
      m_camera(CRobotMain::GetInstancePointer()->GetCamera()),
      m_object(object),
      m_main(CRobotMain::GetInstancePointer()),
      m_sound(m_app->GetSound())
{
}

CMotion::~CMotion() = default;

void CMotion::SetPhysics(CPhysics* physics)
{
    m_physics = physics;
}

void CMotion::SetBrain(CBrain* brain)
{
    m_brain = brain;
}

void CMotion::DeleteObject(bool)
{
}

bool CMotion::Create(Math::Vector, float, ObjectType, float)
{
    return true;
}

bool CMotion::CreateBody(Math::Vector pos, float angle, ObjectType type)
{
    m_object->SetType(type);

    int rank = m_engine->CreateObject();
    m_engine->SetObjectType(rank, Gfx::ENGINE_OBJECT_ROOT);
    m_object->SetObjectRank(0, rank);
    m_object->SetPosition(0, pos);
    m_object->SetAngleY(0, angle);
    return true;
}

bool CMotion::EventProcess(const Event& event)
{
    // The helper robot keeps its timing while the game is paused.
    if (event.type != EVENT_FRAME)
        return true;
    if (m_object->GetType() != OBJECT_TOTO && m_engine->GetPause())
        return true;

    m_progress += event.rTime * m_actionTime;
    if (m_progress > 1.0f)
        m_progress = 1.0f;

    // Under water the body settles more slowly.
    float factor = event.rTime * 10.0f;
    if (m_water->GetLevel(m_object) > m_object->GetPosition(0).y)
        factor = event.rTime * 3.0f;

    m_object->SetLinVibration(Ease(m_object->GetLinVibration(), m_linVibration, factor));
    m_object->SetCirVibration(Ease(m_object->GetCirVibration(), m_cirVibration, factor));
    m_object->SetInclinaison(Ease(m_object->GetInclinaison(), m_inclinaison, factor));
    return true;
}

Error CMotion::SetAction(int action, float time)
{
    m_actionType = action;
    m_actionTime = 1.0f / time;
    m_progress = 0.0f;
    return ERR_OK;
}

int CMotion::GetAction()
{
    return m_actionType;
}

bool CMotion::SetParam(int, float)
{
    return false;
}

float CMotion::GetParam(int)
{
    return 0.0f;
}

bool CMotion::Write(std::string& line)
{
    if (m_actionType == -1)
        return false;
    line += StrUtils::Format(" mType=%d", m_actionType);
    line += StrUtils::Format(" mTime=%.2f", m_actionTime);
    line += StrUtils::Format(" mProgress=%.2f", m_progress);
    return false;
}

bool CMotion::Read(const char* line)
{
    m_actionType = OpInt(line, "mType", -1);
    m_actionTime = OpFloat(line, "mTime", 0.0f);
    m_progress = OpFloat(line, "mProgress", 0.0f);
    return false;
}

void CMotion::SetLinVibration(Math::Vector dir)
{
    m_linVibration = dir;
}

Math::Vector CMotion::GetLinVibration()
{
    return m_linVibration;
}

void CMotion::SetCirVibration(Math::Vector dir)
{
    m_cirVibration = dir;
}

Math::Vector CMotion::GetCirVibration()
{
    return m_cirVibration;
}

void CMotion::SetInclinaison(Math::Vector dir)
{
    m_inclinaison = dir;
}

Math::Vector CMotion::GetInclinaison()
{
    return m_inclinaison;
}
