// The grabber arm over fixed-step frames: what a start refuses, grabs and drops on the ground,
// from and into another robot's or a building's slot and the robot's own, the wasp's snatch
// and fall, the instant start of a loaded game, and what an abort leaves.
#include "task_work_fixture.h"

#include "graphics/engine/camera.h"
#include "object/task/cargo.h"
#include "object/task/taskmanip.h"

namespace
{

// The arm's joint angles in degrees, as ArmDegrees gives them, the shoulder first. The last two
// mirror each other and change sign between the poses: -18 and 18 with the claw open, 9 and -9
// with it closed. They are compared with exact equality, so a pose has to be reached completely,
// not nearly.
const std::vector<float> REST = { 110, -130, -50, -18, 18 };
const std::vector<float> CARRY = { 110, -100, -70, 9, -9 };

// Gives the grabber tests one shared check of cargo in the claw. The tests follow one pattern: a
// Worker and its surroundings are made, a CTaskManip is started, mostly through a manager, frames
// are run to its end, and then the links between carrier and cargo, the joint angles and the
// recorded sounds are compared. Tests that loop over a table delete the objects at the end of each
// pass, so that no case meets the items of the one before.
class TaskManipTest : public TaskWorkTest
{
protected:
    //! The cargo hangs in the claw as the grabbers carry it
    static void ExpectInClaw(CObject* robot, CObject* cargo)
    {
        // Checked first and fatally, since the rest makes sense only for this cargo. An ASSERT
        // leaves just this helper; the calling test goes on.
        ASSERT_EQ(robot->GetFret(), cargo);
        EXPECT_EQ(cargo->GetTruck(), robot);
        EXPECT_EQ(cargo->GetTruckPart(), 3);
        // The position is relative to the part that carries it, not to the world, so it is the
        // same wherever the robot stands.
        EXPECT_TRUE(Math::VectorsEqual(cargo->GetPosition(0), Math::Vector(4.7f, 0.0f, 0.0f)));
        EXPECT_NEAR(cargo->GetAngleZ(0), Math::PI / 2.0f, 1e-5f);
    }
};

// Start -------------------------------------------------------------------------------------------

TEST_F(TaskManipTest, AStartRefusesWhatTheArmCannotDoAndMovesNothing)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        TaskManipOrder order;
        TaskManipArm arm;
        Error expected;
        // Prepares the scene after the robot is made and before its state is noted.
        std::function<void(CObject*)> setup;
    };
    auto none = [](CObject*) {};
    // The ore is made far off and hung on directly, so the robot carries something without an arm
    // movement that could disturb the checks on parts and sounds.
    auto carrying = [this](CObject* robot) {
        CObject* ore = Item(OBJECT_TITANIUMORE, Math::Vector(40, 0, 40));
        Cargo::Hang(ore, robot);
    };
    // The item lies at the working distance of 6, where a grab would succeed. A case that uses it
    // is therefore refused for its own reason and not for lack of something to take.
    auto itemAhead = [this](CObject* robot) { Item(OBJECT_TITANIUM, Ahead(robot, 6.0f)); };
    // Each row spoils one condition. "Nothing behind" has its item in front, which shows that the
    // arm's side is respected; "its own slot is full" needs no preparation beyond the cargo, as a
    // Worker comes with a cell by default.
    const Case cases[] = {
        { "arm 6 from a program", OBJECT_WHEELEDGRABBER, TMO_GRAB, TMA_OTHER, ERR_GRAB_WRONG_BOT, itemAhead },
        { "arm 1 from a program", OBJECT_WHEELEDGRABBER, TMO_GRAB, TMA_REST, ERR_GRAB_WRONG_BOT, itemAhead },
        { "a shooter has no arm", OBJECT_WHEELEDSHOOTER, TMO_GRAB, TMA_INFRONT, ERR_GRAB_WRONG_BOT, itemAhead },
        { "a recycler has no arm", OBJECT_RECYCLER, TMO_AUTO, TMA_INFRONT, ERR_GRAB_WRONG_BOT, itemAhead },
        { "in flight", OBJECT_WINGEDGRABBER, TMO_GRAB, TMA_INFRONT, ERR_GRAB_FLYING,
          [this](CObject* robot) {
              // Placed before the robot is lifted, while the distance is still measured from where
              // it stands on the ground.
              Item(OBJECT_TITANIUM, Ahead(robot, 6.0f));
              Airborne(robot, 20.0f);
          } },
        { "a grab while carrying", OBJECT_WHEELEDGRABBER, TMO_GRAB, TMA_INFRONT, ERR_GRAB_ALREADY_CARRYING, carrying },
        { "nothing in front", OBJECT_WHEELEDGRABBER, TMO_GRAB, TMA_INFRONT, ERR_GRAB_NOTHING, none },
        { "an item too far to the side", OBJECT_WHEELEDGRABBER, TMO_GRAB, TMA_INFRONT, ERR_GRAB_NOTHING,
          [this](CObject* robot) { Item(OBJECT_TITANIUM, Ahead(robot, 6.0f, Math::PI / 2.0f)); } },
        { "nothing behind", OBJECT_WHEELEDGRABBER, TMO_GRAB, TMA_BEHIND, ERR_GRAB_NOTHING, itemAhead },
        { "no cell of its own", OBJECT_WHEELEDGRABBER, TMO_GRAB, TMA_ENERGYCELL, ERR_GRAB_NOTHING,
          [](CObject* robot) {
              // The cell is remembered, taken out of the slot and only then deleted, so the robot
              // does not keep a pointer to a deleted object.
              CObject* cell = robot->GetPower();
              robot->SetPower(nullptr);
              CObjectManager::GetInstancePointer()->DeleteObject(cell);
          } },
        { "a drop of nothing", OBJECT_WHEELEDGRABBER, TMO_DROP, TMA_INFRONT, ERR_GRAB_NOTHING_TO_DROP, itemAhead },
        { "a drop onto an item", OBJECT_WHEELEDGRABBER, TMO_DROP, TMA_INFRONT, ERR_GRAB_PLACE_OCCUPIED,
          [=](CObject* robot) {
              // Cargo first, then the obstacle on the spot where the arm would put it down;
              // without cargo the refusal would be ERR_GRAB_NOTHING_TO_DROP instead.
              carrying(robot);
              Obstacle(Ahead(robot, 6.0f), 1.0f);
          } },
        { "a drop behind onto an item", OBJECT_WHEELEDGRABBER, TMO_DROP, TMA_BEHIND, ERR_GRAB_PLACE_OCCUPIED,
          [=](CObject* robot) {
              carrying(robot);
              // A negative distance is behind the robot.
              Obstacle(Ahead(robot, -6.0f), 1.0f);
          } },
        { "its own slot is full", OBJECT_WHEELEDGRABBER, TMO_DROP, TMA_ENERGYCELL, ERR_GRAB_PLACE_OCCUPIED, carrying },
        { "a wasp in flight with nothing", OBJECT_ALIENWASP, TMO_GRAB, TMA_INFRONT, ERR_GRAB_FLYING,
          [this](CObject* wasp) { Airborne(wasp, 20.0f); } },
        { "a wasp over nothing", OBJECT_ALIENWASP, TMO_GRAB, TMA_INFRONT, ERR_GRAB_NOTHING, none },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Worker(c.type);
        c.setup(robot);
        // Noted after the setup, so that a difference later can only come from the start or the
        // poll.
        const std::vector<float> parts = PartAngles(robot);
        const Math::Vector pos = robot->GetPosition(0);

        CTaskManager manager(robot);
        EXPECT_EQ(manager.StartTaskManip(c.order, c.arm), c.expected);
        EXPECT_EQ(PartAngles(robot), parts) << "nothing of the robot moved";
        EXPECT_FALSE(robot->GetPhysics()->GetFreeze());
        EXPECT_EQ(Step(manager, robot), ERR_STOP) << "the first poll drops a failed start";
        // False shows that the frame is not taken up by the refused task.
        EXPECT_FALSE(manager.EventProcess(Event(EVENT_FRAME)));
        EXPECT_LT(Horizontal(robot->GetPosition(0), pos), 1e-3f);
        EXPECT_TRUE(sound.Played(24).empty()) << "no arm motor";
        f.main->DeleteAllObjects();
        // The recorded sounds gather over the cases, so they are emptied along with the scene.
        sound.calls.clear();
    }
}

