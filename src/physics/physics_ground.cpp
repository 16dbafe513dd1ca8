// Ground following, landing and water: the candidate position and angles of the frame fitted
// to the terrain, the slope probe, and drowning in water or lava.
#include "physics/physics.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"
#include "math/const.h"
#include "math/func.h"
#include "math/geometry.h"
#include "object/object.h"
#include "level/robotmain.h"
#include "physics/physics_types.h"
#include "sound/sound.h"

#include <algorithm>
#include <cmath>

using namespace PhysicsTypes;

namespace
{

//! Ground whose normal rises less than this above the horizontal (35 degrees: the ground is
//! steeper than 55) pushes a flying robot off instead of letting it land
const float STEEP_GROUND_ANGLE = 0.6108653f;
//! Within this height a flying robot feels the ground: it lands, bounces or takes its tilt
const float NEAR_GROUND = 4.0f;
//! Seconds between two bounce sounds against steep ground
const float BOUNCE_SOUND_INTERVAL = 0.5f;

//! The tilt toward a probe point: a probe at distance 0 sees no tilt (a division by it would
//! be NaN)
float ProbeAngle(float height, float distance)
{
    return distance == 0.0f ? 0.0f : std::atan(height / distance);
}

//! The point at a distance from pos in the direction of a heading angle
Math::Vector Probe(const Math::Vector& pos, float heading, float distance)
{
    return pos + Math::Vector(std::cos(heading) * distance, 0.0f, -std::sin(heading) * distance);
}

//! An angle moved toward 0 by step, not past it
float TowardZero(float angle, float step)
{
    if (angle > 0.0f)
        return std::max(angle - step, 0.0f);
    return std::min(angle + step, 0.0f);
}

//! Types the water destroys (the lava destroys every type)
bool DrownsInWater(CObject* object)
{
    int type = object->GetType();
    if (type == OBJECT_ME)
        return object->GetOption() != 0;
    return IsVehicle(type) && type != OBJECT_SUBBER;
}

} // namespace

void CPhysics::FloorAngle(const Math::Vector& pos, Math::Vector& angle)
{
    Character* character = m_object->GetCharacter();
    float f = character->frontDistance;
    float b = character->rearDistance;
    float l = character->leftDistance;
    float r = character->rightDistance;

    float a1 = ProbeAngle(m_terrain->GetHeightToFloor(Probe(pos, angle.y, f), false, false), f);
    float a2 = ProbeAngle(m_terrain->GetHeightToFloor(Probe(pos, angle.y + Math::PI, b), false, false), b);
    angle.z = (a2 - a1) * 0.5f;

    float c = std::cos(angle.z);
    float a3 = ProbeAngle(m_terrain->GetHeightToFloor(Probe(pos, angle.y + Math::PI * 0.5f, l * c), false, false), l);
    float a4 = ProbeAngle(m_terrain->GetHeightToFloor(Probe(pos, angle.y + Math::PI * 1.5f, r * c), false, false), r);
    angle.x = (a4 - a3) * 0.5f;
}

