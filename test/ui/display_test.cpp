// The in-game display controls: the compass's dial and needle, the shortcut's looks, pulse and
// run mark, and the aiming control over empty space and over a friendly robot.
#include "ui/compass.h"
#include "ui/interface.h"
#include "ui/shortcut.h"
#include "ui/target.h"
#include "ui/window.h"

#include "object/object.h"
#include "object/objectmanager.h"
#include "level/robotmain.h"

#include "ui_fixture.h"

#include <cmath>

using namespace UiTest;

namespace
{

// Checks three in-game controls by what they draw on a recording device and by which events they
// take or post. A drawing test creates a control, clears the recorded calls, draws, and compares
// the boxes and triangles found with computed rectangles and texture cells. An event test uses
// Send, whose false result means the control took the event and true that it passes on, and then
// counts the posted events. TargetTest further down adds a camera and a square in front of it, so
// that the aiming control has something to hit.
class DisplayTest : public UiFixture
{
protected:
    //! The triangles the last drawing made (the needle), as lists of three vertices
    std::vector<std::vector<Gfx::Vertex>> Triangles()
    {
        std::vector<std::vector<Gfx::Vertex>> result;
        for (const auto& p : f.device.GetDrawnPrimitives())
        {
            // Each entry is one draw call, so a size of 1 means one call and not one triangle.
            // Empty primitives are dropped so that a caller who has checked the size can read the
            // first vertex.
            if (p.type == Gfx::PRIMITIVE_TRIANGLES && !p.vertices.empty())
                result.push_back(p.vertices);
        }
        return result;
    }
};

// Compass --------------------------------------------------------------------------------------

TEST_F(DisplayTest, TheNeedlePointsUpAndTurnsLeft)
{
    // Width and height differ on purpose for the case table: with a square compass, a needle that
    // ignored the proportions would pass too.
    const Math::Point pos(0.1f, 0.2f), dim(0.08f, 0.1f);
    // The needle is 0.4 * 0.08 = 0.032 long when upright. A quarter turn points it left, and its
    // reach is scaled by width over height: 0.032 * 0.08 / 0.1 = 0.0256.
    const struct
    {
        float direction;
        float tipX, tipY;  // from the centre, in interface units
    } cases[] = {
        { 0.0f, 0.0f, 0.4f * 0.08f },
        { 3.14159265f / 2.0f, -0.4f * 0.08f * 0.08f / 0.1f, 0.0f },
        { 3.14159265f, 0.0f, -0.4f * 0.08f },
    };
    for (const auto& c : cases)
    {
        Ui::CCompass* compass = f.main->GetInterface()->CreateCompass(pos, dim, 0, EVENT_OBJECT_COMPASS);
        compass->SetDirection(c.direction);
        // Forgets everything recorded so far, including the previous case's drawing, so that the
        // counts below cover this Draw alone.
        f.device.ClearCalls();
        compass->Draw();

        std::vector<Box> dial = BoxesOf("button2.png");
        ASSERT_EQ(dial.size(), 1u);
        EXPECT_TRUE(BoxIs(dial[0], pos.x, pos.y, dim.x, dim.y, Cell(2, 1)));
        auto needle = Triangles();
        ASSERT_EQ(needle.size(), 1u);
        const Math::Point center(pos.x + dim.x / 2.0f, pos.y + dim.y / 2.0f);
        // The first vertex of the needle is its tip. The centre is (0.14, 0.25), so direction 0
        // expects the tip at (0.14, 0.282).
        EXPECT_NEAR(needle[0][0].coord.x - center.x, c.tipX, 1e-5f) << c.direction;
        EXPECT_NEAR(needle[0][0].coord.y - center.y, c.tipY, 1e-5f) << c.direction;
        // The expected value is 3/8 + 1/512, which a float holds exactly.
        EXPECT_NEAR(needle[0][0].texCoord.x, 0.376953125f, 1e-7f);
        // The next case creates its compass under the same event, so this one has to go first.
        f.main->GetInterface()->DeleteControl(EVENT_OBJECT_COMPASS);
    }
}

TEST_F(DisplayTest, ADisabledOrFlatCompassShowsOnlyItsDial)
{
    Ui::CCompass* disabled = f.main->GetInterface()->CreateCompass(Math::Point(0.1f, 0.1f), Math::Point(0.1f, 0.1f), 0,
                                                                    EVENT_NULL);
    disabled->ClearState(Ui::STATE_ENABLE);
    // A height of 0 leaves no width-to-height ratio with which to scale the needle sideways, so
    // only the dial is expected.
    Ui::CCompass* flat = f.main->GetInterface()->CreateCompass(Math::Point(0.3f, 0.1f), Math::Point(0.1f, 0.0f), 0,
                                                                EVENT_NULL);
    f.device.ClearCalls();
    disabled->Draw();
    flat->Draw();
    EXPECT_EQ(BoxesOf("button2.png").size(), 2u);
    EXPECT_TRUE(Triangles().empty());
}

TEST_F(DisplayTest, ALeftPressOnTheCompassPostsItsEvent)
{
    Ui::CCompass* compass =
        f.main->GetInterface()->CreateCompass(Math::Point(0.1f, 0.1f), Math::Point(0.1f, 0.1f), 0, EVENT_NULL);
    // The compass covers 0.1 to 0.2 both ways. The first press is inside and taken; the next uses
    // button 3 and the last lies outside, so both pass on.
    EXPECT_FALSE(Send(*compass, MouseDown(0.15f, 0.15f)));
    EXPECT_TRUE(Send(*compass, MouseDown(0.15f, 0.15f, 3)));
    EXPECT_TRUE(Send(*compass, MouseDown(0.5f, 0.5f)));
    // Asks the compass for its event type instead of assuming the EVENT_NULL it was created with.
    // One post from three presses shows that the two passed on post nothing.
    EXPECT_EQ(PostedCount(compass->GetEventType()), 1);
}

// Shortcut -------------------------------------------------------------------------------------

TEST_F(DisplayTest, TheShortcutsBackgroundFollowsItsStates)
{
    const Math::Point pos(0.2f, 0.8f), dim(0.06f, 0.08f);
    // The check mark wins over hovering, for the background (1, not 4) as well as the zoom (0.8,
    // not 0.9). Pressing enlarges the picture to 1.0 but keeps the checked background. Icon 7 has
    // no background even when checked, and its picture fills the control.
    const struct
    {
        const char* name;
        int state;
        int icon;
        int background;    // -1 none
        float zoom;        // of the picture
    } cases[] = {
        { "plain", 0, 12, 0, 0.8f },
        { "hovered", Ui::STATE_HIGHLIGHT, 12, 4, 0.9f },
        { "checked", Ui::STATE_CHECK, 12, 1, 0.8f },
        { "checked and pressed", Ui::STATE_CHECK | Ui::STATE_PRESS, 12, 1, 1.0f },
        { "hovered and checked", Ui::STATE_HIGHLIGHT | Ui::STATE_CHECK, 12, 1, 0.8f },
        { "a picture without background", Ui::STATE_CHECK, 7, -1, 1.0f },
    };
    for (const auto& c : cases)
    {
        Ui::CShortcut* shortcut = f.main->GetInterface()->CreateShortcut(pos, dim, c.icon, EVENT_OBJECT_SHORTCUT00);
        shortcut->ClearState(Ui::STATE_VISIBLE);  // drawn all the same
        shortcut->SetState(c.state);
        f.device.ClearCalls();
        shortcut->Draw();

        std::vector<Box> boxes = BoxesOf("button3.png");
        // Fatal on a mismatch, because the lines below index the first and last box.
        ASSERT_EQ(boxes.size(), c.background == -1 ? 1u : 2u) << c.name;
        // The zoomed box stays centred in the control. At zoom 0.8 the width is 0.048, so the box
        // starts 0.006 in, at x = 0.206.
        auto scaled = [&](float zoom, int cell, const Box& box) {
            float w = dim.x * zoom, h = dim.y * zoom;
            return BoxIs(box, pos.x + (dim.x - w) / 2.0f, pos.y + (dim.y - h) / 2.0f, w, h, CellOf(cell));
        };
        if (c.background != -1)
        {
            // The background has to be the first box drawn, or it would cover the picture.
            EXPECT_TRUE(scaled(0.95f, c.background, boxes[0])) << c.name;
        }
        // The last box is the picture whether or not a background came before it.
        EXPECT_TRUE(scaled(c.zoom, c.icon, boxes.back())) << c.name;
        f.main->GetInterface()->DeleteControl(EVENT_OBJECT_SHORTCUT00);
    }
}

TEST_F(DisplayTest, TheRunMarkBlinksAndThePointedFramePulses)
{
    const Math::Point pos(0.2f, 0.8f), dim(0.06f, 0.08f);
    // The samples fit a blink period of 0.7 seconds with the mark in its later part: 0.75 is only
    // 0.05 into the second period, while 1.05 is 0.35 into it.
    const struct
    {
        float clock;
        bool mark;
    } cases[] = { { 0.2f, false }, { 0.35f, true }, { 0.69f, true }, { 0.75f, false }, { 1.05f, true } };
    for (const auto& c : cases)
    {
        Ui::CShortcut* shortcut = f.main->GetInterface()->CreateShortcut(pos, dim, 12, EVENT_OBJECT_SHORTCUT01);
        shortcut->SetState(Ui::STATE_RUN | Ui::STATE_FRAME);
        // One frame event on a new shortcut brings its clock straight to the tested time, so each
        // case stands alone.
        Send(*shortcut, Frame(c.clock));
        f.device.ClearCalls();
        shortcut->Draw();

        std::vector<Box> sheet3 = BoxesOf("button3.png");
        // The mark is drawn last, over the picture, at the control's full size. When it is off,
        // the last box is the smaller picture and the comparison fails as intended.
        bool mark = !sheet3.empty() && BoxIs(sheet3.back(), pos.x, pos.y, dim.x, dim.y, Cell(5, 0));
        EXPECT_EQ(mark, c.mark) << c.clock;

        std::vector<Box> pulse = BoxesOf("button2.png");
        ASSERT_EQ(pulse.size(), 1u);
        // The frame's size swings between 0.8 and 1.0 of the control. At 0.35 seconds sin(2.8) is
        // about 0.335, which gives a factor of about 0.93.
        float z = std::sin(c.clock * 8.0f) * 0.1f + 0.9f;
        EXPECT_NEAR(pulse[0].x2 - pulse[0].x1, dim.x * z, 1e-5f) << c.clock;
        f.main->GetInterface()->DeleteControl(EVENT_OBJECT_SHORTCUT01);
    }
}

// Target ---------------------------------------------------------------------------------------

class TargetTest : public DisplayTest
{
protected:
    void SetUp() override
    {
        DisplayTest::SetUp();
        // The eye at the origin looks along +z; the centre of the screen shows what stands there.
        f.engine.SetViewParams(Math::Vector(0, 0, 0), Math::Vector(0, 0, 1), Math::Vector(0, 1, 0), 0.0f);
        f.engine.UpdateMatProj();
        square = f.engine.CreateBaseObject();
        // Two triangles that share the diagonal from (-1, -1) to (1, 1) and together form a square
        // 2 units wide around the origin.
        const float corners[6][2] = { { -1, -1 }, { -1, 1 }, { 1, 1 }, { -1, -1 }, { 1, 1 }, { 1, -1 } };
        std::vector<Gfx::VertexTex2> vertices(6);
        for (int i = 0; i < 6; ++i)
            vertices[i].coord = Math::Vector(corners[i][0], corners[i][1], 0.0f);
        f.engine.AddBaseObjTriangles(square, vertices, Gfx::ENGINE_TRIANGLES, Gfx::Material(), 0, "", "",
                                     Gfx::LOD_NEAR, false);
        target = f.main->GetInterface()->CreateTarget(Math::Point(0.1f, 0.1f), Math::Point(0.8f, 0.8f), 0,
                                                      EVENT_OBJECT_TARGET);
    }

