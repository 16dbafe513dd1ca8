// The part tree: slots and the part count, world matrices of parts and of carried objects, and
// when a change makes the object rebuild its matrices.
#include "object_fixture.h"

#include "math/geometry.h"

namespace
{

// Builds bare objects from engine objects and checks the part table: which slots are in use, how a
// part's matrix combines with its parent's or its carrier's, and which changes cause a rebuild.
// Chain makes the objects and m_objects keeps them until TearDown. World asks the object for a
// matrix, which carries out a pending rebuild and hands the result to the engine. Engine only
// reads what the graphics engine was last given, so it also shows when no update took place.
const float PI = 3.14159265f;

// The tolerance absorbs the rounding of pi and of the turns built from it; the text names the
// failing case.
void ExpectNear(const Math::Vector& actual, const Math::Vector& expected, const std::string& what)
{
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

class ObjectPartsTest : public ObjectTest
{
protected:
    //! An empty object with \a count parts, each with an engine object, part i + 1 the child of i
    CObject* Chain(int count)
    {
        CObject* object = new CObject();
        m_objects.push_back(object);
        for (int i = 0; i < count; ++i)
        {
            object->SetObjectRank(i, f.engine.CreateObject());
            // Part 0 gets parent -1, which makes it the root; the others hang below the part
            // before them.
            object->SetObjectParent(i, i - 1);
        }
        return object;
    }

    //! Where a point of a part's own frame lands in the world
    Math::Vector World(CObject* object, int part, Math::Vector local)
    {
        return Math::Transform(*object->GetWorldMatrix(part), local);
    }

    //! The transform the engine object of the part was last given, applied to a point
    Math::Vector Engine(CObject* object, int part, Math::Vector local)
    {
        Math::Matrix matrix;
        f.engine.GetObjectTransform(object->GetObjectRank(part), matrix);
        return Math::Transform(matrix, local);
    }

    // The objects of Chain are made with new and not by the manager, so they are deleted here,
    // before the base class clears the scene.
    void TearDown() override
    {
        for (CObject* object : m_objects)
        {
            object->DeleteObject(true);
            delete object;
        }
        ObjectTest::TearDown();
    }

    std::vector<CObject*> m_objects;
};

TEST_F(ObjectPartsTest, ThePartCountFollowsTheHighestUsedSlot)
{
    CObject* object = Chain(0);
    EXPECT_EQ(object->GetTotalPart(), 0);
    int rank = f.engine.CreateObject();
    // Filling slot 5 directly gives a count of 6, the highest used index plus one, though slots 0
    // to 4 are empty.
    object->SetObjectRank(5, rank);
    EXPECT_EQ(object->GetTotalPart(), 6);
    EXPECT_EQ(object->GetObjectRank(5), rank);
    EXPECT_EQ(object->GetObjectRank(4), -1) << "slots below stay unused";

    EXPECT_EQ(object->CreatePart(), 0) << "the first unused slot";
    // The count falls from 6 to 1 at once, because the next used slot below is 0.
    object->DeletePart(5);
    EXPECT_EQ(object->GetTotalPart(), 1);
    EXPECT_EQ(object->GetObjectRank(5), -1) << "a deleted slot has no engine object, whatever it stored";
    object->DeletePart(0);
    EXPECT_EQ(object->GetTotalPart(), 0);

    for (int i = 0; i < OBJECT_MAX_PARTS; ++i)
        EXPECT_EQ(object->CreatePart(), i);
    EXPECT_EQ(object->CreatePart(), -1) << "all 40 slots are used";
}

TEST_F(ObjectPartsTest, APartsWorldMatrixIsTranslationThenRotationYZXThenScale)
{
    const float quarter = PI / 2.0f;
    // Each row holds a point in the part's frame and where it must land. In "x applies before z"
    // the point (0, 1, 0) turns about x to (0, 0, 1), which the turn about z leaves alone; the
    // other order would give (-1, 0, 0). In "all three" the point (0, 1, 0) is scaled to (0, 3,
    // 0), turned about z to (-3, 0, 0) and moved by (5, 5, 5) to (2, 5, 5).
    const struct
    {
        const char* name;
        Math::Vector position, angle, zoom, local, world;
    } cases[] = {
        { "identity", {}, {}, { 1, 1, 1 }, { 1, 2, 3 }, { 1, 2, 3 } },
        { "translation", { 10, 0, -5 }, {}, { 1, 1, 1 }, { 1, 0, 0 }, { 11, 0, -5 } },
        { "quarter turn about y", {}, { 0, quarter, 0 }, { 1, 1, 1 }, { 1, 0, 0 }, { 0, 0, -1 } },
        { "quarter turn about z", {}, { 0, 0, quarter }, { 1, 1, 1 }, { 1, 0, 0 }, { 0, 1, 0 } },
        { "x applies before z", {}, { quarter, 0, quarter }, { 1, 1, 1 }, { 0, 1, 0 }, { 0, 0, 1 } },
        { "z applies before y", {}, { 0, quarter, quarter }, { 1, 1, 1 }, { 1, 0, 0 }, { 0, 1, 0 } },
        { "scale before rotation", {}, { 0, quarter, 0 }, { 2, 1, 1 }, { 1, 0, 0 }, { 0, 0, -2 } },
        { "all three", { 5, 5, 5 }, { 0, 0, quarter }, { 1, 3, 1 }, { 0, 1, 0 }, { 2, 5, 5 } },
    };
    for (const auto& c : cases)
    {
        CObject* object = Chain(1);
        object->SetPosition(0, c.position);
        object->SetAngle(0, c.angle);
        object->SetZoom(0, c.zoom);
        // World has to come before Engine: no update is called here, so this request is what
        // rebuilds the matrix the engine is then asked for.
        ExpectNear(World(object, 0, c.local), c.world, c.name);
        ExpectNear(Engine(object, 0, c.local), c.world, std::string(c.name) + " (engine object)");
    }
}

TEST_F(ObjectPartsTest, ChildrenComposeWithTheirParentsDownToFourLevels)
{
    CObject* object = Chain(6);  // parts 1 to 5 below part 0, one level each
    object->SetPosition(0, Math::Vector(100, 0, 0));
    object->SetAngleY(0, PI / 2.0f);
    for (int i = 1; i < 6; ++i)
        object->SetPosition(i, Math::Vector(1, 0, 0));
    object->UpdateTransformObject();

    // Part 0 faces -z after the quarter turn: each level lies one unit further along it.
    for (int level = 1; level <= 4; ++level)
        ExpectNear(World(object, level, Math::Vector()), Math::Vector(100, 0, -static_cast<float>(level)),
                   "level " + std::to_string(level));
    // Part 5 is read from the engine, where its transform still leaves the origin in place; had it
    // been updated, it would lie at (100, 0, -5).
    ExpectNear(Engine(object, 5, Math::Vector()), Math::Vector(), "the fifth level is never updated");

    // A part whose parent comes later in the table is still updated after it.
    CObject* other = Chain(1);
    // Slot 1 hangs below slot 3, which hangs below slot 0, and slot 2 stays empty. Updating in
    // plain slot order would combine part 1 with a matrix of part 3 not yet computed; the right
    // height is 10 + 1 = 11.
    other->SetObjectRank(1, f.engine.CreateObject());
    other->SetObjectRank(3, f.engine.CreateObject());
    other->SetObjectParent(1, 3);
    other->SetObjectParent(3, 0);
    other->SetPosition(0, Math::Vector(0, 10, 0));
    other->SetPosition(3, Math::Vector(0, 1, 0));
    other->SetPosition(1, Math::Vector(0, 0, 2));
    other->UpdateTransformObject();
    ExpectNear(Engine(other, 1, Math::Vector()), Math::Vector(0, 11, 2), "part 1 below part 3");
}

TEST_F(ObjectPartsTest, ACarriedObjectFollowsItsCarriersPart)
{
    CObject* carrier = Chain(3);
    carrier->SetPosition(0, Math::Vector(50, 0, 50));
    carrier->SetPosition(1, Math::Vector(0, 2, 0));
    carrier->SetPosition(2, Math::Vector(3, 0, 0));
    CObject* cargo = Chain(1);
    cargo->SetPosition(0, Math::Vector(0, 1, 0));  // relative to the carrier's part 2
    cargo->SetTruck(carrier);
    cargo->SetTruckPart(2);
    // The carrier is updated first, since the cargo builds on the matrix of the carrier's part.
    // The result is 50 + 3 = 53 in x and 2 + 1 = 3 in height.
    carrier->UpdateTransformObject();
    cargo->UpdateTransformObject();
    ExpectNear(Engine(cargo, 0, Math::Vector()), Math::Vector(53, 3, 50), "on the carrier's part 2");

    // The carrier turns and moves; the cargo, which did not change, follows at its next update.
    carrier->SetPosition(0, Math::Vector(0, 0, 0));
    // A half turn takes the offset of 3 in x to -3 and leaves the height at 3. Nothing was set on
    // the cargo, so its own changes cannot be what decides whether it is rebuilt.
    carrier->SetAngleY(0, PI);
    carrier->UpdateTransformObject();
    cargo->UpdateTransformObject();
    ExpectNear(Engine(cargo, 0, Math::Vector()), Math::Vector(-3, 3, 0), "after the carrier turned");
}

TEST_F(ObjectPartsTest, OnlyAChangedOffsetMakesPartZeroRebuild)
{
    CObject* object = Chain(1);
    object->SetLinVibration(Math::Vector(0, 1, 0));
    object->UpdateTransformObject();
    ExpectNear(Engine(object, 0, Math::Vector()), Math::Vector(0, 1, 0), "the vibration lifts part 0");

    // A stale transform stays in the engine as long as nothing changes.
    Math::Matrix marker;
    Math::LoadTranslationMatrix(marker, Math::Vector(7, 7, 7));
    // The order of the rows matters: the "same" rows repeat the values in force after the first
    // update, and the later rows replace them.
    const struct
    {
        const char* name;
        void (*change)(CObject*);
        bool rebuilt;
    } cases[] = {
        { "same linear vibration", [](CObject* o) { o->SetLinVibration(Math::Vector(0, 1, 0)); }, false },
        { "same circular vibration", [](CObject* o) { o->SetCirVibration(Math::Vector()); }, false },
        { "same inclination", [](CObject* o) { o->SetInclinaison(Math::Vector()); }, false },
        { "new linear vibration", [](CObject* o) { o->SetLinVibration(Math::Vector(0, 2, 0)); }, true },
        { "new circular vibration", [](CObject* o) { o->SetCirVibration(Math::Vector(0, 0.1f, 0)); }, true },
        { "new inclination", [](CObject* o) { o->SetInclinaison(Math::Vector(0.1f, 0, 0)); }, true },
    };
    for (const auto& c : cases)
    {
        // Writes the marker straight into the engine, without the object knowing. It survives the
        // request below unless the object has a change pending, so finding (7, 7, 7) means no
        // rebuild.
        f.engine.SetObjectTransform(object->GetObjectRank(0), marker);
        c.change(object);
        object->GetWorldMatrix(0);
        bool rebuilt = Math::Distance(Engine(object, 0, Math::Vector()), Math::Vector(7, 7, 7)) > 1e-3f;
        EXPECT_EQ(rebuilt, c.rebuilt) << c.name;
    }
}

TEST_F(ObjectPartsTest, ScaledFollowsTheFactorsAndFlattenedPartsStandAlone)
{
    CObject* object = Chain(2);
    // Setting the factor to 2 and back must leave no scaling behind: the point lands at 1 + 1 = 2.
    object->SetZoom(1, 2.0f);
    object->SetZoom(1, 1.0f);
    object->SetPosition(1, Math::Vector(1, 0, 0));
    object->UpdateTransformObject();
    ExpectNear(World(object, 1, Math::Vector(1, 0, 0)), Math::Vector(2, 0, 0), "zoom back to 1 scales nothing");
    // A single factor other than 1 is enough to bring scaling back, here 1 × 2 = 2 in height.
    object->SetZoomY(1, 2.0f);
    object->UpdateTransformObject();
    ExpectNear(World(object, 1, Math::Vector(0, 1, 0)), Math::Vector(1, 2, 0), "one factor scales again");

    // Cut loose, the child keeps its world position but no longer turns with part 0.
    object->SetPosition(0, Math::Vector(10, 0, 0));
    // The turned parent puts the child at (10, 0, -1), the place it has to keep.
    object->SetAngleY(0, PI / 2.0f);
    object->UpdateTransformObject();
    Math::Vector before = World(object, 1, Math::Vector());
    object->FlatParent();
    // Turning part 0 back would take a child still attached to (11, 0, 0), so staying in place
    // proves that the link is cut.
    object->SetAngleY(0, 0.0f);
    object->UpdateTransformObject();
    ExpectNear(World(object, 1, Math::Vector()), before, "the child stays where it was");
    // Once flattened, the object also reports itself as inactive and as a ruin.
    EXPECT_FALSE(object->GetActif());
    EXPECT_TRUE(object->GetRuin());
}

} // namespace
