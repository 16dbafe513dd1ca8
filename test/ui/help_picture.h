// The picture the help-page tests show: a yellow robot on its wheels under a sky.
#pragma once

#include "common/image.h"

#include <string>

//! Writes the picture as a PNG of 128 x 64 pixels; false when it cannot be written
inline bool WriteHelpPicture(const std::string& path)
{
    CImage picture(Math::IntPoint(128, 64));
    for (int y = 0; y < 64; ++y)
    {
        for (int x = 0; x < 128; ++x)
        {
            Gfx::IntColor color(70 + y, 110 + y, 170 + y / 2, 255);
            if (y >= 54)
                color = Gfx::IntColor(150, 110, 70, 255);   // the ground
            const bool body = x >= 44 && x < 84 && y >= 24 && y < 48;
            const bool head = x >= 54 && x < 74 && y >= 10 && y < 24;
            const bool antenna = x == 64 && y >= 3 && y < 10;
            const int dxl = x - 52, dxr = x - 76, dy = y - 50;
            const bool wheel = dxl * dxl + dy * dy < 36 || dxr * dxr + dy * dy < 36;
            const bool eye = y >= 14 && y < 18 && ((x >= 58 && x < 61) || (x >= 67 && x < 70));
            if (body || head || antenna)
                color = Gfx::IntColor(220, 200, 60, 255);
            if (wheel)
                color = Gfx::IntColor(40, 40, 40, 255);
            if (eye)
                color = Gfx::IntColor(230, 40, 30, 255);
            picture.SetPixelInt(Math::IntPoint(x, y), color);
        }
    }
    return picture.SavePNG(path);
}
