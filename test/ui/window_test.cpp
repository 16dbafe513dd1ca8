// Windows: title buttons and their places, borders and the cursor over them, dragging and
// resizing by event scripts, clicks the window swallows, children, tooltips and the frame.
#include "ui/window.h"

#include "ui/button.h"
#include "ui/label.h"

#include "ui_fixture.h"

#include <memory>

using namespace UiTest;

namespace
{

// Each test starts with a fresh window from (0.2, 0.2) to (0.8, 0.7) that posts EVENT_WINDOW1. It
// has no name yet, so a test that needs the title bar calls SetName itself. Being a member of the
// derived class, the window is destroyed before the fixture's engine.
class WindowTest : public UiFixture
{
protected:
    void SetUp() override
    {
        // The base must run first: it creates the engine whose text LineHeight measures below, and
        // empties the queue.
        UiFixture::SetUp();
        window.reset(new Ui::CWindow());
        window->Create(Math::Point(0.2f, 0.2f), Math::Point(0.6f, 0.5f), 8, EVENT_WINDOW1);
        // Taken from the loaded font rather than written as a constant, because the title
        // positions in the tests are computed from it.
        h = LineHeight() * 1.2f;
    }

    //! The cursor the window shows with the pointer there, starting from the normal one
    Gfx::EngineMouseType CursorAt(float x, float y)
    {
        // Without this reset, a place where the window sets no cursor would report the shape left
        // by the previous call instead of the normal one.
        f.engine.SetMouseType(Gfx::ENGINE_MOUSE_NORM);
        Send(*window, MouseMove(x, y));
        return f.engine.GetMouseType();
    }

    std::unique_ptr<Ui::CWindow> window;
    float h = 0.0f;   // title bar height
};

} // namespace

// Each case renames the window to rebuild its title buttons, then checks which exist by their
// event types and clicks each where it should lie.
TEST_F(WindowTest, TitleButtonsComeWithANameAndSitFromTheRight)
{
    struct Case
    {
        const char* name;
        bool redim, closable;
        bool reduce, full, close;
        // Counted to the button's left edge; 0 marks a button that the case does not have, and the
        // loop below skips it.
        float fullX, reduceX;   // in title button widths (0.75 h) left of the right margin
    } const cases[] = {
        { "all three: close, full size, reduce", true, true, true, true, true, 2, 3 },
        { "redim alone: full size at the far right", true, false, true, true, false, 1, 2 },
        { "closable alone", false, true, false, false, true, 0, 0 },
    };
    for (const Case& c : cases)
    {
        window->SetRedim(c.redim);
        window->SetClosable(c.closable);
        // This has to follow both setters, since it is the call that creates or drops buttons
        // according to the flags. The event types are read anew afterwards for the same reason.
        window->SetName("Title");
        EXPECT_EQ(window->GetEventTypeReduce() != EVENT_NULL, c.reduce) << c.name;
        EXPECT_EQ(window->GetEventTypeFull() != EVENT_NULL, c.full) << c.name;
        EXPECT_EQ(window->GetEventTypeClose() != EVENT_NULL, c.close) << c.name;

        // Each title button posts its own event when clicked at its place
        const float right = 0.8f - 0.01f, y = 0.7f - 0.01f - h / 2;
        struct Place
        {
            EventType type;
            float slots;
        } const places[] = { { window->GetEventTypeClose(), 1 },
                             { window->GetEventTypeFull(), c.fullX },
                             { window->GetEventTypeReduce(), c.reduceX } };
        for (const Place& p : places)
        {
            if (p.type == EVENT_NULL)
                continue;
            posted.clear();
            // Steps left by whole slots to the button's left edge, then back by half a button to
            // its centre. With 2 slots this is right - 1.5 h + 0.375 h, or 1.125 h left of the
            // margin.
            const float x = right - 0.75f * h * p.slots + 0.75f * h / 2;
            Send(*window, MouseDown(x, y));
            Send(*window, MouseUp(x, y));
            EXPECT_EQ(PostedCount(p.type), 1) << c.name << ", button " << p.slots;
        }
    }

    // The flags act only at the next SetName; an empty name removes every title button
    window->SetRedim(false);
    window->SetClosable(false);
    // The last case left a close button, and clearing the flag alone must not remove it.
    EXPECT_NE(window->GetEventTypeClose(), EVENT_NULL);
    window->SetName("Again");
    EXPECT_EQ(window->GetEventTypeClose(), EVENT_NULL);
    window->SetClosable(true);
    // Closable is on again here, so only the empty name can account for the missing button.
    window->SetName("");
    EXPECT_EQ(window->GetEventTypeClose(), EVENT_NULL);
}

