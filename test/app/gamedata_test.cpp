// Data directories: mods over the base directory, help folders, saved games, unsafe names.
#include "app/gamedata.h"
#include "app_fixture.h"
#include "temp_dir.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>

namespace fs = boost::filesystem;

namespace
{

//! Base directory "data" and mods "m1" and "m2" in a temporary folder, with a few files
class GameDataTest : public ::testing::Test, protected AppFixture
{
protected:
    // Lays out files so that each search result has one cause: a.png is in the base and in m1,
    // base.png in the base alone, only.mod in m2 alone. Errors are still logged, since the tests
    // of refused names read them.
    GameDataTest()
    {
        root = UniqueTempDir("morvane-gamedata");
        Touch("data/textures/a.png");
        Touch("m1/textures/a.png");
        Touch("data/textures/base.png");
        Touch("m2/models/only.mod");
        Touch("data/help/F/tesk/move.txt");
        logger.SetLogLevel(LOG_ERROR);
    }

    ~GameDataTest() override { fs::remove_all(root); }

    void Touch(const std::string& name)
    {
        fs::path path = root / name;
        // Opening a stream for writing creates the file but no folders, so the parents have to
        // exist first.
        fs::create_directories(path.parent_path());
        std::ofstream(path.string()) << "x";
    }

    std::string Dir(const std::string& name) { return (root / name).string(); }

    // Adds m1 before m2, which makes m2 the newest and the first to be searched, then m1, then the
    // base. The tests call it themselves because some need the state before any directory is
    // known.
    void Register()
    {
        data.AddMod(Dir("m1"));
        data.AddMod(Dir("m2"));
        data.SetDataDir(Dir("data"));
    }

    // Bound after the AppFixture part has been built, because base classes are constructed before
    // members.
    CGameData& data = *GetGameData();
    fs::path root;
};

} // namespace

TEST_F(GameDataTest, NewestDirectoryThatHasTheFileWins)
{
    Register();
    struct Case { DataDir dir; const char* name; std::string expected; };
    // For a.png the search passes m2, which lacks it, and stops at m1 before the base. A file
    // found nowhere still gets a path, the one in the base directory, so the caller's attempt to
    // open it fails with a sensible name.
    const Case cases[] = {
        { DIR_TEXTURES, "a.png", Dir("m1") + "/textures/a.png" },
        { DIR_TEXTURES, "base.png", Dir("data") + "/textures/base.png" },
        { DIR_MODELS, "only.mod", Dir("m2") + "/models/only.mod" },
        { DIR_TEXTURES, "missing.png", Dir("data") + "/textures/missing.png" },
        { DIR_SOUNDS, "sound001.wav", Dir("data") + "/sounds/sound001.wav" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(data.GetFilePath(c.dir, c.name), c.expected) << c.name;
    // Here the name already contains its folder, and the same search order applies.
    EXPECT_EQ(data.GetDataPath("textures/a.png"), Dir("m1") + "/textures/a.png");
    EXPECT_EQ(data.GetDataPath("nothing"), Dir("data") + "/nothing");
}

TEST_F(GameDataTest, HelpTextsComeFromTheLanguageFolder)
{
    Register();
    app.SetLanguage(LANGUAGE_FRENCH);
    // The kind of file supplies "help" and the language its letter, "F" for French.
    EXPECT_EQ(data.GetFilePath(DIR_HELP, "tesk/move.txt"), Dir("data") + "/help/F/tesk/move.txt");
}

TEST_F(GameDataTest, SavedGamesAndAnEmptyListKeepTheName)
{
    // With no directory registered the name comes back as it is, without even the "textures"
    // folder.
    EXPECT_EQ(data.GetFilePath(DIR_TEXTURES, "a.png"), "a.png");
    EXPECT_EQ(data.GetDataPath("a.png"), "a.png");
    Register();
    const std::string saved = system.GetSavegameDirectoryLocation() + "/p/save000/data.sav";
    // A path inside the savegame folder is returned unchanged and not looked up in the data
    // directories. The file need not exist.
    EXPECT_EQ(data.GetFilePath(DIR_LEVELS, saved), saved);
}

TEST_F(GameDataTest, NamesThatSaySaveButLeaveTheSavegameFolderAreDataNames)
{
    Register();
    const std::string saves = system.GetSavegameDirectoryLocation();
    logger.SetLogLevel(LOG_NONE);
    struct Case { std::string name; std::string expected; };
    // Containing "save" is not enough, nor is starting with the folder's text: the name has to
    // stay inside that folder once ".." is followed. "savefile.png" is an ordinary texture name
    // and gets the base path.
    const Case cases[] = {
        { "/etc/save/passwd", "" },
        { saves + "/../../../etc/passwd", "" },
        { "../savegame/x.sav", "" },
        { saves + "x/data.sav", "" },   // a folder beside it whose name only begins the same
        { "savefile.png", Dir("data") + "/textures/savefile.png" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(data.GetFilePath(DIR_TEXTURES, c.name), c.expected) << c.name;
}

TEST_F(GameDataTest, NamesThatLeaveTheDataFoldersAreRefused)
{
    Register();
    Touch("secret.txt");   // beside the data directories: reachable by "../../secret.txt"
    // "sub/../../x" goes down one folder and up two, so it ends outside the textures folder.
    // Backslashes count as separators too.
    const char* names[] = { "../../secret.txt", "/etc/passwd", "sub/../../x", "..\\..\\secret.txt" };
    for (const char* name : names)
    {
        testing::internal::CaptureStderr();
        EXPECT_EQ(data.GetFilePath(DIR_TEXTURES, name), "") << name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  std::string("[ERROR]: Refusing data file name '") + name + "': it leaves the data folders\n");
    }
    // Two dots inside a file name are no parent folder, so this one is accepted.
    EXPECT_EQ(data.GetFilePath(DIR_TEXTURES, "dots..png"), Dir("data") + "/textures/dots..png");
}

TEST_F(GameDataTest, TexturesReachTheIconsFolderOfHelpPictures)
{
    Touch("m2/icons/robot.png");
    Register();
    logger.SetLogLevel(LOG_NONE);
    struct Case { const char* name; std::string expected; };
    // The icons folder is the one neighbour a texture name may step into. From there the usual
    // search applies, but a further step up is refused, and so is another neighbour such as
    // models.
    const Case cases[] = {
        { "../icons/robot.png", Dir("m2") + "/icons/robot.png" },
        { "../icons/sub/pic.png", Dir("data") + "/icons/sub/pic.png" },
        { "../icons/../../secret.txt", "" },
        { "../models/only.mod", "" },
    };
    for (const Case& c : cases)
        EXPECT_EQ(data.GetFilePath(DIR_TEXTURES, c.name), c.expected) << c.name;
}

TEST_F(GameDataTest, InitLogsTheSearchOrder)
{
    Register();
    // The line has info level, which the fixture's error level would hide.
    logger.SetLogLevel(LOG_INFO);
    testing::internal::CaptureStderr();
    data.Init();
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[INFO]: Using datadirs: " + Dir("m2") + ", " + Dir("m1") + ", " + Dir("data") + "\n");
}

TEST_F(GameDataTest, SecondBaseDirectoryAndBadKindFailTheAssertions)
{
    // This call runs in the test process. The two below run in child processes, so their
    // assertions leave this object as it is.
    data.SetDataDir("a");
    EXPECT_DEATH(data.SetDataDir("b"), "!m_dataDirSet");
    EXPECT_DEATH(data.GetFilePath(DIR_MAX, "x"), "index >= 0 && index < DIR_MAX");
}
