// The recycling task: the recycler turns a robot wreck into a block of titanium.
#pragma once

#include "math/vector.h"
#include "object/object_type.h"
#include "object/task/tasktimed.h"

class CObject;

/**
 * The recycler turns toward the nearest free wreck around the point in front of it, moves until
 * it stands 11.8 from it, lowers its two arms, and over 8 s the wreck shrinks away while a block
 * of titanium grows in front of the recycler at the cost of a quarter of its cell; then it
 * raises its arms.
 *
 * The wreck and the titanium are kept by their ids and looked up each frame; a wreck another
 * recycler holds is never chosen. A recycling that does not reach its end, however it is
 * stopped (Abort, a failure, or the task deleted while it runs), leaves the wreck whole and free
 * again and takes back the titanium it had begun to grow.
 */
class CTaskRecover : public CTaskTimed
{
public:
    explicit CTaskRecover(CObject* object);
    //! Takes back a recycling that did not finish
    ~CTaskRecover() override;

    bool EventProcess(const Event& event) override;
    Error IsEnded() override;
    //! The recycler's arms folded at once, the sound and the camera's centering ended, and a
    //! recycling that did not finish taken back
    bool Abort() override;

    Error Start();

private:
    //! The nearest wreck nobody holds within 40 of the point in front
    CObject* SearchRuin();
    CObject* Ruin();
    CObject* Metal();
    //! Frees what an unfinished recycling holds: the wreck unlocked, whole and still, a titanium
    //! block still growing deleted, a grown one unlocked. Once.
    void Release();
    //! The arms' motor
    void SoundArm();
    //! A spray of particles under the recycler's nose; \a spread of them across it
    void Particles(float spread);
    //! The arms' parts 2 to 5 at their Z angles
    void Arms(float upper, float lower);
    //! The end of a recycling whose wreck is gone
    Error Lost();

    // The phases: 1 turn, 2 move, 3 arms down, 4 recycle, 5 arms up; the time restarts when the
    // arms go down. The error flag is also set when the titanium could not be made.
    float m_angle = 0.0f;          // heading to turn to: the wreck's bearing
    float m_lastParticle = 0.0f;   // time of the last particle
    int m_ruinId = -1;             // the wreck; -1 none, or once it was recycled
    ObjectType m_ruinType = OBJECT_NULL;
    int m_metalId = -1;            // the titanium being made; -1 before phase 4
    bool m_metalGrown = false;     // the titanium reached its full size
    Math::Vector m_recoverPos;     // where the titanium is made, in front of the recycler
    int m_soundChannel = -1;       // the recycling sound; -1 none
};