// Grabbing ----------------------------------------------------------------------------------------

TEST_F(TaskManipTest, AGrabTakesTheItemInFrontFromWhereItStandsOrAfterDrivingToIt)
{
    struct Case
    {
        const char* name;
        float energy;
        float distance;   // of the item straight ahead
        Error expected;   // of the start
        float driven;     // how far the robot moves first
    };
    // Without energy the robot cannot drive, so what counts is the reach of the arm from where it
    // stands: 9 is within it and 12 is not. With energy the 12 is shortened to the working
    // distance of 6 by driving 12 - 6 = 6.
    const Case cases[] = {
        { "at the working distance", 1.0f, 6.0f, ERR_OK, 0.0f },
        { "farther: it drives there first", 1.0f, 12.0f, ERR_OK, 6.0f },
        { "farther without energy: out of its reach", 0.0f, 12.0f, ERR_GRAB_NOTHING, 0.0f },
        { "within reach without energy: taken from where it stands", 0.0f, 9.0f, ERR_OK, 0.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Worker(OBJECT_WHEELEDGRABBER, Math::Vector(), 0.0f, c.energy);
        CObject* item = Item(OBJECT_TITANIUMORE, Ahead(robot, c.distance));
        CTaskManager manager(robot);
        ASSERT_EQ(manager.StartTaskManip(TMO_GRAB, TMA_INFRONT), c.expected);
        // A refused start has nothing to run; its remaining effects are covered by the test of
        // refusals above.
        if (c.expected == ERR_OK)
        {
            EXPECT_TRUE(robot->GetPhysics()->GetFreeze()) << "held still while the arm works";
            EXPECT_EQ(RunTask(manager, robot, 10.0f), ERR_STOP);
            ExpectInClaw(robot, item);
            EXPECT_EQ(ArmDegrees(robot), CARRY);
            // The robot starts at the origin facing along x, so its x is the distance driven.
            EXPECT_NEAR(robot->GetPosition(0).x, c.driven, 0.6f);
            // Freeze has to be lifted at the end, or the robot could not move after the grab.
            EXPECT_FALSE(robot->GetPhysics()->GetFreeze());
        }
        f.main->DeleteAllObjects();
        sound.calls.clear();
    }
}

TEST_F(TaskManipTest, AGrabTurnsTowardAnItemToTheSideFirst)
{
    CObject* robot = Worker(OBJECT_TRACKEDGRABBER);
    // 0.6 is about 34 degrees. At a distance of 8 the robot has to turn by that much and also
    // drive about 2 to get the item in front of its claw.
    const float bearing = 0.6f;  // within the sector of the approach, far outside the claw's
    CObject* item = Item(OBJECT_POWERCELL, Ahead(robot, 8.0f, bearing));
    CTaskManager manager(robot);
    // With an empty claw the automatic order becomes a grab.
    ASSERT_EQ(manager.StartTaskManip(TMO_AUTO, TMA_INFRONT), ERR_OK);
    EXPECT_EQ(RunTask(manager, robot, 10.0f), ERR_STOP);
    ExpectInClaw(robot, item);
    // The robot ends facing the direction in which the item lay from its first position, to within
    // 0.04, a little over 2 degrees.
    EXPECT_NEAR(Math::Direction(Heading(robot), bearing), 0.0f, 0.04f);
}

TEST_F(TaskManipTest, TheNearerOfAnItemAndAFullSlotIsTaken)
{
    struct Case
    {
        const char* name;
        float item;       // distance of the item ahead
        float slot;       // distance of the other robot's full slot ahead
        bool takesCell;   // the cell of the slot is taken, not the item
    };
    // Both targets lie straight ahead, so distance alone decides: 7 against 9 gives the item, 10
    // against 7 gives the cell.
    const Case cases[] = {
        { "the item is nearer the working distance", 7.0f, 9.0f, false },
        { "the slot is nearer", 10.0f, 7.0f, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Worker(OBJECT_WHEELEDGRABBER);
        CObject* item = Item(OBJECT_TITANIUM, Ahead(robot, c.item));
        // Placed by its rear, where the slot is, so that the slot and not the robot's centre lies
        // at the given distance.
        CObject* other = Worker(OBJECT_WHEELEDSHOOTER, RearAt(robot, c.slot));
        // Fetched before the grab, because the slot no longer knows its cell once that has been
        // taken.
        CObject* cell = other->GetPower();

        CTaskManager manager(robot);
        ASSERT_EQ(manager.StartTaskManip(TMO_GRAB, TMA_INFRONT), ERR_OK);
        EXPECT_EQ(RunTask(manager, robot, 10.0f), ERR_STOP);
        ExpectInClaw(robot, c.takesCell ? cell : item);
        // Compared both ways: the slot is empty when its cell was taken, and still full when the
        // item was.
        EXPECT_EQ(other->GetPower() == nullptr, c.takesCell);
        EXPECT_EQ(sound.Played(62).size(), c.takesCell ? 1u : 0u) << "a cell taken out of a slot is heard";
        f.main->DeleteAllObjects();
        sound.calls.clear();
    }
}

TEST_F(TaskManipTest, AGrabOfWhatWasTakenAwayReopensTheClawAndEndsNormally)
{
    CObject* robot = Worker(OBJECT_WHEELEDGRABBER);
    CObject* item = Item(OBJECT_BLACKBOX, Ahead(robot, 6.0f));
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskManip(TMO_GRAB, TMA_INFRONT), ERR_OK);
    // Long enough for the arm to be on its way, too short for it to have reached the item.
    RunTask(manager, robot, 0.1f);
    // Another robot carries it off while the arm goes down.
    CObject* thief = Worker(OBJECT_WHEELEDGRABBER, Math::Vector(-50, 0, 50));
    Cargo::Hang(item, thief);

    EXPECT_EQ(RunTask(manager, robot, 10.0f), ERR_STOP) << "programs see a normal end";
    EXPECT_EQ(robot->GetFret(), nullptr);
    EXPECT_EQ(ArmDegrees(robot), REST) << "the claw opened again and the arm went back to rest";
    // The late claw must not pull the item off its new carrier.
    EXPECT_EQ(item->GetTruck(), thief);
}

TEST_F(TaskManipTest, AnApproachThatRunsOutOfTimeFarFromTheItemLeavesTheArmAlone)
{
    CObject* robot = Worker(OBJECT_WHEELEDGRABBER);
    // At 16 the robot would have to drive about 10 before the arm could work, and the wall at 6
    // keeps it from getting there.
    Item(OBJECT_TITANIUM, Ahead(robot, 16.0f));
    Obstacle(Ahead(robot, 6.0f), 1.0f, OBJECT_BARRIER1, 0.0f);  // a wall on the way
    CTaskManager manager(robot);
    ASSERT_EQ(manager.StartTaskManip(TMO_GRAB, TMA_INFRONT), ERR_OK);
    // Giving up is reported as a normal end, not as an error, so an empty claw is the sign that
    // nothing was grabbed.
    EXPECT_EQ(RunTask(manager, robot, 10.0f), ERR_STOP);
    EXPECT_EQ(robot->GetFret(), nullptr);
    EXPECT_EQ(ArmDegrees(robot), REST);
    // The approach had the motors running; they have to be stopped when it gives up, or the robot
    // would go on pushing against the wall.
    EXPECT_FLOAT_EQ(robot->GetPhysics()->GetMotorSpeedX(), 0.0f);
    EXPECT_FALSE(robot->GetPhysics()->GetFreeze());
}

TEST_F(TaskManipTest, WithoutEnergyTheArmMovesAtSevenTenthsOfItsSpeed)
{
    // Gives the degrees the shoulder has turned from its rest at 110 after 0.2 s. The item lies at
    // 6, within reach without driving, so the arm starts at once with or without energy.
    auto turned = [this](float energy) {
        CObject* robot = Worker(OBJECT_WHEELEDGRABBER, Math::Vector(), 0.0f, energy);
        Item(OBJECT_TITANIUM, Ahead(robot, 6.0f));
        CTaskManager manager(robot);
        EXPECT_EQ(manager.StartTaskManip(TMO_GRAB, TMA_INFRONT), ERR_OK);
        RunTask(manager, robot, 0.2f);
        float shoulder = 110.0f - ArmDegrees(robot)[0];
        f.main->DeleteAllObjects();
        return shoulder;
    };
    float full = turned(1.0f);
    // Pi over 75 degrees is 2.4, the part of the movement done per second; 0.2 s make 0.48 of it,
    // and 0.48 of 75 degrees is 36. The whole movement takes about 0.42 s, so the arm is still
    // under way when it is measured.
    EXPECT_NEAR(full, 75.0f * 0.2f * (Math::PI / Models::Deg(75.0f)), 1.0f)
        << "the widest joint, the shoulder's 75 degrees, turns at half a turn a second";
    // A ratio of two measurements, so it holds for whatever full speed is: 36 degrees become about
    // 25.
    EXPECT_NEAR(turned(0.0f) / full, 0.7f, 0.02f);
}

TEST_F(TaskManipTest, TheSubberWorksInFrontWhateverArmItIsGiven)
{
    CObject* subber = Worker(OBJECT_SUBBER);
    CObject* item = Item(OBJECT_ORGAMATTER, Ahead(subber, 6.0f));
    // A second item behind, where the order points. If the arm were obeyed, this one would be
    // taken.
    Item(OBJECT_TITANIUM, Ahead(subber, -6.0f));
    CTaskManager manager(subber);
    ASSERT_EQ(manager.StartTaskManip(TMO_GRAB, TMA_BEHIND), ERR_OK);
    // Starts above the gripper's range of 1 to 3, so the first frame already replaces it.
    float lowest = 10.0f;
    // The lowest height has to be followed during the run, since at the end the gripper is back up
    // and shows nothing of its way down.
    EXPECT_EQ(RunUntil(manager, subber, 10.0f, [&] { lowest = std::min(lowest, subber->GetPosition(1).y); }), ERR_STOP);
    ASSERT_EQ(subber->GetFret(), item);
    EXPECT_EQ(item->GetTruckPart(), 2);
    EXPECT_TRUE(Math::VectorsEqual(item->GetPosition(0), Math::Vector(1.1f, -1.0f, 1.0f)));
    EXPECT_NEAR(lowest, 1.0f, 1e-4f) << "the gripper went down to 1";
    EXPECT_NEAR(subber->GetPosition(1).y, 3.0f, 1e-4f) << "and back up to 3";
    EXPECT_NEAR(subber->GetPosition(2).z, -1.0f, 1e-4f) << "its jaws closed";
    EXPECT_NEAR(subber->GetPosition(3).z, 1.0f, 1e-4f);
}

// Dropping ----------------------------------------------------------------------------------------

TEST_F(TaskManipTest, ADropPutsTheCargoWhereTheArmServes)
{
    enum Place
    {
        GROUND,
        ROBOT_SLOT,
        BUILDING_SLOT,
        OWN_SLOT,
    };
    // Place says who receives the cargo; x counts only for GROUND and is left at 0 elsewhere.
    struct Case
    {
        const char* name;
        ObjectType cargo;
        TaskManipArm arm;
        Place place;
        float x;      // where the cargo ends on the ground, roughly
        bool ring;    // its drop zone shows
        bool plugIn;  // a cell plugged into a slot is heard
    };
    // The drop zone depends on both the cargo and the arm: titanium shows it in front but not
    // behind, and ore not even in front. The sound depends on the cargo as well: titanium goes
    // into a robot's slot silently, a cell does not.
    const Case cases[] = {
        { "titanium in front shows its drop zone", OBJECT_TITANIUM, TMA_INFRONT, GROUND, 6.5f, true, false },
        { "titanium behind does not", OBJECT_TITANIUM, TMA_BEHIND, GROUND, -6.5f, false, false },
        { "ore in front does not", OBJECT_TITANIUMORE, TMA_INFRONT, GROUND, 6.5f, false, false },
        { "whatever it is into the empty slot of a robot in front", OBJECT_TITANIUM, TMA_INFRONT, ROBOT_SLOT, 0, false,
          false },
        { "a cell into the empty slot of a robot", OBJECT_POWERCELL, TMA_INFRONT, ROBOT_SLOT, 0, false, true },
        { "a cell into a building's slot", OBJECT_NUCLEARCELL, TMA_INFRONT, BUILDING_SLOT, 0, false, true },
        { "a cell into its own slot", OBJECT_POWERCELL, TMA_ENERGYCELL, OWN_SLOT, 0, false, true },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An energy of -1 makes a robot without a cell, unlike 0, which gives it an empty one. Its
        // own slot must be free here, or the drop would be refused.
        CObject* robot = Worker(OBJECT_WHEELEDGRABBER, Math::Vector(), 0.0f, c.place == OWN_SLOT ? -1.0f : 1.0f);
        CObject* cargo = Item(c.cargo, Math::Vector(-60, 0, 60));
        // Hung on directly, so the drop is tested without a grab before it.
        Cargo::Hang(cargo, robot);
        CObject* holder = nullptr;
        if (c.place == ROBOT_SLOT)
        {
            // Also made without a cell, so that its slot can take the cargo; the slot lies 7.5
            // ahead.
            holder = Worker(OBJECT_TRACKEDSNIFFER, RearAt(robot, 7.5f), 0.0f, -1.0f);
        }
        else if (c.place == BUILDING_SLOT)
        {
            // A research centre facing the robot, its slot 7.5 in front of the robot
            holder = Item(OBJECT_RESEARCHCENTER, Math::Vector(15.0f, 0.0f, 0.0f));
            // Half a turn brings its slot to the robot's side: 15 - 7.5 = 7.5.
            holder->SetAngleY(0, Math::PI);
        }
        else if (c.place == OWN_SLOT)
        {
            // The robot is its own receiver, so the checks on a holder serve for this case too.
            holder = robot;
        }

        CTaskManager manager(robot);
        ASSERT_EQ(manager.StartTaskManip(TMO_DROP, c.arm), ERR_OK);
        EXPECT_EQ(RunTask(manager, robot, 10.0f), ERR_STOP);
        EXPECT_EQ(robot->GetFret(), nullptr);
        EXPECT_EQ(ArmDegrees(robot), REST);
        // Cargo in a slot is checked by its links in both directions and by its place relative to
        // the holder; cargo on the ground must have no carrier and is checked in the world.
        if (holder != nullptr)
        {
            EXPECT_EQ(holder->GetPower(), cargo);
            EXPECT_EQ(cargo->GetTruck(), holder);
            EXPECT_TRUE(Math::VectorsEqual(cargo->GetPosition(0), holder->GetCharacter()->cellPosition));
        }
        else
        {
            EXPECT_EQ(cargo->GetTruck(), nullptr);
            Math::Vector pos = cargo->GetPosition(0);
            // The place is rough on purpose: 6.5 accepts 5 to 8.
            EXPECT_NEAR(pos.x, c.x, 1.5f);
            EXPECT_NEAR(pos.y, terrain->GetFloorLevel(pos), 1e-3f) << "on the ground";
        }
        // The ring is complete or absent: the count must match that of a ring of radius 30, or be
        // zero.
        EXPECT_EQ(RingParticles(Gfx::PARTI_118), c.ring ? RingOf(30.0f) : 0) << "the room a building has there";
        EXPECT_EQ(sound.Played(61).size(), c.plugIn ? 1u : 0u);
        f.main->DeleteAllObjects();
        sound.calls.clear();
    }
}

TEST_F(TaskManipTest, ItsOwnCellComesOutAndGoesBackIn)
{
    CObject* robot = Worker(OBJECT_LEGGEDGRABBER);
    CObject* cell = robot->GetPower();
    CTaskManager out(robot);
    // The automatic order is given twice with the same arm. The state of the claw decides: empty,
    // it takes the cell out; full, it puts the cell back.
    ASSERT_EQ(out.StartTaskManip(TMO_AUTO, TMA_ENERGYCELL), ERR_OK);
    EXPECT_EQ(RunTask(out, robot, 10.0f), ERR_STOP);
    ExpectInClaw(robot, cell);
    // The slot must let go of the cell, otherwise two places would claim it.
    EXPECT_EQ(robot->GetPower(), nullptr);
    EXPECT_EQ(sound.Played(62).size(), 1u);

    // The first manager still exists but its task has ended, so the two do not drive the arm at
    // the same time.
    CTaskManager in(robot);
    ASSERT_EQ(in.StartTaskManip(TMO_AUTO, TMA_ENERGYCELL), ERR_OK);
    EXPECT_EQ(RunTask(in, robot, 10.0f), ERR_STOP);
    EXPECT_EQ(robot->GetPower(), cell);
    EXPECT_EQ(robot->GetFret(), nullptr);
    EXPECT_EQ(sound.Played(61).size(), 1u);
}

// The wasp ----------------------------------------------------------------------------------------

TEST_F(TaskManipTest, TheWaspSnatchesWhatLiesUnderItAndLetsItFall)
{
    CObject* wasp = Worker(OBJECT_ALIENWASP);
    Item(OBJECT_SCRAP1, Math::Vector(1.0f, 0.0f, 0.0f));  // scrap is left alone
    // Lies farther off than the scrap, 3 against 1, so taking it shows that the kind is looked at
    // before the distance.
    CObject* matter = Item(OBJECT_ORGAMATTER, Math::Vector(3.0f, 0.0f, 0.0f));
    CTaskManager take(wasp);
    ASSERT_EQ(take.StartTaskManip(TMO_GRAB, TMA_INFRONT), ERR_OK);
    // No frame has been played: the wasp has no arm to move, and the first poll already finds the
    // task ended.
    EXPECT_EQ(take.IsEnded(), ERR_STOP) << "done within the start";
    ASSERT_EQ(wasp->GetFret(), matter);
    EXPECT_EQ(matter->GetTruckPart(), 0);
    // It hangs 3 below the wasp's body, which is part 0.
    EXPECT_TRUE(Math::VectorsEqual(matter->GetPosition(0), Math::Vector(0.0f, -3.0f, 0.0f)));

    Airborne(wasp, 30.0f);
    CTaskManager drop(wasp);
    // The same order as before, but the wasp now carries something, so it lets go instead of being
    // refused for flying or for already carrying.
    ASSERT_EQ(drop.StartTaskManip(TMO_GRAB, TMA_INFRONT), ERR_OK) << "whatever the order";
    EXPECT_EQ(drop.IsEnded(), ERR_STOP);
    EXPECT_EQ(wasp->GetFret(), nullptr);
    EXPECT_EQ(matter->GetTruck(), nullptr);
    // Released where it hung: 30 - 3 = 27. From there the pyro takes it down, as no frame has
    // moved it yet.
    EXPECT_NEAR(matter->GetPosition(0).y, 27.0f, 1e-3f);
    // Rid of its load, the wasp rises by 2 from its height of 30.
    EXPECT_NEAR(wasp->GetPosition(0).y, 32.0f, 1e-3f);
    EXPECT_EQ(PyroCount(), 1) << "it falls";
}

// The instant start of a loaded game, and aborts ---------------------------------------------------

TEST_F(TaskManipTest, TheInstantStartPutsLoadedCargoInItsCarriersOwnPlace)
{
    // The field part and the position matter only when there is cargo; arm says which of the two
    // pose checks applies.
    struct Case
    {
        const char* name;
        ObjectType type;
        bool cargo;
        int part;              // where the cargo hangs
        Math::Vector position;
        bool arm;              // the carrier has the grabber's arm, which takes its pose
    };
    // Carriers with and without an arm are mixed, because a loader may ask this of them all: the
    // start has to succeed even for a shooter or a recycler, which an ordinary order refuses.
    const Case cases[] = {
        { "a grabber's claw", OBJECT_WHEELEDGRABBER, true, 3, Math::Vector(4.7f, 0, 0), true },
        { "an empty grabber rests its arm", OBJECT_TRACKEDGRABBER, false, 0, Math::Vector(), true },
        { "the subber's gripper", OBJECT_SUBBER, true, 2, Math::Vector(1.1f, -1, 1), false },
        { "the wasp keeps what it carries", OBJECT_ALIENWASP, true, 0, Math::Vector(0, -3, 0), false },
        { "the astronaut's hand", OBJECT_ME, true, 4, Math::Vector(1.7f, -0.5f, 1.1f), false },
        { "the technician's hand", OBJECT_TECH, true, 4, Math::Vector(1.7f, -0.5f, 1.1f), false },
        { "an empty technician stays upright", OBJECT_TECH, false, 0, Math::Vector(), false },
        { "a shooter's cannon", OBJECT_WHEELEDSHOOTER, false, 0, Math::Vector(), false },
        { "a recycler's arms", OBJECT_RECYCLER, false, 0, Math::Vector(), false },
        { "a sniffer's probe", OBJECT_LEGGEDSNIFFER, false, 0, Math::Vector(), false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* carrier = Worker(c.type);
        // Null is a valid case, a carrier loaded with nothing in its hands.
        CObject* cargo = c.cargo ? Item(OBJECT_ORGAMATTER, Math::Vector(50, 0, 50)) : nullptr;
        const std::vector<float> parts = PartAngles(carrier);
        const Math::Vector pos = carrier->GetPosition(0);

        // As the loader does it: the cargo attached, a task of its own, started and deleted
        carrier->SetFret(cargo);
        {
            // The inner block deletes the task before the checks, so they see what stays once it
            // is gone.
            CTaskManip task(carrier);
            EXPECT_EQ(task.Start(TMO_AUTO, TMA_INSTANT), ERR_OK);
            EXPECT_EQ(task.IsEnded(), ERR_STOP);
        }

        EXPECT_EQ(carrier->GetFret(), cargo);
        if (cargo != nullptr)
        {
            EXPECT_EQ(cargo->GetTruck(), carrier);
            // The test only called SetFret, so the part and the position on it are compared after
            // the task has run.
            EXPECT_EQ(cargo->GetTruckPart(), c.part);
            EXPECT_TRUE(Math::VectorsEqual(cargo->GetPosition(0), c.position));
        }
        if (c.arm)
        {
            // The pose is there without a frame having been played, chosen by whether there is
            // cargo.
            EXPECT_EQ(ArmDegrees(carrier), c.cargo ? CARRY : REST);
        }
        else
        {
            EXPECT_EQ(PartAngles(carrier), parts) << "no limb bent";
        }
        EXPECT_TRUE(Math::VectorsEqual(carrier->GetPosition(0), pos));
        // An ordinary order makes a loaded wasp drop its cargo; the instant start must not.
        EXPECT_EQ(PyroCount(), 0) << "nothing falls";
        EXPECT_TRUE(sound.calls.empty());
        EXPECT_FALSE(carrier->GetPhysics()->GetFreeze());
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskManipTest, AnAbortPosesOnlyAGrabbersArm)
{
    struct Case
    {
        const char* name;
        ObjectType type;
        bool started;  // the start succeeded and the arm was on its way
    };
    // The refused rows are robots whose parts are not a grabber's arm. The grabber's angles
    // written onto them would bend a cannon or a probe.
    const Case cases[] = {
        { "a grabber half way to the item", OBJECT_WHEELEDGRABBER, true },
        { "a shooter refused", OBJECT_TRACKEDSHOOTER, false },
        { "an organic shooter refused", OBJECT_WINGEDORGASHOOTER, false },
        { "a recycler refused", OBJECT_RECYCLER, false },
        { "a sniffer refused", OBJECT_WHEELEDSNIFFER, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* robot = Worker(c.type);
        Item(OBJECT_TITANIUM, Ahead(robot, 6.0f));
        CTaskManager manager(robot);
        EXPECT_EQ(manager.StartTaskManip(TMO_GRAB, TMA_INFRONT), c.started ? ERR_OK : ERR_GRAB_WRONG_BOT);
        // The grabber's arm is now between its poses. A refused task has already ended by then,
        // yet its manager can still be aborted.
        RunTask(manager, robot, 0.2f);
        // A program stopped: the holder aborts its task.
        const std::vector<float> parts = PartAngles(robot);
        // True is also expected for a refused start, so the holder may abort without knowing how
        // the start went.
        EXPECT_TRUE(manager.Abort());
        if (c.started)
        {
            // No frame lies between the abort and this check: the arm is set to its rest, not
            // moved there.
            EXPECT_EQ(ArmDegrees(robot), REST) << "back at rest at once";
        }
        else
        {
            // Compared with the angles noted just before the abort, so only what the abort itself
            // did is judged.
            EXPECT_EQ(PartAngles(robot), parts) << "its own parts keep their pose";
        }
        // An abort in the middle of the work has to release the robot as a normal end does, or it
        // would stay held still.
        EXPECT_FALSE(robot->GetPhysics()->GetFreeze());
        f.main->DeleteAllObjects();
    }
}

} // namespace
