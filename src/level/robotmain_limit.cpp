// The mission controller: rings on the ground (ranges, drop zones), the scene's lights and spot
// lights, the recolouring of textures after a scene and the thinning out of its decorations.
#include "level/robotmain.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "math/const.h"
#include "object/object.h"
#include "object/object_build_light.h"
#include "object/task/buildsite.h"

#include <algorithm>
#include <cmath>

void CRobotMain::SetShowLimit(int slot, Gfx::ParticleType type, CObject* object, Math::Vector center, float radius,
                              float duration)
{
    FlushShowLimit(slot);
    if (radius <= 0.0f)
        return;

    // Small rings are dense and fine, large ones sparse and coarse.
    float spacing = radius <= 50.0f ? 2.5f : 10.0f;
    float size = radius <= 50.0f ? 0.3f : 1.5f;

    ShowLimit& ring = m_showLimit[slot];
    ring.used = true;
    ring.pos = center;
    ring.radius = radius;
    ring.link = object;
    ring.duration = duration;
    ring.time = 0.0f;
    ring.total = std::min(static_cast<int>(2.0f * Math::PI * radius / spacing), SHOW_LIMIT_PARTICLES);
    for (int i = 0; i < ring.total; ++i)
    {
        ring.parti[i] = m_engine->GetParticle()->CreateParticle(center, Math::Vector(), Math::Point(size, size), type,
                                                                duration, 0.0f, 1.0f, 0);
    }
}

void CRobotMain::AdjustShowLimit(int slot, Math::Vector center)
{
    m_showLimit[slot].pos = center;
}

void CRobotMain::FlushShowLimit(int slot)
{
    ShowLimit& ring = m_showLimit[slot];
    CObject* link = ring.link;
    ring.link = nullptr;
    for (int i = 0; i < ring.total; ++i)
    {
        if (ring.parti[i] != -1)
            m_engine->GetParticle()->DeleteParticle(ring.parti[i]);
        ring.parti[i] = -1;
    }
    ring.total = 0;
    ring.used = false;
    if (link != nullptr)
        link->StopShowLimit();
}

void CRobotMain::FrameShowLimit(float rTime)
{
    if (m_engine->GetPause())
        return;
    for (int slot = 0; slot < SHOW_LIMIT_SLOTS; ++slot)
    {
        ShowLimit& ring = m_showLimit[slot];
        if (!ring.used)
            continue;
        ring.time += rTime;
        if (ring.time >= ring.duration)
        {
            FlushShowLimit(slot);
            continue;
        }

        // The ring grows out of its centre in the first second and shrinks back in the last.
        float factor = 1.0f;
        if (ring.time < 1.0f)
            factor = ring.time;
        else if (ring.time > ring.duration - 1.0f)
            factor = ring.duration - ring.time;
        float speed = std::max(0.4f - 0.001f * ring.radius, 0.1f);
        float angle = ring.time * speed;
        for (int i = 0; i < ring.total; ++i, angle += 2.0f * Math::PI / ring.total)
        {
            if (ring.parti[i] == -1)
                continue;
            Math::Vector pos(ring.pos.x + ring.radius * factor * std::cos(angle), 0.0f,
                             ring.pos.z + ring.radius * factor * std::sin(angle));
            m_terrain->AdjustToFloor(pos, true);
            pos.y += ring.radius <= 50.0f ? 0.5f : 2.0f;
            m_engine->GetParticle()->SetPosition(ring.parti[i], pos);
        }
    }
}

void CRobotMain::CutObjectLink(CObject* object)
{
    for (int slot = 0; slot < SHOW_LIMIT_SLOTS; ++slot)
    {
        if (m_showLimit[slot].used && m_showLimit[slot].link == object)
            FlushShowLimit(slot);
    }
}

// Lights of the scene: the builders' block -----------------------------------------------------

int CRobotMain::CreateSpot(Math::Vector pos, Gfx::Color color)
{
    if (!m_engine->GetLightMode())
        return -1;

    pos.y += m_terrain->GetFloorLevel(pos);
    Gfx::Color ambient(color.r * 0.1f, color.g * 0.1f, color.b * 0.1f, color.a * 0.1f);
    Gfx::Light light = DownwardSpot(ambient, color, pos, 1.0f, 2.0f);

    Gfx::CLightManager* lights = m_engine->GetLightManager();
    int rank = lights->CreateLight(Gfx::LIGHT_PRI_HIGH);  // a light of the scene
    lights->SetLight(rank, light);
    return rank;
}

