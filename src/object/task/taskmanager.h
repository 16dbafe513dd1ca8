// The task manager: runs one timed action of a robot or the astronaut.
#pragma once

#include "common/error.h"
#include "common/event.h"

class CObject;
class CTask;

/**
 * Holds at most one running task and drives it with the events it is given. The task kinds and
 * the operations that start them come with the robot tasks; until then a manager holds no task.
 */
class CTaskManager
{
public:
    explicit CTaskManager(CObject* object);
    ~CTaskManager();

    CTaskManager(const CTaskManager&) = delete;
    CTaskManager& operator=(const CTaskManager&) = delete;

    //! Hands the event to the running task; false when there is none
    bool EventProcess(const Event& event);
    //! ERR_CONTINUE while the task runs; ERR_GENERIC when there is none
    Error IsEnded();
    //! A task runs (a shield holding its bubble does not count)
    bool IsBusy();
    //! The robot may be driven by hand while the task runs
    bool IsPilot();
    bool Abort();

protected:
    CObject* m_object;
    CTask* m_task = nullptr;  // owned
    bool m_pilot = false;
};

//! One timed action; the kinds override what they do
class CTask
{
public:
    explicit CTask(CObject* object) : m_object(object) {}
    virtual ~CTask() = default;

    CTask(const CTask&) = delete;
    CTask& operator=(const CTask&) = delete;

    virtual bool EventProcess(const Event& event) = 0;
    virtual Error IsEnded() = 0;
    virtual bool IsBusy() { return true; }
    virtual bool Abort() { return true; }

protected:
    CObject* m_object;
};
