// The aliens' flora over fixed-step frames: the nest growing organic matter on a free spot, and
// the big mushroom waking for what comes near and shooting its spores.
#include "object/auto/auto_world_fixture.h"

#include "object/auto/automush.h"
#include "object/auto/autonest.h"

namespace
{

// Steps a nest or a big mushroom through fixed frames and checks at known times what has changed
// around it. Each test makes its object through the fixture, runs frames for it, then reads the
// registry, the object's zoom and lock, the recorded sounds or the live particles. Times add up
// from one call to the next, so changing one duration shifts the later checks of the same test.
class AutoFloraTest : public AutoWorldTest
{
protected:
    //! The matter on the nest's spot, or null
    static CObject* Matter()
    {
        // All leaves out objects pending deletion, so a piece just deleted already counts as gone
        // here.
        std::vector<CObject*> all = All(OBJECT_ORGAMATTER);
        return all.empty() ? nullptr : all.front();
    }
};

TEST_F(AutoFloraTest, TheNestGrowsOnePieceAtATimeAndNeverWhileTheSpotIsTaken)
{
    CObject* nest = nullptr;
    Made<CAutoNest>(OBJECT_ALIENNEST, Math::Vector(), 0.0f, &nest);
    Frames(nest, 3.9f);
    EXPECT_EQ(Matter(), nullptr) << "the first check comes after 4 s";
    Frames(nest, 0.2f);
    CObject* matter = Matter();
    ASSERT_NE(matter, nullptr);
    EXPECT_TRUE(matter->GetLock()) << "not to be taken while it grows";
    // The clock stands at 4.1 s and goes to 6.6 s, about 2.6 s into a growth of 5 s: 2.6 / 5 =
    // 0.52, within the tolerance. The next 2.6 s run past the end, where the zoom must be exactly
    // 1.
    Frames(nest, 2.5f);
    EXPECT_NEAR(matter->GetZoomY(0), 0.5f, 0.05f);
    Frames(nest, 2.6f);
    EXPECT_EQ(matter->GetZoomY(0), 1.0f);
    EXPECT_FALSE(matter->GetLock());

    // Left where it grew, it keeps the spot: no second piece ever.
    Frames(nest, 20.0f);
    EXPECT_EQ(All(OBJECT_ORGAMATTER).size(), 1u);

    // Taken away, with a robot standing within 2 of the spot instead: still nothing.
    CObjectManager::GetInstancePointer()->DeleteObject(matter);
    // The centre is ROBOT_RADIUS + 1.5 from the origin, which leaves a gap of 1.5 to the robot's
    // edge: the distance counts from its body, not from its centre.
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(ROBOT_RADIUS + 1.5f, 0.0f, 0.0f));
    Frames(nest, 10.0f);
    EXPECT_EQ(Matter(), nullptr);
    robot->SetPosition(0, Math::Vector(40.0f, 0.0f, 0.0f));
    Frames(nest, 5.1f);
    EXPECT_NE(Matter(), nullptr) << "the robot's cell, held where the robot is, never blocks the spot";
}

TEST_F(AutoFloraTest, ANestDestroyedTakesTheMatterStillGrowingWithIt)
{
    CObject* nest = nullptr;
    Made<CAutoNest>(OBJECT_ALIENNEST, Math::Vector(), 0.0f, &nest);
    // About 1 s into the growth. No frame runs after the nest is deleted, so the matter has to go
    // during the deletion itself.
    Frames(nest, 5.0f);
    ASSERT_NE(Matter(), nullptr);
    CObjectManager::GetInstancePointer()->DeleteObject(nest);
    EXPECT_EQ(Matter(), nullptr);
}

TEST_F(AutoFloraTest, TheMushroomWakesOnlyForWhatIsNearAndFree)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        float distance;
        bool locked;
        bool wakes;
    };
    // The robots at 49 and 51 bracket a reach of 50; OBJECT_NULL stands for no visitor at all.
    const Case cases[] = {
        { "nothing near", OBJECT_NULL, 0.0f, false, false },
        { "a robot at 49", OBJECT_WHEELEDSHOOTER, 49.0f, false, true },
        { "a robot at 51", OBJECT_WHEELEDSHOOTER, 51.0f, false, false },
        { "a building at 45", OBJECT_RADARSTATION, 45.0f, false, true },
        { "a locked robot at 20", OBJECT_WHEELEDSHOOTER, 20.0f, true, false },
        { "the astronaut at 30", OBJECT_ME, 30.0f, false, true },
        { "an alien at 10", OBJECT_ALIENANT, 10.0f, false, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* mushroom = nullptr;
        CAutoMush* mush = Made<CAutoMush>(OBJECT_MUSHROOM2, Math::Vector(), 0.0f, &mushroom);
        if (c.type != OBJECT_NULL)
        {
            CObject* visitor = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(c.distance, 0.0f, 0.0f),
                                                                                  0.0f, c.type, 1.0f);
            ASSERT_NE(visitor, nullptr);
            visitor->SetLock(c.locked);
        }
        // Phase 1 is the wait. The 12 s are three times the 4 s to the first look, and a negative
        // result means that the mushroom never left it.
        float woke = FramesUntil(mushroom, [&] { return mush->GetPhase() != 1; }, 12.0f);
        if (c.wakes)
            EXPECT_NEAR(woke, 4.0f, 2.0f * STEP) << "it looks around 4 s after it was made";
        else
            EXPECT_LT(woke, 0.0f);
        // A visitor left standing could wake the mushroom of the next case.
        f.main->DeleteAllObjects();
        particles->FlushParticle();
    }
}

TEST_F(AutoFloraTest, AWokenMushroomSwellsSoundsAndShootsSporesThatSpareIt)
{
    CObject* mushroom = nullptr;
    CAutoMush* mush = Made<CAutoMush>(OBJECT_MUSHROOM2, Math::Vector(), 0.0f, &mushroom);
    Robot(OBJECT_WHEELEDSHOOTER, Math::Vector(30.0f, 0.0f, 0.0f));
    // The 6 s end half a second into phase 3; 0.6 s more is enough to reach phase 4.
    Frames(mushroom, 4.0f + 1.5f + 0.5f);
    EXPECT_EQ(mush->GetPhase(), 3);
    EXPECT_GT(mushroom->GetZoomY(0), 1.0f) << "swelling";
    Frames(mushroom, 0.6f);
    EXPECT_EQ(mush->GetPhase(), 4);
    EXPECT_EQ(sound.Played(77).size(), 1u);
    std::vector<Gfx::Particle> spores = Live(Gfx::PARTI_19);
    ASSERT_FALSE(spores.empty());
    for (const Gfx::Particle& spore : spores)
        EXPECT_EQ(spore.objectFather, mushroom);

    Frames(mushroom, 3.1f);
    EXPECT_EQ(mush->GetPhase(), 1) << "after the smoke";
    EXPECT_EQ(mushroom->GetZoomY(0), 1.0f);
    EXPECT_EQ(mushroom->GetAngleX(0), 0.0f);
}

} // namespace
