// The text editor's text model: the line table, marks and indentation as texts come in, cuts on
// character boundaries, the caret's limits and the bytes of written files.
#include "edit_fixture.h"

#include <cstdio>
#include <string>

namespace
{

class EditTextTest : public EditFixture
{
};

} // namespace

TEST_F(EditTextTest, LineTableOfTexts)
{
    struct Case
    {
        const char* name;
        bool autoIndent;
        std::string text;
        std::vector<int> starts;
        std::vector<int> depths;
    } const cases[] = {
        { "an empty text has one line", false, "", { 0 }, { 0 } },
        { "a final line feed adds an empty line", false, "abc\n", { 0, 4 }, { 0, 0 } },
        { "braces indent the lines between them", true, "{\nx\n}", { 0, 2, 4 }, { 0, 1, 0 } },
        { "nested braces", true, "{\n{\nx\n}\n}", { 0, 2, 4, 6, 8 }, { 0, 1, 2, 1, 0 } },
        { "a brace inside a string does not count", true, "s = \"{\";\nx", { 0, 9 }, { 0, 0 } },
        { "a brace after // does not count", true, "// {\nx", { 0, 5 }, { 0, 0 } },
        { "too many closing braces stay at depth 0", true, "}\n}\nx", { 0, 2, 4 }, { 0, 0, 0 } },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CTestEdit> edit = MakeEditor();
        edit->SetAutoIndent(c.autoIndent);
        edit->SetText(c.text.c_str());
        EXPECT_EQ(edit->LineStarts(), c.starts);
        EXPECT_EQ(edit->Depths(), c.depths);
        EXPECT_EQ(edit->EndMark(), static_cast<int>(c.text.size()));
    }
}

TEST_F(EditTextTest, MarksOfAMultiFontText)
{
    struct Case
    {
        const char* name;
        bool plain;
        std::string text;
        std::string stored;
        std::vector<int> formats;   // the words of the stored bytes
    } const cases[] = {
        { "a big title marks only its first byte", false, "\\b;Ab\ncd", "Ab\ncd",
          { Ui::FORMAT_TITLE_BIG | Gfx::FONT_MONO, Gfx::FONT_MONO, Gfx::FONT_MONO, Gfx::FONT_MONO, Gfx::FONT_MONO } },
        { "fonts last until changed", false, "\\n;a\\c;b", "ab", { Gfx::FONT_SANS, Gfx::FONT_MONO } },
        { "an unknown letter drops the backslash alone", false, "\\x;y", "x;y", { 1, 1, 1 } },
        { "a mark cut off by the end is text", false, "a\\c", "a\\c", { 1, 1, 1 } },
        { "a backslash at the end is text", false, "ab\\", "ab\\", { 1, 1, 1 } },
        { "plain mode: programs keep their backslashes", true, "s = \"\\\\\";\\n;", "s = \"\\\\\";\\n;",
          std::vector<int>(12, Gfx::FONT_MONO) },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CTestEdit> edit = Make();
        edit->SetMaxChar(100);
        edit->SetPlainMode(c.plain);
        edit->SetText(c.text.c_str());
        EXPECT_EQ(edit->Text(), c.stored);
        std::vector<int> formats(edit->m_format.begin(), edit->m_format.begin() + edit->GetTextLength());
        EXPECT_EQ(formats, c.formats);
    }

    // The big title takes the room of two lines: an empty companion line follows it.
    std::unique_ptr<CTestEdit> edit = Make();
    edit->SetMaxChar(100);
    edit->SetText("\\b;Ab\ncd");
    EXPECT_EQ(edit->LineStarts(), (std::vector<int>{ 0, 3, 3 }));
}

TEST_F(EditTextTest, AutoIndentDropsStoredIndentation)
{
    std::unique_ptr<CTestEdit> edit = MakeEditor();
    edit->SetAutoIndent(true);
    edit->SetText("{\n\t\tx\ty\n\t}");
    EXPECT_EQ(edit->Text(), "{\nx y\n}");
    EXPECT_EQ(edit->Depths(), (std::vector<int>{ 0, 1, 0 }));
}

