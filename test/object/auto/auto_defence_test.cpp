// The defence tower and the lightning conductor over fixed-step frames: the tower's range, what
// a shot costs each kind of cell, its blinking lights and its silence without energy; the
// conductor's strike and the cells it charges.
#include "object/auto/auto_world_fixture.h"

#include "object/auto/autopara.h"
#include "object/auto/autotower.h"

namespace
{

// Builds a single tower or conductor in the fixture's world, steps it by fixed frames and compares
// the seconds taken, the cells' energy, the live particles and the messages with set values.
// Tower() keeps the automation in m_tower and returns the object; NextShot() then steps that
// object until one more shot is heard. A test that runs through a table deletes its objects at the
// end of each pass, so pointers from one pass must not be used in the next.
class AutoDefenceTest : public AutoWorldTest
{
protected:
    //! A defence tower at the origin with a cell of that capacity and energy in its slot
    CObject* Tower(float capacity = 1.0f, float energy = 1.0f)
    {
        CObject* tower = nullptr;
        m_tower = Made<CAutoTower>(OBJECT_DEFENSETOWER, Math::Vector(), 0.0f, &tower);
        // A negative energy leaves the slot empty, which the tables write as -1; an energy of 0
        // would still plug in a cell, an empty one.
        if (energy >= 0.0f)
            PlugCell(tower, energy, capacity);
        return tower;
    }

    //! Frames until the tower fires its next shot (the ray leaves), at most \a seconds; the
    //! seconds it took, -1 when it never fired
    float NextShot(CObject* tower, float seconds = 10.0f)
    {
        // Counted before the first frame, so shots already heard do not end the wait and a second
        // call measures the following shot.
        size_t before = sound.Played(23).size();
        return FramesUntil(tower, [&] { return sound.Played(23).size() > before; }, seconds);
    }

