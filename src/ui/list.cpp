// The list box.
#include "ui/list.h"

#include "common/assertion.h"
#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "ui/button.h"
#include "ui/scroll.h"

#include <algorithm>
#include <cmath>

namespace Ui
{

namespace
{

// Shows a scrolling window onto an array of text lines, using a fixed set of row buttons and a
// scroll bar. MoveAdjust builds the rows from the rectangle and font; row i then stands for line
// m_firstLine + i. Rows and scroll bar carry event types of their own, which EventProcess
// recognises when they arrive and turns into a new selection or a new first line. After a change
// of lines, selection or scrolling, UpdateButton and UpdateScroll bring the children back in step.
// The list draws the texts itself, over the buttons.
const Gfx::Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);
const Gfx::Color BLACK(0.0f, 0.0f, 0.0f, 1.0f);

//! Inner margins of a framed list (icon 0): 4 pixels of the reference window on each side
const float MARGIN_X = 0.00625f;
const float MARGIN_Y = 0.0083333f;
//! Width of the scroll bar at the rows' right
const float SCROLL_WIDTH = 0.0234375f;
//! Blinking of the selected line: the period, and the dark part at its start
const float BLINK_PERIOD = 0.7f;
const float BLINK_DARK = 0.3f;
//! Only the top rows blink: the robot panel's program list shows four
const int BLINK_ROWS = 4;

} // namespace

CList::CList()
{
    std::fill(std::begin(m_justifs), std::end(m_justifs), Gfx::TEXT_ALIGN_LEFT);
    // Lines start enabled, so an owner calls SetEnable only for the exceptions.
    std::fill(std::begin(m_enable), std::end(m_enable), true);
}

CList::~CList()
{
    for (auto& button : m_button)
        button.reset();
    m_scroll.reset();
}

bool CList::Create(Math::Point /* pos */, Math::Point /* dim */, int /* icon */, EventType /* eventType */)
{
    // A list can't be laid out without its expand factor, so the inherited form of Create is
    // refused.
    MORVANE_ASSERT(false);
    return false;
}

bool CList::Create(Math::Point pos, Math::Point dim, int icon, EventType eventType, float expand)
{
    // The factor must be stored before MoveAdjust runs, since the row height depends on it.
    m_expand = expand;
    CControl::Create(pos, dim, icon, eventType);

    m_scroll.reset(new CScroll());
    // The list's rectangle is only provisional here; MoveAdjust gives the bar its real place
    // beside the rows.
    m_scroll->Create(pos, dim, 0, EVENT_NULL);
    m_eventScroll = m_scroll->GetEventType();

    // False means that not even one row fits the height.
    return MoveAdjust();
}

void CList::SetPos(Math::Point pos)
{
    CControl::SetPos(pos);
}

void CList::SetDim(Math::Point dim)
{
    // MoveAdjust computes the rows from m_dim, so the new size has to be stored first.
    m_dim = dim;
    MoveAdjust();
    CControl::SetDim(dim);
}

