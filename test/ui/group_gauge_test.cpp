// Groups and gauges: the look each group icon draws, and the gauge's level, filling and click.
#include "ui/gauge.h"
#include "ui/group.h"

#include "ui_fixture.h"

using namespace UiTest;

namespace
{

// Draws groups and gauges through the fixture's recording device and checks which textured boxes
// come out, where they lie and which part of the texture they show. Each drawing check creates a
// control, clears the recorded calls, draws, then reads the boxes back by texture name, so their
// order is the drawing order. Input checks pass an event to the control with Send, and the gauge's
// are confirmed by counting posted events.
class GroupGaugeTest : public UiFixture
{
};

} // namespace

TEST_F(GroupGaugeTest, EachGroupIconDrawsItsLook)
{
    struct Case
    {
        const char* name;
        int icon;
        const char* texture;
        // The count is checked before the boxes are joined, since a nine-slice covers the area
        // only as the union of its three strips.
        int pieces;                // 1 quad or strip, 3 for a nine-slice
        Math::Point uv1, uv2;      // of the first piece, as a whole
    } const cases[] = {
        { "0: framed cell (5, 6)", 0, "button2.png", 3, Cell(5, 6).uv1, Cell(5, 6).uv2 },
        { "1: bar", 1, "button2.png", 1, Math::Point(0.408203125f, 0.189453125f), Math::Point(0.435546875f, 0.248046875f) },
        { "7: a button face strip", 7, "button1.png", 1, Cell(2, 0).uv1, Cell(2, 0).uv2 },
        { "11: message line", 11, "button2.png", 1, Math::Point(0.251953125f, 0.876953125f),
          Math::Point(0.623046875f, 0.935546875f) },
        { "19: frame cell (7, 7)", 19, "button1.png", 1, Cell(7, 7).uv1, Cell(7, 7).uv2 },
        { "26: menu frame", 26, "button3.png", 3, Math::Point(0.314453125f, 0.814453125f),
          Math::Point(0.373046875f, 0.873046875f) },
        { "27: cell (1, 0)", 27, "button3.png", 1, Cell(1, 0).uv1, Cell(1, 0).uv2 },
    };
    for (const Case& c : cases)
    {
        Ui::CGroup group;
        group.Create(Math::Point(0.1f, 0.1f), Math::Point(0.4f, 0.3f), c.icon, EVENT_NULL);
        f.device.ClearCalls();
        group.Draw();
        std::vector<Box> boxes = BoxesOf(c.texture);
        // A look drawn from another texture gives no boxes here, and the assertion ends the test
        // with the icon's name.
        ASSERT_EQ(static_cast<int>(boxes.size()), c.pieces) << c.name;
        EXPECT_TRUE(BoxIs(Union(boxes), 0.1f, 0.1f, 0.4f, 0.3f, c.uv1, c.uv2)) << c.name;
    }
}

TEST_F(GroupGaugeTest, UnknownGroupIconsDrawNothingButTheirShadow)
{
    // Icon -1 has no look, yet the event type still supplies the name and the tooltip.
    Ui::CGroup named;
    named.Create(Math::Point(0.1f, 0.1f), Math::Point(0.4f, 0.3f), -1, EVENT_INTERFACE_QUIT);
    EXPECT_EQ(named.GetName(), "Quit");
    std::string tooltip;
    EXPECT_TRUE(named.GetTooltip(Math::Point(0.2f, 0.2f), tooltip));
    EXPECT_EQ(tooltip, "Quit MORVANE");
    // True means the event was not consumed: the point lies inside the group, which still lets the
    // press through.
    EXPECT_TRUE(Send(named, MouseDown(0.2f, 0.2f)));
    EXPECT_FALSE(named.TestState(Ui::STATE_PRESS)) << "a group takes no press look";

    Ui::CGroup unknown;
    unknown.Create(Math::Point(0.1f, 0.1f), Math::Point(0.4f, 0.3f), 50, EVENT_NULL);
    f.device.ClearCalls();
    named.Draw();
    unknown.Draw();
    EXPECT_TRUE(f.device.GetDrawnPrimitives().empty()) << "no look and never a text";
    unknown.SetState(Ui::STATE_SHADOW);
    unknown.Draw();
    // The calls are not cleared after the two empty draws, so the three strips can only come from
    // the shadow.
    EXPECT_EQ(DrawnBoxes().size(), 3u) << "the shadow's nine-slice";
}

