// The bot factory: an order's cycle from titanium to robot, its refusals, its buttons and the
// research each needs, the programs it hands its robots, a full object table, a game saved
// during production, and the robot or the titanium gone before the cycle ends.
#include "auto_fixture.h"

#include "object/auto/autofactory.h"
#include "object/brain.h"
#include "physics/physics.h"

#include <boost/filesystem.hpp>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace
{

// Each test gets one factory at the origin. automat belongs to factory, so the two pointers have
// to be replaced together when a test deletes and reloads the world, and neither may be used once
// the factory is gone.
class AutoFactoryTest : public AutoTest
{
protected:
    void SetUp() override
    {
        AutoTest::SetUp();
        if (HasFatalFailure())
            return;
        factory = Make(OBJECT_BOTFACTORY);
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers without asking again.
        ASSERT_NE(factory, nullptr);
        automat = dynamic_cast<CAutoFactory*>(factory->GetAuto());
        ASSERT_NE(automat, nullptr);
    }

    void TearDown() override
    {
        AutoTest::TearDown();
        // The script names are held by f.main and not by the factory, so they are dropped
        // separately, to keep one test's programs out of another test's robots.
        f.main->FlushNewScriptName();
    }

    // Without a position it lies at the factory's centre, where an order looks for it.
    CObject* Titanium(Math::Vector pos = Math::Vector()) { return Make(OBJECT_TITANIUM, pos); }

    // Gives the seconds until the phase, with -1 read by the tests as not reached. The default
    // limit of 30 s leaves room for a whole order of 25 s.
    float Until(int phase, float limit = 30.0f)
    {
        return RunUntil({ factory }, [&] { return automat->GetPhase() == phase; }, limit);
    }

    //! The whole order, run to its end; the robot made, driven out of the factory, or null
    CObject* Order(ObjectType type)
    {
        // EXPECT and not ASSERT, because a fatal assertion needs a function that returns void. A
        // refused order therefore still goes on to Released.
        EXPECT_EQ(automat->StartAction(type), ERR_OK);
        return Released(type);
    }

    //! The order under way run to its end; the robot made, driven out of the factory, or null
    CObject* Released(ObjectType type)
    {
        EXPECT_NE(Until(AFP_WAIT), -1.0f);
        std::vector<CObject*> robots = All(type);
        if (robots.empty())
            return nullptr;
        // A robot left at the centre would make the next order fail with ERR_FACTORY_OBJECT_NEAR.
        // The place depends on how many of the type exist: the first goes to x = 100, the second
        // to 200, the third to 300, so they don't stack up. The last of the list is taken to be
        // the newest.
        robots.back()->SetPosition(0, Math::Vector(100.0f * static_cast<float>(robots.size()), 0.0f, 0.0f));
        return robots.back();
    }

    //! The text of a robot's program slot, as the program editor would save it
    static std::string ProgramText(CObject* robot, int slot)
    {
        // One file per test process: the tests run side by side
        const std::string path = ::testing::TempDir() + "factory-program." + std::to_string(getpid()) + ".txt";
        // Removed before writing as well, so that a slot which writes no file gives an empty text
        // and not that of an earlier call.
        std::remove(path.c_str());
        robot->GetBrain()->WriteProgram(slot, path.c_str());
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        std::remove(path.c_str());
        return text.str();
    }

    //! The factory's walls: the height and tilt of the first slat of each side
    struct Walls
    {
        float height;
        float tilt;       // of parts 1 to 9
        float otherTilt;  // of parts 10 to 18
    };
    // Parts 1 and 10 stand for their whole side, so a slat further along that moves differently
    // would not be noticed.
    Walls WallsNow() { return { factory->GetZoomZ(1), factory->GetAngleZ(1), factory->GetAngleZ(10) }; }

    CObject* factory = nullptr;
    CAutoFactory* automat = nullptr;
};

// The 25 seconds are 3 + 2 for the walls to rise and close, 15 for the making, and 2 + 3 for the
// walls to open and sink. Each Until counts from where the last one stopped, so the steps are
// checked one by one.
TEST_F(AutoFactoryTest, AnOrderTurnsTheTitaniumIntoARobotIn25Seconds)
{
    CObject* titanium = Titanium();
    Messages();
    ASSERT_EQ(automat->StartAction(OBJECT_WHEELEDGRABBER), ERR_OK);
    EXPECT_TRUE(automat->GetBusy());
    EXPECT_TRUE(titanium->GetLock());
    EXPECT_EQ(automat->GetPhase(), AFP_CLOSE_S);

    // The walls rise in 3 s and close in 2 s.
    EXPECT_FLOAT_EQ(WallsNow().height, 0.3f);
    // At rest the slats lie open at a quarter turn, the two sides with opposite signs. Closed, the
    // tilt is 0.
    EXPECT_FLOAT_EQ(WallsNow().tilt, Math::PI / 2.0f);
    EXPECT_FLOAT_EQ(WallsNow().otherTilt, -Math::PI / 2.0f);
    EXPECT_NEAR(Until(AFP_CLOSE_T), 3.0f, TICK);
    EXPECT_FLOAT_EQ(WallsNow().height, 1.0f);
    EXPECT_NEAR(Until(AFP_BUILD), 2.0f, TICK);
    EXPECT_FLOAT_EQ(WallsNow().tilt, 0.0f);

    // The robot exists from the start of the making: locked, frozen, small, 4 along the x axis.
    ASSERT_EQ(All(OBJECT_WHEELEDGRABBER).size(), 1u);
    CObject* robot = All(OBJECT_WHEELEDGRABBER)[0];
    EXPECT_TRUE(robot->GetLock());
    ASSERT_NE(robot->GetPhysics(), nullptr);
    EXPECT_TRUE(robot->GetPhysics()->GetFreeze());
    EXPECT_NEAR(robot->GetPosition(0).x, 4.0f, 1e-3f);
    EXPECT_FLOAT_EQ(robot->GetRange(), 30.0f);
    EXPECT_EQ(robot->GetPower(), nullptr);  // made without a cell
    // Half of the 15 s. The robot is growing while the titanium shrinks, so both pass 0.5 at the
    // same moment.
    Run({ factory }, 7.5f);
    EXPECT_NEAR(robot->GetZoomX(0), 0.5f, 0.01f);
    EXPECT_NEAR(titanium->GetZoomX(0), 0.5f, 0.01f);

    // The other half of the making. Lock and freeze end together here, while the walls are still
    // closed around the robot.
    EXPECT_NEAR(Until(AFP_OPEN_T), 7.5f, TICK);
    EXPECT_FALSE(robot->GetLock());
    EXPECT_FALSE(robot->GetPhysics()->GetFreeze());
    EXPECT_FLOAT_EQ(robot->GetZoomX(0), 1.0f);
    // The robot has made half a turn by the end of the making.
    EXPECT_NEAR(robot->GetAngleY(0), Math::PI, 1e-4f);
    EXPECT_TRUE(All(OBJECT_TITANIUM).empty());
    EXPECT_NE(Messages().find(Text(INFO_NEW_BOT)), std::string::npos);

    EXPECT_NEAR(Until(AFP_OPEN_S), 2.0f, TICK);
    EXPECT_FLOAT_EQ(WallsNow().tilt, Math::PI / 2.0f);
    // A finished robot does not end the order: the factory stays busy until its walls are down
    // again.
    EXPECT_TRUE(automat->GetBusy());
    EXPECT_NEAR(Until(AFP_WAIT), 3.0f, TICK);
    EXPECT_FALSE(automat->GetBusy());
    EXPECT_FLOAT_EQ(WallsNow().height, 0.3f);
}

TEST_F(AutoFactoryTest, TheBigRobotsAreMadeNearerTheBackAndStopTurningEarly)
{
    for (ObjectType type : { OBJECT_WHEELEDSHOOTER, OBJECT_THUMPER })
    {
        SCOPED_TRACE(type);
        Titanium();
        ASSERT_EQ(automat->StartAction(type), ERR_OK);
        EXPECT_NE(Until(AFP_BUILD), -1.0f);
        CObject* robot = All(type).back();
        const bool big = type == OBJECT_THUMPER;
        EXPECT_NEAR(robot->GetPosition(0).x, big ? 2.0f : 4.0f, 1e-3f);
        // Two thirds of 15 s are 10 s, so at 11 s the thumper has stopped turning while the
        // shooter still has 4 s to go.
        Run({ factory }, 11.0f);  // past two thirds of the making
        const float turn = robot->GetAngleY(0);
        Frame({ factory });
        // Exact equality is meant: a robot that has stopped keeps the very same angle over a
        // frame, and one still turning can't.
        EXPECT_EQ(robot->GetAngleY(0) == turn, big);
        EXPECT_NE(Until(AFP_WAIT), -1.0f);
        // It still stands at the factory's centre, where it would block the order of the next
        // round.
        Manager()->DeleteObject(robot);
    }
}

TEST_F(AutoFactoryTest, RefusedOrdersLeaveItWaiting)
{
    const struct
    {
        const char* name;
        bool titanium;
        ObjectType near;      // standing 6 from the centre, OBJECT_NULL none
        int order;
        Error result;
        // Rows that leave out the last two values get 6 and 0, so only the row about the body
        // spells them out.
        float distance = 6.0f;  // of the one standing near from the centre
        float body = 0.0f;      // the radius of the one sphere it is given around its place; 0 its own
    } rows[] = {
        { "no titanium", false, OBJECT_NULL, OBJECT_WHEELEDGRABBER, ERR_FACTORY_NO_TITANIUM },
        { "titanium 9 away", false, OBJECT_NULL, OBJECT_WHEELEDGRABBER, ERR_FACTORY_NO_TITANIUM },
        { "the astronaut inside", true, OBJECT_ME, OBJECT_WHEELEDGRABBER, ERR_FACTORY_OBJECT_NEAR },
        { "a robot inside", true, OBJECT_TRACKEDSNIFFER, OBJECT_WHEELEDGRABBER, ERR_FACTORY_OBJECT_NEAR },
        { "an ant inside", true, OBJECT_ALIENANT, OBJECT_WHEELEDGRABBER, ERR_FACTORY_OBJECT_NEAR },
        { "a robot's body reaching just within 10", true, OBJECT_WHEELEDGRABBER, OBJECT_WHEELEDGRABBER,
          ERR_FACTORY_OBJECT_NEAR, 11.5f, 2.0f },
        { "no order", true, OBJECT_NULL, OBJECT_NULL, ERR_GENERIC },
        { "not a robot it builds", true, OBJECT_NULL, OBJECT_TITANIUM, ERR_GENERIC },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.name);
        CObject* titanium = row.titanium ? Titanium() : nullptr;
        // The row is picked by its name, so the two spellings have to stay alike. Otherwise no
        // titanium would be placed, and the row would still pass with the same error as the one
        // before it.
        CObject* far = std::string(row.name) == "titanium 9 away" ? Titanium(Math::Vector(9.0f, 0.0f, 0.0f)) : nullptr;
        CObject* near = row.near == OBJECT_NULL ? nullptr : Make(row.near, Math::Vector(0.0f, 0.0f, row.distance));
        if (near != nullptr && row.body > 0.0f)
            Body(near, factory->GetPosition(0).y, row.body);
        // The rows with ERR_GENERIC have titanium in place and nobody near, so only the ordered
        // type can be the reason.
        EXPECT_EQ(automat->StartAction(row.order), row.result);
        EXPECT_EQ(automat->GetPhase(), AFP_WAIT);
        EXPECT_FALSE(automat->GetBusy());
        if (titanium != nullptr)
        {
            // The titanium is locked only once an order is accepted. A refusal that locked it
            // would leave it unusable on the floor.
            EXPECT_FALSE(titanium->GetLock());
        }
        // What one row leaves behind would change the answer of the next, such as titanium for a
        // row that expects none.
        for (CObject* object : { titanium, far, near })
            Manager()->DeleteObject(object);
    }

    // The helper robot, a technician and an egg never stand in the way, nor a robot whose body
    // ends just beyond 10.
    Titanium();
    for (ObjectType type : { OBJECT_TOTO, OBJECT_TECH, OBJECT_ALIENEGG })
        Make(type, Math::Vector(0.0f, 0.0f, 6.0f));
    // From 12.5 a radius of 2 reaches in to 10.5, just beyond the limit.
    Body(Make(OBJECT_WHEELEDGRABBER, Math::Vector(0.0f, 0.0f, 12.5f)), factory->GetPosition(0).y, 2.0f);
    // One order is enough for all four objects, since a single one counted as near would refuse
    // it.
    EXPECT_EQ(automat->StartAction(OBJECT_WHEELEDGRABBER), ERR_OK);
}

