// The window.
#include "ui/window.h"

#include "common/restext.h"
#include "ui/button.h"
#include "ui/check.h"
#include "ui/color.h"
#include "ui/compass.h"
#include "ui/edit.h"
#include "ui/editvalue.h"
#include "ui/gauge.h"
#include "ui/group.h"
#include "ui/image.h"
#include "ui/key.h"
#include "ui/label.h"
#include "ui/list.h"
#include "ui/map.h"
#include "ui/scroll.h"
#include "ui/shortcut.h"
#include "ui/slider.h"
#include "ui/target.h"

#include <algorithm>

namespace Ui
{

namespace
{

const Gfx::Color WHITE(1.0f, 1.0f, 1.0f, 1.0f);

//! The title bar lies this far inside the window's top, left and right
const float TITLE_MARGIN = 0.01f;
//! Borders that resize: how far into the window a border counts, and the thinner band along
//! the edge where only the border does (elsewhere the title bar or the body win)
const float BORDER_X = 0.03f;
const float BORDER_Y = 0.02f;
const float EDGE_X = 0.015f;
const float EDGE_Y = 0.01f;

// Bits, so a corner is the sum of two borders: left and bottom give 3. BORDER_TITLE has every bit
// set, so it must be compared with == before any bit is tested.
enum BorderBit
{
    BORDER_LEFT = 1,
    BORDER_BOTTOM = 2,
    BORDER_RIGHT = 4,
    BORDER_TOP = 8,
    BORDER_TITLE = -1,   // the whole window moves
};

//! Interface texts of the title buttons' tooltips
const int TEXT_MAXIMIZE = 3;
const int TEXT_MINIMIZE = 4;
const int TEXT_NORMAL_SIZE = 5;
const int TEXT_CLOSE = 6;

//! Icons of the title buttons
const int ICON_MINIMIZE = 51;
const int ICON_MAXIMIZE = 52;
const int ICON_NORMAL_SIZE = 54;
const int ICON_CLOSE = 11;

std::string InterfaceText(int num)
{
    std::string text;
    GetResource(RESTEXT_TEXT, num, text);
    return text;
}

// Chooses the form of DrawIcon that DrawVertex calls.
enum class Piece
{
    NONE,
    STRIP,       //!< a three-part strip, ex 0.03125
    NINE_SLICE,  //!< a frame with corners
};

//! One frame style of DrawVertex
struct FrameStyle
{
    // The texture may be null only where piece is NONE, because DrawVertex leaves such rows before
    // using it.
    const char* texture;
    int renderState;
    Piece piece;
    float u1, v1, u2, v2;
    float cornerX, cornerY, ex;   // nine-slices only
};

const int DEF = Gfx::ENGINE_STATE_DEFAULT;
const int BLACK_CLEAR = Gfx::ENGINE_STATE_TEX_BLACK_CLEAR;
const int WHITE_CLEAR = Gfx::ENGINE_STATE_TEX_WHITE_CLEAR;

//! Styles 0 to 14; style 4 is the decorated full-screen frame, 10 an invisible one
const FrameStyle FRAME_STYLES[] = {
    { "button2.png", WHITE_CLEAR, Piece::NINE_SLICE, 0.251953125f, 0.251953125f, 0.498046875f, 0.498046875f, 0.021875f, 0.029166667f, 0.03125f },
    { "button1.png", DEF, Piece::STRIP, 0.501953125f, 0.001953125f, 0.873046875f, 0.060546875f, 0, 0, 0 },
    { "button1.png", DEF, Piece::STRIP, 0.501953125f, 0.064453125f, 0.873046875f, 0.123046875f, 0, 0, 0 },
    { "button2.png", BLACK_CLEAR, Piece::STRIP, 0.001953125f, 0.251953125f, 0.248046875f, 0.498046875f, 0, 0, 0 },
    { nullptr, 0, Piece::NONE, 0, 0, 0, 0, 0, 0, 0 },
    { "button2.png", BLACK_CLEAR, Piece::STRIP, 0.251953125f, 0.626953125f, 0.623046875f, 0.685546875f, 0, 0, 0 },
    { "button2.png", BLACK_CLEAR, Piece::STRIP, 0.251953125f, 0.689453125f, 0.623046875f, 0.748046875f, 0, 0, 0 },
    { "button2.png", BLACK_CLEAR, Piece::STRIP, 0.251953125f, 0.751953125f, 0.623046875f, 0.810546875f, 0, 0, 0 },
    { "button1.png", DEF, Piece::NINE_SLICE, 0.001953125f, 0.001953125f, 0.123046875f, 0.123046875f, 0.021875f, 0.029166667f, 0.03125f },
    { "button2.png", DEF, Piece::NINE_SLICE, 0.126953125f, 0.126953125f, 0.248046875f, 0.248046875f, 0.021875f, 0.029166667f, 0.03125f },
    { nullptr, 0, Piece::NONE, 0, 0, 0, 0, 0, 0, 0 },
    { "button2.png", BLACK_CLEAR, Piece::STRIP, 0.251953125f, 0.876953125f, 0.623046875f, 0.935546875f, 0, 0, 0 },
    { "button1.png", DEF, Piece::NINE_SLICE, 0.501953125f, 0.501953125f, 0.623046875f, 0.623046875f, 0.009375f, 0.0125f, 0.01953125f },
    { "button1.png", DEF, Piece::NINE_SLICE, 0.751953125f, 0.501953125f, 0.873046875f, 0.623046875f, 0.009375f, 0.0125f, 0.01953125f },
    { "button1.png", DEF, Piece::NINE_SLICE, 0.626953125f, 0.501953125f, 0.748046875f, 0.623046875f, 0.009375f, 0.0125f, 0.01953125f },
};
const int FRAME_STYLE_COUNT = sizeof(FRAME_STYLES) / sizeof(FRAME_STYLES[0]);
// Styles are row indexes, so a row added or removed in the middle would shift the styles after it.
static_assert(sizeof(FRAME_STYLES) / sizeof(FRAME_STYLES[0]) == 15, "a row per frame style 0 to 14");
// Its table row is only a placeholder: DrawVertex turns to DrawFullScreenFrame before reading the
// table.
const int FULL_SCREEN_STYLE = 4;
const int ENABLED_TITLE_STYLE = 2;
const int DISABLED_TITLE_STYLE = 9;

//! The hatched band's texture area: its tiles keep these proportions on screen
const float HACH_U1 = 0.251953125f, HACH_V1 = 0.814453125f;
const float HACH_U2 = 0.564453125f, HACH_V2 = 0.873046875f;

} // namespace

CWindow::CWindow() = default;

CWindow::~CWindow()
{
    Flush();
}

// Makes no title buttons; these come with SetName.
bool CWindow::Create(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CControl::Create(pos, dim, icon, eventType);
}

// Children -------------------------------------------------------------------------------------

CButton* CWindow::CreateButton(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    // Like the other methods that create children, names the class and leaves the work to
    // CreateChild. Callers must be ready for null, as CreateLabel is.
    return CreateChild<CButton>(pos, dim, icon, eventType);
}

CColor* CWindow::CreateColor(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateChild<CColor>(pos, dim, icon, eventType);
}

CCheck* CWindow::CreateCheck(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateChild<CCheck>(pos, dim, icon, eventType);
}

CKey* CWindow::CreateKey(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateChild<CKey>(pos, dim, icon, eventType);
}

CGroup* CWindow::CreateGroup(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateChild<CGroup>(pos, dim, icon, eventType);
}

CImage* CWindow::CreateImage(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateChild<CImage>(pos, dim, icon, eventType);
}

CLabel* CWindow::CreateLabel(Math::Point pos, Math::Point dim, int icon, EventType eventType, std::string name)
{
    CLabel* label = CreateChild<CLabel>(pos, dim, icon, eventType);
    // The label shows the name up to the first backslash: of "Speed\abc" it keeps "Speed". Without
    // one, find gives npos and substr keeps the whole name.
    if (label != nullptr)
        label->SetName(name.substr(0, name.find('\\')), false);
    return label;
}

CEditValue* CWindow::CreateEditValue(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateChild<CEditValue>(pos, dim, icon, eventType);
}

CScroll* CWindow::CreateScroll(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateChild<CScroll>(pos, dim, icon, eventType);
}

CSlider* CWindow::CreateSlider(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateChild<CSlider>(pos, dim, icon, eventType);
}

CList* CWindow::CreateList(Math::Point pos, Math::Point dim, int icon, EventType eventType, float expand)
{
    return CreateChild<CList>(pos, dim, icon, eventType, expand);
}

CMap* CWindow::CreateMap(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateChild<CMap>(pos, dim, icon, eventType);
}

CGauge* CWindow::CreateGauge(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateChild<CGauge>(pos, dim, icon, eventType);
}

bool CWindow::DeleteControl(EventType eventType)
{
    return m_table.Delete(eventType);
}

CControl* CWindow::SearchControl(EventType eventType)
{
    return m_table.Search(eventType);
}

CControl* CWindow::GetControl(int slot)
{
    // A slot outside the table gives null, the same answer as an empty slot.
    return slot >= 0 && slot < MAXCONTROL ? m_table[slot] : nullptr;
}

// Removes the title buttons along with the children; SetName builds them again.
void CWindow::Flush()
{
    m_table.Flush();
    m_buttonReduce.reset();
    m_buttonFull.reset();
    m_buttonClose.reset();
}

// Title, geometry and flags -----------------------------------------------------------------------

float CWindow::TitleHeight()
{
    // Draw repeats this factor of 1.2 for the title strip, so both must change together or the
    // buttons and the drag area no longer match what is drawn.
    return m_engine->GetText()->GetHeight(m_fontType, m_fontSize) * 1.2f;
}

// Rebuilds the title buttons from m_redim and m_closable as they are now, so both flags have to be
// set before the name. An empty name leaves the window without title buttons.
void CWindow::SetName(std::string name, bool withTooltip)
{
    CControl::SetName(name, withTooltip);

    m_buttonReduce.reset();
    m_buttonFull.reset();
    m_buttonClose.reset();

    if (!m_name.empty())
    {
        // The rectangle and icon given here are placeholders, replaced by MoveAdjust and
        // AdjustButtons below.
        auto titleButton = [this]() {
            std::unique_ptr<CButton> button(new CButton());
            button->Create(m_pos, m_dim, 0, EVENT_NULL);
            return button;
        };
        if (m_redim)
        {
            m_buttonReduce = titleButton();
            m_buttonFull = titleButton();
        }
        if (m_closable)
            m_buttonClose = titleButton();
    }

    AdjustButtons();
    MoveAdjust();
}

void CWindow::SetPos(Math::Point pos)
{
    CControl::SetPos(pos);
    MoveAdjust();
}

// Clamps each axis by itself: with a least width of 0.49, a request for 0.3 gives 0.49. The
// maximum is applied last and wins if the two limits contradict each other.
void CWindow::SetDim(Math::Point dim)
{
    dim.x = std::min(std::max(dim.x, m_minDim.x), m_maxDim.x);
    dim.y = std::min(std::max(dim.y, m_minDim.y), m_maxDim.y);
    CControl::SetDim(dim);
    MoveAdjust();
}

// Lays the title buttons out from the right: close, full size, reduce, each 0.75 of the title
// height wide. With a height of 0.04 they start 0.03, 0.06 and 0.09 left of the title's right end.
void CWindow::MoveAdjust()
{
    const float h = TitleHeight();
    const float right = m_pos.x + m_dim.x - TITLE_MARGIN;
    const Math::Point dim(h * 0.75f, h);
    const float y = m_pos.y + m_dim.y - TITLE_MARGIN - h;
    // Zero without a close button, which moves the other two into its place.
    const float closeWidth = m_buttonClose != nullptr ? h * 0.75f : 0.0f;

    if (m_buttonClose != nullptr)
    {
        m_buttonClose->SetPos(Math::Point(right - h * 0.75f, y));
        m_buttonClose->SetDim(dim);
    }
    if (m_buttonFull != nullptr)
    {
        m_buttonFull->SetPos(Math::Point(right - h * 0.75f - closeWidth, y));
        m_buttonFull->SetDim(dim);
    }
    // The reduce button's place assumes a full-size button beside it.
    if (m_buttonReduce != nullptr)
    {
        m_buttonReduce->SetPos(Math::Point(right - h * 1.5f - closeWidth, y));
        m_buttonReduce->SetDim(dim);
    }
}

// A button shows what a click leads to: once the window is maximized or minimized, the button for
// that state offers the normal size.
void CWindow::AdjustButtons()
{
    if (m_buttonFull != nullptr)
    {
        m_buttonFull->SetIcon(m_maximized ? ICON_NORMAL_SIZE : ICON_MAXIMIZE);
        m_buttonFull->SetTooltip(InterfaceText(m_maximized ? TEXT_NORMAL_SIZE : TEXT_MAXIMIZE));
    }
    if (m_buttonReduce != nullptr)
    {
        m_buttonReduce->SetIcon(m_minimized ? ICON_NORMAL_SIZE : ICON_MINIMIZE);
        m_buttonReduce->SetTooltip(InterfaceText(m_minimized ? TEXT_NORMAL_SIZE : TEXT_MINIMIZE));
    }
    if (m_buttonClose != nullptr)
    {
        m_buttonClose->SetIcon(ICON_CLOSE);
        m_buttonClose->SetTooltip(InterfaceText(TEXT_CLOSE));
    }
}

// Does not touch the present size; the limit counts at the next SetDim and while a border is
// dragged.
void CWindow::SetMinDim(Math::Point dim)
{
    m_minDim = dim;
}

// Applied by SetDim, so the present size stays until then.
void CWindow::SetMaxDim(Math::Point dim)
{
    m_maxDim = dim;
}

Math::Point CWindow::GetMinDim()
{
    return m_minDim;
}

Math::Point CWindow::GetMaxDim()
{
    return m_maxDim;
}

// Governs resizing by the borders as well as moving, since EventProcess tests it before asking
// BorderDetect. A window without a name can do neither.
void CWindow::SetMovable(bool movable)
{
    m_movable = movable;
}

bool CWindow::GetMovable()
{
    return m_movable;
}

// Decides on the reduce and full-size buttons and the room Draw keeps for them, not on dragging
// the borders. The buttons follow at the next SetName.
void CWindow::SetRedim(bool redim)
{
    m_redim = redim;
}

bool CWindow::GetRedim()
{
    return m_redim;
}

// Takes effect on the button at the next SetName, whereas Draw reads the flag directly.
void CWindow::SetClosable(bool closable)
{
    m_closable = closable;
}

bool CWindow::GetClosable()
{
    return m_closable;
}

// A fixed window has no borders and no title bar for BorderDetect, so it can be neither moved nor
// resized.
void CWindow::SetFixed(bool fixed)
{
    m_fixed = fixed;
}

bool CWindow::GetFixed()
{
    return m_fixed;
}

// With this set, a left press on the window is kept from whatever lies behind it. Dragging depends
// on it too, because a drag starts in the same branch.
void CWindow::SetTrashEvent(bool trash)
{
    m_trashEvent = trash;
}

bool CWindow::GetTrashEvent()
{
    return m_trashEvent;
}

// Changes the flag and the button, not the rectangle, which is left to the owner. BorderDetect
// finds no borders while it is set.
void CWindow::SetMaximized(bool maximized)
{
    m_maximized = maximized;
    AdjustButtons();
}

bool CWindow::GetMaximized()
{
    return m_maximized;
}

// Like SetMaximized, leaves the size to the owner and stops dragging.
void CWindow::SetMinimized(bool minimized)
{
    m_minimized = minimized;
    AdjustButtons();
}

bool CWindow::GetMinimized()
{
    return m_minimized;
}

EventType CWindow::GetEventTypeReduce()
{
    return m_buttonReduce != nullptr ? m_buttonReduce->GetEventType() : EVENT_NULL;
}

EventType CWindow::GetEventTypeFull()
{
    return m_buttonFull != nullptr ? m_buttonFull->GetEventType() : EVENT_NULL;
}

// The owner recognises a click on the title button by comparing this with the type of an incoming
// event, as CStudio does.
EventType CWindow::GetEventTypeClose()
{
    return m_buttonClose != nullptr ? m_buttonClose->GetEventType() : EVENT_NULL;
}

// Asks children before title buttons and those before the window itself. A child may answer true
// with an empty text, as CTarget does, which ends the search with no tooltip.
bool CWindow::GetTooltip(Math::Point pos, std::string& text)
{
    for (int i = MAXCONTROL - 1; i >= 0; --i)
    {
        if (m_table[i] != nullptr && m_table[i]->GetTooltip(pos, text))
            return true;
    }
    for (CButton* button : { m_buttonClose.get(), m_buttonFull.get(), m_buttonReduce.get() })
    {
        if (button != nullptr && button->GetTooltip(pos, text))
            return true;
    }
    // Over the window nothing behind it shows its tooltip, even when the window has none.
    if (Detect(pos))
    {
        text = m_tooltip;
        return true;
    }
    return false;
}

// Events ---------------------------------------------------------------------------------------

int CWindow::BorderDetect(Math::Point pos)
{
    // The point is not checked against the window here, so callers call Detect first; otherwise a
    // point far to the left would count as the left border.
    if (m_maximized || m_minimized || m_fixed)
        return 0;

    const float left = m_pos.x, right = m_pos.x + m_dim.x;
    const float bottom = m_pos.y, top = m_pos.y + m_dim.y;

    int flags = 0;
    if (pos.x < left + BORDER_X)
        flags |= BORDER_LEFT;
    if (pos.y < bottom + BORDER_Y)
        flags |= BORDER_BOTTOM;
    if (pos.x > right - BORDER_X)
        flags |= BORDER_RIGHT;
    if (pos.y > top - BORDER_Y)
        flags |= BORDER_TOP;

    // On this thin band the wider border bands also count, which makes corners easier to hit. A
    // point 0.01 from the left and 0.018 above the bottom gives left and bottom; one 0.02 from the
    // left at mid-height is off the band and gives no border.
    const bool onEdge = pos.x < left + EDGE_X || pos.x > right - EDGE_X || pos.y < bottom + EDGE_Y || pos.y > top - EDGE_Y;
    if (onEdge && flags != 0)
        return flags;

    // The title bar moves the window, left of the room for three title buttons, whatever their number
    const float h = TitleHeight();
    // 2.25 is three buttons of 0.75 title heights each.
    if (pos.x < right - TITLE_MARGIN - h * 2.25f && pos.y >= top - TITLE_MARGIN - h)
        return BORDER_TITLE;
    return 0;
}

// Works in stages: cursor, children, start of a drag, drag, release. False means the event was
// used up, by a child or by a press on the window.
bool CWindow::EventProcess(const Event& event)
{
    if (event.type == EVENT_MOUSE_MOVE)
    {
        // During a drag the cursor keeps the shape it had at the press, even when the pointer runs
        // ahead of the border.
        if (m_capture)
        {
            m_engine->SetMouseType(m_pressMouse);
        }
        else
        {
            m_pressMouse = Gfx::ENGINE_MOUSE_NORM;
            if (!m_name.empty() && m_movable && Detect(event.mousePos))
            {
                const int flags = BorderDetect(event.mousePos);
                auto both = [flags](int a, int b) { return (flags & a) && (flags & b); };
                // The order matters: the title value would pass every bit test, and a corner would
                // pass as a single border.
                if (flags == BORDER_TITLE)
                    m_pressMouse = Gfx::ENGINE_MOUSE_MOVE;
                else if (both(BORDER_LEFT, BORDER_TOP) || both(BORDER_BOTTOM, BORDER_RIGHT))
                    m_pressMouse = Gfx::ENGINE_MOUSE_MOVEI;
                else if (both(BORDER_LEFT, BORDER_BOTTOM) || both(BORDER_RIGHT, BORDER_TOP))
                    m_pressMouse = Gfx::ENGINE_MOUSE_MOVED;
                else if (flags & (BORDER_LEFT | BORDER_RIGHT))
                    m_pressMouse = Gfx::ENGINE_MOUSE_MOVEH;
                else if (flags & (BORDER_BOTTOM | BORDER_TOP))
                    m_pressMouse = Gfx::ENGINE_MOUSE_MOVEV;
                // Set before the children get the event, so a child under the pointer can still
                // choose another cursor.
                if (m_pressMouse != Gfx::ENGINE_MOUSE_NORM)
                    m_engine->SetMouseType(m_pressMouse);
            }
        }
    }

    // While the window is dragged, its children and title buttons receive no events at all, so the
    // pointer passing over them triggers nothing.
    if (!m_capture)
    {
        // The children each test their own state; the top slot first.
        for (int i = MAXCONTROL - 1; i >= 0; --i)
        {
            // A child that uses the event up also keeps the window from starting a drag with it.
            if (m_table[i] != nullptr && !m_table[i]->EventProcess(event))
                return false;
        }
        for (CButton* button : { m_buttonReduce.get(), m_buttonFull.get(), m_buttonClose.get() })
        {
            // The answer is dropped, so a press on a title button still reaches the window's own
            // test below.
            if (button != nullptr)
                button->EventProcess(event);
        }
    }

    if (m_trashEvent && event.type == EVENT_MOUSE_BUTTON_DOWN)
    {
        // Other mouse buttons pass through to what lies behind the window.
        if (event.mouseButton.button != MOUSE_BUTTON_LEFT)
            return true;
        if (Detect(event.mousePos))
        {
            if (!m_name.empty() && m_movable)
            {
                const int flags = BorderDetect(event.mousePos);
                if (flags != 0)
                {
                    // Fixed for the whole drag: the borders caught at the press go on following,
                    // wherever the pointer goes.
                    m_pressFlags = flags;
                    m_pressPos = event.mousePos;
                    m_capture = true;
                }
            }
            // Reached for any left press over the window, also where no drag begins.
            return false;
        }
    }

    if (event.type == EVENT_MOUSE_MOVE && m_capture)
    {
        // A copy, since the limits below may hold it back from the real pointer position.
        Math::Point pos = event.mousePos;
        if (m_pressFlags == BORDER_TITLE)
        {
            m_pos.x += pos.x - m_pressPos.x;
            m_pos.y += pos.y - m_pressPos.y;
        }
        else
        {
            // Each border follows the pointer until the window reaches its smallest size.
            if (m_pressFlags & BORDER_LEFT)
            {
                // The left border moves position and width together, so the right one stays put.
                // Caught at 0.2 with width 0.6 and minimum 0.49, it stops at 0.31: the position
                // grows by 0.11 and the width falls to 0.49.
                pos.x = std::min(pos.x, m_pressPos.x + m_dim.x - m_minDim.x);
                m_pos.x += pos.x - m_pressPos.x;
                m_dim.x -= pos.x - m_pressPos.x;
            }
            if (m_pressFlags & BORDER_BOTTOM)
            {
                pos.y = std::min(pos.y, m_pressPos.y + m_dim.y - m_minDim.y);
                m_pos.y += pos.y - m_pressPos.y;
                m_dim.y -= pos.y - m_pressPos.y;
            }
            if (m_pressFlags & BORDER_RIGHT)
            {
                // Only the width changes, as the position is the left edge. Caught at 0.8 with
                // width 0.6 and minimum 0.49, the border stops at 0.69.
                pos.x = std::max(pos.x, m_pressPos.x - m_dim.x + m_minDim.x);
                m_dim.x += pos.x - m_pressPos.x;
            }
            if (m_pressFlags & BORDER_TOP)
            {
                pos.y = std::max(pos.y, m_pressPos.y - m_dim.y + m_minDim.y);
                m_dim.y += pos.y - m_pressPos.y;
            }
        }
        // Keeps the limited point, not the pointer's. Otherwise a pointer that went past the
        // smallest size would widen the window as soon as it turned back, long before reaching the
        // border again.
        m_pressPos = pos;
        AdjustButtons();
        // The owner lays the children out again and places the window.
        PostAs(event, m_eventType);
    }

    // The release is not used up, so controls after this window still see it.
    if (event.type == EVENT_MOUSE_BUTTON_UP && event.mouseButton.button == MOUSE_BUTTON_LEFT && m_capture)
        m_capture = false;

    return true;
}

// Drawing --------------------------------------------------------------------------------------

void CWindow::Draw()
{
    // Returns before the children too, so hiding the window hides them whatever their own state.
    if ((m_state & STATE_VISIBLE) == 0)
        return;

    if (m_state & STATE_SHADOW)
        DrawShadow(m_pos, m_dim);

    // A window's icon number is its frame style.
    DrawVertex(m_pos, m_dim, m_icon);

    if (!m_name.empty())
    {
        Gfx::CText* text = m_engine->GetText();
        const float h0 = text->GetHeight(m_fontType, m_fontSize);
        const float h = h0 * 1.2f;
        const float top = m_pos.y + m_dim.y;

        DrawShadow(Math::Point(m_pos.x + TITLE_MARGIN, top - TITLE_MARGIN - h),
                   Math::Point(m_dim.x - TITLE_MARGIN * 2.0f, h));

        // Shortens the title strip to leave room for the buttons: two of 0.75 h for m_redim, one
        // for m_closable. With h 0.04 and a window 0.6 wide, 0.51 remains when both are set.
        float width = m_dim.x;
        if (m_redim)
            width -= h * 1.5f;
        if (m_closable)
            width -= h * 0.75f;
        const bool enabled = (m_state & STATE_ENABLE) != 0;
        DrawVertex(Math::Point(m_pos.x + TITLE_MARGIN, top - TITLE_MARGIN - h),
                   Math::Point(width - TITLE_MARGIN * 2.0f, h), enabled ? ENABLED_TITLE_STYLE : DISABLED_TITLE_STYLE);

        if (enabled)
        {
            // Shares out what the text leaves, less four gaps of 0.015. With width 0.6 and a text
            // of 0.2, each band is 0.17 long. A title too long for its strip gives a negative
            // length, which DrawHach skips.
            const float band = (width - text->GetStringWidth(m_name, m_fontType, m_fontSize) - 0.06f) / 2.0f;
            const float y = top - TITLE_MARGIN - h0;
            DrawHach(Math::Point(m_pos.x + 0.015f, y), Math::Point(band, h0 * 0.8f));
            DrawHach(Math::Point(m_pos.x + width - 0.015f - band, y), Math::Point(band, h0 * 0.8f));
        }

        // Centred on the shortened strip rather than on the window, so the text stays midway
        // between the two bands.
        text->DrawText(m_name, m_fontType, m_fontSize, Math::Point(m_pos.x + width / 2.0f, top - TITLE_MARGIN - h0 * 1.1f),
                       width, Gfx::TEXT_ALIGN_CENTER, 0, Gfx::Color(0.0f, 0.0f, 0.0f, 1.0f));

        for (CButton* button : { m_buttonReduce.get(), m_buttonFull.get(), m_buttonClose.get() })
        {
            if (button != nullptr)
                button->Draw();
        }
    }

    // Upward, so higher slots are drawn over lower ones; EventProcess and GetTooltip go downward
    // to ask the topmost child first.
    for (int i = 0; i < MAXCONTROL; ++i)
    {
        if (m_table[i] != nullptr)
            m_table[i]->Draw();
    }
}

void CWindow::DrawHach(Math::Point pos, Math::Point dim)
{
    // A band without height or width has no tile to lay: a font that failed to load gives
    // titles no height.
    const float tile = dim.y * (HACH_U2 - HACH_U1) / (HACH_V2 - HACH_V1);
    // The test also protects the loop below, which would never advance with a tile of zero width.
    if (tile <= 0.0f || dim.x <= 0.0f)
        return;

    m_engine->SetTexture("button2.png");
    m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, WHITE);

