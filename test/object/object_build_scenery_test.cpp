// The builders of barriers, ruins and wrecks, landing relics, the house and the decorations:
// what stands on a slope and how, the ruins' final poses, scaled radii, the decorations'
// fading shadows, option variant, glow and light, and the scene's spot lights.
#include "build_fixture.h"

#include "graphics/core/light.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/particle.h"

namespace
{

using SceneryBuildTest = BuildTest;

//! How part 0 ends on the slope
struct SlopeCase
{
    ObjectType type;
    float height;     //!< asked of the builder
    float lift;       //!< where part 0 ends above ground + height
    bool tilted;      //!< to the slope
    float extraTiltX; //!< the ruin's own tilt about X, on top of the slope's
    float extraTiltZ; //!< and about Z
};

TEST_F(SceneryBuildTest, OnTheSlopeSomeTiltSomeStandUprightAndEachEndsAtItsHeight)
{
    // Read a row as expected numbers: the wreck is asked for height 0 with a lift of 4, so it must
    // end 4 above the ground, tilted by -0.6 pi about X and by the slope's angle minus 0.2 about
    // Z. A row with tilted false must end with no tilt at all, even on the slope.
    const SlopeCase cases[] = {
        {OBJECT_BARRIER1, 2, 0, true, 0, 0},
        {OBJECT_WRECKBOTR1, 0, 4, true, -0.6f * Math::PI, -0.2f},
        {OBJECT_RUINBOTFACTORY, 3, 0, false, 0, 0},
        {OBJECT_RUINHEADCAMP, 1, 8, true, 0.4f * Math::PI, 0},
        {OBJECT_APOLLOLEM, 0, 0, false, 0, 0},
        {OBJECT_APOLLOFLAG, 0, 0, false, 0, 0},
        {OBJECT_APOLLOANTENNA, 0, 0, false, 0, 0},
        {OBJECT_APOLLOMODULE, 0, 0, true, 0, 0},
        {OBJECT_HOME, 4, 0, false, 0, 0},
        {OBJECT_TEEN21, 0, 0, true, 0, 0},
        {OBJECT_TEEN41, 0, 0, true, 0, 0},
        {OBJECT_TEEN5, 0, 0, false, 0, 0},  // on the ground once, before it flattens it
    };
    int place = 0;
    for (const SlopeCase& c : cases)
    {
        SCOPED_TRACE(c.type);
        const Math::Vector pos = SlopePlace(place++);
        // The ground is read before the build because a builder may flatten its own ground, as
        // OBJECT_TEEN5 does; a later reading could differ from the one the object was placed with.
        const float ground = Terrain()->GetFloorLevel(pos);
        // The y of -100 appears nowhere in the expected height, so a builder that kept it instead
        // of asking the terrain would fail here.
        CObject* object = Build(c.type, Math::Vector(pos.x, -100, pos.z), 0, c.height);
        EXPECT_FLOAT_EQ(object->GetPosition(0).y, ground + c.height + c.lift);
        EXPECT_NEAR(object->GetAngleX(0), c.extraTiltX, 1e-5f);
        // With a turn of 0 the slope shows up only about Z, so X above holds nothing but the
        // ruin's own tilt.
        EXPECT_NEAR(object->GetAngleZ(0), (c.tilted ? SlopeTiltZ() : 0.0f) + c.extraTiltZ, 1e-5f);
    }
}

TEST_F(SceneryBuildTest, WhatFloatsKeepsTheHeightItIsGivenAndStaysLevel)
{
    int place = 0;
    for (ObjectType type : {OBJECT_TEEN29, OBJECT_TEEN36, OBJECT_TEEN37})
    {
        SCOPED_TRACE(type);
        // The 7 given here and the height of 2 asked of the builder make the 9 expected below; the
        // ground under the object must not enter the sum.
        const Math::Vector pos = SlopePlace(place++) + Math::Vector(0, 7, 0);
        CObject* object = Build(type, pos, 0, 2);
        EXPECT_FLOAT_EQ(object->GetPosition(0).y, 9.0f);
        EXPECT_EQ(object->GetAngleZ(0), 0.0f);
    }
}

TEST_F(SceneryBuildTest, ABarrierKeepsItsTurnOnTheSlope)
{
    // At a turn of 0 the slope tilts an object about Z alone. Turned by 0.4, the barrier no longer
    // lines up with the slope, so part of the same tilt must appear about X.
    CObject* barrier = Build(OBJECT_BARRIER3, SlopePlace(0), 0.4f);
    EXPECT_FLOAT_EQ(barrier->GetAngleY(0), 0.4f);
    EXPECT_NE(barrier->GetAngleX(0), 0.0f) << "the slope leans across it";
}

TEST_F(SceneryBuildTest, TheRuinedConverterFlattensItsGroundAndLiesBelowItWithoutAShadow)
{
    const Math::Vector pos = FlatPlace(0);
    CObject* ruin = Build(OBJECT_RUINCONVERT, pos, 0, 3);
    EXPECT_FLOAT_EQ(Terrain()->GetBuildingFactor(pos), 0.5f);
    // The floor is read after the build, so it includes the ground the ruin has just shaped. With
    // a height of 3 the ruin ends at floor + 2: its own offset is -1.
    EXPECT_FLOAT_EQ(ruin->GetPosition(0).y, Terrain()->GetFloorLevel(pos) + 3 - 1);
    EXPECT_EQ(f.engine.GetObjectShadowRadius(ruin->GetObjectRank(0)), 0.0f);
    EXPECT_EQ(ruin->GetCrashSphereTotal(), 2);
}

TEST_F(SceneryBuildTest, AWreckHasOnlyTheLooseWheelsItLost)
{
    CObject* wreck = Build(OBJECT_WRECKBOTW1, FlatPlace(0));
    // The total is the highest part number plus one, not a count of the parts present: part 0 and
    // the wheels 6 to 9 make five parts, yet the total is 10, with 1 to 5 left empty.
    EXPECT_EQ(wreck->GetTotalPart(), 10);
    for (int part = 1; part <= 5; ++part)
        EXPECT_EQ(wreck->GetObjectRank(part), -1) << part;
    for (int part = 6; part <= 9; ++part)
        EXPECT_TRUE(DrawsModel(wreck, part, "ruin1w.mod")) << part;
}

TEST_F(SceneryBuildTest, TheScaledRelicsAndTheHouseHaveTheirRadiiScaled)
{
    CObject* lem = Build(OBJECT_APOLLOLEM, FlatPlace(0));
    EXPECT_FLOAT_EQ(f.engine.GetObjectShadowRadius(lem->GetObjectRank(0)), 19.2f);
    std::vector<StoredSphere> spheres = StoredCrashSpheres(lem);
    ASSERT_EQ(spheres.size(), 5u);
    EXPECT_FLOAT_EQ(spheres[0].radius, 10.8f);
    // Sphere 0 is the large one, checked above; the four after it share one smaller radius.
    for (size_t i = 1; i < spheres.size(); ++i)
        EXPECT_FLOAT_EQ(spheres[i].radius, 3.6f);

    CObject* home = Build(OBJECT_HOME, FlatPlace(1));
    EXPECT_FLOAT_EQ(f.engine.GetObjectShadowRadius(home->GetObjectRank(0)), 20.8f);
    spheres = StoredCrashSpheres(home);
    ASSERT_EQ(spheres.size(), 1u);
    EXPECT_FLOAT_EQ(spheres[0].radius, 13.0f);
    EXPECT_TRUE(Near(spheres[0].centre, Math::Vector(0, 5, 0)));
    EXPECT_EQ(home->GetCrashSphereSound(0), static_cast<Sound>(55));

    CObject* flag = Build(OBJECT_APOLLOFLAG, FlatPlace(2));
    EXPECT_EQ(flag->GetCrashSphereTotal(), 0);
    EXPECT_EQ(flag->GetAuto(), nullptr) << "a relic flag does not wave";
}

TEST_F(SceneryBuildTest, ADecorationTakesTheScenesScaleAndItsShadowFadesWithItsHeight)
{
    // All rows are built at scale 2. The shadow of OBJECT_TEEN0 fades in a straight line from 0.8
    // on the ground to nothing at height 10, so 5 gives 0.4. Both ends are clamped: 20 still gives
    // none and -5 no more than 0.8. OBJECT_TEEN27 keeps 0.5 at either height.
    const struct
    {
        ObjectType type;
        float height;
        float intensity;  // 0: no shadow
    } cases[] = {
        {OBJECT_TEEN0, 0, 0.8f},  {OBJECT_TEEN0, 5, 0.4f},  {OBJECT_TEEN0, 10, 0},    {OBJECT_TEEN0, 20, 0},
        {OBJECT_TEEN0, -5, 0.8f}, {OBJECT_TEEN27, 20, 0.5f}, {OBJECT_TEEN27, 0, 0.5f},
    };
    int place = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.type) + " at height " + std::to_string(c.height));
        CObject* object = Build(c.type, FlatPlace(place++), 0, c.height, 2);
        Gfx::EngineShadow shadow;
        // This must be an assertion: the fields of shadow are only worth reading when a shadow was
        // found.
        ASSERT_EQ(Shadow(object, shadow), c.intensity != 0.0f);
        if (c.intensity != 0.0f)
        {
            EXPECT_FLOAT_EQ(shadow.intensity, c.intensity);
            EXPECT_FLOAT_EQ(shadow.radius, c.type == OBJECT_TEEN0 ? 10.0f : 80.0f);
        }
    }

    CObject* fence = Build(OBJECT_TEEN0, FlatPlace(place++), 0, 0, 2);
    Gfx::EngineShadow shadow;
    ASSERT_TRUE(Shadow(fence, shadow));
    EXPECT_EQ(shadow.type, Gfx::ENGINE_SHADOW_ORIENTED);
    const std::vector<StoredSphere> spheres = StoredCrashSpheres(fence);
    ASSERT_EQ(spheres.size(), 5u);
    // The five spheres run along X in steps of 2.5, from 5 down to -5, and their order is checked
    // too.
    const float xs[] = {5, 2.5f, 0, -2.5f, -5};
    for (size_t i = 0; i < spheres.size(); ++i)
    {
        EXPECT_FLOAT_EQ(spheres[i].radius, 2.0f);
        EXPECT_TRUE(Near(spheres[i].centre, Math::Vector(xs[i], 1, 0))) << "centres are not scaled";
    }
}

