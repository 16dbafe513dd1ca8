// The automation of the giant root: it pulses and smokes and keeps flying robots low near it.
#pragma once

#include "object/auto/auto.h"

class CAutoRoot : public CAuto
{
public:
    //! Makes the root's glow and lowers the flying limit around it, which lasts as long as the
    //! terrain's limits
    explicit CAutoRoot(CObject* object);
    ~CAutoRoot() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    bool EventProcess(const Event& event) override;

private:
    float m_lastParticle = 0.0f;   // time of the last puff
    Math::Vector m_center;         // the heart of the root, in the world
};
