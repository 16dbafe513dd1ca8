// The space ship over fixed-step frames: its arrivals for each start value, the door check and the
// cargo, the take-off that wins the mission, an order repeated while it leaves, and every
// sequence skipped in each of its phases.
#include "object/auto/auto_world_fixture.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/cloud.h"
#include "graphics/engine/lightning.h"
#include "graphics/engine/planet.h"
#include "object/auto/autobase.h"

#include <functional>

namespace
{

// The tests share one ship at the origin with the astronaut beside it. Phase 1 is the waiting
// ship, where the arrivals end and the take-off begins, so a test that uses the ship several times
// must bring it back there.
class AutoShipTest : public AutoWorldTest
{
protected:
    void SetUp() override
    {
        AutoWorldTest::SetUp();
        // At 10 from the centre the astronaut stands in the hold, which ends at 32. Farther out
        // the door check would refuse each take-off because of him.
        m_astronaut = Robot(OBJECT_ME, Math::Vector(0.0f, 0.0f, 10.0f));
        m_ship = Made<CAutoBase>(OBJECT_SPACESHIP, Math::Vector(), 0.0f, &m_hull);
        ASSERT_NE(m_ship, nullptr);
        // The resting place is read from the hull itself, so the later comparisons hold whatever
        // height the ship was given when it was made.
        m_home = m_hull->GetPosition(0);
    }

    float Doors() const { return m_ship->GetDoorAngle() / Math::DEG_TO_RAD; }

    //! Frames until the ship waits again, at most \a seconds; the seconds it took, or -1
    float UntilWaiting(float seconds) { return FramesUntil(m_hull, [&] { return m_ship->GetPhase() == 1; }, seconds); }

    //! The seconds the ship spends in each phase from now until it waits again
    std::vector<std::pair<int, float>> Timeline(float seconds)
    {
        std::vector<std::pair<int, float>> phases;
        // The bound ends the loop even if the ship never waits again; the test then fails on its
        // timeline instead of hanging.
        const int count = static_cast<int>(seconds / STEP);
        for (int i = 0; i < count && m_ship->GetPhase() != 1; ++i)
        {
            // The phase is read before the frame runs, so the frame in which it changes still
            // counts for the old phase. This is one reason why the durations are compared with a
            // tolerance of a few steps. A ship already waiting gives an empty list.
            int phase = m_ship->GetPhase();
            if (phases.empty() || phases.back().first != phase)
                phases.push_back({ phase, 0.0f });
            Frame(m_hull);
            phases.back().second += STEP;
        }
        return phases;
    }

