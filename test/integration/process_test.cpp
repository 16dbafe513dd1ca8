// The real executable: options, exit codes, the data directory check, and a whole run under
// the virtual display that ends on SIGTERM.
#include "app/help_text.h"
#include "common/image.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <boost/filesystem.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

//! How long a start under the virtual display may take before the test gives up, s
const int START_TIMEOUT = 60;

//! The game's window: the default video mode, at the top left of a display without a
//! window manager
const int WINDOW_WIDTH = 800;
const int WINDOW_HEIGHT = 600;

struct Outcome
{
    int exitCode = -1;    // -1 when the process did not exit normally
    std::string output;   // standard output and error, interleaved
};

//! What the display shows in the game's window, as 8-bit RGB per pixel, rows from the top;
//! empty when the display cannot be read
struct WindowPicture
{
    std::vector<uint8_t> rgb;

    bool Empty() const { return rgb.empty(); }
    Gfx::IntColor At(int x, int y) const
    {
        const uint8_t* p = &rgb[(static_cast<size_t>(y) * WINDOW_WIDTH + x) * 3];
        return Gfx::IntColor(p[0], p[1], p[2], 255);
    }

    //! Pixels of the box that differ clearly from the reference colour
    int CountDifferent(int x0, int y0, int width, int height, Gfx::IntColor reference) const
    {
        int count = 0;
        for (int y = y0; y < y0 + height; ++y)
        {
            for (int x = x0; x < x0 + width; ++x)
            {
                const Gfx::IntColor c = At(x, y);
                if (std::abs(c.r - reference.r) + std::abs(c.g - reference.g) + std::abs(c.b - reference.b) > 48)
                    ++count;
            }
        }
        return count;
    }

    static WindowPicture Capture(const std::string& displayName)
    {
        WindowPicture screen;
        Display* display = XOpenDisplay(displayName.c_str());
        if (display == nullptr)
            return screen;
        XImage* image = XGetImage(display, DefaultRootWindow(display), 0, 0, WINDOW_WIDTH, WINDOW_HEIGHT,
                                  AllPlanes, ZPixmap);
        if (image != nullptr)
        {
            screen.rgb.resize(static_cast<size_t>(WINDOW_WIDTH) * WINDOW_HEIGHT * 3);
            for (int y = 0; y < WINDOW_HEIGHT; ++y)
            {
                for (int x = 0; x < WINDOW_WIDTH; ++x)
                {
                    const unsigned long pixel = XGetPixel(image, x, y);
                    uint8_t* p = &screen.rgb[(static_cast<size_t>(y) * WINDOW_WIDTH + x) * 3];
                    p[0] = static_cast<uint8_t>((pixel & image->red_mask) >> 16);
                    p[1] = static_cast<uint8_t>((pixel & image->green_mask) >> 8);
                    p[2] = static_cast<uint8_t>(pixel & image->blue_mask);
                }
            }
            XDestroyImage(image);
        }
        XCloseDisplay(display);
        return screen;
    }

    //! Keeps the picture beside the other screenshots of the tests, for a person to look at
    void Save(const std::string& name) const
    {
        boost::filesystem::create_directories(MORVANE_TEST_SCREENSHOT_DIR);
        CImage image(Math::IntPoint(WINDOW_WIDTH, WINDOW_HEIGHT));
        for (int y = 0; y < WINDOW_HEIGHT; ++y)
            for (int x = 0; x < WINDOW_WIDTH; ++x)
                image.SetPixelInt(Math::IntPoint(x, y), At(x, y));
        image.SavePNG(std::string(MORVANE_TEST_SCREENSHOT_DIR) + "/" + name);
    }
};

/**
 * A virtual display of the test's own: other GL tests that ctest runs at the same time open
 * windows on the shared display, which could cover the game's window when it is captured.
 */
class PrivateDisplay
{
public:
    PrivateDisplay()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return;
        m_pid = fork();
        if (m_pid == 0)
        {
            close(fds[0]);
            int null = open("/dev/null", O_WRONLY);
            dup2(null, 1);
            dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1024x768x24",
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (!number.empty())
            m_name = ":" + number;
    }

