// The lightning conductor's automation: what a strike of the storm starts in it.
#pragma once

#include "object/auto/auto.h"

/**
 * The conductor waits (phase 1) until the storm strikes it; a strike starts the bolt's phase (2),
 * after which it charges the cells around it. Its sparks, the charging and its control window
 * come with the building automations; the phases the lightning starts are here.
 */
class CAutoPara : public CAuto
{
public:
    explicit CAutoPara(CObject* object);
    ~CAutoPara() override;

    void Init() override;
    //! The storm struck the conductor: the bolt's phase of 2 s begins, also during a running one
    void StartLightning();

    int GetPhase() const { return m_phase; }

private:
    int m_phase = 1;           // 1 waiting, 2 strike, 3 charging
    float m_progress = 0.0f;   // 0 to 1 in the phase
    float m_speed = 1.0f;      // progress per second
};