TEST_F(SceneryBuildTest, TheOptionAddsTwoBigSpheresBeforeTheOthers)
{
    const struct
    {
        int option;
        size_t spheres;
    } cases[] = {{1, 8}, {0, 6}, {2, 6}};
    // The first sphere tells whether the big ones come first: at scale 1.5 a radius of 16.5 is 11
    // before scaling, and 4.5 is 3. Option 2 must behave like 0, so only the exact value 1 adds
    // spheres.
    int place = 0;
    for (const auto& c : cases)
    {
        CObject* object = Build(OBJECT_TEEN23, FlatPlace(place++), 0, 0, 1.5f, c.option);
        const std::vector<StoredSphere> spheres = StoredCrashSpheres(object);
        ASSERT_EQ(spheres.size(), c.spheres) << "option " << c.option;
        EXPECT_FLOAT_EQ(spheres[0].radius, c.option == 1 ? 16.5f : 4.5f) << "option " << c.option;
    }
}

TEST_F(SceneryBuildTest, AScaleOfZeroOrLessIsRefusedWithAnError)
{
    int place = 0;
    // Not-a-number is in the list because every ordered comparison with it is false: a test for
    // "zoom <= 0" would let it through, while "not greater than 0" catches it.
    for (float zoom : {0.0f, -1.0f, std::nanf("")})
    {
        SCOPED_TRACE(zoom);
        f.LogText();
        EXPECT_EQ(Build(OBJECT_TEEN30, FlatPlace(place++), 0, 0, zoom), nullptr);
        EXPECT_NE(f.LogText().find("is not positive"), std::string::npos);

        // The same refusal is checked on the builder itself, without the factory: it must return
        // false before it has added any crash sphere.
        CObject direct;
        EXPECT_FALSE(direct.CreateTeen(FlatPlace(place++), 0, zoom, 0, OBJECT_TEEN30));
        EXPECT_EQ(direct.GetCrashSphereTotal(), 0);
        // This object is a local variable that the factory did not make, so the test takes it down
        // itself before it leaves scope.
        direct.DeleteObject(false);
    }
    EXPECT_NE(Build(OBJECT_TEEN30, FlatPlace(place++), 0, 0, 0.25f), nullptr) << "a small scale is fine";
}

