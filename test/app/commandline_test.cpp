// The command line: options, prefixes, values, errors and the option list.
#include "app/gamedata.h"
#include "app_fixture.h"
#include "help_text.h"

#include <gtest/gtest.h>

namespace
{

// Feeds argument lists to the application's command-line parser and checks the result code, the
// exit code, the stored values and the exact log text. Most tests share one fixture application
// per test, and ParseLogged() adds the captured log where the wording matters. The table of errors
// builds a new application for each row instead, so that nothing set by one bad line reaches the
// next.
class CommandLineTest : public ::testing::Test, protected AppFixture
{
protected:
    //! Parses with stderr captured; returns the result and keeps the log
    int ParseLogged(const std::vector<std::string>& args)
    {
        // The capture has to be open before parsing and closed by fetching its text, since
        // googletest allows one stderr capture at a time.
        testing::internal::CaptureStderr();
        int result = Parse(args);
        log = testing::internal::GetCapturedStderr();
        return result;
    }

    // Replaced by each ParseLogged() call, so it holds the log of the latest one.
    std::string log;
};

} // namespace

TEST(CommandLineErrorsTest, ErrorsEndWithExitCodeOne)
{
    struct Case { std::vector<std::string> args; const char* logLine; };
    // A prefix that fits two options is refused like an unknown option. Values are compared with
    // their case, so "Info", "ENABLE" and "Scene101" fail. A scene name needs a known word and
    // three digits: the first is the chapter, the other two the scene, and neither part may be
    // zero.
    const std::vector<Case> cases = {
        { { "-frobnicate" }, "[ERROR]: Invalid argument: -frobnicate\n" },
        { { "-debug" }, "[ERROR]: Expected argument for option: -debug\n" },
        { { "--mod" }, "[ERROR]: Expected argument for option: --mod\n" },
        { { "-d", "x" }, "[ERROR]: Invalid argument: -d\n" },          // debug or datadir
        { { "-la", "x" }, "[ERROR]: Invalid argument: -la\n" },        // language or langdir
        { { "-help=1" }, "[ERROR]: Invalid argument: -help=1\n" },     // takes no value
        { { "-debug", "foo" }, "[ERROR]: Invalid debug mode: 'foo'\n" },
        { { "-debug", "models,foo" }, "[ERROR]: Invalid debug mode: 'foo'\n" },
        { { "-loglevel", "Info" }, "[ERROR]: Invalid log level: 'Info'\n" },
        { { "-language", "es" }, "[ERROR]: Invalid language: 'es'\n" },
        { { "-vbo", "ENABLE" }, "[ERROR]: Invalid vbo mode: 'ENABLE'\n" },
        { { "-runscene", "12" }, "[ERROR]: Invalid scene name: '12'\n" },
        { { "-runscene", "sceneab1" }, "[ERROR]: Invalid scene name: 'sceneab1'\n" },
        { { "-runscene", "scene012" }, "[ERROR]: Invalid scene name: 'scene012'\n" },   // chapter 0
        { { "-runscene", "scene900" }, "[ERROR]: Invalid scene name: 'scene900'\n" },   // scene 0
        { { "-runscene", "Scene101" }, "[ERROR]: Invalid scene name: 'Scene101'\n" },
        { { "-runscene", "win101" }, "[ERROR]: Invalid scene name: 'win101'\n" },       // the controller's own
        { { "-runscene", "../scene101" }, "[ERROR]: Invalid scene name: '../scene101'\n" },
    };
    for (const Case& c : cases)
    {
        // The exit code and the options stay in the application, so a shared one could pass a row
        // on the exit code of the row before.
        AppFixture fresh;
        testing::internal::CaptureStderr();
        EXPECT_EQ(fresh.Parse(c.args), PARSE_ARGS_FAIL) << c.args[0];
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.logLine) << c.args[0];
        EXPECT_EQ(fresh.app.GetExitCode(), 1) << c.args[0];
    }
}

TEST_F(CommandLineTest, ValuesReachTheApplication)
{
    // Mixes the accepted forms on purpose: one or two dashes, and the value as the next argument
    // or after "=".
    EXPECT_EQ(Parse({ "-debug", "sys_events,models", "-runscene", "scene102", "-scenetest",
                      "-language=de", "--datadir", "/d", "-langdir", "/l", "-vbo", "enable" }),
              PARSE_ARGS_OK);
    // sys_events is 1 and models is 4, together 5.
    EXPECT_EQ(app.m_debugModes, 5);
    EXPECT_EQ(app.m_runSceneName, "scene");
    // "scene102" is stored in two parts, the word and the number 102.
    EXPECT_EQ(app.m_runSceneRank, 102);
    EXPECT_TRUE(app.GetSceneTestMode());
    EXPECT_EQ(app.GetLanguage(), LANGUAGE_GERMAN);
    EXPECT_EQ(app.m_dataPath, "/d");
    EXPECT_TRUE(app.m_dataPathSet);
    EXPECT_EQ(app.m_langPath, "/l");
    // Mind the numbering: "enable" is 0 and "disable" is 1.
    EXPECT_EQ(app.m_deviceConfig.vboMode, 0);
    EXPECT_EQ(app.GetExitCode(), 0);
}

