// Playing a mission frame by frame without a window.
#include "sceneplayer.h"

#include "app/app.h"
#include "common/event.h"
#include "graphics/engine/engine.h"
#include "level/mission_name.h"
#include "level/robotmain.h"
#include "screen/maindialog.h"

CScenePlayer::CScenePlayer(CRobotMain* main, Gfx::CEngine* engine, std::function<void(float)> setFrameTime)
    : m_main(main), m_engine(engine), m_setFrameTime(std::move(setFrameTime))
{
}

bool CScenePlayer::Start(const std::string& mission)
{
    std::string family;
    int rank = 0;
    if (!SplitMissionName(mission, family, rank))
        return false;
    m_main->GetMainDialog()->SetSceneName(family.c_str());
    m_main->GetMainDialog()->SetSceneRank(rank);
    m_main->ChangePhase(PHASE_SIMULATION);
    m_frames = 0;
    return true;
}

SceneEnd CScenePlayer::Frame(float rTime)
{
    m_setFrameTime(rTime);
    Event frame(EVENT_FRAME);
    frame.rTime = rTime;
    m_main->ProcessEvent(frame);
    m_engine->FrameUpdate();
    ++m_frames;

    // The ending is the mission's answer: it is not handed on, so the world stays as it ended.
    CEventQueue* queue = CApplication::GetInstancePointer()->GetEventQueue();
    Event event;
    while (queue->GetEvent(event))
    {
        if (event.type == EVENT_WIN)
            return SceneEnd::Win;
        if (event.type == EVENT_LOST)
            return SceneEnd::Lost;
        if (m_engine->ProcessEvent(event))
            m_main->ProcessEvent(event);
    }
    return SceneEnd::Running;
}