    CObject* m_astronaut = nullptr;
    CObject* m_hull = nullptr;
    CAutoBase* m_ship = nullptr;
    Math::Vector m_home;
};

// A flight through space is 15 seconds of its own followed by the plain landing, so its row
// repeats the landing's phases. The rows use the same ship one after another, and each must
// therefore leave it at home with the doors open.
TEST_F(AutoShipTest, EachStartValueHasItsArrival)
{
    struct Case
    {
        const char* name;
        int param;
        std::vector<std::pair<int, float>> timeline;  // phase and seconds, after the first event
        bool lockedMeanwhile;
        bool selectsTheAstronaut;
    };
    const Case cases[] = {
        { "landed at once", 0, {}, false, true },
        { "landed, camera left alone", 3, {}, false, false },
        { "landing", 1, { { 3, 7.5f }, { 4, 2.0f }, { 5, 6.0f }, { 6, 2.0f }, { 7, 1.0f } }, true, true },
        { "gliding in", 2,
          { { 12, 16.0f }, { 13, 1.0f }, { 14, 4.0f }, { 15, 1.0f }, { 16, 4.0f }, { 5, 2.0f }, { 6, 2.0f }, { 7, 1.0f } },
          false, false },
        { "through space", 11,
          { { 17, 15.0f }, { 3, 7.5f }, { 4, 2.0f }, { 5, 6.0f }, { 6, 2.0f }, { 7, 1.0f } }, true, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The row before may have left the astronaut selected, which would make the row that
        // leaves the camera alone fail for no fault of its own.
        f.main->DeselectAll();
        m_ship->Start(c.param);
        Send(m_hull, EVENT_UPDINTERFACE);  // the first event chooses the arrival
        EXPECT_EQ(f.main->GetMovieLock(), c.lockedMeanwhile);
        // The longest arrival takes 33.5 seconds, 15 of flight and 18.5 of landing, so the limit
        // of 60 cuts none of them short.
        std::vector<std::pair<int, float>> timeline = Timeline(60.0f);
        // This has to stop the test on a mismatch, because the loop below uses one index for both
        // lists.
        ASSERT_EQ(timeline.size(), c.timeline.size());
        for (size_t i = 0; i < timeline.size(); ++i)
        {
            EXPECT_EQ(timeline[i].first, c.timeline[i].first) << i;
            EXPECT_NEAR(timeline[i].second, c.timeline[i].second, 2.0f * STEP) << "phase " << timeline[i].first;
        }
        EXPECT_EQ(m_ship->GetPhase(), 1);
        EXPECT_TRUE(Math::VectorsEqual(m_hull->GetPosition(0), m_home, 1e-2f)) << "at home";
        EXPECT_NEAR(Doors(), -34.0f, 1e-3f) << "doors open";
        EXPECT_FALSE(f.main->GetMovieLock());
        EXPECT_EQ(f.main->GetSelect() == m_astronaut, c.selectsTheAstronaut);
    }
}

// Start values 11 to 13 differ in the picture they show. The flight replaces the background set
// here, and the scene must have it back when the landing starts in phase 3.
TEST_F(AutoShipTest, AFlightThroughSpaceShowsItsOwnSkyAndGivesTheSceneItsOwnBack)
{
    const struct
    {
        int run;
        const char* picture;
    } flights[] = {
        { 11, "back46.png" },
        { 12, "back01.png" },
        { 13, "back22.png" },
    };
    for (const auto& flight : flights)
    {
        SCOPED_TRACE(flight.picture);
        f.engine.SetBackground("scene_sky.png", Gfx::Color(0.1f, 0.2f, 0.3f), Gfx::Color(0.3f, 0.2f, 0.1f));
        f.LogText();
        m_ship->Start(flight.run);
        Frame(m_hull);
        std::string name;
        Gfx::Color up, down, cloudUp, cloudDown;
        // Starting from true makes sure that the false expected below was really written by the
        // engine.
        bool full = true;
        f.engine.GetBackground(name, up, down, cloudUp, cloudDown, full);
        EXPECT_EQ(name, flight.picture);
        EXPECT_FALSE(full);
        EXPECT_TRUE(f.engine.LoadTexture(name).Valid()) << "the data set holds the picture";
        const std::string log = f.LogText();
        EXPECT_EQ(log.find("Couldn't load texture"), std::string::npos) << log;
        EXPECT_EQ(m_hull->GetPosition(0).y, m_home.y + 10000.0f);

        // The flight lasts 15 seconds, so 16 reach the first phase of the landing.
        FramesUntil(m_hull, [&] { return m_ship->GetPhase() == 3; }, 16.0f);
        f.engine.GetBackground(name, up, down, cloudUp, cloudDown, full);
        EXPECT_EQ(name, "scene_sky.png");
        EXPECT_FLOAT_EQ(up.g, 0.2f);
        EXPECT_NEAR(m_hull->GetPosition(0).y, m_home.y + 300.0f, 5.0f) << "the landing began in the same frame";
        EXPECT_NE(UntilWaiting(30.0f), -1.0f) << "landed";
    }
}

// The check weighs the whole body, not the centre. At 28.5 the robot reaches 31.5 and fits in the
// hold; at 29.5 it reaches 32.5 and stands in the doors' way. From outside, 74.5 reaches in to
// 71.5 and blocks, while 75.5 stops at 72.5 and does not. The astronaut is refused even beyond the
// ring, since the ship may not leave without him.
TEST_F(AutoShipTest, TheDoorCheckLetsTheHoldGoAlongAndRefusesTheDoorRingAndAnAstronautOutside)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        float distance;  // of the object's centre from the ship's
        Error result;
    };
    const Case cases[] = {
        { "a robot wholly in the hold", OBJECT_WHEELEDGRABBER, 28.0f, ERR_OK },
        // The robot's body is a sphere of radius 3 around its centre: the hold ends at 32, the
        // door ring at 72.
        { "a robot just within the hold", OBJECT_WHEELEDGRABBER, 28.5f, ERR_OK },
        { "a robot reaching just out of the hold", OBJECT_WHEELEDGRABBER, 29.5f, ERR_SPACESHIP_DOORS_BLOCKED },
        { "a robot in the door ring", OBJECT_WHEELEDGRABBER, 50.0f, ERR_SPACESHIP_DOORS_BLOCKED },
        { "a robot reaching just into the door ring", OBJECT_WHEELEDGRABBER, 74.5f, ERR_SPACESHIP_DOORS_BLOCKED },
        { "a robot just beyond the door ring", OBJECT_WHEELEDGRABBER, 75.5f, ERR_OK },
        { "a robot beyond the ring", OBJECT_WHEELEDGRABBER, 80.0f, ERR_OK },
        { "the astronaut beyond the ring", OBJECT_ME, 80.0f, ERR_SPACESHIP_ASTRONAUT_OUTSIDE },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // In the robots' rows the astronaut waits inside the hold, so that he cannot be the cause
        // of a refusal. The robot stands on the other axis, clear of him.
        m_astronaut->SetPosition(0, c.type == OBJECT_ME ? Math::Vector(c.distance, 0.0f, 0.0f) : Math::Vector(5.0f, 0, 0));
        CObject* robot = c.type == OBJECT_ME ? nullptr : Robot(c.type, Math::Vector(0.0f, 0.0f, c.distance));
        EXPECT_EQ(m_ship->CheckCloseDoor(), c.result);
        // A refusal must return the same error and touch neither the phase nor the lock. The rows
        // that pass stop at the check, because a real take-off would leave the ship flying for the
        // next row.
        if (c.result != ERR_OK)
        {
            EXPECT_EQ(m_ship->TakeOff(false), c.result);
            EXPECT_EQ(m_ship->GetPhase(), 1) << "nothing changes";
            EXPECT_FALSE(f.main->GetMovieLock());
        }
        if (robot != nullptr)
        {
            // The cell is fetched while the robot still exists, since it can only be reached
            // through it. It outlives the robot and has to be deleted on its own.
            CObject* cell = robot->GetPower();
            CObjectManager::GetInstancePointer()->DeleteObject(robot);
            CObjectManager::GetInstancePointer()->DeleteObject(cell);  // left on the ground
        }
    }
}

