// The help browser as the player uses it: which page buttons a scene gets and the marker beside
// the page shown, each page's line kept across the buttons and the closing, the history of the
// links followed, the font sizes and the slider, copying a selection, and links that lead
// nowhere: beyond the hundred a page keeps, out of the help folder, into a player's folder
// that is not there.
#include "level/controller_fixture.h"

#include "common/clipboard.h"
#include "common/profile.h"
#include "screen/displayinfo.h"
#include "screen/maindialog.h"
#include "ui/edit.h"
#include "ui/interface.h"
#include "ui/slider.h"
#include "ui/window.h"

#include "app/private_settings.h"

#include <gtest/gtest.h>

#include <boost/filesystem.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>

namespace
{

namespace fs = boost::filesystem;

//! The browser's text, in interface units: its top edge, and a point on its first visible line
//! clear of the scroll bar (a point above the first line's foot is on that line)
const float TEXT_LEFT = 0.184375f;
const float TEXT_TOP = 0.083333336f + 0.7458333f;
const Math::Point FIRST_LINE(TEXT_LEFT + 0.03f, TEXT_TOP - 0.003f);

//! The page buttons, top to bottom, and the letter each has in a case's expected column
const struct
{
    EventType type;
    char letter;
} PAGE_BUTTONS[] = {
    { EVENT_SATCOM_HUSTON, 'H' }, { EVENT_SATCOM_SAT, 'S' }, { EVENT_SATCOM_LOADING, 'L' },
    { EVENT_SATCOM_PROG, 'P' },   { EVENT_SATCOM_SOLUCE, 'X' },
};

class HelpBrowserTest : public ControllerTest
{
protected:
    void SetUp() override
    {
        ControllerTest::SetUp();
        if (HasFatalFailure())
            return;
        data = f.AddDataFolder();
    }

    void TearDown() override
    {
        main->StopDisplayInfo();
        CProfile::GetInstancePointer()->SetUserDir("");
        ControllerTest::TearDown();
    }

    //! A help page of the English help folder; its name as the browser reads it
    std::string WriteHelp(const std::string& page, const std::string& bytes)
    {
        const fs::path path = data / "help" / "E" / (page + ".txt");
        fs::create_directories(path.parent_path());
        std::ofstream(path.string(), std::ios::binary) << bytes;
        return "help/E/" + page + ".txt";
    }

    //! A page of \a lines lines, its first line its name
    std::string WriteLongPage(const std::string& name, int lines = 200)
    {
        std::string text = name + "\n";
        for (int line = 1; line < lines; ++line)
            text += "line " + std::to_string(line) + "\n";
        return WriteHelp(name, text);
    }

    //! The scene's information entries: a page for each letter of \a entries (H 0, S 1, L 3,
    //! P 4, X 5), none for the others
    void Entries(const std::string& entries)
    {
        const struct
        {
            char letter;
            int entry;
            const char* name;
        } pages[] = {
            { 'H', SATCOM_INSTRUCTIONS, "instructions" }, { 'S', SATCOM_SATELLITE, "satellite" },
            { 'L', SATCOM_LOADING, "loading" },           { 'P', SATCOM_HELP, "programming" },
            { 'X', SATCOM_SOLUCE, "solution" },
        };
        for (const auto& page : pages)
        {
            const bool named = entries.find(page.letter) != std::string::npos;
            main->SetDisplayInfoName(page.entry, named ? WriteLongPage(page.name) : "");
        }
    }

    Ui::CWindow* Window()
    {
        return static_cast<Ui::CWindow*>(main->GetInterface()->SearchControl(EVENT_WINDOW4));
    }

    Ui::CControl* Control(EventType type)
    {
        Ui::CWindow* window = Window();
        return window != nullptr ? window->SearchControl(type) : nullptr;
    }

    Ui::CEdit* Page() { return static_cast<Ui::CEdit*>(Control(EVENT_EDIT1)); }

    //! The first line of the page shown, "" while closed
    std::string Shown()
    {
        Ui::CEdit* page = Page();
        if (page == nullptr)
            return "";
        const std::string text = page->GetText();
        return text.substr(0, text.find('\n'));
    }

