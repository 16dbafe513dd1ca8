// A mission of the campaign played through the menus as a player plays it, by posted events on
// the game's own data set: its list, the instructions it opens, the robot selected on the
// shortcut bar, the editor opened from its panel, the program's body typed into the new
// program's skeleton, the editor closed, the program started, and fixed frames until the win.
#include "object/brain.h"
#include "object/object.h"
#include "screen/maindialog.h"
#include "ui/edit.h"
#include "ui/list.h"

#include "menu_play_fixture.h"

#include <SDL_keysym.h>

#include <string>

namespace
{

using MenuTest::MenuPlayFixture;

//! What a player types into the skeleton the editor gives a new program of the first mission,
//! line by line: the editor keeps each line's indentation after a return
const char* const TYPED_BODY[] = {
    "point cube;",   "cube.x = 15;",  "cube.y = -45;", "point store;", "store.x = -20;",
    "store.y = -30;", "goto(cube);",   "grab();",       "goto(store);", "drop();",
};

//! Game seconds the grabber needs with room to spare: it wins in under 20
const int FRAME_LIMIT = 120 * 30;

class CampaignMenuTest : public MenuPlayFixture
{
protected:
    //! Each character as the keyboard gives it; a return at every line's end
    void Type(const std::string& line)
    {
        for (char c : line)
            Key(c, c);
        Key(SDLK_RETURN, '\r');
    }

    CObject* Selected() { return f.main->GetSelect(); }
};

TEST_F(CampaignMenuTest, TheFirstMissionFromItsListToTheWin)
{
    Player("Ada");
    f.main->SetGamerName("Ada");
    f.main->ChangePhase(PHASE_MISSION);
    auto* scenes = Control<Ui::CList>(EVENT_INTERFACE_LIST);
    ASSERT_NE(scenes, nullptr);
    ASSERT_EQ(scenes->GetTotal(), 1) << "missions open one at a time";
    EXPECT_EQ(std::string(scenes->GetItemName(0)), "1: The first cube");
    // The instructions come first; the player reads them and puts the SatCom on standby.
    StartAndReadInstructions();
    if (HasFatalFailure())
        return;
    ASSERT_NE(Selected(), nullptr);
    EXPECT_EQ(Selected()->GetType(), OBJECT_ME);

    // The grabber from the shortcut bar: its button follows the mode button and the astronaut's.
    for (int rank = 1; rank < 10 && Selected()->GetType() != OBJECT_WHEELEDGRABBER; ++rank)
        Click(static_cast<EventType>(EVENT_OBJECT_SHORTCUT00 + rank));
    ASSERT_EQ(Selected()->GetType(), OBJECT_WHEELEDGRABBER);
    CObject* grabber = Selected();

    // The editor opens on a new program named as the mission names them, the caret in its body.
    Click(EVENT_OBJECT_PROGEDIT);
    auto* editor = static_cast<Ui::CWindow*>(f.main->GetInterface()->SearchControl(EVENT_WINDOW3));
    ASSERT_NE(editor, nullptr);
    auto* edit = dynamic_cast<Ui::CEdit*>(editor->SearchControl(EVENT_STUDIO_EDIT));
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(std::string(edit->GetText()).rfind("extern void object::Carry()", 0), 0u) << edit->GetText();
    for (const char* line : TYPED_BODY)
        Type(line);
    Click(EVENT_STUDIO_OK);
    ASSERT_EQ(f.main->GetInterface()->SearchControl(EVENT_WINDOW3), nullptr) << "the program compiles";
    ASSERT_TRUE(grabber->GetBrain()->GetCompile(0));

    Click(EVENT_OBJECT_PROGRUN);  // the panel's run button
    EXPECT_TRUE(grabber->GetBrain()->IsProgram());
    int frames = 0;
    for (; frames < FRAME_LIMIT && f.main->GetPhase() == PHASE_SIMULATION; ++frames)
        Frames(1, PLAY_FRAME_TIME);
    ASSERT_EQ(f.main->GetPhase(), PHASE_WIN) << "after " << frames << " frames";

    // The win is kept in the player's progress, and the next mission opens in the list.
    EXPECT_NE(Read(savegame / "Ada" / "scene.gam").find("Chapter 1: Scene 1: numTry=1 passed=1"), std::string::npos)
        << Read(savegame / "Ada" / "scene.gam");
    Click(EVENT_BUTTON_OK);
    ASSERT_EQ(f.main->GetMainDialog()->GetPhase(), PHASE_MISSION);
    scenes = Control<Ui::CList>(EVENT_INTERFACE_LIST);
    ASSERT_NE(scenes, nullptr);
    ASSERT_EQ(scenes->GetTotal(), 2);
    EXPECT_TRUE(scenes->GetCheck(0)) << "the first mission is ticked as won";
    EXPECT_EQ(std::string(scenes->GetItemName(1)), "2: Ore for the converter");
    EXPECT_EQ(scenes->GetSelect(), 1) << "the next mission is the one to play";
}

} // namespace
