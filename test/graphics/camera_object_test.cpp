// The camera with game objects: the back camera's distances by kind, where it stands, its
// centering, what it makes transparent, the terrain and slopes it keeps clear of, the fix
// camera's eye out of buildings, and the view from on board.
#include "graphics/engine/camera.h"

#include "graphics/engine/terrain.h"
#include "object/object.h"
#include "physics/physics.h"

#include "math/const.h"
#include "math/geometry.h"

#include "effect_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Gfx;

namespace
{

class CameraObjectTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        camera = f.main->GetCamera();
        camera->Init(Math::Vector(0, 50, -100), Math::Vector(0, 50, 0), 0.0f);
    }

    //! The camera behind the object, jumping to its goals
    void Follow(CObject* object, CameraType type = CAM_TYPE_BACK)
    {
        camera->SetControllingObject(object);
        camera->SetType(type);
        camera->SetSmooth(CAM_SMOOTH_NONE);
    }

    void Frame(float rTime = 0.01f)
    {
        Event event(EVENT_FRAME);
        event.rTime = rTime;
        camera->EventProcess(event);
    }

    void Wheel(WheelDirection dir)
    {
        Event event(EVENT_MOUSE_WHEEL);
        event.mouseWheel.dir = dir;
        camera->EventProcess(event);
    }

    //! An object with a bounding sphere around its middle
    CObject* Solid(ObjectType type, Math::Vector pos, float radius, float angle = 0.0f)
    {
        CObject* object = f.Create(type, pos, angle);
        object->SetPosition(0, pos);  // buildings are made on the ground
        object->SetGlobalSphere(Math::Vector(0, 0, 0), radius);
        object->UpdateTransformObject();
        return object;
    }

    EffectScene f;
    CCamera* camera = nullptr;
};

} // namespace

TEST_F(CameraObjectTest, TheBackCameraStandsBehindAtTheDistanceOfTheKind)
{
    const struct
    {
        ObjectType type;
        float raise;   // of the target above the object
        float dist;
        float min;
    } cases[] = {
        { OBJECT_WHEELEDSHOOTER, 4.0f, 30.0f, 10.0f }, { OBJECT_SPACESHIP, 40.0f, 200.0f, 200.0f / 3.0f },
        { OBJECT_ME, 1.0f, 20.0f, 10.0f },             { OBJECT_BOTFACTORY, 4.0f, 50.0f, 30.0f },
        { OBJECT_DERRICK, 4.0f, 40.0f, 40.0f / 3.0f }, { OBJECT_RESEARCHCENTER, 4.0f, 40.0f, 20.0f },
        { OBJECT_DESTROYER, 4.0f, 35.0f, 35.0f / 3.0f }, { OBJECT_DEFENSETOWER, 4.0f, 45.0f, 15.0f },
        { OBJECT_NUCLEARPLANT, 4.0f, 70.0f, 32.0f },   { OBJECT_POWERCAPTOR, 4.0f, 180.0f, 40.0f },
        { OBJECT_VAULT, 4.0f, 50.0f, 25.0f },          { OBJECT_HOUSTON, 4.0f, 120.0f, 80.0f },
        { OBJECT_ALIENQUEEN, 4.0f, 55.0f, 18.333334f },
    };
    for (const auto& c : cases)
    {
        CObject* object = f.Create(c.type, Math::Vector(0, 0, 0));
        Follow(object);
        Frame();
        // Above where the builder put it: the astronaut stands on its feet, buildings on their
        // levelled ground
        Math::Vector target = object->GetPosition(0) + Math::Vector(0, c.raise, 0);
        EXPECT_NEAR(Math::Distance(f.engine.GetEyePt(), target), c.dist, 0.05f) << c.type;
        EXPECT_TRUE(Math::VectorsEqual(f.engine.GetLookatPt(), target, 1e-3f)) << c.type;
        // Zoomed in as far as it goes: the kind's minimum (the astronaut's eye this near rests on
        // the ground's clearance).
        for (int i = 0; i < 40; ++i)
            Wheel(WHEEL_UP);
        Frame();
        if (c.type != OBJECT_ME)
        {
            EXPECT_NEAR(Math::Distance(f.engine.GetEyePt(), target), c.min, 0.05f) << c.type;
        }
        camera->SetControllingObject(nullptr);
        f.main->DeleteAllObjects();
        f.main->GetTerrain()->FlushBuildingLevel();  // the next one stands on the plain ground
    }

    // A robot is seen from behind, a building from its front side.
    CObject* robot = f.Create(OBJECT_WHEELEDSHOOTER, Math::Vector(0, 0, 0), 0.0f);
    Follow(robot);
    Frame();
    EXPECT_LT(f.engine.GetEyePt().x, -25.0f);  // it faces +x
    CObject* derrick = f.Create(OBJECT_DERRICK, Math::Vector(200, 0, 0), 0.0f);
    Follow(derrick);
    Frame();
    Math::Vector seen = f.engine.GetEyePt() - Math::Vector(200, 4, 0);
    float side = Math::RotateAngle(seen.x, seen.z);
    EXPECT_NEAR(side, Math::PI / 5.0f, 1e-3f);
}

