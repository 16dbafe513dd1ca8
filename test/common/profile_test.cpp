// The settings file: reads, writes, when the file is written, user paths and unsafe names.
#include "common/logger.h"
#include "common/profile.h"
#include "../app/fake_system.h"
#include "../app/temp_dir.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace fs = boost::filesystem;

namespace
{

// Gives an empty string for a missing file too, so tests that care about existence ask fs::exists.
std::string ReadFile(const fs::path& path)
{
    std::ifstream in(path.string());
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

//! The settings file in a temporary XDG configuration folder; the working directory is a
//! temporary folder too, for the relative user paths
class ProfileTest : public ::testing::Test
{
protected:
    // The redirection has to be in place before a test makes its CProfile, or the profile could
    // reach the real settings of whoever runs the tests.
    void SetUp() override
    {
        root = UniqueTempDir("morvane-profile");
        fs::create_directories(root / "work");
        oldDir = fs::current_path();
        fs::current_path(root / "work");
        const char* old = std::getenv("XDG_CONFIG_HOME");
        hadConfig = old != nullptr;
        // Copied into a string because the setenv below may invalidate the pointer that getenv
        // returned.
        if (hadConfig)
            oldConfig = old;
        setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
        file = root / "config" / "morvane" / "morvane.ini";
        logger.SetLogLevel(LOG_WARN);
    }

    // Runs after the test body, so a CProfile local to the test has already done its last write
    // into the temporary folder. The working directory is left before its folder is deleted, and a
    // variable that was unset is unset again rather than made empty.
    void TearDown() override
    {
        fs::current_path(oldDir);
        if (hadConfig) setenv("XDG_CONFIG_HOME", oldConfig.c_str(), 1); else unsetenv("XDG_CONFIG_HOME");
        fs::remove_all(root);
    }

    // The stream is a temporary that closes at the end of its statement, so the text is on disk
    // when this returns. Call it before InitCurrentDirectory, which does the reading.
    void WriteSettings(const std::string& text)
    {
        fs::create_directories(file.parent_path());
        std::ofstream(file.string()) << text;
    }

    // The name is relative to the working folder, the same base the profile's relative user paths
    // have.
    void Touch(const std::string& name, const std::string& content = "x")
    {
        fs::path path = root / "work" / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path.string()) << content;
    }

    // Declared first among the members, so it is built before the others and destroyed after them.
    CLogger logger;
    CFakeSystemUtils system;
    fs::path root, oldDir, file;
    bool hadConfig = false;
    std::string oldConfig;
};

} // namespace

TEST_F(ProfileTest, NoFileKeepsDefaultsAndTheFirstSetCreatesIt)
{
    {
        // The inner scope matters: destroying the profile is what writes the file checked below
        // it.
        CProfile profile;
        testing::internal::CaptureStderr();
        logger.SetLogLevel(LOG_ERROR);
        EXPECT_FALSE(profile.InitCurrentDirectory());
        EXPECT_NE(testing::internal::GetCapturedStderr().find("[ERROR]: Error on parsing profile: "), std::string::npos);
        int value = 7;
        EXPECT_FALSE(profile.GetLocalProfileInt("Setup", "Resolution", value));
        EXPECT_EQ(value, 7);
        EXPECT_TRUE(profile.SetLocalProfileInt("Setup", "Resolution", 3));
        EXPECT_FALSE(fs::exists(file));   // only in memory until the end
    }
    EXPECT_EQ(ReadFile(file), "[Setup]\nResolution=3\n");
    // The new content goes through a ".tmp" file beside the settings, and none may be left over
    // after a successful write.
    EXPECT_FALSE(fs::exists(file.string() + ".tmp"));
}

TEST_F(ProfileTest, RunThatOnlyReadsLeavesTheFileUntouched)
{
    // The comment line and the blanks around "=" reveal a rewrite, since the profile writes its
    // entries as "Key=value".
    const std::string text = "; the player's comment\n[Setup]\nFullscreen = 1\n";
    WriteSettings(text);
    // A time far in the past: even a rewrite with identical bytes would move it to the present.
    fs::last_write_time(file, 1000000);
    {
        CProfile profile;
        EXPECT_TRUE(profile.InitCurrentDirectory());
        int value = 0;
        EXPECT_TRUE(profile.GetLocalProfileInt("Setup", "Fullscreen", value));
        EXPECT_EQ(value, 1);
        EXPECT_TRUE(profile.SaveCurrentDirectory());
    }
    EXPECT_EQ(ReadFile(file), text);
    EXPECT_EQ(fs::last_write_time(file), 1000000);
}

