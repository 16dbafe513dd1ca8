// The room a building needs around a site: the nearest obstacle and the nearest building, as the
// building task and the drop-zone ring of a titanium block judge them.
#pragma once

#include "math/vector.h"
#include "object/object_type.h"

class CObject;

namespace BuildSite
{

//! The space ship keeps buildings this far from its position
constexpr float SPACESHIP_MARGIN = 80.0f;
//! Room left between a new building and an existing one, beyond their own extents
constexpr float BUILDING_MARGIN = 16.0f;

//! The buildings that keep others at a distance: the derrick to the defense tower, the research
//! centre to the power captor (the start and goal areas among them), the vault, the mission
//! control building and the destroyer
bool KeepsDistance(ObjectType type);

//! The nearest thing found from a site
struct Nearest
{
    float room = 100000.0f;  //!< distance from the site to its surface (the ship: its margin)
    Math::Vector centre;     //!< of its crash sphere, or the ship's position
    float radius = 0.0f;     //!< of that sphere, or the ship's margin
    bool spaceship = false;  //!< it is the space ship
};

struct Survey
{
    Nearest obstacle;  //!< of every object
    Nearest building;  //!< of the buildings that keep a distance
};

//! Surveys the active objects nobody carries around \a site, leaving out \a self and \a other
//! (the titanium and the one who handles it)
Survey SurveySite(const Math::Vector& site, CObject* self, CObject* other);

} // namespace BuildSite
