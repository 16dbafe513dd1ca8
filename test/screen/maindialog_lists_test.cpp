// The mission lists on fixture levels: which chapters and scenes each family offers, their
// titles and summaries, and the player's progress through a game, a win and a command-line start.
#include "menu_fixture.h"

#include "app/app.h"
#include "common/profile.h"
#include "ui/check.h"
#include "ui/edit.h"
#include "ui/list.h"

#include <SDL_keysym.h>

namespace
{

using namespace MenuTest;

/**
 * The build's data set without its levels, for the life of the process: the lists show the
 * fixture's levels alone, whatever missions the game ships.
 */
class DataSetWithoutLevels
{
public:
    // Links each top-level entry of the build data into the temporary folder except "levels". A
    // linked folder brings its whole content, so one level of entries is enough.
    DataSetWithoutLevels()
    {
        // The default-constructed end is the iterator's end value, so an empty data folder makes
        // no link at all.
        for (fs::directory_iterator entry(EngineServices::BUILD_DATA_DIR), end; entry != end; ++entry)
        {
            if (entry->path().filename() != "levels")
                fs::create_directory_symlink(entry->path(), root / entry->path().filename());
        }
        // This is a real, empty folder rather than a link, since a link would bring the shipped
        // missions back into the lists.
        fs::create_directories(root / "levels");
    }
    // remove_all deletes symbolic links without following them, so the build's own data stays in
    // place.
    ~DataSetWithoutLevels() { fs::remove_all(root); }

    // Gives the folder to the fixture's constructor. The reference stays valid after the call
    // because the object behind it is static.
    static const std::string& Path()
    {
        // The folder is built on the first call, shared by the tests of this process, and removed
        // when the process ends.
        static DataSetWithoutLevels data;
        return data.path;
    }

private:
    // This must stay declared before path: members are initialised in declaration order, and path
    // is made from root.
    const fs::path root = UniqueTempDir("data-without-levels");
    const std::string path = root.string();
};

// Sets up small families of levels and one player, then reads the list pages as text. In a level's
// number the hundreds are the chapter and the last two digits the scene, with 00 for the chapter's
// own title: train100 names chapter 1, and train101 is its first scene. Progress is checked both
// in the lists and in the player's .gam files.
class MissionListsTest : public MenuFixture
{
protected:
    MissionListsTest() : MenuFixture(DataSetWithoutLevels::Path()) {}

    // Writes the levels before a test opens a page, because the lists are filled from these files
    // on a phase change.
    void SetUp() override
    {
        MenuFixture::SetUp();
        Level("train100", "Basics");
        // The one exercise with a French title and a summary. The language test needs it beside
        // train102, which is given a single title.
        Level("train101", "Move", "Title.F text=\"Bouger\"\nResume.E text=\"Drive forward.\"\n");
        Level("train102", "Turn");
        Level("train200", "Loops");
        // A level file without a title line, for the text that the list makes up itself.
        Write(levels / "train201.txt", "// no title\n");
        Level("scene100", "Planet one");
        Level("scene101", "Landing");
        Level("scene102", "Crater");
        Level("scene200", "Planet two");
        Level("scene201", "Swamp");
        Level("free100", "Planet one");
        Level("free101", "Free landing");
        Level("free200", "Planet two");
        Level("free201", "Free swamp");
        // Alice is created and named here, so a test that wants no player has to clear the name
        // again.
        alice = Player("Alice");
        f.main->SetGamerName("Alice");
    }

    // Turns a list into one string per line, with " [x]" after a checked one. A missing list gives
    // an empty vector, just as an empty list does, so an empty result does not prove that the
    // control exists.
    std::vector<std::string> Lines(EventType type)
    {
        std::vector<std::string> lines;
        Ui::CList* list = Control<Ui::CList>(type);
        for (int i = 0; list != nullptr && i < list->GetTotal(); ++i)
            lines.push_back(std::string(list->GetItemName(i)) + (list->GetCheck(i) ? " [x]" : ""));
        return lines;
    }

