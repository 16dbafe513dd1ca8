// The mission controller: the end of a mission, its goals, the program that decides it and the
// countdowns that turn a result into the ending.
#include "level/robotmain.h"

#include "common/event.h"
#include "common/logger.h"
#include "screen/displaytext.h"

#include <cmath>

namespace
{

//! Seconds before the ending when the astronaut is gone: at once, but after this frame
const float LOST_AT_ONCE_DELAY = 0.1f;
//! The countdown of a delay that would never end (0 or less, not a number): the next frame
const float SHORTEST_DELAY = 0.01f;
//! The win delay that means "won without a message, one second after the goals are met"
const float SILENT_WIN_DELAY = -1.0f;
const float SILENT_WIN_COUNTDOWN = 1.0f;
//! Seconds a countdown that ends under the movie lock waits for the movie to end
const float MOVIE_WAIT = 1.0f;
//! Seconds until an ending the full event queue refused is posted again
const float REPOST_DELAY = 0.01f;

//! The countdown a delay starts: a countdown only counts while above 0
float Countdown(float delay)
{
    return std::isfinite(delay) && delay > 0.0f ? delay : SHORTEST_DELAY;
}

} // namespace

void CRobotMain::FlushEndMission()
{
    m_endTakeTotal = 0;
    m_endTakeResearch = 0;
    m_endTakeNever = false;
    m_endTakeWinDelay = DEFAULT_END_DELAY;
    m_endTakeLostDelay = DEFAULT_END_DELAY;
    m_missionResult = ERR_MISSION_NOT_ENDED;
}

bool CRobotMain::AddEndTake(const EndTakeRecord& goal)
{
    if (m_endTakeTotal >= END_TAKE_MAX)
        return false;
    m_endTake[m_endTakeTotal++] = goal;
    return true;
}

void CRobotMain::SetEndMissionDelay(float win, float lost)
{
    m_endTakeWinDelay = win;
    m_endTakeLostDelay = lost;
}

void CRobotMain::AddEndMissionResearch(int research)
{
    m_endTakeResearch |= research;
}

void CRobotMain::SetEndMissionNever(bool never)
{
    m_endTakeNever = never;
}

void CRobotMain::SetEndMission(Error result, float delay)
{
    if (m_controllerId == -1)
        return;  // only the program of the scene's mission controller decides
    m_missionResult = result;
    m_endTakeWinDelay = delay;
    m_endTakeLostDelay = delay;
}

void CRobotMain::CheckEndMessage(const char* text)
{
    for (int i = 0; i < m_endTakeTotal; ++i)
    {
        const EndTakeRecord& goal = m_endTake[i];
        if (goal.message.empty() || goal.message != text)
            continue;
        DisplayError(INFO_MISSION_WON, Math::Vector(0.0f, 0.0f, 0.0f));
        m_lostCountdown = 0.0f;
        // A program that shows the text again and again must not hold the ending back.
        if (m_winCountdown == 0.0f)
            m_winCountdown = Countdown(m_endTakeWinDelay);
    }
}

void CRobotMain::StartWin(bool message)
{
    if (m_winCountdown == 0.0f)
    {
        if (message)
            DisplayError(INFO_MISSION_WON, Math::Vector(0.0f, 0.0f, 0.0f));
        m_winCountdown = Countdown(m_endTakeWinDelay);
    }
    m_lostCountdown = 0.0f;
}