TEST_F(ProfileTest, TypedReads)
{
    WriteSettings("[Gamer]\nName=Ann\nLetters=abc\nTwelve=12\nOne=1\nHalf=0.5\nTail=12x\n");
    CProfile profile;
    ASSERT_TRUE(profile.InitCurrentDirectory());
    std::string name;
    EXPECT_TRUE(profile.GetLocalProfileString("Gamer", "Name", name));
    EXPECT_EQ(name, "Ann");
    struct IntCase { const char* key; bool ok; int value; };
    // The -1 set before each read must survive a failure. "12x" has to fail as a whole, not be
    // read as 12.
    const IntCase ints[] = { { "Twelve", true, 12 }, { "Letters", false, -1 }, { "Tail", false, -1 },
                             { "Missing", false, -1 } };
    for (const IntCase& c : ints)
    {
        int value = -1;
        testing::internal::CaptureStderr();
        // A failed read is logged at info level, which the fixture's LOG_WARN would hide.
        logger.SetLogLevel(LOG_INFO);
        EXPECT_EQ(profile.GetLocalProfileInt("Gamer", c.key, value), c.ok) << c.key;
        std::string log = testing::internal::GetCapturedStderr();
        EXPECT_EQ(value, c.value) << c.key;
        // Both directions in one check: the log starts with the parsing message exactly when the
        // read is expected to fail.
        EXPECT_EQ(log.find("[INFO]: Error on parsing profile: ") == 0, !c.ok) << c.key << log;
    }
    float f = 0.0f;
    EXPECT_TRUE(profile.GetLocalProfileFloat("Gamer", "One", f));
    EXPECT_EQ(f, 1.0f);
    EXPECT_TRUE(profile.GetLocalProfileFloat("Gamer", "Half", f));
    EXPECT_EQ(f, 0.5f);
}

// A keeps its place, C goes to the end of its section and the new section Edit to the end of the
// file. The float 19.0 is written as "19".
TEST_F(ProfileTest, SetReplacesInPlaceAndAppendsNewKeysAndSections)
{
    WriteSettings("[Setup]\nA=1\nB=2\n[Gamer]\nName=Ann\n");
    {
        CProfile profile;
        ASSERT_TRUE(profile.InitCurrentDirectory());
        profile.SetLocalProfileInt("Setup", "A", 5);
        profile.SetLocalProfileString("Setup", "C", "new");
        profile.SetLocalProfileFloat("Edit", "FontSize", 19.0f);
        std::vector<std::string> none = profile.GetLocalProfileSection("Nothing", "Key");
        EXPECT_TRUE(none.empty());
    }
    EXPECT_EQ(ReadFile(file), "[Setup]\nA=5\nB=2\nC=new\n[Gamer]\nName=Ann\n[Edit]\nFontSize=19\n");
}

TEST_F(ProfileTest, ValueWithALineBreakIsRefusedAndTheFileStaysReadable)
{
    WriteSettings("[Gamer]\nName=Ann\n");
    {
        CProfile profile;
        ASSERT_TRUE(profile.InitCurrentDirectory());
        logger.SetLogLevel(LOG_NONE);
        // Written out as it is, the first value would become two lines and smuggle a Fullscreen
        // key into the section.
        for (const char* value : { "Bob\nFullscreen=1", "Bob\r", "\n" })
            EXPECT_FALSE(profile.SetLocalProfileString("Gamer", "Name", value)) << value;
        // An accepted change makes the profile write at the end of the scope; without it the file
        // would stay as it was and reading it again would prove little.
        EXPECT_TRUE(profile.SetLocalProfileString("Gamer", "Last", "Bob"));
    }
    CProfile again;
    ASSERT_TRUE(again.InitCurrentDirectory());
    std::string name;
    EXPECT_TRUE(again.GetLocalProfileString("Gamer", "Name", name));
    EXPECT_EQ(name, "Ann");
}

TEST_F(ProfileTest, SectionValuesOfNumberedKeys)
{
    WriteSettings("[Programs]\nProg1=a.txt\nOther=x\nProg2=b.txt\nMyProg=c.txt\n");
    CProfile profile;
    ASSERT_TRUE(profile.InitCurrentDirectory());
    // The key only has to contain the given text: "MyProg" counts although it does not start with
    // "Prog", while "Other" does not. The values come in file order.
    EXPECT_EQ(profile.GetLocalProfileSection("Programs", "Prog"),
              (std::vector<std::string>{ "a.txt", "b.txt", "c.txt" }));
}

