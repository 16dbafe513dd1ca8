// The power station and the repair centre over fixed-step frames: what the station's store gives
// and costs, the charging sound, an infection that must not cost the store, and the repair
// centre's cycle around a robot that has landed on it.
#include "object/auto/auto_world_fixture.h"

#include "object/auto/autorepair.h"
#include "object/auto/autostation.h"
#include "physics/physics.h"

namespace
{

// The tests here drive the building's frames by hand and then read the stores, cells and phases
// back from the objects, so each expected figure follows from the seconds that the frames were
// given.
class AutoServiceTest : public AutoWorldTest
{
protected:
    //! A power station with \a store in its store, on ground without energy unless \a subsoil
    CObject* Station(float store, bool subsoil = false)
    {
        // The charging tests leave the energy out of the ground, so that the store changes only by
        // what the station gives away.
        if (subsoil)
            Subsoil([](float, float) { return 3; });
        CObject* station = nullptr;
        Made<CAutoStation>(OBJECT_POWERSTATION, Math::Vector(), 0.0f, &station);
        station->SetEnergy(store);
        return station;
    }
};

// Each row runs one long frame, so the cell gains the least of three amounts: 0.2 times the
// seconds, four times the store, and what the cell lacks. The store pays a quarter of it. In the
// first row 0.5 s gives 0.1 and costs 0.025, which leaves 0.975; in the third the cell lacks 0.05,
// which costs 0.0125.
TEST_F(AutoServiceTest, TheStationGivesAtMostFourTimesItsStoreAndPointTwoASecondAtAQuarterTheCost)
{
    struct Case
    {
        const char* name;
        float store, cell, rTime;
        float cellAfter, storeAfter;
    };
    const Case cases[] = {
        { "a full store fills at 0.2 a second", 1.0f, 0.0f, 0.5f, 0.1f, 0.975f },
        { "a nearly empty store gives four times what it holds", 0.01f, 0.0f, 1.0f, 0.04f, 0.0f },
        { "a nearly full cell takes what it lacks", 1.0f, 0.95f, 1.0f, 1.0f, 0.9875f },
        { "an empty store gives nothing", 0.0f, 0.5f, 1.0f, 0.5f, 0.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* station = Station(c.store);
        CObject* robot = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(3.0f, 0.0f, 0.0f));
        CObject* cell = robot->GetPower();
        cell->SetEnergy(c.cell);
        Frame(station, c.rTime);
        EXPECT_NEAR(cell->GetEnergy(), c.cellAfter, 1e-5f);
        EXPECT_NEAR(station->GetEnergy(), c.storeAfter, 1e-5f);
        // Without this the next row would have two stations and two robots in the same places, and
        // its figures would no longer belong to one pair.
        f.main->DeleteAllObjects();
    }
}

// The robot's own cell is served before the one it carries. A store of 0.05 can give 0.2, which is
// also one second's charge, so the first cell empties the store and the second finds nothing.
TEST_F(AutoServiceTest, TheCarriedCellIsChargedFromWhatTheFirstOneLeftAndANuclearCellGetsNothing)
{
    CObject* station = Station(0.05f);
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(0.0f, 0.0f, 4.0f));
    robot->GetPower()->SetEnergy(0.0f);
    CObject* carried = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, OBJECT_POWERCELL, 0.0f);
    carried->SetTruck(robot);
    robot->SetFret(carried);
    Frame(station, 1.0f);
    EXPECT_NEAR(robot->GetPower()->GetEnergy(), 0.2f, 1e-5f) << "0.05 of the 0.2 that cost";
    EXPECT_NEAR(carried->GetEnergy(), 0.0f, 1e-5f) << "nothing was left";

    station->SetEnergy(1.0f);
    // The capacity alone marks the cell as nuclear here. It keeps its 0.2 although the store is
    // full again, and the carried cell, now the only one served, gets the whole second's 0.2.
    robot->GetPower()->SetCapacity(10.0f);  // a nuclear cell
    Frame(station, 1.0f);
    EXPECT_NEAR(robot->GetPower()->GetEnergy(), 0.2f, 1e-5f);
    EXPECT_NEAR(carried->GetEnergy(), 0.2f, 1e-5f);
}

