// The end of a mission: what the goals of a scene and the program of its mission controller
// decide, the messages of the result, and the countdowns that turn it into the ending.
#include "level/robotmain.h"

#include "common/event.h"
#include "common/restext.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "screen/maindialog.h"

#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{

//! The frame of the tests: the fixed frame of the play-test runner
const float FRAME = 1.0f / 30.0f;
//! Where the goals of the tests count their objects
const Math::Vector ZONE(100.0f, 0.0f, 100.0f);

class EndMissionTest : public ::testing::Test
{
public:  // the cases' lambdas build their scenes through the fixture
    void SetUp() override
    {
        InitializeRestext();
        levels = f.AddDataFolder() / "levels";
        boost::filesystem::create_directories(levels);
        WriteScene("BeginObject\n");
        ASSERT_TRUE(f.Create());
        main = f.main.get();
        main->GetMainDialog()->SetSceneName("train");
        main->GetMainDialog()->SetSceneRank(101);
        NewScene();
        f.TakeMessages();
    }

    void TearDown() override { main->DeleteAllObjects(); }

    //! The scene of the tests' mission
    void WriteScene(const std::string& text) { std::ofstream((levels / "train101.txt").string()) << text; }

    //! A game without goals, its message lines shown, as the scene reader leaves a new scene
    void NewScene()
    {
        main->ChangePhase(PHASE_SIMULATION);
        main->GetDisplayText()->SetEnable(true);
        Drain();
    }

    CObject* Create(ObjectType type, Math::Vector pos, float power = 1.0f)
    {
        CObject* object = CObjectManager::GetInstancePointer()->CreateObject(pos, 0.0f, type, power);
        EXPECT_NE(object, nullptr) << type;
        return object;
    }

    //! A goal of \a type objects, at least one within 20 of the zone's centre
    static EndTakeRecord Goal(ObjectType type)
    {
        EndTakeRecord goal;
        goal.type = type;
        goal.pos = ZONE;
        goal.dist = 20.0f;
        return goal;
    }

    //! The events the controller posted since the last call (the queue is emptied)
    std::vector<EventType> Drain()
    {
        std::vector<EventType> posted;
        Event event;
        while (f.app.GetEventQueue()->GetEvent(event))
            posted.push_back(event.type);
        return posted;
    }

    //! Frames of FRAME seconds for \a seconds; the game time at which the first EVENT_WIN or
    //! EVENT_LOST was posted, with its type, or -1 and EVENT_NULL
    std::pair<float, EventType> PlayUntilEnding(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += FRAME)
        {
            Event frame(EVENT_FRAME);
            frame.rTime = FRAME;
            main->ProcessEvent(frame);
            for (EventType type : Drain())
            {
                if (type == EVENT_WIN || type == EVENT_LOST)
                    return { t + FRAME, type };
            }
        }
        return { -1.0f, EVENT_NULL };
    }

    bool Shown(const std::string& messages, const char* text)
    {
        return messages.find(text) != std::string::npos;
    }

    RecordingEngine f;
    CRobotMain* main = nullptr;
    boost::filesystem::path levels;
};

const char* const WON = "mission accomplished";
const char* const FAILED = "mission failed";

