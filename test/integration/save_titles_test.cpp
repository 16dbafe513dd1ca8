// The title the save page proposes for a game of each family of the game's own data set: the
// date, the summary of the mission's chapter and the mission's number, whole in the title field.
#include "ui/edit.h"
#include "ui/list.h"

#include "screen/menu_play_fixture.h"

#include <algorithm>
#include <string>

namespace
{

using MenuTest::MenuPlayFixture;

class SaveTitlesTest : public MenuPlayFixture
{
protected:
    void SetUp() override
    {
        MenuPlayFixture::SetUp();
        if (HasFatalFailure())
            return;
        // A player who has won the first planet and the second planet's first mission: the
        // lists open the second chapters, the free game's too.
        const std::string progress = "CurrentChapter=1 CurrentSel=1\n"
                                     "Chapter 1: Scene 0: numTry=3 passed=1\n"
                                     "Chapter 1: Scene 1: numTry=1 passed=1\n"
                                     "Chapter 1: Scene 2: numTry=1 passed=1\n"
                                     "Chapter 1: Scene 3: numTry=1 passed=1\n"
                                     "Chapter 2: Scene 1: numTry=1 passed=1\n";
        Write(Player("Ada") / "scene.gam", progress);
        f.main->SetGamerName("Ada");
    }

    void SelectLine(EventType list, int line)
    {
        Control<Ui::CList>(list)->SetSelect(line);
        Click(list);
    }

    //! The title field of the page shown, after the date it begins with ("YYMMDDhhmm")
    std::string TitleAfterDate()
    {
        auto* field = Control<Ui::CEdit>(EVENT_INTERFACE_IONAME);
        if (field == nullptr)
            return "no title field";
        const std::string title = field->GetText();
        const std::size_t digits = title.find_first_not_of("0123456789");
        EXPECT_EQ(digits, 10u) << "the date comes first: " << title;
        return title.substr(std::min(digits, title.size()));
    }
};

TEST_F(SaveTitlesTest, TheSavePageNamesTheMissionOfEveryFamily)
{
    const struct
    {
        Phase list;
        int chapter;  // lines of the lists, from 0
        int scene;
        bool pauseMenuSaves;  // a game of the family has Save in its pause menu
        const char* title;    // after the date
    } cases[] = {
        { PHASE_MISSION, 0, 1, true, " - First planet 2" },
        { PHASE_MISSION, 1, 0, true, " - Cold planet 1" },
        { PHASE_FREE, 0, 0, true, " - Free: first planet 1" },
        { PHASE_FREE, 1, 0, true, " - Free: cold planet 1" },
        // No save in an exercise or a challenge, but the page would name them too
        { PHASE_TRAINER, 0, 2, false, " - First programs 3" },
        { PHASE_TRAINER, 1, 0, false, " - Looking around 1" },
        { PHASE_DEFI, 0, 1, false, " - Word puzzles 2" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.title);
        f.main->ChangePhase(c.list);
        SelectLine(EVENT_INTERFACE_CHAP, c.chapter);
        SelectLine(EVENT_INTERFACE_LIST, c.scene);
        if (!c.pauseMenuSaves)
        {
            f.main->ChangePhase(PHASE_WRITE);
            EXPECT_EQ(TitleAfterDate(), c.title);
            continue;
        }
        // As the player comes to it: the game, its pause menu, its Save button
        Click(EVENT_INTERFACE_PLAY);
        Frames(2, PLAY_FRAME_TIME);
        ASSERT_EQ(f.main->GetPhase(), PHASE_SIMULATION);
        if (f.main->GetInfoLock())
            Click(EVENT_OBJECT_INFOOK);
        dialog->StartAbort();
        ASSERT_NE(DialogControl(EVENT_INTERFACE_WRITE), nullptr);
        Click(EVENT_INTERFACE_WRITE);
        ASSERT_EQ(dialog->GetPhase(), PHASE_WRITEs);
        EXPECT_EQ(TitleAfterDate(), c.title);
        Click(EVENT_INTERFACE_BACK);
        dialog->StartAbort();
        Click(EVENT_DIALOG_OK);  // Abort: back to the list
        ASSERT_EQ(dialog->GetPhase(), c.list);
    }
}

} // namespace
