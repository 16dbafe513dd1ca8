// The motion of the alien ant: six legs, head and abdomen; walking, firing, thrown onto its back.
#pragma once

#include "object/motion/motion.h"

#include <cstdint>

/**
 * The ant's actions: -1 walks or stands, 0 rears up and aims, 1 fires, 2 lowers itself again,
 * 3 burns while held on its back, 4 flattened, 5 thrown onto its back, 6 lies there kicking,
 * 7 rolls back onto its feet. The fire and thumper tasks start 0 to 2 and 5; 3 and 4 follow
 * from the object's state every frame; 5 to 7 chain by themselves.
 */
class CMotionAnt : public CMotion
{
public:
    //! The actions, the poses of the action set
    static constexpr int ACTION_COUNT = 8;

    explicit CMotionAnt(CObject* object);
    ~CMotionAnt() override;

    void DeleteObject(bool all = false) override;
    bool Create(Math::Vector pos, float angle, ObjectType type, float power) override;
    bool EventProcess(const Event& event) override;

    //! The ant's speeds, accelerations, terrain force and slide threshold, which the spider
    //! shares
    static void SetSpeedTable(CPhysics* physics);
    //! Lays one of the ant's poses (its rank in the table: the walking keys 0 to 2, the standing
    //! keys 3 to 5, then one per action) out as 27 values, which the wasp borrows
    static void CopyPose(int rank, int16_t* values);

    //! Poses: three walking keys, three standing keys, one per action; 27 values each
    static constexpr int POSE_VALUES = 27;
    static constexpr int STANDING_BASE = 3 * POSE_VALUES;
    static constexpr int ACTION_BASE = 6 * POSE_VALUES;

protected:
    bool HasAction(int action) override;

    void CreatePhysics();
    bool EventFrame(const Event& event);
    //! The six legs toward the walking, standing or action pose
    void AnimateLegs(float dt, bool standing);
    //! Body, head and abdomen by the action
    void AnimateBody(float dt, bool standing);

    static constexpr int POSE_TABLE_SIZE = ACTION_BASE + ACTION_COUNT * POSE_VALUES;

    float m_gaitPhase = 1000.0f;     // walking cycle; one unit is one step cycle of a leg
    float m_clock = 1000.0f;         // seconds animated (not while paused or out of view)
    float m_bobPhase = 1000.0f;      // the body's rocking, driven by forward speed
    float m_sinceAction = 1000.0f;   // seconds since the last action other than walking
    int16_t m_poseAngles[POSE_TABLE_SIZE] = {};  // degrees: pose x 27 + joint x 9 + leg x 3 + axis
    float m_lastDustTime = 0.0f;     // m_clock at the last dust particle
};
