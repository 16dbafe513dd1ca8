// Terrains of a test's own shape: every grid point of a generated relief raised to the height a
// function of its world x and z gives, and the subsoil's resources that such a function names.
#pragma once

#include "common/image.h"
#include "graphics/engine/terrain.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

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

//! The subsoil: the resource code (0 .. 7) that \a code gives each grid point (x, z in world
//! units), read by the terrain from a picture of the exact resource colours written into the
//! "textures" folder of \a dataFolder, a folder the data directory searches
inline void Subsoil(Gfx::CTerrain* terrain, const boost::filesystem::path& dataFolder,
                    const std::function<int(float, float)>& code)
{
    static const Gfx::IntColor COLORS[] = {
        Gfx::IntColor(0, 0, 0, 255),     Gfx::IntColor(255, 0, 0, 255),   Gfx::IntColor(255, 255, 0, 255),
        Gfx::IntColor(0, 255, 0, 255),   Gfx::IntColor(0, 204, 0, 255),   Gfx::IntColor(51, 204, 0, 255),
        Gfx::IntColor(102, 204, 0, 255), Gfx::IntColor(153, 204, 0, 255),
    };
    int size = terrain->GetMosaicCount() * terrain->GetBrickCount();
    float brick = terrain->GetBrickSize();
    float half = size * brick / 2.0f;
    CImage image(Math::IntPoint(size + 1, size + 1));
    for (int k = 0; k <= size; ++k)
    {
        for (int i = 0; i <= size; ++i)
            image.SetPixelInt(Math::IntPoint(i, size - k), COLORS[code(i * brick - half, k * brick - half)]);
    }
    ASSERT_TRUE(image.SavePNG((dataFolder / "textures" / "subsoil.png").string()));
    ASSERT_TRUE(terrain->LoadResources("subsoil.png"));
}

} // namespace TestTerrain
