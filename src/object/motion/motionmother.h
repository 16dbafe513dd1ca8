// The motion of the alien queen: six two-segment legs, the body, the head with pincers and feelers.
#pragma once

#include "object/motion/motion.h"

#include <cstdint>

/**
 * The queen has no actions: whatever happens to her is shown by other parts of the game; she
 * walks, stands, rocks and moves her head, pincers and feelers.
 */
class CMotionMother : public CMotion
{
public:
    explicit CMotionMother(CObject* object);
    ~CMotionMother() override;

    void DeleteObject(bool all = false) override;
    bool Create(Math::Vector pos, float angle, ObjectType type, float power) override;
    bool EventProcess(const Event& event) override;

protected:
    void CreatePhysics();
    bool EventFrame(const Event& event);

    //! Three walking keys of 27 values (the third joint's nine unused)
    static constexpr int POSE_VALUES = 27;
    static constexpr int POSE_TABLE_SIZE = 3 * POSE_VALUES;

    float m_gaitPhase = 1000.0f;     // walking cycle; one unit is one step cycle of a leg
    float m_clock = 1000.0f;         // seconds animated (not while paused or out of view)
    float m_bobPhase = 1000.0f;      // the body's rocking, driven by forward speed
    int16_t m_poseAngles[POSE_TABLE_SIZE] = {};  // degrees: pose x 27 + joint x 9 + leg x 3 + axis
};
