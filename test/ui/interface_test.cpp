// The interface container: slots of the numbered and tooltip windows, the free slots, dispatch
// from the top slot down, searching, tooltips and the cursor of a mouse move.
#include "ui/interface.h"

#include "graphics/engine/camera.h"
#include "ui/button.h"
#include "ui/label.h"
#include "ui/list.h"
#include "ui/window.h"

#include "ui_fixture.h"

using namespace UiTest;

namespace
{

// Runs the container of the game's main controller against real controls. Each test starts from a
// flushed container, creates controls in it, feeds events through Send and then looks at what came
// out: the events gathered in posted, the boxes recorded by the device, or the container's own
// answers. Send gives false when a control consumed the event and true when it is left for the
// game. Presses and posted events carry over within a test, so a second press needs a release
// before it and a fresh count needs posted cleared.
class InterfaceTest : public UiFixture
{
protected:
    // The base fixture comes first because it provides f.main, from which the container is
    // borrowed.
    void SetUp() override
    {
        UiFixture::SetUp();
        ui = f.main->GetInterface();
        // A fatal check, since the next line goes through the pointer.
        ASSERT_NE(ui, nullptr);
        // Leaves slots 10 and up free, which the tests that count slots rely on.
        ui->Flush();
    }

    // The fixture's Send takes whatever handles the event, so the container's EventProcess is
    // wrapped in a lambda. This overload hides those of the base, hence the qualified call.
    bool Send(const Event& event)
    {
        return UiFixture::Send([this](const Event& e) { return ui->EventProcess(e); }, event);
    }

    Ui::CInterface* ui = nullptr;
};

} // namespace

TEST_F(InterfaceTest, NumberedWindowsHaveTheirSlotAndReplaceTheirPredecessor)
{
    // The first window gets a name so that the check after the second creation tells old from new
    // even if both had the same address. The pointer is not used again once the slot is refilled.
    Ui::CWindow* first = ui->CreateWindows(Math::Point(0.1f, 0.1f), Math::Point(0.8f, 0.8f), 8, EVENT_WINDOW3);
    first->SetName("First");
    Ui::CWindow* second = ui->CreateWindows(Math::Point(0.1f, 0.1f), Math::Point(0.8f, 0.8f), 8, EVENT_WINDOW3);
    EXPECT_EQ(ui->SearchControl(EVENT_WINDOW3), second);
    EXPECT_EQ(second->GetName(), "") << "a new window in the same slot";

    // The free slots 10 to 98 fill up; the numbered windows still find theirs
    for (int i = 10; i <= 98; ++i)
        ASSERT_NE(ui->CreateButton(Math::Point(0, 0), Math::Point(0.01f, 0.01f), 11, EVENT_NULL), nullptr) << i;
    // The loop made 89 buttons, one for each slot from 10 to 98, so -1 reports that none is left.
    EXPECT_EQ(ui->GetNextFreeControl(), -1);
    EXPECT_EQ(ui->CreateButton(Math::Point(0, 0), Math::Point(0.01f, 0.01f), 11, EVENT_NULL), nullptr);
    // An event type outside the numbered windows has no slot of its own, so creation fails in a
    // full container just as for a button.
    EXPECT_EQ(ui->CreateWindows(Math::Point(0, 0), Math::Point(0.1f, 0.1f), 8, static_cast<EventType>(10500)), nullptr)
        << "other windows take free slots too";
    // These two succeed although the container is full, because their slots lie outside 10 to 98.
    EXPECT_NE(ui->CreateWindows(Math::Point(0, 0), Math::Point(0.1f, 0.1f), 8, EVENT_WINDOW0), nullptr);
    EXPECT_NE(ui->CreateWindows(Math::Point(0, 0), Math::Point(0.1f, 0.1f), 8, EVENT_TOOLTIP), nullptr);

    ui->Flush();
    EXPECT_EQ(ui->SearchControl(EVENT_WINDOW3), nullptr);
    EXPECT_EQ(ui->GetNextFreeControl(), 10);
    Ui::CButton* fresh = ui->CreateButton(Math::Point(0, 0), Math::Point(0.1f, 0.1f), 11, EVENT_NULL);
    // With EVENT_NULL the button gets a type of its own above EVENT_USER. The other tests read it
    // back with GetEventType to count its events.
    EXPECT_GT(fresh->GetEventType(), EVENT_USER);
    EXPECT_EQ(ui->GetNextFreeControl(), 11);
    ui->CreateMap(Math::Point(0.8f, 0.0f), Math::Point(0.2f, 0.2f), 0, EVENT_OBJECT_MAP);
    EXPECT_NE(ui->SearchControl(EVENT_OBJECT_MAP), nullptr) << "the mini-map goes in a free slot too";
    EXPECT_EQ(ui->GetNextFreeControl(), 12);
}

