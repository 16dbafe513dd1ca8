// The program editor: running and stepping a program through its buttons, what the game's pause
// does meanwhile, the word help of the information line, the font slider and the window's
// glides.
#include "studio_fixture.h"

#include "common/restext.h"
#include "script/helptoken.h"
#include "script/script.h"
#include "ui/slider.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace
{

// Heights of the information list as a share of the screen: about 0.042 for a single message and
// four times that, about 0.167, while variables are listed.
const float SMALL_INFO = 1.0f / 24.0f;
const float RUNNING_INFO = 1.0f / 6.0f;

// Expected messages are read from the same resources as the game's own, so the tests do not depend
// on their wording.
std::string Text(int number)
{
    std::string text;
    GetResource(RESTEXT_TEXT, number, text);
    return text;
}

// Searches everything pumped since the test began, as the fixture does not clear its record
// between presses.
bool Posted(const std::vector<EventType>& events, EventType type)
{
    return std::find(events.begin(), events.end(), type) != events.end();
}

// Running and stepping -------------------------------------------------------------------------

TEST_F(StudioTest, AStoppedProgramRunsStepByStepWithItsInstructionAndVariablesShown)
{
    // The program is made for the checks below: ring refers to itself, and the values run a = 1, b
    // = 2, then a = 6.
    Open("public class Node { Node next; int n = 7; }\n"
         "extern void object::Steps()\n{\n\tNode ring = new Node(); ring.next = ring;\n"
         "\tint a = 1;\n\tint b = a + 1;\n\ta = b * 3;\n}\n");
    ASSERT_NE(Editor(), nullptr);
    EXPECT_TRUE(Pause()->GetPause(PAUSE_TESK_EDITOR)) << "a stopped program is edited in a paused game";
    EXPECT_TRUE(Edit()->GetEditCap());
    EXPECT_NEAR(Info()->GetDim().y, SMALL_INFO, 1e-6f);

    Press(EVENT_STUDIO_COMPILE);
    EXPECT_EQ(FirstInfoLine(), Text(121));

    Press(EVENT_STUDIO_RUN);
    // The button does not start the program itself but posts this event; Press pumps it on to the
    // robot, whose brain then runs the program.
    ASSERT_TRUE(Posted(posted, EVENT_OBJECT_PROGSTART));
    ASSERT_TRUE(brain->IsProgram());
    Frames(1);
    EXPECT_TRUE(Pause()->GetPause(PAUSE_TESK_EDITOR)) << "step mode keeps the game paused";
    EXPECT_FALSE(Edit()->GetEditCap()) << "a running program's text is not changed under it";
    EXPECT_NEAR(Info()->GetDim().y, RUNNING_INFO, 1e-6f) << "room for the variables";
    EXPECT_TRUE(Control(EVENT_STUDIO_STEP)->TestState(Ui::STATE_ENABLE));
    EXPECT_FALSE(Control(EVENT_STUDIO_COMPILE)->TestState(Ui::STATE_ENABLE));
    EXPECT_EQ(Control(EVENT_STUDIO_RUN)->GetIcon(), 8);

    // Frames alone do not move a program in step mode; each step does.
    const std::string first = Selection();
    // Half a second of frames, long enough to show that time alone leaves the selected instruction
    // where it was.
    Frames(5);
    EXPECT_EQ(Selection(), first);

    // The part of the instruction being run is selected: here the product of the last line.
    const int product = static_cast<int>(std::string(Edit()->GetText()).find('*'));
    bool atProduct = false;
    // The limit of 60 makes a program that misses the product fail the test instead of hanging it.
    // The frame after each step lets the editor update its selection.
    for (int i = 0; i < 60 && brain->IsProgram() && !atProduct; ++i)
    {
        Press(EVENT_STUDIO_STEP);
        Frames(1);
        int caret = 0, anchor = 0;
        Edit()->GetCursor(caret, anchor);
        // Caret and anchor may lie at either end of the selection, so the smaller one is its
        // start.
        atProduct = std::min(caret, anchor) == product && Selection() == "*";
    }
    ASSERT_TRUE(atProduct) << "last selected: " << Selection();
    const std::vector<std::string> lines = InfoLines();
    // The product is selected but not yet assigned, so a still shows 1 and not 6, while b already
    // has its 2.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "a = 1;"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "b = 2;"), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ring.next = ?;"), lines.end())
        << "a structure that points to itself ends the list's walk";

    // Steps on through the rest of the program, to see the editor return to its stopped state.
    for (int i = 0; i < 60 && brain->IsProgram(); ++i)
    {
        Press(EVENT_STUDIO_STEP);
        Frames(1);
    }
    EXPECT_FALSE(brain->IsProgram());
    EXPECT_EQ(FirstInfoLine(), Text(122));
    EXPECT_TRUE(Edit()->GetEditCap());
}

TEST_F(StudioTest, ARunningProgramIsWatchedInRealTimeUntilItIsSwitchedToSteps)
{
    // Started before the editor opens, unlike the other tests: an editor that finds a running
    // program begins in real time, not in step mode.
    brain->SendProgram(0, Counter().c_str());
    brain->RunProgram(0);
    Send(robot, EVENT_OBJECT_PROGEDIT);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_FALSE(Pause()->GetPause()) << "the program runs on at game speed";
    EXPECT_NEAR(Info()->GetDim().y, RUNNING_INFO, 1e-6f);
    EXPECT_FALSE(Edit()->GetEditCap());
    EXPECT_EQ(Control(EVENT_STUDIO_REALTIME)->GetIcon(), 86);
    EXPECT_FALSE(Control(EVENT_STUDIO_STEP)->TestState(Ui::STATE_ENABLE));

    const int before = Printed();
    // Three frames give exactly three more prints, so the open editor neither holds the program
    // back nor runs it twice in a frame.
    Frames(3);
    EXPECT_EQ(Printed(), before + 3);

    Press(EVENT_STUDIO_REALTIME);
    EXPECT_TRUE(Pause()->GetPause(PAUSE_TESK_EDITOR));
    EXPECT_EQ(Control(EVENT_STUDIO_REALTIME)->GetIcon(), 85);
    EXPECT_TRUE(Control(EVENT_STUDIO_STEP)->TestState(Ui::STATE_ENABLE));
    const int paused = Printed();
    Frames(3);
    EXPECT_EQ(Printed(), paused) << "the paused game runs no program";
    // One step is smaller than a round of the counter, so several may pass before it prints.
    // Stopping at the first change lets the next check demand exactly one more print.
    for (int i = 0; i < 20 && Printed() == paused; ++i)
        Press(EVENT_STUDIO_STEP);
    EXPECT_EQ(Printed(), paused + 1) << "steps advance it";

    Press(EVENT_STUDIO_REALTIME);
    EXPECT_FALSE(Pause()->GetPause());
    const int resumed = Printed();
    Frames(2);
    // Stepping may have left the program in the middle of a round, so this asks for progress and
    // not for an exact count.
    EXPECT_GT(Printed(), resumed);
}

TEST_F(StudioTest, AProgramThatEndsByItselfIsReportedAndTheGamePausesAgain)
{
    Open("extern void object::Once()\n{\n\tprint(1);\n}\n");
    // Pressed before the run button, since the mode chosen while the program is stopped decides
    // how it will start.
    Press(EVENT_STUDIO_REALTIME);  // it will run at game speed
    Press(EVENT_STUDIO_RUN);
    Frames(1);
    EXPECT_FALSE(Pause()->GetPause());
    // The program is over within these frames without any button pressed, so what follows is the
    // editor's own reaction to the end.
    Frames(2);
    EXPECT_FALSE(brain->IsProgram());
    EXPECT_EQ(Printed(), 1);
    EXPECT_TRUE(Posted(posted, EVENT_OBJECT_PROGSTOP));
    EXPECT_EQ(FirstInfoLine(), Text(122));
    EXPECT_NEAR(Info()->GetDim().y, SMALL_INFO, 1e-6f);
    EXPECT_TRUE(Pause()->GetPause(PAUSE_TESK_EDITOR));
}

TEST_F(StudioTest, RunShowsTheErrorOfAProgramThatDoesNotCompileAndStartsNothing)
{
    const std::string broken = "extern void object::Broken()\n{\n\tint n = ;\n}\n";
    Open(broken);
    Press(EVENT_STUDIO_RUN);
    EXPECT_FALSE(Posted(posted, EVENT_OBJECT_PROGSTART));
    EXPECT_FALSE(brain->IsProgram());
    CTaskManager* shield = nullptr;
    // A second script given the same text supplies the expected message, independent of the editor
    // and of the robot's slot.
    CScript alone(robot, &shield);
    alone.SendScript(broken.c_str());
    std::string error;
    alone.GetError(error);
    // Without this the comparison below could pass for nothing, as FirstInfoLine also returns an
    // empty string for an empty list.
    ASSERT_FALSE(error.empty());
    EXPECT_EQ(FirstInfoLine(), error);
    EXPECT_FALSE(Info()->GetSelectCap()) << "an error leads nowhere";
}

// The word help ----------------------------------------------------------------------------------

TEST_F(StudioTest, TheInformationLineHelpsWithTheWordUnderTheCaret)
{
    // The editor alone on a program of the robot, so that the test reads its help page.
    CTaskManager* shield = nullptr;
    // Declared before the editor that works on it, so it is destroyed after it.
    CScript program(robot, &shield);
    Ui::CStudio studio;
    studio.StartEditScript(&program, "", 0);
    ASSERT_NE(Editor(), nullptr);

    // The caret stands at "|".
    const struct
    {
        // The cases cover a caret among a call's arguments, behind a nested call that is already
        // closed (so the outer turn is meant), inside a word, behind an object's name, and places
        // with no help at all.
        const char* text;
        std::string line;
        std::string help;
    } cases[] = {
        { "move(1, |2);", "move ( distance );", GetHelpFilename("move") },
        { "turn(move(1), |", GetHelpText("turn"), GetHelpFilename("turn") },
        { "wh|ile (true)", GetHelpText("while"), GetHelpFilename("while") },
        { "radar(WheeledGrabber|", "WheeledGrabber", GetHelpFilename(OBJECT_WHEELEDGRABBER) },
        { "move(3|", "", "" },
        { "a = b)|", "", "" },
        { "|", "", "" },
    };
    for (const auto& c : cases)
    {
        const std::string text = c.text;
        const int caret = static_cast<int>(text.find('|'));
        // Cuts the marker out: "move(1, |2);" gives caret 8 and the text "move(1, 2);". For "|"
        // alone the caret is 0 and the text empty, which substr allows, as it may start at the
        // very end.
        const std::string plain = text.substr(0, caret) + text.substr(caret + 1);
        // The text goes in before the cursor, whose position refers to the new text.
        Edit()->SetText(plain.c_str());
        Edit()->SetCursor(caret, caret);
        // Sent to this editor directly, because the robot's brain knows nothing of it; the help
        // line is brought up to date in the frame.
        studio.EventProcess(Frame());
        EXPECT_EQ(FirstInfoLine(), c.line) << c.text;
        EXPECT_EQ(studio.GetHelpFilename(), c.help) << c.text;
        EXPECT_EQ(Info()->GetSelectCap(), !c.line.empty()) << c.text << ": only help leads to a page";
        EXPECT_EQ(Info()->TestState(Ui::STATE_ENABLE), !c.line.empty()) << c.text;
    }
    // Closes the editor while both it and the program still exist.
    studio.StopEditScript(true);
}

TEST_F(StudioTest, ACompileMessageStaysEightSecondsWhileTheCaretMovesOverWords)
{
    Open("extern void object::A()\n{\n\tmove(1);\n}\n");
    const std::string text = Edit()->GetText();
    // Just behind the opening parenthesis, where the caret stands within the call and move's help
    // is due. The position is sought in the editor's own text, which need not match the string
    // passed in.
    const int afterParenthesis = static_cast<int>(text.find("move(") + 5);
    Press(EVENT_STUDIO_COMPILE);
    Edit()->SetCursor(afterParenthesis, afterParenthesis);
    // 79 frames of 0.1 s make 7.9 s, and the two that follow 8.1 s. The eight-second limit lies
    // between, with room for rounding on both sides.
    Frames(79);
    EXPECT_EQ(FirstInfoLine(), Text(121));
    Frames(2);
    EXPECT_EQ(FirstInfoLine(), "move ( distance );");
}

// Font and window --------------------------------------------------------------------------------

TEST_F(StudioTest, TheFontSliderSpansNineToTwentyOne)
{
    // Set before the editor opens, so that its slider starts from it: (15 - 9) / (21 - 9) = 0.5.
    f.main->SetFontSize(15.0f);
    Open(Counter());
    auto* slider = static_cast<Ui::CSlider*>(Control(EVENT_STUDIO_SIZE));
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->GetVisibleValue(), 0.5f);

    // Setting the value moves only the slider; the event pressed next makes the editor apply it.
    // The right end gives 9 + 1.0 * 12 = 21.
    slider->SetVisibleValue(1.0f);
    Press(EVENT_STUDIO_SIZE);
    EXPECT_FLOAT_EQ(f.main->GetFontSize(), 21.0f);
    // 800 / 640 is 1.25, so the edit field holds 21 / 1.25 = 16.8.
    EXPECT_FLOAT_EQ(Edit()->GetFontSize(), 21.0f / (800.0f / 640.0f)) << "measured on the 640 wide reference";
}