    // Belongs to the last tower made; after DeleteAllObjects() it is stale until Tower() fills it
    // again.
    CAutoTower* m_tower = nullptr;
};

TEST_F(AutoDefenceTest, TheTowerShootsTheNearestAlienWithinTwoHundred)
{
    struct Case
    {
        const char* name;
        float distance;
        bool shot;
    };
    const Case cases[] = {
        { "at 199", 199.0f, true },
        { "at 200.5", 200.5f, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* tower = Tower();
        // The alien stands 1 lower than the tower, which adds under 0.01 to either distance: 199
        // gives about 199.003, so both rows stay on their side of 200.
        CObject* alien = Insect(OBJECT_ALIENANT, Math::Vector(0.0f, -1.0f, c.distance));
        float fired = NextShot(tower);
        if (!c.shot)
        {
            // The wait is 10 s, more than twice the 4 s a shot needs, so -1 means no shot and not
            // a late one.
            EXPECT_LT(fired, 0.0f);
        }
        else
        {
            EXPECT_NEAR(fired, 4.0f, 4.0f * STEP) << "a scan of 3 s and an aim of 1 s";
            // The wait ended on the sound of the shot; one more frame runs before the ray is
            // looked for among the live particles.
            Frame(tower);
            std::vector<Gfx::Particle> rays = Live(Gfx::PARTI_43);
            ASSERT_EQ(rays.size(), 1u);
            // The tower stands at the origin, so the ray's start is also its offset from the
            // tower: 24.5 straight up.
            EXPECT_TRUE(Math::VectorsEqual(rays[0].pos, Math::Vector(0.0f, 24.5f, 0.0f)));
            EXPECT_TRUE(Math::VectorsEqual(rays[0].goal, alien->GetPosition(0)));
        }
        // The alien at 199 would otherwise still be in range of the next row's tower. Particles
        // are flushed separately, so that an old ray is not counted with a new one.
        f.main->DeleteAllObjects();
        particles->FlushParticle();
    }

    // Of two, the nearer one; an egg is no target.
    CObject* tower = Tower();
    // The spider is 50 away, the wasp 30 and the egg 10. Taking the first object made would give
    // the spider, and going by distance alone would give the egg.
    Insect(OBJECT_ALIENSPIDER, Math::Vector(50.0f, 0.0f, 0.0f));
    CObject* near = Insect(OBJECT_ALIENWASP, Math::Vector(0.0f, 0.0f, -30.0f));
    CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(10.0f, 0.0f, 0.0f), 0.0f, OBJECT_ALIENEGG);
    ASSERT_GT(NextShot(tower), 0.0f);
    EXPECT_EQ(m_tower->SearchTarget(), near);
}

TEST_F(AutoDefenceTest, AShotCostsAnEighthOfAPowerCellAndAnEightiethOfANuclearOne)
{
    struct Case
    {
        const char* name;
        float capacity;
        // Energy is the filled share of a cell, 1 when full whatever the capacity. A shot uses
        // 0.125 of a power cell's charge; with ten times the capacity that is a share of 0.0125,
        // hence 80 shots.
        float perShot;
    };
    const Case cases[] = {
        { "power cell: 8 shots", 1.0f, 0.125f },
        { "nuclear cell: 80 shots", 10.0f, 0.0125f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* tower = Tower(c.capacity);
        Insect(OBJECT_ALIENANT, Math::Vector(40.0f, 0.0f, 0.0f));
        ASSERT_GT(NextShot(tower), 0.0f);
        // The second shot is measured from what the first one left: 1, 0.875, 0.75 for the power
        // cell and 1, 0.9875, 0.975 for the nuclear one.
        float after = tower->GetPower()->GetEnergy();
        EXPECT_NEAR(after, 1.0f - c.perShot, 1e-5f);
        ASSERT_GT(NextShot(tower), 0.0f);
        EXPECT_NEAR(tower->GetPower()->GetEnergy(), after - c.perShot, 1e-5f);
        f.main->DeleteAllObjects();
    }
}

TEST_F(AutoDefenceTest, WithoutAUsableCellTheTowerBlinksAndSaysNothing)
{
    struct Case
    {
        const char* name;
        float energy;  // -1: no cell
        Error error;
    };
    const Case cases[] = {
        { "no cell", -1.0f, ERR_TOWER_NO_CELL },
        { "a cell below an eighth", 0.12f, ERR_TOWER_NO_ENERGY },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* tower = Tower(1.0f, c.energy);
        Insect(OBJECT_ALIENANT, Math::Vector(40.0f, 0.0f, 0.0f));
        // Drops what the set-up may have shown, so the check below sees just the messages of the
        // 150 frames.
        f.TakeMessages();
        int lit = 0;
        for (int i = 0; i < 150; ++i)
        {
            Frame(tower);
            // Adds up the lit lights over all frames. A sum above 0 but below 150 times the number
            // of lights rules out lights that stay dark and lights that stay on.
            for (int light = 0; light < CAutoTower::LIGHT_COUNT; ++light)
                lit += m_tower->GetLight(light) != -1 ? 1 : 0;
        }
        EXPECT_EQ(m_tower->GetPhase(), 2);
        EXPECT_GT(lit, 0) << "the warning lights blink";
        EXPECT_LT(lit, 150 * CAutoTower::LIGHT_COUNT);
        EXPECT_EQ(tower->GetAuto()->GetError(), c.error);
        EXPECT_EQ(f.TakeMessages(), "");
        f.main->DeleteAllObjects();
    }

    // A cell that runs low during the scan makes it say so once the scan is over.
    CObject* tower = Tower(1.0f, 0.5f);
    // One second is well inside the 3 s scan, so the cell is drained while phase 3 runs.
    Frames(tower, 1.0f);
    ASSERT_EQ(m_tower->GetPhase(), 3);
    // 0.1 is less than the 0.125 a shot needs. The 2.5 s that follow bring the total to 3.5 s:
    // past the end of the scan, before a shot could leave at 4 s.
    tower->GetPower()->SetEnergy(0.1f);
    f.TakeMessages();
    Frames(tower, 2.5f);
    EXPECT_EQ(m_tower->GetPhase(), 2);
    std::string text;
    GetResource(RESTEXT_ERROR, ERR_TOWER_NO_ENERGY, text);
    EXPECT_EQ(f.TakeMessages(), text + "\n");
}

TEST_F(AutoDefenceTest, AStruckConductorChargesTheCellsWithinTwentyInTwoSeconds)
{
    CObject* captor = nullptr;
    CAutoPara* conductor = Made<CAutoPara>(OBJECT_POWERCAPTOR, Math::Vector(), 0.0f, &captor);
    CObjectManager* manager = CObjectManager::GetInstancePointer();
    // The cells lie 19, 21 and 5 away and the robot stands 15 away, all starting empty. The
    // nuclear cell is the nearest, so if it stays empty its type is the reason and not its
    // distance.
    CObject* near = manager->CreateObject(Math::Vector(19.0f, 0.0f, 0.0f), 0.0f, OBJECT_POWERCELL, 0.0f);
    CObject* far = manager->CreateObject(Math::Vector(0.0f, 0.0f, 21.0f), 0.0f, OBJECT_POWERCELL, 0.0f);
    CObject* nuclear = manager->CreateObject(Math::Vector(-5.0f, 0.0f, 0.0f), 0.0f, OBJECT_NUCLEARCELL, 0.0f);
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(0.0f, 0.0f, -15.0f));
    robot->GetPower()->SetEnergy(0.0f);

    Frames(captor, 3.0f);
    EXPECT_EQ(near->GetEnergy(), 0.0f) << "nothing before a strike";

    conductor->StartLightning();
    // The strike takes 2 s to reach phase 3 and the charging 2 s more to return to phase 1. Past
    // the 3 s limit FramesUntil() gives -1, which fails the comparison too.
    EXPECT_NEAR(FramesUntil(captor, [&] { return conductor->GetPhase() == 3; }, 3.0f), 2.0f, 2.0f * STEP);
    EXPECT_FALSE(Live(Gfx::PARTI_5).empty()) << "the bolt's sparks";
    EXPECT_NEAR(FramesUntil(captor, [&] { return conductor->GetPhase() == 1; }, 3.0f), 2.0f, 2.0f * STEP);
    // Compared exactly: the charge has to end at full, not just near it.
    EXPECT_EQ(near->GetEnergy(), 1.0f);
    EXPECT_EQ(robot->GetPower()->GetEnergy(), 1.0f) << "the cell in the robot's slot";
    EXPECT_EQ(far->GetEnergy(), 0.0f);
    EXPECT_EQ(nuclear->GetEnergy(), 0.0f);
}

TEST_F(AutoDefenceTest, AnInfectedConductorEndsTheStrikeWhoseTimePassedAtTheFirstFrameAfter)
{
    CObject* captor = nullptr;
    CAutoPara* conductor = Made<CAutoPara>(OBJECT_POWERCAPTOR, Math::Vector(), 0.0f, &captor);
    conductor->StartLightning();
    captor->SetVirusMode(true);
    // Longer than the 2 s a strike waits, yet the phase stays 2 while the virus lasts. The time
    // still counts, so a single frame after the cure moves on to phase 3.
    Frames(captor, 2.5f);
    EXPECT_EQ(conductor->GetPhase(), 2);
    EXPECT_TRUE(Live(Gfx::PARTI_5).empty()) << "no sparks while infected";
    captor->SetVirusMode(false);
    Frame(captor);
    EXPECT_EQ(conductor->GetPhase(), 3);
}

} // namespace
