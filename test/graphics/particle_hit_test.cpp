// Shots and rays against game objects over simulated frames: who each shot may hit, friendly fire,
// shields, the father of a shot, movies, and the defence tower's ray.
#include "graphics/engine/particle.h"

#include "object/object.h"
#include "screen/maindialog.h"

#include "effect_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace Gfx;

namespace
{

class ParticleHitTest : public ::testing::Test
{
protected:
    void SetUp() override { particles = f.Particles(); }

    //! A target with a crash sphere of radius 2 around its middle, 10 ahead of the gun; older
    //! than half a second, so that it counts the first impact
    CObject* Target(ObjectType type, Math::Vector pos = Math::Vector(10, 0, 0))
    {
        CObject* object = f.Create(type, pos);
        f.GiveBox(object, 0, Math::Vector(1, 1, 1));
        object->CreateCrashSphere(Math::Vector(0, 1, 0), 2.0f, static_cast<Sound>(0), 0.45f);
        f.Step(0.05f, 12);
        return object;
    }

    //! A shot from the origin along +x at 20 per second, for up to a second; its handle
    int Fire(ParticleType type, CObject* father = nullptr)
    {
        int shot = particles->CreateParticle(Math::Vector(0, 1, 0), Math::Vector(20, 0, 0), Math::Point(1, 1), type,
                                             1.0f, 0.0f, 0.0f, PARTICLE_SHEET_WORLD);
        particles->SetObjectFather(shot, father);
        for (int frame = 0; frame < 20; ++frame)
            f.Step(0.05f);
        return shot;
    }

    EffectScene f;
    CParticle* particles = nullptr;
};

} // namespace

TEST_F(ParticleHitTest, EachShotHitsItsOwnKindOfTarget)
{
    // The loss of one impact; a shot that flies on may be counted again half a second later.
    const struct
    {
        const char* name;
        ParticleType shot;
        ObjectType target;
        bool friendlyFire;
        float loss;   // 0: not hit
    } cases[] = {
        { "a robot's burning shot burns an alien nest", PARTI_18, OBJECT_ALIENNEST, false, 0.24f },
        { "and passes a robot", PARTI_18, OBJECT_WHEELEDGRABBER, false, 0.0f },
        { "with friendly fire on, it burns the robot with decay 0.2", PARTI_18, OBJECT_WHEELEDGRABBER, true,
          0.24f * 0.2f },
        { "a bullet hits the nest", PARTI_21, OBJECT_ALIENNEST, false, 0.24f },
        { "and never the queen", PARTI_21, OBJECT_ALIENQUEEN, true, 0.0f },
        { "an alien shot hits a robot", PARTI_19, OBJECT_WHEELEDGRABBER, false, 0.24f },
        { "and not the aliens", PARTI_19, OBJECT_ALIENNEST, false, 0.0f },
        { "the phazer hurts the queen a little", PARTI_78, OBJECT_ALIENQUEEN, false, 0.1f },
        { "nothing hits plants", PARTI_21, OBJECT_TREE0, true, 0.0f },
    };
    for (const auto& c : cases)
    {
        f.main->GetMainDialog()->SetHimselfDamage(c.friendlyFire);
        CObject* target = Target(c.target);
        Fire(c.shot);
        float lost = 1.0f - target->GetShield();
        if (c.loss == 0.0f)
        {
            EXPECT_EQ(lost, 0.0f) << c.name;
        }
        else
        {
            EXPECT_GT(lost, 0.0f) << c.name;
            float impacts = lost / c.loss;
            EXPECT_NEAR(impacts, std::round(impacts), 1e-3f) << c.name;
        }
        f.main->DeleteAllObjects();
        particles->FlushParticle();
    }
}

TEST_F(ParticleHitTest, ABulletEndsOnItsTargetAndAnAlienShotFliesOn)
{
    Target(OBJECT_ALIENNEST);
    Math::Vector pos;
    EXPECT_FALSE(particles->GetPosition(Fire(PARTI_21), pos));

    f.main->DeleteAllObjects();
    Target(OBJECT_WHEELEDGRABBER);
    int shot = particles->CreateParticle(Math::Vector(0, 1, 0), Math::Vector(20, 0, 0), Math::Point(1, 1), PARTI_19,
                                         2.0f, 0.0f, 0.0f, PARTICLE_SHEET_WORLD);
    f.Step(0.05f, 12);
    ASSERT_TRUE(particles->GetPosition(shot, pos));
    EXPECT_GT(pos.x, 11.0f);  // past the robot
    EXPECT_FALSE(f.sound.Of(75).empty());  // heard at each test that meets it
}

TEST_F(ParticleHitTest, AShieldStopsAlienShotsWithOneGlowEachAndOneSoundAtATime)
{
    CObject* shielder = Target(OBJECT_WHEELEDGRABBER);
    shielder->SetShieldRadius(8.0f);
    for (int i = 0; i < 5; ++i)
        particles->CreateParticle(Math::Vector(-10, 1, 0.1f * i), Math::Vector(20, 0, 0), Math::Point(1, 1), PARTI_19,
                                  2.0f, 0.0f, 0.0f, PARTICLE_SHEET_WORLD);
    f.Step(0.05f, 20);
    EXPECT_EQ(shielder->GetShield(), 1.0f);
    EXPECT_EQ(f.LiveInRange(PARTI_4), 5);  // five glows of kind 66, one per shot
    EXPECT_EQ(f.sound.Of(50).size(), 1u);  // the shots arrive together: one sound
}

TEST_F(ParticleHitTest, NoShotHitsItsFatherNorAnythingDuringAMovie)
{
    f.main->GetMainDialog()->SetHimselfDamage(true);
    CObject* robot = Target(OBJECT_WHEELEDGRABBER);
    Fire(PARTI_21, robot);
    EXPECT_EQ(robot->GetShield(), 1.0f);

    f.main->SetMovieLock(true);
    Fire(PARTI_21);
    EXPECT_EQ(robot->GetShield(), 1.0f);
    f.main->SetMovieLock(false);
}

TEST_F(ParticleHitTest, TheTowersRayHarmsAliensNearItsLineButNotEggs)
{
    CObject* nest = Target(OBJECT_ALIENNEST, Math::Vector(20, 0, 5));
    CObject* egg = Target(OBJECT_ALIENEGG, Math::Vector(30, 0, 0));
    CObject* far = Target(OBJECT_ALIENNEST, Math::Vector(25, 0, 15));
    particles->CreateRay(Math::Vector(0, 1, 0), Math::Vector(40, 1, 0), PARTI_43, Math::Point(5, 5), 1.5f,
                         PARTICLE_SHEET_WORLD);
    f.Step(0.05f, 30);
    EXPECT_LT(nest->GetShield(), 1.0f);
    EXPECT_EQ(egg->GetShield(), 1.0f);
    EXPECT_EQ(far->GetShield(), 1.0f);
}
