// The short shake of a plant or decoration that something brushed against.
#pragma once

#include "object/auto/auto.h"

class CAutoJostle : public CAuto
{
public:
    explicit CAutoJostle(CObject* object);
    ~CAutoJostle() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    void Start(int param) override;
    //! Starts a shake of \a force (0 to 1; three times stronger for the tall grasses)
    void Start(int param, float force);
    bool EventProcess(const Event& event) override;
    Error IsEnded() override;

private:
    float m_force = 0.0f;      // 0 to 3
    float m_progress = 0.0f;   // 0 to 1 over the shake
    float m_speed = 0.0f;      // progress per second
    Error m_error = ERR_CONTINUE;  // ERR_STOP once the shake is over
};
