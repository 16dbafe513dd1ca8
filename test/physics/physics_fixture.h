// What the physics tests share: the engine on the recording device with a sound that keeps every
// call, analytic terrains (flat, constant slope, cliff) with water or lava, moving objects with
// the physics values their motions give them, and fixed-step frames.
#pragma once

#include "common/instancemanager.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"
#include "math/const.h"
#include "object/motion/motion.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "level/robotmain.h"
#include "physics/physics.h"
#include "sound/sound.h"

#include "support/engine_fixture.h"
#include "support/terrain_shape.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

//! Plays nothing and keeps every call; channels are numbered from 1 and stay valid until the
//! test expires them (as when the sound gives a channel to another sound)
class CSoundRecorder : public CSoundInterface
{
public:
    struct Call
    {
        std::string op;       //!< "Play", "AddEnvelope", "FlushEnvelope", "Position", "Frequency", "Stop"
        int channel = -1;     //!< the channel operated on, or the one Play returned
        int sound = 0;        //!< Play
        float amplitude = 0;  //!< Play, AddEnvelope
        float frequency = 0;  //!< Play, AddEnvelope, Frequency
        float time = 0;       //!< AddEnvelope
        SoundNext next = SOUND_NEXT_CONTINUE;  //!< AddEnvelope
        bool loop = false;    //!< Play
        Math::Vector pos;     //!< Play, Position
        bool accepted = true; //!< false when the channel was refused
    };

    int Play(Sound sound, const Math::Vector& pos, float amplitude, float frequency, bool loop) override
    {
        Call call;
        call.op = "Play";
        call.sound = sound;
        call.pos = pos;
        call.amplitude = amplitude;
        call.frequency = frequency;
        call.loop = loop;
        call.channel = ++m_lastChannel;
        calls.push_back(call);
        return call.channel;
    }

    bool FlushEnvelope(int channel) override { return Record("FlushEnvelope", channel); }

    bool AddEnvelope(int channel, float amplitude, float frequency, float time, SoundNext next) override
    {
        Call call;
        call.op = "AddEnvelope";
        call.channel = channel;
        call.amplitude = amplitude;
        call.frequency = frequency;
        call.time = time;
        call.next = next;
        call.accepted = Valid(channel);
        calls.push_back(call);
        return call.accepted;
    }

    bool Position(int channel, const Math::Vector& pos) override
    {
        bool accepted = Record("Position", channel);
        calls.back().pos = pos;
        return accepted;
    }

    bool Frequency(int channel, float frequency) override
    {
        bool accepted = Record("Frequency", channel);
        calls.back().frequency = frequency;
        return accepted;
    }

    bool Stop(int channel) override { return Record("Stop", channel); }

    //! The channel went to another sound: every later call with it is refused
    void Expire(int channel) { m_expired.insert(channel); }

    //! The calls of one operation
    std::vector<Call> Of(const std::string& op) const
    {
        std::vector<Call> found;
        for (const Call& c : calls)
        {
            if (c.op == op)
                found.push_back(c);
        }
        return found;
    }

    //! The sounds started, by number
    std::vector<Call> Played(int sound) const
    {
        std::vector<Call> found;
        for (const Call& c : Of("Play"))
        {
            if (c.sound == sound)
                found.push_back(c);
        }
        return found;
    }

    //! The envelope steps queued on a channel since its last flush
    std::vector<Call> Envelope(int channel) const
    {
        std::vector<Call> steps;
        for (const Call& c : calls)
        {
            if (c.channel != channel || !c.accepted)
                continue;
            if (c.op == "FlushEnvelope")
                steps.clear();
            if (c.op == "AddEnvelope")
                steps.push_back(c);
        }
        return steps;
    }

    std::vector<Call> calls;

private:
    bool Valid(int channel) const { return channel > 0 && channel <= m_lastChannel && m_expired.count(channel) == 0; }

