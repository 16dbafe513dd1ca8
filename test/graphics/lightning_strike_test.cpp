// What lightning strikes: the catching range of each kind, the nearest of them, the conductors
// that take the strike, and what an unseen strike does.
#include "graphics/engine/lightning.h"

#include "object/auto/autopara.h"
#include "object/object.h"

#include "effect_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

using namespace Gfx;

namespace
{

class LightningStrikeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        lightning = f.engine.GetLightning();
        f.engine.SetViewParams(Math::Vector(0, 50, 0), Math::Vector(0, 50, 10), Math::Vector(0, 1, 0), 0.0f);
        f.engine.SetDeepView(100000.0f, 0);
        // The first strike falls where the seed puts it: x, then z.
        std::srand(SEED);
        float x = (Math::Rand() - 0.5f) * 3000.0f;
        float z = (Math::Rand() - 0.5f) * 3000.0f;
        strike = Math::Vector(x, 0, z);
    }

    //! An object at a horizontal distance from the strike point, older than half a second so that
    //! it counts an impact
    CObject* At(ObjectType type, float distance, float side = 0.0f)
    {
        CObject* object = f.Create(type, strike + Math::Vector(distance * std::cos(side), 0, distance * std::sin(side)));
        f.GiveBox(object, 0, Math::Vector(1, 1, 1));
        f.Step(0.05f, 12);
        return object;
    }

    //! Starts the storm and lets its first strike fall
    void Strike(float magnetic)
    {
        lightning->Create(1.0f, 0.0f, magnetic);
        std::srand(SEED);
        Event event(EVENT_FRAME);
        event.rTime = 1.0f;
        lightning->EventProcess(event);
    }

    //! A robot or building that the strike destroyed
    static bool Hit(CObject* object) { return object->GetShield() < 1.0f; }

    static const unsigned SEED = 12345;

    EffectScene f;
    CLightning* lightning = nullptr;
    Math::Vector strike;
};

} // namespace

TEST_F(LightningStrikeTest, EachKindCatchesStrikesWithinItsRange)
{
    // A magnetic range of 100: buildings catch at 100, robots at 50, cells at 30; other objects never.
    const struct
    {
        const char* name;
        ObjectType type;
        float distance;
        bool hit;
    } cases[] = {
        { "a building within its range", OBJECT_DERRICK, 95.0f, true },
        { "a building beyond it", OBJECT_DERRICK, 105.0f, false },
        { "a robot within half the range", OBJECT_WHEELEDSHOOTER, 45.0f, true },
        { "a robot beyond it", OBJECT_WHEELEDSHOOTER, 55.0f, false },
        { "a cell within 0.3 of it", OBJECT_POWERCELL, 25.0f, true },
        { "a cell beyond it", OBJECT_POWERCELL, 35.0f, false },
        { "the astronaut", OBJECT_ME, 1.0f, false },
        { "an ant", OBJECT_ALIENANT, 1.0f, false },
        { "a plant", OBJECT_TREE0, 1.0f, false },
        { "the target robot", OBJECT_TARGETBOT, 1.0f, false },
    };
    for (const auto& c : cases)
    {
        At(c.type, c.distance);
        Strike(100.0f);
        EXPECT_EQ(f.Pyros() > 0, c.hit) << c.name;  // its destruction started
        f.main->DeleteAllObjects();
        lightning->Flush();
    }
}

TEST_F(LightningStrikeTest, TheNearestCatcherIsHitAndAConductorNearItTakesTheStrike)
{
    CObject* robot = At(OBJECT_WHEELEDSHOOTER, 40.0f);
    CObject* building = At(OBJECT_DERRICK, 20.0f, 2.0f);
    Strike(100.0f);
    EXPECT_TRUE(Hit(building));
    EXPECT_FALSE(Hit(robot));
    f.main->DeleteAllObjects();
    lightning->Flush();

    // A power captor 150 from the robot takes its strike, stores it, and is not hurt.
    robot = At(OBJECT_WHEELEDSHOOTER, 10.0f);
    CObject* captor = f.Create(OBJECT_POWERCAPTOR, robot->GetPosition(0) + Math::Vector(150, 0, 0));
    CAutoPara* conductor = dynamic_cast<CAutoPara*>(captor->GetAuto());
    ASSERT_NE(conductor, nullptr) << "the builder gives the captor its automation";
    f.sound.played.clear();
    Strike(100.0f);
    EXPECT_FALSE(Hit(robot));
    EXPECT_FALSE(Hit(captor));
    EXPECT_EQ(conductor->GetPhase(), 2);
    // The bolt touches the top of its mast, 67 up: the thunder is heard a fifth of the way there.
    std::vector<CRecordingSound::Played> thunder = f.sound.Of(76);
    ASSERT_EQ(thunder.size(), 1u);
    float eye = f.engine.GetEyePt().y;
    EXPECT_NEAR(thunder[0].pos.y, eye + (67.0f - eye) / 5.0f, 1e-2f);
    f.main->DeleteAllObjects();
    lightning->Flush();

    // Farther than 200 from the robot, the conductor takes nothing.
    robot = At(OBJECT_WHEELEDSHOOTER, 10.0f);
    f.Create(OBJECT_SPACESHIP, robot->GetPosition(0) + Math::Vector(0, 0, 250));
    Strike(100.0f);
    EXPECT_TRUE(Hit(robot));
}

TEST_F(LightningStrikeTest, AnUnseenStrikeDestroysOneObjectAndTheStormWaits)
{
    // Within range of every strike: the second robot would fall in the next frame if the storm
    // did not wait after an unseen strike.
    f.engine.SetDeepView(1.0f, 0);
    CObject* first = At(OBJECT_WHEELEDSHOOTER, 1.0f);
    CObject* second = At(OBJECT_WHEELEDSHOOTER, 2.0f, 1.0f);
    Strike(10000.0f);
    EXPECT_TRUE(Hit(first));
    EXPECT_TRUE(f.sound.Of(76).empty());
    Event event(EVENT_FRAME);
    event.rTime = 0.05f;
    for (int frame = 0; frame < 19; ++frame)
        lightning->EventProcess(event);
    EXPECT_FALSE(Hit(second));
}
