// The task manager's contract: one task at a time (a start drops the task still held), the held
// task's answers passed on, its deletion without Abort, the shield's orders taken only by a
// shield, and non-finite arguments refused for every start.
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
    // The journal is kept by reference and written to even by the destructor, so it has to outlive
    // the task. The result is copied, so it is fixed from here on.
    RecordingTask(CObject* object, std::vector<std::string>& journal, Error result = ERR_CONTINUE)
        : CTask(object), m_journal(journal), result(result)
    {
    }
    ~RecordingTask() override { m_journal.push_back("deleted"); }

    // Answers true, which tells an event passed on to the task from the false of a manager that
    // holds none.
    bool EventProcess(const Event&) override
    {
        m_journal.push_back("event");
        return true;
    }
    Error IsEnded() override { return result; }
    // Read from the static at each call, so a test can change the answer of a task it has no
    // pointer to, after the manager has made it.
    bool IsBusy() override { return busyOfAll; }
    bool Abort() override
    {
        // Aborting is only written down: result stays as it was, which lets a test see that the
        // manager goes on asking the same task.
        m_journal.push_back("aborted");
        return true;
    }
private:
    std::vector<std::string>& m_journal;

public:
    Error result;
    static bool busyOfAll;  // what every recording task says of IsBusy
};

// The flag outlives a single test, so a test that changes it has to set it back to true.
bool RecordingTask::busyOfAll = true;

class TaskManagerTest : public TaskTest
{
protected:
    // The base is set up first, as the robot is made with what it prepares.
    void SetUp() override
    {
        TaskTest::SetUp();
        robot = Robot(OBJECT_WHEELEDGRABBER);
        // The kinds of later work (the gun's aim, the shield ...) are recording tasks here; the
        // wait, advance, turn and go-to are the game's own.
        CTaskManager::SetStarter([this](CObject* object, const TaskOrder& order, CTask*& task) {
            // Relies on the order of the task kinds: TASK_WAIT and those after it are made by the
            // game, those before it are recorded.
            if (order.kind >= TASK_WAIT)
                return CTaskManager::StartGameTask(object, order, task);
            const char* name = order.kind == TASK_SHIELD ? "shield" : order.kind == TASK_GUNGOAL ? "aim" : "other";
            // Written before the task is looked at, so an order given to a task already held is
            // recorded as well as one that makes a new task.
            journal.push_back(std::string(name) + " order " + std::to_string(order.mode));
            // The task comes in by reference. Null means that a new one is wanted; otherwise the
            // order is for the task held, which must be neither replaced nor leaked.
            if (task == nullptr)
                task = new RecordingTask(object, journal, heldResult);
            return ERR_OK;
        });
    }

    void TearDown() override
    {
        // The starter is static and the lambda captures this fixture, so it has to be removed
        // before the fixture is gone. Null brings back the game's own starter.
        CTaskManager::SetStarter(nullptr);
        TaskTest::TearDown();
    }

    //! Every start of the manager, with one float argument replaced by \a value where it has one
    struct StartCase
    {
        const char* name;
        std::function<Error(CTaskManager&, float)> start;
    };
    static std::vector<StartCase> Starts()
    {
        // Apart from the value v the arguments are finite, so a refusal can only be due to v. The
        // go-to appears once per coordinate and once for its altitude, as one bad component among
        // good ones has to be noticed too.
        return {
            { "wait", [](CTaskManager& m, float v) { return m.StartTaskWait(v); } },
            { "advance", [](CTaskManager& m, float v) { return m.StartTaskAdvance(v); } },
            { "turn", [](CTaskManager& m, float v) { return m.StartTaskTurn(v); } },
            { "goto x", [](CTaskManager& m, float v) { return m.StartTaskGoto(Math::Vector(v, 0, 50), 0, TGG_DEFAULT, TGC_DEFAULT); } },
            { "goto y", [](CTaskManager& m, float v) { return m.StartTaskGoto(Math::Vector(50, v, 50), 0, TGG_DEFAULT, TGC_DEFAULT); } },
            { "goto z", [](CTaskManager& m, float v) { return m.StartTaskGoto(Math::Vector(50, 0, v), 0, TGG_DEFAULT, TGC_DEFAULT); } },
            { "goto altitude", [](CTaskManager& m, float v) { return m.StartTaskGoto(Math::Vector(50, 0, 50), v, TGG_NEAR, TGC_HALT); } },
            { "shield up", [](CTaskManager& m, float v) { return m.StartTaskShield(TSM_UP, v); } },
            { "aim", [](CTaskManager& m, float v) { return m.StartTaskGunGoal(0.1f, v); } },
            { "reset", [](CTaskManager& m, float v) { return m.StartTaskReset(Math::Vector(v, 0, 0), Math::Vector()); } },
        };
    }

