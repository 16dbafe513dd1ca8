// Motor, reactor and insect sounds: one looping channel for the motor or the reactor shaped by
// envelopes and a frequency that follows speed and slope, a second one for the idle hiss of a
// landed flying robot, and the insects' occasional noises.
#include "physics/physics.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "math/func.h"
#include "math/matrix.h"
#include "object/object.h"
#include "physics/physics_types.h"
#include "sound/sound.h"

#include <algorithm>
#include <cmath>

using namespace PhysicsTypes;

namespace
{

//! The motor sound of a ground robot at work and idling
struct MotorVoice
{
    int sound;             //!< -1 for none
    float fullAmplitude;   //!< at work
    float attack;          //!< seconds to reach the full amplitude
    float idleAmplitude;   //!< idling
};

// The first match wins, so the toy has to come first: it stays silent whatever its type. Callers
// must check for the sound -1 before they play anything.
MotorVoice GetMotorVoice(CObject* object)
{
    int type = object->GetType();
    if (object->GetToy())
        return { -1, 1.0f, 0.1f, 0.0f };
    if (type == OBJECT_SUBBER)
        return { 46, 0.6f, 0.5f, 0.4f };
    if (IsHeavy(type))
        return { 8, 1.0f, 0.7f, 0.9f };
    if (IsTracked(type))
        return { 7, 1.0f, 0.5f, 0.7f };
    if (type == OBJECT_APOLLOJEEP)
        return { 24, 1.0f, 0.5f, 0.0f };
    return { 6, 0.7f, 0.3f, 0.3f };
}

//! A random pitch or delay a + b r
float Spread(float a, float b)
{
    // With r between 0 and 1, Spread(0.4, 0.6) lies between 0.4 and 1.0: the second value is the
    // width of the range, not its end.
    return a + b * Math::Rand();
}

} // namespace

// Sets the caller's handle to -1 at once, while the sound itself still fades and then stops. That
// makes it fit to be called every frame: later calls return at the first test and do not restart
// the fade.
void CPhysics::FadeOut(int& channel, float frequency, float time)
{
    if (channel == -1)
        return;
    m_sound->FlushEnvelope(channel);
    m_sound->AddEnvelope(channel, 0.0f, frequency, time, SOUND_NEXT_STOP);
    channel = -1;
}

// The first part rises to the amplitude, the second holds it for a second and repeats, so the
// sound goes on until its envelope is flushed. A channel that already loops has to be flushed
// before this call.
void CPhysics::LoopEnvelope(int channel, float amplitude, float frequency, float attack)
{
    m_sound->AddEnvelope(channel, amplitude, frequency, attack, SOUND_NEXT_CONTINUE);
    m_sound->AddEnvelope(channel, amplitude, frequency, 1.0f, SOUND_NEXT_LOOP);
}

// Called every frame to keep a loop alive and at the object's position. Returns true when it had
// to start the sound, with the envelope already set, and false when the old one goes on; only then
// does a caller need to change the envelope.
bool CPhysics::KeepLooping(int& channel, int sound, float startFrequency, float amplitude, float frequency,
                           float attack)
{
    Math::Vector pos = m_object->GetPosition(0);
    // A handle whose channel went to another sound is refused: the sound starts again on a
    // fresh channel instead of staying silent for good.
    if (channel != -1 && m_sound->Position(channel, pos))
        return false;

    // Starts at amplitude 0 so that the envelope can fade it in. If no channel is free the handle
    // stays -1 and the next frame tries again.
    channel = m_sound->Play(static_cast<Sound>(sound), pos, 0.0f, startFrequency, true);
    if (channel != -1)
        LoopEnvelope(channel, amplitude, frequency, attack);
    return true;
}

