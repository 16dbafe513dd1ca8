// The aim task.
#include "object/task/taskgungoal.h"

#include "graphics/engine/engine.h"
#include "object/object.h"
#include "object/task/tasksound.h"

#include <algorithm>
#include <cmath>

namespace
{
//! The rate of an axis that does not turn: it never holds the other back
const float STILL_AXIS_RATE = 100.0f;
//! The gun's motor
const int GUN_SOUND = 24;

//! Progress per second of an axis turning by \a turn radians at 1 radian per second
float Rate(float turn)
{
    return turn == 0.0f ? STILL_AXIS_RATE : 1.0f / std::fabs(turn);
}
} // namespace

CTaskGunGoal::CTaskGunGoal(CObject* object) : CTask(object)
{
}

Error CTaskGunGoal::Start(float dirV, float dirH)
{
    // The object clamps a goal to its gun's limits: set, read back, and put the start back.
    m_initialV = m_object->GetGunGoalV();
    m_object->SetGunGoalV(dirV);
    m_finalV = m_object->GetGunGoalV();
    m_object->SetGunGoalV(m_initialV);

    m_initialH = m_object->GetGunGoalH();
    m_object->SetGunGoalH(dirH);
    m_finalH = m_object->GetGunGoalH();
    m_object->SetGunGoalH(m_initialH);

    m_speed = std::min(Rate(m_finalV - m_initialV), Rate(m_finalH - m_initialH));

    if (Moves())
    {
        TaskSound::Play(m_sound, GUN_SOUND, m_object->GetPosition(0), 0.3f, 1.5f, true,
                        { { 0.3f, 1.5f, 1.0f / m_speed, SOUND_NEXT_STOP } });
    }

    m_progress = 0.0f;
    m_aimImpossible = dirV != m_finalV || dirH != m_finalH;
    return ERR_OK;
}

bool CTaskGunGoal::EventProcess(const Event& event)
{
    if (!IsActiveFrame(event))
        return true;
    m_progress += event.rTime * m_speed;
    SetGoals(std::min(m_progress, 1.0f));
    return true;
}

Error CTaskGunGoal::IsEnded()
{
    if (m_engine->GetPause())
        return ERR_CONTINUE;
    if (Moves())
    {
        if (m_progress < 1.0f)
            return ERR_CONTINUE;
        SetGoals(1.0f);
        Abort();
    }
    return m_aimImpossible ? ERR_AIM_IMPOSSIBLE : ERR_STOP;
}

void CTaskGunGoal::SetGoals(float share)
{
    if (share >= 1.0f)
    {
        m_object->SetGunGoalV(m_finalV);
        m_object->SetGunGoalH(m_finalH);
        return;
    }
    m_object->SetGunGoalV(m_initialV + share * (m_finalV - m_initialV));
    m_object->SetGunGoalH(m_initialH + share * (m_finalH - m_initialH));
}

bool CTaskGunGoal::Moves()
{
    return m_finalV != m_initialV || m_finalH != m_initialH;
}
