// Dynamic lights: ranks, progressions over unpaused time, the type filters and the choice of
// the lights that fill the device's slots.
#include "graphics/engine/lightmanager.h"

#include "app/pausemanager.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace Gfx;

namespace
{

// Runs the light manager in an engine on a recording device, with the eye at the origin. Lights
// are placed along x, so a light's x is both its distance from the eye and the mark by which
// LitRanks recognises it on the device.
class LightManagerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.Create());
        lights = f.engine.GetLightManager();
        f.engine.SetViewParams(Math::Vector(0, 0, 0), Math::Vector(0, 0, 1), Math::Vector(0, 1, 0), 0.0f);
    }

    //! A point light of priority 2 at a distance from the eye
    int LightAt(float distance, LightPriority priority = LIGHT_PRI_LOW)
    {
        int rank = lights->CreateLight(priority);
        Light light;
        light.type = LIGHT_POINT;
        light.diffuse = Color(1.0f, 1.0f, 1.0f);
        // Lights within one test need different distances, because LitRanks would count every
        // light that shares an x as lit.
        light.position = Math::Vector(distance, 0.0f, 0.0f);
        lights->SetLight(rank, light);
        return rank;
    }

    //! The ranks in the device's enabled slots, from their positions' x
    std::set<int> LitRanks(EngineObjectType type, const std::vector<int>& ranks)
    {
        // Makes the manager choose the lights for this kind of object and fill the slots; the loop
        // then reads the outcome from the device.
        lights->UpdateDeviceLights(type);
        std::set<int> lit;
        for (int slot = 0; slot < f.device.GetMaxLightCount(); ++slot)
        {
            // A disabled slot may still hold a light from an earlier choice, so its position must
            // not be counted.
            if (!f.device.GetLightEnabled(slot))
                continue;
            float x = f.device.GetLight(slot).position.x;
            for (int rank : ranks)
            {
                if (lights->GetLightPos(rank).x == x)
                    lit.insert(rank);
            }
        }
        return lit;
    }

    RecordingEngine f;
    CLightManager* lights = nullptr;
};

} // namespace

TEST_F(LightManagerTest, ADeletedLightsRankIsHandedOutAgain)
{
    // Ranks are handed out from 0 upwards, and a freed rank is used again before a new one. After
    // a flush the count starts over at 0.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(lights->CreateLight(), i);
    EXPECT_TRUE(lights->DeleteLight(3));
    EXPECT_EQ(lights->CreateLight(), 3);
    lights->FlushLights();
    EXPECT_EQ(lights->CreateLight(), 0);

    // Bad ranks are refused; the getters give their defaults.
    EXPECT_FALSE(lights->SetLightEnabled(-1, true));
    // After the flush only rank 0 is in use, so 10 names no light.
    EXPECT_FALSE(lights->DeleteLight(10));
    EXPECT_EQ(lights->GetLightColor(-1), Color(0.5f, 0.5f, 0.5f, 0.5f));
    EXPECT_EQ(lights->GetLightIntensity(99), 0.0f);
    EXPECT_TRUE(Math::VectorsEqual(lights->GetLightPos(5), Math::Vector(0, 0, 0)));
}

TEST_F(LightManagerTest, IntensityChangesAtTheirSpeedOverUnpausedTime)
{
    int rank = LightAt(10.0f);
    lights->SetLightIntensitySpeed(rank, 2.0f);
    lights->SetLightIntensity(rank, 0.0f);
    // The intensity starts at 1 and moves at 2 a second: 1 - 2 * 0.25 = 0.5.
    lights->UpdateProgression(0.25f);
    EXPECT_FLOAT_EQ(lights->GetLightIntensity(rank), 0.5f);

    CPauseManager::GetInstance().SetPause(PAUSE_USER);
    lights->UpdateProgression(0.25f);
    EXPECT_FLOAT_EQ(lights->GetLightIntensity(rank), 0.5f);
    // The pause manager is a singleton that outlives the test, so a pause left set would stop the
    // progressions of later tests.
    CPauseManager::GetInstance().ClearPause();

    lights->UpdateProgression(0.25f);
    EXPECT_FLOAT_EQ(lights->GetLightIntensity(rank), 0.0f);
    // UpdateLights carries the progressed intensity into the light's diffuse colour; here 1 * 0 =
    // 0.
    lights->UpdateLights();
    Light light;
    lights->GetLight(rank, light);
    EXPECT_EQ(light.diffuse.r, 0.0f);

    // A dark light takes no slot, enabled or not.
    std::set<int> lit = LitRanks(ENGINE_OBJECT_FIXED, { rank });
    EXPECT_TRUE(lit.empty());

    // At the instant speed the change comes with the next update.
    lights->SetLightIntensitySpeed(rank, 100.0f);
    lights->SetLightIntensity(rank, 1.0f);
    lights->SetLightColor(rank, Color(0.2f, 0.4f, 0.6f));
    lights->SetLightColorSpeed(rank, 100.0f);
    lights->UpdateProgression(0.001f);
    lights->UpdateLights();
    lights->GetLight(rank, light);
    EXPECT_FLOAT_EQ(light.diffuse.g, 0.4f);
}

