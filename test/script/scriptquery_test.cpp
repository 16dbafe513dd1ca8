// The built-ins that query the world: what radar, search and detect find in a small world and
// what they leave out, directions, distances and the ground's height, the objects of the
// registry, and what the mission allows and the scene gives.
#include "script_fixture.h"

#include "graphics/engine/water.h"

#include <cmath>

namespace
{

class ScriptQueryTest : public ScriptTest
{
protected:
    //! What the body notes, run to its end by \a robot; the program must end without error
    std::vector<float> Noted(CObject* robot, const std::string& body)
    {
        Notes().clear();
        CScript* program = Program(robot, Body(body));
        EXPECT_TRUE(program->GetCompile()) << body;
        EXPECT_TRUE(RunToEnd(program, robot, 2.0f)) << body;
        EXPECT_EQ(program->GetError(), 0) << body;
        return Notes();
    }

    //! The id of the object \a expression gives the robot's program; -1 for null
    float FoundId(CObject* robot, const std::string& declarations, const std::string& expression)
    {
        std::vector<float> noted =
            Noted(robot, declarations + " object o = " + expression + "; if (o == null) note(-1); else note(o.id);");
        return noted.size() == 1 ? noted[0] : -2.0f;
    }

    //! A fresh world for the next case: the programs go before their robots
    void ClearWorld()
    {
        programs.clear();
        f.main->DeleteAllObjects();
        particles->FlushParticle();
    }

    static float Id(CObject* object) { return object != nullptr ? static_cast<float>(object->GetID()) : -1.0f; }
};

const float NONE = -1.0f;

TEST_F(ScriptQueryTest, RadarAndSearchFindByTypeDistanceAndConeAndLeaveOutWhatTheyMust)
{
    // The robot at the origin faces +x; one script unit is 4 m.
    CObject* self = Robot(OBJECT_WHEELEDGRABBER);
    CObject* ahead = Item(OBJECT_TITANIUM, Math::Vector(20.0f, 0.0f, 0.0f));    // 5 units ahead
    CObject* behind = Item(OBJECT_TITANIUM, Math::Vector(-40.0f, 0.0f, 0.0f));  // 10 units behind
    CObject* other = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(80.0f, 0.0f, 0.0f));
    // Nearer titanium that radar never finds: carried, locked, waiting to be woken
    CObject* carried = Item(OBJECT_TITANIUM, Math::Vector(8.0f, 0.0f, 0.0f));
    carried->SetTruck(other);
    Item(OBJECT_TITANIUM, Math::Vector(4.0f, 0.0f, 0.0f))->SetLock(true);
    CObject* sleeping = Item(OBJECT_TITANIUM, Math::Vector(12.0f, 0.0f, 0.0f));
    sleeping->SetProxyActivate(true);
    // Kinds found as their first kind: a scrap 10 units to the left, a barrier 15 to the right
    CObject* scrap = Item(OBJECT_SCRAP4, Math::Vector(0.0f, 0.0f, 40.0f));
    CObject* barrier = Item(OBJECT_BARRIER3, Math::Vector(0.0f, 0.0f, -60.0f));
    CObject* controller = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(-8.0f, 0.0f, 0.0f), 0.0f,
                                                                             OBJECT_MISSIONCONTROLLER);
    ASSERT_NE(controller, nullptr);
    CObject* flyer = Robot(OBJECT_WINGEDGRABBER, Math::Vector(0.0f, 0.0f, 100.0f));
    Airborne(flyer, 40.0f);

    const std::string lists = "int near[] = (Barrier, Scrap); int none[]; point west(-9, 0); point south(0, -14);";
    struct Case
    {
        const char* expression;
        CObject* found;
    };
    const Case cases[] = {
        { "radar(Titanium)", ahead },
        { "radar()", ahead },
        { "radar(Titanium, 0, 360, 0, 1000, -1)", behind },
        { "radar(Titanium, 0, 360, 0, 1000, 0)", ahead },
        { "radar(Titanium, 180, 90)", behind },
        // A cone of no width finds only what lies on its axis
        { "radar(Titanium, 0, 0)", ahead },
        { "radar(Scrap, 0, 0)", nullptr },
        // Programs count angles the other way round from the world: +90 is toward +z
        { "radar(Scrap, 90, 10)", scrap },
        { "radar(Scrap, -90, 10)", nullptr },
        // Both ends of the distances are in
        { "radar(Titanium, 0, 360, 5, 10)", ahead },
        { "radar(Titanium, 0, 360, 6, 10)", behind },
        { "radar(Titanium, 0, 360, 6, 9.9)", nullptr },
        { "radar(Scrap)", scrap },
        { "radar(Barrier)", barrier },
        { "radar(near)", scrap },
        { "radar(none)", nullptr },
        { "radar(WheeledGrabber)", other },
        { "radar(213)", nullptr },
        { "radar(WingedGrabber, 0, 360, 0, 1000, 1, FilterOnlyLanding)", nullptr },
        { "radar(WingedGrabber, 0, 360, 0, 1000, 1, FilterOnlyFliying)", flyer },
        { "radar(Titanium, 0, 360, 0, 1000, 1, FilterOnlyFliying)", ahead },
        // search: the first of the registry, or the nearest to a position; it keeps the robot
        // itself, the mission controller and what waits to be woken
        { "search(Titanium)", ahead },
        { "search(WheeledGrabber)", self },
        { "search(213)", controller },
        { "search(Titanium, 2.2, 0)", sleeping },
        { "search(Titanium, west)", behind },
        { "search(near, south)", barrier },
    };
    for (const Case& c : cases)
        EXPECT_EQ(FoundId(self, lists, c.expression), Id(c.found)) << c.expression;
}

