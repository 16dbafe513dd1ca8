// The help-text mark-up read from files: titles, fonts, highlight classes, key names, pictures,
// links, markers and solution sections; following links and the page history; the bounds of
// the tables, and names that must stay in their folders.
#include "edit_fixture.h"

#include "app/gamedata.h"
#include "common/profile.h"
#include "common/restext.h"
#include "level/robotmain.h"

namespace
{

// Expected texts take their key names from the resources instead of spelling them out, so they
// hold for whatever names the resources give.
std::string KeyName(unsigned int key)
{
    std::string name;
    GetResource(RESTEXT_KEY, static_cast<int>(key), name);
    return name;
}

// The word that stands between two key names. The expected texts put the second key straight after
// it, with no blank of their own in between.
std::string Or()
{
    std::string text;
    GetResource(RESTEXT_TEXT, 23, text);
    return text;
}

// Gives the tests a reader, pages and clicks. A page goes as bytes through Read into a help file
// and back through ReadText; a click goes through PointOf, which asks the edit itself where a byte
// is shown, and then in as mouse events.
class EditMarkupTest : public EditFixture
{
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        // Return and E are bound to the action slot for every test here. The expected texts for
        // "\key action;" rely on this pair unless a test sets a binding of its own.
        InputBinding action;
        action.primary = SDLK_RETURN;
        action.secondary = SDLK_e;
        f.main->SetInputBinding(INPUT_SLOT_ACTION, action);
    }

    //! A read-only help reader, as the help browser makes it
    std::unique_ptr<CTestEdit> MakeReader()
    {
        std::unique_ptr<CTestEdit> reader = Make();
        reader->SetEditCap(false);
        reader->SetHighlightCap(false);
        return reader;
    }

    //! Reads a page given as bytes into a reader; its text
    std::string Read(CTestEdit& reader, const std::string& bytes)
    {
        // Each call writes the same page again, help/E/page.txt. A failed read is reported but
        // does not stop the test, since a fatal assertion needs a function that returns void.
        EXPECT_TRUE(reader.ReadText(WriteHelp("page", bytes)));
        return reader.Text();
    }

    //! A point on the text byte at index, on a line of normal height in view
    Math::Point PointOf(CTestEdit& edit, int index)
    {
        const int line = [&] {
            int k = 0;
            while (k + 1 < edit.m_lineTotal && edit.m_lineOffset[k + 1] <= index)
                ++k;
            return k;
        }();
        // Screen y grows upwards. From the edit's top at 0.1 + 0.5 it goes down by the margin of
        // 5/480, one line height for each line below the first in view, and half a line to reach
        // the middle. The place is fixed here, so an edit made at another place would be missed.
        const float y = 0.1f + 0.5f - 5.0f / 480.0f - edit.m_lineHeight * (line - edit.m_lineFirst) - edit.m_lineHeight / 2;
        // Tries points from left to right until the edit reports the byte. The result lies half a
        // step further in, so that it does not sit right on the border with the byte before.
        for (float x = 0.11f; x < 0.7f; x += 0.001f)
        {
            if (edit.MouseDetect(Math::Point(x, y)) == index)
                return Math::Point(x + 0.0005f, y);
        }
        // The test fails here but runs on, so a click that follows goes to the corner of the
        // screen and later checks may fail as well.
        ADD_FAILURE() << "no point shows byte " << index;
        return Math::Point(0, 0);
    }

    //! A click as the player makes it: press and release on the byte
    void Click(CTestEdit& edit, int index)
    {
        // The point is worked out once, before the press, so the release lands on the same spot
        // whatever the press does to the text or the view. The byte must be in view: tests scroll
        // to it first.
        const Math::Point p = PointOf(edit, index);
        Send(edit, UiTest::MouseDown(p.x, p.y));
        Send(edit, UiTest::MouseUp(p.x, p.y));
    }

    int Highlight(CTestEdit& edit, int index) { return edit.m_format[index] & Ui::FORMAT_HIGHLIGHT_MASK; }
};

} // namespace

