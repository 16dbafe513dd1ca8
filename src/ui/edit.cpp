// The text editor's text model: buffer and format words, line breaking, caret and view, writing files.
#include "ui/edit.h"

#include "common/assertion.h"
#include "common/atomicfile.h"
#include "common/event.h"
#include "common/misc.h"
#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/text.h"
#include "ui/scroll.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace Ui
{

namespace
{

//! Text width lost to the frame's borders, interface units
const float TEXT_MARGIN = 0.03125f;
//! Further width lost to the scroll bar of a multi-line control
const float SCROLL_ROOM = 0.0390625f;
//! Height lost to the frame: a multi-line control and a single-line field
const float MULTI_LINE_MARGIN = 10.0f / 480.0f;
const float SINGLE_LINE_MARGIN = 1.0f / 480.0f;
//! Width of the scroll bar, and its inset from the frame's right edge when it lies inside
const float SCROLL_WIDTH = 0.0234375f;
const float SCROLL_INSIDE_RIGHT = 0.03125f;
const float SCROLL_INSIDE_Y = 4.0f / 480.0f;
//! Left edge of the text inside the frame
const float TEXT_LEFT = 0.015625f;
//! Top of the first line below the frame's top: a multi-line control and a single-line field
const float MULTI_LINE_TOP = 5.0f / 480.0f;
const float SINGLE_LINE_TOP = 1.0f / 480.0f;
//! A big title is drawn and broken at this multiple of the font size
const float BIG_TITLE_SCALE = 1.6f;
//! Line width while a file is written: only line feeds and pictures end lines then
const float WRITE_LINE_WIDTH = 1000.0f;

// UTF-8 marks every byte after a character's first with the top bits 10. In "é" (C3 A9), A9 & C0
// gives 80 and matches, while C3 & C0 gives C0 and does not.
bool IsContinuationByte(char c)
{
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

} // namespace

// Word classes ------------------------------------------------------------------------------------

bool IsSpace(unsigned char c)
{
    return c == '\t' || c == '\n' || c == ' ';
}

// Takes the byte unsigned, because the test against 0x80 would never hold for a negative char;
// MoveChar casts for this reason.
bool IsWord(unsigned char c)
{
    if (c >= 0x80)
        return true;   // a byte of a multibyte character: letters of other alphabets
    c = static_cast<unsigned char>(GetToLower(GetNoAccent(static_cast<char>(c))));
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '_';
}

// Whatever is neither space nor word. Each byte thus falls in exactly one of the three classes,
// which lets MoveChar run over one class at a time.
bool IsSep(unsigned char c)
{
    return !IsSpace(c) && !IsWord(c);
}

// Characters --------------------------------------------------------------------------------------

int CharacterSize(const char* text, int length, int index)
{
    if (index < 0 || index >= length)
        return 0;
    // At most four bytes are copied, the longest UTF-8 character, so the cost does not grow with
    // the text.
    const int size = StrUtils::Utf8CharSizeAt(std::string(text + index, std::min(4, length - index)), 0);
    for (int i = 1; i < size; ++i)
    {
        // A lead byte without its continuation bytes counts as a single byte, so damaged text is
        // still stepped through. The result is 0 only outside the text.
        if (!IsContinuationByte(text[index + i]))
            return 1;
    }
    return size;
}

// Rounds an index down to the first byte of its character and clamps it to 0..length. Cuts and
// caret positions go through here so that a character is never split.
int CharacterStart(const char* text, int length, int index)
{
    if (index <= 0)
        return 0;
    if (index >= length)
        return length;
    int start = index;
    // Three steps back reach the lead byte of a four-byte character, the longest there is.
    while (start > 0 && index - start < 3 && IsContinuationByte(text[start]))
        --start;
    // The index moves back only if the character found really covers it. For "é" and index 1,
    // start 0 plus size 2 exceeds 1, so the result is 0. A stray continuation byte is covered by
    // nothing and keeps its own index.
    return start + CharacterSize(text, length, start) > index ? start : index;
}

// Construction and layout ---------------------------------------------------------------------------

CEdit::CEdit()
{
    m_fontType = Gfx::FONT_MONO;
    // One byte more than the character limit, so that GetText can place the terminator even when
    // the text is full.
    m_text.assign(m_maxChar + 1, '\0');
}

CEdit::~CEdit()
{
    FreeImage();
    // The edit owns its scroll bar; a single-line field has none, and deleting null does nothing.
    delete m_scroll;
}

bool CEdit::Create(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    if (eventType == EVENT_NULL)
        eventType = GetUniqueEventType();
    CControl::Create(pos, dim, icon, eventType);

    m_len = 0;
    m_lineFirst = 0;
    m_time = 0.0f;
    m_timeBlink = 0.0f;
    m_timeLastClick = NO_CLICK_YET;
    m_timeLastScroll = 0.0f;
    m_multiLine = false;
    // The first layout runs with the single-line margin, just to learn how many lines fit; that
    // count decides whether the control becomes multi-line.
    MoveAdjust();
    if (m_lineVisible > 1)
    {
        // The choice is final even if the larger margin then leaves fewer lines. With a line
        // height of 12/480 and a control 30/480 high, 29/12 gives two lines and makes it
        // multi-line, after which 20/12 gives one.
        m_multiLine = true;
        MoveAdjust();
        m_scroll = new CScroll();
        m_scroll->Create(pos, dim, -1, EVENT_NULL);
        // Runs once more now that the bar exists, to put it at the right edge and give it its
        // ratio.
        MoveAdjust();
    }
    return true;
}

void CEdit::SetPos(Math::Point pos)
{
    CControl::SetPos(pos);
    MoveAdjust();
}

void CEdit::SetDim(Math::Point dim)
{
    CControl::SetDim(dim);
    MoveAdjust();
}

void CEdit::SetFontSize(float size)
{
    CControl::SetFontSize(size);
    MoveAdjust();
}

// Recomputes everything that depends on position, size or font: line metrics, visible lines,
// scroll bar, line breaks and glint zone. Setters that change one of these must end here, or the
// line table no longer fits the frame.
void CEdit::MoveAdjust()
{
    Gfx::CText* text = m_engine->GetText();
    m_lineDescent = text->GetDescent(m_fontType, m_fontSize);
    m_lineAscent = text->GetAscent(m_fontType, m_fontSize);
    m_lineHeight = text->GetHeight(m_fontType, m_fontSize);

    // A font that failed to load has no height: then no line fits.
    const float margin = m_multiLine ? MULTI_LINE_MARGIN : SINGLE_LINE_MARGIN;
    m_lineVisible = m_lineHeight > 0.0f ? std::max(0, static_cast<int>((m_dim.y - margin) / m_lineHeight)) : 0;

    if (m_scroll != nullptr)
    {
        if (m_insideScroll)
        {
            m_scroll->SetPos(Math::Point(m_pos.x + m_dim.x - SCROLL_INSIDE_RIGHT, m_pos.y + SCROLL_INSIDE_Y));
            m_scroll->SetDim(Math::Point(SCROLL_WIDTH, m_dim.y - 2.0f * SCROLL_INSIDE_Y));
        }
        else
        {
            m_scroll->SetPos(Math::Point(m_pos.x + m_dim.x - SCROLL_WIDTH, m_pos.y));
            m_scroll->SetDim(Math::Point(SCROLL_WIDTH, m_dim.y));
        }
    }

    Justif();
    if (m_lineFirst > m_lineTotal - m_lineVisible)
        m_lineFirst = std::max(0, m_lineTotal - m_lineVisible);

    // The zone grows left and up from the lower right corner, moved in by the bar's width on a
    // multi-line control.
    GlintCreate(Math::Point(m_pos.x + m_dim.x - (m_multiLine ? SCROLL_WIDTH : 0.0f), m_pos.y), false, false);
}

// Measuring ---------------------------------------------------------------------------------------

float CEdit::IndentStep()
{
    // A step of 0 cancels the indentation wherever it is multiplied in: line width, mouse
    // detection and caret column.
    if (!m_autoIndent)
        return 0.0f;
    return m_engine->GetText()->GetCharWidth(Gfx::UTF8Char(' '), m_fontType, m_fontSize, 0.0f) *
           m_engine->GetEditIndentValue();
}

int CEdit::FormatAt(int index)
{
    // Returns 0 for an index outside the words, which includes every index while the control has
    // no format words.
    if (index < 0 || index >= static_cast<int>(m_format.size()))
        return 0;
    return m_format[index];
}

bool CEdit::IsBigTitle(int index)
{
    return !m_format.empty() && index < m_len && (FormatAt(index) & FORMAT_TITLE_MASK) == FORMAT_TITLE_BIG;
}

Gfx::FormatIterator CEdit::FormatBegin(int index)
{
    // Clamped so that the iterator stays between begin and end, even for an index past the words.
    return m_format.cbegin() + std::min(static_cast<std::size_t>(std::max(index, 0)), m_format.size());
}

float CEdit::TextWidth(int from, int to, float size)
{
    if (to <= from)
        return 0.0f;
    const std::string bytes(m_text.data() + from, to - from);
    Gfx::CText* text = m_engine->GetText();
    if (m_format.empty())
        return text->GetStringWidth(bytes, m_fontType, size);
    // The iterator starts at the same index as the copied bytes; measuring depends on this pairing
    // of byte and word.
    return text->GetStringWidth(bytes, FormatBegin(from), m_format.cend(), size);
}

// Returns a position relative to the line's start, so callers add m_lineOffset[line]. The end
// comes from the next entry of the table, which Justif fills even after the last line.
int CEdit::DetectInLine(int line, float size, float offset)
{
    const int start = m_lineOffset[line];
    const int end = std::max(start, m_lineOffset[line + 1]);
    const std::string bytes(m_text.data() + start, end - start);
    Gfx::CText* text = m_engine->GetText();
    if (m_format.empty())
        return text->Detect(bytes, m_fontType, size, offset);
    return text->Detect(bytes, FormatBegin(start), m_format.cend(), size, offset);
}

int CEdit::LineOfIndex(int index)
{
    int line = 0;
    for (int k = 0; k < m_lineTotal; ++k)
    {
        if (m_lineOffset[k] <= index)
            line = k;
    }
    return line;
}

int CEdit::PreviousCharStart(int index)
{
    return index <= 0 ? 0 : CharacterStart(m_text.data(), m_len, index - 1);
}

int CEdit::NextCharStart(int index)
{
    return index >= m_len ? m_len : index + CharacterSize(m_text.data(), m_len, index);
}

// Line breaking -----------------------------------------------------------------------------------

void CEdit::Justif()
{
    Gfx::CText* text = m_engine->GetText();
    const float indentStep = IndentStep();

    m_lineOffset[0] = 0;
    m_lineIndent[0] = 0;
    m_lineTotal = 1;
    // Off screen the whole text is one line and nothing is measured. Writing a file skips this
    // shortcut because it needs the real lines and their indentation.
    if (m_offScreen && !m_writing)
    {
        m_lineOffset[1] = m_len;
        m_lineIndent[1] = 0;
        m_lineFirst = 0;
        UpdateScroll();
        m_timeBlink = 0.0f;
        return;
    }
    int depth = 0;
    // These two flags outlive a wrapped line and are cleared only at a line feed, so the second
    // row of a long comment still counts as comment.
    bool comment = false;
    bool string = false;

    int i = 0;
    std::string rest;  // the rest of the current line; one buffer for every line
    while (true)
    {
        const int start = i;
        bool bigTitle = false;
        // The line's own indentation, stored when the previous line ended, narrows the room for
        // its text.
        const float width = m_dim.x - TEXT_MARGIN - (m_multiLine ? SCROLL_ROOM : 0.0f) -
                            m_lineIndent[m_lineTotal - 1] * indentStep;

        // Breaking never looks past a line feed: only the rest of this line is measured.
        const char* lineFeed = static_cast<const char*>(std::memchr(m_text.data() + i, '\n', m_len - i));
        const int lineEnd = lineFeed != nullptr ? static_cast<int>(lineFeed - m_text.data()) + 1 : m_len;
        rest.assign(m_text.data() + i, lineEnd - i);
        if (m_format.empty())
        {
            i += text->Justify(rest, m_fontType, m_fontSize, width);
        }
        else if (FormatAt(i) & FORMAT_IMAGE)
        {
            i += 1;   // a picture line holds one byte
        }
        else
        {
            bigTitle = IsBigTitle(i);
            i += text->Justify(rest, FormatBegin(i), m_format.cend(), m_fontSize * (bigTitle ? BIG_TITLE_SCALE : 1.0f),
                               width);
        }
        // A character wider than the line still takes a line of its own.
        if (i == start)
            i = NextCharStart(start);

        if (i >= m_len)
            break;

        if (m_autoIndent)
        {
            // The depth after this line is the indentation of the next. Braces count only outside
            // strings and line comments.
            for (int j = start; j < i; ++j)
            {
                const char c = m_text[j];
                if (!comment && c == '"')
                    string = !string;
                if (!string && c == '/' && j + 1 < m_len && m_text[j + 1] == '/')
                    comment = true;
                if (c == '\n')
                    comment = string = false;
                if (!comment && !string)
                {
                    if (c == '{')
                        ++depth;
                    if (c == '}')
                        --depth;
                }
            }
            // Surplus closing braces do not push the depth below zero, so the code after them is
            // not affected.
            depth = std::max(depth, 0);
        }

        // Only the stored value is capped. The depth itself goes on counting, so the matching
        // closing braces bring it back to the right level.
        const signed char stored = static_cast<signed char>(std::min(depth, EDIT_DEPTH_MAX));
        m_lineOffset[m_lineTotal] = i;
        m_lineIndent[m_lineTotal] = stored;
        ++m_lineTotal;
        if (bigTitle)
        {
            // The companion line only takes the room of the title's second half.
            m_lineOffset[m_lineTotal] = i;
            m_lineIndent[m_lineTotal] = stored;
            ++m_lineTotal;
        }
        if (m_lineTotal >= EDIT_LINE_STOP)
            break;   // the rest of the text stays in the last line
    }

    // A final line feed opens an empty line, where the caret can stand after it.
    if (m_len > 0 && m_text[m_len - 1] == '\n')
    {
        m_lineOffset[m_lineTotal] = m_len;
        m_lineIndent[m_lineTotal] = 0;
        ++m_lineTotal;
    }
    // The entry after the last line marks the end of the text, so the length of each line is the
    // difference of two neighbouring offsets.
    m_lineOffset[m_lineTotal] = m_len;
    m_lineIndent[m_lineTotal] = 0;

    if (m_autoIndent)
    {
        for (int k = 0; k <= m_lineTotal; ++k)
        {
            // A line starting with a closing brace moves back one level. In "{", "a;", "}" on
            // three lines the stored indents are 0, 1, 1 and become 0, 1, 0.
            if (m_lineOffset[k] < m_len && m_text[m_lineOffset[k]] == '}' && m_lineIndent[k] > 0)
                --m_lineIndent[k];
        }
    }

    if (!m_multiLine)
    {
        m_lineFirst = 0;
    }
    else if (m_edit)
    {
        const int line = LineOfIndex(m_caret);
        if (m_lineFirst > line)
            m_lineFirst = line;
        if (m_lineFirst + m_lineVisible <= line)
            m_lineFirst = line - m_lineVisible + 1;
    }

    UpdateScroll();
    m_timeBlink = 0.0f;
}

void CEdit::UpdateScroll()
{
    if (m_scroll == nullptr)
        return;
    if (m_lineTotal > m_lineVisible)
    {
        const float hidden = static_cast<float>(m_lineTotal - m_lineVisible);
        m_scroll->SetVisibleRatio(static_cast<float>(m_lineVisible) / m_lineTotal);
        m_scroll->SetVisibleValue(m_lineFirst / hidden);
        m_scroll->SetArrowStep(1.0f / hidden);
    }
    else
    {
        m_scroll->SetVisibleRatio(1.0f);
        m_scroll->SetVisibleValue(0.0f);
        m_scroll->SetArrowStep(0.0f);
    }
}

// Sets the first visible line, clamped to the text. With adjustCaret the caret is taken along,
// because Justif would otherwise pull the view of an editable control back to it.
void CEdit::Scroll(int line, bool adjustCaret)
{
    m_lineFirst = std::max(0, std::min(line, m_lineTotal - m_lineVisible));
    if (adjustCaret && m_edit)
    {
        const int caretLine = LineOfIndex(m_caret);
        if (m_lineFirst > caretLine)
        {
            // MoveLine finishes with Justif through CaretMoved, so this branch can return. The
            // anchor follows the caret and a selection is dropped.
            MoveLine(m_lineFirst - caretLine, false, false);
            return;
        }
        if (m_lineFirst + m_lineVisible <= caretLine)
        {
            MoveLine(m_lineFirst + m_lineVisible - caretLine - 1, false, false);
            return;
        }
    }
    Justif();
}

void CEdit::Scroll()
{
    if (m_scroll == nullptr)
        return;
    Scroll(static_cast<int>((m_lineTotal - m_lineVisible) * m_scroll->GetVisibleValue() + 0.5f), true);
}

// Walks down the visible lines with y as the bottom edge of the current one and takes the first
// whose bottom lies below the point. A point above the text therefore hits the first line; one
// below the last line gives -1.
int CEdit::MouseDetect(Math::Point pos)
{
    float y = m_pos.y + m_dim.y - m_lineHeight - (m_multiLine ? MULTI_LINE_TOP : SINGLE_LINE_TOP);
    const float indentStep = IndentStep();
    int line = m_lineFirst;
    while (line < m_lineTotal)
    {
        if (line >= m_lineFirst + m_lineVisible)
            return -1;
        const float left = m_pos.x + TEXT_LEFT + m_lineIndent[line] * indentStep;
        const bool big = IsBigTitle(m_lineOffset[line]);
        if (big ? pos.y > y - m_lineHeight : pos.y > y)
            return m_lineOffset[line] + DetectInLine(line, m_fontSize * (big ? BIG_TITLE_SCALE : 1.0f), pos.x - left);
        y -= m_lineHeight * (big ? 2.0f : 1.0f);
        // A big title fills two rows of the table, so its companion line is stepped over.
        line += big ? 2 : 1;
    }
    return -1;
}

// Text --------------------------------------------------------------------------------------------

void CEdit::CopyTextIn(const char* text, int length)
{
    const bool marks = !m_format.empty() && !m_plain;
    int format = m_fontType;
    bool lineStart = true;   // only tabs since the line's start
    int out = 0;

    auto keep = [&](char c) {
        m_text[out] = c;
        if (!m_format.empty())
            m_format[out] = static_cast<Gfx::FontMetaChar>(format);
        ++out;
        // For "\b;Title" the stored text is "Title" and only the T carries the big title bits,
        // which is enough because Justif tests just the first byte of a line. A font mark lasts
        // until the next one.
        format &= ~FORMAT_TITLE_MASK;   // a title mark affects only the byte after it
    };

    for (int i = 0; i < length; ++i)
    {
        const char c = text[i];
        if (marks && c == '\\' && i + 2 < length && text[i + 2] == ';')
        {
            bool known = true;
            switch (text[i + 1])
            {
                case 'n': format = (format & ~FORMAT_FONT_MASK) | Gfx::FONT_SANS; break;
                case 'c': format = (format & ~FORMAT_FONT_MASK) | Gfx::FONT_MONO; break;
                case 'b': format = (format & ~FORMAT_TITLE_MASK) | FORMAT_TITLE_BIG; break;
                case 't': format = (format & ~FORMAT_TITLE_MASK) | FORMAT_TITLE; break;
                case 's': format |= FORMAT_SUBTITLE; break;
                default: known = false; break;
            }
            // An unknown letter drops the backslash alone: the letter and ';' are text.
            if (known)
                i += 2;
            continue;
        }
        // With automatic indentation, leading tabs are dropped since Justif derives the indents
        // from the braces; later tabs become one space. "\ta\tb" is stored as "a b".
        if (m_autoIndent && c == '\t')
        {
            if (!lineStart)
                keep(' ');
            continue;
        }
        keep(c);
        lineStart = c == '\n';
    }
    m_len = out;
}

void CEdit::SetText(const char* text, bool isNew)
{
    // The old content must be recorded before it is overwritten. A new text instead empties the
    // undo memory once it is in place.
    if (!isNew)
        UndoMemorize(OPER_UNDO_SEPARATE);

    const int length = static_cast<int>(std::strlen(text));
    // Too long a text is cut at m_maxChar bytes, moved back to a whole character.
    CopyTextIn(text, CharacterStart(text, length, m_maxChar));

    if (isNew)
        UndoFlush();
    // The caret goes to the start before Justif, which would otherwise scroll to the old text's
    // position.
    m_caret = 0;
    m_anchor = 0;
    Justif();
    ColumnFix();
}

// Returns the edit's own buffer, not a copy: later edits change it and SetMaxChar may replace it.
// The terminator is written here, since m_len alone marks the end of the text.
char* CEdit::GetText()
{
    m_text[m_len] = '\0';
    return m_text.data();
}

void CEdit::GetText(char* buffer, int max)
{
    if (max <= 0)
        return;   // not even the terminator fits
    // Keeps one byte for the terminator and never splits a character: "aé" is 3 bytes, and with
    // max 3 only "a" is copied.
    const int count = CharacterStart(m_text.data(), m_len, max - 1);
    std::memcpy(buffer, m_text.data(), count);
    buffer[count] = '\0';
}

int CEdit::GetTextLength()
{
    return m_len;
}

// Empties the edit along with its images and undo memory, so call it before SetText.
void CEdit::SetMaxChar(int max)
{
    FreeImage();
    m_imageTotal = 0;
    m_maxChar = std::max(max, 0);
    m_text.assign(m_maxChar + 1, '\0');
    m_format.assign(m_maxChar + 2, 0);
    m_len = 0;
    m_caret = 0;
    m_anchor = 0;
    Justif();
    UndoFlush();
}

int CEdit::GetMaxChar()
{
    return m_maxChar;
}

// Modes -------------------------------------------------------------------------------------------

void CEdit::SetEditCap(bool mode) { m_edit = mode; }
bool CEdit::GetEditCap() { return m_edit; }
void CEdit::SetHighlightCap(bool mode) { m_highlight = mode; }
bool CEdit::GetHighlightCap() { return m_highlight; }
// Stores the choice only; the bar moves at the next MoveAdjust, for instance through SetPos or
// SetDim.
void CEdit::SetInsideScroll(bool inside) { m_insideScroll = inside; }
bool CEdit::GetInsideScroll() { return m_insideScroll; }
void CEdit::SetSoluceMode(bool mode) { m_soluce = mode; }
bool CEdit::GetSoluceMode() { return m_soluce; }
void CEdit::SetGenericMode(bool mode) { m_generic = mode; }
bool CEdit::GetGenericMode() { return m_generic; }
// Set this before SetText, which treats tabs according to it. Text already loaded keeps its line
// table until the next Justif.
void CEdit::SetAutoIndent(bool mode) { m_autoIndent = mode; }
bool CEdit::GetAutoIndent() { return m_autoIndent; }
void CEdit::SetDisplaySpec(bool display) { m_displaySpec = display; }
bool CEdit::GetDisplaySpec() { return m_displaySpec; }
// Read while text is copied in, so it affects the next SetText and not the text already there.
void CEdit::SetPlainMode(bool plain) { m_plain = plain; }
bool CEdit::GetPlainMode() { return m_plain; }

void CEdit::SetOffScreen(bool offScreen)
{
    m_offScreen = offScreen;
    Justif();
}

// Format words ------------------------------------------------------------------------------------

void CEdit::SetMultiFont(bool multi)
{
    m_format.clear();
    if (multi)
        m_format.assign(m_maxChar + 2, 0);
}

bool CEdit::GetMultiFont()
{
    return !m_format.empty();
}

bool CEdit::ClearFormat()
{
    // Every byte back to the editor's own font without colours: a word of 0 would draw the
    // program in another font than the one its lines and marks are measured in.
    m_format.assign(m_maxChar + 2, static_cast<Gfx::FontMetaChar>(m_fontType));
    return true;
}

// Adds bits to the words from start up to, but not including, end. Nothing is removed, so
// overlapping ranges combine; use ClearFormat before colouring the text afresh.
bool CEdit::SetFormat(int start, int end, int format)
{
    if (end > static_cast<int>(m_format.size()))
        m_format.assign(m_maxChar + 2, static_cast<Gfx::FontMetaChar>(m_fontType));
    // Callers colour tokens of the text: a range beyond the words is their programming error.
    MORVANE_ASSERT(start >= 0 && end <= static_cast<int>(m_format.size()));
    for (int i = start; i < end; ++i)
        m_format[i] |= static_cast<Gfx::FontMetaChar>(format);
    return true;
}

// Caret and view ----------------------------------------------------------------------------------

void CEdit::GetCursor(int& caret, int& anchor)
{
    caret = m_caret;
    anchor = m_anchor;
}

// Moves the caret without scrolling; ShowSelect brings the selection into view.
void CEdit::SetCursor(int caret, int anchor)
{
    // Inside the text and on a character's first byte: insert and delete work from there.
    m_caret = CharacterStart(m_text.data(), m_len, caret);
    m_anchor = CharacterStart(m_text.data(), m_len, anchor);
    m_undoForce = true;
    ColumnFix();
}

void CEdit::ShowSelect()
{
    const int end = LineOfIndex(std::max(m_caret, m_anchor));
    if (end >= m_lineFirst + m_lineVisible)
        Scroll(std::max(0, end - m_lineVisible + 1), false);
    // The start is handled after the end, so it takes precedence when the selection is taller than
    // the view. In an editable control, Justif still keeps the caret's line visible afterwards.
    const int start = LineOfIndex(std::min(m_caret, m_anchor));
    if (start < m_lineFirst)
        Scroll(start, false);
}

void CEdit::SetFirstLine(int line)
{
    Scroll(line, true);
}

int CEdit::GetFirstLine()
{
    // Away from history entry 0, the answer is the first line saved in that entry rather than the
    // one now on screen.
    if (m_historyTotal > 0 && m_historyCurrent > 0)
        return m_history[0].firstLine;
    return m_lineFirst;
}

void CEdit::ColumnFix()
{
    // The column serves the vertical moves of the keys; an edit never shown takes none, and its
    // one line would have the text measured up to the caret at every placing.
    if (m_offScreen)
        return;
    const int line = LineOfIndex(m_caret);
    const float size = m_fontSize * (IsBigTitle(m_lineOffset[line]) ? BIG_TITLE_SCALE : 1.0f);
    // The column includes the indentation, so it compares between lines of different depth;
    // MoveLine subtracts the indent of the line it lands on.
    m_column = TextWidth(m_lineOffset[line], m_caret, size) + m_lineIndent[line] * IndentStep();
}

// Caret moves -------------------------------------------------------------------------------------

void CEdit::CaretMoved(bool select, bool fixColumn)
{
    if (!select)
        m_anchor = m_caret;
    m_undoForce = true;
    Justif();
    if (fixColumn)
        ColumnFix();
}

void CEdit::MoveChar(int move, bool word, bool select)
{
    auto byteAt = [this](int index) { return static_cast<unsigned char>(m_text[index]); };
    if (move == -1)
    {
        if (!word)
        {
            m_caret = PreviousCharStart(m_caret);
        }
        else
        {
            // Going left skips spaces, then one run of a single class. In "foo  (bar" the caret
            // goes from 5 to 0; going right from 0 it passes "foo" and the spaces and stops at 5.
            while (m_caret > 0 && IsSpace(byteAt(m_caret - 1)))
                --m_caret;
            if (m_caret > 0)
            {
                bool (*const same)(unsigned char) = IsWord(byteAt(m_caret - 1)) ? IsWord : IsSep;
                while (m_caret > 0 && same(byteAt(m_caret - 1)))
                    --m_caret;
            }
        }
    }
    else if (move == 1)
    {
        if (!word)
        {
            m_caret = NextCharStart(m_caret);
        }
        else if (m_caret < m_len)
        {
            const unsigned char first = byteAt(m_caret);
            if (!IsSpace(first))
            {
                bool (*const same)(unsigned char) = IsWord(first) ? IsWord : IsSep;
                while (m_caret < m_len && same(byteAt(m_caret)))
                    ++m_caret;
            }
            while (m_caret < m_len && IsSpace(byteAt(m_caret)))
                ++m_caret;
        }
    }

    CaretMoved(select, true);
}

// Counts lines ended by line feeds, not the rows of a wrapped line; negative moves go up. The
// caret first goes to the start of the target line, then to the character under m_column in that
// row.
void CEdit::MoveLine(int move, bool /*word*/, bool select)
{
    if (move == 0)
        return;

    for (int i = 0; i > move; --i)
    {
        // The first loop finds the start of the current line; stepping over the line feed before
        // it leads to the previous one. On the first line the caret stays at 0.
        while (m_caret > 0 && m_text[m_caret - 1] != '\n')
            --m_caret;
        if (m_caret > 0)
        {
            --m_caret;
            while (m_caret > 0 && m_text[m_caret - 1] != '\n')
                --m_caret;
        }
    }
    for (int i = 0; i < move; ++i)
    {
        while (m_caret < m_len && m_text[m_caret] != '\n')
            ++m_caret;
        if (m_caret < m_len)
            ++m_caret;
    }

    const int line = LineOfIndex(m_caret);
    const float size = m_fontSize * (IsBigTitle(m_lineOffset[line]) ? BIG_TITLE_SCALE : 1.0f);
    m_caret = m_lineOffset[line] + DetectInLine(line, size, m_column - m_lineIndent[line] * IndentStep());

    // The column stays as it was: the next vertical move aims at the same one.
    CaretMoved(select, false);
}

void CEdit::MoveHome(bool word, bool select)
{
    if (word)
    {
        m_caret = 0;
    }
    else
    {
        int start = m_caret;
        while (start > 0 && m_text[start - 1] != '\n')
            --start;
        int text = start;
        while (text < m_len && (m_text[text] == ' ' || m_text[text] == '\t'))
            ++text;
        // Goes to the first character after the indentation, or to the line's start when already
        // there. In "  abc" a caret at 4 goes to 2, then 0, then 2 again.
        m_caret = m_caret == text ? start : text;
    }
    CaretMoved(select, true);
}

void CEdit::MoveEnd(bool word, bool select)
{
    if (word)
    {
        m_caret = m_len;
    }
    else
    {
        // Stops at the line feed, so on a wrapped line the caret goes to the end of its last row.
        while (m_caret < m_len && m_text[m_caret] != '\n')
            ++m_caret;
    }
    CaretMoved(select, true);
}

// Writing a file ----------------------------------------------------------------------------------

bool CEdit::WriteText(std::string filename)
{
    if (filename.empty())
        return false;

    const float width = m_dim.x;
    if (m_autoIndent)
    {
        // The frame is widened for a moment so that long lines do not wrap; a wrapped row would
        // get tabs in the middle of a line.
        m_dim.x = WRITE_LINE_WIDTH;
        m_writing = true;
        Justif();
        m_writing = false;
    }

    std::string bytes;
    int line = 0;
    for (int i = 0; i < m_len && m_text[i] != '\0'; ++i)
    {
        if (m_autoIndent && line < m_lineTotal && m_lineOffset[line] == i)
        {
            // The indentation is not in the buffer, so it is written as tabs from the line table.
            // "{", "a;", "}" come out with one tab before "a;".
            bytes.append(static_cast<std::size_t>(m_lineIndent[line]), '\t');
            // Companion lines start at the same byte: one indentation per start.
            while (line < m_lineTotal && m_lineOffset[line] <= i)
                ++line;
        }
        // The buffer ends lines with a line feed alone; the file gets a carriage return before
        // each.
        if (m_text[i] == '\n')
            bytes += '\r';
        bytes += m_text[i];
    }

    if (m_autoIndent)
    {
        // The width must be restored before Justif, so that the line table fits the screen again.
        m_dim.x = width;
        Justif();
    }
    // Whole or not at all: a write cut short would cost the player the old file too.
    return WriteFileAtomically(filename, bytes);
}

// Reports a change by posting an event of the edit's own type, the one given or made up in Create.
void CEdit::SendModifEvent()
{
    m_event->AddEvent(Event(m_eventType));
}

} // namespace Ui
