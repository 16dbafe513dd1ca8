// The sphere-against-frustum test over projection, view and world matrices.
#include "graphics/core/device.h"
#include "graphics/core/frustum.h"
#include "graphics/projection.h"

#include "math/geometry.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Gfx;

// Each sphere goes through ComputeSphereVisibility with an identity view, so the eye sits at the
// origin and looks along +z. The result is a bit mask: a side's bit is cleared once the sphere
// lies wholly beyond that side, and ALL means that no side rules the sphere out.
TEST(FrustumTest, SphereAgainstEachSide)
{
    // 90 degrees both ways: at depth z the view spans -z..z in x and y
    const Math::Matrix projection = TestGfx::Perspective(Math::PI / 2.0f, 1.0f, 1.0f, 1000.0f);
    const int ALL = FRUSTUM_SIDE_ALL;

    // An expected value of -1 is a marker, not a mask: for that case only the near bit is checked.
    struct Case { const char* name; Math::Vector center; float radius; Math::Vector worldShift; int expected; };
    // The left side is the plane x = -z. A centre at (-52, 0, 50) is 2 / 1.414 = 1.4 outside it,
    // less than the radius of 5; at -58 it is 8 / 1.414 = 5.7 outside, more than the radius.
    const Case cases[] = {
        { "ahead", Math::Vector(0, 0, 50), 1, Math::Vector(), ALL },
        { "behind the eye", Math::Vector(0, 0, -50), 1, Math::Vector(), -1 },
        { "beyond far", Math::Vector(0, 0, 1200), 1, Math::Vector(), ALL & ~FRUSTUM_SIDE_FAR },
        { "left", Math::Vector(-100, 0, 50), 1, Math::Vector(), ALL & ~FRUSTUM_SIDE_LEFT },
        { "right", Math::Vector(100, 0, 50), 1, Math::Vector(), ALL & ~FRUSTUM_SIDE_RIGHT },
        { "above", Math::Vector(0, 100, 50), 1, Math::Vector(), ALL & ~FRUSTUM_SIDE_TOP },
        { "below", Math::Vector(0, -100, 50), 1, Math::Vector(), ALL & ~FRUSTUM_SIDE_BOTTOM },
        { "straddling the left side", Math::Vector(-52, 0, 50), 5, Math::Vector(), ALL },
        { "just outside the left side", Math::Vector(-58, 0, 50), 5, Math::Vector(), ALL & ~FRUSTUM_SIDE_LEFT },
        { "moved into view by the world matrix", Math::Vector(-100, 0, 50), 1, Math::Vector(100, 0, 0), ALL },
    };
    for (const Case& c : cases)
    {
        Math::Matrix world;
        Math::LoadTranslationMatrix(world, c.worldShift);
        int bits = ComputeSphereVisibility(projection, Math::Matrix(), world, c.center, c.radius);
        if (c.expected < 0)
        {
            // A sphere behind the eye is also outside the slanted sides, so an exact mask would
            // tie the test to more than the near side.
            EXPECT_EQ(bits & FRUSTUM_SIDE_NEAR, 0) << c.name;
        }
        else
        {
            EXPECT_EQ(bits, c.expected) << c.name;
        }
    }
}

TEST(FrustumTest, ViewMatrixTurnsTheFrustum)
{
    const Math::Matrix projection = TestGfx::Perspective(Math::PI / 2.0f, 1.0f, 1.0f, 1000.0f);
    Math::Matrix turned;
    // Half a turn about y carries (0, 0, -50) to (0, 0, 50), so the sphere rejected under the
    // identity view is accepted under this one.
    Math::LoadRotationYMatrix(turned, Math::PI);
    const Math::Vector behind(0, 0, -50);
    EXPECT_NE(ComputeSphereVisibility(projection, Math::Matrix(), Math::Matrix(), behind, 1), FRUSTUM_SIDE_ALL);
    EXPECT_EQ(ComputeSphereVisibility(projection, turned, Math::Matrix(), behind, 1), FRUSTUM_SIDE_ALL);
}

TEST(FrustumTest, InPlaneCountsTheRadius)
{
    const Math::Vector up(0, 1, 0);
    EXPECT_TRUE(InPlane(up, 0.0f, Math::Vector(0, 1, 0), 0.5f));
    // The signed distance is -0.5, exactly minus the radius: a sphere that just touches the plane
    // from behind still counts as in.
    EXPECT_TRUE(InPlane(up, 0.0f, Math::Vector(0, -0.5f, 0), 0.5f));
    EXPECT_FALSE(InPlane(up, 0.0f, Math::Vector(0, -0.6f, 0), 0.5f));
    // The second argument is added to the dot product: 1.0 - 1.4 = -0.4, which is above -0.5.
    EXPECT_TRUE(InPlane(up, 1.0f, Math::Vector(0, -1.4f, 0), 0.5f));
}
