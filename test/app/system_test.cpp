// Time stamps, the console dialog and the default locations of the platform utilities.
#include "app/system_other.h"
#include "common/logger.h"
#include "fake_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace
{

// The logger is declared before system, so it is built first and destroyed last. Tests set raw
// nanosecond values through Stamp and compare them without waiting for a real clock.
class SystemUtilsTest : public ::testing::Test
{
protected:
    CLogger logger;
    CFakeSystemUtils system;

    // Stamps are created by system and must go back to it, so each one is recorded for TearDown.
    // Tests must not destroy them themselves, or they would be destroyed twice.
    SystemTimeStamp* Stamp(int64_t value)
    {
        SystemTimeStamp* stamp = system.CreateTimeStamp();
        stamp->value = value;
        stamps.push_back(stamp);
        return stamp;
    }

    // This runs before the fixture's members are destroyed, while system can still take its stamps
    // back.
    void TearDown() override
    {
        for (SystemTimeStamp* stamp : stamps)
            system.DestroyTimeStamp(stamp);
    }

    std::vector<SystemTimeStamp*> stamps;
};

} // namespace

// The stamps are 1750 - 250 = 1500 ms apart, which every row states in its own unit.
TEST_F(SystemUtilsTest, DifferencesPerUnit)
{
    SystemTimeStamp* before = Stamp(Ms(250));
    SystemTimeStamp* after = Stamp(Ms(1750));
    struct Case { SystemTimeUnit unit; float expected; };
    const Case cases[] = {
        { TIME_UNIT_SECONDS, 1.5f },
        { TIME_UNIT_MILLISECONDS, 1500.0f },
        { TIME_UNIT_MICROSECONDS, 1500000.0f },
    };
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(system.TimeStampDiff(before, after, c.unit), c.expected) << c.unit;
    // Without a unit the result is in seconds, and it is signed: swapping the stamps gives -1.5
    // instead of an absolute distance.
    EXPECT_FLOAT_EQ(system.TimeStampDiff(after, before), -1.5f);
}

TEST_F(SystemUtilsTest, LinuxStampsAreExactNanoseconds)
{
    // 100 s apart plus one nanosecond: exact, no single-precision rounding on the way.
    SystemTimeStamp* before = Stamp(7);
    // A float keeps about seven digits, so passing 100000000001 through one would lose the last
    // nanosecond. The difference has to stay in 64-bit integers.
    SystemTimeStamp* after = Stamp(7 + 100000000001LL);
    EXPECT_EQ(system.TimeStampExactDiff(before, after), 100000000001LL);
    EXPECT_EQ(system.GetTimeStampExactResolution(), 1);
    // One nanosecond is 0.001 microseconds.
    EXPECT_FLOAT_EQ(system.GetTimeStampResolution(TIME_UNIT_MICROSECONDS), 0.001f);

    // The calls qualified with CSystemUtilsLinux:: bypass virtual dispatch, so the Linux clock is
    // read even though the object is the fake.
    CSystemUtilsLinux* real = &system;
    SystemTimeStamp* first = Stamp(0);
    SystemTimeStamp* second = Stamp(0);
    real->CSystemUtilsLinux::GetCurrentTimeStamp(first);
    real->CSystemUtilsLinux::GetCurrentTimeStamp(second);
    // Two quick readings may be equal, so zero has to be accepted; a negative value would mean the
    // clock ran backwards.
    EXPECT_GE(system.TimeStampExactDiff(first, second), 0);  // monotonic
}

TEST_F(SystemUtilsTest, CopiedStampTakesTheValue)
{
    SystemTimeStamp* a = Stamp(5);
    SystemTimeStamp* b = Stamp(9);
    // The values 5 and 9 differ beforehand, so the zero difference below can come only from the
    // copy.
    system.CopyTimeStamp(a, b);
    EXPECT_EQ(system.TimeStampExactDiff(a, b), 0);
}