    bool Record(const char* op, int channel)
    {
        Call call;
        call.op = op;
        call.channel = channel;
        call.accepted = Valid(channel);
        calls.push_back(call);
        return call.accepted;
    }

    int m_lastChannel = 0;
    std::set<int> m_expired;
};

//! The values a motion gives the physics of its object at creation
struct PhysicsValues
{
    PhysicsType type;
    float speedX[2];       //!< advance, reverse
    float accelX[3];       //!< advance, reverse, brake
    float speedY;          //!< advance and reverse (flying only)
    float accelY[3];       //!< advance, reverse, brake (flying only)
    float terrainForce[2]; //!< x, z
    float terrainSlide[2]; //!< x, z
    float motorAccelZ;
    float turnSpeed;       //!< radians per second
    float turnAccel[3];    //!< advance, reverse, brake
    Character character;
};

//! The physics values of a type as its motion sets them (types without any get none)
inline const PhysicsValues* ValuesOf(ObjectType type)
{
    auto shape = [](float f, float r, float l, float ri, float ground, Math::Vector cell) {
        Character c;
        c.frontDistance = f;
        c.rearDistance = r;
        c.leftDistance = l;
        c.rightDistance = ri;
        c.groundHeight = ground;
        c.cellPosition = cell;
        return c;
    };
    const Math::Vector robotCell(-3.2f, 3.0f, 0.0f);
    static const PhysicsValues wheeled = { PHYSICS_TYPE_GROUND, { 20, 10 }, { 40, 20, 40 }, 0, { 0, 0, 0 }, { 50, 30 },
                                           { 5, 5 }, 20, 2.5132742f, { 8, 8, 12 }, shape(3, 4, 4, 4, 0, robotCell) };
    static const PhysicsValues tracked = { PHYSICS_TYPE_GROUND, { 15, 8 }, { 15, 8, 40 }, 0, { 0, 0, 0 }, { 20, 10 },
                                           { 5, 5 }, 40, 1.5707964f, { 10, 10, 6 }, shape(4, 4, 4.8f, 4.8f, 0, robotCell) };
    static const PhysicsValues legged = { PHYSICS_TYPE_GROUND, { 15, 8 }, { 40, 20, 40 }, 0, { 0, 0, 0 }, { 10, 10 },
                                          { 5, 5 }, 40, 1.5707964f, { 10, 10, 15 }, shape(4, 4, 5, 5, 0, robotCell) };
    static const PhysicsValues winged = { PHYSICS_TYPE_FLYING, { 50, 50 }, { 20, 20, 20 }, 60, { 20, 50, 50 }, { 50, 50 },
                                          { 5, 5 }, 40, 1.2566371f, { 2, 2, 2 }, shape(5, 4, 4.5f, 4.5f, 0, robotCell) };
    static const PhysicsValues heavy = { PHYSICS_TYPE_GROUND, { 10, 5 }, { 10, 5, 40 }, 0, { 0, 0, 0 }, { 20, 10 },
                                         { 5, 5 }, 40, 0.9424779f, { 2, 2, 4 }, shape(5, 5, 6, 6, 0, Math::Vector(-5.8f, 4, 0)) };
    static const PhysicsValues subber = { PHYSICS_TYPE_GROUND, { 15, 10 }, { 20, 10, 40 }, 0, { 0, 0, 0 }, { 20, 10 },
                                          { 5, 5 }, 40, 1.5707964f, { 5, 5, 10 }, shape(4, 4, 4, 4, 0, Math::Vector(-5, 3, 0)) };
    static const PhysicsValues astronaut = { PHYSICS_TYPE_FLYING, { 50, 35 }, { 20, 20, 20 }, 60, { 20, 50, 50 },
                                             { 70, 40 }, { 5, 5 }, 40, 2.5132742f, { 6, 6, 4 },
                                             shape(4, 4, 4, 4, 3.5f, Math::Vector()) };
    static const PhysicsValues technician = { PHYSICS_TYPE_FLYING, { 40, 15 }, { 8, 8, 8 }, 60, { 20, 50, 50 },
                                              { 50, 50 }, { 5, 5 }, 40, 1.8849558f, { 4, 4, 3 },
                                              shape(4, 4, 4, 4, 3.5f, Math::Vector()) };
    static const PhysicsValues ant = { PHYSICS_TYPE_GROUND, { 12, 12 }, { 15, 15, 40 }, 0, { 0, 0, 0 }, { 5, 5 },
                                       { 5, 5 }, 10, 3.1415927f, { 20, 20, 40 }, shape(3, 3, 5, 5, 1.2f, Math::Vector()) };
    static const PhysicsValues wasp = { PHYSICS_TYPE_FLYING, { 50, 50 }, { 20, 20, 20 }, 60, { 20, 50, 50 }, { 10, 10 },
                                        { 5, 5 }, 40, 3.1415927f, { 20, 20, 40 }, shape(3, 3, 5, 5, 2.5f, Math::Vector()) };
    static const PhysicsValues queen = { PHYSICS_TYPE_GROUND, { 8, 8 }, { 10, 10, 40 }, 0, { 0, 0, 0 }, { 30, 20 },
                                         { 5, 5 }, 40, 0.31415927f, { 10, 10, 20 }, shape(10, 10, 20, 20, 3, Math::Vector()) };
    static const PhysicsValues worm = { PHYSICS_TYPE_GROUND, { 3, 3 }, { 10, 10, 40 }, 0, { 0, 0, 0 }, { 5, 5 }, { 5, 5 },
                                        40, 0.62831855f, { 10, 10, 20 }, shape(10, 10, 2, 2, -0.2f, Math::Vector()) };

    int t = type;
    if (t == OBJECT_PRACTICEBOT || (t >= 110 && t <= 143 && t % 10 == 0))
        return &wheeled;
    if (t >= 110 && t <= 143 && t % 10 == 1)
        return &tracked;
    if (t >= 110 && t <= 143 && t % 10 == 3)
        return &legged;
    if (t == OBJECT_WINGEDPRACTICEBOT || (t >= 110 && t <= 143 && t % 10 == 2))
        return &winged;
    if (t >= OBJECT_THUMPER && t <= OBJECT_SHIELDER)
        return &heavy;
    if (t == OBJECT_SUBBER || t == OBJECT_SCRIBBLER)
        return &subber;
    if (t == OBJECT_ME)
        return &astronaut;
    if (t == OBJECT_TECH)
        return &technician;
    if (t == OBJECT_ALIENANT || t == OBJECT_ALIENSPIDER)
        return &ant;
    if (t == OBJECT_ALIENWASP)
        return &wasp;
    if (t == OBJECT_ALIENQUEEN)
        return &queen;
    if (t == OBJECT_ALIENWORM)
        return &worm;
    return nullptr;
}

