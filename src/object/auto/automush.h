// The automation of the big alien mushroom: it swells when something comes near and shoots
// spores at it.
#pragma once

#include "object/auto/auto.h"

class CAutoMush : public CAuto
{
public:
    explicit CAutoMush(CObject* object);
    ~CAutoMush() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    bool EventProcess(const Event& event) override;
    bool Write(std::string& line) override;
    bool Read(const char* line) override;

    int GetPhase() const { return m_phase; }

private:
    //! An unlocked robot, astronaut or building within 50
    bool SearchTarget();
    //! Shakes and scales the mushroom with strength \a e and scale \a a
    void Tremble(float e, float a);
    //! A pause of 2 to 4 s before the next look around
    void Wait();

    int m_phase = 1;               // 1 to 5
    float m_progress = 0.0f;       // 0 to 1 in the phase
    float m_speed = 0.25f;         // progress per second
    float m_lastParticle = 0.0f;   // time of the last spores or smoke
};
