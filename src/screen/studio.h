// The program editor: one robot program in a window, to edit with colours, compile, run in real
// time or step by step with its variables shown, open and save through a file dialog, and read
// the help of the word under the caret.
#pragma once

#include "app/pausemanager.h"
#include "common/event.h"
#include "graphics/engine/camera.h"
#include "math/point.h"
#include "screen/studiodialog.h"

#include <memory>
#include <string>

class CEventQueue;
class CRobotMain;
class CScript;
class CSoundInterface;

namespace Gfx
{
class CEngine;
} // namespace Gfx

namespace Ui
{

class CEdit;
class CInterface;
class CList;
class CWindow;

//! A byte of a word the help knows: an ASCII letter, digit or "_" (bytes of other characters
//! never are)
bool IsToken(int ch);
//! \a actual moved toward \a final by the share \a time of the way, never past it
float Evolution(float final, float actual, float time);

/**
 * The brain opens it on a slot and hands it every event while it is open, frames included; its
 * buttons post EVENT_OBJECT_PROGSTART and EVENT_OBJECT_PROGSTOP to run and stop the program and
 * EVENT_STUDIO_OK (the window's close button) to close, and the brain answers them. While it is
 * open the controller is edit-locked, the camera in its editing type and the game paused, except
 * while a running program is watched in real time.
 */
class CStudio
{
public:
    CStudio();
    ~CStudio();

    CStudio(const CStudio&) = delete;
    CStudio& operator=(const CStudio&) = delete;

    //! Opens the window on the program of slot \a rank; \a name names a new program
    void StartEditScript(CScript* script, std::string name, int rank);
    //! Closes the window: false, staying open, when the program does not compile and neither
    //! \a cancel is set nor the program runs
    bool StopEditScript(bool cancel);
    //! False when the window or its text is missing; while the file dialog is up it takes
    //! every event and the editor does nothing else
    bool EventProcess(const Event& event);

    //! The file dialog over the editor
    void StartDialog(StudioDialog mode);
    void StopDialog();
    StudioDialog GetDialog() const { return m_dialog != nullptr ? m_dialog->GetMode() : STUDIO_DIALOG_NONE; }

    //! The help page of the word under the caret, "" none
    const std::string& GetHelpFilename() const { return m_helpFilename; }

private:
    CWindow* GetWindow();
    CEdit* GetEdit();
    CList* GetList();

    void EventFrame(const Event& event);
    //! Lays the controls out in the window's current place
    void AdjustEditScript();
    //! The information line: a message of the editor (\a click false) stays 8 seconds, during
    //! which the word help (\a click true) does not replace it
    void SetInfoText(const std::string& text, bool click);
    //! The help of the word under the caret, or of the function whose arguments it is in
    void SearchToken(CEdit* edit);
    //! The text's size from the controller's font size
    void ViewEditScript();
    //! Paused and silent unless a program runs in real time
    void UpdateFlux();
    //! What may be pressed and edited follows the program
    void UpdateButtons();
    void ColorizeScript(CEdit* edit);
    //! The program's error into the information line
    void ShowError();
    //! A copy of the event with another type, into the queue
    void Post(const Event& event, EventType type);
    //! Back to the controller's place of the editor, neither maximised nor minimised
    void Restore();

    Gfx::CEngine* m_engine;
    CEventQueue* m_eventQueue;
    CSoundInterface* m_sound;          // null before the application made it
    CRobotMain* m_main;
    CInterface* m_interface;
    Gfx::CCamera* m_camera;
    CPauseManager* m_pause;

    CScript* m_script = nullptr;                        // the edited program; not owned
    int m_rank = 0;                                     // its slot
    Gfx::CameraType m_editCamera = Gfx::CAM_TYPE_BACK;  // the camera type before the editor opened
    PauseType m_editPause = PAUSE_NONE;                 // the pause before the editor opened
    bool m_maximized = false;
    bool m_minimized = false;
    Math::Point m_pos;                  // the window now, interface units
    Math::Point m_dim;
    Math::Point m_finalPos;             // where it glides to
    Math::Point m_finalDim;
    float m_lockInfo = 0.0f;            // seconds an editor message still holds the information line
    bool m_running = false;             // the program ran at the last check
    bool m_realTime = true;             // a running program runs at game speed, else step by step
    std::string m_helpFilename;         // the help page of the word under the caret
    std::unique_ptr<CStudioDialog> m_dialog;  // the file dialog on the program; closed while its mode is none
};

} // namespace Ui
