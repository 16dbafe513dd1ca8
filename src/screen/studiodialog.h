// The program editor's file dialog: a modal window that lists the program files of the
// player's own folder or of the shared one, and opens a file into the editor or saves the
// editor's text into one.
#pragma once

#include "common/event.h"

#include <string>

class CRobotMain;
class CScript;

namespace Ui
{

class CEdit;
class CInterface;
class CWindow;

//! What the file dialog does; STUDIO_DIALOG_NONE while it is closed
enum StudioDialog
{
    STUDIO_DIALOG_NONE = 0,
    STUDIO_DIALOG_OPEN = 1,
    STUDIO_DIALOG_SAVE = 2,
};

//! A name the dialog may make a file of: not empty, none of the characters file systems refuse
//! (":", "<", ">", "|", "?", "*", the double quote, "/", "\"), no control character, and not "."
//! or "..", so that it always names a file of the folder shown
bool IsProgramFileName(const std::string& name);

//! The name with ".txt" at its end: appended unless the name's first ".txt" ends it
std::string ProgramFileName(const std::string& name);

/**
 * Held by the program editor while it is open. While the dialog is up (window EVENT_WINDOW9)
 * the windows 0 to 8 are disabled and the SatCom is locked; its place, size and folder choice
 * are the controller's settings.
 */
class CStudioDialog
{
public:
    //! \a script: the program the editor shows, which remembers its file name
    explicit CStudioDialog(CScript* script);
    ~CStudioDialog();

    CStudioDialog(const CStudioDialog&) = delete;
    CStudioDialog& operator=(const CStudioDialog&) = delete;

    void StartDialog(StudioDialog mode);
    //! Closes the dialog when one is open
    void StopDialog();
    StudioDialog GetMode() const { return m_mode; }
    //! Every event while the dialog is open; false when its window is missing
    bool EventDialog(const Event& event);

    //! The folder the dialog shows: the player's "Program" folder or the public one; without
    //! a player always the public one. With \a create it is made when missing (one level).
    std::string SearchDirectory(bool create);

private:
    CWindow* GetWindow();
    CEdit* GetNameEdit();
    //! The first characters of the name field, as many as a name may have
    std::string GetName();

    void AdjustDialog();
    //! The files of the folder, each with its size and date
    void UpdateDialogList();
    //! The folder boxes and the folder's path
    void UpdateDialogPublic();
    //! The folder's path in its label, its end when the whole does not fit
    void UpdateDialogFolder();
    //! The action button is enabled for a name the dialog may use
    void UpdateDialogAction();
    //! A line of the list was picked: its file name into the name field
    void UpdateChangeList();
    //! The player typed a name: the list's line is no longer the one picked
    void UpdateChangeEdit();
    //! The file of the name in the folder shown; empty for a name the dialog may not use
    std::string NameToPath();
    //! The file into the editor's text; false, changing nothing, when it cannot be read
    bool ReadProgram();
    //! The editor's text into the file, whole or not at all; false when it cannot be written
    bool WriteProgram();

    CScript* m_script;        // not owned
    CRobotMain* m_main;
    CInterface* m_interface;
    StudioDialog m_mode = STUDIO_DIALOG_NONE;
};

} // namespace Ui
