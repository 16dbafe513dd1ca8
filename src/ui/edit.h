// The text editor: one-line entry fields, the program editor and the help-text reader.
#pragma once

#include "ui/control.h"

#include "graphics/engine/text.h"

#include <string>
#include <vector>

namespace Ui
{

class CScroll;

// Format words ------------------------------------------------------------------------------------
// One word per text byte when the control is multi-font. The font and highlight bits are the
// text renderer's own; the title kind and the picture mark are read by the editor alone.

const int FORMAT_FONT_MASK = Gfx::FONT_MASK_FONT;            //!< the byte's Gfx::FontType
const int FORMAT_TITLE_MASK = 0x0030;                        //!< title kind, read from a line's first byte
const int FORMAT_TITLE_BIG = 0x0010;                         //!< 1.6 times the size, the room of two lines
const int FORMAT_TITLE = 0x0020;                             //!< a title bar behind a normal line
const int FORMAT_SUBTITLE = 0x0030;                          //!< another bar behind a normal line
const int FORMAT_HIGHLIGHT_MASK = Gfx::FONT_MASK_HIGHLIGHT;  //!< the Gfx::FontHighlight drawn behind
const int FORMAT_IMAGE = 0x0200;                             //!< the byte is a picture line: its value
                                                             //!< is the index of its image line

//! The clock of the last release before any: so long ago that the first release is never a double click
const float NO_CLICK_YET = -1.0e6f;

//! The highlight classes of the help-text mark-up, as the text renderer draws them
const int HIGHLIGHT_LINK = Gfx::FONT_HIGHLIGHT_UNDERLINE;
const int HIGHLIGHT_TOKEN = Gfx::FONT_HIGHLIGHT_ORANGE;
const int HIGHLIGHT_TYPE = Gfx::FONT_HIGHLIGHT_GREEN;
const int HIGHLIGHT_CONST = Gfx::FONT_HIGHLIGHT_RED;
const int HIGHLIGHT_KEY = Gfx::FONT_HIGHLIGHT_GREY;
//! Read from a line's first byte, it also draws a table bar across the line
const int HIGHLIGHT_TABLE = Gfx::FONT_HIGHLIGHT_TABLE;

// Limits ------------------------------------------------------------------------------------------

//! Entries of the line table. Breaking stops at EDIT_LINE_STOP lines; a big title then adds
//! its companion line and a final line feed one more line, and the end mark needs the entry
//! after the last line: 998 + 1 + 1 + 1 entries at the most.
const int EDIT_LINE_STOP = 998;
const int EDIT_LINE_TABLE = 1001;
//! Deepest indentation a line records: the depth is kept as a signed byte
const int EDIT_DEPTH_MAX = 127;
//! Picture slices of one text, links and jump targets of one help page
const int EDIT_IMAGE_MAX = 50;
const int EDIT_LINK_MAX = 100;
const int EDIT_MARKER_MAX = 100;
//! Pages the help history remembers
const int EDIT_HISTORY_MAX = 50;
//! Steps the undo ring keeps
const int EDIT_UNDO_MAX = 20;
//! Room for typing that a text read from a file gets beyond its own length, in bytes
const int EDIT_READ_ROOM = 100;

// Records -----------------------------------------------------------------------------------------

//! One horizontal slice of a picture shown in the text
struct ImageLine
{
    std::string name;      //!< picture name as the tag gave it
    float offset = 0.0f;   //!< top of the slice, share of the picture's height
    float height = 0.0f;   //!< height of the slice, share of the picture's height
    float width = 0.0f;    //!< drawn width at font size 12, interface units
};

//! Where a link of the text leads
struct HyperLink
{
    std::string name;      //!< help page name
    std::string marker;    //!< marker on that page; line 0 when it has none of that name
};

//! A jump target inside the text
struct LinkMarker
{
    std::string name;
    int pos = 0;           //!< text index
};

//! A visited help page
struct HistoryPage
{
    std::string filename;
    int firstLine = 0;     //!< the line shown at the top when the page was left
};

//! What kind of change made an undo step: typing and deleting runs are undone at once
enum OperUndo
{
    OPER_UNDO_SEPARATE = 0,  //!< a change that always makes its own step
    OPER_UNDO_INSERT = 1,    //!< typing
    OPER_UNDO_DELETE = 2,    //!< deleting
};

//! A saved state of the undo ring
struct UndoState
{
    bool used = false;       //!< the slot holds a state
    std::vector<char> text;  //!< the text bytes
    int len = 0;
    int caret = 0;
    int anchor = 0;
    int firstLine = 0;
};

// Word classes of the caret moves and the double click. Bytes of multibyte UTF-8 characters
// count as word bytes, so that accented and Cyrillic letters belong to their words.
bool IsSpace(unsigned char c);
bool IsWord(unsigned char c);
bool IsSep(unsigned char c);

//! The bytes of the character that starts at \a index of a text of \a length bytes: a lead byte
//! with the continuation bytes it announces; any other byte alone, so that a byte of another
//! encoding (a Latin-1 letter of an old program file) never takes its neighbours with it
int CharacterSize(const char* text, int length, int index);
//! The first byte of the character that holds byte \a index; 0 before the text, the length
//! after it
int CharacterStart(const char* text, int length, int index);

//! Word rank of text split at every blank and every ';'; empty when there are not that many
std::string GetNameParam(const std::string& text, int rank);
//! The same word read as a decimal integer; 0 when missing
int GetValueParam(const std::string& text, int rank);

/**
 * The one text control. A single-line field, a multi-line editor with a scroll bar (decided by
 * Create from the height), or a read-only reader of help pages. Texts are UTF-8 bytes:
 * indices, lengths and limits count bytes, and the caret, deleting, selecting and every cut
 * keep whole characters. A multi-font control has one format word per byte.
 */
class CEdit : public CControl
{
public:
    CEdit();
    ~CEdit() override;

