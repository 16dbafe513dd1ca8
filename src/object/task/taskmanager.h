// The task manager: runs one timed action of a robot or the astronaut.
#pragma once

#include "common/error.h"
#include "common/event.h"
#include "math/vector.h"
#include "object/object_type.h"

#include <functional>

class CObject;
class CTask;

//! How the grabber's arm works: the values are fixed, programs pass them as numbers
enum TaskManipOrder
{
    TMO_AUTO = 0,  //!< drop when the arm carries something, grab otherwise
    TMO_GRAB = 1,
    TMO_DROP = 2,
};

//! Where the grabber's arm reaches
enum TaskManipArm
{
    TMA_REST = 1,        //!< folded at rest
    TMA_CARRY = 2,       //!< the pose while carrying
    TMA_INFRONT = 3,     //!< in front of the robot ("InFront")
    TMA_BEHIND = 4,      //!< behind it ("Behind")
    TMA_ENERGYCELL = 5,  //!< its own power cell ("EnergyCell")
    TMA_OTHER = 6,       //!< the cell slot of another object
    TMA_INSTANT = 7,     //!< the cargo straight into the claw, without animation (saved games)
};

enum TaskFlagOrder
{
    TFO_CREATE = 0,  //!< plant a flag of the given colour
    TFO_DELETE = 1,  //!< remove the nearest flag
};

enum TaskShieldMode
{
    TSM_UP = 1,      //!< raise the shield: a new shield task
    TSM_DOWN = 2,    //!< lower the shield that is up
    TSM_UPDATE = 3,  //!< the shield that is up takes its new radius
};

//! The tasks a manager starts for the brain's panel
enum TaskKind
{
    TASK_TAKE,          //!< the astronaut grabs or drops
    TASK_MANIP,         //!< the grabber's arm
    TASK_FLAG,          //!< plant or remove a flag
    TASK_BUILD,         //!< the astronaut builds
    TASK_SEARCH,        //!< the sniffer sniffs the ground
    TASK_TERRAFORM,     //!< the thumper's shock
    TASK_PEN,           //!< the scribbler's pen
    TASK_RECOVER,       //!< the recycler recycles a wreck
    TASK_SHIELD,        //!< the shielder's shield
    TASK_FIRE,          //!< a shooter fires
    TASK_FIREANT,       //!< an ant fires
    TASK_GUNGOAL,       //!< a shooter aims its gun
    TASK_SPIDEREXPLO,   //!< a spider blows up
    TASK_RESET,         //!< the object glides back to its start
    TASK_KIND_COUNT,
};

//! One start: the kind and its arguments (each kind reads those it takes)
struct TaskOrder
{
    TaskKind kind = TASK_TAKE;
    int mode = 0;                  //!< TaskManipOrder, TaskFlagOrder or TaskShieldMode
    int rank = 0;                  //!< TaskManipArm, the flag's colour rank 0..4 or the pen's colour
    bool down = false;             //!< the pen goes down
    ObjectType building = OBJECT_NULL;  //!< what the astronaut builds
    float time = 0.0f;             //!< seconds: the shield's time, the fire's delay
    float dirV = 0.0f;             //!< the gun's vertical and horizontal aim, radians
    float dirH = 0.0f;
    Math::Vector pos;              //!< the ant's impact point; the reset's goal
    Math::Vector angle;            //!< the reset's angles, radians
};

/**
 * Makes and starts the task of an order in the manager's task slot, and answers the start's
 * result. A fresh start finds the slot empty and leaves the new task in it, whatever the
 * result; the shield's down and update orders find the shield task there and pass it the order.
 * The task kinds plug in here as they are written; the default starter knows none yet and
 * answers ERR_GENERIC. Tests put one of their own in place to watch what the brain starts.
 */
using TaskStarter = std::function<Error(CObject* object, const TaskOrder& order, CTask*& task)>;

/**
 * Holds at most one running task and drives it with the events it is given. Every start goes
 * through the starter with its order.
 */
class CTaskManager
{
public:
    explicit CTaskManager(CObject* object);
    //! Deletes the task without aborting it
    ~CTaskManager();

    CTaskManager(const CTaskManager&) = delete;
    CTaskManager& operator=(const CTaskManager&) = delete;

    //! The starter of every manager; an empty one puts the default back
    static void SetStarter(TaskStarter starter);

    Error StartTaskTake();
    Error StartTaskManip(TaskManipOrder order, TaskManipArm arm);
    Error StartTaskFlag(TaskFlagOrder order, int rank);
    Error StartTaskBuild(ObjectType type);
    Error StartTaskSearch();
    Error StartTaskTerraform();
    Error StartTaskPen(bool down, int color);
    Error StartTaskRecover();
    //! TSM_UP makes a shield task; TSM_DOWN and TSM_UPDATE go to the one held (ERR_GENERIC
    //! without one)
    Error StartTaskShield(TaskShieldMode mode, float delay);
    //! Also lets the robot be driven by hand while it fires
    Error StartTaskFire(float delay);
    Error StartTaskFireAnt(Math::Vector impact);
    Error StartTaskGunGoal(float dirV, float dirH);
    Error StartTaskSpiderExplo();
    Error StartTaskReset(Math::Vector goal, Math::Vector angle);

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
    //! A new task for the order in place of the one held
    Error StartNew(const TaskOrder& order);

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