void CPhysics::FloorAdapt(float aTime, float rTime, Math::Vector& pos, Math::Vector& angle)
{
    ObjectType type = m_object->GetType();
    Character* character = m_object->GetCharacter();
    const Math::Vector& realSpeed = m_linMotion.mode[PHYSICS_MODE_REAL_SPEED];

    SetSwim(m_water->GetLevel(m_object) > pos.y);

    m_floorLevel = m_terrain->GetFloorLevel(pos, false, false);
    float h = pos.y - m_floorLevel - character->groundHeight;
    m_floorHeight = h;

    WaterParticle(aTime, pos, type, m_floorLevel, std::fabs(realSpeed.x),
                  std::fabs(m_cirMotion.mode[PHYSICS_MODE_REAL_SPEED].y * 15.0f));

    if (m_type == PHYSICS_TYPE_GROUND)
    {
        pos.y = pos.y - h + character->groundHeight;
        m_floorHeight = 0.0f;
    }
    else
    {
        bool steep = false;
        if (!m_land)
        {
            Math::Vector n(0.0f, 1.0f, 0.0f);
            m_terrain->GetNormal(n, pos);
            float horizontal = std::sqrt(n.x * n.x + n.z * n.z);
            steep = (horizontal == 0.0f && n.y == 0.0f) || Math::RotateAngle(horizontal, n.y) < STEEP_GROUND_ANGLE;

            if (steep && h < NEAR_GROUND)
            {
                // Pushed off along the ground's normal, harder the faster it came.
                float s = std::fabs(realSpeed.x * 0.3f) + std::fabs(realSpeed.y * 0.3f) + 5.0f;
                Math::Matrix toObject;
                Math::LoadRotationXZYMatrix(toObject, -angle);
                m_linMotion.mode[PHYSICS_MODE_MOTOR_SPEED] = Math::TransformDirection(toObject, n * s);
                if (aTime - m_lastBounceSound > BOUNCE_SOUND_INTERVAL)
                {
                    float amplitude = std::fabs(realSpeed.x * 0.02f) + std::fabs(realSpeed.y * 0.02f);
                    m_sound->Play(static_cast<Sound>(1), pos, amplitude, 0.5f + 2.5f * m_terrain->GetHardness(pos),
                                  false);
                    m_lastBounceSound = aTime;
                }
            }
        }

        if ((h <= 0.0f || m_land) && !steep)
        {
            if (!m_land)
            {
                m_sound->Play(static_cast<Sound>(1), pos, std::fabs(realSpeed.y * 0.02f),
                              2.5f * m_terrain->GetHardness(pos) + 0.5f, false);
            }
            m_land = true;
            SetMotor(false);
            pos.y -= h;
            m_floorHeight = 0.0f;
            Math::Vector& motorSpeed = m_linMotion.mode[PHYSICS_MODE_MOTOR_SPEED];
            if (h < 0.0f)
                CrashParticle(std::fabs(Ratio(motorSpeed.y, m_linMotion.mode[PHYSICS_MODE_ADVANCE_SPEED].y)));
            motorSpeed.y = 0.0f;
            m_linVibrationFactor = 0.0f;
            m_cirVibrationFactor = 0.0f;
            m_inclinationFactor = 1.0f / 3.0f;
            if (IsPerson(type))
                return;
        }

        if (h > NEAR_GROUND || (!m_land && steep))
        {
            // Hovering freely: full shaking, and the body levels out.
            m_linVibrationFactor = m_swim ? 1.0f : 2.0f;
            m_cirVibrationFactor = m_linVibrationFactor;
            m_inclinationFactor = 1.0f;
            angle.x = TowardZero(angle.x, rTime * 0.5f);
            angle.z = TowardZero(angle.z, rTime * 0.5f);
            return;
        }
    }

    if (m_floorHeight == 0.0f)
    {
        if (m_object->GetTraceDown())
            WheelParticle(m_object->GetTraceColor(), m_object->GetTraceWidth() * g_unit);
        else
            WheelParticle(-1, 0.0f);
    }

    if (!IsPerson(type) && type != OBJECT_ALIENWORM)
        FloorAngle(pos, angle);

    if (m_type == PHYSICS_TYPE_FLYING && !m_land)
    {
        if (h < 0.0f)
        {
            m_linVibrationFactor = 0.0f;
            m_cirVibrationFactor = 0.0f;
            m_inclinationFactor = 0.0f;
        }
        else
        {
            // Near the ground the robot takes its tilt; from 1 above it flies level.
            float t = std::min(h, 1.0f);
            m_linVibrationFactor = t;
            m_cirVibrationFactor = t;
            m_inclinationFactor = t;
            angle.x *= 1.0f - t;
            angle.z *= 1.0f - t;
        }
    }
}

void CPhysics::WaterFrame(float aTime, float)
{
    float level = m_water->GetLevel();
    if (level == 0.0f || m_object->GetTruck() != nullptr)
        return;

    Math::Vector pos = m_object->GetPosition(0);
    bool lava = m_water->GetLava();
    if (lava && pos.y - m_object->GetCharacter()->groundHeight <= level &&
        TimeToFire(aTime, m_lastLavaParticle, 0.05f))
    {
        Math::Vector smoke(pos.x + (Math::Rand() - 0.5f) * 3.0f, pos.y, pos.z + (Math::Rand() - 0.5f) * 3.0f);
        Math::Vector rise(0.0f, 3.0f + Math::Rand() * 5.0f, 0.0f);
        float size = 1.0f + Math::Rand() * 2.0f;
        CreateParticle(smoke, rise, size, size, Gfx::PARTI_47, 2.0f, 0.0f, 0.2f);

        Math::Vector cloud(pos.x + (Math::Rand() - 0.5f) * 5.0f, pos.y - 2.0f, pos.z + (Math::Rand() - 0.5f) * 5.0f);
        rise = Math::Vector(0.0f, 12.0f + Math::Rand() * 6.0f, 0.0f);
        size = 4.0f + Math::Rand() * 1.5f;
        CreateParticle(cloud, rise, size, size, Gfx::PARTI_28, 4.0f, 0.0f, 1.0f);
    }

    if (pos.y >= m_water->GetLevel(m_object))
        return;
    ObjectType type = m_object->GetType();
    if (type == OBJECT_TOTO || type == OBJECT_NULL || !m_object->GetActif() || m_object->GetResetBusy())
        return;
    if (lava || DrownsInWater(m_object))
        m_object->ExploObject(EXPLO_WATER, 1.0f, 1.0f);
}
