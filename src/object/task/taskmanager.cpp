// The task manager.
#include "object/task/taskmanager.h"

#include "common/logger.h"

namespace
{

//! The kinds' names, for the log
const char* const TASK_NAMES[] = {
    "take", "manip", "flag", "build", "search", "terraform", "pen", "recover",
    "shield", "fire", "fireant", "gungoal", "spiderexplo", "reset",
};
static_assert(sizeof(TASK_NAMES) / sizeof(TASK_NAMES[0]) == TASK_KIND_COUNT, "a name per task kind");

//! No task kind is written yet: every start is refused, and the refusal is logged so that a
//! player's button that does nothing can be told from a failed action.
Error StartGameTask(CObject*, const TaskOrder& order, CTask*&)
{
    GetLogger()->Debug("The %s task cannot be started yet\n", TASK_NAMES[order.kind]);
    return ERR_GENERIC;
}

TaskStarter& Starter()
{
    static TaskStarter starter = &StartGameTask;
    return starter;
}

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

CTaskManager::~CTaskManager()
{
    delete m_task;
}

void CTaskManager::SetStarter(TaskStarter starter)
{
    Starter() = starter ? starter : TaskStarter(&StartGameTask);
}

Error CTaskManager::StartNew(const TaskOrder& order)
{
    // A task replaced by another would go on acting unseen: it is stopped first.
    if (m_task != nullptr)
    {
        m_task->Abort();
        delete m_task;
        m_task = nullptr;
    }
    return Starter()(m_object, order, m_task);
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
    if (mode == TSM_UP)
        return StartNew(o);
    if ((mode == TSM_DOWN || mode == TSM_UPDATE) && m_task != nullptr)
        return Starter()(m_object, o, m_task);
    return ERR_GENERIC;
}

Error CTaskManager::StartTaskFire(float delay)
{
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
