// Colour conversions and texts.
#include "common/color.h"

#include "math/func.h"

#include <cmath>
#include <locale>
#include <sstream>

namespace Gfx
{

// Turns colours into text and converts them between float RGBA, byte RGBA and HSV. The functions
// keep no state and work on copies of their arguments. Alpha survives the byte conversions but not
// the trip through HSV, which returns it as 0.
std::string Color::ToString() const
{
    std::ostringstream s;
    // The classic locale keeps the decimal point a dot whatever the global locale is.
    s.imbue(std::locale::classic());
    s.precision(3);
    s << "(" << r << ", " << g << ", " << b << ", " << a << ")";
    return s.str();
}

Color IntColorToColor(IntColor color)
{
    return Color(color.r / 255.0f, color.g / 255.0f, color.b / 255.0f, color.a / 255.0f);
}

namespace
{
// Nothing is clamped, so a component above 1 wraps: 1.1 becomes 280 and then 24.
uint8_t ComponentToByte(float value)
{
    // Truncation toward zero, then the low 8 bits, so 0.5 gives 127 and 1 gives 255
    return static_cast<uint8_t>(static_cast<int>(value * 255.0f) & 0xFF);
}
} // namespace

IntColor ColorToIntColor(Color color)
{
    return IntColor(ComponentToByte(color.r), ComponentToByte(color.g),
                    ComponentToByte(color.b), ComponentToByte(color.a));
}

ColorHSV RGB2HSV(Color color)
{
    ColorHSV result;
    float max = Math::Max(color.r, color.g, color.b);
    float min = Math::Min(color.r, color.g, color.b);
    result.v = max;
    if (max == 0.0f)
        return ColorHSV(0.0f, 0.0f, 0.0f);

    float delta = max - min;
    result.s = delta / max;
    if (delta == 0.0f)
        return result;  // grey: the hue has no meaning

    float sixths;
    if (color.r == max)
        sixths = (color.g - color.b) / delta;
    else if (color.g == max)
        sixths = (color.b - color.r) / delta + 2.0f;
    else
        sixths = (color.r - color.g) / delta + 4.0f;

    // Red as maximum with more blue than green gives a negative angle: (1, 0, 0.5) yields -0.5
    // sixths, -30 degrees, then 330.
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
        return Color(v, v, v, 0.0f);

    float p = v * (1.0f - s);
    // A full turn is red again; leaving here keeps the sector below within 0 to 5.
    if (degrees == 360.0f)
        return Color(v, p, p, 0.0f);

    float sector = degrees / 60.0f;
    // Hue 0.5 is 180 degrees, so i is 3 and f is 0; q then equals v and the result is (p, v, v).
    int i = static_cast<int>(std::floor(sector));
    float f = sector - static_cast<float>(i);
    float q = v * (1.0f - s * f);
    float t = v * (1.0f - s * (1.0f - f));

    switch (i)
    {
        case 0: return Color(v, t, p, 0.0f);
        case 1: return Color(q, v, p, 0.0f);
        case 2: return Color(p, v, t, 0.0f);
        case 3: return Color(p, q, v, 0.0f);
        case 4: return Color(t, p, v, 0.0f);
        default: return Color(v, p, q, 0.0f);
    }
}

} // namespace Gfx
