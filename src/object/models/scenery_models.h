// The anchors of the scenery: barriers, ruins and wrecks, the landing relics, the house and the decorations.
#pragma once

#include "object/models/fixed_model.h"

#include "common/color.h"

namespace Models
{

//! The glow particle and ground light of two decorations, both placed on the finished part 0
struct DecorationGlow
{
    ObjectType type = OBJECT_NULL;  //!< the decoration
    Math::Vector glow;              //!< the glow particle, in part 0's own frame
    float size = 0.0f;              //!< the glow particle's size along both directions
    Math::Vector light;             //!< the light, in part 0's own frame
    Gfx::Color colour;              //!< the light's colour
};

//! Crash spheres a decoration makes before those of its record when its option has a value
struct DecorationOptionSpheres
{
    ObjectType type = OBJECT_NULL;  //!< the decoration
    int option = 0;                 //!< the option value that adds them
    std::vector<CrashSphere> spheres;  //!< made first, in this order
};

//! The decoration whose shadow keeps its intensity at any height (the others fade out by 10)
const ObjectType CONSTANT_SHADOW_DECORATION = OBJECT_TEEN27;

//! The barriers (400 to 403), wrecks and ruins (600 to 612), decorations (620 to 664), landing
//! relics (900, 902 to 904; the jeep 901 is a vehicle) and the house (910), in type order
const std::vector<FixedObjectModel>& SceneryModels();
//! The two decorations with a glow and a light: 631 and 646
const std::vector<DecorationGlow>& DecorationGlows();
//! The option variant of 643
const std::vector<DecorationOptionSpheres>& DecorationOptions();

} // namespace Models
