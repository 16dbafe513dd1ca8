// The scenery's automations over fixed-step frames: a flag in the wind and bumped, the floating
// decorations, a plant shaken by a bump, the mission-control lights and the giant root's flying
// limit.
#include "object/auto/auto_world_fixture.h"

#include "object/auto/autoflag.h"
#include "object/auto/autohuston.h"
#include "object/auto/autojostle.h"
#include "object/auto/autokid.h"
#include "object/auto/autoroot.h"

#include <set>

namespace
{

// Adds nothing to its base; it only gives these tests a suite name of their own.
class AutoDecorTest : public AutoWorldTest
{
};

TEST_F(AutoDecorTest, AFlagPointsAlongTheWindAndOnlyItsClothSwingsInIt)
{
    // Set before the flag is made, because the pole's direction is checked without a frame in
    // between.
    terrain->SetWind(Math::Vector(0.0f, 0.0f, -3.0f));
    CObject* windy = nullptr;
    Made<CAutoFlag>(OBJECT_BLUEFLAG, Math::Vector(-20.0f, 0.0f, 0.0f), 0.0f, &windy);
    EXPECT_NEAR(windy->GetAngleY(0), Math::PI / 2.0f, 1e-5f) << "the wind blows toward -z";
    Frames(windy, 0.5f);
    // Part 0 is the pole and parts 1 to 4 are the segments of the cloth; this is the last of them.
    EXPECT_NE(windy->GetAngleY(4), 0.0f);

    // No wind has no direction, and the pole is then expected to keep angle 0.
    terrain->SetWind(Math::Vector());
    CObject* calm = nullptr;
    Made<CAutoFlag>(OBJECT_REDFLAG, Math::Vector(20.0f, 0.0f, 0.0f), 0.0f, &calm);
    EXPECT_EQ(calm->GetAngleY(0), 0.0f);
    Frames(calm, 1.0f);
    for (int part = 1; part <= 4; ++part)
        EXPECT_EQ(calm->GetAngleY(part), 0.0f) << "segment " << part;
}

TEST_F(AutoDecorTest, ABumpShakesThePoleForTwoSecondsAndAnotherBumpMeanwhileIsIgnored)
{
    CObject* flag = nullptr;
    Made<CAutoFlag>(OBJECT_GREENFLAG, Math::Vector(), 0.0f, &flag);
    EXPECT_TRUE(flag->JostleObject(1.0f));
    Frames(flag, 0.3f);
    EXPECT_NE(flag->GetAngleX(0), 0.0f);
    // Both tilts have to be zero at once, since a swinging pole may pass through zero on one axis.
    float shaken = FramesUntil(flag, [&] { return flag->GetAngleX(0) == 0.0f && flag->GetAngleZ(0) == 0.0f; }, 3.0f);
    // The 0.3 s already run belong to the shake and are added back; two frames of slack cover the
    // rounding to whole steps.
    EXPECT_NEAR(0.3f + shaken, 2.0f, 2.0f * STEP);

    // A bump while the pole shakes does not restart it.
    EXPECT_TRUE(flag->JostleObject(1.0f));
    Frames(flag, 1.0f);
    // The call returns true even though the running shake takes no notice of it.
    EXPECT_TRUE(flag->JostleObject(1.0f));
    // One of the two seconds is over, so about one may remain. A restart would need two more.
    EXPECT_LT(FramesUntil(flag, [&] { return flag->GetAngleX(0) == 0.0f; }, 3.0f), 1.0f + 2.0f * STEP);
}

TEST_F(AutoDecorTest, NeighbouringFloatersBobOutOfStepAndShedRingsOnTheWater)
{
    water->SetLevel(5.0f);
    CObject* first = nullptr;
    CObject* second = nullptr;
    CObject* small = nullptr;
    Made<CAutoKid>(OBJECT_TEEN36, Math::Vector(-60.0f, 5.0f, 0.0f), 0.0f, &first);
    Made<CAutoKid>(OBJECT_TEEN36, Math::Vector(-43.0f, 5.0f, 0.0f), 0.0f, &second);
    Made<CAutoKid>(OBJECT_TEEN37, Math::Vector(40.0f, 5.0f, 0.0f), 0.0f, &small);
    for (CObject* floater : { first, second, small })
        Frames(floater, 0.5f);
    // Both are of one type and ran for the same half second, so the difference has to come from
    // the objects themselves, which stand 17 apart.
    EXPECT_NE(first->GetLinVibration().y, second->GetLinVibration().y);

    std::vector<Gfx::Particle> rings = Live(Gfx::PARTI_49);
    ASSERT_FALSE(rings.empty());
    for (const Gfx::Particle& ring : rings)
        EXPECT_FLOAT_EQ(ring.pos.y, 6.0f) << "one above the water";
    // The list holds the rings of all three floaters, so one that fits the small floater has to be
    // searched for.
    bool smallRing = false;
    // Within 10 of x = 40 only the small one can be meant; the other two float at -60 and -43.
    for (const Gfx::Particle& ring : rings)
        smallRing = smallRing || (ring.dimension.x == 20.0f && std::fabs(ring.pos.x - 40.0f) <= 10.0f);
    EXPECT_TRUE(smallRing);
}

TEST_F(AutoDecorTest, ABumpOfForcePointTwoShakesAPlantForSevenTenthsAndATallGrassThreeTimesAsHard)
{
    CObject* plant =
        CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(-10, 0, 0), 0.0f, OBJECT_GREENERY1);
    CObject* grass = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(10, 0, 0), 0.0f, OBJECT_GREENERY6);
    // The bump gives the plant an automation. Without one the loop below would end before its
    // first frame.
    ASSERT_TRUE(plant->JostleObject(0.2f));
    ASSERT_TRUE(grass->JostleObject(0.2f));

    int frames = 0;
    float plantPeak = 0.0f;
    float grassPeak = 0.0f;
    // The end of the shake shows as the automation disappearing. The limit of 100 frames stops the
    // loop if it never does.
    while (plant->GetAuto() != nullptr && frames < 100)
    {
        Frame(plant);
        // Run in step with the plant, so both peaks are taken over the same moments of the shake.
        Frame(grass);
        ++frames;
        plantPeak = std::max(plantPeak, std::fabs(plant->GetZoomY(0) - 1.0f));
        grassPeak = std::max(grassPeak, std::fabs(grass->GetZoomY(0) - 1.0f));
    }
    // The last frame puts the plant back and ends the automation.
    EXPECT_NEAR((frames - 1) * STEP, 0.7f, STEP);
    EXPECT_EQ(grass->GetAuto(), nullptr) << "the same 0.7 s";
    EXPECT_GT(plantPeak, 0.0f);
    EXPECT_NEAR(grassPeak, 3.0f * plantPeak, 1e-4f);
    // Compared exactly: the last frame has to restore the height, not merely come close to it.
    EXPECT_EQ(grass->GetZoomY(0), 1.0f);
    EXPECT_EQ(grass->GetAngleX(0), 0.0f);
}

