// The alien spider's blast.
#include "object/task/taskspiderexplo.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/pyro.h"
#include "object/motion/motion.h"
#include "object/object.h"
#include "physics/physics.h"

namespace
{
//! The spider's swelling, and how long it lasts before the blast, s
const int ACTION_SWELL = 2;
const float SWELL_TIME = 1.0f;
} // namespace

CTaskSpiderExplo::CTaskSpiderExplo(CObject* object) : CTask(object)
{
}

Error CTaskSpiderExplo::Start()
{
    if (m_motion != nullptr)
        m_motion->SetAction(ACTION_SWELL, SWELL_TIME);
    m_time = 0.0f;
    if (m_physics != nullptr)
    {
        m_physics->SetMotorSpeedX(0.0f);
        m_physics->SetMotorSpeedZ(0.0f);
    }
    m_error = false;
    return ERR_OK;
}

bool CTaskSpiderExplo::EventProcess(const Event& event)
{
    if (!IsActiveFrame(event))
        return true;
    // Nothing but Start clears the flag, so a spider fixed during a single active frame no longer
    // explodes in this run.
    if (m_object->GetFixed())
        m_error = true;
    else
        m_time += event.rTime;
    return true;
}

Error CTaskSpiderExplo::IsEnded()
{
    if (m_engine->GetPause())
        return ERR_CONTINUE;
    // A spider on its back skips the wait as well as the blast: the task ends at the next unpaused
    // check.
    if (!m_error)
    {
        // The blast comes at the first check with 1 s or more: with frames of 0.4 s, after the
        // third, at 1.2 s.
        if (m_time < SWELL_TIME)
            return ERR_CONTINUE;
        Gfx::StartPyro(Gfx::PT_SPIDER, m_object);
    }
    Abort();
    return ERR_STOP;
}
