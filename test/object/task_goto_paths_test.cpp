// The go-to tasks of a fixed scene played to their ends, and what they did kept in
// task_goto_paths.txt: the obstacle bitmap each start built, the frame of every phase change,
// every path found and where each task ended. A faster bitmap or search must leave all of it as
// it is. Robots start together and while others move, as programs start them, and the ground,
// the water and the buildings change between two starts of one frame.
//
// After a change that is meant to move the paths, record the file afresh and look at the
// difference:  MORVANE_RECORD_GOTO_PATHS=1 test_object --gtest_filter='TaskGotoPaths*'
#include "task_fixture.h"

#include "object/task/taskgoto.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

const char* const RECORD_FILE = MORVANE_TEST_SOURCE_DIR "/test/object/task_goto_paths.txt";
//! Numbers of the record (positions, headings) agree within this
const double TOLERANCE = 1e-3;
//! Game time the scene is played for at most
const float PLAY_SECONDS = 90.0f;

//! One robot of the scene and the go-to it is given
struct Order
{
    const char* name;
    ObjectType type;
    Math::Vector start;
    Math::Vector goal;
    float altitude;
    int frame;  //!< the frame in which its program starts the go-to
};

//! The ground: a plain 8 high, a lake of deep water, a steep hill, a ridge across the map with a
//! door, all on the grid points of the test terrain (every 10)
float SceneHeight(float x, float z)
{
    if (std::hypot(x + 170.0f, z - 120.0f) < 60.0f)
        return 0.0f;
    float hill = std::hypot(x - 130.0f, z + 130.0f);
    if (hill < 50.0f)
        return 8.0f + (50.0f - hill) * 1.2f;
    if (x == 0.0f && std::fabs(z) <= 260.0f && (z < 40.0f || z > 70.0f))
        return 40.0f;
    return 8.0f;
}

std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f", value);
    return text;
}

//! FNV-1a of both layers of the bitmap
std::string Digest(const CTaskGoto& task)
{
    const std::uint8_t* bytes = task.GetBitmap();
    if (bytes == nullptr)
        return "none";
    std::uint64_t hash = 1469598103934665603ull;
    for (int i = 0; i < CTaskGoto::BITMAP_BYTES; ++i)
        hash = (hash ^ bytes[i]) * 1099511628211ull;
    char text[24];
    std::snprintf(text, sizeof(text), "bm%016llx", static_cast<unsigned long long>(hash));
    return text;
}

class TaskGotoPathsTest : public TaskTest
{
protected:
    //! A robot of the scene on the ground where it stands
    CObject* Place(ObjectType type, Math::Vector pos)
    {
        pos.y = terrain->GetFloorLevel(pos);
        CObject* robot = Robot(type, pos);
        if (robot != nullptr)
            robot->SetFloorHeight(0.0f);
        return robot;
    }

    //! What stands in the scene besides the robots: barriers in a field, items, buildings of
    //! many spheres, a power captor, robots parked
    void Furnish()
    {
        for (float x = -90.0f; x <= -30.0f; x += 20.0f)
        {
            for (float z = -160.0f; z <= -80.0f; z += 20.0f)
                field.push_back(Obstacle(Math::Vector(x, 8.0f, z + (x + 90.0f) * 0.25f), 3.0f + std::fmod(-x, 3.0f)));
        }
        Obstacle(Math::Vector(-60.0f, 8.0f, 200.0f), 1.0f, OBJECT_TITANIUMORE);
        Obstacle(Math::Vector(254.0f, 8.0f, -8.0f), 3.0f);
        loose = Obstacle(Math::Vector(-125.0f, 8.0f, 5.0f), 2.0f, OBJECT_TITANIUM);
        Obstacle(Math::Vector(70.0f, 8.0f, 250.0f), 4.0f, OBJECT_POWERCAPTOR);
        CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(-150.0f, 8.0f, -230.0f), 0.7f, OBJECT_BOTFACTORY, 1.0f);
        // A derrick with its door open: without its spheres its approach point is free.
        CObject* derrick =
            CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(180.0f, 8.0f, 60.0f), 0.0f, OBJECT_DERRICK, 1.0f);
        ASSERT_NE(derrick, nullptr);
        derrick->FlushCrashShere();
        carrier = Place(OBJECT_WHEELEDGRABBER, Math::Vector(40.0f, 0.0f, 120.0f));
        Place(OBJECT_TRACKEDSHOOTER, Math::Vector(60.0f, 0.0f, -40.0f));
    }

    //! What changes in the middle of the second wave's frame, between two of its starts: the
    //! ground, the water, a building put up, a barrier taken away, one moved, one grown, an item
    //! picked up
    void ChangeTheWorld()
    {
        terrain->Terraform(Math::Vector(80.0f, 0.0f, 190.0f), Math::Vector(110.0f, 0.0f, 230.0f), 30.0f);
        water->SetLevel(6.0f);
        CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(-120.0f, 8.0f, -20.0f), 0.0f, OBJECT_CONVERTER, 1.0f);
        CObjectManager::GetInstancePointer()->DeleteObject(field[5]);
        field[9]->SetPosition(0, field[9]->GetPosition(0) + Math::Vector(3.0f, 0.0f, 2.0f));
        field[12]->FlushCrashShere();
        field[12]->CreateCrashSphere(Math::Vector(0.0f, 2.0f, 0.0f), 7.0f, static_cast<Sound>(0), 0.45f);
        loose->SetTruck(carrier);
    }

    std::vector<CObject*> field;    // the barriers of the field, in the order made
    CObject* loose = nullptr;       // an item the parked robot picks up
    CObject* carrier = nullptr;
};

