// The anchors of the resources, items and flags: one-part objects that robots carry, and the flags with their cloth of four segments.
#pragma once

#include "object/models/fixed_model.h"

namespace Models
{

//! Sound and hardness of the crash spheres of resources and items
const int ITEM_SOUND = 53;
const float ITEM_HARDNESS = 0.45f;

//! The resources and items (30 to 63, the waypoint 250, the keys 270 to 273, the alien egg
//! 501) and the five flags (260 to 264), in type order
const std::vector<FixedObjectModel>& ItemModels();

} // namespace Models
