// Geometry helpers over points, vectors and matrices (angles in radians).
#pragma once

#include "math/func.h"
#include "math/matrix.h"
#include "math/point.h"
#include "math/vector.h"

#include <cmath>

namespace Math
{

//! The angle of the direction (x, y) from +x toward +y, in [0, 2*pi); 0 for (0, 0)
inline float RotateAngle(float x, float y)
{
    if (x == 0.0f && y == 0.0f)
        return 0.0f;
    return NormAngle(std::atan2(y, x));
}

//! The point p turned by angle about center (counter-clockwise from +x toward +y)
inline Point RotatePoint(const Point& center, float angle, const Point& p)
{
    float c = std::cos(angle), s = std::sin(angle);
    float dx = p.x - center.x, dy = p.y - center.y;
    return Point(center.x + dx * c - dy * s, center.y + dx * s + dy * c);
}

//! The point p turned by angle about the origin
inline Point RotatePoint(float angle, const Point& p)
{
    return RotatePoint(Point(0.0f, 0.0f), angle, p);
}

//! A point at distance dist from the origin in the direction angle
inline Point RotatePoint(float angle, float dist)
{
    return Point(dist * std::cos(angle), dist * std::sin(angle));
}

//! A point at distance d from center, seen under horizontal angle h and vertical angle v
inline Vector RotateView(const Vector& center, float h, float v, float d)
{
    return center + Vector(d * std::cos(v) * std::cos(h), -d * std::sin(v), d * std::cos(v) * std::sin(h));
}

//! The point at length from eye in the direction of angles h and v (the inverse view of RotateView)
inline Vector LookatPoint(const Vector& eye, float h, float v, float length)
{
    return eye + Vector(length * std::cos(v) * std::cos(h), length * std::sin(v), length * std::cos(v) * std::sin(h));
}

inline void LoadTranslationMatrix(Matrix& mat, const Vector& t)
{
    mat.LoadIdentity();
    mat.m[12] = t.x;
    mat.m[13] = t.y;
    mat.m[14] = t.z;
}

inline void LoadScaleMatrix(Matrix& mat, const Vector& s)
{
    mat.LoadIdentity();
    mat.m[0] = s.x;
    mat.m[5] = s.y;
    mat.m[10] = s.z;
}

inline void LoadRotationXMatrix(Matrix& mat, float angle)
{
    mat.LoadIdentity();
    float c = std::cos(angle), s = std::sin(angle);
    mat.m[5] = c;
    mat.m[6] = s;
    mat.m[9] = -s;
    mat.m[10] = c;
}

inline void LoadRotationYMatrix(Matrix& mat, float angle)
{
    mat.LoadIdentity();
    float c = std::cos(angle), s = std::sin(angle);
    mat.m[0] = c;
    mat.m[2] = -s;
    mat.m[8] = s;
    mat.m[10] = c;
}

inline void LoadRotationZMatrix(Matrix& mat, float angle)
{
    mat.LoadIdentity();
    float c = std::cos(angle), s = std::sin(angle);
    mat.m[0] = c;
    mat.m[1] = s;
    mat.m[4] = -s;
    mat.m[5] = c;
}

//! Rotation about an arbitrary axis (normalised here)
inline void LoadRotationMatrix(Matrix& mat, const Vector& axis, float angle)
{
    Vector a = Normalize(axis);
    float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    mat.LoadIdentity();
    mat.m[0] = t * a.x * a.x + c;
    mat.m[1] = t * a.x * a.y + s * a.z;
    mat.m[2] = t * a.x * a.z - s * a.y;
    mat.m[4] = t * a.x * a.y - s * a.z;
    mat.m[5] = t * a.y * a.y + c;
    mat.m[6] = t * a.y * a.z + s * a.x;
    mat.m[8] = t * a.x * a.z + s * a.y;
    mat.m[9] = t * a.y * a.z - s * a.x;
    mat.m[10] = t * a.z * a.z + c;
}

//! Ry * Rx * Rz: the Z rotation applies first, then X, then Y
inline void LoadRotationXZYMatrix(Matrix& mat, const Vector& angles)
{
    Matrix rx, ry, rz;
    LoadRotationXMatrix(rx, angles.x);
    LoadRotationYMatrix(ry, angles.y);
    LoadRotationZMatrix(rz, angles.z);
    mat = ry * rx * rz;
}

//! Rz * Rx * Ry: the Y rotation applies first, then X, then Z
inline void LoadRotationZXYMatrix(Matrix& mat, const Vector& angles)
{
    Matrix rx, ry, rz;
    LoadRotationXMatrix(rx, angles.x);
    LoadRotationYMatrix(ry, angles.y);
    LoadRotationZMatrix(rz, angles.z);
    mat = rz * rx * ry;
}

//! The normal of the triangle (p1, p2, p3), by the order of its corners
inline Vector NormalToPlane(const Vector& p1, const Vector& p2, const Vector& p3)
{
    return Normalize(CrossProduct(p2 - p1, p3 - p1));
}

//! The point at distance dist from p1 on the segment toward p2
inline Vector SegmentPoint(const Vector& p1, const Vector& p2, float dist)
{
    Vector d = p2 - p1;
    d.Normalize();
    return p1 + d * dist;
}

} // namespace Math
