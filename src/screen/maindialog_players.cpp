// The main dialog's players: the list of players, the name field, and creating, choosing and
// deleting a player's folder.
#include "screen/maindialog_parts.h"

#include "common/logger.h"
#include "common/profile.h"
#include "level/player_name.h"
#include "level/robotmain.h"
#include "ui/edit.h"
#include "ui/list.h"

#include <boost/filesystem.hpp>

#include <algorithm>

namespace fs = boost::filesystem;

namespace Ui
{

namespace
{

//! Every player's folder holds its appearance file from its creation on: a folder without one
//! is no player's, and the player page never deletes it
const char* const PLAYER_MARK = "face.gam";

// A null text becomes an empty string, since a std::string must not be built from null. The field
// itself must exist.
std::string EditText(CEdit* edit)
{
    return edit->GetText() != nullptr ? std::string(edit->GetText()) : std::string();
}

// The cursor goes to the end and the selection reaches back to 0, so the next typed character
// replaces the text.
void SelectWholeText(CEdit* edit, const std::string& text)
{
    edit->SetText(text.c_str());
    edit->SetCursor(static_cast<int>(text.size()), 0);
}

} // namespace

// True only when the folder was there and is gone. The error_code overloads report failures
// without throwing.
bool RemoveDir(const std::string& path)
{
    boost::system::error_code error;
    if (!fs::is_directory(path, error))
    {
        GetLogger()->Error("Directory does not exist %s\n", path.c_str());
        return false;
    }
    // The removal is not undone on an error: part of the contents may already be gone when it
    // returns false.
    fs::remove_all(path, error);
    if (error)
    {
        GetLogger()->Error("Error on removing directory %s : %s\n", path.c_str(), error.message().c_str());
        return false;
    }
    return true;
}

void CMainDialog::ReadNameList()
{
    CList* list = PageControl<CList>(EVENT_INTERFACE_NLIST);
    if (list == nullptr)
        return;
    // Emptied before the directory is checked, so a missing directory gives an empty list, not the
    // old names.
    list->Flush();

    boost::system::error_code error;
    if (!fs::is_directory(m_savegameDir, error))
    {
        // As at the first start, before any player: no fault
        GetLogger()->Info("Savegame dir does not exist %s\n", m_savegameDir.c_str());
        return;
    }
    // Names are collected first and listed only after a full pass, so an error midway leaves the
    // list empty instead of half filled.
    std::vector<std::string> names;
    for (fs::directory_iterator it(m_savegameDir, error), end; !error && it != end; it.increment(error))
    {
        // Only a folder with a player's name: anything else there would be offered for deletion
        const std::string name = it->path().filename().string();
        if (fs::is_directory(it->status()) && IsValidPlayerName(name))
            names.push_back(name);
    }
    if (error)
    {
        GetLogger()->Error("Error on listing savegame directory : %s\n", error.message().c_str());
        return;
    }
    // The directory gives its entries in no fixed order. The sort compares bytes, so "Zoe" comes
    // before "adam".
    std::sort(names.begin(), names.end());
    for (std::size_t i = 0; i < names.size(); ++i)
        list->SetItemName(static_cast<int>(i), names[i].c_str());
}

// Selects the line that equals the field's text exactly, as typed and unfiltered. With no match
// nothing is selected, which NameSelect takes as a wish for a new player.
void CMainDialog::UpdateNameList()
{
    CList* list = PageControl<CList>(EVENT_INTERFACE_NLIST);
    CEdit* edit = PageControl<CEdit>(EVENT_INTERFACE_NEDIT);
    if (list == nullptr || edit == nullptr)
        return;
    const std::string text = EditText(edit);
    for (int i = 0; i < list->GetTotal(); ++i)
    {
        if (text == list->GetItemName(i))
        {
            list->SetSelect(i);
            return;
        }
    }
    list->SetSelect(-1);
}

// The reverse of UpdateNameList: the selected name goes into the field, or an empty text when no
// line is selected.
void CMainDialog::UpdateNameEdit()
{
    CList* list = PageControl<CList>(EVENT_INTERFACE_NLIST);
    CEdit* edit = PageControl<CEdit>(EVENT_INTERFACE_NEDIT);
    if (list == nullptr || edit == nullptr)
        return;
    const char* name = list->GetItemName(list->GetSelect());
    SelectWholeText(edit, name != nullptr ? name : "");
    UpdateNameControl();
}

// Depends on the list's selection and the field's text, so it must run after either changes. With
// "Bob" typed and no line selected, OK is enabled and Delete is not.
void CMainDialog::UpdateNameControl()
{
    CList* list = PageControl<CList>(EVENT_INTERFACE_NLIST);
    CEdit* edit = PageControl<CEdit>(EVENT_INTERFACE_NEDIT);
    if (list == nullptr || edit == nullptr)
        return;
    const int total = list->GetTotal();
    const int selected = list->GetSelect();
    const bool named = !EditText(edit).empty();

    // Cancel needs a current player to go back to.
    if (CControl* cancel = PageControl<CControl>(EVENT_INTERFACE_NCANCEL))
        cancel->SetState(STATE_ENABLE, m_main->GetGamerName()[0] != '\0');
    if (CControl* remove = PageControl<CControl>(EVENT_INTERFACE_NDELETE))
        remove->SetState(STATE_ENABLE, total > 0 && selected != -1);
    for (EventType type : { EVENT_INTERFACE_NOK, EVENT_INTERFACE_PERSO })
    {
        if (CControl* button = PageControl<CControl>(type))
            button->SetState(STATE_ENABLE, selected != -1 || named);
    }
}

// Loads the selected player's look into m_perso; without a selection the look stays as it is.
void CMainDialog::UpdateNameFace()
{
    CList* list = PageControl<CList>(EVENT_INTERFACE_NLIST);
    if (list == nullptr)
        return;
    const char* name = list->GetItemName(list->GetSelect());
    if (name != nullptr)
        ReadGamerPerso(name);
}

// Takes the selected player, or creates one from the field when no line is selected. True means
// that the change to the main menu was asked for.
bool CMainDialog::NameSelect()
{
    CList* list = PageControl<CList>(EVENT_INTERFACE_NLIST);
    CEdit* edit = PageControl<CEdit>(EVENT_INTERFACE_NEDIT);
    if (list == nullptr || edit == nullptr)
        return false;

    bool chosen = false;
    const char* selected = list->GetItemName(list->GetSelect());
    if (selected == nullptr)
    {
        // A failed creation may already have reset the face in m_perso; the reading at the end
        // brings back the current player's look.
        chosen = NameCreate();
    }
    else
    {
        const std::string name = selected;
        m_main->SetGamerName(name.c_str());
        // The name is read back to learn whether it was accepted; a different one counts as a
        // refusal.
        chosen = name == m_main->GetGamerName();
        if (chosen)
            m_main->ChangePhase(PHASE_MAINMENU);
        else
            PlayRefusal();
    }

    // Even a refused new name leaves the player that was, and the settings remember them.
    ReadGamerPerso(m_main->GetGamerName());
    CProfile::GetInstancePointer()->SetLocalProfileString("Gamer", "LastName", m_main->GetGamerName());
    return chosen;
}

// Makes the folder, then its appearance file, and only then the current player, so a failure at
// any step leaves the previous player current.
bool CMainDialog::NameCreate()
{
    GetLogger()->Debug("Creating new player\n");
    CEdit* edit = PageControl<CEdit>(EVENT_INTERFACE_NEDIT);
    if (edit == nullptr)
        return false;

    const std::string name = FilterPlayerName(EditText(edit));
    if (!IsValidPlayerName(name))
    {
        PlayRefusal();  // nothing left of the name, or one that names no folder of its own
        return false;
    }

    const std::string folder = m_savegameDir + "/" + name;
    boost::system::error_code error;
    // Anything already at that path refuses the name, a plain file included.
    if (fs::exists(folder, error))
    {
        PlayRefusal();
        // The field now shows the filtered name, the one that clashed, ready to be typed over.
        SelectWholeText(edit, name);
        edit->SetFocus(true);
        return false;
    }
    // Also makes the savegame directory itself when the first player is created.
    fs::create_directories(folder, error);
    if (error)
    {
        GetLogger()->Error("Cannot create the player's folder %s: %s\n", folder.c_str(), error.message().c_str());
        PlayRefusal();
        return false;
    }

    // The appearance file marks the folder as a player's: without it the player could not be
    // deleted, so a player whose file cannot be written is not made.
    m_perso.face = 0;
    if (!WriteGamerPerso(name.c_str()))
    {
        // A folder that was there before was turned away above, so this takes back the new one.
        fs::remove_all(folder, error);
        PlayRefusal();
        return false;
    }

    m_main->SetGamerName(name.c_str());
    m_main->ChangePhase(PHASE_MAINMENU);
    return true;
}

// Deletes the selected line's player, whatever the field says.
void CMainDialog::NameDelete()
{
    CList* list = PageControl<CList>(EVENT_INTERFACE_NLIST);
    if (list == nullptr)
        return;
    const char* selected = list->GetItemName(list->GetSelect());
    if (selected == nullptr)
    {
        PlayRefusal();
        return;
    }

    // A copy, because the list that owns the text is refilled below.
    const std::string name = selected;
    const std::string folder = m_savegameDir + "/" + name;
    boost::system::error_code error;
    // Both checks come before any deletion: an empty name, for example, would make the path the
    // savegame directory itself.
    if (!IsValidPlayerName(name) || !fs::is_regular_file(folder + "/" + PLAYER_MARK, error))
    {
        GetLogger()->Error("'%.40s' is not a player's folder: it is not deleted\n", name.c_str());
        PlayRefusal();
        return;
    }
    // On failure the list and the current player stay as they were.
    if (!RemoveDir(folder))
    {
        PlayRefusal();
        return;
    }
    // No player is current from here on, so UpdateNameControl disables Cancel until one is chosen.
    m_main->SetGamerName("");
    list->SetSelect(-1);
    // The order matters: the list is refilled, then matched against the field, and the buttons
    // follow from that selection.
    ReadNameList();
    UpdateNameList();
    UpdateNameControl();
}

} // namespace Ui