bool CList::MoveAdjust()
{
    // All rows go, not only those to be rebuilt: if fewer fit this time, the entries past the new
    // count stay null.
    for (auto& button : m_button)
        button.reset();

    Math::Point ipos = m_pos, idim = m_dim;
    float marginHeight = 0.0f;
    if (m_icon == 0)
    {
        ipos.x += MARGIN_X;
        ipos.y += MARGIN_Y;
        idim.x -= MARGIN_X * 2.0f;
        idim.y -= MARGIN_Y * 2.0f;
        marginHeight = MARGIN_Y * 2.0f;
    }

    // A font that failed to load has no height: then no row fits.
    float h = m_engine->GetText()->GetHeight(m_fontType, m_fontSize) * std::fabs(m_expand);
    // Only whole rows count: a height of 0.10 with rows of 0.03 gives 3. The sign of m_expand
    // plays no part here; it decides about stretching below.
    int n = h > 0.0f ? static_cast<int>(idim.y / h) : 0;
    if (n <= 0)
    {
        // With a count of zero the loops over the rows do nothing.
        m_displayLine = 0;
        return false;
    }
    n = std::min(n, LISTMAXDISPLAY);
    m_displayLine = n;

    // A negative factor shares the rest out among the rows: 0.10 with 3 rows of 0.03 leaves 0.01,
    // so each becomes 0.0333. If LISTMAXDISPLAY cut the count, a full row or more may remain, and
    // the rows keep their height.
    if (m_expand < 0.0f && idim.y - h * n < h)
        h = idim.y / n;   // the rows fill the height exactly

    // The control shrinks to its rows. Framed, 3 rows of 0.03 plus two margins of 0.0083333 make
    // about 0.1067.
    m_dim.y = n * h + marginHeight;

    // Row 0 is the highest and y grows upwards. With the bottom at 0.50 and 3 rows of 0.03, the
    // rows start at 0.56, 0.53 and 0.50.
    Math::Point ppos(ipos.x, ipos.y + n * h - h);
    Math::Point ddim(idim.x - SCROLL_WIDTH, h);
    for (int i = 0; i < n; ++i)
    {
        m_button[i].reset(new CButton());
        m_button[i]->Create(ppos, ddim, -1, EVENT_NULL);
        m_button[i]->SetTextAlign(Gfx::TEXT_ALIGN_LEFT);
        m_button[i]->SetState(STATE_SIMPLE);
        m_button[i]->SetFontType(m_fontType);
        m_button[i]->SetFontSize(m_fontSize);
        // The row's own event type is kept so that EventProcess can tell which row was pressed.
        // Rebuilding the rows renews these values.
        m_eventButton[i] = m_button[i]->GetEventType();
        ppos.y -= h;
    }

    if (m_scroll != nullptr)
    {
        m_scroll->SetPos(Math::Point(ipos.x + idim.x - SCROLL_WIDTH, ipos.y));
        m_scroll->SetDim(Math::Point(SCROLL_WIDTH, n * h));
    }

    // The number of visible lines may have changed, so the bar's proportions and the new rows'
    // states are worked out again.
    UpdateScroll();
    UpdateButton();
    return true;
}

bool CList::SetState(int state, bool on)
{
    // Only a change that includes STATE_ENABLE is passed on to the children. It treats all rows
    // alike; the next Draw applies each line's own m_enable again, unless the list blinks.
    if (state & STATE_ENABLE)
    {
        for (int i = 0; i < m_displayLine; ++i)
        {
            if (m_button[i] != nullptr)
                m_button[i]->SetState(state, on);
        }
        if (m_scroll != nullptr)
            m_scroll->SetState(state, on);
    }
    return CControl::SetState(state, on);
}

bool CList::SetState(int state)
{
    return SetState(state, true);
}

bool CList::ClearState(int state)
{
    return SetState(state, false);
}

// Events ---------------------------------------------------------------------------------------

bool CList::SelectedRowBlinks(int& row)
{
    // The row is written even when the answer is false, so callers may use it only after true. No
    // selection (-1) gives a negative row and fails the range test, which must come before the
    // array access.
    row = m_selectLine - m_firstLine;
    return row >= 0 && row < BLINK_ROWS && row < m_displayLine && m_button[row] != nullptr;
}

bool CList::EventProcess(const Event& event)
{
    int row = 0;
    // This stands before the state tests, so the blinking goes on in a hidden or disabled list.
    if (m_blink && event.type == EVENT_FRAME && SelectedRowBlinks(row))
    {
        m_blinkTime += event.rTime;
        // At 0.8 the remainder is 0.1 and the row is dark; at 1.1 it is 0.4 and the row is lit.
        const bool lit = std::fmod(m_blinkTime, BLINK_PERIOD) >= BLINK_DARK;
        m_button[row]->SetState(STATE_ENABLE | STATE_CHECK, lit);
    }

    if ((m_state & STATE_VISIBLE) == 0 || (m_state & STATE_ENABLE) == 0)
        return true;

    if (event.type == EVENT_MOUSE_WHEEL && Detect(event.mousePos))
    {
        // The wheel only scrolls: neither the rows nor the scroll bar see it.
        if (event.mouseWheel.dir == WHEEL_UP && m_firstLine > 0)
            m_firstLine--;
        // With 10 lines and 4 rows, the first line stops at 6. If all lines fit, the limit is zero
        // or negative and nothing moves.
        if (event.mouseWheel.dir == WHEEL_DOWN && m_firstLine < m_totalLine - m_displayLine)
            m_firstLine++;
        UpdateScroll();
        UpdateButton();
        return true;
    }

    CControl::EventProcess(event);

    const int shown = std::min(m_displayLine, m_totalLine - m_firstLine);

    // Rows get mouse moves here even when m_selectCap is off, and their answers are ignored.
    if (event.type == EVENT_MOUSE_MOVE && Detect(event.mousePos))
    {
        m_engine->SetMouseType(Gfx::ENGINE_MOUSE_NORM);
        for (int i = 0; i < shown; ++i)
        {
            if (m_button[i] != nullptr)
                m_button[i]->EventProcess(event);
        }
    }

    if (m_selectCap)
    {
        for (int i = 0; i < shown; ++i)
        {
            if (m_button[i] == nullptr)
                continue;
            if (!m_button[i]->EventProcess(event))
                return false;
            if (event.type == m_eventButton[i])
            {
                // The selection is set before the list's event is posted, so an owner handling
                // that event reads the new line from GetSelect.
                SetSelect(m_firstLine + i);
                PostAs(event, m_eventType);
            }
        }
    }

    if (m_scroll != nullptr)
    {
        if (!m_scroll->EventProcess(event))
            return false;
        if (event.type == m_eventScroll)
        {
            // UpdateScroll is left out on purpose of the direction: here the bar's value decides
            // the first line, and the bar stays where the player put it.
            MoveScroll();
            UpdateButton();
        }
    }

    return true;
}

