// The motion base class.
#include "object/motion/motion.h"

#include "app/app.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/water.h"
#include "level/sceneline.h"
#include "object/object.h"
#include "level/robotmain.h"

#include "common/logger.h"
#include "common/stringutils.h"

#include <cfloat>
#include <cmath>

namespace
{

//! Each component moved toward the target by \a factor of the way, never past it
Math::Vector Ease(const Math::Vector& current, const Math::Vector& target, float factor)
{
    return Math::Vector(CMotion::Approach(current.x, target.x, factor), CMotion::Approach(current.y, target.y, factor),
                        CMotion::Approach(current.z, target.z, factor));
}

} // namespace

float CMotion::Approach(float value, float target, float factor)
{
    // A frame of no time in an action of no time gives 0 x infinity: it moves nothing.
    if (std::isnan(factor))
        return value;
    if (factor >= 1.0f)
        return target;
    float next = value + (target - value) * factor;
    if ((target - value) * (target - next) <= 0.0f)
        return target;
    return next;
}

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

bool CMotion::EventProcess(const Event& event)
{
    // The helper robot keeps its timing while the game is paused.
    if (event.type != EVENT_FRAME)
        return true;
    if (m_object->GetType() != OBJECT_TOTO && m_engine->GetPause())
        return true;

    // An action started with a time of 0 has an infinite rate, and 0 x infinity would leave
    // its progress NaN for good: only a frame that takes time advances it.
    if (event.rTime > 0.0f)
    {
        m_progress += event.rTime * m_actionTime;
        if (m_progress > 1.0f)
            m_progress = 1.0f;
    }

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
    // The rate is written so that it reads back to the same float: slow actions (an insect on
    // its back gains 0.016 a second) would end early if it were rounded. An action started with
    // a time of 0 ends on its next frame whatever its rate, so the largest float stands for
    // infinity, which the reader refuses.
    float rate = std::isfinite(m_actionTime) ? m_actionTime : FLT_MAX;
    StrUtils::AppendInt(line, " mType=", m_actionType);
    StrUtils::AppendGeneral(line, " mTime=", rate, 9);
    StrUtils::AppendFixed(line, " mProgress=", m_progress, 2);
    return false;
}

bool CMotion::Read(const char* line)
{
    int action = OpInt(line, "mType", -1);
    float rate = OpFloat(line, "mTime", 0.0f);
    float progress = OpFloat(line, "mProgress", 0.0f);

    m_actionType = -1;
    m_actionTime = 0.0f;
    m_progress = 0.0f;
    if (action == -1)
        return false;
    if (!HasAction(action))
    {
        GetLogger()->Error("Saved motion action %d is not one of object type %d; no action\n", action,
                           static_cast<int>(m_object->GetType()));
        return false;
    }
    // The comparisons also refuse NaN.
    if (!(std::isfinite(rate) && rate >= 0.0f && progress >= 0.0f && progress <= 1.0f))
    {
        GetLogger()->Error("Saved motion action %d has rate %g and progress %g; no action\n", action, rate, progress);
        return false;
    }
    m_actionType = action;
    m_actionTime = rate;
    m_progress = progress;
    return false;
}

bool CMotion::HasAction(int)
{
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
