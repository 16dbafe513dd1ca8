// The help browser over a game: when the SatCom opens at once and when the astronaut raises it
// first, what the window takes from the game and gives back, the scroll line each entry keeps,
// the messages the first closing clears, the help of the selected kind, and the locks that the
// editor, its file dialog and movies set.
#include "controller_fixture.h"

#include "common/profile.h"
#include "graphics/engine/camera.h"
#include "level/mainmovie.h"
#include "object/motion/motion.h"
#include "screen/displaytext.h"
#include "ui/edit.h"
#include "ui/interface.h"
#include "ui/window.h"

#include "app/private_settings.h"


#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <fstream>
#include <functional>
#include <string>

namespace
{

// Opens and closes the help browser on prepared text pages and checks the state of the game
// before, during and after. SetUp writes the pages and registers them as entries; the helpers then
// read the browser back through the interface and the pause through its manager. A page opens
// either at once or when the astronaut's movie ends, and that movie needs frames to be run. A
// phase change drops the registered names, so loops that begin with one fill the entries again.
class InformationTest : public ControllerSceneTest
{
protected:
    void SetUp() override
    {
        ControllerSceneTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function. Without this check
        // the lines below would go on with a scene that was not set up.
        if (HasFatalFailure())
            return;
        pages = f.AddDataFolder();
        FillEntries();
    }

    //! Entries 0 (the instructions), 1 and 4 name pages of 200 numbered lines, each page's first
    //! line its name
    void FillEntries()
    {
        // One name for each entry, so the list must be at least INFO_ENTRIES long. Entries with an
        // empty name are left as they are, which keeps the objects page in entry 2.
        const char* const names[] = { "instructions", "satellite", "", "", "programming", "" };
        for (int entry = 0; entry < CRobotMain::INFO_ENTRIES; ++entry)
        {
            if (names[entry][0] == '\0')
                continue;
            const std::string path = (pages / (std::string(names[entry]) + ".txt")).string();
            std::ofstream out(path);
            out << names[entry] << "\n";
            for (int line = 1; line < 200; ++line)
                out << "line " << line << "\n";
            // Only the path is registered here. The stream closes at the end of the pass, so the
            // text is complete on disk before a test opens the page.
            main->SetDisplayInfoName(entry, path);
        }
    }

    //! The browser's text, or null while it is closed
    Ui::CEdit* Page()
    {
        auto* window = static_cast<Ui::CWindow*>(main->GetInterface()->SearchControl(EVENT_WINDOW4));
        return window != nullptr ? static_cast<Ui::CEdit*>(window->SearchControl(EVENT_EDIT1)) : nullptr;
    }

    //! The name of the page shown, "" while closed
    std::string Shown()
    {
        Ui::CEdit* page = Page();
        if (page == nullptr)
            return "";
        const std::string text = page->GetText();
        // Without a line break, find gives npos and the whole text is returned. An open but empty
        // page gives "" just like a closed one; tests that must tell them apart ask Page().
        return text.substr(0, text.find('\n'));
    }

    PauseType Pause() { return CPauseManager::GetInstancePointer()->GetPauseType(); }

