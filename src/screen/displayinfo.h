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

/**
 * The full-screen help and information window. The controller makes one each time help is
 * asked for, opens it on a help file and deletes it once closed. While it is open the game is
 * paused on it, the controller is edit-locked, the world is not drawn and the helper robot is
 * drawn in front. What it holds so far: the page of one file with its scroll position and the
 * button that closes it; the page buttons, the history, the font sizes and copying come with
 * the browser's own pages.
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

private:
    //! The text's control, null while closed
    CEdit* SearchEdit();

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