// The name is set once, before the loop, so the icons and tooltips have to follow the two flags
// without another SetName.
TEST_F(WindowTest, MaximizedAndMinimizedChangeOnlyTheTitleButtons)
{
    window->SetRedim(true);
    window->SetClosable(true);
    window->SetName("Title");
    struct Case
    {
        bool maximized, minimized;
        // Cell numbers for CellOf. Icon 54 serves both buttons: it appears on whichever one would
        // bring the normal size back.
        int fullIcon, reduceIcon;
        const char *fullTip, *reduceTip;
    } const cases[] = {
        { false, false, 52, 51, "Maximize", "Minimize" },
        { true, false, 54, 51, "Normal size", "Minimize" },
        { false, true, 52, 54, "Maximize", "Normal size" },
    };
    for (const Case& c : cases)
    {
        window->SetMaximized(c.maximized);
        window->SetMinimized(c.minimized);
        EXPECT_EQ(window->GetPos().x, 0.2f);
        EXPECT_EQ(window->GetDim().x, 0.6f) << "the owner resizes the window";

        f.device.ClearCalls();
        window->Draw();
        std::vector<Box> icons;
        for (const Box& b : BoxesOf("button1.png"))
            if (b.y1 > 0.6f && b.x2 > 0.7f)   // on the title bar's right
                icons.push_back(b);
        // An icon is recognised by the smallest texture corner of its cell. Icon 52 is column 4,
        // row 6, so u1 is 4/8 + 1/512 = 0.501953125 and v1 is 6/8 + 1/512 = 0.751953125.
        auto drawsIcon = [&](int icon) {
            for (const Box& b : icons)
                if (std::fabs(b.u1 - CellOf(icon).uv1.x) < 1e-6f && std::fabs(b.v1 - CellOf(icon).uv1.y) < 1e-6f)
                    return true;
            return false;
        };
        EXPECT_TRUE(drawsIcon(c.fullIcon)) << c.fullTip;
        EXPECT_TRUE(drawsIcon(c.reduceIcon)) << c.reduceTip;
        EXPECT_TRUE(drawsIcon(11)) << "close";

        const float right = 0.8f - 0.01f, y = 0.7f - 0.01f - h / 2;
        std::string tip;
        // The centres of the three slots lie 0.5, 1.5 and 2.5 button widths left of the margin,
        // for close, full size and reduce in that order.
        EXPECT_TRUE(window->GetTooltip(Math::Point(right - 0.75f * h * 1.5f, y), tip));
        EXPECT_EQ(tip, c.fullTip);
        EXPECT_TRUE(window->GetTooltip(Math::Point(right - 0.75f * h * 2.5f, y), tip));
        EXPECT_EQ(tip, c.reduceTip);
        EXPECT_TRUE(window->GetTooltip(Math::Point(right - 0.75f * h * 0.5f, y), tip));
        EXPECT_EQ(tip, "Close");
    }
}

