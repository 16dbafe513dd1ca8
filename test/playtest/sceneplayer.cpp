// Playing a mission frame by frame without a window.
#include "sceneplayer.h"

#include "app/app.h"
#include "common/event.h"
#include "common/logger.h"
#include "graphics/engine/engine.h"
#include "level/mission_name.h"
#include "level/robotmain.h"
#include "level/robotmain_walk.h"
#include "object/brain.h"
#include "object/object.h"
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
    if (m_main->GetInfoLock())
    {
        Event close(EVENT_OBJECT_INFOOK);
        m_main->ProcessEvent(close);
    }
    m_frames = 0;
    m_robotId = -1;
    return true;
}

namespace
{

//! Whether the player can program the object: one to select (no alien), with a brain, and no
//! figure, whose brain only walks
bool IsProgrammable(CRobotMain* main, CObject* object)
{
    const ObjectType type = object->GetType();
    return main->IsSelectable(object) && object->GetBrain() != nullptr && type != OBJECT_ME && type != OBJECT_TECH;
}

//! The object of the id, or none when it is gone
CObject* ObjectOfId(int id)
{
    CObject* found = nullptr;
    ForEachObject([&found, id](CObject* object) {
        if (object->GetID() == id)
            found = object;
    });
    return found;
}

} // namespace

CObject* CScenePlayer::MissionRobot()
{
    CObject* selected = m_main->GetSelect();
    if (selected != nullptr && IsProgrammable(m_main, selected))
        return selected;
    CObject* first = nullptr;
    ForEachObject([this, &first](CObject* object) {
        if (first == nullptr && IsProgrammable(m_main, object))
            first = object;
    });
    return first;
}

bool CScenePlayer::RunProgram(const std::string& text)
{
    CObject* robot = MissionRobot();
    CBrain* brain = robot != nullptr ? robot->GetBrain() : nullptr;
    if (brain == nullptr)
    {
        GetLogger()->Error("No robot of the mission takes the program\n");
        return false;
    }
    brain->SendProgram(0, text.c_str());
    if (!brain->GetCompile(0))
    {
        std::string error;
        brain->GetError(0, error);
        GetLogger()->Error("The program does not compile: %s\n", error.c_str());
        return false;
    }
    brain->RunProgram(0);
    m_robotId = robot->GetID();
    return true;
}

std::string CScenePlayer::GetProgramError()
{
    CObject* robot = m_robotId == -1 ? nullptr : ObjectOfId(m_robotId);
    CBrain* brain = robot != nullptr ? robot->GetBrain() : nullptr;
    std::string error;
    if (brain != nullptr && !brain->IsProgram())
        brain->GetError(0, error);
    return error;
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