TEST_F(EditTextTest, CutsKeepWholeCharacters)
{
    // "a" and four two-byte letters: nine bytes
    const std::string text = "a\xC3\xA9\xC3\xA8\xC5\x82\xD0\x96";
    struct Case
    {
        const char* name;
        int maxChar;
        std::string stored;
    } const cases[] = {
        { "cut inside the third letter", 6, "a\xC3\xA9\xC3\xA8" },
        { "cut after the second letter", 5, "a\xC3\xA9\xC3\xA8" },
        { "cut inside the first letter", 2, "a" },
        { "no cut", 9, text },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CTestEdit> edit = MakeEditor(c.maxChar);
        edit->SetText(text.c_str());
        EXPECT_EQ(edit->Text(), c.stored);
    }

    std::unique_ptr<CTestEdit> edit = MakeEditor();
    edit->SetText(text.c_str());
    struct Read
    {
        int max;
        std::string copied;
    } const reads[] = {
        { 10, text },                       // nine bytes and the zero fit
        { 9, "a\xC3\xA9\xC3\xA8\xC5\x82" },  // eight bytes: a whole letter short
        { 5, "a\xC3\xA9" },                  // four bytes would split the second letter
        { 1, "" },
    };
    for (const Read& r : reads)
    {
        char buffer[16];
        std::fill(std::begin(buffer), std::end(buffer), '#');
        edit->GetText(buffer, r.max);
        EXPECT_EQ(std::string(buffer), r.copied) << "max " << r.max;
    }
    // No room, not even for the zero: nothing is written.
    for (int max : { 0, -5 })
    {
        char buffer[4] = { '#', '#', '#', '\0' };
        edit->GetText(buffer, max);
        EXPECT_EQ(std::string(buffer), "###") << "max " << max;
    }

    // Ten bytes into a buffer of ten: nine bytes and a zero.
    edit->SetText("0123456789");
    char buffer[10];
    edit->GetText(buffer, 10);
    EXPECT_EQ(std::string(buffer), "012345678");
}

TEST_F(EditTextTest, CaretLimits)
{
    std::unique_ptr<CTestEdit> edit = MakeEditor();
    edit->SetText("\t\tab\xD0\x96z");   // two tabs, "ab", a Cyrillic letter of two bytes, "z"
    struct Case
    {
        const char* name;
        int caret, anchor;
        int wantCaret, wantAnchor;
    } const cases[] = {
        { "negative ends start the text", -3, -1, 0, 0 },
        { "ends beyond the text end it", 50, 8, 7, 7 },
        { "inside a letter: its first byte", 5, 4, 4, 4 },
    };
    for (const Case& c : cases)
    {
        edit->SetCursor(c.caret, c.anchor);
        EXPECT_EQ(edit->Caret(), c.wantCaret) << c.name;
        EXPECT_EQ(edit->Anchor(), c.wantAnchor) << c.name;
    }

    // Home goes to the first byte that is no blank, then to the line's start.
    edit->SetCursor(5, 5);
    Focus(*edit);
    Key(*edit, SDLK_HOME);
    EXPECT_EQ(edit->Caret(), 2);
    Key(*edit, SDLK_HOME);
    EXPECT_EQ(edit->Caret(), 0);
}

TEST_F(EditTextTest, SetMaxCharGivesAnEmptyMultiFontText)
{
    std::unique_ptr<CTestEdit> edit = Make();
    edit->SetText("old");
    edit->SetMaxChar(20);
    EXPECT_EQ(edit->GetTextLength(), 0);
    EXPECT_EQ(edit->m_format, std::vector<Gfx::FontMetaChar>(22, 0));
    EXPECT_TRUE(edit->GetMultiFont());
}

TEST_F(EditTextTest, LineTableLimits)
{
    // Breaking stops at 998 lines; the rest of the text stays in the last one.
    std::unique_ptr<CTestEdit> edit = MakeEditor(100000);
    std::string lines;
    for (int i = 0; i < 1200; ++i)
        lines += "x\n";
    edit->SetText(lines.c_str());
    EXPECT_EQ(edit->m_lineTotal, 999);
    EXPECT_EQ(edit->m_lineOffset[997], 997 * 2);
    EXPECT_EQ(edit->m_lineOffset[998], static_cast<int>(lines.size()));
    EXPECT_EQ(edit->EndMark(), static_cast<int>(lines.size()));

    // Big titles take two lines each: the limit is passed by one, and with the final line
    // feed's empty line the end mark needs the 1001st entry.
    std::unique_ptr<CTestEdit> titles = Make();
    titles->SetMaxChar(100000);
    std::string page;
    for (int i = 0; i < 600; ++i)
        page += "\\b;T\n";
    titles->SetText(page.c_str());
    EXPECT_EQ(titles->m_lineTotal, 1000);
    EXPECT_EQ(titles->EndMark(), titles->GetTextLength());

    // Depths are kept as signed bytes: beyond 127 they stay at 127. (The narrowest indentation
    // in an editor far wider than the screen keeps every line wide enough for its brace.)
    f.engine.SetEditIndentValue(1);
    std::unique_ptr<CTestEdit> deep = Make(Math::Point(8.0f, 0.5f));
    deep->SetMaxChar(100000);
    deep->SetMultiFont(false);
    deep->SetAutoIndent(true);
    std::string braces;
    for (int i = 0; i < 130; ++i)
        braces += "{\n";
    deep->SetText((braces + "x").c_str());
    EXPECT_EQ(deep->m_lineIndent[127], 127);
    EXPECT_EQ(deep->m_lineIndent[130], 127);
}

