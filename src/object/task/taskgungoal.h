// The aim task: a shooter turns its gun to a vertical and a horizontal angle.
#pragma once

#include "object/task/task.h"

/**
 * Both axes arrive together, the farther one turning at 1 radian per second. The gun stops at
 * its type's limits; the task then ends with ERR_AIM_IMPOSSIBLE instead of ERR_STOP.
 */
class CTaskGunGoal : public CTask
{
public:
    explicit CTaskGunGoal(CObject* object);

    bool EventProcess(const Event& event) override;
    Error IsEnded() override;

    //! The angles in radians; always ERR_OK
    Error Start(float dirV, float dirH);

private:
    //! Both gun goals at \a share of the way from the initial to the final angles
    void SetGoals(float share);
    //! Some axis has to turn
    bool Moves();

    float m_progress = 0.0f;     // 0 .. 1
    float m_speed = 0.0f;        // progress per second
    float m_initialV = 0.0f;     // radians, the vertical goal at the start
    float m_finalV = 0.0f;       // radians, the vertical goal the gun can reach
    float m_initialH = 0.0f;     // the same horizontally
    float m_finalH = 0.0f;
    bool m_aimImpossible = false;  // the aim asked for lay beyond the gun's limits
};
