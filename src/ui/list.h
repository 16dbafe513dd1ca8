// The list box: up to 100 lines of which up to 20 show at a time, each shown line a push button,
// with a scroll bar of its own, columns at tab characters, a check column and a blinking line.
#pragma once

#include "ui/control.h"

#include <memory>
#include <string>

namespace Ui
{

class CButton;
class CScroll;

//! Lines a list holds: the longest list the menus fill (missions, saves, programs)
const int LISTMAXTOTAL = 100;
//! Rows shown at once
const int LISTMAXDISPLAY = 20;
//! Columns a line is split into at its tab characters
const int LISTMAXTABS = 10;
//! Bytes of text a line keeps: longer texts are cut between two characters
const std::size_t LISTLINE_MAX = 99;

/**
 * With selection on (the default) a click on a line selects it and the list posts its event;
 * with selection off clicks only scroll, and GetSelect reports the first visible line. A click
 * takes two passes through the queue: the row's button posts its own event, and when that comes
 * back the list selects the line and posts the list's.
 */
class CList : public CControl
{
public:
    CList();
    ~CList() override;

    //! Lists are always made with the line height factor: this form is a programming error
    bool Create(Math::Point pos, Math::Point dim, int icon, EventType eventType) override;
    //! expand: line height as a factor of the font's; negative stretches the rows to fill the
    //! height. Icon -1 no frame, 0 a frame with margins, others a ground behind the rows.
    //! False when not even one row fits.
    bool Create(Math::Point pos, Math::Point dim, int icon, EventType eventType, float expand);

    //! False when a line button or the scroll bar consumed the event
    bool EventProcess(const Event& event) override;

    //! Moves the list only: its rows follow at the next SetDim
    void SetPos(Math::Point pos) override;
    //! Lays the rows out again; the list keeps the height it is given
    void SetDim(Math::Point dim) override;

    //! A change of STATE_ENABLE reaches the rows and the scroll bar first
    bool SetState(int state, bool on) override;
    bool SetState(int state) override;
    bool ClearState(int state) override;

    void Draw() override;

    //! No lines; flags and texts stay in their slots for the lines added later
    void Flush();

    //! The number of lines, held within 0..LISTMAXTOTAL; nothing is refreshed
    void SetTotal(int total);
    int GetTotal();

    //! With selection on, the selected line (-1 none); with it off, the first visible line,
    //! kept within the lines
    void SetSelect(int i);
    int GetSelect();

    void SetSelectCap(bool selectCap);
    bool GetSelectCap();

    //! Scrolls so that the selected line shows; fixed: not when it already does
    void ShowSelect(bool fixed);

    //! The selected line blinks while it shows in one of the top four rows
    void SetBlink(bool blink);
    bool GetBlink();

    //! Line i (0..99) gets the text; the total grows to hold it. An empty text is kept as " ".
    void SetItemName(int i, const char* name);
    //! The text of line i, null outside the lines
    const char* GetItemName(int i);

    void SetCheck(int i, bool check);
    bool GetCheck(int i);
    void SetEnable(int i, bool enable);
    bool GetEnable(int i);

    //! Width and alignment of column i (0..9)
    void SetTabs(int i, float width, Gfx::TextAlign align = Gfx::TEXT_ALIGN_LEFT);
    float GetTabs(int i);

    //! The event type of the button of visible row i, 0 for none
    EventType GetEventMsgButton(int i);
    //! The scroll bar's event type
    EventType GetEventMsgScroll();

protected:
    //! Rebuilds the rows for the size and font; false when no row fits
    bool MoveAdjust();
    //! Selection mark, text and enabled look of each row's button
    void UpdateButton();
    //! The scroll bar's thumb after a change of lines or of the first visible line
    void UpdateScroll();
    //! The first visible line after the scroll bar moved
    void MoveScroll();
    //! True when the selected line shows in one of the top four rows and its button exists
    bool SelectedRowBlinks(int& row);
    //! The text of a row, cut into its columns
    void DrawCase(const std::string& text, Math::Point pos, float width, float height);

    std::unique_ptr<CButton> m_button[LISTMAXDISPLAY];   // the buttons of the visible rows, row 0 at the top
    std::unique_ptr<CScroll> m_scroll;
    EventType m_eventButton[LISTMAXDISPLAY] = {};
    EventType m_eventScroll = EVENT_NULL;

    float m_expand = 0.0f;       // line height factor, negative to stretch
    int m_totalLine = 0;         // lines held
    int m_displayLine = 0;       // rows shown
    int m_selectLine = -1;       // selected line, -1 none
    int m_firstLine = 0;         // line shown in row 0
    bool m_blink = false;
    bool m_selectCap = true;     // clicks select lines
    float m_blinkTime = 0.0f;    // seconds blinking
    float m_tabs[LISTMAXTABS] = {};
    Gfx::TextAlign m_justifs[LISTMAXTABS];
    std::string m_text[LISTMAXTOTAL];   // at most LISTLINE_MAX bytes each
    bool m_check[LISTMAXTOTAL] = {};
    bool m_enable[LISTMAXTOTAL];
};

} // namespace Ui
