// The fire task.
#include "object/task/taskfire.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "math/func.h"
#include "math/matrix.h"
#include "object/object.h"
#include "object/task/tasksound.h"
#include "physics/physics.h"

#include <cmath>

namespace
{

//! What tells the weapons apart besides their shots
struct WeaponRecord
{
    CTaskFire::Weapon weapon;
    // The drain is divided by the capacity of the cell, so a cell of capacity 2 loses its level
    // half as fast.
    float energyPerSecond;  //!< drawn from a cell of capacity 1
    float defaultTime;      //!< s, for a firing time of none
    int sound;              //!< the looping sound; -1: the phazer's shot sounds instead
};

// Over its default 2 s the cannon draws 0.2 from a cell of capacity 1, so with the reserve it
// needs a level of at least 0.25 to start.
const WeaponRecord CANNON = { CTaskFire::Weapon::CANNON, 0.1f, 2.0f, 25 };
const WeaponRecord ORGANIC = { CTaskFire::Weapon::ORGANIC, 0.04f, 2.0f, 49 };
const WeaponRecord PHAZER = { CTaskFire::Weapon::PHAZER, 1.0f / 6.0f, 1.2f, -1 };

//! The weapon of a type, or null for a robot without one
const WeaponRecord* WeaponOf(ObjectType type)
{
    // Both ranges rely on the order of the types in the enumeration, so a type added between their
    // ends gets that weapon too.
    if (type >= OBJECT_WHEELEDSHOOTER && type <= OBJECT_LEGGEDSHOOTER)
        return &CANNON;
    if (type >= OBJECT_WHEELEDORGASHOOTER && type <= OBJECT_LEGGEDORGASHOOTER)
        return &ORGANIC;
    if (type == OBJECT_PHAZERSHOOTER)
        return &PHAZER;
    return nullptr;
}

//! Energy the cell must hold beyond the whole firing, so that a robot never fires itself flat
const float ENERGY_RESERVE = 0.05f;
//! Shortest game time between two bursts, s
const float BURST_INTERVAL = 0.05f;
//! The recoil's full tilt: 0.04 pi (7.2 degrees)
const float RECOIL_ANGLE = 0.12566371f;
//! How long the looping sound takes to die away after the firing, s
const float SOUND_FADE = 0.5f;
//! The phazer's shot sound, and the random pause between two of them, s
const int PHAZER_SHOT_SOUND = 78;
const float PHAZER_SOUND_PAUSE = 0.4f;

//! r - 0.5: a fresh random number centred on 0
float Centred()
{
    return Math::Rand() - 0.5f;
}

} // namespace

CTaskFire::CTaskFire(CObject* object) : CTaskTimed(object)
{
}

CTaskFire::~CTaskFire()
{
    // Covers a task deleted while it is still firing, whose looping sound would otherwise have
    // nobody to end it.
    TaskSound::FadeOut(m_sound, m_soundChannel, 0.0f, 1.0f, 1.0f);
}

Error CTaskFire::Start(float delay)
{
    // Stays set on each refusal below and is cleared only once the energy check has passed.
    m_error = true;
    const WeaponRecord* weapon = WeaponOf(m_object->GetType());
    if (weapon == nullptr)
        return ERR_FIRE_WRONG_BOT;
    m_weapon = weapon->weapon;
    m_energyPerSecond = weapon->energyPerSecond;

    // A time of none, below none or without end would fire for ever: the weapon's own time.
    if (!(delay > 0.0f) || !std::isfinite(delay))
        delay = weapon->defaultTime;
    // The time is finite and above 0 here. The negated comparison also catches NaN, which a plain
    // "delay <= 0" would let through, and the division for m_speed depends on it.
    m_fireTime = delay;

    CObject* power = m_object->GetPower();
    if (power == nullptr)
        return ERR_FIRE_LOW_ENERGY;
    // The whole firing is paid for in advance on paper: the phazer's default 1.2 s costs 0.2 at
    // capacity 1, so a level under 0.25 is refused. Nothing is drawn yet; EventProcess does that
    // frame by frame.
    if (m_energyPerSecond * m_fireTime / power->GetCapacity() + ENERGY_RESERVE > power->GetEnergy())
        return ERR_FIRE_LOW_ENERGY;

    m_progress = 0.0f;
    m_time = 0.0f;
    m_lastBurst = 0.0f;
    m_soundCountdown = 0.0f;
    m_error = false;
    // Progress per second: a firing of 2 s advances by 0.5 each second and reaches 1 at its end.
    m_speed = 1.0f / m_fireTime;

    if (weapon->sound != -1)
    {
        // The first step holds the sound for the length of the firing and the second lets it die
        // away, so a firing that runs its course needs no further sound commands.
        m_soundChannel = TaskSound::Play(m_sound, weapon->sound, m_object->GetPosition(0), 1.0f, 1.0f, true,
                                         { { 1.0f, 1.0f, m_fireTime, SOUND_NEXT_CONTINUE },
                                           { 0.0f, 1.0f, SOUND_FADE, SOUND_NEXT_STOP } });
    }
    return ERR_OK;
}

