// Editing the text with the keys, the mouse and the clipboard: scripts over the key table with
// and without automatic indentation, the undo ring, the modification notice, UTF-8 typing in
// French, Polish and Russian, and the mouse's caret, selection, drag and wheel.
#include "edit_fixture.h"

#include "common/clipboard.h"

#include <cstdlib>

namespace
{

//! One step of a script: a key with modifiers, or text typed
struct Step
{
    int key = 0;
    int modifiers = 0;
    std::string typed;
};
Step K(int key, int modifiers = 0)
{
    Step step;
    step.key = key;
    step.modifiers = modifiers;
    return step;
}
Step T(const std::string& text)
{
    Step step;
    step.typed = text;
    return step;
}

class EditInputTest : public EditFixture
{
protected:
    void Run(Ui::CEdit& edit, const std::vector<Step>& steps)
    {
        for (const Step& step : steps)
        {
            if (!step.typed.empty())
                Type(edit, step.typed);
            else
                Key(edit, step.key, step.modifiers, step.key < 128 && !(step.modifiers & CTRL) ? step.key : 0);
        }
    }

    //! Advances the control's clock
    void Wait(Ui::CEdit& edit, float seconds)
    {
        Send(edit, UiTest::Frame(seconds));
    }

    //! The point in the middle of line k of the 0.6 x 0.5 control at (0.1, 0.1), at x
    Math::Point OnLine(CTestEdit& edit, int line, float x)
    {
        return Math::Point(x, 0.6f - 5.0f / 480.0f - edit.m_lineHeight * (line - edit.m_lineFirst) - edit.m_lineHeight / 2);
    }

    int Notices(Ui::CEdit& edit) { return PostedCount(edit.GetEventType()); }
};

} // namespace

