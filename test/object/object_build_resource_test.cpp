// The builders of resources, items and flags: charges, private models of the cells, the shape
// groups, what stands on a slope, and the flag's chain of cloth.
#include "build_fixture.h"

namespace
{

using ResourceBuildTest = BuildTest;

// Power outside the range is clamped: -0.5 gives 0 and 2 gives 1, while 0.25 passes unchanged.
// These values are exact in binary, so plain equality is enough.
TEST_F(ResourceBuildTest, ACellsChargeIsItsPowerWithinZeroAndOne)
{
    const struct
    {
        float power;
        float energy;
    } cases[] = {{-0.5f, 0.0f}, {2.0f, 1.0f}, {0.25f, 0.25f}, {1.0f, 1.0f}};
    int place = 0;
    for (const auto& c : cases)
    {
        EXPECT_EQ(Build(OBJECT_POWERCELL, FlatPlace(place++), 0, 0, 1, 0, c.power)->GetEnergy(), c.energy) << c.power;
        EXPECT_EQ(Build(OBJECT_NUCLEARCELL, FlatPlace(place++), 0, 0, 1, 0, c.power)->GetEnergy(), c.energy) << c.power;
    }
    // The capacity is a figure of its own: it is 10 here, while the energy remains a share between
    // 0 and 1.
    EXPECT_EQ(Build(OBJECT_NUCLEARCELL, FlatPlace(place++))->GetCapacity(), 10.0f);
}

TEST_F(ResourceBuildTest, CellsHaveAModelEachWhileOresShareOne)
{
    CObject* cells[] = {Build(OBJECT_POWERCELL, FlatPlace(0)), Build(OBJECT_POWERCELL, FlatPlace(1))};
    EXPECT_NE(f.engine.GetObjectBaseRank(cells[0]->GetObjectRank(0)), f.engine.GetObjectBaseRank(cells[1]->GetObjectRank(0)));
    // Differing from each other is not enough, as the first cell could still be using the model
    // shared under that file name; this rules it out.
    EXPECT_NE(f.engine.GetObjectBaseRank(cells[0]->GetObjectRank(0)), Models()->GetModelBaseObjRank("power.mod", false));

    CObject* ores[] = {Build(OBJECT_TITANIUMORE, FlatPlace(2)), Build(OBJECT_TITANIUMORE, FlatPlace(3))};
    // Both ores are compared with the same named model, so passing twice means that they share it.
    EXPECT_TRUE(DrawsModel(ores[0], 0, "stone.mod"));
    EXPECT_TRUE(DrawsModel(ores[1], 0, "stone.mod"));
    // The power spot draws the second cross, the titanium spot the first.
    EXPECT_TRUE(DrawsModel(Build(OBJECT_POWERSPOT, FlatPlace(4)), 0, "cross2.mod"));
    EXPECT_TRUE(DrawsModel(Build(OBJECT_TITANIUMSPOT, FlatPlace(5)), 0, "cross1.mod"));
}

TEST_F(ResourceBuildTest, EachShapeGroupHasItsSpheresShadowAndHeight)
{
    const struct
    {
        ObjectType type;
        int crashSpheres;
        float crashRadius;
        // Left at zero, and not checked, in the rows without a crash sphere.
        Math::Vector crashCentre;
        float globalRadius;  // 0: not set
        float shadowRadius;  // 0: none
        float aboveGround;
    } cases[] = {
        {OBJECT_TITANIUM, 1, 1, {0, 1, 0}, 1.5f, 1.5f, 0},
        {OBJECT_URANIUMSPOT, 0, 0, {}, 0, 1.5f, 0},
        {OBJECT_WAYPOINT, 0, 0, {}, 0, 1.5f, 0},
        {OBJECT_MINE, 1, 3, {0, 0, 0}, 3, 3, 0},
        {OBJECT_BAG, 1, 4, {0, 0, 0}, 4, 7.5f, -1.4f},  // scaled after its spheres, sunk
        {OBJECT_ALIENEGG, 1, 3, {-1, 2.8f, 0}, 10, 3, 0},
    };
    int place = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.type);
        CObject* item = Build(c.type, FlatPlace(place++));
        EXPECT_FLOAT_EQ(item->GetPosition(0).y, GROUND + c.aboveGround);
        EXPECT_FLOAT_EQ(f.engine.GetObjectShadowRadius(item->GetObjectRank(0)), c.shadowRadius);
        const std::vector<StoredSphere> spheres = StoredCrashSpheres(item);
        // The count has to be settled before spheres[0] is read. Only rows with exactly one sphere
        // have its radius and centre compared, so a type with more would need a wider table.
        ASSERT_EQ(static_cast<int>(spheres.size()), c.crashSpheres);
        if (c.crashSpheres == 1)
        {
            EXPECT_FLOAT_EQ(spheres[0].radius, c.crashRadius);
            EXPECT_TRUE(Near(spheres[0].centre, c.crashCentre));
        }
        Math::Vector centre;
        // Starts at zero so that an object without a global sphere compares equal to the 0 in its
        // row.
        float radius = 0.0f;
        item->GetGlobalSphere(centre, radius);
        EXPECT_FLOAT_EQ(radius, c.globalRadius);
    }
}

