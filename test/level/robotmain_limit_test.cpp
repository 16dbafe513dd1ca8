// Rings of particles on the ground: how many particles a radius gets, how a ring grows, turns,
// follows its object and ends, the radii a program or a cheat can hand it, the drop zone of a
// carried object among the buildings, and the scene's lights.
#include "controller_fixture.h"

#include "app/pausemanager.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "math/geometry.h"
#include "physics/physics_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace
{

class RingTest : public ControllerTest
{
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(main->GetTerrain()->Generate(4, 4, 10.0f, 500.0f, 1, 0.5f));  // flat at 0
    }

    std::vector<Gfx::Particle> Ring(Gfx::ParticleType type)
    {
        return LiveParticles(f.engine.GetParticle(), type);
    }

    //! The distance of the ring's particles from \a center on the ground, the same for all
    float RingRadius(Gfx::ParticleType type, const Math::Vector& center)
    {
        std::vector<Gfx::Particle> ring = Ring(type);
        EXPECT_FALSE(ring.empty());
        float radius = ring.empty() ? -1.0f : Math::DistanceProjected(ring[0].pos, center);
        for (const Gfx::Particle& p : ring)
            EXPECT_NEAR(Math::DistanceProjected(p.pos, center), radius, 1e-2f);
        return radius;
    }

};

TEST_F(RingTest, TheRadiusDecidesTheParticlesCountSizeAndSpacing)
{
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct
    {
        const char* name;
        float radius;
        int count;
        float size;
    } cases[] = {
        { "small: 2.5 apart", 10.0f, 25, 0.3f },
        { "at 50 still small", 50.0f, 125, 0.3f },
        { "large: 10 apart", 100.0f, 62, 1.5f },
        { "huge: at most 200", 1000.0f, 200, 1.5f },
        { "beyond any int", 1e30f, 200, 1.5f },
        { "too small for one", 0.3f, 0, 0.0f },
        { "none", 0.0f, 0, 0.0f },
        { "negative", -5.0f, 0, 0.0f },
        { "not a number", nan, 0, 0.0f },
        { "infinite, as a cheat's range", inf, 0, 0.0f },
        { "minus infinity", -inf, 0, 0.0f },
    };
    for (const auto& c : cases)
    {
        main->SetShowLimit(1, Gfx::PARTI_118, nullptr, Math::Vector(10.0f, 0.0f, 20.0f), c.radius, 10.0f);
        std::vector<Gfx::Particle> ring = Ring(Gfx::PARTI_118);
        EXPECT_EQ(static_cast<int>(ring.size()), c.count) << c.name;
        for (const Gfx::Particle& p : ring)
            EXPECT_FLOAT_EQ(p.dimension.x, c.size) << c.name;
        Frames(0.5f);  // a ring whose radius is no number moves nothing to NaN
        for (const Gfx::Particle& p : Ring(Gfx::PARTI_118))
            ASSERT_TRUE(std::isfinite(p.pos.x) && std::isfinite(p.pos.z)) << c.name;
        main->FlushShowLimit(1);
        EXPECT_TRUE(Ring(Gfx::PARTI_118).empty()) << c.name;
    }
}

TEST_F(RingTest, ARingGrowsTurnsAndShrinksBackOverItsDuration)
{
    const Math::Vector center(10.0f, 0.0f, 20.0f);
    main->SetShowLimit(0, Gfx::PARTI_117, nullptr, center, 40.0f, 10.0f);
    const struct
    {
        float until;    // seconds shown
        float radius;   // of the ring then
    } steps[] = { { 0.5f, 20.0f }, { 1.0f, 40.0f }, { 5.0f, 40.0f }, { 9.0f, 40.0f }, { 9.5f, 20.0f } };
    float shown = 0.0f;
    for (const auto& s : steps)
    {
        Frames(s.until - shown);
        shown = s.until;
        EXPECT_NEAR(RingRadius(Gfx::PARTI_117, center), s.radius, 0.05f) << "at " << s.until << " s";
        for (const Gfx::Particle& p : Ring(Gfx::PARTI_117))
            EXPECT_NEAR(p.pos.y, 0.5f, 1e-3f) << "just over the ground";
    }

    // It turns: the first particle's angle is 0.36 rad per second for a radius of 40.
    const Gfx::Particle first = Ring(Gfx::PARTI_117)[0];
    const float angle = std::atan2(first.pos.z - center.z, first.pos.x - center.x);
    EXPECT_NEAR(std::remainder(angle - 9.5f * 0.36f, 2.0f * 3.14159265f), 0.0f, 1e-2f);

    // Paused, the ring holds still; after its duration it is gone.
    main->ChangePause(PAUSE_USER);
    Frames(1.0f);
    EXPECT_NEAR(RingRadius(Gfx::PARTI_117, center), 20.0f, 0.05f);
    main->ChangePause(PAUSE_NONE);
    Frames(0.6f);
    EXPECT_TRUE(Ring(Gfx::PARTI_117).empty());
}

