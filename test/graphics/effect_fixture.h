// What the tests of the camera, the particles, the effect sequences and the lightning share: the
// engine on the recording device with a sound that keeps what it is asked to play.
#pragma once

#include "common/instancemanager.h"
#include "common/restext.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/pyro.h"
#include "graphics/engine/terrain.h"
#include "object/object.h"
#include "object/objectmanager.h"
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
        bool positioned;   // played at a world position, not everywhere
    };

    struct Envelope
    {
        int channel;
        float amplitude;
        float frequency;
        float time;
        SoundNext oper;
    };

    int Play(Sound sound, const Math::Vector& pos, float amplitude, float frequency, bool loop) override
    {
        played.push_back({ sound, pos, amplitude, frequency, loop, true });
        return static_cast<int>(played.size());
    }

    int Play(Sound sound, float amplitude, float frequency, bool loop) override
    {
        played.push_back({ sound, Math::Vector(), amplitude, frequency, loop, false });
        return static_cast<int>(played.size());
    }

    bool AddEnvelope(int channel, float amplitude, float frequency, float time, SoundNext oper) override
    {
        envelopes.push_back({ channel, amplitude, frequency, time, oper });
        return true;
    }

    bool Position(int channel, const Math::Vector& pos) override
    {
        if (channel < 1 || channel > static_cast<int>(played.size()))
            return false;
        played[channel - 1].pos = pos;
        return true;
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
    std::vector<Envelope> envelopes;
};

//! The created engine (on the recording or the OpenGL device) with the recording sound in the
//! application
template <class EngineBase>
struct EffectEngineOf : EngineBase
{
    using EngineBase::app;
    using EngineBase::device;
    using EngineBase::engine;
    using EngineBase::main;

    CRecordingSound sound;

    EffectEngineOf()
    {
        app.m_sound = &sound;
        EXPECT_TRUE(EngineBase::Create());
    }

    ~EffectEngineOf() { app.m_sound = nullptr; }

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

using EffectEngine = EffectEngineOf<RecordingEngine>;

//! The engine with a flat terrain and game objects made by the factory; every object and effect
//! sequence goes with the scene
template <class EngineBase>
struct EffectSceneOf : EffectEngineOf<EngineBase>
{
    using Base = EffectEngineOf<EngineBase>;
    using Base::engine;
    using Base::main;
    using Base::GenerateTerrain;
    using Base::Particles;

    EffectSceneOf()
    {
        InitializeRestext();  // the destruction messages' texts
        GenerateTerrain();
        g_id = 0;
    }

    ~EffectSceneOf() { main->DeleteAllObjects(); }

    CObject* Create(ObjectType type, Math::Vector pos = Math::Vector(), float angle = 0.0f)
    {
        CObject* object = CObjectManager::GetInstancePointer()->CreateObject(pos, angle, type, 0.0f);
        EXPECT_NE(object, nullptr) << type;
        return object;
    }

    //! Gives a part (made when missing, hung from part 0) a box model of the half size: 12
    //! triangles around the part's origin
    void GiveBox(CObject* object, int part, Math::Vector half, const std::string& texture = "testmodel.png")
    {
        int rank = object->GetObjectRank(part);
        if (rank == -1)
        {
            rank = engine.CreateObject();
            object->SetObjectRank(part, rank);
            object->SetObjectParent(part, 0);
        }
        std::vector<Gfx::VertexTex2> vertices;
        const float signs[2] = { -1.0f, 1.0f };
        const Math::Point k_uv[4] = { Math::Point(0, 0), Math::Point(1, 0), Math::Point(1, 1), Math::Point(0, 1) };
        for (int axis = 0; axis < 3; ++axis)
        {
            for (float side : signs)
            {
                // Four corners of the face square to the axis, two triangles
                Math::Vector c[4];
                for (int k = 0; k < 4; ++k)
                {
                    float a = (k == 1 || k == 2) ? 1.0f : -1.0f, b = k >= 2 ? 1.0f : -1.0f;
                    float v[3];
                    v[axis] = side;
                    v[(axis + 1) % 3] = a;
                    v[(axis + 2) % 3] = b;
                    c[k] = Math::Vector(v[0] * half.x, v[1] * half.y, v[2] * half.z);
                }
                for (int index : { 0, 1, 2, 0, 2, 3 })
                {
                    Gfx::VertexTex2 vertex;
                    vertex.coord = c[index];
                    vertex.normal = Math::Vector(axis == 0 ? side : 0.0f, axis == 1 ? side : 0.0f,
                                                 axis == 2 ? side : 0.0f);
                    vertex.texCoord = Math::Point(k_uv[index].x, k_uv[index].y);
                    vertices.push_back(vertex);
                }
            }
        }
        int base = engine.CreateBaseObject();
        Gfx::Material material;
        material.diffuse = Gfx::Color(1, 1, 1, 1);
        material.ambient = Gfx::Color(0.5f, 0.5f, 0.5f, 1);
        // Seen from both sides: the faces need no winding of their own.
        engine.AddBaseObjTriangles(base, vertices, Gfx::ENGINE_TRIANGLES, material, Gfx::ENGINE_STATE_TWO_SIDED,
                                   texture, "", Gfx::LOD_CONSTANT, false);
        engine.SetObjectBaseRank(rank, base);
    }

    //! Frames of the mission controller (objects, effect sequences, camera) and the particles
    void Step(float rTime, int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            Event event(EVENT_FRAME);
            event.rTime = rTime;
            main->ProcessEvent(event);
            Particles()->FrameParticle(rTime);
        }
    }

    //! Starts a sequence; null when Create refused it (then it is deleted)
    Gfx::CPyro* Start(Gfx::PyroType type, CObject* object, float force = 1.0f)
    {
        Gfx::CPyro* pyro = new Gfx::CPyro();
        if (pyro->Create(type, object, force))
            return pyro;
        delete pyro;
        return nullptr;
    }

    //! Effect sequences running
    int Pyros()
    {
        int count = 0;
        while (CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_PYRO, count) != nullptr)
            ++count;
        return count;
    }

    //! The object of the id still exists
    bool Exists(int id) { return CObjectManager::GetInstancePointer()->SearchInstance(id) != nullptr; }
};

using EffectScene = EffectSceneOf<RecordingEngine>;
