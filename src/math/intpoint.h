// Math::IntPoint: a 2D point or size of ints (window pixels, grid cells).
#pragma once

namespace Math
{

struct IntPoint
{
    int x = 0;
    int y = 0;

    IntPoint() = default;
    IntPoint(int x_, int y_) : x(x_), y(y_) {}

    bool operator==(const IntPoint& p) const { return x == p.x && y == p.y; }
    bool operator!=(const IntPoint& p) const { return !(*this == p); }
};

} // namespace Math
