// The task manager.
#include "object/task/taskmanager.h"

#include "common/logger.h"
#include "object/object.h"
#include "object/task/taskadvance.h"
#include "object/task/taskbuild.h"
#include "object/task/taskfire.h"
#include "object/task/taskfireant.h"
#include "object/task/taskflag.h"
#include "object/task/taskgoto.h"
#include "object/task/taskgungoal.h"
#include "object/task/taskinfo.h"
#include "object/task/taskmanip.h"
#include "object/task/taskpen.h"
#include "object/task/taskrecover.h"
#include "object/task/taskreset.h"
#include "object/task/tasksearch.h"
#include "object/task/taskshield.h"
#include "object/task/taskspiderexplo.h"
#include "object/task/tasktake.h"
#include "object/task/taskterraform.h"
#include "object/task/taskturn.h"
#include "object/task/taskwait.h"

#include <cmath>

namespace
{

//! The kinds' names, for the log
const char* const TASK_NAMES[] = {
    "take", "manip", "flag", "build", "search", "terraform", "pen", "recover", "shield",
    "fire", "fireant", "gungoal", "spiderexplo", "reset", "wait", "advance", "turn", "goto", "info",
};
// The names are indexed by the kind's value, so their order must follow the enumeration; this
// check catches a wrong count but not a wrong order.
static_assert(sizeof(TASK_NAMES) / sizeof(TASK_NAMES[0]) == TASK_KIND_COUNT, "a name per task kind");

//! A task of a kind put into the slot before it starts, so that it is held whatever its start answers
template <class Kind>
Kind* Place(CObject* object, CTask*& task)
{
    // The old pointer is overwritten without being deleted, so the slot must be empty or its task
    // already released; StartNew sees to that.
    Kind* kind = new Kind(object);
    task = kind;
    return kind;
}

// One starter serves all managers. Being local to the function, it is built at the first call,
// whatever the order in which other statics are initialised.
TaskStarter& Starter()
{
    static TaskStarter starter = &CTaskManager::StartGameTask;
    return starter;
}

// Fields the caller does not fill keep their defaults. These must be finite numbers, because
// IsFinite looks at the same fields for nearly every kind, used or not.
TaskOrder Order(TaskKind kind)
{
    TaskOrder order;
    order.kind = kind;
    return order;
}

} // namespace

CTaskManager::CTaskManager(CObject* object) : m_object(object)
{
}

// The manager owns the task it holds; with none held, deleting null does nothing.
CTaskManager::~CTaskManager()
{
    delete m_task;
}

// Replaces the starter for all managers at once. An empty function brings back StartGameTask, so
// the starter can be called without a test.
void CTaskManager::SetStarter(TaskStarter starter)
{
    Starter() = starter ? starter : TaskStarter(&CTaskManager::StartGameTask);
}

