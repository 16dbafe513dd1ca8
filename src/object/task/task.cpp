// The task base class.
#include "object/task/task.h"

#include "app/app.h"
#include "common/instancemanager.h"
#include "graphics/engine/engine.h"
#include "object/object.h"
#include "level/robotmain.h"

// Gathers the services a task works with and supplies the default answers its kinds override. The
// engine and the mission controller are fetched before the services read through them, and the
// object must not be null because its physics, brain and motion are read at once.
CTask::CTask(CObject* object)
    : m_engine(nullptr),
      m_lightManager(nullptr),
      m_particle(nullptr),
      m_terrain(nullptr),
      m_water(nullptr),
      m_camera(nullptr),
      m_motion(nullptr),
      m_brain(nullptr),
      m_physics(nullptr),
      m_object(object),
      m_main(nullptr),
      m_sound(nullptr)
{
    m_sound = CApplication::GetInstancePointer()->GetSound();
    m_engine = Gfx::CEngine::GetInstancePointer();
    m_lightManager = m_engine->GetLightManager();
    m_water = m_engine->GetWater();
    m_particle = m_engine->GetParticle();
    m_main = CRobotMain::GetInstancePointer();
    // Copied once: a terrain the controller gets later does not reach a task already built.
    m_terrain = m_main->GetTerrain();
    m_camera = m_main->GetCamera();
    m_physics = m_object->GetPhysics();
    m_brain = m_object->GetBrain();
    m_motion = m_object->GetMotion();
}

CTask::~CTask() = default;

bool CTask::EventProcess(const Event&)
{
    return true;
}

Error CTask::IsEnded()
{
    // A kind that does not override this ends normally at its first poll.
    return ERR_STOP;
}

bool CTask::IsBusy()
{
    return true;
}

bool CTask::Abort()
{
    return true;
}

bool CTask::IsActiveFrame(const Event& event)
{
    return event.type == EVENT_FRAME && !m_engine->GetPause();
}

CObject* CTask::RegisteredObject(int rank)
{
    return static_cast<CObject*>(CInstanceManager::GetInstancePointer()->SearchInstance(CLASS_OBJECT, rank));
}
