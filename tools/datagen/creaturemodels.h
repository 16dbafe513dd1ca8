// The creatures' models: the ant (whose leg models the wasp and the legged robots share), the spider, the wasp, the queen, the worm and the helper robot, with their textures.
#pragma once

#include "modelset.h"

namespace DataGen
{

//! Every model of the family, and its textures: "ant.png" (the ant, spider, wasp and worm,
//! recoloured with the scene's insect colour), "mother.png" (the queen) and "toto.png"
std::vector<ModelRecipe> BuildCreatureModels();
std::vector<TextureFile> CreatureTextures();

} // namespace DataGen
