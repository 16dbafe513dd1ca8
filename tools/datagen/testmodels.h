// The test models of the engine's tests and benchmark: a cube and a robot-like model of about 300 triangles in three materials.
#pragma once

#include "canvas.h"
#include "solids.h"

namespace DataGen
{

//! Names in the models folder
extern const char* const TEST_CUBE_FILE;
extern const char* const BENCH_MODEL_FILE;
//! The texture both models use, in the textures folder
extern const char* const TEST_MODEL_TEXTURE;

//! A cube of side 2 centred on the origin: 12 triangles
CSolidBuilder BuildTestCube();
//! A small tracked robot: body, cab and ramp in one material, belts in a second, antenna, lamp
//! and head in a third; 304 triangles
CSolidBuilder BuildBenchModel();
//! The models' texture: a numbered checker board, so that texture coordinates can be seen
CCanvas DrawTestModelTexture();

} // namespace DataGen
