// Tests of how every robot and vehicle is assembled: its parts, their models, parents and
// places, its spheres, shadow and lights, and the power cell it starts with.
#include "motion_fixture.h"

#include "common/instancemanager.h"
#include "graphics/engine/lightmanager.h"
#include "math/const.h"

#include <vector>

namespace
{

// The tables below give angles in degrees for reading; the objects report them in radians, so 90
// in a table is compared as 1.5708.
const float DEG = Math::PI / 180.0f;

// The helpers that the tests share. They look at a vehicle from outside: which part slots it
// fills, and which base object in the engine each part draws. Two parts that draw the same model
// share a base rank, and a part with a copy of its own has another one, so comparing ranks is
// enough to tell them apart.
class MotionVehiclePartsTest : public MotionTest
{
protected:
    //! The used parts of the object
    static std::vector<int> Parts(CObject* object)
    {
        std::vector<int> parts;
        // The slots in use need not be consecutive: a tracked shooter has its cannon at 1 and a
        // belt at 7, yet only four parts in all. Every slot is therefore looked at instead of
        // stopping at the first free one. The numbers come out in ascending order.
        for (int i = 0; i < OBJECT_MAX_PARTS; ++i)
        {
            if (object->GetObjectRank(i) != -1)
                parts.push_back(i);
        }
        return parts;
    }

    //! Whether the part draws the shared model of that name (mirrored or not)
    bool Draws(CObject* object, int part, const std::string& model, bool mirrored)
    {
        // Mirrored and plain versions of a model are looked up separately, so a part that draws
        // the plain one fails when the mirrored one is asked for. A lookup that gives -1 counts as
        // a failure, or else it could match a part whose own base rank is -1.
        int shared = m_models->GetModelBaseObjRank(model, mirrored);
        return shared != -1 && f.engine.GetObjectBaseRank(object->GetObjectRank(part)) == shared;
    }

    //! Whether the part draws a private copy of that model
    bool DrawsCopy(CObject* object, int part, const std::string& model)
    {
        // A copy has its own base object, so it shows by having a valid rank that differs from the
        // shared model's. The triangle count makes sure that the copy was filled and is not just
        // an empty base object. The lookup is for the plain version, as no copy in the tables is
        // mirrored.
        int shared = m_models->GetModelBaseObjRank(model, false);
        int rank = object->GetObjectRank(part);
        int base = f.engine.GetObjectBaseRank(rank);
        return shared != -1 && base != -1 && base != shared &&
               f.engine.GetObjectTotalTriangles(rank) > 0;
    }

    //! The objects in the registry
    static int ObjectCount()
    {
        // Asks for index 0, 1, 2 and so on until nothing is found; the first index without an
        // object is the count. This counts all registered objects, power cells included, and not
        // just vehicles.
        int count = 0;
        while (CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, count) != nullptr)
            ++count;
        return count;
    }
};

} // namespace

