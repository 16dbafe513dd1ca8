// The path-search benchmark: the go-to task's start (its obstacle bitmap) and its search frame
// by frame, as the task runs it, on the maps of its tests (open ground, a maze of three walls, a
// closed pen), and the fill of the whole map's terrain into the bitmap; then one table.
#include "support/path_maps.h"

#include "app/app.h"
#include "app/gamedata.h"
#include "app/system.h"
#include "common/logger.h"
#include "graphics/core/recording_device.h"
#include "graphics/engine/engine.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "level/robotmain.h"
#include "object/task/taskgoto.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace
{

//! Frames of the game: the search spends its share of failed branches once per frame
const float FRAME_TIME = 1.0f / 50.0f;
//! A search that has not ended after this many frames is reported as unfinished
const int MAX_FRAMES = 10000;
//! Radius of the robot's body, which widens every object in the bitmap
const float ROBOT_RADIUS = 3.0f;

//! What one map's search measured, the means over the iterations and the worst frame of all
struct Measured
{
    int frames = 0;            //!< frames of the search until its end
    double startMs = 0.0;      //!< the task's start: bitmap, objects and the terrain around the way
    double searchMs = 0.0;     //!< every search frame together
    double worstFrameMs = 0.0; //!< the slowest single frame
    int result = 0;            //!< how the search ended: 0 a path, 210 blocked, 211 too long
    int pathPoints = 0;
};

std::map<std::string, Measured> g_results;
double g_fillMs = 0.0;

//! Opens the application's members the engine reads
class CBenchApplication : public CApplication
{
public:
    using CApplication::m_deviceConfig;
};

using Clock = std::chrono::steady_clock;

double Ms(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

//! A wheeled robot standing at \a pos with one body sphere
CObject* MakeRobot(const Math::Vector& pos)
{
    CObject* robot = CObjectManager::GetInstancePointer()->CreateObject(pos, 0.0f, OBJECT_WHEELEDGRABBER, 1.0f);
    if (robot == nullptr)
        return nullptr;
    robot->SetPosition(0, pos);
    robot->FlushCrashShere();
    robot->CreateCrashSphere(Math::Vector(0.0f, 1.0f, 0.0f), ROBOT_RADIUS, static_cast<Sound>(0), 0.45f);
    return robot;
}

void RunSearch(benchmark::State& state, PathMaps::Map map)
{
    CRobotMain* main = CRobotMain::GetInstancePointer();
    if (!PathMaps::Lay(main->GetTerrain(), map))
    {
        state.SkipWithError("the terrain could not be laid");
        return;
    }

    Measured total;
    int iterations = 0;
    Event frame(EVENT_FRAME);
    frame.rTime = FRAME_TIME;
    for (auto _ : state)
    {
        CObject* robot = MakeRobot(map.start);
        if (robot == nullptr)
        {
            state.SkipWithError("no robot");
            return;
        }
        CTaskGoto task(robot);

        Clock::time_point begin = Clock::now();
        Error result = task.Start(map.goal, 0.0f, TGG_EXACT, TGC_BEAM);
        Clock::time_point started = Clock::now();
        double worst = 0.0;
        int frames = 0;
        while (result == ERR_OK && task.GetPhase() == CTaskGoto::PHASE_SEARCH && frames < MAX_FRAMES)
        {
            Clock::time_point a = Clock::now();
            task.EventProcess(frame);
            Clock::time_point b = Clock::now();
            worst = std::max(worst, Ms(a, b));
            ++frames;
            Error ended = task.IsEnded();
            if (ended != ERR_CONTINUE)
                result = ended;
        }
        Clock::time_point end = Clock::now();
        state.SetIterationTime(Ms(begin, end) / 1000.0);

        total.frames = frames;
        total.startMs += Ms(begin, started);
        total.searchMs += Ms(started, end);
        total.worstFrameMs = std::max(total.worstFrameMs, worst);
        total.result = frames >= MAX_FRAMES ? ERR_CONTINUE : result;
        total.pathPoints = result == ERR_OK ? task.GetPathTotal() + 1 : 0;
        ++iterations;
        main->DeleteAllObjects();
    }
    total.startMs /= iterations;
    total.searchMs /= iterations;
    state.counters["frames"] = total.frames;
    state.counters["worst_frame_ms"] = total.worstFrameMs;
    g_results[map.name] = total;
}

void RunFill(benchmark::State& state)
{
    CRobotMain* main = CRobotMain::GetInstancePointer();
    if (!PathMaps::Lay(main->GetTerrain(), PathMaps::Maze()))
    {
        state.SkipWithError("the terrain could not be laid");
        return;
    }
    CObject* robot = MakeRobot(PathMaps::Maze().start);
    CTaskGoto task(robot);
    double sum = 0.0;
    int iterations = 0;
    for (auto _ : state)
    {
        task.BitmapOpen();
        Clock::time_point begin = Clock::now();
        task.BitmapTerrain(0, 0, CTaskGoto::BITMAP_SIZE - 1, CTaskGoto::BITMAP_SIZE - 1);
        Clock::time_point end = Clock::now();
        state.SetIterationTime(Ms(begin, end) / 1000.0);
        sum += Ms(begin, end);
        ++iterations;
    }
    g_fillMs = sum / iterations;
    main->DeleteAllObjects();
}

const char* ResultName(int result)
{
    switch (result)
    {
        case ERR_OK: return "path";
        case ERR_GOTO_BLOCKED: return "blocked";
        case ERR_GOTO_TOO_LONG: return "too long";
        case ERR_CONTINUE: return "unfinished";
        default: return "failed";
    }
}

void PrintTable()
{
    std::printf("\nPath search (a wheeled robot, %d failed branches a frame)\n", CTaskGoto::SEARCH_BUDGET);
    std::printf("%-10s %10s %8s %8s %10s %12s %12s\n", "map", "result", "points", "frames", "start ms", "search ms",
                "worst frame");
    for (const PathMaps::Map& map : { PathMaps::Open(), PathMaps::Maze(), PathMaps::Enclosed() })
    {
        auto found = g_results.find(map.name);
        if (found == g_results.end())
            continue;
        const Measured& m = found->second;
        std::printf("%-10s %10s %8d %8d %10.3f %12.3f %9.3f ms\n", map.name.c_str(), ResultName(m.result), m.pathPoints,
                    m.frames, m.startMs, m.searchMs, m.worstFrameMs);
    }
    std::printf("%-10s %10s %8s %8s %10.3f  (the terrain of all %d x %d cells)\n", "fill", "", "", "", g_fillMs,
                CTaskGoto::BITMAP_SIZE, CTaskGoto::BITMAP_SIZE);
}

} // namespace

int main(int argc, char* argv[])
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    CLogger logger;
    logger.SetLogLevel(LOG_ERROR);
    std::unique_ptr<CSystemUtils> system(CSystemUtils::Create());
    system->Init();

    int status = 0;
    {
        std::unique_ptr<CBenchApplication> app(new CBenchApplication());
        Gfx::CRecordingDevice device;
        device.Create();
        std::unique_ptr<Gfx::CEngine> engine(new Gfx::CEngine(app.get()));
        engine->SetDevice(&device);
        GetGameData()->SetDataDir(MORVANE_DEFAULT_DATA_DIR);
        std::unique_ptr<CRobotMain> main(new CRobotMain(app.get(), false));
        if (!engine->Create())
        {
            std::fprintf(stderr, "bench_path: the engine could not be created (is the data set built?)\n");
            status = 1;
        }
        else
        {
            for (const PathMaps::Map& map : { PathMaps::Open(), PathMaps::Maze(), PathMaps::Enclosed() })
            {
                benchmark::RegisterBenchmark(("search/" + map.name).c_str(), RunSearch, map)
                    ->UseManualTime()->Unit(benchmark::kMillisecond);
            }
            benchmark::RegisterBenchmark("fill", RunFill)->UseManualTime()->Unit(benchmark::kMillisecond);
            benchmark::RunSpecifiedBenchmarks();
            PrintTable();
        }
        main.reset();
        if (status == 0)
            engine->Destroy();
    }
    benchmark::Shutdown();
    return status;
}
