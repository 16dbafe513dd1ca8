// What the controller does with the objects: their saved lines, and leaving a scene.
#include "object/object_fixture.h"

#include "common/instancemanager.h"
#include "graphics/engine/camera.h"

#include <cstdio>
#include <memory>

namespace
{

using SavedObjectLineTest = ObjectTest;

// Gives the line IOWriteObject writes for the object, by way of a temporary file. The file closes
// itself on return, and the text is copied into the returned string.
std::string WrittenLine(CRobotMain* main, CObject* object)
{
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::tmpfile(), &std::fclose);
    main->IOWriteObject(file.get(), object, "CreateObject");
    // Writing left the position at the end of the file, so without this the read below would find
    // nothing.
    std::rewind(file.get());
    // Zeroed, so a read that gets nothing gives an empty string; at most 2999 characters of the
    // line fit.
    char buffer[3000] = {};
    std::fgets(buffer, sizeof(buffer), file.get());
    return buffer;
}

TEST_F(SavedObjectLineTest, AnObjectIsMadeAgainFromItsLine)
{
    CObject* robot = Create(OBJECT_TRACKEDSNIFFER, Math::Vector(40.0f, 0.0f, -20.0f), 1.5f);
    // A second part hung on part 0, so that the line also has a part's place and angle to carry.
    robot->SetObjectRank(1, f.engine.CreateObject());
    robot->SetObjectParent(1, 0);
    robot->SetPosition(1, Math::Vector(4.0f, 8.0f, 0.0f));
    robot->SetAngle(1, Math::Vector(0.0f, 0.0f, 3.14159265f / 4.0f));
    robot->SetID(77);
    robot->SetDefRank(5);
    robot->SetIgnoreBuildCheck(true);
    robot->SetShield(0.5f);
    std::string line = WrittenLine(f.main.get(), robot);
    EXPECT_EQ(line.substr(0, 38), "CreateObject type=TrackedSniffer id=77");
    // Lengths are written in units of 4: x 40 becomes 10.00 and z -20 becomes -5.00. Angles of
    // parts are in degrees, so pi/4 reads 45.00 below.
    EXPECT_NE(line.find(" pos=10.00;0.00;-5.00"), std::string::npos) << line;
    EXPECT_NE(line.find(" p1=1.00;2.00;0.00 a1=0.00;0.00;45.00"), std::string::npos) << line;
    EXPECT_NE(line.find(" defRank=5"), std::string::npos) << line;
    // fgets keeps the newline, so finding it last shows the line was not cut by the buffer.
    EXPECT_EQ(line.back(), '\n');

    // Read into a world without the robot, as a saved game is
    Manager()->DeleteObject(robot);
    // Set below the saved id, so that the 77 expected afterwards can only come from reading the
    // line.
    g_id = 3;
    CObject* copy = f.main->IOReadObject(line.c_str(), "", 9);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetType(), OBJECT_TRACKEDSNIFFER);
    EXPECT_EQ(copy->GetID(), 77);
    EXPECT_EQ(g_id, 77) << "new objects get ids above every saved one";
    EXPECT_EQ(copy->GetDefRank(), 5) << "the line's rank, not the save's number";
    EXPECT_FLOAT_EQ(copy->GetPosition(0).x, 40.0f);
    EXPECT_NEAR(copy->GetAngleY(0), 1.5f, 1e-3f);
    EXPECT_TRUE(copy->GetIgnoreBuildCheck());
    EXPECT_EQ(copy->GetShield(), 0.5f);
    EXPECT_EQ(Manager()->SearchInstance(77), copy);

    // A type name that is not known and a line without a type both make no object.
    EXPECT_EQ(f.main->IOReadObject("CreateObject type=Unknown id=4", "", 0), nullptr);
    EXPECT_EQ(f.main->IOReadObject("CreateObject id=4", "", 0), nullptr);
}

TEST_F(SavedObjectLineTest, APlaceThatIsNotANumberReadsAsZero)
{
    f.LogText();
    CObject* copy = f.main->IOReadObject("CreateObject type=TrackedSniffer id=9 pos=nan;0;1 angle=0;inf;0 "
                                         "zoom=nan;1;1 p1=nan;1;0", "", 0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPosition(0).x, 0.0f);
    // Only the bad coordinate is replaced: z keeps its 1, times 4.
    EXPECT_EQ(copy->GetPosition(0).z, 4.0f);
    EXPECT_EQ(copy->GetAngleY(0), 0.0f);
    EXPECT_EQ(copy->GetZoomX(0), 1.0f) << "a scale reads as 1";
    EXPECT_EQ(copy->GetPosition(1).x, 0.0f);
    EXPECT_NE(f.LogText().find("Saved value of \"pos\" is not a number"), std::string::npos);
}

TEST_F(SavedObjectLineTest, LeavingTheSceneDeletesItsObjects)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    Create(OBJECT_TITANIUM);
    // With the robot selected, leaving must also release the camera's hold on it, as checked last.
    ASSERT_TRUE(f.main->SelectObject(robot, false));
    f.main->ChangePhase(PHASE_MAINMENU);
    EXPECT_EQ(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, 0), nullptr);
    EXPECT_EQ(Manager()->SearchInstance(1), nullptr);
    EXPECT_EQ(f.main->GetCamera()->GetControllingObject(), nullptr);
}

} // namespace