TEST_F(InterfaceTest, TheTooltipWindowIsOfferedEventsFirstAndDrawnLast)
{
    // The same rectangle for a button of the free slots, a window below it and the tooltip window
    ui->CreateWindows(Math::Point(0.2f, 0.2f), Math::Point(0.4f, 0.4f), 8, EVENT_WINDOW5);
    Ui::CButton* button = ui->CreateButton(Math::Point(0.3f, 0.3f), Math::Point(0.2f, 0.1f), 11, EVENT_NULL);
    // Makes the button post on the press, so the count can be checked before the release.
    button->SetImmediat(true);
    // The point lies in the button (x 0.3 to 0.5, y 0.3 to 0.4) and in the window (0.2 to 0.6 both
    // ways), so only the order of dispatch decides who gets it.
    EXPECT_FALSE(Send(MouseDown(0.4f, 0.35f)));
    EXPECT_EQ(PostedCount(button->GetEventType()), 1) << "the free slots come before the windows";
    Send(MouseUp(0.4f, 0.35f));

    Ui::CWindow* tooltip = ui->CreateWindows(Math::Point(0.2f, 0.2f), Math::Point(0.4f, 0.4f), 8, EVENT_TOOLTIP);
    // Drops the event of the first press, which would otherwise hide whether the second one
    // reached the button.
    posted.clear();
    EXPECT_FALSE(Send(MouseDown(0.4f, 0.35f)));
    EXPECT_TRUE(posted.empty()) << "the tooltip window swallowed the press";

    // Only the boxes of the Draw below may be counted.
    f.device.ClearCalls();
    ui->Draw();
    std::vector<Drawn> drawn = DrawnBoxes();
    ASSERT_GE(drawn.size(), 3u);
    // Both windows start at x 0.2 and the button at 0.3, so a button drawn first or last would
    // fail here.
    EXPECT_NEAR(drawn.back().box.x1, 0.2f, 1e-6f) << "the tooltip window's frame comes last";
    EXPECT_NEAR(drawn.front().box.x1, 0.2f, 1e-6f) << "the numbered window's first";
    EXPECT_EQ(ui->SearchControl(EVENT_TOOLTIP), tooltip);
}

TEST_F(InterfaceTest, DisabledControlsGetNoEventsHiddenOnesDo)
{
    // A held repeat button fires on frame events, whatever its enable bit: once disabled it
    // fires no more, because the container no longer offers it any event.
    Ui::CButton* button = ui->CreateButton(Math::Point(0.1f, 0.1f), Math::Point(0.2f, 0.1f), 11, EVENT_NULL);
    button->SetRepeat(true);
    // No release follows, so the button stays held through the frames below.
    Send(MouseDown(0.2f, 0.15f));
    button->ClearState(Ui::STATE_ENABLE);
    posted.clear();
    Send(Frame(0.5f));
    EXPECT_EQ(PostedCount(button->GetEventType()), 0) << "not even frame events";
    button->SetState(Ui::STATE_ENABLE);
    Send(Frame(0.5f));
    // Exactly one since posted was cleared: the frame sent while disabled added nothing, then or
    // later.
    EXPECT_EQ(PostedCount(button->GetEventType()), 1);

    // A hidden list still counts its blinking on frame events
    Ui::CList* list = ui->CreateList(Math::Point(0.5f, 0.5f), Math::Point(0.3f, 0.2f), -1, EVENT_NULL, 1.0f);
    list->SetItemName(0, "blinking");
    list->SetSelect(0);
    list->SetBlink(true);
    list->ClearState(Ui::STATE_VISIBLE);
    // The clock stands at 0.1, and a selected row is dark while the clock is below 0.3 of each 0.7
    // period.
    Send(Frame(0.1f));   // into the dark part of the blink
    list->SetState(Ui::STATE_VISIBLE);
    f.device.ClearCalls();
    list->Draw();
    std::vector<Box> faces = BoxesOf("button1.png");
    ASSERT_FALSE(faces.empty());
    // The heights are taken from the box itself, so this checks only the left edge, the width and
    // the cell of the dark background.
    EXPECT_TRUE(BoxIs(faces[0], 0.5f, faces[0].y1, 0.3f - 0.0234375f, faces[0].y2 - faces[0].y1, CellOf(7)))
        << "the selected row went dark while hidden";
}