TEST_F(CameraObjectTest, CenteringSwingsTheBackCameraAndBack)
{
    CObject* robot = f.Create(OBJECT_WHEELEDSHOOTER, Math::Vector(0, 0, 0));
    CObject* other = f.Create(OBJECT_WHEELEDSHOOTER, Math::Vector(100, 0, 100));
    camera->SetControllingObject(robot);
    EXPECT_FALSE(camera->StartCentering(robot, Math::PI / 2.0f, 99.9f, 0.0f, 1.0f));  // the free camera
    Follow(robot);
    EXPECT_FALSE(camera->StartCentering(other, Math::PI / 2.0f, 99.9f, 0.0f, 1.0f));
    ASSERT_TRUE(camera->StartCentering(robot, Math::PI / 2.0f, 99.9f, 10.0f, 1.0f));
    EXPECT_FALSE(camera->StartCentering(robot, Math::PI / 2.0f, 99.9f, 0.0f, 1.0f));  // one runs

    // Fully swung after its time: a quarter turn around the robot, 10 farther.
    for (int frame = 0; frame < 12; ++frame)
        Frame(0.1f);
    Math::Vector eye = f.engine.GetEyePt() - Math::Vector(0, 4, 0);
    EXPECT_NEAR(Math::DistanceProjected(eye, Math::Vector()), 40.0f * std::cos(0.15707964f), 0.1f);
    EXPECT_NEAR(Math::NormAngle(Math::RotateAngle(eye.x, eye.z)), Math::PI * 1.5f, 1e-2f);

    // Swung back over its own time, from where it had come.
    EXPECT_FALSE(camera->StopCentering(other, 0.5f));
    ASSERT_TRUE(camera->StopCentering(robot, 0.5f));
    Frame(0.25f);
    Frame(0.25f);  // each frame places the eye by the offset of the frame before
    eye = f.engine.GetEyePt() - Math::Vector(0, 4, 0);
    EXPECT_NEAR(Math::NormAngle(Math::RotateAngle(eye.x, eye.z)), Math::PI * 1.25f, 0.05f);
    for (int frame = 0; frame < 5; ++frame)
        Frame(0.1f);
    eye = f.engine.GetEyePt() - Math::Vector(0, 4, 0);
    EXPECT_NEAR(Math::NormAngle(Math::RotateAngle(eye.x, eye.z)), Math::PI, 1e-2f);
    EXPECT_NEAR(Math::DistanceProjected(eye, Math::Vector()), 30.0f * std::cos(0.15707964f), 0.1f);
}

TEST_F(CameraObjectTest, WhatStandsBetweenTheBackCameraAndItsObjectTurnsTransparent)
{
    const struct
    {
        const char* name;
        ObjectType followed;
        ObjectType between;
        float angle;          // of what stands between
        float transparency;
        bool fromEast;        // the followed object faces -x: the camera looks from +x
    } cases[] = {
        { "a robot in the way", OBJECT_WHEELEDSHOOTER, OBJECT_WHEELEDGRABBER, 0.0f, 1.0f, false },
        { "the astronaut never", OBJECT_WHEELEDSHOOTER, OBJECT_ME, 0.0f, 0.0f, false },
        { "looking at a building, nothing", OBJECT_POWERSTATION, OBJECT_WHEELEDGRABBER, 0.0f, 0.0f, false },
        // The camera looks from -x: a factory turned toward it shows its open side.
        { "a bot factory seen through its open side", OBJECT_WHEELEDSHOOTER, OBJECT_BOTFACTORY, Math::PI, 0.0f, false },
        { "a bot factory seen from aside", OBJECT_WHEELEDSHOOTER, OBJECT_BOTFACTORY, Math::PI / 2.0f, 1.0f, false },
        // Seen from just below 2 pi, a factory turned to 0.1 is within 30 degrees of the eye.
        { "a bot factory seen through its open side across 0", OBJECT_WHEELEDSHOOTER, OBJECT_BOTFACTORY, 0.1f, 0.0f,
          true },
    };
    for (const auto& c : cases)
    {
        CObject* followed = f.Create(c.followed, Math::Vector(0, 0, 0));
        followed->SetAngleY(0, c.fromEast ? Math::PI : 0.0f);
        Math::Vector at = c.fromEast ? Math::Vector(15, 6, -1) : Math::Vector(-15, 6, 0);
        CObject* between = Solid(c.between, at, 4.0f, c.angle);
        Follow(followed);
        Frame();
        Frame();  // judged on the view of the frame before
        EXPECT_EQ(between->GetTransparency(), c.transparency) << c.name;
        EXPECT_EQ(followed->GetTransparency(), 0.0f) << c.name;

        // Leaving the back camera makes everything opaque again.
        camera->SetType(CAM_TYPE_FREE);
        EXPECT_EQ(between->GetTransparency(), 0.0f) << c.name;
        camera->SetControllingObject(nullptr);
        f.main->DeleteAllObjects();
    }
}