    bool Enabled(EventType type)
    {
        Ui::CControl* control = Control(type);
        return control != nullptr && control->TestState(Ui::STATE_ENABLE);
    }

    //! The event and what the controls post in answer, as the main loop sends them, then a
    //! second of frames, so that no two clicks make a double click
    void Play(Event event)
    {
        main->ProcessEvent(event);
        Event next;
        while (f.app.GetEventQueue()->GetEvent(next))
            main->ProcessEvent(next);
        Frames(1.0f, 0.5f);
    }

    //! The left button pressed at \a from and let go at \a to
    void Drag(Math::Point from, Math::Point to)
    {
        Event down(EVENT_MOUSE_BUTTON_DOWN);
        down.mouseButton.button = Ui::MOUSE_BUTTON_LEFT;
        down.mousePos = from;
        main->ProcessEvent(down);
        Event move(EVENT_MOUSE_MOVE);
        move.mousePos = to;
        main->ProcessEvent(move);
        Event up(EVENT_MOUSE_BUTTON_UP);
        up.mouseButton.button = Ui::MOUSE_BUTTON_LEFT;
        up.mousePos = to;
        Play(up);
    }

    void ClickAt(Math::Point pos) { Drag(pos, pos); }

    //! A click in the middle of a control of the browser, which must be there to be clicked
    void Click(EventType type)
    {
        Ui::CControl* control = Control(type);
        ASSERT_NE(control, nullptr) << type;
        ASSERT_TRUE(control->TestState(Ui::STATE_VISIBLE | Ui::STATE_ENABLE)) << type;
        ClickAt(Math::Point(control->GetPos().x + control->GetDim().x / 2.0f,
                            control->GetPos().y + control->GetDim().y / 2.0f));
    }

    //! A click on the link that starts line \a line of the page shown, which has the lines below
    //! it to be scrolled to the top
    void ClickLine(int line)
    {
        Page()->SetFirstLine(line);
        ASSERT_EQ(Page()->GetFirstLine(), line);
        ClickAt(FIRST_LINE);
    }

