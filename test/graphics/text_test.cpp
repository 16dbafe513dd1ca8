// The text renderer on the recording device: point sizes, widths, line breaking, hit testing,
// alignment, and what the formatted drawing draws (fonts, buttons, highlights, markers).
#include "graphics/engine/text.h"

#include "app/gamedata.h"

#include "support/engine_fixture.h"

#include "glyph_quads.h"

#include <gtest/gtest.h>

#include <SDL/SDL_ttf.h>

using namespace Gfx;

namespace
{

using Drawn = CRecordingDevice::DrawnPrimitive;
// The tests compare colours exactly, so MARK, with its zero alpha, tells the marker and the end
// mark apart from text drawn in BLACK.
const Color BLACK(0, 0, 0, 1);
const Color MARK(1, 0, 0, 0);

// Each test gets a new engine on its own recording device, so glyphs drawn, a changed tab size or
// recorded calls never carry over to the next test.
class TextTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed ASSERT here makes gtest skip the test body, so the bodies can use text without
        // a null check.
        ASSERT_TRUE(f.Create()) << f.engine.GetText()->GetError();
        text = f.engine.GetText();
    }

    //! The line height in pixels of a font file opened directly at a point size
    static int FileHeight(const char* file, int pointSize)
    {
        std::string path = GetGameData()->GetFilePath(DIR_FONTS, file);
        TTF_Font* font = TTF_OpenFont(path.c_str(), pointSize);
        // EXPECT is used because gtest's ASSERT macros need a function returning void; the
        // explicit return below then keeps a null font away from SDL_ttf.
        EXPECT_NE(font, nullptr) << path;
        if (font == nullptr)
            return 0;
        int height = TTF_FontHeight(font);
        TTF_CloseFont(font);
        return height;
    }

    // Adds up the widths byte by byte at 12 points, so it suits ASCII text only. The sum is in the
    // same unit that Justify and DrawText take as a width.
    float Width(const std::string& s, FontType font = FONT_SANS)
    {
        float width = 0.0f;
        for (char c : s)
            width += text->GetCharWidth(UTF8Char(c), font, 12.0f, 0.0f);
        return width;
    }

    //! The glyph quads drawn since the last clear
    std::vector<DrawnGlyph> Glyphs() { return GlyphQuads(f.device.GetDrawnPrimitives()); }

    RecordingEngine f;
    // Borrowed from the engine in f, so it is valid only while f lives.
    CText* text = nullptr;
};

} // namespace

// Heights come back as a fraction of the window height; multiplied by the row's height they must
// equal the pixel height of the font file opened at the expected size.
TEST(TextSizeTest, PointSizesFollowTheWindowsDiagonalAndAreTruncated)
{
    struct Row
    {
        int width, height;
        int pointSize;
    };
    // The diagonals are 1000, 1280 and 1125 pixels, and 1000 leaves a size unscaled. So 12 becomes
    // 12 * 1.28 = 15.36, cut to 15, and 12 * 1.125 = 13.5, cut to 13. The last row tells
    // truncation from rounding, which would give 14.
    const Row rows[] = { { 800, 600, 12 }, { 1024, 768, 15 }, { 900, 675, 13 } };
    for (const Row& row : rows)
    {
        RecordingEngine f(Math::IntPoint(row.width, row.height));
        ASSERT_TRUE(f.Create());
        std::string path = GetGameData()->GetFilePath(DIR_FONTS, "dvu_sans.ttf");
        TTF_Font* font = TTF_OpenFont(path.c_str(), row.pointSize);
        ASSERT_NE(font, nullptr);
        EXPECT_FLOAT_EQ(f.engine.GetText()->GetHeight(FONT_SANS, 12.0f) * row.height,
                        static_cast<float>(TTF_FontHeight(font)))
            << row.width << "x" << row.height;
        TTF_CloseFont(font);
    }
}

