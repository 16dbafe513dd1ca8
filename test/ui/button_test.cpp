// Push and colour buttons: when a click fires (release, press, repeat), what is consumed, and the
// side marks, hazard stripes and swatch they draw.
#include "ui/button.h"
#include "ui/color.h"

#include "ui_fixture.h"

#include <memory>

using namespace UiTest;

namespace
{

// Sends mouse and frame events to push and colour buttons and checks what they post and draw. The
// fixture makes one icon button for each test, and tests that need another state, size or label
// build their own. Send returns false when the control consumes the event. Posted events pile up
// in one list, so a test that counts afresh has to empty it first. Drawing is read back from the
// recording device, which is cleared before a Draw so that the boxes found belong to that Draw
// alone.
class ButtonTest : public UiFixture
{
protected:
    // The base set-up comes first because a control takes the engine's particle system when it is
    // made.
    void SetUp() override
    {
        UiFixture::SetUp();
        button.reset(new Ui::CButton());
        // Covers 0.1 to 0.3 across and 0.1 to 0.15 up, so a press at (0.2, 0.12) lands inside.
        // EVENT_NULL gives the button a run-time event type of its own, which Fired looks for.
        button->Create(Math::Point(0.1f, 0.1f), Math::Point(0.2f, 0.05f), 11, EVENT_NULL);
    }

    int Fired() const { return PostedCount(button->GetEventType()); }

    std::unique_ptr<Ui::CButton> button;
};

} // namespace

TEST_F(ButtonTest, AClickFiresOnceAccordingToItsMode)
{
    struct Case
    {
        const char* name;
        bool immediat;
        bool repeat;
        float releaseX;       // inside is 0.2, outside 0.5
        // Both counts are running totals since the press: 1 and 1 means that the release adds
        // nothing.
        int firedAtPress;
        int firedAtRelease;
    } const cases[] = {
        { "default: at the release inside", false, false, 0.2f, 0, 1 },
        { "default: nothing when released outside", false, false, 0.5f, 0, 0 },
        { "immediate: at the press only", true, false, 0.2f, 1, 1 },
        { "repeat: at the press, not at the release", false, true, 0.2f, 1, 1 },
    };
    for (const Case& c : cases)
    {
        // The cases share one button, so the list and both modes are set again in each round.
        posted.clear();
        button->SetImmediat(c.immediat);
        button->SetRepeat(c.repeat);
        EXPECT_FALSE(Send(*button, MouseDown(0.2f, 0.12f))) << c.name << ": the press is consumed";
        EXPECT_EQ(Fired(), c.firedAtPress) << c.name;
        EXPECT_TRUE(Send(*button, MouseUp(c.releaseX, 0.12f))) << c.name << ": the release goes on";
        EXPECT_EQ(Fired(), c.firedAtRelease) << c.name;
    }

    // The posted event is the handled one with its type replaced
    posted.clear();
    // The last case left repeat on. The button would then fire at the press, and the posted x
    // would be 0.2 instead of 0.25.
    button->SetImmediat(false);
    button->SetRepeat(false);
    Send(*button, MouseDown(0.2f, 0.12f));
    Send(*button, MouseUp(0.25f, 0.13f));
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_FLOAT_EQ(posted[0].mousePos.x, 0.25f);
    EXPECT_EQ(posted[0].mouseButton.button, Ui::MOUSE_BUTTON_LEFT);
}

TEST_F(ButtonTest, ARepeatButtonFiresAfterFourTenthsThenEveryTenthWhileHeld)
{
    button->SetRepeat(true);
    Send(*button, MouseDown(0.2f, 0.12f));
    Send(*button, MouseMove(0.8f, 0.8f));   // the repetition does not look at the pointer
    std::vector<int> firingFrames;
    // Six frames make 0.375 s, still short of 0.4, so the seventh (0.4375 s) fires. The wait of
    // 0.1 s then starts anew without crediting the 0.0375 s overshoot: one frame is too short, two
    // are enough, hence 9 and 11. With the press that makes four events.
    for (int frame = 1; frame <= 12; ++frame)
    {
        int before = Fired();
        bool result = Send(*button, Frame(0.0625f));
        if (Fired() > before)
        {
            firingFrames.push_back(frame);
            EXPECT_FALSE(result) << "a repeated event consumes its frame";
        }
    }
    EXPECT_EQ(firingFrames, (std::vector<int>{ 7, 9, 11 }));
    EXPECT_EQ(Fired(), 4);

    Send(*button, MouseUp(0.8f, 0.8f));
    // Twenty frames are 1.25 s, longer than the first wait and the later ones together.
    for (int frame = 0; frame < 20; ++frame)
        Send(*button, Frame(0.0625f));
    EXPECT_EQ(Fired(), 4) << "the release stops the repetition";
}