TEST_F(EndMissionTest, TheGoalsDecideTheResult)
{
    const Math::Vector zone = ZONE;
    const Math::Vector far(300.0f, 0.0f, 300.0f);
    const struct
    {
        const char* name;
        std::function<void(EndMissionTest&)> scene;
        Error result;
        const char* message;     // the result's line, or null for none
        EventType ending;        // what the countdown posts within 3 s
    } cases[] = {
        { "no goal: won at the first check", [](EndMissionTest&) {}, ERR_OK, WON, EVENT_WIN },
        { "met", [&](EndMissionTest& t) {
              t.main->AddEndTake(Goal(OBJECT_TITANIUM));
              t.Create(OBJECT_TITANIUM, zone + Math::Vector(10, 0, 10));
          }, ERR_OK, WON, EVENT_WIN },
        { "outside the zone", [&](EndMissionTest& t) {
              t.main->AddEndTake(Goal(OBJECT_TITANIUM));
              t.Create(OBJECT_TITANIUM, far);
          }, ERR_MISSION_NOT_ENDED, nullptr, EVENT_NULL },
        { "more than the most", [&](EndMissionTest& t) {
              EndTakeRecord goal = Goal(OBJECT_TITANIUM);
              goal.max = 1;
              t.main->AddEndTake(goal);
              t.Create(OBJECT_TITANIUM, zone);
              t.Create(OBJECT_TITANIUM, zone + Math::Vector(2, 0, 0));
          }, ERR_MISSION_NOT_ENDED, nullptr, EVENT_NULL },
        { "every scrap counts as the first", [&](EndMissionTest& t) {
              t.main->AddEndTake(Goal(OBJECT_SCRAP1));
              t.Create(OBJECT_SCRAP4, zone);
          }, ERR_OK, WON, EVENT_WIN },
        { "a locked object does not count", [&](EndMissionTest& t) {
              t.main->AddEndTake(Goal(OBJECT_TITANIUM));
              t.Create(OBJECT_TITANIUM, zone)->SetLock(true);
          }, ERR_MISSION_NOT_ENDED, nullptr, EVENT_NULL },
        { "counted by tool and drive", [&](EndMissionTest& t) {
              EndTakeRecord goal = Goal(OBJECT_NULL);
              goal.tool = TOOL_GRABBER;
              goal.drive = DRIVE_TRACKED;
              t.main->AddEndTake(goal);
              t.Create(OBJECT_WHEELEDGRABBER, zone);
          }, ERR_MISSION_NOT_ENDED, nullptr, EVENT_NULL },
        { "lost: no robot is left", [&](EndMissionTest& t) {
              EndTakeRecord goal = Goal(OBJECT_WHEELEDGRABBER);
              goal.dist = 10000.0f;
              goal.lost = 0;
              t.main->AddEndTake(goal);
          }, INFO_MISSION_LOST, FAILED, EVENT_LOST },
        { "lost at once: the astronaut is gone", [&](EndMissionTest& t) {
              EndTakeRecord goal = Goal(OBJECT_ME);
              goal.dist = 10000.0f;
              goal.lost = 0;
              t.main->AddEndTake(goal);
          }, INFO_MISSION_LOST_QUICK, nullptr, EVENT_LOST },
        { "the first met, the second not", [&](EndMissionTest& t) {
              t.main->AddEndTake(Goal(OBJECT_TITANIUM));
              t.main->AddEndTake(Goal(OBJECT_STONE));
              t.Create(OBJECT_TITANIUM, zone);
          }, ERR_MISSION_NOT_ENDED, nullptr, EVENT_NULL },
        { "the first immediat and met: won before the second is looked at", [&](EndMissionTest& t) {
              EndTakeRecord first = Goal(OBJECT_TITANIUM);
              first.immediat = true;
              t.main->AddEndTake(first);
              t.main->AddEndTake(Goal(OBJECT_STONE));
              t.Create(OBJECT_TITANIUM, zone);
          }, ERR_OK, nullptr, EVENT_WIN },
        { "a goal met by a message is not counted", [&](EndMissionTest& t) {
              EndTakeRecord goal = Goal(OBJECT_TITANIUM);
              goal.message = "done";
              t.main->AddEndTake(goal);
          }, ERR_OK, WON, EVENT_WIN },
        { "never-end without goals", [](EndMissionTest& t) { t.main->SetEndMissionNever(true); },
          ERR_MISSION_NOT_ENDED, nullptr, EVENT_NULL },
        { "never-end with a goal met", [&](EndMissionTest& t) {
              t.main->SetEndMissionNever(true);
              t.main->AddEndTake(Goal(OBJECT_TITANIUM));
              t.Create(OBJECT_TITANIUM, zone);
          }, ERR_MISSION_NOT_ENDED, nullptr, EVENT_NULL },
        { "never-end is still lost", [&](EndMissionTest& t) {
              t.main->SetEndMissionNever(true);
              EndTakeRecord goal = Goal(OBJECT_ME);
              goal.lost = 0;
              t.main->AddEndTake(goal);
          }, INFO_MISSION_LOST_QUICK, nullptr, EVENT_LOST },
        { "research asked and not done", [](EndMissionTest& t) {
              g_researchDone = RESEARCH_TANK;
              t.main->AddEndMissionResearch(RESEARCH_TANK | RESEARCH_FLY);
          }, ERR_MISSION_NOT_ENDED, nullptr, EVENT_NULL },
        { "research asked and done", [](EndMissionTest& t) {
              g_researchDone = RESEARCH_TANK | RESEARCH_FLY | RESEARCH_CANON;
              t.main->AddEndMissionResearch(RESEARCH_TANK | RESEARCH_FLY);
          }, ERR_OK, WON, EVENT_WIN },
        { "win delay -1: won silently", [](EndMissionTest& t) { t.main->SetEndMissionDelay(-1.0f, 2.0f); },
          ERR_OK, nullptr, EVENT_WIN },
        { "win delay 0: won in the next frame", [](EndMissionTest& t) { t.main->SetEndMissionDelay(0.0f, 2.0f); },
          ERR_OK, WON, EVENT_WIN },
        { "lost delay below 0", [&](EndMissionTest& t) {
              t.main->SetEndMissionDelay(2.0f, -3.0f);
              EndTakeRecord goal = Goal(OBJECT_WHEELEDGRABBER);
              goal.lost = 0;
              t.main->AddEndTake(goal);
          }, INFO_MISSION_LOST, FAILED, EVENT_LOST },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        NewScene();
        g_researchDone = 0;
        c.scene(*this);
        f.TakeMessages();
        EXPECT_EQ(main->CheckEndMission(true), c.result);
        const std::string messages = f.TakeMessages();
        EXPECT_EQ(Shown(messages, WON), c.message == WON) << messages;
        EXPECT_EQ(Shown(messages, FAILED), c.message == FAILED) << messages;
        EXPECT_EQ(PlayUntilEnding(3.0f).second, c.ending);
    }
    g_researchDone = 0;
}

