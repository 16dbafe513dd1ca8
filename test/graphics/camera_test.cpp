// The camera without objects: its type changes, smoothing, the start delay, remote zoom, visits,
// the wheel, edge scrolling and cursors, shakes and the colour effects laid over the scene.
#include "graphics/engine/camera.h"

#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"

#include "math/const.h"
#include "math/geometry.h"

#include "effect_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace Gfx;

namespace
{

using Drawn = CRecordingDevice::DrawnPrimitive;

class CameraTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        camera = f.main->GetCamera();
        ASSERT_NE(camera, nullptr);
        camera->Init(Math::Vector(0, 50, -100), Math::Vector(0, 50, 0), 0.0f);
    }

    void Frame(float rTime, int trackedKeys = 0)
    {
        Event event(EVENT_FRAME);
        event.rTime = rTime;
        event.trackedKeysState = trackedKeys;
        camera->EventProcess(event);
    }

    void Wheel(WheelDirection dir)
    {
        Event event(EVENT_MOUSE_WHEEL);
        event.mouseWheel.dir = dir;
        camera->EventProcess(event);
    }

    Math::Vector EyePoint()
    {
        Math::Vector eye, lookat;
        camera->GetCamera(eye, lookat);
        return eye;
    }

    //! The colour the engine lays over the frame, black when it lays none
    Color OverColor()
    {
        f.device.ClearCalls();
        f.engine.Render();
        Color color(0, 0, 0, 0);
        for (const Drawn& d : f.device.GetDrawnPrimitives())
        {
            if (d.verticesCol.size() == 4 && d.verticesCol[0].coord.x == 0.0f && d.verticesCol[3].coord.x == 1.0f)
                color = d.verticesCol[0].color;
        }
        return color;
    }

    EffectEngine f;
    CCamera* camera = nullptr;
};

} // namespace

TEST_F(CameraTest, InitTakesHeightsAboveTheGroundAndLooksAtTheGivenPoint)
{
    f.GenerateTerrain();
    ASSERT_TRUE(f.engine.GetTerrain()->AddReliefPoint(Math::Vector(0, 30, -100), 1.0f));
    float floor = f.engine.GetTerrain()->GetFloorLevel(Math::Vector(0, 0, -100), true, false);
    ASSERT_GT(floor, 0.0f);
    camera->Init(Math::Vector(0, 20, -100), Math::Vector(0, 20, 0), 0.0f);
    Math::Vector eye, lookat;
    camera->GetCamera(eye, lookat);
    EXPECT_FLOAT_EQ(eye.y, floor + 20.0f);
    // The look point lies 50 ahead, toward the given look-at.
    EXPECT_NEAR(lookat.x, 0.0f, 1e-4f);
    EXPECT_NEAR(lookat.z, -50.0f, 1e-3f);
    EXPECT_EQ(camera->GetType(), CAM_TYPE_FREE);
    EXPECT_EQ(camera->GetDist(), 50.0f);
    EXPECT_EQ(camera->GetFixDirection(), Math::PI / 4.0f);
}

TEST_F(CameraTest, LeavingAViewFromOrBehindTheObjectStepsTheEyeBack)
{
    const CameraType types[] = { CAM_TYPE_FREE, CAM_TYPE_EDIT, CAM_TYPE_ONBOARD, CAM_TYPE_BACK, CAM_TYPE_FIX,
                                 CAM_TYPE_EXPLO, CAM_TYPE_SCRIPT, CAM_TYPE_DIALOG, CAM_TYPE_PLANE };
    auto expected = [](CameraType from, CameraType to) {
        if (from == CAM_TYPE_BACK)
            return to == CAM_TYPE_FREE ? 50.0f : to == CAM_TYPE_EDIT ? 1.0f : to == CAM_TYPE_EXPLO ? 20.0f : 0.0f;
        if (from == CAM_TYPE_ONBOARD)
            return to == CAM_TYPE_FREE || to == CAM_TYPE_EDIT ? 30.0f : to == CAM_TYPE_EXPLO ? 50.0f : 0.0f;
        return 0.0f;
    };
    for (CameraType from : types)
    {
        for (CameraType to : types)
        {
            camera->Init(Math::Vector(0, 50, -100), Math::Vector(0, 50, 0), 0.0f);
            camera->SetType(from);
            Math::Vector before = EyePoint();
            camera->SetType(to);
            Math::Vector after = EyePoint();
            // Backward along the view: the view looks along +z here.
            EXPECT_NEAR(before.z - after.z, expected(from, to), 1e-3f) << from << " to " << to;
        }
    }
}