// Drawing --------------------------------------------------------------------------------------

void CList::Draw()
{
    if ((m_state & STATE_VISIBLE) == 0)
        return;

    if (m_state & STATE_SHADOW)
        DrawShadow(m_pos, m_dim);

    Math::Point uv1, uv2;
    if (m_icon != -1)
    {
        m_engine->SetTexture("button2.png");
        m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, WHITE);
        const Math::Point corner(0.015625f, 0.0208333f);
        if (m_icon == 0)
        {
            CellTexCoords(4, 2, uv1, uv2);
            DrawIcon(m_pos, m_dim, uv1, uv2, corner, 0.03125f);
        }
        else
        {
            // A ground behind the rows only
            Math::Point pos = m_pos, dim = m_dim;
            if (m_button[0] != nullptr)
            {
                // The ground is measured from the top row down. With that row at 0.56, a height of
                // 0.03 and 3 rows, the bottom is 0.59 - 0.09 = 0.50.
                dim = Math::Point(m_button[0]->GetDim().x, m_button[0]->GetDim().y * m_displayLine);
                pos = Math::Point(m_button[0]->GetPos().x,
                                  m_button[0]->GetPos().y + m_button[0]->GetDim().y - dim.y);
            }
            DrawIcon(pos, dim, Math::Point(0.517578125f, 0.267578125f), Math::Point(0.607421875f, 0.357421875f),
                     corner, 0.03125f);
        }
    }

    // The line count serves as a row index here: with 2 lines in 4 rows, row 2 is the first unused
    // one.
    if (m_totalLine < m_displayLine && m_button[m_totalLine] != nullptr)
    {
        // A soft edge under the last line
        m_engine->SetTexture("button2.png");
        m_engine->SetState(Gfx::ENGINE_STATE_TEX_WHITE_CLEAR, WHITE);
        const Math::Point pos = m_button[m_totalLine]->GetPos(), dim = m_button[m_totalLine]->GetDim();
        // The strip runs from 0.7 to 1.1 of the unused row's height, so it reaches a tenth of a
        // row into the last line.
        DrawIcon(Math::Point(pos.x, pos.y + dim.y * 0.7f), Math::Point(dim.x, dim.y * 0.4f),
                 Math::Point(0.470703125f, 0.248046875f), Math::Point(0.498046875f, 0.189453125f));
    }

    Gfx::CText* text = m_engine->GetText();
    const float textHeight = text->GetHeight(m_fontType, m_fontSize);
    for (int i = 0; i < m_displayLine; ++i)
    {
        const int line = m_firstLine + i;
        if (line >= m_totalLine || m_button[i] == nullptr)
            break;
        CButton* button = m_button[i].get();

        // While blinking, EventProcess controls the row's enabled state; setting it here would
        // undo the dark part.
        if (!m_blink)
            button->SetState(STATE_ENABLE, m_enable[line] && (m_state & STATE_ENABLE));
        button->Draw();

        const Math::Point pos = button->GetPos(), dim = button->GetDim();
        // The text is inset by half a row height at each end, hence the width of dim.x - dim.y,
        // and is centred vertically.
        DrawCase(m_text[line], Math::Point(pos.x + dim.y / 2.0f, pos.y + dim.y / 2.0f - textHeight / 2.0f),
                 dim.x - dim.y, dim.y);

        if (m_state & STATE_CHECKCOLUMN)
        {
            // The box ends 0.003125 before the row's right edge, with the same gap on its left.
            Math::Point box(pos.x + dim.x - dim.y * 0.75f + 0.003125f, pos.y + 0.0041667f);
            Math::Point size(dim.y * 0.75f - 0.00625f, dim.y - 0.0083333f);
            m_engine->SetTexture("button1.png");
            if (m_check[line])
            {
                m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, WHITE);
                CellTexCoords(2, 0, uv1, uv2);
                DrawIcon(box, size, uv1, uv2);
                m_engine->SetState(Gfx::ENGINE_STATE_TEX_WHITE_CLEAR, WHITE);
                CellTexCoords(0, 2, uv1, uv2);
                DrawIcon(box, size, uv1, uv2);
            }
            else
            {
                m_engine->SetState(Gfx::ENGINE_STATE_TEX_WHITE_CLEAR, WHITE);
                if (line == m_selectLine)
                    CellTexCoords(7, 6, uv1, uv2);
                else
                    CellTexCoords(3, 1, uv1, uv2);
                DrawIcon(box, size, uv1, uv2);
            }
        }
    }

    if (m_scroll != nullptr)
        m_scroll->Draw();
}