    CEdit(const CEdit&) = delete;
    CEdit& operator=(const CEdit&) = delete;

    bool Create(Math::Point pos, Math::Point dim, int icon, EventType eventType) override;
    //! Typing, keys, mouse, wheel and focus; never consumes the event (true)
    bool EventProcess(const Event& event) override;
    void SetPos(Math::Point pos) override;
    void SetDim(Math::Point dim) override;
    void SetFontSize(float size) override;
    void Draw() override;

    // Text ------------------------------------------------------------------------------------

    //! Copies at most the maximum length of bytes in (cut before a character that does not fit),
    //! reading the font and title marks of a multi-font control unless it is in plain mode.
    //! A new text (isNew) empties the undo ring; otherwise an undo step is saved first.
    void SetText(const char* text, bool isNew = true);
    //! The control's own zero-terminated buffer, valid until the next change
    char* GetText();
    //! At most max - 1 bytes and a zero, cut before a character that does not fit
    void GetText(char* buffer, int max);
    int GetTextLength();
    //! A new, empty buffer of max bytes with max + 2 zero format words
    void SetMaxChar(int max);
    int GetMaxChar();

    //! Writes the text with CR LF line ends and, with auto-indent, tab indentation, whole or not
    //! at all; false for an empty name or a file that could not be written (the old one stays)
    bool WriteText(std::string filename);
    //! Reads a file: help-text mark-up, or the bytes as they are in plain mode (programs)
    bool ReadText(std::string filename, int extra = 0);

    // Modes: set before filling the text --------------------------------------------------------

    void SetEditCap(bool mode);
    bool GetEditCap();
    void SetHighlightCap(bool mode);
    bool GetHighlightCap();
    void SetInsideScroll(bool inside);
    bool GetInsideScroll();
    //! Solution sections of help texts are read as text
    void SetSoluceMode(bool mode);
    bool GetSoluceMode();
    //! Neither background nor scroll bar is drawn, and the scroll bar gets no events
    void SetGenericMode(bool mode);
    bool GetGenericMode();
    //! Indentation is computed from braces instead of being stored
    void SetAutoIndent(bool mode);
    bool GetAutoIndent();
    //! Line-end marks are drawn
    void SetDisplaySpec(bool display);
    bool GetDisplaySpec();
    //! Programs: backslashes are text, never marks or tags, in SetText and ReadText alike
    void SetPlainMode(bool plain);
    bool GetPlainMode();
    //! An edit never drawn nor given events (the hidden edit every program is read and written
    //! through) lays out no lines: its text stands as one line, and WriteText lays out the lines
    //! its indentation needs. Breaking a program into lines took a tenth of a saved game's load.
    void SetOffScreen(bool offScreen);