TEST_F(StudioTest, TheWindowGlidesToItsCornersAndBackToItsPlace)
{
    Open(Counter());
    Ui::CWindow* window = Editor();
    // Copies taken before any glide, to be compared with the window after each return.
    const Math::Point place = f.main->GetWindowPos();
    const Math::Point size = f.main->GetWindowDim();
    // Compares with a small tolerance, because the glide reaches its goal through float
    // arithmetic.
    auto at = [&window](Math::Point pos, Math::Point dim) {
        return std::abs(window->GetPos().x - pos.x) < 1e-5f && std::abs(window->GetPos().y - pos.y) < 1e-5f &&
               std::abs(window->GetDim().x - dim.x) < 1e-5f && std::abs(window->GetDim().y - dim.y) < 1e-5f;
    };

    Press(window->GetEventTypeReduce());
    // A frame this short catches the window between its two places; the five frames of 0.1 s after
    // it are enough to finish the glide.
    Frames(1, 0.02f);
    EXPECT_FALSE(at(place, size)) << "on its way";
    Frames(5);
    // From -0.44 with a height of 0.5 the window's upper edge lies at 0.06, so a strip of that
    // height stays on the screen.
    EXPECT_TRUE(at(Math::Point(0.0f, -0.44f), Math::Point(1.0f, 0.5f))) << "only its top shows";
    EXPECT_TRUE(window->GetMinimized());
    Press(window->GetEventTypeReduce());
    Frames(5);
    EXPECT_TRUE(at(place, size)) << "minimising twice gives the stored place back";
    EXPECT_FALSE(window->GetMinimized());

    Press(window->GetEventTypeFull());
    Frames(5);
    EXPECT_TRUE(at(Math::Point(0.0f, 0.0f), Math::Point(1.0f, 1.0f)));
    EXPECT_TRUE(f.main->GetEditFull());
    Press(window->GetEventTypeFull());
    Frames(5);
    EXPECT_TRUE(at(place, size));
    EXPECT_FALSE(f.main->GetEditFull());

    // Moved by the player: the next editor opens there.
    window->SetPos(Math::Point(0.2f, 0.25f));
    // The window's own event tells the editor that it was moved; the stored position checked next
    // is what a later editor starts from.
    Press(EVENT_WINDOW3);
    EXPECT_FLOAT_EQ(f.main->GetWindowPos().x, 0.2f);
    EXPECT_FLOAT_EQ(f.main->GetWindowPos().y, 0.25f);
    // The button follows the window, 0.01 from its left edge: 0.2 + 0.01 = 0.21.
    EXPECT_FLOAT_EQ(Control(EVENT_STUDIO_OK)->GetPos().x, 0.21f);
}