TEST_F(GroupGaugeTest, PictureBoxesAndMousePicturesArePiecedTogether)
{
    // A picture box: the ground, two frames, then the building's cell of "button3.png"
    struct BoxCase
    {
        // The cell is no fixed offset from the icon: 101 gives 32 but 109 gives 33, and 100 and
        // 118 share cell 43.
        int icon;
        int cell;
    } const boxes[] = { { 101, 32 }, { 109, 33 }, { 115, 48 }, { 100, 43 }, { 118, 43 } };
    for (const BoxCase& c : boxes)
    {
        Ui::CGroup box;
        box.Create(Math::Point(0.1f, 0.1f), Math::Point(0.2f, 0.2f), c.icon, EVENT_NULL);
        f.device.ClearCalls();
        box.Draw();
        std::vector<Box> pieces = BoxesOf("button3.png");
        ASSERT_EQ(pieces.size(), 3u) << c.icon;
        // The building is drawn last, inside three nested insets. Each inset counts once in the
        // position and twice in the size: x is 0.128125 and the width 0.14375.
        EXPECT_TRUE(BoxIs(pieces[2], 0.1f + 0.0125f + 0.003125f + 0.0125f, 0.1f + 0.0166667f + 0.0041667f + 0.0166667f,
                          0.2f - 0.025f - 0.00625f - 0.025f, 0.2f - 0.0333333f - 0.0083333f - 0.0333333f,
                          CellOf(c.cell), 2e-6f))
            << c.icon;
        ASSERT_EQ(BoxesOf("button2.png").size(), 1u);
    }

    // Icon 12: four mirrored quadrants of one picture, a dark copy then a light one
    Ui::CGroup mouse;
    mouse.Create(Math::Point(0.3f, 0.3f), Math::Point(0.3f, 0.3f), 12, EVENT_NULL);
    f.device.ClearCalls();
    mouse.Draw();
    std::vector<Drawn> drawn = DrawnBoxes();
    // Two copies of four quadrants, so index 0 opens the dark copy and index 4 the light one.
    ASSERT_EQ(drawn.size(), 8u);
    const auto& upperRight = f.device.GetDrawnPrimitives()[1].vertices;
    EXPECT_FLOAT_EQ(upperRight[0].texCoord.x, 0.248046875f) << "mirrored left to right";
    EXPECT_NEAR(drawn[0].box.x1, 0.3f - 0.001f, 1e-6f) << "the dark copy is shifted left";
    EXPECT_NEAR(drawn[4].box.x1, 0.3f + 0.001f, 1e-6f) << "the light copy right";
    EXPECT_NEAR(drawn[4].box.u1, 0.251953125f, 1e-6f);
}

TEST_F(GroupGaugeTest, AGaugeShowsItsClampedLevelInItsColour)
{
    Ui::CGauge gauge;
    gauge.SetLevel(1.5f);
    EXPECT_EQ(gauge.GetLevel(), 1.0f);
    gauge.SetLevel(-0.2f);
    EXPECT_EQ(gauge.GetLevel(), 0.0f);

    struct Case
    {
        // The filling covers the whole inner box at any level; the level only slides a window over
        // the texture. The vertical window starts near v 0.5 when empty and near 0.75 when full,
        // while the colour picks a column 0.0625 wide, so colour 3 starts near u 0.1875. The
        // horizontal gauge swaps the axes: colour 1 picks the row near v 0.5625, and half level
        // starts near u 0.375.
        const char* name;
        Math::Point dim;
        int icon;
        float level;
        Math::Point uv1, uv2;
    } const cases[] = {
        { "vertical, colour 3, empty", Math::Point(0.02f, 0.1f), 3, 0.0f, Math::Point(0.189453125f, 0.501953125f),
          Math::Point(0.248046875f, 0.748046875f) },
        { "vertical, full", Math::Point(0.02f, 0.1f), 0, 1.0f, Math::Point(0.001953125f, 0.751953125f),
          Math::Point(0.060546875f, 0.998046875f) },
        { "horizontal, colour 1, half", Math::Point(0.1f, 0.02f), 1, 0.5f, Math::Point(0.376953125f, 0.564453125f),
          Math::Point(0.623046875f, 0.623046875f) },
    };
    for (const Case& c : cases)
    {
        Ui::CGauge drawn;
        drawn.Create(Math::Point(0.2f, 0.2f), c.dim, c.icon, EVENT_NULL);
        drawn.SetLevel(c.level);
        f.device.ClearCalls();
        drawn.Draw();
        std::vector<Box> boxes = BoxesOf("button2.png");
        ASSERT_EQ(boxes.size(), 4u) << c.name << ": a framed ground and the filling";
        // The framed ground takes the first three boxes. The filling is inset by 0.0046875 across
        // and 0.00625 up, taken off both sides.
        EXPECT_TRUE(BoxIs(boxes[3], 0.2046875f, 0.20625f, c.dim.x - 0.009375f, c.dim.y - 0.0125f, c.uv1, c.uv2))
            << c.name;
    }

    // Any button pressed on the gauge posts its event and is consumed
    gauge.Create(Math::Point(0.2f, 0.2f), Math::Point(0.1f, 0.02f), 0, EVENT_NULL);
    EXPECT_FALSE(Send(gauge, MouseDown(0.25f, 0.21f, 8)));
    EXPECT_EQ(PostedCount(gauge.GetEventType()), 1);
    // The gauge ends at x 0.3, so this press passes through and the count stays at 1.
    EXPECT_TRUE(Send(gauge, MouseDown(0.5f, 0.21f)));
    EXPECT_EQ(PostedCount(gauge.GetEventType()), 1);
}
