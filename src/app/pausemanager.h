// The pause manager: the one current reason why the game is paused, and the pause music.
#pragma once

#include "common/singleton.h"

#include <string>

class CSoundInterface;

enum PauseType
{
    PAUSE_NONE = 0,
    PAUSE_USER = 1,
    PAUSE_SATCOM = 2,
    PAUSE_SATCOM_OPENING_ANIMATION = 3,
    PAUSE_DIALOG = 4,
    PAUSE_TESK_EDITOR = 5,
    PAUSE_VISIT = 6,
    PAUSE_CHEAT_CONSOLE = 7,
    PAUSE_PHOTO_MODE = 8,
    PAUSE_MAX = 9,   // number of pause types
};

//! What a pause stops is decided by its readers; this class only holds the reason, logs
//! pauses and resumptions, and starts and stops the pause music.
class CPauseManager : public CSingleton<CPauseManager>
{
public:
    //! Keeps the application's sound interface
    CPauseManager();
    ~CPauseManager() override;

    //! PAUSE_NONE clears the pause; the current type changes nothing; another type replaces it
    void SetPause(PauseType pause);
    void ClearPause();
    //! A pause of any type is set
    bool GetPause();
    //! \a pause is the current type
    bool GetPause(PauseType pause);
    PauseType GetPauseType();

private:
    std::string GetPauseName(PauseType pause);

    CSoundInterface* m_sound = nullptr;   // the application's sound; none before it exists
    PauseType m_pause = PAUSE_NONE;       // the current reason
};
