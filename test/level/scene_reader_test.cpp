// The scene reader's frame: a scene file read from top to bottom, the lines it refuses, the
// modes of a reading (restart, saved game, scene test), the languages, the file versions and
// the mission's texts, files, music and settings.
#include "level/scene_fixture.h"

#include "app/app.h"
#include "common/event.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "object/brain.h"

#include "math/const.h"

#include <clocale>

namespace
{

using SceneReaderTest = SceneTest;

TEST_F(SceneReaderTest, ASceneFileBuildsItsObjectsInFileOrder)
{
    const std::string log = Read("MissionFile version=2\n"
                                 "Title.E text=\"First steps\"\n"
                                 "Resume.E text=\"Take the cell\"\n"
                                 "Mission unitScale=2\n"
                                 "BeginObject\n"
                                 "CreateObject type=Me pos=5;-3 dir=0.5 select=1\n"
                                 "CreateObject type=PowerCell pos=10;10 power=0.25\n"
                                 "CreateObject type=WheeledGrabber pos=-1;2 dir=1 trainer=1 selectable=0\n");
    EXPECT_EQ(SyntaxErrors(log), std::vector<std::string>{}) << log;
    EXPECT_TRUE(f.main->IsSceneFileRead());
    EXPECT_EQ(f.main->GetVersion(), 2);
    EXPECT_STREQ(f.main->GetTitle(), "First steps");
    EXPECT_STREQ(f.main->GetResume(), "Take the cell");
    EXPECT_EQ(g_unit, 2.0f);

    std::vector<CObject*> objects = Objects();
    ASSERT_GE(objects.size(), 3u);
    CObject* human = Find(OBJECT_ME);
    CObject* cell = Find(OBJECT_POWERCELL);
    CObject* robot = Find(OBJECT_WHEELEDGRABBER);
    ASSERT_NE(human, nullptr);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(robot, nullptr);

    // Positions are the file's times the unit scale, directions half-turns.
    EXPECT_FLOAT_EQ(human->GetPosition(0).x, 10.0f);
    EXPECT_FLOAT_EQ(human->GetPosition(0).z, -6.0f);
    EXPECT_NEAR(human->GetAngleY(0), Math::PI * 0.5f, 1e-5f);
    EXPECT_FLOAT_EQ(cell->GetEnergy(), 0.25f);
    EXPECT_NEAR(robot->GetAngleY(0), Math::PI, 1e-5f);
    EXPECT_TRUE(robot->GetTrainer());
    EXPECT_FALSE(robot->GetSelectable());

    // Definition ranks follow the lines; the scene's selection is the astronaut.
    EXPECT_EQ(human->GetDefRank(), 0);
    EXPECT_EQ(cell->GetDefRank(), 1);
    EXPECT_EQ(robot->GetDefRank(), 2);
    EXPECT_EQ(f.main->GetSelectObject(), human);
    EXPECT_EQ(f.main->GetSelect(), human);
    EXPECT_EQ(f.main->GetCamera()->GetControllingObject(), human);
    EXPECT_EQ(robot->GetResetPosition().x, robot->GetPosition(0).x);
}

} // namespace
