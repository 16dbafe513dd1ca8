// The first exercise played through the menus as a player plays it, by posted events on the
// game's own data set: its chapter and list, the instructions it opens, the practice robot, the
// editor opened from its panel, the solution pasted over the new program's skeleton, the editor
// closed, the program started, and fixed frames until the win.
#include "common/clipboard.h"
#include "object/brain.h"
#include "object/object.h"
#include "ui/edit.h"
#include "ui/list.h"

#include "menu_play_fixture.h"

#include <SDL_keysym.h>

#include <fstream>
#include <iterator>
#include <string>

namespace
{

using MenuTest::MenuPlayFixture;

//! Game seconds the practice robot needs with room to spare: it wins in under 10
const int FRAME_LIMIT = 60 * 30;

class ExerciseMenuTest : public MenuPlayFixture
{
protected:
    //! A key pressed with Ctrl held, as the editor's shortcuts take it
    void CtrlKey(int key)
    {
        Event event(EVENT_KEY_DOWN);
        event.key.key = key;
        event.kmodState = KMOD_LCTRL;
        Send(event);
    }
};

TEST_F(ExerciseMenuTest, TheFirstExerciseFromItsListToTheWin)
{
    Player("Ada");
    f.main->SetGamerName("Ada");
    f.main->ChangePhase(PHASE_TRAINER);
    auto* chapters = Control<Ui::CList>(EVENT_INTERFACE_CHAP);
    auto* scenes = Control<Ui::CList>(EVENT_INTERFACE_LIST);
    ASSERT_NE(chapters, nullptr);
    ASSERT_NE(scenes, nullptr);
    EXPECT_EQ(std::string(chapters->GetItemName(0)), "1: First programs");
    ASSERT_EQ(scenes->GetTotal(), 5) << "every exercise of the chapter is open";
    EXPECT_EQ(std::string(scenes->GetItemName(0)), "1: Move and turn");
    EXPECT_EQ(std::string(scenes->GetItemName(4)), "5: Functions with parameters");
    // The instructions come first; closing them gives the practice robot back its selection.
    StartAndReadInstructions();
    if (HasFatalFailure())
        return;
    CObject* robot = f.main->GetSelect();
    ASSERT_NE(robot, nullptr);
    ASSERT_EQ(robot->GetType(), OBJECT_PRACTICEBOT);

    // The editor opens on a new program named as the exercise names them; the player replaces
    // it with a program copied from elsewhere.
    Click(EVENT_OBJECT_PROGEDIT);
    auto* editor = static_cast<Ui::CWindow*>(f.main->GetInterface()->SearchControl(EVENT_WINDOW3));
    ASSERT_NE(editor, nullptr);
    auto* edit = dynamic_cast<Ui::CEdit*>(editor->SearchControl(EVENT_STUDIO_EDIT));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(std::string(edit->GetText()).rfind("extern void object::Drive()", 0), 0u) << edit->GetText();
    std::ifstream in(MORVANE_TEST_SOURCE_DIR "/test/integration/solutions/train101.txt", std::ios::binary);
    const std::string solution((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(solution.empty());
    ASSERT_TRUE(widgetSetClipboardText(solution.c_str()));
    CtrlKey(SDLK_a);
    CtrlKey(SDLK_v);
    EXPECT_NE(std::string(edit->GetText()).find("move(20);"), std::string::npos) << edit->GetText();
    Click(EVENT_STUDIO_OK);
    ASSERT_EQ(f.main->GetInterface()->SearchControl(EVENT_WINDOW3), nullptr) << "the program compiles";
    ASSERT_TRUE(robot->GetBrain()->GetCompile(0));

    // The editor's own start event is the editor's: with the editor closed, the panel's run
    // button starts the program.
    Click(EVENT_OBJECT_PROGRUN);
    EXPECT_TRUE(robot->GetBrain()->IsProgram());
    int frames = 0;
    for (; frames < FRAME_LIMIT && f.main->GetPhase() == PHASE_SIMULATION; ++frames)
        Frames(1, PLAY_FRAME_TIME);
    ASSERT_EQ(f.main->GetPhase(), PHASE_WIN) << "after " << frames << " frames";

    // The win is kept in the player's progress of the exercises: won in under 10 s, it counts no
    // try, but it is passed all the same.
    EXPECT_NE(Read(savegame / "Ada" / "train.gam").find("Chapter 1: Scene 1: numTry=0 passed=1"), std::string::npos)
        << Read(savegame / "Ada" / "train.gam");
}

} // namespace
