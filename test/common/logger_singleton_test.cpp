// The log's levels and prefixes, and the single-instance checks.
#include "common/logger.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>

namespace
{

// A file that cannot be opened gives an empty string, just as an empty file does.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Each test gets its own fixture object, so its CLogger is gone before the next test makes one;
// two alive at once would abort.
class LoggerTest : public ::testing::Test
{
protected:
    CLogger logger;
    // One file per test process: ctest runs the tests of this suite in parallel.
    std::string path = ::testing::TempDir() + "logger_test." + std::to_string(getpid()) + ".log";

    ~LoggerTest() override { std::remove(path.c_str()); }

    // The cases below call this repeatedly on one path and compare the whole text, so
    // SetOutputFile has to start the file afresh each time.
    std::string Capture(LogLevel level)
    {
        logger.SetLogLevel(level);
        logger.SetOutputFile(path);
        logger.Trace("t\n");
        logger.Debug("d\n");
        logger.Info("i %d\n", 3);
        logger.Warn("w\n");
        logger.Error("e\n");
        logger.Message("m\n");
        // Closed before reading, so that no line is still waiting in a buffer.
        logger.Close();
        return ReadFile(path);
    }
};

} // namespace

TEST_F(LoggerTest, LevelsDropLowerLinesAndPrefixTheRest)
{
    struct Case { LogLevel level; const char* expected; };
    // Message has no prefix and passes at every level: at LOG_NONE the five levelled lines are
    // dropped and only "m" is left.
    const Case cases[] = {
        { LOG_TRACE, "[TRACE]: t\n[DEBUG]: d\n[INFO]: i 3\n[WARN]: w\n[ERROR]: e\nm\n" },
        { LOG_INFO, "[INFO]: i 3\n[WARN]: w\n[ERROR]: e\nm\n" },
        { LOG_ERROR, "[ERROR]: e\nm\n" },
        { LOG_NONE, "m\n" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(Capture(c.level), c.expected) << c.level;
}

TEST_F(LoggerTest, ParseLogLevelIsExactAndLowerCase)
{
    struct Case { const char* name; bool ok; LogLevel level; };
    const Case cases[] = {
        { "trace", true, LOG_TRACE }, { "debug", true, LOG_DEBUG }, { "info", true, LOG_INFO },
        { "warn", true, LOG_WARN },   { "error", true, LOG_ERROR }, { "none", true, LOG_NONE },
        { "Info", false, LOG_WARN },  { "", false, LOG_WARN },      { "infos", false, LOG_WARN },
    };
    for (const Case& c : cases)
    {
        // Names that do not parse expect LOG_WARN back, which shows that a failed parse leaves the
        // caller's value alone.
        LogLevel level = LOG_WARN;
        EXPECT_EQ(CLogger::ParseLogLevel(c.name, level), c.ok) << c.name;
        EXPECT_EQ(level, c.level) << c.name;
    }
}

TEST_F(LoggerTest, CloseReturnsToStandardError)
{
    logger.SetOutputFile(path);
    EXPECT_TRUE(logger.IsOpened());
    logger.Close();
    EXPECT_FALSE(logger.IsOpened());
}

TEST_F(LoggerTest, UnwritableFileStaysOnStandardError)
{
    testing::internal::CaptureStderr();
    logger.SetOutputFile("/nonexistent-folder/x.log");
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(logger.IsOpened());
    EXPECT_EQ(err, "Could not create file /nonexistent-folder/x.log\n");
}

// Uses plain TEST because the fixture's logger would already be the instance. Each EXPECT_DEATH
// body runs in a child process, so no instance is left behind in this one.
TEST(SingletonDeathTest, SecondInstanceAndMissingInstanceAbort)
{
    EXPECT_DEATH({ CLogger a; CLogger b; }, "m_instance == nullptr.*src/common/singleton.h");
    EXPECT_DEATH({ GetLogger(); }, "m_instance != nullptr");
    {
        CLogger first;
        EXPECT_EQ(GetLogger(), &first);
    }
    CLogger again;  // a new instance after the previous one was deleted
    EXPECT_EQ(GetLogger(), &again);
}