TEST_F(CameraTest, TheFixDistanceIsThatOfTheTypeEntered)
{
    const struct
    {
        CameraType type;
        float dist;
    } cases[] = { { CAM_TYPE_PLANE, 60.0f }, { CAM_TYPE_FIX, 50.0f }, { CAM_TYPE_BACK, 50.0f }, { CAM_TYPE_FREE, 50.0f } };
    for (const auto& c : cases)
    {
        camera->SetDist(120.0f);
        camera->SetType(c.type);
        EXPECT_EQ(camera->GetDist(), c.dist) << c.type;
    }
    camera->SetDist(80.0f);
    EXPECT_EQ(camera->GetDist(), 80.0f);
}

TEST_F(CameraTest, TheInfoTypeKeepsTheBackCamerasSettingsAndRestoresTheView)
{
    camera->SetType(CAM_TYPE_BACK);
    camera->SetRemoteZoom(0.5f);
    f.engine.SetViewParams(Math::Vector(1, 2, 3), Math::Vector(4, 5, 6), Math::Vector(0, 1, 0), 0.0f);

    camera->SetType(CAM_TYPE_INFO);
    Frame(0.1f);
    EXPECT_TRUE(Math::VectorsEqual(f.engine.GetLookatPt(), Math::Vector(0, 0, 1)));  // the help screen's view
    camera->SetType(CAM_TYPE_BACK);
    EXPECT_TRUE(Math::VectorsEqual(f.engine.GetEyePt(), Math::Vector(1, 2, 3)));
    EXPECT_FLOAT_EQ(camera->GetRemoteZoom(), 0.5f);

    // Entered from another type, the back camera starts from the distances of its object.
    camera->SetType(CAM_TYPE_FREE);
    camera->SetType(CAM_TYPE_BACK);
    EXPECT_FLOAT_EQ(camera->GetRemoteZoom(), (30.0f - 10.0f) / 190.0f);

    camera->SetRemoteZoom(1.5f);
    EXPECT_FLOAT_EQ(camera->GetRemoteZoom(), 1.0f);  // clamped: the back distance is 200
    camera->SetType(CAM_TYPE_FREE);
    EXPECT_EQ(camera->GetRemoteZoom(), 0.0f);
}

TEST_F(CameraTest, SmoothingStepsTowardTheGoalsAndTheStartDelaySlowsIt)
{
    // The script camera hands its eye to the smoothing: a jump of 100 along x.
    auto firstStep = [this](CameraSmooth smooth, float delay) {
        camera->Init(Math::Vector(0, 50, -100), Math::Vector(0, 50, 0), delay);
        camera->SetType(CAM_TYPE_SCRIPT);
        camera->SetSmooth(smooth);
        camera->SetScriptEye(Math::Vector(100, 50, -100));
        camera->SetScriptLookat(Math::Vector(0, 50, 0));
        Frame(0.01f);
        return f.engine.GetEyePt().x;
    };
    EXPECT_FLOAT_EQ(firstStep(CAM_SMOOTH_NONE, 0.0f), 100.0f);
    EXPECT_NEAR(firstStep(CAM_SMOOTH_FAST, 0.0f), 0.01f * 100.0f * 4.0f, 1e-3f);
    EXPECT_NEAR(firstStep(CAM_SMOOTH_SLOW_EYE, 0.0f), 0.01f * 100.0f * 0.05f, 1e-4f);
    EXPECT_NEAR(firstStep(CAM_SMOOTH_NORMAL, 0.0f), 0.01f * 1000.0f * 0.5f, 1e-2f);
    // A start delay of 3 s: the time is divided by the delay left plus 1, nearly 4.
    EXPECT_NEAR(firstStep(CAM_SMOOTH_FAST, 3.0f), 0.01f / 3.99f * 100.0f * 4.0f, 1e-3f);
    // FixCamera cuts to the script view.
    camera->SetScriptEye(Math::Vector(-30, 60, 10));
    camera->FixCamera();
    EXPECT_TRUE(Math::VectorsEqual(f.engine.GetEyePt(), Math::Vector(-30, 60, 10)));
}

TEST_F(CameraTest, TheSmoothedEyeStaysAboveTheFloorAndTheView)
{
    camera->SetType(CAM_TYPE_SCRIPT);
    camera->SetSmooth(CAM_SMOOTH_NONE);
    camera->SetScriptEye(Math::Vector(0, -20, -100));
    camera->SetScriptLookat(Math::Vector(0, 0, 0));
    Frame(0.1f);
    EXPECT_FLOAT_EQ(f.engine.GetEyePt().y, 4.0f);  // 4 above the ground of height 0
    EXPECT_EQ(f.engine.GetRankView(), 0);

    // Under water the engine shows the under-water view.
    f.engine.GetWater()->Create(WATER_TT, WATER_TT, "", Color(), Color(), 30.0f, 0.0f, Math::Vector());
    Frame(0.1f);
    EXPECT_EQ(f.engine.GetRankView(), 1);
}

