// Mathematical constants shared by every subsystem.
#pragma once

namespace Math
{
//! Tolerance of the approximate comparisons (IsEqual, IsZero)
const float TOLERANCE = 1e-6f;
const float PI = 3.14159265358979323846f;
const float DEG_TO_RAD = PI / 180.0f;
const float RAD_TO_DEG = 180.0f / PI;
const float LOG_2 = 0.69314718055994530942f;
} // namespace Math
