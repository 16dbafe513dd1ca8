// The motion of the alien wasp: six legs, two wings, head and abdomen; flying, walking, carrying.
#pragma once

#include "object/motion/motion.h"

#include <cstdint>

/**
 * The wasp's pose follows its state alone, recomputed every frame: -1 walks, stands or flies
 * with its legs in the walking cycle, 0 carries a load, 1 burns, 2 flattened (legs curled in
 * the last three). Its flight is the physics', which sets the body's targets in the air.
 */
class CMotionBee : public CMotion
{
public:
    //! The actions, the poses of the action set
    static constexpr int ACTION_COUNT = 3;

    explicit CMotionBee(CObject* object);
    ~CMotionBee() override;

    void DeleteObject(bool all = false) override;
    bool Create(Math::Vector pos, float angle, ObjectType type, float power) override;
    bool EventProcess(const Event& event) override;

protected:
    bool HasAction(int action) override;

    void CreatePhysics();
    bool EventFrame(const Event& event);

    //! Poses: three walking keys, then one per action; 27 values each
    static constexpr int POSE_VALUES = 27;
    static constexpr int ACTION_BASE = 3 * POSE_VALUES;
    static constexpr int POSE_TABLE_SIZE = ACTION_BASE + ACTION_COUNT * POSE_VALUES;

    float m_gaitPhase = 1000.0f;     // walking cycle; one unit is one step cycle of a leg
    float m_clock = 1000.0f;         // seconds animated (not while paused or out of view)
    float m_bobPhase = 1000.0f;      // the body's rocking, driven by forward speed
    int16_t m_poseAngles[POSE_TABLE_SIZE] = {};  // degrees: pose x 27 + joint x 9 + leg x 3 + axis
};
