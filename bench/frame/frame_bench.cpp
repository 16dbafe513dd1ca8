// The frame benchmark: a generated scene of 100 robots, each running a program (a loop of radar,
// go-to, turn and move), among 400 other objects on the test terrain, played in fixed frames by
// the scene player. It measures the CPU time of the simulation's frame (objects, physics, tasks,
// programs, effects) without drawing, then the same frames drawn by the engine on the OpenGL
// device (under the virtual display: Mesa's software renderer), and the go-to starts of all the
// robots at once, as programs started in the same frame make them, and prints one table.
//
//   bench_frame [-frames N] [-drawn N] [-bursts N]   (frames measured in each row; -drawn 0
//                                         leaves the drawn row out, to profile the simulation
//                                         alone; bursts of go-to starts measured)
#include "bench_window.h"
#include "sceneplayer.h"

#include "app/app.h"
#include "app/gamedata.h"
#include "app/system.h"
#include "common/instancemanager.h"
#include "common/logger.h"
#include "common/restext.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/modelmanager.h"
#include "graphics/opengl/gldevice.h"
#include "level/robotmain.h"
#include "object/brain.h"
#include "object/object.h"
#include "object/task/taskgoto.h"

#include <SDL/SDL.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace
{

namespace fs = boost::filesystem;

//! The game's fixed frame, as the play-test runner plays
const float FRAME_TIME = 1.0f / 30.0f;
//! Frames played before measuring: programs start, paths are searched for the first time
const int WARM_UP_FRAMES = 60;
//! Frames measured in each row unless the command line says otherwise
const int DEFAULT_FRAMES = 300;
//! Bursts of go-to starts measured unless the command line says otherwise
const int DEFAULT_BURSTS = 30;
const int WINDOW_WIDTH = 800;
const int WINDOW_HEIGHT = 600;

//! The robots: a grid of 10 by 10, 8 apart (32 m), on the flat middle of the test terrain; each
//! drives 3 east and back, clear of its neighbours (a go-to refuses a destination another robot
//! stands near)
const int ROBOT_SIDE = 10;
const float ROBOT_SPACING = 8.0f;
//! What stands between them: three objects per robot in a line half way to the next row, and each
//! robot's power cell is an object too, which makes 400 besides the robots and fills the
//! registry's 500. Small things only: a tree's crown would take a neighbour's destination.
const char* const OTHER_TYPES[] = { "Titanium", "TitaniumOre", "Stone", "PowerCell", "Greenery0 gadget=0",
                                    "Greenery1 gadget=0" };
const float OTHER_OFFSETS[][2] = { { -2.0f, 4.0f }, { 1.5f, 4.0f }, { 5.0f, 4.0f } };

//! The robots' program: radar, go-to, turn and move, for ever. "radar" is answered by the world
//! queries; where they cannot answer yet, the error is caught and the loop goes on.
const char* const PROGRAM = "extern void object::Patrol()\n"
                            "{\n"
                            "\tpoint home = position;\n"
                            "\tpoint away = position;\n"
                            "\taway.x = away.x + 3;\n"
                            "\twhile (true)\n"
                            "\t{\n"
                            "\t\ttry\n"
                            "\t\t{\n"
                            "\t\t\tobject found = radar(Titanium);\n"
                            "\t\t}\n"
                            "\t\tcatch (6005)\n"
                            "\t\t{\n"
                            "\t\t}\n"
                            "\t\tgoto(away);\n"
                            "\t\tturn(90);\n"
                            "\t\tmove(1);\n"
                            "\t\tgoto(home);\n"
                            "\t\tturn(-90);\n"
                            "\t}\n"
                            "}\n";

std::string SceneText()
{
    std::ostringstream scene;
    scene << "MissionFile version=2\n"
             "Title.E text=\"Frame benchmark\"\n"
             "AmbientColor air=0.5;0.5;0.5;0.5\n"
             "FogColor air=0.8;0.8;0.85;1\n"
             "DeepView air=200\n"
             "TerrainGenerate mosaic=20 brick=4 size=5 vision=200 depth=2 hard=0.5\n"
             "TerrainRelief image=\"testrelief.png\" factor=1 border=1\n"
             "TerrainInitTextures image=\"testground.png\" dx=2 dy=2 table=0;1;2;0\n"
             "TerrainCreate\n"
             "CreateLight dir=0.4;-1;0.7 color=0.9;0.9;0.9;1 type=Terrain\n"
             "CreateLight dir=0.4;-1;0.7 color=0.9;0.9;0.9;1 type=Object\n"
             "Camera eye=0;25;-45 lookat=0;0;0\n"
             "EndMissionNever\n"
             "BeginObject\n";
    const float first = -(ROBOT_SIDE - 1) * ROBOT_SPACING / 2.0f;
    int other = 0;
    for (int row = 0; row < ROBOT_SIDE; ++row)
    {
        for (int column = 0; column < ROBOT_SIDE; ++column)
        {
            const float x = first + column * ROBOT_SPACING - 1.5f;
            const float z = first + row * ROBOT_SPACING;
            scene << "CreateObject type=WheeledGrabber pos=" << x << ";" << z
                  << " script1=\"benchbot.txt\" run=1\n";
            for (const auto& offset : OTHER_OFFSETS)
            {
                const char* type = OTHER_TYPES[other++ % (sizeof(OTHER_TYPES) / sizeof(OTHER_TYPES[0]))];
                scene << "CreateObject type=" << type << " pos=" << x + offset[0] << ";" << z + offset[1] << "\n";
            }
        }
    }
    return scene.str();
}

double ThreadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double WallMs()
{
    using Clock = std::chrono::steady_clock;
    return std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
}

struct Row
{
    std::vector<double> cpu;    // ms of the main thread per frame
    std::vector<double> wall;   // ms per frame
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}

double Worst(const std::vector<double>& values)
{
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

//! The registry's objects in order; with \a robotsOnly its robots alone
std::vector<CObject*> Objects(bool robotsOnly)
{
    std::vector<CObject*> found;
    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    for (int i = 0;; ++i)
    {
        auto* object = static_cast<CObject*>(instances->SearchInstance(CLASS_OBJECT, i));
        if (object == nullptr)
            break;
        if (!robotsOnly || object->GetType() == OBJECT_WHEELEDGRABBER)
            found.push_back(object);
    }
    return found;
}

//! The registry's objects, its robots and how many of them still run their program
void CountRobots(int& objects, int& robots, int& running)
{
    objects = static_cast<int>(Objects(false).size());
    std::vector<CObject*> all = Objects(true);
    robots = static_cast<int>(all.size());
    running = static_cast<int>(std::count_if(all.begin(), all.end(), [](CObject* robot) {
        return robot->GetBrain() != nullptr && robot->GetBrain()->GetProgram() != -1;
    }));
}

//! One burst: every robot starts a go-to 3 east of where it stands (12 m, as its program's), and
//! each task has its first poll and frame, as a program's call gives it in the frame it starts
//! the task; the tasks are dropped afterwards, the programs' own ones left as they are
void GotoBurst(const std::vector<CObject*>& robots, Row& row)
{
    Event frame(EVENT_FRAME);
    frame.rTime = FRAME_TIME;
    std::vector<std::unique_ptr<CTaskGoto>> tasks;
    tasks.reserve(robots.size());
    const double cpu = ThreadCpuMs();
    const double wall = WallMs();
    for (CObject* robot : robots)
    {
        tasks.emplace_back(new CTaskGoto(robot));
        Math::Vector goal = robot->GetPosition(0);
        goal.x += 12.0f;
        if (tasks.back()->Start(goal, 0.0f, TGG_DEFAULT, TGC_DEFAULT) == ERR_OK &&
            tasks.back()->IsEnded() == ERR_CONTINUE)
            tasks.back()->EventProcess(frame);
    }
    row.cpu.push_back(ThreadCpuMs() - cpu);
    row.wall.push_back(WallMs() - wall);
}

void PrintRow(const char* name, const Row& row, int robots)
{
    const double median = Median(row.cpu);
    const double worst = Worst(row.cpu);
    std::printf("%-22s %8.3f %8.3f %10.2f %10.2f %9.2f %9.2f\n", name, median, worst, median * 1000.0 / robots,
                worst * 1000.0 / robots, Median(row.wall), Worst(row.wall));
}

} // namespace

int main(int argc, char* argv[])
{
    int frames = DEFAULT_FRAMES;
    int drawnFrames = -1;  // as many as the simulation's
    int bursts = DEFAULT_BURSTS;
    for (int i = 1; i < argc; ++i)
    {
        if (std::strcmp(argv[i], "-frames") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) > 0)
            frames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "-drawn") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) >= 0)
            drawnFrames = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "-bursts") == 0 && i + 1 < argc && std::atoi(argv[i + 1]) >= 0)
            bursts = std::atoi(argv[++i]);
        else
        {
            std::fprintf(stderr, "usage: %s [-frames N] [-drawn N] [-bursts N]\n", argv[0]);
            return 1;
        }
    }
    if (drawnFrames < 0)
        drawnFrames = frames;

    CLogger logger;
    logger.SetLogLevel(LOG_ERROR);
    InitializeRestext();
    InitializeEventTypeTexts();
    CSystemUtils* system = CSystemUtils::Create();
    system->Init();

    std::string error;
    if (!Bench::OpenWindow(WINDOW_WIDTH, WINDOW_HEIGHT, error))
    {
        std::fprintf(stderr, "bench_frame: %s\n", error.c_str());
        return 1;
    }

    // The scene and its program, in a data folder of the run's own searched before the data set.
    const fs::path mod = fs::temp_directory_path() / fs::unique_path("bench-frame-%%%%-%%%%");
    fs::create_directories(mod / "levels");
    fs::create_directories(mod / "ai");
    std::ofstream((mod / "levels" / "train199.txt").string()) << SceneText();
    std::ofstream((mod / "ai" / "benchbot.txt").string()) << PROGRAM;

    int status = 0;
    {
        CScenePlayApplication app(Math::IntPoint(WINDOW_WIDTH, WINDOW_HEIGHT));
        GetGameData()->SetDataDir(MORVANE_DEFAULT_DATA_DIR);
        GetGameData()->AddMod(mod.string());
        Gfx::CGLDevice device{ Gfx::GLDeviceConfig() };
        Gfx::CEngine engine(&app);
        engine.SetDevice(&device);
        if (!device.Create() || !engine.Create())
        {
            std::fprintf(stderr, "bench_frame: the engine could not be created\n");
            status = 1;
        }
        else
        {
            Gfx::CModelManager models(&engine);
            CRobotMain main(&app, false);
            CScenePlayer player(&main, &engine, [&app](float rTime) { app.SetFrameTime(rTime); });
            player.Start("train199");
            for (int i = 0; i < WARM_UP_FRAMES; ++i)
                player.Frame(FRAME_TIME);

            Row simulation;
            Row drawn;
            for (int i = 0; i < frames; ++i)
            {
                const double cpu = ThreadCpuMs();
                const double wall = WallMs();
                player.Frame(FRAME_TIME);
                simulation.cpu.push_back(ThreadCpuMs() - cpu);
                simulation.wall.push_back(WallMs() - wall);
            }
            for (int i = 0; i < drawnFrames; ++i)
            {
                const double cpu = ThreadCpuMs();
                const double wall = WallMs();
                player.Frame(FRAME_TIME);
                engine.Render();
                SDL_GL_SwapBuffers();
                drawn.cpu.push_back(ThreadCpuMs() - cpu);
                drawn.wall.push_back(WallMs() - wall);
            }
            // The bursts between frames of the scene, so that the robots stand elsewhere each time.
            Row burst;
            for (int i = 0; i < bursts; ++i)
            {
                GotoBurst(Objects(true), burst);
                player.Frame(FRAME_TIME);
            }

            int objects = 0;
            int robots = 0;
            int running = 0;
            CountRobots(objects, robots, running);
            std::printf("bench_frame: %d robots (%d running their program) among %d objects in all, frames of "
                        "%.4f s\n",
                        robots, running, objects, FRAME_TIME);
            std::printf("%-22s %8s %8s %10s %10s %9s %9s\n", "row", "cpu ms", "worst", "us/robot", "worst/rb",
                        "wall ms", "worst");
            PrintRow("simulation", simulation, std::max(robots, 1));
            if (drawnFrames > 0)
                PrintRow("simulation and drawing", drawn, std::max(robots, 1));
            if (bursts > 0)
                PrintRow("go-to starts, all", burst, std::max(robots, 1));
            std::printf("cpu: the main thread's CPU time of one frame (median, worst); us/robot: the same per "
                        "robot;\nwall: the frame's time on the clock (the software renderer draws on threads of "
                        "its own);\ngo-to starts: every robot starts a go-to in one frame (the start and its first "
                        "search frame).\n");
            if (robots == 0)
                status = 1;
        }
        engine.Destroy();
        device.Destroy();
    }
    fs::remove_all(mod);
    SDL_Quit();
    delete system;
    return status;
}