// What the landing carries is measured by the object's centre alone, whatever its size.
TEST_F(AutoShipTest, TheLandingCarriesWhatStandsWithinTheHold)
{
    struct Case
    {
        const char* name;
        float distance;  // of the robot's centre from the ship's
        bool carried;
    };
    // The two distances lie on either side of the hold's edge at 32. The first robot reaches out
    // to 34.5, which the door check would refuse, and yet the landing carries it.
    const Case cases[] = {
        { "just within the hold", 31.5f, true },
        { "just outside it", 32.5f, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(c.distance, 0.0f, 0.0f));
        m_ship->Start(1);
        Send(m_hull, EVENT_UPDINTERFACE);  // the first event freezes the cargo
        EXPECT_EQ(robot->GetCargo(), c.carried);
        EXPECT_EQ(robot->GetPhysics()->GetFreeze(), c.carried);
        // Ending the landing here brings the ship back to waiting, so that the next row can start
        // another one without running its 18.5 seconds.
        EXPECT_TRUE(m_ship->Abort());
        CObject* cell = robot->GetPower();
        CObjectManager::GetInstancePointer()->DeleteObject(robot);
        CObjectManager::GetInstancePointer()->DeleteObject(cell);
    }
}

// The ship leaves only once the mission's goals are met: its take-off asks the controller.
TEST_F(AutoShipTest, TheTakeOffWaitsForTheMissionsGoals)
{
    // The goal asks for titanium within 20 of a point that lies about 141 from the ship. That is
    // far beyond the door ring, so the piece that meets the goal cannot block the doors.
    EndTakeRecord goal;
    goal.type = OBJECT_TITANIUM;
    goal.pos = Math::Vector(100.0f, 0.0f, 100.0f);
    goal.dist = 20.0f;
    f.main->AddEndTake(goal);
    EXPECT_EQ(m_ship->TakeOff(false), ERR_MISSION_NOT_ENDED);
    EXPECT_EQ(m_ship->GetPhase(), 1) << "nothing changes";
    EXPECT_FALSE(f.main->GetMovieLock());

    // No frame runs between this and the order, so the goals are judged at the moment the ship is
    // told to leave and not from an earlier result.
    ASSERT_NE(Robot(OBJECT_TITANIUM, goal.pos), nullptr);
    EXPECT_EQ(m_ship->TakeOff(false), ERR_OK);
    EXPECT_EQ(m_ship->GetPhase(), 8);
}

