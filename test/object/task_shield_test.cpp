// The shielder's task over fixed-step frames: the mast and the sphere's phases, its radius and
// what it costs, the repairs inside it, the orders to lower it (while it rises too), its
// failures, and a shielder that goes away with its shield up.
#include "task_tools_fixture.h"

#include "graphics/engine/lightmanager.h"
#include "object/brain.h"
#include "object/task/taskshield.h"

#include <limits>
#include <memory>

namespace
{

class TaskShieldTest : public TaskToolsTest
{
protected:
    //! A shielder on the ground with a full cell and the radius parameter
    CObject* Shielder(float param = 1.0f, Math::Vector pos = Math::Vector())
    {
        CObject* robot = Assembled(OBJECT_SHIELDER, pos);
        robot->SetParam(param);
        return robot;
    }

    //! Frames until the sphere stands (the task is no longer busy); false when it never does
    template <class Holder>
    static bool RunUntilRaised(Holder& holder, CObject* robot)
    {
        for (int i = 0; i < 200; ++i)
        {
            if (!holder.IsBusy())
                return true;
            Step(holder, robot);
        }
        return false;
    }

    //! The sphere particles alive, closing or not
    std::vector<Gfx::Particle> Spheres() const { return Live(Gfx::PARTI_59); }

    //! The lights in use, as the rank the next light would get (the tests make no others)
    int LightsInUse()
    {
        Gfx::CLightManager* lights = f.engine.GetLightManager();
        int probe = lights->CreateLight();
        lights->DeleteLight(probe);
        return probe;
    }

    //! Frames until the mast's sound plays again (the end of a phase), at most \a seconds
    int FramesUntilMastSound(CTaskManager& manager, CObject* robot, float seconds)
    {
        size_t before = sound.Played(51).size();
        int count = static_cast<int>(seconds / STEP + 0.5f);
        for (int i = 1; i <= count; ++i)
        {
            Step(manager, robot);
            if (sound.Played(51).size() > before)
                return i;
        }
        return -1;
    }

    static constexpr float MAST1_UP = 7.5f;  // part 2's height, raised
    static constexpr float MAST2_UP = 4.0f;  // part 3's height, raised
};

// Phases --------------------------------------------------------------------------------------------

TEST_F(TaskShieldTest, TheMastRisesTheSphereStandsAndFallsWhenLowered)
{
    CObject* robot = Shielder(1.0f);
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskShield(TSM_UP, 1000.0f), ERR_OK);
    EXPECT_TRUE(manager.IsBusy());

    int frames = 0;
    while (manager.IsBusy() && frames < 200)
    {
        EXPECT_FLOAT_EQ(robot->GetShieldRadius(), 0.0f) << "no protection before the sphere stands";
        Step(manager, robot);
        ++frames;
    }
    // Each phase may take a frame more to reach a progress of 1 by sums of floats.
    EXPECT_NEAR(frames * STEP, 1.8f, 2.5f * STEP) << "1 s for the first piece, 0.8 s for the second";
    EXPECT_FLOAT_EQ(robot->GetPosition(2).y, MAST1_UP);
    EXPECT_FLOAT_EQ(robot->GetPosition(3).y, MAST2_UP);
    EXPECT_FLOAT_EQ(robot->GetShieldRadius(), 100.0f);
    ASSERT_EQ(Spheres().size(), 1u);
    EXPECT_FLOAT_EQ(Spheres()[0].dimension.x, 100.0f);

    RunTask(manager, robot, 1.0f);
    EXPECT_FALSE(manager.IsBusy()) << "the robot is free for other work while the sphere stands";
    std::vector<CSoundRecorder::Call> hum = sound.Played(48);
    ASSERT_EQ(hum.size(), 1u);
    EXPECT_TRUE(hum[0].loop);
    EXPECT_EQ(LightsInUse(), 1);

