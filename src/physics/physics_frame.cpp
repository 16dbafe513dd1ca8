// The frame of the physics: the brain first, then the motors, the energy and reactor use, the
// integration of the two motion records into part 0's position and angles, and the calls of the
// ground, collision, sound, shaking and particle steps in their fixed order.
#include "physics/physics.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"
#include "math/geometry.h"
#include "object/brain.h"
#include "object/motion/motion.h"
#include "object/object.h"
#include "physics/physics_types.h"
#include "sound/sound.h"

#include <algorithm>
#include <cmath>

using namespace PhysicsTypes;

namespace
{

//! A pushed slope speed beyond this is a spike of the ground probe, not a slope
const float TERRAIN_SPEED_LIMIT = 50.0f;
//! What such a spike is replaced by
const float TERRAIN_SPEED_SPIKE = 20.0f;
//! The motion's action of a dead object that has come to rest (it no longer sinks)
const int ACTION_DEAD_AT_REST = 13;
//! Below the flying limit the climb fades over this height
const float FLYING_FADE_HEIGHT = 40.0f;
//! Reactor charge needed to take off
const float TAKE_OFF_RANGE = 0.1f;
//! Below this charge a recharge to full is announced
const float LOW_REACTOR = 0.5f;
//! The smallest cell capacity the energy use accepts: a saved capacity of 0 or less would
//! divide by it and give NaN energy; 0.01 is the smallest positive value a saved line holds
const float MIN_CELL_CAPACITY = 0.01f;

bool SameVector(const Math::Vector& a, const Math::Vector& b)
{
    return a.x == b.x && a.y == b.y && a.z == b.z;
}

//! A command that is not a number counts as 0
void ClearNaN(float& value)
{
    if (std::isnan(value))
        value = 0.0f;
}

//! The slope speed of a terrain force and a tilt, with its spikes replaced
float SlopeSpeed(float tilt, float force, float factor)
{
    float speed = std::tan(tilt) * 0.9f * force * factor;
    if (speed > TERRAIN_SPEED_LIMIT)
        return TERRAIN_SPEED_SPIKE;
    if (speed < -TERRAIN_SPEED_LIMIT)
        return -TERRAIN_SPEED_SPIKE;
    return speed;
}

//! The acceleration and target speed of one axis for a command (x advance, y climb or z turn)
void AimAxis(Motion& motion, float Math::Vector::*axis, float command)
{
    Math::Vector* mode = motion.mode;
    if (command > 0.0f)
    {
        mode[PHYSICS_MODE_MOTOR_ACCEL].*axis = mode[PHYSICS_MODE_ADVANCE_ACCEL].*axis;
        mode[PHYSICS_MODE_TARGET_SPEED].*axis = mode[PHYSICS_MODE_ADVANCE_SPEED].*axis * command;
    }
    else if (command < 0.0f)
    {
        mode[PHYSICS_MODE_MOTOR_ACCEL].*axis = mode[PHYSICS_MODE_REVERSE_ACCEL].*axis;
        mode[PHYSICS_MODE_TARGET_SPEED].*axis = mode[PHYSICS_MODE_REVERSE_SPEED].*axis * command;
    }
    else
    {
        mode[PHYSICS_MODE_MOTOR_ACCEL].*axis = mode[PHYSICS_MODE_BRAKE_ACCEL].*axis;
        mode[PHYSICS_MODE_TARGET_SPEED].*axis = 0.0f;
    }
}

//! The rotation of part 0's angles: x first, then z, then y
Math::Matrix BodyRotation(const Math::Vector& angle)
{
    Math::Matrix rx, ry, rz;
    Math::LoadRotationXMatrix(rx, angle.x);
    Math::LoadRotationYMatrix(ry, angle.y);
    Math::LoadRotationZMatrix(rz, angle.z);
    return ry * rz * rx;
}

} // namespace