TEST_F(AutoFactoryTest, OrdersWhileARobotIsUnderWayAreForgottenButTheLastProgramTextIsWhatItGets)
{
    // The script function hands its text over after every order the factory answers with 0.
    Titanium();
    ASSERT_EQ(automat->StartAction(OBJECT_WHEELEDGRABBER), ERR_OK);
    automat->SetProgram("extern void object::First() { }");
    // 5 s for the walls and 5 s of the making, so the first robot already exists when the second
    // order comes.
    Run({ factory }, 10.0f);
    // Gives the second order titanium of its own, so that a lack of it can't be why no shooter
    // appears.
    Titanium(Math::Vector(0.0f, 0.0f, 3.0f));
    // ERR_OK does not mean that the order was taken: GetOrder below still names the first robot.
    EXPECT_EQ(automat->StartAction(OBJECT_WHEELEDSHOOTER), ERR_OK);
    automat->SetProgram("extern void object::Second() { }");
    EXPECT_EQ(automat->GetOrder(), OBJECT_WHEELEDGRABBER);
    EXPECT_NE(Until(AFP_WAIT), -1.0f);

    EXPECT_TRUE(All(OBJECT_WHEELEDSHOOTER).empty());
    ASSERT_EQ(All(OBJECT_WHEELEDGRABBER).size(), 1u);
    CObject* robot = All(OBJECT_WHEELEDGRABBER)[0];
    // The factory keeps one text and hands it over when the robot is finished, not when it is
    // ordered. The second text has replaced the first by then, although its own order was
    // forgotten.
    EXPECT_NE(ProgramText(robot, 0).find("Second"), std::string::npos);
    EXPECT_EQ(robot->GetBrain()->GetScriptRun(), 0);
    EXPECT_EQ(robot->GetBrain()->GetProgram(), 0);  // it runs
}