//! Gives a physics the values of a type, as the type's motion would at creation
inline void ApplyValues(CObject* object, const PhysicsValues& v)
{
    CPhysics* physics = object->GetPhysics();
    physics->SetType(v.type);
    physics->SetLinMotionX(PHYSICS_MODE_ADVANCE_SPEED, v.speedX[0]);
    physics->SetLinMotionX(PHYSICS_MODE_REVERSE_SPEED, v.speedX[1]);
    physics->SetLinMotionX(PHYSICS_MODE_ADVANCE_ACCEL, v.accelX[0]);
    physics->SetLinMotionX(PHYSICS_MODE_REVERSE_ACCEL, v.accelX[1]);
    physics->SetLinMotionX(PHYSICS_MODE_BRAKE_ACCEL, v.accelX[2]);
    physics->SetLinMotionY(PHYSICS_MODE_ADVANCE_SPEED, v.speedY);
    physics->SetLinMotionY(PHYSICS_MODE_REVERSE_SPEED, v.speedY);
    physics->SetLinMotionY(PHYSICS_MODE_ADVANCE_ACCEL, v.accelY[0]);
    physics->SetLinMotionY(PHYSICS_MODE_REVERSE_ACCEL, v.accelY[1]);
    physics->SetLinMotionY(PHYSICS_MODE_BRAKE_ACCEL, v.accelY[2]);
    physics->SetLinMotionX(PHYSICS_MODE_TERRAIN_FORCE, v.terrainForce[0]);
    physics->SetLinMotionZ(PHYSICS_MODE_TERRAIN_FORCE, v.terrainForce[1]);
    physics->SetLinMotionX(PHYSICS_MODE_TERRAIN_SLIDE, v.terrainSlide[0]);
    physics->SetLinMotionZ(PHYSICS_MODE_TERRAIN_SLIDE, v.terrainSlide[1]);
    physics->SetLinMotionZ(PHYSICS_MODE_MOTOR_ACCEL, v.motorAccelZ);
    physics->SetCirMotionY(PHYSICS_MODE_ADVANCE_SPEED, v.turnSpeed);
    physics->SetCirMotionY(PHYSICS_MODE_REVERSE_SPEED, v.turnSpeed);
    physics->SetCirMotionY(PHYSICS_MODE_ADVANCE_ACCEL, v.turnAccel[0]);
    physics->SetCirMotionY(PHYSICS_MODE_REVERSE_ACCEL, v.turnAccel[1]);
    physics->SetCirMotionY(PHYSICS_MODE_BRAKE_ACCEL, v.turnAccel[2]);
    Character character = v.character;
    object->SetCharacter(&character);
}

