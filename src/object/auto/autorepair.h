// The automation of the repair centre: it closes over a robot that has landed on it and restores
// its shield.
#pragma once

#include "object/auto/auto.h"

class CAutoRepair : public CAuto
{
public:
    explicit CAutoRepair(CObject* object);
    ~CAutoRepair() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    bool EventProcess(const Event& event) override;
    bool CreateInterface(bool select) override;
    Error GetError() override;
    bool Write(std::string& line) override;
    bool Read(const char* line) override;

    //! The first robot within 5 that stands on the ground (the astronaut is not repaired), or null
    CObject* SearchCustomer();

    int GetPhase() const { return m_phase; }

private:
    int m_phase = 1;               // 1 waiting, 2 roof closes, 3 repairing, 4 roof opens
    float m_progress = 0.0f;       // 0 to 1 in the phase
    float m_speed = 1.0f;          // progress per second
    float m_timeVirus = 0.0f;      // seconds to the next reconsideration while infected
    float m_lastParticle = 0.0f;   // time of the last sparks
};