TEST_F(CameraTest, AVisitCirclesItsGoalAndASecondOneStillReturnsToTheFirstView)
{
    camera->SetType(CAM_TYPE_FREE);
    camera->SetSmooth(CAM_SMOOTH_NONE);
    Frame(0.1f);
    const Math::Vector before = f.engine.GetEyePt();

    const Math::Vector goal(100, 0, 100);
    camera->StartVisit(goal, 50.0f);
    ASSERT_EQ(camera->GetType(), CAM_TYPE_VISIT);
    Frame(2.5f);  // a quarter turn
    Math::Vector quarter = Math::RotateView(goal, Math::PI / 2.0f, -0.31415927f, 50.0f);
    EXPECT_TRUE(Math::VectorsEqual(f.engine.GetEyePt(), quarter, 1e-2f));
    Frame(7.5f);  // a whole turn in 10 s
    EXPECT_TRUE(Math::VectorsEqual(f.engine.GetEyePt(), Math::RotateView(goal, 0.0f, -0.31415927f, 50.0f), 1e-2f));

    // A second visit moves the first one instead of starting inside it.
    camera->StartVisit(Math::Vector(-100, 0, -100), 80.0f);
    Frame(0.0f);
    EXPECT_TRUE(Math::VectorsEqual(f.engine.GetEyePt(),
                                   Math::RotateView(Math::Vector(-100, 0, -100), 0.0f, -0.31415927f, 80.0f), 1e-2f));
    camera->StopVisit();
    EXPECT_EQ(camera->GetType(), CAM_TYPE_FREE);
    EXPECT_TRUE(Math::VectorsEqual(f.engine.GetEyePt(), before, 1e-3f));
}

TEST_F(CameraTest, TheWheelZoomsByEightWithinEachTypesLimits)
{
    camera->SetType(CAM_TYPE_BACK);   // back minimum 10, distance 30
    for (int i = 0; i < 5; ++i)
        Wheel(WHEEL_UP);
    EXPECT_FLOAT_EQ(camera->GetRemoteZoom(), 0.0f);  // stopped at the minimum
    Wheel(WHEEL_DOWN);
    EXPECT_FLOAT_EQ(camera->GetRemoteZoom(), 8.0f / 190.0f);

    camera->SetType(CAM_TYPE_FIX);    // 50
    Wheel(WHEEL_DOWN);
    EXPECT_EQ(camera->GetDist(), 58.0f);
    for (int i = 0; i < 10; ++i)
        Wheel(WHEEL_UP);
    EXPECT_EQ(camera->GetDist(), 10.0f);

    camera->SetType(CAM_TYPE_FREE);
    Wheel(WHEEL_DOWN);
    EXPECT_EQ(camera->GetDist(), 50.0f);
}

