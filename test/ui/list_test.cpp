// The list box: rows fitted to the height, lines and their texts, selection by clicks through the
// queue, scrolling by wheel and scroll bar, blinking, columns and the check column.
#include "ui/list.h"

#include "ui_fixture.h"

#include <cmath>

using namespace UiTest;

namespace
{

class ListTest : public UiFixture
{
protected:
    //! A list of rows of the plain line height (expand 1, no frame) at (0.1, 0.1)
    std::unique_ptr<Ui::CList> MakeList(int rows, int lines, int icon = -1, float expand = 1.0f)
    {
        std::unique_ptr<Ui::CList> list(new Ui::CList());
        const float h = LineHeight() * std::fabs(expand);
        EXPECT_TRUE(list->Create(Math::Point(0.1f, 0.1f), Math::Point(0.4f, h * rows + h * 0.5f), icon, EVENT_NULL,
                                 expand));
        for (int i = 0; i < lines; ++i)
            list->SetItemName(i, ("line " + std::to_string(i)).c_str());
        return list;
    }

    //! The middle of visible row i of a list made by MakeList
    Math::Point RowMiddle(Ui::CList& list, int row)
    {
        const float h = LineHeight();
        const float top = 0.1f + list.GetDim().y;
        return Math::Point(0.2f, top - h * row - h / 2);
    }

    void Click(Ui::CList& list, Math::Point p)
    {
        Send(list, MouseDown(p.x, p.y));
        Send(list, MouseUp(p.x, p.y));
    }

    //! The glyph batches of the texts of more than one character drawn since the last
    //! ClearCalls, one per DrawText; the row buttons' blank names are one glyph and left out
    std::vector<Box> Texts()
    {
        std::vector<Box> result;
        for (const auto& p : f.device.GetDrawnPrimitives())
        {
            if (p.type != Gfx::PRIMITIVE_TRIANGLES || p.vertices.size() <= 6)
                continue;
            Box b;
            b.x1 = b.y1 = 1.0f;
            for (const Gfx::Vertex& v : p.vertices)
            {
                b.x1 = std::min(b.x1, v.coord.x);
                b.x2 = std::max(b.x2, v.coord.x);
                b.y1 = std::min(b.y1, v.coord.y);
                b.y2 = std::max(b.y2, v.coord.y);
            }
            result.push_back(b);
        }
        return result;
    }
};

} // namespace

TEST_F(ListTest, RowsFitTheHeightShrinkingOrStretching)
{
    const float h = LineHeight() * 1.1f;
    struct Case
    {
        const char* name;
        float expand;
        int icon;
        float rowHeight;
        float listHeight;
    } const cases[] = {
        { "positive: whole rows, the list shrinks", 1.1f, -1, h, 3 * h },
        { "negative: rows stretched to the height", -1.1f, -1, 3.6f * h / 3, 3.6f * h },
        { "framed: margins around the rows", 1.1f, 0, h, 3 * h + 0.0166666f },
    };
    for (const Case& c : cases)
    {
        Ui::CList list;
        const float margin = c.icon == 0 ? 0.0166666f : 0.0f;
        ASSERT_TRUE(list.Create(Math::Point(0.1f, 0.1f), Math::Point(0.4f, 3.6f * h + margin), c.icon, EVENT_NULL,
                                c.expand))
            << c.name;
        EXPECT_NE(list.GetEventMsgButton(2), EVENT_NULL) << c.name;
        EXPECT_EQ(list.GetEventMsgButton(3), EVENT_NULL) << c.name << ": three rows";
        EXPECT_NEAR(list.GetDim().y, c.listHeight, 1e-5f) << c.name;

        // Every row is a button: a click on the bottom one's middle fires it
        list.SetItemName(2, "last");
        const float bottom = 0.1f + margin / 2;
        Click(list, Math::Point(0.2f, bottom + c.rowHeight / 2));
        EXPECT_EQ(list.GetSelect(), 2) << c.name;
    }

    // A list too low for a row has none; SetDim keeps the height it is given.
    Ui::CList flat;
    EXPECT_FALSE(flat.Create(Math::Point(0.1f, 0.1f), Math::Point(0.4f, h * 0.5f), -1, EVENT_NULL, 1.1f));
    EXPECT_EQ(flat.GetEventMsgButton(0), EVENT_NULL);
    flat.SetDim(Math::Point(0.4f, 30 * h));
    EXPECT_NE(flat.GetEventMsgButton(19), EVENT_NULL) << "at most twenty rows";
    EXPECT_FLOAT_EQ(flat.GetDim().y, 30 * h);
}

