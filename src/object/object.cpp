// The game object: identity, construction and destruction, registration and components.
#include "object/object.h"

#include "Tesk/TeskClass.h"
#include "Tesk/TeskVar.h"
#include "app/app.h"
#include "common/assertion.h"
#include "common/instancemanager.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/terrain.h"
#include "object/auto/auto.h"
#include "object/brain.h"
#include "object/motion/motion.h"
#include "object/objectmanager.h"
#include "level/robotmain.h"
#include "physics/physics.h"
#include "script/objectname.h"

#include <cmath>
#include <cstring>
#include <limits>

CObject::CObject()
    : m_app(CApplication::GetInstancePointer()),
      m_sound(m_app->GetSound()),
      m_engine(Gfx::CEngine::GetInstancePointer()),
      m_lightMan(m_engine->GetLightManager()),
      m_particle(m_engine->GetParticle()),
      m_water(m_engine->GetWater()),
      m_main(CRobotMain::GetInstancePointer()),
      m_terrain(m_main->GetTerrain()),
      m_camera(m_main->GetCamera())
{
    // A full list leaves the object unlisted: it would get no frames, no save and no deletion
    // with the scene, so the builders refuse it (IsRegistered).
    m_registered = CInstanceManager::GetInstancePointer()->AddInstance(CLASS_OBJECT, this,
                                                                       CObjectManager::MAX_OBJECTS);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    m_infoReturn = nan;
    for (float& value : m_cmdLine)
        value = nan;

    // Saved games restore ids up to 2^30 only, so the counter stays far below the largest int;
    // should it get there it stays, and the registry logs the objects that share it.
    if (g_id < std::numeric_limits<int>::max())
        ++g_id;
    m_id = g_id;

    TeskClass* botClass = TeskClass::Find("object");
    if (botClass != nullptr)
    {
        botClass->AddUpdateFunc(&uObject);
        m_botVar = TeskVar::Create("", TeskTypResult(TeskTypClass, botClass));
        if (m_botVar != nullptr)
        {
            m_botVar->SetUserPtr(this);
            m_botVar->SetIdent(m_id);
        }
    }

    if (m_registered)
        CObjectManager::GetInstancePointer()->AddInstance(this);
}

CObject::~CObject()
{
    // Deleting an object while its own event processing runs frees the memory its code still
    // uses: CObjectManager::DeleteObject defers it instead.
    MORVANE_ASSERT(m_eventDepth == 0);

    if (m_botVar != nullptr)
    {
        m_botVar->SetUserPtr(TeskUserDeleted);
        delete m_botVar;
        m_botVar = nullptr;
    }

    delete m_physics;
    m_physics = nullptr;
    delete m_brain;
    m_brain = nullptr;
    delete m_motion;
    m_motion = nullptr;
    delete m_auto;
    m_auto = nullptr;
    FreeRetiredComponents();

    CInstanceManager::GetInstancePointer()->DeleteInstance(CLASS_OBJECT, this);
    CObjectManager::GetInstancePointer()->DeleteInstance(this);
}

void CObject::SetType(ObjectType type)
{
    m_type = type;
    std::strncpy(m_name, GetObjectName(type), OBJECT_NAME_SIZE - 1);
    m_name[OBJECT_NAME_SIZE - 1] = '\0';

    m_capacity = type == OBJECT_NUCLEARCELL ? 10.0f : 1.0f;
    if (type == OBJECT_SHIELDER)
        m_param = 1.0f;
    if ((type >= OBJECT_WHEELEDSHOOTER && type <= OBJECT_LEGGEDSHOOTER) ||
        (type >= OBJECT_WHEELEDORGASHOOTER && type <= OBJECT_LEGGEDORGASHOOTER) || type == OBJECT_PHAZERSHOOTER)
        m_cameraType = Gfx::CAM_TYPE_ONBOARD;
}

ObjectType CObject::GetType()
{
    return m_type;
}

const char* CObject::GetName()
{
    return m_name;
}

void CObject::SetOption(int option)
{
    m_option = option;
}

int CObject::GetOption()
{
    return m_option;
}

void CObject::SetID(int id)
{
    m_id = id;
    if (m_botVar != nullptr)
        m_botVar->SetIdent(id);
    if (m_registered)
        CObjectManager::GetInstancePointer()->ChangeID(this);
}

int CObject::GetID()
{
    return m_id;
}

bool CObject::IsRegistered()
{
    return m_registered;
}

TeskVar* CObject::GetBotVar()
{
    return m_botVar;
}

void CObject::SetRunScript(CScript* script)
{
    m_runScript = script;
}

CScript* CObject::GetRunScript()
{
    return m_runScript;
}

CPhysics* CObject::GetPhysics()
{
    return m_physics;
}

CBrain* CObject::GetBrain()
{
    return m_brain;
}

CMotion* CObject::GetMotion()
{
    return m_motion;
}

CAuto* CObject::GetAuto()
{
    return m_auto;
}

void CObject::SetAuto(CAuto* automat)
{
    m_auto = automat;
}

// Components set aside ---------------------------------------------------------------------------

void CObject::RetireComponents()
{
    // Each releases what it holds outside the object now; its memory waits until none of its
    // code can be running (the physics' fall damage and a robot's own program both reach here
    // from inside the component).
    if (m_physics != nullptr)
    {
        m_physics->DeleteObject(false);
        m_retiredPhysics.push_back(m_physics);
        m_physics = nullptr;
    }
    if (m_brain != nullptr)
    {
        m_brain->DeleteObject(false);
        m_retiredBrains.push_back(m_brain);
        m_brain = nullptr;
    }
    if (m_motion != nullptr)
    {
        m_motion->DeleteObject(false);
        m_retiredMotions.push_back(m_motion);
        m_motion = nullptr;
    }
    if (m_auto != nullptr)
    {
        m_auto->DeleteObject(false);
        m_retiredAutos.push_back(m_auto);
        m_auto = nullptr;
    }
    if (m_eventDepth == 0)
        FreeRetiredComponents();
}

void CObject::FreeRetiredComponents()
{
    for (CPhysics* physics : m_retiredPhysics)
        delete physics;
    m_retiredPhysics.clear();
    for (CBrain* brain : m_retiredBrains)
        delete brain;
    m_retiredBrains.clear();
    for (CMotion* motion : m_retiredMotions)
        delete motion;
    m_retiredMotions.clear();
    for (CAuto* automat : m_retiredAutos)
        delete automat;
    m_retiredAutos.clear();
}

bool CObject::IsInEvent()
{
    return m_eventDepth > 0;
}

void CObject::SetDeletePending()
{
    m_deletePending = true;
}

bool CObject::GetDeletePending()
{
    return m_deletePending;
}
