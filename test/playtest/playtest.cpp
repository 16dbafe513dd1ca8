// morvane-playtest: plays a mission of the data set headless in fixed frames and tells how it
// ended. Test tooling: the frame-stepped tests of the missions run it.
//
//   morvane-playtest [-mod DIR]... [-program FILE] SCENE SECONDS
//
// With -program, the mission's robot takes the program of FILE and starts it once the scene is
// read, as a player would write it in the editor: the way to play an exercise, a challenge or a
// mission, which give their robots no program. A program that does not compile or stops on an
// error is no solution: the error is logged with its place in FILE.
//
// On the standard output, a line "message time=T: TEXT" for every message a program shows with
// message(), then one line: "win", "lost" or "running" (still running after SECONDS of game
// time), or "error", with the game time and the frames; after "error", the first error of the
// log. Exit code 0 win, 1 lost, 2 still running, 3 error (bad arguments, a name that is no
// mission's, any "[ERROR]" line of the log: a scene that does not read, a program that does
// not compile, breaks the scene's word rules or stops on an error, which ends the run at once;
// but for the particle pool's note of a particle ended, which is no fault).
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
#include "script/scriptcheck.h"
#include "script/scriptmission.h"
#include "Tesk/TeskProgram.h"
#include "Tesk/TeskVar.h"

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

//! Whether the log holds a line of an error, and the text of the first. The particle pool's
//! note of a handle whose particle has ended is none: the parts a destroyed robot throws follow
//! their particles by handle and learn of the end so, every fight among the aliens logs it.
bool FirstErrorLine(const std::string& log, std::string& text)
{
    const std::string mark = "[ERROR]: ";
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind("[ERROR]", 0) == 0 && line.rfind(mark + "CheckChannel ", 0) != 0)
        {
            text = line.rfind(mark, 0) == 0 ? line.substr(mark.size()) : line;
            return true;
        }
    }
    return false;
}

//! The game's "message", which also prints the line with the game time, so that a player can
//! follow their own program
bool rMessagePrinted(TeskVar* args, TeskVar* result, int& exception, void* user)
{
    if (!ScriptMission::rMessage(args, result, exception, user))
        return false;
    std::printf("message time=%.2f: %s\n", CRobotMain::GetInstancePointer()->GetGameTime(),
                args->GetValString().CStr());
    std::fflush(stdout);  // before the log, which is shown at the end
    return true;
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
        TeskProgram::AddFunction("message", rMessagePrinted, ScriptCheck::cMessage);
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
        {
            end = player.Frame(FRAME_TIME);
            // A program stopped by an error ends the run: the mission can only go on without it.
            const std::string error = programmed ? player.GetProgramError() : "";
            if (!error.empty())
            {
                GetLogger()->Error("The program '%s' stopped: %s\n", options.program.c_str(), error.c_str());
                break;
            }
        }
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

    std::string error;
    const bool failed = FirstErrorLine(log, error) || !played;
    if (failed)
    {
        std::printf("error time=%.2f frames=%d%s%s\n", gameTime, frames, error.empty() ? "" : ": ", error.c_str());
        return EXIT_ERROR;
    }
    std::printf("%s time=%.2f frames=%d\n", EndName(end), gameTime, frames);
    switch (end)
    {
        case SceneEnd::Win: return EXIT_WIN;
        case SceneEnd::Lost: return EXIT_LOST;
        default: return EXIT_RUNNING;
    }
}
