// The sniffer's search: the probe arm goes down, sniffs the subsoil ahead and marks what it finds.
#pragma once

#include "object/task/tasktimed.h"

/**
 * The robot, frozen in place from the start to the end, lowers its three-jointed arm (1 s),
 * sniffs (4 s) and folds the arm back (1 s). At the end of the sniffing the resource under the
 * point 7.5 ahead of it becomes a site mark on the ground there, with its message.
 */
class CTaskSearch : public CTaskTimed
{
public:
    explicit CTaskSearch(CObject* object);

    bool EventProcess(const Event& event) override;
    Error IsEnded() override;
    //! The arm at rest at once, the camera back and the robot free again
    bool Abort() override;

    //! ERR_SNIFF_FLYING, ERR_SNIFF_MOVING or ERR_SNIFF_WRONG_BOT, checked in that order
    Error Start();

    //! The arm's poses
    enum ArmPose
    {
        ARM_REST = 1,
        ARM_SEARCH = 2,
    };

private:
    //! The final angles from the pose, the initial ones from the arm as it stands
    void InitAngle();
    //! The arm at \a share of its way from the initial to the final angles
    void MoveArm(float share);
    //! The mark of the resource under the probe point, with its message; whether one was made
    bool CreateMark();
    void ArmSound();

    static constexpr int ARM_PARTS = 3;  // parts 1 to 3

    // The phases: 1 the arm goes down, 2 sniffing, 3 the arm goes up
    ArmPose m_pose = ARM_REST;
    float m_lastParticle = 0.0f;  // m_time at the last dust
    float m_initialAngle[ARM_PARTS] = {};  // Z rotations of parts 1 to 3, radians
    float m_finalAngle[ARM_PARTS] = {};
};