    EXPECT_EQ(manager.StartTaskShield(TSM_DOWN, 0.0f), ERR_CONTINUE);
    EXPECT_FLOAT_EQ(robot->GetShieldRadius(), 0.0f) << "the protection ends at once";
    EXPECT_TRUE(manager.IsBusy());
    EXPECT_EQ(Spheres()[0].phase, Gfx::PARTI_PHASE_END) << "the sphere fades";
    EXPECT_EQ(LightsInUse(), 0);

    // Smoke 1 s (it used little energy), then 0.8 s and 1 s for the mast.
    EXPECT_EQ(RunTask(manager, robot, 5.0f, &frames), ERR_STOP);
    EXPECT_NEAR(frames * STEP, 2.8f, 3.5f * STEP);
    EXPECT_FLOAT_EQ(robot->GetPosition(2).y, 4.5f);
    EXPECT_FLOAT_EQ(robot->GetPosition(3).y, 1.0f);
    EXPECT_EQ(sound.Envelope(hum[0].channel).back().next, SOUND_NEXT_STOP) << "the hum fades out";
}

TEST_F(TaskShieldTest, TheRadiusFollowsTheParameterFrameByFrame)
{
    struct Case
    {
        const char* name;
        float param;
        float radius;
    };
    const Case cases[] = {
        { "the smallest, 10 m", 0.0f, 40.0f },
        { "half", 0.5f, 70.0f },
        { "the largest, 25 m", 1.0f, 100.0f },
    };
    CObject* robot = Shielder(0.0f);
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskShield(TSM_UP, 1000.0f), ERR_OK);
    ASSERT_TRUE(RunUntilRaised(manager, robot));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        robot->SetParam(c.param);
        Step(manager, robot);
        EXPECT_FLOAT_EQ(robot->GetShieldRadius(), c.radius);
        EXPECT_FLOAT_EQ(Spheres()[0].dimension.x, c.radius);
    }
}

TEST_F(TaskShieldTest, TheCellPaysForTheSphereByItsSizeAndItsFallIsNoError)
{
    struct Case
    {
        const char* name;
        float param;
        float capacity;
        float perSecond;  // energy the cell loses
    };
    const Case cases[] = {
        { "radius 100 takes 0.05 a second", 1.0f, 1.0f, 0.05f },
        { "radius 40 takes 0.02", 0.0f, 1.0f, 0.02f },
        { "a nuclear cell lasts ten times longer", 1.0f, 10.0f, 0.005f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Shielder(c.param);
        robot->GetPower()->SetCapacity(c.capacity);
        // Held as a brain holds it: it goes before its robot does.
        auto holder = std::make_unique<CTaskManager>(robot);
        CTaskManager& manager = *holder;
        ASSERT_EQ(manager.StartTaskShield(TSM_UP, 1000.0f), ERR_OK);
        ASSERT_TRUE(RunUntilRaised(manager, robot));
        EXPECT_FLOAT_EQ(robot->GetPower()->GetEnergy(), 1.0f) << "raising the mast is free";
        RunTask(manager, robot, 4.0f);
        EXPECT_NEAR(1.0f - robot->GetPower()->GetEnergy(), 4.0f * c.perSecond, 1e-3f);
        holder.reset();
        f.main->DeleteAllObjects();
    }

    // A cell that runs empty lowers the shield, and the task ends normally.
    CObject* robot = Shielder(1.0f);
    robot->GetPower()->SetEnergy(0.06f);
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskShield(TSM_UP, 1000.0f), ERR_OK);
    ASSERT_TRUE(RunUntilRaised(manager, robot));
    RunTask(manager, robot, 1.3f);
    EXPECT_FLOAT_EQ(robot->GetShieldRadius(), 0.0f) << "about 1.2 s of shield for 0.06";
    EXPECT_EQ(RunTask(manager, robot, 5.0f), ERR_STOP);
}

