// What the mouse points at: the highlight of an object the player could select, and the
// tooltip of an object or a control once the mouse rests.
#include "controller_fixture.h"

#include "common/restext.h"
#include "graphics/engine/camera.h"
#include "ui/button.h"
#include "ui/interface.h"
#include "ui/label.h"
#include "ui/window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace
{

// Drives the controller's highlighting by putting an object or a control under the mouse and
// passing time by hand through HiliteFrame. Two results are read back: the highlight flag of the
// object, and the text of the tooltip window found in the interface. The order matters: the target
// is placed first, then the mouse moves, then time passes, because the wait for a tooltip counts
// from the last move. Loops over cases share one controller, so each pass removes what it made
// before the next begins.
class HighlightTest : public ControllerSceneTest
{
protected:
    //! The tooltip's text on screen, "" when none is shown
    std::string Tooltip()
    {
        // The text sits in a label inside the tooltip window, hence the two lookups. A window
        // without its label gives "?", so a half-built tooltip fails a comparison instead of
        // passing as absent.
        auto* window = static_cast<Ui::CWindow*>(main->GetInterface()->SearchControl(EVENT_TOOLTIP));
        if (window == nullptr)
            return "";
        Ui::CControl* label = window->SearchControl(EVENT_LABEL2);
        return label != nullptr ? label->GetName() : "?";
    }

    static std::string NameOf(ObjectType type)
    {
        std::string name;
        GetResource(RESTEXT_OBJECT, type, name);
        return name;
    }
};

TEST_F(HighlightTest, ASelectableObjectIsHighlightedAndItsNameShownOnceTheMouseRests)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    InView(robot);
    MoveMouse();
    EXPECT_TRUE(robot->GetHilite());
    // The rests add up: 0.1 s shows nothing yet, and the second 0.1 s reaches the 0.2 s at which
    // the tooltip appears.
    main->HiliteFrame(0.1f);
    EXPECT_EQ(Tooltip(), "") << "not before a fifth of a second";
    main->HiliteFrame(0.1f);
    EXPECT_EQ(Tooltip(), NameOf(OBJECT_WHEELEDGRABBER));
    main->HiliteFrame(0.5f);
    EXPECT_EQ(Tooltip(), NameOf(OBJECT_WHEELEDGRABBER)) << "made again every frame";

    // Moving restarts the wait; moving off the object takes highlight and tooltip away.
    MoveMouse();
    // 0.15 s is short of the wait. Had the move not set the time back, the 0.7 s already rested
    // would bring the tooltip up here.
    main->HiliteFrame(0.15f);
    EXPECT_EQ(Tooltip(), "");
    MoveMouse(Math::Point(0.1f, 0.1f));
    EXPECT_FALSE(robot->GetHilite());
    // Half a second is well past the wait, so the missing tooltip is not for lack of time.
    main->HiliteFrame(0.5f);
    EXPECT_EQ(Tooltip(), "");
}

TEST_F(HighlightTest, WhatIsShownDependsOnWhatLiesUnderTheMouse)
{
    const struct
    {
        const char* name;
        ObjectType type;
        bool control;       // a button with a tooltip covers the object
        bool suspended;     // a menu suspends the game
        bool onboard;       // the camera rides on the object
        // Separate from the tooltip: titanium gets its name shown without being highlighted.
        bool highlighted;
        const char* tooltip;  // nullptr: the object's name
    } cases[] = {
        { "a robot", OBJECT_TRACKEDSHOOTER, false, false, false, true, nullptr },
        { "titanium has a name but is not the player's", OBJECT_TITANIUM, false, false, false, false, nullptr },
        { "a button over a robot", OBJECT_TRACKEDSHOOTER, true, false, false, false, "Press here" },
        { "a robot while a menu is up", OBJECT_TRACKEDSHOOTER, false, true, false, false, "" },
        { "a button while a menu is up", OBJECT_TRACKEDSHOOTER, true, true, false, false, "Press here" },
        { "the robot the camera rides on", OBJECT_TRACKEDSHOOTER, false, false, true, false, "" },
        { "a plant", OBJECT_GREENERY3, false, false, false, false, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        CObject* object = Create(c.type);
        InView(object);
        if (c.control)
        {
            // The button spans 0.45 to 0.55 on both axes, around the middle of the screen, and
            // must win over the robot behind it.
            Ui::CButton* button = main->GetInterface()->CreateButton(Math::Point(0.45f, 0.45f),
                                                                     Math::Point(0.1f, 0.1f), 0, EVENT_BUTTON_OK);
            button->SetTooltip("Press here");
        }
        if (c.suspended)
            main->StartSuspend();
        if (c.onboard)
        {
            ASSERT_TRUE(main->SelectObject(object, false));
            main->GetCamera()->SetType(Gfx::CAM_TYPE_ONBOARD);
        }

        MoveMouse();
        main->HiliteFrame(0.3f);
        EXPECT_EQ(object->GetHilite(), c.highlighted);
        EXPECT_EQ(Tooltip(), c.tooltip != nullptr ? c.tooltip : NameOf(c.type));

        // Undone before the next case, or a leftover button would cover the next object. The
        // highlight is cleared while its object still exists.
        if (c.suspended)
            main->StopSuspend();
        main->GetInterface()->DeleteControl(EVENT_BUTTON_OK);
        main->HiliteClear();
        main->DeleteAllObjects();
    }
}

TEST_F(HighlightTest, NothingIsPointedAtDuringAMovieAndAKeyClearsTheHighlight)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    InView(robot);
    // Locked before the mouse moves, so it is the move itself that must find nothing.
    main->SetMovieLock(true);
    MoveMouse();
    main->HiliteFrame(0.3f);
    EXPECT_FALSE(robot->GetHilite());
    EXPECT_EQ(Tooltip(), "");
    main->SetMovieLock(false);

    // The same move now highlights the robot, which shows that only the lock held it back.
    MoveMouse();
    ASSERT_TRUE(robot->GetHilite());
    Event key(EVENT_KEY_DOWN);
    key.key.key = 'x';
    // No mouse move comes with the key, so the highlight can only have been cleared by the key
    // itself.
    main->ProcessEvent(key);
    EXPECT_FALSE(robot->GetHilite());
    main->HiliteFrame(0.3f);
    EXPECT_EQ(Tooltip(), "") << "the tooltip goes with it";
}

