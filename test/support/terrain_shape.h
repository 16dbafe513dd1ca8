// Terrains of a test's own shape: every grid point of a generated relief raised to the height a
// function of its world x and z gives.
#pragma once

#include "graphics/engine/terrain.h"

#include <gtest/gtest.h>

#include <functional>

namespace TestTerrain
{

//! Raises the relief's grid points to \a height (x, z in world units). The relief only rises
//! from what it holds, so the heights must not be negative, and a second shape needs a freshly
//! generated relief.
inline void Shape(Gfx::CTerrain* terrain, const std::function<float(float, float)>& height)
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
            ASSERT_GE(p.y, 0.0f);
            ASSERT_TRUE(terrain->AddReliefPoint(p, 1.0f));
        }
    }
}

} // namespace TestTerrain
