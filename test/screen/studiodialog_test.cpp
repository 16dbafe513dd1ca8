// The program editor's file dialog: the name rules (a posted OK included), the player's and the
// public folder with and without a player, the list and what opening and saving change.
#include "studio_fixture.h"

#include "app/temp_dir.h"
#include "common/restext.h"
#include "screen/studiodialog.h"
#include "ui/check.h"
#include "ui/label.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <cstdlib>
#include <fstream>
#include <string>

#include <unistd.h>

namespace
{

namespace fs = boost::filesystem;

//! A folder of the test's own as the savegame folder's parent and the working folder (where the
//! public folder "program" lies), set before the controller reads them
struct OwnFolders
{
    OwnFolders()
    {
        root = UniqueTempDir("studio-dialog");
        const char* previous = std::getenv("XDG_DATA_HOME");
        hadDataHome = previous != nullptr;
        if (hadDataHome)
            previousDataHome = previous;
        setenv("XDG_DATA_HOME", root.c_str(), 1);
        previousWorkDir = fs::current_path();
        fs::current_path(root);
    }

    ~OwnFolders()
    {
        fs::current_path(previousWorkDir);
        if (hadDataHome)
            setenv("XDG_DATA_HOME", previousDataHome.c_str(), 1);
        else
            unsetenv("XDG_DATA_HOME");
        fs::remove_all(root);
    }

    fs::path root;
    fs::path previousWorkDir;
    bool hadDataHome = false;
    std::string previousDataHome;
};

class StudioDialogTest : protected OwnFolders, public StudioTest
{
protected:
    void SetUp() override
    {
        StudioTest::SetUp();
        savegame = fs::path(f.main->GetSavegameDir());
        fs::create_directories(savegame / "Alice");
        Open(program);
        ASSERT_NE(Editor(), nullptr);
    }

    Ui::CWindow* Dialog()
    {
        return static_cast<Ui::CWindow*>(f.main->GetInterface()->SearchControl(EVENT_WINDOW9));
    }

    Ui::CControl* DialogControl(EventType type)
    {
        Ui::CWindow* dialog = Dialog();
        return dialog != nullptr ? dialog->SearchControl(type) : nullptr;
    }

    //! The name typed into the dialog's field, as the field reports typing
    void Type(const std::string& name)
    {
        static_cast<Ui::CEdit*>(DialogControl(EVENT_DIALOG_EDIT))->SetText(name.c_str());
        Press(EVENT_DIALOG_EDIT);
    }

    std::string Name() { return static_cast<Ui::CEdit*>(DialogControl(EVENT_DIALOG_EDIT))->GetText(); }
    bool ActionEnabled() { return DialogControl(EVENT_DIALOG_OK)->TestState(Ui::STATE_ENABLE); }

    static Event Key(int key)
    {
        Event event(EVENT_KEY_DOWN);
        event.key.key = key;
        return event;
    }

    static void Write(const fs::path& path, const std::string& text) { std::ofstream(path.string()) << text; }

