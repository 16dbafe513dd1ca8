// Checks the tests of generated pictures share: brightness, and whether a picture tiles without a seam.
#pragma once

#include "datagen/canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace DataGen
{

inline int Brightness(Rgba c)
{
    return (c.r + c.g + c.b) / 3;
}

//! How much the picture changes from its last column to its first (and, when it must tile
//! both ways, from its last row to its first), against how much it changes between neighbours
//! inside: a tiling texture shows no seam
inline void ExpectSeamless(const CCanvas& picture, const std::string& name, bool vertically = true)
{
    const int w = picture.GetWidth(), h = picture.GetHeight();
    auto step = [&](int x0, int y0, int x1, int y1) {
        return std::abs(Brightness(picture.GetPixel(x0, y0)) - Brightness(picture.GetPixel(x1, y1)));
    };
    int inside = 0, seam = 0;
    for (int i = 0; i < h; ++i)
    {
        inside = std::max(inside, step(w / 2 - 1, i, w / 2, i));
        seam = std::max(seam, step(w - 1, i, 0, i));
    }
    if (vertically)
        for (int i = 0; i < w; ++i)
            seam = std::max(seam, step(i, h - 1, i, 0));
    EXPECT_LE(seam, std::max(inside, 4) * 2) << name;
}

} // namespace DataGen