// Builds each type once and counts its parts, so both a forgotten part and an unexpected one fail.
// Part 0 must be the engine's root object and the others its children, each with something to
// draw.
TEST_F(MotionVehiclePartsTest, EveryVehicleHasTheChassisAndPartsOfItsType)
{
    const struct
    {
        const char* name;
        ObjectType type;
        // The trainer flag swaps the chassis model on the wheeled grabber and shooter without
        // changing the part count, and the tracked grabber takes no notice of it. The toy adds
        // exactly one part, as in 5 to 6 for the wheeled practice bot.
        bool trainer, toy;
        const char* chassis;
        // The totals add up from the running gear: four wheels, two belts, three reactors, or six
        // legs of three segments. A grabber has the chassis and five tool parts before that, so 6
        // + 4 = 10 on wheels, 6 + 2 = 8 on tracks, 6 + 3 = 9 with reactors and 6 + 18 = 24 on
        // legs. A shooter has one tool part, which gives 6, 4, 5 and 20.
        int parts;  //!< chassis, tools, running gear and special parts
    } cases[] = {
        {"wheeled practice bot", OBJECT_PRACTICEBOT, false, false, "trainerw.mod", 5},
        {"wheeled practice bot with its toy", OBJECT_PRACTICEBOT, false, true, "trainerw.mod", 6},
        {"tracked practice bot", OBJECT_TRACKEDPRACTICEBOT, false, false, "trainert.mod", 1},
        {"winged practice bot", OBJECT_WINGEDPRACTICEBOT, false, false, "trainerf.mod", 4},
        {"legged practice bot", OBJECT_LEGGEDPRACTICEBOT, false, false, "traineri.mod", 1},
        {"wheeled grabber", OBJECT_WHEELEDGRABBER, false, false, "lem1w.mod", 10},
        {"wheeled grabber for practice", OBJECT_WHEELEDGRABBER, true, false, "lem1wt.mod", 10},
        {"tracked grabber", OBJECT_TRACKEDGRABBER, false, false, "lem1t.mod", 8},
        {"tracked grabber ignores the trainer flag", OBJECT_TRACKEDGRABBER, true, false, "lem1t.mod", 8},
        {"winged grabber", OBJECT_WINGEDGRABBER, false, false, "lem1f.mod", 9},
        {"legged grabber", OBJECT_LEGGEDGRABBER, false, false, "lem1i.mod", 24},
        {"wheeled shooter", OBJECT_WHEELEDSHOOTER, false, false, "lem1w.mod", 6},
        {"wheeled shooter for practice", OBJECT_WHEELEDSHOOTER, true, false, "lem1wt.mod", 6},
        {"tracked shooter", OBJECT_TRACKEDSHOOTER, false, false, "lem1t.mod", 4},
        {"winged shooter", OBJECT_WINGEDSHOOTER, false, false, "lem1f.mod", 5},
        {"legged shooter", OBJECT_LEGGEDSHOOTER, false, false, "lem1i.mod", 20},
        {"wheeled orga shooter", OBJECT_WHEELEDORGASHOOTER, false, false, "lem1w.mod", 7},
        {"tracked orga shooter", OBJECT_TRACKEDORGASHOOTER, false, false, "lem1t.mod", 5},
        {"winged orga shooter", OBJECT_WINGEDORGASHOOTER, false, false, "lem1f.mod", 6},
        {"legged orga shooter", OBJECT_LEGGEDORGASHOOTER, false, false, "lem1i.mod", 21},
        {"wheeled sniffer", OBJECT_WHEELEDSNIFFER, false, false, "lem1w.mod", 8},
        {"tracked sniffer", OBJECT_TRACKEDSNIFFER, false, false, "lem1t.mod", 6},
        {"winged sniffer", OBJECT_WINGEDSNIFFER, false, false, "lem1f.mod", 7},
        {"legged sniffer", OBJECT_LEGGEDSNIFFER, false, false, "lem1i.mod", 22},
        {"thumper", OBJECT_THUMPER, false, false, "roller1.mod", 5},
        {"phazer shooter", OBJECT_PHAZERSHOOTER, false, false, "roller1.mod", 5},
        {"recycler", OBJECT_RECYCLER, false, false, "roller1.mod", 8},
        {"shielder", OBJECT_SHIELDER, false, false, "roller1.mod", 6},
        {"subber", OBJECT_SUBBER, false, false, "subm1.mod", 6},
        {"target bot", OBJECT_TARGETBOT, false, false, "target.mod", 5},
        {"drawing robot", OBJECT_SCRIBBLER, false, false, "drawer1.mod", 12},
        {"drawing robot with its toy", OBJECT_SCRIBBLER, false, true, "drawer1.mod", 13},
        {"landing-relic jeep", OBJECT_APOLLOJEEP, false, false, "apolloj1.mod", 11},
    };
    for (const auto& c : cases)
    {
        // Power 0 builds the vehicle without a cell, so the case is about the vehicle's own parts
        // alone.
        CObject* object = Vehicle(c.type, 0.0f, c.trainer, c.toy);
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_EQ(object->GetType(), c.type) << c.name;
        EXPECT_TRUE(Draws(object, 0, c.chassis, false)) << c.name;
        const std::vector<int> parts = Parts(object);
        EXPECT_EQ(static_cast<int>(parts.size()), c.parts) << c.name;
        EXPECT_EQ(f.engine.GetObjectType(object->GetObjectRank(0)), Gfx::ENGINE_OBJECT_ROOT) << c.name;
        for (int part : parts)
        {
            if (part == 0)
                continue;
            int rank = object->GetObjectRank(part);
            EXPECT_EQ(f.engine.GetObjectType(rank), Gfx::ENGINE_OBJECT_CHILD) << c.name << " part " << part;
            EXPECT_GT(f.engine.GetObjectTotalTriangles(rank), 0) << c.name << " part " << part << " draws nothing";
        }
        f.main->DeleteAllObjects();
    }
}

