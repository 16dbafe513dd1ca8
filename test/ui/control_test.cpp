// The control base class: creation, names and tooltips, hit testing, the hover and press
// script, glints, and the standard look drawn on the recording device.
#include "ui/control.h"

#include "graphics/engine/particle.h"
#include "level/robotmain.h"
#include "screen/maindialog.h"

#include "ui_fixture.h"

#include <cstdlib>
#include <memory>

using namespace UiTest;

namespace
{

//! A control whose drawing pieces and glint zone a test can reach
class OpenControl : public Ui::CControl
{
public:
    using CControl::DrawIcon;
    using CControl::GetResourceName;
    using CControl::GlintCreate;
    using CControl::m_glintCorner1;
    using CControl::m_glintCorner2;
};

// Controls take the engine's particle system when they are made, so after the engine's Create
class ControlTest : public UiFixture
{
protected:
    // The control is made but not yet created: each test gives it the place, icon and event type
    // it needs, and the first one can look at its state before Create.
    void SetUp() override
    {
        UiFixture::SetUp();
        control.reset(new OpenControl());
    }

    std::unique_ptr<OpenControl> control;
};

} // namespace

TEST_F(ControlTest, ANewControlIsEnabledVisibleShinyAndCentred)
{
    // The literal pins the numeric values of the three bits for enabled, visible and glint as well
    // as the fact that they are set.
    EXPECT_EQ(control->GetState(), 0x211);
    EXPECT_EQ(control->GetFontSize(), 12.0f);
    EXPECT_EQ(control->GetTextAlign(), Gfx::TEXT_ALIGN_CENTER);
    EXPECT_EQ(control->GetFontType(), Gfx::FONT_SANS);
    EXPECT_FALSE(control->GetFocus());
    EXPECT_EQ(control->GetName(), "");
    std::string tooltip = "unchanged";
    control->SetTooltip("");
    // An empty tooltip counts as none: the call returns false and leaves the caller's string as it
    // was.
    EXPECT_FALSE(control->GetTooltip(Math::Point(0, 0), tooltip));
    EXPECT_EQ(tooltip, "unchanged");

    ASSERT_TRUE(control->Create(Math::Point(0.1f, 0.1f), Math::Point(0.2f, 0.05f), -1, EVENT_NULL));
    // EVENT_NULL asks for a type of the control's own, taken from the range above EVENT_USER.
    EXPECT_GT(control->GetEventType(), EVENT_USER);
}

TEST_F(ControlTest, CreateTakesTheTooltipFromTheEventText)
{
    // EVENT_INTERFACE_QUIT reads "Quit\Quit MORVANE", EVENT_BUTTON_OK reads "OK".
    struct Case
    {
        const char* name;
        EventType type;
        // -1 makes a text control. It shows its text already, so the whole text serves as a
        // tooltip just for icon controls.
        int icon;
        const char* tooltip;
    } const cases[] = {
        { "text after the backslash, text control", EVENT_INTERFACE_QUIT, -1, "Quit MORVANE" },
        { "text after the backslash, icon control", EVENT_INTERFACE_QUIT, 11, "Quit MORVANE" },
        { "whole text of an icon control", EVENT_BUTTON_OK, 11, "OK" },
        { "no tooltip for a text control without backslash", EVENT_BUTTON_OK, -1, "" },
        { "run-time event types have no text", static_cast<EventType>(10500), 11, "" },
    };
    for (const Case& c : cases)
    {
        OpenControl created;
        // The control covers the whole screen, so the pointer at (0.5, 0.5) is over it and an
        // absent tooltip can come from the text alone.
        created.Create(Math::Point(0, 0), Math::Point(1, 1), c.icon, c.type);
        std::string text;
        bool shown = created.GetTooltip(Math::Point(0.5f, 0.5f), text);
        // An empty expected text stands for no tooltip, and then the call has to return false too.
        EXPECT_EQ(shown, c.tooltip[0] != 0) << c.name;
        EXPECT_EQ(text, c.tooltip) << c.name;
        // The base class leaves naming to its owner or to derived controls; a text button, for
        // one, takes its name from the event.
        EXPECT_EQ(created.GetName(), "") << c.name << ": Create sets no name";
    }
    // The counterpart of the tooltip: the part before the backslash, or the whole text when there
    // is none.
    EXPECT_EQ(control->GetResourceName(EVENT_INTERFACE_QUIT), "Quit");
    EXPECT_EQ(control->GetResourceName(EVENT_BUTTON_OK), "OK");
}

