// The special vehicles' models: the heavy robots on their common chassis (thumper, phazer shooter, recycler, shielder), the subber, the target bot, the drawing robot with its pens and toy, and the landing-relic jeep, with their textures.
#pragma once

#include "modelset.h"

namespace DataGen
{

//! Every model of the family, and its textures
std::vector<ModelRecipe> BuildVehicleModels();
std::vector<TextureFile> VehicleTextures();

} // namespace DataGen