// A corner reaches further along an edge than the border is thick: x = 0.22 counts as the corner
// at y = 0.205, but as the body at y = 0.3. Opposite corners share a cursor, as do opposite
// borders.
TEST_F(WindowTest, TheCursorShowsWhatAPressAtTheBorderWouldDrag)
{
    window->SetMovable(true);
    window->SetRedim(true);
    window->SetName("Title");
    // Window (0.2, 0.2) to (0.8, 0.7)
    struct Case
    {
        const char* name;
        float x, y;
        Gfx::EngineMouseType cursor;
    } const cases[] = {
        { "title bar", 0.4f, 0.7f - 0.01f - h / 2, Gfx::ENGINE_MOUSE_MOVE },
        { "over the title buttons: theirs, no move", 0.8f - 0.01f - h, 0.7f - 0.01f - h / 2, Gfx::ENGINE_MOUSE_HAND },
        { "left border", 0.205f, 0.45f, Gfx::ENGINE_MOUSE_MOVEH },
        { "right border", 0.795f, 0.45f, Gfx::ENGINE_MOUSE_MOVEH },
        { "bottom border", 0.5f, 0.205f, Gfx::ENGINE_MOUSE_MOVEV },
        { "top border", 0.5f, 0.698f, Gfx::ENGINE_MOUSE_MOVEV },
        { "0.02 from the left, 0.005 from the bottom", 0.22f, 0.205f, Gfx::ENGINE_MOUSE_MOVED },
        { "upper-right corner", 0.795f, 0.698f, Gfx::ENGINE_MOUSE_MOVED },
        { "upper-left corner", 0.205f, 0.698f, Gfx::ENGINE_MOUSE_MOVEI },
        { "lower-right corner", 0.795f, 0.205f, Gfx::ENGINE_MOUSE_MOVEI },
        { "0.02 inside, 0.1 up: the body", 0.22f, 0.3f, Gfx::ENGINE_MOUSE_NORM },
        { "outside", 0.9f, 0.9f, Gfx::ENGINE_MOUSE_NORM },
    };
    // Only moves are sent, never a press, so no drag starts and the cases do not influence each
    // other.
    for (const Case& c : cases)
        EXPECT_EQ(CursorAt(c.x, c.y), c.cursor) << c.name;

    // Fixed, maximized, unnamed or not movable: no border at all
    struct Off
    {
        const char* name;
        std::function<void()> setUp;
        std::function<void()> undo;
    } const offs[] = {
        { "fixed", [&] { window->SetFixed(true); }, [&] { window->SetFixed(false); } },
        { "maximized", [&] { window->SetMaximized(true); }, [&] { window->SetMaximized(false); } },
        { "not movable", [&] { window->SetMovable(false); }, [&] { window->SetMovable(true); } },
        { "unnamed", [&] { window->SetName(""); }, [&] { window->SetName("Title"); } },
    };
    // Each condition is undone before the next, so it alone must switch off the left border, which
    // gave ENGINE_MOUSE_MOVEH in the table above.
    for (const Off& o : offs)
    {
        o.setUp();
        EXPECT_EQ(CursorAt(0.205f, 0.45f), Gfx::ENGINE_MOUSE_NORM) << o.name;
        o.undo();
    }
}

TEST_F(WindowTest, ABodyPressIsSwallowedWithoutADrag)
{
    window->SetMovable(true);
    window->SetName("Title");
    // False means that the window consumed the press; true lets the event go on to whatever lies
    // behind.
    EXPECT_FALSE(Send(*window, MouseDown(0.5f, 0.4f)));
    Send(*window, MouseMove(0.6f, 0.5f));
    // The pointer moved by 0.1 with the button held. An exact comparison is right here because the
    // position must not have been touched at all.
    EXPECT_EQ(window->GetPos().x, 0.2f);
    EXPECT_EQ(PostedCount(EVENT_WINDOW1), 0);
    Send(*window, MouseUp(0.6f, 0.5f));

    EXPECT_TRUE(Send(*window, MouseDown(0.5f, 0.4f, 8))) << "other buttons go through";
    EXPECT_TRUE(Send(*window, MouseDown(0.9f, 0.9f))) << "a press outside goes through";
    window->SetTrashEvent(false);
    // Same point and button as the first press, so the flag alone turns the result from false to
    // true.
    EXPECT_TRUE(Send(*window, MouseDown(0.5f, 0.4f))) << "without trashEvent it falls through";
}

