// The automation of the three animated decorations: two float on the water and shed rings,
// one spins.
#pragma once

#include "object/auto/auto.h"

/**
 * Runs from the moment it is attached. Neighbouring floating decorations start at different
 * points of their bobbing, taken from their x, so that they do not move in step.
 */
class CAutoKid : public CAuto
{
public:
    explicit CAutoKid(CObject* object);
    ~CAutoKid() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    bool EventProcess(const Event& event) override;

private:
    //! One bobbing decoration: its roll, and its water rings around it
    void Float(float roll, float ringSpread, float ringSize);

    float m_speed = 1.0f;          // running angle per second
    float m_progress = 0.0f;       // running angle, radians
    float m_lastParticle = 0.0f;   // time of the last water ring
    int m_channel = -1;            // never opened
};