TEST_F(CameraTest, TheScreenEdgesScrollAndChooseTheCursor)
{
    const struct
    {
        CameraType type;
        Math::Point mouse;
        EngineMouseType cursor;
    } cases[] = {
        { CAM_TYPE_FREE, Math::Point(0.5f, 0.5f), ENGINE_MOUSE_NORM },
        { CAM_TYPE_FREE, Math::Point(0.0f, 0.5f), ENGINE_MOUSE_SCROLLL },
        { CAM_TYPE_FREE, Math::Point(1.0f, 0.5f), ENGINE_MOUSE_SCROLLR },
        { CAM_TYPE_FREE, Math::Point(0.5f, 0.0f), ENGINE_MOUSE_SCROLLD },
        { CAM_TYPE_EDIT, Math::Point(0.0f, 1.0f), ENGINE_MOUSE_SCROLLU },   // the vertical edge wins
        { CAM_TYPE_BACK, Math::Point(0.0f, 1.0f), ENGINE_MOUSE_SCROLLL },   // only turns
        { CAM_TYPE_PLANE, Math::Point(0.995f, 0.5f), ENGINE_MOUSE_SCROLLR },
        { CAM_TYPE_SCRIPT, Math::Point(0.0f, 0.5f), ENGINE_MOUSE_NORM },
        { CAM_TYPE_INFO, Math::Point(0.0f, 0.5f), ENGINE_MOUSE_NORM },
    };
    for (const auto& c : cases)
    {
        camera->SetType(c.type);
        EXPECT_EQ(camera->GetMouseDef(c.mouse), c.cursor) << c.type << " at " << c.mouse.x << ", " << c.mouse.y;
    }

    // At the left edge the free camera turns; inverted it turns the other way, the cursor unchanged.
    auto turn = [this](bool invert) {
        camera->Init(Math::Vector(0, 50, -100), Math::Vector(0, 50, 0), 0.0f);
        camera->SetCameraInvertX(invert);
        EXPECT_EQ(camera->GetMouseDef(Math::Point(0.0f, 0.5f)), ENGINE_MOUSE_SCROLLL);
        Frame(0.1f);
        Math::Vector eye, lookat;
        camera->GetCamera(eye, lookat);
        return lookat.x - eye.x;
    };
    float normal = turn(false);
    float inverted = turn(true);
    EXPECT_GT(std::fabs(normal), 1.0f);
    EXPECT_NEAR(inverted, -normal, 1e-3f);

    // Switched off, the edges change nothing and the amounts keep their last value.
    camera->SetCameraInvertX(false);
    camera->GetMouseDef(Math::Point(0.0f, 0.5f));
    camera->SetCameraScroll(false);
    camera->Init(Math::Vector(0, 50, -100), Math::Vector(0, 50, 0), 0.0f);
    EXPECT_EQ(camera->GetMouseDef(Math::Point(0.5f, 0.5f)), ENGINE_MOUSE_NORM);
    Frame(0.1f);
    Math::Vector eye, lookat;
    camera->GetCamera(eye, lookat);
    EXPECT_NEAR(lookat.x - eye.x, normal, 1e-3f);  // still the left edge's amount
    EXPECT_EQ(camera->GetMotorTurn(), 0.0f);
}

TEST_F(CameraTest, TheFreeCamerasHeightStaysWithinItsRange)
{
    f.GenerateTerrain();
    for (int frame = 0; frame < 200; ++frame)
        Frame(0.1f, 0x20);  // keypad minus: up
    float high = EyePoint().y;
    EXPECT_GE(high, 500.0f);
    EXPECT_LT(high, 560.0f);  // at most one step past 500
    for (int frame = 0; frame < 400; ++frame)
        Frame(0.1f, 0x10);  // keypad plus: down
    EXPECT_NEAR(EyePoint().y, -2.0f, 1e-3f);  // never more than 2 below the ground
}

TEST_F(CameraTest, AShakeFadesWithTheDistanceOfItsCause)
{
    // The same random numbers give the same shake: only its strength differs.
    auto deviation = [this](float distance) {
        camera->Init(Math::Vector(0, 50, -100), Math::Vector(0, 50, 0), 0.0f);
        camera->SetType(CAM_TYPE_SCRIPT);
        camera->SetSmooth(CAM_SMOOTH_NONE);
        camera->SetScriptEye(Math::Vector(0, 50, -100));
        camera->SetScriptLookat(Math::Vector(0, 50, 0));
        camera->StartEffect(CAM_EFFECT_EXPLO, Math::Vector(distance, 50, -100), 1.0f);
        std::srand(7);
        Frame(0.1f);
        return f.engine.GetEyePt() - Math::Vector(0, 50, -100);
    };
    Math::Vector near = deviation(50.0f);
    Math::Vector half = deviation(150.0f);
    Math::Vector far = deviation(250.0f);
    EXPECT_GT(near.Length(), 0.0f);
    EXPECT_TRUE(Math::VectorsEqual(half, near * 0.5f, 1e-4f));
    EXPECT_TRUE(Math::VectorsEqual(far, Math::Vector(), 1e-6f));

    // Ends after its time; with shakes switched off a running one ends normally and new ones are ignored.
    camera->StartEffect(CAM_EFFECT_SHOT, Math::Vector(0, 50, -100), 1.0f);
    camera->SetEffect(false);
    camera->StartEffect(CAM_EFFECT_BUILD, Math::Vector(0, 50, -100), 1.0f);  // would last 10 s
    Frame(0.5f);
    EXPECT_FALSE(Math::VectorsEqual(f.engine.GetEyePt(), Math::Vector(0, 50, -100), 1e-6f));
    Frame(0.6f);
    Frame(0.1f);
    EXPECT_TRUE(Math::VectorsEqual(f.engine.GetEyePt(), Math::Vector(0, 50, -100), 1e-6f));
}

