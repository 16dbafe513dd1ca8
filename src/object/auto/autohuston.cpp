// The automation of the mission-control building.
#include "object/auto/autohuston.h"

#include "graphics/engine/engine.h"
#include "object/auto/autowindow.h"
#include "object/object.h"

#include <cmath>

namespace
{

//! The building's picture in its window
const int ICON_TYPE = 115;

// One row per light; the constructor copies each row into the building's m_lights, which adds the
// live particle's handle.
struct LightPlace
{
    Gfx::ParticleType type;
    Math::Vector offset;   // from the building's position, along the world axes
    float size;
    float period;          // seconds; 0 always lit
    // The dark part comes first in each period. A light of period 1 and dark 0.4 is off from 0 to
    // 0.4 s and lit until 1 s.
    float dark;            // seconds dark in each period
};

// The lights stand on the roof's corners, the towers and the antenna masts; their offsets are not
// turned with the building.
const LightPlace LIGHTS[CAutoHuston::LIGHT_COUNT] = {
    { Gfx::PARTI_13, Math::Vector(13.0f, 34.0f, 30.0f), 4.0f, 1.0f, 0.4f },
    { Gfx::PARTI_13, Math::Vector(-13.0f, 34.0f, 30.0f), 4.0f, 1.0f, 0.4f },
    { Gfx::PARTI_13, Math::Vector(0.0f, 34.0f, 43.0f), 4.0f, 1.0f, 0.4f },
    { Gfx::PARTI_13, Math::Vector(0.0f, 34.0f, 17.0f), 4.0f, 1.0f, 0.4f },
    { Gfx::PARTI_13, Math::Vector(-7.0f, 9.9f, 40.1f), 1.8f, 0.4f, 0.2f },
    { Gfx::PARTI_12, Math::Vector(-7.0f, 7.2f, 34.8f), 0.4f, 0.7f, 0.3f },
    { Gfx::PARTI_12, Math::Vector(-7.0f, 6.5f, 34.3f), 0.4f, 0.7f, 0.3f },
    { Gfx::PARTI_13, Math::Vector(-7.0f, 6.5f, 33.4f), 0.4f, 0.0f, 0.0f },
    { Gfx::PARTI_13, Math::Vector(-7.0f, 6.5f, 33.0f), 0.4f, 1.0f, 0.5f },
    { Gfx::PARTI_12, Math::Vector(-7.0f, 8.5f, 14.0f), 1.2f, 0.8f, 0.2f },
    { Gfx::PARTI_13, Math::Vector(4.0f, 6.0f, 8.6f), 1.0f, 0.9f, 0.7f },
    { Gfx::PARTI_13, Math::Vector(-7.0f, 9.9f, -19.9f), 1.0f, 0.6f, 0.3f },
    { Gfx::PARTI_12, Math::Vector(-7.0f, 7.2f, -25.2f), 0.4f, 0.7f, 0.3f },
    { Gfx::PARTI_12, Math::Vector(-7.0f, 6.5f, -25.7f), 0.4f, 0.0f, 0.0f },
    { Gfx::PARTI_13, Math::Vector(-7.0f, 6.5f, -26.6f), 0.4f, 0.6f, 0.4f },
    { Gfx::PARTI_13, Math::Vector(-7.0f, 6.5f, -27.0f), 0.4f, 0.8f, 0.2f },
    { Gfx::PARTI_12, Math::Vector(-6.5f, 13.5f, -37.0f), 1.0f, 0.0f, 0.0f },
    { Gfx::PARTI_12, Math::Vector(-7.0f, 12.2f, -39.8f), 1.8f, 1.5f, 0.5f },
    { Gfx::PARTI_12, Math::Vector(-7.0f, 8.5f, -47.0f), 0.6f, 0.7f, 0.5f },
};

} // namespace

CAutoHuston::CAutoHuston(CObject* object) : CAuto(object)
{
    Math::Vector pos = object->GetPosition(0);
    for (int i = 0; i < LIGHT_COUNT; ++i)
    {
        m_lights[i].type = LIGHTS[i].type;
        // Worked out once, so the lights do not follow a building that moves later. A building at
        // (100, 20, 50) puts the first light at (113, 54, 80).
        m_lights[i].pos = pos + LIGHTS[i].offset;
        m_lights[i].size = LIGHTS[i].size;
        m_lights[i].period = LIGHTS[i].period;
        m_lights[i].dark = LIGHTS[i].dark;
    }
    m_time = 0.0f;
}

CAutoHuston::~CAutoHuston() = default;

void CAutoHuston::DeleteObject(bool)
{
    // The lights never go out by themselves: they would stay in the air where the building was.
    for (Light& light : m_lights)
    {
        if (light.particle != -1)
            m_particle->DeleteParticle(light.particle);
        // A handle of -1 means no particle, so a second call deletes nothing twice.
        light.particle = -1;
    }
}

// Leaves the lights alone: their particle handles must survive a restart, or the particles already
// lit could no longer be deleted.
void CAutoHuston::Init()
{
    m_time = 0.0f;
    m_phase = 0;
    m_speed = 0.5f;
}

void CAutoHuston::Start(int)
{
}

bool CAutoHuston::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause())
        return true;

    float t = m_time;
    // Both angles come straight from the time, not from the previous angle, so handling several
    // events at the same time does not move the antennas further. Part 2 nods 0.3 rad either way.
    m_object->SetAngleY(1, -t);
    m_object->SetAngleX(2, 0.3f * std::sin(4.0f * t));

    if (event.type != EVENT_FRAME)
        return true;

    m_progress += event.rTime * m_speed;
    for (Light& light : m_lights)
    {
        // The subtraction gives the time within the current period: at t = 2.3 with period 1 and
        // dark 0.4 it is 0.3, so dark; at 2.5 it is 0.5, so lit. The test for 0 must stay first,
        // as it keeps the division away from a period of 0.
        bool dark = light.period != 0.0f && t - light.period * std::trunc(t / light.period) < light.dark;
        if (dark)
        {
            if (light.particle != -1)
                m_particle->DeleteParticle(light.particle);
            light.particle = -1;
        }
        else if (light.particle == -1)
        {
            // Reached only without a particle, so a lit light is created once and not every frame.
            // If the call gives -1, the next lit frame tries again.
            light.particle = m_particle->CreateParticle(light.pos, Math::Vector(), Math::Point(light.size, light.size),
                                                        light.type, 1.0f);
        }
    }
    return true;
}

bool CAutoHuston::Abort()
{
    return true;
}

bool CAutoHuston::CreateInterface(bool select)
{
    return AutoWindow::Build(this, select, [&](Ui::CWindow* window) {
        AutoWindow::TypePicture(window, ICON_TYPE);
    });
}