    boost::filesystem::path pages;
};

TEST_F(InformationTest, TheSatComOpensAtOnceUnlessTheIdleAstronautRaisesItFirst)
{
    const struct
    {
        const char* name;
        ObjectType selected;      // OBJECT_NULL: nothing
        bool astronautBusy;
        std::function<void(CRobotMain*)> before;
        const char* opened;       // at once; "" none
        // When this is true, opened is "" because the window comes only after the movie. When it
        // is false and opened is "" too, the request is refused altogether.
        bool movie;               // the astronaut raises the SatCom
    } cases[] = {
        { "the idle astronaut selected", OBJECT_ME, false, nullptr, "", true },
        { "a robot selected", OBJECT_WHEELEDGRABBER, false, nullptr, "instructions", false },
        { "nothing selected", OBJECT_NULL, false, nullptr, "instructions", false },
        { "the astronaut at work", OBJECT_ME, true, nullptr, "instructions", false },
        { "the program editor open", OBJECT_ME, false, [](CRobotMain* m) { m->SetEditLock(true, true); },
          "instructions", false },
        { "the scene locks its instructions", OBJECT_ME, false, [](CRobotMain* m) { m->SetInstructions(false, true); },
          "", false },
        { "the editor's file dialog up", OBJECT_ME, false, [](CRobotMain* m) { m->SetSatComLock(true); }, "", false },
        { "the cheat console open", OBJECT_ME, false,
          [](CRobotMain* m) {
              Event pause(EVENT_KEY_DOWN);
              pause.key.key = 19;
              m->ProcessEvent(pause);
          },
          "", false },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Gives each case a fresh scene, but also clears the entry names, so the pages must be
        // registered again before anything is opened.
        main->ChangePhase(PHASE_SIMULATION);
        FillEntries();
        if (c.selected != OBJECT_NULL)
        {
            CObject* object = Create(c.selected);
            ASSERT_TRUE(main->SelectObject(object, false));
            // No frame runs between this and the opening, so the action is still under way when
            // the controller looks at the astronaut.
            if (c.astronautBusy)
                object->GetMotion()->SetAction(3, 10.0f);
        }
        // A case given nullptr holds an empty function, and calling that would throw. The change
        // comes after the selection and just before the opening.
        if (c.before)
            c.before(main);
        main->StartDisplayInfo(0, true);
        EXPECT_EQ(Shown(), c.opened);
        EXPECT_EQ(main->GetMainMovie(), c.movie ? MM_SATCOM_OPEN : MM_NONE);
        if (c.movie)
        {
            // The movie has a pause of its own kind, which gives way to PAUSE_SATCOM once the
            // window is up. The selection is already taken away while the movie runs.
            EXPECT_EQ(Pause(), PAUSE_SATCOM_OPENING_ANIMATION);
            EXPECT_EQ(main->GetSelect(), nullptr);
            // The two runs enclose the end of the movie: nothing at 2.4 s, the window by 2.6 s.
            // Other tests simply run 2.6 s to get past it.
            Frames(2.4f);
            EXPECT_EQ(Shown(), "") << "the window waits for the movie";
            Frames(0.2f);
            EXPECT_EQ(Shown(), "instructions");
            EXPECT_EQ(Pause(), PAUSE_SATCOM);
        }
        // Runs after every case, also where nothing was opened, and takes back the locks that a
        // case may have set.
        main->StopDisplayInfo();
        main->SetEditLock(false, false);
        main->SetSatComLock(false);
        main->SetInstructions(false, false);
    }
}

TEST_F(InformationTest, ClosingWhatTheAstronautOpenedLowersItsSatCom)
{
    for (bool throughAstronaut : { true, false })
    {
        SCOPED_TRACE(throughAstronaut ? "through the astronaut" : "through the help button over a robot");
        main->ChangePhase(PHASE_SIMULATION);
        FillEntries();
        CObject* human = Create(OBJECT_ME);
        CObject* robot = Create(OBJECT_WHEELEDGRABBER);
        ASSERT_TRUE(main->SelectObject(throughAstronaut ? human : robot, false));
        Send(EVENT_OBJECT_BHELP);
        // Through the astronaut the window has to wait for the movie. Over a robot it is open at
        // once, and the action given to the astronaut by hand is there to see whether closing
        // touches it.
        if (throughAstronaut)
            Frames(2.6f);
        else
            human->GetMotion()->SetAction(15, 0.5f);  // as if it still held it up
        ASSERT_EQ(Shown(), "instructions");

        Send(EVENT_OBJECT_INFOOK);
        EXPECT_EQ(Shown(), "");
        // An action of -1 means none. Through the astronaut closing must end its action, so both
        // sides are true; over the robot action 15 must still be running, so both are false.
        EXPECT_EQ(human->GetMotion()->GetAction() == -1, throughAstronaut);
        EXPECT_EQ(main->GetSelect(), throughAstronaut ? human : robot) << "the selection comes back";
        EXPECT_EQ(Pause(), PAUSE_NONE);
    }
}

TEST_F(InformationTest, TheObjectSelectedBeforeComesBackUnlessItIsGone)
{
    const struct
    {
        const char* name;
        bool movie;
        bool deleted;
    } cases[] = {
        { "the help window", false, false },
        { "the help window, the robot deleted meanwhile", false, true },
        { "the SatCom movie", true, false },
        { "the SatCom movie, the astronaut deleted meanwhile", true, true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        main->ChangePhase(PHASE_SIMULATION);
        FillEntries();
        // The movie plays only for the astronaut, so the kind of object selected decides which way
        // the page opens.
        CObject* selected = Create(c.movie ? OBJECT_ME : OBJECT_WHEELEDGRABBER);
        ASSERT_TRUE(main->SelectObject(selected, false));
        main->StartDisplayInfo(0, true);
        if (c.deleted)
        {
            // Deleted while the controller still remembers it as the selection to restore, so
            // closing must find out that it is gone.
            Manager()->DeleteObject(selected);
            Create(OBJECT_TRACKEDGRABBER);  // a newcomer takes no place of the one remembered
        }
        if (c.movie)
            Frames(2.6f);  // without its astronaut the window still opens when the movie ends
        ASSERT_EQ(Shown(), "instructions");
        main->StopDisplayInfo();
        // In the deleted cases the pointer no longer names a living object, so it is compared only
        // when the object was kept.
        EXPECT_EQ(main->GetSelect(), c.deleted ? nullptr : selected);
    }
}

TEST_F(InformationTest, AnEntryReopensAtTheLineWhereItWasClosedUntilThePhaseChanges)
{
    main->StartDisplayInfo(0, false);
    ASSERT_NE(Page(), nullptr);
    Page()->SetFirstLine(40);
    main->StopDisplayInfo();

    main->StartDisplayInfo(1, false);
    EXPECT_EQ(Shown(), "satellite");
    EXPECT_EQ(Page()->GetFirstLine(), 0) << "each entry keeps its own line";
    Page()->SetFirstLine(7);
    main->StopDisplayInfo();

    main->StartDisplayInfo(0, false);
    EXPECT_EQ(Page()->GetFirstLine(), 40);
    main->StopDisplayInfo();
    EXPECT_EQ(main->GetDisplayInfoPosition(1), 7);

    // A page opened on a file is no entry: it keeps no line.
    main->StartDisplayInfo((pages / "programming.txt").string().c_str(), -1);
    Page()->SetFirstLine(12);
    main->StopDisplayInfo();
    for (int entry = 0; entry < CRobotMain::INFO_ENTRIES; ++entry)
        EXPECT_NE(main->GetDisplayInfoPosition(entry), 12) << entry;

    main->ChangePhase(PHASE_SIMULATION);
    // The phase change resets both the lines and the names, apart from entry 2, whose page is set
    // by the controller itself.
    EXPECT_EQ(main->GetDisplayInfoPosition(0), 0);
    EXPECT_STREQ(main->GetDisplayInfoName(0), "");
    EXPECT_STREQ(main->GetDisplayInfoName(2), "objects.txt") << "the objects page is always there";
}

TEST_F(InformationTest, EntryIndicesOutsideTheSixNameNothingAndKeepNothing)
{
    // Valid entries run from 0 to 5. -1 and 6 lie just outside, the larger values far outside on
    // both sides.
    for (int index : { -1, 6, 7, 1000, -1000 })
    {
        SCOPED_TRACE(index);
        EXPECT_STREQ(main->GetDisplayInfoName(index), "");
        // A value other than 0 is stored on purpose: reading 0 afterwards proves that it was
        // dropped.
        main->SetDisplayInfoPosition(index, 33);
        EXPECT_EQ(main->GetDisplayInfoPosition(index), 0);
        main->SetDisplayInfoName(index, "elsewhere.txt");
        EXPECT_STREQ(main->GetDisplayInfoName(index), "");

        // Opened on such an index, the window shows an empty page and closes without a trace;
        // -1, a page by name, has no name and opens nothing.
        main->StartDisplayInfo(index, false);
        if (index == -1)
        {
            EXPECT_EQ(Page(), nullptr);
            continue;
        }
        // From here on the index is not -1. The text is compared through Page(), since Shown()
        // would give "" for a closed window too.
        ASSERT_NE(Page(), nullptr);
        EXPECT_STREQ(Page()->GetText(), "");
        main->StopDisplayInfo();
        EXPECT_EQ(Page(), nullptr);
    }
    // Checks that none of the writes of 33 landed in a real entry.
    for (int entry = 0; entry < CRobotMain::INFO_ENTRIES; ++entry)
        EXPECT_EQ(main->GetDisplayInfoPosition(entry), 0) << entry;
}

TEST_F(InformationTest, TheFirstClosingInASceneClearsTheMessagesLaterOnesDoNot)
{
    Ui::CDisplayText* lines = main->GetDisplayText();
    lines->DisplayText("before reading", Math::Vector(), 15.0f, 60.0f, 10.0f, Ui::TEXT_TYPE_INFO);
    main->StartDisplayInfo(0, false);
    main->StopDisplayInfo();
    // The line was put out before the window opened, and the first closing of the scene removes
    // it.
    EXPECT_EQ(f.TakeMessages(), "");

    lines->DisplayText("after reading", Math::Vector(), 15.0f, 60.0f, 10.0f, Ui::TEXT_TYPE_INFO);
    main->StartDisplayInfo(0, false);
    main->StopDisplayInfo();
    // The second closing leaves the line alone. Only the later message is expected, so the first
    // must not have come back either.
    EXPECT_EQ(f.TakeMessages(), "after reading\n");

    // A new scene starts counting again.
    main->ChangePhase(PHASE_SIMULATION);
    // The pages are not registered again after the phase change. What counts here is the closing,
    // not the text shown.
    lines->DisplayText("a new scene", Math::Vector(), 15.0f, 60.0f, 10.0f, Ui::TEXT_TYPE_INFO);
    main->StartDisplayInfo(0, false);
    main->StopDisplayInfo();
    EXPECT_EQ(f.TakeMessages(), "");
}

TEST_F(InformationTest, TheWindowTakesTheGameAndGivesItBack)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    ASSERT_TRUE(main->SelectObject(robot, false));
    // The robot and the camera get the same type, so the check after closing holds whichever of
    // the two the type is restored from.
    robot->SetCameraType(Gfx::CAM_TYPE_FIX);
    main->GetCamera()->SetType(Gfx::CAM_TYPE_FIX);
    main->StartDisplayInfo(0, false);
    EXPECT_TRUE(main->GetInfoLock());
    EXPECT_TRUE(main->GetEditLock());
    EXPECT_EQ(Pause(), PAUSE_SATCOM);
    EXPECT_EQ(main->GetCamera()->GetType(), Gfx::CAM_TYPE_INFO);
    EXPECT_EQ(main->GetSelect(), nullptr);

    // The browser alone gets the events: a click on the robot reaches nothing.
    InView(robot);
    // The robot lies under the mouse, so this click would select it if the game still received
    // events.
    Click();
    EXPECT_EQ(main->GetSelect(), nullptr);
    Event escape(EVENT_KEY_DOWN);
    escape.key.key = 27;
    // Closes the window by the Escape key (code 27) instead of StopDisplayInfo, and everything
    // taken at the opening must come back this way as well.
    main->ProcessEvent(escape);
    EXPECT_FALSE(main->GetInfoLock());
    EXPECT_FALSE(main->GetEditLock());
    EXPECT_EQ(Pause(), PAUSE_NONE);
    EXPECT_EQ(main->GetSelect(), robot);
    EXPECT_EQ(main->GetCamera()->GetType(), Gfx::CAM_TYPE_FIX);

    // Over the program editor, the editor keeps its lock and the help's pause until it changes it.
    Ui::CWindow* editor = main->GetInterface()->CreateWindows(Math::Point(0.1f, 0.1f), Math::Point(0.5f, 0.5f), 0,
                                                              EVENT_WINDOW3);
    // Stands in for a running editor: its window, its lock and its pause are set by hand before
    // the help opens over it.
    main->SetEditLock(true, true);
    main->ChangePause(PAUSE_TESK_EDITOR);
    main->StartDisplayInfo(4, false);
    EXPECT_EQ(Shown(), "programming");
    // The editor's window stays in the interface under the browser but is disabled meanwhile, and
    // closing has to enable it again.
    EXPECT_FALSE(editor->TestState(Ui::STATE_ENABLE));
    main->StopDisplayInfo();
    EXPECT_TRUE(editor->TestState(Ui::STATE_ENABLE));
    // Here the lock was already set before the help opened, so closing must leave it, whereas
    // above the help had set it and released it.
    EXPECT_TRUE(main->GetEditLock());
    EXPECT_EQ(Pause(), PAUSE_SATCOM);
    main->SetEditLock(false, false);
}

TEST_F(InformationTest, TheHelpOfTheSelectedKind)
{
    main->HelpObject();
    EXPECT_FALSE(main->GetInfoLock()) << "nothing selected";
    ASSERT_TRUE(main->SelectObject(Create(OBJECT_WHEELEDGRABBER), false));
    Send(EVENT_OBJECT_HELP);
    ASSERT_NE(Page(), nullptr);
    // A length is enough to tell a real page from an empty one, and it does not tie the test to
    // the wording of the help.
    EXPECT_GT(std::string(Page()->GetText()).size(), 100u) << "the grabber's page of the help folder";
    Page()->SetFirstLine(3);
    main->StopDisplayInfo();
    EXPECT_EQ(main->GetDisplayInfoPosition(0), 0) << "the page is no entry of the scene";
}

TEST_F(InformationTest, TheLocksOfMoviesAndTheEditor)
{
    CObject* robot = Create(OBJECT_WHEELEDGRABBER);
    InView(robot);
    MoveMouse();
    ASSERT_TRUE(robot->GetHilite());
    main->SetMovieLock(true);
    EXPECT_TRUE(main->GetMovieLock());
    // No mouse move came in between, so setting the lock must itself clear the highlight.
    EXPECT_FALSE(robot->GetHilite());
    EXPECT_EQ(f.app.GetMouseMode(), MOUSE_MODE_NONE) << "no cursor during a movie";
    main->SetMovieLock(false);
    EXPECT_EQ(f.app.GetMouseMode(), MOUSE_MODE_ENGINE);

    MoveMouse();
    ASSERT_TRUE(robot->GetHilite());
    main->GetDisplayText()->DisplayText("shown", Math::Vector(), 15.0f, 60.0f, 10.0f, Ui::TEXT_TYPE_INFO);
    main->SetEditLock(true, true);
    // Set after the lock, because full screen belongs to an open editor and ends when the lock is
    // released.
    main->SetEditFull(true);
    EXPECT_FALSE(robot->GetHilite());
    auto lineShown = [this]() {
        auto* window = static_cast<Ui::CWindow*>(main->GetInterface()->SearchControl(EVENT_WINDOW2));
        // A hidden line still exists as a label, so its visible state is asked and not whether it
        // can be found.
        return window->SearchControl(EVENT_DT_LABEL0)->TestState(Ui::STATE_VISIBLE);
    };
    EXPECT_FALSE(lineShown()) << "the messages hide behind the editor";
    main->SetEditLock(false, false);
    EXPECT_FALSE(main->GetEditFull()) << "a closed editor fills no screen";
    EXPECT_TRUE(lineShown());

    // A phase change ends the locks with the editor's full screen.
    main->SetEditLock(true, true);
    main->SetEditFull(true);
    main->ChangePhase(PHASE_SIMULATION);
    // The locks are not released by hand here, so it is the phase change alone that must end them.
    EXPECT_FALSE(main->GetEditLock());
    EXPECT_FALSE(main->GetEditFull());
}

TEST_F(InformationTest, TheEditorsGeometryIsKeptInTheSettings)
{
    // Comes before the first setter, since the values set below are found in the profile without
    // any separate step to save them.
    const PrivateSettings settings;

    main->SetFontSize(15.0f);
    main->SetWindowPos(Math::Point(0.2f, 0.1f));
    main->SetWindowDim(Math::Point(0.6f, 0.7f));
    main->SetIOPublic(true);
    main->SetIOPos(Math::Point(0.3f, 0.25f));
    main->SetIODim(Math::Point(0.4f, 0.45f));
    const struct
    {
        const char* key;
        float value;
    } keys[] = {
        { "FontSize", 15.0f }, { "WindowPosX", 0.2f }, { "WindowPosY", 0.1f }, { "WindowDimX", 0.6f },
        { "WindowDimY", 0.7f }, { "IOPosX", 0.3f },    { "IOPosY", 0.25f },   { "IODimX", 0.4f },
        { "IODimY", 0.45f },
    };
    CProfile* profile = CProfile::GetInstancePointer();
    for (const auto& k : keys)
    {
        // None of the expected values is 0, so a key that was not written cannot pass by chance.
        float value = 0.0f;
        EXPECT_TRUE(profile->GetLocalProfileFloat("Edit", k.key, value)) << k.key;
        EXPECT_FLOAT_EQ(value, k.value) << k.key;
    }
    int ioPublic = 0;
    EXPECT_TRUE(profile->GetLocalProfileInt("Edit", "IOPublic", ioPublic));
    EXPECT_EQ(ioPublic, 1);

    // A controller of the next start finds them.
    main = nullptr;
    // The old controller is destroyed first: reset(new ...) alone would build the second while the
    // first still lived. The fixture's plain pointer is cleared beforehand so that it does not
    // keep pointing at the deleted one.
    f.main.reset();
    f.main.reset(new CRobotMain(&f.app, true));
    EXPECT_EQ(f.main->GetFontSize(), 15.0f);
    // The values set above fit the screen, for example 0.2 + 0.6 = 0.8 in width, so the limits
    // applied at loading leave them unchanged.
    EXPECT_FLOAT_EQ(f.main->GetWindowPos().x, 0.2f);
    EXPECT_FLOAT_EQ(f.main->GetWindowDim().y, 0.7f);
    EXPECT_TRUE(f.main->GetIOPublic());
    EXPECT_FLOAT_EQ(f.main->GetIODim().x, 0.4f);
}

} // namespace
