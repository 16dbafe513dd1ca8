// The task manager: creates, starts and runs the one task of a holder (the brain's panel, a
// program's blocking built-in function).
#pragma once

#include "common/error.h"
#include "common/event.h"
#include "math/vector.h"
#include "object/task/task.h"

#include <initializer_list>

class CObject;

/**
 * Holds at most one task for the object and hands it the holder's events. Each start creates
 * its kind, holds it and returns the kind's own Start result; the task stays held whatever that
 * is, and the holder deletes the manager (with the task, without Abort) once IsEnded gives a
 * final value.
 *
 * Every start first aborts and deletes a task still held, so a start can never leave a task
 * running unowned. Every start refuses a float argument that is not finite with ERR_GENERIC
 * and holds no task then: a program's "receive" can hand out NaN, and no task could ever
 * reach, turn to or wait for it.
 */
class CTaskManager
{
public:
    explicit CTaskManager(CObject* object);
    //! Deletes the held task without calling its Abort
    ~CTaskManager();

    CTaskManager(const CTaskManager&) = delete;
    CTaskManager& operator=(const CTaskManager&) = delete;

    //! \a time in seconds
    Error StartTaskWait(float time);
    //! \a length in world units; negative drives backward
    Error StartTaskAdvance(float length);
    //! \a angle in radians, added to the object's Y angle
    Error StartTaskTurn(float angle);
    //! \a altitude above the floor for flying robots, 0 none; the modes are TaskGotoGoal and
    //! TaskGotoCrash values
    Error StartTaskGoto(Math::Vector goal, float altitude, int goalMode, int crashMode);

    //! Hands the event to the held task; false when there is none
    bool EventProcess(const Event& event);
    //! The held task's result; ERR_GENERIC when there is none
    Error IsEnded();
    //! The held task's IsBusy; false when there is none
    bool IsBusy();
    //! The running task leaves the object's manual driving on
    bool IsPilot();
    //! The held task's Abort; false when there is none. The task stays held.
    bool Abort();

protected:
    //! Aborts and deletes a task still held, then holds \a task (which may be null)
    void Hold(CTask* task);

    //! A new task of a kind, held and started with the arguments; refused with ERR_GENERIC
    //! (nothing held) when one of \a floats is not finite
    template <class Kind, class... Args>
    Error StartTask(const char* start, std::initializer_list<float> floats, Args... args)
    {
        Hold(nullptr);
        if (!AllFinite(start, floats))
            return ERR_GENERIC;
        Kind* task = new Kind(m_object);
        Hold(task);
        return task->Start(args...);
    }

    //! An order to the task already held, which only a task of that kind takes (the shield
    //! is lowered or updated this way): ERR_GENERIC when none is held, when it is of another
    //! kind or when one of \a floats is not finite
    template <class Kind, class... Args>
    Error OrderHeldTask(const char* start, std::initializer_list<float> floats, Args... args)
    {
        Kind* task = dynamic_cast<Kind*>(m_task);
        if (task == nullptr || !AllFinite(start, floats))
            return ERR_GENERIC;
        return task->Start(args...);
    }

    //! True when every value is finite; logs the refusal of \a start otherwise
    static bool AllFinite(const char* start, std::initializer_list<float> floats);

    CTask* m_task = nullptr;  // owned; none after construction
    CObject* m_object;        // the object every task of this manager acts on
    bool m_pilot = false;     // the running task leaves the manual driving on
};
