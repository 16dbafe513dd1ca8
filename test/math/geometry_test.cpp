// Rotations, angle normalisation and the matrix conventions of the math header.
#include "math/all.h"

#include <gtest/gtest.h>

#include <cstdlib>

using namespace Math;

// The result lies in the half-open range from 0 to 2 * PI. For 7 * PI three whole turns come off
// and PI is left. The tiny negative is the hard row: -1e-9 plus a full turn rounds in float to the
// full turn itself, which the range excludes, so 0 is expected.
TEST(MathAngles, NormAngleBringsIntoOneTurn)
{
    struct Case { const char* name; float in; float out; };
    const Case cases[] = {
        { "zero", 0.0f, 0.0f },
        { "quarter", PI / 2, PI / 2 },
        { "full turn", 2 * PI, 0.0f },
        { "negative quarter", -PI / 2, 3 * PI / 2 },
        { "three turns and a half", 7 * PI, PI },
        { "tiny negative", -1e-9f, 0.0f },
    };
    for (const Case& c : cases)
    {
        float a = NormAngle(c.in);
        EXPECT_NEAR(a, c.out, 1e-5f) << c.name;
        // The tolerance above would let a slightly negative angle pass as 0, so both bounds are
        // checked exactly.
        EXPECT_GE(a, 0.0f) << c.name;
        EXPECT_LT(a, 2 * PI) << c.name;
    }
}

// A min above max means a range that runs through zero. From 5.5 to 0.5, the angle 6.0 is inside
// by the first bound and 0.2 by the second, while 3.0 meets neither. The angle -0.2 becomes about
// 6.08 before it is compared.
TEST(MathAngles, TestAngleWrapsThroughZero)
{
    struct Case { const char* name; float angle, min, max; bool inside; };
    const Case cases[] = {
        { "inside plain range", 1.0f, 0.5f, 1.5f, true },
        { "outside plain range", 2.0f, 0.5f, 1.5f, false },
        { "wrapping range, above min", 6.0f, 5.5f, 0.5f, true },
        { "wrapping range, below max", 0.2f, 5.5f, 0.5f, true },
        { "wrapping range, outside", 3.0f, 5.5f, 0.5f, false },
        { "negative angle normalised", -0.2f, 5.5f, 0.5f, true },
    };
    for (const Case& c : cases)
        EXPECT_EQ(TestAngle(c.angle, c.min, c.max), c.inside) << c.name;
}

// Angles count from +x toward +y, and the null vector, which has no direction, gives 0.
TEST(MathAngles, RotateAngleOfDirections)
{
    struct Case { float x, y, angle; };
    const Case cases[] = {
        { 0, 0, 0 }, { 1, 0, 0 }, { 0, 1, PI / 2 }, { -1, 0, PI }, { 0, -1, 3 * PI / 2 }, { 1, -1e-7f, 2 * PI },
    };
    for (const Case& c : cases)
    {
        float a = RotateAngle(c.x, c.y);
        EXPECT_LT(a, 2 * PI);  // a direction just below +x never gives a full turn
        // In the table 2 * PI only marks the direction just below +x. Its true angle is nearer to
        // a full turn than float can tell apart, so a value slightly below or a plain 0 are both
        // accepted.
        if (c.angle == 2 * PI)
            EXPECT_TRUE(a > 6.28f || a == 0.0f) << a;
        else
            EXPECT_NEAR(a, c.angle, 1e-6f) << c.x << "," << c.y;
    }
}

