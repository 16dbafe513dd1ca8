// The shortcut bar: which objects get a button in each mode, the lock buttons, the buttons'
// looks, pressing them, the next-object key, and the bar after objects have gone.
#include "object/object_fixture.h"

#include "screen/mainshort.h"
#include "ui/interface.h"
#include "ui/shortcut.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{

// Drives the shortcut bar through the controller `f.main`. The tests create objects, build the bar
// with `CreateShortcuts`, and then read the result from the interface's controls, from
// `DetectShort` or from the controller's selection. Buttons are found by event number: rank 0 is
// the mode button and the objects start at rank 1. The objects have to exist before the bar is
// built, because buttons already made stay as they are until the next build.
class ShortcutBarTest : public ObjectTest
{
protected:
    Ui::CMainShort* Bar() { return f.main->GetMainShort(); }

    Ui::CControl* Button(int rank)
    {
        // Adding the rank to the first event relies on the shortcut events being numbered
        // consecutively. The result is null when no control has that event.
        return f.main->GetInterface()->SearchControl(static_cast<EventType>(EVENT_OBJECT_SHORTCUT00 + rank));
    }

    //! The icons of the object buttons, left to right
    std::vector<int> Icons()
    {
        std::vector<int> icons;
        // Starts after the mode button and stops at the first missing rank, so a button behind a
        // gap would not be listed.
        for (int rank = 1; rank <= Ui::CMainShort::MAX_SHORTCUTS && Button(rank) != nullptr; ++rank)
            icons.push_back(Button(rank)->GetIcon());
        return icons;
    }

    //! The point in the middle of a button; a missing button fails the test and gives a
    //! point off the screen
    Math::Point Middle(int rank)
    {
        Ui::CControl* button = Button(rank);
        if (button == nullptr)
        {
            // A non-fatal failure, because the fatal `ASSERT_` macros can't be used in a function
            // that returns a value. The caller goes on with the point below.
            ADD_FAILURE() << "no button " << rank;
            return Math::Point(-1.0f, -1.0f);
        }
        return Math::Point(button->GetPos().x + button->GetDim().x / 2.0f, button->GetPos().y + button->GetDim().y / 2.0f);
    }
};

TEST_F(ShortcutBarTest, RobotsAndBuildingsEachHaveTheirMode)
{
    Create(OBJECT_WHEELEDGRABBER);
    Create(OBJECT_DERRICK);
    Create(OBJECT_ME);
    Create(OBJECT_TARGETBOT);   // a target gets no button
    Create(OBJECT_TITANIUM);    // an item neither
    Create(OBJECT_TRACKEDSNIFFER);

    ASSERT_TRUE(Bar()->CreateShortcuts());
    ASSERT_NE(Button(0), nullptr);
    EXPECT_EQ(Button(0)->GetIcon(), 2) << "the mode button comes first";
    // Three of the six objects are listed: the derrick is a building and waits for the other mode,
    // and the target and the titanium get no button in either.
    EXPECT_EQ(Icons(), (std::vector<int>{ 9, 8, 13 })) << "registry order: grabber, astronaut, sniffer";
    EXPECT_FLOAT_EQ(Button(1)->GetPos().x, 0.05875f);
    // Neighbouring buttons are 0.04375 apart, so the second one starts at 0.1025.
    EXPECT_FLOAT_EQ(Button(2)->GetPos().x, 0.05875f + 0.04375f);

    // The mode button toggles: this press changes to the buildings, and the same event below
    // brings the three robots back.
    Bar()->SelectShortcut(EVENT_OBJECT_SHORTCUT00);
    EXPECT_EQ(Icons(), (std::vector<int>{ 33 })) << "buildings only";
    Bar()->SelectShortcut(EVENT_OBJECT_SHORTCUT00);
    EXPECT_EQ(Icons().size(), 3u);
}

TEST_F(ShortcutBarTest, NineteenObjectsAtMostInRegistryOrder)
{
    std::vector<CObject*> robots;
    for (int i = 0; i < 25; ++i)
        robots.push_back(Create(i % 2 == 0 ? OBJECT_WHEELEDGRABBER : OBJECT_WINGEDSHOOTER));
    ASSERT_TRUE(Bar()->CreateShortcuts());
    // Fatal on purpose, as the lines below need a button at rank 19. Six of the 25 robots get
    // none.
    ASSERT_EQ(Icons().size(), 19u);
    EXPECT_EQ(Button(20), nullptr);
    // Ranks count from 1 and the vector from 0, so rank 19 belongs to `robots[18]`.
    EXPECT_EQ(Bar()->DetectShort(Middle(19)), robots[18]);
    EXPECT_EQ(Bar()->DetectShort(Middle(1)), robots[0]);
}

TEST_F(ShortcutBarTest, ALockLeavesOnlyItsButton)
{
    Create(OBJECT_WHEELEDGRABBER);
    // Each row sets all three conditions and names the one button expected. The third row settles
    // the precedence: with both locks on, the editor's button is shown, not the movie's.
    const struct
    {
        const char* name;
        bool movie;
        bool edit;
        bool paused;
        EventType shown;
    } cases[] = {
        { "a movie", true, false, false, EVENT_OBJECT_MOVIELOCK },
        { "the editor", false, true, false, EVENT_OBJECT_EDITLOCK },
        { "the editor during a movie", true, true, false, EVENT_OBJECT_EDITLOCK },
        { "a pause", false, false, true, EVENT_OBJECT_EDITLOCK },
        { "nothing", false, false, false, EVENT_OBJECT_SHORTCUT00 },
    };
    for (const auto& c : cases)
    {
        // The locks and the pause are set or cleared anew for each case, so nothing carries over
        // from the row before.
        f.main->SetMovieLock(c.movie);
        f.main->SetEditLock(c.edit, true);
        if (c.paused)
            CPauseManager::GetInstancePointer()->SetPause(PAUSE_USER);
        else
            CPauseManager::GetInstancePointer()->ClearPause();
        ASSERT_TRUE(Bar()->CreateShortcuts()) << c.name;
        Ui::CInterface* interface = f.main->GetInterface();
        // Checks the two absent buttons as well as the present one, so a leftover from the
        // previous build fails the case.
        for (EventType type : { EVENT_OBJECT_MOVIELOCK, EVENT_OBJECT_EDITLOCK, EVENT_OBJECT_SHORTCUT00 })
            EXPECT_EQ(interface->SearchControl(type) != nullptr, type == c.shown) << c.name << ", " << type;
        EXPECT_EQ(Button(1) != nullptr, c.shown == EVENT_OBJECT_SHORTCUT00) << c.name;
    }
    f.main->SetMovieLock(false);
    f.main->SetEditLock(false, true);
}