TEST_F(RingTest, TheRangeRingFollowsTheSelectedObjectAndGoesWithIt)
{
    CObject* thumper = Create(OBJECT_THUMPER, Math::Vector(0.0f, 0.0f, 0.0f));
    ASSERT_TRUE(main->SelectObject(thumper, false));
    Send(EVENT_OBJECT_LIMIT);
    ASSERT_EQ(static_cast<int>(Ring(Gfx::PARTI_117).size()), 200) << "a range of 400";
    Frames(2.0f);
    EXPECT_NEAR(RingRadius(Gfx::PARTI_117, Math::Vector()), thumper->GetShowLimitRadius(), 0.5f);

    thumper->SetPosition(0, Math::Vector(30.0f, 0.0f, -40.0f));
    Frames(0.1f);
    EXPECT_NEAR(RingRadius(Gfx::PARTI_117, Math::Vector(30.0f, 0.0f, -40.0f)), thumper->GetShowLimitRadius(), 0.5f);

    Manager()->DeleteObject(thumper);
    EXPECT_TRUE(Ring(Gfx::PARTI_117).empty());
    Frames(0.1f);  // nothing is left that asks for the deleted object

    // Without a selection the button shows nothing.
    Send(EVENT_OBJECT_LIMIT);
    EXPECT_TRUE(Ring(Gfx::PARTI_117).empty());
}

TEST_F(RingTest, TheDropZoneKeepsTheRoomABuildingNeedsFromTheBuildings)
{
    // A titanium at the origin on flat ground, one object 36 to the east: the ring shows the
    // room to that object's surface, and 16 less from a building that keeps others away.
    const struct
    {
        ObjectType neighbour;
        bool building;
    } cases[] = {
        { OBJECT_DERRICK, true },        { OBJECT_DEFENSETOWER, true },  { OBJECT_RESEARCHCENTER, true },
        { OBJECT_POWERCAPTOR, true },    { OBJECT_VAULT, true },         { OBJECT_DESTROYER, true },
        { OBJECT_ALIENNEST, false },     { OBJECT_TARGET1, false },      { OBJECT_WHEELEDGRABBER, false },
        { OBJECT_TITANIUMORE, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.neighbour);
        CObject* titanium = Create(OBJECT_TITANIUM);
        CObject* neighbour = Create(c.neighbour, Math::Vector(36.0f, 0.0f, 0.0f));
        ASSERT_NE(neighbour, nullptr);
        float room = 30.0f;
        Math::Vector sphere;
        float radius = 0.0f;
        for (int i = 0; neighbour->GetCrashSphere(i, sphere, radius); ++i)
        {
            const float surface = Math::Distance(Math::Vector(), sphere) - radius;
            room = std::min(room, c.building ? surface - 16.0f : surface);
        }
        main->ShowDropZone(titanium, nullptr);
        const int count = room >= 2.0f ? static_cast<int>(2.0f * 3.14159265f * room / (room <= 50.0f ? 2.5f : 10.0f))
                                       : 0;
        EXPECT_EQ(static_cast<int>(Ring(Gfx::PARTI_118).size()), count) << "room " << room;

        // Handed to nobody, the ring of the titanium goes when it is taken up.
        main->HideDropZone(titanium);
        EXPECT_TRUE(Ring(Gfx::PARTI_118).empty());
        main->DeleteAllObjects();
    }
}

TEST_F(RingTest, TheScenesLightsShineAsTheyAreAsked)
{
    Gfx::CLightManager* lights = f.engine.GetLightManager();
    const struct
    {
        Math::Vector direction;
        Math::Vector expected;
    } cases[] = {
        { Math::Vector(1.0f, -1.0f, 0.0f), Math::Vector(1.0f, -1.0f, 0.0f) },
        { Math::Vector(0.0f, 0.0f, 0.0f), Math::Vector(0.0f, -1.0f, 0.0f) },  // no direction shines down
    };
    for (const auto& c : cases)
    {
        const int rank = main->CreateLight(c.direction, Gfx::Color(0.8f, 0.6f, 0.4f, 1.0f));
        Gfx::Light light;
        ASSERT_TRUE(lights->GetLight(rank, light));
        EXPECT_EQ(light.type, Gfx::LIGHT_DIRECTIONAL);
        EXPECT_TRUE(Math::VectorsEqual(light.direction, c.expected));
        EXPECT_FLOAT_EQ(light.diffuse.g, 0.6f);
        EXPECT_FLOAT_EQ(light.ambient.r, 0.08f) << "a tenth of the colour lights all around";
        EXPECT_FLOAT_EQ(light.ambient.a, 0.1f);
    }

    // A spot stands above the ground where it is placed, unless dynamic lights are off.
    TestTerrain::Shape(main->GetTerrain(), [](float, float) { return 12.0f; });
    const int spot = main->CreateSpot(Math::Vector(5.0f, 3.0f, 5.0f), Gfx::Color(1.0f, 1.0f, 1.0f, 1.0f));
    Gfx::Light light;
    ASSERT_TRUE(lights->GetLight(spot, light));
    EXPECT_EQ(light.type, Gfx::LIGHT_SPOT);
    EXPECT_NEAR(light.position.y, 15.0f, 1e-3f);
    f.engine.SetLightMode(false);
    EXPECT_EQ(main->CreateSpot(Math::Vector(), Gfx::Color(1.0f, 1.0f, 1.0f, 1.0f)), -1);
    f.engine.SetLightMode(true);
}

} // namespace