bool CTaskFire::EventProcess(const Event& event)
{
    if (!Advance(event))
        return true;
    m_soundCountdown -= event.rTime;

    // A cell taken away during the firing stops the drain; the firing goes on to its end.
    CObject* power = m_object->GetPower();
    // The drain follows the frame time and not the bursts, so the cost of a firing does not depend
    // on the frame rate.
    if (power != nullptr)
        power->SetEnergy(power->GetEnergy() - m_energyPerSecond * event.rTime / power->GetCapacity());

    // At most 20 bursts a second. A frame longer than the interval still gives a single burst,
    // since the time is set to now and missed bursts are not made up.
    if (m_time >= m_lastBurst + BURST_INTERVAL)
    {
        m_lastBurst = m_time;
        Burst();
        Recoil();
    }

    if (m_weapon == Weapon::PHAZER && m_soundCountdown <= 0.0f)
    {
        // The next shot sounds 0.4 to 0.8 s later. The countdown starts at 0, so the first one
        // sounds on the first working frame.
        m_soundCountdown = PHAZER_SOUND_PAUSE + PHAZER_SOUND_PAUSE * Math::Rand();
        TaskSound::Play(m_sound, PHAZER_SHOT_SOUND, m_object->GetPosition(0), 1.0f, 1.0f, false);
    }
    return true;
}

// Passes on whatever Pending reports until it gives ERR_OK; only then is the robot set upright and
// the task ended.
Error CTaskFire::IsEnded()
{
    Error pending = Pending();
    if (pending != ERR_OK)
        return pending;
    Abort();
    return ERR_STOP;
}

bool CTaskFire::Abort()
{
    // Recoil leaves a tilt and vibrations on the object, and they would stay after the last burst
    // if they were not zeroed here.
    m_object->SetInclinaison(Math::Vector());
    m_object->SetCirVibration(Math::Vector());
    m_object->SetLinVibration(Math::Vector());
    TaskSound::FadeOut(m_sound, m_soundChannel, 0.0f, 1.0f, 1.0f);
    return true;
}

// Bursts -----------------------------------------------------------------------------------------

Math::Vector CTaskFire::PartPoint(int part, const Math::Vector& point)
{
    return Math::Transform(*m_object->GetWorldMatrix(part), point);
}

void CTaskFire::Burst()
{
    // Stays zero for an object without physics, whose shots then get only the speed of the weapon.
    Math::Vector realSpeed;
    if (m_physics != nullptr)
        realSpeed = m_physics->GetLinMotion(PHYSICS_MODE_REAL_SPEED);

    switch (m_weapon)
    {
    case Weapon::CANNON: CannonBurst(realSpeed); break;
    case Weapon::ORGANIC: OrganicBurst(realSpeed); break;
    case Weapon::PHAZER: PhazerBurst(); break;
    }
}

