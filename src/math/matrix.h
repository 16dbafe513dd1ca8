// Math::Matrix: a 4x4 float matrix stored column by column, as OpenGL expects.
#pragma once

#include "math/func.h"
#include "math/vector.h"

#include <cstring>

namespace Math
{

struct Matrix
{
    //! Element (row r, column c) is m[c * 4 + r]; the translation lies in m[12], m[13], m[14]
    float m[16];

    Matrix() { LoadIdentity(); }

    //! From a row-major 4x4 array, as matrices are written on paper
    explicit Matrix(const float (&rows)[4][4])
    {
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                m[c * 4 + r] = rows[r][c];
    }

    void LoadIdentity()
    {
        LoadZero();
        m[0] = m[5] = m[10] = m[15] = 1.0f;
    }

    void LoadZero()
    {
        for (float& v : m)
            v = 0.0f;
    }

    //! Element at row and column, 1-based as in the usual notation
    float& Get(int row, int col) { return m[(col - 1) * 4 + (row - 1)]; }
    float Get(int row, int col) const { return m[(col - 1) * 4 + (row - 1)]; }
    void Set(int row, int col, float value) { Get(row, col) = value; }

    const float* Array() const { return m; }

    void Transpose()
    {
        for (int r = 0; r < 4; ++r)
            for (int c = r + 1; c < 4; ++c)
            {
                float t = m[c * 4 + r];
                m[c * 4 + r] = m[r * 4 + c];
                m[r * 4 + c] = t;
            }
    }

    float Det() const
    {
        Minors b = ComputeMinors();
        return b.Det();
    }

    //! The inverse; a singular matrix gives the identity
    Matrix Inverse() const
    {
        const float* a = m;
        Minors b = ComputeMinors();
        float det = b.Det();
        Matrix out;
        if (IsZero(det, 1e-12f))
            return out;
        float inv = 1.0f / det;
        float* o = out.m;
        o[0] = (a[5] * b.v[11] - a[6] * b.v[10] + a[7] * b.v[9]) * inv;
        o[1] = (a[2] * b.v[10] - a[1] * b.v[11] - a[3] * b.v[9]) * inv;
        o[2] = (a[13] * b.v[5] - a[14] * b.v[4] + a[15] * b.v[3]) * inv;
        o[3] = (a[10] * b.v[4] - a[9] * b.v[5] - a[11] * b.v[3]) * inv;
        o[4] = (a[6] * b.v[8] - a[4] * b.v[11] - a[7] * b.v[7]) * inv;
        o[5] = (a[0] * b.v[11] - a[2] * b.v[8] + a[3] * b.v[7]) * inv;
        o[6] = (a[14] * b.v[2] - a[12] * b.v[5] - a[15] * b.v[1]) * inv;
        o[7] = (a[8] * b.v[5] - a[10] * b.v[2] + a[11] * b.v[1]) * inv;
        o[8] = (a[4] * b.v[10] - a[5] * b.v[8] + a[7] * b.v[6]) * inv;
        o[9] = (a[1] * b.v[8] - a[0] * b.v[10] - a[3] * b.v[6]) * inv;
        o[10] = (a[12] * b.v[4] - a[13] * b.v[2] + a[15] * b.v[0]) * inv;
        o[11] = (a[9] * b.v[2] - a[8] * b.v[4] - a[11] * b.v[0]) * inv;
        o[12] = (a[5] * b.v[7] - a[4] * b.v[9] - a[6] * b.v[6]) * inv;
        o[13] = (a[0] * b.v[9] - a[1] * b.v[7] + a[2] * b.v[6]) * inv;
        o[14] = (a[13] * b.v[1] - a[12] * b.v[3] - a[14] * b.v[0]) * inv;
        o[15] = (a[8] * b.v[3] - a[9] * b.v[1] + a[10] * b.v[0]) * inv;
        return out;
    }

private:
    //! The twelve 2x2 minors of the upper and lower column pairs, shared by Det and Inverse
    struct Minors
    {
        float v[12];
        float Det() const
        {
            return v[0] * v[11] - v[1] * v[10] + v[2] * v[9] + v[3] * v[8] - v[4] * v[7] + v[5] * v[6];
        }
    };

    Minors ComputeMinors() const
    {
        const float* a = m;
        return Minors{ {
            a[0] * a[5] - a[1] * a[4], a[0] * a[6] - a[2] * a[4], a[0] * a[7] - a[3] * a[4],
            a[1] * a[6] - a[2] * a[5], a[1] * a[7] - a[3] * a[5], a[2] * a[7] - a[3] * a[6],
            a[8] * a[13] - a[9] * a[12], a[8] * a[14] - a[10] * a[12], a[8] * a[15] - a[11] * a[12],
            a[9] * a[14] - a[10] * a[13], a[9] * a[15] - a[11] * a[13], a[10] * a[15] - a[11] * a[14],
        } };
    }
};

//! left x right
inline Matrix MultiplyMatrices(const Matrix& left, const Matrix& right)
{
    Matrix out;
    for (int c = 0; c < 4; ++c)
        for (int r = 0; r < 4; ++r)
        {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k)
                sum += left.m[k * 4 + r] * right.m[c * 4 + k];
            out.m[c * 4 + r] = sum;
        }
    return out;
}

inline Matrix operator*(const Matrix& left, const Matrix& right)
{
    return MultiplyMatrices(left, right);
}

inline bool MatricesEqual(const Matrix& a, const Matrix& b, float tolerance = TOLERANCE)
{
    for (int i = 0; i < 16; ++i)
        if (!IsEqual(a.m[i], b.m[i], tolerance))
            return false;
    return true;
}

//! The point (w = 1) transformed by the matrix, divided by the resulting w when it is not 0 or 1
inline Vector MatrixVectorMultiply(const Matrix& m, const Vector& v, bool wDivide = false)
{
    float x = m.m[0] * v.x + m.m[4] * v.y + m.m[8] * v.z + m.m[12];
    float y = m.m[1] * v.x + m.m[5] * v.y + m.m[9] * v.z + m.m[13];
    float z = m.m[2] * v.x + m.m[6] * v.y + m.m[10] * v.z + m.m[14];
    if (!wDivide)
        return Vector(x, y, z);
    float w = m.m[3] * v.x + m.m[7] * v.y + m.m[11] * v.z + m.m[15];
    if (IsZero(w) || IsEqual(w, 1.0f))
        return Vector(x, y, z);
    return Vector(x / w, y / w, z / w);
}

//! The point (w = 1) transformed by the matrix
inline Vector Transform(const Matrix& m, const Vector& v)
{
    return MatrixVectorMultiply(m, v);
}

//! The direction (w = 0) transformed by the matrix: rotation and scale, no translation
inline Vector TransformDirection(const Matrix& m, const Vector& v)
{
    return Vector(m.m[0] * v.x + m.m[4] * v.y + m.m[8] * v.z,
                  m.m[1] * v.x + m.m[5] * v.y + m.m[9] * v.z,
                  m.m[2] * v.x + m.m[6] * v.y + m.m[10] * v.z);
}

} // namespace Math