// Closing ----------------------------------------------------------------------------------------

TEST_F(StudioTest, ClosingGivesTheGameBackAsTheEditorFoundIt)
{
    // Stands in the interface before the editor opens, so the test can watch it being hidden and
    // shown again.
    Ui::CControl* quit = f.main->GetInterface()->CreateButton(Math::Point(0.9f, 0.9f), Math::Point(0.05f, 0.05f), 0,
                                                              EVENT_BUTTON_QUIT);
    ASSERT_NE(quit, nullptr);
    Gfx::CCamera* camera = f.main->GetCamera();
    // Set to a known type first, so that the check after closing proves a return to this type and
    // not to some default.
    camera->SetType(Gfx::CAM_TYPE_BACK);

    Open(Counter());
    EXPECT_EQ(camera->GetType(), Gfx::CAM_TYPE_EDIT);
    EXPECT_FALSE(quit->TestState(Ui::STATE_VISIBLE));
    EXPECT_TRUE(f.main->GetEditLock());

    // The window's own close button is the OK button.
    Press(Editor()->GetEventTypeClose());
    EXPECT_EQ(Editor(), nullptr);
    // The close event was turned into the OK event and posted, so both buttons end the editor by
    // the same path.
    EXPECT_TRUE(Posted(posted, EVENT_STUDIO_OK));
    EXPECT_EQ(camera->GetType(), Gfx::CAM_TYPE_BACK);
    EXPECT_TRUE(quit->TestState(Ui::STATE_VISIBLE));
    EXPECT_FALSE(Pause()->GetPause());
    EXPECT_FALSE(f.main->GetEditLock());
}