TEST_F(ShortcutBarTest, ButtonsSelectTheirObjectAndShowItsState)
{
    CObject* first = Create(OBJECT_WHEELEDGRABBER);
    CObject* second = Create(OBJECT_TRACKEDGRABBER);
    ASSERT_TRUE(Bar()->CreateShortcuts());

    Bar()->SelectShortcut(EVENT_OBJECT_SHORTCUT02);
    EXPECT_EQ(f.main->GetSelect(), second);
    EXPECT_TRUE(Button(2)->TestState(Ui::STATE_CHECK));
    EXPECT_FALSE(Button(1)->TestState(Ui::STATE_CHECK));
    // Only ranks 1 and 2 are taken, so this press must leave the second robot selected.
    Bar()->SelectShortcut(EVENT_OBJECT_SHORTCUT07);   // no object there
    EXPECT_EQ(f.main->GetSelect(), second);

    // The highlight is independent of the selection: the first robot gets the frame while the
    // second is still the selected one.
    Bar()->SetHighlight(first);
    EXPECT_TRUE(Button(1)->TestState(Ui::STATE_HIGHLIGHT | Ui::STATE_FRAME));
    EXPECT_FALSE(Button(2)->TestState(Ui::STATE_FRAME));
    Bar()->SetHighlight(nullptr);
    EXPECT_FALSE(Button(1)->TestState(Ui::STATE_FRAME));
}

TEST_F(ShortcutBarTest, TheNextObjectKeyGoesRoundTheBar)
{
    CObject* first = Create(OBJECT_WHEELEDGRABBER);
    CObject* second = Create(OBJECT_TRACKEDGRABBER);
    CObject* human = Create(OBJECT_ME);
    ASSERT_TRUE(Bar()->CreateShortcuts());

    ASSERT_TRUE(f.main->SelectObject(first, false));
    Bar()->SelectNext();
    EXPECT_EQ(f.main->GetSelect(), second);
    Bar()->SelectNext();
    EXPECT_EQ(f.main->GetSelect(), human);
    Bar()->SelectNext();
    EXPECT_EQ(f.main->GetSelect(), first) << "after the last the first again";

    f.main->DeselectAll();
    // The astronaut has the third button, so this is not simply the start of the bar.
    Bar()->SelectNext();
    EXPECT_EQ(f.main->GetSelect(), human) << "with nothing selected: the astronaut";

    f.main->SetEditLock(true, true);
    // Without the lock this step would go from the astronaut round to the first robot, so an
    // unchanged selection shows that the lock works.
    Bar()->SelectNext();
    EXPECT_EQ(f.main->GetSelect(), human) << "the editor holds the selection";
    f.main->SetEditLock(false, true);
}

TEST_F(ShortcutBarTest, ObjectsThatWentAreNeitherListedNorSelected)
{
    Create(OBJECT_WHEELEDGRABBER);
    CObject* second = Create(OBJECT_TRACKEDGRABBER);
    CObject* third = Create(OBJECT_WINGEDGRABBER);
    ASSERT_TRUE(Bar()->CreateShortcuts());
    // Taken while the button still exists. The same point is tested before the rebuild, when it
    // must find nothing, and after it, when the third robot has moved up to rank 2.
    const Math::Point secondButton = Middle(2);

    // A robot destroyed in play: until the bar is built again its button reaches nothing,
    // then the button goes.
    Manager()->DeleteObject(second);
    EXPECT_EQ(Bar()->DetectShort(secondButton), nullptr);
    Bar()->SelectShortcut(EVENT_OBJECT_SHORTCUT02);
    EXPECT_EQ(f.main->GetSelect(), nullptr);
    Bar()->UpdateShortcuts();
    Bar()->CreateShortcuts();
    EXPECT_EQ(Icons(), (std::vector<int>{ 9, 11 }));
    EXPECT_EQ(Bar()->DetectShort(secondButton), third);

    // A scene left: the next one hands the same ids out again, which the bar's entries must
    // not name before it is rebuilt.
    f.main->DeleteAllObjects();
    // Restarts the numbering, so that the new robot can get an id that a deleted one had.
    g_id = 0;
    CObject* stranger = Create(OBJECT_WHEELEDGRABBER);
    ASSERT_NE(stranger, nullptr);
    ASSERT_NE(Button(1), nullptr) << "the buttons wait for the rebuild";
    // The old button is still on the screen, but its entry stood for a deleted robot. A lookup by
    // id alone could return the stranger here.
    EXPECT_EQ(Bar()->DetectShort(Middle(1)), nullptr);
    Bar()->SelectShortcut(EVENT_OBJECT_SHORTCUT01);
    EXPECT_EQ(f.main->GetSelect(), nullptr);
}

} // namespace
