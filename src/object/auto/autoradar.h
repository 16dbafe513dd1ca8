// The automation of the radar station: it counts the living aliens, shows their number and turns
// its antenna toward the nearest one.
#pragma once

#include "object/auto/auto.h"

class CAutoRadar : public CAuto
{
public:
    explicit CAutoRadar(CObject* object);
    ~CAutoRadar() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    bool EventProcess(const Event& event) override;
    bool CreateInterface(bool select) override;
    Error GetError() override;

    int GetPhase() const { return m_phase; }
    //! The aliens found by the last search
    int GetCount() const { return m_count; }

private:
    //! The base refresh and the radar gauge: eight aliens fill it
    void UpdateInterface();
    //! Counts the active aliens; the nearest one's position in \a target. False when none.
    bool SearchEnemy(Math::Vector& target);

    int m_phase = 1;               // 1 out of service, 2 searching, 3 turning, 4 pointing
    float m_progress = 0.0f;       // 0 to 1 in the phase
    float m_speed = 1.0f / 3.0f;   // progress per second
    float m_aTime = 0.0f;          // seconds in service; drives the dish and the nodding piece
    float m_timeVirus = 0.0f;      // seconds to the next twitch while infected
    float m_goal = 0.0f;           // turret angle to reach
    float m_start = 0.0f;          // turret angle when turning began
    int m_count = 0;               // aliens found by the last search
};