TEST_F(StudioTest, TheTooltipOfAnEditorsButtonGoesWithTheEditor)
{
    Open(Counter());
    Ui::CControl* ok = Control(EVENT_STUDIO_OK);
    ASSERT_NE(ok, nullptr);
    Event move(EVENT_MOUSE_MOVE);
    // The middle of the button, so the point lies inside it whatever its size.
    move.mousePos = Math::Point(ok->GetPos().x + ok->GetDim().x / 2.0f, ok->GetPos().y + ok->GetDim().y / 2.0f);
    f.main->ProcessEvent(move);
    // The mouse has to rest for a while before the tooltip comes; 0.3 s is enough here.
    f.main->HiliteFrame(0.3f);
    ASSERT_NE(f.main->GetInterface()->SearchControl(EVENT_TOOLTIP), nullptr) << "the mouse rests on OK";

    // The editor closes, the mouse still where it was
    Press(EVENT_STUDIO_OK);
    ASSERT_EQ(Editor(), nullptr);
    // No new mouse event is sent: the tooltip has to go in a plain frame, although the last known
    // mouse position still lies where the button was.
    f.main->HiliteFrame(0.1f);
    EXPECT_EQ(f.main->GetInterface()->SearchControl(EVENT_TOOLTIP), nullptr);
}

} // namespace