TEST_F(AutoShipTest, TheTakeOffCarriesTheHoldAndWinsTheMissionOnceOnly)
{
    // At 20 from the centre the robot reaches 23 and lies wholly in the hold, so it passes the
    // door check and is taken along.
    CObject* cargo = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(20.0f, 0.0f, 0.0f));
    // Something has to be selected first, or the empty selection after the order would prove
    // nothing.
    ASSERT_TRUE(f.main->SelectObject(m_astronaut));
    ASSERT_EQ(m_ship->TakeOff(true), ERR_OK);
    EXPECT_EQ(m_ship->GetPhase(), 8);
    EXPECT_TRUE(f.main->GetMovieLock());
    EXPECT_EQ(f.main->GetSelect(), nullptr) << "every object deselected";
    EXPECT_TRUE(cargo->GetCargo());
    EXPECT_TRUE(cargo->GetPhysics()->GetFreeze());
    EXPECT_EQ(Queued(EVENT_UPDINTERFACE), 1);

    // "takeoff()" again and again while the ship leaves changes nothing.
    Frames(m_hull, 1.0f);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(m_ship->TakeOff(false), ERR_OK);
    EXPECT_EQ(m_ship->GetPhase(), 8);
    // The first phase lasts two seconds and one has passed. Had a repeated order begun it again,
    // the first entry would show two seconds instead of one.
    std::vector<std::pair<int, float>> timeline = Timeline(30.0f);
    ASSERT_EQ(timeline.size(), 4u);
    EXPECT_NEAR(timeline[0].second, 1.0f, 2.0f * STEP) << "the rest of the panels' 2 s";
    EXPECT_NEAR(timeline[1].second, 6.0f, 2.0f * STEP);
    EXPECT_NEAR(timeline[2].second, 2.0f, 2.0f * STEP);
    EXPECT_NEAR(timeline[3].second, 10.0f, 2.0f * STEP);
    EXPECT_EQ(Queued(EVENT_WIN), 1);
    EXPECT_GT(cargo->GetPosition(0).y, m_home.y + 500.0f) << "the hold went along";
    // The win is posted when the last phase ends, and the ship's later frames must not post it a
    // second time.
    Frames(m_hull, 2.0f);
    EXPECT_EQ(Queued(EVENT_WIN), 1);
}

// Each row starts a fresh ship, lets it run on its own to the phase in question and then skips. An
// arrival ends at home with the doors open, a take-off counts as flown and wins, and a flight
// through space goes over to the landing, which keeps the lock.
TEST_F(AutoShipTest, ASkippedSequenceEndsAtOnceWithTheLockReleasedInEachPhase)
{
    struct Case
    {
        int param;          // the arrival, or -1 for the take-off
        int phase;          // skipped in this phase
        bool wins;          // the skip wins the mission
        int phaseAfter;     // 2: the landing follows the skipped flight
    };
    std::vector<Case> cases;
    for (int phase : { 3, 4, 5, 6, 7 })
        cases.push_back({ 1, phase, false, 1 });
    for (int phase : { 12, 13, 14, 15, 16, 5, 6, 7 })
        cases.push_back({ 2, phase, false, 1 });
    cases.push_back({ 11, 17, false, 2 });
    for (int phase : { 8, 9, 10, 11 })
        cases.push_back({ -1, phase, true, 1 });
    // After a gliding arrival the take-off is skipped as any other.
    for (int phase : { 8, 9, 10, 11 })
        cases.push_back({ -2, phase, true, 1 });

    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "start " << c.param << ", phase " << c.phase);
        // A skipped take-off leaves a win in the queue and the ship in an unknown place. Both are
        // cleared so that the counts below belong to this row, and the pointers must be set again
        // because their objects are gone.
        f.main->DeleteAllObjects();
        f.app.GetEventQueue()->Flush();
        m_astronaut = Robot(OBJECT_ME, Math::Vector(0.0f, 0.0f, 10.0f));
        m_ship = Made<CAutoBase>(OBJECT_SPACESHIP, Math::Vector(), 0.0f, &m_hull);
        m_home = m_hull->GetPosition(0);
        // The value -2 stands for a take-off that follows a complete gliding arrival. That arrival
        // takes 31 seconds, so the limit of 40 lets it finish.
        if (c.param == -2)
        {
            m_ship->Start(2);
            UntilWaiting(40.0f);
        }
        if (c.param < 0)
            ASSERT_EQ(m_ship->TakeOff(false), ERR_OK);
        else
            m_ship->Start(c.param);
        Send(m_hull, EVENT_UPDINTERFACE);
        ASSERT_GE(FramesUntil(m_hull, [&] { return m_ship->GetPhase() == c.phase; }, 60.0f), 0.0f);
        // A fifth of a second puts the skip inside the phase and not on its first frame; the
        // shortest phases last one second, so none is passed by.
        Frames(m_hull, 0.2f);

        EXPECT_TRUE(m_ship->Abort());
        EXPECT_EQ(m_ship->GetPhase(), c.phaseAfter);
        EXPECT_EQ(f.main->GetMovieLock(), c.phaseAfter == 2) << "held only for the landing that follows a flight";
        EXPECT_EQ(Queued(EVENT_WIN), c.wins ? 1 : 0);
        // Only a skipped arrival has to put the ship and its cargo back in order. After a win the
        // position is left unchecked.
        if (c.phaseAfter == 1 && !c.wins)
        {
            EXPECT_TRUE(Math::VectorsEqual(m_hull->GetPosition(0), m_home, 1e-3f));
            EXPECT_NEAR(Doors(), -34.0f, 1e-3f);
            EXPECT_FALSE(m_astronaut->GetCargo()) << "the cargo is free";
        }
        if (c.phaseAfter == 2)
        {
            // The landing that follows can be skipped in turn.
            Send(m_hull, EVENT_UPDINTERFACE);
            EXPECT_EQ(m_ship->GetPhase(), 3);
            EXPECT_TRUE(m_ship->Abort());
            EXPECT_EQ(m_ship->GetPhase(), 1);
            EXPECT_FALSE(f.main->GetMovieLock());
        }
    }
}

