// The task manager: creates, starts and runs the one task of a holder (the brain's panel, a
// program's blocking built-in function).
#pragma once

#include "common/error.h"
#include "common/event.h"
#include "math/vector.h"
#include "object/object_type.h"
#include "object/task/task.h"

#include <functional>
#include <string>

class CObject;

//! The kinds of task a manager starts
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
    TASK_WAIT,          //!< time passes
    TASK_ADVANCE,       //!< drive straight forward or backward
    TASK_TURN,          //!< turn on the spot
    TASK_GOTO,          //!< go to a place
    TASK_INFO,          //!< store or read a value at an exchange post
    TASK_KIND_COUNT,
};

//! One start: the kind and its arguments (each kind reads those it takes)
struct TaskOrder
{
    TaskKind kind = TASK_TAKE;
    int mode = 0;                  //!< TaskManipOrder, TaskFlagOrder, TaskShieldMode or TaskGotoGoal
    int rank = 0;                  //!< TaskManipArm, the flag's colour rank 0..4, the pen's colour or TaskGotoCrash
    bool down = false;             //!< the pen goes down
    ObjectType building = OBJECT_NULL;  //!< what the astronaut builds
    float time = 0.0f;             //!< seconds: the wait, the shield's time, the fire's delay
    float dirV = 0.0f;             //!< the gun's vertical and horizontal aim, radians
    float dirH = 0.0f;
    float length = 0.0f;           //!< the advance, world units; negative backward
    float turn = 0.0f;             //!< the turn, radians, added to the heading
    float altitude = 0.0f;         //!< the go-to's flight height; 0 none
    Math::Vector pos;              //!< the ant's impact point; the reset's and the go-to's goal
    Math::Vector angle;            //!< the reset's angles, radians
    std::string name;              //!< the exchanged value's name
    float value = 0.0f;            //!< the value sent
    float range = 0.0f;            //!< how far the exchange post may be, world units
    bool send = false;             //!< store the value (false: read it)
};

/**
 * Makes and starts the task of an order: the starter puts a new task of the order's kind into
 * the slot it is given and answers that task's own Start result (or, for the shield's down and
 * update orders, passes the order to the shield task already in the slot). The game's starter
 * makes the kinds written so far and refuses the others with ERR_GENERIC; tests put one of
 * their own in place to watch what is started.
 */
using TaskStarter = std::function<Error(CObject* object, const TaskOrder& order, CTask*& task)>;

/**
 * Holds at most one task for the object and hands it the holder's events. Each start holds the
 * new task and returns its kind's Start result; the task stays held whatever that is, and the
 * holder deletes the manager (with the task, without Abort) once IsEnded gives a final value.
 *
 * Every start first aborts and deletes a task still held, so a start can never leave a task
 * running unowned. Every start refuses an order with a float that is not finite with
 * ERR_GENERIC and holds no task then: a program's "receive" can hand out NaN, and no task
 * could ever reach, turn to or wait for it.
 */
class CTaskManager
{
public:
    explicit CTaskManager(CObject* object);
    //! Deletes the held task without calling its Abort
    ~CTaskManager();

    CTaskManager(const CTaskManager&) = delete;
    CTaskManager& operator=(const CTaskManager&) = delete;

    //! The starter of every manager; an empty one puts the game's back
    static void SetStarter(TaskStarter starter);
    //! The game's starter: makes and starts the kinds that exist
    static Error StartGameTask(CObject* object, const TaskOrder& order, CTask*& task);

    //! \a time in seconds
    Error StartTaskWait(float time);
    //! \a length in world units; negative drives backward
    Error StartTaskAdvance(float length);
    //! \a angle in radians, added to the object's Y angle
    Error StartTaskTurn(float angle);
    //! \a altitude above the floor for flying robots, 0 none
    Error StartTaskGoto(Math::Vector goal, float altitude, TaskGotoGoal goalMode, TaskGotoCrash crashMode);
    Error StartTaskTake();
    Error StartTaskManip(TaskManipOrder order, TaskManipArm arm);
    Error StartTaskFlag(TaskFlagOrder order, int rank);
    Error StartTaskBuild(ObjectType type);
    Error StartTaskSearch();
    Error StartTaskTerraform();
    Error StartTaskPen(bool down, int color);
    Error StartTaskRecover();
    //! TSM_UP makes a shield task; TSM_DOWN and TSM_UPDATE go to the shield task held
    //! (ERR_GENERIC when the manager holds none, or holds a task of another kind). The radius
    //! comes from the object's parameter, which TSM_UP and TSM_UPDATE refuse when it is not a
    //! finite number, as they would an argument.
    Error StartTaskShield(TaskShieldMode mode, float delay);
    //! Also lets the robot be driven by hand while it fires. Any \a delay is taken: 0 or less,
    //! and one that is not finite, fire for the weapon's own time.
    Error StartTaskFire(float delay);
    Error StartTaskFireAnt(Math::Vector impact);
    Error StartTaskGunGoal(float dirV, float dirH);
    Error StartTaskSpiderExplo();
    Error StartTaskReset(Math::Vector goal, Math::Vector angle);
    //! Stores (\a send) or reads the value of \a name at the nearest exchange post within
    //! \a range world units; \a value matters only when sending
    Error StartTaskInfo(const std::string& name, float value, float range, bool send);

    //! Hands the event to the held task; false when there is none
    bool EventProcess(const Event& event);
    //! The held task's result; ERR_GENERIC when there is none
    Error IsEnded();
    //! The held task's IsBusy (a shield holding its bubble is not busy); false when there is none
    bool IsBusy();
    //! The running task leaves the object's manual driving on
    bool IsPilot();
    //! The held task's Abort; false when there is none. The task stays held.
    bool Abort();

protected:
    //! A new task for the order in place of the one held
    Error StartNew(const TaskOrder& order);
    //! True when every float of the order is finite; logs the refusal of its kind otherwise
    static bool IsFinite(const TaskOrder& order);

    CObject* m_object;        // the object every task of this manager acts on
    CTask* m_task = nullptr;  // owned; none after construction
    TaskKind m_kind = TASK_KIND_COUNT;  // the kind of the held task
    bool m_pilot = false;     // the running task leaves the manual driving on
};
