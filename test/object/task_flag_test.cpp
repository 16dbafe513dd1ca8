// The flag task over fixed-step frames: flags planted ahead of the astronaut, five at most of a
// colour, never two close together, pulled up only ahead of it, and the states that forbid both.
#include "task_tools_fixture.h"

#include "graphics/engine/water.h"
#include "object/motion/motion.h"
#include "object/task/taskflag.h"

#include <algorithm>

namespace
{

// Plants and pulls up flags through a CTaskManager for an astronaut at the origin, and checks the
// start's result against the flags, effects and sounds it left. The outcome is decided in the
// start itself: a flag is created or refused there, and later frames only play the gesture or the
// effect. The object registry is the state the cases share, so they clear it, or take out the new
// flag, before the next start; a flag left behind would change the next answer.
class TaskFlagTest : public TaskToolsTest
{
protected:
    //! The astronaut at the origin facing +x: its flag point is (4, 0, 0)
    CObject* Astronaut(float heading = 0.0f) { return Robot(OBJECT_ME, Math::Vector(), heading); }

    // EXPECT_NE records a failure but goes on, so a flag that could not be made comes back as
    // null.
    CObject* Flag(ObjectType type, const Math::Vector& pos)
    {
        CObject* flag = CObjectManager::GetInstancePointer()->CreateObject(pos, 0.0f, type);
        EXPECT_NE(flag, nullptr);
        if (flag != nullptr)
            flag->SetPosition(0, pos);  // exactly there, also above the ground
        return flag;
    }

    //! Every flag standing, of any colour
    static std::vector<CObject*> Flags()
    {
        std::vector<CObject*> flags;
        // Counts on the flag types lying in one unbroken run of ObjectType from blue to violet. A
        // type added between them would be counted as a flag, one added outside would be missed.
        for (int type = OBJECT_BLUEFLAG; type <= OBJECT_VIOLETFLAG; ++type)
        {
            std::vector<CObject*> some = All(static_cast<ObjectType>(type));
            flags.insert(flags.end(), some.begin(), some.end());
        }
        return flags;
    }