int CRobotMain::CreateLight(Math::Vector direction, Gfx::Color color)
{
    // A light without a direction shines down.
    if (direction.x == 0.0f && direction.y == 0.0f && direction.z == 0.0f)
        direction.y = -1.0f;

    Gfx::Light light;
    light.type = Gfx::LIGHT_DIRECTIONAL;
    light.ambient = Gfx::Color(color.r * 0.1f, color.g * 0.1f, color.b * 0.1f, color.a * 0.1f);
    light.diffuse = color;
    light.specular = Gfx::Color(1.0f, 1.0f, 1.0f, 0.0f);
    light.position = Math::Vector(0.0f, 0.0f, 0.0f);
    light.direction = direction;
    light.attenuation0 = 1.0f;
    light.attenuation1 = 0.0f;
    light.attenuation2 = 0.0f;
    light.spotAngle = Math::PI / 2.0f;
    light.spotIntensity = 0.0f;

    Gfx::CLightManager* lights = m_engine->GetLightManager();
    int rank = lights->CreateLight(Gfx::LIGHT_PRI_HIGH);  // a light of the scene
    lights->SetLight(rank, light);
    return rank;
}

// Textures and decorations of a scene ------------------------------------------------------------

void CRobotMain::ChangeColor()
{
    // Recolours nothing yet: the scene's colour pairs stay as the textures are drawn until a
    // scene names other colours, and the player's colours come with the appearance page,
    // which recolours the astronaut's textures and the scenes' pairs together.
}

bool CRobotMain::TestGadgetQuantity(int rank)
{
    // Which of every ten decorations are kept at each step of the setting: the first never,
    // the second always, the others as the setting grows.
    static const struct
    {
        float upTo;
        bool keep[10];
    } steps[] = {
        { 0.15f, { 0, 1, 0, 0, 0, 0, 0, 0, 0, 0 } },
        { 0.25f, { 0, 1, 0, 0, 0, 1, 0, 0, 0, 0 } },
        { 0.35f, { 0, 1, 0, 1, 0, 1, 0, 0, 0, 0 } },
        { 0.45f, { 0, 1, 0, 1, 0, 1, 0, 1, 0, 0 } },
        { 0.55f, { 0, 1, 0, 1, 0, 1, 0, 1, 0, 1 } },
        { 0.65f, { 0, 1, 0, 1, 1, 1, 0, 1, 0, 1 } },
        { 0.75f, { 0, 1, 0, 1, 1, 1, 0, 1, 1, 1 } },
        { 0.85f, { 0, 1, 1, 1, 1, 1, 0, 1, 1, 1 } },
    };
    static const bool above[10] = { 0, 1, 1, 1, 1, 1, 1, 1, 1, 1 };

    const float quantity = m_engine->GetGadgetQuantity();
    if (quantity == 0.0f)
        return false;
    if (quantity == 1.0f)
        return true;
    const int column = ((rank % 10) + 10) % 10;
    for (const auto& step : steps)
    {
        if (quantity <= step.upTo)
            return step.keep[column];
    }
    return above[column];
}

// Drop zones of carried titanium: the tasks' block ---------------------------------------------

void CRobotMain::ShowDropZone(CObject* object, CObject* exclude)
{
    if (object == nullptr)
        return;

    // The ring slot of a drop zone, and the most room it shows
    const int slot = 1;
    const float maxRoom = 30.0f;
    // Less room than this is no room for any building
    const float minRoom = 2.0f;

    Math::Vector center = object->GetPosition(0);
    BuildSite::Survey survey = BuildSite::SurveySite(center, object, exclude);
    float room = std::min({ maxRoom, survey.obstacle.room, survey.building.room - BuildSite::BUILDING_MARGIN });
    if (room < minRoom)
        return;
    room = std::min(room, m_terrain->GetFlatZoneRadius(center, maxRoom));
    if (room < minRoom)
        return;
    SetShowLimit(slot, Gfx::PARTI_118, object, center, room, 10.0f);
}

void CRobotMain::HideDropZone(CObject* object)
{
    // Slot 1 shows a drop zone or a building site, slot 2 the obstacle of that site.
    for (int slot = 1; slot <= 2; ++slot)
    {
        if (m_showLimit[slot].used && m_showLimit[slot].link == object)
            FlushShowLimit(slot);
    }
}

