// The take-and-drop task of the astronaut and the technician: an item picked up by hand or put
// down, a power cell taken out of a slot or plugged into one.
#pragma once

#include "object/object_type.h"
#include "object/task/tasktimed.h"

class CObject;

/**
 * The figure drops when it carries something and takes otherwise. It turns on the spot toward
 * the item or the slot, bends (a gesture of its motion), acts at the end of the bend, plays a
 * second gesture and ends. Its physics stays frozen from the start to the end.
 *
 * A drop on the ground may turn the figure toward a slot within reach that it does not face;
 * the place in front is judged both where the figure stands and where the turn will leave it,
 * so that nothing is put down inside another object. No other object is kept across frames: the
 * hand searches again when it acts.
 */
class CTaskTake : public CTaskTimed
{
public:
    explicit CTaskTake(CObject* object);

    bool EventProcess(const Event& event) override;
    Error IsEnded() override;
    //! The gestures end, the camera's centering ends, the physics is unfrozen
    bool Abort() override;

    Error Start();

private:
    //! Where the hand works
    enum Arm
    {
        ARM_GROUND = 2,  //!< on the ground in front
        ARM_SLOT = 3,    //!< another object's power-cell slot
    };

    //! The item at arm's length, within \a margin of it and \a half of the heading, nearest to
    //! the heading; \a angle gets its bearing
    CObject* SearchTakeObject(float& angle, float margin, float half);
    //! The slot holder whose slot is within \a margin of the hand's reach and within \a half of
    //! the heading; \a angle gets the bearing of the last slot within reach, in the sector or not
    CObject* SearchFriendObject(float& angle, float margin, float half);
    bool TruckTakeObject();
    bool TruckDeposeObject();
    //! True when the point \a local of the figure's frame, once the figure has turned to
    //! \a heading, is free to put something down
    bool IsFreeDeposeObject(const Math::Vector& local, float heading);
    float Heading();

    int m_order = 0;                       // 1 take, 2 drop
    Arm m_arm = ARM_GROUND;
    // The phase counts the gesture steps completed.
    float m_height = 0.0f;                 // of the slot
    bool m_turn = false;                   // the turn toward the target runs
    float m_angle = 0.0f;                  // heading to turn to
    ObjectType m_cargoType = OBJECT_NULL;  // of what was last attached or released
};