TEST_F(TextTest, EachFontIsItsOwnFileAndLookupsDoNotMixThemUp)
{
    // These two values are taken before the mono font is used and measured again after it, so a
    // lookup that returned the font used last would show up.
    float sans = text->GetHeight(FONT_SANS, 12.0f);
    float bold = text->GetStringWidth("Wide", FONT_SANS_BOLD, 12.0f);
    // 600 is the window height in pixels; at this window size the requested 20 points are also the
    // size at which the file is opened.
    EXPECT_FLOAT_EQ(text->GetHeight(FONT_MONO, 20.0f) * 600.0f, static_cast<float>(FileHeight("dvu_sans_mono.ttf", 20)));
    EXPECT_FLOAT_EQ(text->GetHeight(FONT_SANS, 12.0f), sans);
    EXPECT_FLOAT_EQ(text->GetStringWidth("Wide", FONT_SANS_BOLD, 12.0f), bold);
    EXPECT_GT(bold, text->GetStringWidth("Wide", FONT_SANS, 12.0f));
    EXPECT_LT(text->GetDescent(FONT_SANS, 12.0f), 0.0f);
    EXPECT_GT(text->GetAscent(FONT_SANS, 12.0f), 0.0f);
}

TEST_F(TextTest, ControlCharactersAreMeasuredAsColonsAndATabAsFour)
{
    float colon = text->GetCharWidth(UTF8Char(':'), FONT_SANS, 12.0f, 0.0f);
    // Nothing has set the tab size yet, so this also pins the default of 4.
    EXPECT_FLOAT_EQ(text->GetCharWidth(UTF8Char('\t'), FONT_SANS, 12.0f, 0.0f), 4.0f * colon);
    EXPECT_FLOAT_EQ(text->GetCharWidth(UTF8Char('\n'), FONT_SANS, 12.0f, 0.0f), colon);
    // A button character has a width of exactly zero, hence the exact comparison.
    EXPECT_EQ(text->GetCharWidth(UTF8Char('a'), FONT_BUTTON, 12.0f, 0.0f), 0.0f);
    EXPECT_FLOAT_EQ(text->GetStringWidth("a\nb", FONT_SANS, 12.0f), text->GetStringWidth("a:b", FONT_SANS, 12.0f));
    // The new tab size must apply to the next measurement, although a tab has already been
    // measured with the old one.
    text->SetTabSize(2);
    EXPECT_EQ(text->GetTabSize(), 2);
    EXPECT_FLOAT_EQ(text->GetCharWidth(UTF8Char('\t'), FONT_SANS, 12.0f, 0.0f), 2.0f * colon);
}

// Justify returns the index at which the next line starts, so a break after the blank at index 3
// of "abc def" gives 4, and a text that fits whole gives its length.
TEST_F(TextTest, LinesBreakAfterTheLastBlankThatFitsOrAtALineFeed)
{
    const std::string words = "abc def";
    struct Row
    {
        const char* name;
        std::string text;
        float width;
        int cut;
    };
    // The added 0.0001 keeps rounding in the summed widths from pushing the last fitting character
    // over the limit. The result 0 means that not even the first character fits, so a caller that
    // loops over lines must handle a cut that makes no progress.
    const std::vector<Row> rows = {
        { "holds abc d", words, Width("abc d") + 0.0001f, 4 },
        { "narrower than a", words, Width("a") / 2.0f, 0 },
        { "holds ab, no blank yet", words, Width("ab") + 0.0001f, 2 },
        { "line feed", "ab\ncd", 1.0f, 3 },
        { "everything", words, 1.0f, 7 },
    };
    // An empty format range stands for plain sans text, so both forms of the call must agree.
    std::vector<FontMetaChar> none;
    for (const Row& row : rows)
    {
        EXPECT_EQ(text->Justify(row.text, FONT_SANS, 12.0f, row.width), row.cut) << row.name;
        EXPECT_EQ(text->Justify(row.text, none.cbegin(), none.cend(), 12.0f, row.width), row.cut) << row.name;
    }

    // A blank of a button glyph is no break in a formatted text.
    std::vector<FontMetaChar> format = { 0, 0, 0, FONT_BUTTON, 0, 0, 0 };
    // The blank at index 3 is a button and adds no width, so "abc", the button and "d" just fit.
    // "e" at index 5 is the first that does not, and with no blank to go back to the cut is 5; an
    // ordinary blank would have given 4.
    EXPECT_EQ(text->Justify(words, format.cbegin(), format.cend(), 12.0f, Width("abcd") + 0.0001f), 5);
}