// The ticks are 32-bit milliseconds. From 0xFFFFFFF0 it takes 0x10 ticks to reach the wrap and
// 0x10 more to reach the second stamp, so 0x20 = 32 ms or 32000000 ns. A plain 64-bit subtraction
// would give a large negative number.
TEST(SystemUtilsOtherTest, MillisecondTicksAcrossTheWrap)
{
    CLogger logger;
    CSystemUtilsOther other;
    SystemTimeStamp before, after;
    before.value = 0xFFFFFFF0u;     // SDL ticks just before they wrap
    after.value = 0x10;
    EXPECT_EQ(other.TimeStampExactDiff(&before, &after), 0x20 * 1000000LL);
    EXPECT_EQ(other.GetTimeStampExactResolution(), 1000000);
}

// The second Create runs in the death test's child process, which dies on the assertion. The
// parent's first instance is untouched by that, and the test must delete it itself.
TEST(SystemUtilsDeathTest, CreateTwiceFailsTheAssertion)
{
    CLogger logger;
    CSystemUtils* first = CSystemUtils::Create();
    EXPECT_NE(dynamic_cast<CSystemUtilsLinux*>(first), nullptr);
    EXPECT_DEATH(CSystemUtils::Create(), "m_instance == nullptr");
    delete first;
}

// Console dialog ------------------------------------------------------------------------------

namespace
{

struct DialogRun
{
    SystemDialogResult result;
    std::string shown;
};

// Feeds the dialog from a string and collects what it prints, so no terminal is involved. Input
// that runs out acts as end of file.
DialogRun RunDialog(SystemDialogType type, const std::string& input, bool interactive = true)
{
    std::istringstream in(input);
    std::ostringstream out;
    SystemDialogResult result = CSystemUtils::ConsoleSystemDialog(type, "Message", in, out, interactive);
    return { result, out.str() };
}

} // namespace

TEST(ConsoleDialogTest, AnswersOfPipedInput)
{
    struct Case { const char* name; SystemDialogType type; const char* input; SystemDialogResult result; };
    // An answer is a whole line of one letter in either case, so "yes" is rejected and the next
    // line is read. At end of input a question settles on No or Cancel instead of asking forever,
    // while a plain message gives OK.
    const Case cases[] = {
        { "info takes any line", DIALOG_INFO, "whatever\n", DIALOG_RESULT_OK },
        { "error takes an empty line", DIALOG_ERROR, "\n", DIALOG_RESULT_OK },
        { "y", DIALOG_YES_NO, "y\n", DIALOG_RESULT_YES },
        { "N", DIALOG_YES_NO, "N\n", DIALOG_RESULT_NO },
        { "yes is no answer, Y is", DIALOG_YES_NO, "yes\nY\n", DIALOG_RESULT_YES },
        { "o", DIALOG_OK_CANCEL, "o\n", DIALOG_RESULT_OK },
        { "junk then C", DIALOG_OK_CANCEL, "x\n\nC\n", DIALOG_RESULT_CANCEL },
        { "yes/no at end of input", DIALOG_YES_NO, "", DIALOG_RESULT_NO },
        { "yes/no after junk, then end", DIALOG_YES_NO, "maybe\n", DIALOG_RESULT_NO },
        { "ok/cancel at end of input", DIALOG_OK_CANCEL, "", DIALOG_RESULT_CANCEL },
        { "info at end of input", DIALOG_WARNING, "", DIALOG_RESULT_OK },
    };
    for (const Case& c : cases)
        EXPECT_EQ(RunDialog(c.type, c.input).result, c.result) << c.name;
}

