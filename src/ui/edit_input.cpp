// The text editor's editing and input: typing, deleting, indenting, undo, clipboard, keys and mouse.
#include "ui/edit.h"

#include "common/clipboard.h"
#include "common/event.h"
#include "common/misc.h"
#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "ui/scroll.h"

#include <SDL_keysym.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace Ui
{

namespace
{

//! Key modifier bits of the event: either shift key, either control key
const int MODIFIER_SHIFT = KMOD_LSHIFT | KMOD_RSHIFT;
const int MODIFIER_CTRL = KMOD_LCTRL | KMOD_RCTRL;
//! Wheel notches scroll this many lines
const int WHEEL_LINES = 3;
//! Clock seconds between two scrolls while dragging beyond the text
const float DRAG_SCROLL_INTERVAL = 0.1f;
//! Clock seconds within which a second release makes a double click
const float DOUBLE_CLICK_TIME = 0.3f;
//! Width of the scroll bar's strip on the right of a multi-line control
const float SCROLL_STRIP = 0.03125f;
//! Top of the first line below the frame's top of a multi-line control
const float MULTI_LINE_TOP = 5.0f / 480.0f;

//! The UTF-8 bytes of a 16-bit character; none for a surrogate, which is no character alone
int EncodeUtf8(unsigned int unicode, char (&bytes)[3])
{
    if (unicode >= 0xD800 && unicode <= 0xDFFF)
        return 0;
    // A 16-bit character needs at most three bytes in UTF-8, which is what the array holds: 0x20AC
    // gives E2 82 AC. A larger value would not fit, so callers must stay within 16 bits.
    const std::string encoded = StrUtils::UnicodeCharToUtf8(unicode);
    std::memcpy(bytes, encoded.data(), encoded.size());
    return static_cast<int>(encoded.size());
}

} // namespace

// Inserting ---------------------------------------------------------------------------------------

void CEdit::TextChanged(bool notify)
{
    Justif();
    ColumnFix();
    // Typing and single deletions pass false because ProcessKey sends the event itself after them.
    // Block operations, paste and undo pass true, as nothing else reports their change.
    if (notify)
        SendModifEvent();
}

// Raw insertion at a byte index from 0 to m_len. The caret, the anchor and the undo ring are left
// alone, so the caller has to move or save them.
bool CEdit::InsertBytes(int index, const char* bytes, int count)
{
    // m_maxChar counts text bytes only, and the insertion is refused as a whole, so a multibyte
    // character never goes in by half.
    if (m_len + count > m_maxChar)
        return false;   // a full text refuses more, silently
    std::memmove(m_text.data() + index + count, m_text.data() + index, m_len - index);
    std::memcpy(m_text.data() + index, bytes, count);
    if (!m_format.empty())
    {
        // The words move with their bytes as far as there are words; the new bytes get word 0.
        const int words = static_cast<int>(m_format.size());
        // The loop runs from the end down because the words move up within the same array. With 5
        // bytes of text and 2 new ones at index 3, word 4 goes to 6 and then word 3 to 5; the
        // other direction could overwrite words before they are read.
        for (int i = std::min(m_len + count, words) - 1; i >= index + count; --i)
            m_format[i] = m_format[i - count];
        for (int i = index; i < std::min(index + count, words); ++i)
            m_format[i] = 0;
    }
    m_len += count;
    return true;
}

// Takes out the bytes from start up to but not including end, where 0 <= start <= end <= m_len. As
// in InsertBytes, the caret and anchor are not adjusted.
void CEdit::RemoveBytes(int start, int end)
{
    std::memmove(m_text.data() + start, m_text.data() + end, m_len - end);
    if (!m_format.empty())
    {
        // Only the words of the bytes that move: the rest of the words is never read.
        const int words = static_cast<int>(m_format.size());
        const int count = end - start;
        // Words move down, so the loop runs upwards. Removing bytes 2 and 3 of 6 brings words 4
        // and 5 to 2 and 3, and the freed words 4 and 5 become 0. m_len still has to be the old
        // length here.
        for (int i = start; i < std::min(m_len, words); ++i)
            m_format[i] = i + count < std::min(m_len, words) ? m_format[i + count] : 0;
    }
    m_len -= end - start;
}

// Inserts the bytes of one character at the caret without saving an undo state or calling
// TextChanged. That lets Insert and Paste make many calls as one undo step and lay the text out
// once at the end.
bool CEdit::InsertOne(const char* bytes, int count)
{
    if (!m_edit)
        return false;
    if (!m_multiLine && count == 1 && bytes[0] == '\n')
        return false;
    // The selection goes first: its bytes make room, so a full text can still have a part of it
    // replaced.
    if (m_caret != m_anchor)
        DeleteOne(0);
    if (!InsertBytes(m_caret, bytes, count))
        return false;
    m_caret += count;
    m_anchor = m_caret;
    return true;
}

bool CEdit::InsertOne(char character)
{
    return InsertOne(&character, 1);
}

// Types one ASCII character with the indentation that belongs to it. With m_autoIndent braces come
// in pairs and a tab becomes spaces; otherwise a multi-line text is indented with tabs by its
// brace depth.
void CEdit::Insert(char character)
{
    if (!m_edit)
        return;
    if (!m_multiLine && (character == '\t' || character == '\n'))
        return;

    // Saved before the first byte changes, so that undo also takes back the indentation added
    // below.
    UndoMemorize(OPER_UNDO_INSERT);
    if (m_autoIndent)
    {
        if (character == '{')
        {
            // An opening brace brings its closing one, with an empty line to type on between.
            const char block[] = { '{', '\n', '\n', '}' };
            int inserted = 0;
            for (char c : block)
                inserted += InsertOne(c) ? 1 : 0;
            // Only when all four bytes went in does stepping back two land between the two line
            // feeds. From position p the caret reaches p + 4 and returns to p + 2; after a partial
            // insertion it stays behind what was inserted.
            if (inserted == 4)
            {
                m_caret -= 2;
                m_anchor = m_caret;
            }
        }
        else if (character == '\t')
        {
            for (int i = 0; i < m_engine->GetEditIndentValue(); ++i)
                InsertOne(' ');
        }
        else
        {
            InsertOne(character);
        }
    }
    else if (m_multiLine)
    {
        if (character == '\n')
        {
            InsertOne('\n');
            // Computed after the line feed is in, when a selection has already been replaced and
            // the caret stands on the new line. After "{" and a line feed the depth is 1, so one
            // tab follows.
            const int depth = IndentCompute();
            for (int i = 0; i < depth; ++i)
                InsertOne('\t');
        }
        else if (character == '{' || character == '}')
        {
            // The line is only re-indented when nothing but tabs precedes the caret. On a line
            // with one tab inside one open brace, "}" gives depth 1 - 1 = 0 and an adjustment of
            // -1, so the tab goes before the brace is inserted.
            const int tabs = IndentTabCount();
            if (tabs != -1)
            {
                // No fewer than no tabs: a closing brace that closes nothing must not take the
                // line feed before its line.
                const int depth = std::max(0, IndentCompute() - (character == '}' ? 1 : 0));
                IndentTabAdjust(depth - tabs);
            }
            InsertOne(character);
        }
        else
        {
            InsertOne(character);
        }
    }
    else
    {
        InsertOne(character);
    }
    TextChanged(false);
}

void CEdit::InsertCharacter(unsigned int unicode)
{
    // One-byte characters take the path through Insert because braces, tabs and line feeds need
    // its indentation. Longer ones have no such role and go in directly.
    if (unicode < 0x80)
    {
        Insert(static_cast<char>(unicode));
        return;
    }
    if (!m_edit)
        return;
    char bytes[3];
    const int count = EncodeUtf8(unicode, bytes);
    if (count == 0)
        return;
    UndoMemorize(OPER_UNDO_INSERT);
    InsertOne(bytes, count);
    TextChanged(false);
}

// Brace depth at the caret, counted from the start of the text. The balance may fall below zero on
// the way and is only raised to 0 at the end, so "}{" gives 0 and not 1.
int CEdit::IndentCompute()
{
    int depth = 0;
    for (int i = 0; i < m_caret; ++i)
    {
        if (m_text[i] == '{')
            ++depth;
        if (m_text[i] == '}')
            --depth;
    }
    return std::max(depth, 0);
}

// Number of tabs between the line's start and the caret. The result is -1 if there is a selection
// or another character in between, which tells Insert to leave the indentation alone.
int CEdit::IndentTabCount()
{
    if (m_caret != m_anchor)
        return -1;
    int tabs = 0;
    for (int i = m_caret; i > 0 && m_text[i - 1] != '\n'; --i)
    {
        if (m_text[i - 1] != '\t')
            return -1;
        ++tabs;
    }
    return tabs;
}

// Adds tabs for a positive number and deletes backwards for a negative one. At least that many
// tabs must stand before the caret; Insert ensures it by never asking for a depth below 0.
void CEdit::IndentTabAdjust(int number)
{
    for (int i = 0; i < number; ++i)
        InsertOne('\t');
    for (int i = 0; i > number; --i)
        DeleteOne(-1);
}

// Deleting ----------------------------------------------------------------------------------------

void CEdit::DeleteOne(int direction)
{
    if (!m_edit)
        return;
    // Caret and anchor may stand in either order. If they differ, the selection is removed and the
    // direction plays no part; otherwise a negative direction takes the character before the
    // caret, and 0 or more the one after it.
    int start = std::min(m_caret, m_anchor);
    int end = std::max(m_caret, m_anchor);
    if (start == end)
    {
        // Whole characters go: a multibyte character is never split.
        if (direction < 0)
            start = PreviousCharStart(m_caret);
        else
            end = NextCharStart(m_caret);
        if (start == end)
            return;
    }
    RemoveBytes(start, end);
    m_caret = start;
    m_anchor = start;
}

void CEdit::Delete(int direction)
{
    if (!m_edit)
        return;
    // The state has to be saved before DeleteOne, which keeps none itself.
    UndoMemorize(OPER_UNDO_DELETE);
    DeleteOne(direction);
    TextChanged(false);
}

// Blocks and case ---------------------------------------------------------------------------------

bool CEdit::Shift(bool left)
{
    if (m_caret == m_anchor)
        return false;
    UndoMemorize(OPER_UNDO_SEPARATE);

    const int begin = std::min(m_caret, m_anchor);
    int end = std::max(m_caret, m_anchor);
    // The selection must start at a line's start and end just behind a line feed or at the end of
    // the text. For other selections the false result lets ProcessKey treat the tab key as
    // ordinary typing.
    const bool wholeLines = (begin == 0 || m_text[begin - 1] == '\n') && (end == m_len || m_text[end - 1] == '\n');
    if (!wholeLines)
        return false;

    int i = begin;
    // Each pass begins with i at a line's start, and end follows every byte added or removed.
    // Shifting "a\nb\n" right begins with end at 4, passes the lines at 0 and 3, and finishes with
    // end at 6.
    while (i < end)
    {
        if (left)
        {
            if (m_text[i] == '\t')
            {
                RemoveBytes(i, i + 1);
                --end;
            }
        }
        else
        {
            const char tab = '\t';
            if (InsertBytes(i, &tab, 1))
            {
                ++end;
                ++i;
            }
        }
        while (i < end && m_text[i] != '\n')
            ++i;
        ++i;
    }

    // The raw insertions and removals left caret and anchor at their old places. They are set to
    // the new bounds in their former order, so the selection keeps its direction and the next
    // shift finds whole lines again.
    if (m_caret < m_anchor)
    {
        m_caret = begin;
        m_anchor = end;
    }
    else
    {
        m_anchor = begin;
        m_caret = end;
    }
    TextChanged(true);
    return true;
}

bool CEdit::MinMaj(bool upper)
{
    if (m_caret == m_anchor)
        return false;
    UndoMemorize(OPER_UNDO_SEPARATE);
    // Bytes are replaced in place, so the length, the caret and the selection stay valid.
    for (int i = std::min(m_caret, m_anchor); i < std::max(m_caret, m_anchor); ++i)
        m_text[i] = upper ? GetToUpper(m_text[i]) : GetToLower(m_text[i]);
    TextChanged(true);
    return true;
}

// Undo --------------------------------------------------------------------------------------------

bool CEdit::UndoMemorize(OperUndo oper)
{
    // A run of typing or of deleting without a caret move in between is undone at once.
    if (!m_undoForce && oper != OPER_UNDO_SEPARATE && m_undoOper != OPER_UNDO_SEPARATE && oper == m_undoOper)
        return false;
    m_undoOper = oper;
    m_undoForce = false;

    // The ring is ordered from newest to oldest. Moving from the end down frees entry 0, and the
    // oldest state drops out when all entries are used.
    for (int i = EDIT_UNDO_MAX - 1; i > 0; --i)
        m_undo[i] = std::move(m_undo[i - 1]);
    UndoState& state = m_undo[0];
    state.used = true;
    state.text.assign(m_text.data(), m_text.data() + m_len);
    state.text.push_back('\0');
    state.len = m_len;
    state.caret = m_caret;
    state.anchor = m_anchor;
    state.firstLine = m_lineFirst;
    return true;
}

bool CEdit::UndoRecall()
{
    if (!m_undo[0].used)
        return false;

    // This refers to entry 0 itself, so everything needed from it must be taken before the entries
    // move up below.
    const UndoState& state = m_undo[0];
    // A state saved before the buffer shrank is cut to it, on a character boundary.
    const int length = CharacterStart(state.text.data(), state.len, m_maxChar);
    std::memcpy(m_text.data(), state.text.data(), length);
    m_len = length;
    // If the text was cut above, the saved positions may lie behind its end.
    m_caret = std::min(state.caret, m_len);
    m_anchor = std::min(state.anchor, m_len);
    m_lineFirst = state.firstLine;

    for (int i = 0; i < EDIT_UNDO_MAX - 1; ++i)
        m_undo[i] = std::move(m_undo[i + 1]);
    m_undo[EDIT_UNDO_MAX - 1] = UndoState();

    // The next edit must save a state again, even one of the same kind as before. Otherwise it
    // would count as part of the run just undone and could not be undone alone.
    m_undoForce = true;
    TextChanged(true);
    return true;
}

bool CEdit::Undo()
{
    if (!m_edit)
        return false;
    return UndoRecall();
}

void CEdit::UndoFlush()
{
    for (UndoState& state : m_undo)
        state = UndoState();
    m_undoForce = true;
    m_undoOper = OPER_UNDO_SEPARATE;
}

// Clipboard ---------------------------------------------------------------------------------------

bool CEdit::Copy(bool select)
{
    int start = std::min(m_caret, m_anchor);
    int end = std::max(m_caret, m_anchor);
    if (start == end)
    {
        // Without a selection: the caret's whole line with its line feed
        while (start > 0 && m_text[start - 1] != '\n')
            --start;
        while (end < m_len && m_text[end] != '\n')
            ++end;
        // The line feed belongs to the copied line, but the last line may have none.
        if (end < m_len)
            ++end;
    }
    // Still empty only when the caret is on an empty last line, which includes an empty text. The
    // clipboard then keeps what it had.
    if (start == end)
        return false;

    const std::string text(m_text.data() + start, end - start);
    widgetSetClipboardText(text.c_str());
    // Cut needs the copied range as a selection, since that is what it deletes next. A plain copy
    // leaves the caret where it was.
    if (select)
    {
        m_caret = start;
        m_anchor = end;
    }
    return true;
}

bool CEdit::Cut()
{
    // Saved before Copy moves the caret, so undo brings back the original caret as well as the
    // text.
    UndoMemorize(OPER_UNDO_SEPARATE);
    Copy(true);
    DeleteOne(0);
    TextChanged(true);
    return true;
}

bool CEdit::Paste()
{
    if (!m_edit)
        return false;
    char* text = widgetGetClipboardText();
    if (text == nullptr)
        return false;

    // One state covers the whole paste, as InsertOne saves none. The first character inserted also
    // replaces the selection.
    UndoMemorize(OPER_UNDO_SEPARATE);
    const std::string pasted(text);
    // The clipboard text is owned here and is released as soon as it has been copied, before the
    // loop that can end early.
    std::free(text);
    for (unsigned int i = 0; i < pasted.size();)
    {
        // Going by whole characters means that a text that fills up ends behind a complete one.
        const int size = CharacterSize(pasted.data(), static_cast<int>(pasted.size()), static_cast<int>(i));
        const char c = pasted[i];
        const unsigned int at = i;
        i += size;
        // Line feeds for a single line must be skipped here: InsertOne returns false for them,
        // which below would be taken for a full text and end the paste.
        if (c == '\r' || (m_autoIndent && c == '\t') || (!m_multiLine && c == '\n'))
            continue;   // a single line refuses line feeds one by one
        if (!InsertOne(pasted.data() + at, size))
            break;      // full: the rest is refused
    }
    TextChanged(true);
    return true;
}

// Mouse -------------------------------------------------------------------------------------------

bool CEdit::InTextPart(Math::Point pos)
{
    return Detect(pos) && pos.x < m_pos.x + m_dim.x - (m_multiLine ? SCROLL_STRIP : 0.0f);
}

void CEdit::MouseClick(Math::Point pos)
{
    const int index = MouseDetect(pos);
    if (index == -1 || !(m_edit || m_highlight))
        return;
    // Both ends are set to the same place, which drops the old selection and fixes the anchor for
    // a drag that may follow.
    m_caret = index;
    m_anchor = index;
    // A moved caret ends the run of typing, so the next edit gets its own undo state.
    m_undoForce = true;
    m_timeBlink = 0.0f;
    ColumnFix();
}

void CEdit::MouseMove(Math::Point pos)
{
    if (m_multiLine && m_time >= m_timeLastScroll + DRAG_SCROLL_INTERVAL)
    {
        // Beyond the text the view scrolls on, and the caret follows the line at the edge.
        const float top = m_pos.y + m_dim.y;
        if (pos.y > top)
        {
            Scroll(m_lineFirst - 1, false);
            // Puts the position in the middle of the first visible line, so that MouseDetect looks
            // for a place in the text and not above it.
            pos.y = top - MULTI_LINE_TOP - m_lineHeight / 2.0f;
        }
        if (pos.y < m_pos.y)
        {
            Scroll(m_lineFirst + 1, false);
            // The same for the last visible line. With 10 lines the position is 9.5 line heights
            // below the top of the first, the middle of the tenth.
            pos.y = top - MULTI_LINE_TOP - m_lineVisible * m_lineHeight + m_lineHeight / 2.0f;
        }
        m_timeLastScroll = m_time;
    }

    const int index = MouseDetect(pos);
    if (index == -1)
        return;
    // Only the caret follows the mouse. The anchor stays where MouseClick put it, and the range
    // between them is the selection.
    m_caret = index;
    m_undoForce = true;
    m_timeBlink = 0.0f;
    ColumnFix();
}

void CEdit::MouseDoubleClick(Math::Point pos)
{
    if (!m_multiLine)
    {
        m_anchor = 0;
        m_caret = m_len;
    }
    else
    {
        const int index = MouseDetect(pos);
        if (index == -1)
            return;
        int start = index;
        // The word is extended from the index to both sides. The cast keeps bytes from 0x80 up
        // positive. Where no word touches the index, start and end stay equal and nothing is
        // selected.
        while (start > 0 && IsWord(static_cast<unsigned char>(m_text[start - 1])))
            --start;
        int end = index;
        while (end < m_len && IsWord(static_cast<unsigned char>(m_text[end])))
            ++end;
        m_anchor = start;
        m_caret = end;
    }
    m_undoForce = true;
    Justif();
    ColumnFix();
}

// Events ------------------------------------------------------------------------------------------

void CEdit::ProcessKey(const Event& event)
{
    const int key = event.key.key;
    const bool shift = (event.kmodState & MODIFIER_SHIFT) != 0;
    const bool ctrl = (event.kmodState & MODIFIER_CTRL) != 0;
    const bool ctrlOnly = ctrl && !shift;
    const bool selection = m_caret != m_anchor;

    if ((key == SDLK_x && ctrlOnly) || (key == SDLK_DELETE && shift && !ctrl))
    {
        Cut();
        return;
    }
    if ((key == SDLK_c || key == SDLK_INSERT) && ctrlOnly)
    {
        Copy(false);
        return;
    }
    if ((key == SDLK_v && ctrlOnly) || (key == SDLK_INSERT && shift && !ctrl))
    {
        Paste();
        return;
    }
    if (key == SDLK_a && ctrlOnly)
    {
        m_caret = m_len;
        m_anchor = 0;
        m_undoForce = true;
        ColumnFix();
        return;
    }
    // The program editor opens and saves files; the key goes on to the rows below.
    if (key == SDLK_o && ctrlOnly)
        m_event->AddEvent(Event(EVENT_STUDIO_OPEN));
    if (key == SDLK_s && ctrlOnly)
        m_event->AddEvent(Event(EVENT_STUDIO_SAVE));
    if (key == SDLK_z && ctrlOnly)
    {
        if (m_edit)
            UndoRecall();
        return;
    }
    if (key == SDLK_u && ctrl && selection)
    {
        // Ctrl+U gives lower case and Ctrl+Shift+U upper case.
        MinMaj(shift);
        return;
    }
    // Shift returns false for a selection that is not of whole lines. The key then reaches the tab
    // row below, where an editable text has its selection replaced.
    if (key == SDLK_TAB && !ctrl && selection && !m_autoIndent && Shift(shift))
        return;

    switch (key)
    {
        case SDLK_LEFT:
        case SDLK_RIGHT:
        {
            const int direction = key == SDLK_LEFT ? -1 : 1;
            if (m_edit)
                MoveChar(direction, ctrl, shift);
            else
                Scroll(m_lineFirst + direction, true);
            return;
        }
        case SDLK_UP:
        case SDLK_DOWN:
        case SDLK_PAGEUP:
        case SDLK_PAGEDOWN:
        {
            const bool up = key == SDLK_UP || key == SDLK_PAGEUP;
            const bool page = key == SDLK_PAGEUP || key == SDLK_PAGEDOWN;
            // A page is one line less than is visible, so one line of the old view remains: with
            // 20 visible lines it moves by 19.
            const int lines = (up ? -1 : 1) * (page ? m_lineVisible - 1 : 1);
            if (m_edit)
                MoveLine(lines, ctrl, shift);
            else
                Scroll(m_lineFirst + lines, true);
            return;
        }
        case SDLK_HOME:
            MoveHome(ctrl, shift);
            return;
        case SDLK_END:
            MoveEnd(ctrl, shift);
            return;
        case SDLK_BACKSPACE:
        case SDLK_DELETE:
            if (m_edit)
                Delete(key == SDLK_BACKSPACE ? -1 : 1);
            SendModifEvent();
            return;
        // Return and tab have character codes below 32 and would be dropped by the test after the
        // switch, so they are inserted from here.
        case SDLK_RETURN:
            Insert('\n');
            SendModifEvent();
            return;
        case SDLK_TAB:
            Insert('\t');
            SendModifEvent();
            return;
        default:
            break;
    }

    // A control character typed with Ctrl inserts nothing.
    if (event.key.unicode > 31)
    {
        InsertCharacter(static_cast<unsigned int>(event.key.unicode));
        SendModifEvent();
    }
}

bool CEdit::EventProcess(const Event& event)
{
    if (!(m_state & STATE_VISIBLE))
        return true;

    if (event.type == EVENT_MOUSE_WHEEL && Detect(event.mousePos))
    {
        Scroll(m_lineFirst + (event.mouseWheel.dir == WHEEL_UP ? -WHEEL_LINES : WHEEL_LINES), true);
        return true;
    }

    CControl::EventProcess(event);

    if (event.type == EVENT_FRAME)
    {
        // This sum of frame times is the clock for the drag scroll and double click intervals. It
        // only runs while the control is visible.
        m_time += event.rTime;
        m_timeBlink += event.rTime;
    }
    if (event.type == EVENT_MOUSE_MOVE && InTextPart(event.mousePos))
    {
        if (m_edit)
            m_engine->SetMouseType(Gfx::ENGINE_MOUSE_EDIT);
        else
            m_engine->SetMouseType(IsLinkPos(event.mousePos) ? Gfx::ENGINE_MOUSE_HAND : Gfx::ENGINE_MOUSE_NORM);
    }

    if (m_scroll != nullptr && !m_generic)
    {
        m_scroll->EventProcess(event);
        if (event.type == m_scroll->GetEventType())
        {
            Scroll();
            return true;
        }
    }

    if (event.type == EVENT_KEY_DOWN && m_focus)
        ProcessKey(event);

    // The event names the control that gets the focus, so every other text field gives it up.
    if (event.type == EVENT_FOCUS)
        m_focus = event.customParam == m_eventType;

    if (event.type == EVENT_MOUSE_BUTTON_DOWN)
    {
        if (event.mouseButton.button != MOUSE_BUTTON_LEFT)
            return true;
        m_mouseFirstPos = event.mousePos;
        m_mouseLastPos = event.mousePos;
        if (Detect(event.mousePos))
        {
            // A press on the scroll bar's strip gives the focus but neither moves the caret nor
            // starts a selection.
            if (InTextPart(event.mousePos))
            {
                MouseClick(event.mousePos);
                if (m_edit || m_highlight)
                    m_selectCap = true;
            }
            m_focus = true;
        }
        else
        {
            m_focus = false;
        }
    }

    if (event.type == EVENT_MOUSE_MOVE && m_selectCap)
    {
        m_mouseLastPos = event.mousePos;
        MouseMove(event.mousePos);
    }
    // A mouse held still sends no move events, so the last position is repeated each frame. This
    // keeps the view scrolling while the button is held beyond the text.
    if (event.type == EVENT_FRAME && m_selectCap)
        MouseMove(m_mouseLastPos);

    if (event.type == EVENT_MOUSE_BUTTON_UP && event.mouseButton.button == MOUSE_BUTTON_LEFT)
    {
        // A link is looked up where the button went down, not where it came up. It comes before
        // the double click below, which can change the selection that MouseRelease tests.
        if (InTextPart(event.mousePos))
            MouseRelease(m_mouseFirstPos);
        if (m_selectCap)
        {
            // Measured from release to release: after one at 10.0, a release at 10.2 is a double
            // click and one at 10.4 is not. The old time must be compared before it is replaced.
            if (m_time < m_timeLastClick + DOUBLE_CLICK_TIME)
                MouseDoubleClick(event.mousePos);
            m_timeLastClick = m_time;
            m_selectCap = false;
        }
    }
    return true;
}

} // namespace Ui