TEST_F(WindowTest, DraggingTheTitleMovesTheWindowAndHidesTheChildren)
{
    window->SetMovable(true);
    window->SetName("Title");
    // The child covers (0.3, 0.3) to (0.5, 0.35), so the drag's end at (0.35, 0.32) lies over it.
    // Otherwise the highlight checks below would prove nothing.
    Ui::CButton* child = window->CreateButton(Math::Point(0.3f, 0.3f), Math::Point(0.2f, 0.05f), 11, EVENT_NULL);
    ASSERT_NE(child, nullptr);

    const float titleY = 0.7f - 0.01f - h / 2;
    Send(*window, MouseMove(0.4f, titleY));
    EXPECT_FALSE(Send(*window, MouseDown(0.4f, titleY)));
    EXPECT_TRUE(Send(*window, MouseMove(0.35f, 0.32f))) << "the drag's moves are not consumed";
    // The window shifts by the pointer's way: x goes from 0.4 to 0.35, so 0.2 becomes 0.15, and y
    // changes by 0.32 - titleY.
    EXPECT_NEAR(window->GetPos().x, 0.15f, 1e-6f);
    EXPECT_NEAR(window->GetPos().y, 0.2f + 0.32f - titleY, 1e-6f);
    EXPECT_EQ(PostedCount(EVENT_WINDOW1), 1) << "the owner is told to lay the window out";
    EXPECT_FALSE(child->TestState(Ui::STATE_HIGHLIGHT)) << "during a drag no child sees the pointer";
    EXPECT_EQ(f.engine.GetMouseType(), Gfx::ENGINE_MOUSE_MOVE);
    EXPECT_NEAR(child->GetPos().x, 0.3f, 1e-6f) << "children stay where their owner put them";

    EXPECT_TRUE(Send(*window, MouseUp(0.35f, 0.32f)));
    // The highlight comes from a move, so one more is needed after the release. It also shows that
    // the window no longer follows the pointer.
    Send(*window, MouseMove(0.36f, 0.32f));
    EXPECT_NEAR(window->GetPos().x, 0.15f, 1e-6f) << "the release ended the drag";
    EXPECT_TRUE(child->TestState(Ui::STATE_HIGHLIGHT));
    EXPECT_EQ(PostedCount(EVENT_WINDOW1), 1);
}

// Each case drags one border in two moves and compares the resulting rectangle. The edge opposite
// the dragged one must stay in place, also when the smallest size stops the drag.
TEST_F(WindowTest, ResizingStopsAtTheSmallestSize)
{
    window->SetMovable(true);
    window->SetName("Title");
    window->SetMinDim(Math::Point(0.3f, 0.2f));

    struct Case
    {
        const char* name;
        Math::Point press, to;
        Math::Point pos, dim;
    } const cases[] = {
        { "left border to the right, past the smallest width", Math::Point(0.205f, 0.45f), Math::Point(0.7f, 0.45f),
          Math::Point(0.5f, 0.2f), Math::Point(0.3f, 0.5f) },
        { "right border outward: maxDim does not apply while dragging", Math::Point(0.795f, 0.45f),
          Math::Point(1.5f, 0.45f), Math::Point(0.2f, 0.2f), Math::Point(1.305f, 0.5f) },
        { "bottom border up", Math::Point(0.5f, 0.205f), Math::Point(0.5f, 0.3f), Math::Point(0.2f, 0.295f),
          Math::Point(0.6f, 0.405f) },
        { "top border down past the smallest height", Math::Point(0.5f, 0.698f), Math::Point(0.5f, 0.1f),
          Math::Point(0.2f, 0.2f), Math::Point(0.6f, 0.2f) },
    };
    for (const Case& c : cases)
    {
        // Every case starts from the same rectangle, because the previous drag has changed it.
        window->SetPos(Math::Point(0.2f, 0.2f));
        window->SetDim(Math::Point(0.6f, 0.5f));
        Send(*window, MouseDown(c.press.x, c.press.y));
        // The halfway stop makes the drag take several moves; the result must depend only on where
        // the pointer ends.
        Send(*window, MouseMove((c.press.x + c.to.x) / 2, (c.press.y + c.to.y) / 2));
        Send(*window, MouseMove(c.to.x, c.to.y));
        Send(*window, MouseUp(c.to.x, c.to.y));
        // The left border stops at width 0.3 with the right edge still at 0.8, hence x = 0.5. The
        // right border travels 1.5 - 0.795 = 0.705, giving 1.305. The bottom rises by 0.095, so y
        // becomes 0.295 and the height 0.405.
        EXPECT_NEAR(window->GetPos().x, c.pos.x, 1e-5f) << c.name;
        EXPECT_NEAR(window->GetPos().y, c.pos.y, 1e-5f) << c.name;
        EXPECT_NEAR(window->GetDim().x, c.dim.x, 1e-5f) << c.name;
        EXPECT_NEAR(window->GetDim().y, c.dim.y, 1e-5f) << c.name;
    }

    window->SetMaxDim(Math::Point(1.0f, 1.0f));
    // SetDim limits each axis on its own: 2.0 falls to the largest width 1.0, and 0.0 rises to the
    // smallest height 0.2 set before the loop.
    window->SetDim(Math::Point(2.0f, 0.0f));
    EXPECT_EQ(window->GetDim().x, 1.0f);
    EXPECT_EQ(window->GetDim().y, 0.2f);
}

