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

namespace
{

//! The share of a scene light's colour that lights everything around
const float SCENE_LIGHT_AMBIENT = 0.1f;

Gfx::Color AmbientOf(const Gfx::Color& color)
{
    return Gfx::Color(color.r * SCENE_LIGHT_AMBIENT, color.g * SCENE_LIGHT_AMBIENT, color.b * SCENE_LIGHT_AMBIENT,
                      color.a * SCENE_LIGHT_AMBIENT);
}

//! A light of the scene, before the lights of objects and effects; its rank
int AddSceneLight(Gfx::CLightManager* lights, const Gfx::Light& light)
{
    int rank = lights->CreateLight(Gfx::LIGHT_PRI_HIGH);
    lights->SetLight(rank, light);
    return rank;
}

} // namespace

void CRobotMain::SetShowLimit(int slot, Gfx::ParticleType type, CObject* object, Math::Vector center, float radius,
                              float duration)
{
    FlushShowLimit(slot);
    // A radius that is no number or infinite shows nothing either (a cheat multiplies ranges).
    if (!(radius > 0.0f) || !std::isfinite(radius))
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
    // Bounded as a float: a huge radius's count does not fit an int.
    ring.total = static_cast<int>(std::min(2.0f * Math::PI * radius / spacing,
                                           static_cast<float>(SHOW_LIMIT_PARTICLES)));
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

void CRobotMain::StartShowLimit()
{
    if (CObject* selected = GetSelect())
        selected->StartShowLimit();
}

// Lights of the scene --------------------------------------------------------------------------

int CRobotMain::CreateLight(Math::Vector direction, Gfx::Color color)
{
    // A light without a direction shines down.
    if (direction.x == 0.0f && direction.y == 0.0f && direction.z == 0.0f)
        direction.y = -1.0f;

    Gfx::Light light;
    light.type = Gfx::LIGHT_DIRECTIONAL;
    light.ambient = AmbientOf(color);
    light.diffuse = color;
    light.specular = Gfx::Color(1.0f, 1.0f, 1.0f, 0.0f);
    light.position = Math::Vector(0.0f, 0.0f, 0.0f);
    light.direction = direction;
    light.attenuation0 = 1.0f;
    light.attenuation1 = 0.0f;
    light.attenuation2 = 0.0f;
    light.spotAngle = Math::PI / 2.0f;
    light.spotIntensity = 0.0f;
    return AddSceneLight(m_engine->GetLightManager(), light);
}

int CRobotMain::CreateSpot(Math::Vector pos, Gfx::Color color)
{
    if (!m_engine->GetLightMode())
        return -1;

    pos.y += m_terrain->GetFloorLevel(pos);
    return AddSceneLight(m_engine->GetLightManager(), DownwardSpot(AmbientOf(color), color, pos, 1.0f, 2.0f));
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