TEST_F(ListTest, LinesKeepTheirTextsAndFlags)
{
    std::unique_ptr<Ui::CList> list = MakeList(5, 0);
    list->SetItemName(5, "sixth");
    EXPECT_EQ(list->GetTotal(), 6);
    EXPECT_STREQ(list->GetItemName(5), "sixth");
    list->SetItemName(2, "");
    EXPECT_STREQ(list->GetItemName(2), " ");
    EXPECT_EQ(list->GetItemName(6), nullptr);
    EXPECT_EQ(list->GetItemName(-1), nullptr);
    list->SetItemName(100, "beyond");
    list->SetItemName(-1, "before");
    EXPECT_EQ(list->GetTotal(), 6);

    list->SetCheck(3, true);
    list->SetEnable(4, false);
    list->SetCheck(7, true);   // beyond the lines: ignored
    list->Flush();
    EXPECT_EQ(list->GetTotal(), 0);
    EXPECT_EQ(list->GetSelect(), -1);
    EXPECT_FALSE(list->GetCheck(3)) << "no line 3 after a flush";
    list->SetItemName(4, "again");
    EXPECT_TRUE(list->GetCheck(3)) << "the old flags wait in their slots";
    EXPECT_FALSE(list->GetEnable(4));
    EXPECT_FALSE(list->GetCheck(7));

    list->SetTabs(3, 0.2f, Gfx::TEXT_ALIGN_RIGHT);
    EXPECT_FLOAT_EQ(list->GetTabs(3), 0.2f);
    EXPECT_EQ(list->GetTabs(10), 0.0f);
}

// A line's room is 99 bytes, filled from outside (program titles, variable lists): a longer
// text is cut between two characters, never in the middle of one.
TEST_F(ListTest, ALongLineIsCutBetweenCharacters)
{
    std::unique_ptr<Ui::CList> list = MakeList(3, 0);
    struct Case
    {
        const char* name;
        std::string text;
        std::string kept;
    } const cases[] = {
        { "ascii", std::string(150, 'x'), std::string(99, 'x') },
        { "a Cyrillic letter across the end", std::string(98, 'x') + "\xD0\x96\xD0\x96", std::string(98, 'x') },
        { "a three-byte sign across the end", std::string(97, 'x') + "\xE2\x82\xAC", std::string(97, 'x') },
        { "a letter that just fits", std::string(97, 'x') + "\xC3\xA9", std::string(97, 'x') + "\xC3\xA9" },
    };
    for (const Case& c : cases)
    {
        list->SetItemName(0, c.text.c_str());
        EXPECT_EQ(std::string(list->GetItemName(0)), c.kept) << c.name;
    }
}

TEST_F(ListTest, AClickSelectsItsLineAndTheListPostsInTheNextPass)
{
    std::unique_ptr<Ui::CList> list = MakeList(5, 3);
    const EventType listEvent = list->GetEventType();
    list->Draw();

    EXPECT_FALSE(Send(*list, MouseDown(0.2f, RowMiddle(*list, 1).y))) << "the row's button takes the press";
    EXPECT_EQ(list->GetSelect(), -1);
    Send(*list, MouseUp(0.2f, RowMiddle(*list, 1).y));
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].type, list->GetEventMsgButton(1));
    EXPECT_EQ(posted[1].type, listEvent);
    EXPECT_EQ(list->GetSelect(), 1);

    // A disabled line and an empty row select nothing
    list->SetEnable(2, false);
    list->Draw();
    posted.clear();
    Click(*list, RowMiddle(*list, 2));
    Click(*list, RowMiddle(*list, 4));
    EXPECT_TRUE(posted.empty());
    EXPECT_EQ(list->GetSelect(), 1);

    // Without selection a click selects nothing and GetSelect tells the first visible line
    list->SetSelectCap(false);
    Click(*list, RowMiddle(*list, 0));
    EXPECT_EQ(PostedCount(listEvent), 0);
    EXPECT_EQ(list->GetSelect(), 0);
}

// Without selection, SetSelect sets the first visible line: an index from outside must not
// make the rows read lines before the first or after the last.
TEST_F(ListTest, SetSelectWithoutSelectionStaysWithinTheLines)
{
    std::unique_ptr<Ui::CList> list = MakeList(5, 12);
    list->SetSelectCap(false);
    struct Case
    {
        int asked;
        int first;
    } const cases[] = { { 4, 4 }, { -3, 0 }, { 11, 11 }, { 40, 11 } };
    for (const Case& c : cases)
    {
        list->SetSelect(c.asked);
        EXPECT_EQ(list->GetSelect(), c.first) << c.asked;
        f.device.ClearCalls();
        list->Draw();
        const size_t rowsWithText = Texts().size();
        EXPECT_EQ(rowsWithText, static_cast<size_t>(std::min(5, 12 - c.first))) << c.asked;
    }
    std::unique_ptr<Ui::CList> empty = MakeList(5, 0);
    empty->SetSelectCap(false);
    empty->SetSelect(-1);
    EXPECT_EQ(empty->GetSelect(), 0);
    empty->Draw();
}