TEST_F(TextTest, ALineThatSurelyFitsBreaksWhereMeasuringItWould)
{
    // A line of printable ASCII far narrower than its width ends without a character measured;
    // it must end where the measured widths put the break: after the last blank that fits, at
    // a line feed, or at the first character that does not fit. Before and after glyphs are
    // drawn (a drawn glyph answers its width from its box), in both forms of the call.
    auto measured = [this](const std::string& line, float width) {
        // The reference measures each character in turn. A line feed ends the line before its
        // width is added, so it breaks even at width zero.
        float pos = 0.0f;
        int cut = 0;
        for (std::size_t i = 0; i < line.size(); ++i)
        {
            if (line[i] == '\n')
                return static_cast<int>(i) + 1;
            // The blank is noted before its width is checked, so a blank that itself overflows
            // still counts as the break: "abc def" at the width of "abc" is cut at 4, not 3.
            if (line[i] == ' ')
                cut = static_cast<int>(i) + 1;
            pos += text->GetCharWidth(UTF8Char(line[i]), FONT_SANS, 12.0f, 0.0f);
            // A noted cut is at least 1, so 0 can stand for "no blank seen yet".
            if (pos > width)
                return cut != 0 ? cut : static_cast<int>(i);
        }
        return static_cast<int>(line.size());
    };
    // Wide and narrow letters, a blank before a line feed, a tab, a line far wider than the
    // window, the empty text and a lone line feed.
    const std::vector<std::string> texts = {
        "abc def ghi", std::string(40, 'W'), std::string(40, 'i'), "W i. W\nnext line", "tab\there",
        std::string(2000, 'W') + "\n", "", "\n",
    };
    std::vector<FontMetaChar> none;
    // Round 0 measures before this test has drawn anything; the drawing at its end makes round 1
    // measure letters that already have glyphs.
    for (int round = 0; round < 2; ++round)
    {
        for (const std::string& line : texts)
        {
            const float whole = Width(line);
            // The last two factors lie just below and just above one per cent more than the whole
            // line. The loop below adds steps of a twentieth, from 0.05 to 1.5 times the line, so
            // that breaks fall inside it as well.
            std::vector<float> widths = { 0.0f, 1000.0f, whole, whole * 1.0099f, whole * 1.0101f };
            for (int k = 1; k <= 30; ++k)
                widths.push_back(whole * static_cast<float>(k) / 20.0f);
            for (float width : widths)
            {
                const std::string at = "round " + std::to_string(round) + ", \"" + line.substr(0, 20) + "\" at " +
                                       std::to_string(width);
                EXPECT_EQ(text->Justify(line, FONT_SANS, 12.0f, width), measured(line, width)) << at;
                EXPECT_EQ(text->Justify(line, none.cbegin(), none.cend(), 12.0f, width), measured(line, width)) << at;
            }
        }
        text->DrawText("WWW iii abc def ghi", FONT_SANS, 12.0f, Math::Point(0, 0), 1.0f, TEXT_ALIGN_LEFT, 0, BLACK);
    }
    // A button glyph in the line is measured as the formatted text says: no width, no break.
    const std::string words = "abc def";
    std::vector<FontMetaChar> format = { 0, 0, 0, FONT_BUTTON, 0, 0, 0 };
    EXPECT_EQ(text->Justify(words, format.cbegin(), format.cend(), 12.0f, 1000.0f), 7);
    EXPECT_EQ(text->Justify(words, format.cbegin(), format.cend(), 12.0f, Width("abcd") + 0.0001f), 5);
    // The line feed at index 2 is marked as a button, so it does not end the line and the cut is
    // the full length of 5 instead of 3.
    std::vector<FontMetaChar> buttonFeed = { 0, 0, FONT_BUTTON, 0, 0 };
    EXPECT_EQ(text->Justify("ab\ncd", buttonFeed.cbegin(), buttonFeed.cend(), 12.0f, 1000.0f), 5);
}

