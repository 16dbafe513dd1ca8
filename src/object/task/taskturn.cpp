// The turn task.
#include "object/task/taskturn.h"

#include "graphics/engine/engine.h"
#include "object/object.h"
#include "physics/physics.h"

// Turns the object by giving the Z motor its full command until the angle left is what braking is
// reckoned to use up. Start fixes the angles and the motor, frames only watch for the object
// becoming fixed, and IsEnded decides when the turn is over.
CTaskTurn::CTaskTurn(CObject* object) : CTask(object)
{
}

Error CTaskTurn::Start(float angle)
{
    m_startAngle = m_object->GetAngleY(0);
    m_finalAngle = m_startAngle + angle;

    m_negative = angle < 0.0f;
    if (m_negative)
    {
        m_cutAngle = angle + m_physics->GetCirStopLength();
        m_physics->SetMotorSpeedZ(-1.0f);
    }
    else
    {
        // A turn of 1.5 radians with a stopping angle of 0.5 is cut at 1.0.
        m_cutAngle = angle - m_physics->GetCirStopLength();
        m_physics->SetMotorSpeedZ(1.0f);
    }
    m_physics->SetMotorSpeedX(0.0f);
    m_physics->SetMotorSpeedY(0.0f);
    m_stopped = false;
    return ERR_OK;
}

bool CTaskTurn::EventProcess(const Event& event)
{
    if (!IsActiveFrame(event))
        return true;
    if (m_object->GetFixed())
    {
        m_physics->SetMotorSpeedX(0.0f);
        m_physics->SetMotorSpeedZ(0.0f);
        m_stopped = true;
    }
    return true;
}

Error CTaskTurn::IsEnded()
{
    if (m_engine->GetPause())
        return ERR_CONTINUE;
    if (m_stopped)
        return ERR_STOP;

    // The angle as the object holds it, not wrapped: a turn may pass several full circles.
    float angle = m_object->GetAngleY(0);
    bool done = m_negative ? angle <= m_startAngle + m_cutAngle : angle >= m_startAngle + m_cutAngle;
    if (!done)
        return ERR_CONTINUE;

    m_physics->SetMotorSpeedZ(0.0f);
    // The command alone only lowers the target; the current speed must go too, or it would carry
    // the object past the angle set next.
    m_physics->SetCirMotionY(PHYSICS_MODE_MOTOR_SPEED, 0.0f);
    m_object->SetAngleY(0, m_finalAngle);
    return ERR_STOP;
}
