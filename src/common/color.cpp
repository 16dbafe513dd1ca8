// The conversion between RGB and HSV.
#include "common/color.h"

#include "math/func.h"

namespace Gfx
{

ColorHSV RGB2HSV(Color color)
{
    float max = Math::Max(color.r, color.g, color.b);
    if (max == 0.0f)
        return ColorHSV(0.0f, 0.0f, 0.0f);

    float min = Math::Min(color.r, color.g, color.b);
    float delta = max - min;
    ColorHSV result(0.0f, delta / max, max);
    if (delta == 0.0f)
        return result;   // grey: any hue is right

    float sixths;
    if (color.r == max)
        sixths = (color.g - color.b) / delta;
    else if (color.g == max)
        sixths = (color.b - color.r) / delta + 2.0f;
    else
        sixths = (color.r - color.g) / delta + 4.0f;

    float degrees = sixths * 60.0f;
    if (degrees < 0.0f)
        degrees += 360.0f;
    result.h = degrees / 360.0f;
    return result;
}

Color HSV2RGB(ColorHSV color)
{
    float degrees = color.h < 0.0f ? 0.0f : (color.h > 1.0f ? 360.0f : color.h * 360.0f);
    float s = Math::Clamp(color.s, 0.0f, 1.0f);
    float v = Math::Clamp(color.v, 0.0f, 1.0f);

    if (s == 0.0f)
        return Color(v, v, v);

    float p = v * (1.0f - s);
    if (degrees == 360.0f)
        return Color(v, p, p);

    float sector = degrees / 60.0f;
    int i = static_cast<int>(sector);
    float f = sector - static_cast<float>(i);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));
    switch (i)
    {
        case 0: return Color(v, t, p);
        case 1: return Color(q, v, p);
        case 2: return Color(p, v, t);
        case 3: return Color(p, q, v);
        case 4: return Color(t, p, v);
        default: return Color(v, p, q);
    }
}

} // namespace Gfx