TEST_F(ControlTest, SetNameSplitsAtTheFirstBackslashOnlyWhenAsked)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool withTooltip;
        const char* expectedName;
        const char* expectedTooltip;
    } const cases[] = {
        { "split at the first of two", "Save\\to disk\\now", true, "Save", "to disk\\now" },
        { "no split asked: all is the name", "Save\\to disk", false, "Save\\to disk", "old" },
        { "no backslash keeps the tooltip", "Save", true, "Save", "old" },
        { "a leading backslash gives an empty name", "\\only a tooltip", true, "", "only a tooltip" },
    };
    for (const Case& c : cases)
    {
        OpenControl named;
        // A run-time event type has no text, so Create brings no tooltip and "old" is the one in
        // place before SetName.
        named.Create(Math::Point(0, 0), Math::Point(1, 1), -1, static_cast<EventType>(10500));
        named.SetTooltip("old");
        // For "Save\to disk\now" the split gives "Save" and "to disk\now": the second backslash
        // stays in the tooltip. Without a split or without a backslash the tooltip is not touched,
        // so "old" survives.
        named.SetName(c.text, c.withTooltip);
        EXPECT_EQ(named.GetName(), c.expectedName) << c.name;
        std::string tooltip;
        named.GetTooltip(Math::Point(0.5f, 0.5f), tooltip);
        EXPECT_EQ(tooltip, c.expectedTooltip) << c.name;
    }
}

TEST_F(ControlTest, DetectCountsTheEdgesAndTestStateAnyBit)
{
    // Covers 0.25 to 0.5 across and 0.5 to 0.75 up. These values are exact in binary, so the tests
    // on the edges do not hang on rounding.
    control->Create(Math::Point(0.25f, 0.5f), Math::Point(0.25f, 0.25f), -1, EVENT_NULL);
    struct Case
    {
        float x, y;
        bool inside;
    } const cases[] = {
        { 0.25f, 0.5f, true }, { 0.5f, 0.75f, true }, { 0.375f, 0.625f, true },
        { 0.24f, 0.6f, false }, { 0.3f, 0.76f, false }, { 0.51f, 0.5f, false },
    };
    for (const Case& c : cases)
        EXPECT_EQ(control->Detect(Math::Point(c.x, c.y)), c.inside) << c.x << ", " << c.y;

    // With both edges counted, a control of zero size still contains its own corner, and no other
    // point.
    OpenControl point;
    point.Create(Math::Point(0.4f, 0.4f), Math::Point(0, 0), -1, EVENT_NULL);
    EXPECT_TRUE(point.Detect(Math::Point(0.4f, 0.4f)));
    EXPECT_FALSE(point.Detect(Math::Point(0.4f, 0.41f)));

    control->ClearState(Ui::STATE_ENABLE);
    // One bit of the mask is enough: the control is disabled but still visible. To ask for several
    // states at once, a caller has to test each one by itself.
    EXPECT_TRUE(control->TestState(Ui::STATE_ENABLE | Ui::STATE_VISIBLE));
    // With false as second argument SetState clears the bit, after which neither bit of the mask
    // is left.
    control->SetState(Ui::STATE_VISIBLE, false);
    EXPECT_FALSE(control->TestState(Ui::STATE_ENABLE | Ui::STATE_VISIBLE));
    control->SetState(Ui::STATE_CHECK, true);
    EXPECT_EQ(control->GetState(), Ui::STATE_GLINT | Ui::STATE_CHECK);
}