TEST_F(ScriptQueryTest, DetectSeesWithinTwentyUnitsAndItsRayPointsStraightAhead)
{
    struct Case
    {
        const char* what;
        Math::Vector at;
        bool detected;
        Gfx::ParticleType spark;  // what the ray's end shows on the object it points at
    };
    // The ray points at no object: no spark
    const Gfx::ParticleType NO_SPARK = static_cast<Gfx::ParticleType>(0);
    const float unit = 4.0f;
    const float off20 = 20.0f * Math::PI / 180.0f;
    const float off30 = 30.0f * Math::PI / 180.0f;
    const Case cases[] = {
        { "15 units ahead", Math::Vector(15.0f * unit, 0.0f, 0.0f), true, Gfx::PARTI_4 },
        { "25 units ahead: seen by the ray only", Math::Vector(25.0f * unit, 0.0f, 0.0f), false, Gfx::PARTI_89 },
        { "20 degrees aside", Math::Vector(40.0f * std::cos(off20), 0.0f, -40.0f * std::sin(off20)), true, NO_SPARK },
        { "30 degrees aside", Math::Vector(40.0f * std::cos(off30), 0.0f, 40.0f * std::sin(off30)), false, NO_SPARK },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        CObject* robot = Robot(OBJECT_WHEELEDSNIFFER);
        CObject* ore = Item(OBJECT_TITANIUMORE, c.at);
        EXPECT_EQ(Noted(robot, "note(detect(TitaniumOre)); note(detect(UraniumOre));"),
                  (std::vector<float>{ c.detected ? 1.0f : 0.0f, 0.0f }));
        if (c.spark != NO_SPARK)
        {
            std::vector<Gfx::Particle> sparks = Live(c.spark);
            ASSERT_FALSE(sparks.empty());
            EXPECT_LT(Math::DistanceProjected(sparks[0].pos, ore->GetPosition(0)), 2.0f);
        }
        else
        {
            EXPECT_TRUE(Live(Gfx::PARTI_4).empty() && Live(Gfx::PARTI_89).empty());
        }
        ClearWorld();
    }
}

TEST_F(ScriptQueryTest, DirectionsDistancesAndTheGroundsHeight)
{
    Flat(8.0f);
    water->SetLevel(4.0f);
    struct Case
    {
        float heading;  // the robot's Y angle
        const char* expression;
        float value;
    };
    const float quarter = Math::PI / 2.0f;
    const Case cases[] = {
        { 0.0f, "direction(10, 0)", 0.0f },
        { 0.0f, "direction(0, 10)", 90.0f },
        { 0.0f, "direction(0, -10)", -90.0f },
        { 0.0f, "direction(-10, 0)", -180.0f },
        { 0.0f, "direction(0, 0)", 0.0f },  // the robot's own place lies at bearing 0
        { quarter, "direction(0, -10)", 0.0f },
        { quarter, "direction(10, 0)", 90.0f },
        { 0.0f, "distance(a, b)", 13.0f },
        { 0.0f, "distance2d(a, b)", 5.0f },
        { 0.0f, "distance(0, 0, 3, 4)", 5.0f },
        // The ground 8 m up, the water 4 m: the height above the water, in units
        { 0.0f, "topo(3, 4)", 1.0f },
    };
    for (const Case& c : cases)
    {
        CObject* robot = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(), c.heading);
        std::vector<float> noted =
            Noted(robot, std::string("point a(1, 2, 3); point b(4, 6, 15); note(") + c.expression + ");");
        ASSERT_EQ(noted.size(), 1u) << c.expression;
        EXPECT_NEAR(noted[0], c.value, 1e-4f) << c.expression;
        ClearWorld();
    }
}