TEST_F(EditMarkupTest, AHelpPageWithTitlesFontsLinksPicturesKeysAndMarkers)
{
    std::unique_ptr<CTestEdit> reader = MakeReader();
    // The file's lines end in CR LF, the stored text's in LF alone. "\key;" with no name starts a
    // highlight class, while "\key action;" puts in the names of the bound keys.
    const std::string text = Read(*reader,
        "\\b;Robots\r\n"
        "\\t;Driving\r\n"
        "Press \\key;\\key action;\\norm; to act.\r\n"
        "\\c;move(10);\\n;\r\n"
        "See \\l;more\\u page2 target; here.\r\n"
        "\\image robot 10 3;\r\n"
        "\\token;wait\\norm; \\type;int\\norm; \\const;true\\norm; \\key;Esc\\norm;\r\n"
        "\\tab;row\r\n"
        "\\m target;End\r\n");

    // The tag brings a blank on either side of the names. The page has its own blanks around the
    // tag too, so two stand before and two after.
    const std::string keys = " " + KeyName(SDLK_RETURN) + " " + Or() + KeyName(SDLK_e) + " ";
    // Each picture line is stored as one byte that holds its index in the image table. The length
    // is given because the first byte is zero, which would otherwise end the string at once.
    const std::string pictures = std::string("\x00\x01\x02", 3);
    EXPECT_EQ(text, "Robots\nDriving\nPress " + keys + " to act.\nmove(10);\nSee more here.\n" + pictures +
                        "\nwait int true Esc\nrow\nEnd\n");

    struct Byte
    {
        const char* name;
        std::string at;   // the text that starts at the byte
        int format;
    } const bytes[] = {
        { "a big title's first byte", "Robots", Ui::FORMAT_TITLE_BIG | Gfx::FONT_MONO },
        { "and its second", "obots", Gfx::FONT_MONO },
        { "a title bar", "Driving", Ui::FORMAT_TITLE | Gfx::FONT_MONO },
        { "a key name", keys, Ui::HIGHLIGHT_KEY | Gfx::FONT_MONO },
        { "the word between the keys has no class", Or(), Gfx::FONT_MONO },
        { "a font change", "move(10)", Gfx::FONT_MONO },
        { "back to the sans font before the line feed", "\nSee", Gfx::FONT_SANS },
        { "a link", "more", Ui::HIGHLIGHT_LINK | Gfx::FONT_SANS },
        { "the link ends at its tag", " here", Gfx::FONT_SANS },
        { "a token", "wait", Ui::HIGHLIGHT_TOKEN },
        { "a type", "int", Ui::HIGHLIGHT_TYPE },
        { "a constant", "true", Ui::HIGHLIGHT_CONST },
        { "a key class", "Esc", Ui::HIGHLIGHT_KEY },
        { "a table line's first byte", "row", Ui::HIGHLIGHT_TABLE },
        { "only its first", "ow\nEnd", 0 },
    };
    for (const Byte& b : bytes)
    {
        // The first match counts, so each string must not occur earlier in the text. The key names
        // are found at byte 21: 7 bytes of "Robots" and 8 of "Driving" with their line feeds, then
        // "Press" and its blank. The blank at 20 does not match, as another blank follows it.
        const std::size_t index = text.find(b.at);
        ASSERT_NE(index, std::string::npos) << b.name;
        EXPECT_EQ(reader->m_format[index], b.format) << b.name;
    }

    ASSERT_EQ(reader->m_linkTotal, 1);
    EXPECT_EQ(reader->m_link[0].name, "page2");
    EXPECT_EQ(reader->m_link[0].marker, "target");
    ASSERT_EQ(reader->m_markerTotal, 1);
    EXPECT_EQ(reader->m_marker[0].name, "target");
    // A marker's position counts bytes of the stored text, from which the tags are gone, not bytes
    // of the file.
    EXPECT_EQ(reader->m_marker[0].pos, static_cast<int>(text.find("End")));

    // Three picture lines, each a slice of a third, as wide as 10 units of a 12-point line
    ASSERT_EQ(reader->m_imageTotal, 3);
    // The search covers all three bytes, the zero included, because the string knows its length.
    const std::size_t first = text.find(pictures);
    for (int k = 0; k < 3; ++k)
    {
        EXPECT_EQ(reader->m_format[first + k], Ui::FORMAT_IMAGE);
        EXPECT_EQ(reader->m_image[k].name, "robot");
        EXPECT_FLOAT_EQ(reader->m_image[k].offset, k / 3.0f);
        EXPECT_FLOAT_EQ(reader->m_image[k].height, 1 / 3.0f);
        EXPECT_FLOAT_EQ(reader->m_image[k].width, 10 * LineHeight(Gfx::FONT_SANS, 12) * 0.75f);
    }
}