//! What one robot's go-to did
struct Trace
{
    CObject* robot = nullptr;
    std::unique_ptr<CTaskGoto> task;
    bool ended = false;
    int lastPhase = -1;
    std::vector<std::string> lines;
    std::string phases;
};

TEST_F(TaskGotoPathsTest, EveryGoToOfTheSceneKeepsItsBitmapPhasesPathsAndEnd)
{
    std::srand(1);
    ASSERT_TRUE(terrain->Generate(4, 4, 10.0f, 500.0f, 1, 0.5f));
    Shape(SceneHeight);
    water->SetLevel(5.0f);
    terrain->SetFlyingMaxHeight(44.0f);
    Furnish();

    const int wave = 40;  // frame of the second wave, when the first one is on its way
    const Order orders[] = {
        { "wheels through the door", OBJECT_WHEELEDGRABBER, Math::Vector(-220, 0, -200), Math::Vector(220, 0, 180), 0, 0 },
        { "tracks round the hill", OBJECT_TRACKEDGRABBER, Math::Vector(-220, 0, -40), Math::Vector(200, 0, -180), 0, 0 },
        { "legs over the hill", OBJECT_LEGGEDSNIFFER, Math::Vector(60, 0, -250), Math::Vector(200, 0, -100), 0, 0 },
        { "wings at 20", OBJECT_WINGEDGRABBER, Math::Vector(220, 0, 240), Math::Vector(-200, 0, -220), 20, 0 },
        { "wings far, no altitude", OBJECT_WINGEDSHOOTER, Math::Vector(-280, 0, -280), Math::Vector(-100, 0, -290), 0, 0 },
        { "the subber across the lake", OBJECT_SUBBER, Math::Vector(-250, 0, 120), Math::Vector(-100, 0, 130), 0, 0 },
        { "to an item", OBJECT_WHEELEDGRABBER, Math::Vector(-200, 0, 250), Math::Vector(-60, 0, 200), 0, 0 },
        { "to a derrick's spot", OBJECT_WHEELEDSHOOTER, Math::Vector(100, 0, 150), Math::Vector(188, 0, 60), 0, 0 },
        { "the astronaut through the field", OBJECT_ME, Math::Vector(-120, 0, -250), Math::Vector(-40, 0, -60), 0, 0 },
        { "out of an obstacle first", OBJECT_WHEELEDGRABBER, Math::Vector(250, 0, -10), Math::Vector(250, 0, -120), 0, 0 },
        { "to an occupied place", OBJECT_TRACKEDSNIFFER, Math::Vector(-250, 0, 0), Math::Vector(-50, 8, -120), 0, 0 },
        { "second wave, before the change", OBJECT_WHEELEDGRABBER, Math::Vector(150, 0, 250), Math::Vector(-150, 0, 280), 0, wave },
        { "second wave, after the change", OBJECT_TRACKEDGRABBER, Math::Vector(40, 0, 280), Math::Vector(160, 0, 160), 0, wave },
        { "second wave, beside the new building", OBJECT_LEGGEDGRABBER, Math::Vector(-200, 0, -30), Math::Vector(-40, 0, 10), 0, wave },
    };
    const int count = sizeof(orders) / sizeof(orders[0]);
    std::vector<Trace> traces(count);
    for (int i = 0; i < count; ++i)
    {
        traces[i].robot = Place(orders[i].type, orders[i].start);
        ASSERT_NE(traces[i].robot, nullptr) << orders[i].name;
    }

    // Frames as the game plays them: each robot in turn, its program's call (the start, then the
    // task's poll and frame) before its physics moves it.
    Event frame(EVENT_FRAME);
    frame.rTime = STEP;
    const int frames = static_cast<int>(PLAY_SECONDS / STEP);
    for (int n = 0; n < frames; ++n)
    {
        for (int i = 0; i < count; ++i)
        {
            Trace& t = traces[i];
            const Order& o = orders[i];
            if (n == o.frame)
            {
                if (n == wave && i == count - 2)
                    ChangeTheWorld();
                t.task.reset(new CTaskGoto(t.robot));
                Error start = t.task->Start(o.goal, o.altitude, TGG_DEFAULT, TGC_DEFAULT);
                t.lines.push_back(std::string("start ") + std::to_string(start) + " " + Digest(*t.task));
                t.lastPhase = t.task->GetPhase();
                t.phases += " 0:" + std::to_string(t.lastPhase);
                if (start != ERR_OK)
                {
                    t.lines.push_back("end " + std::to_string(n) + " " + std::to_string(start));
                    t.ended = true;
                }
            }
            if (t.task != nullptr && !t.ended)
            {
                Error code = t.task->IsEnded();
                if (code == ERR_CONTINUE)
                {
                    t.task->EventProcess(frame);
                }
                else
                {
                    Math::Vector p = t.robot->GetPosition(0);
                    t.lines.push_back("end " + std::to_string(n - o.frame) + " " + std::to_string(code) + " " +
                                      Number(p.x) + " " + Number(p.y) + " " + Number(p.z) + " " +
                                      Number(Heading(t.robot)));
                    t.ended = true;
                }
                int phase = t.task->GetPhase();
                if (phase != t.lastPhase)
                {
                    // A search ended with a path (the escape before it may end in the same frame).
                    bool searching = t.lastPhase == CTaskGoto::PHASE_SEARCH || t.lastPhase == CTaskGoto::PHASE_ESCAPE;
                    bool stillSearching = phase == CTaskGoto::PHASE_SEARCH || phase == CTaskGoto::PHASE_ESCAPE;
                    if (searching && !stillSearching && !t.ended)
                    {
                        std::string path = "path " + std::to_string(t.task->GetPathTotal());
                        for (int k = 0; k <= t.task->GetPathTotal(); ++k)
                        {
                            Math::Vector q = t.task->GetPathPoint(k);
                            path += " " + Number(q.x) + " " + Number(q.z);
                        }
                        t.lines.push_back(path);
                    }
                    t.phases += " " + std::to_string(n - o.frame) + ":" + std::to_string(phase);
                    t.lastPhase = phase;
                }
            }
            t.robot->EventProcess(frame);
        }
    }

    std::vector<std::string> actual;
    for (int i = 0; i < count; ++i)
    {
        EXPECT_TRUE(traces[i].ended) << orders[i].name << ": still going after " << PLAY_SECONDS << " s";
        actual.push_back(std::string("task ") + orders[i].name);
        actual.push_back("phases" + traces[i].phases);
        for (const std::string& line : traces[i].lines)
            actual.push_back(line);
    }

    if (std::getenv("MORVANE_RECORD_GOTO_PATHS") != nullptr)
    {
        std::ofstream out(RECORD_FILE);
        for (const std::string& line : actual)
            out << line << "\n";
        GTEST_SKIP() << "recorded " << RECORD_FILE;
    }

    std::ifstream in(RECORD_FILE);
    ASSERT_TRUE(in.good()) << RECORD_FILE;
    std::vector<std::string> expected;
    for (std::string line; std::getline(in, line);)
        expected.push_back(line);
    ASSERT_EQ(actual.size(), expected.size()) << "a task did other steps than recorded";

    // Word by word: numbers within the tolerance, every other word exactly.
    std::string task;
    for (size_t l = 0; l < expected.size(); ++l)
    {
        if (expected[l].rfind("task ", 0) == 0)
            task = expected[l];
        std::istringstream want(expected[l]), got(actual[l]);
        std::string a, b;
        bool same = true;
        while (want >> a)
        {
            if (!(got >> b))
            {
                same = false;
                break;
            }
            char* endA = nullptr;
            char* endB = nullptr;
            double x = std::strtod(a.c_str(), &endA);
            double y = std::strtod(b.c_str(), &endB);
            bool numbers = *endA == '\0' && *endB == '\0' && endA != a.c_str() && endB != b.c_str();
            if (numbers ? std::fabs(x - y) > TOLERANCE : a != b)
                same = false;
        }
        if (got >> b)
            same = false;
        EXPECT_TRUE(same) << task << "\n  recorded: " << expected[l] << "\n  now:      " << actual[l];
    }
}

} // namespace
