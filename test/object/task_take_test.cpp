// The astronaut's hand over fixed-step frames: what a start refuses, items picked up from the
// ground, cells taken out of and plugged into a robot's slot, the gestures that go with it, and
// where a drop on the ground lands when the figure turns toward a slot behind it.
#include "task_work_fixture.h"

#include "object/task/cargo.h"
#include "object/task/tasktake.h"

namespace
{

class TaskTakeTest : public TaskWorkTest
{
protected:
    //! The cargo hangs in the figure's hand
    static void ExpectInHand(CObject* figure, CObject* cargo)
    {
        ASSERT_EQ(figure->GetFret(), cargo);
        EXPECT_EQ(cargo->GetTruck(), figure);
        EXPECT_EQ(cargo->GetTruckPart(), 4);
        EXPECT_TRUE(Math::VectorsEqual(cargo->GetPosition(0), Math::Vector(1.7f, -0.5f, 1.1f)));
        EXPECT_TRUE(Math::VectorsEqual(cargo->GetAngle(0), Math::Vector(0.0f, 0.1f, 0.8f)));
    }

    //! A robot facing away along +x whose slot lies \a dist in front of the figure, with a cell
    //! of \a cell in it (none for OBJECT_NULL)
    CObject* FriendAt(CObject* figure, float dist, ObjectType cell = OBJECT_POWERCELL)
    {
        CObject* robot = Worker(OBJECT_WHEELEDGRABBER, RearAt(figure, dist), 0.0f, -1.0f);
        if (cell != OBJECT_NULL)
            Cargo::Plug(Item(cell, Math::Vector(80, 0, 80)), robot);
        return robot;
    }

    //! An item \a dist from the figure's part 0 (at its hips, above the ground, so no nearer
    //! than that height), at \a bearing from its heading
    CObject* ItemAt(ObjectType type, CObject* figure, float dist, float bearing = 0.0f)
    {
        CObject* item = Item(type, Ahead(figure, dist, bearing));
        Math::Vector pos = item->GetPosition(0);
        float rise = figure->GetPosition(0).y - pos.y;
        float across = std::sqrt(dist * dist - rise * rise);
        Math::Vector self = figure->GetPosition(0);
        item->SetPosition(0, Math::Vector(self.x + across * std::cos(bearing), pos.y, self.z - across * std::sin(bearing)));
        return item;
    }

    //! The gestures the figure's motion was given after the start, in order
    static std::vector<int> Gestures(CTaskManager& manager, CObject* figure, Error& result)
    {
        std::vector<int> actions;
        result = RunUntil(manager, figure, 10.0f, [&] {
            int action = figure->GetMotion()->GetAction();
            if ((actions.empty() && action != -1) || (!actions.empty() && actions.back() != action))
                actions.push_back(action);
        });
        return actions;
    }
};

TEST_F(TaskTakeTest, AStartRefusesWhatTheHandCannotDo)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        Error expected;
        std::function<void(CObject*)> setup;
    };
    auto carrying = [this](CObject* figure) { Cargo::Hang(Item(OBJECT_TITANIUM, Math::Vector(70, 0, 70)), figure); };
    const Case cases[] = {
        { "not a figure", OBJECT_WHEELEDGRABBER, ERR_GRAB_WRONG_BOT,
          [this](CObject* robot) { Item(OBJECT_TITANIUM, Ahead(robot, 4.0f)); } },
        { "in the air", OBJECT_ME, ERR_GRAB_FLYING,
          [this](CObject* figure) {
              ItemAt(OBJECT_TITANIUM, figure, 4.0f);
              Airborne(figure, 10.0f);
          } },
        { "swimming", OBJECT_ME, ERR_GRAB_UNDER_WATER,
          [this, carrying](CObject* figure) {
              carrying(figure);
              water->SetLevel(20.0f);
              figure->GetPhysics()->SetLand(false);
          } },
        { "taking on the bottom under water", OBJECT_TECH, ERR_GRAB_UNDER_WATER,
          [this](CObject* figure) {
              ItemAt(OBJECT_TITANIUM, figure, 4.0f);
              water->SetLevel(20.0f);
          } },
        { "nothing in reach", OBJECT_ME, ERR_GRAB_NOTHING, [this](CObject* figure) { ItemAt(OBJECT_TITANIUM, figure, 6.0f); } },
        { "uranium ore on the ground", OBJECT_ME, ERR_GRAB_RADIOACTIVE,
          [this](CObject* figure) { ItemAt(OBJECT_URANIUMORE, figure, 4.0f); } },
        { "uranium ore in a slot", OBJECT_ME, ERR_GRAB_RADIOACTIVE,
          [this](CObject* figure) { FriendAt(figure, 3.0f, OBJECT_URANIUMORE); } },
        { "scrap in a slot", OBJECT_ME, ERR_GRAB_NO_OTHER_BOT, [this](CObject* figure) { FriendAt(figure, 3.0f, OBJECT_SCRAP2); } },
        { "the place in front taken", OBJECT_ME, ERR_GRAB_PLACE_OCCUPIED,
          [=](CObject* figure) {
              carrying(figure);
              Obstacle(Ahead(figure, 2.5f), 2.0f);
          } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* figure = Worker(c.type);
        c.setup(figure);
        CObject* cargo = figure->GetFret();
        const float heading = Heading(figure);
        CTaskManager manager(figure);
        EXPECT_EQ(manager.StartTaskTake(), c.expected);
        EXPECT_EQ(Step(manager, figure), ERR_STOP);
        EXPECT_EQ(figure->GetFret(), cargo);
        EXPECT_FLOAT_EQ(Heading(figure), heading);
        EXPECT_FALSE(figure->GetPhysics()->GetFreeze());
        f.main->DeleteAllObjects();
        water->SetLevel(0.0f);
    }
}