TEST_F(AutoFactoryTest, RobotsGetTheMissionsProgramsAndTheTextHandedOver)
{
    // The programs are real files in a data folder added for this test, because the factory loads
    // the mission's programs by file name.
    const boost::filesystem::path dir = f.AddDataFolder();
    boost::filesystem::create_directories(dir / "ai");
    for (const char* name : { "all.txt", "grabber.txt", "shooter.txt" })
        std::ofstream(dir / "ai" / name) << "extern void object::" << std::string(name, 3) << "() { }\n";
    // A name under OBJECT_NULL is for robots of every type. The grabber therefore gets all.txt in
    // slot 0 and grabber.txt in slot 1, passes over shooter.txt, and has nothing in slot 2.
    f.main->AddNewScriptName(OBJECT_NULL, "all.txt");
    f.main->AddNewScriptName(OBJECT_WHEELEDSHOOTER, "shooter.txt");
    f.main->AddNewScriptName(OBJECT_WHEELEDGRABBER, "grabber.txt");

    Titanium();
    CObject* first = Order(OBJECT_WHEELEDGRABBER);
    ASSERT_NE(first, nullptr);
    EXPECT_NE(ProgramText(first, 0).find("all"), std::string::npos);
    // Each file names its function after the first three letters of the file name, hence "gra" for
    // grabber.txt.
    EXPECT_NE(ProgramText(first, 1).find("gra"), std::string::npos);
    EXPECT_FALSE(first->GetBrain()->ProgramExist(2));
    EXPECT_EQ(first->GetBrain()->GetProgram(), -1);  // nothing was handed over to run

    // A text handed over goes into slot 0 of every later robot, also one ordered by a button.
    automat->SetProgram("extern void object::Handed() { }");
    Titanium();
    // The buttons belong to the selected object, so the factory is selected before one is pressed.
    factory->SetSelect(true);
    Press(factory, EVENT_OBJECT_FACTORYwa);
    // The button has already given the order, so only its end is awaited. Order would give a
    // second one.
    CObject* second = Released(OBJECT_WHEELEDGRABBER);
    Titanium();
    CObject* third = Order(OBJECT_WHEELEDGRABBER);
    ASSERT_EQ(All(OBJECT_WHEELEDGRABBER).size(), 3u);
    for (CObject* robot : { second, third })
    {
        // The text handed over takes the place of the mission's program in slot 0 only, and slot 1
        // keeps its own.
        EXPECT_NE(ProgramText(robot, 0).find("Handed"), std::string::npos);
        EXPECT_NE(ProgramText(robot, 1).find("gra"), std::string::npos);
        EXPECT_EQ(robot->GetBrain()->GetProgram(), 0);
    }

    // An empty text hands nothing over: the mission's program stays in slot 0.
    automat->SetProgram("");
    Titanium();
    CObject* fourth = Order(OBJECT_WHEELEDGRABBER);
    EXPECT_NE(ProgramText(fourth, 0).find("all"), std::string::npos);
}

