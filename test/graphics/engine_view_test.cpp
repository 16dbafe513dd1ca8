// The engine's settings and view: clamped settings, the view matrix and angles, the projection,
// view distances with the clipping distance, and the fallbacks for values from data.
#include "graphics/engine/engine.h"

#include "graphics/engine/lightmanager.h"

#include "sound/sound.h"

#include "math/const.h"
#include "math/matrix.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

using namespace Gfx;

namespace
{

//! A sound that remembers where the listener was put
class ListeningSound : public CSoundInterface
{
public:
    // Counts each call besides storing the vectors, so that a listener placed at the origin can
    // still be told from one that was never placed.
    void SetListener(const Math::Vector& eye, const Math::Vector& lookat) override
    {
        this->eye = eye;
        this->lookat = lookat;
        ++calls;
    }
    Math::Vector eye, lookat;
    int calls = 0;
};

} // namespace

TEST(EngineViewTest, SettingsAreClampedToTheirRanges)
{
    RecordingEngine f;
    struct Row
    {
        const char* name;
        // Pointers to members let one loop drive every setter and getter pair, so a new setting
        // needs only a new row.
        void (CEngine::*set)(float);
        float (CEngine::*get)();
        float value;
        float stored;
    };
    const Row rows[] = {
        { "particle density above", &CEngine::SetParticleDensity, &CEngine::GetParticleDensity, 3.0f, 2.0f },
        { "particle density below", &CEngine::SetParticleDensity, &CEngine::GetParticleDensity, -1.0f, 0.0f },
        { "clipping distance below", &CEngine::SetClippingDistance, &CEngine::GetClippingDistance, 0.1f, 0.5f },
        { "clipping distance above", &CEngine::SetClippingDistance, &CEngine::GetClippingDistance, 9.0f, 2.0f },
        { "object detail", &CEngine::SetObjectDetail, &CEngine::GetObjectDetail, 2.5f, 2.0f },
        { "gadget quantity", &CEngine::SetGadgetQuantity, &CEngine::GetGadgetQuantity, -1.0f, 0.0f },
        { "trace precision (free)", &CEngine::SetTracePrecision, &CEngine::GetTracePrecision, 7.5f, 7.5f },
    };
    for (const Row& row : rows)
    {
        (f.engine.*row.set)(row.value);
        EXPECT_FLOAT_EQ((f.engine.*row.get)(), row.stored) << row.name;
    }

    f.engine.SetParticleDensity(0.5f);
    // The time step is divided by the density: 0.1 / 0.5 = 0.2, so half the density means twice
    // the wait between particles.
    EXPECT_FLOAT_EQ(f.engine.ParticleAdapt(0.1f), 0.2f);
    f.engine.SetParticleDensity(0.0f);
    // Zero density cannot be a divisor; a huge interval comes back instead, which in practice
    // means no particles.
    EXPECT_FLOAT_EQ(f.engine.ParticleAdapt(0.1f), 1000000.0f);
}

TEST(EngineViewTest, TheViewRankIsClampedAndOnlyAChangeTintsTheLights)
{
    RecordingEngine f;
    ASSERT_TRUE(f.Create());
    CLightManager* lights = f.engine.GetLightManager();
    int light = lights->CreateLight();
    f.engine.SetWaterAddColor(Color(0.1f, 0.2f, 0.3f));

    // Rank 5 is clamped to 1, and entering rank 1 adds the water colour to the light: red 0.5 +
    // 0.1 = 0.6, blue 0.5 + 0.3 = 0.8.
    f.engine.SetRankView(5);
    EXPECT_EQ(f.engine.GetRankView(), 1);
    Color under = lights->GetLightColor(light);
    EXPECT_FLOAT_EQ(under.r, 0.6f);
    EXPECT_FLOAT_EQ(under.b, 0.8f);
    // Setting the same rank again must not add the tint twice, or red would reach 0.7.
    f.engine.SetRankView(1);
    EXPECT_FLOAT_EQ(lights->GetLightColor(light).r, 0.6f);
    // Clamped to 0, which is a real change of rank, so the tint is taken out again and red returns
    // to 0.5.
    f.engine.SetRankView(-3);
    EXPECT_EQ(f.engine.GetRankView(), 0);
    EXPECT_FLOAT_EQ(lights->GetLightColor(light).r, 0.5f);

    // Fog colours are kept per rank: setting the one for rank 1 leaves rank 0 white.
    f.engine.SetFogColor(Color(0.5f, 0.5f, 0.5f), 1);
    EXPECT_EQ(f.engine.GetFogColor(1), Color(0.5f, 0.5f, 0.5f));
    EXPECT_EQ(f.engine.GetFogColor(0), Color(1, 1, 1, 1));
}

