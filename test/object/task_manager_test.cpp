// The task manager's contract: one task at a time (a start drops the task still held), the held
// task's answers passed on, its deletion without Abort, orders that only their own kind takes,
// and non-finite arguments refused for every start.
#include "task_fixture.h"

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace
{

//! A task that writes down what is done to it and answers what the test says
class RecordingTask : public CTask
{
public:
    RecordingTask(CObject* object, std::vector<std::string>& journal, Error result = ERR_CONTINUE)
        : CTask(object), m_journal(journal), result(result)
    {
    }
    ~RecordingTask() override { m_journal.push_back("deleted"); }

    bool EventProcess(const Event&) override
    {
        m_journal.push_back("event");
        return true;
    }
    Error IsEnded() override { return result; }
    bool IsBusy() override { return busy; }
    bool Abort() override
    {
        m_journal.push_back("aborted");
        return true;
    }
    //! The order a held task of this kind takes (as the shield takes its lowering)
    Error Start(int mode, float time)
    {
        m_journal.push_back("order " + std::to_string(mode) + " " + std::to_string(time));
        return ERR_OK;
    }

private:
    std::vector<std::string>& m_journal;

public:
    Error result;
    bool busy = true;
};

//! A manager the test can hand a recording task, and order it as a start addresses a held kind
class TestManager : public CTaskManager
{
public:
    using CTaskManager::CTaskManager;

    RecordingTask* HoldRecording(std::vector<std::string>& journal, Error result = ERR_CONTINUE)
    {
        RecordingTask* task = new RecordingTask(m_object, journal, result);
        Hold(task);
        return task;
    }

    Error OrderRecording(int mode, float time) { return OrderHeldTask<RecordingTask>("Order", { time }, mode, time); }
};

class TaskManagerTest : public TaskTest
{
protected:
    void SetUp() override
    {
        TaskTest::SetUp();
        robot = Robot(OBJECT_WHEELEDGRABBER);
    }

    //! Every start of the manager, with one float argument replaced by \a value where it has one
    struct StartCase
    {
        const char* name;
        std::function<Error(CTaskManager&, float)> start;
    };
    static std::vector<StartCase> Starts()
    {
        return {
            { "wait", [](CTaskManager& m, float v) { return m.StartTaskWait(v); } },
            { "advance", [](CTaskManager& m, float v) { return m.StartTaskAdvance(v); } },
            { "turn", [](CTaskManager& m, float v) { return m.StartTaskTurn(v); } },
            { "goto x", [](CTaskManager& m, float v) { return m.StartTaskGoto(Math::Vector(v, 0, 50), 0, -1, -1); } },
            { "goto y", [](CTaskManager& m, float v) { return m.StartTaskGoto(Math::Vector(50, v, 50), 0, -1, -1); } },
            { "goto z", [](CTaskManager& m, float v) { return m.StartTaskGoto(Math::Vector(50, 0, v), 0, -1, -1); } },
            { "goto altitude", [](CTaskManager& m, float v) { return m.StartTaskGoto(Math::Vector(50, 0, 50), v, 1, 0); } },
        };
    }

    CObject* robot = nullptr;
    std::vector<std::string> journal;
};

TEST_F(TaskManagerTest, AManagerWithoutATaskAnswersThatNothingRuns)
{
    CTaskManager manager(robot);
    EXPECT_FALSE(manager.EventProcess(Event(EVENT_FRAME)));
    EXPECT_EQ(manager.IsEnded(), ERR_GENERIC);
    EXPECT_FALSE(manager.IsBusy());
    EXPECT_FALSE(manager.IsPilot());
    EXPECT_FALSE(manager.Abort());
}

TEST_F(TaskManagerTest, TheHeldTasksAnswersArePassedOnAsTheyAre)
{
    struct Case
    {
        const char* name;
        Error result;
        bool busy;
    };
    const Case cases[] = {
        { "running", ERR_CONTINUE, true },
        { "ended normally", ERR_STOP, true },
        { "a failure with a message", ERR_GOTO_BLOCKED, true },
        { "900, the clamped aim: no message, never stops a program", static_cast<Error>(900), true },
        { "a shield holding its bubble is not busy", ERR_CONTINUE, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        TestManager manager(robot);
        RecordingTask* task = manager.HoldRecording(journal, c.result);
        task->busy = c.busy;
        EXPECT_EQ(manager.IsEnded(), c.result);
        EXPECT_EQ(manager.IsBusy(), c.busy);
        EXPECT_TRUE(manager.EventProcess(Event(EVENT_FRAME)));
        EXPECT_TRUE(manager.Abort());
        EXPECT_EQ(manager.IsEnded(), c.result) << "an aborted task stays held until the manager goes";
    }
}

TEST_F(TaskManagerTest, DeletingTheManagerDeletesItsTaskWithoutAborting)
{
    {
        TestManager manager(robot);
        manager.HoldRecording(journal);
    }
    EXPECT_EQ(journal, std::vector<std::string>({ "deleted" }));
}

TEST_F(TaskManagerTest, EveryStartFirstAbortsAndDeletesTheTaskStillHeld)
{
    for (const StartCase& c : Starts())
    {
        SCOPED_TRACE(c.name);
        journal.clear();
        TestManager manager(robot);
        manager.HoldRecording(journal);
        Error result = c.start(manager, 20.0f);
        EXPECT_EQ(journal, std::vector<std::string>({ "aborted", "deleted" }));
        EXPECT_EQ(result, ERR_OK);
        EXPECT_EQ(manager.IsEnded(), ERR_CONTINUE) << "the new task is the one held";
    }
}

TEST_F(TaskManagerTest, ANonFiniteArgumentIsRefusedByEveryStartAndNothingIsHeld)
{
    const float bad[] = { std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity() };
    for (const StartCase& c : Starts())
    {
        for (float value : bad)
        {
            SCOPED_TRACE(std::string(c.name) + " given " + std::to_string(value));
            journal.clear();
            robot->GetPhysics()->SetMotorSpeed(Math::Vector(0.25f, 0.5f, 0.75f));
            TestManager manager(robot);
            manager.HoldRecording(journal);

            EXPECT_EQ(c.start(manager, value), ERR_GENERIC);
            EXPECT_EQ(journal, std::vector<std::string>({ "aborted", "deleted" })) << "the start still replaced it";
            EXPECT_EQ(manager.IsEnded(), ERR_GENERIC) << "no task: the holder drops the manager at its first poll";
            EXPECT_FALSE(manager.EventProcess(Event(EVENT_FRAME)));
            EXPECT_TRUE(Math::VectorsEqual(robot->GetPhysics()->GetMotorSpeed(), Math::Vector(0.25f, 0.5f, 0.75f)))
                << "no task started, so no motor was touched";
            EXPECT_NE(f.LogText().find("refused: an argument is not a finite number"), std::string::npos);
        }
    }
}

TEST_F(TaskManagerTest, AnOrderReachesOnlyAHeldTaskOfItsKind)
{
    // Lowering or updating a shield is addressed to the shield the manager holds.
    TestManager none(robot);
    EXPECT_EQ(none.OrderRecording(2, 0.0f), ERR_GENERIC);

    TestManager other(robot);
    ASSERT_EQ(other.StartTaskAdvance(30.0f), ERR_OK);
    EXPECT_EQ(other.OrderRecording(2, 0.0f), ERR_GENERIC);
    EXPECT_EQ(RunTask(other, robot, 10.0f), ERR_STOP) << "the advance it holds goes on untouched";
    EXPECT_NEAR(robot->GetPosition(0).x, 30.0f, 1e-3f);

    TestManager same(robot);
    same.HoldRecording(journal);
    EXPECT_EQ(same.OrderRecording(3, 1000.0f), ERR_OK);
    EXPECT_EQ(same.OrderRecording(2, std::numeric_limits<float>::quiet_NaN()), ERR_GENERIC);
    EXPECT_EQ(journal, std::vector<std::string>({ "order 3 1000.000000" })) << "held, not replaced";
    EXPECT_EQ(same.IsEnded(), ERR_CONTINUE);
}

} // namespace