TEST_F(AutoFactoryTest, ButtonsOrderTheirRobotAndAreDeadWithoutTheirResearch)
{
    const struct
    {
        EventType button;
        ObjectType robot;
        int research;   // what it needs
    } rows[] = {
        { EVENT_OBJECT_FACTORYwa, OBJECT_WHEELEDGRABBER, 0 },
        { EVENT_OBJECT_FACTORYta, OBJECT_TRACKEDGRABBER, RESEARCH_TANK },
        { EVENT_OBJECT_FACTORYfa, OBJECT_WINGEDGRABBER, RESEARCH_FLY },
        { EVENT_OBJECT_FACTORYia, OBJECT_LEGGEDGRABBER, RESEARCH_iPAW },
        { EVENT_OBJECT_FACTORYwc, OBJECT_WHEELEDSHOOTER, RESEARCH_CANON },
        { EVENT_OBJECT_FACTORYtc, OBJECT_TRACKEDSHOOTER, RESEARCH_CANON | RESEARCH_TANK },
        { EVENT_OBJECT_FACTORYfc, OBJECT_WINGEDSHOOTER, RESEARCH_CANON | RESEARCH_FLY },
        { EVENT_OBJECT_FACTORYic, OBJECT_LEGGEDSHOOTER, RESEARCH_CANON | RESEARCH_iPAW },
        { EVENT_OBJECT_FACTORYwi, OBJECT_WHEELEDORGASHOOTER, RESEARCH_iGUN },
        { EVENT_OBJECT_FACTORYti, OBJECT_TRACKEDORGASHOOTER, RESEARCH_iGUN | RESEARCH_TANK },
        { EVENT_OBJECT_FACTORYfi, OBJECT_WINGEDORGASHOOTER, RESEARCH_iGUN | RESEARCH_FLY },
        { EVENT_OBJECT_FACTORYii, OBJECT_LEGGEDORGASHOOTER, RESEARCH_iGUN | RESEARCH_iPAW },
        { EVENT_OBJECT_FACTORYws, OBJECT_WHEELEDSNIFFER, RESEARCH_SNIFFER },
        { EVENT_OBJECT_FACTORYts, OBJECT_TRACKEDSNIFFER, RESEARCH_SNIFFER | RESEARCH_TANK },
        { EVENT_OBJECT_FACTORYfs, OBJECT_WINGEDSNIFFER, RESEARCH_SNIFFER | RESEARCH_FLY },
        { EVENT_OBJECT_FACTORYis, OBJECT_LEGGEDSNIFFER, RESEARCH_SNIFFER | RESEARCH_iPAW },
        { EVENT_OBJECT_FACTORYrt, OBJECT_THUMPER, RESEARCH_THUMP | RESEARCH_TANK },
        { EVENT_OBJECT_FACTORYrc, OBJECT_PHAZERSHOOTER, RESEARCH_PHAZER | RESEARCH_TANK },
        { EVENT_OBJECT_FACTORYrr, OBJECT_RECYCLER, RESEARCH_RECYCLER | RESEARCH_TANK },
        { EVENT_OBJECT_FACTORYrs, OBJECT_SHIELDER, RESEARCH_SHIELD | RESEARCH_TANK },
        { EVENT_OBJECT_FACTORYsa, OBJECT_SUBBER, RESEARCH_SUBM },
    };
    factory->SetSelect(true);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.robot);
        // Each bit it needs missing in turn makes it dead; all of them make it live.
        for (int bit = 1; bit <= RESEARCH_SNIFFER; bit <<= 1)
        {
            if ((row.research & bit) == 0)
                continue;
            // All of the low 13 bits but one: a button that needs two researches is tried once
            // without each of them, so having the other is shown not to be enough.
            g_researchDone = 0x1FFF & ~bit;
            // Selecting again brings the buttons up to date, as a change of g_researchDone alone
            // does not reach them.
            factory->SetSelect(true);
            EXPECT_TRUE(State(row.button, Ui::STATE_DEAD)) << bit;
        }
        // Exactly what the row names and nothing more, so a button that needed a further research
        // would still be dead here.
        g_researchDone = row.research;
        factory->SetSelect(true);
        ASSERT_NE(Control(row.button), nullptr);
        EXPECT_FALSE(State(row.button, Ui::STATE_DEAD));
        EXPECT_TRUE(State(row.button, Ui::STATE_ENABLE));

        // The factory itself does not test research: its button orders the robot.
        g_researchDone = 0;
        CObject* titanium = Titanium();
        Press(factory, row.button);
        EXPECT_TRUE(automat->GetBusy());
        EXPECT_EQ(automat->GetOrder(), row.robot);
        EXPECT_FALSE(State(row.button, Ui::STATE_ENABLE));  // busy: every button is off
        // Puts the factory back to waiting without the 25 s of a cycle. No robot exists yet, so
        // the titanium is all that has to be cleared away.
        automat->Init();
        Manager()->DeleteObject(titanium);
    }

    // A refused order is shown to the player.
    Messages();
    // The last titanium was deleted at the end of the loop, so this order must be refused.
    Press(factory, EVENT_OBJECT_FACTORYwa);
    EXPECT_NE(Messages().find(Text(ERR_FACTORY_NO_TITANIUM)), std::string::npos);
}