TEST_F(EditInputTest, ScriptsOverTheKeyTable)
{
    struct Case
    {
        const char* name;
        bool autoIndent;
        std::string start;
        int caret, anchor;
        std::vector<Step> steps;
        std::string text;
        int wantCaret, wantAnchor;
    } const cases[] = {
        { "Ctrl+A and a letter replace the whole text", false, "hello", 2, 2, { K(SDLK_a, CTRL), T("x") }, "x", 1, 1 },
        { "Ctrl+X cuts the selection and Ctrl+V pastes it", false, "abc def", 0, 0,
          { K(SDLK_RIGHT, CTRL | SHIFT), K(SDLK_x, CTRL), K(SDLK_END), K(SDLK_v, CTRL) }, "defabc ", 7, 7 },
        { "Ctrl+C without a selection copies the caret's line", false, "one\ntwo\n", 5, 5,
          { K(SDLK_c, CTRL), K(SDLK_END, CTRL), K(SDLK_v, CTRL) }, "one\ntwo\ntwo\n", 12, 12 },
        { "Shift+Del cuts and Shift+Ins pastes", false, "abcd", 0, 0,
          { K(SDLK_RIGHT, SHIFT), K(SDLK_RIGHT, SHIFT), K(SDLK_DELETE, SHIFT), K(SDLK_END), K(SDLK_INSERT, SHIFT) },
          "cdab", 4, 4 },
        { "Ctrl+Ins copies", false, "ab", 0, 0, { K(SDLK_a, CTRL), K(SDLK_INSERT, CTRL), K(SDLK_END), K(SDLK_v, CTRL) },
          "abab", 4, 4 },
        { "Backspace at 0 deletes nothing", false, "ab", 0, 0, { K(SDLK_BACKSPACE) }, "ab", 0, 0 },
        { "Backspace and Delete take the bytes on both sides", false, "abcd", 2, 2,
          { K(SDLK_BACKSPACE), K(SDLK_DELETE) }, "ad", 1, 1 },
        { "Delete at the end deletes nothing", false, "ab", 2, 2, { K(SDLK_DELETE) }, "ab", 2, 2 },
        { "Return after a brace indents by a tab", false, "if (a)\n{", 8, 8, { K(SDLK_RETURN), T("b;") },
          "if (a)\n{\n\tb;", 12, 12 },
        { "a closing brace on a line of only a tab takes the tab away", false, "{\n\tb;\n\t", 7, 7, { T("}") },
          "{\n\tb;\n}", 7, 7 },
        { "an opening brace after tabs takes the depth before it", false, "{\n\t\t\t", 5, 5, { T("{") }, "{\n\t{", 4, 4 },
        { "a closing brace that closes nothing takes the tabs but not the line feed", false, "x;\n\t", 4, 4,
          { T("}") }, "x;\n}", 4, 4 },
        { "auto-indent: a brace brings its closing brace", true, "", 0, 0, { T("{") }, "{\n\n}", 2, 2 },
        { "auto-indent: a tab is four spaces", true, "x", 0, 0, { K(SDLK_TAB) }, "    x", 4, 4 },
        { "auto-indent: Return stores no tabs", true, "{", 1, 1, { K(SDLK_RETURN), T("a") }, "{\na", 3, 3 },
        { "Shift+Tab unindents whole lines, the selection kept", false, "a\n\tb\n\tc\n", 0, 8,
          { K(SDLK_TAB, SHIFT) }, "a\nb\nc\n", 0, 6 },
        { "Tab indents whole lines", false, "a\nb\n", 4, 0, { K(SDLK_TAB) }, "\ta\n\tb\n", 6, 0 },
        { "Tab on part of a line replaces it", false, "abc", 1, 2, { K(SDLK_TAB) }, "a\tc", 2, 2 },
        { "auto-indent: Tab on whole lines is four spaces in their place", true, "a\nb\n", 0, 4, { K(SDLK_TAB) },
          "    ", 4, 4 },
        { "Ctrl+U lowers the selection's case", false, "Hello World", 0, 5, { K(SDLK_u, CTRL) }, "hello World", 0, 5 },
        { "Ctrl+Shift+U raises it", false, "Hello World", 11, 6, { K(SDLK_u, CTRL | SHIFT) }, "Hello WORLD", 11, 6 },
        { "Ctrl+U without a selection inserts nothing", false, "ab", 1, 1, { K(SDLK_u, CTRL) }, "ab", 1, 1 },
        { "Left and Right move by one, Shift selects", false, "abc", 1, 1,
          { K(SDLK_RIGHT), K(SDLK_RIGHT, SHIFT), K(SDLK_LEFT, SHIFT), K(SDLK_LEFT, SHIFT) }, "abc", 1, 2 },
        { "Ctrl+Right goes over a word and its blanks", false, "int a = f(b);", 0, 0,
          { K(SDLK_RIGHT, CTRL), K(SDLK_RIGHT, CTRL), K(SDLK_RIGHT, CTRL) }, "int a = f(b);", 8, 8 },
        { "Ctrl+Left goes back over blanks and a word", false, "int abc  x", 9, 9, { K(SDLK_LEFT, CTRL) },
          "int abc  x", 4, 4 },
        { "Up and Down keep the column", false, "abcd\nx\nabcd", 3, 3,
          { K(SDLK_DOWN), K(SDLK_DOWN) }, "abcd\nx\nabcd", 10, 10 },
        { "Home and End on the line, Ctrl+Home and Ctrl+End on the text", false, "ab\ncd\nef", 4, 4,
          { K(SDLK_END), K(SDLK_HOME, SHIFT), K(SDLK_HOME, CTRL) }, "ab\ncd\nef", 0, 0 },
        { "Ctrl+End", false, "ab\ncd", 0, 0, { K(SDLK_END, CTRL | SHIFT) }, "ab\ncd", 5, 0 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CTestEdit> edit = MakeEditor();
        edit->SetAutoIndent(c.autoIndent);
        edit->SetText(c.start.c_str());
        edit->SetCursor(c.caret, c.anchor);
        Focus(*edit);
        Run(*edit, c.steps);
        EXPECT_EQ(edit->Text(), c.text);
        EXPECT_EQ(edit->Caret(), c.wantCaret);
        EXPECT_EQ(edit->Anchor(), c.wantAnchor);
    }
}

TEST_F(EditInputTest, PageKeysAndTheReadOnlyView)
{
    std::string lines;
    for (int i = 0; i < 60; ++i)
        lines += "line " + std::to_string(i) + "\n";

    std::unique_ptr<CTestEdit> edit = MakeEditor();
    edit->SetText(lines.c_str());
    Focus(*edit);
    const int page = edit->m_lineVisible - 1;
    ASSERT_GT(page, 2);
    Key(*edit, SDLK_PAGEDOWN);
    EXPECT_EQ(edit->Caret(), edit->m_lineOffset[page]);
    Key(*edit, SDLK_PAGEDOWN, SHIFT);
    EXPECT_EQ(edit->Caret(), edit->m_lineOffset[2 * page]);
    EXPECT_EQ(edit->Anchor(), edit->m_lineOffset[page]);
    EXPECT_GE(edit->m_lineFirst + edit->m_lineVisible, 2 * page + 1) << "the view follows the caret";
    Key(*edit, SDLK_PAGEUP);
    EXPECT_EQ(edit->Caret(), edit->m_lineOffset[page]);

    // A read-only text scrolls instead of moving a caret.
    std::unique_ptr<CTestEdit> reader = MakeEditor();
    reader->SetEditCap(false);
    reader->SetText(lines.c_str());
    Focus(*reader);
    struct Case
    {
        int key;
        int first;
    } const scrolls[] = {
        { SDLK_PAGEDOWN, page }, { SDLK_DOWN, page + 1 }, { SDLK_RIGHT, page + 2 }, { SDLK_UP, page + 1 },
        { SDLK_LEFT, page }, { SDLK_PAGEUP, 0 }, { SDLK_UP, 0 },
    };
    for (const Case& c : scrolls)
    {
        Key(*reader, c.key);
        EXPECT_EQ(reader->m_lineFirst, c.first) << "key " << c.key;
    }
    EXPECT_EQ(reader->Caret(), 0);

    // The wheel scrolls three lines, on the control only.
    Send(*reader, UiTest::Wheel(0.3f, 0.3f, WHEEL_DOWN));
    EXPECT_EQ(reader->m_lineFirst, 3);
    Send(*reader, UiTest::Wheel(0.95f, 0.3f, WHEEL_DOWN));
    EXPECT_EQ(reader->m_lineFirst, 3);
    Send(*reader, UiTest::Wheel(0.3f, 0.3f, WHEEL_UP));
    EXPECT_EQ(reader->m_lineFirst, 0);
}

TEST_F(EditInputTest, ModificationNoticesAndTheProgramEditorsKeys)
{
    std::unique_ptr<CTestEdit> edit = MakeEditor();
    edit->SetText("ab");
    Focus(*edit);
    struct Case
    {
        const char* name;
        Step step;
        int notices;
    } const cases[] = {
        { "Backspace at 0 changes nothing but tells", K(SDLK_BACKSPACE), 1 },
        { "a typed letter", T("x"), 1 },
        { "Return", K(SDLK_RETURN), 1 },
        { "a caret move", K(SDLK_RIGHT), 0 },
        { "a copy", K(SDLK_c, CTRL), 0 },
        { "undo", K(SDLK_z, CTRL), 1 },
        { "Ctrl+O opens", K(SDLK_o, CTRL), 0 },
    };
    for (const Case& c : cases)
    {
        posted.clear();
        Run(*edit, { c.step });
        EXPECT_EQ(Notices(*edit), c.notices) << c.name;
    }
    posted.clear();
    Run(*edit, { K(SDLK_o, CTRL), K(SDLK_s, CTRL) });
    EXPECT_EQ(PostedCount(EVENT_STUDIO_OPEN), 1);
    EXPECT_EQ(PostedCount(EVENT_STUDIO_SAVE), 1);

    // The notice carries the control's event type and nothing else.
    posted.clear();
    Type(*edit, "q");
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].key.unicode, 0);

    // Without the focus the keys do nothing.
    Send(*edit, UiTest::MouseDown(0.95f, 0.95f));
    const std::string before = edit->Text();
    Type(*edit, "zz");
    EXPECT_EQ(edit->Text(), before);
}