// Detect returns a position between characters, as a text cursor needs: an offset in the left half
// of a character gives the index before it, one in the right half the index after it.
TEST_F(TextTest, HitTestingFindsTheCharacterAtAnOffset)
{
    const std::string s = "abc\ndef";
    float a = Width("a"), ab = Width("ab");
    struct Row
    {
        const char* name;
        std::string text;
        float offset;
        int index;
    };
    // The line feed row lies a little beyond "abc" and must stop at 3 instead of running on into
    // "def". Offsets beyond the end give the text's length, which is 0 for an empty text.
    const std::vector<Row> rows = {
        { "start", s, 0.0f, 0 },
        { "left half of b", s, a + Width("b") * 0.25f, 1 },
        { "right half of b", s, a + Width("b") * 0.75f, 2 },
        { "at the line feed", s, ab + Width("c") + 0.01f, 3 },
        { "past the end", "abc", 1.0f, 3 },
        { "empty", "", 0.5f, 0 },
    };
    std::vector<FontMetaChar> none;
    for (const Row& row : rows)
    {
        EXPECT_EQ(text->Detect(row.text, FONT_SANS, 12.0f, row.offset), row.index) << row.name;
        EXPECT_EQ(text->Detect(row.text, none.cbegin(), none.cend(), 12.0f, row.offset), row.index) << row.name;
    }
}

TEST_F(TextTest, TheMeasuredBoxFollowsTheAlignment)
{
    Math::Point lowerLeft, upperRight;
    float width = text->GetStringWidth("Text", FONT_SANS, 12.0f);
    float height = text->GetHeight(FONT_SANS, 12.0f);
    // The given point is the right edge, the middle or the left edge of the box depending on the
    // alignment; vertically the box rises from it by the line height.
    text->SizeText("Text", FONT_SANS, 12.0f, Math::Point(0.5f, 0.2f), TEXT_ALIGN_RIGHT, lowerLeft, upperRight);
    EXPECT_FLOAT_EQ(upperRight.x, 0.5f);
    EXPECT_FLOAT_EQ(lowerLeft.x, 0.5f - width);
    EXPECT_FLOAT_EQ(lowerLeft.y, 0.2f);
    EXPECT_FLOAT_EQ(upperRight.y, 0.2f + height);
    text->SizeText("Text", FONT_SANS, 12.0f, Math::Point(0.5f, 0.2f), TEXT_ALIGN_CENTER, lowerLeft, upperRight);
    EXPECT_FLOAT_EQ(lowerLeft.x, 0.5f - width / 2.0f);
    text->SizeText("Text", FONT_SANS, 12.0f, Math::Point(0.5f, 0.2f), TEXT_ALIGN_LEFT, lowerLeft, upperRight);
    EXPECT_FLOAT_EQ(upperRight.x, 0.5f + width);

    // Aligned drawing starts where the box does.
    f.device.ClearCalls();
    text->DrawText("Text", FONT_SANS, 12.0f, Math::Point(0.5f, 0.2f), 1.0f, TEXT_ALIGN_RIGHT, 0, BLACK);
    // Checked with ASSERT because the next line indexes the first glyph.
    ASSERT_EQ(Glyphs().size(), 4u);
    EXPECT_FLOAT_EQ(Glyphs()[0].vertices[0].coord.x, 0.5f - width);
}