TEST_F(TaskShieldTest, TheShieldFallsByItselfWhenItsTimeIsUp)
{
    CObject* robot = Shielder(0.0f);
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskShield(TSM_UP, 3.0f), ERR_OK);
    ASSERT_TRUE(RunUntilRaised(manager, robot));
    RunTask(manager, robot, 1.1f);
    EXPECT_FLOAT_EQ(robot->GetShieldRadius(), 40.0f);
    RunTask(manager, robot, 0.2f);
    EXPECT_FLOAT_EQ(robot->GetShieldRadius(), 0.0f) << "3 s after the start, 1.2 s after it stood";
    EXPECT_EQ(RunTask(manager, robot, 5.0f), ERR_STOP);
}

TEST_F(TaskShieldTest, TheSmokeLastsLongerTheMoreEnergyTheSphereUsed)
{
    struct Case
    {
        const char* name;
        float standing;  // seconds, at 0.05 a second
        float smoke;     // seconds
    };
    const Case cases[] = {
        { "0.1 used: 1 s", 2.0f, 1.0f },
        { "0.5 used: 2 s", 10.0f, 2.0f },
        { "1 used: 4 s", 20.0f, 4.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Shielder(1.0f);
        robot->GetPower()->SetCapacity(10.0f);  // so that it never runs empty
        auto holder = std::make_unique<CTaskManager>(robot);
        CTaskManager& manager = *holder;
        ASSERT_EQ(manager.StartTaskShield(TSM_UP, 1000.0f), ERR_OK);
        ASSERT_TRUE(RunUntilRaised(manager, robot));
        RunTask(manager, robot, c.standing);
        ASSERT_EQ(manager.StartTaskShield(TSM_DOWN, 0.0f), ERR_CONTINUE);
        // Less by what the standing phase had gained already (a thousandth per second).
        EXPECT_NEAR(FramesUntilMastSound(manager, robot, 6.0f) * STEP, c.smoke * (1.0f - c.standing * 0.001f),
                    1.5f * STEP);
        holder.reset();
        f.main->DeleteAllObjects();
    }
}

// Repairs -----------------------------------------------------------------------------------------------

TEST_F(TaskShieldTest, EverythingButTheAliensIsRepairedInsideTheSphereAndJustBeyondIt)
{
    // The sphere of radius 40 stands 15 above the shielder's origin, 7 ahead of it.
    CObject* robot = Shielder(0.0f);
    const Math::Vector centre(7.0f, 15.0f, 0.0f);
    struct Case
    {
        const char* name;
        ObjectType type;
        float beyond;  // from the sphere's surface
        float shield;  // after the repairs
    };
    const Case cases[] = {
        { "a robot inside: five repairs of 0.1 fill it", OBJECT_TRACKEDGRABBER, -20.0f, 1.0f },
        { "a building 9 beyond the surface", OBJECT_EXCHANGEPOST, 9.0f, 1.0f },
        { "a robot 11 beyond it", OBJECT_TRACKEDGRABBER, 11.0f, 0.55f },
        { "the alien queen inside", OBJECT_ALIENQUEEN, -20.0f, 0.55f },
        { "an alien egg inside, repaired like any other object", OBJECT_ALIENEGG, -20.0f, 1.0f },
    };
    std::vector<CObject*> objects;
    for (const Case& c : cases)
    {
        // On a line along z through the sphere's centre, at its height.
        float z = (objects.size() % 2 == 0 ? 1.0f : -1.0f) * (40.0f + c.beyond);
        CObject* object = CObjectManager::GetInstancePointer()->CreateObject(centre, 0.0f, c.type, 1.0f);
        ASSERT_NE(object, nullptr);
        object->SetPosition(0, centre + Math::Vector(0.0f, 0.0f, z));
        object->SetShield(0.55f);
        objects.push_back(object);
    }

    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskShield(TSM_UP, 1000.0f), ERR_OK);
    ASSERT_TRUE(RunUntilRaised(manager, robot));
    std::vector<float> firstRobot;
    for (int i = 0; i < 75; ++i)  // 1.5 s
    {
        Step(manager, robot);
        firstRobot.push_back(objects[0]->GetShield());
    }
    for (size_t i = 0; i < objects.size(); ++i)
    {
        SCOPED_TRACE(cases[i].name);
        EXPECT_NEAR(objects[i]->GetShield(), cases[i].shield, 1e-5f);
    }
    int rises = 0;
    for (size_t i = 1; i < firstRobot.size(); ++i)
        rises += firstRobot[i] > firstRobot[i - 1] ? 1 : 0;
    EXPECT_EQ(rises, 4) << "a repair every 0.2 s: 0.65 when it stood, then four more up to 1";
    EXPECT_EQ(robot->GetShield(), 1.0f) << "the shielder is repaired too";
}

