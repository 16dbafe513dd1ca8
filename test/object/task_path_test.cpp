// The go-to task's obstacle bitmap and path search: cells, circles, what the terrain and the
// objects block for each kind of robot, what starts share (the ground's verdicts and the objects'
// layer) and that it follows the world, the escape from an obstacle, and the search on open, maze
// and enclosed maps, with the same path whether or not it is split across frames.
#include "task_fixture.h"

#include "object/task/taskgoto.h"
#include "object/task/taskgoto_objects.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace
{

class TaskPathTest : public TaskTest
{
protected:
    //! A go-to task of a robot of \a type standing at \a start, started toward \a goal with path
    //! finding: the bitmap is built, the search not begun
    std::unique_ptr<CTaskGoto> Started(ObjectType type, Math::Vector start, Math::Vector goal, float altitude = 0.0f)
    {
        robot = Robot(type, start);
        robot->SetFloorHeight(0.0f);
        std::unique_ptr<CTaskGoto> task(new CTaskGoto(robot));
        task->Start(goal, altitude, TGG_EXACT, TGC_BEAM);
        return task;
    }

    //! Whether the obstacle layer holds the cell under a world position
    static bool Blocked(CTaskGoto& task, float x, float z)
    {
        return task.BitmapTestDot(0, CTaskGoto::BitmapCell(x), CTaskGoto::BitmapCell(z));
    }

    //! The search run call after call from where the robot is, \a drift further each call (the
    //! robot still rolling); \a calls gets how many it took
    static Error Search(CTaskGoto& task, Math::Vector start, Math::Vector goal, int* calls = nullptr,
                        Math::Vector drift = Math::Vector(), int budget = CTaskGoto::SEARCH_BUDGET)
    {
        Error result = ERR_CONTINUE;
        int n = 0;
        while (result == ERR_CONTINUE && n < 10000)
        {
            result = task.BeamSearch(start + drift * static_cast<float>(n), goal, 0.0f, budget);
            ++n;
        }
        if (calls != nullptr)
            *calls = n;
        return result;
    }

    //! Every leg of the path found runs over free cells
    static void ExpectFreeLegs(CTaskGoto& task)
    {
        for (int i = 0; i < task.GetPathTotal(); ++i)
            EXPECT_TRUE(task.BitmapTestLine(task.GetPathPoint(i), task.GetPathPoint(i + 1), 0.0f, false)) << "leg " << i;
    }

    CObject* robot = nullptr;
};

// Cells -------------------------------------------------------------------------------------------

TEST_F(TaskPathTest, ACoordinateFallsInTheCellOfFiveUnitsItLiesIn)
{
    struct Case
    {
        const char* name;
        float coordinate;
        int cell;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        { "the map's low edge", -1600.0f, 0 },
        { "just inside the first cell", -1595.01f, 0 },
        { "the second cell", -1595.0f, 1 },
        { "the middle", 0.0f, 320 },
        { "the last cell", 1599.9f, 639 },
        { "the high edge is off the map", 1600.0f, 640 },
        { "off the map, the cell it lies in", 1612.5f, 642 },
        { "below the map, truncated toward the map", -1612.5f, -2 },
        { "far beyond the map, a map's width out", 1.0e30f, 1280 },
        { "far below the map, a map's width out", -1.0e30f, -640 },
        { "not a number counts as off the map", nan, -640 },
    };
    for (const Case& c : cases)
        EXPECT_EQ(CTaskGoto::BitmapCell(c.coordinate), c.cell) << c.name;
}

TEST_F(TaskPathTest, TheTwoLayersHoldTheirOwnBitsAndCellsOffTheMapAreFree)
{
    std::unique_ptr<CTaskGoto> task = Started(OBJECT_WHEELEDGRABBER, Math::Vector(), Math::Vector(100, 0, 0));
    task->BitmapOpen();
    task->BitmapSetDot(0, 7, 9);
    task->BitmapSetDot(1, 8, 9);
    task->BitmapSetDot(0, -1, 5);
    task->BitmapSetDot(0, 640, 5);
    EXPECT_TRUE(task->BitmapTestDot(0, 7, 9));
    EXPECT_FALSE(task->BitmapTestDot(1, 7, 9));
    EXPECT_TRUE(task->BitmapTestDot(1, 8, 9));
    EXPECT_FALSE(task->BitmapTestDot(0, 8, 9));
    EXPECT_FALSE(task->BitmapTestDot(0, 6, 9)) << "a bit is one cell";
    EXPECT_FALSE(task->BitmapTestDot(0, -1, 5));
    EXPECT_FALSE(task->BitmapTestDot(0, 640, 5));
    task->BitmapClearDot(0, 7, 9);
    EXPECT_FALSE(task->BitmapTestDot(0, 7, 9));

    // A disc of radius 10 is the 13 cells within two cells of the centre; clearing a smaller one
    // keeps its rim.
    task->BitmapSetCircle(Math::Vector(2.5f, 0, 2.5f), 10.0f);
    int set = 0;
    for (int y = 316; y <= 326; ++y)
    {
        for (int x = 316; x <= 326; ++x)
            set += task->BitmapTestDot(0, x, y) ? 1 : 0;
    }
    EXPECT_EQ(set, 13);
    task->BitmapClearCircle(Math::Vector(2.5f, 0, 2.5f), 5.0f);
    EXPECT_FALSE(task->BitmapTestDot(0, 320, 320));
    EXPECT_FALSE(task->BitmapTestDot(0, 321, 320));
    EXPECT_TRUE(task->BitmapTestDot(0, 322, 320));
    EXPECT_TRUE(task->BitmapTestDot(0, 321, 321));
}

// What blocks --------------------------------------------------------------------------------------

TEST_F(TaskPathTest, TheTerrainBlocksByEachKindsSlopeLimitWaterAndCeiling)
{
    struct Case
    {
        const char* name;
        float grade;       // ground rising along x by this per unit (a uniform slope)
        float height;      // of the ground at x = 0
        float waterLevel;  // 0 none
        float ceiling;     // the highest flight
        ObjectType type;
        bool blocked;
    };
    const float slope30 = std::tan(30.0f * Math::DEG_TO_RAD);
    const float slope45 = 1.0f;
    const float slope65 = std::tan(65.0f * Math::DEG_TO_RAD);
    const Case cases[] = {
        { "30 degrees stop wheels", slope30, 200, 0, 1000, OBJECT_WHEELEDGRABBER, true },
        { "30 degrees stop the astronaut", slope30, 200, 0, 1000, OBJECT_ME, true },
        { "30 degrees do not stop tracks", slope30, 200, 0, 1000, OBJECT_TRACKEDGRABBER, false },
        { "45 degrees stop tracks", slope45, 350, 0, 1000, OBJECT_TRACKEDGRABBER, true },
        { "45 degrees stop the heavy robots", slope45, 350, 0, 1000, OBJECT_SHIELDER, true },
        { "45 degrees do not stop legs", slope45, 350, 0, 1000, OBJECT_LEGGEDSNIFFER, false },
        { "65 degrees stop legs", slope65, 700, 0, 1000, OBJECT_LEGGEDSNIFFER, true },
        { "no slope stops a winged robot", slope65, 700, 0, 1000, OBJECT_WINGEDSHOOTER, false },
        { "deep water stops wheels", 0, 0, 5, 1000, OBJECT_WHEELEDGRABBER, true },
        { "deep water stops legs", 0, 0, 5, 1000, OBJECT_LEGGEDGRABBER, true },
        { "the subber dives", 0, 0, 5, 1000, OBJECT_SUBBER, false },
        { "shallow water does not stop wheels", 0, 0, 1.5f, 1000, OBJECT_WHEELEDGRABBER, false },
        { "ground near the ceiling stops a winged robot", 0, 36, 0, 40, OBJECT_WINGEDGRABBER, true },
        { "ground below the ceiling less 5 does not", 0, 34, 0, 40, OBJECT_WINGEDGRABBER, false },
        { "the ceiling is nothing to wheels", 0, 36, 0, 40, OBJECT_WHEELEDGRABBER, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        terrain->SetFlyingMaxHeight(c.ceiling);
        ASSERT_TRUE(terrain->Generate(4, 4, 10.0f, 500.0f, 1, 0.5f));
        Slope(c.grade, c.height);
        water->SetLevel(c.waterLevel);
        std::unique_ptr<CTaskGoto> task = Started(c.type, Math::Vector(-100, 0, 0), Math::Vector(100, 0, 0));
        EXPECT_EQ(Blocked(*task, 52.5f, 32.5f), c.blocked);
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskPathTest, ACellTestedBeyondTheTerrainEnteredEntersTheTerrainAroundIt)
{
    // Steep ground far off the way from the start to the goal, which the start enters only
    // 50 around.
    Shape([](float x, float z) { return x > 200.0f && z > 200.0f ? (x - 200.0f) * 2.0f : 0.0f; });
    std::unique_ptr<CTaskGoto> task = Started(OBJECT_WHEELEDGRABBER, Math::Vector(-100, 0, -100), Math::Vector(-50, 0, -50));
    EXPECT_TRUE(Blocked(*task, 252.5f, 252.5f));
    EXPECT_FALSE(Blocked(*task, 52.5f, 52.5f));
}

TEST_F(TaskPathTest, ObjectsBlockTheirSpheresWidenedByTheRobotAndAMargin)
{
    // The robot's sphere is 3: a sphere of 2 blocks a disc of 9, within 1.8 cells.
    struct Case
    {
        const char* name;
        ObjectType type;
        float sphereY;     // of the obstacle's sphere above its floor
        float radius;
        float altitude;    // of a flying robot's flight, 0 on the ground
        bool carried;
        bool centre;       // the obstacle's own cell is blocked
        bool besides;      // the cell 1 away is blocked
        bool twoAway;      // the cell 2 away is blocked
    };
    const Case cases[] = {
        { "a barrier", OBJECT_BARRIER1, 1, 2, 0, false, true, true, false },
        { "a wide one reaches further", OBJECT_BARRIER1, 1, 7, 0, false, true, true, true },
        { "a power captor's spheres count 2 less", OBJECT_POWERCAPTOR, 1, 3, 0, false, true, true, false },
        { "a sphere above 8 from the floor is passed under", OBJECT_BARRIER1, 11, 2, 0, false, false, false, false },
        { "a carried object is not in the way", OBJECT_POWERCELL, 1, 2, 0, true, false, false, false },
        { "a flying robot passes over what is low", OBJECT_BARRIER1, 1, 2, 50, false, false, false, false },
        { "a flying robot avoids what reaches its flight level", OBJECT_BARRIER1, 44, 2, 50, false, true, true, false },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* carrier = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(-200, 0, -200));
        CObject* obstacle = Obstacle(Math::Vector(52.5f, 0, 52.5f), c.radius, c.type);
        obstacle->FlushCrashShere();
        obstacle->CreateCrashSphere(Math::Vector(0, c.sphereY, 0), c.radius, static_cast<Sound>(0), 0.45f);
        if (c.carried)
            obstacle->SetTruck(carrier);
        ObjectType type = c.altitude > 0.0f ? OBJECT_WINGEDGRABBER : OBJECT_WHEELEDGRABBER;
        std::unique_ptr<CTaskGoto> task = Started(type, Math::Vector(-100, 0, 0), Math::Vector(200, 0, 200), c.altitude);
        EXPECT_EQ(Blocked(*task, 52.5f, 52.5f), c.centre);
        EXPECT_EQ(Blocked(*task, 57.5f, 52.5f), c.besides);
        EXPECT_EQ(Blocked(*task, 62.5f, 52.5f), c.twoAway);
        EXPECT_FALSE(Blocked(*task, -100.0f, 0.0f)) << "the robot is not in its own way";
        if (c.carried)
            obstacle->SetTruck(nullptr);
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskPathTest, AnObjectBeyondTheMapsEdgeBlocksNoCellOnIt)
{
    // A terrain may reach past the bitmap: what stands out there is off the map, and so is
    // every cell of its disc (9 round a sphere of 2, within 1.8 cells).
    struct Case
    {
        const char* name;
        float x;     // of the object
        float edge;  // of the cell on the map nearest to it
    };
    const Case cases[] = {
        { "beyond the low edge", -1612.5f, -1597.5f },
        { "beyond the high edge", 1612.5f, 1597.5f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Obstacle(Math::Vector(c.x, 0, 2.5f), 2.0f);
        std::unique_ptr<CTaskGoto> task = Started(OBJECT_WHEELEDGRABBER, Math::Vector(), Math::Vector(100, 0, 0));
        EXPECT_FALSE(Blocked(*task, c.edge, 2.5f));
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskPathTest, AGoalInAnObstacleIsOccupiedButAnItemThereIsWhatTheRobotIsSentTo)
{
    Math::Vector goal(102.5f, 0, 2.5f);
    Obstacle(goal, 3.0f, OBJECT_BARRIER1);
    CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
    CTaskManager manager(robot);
    EXPECT_EQ(manager.StartTaskGoto(goal, 0, TGG_DEFAULT, TGC_DEFAULT), ERR_GOTO_OCCUPIED);
    EXPECT_EQ(manager.IsEnded(), ERR_GOTO_OCCUPIED);

    f.main->DeleteAllObjects();
    Obstacle(goal, 3.0f, OBJECT_TITANIUMORE);
    robot = Robot(OBJECT_WHEELEDGRABBER);
    CTaskManager item(robot);
    EXPECT_EQ(item.StartTaskGoto(goal, 0, TGG_DEFAULT, TGC_DEFAULT), ERR_OK);
    EXPECT_EQ(item.IsEnded(), ERR_CONTINUE);

    // Less than 10 from the goal no bitmap is built: the robot drives there directly.
    f.main->DeleteAllObjects();
    Obstacle(goal, 3.0f, OBJECT_BARRIER1);
    robot = Robot(OBJECT_WHEELEDGRABBER, goal - Math::Vector(8, 0, 0));
    CTaskManager near(robot);
    EXPECT_EQ(near.StartTaskGoto(goal, 0, TGG_DEFAULT, TGC_DEFAULT), ERR_OK);
}

TEST_F(TaskPathTest, ADiscBlocksTheCellsWithinItsRadiusWhereverItLiesOnTheMap)
{
    // A disc of radius r cells around (cx, cy) is every cell within trunc(r) on both axes whose
    // distance is at most r, clipped to the map: near the edges, narrow and wide.
    struct Case
    {
        const char* name;
        int cx, cy;
        float radius;  // world units
    };
    const Case cases[] = {
        { "small, in the middle", 320, 320, 9.0f },
        { "a radius of whole cells keeps its rim", 321, 318, 10.0f },
        { "just short of whole cells", 300, 330, 9.99f },
        { "near the west edge", 10, 200, 14.0f },
        { "at the east edge", 637, 100, 14.0f },
        { "where the east edge begins to matter", 599, 100, 14.0f },
        { "one cell further", 607, 100, 14.0f },
        { "at the north and south edges", 400, 1, 14.0f },
        { "partly off the map", -2, 639, 14.0f },
        { "wide", 300, 300, 127.0f },
        { "wide, at an edge", 20, 630, 127.0f },
    };
    std::unique_ptr<CTaskGoto> task = Started(OBJECT_WHEELEDGRABBER, Math::Vector(), Math::Vector(100, 0, 0));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        task->BitmapOpen();
        Math::Vector centre(c.cx * CTaskGoto::BITMAP_CELL - 1600.0f, 0, c.cy * CTaskGoto::BITMAP_CELL - 1600.0f);
        task->BitmapSetCircle(centre, c.radius);
        const float r = c.radius / CTaskGoto::BITMAP_CELL;
        const int reach = static_cast<int>(r);
        const std::uint8_t* bits = task->GetBitmap();
        int wrong = 0, set = 0;
        for (int y = 0; y < CTaskGoto::BITMAP_SIZE; ++y)
        {
            for (int x = 0; x < CTaskGoto::BITMAP_SIZE; ++x)
            {
                int dx = x - c.cx, dy = y - c.cy;
                bool inside = std::abs(dx) <= reach && std::abs(dy) <= reach &&
                              std::sqrt(static_cast<float>(dx * dx + dy * dy)) <= r;
                bool blocked = (bits[y * CTaskGoto::BITMAP_SIZE / 8 + x / 8] >> (x % 8) & 1) != 0;
                wrong += inside != blocked ? 1 : 0;
                set += blocked ? 1 : 0;
            }
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(set, 0);
        // Clearing the same disc leaves nothing.
        task->BitmapClearCircle(centre, c.radius);
        EXPECT_EQ(std::count(bits, bits + CTaskGoto::BITMAP_BYTES, 0), CTaskGoto::BITMAP_BYTES);
    }
}

TEST_F(TaskPathTest, WhatStartsShareOfTheGroundFollowsTheTerrainTheWaterAndTheCeiling)
{
    // The ground's verdicts are read once for all starts: a start after the world changed must
    // see the change.
    struct Case
    {
        const char* name;
        ObjectType type;
        float ground;                      // height of the flat ground
        Math::Vector cell;                 // a cell near the way
        std::function<void()> change;
    };
    const Case cases[] = {
        { "a wall raised across flat ground", OBJECT_WHEELEDGRABBER, 0.0f, Math::Vector(46, 0, 1),
          [this] { terrain->Terraform(Math::Vector(50, 0, -10), Math::Vector(70, 0, 10), 30.0f); } },
        { "the water rising over the ground", OBJECT_WHEELEDGRABBER, 0.0f, Math::Vector(46, 0, 1),
          [this] { water->SetLevel(5.0f); } },
        { "the ceiling coming down to a winged robot's ground", OBJECT_WINGEDGRABBER, 36.0f, Math::Vector(46, 0, 1),
          [this] { terrain->SetFlyingMaxHeight(40.0f); } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        terrain->SetFlyingMaxHeight(1000.0f);
        water->SetLevel(0.0f);
        ASSERT_TRUE(terrain->Generate(4, 4, 10.0f, 500.0f, 1, 0.5f));
        Flat(c.ground);
        std::unique_ptr<CTaskGoto> before = Started(c.type, Math::Vector(-50, 0, 0), Math::Vector(100, 0, 0));
        EXPECT_FALSE(Blocked(*before, c.cell.x, c.cell.z));
        f.main->DeleteAllObjects();
        c.change();
        std::unique_ptr<CTaskGoto> after = Started(c.type, Math::Vector(-50, 0, 0), Math::Vector(100, 0, 0));
        EXPECT_TRUE(Blocked(*after, c.cell.x, c.cell.z));
        f.main->DeleteAllObjects();
    }
    terrain->SetFlyingMaxHeight(1000.0f);
    water->SetLevel(0.0f);
}

TEST_F(TaskPathTest, TheObjectsLayerKeptBetweenStartsGivesEachStartTheBitsOfAFreshOne)
{
    // Two robots of one kind see the objects alike and share the layer. Between the first
    // robot's start and the second's the world changes; the second gets the bitmap that a layer
    // made afresh gives it.
    struct World
    {
        CObject* first;   // the robot that starts first
        CObject* second;  // the one that starts after the change
        CObject* barrier;
        CObject* small;
        CObject* high;    // a sphere high above the ground: no obstacle on it
        CObject* factory; // a building of many spheres
    };
    struct Case
    {
        const char* name;
        std::function<void(World&)> change;
    };
    const Case cases[] = {
        { "nothing changes", [](World&) {} },
        { "a barrier moves across cells",
          [](World& w) { w.barrier->SetPosition(0, w.barrier->GetPosition(0) + Math::Vector(7, 0, 3)); } },
        { "a barrier is deleted", [](World& w) { CObjectManager::GetInstancePointer()->DeleteObject(w.small); } },
        { "a barrier is picked up", [](World& w) { w.small->SetTruck(w.first); } },
        { "a new barrier stands", [this](World&) { Obstacle(Math::Vector(30, 0, -20), 4.0f); } },
        { "a barrier grows",
          [](World& w) {
              w.barrier->FlushCrashShere();
              w.barrier->CreateCrashSphere(Math::Vector(0, 2, 0), 9.0f, static_cast<Sound>(0), 0.45f);
          } },
        { "a building turns", [](World& w) { w.factory->SetAngleY(0, 1.3f); } },
        { "the ground rises under a high sphere",
          [this](World& w) {
              Math::Vector p = w.high->GetPosition(0);
              terrain->Terraform(p - Math::Vector(20, 0, 20), p + Math::Vector(20, 0, 20), 5.0f);
          } },
        { "the first robot drives on",
          [](World& w) { w.first->SetPosition(0, w.first->GetPosition(0) + Math::Vector(0, 0, 40)); } },
        { "the first robot goes", [](World& w) { CObjectManager::GetInstancePointer()->DeleteObject(w.first); } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(terrain->Generate(4, 4, 10.0f, 500.0f, 1, 0.5f));
        CGotoObstacles::Forget();
        World w;
        w.first = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(-100, 0, 0));
        w.second = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(100, 0, -50));
        w.barrier = Obstacle(Math::Vector(0, 0, 40), 3.0f);
        w.small = Obstacle(Math::Vector(20, 0, 60), 2.0f);
        w.high = Obstacle(Math::Vector(-40, 0, 30), 2.0f);
        w.high->FlushCrashShere();
        w.high->CreateCrashSphere(Math::Vector(0, 13, 0), 2.0f, static_cast<Sound>(0), 0.45f);
        w.factory = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(-40, 0, -80), 0.4f, OBJECT_BOTFACTORY, 1.0f);
        ASSERT_NE(w.factory, nullptr);

        CTaskGoto first(w.first);
        first.Start(Math::Vector(150, 0, 100), 0.0f, TGG_EXACT, TGC_BEAM);
        c.change(w);
        CTaskGoto kept(w.second);
        kept.Start(Math::Vector(-150, 0, 100), 0.0f, TGG_EXACT, TGC_BEAM);
        CGotoObstacles::Forget();
        CTaskGoto fresh(w.second);
        fresh.Start(Math::Vector(-150, 0, 100), 0.0f, TGG_EXACT, TGC_BEAM);
        ASSERT_NE(kept.GetBitmap(), nullptr);
        EXPECT_EQ(std::memcmp(kept.GetBitmap(), fresh.GetBitmap(), CTaskGoto::BITMAP_BYTES), 0);
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskPathTest, TheRobotsOwnDiscAndTheItemsAreLeftOutButWhatOthersBlockThereStays)
{
    // The robot's body and the item it is sent to block every other robot, not themselves; a
    // cell that another object's disc covers as well stays blocked.
    CObject* other = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(-200, 0, -200));
    CTaskGoto earlier(other);
    earlier.Start(Math::Vector(-100, 0, -200), 0.0f, TGG_EXACT, TGC_BEAM);  // the layer holds everything

    Math::Vector item(102.5f, 0, 2.5f);
    Obstacle(item, 1.0f, OBJECT_TITANIUMORE);
    Obstacle(Math::Vector(17.5f, 0, 2.5f), 2.0f);  // beside the robot, overlapping its disc
    CObject* far = Obstacle(Math::Vector(-62.5f, 0, 2.5f), 2.0f);
    far->SetID(CGotoObstacles::MAX_IDS + 5);        // beyond what the layer keeps
    robot = Robot(OBJECT_WHEELEDGRABBER, Math::Vector(2.5f, 0, 2.5f));
    robot->SetFloorHeight(0.0f);
    CTaskGoto task(robot);
    ASSERT_EQ(task.Start(item, 0.0f, TGG_EXACT, TGC_BEAM), ERR_OK);

    EXPECT_FALSE(Blocked(task, 2.5f, 12.5f)) << "the robot's own disc, away from the others";
    EXPECT_FALSE(Blocked(task, 102.5f, 2.5f)) << "the item sent to";
    EXPECT_TRUE(Blocked(task, 12.5f, 2.5f)) << "where the barrier beside covers the robot's disc too";
    EXPECT_TRUE(Blocked(task, -62.5f, 2.5f)) << "an object numbered beyond the layer";
    EXPECT_TRUE(Blocked(task, -200.0f, -200.0f)) << "the other robot";
}

// Escape -------------------------------------------------------------------------------------------

TEST_F(TaskPathTest, ARobotInsideAnObstacleFirstLeavesItThenSearches)
{
    struct Case
    {
        const char* name;
        ObjectType obstacle;
        Math::Vector at;   // the obstacle, the robot standing at the origin facing +x
        float advance;     // the escape's motor
        bool straight;     // no turn
        float length;      // the escape's duration is the time to cover this
        float direction;
    };
    const Case cases[] = {
        { "ahead: back away", OBJECT_BARRIER1, Math::Vector(5, 0, 2), -1.0f, false, 4.0f, 1.0f },
        { "behind: drive away", OBJECT_BARRIER1, Math::Vector(-5, 0, 2), 1.0f, false, 4.0f, 1.0f },
        { "a bot factory: back straight out", OBJECT_BOTFACTORY, Math::Vector(6, 0, 2), -1.0f, true, 16.0f, -1.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Obstacle(c.at, 3.0f, c.obstacle);
        CObject* robot = Robot(OBJECT_WHEELEDGRABBER);
        CTaskManager manager(robot);
        ASSERT_EQ(manager.StartTaskGoto(Math::Vector(0, 0, 200), 0, TGG_DEFAULT, TGC_DEFAULT), ERR_OK);

        float duration = robot->GetPhysics()->GetLinTimeLength(c.length, c.direction);
        int frames = static_cast<int>(duration / STEP);
        for (int i = 0; i < frames; ++i)
        {
            ASSERT_EQ(Step(manager, robot), ERR_CONTINUE);
            EXPECT_FLOAT_EQ(robot->GetPhysics()->GetMotorSpeedX(), c.advance) << "frame " << i;
            if (c.straight)
            {
                EXPECT_FLOAT_EQ(robot->GetPhysics()->GetMotorSpeedZ(), 0.0f);
            }
        }
        Step(manager, robot);
        Step(manager, robot);
        EXPECT_FLOAT_EQ(robot->GetPhysics()->GetMotorSpeedX(), 0.0f) << "escaped: the search runs, motors off";
        EXPECT_GT(Horizontal(robot->GetPosition(0), c.at), 5.0f);
        f.main->DeleteAllObjects();
    }
}

// Search ------------------------------------------------------------------------------------------

TEST_F(TaskPathTest, OnOpenGroundThePathIsFoundAtOnceWithItsFirstLegOneStepLong)
{
    struct Case
    {
        const char* name;
        Math::Vector start;
        Math::Vector goal;
        float step;  // a fifth of the distance, within 10.5 .. 20
    };
    const Case cases[] = {
        { "nearer than a step: the first leg is still a whole step", Math::Vector(), Math::Vector(12, 0, 0), 10.5f },
        { "a fifth of the way", Math::Vector(), Math::Vector(0, 0, -75), 15.0f },
        { "far: steps of 20", PathMaps::Open().start, PathMaps::Open().goal, 20.0f },
    };
    Ground(PathMaps::Open());
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Math::Vector start = c.start;
        std::unique_ptr<CTaskGoto> task = Started(OBJECT_WHEELEDGRABBER, start, c.goal);
        int calls = 0;
        ASSERT_EQ(Search(*task, start, c.goal, &calls), ERR_OK);
        EXPECT_EQ(calls, 1);
        EXPECT_NEAR(Horizontal(task->GetPathPoint(0), start), 0.0f, 1e-3f);
        EXPECT_NEAR(Horizontal(task->GetPathPoint(1), start), c.step, 1e-3f) << "the start never tries the goal itself";
        EXPECT_TRUE(Math::VectorsEqual(task->GetPathPoint(task->GetPathTotal()), c.goal));
        Math::Vector way = c.goal - start;
        way.y = 0.0f;
        way.Normalize();
        for (int i = 0; i < task->GetPathTotal(); ++i)
        {
            Math::Vector p = task->GetPathPoint(i + 1) - start;
            EXPECT_LE(Horizontal(task->GetPathPoint(i), task->GetPathPoint(i + 1)), c.step + 1e-3f);
            EXPECT_NEAR(p.x * way.z - p.z * way.x, 0.0f, 1e-2f) << "point " << i + 1 << " on the straight way";
        }
        f.main->DeleteAllObjects();
    }
}

TEST_F(TaskPathTest, AMazeIsSearchedOverSeveralFramesAlongFreeLegsToTheGoal)
{
    PathMaps::Map map = PathMaps::Maze();
    Ground(map);
    std::unique_ptr<CTaskGoto> task = Started(OBJECT_WHEELEDGRABBER, map.start, map.goal);
    int calls = 0;
    ASSERT_EQ(Search(*task, map.start, map.goal, &calls), ERR_OK);
    EXPECT_GT(calls, 1) << "more than one frame's share of failed branches";
    EXPECT_TRUE(Math::VectorsEqual(task->GetPathPoint(task->GetPathTotal()), map.goal));
    ExpectFreeLegs(*task);
}

TEST_F(TaskPathTest, ASplitSearchFindsThePathOfAWholeOneWhereverTheRobotHasRolledTo)
{
    PathMaps::Map map = PathMaps::Maze();
    Ground(map);
    std::unique_ptr<CTaskGoto> whole = Started(OBJECT_WHEELEDGRABBER, map.start, map.goal);
    int calls = 0;
    ASSERT_EQ(Search(*whole, map.start, map.goal, &calls, Math::Vector(), 1000000), ERR_OK);
    ASSERT_EQ(calls, 1);

    // The same robot's next search, split into frames while the robot is still rolling, 0.3
    // further each frame.
    std::unique_ptr<CTaskGoto> split(new CTaskGoto(robot));
    split->Start(map.goal, 0.0f, TGG_EXACT, TGC_BEAM);
    ASSERT_EQ(Search(*split, map.start, map.goal, &calls, Math::Vector(0.3f, 0, 0.2f)), ERR_OK);
    ASSERT_GT(calls, 1);

    ASSERT_EQ(split->GetPathTotal(), whole->GetPathTotal());
    for (int i = 0; i <= whole->GetPathTotal(); ++i)
        EXPECT_TRUE(Math::VectorsEqual(split->GetPathPoint(i), whole->GetPathPoint(i))) << "point " << i;
    ExpectFreeLegs(*split);
}

TEST_F(TaskPathTest, APenAroundTheRobotOrTheGoalEndsTheSearchWithoutAPath)
{
    PathMaps::Map map = PathMaps::Enclosed();
    struct Case
    {
        const char* name;
        Math::Vector start, goal;
        Error result;
    };
    const Case cases[] = {
        { "the robot in the pen: every direction is blocked", map.start, map.goal, ERR_GOTO_BLOCKED },
        { "the goal in the pen: the search wanders until its path is too long", map.goal, map.start,
          ERR_GOTO_TOO_LONG },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ground(map);
        CObject* robot = Robot(OBJECT_WHEELEDGRABBER, c.start);
        CTaskManager manager(robot);
        ASSERT_EQ(manager.StartTaskGoto(c.goal, 0, TGG_DEFAULT, TGC_DEFAULT), ERR_OK);
        int frames = 0;
        EXPECT_EQ(RunTask(manager, robot, 10.0f, &frames), c.result);
        EXPECT_GT(frames, 1);
        EXPECT_LT(Horizontal(robot->GetPosition(0), c.start), 0.01f) << "a robot that finds no path stays";
        f.main->DeleteAllObjects();
    }
}

} // namespace
