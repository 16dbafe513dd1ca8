// The building builder: the parts and spheres the automations and collisions rely on, the
// energy of the power buildings, their private models, and where a building stands.
#include "build_fixture.h"

namespace
{

using BuildingBuildTest = BuildTest;

TEST_F(BuildingBuildTest, BuildingsHaveTheirPartsSpheresAndShadows)
{
    const struct
    {
        ObjectType type;
        // Counts part 0, the building itself. The space ship has 1 + 8 struts + part 9 + 8 first
        // feet + 8 second feet = 26.
        int parts;
        int spheres;
        float shadowRadius;  // 0: none
    } cases[] = {
        {OBJECT_PORTICO, 12, 11, 50},      {OBJECT_SPACESHIP, 26, 17, 60},     {OBJECT_DERRICK, 2, 5, 10},
        {OBJECT_BOTFACTORY, 19, 37, 24},   {OBJECT_POWERSTATION, 1, 2, 0},     {OBJECT_CONVERTER, 4, 4, 0},
        {OBJECT_REPAIRCENTER, 2, 4, 0},    {OBJECT_DEFENSETOWER, 3, 4, 6},     {OBJECT_ALIENNEST, 1, 0, 4},
        {OBJECT_RESEARCHCENTER, 3, 3, 12}, {OBJECT_RADARSTATION, 4, 2, 8},     {OBJECT_POWERPLANT, 1, 3, 6},
        {OBJECT_AUTOLAB, 6, 5, 7},         {OBJECT_NUCLEARPLANT, 2, 3, 21},    {OBJECT_STARTAREA, 1, 0, 0},
        {OBJECT_GOALAREA, 1, 0, 0},        {OBJECT_EXCHANGEPOST, 8, 2, 8},     {OBJECT_POWERCAPTOR, 1, 10, 21},
        {OBJECT_TARGET1, 1, 16, 22.5f},    {OBJECT_TARGET2, 1, 0, 0},          {OBJECT_VAULT, 3, 1, 23},
        {OBJECT_HOUSTON, 3, 16, 0},        {OBJECT_DESTROYER, 2, 4, 19},
    };
    // Gives each building a place number of its own, since the earlier ones are still standing
    // when the next is built.
    int place = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        CObject* building = Build(c.type, FlatPlace(place++));
        EXPECT_EQ(building->GetTotalPart(), c.parts);
        EXPECT_EQ(building->GetCrashSphereTotal(), c.spheres);
        // The shadow is looked up through the rank of part 0. A building without one is expected
        // to answer 0, so the same check serves both kinds.
        EXPECT_FLOAT_EQ(f.engine.GetObjectShadowRadius(building->GetObjectRank(0)), c.shadowRadius);
    }
}

TEST_F(BuildingBuildTest, TheFactoryLeavesRoomForThreeMoreSpheres)
{
    CObject* factory = Build(OBJECT_BOTFACTORY, FlatPlace(0));
    // The factory comes with 37 spheres, as in the table above, so these three bring it to 40. The
    // next one must be refused with -1; a sphere added to the factory's own set would use up one
    // of the three.
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(factory->CreateCrashSphere(Math::Vector(), 1.0f, static_cast<Sound>(1)), -1);
    EXPECT_EQ(factory->CreateCrashSphere(Math::Vector(), 1.0f, static_cast<Sound>(1)), -1);
}

TEST_F(BuildingBuildTest, TheSpaceShipsSecondFeetAreTheMirrorImageOfTheFirst)
{
    CObject* ship = Build(OBJECT_SPACESHIP, FlatPlace(0));
    // Strut 1 + i carries feet 10 + i and 18 + i: the first pass checks parts 1, 10 and 18, the
    // last 8, 17 and 25. Part 9 lies between the two ranges and is checked on its own after the
    // loop.
    for (int i = 0; i < 8; ++i)
    {
        EXPECT_TRUE(DrawsModel(ship, 1 + i, "base2.mod"));
        EXPECT_TRUE(DrawsModel(ship, 10 + i, "base4.mod"));
        EXPECT_TRUE(DrawsModel(ship, 18 + i, "base4.mod", true));
        // Descendants are numbered from 0 under their parent, and the first foot is expected to
        // come before its mirrored twin.
        EXPECT_EQ(ship->SearchDescendant(1 + i, 0), 10 + i) << "both feet hang from their strut";
        EXPECT_EQ(ship->SearchDescendant(1 + i, 1), 18 + i);
    }
    EXPECT_TRUE(Near(ship->GetPosition(1), Math::Vector(27.8f, 30, 0)));
    EXPECT_TRUE(DrawsModel(ship, 9, "base3.mod"));
}

