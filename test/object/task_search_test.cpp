// The sniffer's search over fixed-step frames: the mark and the message of each resource, the
// point it sniffs, the arm's movement and the robot held still, and its failures.
#include "task_tools_fixture.h"

#include "object/task/tasksearch.h"

namespace
{

// Runs the sniffer's task through CTaskManager and judges it by what it leaves in the scene: site
// marks, logged messages, arm angles, sounds and dust. A function handed to Subsoil gives the
// resource code for each point of the ground, so it is set before the search starts. Marks stay
// after the task has ended, which is why the looped cases empty the scene before the next one. The
// tests then cover the result, the sniffed point, the arm's timing, the refusals and the lack of
// resources, in that order.
class TaskSearchTest : public TaskToolsTest
{
protected:
    //! Every site mark standing, of any kind
    static std::vector<CObject*> Marks()
    {
        std::vector<CObject*> marks;
        // Walks the enum by value, so it relies on the mark types lying together between these
        // two; one placed outside the range would go uncounted.
        for (int type = OBJECT_POWERSPOT; type <= OBJECT_KEYDSPOT; ++type)
        {
            std::vector<CObject*> some = All(static_cast<ObjectType>(type));
            marks.insert(marks.end(), some.begin(), some.end());
        }
        return marks;
    }

    //! The number of messages logged that read \a text
    int Messages(const std::string& shown, const std::string& text)
    {
        int count = 0;
        // Matches substrings, so the short "Found a site" also counts the longer messages that
        // begin with it. That lets a count of 0 rule out every kind of find.
        for (size_t at = shown.find(text); at != std::string::npos; at = shown.find(text, at + 1))
            ++count;
        return count;
    }

