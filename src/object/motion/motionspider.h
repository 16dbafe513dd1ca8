// The motion of the alien spider: eight legs, body and jaws; walking, swelling, thrown onto its back.
#pragma once

#include "object/motion/motion.h"

#include <cstdint>

/**
 * The spider's actions: -1 walks or stands, 0 burns while held on its back, 1 flattened,
 * 2 swells before it explodes, 3 thrown onto its back, 4 lies there twitching, 5 rolls back onto
 * its feet. The explosion and thumper tasks start 2 and 3; 0 and 1 follow from the object's state
 * every frame; 3 to 5 chain by themselves.
 */
class CMotionSpider : public CMotion
{
public:
    //! The actions, the poses of the action set
    static constexpr int ACTION_COUNT = 6;

    explicit CMotionSpider(CObject* object);
    ~CMotionSpider() override;

    void DeleteObject(bool all = false) override;
    bool Create(Math::Vector pos, float angle, ObjectType type, float power) override;
    bool EventProcess(const Event& event) override;

protected:
    bool HasAction(int action) override;

    void CreatePhysics();
    bool EventFrame(const Event& event);
    //! The eight legs toward the walking, standing or action pose
    void AnimateLegs(float dt, bool standing);
    //! Body, head and jaws by the action
    void AnimateBody(float dt, bool standing);

    //! Poses: three walking keys, three standing keys, one per action; 48 values each (four
    //! joints of the four legs of a side)
    static constexpr int POSE_VALUES = 48;
    static constexpr int STANDING_BASE = 3 * POSE_VALUES;
    static constexpr int ACTION_BASE = 6 * POSE_VALUES;
    static constexpr int POSE_TABLE_SIZE = ACTION_BASE + ACTION_COUNT * POSE_VALUES;

    float m_gaitPhase = 1000.0f;     // walking cycle; one unit is one step cycle of a leg
    float m_clock = 1000.0f;         // seconds animated (not while paused or out of view)
    int16_t m_poseAngles[POSE_TABLE_SIZE] = {};  // degrees: pose x 48 + joint x 12 + leg x 3 + axis
    float m_lastDustTime = 0.0f;     // m_clock at the last dust particle
};
