// The reset task: a robot goes back to its start position and angles.
#pragma once

#include "math/vector.h"
#include "object/task/tasktimed.h"

/**
 * With the player's "NiceReset" setting on, the robot spins and shrinks into a column of light
 * (0.7 s), glides invisible in a straight line to its start at about 143 units per second and
 * grows out of it again (0.7 s); its power cell is then full and its reset program starts. With
 * the setting off it is put there at once. A reset stopped early (Abort) puts the robot, whole and
 * no longer resetting, back where it vanished or, once it has glided, at its start; its cell is
 * not filled and no program starts.
 */
class CTaskReset : public CTaskTimed
{
public:
    explicit CTaskReset(CObject* object);

    bool EventProcess(const Event& event) override;
    Error IsEnded() override;
    //! A reset under way ends at once, the robot whole and visible again
    bool Abort() override;

    //! \a goal and \a angle (radians) to return to; ERR_RESET_OCCUPIED when a robot, the
    //! astronaut or an alien stands at the goal (animated resets only)
    Error Start(Math::Vector goal, Math::Vector angle);

private:
    //! A robot, astronaut or alien other than this one stands within 5 of the goal
    bool SearchVehicle();
    //! The glow and the trail of sparks of the vanishing (\a inward) or appearing robot
    void Sparkle(const Math::Vector& centre, float progress, bool inward);
    //! The robot runs the program of its reset slot, if any
    void RunResetProgram();

    Math::Vector m_begin;       // the robot's position at the start
    Math::Vector m_goal;        // where it returns to
    Math::Vector m_angle;       // the angles it takes there, radians
    bool m_nice = true;         // animated: the "NiceReset" setting when the task started
    // The phases: 1 vanishing, 2 gliding, 3 appearing
    float m_lastParticle = 0.0f;  // m_time at the last particles
    float m_initialHeading = 0.0f;  // the robot's Y angle at the start
};
