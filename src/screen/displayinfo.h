// The help browser (SatCom) window, which the controller opens over a game.
#pragma once

#include "app/pausemanager.h"
#include "common/event.h"
#include "graphics/engine/camera.h"

#include <string>

class CRobotMain;

namespace Gfx
{
class CEngine;
} // namespace Gfx

namespace Ui
{

class CEdit;
class CInterface;
class CWindow;

/**
 * The full-screen help and information window. The controller makes one each time help is
 * asked for, opens it on a help file and deletes it once closed. While it is open the game is
 * paused on it, the controller is edit-locked, the world is not drawn and the helper robot is
 * drawn in front, watching the mouse. Beside the page it has a button for each of the
 * mission's information pages, the page history of the links followed, four font sizes and a
 * slider between them, and a button that copies the selected text.
 */
class CDisplayInfo
{
public:
    CDisplayInfo();
    ~CDisplayInfo();

    //! Opens the window on a help file; \a index is the controller's information entry shown
    //! (-1 another file), \a soluce keeps the solution parts of the text. A window already open
    //! shows the new file instead.
    void StartDisplayInfo(const std::string& filename, int index, bool soluce);
    //! Closes the window and gives back what opening took (nothing when it is not open)
    void StopDisplayInfo();
    //! While open the browser alone gets the events; the result is not examined
    bool EventProcess(const Event& event);

    //! The first line of the text shown; 0 while closed
    void SetPosition(int line);
    int GetPosition();
    //! The information entry shown: the page buttons change it; -1 for another file
    int GetIndex() const { return m_index; }

private:
    CWindow* SearchWindow();
    //! The text's control, null while closed
    CEdit* SearchEdit();

    //! Reads a page into the text and starts the history with it
    void ShowPage(CEdit* edit, const std::string& filename);
    //! Shows the information entry \a index, keeping the line of the one shown for its return
    void ChangeIndexButton(int index);
    //! Which page buttons show, which is checked, and the marker beside it
    void UpdateIndexButton();
    //! The copy button is usable while text is selected
    void UpdateCopyButton();
    //! The history buttons are usable while the history leads somewhere
    void HyperUpdate();
    //! The text at the controller's font size, whatever the screen's width
    void ViewDisplayInfo();
    //! A new font size for the controller, the slider and the text
    void ChangeFontSize(float size, bool moveSlider);

    Gfx::CEngine* m_engine;
    CRobotMain* m_main;
    CInterface* m_interface;
    Gfx::CCamera* m_camera;

    int m_index = -1;              // information entry shown, -1 another file
    bool m_soluce = false;         // solution parts of the text are kept
    bool m_editLockAtOpen = false; // the program editor was open below the window
    PauseType m_pauseAtOpen = PAUSE_NONE;                  // given back at closing
    Gfx::CameraType m_cameraAtOpen = Gfx::CAM_TYPE_NULL;   // given back at closing
    int m_lightRank = -1;          // the light on the helper robot, -1 none
};

} // namespace Ui