TEST_F(ProfileTest, BrokenFileIsNotReadAndTheTreeStaysEmpty)
{
    WriteSettings("[Setup]\nA=1\n[Setup]\nB=2\n");   // a section twice is no valid INI here
    CProfile profile;
    logger.SetLogLevel(LOG_NONE);
    EXPECT_FALSE(profile.InitCurrentDirectory());
    int value = 0;
    // A is in the first, well-formed section, yet it is not found: nothing read before the error
    // is kept.
    EXPECT_FALSE(profile.GetLocalProfileInt("Setup", "A", value));
}

// A key above the first section is nobody's setting; kept, it would make a section of the same
// name unwritable, and every later save would fail.
TEST_F(ProfileTest, AKeyOutsideEverySectionIsDroppedSoTheSameNamedSectionCanBeWritten)
{
    WriteSettings("Edit=stray\n[Setup]\nA=1\n");
    CProfile profile;
    ASSERT_TRUE(profile.InitCurrentDirectory());
    ASSERT_TRUE(profile.SetLocalProfileFloat("Edit", "FontSize", 9.0f));
    ASSERT_TRUE(profile.SaveCurrentDirectory());
    EXPECT_EQ(ReadFile(file), "[Setup]\nA=1\n[Edit]\nFontSize=9\n");
}

// The defaults written after a failed read must not destroy what the player had in the file.
TEST_F(ProfileTest, AnUnreadableFileIsKeptBeforeTheDefaultsAreWritten)
{
    // Two lines make this unreadable: one without "=" and a section name without its closing
    // bracket.
    const std::string broken = "[Setup]\nAudioVolume=30\nthis line is broken\n[Gamer\nLastName=Ann\n";
    WriteSettings(broken);
    CProfile profile;
    logger.SetLogLevel(LOG_NONE);
    ASSERT_FALSE(profile.InitCurrentDirectory());
    profile.SetLocalProfileInt("Setup", "AudioVolume", 80);
    ASSERT_TRUE(profile.SaveCurrentDirectory());
    EXPECT_EQ(ReadFile(file.string() + ".bad"), broken);
    EXPECT_EQ(ReadFile(file), "[Setup]\nAudioVolume=80\n");
    // Only the unreadable file is kept: later writes replace the good file as usual
    profile.SetLocalProfileInt("Setup", "AudioVolume", 81);
    ASSERT_TRUE(profile.SaveCurrentDirectory());
    // Had the second save set the file aside again, this would hold AudioVolume=80 instead of the
    // player's text.
    EXPECT_EQ(ReadFile(file.string() + ".bad"), broken);
}

TEST_F(ProfileTest, AFileWrittenIsWrittenAgainOnlyForANewValue)
{
    {
        CProfile profile;
        profile.SetLocalProfileInt("Setup", "A", 1);
        ASSERT_TRUE(profile.SaveCurrentDirectory());
        // Moved aside by the test: writing again would bring it back.
        fs::rename(file, file.string() + ".moved");
        // With nothing new to store, saving succeeds without touching the disk.
        EXPECT_TRUE(profile.SaveCurrentDirectory());
        EXPECT_FALSE(fs::exists(file));
    }
    EXPECT_FALSE(fs::exists(file)) << "nothing new to write at the end";

    {
        CProfile profile;
        profile.SetLocalProfileInt("Setup", "A", 1);
        ASSERT_TRUE(profile.SaveCurrentDirectory());
        // The value differs from the saved 1, so the profile has something to write again and does
        // so when it is destroyed.
        profile.SetLocalProfileInt("Setup", "A", 2);
    }
    EXPECT_EQ(ReadFile(file), "[Setup]\nA=2\n");
}

TEST_F(ProfileTest, FailedWriteKeepsTheOldFileAndStaysDirty)
{
    WriteSettings("[Setup]\nA=1\n");
    CProfile profile;
    ASSERT_TRUE(profile.InitCurrentDirectory());
    profile.SetLocalProfileInt("Setup", "A", 2);
    // A folder under the temporary name blocks the write before the real file is touched, so A=1
    // must still be there afterwards.
    fs::create_directory(file.string() + ".tmp");   // the temporary file cannot be made
    testing::internal::CaptureStderr();
    logger.SetLogLevel(LOG_ERROR);
    EXPECT_FALSE(profile.SaveCurrentDirectory());
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("[ERROR]: Error on storing profile: "), 0u);
    EXPECT_EQ(ReadFile(file), "[Setup]\nA=1\n");
    fs::remove(file.string() + ".tmp");
    EXPECT_TRUE(profile.SaveCurrentDirectory());   // still dirty: the next try writes
    EXPECT_EQ(ReadFile(file), "[Setup]\nA=2\n");
}

