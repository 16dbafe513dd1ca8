// The physics of a moving object.
#include "physics/physics.h"

#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"
#include "object/brain.h"
#include "object/object.h"
#include "script/cmdtoken.h"

CPhysics::CPhysics(CObject* object) : m_object(object)
{
}

CPhysics::~CPhysics() = default;

void CPhysics::DeleteObject(bool)
{
    // The motor sounds, which this releases, come with the frame of the physics.
}

void CPhysics::SetBrain(CBrain* brain)
{
    m_brain = brain;
}

void CPhysics::SetMotion(CMotion* motion)
{
    m_motion = motion;
}

void CPhysics::SetType(PhysicsType type)
{
    m_type = type;
}

PhysicsType CPhysics::GetType()
{
    return m_type;
}

void CPhysics::SetMotorSpeed(Math::Vector speed)
{
    m_motorSpeed = speed;
}

void CPhysics::SetMotorSpeedX(float speed)
{
    m_motorSpeed.x = speed;
}

void CPhysics::SetMotorSpeedY(float speed)
{
    m_motorSpeed.y = speed;
}

void CPhysics::SetMotorSpeedZ(float speed)
{
    m_motorSpeed.z = speed;
}

Math::Vector CPhysics::GetMotorSpeed()
{
    return m_motorSpeed;
}

bool CPhysics::IsValidMode(PhysicsMode mode)
{
    return mode >= 0 && mode < PHYSICS_MODE_COUNT;
}

void CPhysics::SetLinMotion(PhysicsMode mode, Math::Vector value)
{
    if (IsValidMode(mode))
        m_linMotion.mode[mode] = value;
}

Math::Vector CPhysics::GetLinMotion(PhysicsMode mode)
{
    return IsValidMode(mode) ? m_linMotion.mode[mode] : Math::Vector();
}

void CPhysics::SetLinMotionX(PhysicsMode mode, float value)
{
    if (IsValidMode(mode))
        m_linMotion.mode[mode].x = value;
}

void CPhysics::SetLinMotionY(PhysicsMode mode, float value)
{
    if (IsValidMode(mode))
        m_linMotion.mode[mode].y = value;
}

void CPhysics::SetLinMotionZ(PhysicsMode mode, float value)
{
    if (IsValidMode(mode))
        m_linMotion.mode[mode].z = value;
}

float CPhysics::GetLinMotionX(PhysicsMode mode)
{
    return GetLinMotion(mode).x;
}

float CPhysics::GetLinMotionY(PhysicsMode mode)
{
    return GetLinMotion(mode).y;
}

float CPhysics::GetLinMotionZ(PhysicsMode mode)
{
    return GetLinMotion(mode).z;
}

void CPhysics::SetCirMotion(PhysicsMode mode, Math::Vector value)
{
    if (IsValidMode(mode))
        m_cirMotion.mode[mode] = value;
}

Math::Vector CPhysics::GetCirMotion(PhysicsMode mode)
{
    return IsValidMode(mode) ? m_cirMotion.mode[mode] : Math::Vector();
}

void CPhysics::SetCirMotionY(PhysicsMode mode, float value)
{
    if (IsValidMode(mode))
        m_cirMotion.mode[mode].y = value;
}

float CPhysics::GetCirMotionY(PhysicsMode mode)
{
    return GetCirMotion(mode).y;
}

void CPhysics::SetMotor(bool state)
{
    m_motor = state;
    int light = m_object->GetShadowLight();
    if (light != -1)
    {
        Gfx::CLightManager* lights = Gfx::CEngine::GetInstancePointer()->GetLightManager();
        lights->SetLightIntensity(light, state ? 1.0f : 0.0f);
        lights->SetLightIntensitySpeed(light, 3.0f);
    }
}

bool CPhysics::GetMotor()
{
    return m_motor;
}

void CPhysics::SetLand(bool land)
{
    m_land = land;
    SetMotor(!land);
}

bool CPhysics::GetLand()
{
    return m_land;
}

void CPhysics::SetSwim(bool swim)
{
    m_swim = swim;
}

bool CPhysics::GetSwim()
{
    return m_swim;
}

void CPhysics::SetCollision(bool collision)
{
    m_collision = collision;
}

bool CPhysics::GetCollision()
{
    return m_collision;
}

void CPhysics::SetFreeze(bool freeze)
{
    m_freeze = freeze;
}

bool CPhysics::GetFreeze()
{
    return m_freeze;
}

void CPhysics::SetReactorRange(float range)
{
    m_reactorRange = range;
}

float CPhysics::GetReactorRange()
{
    return m_reactorRange;
}

float CPhysics::GetFloorHeight()
{
    return m_floorHeight;
}

bool CPhysics::EventProcess(const Event& event)
{
    if (!m_object->GetEnable())
        return true;
    if (m_brain != nullptr)
        m_brain->EventProcess(event);
    return true;
}

void CPhysics::CreateInterface(bool select)
{
    if (m_brain != nullptr)
        m_brain->CreateInterface(select);
}

Error CPhysics::GetError()
{
    ObjectType type = m_object->GetType();
    if (type == OBJECT_ME || type == OBJECT_TECH || type == OBJECT_SCRIBBLER || type == OBJECT_ALIENQUEEN ||
        (type >= OBJECT_ALIENANT && type <= OBJECT_ALIENWORM) || type == OBJECT_APOLLOJEEP)
        return ERR_OK;

    if (m_brain != nullptr && m_brain->GetActiveVirus())
        return ERR_PROGRAM_VIRUS;

    CObject* power = m_object->GetPower();
    if (power == nullptr)
        return ERR_NO_POWER_CELL;
    if (power->GetEnergy() == 0.0f)
        return ERR_NO_ENERGY;
    return ERR_OK;
}

bool CPhysics::Write(std::string& line)
{
    line += StrUtils::Format(" motor=%.2f;%.2f;%.2f", m_motorSpeed.x, m_motorSpeed.y, m_motorSpeed.z);
    if (m_type == PHYSICS_TYPE_FLYING)
    {
        line += StrUtils::Format(" reactorRange=%.2f", m_reactorRange);
        line += StrUtils::Format(" land=%d", m_land ? 1 : 0);
    }
    return true;
}

bool CPhysics::Read(const char* line)
{
    m_motorSpeed = OpDir(line, "motor");
    if (m_type == PHYSICS_TYPE_FLYING)
    {
        m_reactorRange = OpFloat(line, "reactorRange", 0.0f);
        m_land = OpInt(line, "land", 0) != 0;
        SetMotor(!m_land);
    }
    return true;
}
