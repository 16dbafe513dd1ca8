// The mission controller: the scene's music, the pause music and the rules that change the music
// as the mission goes on.
#include "level/robotmain.h"

#include "common/logger.h"
#include "sound/sound.h"

namespace
{

//! Seconds over which a rule's new music takes over from the one playing
const float MUSIC_CHANGE_FADE = 2.0f;

} // namespace

void CRobotMain::FlushAudioChange()
{
    m_audioChangeTotal = 0;
}

void CRobotMain::StartMusic()
{
    GetLogger()->Debug("Starting music...\n");
    if (m_sound != nullptr && !m_audioTrack.empty())
        m_sound->PlayMusic(m_audioTrack, m_audioRepeat, 0.0f);
}

void CRobotMain::StartPauseMusic(PauseType pause)
{
    if (m_sound == nullptr)
        return;
    if (pause == PAUSE_SATCOM && !m_satcomMusic.empty())
        m_sound->PlayPauseMusic(m_satcomMusic, m_satcomMusicRepeat);
    else if (pause == PAUSE_TESK_EDITOR && !m_editorMusic.empty())
        m_sound->PlayPauseMusic(m_editorMusic, m_editorMusicRepeat);
}

void CRobotMain::UpdateAudio(bool /* frame */)
{
    for (int i = 0; i < m_audioChangeTotal; ++i)
    {
        AudioChangeRecord& rule = m_audioChange[i];
        if (rule.changed || !RuleMet(rule, CountRuleObjects(rule)))
            continue;
        GetLogger()->Info("Changing music to \"%.100s\"\n", rule.music.c_str());
        if (m_sound != nullptr)
            m_sound->PlayMusic(rule.music, rule.repeat, MUSIC_CHANGE_FADE);
        rule.changed = true;  // each rule changes the music once
    }
}