TEST_F(ProfileTest, UserBasedPaths)
{
    CProfile profile;
    struct Case { const char* name; const char* userDir; const char* path; };
    // The default folder is added only when the name has no "/" once the user folder is filled in.
    // So "%user%\a.png" with "u" becomes "u\a.png", gets "textures/" in front, and its backslash
    // turns into a slash; "pics/a.png" has a slash and stays as it is.
    const Case cases[] = {
        { "%user%/a.png", "", "textures/a.png" },
        { "%user%/a.png", "u", "u/a.png" },
        { "%user%\\a.png", "u", "textures/u/a.png" },   // no slash: the default folder in front
        { "a.png", "u", "textures/a.png" },
        { "sub\\a.png", "", "textures/sub/a.png" },
        { "pics/a.png", "u", "pics/a.png" },
    };
    for (const Case& c : cases)
    {
        profile.SetUserDir(c.userDir);
        EXPECT_EQ(profile.GetUserBasedPath(c.name, "textures"), c.path) << c.name << " " << c.userDir;
    }
}

TEST_F(ProfileTest, CopyFileToTempCopiesTheUserFile)
{
    Touch("u/t.png", "picture");
    // An older copy is already there, so the call must replace it and not merely find it.
    Touch("temp/t.png", "old");
    CProfile profile;
    profile.SetUserDir("u");
    EXPECT_TRUE(profile.CopyFileToTemp("%user%/t.png"));
    EXPECT_EQ(ReadFile(root / "work/temp/t.png"), "picture");
    EXPECT_EQ(profile.GetUserBasedPath("%user%/t.png", "textures"), "u/t.png");   // user folder restored

    fs::remove_all(root / "work/temp");
    EXPECT_TRUE(profile.CopyFileToTemp("%user%/t.png"));   // creates the folder
    logger.SetLogLevel(LOG_NONE);
    EXPECT_FALSE(profile.CopyFileToTemp("%user%/missing.png"));
}

TEST_F(ProfileTest, UnsafeUserNamesAreRefused)
{
    // This file exists where "u/../secret.png" leads, so the refusal cannot be explained by a
    // missing source.
    Touch("secret.png", "secret");
    Touch("u/t.png");
    CProfile profile;
    struct Case { const char* name; const char* userDir; };
    // The backslash case is the first one in another spelling: backslashes count as separators, so
    // ".." has to be caught there too. In "%user%/a/../../secret.png" the first ".." only undoes
    // "a"; the second one leaves the user folder.
    const Case cases[] = {
        { "%user%/../secret.png", "u" },
        { "%user%\\..\\secret.png", "u" },
        { "%user%//etc/passwd", "u" },
        { "%user%/a/../../secret.png", "u" },
        { "x/../%user%/t.png", "u" },        // the source is not under the user folder
        { "%user%/t.png", "temp" },          // the file onto itself
        { "t.png", "u" },                    // no user file: it would land in textures
    };
    logger.SetLogLevel(LOG_ERROR);
    for (const Case& c : cases)
    {
        profile.SetUserDir(c.userDir);
        testing::internal::CaptureStderr();
        EXPECT_FALSE(profile.CopyFileToTemp(c.name)) << c.name;
        // The message must open the log, which tells a refusal from a copy that was tried and
        // failed.
        EXPECT_EQ(testing::internal::GetCapturedStderr().find("[ERROR]: Refusing"), 0u) << c.name;
    }
    EXPECT_FALSE(fs::exists(root / "work/temp/secret.png"));
    EXPECT_FALSE(fs::exists(root / "secret.png"));
    profile.SetUserDir("u");
    testing::internal::CaptureStderr();
    // The path lookup refuses as well and answers with an empty string, so callers must be ready
    // for one.
    EXPECT_EQ(profile.GetUserBasedPath("%user%/../secret.png", "textures"), "");
    // Ends the capture and drops the expected log text; Google Test allows only one stderr capture
    // at a time.
    testing::internal::GetCapturedStderr();
}
