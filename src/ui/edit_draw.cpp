// The text editor's drawing: frame, lines in their fonts, title and table bars, pictures, selection, caret.
#include "ui/edit.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/text.h"
#include "ui/scroll.h"

#include <algorithm>
#include <cmath>

namespace Ui
{

namespace
{

const Gfx::Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);
const Gfx::Color BLACK(0.0f, 0.0f, 0.0f, 1.0f);

//! A texel of a 512-pixel sheet: areas are sampled that far inside their edges
const float TEXEL = 1.0f / 512.0f;

//! The text parts: cells of the bottom row of "text.png", 1/16 of its width each
const float PART_WIDTH = 0.0625f;
const float PART_V1 = 0.939453125f;
const float PART_V2 = 0.998046875f;
const int PART_CELLS = 16;
const int PART_CARET = 0;
const int PART_SELECTION = 1;
const int PART_TITLE = 2;
const int PART_SUBTITLE = 3;
const int PART_TABLE = 11;

//! Width of the scroll bar beside the text
const float SCROLL_WIDTH = 0.0234375f;
//! The bars end this far inside the frame, by the scroll bar or the single line's border
const float BAR_INSIDE_MULTI = 0.0234375f;
const float BAR_INSIDE_SINGLE = 0.0015625f;
//! Bars reach this far left of the text, and are this much narrower than the frame
const float BAR_LEFT = 1.0f / 128.0f;
const float BAR_SHORTER = 1.0f / 64.0f;
//! Left edge of the text inside the frame
const float TEXT_LEFT = 0.015625f;
//! Top of the first line below the frame's top: a multi-line control and a single-line field,
//! and the caret's of a single-line field
const float MULTI_LINE_TOP = 5.0f / 480.0f;
const float SINGLE_LINE_TOP = 1.0f / 480.0f;
const float SINGLE_LINE_CARET_TOP = 2.0f / 480.0f;
//! How far a single line's bars and selection reach below its baseline
const float SINGLE_LINE_DROP = 1.0f / 480.0f;
//! A big title: its size, and how far its bar reaches below its line's top, in line heights
const float BIG_TITLE_SCALE = 1.6f;
const float BIG_TITLE_DROP = 0.6f;
//! The caret: its width and how far left of its position it starts
const float CARET_WIDTH = 0.003125f;
const float CARET_SHIFT = 0.0015625f;
//! The caret shows during this share of each second
const float CARET_ON = 0.5f;
//! Picture widths are given for this font size
const float PICTURE_FONT_SIZE = 12.0f;
//! End marks of lines drawn with show marks on: a wrapped line and the text's last line
const int EOL_WRAPPED = 16;
const int EOL_LAST = 2;

//! Frame areas of "button2.png": multi-line, single-line, and the look of icon 1
struct FrameArea
{
    float u1, v1, u2, v2;
};
const FrameArea FRAME_MULTI = { 0.5f, 0.25f, 0.625f, 0.375f };
const FrameArea FRAME_SINGLE = { 0.625f, 0.75f, 0.75f, 0.875f };
const FrameArea FRAME_ICON1 = { 0.75f, 0.375f, 0.875f, 0.5f };
//! A multi-line frame's corners on screen, and the border every frame takes of the texture
const Math::Point FRAME_CORNER(0.015625f, 0.020833334f);
const float FRAME_BORDER = 0.03125f;

} // namespace

void CEdit::DrawBack(Math::Point pos, Math::Point dim)
{
    if (m_generic)
        return;
    m_engine->SetTexture("button2.png");
    m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, WHITE);
    const FrameArea& area = m_icon == 1 ? FRAME_ICON1 : (m_multiLine ? FRAME_MULTI : FRAME_SINGLE);
    const Math::Point uv1(area.u1 + TEXEL, area.v1 + TEXEL);
    const Math::Point uv2(area.u2 - TEXEL, area.v2 - TEXEL);
    if (m_multiLine)
        DrawIcon(pos, dim, uv1, uv2, FRAME_CORNER, FRAME_BORDER);
    else
        DrawIcon(pos, dim, uv1, uv2, FRAME_BORDER);
}