    // Format words ------------------------------------------------------------------------------

    void SetMultiFont(bool multi);
    bool GetMultiFont();
    //! Every byte back to the editor's font, without colours or marks
    bool ClearFormat();
    //! ORs format into the words of bytes start to end - 1
    bool SetFormat(int start, int end, int format);

    // Caret and view ----------------------------------------------------------------------------

    void GetCursor(int& caret, int& anchor);
    //! Each end limited to the text, on a character's first byte
    void SetCursor(int caret, int anchor);
    //! Scrolls as little as needed to show the selection
    void ShowSelect();
    void SetFirstLine(int line);
    int GetFirstLine();

    // Editing commands --------------------------------------------------------------------------

    bool Cut();
    bool Copy(bool select = false);
    bool Paste();
    bool Undo();

    // Help pages --------------------------------------------------------------------------------

    //! Starts a new history with the page, without reading it
    void HyperHome(std::string filename);
    //! Whether the history can go back (EVENT_HYPER_PREV), forward (EVENT_HYPER_NEXT) or home
    bool HyperTest(EventType event);
    bool HyperGo(EventType event);

protected:
    // Text and format (edit.cpp) --------------------------------------------------------------

    //! Metrics, visible lines, scroll bar, lines, glint zone
    void MoveAdjust();
    //! Breaks all lines again, brings the caret into view, updates the scroll bar
    void Justif();
    void UpdateScroll();
    //! The first line becomes line (limited); with adjustCaret an editable control keeps the
    //! caret in view
    void Scroll(int line, bool adjustCaret);
    //! Follows the scroll bar
    void Scroll();
    //! The text index under the point, or -1
    int MouseDetect(Math::Point pos);
    //! The line holding a text index
    int LineOfIndex(int index);
    //! The indentation step in interface units: 0 without auto-indent
    float IndentStep();
    //! The format word of a byte: 0 past the words
    int FormatAt(int index);
    //! A line's first byte has the title kind FORMAT_TITLE_BIG
    bool IsBigTitle(int index);
    //! The width of bytes from to to, measured as line breaking does
    float TextWidth(int from, int to, float size);
    //! The byte index at a horizontal offset from index from, up to the next line feed
    int DetectInLine(int from, float size, float offset);
    //! The format words from a byte on, for the text renderer
    Gfx::FormatIterator FormatBegin(int index);
    //! Recomputes the remembered column from the caret
    void ColumnFix();
    //! Copies text in as SetText describes; the length becomes the bytes kept
    void CopyTextIn(const char* text, int length);

    //! After a caret move: the anchor follows unless selecting, a new undo step, the lines
    //! broken (the view follows), and the remembered column unless the move was vertical
    void CaretMoved(bool select, bool fixColumn);
    void MoveChar(int move, bool word, bool select);
    void MoveLine(int move, bool word, bool select);
    void MoveHome(bool word, bool select);
    void MoveEnd(bool word, bool select);

    //! The previous and next character boundaries of a text index
    int PreviousCharStart(int index);
    int NextCharStart(int index);

    //! Posts the control's own event type: the text changed
    void SendModifEvent();

    // Mark-up (edit_markup.cpp) -------------------------------------------------------------------

    void HyperFlush();
    bool HyperAdd(std::string filename, int firstLine);
    void HyperJump(std::string name, std::string marker);
    //! Activates the link under a point
    void MouseRelease(Math::Point pos);
    bool IsLinkPos(Math::Point pos);
    bool LoadImage(std::string name);
    void FreeImage();
    //! The texture of a picture of a help text
    static std::string PictureTexture(const std::string& name);
    //! The file a help link names, "" (and logged) when the name would leave its folder
    std::string LinkFileName(const std::string& name);

    // Editing and input (edit_input.cpp) ----------------------------------------------------------

    //! After a change: the lines broken, the remembered column, and the modification notice
    //! when \a notify
    void TextChanged(bool notify);

