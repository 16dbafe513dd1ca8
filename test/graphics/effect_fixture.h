// What the tests of the camera, the particles, the effect sequences and the lightning share: the
// engine on the recording device with a sound that keeps what it is asked to play.
#pragma once

#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "sound/sound.h"

#include "support/engine_fixture.h"

#include <vector>

//! Plays nothing and keeps every request
class CRecordingSound : public CSoundInterface
{
public:
    struct Played
    {
        Sound sound;
        Math::Vector pos;
        float amplitude;
        float frequency;
        bool loop;
    };

    int Play(Sound sound, const Math::Vector& pos, float amplitude, float frequency, bool loop) override
    {
        played.push_back({ sound, pos, amplitude, frequency, loop });
        return static_cast<int>(played.size());
    }

    //! The requests of one sound
    std::vector<Played> Of(int sound) const
    {
        std::vector<Played> found;
        for (const Played& p : played)
        {
            if (p.sound == sound)
                found.push_back(p);
        }
        return found;
    }

    std::vector<Played> played;
};

//! The created engine with the recording sound in the application
struct EffectEngine : RecordingEngine
{
    CRecordingSound sound;

    EffectEngine()
    {
        app.m_sound = &sound;
        EXPECT_TRUE(Create());
    }

    ~EffectEngine() { app.m_sound = nullptr; }

    Gfx::CParticle* Particles() { return engine.GetParticle(); }

    //! The primitives one sheet of particles draws, with the frame's triangle count from 0
    std::vector<Gfx::CRecordingDevice::DrawnPrimitive> Draw(int sheet)
    {
        device.ClearCalls();
        engine.AddStatisticTriangle(-engine.GetStatisticTriangle());
        Particles()->DrawParticle(sheet);
        return device.GetDrawnPrimitives();
    }

    //! A flat terrain of height 0, 3200 wide around the origin
    void GenerateTerrain() { ASSERT_TRUE(engine.GetTerrain()->Generate(20, 4, 10.0f, 500.0f, 1, 0.5f)); }

    //! Live particles in the slot range of the probe kind: the range is filled with the probe
    //! (a kind of that range nobody else uses in the test) until it refuses, then emptied of it
    int LiveInRange(Gfx::ParticleType probe)
    {
        int added = 0;
        while (Particles()->CreateParticle(Math::Vector(), Math::Vector(), Math::Point(1, 1), probe, 1.0f, 0.0f, 0.0f,
                                           Gfx::PARTICLE_SHEET_WORLD) != -1)
            ++added;
        Particles()->DeleteParticle(probe);
        return Gfx::PARTICLE_RANGE_SIZE - added;
    }
};