TEST_F(EndMissionTest, WhatACellHoldsAndWhereACarriedObjectIs)
{
    const Math::Vector zone = ZONE;
    const struct
    {
        const char* name;
        float power;       // the robot's cell: above 1 a nuclear cell of power / 100
        float powermin;
        float powermax;
        bool met;
    } cells[] = {
        { "an ordinary cell", 0.5f, 0.4f, 0.6f, true },
        { "a nuclear cell counts in hundredths", 50.0f, 40.0f, 60.0f, true },
        { "a nuclear cell is not its level", 50.0f, 0.4f, 0.6f, false },
        { "no cell is -1", 0.0f, -1.0f, -1.0f, true },
        { "no cell is not 0", 0.0f, 0.0f, 1.0f, false },
    };
    for (const auto& c : cells)
    {
        SCOPED_TRACE(c.name);
        NewScene();
        EndTakeRecord goal = Goal(OBJECT_WHEELEDGRABBER);
        goal.powerMin = c.powermin;
        goal.powerMax = c.powermax;
        main->AddEndTake(goal);
        Create(OBJECT_WHEELEDGRABBER, zone, c.power);
        EXPECT_EQ(main->CheckEndMission(true) == ERR_OK, c.met);
    }

    // The titanium a robot in the zone holds is in the zone, wherever its own place says.
    NewScene();
    main->AddEndTake(Goal(OBJECT_TITANIUM));
    CObject* robot = Create(OBJECT_WHEELEDGRABBER, zone);
    CObject* titanium = Create(OBJECT_TITANIUM, Math::Vector(400.0f, 0.0f, 400.0f));
    robot->SetFret(titanium);
    titanium->SetTruck(robot);
    EXPECT_EQ(main->CheckEndMission(true), ERR_OK);
    robot->SetPosition(0, Math::Vector(400.0f, 0.0f, 100.0f));
    NewScene();
    main->AddEndTake(Goal(OBJECT_TITANIUM));
    robot = Create(OBJECT_WHEELEDGRABBER, Math::Vector(400.0f, 0.0f, 400.0f));
    titanium = Create(OBJECT_TITANIUM, zone);
    robot->SetFret(titanium);
    titanium->SetTruck(robot);
    EXPECT_EQ(main->CheckEndMission(true), ERR_MISSION_NOT_ENDED);
}