TEST_F(EditInputTest, UndoSteps)
{
    std::unique_ptr<CTestEdit> edit = MakeEditor();
    edit->SetText("start");
    Focus(*edit);

    // Three letters typed after a click are one step.
    Wait(*edit, 1.0f);
    Send(*edit, UiTest::MouseDown(OnLine(*edit, 0, 0.5f).x, OnLine(*edit, 0, 0.5f).y));
    Send(*edit, UiTest::MouseUp(OnLine(*edit, 0, 0.5f).x, OnLine(*edit, 0, 0.5f).y));
    Type(*edit, "abc");
    EXPECT_EQ(edit->Text(), "startabc");
    Key(*edit, SDLK_z, CTRL);
    EXPECT_EQ(edit->Text(), "start");

    // Two letters, a caret move, a third: two steps.
    Key(*edit, SDLK_END);
    Type(*edit, "12");
    Key(*edit, SDLK_LEFT);
    Type(*edit, "3");
    EXPECT_EQ(edit->Text(), "start132");
    Key(*edit, SDLK_z, CTRL);
    EXPECT_EQ(edit->Text(), "start12");
    Key(*edit, SDLK_z, CTRL);
    EXPECT_EQ(edit->Text(), "start");

    // 21 steps: the oldest is gone, 20 undos reach the state before the second.
    edit->SetText("", true);
    for (int i = 0; i < 21; ++i)
    {
        Key(*edit, SDLK_END);   // a caret move between: a step each
        Type(*edit, std::string(1, static_cast<char>('a' + i)));
    }
    for (int i = 0; i < 20; ++i)
        EXPECT_TRUE(edit->Undo()) << i;
    EXPECT_EQ(edit->Text(), "a");
    EXPECT_FALSE(edit->Undo());
    EXPECT_EQ(edit->Text(), "a");

    // A read-only control does not undo.
    edit->SetEditCap(false);
    EXPECT_FALSE(edit->Undo());
}