    //! A typed byte, with the program editor's indentation rules
    void Insert(char character);
    //! A typed character: its UTF-8 bytes, all or none
    void InsertCharacter(unsigned int unicode);
    //! Bytes put in at a text index with zero format words; false, nothing changed, when they
    //! do not fit
    bool InsertBytes(int index, const char* bytes, int count);
    //! Bytes start to end - 1 taken out with their format words
    void RemoveBytes(int start, int end);
    //! One character's bytes at the caret, replacing a selection; false when they do not fit
    bool InsertOne(const char* bytes, int count);
    bool InsertOne(char character);
    void Delete(int direction);
    void DeleteOne(int direction);
    bool Shift(bool left);
    bool MinMaj(bool upper);
    int IndentCompute();
    int IndentTabCount();
    void IndentTabAdjust(int number);
    bool UndoMemorize(OperUndo oper);
    bool UndoRecall();
    void UndoFlush();
    void MouseClick(Math::Point pos);
    void MouseMove(Math::Point pos);
    void MouseDoubleClick(Math::Point pos);
    //! The point lies in the text part: the control without its scroll bar's strip
    bool InTextPart(Math::Point pos);
    //! The keys of a focused control
    void ProcessKey(const Event& event);

    // Drawing (edit_draw.cpp) ---------------------------------------------------------------------

    void DrawBack(Math::Point pos, Math::Point dim);
    void DrawPart(Math::Point pos, Math::Point dim, int cell);
    void DrawImage(Math::Point pos, std::string name, float width, float offset, float height, int lines);
    //! The image line a picture line shows; -1 for a line of text or an index with no image line
    int PictureOfLine(int line);

    CScroll* m_scroll = nullptr;        // owned; a multi-line control's only

    int m_maxChar = 100;                // longest text the buffer holds, bytes
    std::vector<char> m_text;           // m_maxChar + 1 bytes
    std::vector<Gfx::FontMetaChar> m_format;  // one word per byte when multi-font, else empty
    int m_len = 0;                      // bytes in use
    int m_caret = 0;                    // moving end of the selection
    int m_anchor = 0;                   // fixed end; equal to the caret: no selection

    bool m_multiLine = false;           // more than one line fits (decided by Create)
    bool m_edit = true;                 // typing and editing allowed
    bool m_highlight = true;            // the mouse may place the caret and select
    bool m_insideScroll = true;         // the scroll bar lies inside the frame
    bool m_displaySpec = false;         // line-end marks are drawn
    bool m_soluce = false;              // solution sections are read
    bool m_generic = false;             // no background, no scroll bar
    bool m_autoIndent = false;          // indentation computed from braces
    bool m_plain = false;               // no marks, no tags: the bytes as they are
    bool m_offScreen = false;           // never shown: no lines laid out but for writing
    bool m_writing = false;             // WriteText lays out the lines of its indentation

    float m_lineHeight = 0.0f;          // metrics of the control's font and size
    float m_lineAscent = 0.0f;
    float m_lineDescent = 0.0f;
    int m_lineVisible = 0;              // whole lines that fit in the frame
    int m_lineFirst = 0;                // line shown at the top
    int m_lineTotal = 1;                // lines in the line table
    int m_lineOffset[EDIT_LINE_TABLE] = {};          // text index of each line's start
    signed char m_lineIndent[EDIT_LINE_TABLE] = {};  // indentation level of each line

    int m_imageTotal = 0;               // picture lines in use
    ImageLine m_image[EDIT_IMAGE_MAX];
    int m_linkTotal = 0;                // links recorded by the last reading
    HyperLink m_link[EDIT_LINK_MAX];
    int m_markerTotal = 0;
    LinkMarker m_marker[EDIT_MARKER_MAX];
    int m_historyTotal = 0;
    int m_historyCurrent = -1;          // page shown; -1 none
    HistoryPage m_history[EDIT_HISTORY_MAX];

    float m_time = 0.0f;                // seconds of frame events since Create
    float m_timeBlink = 0.0f;           // seconds since the caret last moved
    float m_timeLastClick = NO_CLICK_YET; // clock of the last mouse release
    float m_timeLastScroll = 0.0f;      // clock of the last scroll while dragging
    Math::Point m_mouseFirstPos;        // where the left button went down
    Math::Point m_mouseLastPos;         // where the pointer is while dragging
    float m_column = 0.0f;              // horizontal caret position kept for vertical moves
    bool m_selectCap = false;           // dragging: the left button went down on the text

    bool m_undoForce = true;            // the next change starts a new undo step
    OperUndo m_undoOper = OPER_UNDO_SEPARATE;  // kind of the change of the last step
    UndoState m_undo[EDIT_UNDO_MAX];    // newest first
};

} // namespace Ui
