// The program editor's file dialog.
#include "screen/studiodialog.h"

#include "common/logger.h"
#include "common/misc.h"
#include "common/restext.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/text.h"
#include "level/robotmain.h"
#include "script/script.h"
#include "ui/button.h"
#include "ui/check.h"
#include "ui/edit.h"
#include "ui/interface.h"
#include "ui/label.h"
#include "ui/list.h"
#include "ui/window.h"

#include <boost/filesystem.hpp>

#include <algorithm>
#include <ctime>

namespace Ui
{

namespace
{

//! Interface texts: the titles (and action buttons) of both modes, the labels, the folder boxes
const int TEXT_OPEN = 150;
// The open and save texts each serve twice, as the window's title and as the name of its action
// button.
const int TEXT_SAVE = 151;
const int TEXT_NAME = 153;
const int TEXT_FOLDER = 154;
const int TEXT_PRIVATE = 155;
const int TEXT_PUBLIC = 156;
//! The window's frame styles, and its smallest size
const int ICON_OPEN = 14;
const int ICON_SAVE = 13;
// At this height the list still gets four lines, and at this width the name field takes 16
// characters (see AdjustDialog).
const Math::Point MIN_DIM(0.5f, 0.40208334f);
//! Characters of the name field a name is read from
const int NAME_MAX = 100;
//! The file list's lines: 18 pixels of the 480 high screen, and its frame
const float LIST_LINE = 18.0f / 480.0f;
// Added once to the height of the lines: four lines make 4 * 0.0375 + 0.01875 = 0.16875.
const float LIST_FRAME = 0.01875f;
//! Key codes that act in the dialog
const int KEY_RETURN = 13;
const int KEY_ESCAPE = 27;
//! The windows the dialog disables while it is up: everything below the modal one
const EventType FIRST_WINDOW = EVENT_WINDOW0;
// The dialog's own window, EVENT_WINDOW9, lies just past this range, so disabling the range leaves
// the dialog usable.
const EventType LAST_WINDOW = EVENT_WINDOW8;

std::string Resource(int number)
{
    std::string text;
    GetResource(RESTEXT_TEXT, number, text);
    return text;
}

//! The path as the label can show it: a long one loses its beginning to "..."
std::string FittedPath(CControl* label, const std::string& path)
{
    // The width is measured with the label's own font and size, so the result holds for the label
    // passed in and for its present width. After a resize the path has to be fitted again from the
    // full text.
    Gfx::CText* text = Gfx::CEngine::GetInstancePointer()->GetText();
    const float width = label->GetDim().x;
    auto fits = [&](const std::string& shown) {
        return text->GetStringWidth(shown, label->GetFontType(), label->GetFontSize()) <= width;
    };
    if (fits(path))
        return path;
    // The cut moves forward from the second byte, so the first text that fits is the one keeping
    // the longest end of the path. The end matters more to the player, as it names the folder
    // itself.
    for (std::size_t cut = 1; cut < path.size(); ++cut)
    {
        // In UTF-8 the bytes after the first of a character have the form 10xxxxxx. For the two
        // bytes C3 A9, a cut at A9 gives A9 & C0 = 80 and is passed over, so the label never gets
        // half a character.
        if ((static_cast<unsigned char>(path[cut]) & 0xC0) == 0x80)
            continue;  // inside a character
        const std::string shown = "..." + path.substr(cut);
        if (fits(shown))
            return shown;
    }
    // Reached when not even the last character fits beside the dots.
    return "...";
}

} // namespace

bool IsProgramFileName(const std::string& name)
{
    if (name.empty() || name == "." || name == "..")
        return false;
    // The bytes are taken as unsigned: with a signed char, the bytes of accented letters in UTF-8
    // would be negative, fall below 0x20 and be refused as control characters.
    for (unsigned char c : name)
    {
        if (c < 0x20 || c == 0x7F)
            return false;
    }
    return name.find_first_of(":<>|?*\"/\\") == std::string::npos;
}

std::string ProgramFileName(const std::string& name)
{
    // For "walk.txt" the suffix is found at 4, and 4 + 4 is the size 8, so the name is kept;
    // "walk" becomes "walk.txt". The search minds the case: "walk.TXT" becomes "walk.TXT.txt".
    const std::string::size_type found = name.find(".txt");
    if (found != std::string::npos && found + 4 == name.size())
        return name;
    return name + ".txt";
}

// m_interface is taken from m_main, which works because the class declares m_main first; members
// are initialised in the order of declaration, not in the order written here.
CStudioDialog::CStudioDialog(CScript* script)
    : m_script(script),
      m_main(CRobotMain::GetInstancePointer()),
      m_interface(m_main->GetInterface())
{
}

// Destroying the object does not close the dialog: enabling the windows again, deleting the
// dialog's window and unlocking the SatCom are done by StopDialog, which has to be called before.
CStudioDialog::~CStudioDialog() = default;

// The window is looked up at each use rather than kept, since StopDialog deletes it. Null means
// that the dialog's window does not exist, and the callers test for it.
CWindow* CStudioDialog::GetWindow()
{
    return static_cast<CWindow*>(m_interface->SearchControl(EVENT_WINDOW9));
}

CEdit* CStudioDialog::GetNameEdit()
{
    CWindow* window = GetWindow();
    return window != nullptr ? static_cast<CEdit*>(window->SearchControl(EVENT_DIALOG_EDIT)) : nullptr;
}

std::string CStudioDialog::GetName()
{
    CEdit* edit = GetNameEdit();
    if (edit == nullptr)
        return "";
    // One byte more than NAME_MAX, for the terminating zero; the array starts zeroed, so an
    // untouched buffer reads as an empty name.
    char name[NAME_MAX + 1] = {};
    edit->GetText(name, sizeof(name));
    return name;
}

// Opening and closing ----------------------------------------------------------------------------

void CStudioDialog::StartDialog(StudioDialog mode)
{
    if (mode == STUDIO_DIALOG_NONE)
        return;
    m_mode = mode;
    // This is what makes the dialog modal: the other windows stay in place but no longer react.
    // StopDialog enables the same range again.
    for (int type = FIRST_WINDOW; type <= LAST_WINDOW; ++type)
    {
        if (CControl* window = m_interface->SearchControl(static_cast<EventType>(type)))
            window->ClearState(STATE_ENABLE);
    }

    const bool open = mode == STUDIO_DIALOG_OPEN;
    // The controller keeps the place and size from the last time; EventDialog stores them there
    // when the window changes.
    const Math::Point pos = m_main->GetIOPos();
    const Math::Point dim = m_main->GetIODim();
    CWindow* window = m_interface->CreateWindows(pos, dim, open ? ICON_OPEN : ICON_SAVE, EVENT_WINDOW9);
    if (window == nullptr)
        return;
    window->SetState(STATE_SHADOW);
    window->SetMovable(true);
    window->SetClosable(true);
    window->SetMinDim(MIN_DIM);
    const std::string action = Resource(open ? TEXT_OPEN : TEXT_SAVE);
    window->SetName(action);

    if (CLabel* label = window->CreateLabel(pos, dim, 0, EVENT_DIALOG_LABEL1, ""))
        label->SetTextAlign(Gfx::TEXT_ALIGN_LEFT);
    if (CList* list = window->CreateList(pos, dim, 0, EVENT_DIALOG_LIST, 1.2f))
        list->SetState(STATE_SHADOW);
    if (CLabel* label = window->CreateLabel(pos, dim, 0, EVENT_DIALOG_LABEL2, Resource(TEXT_NAME)))
        label->SetTextAlign(Gfx::TEXT_ALIGN_LEFT);
    // Made at its own height: a field made taller would become a text of several lines.
    if (CEdit* edit = window->CreateEdit(pos, Math::Point(dim.x - 0.265625f, 0.041666668f), 0, EVENT_DIALOG_EDIT))
    {
        edit->SetState(STATE_SHADOW);
        // Saving proposes the name the program already has; opening starts with an empty field.
        if (mode == STUDIO_DIALOG_SAVE)
            edit->SetText(m_script->GetFilename().c_str());
    }
    if (CLabel* label = window->CreateLabel(pos, dim, 0, EVENT_DIALOG_LABEL3, Resource(TEXT_FOLDER)))
        label->SetTextAlign(Gfx::TEXT_ALIGN_LEFT);
    if (CCheck* check = window->CreateCheck(pos, dim, -1, EVENT_DIALOG_CHECK1))
    {
        check->SetName(Resource(TEXT_PRIVATE));
        check->SetState(STATE_SHADOW);
    }
    if (CCheck* check = window->CreateCheck(pos, dim, -1, EVENT_DIALOG_CHECK2))
    {
        check->SetName(Resource(TEXT_PUBLIC));
        check->SetState(STATE_SHADOW);
    }
    if (CButton* ok = window->CreateButton(pos, dim, -1, EVENT_DIALOG_OK))
    {
        ok->SetName(action);
        ok->SetState(STATE_SHADOW);
    }
    if (CButton* cancel = window->CreateButton(pos, dim, -1, EVENT_DIALOG_CANCEL))
        cancel->SetState(STATE_SHADOW);

    // The layout comes first because it may shorten the proposed name to what the field holds, and
    // UpdateDialogAction must judge the name that remains.
    AdjustDialog();
    UpdateDialogList();
    UpdateDialogPublic();
    UpdateDialogAction();

    if (CEdit* edit = GetNameEdit())
    {
        edit->SetCursor(999, 0);  // the whole name is selected: typing replaces it
        edit->SetFocus(true);
    }
    m_main->SetSatComLock(true);  // no help page opens over the dialog
}

void CStudioDialog::StopDialog()
{
    // A second call does nothing, so the windows are not enabled again when no dialog had disabled
    // them.
    if (m_mode == STUDIO_DIALOG_NONE)
        return;
    m_mode = STUDIO_DIALOG_NONE;
    for (int type = FIRST_WINDOW; type <= LAST_WINDOW; ++type)
    {
        if (CControl* window = m_interface->SearchControl(static_cast<EventType>(type)))
            window->SetState(STATE_ENABLE);
    }
    // Pointers to the window or its controls are invalid from here on; a caller that fetched one
    // must not use it after StopDialog.
    m_interface->DeleteControl(EVENT_WINDOW9);
    m_main->SetSatComLock(false);
}

// Layout and contents ----------------------------------------------------------------------------

void CStudioDialog::AdjustDialog()
{
    CWindow* window = GetWindow();
    if (window == nullptr)
        return;
    // The layout is computed from the window's present rectangle alone, so it can be repeated
    // after a move or a resize.
    const Math::Point p = window->GetPos();
    const Math::Point d = window->GetDim();
    const float x0 = p.x + 0.015625f;
    const float w = d.x - 0.03125f;
    // Heights grow upward: the path and the list hang from the top edge, while the name, the boxes
    // and the buttons are placed from the bottom edge.
    const float top = p.y + d.y;

    // Hands the control back, or null when the window lacks it, so that the list and the name
    // field can be adjusted further.
    auto place = [window](EventType type, Math::Point pos, Math::Point dim) {
        CControl* control = window->SearchControl(type);
        if (control != nullptr)
        {
            control->SetPos(pos);
            control->SetDim(dim);
        }
        return control;
    };

    place(EVENT_DIALOG_LABEL1, Math::Point(x0, top - 0.11458334f), Math::Point(w, 0.041666668f));

    // The list takes whole lines of the height left by the other controls. At the smallest height,
    // (0.40208334 - 0.25) / 0.0375 is about 4.06, so 4 lines; a taller window gains a line per
    // 0.0375.
    const int lines = static_cast<int>((d.y - 0.25f) / 0.0375f);
    const float listHeight = lines * LIST_LINE + LIST_FRAME;
    if (auto* list = static_cast<CList*>(
            place(EVENT_DIALOG_LIST, Math::Point(x0, top - 0.1f - listHeight), Math::Point(w, listHeight))))
    {
        // The three columns match the tabs UpdateDialogList writes: name, size, date. The name
        // takes the width left by the other two, so it is the column that grows with the window.
        list->SetTabs(0, w - 0.30625f, Gfx::TEXT_ALIGN_LEFT);
        list->SetTabs(1, 0.078125f, Gfx::TEXT_ALIGN_RIGHT);
        list->SetTabs(2, 0.203125f, Gfx::TEXT_ALIGN_LEFT);
    }

    place(EVENT_DIALOG_LABEL2, Math::Point(x0, p.y + 0.0625f), Math::Point(0.078125f, 0.041666668f));
    const float fieldWidth = d.x - 0.265625f;
    if (auto* edit = static_cast<CEdit*>(
            place(EVENT_DIALOG_EDIT, Math::Point(x0 + 0.078125f, p.y + 0.075f), Math::Point(fieldWidth, 0.041666668f))))
    {
        // As many characters as the field shows: 8 pixels each, less its margins.
        const int maxChar = std::max(1, static_cast<int>((fieldWidth * 640.0f - 22.0f) / 8.0f));
        // A window 0.5 wide has a field of 0.234375, which is 150 pixels, and (150 - 22) / 8 = 16
        // characters. The text is touched only when this number changes, so moving the window
        // leaves it alone. Narrowing cuts the name for good: widening again does not bring the
        // lost characters back.
        if (maxChar != edit->GetMaxChar())
        {
            std::string name(edit->GetText());
            edit->SetMaxChar(maxChar);
            edit->SetText(name.substr(0, maxChar).c_str());
        }
    }

    place(EVENT_DIALOG_LABEL3, Math::Point(x0, p.y + 0.010416667f), Math::Point(0.078125f, 0.033333335f));
    place(EVENT_DIALOG_CHECK1, Math::Point(x0 + 0.078125f, p.y + 0.025f), Math::Point(0.109375f, 0.033333335f));
    place(EVENT_DIALOG_CHECK2, Math::Point(x0 + 0.078125f + 0.125f, p.y + 0.025f),
          Math::Point(0.109375f, 0.033333335f));
    place(EVENT_DIALOG_OK, Math::Point(p.x + d.x - 0.15625f, p.y + 0.07083333f), Math::Point(0.140625f, 0.047916666f));
    place(EVENT_DIALOG_CANCEL, Math::Point(p.x + d.x - 0.15625f, p.y + 0.07083333f - 0.054166667f),
          Math::Point(0.140625f, 0.047916666f));
    // The label's width has just changed, and with it the part of the path that fits.
    UpdateDialogFolder();
}

void CStudioDialog::UpdateDialogFolder()
{
    CWindow* window = GetWindow();
    CControl* label = window != nullptr ? window->SearchControl(EVENT_DIALOG_LABEL1) : nullptr;
    if (label != nullptr)
        label->SetName(FittedPath(label, SearchDirectory(false)), false);
}

std::string CStudioDialog::SearchDirectory(bool create)
{
    // Without a player there is no private folder: a path made of an empty name would be the
    // savegame folder itself, where a "Program" folder would pose as a player.
    const std::string player = m_main->GetGamerDir();
    std::string folder;
    // The player's choice of the public folder and the lack of a player lead to the same folder,
    // so the stored choice need not be corrected when there is no player.
    if (m_main->GetIOPublic() || player.empty())
    {
        // An empty setting stands for the current folder. Without the "." the result would be "/",
        // the root of the file system. Both branches end in "/", which NameToPath relies on when
        // it appends the file name.
        const std::string& publicDir = m_main->GetPublicDir();
        folder = (publicDir.empty() ? std::string(".") : publicDir) + "/";
    }
    else
    {
        folder = player + "/Program/";
    }

    if (create)
    {
        // With an error code the file system calls report instead of throwing. A failure is logged
        // and the path returned all the same; the reading or writing that follows then fails and
        // the dialog stays open.
        boost::system::error_code error;
        if (!boost::filesystem::is_directory(folder, error))
        {
            boost::filesystem::create_directory(folder, error);
            if (error)
                GetLogger()->Error("Cannot make the program folder \"%s\": %s\n", folder.c_str(),
                                   error.message().c_str());
        }
    }
    return folder;
}

void CStudioDialog::UpdateDialogList()
{
    CWindow* window = GetWindow();
    CList* list = window != nullptr ? static_cast<CList*>(window->SearchControl(EVENT_DIALOG_LIST)) : nullptr;
    if (list == nullptr)
        return;
    // Emptied before the folder is looked at, so a missing folder shows an empty list and not the
    // files of the folder chosen before.
    list->Flush();

    namespace fs = boost::filesystem;
    const fs::path folder = SearchDirectory(false);
    boost::system::error_code error;
    if (!fs::is_directory(folder, error))
        return;

    int line = 0;
    // The iterator advances through increment with an error code, as ++ would throw; an error ends
    // the list with the lines found so far.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
    {
        if (!fs::is_regular_file(it->status()))
            continue;  // folders are not programs
        // A separate error code: a file whose size or date cannot be read keeps its line and does
        // not end the loop.
        boost::system::error_code fileError;
        const uintmax_t size = fs::file_size(it->path(), fileError);
        const std::time_t time = fs::last_write_time(it->path(), fileError);
        char date[100] = {};
        TimeToAscii(time, date, sizeof(date));
        // The name must stay first and be followed by a tab, because UpdateChangeList takes it
        // back from the line up to the first tab.
        const std::string text = it->path().filename().string() + "\t" + std::to_string(size) + "  \t" + date;
        list->SetItemName(line++, text.c_str());
    }
}

void CStudioDialog::UpdateDialogPublic()
{
    CWindow* window = GetWindow();
    if (window == nullptr)
        return;
    // Without a player only the public folder exists.
    const bool player = !m_main->GetGamerDir().empty();
    // The two boxes show one choice, so exactly one of them is checked: the second takes this
    // value and the first its opposite.
    const bool shared = m_main->GetIOPublic() || !player;
    if (CControl* check = window->SearchControl(EVENT_DIALOG_CHECK1))
    {
        check->SetState(STATE_CHECK, !shared);
        // Without a player the private box is greyed as well as unchecked, since there is no
        // folder it could stand for.
        check->SetState(STATE_ENABLE, player);
    }
    if (CControl* check = window->SearchControl(EVENT_DIALOG_CHECK2))
        check->SetState(STATE_CHECK, shared);
    UpdateDialogFolder();
}

void CStudioDialog::UpdateDialogAction()
{
    CWindow* window = GetWindow();
    if (window == nullptr)
        return;
    // Runs after each change of the name, by typing or by picking a line. The state of this button
    // also decides whether the return key acts in EventDialog.
    if (CControl* button = window->SearchControl(EVENT_DIALOG_OK))
        button->SetState(STATE_ENABLE, IsProgramFileName(GetName()));
}

void CStudioDialog::UpdateChangeList()
{
    CWindow* window = GetWindow();
    CList* list = window != nullptr ? static_cast<CList*>(window->SearchControl(EVENT_DIALOG_LIST)) : nullptr;
    CEdit* edit = GetNameEdit();
    if (list == nullptr || edit == nullptr)
        return;
    const char* line = list->GetItemName(list->GetSelect());
    if (line == nullptr)
        return;
    std::string name(line);
    // From a line "walk.txt", tab, "120", tab, date this keeps "walk.txt"; a line without a tab
    // would be kept whole.
    name = name.substr(0, name.find('\t'));
    // Cut to the field's limit, as in AdjustDialog, so a long file name may arrive shortened.
    edit->SetText(name.substr(0, edit->GetMaxChar()).c_str());
    edit->SetCursor(999, 0);
    edit->SetFocus(true);
    UpdateDialogAction();
}

void CStudioDialog::UpdateChangeEdit()
{
    CWindow* window = GetWindow();
    if (window == nullptr)
        return;
    if (auto* list = static_cast<CList*>(window->SearchControl(EVENT_DIALOG_LIST)))
        list->SetSelect(-1);
    UpdateDialogAction();
}

// Reading and writing ---------------------------------------------------------------------------

std::string CStudioDialog::NameToPath()
{
    // The name's own rule, whatever asked for the file: a posted OK skips the button's state.
    const std::string name = GetName();
    // The empty path is the sign of a refused name, which ReadProgram and WriteProgram turn into
    // false before touching a file.
    if (!IsProgramFileName(name))
        return "";
    // The folder is made when missing, for reading as well as for writing.
    return SearchDirectory(true) + ProgramFileName(name);
}

bool CStudioDialog::ReadProgram()
{
    const std::string path = NameToPath();
    // The editor's window is disabled under the dialog but still exists, so its text can be
    // reached through the interface.
    CWindow* editor = static_cast<CWindow*>(m_interface->SearchControl(EVENT_WINDOW3));
    CEdit* edit = editor != nullptr ? static_cast<CEdit*>(editor->SearchControl(EVENT_STUDIO_EDIT)) : nullptr;
    if (path.empty() || edit == nullptr)
        return false;
    if (!edit->ReadText(path, 0))
        return false;
    // The program takes the new file name only once the text has been read; after a failure it
    // keeps the old one.
    m_script->SetFilename(ProgramFileName(GetName()));
    // The colours belong to the text just replaced and have to be computed again for the new one.
    CScript::ColorizeScript(edit);
    return true;
}

bool CStudioDialog::WriteProgram()
{
    const std::string path = NameToPath();
    CWindow* editor = static_cast<CWindow*>(m_interface->SearchControl(EVENT_WINDOW3));
    CEdit* edit = editor != nullptr ? static_cast<CEdit*>(editor->SearchControl(EVENT_STUDIO_EDIT)) : nullptr;
    if (path.empty() || edit == nullptr)
        return false;
    if (!edit->WriteText(path))
        return false;
    // As in ReadProgram, the name is remembered only after the file was written, and the next save
    // proposes it.
    m_script->SetFilename(ProgramFileName(GetName()));
    return true;
}

// Events ---------------------------------------------------------------------------------------

bool CStudioDialog::EventDialog(const Event& event)
{
    CWindow* window = GetWindow();
    if (window == nullptr)
        return false;

    // The window's own event tells that it may have moved or changed size. Its rectangle goes to
    // the controller for the next opening, then the controls follow it.
    if (event.type == EVENT_WINDOW9)
    {
        m_main->SetIOPos(window->GetPos());
        m_main->SetIODim(window->GetDim());
        AdjustDialog();
    }

    if (m_mode == STUDIO_DIALOG_OPEN || m_mode == STUDIO_DIALOG_SAVE)
    {
        if (event.type == EVENT_DIALOG_LIST)
            UpdateChangeList();
        if (event.type == EVENT_DIALOG_EDIT)
            UpdateChangeEdit();
        if (event.type == EVENT_DIALOG_CHECK1 || event.type == EVENT_DIALOG_CHECK2)
        {
            // The choice is stored first, because the boxes, the path and the list are all
            // refreshed from the controller's setting.
            m_main->SetIOPublic(event.type == EVENT_DIALOG_CHECK2);
            UpdateDialogPublic();
            UpdateDialogList();
        }
    }

    CControl* action = window->SearchControl(EVENT_DIALOG_OK);
    // The return key counts as the action button only while that button is enabled. An
    // EVENT_DIALOG_OK is taken without this test and relies on the name check in NameToPath.
    const bool returnKey = event.type == EVENT_KEY_DOWN && event.key.key == KEY_RETURN && action != nullptr &&
                           action->TestState(STATE_ENABLE);
    if (event.type == EVENT_DIALOG_OK || returnKey)
    {
        const bool done = m_mode == STUDIO_DIALOG_OPEN ? ReadProgram() : m_mode == STUDIO_DIALOG_SAVE && WriteProgram();
        if (done)
            StopDialog();
        return true;  // on failure the dialog stays for another name or folder
    }

    // A window without a close button may report EVENT_NULL here; the test against it keeps an
    // event of that type from closing the dialog.
    const EventType close = window->GetEventTypeClose();
    if (event.type == EVENT_DIALOG_CANCEL || (event.type == EVENT_KEY_DOWN && event.key.key == KEY_ESCAPE) ||
        (close != EVENT_NULL && event.type == close))
        StopDialog();
    // Also for events that did nothing here: true says that the dialog's window was there, not
    // that the event was used. The window may have been deleted just above.
    return true;
}

} // namespace Ui
