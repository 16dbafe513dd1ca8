// The program editor: one robot program in a window, to edit, compile, start and stop.
#pragma once

#include "common/event.h"
#include "graphics/engine/camera.h"
#include "math/point.h"

#include <string>

class CEventQueue;
class CRobotMain;
class CScript;

namespace Ui
{

class CEdit;
class CInterface;
class CWindow;

/**
 * The brain opens it on a slot and hands it every event while it is open; its buttons post
 * EVENT_OBJECT_PROGSTART and EVENT_OBJECT_PROGSTOP to run and stop the program, EVENT_STUDIO_OK
 * and EVENT_STUDIO_CANCEL to close, and the brain answers them. While it is open the controller
 * is edit-locked and the camera in its editing type.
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
    //! False when the window or its text is missing
    bool EventProcess(const Event& event);

private:
    CWindow* GetWindow();
    CEdit* GetEdit();
    //! Lays the controls out in the window
    void AdjustEditScript();
    //! The information line under the text
    void SetInfoText(const std::string& text);
    //! The run button's icon and what may be edited follow the program
    void UpdateButtons();
    //! The program's error into the information line
    void ShowError();
    void EventFrame(const Event& event);

    CEventQueue* m_eventQueue;
    CRobotMain* m_main;
    CInterface* m_interface;
    Gfx::CCamera* m_camera;

    CScript* m_script = nullptr;                 // the edited program; not owned
    int m_rank = 0;                              // its slot
    Gfx::CameraType m_editCamera = Gfx::CAM_TYPE_BACK;  // the camera type before the editor opened
    bool m_running = false;                      // the program ran at the last frame
    Math::Point m_pos;                           // the window, interface units
    Math::Point m_dim;
};

} // namespace Ui
