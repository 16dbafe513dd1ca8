// Math::Vector: a 3D vector of floats (world positions, directions, angles).
#pragma once

#include "math/func.h"

#include <cmath>

namespace Math
{

// Holds three floats with componentwise arithmetic, products and distances. The free functions
// build on the members: those that must alter a vector take it by value, so the caller's stays as
// it was.
struct Vector
{
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    Vector() = default;
    Vector(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}

    void LoadZero() { x = y = z = 0.0f; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }

    //! The vector scaled to length 1 (unchanged when it is zero)
    void Normalize()
    {
        float l = Length();
        // Any length below TOLERANCE counts as zero, so a result is not certain to have length 1.
        if (IsZero(l))
            return;
        x /= l; y /= l; z /= l;
    }

    float DotMultiply(const Vector& r) const { return x * r.x + y * r.y + z * r.z; }
    Vector CrossMultiply(const Vector& r) const
    {
        // The order of operands sets the sign: (1, 0, 0) with (0, 1, 0) gives (0, 0, 1), swapped
        // it gives (0, 0, -1).
        return Vector(y * r.z - z * r.y, z * r.x - x * r.z, x * r.y - y * r.x);
    }

    // Relies on x, y and z being declared in this order with nothing between them; the pointer is
    // good only while the vector lives.
    const float* Array() const { return &x; }
    float* Array() { return &x; }

    Vector operator-() const { return Vector(-x, -y, -z); }
    Vector& operator+=(const Vector& v) { x += v.x; y += v.y; z += v.z; return *this; }
    Vector& operator-=(const Vector& v) { x -= v.x; y -= v.y; z -= v.z; return *this; }
    Vector& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    Vector& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
};

inline Vector operator+(Vector a, const Vector& b) { return a += b; }
inline Vector operator-(Vector a, const Vector& b) { return a -= b; }
inline Vector operator*(Vector a, float s) { return a *= s; }
inline Vector operator*(float s, Vector a) { return a *= s; }
inline Vector operator/(Vector a, float s) { return a /= s; }

inline bool VectorsEqual(const Vector& a, const Vector& b, float tolerance = TOLERANCE)
{
    return IsEqual(a.x, b.x, tolerance) && IsEqual(a.y, b.y, tolerance) && IsEqual(a.z, b.z, tolerance);
}

inline Vector Normalize(Vector v)
{
    v.Normalize();
    return v;
}

inline float DotProduct(const Vector& a, const Vector& b) { return a.DotMultiply(b); }
inline Vector CrossProduct(const Vector& a, const Vector& b) { return a.CrossMultiply(b); }

//! The angle between two vectors, in [0, pi]
inline float Angle(Vector a, Vector b)
{
    a.Normalize();
    b.Normalize();
    // Rounding can push the product of two unit vectors just past 1, where acos gives NaN, hence
    // the clamp. A zero vector gives a product of 0 and so pi/2.
    return std::acos(Clamp(DotProduct(a, b), -1.0f, 1.0f));
}

inline float Distance(const Vector& a, const Vector& b)
{
    return (a - b).Length();
}

//! Distance in the horizontal plane (x, z), ignoring the height
inline float DistanceProjected(const Vector& a, const Vector& b)
{
    // (0, 5, 0) and (3, 100, 4) are 5 apart.
    return std::hypot(a.x - b.x, a.z - b.z);
}

} // namespace Math
