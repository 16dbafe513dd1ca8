// The automation of the destroyer: a press that crushes what stands on its plate.
#pragma once

#include "object/auto/auto.h"

class CAutoDestroyer : public CAuto
{
public:
    explicit CAutoDestroyer(CObject* object);
    ~CAutoDestroyer() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    bool EventProcess(const Event& event) override;
    //! The order to crush (from the button or the script function "destroy"; \a param unused)
    Error StartAction(int param) override;
    bool CreateInterface(bool select) override;
    Error GetError() override;
    bool Write(std::string& line) override;
    bool Read(const char* line) override;

    //! The first object the press takes within 5 of its centre, or null
    CObject* SearchPlastic();

    int GetPhase() const { return m_phase; }

private:
    //! The destroy button of the shown window is enabled or disabled
    void UpdateButton(bool enable);

    int m_phase = 1;               // 1 waiting, 2 pressing down, 3 pressed, 4 rising
    float m_progress = 0.0f;       // 0 to 1 in the phase
    float m_speed = 2.0f;          // progress per second
    float m_timeVirus = 0.0f;      // seconds to the next reconsideration while infected
    float m_lastParticle = 0.0f;
    bool m_crushed = false;        // the object on the plate was blown up in this cycle
};
