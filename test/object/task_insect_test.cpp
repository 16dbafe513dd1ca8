// The insects' attacks over fixed-step frames: the ant turning to its target and throwing its
// volley, the spider swelling and blowing itself up, and both stopped by a fall on the back.
#include "task_tools_fixture.h"

#include "object/motion/motion.h"
#include "object/task/taskfireant.h"
#include "object/task/taskspiderexplo.h"

#include <cmath>

namespace
{

// Puts a single insect on the ground, starts its task through a CTaskManager or directly, and then
// feeds it frames and polls until the answer is no longer ERR_CONTINUE. The class adds nothing to
// its base; it gives the tests a suite name. What a task did is read from outside: the action
// number of the insect's motion, the live PARTI_19 particles of a volley and the registered pyros
// of a blast.
class TaskInsectTest : public TaskToolsTest
{
};

// The ant's shot --------------------------------------------------------------------------------------

TEST_F(TaskInsectTest, AnAntTurnsToItsTargetRearsUpThrowsOneVolleyAndLowersItself)
{
    CObject* ant = Insect(OBJECT_ALIENANT);
    const Math::Vector target(-60.0f, 0.0f, 10.0f);  // behind it
    CTaskManager manager(ant);
    ASSERT_EQ(manager.StartTaskFireAnt(target), ERR_OK);

    std::vector<float> commands;
    // Starts with the action before the first frame and grows only when the action changes, so the
    // list is a history of phases, not of frames. The leading -1 is the turn, which sets no
    // action.
    std::vector<int> actions = { ant->GetMotion()->GetAction() };
    int volleyFrame = -1, frames = 0;
    Error result = ERR_CONTINUE;
    // The cap of 500 frames turns a task that does not end into a failed check of result instead
    // of a test that hangs.
    while (result == ERR_CONTINUE && frames < 500)
    {
        result = Step(manager, ant);
        ++frames;
        // The z component of the motor speed is the turning command; its sign is the side, hence
        // the fabs in the checks below.
        commands.push_back(ant->GetPhysics()->GetMotorSpeed().z);
        if (ant->GetMotion()->GetAction() != actions.back())
            actions.push_back(ant->GetMotion()->GetAction());
        // Taken once, at the first frame that shows a particle. As frames is already counted up,
        // it is the number of frames played so far.
        if (volleyFrame == -1 && !Live(Gfx::PARTI_19).empty())
            volleyFrame = frames;
    }
    EXPECT_EQ(result, ERR_STOP);
    EXPECT_EQ(actions, std::vector<int>({ -1, 0, 1, 2, -1 })) << "turn, rear up, fire, lower, rest";
    EXPECT_NEAR(std::fabs(commands.front()), 2.0f, 1e-5f) << "facing away, it turns at the motor's limit";
    // There is one command per frame, so this is the thirtieth from the end; the run has to last
    // at least 30 frames for the index to be valid.
    EXPECT_LT(std::fabs(commands[frames - 30]), 2.0f) << "it slows as it comes round";
    EXPECT_NEAR(Math::Direction(Heading(ant), HeadingTo(ant, target)), 0.0f, Math::PI / 20.0f);

    std::vector<Gfx::Particle> volley = Live(Gfx::PARTI_19);
    EXPECT_EQ(volley.size(), 20u);
    for (const Gfx::Particle& shot : volley)
        EXPECT_EQ(shot.objectFather, ant) << "it cannot hit its shooter";
    // The shot lasts 0.4 + 0.5 + 0.4 s after the turn, the volley 0.375 s into the second.
    EXPECT_NEAR((frames - volleyFrame) * STEP, 0.125f + 0.4f, 3.0f * STEP);
}

TEST_F(TaskInsectTest, AVolleyAtATargetOverheadSpreadsAndRises)
{
    CObject* ant = Insect(OBJECT_ALIENANT, Math::Vector(10.0f, 0.0f, 10.0f));
    Math::Vector target = ant->GetPosition(0) + Math::Vector(0.0f, 30.0f, 0.0f);
    CTaskManager manager(ant);
    ASSERT_EQ(manager.StartTaskFireAnt(target), ERR_OK);
    EXPECT_EQ(RunTask(manager, ant, 5.0f), ERR_STOP);
    std::vector<Gfx::Particle> volley = Live(Gfx::PARTI_19);
    ASSERT_EQ(volley.size(), 20u);
    for (const Gfx::Particle& shot : volley)
    {
        // Speed is compared with the way from the shot's own position to the target, so the bounds
        // follow each shot. For a shot 30 straight below the target, aim is (0, 30, 0): x and z
        // may stray by 18, and y must lie between 74 and 86.
        Math::Vector aim = target - shot.pos;
        float d = aim.Length();
        EXPECT_LE(std::fabs(shot.speed.x - aim.x), 0.6f * d + 1e-3f);
        EXPECT_LE(std::fabs(shot.speed.z - aim.z), 0.6f * d + 1e-3f);
        EXPECT_NEAR(shot.speed.y - aim.y, 50.0f, 0.2f * d + 1e-3f) << "thrown upward in an arc";
        EXPECT_FLOAT_EQ(shot.mass, 100.0f);
    }
}

TEST_F(TaskInsectTest, ALongFrameStillThrowsOnlyOneVolley)
{
    CObject* ant = Insect(OBJECT_ALIENANT);
    // Used without a manager so that a frame of any length can be sent and polled separately.
    CTaskFireAnt task(ant);
    ASSERT_EQ(task.Start(Math::Vector(50.0f, 0.0f, 0.0f)), ERR_OK);  // straight ahead
    EXPECT_EQ(task.IsEnded(), ERR_CONTINUE);
    EXPECT_EQ(ant->GetMotion()->GetAction(), 0) << "facing its target already, it rears up at once";
    // Just past the 0.4 s of rearing up, so the next phase, the shot, has begun but is far from
    // its volley.
    RunTask(task, ant, 0.42f);
    ASSERT_EQ(ant->GetMotion()->GetAction(), 1);

    Event frame(EVENT_FRAME);
    // The shot lasts 0.5 s, so 0.6 s alone is 1.2 of it: the volley's moment and the end of the
    // phase fall in one frame, and neither may swallow or repeat the other.
    frame.rTime = 0.6f;  // past 0.75 and 1 of the shot at once
    task.EventProcess(frame);
    EXPECT_EQ(task.IsEnded(), ERR_CONTINUE);
    EXPECT_EQ(Live(Gfx::PARTI_19).size(), 20u);
    EXPECT_EQ(ant->GetMotion()->GetAction(), 2) << "the shot ended in the same poll";
    EXPECT_EQ(RunTask(task, ant, 2.0f), ERR_STOP);
    // Counted again after the lowering, which must not add a second volley.
    EXPECT_EQ(Live(Gfx::PARTI_19).size(), 20u);
}

TEST_F(TaskInsectTest, AnAntOnItsBackNeitherStartsNorGoesOnShooting)
{
    // The field fixed is how an insect on its back is expressed; flying is passed on inverted, as
    // SetLand takes whether it stands on the ground.
    struct Case
    {
        const char* name;
        ObjectType type;
        bool fixed;
        bool flying;
        Error result;
    };
    const Case cases[] = {
        { "on its back", OBJECT_ALIENANT, true, false, ERR_FIRE_WRONG_BOT },
        { "off the ground", OBJECT_ALIENANT, false, true, ERR_FIRE_WRONG_BOT },
        { "a spider", OBJECT_ALIENSPIDER, false, false, ERR_FIRE_WRONG_BOT },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* insect = Insect(c.type);
        insect->SetFixed(c.fixed);
        insect->GetPhysics()->SetLand(!c.flying);
        CTaskManager manager(insect);
        EXPECT_EQ(manager.StartTaskFireAnt(Math::Vector(-40.0f, 0.0f, 0.0f)), c.result);
        // A refused start answers ERR_STOP when polled, unlike the ERR_GENERIC of a manager that
        // was never given a task.
        EXPECT_EQ(manager.IsEnded(), ERR_STOP);
        f.main->DeleteAllObjects();
    }

    // Thrown on its back while it turns: the shot stops at the next poll, without a volley.
    CObject* ant = Insect(OBJECT_ALIENANT);
    CTaskManager manager(ant);
    ASSERT_EQ(manager.StartTaskFireAnt(Math::Vector(-40.0f, 0.0f, 0.0f)), ERR_OK);
    // The target is behind, so after 0.2 s the ant is still turning and no volley can have left.
    RunTask(manager, ant, 0.2f);
    ant->SetFixed(true);
    EXPECT_EQ(Step(manager, ant), ERR_STOP);
    EXPECT_TRUE(Live(Gfx::PARTI_19).empty());
}

// The spider's blast -------------------------------------------------------------------------------------

TEST_F(TaskInsectTest, ASpiderStopsSwellsForASecondAndBlowsItselfUp)
{
    CObject* spider = Insect(OBJECT_ALIENSPIDER);
    // The motor is set going first, so that the zero speed checked below can only come from the
    // start.
    spider->GetPhysics()->SetMotorSpeed(Math::Vector(1.0f, 0.0f, 0.5f));
    CTaskManager manager(spider);
    ASSERT_EQ(manager.StartTaskSpiderExplo(), ERR_OK);
    EXPECT_EQ(spider->GetMotion()->GetAction(), 2) << "it swells";
    EXPECT_TRUE(Math::VectorsEqual(spider->GetPhysics()->GetMotorSpeed(), Math::Vector()));

    int frames = 0;
    EXPECT_EQ(RunTask(manager, spider, 3.0f, &frames), ERR_STOP);
    EXPECT_NEAR(frames * STEP, 1.0f, 1.5f * STEP);
    EXPECT_EQ(Pyros().size(), 1u) << "the blast";
    // The task ends when the blast begins; the effect needs time to play before the spider is
    // checked to be gone.
    RunEffects(10.0f);
    EXPECT_TRUE(All(OBJECT_ALIENSPIDER).empty());
}

TEST_F(TaskInsectTest, ASpiderOnItsBackWithinItsSecondDoesNotExplode)
{
    CObject* spider = Insect(OBJECT_ALIENSPIDER);
    CTaskManager manager(spider);
    ASSERT_EQ(manager.StartTaskSpiderExplo(), ERR_OK);
    RunTask(manager, spider, 0.5f);
    spider->SetFixed(true);
    EXPECT_EQ(Step(manager, spider), ERR_STOP);
    EXPECT_TRUE(Pyros().empty());
    EXPECT_EQ(All(OBJECT_ALIENSPIDER).size(), 1u);
}

TEST_F(TaskInsectTest, ABlastTheFullRegistryRefusesTakesTheSpiderAtOnce)
{
    CObject* spider = Insect(OBJECT_ALIENSPIDER);
    std::vector<Gfx::CPyro*> fillers;
    // Constructing a CPyro registers it, which is what ends this loop. At 100 the registry is full
    // and takes no blast.
    while (Pyros().size() < 100)
        fillers.push_back(new Gfx::CPyro());
    CTaskSpiderExplo task(spider);
    ASSERT_EQ(task.Start(), ERR_OK);
    Event frame(EVENT_FRAME);
    // One frame covers the whole second of swelling, so the very next poll has to attempt the
    // blast.
    frame.rTime = 1.0f;
    task.EventProcess(frame);
    EXPECT_EQ(task.IsEnded(), ERR_STOP);
    // No effects are run here: without a blast to remove the spider, it has to be gone as soon as
    // the task ends.
    EXPECT_TRUE(All(OBJECT_ALIENSPIDER).empty());
    EXPECT_EQ(Pyros().size(), 100u) << "nothing left registered behind";
    // The fillers belong to the test and have to be deleted here.
    for (Gfx::CPyro* pyro : fillers)
        delete pyro;
}

} // namespace