TEST_F(EditTextTest, ACharacterWiderThanTheLineTakesALineOfItsOwn)
{
    // Narrower than the frame's borders: no character fits, and breaking must still end.
    std::unique_ptr<CTestEdit> edit = Make(Math::Point(0.02f, 0.5f));
    edit->SetMaxChar(10);
    edit->SetText("ab\xC3\xA9");
    EXPECT_EQ(edit->LineStarts(), (std::vector<int>{ 0, 1, 2 }));
}

TEST_F(EditTextTest, WrittenFilesHaveCrLfAndTabIndentation)
{
    struct Case
    {
        const char* name;
        bool autoIndent;
        std::string text;
        std::string bytes;
    } const cases[] = {
        { "auto-indent writes the depth as tabs", true, "{\nx\n}", "{\r\n\tx\r\n}" },
        { "nested blocks", true, "void f()\n{\nif (a)\n{\nb();\n}\n}\n",
          "void f()\r\n{\r\n\tif (a)\r\n\t{\r\n\t\tb();\r\n\t}\r\n}\r\n" },
        { "without auto-indent the bytes as they are", false, "{\nx\n}", "{\r\nx\r\n}" },
        { "UTF-8 stays as it is", false, "\xC3\xA9t\xC3\xA9\n", "\xC3\xA9t\xC3\xA9\r\n" },
        // Longer than the lines an edit keeps when every character takes a line of its own.
        { "a long block", true, "{\n" + std::string(1200, 'x') + "\n}\n", "{\r\n\t" + std::string(1200, 'x') + "\r\n}\r\n" },
    };
    const std::string path = (data / "written.txt").string();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CTestEdit> edit = MakeEditor();
        edit->SetAutoIndent(c.autoIndent);
        edit->SetText(c.text.c_str());
        ASSERT_TRUE(edit->WriteText(path));
        EXPECT_EQ(ReadFile(path), c.bytes);
        EXPECT_EQ(edit->Text(), c.text) << "writing changes nothing";

        // An edit of no size that lays out no lines, as programs are written through, writes the same.
        std::unique_ptr<CTestEdit> hidden = Make(Math::Point(0.0f, 0.0f));
        hidden->SetMaxChar(10000);
        hidden->SetPlainMode(true);
        hidden->SetOffScreen(true);
        hidden->SetAutoIndent(c.autoIndent);
        hidden->SetText(c.text.c_str());
        ASSERT_TRUE(hidden->WriteText(path));
        EXPECT_EQ(ReadFile(path), c.bytes);
        EXPECT_EQ(hidden->Text(), c.text);

        // Read back by the program editor, the text is the same again.
        std::unique_ptr<CTestEdit> reread = MakeEditor();
        reread->SetAutoIndent(c.autoIndent);
        reread->SetPlainMode(true);
        ASSERT_TRUE(reread->ReadText(path));
        EXPECT_EQ(reread->Text(), c.text);
    }

    std::unique_ptr<CTestEdit> edit = MakeEditor();
    edit->SetText("x");
    EXPECT_FALSE(edit->WriteText(""));
    EXPECT_FALSE(edit->WriteText((data / "no-such-folder" / "x.txt").string()));
}

TEST_F(EditTextTest, AFontThatFailedToLoadShowsNoLine)
{
    // The font file of the mod is broken: at a size not opened before, the renderer has no
    // font and its line height is 0, which the layout must not divide by.
    WriteData("fonts/dvu_sans_mono.ttf", "not a font");
    std::unique_ptr<CTestEdit> edit = MakeEditor();
    edit->SetFontSize(37.0f);
    ASSERT_EQ(edit->m_lineHeight, 0.0f);
    EXPECT_EQ(edit->m_lineVisible, 0);
    edit->SetText("a\nb");
    EXPECT_EQ(edit->LineStarts(), (std::vector<int>{ 0, 2 }));
}
