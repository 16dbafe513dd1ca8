// The programs a scene gives new robots: which robot gets which, in the order given, and the
// twenty entries a scene may fill.
#include "object/object_fixture.h"

namespace
{

using NewScriptNameTest = ObjectTest;

TEST_F(NewScriptNameTest, ARobotGetsTheNamesOfItsTypeAndOfEveryTypeInTheOrderGiven)
{
    CRobotMain* main = f.main.get();
    EXPECT_TRUE(main->AddNewScriptName(OBJECT_NULL, "A"));
    EXPECT_TRUE(main->AddNewScriptName(OBJECT_TRACKEDSHOOTER, "B"));
    EXPECT_TRUE(main->AddNewScriptName(OBJECT_WHEELEDGRABBER, "C"));
    EXPECT_EQ(main->GetNewScriptName(OBJECT_WHEELEDGRABBER, 0), "A");
    EXPECT_EQ(main->GetNewScriptName(OBJECT_WHEELEDGRABBER, 1), "C");
    EXPECT_EQ(main->GetNewScriptName(OBJECT_WHEELEDGRABBER, 2), "");
    EXPECT_EQ(main->GetNewScriptName(OBJECT_TRACKEDSHOOTER, 1), "B");
    EXPECT_EQ(main->GetNewScriptName(OBJECT_WHEELEDGRABBER, -1), "");

    for (int i = 3; i < 20; ++i)
        EXPECT_TRUE(main->AddNewScriptName(OBJECT_NULL, "more"));
    EXPECT_FALSE(main->AddNewScriptName(OBJECT_WHEELEDGRABBER, "one too many"));
    EXPECT_EQ(main->GetNewScriptName(OBJECT_WHEELEDGRABBER, 19), "");

    main->FlushNewScriptName();
    EXPECT_EQ(main->GetNewScriptName(OBJECT_WHEELEDGRABBER, 0), "");
    EXPECT_TRUE(main->AddNewScriptName(OBJECT_WHEELEDGRABBER, "again"));
}

} // namespace
