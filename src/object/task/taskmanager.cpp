// The task manager.
#include "object/task/taskmanager.h"

CTaskManager::CTaskManager(CObject* object) : m_object(object)
{
}

CTaskManager::~CTaskManager()
{
    delete m_task;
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
