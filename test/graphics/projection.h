// A perspective projection for device tests, as the fixed-function library expects it.
#pragma once

#include "math/matrix.h"

#include <cmath>

namespace TestGfx
{

//! Looks along -z of the library's eye space, which the device's z flip makes +z of ours
inline Math::Matrix Perspective(float fovY, float aspect, float nearPlane, float farPlane)
{
    Math::Matrix m;
    m.LoadZero();
    float f = 1.0f / std::tan(fovY / 2.0f);
    m.m[0] = f / aspect;
    m.m[5] = f;
    m.m[10] = (farPlane + nearPlane) / (nearPlane - farPlane);
    m.m[11] = -1.0f;
    m.m[14] = 2.0f * farPlane * nearPlane / (nearPlane - farPlane);
    return m;
}

} // namespace TestGfx
