// The drawing robot's pen carousel over fixed-step frames: the pen in use rises, the carousel
// turns to the pen of the colour and that pen drops, for each colour and each pen state.
#include "task_tools_fixture.h"

#include "object/task/taskpen.h"

namespace
{

class TaskPenTest : public TaskToolsTest
{
protected:
    static constexpr float DOWN = -3.2f;
    static float StepAngle() { return Math::PI / 4.0f; }  // between two pens

    //! The scribbler with its carousel turned to a pen rank, that pen down or up
    CObject* Scribbler(int rank, bool down)
    {
        CObject* robot = Assembled(OBJECT_SCRIBBLER);
        robot->SetAngleY(1, -rank * StepAngle());
        robot->SetPosition(10 + rank, Math::Vector(0.0f, down ? DOWN : 0.0f, 0.0f));
        return robot;
    }

    //! The ranks of the pens that are down
    static std::vector<int> PensDown(CObject* robot)
    {
        std::vector<int> down;
        for (int rank = 0; rank < CTaskPen::PEN_COUNT; ++rank)
        {
            if (robot->GetPosition(10 + rank).y != 0.0f)
                down.push_back(rank);
        }
        return down;
    }

    //! How long the mechanism's whirrs last before they die away, in the order played
    std::vector<float> Whirrs()
    {
        std::vector<float> times;
        for (const CSoundRecorder::Call& play : sound.Played(24))
        {
            std::vector<CSoundRecorder::Call> steps = sound.Envelope(play.channel);
            EXPECT_EQ(steps.size(), 3u);
            times.push_back(steps.at(0).time + steps.at(1).time);
        }
        return times;
    }
};

TEST_F(TaskPenTest, TheCarouselRaisesTurnsAndLowersForEachColour)
{
    struct Case
    {
        const char* name;
        int fromRank;
        bool fromDown;
        bool down;
        int color;
        std::vector<float> whirrs;  // the raise and the turn, seconds
        float seconds;              // the whole task
        int toRank;
    };
    const Case cases[] = {
        { "pen up on black, down red: a turn of 3 pi/4", 0, false, true, 4, { 0.75f }, 0.75f + 0.7f, 3 },
        { "down yellow, up yellow: it only rises", 1, true, false, 8, { 1.0f }, 1.0f, 1 },
        { "down pink, down orange: the same pen", 2, true, true, 7, { 1.0f }, 1.0f + 0.7f, 2 },
        { "blue and light blue share a pen", 5, false, false, 15, {}, 0.0f, 5 },
        { "green after light green", 6, false, true, 12, {}, 0.7f, 6 },
        { "beige and brown", 7, true, true, 9, { 1.0f }, 1.7f, 7 },
        { "white, gray, skin and the arrows use the black pen", 0, false, true, 16, {}, 0.7f, 0 },
        { "purple", 0, false, false, 6, { 1.0f }, 1.0f, 4 },
        { "from the last pen back to the first through the others", 7, false, false, 0, { 1.75f }, 1.75f, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Scribbler(c.fromRank, c.fromDown);
        CTaskManager manager(robot);
        ASSERT_EQ(manager.StartTaskPen(c.down, c.color), ERR_OK);
        int frames = 0;
        EXPECT_EQ(RunTask(manager, robot, 5.0f, &frames), ERR_STOP);
        // Each phase of no time takes one frame; the others may take one more by sums of floats.
        EXPECT_NEAR(frames * STEP, c.seconds, 4.0f * STEP);

        std::vector<float> whirrs = Whirrs();
        ASSERT_EQ(whirrs.size(), c.whirrs.size());
        for (size_t i = 0; i < whirrs.size(); ++i)
            EXPECT_NEAR(whirrs[i], c.whirrs[i], 1e-4f);
        EXPECT_EQ(sound.Played(51).size(), 1u) << "the pen clicks into place in every case";

        EXPECT_NEAR(robot->GetAngleY(1), -c.toRank * StepAngle(), 1e-5f);
        EXPECT_EQ(PensDown(robot), c.down ? std::vector<int>({ c.toRank }) : std::vector<int>());
        if (c.down)
        {
            EXPECT_FLOAT_EQ(robot->GetPosition(10 + c.toRank).y, DOWN);
        }
        f.main->DeleteAllObjects();
        sound.calls.clear();
    }
}

TEST_F(TaskPenTest, TheLongestTurnPassesThePensBetween)
{
    CObject* robot = Scribbler(7, false);
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskPen(false, 0), ERR_OK);
    std::vector<int> ranks = { 7 };
    while (Step(manager, robot) == ERR_CONTINUE)
    {
        int rank = CTaskPen::AngleToRank(robot->GetAngleY(1));
        if (rank != ranks.back())
            ranks.push_back(rank);
    }
    EXPECT_EQ(ranks, std::vector<int>({ 7, 6, 5, 4, 3, 2, 1, 0 }));
}

TEST_F(TaskPenTest, ACarouselTurnedPastItsPensUsesTheNearestEndPen)
{
    struct Case
    {
        float angle;
        int rank;
    };
    const Case cases[] = {
        { 0.0f, 0 }, { -Math::PI / 4.0f, 1 }, { -7.0f * Math::PI / 4.0f, 7 },
        // Beyond the pens: a whole turn, many turns, the other way round.
        { -2.0f * Math::PI, 7 }, { -30.0f, 7 }, { 1.3f, 0 }, { 30.0f, 0 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTaskPen::AngleToRank(c.angle), c.rank) << c.angle;

    // A pen rank past 7 would be a part the robot does not have.
    CObject* robot = Assembled(OBJECT_SCRIBBLER);
    robot->SetAngleY(1, -30.0f);
    robot->SetPosition(17, Math::Vector(0.0f, DOWN, 0.0f));
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskPen(false, 1), ERR_OK);
    EXPECT_EQ(RunTask(manager, robot, 20.0f), ERR_STOP);
    EXPECT_TRUE(PensDown(robot).empty()) << "the end pen, taken for the one in use, rose";
}

TEST_F(TaskPenTest, OnlyTheScribblerHasACarousel)
{
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    CTaskManager manager(robot);
    EXPECT_EQ(manager.StartTaskPen(true, 4), ERR_FIRE_WRONG_BOT);
    EXPECT_EQ(manager.IsEnded(), ERR_STOP);
}

} // namespace
