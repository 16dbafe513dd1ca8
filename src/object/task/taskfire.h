// The fire task: a shooter fires its cannon, organic-matter gun or phazer for a time.
#pragma once

#include "object/task/tasktimed.h"

/**
 * Fires for the time asked (the weapon's own time for none), draining the power cell as it
 * goes: a burst of shots every 0.05 s of game time at most, the robot recoiling and shaking,
 * the weapon's sound. The shots are particles tied to the robot, so they never hit it; the
 * particle system moves them and decides what they hit.
 */
class CTaskFire : public CTaskTimed
{
public:
    explicit CTaskFire(CObject* object);
    //! Fades the weapon's sound; the attitude is put back by Abort
    ~CTaskFire() override;

    bool EventProcess(const Event& event) override;
    Error IsEnded() override;
    //! The robot level again and the sound fading
    bool Abort() override;

    /**
     * \a delay in seconds; 0 or less, and a time that is not finite, mean the weapon's own time
     * (a negative or endless time would fire for ever). Answers ERR_FIRE_WRONG_BOT, or
     * ERR_FIRE_LOW_ENERGY when the cell cannot pay for the whole firing and 0.05 more.
     */
    Error Start(float delay);

    //! The kinds of weapon
    enum class Weapon
    {
        CANNON,   //!< the shooters, 120 to 123
        ORGANIC,  //!< the organic shooters, 130 to 133
        PHAZER,   //!< the phazer shooter, 201
    };

private:
    //! One burst of the weapon's shots
    void Burst();
    void CannonBurst(const Math::Vector& realSpeed);
    void OrganicBurst(const Math::Vector& realSpeed);
    void PhazerBurst();
    //! The robot's tilt and shake after a burst
    void Recoil();
    //! A point of the part's own axes in world coordinates
    Math::Vector PartPoint(int part, const Math::Vector& point);

    Weapon m_weapon = Weapon::CANNON;
    float m_energyPerSecond = 0.0f;  // drawn from the cell (before its capacity divides it)
    float m_fireTime = 0.0f;         // s, after the default was applied; the progress reaches 1 then
    float m_lastBurst = 0.0f;        // m_time at the last burst
    float m_soundCountdown = 0.0f;   // s until the phazer's next shot sound
    int m_soundChannel = -1;         // the looping weapon sound; -1 none
};