TEST_F(EndMissionTest, TheMissionControllersProgramDecides)
{
    const struct
    {
        const char* name;
        Error result;        // what the program gives, ERR_MISSION_NOT_ENDED for nothing
        float delay;
        bool deleteObject;   // the controller object is deleted before the check
        const char* message;
        EventType ending;
        float before;        // the ending comes before this many seconds
    } cases[] = {
        { "not decided", ERR_MISSION_NOT_ENDED, 2.0f, false, nullptr, EVENT_NULL, 0.0f },
        { "won after its delay", ERR_OK, 1.0f, false, WON, EVENT_WIN, 1.1f },
        { "lost after its delay", INFO_MISSION_LOST, 1.0f, false, FAILED, EVENT_LOST, 1.1f },
        { "lost at once", INFO_MISSION_LOST_QUICK, 5.0f, false, nullptr, EVENT_LOST, 0.2f },
        { "a delay of 0 ends in the next frame", ERR_OK, 0.0f, false, WON, EVENT_WIN, 0.05f },
        { "a delay of -1 is no silent win here", INFO_MISSION_LOST, -1.0f, false, FAILED, EVENT_LOST, 0.05f },
        { "a delay that is not a number", ERR_OK, std::numeric_limits<float>::quiet_NaN(), false, WON, EVENT_WIN,
          0.05f },
        // The scene's goals are the program's: without it nobody ends the mission, least of all
        // the rule that wins scenes without goals.
        { "the controller object is gone", ERR_MISSION_NOT_ENDED, 2.0f, true, nullptr, EVENT_NULL, 0.0f },
        { "its result holds once it is gone", ERR_OK, 1.0f, true, WON, EVENT_WIN, 1.1f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        NewScene();
        CObject* controller = Create(OBJECT_MISSIONCONTROLLER, Math::Vector(), 100.0f);
        main->SetControllerObject(controller);
        main->SetEndMission(c.result, c.delay);
        if (c.deleteObject)
            CObjectManager::GetInstancePointer()->DeleteObject(controller);
        f.TakeMessages();
        EXPECT_EQ(main->CheckEndMission(true), c.result);
        const std::string messages = f.TakeMessages();
        EXPECT_EQ(Shown(messages, WON), c.message == WON) << messages;
        EXPECT_EQ(Shown(messages, FAILED), c.message == FAILED) << messages;
        const auto ending = PlayUntilEnding(3.0f);
        EXPECT_EQ(ending.second, c.ending);
        if (c.ending != EVENT_NULL)
        {
            EXPECT_LT(ending.first, c.before);
        }
    }

    // Without a mission controller a program's result is nobody's.
    NewScene();
    main->AddEndTake(Goal(OBJECT_TITANIUM));
    main->SetEndMission(ERR_OK, 0.0f);
    EXPECT_EQ(main->CheckEndMission(true), ERR_MISSION_NOT_ENDED);
}

TEST_F(EndMissionTest, AProgramsMessageMeetsTheGoalWaitingForIt)
{
    main->AddEndTake(Goal(OBJECT_TITANIUM));  // never met: no titanium
    EndTakeRecord goal;
    goal.message = "Mission done";
    main->AddEndTake(goal);
    main->SetEndMissionDelay(1.0f, 1.0f);

    main->CheckEndMessage("Mission don");
    main->CheckEndMessage("Mission done!");
    EXPECT_EQ(f.TakeMessages(), "");
    EXPECT_EQ(PlayUntilEnding(1.5f).second, EVENT_NULL);

    // A program that shows its text at every step still wins after the delay.
    main->CheckEndMessage("Mission done");
    EXPECT_TRUE(Shown(f.TakeMessages(), WON));
    std::pair<float, EventType> ending{ -1.0f, EVENT_NULL };
    for (int i = 0; i < 60 && ending.second == EVENT_NULL; ++i)
    {
        main->CheckEndMessage("Mission done");
        ending = PlayUntilEnding(FRAME);
    }
    EXPECT_EQ(ending.second, EVENT_WIN);
}

TEST_F(EndMissionTest, TheChecksOfEverySecondAndTheCountdowns)
{
    // A goal met half way: the check of the next second starts the countdown of 2 s.
    main->AddEndTake(Goal(OBJECT_TITANIUM));
    EXPECT_EQ(PlayUntilEnding(2.5f).second, EVENT_NULL);
    Create(OBJECT_TITANIUM, ZONE);
    auto ending = PlayUntilEnding(4.0f);
    EXPECT_EQ(ending.second, EVENT_WIN);
    EXPECT_GT(ending.first, 2.0f);
    EXPECT_LT(ending.first, 3.1f);

    // A silent win of 1 s, with a check every second that must not hold it back
    NewScene();
    main->SetEndMissionDelay(-1.0f, 2.0f);
    f.TakeMessages();
    ending = PlayUntilEnding(5.0f);
    EXPECT_EQ(ending.second, EVENT_WIN);
    EXPECT_LT(ending.first, 2.2f);
    EXPECT_EQ(f.TakeMessages().find(WON), std::string::npos);

    // The program editor holds the checks and the countdowns.
    NewScene();
    main->SetEditLock(true, true);
    EXPECT_EQ(PlayUntilEnding(5.0f).second, EVENT_NULL);
    main->SetEditLock(false, true);
    EXPECT_EQ(PlayUntilEnding(4.0f).second, EVENT_WIN);

    // A loss during a movie comes a second after the movie ends; the win countdown is left.
    NewScene();
    EndTakeRecord lost = Goal(OBJECT_WHEELEDGRABBER);
    lost.lost = 0;
    main->AddEndTake(lost);
    EXPECT_EQ(main->CheckEndMission(true), INFO_MISSION_LOST);
    main->SetMovieLock(true);
    EXPECT_EQ(PlayUntilEnding(4.0f).second, EVENT_NULL);
    main->SetMovieLock(false);
    ending = PlayUntilEnding(2.0f);
    EXPECT_EQ(ending.second, EVENT_LOST);
    EXPECT_GT(ending.first, 0.9f);
    EXPECT_LT(ending.first, 1.1f);
}

TEST_F(EndMissionTest, AnEndingTheFullQueueRefusedIsPostedAgain)
{
    main->SetEndMissionDelay(0.5f, 0.5f);
    EXPECT_EQ(main->CheckEndMission(true), ERR_OK);
    // Other events fill the queue while the countdown runs out.
    while (f.app.GetEventQueue()->AddEvent(Event(EVENT_UPDINTERFACE)))
    {
    }
    for (int i = 0; i < 30; ++i)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = FRAME;
        main->ProcessEvent(frame);
    }
    std::vector<EventType> posted = Drain();
    EXPECT_EQ(std::count(posted.begin(), posted.end(), EVENT_WIN), 0);
    EXPECT_EQ(PlayUntilEnding(0.1f).second, EVENT_WIN) << "once there is room";
}

