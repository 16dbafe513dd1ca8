// The saved-game pages: the list of a player's saves, the title proposed, a save that fails, the
// missions a save may name, loading and deleting, and the buttons a game without saves shows.
#include "menu_fixture.h"

#include "common/atomicfile.h"
#include "common/instancemanager.h"
#include "common/misc.h"
#include "object/object.h"
#include "ui/edit.h"
#include "ui/image.h"
#include "ui/list.h"

#include <ctime>

namespace
{

using namespace MenuTest;

// Each test runs with the player Alice chosen and a chapter of two missions, and looks at both
// sides of a save: its folder on disk and its line on the page. Save writes a folder by hand,
// Lines and Select work on the list of the load or save page, and StartMission leads to the pause
// menu, where a running game has its buttons for saving and loading.
class SavesTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        // The base fixture comes first: the lines below already use its folders and its main
        // object.
        MenuFixture::SetUp();
        // The file with rank 100 is the chapter's own, not a mission. Its resume text, "Ulmar",
        // comes back in the title a save page proposes.
        Write(levels / "scene100.txt", "Title.E text=\"Planet one\" resume=\"Ulmar\"\n");
        Level("scene101", "Landing");
        Level("scene102", "Crater");
        alice = Player("Alice");
        f.main->SetGamerName("Alice");
    }

    // A save is a folder holding data.sav. The text is written as given, so a test decides which
    // lines the file has or lacks.
    void Save(const std::string& folder, const std::string& text) { Write(alice / folder / "data.sav", text); }

    std::vector<std::string> Lines()
    {
        std::vector<std::string> lines;
        Ui::CList* list = Control<Ui::CList>(EVENT_INTERFACE_IOLIST);
        // Without the list the loop does not run, so a page that is not shown gives an empty
        // result rather than a crash.
        for (int i = 0; list != nullptr && i < list->GetTotal(); ++i)
            lines.push_back(list->GetItemName(i));
        return lines;
    }

    void Select(int line)
    {
        // The list must be on the page, as the pointer is used unchecked. Setting the line comes
        // first and the click second, so the page reacts to the new selection. A line past the end
        // stands for no selection.
        Control<Ui::CList>(EVENT_INTERFACE_IOLIST)->SetSelect(line);
        Click(EVENT_INTERFACE_IOLIST);
    }

    //! The mission list, then the game of its selected mission, then the pause menu
    void StartMission(Phase list)
    {
        f.main->ChangePhase(list);
        Click(EVENT_INTERFACE_PLAY);
        // The game is reached over some frames, not within the click, so they must run before the
        // phase is checked.
        Frames(2);
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        ASSERT_EQ(f.main->GetPhase(), PHASE_SIMULATION);
        dialog->StartAbort();
    }

    fs::path alice;
};

// The folders are made out of order, so the order shown cannot be that of their creation. By name,
// "save2312..." sorts before "save2401...", and the digits before the "U" of "saveUntitled".
TEST_F(SavesTest, SavesAreListedInTheOrderOfTheirFolders)
{
    Save("save2401011200Second", "Title text=\"2401011200 - Planet two 1\"\n");
    // A comment and a tab before the title are accepted, and the first Title line wins over the
    // second.
    Save("save2312311800First", "// a comment\n\tTitle text=\"2312311800 - Planet one 2\"\nTitle text=\"not this\"\n");
    // A save without a title is still listed, its line being a single blank.
    Save("saveUntitled", "Mission base=\"scene\" rank=101\n");
    // The ending .tmp keeps a folder out of the list even though its title can be read.
    Save("saveUnfinished.tmp", "Title text=\"still being written\"\n");
    fs::create_directories(alice / "Program");   // the player's programs: no save
    Write(alice / "notes.txt", "a file");

    f.main->ChangePhase(PHASE_MISSION);
    ASSERT_TRUE(Enabled(EVENT_INTERFACE_READ));
    Click(EVENT_INTERFACE_READ);
    EXPECT_EQ(Lines(), (std::vector<std::string>{ "2312311800 - Planet one 2", "2401011200 - Planet two 1", " " }));
    // The three lines are numbered 0 to 2, so 3 is one past the end and selects nothing.
    EXPECT_EQ(Control<Ui::CList>(EVENT_INTERFACE_IOLIST)->GetSelect(), 3) << "no line on a load page";

    Select(1);
    EXPECT_EQ(std::string(Control<Ui::CImage>(EVENT_INTERFACE_IOIMAGE)->GetFilenameImage()),
              (alice / "save2401011200Second" / "screen.png").generic_string());

    // Back to the list it came from
    Click(EVENT_INTERFACE_BACK);
    EXPECT_EQ(dialog->GetPhase(), PHASE_MISSION);
}

