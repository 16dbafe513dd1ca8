// The turn task: turns the object on the spot by an angle.
#pragma once

#include "object/task/task.h"

/**
 * Full turning motor until the physics' stopping angle before the goal, then the object is
 * stopped and set on the final angle exactly. A turn has no time limit: the angle is reached
 * whatever the turning speed; a fixed object ends it normally.
 */
class CTaskTurn : public CTask
{
public:
    explicit CTaskTurn(CObject* object);

    bool EventProcess(const Event& event) override;
    Error IsEnded() override;

    //! \a angle in radians, added to the object's Y angle
    Error Start(float angle);

private:
    float m_cutAngle = 0.0f;     // turn from the start angle at which the motor is cut
    float m_startAngle = 0.0f;   // the object's Y angle at the start
    float m_finalAngle = 0.0f;   // start angle plus the angle asked for
    bool m_negative = false;     // the angle asked for is negative
    bool m_stopped = false;      // the object became fixed during the task
};
