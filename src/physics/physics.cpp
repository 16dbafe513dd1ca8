// The physics model: services, links, the motion records and state flags, the estimates the
// movement tasks plan with, the error report and the saved keys.
#include "physics/physics.h"

#include "app/app.h"
#include "common/logger.h"
#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"
#include "level/sceneline.h"
#include "math/func.h"
#include "object/brain.h"
#include "object/object.h"
#include "level/robotmain.h"
#include "physics/physics_types.h"
#include "sound/sound.h"

#include <cmath>

using PhysicsTypes::Ratio;

namespace
{

//! A saved value held within its range (not a number reads as 0); a value that had to be
//! changed is logged with its key
float ReadWithin(float value, float min, float max, const char* key)
{
    float within = std::isnan(value) ? 0.0f : Math::Clamp(value, min, max);
    // Not a number equals nothing, itself included, so it is logged here as well.
    if (!(within == value))
        GetLogger()->Warn("Saved physics value %s=%g out of range, read as %g\n", key, value, within);
    return within;
}

//! The application's sound, or the silent interface before the application has made one
//! (tools and tests construct objects without sound)
CSoundInterface* SoundOrSilence()
{
    // Static because the physics keeps the pointer for its whole life; all objects without sound
    // share this one.
    static CSoundInterface silence;
    CSoundInterface* sound = CApplication::GetInstancePointer()->GetSound();
    return sound != nullptr ? sound : &silence;
}

} // namespace

// The engine pointer is declared first in the class, so it is set before the initializers that
// read it. The engine and the main class must already exist, and their services are borrowed: the
// destructor releases none of them.
CPhysics::CPhysics(CObject* object)
    : m_engine(Gfx::CEngine::GetInstancePointer()),
      m_lightMan(m_engine->GetLightManager()),
      m_particle(m_engine->GetParticle()),
      m_terrain(CRobotMain::GetInstancePointer()->GetTerrain()),
      m_water(m_engine->GetWater()),
      m_camera(CRobotMain::GetInstancePointer()->GetCamera()),
      m_sound(SoundOrSilence()),
      m_object(object)
{
}

CPhysics::~CPhysics() = default;

// The destructor does not touch the sounds, so looping channels are faded only by this call.
void CPhysics::DeleteObject(bool)
{
    FadeOut(m_soundChannel, 1.0f);
    FadeOut(m_soundChannelIdle, 1.0f);
}

void CPhysics::SetBrain(CBrain* brain)
{
    m_brain = brain;
}

void CPhysics::SetMotion(CMotion* motion)
{
    m_motion = motion;
}

// The type selects the flying branches of the estimates and of Write and Read, so it has to be set
// before saved keys are read.
void CPhysics::SetType(PhysicsType type)
{
    m_type = type;
}

PhysicsType CPhysics::GetType()
{
    return m_type;
}

// Motor commands ------------------------------------------------------------------------------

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

float CPhysics::GetMotorSpeedX()
{
    return m_motorSpeed.x;
}

float CPhysics::GetMotorSpeedY()
{
    return m_motorSpeed.y;
}

float CPhysics::GetMotorSpeedZ()
{
    return m_motorSpeed.z;
}

// Motion records ------------------------------------------------------------------------------