TEST_F(AutoShipTest, TheWindowHasTheTakeOffButtonAndTheRangeButtonOnlyUnderAStorm)
{
    ASSERT_TRUE(f.main->SelectObject(m_hull));
    EXPECT_NE(Control(EVENT_OBJECT_BTAKEOFF), nullptr);
    EXPECT_EQ(Control(EVENT_OBJECT_LIMIT), nullptr);
    EXPECT_EQ(Control(EVENT_OBJECT_DELETE), nullptr) << "the expedition's way home";

    // The storm comes after the window is already open, so the button can only appear through the
    // interface event that follows.
    f.engine.GetLightning()->Create(10.0f, 5.0f, 100.0f);
    Send(m_hull, EVENT_UPDINTERFACE);
    EXPECT_NE(Control(EVENT_OBJECT_LIMIT), nullptr);

    // The button's order shows why the ship cannot leave.
    Robot(OBJECT_WHEELEDGRABBER, Math::Vector(50.0f, 0.0f, 0.0f));
    // Earlier messages are taken out first, because the comparison at the end expects the refusal
    // and nothing else. The robot at 50 stands between the hold and the outer edge of the ring.
    f.TakeMessages();
    Send(m_hull, EVENT_OBJECT_BTAKEOFF);
    EXPECT_EQ(m_ship->GetPhase(), 1);
    std::string text;
    // The expected text is looked up by its error code, so the test does not depend on the
    // wording.
    GetResource(RESTEXT_ERROR, ERR_SPACESHIP_DOORS_BLOCKED, text);
    EXPECT_EQ(f.TakeMessages(), text + "\n");
}

TEST_F(AutoShipTest, WithoutParticlesTheSequencesRunUnchanged)
{
    f.engine.SetParticleDensity(0.0f);
    m_ship->Start(1);
    Frame(m_hull);
    // The landing's phases add up to 18.5 seconds: 7.5, 2, 6, 2 and 1. The sequence must keep to
    // them when no particle can be created.
    EXPECT_NEAR(UntilWaiting(30.0f), 18.5f, 6.0f * STEP);
    EXPECT_TRUE(Live(Gfx::PARTI_6).empty());
    EXPECT_TRUE(Live(Gfx::PARTI_7).empty());
    EXPECT_TRUE(Live(Gfx::PARTI_124).empty());

    // The same landing with particles shows that the empty lists above come from the density and
    // not from a sequence that never makes any.
    f.engine.SetParticleDensity(1.0f);
    m_ship->Start(1);
    Frame(m_hull);
    UntilWaiting(30.0f);
    EXPECT_FALSE(Live(Gfx::PARTI_6).empty()) << "dust and rings";
    EXPECT_FALSE(Live(Gfx::PARTI_124).empty()) << "the engine exhaust";
}

} // namespace