TEST_F(EndMissionTest, AMissionWhoseSceneWasNotReadIsNeverWon)
{
    main->GetMainDialog()->SetSceneRank(102);  // no such file
    NewScene();
    EXPECT_EQ(PlayUntilEnding(5.0f).second, EVENT_NULL);
}

TEST_F(EndMissionTest, WithASpaceShipOnlyItsTakeOffEndsTheMission)
{
    // Without goals, a scene with a space ship is not won by the check of every second.
    WriteScene("BeginObject\nCreateObject type=SpaceShip pos=0;0\n");
    NewScene();
    EXPECT_EQ(main->CheckEndMission(true), ERR_MISSION_NOT_ENDED);
    EXPECT_EQ(PlayUntilEnding(5.0f).second, EVENT_NULL);
    f.TakeMessages();
    EXPECT_EQ(main->CheckEndMission(false), ERR_OK) << "the take-off's check";
    EXPECT_TRUE(Shown(f.TakeMessages(), WON));
    EXPECT_EQ(PlayUntilEnding(3.0f).second, EVENT_WIN);

    // Its goals unmet, the take-off does not win either.
    WriteScene("BeginObject\nCreateObject type=SpaceShip pos=0;0\nEndMissionTake type=Titanium pos=25;25 dist=5\n");
    NewScene();
    EXPECT_EQ(main->CheckEndMission(false), ERR_MISSION_NOT_ENDED);

    // The silent win of a win delay of -1 needs no take-off.
    WriteScene("BeginObject\nCreateObject type=SpaceShip pos=0;0\nEndMissionDelay win=-1\n");
    NewScene();
    f.TakeMessages();
    const auto ending = PlayUntilEnding(3.0f);
    EXPECT_EQ(ending.second, EVENT_WIN);
    EXPECT_LT(ending.first, 2.2f);
    EXPECT_FALSE(Shown(f.TakeMessages(), WON));
}

} // namespace