TEST(EngineViewTest, TheViewLooksFromTheEyeAlongTheLineToTheLookAtPoint)
{
    RecordingEngine f;
    ListeningSound sound;
    f.engine.SetViewParams(Math::Vector(0, 0, 0), Math::Vector(0, 0, 1), Math::Vector(0, 1, 0), 0.0f);
    EXPECT_EQ(sound.calls, 0);  // no sound yet: nothing to tell

    f.app.m_sound = &sound;
    Math::Vector eye(10, 5, -20), lookat(10, 5, 0);
    f.engine.SetViewParams(eye, lookat, Math::Vector(0, 1, 0), 0.0f);
    EXPECT_EQ(sound.calls, 1);
    EXPECT_TRUE(Math::VectorsEqual(sound.eye, eye));

    // The look-at point lies straight ahead at its distance; the eye at the origin of the view.
    Math::Vector ahead = Math::Transform(f.engine.GetMatView(), lookat);
    EXPECT_TRUE(Math::VectorsEqual(ahead, Math::Vector(0, 0, 20), 1e-4f));
    EXPECT_TRUE(Math::VectorsEqual(Math::Transform(f.engine.GetMatView(), eye), Math::Vector(0, 0, 0), 1e-4f));
    // A point to the right of the view (the view looks along +z, x right)
    Math::Vector right = Math::Transform(f.engine.GetMatView(), Math::Vector(11, 5, 0));
    EXPECT_GT(right.x, 0.0f);
    // Looking along +z gives three quarters of a turn, reported as a positive angle and not as
    // -pi/2.
    EXPECT_FLOAT_EQ(f.engine.GetEyeDirH(), 3.0f * Math::PI / 2.0f);

    // Straight above: up (0, 1, 0) is parallel to the view, (0, 0, 1) is taken.
    f.engine.SetViewParams(Math::Vector(0, 50, 0), Math::Vector(0, 0, 0), Math::Vector(0, 1, 0), 0.0f);
    // An eye above its target gives a positive vertical angle, a quarter turn when it looks
    // straight down.
    EXPECT_FLOAT_EQ(f.engine.GetEyeDirV(), Math::PI / 2.0f);
    // With +z taken as up, a point further along +z must appear in the upper half of the view.
    Math::Vector north = Math::Transform(f.engine.GetMatView(), Math::Vector(0, 0, 10));
    EXPECT_GT(north.y, 0.0f);
    // Locals are destroyed in reverse order, so the sound goes before the fixture. Clearing the
    // pointer keeps the fixture from holding a dangling one.
    f.app.m_sound = nullptr;
}

TEST(EngineViewTest, ADegenerateViewOrProjectionFromDataKeepsTheLastOne)
{
    RecordingEngine f;
    f.engine.SetViewParams(Math::Vector(0, 0, 0), Math::Vector(0, 0, 1), Math::Vector(0, 1, 0), 0.0f);
    Math::Matrix view = f.engine.GetMatView();
    // Eye and look-at point coincide, so there is no direction to look in. The call is refused as
    // a whole: the matrix and the eye point both stay, and an error is logged.
    f.engine.SetViewParams(Math::Vector(3, 3, 3), Math::Vector(3, 3, 3), Math::Vector(0, 1, 0), 0.0f);
    EXPECT_TRUE(Math::MatricesEqual(f.engine.GetMatView(), view));
    EXPECT_TRUE(Math::VectorsEqual(f.engine.GetEyePt(), Math::Vector(0, 0, 0)));
    EXPECT_NE(f.LogText().find("[ERROR]: SetViewParams"), std::string::npos);

    f.engine.SetFocus(0.75f);
    f.engine.UpdateMatProj();
    Math::Matrix projection = f.device.GetTransform(TRANSFORM_PROJECTION);
    // A far distance of 0.505 lies just 0.005 beyond the near plane at 0.5, which would make the
    // depth terms of the projection explode.
    f.engine.SetDeepView(0.505f);
    f.engine.SetFocus(0.75f);
    // A usable distance is put back first, so that the next refusal can come from the narrow angle
    // alone.
    f.engine.SetDeepView(1000.0f);
    f.engine.SetFocus(0.001f);
    f.engine.UpdateMatProj();
    EXPECT_TRUE(Math::MatricesEqual(f.device.GetTransform(TRANSFORM_PROJECTION), projection));
    std::string log = f.LogText();
    EXPECT_NE(log.find("too close to the near plane"), std::string::npos);
    EXPECT_NE(log.find("too narrow"), std::string::npos);

    f.engine.SetMouseType(static_cast<EngineMouseType>(40));
    EXPECT_EQ(f.engine.GetMouseType(), ENGINE_MOUSE_NORM);
    f.engine.SetMouseType(ENGINE_MOUSE_HAND);
    EXPECT_EQ(f.engine.GetMouseType(), ENGINE_MOUSE_HAND);
}