TEST_F(SavesTest, ASavePageProposesATitleAndKeepsItsPageWhenTheSaveFails)
{
    // One save exists beforehand, so the page has both an old line to overwrite and the line for a
    // new save.
    Save("saveOld", "Title text=\"old\"\n");
    StartMission(PHASE_MISSION);
    Click(EVENT_INTERFACE_WRITE);
    ASSERT_EQ(dialog->GetPhase(), PHASE_WRITEs);

    char date[100] = {};
    TimeToAsciiClean(std::time(nullptr), date, sizeof(date));
    const std::string title = Control<Ui::CEdit>(EVENT_INTERFACE_IONAME)->GetText();
    EXPECT_EQ(title.substr(10), " - Ulmar 1") << "the chapter's summary and the scene";
    // The title holds ten characters of date and then " - Ulmar 1". The clock is read twice, once
    // by the page and once here, so the last four characters of the date are left out of the
    // comparison.
    EXPECT_EQ(title.substr(0, 6), std::string(date).substr(0, 6)) << title;
    EXPECT_EQ(Lines(), (std::vector<std::string>{ "old", "New ..." }));
    EXPECT_EQ(Control<Ui::CList>(EVENT_INTERFACE_IOLIST)->GetSelect(), 1);
    EXPECT_FALSE(Enabled(EVENT_INTERFACE_IODELETE)) << "nothing to delete on the new line";

    // The game's writer fails (a full disk): the page stays, the refusal sounds, no folder is
    // left and no picture taken
    sound.TakeRefusals();
    // The failing step is set on the class, not on one file, so it would hit later writes too. It
    // is put back right after the click.
    CAtomicFile::SetFailingStep(CAtomicFile::STEP_WRITE);
    Click(EVENT_INTERFACE_IOWRITE);
    CAtomicFile::SetFailingStep(CAtomicFile::STEP_NONE);
    EXPECT_EQ(dialog->GetPhase(), PHASE_WRITEs);
    EXPECT_NE(Page(), nullptr);
    EXPECT_EQ(sound.TakeRefusals(), 1);
    EXPECT_NE(f.LogText().find("could not be saved"), std::string::npos);
    // Messages so far are dropped, so the search below sees only those of the five frames, in
    // which a late success message would appear.
    f.TakeMessages();
    Frames(5);
    EXPECT_EQ(f.TakeMessages().find("Current mission saved"), std::string::npos);
    std::vector<std::string> folders;
    for (fs::directory_iterator it(alice), end; it != end; ++it)
        folders.push_back(it->path().filename().string());
    // A directory is walked in no fixed order, so the names are sorted before they are compared.
    std::sort(folders.begin(), folders.end());
    EXPECT_EQ(folders, (std::vector<std::string>{ "face.gam", "research.gam", "saveOld" }))
        << "the game read keeps its research file; no save folder is left";

    // Over the old save, a failed write leaves the old save as it was
    Select(0);
    EXPECT_TRUE(Enabled(EVENT_INTERFACE_IODELETE));
    CAtomicFile::SetFailingStep(CAtomicFile::STEP_WRITE);
    Click(EVENT_INTERFACE_IOWRITE);
    CAtomicFile::SetFailingStep(CAtomicFile::STEP_NONE);
    EXPECT_EQ(Read(alice / "saveOld" / "data.sav"), "Title text=\"old\"\n");

    // A save that is written closes the page; its picture follows once the game is shown again
    Select(1);
    Click(EVENT_INTERFACE_IOWRITE);
    EXPECT_EQ(Page(), nullptr);
    // The expected folder comes from the title read when the page opened: selecting the old save
    // and coming back to the new line must not change what is proposed.
    const fs::path folder = alice / ("save" + Ui::clearName(title));
    EXPECT_TRUE(fs::is_regular_file(folder / "data.sav"));
    EXPECT_TRUE(fs::is_regular_file(folder / "tesk.run"));
    // Not while a dialog covers the game
    dialog->StartAbort();
    Frames(5);
    EXPECT_FALSE(fs::exists(folder / "screen.png"));
    // Closing the dialog shows the game again, and only then may the picture be taken.
    Click(EVENT_DIALOG_CANCEL);
    Frames(5);
    EXPECT_TRUE(fs::is_regular_file(folder / "screen.png"));
    EXPECT_NE(f.TakeMessages().find("Current mission saved"), std::string::npos);
}

