// The space ship's dust, smoke, exhaust and engine glow.
#include "object/auto/autobase.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "math/const.h"
#include "math/func.h"
#include "math/matrix.h"
#include "object/object.h"

#include <cmath>
#include <cstdlib>

namespace
{

// These values must match the numbering of m_phase, which runs from 1 to 17. Only the phases
// listed here get special treatment below.
const int PHASE_LAND = 3;
const int PHASE_SETTLE = 4;
const int PHASE_ENGINES = 10;
const int PHASE_LIFT_OFF = 11;
const int PHASE_TRANSIT = 17;

//! The eight engines in the hull's frame, where the glow and the transit exhaust burn
const Math::Vector ENGINES[8] = {
    Math::Vector(42.0f, 0.0f, 17.0f),  Math::Vector(17.0f, 0.0f, 42.0f),  Math::Vector(42.0f, 0.0f, -17.0f),
    Math::Vector(17.0f, 0.0f, -42.0f), Math::Vector(-42.0f, 0.0f, 17.0f), Math::Vector(-17.0f, 0.0f, 42.0f),
    Math::Vector(-42.0f, 0.0f, -17.0f), Math::Vector(-17.0f, 0.0f, -42.0f),
};
//! The glow hangs this far below the engines
const float GLOW_DROP = -2.0f;
//! The main engine's nozzle above the hull's origin
const Math::Vector NOZZLE(0.0f, 6.0f, 0.0f);

// The argument is the full width, centred on zero: Spread(10) gives offsets from -5 to 5.
float Spread(float width)
{
    return width * (Math::Rand() - 0.5f);
}

} // namespace

// The ring is centred on home, not on the ship's present position, and its particles start without
// speed. A height above zero selects the roof variant, which also changes how the life is drawn.
void CAutoBase::Ring(int count, float radius, float height, float size, float duration, bool doorSectors)
{
    // The dust on the ground lasts 1.5 to 3.5 s, the bigger the longer; the puffs on the roof
    // last 1 to 2 s and drift less.
    const bool roof = height > 0.0f;
    // At density 0.5 a count of 50 gives 25 particles; a density of 0 gives none.
    int total = static_cast<int>(std::lround(count * m_engine->GetParticleDensity()));
    for (int i = 0; i < total; ++i)
    {
        // In door mode this angle is replaced by a multiple of 45 degrees plus or minus 10. Door 1
        // then covers 35 to 55 degrees, which leaves 25 degrees without dust before the next door.
        float a = Math::Rand() * 2.0f * Math::PI;
        // The door ring's dust comes out of the eight doors.
        if (doorSectors)
            a = (std::rand() % 8) * 45.0f * Math::DEG_TO_RAD + Spread(20.0f) * Math::DEG_TO_RAD;
        Math::Vector pos = m_pos + Math::Vector(radius * std::cos(a), height, radius * std::sin(a));
        // The same random number sets the size and, on the ground, the life. With size 10 and r =
        // 0.5 the side is 15 and the life is one second above the duration.
        float r = Math::Rand();
        float side = size + size * r;
        float life = roof ? duration + Math::Rand() : duration + 2.0f * r;
        m_particle->CreateParticle(pos, Math::Vector(), Math::Point(side, side), Gfx::PARTI_6, life, 0.0f,
                                   roof ? 1.0f : 2.0f);
    }
}