TEST_F(ControlTest, TooltipsShowOnlyOnLivingVisibleEnabledControls)
{
    struct Case
    {
        const char* name;
        int clear;
        int set;
        Math::Point pos;
        bool shown;
    } const cases[] = {
        { "over the control", 0, 0, Math::Point(0.2f, 0.2f), true },
        { "beside it", 0, 0, Math::Point(0.6f, 0.2f), false },
        { "disabled", Ui::STATE_ENABLE, 0, Math::Point(0.2f, 0.2f), false },
        { "hidden", Ui::STATE_VISIBLE, 0, Math::Point(0.2f, 0.2f), false },
        { "dead", 0, Ui::STATE_DEAD, Math::Point(0.2f, 0.2f), false },
    };
    for (const Case& c : cases)
    {
        // A fresh control for each case, so that a state set in one round cannot hide the tooltip
        // in the next.
        OpenControl tipped;
        tipped.Create(Math::Point(0.1f, 0.1f), Math::Point(0.2f, 0.2f), -1, EVENT_NULL);
        tipped.SetTooltip("tip");
        tipped.ClearState(c.clear);
        tipped.SetState(c.set);
        // The marker shows whether the call wrote to the string: it must stay "before" when no
        // tooltip is shown.
        std::string text = "before";
        EXPECT_EQ(tipped.GetTooltip(c.pos, text), c.shown) << c.name;
        EXPECT_EQ(text, c.shown ? "tip" : "before") << c.name;
    }
}

TEST_F(ControlTest, APressOutlivesLeavingAndEndsAtTheReleaseAnywhere)
{
    control->Create(Math::Point(0.1f, 0.1f), Math::Point(0.2f, 0.1f), -1, EVENT_NULL);
    // Starts from the plain cursor, so that the hand seen below must come from the hover.
    f.engine.SetMouseType(Gfx::ENGINE_MOUSE_NORM);

    EXPECT_TRUE(Send(*control, MouseMove(0.2f, 0.15f)));
    EXPECT_TRUE(control->TestState(Ui::STATE_HIGHLIGHT));
    EXPECT_EQ(f.engine.GetMouseType(), Gfx::ENGINE_MOUSE_HAND);

    // The base class notes the press but lets the event go on; a push button, in contrast,
    // consumes it.
    EXPECT_TRUE(Send(*control, MouseDown(0.2f, 0.15f)));
    EXPECT_TRUE(control->TestState(Ui::STATE_PRESS));
    // The pressed look follows the pointer, while the capture behind it does not: the bit goes
    // here and comes back below without a new press.
    Send(*control, MouseMove(0.5f, 0.5f));
    EXPECT_FALSE(control->TestState(Ui::STATE_PRESS));
    EXPECT_FALSE(control->TestState(Ui::STATE_HIGHLIGHT));
    Send(*control, MouseMove(0.15f, 0.12f));
    EXPECT_TRUE(control->TestState(Ui::STATE_PRESS)) << "the capture lasts while the button is held";
    // Released outside the control. If releases counted only inside, the capture would remain and
    // the next hover would look pressed.
    Send(*control, MouseUp(0.9f, 0.9f));
    EXPECT_FALSE(control->TestState(Ui::STATE_PRESS));
    Send(*control, MouseMove(0.2f, 0.15f));
    EXPECT_FALSE(control->TestState(Ui::STATE_PRESS)) << "the release ended the capture";

    // A right press does not capture; a disabled control still takes the hover look but
    // leaves the cursor alone.
    Send(*control, MouseDown(0.2f, 0.15f, 8));
    EXPECT_FALSE(control->TestState(Ui::STATE_PRESS));
    control->ClearState(Ui::STATE_ENABLE);
    f.engine.SetMouseType(Gfx::ENGINE_MOUSE_NORM);
    Send(*control, MouseMove(0.25f, 0.15f));
    EXPECT_TRUE(control->TestState(Ui::STATE_HIGHLIGHT));
    EXPECT_EQ(f.engine.GetMouseType(), Gfx::ENGINE_MOUSE_NORM);
    EXPECT_TRUE(posted.empty()) << "the base class posts nothing";
}

