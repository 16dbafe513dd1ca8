// A tool's task refused at its start and then aborted by its holder (a program stopped, a new
// order): the robot's own parts stay as they are, whatever robot it is.
#include "task_tools_fixture.h"

#include <functional>
#include <memory>

namespace
{

class TaskToolsAbortTest : public TaskToolsTest
{
protected:
    //! The positions and angles of parts 1 to 5, the size of part 0 and the robot's tilt
    static std::vector<float> Pose(CObject* robot)
    {
        std::vector<float> pose;
        for (int part = 1; part <= 5; ++part)
        {
            Math::Vector pos = robot->GetPosition(part);
            Math::Vector angle = robot->GetAngle(part);
            pose.insert(pose.end(), { pos.x, pos.y, pos.z, angle.x, angle.y, angle.z });
        }
        Math::Vector tilt = robot->GetInclinaison();
        pose.insert(pose.end(), { robot->GetZoomY(0), tilt.x, tilt.y, tilt.z });
        return pose;
    }
};

TEST_F(TaskToolsAbortTest, ARefusedToolLeavesTheRobotsOwnPartsAsTheyAre)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        std::function<Error(CTaskManager&)> start;
        Error refusal;
    };
    const Case cases[] = {
        { "a grabber sniffing", OBJECT_WHEELEDGRABBER, [](CTaskManager& m) { return m.StartTaskSearch(); },
          ERR_SNIFF_WRONG_BOT },
        { "a shooter sniffing", OBJECT_TRACKEDSHOOTER, [](CTaskManager& m) { return m.StartTaskSearch(); },
          ERR_SNIFF_WRONG_BOT },
        { "a grabber thumping", OBJECT_WHEELEDGRABBER, [](CTaskManager& m) { return m.StartTaskTerraform(); },
          ERR_THUMP_WRONG_BOT },
        { "a sniffer thumping", OBJECT_LEGGEDSNIFFER, [](CTaskManager& m) { return m.StartTaskTerraform(); },
          ERR_THUMP_WRONG_BOT },
        { "a grabber raising a shield", OBJECT_TRACKEDGRABBER,
          [](CTaskManager& m) { return m.StartTaskShield(TSM_UP, 1000.0f); }, ERR_SHIELD_WRONG_BOT },
        { "a recycler raising a shield", OBJECT_RECYCLER,
          [](CTaskManager& m) { return m.StartTaskShield(TSM_UP, 1000.0f); }, ERR_SHIELD_WRONG_BOT },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Assembled(c.type);
        ASSERT_NE(robot, nullptr);
        // A pose of its own work, which the refused tool has no business with
        robot->SetAngleZ(1, 0.3f);
        robot->SetAngleZ(2, -0.4f);
        robot->SetPosition(2, robot->GetPosition(2) + Math::Vector(0.5f, 0.25f, 0.0f));
        robot->SetInclinaison(Math::Vector(0.0f, 0.0f, 0.1f));
        const std::vector<float> pose = Pose(robot);

        // Held as a brain holds it: it goes before its robot does.
        auto holder = std::make_unique<CTaskManager>(robot);
        CTaskManager& manager = *holder;
        EXPECT_EQ(c.start(manager), c.refusal);
        EXPECT_TRUE(manager.Abort());  // its holder stops it
        EXPECT_EQ(Pose(robot), pose);
        holder.reset();
        f.main->DeleteAllObjects();
    }
}

} // namespace
