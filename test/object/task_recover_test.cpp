// The recycling task over fixed-step frames: what a start refuses (its energy thresholds among
// them), whole recyclings of a wreck ahead and one beside, a wreck another recycler holds, and
// what a stop, a loss or a full registry in any phase leaves behind.
#include "task_work_fixture.h"

#include "common/restext.h"
#include "object/task/taskrecover.h"

#include <memory>

namespace
{

//! The arms' Z angles in degrees, folded
const float UPPER_FOLDED = 126.0f;
const float LOWER_FOLDED = -144.0f;

// The helpers below are shared by the tests: Recycler builds the robot, RunTo stops a task in a
// chosen phase, and Arms, Folded and Metal read the state that the tests check.
class TaskRecoverTest : public TaskWorkTest
{
protected:
    void SetUp() override
    {
        TaskWorkTest::SetUp();
        InitializeRestext();  // the messages the player reads
    }

    //! A recycler at the origin facing +x, its cell at \a energy of a cell of \a capacity
    CObject* Recycler(float energy = 1.0f, float capacity = 1.0f, Math::Vector pos = Math::Vector())
    {
        // The negative energy asks Worker for a robot without a cell, so that the cell plugged in
        // next, with its own energy and capacity, is the one the task draws on.
        CObject* recycler = Worker(OBJECT_RECYCLER, pos, 0.0f, -1.0f);
        PlugCell(recycler, energy, capacity);
        return recycler;
    }

    //! The arms' four Z angles in degrees: upper, lower, upper, lower
    static std::vector<float> Arms(CObject* recycler)
    {
        // Rounding to whole degrees absorbs the error of the conversion from radians, which lets
        // Folded compare the angles with ==.
        std::vector<float> angles;
        for (int part : { 2, 3, 4, 5 })
            angles.push_back(std::round(recycler->GetAngleZ(part) * 180.0f / Math::PI));
        return angles;
    }

    //! The arms are folded
    static bool Folded(CObject* recycler)
    {
        return Arms(recycler) == std::vector<float>{ UPPER_FOLDED, LOWER_FOLDED, UPPER_FOLDED, LOWER_FOLDED };
    }

    //! Frames until \a reached holds (true) or the task ends (false)
    template <class Reached>
    static bool RunTo(CTaskManager& manager, CObject* object, Reached reached)
    {
        // The condition is tested before each step, so a state that already holds returns true
        // without moving the task. The cap of 2000 frames also returns false, so a task that hangs
        // fails the caller's assertion instead of blocking the run.
        for (int i = 0; i < 40 * 50; ++i)
        {
            if (reached())
                return true;
            if (Step(manager, object) != ERR_CONTINUE)
                return false;
        }
        return false;
    }