TEST_F(LightManagerTest, TheNearestLightsFillTheSlotsAndThoseOfPriorityZeroAlwaysGetOne)
{
    std::vector<int> ranks;
    for (int i = 0; i < 12; ++i)
        ranks.push_back(LightAt(10.0f + i));
    // That makes 13 lights for the device's 8 slots. This one is by far the farthest, so only its
    // priority can win it a slot.
    int farButFirst = LightAt(5000.0f, LIGHT_PRI_HIGHEST);
    ranks.push_back(farButFirst);

    std::set<int> lit = LitRanks(ENGINE_OBJECT_FIXED, ranks);
    EXPECT_EQ(lit.size(), 8u);
    EXPECT_EQ(lit.count(farButFirst), 1u);
    // The seven slots left go to the nearest lights, at distances 10 to 16.
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(lit.count(ranks[i]), 1u) << i;
    // Every light on the device has the fixed ambient colour.
    for (int slot = 0; slot < 8; ++slot)
        EXPECT_EQ(f.device.GetLight(slot).ambient, Color(0.2f, 0.2f, 0.2f, 0.0f));
}

TEST_F(LightManagerTest, APriorityOneLightBeatsAPriorityTwoLightAtUpToTwiceItsDistance)
{
    // The comparator puts the light with the smaller weight first. The two cases fit a weight of
    // distance times priority: 19 * 1 is below 10 * 2, while 21 * 1 is above it.
    CLightManager::LightsComparator comparator(Math::Vector(0, 0, 0), ENGINE_OBJECT_FIXED);
    DynamicLight scene, effect;
    // Both lights must be in use, enabled and bright, otherwise the distances would not decide the
    // order.
    scene.used = effect.used = true;
    scene.enabled = effect.enabled = true;
    scene.intensity.Init(1.0f);
    effect.intensity.Init(1.0f);
    scene.priority = LIGHT_PRI_HIGH;
    effect.priority = LIGHT_PRI_LOW;
    scene.light.position = Math::Vector(19, 0, 0);
    effect.light.position = Math::Vector(10, 0, 0);
    EXPECT_TRUE(comparator(scene, effect));
    scene.light.position = Math::Vector(21, 0, 0);
    EXPECT_TRUE(comparator(effect, scene));
    scene.enabled = false;
    // A disabled light gets this large fixed weight, which sorts it behind usable lights at
    // ordinary distances.
    EXPECT_FLOAT_EQ(comparator.GetLightWeight(scene), 10000.0f);
}

TEST_F(LightManagerTest, IncludeAndExcludeTypesChooseTheKindsOfObjectALightShinesOn)
{
    int ground = LightAt(10.0f);
    // An include type limits the light to that kind of object, while an exclude type lets it shine
    // on every other kind. A light with neither shines on all.
    lights->SetLightIncludeType(ground, ENGINE_OBJECT_TERRAIN);
    int notGround = LightAt(11.0f);
    lights->SetLightExcludeType(notGround, ENGINE_OBJECT_TERRAIN);
    int everywhere = LightAt(12.0f);
    std::vector<int> ranks = { ground, notGround, everywhere };

    EXPECT_EQ(LitRanks(ENGINE_OBJECT_TERRAIN, ranks), (std::set<int>{ ground, everywhere }));
    EXPECT_EQ(LitRanks(ENGINE_OBJECT_FIXED, ranks), (std::set<int>{ notGround, everywhere }));
    // The kind NONE does not match TERRAIN, so the include filter rejects it and the exclude
    // filter lets it pass.
    EXPECT_EQ(LitRanks(ENGINE_OBJECT_NONE, ranks), (std::set<int>{ notGround, everywhere }));
}

TEST_F(LightManagerTest, QuartzLightsSwingAndTheViewUnderWaterTintsEveryLight)
{
    int quartz = LightAt(10.0f);
    lights->SetLightIncludeType(quartz, ENGINE_OBJECT_QUARTZ);
    // One second of progress puts the swing at time 1, which the expected values use: y is
    // cos(2.7) * 0.5 - 1, about -1.45. The formula keeps y between -1.5 and -0.5, so the light
    // always points downwards.
    lights->UpdateProgression(1.0f);
    Math::Vector dir = lights->GetLightDir(quartz);
    EXPECT_FLOAT_EQ(dir.x, std::sin(1.0f));
    EXPECT_FLOAT_EQ(dir.y, std::cos(2.7f) * 0.5f - 1.0f);

    // Adds the tint times the factor to the light's white colour: red 1 + 0.5 = 1.5 and blue 1 -
    // 0.25 = 0.75. Nothing is clamped at 1, which is why the same call with -1 brings back the
    // exact colour.
    lights->AdaptLightColor(Color(0.5f, 0.0f, -0.25f), 1.0f);
    Color color = lights->GetLightColor(quartz);
    EXPECT_FLOAT_EQ(color.r, 1.5f);
    EXPECT_FLOAT_EQ(color.b, 0.75f);
    lights->AdaptLightColor(Color(0.5f, 0.0f, -0.25f), -1.0f);
    EXPECT_FLOAT_EQ(lights->GetLightColor(quartz).r, 1.0f);
}