// Orders -----------------------------------------------------------------------------------------------

TEST_F(TaskShieldTest, AShieldLoweredWhileItRisesFallsAsSoonAsItStands)
{
    struct Case
    {
        const char* name;
        float after;  // seconds after the start
    };
    const Case cases[] = {
        { "while the first piece rises", 0.3f },
        { "while the second one rises", 1.5f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Shielder(1.0f);
        auto holder = std::make_unique<CTaskManager>(robot);
        CTaskManager& manager = *holder;
        ASSERT_EQ(manager.StartTaskShield(TSM_UP, 1000.0f), ERR_OK);
        RunTask(manager, robot, c.after);
        EXPECT_EQ(manager.StartTaskShield(TSM_DOWN, 0.0f), ERR_OK) << "taken, for later";

        // It would otherwise stand for 1000 s.
        bool protectedOnce = false;
        int frames = 0;
        Error result = ERR_CONTINUE;
        while (result == ERR_CONTINUE && frames < 500)
        {
            result = Step(manager, robot);
            protectedOnce = protectedOnce || robot->GetShieldRadius() > 0.0f;
            ++frames;
        }
        EXPECT_EQ(result, ERR_STOP);
        EXPECT_FALSE(protectedOnce);
        EXPECT_NEAR(c.after + frames * STEP, 1.8f + 1.0f + 0.8f + 1.0f, 6.0f * STEP);
        holder.reset();
        f.main->DeleteAllObjects();
    }

    // An update after the order keeps the shield up.
    CObject* robot = Shielder(1.0f);
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskShield(TSM_UP, 1000.0f), ERR_OK);
    RunTask(manager, robot, 0.5f);
    ASSERT_EQ(manager.StartTaskShield(TSM_DOWN, 0.0f), ERR_OK);
    ASSERT_EQ(manager.StartTaskShield(TSM_UPDATE, 0.0f), ERR_OK);
    EXPECT_EQ(RunTask(manager, robot, 3.0f), ERR_CONTINUE);
    EXPECT_FLOAT_EQ(robot->GetShieldRadius(), 100.0f);
}

