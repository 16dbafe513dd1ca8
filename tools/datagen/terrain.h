// The test terrain: a relief picture, a resource picture and ground textures for a terrain of 20 tiles of 16 bricks.
#pragma once

#include "terrainformat.h"

#include <string>

namespace DataGen
{

//! Tiles per side of the test terrain, and bricks per tile side (a power of two, 2 to the 4th)
constexpr int TEST_TERRAIN_MOSAIC = 20;
constexpr int TEST_TERRAIN_BRICKS = 16;
//! Side of the relief and resource pictures: one pixel per grid point, (tiles x bricks + 1)
constexpr int TEST_TERRAIN_SIDE = TEST_TERRAIN_MOSAIC * TEST_TERRAIN_BRICKS + 1;

//! Names in the textures folder
extern const char* const TEST_RELIEF_FILE;
extern const char* const TEST_RESOURCE_FILE;
//! Base name of the ground textures (GroundFileName)
extern const char* const TEST_GROUND_BASE;
//! Ground textures 0 to 3: sand, grass, rock and snow
constexpr int TEST_GROUND_COUNT = 4;
std::string TestGroundFileName(int number);

//! Heights as grey levels (white is the lowest): a flat middle for buildings, hills around it and
//! a crater
CCanvas DrawTestRelief();
//! Resource codes as exact colours on black: a patch of each of the seven resources
CCanvas DrawTestResources();
//! Ground texture n
CCanvas DrawTestGround(int number);

} // namespace DataGen