TEST_F(ControlTest, ADeadControlIgnoresEventsAndDrawsOnlyItsDeadBackground)
{
    control->Create(Math::Point(0.1f, 0.1f), Math::Point(0.1f, 0.1f), 11, EVENT_NULL);
    control->SetState(Ui::STATE_DEAD);
    Send(*control, MouseMove(0.15f, 0.15f));
    Send(*control, MouseDown(0.15f, 0.15f));
    // TestState is true for either bit, so one false result rules out both the hover and the
    // press.
    EXPECT_FALSE(control->TestState(Ui::STATE_HIGHLIGHT | Ui::STATE_PRESS));

    f.device.ClearCalls();
    control->Draw();
    std::vector<Drawn> drawn = DrawnBoxes();
    // A single box means that icon 11 is not drawn either, though the control has one.
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].texture, TextureId("button1.png"));
    EXPECT_TRUE(BoxIs(drawn[0].box, 0.1f, 0.1f, 0.1f, 0.1f, CellOf(17)));
}

TEST_F(ControlTest, TheGlintZoneIsASmallCornerCappedAtEightPixels)
{
    control->Create(Math::Point(0.2f, 0.3f), Math::Point(0.1f, 0.03f), -1, EVENT_NULL);
    // The zone sits in the upper left corner. Its width is capped at 8/640 = 0.0125, as a quarter
    // of 0.1 would be 0.025. Its height is a quarter of 0.03, or 0.0075, below the cap of 8/480,
    // so it runs from 0.3225 to 0.33.
    EXPECT_FLOAT_EQ(control->m_glintCorner1.x, 0.2f);
    EXPECT_FLOAT_EQ(control->m_glintCorner2.x, 0.2125f);
    EXPECT_FLOAT_EQ(control->m_glintCorner1.y, 0.3225f);
    EXPECT_FLOAT_EQ(control->m_glintCorner2.y, 0.33f);

    // Right of and above a reference point when asked so
    control->GlintCreate(Math::Point(0.5f, 0.5f), false, false);
    EXPECT_FLOAT_EQ(control->m_glintCorner1.x, 0.4875f);
    EXPECT_FLOAT_EQ(control->m_glintCorner2.x, 0.5f);
    EXPECT_FLOAT_EQ(control->m_glintCorner1.y, 0.5f);
    EXPECT_FLOAT_EQ(control->m_glintCorner2.y, 0.5075f);

    // A new size makes the zone again. A quarter of 0.4 is 0.1, over both caps, so it becomes
    // 8/640 by 8/480.
    control->SetDim(Math::Point(0.4f, 0.4f));
    EXPECT_NEAR(control->m_glintCorner2.x - control->m_glintCorner1.x, 0.0125f, 1e-6f);
    EXPECT_NEAR(control->m_glintCorner2.y - control->m_glintCorner1.y, 0.016666668f, 1e-6f);
}

