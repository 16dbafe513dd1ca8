// The automation of the defence tower: it turns toward the nearest alien within 200 and fires a
// ray at it, one eighth of a power cell a shot.
#pragma once

#include "object/auto/auto.h"

class CAutoTower : public CAuto
{
public:
    explicit CAutoTower(CObject* object);
    ~CAutoTower() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    bool EventProcess(const Event& event) override;
    bool CreateInterface(bool select) override;
    Error GetError() override;
    bool Write(std::string& line) override;
    bool Read(const char* line) override;

    //! The living alien whose body is nearest within 200, or null
    CObject* SearchTarget();

    int GetPhase() const { return m_phase; }
    //! The warning light \a i (0 to 3), -1 while it is off
    int GetLight(int i) const { return m_lights[i]; }

    //! The warning lights on the roof
    static constexpr int LIGHT_COUNT = 4;

private:
    //! The base refresh, then the energy gauge at most ten times a second
    void UpdateInterface(float rTime);
    //! The lights chase each other around the roof as the progress runs
    void BlinkLights();
    void DeleteLights();
    //! The plugged cell's energy, 0 without a cell
    float CellEnergy();

    int m_phase = 1;               // 1 out of service, 2 waiting, 3 scanning, 4 aiming, 5 firing
    float m_progress = 0.0f;       // 0 to 1 in the phase
    float m_speed = 1.0f;          // progress per second
    float m_timeVirus = 0.0f;      // seconds to the next twitch while infected
    float m_lastUpdate = 0.0f;     // time of the last refresh of the energy gauge
    float m_lastParticle = 0.0f;
    Math::Vector m_targetPos;      // part 0 of the target fired at, in the world
    float m_angleYstart = 0.0f;    // turret angle when aiming began, 0 to 2 pi
    float m_angleZstart = 0.0f;    // gun angle when aiming began
    float m_angleYgoal = 0.0f;
    float m_angleZgoal = 0.0f;
    int m_lights[LIGHT_COUNT] = { -1, -1, -1, -1 };
};
