// The task manager.
#include "object/task/taskmanager.h"

#include "common/logger.h"
#include "object/task/taskadvance.h"
#include "object/task/taskgoto.h"
#include "object/task/taskturn.h"
#include "object/task/taskwait.h"

#include <cmath>

CTaskManager::CTaskManager(CObject* object) : m_object(object)
{
}

CTaskManager::~CTaskManager()
{
    delete m_task;
}

void CTaskManager::Hold(CTask* task)
{
    if (m_task != nullptr)
    {
        m_task->Abort();
        delete m_task;
    }
    m_task = task;
}

bool CTaskManager::AllFinite(const char* start, std::initializer_list<float> floats)
{
    for (float value : floats)
    {
        if (!std::isfinite(value))
        {
            GetLogger()->Error("%s refused: an argument is not a finite number\n", start);
            return false;
        }
    }
    return true;
}

Error CTaskManager::StartTaskWait(float time)
{
    return StartTask<CTaskWait>("StartTaskWait", { time }, time);
}

Error CTaskManager::StartTaskAdvance(float length)
{
    return StartTask<CTaskAdvance>("StartTaskAdvance", { length }, length);
}

Error CTaskManager::StartTaskTurn(float angle)
{
    return StartTask<CTaskTurn>("StartTaskTurn", { angle }, angle);
}

Error CTaskManager::StartTaskGoto(Math::Vector goal, float altitude, int goalMode, int crashMode)
{
    return StartTask<CTaskGoto>("StartTaskGoto", { goal.x, goal.y, goal.z, altitude }, goal, altitude,
                                static_cast<TaskGotoGoal>(goalMode), static_cast<TaskGotoCrash>(crashMode));
}

bool CTaskManager::EventProcess(const Event& event)
{
    return m_task != nullptr && m_task->EventProcess(event);
}

Error CTaskManager::IsEnded()
{
    return m_task != nullptr ? m_task->IsEnded() : ERR_GENERIC;
}

bool CTaskManager::IsBusy()
{
    return m_task != nullptr && m_task->IsBusy();
}

bool CTaskManager::IsPilot()
{
    return m_pilot;
}

bool CTaskManager::Abort()
{
    return m_task != nullptr && m_task->Abort();
}