TEST_F(EditInputTest, AFileReadEmptiesTheUndoRingAndKeepsTheOwnersRoom)
{
    // A long text typed, then a short file opened: undoing must not bring the long text back
    // into the buffer of the short one.
    std::unique_ptr<CTestEdit> edit = MakeEditor(5000);
    edit->SetText(std::string(3000, 'x').c_str());
    Focus(*edit);
    Type(*edit, "yy");
    ASSERT_TRUE(edit->ReadText(WriteData("short.txt", "short")));
    EXPECT_FALSE(edit->Undo());
    EXPECT_EQ(edit->Text(), "short");

    // The maximum the owner set stays: far more than 100 more bytes can be typed.
    EXPECT_EQ(edit->GetMaxChar(), 5000);
    Key(*edit, SDLK_END);
    Type(*edit, std::string(300, 'z'));
    EXPECT_EQ(edit->GetTextLength(), 305);

    // A file larger than the maximum gets its own room beyond its length.
    ASSERT_TRUE(edit->ReadText(WriteData("long.txt", std::string(6000, 'w'))));
    EXPECT_EQ(edit->GetMaxChar(), 6100);
}

TEST_F(EditInputTest, TypingInFrenchPolishAndRussian)
{
    struct Case
    {
        const char* language;
        std::string text;
        std::string lastWord;
        int firstSize, lastSize;   // bytes of the first and the last character
    } const cases[] = {
        { "French", "\xC3\x87""a co\xC3\xBBte d\xC3\xA9j\xC3\xA0 5 \xE2\x82\xAC", "\xE2\x82\xAC", 2, 3 },
        { "Polish", "Za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 g\xC4\x99\xC5\x9Bl\xC4\x85 ja\xC5\xBA\xC5\x84", "ja\xC5\xBA\xC5\x84",
          1, 2 },
        { "Russian", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82, \xD0\xBC\xD0\xB8\xD1\x80",
          "\xD0\xBC\xD0\xB8\xD1\x80", 2, 2 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.language);
        std::unique_ptr<CTestEdit> edit = MakeField();
        Focus(*edit);
        Type(*edit, c.text);
        EXPECT_EQ(edit->Text(), c.text) << "the UTF-8 of each character";

        // Ctrl+Left takes the caret to the start of the last word, whole.
        const int end = static_cast<int>(c.text.size());
        Key(*edit, SDLK_LEFT, CTRL);
        EXPECT_EQ(edit->Caret(), end - static_cast<int>(c.lastWord.size()));

        // The arrows step over whole characters; Backspace and Delete take them whole.
        Key(*edit, SDLK_END);
        Key(*edit, SDLK_LEFT);
        EXPECT_EQ(edit->Caret(), end - c.lastSize);
        Key(*edit, SDLK_RIGHT);
        EXPECT_EQ(edit->Caret(), end);
        Key(*edit, SDLK_BACKSPACE);
        Key(*edit, SDLK_HOME);
        Key(*edit, SDLK_DELETE);
        const std::string rest = c.text.substr(c.firstSize, end - c.lastSize - c.firstSize);
        EXPECT_EQ(edit->Text(), rest);

        // Shift and the arrow select a whole character.
        Key(*edit, SDLK_RIGHT, SHIFT);
        EXPECT_EQ(edit->Caret() - edit->Anchor(), StrUtils::Utf8CharSizeAt(rest, 0));
    }

    // At the maximum a character that does not fit whole is refused, a smaller one still fits.
    std::unique_ptr<CTestEdit> field = MakeField(4);
    Focus(*field);
    Type(*field, "ab\xD0\x96");     // four bytes: full
    Type(*field, "\xD0\x96");       // no room
    EXPECT_EQ(field->Text(), "ab\xD0\x96");
    Key(*field, SDLK_BACKSPACE);
    Type(*field, "\xE2\x82\xAC");   // the euro sign takes three bytes: one too many
    EXPECT_EQ(field->Text(), "ab");
    Type(*field, "\xC3\xA9");
    EXPECT_EQ(field->Text(), "ab\xC3\xA9");
}