TEST_F(WindowTest, ChildrenGetEventsTopSlotFirstAndTooltipsOverTheBody)
{
    // Two overlapping buttons: the later one lies in the higher slot and takes the press
    Ui::CButton* first = window->CreateButton(Math::Point(0.3f, 0.3f), Math::Point(0.2f, 0.1f), 11, EVENT_NULL);
    Ui::CButton* second = window->CreateButton(Math::Point(0.35f, 0.35f), Math::Point(0.2f, 0.1f), 11, EVENT_NULL);
    // With this set, a button posts on the press itself, so the counts below need no release.
    first->SetImmediat(true);
    second->SetImmediat(true);
    // The point lies on the upper edge of the first button, which spans y 0.3 to 0.4, and inside
    // the second. A higher point would miss the first button in the next step.
    EXPECT_FALSE(Send(*window, MouseDown(0.4f, 0.4f)));
    EXPECT_EQ(PostedCount(second->GetEventType()), 1);
    EXPECT_EQ(PostedCount(first->GetEventType()), 0);

    // A disabled child still gets the events from its window (its own state decides)
    second->ClearState(Ui::STATE_ENABLE);
    Send(*window, MouseUp(0.4f, 0.4f));
    Send(*window, MouseDown(0.4f, 0.4f));
    // The disabled button lets the press through to the one below it, yet its press state shows
    // that it received the event first.
    EXPECT_EQ(PostedCount(first->GetEventType()), 1);
    EXPECT_TRUE(second->TestState(Ui::STATE_PRESS));

    std::string tip = "before";
    first->SetTooltip("first");
    EXPECT_TRUE(window->GetTooltip(Math::Point(0.32f, 0.32f), tip));
    EXPECT_EQ(tip, "first");
    // True with an empty text: the window claims the place and overwrites the tip left from the
    // call before.
    EXPECT_TRUE(window->GetTooltip(Math::Point(0.7f, 0.25f), tip)) << "the body hides what lies behind";
    EXPECT_EQ(tip, "");
    EXPECT_FALSE(window->GetTooltip(Math::Point(0.9f, 0.9f), tip));

    // The window's label has no tooltip; children are found and deleted by event type
    Ui::CLabel* label = window->CreateLabel(Math::Point(0.3f, 0.6f), Math::Point(0.2f, 0.05f), -1, EVENT_LABEL1,
                                            "Name\\tip");
    // The name ends at the backslash; the part after it does not come back as a tooltip below
    // either.
    EXPECT_EQ(label->GetName(), "Name");
    EXPECT_TRUE(window->GetTooltip(Math::Point(0.35f, 0.62f), tip));
    EXPECT_EQ(tip, "");
    EXPECT_EQ(window->SearchControl(EVENT_LABEL1), label);
    // The two buttons hold slots 0 and 1, so the label is in slot 2.
    EXPECT_EQ(window->GetControl(2), label) << "slot by slot, also children that share an event type";
    EXPECT_EQ(window->GetControl(3), nullptr);
    EXPECT_EQ(window->GetControl(-1), nullptr);
    EXPECT_EQ(window->GetControl(Ui::MAXCONTROL), nullptr);
    EXPECT_TRUE(window->DeleteControl(EVENT_LABEL1));
    EXPECT_EQ(window->SearchControl(EVENT_LABEL1), nullptr);
    EXPECT_FALSE(window->DeleteControl(EVENT_LABEL1));

    // A hundred children fill it
    int made = 2;
    // Creation returns null once no slot is left. Counting starts at the two buttons, and 98 more
    // must fit; if the deleted label's slot stayed taken, the count would stop at 99.
    while (window->CreateButton(Math::Point(0, 0), Math::Point(0.01f, 0.01f), 11, EVENT_NULL) != nullptr)
        ++made;
    EXPECT_EQ(made, 100);
}