TEST_F(AutoFactoryTest, AFullObjectTableOpensTheWallsAgainOnTheTitanium)
{
    CObject* titanium = Titanium();
    automat->SetProgram("extern void object::Handed() { }");
    ASSERT_EQ(automat->StartAction(OBJECT_WHEELEDGRABBER), ERR_OK);
    // The table is filled only now because the order and its titanium need to be in place first.
    // The robot is not made before the walls have closed, so it is the robot that finds no room.
    EXPECT_NE(Until(AFP_CLOSE_T), -1.0f);
    FillRegistry();
    Messages();
    EXPECT_NE(Until(AFP_OPEN_T), -1.0f);
    EXPECT_NE(Messages().find(Text(ERR_TOO_MANY_OBJECTS)), std::string::npos);
    // Unlocked again, so the titanium can be carried away or used for another order.
    EXPECT_FALSE(titanium->GetLock());
    EXPECT_EQ(sound.envelopes.back().oper, SOUND_NEXT_STOP);  // the production sound fades
    EXPECT_TRUE(automat->GetBusy());
    // The usual 2 s to open and 3 s to sink, with a tick for each of the two phases.
    EXPECT_NEAR(Until(AFP_WAIT), 5.0f, 2.0f * TICK);
    EXPECT_FALSE(automat->GetBusy());
    EXPECT_TRUE(All(OBJECT_WHEELEDGRABBER).empty());
    EXPECT_EQ(All(OBJECT_TITANIUM).size(), 1u);  // it stays on the floor
}