    const std::string program = "extern void object::Saved()\n{\n\tmove(2);\n}\n";
    fs::path savegame;
};

// Names ----------------------------------------------------------------------------------------

TEST(StudioDialogNames, NamesStayFilesOfTheFolderShownAndEndInTxt)
{
    const struct
    {
        const char* name;
        bool valid;
        const char* file;
    } cases[] = {
        { "abc", true, "abc.txt" },
        { "abc.txt", true, "abc.txt" },
        { "a.txt.b", true, "a.txt.b.txt" },
        { "a..b", true, "a..b.txt" },
        { "..x", true, "..x.txt" },
        { "", false, "" },
        { ".", false, "" },
        { "..", false, "" },
        { "../evil", false, "" },
        { "a\\b", false, "" },
        { "c:x", false, "" },
        { "a<b", false, "" },
        { "a?", false, "" },
        { "say\"", false, "" },
        { "tab\tname", false, "" },
        { "bell\x07", false, "" },
    };
    for (const auto& c : cases)
    {
        EXPECT_EQ(Ui::IsProgramFileName(c.name), c.valid) << c.name;
        if (c.valid)
        {
            EXPECT_EQ(Ui::ProgramFileName(c.name), c.file) << c.name;
        }
    }
}

TEST_F(StudioDialogTest, ABadNameSavesNothingWhateverAsksForTheFile)
{
    f.main->SetGamerName("Alice");
    Press(EVENT_STUDIO_SAVE);
    ASSERT_NE(Dialog(), nullptr);

    Type("../evil");
    EXPECT_FALSE(ActionEnabled());
    Send(robot, Key(13));
    Pump();
    EXPECT_NE(Dialog(), nullptr) << "Return does nothing";
    // An OK that reaches the dialog without its button, as any posted event can.
    Press(EVENT_DIALOG_OK);
    EXPECT_NE(Dialog(), nullptr);
    EXPECT_FALSE(fs::exists(savegame / "Alice" / "evil.txt"));
    EXPECT_FALSE(fs::exists(savegame / "Alice" / "evil"));

    Type("robot");
    EXPECT_TRUE(ActionEnabled());
    Send(robot, Key(13));
    Pump();
    EXPECT_EQ(Dialog(), nullptr);
    const fs::path file = savegame / "Alice" / "Program" / "robot.txt";
    ASSERT_TRUE(fs::exists(file)) << "a missing private folder is made by the first save";
    EXPECT_EQ(ReadFile(file), "extern void object::Saved()\r\n{\r\n\tmove(2);\r\n}\r\n");

    // The save dialog proposes the name the program was saved as.
    Press(EVENT_STUDIO_SAVE);
    EXPECT_EQ(Name(), "robot.txt");
}

// Folders ------------------------------------------------------------------------------------------

TEST_F(StudioDialogTest, APlayerHasAPrivateFolderAndEveryoneThePublicOne)
{
    const struct
    {
        const char* player;
        bool choosePublic;
        fs::path folder;    // where a save goes, below the test's folder
        bool privateBox;    // the private box can be chosen
        bool publicShown;   // the public box is checked
    } cases[] = {
        { "Alice", false, fs::path("morvane") / "savegame" / "Alice" / "Program", true, false },
        { "Alice", true, fs::path("program"), true, true },
        // Without a player there is no private folder: "<savegame>/Program" would pose as a
        // player whose deletion takes the programs with it.
        { "", false, fs::path("program"), false, true },
        { "", true, fs::path("program"), false, true },
    };
    int rank = 0;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.player) + (c.choosePublic ? " public" : " private"));
        f.main->SetGamerName(c.player);
        f.main->SetIOPublic(false);
        Press(EVENT_STUDIO_SAVE);
        ASSERT_NE(Dialog(), nullptr);
        if (c.choosePublic)
            Press(EVENT_DIALOG_CHECK2);

        EXPECT_EQ(DialogControl(EVENT_DIALOG_CHECK1)->TestState(Ui::STATE_ENABLE), c.privateBox);
        EXPECT_EQ(DialogControl(EVENT_DIALOG_CHECK1)->TestState(Ui::STATE_CHECK), !c.publicShown);
        EXPECT_EQ(DialogControl(EVENT_DIALOG_CHECK2)->TestState(Ui::STATE_CHECK), c.publicShown);
        const std::string shown = DialogControl(EVENT_DIALOG_LABEL1)->GetName();
        EXPECT_NE(shown.find(c.folder.filename().string()), std::string::npos) << shown;

        const std::string name = "case" + std::to_string(rank++);
        Type(name);
        Press(EVENT_DIALOG_OK);
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_TRUE(fs::exists(root / c.folder / (name + ".txt")));
    }
    EXPECT_FALSE(fs::exists(savegame / "Program"));
}

