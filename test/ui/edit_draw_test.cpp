// What the text editor draws on the recording device: its frame, the bars of titles and table
// lines, picture blocks cut by the view, the selection and the caret.
#include "edit_fixture.h"

namespace
{

using UiTest::Box;
using UiTest::BoxIs;

//! The texture rectangle of a text part: cell c of the bottom row of "text.png"
UiTest::CellUV Part(int cell)
{
    return { Math::Point(cell * 0.0625f + 1 / 512.0f, 0.939453125f),
             Math::Point(cell * 0.0625f + 0.0625f - 1 / 512.0f, 0.998046875f) };
}

class EditDrawTest : public EditFixture
{
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        WritePicture("robot");
    }

    //! A read-only reader of the page at (0.1, 0.1), 0.6 x 0.5
    std::unique_ptr<CTestEdit> Reader(const std::string& page)
    {
        std::unique_ptr<CTestEdit> reader = Make();
        reader->SetEditCap(false);
        reader->SetHighlightCap(false);
        EXPECT_TRUE(reader->ReadText(WriteHelp("page", page)));
        return reader;
    }

    std::vector<Box> Drawn(Ui::CEdit& edit, const std::string& texture)
    {
        f.device.ClearCalls();
        edit.Draw();
        return BoxesOf(texture);
    }

    const float left = 0.1f + 0.015625f;               // the text's left edge
    const float barLeft = left - 1 / 128.0f;
    const float barWidth = 0.6f - 0.0234375f - 1 / 64.0f;   // inside the scroll bar
};

} // namespace

TEST_F(EditDrawTest, BarsOfTitlesAndTableLines)
{
    std::string page = "\\b;Title\n\\t;Bar\n\\s;Sub\n\\tab;row\n";
    for (int i = 0; i < 30; ++i)
        page += "text\n";
    std::unique_ptr<CTestEdit> reader = Reader(page);
    const float h = reader->m_lineHeight;
    const float top = 0.6f - h - 5 / 480.0f;   // the first line's baseline
    std::vector<Box> bars = Drawn(*reader, "text.png");
    ASSERT_EQ(bars.size(), 4u);
    EXPECT_TRUE(BoxIs(bars[0], barLeft, top - 0.6f * h, barWidth, 1.6f * h, Part(2))) << "big title";
    EXPECT_TRUE(BoxIs(bars[1], barLeft, top - 2 * h, barWidth, h, Part(2))) << "title, after the companion line";
    EXPECT_TRUE(BoxIs(bars[2], barLeft, top - 3 * h, barWidth, h, Part(3))) << "subtitle";
    EXPECT_TRUE(BoxIs(bars[3], barLeft, top - 4 * h, barWidth, h, Part(11))) << "table line";

    // A view that starts at the big title's companion line starts one line lower.
    reader->SetFirstLine(1);
    bars = Drawn(*reader, "text.png");
    ASSERT_EQ(bars.size(), 3u);
    EXPECT_TRUE(BoxIs(bars[0], barLeft, top - h, barWidth, h, Part(2)));

    // The text's last line shows no bar, though its first byte has one.
    std::unique_ptr<CTestEdit> last = Reader("\\t;first\n\\t;last");
    EXPECT_EQ(Drawn(*last, "text.png").size(), 1u);

    // A single-line field's bars lie 1/480 lower and end at its border.
    std::unique_ptr<CTestEdit> field = MakeField();
    field->SetMultiFont(true);
    field->SetText("\\t;x\ny");
    const float fieldTop = 0.1f + field->GetDim().y - h - 1 / 480.0f;
    bars = Drawn(*field, "text.png");
    ASSERT_EQ(bars.size(), 1u);
    EXPECT_TRUE(BoxIs(bars[0], barLeft, fieldTop - 1 / 480.0f, 0.4f - 0.0015625f - 1 / 64.0f, h, Part(2)));
}

