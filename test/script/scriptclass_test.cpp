// The methods of the classes "object" and "point": orders given to buildings that stand, that
// are gone, that are of another kind and that have lost their automation, and points built with
// two or three coordinates.
#include "script_fixture.h"

#include "object/auto/autobase.h"
#include "object/auto/autofactory.h"
#include "object/brain.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace
{

//! An automation that keeps the orders it is given and answers them with one code
class OrderedAuto : public CAuto
{
public:
    OrderedAuto(CObject* object, Error answer, bool busy) : CAuto(object), m_answer(answer), m_busy(busy) {}
    Error StartAction(int param) override
    {
        // Noted before answering, so an order that is then refused still counts as received.
        orders.push_back(param);
        return m_answer;
    }
    // Fixed at construction: taking an order does not make the building busy.
    bool GetBusy() override { return m_busy; }

    std::vector<int> orders;

private:
    Error m_answer;
    bool m_busy;
};

// Real buildings get an OrderedAuto in place of their own automation, so a test can choose the
// answer a script receives and afterwards read which orders came through. Tests that need the real
// behaviour of a factory or a ship create the building directly instead.
class ScriptClassTest : public ScriptTest
{
protected:
    //! A building of the type whose automation answers every order with \a answer
    CObject* Building(ObjectType type, Math::Vector pos, Error answer = ERR_OK, bool busy = false)
    {
        CObject* building = CObjectManager::GetInstancePointer()->CreateObject(pos, 0.0f, type, 1.0f);
        EXPECT_NE(building, nullptr) << type;
        // An ASSERT cannot be used in a function that returns a value, so the failure is noted
        // above and the null handed back by hand.
        if (building == nullptr)
            return nullptr;
        // The automation that came with the building is deleted here, because the test's own takes
        // its place.
        delete building->GetAuto();
        automations[building->GetID()] = new OrderedAuto(building, answer, busy);
        building->SetAuto(automations[building->GetID()]);
        return building;
    }

    //! A space ship whose automation is no ship's
    CObject* ShipOf(Math::Vector pos) { return Building(OBJECT_SPACESHIP, pos); }

    //! The orders a building's automation was given
    std::vector<int> Orders(CObject* building) { return automations[building->GetID()]->orders; }

    std::map<int, OrderedAuto*> automations;  // owned by their buildings
};

// All rows share one robot and one set of buildings, so the orders add up over the whole table and
// are compared once at the end.
TEST_F(ScriptClassTest, BuildingsTakeTheirOrdersAndAnOrderFailsOnTheWrongOneAGoneOneAndAWreck)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    CObject* destroyer = Building(OBJECT_DESTROYER, Math::Vector(40.0f, 0.0f, 0.0f));
    // Both busy and refusing, so that one building serves the row for "busy" and those for a
    // refusal.
    CObject* empty = Building(OBJECT_DESTROYER, Math::Vector(-40.0f, 0.0f, 0.0f), ERR_DESTROY_NOTHING, true);
    CObject* research = Building(OBJECT_RESEARCHCENTER, Math::Vector(0.0f, 0.0f, 60.0f));
    CObject* lab = Building(OBJECT_AUTOLAB, Math::Vector(0.0f, 0.0f, -60.0f));
    CObject* wreck = Building(OBJECT_DESTROYER, Math::Vector(80.0f, 0.0f, 80.0f));
    // The wreck is still found by its identifier, yet an order to it ends in ERR_GENERIC.
    wreck->Simplify();
    // Buildings whose views a program keeps after deleting them
    std::vector<std::string> gone;
    // Three are needed, since each row that uses one deletes it: number 0 is the research center,
    // 1 and 2 are destroyers. They stand at z = 0, 20 and 40, as the size is read before the new
    // entry is added.
    for (ObjectType type : { OBJECT_RESEARCHCENTER, OBJECT_DESTROYER, OBJECT_DESTROYER })
        gone.push_back(std::to_string(Building(type, Math::Vector(-80.0f, 0.0f, 20.0f * gone.size()))->GetID()));
    // Writes the script text that binds o to the building first and deletes the building
    // afterwards; in the other order, there would be nothing left to find.
    auto keptView = [&gone](int i) { return "o = retobjectbyid(" + gone[i] + "); delete(" + gone[i] + "); "; };
    // Only these two may be researched, which is why "ResearchWinged" ends in
    // ERR_BUILD_NOT_ALLOWED although it is put to the right kind of building.
    g_researchEnable = RESEARCH_TANK | RESEARCH_iPAW;

    auto id = [](CObject* object) { return std::to_string(object->GetID()); };
    struct Case
    {
        std::string call;  // on the object o
        int error;         // the program's error; 0 when it went on and noted the value
        float value;
    };
    // An o never assigned and an o whose object was deleted are told apart: the first gives
    // TeskErrNull, the second ERR_GENERIC. Where an error is expected, the call sits inside note()
    // or before any note, so nothing may be noted.
    const Case cases[] = {
        { "o = retobjectbyid(" + id(destroyer) + "); note(o.destroy());", 0, 0.0f },
        { "o = retobjectbyid(" + id(destroyer) + "); if (!o.busy()) note(0);", 0, 0.0f },
        { "o = retobjectbyid(" + id(empty) + "); if (o.busy()) note(1);", 0, 1.0f },
        // A building's refusal ends the program, whatever its error mode
        { "errmode(0); o = retobjectbyid(" + id(empty) + "); note(o.destroy());", ERR_DESTROY_NOTHING, 0 },
        { "o = retobjectbyid(" + id(research) + "); note(o.destroy());", ERR_WRONG_OBJECT, 0 },
        { "o = retobjectbyid(" + id(wreck) + "); note(o.destroy());", ERR_GENERIC, 0 },
        { "o = retobjectbyid(" + id(research) + "); note(o.research(ResearchTracked));", 0, 0.0f },
        { "o = retobjectbyid(" + id(lab) + "); note(o.research(ResearchLegged));", 0, 0.0f },
        { "o = retobjectbyid(" + id(research) + "); note(o.research(ResearchLegged));", ERR_WRONG_OBJECT, 0 },
        { "o = retobjectbyid(" + id(research) + "); note(o.research(ResearchOrgaShooter));", ERR_WRONG_OBJECT, 0 },
        { "o = retobjectbyid(" + id(lab) + "); note(o.research(ResearchTracked));", ERR_WRONG_OBJECT, 0 },
        { "o = retobjectbyid(" + id(research) + "); note(o.research(ResearchWinged));", ERR_BUILD_NOT_ALLOWED, 0 },
        { "o = retobjectbyid(" + id(research) + "); note(o.research(nan));", TeskErrNan, 0 },
        // The view of an object that is gone
        { keptView(0) + "note(o.research(ResearchTracked));", ERR_GENERIC, 0 },
        { keptView(1) + "bool b = o.busy();", ERR_GENERIC, 0 },
        { keptView(2) + "note(o.destroy());", ERR_GENERIC, 0 },
        { "note(o.destroy());", TeskErrNull, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.call);
        // The notes are shared by all programs, so those of the row before have to go.
        Notes().clear();
        CScript* program = Program(robot, Body("object o; " + c.call));
        ASSERT_TRUE(program->GetCompile());
        ASSERT_TRUE(RunToEnd(program, robot, 1.0f));
        EXPECT_EQ(program->GetError(), c.error);
        // A program that went on noted exactly one value; one that was stopped never reached its
        // note.
        EXPECT_EQ(Notes(), c.error == 0 ? std::vector<float>{ c.value } : std::vector<float>{});
    }
    // One order only, with parameter 0, although another row also asked this building whether it
    // is busy: asking is no order.
    EXPECT_EQ(Orders(destroyer), std::vector<int>{ 0 });
    // The refused order did arrive: the refusal came from the automation and not from a check
    // before it.
    EXPECT_EQ(Orders(empty), std::vector<int>{ 0 });
    // The other researches asked of this building, nan included, were turned down before its
    // automation heard of them.
    EXPECT_EQ(Orders(research), std::vector<int>{ RESEARCH_TANK }) << "only what it may research";
    EXPECT_EQ(Orders(lab), std::vector<int>{ RESEARCH_iPAW });
    // The permissions are global and would otherwise carry over into the tests that follow.
    g_researchEnable = 0;
}