TEST_F(CommandLineTest, UniquePrefixesAndIgnoredPlainArguments)
{
    // "-lo" can only be loglevel, as language and langdir begin with "la". "stray" and "other"
    // have no dash and belong to no option, so they are skipped without an error.
    EXPECT_EQ(Parse({ "stray", "-lo", "warn", "-ru", "train999", "-v", "disable", "other" }), PARSE_ARGS_OK);
    EXPECT_EQ(logger.GetLogLevel(), LOG_WARN);
    EXPECT_EQ(app.m_runSceneName, "train");
    EXPECT_EQ(app.m_runSceneRank, 999);
    EXPECT_EQ(app.m_deviceConfig.vboMode, 1);
}

TEST_F(CommandLineTest, DebugModeLists)
{
    struct Case { const char* text; bool ok; int modes; };
    // "events" stands for both event modes, 1 + 2 = 3, and with models gives 7. The empty piece
    // between two commas is skipped, and an empty list is valid and means no mode.
    const Case cases[] = {
        { "sys_events,models", true, 5 },
        { "events,,models", true, 7 },
        { "app_events", true, 2 },
        { "all", true, 7 },
        { "", true, 0 },
        { "models,foo", false, 4 },   // keeps what was added before the bad piece
    };
    for (const Case& c : cases)
    {
        // Starts at a value that no row expects, so a parser that left the output untouched would
        // fail even for the empty list.
        int modes = -1;
        // Swallows the error line of the bad row; the wording is checked in the table of errors.
        testing::internal::CaptureStderr();
        EXPECT_EQ(CApplication::ParseDebugModes(c.text, modes), c.ok) << c.text;
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(modes, c.modes) << c.text;
    }

    app.SetDebugModeActive(DEBUG_MODELS, true);
    app.SetDebugModeActive(DEBUG_SYS_EVENTS, true);
    app.SetDebugModeActive(DEBUG_MODELS, false);
    // One active bit is enough for a combined mode: only sys_events is left, yet asking for all
    // answers true.
    EXPECT_TRUE(app.IsDebugModeActive(DEBUG_ALL));
    EXPECT_FALSE(app.IsDebugModeActive(DEBUG_MODELS));
}

TEST_F(CommandLineTest, HelpPrintsTheOptionListAtEveryLevelAndStops)
{
    // Parsing stops at "-help". Had it gone on to "-frobnicate", the result would be a failure.
    EXPECT_EQ(ParseLogged({ "-loglevel", "none", "-help", "-frobnicate" }), PARSE_ARGS_HELP);
    EXPECT_EQ(app.GetExitCode(), 0);
    // The level is already "none" when the help is printed, so both the level line and the list
    // must get past the log level.
    const std::string expected = std::string("[*****] Log level changed to none\n") + HELP_TEXT;
    EXPECT_EQ(log, expected);
}

TEST_F(CommandLineTest, InfoLinesOfTheOptions)
{
    EXPECT_EQ(ParseLogged({ "-debug", "all", "-runscene", "scene102", "-datadir", "d", "-mod", "m",
                            "-langdir", "l", "-language", "fr", "-loglevel", "debug" }), PARSE_ARGS_OK);
    // The lines follow the order of the arguments. The last one has its own mark instead of a
    // level.
    EXPECT_EQ(log,
              "[INFO]: Active debug modes: all\n"
              "[INFO]: Running scene 'scene102' on start\n"
              "[INFO]: Using datadir: 'd'\n"
              "[INFO]: Running mod from path: 'm'\n"
              "[INFO]: Using language dir: 'l'\n"
              "[INFO]: Using language fr\n"
              "[*****] Log level changed to debug\n");
}

TEST_F(CommandLineTest, ModsAreSearchedNewestFirst)
{
    EXPECT_EQ(Parse({ "-mod", "a", "-mod", "b" }), PARSE_ARGS_OK);
    GetGameData()->SetDataDir("./data");
    // Opened after parsing, because each "-mod" logs an info line of its own that does not belong
    // to the expected text.
    testing::internal::CaptureStderr();
    GetGameData()->Init();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[INFO]: Using datadirs: b, a, ./data\n");
}

TEST_F(CommandLineTest, ASecondCommandLineIsParsedFromItsStart)
{
    EXPECT_EQ(Parse({ "-scenetest" }), PARSE_ARGS_OK);
    // A parser that kept its position from the first list would step over "-vbo" here and leave
    // the mode unchanged.
    EXPECT_EQ(Parse({ "-vbo", "disable" }), PARSE_ARGS_OK);
    EXPECT_EQ(app.m_deviceConfig.vboMode, 1);
}
