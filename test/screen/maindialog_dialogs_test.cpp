// The modal dialogs: the pause menu over a game, what opening and closing one restores, its
// opening and fire border, and the quit question.
#include "menu_fixture.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "ui/button.h"

#include <SDL_keysym.h>

namespace
{

using namespace MenuTest;

// Every test starts inside a running exercise, reached through the menus, so the dialogs have a
// game to pause and a list to go back to.
class DialogsTest : public MenuFixture
{
protected:
    void SetUp() override
    {
        MenuFixture::SetUp();
        // The first file describes the chapter, the second its one exercise; both must exist
        // before the list page is opened.
        Level("train100", "Basics");
        Level("train101", "Move");
        f.main->ChangePhase(PHASE_TRAINER);
        Click(EVENT_INTERFACE_PLAY);
        // The click just starts the loading; these frames bring the game to the simulation.
        Frames(2);
        ASSERT_EQ(f.main->GetPhase(), PHASE_SIMULATION);
    }

    CPauseManager* Pause() { return CPauseManager::GetInstancePointer(); }

    //! Interface-sheet particles drawn now
    int Sparks()
    {
        // Earlier drawing is forgotten first, so the primitives counted are those of this one
        // call.
        f.device.ClearCalls();
        f.engine.GetParticle()->DrawParticle(Gfx::PARTICLE_SHEET_INTERFACE);
        return static_cast<int>(f.device.GetDrawnPrimitives().size());
    }
};

TEST_F(DialogsTest, ThePauseMenuOfAnExerciseAndItsButtons)
{
    Key(SDLK_ESCAPE);
    ASSERT_TRUE(dialog->IsDialog());
    EXPECT_EQ(Dialog()->GetName(), "MORVANE");
    EXPECT_EQ(DialogControl(EVENT_DIALOG_CANCEL)->GetName(), "Continue");
    EXPECT_EQ(DialogControl(EVENT_DIALOG_OK)->GetName(), "Abort");
    EXPECT_TRUE(DialogControl(EVENT_DIALOG_OK)->TestState(Ui::STATE_WARNING));
    EXPECT_NE(DialogControl(EVENT_INTERFACE_SETUP), nullptr);
    EXPECT_NE(DialogControl(EVENT_INTERFACE_AGAIN), nullptr);
    EXPECT_EQ(DialogControl(EVENT_INTERFACE_WRITE), nullptr) << "exercises are not saved";
    EXPECT_EQ(Pause()->GetPauseType(), PAUSE_DIALOG);
    EXPECT_EQ(f.main->GetCamera()->GetType(), Gfx::CAM_TYPE_DIALOG);
    EXPECT_TRUE(sound.muted);

    // Escape continues; a second Escape opens the menu again and Return aborts the mission
    Key(SDLK_ESCAPE);
    EXPECT_FALSE(dialog->IsDialog());
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(f.main->GetPhase(), PHASE_SIMULATION);
    Key(SDLK_ESCAPE);
    Key(SDLK_RETURN);
    EXPECT_FALSE(dialog->IsDialog());
    EXPECT_EQ(dialog->GetPhase(), PHASE_TRAINER) << "back to the list the mission came from";

    // Restart from the pause menu loads the mission again
    Click(EVENT_INTERFACE_PLAY);
    Frames(2);
    Key(SDLK_ESCAPE);
    Click(EVENT_INTERFACE_AGAIN);
    // No frame has run since the click, so the game is still in the loading phase and not yet back
    // in the simulation.
    EXPECT_EQ(f.main->GetPhase(), PHASE_LOADING);
}

TEST_F(DialogsTest, ClosingADialogRestoresThePauseAndCameraThatWere)
{
    // A pause and a camera type are set beforehand, so that restoring them can be told from merely
    // clearing the dialog's own.
    f.main->ChangePause(PAUSE_USER);
    f.main->GetCamera()->SetType(Gfx::CAM_TYPE_BACK);
    Ui::CButton* quit = f.main->GetInterface()->CreateButton(Math::Point(0.9f, 0.9f), Math::Point(0.05f, 0.05f), 0,
                                                            EVENT_BUTTON_QUIT);
    Ui::CWindow* panel = f.main->GetInterface()->CreateWindows(Math::Point(0, 0), Math::Point(0.3f, 0.3f), 0,
                                                               EVENT_WINDOW0);
    dialog->StartAbort();
    EXPECT_FALSE(quit->TestState(Ui::STATE_VISIBLE)) << "hidden while the dialog is open";
    // The two are treated differently: the quit button disappears, while the window is just
    // disabled.
    EXPECT_FALSE(panel->TestState(Ui::STATE_ENABLE));

    Click(EVENT_DIALOG_CANCEL);
    EXPECT_EQ(Pause()->GetPauseType(), PAUSE_USER);
    EXPECT_EQ(f.main->GetCamera()->GetType(), Gfx::CAM_TYPE_BACK);
    EXPECT_TRUE(quit->TestState(Ui::STATE_VISIBLE));
    EXPECT_TRUE(panel->TestState(Ui::STATE_ENABLE));
}

TEST_F(DialogsTest, TheWindowOpensWithABounceAndAFireBorder)
{
    dialog->StartAbort();
    // Read before any frame has run, while the window still has its full size; the opening then
    // changes GetDim.
    const float full = Dialog()->GetDim().x;
    // The width reaches its full size at 0.15 s, shrinks to 0.6 of it at 0.325 s and is full again
    // at 0.5 s.
    const struct
    {
        float time;     // since the dialog opened
        float width;    // of the full width
    } cases[] = {
        { 0.075f, 0.5f },
        { 0.15f, 1.0f },
        { 0.325f, 0.6f },
        { 0.5f, 1.0f },
    };
    float clock = 0.0f;
    for (const auto& c : cases)
    {
        // The times count from the opening, so each step is the difference to the case before:
        // 0.325 - 0.15 = 0.175 s for the third.
        Frames(1, c.time - clock);
        clock = c.time;
        EXPECT_NEAR(Dialog()->GetDim().x / full, c.width, 0.01f) << c.time;
        // The position is the left edge, so half the width is added to find the centre, which must
        // stay at 0.5 at every size.
        EXPECT_NEAR(Dialog()->GetPos().x + Dialog()->GetDim().x / 2.0f, 0.5f, 1e-4f) << "around its centre";
    }
    EXPECT_GT(Sparks(), 0);

    // Without the glints no fire; a question has none either
    Click(EVENT_DIALOG_CANCEL);
    // Fire left over from the first dialog would otherwise be counted against the second.
    f.engine.GetParticle()->FlushParticle();
    dialog->SetGlint(false);
    dialog->StartAbort();
    Frames(10);
    EXPECT_EQ(Sparks(), 0);
    Click(EVENT_DIALOG_CANCEL);
    // With the glints on again, the missing fire can come just from the kind of dialog.
    dialog->SetGlint(true);
    dialog->StartDeleteObject();
    Frames(10);
    EXPECT_EQ(Sparks(), 0);
    EXPECT_EQ(DialogControl(EVENT_DIALOG_OK)->GetName(), "Delete");
}

TEST_F(DialogsTest, TheQuitQuestionLeadsToTheCredits)
{
    // The question is asked from the main menu, not over the exercise that SetUp started.
    f.main->ChangePhase(PHASE_MAINMENU);
    dialog->StartQuit();
    EXPECT_EQ(DialogControl(EVENT_DIALOG_LABEL)->GetName(), "Do you want to quit MORVANE ?");
    EXPECT_EQ(DialogControl(EVENT_DIALOG_OK)->GetName(), "Quit");
    Click(EVENT_DIALOG_OK);
    EXPECT_EQ(f.main->GetPhase(), PHASE_GENERIC);
}

} // namespace
