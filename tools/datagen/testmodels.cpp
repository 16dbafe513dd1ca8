// The test models of the engine's tests and benchmark: a cube and a robot-like model of about 300 triangles in three materials.
#include "testmodels.h"

#include "pictogram.h"

namespace DataGen
{

// Builds a plain cube and a robot, and paints the numbered checker picture that both refer to only
// by file name.
const char* const TEST_CUBE_FILE = "testcube.mod";
const char* const BENCH_MODEL_FILE = "bench300.mod";
const char* const TEST_MODEL_TEXTURE = "testmodel.png";

namespace
{

//! Side of the models' texture, and of its checker squares
constexpr int MODEL_TEXTURE_SIZE = 128;
// Must divide the texture side evenly: 128 / 32 gives the 4 squares per row that the numbering
// assumes.
constexpr int CHECKER = 32;

} // namespace

CSolidBuilder BuildTestCube()
{
    CSolidBuilder cube;
    cube.SetSurface(Paint(1.0f, 1.0f, 1.0f), TEST_MODEL_TEXTURE);
    cube.Box(Math::Vector(0, 0, 0), Math::Vector(2, 2, 2));
    return cube;
}

CSolidBuilder BuildBenchModel()
{
    CSolidBuilder robot;
    // Applies to the solids added after it, so moving a shape past a SetSurface call changes its
    // material.
    robot.SetSurface(Paint(0.6f, 0.65f, 0.8f), TEST_MODEL_TEXTURE);
    robot.Box(Math::Vector(0, 2.2f, 0), Math::Vector(5, 1.6f, 3));
    // Centre 3.6 less half of 1.2 is 3.0, exactly the body's top (2.2 + 0.8).
    robot.Box(Math::Vector(-0.8f, 3.6f, 0), Math::Vector(2.4f, 1.2f, 2.4f));
    robot.Wedge(Math::Vector(3.1f, 2.0f, 0), Math::Vector(1.2f, 1.2f, 3));
    robot.SetSurface(Paint(0.2f, 0.2f, 0.22f), TEST_MODEL_TEXTURE);
    robot.BeltLoop(Math::Vector(0, 1.0f, 2.0f), 3.6f, 0.9f, 0.8f, 8);
    robot.BeltLoop(Math::Vector(0, 1.0f, -2.0f), 3.6f, 0.9f, 0.8f, 8);
    robot.SetSurface(Paint(1.0f, 0.55f, 0.1f), TEST_MODEL_TEXTURE);
    // Starts on the cab roof at 4.2 and is 2 long, so the cone at 6.2 sits on its tip.
    robot.Cylinder(Math::Vector(-1.6f, 4.2f, 0.8f), Axis::Y, 0.12f, 2.0f, 8);
    robot.Sphere(Math::Vector(0.2f, 4.6f, 0), 0.7f, 6, 8);
    robot.Cone(Math::Vector(-1.6f, 6.2f, 0.8f), Axis::Y, 0.3f, 0.6f, 8);
    return robot;
}

CCanvas DrawTestModelTexture()
{
    CCanvas texture(MODEL_TEXTURE_SIZE, MODEL_TEXTURE_SIZE);
    for (int y = 0; y < MODEL_TEXTURE_SIZE; y += CHECKER)
    {
        for (int x = 0; x < MODEL_TEXTURE_SIZE; x += CHECKER)
        {
            const bool light = ((x + y) / CHECKER) % 2 == 0;
            texture.FillRect(x, y, CHECKER, CHECKER, light ? Rgba(235, 235, 235) : Rgba(170, 170, 180));
            // Numbers run row by row from 0 to 15: x 64, y 32 gives 1 * 4 + 2 = 6.
            DrawNumber(texture, x + 4, y + 4, 2, (y / CHECKER) * 4 + x / CHECKER, Rgba(90, 90, 110));
        }
    }
    return texture;
}

} // namespace DataGen
