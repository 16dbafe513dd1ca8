// The menu pages of each phase, the start-up screens, the credits and the ways between the pages.
#include "menu_fixture.h"

#include "graphics/engine/engine.h"
#include "ui/button.h"
#include "ui/edit.h"
#include "ui/list.h"

#include <SDL_keysym.h>

namespace
{

using namespace MenuTest;

class MenuPagesTest : public MenuFixture
{
protected:
    // The engine gives the background back through its parameters. The colours and the full flag
    // are required by the call and then dropped; an empty name means no picture.
    std::string Background()
    {
        std::string name;
        Gfx::Color up, down, cloudUp, cloudDown;
        bool full = false;
        f.engine.GetBackground(name, up, down, cloudUp, cloudDown, full);
        return name;
    }

    // Looks for the label in the whole interface and compares its exact text, so a new version
    // text has to be entered here as well. A missing label counts as not shown.
    bool VersionShown()
    {
        Ui::CControl* label = f.main->GetInterface()->SearchControl(EVENT_LABEL1);
        return label != nullptr && label->GetName() == "0.1.3-alpha";
    }
};

// One program runs through the whole table, so each page also has to replace the one before it.
TEST_F(MenuPagesTest, EachPhaseShowsItsPage)
{
    Player("Alice");
    f.main->SetGamerName("Alice");
    const struct
    {
        Phase phase;
        const char* title;        // "" for the frameless pages
        // The icon of the page's window, or -1 for the pages without a frame.
        int frame;
        const char* background;
        bool version;
        // The controls that must be present. Others on the page are not reported, so this is no
        // full list of its contents.
        std::vector<EventType> controls;
    } cases[] = {
        { PHASE_MAINMENU, "MORVANE: Ulmar Edition", 10, "interface.png", true,
          { EVENT_INTERFACE_MISSION, EVENT_INTERFACE_FREE, EVENT_INTERFACE_TRAINER, EVENT_INTERFACE_DEFI,
            EVENT_INTERFACE_SETUP, EVENT_INTERFACE_NAME, EVENT_INTERFACE_QUIT } },
        { PHASE_NAME, "Player's name", 12, "interface.png", true,
          { EVENT_INTERFACE_NEDIT, EVENT_INTERFACE_NOK, EVENT_INTERFACE_PERSO, EVENT_INTERFACE_NLIST,
            EVENT_INTERFACE_NDELETE, EVENT_INTERFACE_NCANCEL } },
        { PHASE_TRAINER, "Programming exercises", 12, "interface.png", true,
          { EVENT_INTERFACE_CHAP, EVENT_INTERFACE_LIST, EVENT_INTERFACE_RESUME, EVENT_INTERFACE_PLAY,
            EVENT_INTERFACE_BACK } },
        { PHASE_DEFI, "Challenges", 12, "interface.png", true, { EVENT_INTERFACE_SOLUCE, EVENT_INTERFACE_PLAY } },
        { PHASE_MISSION, "Missions", 12, "interface.png", true,
          { EVENT_INTERFACE_SOLUCE, EVENT_INTERFACE_PLAY, EVENT_INTERFACE_READ } },
        { PHASE_FREE, "Free game", 12, "interface.png", true, { EVENT_INTERFACE_PLAY, EVENT_INTERFACE_READ } },
        { PHASE_USER, "User levels", 12, "interface.png", true, { EVENT_INTERFACE_SOLUCE, EVENT_INTERFACE_READ } },
        { PHASE_SETUPg, "Options", 12, "interface.png", true,
          { EVENT_INTERFACE_SETUPd, EVENT_INTERFACE_SETUPg, EVENT_INTERFACE_SETUPp, EVENT_INTERFACE_SETUPc,
            EVENT_INTERFACE_SETUPs, EVENT_INTERFACE_BACK } },
        { PHASE_READ, "Load a saved mission", 14, "interface.png", true,
          { EVENT_INTERFACE_IOLIST, EVENT_INTERFACE_IOREAD, EVENT_INTERFACE_IODELETE, EVENT_INTERFACE_IOIMAGE } },
        { PHASE_WRITE, "Save the current mission", 13, "", false,
          { EVENT_INTERFACE_IONAME, EVENT_INTERFACE_IOLIST, EVENT_INTERFACE_IOWRITE, EVENT_INTERFACE_IOIMAGE } },
        { PHASE_LOADING, " ", 10, "interface.png", true, {} },
        { PHASE_SPLASH1, "", -1, "vrk.png", false, {} },
        { PHASE_SPLASH2, "", -1, "morvane.png", false, {} },
        { PHASE_SPLASH3, "", -1, "tesk.png", false, {} },
        { PHASE_GENERIC, "", -1, "generico.png", false, { EVENT_EDIT1, EVENT_INTERFACE_ABORT } },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.phase);
        f.main->ChangePhase(c.phase);
        EXPECT_EQ(dialog->GetPhase(), c.phase);
        // A missing page ends the test here, since the next lines use the pointer.
        ASSERT_NE(Page(), nullptr);
        EXPECT_EQ(Page()->GetName(), c.title);
        EXPECT_EQ(Page()->GetIcon(), c.frame);
        EXPECT_EQ(Background(), c.background);
        // Checked in both directions: the label must also be gone on the start-up screens, the
        // credits and the save page.
        EXPECT_EQ(VersionShown(), c.version);
        for (EventType control : c.controls)
            EXPECT_NE(Control(control), nullptr) << control;
    }