bool CPhysics::EventProcess(const Event& event)
{
    if (!m_object->GetEnable())
        return true;
    if (m_brain != nullptr)
        m_brain->EventProcess(event);
    if (event.type == EVENT_FRAME)
        return EventFrame(event);
    return true;
}

bool CPhysics::EventFrame(const Event& event)
{
    if (m_engine->GetPause())
        return true;

    float rTime = event.rTime;
    m_time += rTime;
    m_timeUnderWater += rTime;
    m_jostleSoundTimer += rTime;

    FrameParticle(m_time, rTime);
    MotorUpdate(m_time, rTime);
    EffectUpdate(m_time, rTime);
    WaterFrame(m_time, rTime);

    Math::Vector oldPos = m_object->GetPosition(0);
    Math::Vector oldAngle = m_object->GetAngle(0);
    ObjectType type = m_object->GetType();
    Character* character = m_object->GetCharacter();

    // The slope pushes a live, unfrozen object down hill.
    Math::Vector& terrainSpeed = m_linMotion.mode[PHYSICS_MODE_TERRAIN_SPEED];
    if (!m_freeze && !m_object->GetDead())
    {
        Math::Vector angle = oldAngle;
        float factor = m_terrain->GetBuildingFactor(oldPos);
        if (IsPerson(type))
        {
            // A person standing still holds better, and leans with the ground he stands on.
            if (m_linMotion.mode[PHYSICS_MODE_MOTOR_SPEED].x == 0.0f)
                factor *= 0.5f;
            FloorAngle(oldPos, angle);
        }
        if (oldPos.y < m_water->GetLevel(m_object))
        {
            factor *= 0.5f;
            m_fallingHeight = 0.0f;  // falling into water does no damage
        }
        const Math::Vector& force = m_linMotion.mode[PHYSICS_MODE_TERRAIN_FORCE];
        terrainSpeed.x = -SlopeSpeed(angle.z, force.x, factor);
        terrainSpeed.y = 0.0f;
        terrainSpeed.z = SlopeSpeed(angle.x, force.z, factor);
    }
    else
    {
        terrainSpeed = Math::Vector();
    }

    // The wasp sinks toward 10 above the ground or the water.
    if (type == OBJECT_ALIENWASP && !m_land)
    {
        float level = std::max(m_floorLevel, m_water->GetLevel(m_object));
        float above = oldPos.y - level - 10.0f;
        terrainSpeed.y = above >= 0.0f ? -2.5f * above : 0.0f;
    }

    UpdateMotionStruct(rTime, m_linMotion);
    UpdateMotionStruct(rTime, m_cirMotion);

    Math::Vector newAngle = oldAngle + m_cirMotion.mode[PHYSICS_MODE_REAL_SPEED] * rTime;
    Math::Vector step = m_linMotion.mode[PHYSICS_MODE_REAL_SPEED] * rTime;
    Math::Vector newPos = oldPos + Math::TransformDirection(BodyRotation(newAngle), step);

    m_terrain->AdjustToStandardBounds(newPos);
    if (m_type == PHYSICS_TYPE_FLYING && !m_land)
    {
        float limit = m_terrain->GetFlyingLimit(newPos, type == OBJECT_ALIENWASP) + character->groundHeight;
        newPos.y = std::min(newPos.y, limit);
    }

    if (m_forceAdapt || !SameVector(newPos, oldPos) || !SameVector(newAngle, oldAngle))
    {
        FloorAdapt(m_time, rTime, newPos, newAngle);
        if (m_forceAdapt || !SameVector(newPos, oldPos))
        {
            int result = ObjectAdapt(newPos, newAngle);
            if (result == 2)
                return false;  // destroyed: the object is not touched again
            if (result == 1)
                newPos = oldPos;
        }
    }

    if (!SameVector(newAngle, oldAngle))
        m_object->SetAngle(0, newAngle);
    if (!SameVector(newPos, oldPos))
        m_object->SetPosition(0, newPos);

    MotorParticle(m_time, rTime);
    SoundMotor(rTime);

    // A fall ends on the ground with damage for the height lost. Landing at or above where it
    // began loses nothing, and a force of 0 would be the explosion's default damage.
    if (m_land && m_fallingHeight != 0.0f)
    {
        float force = (m_fallingHeight - m_object->GetPosition(0).y) * m_fallDamageFraction;
        m_fallingHeight = 0.0f;
        if (force > 0.0f)
            m_object->ExploObject(EXPLO_BANG, force, 1.0f);
    }

    m_forceAdapt = false;
    return true;
}