void CList::DrawCase(const std::string& text, Math::Point pos, float width, float /* height */)
{
    Gfx::CText* engineText = m_engine->GetText();
    // A zero width in the first column means that the list has no columns, and the line is drawn
    // whole.
    if (m_tabs[0] == 0.0f)
    {
        engineText->DrawText(text, m_fontType, m_fontSize, pos, width, Gfx::TEXT_ALIGN_LEFT, 0, BLACK);
        return;
    }

    // One field per column, cut at the tab characters; fields past the last column are not drawn.
    std::string::size_type start = 0;
    // The start may equal the length: a text ending in a tab still has an empty last field, and
    // substr accepts that position.
    for (int column = 0; column < LISTMAXTABS && start <= text.size(); ++column)
    {
        std::string::size_type tab = text.find('\t', start);
        std::string field = text.substr(start, tab == std::string::npos ? std::string::npos : tab - start);
        Math::Point at = pos;
        // The anchor depends on the alignment. For a column of width 0.2 starting at 0.1, it is
        // 0.1 for left, 0.2 for centre and 0.3 for right.
        if (m_justifs[column] == Gfx::TEXT_ALIGN_RIGHT)
            at.x += m_tabs[column];
        else if (m_justifs[column] == Gfx::TEXT_ALIGN_CENTER)
            at.x += m_tabs[column] / 2.0f;
        engineText->DrawText(field, m_fontType, m_fontSize, at, m_tabs[column], m_justifs[column], 0, BLACK);
        pos.x += m_tabs[column];
        if (tab == std::string::npos)
            break;
        start = tab + 1;
    }
}

// Contents ---------------------------------------------------------------------------------------

void CList::UpdateButton()
{
    for (int i = 0; i < m_displayLine; ++i)
    {
        if (m_button[i] == nullptr)
            continue;
        const int line = m_firstLine + i;
        m_button[i]->SetState(STATE_CHECK, line == m_selectLine);
        m_button[i]->SetName(" ");   // the list draws the text itself
        // Rows past the last line are disabled. A line's own m_enable is not considered here but
        // in Draw.
        m_button[i]->SetState(STATE_ENABLE, line < m_totalLine && (m_state & STATE_ENABLE));
    }
}

void CList::UpdateScroll()
{
    if (m_scroll == nullptr)
        return;
    if (m_totalLine > m_displayLine)
    {
        const float hidden = static_cast<float>(m_totalLine - m_displayLine);
        m_scroll->SetVisibleRatio(std::min(1.0f, static_cast<float>(m_displayLine) / m_totalLine));
        m_scroll->SetVisibleValue(m_firstLine / hidden);
        m_scroll->SetArrowStep(std::max(0.0f, 1.0f / hidden));
    }
    else
    {
        m_scroll->SetVisibleRatio(1.0f);
        m_scroll->SetVisibleValue(0.0f);
        m_scroll->SetArrowStep(0.0f);
    }
}

void CList::MoveScroll()
{
    if (m_scroll == nullptr)
        return;
    const int hidden = m_totalLine - m_displayLine;
    // Half a step more makes it the nearest line.
    const float value = m_scroll->GetVisibleValue() + m_scroll->GetArrowStep() * 0.5f;
    m_firstLine = std::max(0, std::min(static_cast<int>(hidden * value), hidden));
}

