// Free, flat ground near a place, as programs look for it: the room to the nearest object, the
// search over rings on flat, sloped and crowded ground, and the arguments a program can hand it
// that would keep the search from ever ending.
#include "controller_fixture.h"

#include "graphics/engine/terrain.h"
#include "math/geometry.h"

#include "support/terrain_shape.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{

class FreeSpaceTest : public ControllerTest
{
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        if (HasFatalFailure())
            return;
        terrain = main->GetTerrain();
        Ground([](float, float) { return 10.0f; });
    }

    //! A fresh terrain, 640 a side around the origin, of the heights the function gives
    void Ground(const std::function<float(float, float)>& height)
    {
        ASSERT_TRUE(terrain->Generate(4, 4, 10.0f, 500.0f, 1, 0.5f));
        TestTerrain::Shape(terrain, height);
    }

    //! A robot 40 north of (30, -20): with nothing around, the search would ask for flat
    //! ground half of 100000 wide, which no terrain has
    void Neighbour() { Create(OBJECT_WHEELEDGRABBER, Math::Vector(30.0f, 10.0f, 20.0f)); }

    //! The nearest free distance to an object's spheres, the way the search measures it
    float Room(const Math::Vector& pos) { return main->SearchNearestObject(pos, nullptr); }

    Gfx::CTerrain* terrain = nullptr;
};