// Part numbers are a contract between the code that builds a vehicle and the code that moves its
// parts, so renumbering here means changing both. Legs, for example, are numbered 6 + 3 * leg +
// segment, with legs 0 to 2 on the -Z side from rear to front and 3 to 5 on the +Z side: the front
// -Z hip is 6 + 3 * 2 + 0 = 12, the middle -Z foot 6 + 3 * 1 + 2 = 11 and the rear +Z knee 6 + 3 *
// 3 + 1 = 16.
TEST_F(MotionVehiclePartsTest, PartsDrawTheirModelsWhereTheAnimationAndTasksExpectThem)
{
    const struct
    {
        const char* name;
        ObjectType type;
        bool toy;
        int part;
        const char* model;
        // The +Z side is made in different ways: legs, arms and jaws use the mirrored model, while
        // wheels use the plain one turned by 180 degrees about Y. Belts are private copies, and
        // for those the mirrored flag is not looked at.
        bool mirrored, copy;
        int parent;
        // Relative to the parent part, not to the chassis.
        Math::Vector position;
        // These are the angles as built. The test runs no frames of its own, which is why the hips
        // are expected at 0 and not in the rest pose that the motion eases them into.
        Math::Vector angle;  //!< degrees
    } cases[] = {
        {"grabber claw", OBJECT_TRACKEDGRABBER, false, 3, "lem4.mod", false, false, 2, {3.5f, 0, 0}, {90, 0, -50}},
        {"grabber finger", OBJECT_WINGEDGRABBER, false, 5, "lem6.mod", false, false, 3, {1.5f, 0, 0}, {0, 0, 18}},
        {"sniffer probe", OBJECT_WHEELEDSNIFFER, false, 3, "lem4s.mod", false, false, 2, {3.5f, 0, 0}, {0, 0, -65}},
        {"cannon", OBJECT_LEGGEDSHOOTER, false, 1, "canon.mod", false, false, 0, {0, 5.3f, 0}, {0, 0, 0}},
        {"organic gun head", OBJECT_WHEELEDORGASHOOTER, false, 2, "canoni2.mod", false, false, 1, {0, 2.5f, 0}, {0, 0, 0}},
        {"front -Z wheel", OBJECT_WHEELEDGRABBER, false, 8, "lem2w.mod", false, false, 0, {2, 1, -3}, {0, 0, 0}},
        {"+Z wheels turned round", OBJECT_PRACTICEBOT, false, 9, "lem2w.mod", false, false, 0, {2, 1, 3}, {0, 180, 0}},
        {"target bot's longer nose", OBJECT_TARGETBOT, false, 8, "lem2w.mod", false, false, 0, {3, 1, -3}, {0, 0, 0}},
        {"+Z belt", OBJECT_TRACKEDSHOOTER, false, 7, "lem3t.mod", false, true, 0, {0, 2, 3}, {0, 0, 0}},
        {"heavy -Z belt", OBJECT_RECYCLER, false, 6, "roller2.mod", false, true, 0, {0, 2, -3}, {0, 0, 0}},
        {"subber belt", OBJECT_SUBBER, false, 6, "subm4.mod", false, true, 0, {0, 1, -3}, {0, 0, 0}},
        {"drawing robot belt", OBJECT_SCRIBBLER, false, 7, "drawer3.mod", false, true, 0, {0, 1, 3}, {0, 0, 0}},
        {"rear -Z reactor", OBJECT_WINGEDSNIFFER, false, 7, "lem2f.mod", false, false, 0, {-1.8f, 3, -1.5f}, {0, 120, 0}},
        {"front reactor", OBJECT_WINGEDPRACTICEBOT, false, 6, "lem2f.mod", false, false, 0, {1.7f, 3, 0}, {0, 0, 0}},
        {"front -Z hip", OBJECT_LEGGEDGRABBER, false, 12, "ant4.mod", false, false, 0, {1.5f, 1.2f, -0.7f}, {0, 0, 0}},
        {"middle -Z foot", OBJECT_LEGGEDGRABBER, false, 11, "ant6.mod", false, false, 10, {0, 0, -2}, {0, 0, 0}},
        {"rear +Z hip, mirrored", OBJECT_LEGGEDSNIFFER, false, 15, "ant4.mod", true, false, 0, {-1.5f, 1.2f, 0.7f}, {0, 0, 0}},
        {"rear +Z knee, mirrored", OBJECT_LEGGEDSNIFFER, false, 16, "ant5.mod", true, false, 15, {0, 0, 1}, {0, 0, 0}},
        {"thumper's hammer", OBJECT_THUMPER, false, 2, "roller3t.mod", false, false, 0, {9, 4, 0}, {0, 0, 0}},
        {"phazer's emitter", OBJECT_PHAZERSHOOTER, false, 1, "roller2c.mod", false, false, 0, {3, 4.6f, 0}, {0, 0, 22.5f}},
        {"recycler's +Z arm, mirrored", OBJECT_RECYCLER, false, 4, "recover2.mod", true, false, 1, {0.1f, 0, 5}, {0, 0, 126}},
        {"recycler's +Z hand, mirrored", OBJECT_RECYCLER, false, 5, "recover3.mod", true, false, 4, {5, 0, 0.5f}, {0, 0, -144}},
        {"shielder's mast top", OBJECT_SHIELDER, false, 3, "roller4s.mod", false, false, 2, {0, 1, 0}, {0, 0, 0}},
        {"subber's +Z jaw, mirrored", OBJECT_SUBBER, false, 3, "subm3.mod", true, false, 1, {0.5f, 0, 1.5f}, {0, 0, 0}},
        {"fourth pen", OBJECT_SCRIBBLER, false, 13, "drawer13.mod", false, false, 1, {0, 0, 0}, {0, 135, 0}},
        {"drawing robot's toy", OBJECT_SCRIBBLER, true, 2, "drawer5.mod", false, false, 0, {3, 5.7f, 0}, {0, 90, 0}},
        {"practice bot's toy", OBJECT_PRACTICEBOT, true, 2, "drawer5.mod", false, false, 0, {0.2f, 4.1f, 0}, {0, 90, 0}},
        {"jeep's dish", OBJECT_APOLLOJEEP, false, 1, "apolloj2.mod", false, false, 0, {5.5f, 8.8f, 2}, {0, -120, 45}},
        {"jeep's front fender", OBJECT_APOLLOJEEP, false, 12, "apolloj5.mod", false, false, 0, {5.75f, 1.65f, -5}, {0, 0, 0}},
    };
    for (const auto& c : cases)
    {
        CObject* object = Vehicle(c.type, 0.0f, false, c.toy);
        ASSERT_NE(object, nullptr) << c.name;
        if (c.copy)
            EXPECT_TRUE(DrawsCopy(object, c.part, c.model)) << c.name;
        else
            EXPECT_TRUE(Draws(object, c.part, c.model, c.mirrored)) << c.name;
        // The parent shows in the world matrix: the part's is its parent's times its own.
        Math::Vector world = Math::Transform(*object->GetWorldMatrix(c.part), Math::Vector());
        // The local position alone cannot tell which part is the parent: the recycler's hand would
        // read {5, 0, 0.5} under any of them. Carried through the expected parent's matrix, it
        // lands on the part's real place only if that parent, or one with an equal matrix, is the
        // one in use.
        Math::Vector expected = Math::Transform(*object->GetWorldMatrix(c.parent), c.position);
        EXPECT_NEAR(Math::Distance(world, expected), 0.0f, 1e-4f) << c.name;
        Math::Vector position = object->GetPosition(c.part);
        EXPECT_NEAR(Math::Distance(position, c.position), 0.0f, 1e-5f) << c.name;
        Math::Vector angle = object->GetAngle(c.part);
        EXPECT_NEAR(angle.x, c.angle.x * DEG, 1e-5f) << c.name;
        EXPECT_NEAR(angle.y, c.angle.y * DEG, 1e-5f) << c.name;
        EXPECT_NEAR(angle.z, c.angle.z * DEG, 1e-5f) << c.name;
    }
}

