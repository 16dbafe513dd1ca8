// The shared colour records and the conversion between RGB and HSV.
#pragma once

namespace Gfx
{

//! A colour of four floats, normally 0 to 1; a colour given only three components has alpha 0
struct Color
{
    float r, g, b, a;

    Color(float r_ = 0.0f, float g_ = 0.0f, float b_ = 0.0f, float a_ = 0.0f)
        : r(r_), g(g_), b(b_), a(a_) {}
};

//! A colour as hue, saturation and value
struct ColorHSV
{
    float h;   // hue as a fraction of a full turn, 0 to 1
    float s;   // saturation, 0 to 1
    float v;   // value, 0 to 1

    ColorHSV(float h_ = 0.0f, float s_ = 0.0f, float v_ = 0.0f) : h(h_), s(s_), v(v_) {}
};

//! Alpha is ignored; a grey colour gets saturation 0 and a meaningless hue
ColorHSV RGB2HSV(Color color);
//! Saturation and value are clamped to 0 to 1; the alpha of the result is 0
Color HSV2RGB(ColorHSV color);

} // namespace Gfx