    const Math::Point uv1(HACH_U1, HACH_V1);
    const float end = pos.x + dim.x;
    float x = pos.x;
    // Lays whole tiles as long as they fit. A band 0.03 high has tiles 0.16 wide, so a length of
    // 0.2 takes one and leaves 0.04.
    while (x + tile <= end)
    {
        DrawIcon(Math::Point(x, pos.y), Math::Point(tile, dim.y), uv1, Math::Point(HACH_U2, HACH_V2));
        x += tile;
    }
    const float rest = end - x;
    if (rest > 0.0f)
    {
        // Cuts the texture in the same proportion as the tile, so the hatching is not squeezed:
        // for 0.04 of 0.16 it shows the left quarter.
        DrawIcon(Math::Point(x, pos.y), Math::Point(rest, dim.y), uv1,
                 Math::Point(HACH_U1 + (HACH_U2 - HACH_U1) * rest / tile, HACH_V2));
    }
}

void CWindow::DrawVertex(Math::Point pos, Math::Point dim, int style)
{
    // Tested before the table, where this style's row would draw nothing.
    if (style == FULL_SCREEN_STYLE)
    {
        DrawFullScreenFrame(pos, dim);
        return;
    }
    // The range is checked before the row is read; an unknown style draws no frame.
    if (style < 0 || style >= FRAME_STYLE_COUNT || FRAME_STYLES[style].piece == Piece::NONE)
        return;

    const FrameStyle& s = FRAME_STYLES[style];
    m_engine->SetTexture(s.texture);
    m_engine->SetState(s.renderState, WHITE);
    const Math::Point uv1(s.u1, s.v1), uv2(s.u2, s.v2);
    if (s.piece == Piece::NINE_SLICE)
        DrawIcon(pos, dim, uv1, uv2, Math::Point(s.cornerX, s.cornerY), s.ex);
    else
        DrawIcon(pos, dim, uv1, uv2, 0.03125f);
}