TEST_F(BuildingBuildTest, PowerBuildingsKeepTheirChargeAsGivenOnAModelOfTheirOwn)
{
    int place = 0;
    for (ObjectType type : {OBJECT_POWERSTATION, OBJECT_POWERPLANT})
    {
        SCOPED_TRACE(type);
        CObject* first = Build(type, FlatPlace(place++), 0, 0, 1, 0, 2.5f);
        CObject* second = Build(type, FlatPlace(place++), 0, 0, 1, 0, 0.25f);
        // Compared exactly: 2.5 and 0.25 have exact float values, so any clamping or scaling on
        // the way would show.
        EXPECT_EQ(first->GetEnergy(), 2.5f) << "a charge above 1 is kept";
        EXPECT_EQ(second->GetEnergy(), 0.25f);
        const int a = f.engine.GetObjectBaseRank(first->GetObjectRank(0));
        const int b = f.engine.GetObjectBaseRank(second->GetObjectRank(0));
        // Without this, a failed lookup of the first model would still differ from a valid second
        // one and pass the next check.
        EXPECT_NE(a, -1);
        EXPECT_NE(a, b) << "each re-maps its own gauge";
    }
}

TEST_F(BuildingBuildTest, ABuildingStandsOnTheSlopeUprightAndTheSecondTargetFloats)
{
    // On the slope at x = 800 the ground is at 20 + 400.
    CObject* converter = Build(OBJECT_CONVERTER, Math::Vector(800, -30, 0), 0, 2);
    // The ground at 420 plus the height of 2 passed to Build. The -30 in the position plays no
    // part in the result.
    EXPECT_FLOAT_EQ(converter->GetPosition(0).y, 422);
    EXPECT_EQ(converter->GetAngleX(0), 0.0f) << "buildings are not tilted";
    EXPECT_EQ(converter->GetAngleZ(0), 0.0f);
    EXPECT_FLOAT_EQ(Terrain()->GetBuildingFactor(Math::Vector(800, 0, 0)), 0.5f) << "its ground is flattened";

    EXPECT_FLOAT_EQ(Build(OBJECT_TARGET2, FlatPlace(0))->GetPosition(0).y, GROUND + 75);
    // The extra height adds to the floating one: 75 + 5 = 80.
    EXPECT_FLOAT_EQ(Build(OBJECT_TARGET2, FlatPlace(1), 0, 5)->GetPosition(0).y, GROUND + 80);
}

TEST_F(BuildingBuildTest, TheFirstTargetsSpheresAreOneAndAHalfTimesTheirSize)
{
    CObject* target = Build(OBJECT_TARGET1, FlatPlace(0));
    const std::vector<StoredSphere> spheres = StoredCrashSpheres(target);
    // Must hold before front() and back() are called, which are undefined on an empty vector.
    ASSERT_EQ(spheres.size(), 16u);
    // A radius of 3 becomes 4.5 and, for the last sphere, 8 becomes 12. The centre's height stays
    // 64; scaled, it would be 96.
    EXPECT_FLOAT_EQ(spheres.front().radius, 4.5f);
    EXPECT_TRUE(Near(spheres.front().centre, Math::Vector(0, 64, 0))) << "centres are not scaled";
    EXPECT_FLOAT_EQ(spheres.back().radius, 12.0f);
}

TEST_F(BuildingBuildTest, PartsTheAutomationsMoveHaveTheirNumbersAndParents)
{
    // A few chains the automations follow: the gun on the turret, the antenna on its mount, the
    // flaps on the exchange post's arms, the gantry's arms.
    const struct
    {
        ObjectType type;
        int part;
        int parent;
        const char* model;
    } cases[] = {
        {OBJECT_DEFENSETOWER, 2, 1, "roller3c.mod"}, {OBJECT_RESEARCHCENTER, 2, 1, "search3.mod"},
        {OBJECT_RADARSTATION, 3, 2, "radar4.mod"},   {OBJECT_EXCHANGEPOST, 7, 6, "radar4.mod"},
        {OBJECT_EXCHANGEPOST, 6, 1, "info3.mod"},    {OBJECT_PORTICO, 4, 3, "portico5.mod"},
        {OBJECT_PORTICO, 7, 6, "portico5.mod"},      {OBJECT_AUTOLAB, 5, 2, "labo4.mod"},
        {OBJECT_HOUSTON, 2, 1, "huston3.mod"},
    };
    int place = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.type) + " part " + std::to_string(c.part));
        CObject* building = Build(c.type, FlatPlace(place++));
        EXPECT_TRUE(DrawsModel(building, c.part, c.model));
        bool found = false;
        // Walks the children of the parent until -1 ends the list. The part may be any of them, so
        // the order in which siblings were attached does not matter here.
        for (int k = 0, child; (child = building->SearchDescendant(c.parent, k)) != -1; ++k)
            found = found || child == c.part;
        EXPECT_TRUE(found) << "hangs from part " << c.parent;
    }
}

} // namespace
