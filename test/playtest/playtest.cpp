// morvane-playtest: plays a mission of the data set headless in fixed frames and tells how it
// ended. Test tooling: the frame-stepped tests of the missions run it.
//
//   morvane-playtest [-mod DIR]... [-program FILE] SCENE SECONDS
//
// "-program" plays the mission as a player would who typed FILE into the first program of the
// mission's robot and started it: the robot the scene selects, or when it selects the astronaut,
// the first selectable robot of the scene. The solutions the tests keep win this way.
//
// One line on the standard output: "win", "lost" or "running" (still running after SECONDS of
// game time), the game time and the frames. Exit code 0 win, 1 lost, 2 still running, 3 any
// error (bad arguments, a name that is no mission's, any "[ERROR]" line of the log: a scene that
// does not read, a program that does not compile).
#include "sceneplayer.h"

#include "app/app.h"
#include "app/gamedata.h"
#include "app/system.h"
#include "common/event.h"
#include "common/logger.h"
#include "common/restext.h"
#include "graphics/core/recording_device.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/modelmanager.h"
#include "level/robotmain.h"
#include "level/robotmain_walk.h"
#include "object/brain.h"
#include "object/object.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <boost/filesystem.hpp>

namespace
{

//! The runner's fixed frame: what a game at 30 frames a second gives its objects
const float FRAME_TIME = 1.0f / 30.0f;
//! Frames beyond the asked time the runner plays at most: game time stands still while a movie
//! runs, and a mission that only plays movies must still end
const int EXTRA_FRAMES = 30 * 60;
//! The window size the engine lays the interface out for
const Math::IntPoint WINDOW_SIZE(800, 600);

enum ExitCode
{
    EXIT_WIN = 0,
    EXIT_LOST = 1,
    EXIT_RUNNING = 2,
    EXIT_ERROR = 3,
};

struct Options
{
    std::vector<std::string> mods;
    std::string program;  // empty: only the programs the scene starts run
    std::string mission;
    float seconds = 0.0f;
};

bool ParseOptions(int argc, char* argv[], Options& options)
{
    std::vector<std::string> rest;
    for (int i = 1; i < argc; ++i)
    {
        const std::string arg = argv[i];
        if (arg == "-mod" && i + 1 < argc)
            options.mods.push_back(argv[++i]);
        else if (arg == "-program" && i + 1 < argc && options.program.empty())
            options.program = argv[++i];
        else if (!arg.empty() && arg[0] == '-')
            return false;
        else
            rest.push_back(arg);
    }
    if (rest.size() != 2)
        return false;
    options.mission = rest[0];
    char* end = nullptr;
    options.seconds = std::strtof(rest[1].c_str(), &end);
    return end != rest[1].c_str() && *end == '\0' && std::isfinite(options.seconds) && options.seconds > 0.0f;
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

//! Whether the log holds a line of an error
bool HasErrorLine(const std::string& log)
{
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind("[ERROR]", 0) == 0)
            return true;
    }
    return false;
}

const char* EndName(SceneEnd end)
{
    switch (end)
    {
        case SceneEnd::Win: return "win";
        case SceneEnd::Lost: return "lost";
        default: return "running";
    }
}

//! Whether the player can program the object: one to select (no alien), with a brain, and no
//! figure, whose brain only walks
bool IsProgrammable(CRobotMain& main, CObject* object)
{
    const ObjectType type = object->GetType();
    return main.IsSelectable(object) && object->GetBrain() != nullptr && type != OBJECT_ME && type != OBJECT_TECH;
}

//! The robot the player programs: the selected one, else the first of the scene
CObject* MissionRobot(CRobotMain& main)
{
    CObject* selected = main.GetSelect();
    if (selected != nullptr && IsProgrammable(main, selected))
        return selected;
    CObject* first = nullptr;
    ForEachObject([&main, &first](CObject* object) {
        if (first == nullptr && IsProgrammable(main, object))
            first = object;
    });
    return first;
}