TEST_F(EditMarkupTest, TagsAndTheirEdges)
{
    struct Case
    {
        const char* name;
        bool soluce;
        std::string page;
        std::string text;
        // A marker inside a hidden solution is not entered in the table; the same page in solution
        // mode has one.
        int markers;
    } const cases[] = {
        { "a backslash that spells no tag stays", false, "a\\zz \\ub", "a\\zz \\ub", 0 },
        { "an unknown three-byte tag is skipped", false, "a\\z;b", "ab", 0 },
        { "a button tag shows nothing", false, "a\\button 12;b", "ab", 0 },
        { "lone carriage returns go", false, "a\rb\r\n", "ab\n", 0 },
        { "a solution is hidden", false, "x\\bs;secret\\m m;\\es;y", "xy", 0 },
        { "and shown in solution mode", true, "x\\bs;secret\\m m;\\es;y", "xsecrety", 1 },
        { "a marker in the middle of a line", false, "ab\\m here;cd", "abcd", 1 },
        { "a tag open at the end of the file ends there", false, "ab\\m here", "ab", 1 },
        { "a key tag open at the end", false, "ab\\key action", "ab " + KeyName(SDLK_RETURN) + " " + Or() +
                                                                     KeyName(SDLK_e) + " ", 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CTestEdit> reader = MakeReader();
        // Set before the page is read, because reading is what leaves a hidden solution out of the
        // stored text.
        reader->SetSoluceMode(c.soluce);
        EXPECT_EQ(Read(*reader, c.page), c.text);
        EXPECT_EQ(reader->m_markerTotal, c.markers);
    }

    std::unique_ptr<CTestEdit> reader = MakeReader();
    Read(*reader, "ab\\m here;cd");
    // The two bytes of "ab" stand before the tag, so the marker points at "c".
    EXPECT_EQ(reader->m_marker[0].pos, 2);
}

TEST_F(EditMarkupTest, KeyNamesFollowTheBindings)
{
    struct Case
    {
        const char* name;
        // The first key decides: without it the text is "?", even if a second key is bound.
        unsigned int primary, secondary;
        std::string text;
    } const cases[] = {
        { "two keys", SDLK_RETURN, SDLK_e, " " + KeyName(SDLK_RETURN) + " " + Or() + KeyName(SDLK_e) + " " },
        { "no second key", SDLK_RETURN, KEY_INVALID, " " + KeyName(SDLK_RETURN) + " " },
        { "no key at all", KEY_INVALID, SDLK_e, "?" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        InputBinding binding;
        binding.primary = c.primary;
        binding.secondary = c.secondary;
        // The binding has to be in place before the page is read, since the names become part of
        // the stored text.
        f.main->SetInputBinding(INPUT_SLOT_ACTION, binding);
        std::unique_ptr<CTestEdit> reader = MakeReader();
        EXPECT_EQ(Read(*reader, "\\key action;"), c.text);
    }

    // An input of no known name is the first one's.
    InputBinding left;
    // Only the first key is set, and the text expected below names no second one.
    left.primary = SDLK_LEFT;
    f.main->SetInputBinding(INPUT_SLOT_LEFT, left);
    std::unique_ptr<CTestEdit> reader = MakeReader();
    EXPECT_EQ(Read(*reader, "\\key nothing;"), " " + KeyName(SDLK_LEFT) + " ");
}

TEST_F(EditMarkupTest, KeyNamesLongerThanTheRoomOfTheFileAreKept)
{
    // Every tag of 10 bytes becomes 28: the text grows far beyond the file's 100 bytes of room.
    InputBinding binding;
    binding.primary = SDLK_RSUPER;
    binding.secondary = SDLK_RCTRL;
    f.main->SetInputBinding(INPUT_SLOT_LEFT, binding);
    const std::string expansion = " " + KeyName(SDLK_RSUPER) + " " + Or() + KeyName(SDLK_RCTRL) + " ";
    std::string page, expected;
    // 100 tags make a file of 1000 bytes and, at 28 bytes each, a text of 2800.
    for (int i = 0; i < 100; ++i)
    {
        page += "\\key left;";
        expected += expansion;
    }
    // Guards the test itself: with shorter key names the text could fit into the file's size and
    // its 100 spare bytes, and nothing would have to grow.
    ASSERT_GT(expected.size(), page.size() + 100);

    std::unique_ptr<CTestEdit> reader = MakeReader();
    EXPECT_EQ(Read(*reader, page), expected);
    // The limit of the edit must have grown along with the text, or later changes would work with
    // a limit below the text's length.
    EXPECT_GE(reader->GetMaxChar(), static_cast<int>(expected.size()));
}

TEST_F(EditMarkupTest, TablesAreBounded)
{
    // 20 pictures of 3 lines: the 50 image lines are full after 16 pictures and 2 lines.
    std::string pictures;
    for (int i = 0; i < 20; ++i)
        pictures += "\\image robot 4 3;";
    std::unique_ptr<CTestEdit> reader = MakeReader();
    const std::string text = Read(*reader, pictures + "x");
    EXPECT_EQ(reader->m_imageTotal, Ui::EDIT_IMAGE_MAX);
    // 50 picture bytes and the "x": tags beyond the full table leave no byte behind, and the text
    // after them is still read.
    EXPECT_EQ(text.size(), Ui::EDIT_IMAGE_MAX + 1u);
    // The byte's value is its index in the table, so the fiftieth holds 49.
    EXPECT_EQ(static_cast<unsigned char>(text[Ui::EDIT_IMAGE_MAX - 1]), Ui::EDIT_IMAGE_MAX - 1u);

    // A negative width shows nothing; no lines and negative lines append nothing.
    Read(*reader, "\\image robot -5 2;\\image robot 4 0;\\image robot 4 -3;");
    // The same reader is used again: the count starts over with each page, or it would still be 50
    // here. Only the first tag adds its two lines.
    EXPECT_EQ(reader->m_imageTotal, 2);
    EXPECT_EQ(reader->m_image[0].width, 0.0f);
    EXPECT_EQ(reader->GetTextLength(), 2);

    // 105 links: the table keeps 100, and a click on a later one leads nowhere.
    std::string links;
    // Each line is "go" and a line feed, so link k stands alone on line k and starts at byte 3 *
    // k.
    for (int i = 0; i < 105; ++i)
        links += "\\l;go\\u page" + std::to_string(i) + ";\n";
    // All 105 pages exist, so a link that leads nowhere cannot be explained by a missing file.
    for (int i = 0; i < 105; ++i)
        WriteHelp("page" + std::to_string(i), "page " + std::to_string(i));
    Read(*reader, links);
    EXPECT_EQ(reader->m_linkTotal, Ui::EDIT_LINK_MAX);
    // Enters the page as the first of the history, so the count is 1 now and 2 once a link has
    // been followed.
    reader->HyperHome("help/E/page.txt");

    reader->SetFirstLine(102);
    Click(*reader, reader->m_lineOffset[102]);
    EXPECT_EQ(reader->m_historyTotal, 1) << "the 103rd link has no entry";
    EXPECT_EQ(reader->Text().substr(0, 2), "go");

    // This link comes second because following it replaces the page and its links.
    reader->SetFirstLine(99);
    Click(*reader, reader->m_lineOffset[99]);
    EXPECT_EQ(reader->Text(), "page 99") << "the 100th link has one";
    EXPECT_EQ(reader->m_historyTotal, 2);
}

TEST_F(EditMarkupTest, FollowingLinksAndTheHistory)
{
    WriteHelp("home", "Home \\l;first\\u one;\n");
    std::string one = "One\n";
    for (int i = 0; i < 40; ++i)
        one += "line " + std::to_string(i) + "\n";
    one += "\\m deep;Deep \\l;two\\u two  ;\n";
    WriteHelp("one", one);
    WriteHelp("two", "Two\n");

    std::unique_ptr<CTestEdit> reader = MakeReader();
    ASSERT_TRUE(reader->ReadText("help/E/home.txt"));
    // Names the page just read as the start of the history. On it there is nothing to go back or
    // forward to, and home is already shown.
    reader->HyperHome("help/E/home.txt");
    EXPECT_FALSE(reader->HyperTest(EVENT_HYPER_PREV));
    EXPECT_FALSE(reader->HyperTest(EVENT_HYPER_NEXT));
    EXPECT_FALSE(reader->HyperTest(EVENT_HYPER_HOME));

    // The link names no marker the page has: the page opens at its top.
    Click(*reader, static_cast<int>(reader->Text().find("first")));
    EXPECT_EQ(reader->Text().substr(0, 4), "One\n");
    EXPECT_EQ(reader->m_lineFirst, 0);
    EXPECT_TRUE(reader->HyperTest(EVENT_HYPER_PREV));
    EXPECT_TRUE(reader->HyperTest(EVENT_HYPER_HOME));
    EXPECT_FALSE(reader->HyperTest(EVENT_HYPER_NEXT));

    // Two blanks in the link tag: an empty marker name, which matches no marker.
    reader->SetFirstLine(41);
    const int oneFirst = reader->m_lineFirst;
    ASSERT_GT(oneFirst, 0);
    const int link = static_cast<int>(reader->Text().find("two"));
    Click(*reader, link);
    EXPECT_EQ(reader->Text(), "Two\n");
    EXPECT_EQ(reader->m_lineFirst, 0);

    // Back: page one where it was left, and GetFirstLine tells the first page's line.
    ASSERT_TRUE(reader->HyperGo(EVENT_HYPER_PREV));
    EXPECT_EQ(reader->Text().substr(0, 4), "One\n");
    EXPECT_EQ(reader->m_lineFirst, oneFirst);
    EXPECT_EQ(reader->GetFirstLine(), 0);
    EXPECT_TRUE(reader->HyperTest(EVENT_HYPER_NEXT));
    // Going home moves back within the history without cutting it, so the step forward below still
    // finds page one.
    ASSERT_TRUE(reader->HyperGo(EVENT_HYPER_HOME));
    EXPECT_EQ(reader->Text(), "Home first\n");
    ASSERT_TRUE(reader->HyperGo(EVENT_HYPER_NEXT));
    EXPECT_EQ(reader->Text().substr(0, 4), "One\n");
    // An event that is none of the three history commands is refused.
    EXPECT_FALSE(reader->HyperGo(EVENT_FOCUS));

    // A link to a marker scrolls to the marker's line.
    WriteHelp("jump", "\\l;down\\u one deep;");
    ASSERT_TRUE(reader->ReadText("help/E/jump.txt"));
    reader->SetFirstLine(0);   // reading leaves the view to the caller
    Click(*reader, 0);
    EXPECT_EQ(reader->m_lineFirst, oneFirst) << "line 41 as far down as the page scrolls";
}

TEST_F(EditMarkupTest, LinksAndPicturesStayInTheirFolders)
{
    // The file lies where the refused names lead: from help/E, "../../secret" is this very file. A
    // link let through by mistake would therefore show "secret" and fail the test.
    WriteData("secret.txt", "secret");
    WriteHelp("sub/page", "inside");
    WriteData("user/mine.txt", "mine");

    struct Case
    {
        const char* name;
        std::string target;
        // Empty where the link must be refused: the page stays as it was and the log says so.
        std::string text;   // the page shown after the click
    } const cases[] = {
        { "a page of a sub-folder", "sub/page", "inside" },
        { "up out of the help folder", "../../secret", "" },
        { "up with backslashes", "..\\..\\secret", "" },
        { "an absolute name", "/etc/hostname", "" },
        { "up from a sub-folder", "sub/../../../secret", "" },
        { "up out of the player's folder", "%user%/../secret", "" },
        { "a name with % that is no player's folder", "%other/secret", "" },
        { "the player's folder outside a user level", "%user%/mine", "" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CTestEdit> reader = MakeReader();
        const std::string start = Read(*reader, "\\l;go\\u " + c.target + ";");
        f.LogText();
        Click(*reader, 0);
        if (c.text.empty())
        {
            EXPECT_EQ(reader->Text(), start);
            EXPECT_NE(f.LogText().find("Refusing help link"), std::string::npos);
        }
        else
        {
            EXPECT_EQ(reader->Text(), c.text);
        }
    }

    // In a user level "%user%" is its folder.
    CProfile::GetInstancePointer()->SetUserDir((data / "user").string());
    std::unique_ptr<CTestEdit> reader = MakeReader();
    Read(*reader, "\\l;go\\u %user%/mine;");
    Click(*reader, 0);
    EXPECT_EQ(reader->Text(), "mine");
    // The profile is one instance shared by the whole process. Left set, it would make later tests
    // run as if in a user level.
    CProfile::GetInstancePointer()->SetUserDir("");

    // Pictures: the icons folder, a folder below the textures, nowhere else.
    const struct
    {
        const char* name;
        const char* picture;
        // Each tag asks for two lines, so an accepted picture makes two table entries and a
        // refused one none.
        int lines;
    } pictures[] = {
        { "an icon", "robot", 2 },
        { "a picture below the textures", "sub/robot", 2 },
        { "up out of the data", "../../../robot", 0 },
        { "absolute", "/tmp/robot", 0 },
        { "backslashes up", "..\\..\\robot", 0 },
    };
    for (const auto& p : pictures)
    {
        std::unique_ptr<CTestEdit> pictured = MakeReader();
        Read(*pictured, std::string("\\image ") + p.picture + " 4 2;");
        EXPECT_EQ(pictured->m_imageTotal, p.lines) << p.name;
    }
}

TEST_F(EditMarkupTest, PlainModeReadsProgramsAsTheyAre)
{
    // The strings in the program hold what the help mark-up would take for tags, a font change and
    // a key name among them.
    const std::string program = "extern void object::Go()\r\n{\r\n\tstring s = \"\\\\\";\r\n\tmessage(s + \"\\n;\\key left;\");\r\n}\r\n";
    struct Case
    {
        const char* name;
        // With auto-indent the leading tabs are dropped as the text is read; without it they stay.
        // The carriage returns go in both cases.
        bool autoIndent;
        std::string text;
    } const cases[] = {
        { "the program editor", true,
          "extern void object::Go()\n{\nstring s = \"\\\\\";\nmessage(s + \"\\n;\\key left;\");\n}\n" },
        { "a program loader", false,
          "extern void object::Go()\n{\n\tstring s = \"\\\\\";\n\tmessage(s + \"\\n;\\key left;\");\n}\n" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CTestEdit> edit = MakeEditor();
        // Both modes are set before reading, because they decide which bytes are stored.
        edit->SetPlainMode(true);
        edit->SetAutoIndent(c.autoIndent);
        ASSERT_TRUE(edit->ReadText(WriteData("program.txt", program)));
        EXPECT_EQ(edit->Text(), c.text);
        EXPECT_EQ(edit->m_imageTotal, 0);
    }

    // Read as a help text, the same file loses its backslashes.
    std::unique_ptr<CTestEdit> help = MakeEditor();
    ASSERT_TRUE(help->ReadText(WriteData("program.txt", program)));
    // The file has two backslashes, a quote and a semicolon here. The first backslash spells no
    // tag and stays; the second makes an unknown three-byte tag with the quote and the semicolon
    // and is skipped. The line thus ends right after one backslash.
    EXPECT_NE(help->Text().find("string s = \"\\\n"), std::string::npos);
    // Outside plain mode this is a font tag, so it leaves no bytes in the text.
    EXPECT_EQ(help->Text().find("\\n;"), std::string::npos);
}

TEST_F(EditMarkupTest, AnUnreadableFileChangesNothing)
{
    std::unique_ptr<CTestEdit> reader = MakeReader();
    Read(*reader, "kept");
    f.LogText();
    EXPECT_FALSE(reader->ReadText("help/E/missing.txt"));
    EXPECT_FALSE(reader->ReadText(""));
    // Neither the missing file nor the empty name may clear the page that was shown before.
    EXPECT_EQ(reader->Text(), "kept");
    EXPECT_NE(f.LogText().find("Unable to read text from file \"help/E/missing.txt\""), std::string::npos);

    // A path into the data folder is logged as it was asked for, the folder not put in front twice.
    const std::string inData = GetGameData()->GetDataPath("help/E/missing.txt");
    EXPECT_FALSE(reader->ReadText(inData));
    EXPECT_NE(f.LogText().find("Unable to read text from file \"" + inData + "\""), std::string::npos);
}