TEST_F(AutoFactoryTest, ARobotDestroyedBeforeTheEndGetsNoProgramAndNothingBreaks)
{
    // The text stays with the factory for all three rounds, so each time there is a program to
    // hand over and no robot to take it.
    automat->SetProgram("extern void object::Handed() { }");
    for (int phase : { AFP_BUILD, AFP_OPEN_T, AFP_OPEN_S })
    {
        SCOPED_TRACE(phase);
        Titanium();
        ASSERT_EQ(automat->StartAction(OBJECT_WHEELEDGRABBER), ERR_OK);
        EXPECT_NE(Until(phase), -1.0f);
        // Half a second is shorter than any of the three phases, of 15, 2 and 3 s, so the robot
        // goes in the middle of the one named.
        Run({ factory }, 0.5f);
        ASSERT_EQ(All(OBJECT_WHEELEDGRABBER).size(), 1u);
        Manager()->DeleteObject(All(OBJECT_WHEELEDGRABBER)[0]);
        EXPECT_NE(Until(AFP_WAIT), -1.0f);
        EXPECT_FALSE(automat->GetBusy());
        // The titanium is used up even if the robot was lost at the start of the making.
        EXPECT_TRUE(All(OBJECT_TITANIUM).empty());
    }
}

TEST_F(AutoFactoryTest, TitaniumGoneDuringTheMakingLeavesTheRobot)
{
    CObject* titanium = Titanium();
    ASSERT_EQ(automat->StartAction(OBJECT_WHEELEDGRABBER), ERR_OK);
    EXPECT_NE(Until(AFP_BUILD), -1.0f);
    // 3 s of the 15 are done, so the factory still has to shrink the titanium and remove it at the
    // end, and finds it gone.
    Run({ factory }, 3.0f);
    Manager()->DeleteObject(titanium);
    EXPECT_NE(Until(AFP_WAIT), -1.0f);
    ASSERT_EQ(All(OBJECT_WHEELEDGRABBER).size(), 1u);
    // The robot is unlocked at the end of the making whether or not the titanium is still there.
    EXPECT_FALSE(All(OBJECT_WHEELEDGRABBER)[0]->GetLock());
}