TEST_F(StudioDialogTest, TheListShowsTheFolderAndTheChoiceLastsToTheNextDialog)
{
    f.main->SetGamerName("Alice");
    f.main->SetIOPublic(false);
    Press(EVENT_STUDIO_OPEN);
    auto* list = static_cast<Ui::CList*>(DialogControl(EVENT_DIALOG_LIST));
    EXPECT_EQ(list->GetTotal(), 0) << "the private folder does not exist yet";
    EXPECT_FALSE(fs::exists(savegame / "Alice" / "Program")) << "looking makes no folder";
    Press(EVENT_DIALOG_CANCEL);

    fs::create_directories(root / "program" / "sub");
    Write(root / "program" / "robot.txt", std::string(120, 'x'));
    Press(EVENT_STUDIO_OPEN);
    Press(EVENT_DIALOG_CHECK2);
    list = static_cast<Ui::CList*>(DialogControl(EVENT_DIALOG_LIST));
    ASSERT_EQ(list->GetTotal(), 1) << "files only, no folders";
    EXPECT_EQ(std::string(list->GetItemName(0)).substr(0, 15), "robot.txt\t120  ");
    Send(robot, Key(27));
    Pump();
    EXPECT_EQ(Dialog(), nullptr) << "Escape closes";

    Press(EVENT_STUDIO_OPEN);
    EXPECT_TRUE(DialogControl(EVENT_DIALOG_CHECK2)->TestState(Ui::STATE_CHECK)) << "the public folder again";
    list = static_cast<Ui::CList*>(DialogControl(EVENT_DIALOG_LIST));
    list->SetSelect(0);
    Press(EVENT_DIALOG_LIST);
    EXPECT_EQ(Name(), "robot.txt") << "without size and date";
    EXPECT_TRUE(ActionEnabled());
}

// Opening --------------------------------------------------------------------------------------------

TEST_F(StudioDialogTest, OpeningLoadsTheTextOnlyWhenTheFileCanBeRead)
{
    fs::create_directories(root / "program");
    Write(root / "program" / "other.txt", "extern void object::Other()\r\n{\r\n\tturn(90);\r\n}\r\n");
    f.main->SetIOPublic(true);

    // The editor indents by itself: its text holds no leading tabs.
    const std::string before = Edit()->GetText();
    Press(EVENT_STUDIO_OPEN);
    Type("missing");
    Press(EVENT_DIALOG_OK);
    EXPECT_NE(Dialog(), nullptr) << "a file that cannot be read leaves the dialog open";
    EXPECT_EQ(std::string(Edit()->GetText()), before);

    Type("other");
    Press(EVENT_DIALOG_OK);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(std::string(Edit()->GetText()), "extern void object::Other()\n{\nturn(90);\n}\n");

    // The file reaches the program only through the editor's OK.
    Press(EVENT_STUDIO_SAVE);
    EXPECT_EQ(Name(), "other.txt");
    Press(EVENT_DIALOG_CANCEL);
    Press(EVENT_STUDIO_OK);
    ASSERT_EQ(Editor(), nullptr);
    Send(robot, EVENT_OBJECT_PROGEDIT);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(std::string(Edit()->GetText()), "extern void object::Other()\n{\nturn(90);\n}\n");
}

// The dialog over the game ----------------------------------------------------------------------------

TEST_F(StudioDialogTest, WhileTheDialogIsUpTheOtherWindowsWaitAndTheSatComIsLocked)
{
    Press(EVENT_STUDIO_OPEN);
    ASSERT_NE(Dialog(), nullptr);
    EXPECT_FALSE(Editor()->TestState(Ui::STATE_ENABLE));
    EXPECT_TRUE(f.main->GetSatComLock());

    // The editor's own buttons do nothing meanwhile: the dialog takes every event.
    Press(EVENT_STUDIO_RUN);
    EXPECT_FALSE(brain->IsProgram());

    Press(Dialog()->GetEventTypeClose());
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_TRUE(Editor()->TestState(Ui::STATE_ENABLE));
    EXPECT_FALSE(f.main->GetSatComLock());

    // A robot that goes with its editor and dialog open leaves no window disabled.
    Press(EVENT_STUDIO_SAVE);
    ASSERT_NE(Dialog(), nullptr);
    Manager()->DeleteObject(robot);
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_FALSE(f.main->GetSatComLock());
    robot = nullptr;
}

} // namespace