// Turns the order's general fields back into the arguments of one task's Start. The same field
// means different things by kind: rank is the crash mode for goto, the arm for manip and the
// colour for pen. The enumerations were stored as plain numbers by the StartTask methods and are
// cast back here.
Error CTaskManager::StartGameTask(CObject* object, const TaskOrder& order, CTask*& task)
{
    switch (order.kind)
    {
        case TASK_WAIT:
            return Place<CTaskWait>(object, task)->Start(order.time);
        case TASK_ADVANCE:
            return Place<CTaskAdvance>(object, task)->Start(order.length);
        case TASK_TURN:
            return Place<CTaskTurn>(object, task)->Start(order.turn);
        case TASK_GOTO:
            return Place<CTaskGoto>(object, task)->Start(order.pos, order.altitude, static_cast<TaskGotoGoal>(order.mode),
                                                         static_cast<TaskGotoCrash>(order.rank));

        // Taking, dropping, building and recycling
        case TASK_TAKE:
            return Place<CTaskTake>(object, task)->Start();
        case TASK_MANIP:
            return Place<CTaskManip>(object, task)->Start(static_cast<TaskManipOrder>(order.mode),
                                                          static_cast<TaskManipArm>(order.rank));
        case TASK_BUILD:
            return Place<CTaskBuild>(object, task)->Start(order.building);
        case TASK_RECOVER:
            return Place<CTaskRecover>(object, task)->Start();


        // Firing, aiming, the shield and the tools
        case TASK_FLAG:
            return Place<CTaskFlag>(object, task)->Start(static_cast<TaskFlagOrder>(order.mode), order.rank);
        case TASK_SEARCH:
            return Place<CTaskSearch>(object, task)->Start();
        case TASK_TERRAFORM:
            return Place<CTaskTerraform>(object, task)->Start();
        case TASK_PEN:
            return Place<CTaskPen>(object, task)->Start(order.down, order.rank);
        // The cast below is unchecked: for a mode other than TSM_UP the slot must already hold a
        // shield task, which StartTaskShield verifies by the recorded kind before it calls the
        // starter.
        case TASK_SHIELD:
            // Lowering and updating reach the shield already held.
            if (order.mode != TSM_UP)
                return static_cast<CTaskShield*>(task)->Start(order.mode, order.time);
            return Place<CTaskShield>(object, task)->Start(order.mode, order.time);
        case TASK_FIRE:
            return Place<CTaskFire>(object, task)->Start(order.time);
        case TASK_FIREANT:
            return Place<CTaskFireAnt>(object, task)->Start(order.pos);
        case TASK_GUNGOAL:
            return Place<CTaskGunGoal>(object, task)->Start(order.dirV, order.dirH);
        case TASK_SPIDEREXPLO:
            return Place<CTaskSpiderExplo>(object, task)->Start();
        case TASK_RESET:
            return Place<CTaskReset>(object, task)->Start(order.pos, order.angle);
        case TASK_INFO:
            return Place<CTaskInfo>(object, task)->Start(order.name, order.value, order.range, order.send);
        default:
            // Logged, so that a player's button that does nothing can be told from a failed action.
            GetLogger()->Debug("The %s task cannot be started yet\n", TASK_NAMES[order.kind]);
            // The slot is left as it was, so after StartNew the manager holds no task.
            return ERR_GENERIC;
    }
}

bool CTaskManager::IsFinite(const TaskOrder& order)
{
    // The fire task takes any time: it fires for its weapon's own time when it cannot use one.
    const float time = order.kind == TASK_FIRE ? 0.0f : order.time;
    // A single NaN or infinity refuses the whole order, even in a field that the kind does not
    // use.
    const float values[] = { time,          order.dirV,  order.dirH,  order.length, order.turn,
                             order.altitude, order.pos.x, order.pos.y, order.pos.z,  order.angle.x,
                             order.angle.y, order.angle.z, order.value, order.range };
    for (float value : values)
    {
        if (!std::isfinite(value))
        {
            GetLogger()->Error("The %s task is refused: an argument is not a finite number\n", TASK_NAMES[order.kind]);
            return false;
        }
    }
    return true;
}

// The common path of nearly all orders: stop and release the held task, check the numbers, then
// let the starter fill the slot. The old task is gone even when the new order is refused.
Error CTaskManager::StartNew(const TaskOrder& order)
{
    // A task replaced by another would go on acting unseen: it is stopped first.
    if (m_task != nullptr)
    {
        m_task->Abort();
        delete m_task;
        m_task = nullptr;
    }
    // No real kind, so that a refused order cannot leave the kind of the deleted task behind for
    // StartTaskShield to trust.
    m_kind = TASK_KIND_COUNT;
    if (!IsFinite(order))
        return ERR_GENERIC;

    Error result = Starter()(m_object, order, m_task);
    // The slot decides, not the result: a task whose Start failed is still held and its kind
    // recorded, until the next order or the destructor removes it.
    if (m_task != nullptr)
        m_kind = order.kind;
    return result;
}

Error CTaskManager::StartTaskWait(float time)
{
    TaskOrder o = Order(TASK_WAIT);
    o.time = time;
    return StartNew(o);
}

Error CTaskManager::StartTaskAdvance(float length)
{
    TaskOrder o = Order(TASK_ADVANCE);
    o.length = length;
    return StartNew(o);
}

Error CTaskManager::StartTaskTurn(float angle)
{
    TaskOrder o = Order(TASK_TURN);
    o.turn = angle;
    return StartNew(o);
}

Error CTaskManager::StartTaskGoto(Math::Vector goal, float altitude, TaskGotoGoal goalMode, TaskGotoCrash crashMode)
{
    TaskOrder o = Order(TASK_GOTO);
    o.pos = goal;
    o.altitude = altitude;
    o.mode = goalMode;
    o.rank = crashMode;
    return StartNew(o);
}

Error CTaskManager::StartTaskTake()
{
    return StartNew(Order(TASK_TAKE));
}

