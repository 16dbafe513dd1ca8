// Collision geometry and ground placement: crash spheres in the world, the height above the
// ground, the tilt to the ground and the short shake of plants.
#include "object_fixture.h"

#include "graphics/engine/terrain.h"
#include "physics/physics.h"

#include <cmath>
#include <utility>
#include <vector>

namespace
{

// Checks where an object stands and what space it fills: crash spheres carried into the world, the
// quick MayTouch test against them, height and tilt over the terrain, and the short shake
// JostleObject starts. Tests that need known sphere indexes first flush the spheres the builder
// made. Expected places are worked out by hand from part 0's position, angle and zoom.
// FramesUntilStill runs a shake frame by frame and takes the disappearance of the object's
// automation as its end. HIT serves for spheres whose sound is not checked.
const Sound HIT = static_cast<Sound>(1);

class ObjectGeometryTest : public ObjectTest
{
protected:
    //! Frames of 0.1 s until the object's automation is gone (at most \a limit)
    static int FramesUntilStill(CObject* object, int limit)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = 0.1f;
        int count = 0;
        // The limit stops the loop if the automation never goes; the caller then sees a count
        // equal to the limit.
        while (object->GetAuto() != nullptr && count < limit)
        {
            object->EventProcess(frame);
            ++count;
        }
        return count;
    }
};

TEST_F(ObjectGeometryTest, CrashSpheresAreScaledWhenMadeAndMovedByPartZero)
{
    CObject* object = Create(OBJECT_DERRICK, Math::Vector(10.0f, 0.0f, 0.0f));
    object->FlushCrashShere();  // the builder's own
    // The zoom is 2 only while the sphere is made. The radius is stored as 3 × 2 = 6 and keeps
    // that value, but the centre is stored unscaled: with the zoom back at 1 and a half turn it
    // lies at 10 - 1 = 9, not at 8.
    object->SetZoom(0, 2.0f);
    EXPECT_EQ(object->CreateCrashSphere(Math::Vector(1.0f, 0.0f, 0.0f), 3.0f, HIT, 0.5f), 0);
    object->SetZoom(0, 1.0f);
    object->SetAngleY(0, 3.14159265f);

    Math::Vector pos;
    float radius = 0.0f;
    ASSERT_TRUE(object->GetCrashSphere(0, pos, radius));
    EXPECT_EQ(radius, 6.0f) << "the zoom at creation stays in the radius";
    EXPECT_NEAR(pos.x, 9.0f, 1e-4f) << "the centre turns with part 0";

    // Only sphere 0 exists, so the call fails, yet it still writes both outputs. A caller looping
    // until false must not use the values of the last call as a sphere.
    EXPECT_FALSE(object->GetCrashSphere(3, pos, radius));
    EXPECT_EQ(radius, 0.0f);
    EXPECT_EQ(pos.x, 10.0f) << "past the last sphere: part 0's position";

    // Starts at 1 because sphere 0 is already there. The zoom is 1 again, so each sphere's radius
    // equals its index, which lets the check on index 39 tell whether the refused sphere overwrote
    // it.
    for (int i = 1; i < OBJECT_MAX_CRASH_SPHERES; ++i)
        ASSERT_EQ(object->CreateCrashSphere(Math::Vector(), static_cast<float>(i), HIT), i);
    EXPECT_EQ(object->CreateCrashSphere(Math::Vector(), 99.0f, HIT), -1);
    EXPECT_EQ(object->GetCrashSphereTotal(), OBJECT_MAX_CRASH_SPHERES);
    ASSERT_TRUE(object->GetCrashSphere(39, pos, radius));
    EXPECT_EQ(radius, 39.0f) << "the 41st changed nothing";
}

TEST_F(ObjectGeometryTest, ASingleUprightSphereIgnoresRotationAndCarrier)
{
    CObject* carrier = Create(OBJECT_WHEELEDGRABBER, Math::Vector(100.0f, 0.0f, 0.0f));
    CObject* cell = Create(OBJECT_POWERCELL);
    cell->FlushCrashShere();  // the builder's own
    // The centre lies straight above the origin and is the object's only sphere. In that case the
    // result is just position plus centre, 2 + 5 = 7 in height; the tilt set below and the carrier
    // at x = 100 have no effect.
    cell->CreateCrashSphere(Math::Vector(0.0f, 5.0f, 0.0f), 1.0f, HIT);
    cell->SetPosition(0, Math::Vector(1.0f, 2.0f, 3.0f));
    cell->SetAngle(0, Math::Vector(0.5f, 1.0f, 0.5f));
    cell->SetTruck(carrier);
    Math::Vector pos;
    float radius = 0.0f;
    ASSERT_TRUE(cell->GetCrashSphere(0, pos, radius));
    EXPECT_EQ(pos.x, 1.0f);
    EXPECT_EQ(pos.y, 7.0f);
    EXPECT_EQ(pos.z, 3.0f);
}