    // Angles in radians for arm parts 1 to 3, at index 0 to 2: 110, -110 and -65 degrees folded,
    // then 25, -70 and -45 degrees while sniffing.
    const float REST[3] = { 1.9198622f, -1.9198622f, -1.134464f };
    const float SEARCH[3] = { 0.43633232f, -1.2217306f, -0.7853982f };
};

TEST_F(TaskSearchTest, EachResourceGetsItsMarkAndItsMessage)
{
    struct Case
    {
        const char* name;
        int code;
        ObjectType mark;  // OBJECT_NULL: none
        const char* message;
    };
    const Case cases[] = {
        { "titanium", 1, OBJECT_TITANIUMSPOT, "Found a site for a derrick" },
        { "uranium", 2, OBJECT_URANIUMSPOT, "Found a site for a derrick" },
        { "energy", 3, OBJECT_POWERSPOT, "Found a site for power station" },
        { "key A", 4, OBJECT_KEYASPOT, "Found a site for a derrick" },
        { "key D", 7, OBJECT_KEYDSPOT, "Found a site for a derrick" },
        { "nothing", 0, OBJECT_NULL, "Found a site" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Subsoil([&](float, float) { return c.code; });
        CObject* robot = Assembled(OBJECT_TRACKEDSNIFFER, Math::Vector(), Math::PI);  // facing -x
        // Throws away what was logged so far, so that the count below covers this search alone.
        f.TakeMessages();
        CTaskManager manager(robot);
        ASSERT_EQ(manager.StartTaskSearch(), ERR_OK);
        int frames = 0;
        EXPECT_EQ(RunTask(manager, robot, 10.0f, &frames), ERR_STOP) << "an empty subsoil is no failure";
        // The whole search lasts 6 s whether or not anything is found; the margin is a few frames
        // for sums of floats.
        EXPECT_NEAR(frames * STEP, 6.0f, 3.5f * STEP);

        std::vector<CObject*> marks = Marks();
        std::string log = f.TakeMessages();
        if (c.mark == OBJECT_NULL)
        {
            EXPECT_TRUE(marks.empty());
            EXPECT_EQ(Messages(log, c.message), 0);
        }
        else
        {
            ASSERT_EQ(marks.size(), 1u);
            EXPECT_EQ(marks[0]->GetType(), c.mark);
            EXPECT_NEAR(Horizontal(marks[0]->GetPosition(0), Math::Vector(-7.5f, 0.0f, 0.0f)), 0.0f, 1e-3f)
                << "on the ground 7.5 ahead";
            EXPECT_EQ(Messages(log, c.message), 1);
        }
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskSearchTest, TheProbeSniffsAheadOfTheRobotNotUnderIt)
{
    // Titanium from x = 0 on; a grid point stands for the 10 units after it.
    Subsoil([](float x, float) { return x >= 0.0f ? 1 : 0; });
    struct Case
    {
        const char* name;
        float heading;
        size_t marks;
    };
    // The robot is at x = 5 and sniffs 7.5 ahead. Facing in, that is x = 12.5, which reads grid
    // point 10 and finds titanium; facing out it is -2.5, which reads -10 and finds none. Sniffing
    // under the robot would read point 0 and give a mark both times.
    const Case cases[] = {
        { "on the zone's edge facing into it", 0.0f, 1u },
        { "on the zone's edge facing out", Math::PI, 0u },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Assembled(OBJECT_WHEELEDSNIFFER, Math::Vector(5.0f, 0.0f, 0.0f), c.heading);
        CTaskManager manager(robot);
        ASSERT_EQ(manager.StartTaskSearch(), ERR_OK);
        EXPECT_EQ(RunTask(manager, robot, 10.0f), ERR_STOP);
        EXPECT_EQ(Marks().size(), c.marks);
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskSearchTest, TheArmGoesDownSniffsAndFoldsWhileTheRobotIsHeldStill)
{
    Subsoil([](float, float) { return 3; });
    CObject* robot = Assembled(OBJECT_LEGGEDSNIFFER);
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskSearch(), ERR_OK);
    EXPECT_TRUE(robot->GetPhysics()->GetFreeze());

    // Lowering takes 1 s; the extra 0.02 lets the last step land exactly on the target angles.
    RunTask(manager, robot, 1.02f);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(robot->GetAngleZ(i + 1), SEARCH[i]) << "arm part " << i + 1;
    EXPECT_EQ(sound.Played(18).size(), 1u) << "the probe touches the ground";

    RunTask(manager, robot, 1.0f);
    EXPECT_FALSE(Live(Gfx::PARTI_7).empty()) << "dust at the probe";
    EXPECT_TRUE(Marks().empty()) << "the mark comes at the end of the sniffing";
    EXPECT_TRUE(robot->GetPhysics()->GetFreeze());

    // About 2 s of the 6 have passed, so 5 more are enough to finish the sniffing and fold the
    // arm.
    EXPECT_EQ(RunTask(manager, robot, 5.0f), ERR_STOP);
    EXPECT_EQ(Marks().size(), 1u);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(robot->GetAngleZ(i + 1), REST[i]) << "arm part " << i + 1;
    EXPECT_FALSE(robot->GetPhysics()->GetFreeze());
    EXPECT_EQ(sound.Played(24).size(), 2u) << "the arm's motor, down and up";
}

TEST_F(TaskSearchTest, AnArmPartlyLoweredStartsFromWhereItIs)
{
    CObject* robot = Assembled(OBJECT_TRACKEDSNIFFER);
    // Each angle lies between the folded and the sniffing one, and matches neither.
    const float start[3] = { 1.0f, -1.5f, -1.0f };
    for (int i = 0; i < 3; ++i)
        robot->SetAngleZ(i + 1, start[i]);
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskSearch(), ERR_OK);
    RunTask(manager, robot, 0.5f);
    // Half of the 1 s lowering has passed, so each part is midway from its own start: part 1 at
    // (1.0 + 0.436) / 2, about 0.72. Starting from the folded angle would put it near 1.18.
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(robot->GetAngleZ(i + 1), (start[i] + SEARCH[i]) / 2.0f, 1e-3f) << "arm part " << i + 1;
}

TEST_F(TaskSearchTest, OnlyASnifferStandingStillOnTheGroundSearches)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        bool flying;
        Math::Vector motor;
        Error result;
    };
    // The two grabbers that break a second rule as well pin the order of the tests: ground first,
    // then motors, then type. Reordering them in the task would change which error the player
    // gets.
    const Case cases[] = {
        { "in the air", OBJECT_WINGEDSNIFFER, true, Math::Vector(), ERR_SNIFF_FLYING },
        { "a flying grabber: the ground is tested first", OBJECT_WINGEDGRABBER, true, Math::Vector(), ERR_SNIFF_FLYING },
        { "driving", OBJECT_WHEELEDSNIFFER, false, Math::Vector(1.0f, 0.0f, 0.0f), ERR_SNIFF_MOVING },
        { "a turning grabber: the motors come before the type", OBJECT_WHEELEDGRABBER, false,
          Math::Vector(0.0f, 0.0f, 1.0f), ERR_SNIFF_MOVING },
        { "a grabber", OBJECT_WHEELEDGRABBER, false, Math::Vector(), ERR_SNIFF_WRONG_BOT },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Assembled(c.type);
        robot->GetPhysics()->SetLand(!c.flying);
        robot->GetPhysics()->SetMotorSpeed(c.motor);
        CTaskManager manager(robot);
        EXPECT_EQ(manager.StartTaskSearch(), c.result);
        // A refused start must not leave the robot frozen, since no task remains to release it.
        EXPECT_FALSE(robot->GetPhysics()->GetFreeze());
        EXPECT_EQ(manager.IsEnded(), ERR_STOP);
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskSearchTest, WithoutParticlesOrRoomForAMarkTheSearchStillEnds)
{
    Subsoil([](float, float) { return 1; });
    f.engine.SetParticleDensity(0.0f);
    CObject* robot = Assembled(OBJECT_TRACKEDSNIFFER);
    {
        // The inner block ends this manager before a second one is made for the same robot.
        CTaskManager manager(robot);
        ASSERT_EQ(manager.StartTaskSearch(), ERR_OK);
        EXPECT_EQ(RunTask(manager, robot, 10.0f), ERR_STOP);
        EXPECT_TRUE(Live(Gfx::PARTI_7).empty());
        // Without particles there is no dust, yet the mark is still placed.
        EXPECT_EQ(Marks().size(), 1u);
    }
    f.engine.SetParticleDensity(1.0f);

    std::vector<CObject*> filler;
    // Creates stones until CreateObject returns null, which means the object limit is reached and
    // the mark will find no room either.
    while (CObject* stone = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(-250.0f, 0.0f, 0.0f), 0.0f,
                                                                              OBJECT_STONE))
        filler.push_back(stone);
    f.TakeMessages();
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskSearch(), ERR_OK);
    EXPECT_EQ(RunTask(manager, robot, 10.0f), ERR_STOP);
    // This is the first search's mark, still standing; the second search could not add its own.
    EXPECT_EQ(Marks().size(), 1u);
    std::string log = f.TakeMessages();
    EXPECT_EQ(Messages(log, "Can not create this; there are too many objects"), 1);
    // The find is announced only when its mark could be made; here the message about too many
    // objects takes its place.
    EXPECT_EQ(Messages(log, "Found a site"), 0);
}

} // namespace
