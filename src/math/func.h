// Scalar helpers: comparisons, clamping, angles and the random helper.
#pragma once

#include "math/const.h"

#include <cmath>
#include <cstdlib>

namespace Math
{

inline bool IsEqual(float a, float b, float tolerance = TOLERANCE)
{
    return std::fabs(a - b) < tolerance;
}

inline bool IsZero(float a, float tolerance = TOLERANCE)
{
    return IsEqual(a, 0.0f, tolerance);
}

inline float Min(float a, float b) { return a <= b ? a : b; }
inline float Min(float a, float b, float c) { return Min(Min(a, b), c); }
inline float Max(float a, float b) { return a >= b ? a : b; }
inline float Max(float a, float b, float c) { return Max(Max(a, b), c); }

//! The value brought into [min, max]
inline float Clamp(float value, float min, float max)
{
    if (value < min) return min;
    if (value > max) return max;
    return value;
}

//! 0 at 0, 1 at 1, linear in between, clamped outside (a common fade curve)
inline float Norm(float a)
{
    return Clamp(a, 0.0f, 1.0f);
}

inline float Sign(float value)
{
    return value > 0.0f ? 1.0f : (value < 0.0f ? -1.0f : 0.0f);
}

//! Fractional part of a / b that stays positive: Mod(-1, 4) is 3
inline float Mod(float a, float b)
{
    return a - b * std::floor(a / b);
}

//! A random float in [0, 1]. Every "random in 0..1" of the game goes through here:
//! rand() / 32767 is only right where RAND_MAX is 32767, and on Linux it is 2147483647.
inline float Rand()
{
    return static_cast<float>(std::rand()) / static_cast<float>(RAND_MAX);
}

//! The index 0 .. count - 1 that a value of rand() picks from a table of \a count: the pick
//! lies in [0, 1), so even RAND_MAX stays below \a count (RAND_MAX / RAND_MAX, as Rand() gives,
//! would pass the last index)
inline int IndexOfPick(int randomValue, int count)
{
    int index = static_cast<int>(randomValue / (static_cast<double>(RAND_MAX) + 1.0) * count);
    return index < count ? index : count - 1;
}

//! A random index 0 .. count - 1 for picking from a table
inline int RandIndex(int count)
{
    return IndexOfPick(std::rand(), count);
}

//! The angle brought into [0, 2*pi)
inline float NormAngle(float angle)
{
    angle = Mod(angle, PI * 2.0f);
    if (angle < 0.0f || angle >= PI * 2.0f)  // rounding of Mod on tiny negatives
        angle = 0.0f;
    return angle;
}

//! True when the angle lies within [min, max] once all three are in [0, 2*pi);
//! the range wraps through 0 when min is then greater than max.
inline bool TestAngle(float angle, float min, float max)
{
    angle = NormAngle(angle);
    min = NormAngle(min);
    max = NormAngle(max);
    if (min > max)
        return angle <= max || angle >= min;
    return angle >= min && angle <= max;
}

//! The signed difference b - a between two angles, brought into [-pi, pi)
inline float Direction(float a, float b)
{
    float d = NormAngle(b) - NormAngle(a);
    if (d >= PI) d -= PI * 2.0f;
    if (d < -PI) d += PI * 2.0f;
    return d;
}

//! Linear progress of value from a to b: 0 at a, 1 at b
inline float Linear(float a, float b, float value)
{
    return (value - a) / (b - a);
}

//! A smooth curve over [0, 1] that starts and ends flat
inline float SmoothStep(float a)
{
    a = Norm(a);
    return a * a * (3.0f - 2.0f * a);
}

inline float ToRadians(float degrees) { return degrees * DEG_TO_RAD; }
inline float ToDegrees(float radians) { return radians * RAD_TO_DEG; }

} // namespace Math