void CEdit::DrawPart(Math::Point pos, Math::Point dim, int cell)
{
    cell %= PART_CELLS;
    m_engine->SetTexture("text.png");
    m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, WHITE);
    DrawIcon(pos, dim, Math::Point(cell * PART_WIDTH + TEXEL, PART_V1),
             Math::Point(cell * PART_WIDTH + PART_WIDTH - TEXEL, PART_V2));
}

void CEdit::DrawImage(Math::Point pos, std::string name, float width, float offset, float height, int lines)
{
    m_engine->SetTexture(PictureTexture(name));
    m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, WHITE);
    // A block that starts inside a picture shows its lower part.
    DrawIcon(pos, Math::Point(width, lines * m_lineHeight), Math::Point(TEXEL, offset + TEXEL),
             Math::Point(1.0f - TEXEL, offset + height - TEXEL));
}

int CEdit::PictureOfLine(int line)
{
    const int index = m_lineOffset[line];
    if (index >= m_len || !(FormatAt(index) & FORMAT_IMAGE))
        return -1;
    // The byte comes from the text: only an image line the reading recorded is drawn.
    const int image = static_cast<unsigned char>(m_text[index]);
    return image < m_imageTotal ? image : -1;
}

void CEdit::Draw()
{
    if (!(m_state & STATE_VISIBLE))
        return;
    if (m_state & STATE_SHADOW)
        DrawShadow(m_pos, m_dim, 1.0f);

    Math::Point frame = m_dim;
    if (m_multiLine && !m_insideScroll)
        frame.x -= SCROLL_WIDTH;
    DrawBack(m_pos, frame);
    const float barWidth = frame.x - (m_insideScroll ? (m_multiLine ? BAR_INSIDE_MULTI : BAR_INSIDE_SINGLE) : 0.0f);

    Gfx::CText* text = m_engine->GetText();
    const float h = m_lineHeight;
    const float drop = m_multiLine ? 0.0f : SINGLE_LINE_DROP;
    const float indentStep = IndentStep();
    const int selStart = std::min(m_caret, m_anchor);
    const int selEnd = std::max(m_caret, m_anchor);
    const bool showSelection = (!m_edit || m_focus) && m_highlight && selStart != selEnd;

    float y = m_pos.y + m_dim.y - h - (m_multiLine ? MULTI_LINE_TOP : SINGLE_LINE_TOP);
    int i = m_lineFirst;
    // A view that starts at a big title's companion line starts one line lower.
    if (i < m_lineTotal - 1 && m_lineOffset[i] == m_lineOffset[i + 1])
    {
        y -= h;
        ++i;
    }

    while (i < m_lineFirst + m_lineVisible && i < m_lineTotal)
    {
        const int begin = m_lineOffset[i];
        const int next = m_lineOffset[i + 1];
        float x = m_pos.x + TEXT_LEFT;
        if (m_autoIndent)
        {
            for (int level = 0; level < m_lineIndent[i]; ++level)
            {
                text->DrawText("\t", m_fontType, m_fontSize, Math::Point(x, y), 1.0f, Gfx::TEXT_ALIGN_LEFT, 0, BLACK);
                x += indentStep;
            }
        }

        float size = m_fontSize;
        float baseline = y;
        bool bigTitle = false;
        // The text's last line never shows a bar or a picture.
        if (next < m_len && !m_format.empty() && begin < static_cast<int>(m_format.size()))
        {
            const int word = m_format[begin];
            const int title = word & FORMAT_TITLE_MASK;
            if (title == FORMAT_TITLE_BIG)
            {
                DrawPart(Math::Point(x - BAR_LEFT, y - drop - BIG_TITLE_DROP * h),
                         Math::Point(barWidth - BAR_SHORTER, BIG_TITLE_SCALE * h), PART_TITLE);
                size = m_fontSize * BIG_TITLE_SCALE;
                baseline = y - BIG_TITLE_DROP * h;
                bigTitle = true;
            }
            else if (title == FORMAT_TITLE || title == FORMAT_SUBTITLE)
            {
                DrawPart(Math::Point(x - BAR_LEFT, baseline - drop), Math::Point(barWidth - BAR_SHORTER, h),
                         title == FORMAT_TITLE ? PART_TITLE : PART_SUBTITLE);
            }
            if ((word & FORMAT_HIGHLIGHT_MASK) == HIGHLIGHT_TABLE)
                DrawPart(Math::Point(x - BAR_LEFT, baseline - drop), Math::Point(barWidth - BAR_SHORTER, h), PART_TABLE);

            if (word & FORMAT_IMAGE)
            {
                // The lines in view that show the same picture make one block.
                const int image = PictureOfLine(i);
                int lines = 1;
                while (image >= 0 && i + lines < m_lineTotal && i + lines < m_lineFirst + m_lineVisible &&
                       PictureOfLine(i + lines) >= 0 && m_image[PictureOfLine(i + lines)].name == m_image[image].name)
                    ++lines;
                if (image >= 0)
                {
                    const ImageLine& line = m_image[image];
                    DrawImage(Math::Point(x, y - (lines - 1) * h), line.name, m_fontSize / PICTURE_FONT_SIZE * line.width,
                              line.offset, lines * line.height, lines);
                }
                y -= lines * h;
                i += lines;
                continue;
            }
        }

        if (showSelection && begin <= selEnd && next >= selStart)
        {
            const int from = std::max(begin, selStart);
            const int to = std::min(next, selEnd);
            DrawPart(Math::Point(x + TextWidth(begin, from, size), baseline - drop),
                     Math::Point(TextWidth(from, to, size), bigTitle ? BIG_TITLE_SCALE * h : h), PART_SELECTION);
        }

        const bool lineFeed = next > begin && m_text[next - 1] == '\n';
        int eol = lineFeed ? 0 : (next >= m_len ? EOL_LAST : EOL_WRAPPED);
        if (!m_multiLine || !m_displaySpec)
            eol = 0;
        const std::string bytes(m_text.data() + begin, (lineFeed ? next - 1 : next) - begin);
        if (m_format.empty())
            text->DrawText(bytes, m_fontType, size, Math::Point(x, baseline), m_dim.x, Gfx::TEXT_ALIGN_LEFT, eol, BLACK);
        else
            text->DrawText(bytes, FormatBegin(begin), m_format.cend(), size, Math::Point(x, baseline), m_dim.x,
                           Gfx::TEXT_ALIGN_LEFT, eol, BLACK);

        y -= h;
        if (i < m_lineTotal - 2 && m_lineOffset[i + 1] == m_lineOffset[i + 2])
        {
            y -= h;
            i += 2;
        }
        else
        {
            ++i;
        }
    }

    if (m_edit && m_focus && m_highlight && m_timeBlink - std::floor(m_timeBlink) <= CARET_ON)
    {
        float yc = m_pos.y + m_dim.y - h - (m_multiLine ? MULTI_LINE_TOP : SINGLE_LINE_CARET_TOP);
        int line = m_lineFirst;
        while (line < m_lineTotal - 1 && m_lineOffset[line + 1] <= m_caret)
        {
            yc -= h;
            ++line;
        }
        const float left = m_pos.x + TEXT_LEFT + m_lineIndent[line] * indentStep;
        const int begin = m_lineOffset[line];
        const std::string bytes(m_text.data() + begin, std::max(0, m_caret - begin));
        Math::Point start, end;
        if (m_format.empty())
            text->SizeText(bytes, m_fontType, m_fontSize, Math::Point(left, yc), Gfx::TEXT_ALIGN_LEFT, start, end);
        else
            text->SizeText(bytes, FormatBegin(begin), m_format.cend(), m_fontSize, Math::Point(left, yc),
                           Gfx::TEXT_ALIGN_LEFT, start, end);
        DrawPart(Math::Point(end.x - CARET_SHIFT, yc), Math::Point(CARET_WIDTH, h), PART_CARET);
    }

    if (m_scroll != nullptr && !m_generic)
        m_scroll->Draw();
}

} // namespace Ui