    // The game has no page
    f.main->ChangePhase(PHASE_SIMULATION);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_EQ(dialog->GetPhase(), PHASE_SIMULATION);
}

// Pressing Play records the family to return to. Without a mission started there is a fixed
// answer, the exercises.
TEST_F(MenuPagesTest, PhaseReturnShowsTheListTheMissionCameFrom)
{
    f.main->ChangePhase(PHASE_RETURN);
    EXPECT_EQ(dialog->GetPhase(), PHASE_TRAINER) << "the exercises, before any mission was started";

    Level("scene100", "Planet");
    Level("scene101", "Landing");
    f.main->ChangePhase(PHASE_MISSION);
    // No frame follows the click, so the mission is still loading when the phase changes. The list
    // to return to is known by then.
    Click(EVENT_INTERFACE_PLAY);
    EXPECT_EQ(f.main->GetPhase(), PHASE_LOADING);
    f.main->ChangePhase(PHASE_RETURN);
    EXPECT_EQ(dialog->GetPhase(), PHASE_MISSION);
}

TEST_F(MenuPagesTest, TheStartUpScreensFollowEachOtherThenAskForTheName)
{
    f.main->ChangePhase(PHASE_SPLASH1);
    // 149 frames of 0.02 seconds make 2.98 seconds, just under the limit of 3.
    Frames(149, 0.02f);
    EXPECT_EQ(dialog->GetPhase(), PHASE_SPLASH1);
    // Two frames more give 3.02 seconds. One alone would land on 3.00, where rounding could decide
    // the result.
    Frames(2, 0.02f);
    EXPECT_EQ(dialog->GetPhase(), PHASE_SPLASH2) << "after 3 seconds";
    EXPECT_EQ(Background(), "morvane.png");

    // A key or a click moves on at once; the next screen's time starts from 0
    Key(SDLK_SPACE, ' ');
    EXPECT_EQ(dialog->GetPhase(), PHASE_SPLASH3);
    // 2 seconds on this screen are below its own limit. Added to the time of the first screen they
    // would be past it, so a clock that was not reset would show here.
    Frames(100, 0.02f);
    EXPECT_EQ(dialog->GetPhase(), PHASE_SPLASH3);
    // The start-up screens have no control to click, so the mouse event is built by hand, in the
    // middle of the screen.
    Event click(EVENT_MOUSE_BUTTON_DOWN);
    click.mouseButton.button = Ui::MOUSE_BUTTON_LEFT;
    click.mousePos = Math::Point(0.5f, 0.5f);
    Send(click);
    EXPECT_EQ(dialog->GetPhase(), PHASE_NAME);
    EXPECT_NE(Control(EVENT_INTERFACE_NEDIT), nullptr);
}

// The fixture's sound records each piece that is started and lets the test say whether one is
// playing.
TEST_F(MenuPagesTest, TheMenusPlayTheirMusicButNeverOverAGame)
{
    f.main->ChangePhase(PHASE_MAINMENU);
    ASSERT_EQ(sound.music, std::vector<std::string>{ "Intro1.ogg once" });
    // The menu looks at the music as frames pass, so a few of them must add no second entry.
    Frames(3);
    EXPECT_EQ(sound.music.size(), 1u) << "never started again while it plays";
    f.main->ChangePhase(PHASE_MISSION);
    EXPECT_EQ(sound.music.size(), 1u) << "nor by another page";
    sound.playing = false;  // the first piece has ended
    // With the first piece over, one frame is enough to start the second, which then repeats.
    Frames(1);
    EXPECT_EQ(sound.music.back(), "Intro2.ogg repeat");

    sound.music.clear();
    // Silence is the state in which a menu page would start a piece. Without it the empty record
    // at the end would prove nothing.
    sound.playing = false;
    f.main->ChangePhase(PHASE_SIMULATION);
    // Changing the dialog alone lays the page over the game and leaves f.main in the simulation.
    dialog->ChangePhase(PHASE_WRITEs);
    Frames(3);
    dialog->ChangePhase(PHASE_SETUPgs);
    Frames(3);
    EXPECT_TRUE(sound.music.empty());
}