    CObject* robot = nullptr;
    // A member of the fixture, so it outlives the managers local to the tests and still receives
    // their last "deleted".
    std::vector<std::string> journal;
    Error heldResult = ERR_CONTINUE;  // what the recording tasks answer
};

TEST_F(TaskManagerTest, AManagerWithoutATaskAnswersThatNothingRuns)
{
    CTaskManager manager(robot);
    EXPECT_FALSE(manager.EventProcess(Event(EVENT_FRAME)));
    // ERR_GENERIC, not ERR_STOP: having no task is told apart from a task that ended normally.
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
        // Set before the start, because the recording task copies the value when it is made.
        heldResult = c.result;
        CTaskManager manager(robot);
        ASSERT_EQ(manager.StartTaskGunGoal(0.1f, 0.2f), ERR_OK);
        // Can follow the start, unlike the result, because IsBusy reads the static at the time of
        // the call.
        RecordingTask::busyOfAll = c.busy;
        EXPECT_EQ(manager.IsEnded(), c.result);
        EXPECT_EQ(manager.IsBusy(), c.busy);
        EXPECT_TRUE(manager.EventProcess(Event(EVENT_FRAME)));
        EXPECT_TRUE(manager.Abort());
        EXPECT_EQ(manager.IsEnded(), c.result) << "an aborted task stays held until the manager goes";
        // Put back for the next case and the tests that follow. The ASSERT above may leave the
        // test early, but only before the flag is changed.
        RecordingTask::busyOfAll = true;
    }
}

TEST_F(TaskManagerTest, DeletingTheManagerDeletesItsTaskWithoutAborting)
{
    {
        // The inner block ends the manager's life here, so the journal can be read after its
        // destructor has run.
        CTaskManager manager(robot);
        manager.StartTaskGunGoal(0.1f, 0.2f);
    }
    // The list is compared whole: an "aborted" between the two entries would fail the test.
    EXPECT_EQ(journal, std::vector<std::string>({ "aim order 0", "deleted" }));
}

TEST_F(TaskManagerTest, EveryStartFirstAbortsAndDeletesTheTaskStillHeld)
{
    // The "shield" built-in starts on the brain's second manager, which may hold an aiming gun.
    for (const StartCase& c : Starts())
    {
        SCOPED_TRACE(c.name);
        CTaskManager manager(robot);
        ASSERT_EQ(manager.StartTaskGunGoal(0.1f, 0.2f), ERR_OK);
        // Drops the entry of the first start, so that the first two entries left come from the
        // replacement.
        journal.clear();
        EXPECT_EQ(c.start(manager, 20.0f), ERR_OK);
        // Guards the two indexes below. The size is a minimum, as a recorded kind adds its own
        // order after the deletion while the game's wait, advance, turn and go-to write nothing.
        ASSERT_GE(journal.size(), 2u);
        EXPECT_EQ(journal[0], "aborted");
        EXPECT_EQ(journal[1], "deleted");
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
            // Three different non-zero speeds, so a start that stops the motor or sets just one
            // component is noticed.
            robot->GetPhysics()->SetMotorSpeed(Math::Vector(0.25f, 0.5f, 0.75f));
            CTaskManager manager(robot);
            ASSERT_EQ(manager.StartTaskGunGoal(0.1f, 0.2f), ERR_OK);
            journal.clear();

            EXPECT_EQ(c.start(manager, value), ERR_GENERIC);
            // The held task is dropped before the arguments are judged: a bad start costs the old
            // task although it brings no new one.
            EXPECT_EQ(journal, std::vector<std::string>({ "aborted", "deleted" }))
                << "the start still replaced the task, and no new one was made";
            EXPECT_EQ(manager.IsEnded(), ERR_GENERIC) << "no task: the holder drops the manager at its first poll";
            EXPECT_FALSE(manager.EventProcess(Event(EVENT_FRAME)));
            EXPECT_TRUE(Math::VectorsEqual(robot->GetPhysics()->GetMotorSpeed(), Math::Vector(0.25f, 0.5f, 0.75f)))
                << "no task started, so no motor was touched";
            EXPECT_NE(f.LogText().find("refused: an argument is not a finite number"), std::string::npos);
        }
    }
}