void CPhysics::UpdateMotionStruct(float rTime, Motion& motion)
{
    Math::Vector* mode = motion.mode;
    float Math::Vector::*axes[3] = { &Math::Vector::x, &Math::Vector::y, &Math::Vector::z };
    for (int i = 0; i < 3; ++i)
    {
        float Math::Vector::*axis = axes[i];
        float target = mode[PHYSICS_MODE_TARGET_SPEED].*axis;
        if (i != 1)
            target *= m_inclinationFactor;

        float& speed = mode[PHYSICS_MODE_MOTOR_SPEED].*axis;
        float accel = mode[PHYSICS_MODE_MOTOR_ACCEL].*axis * rTime;
        if (target > speed)
            speed = std::min(speed + accel, target);
        else if (target < speed)
            speed = std::max(speed - accel, target);

        // Only the slope speed beyond the resisted part pushes.
        float slope = mode[PHYSICS_MODE_TERRAIN_SPEED].*axis;
        float slide = mode[PHYSICS_MODE_TERRAIN_SLIDE].*axis;
        float real = speed;
        if (std::fabs(slope) > slide)
            real += slope > 0.0f ? slope - slide : slope + slide;
        mode[PHYSICS_MODE_REAL_SPEED].*axis = real;
    }
}

void CPhysics::UseEnergy(CObject* power, const Math::Vector& command, float rTime)
{
    float capacity = power->GetCapacity();
    if (!(capacity >= MIN_CELL_CAPACITY))
        capacity = MIN_CELL_CAPACITY;
    float k = 1.0f / capacity;
    if (IsLegged(m_object->GetType()))
        k *= 0.5f;

    float energy = power->GetEnergy();
    energy -= std::fabs(command.x) * rTime * k * 0.005f;
    energy -= std::fabs(command.z) * rTime * k * 0.005f;
    if (m_type == PHYSICS_TYPE_FLYING && command.y > 0.0f)
        energy -= command.y * rTime * k * 0.01f;
    power->SetEnergy(std::max(energy, 0.0f));
}