TEST_F(HighlightTest, AControlsTooltipGoesWithItsControl)
{
    // The mouse rests on a button of a dialog; what happens to the button while it rests
    const struct
    {
        const char* name;
        // Run while the tooltip is up and without a mouse move, so the controller has to notice
        // the change during HiliteFrame.
        std::function<void(Ui::CInterface*, Ui::CButton*)> change;
        bool kept;
    } cases[] = {
        { "nothing", [](Ui::CInterface*, Ui::CButton*) {}, true },
        { "the dialog closes", [](Ui::CInterface* ui, Ui::CButton*) { ui->DeleteControl(EVENT_WINDOW9); }, false },
        { "the button is hidden", [](Ui::CInterface*, Ui::CButton* b) { b->ClearState(Ui::STATE_VISIBLE); }, false },
        { "the button is disabled", [](Ui::CInterface*, Ui::CButton* b) { b->ClearState(Ui::STATE_ENABLE); }, false },
        { "another tooltip under the mouse", [](Ui::CInterface*, Ui::CButton* b) { b->SetTooltip("Other"); }, false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Ui::CInterface* ui = main->GetInterface();
        Ui::CWindow* dialog = ui->CreateWindows(Math::Point(0.3f, 0.3f), Math::Point(0.4f, 0.4f), 0, EVENT_WINDOW9);
        Ui::CButton* button = dialog->CreateButton(Math::Point(0.45f, 0.45f), Math::Point(0.1f, 0.1f), 0, EVENT_BUTTON_OK);
        button->SetTooltip("Press here");
        MoveMouse();
        main->HiliteFrame(0.3f);
        ASSERT_EQ(Tooltip(), "Press here");

        c.change(ui, button);
        main->HiliteFrame(0.1f);
        EXPECT_EQ(Tooltip(), c.kept ? "Press here" : "");
        // With this frame 0.2 s have passed since the change, a full wait, so a tooltip that began
        // counting again by itself would show here.
        main->HiliteFrame(0.1f);
        EXPECT_EQ(Tooltip(), c.kept ? "Press here" : "") << "nor does it come back";
        // Takes the button along with the dialog. In the case that closes the dialog it is already
        // gone.
        ui->DeleteControl(EVENT_WINDOW9);
        main->HiliteClear();
    }
}

TEST_F(HighlightTest, TheTooltipStaysOnTheScreen)
{
    const struct
    {
        const char* name;
        Math::Point mouse;
    } cases[] = {
        { "at the right edge", Math::Point(0.99f, 0.5f) },
        { "at the bottom", Math::Point(0.5f, 0.01f) },
        { "in the lower right corner", Math::Point(1.0f, 0.0f) },
    };
    for (const auto& c : cases)
    {
        // Called directly, with no target and no wait, as only the placing of the box matters
        // here.
        main->CreateTooltip(c.mouse, "A rather long name for a tooltip");
        Ui::CControl* window = main->GetInterface()->SearchControl(EVENT_TOOLTIP);
        ASSERT_NE(window, nullptr) << c.name;
        // At x = 0.99 a box wider than 0.1 would end beyond 1.09 if it began at the mouse, so it
        // has to be shifted left. The small tolerance allows for float rounding.
        EXPECT_LE(window->GetPos().x + window->GetDim().x, 1.0f + 1e-5f) << c.name;
        EXPECT_GE(window->GetPos().y, -1e-5f) << c.name;
        EXPECT_GT(window->GetDim().x, 0.1f) << c.name << ": the box holds the text";
        main->GetInterface()->DeleteControl(EVENT_TOOLTIP);
    }
}

TEST_F(HighlightTest, TheShowPositionCheatBuildsTheSelectedObjectsPlaceInProgramUnits)
{
    // One program unit is 4 game units: 8 / 4 = 2.00 and -12 / 4 = -3.00, the two numbers expected
    // below.
    CObject* robot = Create(OBJECT_WHEELEDGRABBER, Math::Vector(8.0f, 0.0f, -12.0f));
    ASSERT_TRUE(main->SelectObject(robot, false));
    MoveMouse();
    EXPECT_EQ(main->GetInfoText(), "") << "the cheat is off";
    main->ExecuteCmd("showpos");
    // The text is checked after a mouse move both with the cheat off and with it on, so the
    // command is the only difference.
    MoveMouse();
    EXPECT_EQ(main->GetInfoText(), "Pos = 2.00 ; -3.00");
}

} // namespace
