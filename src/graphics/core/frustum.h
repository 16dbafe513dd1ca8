// The sphere-against-frustum test both devices answer from their stored matrices.
#pragma once

#include "math/matrix.h"
#include "math/vector.h"

namespace Gfx
{

//! True when the sphere is not wholly on the negative side of the plane
//! (centre . normal + distance >= -radius)
bool InPlane(const Math::Vector& normal, float distance, const Math::Vector& center, float radius);

//! FRUSTUM_SIDE bits of a sphere given under the world matrix, against the frustum of
//! projection x scale(1, 1, -1) x view x world
int ComputeSphereVisibility(const Math::Matrix& projection, const Math::Matrix& view,
                            const Math::Matrix& world, const Math::Vector& center, float radius);

} // namespace Gfx
