// The timed task.
#include "object/task/tasktimed.h"

#include "graphics/engine/engine.h"

CTaskTimed::CTaskTimed(CObject* object) : CTask(object)
{
}

bool CTaskTimed::Advance(const Event& event)
{
    if (!IsActiveFrame(event) || m_error)
        return false;
    // Not clamped: at speed 5, a frame of 0.15 s takes 0.9 to 1.65, so a phase's last frame can
    // pass 1.
    m_progress += event.rTime * m_speed;
    m_time += event.rTime;
    return true;
}

Error CTaskTimed::Pending()
{
    if (m_engine->GetPause())
        return ERR_CONTINUE;
    if (m_error)
        return ERR_STOP;
    if (m_progress < 1.0f)
        return ERR_CONTINUE;
    return ERR_OK;
}

void CTaskTimed::NextPhase(int phase, float speed)
{
    m_phase = phase;
    m_speed = speed;
    // The overshoot is dropped, while m_time runs on across the phases.
    m_progress = 0.0f;
}