// Here the automation is the real one, so the order is followed up to the finished robot and the
// program in its brain.
TEST_F(ScriptClassTest, AFactoryBuildsTheRobotAProgramOrdersWithTheTextItHandsOver)
{
    // Stands well away from the origin, where the factory is built.
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(-60.0f, 0.0f, 0.0f));
    CObject* factory = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, OBJECT_BOTFACTORY, 1.0f);
    ASSERT_NE(factory, nullptr);
    ASSERT_NE(dynamic_cast<CAutoFactory*>(factory->GetAuto()), nullptr);
    Item(OBJECT_TITANIUM, Math::Vector());  // on its floor

    Notes().clear();
    // The quotes around the handed text are escaped once for C++, so the script sees a plain
    // string as second argument.
    CScript* program = Program(robot, Body("object f = radar(BotFactory); "
                                           "note(f.factory(WheeledGrabber, \"extern void object::Handed() { }\"));"));
    ASSERT_TRUE(RunToEnd(program, robot, 1.0f));
    EXPECT_EQ(program->GetError(), 0);
    // The 0 only means that the order was accepted; the robot is built in the frames that follow.
    EXPECT_EQ(Notes(), std::vector<float>{ 0.0f });
    // Runs until the factory is done, at most 1500 frames, so a factory that never finishes fails
    // the checks below instead of hanging the test.
    for (int i = 0; i < 30 * 50 && factory->GetAuto()->GetBusy(); ++i)
        PhysicsTest::Frame(factory);
    std::vector<CObject*> made = All(OBJECT_WHEELEDGRABBER);
    ASSERT_EQ(made.size(), 2u) << "the robot that ordered, and the one made";
    // The robot that gave the order was created first, so the new one is taken from the second
    // place.
    CObject* handed = made[1];
    // The process number keeps test processes running side by side from writing to the same file.
    const std::string path = ::testing::TempDir() + "factory-handed." + std::to_string(getpid()) + ".txt";
    ASSERT_TRUE(handed->GetBrain()->WriteProgram(0, path.c_str()));
    std::stringstream text;
    // Copies the whole file at once. The temporary stream is closed at the end of this statement,
    // before the file is removed.
    text << std::ifstream(path).rdbuf();
    std::remove(path.c_str());
    EXPECT_NE(text.str().find("Handed"), std::string::npos);
    EXPECT_EQ(handed->GetBrain()->GetProgram(), 0) << "it runs the text handed over";

    // The robot must have been researched; what the factory cannot do ends the program
    CObject* destroyer = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(0, 0, 80), 0.0f, OBJECT_DESTROYER, 1.0f);
    CObject* wrecked = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(80, 0, 80), 0.0f, OBJECT_BOTFACTORY, 1.0f);
    wrecked->Simplify();
    auto on = [](CObject* object) { return "object f = retobjectbyid(" + std::to_string(object->GetID()) + "); "; };
    // Allows the wheeled shooter but not the tracked one. The wheeled one therefore gets past the
    // permission and fails for want of titanium, the only piece having gone into the first robot.
    // The tracked one is refused for the permission, which shows that this is asked first.
    g_researchDone = RESEARCH_CANON;
    struct Case
    {
        std::string body;
        int error;
        const char* log;  // what the log says; null for nothing
    };
    const Case cases[] = {
        { on(factory) + "f.factory(TrackedShooter);", ERR_BUILD_NOT_ALLOWED, nullptr },
        { on(factory) + "f.factory(Titanium);", ERR_BUILD_NOT_ALLOWED, nullptr },
        { on(factory) + "f.factory(WheeledShooter);", ERR_FACTORY_NO_TITANIUM, nullptr },
        { on(destroyer) + "f.factory(WheeledGrabber);", ERR_WRONG_OBJECT, nullptr },
        { on(wrecked) + "f.factory(WheeledGrabber);", ERR_GENERIC, "in object.factory() - automat is nullptr" },
        { on(destroyer) + "delete(f.id); f.factory(WheeledGrabber);", ERR_GENERIC, "in object.factory() - factory is nullptr" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.body);
        // The result is dropped on purpose: it takes away what earlier programs logged, so that
        // the text read after the run belongs to this row.
        f.LogText();
        program = Program(robot, Body(c.body));
        ASSERT_TRUE(RunToEnd(program, robot, 1.0f));
        EXPECT_EQ(program->GetError(), c.error);
        const std::string log = f.LogText();
        // Only rows that name a text are compared with the log.
        if (c.log != nullptr)
        {
            EXPECT_NE(log.find(c.log), std::string::npos) << log;
        }
    }
    // Global as well, and set back for the tests that follow.
    g_researchDone = 0;
}