void CPhysics::SoundMotor(float rTime)
{
    m_insectNoiseTimer -= rTime;
    ObjectType type = m_object->GetType();

    if (IsInsect(type))
    {
        // The timer is set only when a noise plays. An insect that is neither hurt nor active lets
        // it run below zero, and so makes its noise at once when it becomes active.
        if (m_insectNoiseTimer > 0.0f)
            return;
        int sound = 37;
        if (type == OBJECT_ALIENANT)
            sound = 34;
        else if (type == OBJECT_ALIENSPIDER)
            sound = 20;
        else if (type == OBJECT_ALIENWASP)
            sound = 35;
        else if (type == OBJECT_ALIENWORM)
            sound = 36;

        // Hurt: a higher, random pitch and a quicker rhythm.
        bool walker = type == OBJECT_ALIENANT || type == OBJECT_ALIENSPIDER;
        bool flier = type == OBJECT_ALIENWASP || type == OBJECT_ALIENWORM;
        // The walkers count as hurt when burning or fixed, the fliers only when they burn and are
        // no longer active. Other insects never do, and have just the normal noise.
        bool hurt = (walker && (m_object->GetBurn() || m_object->GetFixed())) ||
                    (flier && !m_object->GetActif() && m_object->GetBurn());
        Math::Vector pos = m_object->GetPosition(0);
        if (hurt)
        {
            m_sound->Play(static_cast<Sound>(sound), pos, 1.0f, Spread(1.5f, 0.5f), false);
            if (walker)
                m_insectNoiseTimer = Spread(0.4f, 0.6f);
            else
                m_insectNoiseTimer = type == OBJECT_ALIENWASP ? Spread(0.3f, 0.5f) : Spread(0.2f, 0.2f);
        }
        else if (m_object->GetActif())
        {
            m_sound->Play(static_cast<Sound>(sound), pos, 1.0f, 1.0f, false);
            // A moving insect is heard again after 0.4 to 2.9 seconds, one at rest after 1.5 to
            // 5.5.
            m_insectNoiseTimer = m_motor ? Spread(0.4f, 2.5f) : Spread(1.5f, 4.0f);
        }
        return;
    }

    if (m_type == PHYSICS_TYPE_GROUND)
    {
        CObject* power = m_object->GetPower();
        // Three states for ground robots: at work, idling, and off. Idling needs a charged cell
        // and a selected robot, so a robot that is not selected falls silent when it stops.
        if (m_motor && m_object->GetActif())
            SoundMotorFull(rTime, type);
        else if (power != nullptr && power->GetEnergy() != 0.0f && m_object->GetSelect(false))
            SoundMotorSlow(rTime, type);
        else
            SoundMotorStop(rTime, type);
        return;
    }

    if (m_motor && !m_swim && m_object->GetActif() && !m_object->GetDead())
        SoundReactorFull(rTime, type);
    else
        SoundReactorStop(rTime, type);
}