    ~PrivateDisplay()
    {
        if (m_pid > 0)
        {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
    }

    //! The display's name (":N"), empty when Xvfb did not start
    const std::string& Name() const { return m_name; }

private:
    pid_t m_pid = -1;
    std::string m_name;
};

class ProcessTest : public ::testing::Test
{
protected:
    ProcessTest() { boost::filesystem::create_directories(home); }
    ~ProcessTest() override { boost::filesystem::remove_all(root); }

    //! Starts the game from the build tree with a home of its own; \a terminateAfter: SIGTERM
    //! once this text is in its output and a few frames have been drawn, after a look at the
    //! display into \a picture
    Outcome Run(const std::vector<std::string>& args, const std::string& terminateAfter = "",
                WindowPicture* picture = nullptr, const std::string& displayName = "",
                const std::function<bool(const WindowPicture&)>& pictureReady = nullptr)
    {
        const std::string log = (root / "output.txt").string();
        pid_t pid = fork();
        if (pid == 0)
        {
            int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            int in = open("/dev/null", O_RDONLY);
            dup2(in, 0);
            dup2(out, 1);
            dup2(out, 2);
            if (chdir(MORVANE_TEST_BINARY_DIR) != 0)
                _exit(126);
            setenv("HOME", home.c_str(), 1);
            unsetenv("XDG_CONFIG_HOME");
            unsetenv("XDG_DATA_HOME");
            setenv("ALSOFT_DRIVERS", "null", 1);
            if (!displayName.empty())
                setenv("DISPLAY", displayName.c_str(), 1);

            std::vector<std::string> storage = args;
            storage.insert(storage.begin(), "./morvane");
            std::vector<char*> argv;
            for (std::string& arg : storage)
                argv.push_back(&arg[0]);
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            _exit(127);
        }

        Outcome outcome;
        if (!terminateAfter.empty())
        {
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(START_TIMEOUT);
            while (ReadFile(log).find(terminateAfter) == std::string::npos &&
                   std::chrono::steady_clock::now() < deadline && waitpid(pid, nullptr, WNOHANG) == 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
            // A few frames after the start; under load (ctest runs many tests at once, and the
            // software renderer shares the cores) the first frames can take seconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(1000));
            if (picture != nullptr)
            {
                const auto shown = std::chrono::steady_clock::now() + std::chrono::seconds(START_TIMEOUT);
                do
                {
                    *picture = WindowPicture::Capture(displayName);
                    if (!picture->Empty() && (!pictureReady || pictureReady(*picture)))
                        break;
                    std::this_thread::sleep_for(std::chrono::milliseconds(200));
                } while (std::chrono::steady_clock::now() < shown);
            }
            kill(pid, SIGTERM);
        }

        int status = 0;
        waitpid(pid, &status, 0);
        if (WIFEXITED(status))
            outcome.exitCode = WEXITSTATUS(status);
        outcome.output = ReadFile(log);
        return outcome;
    }

    static std::string ReadFile(const std::string& path)
    {
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }

    boost::filesystem::path root = boost::filesystem::path(::testing::TempDir()) /
                                   boost::filesystem::unique_path("process-%%%%-%%%%");
    boost::filesystem::path home = root / "home";
};

} // namespace

TEST_F(ProcessTest, HelpPrintsTheOptionsAndEndsWithZero)
{
    const Outcome outcome = Run({ "-loglevel", "none", "-help" });
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_NE(outcome.output.find(HELP_TEXT), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("Fatal Error"), std::string::npos);
    EXPECT_FALSE(boost::filesystem::exists(home / ".config"));   // no settings written
}

TEST_F(ProcessTest, CommandLineErrorsEndWithOne)
{
    const struct
    {
        std::vector<std::string> args;
        std::string logLine;
    } cases[] = {
        { { "-frobnicate" }, "[ERROR]: Invalid argument: -frobnicate\n" },
        { { "-debug" }, "[ERROR]: Expected argument for option: -debug\n" },
        { { "-vbo", "ENABLE" }, "[ERROR]: Invalid vbo mode: 'ENABLE'\n" },
        // A mission that is not one of the lists': a misspelt family, no scene, no such chapter
        { { "-runscene", "scenne101" }, "[ERROR]: Invalid scene name: 'scenne101'\n" },
        { { "-runscene", "train100" }, "[ERROR]: Invalid scene name: 'train100'\n" },
        { { "-runscene", "train1000" }, "[ERROR]: Invalid scene name: 'train1000'\n" },
        { { "-runscene", "perso101" }, "[ERROR]: Invalid scene name: 'perso101'\n" },
        { { "-runscene", "train101" + std::string(5000, '1') },
          "[ERROR]: Invalid scene name: 'train101" + std::string(42, '1') + "'\n" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.args[0] + " " + (c.args.size() > 1 ? c.args[1].substr(0, 20) : ""));
        const Outcome outcome = Run(c.args);
        EXPECT_EQ(outcome.exitCode, 1);
        EXPECT_NE(outcome.output.find(c.logLine), std::string::npos) << outcome.output;
        EXPECT_NE(outcome.output.find("MORVANE - Fatal Error\nERROR: Invalid commandline arguments!\n"),
                  std::string::npos) << outcome.output;
    }
}

TEST_F(ProcessTest, DataDirectoryThatIsAFileEndsWithOne)
{
    const std::string file = (root / "data.txt").string();
    std::ofstream(file) << "a file";
    const Outcome outcome = Run({ "-datadir", file });
    EXPECT_EQ(outcome.exitCode, 1);
    EXPECT_NE(outcome.output.find("MORVANE - Fatal Error\nERROR: Could not read from data directory:\n'" + file +
                                  "'\nPlease check your installation, or supply a valid data directory by -datadir option."),
              std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("[INFO]: Didn't run main loop. Exiting with code 1\n"), std::string::npos);
}

TEST_F(ProcessTest, FirstStartWritesTheDefaultsAndEndsWithZeroOnTerm)
{
    PrivateDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";

    // The engine's frame: the first start-up screen's picture, and the engine's own cursor where
    // the main loop put the pointer at its start, the middle of the window
    auto cursorShown = [](const WindowPicture& p) {
        return p.CountDifferent(WINDOW_WIDTH / 2, WINDOW_HEIGHT / 2, 32, 32, p.At(10, 10)) > 20;
    };
    // The start-up screen fades in from black: under load the first captures can come before it.
    auto pictureShown = [](const WindowPicture& p) {
        return p.CountDifferent(0, 0, WINDOW_WIDTH, WINDOW_HEIGHT, p.At(10, 10)) > WINDOW_WIDTH * WINDOW_HEIGHT / 20;
    };
    WindowPicture picture;
    const Outcome outcome = Run({}, "CApplication created successfully", &picture, display.Name(),
                                [&](const WindowPicture& p) { return cursorShown(p) && pictureShown(p); });
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;

    ASSERT_FALSE(picture.Empty());
    picture.Save("first_start.png");
    EXPECT_TRUE(pictureShown(picture)) << "the studio's picture, not a plain background";
    EXPECT_TRUE(cursorShown(picture));

    EXPECT_NE(outcome.output.find("[WARN]: Config not found. Default values will be used!\n"), std::string::npos);
    // A first start finds every font and texture it loads: its only error is the settings file
    // that does not exist yet.
    std::istringstream lines(outcome.output);
    for (std::string line; std::getline(lines, line);)
    {
        if (line.rfind("[ERROR]", 0) == 0)
        {
            EXPECT_EQ(line.rfind("[ERROR]: Error on parsing profile: ", 0), 0u) << line;
            EXPECT_NE(line.find("cannot open file"), std::string::npos) << line;
        }
    }
    EXPECT_NE(outcome.output.find("[INFO]: Exiting with code 0\n"), std::string::npos) << outcome.output;

    const std::string settings = ReadFile((home / ".config" / "morvane" / "morvane.ini").string());
    EXPECT_NE(settings.find("[Edit]"), std::string::npos) << settings;
}

// A mission of the command line whose scene file does not exist ends the program with an
// error, not as a mission won by its empty world.
TEST_F(ProcessTest, AMissionOfTheCommandLineWithoutItsSceneFileEndsWithOne)
{
    PrivateDisplay display;
    ASSERT_FALSE(display.Name().empty()) << "Xvfb did not start";
    const Outcome outcome = Run({ "-runscene", "train909", "-scenetest" }, "", nullptr, display.Name());
    EXPECT_EQ(outcome.exitCode, 1) << outcome.output;
    EXPECT_NE(outcome.output.find("[ERROR]: Unable to open scene file '"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("train909.txt' of scene train 909\n"), std::string::npos) << outcome.output;
    EXPECT_NE(outcome.output.find("[INFO]: Exiting with code 1\n"), std::string::npos) << outcome.output;
}
