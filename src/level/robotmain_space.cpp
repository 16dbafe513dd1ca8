// The mission controller: free, flat ground near a place, as the programs' "space" and
// "flatground" look for it.
#include "level/robotmain.h"
#include "level/robotmain_walk.h"

#include "graphics/engine/terrain.h"
#include "math/const.h"
#include "math/geometry.h"
#include "object/task/buildsite.h"

#include <algorithm>
#include <cmath>

namespace
{

//! The distance that counts as nothing around
const float NOTHING_NEAR = 100000.0f;
//! The repair centre, the destroyer and the power station send robots out of their doors: they
//! keep this much room around their position besides their spheres
const float DOOR_ROOM = 8.0f;
//! Points a search tests at most: a program's tiny step over a huge radius would otherwise keep
//! the game in one search for ever
const int FREE_SPACE_MAX_POINTS = 100000;

bool HasDoor(ObjectType type)
{
    return type == OBJECT_REPAIRCENTER || type == OBJECT_DESTROYER || type == OBJECT_POWERSTATION;
}

} // namespace

float CRobotMain::SearchNearestObject(Math::Vector center, CObject* exclude)
{
    float nearest = NOTHING_NEAR;
    auto keep = [&nearest](float room) { nearest = std::min(nearest, std::max(room, 0.0f)); };

    ForEachObject([&](CObject* object) {
        if (!object->GetActif() || object->GetTruck() != nullptr || object == exclude)
            return;
        const ObjectType type = object->GetType();
        const Math::Vector pos = object->GetPosition(0);
        if (type == OBJECT_SPACESHIP)
        {
            // The ship counts as the disc of its landing margin, whatever its spheres.
            if (pos.x != center.x || pos.z != center.z)
                keep(Math::Distance(center, pos) - BuildSite::SPACESHIP_MARGIN);
            return;
        }
        if (HasDoor(type))
            keep(Math::Distance(center, pos) - DOOR_ROOM);

        Math::Vector sphere;
        float radius = 0.0f;
        for (int i = 0; object->GetCrashSphere(i, sphere, radius); ++i)
            keep(Math::Distance(center, sphere) - radius);
    });
    return nearest;
}

bool CRobotMain::FreeSpace(Math::Vector& center, float minRadius, float maxRadius, float space, CObject* exclude)
{
    // The step is both the rings' and the arcs' step: without a positive one the search never
    // ends. A radius that is not a number makes no ring.
    if (!std::isfinite(space) || space <= 0.0f || !std::isfinite(minRadius) || !std::isfinite(maxRadius))
        return false;
    minRadius = std::max(minRadius, 0.0f);  // a ring of radius 0 is the centre alone

    int tested = 0;
    for (float radius = minRadius; radius <= maxRadius; radius += space)
    {
        // At radius 0 the arc's step is infinite: the centre is tested once.
        const float step = space / radius;
        for (float angle = 0.0f; angle < 2.0f * Math::PI; angle += step)
        {
            // Steps too small for a float to advance count too, so every search ends.
            if (++tested > FREE_SPACE_MAX_POINTS)
                return false;

            Math::Vector pos(center.x + radius * std::cos(angle), 0.0f, center.z + radius * std::sin(angle));
            m_terrain->AdjustToFloor(pos, true);
            const float room = SearchNearestObject(pos, exclude);
            if (room >= space && m_terrain->GetFlatZoneRadius(pos, room / 2.0f) >= room / 2.0f)
            {
                center = pos;
                return true;
            }
        }
    }
    return false;
}

float CRobotMain::GetFlatZoneRadius(Math::Vector center, float maxRadius, CObject* exclude)
{
    const float room = SearchNearestObject(center, exclude);
    if (room == 0.0f)
        return 0.0f;
    // A radius below 0 asks for no ground; one that is no number leaves the room as the bound.
    return m_terrain->GetFlatZoneRadius(center, std::max(std::min(room, maxRadius), 0.0f));
}
