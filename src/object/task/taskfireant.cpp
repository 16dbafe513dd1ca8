// The alien ant's shot.
#include "object/task/taskfireant.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "math/const.h"
#include "math/func.h"
#include "math/geometry.h"
#include "math/matrix.h"
#include "object/motion/motion.h"
#include "object/object.h"
#include "physics/physics.h"

#include <algorithm>
#include <cmath>

namespace
{
//! The ant shoots once it faces the target within this (9 degrees)
const float AIM_TOLERANCE = Math::PI / 20.0f;
//! The ant's actions: rearing up, shooting, lowering itself
const int ACTION_PREPARE = 0;
const int ACTION_FIRE = 1;
const int ACTION_TERMINATE = 2;
//! The part the projectiles leave from (the abdomen), and the point of it
const int ABDOMEN_PART = 2;
const Math::Vector ABDOMEN_POINT(-2.5f, -0.7f, 0.0f);
//! The upward push that gives the volley its arc
const float ARC_PUSH = 50.0f;
//! The volley leaves at this share of the shot
const float VOLLEY_AT = 0.75f;
} // namespace

CTaskFireAnt::CTaskFireAnt(CObject* object) : CTaskTimed(object)
{
}

Error CTaskFireAnt::Start(Math::Vector impact)
{
    m_error = true;
    m_target = impact;
    if (m_physics == nullptr || !m_physics->GetLand() || m_object->GetType() != OBJECT_ALIENANT ||
        m_object->GetFixed())
        return ERR_FIRE_WRONG_BOT;

    m_physics->SetMotorSpeed(Math::Vector(0.0f, 0.0f, 0.0f));
    Math::Vector pos = m_object->GetPosition(0);
    m_angle = Math::RotateAngle(m_target.x - pos.x, pos.z - m_target.z);

    NextPhase(1, 1.0f);
    m_time = 0.0f;
    m_error = false;
    m_fire = false;
    return ERR_OK;
}

bool CTaskFireAnt::EventProcess(const Event& event)
{
    if (IsActiveFrame(event) && m_object->GetFixed())
        m_error = true;  // thrown on its back: the task ends at its next poll
    if (!Advance(event))
        return true;
    if (m_phase == 1)
    {
        float turn = Math::Direction(m_object->GetAngleY(0), m_angle);
        m_physics->SetMotorSpeedZ(std::clamp(turn * 2.0f, -2.0f, 2.0f));
    }
    return true;
}

Error CTaskFireAnt::IsEnded()
{
    if (m_engine->GetPause())
        return ERR_CONTINUE;
    if (m_error || m_object->GetFixed())
        return ERR_STOP;

    if (m_phase == 1)
    {
        if (!Math::TestAngle(m_object->GetAngleY(0), m_angle - AIM_TOLERANCE, m_angle + AIM_TOLERANCE))
            return ERR_CONTINUE;
        m_physics->SetMotorSpeedZ(0.0f);
        NextPhase(2, 1.0f / 0.4f);
        m_motion->SetAction(ACTION_PREPARE, 0.4f);
        // the preparation is checked at once
    }
    if (m_phase == 2)
    {
        if (m_progress < 1.0f)
            return ERR_CONTINUE;
        NextPhase(3, 1.0f / 0.5f);
        m_motion->SetAction(ACTION_FIRE, 0.5f);
        return ERR_CONTINUE;
    }
    if (m_phase == 3)
    {
        if (!m_fire && m_progress > VOLLEY_AT)
        {
            m_fire = true;
            Volley();
        }
        if (m_progress < 1.0f)
            return ERR_CONTINUE;
        NextPhase(4, 1.0f / 0.4f);
        m_motion->SetAction(ACTION_TERMINATE, 0.4f);
        return ERR_CONTINUE;
    }
    if (m_progress < 1.0f)
        return ERR_CONTINUE;
    NextPhase(0, 1.0f);
    Abort();
    return ERR_STOP;
}

bool CTaskFireAnt::Abort()
{
    if (m_motion != nullptr)
        m_motion->SetAction(-1, 0.2f);
    return true;
}

void CTaskFireAnt::Volley()
{
    for (int i = 0; i < VOLLEY; ++i)
    {
        Math::Vector pos = Math::Transform(*m_object->GetWorldMatrix(ABDOMEN_PART), ABDOMEN_POINT);
        float dist = Math::Distance(pos, m_target);
        Math::Vector speed = m_target - pos;
        speed.x += (Math::Rand() - 0.5f) * dist * 1.2f;
        speed.y += (Math::Rand() - 0.5f) * dist * 0.4f + ARC_PUSH;
        speed.z += (Math::Rand() - 0.5f) * dist * 1.2f;
        int shot = m_particle->CreateParticle(pos, speed, Math::Point(1.0f, 1.0f), Gfx::PARTI_19, 2.0f, 100.0f, 0.0f, 0);
        m_particle->SetObjectFather(shot, m_object);
    }
}