TEST(MathRotation, RotatePointAndRotateView)
{
    // The offset from the centre is (1, 0). A quarter turn makes it (0, 1), and adding the centre
    // back gives (1, 2).
    Point p = RotatePoint(Point(1, 1), PI / 2, Point(2, 1));
    EXPECT_NEAR(p.x, 1.0f, 1e-6f);
    EXPECT_NEAR(p.y, 2.0f, 1e-6f);

    // Seen from below (v = -pi/2) the eye lies straight above the centre.
    Vector eye = RotateView(Vector(10, 0, 5), 0.0f, -PI / 2, 3.0f);
    // Only y changes, by the distance 3. A wrong sign of v would put the eye at y = -3.
    EXPECT_TRUE(VectorsEqual(eye, Vector(10, 3, 5), 1e-5f));
    // With v at 0 the eye stays level, and a positive quarter turn puts it on the +z side.
    Vector side = RotateView(Vector(0, 0, 0), PI / 2, 0.0f, 2.0f);
    EXPECT_TRUE(VectorsEqual(side, Vector(0, 0, 2), 1e-5f));
}

TEST(MathMatrix, ColumnMajorTranslationAndProduct)
{
    Matrix t;
    LoadTranslationMatrix(t, Vector(1, 2, 3));
    // The translation fills elements 12 to 14, the top of the fourth column. Row-major storage
    // would have it at 3, 7 and 11.
    EXPECT_EQ(t.m[12], 1.0f);
    EXPECT_EQ(t.m[13], 2.0f);
    EXPECT_EQ(t.m[14], 3.0f);
    EXPECT_TRUE(VectorsEqual(Transform(t, Vector(1, 1, 1)), Vector(2, 3, 4)));

    // XZY order: the Z rotation applies first. (1,0,0) about Z by 90 degrees is (0,1,0);
    // about X by 90 degrees that becomes (0,0,1); about Y by 90 degrees it becomes (1,0,0).
    Matrix r;
    LoadRotationXZYMatrix(r, Vector(PI / 2, PI / 2, PI / 2));
    // Three equal angles still tell the order: Y, then X, then Z would lead through (0, 0, -1) and
    // (0, 1, 0) to (-1, 0, 0).
    EXPECT_TRUE(VectorsEqual(Transform(r, Vector(1, 0, 0)), Vector(1, 0, 0), 1e-5f));
    Matrix rz;
    LoadRotationZMatrix(rz, PI / 2);
    EXPECT_TRUE(VectorsEqual(Transform(rz, Vector(1, 0, 0)), Vector(0, 1, 0), 1e-5f));

    // The product both turns and moves, so the inverse has to undo the two together. Matrix() must
    // be the identity for the comparison.
    Matrix inverse = (t * r).Inverse();
    EXPECT_TRUE(MatricesEqual(inverse * (t * r), Matrix(), 1e-5f));
}

TEST(MathRandom, RandStaysInUnitRange)
{
    // A fixed seed repeats the same draws on each run with the same C library.
    std::srand(12345);
    // Both start at the opposite end, so the first draw replaces them.
    float lowest = 1.0f, highest = 0.0f;
    for (int i = 0; i < 100000; ++i)
    {
        float v = Rand();
        // Both ends of the range are allowed. ASSERT stops at the first bad draw instead of
        // reporting up to 100000 of them.
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    // Spread over the range, not squeezed near 0 or blown far past 1.
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

TEST(MathRandom, APickFromATableNeverPassesItsLastIndex)
{
    const struct
    {
        // Passed in rather than drawn, so the rare extremes can be tested directly.
        int random;  // a value of rand()
        int count;   // entries of the table
        int index;
    } cases[] = {
        { 0, 10, 0 },
        { RAND_MAX, 10, 9 },
        { RAND_MAX, 1, 0 },
        { RAND_MAX / 2, 2, 0 },
        { RAND_MAX / 2 + 1, 2, 1 },
        { RAND_MAX, 11, 10 },
    };
    // Scaling by random / RAND_MAX would turn RAND_MAX of 10 into index 10, one past the end. The
    // two rows around RAND_MAX / 2 check that a table of two is split in the middle.
    for (const auto& c : cases)
        EXPECT_EQ(IndexOfPick(c.random, c.count), c.index) << c.random << " of " << c.count;
}
