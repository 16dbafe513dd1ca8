// The grabber-arm task: a grabber or the subber takes an item or a power cell with its arm, or
// puts one down; the alien wasp snatches an item from under it or lets it fall.
#pragma once

#include "math/vector.h"
#include "object/object_type.h"
#include "object/task/tasktimed.h"

class CObject;

//! The claw state the arm aims at
enum TaskManipHand
{
    TMH_OPEN = 1,
    TMH_CLOSE = 2,
};

/**
 * A take or a drop runs in up to three stages: the robot turns on the spot toward the item or
 * the slot, drives until it stands at the working distance, and then moves its arm in three
 * timed steps: to the item, the claw closes or opens (the cargo is attached or released at that
 * moment), and the arm swings to its carrying or rest pose. The robot's physics stays frozen
 * from the start to the end.
 *
 * No other object is kept across frames: the claw searches again for what it takes at the
 * moment it closes, so an item taken away meanwhile leaves the claw empty.
 *
 * The instant start puts cargo the saved-game loader attached back into the carrier's own place
 * at once, before anything else is looked at: a reloaded wasp keeps its cargo. Only the grabbers
 * have the arm of parts 1 to 5 that the poses turn; other objects keep their parts as they are.
 */
class CTaskManip : public CTaskTimed
{
public:
    explicit CTaskManip(CObject* object);

    bool EventProcess(const Event& event) override;
    Error IsEnded() override;
    //! The arm into its carrying or rest pose at once, the camera's centering ended, the physics
    //! unfrozen
    bool Abort() override;

    Error Start(TaskManipOrder order, TaskManipArm arm);

private:
    //! What a search found
    struct Found
    {
        CObject* object = nullptr;    // the item or the slot holder; null for none
        Math::Vector pos;             // the item's position, or the slot's
        float distance = 1000000.0f;  // from the working distance; this large for none
        float angle = 0.0f;           // its bearing from the robot
        float height = 0.0f;          // of the slot (slot holders only)
    };

    //! The alien wasp's take or drop, done at once
    Error StartWasp();
    //! Sets the arm's and the claw's final angles and the speed of the step toward them
    void InitAngle();
    //! The nearest item under the wasp within \a limit
    CObject* SearchTakeUnderObject(float limit);
    //! The item at the working distance in front (behind with \a back); \a advance widens the
    //! search to what the robot would drive to
    Found SearchTakeObject(bool advance, bool back);
    //! The first slot holder the robot stands in front of
    Found SearchOtherObject(bool advance);
    //! The claw closes: attaches what is there; false when nothing was attached
    bool TruckTakeObject();
    //! The claw opens: releases the cargo; false when nothing was released
    bool TruckDeposeObject();
    //! True when the point \a local of the robot's frame is free to put something down
    bool IsFreeDeposeObject(const Math::Vector& local);
    //! The arm's motor sound for \a duration seconds
    void SoundManip(float duration, float amplitude, float frequency);

    bool IsGrabber();
    float Heading();
    float Energy();
    //! The robot stands within the sector \a centre +- \a half
    bool HeadingIn(float centre, float half);

    TaskManipOrder m_order = TMO_GRAB;  // after Start resolved TMO_AUTO
    TaskManipArm m_arm = TMA_REST;      // the arm position aimed at
    TaskManipHand m_hand = TMH_OPEN;    // the claw state aimed at
    // The phase counts the arm steps completed; the progress and its speed are those of the
    // current arm step, and stay at 0 while the robot turns or drives.
    float m_initialAngle[5] = {};       // Z angles of parts 1 to 5 when the step began
    float m_finalAngle[5] = {};         // and at its end
    float m_height = 0.0f;              // of the other object's slot (TMA_OTHER)
    float m_advanceLength = 0.0f;       // the approach ends within this distance of the target
    float m_energy = 0.0f;              // of the robot's cell at the start; 0 without one
    // The error flag: the start failed, or was the instant one
    bool m_turn = false;                // the preliminary turn runs
    bool m_subber = false;              // the object is the subber
    bool m_wasp = false;                // the object is the alien wasp
    float m_angle = 0.0f;               // heading to reach before the arm moves, 0..2pi
    float m_move = 0.0f;                // motor command of the approach: 1, -1, or 0 for none
    Math::Vector m_targetPos;           // the item to take or the slot to serve
    float m_timeLimit = 0.0f;           // seconds left for the approach
    ObjectType m_cargoType = OBJECT_NULL;  // of what was last attached or released
};