TEST_F(AutoDecorTest, MissionControlLightsBlinkByTheirPeriodsAndThreeAreNeverDark)
{
    CObject* building = nullptr;
    CAutoHuston* houston = Made<CAutoHuston>(OBJECT_HOUSTON, Math::Vector(), 0.0f, &building);
    ASSERT_NE(houston, nullptr);
    // A light may land in both sets; a blinking one is expected to.
    std::set<int> everDark;
    std::set<int> everLit;
    // The 150 frames have to be long enough for each blinking light to be seen both lit and dark.
    for (int i = 0; i < 150; ++i)
    {
        Frame(building);
        // A particle of -1 means the light is dark. Indices run from 0 while the sets count from
        // 1, so light 8 is index 7.
        for (int light = 0; light < CAutoHuston::LIGHT_COUNT; ++light)
            (houston->GetLightParticle(light) == -1 ? everDark : everLit).insert(light + 1);
    }
    EXPECT_EQ(everLit.size(), static_cast<size_t>(CAutoHuston::LIGHT_COUNT));
    for (int steady : { 8, 14, 17 })
        EXPECT_EQ(everDark.count(steady), 0u) << "light " << steady;
    // Three fewer than all, together with the check above, means that 8, 14 and 17 are the only
    // lights that stay on.
    EXPECT_EQ(everDark.size(), static_cast<size_t>(CAutoHuston::LIGHT_COUNT - 3));
    EXPECT_NE(building->GetAngleY(1), 0.0f) << "the antenna turns";

    // The lights go with the building.
    CObjectManager::GetInstancePointer()->DeleteObject(building);
    // Particles live outside the building, so they would go on glowing if deleting it did not
    // remove them too.
    EXPECT_TRUE(Live(Gfx::PARTI_12).empty());
    EXPECT_TRUE(Live(Gfx::PARTI_13).empty());
}

TEST_F(AutoDecorTest, TheGiantRootKeepsFlyingRobotsSixtyBelowItsHeart)
{
    CObject* root = nullptr;
    Made<CAutoRoot>(OBJECT_MEGASTALK5, Math::Vector(50.0f, 0.0f, 50.0f), 0.0f, &root);
    // The heart is given in the coordinates of the root's part 0. The part's matrix turns it into
    // a place in the world, so it follows where the root stands.
    Math::Vector heart = Math::Transform(*root->GetWorldMatrix(0), Math::Vector(-5.0f, 28.0f, -4.0f));
    EXPECT_NEAR(terrain->GetFlyingLimit(heart, false), heart.y - 60.0f, 1e-3f);
    // At 150 to the side the limit no longer applies, and the terrain's general maximum height
    // holds.
    EXPECT_EQ(terrain->GetFlyingLimit(heart + Math::Vector(150.0f, 0.0f, 0.0f), false), terrain->GetFlyingMaxHeight());
    Frames(root, 1.0f);
    EXPECT_NE(root->GetZoomX(1), 1.0f) << "it pulses";
    EXPECT_FALSE(Live(Gfx::PARTI_100).empty());
}

} // namespace
