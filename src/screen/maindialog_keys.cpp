// The main dialog's key bindings page: six rows of key controls at a time, each the keys of
// one input, scrolled over the 21 inputs the player may bind.
#include "screen/maindialog_parts.h"

#include "level/robotmain.h"
#include "ui/key.h"
#include "ui/scroll.h"

namespace Ui
{

namespace
{

//! The rows of the page: each row's key control and the input it binds. The inputs 20 to 22
//! have no use yet and no row.
const struct
{
    EventType control;
    InputSlot slot;
} KEY_ROWS[] = {
    { EVENT_INTERFACE_KLEFT, INPUT_SLOT_LEFT },       { EVENT_INTERFACE_KRIGHT, INPUT_SLOT_RIGHT },
    { EVENT_INTERFACE_KUP, INPUT_SLOT_UP },           { EVENT_INTERFACE_KDOWN, INPUT_SLOT_DOWN },
    { EVENT_INTERFACE_KGUP, INPUT_SLOT_GUP },         { EVENT_INTERFACE_KGDOWN, INPUT_SLOT_GDOWN },
    { EVENT_INTERFACE_KACTION, INPUT_SLOT_ACTION },   { EVENT_INTERFACE_KCAMERA, INPUT_SLOT_CAMERA },
    { EVENT_INTERFACE_KVISIT, INPUT_SLOT_VISIT },     { EVENT_INTERFACE_KNEXT, INPUT_SLOT_NEXT },
    { EVENT_INTERFACE_KHUMAN, INPUT_SLOT_HUMAN },     { EVENT_INTERFACE_KDESEL, INPUT_SLOT_DESEL },
    { EVENT_INTERFACE_KNEAR, INPUT_SLOT_NEAR },       { EVENT_INTERFACE_KAWAY, INPUT_SLOT_AWAY },
    { EVENT_INTERFACE_KHELP, INPUT_SLOT_HELP },       { EVENT_INTERFACE_KPROG, INPUT_SLOT_PROG },
    { EVENT_INTERFACE_KTESK, INPUT_SLOT_TESK },       { EVENT_INTERFACE_KSPEED10, INPUT_SLOT_SPEED10 },
    { EVENT_INTERFACE_KSPEED15, INPUT_SLOT_SPEED15 }, { EVENT_INTERFACE_KSPEED20, INPUT_SLOT_SPEED20 },
    { EVENT_INTERFACE_KQUIT, INPUT_SLOT_QUIT },
};
const int KEY_ROW_COUNT = sizeof(KEY_ROWS) / sizeof(KEY_ROWS[0]);
static_assert(KEY_ROW_COUNT == INPUT_SLOT_MAX - 3, "a row per input but the three kept free");

//! Rows shown at once; the scroll bar's whole travel moves the first one over the others
const int VISIBLE_ROWS = 6;
const int SCROLL_POSITIONS = KEY_ROW_COUNT - VISIBLE_ROWS;

//! Where the rows stand: the top one, each next one a row's height lower
const float ROW_X = 0.171875f;
const float ROW_TOP_Y = 0.5583333f;
const Math::Point ROW_DIM(0.625f, 1.0f / 24.0f);

} // namespace

void CMainDialog::UpdateKey()
{
    CWindow* window = PageWindow();
    CScroll* scroll = PageControl<CScroll>(EVENT_INTERFACE_KSCROLL);
    if (window == nullptr || scroll == nullptr)
        return;

    const int first = static_cast<int>(scroll->GetVisibleValue() * SCROLL_POSITIONS);
    for (const auto& row : KEY_ROWS)
        window->DeleteControl(row.control);

    for (int r = 0; r < VISIBLE_ROWS && first + r < KEY_ROW_COUNT; ++r)
    {
        const auto& row = KEY_ROWS[first + r];
        window->CreateKey(Math::Point(ROW_X, ROW_TOP_Y - r * ROW_DIM.y), ROW_DIM, -1, row.control);
        CKey* key = PageControl<CKey>(row.control);
        if (key == nullptr)
            return;  // the window is full: the rows made so far stay
        key->SetBinding(m_main->GetInputBinding(row.slot));
    }
}

void CMainDialog::ChangeKey(EventType event)
{
    if (PageWindow() == nullptr || PageControl<CScroll>(EVENT_INTERFACE_KSCROLL) == nullptr)
        return;
    for (const auto& row : KEY_ROWS)
    {
        if (row.control != event)
            continue;
        CKey* key = PageControl<CKey>(row.control);
        if (key == nullptr)
            return;
        m_main->SetInputBinding(row.slot, key->GetBinding());
    }
}

} // namespace Ui