TEST_F(CameraTest, ColourEffectsFadeInHoldAndFadeOut)
{
    f.engine.SetViewParams(Math::Vector(0, 50, -100), Math::Vector(0, 50, 0), Math::Vector(0, 1, 0), 0.0f);
    camera->SetType(CAM_TYPE_DIALOG);  // no view of its own: only the effects run

    // The fade-in of a scene: white, fading out over 20 s.
    camera->StartOver(CAM_OVER_FADEIN, Math::Vector(0, 50, -100), 1.0f);
    Frame(10.0f);
    Color half = OverColor();
    EXPECT_NEAR(half.r, 0.5f, 1e-4f);
    EXPECT_NEAR(half.b, 0.5f, 1e-4f);

    // The death whitens over 6 s and stays white; a hit flashes red at full strength anywhere.
    camera->StartOver(CAM_OVER_DEATH, Math::Vector(5000, 0, 0), 1.0f);
    Frame(3.0f);
    EXPECT_NEAR(OverColor().g, 0.5f, 1e-4f);
    Frame(3.0f);
    Frame(10.0f);
    EXPECT_NEAR(OverColor().g, 1.0f, 1e-3f);
    camera->StartOver(CAM_OVER_HIT, Math::Vector(5000, 0, 0), 1.0f);
    Frame(0.4f);
    Color hit = OverColor();
    EXPECT_NEAR(hit.r, 0.8f, 1e-3f);
    EXPECT_NEAR(hit.g, 0.1f, 1e-3f);
    Frame(0.8f);
    Frame(0.1f);
    EXPECT_EQ(OverColor(), Color(0, 0, 0, 0));  // over: nothing is laid any more

    // The base colour tints the black-clear kinds.
    camera->SetOverBaseColor(Color(0.5f, 0.0f, 0.0f, 0.0f));
    camera->StartOver(CAM_OVER_FADEIN, Math::Vector(0, 50, -100), 1.0f);
    Frame(10.0f);
    EXPECT_NEAR(OverColor().r, 1.0f - 0.5f * 0.5f, 1e-4f);
    EXPECT_NEAR(OverColor().g, 0.5f, 1e-4f);
}

TEST_F(CameraTest, LightningFlickersWithItsDistanceForOneSecond)
{
    f.engine.SetViewParams(Math::Vector(0, 50, -100), Math::Vector(0, 50, 0), Math::Vector(0, 1, 0), 0.0f);
    camera->SetType(CAM_TYPE_DIALOG);
    const struct
    {
        float distance;
        float strength;
    } cases[] = { { 300.0f, 1.0f }, { 600.0f, 0.5f }, { 900.0f, 0.0f } };
    std::srand(3);  // the flicker draws lots: the same every run
    for (const auto& c : cases)
    {
        camera->StartOver(CAM_OVER_LIGHTNING, Math::Vector(0, 50, -100 + c.distance), 1.0f);
        float brightest = 0.0f;
        for (int frame = 0; frame < 9; ++frame)
        {
            Frame(0.1f);
            Color color = OverColor();
            EXPECT_TRUE(color.g == 0.0f || std::fabs(color.g - c.strength) < 1e-4f) << c.distance;
            brightest = std::max(brightest, color.g);
        }
        EXPECT_NEAR(brightest, c.strength, 1e-4f) << c.distance;
        Frame(0.1f);
        Frame(0.1f);
        EXPECT_EQ(OverColor(), Color(0, 0, 0, 0)) << c.distance;
    }
}

TEST_F(CameraTest, InFogTheColourEffectsTakeTheFogsTint)
{
    // The mission controller gives the camera the fog's tint at the eye in each frame of a game.
    f.main->ChangePhase(PHASE_SIMULATION);
    f.engine.SetFog(true);
    f.engine.SetViewParams(Math::Vector(0, 50, -100), Math::Vector(0, 50, 0), Math::Vector(0, 1, 0), 0.0f);
    camera->SetType(CAM_TYPE_DIALOG);
    f.Particles()->CreateParticle(Math::Vector(0, 50, -100), Math::Vector(), Math::Point(10, 10), PARTI_109, 100.0f,
                                  0.0f, 0.0f, PARTICLE_SHEET_WORLD);
    camera->StartOver(CAM_OVER_FADEIN, Math::Vector(0, 50, -100), 1.0f);
    Event event(EVENT_FRAME);
    event.rTime = 10.0f;
    f.main->ProcessEvent(event);
    // Half faded: 1 - (1 - 0.5) (1 - tint), the orange fog's tint being (0.6, 0.3, 0)
    Color color = OverColor();
    EXPECT_NEAR(color.r, 1.0f - 0.5f * (1.0f - 0.6f), 1e-3f);
    EXPECT_NEAR(color.g, 1.0f - 0.5f * (1.0f - 0.3f), 1e-3f);
    EXPECT_NEAR(color.b, 0.5f, 1e-3f);
}