TEST_F(TextTest, TabsAndLineFeedsAreDrawnInTheirVisibleForms)
{
    std::vector<FontMetaChar> none;
    f.device.ClearCalls();
    // The five calls add up in one recording: glyph 0 is the line feed, 1 the arrow, 2 the tab, 3
    // the colon, and 4 and 5 are the tab and the "x" of the last call.
    text->DrawText("\x0A", FONT_SANS, 12.0f, Math::Point(0, 0), 1.0f, TEXT_ALIGN_LEFT, 0, BLACK);
    text->DrawText("\xE2\x86\xB2", FONT_SANS, 12.0f, Math::Point(0, 0), 1.0f, TEXT_ALIGN_LEFT, 0, BLACK);
    text->DrawText("\t", FONT_SANS, 12.0f, Math::Point(0, 0), 1.0f, TEXT_ALIGN_LEFT, 0, BLACK);
    text->DrawText(":", FONT_SANS, 12.0f, Math::Point(0, 0), 1.0f, TEXT_ALIGN_LEFT, 0, BLACK);
    text->DrawText("\tx", FONT_SANS, 12.0f, Math::Point(0, 0), 1.0f, TEXT_ALIGN_LEFT, 0, BLACK);
    std::vector<DrawnGlyph> glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 6u);
    EXPECT_TRUE(glyphs[0].SameGlyph(glyphs[1]));  // the line feed is the arrow
    EXPECT_TRUE(glyphs[2].SameGlyph(glyphs[3]));  // the tab is a colon
    EXPECT_FALSE(glyphs[0].SameGlyph(glyphs[2]));
    float colon = text->GetCharWidth(UTF8Char(':'), FONT_SANS, 12.0f, 0.0f);
    EXPECT_FLOAT_EQ(glyphs[5].vertices[0].coord.x, 4.0f * colon);  // ... four wide
    // Six glyphs of two triangles each.
    EXPECT_EQ(f.engine.GetStatisticTriangle(), 12);
}

TEST_F(TextTest, FormattedTextsTakeEachCharactersFontAndSkipButtons)
{
    std::string s = "aXb";
    std::vector<FontMetaChar> format = { FONT_MONO, FONT_BUTTON };  // "b" has no word: sans
    f.device.ClearCalls();
    text->DrawText(s, format.cbegin(), format.cend(), 12.0f, Math::Point(0, 0), 1.0f, TEXT_ALIGN_LEFT, 0, BLACK);
    std::vector<DrawnGlyph> glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 2u);
    float monoA = text->GetCharWidth(UTF8Char('a'), FONT_MONO, 12.0f, 0.0f);
    // The button "X" between them draws nothing and takes no room, so "b" starts right where the
    // mono "a" ends.
    EXPECT_FLOAT_EQ(glyphs[1].vertices[0].coord.x, monoA);
    EXPECT_FLOAT_EQ(text->GetStringWidth(s, format.cbegin(), format.cend(), 12.0f),
                    monoA + text->GetCharWidth(UTF8Char('b'), FONT_SANS, 12.0f, 0.0f));

    // The same "b" in sans drawn alone uses the same glyph.
    f.device.ClearCalls();
    text->DrawText("b", FONT_SANS, 12.0f, Math::Point(0, 0), 1.0f, TEXT_ALIGN_LEFT, 0, BLACK);
    // The earlier glyphs were returned by value, so they outlive the ClearCalls above and can
    // still be compared.
    EXPECT_TRUE(Glyphs()[0].SameGlyph(glyphs[1]));
    EXPECT_FALSE(glyphs[0].SameGlyph(glyphs[1]));
}