TEST_F(TaskManagerTest, TheShieldsOrdersReachOnlyAShieldHeldByTheManager)
{
    struct Case
    {
        const char* name;
        std::function<void(CTaskManager&)> hold;
        Error result;
        // Empty where the order must not reach any recording task.
        std::vector<std::string> journal;  // after the order
    };
    const Case cases[] = {
        { "nothing held", [](CTaskManager&) {}, ERR_GENERIC, {} },
        { "an aiming gun held", [](CTaskManager& m) { m.StartTaskGunGoal(0.1f, 0.2f); }, ERR_GENERIC, {} },
        { "a wait held", [](CTaskManager& m) { m.StartTaskWait(5.0f); }, ERR_GENERIC, {} },
        { "the shield held", [](CTaskManager& m) { m.StartTaskShield(TSM_UP, 1000.0f); }, ERR_OK, { "shield order 2" } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CTaskManager manager(robot);
        c.hold(manager);
        // The answer depends on what is held, ERR_GENERIC for nothing and ERR_CONTINUE for a
        // running task, so it is remembered and compared instead of written into the table.
        Error before = manager.IsEnded();
        // Cleared after hold, since making the gun's or the shield's task writes an order of its
        // own.
        journal.clear();
        EXPECT_EQ(manager.StartTaskShield(TSM_DOWN, 0.0f), c.result);
        EXPECT_EQ(journal, c.journal) << "the task held is neither replaced nor aborted";
        // For the wait this is the check that counts: it is the game's own task and leaves no
        // trace in the journal when it is dropped.
        EXPECT_EQ(manager.IsEnded(), before);
    }

    CTaskManager shield(robot);
    shield.StartTaskShield(TSM_UP, 1000.0f);
    journal.clear();
    EXPECT_EQ(shield.StartTaskShield(TSM_UPDATE, 0.0f), ERR_OK);
    // Lowering the shield needs no particular value, yet the argument still has to be finite.
    EXPECT_EQ(shield.StartTaskShield(TSM_DOWN, std::numeric_limits<float>::quiet_NaN()), ERR_GENERIC);
    // 7 is none of the shield's modes; the cast is the way to get such a number past the compiler.
    EXPECT_EQ(shield.StartTaskShield(static_cast<TaskShieldMode>(7), 0.0f), ERR_GENERIC);
    // One entry shows two things: the refused orders never reached the shield, and they did not
    // abort or delete it as a refused start of a new task does.
    EXPECT_EQ(journal, std::vector<std::string>({ "shield order 3" }));
}

// The game's own starter hands each order to its kind: a sniff asked of a grabber is the sniffer
// task's own refusal, not the manager's answer for a kind it cannot make.
TEST_F(TaskManagerTest, TheGameHandsEachOrderToItsKind)
{
    // Undoes what SetUp installed, so this test runs on the game's starter. TearDown makes the
    // same call again, which changes nothing.
    CTaskManager::SetStarter(nullptr);
    CTaskManager manager(robot);
    EXPECT_EQ(manager.StartTaskSearch(), ERR_SNIFF_WRONG_BOT);
    // A refused start does not block the manager: the same one takes the next task and runs it.
    EXPECT_EQ(manager.StartTaskWait(1.0f), ERR_OK);
    EXPECT_EQ(manager.IsEnded(), ERR_CONTINUE);
}

} // namespace
