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

#include <algorithm>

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

//! Where a range of a program's text lies, as its writer finds it in the file: ", at line 3,
//! column 2: "mve"". Lines and columns count from 1, a column in characters (a tab is one). A
//! range over several lines shows its first. Empty for the range 0..0, which is no place.
std::string PlaceInText(const std::string& text, int start, int end)
{
    const int length = static_cast<int>(text.size());
    if (start == 0 && end == 0)
        return "";
    start = std::min(std::max(start, 0), length);
    end = std::min(std::max(end, start), length);
    int line = 1;
    int column = 1;
    for (int i = 0; i < start; ++i)
    {
        if (text[i] == '\n')
        {
            ++line;
            column = 1;
        }
        else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            ++column;  // the first byte of a character
    }
    std::string held = text.substr(start, end - start);
    const std::size_t lineEnd = held.find_first_of("\r\n");
    if (lineEnd != std::string::npos)
        held = held.substr(0, lineEnd) + " ...";
    std::string place = ", at line " + std::to_string(line) + ", column " + std::to_string(column);
    if (!held.empty())
        place += ": \"" + held + "\"";
    return place;
}

//! The slot's error and its place in \a text
std::string ErrorOfSlot(CBrain* brain, const std::string& text)
{
    std::string error;
    brain->GetError(0, error);
    if (error.empty())
        return error;
    int start = 0;
    int end = 0;
    brain->GetErrorRange(0, start, end);
    return error + PlaceInText(text, start, end);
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
    // The editor keeps the text's tabs, so that the places of errors are those of the text given.
    m_engine->SetEditIndentMode(false);
    brain->SendProgram(0, text.c_str());
    if (!brain->GetCompile(0))
    {
        GetLogger()->Error("The program does not compile: %s\n", ErrorOfSlot(brain, text).c_str());
        return false;
    }
    brain->RunProgram(0);
    m_robotId = robot->GetID();
    m_programText = text;
    return true;
}

std::string CScenePlayer::GetProgramError()
{
    CObject* robot = m_robotId == -1 ? nullptr : ObjectOfId(m_robotId);
    CBrain* brain = robot != nullptr ? robot->GetBrain() : nullptr;
    if (brain == nullptr || brain->IsProgram())
        return "";
    return ErrorOfSlot(brain, m_programText);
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