TEST_F(CameraObjectTest, TheFixCamerasEyeLeavesTheBuildingItIsIn)
{
    CObject* robot = f.Create(OBJECT_WHEELEDSHOOTER, Math::Vector(0, 0, 0));
    Follow(robot, CAM_TYPE_FIX);
    Frame();
    Math::Vector free = f.engine.GetEyePt();

    // A building around where the eye would be: the eye moves along the line of sight out of it.
    CObject* building = Solid(OBJECT_RESEARCHCENTER, free, 12.0f);
    Frame();
    Math::Vector center;
    float radius;
    building->GetGlobalSphere(center, radius);
    Math::Vector eye = f.engine.GetEyePt();
    EXPECT_GE(Math::Distance(eye, center), radius - 1e-3f);
    EXPECT_LT(Math::Distance(eye, Math::Vector(0, 0, 0)), Math::Distance(free, Math::Vector(0, 0, 0)));
}

TEST_F(CameraObjectTest, TheBackCameraRisesOverTheGroundAndDownhillSlopes)
{
    // A ridge behind the robot: the eye stays 2 + a tenth of its distance above it.
    for (float x = -50.0f; x <= -20.0f; x += 10.0f)
        for (float z = -30.0f; z <= 30.0f; z += 10.0f)
            f.engine.GetTerrain()->AddReliefPoint(Math::Vector(x, 30, z), 1.0f);
    CObject* robot = f.Create(OBJECT_WHEELEDSHOOTER, Math::Vector(0, 0, 0));
    Follow(robot);
    Frame();
    Math::Vector eye = f.engine.GetEyePt();
    float floor = f.engine.GetTerrain()->GetFloorLevel(eye, false, false);
    // Measured where the lifted eye ended up, a little nearer than where it was lifted from
    EXPECT_GE(eye.y, floor + 2.0f + 0.1f * Math::DistanceProjected(eye, Math::Vector(0, 4, 0)) - 0.2f);
    EXPECT_GT(eye.y, 30.0f + 4.0f - 1e-3f);
    f.main->DeleteAllObjects();

    // A robot on a plateau whose ground falls away ahead is seen from higher up, when it stands
    // on the ground.
    CTerrain* terrain = f.engine.GetTerrain();
    ASSERT_TRUE(terrain->Generate(20, 4, 10.0f, 500.0f, 1, 0.5f));
    for (float x = -80.0f; x <= 10.0f; x += 10.0f)
        for (float z = -40.0f; z <= 40.0f; z += 10.0f)
            terrain->AddReliefPoint(Math::Vector(x, 20, z), 1.0f);
    auto eyeHeight = [this](bool land) {
        CObject* plateau = f.Create(OBJECT_WHEELEDSHOOTER, Math::Vector(0, 20, 0));
        plateau->GetPhysics()->SetLand(land);
        Follow(plateau);
        Frame();
        float y = f.engine.GetEyePt().y;
        camera->SetControllingObject(nullptr);
        f.main->DeleteAllObjects();
        return y;
    };
    float flying = eyeHeight(false);
    float landed = eyeHeight(true);
    EXPECT_GT(landed, flying + 5.0f);
}

TEST_F(CameraObjectTest, OnBoardTheViewIsTheObjectsOwn)
{
    CObject* robot = f.Create(OBJECT_WHEELEDSHOOTER, Math::Vector(30, 0, 30), 0.0f);
    Follow(robot, CAM_TYPE_ONBOARD);
    EXPECT_EQ(f.engine.GetFocus(), 1.5f);
    Frame();
    Math::Vector eye, lookat, up;
    float h, v;
    robot->SetViewFromHere(eye, h, v, lookat, up, CAM_TYPE_ONBOARD);
    EXPECT_TRUE(Math::VectorsEqual(f.engine.GetEyePt(), eye, 1e-3f));
    EXPECT_TRUE(Math::VectorsEqual(f.engine.GetLookatPt(), lookat, 1e-3f));
    camera->SetType(CAM_TYPE_BACK);
    EXPECT_EQ(f.engine.GetFocus(), 1.0f);
}
