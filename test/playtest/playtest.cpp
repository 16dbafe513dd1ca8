// morvane-playtest: plays a mission of the data set headless in fixed frames and tells how it
// ended. Test tooling: the frame-stepped tests of the missions run it.
//
//   morvane-playtest [-mod DIR]... [-program FILE] SCENE SECONDS
//
// With -program, the mission's robot takes the program of FILE and starts it once the scene is
// read, as a player would write it in the editor: the way to play an exercise, a challenge or a
// mission, which give their robots no program. A program stopped by an error is no solution:
// the error is logged.
//
// One line on the standard output: "win", "lost" or "running" (still running after SECONDS of
// game time), the game time and the frames. Exit code 0 win, 1 lost, 2 still running, 3 any
// error (bad arguments, a name that is no mission's, any "[ERROR]" line of the log: a scene that
// does not read, a program that does not compile or breaks the scene's word rules; but for the
// particle pool's note of a particle ended, which is no fault).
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
    std::string program;   // the file of the program the selected robot takes; empty: none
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

//! The whole file; false when it cannot be opened
bool ReadFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    text = bytes.str();
    return static_cast<bool>(in);
}

//! Whether the log holds a line of an error. The particle pool's note of a handle whose
//! particle has ended is none: the parts a destroyed robot throws follow their particles by
//! handle and learn of the end so, every fight among the aliens logs it.
bool HasErrorLine(const std::string& log)
{
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind("[ERROR]", 0) == 0 && line.rfind("[ERROR]: CheckChannel ", 0) != 0)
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
        if (started && !options.program.empty())
        {
            std::string text;
            started = ReadFile(options.program, text);
            if (!started)
                GetLogger()->Error("Unable to read the program '%s'\n", options.program.c_str());
            started = started && player.RunProgram(text);
        }

        const bool programmed = started && !options.program.empty();
        end = SceneEnd::Running;
        const int frameLimit = static_cast<int>(std::ceil(options.seconds / FRAME_TIME)) + EXTRA_FRAMES;
        while (started && end == SceneEnd::Running && main.GetGameTime() < options.seconds &&
               player.GetFrames() < frameLimit)
            end = player.Frame(FRAME_TIME);
        const std::string error = programmed ? player.GetProgramError() : "";
        if (!error.empty())
            GetLogger()->Error("The program '%s' stopped: %s\n", options.program.c_str(), error.c_str());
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
    std::string log;
    ReadFile(logPath, log);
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