    // Gives the selected line counted from 0. A missing list gives -2, a value that no test here
    // expects, so the comparison fails instead of the test crashing.
    int Selected(EventType type)
    {
        Ui::CList* list = Control<Ui::CList>(type);
        return list != nullptr ? list->GetSelect() : -2;
    }

    // Does what a player's choice does. The line counts from 0, and the page must have the list,
    // since the pointer is used directly.
    void SelectLine(EventType type, int line)
    {
        // SetSelect changes the control alone. The click after it sends the event that lets the
        // page follow, for instance by filling the scene list for a new chapter.
        Control<Ui::CList>(type)->SetSelect(line);
        Click(type);
    }

    //! From the list page: plays the selected mission for \a seconds and wins it
    void PlayAndWin(float seconds = 1.0f)
    {
        // Play goes to the loading phase first, and the two frames after it carry the program on
        // into the game.
        Click(EVENT_INTERFACE_PLAY);
        Frames(2);
        ASSERT_EQ(f.main->GetPhase(), PHASE_SIMULATION);
        // One frame stands for the whole playing time. Its length decides whether a try is
        // counted: the default second is under the ten seconds needed, and 20 seconds is over.
        Frames(1, seconds);
        Click(EVENT_WIN);
        // A fatal assertion leaves this helper alone. The calling test goes on and fails at its
        // own expectations.
        ASSERT_EQ(f.main->GetPhase(), PHASE_WIN);
        Click(EVENT_BUTTON_OK);
    }

