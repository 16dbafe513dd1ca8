// The mission controller: the owner of a running game.
#pragma once

#include "app/pausemanager.h"
#include "common/singleton.h"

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
};
