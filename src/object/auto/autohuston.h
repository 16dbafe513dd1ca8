// The automation of the mission-control building: two moving antennas and nineteen lights.
#pragma once

#include "graphics/engine/particle.h"
#include "object/auto/auto.h"

class CAutoHuston : public CAuto
{
public:
    explicit CAutoHuston(CObject* object);
    ~CAutoHuston() override;

    void DeleteObject(bool all = false) override;
    void Init() override;
    void Start(int param) override;
    bool EventProcess(const Event& event) override;
    bool Abort() override;
    bool CreateInterface(bool select) override;

    //! The mission-control building's lights
    static constexpr int LIGHT_COUNT = 19;
    //! The particle of a light, -1 while it is dark
    int GetLightParticle(int light) const { return m_lights[light].particle; }

private:
    struct Light
    {
        int particle = -1;                              // -1 while dark
        Gfx::ParticleType type = Gfx::PARTI_13;
        Math::Vector pos;                               // in the world
        float size = 1.0f;                              // side of the particle
        float period = 0.0f;                            // seconds of one blink; 0 always lit
        float dark = 0.0f;                              // seconds dark at the start of each period
    };

    int m_phase = 0;           // never changes: the building has one state
    float m_progress = 0.0f;   // runs, drives nothing
    float m_speed = 0.5f;
    Light m_lights[LIGHT_COUNT];
};
