// The mission controller's life: what it reads of the settings at construction (the last
// player, the editor's geometry), the player's folder and research file, and the shut-down
// with a world still standing.
#include "level/robotmain.h"

#include "Tesk/TeskProgram.h"
#include "common/instancemanager.h"
#include "common/profile.h"
#include "graphics/engine/pyro.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "screen/maindialog.h"

#include "app/temp_dir.h"
#include "support/engine_fixture.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace
{

namespace fs = boost::filesystem;

/**
 * The controller made again on settings the test writes (as a settings file read at start
 * would give them), with a savegame folder of its own.
 */
class ControllerLifeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const char* previous = std::getenv("XDG_DATA_HOME");
        if (previous != nullptr)
            m_previousDataHome = previous;
        m_hadDataHome = previous != nullptr;
        root = UniqueTempDir("controller");
        setenv("XDG_DATA_HOME", root.c_str(), 1);
        savegame = root / "morvane" / "savegame";
        fs::create_directories(savegame / "Alice");
        f.main.reset();  // each test makes its controller on its own settings
    }

    void TearDown() override
    {
        f.main.reset();
        if (m_hadDataHome)
            setenv("XDG_DATA_HOME", m_previousDataHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        fs::remove_all(root);
    }

    void Make(bool loadProfile)
    {
        f.main.reset();
        f.main.reset(new CRobotMain(&f.app, loadProfile));
    }

    CProfile* Settings() { return CProfile::GetInstancePointer(); }

    void Write(const fs::path& path, const std::string& text) { std::ofstream(path.string()) << text; }

    std::string Read(const fs::path& path)
    {
        std::ifstream in(path.string());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    RecordingEngine f;
    fs::path root;
    fs::path savegame;

private:
    std::string m_previousDataHome;
    bool m_hadDataHome = false;
};

TEST_F(ControllerLifeTest, TheLastPlayerIsTakenOnlyWhenTheNameIsValidAndTheFolderExists)
{
    fs::create_directories(savegame / "x");
    Write(savegame / "file", "a file, not a player");
    const struct
    {
        const char* stored;
        const char* player;   // the player the game starts with
    } cases[] = {
        { "Alice", "Alice" },
        { "Bob", "" },               // no folder
        { "file", "" },              // not a folder
        { "..", "" },                // the folder above the savegame folder exists
        { ".", "" },
        { " . ", "" },
        { "Alice/../x", "" },        // a path, not a name
        { "/tmp", "" },
        { "Alice\\x", "" },
        { "Zo\xc3\xab", "" },        // filtering would change it
        { "AliceAliceAlice1", "" },  // 16 bytes
        { "", "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.stored);
        Settings()->SetLocalProfileString("Gamer", "LastName", c.stored);
        Make(true);
        EXPECT_STREQ(f.main->GetGamerName(), c.player);
        const std::string folder = c.player[0] == '\0' ? "" : (savegame / c.player).string();
        EXPECT_EQ(f.main->GetGamerDir(), folder);
    }

    // Without a settings file the stored name is not read
    Settings()->SetLocalProfileString("Gamer", "LastName", "Alice");
    Make(false);
    EXPECT_STREQ(f.main->GetGamerName(), "");
    EXPECT_EQ(f.main->GetGamerDir(), "");
}

TEST_F(ControllerLifeTest, EditorGeometryIsKeptWithinWhatTheWindowsCanShow)
{
    const struct
    {
        const char* key;
        const char* stored;
        float expected;
    } cases[] = {
        { "FontSize", "12", 12.0f },
        { "FontSize", "0", 9.0f },          // text of height 0 never ends a layout
        { "FontSize", "-3", 9.0f },
        { "FontSize", "500", 21.0f },
        { "FontSize", "nan", 9.0f },        // keeps the default
        { "FontSize", "1e999", 9.0f },
        { "WindowPosX", "0.3", 0.3f },
        { "WindowPosX", "-2", 0.0f },
        { "WindowPosX", "0.9", 0.3f },      // the 0.70 wide editor stays on the screen
        { "WindowDimX", "0.1", 0.49f },     // the smallest editor that shows its buttons
        { "WindowDimY", "7", 1.0f },
        { "WindowDimY", "inf", 0.66f },
        { "IOPosY", "3", 1.0f - 0.5520833f },
        { "IODimX", "0", 0.3f },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.key) + "=" + c.stored);
        Settings()->SetLocalProfileString("Edit", c.key, c.stored);
        Make(true);
        const std::string key = c.key;
        const float value = key == "FontSize" ? f.main->GetFontSize()
                            : key == "WindowPosX" ? f.main->GetWindowPos().x
                            : key == "WindowDimX" ? f.main->GetWindowDim().x
                            : key == "WindowDimY" ? f.main->GetWindowDim().y
                            : key == "IOPosY" ? f.main->GetIOPos().y
                                              : f.main->GetIODim().x;
        EXPECT_NEAR(value, c.expected, 1e-6f);
        Settings()->SetLocalProfileString("Edit", c.key, "0.25");  // out of the way of the next case
    }

    // Without a settings file every default stays
    Settings()->SetLocalProfileString("Edit", "FontSize", "15");
    Settings()->SetLocalProfileString("Edit", "IOPublic", "1");
    Make(false);
    EXPECT_EQ(f.main->GetFontSize(), 9.0f);
    EXPECT_FALSE(f.main->GetIOPublic());
    EXPECT_NEAR(f.main->GetWindowPos().x, 0.15f, 1e-6f);
    EXPECT_NEAR(f.main->GetIODim().y, 0.5520833f, 1e-6f);
    Make(true);
    EXPECT_EQ(f.main->GetFontSize(), 15.0f);
    EXPECT_TRUE(f.main->GetIOPublic());
}