TEST_F(TaskShieldTest, OnlyAShielderOnTheGroundWithEnergyRaisesIt)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        bool flying;
        float energy;  // negative: no cell
        Error result;
    };
    const Case cases[] = {
        { "another robot", OBJECT_TRACKEDGRABBER, false, 1.0f, ERR_SHIELD_WRONG_BOT },
        { "a shielder in the air", OBJECT_SHIELDER, true, 1.0f, ERR_SHIELD_WRONG_BOT },
        { "without a cell", OBJECT_SHIELDER, false, -1.0f, ERR_SHIELD_NO_ENERGY },
        { "with an empty cell", OBJECT_SHIELDER, false, 0.0f, ERR_SHIELD_NO_ENERGY },
        { "with a little energy", OBJECT_SHIELDER, false, 0.01f, ERR_OK },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Assembled(c.type);
        robot->GetPhysics()->SetLand(!c.flying);
        if (c.energy < 0.0f)
            robot->SetPower(nullptr);
        else
            robot->GetPower()->SetEnergy(c.energy);
        auto holder = std::make_unique<CTaskManager>(robot);
        CTaskManager& manager = *holder;
        EXPECT_EQ(manager.StartTaskShield(TSM_UP, 1000.0f), c.result);
        if (c.result != ERR_OK)
        {
            EXPECT_EQ(manager.IsEnded(), ERR_STOP);
            EXPECT_EQ(manager.StartTaskShield(TSM_DOWN, 0.0f), ERR_OK) << "nothing stands to lower";
        }
        holder.reset();
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskShieldTest, ARadiusThatIsNotANumberNeverReachesTheShield)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CObject* robot = Shielder(nan);
    CTaskManager refused(robot);
    EXPECT_EQ(refused.StartTaskShield(TSM_UP, 1000.0f), ERR_GENERIC);
    EXPECT_EQ(refused.IsEnded(), ERR_GENERIC) << "no task was made";

    // A program sets the parameter before it updates a standing shield.
    robot->SetParam(0.5f);
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskShield(TSM_UP, 1000.0f), ERR_OK);
    ASSERT_TRUE(RunUntilRaised(manager, robot));
    robot->SetParam(nan);
    EXPECT_EQ(manager.StartTaskShield(TSM_UPDATE, 0.0f), ERR_GENERIC);
    Step(manager, robot);
    EXPECT_FLOAT_EQ(robot->GetShieldRadius(), 40.0f) << "the smallest sphere, never one of no size";
    EXPECT_FLOAT_EQ(Spheres()[0].dimension.x, 40.0f);
}

// A shielder that goes ----------------------------------------------------------------------------------

TEST_F(TaskShieldTest, DeletingTheTaskWithTheShieldUpReleasesOnlyItsShieldSoundSphereAndLight)
{
    CObject* robot = Shielder(1.0f);
    auto task = std::make_unique<CTaskShield>(robot);
    ASSERT_EQ(task->Start(TSM_UP, 1000.0f), ERR_OK);
    ASSERT_TRUE(RunUntilRaised(*task, robot));
    Step(*task, robot);
    int hum = sound.Played(48).at(0).channel;
    ASSERT_EQ(LightsInUse(), 1);

    // When the shielder itself is being deleted, its parts, the camera and the panel may be
    // gone: the task touches none of them.
    task.reset();
    EXPECT_EQ(LightsInUse(), 0);
    EXPECT_EQ(Spheres().at(0).phase, Gfx::PARTI_PHASE_END);
    EXPECT_EQ(sound.Envelope(hum).back().next, SOUND_NEXT_STOP);
    EXPECT_FLOAT_EQ(robot->GetShieldRadius(), 0.0f) << "no shots stop at a sphere that is gone";
    EXPECT_FLOAT_EQ(robot->GetPosition(2).y, MAST1_UP) << "the mast is left as it stood";
}

TEST_F(TaskShieldTest, AShielderDeletedWithItsShieldUpLeavesNothingBehind)
{
    f.main->SelectObject(nullptr);
    CObject* robot = Shielder(1.0f);
    CBrain* brain = robot->GetBrain();
    ASSERT_EQ(brain->StartTaskShield(TSM_UP), ERR_OK);  // on the brain's second manager
    for (int i = 0; i < 150; ++i)
    {
        Event frame(EVENT_FRAME);
        frame.rTime = STEP;
        brain->EventProcess(frame);
        robot->EventProcess(frame);
    }
    ASSERT_FLOAT_EQ(robot->GetShieldRadius(), 100.0f);
    ASSERT_EQ(LightsInUse(), 1);

    CObjectManager::GetInstancePointer()->DeleteObject(robot);
    EXPECT_EQ(LightsInUse(), 0);
    EXPECT_EQ(Spheres().at(0).phase, Gfx::PARTI_PHASE_END);
    EXPECT_TRUE(All(OBJECT_SHIELDER).empty());
}

} // namespace