Error CTaskManager::StartTaskManip(TaskManipOrder order, TaskManipArm arm)
{
    TaskOrder o = Order(TASK_MANIP);
    o.mode = order;
    o.rank = arm;
    return StartNew(o);
}

Error CTaskManager::StartTaskFlag(TaskFlagOrder order, int rank)
{
    TaskOrder o = Order(TASK_FLAG);
    o.mode = order;
    o.rank = rank;
    return StartNew(o);
}

Error CTaskManager::StartTaskBuild(ObjectType type)
{
    TaskOrder o = Order(TASK_BUILD);
    o.building = type;
    return StartNew(o);
}

Error CTaskManager::StartTaskSearch()
{
    return StartNew(Order(TASK_SEARCH));
}

Error CTaskManager::StartTaskTerraform()
{
    return StartNew(Order(TASK_TERRAFORM));
}

Error CTaskManager::StartTaskPen(bool down, int color)
{
    TaskOrder o = Order(TASK_PEN);
    o.down = down;
    o.rank = color;
    return StartNew(o);
}

Error CTaskManager::StartTaskRecover()
{
    return StartNew(Order(TASK_RECOVER));
}

Error CTaskManager::StartTaskShield(TaskShieldMode mode, float delay)
{
    TaskOrder o = Order(TASK_SHIELD);
    o.mode = mode;
    o.time = delay;
    // Lowering is exempt, so a shield can come down whatever the parameter holds. The test comes
    // before StartNew, so a refusal here leaves the held task running.
    if ((mode == TSM_UP || mode == TSM_UPDATE) && !std::isfinite(m_object->GetParam()))
    {
        // A program sets the radius through the parameter: it is refused as an argument would be.
        GetLogger()->Error("The shield task is refused: its radius is not a finite number\n");
        return ERR_GENERIC;
    }
    // Raising replaces whatever task is held, an earlier shield included.
    if (mode == TSM_UP)
        return StartNew(o);
    if (mode != TSM_DOWN && mode != TSM_UPDATE)
        return ERR_GENERIC;
    // The order is meant for a shield: any other task held (an aiming gun on the same
    // manager) must not be taken for one.
    if (m_task == nullptr || m_kind != TASK_SHIELD || !IsFinite(o))
        return ERR_GENERIC;
    // Goes around StartNew, which would delete the very shield the order is addressed to. The slot
    // and the kind stay as they are.
    return Starter()(m_object, o, m_task);
}

Error CTaskManager::StartTaskFire(float delay)
{
    // Set before the order is checked, so IsPilot answers true even after a refused shot.
    m_pilot = true;
    TaskOrder o = Order(TASK_FIRE);
    o.time = delay;
    return StartNew(o);
}

Error CTaskManager::StartTaskFireAnt(Math::Vector impact)
{
    TaskOrder o = Order(TASK_FIREANT);
    o.pos = impact;
    return StartNew(o);
}

// Angles beyond the gun's limits are not refused here: the task turns as far as the gun can go and
// reports ERR_AIM_IMPOSSIBLE from IsEnded.
Error CTaskManager::StartTaskGunGoal(float dirV, float dirH)
{
    TaskOrder o = Order(TASK_GUNGOAL);
    o.dirV = dirV;
    o.dirH = dirH;
    return StartNew(o);
}

Error CTaskManager::StartTaskSpiderExplo()
{
    return StartNew(Order(TASK_SPIDEREXPLO));
}

Error CTaskManager::StartTaskReset(Math::Vector goal, Math::Vector angle)
{
    TaskOrder o = Order(TASK_RESET);
    o.pos = goal;
    o.angle = angle;
    return StartNew(o);
}

// The value must be finite for reading too, although only sending uses it. For sending, this keeps
// a NaN from being stored, which a later read could not tell from a missing name.
Error CTaskManager::StartTaskInfo(const std::string& name, float value, float range, bool send)
{
    TaskOrder o = Order(TASK_INFO);
    o.name = name;
    o.value = value;
    o.range = range;
    o.send = send;
    return StartNew(o);
}

bool CTaskManager::EventProcess(const Event& event)
{
    // False also when no task is held.
    return m_task != nullptr && m_task->EventProcess(event);
}

Error CTaskManager::IsEnded()
{
    // Without a task the answer is an error rather than ERR_CONTINUE, so a caller that polls after
    // a refused order does not wait forever. A finished task is not released here.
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
    // The task is stopped but stays in the slot with its kind; StartNew or the destructor deletes
    // it.
    return m_task != nullptr && m_task->Abort();
}
