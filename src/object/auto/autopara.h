// The lightning conductor's automation: struck by the storm, it charges the cells around it.
#pragma once

#include "object/auto/auto.h"

/**
 * The conductor waits (phase 1) until the storm strikes it; a strike starts the bolt's phase (2),
 * after which it charges every power cell within 20 for two seconds (3).
 */
class CAutoPara : public CAuto
{
public:
    explicit CAutoPara(CObject* object);
    ~CAutoPara() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    //! The storm struck the conductor: the bolt's phase of 2 s begins, also during a running one
    void StartLightning();
    bool EventProcess(const Event& event) override;
    bool CreateInterface(bool select) override;
    Error GetError() override;
    bool Write(std::string& line) override;
    bool Read(const char* line) override;

    int GetPhase() const { return m_phase; }

private:
    //! Every power cell within 20, lying free, in a power slot or carried, gains 0.5 a second
    void ChargeObject(float rTime);

    int m_phase = 1;               // 1 waiting, 2 strike, 3 charging
    float m_progress = 0.0f;       // 0 to 1 in the phase
    float m_speed = 1.0f;          // progress per second
    float m_timeVirus = 0.0f;      // seconds to the next reconsideration while infected
    float m_lastParticle = 0.0f;   // time of the last sparks
    int m_channel = -1;            // never opened
};