class DecorationGlowTest : public BuildTest
{
protected:
    //! The handle of the next particle of the glow's kind, as the pool will give it (the first
    //! free slot of the range, stamped with the next number)
    int NextGlow()
    {
        Gfx::CParticle* particles = f.engine.GetParticle();
        // Creating and deleting a probe leaves its slot free again, so the next particle made
        // takes the same slot.
        const int probe = particles->CreateParticle(Math::Vector(), Math::Vector(), Math::Point(1, 1), Gfx::PARTI_12);
        particles->DeleteParticle(probe);
        // The low 16 bits hold the slot and the bits above them the number. A probe of 0x00070005
        // (slot 5, number 7) gives 0x00080005: same slot, next number.
        return (probe & 0xFFFF) | (((probe >> 16) + 1) << 16);
    }
    //! The index of the next light, as the light manager will give it (its first unused slot)
    int NextLight()
    {
        Gfx::CLightManager* lights = f.engine.GetLightManager();
        const int probe = lights->CreateLight();
        lights->DeleteLight(probe);
        // Unlike a particle handle, the index carries no number, so the probe's own value is the
        // answer.
        return probe;
    }
};

TEST_F(DecorationGlowTest, TheGlowAndLightAreLaidOutFromThePartOnTheGroundTurnedAndScaled)
{
    f.engine.SetLightMode(true);
    // The half turn in the second row flips the sign of x, from -112 to 112 for the glow and from
    // -130 to 130 for the light, and leaves the heights alone.
    const struct
    {
        ObjectType type;
        float angle;
        Math::Vector glow;   // from the position, for a scale of 2
        Math::Vector light;  // likewise, before the ground height is added
    } cases[] = {
        {OBJECT_TEEN11, 0, {-112, 44, 0}, {-130, 80, 0}},
        {OBJECT_TEEN11, Math::PI, {112, 44, 0}, {130, 80, 0}},
        {OBJECT_TEEN26, 0, {0, 100, 0}, {0, 100, 0}},
    };
    int place = 2;  // the lights stand well inside the terrain
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        const Math::Vector pos = FlatPlace(place++);
        // Both guesses must be made right before the build: anything else that created a particle
        // or a light in between would take the slot.
        const int glow = NextGlow();
        const int light = NextLight();
        Build(c.type, pos, c.angle, 5, 2);  // the lift by 5 comes after them

        Math::Vector at;
        ASSERT_TRUE(f.engine.GetParticle()->GetPosition(glow, at));
        // The 5 of the build is missing from both expected places. The tolerance leaves room for
        // rounding, since the sine of a float pi is not exactly zero.
        EXPECT_TRUE(Near(at, pos + c.glow, 1e-3f));
        Gfx::Light spot;
        ASSERT_TRUE(f.engine.GetLightManager()->GetLight(light, spot));
        EXPECT_TRUE(Near(spot.position, pos + c.light + Math::Vector(0, GROUND, 0), 1e-3f));
        EXPECT_FLOAT_EQ(spot.diffuse.r, 4.0f);
        EXPECT_FLOAT_EQ(spot.diffuse.g, 2.0f);
    }
}