void CPhysics::SoundMotorFull(float rTime, ObjectType type)
{
    const Math::Vector& linReal = m_linMotion.mode[PHYSICS_MODE_REAL_SPEED];
    float turn = m_cirMotion.mode[PHYSICS_MODE_REAL_SPEED].y;
    float slope = m_linMotion.mode[PHYSICS_MODE_TERRAIN_SPEED].x;

    if (IsLegged(type))
    {
        KeepLooping(m_soundChannel, 47, 1.0f, 1.0f, 1.0f, 0.2f);
        // Turning lowers the pitch, more so on the spot. A slope of 10 and a turn of 1 give 1.2 -
        // 0.25 = 0.95 while walking and about 0.87 when standing.
        float c = linReal.x == 0.0f ? turn / 3.0f : turn * 0.25f;
        m_sound->Frequency(m_soundChannel, (slope / 50.0f + 1.0f) - std::fabs(c));
        return;
    }

    MotorVoice voice = GetMotorVoice(m_object);
    // A toy has no motor sound: nothing is asked of the sound at all, every frame.
    if (voice.sound != -1)
    {
        // The effort runs from 0.75 without a command to 1 once the two commands add up to 1; a
        // sum of 0.5 gives 0.875.
        float f = std::min((std::fabs(m_motorSpeed.z) + std::fabs(m_motorSpeed.x)) * 0.25f + 0.75f, 1.0f);
        // The envelope is replaced only on the change from idling to work, not every frame, which
        // would keep restarting the attack. KeepLooping has to come first in the test, as it also
        // moves the sound along.
        if (!KeepLooping(m_soundChannel, voice.sound, 0.5f, voice.fullAmplitude, f, voice.attack) &&
            m_motorSoundIdle)
        {
            m_sound->FlushEnvelope(m_soundChannel);
            LoopEnvelope(m_soundChannel, voice.fullAmplitude, f, voice.attack);
            m_motorSoundIdle = false;
        }
        // Faster when turning, higher uphill, lower downhill.
        m_sound->Frequency(m_soundChannel, (std::fabs(turn / 20.0f) + 1.0f) * (slope / 100.0f + 1.0f) * f);
    }
    // Work shortens the wait for the next idling puff at twice the normal rate, so after a long
    // drive a heavy robot puffs as soon as it idles.
    m_idleNoiseTimer -= 2.0f * rTime;
}

void CPhysics::SoundMotorSlow(float rTime, ObjectType type)
{
    if (IsLegged(type))
    {
        FadeOut(m_soundChannel, 1.0f);
        return;
    }
    if (type == OBJECT_APOLLOJEEP)
    {
        FadeOut(m_soundChannel, 0.5f);
        return;
    }

    MotorVoice voice = GetMotorVoice(m_object);
    // The counterpart of SoundMotorFull: the same sound goes on, quieter and at pitch 0.5. The
    // flag makes the change happen once and not in every idle frame.
    if (voice.sound != -1 && !KeepLooping(m_soundChannel, voice.sound, 0.25f, voice.idleAmplitude, 0.5f, 0.2f) &&
        !m_motorSoundIdle)
    {
        m_sound->FlushEnvelope(m_soundChannel);
        LoopEnvelope(m_soundChannel, voice.idleAmplitude, 0.5f, 0.3f);
        m_motorSoundIdle = true;
    }

    if (!IsHeavy(type))
        return;
    // The heavy robots puff exhaust while idling.
    m_idleNoiseTimer -= rTime;
    if (m_idleNoiseTimer > 0.0f)
        return;
    m_sound->Play(static_cast<Sound>(39), m_object->GetPosition(0), 1.0f, 1.0f, false);
    // The next puff follows after 4 to 8 seconds of idling, or sooner if the robot works or is
    // switched off in between.
    m_idleNoiseTimer = Spread(4.0f, 4.0f);
    int count = static_cast<int>(m_engine->GetParticleDensity() * 10.0f);
    Math::Matrix* world = m_object->GetWorldMatrix(0);
    for (int i = 0; i < count; ++i)
    {
        Math::Vector pos = ToWorld(Math::Vector(4.0f * Math::Rand() - 5.0f, 2.0f, 2.0f * (Math::Rand() - 0.5f)));
        Math::Vector speed(-4.0f * Math::Rand(), -3.0f * Math::Rand(), 6.0f * (Math::Rand() - 0.5f));
        // The speed is a direction, so it is only rotated; ToWorld would add the robot's position
        // to it.
        speed = Math::TransformDirection(*world, speed);
        float size = 1.0f + Math::Rand();
        CreateParticle(pos, speed, size, size, Gfx::PARTI_3, 2.0f, 0.0f, 1.0f);
    }
}

void CPhysics::SoundMotorStop(float rTime, ObjectType type)
{
    if (IsLegged(type))
    {
        FadeOut(m_soundChannel, 1.0f);
        return;
    }
    FadeOut(m_soundChannel, 0.5f);
    m_idleNoiseTimer -= 2.0f * rTime;
}