// The sparkles' place is drawn at random inside the zone; with the random numbers scaled for a
// 15-bit generator they would land up to 65536 zone widths away.
TEST_F(ControlTest, SparklesComeEveryTwoSecondsInsideTheGlintZone)
{
    // The zone here is 0.0125 by 0.0166667, both at their caps, which is small enough to show a
    // sparkle that strays.
    control->Create(Math::Point(0.2f, 0.3f), Math::Point(0.2f, 0.1f), -1, EVENT_NULL);
    Gfx::CParticle* particle = f.engine.GetParticle();

    // A sparkle shows once it has aged a little: it grows from nothing.
    auto age = [&]() {
        particle->FrameParticle(0.01f);
        particle->FrameParticle(0.01f);
    };
    // Counts the sparkles alive, at one primitive each. A call also ages them by 0.02 s, and as
    // nothing else in this test advances the particles, earlier sparkles are still there when
    // later ones are counted.
    auto sparkles = [&]() {
        age();
        f.device.ClearCalls();
        particle->DrawParticle(Gfx::PARTICLE_SHEET_INTERFACE);
        return static_cast<int>(f.device.GetDrawnPrimitives().size());
    };

    Send(*control, Frame(0.1f));
    EXPECT_EQ(sparkles(), 0) << "no sparkle while the pointer is elsewhere";
    // The hover is kept as state in the control, so this one move serves all the frames that
    // follow.
    Send(*control, MouseMove(0.3f, 0.35f));
    Send(*control, Frame(0.1f));
    EXPECT_EQ(sparkles(), 1) << "the first comes at once";
    // Nineteen frames are 1.9 s since the first sparkle, just too short; the twentieth completes
    // the two seconds.
    for (int i = 0; i < 19; ++i)
        Send(*control, Frame(0.1f));
    EXPECT_EQ(sparkles(), 1);
    Send(*control, Frame(0.1f));
    EXPECT_EQ(sparkles(), 2) << "the next after 2 seconds";

    // Removes the two sparkles counted so far, so that the 40 below are all from the seeded
    // rounds.
    particle->FlushParticle();
    // Each round lasts 20 frames of 0.1 s, one full interval, and so gives one sparkle: 40 seeds,
    // 40 sparkles.
    for (unsigned int seed = 1; seed <= 40; ++seed)
    {
        // A seed per round gives varied places that are the same on each run with the same
        // generator.
        std::srand(seed);
        for (int i = 0; i < 20; ++i)
            Send(*control, Frame(0.1f));
    }
    age();
    f.device.ClearCalls();
    particle->DrawParticle(Gfx::PARTICLE_SHEET_INTERFACE);
    // The exact count matters: with no sparkles at all the loop over their places would pass
    // without checking anything.
    ASSERT_EQ(f.device.GetDrawnPrimitives().size(), 40u);
    for (const auto& p : f.device.GetDrawnPrimitives())
    {
        ASSERT_FALSE(p.vertices.empty());
        // The mean of a sparkle's vertices is its centre, which has to lie in the zone; the drawn
        // square itself may reach beyond it.
        Math::Point centre;
        for (const Gfx::Vertex& v : p.vertices)
        {
            centre.x += v.coord.x / p.vertices.size();
            centre.y += v.coord.y / p.vertices.size();
        }
        EXPECT_GE(centre.x, control->m_glintCorner1.x - 1e-5f);
        EXPECT_LE(centre.x, control->m_glintCorner2.x + 1e-5f);
        EXPECT_GE(centre.y, control->m_glintCorner1.y - 1e-5f);
        EXPECT_LE(centre.y, control->m_glintCorner2.y + 1e-5f);
    }

    // Switched off by the player, or on a control without STATE_GLINT: nothing
    particle->FlushParticle();
    f.main->GetMainDialog()->SetGlint(false);
    // Three seconds, one interval and a half, so at least one sparkle would be due if the setting
    // had no effect.
    for (int i = 0; i < 30; ++i)
        Send(*control, Frame(0.1f));
    EXPECT_EQ(sparkles(), 0);
    // The setting goes back on first, so that the second silence is due to the missing STATE_GLINT
    // alone.
    f.main->GetMainDialog()->SetGlint(true);
    control->ClearState(Ui::STATE_GLINT);
    for (int i = 0; i < 30; ++i)
        Send(*control, Frame(0.1f));
    EXPECT_EQ(sparkles(), 0);
}