TEST_F(ControllerLifeTest, TheFreeGameResearchFollowsThePlayer)
{
    Write(savegame / "Alice" / "research.gam", "research=5 build=1\n");
    Settings()->SetLocalProfileString("Gamer", "LastName", "Alice");
    Make(true);
    EXPECT_EQ(f.main->GetFreeResearch(), 5);
    EXPECT_EQ(f.main->GetFreeBuild(), 1);

    g_researchDone = 8;
    g_build = 2;
    f.main->WriteFreeParam();
    EXPECT_EQ(Read(savegame / "Alice" / "research.gam"), "research=13 build=3\n");

    // A player without a file starts from nothing; a damaged file gives what scans
    fs::create_directories(savegame / "Bea");
    f.main->SetGamerName("Bea");
    EXPECT_EQ(f.main->GetFreeResearch(), 0);
    Write(savegame / "Bea" / "research.gam", "research=x build=4\n");
    f.main->SetGamerName("Bea");
    EXPECT_EQ(f.main->GetFreeResearch(), 0);
    EXPECT_EQ(f.main->GetFreeBuild(), 0);

    // No player: the masks grow in memory, no file is written anywhere
    f.main->SetGamerName("../Alice");
    EXPECT_STREQ(f.main->GetGamerName(), "");
    EXPECT_EQ(f.main->GetGamerDir(), "");
    f.main->WriteFreeParam();
    EXPECT_EQ(f.main->GetFreeResearch(), 8);
    EXPECT_EQ(f.main->GetFreeBuild(), 2);
    EXPECT_FALSE(fs::exists(savegame / "research.gam"));
    EXPECT_FALSE(fs::exists(root / "morvane" / "research.gam"));
    EXPECT_EQ(Read(savegame / "Alice" / "research.gam"), "research=13 build=3\n");
    g_researchDone = 0;
    g_build = 0;
}

TEST_F(ControllerLifeTest, FoldersOfTheMainDialog)
{
    Make(false);
    EXPECT_EQ(f.main->GetSavegameDir(), (savegame).string());
    // Programs' files stay beside the players, never among them
    EXPECT_EQ(f.main->GetFilesDir(), (root / "morvane" / "files").generic_string());
    EXPECT_EQ(g_filesDir, f.main->GetFilesDir());
    EXPECT_EQ(f.main->GetPublicDir(), "program");
}

TEST_F(ControllerLifeTest, ShuttingDownDeletesTheWorldFirstAndFreesTheLanguage)
{
    ASSERT_TRUE(f.Create());
    Make(false);
    // The language's own constants are defined while the controller lives
    EXPECT_FALSE(TeskProgram::DefineNum("TeskErrOpenPar", 1));

    CObjectManager* objects = CObjectManager::GetInstancePointer();
    CObject* robot = objects->CreateObject(Math::Vector(10, 0, 10), 0.0f, OBJECT_WHEELEDGRABBER);
    CObject* building = objects->CreateObject(Math::Vector(-10, 0, 10), 0.0f, OBJECT_CONVERTER);
    ASSERT_NE(robot, nullptr);
    ASSERT_NE(building, nullptr);
    ASSERT_TRUE(Gfx::StartPyro(Gfx::PT_FRAGT, robot));
    f.main->SetControllerObject(building);
    f.main->SetSelectObject(building);

    f.main.reset();

    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    EXPECT_EQ(instances->SearchInstance(CLASS_OBJECT, 0), nullptr);
    EXPECT_EQ(instances->SearchInstance(CLASS_PYRO, 0), nullptr);
    EXPECT_TRUE(TeskProgram::DefineNum("TeskErrOpenPar", 1)) << "the language's registries were freed";
    TeskProgram::Free();
}

TEST_F(ControllerLifeTest, ObjectsOfTheSceneAreLookedUpByIdAndMayBeGone)
{
    ASSERT_TRUE(f.Create());
    Make(false);
    CObjectManager* objects = CObjectManager::GetInstancePointer();
    CObject* human = objects->CreateObject(Math::Vector(0, 0, 0), 0.0f, OBJECT_ME);
    CObject* base = objects->CreateObject(Math::Vector(20, 0, 0), 0.0f, OBJECT_MISSIONCONTROLLER);
    CObject* selected = objects->CreateObject(Math::Vector(10, 0, 10), 0.0f, OBJECT_WHEELEDGRABBER);
    ASSERT_NE(human, nullptr);
    ASSERT_NE(base, nullptr);
    ASSERT_NE(selected, nullptr);

    EXPECT_EQ(f.main->GetSelectObject(), human) << "without a choice of the scene, the astronaut";
    f.main->SetSelectObject(selected);
    f.main->SetControllerObject(base);
    EXPECT_EQ(f.main->GetSelectObject(), selected);
    EXPECT_EQ(f.main->GetControllerObject(), base);

    objects->DeleteObject(selected);
    objects->DeleteObject(base);
    EXPECT_EQ(f.main->GetSelectObject(), human);
    EXPECT_EQ(f.main->GetControllerObject(), nullptr);

    // A new scene hands the ids out again: the old ones name nothing of it
    CObject* again = objects->CreateObject(Math::Vector(20, 0, 0), 0.0f, OBJECT_MISSIONCONTROLLER);
    ASSERT_NE(again, nullptr);
    f.main->SetControllerObject(again);
    const int id = again->GetID();
    f.main->ChangePhase(PHASE_MAINMENU);  // the scene is left
    CObject* other = objects->CreateObject(Math::Vector(20, 0, 0), 0.0f, OBJECT_WHEELEDGRABBER);
    ASSERT_NE(other, nullptr);
    other->SetID(id);
    EXPECT_EQ(f.main->GetControllerObject(), nullptr);
}

} // namespace