// A belt scrolls on its own robot only, so two robots of the same type may not share a base object
// for it. The chassis does not change while driving and stays shared, which shows that only the
// belts are copied.
TEST_F(MotionVehiclePartsTest, TwoTrackedRobotsScrollBeltsOfTheirOwn)
{
    CObject* first = Vehicle(OBJECT_TRACKEDGRABBER);
    // The fifth argument is the X position; it keeps the second robot from standing inside the
    // first.
    CObject* second = Vehicle(OBJECT_TRACKEDGRABBER, 0.0f, false, false, 20.0f);
    for (int belt : {6, 7})
        EXPECT_NE(f.engine.GetObjectBaseRank(first->GetObjectRank(belt)),
                  f.engine.GetObjectBaseRank(second->GetObjectRank(belt)));
    // Their chassis share one model.
    EXPECT_EQ(f.engine.GetObjectBaseRank(first->GetObjectRank(0)), f.engine.GetObjectBaseRank(second->GetObjectRank(0)));
}

TEST_F(MotionVehiclePartsTest, AVehicleStandsOnTheGroundWithItsSpheresShadowAndLights)
{
    // Set before any vehicle is built, so that a light of -1 below says something about the
    // vehicle and not about the light mode.
    f.engine.SetLightMode(true);
    const struct
    {
        const char* name;
        ObjectType type;
        Math::Vector crashCentre;
        float crashRadius;
        float globalRadius;  //!< 0: none
        float shadowRadius;
        bool shadowLight;
    } cases[] = {
        {"small robot", OBJECT_WHEELEDSHOOTER, {0, 3, 0}, 4.5f, 6.0f, 4.0f, false},
        {"small tracked robot", OBJECT_TRACKEDSNIFFER, {0, 3, 0}, 4.5f, 6.0f, 5.0f, false},
        {"winged robot", OBJECT_WINGEDORGASHOOTER, {0, 3, 0}, 4.5f, 6.0f, 4.0f, true},
        {"heavy robot", OBJECT_SHIELDER, {0, 4, 0}, 6.5f, 7.0f, 6.0f, false},
        {"subber", OBJECT_SUBBER, {0, 3, 0}, 4.5f, 6.0f, 5.0f, false},
        {"drawing robot", OBJECT_SCRIBBLER, {0, 3, 0}, 5.0f, 7.0f, 4.5f, false},
        {"jeep", OBJECT_APOLLOJEEP, {0, 0, 0}, 8.0f, 0.0f, 7.0f, false},
    };
    // Away from the origin, and with a turn of 0.5 below, so that a position or angle left at zero
    // does not pass by chance.
    const Math::Vector where(12.0f, 0.0f, -8.0f);
    for (const auto& c : cases)
    {
        CObject* object = Vehicle(c.type, 0.0f, false, false, where.x, where.z, 0.5f);
        ASSERT_NE(object, nullptr) << c.name;
        Math::Vector pos = object->GetPosition(0);
        EXPECT_FLOAT_EQ(pos.x, where.x) << c.name;
        EXPECT_FLOAT_EQ(pos.y, GROUND) << c.name << " stands on the ground";
        EXPECT_FLOAT_EQ(object->GetAngleY(0), 0.5f) << c.name;
        EXPECT_TRUE(object->GetPhysics()->GetLand()) << c.name;

        ASSERT_EQ(object->GetCrashSphereTotal(), 1) << c.name;
        Math::Vector centre;
        float radius = 0.0f;
        object->GetCrashSphere(0, centre, radius);
        // The crash centres in the table lie straight above the vehicle's origin, so the turn
        // about Y does not move them and adding the position is enough: {0, 3, 0} at (12, GROUND,
        // -8) gives (12, GROUND + 3, -8). A centre with an X or Z offset would have to be rotated
        // first.
        EXPECT_NEAR(Math::Distance(centre, pos + c.crashCentre), 0.0f, 1e-4f) << c.name;
        EXPECT_FLOAT_EQ(radius, c.crashRadius) << c.name;
        EXPECT_EQ(object->GetCrashSphereSound(0), static_cast<Sound>(53)) << c.name;
        EXPECT_FLOAT_EQ(object->GetCrashSphereHardness(0), 0.45f) << c.name;
        object->GetGlobalSphere(centre, radius);
        EXPECT_FLOAT_EQ(radius, c.globalRadius) << c.name;

        EXPECT_FLOAT_EQ(f.engine.GetObjectShadowRadius(object->GetObjectRank(0)), c.shadowRadius) << c.name;
        EXPECT_EQ(object->GetShadowLight() != -1, c.shadowLight) << c.name;
        EXPECT_EQ(object->GetEffectLight(), -1) << c.name << ": no cell, no light for it";
    }
}