TEST_F(AutoFactoryTest, AFactorySavedDuringProductionFinishesTheRobotOfTheSave)
{
    const struct
    {
        const char* name;
        float made;  // seconds of the making before the save
    } cases[] = {
        { "saved in the frame the robot is made", 0.0f },
        { "saved five seconds into the making", 5.0f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // This deletes the factory of SetUp or of the case before, so both members are set anew
        // right below.
        f.main->DeleteAllObjects();
        factory = Make(OBJECT_BOTFACTORY);
        automat = dynamic_cast<CAutoFactory*>(factory->GetAuto());
        ASSERT_NE(automat, nullptr);
        Titanium();
        ASSERT_EQ(automat->StartAction(OBJECT_TRACKEDSHOOTER), ERR_OK);
        EXPECT_NE(Until(AFP_BUILD), -1.0f);
        Run({ factory }, c.made);
        ASSERT_EQ(All(OBJECT_TRACKEDSHOOTER).size(), 1u);
        std::vector<std::string> lines;
        // The order matters: the lines are read back in the same order, so loaded[2] is the robot.
        // They are all taken before the world is deleted.
        for (CObject* object : { factory, All(OBJECT_TITANIUM)[0], All(OBJECT_TRACKEDSHOOTER)[0] })
            lines.push_back(SavedLine(object));
        f.main->DeleteAllObjects();

        std::vector<CObject*> loaded;
        for (size_t i = 0; i < lines.size(); ++i)
            loaded.push_back(f.main->IOReadObject(lines[i].c_str(), "", static_cast<int>(i)));
        ASSERT_NE(loaded[0], nullptr);
        // The members must point at the loaded factory, because Until and Frame below would
        // otherwise run the deleted one.
        factory = loaded[0];
        automat = dynamic_cast<CAutoFactory*>(factory->GetAuto());
        ASSERT_NE(automat, nullptr);
        EXPECT_EQ(automat->GetPhase(), AFP_BUILD);
        EXPECT_EQ(automat->GetOrder(), OBJECT_TRACKEDSHOOTER);
        EXPECT_TRUE(loaded[2]->GetLock()) << "as it was saved";

        // A frame may take no time: the making's first moment comes again.
        Frame({ factory }, 0.0f);
        // The progress comes from the save and does not start again: after 5 s of the making, 10 s
        // are left.
        EXPECT_NEAR(Until(AFP_OPEN_T), 15.0f - c.made, TICK);
        // The loaded factory has to find the saved robot and go on with it. Making its own would
        // leave two.
        EXPECT_EQ(All(OBJECT_TRACKEDSHOOTER).size(), 1u) << "no second robot";
        EXPECT_FALSE(loaded[2]->GetLock());
        EXPECT_TRUE(All(OBJECT_TITANIUM).empty());
    }
}

TEST_F(AutoFactoryTest, ASavedLineMayOnlyOrderARobotItBuilds)
{
    const struct
    {
        const char* line;
        bool read;
    } rows[] = {
        { " aExist=1 aType=121 aPhase=4 aProgress=0.5", true },
        { " aExist=1 aType=33 aPhase=4 aProgress=0.5", false },
        { " aExist=1 aType=5 aPhase=2", false },
        { " aExist=1 aType=121 aPhase=9", false },
        { " aExist=1 aType=121 aPhase=1 aBusy=1", false },
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.line);
        // Clears what the accepted line has set, so that AFP_WAIT after a refused line is not left
        // over from an earlier row.
        automat->Init();
        EXPECT_EQ(automat->Read(row.line), row.read);
        // aPhase=4 is read back as AFP_BUILD. A refused line changes nothing, even if only one of
        // its values is wrong.
        EXPECT_EQ(automat->GetPhase(), row.read ? AFP_BUILD : AFP_WAIT);
        // False in each row: the accepted line has no aBusy, and the line with aBusy=1 is refused
        // as a whole.
        EXPECT_EQ(automat->GetBusy(), false);
    }
}

TEST_F(AutoFactoryTest, DeletingTheFactoryWhileItWorksTakesTheTitaniumAndTheUnfinishedRobot)
{
    Titanium();
    ASSERT_EQ(automat->StartAction(OBJECT_WHEELEDGRABBER), ERR_OK);
    // The making has to be under way, since only then do both the titanium and the robot exist
    // inside the factory.
    EXPECT_NE(Until(AFP_BUILD), -1.0f);
    // factory and automat point to nothing from here on, so only the lists of objects are asked.
    Manager()->DeleteObject(factory);
    EXPECT_TRUE(All(OBJECT_TITANIUM).empty());
    EXPECT_TRUE(All(OBJECT_WHEELEDGRABBER).empty());
}

} // namespace