// Both customers hold the same kind of empty cell before a full store, so the type of the customer
// is all that can decide between 0.2 and nothing.
TEST_F(AutoServiceTest, TheStationServesTheAstronautButNotTheTargetBot)
{
    struct Case
    {
        const char* name;
        ObjectType customer;
        bool served;
    };
    const Case cases[] = {
        { "the astronaut", OBJECT_ME, true },
        { "the target bot", OBJECT_TARGETBOT, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* station = Station(1.0f);
        CObject* customer = Robot(c.customer, Math::Vector(3.0f, 0.0f, 0.0f));
        ASSERT_NE(customer, nullptr);
        // An empty cell in its hands
        CObject* carried = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, OBJECT_POWERCELL, 0.0f);
        carried->SetTruck(customer);
        customer->SetFret(carried);
        Frame(station, 1.0f);
        EXPECT_NEAR(carried->GetEnergy(), c.served ? 0.2f : 0.0f, 1e-5f);
        f.main->DeleteAllObjects();
    }
}

TEST_F(AutoServiceTest, TheChargingSoundRisesAsTheCellFillsAndStopsWhenItIsFull)
{
    CObject* station = Station(1.0f);
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(3.0f, 0.0f, 0.0f));
    robot->GetPower()->SetEnergy(0.0f);
    Frames(station, 1.0f);
    std::vector<CSoundRecorder::Call> played = sound.Played(17);
    // The looped sound is started once and only its frequency changes afterwards; a station that
    // played it anew in each frame would show many calls here.
    ASSERT_EQ(played.size(), 1u) << "one channel for the whole charge";
    EXPECT_TRUE(played[0].loop);
    std::vector<CSoundRecorder::Call> pitch = sound.Of("Frequency");
    ASSERT_FALSE(pitch.empty());
    // The pitch goes from 1 for an empty cell to 4 for a full one. After one second the cell holds
    // about 0.2, so the last frequency is near 1.6.
    EXPECT_NEAR(pitch.back().frequency, 1.0f + 3.0f * robot->GetPower()->GetEnergy(), 1e-4f);

    // An empty cell needs five seconds at 0.2 a second. With the second already run this makes
    // 5.1, just enough for the cell to be full and the sound to have stopped.
    Frames(station, 4.1f);
    EXPECT_EQ(robot->GetPower()->GetEnergy(), 1.0f);
    ASSERT_FALSE(sound.Of("Stop").empty());
    EXPECT_EQ(sound.Of("Stop").back().channel, played[0].channel);
    EXPECT_FALSE(Live(Gfx::PARTI_5).empty()) << "sparks while it gave";
}

TEST_F(AutoServiceTest, TheStoreFillsFromTheSubsoilInAHundredSecondsOnlyOverEnergy)
{
    CObject* station = Station(0.0f, true);
    Frames(station, 10.0f);
    EXPECT_NEAR(station->GetEnergy(), 0.1f, 1e-3f);
    EXPECT_EQ(station->GetAuto()->GetError(), ERR_OK);
    // The first station goes before the soil changes, and the pointer is set again below because
    // the old object no longer exists.
    f.main->DeleteAllObjects();

    Subsoil([](float, float) { return 0; });
    station = Station(0.0f);
    Frames(station, 10.0f);
    EXPECT_EQ(station->GetEnergy(), 0.0f);
    EXPECT_EQ(station->GetAuto()->GetError(), ERR_STATION_NO_ENERGY);
}