TEST_F(ButtonTest, DisabledHiddenAndDeadButtonsLetThePressThrough)
{
    struct Case
    {
        const char* name;
        int clear;
        int set;
    } const cases[] = {
        { "disabled", Ui::STATE_ENABLE, 0 },
        { "hidden", Ui::STATE_VISIBLE, 0 },
        { "dead", 0, Ui::STATE_DEAD },
    };
    for (const Case& c : cases)
    {
        Ui::CButton inert;
        inert.Create(Math::Point(0.1f, 0.1f), Math::Point(0.2f, 0.05f), 11, EVENT_NULL);
        // In immediate mode a working button would post at the press, so an empty list shows that
        // the state blocked it.
        inert.SetImmediat(true);
        // A zero mask changes nothing, so each case differs from a working button in one bit.
        inert.ClearState(c.clear);
        inert.SetState(c.set);
        posted.clear();
        EXPECT_TRUE(Send(inert, MouseDown(0.2f, 0.12f))) << c.name;
        Send(inert, MouseUp(0.2f, 0.12f));
        EXPECT_TRUE(posted.empty()) << c.name;
    }

    // A disabled button still shows the press (the smaller icon); its background stays the
    // disabled one.
    Ui::CButton disabled;
    disabled.Create(Math::Point(0.1f, 0.1f), Math::Point(0.2f, 0.05f), 11, EVENT_NULL);
    disabled.ClearState(Ui::STATE_ENABLE);
    Send(disabled, MouseDown(0.2f, 0.12f));
    EXPECT_TRUE(disabled.TestState(Ui::STATE_PRESS));
}

