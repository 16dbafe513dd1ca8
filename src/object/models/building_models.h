// The anchors of the buildings, types 2 to 24: the parts the automations move by number, the spheres, shadows and flattened zones.
#pragma once

#include "object/models/fixed_model.h"

namespace Models
{

//! Sound and hardness of every building's crash spheres
const int BUILDING_SOUND = 53;
const float BUILDING_HARDNESS = 0.45f;

//! One record per building type, 2 to 24, in type order
const std::vector<FixedObjectModel>& BuildingModels();

} // namespace Models