// The background cell of the standard look by state, each later rule winning
TEST_F(ControlTest, TheStandardLookPicksItsBackgroundByState)
{
    struct Case
    {
        const char* name;
        int set;
        int clear;
        // Part of the expected result: the okay look is the one case here that comes from another
        // texture.
        const char* texture;
        int cell;
        // 0.004166667 is 2/480. It is added to the height while the lower edge stays in place.
        float raise;   // a checked tab reaches higher
    } const cases[] = {
        { "normal", 0, 0, "button1.png", 2, 0 },
        { "highlighted", Ui::STATE_HIGHLIGHT, 0, "button1.png", 1, 0 },
        { "checked over highlighted", Ui::STATE_HIGHLIGHT | Ui::STATE_CHECK, 0, "button1.png", 0, 0 },
        { "pressed over checked", Ui::STATE_CHECK | Ui::STATE_PRESS, 0, "button1.png", 3, 0 },
        { "disabled over pressed", Ui::STATE_PRESS, Ui::STATE_ENABLE, "button1.png", 7, 0 },
        { "dead over disabled", Ui::STATE_DEAD, Ui::STATE_ENABLE, "button1.png", 17, 0 },
        { "okay over all", Ui::STATE_DEAD | Ui::STATE_OKAY, 0, "button3.png", 3, 0 },
        { "tab", Ui::STATE_TAB, 0, "button1.png", 26, 0 },
        { "checked tab", Ui::STATE_TAB | Ui::STATE_CHECK, 0, "button1.png", 27, 0.004166667f },
    };
    for (const Case& c : cases)
    {
        OpenControl drawn;
        drawn.Create(Math::Point(0.1f, 0.2f), Math::Point(0.3f, 0.05f), -1, EVENT_NULL);
        drawn.SetName("Name");
        drawn.SetState(c.set);
        drawn.ClearState(c.clear);
        f.device.ClearCalls();
        drawn.Draw();
        std::vector<Box> boxes = BoxesOf(c.texture);
        ASSERT_FALSE(boxes.empty()) << c.name;
        // The background is drawn before anything else from its texture, so the first box is the
        // one to compare.
        EXPECT_TRUE(BoxIs(boxes[0], 0.1f, 0.2f, 0.3f, 0.05f + c.raise, CellOf(c.cell))) << c.name;
    }
}

TEST_F(ControlTest, IconsComeFromTheirSheetAtTheirZoom)
{
    struct Case
    {
        const char* name;
        int icon;
        int set;
        const char* texture;
        // A sheet holds 64 icons, and the cell is what remains of the number: 70 - 64 = 6, 130 -
        // 128 = 2 and 200 - 192 = 8.
        int cell;
        // State factors multiply the zoom of the sheet: a pressed icon from "button1.png" is drawn
        // at 0.95 * 0.9 = 0.855.
        float zoom;
    } const cases[] = {
        { "button1 icon", 5, 0, "button1.png", 5, 0.95f },
        { "button2 icon", 70, 0, "button2.png", 6, 0.95f },
        { "button3 icon, drawn smaller", 130, 0, "button3.png", 2, 0.8f },
        { "text.png icon", 200, 0, "text.png", 8, 0.8f },
        { "pressed icon shrinks", 5, Ui::STATE_PRESS, "button1.png", 5, 0.95f * 0.9f },
        { "default icon grows", 5, Ui::STATE_DEFAULT, "button1.png", 5, 0.95f * 1.15f },
    };
    for (const Case& c : cases)
    {
        OpenControl drawn;
        drawn.Create(Math::Point(0.2f, 0.2f), Math::Point(0.1f, 0.1f), c.icon, EVENT_NULL);
        drawn.SetState(c.set);
        f.device.ClearCalls();
        drawn.Draw();
        std::vector<Box> boxes = BoxesOf(c.texture);
        ASSERT_FALSE(boxes.empty()) << c.name;
        const float side = 0.1f * c.zoom;
        // The icon is drawn last and stays centred at 0.25 whatever its zoom: at 0.95 it is 0.095
        // wide and starts at 0.2025.
        EXPECT_TRUE(BoxIs(boxes.back(), 0.25f - side / 2, 0.25f - side / 2, side, side, CellOf(c.cell))) << c.name;
    }

    // A default control draws its ring first, 1.3 times the size, and its background 1.15 times.
    OpenControl ringed;
    ringed.Create(Math::Point(0.2f, 0.2f), Math::Point(0.1f, 0.1f), 5, EVENT_NULL);
    ringed.SetState(Ui::STATE_DEFAULT);
    f.device.ClearCalls();
    ringed.Draw();
    std::vector<Box> boxes = BoxesOf("button1.png");
    // Ring, background and icon share this texture and come in that order.
    ASSERT_EQ(boxes.size(), 3u);
    // Growth is about the centre: 1.3 times 0.1 adds 0.015 on each side, so the ring starts at
    // 0.185, and 1.15 times adds 0.0075, so the background starts at 0.1925.
    EXPECT_TRUE(BoxIs(boxes[0], 0.185f, 0.185f, 0.13f, 0.13f, CellOf(23)));
    EXPECT_TRUE(BoxIs(boxes[1], 0.1925f, 0.1925f, 0.115f, 0.115f, CellOf(2)));
}