    //! The font sizes go into the settings
    const PrivateSettings settings;
    fs::path data;
};

TEST_F(HelpBrowserTest, ThePageButtonsAScenesEntriesGive)
{
    const struct
    {
        const char* name;
        const char* entries;   // the scene's pages, letters as in Entries
        bool soluce;           // the solution may be shown
        int index;             // the entry opened
        const char* visible;   // the page buttons shown, top to bottom
        char checked;          // the button checked; '-' none
    } cases[] = {
        { "a full scene at its instructions", "HSLPX", true, SATCOM_INSTRUCTIONS, "HSLX", 'H' },
        { "the satellite report", "HSLPX", true, SATCOM_SATELLITE, "HSLX", 'S' },
        { "the programs dispatched: the programming help joins them", "HSLPX", true, SATCOM_LOADING, "HSLPX", 'L' },
        { "the programming help itself", "HSLPX", true, SATCOM_HELP, "HSLPX", 'P' },
        { "the solution not allowed", "HSLPX", false, SATCOM_INSTRUCTIONS, "HSL", 'H' },
        { "no dispatched programs: the programming help stands in", "HP", true, SATCOM_INSTRUCTIONS, "HP", 'H' },
        { "no satellite report, no solution page", "HLP", true, SATCOM_INSTRUCTIONS, "HL", 'H' },
        { "a page of a word, no entry", "HSLPX", true, -1, "HSLX", '-' },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        Entries(c.entries);
        Ui::CDisplayInfo browser;
        browser.StartDisplayInfo(c.index == -1 ? WriteLongPage("word") : main->GetDisplayInfoName(c.index), c.index,
                                 c.soluce);
        ASSERT_NE(Window(), nullptr);
        std::string visible;
        Ui::CControl* checked = nullptr;
        for (const auto& button : PAGE_BUTTONS)
        {
            Ui::CControl* control = Control(button.type);
            ASSERT_NE(control, nullptr);
            if (control->TestState(Ui::STATE_VISIBLE))
                visible += button.letter;
            if (control->TestState(Ui::STATE_CHECK))
            {
                EXPECT_EQ(button.letter, c.checked);
                checked = control;
            }
        }
        EXPECT_EQ(visible, c.visible);
        EXPECT_EQ(checked == nullptr, c.checked == '-');

        // The marker stands beside the checked button, and only when one is.
        Ui::CControl* marker = Control(EVENT_LABEL1);
        ASSERT_NE(marker, nullptr);
        EXPECT_EQ(marker->TestState(Ui::STATE_VISIBLE), checked != nullptr);
        if (checked != nullptr)
        {
            EXPECT_NEAR(marker->GetPos().y, checked->GetPos().y, 0.01f);
            EXPECT_NEAR(marker->GetPos().x, checked->GetPos().x + checked->GetDim().x, 0.01f);
        }
        browser.StopDisplayInfo();
    }
}

TEST_F(HelpBrowserTest, EachPageKeepsItsLineAcrossTheButtonsAndTheClosing)
{
    Entries("HS");
    main->StartDisplayInfo(SATCOM_INSTRUCTIONS, false);
    Page()->SetFirstLine(40);
    Click(EVENT_SATCOM_SAT);
    EXPECT_EQ(Shown(), "satellite");
    EXPECT_EQ(Page()->GetFirstLine(), 0);
    EXPECT_TRUE(Control(EVENT_SATCOM_SAT)->TestState(Ui::STATE_CHECK));
    EXPECT_FALSE(Control(EVENT_SATCOM_HUSTON)->TestState(Ui::STATE_CHECK));
    Page()->SetFirstLine(7);
    Click(EVENT_SATCOM_HUSTON);
    EXPECT_EQ(Shown(), "instructions");
    EXPECT_EQ(Page()->GetFirstLine(), 40);

    // Closed on the satellite report, which the instructions' window led to: the line is the
    // report's, and the instructions keep theirs.
    Click(EVENT_SATCOM_SAT);
    EXPECT_EQ(Page()->GetFirstLine(), 7);
    Page()->SetFirstLine(12);
    Click(EVENT_OBJECT_INFOOK);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_EQ(main->GetDisplayInfoPosition(SATCOM_SATELLITE), 12);
    EXPECT_EQ(main->GetDisplayInfoPosition(SATCOM_INSTRUCTIONS), 40);
    main->StartDisplayInfo(SATCOM_INSTRUCTIONS, false);
    EXPECT_EQ(Page()->GetFirstLine(), 40);
}

TEST_F(HelpBrowserTest, APageThatCannotBeReadShowsEmpty)
{
    Entries("HS");
    fs::remove(data / main->GetDisplayInfoName(SATCOM_SATELLITE));
    main->StartDisplayInfo(SATCOM_INSTRUCTIONS, false);
    f.LogText();
    Click(EVENT_SATCOM_SAT);
    EXPECT_EQ(Shown(), "") << "not the instructions under the satellite report's button";
    EXPECT_NE(f.LogText().find("Unable to read text from file"), std::string::npos);
    Click(EVENT_SATCOM_HUSTON);
    EXPECT_EQ(Shown(), "instructions");
}

TEST_F(HelpBrowserTest, TheHistoryOfTheLinksFollowed)
{
    const std::string home = WriteHelp("home", "\\l;first page\\u one;\n");
    WriteHelp("one", "\\l;second page\\u two;\n");
    WriteHelp("two", "Two\n");
    Entries("H");
    main->StartDisplayInfo(home.c_str(), -1);
    auto history = [this]() {
        return std::string(Enabled(EVENT_HYPER_PREV) ? "<" : "-") + (Enabled(EVENT_HYPER_NEXT) ? ">" : "-") +
               (Enabled(EVENT_HYPER_HOME) ? "^" : "-");
    };
    EXPECT_EQ(history(), "---");

    ClickLine(0);
    EXPECT_EQ(Shown(), "second page");
    EXPECT_EQ(history(), "<-^");
    ClickLine(0);
    EXPECT_EQ(Shown(), "Two");

    Click(EVENT_HYPER_PREV);
    EXPECT_EQ(Shown(), "second page");
    EXPECT_EQ(history(), "<>^");
    Click(EVENT_HYPER_HOME);
    EXPECT_EQ(Shown(), "first page");
    EXPECT_EQ(history(), "->-");
    Click(EVENT_HYPER_NEXT);
    EXPECT_EQ(Shown(), "second page");

    // A page button starts a history of its own.
    Click(EVENT_SATCOM_HUSTON);
    EXPECT_EQ(Shown(), "instructions");
    EXPECT_EQ(history(), "---");
}

TEST_F(HelpBrowserTest, TheFontSizesAndTheSlider)
{
    // The window is 800 pixels wide: the text is drawn at 640 / 800 of the size the player chose.
    const float toScreen = 640.0f / 800.0f;
    Entries("H");
    main->SetFontSize(12.0f);
    main->StartDisplayInfo(SATCOM_INSTRUCTIONS, false);
    auto* slider = static_cast<Ui::CSlider*>(Control(EVENT_STUDIO_SIZE));
    ASSERT_NE(slider, nullptr);
    EXPECT_FLOAT_EQ(slider->GetVisibleValue(), 0.25f) << "the slider opens at the size chosen before";
    EXPECT_FLOAT_EQ(Page()->GetFontSize(), 12.0f * toScreen);

    const struct
    {
        EventType button;
        float size;
        float slider;
    } sizes[] = {
        { EVENT_HYPER_SIZE1, 9.0f, 0.0f },
        { EVENT_HYPER_SIZE2, 10.0f, 1.0f / 12.0f },
        { EVENT_HYPER_SIZE3, 12.0f, 0.25f },
        { EVENT_HYPER_SIZE4, 15.0f, 0.5f },
    };
    for (const auto& s : sizes)
    {
        SCOPED_TRACE(s.size);
        Click(s.button);
        EXPECT_FLOAT_EQ(main->GetFontSize(), s.size);
        EXPECT_FLOAT_EQ(slider->GetVisibleValue(), s.slider);
        EXPECT_FLOAT_EQ(Page()->GetFontSize(), s.size * toScreen);
    }

    // The slider's far end is the largest size, beyond the buttons'.
    slider->SetVisibleValue(1.0f);
    Play(Event(EVENT_STUDIO_SIZE));
    EXPECT_FLOAT_EQ(main->GetFontSize(), 21.0f);
    EXPECT_FLOAT_EQ(Page()->GetFontSize(), 21.0f * toScreen);

    // The size outlives the window.
    main->StopDisplayInfo();
    main->StartDisplayInfo(SATCOM_INSTRUCTIONS, false);
    EXPECT_FLOAT_EQ(Page()->GetFontSize(), 21.0f * toScreen);
    float stored = 0.0f;
    EXPECT_TRUE(CProfile::GetInstancePointer()->GetLocalProfileFloat("Edit", "FontSize", stored));
    EXPECT_FLOAT_EQ(stored, 21.0f);
}

TEST_F(HelpBrowserTest, ASelectionCanBeCopied)
{
    const std::string page = WriteHelp("words", "Titanium ore is found near the landing site.\n");
    main->StartDisplayInfo(page.c_str(), -1);
    EXPECT_FALSE(Enabled(EVENT_HYPER_COPY)) << "nothing is selected yet";
    Frames(1.0f);  // a first release at once would count as the second of a double click

    Drag(FIRST_LINE, Math::Point(FIRST_LINE.x + 0.1f, FIRST_LINE.y));
    int caret = 0;
    int anchor = 0;
    Page()->GetCursor(caret, anchor);
    ASSERT_NE(caret, anchor);
    EXPECT_TRUE(Enabled(EVENT_HYPER_COPY)) << "enabled as the button is let go";
    Click(EVENT_HYPER_COPY);
    char* copied = widgetGetClipboardText();
    ASSERT_NE(copied, nullptr);
    const std::string selected = std::string(Page()->GetText()).substr(std::min(caret, anchor), std::abs(caret - anchor));
    EXPECT_EQ(copied, selected);
    std::free(copied);

    // A click without dragging leaves nothing selected.
    ClickAt(FIRST_LINE);
    EXPECT_FALSE(Enabled(EVENT_HYPER_COPY));
}

TEST_F(HelpBrowserTest, APageOf101LinksFollowsTheFirstHundred)
{
    // The lines after the links let each link's line be scrolled to the top.
    std::string links;
    for (int i = 0; i < 101; ++i)
    {
        links += "\\l;link to page " + std::to_string(i) + "\\u page" + std::to_string(i) + ";\n";
        WriteHelp("page" + std::to_string(i), "page " + std::to_string(i) + "\n");
    }
    links += std::string(80, '\n');
    const std::string page = WriteHelp("links", links);
    main->StartDisplayInfo(page.c_str(), -1);

    ClickLine(100);
    EXPECT_EQ(Shown(), "link to page 0") << "the 101st link leads nowhere";
    EXPECT_FALSE(Enabled(EVENT_HYPER_PREV));

    ClickLine(99);
    EXPECT_EQ(Shown(), "page 99");
    EXPECT_TRUE(Enabled(EVENT_HYPER_PREV));
}

TEST_F(HelpBrowserTest, LinksStayInTheHelpAndThePlayersFolders)
{
    WriteHelp("sub/page", "a page of a sub-folder\n");
    std::ofstream((data / "help" / "secret.txt").string()) << "a file beside the help pages\n";
    fs::create_directories(data / "level");
    std::ofstream((data / "level" / "mine.txt").string()) << "the level's own page\n";
    const std::string page = WriteHelp("links", "\\l;down into a sub-folder\\u sub/page;\n"
                                                "\\l;up out of the help folder\\u ../secret;\n"
                                                "\\l;up behind a sub-folder\\u sub/../../secret;\n"
                                                "\\l;the level's own page\\u %user%/mine;\n" +
                                                    std::string(80, '\n'));
    const struct
    {
        const char* name;
        std::function<void(CRobotMain*)> userDir;   // null: as the scene left it
        int line;
        const char* shown;                            // "" the link is refused
    } cases[] = {
        { "a page of a sub-folder", nullptr, 0, "a page of a sub-folder" },
        { "up out of the help folder", nullptr, 1, "" },
        { "up from a sub-folder", nullptr, 2, "" },
        { "the level's folder of a user level",
          [this](CRobotMain*) { CProfile::GetInstancePointer()->SetUserDir((data / "level").string()); }, 3,
          "the level's own page" },
        // A scene whose user level is not listed: the level before it must not lend its folder.
        { "a user level that does not exist",
          [](CRobotMain* m) { m->GetMainDialog()->SetUserDir("user", 9900); }, 3, "" },
        { "no user level", [](CRobotMain*) { CProfile::GetInstancePointer()->SetUserDir(""); }, 3, "" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        if (c.userDir)
            c.userDir(main);
        main->StartDisplayInfo(page.c_str(), -1);
        f.LogText();
        ClickLine(c.line);
        if (c.shown[0] != '\0')
        {
            EXPECT_EQ(Shown(), c.shown);
            EXPECT_TRUE(Enabled(EVENT_HYPER_PREV));
        }
        else
        {
            EXPECT_EQ(Shown(), "down into a sub-folder") << "the page stays";
            EXPECT_FALSE(Enabled(EVENT_HYPER_PREV)) << "and the history with it";
            EXPECT_NE(f.LogText().find("Refusing help link"), std::string::npos);
        }
        main->StopDisplayInfo();
    }
}

TEST_F(HelpBrowserTest, AWordWithoutAPageOpensNothing)
{
    // The program editor asks for the page of the word under the caret, by name; a word that
    // has none gives an empty name, whether the player clicks the line or presses the key.
    main->StartDisplayInfo("", -1);
    EXPECT_EQ(Window(), nullptr);
    EXPECT_FALSE(main->GetInfoLock());
    EXPECT_FALSE(main->GetEditLock());
    EXPECT_EQ(CPauseManager::GetInstancePointer()->GetPauseType(), PAUSE_NONE);

    // An entry the scene left empty still opens, with the buttons to the others.
    Entries("S");
    main->StartDisplayInfo(SATCOM_INSTRUCTIONS, false);
    ASSERT_NE(Window(), nullptr);
    EXPECT_EQ(Shown(), "");
    EXPECT_TRUE(Control(EVENT_SATCOM_SAT)->TestState(Ui::STATE_VISIBLE));
}

} // namespace