TEST_F(SavesTest, AGameSavedFromItsPageIsLoadedFromTheLoadPage)
{
    Level("scene101", "Landing", "MissionFile version=2\nBeginObject\nCreateObject type=Titanium pos=3;4\n");
    StartMission(PHASE_MISSION);
    Click(EVENT_DIALOG_CANCEL);
    CObject* titanium = static_cast<CObject*>(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, 0));
    ASSERT_NE(titanium, nullptr);
    // The object is moved after the start, so its place tells the saved world from a freshly
    // started mission.
    titanium->SetPosition(0, Math::Vector(20.0f, 0.0f, 8.0f));  // moved since the mission began
    dialog->StartAbort();
    Click(EVENT_INTERFACE_WRITE);
    Click(EVENT_INTERFACE_IOWRITE);
    ASSERT_EQ(Page(), nullptr);

    dialog->StartAbort();
    Click(EVENT_INTERFACE_READ);
    ASSERT_EQ(dialog->GetPhase(), PHASE_READs);
    Select(0);
    Click(EVENT_INTERFACE_IOREAD);
    Frames(3);
    ASSERT_EQ(f.main->GetPhase(), PHASE_SIMULATION);
    // The object is looked up again because loading rebuilds the world, and the earlier pointer
    // may no longer be valid.
    titanium = static_cast<CObject*>(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, 0));
    ASSERT_NE(titanium, nullptr);
    EXPECT_EQ(titanium->GetType(), OBJECT_TITANIUM);
    EXPECT_FLOAT_EQ(titanium->GetPosition(0).x, 20.0f) << "the saved world, not the mission's";
    // Number 1 is free: the mission's own object was not created next to the saved one.
    EXPECT_EQ(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, 1), nullptr);
}

TEST_F(SavesTest, ASaveNamesAMissionOfTheListsOrIsNotLoaded)
{
    // The folders of user levels are counted in order, so "second" is number 2 and its level 05
    // has rank 205. A save's dir finds the folder again, while only the last two digits of its
    // rank are used: 105 and 005 both give 205.
    Write(root / "user" / "first" / "01.txt", "");
    Write(root / "user" / "second" / "05.txt", "");
    const struct
    {
        const char* mission;
        const char* base;   // null: refused
        int rank;
    } cases[] = {
        { "Mission base=\"scene\" rank=102", "scene", 102 },
        { "Mission base=\"user\" rank=105 dir=\"second\"", "user", 205 },   // where the level is listed now
        { "Mission base=\"user\" rank=005 dir=\"second\"", "user", 205 },
        { "Mission base=\"../x\" rank=101", nullptr, 0 },
        { "Mission base=\"scene/../../x\" rank=101", nullptr, 0 },
        { "Mission base=\"win\" rank=101", nullptr, 0 },
        { "Mission base=\"perso\" rank=000", nullptr, 0 },
        { "Mission base=\"scene\" rank=100", nullptr, 0 },   // a chapter's own file
        { "Mission base=\"scene\" rank=1001", nullptr, 0 },
        { "Mission base=\"scene\" rank=-101", nullptr, 0 },
        { "Mission base=\"scene\"", nullptr, 0 },
        { "Mission base=\"user\" rank=100 dir=\"second\"", nullptr, 0 },
        { "Mission base=\"user\" rank=105 dir=\"gone\"", nullptr, 0 },
        { "Mission base=\"user\" rank=105 dir=\"../second\"", nullptr, 0 },
        { "Title text=\"no mission\"", nullptr, 0 },
        { "Mission base=\"averyveryverylongfamilyname\" rank=101", nullptr, 0 },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.mission);
        Save("save1", std::string("Title text=\"t\"\n") + c.mission + "\n");
        // These values match no accepted row, so a result cannot be left over from the row before.
        dialog->SetSceneName("train");
        dialog->SetSceneRank(101);
        dialog->SetSceneRead("");
        f.main->ChangePhase(PHASE_MISSION);
        Click(EVENT_INTERFACE_READ);
        Select(0);
        Click(EVENT_INTERFACE_IOREAD);
        if (c.base == nullptr)
        {
            EXPECT_EQ(f.main->GetPhase(), PHASE_READ) << "the page stays";
            EXPECT_STREQ(dialog->GetSceneRead(), "");
            continue;
        }
        EXPECT_EQ(f.main->GetPhase(), PHASE_LOADING);
        EXPECT_STREQ(dialog->GetSceneName(), c.base);
        EXPECT_EQ(dialog->GetSceneRank(), c.rank);
        EXPECT_EQ(std::string(dialog->GetSceneRead()), (alice / "save1" / "data.sav").generic_string());
        EXPECT_EQ(std::string(dialog->GetStackRead()), (alice / "save1" / "tesk.run").generic_string());
    }
}