TEST_F(ObjectGeometryTest, DeletingASphereMovesTheLaterOnesDown)
{
    CObject* object = Create(OBJECT_DERRICK);
    object->FlushCrashShere();  // the builder's own
    // Each sphere has its own centre, radius, sound and hardness, so a deletion that moved only
    // some of these down would be noticed.
    object->CreateCrashSphere(Math::Vector(1, 0, 0), 1.0f, static_cast<Sound>(1), 0.1f);
    object->CreateCrashSphere(Math::Vector(2, 0, 0), 2.0f, static_cast<Sound>(2), 0.2f);
    object->CreateCrashSphere(Math::Vector(3, 0, 0), 3.0f, static_cast<Sound>(3), 0.3f);
    object->DeleteCrashSphere(1);
    // There is no sphere 7: the call must change nothing, which leaves the total at 2.
    object->DeleteCrashSphere(7);
    ASSERT_EQ(object->GetCrashSphereTotal(), 2);
    Math::Vector pos;
    float radius = 0.0f;
    object->GetCrashSphere(1, pos, radius);
    EXPECT_EQ(radius, 3.0f);
    EXPECT_NEAR(pos.x, 3.0f, 1e-4f);
    EXPECT_EQ(object->GetCrashSphereSound(1), static_cast<Sound>(3));
    EXPECT_EQ(object->GetCrashSphereHardness(1), 0.3f);
    object->FlushCrashShere();
    EXPECT_EQ(object->GetCrashSphereTotal(), 0);
}

TEST_F(ObjectGeometryTest, TheFirstLookOfTheCollisionTestNeverMissesASphereThatReaches)
{
    // Objects whose spheres lie off their centre, turned, grown, vibrating, with a jostle
    // sphere of their own, or with a sphere deleted: a probe that touches any sphere must be
    // told the object may touch it, and one clear of all of them far away must not.
    const struct
    {
        const char* name;
        ObjectType type;
        float angle;
        float zoom;
        Math::Vector vibration;
    } cases[] = {
        { "a factory", OBJECT_BOTFACTORY, 0.0f, 1.0f, Math::Vector() },
        { "a factory turned", OBJECT_BOTFACTORY, 2.0f, 1.0f, Math::Vector() },
        { "a derrick grown", OBJECT_DERRICK, 0.5f, 1.7f, Math::Vector() },
        { "a shaking plant", OBJECT_GREENERY0, 1.0f, 1.0f, Math::Vector(0.8f, 0.3f, -0.6f) },
        { "a robot", OBJECT_WHEELEDGRABBER, -1.2f, 1.0f, Math::Vector(0.0f, 0.2f, 0.0f) },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* object = Create(c.type, Math::Vector(20.0f, 0.0f, -10.0f), c.angle);
        ASSERT_NE(object, nullptr);
        // The builder made its spheres at zoom 1, so their radii keep that size here; a bound has
        // to allow for centres that the new zoom moves outwards.
        object->SetZoom(0, c.zoom);
        object->SetLinVibration(c.vibration);
        object->SetJotlerSphere(Math::Vector(2.0f, 1.0f, 0.0f), 1.5f);
        // An object with a single sphere keeps it, so that together with the jostle sphere at
        // least two remain to probe.
        if (object->GetCrashSphereTotal() > 1)
            object->DeleteCrashSphere(0);
        object->UpdateTransformObject();

        std::vector<std::pair<Math::Vector, float>> spheres;
        Math::Vector pos;
        float radius = 0.0f;
        // The call that returns false ends the loop and has overwritten pos and radius;
        // GetJotlerSphere fills them anew before they are used.
        for (int i = 0; object->GetCrashSphere(i, pos, radius); ++i)
            spheres.emplace_back(pos, radius);
        object->GetJotlerSphere(pos, radius);
        spheres.emplace_back(pos, radius);
        ASSERT_GE(spheres.size(), 2u);

        const float probe = 2.0f;  // the radius of the moving object's first sphere
        for (const auto& sphere : spheres)
        {
            // Just inside each sphere's reach, from eight sides
            for (int k = 0; k < 8; ++k)
            {
                // The step is a quarter of pi, so eight steps go once round the sphere. The
                // distance is both radii less 0.01: for a radius of 3 it is 3 + 2 - 0.01 = 4.99, a
                // bare overlap.
                const float a = k * 0.785398f;
                const float d = sphere.second + probe - 0.01f;
                const Math::Vector point = sphere.first + Math::Vector(d * std::cos(a), 0.0f, d * std::sin(a));
                // A false answer here would hide a real collision, whereas a needless true only
                // leads to a closer look.
                EXPECT_TRUE(object->MayTouch(point, probe)) << k;
            }
        }
        // This point is about 277 from the object in the ground plane, beyond any sphere's reach.
        EXPECT_FALSE(object->MayTouch(Math::Vector(200.0f, 0.0f, 200.0f), probe));
        // Each case uses the same spot, so its object goes before the next one is made.
        f.main->DeleteAllObjects();
    }
}