// All phases share one timer, and a call emits at most one burst however much time has passed. The
// shape of the burst follows from m_phase and m_progress.
void CAutoBase::PhaseParticles()
{
    const float interval = m_phase == PHASE_ENGINES ? 0.05f : 0.1f;
    if (m_lastParticle + m_engine->ParticleAdapt(interval) > m_time)
        return;
    m_lastParticle = m_time;

    // The exhaust starts from the moving ship, while the ground dust below uses m_pos and so stays
    // at the landing place.
    const Math::Vector ship = m_object->GetPosition(0);
    const float p = m_progress;

    if (m_phase == PHASE_LAND)
    {
        float a = Math::Rand() * 2.0f * Math::PI;
        // The dust grows as the ship comes down. At progress 0.03 the side is at most 0.9 and
        // nothing is created; at 0.1 it is 1.5 to 3.
        float side = (15.0f + 15.0f * Math::Rand()) * p;
        if (side >= 1.0f)
        {
            Math::Vector pos = m_pos + Math::Vector(Spread(10.0f), 0.0f, Spread(10.0f));
            Math::Vector speed = Math::Vector(std::cos(a), 0.0f, std::sin(a)) * (50.0f * p);
            m_particle->CreateParticle(pos, speed, Math::Point(side, side), Gfx::PARTI_6, 2.0f, 0.0f, 2.0f);
        }

        Math::Vector pos = ship + NOZZLE;
        float h = m_terrain != nullptr ? m_terrain->GetHeightToFloor(pos) : pos.y;
        // The jet widens and slows near the ground. At height 300, f is 30 and g is 2: up to 15
        // sideways and 80 to 160 downwards. At height 0 they are 80 and 1: up to 40 sideways and
        // 40 to 80 downwards.
        float f = 80.0f - 50.0f * h / 300.0f;
        float g = 1.0f + h / 300.0f;
        Math::Vector speed(f * (Math::Rand() - 0.5f), -40.0f * g * (1.0f + Math::Rand()), f * (Math::Rand() - 0.5f));
        float exhaust = 2.0f + 2.0f * Math::Rand();
        m_particle->CreateParticle(pos, speed, Math::Point(exhaust, exhaust), Gfx::PARTI_7, 2.0f, 10.0f, 2.0f);
    }

    // The smoke starts in the last fifth of the landing and goes on while the ship settles, so
    // there is no gap at the change of phase.
    if (m_phase == PHASE_SETTLE || (m_phase == PHASE_LAND && p > 0.8f))
    {
        Math::Vector pos = m_pos + Math::Vector(Spread(8.0f), 3.0f, Spread(8.0f));
        Math::Vector speed(Spread(8.0f), 0.0f, Spread(8.0f));
        float side = 4.0f + 4.0f * Math::Rand();
        m_particle->CreateParticle(pos, speed, Math::Point(side, side), Gfx::PARTI_28, 4.0f, 0.0f, 2.0f);
    }

    if (m_phase == PHASE_ENGINES)
    {
        // Sideways speed reaches 80 but downward speed only 10 to 20, so the exhaust spills out
        // flat under the standing ship.
        Math::Vector speed(Spread(160.0f), -(10.0f + 10.0f * Math::Rand()), Spread(160.0f));
        float side = 2.0f + 2.0f * Math::Rand();
        m_particle->CreateParticle(ship + NOZZLE, speed, Math::Point(side, side), Gfx::PARTI_7, 2.0f, 10.0f, 2.0f);
    }

    if (m_phase == PHASE_LIFT_OFF)
    {
        float a = Math::Rand() * 2.0f * Math::PI;
        // The reverse of the landing: the dust fades as the ship climbs, from a side of 10 to 20
        // at the start to 1 to 2 at progress 0.9.
        float side = (1.0f - p) * (10.0f + 10.0f * Math::Rand());
        if (side >= 1.0f)
        {
            Math::Vector pos = m_pos + Math::Vector(Spread(10.0f), 0.0f, Spread(10.0f));
            Math::Vector speed = Math::Vector(std::cos(a), 0.0f, std::sin(a)) * (50.0f * (1.0f - p));
            m_particle->CreateParticle(pos, speed, Math::Point(side, side), Gfx::PARTI_6, 2.0f, 0.0f, 2.0f);
        }

        // The jet strengthens with the climb: downward speed goes from 5 to 10 at the start to 155
        // to 310 at the end, and particle size from 2 to 4 up to 14 to 28.
        float f = 150.0f * p + 5.0f;
        float g = 12.0f * p + 2.0f;
        Math::Vector speed(Spread(40.0f), -(f + f * Math::Rand()), Spread(40.0f));
        float exhaust = g + g * Math::Rand();
        m_particle->CreateParticle(ship + NOZZLE, speed, Math::Point(exhaust, exhaust), Gfx::PARTI_7, 2.0f, 10.0f,
                                   2.0f);

        // The smoke column narrows from 20 to 5 sideways. It leaves the ship itself and lasts 10
        // seconds, so it marks the path of the climb.
        float spread = 4.0f - 3.0f * p;
        speed = Math::Vector(spread * Spread(10.0f), 0.0f, spread * Spread(10.0f));
        float smoke = 20.0f + 20.0f * Math::Rand();
        m_particle->CreateParticle(ship + Math::Vector(0.0f, 3.0f, 0.0f), speed, Math::Point(smoke, smoke),
                                   Gfx::PARTI_28, 10.0f, 0.0f, 2.0f);
    }
}