TEST_F(SavesTest, DeletingASaveRemovesItsFolder)
{
    Save("saveA", "Title text=\"A\"\n");
    Save("saveB", "Title text=\"B\"\n");
    f.main->ChangePhase(PHASE_MISSION);
    Click(EVENT_INTERFACE_READ);
    Select(0);
    Click(EVENT_INTERFACE_IODELETE);
    // One click is enough here; this page asks no question before the folder goes.
    EXPECT_FALSE(fs::exists(alice / "saveA"));
    EXPECT_EQ(Lines(), std::vector<std::string>{ "B" });

    // No save selected: refused
    sound.TakeRefusals();
    Select(5);
    Click(EVENT_INTERFACE_IODELETE);
    EXPECT_EQ(sound.TakeRefusals(), 1);
    EXPECT_TRUE(fs::exists(alice / "saveB"));
}

TEST_F(SavesTest, OnlyAPlayerOfMissionsFreeGamesAndUserLevelsCanSaveAndLoad)
{
    Level("train100", "Basics");
    Level("train101", "Move");
    const struct
    {
        const char* name;
        const char* player;
        bool withSave;
        Phase list;
        bool saveButtons;
        bool loadEnabled;
        // Rows that leave this out get false; only the third sets it, to show that a folder of
        // programs does not count as a save.
        bool programs = false;  // the player's folder holds the folder of its programs
    } cases[] = {
        { "a mission", "Alice", true, PHASE_MISSION, true, true },
        { "a mission, no save yet", "Alice", false, PHASE_MISSION, true, false },
        { "a mission, only the player's programs", "Alice", false, PHASE_MISSION, true, false, true },
        { "an exercise", "Alice", true, PHASE_TRAINER, false, false },
        { "no player", "", false, PHASE_MISSION, false, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Both folders are removed first, since rows share one player. Removing a folder that does
        // not exist is no error.
        fs::remove_all(alice / "save1");
        if (c.withSave)
            Save("save1", "Title text=\"t\"\nMission base=\"scene\" rank=101\n");
        fs::remove_all(alice / "Program");
        if (c.programs)
            Write(alice / "Program" / "prog001.txt", "extern void object::New()\n{\n}\n");
        f.main->SetGamerName(c.player);
        f.main->ChangePhase(c.list);
        // The list page may lack the button, so its state is compared only where it exists. The
        // pause menu below is stricter: there the button's presence is checked as well.
        if (Control(EVENT_INTERFACE_READ) != nullptr)
        {
            EXPECT_EQ(Enabled(EVENT_INTERFACE_READ), c.loadEnabled);
        }
        StartMission(c.list);
        EXPECT_EQ(DialogControl(EVENT_INTERFACE_WRITE) != nullptr, c.saveButtons);
        EXPECT_EQ(DialogControl(EVENT_INTERFACE_READ) != nullptr, c.saveButtons);
        if (c.saveButtons)
        {
            EXPECT_TRUE(DialogControl(EVENT_INTERFACE_WRITE)->TestState(Ui::STATE_ENABLE));
            EXPECT_EQ(DialogControl(EVENT_INTERFACE_READ)->TestState(Ui::STATE_ENABLE), c.loadEnabled);
        }
        // The pause menu is closed before the next row changes the page.
        Click(EVENT_DIALOG_CANCEL);
    }

}

} // namespace