void CList::Flush()
{
    // Only the counters are reset; texts, checks and enabled flags stay in their arrays, so a
    // refilled line keeps its old flags until they are set again.
    m_totalLine = 0;
    m_selectLine = -1;
    m_firstLine = 0;
    UpdateButton();
    UpdateScroll();
}

void CList::SetTotal(int total)
{
    // Lines are read up to the total when drawing: it never passes the room they have.
    m_totalLine = std::max(0, std::min(total, LISTMAXTOTAL));
}

int CList::GetTotal()
{
    return m_totalLine;
}

void CList::SetSelect(int i)
{
    if (m_selectCap)
    {
        // The line is stored as given, so -1 leaves no row checked.
        m_selectLine = i;
    }
    else
    {
        // The first visible line is read as an index of the rows when drawing: keep it inside.
        m_firstLine = std::max(0, std::min(i, m_totalLine - 1));
        UpdateScroll();
    }
    UpdateButton();
}

int CList::GetSelect()
{
    return m_selectCap ? m_selectLine : m_firstLine;
}

void CList::SetSelectCap(bool selectCap)
{
    m_selectCap = selectCap;
}

bool CList::GetSelectCap()
{
    return m_selectCap;
}

void CList::ShowSelect(bool fixed)
{
    if (fixed && m_selectLine >= m_firstLine && m_selectLine < m_firstLine + m_displayLine)
        return;

    // The selection ends up near the middle, or as low as the list allows.
    int sel = m_selectLine + m_displayLine / 2;
    if (sel >= m_totalLine)
        sel = m_totalLine - 1;
    m_firstLine = std::max(0, sel - m_displayLine + 1);

    UpdateButton();
    UpdateScroll();
}

void CList::SetBlink(bool blink)
{
    // Starting from zero makes the blinking begin with its dark part.
    m_blinkTime = 0.0f;
    m_blink = blink;
    int row = 0;
    // The blinking may stop while the row is dark, so its check is put back; Draw then takes over
    // the enabled state.
    if (!blink && SelectedRowBlinks(row))
        m_button[row]->SetState(STATE_CHECK);
}

bool CList::GetBlink()
{
    return m_blink;
}

void CList::SetItemName(int i, const char* name)
{
    if (i < 0 || i >= LISTMAXTOTAL)
        return;
    if (i >= m_totalLine)
        m_totalLine = i + 1;
    if (name == nullptr || name[0] == 0)
        m_text[i] = " ";
    else
        m_text[i] = StrUtils::Utf8Truncate(name, LISTLINE_MAX);
    UpdateButton();
    UpdateScroll();
}

const char* CList::GetItemName(int i)
{
    if (i < 0 || i >= m_totalLine)
        return nullptr;
    // The pointer refers to the stored string and must not be kept across a new SetItemName for
    // that line.
    return m_text[i].c_str();
}

void CList::SetCheck(int i, bool check)
{
    // The line must already exist, through SetItemName or SetTotal; otherwise the call has no
    // effect.
    if (i >= 0 && i < m_totalLine)
        m_check[i] = check;
}

bool CList::GetCheck(int i)
{
    return i >= 0 && i < m_totalLine && m_check[i];
}

void CList::SetEnable(int i, bool enable)
{
    if (i >= 0 && i < m_totalLine)
        m_enable[i] = enable;
}

bool CList::GetEnable(int i)
{
    return i >= 0 && i < m_totalLine && m_enable[i];
}

void CList::SetTabs(int i, float width, Gfx::TextAlign align)
{
    if (i < 0 || i >= LISTMAXTABS)
        return;
    // A width other than zero for column 0 switches the whole list to drawing in columns.
    m_tabs[i] = width;
    m_justifs[i] = align;
}

float CList::GetTabs(int i)
{
    if (i < 0 || i >= LISTMAXTABS)
        return 0.0f;
    return m_tabs[i];
}

EventType CList::GetEventMsgButton(int i)
{
    // The index counts visible rows from the top, not lines, and the answer holds only until
    // MoveAdjust rebuilds the rows.
    if (i < 0 || i >= m_displayLine || m_button[i] == nullptr)
        return EVENT_NULL;
    return m_eventButton[i];
}

EventType CList::GetEventMsgScroll()
{
    return m_scroll != nullptr ? m_eventScroll : EVENT_NULL;
}

} // namespace Ui