// The total comes from the list's owner: the rows must never read past the room of 100 lines
// nor before the first one.
TEST_F(ListTest, ATotalIsHeldWithinTheRoomOfTheLines)
{
    std::unique_ptr<Ui::CList> list = MakeList(5, 100);
    list->SetSelectCap(false);
    struct Case
    {
        int asked;
        int total;
        size_t rowsWithText;   // with the last line in the top row
    } const cases[] = { { 7, 7, 1 }, { 150, 100, 1 }, { -4, 0, 0 } };
    for (const Case& c : cases)
    {
        list->SetTotal(c.asked);
        EXPECT_EQ(list->GetTotal(), c.total) << c.asked;
        list->SetSelect(c.asked);
        f.device.ClearCalls();
        list->Draw();
        EXPECT_EQ(Texts().size(), c.rowsWithText) << c.asked;
    }
}

TEST_F(ListTest, ShowSelectPutsTheSelectionNearTheMiddle)
{
    struct Case
    {
        const char* name;
        int selected;
        bool fixed;
        int firstBefore;
        int first;
    } const cases[] = {
        { "near the end: as low as the list goes", 45, false, 0, 40 },
        { "near the start", 2, false, 20, 0 },
        { "in the middle: half the rows below it", 25, false, 0, 21 },
        { "fixed and shown: nothing moves", 25, true, 18, 18 },
        { "fixed but hidden", 25, true, 0, 21 },
    };
    for (const Case& c : cases)
    {
        std::unique_ptr<Ui::CList> list = MakeList(10, 50);
        list->SetSelectCap(false);
        list->SetSelect(c.firstBefore);
        list->SetSelectCap(true);
        list->SetSelect(c.selected);
        list->ShowSelect(c.fixed);
        list->SetSelectCap(false);
        EXPECT_EQ(list->GetSelect(), c.first) << c.name;
    }
}

TEST_F(ListTest, TheWheelScrollsTheLinesAndNothingElseSeesIt)
{
    std::unique_ptr<Ui::CList> list = MakeList(5, 8);
    list->SetSelectCap(false);
    const Math::Point over = RowMiddle(*list, 2);
    const EventType scrollEvent = list->GetEventMsgScroll();
    struct Step
    {
        WheelDirection dir;
        int first;
    } const steps[] = { { WHEEL_DOWN, 1 }, { WHEEL_DOWN, 2 }, { WHEEL_DOWN, 3 }, { WHEEL_DOWN, 3 }, { WHEEL_UP, 2 } };
    for (const Step& s : steps)
    {
        EXPECT_TRUE(Send(*list, Wheel(over.x, over.y, s.dir)));
        EXPECT_EQ(list->GetSelect(), s.first);
    }
    EXPECT_EQ(PostedCount(scrollEvent), 0) << "the scroll bar never saw the wheel";
    Send(*list, Wheel(0.9f, 0.9f, WHEEL_DOWN));
    EXPECT_EQ(list->GetSelect(), 2) << "beside the list";

    // The scroll bar's down arrow moves by one line, through the queue
    const Math::Point arrow(0.1f + 0.4f - 0.01f, 0.1f + 0.005f);
    Send(*list, MouseDown(arrow.x, arrow.y));
    Send(*list, MouseUp(arrow.x, arrow.y));
    EXPECT_EQ(PostedCount(scrollEvent), 1);
    EXPECT_EQ(list->GetSelect(), 3);
}

TEST_F(ListTest, TheSelectedLineBlinksOnlyInTheTopFourRows)
{
    struct Case
    {
        const char* name;
        int selected;
        bool blinks;
    } const cases[] = { { "row 3", 3, true }, { "row 5", 5, false } };
    for (const Case& c : cases)
    {
        std::unique_ptr<Ui::CList> list = MakeList(8, 8);
        list->SetSelect(c.selected);
        list->SetBlink(true);
        const Math::Point middle = RowMiddle(*list, c.selected);
        std::vector<bool> lit;
        for (int frame = 0; frame < 14; ++frame)
        {
            Send(*list, Frame(0.12f));
            f.device.ClearCalls();
            list->Draw();
            // A lit row draws the checked background (cell 0), a dark one the disabled one (cell 7)
            bool checked = false;
            for (const Box& b : BoxesOf("button1.png"))
                if (b.y1 < middle.y && b.y2 > middle.y && std::fabs(b.u1 - CellOf(0).uv1.x) < 1e-6f &&
                    std::fabs(b.v1 - CellOf(0).uv1.y) < 1e-3f)
                    checked = true;
            lit.push_back(checked);
        }
        if (c.blinks)
        {
            // Clock 0.12 .. 1.68: dark while the clock modulo 0.7 is below 0.3
            const std::vector<bool> expected = { false, false, true, true, true, false, false,
                                                 false, true, true, true, false, false, false };
            EXPECT_EQ(lit, expected) << c.name;
        }
        else
        {
            EXPECT_EQ(lit, std::vector<bool>(14, true)) << c.name;
        }
        list->SetBlink(false);
        f.device.ClearCalls();
        list->Draw();
    }
}

