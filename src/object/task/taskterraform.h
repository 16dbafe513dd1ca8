// The thumper's blow: the robot charges, strikes the ground ahead and throws the crawling aliens on their backs.
#pragma once

#include "math/vector.h"
#include "object/task/tasktimed.h"

/**
 * The robot charges for 4 s (it swells, its cell swells more, it hums and smokes, and the cell
 * pays 0.4 of a standard cell), its hammer comes down 9 units ahead (0.2 s), dust flies
 * (0.5 s) and the hammer rises (1 s). The blow bursts the stones within 20 of its point and
 * throws every ant and spider within 400 on its back; the ground itself is not changed.
 */
class CTaskTerraform : public CTaskTimed
{
public:
    explicit CTaskTerraform(CObject* object);

    bool EventProcess(const Event& event) override;
    Error IsEnded() override;
    //! The robot back to rest: hammer up, level, its normal size
    bool Abort() override;

    //! ERR_THUMP_WRONG_BOT for another robot or one off the ground, ERR_THUMP_LOW_ENERGY,
    //! ERR_GRAB_MOVING ("Impossible when moving") while its motors drive or turn it
    Error Start();

    //! The reach of the blow on stones and on the aliens, from its point
    static constexpr float STONE_REACH = 20.0f;
    static constexpr float INSECT_REACH = 400.0f;

private:
    //! The blow itself, at the end of the hammer's fall
    void Terraform();
    //! Dust on the ground around the point and a clod flying from it
    void DustRing();
    //! The robot and its cell at \a zoom and \a cellZoom
    void Swell(float zoom, float cellZoom);
    void Particles();

    // The phases: 1 charge, 2 hammer down, 3 after the blow, 4 hammer up
    float m_lastParticle = 0.0f;  // m_time at the last smoke or sparks
    int m_soundChannel = -1;      // the charging hum; -1 none
    Math::Vector m_terraPos;      // the point of the blow, fixed at the start
};
