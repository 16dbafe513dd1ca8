// The advance task.
#include "object/task/taskadvance.h"

#include "graphics/engine/engine.h"
#include "math/vector.h"
#include "object/object.h"
#include "physics/physics.h"

#include <algorithm>
#include <cmath>

namespace
{
//! The shortest time limit, s: short moves still get time to start and stop
const float MIN_TIME_LIMIT = 2.0f;
//! The time limit as a multiple of the physics' estimate of the travel time
const float TIME_LIMIT_FACTOR = 3.0f;
//! Time without progress after which the object counts as blocked, s
const float BLOCKED_TIME = 1.0f;
//! Motor command over the last length, so that the object stops close to its goal
const float CRAWL = 0.1f;
} // namespace

CTaskAdvance::CTaskAdvance(CObject* object) : CTask(object)
{
}

Error CTaskAdvance::Start(float length)
{
    m_totalLength = std::fabs(length);
    m_direction = length >= 0.0f ? 1.0f : -1.0f;
    m_cutLength = m_physics->GetLinLength(length);
    m_startPos = m_object->GetPosition(0);
    m_lastDist = 0.0f;
    m_stillTime = 0.0f;
    m_timeLimit = std::max(m_physics->GetLinTimeLength(m_totalLength, m_direction) * TIME_LIMIT_FACTOR, MIN_TIME_LIMIT);

    m_physics->SetMotorSpeedX(m_direction);
    m_physics->SetMotorSpeedY(0.0f);
    m_physics->SetMotorSpeedZ(0.0f);
    m_stopped = false;
    return ERR_OK;
}

bool CTaskAdvance::EventProcess(const Event& event)
{
    if (!IsActiveFrame(event))
        return true;

    m_stillTime += event.rTime;
    if (m_object->GetFixed())
    {
        m_physics->SetMotorSpeedX(0.0f);
        m_physics->SetMotorSpeedZ(0.0f);
        m_stopped = true;
    }
    else
    {
        m_timeLimit -= event.rTime;
    }
    return true;
}

Error CTaskAdvance::IsEnded()
{
    if (m_engine->GetPause())
        return ERR_CONTINUE;
    if (m_stopped)
        return ERR_STOP;

    if (m_timeLimit < 0.0f)
    {
        m_physics->SetMotorSpeedX(0.0f);
        return ERR_MOVE_FAILED;
    }

    Math::Vector pos = m_object->GetPosition(0);
    float dist = Math::DistanceProjected(m_startPos, pos);
    if (dist > m_lastDist)
    {
        m_stillTime = 0.0f;
    }
    else if (m_stillTime > BLOCKED_TIME)
    {
        m_physics->SetMotorSpeedX(0.0f);
        return ERR_MOVE_FAILED;
    }
    m_lastDist = dist;

    if (dist >= m_totalLength)
    {
        m_physics->SetMotorSpeedX(0.0f);
        m_physics->SetLinMotionX(PHYSICS_MODE_MOTOR_SPEED, 0.0f);
        if (dist != 0.0f)
        {
            // An overshoot is pulled back onto the line it drove along.
            m_object->SetPosition(0, m_startPos + (pos - m_startPos) * (m_totalLength / dist));
        }
        return ERR_STOP;
    }

    if (dist >= m_cutLength)
        m_physics->SetMotorSpeedX(CRAWL * m_direction);
    return ERR_CONTINUE;
}