TEST_F(ScriptClassTest, TheShipTakesOffWhenItsDoorsCanClose)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(0.0f, 0.0f, 100.0f));
    CObject* ship = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, OBJECT_SPACESHIP, 1.0f);
    ASSERT_NE(ship, nullptr);
    // The real automation is required, because the take-off is checked against CAutoBase and its
    // phase is read below.
    CAutoBase* automation = dynamic_cast<CAutoBase*>(ship->GetAuto());
    ASSERT_NE(automation, nullptr);
    // At x = 120, clearly outside the ship at the origin.
    CObject* astronaut = Robot(OBJECT_ME, Math::Vector(120.0f, 0.0f, 0.0f));
    const std::string body = "object s = radar(SpaceShip); note(s.takeoff());";

    // The astronaut outside: refused, and the ship stays
    CScript* program = Program(robot, Body(body));
    ASSERT_TRUE(RunToEnd(program, robot, 1.0f));
    EXPECT_EQ(program->GetError(), ERR_SPACESHIP_ASTRONAUT_OUTSIDE);
    // The take-off locks the view for its film, so an open lock shows that it did not begin.
    EXPECT_FALSE(f.main->GetMovieLock());

    // Close to the ship's centre, so the same program now succeeds.
    astronaut->SetPosition(0, Math::Vector(5.0f, 0.0f, 0.0f));
    Notes().clear();
    program = Program(robot, Body(body));
    ASSERT_TRUE(RunToEnd(program, robot, 1.0f));
    EXPECT_EQ(program->GetError(), 0);
    EXPECT_EQ(Notes(), std::vector<float>{ 0.0f });
    EXPECT_NE(automation->GetPhase(), 1) << "it leaves";
    EXPECT_TRUE(f.main->GetMovieLock());
    // Released by hand, so the last part does not start under the lock of the first ship's
    // departure.
    f.main->SetMovieLock(false);

    // Only the ship's own automation takes off
    ShipOf(Math::Vector(0.0f, 0.0f, -300.0f));
    // The added arguments make radar look all around but no nearer than 60, to pass over the first
    // ship and find the one whose automation is an OrderedAuto.
    program = Program(robot, Body("object s = radar(SpaceShip, 0, 360, 60); note(s.takeoff());"));
    ASSERT_TRUE(RunToEnd(program, robot, 1.0f));
    EXPECT_EQ(program->GetError(), ERR_GENERIC);
}

TEST_F(ScriptClassTest, APointTakesTwoOrThreeFiniteCoordinates)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    Notes().clear();
    // The z of a is never given, so reading it back shows what the two-number form leaves there.
    CScript* program = Program(robot, Body("point a(1, 2); point b(4, 5, 6); "
                                           "note(a.x); note(a.y); note(a.z); note(b.x); note(b.y); note(b.z);"));
    ASSERT_TRUE(RunToEnd(program, robot, 1.0f));
    EXPECT_EQ(program->GetError(), 0);
    // The extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(Notes(), (std::vector<float>{ 1, 2, 0, 4, 5, 6 })) << "two coordinates keep the initial height";

    // One bad coordinate is enough, even with a good one after it.
    program = Program(robot, Body("point e(nan, 1);"));
    ASSERT_TRUE(RunToEnd(program, robot, 1.0f));
    EXPECT_EQ(program->GetError(), TeskErrNan);
}

} // namespace
