// The real executable: options, exit codes, the data directory check, and a whole run under
// the virtual display that ends on SIGTERM.
#include "app/help_text.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

//! How long a start under the virtual display may take before the test gives up, s
const int START_TIMEOUT = 60;

struct Outcome
{
    int exitCode = -1;    // -1 when the process did not exit normally
    std::string output;   // standard output and error, interleaved
};

class ProcessTest : public ::testing::Test
{
protected:
    ProcessTest() { boost::filesystem::create_directories(home); }
    ~ProcessTest() override { boost::filesystem::remove_all(root); }

    //! Starts the game from the build tree with a home of its own; \a terminateAfter: SIGTERM
    //! once this text is in its output
    Outcome Run(const std::vector<std::string>& args, const std::string& terminateAfter = "")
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
            // A few frames after the start
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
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
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.args[0]);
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
    if (std::getenv("DISPLAY") == nullptr)
        GTEST_SKIP() << "needs a display (scripts/with-display)";

    const Outcome outcome = Run({}, "CDevice created successfully");
    EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
    EXPECT_NE(outcome.output.find("[WARN]: Config not found. Default values will be used!\n"), std::string::npos);
    EXPECT_NE(outcome.output.find("[INFO]: Exiting with code 0\n"), std::string::npos) << outcome.output;

    const std::string settings = ReadFile((home / ".config" / "morvane" / "morvane.ini").string());
    EXPECT_NE(settings.find("[Edit]"), std::string::npos) << settings;
}
