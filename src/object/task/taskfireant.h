// The alien ant's shot: it turns towards a point and throws a volley of organic projectiles at it.
#pragma once

#include "math/vector.h"
#include "object/task/tasktimed.h"

/**
 * The ant turns on the spot until it faces the target within 9 degrees, rears up (0.4 s),
 * throws 20 projectiles in a high arc 0.375 s into its shot (0.5 s) and lowers itself again
 * (0.4 s). An ant thrown on its back stops the task at once.
 */
class CTaskFireAnt : public CTaskTimed
{
public:
    explicit CTaskFireAnt(CObject* object);

    bool EventProcess(const Event& event) override;
    Error IsEnded() override;
    //! The ant's action ends
    bool Abort() override;

    //! \a impact the point aimed at; ERR_FIRE_WRONG_BOT for an ant in the air or on its back,
    //! or another object
    Error Start(Math::Vector impact);

    //! Projectiles of a volley
    static constexpr int VOLLEY = 20;

private:
    void Volley();

    // The phases: 0 none, 1 turn, 2 prepare, 3 fire, 4 finish; the ant thrown on its back
    // counts as a failed start
    Math::Vector m_target;       // the impact point
    float m_angle = 0.0f;        // the heading that faces the target, 0 .. 2 pi
    bool m_fire = false;         // the volley has left
};
