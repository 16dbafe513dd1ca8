// The automation of a coloured flag: its cloth waves in the wind and its pole shakes when bumped.
#pragma once

#include "object/auto/auto.h"

/**
 * Runs from the moment it is attached. The pole points along the wind and the four cloth
 * segments swing when there is wind; Start(1), which the flag passes when something bumps into
 * it, shakes the pole for two seconds.
 */
class CAutoFlag : public CAuto
{
public:
    explicit CAutoFlag(CObject* object);
    ~CAutoFlag() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    //! Ignored while a shake runs; kind 1 shakes the pole, another kind does nothing visible
    //! and keeps later starts out
    void Start(int kind) override;
    bool EventProcess(const Event& event) override;

private:
    float m_wind = 0.0f;       // length of the terrain's wind vector
    int m_shake = 0;           // kind of the running shake, 0 when none
    float m_progress = 0.0f;   // 0 to 1 over the shake
};
