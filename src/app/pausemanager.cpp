// The pause manager.
#include "app/pausemanager.h"

#include "app/app.h"
#include "common/logger.h"
#include "level/robotmain.h"
#include "sound/sound.h"

// Holds a single pause reason, not a stack: SetPause replaces the old type, and one ClearPause
// resumes the game whatever was set before. Pause music starts through CRobotMain but stops
// through the sound interface, which is fetched once here, so the stop reaches it only if the
// sound existed at construction.
CPauseManager::CPauseManager()
    : m_sound(CApplication::GetInstancePointer()->GetSound())
{
}

CPauseManager::~CPauseManager() = default;

void CPauseManager::SetPause(PauseType pause)
{
    if (pause == PAUSE_NONE)
    {
        ClearPause();
        return;
    }
    // Repeating the current type neither logs again nor restarts the music.
    if (pause == m_pause)
        return;

    GetLogger()->Info("Game paused - %s\n", GetPauseName(pause).c_str());
    // The music of a previous pause type goes on: only the end of the pause stops it.
    CRobotMain::GetInstancePointer()->StartPauseMusic(pause);
    // Set last, so GetPauseType still reports the previous type while StartPauseMusic runs.
    m_pause = pause;
}

void CPauseManager::ClearPause()
{
    if (m_pause != PAUSE_NONE)
    {
        GetLogger()->Info("Game resumed\n");
        if (m_sound != nullptr)
            m_sound->StopPauseMusic();
    }
    m_pause = PAUSE_NONE;
}

bool CPauseManager::GetPause()
{
    return m_pause != PAUSE_NONE;
}

bool CPauseManager::GetPause(PauseType pause)
{
    return m_pause == pause;
}

PauseType CPauseManager::GetPauseType()
{
    return m_pause;
}

std::string CPauseManager::GetPauseName(PauseType pause)
{
    static const char* const names[] = {
        "None", "User", "SatCom", "SatCom opening animation", "Dialog", "Tesk editor", "Visit",
        "Cheat console", "Photo mode",
    };
    static_assert(sizeof(names) / sizeof(names[0]) == PAUSE_MAX, "a name per pause type");
    // PAUSE_MAX is a count, not a type: 8 gives "Photo mode", 9 fails the assertion.
    if (pause < 0 || pause >= PAUSE_MAX)
        MORVANE_ASSERT(false);
    return names[pause];
}