    void TearDown() override
    {
        // Cleans up before the base fixture does. The friend-aim flag may still be raised from a
        // test over a robot, so it is lowered here.
        f.main->DeleteAllObjects();
        f.main->SetFriendAim(false);
        DisplayTest::TearDown();
    }

    //! An object whose part 0 is a square 10 ahead of the eye
    CObject* Ahead(ObjectType type)
    {
        CObject* object = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, type, 1.0f);
        Math::Matrix transform;
        // Element 14 is the z translation of a column-major matrix, so the square moves 10 units
        // along the eye's line of sight.
        transform.m[14] = 10.0f;
        // The engine's part is tied to the shared square directly, since the object itself is
        // created at the origin. The object stays with the manager, so callers must not delete it.
        f.engine.SetObjectBaseRank(object->GetObjectRank(0), square);
        f.engine.SetObjectTransform(object->GetObjectRank(0), transform);
        return object;
    }

    int square = -1;
    Ui::CTarget* target = nullptr;
};

TEST_F(TargetTest, OverEmptySpaceItAimsAndFires)
{
    // A robot elsewhere: nothing under the pointer must not match its unused part slots.
    CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, OBJECT_WHEELEDGRABBER, 1.0f);

    EXPECT_FALSE(Send(*target, MouseMove(0.5f, 0.3f)));
    EXPECT_EQ(f.engine.GetMouseType(), Gfx::ENGINE_MOUSE_TARGET);
    EXPECT_EQ(PostedCount(EVENT_OBJECT_TARGET), 1);
    // Starts with a text so that a GetTooltip that left the string untouched would be noticed.
    std::string tip = "old";
    EXPECT_TRUE(target->GetTooltip(Math::Point(0.5f, 0.3f), tip));
    EXPECT_EQ(tip, "") << "the tooltip search ends here with no text";

    EXPECT_FALSE(Send(*target, MouseDown(0.5f, 0.3f)));
    EXPECT_EQ(PostedCount(EVENT_OBJECT_FIRE), 1);
    EXPECT_TRUE(Send(*target, MouseMove(0.95f, 0.95f))) << "outside the target";
}