    // The player's folder, where each family keeps its progress in a file of its own: train.gam,
    // scene.gam, free.gam and defi.gam.
    fs::path alice;
};

// No win is needed here: both chapters and both scenes are listed for a new player, unlike in the
// missions.
TEST_F(MissionListsTest, ExercisesOfferEveryChapterWithTitlesInThePlayersLanguage)
{
    f.main->ChangePhase(PHASE_TRAINER);
    EXPECT_EQ(Lines(EVENT_INTERFACE_CHAP), (std::vector<std::string>{ "1: Basics", "2: Loops" }));
    EXPECT_EQ(Lines(EVENT_INTERFACE_LIST), (std::vector<std::string>{ "1: Move", "2: Turn" }));
    EXPECT_STREQ(Control<Ui::CEdit>(EVENT_INTERFACE_RESUME)->GetText(), "Drive forward.");
    EXPECT_EQ(Control(EVENT_INTERFACE_SOLUCE), nullptr) << "exercises show no solution";
    EXPECT_EQ(Control(EVENT_INTERFACE_READ), nullptr) << "nor saved games";

    // Lines count from 0, so 1 is the chapter shown as "2: Loops".
    SelectLine(EVENT_INTERFACE_CHAP, 1);
    // The made-up title takes the family's name and the scene's number within its chapter:
    // train201 gives "train" and 1.
    EXPECT_EQ(Lines(EVENT_INTERFACE_LIST), (std::vector<std::string>{ "1: Scene train 1" })) << "no title line";

    // The player's language wins, English stands in
    f.app.SetLanguage(LANGUAGE_FRENCH);
    // Choosing the chapter again fills the scene list anew, now with the French titles.
    SelectLine(EVENT_INTERFACE_CHAP, 0);
    EXPECT_EQ(Lines(EVENT_INTERFACE_LIST), (std::vector<std::string>{ "1: Bouger", "2: Turn" }));
    f.app.SetLanguage(LANGUAGE_ENGLISH);

    // Each family keeps its own selection for as long as the program runs
    SelectLine(EVENT_INTERFACE_LIST, 1);
    // Leaving for another family replaces the page, so the selections found on the way back come
    // from what was kept and not from the old controls.
    f.main->ChangePhase(PHASE_MISSION);
    f.main->ChangePhase(PHASE_TRAINER);
    EXPECT_EQ(Selected(EVENT_INTERFACE_CHAP), 0);
    EXPECT_EQ(Selected(EVENT_INTERFACE_LIST), 1);
}

// Follows one player through two wins. Landing alone opens Crater, and the second win completes
// planet one and so opens planet two in both the missions and the free games.
TEST_F(MissionListsTest, WinningMissionsOpensTheNextOnesAndTheFreeGamesPlanets)
{
    // A new player sees the first mission of the first planet, and its free game alone
    f.main->ChangePhase(PHASE_MISSION);
    EXPECT_EQ(Lines(EVENT_INTERFACE_CHAP), std::vector<std::string>{ "1: Planet one" });
    EXPECT_EQ(Lines(EVENT_INTERFACE_LIST), std::vector<std::string>{ "1: Landing" });
    f.main->ChangePhase(PHASE_FREE);
    EXPECT_EQ(Lines(EVENT_INTERFACE_CHAP), std::vector<std::string>{ "1: Planet one" });

    f.main->ChangePhase(PHASE_MISSION);
    // Wins Landing after one second, too short for a try but enough to open the next scene.
    PlayAndWin();
    EXPECT_EQ(dialog->GetPhase(), PHASE_MISSION);
    EXPECT_EQ(Lines(EVENT_INTERFACE_LIST), (std::vector<std::string>{ "1: Landing [x]", "2: Crater" }));
    EXPECT_EQ(Selected(EVENT_INTERFACE_LIST), 1) << "the selection moved on";
    EXPECT_EQ(Lines(EVENT_INTERFACE_CHAP), std::vector<std::string>{ "1: Planet one" }) << "not complete yet";
    // A win of less than ten seconds is kept, though it counts no try
    EXPECT_NE(Read(alice / "scene.gam").find("Chapter 1: Scene 1: numTry=0 passed=1"), std::string::npos);

    // Plays Crater, the line now selected. 20 seconds is past the limit, so this win also counts
    // as a try.
    PlayAndWin(20.0f);
    EXPECT_EQ(Lines(EVENT_INTERFACE_CHAP), (std::vector<std::string>{ "1: Planet one [x]", "2: Planet two" }));
    EXPECT_EQ(Selected(EVENT_INTERFACE_CHAP), 1);
    EXPECT_EQ(Lines(EVENT_INTERFACE_LIST), std::vector<std::string>{ "1: Swamp" });
    // Scene 0 holds the chapter's own entry. It stands at 2 after the two wins, while the scenes
    // themselves have 0 and 1 tries.
    EXPECT_EQ(Read(alice / "scene.gam"), "CurrentChapter=2 CurrentSel=1\n"
                                         "Chapter 1: Scene 0: numTry=2 passed=1\n"
                                         "Chapter 1: Scene 1: numTry=0 passed=1\n"
                                         "Chapter 1: Scene 2: numTry=1 passed=1\n");

    f.main->ChangePhase(PHASE_FREE);
    // Planet two is open though no free game was played: the free games follow the progress in the
    // missions. Their own lines carry no check mark.
    EXPECT_EQ(Lines(EVENT_INTERFACE_CHAP), (std::vector<std::string>{ "1: Planet one", "2: Planet two" }));
}

// Selections read from a file are brought into the range of the lists as they are now, so a file
// from a larger set of levels still leaves a mission to play.
TEST_F(MissionListsTest, ASelectionPastTheListsEndFallsBackToTheLastLine)
{
    Write(alice / "train.gam", "CurrentChapter=7 CurrentSel=40\n");
    f.main->ChangePhase(PHASE_TRAINER);
    EXPECT_EQ(Selected(EVENT_INTERFACE_CHAP), 1);
    EXPECT_EQ(Selected(EVENT_INTERFACE_LIST), 0);
    EXPECT_TRUE(Enabled(EVENT_INTERFACE_PLAY));

    // Negative selections read as the first line
    Write(alice / "train.gam", "CurrentChapter=-5 CurrentSel=0\n");
    // The phase is the same as before, yet the change reads the file again. The file has to be
    // written first for that reason.
    f.main->ChangePhase(PHASE_TRAINER);
    EXPECT_EQ(Selected(EVENT_INTERFACE_CHAP), 0);
    EXPECT_EQ(Selected(EVENT_INTERFACE_LIST), 0);

    // A family without chapter files has nothing to play
    f.main->ChangePhase(PHASE_DEFI);
    EXPECT_TRUE(Lines(EVENT_INTERFACE_CHAP).empty());
    EXPECT_TRUE(Lines(EVENT_INTERFACE_LIST).empty());
    EXPECT_FALSE(Enabled(EVENT_INTERFACE_PLAY));
    // A click on the disabled button must change nothing, as there is no mission behind it.
    Click(EVENT_INTERFACE_PLAY);
    EXPECT_EQ(f.main->GetPhase(), PHASE_DEFI);
}

// Puts the three cases side by side: a pass after one try, three tries without a pass, and two
// tries without a pass.
TEST_F(MissionListsTest, TheSolutionIsOfferedAfterAWinOrThreeTries)
{
    Level("defi100", "Words");
    Level("defi101", "First");
    Level("defi102", "Second");
    Level("defi103", "Third");
    Write(alice / "defi.gam", "CurrentChapter=1 CurrentSel=1\n"
                              "Chapter 1: Scene 1: numTry=1 passed=1\n"
                              "Chapter 1: Scene 2: numTry=3 passed=0\n"
                              "Chapter 1: Scene 3: numTry=2 passed=0\n");
    f.main->ChangePhase(PHASE_DEFI);
    // One entry per scene in the order of the file: passed, three tries reached, one try short.
    const bool offered[] = { true, true, false };
    for (int scene = 0; scene < 3; ++scene)
    {
        SelectLine(EVENT_INTERFACE_LIST, scene);
        // On this page the box exists for each scene and is shown or hidden. On the exercises page
        // the control is missing altogether.
        EXPECT_EQ(Control(EVENT_INTERFACE_SOLUCE)->TestState(Ui::STATE_VISIBLE), offered[scene]) << scene;
    }
    SelectLine(EVENT_INTERFACE_LIST, 0);
    // The click checks the box for the passed scene, so that the next selection has a set value to
    // clear.
    Click(EVENT_INTERFACE_SOLUCE);
    EXPECT_TRUE(dialog->GetSceneSoluce());
    SelectLine(EVENT_INTERFACE_LIST, 2);
    EXPECT_FALSE(dialog->GetSceneSoluce()) << "a hidden box is unchecked";
}

// The progress file follows the family of the mission itself, not the page that was open when it
// began. Both halves start from the free games to tell the two apart.
TEST_F(MissionListsTest, ProgressGoesToTheFamilyOfTheMissionPlayed)
{
    // Kept as a string so that the file can be compared whole afterwards: a changed selection or
    // an added line would fail too.
    const std::string freeGames = "CurrentChapter=1 CurrentSel=1\nChapter 1: Scene 1: numTry=4 passed=0\n";
    Write(alice / "free.gam", freeGames);
    Write(alice / "scene.gam", "CurrentChapter=1 CurrentSel=1\nChapter 1: Scene 1: numTry=3 passed=1\n");

    // Started from the command line, nothing was read: the win adds to the player's file
    f.main->ChangePhase(PHASE_FREE);
    // Starts chapter 1, scene 2 directly, with no selection on a mission page.
    f.main->LoadSceneOnStart("scene", 102);
    Frames(2);
    ASSERT_EQ(f.main->GetPhase(), PHASE_SIMULATION);
    // 11 seconds is just over the limit of ten, so the try counts.
    Frames(1, 11.0f);
    Click(EVENT_WIN);
    // The three tries of scene 1 are still there, so the old progress was read before the file was
    // written. With scene 2 passed the chapter is complete, and the selection moves to chapter 2.
    EXPECT_EQ(Read(alice / "scene.gam"), "CurrentChapter=2 CurrentSel=1\n"
                                         "Chapter 1: Scene 0: numTry=1 passed=1\n"
                                         "Chapter 1: Scene 1: numTry=3 passed=1\n"
                                         "Chapter 1: Scene 2: numTry=1 passed=1\n");
    EXPECT_EQ(Read(alice / "free.gam"), freeGames) << "the free games' file is left alone";

    // A mission's save loaded from the free games' page counts its try among the missions
    Write(alice / "save1" / "data.sav", "Title text=\"old\"\nMission base=\"scene\" rank=101\n");
    f.main->ChangePhase(PHASE_FREE);
    Click(EVENT_INTERFACE_READ);
    ASSERT_EQ(dialog->GetPhase(), PHASE_READ);
    // No click on the list is needed here: the load button takes the line that is selected.
    Control<Ui::CList>(EVENT_INTERFACE_IOLIST)->SetSelect(0);
    Click(EVENT_INTERFACE_IOREAD);
    Frames(2);
    ASSERT_EQ(f.main->GetPhase(), PHASE_SIMULATION);
    Frames(1, 11.0f);
    // Leaves the game without a win. The try still counts, from 3 to 4, and the earlier pass is
    // kept.
    f.main->ChangePhase(PHASE_RETURN);
    EXPECT_EQ(dialog->GetPhase(), PHASE_FREE) << "back where the save was chosen";
    EXPECT_NE(Read(alice / "scene.gam").find("Chapter 1: Scene 1: numTry=4 passed=1"), std::string::npos);
    EXPECT_EQ(Read(alice / "free.gam"), freeGames);
}

// An empty name must not turn the folder of all players into a player's folder.
TEST_F(MissionListsTest, WithoutAPlayerNoProgressIsWritten)
{
    f.main->SetGamerName("");
    f.main->ChangePhase(PHASE_MISSION);
    // A win of this length would be written with a player, so the missing file is due to the empty
    // name and not to a short game.
    PlayAndWin(20.0f);
    EXPECT_EQ(dialog->GetPhase(), PHASE_MISSION);
    std::vector<std::string> entries;
    // Listing the folder finds a stray file under any name, not just the expected one.
    for (fs::directory_iterator it(savegame), end; it != end; ++it)
        entries.push_back(it->path().filename().string());
    EXPECT_EQ(entries, std::vector<std::string>{ "Alice" }) << "no \"scene.gam\" beside the players";
    EXPECT_FALSE(fs::exists(alice / "scene.gam"));
}

// Both ways into the counter are bounded to 0 through 100: reading the file and setting a value.
// The line for chapter 12 must not disturb the others.
TEST_F(MissionListsTest, TriesAndSelectionsFromTheFileAreHeldToWhatTheListsCount)
{
    Write(alice / "train.gam", "CurrentChapter=1 CurrentSel=1\n"
                               "Chapter 1: Scene 1: numTry=200 passed=0\n"
                               "Chapter 1: Scene 2: numTry=-56 passed=1\n"
                               "Chapter 12: Scene 1: numTry=5 passed=1\n");
    f.main->ChangePhase(PHASE_TRAINER);
    // 200 in the file is held to 100, and -56 becomes 0. Holding the tries leaves the pass of the
    // same line alone.
    EXPECT_EQ(dialog->GetGamerInfoTry(101), 100);
    EXPECT_EQ(dialog->GetGamerInfoTry(102), 0);
    EXPECT_TRUE(dialog->GetGamerInfoPassed(102));
    // 100 + 1 stays at 100, so a counter at its limit does not run over.
    dialog->SetGamerInfoTry(101, dialog->GetGamerInfoTry(101) + 1);
    EXPECT_EQ(dialog->GetGamerInfoTry(101), 100);
    dialog->SetGamerInfoTry(101, -3);
    EXPECT_EQ(dialog->GetGamerInfoTry(101), 0);
}

// User levels have folder names instead of numbers, and a rank counts the folders in sorted order.
// Each part checks what follows from that for titles, paths and ranks.
TEST_F(MissionListsTest, UserLevelsAreTheFoldersOfTheUserFolder)
{
    // Written before a-dunes, so the order found below is that of the names and not of creation.
    Write(root / "user" / "b-canyon" / "00.txt", "Title.E text=\"Canyon\"\n");
    Write(root / "user" / "b-canyon" / "01.txt", "Title.E text=\"Rim\"\n");
    Write(root / "user" / "a-dunes" / "01.txt", "Title.E text=\"Dune\"\n");
    f.main->ChangePhase(PHASE_USER);
    EXPECT_EQ(Lines(EVENT_INTERFACE_CHAP), (std::vector<std::string>{ "a-dunes", "Canyon" }))
        << "no number, the chapter file's title or the folder's name";
    SelectLine(EVENT_INTERFACE_CHAP, 1);
    EXPECT_EQ(Lines(EVENT_INTERFACE_LIST), std::vector<std::string>{ "1: Rim" });

    std::string name;
    // The rank 201 splits into folder 2, b-canyon, and scene 1, the file 01.txt.
    dialog->BuildSceneName(name, "user", 201);
    EXPECT_EQ(name, "user/b-canyon/01.txt");
    dialog->SetSceneRank(201);
    const std::string dir = dialog->GetSceneDir();
    EXPECT_EQ(dir, "b-canyon");
    dialog->SetUserDir("user", 201);
    // "%user%" stands for the folder set just before, and the default folder "textures" is not
    // used for such a path.
    EXPECT_EQ(CProfile::GetInstancePointer()->GetUserBasedPath("%user%/x.png", "textures"), "user/b-canyon/x.png");

    // Ranks beyond the levels name no file; below chapter 1 no level
    const int outside[] = { 301, 1001, 99, -101 };
    for (int rank : outside)
    {
        dialog->BuildSceneName(name, "user", rank);
        // The name still holds a path from the call above, so it has to be emptied and not just
        // left alone.
        EXPECT_EQ(name, "") << rank;
        dialog->SetSceneRank(rank);
        EXPECT_EQ(dialog->GetSceneDir(), "") << rank;
    }
    EXPECT_NE(f.LogText().find("No user level for the rank 301"), std::string::npos);

    // A level added shifts the ranks when the page reads the list again; the folder taken
    // before is still the name it was.
    Write(root / "user" / "a-basin" / "01.txt", "Title.E text=\"Basin\"\n");
    // Sorted, the folders are now a-basin, a-dunes and b-canyon, so rank 201 moves from b-canyon
    // to a-dunes.
    f.main->ChangePhase(PHASE_USER);
    dialog->SetSceneRank(201);
    EXPECT_EQ(dialog->GetSceneDir(), "a-dunes");
    EXPECT_EQ(dir, "b-canyon");
}

// No page is opened here before the name is built, so the folder list has to be read on demand.
TEST_F(MissionListsTest, AUserLevelStartedFromTheCommandLineFindsItsFolder)
{
    Write(root / "user" / "canyon" / "01.txt", "Title.E text=\"Rim\"\n");
    f.main->LoadSceneOnStart("user", 101);
    std::string name;
    // Name and rank come from the dialog itself, which shows that the start request was stored
    // there. Rank 101 is the first scene of the single folder.
    dialog->BuildSceneName(name, dialog->GetSceneName(), dialog->GetSceneRank());
    EXPECT_EQ(name, "user/canyon/01.txt") << "the list is read though no user page was shown";
}

} // namespace