//! The live particles of the pool of one kind
inline std::vector<Gfx::Particle> LiveParticles(const Gfx::CParticle* particles, Gfx::ParticleType type)
{
    std::vector<Gfx::Particle> found;
    for (int i = 0; i < Gfx::PARTICLE_SLOT_COUNT; ++i)
    {
        const Gfx::Particle& p = particles->GetSlot(i);
        if (p.used && p.type == type)
            found.push_back(p);
    }
    return found;
}

class PhysicsTest : public ::testing::Test
{
protected:
    //! Fixed step of the simulations: 50 frames a second
    static constexpr float STEP = 1.0f / 50.0f;
    //! Side of the test terrain: 64 bricks of 10, the origin in its middle
    static constexpr float TERRAIN_SIDE = 640.0f;

    void SetUp() override
    {
        f.app.m_sound = &sound;
        ASSERT_TRUE(f.Create());
        g_id = 0;
        g_unit = 4.0f;
        terrain = f.main->GetTerrain();
        water = f.engine.GetWater();
        particles = f.engine.GetParticle();
        ASSERT_TRUE(terrain->Generate(4, 4, 10.0f, 500.0f, 1, 0.5f));
        // The eye above the origin, so that every object of a test is in view.
        f.engine.SetViewParams(Math::Vector(0, 100, -100), Math::Vector(0, 0, 0), Math::Vector(0, 1, 0), 0.0f);
    }

    void TearDown() override
    {
        f.main->DeleteAllObjects();
        water->SetLevel(0.0f);
        water->SetLava(false);
        g_unit = 4.0f;
        f.app.m_sound = nullptr;
    }

    //! The ground made of the heights a function gives each grid point (x, z in world units);
    //! the relief only rises from 0, so the heights must not be negative
    void Shape(const std::function<float(float, float)>& height) { TestTerrain::Shape(terrain, height); }

    //! Flat ground at a height
    void Flat(float height) { Shape([height](float, float) { return height; }); }
    //! Ground rising along +x by \a grade per unit, at \a height under x = 0
    void Slope(float grade, float height) { Shape([=](float x, float) { return height + grade * x; }); }
    //! Low ground below x = \a edge and a plateau \a high above it
    void Cliff(float edge, float low, float high)
    {
        Shape([=](float x, float) { return x < edge ? low : high; });
    }

