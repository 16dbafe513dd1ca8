// Scroll bars and sliders: arrows by proportions, arrow steps and wheel notches through the queue,
// jumps and drags of the thumb, the value range, and what they draw.
#include "ui/scroll.h"
#include "ui/slider.h"

#include "ui_fixture.h"

#include <cmath>

using namespace UiTest;

namespace
{

class ScrollSliderTest : public UiFixture
{
protected:
    //! How many of the drawn boxes sample within the cell of the texture
    int Count(const std::string& texture, const CellUV& cell)
    {
        int n = 0;
        const float e = 1e-6f;
        for (const Box& b : BoxesOf(texture))
            n += std::fabs(b.u1 - cell.uv1.x) < e && b.v1 > cell.uv1.y - e && b.v2 < cell.uv2.y + e ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(ScrollSliderTest, AShortScrollBarHasNoArrowsAndItsTrackFillsIt)
{
    Ui::CScroll scroll;
    scroll.Create(Math::Point(0.5f, 0.5f), Math::Point(0.02f, 0.03f), 0, EVENT_NULL);
    scroll.SetVisibleRatio(0.05f);
    EXPECT_FLOAT_EQ(scroll.GetVisibleRatio(), 0.1f);
    scroll.SetVisibleValue(1.5f);
    EXPECT_FLOAT_EQ(scroll.GetVisibleValue(), 1.0f);
    scroll.SetVisibleValue(-1.0f);
    EXPECT_FLOAT_EQ(scroll.GetVisibleValue(), 0.0f);
    scroll.SetVisibleRatio(3.0f);
    EXPECT_FLOAT_EQ(scroll.GetVisibleRatio(), 1.0f);

    f.device.ClearCalls();
    scroll.Draw();
    std::vector<Box> boxes = BoxesOf("button2.png");
    ASSERT_EQ(boxes.size(), 1u) << "a full thumb is not drawn; no arrows";
    EXPECT_TRUE(BoxIs(boxes[0], 0.5f, 0.5f, 0.02f, 0.03f, Cell(0, 1)));

    // Growing it makes the arrows: squares at both ends, the track between them
    scroll.SetDim(Math::Point(0.03f, 0.3f));
    f.device.ClearCalls();
    scroll.Draw();
    boxes = BoxesOf("button2.png");
    ASSERT_FALSE(boxes.empty());
    EXPECT_TRUE(BoxIs(boxes[0], 0.5f, 0.54f, 0.03f, 0.22f, Cell(0, 1)));
    EXPECT_EQ(Count("button1.png", CellOf(49)), 1);
    EXPECT_EQ(Count("button1.png", CellOf(50)), 1);
}

TEST_F(ScrollSliderTest, ArrowsAndWheelMoveTheThumbByTheStep)
{
    Ui::CScroll scroll;
    scroll.Create(Math::Point(0.5f, 0.2f), Math::Point(0.03f, 0.6f), 0, EVENT_NULL);
    scroll.SetVisibleRatio(0.5f);
    const EventType moved = scroll.GetEventType();

    // Step 0: nothing moves and nothing is posted but the arrow's own click
    EXPECT_FALSE(Send(scroll, MouseDown(0.51f, 0.21f)));
    Send(scroll, MouseUp(0.51f, 0.21f));
    Send(scroll, Wheel(0.51f, 0.5f, WHEEL_DOWN));
    EXPECT_EQ(PostedCount(moved), 0);
    EXPECT_EQ(scroll.GetVisibleValue(), 0.0f);

    // Each arrow step posts, also when the thumb is already at its end
    struct Step
    {
        const char* name;
        Event event;
        float value;
        int posts;   // so far
    } const steps[] = {
        { "down arrow", MouseDown(0.51f, 0.21f), 0.25f, 1 },
        { "held: repeated after 0.4 s", Frame(0.45f), 0.5f, 2 },
        { "released: no more", MouseUp(0.51f, 0.21f), 0.5f, 2 },
        { "wheel down over the bar", Wheel(0.51f, 0.5f, WHEEL_DOWN), 0.75f, 3 },
        { "wheel beside it: nothing", Wheel(0.7f, 0.5f, WHEEL_DOWN), 0.75f, 3 },
        { "wheel down", Wheel(0.51f, 0.5f, WHEEL_DOWN), 1.0f, 4 },
        { "wheel down at the end", Wheel(0.51f, 0.5f, WHEEL_DOWN), 1.0f, 5 },
        { "up arrow", MouseDown(0.51f, 0.79f), 0.75f, 6 },
    };
    scroll.SetArrowStep(0.25f);
    for (const Step& s : steps)
    {
        Send(scroll, s.event);
        EXPECT_FLOAT_EQ(scroll.GetVisibleValue(), s.value) << s.name;
        EXPECT_EQ(PostedCount(moved), s.posts) << s.name;
    }
    Send(scroll, MouseUp(0.51f, 0.79f));

    // Disabled, the arrows take no press
    scroll.ClearState(Ui::STATE_ENABLE);
    EXPECT_TRUE(Send(scroll, MouseDown(0.51f, 0.21f)));
    EXPECT_FLOAT_EQ(scroll.GetVisibleValue(), 0.75f);
}

TEST_F(ScrollSliderTest, APressBesideTheThumbCentresItThenDragsRelatively)
{
    Ui::CScroll scroll;
    scroll.Create(Math::Point(0.5f, 0.2f), Math::Point(0.03f, 0.6f), 0, EVENT_NULL);
    scroll.SetVisibleRatio(0.5f);
    const EventType moved = scroll.GetEventType();
    // Arrows 0.04 high: track 0.24 .. 0.76, T 0.52; at position 0 the thumb is its upper half.
    Send(scroll, MouseDown(0.51f, 0.30f));
    // The thumb's centre would come to 0.30: position 1 - (0.30 - (0.24 + 0.13)) / 0.26, clamped
    EXPECT_NEAR(scroll.GetVisibleValue(), 1.0f, 1e-5f);
    EXPECT_EQ(PostedCount(moved), 1);

    Send(scroll, MouseMove(0.51f, 0.30f + 0.13f));
    EXPECT_NEAR(scroll.GetVisibleValue(), 0.5f, 1e-5f) << "the drag moves by the pointer's way";
    Send(scroll, MouseMove(0.9f, 0.30f + 0.13f));
    EXPECT_EQ(PostedCount(moved), 2) << "no change, nothing posted";
    Send(scroll, MouseUp(0.9f, 0.9f));
    Send(scroll, MouseMove(0.51f, 0.9f));
    EXPECT_NEAR(scroll.GetVisibleValue(), 0.5f, 1e-5f);

    // A press on the thumb starts a drag without a jump
    posted.clear();
    Send(scroll, MouseDown(0.51f, 0.5f));
    EXPECT_EQ(PostedCount(moved), 0);
    Send(scroll, MouseMove(0.51f, 0.5f - 0.026f));
    EXPECT_NEAR(scroll.GetVisibleValue(), 0.6f, 1e-5f);
}

TEST_F(ScrollSliderTest, TheThumbShowsItsShareWithGripLines)
{
    Ui::CScroll scroll;
    scroll.Create(Math::Point(0.5f, 0.2f), Math::Point(0.03f, 0.6f), 0, EVENT_NULL);
    scroll.SetVisibleRatio(0.5f);
    scroll.SetVisibleValue(1.0f);
    f.device.ClearCalls();
    scroll.Draw();
    std::vector<Box> thumb;
    for (const Box& b : BoxesOf("button1.png"))
        if (std::fabs(b.u1 - Cell(2, 0).uv1.x) < 1e-6f && b.x1 > 0.501f)   // not an arrow's face
            thumb.push_back(b);
    ASSERT_EQ(thumb.size(), 1u);
    // At the bottom: t = 0.52 - 0.006, thumb 0.257 high from 0.24 + 0.003
    EXPECT_TRUE(BoxIs(thumb[0], 0.503f, 0.243f, 0.024f, 0.257f, Cell(2, 0)));
    const Math::Point grip(0.408203125f, 0.126953125f);
    int grips = 0;
    for (const Box& b : BoxesOf("button2.png"))
        grips += std::fabs(b.u1 - grip.x) < 1e-6f ? 1 : 0;
    EXPECT_EQ(grips, 5) << "at most five";

    scroll.ClearState(Ui::STATE_ENABLE);
    f.device.ClearCalls();
    scroll.Draw();
    EXPECT_EQ(Count("button2.png", Cell(4, 1)), 1) << "the disabled track";
    EXPECT_EQ(Count("button1.png", Cell(2, 0)), 0) << "and no thumb";
}

TEST_F(ScrollSliderTest, ASliderHasButtonsWhenFourTimesAsLongAsThick)
{
    struct Case
    {
        const char* name;
        Math::Point dim;
        int first, second;   // arrow icons, -1 none
    } const cases[] = {
        { "horizontal 0.2 x 0.04", Math::Point(0.2f, 0.04f), 55, 48 },
        { "horizontal 0.16 x 0.04", Math::Point(0.16f, 0.04f), 55, 48 },
        { "horizontal 0.15 x 0.04", Math::Point(0.15f, 0.04f), -1, -1 },
        { "vertical 0.03 x 0.2", Math::Point(0.03f, 0.2f), 49, 50 },
        { "vertical 0.03 x 0.1", Math::Point(0.03f, 0.1f), -1, -1 },
    };
    for (const Case& c : cases)
    {
        Ui::CSlider slider;
        slider.Create(Math::Point(0.1f, 0.1f), c.dim, 0, EVENT_NULL);
        f.device.ClearCalls();
        slider.Draw();
        for (int icon : { 55, 48, 49, 50 })
        {
            const bool shown = icon == c.first || icon == c.second;
            EXPECT_EQ(Count("button1.png", CellOf(icon)), shown ? 1 : 0) << c.name << ", icon " << icon;
        }
    }
}

TEST_F(ScrollSliderTest, ASliderMapsItsPositionOntoItsRange)
{
    Ui::CSlider slider;
    slider.Create(Math::Point(0.1f, 0.1f), Math::Point(0.3f, 0.04f), 0, EVENT_NULL);
    slider.SetLimit(10.0f, 25.0f);
    slider.SetArrowStep(1.0f);
    EXPECT_FLOAT_EQ(slider.GetArrowStep(), 1.0f);
    slider.SetVisibleValue(16.0f);
    EXPECT_FLOAT_EQ(slider.GetVisibleValue(), 16.0f);
    slider.SetVisibleValue(40.0f);
    EXPECT_FLOAT_EQ(slider.GetVisibleValue(), 25.0f);

    // The left button lowers the value by one, the wheel turned up too
    const EventType moved = slider.GetEventType();
    Send(slider, MouseDown(0.11f, 0.12f));
    Send(slider, MouseUp(0.11f, 0.12f));
    EXPECT_NEAR(slider.GetVisibleValue(), 24.0f, 1e-4f);
    Send(slider, Wheel(0.25f, 0.12f, WHEEL_UP));
    EXPECT_NEAR(slider.GetVisibleValue(), 23.0f, 1e-4f);
    Send(slider, Wheel(0.25f, 0.12f, WHEEL_DOWN));
    EXPECT_NEAR(slider.GetVisibleValue(), 24.0f, 1e-4f);
    EXPECT_EQ(PostedCount(moved), 3);

    // An upright slider: its top button raises the value
    Ui::CSlider upright;
    upright.Create(Math::Point(0.6f, 0.1f), Math::Point(0.03f, 0.4f), 0, EVENT_NULL);
    upright.SetArrowStep(0.1f);
    Send(upright, MouseDown(0.61f, 0.49f));
    EXPECT_NEAR(upright.GetVisibleValue(), 0.1f, 1e-6f);
    Send(upright, MouseUp(0.61f, 0.49f));
    Send(upright, Wheel(0.61f, 0.3f, WHEEL_UP));
    EXPECT_NEAR(upright.GetVisibleValue(), 0.2f, 1e-6f);
}

TEST_F(ScrollSliderTest, TheThumbFollowsThePointerAbsolutely)
{
    Ui::CSlider slider;
    slider.Create(Math::Point(0.1f, 0.1f), Math::Point(0.3f, 0.04f), 0, EVENT_NULL);
    const EventType moved = slider.GetEventType();
    // Buttons 0.03 long: travel 0.3 - 0.06 - 0.015625 from x = 0.13
    const float travel = 0.3f - 0.06f - 0.015625f;
    Send(slider, MouseDown(0.13f + 0.0078125f + travel / 4, 0.12f));
    EXPECT_NEAR(slider.GetVisibleValue(), 0.25f, 1e-5f);
    Send(slider, MouseMove(0.13f + 0.0078125f + travel * 0.75f, 0.5f));
    EXPECT_NEAR(slider.GetVisibleValue(), 0.75f, 1e-5f);
    Send(slider, MouseMove(0.9f, 0.5f));
    EXPECT_FLOAT_EQ(slider.GetVisibleValue(), 1.0f);
    Send(slider, MouseMove(0.95f, 0.5f));
    EXPECT_EQ(PostedCount(moved), 3) << "the press posts; a move posts only a change";
    Send(slider, MouseUp(0.95f, 0.5f));
    Send(slider, MouseDown(0.5f, 0.5f));
    EXPECT_EQ(PostedCount(moved), 3);

    // The press posts even when it leaves the thumb where it was
    Send(slider, MouseDown(0.36f, 0.12f));
    Send(slider, MouseUp(0.36f, 0.12f));
    Send(slider, MouseDown(0.36f, 0.12f));
    EXPECT_EQ(PostedCount(moved), 5);

    // Hidden: every event is ignored
    slider.ClearState(Ui::STATE_VISIBLE);
    EXPECT_TRUE(Send(slider, MouseDown(0.11f, 0.12f)));
    EXPECT_EQ(PostedCount(moved), 5);
}

// A slider shorter than its buttons and thumb has no travel, and an empty range no scale: the
// volume owners read GetVisibleValue, which must stay a number.
TEST_F(ScrollSliderTest, NoTravelAndNoRangeGiveNoNaN)
{
    struct Case
    {
        const char* name;
        Math::Point dim;
        float min, max;
    } const cases[] = {
        { "as short as its thumb", Math::Point(0.015625f, 0.0078125f), 0, 1 },
        { "shorter than its thumb", Math::Point(0.0078125f, 0.00390625f), 0, 1 },
        { "upright, no travel", Math::Point(0.0078125f, 0.015625f), 0, 1 },
        { "an empty range", Math::Point(0.25f, 0.046875f), 5, 5 },
    };
    for (const Case& c : cases)
    {
        // Corners and sizes of whole binary fractions: the middle of a slider without travel
        // then lies exactly where the thumb's middle would start
        Ui::CSlider slider;
        slider.Create(Math::Point(0.25f, 0.25f), c.dim, 0, EVENT_NULL);
        slider.SetLimit(c.min, c.max);
        slider.SetVisibleValue(0.5f);
        slider.SetArrowStep(1.0f);
        EXPECT_TRUE(std::isfinite(slider.GetArrowStep())) << c.name;
        Send(slider, MouseDown(0.25f + c.dim.x / 2, 0.25f + c.dim.y / 2));
        EXPECT_TRUE(std::isfinite(slider.GetVisibleValue())) << c.name;
        Send(slider, MouseMove(0.25f + c.dim.x, 0.25f + c.dim.y));
        Send(slider, MouseUp(0.25f + c.dim.x, 0.25f + c.dim.y));
        EXPECT_TRUE(std::isfinite(slider.GetVisibleValue())) << c.name;
        EXPECT_GE(slider.GetVisibleValue(), c.min) << c.name;
        EXPECT_LE(slider.GetVisibleValue(), c.max) << c.name;
    }
}

TEST_F(ScrollSliderTest, AHorizontalSliderAlwaysShowsItsNumberAnUprightOneOnlyWhenAsked)
{
    auto textDrawn = [&]() {
        for (const auto& p : f.device.GetDrawnPrimitives())
            if (p.type == Gfx::PRIMITIVE_TRIANGLES)
                return true;
        return false;
    };
    Ui::CSlider lying;
    lying.Create(Math::Point(0.1f, 0.1f), Math::Point(0.3f, 0.04f), 0, EVENT_NULL);
    lying.SetLimit(0, 255);
    lying.SetVisibleValue(128.7f);
    f.device.ClearCalls();
    lying.Draw();
    EXPECT_TRUE(textDrawn());
    // Track, thumb with its shadow, and the thumb of the lying kind
    EXPECT_EQ(Count("button2.png", Cell(7, 1)), 3) << "three strips of the framed thumb";

    Ui::CSlider upright;
    upright.Create(Math::Point(0.6f, 0.1f), Math::Point(0.03f, 0.4f), 0, EVENT_NULL);
    f.device.ClearCalls();
    upright.Draw();
    EXPECT_FALSE(textDrawn());
    EXPECT_EQ(Count("button2.png", Cell(7, 3)), 3);
    upright.SetState(Ui::STATE_VALUE);
    f.device.ClearCalls();
    upright.Draw();
    EXPECT_TRUE(textDrawn());
}
