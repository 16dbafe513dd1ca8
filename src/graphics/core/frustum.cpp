// The sphere-against-frustum test.
#include "graphics/core/frustum.h"

#include "graphics/core/device.h"

#include "math/geometry.h"

#include <cmath>

namespace Gfx
{

// The sum is the signed distance of the centre only for a normal of unit length. Touching counts
// as inside: with normal (1, 0, 0), distance 5 and centre (-6, 0, 0) the sum is -1, which passes
// for radius 1 and fails for radius 0.5.
bool InPlane(const Math::Vector& normal, float distance, const Math::Vector& center, float radius)
{
    return Math::DotProduct(center, normal) + distance >= -radius;
}

int ComputeSphereVisibility(const Math::Matrix& projection, const Math::Matrix& view,
                            const Math::Matrix& world, const Math::Vector& center, float radius)
{
    Math::Matrix flipZ;
    Math::LoadScaleMatrix(flipZ, Math::Vector(1.0f, 1.0f, -1.0f));
    // The world matrix acts first, so planes taken from this product lie in the sphere's own
    // coordinates and the centre needs no transform.
    Math::Matrix clip = projection * flipZ * view * world;

    // Row r of the combined matrix, as a plane (normal x, y, z and distance w)
    auto row = [&clip](int r, float (&out)[4]) {
        // The matrix is stored column by column: row 3 gathers m[3], m[7], m[11] and m[15].
        for (int c = 0; c < 4; ++c)
            out[c] = clip.m[c * 4 + r];
    };
    float r0[4], r1[4], r2[4], r3[4];
    row(0, r0);
    row(1, r1);
    row(2, r2);
    row(3, r3);

    struct Plane { float p[4]; int bit; };
    // A clip-space point is inside while -w <= x <= w, and likewise for y and z. So w + x >= 0
    // makes row 3 plus row 0 the left plane, and w - x >= 0 makes the difference the right one;
    // the normals point inward.
    Plane planes[6] = {
        { { r3[0] + r0[0], r3[1] + r0[1], r3[2] + r0[2], r3[3] + r0[3] }, FRUSTUM_SIDE_LEFT },
        { { r3[0] - r0[0], r3[1] - r0[1], r3[2] - r0[2], r3[3] - r0[3] }, FRUSTUM_SIDE_RIGHT },
        { { r3[0] - r1[0], r3[1] - r1[1], r3[2] - r1[2], r3[3] - r1[3] }, FRUSTUM_SIDE_TOP },
        { { r3[0] + r1[0], r3[1] + r1[1], r3[2] + r1[2], r3[3] + r1[3] }, FRUSTUM_SIDE_BOTTOM },
        { { r3[0] + r2[0], r3[1] + r2[1], r3[2] + r2[2], r3[3] + r2[3] }, FRUSTUM_SIDE_NEAR },
        { { r3[0] - r2[0], r3[1] - r2[1], r3[2] - r2[2], r3[3] - r2[3] }, FRUSTUM_SIDE_FAR },
    };

    // Below this length a plane normal is degenerate and left as it is
    const float MIN_NORMAL_LENGTH = 1e-6f;

    int result = 0;
    for (const Plane& plane : planes)
    {
        Math::Vector normal(plane.p[0], plane.p[1], plane.p[2]);
        float length = normal.Length();
        if (length >= MIN_NORMAL_LENGTH)
            normal /= length;
        float distance = plane.p[3] / length;
        if (InPlane(normal, distance, center, radius))
            result |= plane.bit;
    }
    return result;
}

} // namespace Gfx