TEST_F(TargetTest, OverAFriendlyRobotTheClickGoesThrough)
{
    Ahead(OBJECT_WHEELEDGRABBER);
    // The move raises the friend-aim flag; the tooltip and the press are then tried at the same
    // point with the flag up. Both let go here, while over empty space both are taken.
    EXPECT_TRUE(Send(*target, MouseMove(0.5f, 0.5f)));
    EXPECT_TRUE(f.main->GetFriendAim());
    EXPECT_EQ(f.engine.GetMouseType(), Gfx::ENGINE_MOUSE_NORM);
    std::string tip;
    EXPECT_FALSE(target->GetTooltip(Math::Point(0.5f, 0.5f), tip)) << "the controller names the robot";

    EXPECT_TRUE(Send(*target, MouseDown(0.5f, 0.5f)));
    EXPECT_EQ(PostedCount(EVENT_OBJECT_FIRE), 0);
    EXPECT_EQ(PostedCount(EVENT_OBJECT_TARGET), 0);
}

TEST_F(TargetTest, WhatCountsAsAFriend)
{
    // Being a friend depends on more than the type: a power cell counts only when carried, and
    // then follows its carrier, so the target robot's cell is no friend. The selected robot is
    // excluded although its type is friendly.
    const struct
    {
        const char* name;
        ObjectType type;
        ObjectType carrier;  // OBJECT_NULL: lying free
        bool selected;
        bool friendly;
    } cases[] = {
        { "a robot", OBJECT_LEGGEDSHOOTER, OBJECT_NULL, false, true },
        { "a building", OBJECT_CONVERTER, OBJECT_NULL, false, true },
        { "the selected robot", OBJECT_LEGGEDSHOOTER, OBJECT_NULL, true, false },
        { "the target robot", OBJECT_TARGETBOT, OBJECT_NULL, false, false },
        { "an ant", OBJECT_ALIENANT, OBJECT_NULL, false, false },
        { "a cell on the ground", OBJECT_POWERCELL, OBJECT_NULL, false, false },
        { "a robot's cell", OBJECT_POWERCELL, OBJECT_WHEELEDSNIFFER, false, true },
        { "the target robot's cell", OBJECT_POWERCELL, OBJECT_TARGETBOT, false, false },
    };
    for (const auto& c : cases)
    {
        CObject* object = Ahead(c.type);
        if (c.carrier != OBJECT_NULL)
        {
            CObject* carrier = CObjectManager::GetInstancePointer()->CreateObject(Math::Vector(), 0.0f, c.carrier, 1.0f);
            // The link is set from both sides, cell to carrier and carrier to cell. Only the cell
            // has the square, so the pointer hits the cell and not its carrier.
            object->SetTruck(carrier);
            carrier->SetPower(object);
        }
        if (c.selected)
            object->SetSelect(true, false);
        // Without this, the events posted by earlier unfriendly cases would add to the count
        // below.
        posted.clear();
        Send(*target, MouseMove(0.5f, 0.5f));
        // Friendly cases come before unfriendly ones, so this also shows that a move lowers a flag
        // raised earlier.
        EXPECT_EQ(f.main->GetFriendAim(), c.friendly) << c.name;
        EXPECT_EQ(PostedCount(EVENT_OBJECT_TARGET), c.friendly ? 0 : 1) << c.name;
        // Removes this case's square, which would otherwise still stand under the pointer in the
        // next one.
        f.main->DeleteAllObjects();
    }
}

TEST_F(TargetTest, AHiddenTargetLetsEverythingPass)
{
    // The same point is taken when the target is visible; hidden, the control passes on both
    // events, posts nothing and leaves the tooltip search to others.
    target->ClearState(Ui::STATE_VISIBLE);
    EXPECT_TRUE(Send(*target, MouseMove(0.5f, 0.3f)));
    EXPECT_TRUE(Send(*target, MouseDown(0.5f, 0.3f)));
    EXPECT_TRUE(posted.empty());
    std::string tip;
    EXPECT_FALSE(target->GetTooltip(Math::Point(0.5f, 0.3f), tip));
}

} // namespace