void CPhysics::SoundReactorFull(float, ObjectType type)
{
    // The hiss and the reactor have separate channels, so the hiss can fade out while the reactor
    // is already starting.
    FadeOut(m_soundChannelIdle, 1.0f);

    const Math::Vector& linReal = m_linMotion.mode[PHYSICS_MODE_REAL_SPEED];
    float turn = m_cirMotion.mode[PHYSICS_MODE_REAL_SPEED].y;
    bool person = IsPerson(type);
    if (m_reactorRange > 0.0f)
    {
        KeepLooping(m_soundChannel, person ? 3 : 4, 1.0f, 1.0f, 1.0f, 0.6f);
        // The pitch rises with the turn and with the climb: a turn of 1 while rising at 10 gives
        // 1.2 * 1.1 = 1.32, and falling lowers it.
        m_sound->Frequency(m_soundChannel, (std::fabs(turn / 5.0f) + 1.0f) * (linReal.y / 100.0f + 1.0f));
        return;
    }

    // The empty reactor falls silent and sputters.
    FadeOut(m_soundChannel, 1.0f, 1.0f);
    // For a person this is the same point at the back from which MotorParticle lets the jet flame
    // out.
    float dx = person ? -1.6f : 0.0f;
    float dy = person ? -0.5f : -1.0f;
    // A burst of sound, camera effect and five large puffs comes every 0.1 to 0.4 seconds. The
    // frames in between add one smaller puff each, so the smoke does not break off.
    if (m_time >= m_nextSputter)
    {
        Math::Vector pos = m_object->GetPosition(0);
        m_sound->Play(static_cast<Sound>(71), pos, 1.0f, Spread(1.0f, 0.5f), false);
        m_camera->StartEffect(Gfx::CAM_EFFECT_REACTOR, pos, 1.0f);
        for (int i = 0; i < 5; ++i)
        {
            Math::Vector start = ToWorld(Math::Vector(2.0f * (Math::Rand() - 0.5f) + dx, dy, 2.0f * (Math::Rand() - 0.5f)));
            Math::Vector speed(5.0f * (Math::Rand() - 0.5f), -(4.0f + 4.0f * Math::Rand()), 5.0f * (Math::Rand() - 0.5f));
            float size = 2.0f + Math::Rand();
            CreateParticle(start, speed, size, size, Gfx::PARTI_26, 2.0f, 0.0f, 0.1f);
        }
        m_nextSputter = m_time + Spread(0.1f, 0.3f);
    }
    else
    {
        Math::Vector start = ToWorld(Math::Vector(Math::Rand() - 0.5f + dx, dy, Math::Rand() - 0.5f));
        Math::Vector speed(2.0f * (Math::Rand() - 0.5f), -(4.0f + 4.0f * Math::Rand()), 2.0f * (Math::Rand() - 0.5f));
        float size = 0.7f + 0.4f * Math::Rand();
        CreateParticle(start, speed, size, size, Gfx::PARTI_26, 2.0f, 0.0f, 0.1f);
    }
}

void CPhysics::SoundReactorStop(float, ObjectType type)
{
    // Runs on every call, but does something only the first time, as FadeOut then clears the
    // handle.
    FadeOut(m_soundChannel, 1.0f, 1.0f);

    CObject* power = m_object->GetPower();
    bool charged = power != nullptr && power->GetEnergy() != 0.0f;
    bool moving = m_motorSpeed.x != 0.0f || m_cirMotion.mode[PHYSICS_MODE_REAL_SPEED].y != 0.0f;
    // The hiss needs a charged cell and a robot that is driven or turning. A person has none, so
    // the fade below is all that is left for him.
    if (!IsPerson(type) && charged && moving)
        KeepLooping(m_soundChannelIdle, 32, 1.0f, 0.5f, 1.0f, 0.3f);
    else
        FadeOut(m_soundChannelIdle, 1.0f);
}
