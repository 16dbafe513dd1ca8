// The shield task: the shielder raises its mast and holds a protective sphere over itself and its neighbours.
#pragma once

#include "math/vector.h"
#include "object/task/tasktimed.h"

/**
 * The two mast pieces rise (1 s, 0.8 s), the sphere stands while the cell pays for it (0.05 of
 * a cell per second at the largest radius), repairing every object inside but the aliens, and
 * falls when lowered, when the cell is empty or the time is up; smoke (1 to 4 s, longer the
 * more energy it used), then the mast goes down. While the sphere stands the robot is free
 * for other work (IsBusy is false). A lowering ordered while the mast rises is kept and
 * carried out as soon as the sphere stands.
 *
 * The radius is 40 + 60 times the robot's parameter (0 .. 1), read every frame.
 */
class CTaskShield : public CTaskTimed
{
public:
    explicit CTaskShield(CObject* object);
    //! Releases only the shield, the sound, the sphere and the light: when the shielder is being
    //! deleted, its parts, the camera and the panel may be gone already, while the object itself
    //! stays whole until its components are gone
    ~CTaskShield() override;

    bool EventProcess(const Event& event) override;
    Error IsEnded() override;
    //! False while the sphere stands
    bool IsBusy() override;
    //! The sphere vanishes and the mast is put back at once
    bool Abort() override;

    /**
     * TSM_UP raises the shield for at most \a delay seconds (ERR_SHIELD_WRONG_BOT for another
     * robot or one off the ground, ERR_SHIELD_NO_ENERGY without energy); TSM_DOWN lowers a
     * standing shield (ERR_CONTINUE), or lowers a rising one once it stands (ERR_OK);
     * TSM_UPDATE keeps the shield up (it cancels a lowering still to come) and refreshes the
     * panel (ERR_OK). Any other mode is ERR_GENERIC.
     */
    Error Start(int mode, float delay);
    //! Lowers a standing shield (ERR_CONTINUE); ERR_OK and nothing in any other phase
    Error Stop();
    //! The radius the parameter gives, world units
    float GetRadius();

    //! The phases
    enum Phase
    {
        PHASE_NONE = 0,
        PHASE_MAST1 = 1,  //!< the first mast piece rises
        PHASE_MAST2 = 2,  //!< the second one rises
        PHASE_SHIELD = 3, //!< the sphere stands
        PHASE_SMOKE = 4,  //!< the sphere has fallen; smoke
        PHASE_DOWN2 = 5,  //!< the second mast piece goes down
        PHASE_DOWN1 = 6,  //!< the first one goes down
    };

private:
    Error Raise(float delay);
    //! The shield's hum, sparks, rays, light and repairs of a frame while it stands
    void ShieldFrame(float rTime);
    void Repair();
    void MoveLight();
    //! The sphere particle closes and is forgotten; the light goes
    void ReleaseSphereAndLight();
    //! The selected robot's panel shows the new state
    void UpdatePanel();

    // The phase is a Phase
    float m_delay = 0.0f;         // s left before the shield falls by itself
    float m_lastParticle = 0.0f;  // m_time at the last spark or smoke
    float m_lastRay = 0.0f;       // m_time at the last ray
    float m_lastRepair = 0.0f;    // m_time at the last repair
    float m_energyUsed = 0.0f;    // drawn while the sphere stood, before the cell's capacity divides it
    bool m_pendingDown = false;   // lowered while rising: falls as soon as it stands
    Math::Vector m_shieldPos;     // the sphere's centre, world coordinates
    int m_effectSphere = -1;      // the sphere particle; -1 none
    int m_soundChannel = -1;      // the hum; -1 none
    int m_effectLight = -1;       // the light above; -1 none
};