TEST_F(ButtonTest, ATextButtonTakesItsEventsNameAndDrawsSideMarks)
{
    Ui::CButton ok;
    ok.Create(Math::Point(0.1f, 0.2f), Math::Point(0.2f, 0.05f), -1, EVENT_INTERFACE_QUIT);
    // The event's text is "Quit\Quit MORVANE"; the name is the part before the backslash.
    EXPECT_EQ(ok.GetName(), "Quit");
    EXPECT_EQ(button->GetName(), "") << "an icon button has no name";

    struct Case
    {
        const char* name;
        int set;
        int clear;
        bool marks;
        // The disabled mark lies 0.0625 further right in the texture, a sixteenth of its width.
        float leftU;   // where the left mark is sampled
    } const cases[] = {
        { "enabled", 0, 0, true, 0.501953125f },
        { "disabled", 0, Ui::STATE_ENABLE, true, 0.564453125f },
        { "simple", Ui::STATE_SIMPLE, 0, false, 0 },
        { "tab", Ui::STATE_TAB, 0, false, 0 },
    };
    for (const Case& c : cases)
    {
        Ui::CButton drawn;
        drawn.Create(Math::Point(0.1f, 0.2f), Math::Point(0.2f, 0.05f), -1, EVENT_INTERFACE_QUIT);
        drawn.SetState(c.set);
        drawn.ClearState(c.clear);
        f.device.ClearCalls();
        drawn.Draw();
        std::vector<Box> marks = BoxesOf("button2.png");
        if (!c.marks)
        {
            EXPECT_TRUE(marks.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(marks.size(), 2u) << c.name;
        // The mark is inset by 5/640 across and 5/480 up, is 3/640 wide and loses the inset at
        // both top and bottom: 0.05 - 10/480 leaves about 0.0292 of height.
        EXPECT_TRUE(BoxIs(marks[0], 0.1078125f, 0.210416667f, 0.0046875f, 0.05f - 0.020833334f,
                          Math::Point(c.leftU, 0.376953125f), Math::Point(c.leftU + 0.02734375f, 0.498046875f)))
            << c.name;
        // The right mark mirrors the left one: it ends 5/640 before the button's right edge at
        // 0.3, and its picture starts 0.03125 after the left one's.
        EXPECT_NEAR(marks[1].x2, 0.3f - 0.0078125f, 1e-6f) << c.name;
        EXPECT_NEAR(marks[1].u1, c.leftU + 0.03125f, 1e-6f) << c.name;
    }

    f.device.ClearCalls();
    button->Draw();
    EXPECT_TRUE(BoxesOf("button2.png").empty()) << "an icon button has no side marks";
}

TEST_F(ButtonTest, HazardStripesTileTwoByTwoOnlyOnLongButtons)
{
    struct Case
    {
        const char* name;
        Math::Point dim;
        // The proportion is that of the stripes with their margin. The first case gives 0.325 by
        // 0.0567, about 5.7 to 1, and gets two columns of two. The second gives 0.225 by 0.0667,
        // about 3.4 to 1, and keeps one column of two.
        int tiles;
    } const cases[] = {
        { "0.3 x 0.04: the stripes are over four times as wide as high", Math::Point(0.3f, 0.04f), 4 },
        { "0.2 x 0.05: two rows", Math::Point(0.2f, 0.05f), 2 },
    };
    for (const Case& c : cases)
    {
        Ui::CButton warning;
        warning.Create(Math::Point(0.2f, 0.2f), c.dim, 11, EVENT_NULL);
        warning.SetState(Ui::STATE_WARNING);
        f.device.ClearCalls();
        warning.Draw();
        std::vector<Box> stripes = BoxesOf("button2.png");
        ASSERT_EQ(static_cast<int>(stripes.size()), c.tiles) << c.name;
        for (const Box& b : stripes)
            EXPECT_NEAR(b.v1, 0.814453125f, 1e-6f) << c.name;
        // The union of the tiles is compared, so the outer measures hold however the area is
        // divided.
        const Box all = Union(stripes);
        // The stripes reach 8/640 beyond the button on the left and on the right, and are 8/480
        // higher than it in all.
        EXPECT_NEAR(all.x1, 0.2f - 0.0125f, 1e-6f) << c.name;
        EXPECT_NEAR(all.x2 - all.x1, c.dim.x + 0.025f, 1e-6f) << c.name;
        EXPECT_NEAR(all.y2 - all.y1, c.dim.y + 0.016666668f, 1e-6f) << c.name;
    }
}

TEST_F(ButtonTest, AColourButtonFiresAtThePressAndPaintsItsSwatch)
{
    Ui::CColor color;
    color.Create(Math::Point(0.5f, 0.5f), Math::Point(0.05f, 0.05f), -1, EVENT_NULL);
    EXPECT_FALSE(Send(color, MouseDown(0.52f, 0.52f)));
    EXPECT_EQ(PostedCount(color.GetEventType()), 1);
    Send(color, MouseUp(0.9f, 0.9f));
    EXPECT_EQ(PostedCount(color.GetEventType()), 1) << "released outside: nothing more";

    // With repeat, a release anywhere stops it, even one the colour button never captured
    color.SetRepeat(true);
    // Drops the event of the first press, so that the count below starts at zero.
    posted.clear();
    Send(color, MouseDown(0.52f, 0.52f));
    for (int frame = 0; frame < 7; ++frame)
        Send(color, Frame(0.0625f));
    // One event from the press and one from the seventh frame, at 0.4375 s.
    EXPECT_EQ(PostedCount(color.GetEventType()), 2);
    Send(color, MouseUp(0.1f, 0.1f));
    for (int frame = 0; frame < 10; ++frame)
        Send(color, Frame(0.0625f));
    EXPECT_EQ(PostedCount(color.GetEventType()), 2);

    color.SetColor(Gfx::Color(1, 0, 0, 1));
    f.device.ClearCalls();
    color.Draw();
    std::vector<Drawn> drawn = DrawnBoxes();
    ASSERT_FALSE(drawn.empty());
    const Drawn& swatch = drawn.back();
    ASSERT_TRUE(swatch.colored) << "the swatch is drawn last, over the button's look";
    EXPECT_EQ(swatch.color, Gfx::Color(1, 0, 0, 1));
    // Inset by 3/640 and 3/480 on each side: 0.05 - 6/640 = 0.040625 wide and 0.05 - 6/480 =
    // 0.0375 high. The swatch is plain colour, so its texture coordinates stay at zero.
    EXPECT_TRUE(BoxIs(swatch.box, 0.5046875f, 0.50625f, 0.040625f, 0.0375f, Math::Point(0, 0), Math::Point(0, 0)));
    EXPECT_EQ(drawn.front().texture, TextureId("button1.png"));
}
