// The object registry: ids, lookups, re-keying, the factory's families and the full registry.
#include "object_fixture.h"

#include "common/instancemanager.h"

#include <limits>

namespace
{

using ObjectManagerTest = ObjectTest;

// Ids come from a counter that starts at 1 and rises by one per creation, so the three objects get
// 1, 2 and 3.
TEST_F(ObjectManagerTest, ObjectsAreFoundByTheirIdsFromOneUpward)
{
    CObject* first = Create(OBJECT_TITANIUM);
    // Without energy, so without a power cell that would take the next id
    CObject* second = Manager()->CreateObject(Math::Vector(), 0.0f, OBJECT_WHEELEDGRABBER, 0.0f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->GetID(), 1);
    EXPECT_EQ(second->GetID(), 2);
    EXPECT_EQ(Manager()->SearchInstance(1), first);
    EXPECT_EQ(Manager()->SearchInstance(2), second);
    // -1 and 3 lie just outside the ids given so far, and a lookup must answer null for both
    // instead of reading past its entries.
    EXPECT_EQ(Manager()->SearchInstance(-1), nullptr);
    EXPECT_EQ(Manager()->SearchInstance(3), nullptr);

    // The object with the highest id is the one to delete: a counter worked out from the living
    // objects would give 2 again, while a running counter goes on to 3.
    Manager()->DeleteObject(second);
    EXPECT_EQ(Manager()->SearchInstance(2), nullptr);
    EXPECT_EQ(Create(OBJECT_TITANIUM)->GetID(), 3) << "ids are never reused within a scene";
}

TEST_F(ObjectManagerTest, ARestoredIdMovesTheObjectAndAnyIdIsFound)
{
    CObject* object = Create(OBJECT_TITANIUM);
    // The object was created with id 1. Re-keying has to remove the entry under the old id as well
    // as add the new one, or the lookup of 1 below would still find it.
    object->SetID(42);
    EXPECT_EQ(Manager()->SearchInstance(42), object);
    EXPECT_EQ(Manager()->SearchInstance(1), nullptr);

    // Saved ids are not bounded by the size of a scene.
    object->SetID(123456);
    EXPECT_EQ(Manager()->SearchInstance(123456), object);
    EXPECT_EQ(Manager()->SearchInstance(42), nullptr);
}

TEST_F(ObjectManagerTest, TheCounterStopsAtTheLargestIdASaveCanRestore)
{
    // The counter holds the last id given, so from max - 1 the next object gets max exactly. One
    // more increment would overflow a signed int.
    g_id = std::numeric_limits<int>::max() - 1;
    CObject* last = Create(OBJECT_TITANIUM);
    CObject* beyond = Create(OBJECT_TITANIUM);
    EXPECT_EQ(last->GetID(), std::numeric_limits<int>::max());
    // The counter stays where it is, so both objects share the largest id, and the lookup answers
    // the later one, as for a collision.
    EXPECT_EQ(beyond->GetID(), std::numeric_limits<int>::max()) << "no id wraps round to a negative one";
    EXPECT_EQ(Manager()->SearchInstance(std::numeric_limits<int>::max()), beyond);
}

TEST_F(ObjectManagerTest, ACollidingIdIsLoggedAndTheLaterObjectIsFound)
{
    CObject* first = Create(OBJECT_TITANIUM);
    CObject* second = Create(OBJECT_TITANIUM);
    // The log is read and its text dropped here, so that the search below is about what the
    // re-keying writes.
    f.LogText();
    // The ids are 1 and 2 at this point. Moving the second onto 1 gives the collision that the
    // message names.
    second->SetID(first->GetID());
    EXPECT_EQ(Manager()->SearchInstance(first->GetID()), second);
    EXPECT_NE(f.LogText().find("Two objects have the id 1"), std::string::npos);

    // Deleting the hidden object leaves the entry of the one that replaced it.
    Manager()->DeleteObject(first);
    // Both objects carry id 1 but the entry points to the second. Deletion therefore has to
    // compare the object itself and not just its id before it clears the entry.
    EXPECT_EQ(Manager()->SearchInstance(1), second);
}

TEST_F(ObjectManagerTest, FlushForgetsTheIdsButNotTheObjects)
{
    CObject* object = Create(OBJECT_TITANIUM);
    Manager()->Flush();
    // The object is still alive, as reading its id shows. Flush empties the id lookup, while the
    // instance manager's list of the class is separate and keeps the object.
    EXPECT_EQ(Manager()->SearchInstance(object->GetID()), nullptr);
    EXPECT_EQ(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, 0), object);
}