// The output is compared to the last character, spacing included. No newline follows a prompt, so
// after the rejected "yes" the second prompt stands directly behind the first.
TEST(ConsoleDialogTest, PrefixesAndPrompts)
{
    EXPECT_EQ(RunDialog(DIALOG_INFO, "\n").shown, "INFO: Message\nPress ENTER to continue");
    EXPECT_EQ(RunDialog(DIALOG_WARNING, "\n").shown, "WARNING:Message\nPress ENTER to continue");
    EXPECT_EQ(RunDialog(DIALOG_ERROR, "\n").shown, "ERROR: Message\nPress ENTER to continue");
    EXPECT_EQ(RunDialog(DIALOG_YES_NO, "yes\ny\n").shown,
              "QUESTION: Message\nType 'Y' for Yes or 'N' for No" "Type 'Y' for Yes or 'N' for No");
    EXPECT_EQ(RunDialog(DIALOG_OK_CANCEL, "c\n").shown,
              "QUESTION: Message\nType 'O' for OK or 'C' for Cancel");
}

TEST(ConsoleDialogTest, WithoutATerminalNothingWaitsForEnter)
{
    std::istringstream in("y\n");
    std::ostringstream out;
    // With interactive false a message returns OK at once and must not read from in, since that
    // input may be meant for something else.
    EXPECT_EQ(CSystemUtils::ConsoleSystemDialog(DIALOG_ERROR, "Fatal", in, out, false), DIALOG_RESULT_OK);
    // The line was left for whoever reads next.
    std::string rest;
    std::getline(in, rest);
    EXPECT_EQ(rest, "y");
}

// Locations -----------------------------------------------------------------------------------

TEST(SystemLocationsDeathTest, XdgThenHomeThenWorkingDirectory)
{
    struct Case { const char* config; const char* data; const char* home; const char* profile; const char* savegame; };
    // The rows go down the order of preference: the XDG directories, then the usual places under
    // HOME, then names relative to the working directory. An empty variable counts as an unset
    // one, as the third row shows.
    const Case cases[] = {
        { "/x/cfg", "/x/data", "/home/a", "/x/cfg/morvane/morvane.ini", "/x/data/morvane/savegame" },
        { nullptr, nullptr, "/home/a", "/home/a/.config/morvane/morvane.ini", "/home/a/.local/share/morvane/savegame" },
        { "", "", "/home/a", "/home/a/.config/morvane/morvane.ini", "/home/a/.local/share/morvane/savegame" },
        { nullptr, nullptr, nullptr, "morvane.ini", "savegame" },
    };
    // The child prints both paths to stderr because that is the stream EXPECT_EXIT matches. Its
    // logger is set to LOG_NONE so that no trace line mixes in, and it has to exit with 0 itself
    // to meet the expected code.
    for (const Case& c : cases)
    {
        // In a child, so the test's own environment stays as it was.
        EXPECT_EXIT({
            auto set = [](const char* name, const char* value) {
                // A null value must remove the variable, or the child would use the one inherited
                // from the machine running the test.
                if (value != nullptr) setenv(name, value, 1); else unsetenv(name);
            };
            set("XDG_CONFIG_HOME", c.config);
            set("XDG_DATA_HOME", c.data);
            set("HOME", c.home);
            CLogger logger;
            logger.SetLogLevel(LOG_NONE);
            CSystemUtilsLinux system;
            std::fprintf(stderr, "<%s><%s>", system.GetProfileFileLocation().c_str(),
                         system.GetSavegameDirectoryLocation().c_str());
            std::exit(0);
        }, ::testing::ExitedWithCode(0),
           std::string("<") + c.profile + "><" + c.savegame + ">") << c.profile;
    }
}

TEST_F(SystemUtilsTest, DefaultPathsAndTraceLine)
{
    EXPECT_EQ(system.GetDataPath(), "./data");
    EXPECT_EQ(system.GetLangPath(), "./lang");
    logger.SetLogLevel(LOG_TRACE);
    testing::internal::CaptureStderr();
    // The expected line is built from the returned path, so the test holds whatever HOME and the
    // XDG variables are.
    std::string location = system.GetProfileFileLocation();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[TRACE]: Profile configuration is " + location + "\n");
}