TEST_F(AutoServiceTest, AnInfectedStationServesNobodyAndASaveDuringTheInfectionKeepsItsStore)
{
    CObject* station = Station(0.6f);
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(3.0f, 0.0f, 0.0f));
    robot->GetPower()->SetEnergy(0.0f);
    station->SetVirusMode(true);
    // In two seconds a healthy station would give 0.4 and pay 0.1 for it, so both the empty cell
    // and the untouched 0.6 show that the infection stops the service.
    Frames(station, 2.0f);
    EXPECT_EQ(station->GetAuto()->GetError(), ERR_OBJECT_VIRUS);
    EXPECT_EQ(robot->GetPower()->GetEnergy(), 0.0f);
    EXPECT_FLOAT_EQ(station->GetEnergy(), 0.6f) << "the store, which is saved, is not the gauge";

    station->SetVirusMode(false);
    Frame(station);
    EXPECT_GT(robot->GetPower()->GetEnergy(), 0.0f);
}

// Phase 1 waits, 2 closes the roof, 3 repairs and 4 opens it again. The roof angle runs from a
// quarter turn when open to 0 when closed, three seconds each way, and the shield gains 0.2 a
// second in between.
TEST_F(AutoServiceTest, TheRepairCentreClosesRepairsAndOpensAroundALandedRobot)
{
    CObject* centre = nullptr;
    CAutoRepair* repair = Made<CAutoRepair>(OBJECT_REPAIRCENTER, Math::Vector(), 0.0f, &centre);
    CObject* robot = Robot(OBJECT_WINGEDGRABBER, Math::Vector(2.0f, 0.0f, 0.0f));
    robot->SetShield(0.0f);

    // Hovering just above the roof, it is not served.
    Airborne(robot, 2.0f);
    Frames(centre, 3.0f);
    EXPECT_EQ(repair->GetPhase(), 1);
    // Landing is the one thing that changes after three idle seconds, so the cycle that follows
    // can only be due to it.
    robot->GetPhysics()->SetLand(true);

    float seen = FramesUntil(centre, [&] { return repair->GetPhase() == 2; }, 2.0f);
    EXPECT_GE(seen, 0.0f);
    EXPECT_LE(seen, 1.0f + STEP) << "at the next check of the second";
    EXPECT_EQ(sound.Played(42).size(), 1u);
    Frames(centre, 1.5f);
    EXPECT_NEAR(centre->GetAngleZ(1), Math::PI / 4.0f, 0.05f) << "the roof halfway down";
    EXPECT_NEAR(FramesUntil(centre, [&] { return repair->GetPhase() == 3; }, 3.0f), 1.5f, 2.0f * STEP);
    EXPECT_EQ(centre->GetAngleZ(1), 0.0f);
    float repaired = FramesUntil(centre, [&] { return repair->GetPhase() == 4; }, 10.0f);
    EXPECT_NEAR(repaired, 5.0f, 2.0f * STEP) << "a shield of 0 takes five seconds";
    EXPECT_EQ(robot->GetShield(), 1.0f);
    EXPECT_NEAR(FramesUntil(centre, [&] { return repair->GetPhase() == 1; }, 5.0f), 3.0f, 2.0f * STEP);
    EXPECT_FLOAT_EQ(centre->GetAngleZ(1), Math::PI / 2.0f);
}

TEST_F(AutoServiceTest, ARobotWithAFullShieldStillGetsTheRoofClosedForOneSecond)
{
    CObject* centre = nullptr;
    CAutoRepair* repair = Made<CAutoRepair>(OBJECT_REPAIRCENTER, Math::Vector(), 0.0f, &centre);
    Robot(OBJECT_WHEELEDGRABBER, Math::Vector(0.0f, 0.0f, 3.0f));
    // The centre notices the robot within a second and closes the roof in three, so five seconds
    // are enough to reach the repair. Only the length of the repair phase itself is measured.
    FramesUntil(centre, [&] { return repair->GetPhase() == 3; }, 5.0f);
    EXPECT_NEAR(FramesUntil(centre, [&] { return repair->GetPhase() == 4; }, 5.0f), 1.0f, 2.0f * STEP);
}

} // namespace