TEST_F(ListTest, ShortListsDisableTheirEmptyRowsAndShowASoftEdge)
{
    std::unique_ptr<Ui::CList> list = MakeList(5, 3);
    f.device.ClearCalls();
    list->Draw();
    // Rows 0 to 2 show lines; rows 3 and 4 are not drawn; the soft edge lies under row 2
    const float h = LineHeight();
    const float row3Bottom = 0.1f + list->GetDim().y - 4 * h;
    std::vector<Box> edge;
    for (const Box& b : BoxesOf("button2.png"))
        if (std::fabs(b.v1 - 0.189453125f) < 1e-6f)
            edge.push_back(b);
    ASSERT_EQ(edge.size(), 1u);
    EXPECT_TRUE(BoxIs(edge[0], 0.1f, row3Bottom + 0.7f * h, 0.4f - 0.0234375f, 0.4f * h,
                      Math::Point(0.470703125f, 0.189453125f), Math::Point(0.498046875f, 0.248046875f)));
    EXPECT_EQ(Texts().size(), 3u);

    // The empty rows' buttons take no click
    posted.clear();
    Click(*list, RowMiddle(*list, 3));
    EXPECT_TRUE(posted.empty());
}

TEST_F(ListTest, ColumnsAreCutAtTabsAndAligned)
{
    std::unique_ptr<Ui::CList> list = MakeList(3, 0);
    list->SetTabs(0, 0.2f, Gfx::TEXT_ALIGN_LEFT);
    list->SetTabs(1, 0.1f, Gfx::TEXT_ALIGN_RIGHT);
    list->SetItemName(0, "AA\tBB\tCC");
    f.device.ClearCalls();
    list->Draw();
    std::vector<Box> fields = Texts();
    ASSERT_EQ(fields.size(), 3u);
    const float start = 0.1f + LineHeight() / 2;
    EXPECT_NEAR(fields[0].x1, start, 0.003f) << "the first field starts at the text start";
    EXPECT_NEAR(fields[1].x2, start + 0.3f, 0.003f) << "the second ends at the end of its column";
    EXPECT_NEAR(fields[2].x1, start + 0.3f, 0.003f) << "the third starts after both columns";
}

TEST_F(ListTest, TheCheckColumnShowsEachLinesMark)
{
    std::unique_ptr<Ui::CList> list = MakeList(4, 3);
    list->SetState(Ui::STATE_CHECKCOLUMN);
    list->SetCheck(0, true);
    list->SetSelect(1);
    f.device.ClearCalls();
    list->Draw();
    const float h = LineHeight();
    const float boxX = 0.1f + 0.4f - 0.0234375f - h * 0.75f + 0.003125f;
    struct Mark
    {
        int row;
        std::vector<CellUV> cells;
    } const marks[] = {
        { 0, { Cell(2, 0), Cell(0, 2) } },   // checked: a face and the mark over it
        { 1, { Cell(7, 6) } },               // unchecked and selected
        { 2, { Cell(3, 1) } },               // unchecked
    };
    std::vector<Box> boxes;
    for (const Box& b : BoxesOf("button1.png"))
        if (std::fabs(b.x1 - boxX) < 1e-5f)
            boxes.push_back(b);
    size_t k = 0;
    for (const Mark& m : marks)
    {
        for (const CellUV& cell : m.cells)
        {
            ASSERT_LT(k, boxes.size());
            const float bottom = 0.1f + list->GetDim().y - h * (m.row + 1);
            EXPECT_TRUE(BoxIs(boxes[k], boxX, bottom + 0.0041667f, h * 0.75f - 0.00625f, h - 0.0083333f, cell, 2e-5f))
                << "row " << m.row;
            ++k;
        }
    }
    EXPECT_EQ(k, boxes.size());
}

TEST_F(ListTest, AStateChangeOfEnableReachesTheRowsAndTheScrollBar)
{
    std::unique_ptr<Ui::CList> list = MakeList(3, 6);
    list->ClearState(Ui::STATE_ENABLE);
    posted.clear();
    Send(*list, MouseDown(0.1f + 0.4f - 0.01f, 0.105f));   // the scroll bar's down arrow
    Send(*list, MouseUp(0.1f + 0.4f - 0.01f, 0.105f));
    EXPECT_TRUE(posted.empty());
    list->SetState(Ui::STATE_ENABLE);
    Click(*list, Math::Point(0.1f + 0.4f - 0.01f, 0.105f));
    EXPECT_EQ(PostedCount(list->GetEventMsgScroll()), 1);
}
