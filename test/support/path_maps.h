// The maps the path search is tested and measured on: ground heights of the test terrain (64
// bricks of 10 around the origin) with walls too steep for a robot, and where the robot starts
// and goes.
#pragma once

#include "graphics/engine/terrain.h"
#include "math/vector.h"

#include <cmath>
#include <string>

namespace PathMaps
{

//! Height of the walls: over one brick of 10 the slope is far beyond any robot's limit
const float WALL_HEIGHT = 30.0f;

//! One map: the ground as heights of the terrain's grid points, a start and a goal
struct Map
{
    std::string name;
    float (*height)(float x, float z);
    Math::Vector start;
    Math::Vector goal;
};

//! A grid point on a wall of the rectangle [x1, x2] x [z1, z2] (its outline only)
inline bool OnOutline(float x, float z, float x1, float z1, float x2, float z2)
{
    bool inside = x >= x1 && x <= x2 && z >= z1 && z <= z2;
    return inside && (x == x1 || x == x2 || z == z1 || z == z2);
}

//! Nothing in the way
inline float OpenHeight(float, float)
{
    return 0.0f;
}

//! A box of 600 with three walls across the way north, each with a door of 40 off the straight
//! line, the doors alternating east and west: the way weaves through the three
inline float MazeHeight(float x, float z)
{
    if (OnOutline(x, z, -300.0f, -300.0f, 300.0f, 300.0f))
        return WALL_HEIGHT;
    const float walls[] = { -150.0f, 0.0f, 150.0f };
    for (int i = 0; i < 3; ++i)
    {
        if (z != walls[i])
            continue;
        float door = i % 2 == 0 ? 60.0f : -100.0f;  // west edge of the door
        if (x < door || x > door + 40.0f)
            return WALL_HEIGHT;
    }
    return 0.0f;
}

//! A closed pen of 120 around the start
inline float EnclosedHeight(float x, float z)
{
    return OnOutline(x, z, -60.0f, -60.0f, 60.0f, 60.0f) ? WALL_HEIGHT : 0.0f;
}

//! Gives the terrain the heights of the map at its grid points (heights only rise from 0); false
//! when the terrain has no relief to raise
inline bool Raise(Gfx::CTerrain* terrain, float (*height)(float x, float z))
{
    int size = terrain->GetMosaicCount() * terrain->GetBrickCount();
    float brick = terrain->GetBrickSize();
    float half = size * brick / 2.0f;
    for (int j = 0; j <= size; ++j)
    {
        for (int i = 0; i <= size; ++i)
        {
            Math::Vector p(i * brick - half, 0.0f, j * brick - half);
            p.y = height(p.x, p.z);
            if (!terrain->AddReliefPoint(p, 1.0f))
                return false;
        }
    }
    return true;
}

//! The test terrain (64 bricks of 10, flat) made afresh with the map's ground
inline bool Lay(Gfx::CTerrain* terrain, const Map& map)
{
    return terrain->Generate(4, 4, 10.0f, 500.0f, 1, 0.5f) && Raise(terrain, map.height);
}

inline Map Open()
{
    return { "open", OpenHeight, Math::Vector(-250.0f, 0.0f, -250.0f), Math::Vector(250.0f, 0.0f, 250.0f) };
}

inline Map Maze()
{
    return { "maze", MazeHeight, Math::Vector(0.0f, 0.0f, -260.0f), Math::Vector(0.0f, 0.0f, 260.0f) };
}

inline Map Enclosed()
{
    return { "enclosed", EnclosedHeight, Math::Vector(0.0f, 0.0f, 0.0f), Math::Vector(200.0f, 0.0f, 200.0f) };
}

} // namespace PathMaps