void CTaskFire::CannonBurst(const Math::Vector& realSpeed)
{
    const int gun = 1;
    for (int i = 0; i < 3; ++i)
    {
        Math::Vector pos = PartPoint(gun, Math::Vector(3.0f, 1.0f + Centred(), Centred()));
        // The target is turned into world space as a point and the muzzle is subtracted, which
        // leaves a direction that follows the gun. The muzzle's own offset of 3 comes off too, so
        // a robot at rest fires at about 197 forward.
        Math::Vector speed = PartPoint(gun, Math::Vector(200.0f + realSpeed.x + Centred() * 3.0f,
                                                         realSpeed.y + Centred() * 6.0f,
                                                         realSpeed.z + Centred() * 6.0f)) - pos;
        float size = 0.7f + 0.7f * Math::Rand();
        int shot = m_particle->CreateParticle(pos, speed, Math::Point(size, size), Gfx::PARTI_18, 0.8f, 0.0f, 0.0f, 0);
        // Ties the shot to the robot that fired it.
        m_particle->SetObjectFather(shot, m_object);
    }

    // The second kind of particle leaves the rear of the gun, and only after 30% of the firing:
    // from 0.6 s on in a firing of 2 s.
    if (m_progress > 0.3f)
    {
        Math::Vector pos = PartPoint(gun, Math::Vector(-1.0f, 1.0f + Centred() * 0.4f, Centred() * 0.4f));
        Math::Vector speed = PartPoint(gun, Math::Vector(Centred() * 2.0f - 4.0f, (Math::Rand() - 0.2f) * 4.0f,
                                                         Centred() * 4.0f)) - pos;
        float size = 1.2f + 1.2f * Math::Rand();
        m_particle->CreateParticle(pos, speed, Math::Point(size, size), Gfx::PARTI_6, 2.0f, 0.0f, 0.0f, 0);
    }
}

void CTaskFire::OrganicBurst(const Math::Vector& realSpeed)
{
    const int gun = 1;
    // Twice as many shots as the cannon per burst, smaller and spread wider, all from one fixed
    // point.
    for (int i = 0; i < 6; ++i)
    {
        Math::Vector pos = PartPoint(gun, Math::Vector(0.0f, 2.5f, 0.0f));
        Math::Vector speed = PartPoint(gun, Math::Vector(200.0f + realSpeed.x + Centred() * 10.0f,
                                                         realSpeed.y + Centred() * 20.0f,
                                                         realSpeed.z + Centred() * 30.0f)) - pos;
        float size = 0.5f + 0.5f * Math::Rand();
        int shot = m_particle->CreateParticle(pos, speed, Math::Point(size, size), Gfx::PARTI_21, 0.8f, 0.0f, 0.0f, 0);
        m_particle->SetObjectFather(shot, m_object);
    }
}

void CTaskFire::PhazerBurst()
{
    const int emitter = 2;
    for (int k = 0; k < 4; ++k)
    {
        // Each shot starts from a random point of a 3 by 3 grid: indices 0 to 2 become offsets of
        // -1.5, 0 or 1.5 on both axes.
        Math::Vector origin(4.0f, (Math::RandIndex(3) - 1) * 1.5f, (Math::RandIndex(3) - 1) * 1.5f);
        Math::Vector pos = PartPoint(emitter, origin);

        Math::Vector speed = PartPoint(emitter, Math::Vector(200.0f + Centred() * 6.0f, Centred() * 12.0f,
                                                             Centred() * 12.0f)) - pos;
        int trail = m_particle->CreateTrack(pos, speed, Math::Point(1.0f, 1.0f), Gfx::PARTI_78, 2.0f, 200.0f, 0.5f, 1.0f);
        m_particle->SetObjectFather(trail, m_object);

        speed = PartPoint(emitter, Math::Vector(5.0f + Centred(), Centred() * 2.0f, Centred() * 2.0f)) - pos;
        // Added after the change to world space, so this push is straight up however the emitter
        // is turned.
        speed.y += 5.0f;
        m_particle->CreateParticle(pos, speed, Math::Point(2.0f, 2.0f), Gfx::PARTI_27, 2.0f, 0.0f, 0.5f, 0);
    }
}

void CTaskFire::Recoil()
{
    // The tilt grows over the first tenth of the firing, holds, and fades over the last tenth. At
    // progress 0.05 it is half of the full angle, and at 0.95 half again.
    float tilt = RECOIL_ANGLE;
    if (m_progress < 0.1f)
        tilt = 10.0f * m_progress * RECOIL_ANGLE;
    else if (m_progress >= 0.9f)
        tilt = (1.0f - 10.0f * (m_progress - 0.9f)) * RECOIL_ANGLE;
    m_object->SetInclinaison(Math::Vector(0.0f, 0.0f, tilt));
    m_object->SetCirVibration(Math::Vector(Centred() * 0.01f, Centred() * 0.02f, Centred() * 0.02f));
    m_object->SetLinVibration(Math::Vector(Centred() * 0.2f, Centred() * 0.05f, Centred() * 0.2f));
}