TEST_F(ScriptQueryTest, SpaceAndFlatGroundLookAtTheGroundAndWhatStandsOnIt)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    // A post 5 units east: an obstacle of a known size (its sphere of radius 2)
    Obstacle(Math::Vector(20.0f, 0.0f, 0.0f), 2.0f);

    // The first free place from the robot: the first ring, 10 away, at angle 0, on the ground
    std::vector<float> noted = Noted(robot, "point s = space(); note(s.x); note(s.y); note(s.z); "
                                            "point t = space(0, 0, 3, 3, 2); note(t.x); note(t.y);");
    ASSERT_EQ(noted.size(), 5u);
    EXPECT_NEAR(noted[0], 10.0f, 1e-4f);
    EXPECT_NEAR(noted[1], 0.0f, 1e-4f);
    EXPECT_NEAR(noted[2], 0.0f, 1e-4f);
    // At 3 units, the place at angle 0 has less than 2 units of room before the post: the next
    // one along the ring
    EXPECT_LT(noted[3], 3.0f);
    EXPECT_NEAR(std::hypot(noted[3], noted[4]), 3.0f, 1e-3f);

    // The flat ground up to the post, and up to the radius asked for
    noted = Noted(robot, "note(flatground(0, 0, 100)); note(flatground(0, 0, 2)); note(flatground(5, 0, 10));");
    ASSERT_EQ(noted.size(), 3u);
    EXPECT_NEAR(noted[0], (std::sqrt(20.0f * 20.0f + 1.0f) - 2.0f) / 4.0f, 1e-3f) << "to the post's sphere";
    EXPECT_NEAR(noted[1], 2.0f, 0.3f);
    EXPECT_EQ(noted[2], 0.0f) << "on the post itself";

    // On a steep slope no place is free and no ground flat: space gives its centre back
    programs.clear();
    f.main->DeleteAllObjects();
    Slope(0.5f, 160.0f);
    robot = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(0.0f, 160.0f, 0.0f));
    noted = Noted(robot, "point s = space(0, 0); note(s.x); note(s.y); note(flatground(0, 0, 10));");
    EXPECT_EQ(noted, (std::vector<float>{ 0, 0, 0 }));
}

TEST_F(ScriptQueryTest, TheRegistryTheMissionAndTheScenesValues)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    CObject* ore = Item(OBJECT_URANIUMORE, Math::Vector(40.0f, 0.0f, 0.0f));
    robot->SetCmdLine(2, 7.5f);
    g_build = BUILD_DERRICK | BUILD_NUCLEAR;
    g_researchDone = RESEARCH_TANK;
    f.main->SetMovieLock(true);

    EXPECT_EQ(FoundId(robot, "", "retobject(0)"), Id(robot));
    EXPECT_EQ(FoundId(robot, "", "retobject(1)"), Id(robot->GetPower())) << "the registry's order";
    EXPECT_EQ(FoundId(robot, "", "retobject(-1)"), NONE);
    EXPECT_EQ(FoundId(robot, "", "retobject(400)"), NONE);
    EXPECT_EQ(FoundId(robot, "", "retobjectbyid(" + std::to_string(ore->GetID()) + ")"), Id(ore));
    EXPECT_EQ(FoundId(robot, "", "retobjectbyid(99999)"), NONE);

    const float bits = static_cast<float>(BUILD_DERRICK | BUILD_NUCLEAR);
    std::vector<float> noted =
        Noted(robot, "note(getbuild()); note(getresearchdone()); note(ismovie()); "
                     "note(cmdline(2)); note(cmdline(3)); note(cmdline(20)); "
                     "if (canbuild(Derrick)) note(1); if (!canbuild(NuclearPlant)) note(2); "
                     "if (!canbuild(Converter)) note(3); if (!canbuild(Titanium)) note(4);");
    ASSERT_EQ(noted.size(), 10u);
    EXPECT_EQ(noted[0], bits);
    EXPECT_EQ(noted[1], static_cast<float>(RESEARCH_TANK));
    EXPECT_EQ(noted[2], 1.0f);
    EXPECT_EQ(noted[3], 7.5f);
    EXPECT_TRUE(std::isnan(noted[4])) << "a value the scene never gave is not a number";
    EXPECT_EQ(noted[5], 0.0f) << "beyond the twenty values";
    // The nuclear plant is allowed but not researched
    EXPECT_EQ(std::vector<float>(noted.begin() + 6, noted.end()), (std::vector<float>{ 1, 2, 3, 4 }));
    f.main->SetMovieLock(false);
    g_build = 0;
    g_researchDone = 0;
}

TEST_F(ScriptQueryTest, ANumberThatIsNotFiniteNeverReachesTheWorld)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    for (const char* statement : { "radar(Titanium, nan);", "search(Titanium, nan, 0);", "float d = distance(0, nan, 1, 1);",
                                   "float d = direction(1, nan);", "float h = topo(nan, 0);", "object o = retobject(nan);",
                                   "float c = cmdline(nan);", "point s = space(0, 0, 1, nan);", "float r = flatground(0, 0, nan);" })
    {
        CScript* program = Program(robot, Body(statement));
        ASSERT_TRUE(program->GetCompile()) << statement;
        EXPECT_TRUE(RunToEnd(program, robot, 1.0f));
        EXPECT_EQ(program->GetError(), TeskErrNan) << statement;
    }
}

} // namespace