// The power argument decides both the kind of cell and its charge. The cell is an object of its
// own, linked to its carrier in both directions, and not one of the vehicle's parts.
TEST_F(MotionVehiclePartsTest, ThePowerGivenMakesTheCellTheVehicleCarries)
{
    f.engine.SetLightMode(true);
    const struct
    {
        const char* name;
        ObjectType type;
        // Up to 1 this is the charge of an ordinary cell, so 0.5 gives energy 0.5. The value 100
        // selects the nuclear cell and still ends up as energy 1, since energy is a fraction of a
        // full charge for both kinds.
        float power;
        ObjectType cell;  //!< OBJECT_NULL: none
        float energy;
        const char* model;
    } cases[] = {
        {"no power, no cell", OBJECT_WHEELEDGRABBER, 0.0f, OBJECT_NULL, 0, ""},
        {"half a cell", OBJECT_WHEELEDGRABBER, 0.5f, OBJECT_POWERCELL, 0.5f, "power.mod"},
        {"a full cell is not nuclear", OBJECT_TRACKEDSHOOTER, 1.0f, OBJECT_POWERCELL, 1.0f, "power.mod"},
        {"a hundred is a full nuclear cell", OBJECT_THUMPER, 100.0f, OBJECT_NUCLEARCELL, 1.0f, "atomic.mod"},
        {"the drawing robot needs none", OBJECT_SCRIBBLER, 1.0f, OBJECT_NULL, 0, ""},
        {"nor does the jeep", OBJECT_APOLLOJEEP, 100.0f, OBJECT_NULL, 0, ""},
    };
    for (const auto& c : cases)
    {
        CObject* object = Vehicle(c.type, c.power);
        ASSERT_NE(object, nullptr) << c.name;
        CObject* cell = object->GetPower();
        // Checked before the cases without a cell leave the loop, so it covers both directions: a
        // cell brings the light, and no cell means no light.
        EXPECT_EQ(object->GetEffectLight() != -1, c.cell != OBJECT_NULL) << c.name;
        if (c.cell == OBJECT_NULL)
        {
            EXPECT_EQ(cell, nullptr) << c.name;
            continue;
        }
        ASSERT_NE(cell, nullptr) << c.name;
        EXPECT_EQ(cell->GetType(), c.cell) << c.name;
        EXPECT_FLOAT_EQ(cell->GetEnergy(), c.energy) << c.name;
        EXPECT_EQ(cell->GetTruck(), object) << c.name;
        EXPECT_TRUE(DrawsCopy(cell, 0, c.model)) << c.name << ": its gauge shows its own charge";
        EXPECT_EQ(f.engine.GetObjectType(cell->GetObjectRank(0)), Gfx::ENGINE_OBJECT_FIXED) << c.name;
        // It sits in the carrier's cell place.
        Math::Vector place = Math::Transform(*object->GetWorldMatrix(0), object->GetCharacter()->cellPosition);
        // The cell's world matrix has to include the carrier's. With only its local place in it,
        // the cell would be drawn near the world's origin as soon as the carrier stood elsewhere.
        EXPECT_NEAR(Math::Distance(Math::Transform(*cell->GetWorldMatrix(0), Math::Vector()), place), 0.0f, 1e-4f)
            << c.name;
        EXPECT_FLOAT_EQ(f.engine.GetObjectShadowRadius(cell->GetObjectRank(0)), 1.5f) << c.name;
        Math::Vector centre;
        float radius = 0.0f;
        ASSERT_EQ(cell->GetCrashSphereTotal(), 1) << c.name;
        cell->GetCrashSphere(0, centre, radius);
        EXPECT_FLOAT_EQ(radius, 1.0f) << c.name;
        cell->GetGlobalSphere(centre, radius);
        EXPECT_FLOAT_EQ(radius, 1.5f) << c.name;
    }
}