    //! A moving object of the factory with the physics values of its type and its power cell
    //! plugged in (none for the types that need none; none either for a negative energy).
    //! Bangs count once the object has run half a second of frames.
    CObject* Mover(ObjectType type, Math::Vector pos = Math::Vector(), float angle = 0.0f, float energy = 1.0f)
    {
        // Made without power, so that its motion gives it no cell: the test plugs in its own.
        CObject* object = CObjectManager::GetInstancePointer()->CreateObject(pos, angle, type, 0.0f);
        EXPECT_NE(object, nullptr);
        if (object == nullptr)
            return nullptr;
        // The brain sets the motors of every robot in every event (an idle one it holds still):
        // these tests give the motors their commands themselves.
        if (object->GetPhysics() != nullptr)
            object->GetPhysics()->SetBrain(nullptr);
        // Not every motion places its object: the test does.
        object->SetPosition(0, pos);
        object->SetAngleY(0, angle);
        const PhysicsValues* values = ValuesOf(type);
        if (values != nullptr)
            ApplyValues(object, *values);
        if (energy >= 0.0f && NeedsCell(type))
            PlugCell(object, energy);
        return object;
    }

    //! A power cell of that energy in the object's cell slot
    CObject* PlugCell(CObject* object, float energy, float capacity = 1.0f)
    {
        CObject* cell = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, OBJECT_POWERCELL, energy);
        cell->SetCapacity(capacity);
        cell->SetTruck(object);
        object->SetPower(cell);
        return cell;
    }

    static bool NeedsCell(ObjectType type)
    {
        return !(type == OBJECT_ME || type == OBJECT_TECH || type == OBJECT_ALIENQUEEN ||
                 (type >= OBJECT_ALIENANT && type <= OBJECT_ALIENWORM) || type == OBJECT_SCRIBBLER ||
                 type == OBJECT_APOLLOJEEP || type == OBJECT_MISSIONCONTROLLER);
    }

    //! A flying robot in flight at a height above the ground, reactor full
    void Airborne(CObject* object, float y)
    {
        Math::Vector pos = object->GetPosition(0);
        pos.y = y;
        object->SetPosition(0, pos);
        object->GetPhysics()->SetLand(false);
    }

    //! Frames of the object, each of \a step seconds, with the commands (x advance, y climb,
    //! z turn) set before every frame
    void Run(CObject* object, float seconds, Math::Vector command = Math::Vector(), float step = STEP)
    {
        int count = static_cast<int>(seconds / step + 0.5f);
        for (int i = 0; i < count; ++i)
        {
            object->GetPhysics()->SetMotorSpeed(command);
            Frame(object, step);
        }
    }

    static bool Frame(CObject* object, float step = STEP)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = step;
        return object->EventProcess(frame);
    }

    //! Effect sequences started so far (explosions, hits, squashes)
    static int PyroCount()
    {
        int count = 0;
        while (CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_PYRO, count) != nullptr)
            ++count;
        return count;
    }

    //! The live particles of the pool of one kind
    std::vector<Gfx::Particle> Live(Gfx::ParticleType type) const { return LiveParticles(particles, type); }

    //! Every live particle of the pool, counted by kind
    std::map<int, int> LiveKinds() const
    {
        std::map<int, int> kinds;
        for (int i = 0; i < Gfx::PARTICLE_SLOT_COUNT; ++i)
        {
            const Gfx::Particle& p = particles->GetSlot(i);
            if (p.used)
                ++kinds[p.type];
        }
        return kinds;
    }

    CSoundRecorder sound;
    RecordingEngine f;
    Gfx::CTerrain* terrain = nullptr;
    Gfx::CWater* water = nullptr;
    Gfx::CParticle* particles = nullptr;
};
