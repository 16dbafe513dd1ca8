// Registries of live instances: order, gaps, limits and unknown kinds.
#include "common/instancemanager.h"

#include <gtest/gtest.h>

namespace
{

// Registers plain pointers under a kind and looks them up by position, checking that each list
// stays dense and in order of insertion. The capacity is passed with every add, but the one given
// first holds until Flush empties the list. Kinds outside the known range must be turned away
// without touching other lists. The ints serve only as distinct addresses; their values are not
// read.
class InstanceManagerTest : public ::testing::Test
{
protected:
    CInstanceManager manager;
    int a = 0, b = 0, c = 0;
};

} // namespace

TEST_F(InstanceManagerTest, DeletingClosesTheGap)
{
    manager.AddInstance(CLASS_OBJECT, &a, 500);
    manager.AddInstance(CLASS_OBJECT, &b, 500);
    manager.AddInstance(CLASS_OBJECT, &c, 500);
    EXPECT_TRUE(manager.DeleteInstance(CLASS_OBJECT, &b));
    // Removing b moves c from position 2 to 1, so positions are not lasting handles: they may
    // change with any delete.
    EXPECT_EQ(manager.SearchInstance(CLASS_OBJECT, 0), &a);
    EXPECT_EQ(manager.SearchInstance(CLASS_OBJECT, 1), &c);
    EXPECT_EQ(manager.SearchInstance(CLASS_OBJECT, 2), nullptr);
    EXPECT_EQ(manager.SearchInstance(CLASS_OBJECT, -1), nullptr);
}

TEST_F(InstanceManagerTest, FullListRefusesAndTheFirstCapacityHolds)
{
    // One more than the capacity, so the refused add has an address of its own.
    std::vector<int> objects(501);
    for (int i = 0; i < 500; ++i)
        ASSERT_TRUE(manager.AddInstance(CLASS_OBJECT, &objects[i], 500));
    // Asking for 1000 now does not enlarge a list started with 500.
    EXPECT_FALSE(manager.AddInstance(CLASS_OBJECT, &objects[500], 1000));
    EXPECT_EQ(manager.SearchInstance(CLASS_OBJECT, 500), nullptr);
    EXPECT_EQ(manager.SearchInstance(CLASS_OBJECT, 499), &objects[499]);
}

TEST_F(InstanceManagerTest, DuplicatePointerGoesWithOneDelete)
{
    manager.AddInstance(CLASS_BRAIN, &a, 100);
    manager.AddInstance(CLASS_BRAIN, &b, 100);
    manager.AddInstance(CLASS_BRAIN, &a, 100);
    // One call removes both entries for a, leaving b alone at position 0.
    manager.DeleteInstance(CLASS_BRAIN, &a);
    EXPECT_EQ(manager.SearchInstance(CLASS_BRAIN, 0), &b);
    EXPECT_EQ(manager.SearchInstance(CLASS_BRAIN, 1), nullptr);
}

TEST_F(InstanceManagerTest, FlushStartsANewListWithANewCapacity)
{
    manager.AddInstance(CLASS_PYRO, &a, 1);
    EXPECT_FALSE(manager.AddInstance(CLASS_PYRO, &b, 1));
    manager.Flush(CLASS_PYRO);
    EXPECT_EQ(manager.SearchInstance(CLASS_PYRO, 0), nullptr);
    // After the flush this add counts as the first again, so its capacity of 2 applies and c fits
    // as well.
    EXPECT_TRUE(manager.AddInstance(CLASS_PYRO, &b, 2));
    EXPECT_TRUE(manager.AddInstance(CLASS_PYRO, &c, 2));
    EXPECT_EQ(manager.SearchInstance(CLASS_PYRO, 1), &c);
}

TEST_F(InstanceManagerTest, UnknownKindsAreRefusedOrIgnored)
{
    const int kinds[] = { 1, 4, -1, -100, 1000 };
    for (int kind : kinds)
    {
        auto type = static_cast<ManagedClassType>(kind);
        EXPECT_EQ(manager.SearchInstance(type, 0), nullptr) << kind;
        EXPECT_EQ(manager.AddInstance(type, &a, 10), kind == 1) << kind;   // 1 is a real, unused list
        // Kind 1 can delete because the line above has just added the pointer; for the others
        // there is nothing to find.
        EXPECT_EQ(manager.DeleteInstance(type, &a), kind == 1) << kind;
        manager.Flush(type);
    }
    // Kinds such as -1 must not have spilled into a neighbouring list.
    EXPECT_EQ(manager.SearchInstance(CLASS_OBJECT, 0), nullptr);
}