// A vehicle with power needs two places in the registry, one for itself and one for its cell. With
// a single place left, the vehicle must still be built and work, the cell must be given up
// cleanly, and the log must say so.
TEST_F(MotionVehiclePartsTest, AFullRegistryBuildsTheVehicleWithoutItsCell)
{
    // Fill the registry but for the vehicle itself.
    const int full = CObjectManager::MAX_OBJECTS;
    std::vector<CObject*> fillers;
    // Creating a CObject is enough to register it, which is what ends this loop. Counting afresh
    // each time, rather than making a fixed number, allows for objects that are already
    // registered. It stops at full - 1, leaving the one place that the vehicle takes.
    while (ObjectCount() < full - 1)
        fillers.push_back(new CObject());
    f.LogText();

    CObject* robot = Vehicle(OBJECT_WHEELEDGRABBER, 1.0f);
    ASSERT_NE(robot, nullptr) << "the vehicle itself still fits";
    EXPECT_EQ(robot->GetPower(), nullptr);
    // The fillers and earlier objects make full - 1 and the robot is the last one.
    EXPECT_EQ(ObjectCount(), full) << "no unlisted cell was left behind";
    // This matches part of the warning's wording, so a change to that message has to be made here
    // too.
    EXPECT_NE(f.LogText().find("without its power cell"), std::string::npos);
    Motors(robot, 20.0f, 0.0f);
    // GetPower() is null during these frames, so the motion must not count on having a cell.
    Frames(robot, 5);  // and it animates without one

    // The test made the fillers itself with new and deletes them itself.
    for (CObject* filler : fillers)
        delete filler;
}