void CPhysics::MotorUpdate(float, float rTime)
{
    ClearNaN(m_motorSpeed.x);
    ClearNaN(m_motorSpeed.y);
    ClearNaN(m_motorSpeed.z);
    Math::Vector motor = m_motorSpeed;

    ObjectType type = m_object->GetType();
    Character* character = m_object->GetCharacter();
    CObject* power = nullptr;
    bool falling = false;    // this frame asks for an uncontrolled fall
    bool canFall = false;    // the type has a reason to fall (a cell or a reactor)

    if (IsInsect(type) || type == OBJECT_APOLLOJEEP || type == OBJECT_SCRIBBLER ||
        type == OBJECT_MISSIONCONTROLLER)
    {
        // They move without energy.
    }
    else if (IsPerson(type))
    {
        bool carrying = m_object->GetFret() != nullptr && !m_object->GetCargo();
        if (carrying)
        {
            // He cannot fly with a load.
            motor.x *= 0.7f;
            motor.z *= 0.5f;
            motor.y = -1.0f;
        }
        if (m_swim)
        {
            if (!m_land)
            {
                motor.x *= 0.2f;
                motor.z *= 0.5f;
                motor.y *= 0.2f;
            }
            else
            {
                motor.x *= 0.4f;
                motor.z *= 0.5f;
                motor.y *= 0.5f;
                if (carrying)
                {
                    motor.x *= 0.2f;
                    motor.z *= 0.9f;
                    motor.y *= 0.2f;
                }
            }
        }
    }
    else
    {
        canFall = true;
        power = m_object->GetPower();
        if (power == nullptr || power->GetEnergy() == 0.0f)
        {
            if (m_freeze || m_land)
            {
                motor.y = 0.0f;
            }
            else
            {
                SetFalling();
                motor.y = -1.0f;
                falling = true;
            }
            SetMotor(false);
            motor.x = 0.0f;
            motor.z = 0.0f;
        }
    }

    if (m_object->GetDead())
    {
        SetMotor(false);
        motor.x = 0.0f;
        motor.z = 0.0f;
        bool atRest = m_motion != nullptr && m_motion->GetAction() == ACTION_DEAD_AT_REST;
        motor.y = atRest ? 0.0f : -1.0f;
    }

    Math::Vector pos = m_object->GetPosition(0);
    bool wasp = type == OBJECT_ALIENWASP;
    if (m_type == PHYSICS_TYPE_FLYING && !m_land && motor.y > 0.0f)
    {
        float top = m_terrain->GetFlyingLimit(pos, wasp) + character->groundHeight - FLYING_FADE_HEIGHT;
        if (pos.y > top)
        {
            float f = 1.0f - (pos.y - top) / FLYING_FADE_HEIGHT;
            motor.y *= f < -1.0f ? -1.0f : std::min(f, 1.0f);
        }
    }

    float range = m_object->GetRange();
    if (!wasp && range > 0.0f)
    {
        canFall = true;
        if (!m_land && !m_swim && !m_bumped)
        {
            m_reactorRange = std::max(m_reactorRange - rTime / range, 0.0f);
            if (m_reactorRange < LOW_REACTOR)
                m_lowReactor = true;
        }
        else
        {
            float rate = (m_bumped || m_swim) ? 3.0f : 1.0f;
            m_reactorRange += rTime * 0.2f * rate;
            if (m_reactorRange > 1.0f)
            {
                m_reactorRange = 1.0f;
                if (m_lowReactor && m_object->GetSelect())
                {
                    m_sound->Play(static_cast<Sound>(41), pos, 1.0f, 2.0f, false);
                    m_lowReactor = false;
                }
            }
            m_bumped = false;
        }
        if (m_reactorRange == 0.0f)
        {
            SetFalling();
            motor.y = -1.0f;
            falling = true;
        }
    }

    AimAxis(m_linMotion, &Math::Vector::x, motor.x);
    AimAxis(m_linMotion, &Math::Vector::y, motor.y);
    AimAxis(m_cirMotion, &Math::Vector::y, motor.z);

    if (m_type == PHYSICS_TYPE_FLYING && m_land)
    {
        float factor = IsPerson(type) ? 1.5f : 5.0f;
        m_linMotion.mode[PHYSICS_MODE_MOTOR_ACCEL].x = m_linMotion.mode[PHYSICS_MODE_BRAKE_ACCEL].x * factor;
        m_cirMotion.mode[PHYSICS_MODE_MOTOR_ACCEL].y = m_cirMotion.mode[PHYSICS_MODE_BRAKE_ACCEL].y * factor;

        float limit = m_terrain->GetFlyingLimit(pos, wasp) + character->groundHeight;
        if (motor.y > 0.0f && m_reactorRange > TAKE_OFF_RANGE && pos.y < limit)
        {
            m_land = false;
            SetMotor(true);
            pos.y += 0.05f;
            m_object->SetPosition(0, pos);
        }
    }

    // A fall that the cell or the reactor no longer forces is over: flight has resumed, and
    // the height it began at must not count at the next landing.
    if (m_type == PHYSICS_TYPE_FLYING && !m_land && canFall && !falling)
        m_fallingHeight = 0.0f;

    if (m_type == PHYSICS_TYPE_GROUND)
        SetMotor(motor.x != 0.0f || motor.z != 0.0f);

    if (power != nullptr)
        UseEnergy(power, motor, rTime);
}