TEST_F(ObjectManagerTest, TheFactoryBuildsEveryFamilyAndNothingForOtherTypes)
{
    const struct
    {
        ObjectType type;
        bool built;
    } cases[] = {
        { OBJECT_NULL, false }, { OBJECT_TYPE1, false }, { static_cast<ObjectType>(25), false },
        { static_cast<ObjectType>(39), false }, { static_cast<ObjectType>(45), false },
        { static_cast<ObjectType>(214), false }, { static_cast<ObjectType>(999), false },
        { OBJECT_DERRICK, true }, { OBJECT_TITANIUM, true }, { OBJECT_ALIENEGG, true }, { OBJECT_TREE3, true },
        { OBJECT_REDFLAG, true }, { OBJECT_BARRIER2, true }, { OBJECT_ALIENANT, true }, { OBJECT_RUINDOOR, true },
        { OBJECT_TEEN12, true }, { OBJECT_QUARTZ1, true }, { OBJECT_MEGASTALK4, true }, { OBJECT_MUSHROOM2, true },
        { OBJECT_APOLLOLEM, true }, { OBJECT_HOME, true }, { OBJECT_WINGEDSHOOTER, true }, { OBJECT_ME, true },
        { OBJECT_TOTO, true }, { OBJECT_APOLLOJEEP, true },
    };
    for (const auto& c : cases)
    {
        CObject* object = Create(c.type);
        // The flag is compared with whether an object came back, so a type built by mistake fails
        // just as a missing one does.
        EXPECT_EQ(object != nullptr, c.built) << "type " << c.type;
        if (object != nullptr)
        {
            EXPECT_EQ(object->GetType(), c.type);
        }
    }
}

TEST_F(ObjectManagerTest, TheMissionControllerIsAVehicleWithABrain)
{
    CObject* object = Manager()->CreateObject(Math::Vector(), 0.0f, OBJECT_MISSIONCONTROLLER, 100.0f);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetBrain(), nullptr);
    EXPECT_NE(object->GetPhysics(), nullptr);
    EXPECT_NE(object->GetMotion(), nullptr);
}

TEST_F(ObjectManagerTest, TheAstronautIsNeverAPracticeVersion)
{
    // Both calls pass the same true as last argument, so the difference in the result comes from
    // the type alone.
    CObject* human = Manager()->CreateObject(Math::Vector(), 0.0f, OBJECT_ME, 1.0f, 1.0f, 0.0f, true);
    CObject* robot = Manager()->CreateObject(Math::Vector(), 0.0f, OBJECT_WHEELEDGRABBER, 1.0f, 1.0f, 0.0f, true);
    EXPECT_FALSE(human->GetTrainer());
    EXPECT_TRUE(robot->GetTrainer());
    EXPECT_EQ(robot->GetCameraType(), Gfx::CAM_TYPE_FIX);
}

TEST_F(ObjectManagerTest, TheFiveHundredAndFirstObjectIsRefused)
{
    for (int i = 0; i < CObjectManager::MAX_OBJECTS; ++i)
        ASSERT_NE(Create(OBJECT_TITANIUM, Math::Vector(static_cast<float>(i), 0, 0)), nullptr) << i;
    // An engine object made and deleted at once tells which slot is free next. It is compared
    // again after the refused builds, which would have used up slots if they left anything behind.
    int enginesObjects = f.engine.CreateObject();
    f.engine.DeleteObject(enginesObjects);
    f.LogText();

    // One resource and one vehicle are tried, because they go through different builders and each
    // has to give up cleanly.
    EXPECT_EQ(Create(OBJECT_TITANIUM), nullptr);
    EXPECT_EQ(Create(OBJECT_WHEELEDGRABBER), nullptr);
    EXPECT_NE(f.LogText().find("Too many objects"), std::string::npos);
    // What a refused build made is gone: the engine hands out the same free slot again.
    EXPECT_EQ(f.engine.CreateObject(), enginesObjects);

    // A builder called directly answers false, and its caller deletes the object.
    CObject* direct = new CObject();
    // The registry is already full when the constructor runs, so the object exists without being
    // listed.
    EXPECT_FALSE(direct->IsRegistered());
    EXPECT_FALSE(direct->CreateResource(Math::Vector(), 0.0f, OBJECT_POWERCELL, 1.0f));
    EXPECT_FALSE(direct->CreateVehicle(Math::Vector(), 0.0f, OBJECT_WHEELEDGRABBER, 1.0f, false, false));
    EXPECT_EQ(Manager()->SearchInstance(direct->GetID()), nullptr) << "a refused object cannot be found";
    // The manager does not list this object, so the test that made it deletes it.
    delete direct;

    // Once one goes, the next one is listed again.
    Manager()->DeleteObject(static_cast<CObject*>(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, 0)));
    EXPECT_NE(Create(OBJECT_TITANIUM), nullptr);
}

} // namespace
