// Colours shared by pictures, drawing and the interface: float and byte RGBA, HSV, and their conversions.
#pragma once

#include <cstdint>
#include <string>

namespace Gfx
{

//! A colour of four floats, each normally 0..1
struct Color
{
    float r = 0.0f;  //!< red
    float g = 0.0f;  //!< green
    float b = 0.0f;  //!< blue
    float a = 0.0f;  //!< alpha: 1 opaque; a colour given only three components has alpha 0

    Color() = default;
    Color(float r_, float g_, float b_, float a_ = 0.0f) : r(r_), g(g_), b(b_), a(a_) {}

    const float* Array() const { return &r; }
    float* Array() { return &r; }

    bool operator==(const Color& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const Color& c) const { return !(*this == c); }

    //! "(r, g, b, a)", each with 3 significant digits
    std::string ToString() const;
};

//! A colour of four bytes, as one pixel of a picture
struct IntColor
{
    uint8_t r = 0;  //!< red
    uint8_t g = 0;  //!< green
    uint8_t b = 0;  //!< blue
    uint8_t a = 0;  //!< alpha: 255 opaque

    IntColor() = default;
    IntColor(uint8_t r_, uint8_t g_, uint8_t b_, uint8_t a_) : r(r_), g(g_), b(b_), a(a_) {}

    bool operator==(const IntColor& c) const { return r == c.r && g == c.g && b == c.b && a == c.a; }
    bool operator!=(const IntColor& c) const { return !(*this == c); }
};

//! Each byte divided by 255
Color IntColorToColor(IntColor color);
//! Each component times 255, truncated toward zero, its low 8 bits kept
IntColor ColorToIntColor(Color color);

//! A colour as hue, saturation and value
struct ColorHSV
{
    float h = 0.0f;  //!< hue as a fraction of a full turn, 0..1
    float s = 0.0f;  //!< saturation 0..1
    float v = 0.0f;  //!< value 0..1

    ColorHSV() = default;
    ColorHSV(float h_, float s_, float v_) : h(h_), s(s_), v(v_) {}
};

//! Alpha is ignored; a grey colour gets saturation 0 and hue 0
ColorHSV RGB2HSV(Color color);
//! The alpha of the result is 0
Color HSV2RGB(ColorHSV color);

} // namespace Gfx