TEST_F(ObjectGeometryTest, FloorHeightLandsOrLiftsTheRobot)
{
    ASSERT_TRUE(f.main->GetTerrain()->Generate(20, 4, 10.0f, 500.0f, 1, 0.5f));
    CObject* robot = Create(OBJECT_WINGEDGRABBER, Math::Vector(0.0f, 50.0f, 0.0f));
    // The character's ground height is added to the height asked for: 10 + 1.5 = 11.5 leaves the
    // robot flying with its motor on, and 0 + 1.5 = 1.5 is its landed height, with the motor off.
    robot->GetCharacter()->groundHeight = 1.5f;
    robot->SetFloorHeight(10.0f);
    EXPECT_FLOAT_EQ(robot->GetPosition(0).y, 11.5f);
    EXPECT_FALSE(robot->GetPhysics()->GetLand());
    EXPECT_TRUE(robot->GetPhysics()->GetMotor());
    robot->SetFloorHeight(0.0f);
    EXPECT_FLOAT_EQ(robot->GetPosition(0).y, 1.5f);
    EXPECT_TRUE(robot->GetPhysics()->GetLand());
    EXPECT_FALSE(robot->GetPhysics()->GetMotor());

    // On flat ground the tilt is levelled; outside the terrain nothing changes.
    robot->SetAngle(0, Math::Vector(0.3f, 1.0f, 0.2f));
    // Only the tilts about x and z come from the ground; the heading about y is kept.
    robot->FloorAdjust();
    EXPECT_EQ(robot->GetAngleX(0), 0.0f);
    EXPECT_EQ(robot->GetAngleY(0), 1.0f);
    EXPECT_EQ(robot->GetAngleZ(0), 0.0f);
    robot->SetPosition(0, Math::Vector(1e6f, 0.0f, 1e6f));
    robot->SetAngle(0, Math::Vector(0.3f, 1.0f, 0.2f));
    robot->FloorAdjust();
    EXPECT_EQ(robot->GetAngleX(0), 0.3f);
    EXPECT_EQ(robot->GetAngleZ(0), 0.2f);
}

TEST_F(ObjectGeometryTest, APlantShakesOnceAtATimeAndThenCanShakeAgain)
{
    CObject* plant = Create(OBJECT_GREENERY2);
    EXPECT_TRUE(plant->JostleObject(0.5f));
    EXPECT_NE(plant->GetAuto(), nullptr);
    EXPECT_FALSE(plant->JostleObject(0.5f)) << "already shaking";
    int frames = FramesUntilStill(plant, 100);
    // At 0.1 s a frame the shake must last more than half a second and less than ten.
    EXPECT_GT(frames, 5);
    EXPECT_LT(frames, 100) << "the shake ends and its automation is deleted";
    EXPECT_EQ(plant->GetZoomY(0), 1.0f) << "back to its own size";
    // This works only because the finished automation was deleted; one left behind would make the
    // plant refuse, as it did above.
    EXPECT_TRUE(plant->JostleObject(0.5f));
}

TEST_F(ObjectGeometryTest, FlagsShakeThroughTheirOwnAutomation)
{
    CObject* flag = Create(OBJECT_REDFLAG);
    // Removes the automation the builder attached. A plant gets one from JostleObject itself, but
    // a flag does not.
    ReplaceAuto(flag, nullptr);
    EXPECT_FALSE(flag->JostleObject(1.0f)) << "a flag without its automation does not shake";
    RecordingAuto* automat = new RecordingAuto(flag);
    ReplaceAuto(flag, automat);
    EXPECT_TRUE(flag->JostleObject(1.0f));
    // RecordingAuto only notes the call, so this reads the parameter the flag passed to Start.
    EXPECT_EQ(automat->started, std::vector<int>{ 1 });

    CObject* building = Create(OBJECT_CONVERTER);
    ReplaceAuto(building, new RecordingAuto(building));
    EXPECT_FALSE(building->JostleObject(1.0f)) << "an object with an automation of its own stays still";
}

} // namespace
