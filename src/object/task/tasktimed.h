// The timed task: the phase machine most task kinds are, a progress from 0 to 1 per phase at a speed.
#pragma once

#include "object/task/task.h"

/**
 * Holds the clocks of a kind whose action runs in phases: the phase, its progress from 0 to 1
 * gained at a speed of 1 / its duration per second, the time since the start, and whether the
 * start failed. The frame advances them (Advance) and the end test begins with what every such
 * kind answers before its phase is over (Pending).
 */
class CTaskTimed : public CTask
{
protected:
    explicit CTaskTimed(CObject* object);

    //! Advances the progress and the time by the frame; false, and nothing advanced, for an
    //! event the task does not act on (not a frame, a paused game) and after a failed start
    bool Advance(const Event& event);
    //! ERR_CONTINUE while the game is paused or the phase goes on, ERR_STOP after a failed
    //! start; ERR_OK when the phase is over and the kind moves on
    Error Pending();
    //! A new phase from a progress of 0 at \a speed
    void NextPhase(int phase, float speed);

    int m_phase = 0;          // the kind's own numbering; 0 before the start
    float m_progress = 0.0f;  // 0 .. 1 of the phase
    float m_speed = 0.0f;     // progress per second: 1 / the phase's duration
    float m_time = 0.0f;      // s since the start
    bool m_error = true;      // the start failed (or has not been made)
};