// The spot is on the slope on purpose, since on flat ground a missing tilt would prove nothing.
// The height of 10 passed in is ignored too: y stays 40 and does not become 50.
TEST_F(ResourceBuildTest, TheVisitMarkerStaysWhereItIsPutWithNothingElse)
{
    CObject* marker = Build(OBJECT_SHOW, Math::Vector(800, 40, 0), 0.3f, 10, 1, 0, -1);
    EXPECT_TRUE(Near(marker->GetPosition(0), Math::Vector(800, 40, 0))) << "not put on the ground";
    EXPECT_EQ(marker->GetAngleZ(0), 0.0f) << "nor tilted";
    EXPECT_EQ(marker->GetAngleY(0), 0.3f);
    EXPECT_EQ(marker->GetCrashSphereTotal(), 0);
    EXPECT_EQ(f.engine.GetObjectShadowRadius(marker->GetObjectRank(0)), 0.0f);
    EXPECT_EQ(marker->GetAuto(), nullptr);
    EXPECT_TRUE(DrawsModel(marker, 0, "show.mod"));
}

TEST_F(ResourceBuildTest, AnItemMadeOnTheSlopeLiesOnItTilted)
{
    // As a converter makes titanium: directly, with whatever height it passes.
    CObject titanium;
    // The y of 999 must be discarded: the ground at x = 800 is 800 * SLOPE above GROUND, and the
    // item lies there.
    ASSERT_TRUE(titanium.CreateResource(Math::Vector(800, 999, 0), 0, OBJECT_TITANIUM, 1));
    EXPECT_FLOAT_EQ(titanium.GetPosition(0).y, GROUND + 800 * SLOPE);
    // The ground rises along x, so the item leans about z alone and its x angle stays zero.
    EXPECT_NEAR(titanium.GetAngleZ(0), SlopeTiltZ(), 1e-4f);
    EXPECT_NEAR(titanium.GetAngleX(0), 0.0f, 1e-6f);
    // The object is a local variable, so it is taken down by this call and not with delete.
    titanium.DeleteObject(false);
}

// Part 0 is the pole and parts 1 to 4 are the cloth, each a child of the part before it, so
// turning one segment carries along those after it.
TEST_F(ResourceBuildTest, AFlagIsAPoleWithAChainOfFourClothSegments)
{
    CObject* flag = Build(OBJECT_REDFLAG, FlatPlace(0));
    EXPECT_EQ(flag->GetTotalPart(), 5);
    EXPECT_TRUE(DrawsModel(flag, 0, "flag1r.mod"));
    for (int part = 1; part <= 4; ++part)
    {
        EXPECT_TRUE(DrawsModel(flag, part, "flag2r.mod"));
        EXPECT_EQ(flag->SearchDescendant(part - 1, 0), part) << "each hangs from the one before";
        // Positions are relative to the parent: the first segment sits 5 up the pole and 0.15 out,
        // the others 0.79 along the one before. Unturned, the fourth therefore starts at 0.15 + 3
        // * 0.79 = 2.52 from the pole.
        EXPECT_TRUE(Near(flag->GetPosition(part), part == 1 ? Math::Vector(0.15f, 5, 0) : Math::Vector(0.79f, 0, 0)));
    }
    EXPECT_EQ(flag->GetCrashSphereTotal(), 0) << "robots pass through it";
    Math::Vector centre;
    float radius = 0.0f;
    // Called for its effect and not its result: the centre read next is expected in world
    // coordinates, which need the pole's matrix.
    flag->GetWorldMatrix(0);  // as its first frame does
    flag->GetJotlerSphere(centre, radius);
    EXPECT_TRUE(Near(centre, FlatPlace(0) + Math::Vector(0, 4, 0)));
    EXPECT_EQ(radius, 1.0f);
}

TEST_F(ResourceBuildTest, AFlagOnTheSlopeTiltsAndItsTurnReachesItsShadow)
{
    // Built before the wind is changed below, so that only the second flag is affected by it.
    CObject* straight = Build(OBJECT_BLUEFLAG, SlopePlace(0), 0);
    // A flag's pole turns along the wind: the second one's blows toward -z.
    Terrain()->SetWind(Math::Vector(0.0f, 0.0f, -1.0f));
    // The angle passed matches the new wind, so the pole's turn and the shadow's angle are both a
    // quarter turn.
    CObject* turned = Build(OBJECT_BLUEFLAG, SlopePlace(1), Math::PI / 2);
    EXPECT_NEAR(straight->GetAngleZ(0), SlopeTiltZ(), 1e-4f);
    EXPECT_FLOAT_EQ(straight->GetPosition(0).y, GROUND + 800 * SLOPE);
    Gfx::EngineShadow shadow;
    // The fields compared below mean something only if a shadow was found, so the test stops here
    // otherwise.
    ASSERT_TRUE(Shadow(turned, shadow));
    EXPECT_FLOAT_EQ(shadow.angle, Math::PI / 2);
    EXPECT_FLOAT_EQ(shadow.radius, 2.0f);
    EXPECT_FLOAT_EQ(shadow.intensity, 0.3f);
}

} // namespace