TEST_F(ControlTest, TheNameIsDrawnAtTheAlignedPlace)
{
    struct Case
    {
        Gfx::TextAlign align;
        // Left and right text keeps 0.025 from the edges of the control, which lie at 0.1 and 0.4.
        float x;   // where the text is placed: centre, start or end
    } const cases[] = {
        { Gfx::TEXT_ALIGN_CENTER, 0.25f },
        { Gfx::TEXT_ALIGN_LEFT, 0.1f + 0.025f },
        { Gfx::TEXT_ALIGN_RIGHT, 0.4f - 0.025f },
    };
    Gfx::CText* text = f.engine.GetText();
    // Font and size are the defaults of a new control; with others the measured width would not
    // match the drawn text.
    const float width = text->GetStringWidth("Go", Gfx::FONT_SANS, 12.0f);
    for (const Case& c : cases)
    {
        OpenControl named;
        named.Create(Math::Point(0.1f, 0.2f), Math::Point(0.3f, 0.05f), -1, EVENT_NULL);
        named.SetName("Go");
        named.SetTextAlign(c.align);
        f.device.ClearCalls();
        named.Draw();
        // The glyphs are drawn as triangles from the font's page
        float left = 1.0f, right = 0.0f, bottom = 1.0f, top = 0.0f;
        for (const auto& p : f.device.GetDrawnPrimitives())
        {
            if (p.type != Gfx::PRIMITIVE_TRIANGLES)
                continue;
            for (const Gfx::Vertex& v : p.vertices)
            {
                left = std::min(left, v.coord.x);
                right = std::max(right, v.coord.x);
                bottom = std::min(bottom, v.coord.y);
                top = std::max(top, v.coord.y);
            }
        }
        ASSERT_LT(left, right) << c.align;
        // Turns the placing point into the left end of the text: the point itself for left, a full
        // width before it for right, half a width before it for centre.
        const float start = c.align == Gfx::TEXT_ALIGN_LEFT ? c.x
                            : c.align == Gfx::TEXT_ALIGN_RIGHT ? c.x - width
                                                               : c.x - width / 2;
        EXPECT_NEAR(left, start, 0.01f) << c.align;
        EXPECT_NEAR(right, start + width, 0.01f) << c.align;
        EXPECT_GE(bottom, 0.2f - 1e-4f) << c.align << ": the line is centred in the control";
        EXPECT_LE(top, 0.25f + 1e-4f) << c.align;
    }
}