TEST_F(SceneryBuildTest, ASceneSpotShinesDownFromAboveTheGroundOnlyWithDynamicLights)
{
    f.engine.SetLightMode(false);
    EXPECT_EQ(f.main->CreateSpot(SlopePlace(0), Gfx::Color(1, 1, 1, 1)), -1);

    f.engine.SetLightMode(true);
    // The y given is a height above the ground, not a world height: 5 at x = 800 must end at 5 +
    // GROUND + 800 * SLOPE.
    const int rank = f.main->CreateSpot(Math::Vector(800, 5, 0), Gfx::Color(0.5f, 1, 0, 1));
    ASSERT_NE(rank, -1);
    Gfx::Light light;
    ASSERT_TRUE(f.engine.GetLightManager()->GetLight(rank, light));
    EXPECT_EQ(light.type, Gfx::LIGHT_SPOT);
    EXPECT_TRUE(Near(light.position, Math::Vector(800, 5 + GROUND + 800 * SLOPE, 0)));
    EXPECT_TRUE(Near(light.direction, Math::Vector(0, -1, 0)));
    // The colour feeds both parts of the light differently: its green of 1 becomes an ambient 0.1,
    // while its red of 0.5 reaches the diffuse part in full.
    EXPECT_FLOAT_EQ(light.ambient.g, 0.1f);
    EXPECT_FLOAT_EQ(light.diffuse.r, 0.5f);
    EXPECT_FLOAT_EQ(light.attenuation0, 2.0f);
    EXPECT_FLOAT_EQ(light.spotIntensity, 1.0f);
}

} // namespace