// Each button must move both the program and the page. Quit leads to the credits first and does
// not end the program itself.
TEST_F(MenuPagesTest, TheMainMenuLeadsToEveryPage)
{
    const struct
    {
        EventType button;
        Phase page;
    } cases[] = {
        { EVENT_INTERFACE_TRAINER, PHASE_TRAINER }, { EVENT_INTERFACE_DEFI, PHASE_DEFI },
        { EVENT_INTERFACE_MISSION, PHASE_MISSION }, { EVENT_INTERFACE_FREE, PHASE_FREE },
        { EVENT_INTERFACE_USER, PHASE_USER },       { EVENT_INTERFACE_TEEN, PHASE_TEEN },
        { EVENT_INTERFACE_NAME, PHASE_NAME },       { EVENT_INTERFACE_SETUP, PHASE_SETUPg },
        { EVENT_INTERFACE_QUIT, PHASE_GENERIC },
    };
    for (const auto& c : cases)
    {
        // Back to the menu for each case, because the click before has replaced the page that
        // holds the buttons.
        f.main->ChangePhase(PHASE_MAINMENU);
        Click(c.button);
        EXPECT_EQ(f.main->GetPhase(), c.page) << c.button;
        EXPECT_EQ(dialog->GetPhase(), c.page) << c.button;
    }

    // The settings page last shown is the one the menu opens next
    f.main->ChangePhase(PHASE_SETUPg);
    // Choosing another tab is a phase of its own, and it is what the menu's button remembers.
    Click(EVENT_INTERFACE_SETUPs);
    EXPECT_EQ(f.main->GetPhase(), PHASE_SETUPs);
    Click(EVENT_INTERFACE_BACK);
    EXPECT_EQ(f.main->GetPhase(), PHASE_MAINMENU);
    Click(EVENT_INTERFACE_SETUP);
    EXPECT_EQ(f.main->GetPhase(), PHASE_SETUPs);
}

// Escape is tried first, while the quit flag is still unset, and the ending key last.
TEST_F(MenuPagesTest, TheCreditsEndTheGameOrGoBackToTheMenu)
{
    f.main->ChangePhase(PHASE_GENERIC);
    Ui::CEdit* credits = Control<Ui::CEdit>(EVENT_EDIT1);
    ASSERT_NE(credits, nullptr);
    EXPECT_GT(credits->GetTextLength(), 0) << "the credits of the help folder";

    Key(SDLK_ESCAPE);
    EXPECT_EQ(dialog->GetPhase(), PHASE_MAINMENU);
    EXPECT_FALSE(quit);

    f.main->ChangePhase(PHASE_GENERIC);
    Key(SDLK_a, 'a');
    EXPECT_TRUE(quit) << "any other key ends the program";
}

// The settings have a second set of phases for use over a game, such as PHASE_SETUPgs for
// PHASE_SETUPg. The test goes from the pause dialog through a tab and back to the game.
TEST_F(MenuPagesTest, SettingsOpenedOverAGameStayOverIt)
{
    f.main->ChangePhase(PHASE_SIMULATION);
    // Opens the pause dialog, whose settings button is clicked next.
    dialog->StartAbort();
    Click(EVENT_INTERFACE_SETUP);
    EXPECT_EQ(dialog->GetPhase(), PHASE_SETUPgs);
    EXPECT_EQ(f.main->GetPhase(), PHASE_SIMULATION) << "the game is not torn down";
    // The pause dialog has to close as the page opens, or it would still be there after Escape.
    EXPECT_FALSE(dialog->IsDialog());

    Click(EVENT_INTERFACE_SETUPc);
    // The tab sends the same event as in the menu. The page in front decides that the variant over
    // the game is opened.
    EXPECT_EQ(dialog->GetPhase(), PHASE_SETUPcs) << "the tabs keep the page over the game";
    Ui::CControl* controls = Control(EVENT_INTERFACE_SETUPc);
    ASSERT_NE(controls, nullptr);
    EXPECT_TRUE(controls->TestState(Ui::STATE_CHECK));

    // Escape closes the page and nothing else: the game goes on without the pause menu
    Key(SDLK_ESCAPE);
    EXPECT_EQ(dialog->GetPhase(), PHASE_SIMULATION);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_FALSE(dialog->IsDialog());
    EXPECT_FALSE(CPauseManager::GetInstancePointer()->GetPause());

    // The menu's settings open on the page last shown, in its menu variant
    f.main->ChangePhase(PHASE_MAINMENU);
    // The page last shown was PHASE_SETUPcs. The menu opens PHASE_SETUPc, so the tab is remembered
    // apart from its variant.
    Click(EVENT_INTERFACE_SETUP);
    EXPECT_EQ(f.main->GetPhase(), PHASE_SETUPc);
}

} // namespace
