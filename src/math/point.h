// Math::Point: a 2D point or size of floats.
#pragma once

#include "math/func.h"

#include <cmath>

namespace Math
{

// Holds a pair of floats with componentwise arithmetic. The free operators take their left operand
// by value and run the compound assignment on that copy, so neither argument changes.
struct Point
{
    float x = 0.0f;
    float y = 0.0f;

    Point() = default;
    Point(float x_, float y_) : x(x_), y(y_) {}

    void LoadZero() { x = y = 0.0f; }
    float Length() const { return std::sqrt(x * x + y * y); }

    Point operator-() const { return Point(-x, -y); }
    Point& operator+=(const Point& p) { x += p.x; y += p.y; return *this; }
    Point& operator-=(const Point& p) { x -= p.x; y -= p.y; return *this; }
    Point& operator*=(float s) { x *= s; y *= s; return *this; }
    Point& operator/=(float s) { x /= s; y /= s; return *this; }
};

inline Point operator+(Point a, const Point& b) { return a += b; }
inline Point operator-(Point a, const Point& b) { return a -= b; }
inline Point operator*(Point a, float s) { return a *= s; }
inline Point operator*(float s, Point a) { return a *= s; }
inline Point operator/(Point a, float s) { return a /= s; }

// Each axis is tested on its own, so the tolerance spans a square: with tolerance 1, (0, 0) and
// (0.9, 0.9) are equal though about 1.27 apart.
inline bool PointsEqual(const Point& a, const Point& b, float tolerance = TOLERANCE)
{
    return IsEqual(a.x, b.x, tolerance) && IsEqual(a.y, b.y, tolerance);
}

inline float Distance(const Point& a, const Point& b)
{
    return std::hypot(a.x - b.x, a.y - b.y);
}

} // namespace Math