// Program files written by other editors may hold bytes of another encoding (a Latin-1 letter
// in a comment): each such byte is a character of its own, so no key takes its neighbours.
TEST_F(EditInputTest, BytesThatFormNoCharacterAreTakenOneByOne)
{
    struct Case
    {
        const char* name;
        std::string text;
        int caret;
        int key;
        std::string after;
        int wantCaret;
    } const cases[] = {
        { "Delete takes a Latin-1 letter before a word alone", "caf\xE9 x", 3, SDLK_DELETE, "caf x", 3 },
        { "Backspace takes a Latin-1 sign after a letter alone", "a\xA9", 2, SDLK_BACKSPACE, "a", 1 },
        { "Backspace takes a stray byte after a whole letter alone", "\xC3\xA9\xA9", 3, SDLK_BACKSPACE, "\xC3\xA9", 2 },
        { "Right steps over a Latin-1 letter alone", "\xE9x", 0, SDLK_RIGHT, "\xE9x", 1 },
        { "Left steps back over a stray byte alone", "a\xA9", 2, SDLK_LEFT, "a\xA9", 1 },
        { "a whole letter is still one character", "a\xC3\xA9", 3, SDLK_BACKSPACE, "a", 1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CTestEdit> edit = MakeEditor();
        edit->SetText(c.text.c_str());
        edit->SetCursor(c.caret, c.caret);
        Focus(*edit);
        Key(*edit, c.key);
        EXPECT_EQ(edit->Text(), c.after);
        EXPECT_EQ(edit->Caret(), c.wantCaret);
    }

    // A stray byte is a place of its own for the caret, not part of the letter before it.
    std::unique_ptr<CTestEdit> edit = MakeEditor();
    edit->SetText("a\xA9z");
    edit->SetCursor(1, 2);
    EXPECT_EQ(edit->Caret(), 1);
    EXPECT_EQ(edit->Anchor(), 2);
}

TEST_F(EditInputTest, ClipboardRoundTripInTheProcess)
{
    std::unique_ptr<CTestEdit> source = MakeEditor();
    source->SetText("a\nb\t\xC3\xA9");
    Focus(*source);
    Key(*source, SDLK_a, CTRL);
    Key(*source, SDLK_c, CTRL);
    char* held = widgetGetClipboardText();
    ASSERT_NE(held, nullptr);
    EXPECT_EQ(std::string(held), "a\nb\t\xC3\xA9");
    std::free(held);

    struct Case
    {
        const char* name;
        bool field;
        bool autoIndent;
        int maxChar;
        std::string pasted;
    } const cases[] = {
        { "a multi-line editor takes the lines", false, false, 100, "a\nb\t\xC3\xA9" },
        { "auto-indent drops the tabs", false, true, 100, "a\nb\xC3\xA9" },
        { "a single line refuses the line feeds", true, false, 100, "ab\t\xC3\xA9" },
        { "at the maximum the rest is refused, no half character", false, false, 5, "a\nb\t" },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CTestEdit> target = c.field ? MakeField(c.maxChar) : MakeEditor(c.maxChar);
        target->SetAutoIndent(c.autoIndent);
        Focus(*target);
        Key(*target, SDLK_v, CTRL);
        EXPECT_EQ(target->Text(), c.pasted);
    }

    // Text another program left with CR LF line ends is pasted with line feeds.
    ASSERT_TRUE(widgetSetClipboardText("x\r\ny"));
    std::unique_ptr<CTestEdit> target = MakeEditor();
    EXPECT_TRUE(target->Paste());
    EXPECT_EQ(target->Text(), "x\ny");

    // Cutting in a read-only control copies and selects, but deletes nothing; it cannot paste.
    std::unique_ptr<CTestEdit> reader = MakeEditor();
    reader->SetText("keep\nthis");
    reader->SetEditCap(false);
    reader->SetCursor(1, 1);
    EXPECT_TRUE(reader->Cut());
    EXPECT_EQ(reader->Text(), "keep\nthis");
    EXPECT_EQ(reader->Caret(), 0);
    EXPECT_EQ(reader->Anchor(), 5);
    held = widgetGetClipboardText();
    EXPECT_EQ(std::string(held), "keep\n");
    std::free(held);
    EXPECT_FALSE(reader->Paste());
}

TEST_F(EditInputTest, MouseClicksDoubleClicksAndDrags)
{
    std::string lines = "move(dist);\n";
    for (int i = 1; i < 60; ++i)
        lines += "line " + std::to_string(i) + "\n";
    std::unique_ptr<CTestEdit> edit = MakeEditor();
    edit->SetText(lines.c_str());

    // The first click of a new control, even in its first 0.3 s, is a click, not half a double click.
    Math::Point onMove = OnLine(*edit, 0, 0.12f);
    Wait(*edit, 0.1f);
    Send(*edit, UiTest::MouseDown(onMove.x, onMove.y));
    Send(*edit, UiTest::MouseUp(onMove.x, onMove.y));
    EXPECT_EQ(edit->Anchor(), edit->Caret());
    Wait(*edit, 1.0f);

    // A click places the caret and takes the focus; a click elsewhere gives it up.
    const int index = edit->MouseDetect(onMove);
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 4);
    Send(*edit, UiTest::MouseDown(onMove.x, onMove.y));
    Send(*edit, UiTest::MouseUp(onMove.x, onMove.y));
    EXPECT_TRUE(edit->GetFocus());
    EXPECT_EQ(edit->Caret(), index);
    EXPECT_EQ(edit->Anchor(), index);

    // A second release within 0.3 s of clock: the word alone, without its parenthesis.
    Wait(*edit, 0.25f);
    Send(*edit, UiTest::MouseDown(onMove.x, onMove.y));
    Send(*edit, UiTest::MouseUp(onMove.x, onMove.y));
    EXPECT_EQ(edit->Anchor(), 0);
    EXPECT_EQ(edit->Caret(), 4);

    // Later than 0.3 s: a click again.
    Wait(*edit, 0.5f);
    Send(*edit, UiTest::MouseDown(onMove.x, onMove.y));
    Send(*edit, UiTest::MouseUp(onMove.x, onMove.y));
    EXPECT_EQ(edit->Anchor(), edit->Caret());

    // A drag held below the control scrolls one line every 0.1 s, the caret on the bottom line.
    Wait(*edit, 1.0f);
    Send(*edit, UiTest::MouseDown(onMove.x, onMove.y));
    Send(*edit, UiTest::MouseMove(0.3f, 0.05f));
    const int firstAfterMove = edit->m_lineFirst;
    for (int i = 0; i < 5; ++i)
        Wait(*edit, 0.125f);
    EXPECT_EQ(edit->m_lineFirst, firstAfterMove + 5);
    const int bottom = edit->m_lineFirst + edit->m_lineVisible - 1;
    EXPECT_GE(edit->Caret(), edit->m_lineOffset[bottom]);
    EXPECT_LT(edit->Caret(), edit->m_lineOffset[bottom + 1]);
    EXPECT_EQ(edit->Anchor(), index);
    Send(*edit, UiTest::MouseUp(0.3f, 0.05f));
    Wait(*edit, 1.0f);
    EXPECT_EQ(edit->m_lineFirst, firstAfterMove + 5) << "the release ends the drag";

    // A single-line field selects everything on a double click.
    std::unique_ptr<CTestEdit> field = MakeField();
    field->SetText("two words");
    Wait(*field, 1.0f);
    const float y = 0.1f + field->GetDim().y / 2;
    Send(*field, UiTest::MouseDown(0.15f, y));
    Send(*field, UiTest::MouseUp(0.15f, y));
    Send(*field, UiTest::MouseDown(0.15f, y));
    Send(*field, UiTest::MouseUp(0.15f, y));
    EXPECT_EQ(field->Anchor(), 0);
    EXPECT_EQ(field->Caret(), 9);

    // The pointer over the text: the text cursor for an editor, the hand over a link of a reader.
    Send(*edit, UiTest::MouseMove(onMove.x, onMove.y));
    EXPECT_EQ(f.engine.GetMouseType(), Gfx::ENGINE_MOUSE_EDIT);
}