TEST_F(FreeSpaceTest, TheRoomToTheNearestObject)
{
    const struct
    {
        const char* name;
        ObjectType type;
        Math::Vector pos;
        bool locked;
        float room;    // from the origin; < 0: the crash spheres decide
    } cases[] = {
        { "nothing around", OBJECT_NULL, Math::Vector(), false, 100000.0f },
        { "the space ship counts as its landing margin", OBJECT_SPACESHIP, Math::Vector(200, 10, 0), false,
          Math::Distance(Math::Vector(), Math::Vector(200, 10, 0)) - 80.0f },
        { "the space ship at the place itself is left out", OBJECT_SPACESHIP, Math::Vector(0, 30, 0), false,
          100000.0f },
        { "a repair centre keeps the room of its door", OBJECT_REPAIRCENTER, Math::Vector(50, 0, 0), false, -1.0f },
        { "a robot", OBJECT_WHEELEDGRABBER, Math::Vector(0, 0, 30), false, -1.0f },
        { "a locked robot is left out", OBJECT_WHEELEDGRABBER, Math::Vector(0, 0, 30), true, 100000.0f },
        { "standing on the place", OBJECT_WHEELEDGRABBER, Math::Vector(1, 0, 0), false, 0.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        float room = c.room;
        if (c.type != OBJECT_NULL)
        {
            CObject* object = Create(c.type, c.pos);
            ASSERT_NE(object, nullptr);
            object->SetPosition(0, c.pos);
            object->SetLock(c.locked);
            if (room < 0.0f)
            {
                room = 100000.0f;
                if (c.type == OBJECT_REPAIRCENTER)
                    room = Math::Distance(Math::Vector(), c.pos) - 8.0f;
                Math::Vector sphere;
                float radius = 0.0f;
                for (int i = 0; object->GetCrashSphere(i, sphere, radius); ++i)
                    room = std::min(room, std::max(Math::Distance(Math::Vector(), sphere) - radius, 0.0f));
            }
        }
        EXPECT_NEAR(Room(Math::Vector()), room, 1e-3f);
        main->DeleteAllObjects();
    }

    // The object the search is made for, and what robots carry, are left out.
    CObject* robot = Create(OBJECT_WHEELEDGRABBER, Math::Vector(5, 0, 0));
    CObject* cell = Create(OBJECT_POWERCELL, Math::Vector(3, 0, 0));
    cell->SetTruck(robot);
    EXPECT_EQ(main->SearchNearestObject(Math::Vector(), robot), 100000.0f);
}

TEST_F(FreeSpaceTest, TheSearchFindsTheFirstFlatAndFreePlaceOnItsRings)
{
    // On flat ground with a robot far enough the centre itself is free; it comes back on the
    // ground.
    Neighbour();
    Math::Vector center(30.0f, 0.0f, -20.0f);
    ASSERT_TRUE(main->FreeSpace(center, 0.0f, 100.0f, 8.0f, nullptr));
    EXPECT_EQ(center.x, 30.0f);
    EXPECT_EQ(center.z, -20.0f);
    EXPECT_NEAR(center.y, 10.0f, 1e-3f);

    // Crowded: robots stand around the centre; the place found has the room asked for, flat
    // ground for half of it, and lies on one of the rings.
    for (float x : { -12.0f, 0.0f, 12.0f })
    {
        for (float z : { -12.0f, 0.0f, 12.0f })
            Create(OBJECT_TRACKEDGRABBER, Math::Vector(30.0f + x, 10.0f, -20.0f + z));
    }
    center = Math::Vector(30.0f, 0.0f, -20.0f);
    ASSERT_TRUE(main->FreeSpace(center, 0.0f, 100.0f, 8.0f, nullptr));
    const float ring = Math::DistanceProjected(center, Math::Vector(30.0f, 0.0f, -20.0f));
    EXPECT_GT(ring, 0.0f);
    EXPECT_NEAR(std::remainder(ring, 8.0f), 0.0f, 1e-2f);
    const float room = Room(center);
    EXPECT_GE(room, 8.0f);
    EXPECT_GE(terrain->GetFlatZoneRadius(center, room / 2.0f), room / 2.0f);

    // Too crowded within the largest ring: nothing found, the centre unchanged.
    Math::Vector narrow(30.0f, 0.0f, -20.0f);
    EXPECT_FALSE(main->FreeSpace(narrow, 0.0f, 8.0f, 8.0f, nullptr));
    EXPECT_EQ(narrow.x, 30.0f);
    EXPECT_EQ(narrow.y, 0.0f);
}

TEST_F(FreeSpaceTest, SlopedGroundHasNoFreeSpaceButItsFlatNeighbourHas)
{
    // Flat west of x = 0, a slope of 11 degrees east of it; a robot in the west
    Ground([](float x, float) { return x < 0.0f ? 10.0f : 10.0f + 0.2f * x; });
    Create(OBJECT_WHEELEDGRABBER, Math::Vector(-60.0f, 10.0f, 0.0f));
    Math::Vector center(100.0f, 0.0f, 0.0f);
    ASSERT_TRUE(main->FreeSpace(center, 0.0f, 200.0f, 10.0f, nullptr));
    EXPECT_LT(center.x, 0.0f) << "found on the flat side";

    Math::Vector onSlope(100.0f, 0.0f, 0.0f);
    EXPECT_FALSE(main->FreeSpace(onSlope, 0.0f, 60.0f, 10.0f, nullptr));
    EXPECT_EQ(onSlope.x, 100.0f);

    // Flat ground around a place, within the room objects leave and the radius asked
    EXPECT_FLOAT_EQ(main->GetFlatZoneRadius(Math::Vector(-100.0f, 10.0f, 0.0f), 15.0f, nullptr), 15.0f);
    const float room = Room(Math::Vector(-100.0f, 10.0f, 0.0f));
    EXPECT_NEAR(main->GetFlatZoneRadius(Math::Vector(-100.0f, 10.0f, 0.0f), 100.0f, nullptr), std::floor(room), 1.0f);
    EXPECT_EQ(main->GetFlatZoneRadius(Math::Vector(100.0f, 30.0f, 0.0f), 15.0f, nullptr), 0.0f);
    EXPECT_EQ(main->GetFlatZoneRadius(Math::Vector(-60.0f, 10.0f, 0.0f), 15.0f, nullptr), 0.0f) << "on the robot";
    EXPECT_EQ(main->GetFlatZoneRadius(Math::Vector(-100.0f, 10.0f, 0.0f), -5.0f, nullptr), 0.0f);
}

TEST_F(FreeSpaceTest, ArgumentsThatWouldNeverEndTheSearchAreRefusedOrBounded)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* name;
        float minRadius, maxRadius, space;
        bool found;
        bool atCenter;   // when found
    } cases[] = {
        { "a step of 0", 0.0f, 50.0f, 0.0f, false, false },
        { "a negative step", 0.0f, 50.0f, -4.0f, false, false },
        { "a step that is no number", 0.0f, 50.0f, nan, false, false },
        { "an infinite step", 0.0f, 50.0f, inf, false, false },
        { "a negative smallest ring starts at the centre", -30.0f, 50.0f, 5.0f, true, true },
        { "a smallest ring that is no number", nan, 50.0f, 5.0f, false, false },
        { "a largest ring that is no number", 0.0f, nan, 5.0f, false, false },
        { "an infinite largest ring", 0.0f, inf, 5.0f, false, false },
        { "the largest ring below the smallest", 20.0f, 10.0f, 5.0f, false, false },
        { "both rings equal: one ring", 20.0f, 20.0f, 5.0f, true, false },
        // Room beyond what anything leaves, over a huge radius: millions of rings, bounded
        { "a step no place has room for", 0.0f, 1e12f, 2e5f, false, false },
        // Rings and arcs too fine for a float to advance
        { "a step lost in the radius", 1e9f, 2e9f, 1.0f, true, false },
    };
    Neighbour();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Math::Vector center(30.0f, 0.0f, -20.0f);
        EXPECT_EQ(main->FreeSpace(center, c.minRadius, c.maxRadius, c.space, nullptr), c.found);
        if (!c.found)
        {
            EXPECT_EQ(center.x, 30.0f);
            EXPECT_EQ(center.y, 0.0f);
            EXPECT_EQ(center.z, -20.0f);
        }
        else
        {
            EXPECT_EQ(center.x == 30.0f && center.z == -20.0f, c.atCenter);
        }
    }
}

} // namespace