TEST_F(ControlTest, StripsKeepTheirEndsInTheTextureProportions)
{
    // A rectangle twice as wide as high over an area 0.25 high: ends 0.125 of the height wide
    control->Create(Math::Point(0, 0), Math::Point(1, 1), -1, EVENT_NULL);
    f.device.ClearCalls();
    // The last argument is the width of an end in the texture. 0.03125 over the area's height of
    // 0.25 is 0.125, and 0.125 of the drawn height 0.1 is 0.0125. The ends therefore run from 0.1
    // to 0.1125 and from 0.2875 to 0.3, and the middle is stretched between them.
    control->DrawIcon(Math::Point(0.1f, 0.1f), Math::Point(0.2f, 0.1f), Math::Point(0.0f, 0.5f),
                     Math::Point(0.5f, 0.75f), 0.03125f);
    ASSERT_EQ(f.device.GetDrawnPrimitives().size(), 1u);
    const auto& strip = f.device.GetDrawnPrimitives()[0].vertices;
    // Four columns of two vertices in one strip: even indices are the bottom, odd ones the top.
    ASSERT_EQ(strip.size(), 8u);
    const float xs[] = { 0.1f, 0.1125f, 0.2875f, 0.3f };
    const float us[] = { 0.0f, 0.03125f, 0.46875f, 0.5f };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(strip[i * 2].coord.x, xs[i]);
        EXPECT_FLOAT_EQ(strip[i * 2].coord.y, 0.1f);
        EXPECT_FLOAT_EQ(strip[i * 2].texCoord.y, 0.75f) << "the bottom samples the area's lower edge";
        EXPECT_FLOAT_EQ(strip[i * 2 + 1].coord.y, 0.2f);
        // Screen y grows upwards and texture v downwards, so the top vertex takes the smaller v.
        EXPECT_FLOAT_EQ(strip[i * 2 + 1].texCoord.y, 0.5f);
        EXPECT_FLOAT_EQ(strip[i * 2].texCoord.x, us[i]);
        EXPECT_EQ(strip[i * 2].normal.z, -1.0f);
    }

    // Upright: rows from the bottom, the right vertex first
    f.device.ClearCalls();
    // Higher than wide, so the ends are now at the bottom and top and scale with the width:
    // 0.03125 / 0.25 * 0.05 = 0.00625.
    control->DrawIcon(Math::Point(0.1f, 0.1f), Math::Point(0.05f, 0.3f), Math::Point(0.0f, 0.0f),
                     Math::Point(0.25f, 0.5f), 0.03125f);
    const auto& column = f.device.GetDrawnPrimitives()[0].vertices;
    ASSERT_EQ(column.size(), 8u);
    const float ys[] = { 0.1f, 0.10625f, 0.39375f, 0.4f };
    const float vs[] = { 0.5f, 0.46875f, 0.03125f, 0.0f };
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_FLOAT_EQ(column[i * 2].coord.x, 0.15f);
        EXPECT_FLOAT_EQ(column[i * 2 + 1].coord.x, 0.1f);
        EXPECT_FLOAT_EQ(column[i * 2].coord.y, ys[i]);
        EXPECT_FLOAT_EQ(column[i * 2].texCoord.y, vs[i]);
    }
    // A strip of 8 vertices makes 6 triangles. Clearing the device does not reset the engine's
    // count, so both strips are in it.
    EXPECT_EQ(f.engine.GetStatisticTriangle(), 12);
}

TEST_F(ControlTest, NineSliceCornersNeverPassTheMiddle)
{
    control->Create(Math::Point(0, 0), Math::Point(1, 1), -1, EVENT_NULL);
    f.device.ClearCalls();
    // The corners ask for 0.05 of a control that is 0.02 wide. Uncut, the left and right corners
    // would cross.
    control->DrawIcon(Math::Point(0.1f, 0.1f), Math::Point(0.02f, 0.3f), Math::Point(0.0f, 0.0f),
                     Math::Point(0.5f, 0.5f), Math::Point(0.05f, 0.05f), 0.1f);
    const auto& rows = f.device.GetDrawnPrimitives();
    // One strip for each row, from the lowest up, with four columns of two vertices each.
    ASSERT_EQ(rows.size(), 3u);
    // The corner width is cut to half the width: the two middle columns meet.
    EXPECT_FLOAT_EQ(rows[0].vertices[2].coord.x, 0.11f);
    EXPECT_FLOAT_EQ(rows[0].vertices[4].coord.x, 0.11f);
    // The height of 0.3 has room for both corners, so they keep their full 0.05: the rows meet at
    // 0.15 and 0.35.
    EXPECT_FLOAT_EQ(rows[0].vertices[1].coord.y, 0.15f);
    EXPECT_FLOAT_EQ(rows[2].vertices[0].coord.y, 0.35f);
    EXPECT_FLOAT_EQ(rows[2].vertices[1].coord.y, 0.4f);
    EXPECT_FLOAT_EQ(rows[0].vertices[0].texCoord.y, 0.5f);
    EXPECT_FLOAT_EQ(rows[0].vertices[1].texCoord.y, 0.4f);
    EXPECT_FLOAT_EQ(rows[1].vertices[1].texCoord.y, 0.1f);
    // The cut applies to the screen alone. In the texture the corner keeps its 0.1, so the whole
    // corner picture is squeezed into the narrower place, and the middle columns sample 0.1 and
    // 0.4 though they meet at 0.11.
    EXPECT_FLOAT_EQ(rows[0].vertices[2].texCoord.x, 0.1f);
    EXPECT_FLOAT_EQ(rows[0].vertices[4].texCoord.x, 0.4f);
}