TEST_F(TaskTakeTest, TheHandTakesTheItemInReachNearestItsHeading)
{
    struct Placed
    {
        float distance;
        float bearing;  // radians from the heading, toward -z
    };
    struct Case
    {
        const char* name;
        std::vector<Placed> items;
        int taken;      // index of the item taken
    };
    const Case cases[] = {
        { "straight ahead", { { 4.0f, 0.0f } }, 0 },
        { "far to the side: it turns first", { { 5.0f, Models::Deg(80.0f) } }, 0 },
        { "the one nearer the heading, whatever the distances", { { 5.4f, 0.1f }, { 4.0f, -0.6f } }, 0 },
        { "the same the other way round", { { 4.0f, -0.1f }, { 5.4f, 0.6f } }, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* figure = Worker(OBJECT_ME);
        std::vector<CObject*> items;
        for (const Placed& item : c.items)
            items.push_back(ItemAt(OBJECT_KEYB, figure, item.distance, item.bearing));

        CTaskManager manager(figure);
        ASSERT_EQ(manager.StartTaskTake(), ERR_OK);
        EXPECT_TRUE(figure->GetPhysics()->GetFreeze());
        Error result = ERR_CONTINUE;
        EXPECT_EQ(Gestures(manager, figure, result), (std::vector<int>{ 2, 5, -1 }))
            << "a bend toward the ground, back up with the item";
        EXPECT_EQ(result, ERR_STOP);
        ExpectInHand(figure, items[c.taken]);
        // Turned to face it (the turn coasts a little once its motor is cut)
        EXPECT_NEAR(Math::Direction(Heading(figure), c.items[c.taken].bearing), 0.0f, 0.1f);
        EXPECT_FALSE(figure->GetPhysics()->GetFreeze());
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskTakeTest, AtARobotsRearTheHandServesItsSlot)
{
    struct Case
    {
        const char* name;
        ObjectType carried;   // OBJECT_NULL: nothing
        ObjectType inSlot;    // OBJECT_NULL: empty
        bool itemAhead;       // an item lies on the ground within reach too
        int gesture;          // the bend
        int sound;            // heard when the hand acts; 0 none
    };
    const Case cases[] = {
        { "a cell taken out", OBJECT_NULL, OBJECT_POWERCELL, false, 3, 62 },
        { "an empty slot: the item on the ground instead", OBJECT_NULL, OBJECT_NULL, true, 2, 0 },
        { "a cell plugged in", OBJECT_NUCLEARCELL, OBJECT_NULL, false, 3, 61 },
        { "titanium into the slot, where it shows no drop zone", OBJECT_TITANIUM, OBJECT_NULL, false, 3, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* figure = Worker(OBJECT_ME);
        CObject* carried = nullptr;
        if (c.carried != OBJECT_NULL)
        {
            carried = Item(c.carried, Math::Vector(70, 0, 70));
            Cargo::Hang(carried, figure);
        }
        // A robot facing away a little to the side, its slot within reach
        CObject* robot = Worker(OBJECT_WHEELEDGRABBER, Math::Vector(3.0f + 3.2f, 0.0f, -1.0f), 0.0f, -1.0f);
        CObject* cell = c.inSlot != OBJECT_NULL ? Item(c.inSlot, Math::Vector(80, 0, 80)) : nullptr;
        if (cell != nullptr)
            Cargo::Plug(cell, robot);
        CObject* item = c.itemAhead ? ItemAt(OBJECT_TNT, figure, 4.0f, -0.6f) : nullptr;

        CTaskManager manager(figure);
        ASSERT_EQ(manager.StartTaskTake(), ERR_OK);
        Error result = ERR_CONTINUE;
        std::vector<int> gestures = Gestures(manager, figure, result);
        EXPECT_EQ(result, ERR_STOP);
        ASSERT_FALSE(gestures.empty());
        EXPECT_EQ(gestures[0], c.gesture);
        if (carried == nullptr)
        {
            ExpectInHand(figure, c.itemAhead ? item : cell);
            EXPECT_EQ(robot->GetPower(), nullptr);
        }
        else
        {
            EXPECT_EQ(figure->GetFret(), nullptr);
            EXPECT_EQ(robot->GetPower() == carried, c.inSlot == OBJECT_NULL);
        }
        EXPECT_EQ(sound.Played(61).size() + sound.Played(62).size(), c.sound != 0 ? 1u : 0u);
        if (c.sound != 0)
        {
            EXPECT_EQ(sound.Played(c.sound).size(), 1u);
        }
        EXPECT_EQ(RingParticles(Gfx::PARTI_118), 0);
        f.main->DeleteAllObjects();
        sound.calls.clear();
    }
}

TEST_F(TaskTakeTest, OnTheBottomUnderWaterTheFigureCanStillPutThingsDown)
{
    CObject* figure = Worker(OBJECT_TECH);
    CObject* ore = Item(OBJECT_TITANIUMORE, Math::Vector(70, 0, 70));
    Cargo::Hang(ore, figure);
    water->SetLevel(20.0f);
    CTaskManager manager(figure);
    ASSERT_EQ(manager.StartTaskTake(), ERR_OK);
    EXPECT_EQ(RunTask(manager, figure, 5.0f), ERR_STOP);
    EXPECT_EQ(figure->GetFret(), nullptr);
    EXPECT_EQ(ore->GetTruck(), nullptr);
}

// Where a drop on the ground lands -----------------------------------------------------------------

TEST_F(TaskTakeTest, ADropTurnedTowardASlotBehindIsJudgedWhereTheTurnLeavesTheFigure)
{
    struct Case
    {
        const char* name;
        bool slotBehind;     // a robot's slot lies within reach behind the figure
        bool blockedThere;   // a robot stands where the turn leads
        Error expected;
        float heading;       // of the figure once it has put the cargo down
    };
    const Case cases[] = {
        { "no slot near: it keeps its heading", false, false, ERR_OK, 0.0f },
        { "a slot behind, room there: it turns and puts it down", true, false, ERR_OK, Math::PI },
        { "a slot behind, a robot there: refused", true, true, ERR_GRAB_PLACE_OCCUPIED, 0.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* figure = Worker(OBJECT_ME);
        CObject* cargo = Item(OBJECT_TITANIUM, Math::Vector(70, 0, 70));
        Cargo::Hang(cargo, figure);
        if (c.slotBehind)
        {
            // A robot facing away along -x, its full slot 3 behind the figure; as slim as a
            // pole, or with its body right behind the figure
            float radius = c.blockedThere ? ROBOT_RADIUS : 0.3f;
            CObject* robot = Mover(OBJECT_WHEELEDGRABBER, Math::Vector(-6.2f, 0.0f, 0.0f), Math::PI);
            robot->FlushCrashShere();
            robot->CreateCrashSphere(Math::Vector(0.0f, 1.0f, 0.0f), radius, static_cast<Sound>(0), 0.45f);
        }

        CTaskManager manager(figure);
        EXPECT_EQ(manager.StartTaskTake(), c.expected);
        EXPECT_EQ(RunTask(manager, figure, 10.0f), ERR_STOP);
        EXPECT_NEAR(Math::Direction(Heading(figure), c.heading), 0.0f, 0.1f);
        if (c.expected == ERR_OK)
        {
            ASSERT_EQ(figure->GetFret(), nullptr);
            // Set down clear of every crash sphere
            EXPECT_TRUE(Cargo::IsFreePlace(cargo->GetPosition(0), cargo, 0.0f));
            EXPECT_GT(RingParticles(Gfx::PARTI_118), 0) << "titanium on the ground shows its drop zone";
        }
        else
        {
            EXPECT_EQ(figure->GetFret(), cargo);
        }
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskTakeTest, AnAbortEndsTheGestureAndFreesTheFigure)
{
    CObject* figure = Worker(OBJECT_ME);
    ItemAt(OBJECT_POWERCELL, figure, 4.0f);
    CTaskManager manager(figure);
    ASSERT_EQ(manager.StartTaskTake(), ERR_OK);
    RunTask(manager, figure, 0.3f);
    EXPECT_EQ(figure->GetMotion()->GetAction(), 2);
    EXPECT_TRUE(manager.Abort());
    EXPECT_EQ(figure->GetMotion()->GetAction(), -1);
    EXPECT_FALSE(figure->GetPhysics()->GetFreeze());
    EXPECT_EQ(figure->GetFret(), nullptr);
}

} // namespace