// The handles are kept in m_glow because MotorParticles moves these particles during a transit.
// This must therefore run before the first transit exhaust.
void CAutoBase::CreateGlow()
{
    Math::Matrix* matrix = m_object->GetWorldMatrix(0);
    for (int i = 0; i < 8; ++i)
    {
        // The drop is added in the hull's frame before the transform, so the glow stays under its
        // engine when the hull tilts.
        Math::Vector pos = Math::Transform(*matrix, ENGINES[i] + Math::Vector(0.0f, GLOW_DROP, 0.0f));
        m_glow[i] = m_particle->CreateParticle(pos, Math::Vector(), Math::Point(10.0f, 10.0f), Gfx::PARTI_90, 16.0f);
    }
}

// This has its own timer, apart from the one of PhaseParticles, so the two effects do not hold
// each other back.
void CAutoBase::MotorParticles(const Event& event, const Math::Vector& before)
{
    if (m_lastMotorParticle + m_engine->ParticleAdapt(0.02f) > m_time)
        return;
    m_lastMotorParticle = m_time;

    const bool transit = m_phase == PHASE_TRANSIT;
    Math::Vector moved = m_object->GetPosition(0) - before;
    // The travel is read along x in a transit and along y otherwise. A frame of zero duration
    // counts as no motion, which avoids a division by zero.
    float v = event.rTime == 0.0f ? 0.0f : (transit ? moved.x : moved.y) / event.rTime;
    if (v < 0.0f)
        v *= 1.5f;

    Math::Matrix* matrix = m_object->GetWorldMatrix(0);
    // The exhaust partly follows the ship. Sinking 0.5 in 0.05 s gives v = -10, raised to -15
    // above, so the particle leaves at -20 to -26.
    Math::Vector speed(Spread(4.0f), 0.8f * v - (8.0f + 6.0f * Math::Rand()), Spread(4.0f));
    // The speed turns with the hull, without its position.
    speed = Math::Transform(*matrix, speed) - Math::Transform(*matrix, Math::Vector());
    float side = 4.0f + 4.0f * Math::Rand();
    m_particle->CreateParticle(Math::Transform(*matrix, NOZZLE), speed, Math::Point(side, side), Gfx::PARTI_124, 3.0f);

    if (!transit)
        return;
    m_particle->CreateParticle(Math::Transform(*matrix, Math::Vector(Spread(2.0f), 7.0f, Spread(2.0f))), Math::Vector(),
                               Math::Point(12.0f, 12.0f), Gfx::PARTI_7, 1.0f);
    for (const Math::Vector& engine : ENGINES)
    {
        Math::Vector pos = Math::Transform(*matrix, engine + Math::Vector(Spread(2.0f), 0.0f, Spread(2.0f)));
        m_particle->CreateParticle(pos, Math::Vector(), Math::Point(4.0f, 4.0f), Gfx::PARTI_7, 0.5f);
    }
    // The particles made by CreateGlow are moved, not replaced, with the same offset as at their
    // creation so that they do not jump.
    for (int i = 0; i < 8; ++i)
        m_particle->SetPosition(m_glow[i], Math::Transform(*matrix, ENGINES[i] + Math::Vector(0.0f, GLOW_DROP, 0.0f)));
}