TEST(EngineViewTest, TheProjectionFollowsTheFieldOfViewTheWindowAndTheViewDistance)
{
    RecordingEngine f(Math::IntPoint(1000, 500));
    f.engine.SetDeepView(200.0f);
    f.engine.SetFocus(Math::PI / 2.0f);
    f.engine.UpdateMatProj();
    const Math::Matrix& p = f.device.GetTransform(TRANSFORM_PROJECTION);
    EXPECT_FLOAT_EQ(p.m[0], 0.5f);  // cot(45 degrees) / aspect 2
    EXPECT_FLOAT_EQ(p.m[5], 1.0f);
    // The depth terms use near 0.5 and far 200: (far + near) / (near - far) here, and 2 * far *
    // near / (near - far) in m[14], whose numerator 2 * 200 * 0.5 happens to equal the far
    // distance.
    EXPECT_FLOAT_EQ(p.m[10], 200.5f / (0.5f - 200.0f));
    EXPECT_FLOAT_EQ(p.m[11], -1.0f);
    EXPECT_FLOAT_EQ(p.m[14], 200.0f / (0.5f - 200.0f));
    EXPECT_FLOAT_EQ(p.m[15], 0.0f);
    EXPECT_FLOAT_EQ(f.engine.GetFocus(), Math::PI / 2.0f);

    // The view distance itself still counts as visible; 201 lies beyond it.
    EXPECT_TRUE(f.engine.IsVisiblePoint(Math::Vector(0, 0, 200)));
    EXPECT_FALSE(f.engine.IsVisiblePoint(Math::Vector(0, 0, 201)));
}

TEST(EngineViewTest, TheClippingDistanceScalesTheViewDistancesOnceHoweverOftenItIsApplied)
{
    RecordingEngine f;
    f.engine.SetClippingDistance(2.0f);
    // With the last argument true the clipping distance is applied at once: 500 * 2 = 1000.
    f.engine.SetDeepView(500.0f, 0, true);
    EXPECT_FLOAT_EQ(f.engine.GetDeepView(0), 1000.0f);

    // Without that argument the values are stored as given; ApplyChange then scales both ranks,
    // 1000 * 2 = 2000.
    f.engine.SetDeepView(1000.0f, 0);
    f.engine.SetDeepView(1000.0f, 1);
    f.engine.ApplyChange();
    EXPECT_FLOAT_EQ(f.engine.GetDeepView(0), 2000.0f);
    EXPECT_FLOAT_EQ(f.engine.GetDeepView(1), 2000.0f);
    // Closing the settings page again applies nothing more.
    f.engine.ApplyChange();
    EXPECT_FLOAT_EQ(f.engine.GetDeepView(0), 2000.0f);
    // The projection reaches the new view distance.
    f.engine.UpdateMatProj();
    const Math::Matrix& p = f.device.GetTransform(TRANSFORM_PROJECTION);
    EXPECT_FLOAT_EQ(p.m[14], 2.0f * 2000.0f * 0.5f / (0.5f - 2000.0f));

    // Going back to 1 must undo the earlier factor of 2, not just multiply by 1, which would leave
    // 2000.
    f.engine.SetClippingDistance(1.0f);
    f.engine.ApplyChange();
    EXPECT_FLOAT_EQ(f.engine.GetDeepView(0), 1000.0f);
}