//! Gives the mission's robot \a path as its first program and starts it, as the player's editor
//! and start button do; false, logged, when there is no robot to take it or it cannot run (it
//! does not compile, or breaks the mission's word rules). \a robotId is the robot's.
bool StartPlayerProgram(CRobotMain& main, const std::string& path, int& robotId)
{
    CObject* robot = MissionRobot(main);
    CBrain* brain = robot == nullptr ? nullptr : robot->GetBrain();
    if (brain == nullptr)
    {
        GetLogger()->Error("No robot of the mission takes the program \"%.200s\"\n", path.c_str());
        return false;
    }
    if (!brain->ReadProgramFile(0, path))
    {
        GetLogger()->Error("The program \"%.200s\" cannot be read\n", path.c_str());
        return false;
    }
    if (!brain->GetCompile(0))
    {
        std::string error;
        brain->GetError(0, error);
        GetLogger()->Error("The program \"%.200s\" cannot run: %s\n", path.c_str(), error.c_str());
        return false;
    }
    brain->RunProgram(0);
    robotId = robot->GetID();
    return true;
}

//! Logs the error that stopped the player's program, as the game shows it to the player: a
//! program that fails on its way is no solution
void TellProgramError(const std::string& path, int robotId)
{
    CObject* robot = nullptr;  // the robot may be gone
    ForEachObject([&robot, robotId](CObject* object) {
        if (object->GetID() == robotId)
            robot = object;
    });
    CBrain* brain = robot == nullptr ? nullptr : robot->GetBrain();
    if (brain == nullptr || brain->IsProgram())
        return;
    std::string error;
    brain->GetError(0, error);
    if (!error.empty())
        GetLogger()->Error("The program \"%.200s\" stopped: %s\n", path.c_str(), error.c_str());
}

//! Plays the mission; the end seen, or false with the log's error when it cannot start
bool Play(const Options& options, SceneEnd& end, float& gameTime, int& frames)
{
    InitializeRestext();
    InitializeEventTypeTexts();
    std::unique_ptr<CSystemUtils> system(CSystemUtils::Create());
    system->Init();

    CScenePlayApplication app(WINDOW_SIZE);
    GetGameData()->SetDataDir(MORVANE_DEFAULT_DATA_DIR);
    for (const std::string& mod : options.mods)
        GetGameData()->AddMod(mod);

    Gfx::CRecordingDevice device(WINDOW_SIZE);
    device.Create();
    Gfx::CEngine engine(&app);
    engine.SetDevice(&device);
    if (!engine.Create())
    {
        GetLogger()->Error("The engine could not be created\n");
        return false;
    }
    bool started = false;
    {
        Gfx::CModelManager models(&engine);
        CRobotMain main(&app, false);
        CScenePlayer player(&main, &engine, [&app](float rTime) { app.SetFrameTime(rTime); });
        started = player.Start(options.mission);
        if (!started)
            GetLogger()->Error("'%.50s' is no mission's name\n", options.mission.c_str());
        int robotId = -1;
        if (started && !options.program.empty())
            started = StartPlayerProgram(main, options.program, robotId);

        end = SceneEnd::Running;
        const int frameLimit = static_cast<int>(std::ceil(options.seconds / FRAME_TIME)) + EXTRA_FRAMES;
        while (started && end == SceneEnd::Running && main.GetGameTime() < options.seconds &&
               player.GetFrames() < frameLimit)
            end = player.Frame(FRAME_TIME);
        if (robotId != -1)
            TellProgramError(options.program, robotId);
        gameTime = main.GetGameTime();
        frames = player.GetFrames();
    }
    engine.Destroy();
    return started;
}

} // namespace

int main(int argc, char* argv[])
{
    Options options;
    if (!ParseOptions(argc, argv, options))
    {
        std::fprintf(stderr, "usage: morvane-playtest [-mod DIR]... [-program FILE] SCENE SECONDS\n");
        return EXIT_ERROR;
    }

    // The log goes to a file first, so that its errors can be told; it is shown afterwards.
    const std::string logPath = (boost::filesystem::temp_directory_path() /
                                 boost::filesystem::unique_path("morvane-playtest-%%%%-%%%%.log")).string();
    SceneEnd end = SceneEnd::Running;
    float gameTime = 0.0f;
    int frames = 0;
    bool played = false;
    {
        CLogger logger;
        logger.SetOutputFile(logPath);
        played = Play(options, end, gameTime, frames);
        logger.Close();
    }
    const std::string log = ReadFile(logPath);
    std::remove(logPath.c_str());
    std::fputs(log.c_str(), stderr);

    std::printf("%s time=%.2f frames=%d\n", played ? EndName(end) : "error", gameTime, frames);
    if (!played || HasErrorLine(log))
        return EXIT_ERROR;
    switch (end)
    {
        case SceneEnd::Win: return EXIT_WIN;
        case SceneEnd::Lost: return EXIT_LOST;
        default: return EXIT_RUNNING;
    }
}