    //! The one titanium, or null
    static CObject* Metal()
    {
        // Null stands for several pieces as well as for none, so a non-null result also proves
        // that exactly one was made.
        std::vector<CObject*> all = All(OBJECT_TITANIUM);
        return all.size() == 1 ? all.front() : nullptr;
    }
};

TEST_F(TaskRecoverTest, AStartRefusesWhatCannotBeRecycled)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        float energy;      // of its cell; below 0: none
        float capacity;
        float wreck;       // distance ahead of the wreck
        bool heldByOther;  // another recycler holds the wreck
        Error expected;
    };
    // The cells bracket the threshold from both sides. A recycling takes 0.25 of a cell of
    // capacity 1 and 0.025 of one of capacity 10; the refused cells would keep 0.04 and 0.045
    // after it, the accepted ones 0.06 and 0.055. The threshold therefore lies near the cost plus
    // 0.05, not at a fixed level.
    const Case cases[] = {
        { "not a recycler", OBJECT_WHEELEDGRABBER, 1.0f, 1.0f, 15.0f, false, ERR_RECYCLE_WRONG_BOT },
        { "no cell", OBJECT_RECYCLER, -1.0f, 1.0f, 15.0f, false, ERR_RECYCLE_LOW_ENERGY },
        { "a cell at 0.29", OBJECT_RECYCLER, 0.29f, 1.0f, 15.0f, false, ERR_RECYCLE_LOW_ENERGY },
        { "a cell at 0.31", OBJECT_RECYCLER, 0.31f, 1.0f, 15.0f, false, ERR_OK },
        { "a nuclear cell at 0.07", OBJECT_RECYCLER, 0.07f, 10.0f, 15.0f, false, ERR_RECYCLE_LOW_ENERGY },
        { "a nuclear cell at 0.08", OBJECT_RECYCLER, 0.08f, 10.0f, 15.0f, false, ERR_OK },
        { "a wreck 60 ahead", OBJECT_RECYCLER, 1.0f, 1.0f, 60.0f, false, ERR_RECYCLE_NOTHING },
        { "the only wreck held by another recycler", OBJECT_RECYCLER, 1.0f, 1.0f, 15.0f, true, ERR_RECYCLE_NOTHING },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Worker(c.type, Math::Vector(), 0.0f, -1.0f);
        if (c.energy >= 0.0f)
            PlugCell(robot, c.energy, c.capacity);
        CObject* wreck = Item(OBJECT_WRECKBOTT1, Ahead(robot, c.wreck));
        // The lock alone stands for the other recycler, so no second robot is needed here.
        wreck->SetLock(c.heldByOther);

        CTaskManager manager(robot);
        EXPECT_EQ(manager.StartTaskRecover(), c.expected);
        // A successful start takes the lock. A refused one must leave it as it was: free after a
        // refusal for energy, and still held when it belongs to another recycler.
        EXPECT_EQ(wreck->GetLock(), c.heldByOther || c.expected == ERR_OK);
        if (c.expected != ERR_OK)
        {
            // A refused start leaves no task behind, so the first step already reports the end.
            EXPECT_EQ(Step(manager, robot), ERR_STOP);
        }
        // The next case must not find this wreck, which would change what its start answers.
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskRecoverTest, TheWreckShrinksAwayWhileTitaniumGrowsInFrontOfTheRecycler)
{
    struct Case
    {
        const char* name;
        Math::Vector wreck;
        float energy;
        float capacity;
        float heading;   // the recycler's once done
    };
    // The first and last cells are barely above the threshold, so these cases also show that an
    // accepted start has enough energy to finish. A turn from +x towards -z is positive, hence the
    // heading of pi/2 for the wreck beside.
    const Case cases[] = {
        { "a wreck 15 ahead", Math::Vector(15.0f, 0.0f, 0.0f), 0.31f, 1.0f, 0.0f },
        { "a wreck beside: it turns to it first", Math::Vector(0.0f, 0.0f, -20.0f), 0.5f, 1.0f, Math::PI / 2.0f },
        { "a nuclear cell pays a tenth", Math::Vector(12.0f, 0.0f, 0.0f), 0.08f, 10.0f, 0.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* recycler = Recycler(c.energy, c.capacity);
        CObject* wreck = Item(OBJECT_WRECKBOTW2, c.wreck);
        // The task deletes the wreck on its way, so the frames below look it up by id and do not
        // touch the old pointer.
        const int wreckId = wreck->GetID();

        CTaskManager manager(recycler);
        ASSERT_EQ(manager.StartTaskRecover(), ERR_OK);
        // Each extreme starts on the far side of what it will meet: 200 is above the folded 126
        // degrees, and 1 is the size of a whole wreck.
        float metalLargest = 0.0f, wreckSmallest = 1.0f, lowestArm = 200.0f;
        // Here -1 means not yet sampled, as a cell's energy does not go below 0.
        float energyBefore = -1.0f, energyAfter = -1.0f;  // as the recycling begins and ends
        bool grewWhileWreckStood = false;
        Error result = RunUntil(manager, recycler, 30.0f, [&] {
            lowestArm = std::min(lowestArm, Arms(recycler)[0]);
            CObject* metal = Metal();
            CObject* stands = CObjectManager::GetInstancePointer()->SearchInstance(wreckId);
            float energy = recycler->GetPower()->GetEnergy();
            // The first sample is taken when the titanium appears and the second when the wreck
            // has gone, so their difference leaves out the energy spent on turning and driving.
            if (metal != nullptr && energyBefore < 0.0f)
                energyBefore = energy;
            if (stands == nullptr && energyAfter < 0.0f)
                energyAfter = energy;
            // Both objects exist only during the recycling itself, so sizes and the titanium's
            // lock are checked in that span.
            if (metal != nullptr && stands != nullptr)
            {
                EXPECT_TRUE(metal->GetLock());
                metalLargest = std::max(metalLargest, metal->GetZoomY(0));
                wreckSmallest = std::min(wreckSmallest, stands->GetZoomY(0));
                // Once true, the flag stays true. The exact comparison with 1 means that the wreck
                // has not begun to shrink although the titanium is past half its size.
                grewWhileWreckStood = grewWhileWreckStood || (metal->GetZoomY(0) > 0.5f && stands->GetZoomY(0) == 1.0f);
            }
        });
        EXPECT_EQ(result, ERR_STOP);

        EXPECT_EQ(CObjectManager::GetInstancePointer()->SearchInstance(wreckId), nullptr) << "the wreck is gone";
        CObject* metal = Metal();
        ASSERT_NE(metal, nullptr);
        EXPECT_FALSE(metal->GetLock());
        EXPECT_FLOAT_EQ(metal->GetZoomY(0), 1.0f);
        // It rolls on a little once its motor is cut, after the place was taken
        Math::Vector front = Math::Transform(*recycler->GetWorldMatrix(0), Math::Vector(11.8f, 0.0f, 0.0f));
        EXPECT_LT(Horizontal(metal->GetPosition(0), front), 1.5f) << "made 11.8 in front of it";
        // The recycler drives until 11.8 separates it from the wreck: about 3.2 for the wreck 15
        // ahead, but only 0.2 for the one at 12.
        EXPECT_NEAR(Horizontal(recycler->GetPosition(0), c.wreck), 11.8f, 1.0f) << "it worked from 11.8";
        EXPECT_NEAR(Math::Direction(Heading(recycler), c.heading), 0.0f, 0.1f);
        EXPECT_TRUE(grewWhileWreckStood) << "the titanium grows while the wreck is still whole";
        EXPECT_NEAR(wreckSmallest, 0.0f, 0.05f) << "and the wreck shrinks away at the end";
        // Arms returns whole degrees, so this tolerance accepts -10 and no other value.
        EXPECT_NEAR(lowestArm, -10.0f, 0.5f) << "its arms went down to the wreck";
        EXPECT_TRUE(Folded(recycler)) << "and folded again";
        EXPECT_NEAR(energyBefore - energyAfter, 0.25f / c.capacity, 0.002f) << "a quarter of a cell";
        // This covers the whole task, so the tolerance is wider than above: the cell at 0.31
        // should end near 0.06, and the one at 0.08 near 0.055.
        EXPECT_NEAR(recycler->GetPower()->GetEnergy(), c.energy - 0.25f / c.capacity, 0.03f)
            << "about that, with its driving, in all";
        EXPECT_EQ(sound.Played(65).size(), 1u);
        EXPECT_TRUE(Locked().empty());
        f.main->DeleteAllObjects();
        // Without this the count of sound 65 would include the plays of earlier cases.
        sound.calls.clear();
    }
}

TEST_F(TaskRecoverTest, AWreckAnotherRecyclerHoldsIsLeftToIt)
{
    CObject* first = Recycler(1.0f, 1.0f, Math::Vector(0.0f, 0.0f, 0.0f));
    CObject* second = Recycler(1.0f, 1.0f, Math::Vector(0.0f, 0.0f, -16.0f));
    // This wreck is about 16.1 from both recyclers, while the far one is about 19.8 from the
    // second. By distance alone the second would choose this one too, so only the lock sends it to
    // the other.
    CObject* near = Item(OBJECT_WRECKBOTR1, Math::Vector(14.0f, 0.0f, -8.0f));
    CObject* far = Item(OBJECT_WRECKBOTR2, Math::Vector(14.0f, 0.0f, -30.0f));
    CTaskManager one(first);
    ASSERT_EQ(one.StartTaskRecover(), ERR_OK);
    ASSERT_TRUE(near->GetLock());
    // The second task must start after the first has its lock, since the choice of wreck is made
    // at the start.
    CTaskManager two(second);
    ASSERT_EQ(two.StartTaskRecover(), ERR_OK);
    EXPECT_TRUE(far->GetLock()) << "the second takes the other wreck, though the first is nearer to it";

    // Side by side, each until it ends, as their holders run them
    Error a = ERR_CONTINUE, b = ERR_CONTINUE;
    // A task that has ended is not stepped again, so its final result is kept while the other goes
    // on. If the 1500 frames run out, a result stays at ERR_CONTINUE and fails the checks below.
    for (int i = 0; i < 30 * 50 && (a == ERR_CONTINUE || b == ERR_CONTINUE); ++i)
    {
        if (a == ERR_CONTINUE)
            a = Step(one, first);
        if (b == ERR_CONTINUE)
            b = Step(two, second);
    }
    EXPECT_EQ(a, ERR_STOP);
    EXPECT_EQ(b, ERR_STOP);
    EXPECT_TRUE(All(OBJECT_WRECKBOTR1).empty());
    EXPECT_TRUE(All(OBJECT_WRECKBOTR2).empty());
    // Metal would return null for two pieces, hence the direct count.
    EXPECT_EQ(All(OBJECT_TITANIUM).size(), 2u);
}

// Stops, losses and failures ------------------------------------------------------------------------

TEST_F(TaskRecoverTest, ARecyclingStoppedInAnyPhaseLeavesTheWreckWholeAndNothingLocked)
{
    enum Stop
    {
        ABORT,   // the holder aborts, then deletes the manager
        DELETE,  // the holder deletes the manager while the task runs
    };
    struct Case
    {
        const char* name;
        Math::Vector wreck;
        // It receives the wreck's id because in the last phase the wreck no longer exists.
        std::function<bool(CObject* recycler, int wreckId)> reached;
        bool recycled;  // the wreck was already recycled: the titanium is complete
    };
    auto standing = [](int id) { return CObjectManager::GetInstancePointer()->SearchInstance(id) != nullptr; };
    // Each phase is recognised from outside by what it moves: the turning motor, the forward
    // motor, the upper arm on its way from 126 down to -10 degrees, the titanium's size, and last
    // the titanium without its wreck. Wrecks at 12 need almost no driving, which brings the arm
    // phases on quickly.
    const Case cases[] = {
        { "turning", Math::Vector(0.0f, 0.0f, -20.0f),
          [](CObject* r, int) { return r->GetPhysics()->GetMotorSpeedZ() != 0.0f; }, false },
        { "moving", Math::Vector(20.0f, 0.0f, 0.0f),
          [](CObject* r, int) { return r->GetPhysics()->GetMotorSpeedX() != 0.0f; }, false },
        { "lowering its arms", Math::Vector(12.0f, 0.0f, 0.0f),
          [](CObject* r, int) { return r->GetAngleZ(2) < Models::Deg(60.0f) && Metal() == nullptr; }, false },
        { "recycling, the titanium half grown", Math::Vector(12.0f, 0.0f, 0.0f),
          [](CObject*, int) { return Metal() != nullptr && Metal()->GetZoomY(0) > 0.5f; }, false },
        { "raising its arms", Math::Vector(12.0f, 0.0f, 0.0f),
          [=](CObject*, int id) { return Metal() != nullptr && !standing(id); }, true },
    };
    for (const Case& c : cases)
    {
        for (Stop stop : { ABORT, DELETE })
        {
            SCOPED_TRACE(std::string(c.name) + (stop == ABORT ? ", aborted" : ", deleted"));
            CObject* recycler = Recycler();
            CObject* wreck = Item(OBJECT_WRECKBOTT2, c.wreck);
            const int wreckId = wreck->GetID();
            // Owning the manager through a pointer lets the test destroy it in mid-task while the
            // recycler and the wreck still exist to be examined.
            auto manager = std::make_unique<CTaskManager>(recycler);
            ASSERT_EQ(manager->StartTaskRecover(), ERR_OK);
            ASSERT_TRUE(RunTo(*manager, recycler, [&] { return c.reached(recycler, wreckId); }));
            // The fold is expected of an abort only; for a plain deletion the arms are not
            // checked.
            if (stop == ABORT)
            {
                EXPECT_TRUE(manager->Abort());
                EXPECT_TRUE(Folded(recycler)) << "the arms fold at once";
            }
            // The locks are read after this, because in the deleted case it is the destruction
            // that has to release them. In the aborted case it must also do no harm after the
            // abort.
            manager.reset();

            EXPECT_TRUE(Locked().empty());
            if (c.recycled)
            {
                EXPECT_FALSE(standing(wreckId));
                ASSERT_NE(Metal(), nullptr) << "the titanium made is kept";
                EXPECT_FLOAT_EQ(Metal()->GetZoomY(0), 1.0f);
            }
            else
            {
                // This has to be an assertion that ends the test, since the lines after it use the
                // wreck's pointer.
                ASSERT_TRUE(standing(wreckId));
                EXPECT_FLOAT_EQ(wreck->GetZoomY(0), 1.0f);
                EXPECT_TRUE(Math::VectorsEqual(wreck->GetCirVibration(), Math::Vector())) << "it stands still";
                EXPECT_EQ(Metal(), nullptr) << "no titanium half made";
            }
            f.main->DeleteAllObjects();
        }
    }
}

TEST_F(TaskRecoverTest, ALostOrUnreachableWreckEndsWithNothingToRecycle)
{
    struct Case
    {
        const char* name;
        float wreck;       // ahead
        bool removeWreck;  // it is removed once the titanium begins to grow; else a wall is in the way
    };
    // The wreck at 30 is in range, so the start succeeds and the failure comes later. The recycler
    // would have to drive about 18.2 to work on it, and the barrier 8 ahead stands in that path.
    const Case cases[] = {
        { "a wall on the way", 30.0f, false },
        { "the wreck blown up while being recycled", 12.0f, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* recycler = Recycler();
        CObject* wreck = Item(OBJECT_WRECKBOTW1, Ahead(recycler, c.wreck));
        if (!c.removeWreck)
            Obstacle(Ahead(recycler, 8.0f), 2.0f, OBJECT_BARRIER1, 0.0f);
        CTaskManager manager(recycler);
        ASSERT_EQ(manager.StartTaskRecover(), ERR_OK);
        if (c.removeWreck)
        {
            // Waiting for the titanium puts the loss in the middle of the recycling, when there is
            // a half-made piece to remove as well.
            ASSERT_TRUE(RunTo(manager, recycler, [] { return Metal() != nullptr; }));
            CObjectManager::GetInstancePointer()->DeleteObject(wreck);
        }
        // This is the same error that a start gives when it finds no wreck, but here it comes from
        // a running task.
        EXPECT_EQ(RunTask(manager, recycler, 30.0f), ERR_RECYCLE_NOTHING);
        EXPECT_TRUE(Locked().empty());
        EXPECT_EQ(Metal(), nullptr);
        EXPECT_FLOAT_EQ(recycler->GetPhysics()->GetMotorSpeedX(), 0.0f) << "it stops where it is";
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskRecoverTest, TitaniumTheRegistryHasNoRoomForIsReportedAndFreesTheWreck)
{
    CObject* recycler = Recycler();
    CObject* wreck = Item(OBJECT_WRECKBOTT1, Ahead(recycler, 12.0f));
    CTaskManager manager(recycler);
    ASSERT_EQ(manager.StartTaskRecover(), ERR_OK);
    // The registry is filled after the start, so the shortage is met when the titanium is created.
    // The recycler and the wreck already take places, so creation fails before the loop's bound.
    // The stones stand at x = -200, far from the work.
    for (int i = 0; i < CObjectManager::MAX_OBJECTS; ++i)
    {
        if (CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(-200.0f, 0.0f, -200.0f + i * 0.5f), 0.0f,
                                                               OBJECT_STONE) == nullptr)
            break;
    }
    // Emptying the messages first ensures that the text found below was produced by this run.
    f.TakeMessages();
    // The task ends with the same code as a successful one, so the message and the absent titanium
    // are what tell the two apart.
    EXPECT_EQ(RunTask(manager, recycler, 20.0f), ERR_STOP);
    EXPECT_NE(f.TakeMessages().find("there are too many objects"), std::string::npos);
    EXPECT_FALSE(wreck->GetLock());
    EXPECT_EQ(Metal(), nullptr);
    EXPECT_TRUE(Folded(recycler));
    // A recycling would have taken 0.25, far outside this tolerance, which leaves room just for
    // the short drive from 12 to 11.8.
    EXPECT_NEAR(recycler->GetPower()->GetEnergy(), 1.0f, 0.001f) << "nothing was spent on recycling";
}

} // namespace