TEST_F(InterfaceTest, SearchAndDeleteFindTheLowerSlotFirst)
{
    const EventType shared = static_cast<EventType>(10700);
    // Created first, this button takes the lower of the two free slots.
    Ui::CButton* lower = ui->CreateButton(Math::Point(0, 0), Math::Point(0.1f, 0.1f), 11, shared);
    Ui::CButton* upper = ui->CreateButton(Math::Point(0, 0), Math::Point(0.1f, 0.1f), 11, shared);
    EXPECT_EQ(ui->SearchControl(shared), lower);
    // One call removes one control, so the second button can still be found afterwards.
    EXPECT_TRUE(ui->DeleteControl(shared));
    EXPECT_EQ(ui->SearchControl(shared), upper);
    EXPECT_TRUE(ui->DeleteControl(shared));
    EXPECT_FALSE(ui->DeleteControl(shared));
    EXPECT_EQ(ui->SearchControl(shared), nullptr);
}

TEST_F(InterfaceTest, AConsumedClickReachesNothingBelow)
{
    Ui::CWindow* window = ui->CreateWindows(Math::Point(0.1f, 0.1f), Math::Point(0.8f, 0.8f), 8, EVENT_WINDOW2);
    // Placed in screen coordinates like the button on top, so the same press hits either of them.
    Ui::CButton* inWindow = window->CreateButton(Math::Point(0.3f, 0.3f), Math::Point(0.2f, 0.1f), 11, EVENT_NULL);
    inWindow->SetImmediat(true);
    Ui::CButton* onTop = ui->CreateButton(Math::Point(0.3f, 0.3f), Math::Point(0.2f, 0.1f), 11, EVENT_NULL);
    onTop->SetImmediat(true);
    EXPECT_FALSE(Send(MouseDown(0.4f, 0.35f)));
    EXPECT_EQ(PostedCount(onTop->GetEventType()), 1);
    EXPECT_EQ(PostedCount(inWindow->GetEventType()), 0);
    Send(MouseUp(0.4f, 0.35f));

    ui->DeleteControl(onTop->GetEventType());
    EXPECT_FALSE(Send(MouseDown(0.4f, 0.35f)));
    // The count still includes the first press, which gave this button nothing; the one event
    // comes from the press after the deletion.
    EXPECT_EQ(PostedCount(inWindow->GetEventType()), 1);
    Send(MouseUp(0.4f, 0.35f));
    // Inside the window, which reaches to 0.9, but away from its button.
    EXPECT_FALSE(Send(MouseDown(0.8f, 0.8f))) << "the window swallows a press on its body";
    EXPECT_TRUE(Send(MouseDown(0.95f, 0.95f))) << "outside every control the game gets the press";
}

TEST_F(InterfaceTest, TooltipsAndLabelsFromTheTopSlotDown)
{
    ui->CreateWindows(Math::Point(0.1f, 0.1f), Math::Point(0.8f, 0.8f), 8, EVENT_WINDOW0);
    // The text is split at the backslash: the part before it becomes the name, the rest the
    // tooltip.
    Ui::CLabel* label = ui->CreateLabel(Math::Point(0.2f, 0.2f), Math::Point(0.2f, 0.05f), -1, EVENT_LABEL2,
                                        "Speed\\How fast the game runs");
    EXPECT_EQ(label->GetName(), "Speed");
    std::string tip;
    EXPECT_TRUE(ui->GetTooltip(Math::Point(0.3f, 0.22f), tip));
    EXPECT_EQ(tip, "How fast the game runs");
    // The string still holds the label's tooltip here, so the empty result below shows that the
    // call overwrites it.
    EXPECT_TRUE(ui->GetTooltip(Math::Point(0.6f, 0.6f), tip)) << "the window answers over its body";
    EXPECT_EQ(tip, "");
    EXPECT_FALSE(ui->GetTooltip(Math::Point(0.95f, 0.95f), tip));
}

TEST_F(InterfaceTest, AMouseMoveTakesTheCamerasCursorUnlessAControlSetsItsOwn)
{
    Gfx::CCamera* camera = f.main->GetCamera();
    ASSERT_NE(camera, nullptr);
    ui->CreateButton(Math::Point(0.3f, 0.3f), Math::Point(0.2f, 0.1f), 11, EVENT_NULL);

    // Starts from a cursor that is neither expected result, so the hand must come from the move.
    f.engine.SetMouseType(Gfx::ENGINE_MOUSE_WAIT);
    Send(MouseMove(0.4f, 0.35f));
    EXPECT_EQ(f.engine.GetMouseType(), Gfx::ENGINE_MOUSE_HAND);
    Send(MouseMove(0.7f, 0.6f));
    EXPECT_EQ(f.engine.GetMouseType(), camera->GetMouseDef(Math::Point(0.7f, 0.6f)));
    // Without this, a hand left over from the button would pass if the camera's cursor were the
    // hand too.
    EXPECT_NE(f.engine.GetMouseType(), Gfx::ENGINE_MOUSE_HAND);
}