    // Holds for heading 0 only. An astronaut turned by pi/2 plants at (0, 0, -4) instead.
    static const Math::Vector FLAG_POINT;
};

const Math::Vector TaskFlagTest::FLAG_POINT(4.0f, 0.0f, 0.0f);

TEST_F(TaskFlagTest, AFlagOfTheColourIsPlantedAheadAndGrowsWhileTheAstronautGestures)
{
    // The position in this array is the rank handed to StartTaskFlag, so the order is part of what
    // is checked: 0 is blue, 4 is violet.
    const ObjectType colours[] = { OBJECT_BLUEFLAG, OBJECT_REDFLAG, OBJECT_GREENFLAG, OBJECT_YELLOWFLAG,
                                   OBJECT_VIOLETFLAG };
    for (int rank = 0; rank < 5; ++rank)
    {
        SCOPED_TRACE(rank);
        CObject* astronaut = Astronaut(Math::PI / 2.0f);  // facing -z
        CTaskManager manager(astronaut);
        ASSERT_EQ(manager.StartTaskFlag(TFO_CREATE, rank), ERR_OK);
        std::vector<CObject*> flags = All(colours[rank]);
        ASSERT_EQ(flags.size(), 1u) << "the flag stands from the start";
        EXPECT_NEAR(Horizontal(flags[0]->GetPosition(0), Math::Vector(0.0f, 0.0f, -4.0f)), 0.0f, 1e-4f);
        EXPECT_EQ(Pyros().size(), 1u) << "it grows out of the ground";
        EXPECT_FALSE(sound.Played(64).empty());
        // The start has already set the gesture, before any frame; the end of the task puts the
        // action back to -1.
        EXPECT_EQ(astronaut->GetMotion()->GetAction(), 14);

        int frames = 0;
        EXPECT_EQ(RunTask(manager, astronaut, 5.0f, &frames), ERR_STOP);
        EXPECT_NEAR(frames * STEP, 2.0f, 1.5f * STEP);
        EXPECT_EQ(astronaut->GetMotion()->GetAction(), -1);
        f.main->DeleteAllObjects();
        // Without this, the sound of an earlier colour would satisfy the check for the next one.
        sound.calls.clear();
    }
}

TEST_F(TaskFlagTest, AtMostFiveEnabledFlagsOfOneColourStand)
{
    CObject* astronaut = Astronaut();
    // Five blue ones far away.
    std::vector<CObject*> blue;
    // They stand at z -100, -60, -20, 20 and 60, about 200 from the flag point, so only their
    // number can refuse a sixth, never their distance.
    for (int i = 0; i < 5; ++i)
        blue.push_back(Flag(OBJECT_BLUEFLAG, Math::Vector(-200.0f, 0.0f, -100.0f + 40.0f * i)));

    struct Case
    {
        const char* name;
        int rank;
        bool disableOne;
        Error result;
    };
    const Case cases[] = {
        { "a sixth blue one, whatever the distance", 0, false, ERR_FLAG_TOO_MANY },
        { "a red one", 1, false, ERR_OK },
        { "a blue one while one of the five is disabled", 0, true, ERR_OK },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Set in every row, both ways, so that no row inherits the state of the one before. With
        // one of the five disabled only four count, and a fifth enabled one fits.
        blue[0]->SetEnable(!c.disableOne);
        size_t before = Flags().size();
        CTaskManager manager(astronaut);
        EXPECT_EQ(manager.StartTaskFlag(TFO_CREATE, c.rank), c.result);
        EXPECT_EQ(Flags().size(), before + (c.result == ERR_OK ? 1 : 0));
        EXPECT_EQ(manager.IsEnded(), c.result == ERR_OK ? ERR_CONTINUE : ERR_STOP)
            << "a failure planted nothing and leaves nothing to wait for";
        // The new flag is taken away again for the next case.
        for (CObject* flag : Flags())
        {
            // Only the flag just planted lies within 1 of the flag point. Left there, it would
            // make the next planting fail as too close. Flags() returns a list of its own, so
            // deleting during the loop does not disturb it.
            if (Horizontal(flag->GetPosition(0), FLAG_POINT) < 1.0f)
                CObjectManager::GetInstancePointer()->DeleteObject(flag);
        }
    }
}

TEST_F(TaskFlagTest, NoFlagIsPlantedWithinTenOfAnotherOfAnyColour)
{
    struct Case
    {
        const char* name;
        std::vector<Math::Vector> others;  // red flags, relative to the flag point
        Error result;
    };
    // In the last row the flag at (1, 30, 0) is 1 away in the plane and is chosen over the one at
    // 9. Its full distance, the root of 1 + 900, is about 30, more than 10, so planting goes
    // ahead.
    const Case cases[] = {
        { "one 9 away", { Math::Vector(0.0f, 0.0f, 9.0f) }, ERR_FLAG_TOO_CLOSE },
        { "one 11 away", { Math::Vector(0.0f, 0.0f, 11.0f) }, ERR_OK },
        // The nearest in the plane is the one tested, by its full distance.
        { "the nearest in the plane stands high above; one 9 away does not count",
          { Math::Vector(1.0f, 30.0f, 0.0f), Math::Vector(0.0f, 0.0f, 9.0f) }, ERR_OK },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* astronaut = Astronaut();
        for (const Math::Vector& other : c.others)
            Flag(OBJECT_REDFLAG, FLAG_POINT + other);
        CTaskManager manager(astronaut);
        EXPECT_EQ(manager.StartTaskFlag(TFO_CREATE, 0), c.result) << "a blue flag beside red ones";
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskFlagTest, OnlyAFlagAheadWithinTenIsPulledUp)
{
    struct Case
    {
        const char* name;
        Math::Vector flag;  // relative to the astronaut at the origin
        float heading;
        Error result;
    };
    // Distances are from the astronaut, not from its flag point. Positive headings turn towards
    // -z, hence the minus before the sine. 0.7 and 0.87 radians are about 40 and 50 degrees, so
    // the limit to either side lies between them. The flag at (5, 20, 0) is 5 away in the plane
    // but about 20.6 in full.
    const Case cases[] = {
        { "8 ahead", Math::Vector(8.0f, 0.0f, 0.0f), 0.0f, ERR_OK },
        { "8 away, 40 degrees aside", Math::Vector(8.0f * std::cos(0.7f), 0.0f, -8.0f * std::sin(0.7f)), 0.0f, ERR_OK },
        { "8 away, 50 degrees aside", Math::Vector(8.0f * std::cos(0.87f), 0.0f, -8.0f * std::sin(0.87f)), 0.0f,
          ERR_FLAG_NONE_NEAR },
        { "8 behind", Math::Vector(-8.0f, 0.0f, 0.0f), 0.0f, ERR_FLAG_NONE_NEAR },
        { "8 behind, turned towards it", Math::Vector(-8.0f, 0.0f, 0.0f), Math::PI, ERR_OK },
        { "ahead, but 11 away", Math::Vector(11.0f, 0.0f, 0.0f), 0.0f, ERR_FLAG_NONE_NEAR },
        { "ahead and near in the plane, but high above", Math::Vector(5.0f, 20.0f, 0.0f), 0.0f, ERR_FLAG_NONE_NEAR },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* astronaut = Astronaut(c.heading);
        Flag(OBJECT_GREENFLAG, c.flag);
        CTaskManager manager(astronaut);
        // The rank is 0, blue, while the flag is green: pulling up does not look at the colour.
        EXPECT_EQ(manager.StartTaskFlag(TFO_DELETE, 0), c.result);
        // The manager gets no frames here; running the effects alone has to take the flag away.
        RunEffects(5.0f);
        EXPECT_EQ(All(OBJECT_GREENFLAG).size(), c.result == ERR_OK ? 0u : 1u) << "it sinks and is gone";
        f.main->DeleteAllObjects();
    }

    CObject* astronaut = Astronaut();
    CTaskManager manager(astronaut);
    EXPECT_EQ(manager.StartTaskFlag(TFO_DELETE, 0), ERR_FLAG_NONE_NEAR) << "no flag at all";
}

TEST_F(TaskFlagTest, NeitherPlantingNorPullingUpWhileFlyingSwimmingMovingOrCarrying)
{
    struct Case
    {
        const char* name;
        std::function<void(CObject*)> state;
        Error result;
    };
    // Flying and swimming both leave the ground and differ only in the water, raised to 10 above
    // an astronaut at height 0.
    const Case cases[] = {
        { "flying", [](CObject* a) { a->GetPhysics()->SetLand(false); }, ERR_FLAG_FLYING },
        { "swimming", [this](CObject* a) { a->GetPhysics()->SetLand(false); water->SetLevel(10.0f); },
          ERR_FLAG_SWIMMING },
        { "walking", [](CObject* a) { a->GetPhysics()->SetMotorSpeedX(1.0f); }, ERR_FLAG_MOVING },
        { "turning", [](CObject* a) { a->GetPhysics()->SetMotorSpeedZ(-0.2f); }, ERR_FLAG_MOVING },
        { "carrying", [](CObject* a) {
              CObject* ore = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, OBJECT_TITANIUMORE);
              a->SetFret(ore);
          }, ERR_FLAG_CARRYING },
    };
    for (const Case& c : cases)
    {
        for (int order : { TFO_CREATE, TFO_DELETE })
        {
            SCOPED_TRACE(std::string(c.name) + (order == TFO_CREATE ? ", planting" : ", pulling up"));
            CObject* astronaut = Astronaut();
            // At 8 ahead it could be pulled up, and at 4 from the flag point it would refuse a
            // planting as too close. The expected errors therefore also show that the astronaut's
            // state is tested before the distance.
            Flag(OBJECT_REDFLAG, Math::Vector(8.0f, 0.0f, 0.0f));
            c.state(astronaut);
            CTaskManager manager(astronaut);
            EXPECT_EQ(manager.StartTaskFlag(static_cast<TaskFlagOrder>(order), 2), c.result);
            EXPECT_EQ(Flags().size(), 1u);
            EXPECT_TRUE(Pyros().empty());
            EXPECT_EQ(manager.IsEnded(), ERR_STOP);
            f.main->DeleteAllObjects();
            // The water level belongs to the world, not to an object, so deleting the objects
            // leaves it raised for the next case.
            water->SetLevel(0.0f);
        }
    }
}

TEST_F(TaskFlagTest, AFullRegistryRefusesTheFlagAndAFullEffectRegistryOnlyItsGrowing)
{
    CObject* astronaut = Astronaut();
    std::vector<CObject*> filler;
    // Creates stones until CreateObject returns null, which means the registry is full. They stand
    // 250 away and are all deleted before the second half, which needs room for a flag.
    while (CObject* stone = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(-250.0f, 0.0f, 0.0f), 0.0f,
                                                                              OBJECT_STONE))
        filler.push_back(stone);
    {
        CTaskManager manager(astronaut);
        EXPECT_EQ(manager.StartTaskFlag(TFO_CREATE, 3), ERR_TOO_MANY_OBJECTS);
        EXPECT_TRUE(Flags().empty());
    }
    for (CObject* stone : filler)
        CObjectManager::GetInstancePointer()->DeleteObject(stone);

    // With every effect sequence taken, the flag stands grown at once, and goes at once.
    std::vector<Gfx::CPyro*> fillers;
    // Constructing a CPyro is enough to enter it in the registry, so the loop ends at 100 without
    // starting one. The test owns them and deletes them at the end.
    while (Pyros().size() < 100)
        fillers.push_back(new Gfx::CPyro());
    {
        CTaskManager manager(astronaut);
        EXPECT_EQ(manager.StartTaskFlag(TFO_CREATE, 3), ERR_OK);
        EXPECT_EQ(All(OBJECT_YELLOWFLAG).size(), 1u);
        // Still 100: the planting added no effect, yet its start succeeded.
        EXPECT_EQ(Pyros().size(), 100u);
    }
    {
        CTaskManager manager(astronaut);
        EXPECT_EQ(manager.StartTaskFlag(TFO_DELETE, 0), ERR_OK);
        // Read right after the start, with no effects run: when no sequence is free to sink the
        // flag, the start deletes it directly.
        EXPECT_TRUE(All(OBJECT_YELLOWFLAG).empty());
        EXPECT_EQ(Pyros().size(), 100u);
    }
    for (Gfx::CPyro* pyro : fillers)
        delete pyro;
}

} // namespace
