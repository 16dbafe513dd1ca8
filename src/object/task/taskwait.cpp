// The wait task.
#include "object/task/taskwait.h"

#include "graphics/engine/engine.h"

// Adds up the time of active frames in EventProcess, while IsEnded reports the outcome and holds
// it back during a pause.
CTaskWait::CTaskWait(CObject* object) : CTask(object)
{
}

Error CTaskWait::Start(float time)
{
    m_waitTime = time;
    // A task started again counts from zero.
    m_passTime = 0.0f;
    m_done = false;
    return ERR_OK;
}

bool CTaskWait::EventProcess(const Event& event)
{
    if (!IsActiveFrame(event))
        return true;
    m_passTime += event.rTime;
    m_done = m_passTime >= m_waitTime;
    return true;
}

Error CTaskWait::IsEnded()
{
    if (m_engine->GetPause() || !m_done)
        return ERR_CONTINUE;
    return ERR_STOP;
}