Error CRobotMain::CheckEndMission(bool frame)
{
    if (m_controllerId != -1)
        return CheckControllerEnd(frame);

    for (int i = 0; i < m_endTakeTotal; ++i)
    {
        const EndTakeRecord& goal = m_endTake[i];
        if (!goal.message.empty())
            continue;  // met by a program's message, not by counting

        const int count = CountRuleObjects(goal);
        if (count <= goal.lost)
        {
            Error result = INFO_MISSION_LOST;
            if (goal.type == OBJECT_ME)
            {
                // The astronaut is gone: the ending follows at once, without the message.
                result = INFO_MISSION_LOST_QUICK;
                if (m_lostCountdown == 0.0f)
                {
                    m_lostCountdown = LOST_AT_ONCE_DELAY;
                    m_winCountdown = 0.0f;
                }
            }
            else if (m_lostCountdown == 0.0f)
            {
                DisplayError(INFO_MISSION_LOST, Math::Vector(0.0f, 0.0f, 0.0f));
                m_lostCountdown = Countdown(m_endTakeLostDelay);
                m_winCountdown = 0.0f;
            }
            m_displayText->SetEnable(false);
            return result;
        }
        if (!RuleMet(goal, count) || m_endTakeNever)
        {
            m_displayText->SetEnable(true);
            return ERR_MISSION_NOT_ENDED;
        }
        if (goal.immediat)
        {
            StartWin(false);
            m_displayText->SetEnable(false);
            return ERR_OK;
        }
    }

    // A free game never ends by its goals, even when it has none.
    if (m_endTakeNever)
    {
        m_displayText->SetEnable(true);
        return ERR_MISSION_NOT_ENDED;
    }

    if (m_endTakeResearch != 0 && (g_researchDone & m_endTakeResearch) != m_endTakeResearch)
    {
        m_displayText->SetEnable(true);
        return ERR_MISSION_NOT_ENDED;
    }

    if (m_endTakeWinDelay == SILENT_WIN_DELAY)
    {
        // Set once: started again at every check, it would never run out.
        if (m_winCountdown == 0.0f)
            m_winCountdown = SILENT_WIN_COUNTDOWN;
        m_lostCountdown = 0.0f;
        m_displayText->SetEnable(false);
        return ERR_OK;
    }

    if (frame && m_shipExists)
        return ERR_MISSION_NOT_ENDED;  // the space ship's take-off ends the mission

    StartWin(true);
    m_displayText->SetEnable(false);
    return ERR_OK;
}

Error CRobotMain::CheckControllerEnd(bool frame)
{
    // The scene's mission-controller program decides; its result holds even when the object is
    // gone, so deleting the object neither wins nor ends the mission.
    if (m_missionResult == INFO_MISSION_LOST)
    {
        DisplayError(INFO_MISSION_LOST, Math::Vector(0.0f, 0.0f, 0.0f));
        m_winCountdown = 0.0f;
        if (m_lostCountdown == 0.0f)
            m_lostCountdown = Countdown(m_endTakeLostDelay);
        m_displayText->SetEnable(false);
    }
    if (m_missionResult == INFO_MISSION_LOST_QUICK)
    {
        m_winCountdown = 0.0f;
        if (m_lostCountdown == 0.0f)
            m_lostCountdown = LOST_AT_ONCE_DELAY;
        m_displayText->SetEnable(false);
    }
    if (frame && m_shipExists)
        return ERR_MISSION_NOT_ENDED;
    if (m_missionResult == ERR_OK)
    {
        StartWin(true);
        m_displayText->SetEnable(false);
    }
    if (m_missionResult == ERR_MISSION_NOT_ENDED)
        m_displayText->SetEnable(true);
    return m_missionResult;
}

void CRobotMain::FrameCountdowns(float rTime)
{
    if (m_editLock)
        return;  // the program editor holds the ending back
    FrameCountdown(m_winCountdown, EVENT_WIN, rTime);
    FrameCountdown(m_lostCountdown, EVENT_LOST, rTime);
}

void CRobotMain::FrameCountdown(float& countdown, EventType ending, float rTime)
{
    if (!(countdown > 0.0f))
        return;  // not running, or posted already
    countdown -= rTime;
    if (countdown > 0.0f)
        return;
    if (m_movieLock)
    {
        countdown = MOVIE_WAIT;  // the ending waits for the movie
        return;
    }
    // A full queue drops the event: the ending must come all the same.
    if (!m_eventQueue->AddEvent(Event(ending)))
    {
        GetLogger()->Debug("The ending waits for room in the event queue\n");
        countdown = REPOST_DELAY;
    }
}
