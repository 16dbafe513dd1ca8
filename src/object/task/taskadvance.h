// The advance task: drives the object straight forward or backward by a distance.
#pragma once

#include "math/vector.h"
#include "object/task/task.h"

/**
 * Full motor until the physics' cut-off length, then a crawl, and the object is stopped dead
 * and put on the line from its start at exactly the length asked for. It fails when its time
 * runs out or the distance from the start stops growing (a wall); a fixed object (an insect on
 * its back) ends it normally.
 */
class CTaskAdvance : public CTask
{
public:
    explicit CTaskAdvance(CObject* object);

    bool EventProcess(const Event& event) override;
    Error IsEnded() override;

    //! \a length in world units; negative drives backward
    Error Start(float length);

private:
    float m_totalLength = 0.0f;    // the absolute length asked for
    float m_cutLength = 0.0f;      // travelled length where the motor drops to a crawl
    float m_direction = 1.0f;      // +1 forward, -1 backward
    float m_timeLimit = 0.0f;      // s left; the task fails below 0
    Math::Vector m_startPos;       // the object's position at the start
    float m_lastDist = 0.0f;       // distance from the start at the previous poll
    float m_stillTime = 0.0f;      // s since the distance last grew
    bool m_stopped = false;        // the object became fixed during the task
};
