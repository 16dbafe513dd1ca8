// The mission controller: the owner of a running game.
#pragma once

#include "app/pausemanager.h"
#include "common/singleton.h"

namespace Gfx
{
class CTerrain;
} // namespace Gfx
namespace Ui
{
class CInterface;
} // namespace Ui

//! For now only what the pause manager needs; the scenes, phases and everything the controller
//! owns come with the mission controller itself.
class CRobotMain : public CSingleton<CRobotMain>
{
public:
    CRobotMain();
    ~CRobotMain() override;

    //! Plays the mission's pause music of the information screen (PAUSE_SATCOM) or of the
    //! program editor (PAUSE_TESK_EDITOR) when the scene names one
    void StartPauseMusic(PauseType pause);

    //! The interface container; null until the controller creates it
    Ui::CInterface* GetInterface() { return m_interface; }
    //! The terrain; null until the controller creates it
    Gfx::CTerrain* GetTerrain() { return m_terrain; }

private:
    Ui::CInterface* m_interface = nullptr;  // the controls of the screen, owned
    Gfx::CTerrain* m_terrain = nullptr;     // the ground of the scene, owned
};
