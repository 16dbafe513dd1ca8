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

void CRobotMain::SetMainMusic(const std::string& name, bool repeat)
{
    m_audioTrack = name;
    m_audioRepeat = repeat;
}

void CRobotMain::SetPauseMusic(PauseType pause, const std::string& name, bool repeat)
{
    if (pause == PAUSE_SATCOM)
    {
        m_satcomMusic = name;
        m_satcomMusicRepeat = repeat;
    }
    else if (pause == PAUSE_TESK_EDITOR)
    {
        m_editorMusic = name;
        m_editorMusicRepeat = repeat;
    }
}

bool CRobotMain::AddAudioChange(const AudioChangeRecord& rule)
{
    if (static_cast<int>(m_audioChange.size()) >= AUDIO_CHANGE_MAX)
        return false;
    m_audioChange.push_back(rule);
    m_audioChange.back().changed = false;
    return true;
}

void CRobotMain::FlushAudioChange()
{
    m_audioChange.clear();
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
    for (AudioChangeRecord& rule : m_audioChange)
    {
        if (rule.changed || !RuleMet(rule, CountRuleObjects(rule)))
            continue;
        GetLogger()->Info("Changing music to \"%.100s\"\n", rule.music.c_str());
        if (m_sound != nullptr)
            m_sound->PlayMusic(rule.music, rule.repeat, MUSIC_CHANGE_FADE);
        rule.changed = true;  // each rule changes the music once
    }
}
