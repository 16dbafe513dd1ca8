// Planets: two sets of sky pictures, their drift and their drawing over the background.
#include "graphics/engine/planet.h"

#include "graphics/engine/engine.h"

#include "common/event.h"

#include "math/const.h"

#include <cmath>

namespace Gfx
{

namespace
{

//! Room kept in each set: scenes show a handful of planets
const size_t PLANETS_RESERVED = 10;
//! A negative drift is moved into the positive range by 1000 pi (an even number of half turns,
//! so the picture does not jump)
const float NEGATIVE_DRIFT_OFFSET = 3141.5928f;
//! Width of a planet as a share of its height: square pictures on a 4:3 screen
const float PLANET_ASPECT = 0.75f;
//! Half a texel of a 256-pixel texture: the picture is sampled inside its edges
const float PLANET_UV_INSET = 1.0f / 512.0f;
//! Height of the horizon on the screen, in interface units, for a level view
const float PLANET_HORIZON_Y = 0.4f;

const Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);

int ClampMode(int mode)
{
    return mode < 0 ? 0 : (mode >= CPlanet::SET_COUNT ? CPlanet::SET_COUNT - 1 : mode);
}

//! The angle less its whole turns, the quotient truncated toward zero
float ReduceTurns(float angle)
{
    const float turn = 2.0f * Math::PI;
    return angle - turn * std::trunc(angle / turn);
}

} // namespace

CPlanet::CPlanet(CEngine* engine) : m_engine(engine)
{
    for (std::vector<Planet>& set : m_planets)
        set.reserve(PLANETS_RESERVED);
}

CPlanet::~CPlanet() = default;

void CPlanet::Flush()
{
    for (std::vector<Planet>& set : m_planets)
        set.clear();
    m_planetExist = false;
    m_mode = 0;
    m_time = 0.0f;
}

bool CPlanet::EventProcess(const Event& event)
{
    if (event.type == EVENT_FRAME && !m_engine->GetPause())
        EventFrame(event);
    return true;
}

void CPlanet::EventFrame(const Event& event)
{
    m_time += event.rTime;
    for (Planet& planet : m_planets[m_mode])
    {
        float a = m_time * planet.speed;
        if (a < 0.0f)
            a += NEGATIVE_DRIFT_OFFSET;
        planet.angle.x = planet.start.x + a;
        planet.angle.y = planet.start.y + std::sin(a) * std::sin(planet.dir);
    }
}

void CPlanet::Create(int mode, Math::Point start, float dim, float speed, float dir, const std::string& name,
                     Math::Point uv1, Math::Point uv2, bool transparent)
{
    Planet planet;
    planet.start = start;
    planet.angle = start;
    planet.dim = dim;
    planet.speed = speed;
    planet.dir = dir;
    planet.name = name;
    planet.uv1 = uv1;
    planet.uv2 = uv2;
    planet.transparent = transparent;
    m_planets[ClampMode(mode)].push_back(planet);
    m_planetExist = true;
}

bool CPlanet::PlanetExist()
{
    return m_planetExist;
}

void CPlanet::LoadTexture()
{
    for (const std::vector<Planet>& set : m_planets)
    {
        for (const Planet& planet : set)
            m_engine->LoadTexture(planet.name);
    }
}

void CPlanet::Draw()
{
    CDevice* device = m_engine->GetDevice();
    float eyeDirH = m_engine->GetEyeDirH();
    float eyeDirV = m_engine->GetEyeDirV();
    const Math::Vector normal(0.0f, 0.0f, -1.0f);
    const float e = PLANET_UV_INSET;

    for (const Planet& planet : m_planets[m_mode])
    {
        m_engine->SetTexture(planet.name);
        if (planet.transparent)
            m_engine->SetState(ENGINE_STATE_ALPHA_TEST | ENGINE_STATE_WRAP, WHITE);
        else
            m_engine->SetState(ENGINE_STATE_TEX_BLACK_CLEAR | ENGINE_STATE_WRAP, WHITE);

        // One radian of turn crosses the whole screen.
        float a = ReduceTurns(eyeDirH + planet.angle.x);
        float b = ReduceTurns(eyeDirV + planet.angle.y + Math::PI);
        float width = PLANET_ASPECT * planet.dim;
        float x = a - 0.5f - width / 2.0f;
        float y = (b - Math::PI) * 2.0f / Math::PI + PLANET_HORIZON_Y - 0.5f * planet.dim;

        Vertex quad[4] = {
            { Math::Vector(x, y, 0.0f), normal, Math::Point(planet.uv1.x + e, planet.uv2.y - e) },
            { Math::Vector(x, y + planet.dim, 0.0f), normal, Math::Point(planet.uv1.x + e, planet.uv1.y + e) },
            { Math::Vector(x + width, y, 0.0f), normal, Math::Point(planet.uv2.x - e, planet.uv2.y - e) },
            { Math::Vector(x + width, y + planet.dim, 0.0f), normal, Math::Point(planet.uv2.x - e, planet.uv1.y + e) },
        };
        device->DrawPrimitive(PRIMITIVE_TRIANGLE_STRIP, quad, 4, WHITE);
        m_engine->AddStatisticTriangle(2);
    }
}

void CPlanet::SetMode(int mode)
{
    m_mode = ClampMode(mode);
}

int CPlanet::GetMode()
{
    return m_mode;
}

} // namespace Gfx
