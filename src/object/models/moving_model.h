// The anchors that moving objects share: their ground-contact values, where a carried object hangs, and the lights that follow them.
#pragma once

#include "object/models/model_part.h"

#include "common/color.h"

#include <optional>

namespace Models
{

/**
 * The values a motion writes into its object's Character record when it is made: where the
 * physics samples the ground under the object and where a power cell plugs in. The fields are
 * those of the record; the object's front is +X and its left -Z.
 */
struct CharacterValues
{
    float frontDistance = 1.0f;  //!< from the origin to the front contact point, along +X
    float rearDistance = 1.0f;   //!< from the origin to the rear contact point, along -X
    float leftDistance = 1.0f;   //!< from the origin to the side contact point toward -Z
    float rightDistance = 1.0f;  //!< from the origin to the side contact point toward +Z
    float groundHeight = 0.0f;   //!< height of part 0 above the ground when the object stands
    Math::Vector cellPosition;   //!< where a plugged power cell's part 0 sits, in part 0's frame
};

//! Where an object carried as cargo hangs: from a part of its carrier, placed relative to it
struct CarryPoint
{
    int part = 0;                      //!< the carrier's part the cargo hangs from
    Math::Vector position;             //!< of the cargo's part 0, in that part's frame
    std::optional<Math::Vector> angle; //!< the cargo's angles in radians; none when it keeps its own
};

//! A light that follows part 0 of an object
struct FollowingLight
{
    float height = 0.0f;  //!< above part 0
    Gfx::Color color;     //!< red, green, blue, alpha
};

} // namespace Models