bool CPhysics::IsValidMode(PhysicsMode mode)
{
    // The count itself is refused, since the arrays end at index 11; every access to the records
    // by a caller's mode relies on this test.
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
    // Going through the vector getter gives an invalid mode its 0 here too.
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

void CPhysics::SetCirMotionX(PhysicsMode mode, float value)
{
    if (IsValidMode(mode))
        m_cirMotion.mode[mode].x = value;
}

void CPhysics::SetCirMotionY(PhysicsMode mode, float value)
{
    if (IsValidMode(mode))
        m_cirMotion.mode[mode].y = value;
}

void CPhysics::SetCirMotionZ(PhysicsMode mode, float value)
{
    if (IsValidMode(mode))
        m_cirMotion.mode[mode].z = value;
}

float CPhysics::GetCirMotionX(PhysicsMode mode)
{
    return GetCirMotion(mode).x;
}

float CPhysics::GetCirMotionY(PhysicsMode mode)
{
    return GetCirMotion(mode).y;
}

float CPhysics::GetCirMotionZ(PhysicsMode mode)
{
    return GetCirMotion(mode).z;
}

// State ---------------------------------------------------------------------------------------

void CPhysics::SetMotor(bool state)
{
    m_motor = state;
    int light = m_object->GetShadowLight();
    // -1 means the object has no such light; the motor flag is kept all the same.
    if (light != -1)
    {
        m_lightMan->SetLightIntensity(light, state ? 1.0f : 0.0f);
        m_lightMan->SetLightIntensitySpeed(light, 3.0f);
    }
}

bool CPhysics::GetMotor()
{
    return m_motor;
}

void CPhysics::SetLand(bool land)
{
    m_land = land;
    // Landing stops the motor and taking off starts it, so the motor light changes with this flag.
    SetMotor(!land);
}

bool CPhysics::GetLand()
{
    return m_land;
}

void CPhysics::SetSwim(bool swim)
{
    // Only the step from dry to under water restarts the clock; repeating true while submerged
    // must not reset the time already spent there.
    if (!m_swim && swim)
        m_timeUnderWater = 0.0f;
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

void CPhysics::SetGravity(float value)
{
    m_gravity = value;
}

float CPhysics::GetGravity()
{
    return m_gravity;
}

float CPhysics::GetFloorHeight()
{
    return m_floorHeight;
}

float CPhysics::GetFallingHeight()
{
    return m_fallingHeight;
}

void CPhysics::SetMinFallingHeight(float value)
{
    // Zero is accepted and lets a fall start from any height at or above the ground; not a number
    // fails the comparison and is ignored too.
    if (value >= 0.0f)
        m_minFallingHeight = value;
}

float CPhysics::GetMinFallingHeight()
{
    return m_minFallingHeight;
}

void CPhysics::SetFallDamageFraction(float value)
{
    if (value >= 0.0f)
        m_fallDamageFraction = value;
}

float CPhysics::GetFallDamageFraction()
{
    return m_fallDamageFraction;
}

void CPhysics::SetFalling()
{
    // Zero stands for no fall, so a repeated call keeps the height where the running one began.
    // The test uses the height above ground but the record is a world height: with a minimum of
    // 20, an object 25 above ground lying at 30 stores 55, taking its own ground height as 0.
    if (m_fallingHeight == 0.0f && m_floorHeight >= m_minFallingHeight)
        m_fallingHeight = m_object->GetPosition(0).y;
}

// Estimates -----------------------------------------------------------------------------------

float CPhysics::GetLinStopLength(PhysicsMode speedMode, PhysicsMode accelMode)
{
    // The length is speed squared over twice the acceleration: 20 with a deceleration of 40 gives
    // 400 / 80 = 5. Given a driving acceleration instead, the same formula yields the run from
    // rest to top speed, which the estimates below use.
    float speed = GetLinMotionX(speedMode);
    float accel = GetLinMotionX(accelMode);
    // Standing on the ground a flying robot brakes hard (the motor step's factor 5).
    if (m_type == PHYSICS_TYPE_FLYING && m_land)
    {
        // Both changes together make the length 45 times shorter, 9 from the squared speed and 5
        // from the acceleration: 5 becomes about 0.11.
        speed /= 3.0f;
        accel *= 5.0f;
    }
    return Ratio(speed * speed, accel * 2.0f);
}

float CPhysics::GetCirStopLength()
{
    // The forward top speed is used for turns both ways, not the current speed. At 2 radians per
    // second braked by 4, the result is 4 / 4 * 0.5 = 0.5 radians, which the turn task takes off
    // its angle.
    float speed = GetCirMotionY(PHYSICS_MODE_ADVANCE_SPEED);
    return Ratio(speed * speed, GetCirMotionY(PHYSICS_MODE_BRAKE_ACCEL)) * 0.5f;
}

float CPhysics::GetLinMaxLength(float dir)
{
    // The top speed is returned as a length, the distance covered in one second. A direction of 0
    // counts as backward.
    float length = GetLinMotionX(dir > 0.0f ? PHYSICS_MODE_ADVANCE_SPEED : PHYSICS_MODE_REVERSE_SPEED);
    if (m_type == PHYSICS_TYPE_FLYING)
        length /= 5.0f;
    return length;
}

float CPhysics::GetLinTimeLength(float distance, float dir)
{
    PhysicsMode speedMode = dir > 0.0f ? PHYSICS_MODE_ADVANCE_SPEED : PHYSICS_MODE_REVERSE_SPEED;
    PhysicsMode accelMode = dir > 0.0f ? PHYSICS_MODE_ADVANCE_ACCEL : PHYSICS_MODE_REVERSE_ACCEL;
    float speed = GetLinMotionX(speedMode);
    if (m_type == PHYSICS_TYPE_FLYING)
        speed /= 5.0f;
    // Speeding up and braking each cover their length at half the top speed on average, so each
    // costs as much time again as crossing it at full speed. Adding both lengths once accounts for
    // that: distance 100, speed 20, acceleration 20 and braking 40 give (100 + 10 + 5) / 20 = 5.75
    // seconds.
    float length = distance + GetLinStopLength(speedMode, accelMode) +
                   GetLinStopLength(speedMode, PHYSICS_MODE_BRAKE_ACCEL);
    return Ratio(length, speed);
}

float CPhysics::GetLinLength(float distance)
{
    // The sign of the distance only picks the forward or backward values; the result is the
    // positive length to drive before the motor is cut.
    PhysicsMode speedMode = distance > 0.0f ? PHYSICS_MODE_ADVANCE_SPEED : PHYSICS_MODE_REVERSE_SPEED;
    PhysicsMode accelMode = distance > 0.0f ? PHYSICS_MODE_ADVANCE_ACCEL : PHYSICS_MODE_REVERSE_ACCEL;
    float d = std::fabs(distance);
    float accelLength = GetLinStopLength(speedMode, accelMode);
    float brakeLength = GetLinStopLength(speedMode, PHYSICS_MODE_BRAKE_ACCEL);
    // With room to reach top speed, only the braking length is held back: 100 with 5 to brake cuts
    // the motor at 95.
    if (d > accelLength + brakeLength)
        return d - brakeLength;

    // Too short to reach top speed: the motor is cut where accelerating and braking meet.
    float brake = GetLinMotionX(PHYSICS_MODE_BRAKE_ACCEL);
    float accel = GetLinMotionX(accelMode);
    // The peak speed is the same for both parts, so their lengths share the distance in inverse
    // ratio to the accelerations. With acceleration 20 and braking 40, a distance of 12 is driven
    // for 12 * 40 / 60 = 8 and braked over the last 4. At the limit of 15 both branches give 10,
    // so the result does not jump.
    return d * Ratio(brake, brake + accel);
}

// Panel and error -----------------------------------------------------------------------------

void CPhysics::CreateInterface(bool select)
{
    if (m_brain != nullptr)
        m_brain->CreateInterface(select);
}

Error CPhysics::GetError()
{
    ObjectType type = m_object->GetType();
    // These types need no power cell here, and they leave before the virus test, so they report no
    // error at all.
    if (PhysicsTypes::IsPerson(type) || type == OBJECT_SCRIBBLER || PhysicsTypes::IsInsect(type) ||
        type == OBJECT_APOLLOJEEP)
        return ERR_OK;

    // Tested before the power, so an infected robot without a cell reports the virus.
    if (m_brain != nullptr && m_brain->GetActiveVirus())
        return ERR_PROGRAM_VIRUS;

    CObject* power = m_object->GetPower();
    // The cell must be known to exist before its energy is read.
    if (power == nullptr)
        return ERR_NO_POWER_CELL;
    if (power->GetEnergy() == 0.0f)
        return ERR_NO_ENERGY;
    return ERR_OK;
}

// Saved keys ----------------------------------------------------------------------------------

bool CPhysics::Write(std::string& line)
{
    StrUtils::AppendFixed3(line, " motor=", m_motorSpeed.x, m_motorSpeed.y, m_motorSpeed.z, 2);
    // Read takes these two keys only for a flying physics as well; the conditions have to stay
    // alike.
    if (m_type == PHYSICS_TYPE_FLYING)
    {
        StrUtils::AppendFixed(line, " reactorRange=", m_reactorRange, 2);
        line += m_land ? " land=1" : " land=0";
    }
    return true;
}

bool CPhysics::Read(const char* line)
{
    // A command beyond full would drive the object without bound, and a reactor charge outside
    // 0..1 would fly for ever or never recharge.
    Math::Vector motor = OpDir(line, "motor");
    // Each component is held on its own, so a command of 1.5 reads as 1 without scaling the other
    // two.
    m_motorSpeed = Math::Vector(ReadWithin(motor.x, -1.0f, 1.0f, "motor"), ReadWithin(motor.y, -1.0f, 1.0f, "motor"),
                                ReadWithin(motor.z, -1.0f, 1.0f, "motor"));
    if (m_type == PHYSICS_TYPE_FLYING)
    {
        // A missing key gives an empty reactor, not the full charge of a new object.
        m_reactorRange = ReadWithin(OpFloat(line, "reactorRange", 0.0f), 0.0f, 1.0f, "reactorRange");
        // Without the key the robot is taken to be in flight, unlike a new object, which starts on
        // the ground.
        m_land = OpInt(line, "land", 0) != 0;
        // The motor state is not saved: it is derived from the land flag, as SetLand does, and
        // this also brings the light into line.
        SetMotor(!m_land);
    }
    return true;
}
