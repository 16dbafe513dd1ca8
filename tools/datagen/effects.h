// The particle sheets "effect00.png" to "effect02.png" and the dirt textures "dirty00.png" to "dirty20.png".
#pragma once

#include "sheet.h"

#include <string>
#include <vector>

namespace DataGen
{

//! The layouts of "effect00.png", "effect01.png" and "effect02.png": the tiles the particle
//! drawing reads, and a particle look of its own in every other tile
std::vector<SheetLayout> EffectSheetLayouts();

//! Dirt textures 0 to 20: 0 is neutral, 1-10 darken by multiplying, 11-20 lighten by adding
constexpr int DIRT_COUNT = 21;
//! "dirtyNN.png"
std::string DirtFileName(int number);
//! Side of a dirt texture, in pixels: it repeats over every model it dresses
constexpr int DIRT_SIZE = 128;
//! The dirt texture of the number; it tiles without seams
CCanvas DrawDirt(int number);

} // namespace DataGen