TEST_F(TextTest, ATextWiderThanItsWidthEndsInAMarkerAtTheWidthAndThenTheEndMark)
{
    std::string s = "abcdefghij";
    std::vector<FontMetaChar> format(s.size(), FONT_SANS);
    // The highlight bits are combined with the font bits in one word; they add a box but leave the
    // letter's own colour alone, as the loop over the first four glyphs checks.
    format[1] = FONT_SANS | FONT_HIGHLIGHT_ORANGE;
    float width = Width("abcd") + 0.001f;
    f.device.ClearCalls();
    // The 10 stands where the other tests pass 0, and it yields the end mark as the sixth glyph.
    text->DrawText(s, format.cbegin(), format.cend(), 12.0f, Math::Point(0.1f, 0.5f), width, TEXT_ALIGN_LEFT, 10, BLACK);

    std::vector<DrawnGlyph> glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 6u);  // a b c d, the marker, the end mark
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(glyphs[i].color, BLACK) << i;
    const DrawnGlyph& marker = glyphs[4];
    EXPECT_EQ(marker.color, MARK);
    UTF8Char arrow('\xE2', '\x96', '\xB6');
    // ... on the pixel nearest to where it ends at the width
    EXPECT_NEAR(marker.vertices[0].coord.x + text->GetCharWidth(arrow, FONT_SANS, 12.0f, 0.0f), 0.1f + width,
                0.5f / f.engine.GetWindowSize().x);
    EXPECT_EQ(glyphs[5].color, MARK);

    // The highlight of "b": a box under it in its colours, alpha 0.5
    int highlights = 0;
    for (const Drawn& d : f.device.GetDrawnPrimitives())
    {
        // Only the highlight is expected as a plain coloured quad; glyphs and other primitives are
        // passed over here.
        if (d.verticesCol.size() != 4)
            continue;
        ++highlights;
        EXPECT_EQ(d.verticesCol[0].color, Color(0.96875f, 0.859375f, 0.734375f, 0.5f));
        EXPECT_FLOAT_EQ(d.verticesCol[0].coord.x, 0.1f + Width("a"));
        // Subtracting two coordinates above 0.5 loses more precision than a FLOAT_EQ on the small
        // height would allow, hence the fixed tolerance.
        EXPECT_NEAR(d.verticesCol[1].coord.y - d.verticesCol[0].coord.y, text->GetHeight(FONT_SANS, 12.0f), 1e-6f);
    }
    // Without this count the loop would also pass if no highlight had been drawn.
    EXPECT_EQ(highlights, 1);
}

TEST_F(TextTest, MalformedUtf8IsMeasuredAndDrawnWithoutReadingPastTheText)
{
    // A three-byte lead with nothing after it, a four-byte sequence, and continuation bytes
    // without a lead. What they measure is left open; the indexes returned must only stay within
    // the text, so that it can be split there.
    for (const std::string& bad : { std::string("ab\xE2"), std::string("\xF0\x9F\x98\x80"), std::string("\x80\x80") })
    {
        EXPECT_GE(text->GetStringWidth(bad, FONT_SANS, 12.0f), 0.0f);
        EXPECT_LE(text->Justify(bad, FONT_SANS, 12.0f, 1.0f), static_cast<int>(bad.size()));
        EXPECT_LE(text->Detect(bad, FONT_SANS, 12.0f, 1.0f), static_cast<int>(bad.size()));
        text->DrawText(bad, FONT_SANS, 12.0f, Math::Point(0, 0), 1.0f, TEXT_ALIGN_LEFT, 0, BLACK);
    }
}

TEST_F(TextTest, AFlushForgetsTheGlyphTexturesButKeepsTheFonts)
{
    size_t before = f.device.GetLiveTextures().size();
    text->DrawText("abc", FONT_SANS, 12.0f, Math::Point(0, 0), 1.0f, TEXT_ALIGN_LEFT, 0, BLACK);
    size_t live = f.device.GetLiveTextures().size();
    EXPECT_GT(live, before);
    text->FlushCache();
    // The count must return to its value from before the first drawing, so no glyph texture may
    // stay alive after a flush.
    EXPECT_EQ(f.device.GetLiveTextures().size(), before);
    f.device.ClearCalls();
    text->DrawText("abc", FONT_SANS, 12.0f, Math::Point(0, 0), 1.0f, TEXT_ALIGN_LEFT, 0, BLACK);
    // Drawing works straight after the flush with nothing reloaded by the caller, and it needs as
    // many textures as the first time.
    EXPECT_EQ(Glyphs().size(), 3u);
    EXPECT_EQ(f.device.GetLiveTextures().size(), live);
}