// The expected layout is recomputed from the font's measures and compared with the recorded boxes.
// These come in drawing order, which the indices below rely on.
TEST_F(WindowTest, TheTitleBarHasHatchedBandsBesideTheName)
{
    window->SetRedim(true);
    window->SetClosable(true);
    window->SetName("Title");
    f.device.ClearCalls();
    window->Draw();

    // The bare line height, without the factor 1.2 that h includes.
    const float h0 = LineHeight();
    const float width = 0.6f - 2.25f * h;   // less the three title buttons
    const float name = f.engine.GetText()->GetStringWidth("Title", Gfx::FONT_SANS, 12.0f);
    // Of the 0.06, 0.015 lies outside each band, as the checks of the first and last tile show;
    // the rest stays free beside the name.
    const float band = (width - name - 0.06f) / 2;
    // Keeps the proportions of the texture piece, which is 0.3125 wide: a tile comes to about 4.27
    // line heights.
    const float tile = 0.8f * h0 * 0.3125f / 0.05859375f;

    std::vector<Box> hatch;
    for (const Box& b : BoxesOf("button2.png"))
        if (std::fabs(b.v1 - 0.814453125f) < 1e-6f)
            hatch.push_back(b);
    ASSERT_FALSE(hatch.empty());
    // Whole tiles plus the cut one at the end: a band of 2.5 tiles takes 3 boxes. The left band's
    // boxes come first, then the right band's.
    const int perBand = static_cast<int>(band / tile) + 1;
    ASSERT_EQ(static_cast<int>(hatch.size()), 2 * perBand);
    EXPECT_NEAR(hatch[0].x1, 0.2f + 0.015f, 1e-5f);
    EXPECT_NEAR(hatch[0].x2 - hatch[0].x1, tile, 1e-5f);
    EXPECT_NEAR(hatch[perBand - 1].x2, 0.2f + 0.015f + band, 1e-5f) << "the last tile is cut to the band";
    // The texture is cut in the same proportion as the tile, so the pattern is not squeezed. With
    // half a tile left, u2 is 0.251953125 + 0.15625 = 0.408203125.
    EXPECT_NEAR(hatch[perBand - 1].u2, 0.251953125f + 0.3125f * (band - tile * (perBand - 1)) / tile, 1e-5f);
    EXPECT_NEAR(hatch.back().x2, 0.2f + width - 0.015f, 1e-5f);
    EXPECT_NEAR(hatch[0].y1, 0.7f - 0.01f - h0, 1e-5f);

    // The frame of style 8 under everything, the title bar of style 2
    std::vector<Drawn> drawn = DrawnBoxes();
    ASSERT_GE(drawn.size(), 3u);
    // The frame is drawn as three strips, first of all because it lies underneath. Together they
    // must cover the whole window and exactly cell (0, 0), from 1/512 to 1/8 - 1/512.
    EXPECT_TRUE(BoxIs(Union({ drawn[0].box, drawn[1].box, drawn[2].box }), 0.2f, 0.2f, 0.6f, 0.5f,
                      Math::Point(0.001953125f, 0.001953125f), Math::Point(0.123046875f, 0.123046875f)));
    std::vector<Box> bars;
    for (const Box& b : BoxesOf("button1.png"))
        if (std::fabs(b.v1 - 0.064453125f) < 1e-6f)
            bars.push_back(b);
    ASSERT_EQ(bars.size(), 1u);
    // The bar keeps 0.01 from the window's left edge and ends 0.01 before the area of the title
    // buttons.
    EXPECT_TRUE(BoxIs(bars[0], 0.21f, 0.7f - 0.01f - h, width - 0.02f, h, Math::Point(0.501953125f, 0.064453125f),
                      Math::Point(0.873046875f, 0.123046875f)));

    // Disabled: the title bar of style 9 and no bands
    window->ClearState(Ui::STATE_ENABLE);
    f.device.ClearCalls();
    window->Draw();
    // The same texture row that identified the bands above must not occur in any box now.
    for (const Box& b : BoxesOf("button2.png"))
        EXPECT_GT(std::fabs(b.v1 - 0.814453125f), 1e-6f);
}