TEST_F(EditDrawTest, PictureBlocksFollowTheView)
{
    std::string page = "\\image robot 10 3;\n";
    for (int i = 0; i < 40; ++i)
        page += "line\n";
    page += "\\image robot 10 3;\nend";
    std::unique_ptr<CTestEdit> reader = Reader(page);
    const float h = reader->m_lineHeight;
    const float top = 0.6f - h - 5 / 480.0f;
    const float width = 10 * LineHeight(Gfx::FONT_SANS, 12) * 0.75f;
    const std::string texture = "../icons/robot.png";

    struct Case
    {
        const char* name;
        int firstLine;   // -1: the second picture's first line is the last line in view
        int lines;
        float v1, v2;    // the slice of the picture shown
    } const cases[] = {
        { "the whole picture", 0, 3, 0.0f, 1.0f },
        { "its second line first in view: the lower two thirds", 1, 2, 1 / 3.0f, 1.0f },
        { "cut by the bottom of the view: the top third", -1, 1, 0.0f, 1 / 3.0f },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Lines 0 to 2 show the first picture, 3 is empty, 4 to 43 are text, 44 to 46 the second.
        const int second = 44;
        ASSERT_EQ(reader->m_format[reader->m_lineOffset[second]], Ui::FORMAT_IMAGE);
        int first = c.firstLine;
        int row = 0;   // the block's first line, counted from the top of the view
        if (first < 0)
        {
            row = reader->m_lineVisible - 1;
            first = second - row;
        }
        reader->SetFirstLine(first);
        ASSERT_EQ(reader->m_lineFirst, first);
        std::vector<Box> blocks = Drawn(*reader, texture);
        ASSERT_EQ(blocks.size(), 1u);
        EXPECT_TRUE(BoxIs(blocks[0], left, top - (row + c.lines - 1) * h, width, c.lines * h,
                          Math::Point(1 / 512.0f, c.v1 + 1 / 512.0f), Math::Point(1 - 1 / 512.0f, c.v2 - 1 / 512.0f),
                          1e-4f));
    }

    // A picture mark on a byte whose value is no image line of the text draws no picture: the
    // byte is text, 'a' is 97, and the table has 50 lines.
    std::unique_ptr<CTestEdit> marked = Make();
    marked->SetMaxChar(100);
    marked->SetText("a\nb\nc");
    marked->SetFormat(0, 1, Ui::FORMAT_IMAGE);
    EXPECT_TRUE(Drawn(*marked, texture).empty());

    // Drawn at twice the font size, the picture is twice as wide.
    reader->SetFontSize(24.0f);
    reader->SetFirstLine(0);
    std::vector<Box> blocks = Drawn(*reader, texture);
    ASSERT_FALSE(blocks.empty());
    EXPECT_NEAR(blocks[0].x2 - blocks[0].x1, 2 * width, 1e-5f);
}

TEST_F(EditDrawTest, SelectionAndCaret)
{
    Gfx::CText* text = f.engine.GetText();
    auto width = [text](const std::string& bytes) { return text->GetStringWidth(bytes, Gfx::FONT_MONO, 12.0f); };

    std::unique_ptr<CTestEdit> edit = MakeEditor();
    edit->SetText("abc\ndef");
    edit->SetCursor(6, 1);   // "bc", the line feed and "de"; the caret after "de"
    const float h = edit->m_lineHeight;
    const float top = 0.6f - h - 5 / 480.0f;
    EXPECT_TRUE(Drawn(*edit, "text.png").empty()) << "no selection and no caret without the focus";

    Focus(*edit);
    std::vector<Box> parts = Drawn(*edit, "text.png");
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_TRUE(BoxIs(parts[0], left + width("a"), top, width("bc\n"), h, Part(1)));
    EXPECT_TRUE(BoxIs(parts[1], left, top - h, width("de"), h, Part(1)));
    EXPECT_TRUE(BoxIs(parts[2], left + width("de") - 0.0015625f, top - h, 0.003125f, h, Part(0))) << "caret";

    // The caret blinks: off in the second half of each second, on again after a change.
    Send(*edit, UiTest::Frame(0.75f));
    EXPECT_EQ(Drawn(*edit, "text.png").size(), 2u);
    Type(*edit, "x");
    EXPECT_EQ(Drawn(*edit, "text.png").size(), 1u) << "the typed letter replaced the selection; the caret shows";

    // A read-only selectable text shows its selection without the focus.
    std::unique_ptr<CTestEdit> reader = MakeEditor();
    reader->SetText("abc");
    reader->SetEditCap(false);
    reader->SetCursor(0, 2);
    parts = Drawn(*reader, "text.png");
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_TRUE(BoxIs(parts[0], left, top, width("ab"), h, Part(1)));
}

TEST_F(EditDrawTest, FrameOfEachKindAndGenericMode)
{
    struct Case
    {
        const char* name;
        bool field;
        int icon;
        bool generic;
        float u1, v1;   // the frame area's upper-left corner in "button2.png"; -1 no frame
    } const cases[] = {
        { "multi-line", false, 0, false, 0.5f, 0.25f },
        { "single-line", true, 0, false, 0.625f, 0.75f },
        { "icon 1", false, 1, false, 0.75f, 0.375f },
        { "generic mode draws no frame", false, 0, true, -1, -1 },
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CTestEdit> edit(new CTestEdit());
        const Math::Point dim = c.field ? Math::Point(0.4f, LineHeight(Gfx::FONT_MONO) + 0.005f) : Math::Point(0.6f, 0.5f);
        edit->Create(Math::Point(0.1f, 0.1f), dim, c.icon, EVENT_NULL);
        edit->SetGenericMode(c.generic);
        f.device.ClearCalls();
        edit->Draw();
        std::vector<Box> frame = BoxesOf("button2.png");
        if (c.u1 < 0)
        {
            // Neither the frame nor the scroll bar, whose arrows and track also come from it
            EXPECT_TRUE(frame.empty());
            EXPECT_TRUE(BoxesOf("button1.png").empty());
            continue;
        }
        // A nine-slice frame is three strips, a single line's one; the scroll bar follows.
        const std::size_t strips = c.field ? 1 : 3;
        ASSERT_GE(frame.size(), strips);
        frame.resize(strips);
        EXPECT_TRUE(BoxIs(UiTest::Union(frame), 0.1f, 0.1f, dim.x, dim.y, Math::Point(c.u1 + 1 / 512.0f, c.v1 + 1 / 512.0f),
                          Math::Point(c.u1 + 0.125f - 1 / 512.0f, c.v1 + 0.125f - 1 / 512.0f)));
    }
}