TEST_F(TextTest, GlyphBoxesOfAPageNeverTouch)
{
    // A quad that lands between screen pixels samples one texel beyond its box: the next box
    // must start at least a texel further on, or its ink shows as a speck beside the glyph.
    f.device.ClearCalls();
    // This test draws the mono font for the first time, so neighbouring letters are also likely
    // neighbours on the texture page.
    text->DrawText("abcdefghijklmnopqrstuvwxyz", FONT_MONO, 14.0f, Math::Point(0, 0), 1.0f, TEXT_ALIGN_LEFT, 0, BLACK);
    std::vector<DrawnGlyph> glyphs = Glyphs();
    ASSERT_EQ(glyphs.size(), 26u);
    // Assumes a texture page 512 texels wide; a different page size needs a different value here.
    const float texel = 1.0f / 512.0f;
    for (std::size_t i = 1; i < glyphs.size(); ++i)
    {
        const DrawnGlyph& left = glyphs[i - 1];
        const DrawnGlyph& right = glyphs[i];
        if (left.texture != right.texture || left.vertices[1].texCoord.y != right.vertices[1].texCoord.y)
            continue;   // another page or another row of boxes
        // Vertex 3 carries the right edge of the left box and vertex 0 the left edge of the right
        // one; the factor 0.99 absorbs float rounding.
        EXPECT_GE(right.vertices[0].texCoord.x - left.vertices[3].texCoord.x, texel * 0.99f) << "glyph " << i;
    }
}

TEST_F(TextTest, GlyphsStandOnWholePixelsWhereverTheTextBegins)
{
    // Glyphs are sampled texel for pixel: a quad begun half a pixel off would lose a row of its
    // glyph to rounding (the bar of an "e"). Both forms, from places off the pixels, a tab too.
    const Math::IntPoint window = f.engine.GetWindowSize();
    // Half a pixel in window coordinates. Divided by 1.5 below, it becomes a third of a pixel.
    const Math::Point half(0.5f / window.x, 0.5f / window.y);
    const std::string s = "Exercises\tDetails";
    const std::vector<FontMetaChar> format(s.size(), FONT_SANS);
    const struct
    {
        const char* name;
        Math::Point pos;
        bool formatted;
    } cases[] = {
        { "half a pixel off", Math::Point(0.3f + half.x, 0.545f + half.y), false },
        { "a third off", Math::Point(0.3f + half.x / 1.5f, 0.2f + half.y / 1.5f), false },
        { "formatted, half a pixel off", Math::Point(0.1f + half.x, 0.7f + half.y), true },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        f.device.ClearCalls();
        // Centring moves the start by half the text's width, which can add a fraction of a pixel
        // to the offset in the position.
        if (c.formatted)
            text->DrawText(s, format.cbegin(), format.cend(), 12.0f, c.pos, 1.0f, TEXT_ALIGN_CENTER, 0, BLACK);
        else
            text->DrawText(s, FONT_SANS, 12.0f, c.pos, 1.0f, TEXT_ALIGN_CENTER, 0, BLACK);
        const std::vector<DrawnGlyph> glyphs = Glyphs();
        // The tab counts too: it is drawn as one glyph, so there are as many glyphs as characters.
        ASSERT_EQ(glyphs.size(), s.size());
        for (std::size_t i = 0; i < glyphs.size(); ++i)
        {
            for (const Vertex& corner : glyphs[i].vertices)
            {
                // Scaled back to pixels, all corners are checked and not just the first, so a quad
                // whose size is not a whole number of pixels fails as well.
                const float x = corner.coord.x * window.x, y = corner.coord.y * window.y;
                EXPECT_NEAR(x, std::round(x), 1e-3f) << "glyph " << i;
                EXPECT_NEAR(y, std::round(y), 1e-3f) << "glyph " << i;
            }
        }
    }
}