// Draws its layers from back to front, each over the one before, so their order must stay. All but
// the last reach beyond the given rectangle.
void CWindow::DrawFullScreenFrame(Math::Point p, Math::Point d)
{
    const Math::Point corner(0.021875f, 0.029166667f);

    m_engine->SetTexture("human.png");
    m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, WHITE);
    DrawIcon(Math::Point(p.x - 0.078125f, p.y - 0.0625f), Math::Point(d.x + 0.15625f, d.y + 0.125f),
             Math::Point(0.548828125f, 0.126953125f), Math::Point(0.708984375f, 0.248046875f));

    m_engine->SetTexture("button2.png");
    m_engine->SetState(Gfx::ENGINE_STATE_TEX_WHITE_CLEAR, WHITE);
    // Lies off centre: it reaches 0.078125 past the right side but 0.046875 past the left, and
    // further below than above.
    DrawIcon(Math::Point(p.x - 0.046875f, p.y - 0.083333334f), Math::Point(d.x + 0.125f, d.y + 0.125f),
             Math::Point(0.751953125f, 0.126953125f), Math::Point(0.873046875f, 0.248046875f),
             Math::Point(0.046875f, 0.0625f), 0.01953125f);

    m_engine->SetTexture("button1.png");
    m_engine->SetState(Gfx::ENGINE_STATE_DEFAULT, WHITE);
    DrawIcon(Math::Point(p.x - 0.046875f, p.y - 0.041666666f), Math::Point(d.x + 0.09375f, d.y + 0.083333332f),
             Math::Point(0.251953125f, 0.001953125f), Math::Point(0.373046875f, 0.123046875f), corner, 0.03125f);
    DrawIcon(Math::Point(p.x - 0.015625f, p.y - 0.020833332f), Math::Point(d.x + 0.03125f, d.y + 0.041666664f),
             Math::Point(0.376953125f, 0.001953125f), Math::Point(0.498046875f, 0.123046875f), corner, 0.03125f);

    m_engine->SetTexture("button3.png");
    // Covers exactly the given rectangle, on top of the larger layers.
    DrawIcon(p, d, Math::Point(0.001953125f, 0.876953125f), Math::Point(0.123046875f, 0.998046875f));

    // Vents and lamps at fixed places of the screen, whatever the window's
    m_engine->SetTexture("button2.png");
    const Math::Point vent(0.0390625f, 0.022916667f);
    for (float x : { 0.03125f, 0.9296875f })
    {
        for (int k = 0; k < 5; ++k)
        {
            // One starts low and climbs, the other starts high and descends, so each column has a
            // group of five at either end and a gap in the middle.
            for (float y : { 0.14583333f + k * 0.03125f, 0.83125f - k * 0.03125f })
            {
                DrawIcon(Math::Point(x, y), vent, Math::Point(0.876953125f, 0.876953125f),
                         Math::Point(0.970703125f, 0.916015625f));
            }
        }
    }
    const Math::Point lamp(0.015625f, 0.020833334f);
    const struct
    {
        // The height comes first in each row's initialiser, then the left position.
        float y, x;
        int count;
    } rows[] = { { 0.8958333f, 0.834375f, 3 }, { 0.8708333f, 0.825f, 4 }, { 0.8458333f, 0.834375f, 3 } };
    for (const auto& row : rows)
    {
        for (int k = 0; k < row.count; ++k)
        {
            // Lamps are 0.01875 apart, and the row of four starts half that, 0.009375, further
            // left, which staggers it against the rows of three.
            DrawIcon(Math::Point(row.x + k * 0.01875f, row.y), lamp, Math::Point(0.814453125f, 0.876953125f),
                     Math::Point(0.873046875f, 0.935546875f));
        }
    }
}

// The text editor ------------------------------------------------------------------------------

CEdit* CWindow::CreateEdit(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateChild<CEdit>(pos, dim, icon, eventType);
}

// The in-game displays --------------------------------------------------------------------------

CCompass* CWindow::CreateCompass(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateChild<CCompass>(pos, dim, icon, eventType);
}

CShortcut* CWindow::CreateShortcut(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateChild<CShortcut>(pos, dim, icon, eventType);
}

CTarget* CWindow::CreateTarget(Math::Point pos, Math::Point dim, int icon, EventType eventType)
{
    return CreateChild<CTarget>(pos, dim, icon, eventType);
}

} // namespace Ui
