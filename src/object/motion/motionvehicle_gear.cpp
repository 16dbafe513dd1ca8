// The vehicles' frame, special running gear and tools: the winged robots' reactors, the legged
// robots' walk and the orga shooters' pulsing gun.
#include "object/motion/motionvehicle.h"

#include "math/const.h"
#include "math/func.h"
#include "object/object.h"
#include "physics/physics.h"

#include <cmath>
#include <cstdint>

namespace
{

// Reactors ----------------------------------------------------------------------------------------

//! Where each reactor (parts 6, 7, 8) meets the ground, in part 0's frame
const Math::Vector REACTOR_FEET[3] = {Math::Vector(4.2f, 0.0f, 0.0f), Math::Vector(-3.0f, 0.0f, -3.7f),
                                      Math::Vector(-3.0f, 0.0f, 3.7f)};
//! A landed reactor reaches down at most this far (36 degrees)
const float REACTOR_MAX_ANGLE = 0.2f * Math::PI;
//! Their angles ease at this rate per second
const float REACTOR_RATE = 5.0f;

// Legs --------------------------------------------------------------------------------------------

const int LEG_COUNT = 6;      //!< three a side; leg i mod 3 from the rear, i > 2 on the +Z side
const int LEG_SEGMENTS = 3;   //!< hip, knee and foot, each hanging from the one before
const int POSE_VALUES = 27;   //!< three segments of three legs of three angles
const int REST_POSE = 3;

//! The step cycle (poses 0, 1, 2) and the rest pose (3), in degrees: segment by segment, leg
//! by leg from the rear, the X, Y and Z angles of the -Z side; the +Z side negates X and Y
const int16_t LEG_POSES[4 * POSE_VALUES] = {
    // 0: legs forward and up
    60, 25, 0,   60, 0, 0,    60, -25, 0,
    -35, 0, 0,   -35, 0, 0,   -35, 0, 0,
    -65, 0, 0,   -65, 0, 0,   -65, 0, 0,
    // 1: down on the ground, pushing back
    30, 10, 0,   30, -15, 0,  30, -40, 0,
    -45, 0, 0,   -45, 0, 0,   -45, 0, 0,
    -20, 0, 0,   -20, 0, 0,   -20, 0, 0,
    // 2: pushed back and lifting
    35, 40, 0,   40, 15, 0,   40, -10, 0,
    -35, 0, 0,   -35, 0, 0,   -35, 0, 0,
    -50, 0, 0,   -65, 0, 0,   -65, 0, 0,
    // 3: standing
    35, 35, 0,   40, 10, 0,   40, -15, 0,
    -35, 0, 0,   -35, 0, 0,   -35, 0, 0,
    -50, 0, 0,   -65, 0, 0,   -65, 0, 0,
};
static_assert(sizeof(LEG_POSES) / sizeof(LEG_POSES[0]) == (REST_POSE + 1) * POSE_VALUES,
              "four poses of three segments of three legs");

//! Legs ease toward the step cycle at this rate per second, and toward the rest pose at this
const float WALK_RATE = 20.0f;
const float REST_RATE = 5.0f;

float Fraction(float value)
{
    return value - std::floor(value);
}

//! One rock of the body a step: continuous over the cycle, from sin(-1) up to sin(1) and back
float Rock(float x)
{
    return x < 0.5f ? std::sin(4.0f * x - 1.0f) : std::sin(3.0f - 4.0f * x);
}

// Organic gun -------------------------------------------------------------------------------------

//! The gun's head (part 2) pulses by three sines of these amplitudes and angular frequencies
float Pulse(float t, float a1, float f1, float a2, float f2, float a3, float f3)
{
    return a1 * std::sin(f1 * t) + a2 * std::sin(f2 * t) + a3 * std::sin(f3 * t);
}

} // namespace

void CMotionVehicle::EventFrameFly(const Event& event)
{
    // PoseChanged records the pose whether or not the reactors settled.
    bool moved = PoseChanged();
    if (m_reactorsSettled && !moved)
        return;

    float targets[3] = {0.0f, 0.0f, 0.0f};  // in flight they hang straight
    if (m_physics != nullptr && m_physics->GetLand())
    {
        for (int i = 0; i < 3; ++i)
        {
            float h = HeightToFloor(REACTOR_FEET[i]);
            targets[i] = Math::Clamp(-std::atan(h / 2.0f), -REACTOR_MAX_ANGLE, REACTOR_MAX_ANGLE);
        }
    }

    m_reactorsSettled = true;
    for (int i = 0; i < 3; ++i)
    {
        float current = m_object->GetAngleZ(6 + i);
        float next = Approach(current, targets[i], event.rTime * REACTOR_RATE);
        if (next != current)
        {
            m_object->SetAngleZ(6 + i, next);
            m_reactorsSettled = false;
        }
    }
}

void CMotionVehicle::EventFrameInsect(const Event& event)
{
    const float rTime = event.rTime;
    float advance = 0.0f, turn = 0.0f;
    if (m_physics != nullptr)
    {
        advance = m_physics->GetLinMotionX(PHYSICS_MODE_TARGET_SPEED);
        turn = m_physics->GetCirMotionY(PHYSICS_MODE_TARGET_SPEED);
    }
    float a = 1.5f * advance;
    float b = std::fabs(2.0f * turn);
    if (b != 0.0f && a == 0.0f)
        b *= 1.5f;  // turning on the spot steps faster
    m_walkTime += rTime;

    const bool standing = a == 0.0f && b == 0.0f;
    if (standing)
    {
        // The phase drifts slowly between 0 and 0.2 of a step, keeping its whole steps.
        float drift = Math::Mod(m_walkTime, 2.0f) / 10.0f;
        m_walkPhase += rTime * 2.0f * (drift - Fraction(m_walkPhase));
    }
    else
    {
        m_walkPhase += rTime * (a + b) * 0.15f;
    }

    const bool rest = standing || m_object->GetRuin();
    const float factor = rTime * (rest ? REST_RATE : WALK_RATE);
    for (int leg = 0; leg < LEG_COUNT; ++leg)
    {
        const int position = leg % 3;  // 0 rear, 1 middle, 2 front
        const bool posZ = leg > 2;
        int from = REST_POSE, to = REST_POSE;
        float blend = 0.0f;
        if (!rest)
        {
            // The legs of a side step one after the other from the front, the +Z side a little
            // later than the -Z side.
            float p = Fraction(m_walkPhase + (2 - position) * 0.33f + (posZ ? 0.3f : 0.0f));
            if (p < 0.33f)
            {
                from = 0, to = 1, blend = p / 0.33f;
            }
            else if (p < 0.67f)
            {
                from = 1, to = 2, blend = (p - 0.33f) / 0.33f;
            }
            else
            {
                from = 2, to = 0, blend = (p - 0.67f) / 0.33f;
            }
        }

        for (int segment = 0; segment < LEG_SEGMENTS; ++segment)
        {
            const int part = 6 + LEG_SEGMENTS * leg + segment;
            const int16_t* p0 = &LEG_POSES[from * POSE_VALUES + segment * 9 + position * 3];
            const int16_t* p1 = &LEG_POSES[to * POSE_VALUES + segment * 9 + position * 3];
            Math::Vector target;
            float* t[3] = {&target.x, &target.y, &target.z};
            for (int axis = 0; axis < 3; ++axis)
                *t[axis] = (p0[axis] + (p1[axis] - p0[axis]) * blend) * Math::PI / 180.0f;
            if (posZ)
            {
                target.x = -target.x;
                target.y = -target.y;
            }
            Math::Vector angle = m_object->GetAngle(part);
            angle.x = Approach(angle.x, target.x, factor);
            angle.y = Approach(angle.y, target.y, factor);
            angle.z = Approach(angle.z, target.z, factor);
            m_object->SetAngle(part, angle);
        }
    }

    if (!standing)
    {
        // The body rocks forward once a step and from side to side once every two steps.
        float gain = IsViewedOnBoard() ? 0.6f : 1.0f;
        SetInclinaison(Math::Vector(0.05f * Rock(Fraction(m_walkPhase)) * gain, 0.0f,
                                    0.1f * Rock(Fraction(m_walkPhase / 2.0f)) * gain));
    }
}

void CMotionVehicle::EventFrameCanoni(const Event& event)
{
    m_canonTime += event.rTime;

    // Without charge the head stays as it last was.
    CObject* power = m_object->GetPower();
    if (power == nullptr || power->GetEnergy() == 0.0f)
        return;

    const float t = m_canonTime;
    const float pi = Math::PI;
    float g = power->GetEnergy() * 0.5f + 0.5f;
    if (IsViewedOnBoard())
        g *= 0.8f;
    m_object->SetZoomY(2, g * (1.3f + Pulse(t, 0.1f, 0.31f * pi, 0.08f, 0.52f * pi, 0.05f, 1.53f * pi)));
    m_object->SetZoomZ(2, g * (1.0f + Pulse(t, 0.07f, 0.27f * pi, 0.06f, 0.62f * pi, 0.03f, 1.73f * pi)));
    m_object->SetAngleX(2, Pulse(t, 0.1f, 1.0f, 0.15f, 1.3f, 0.05f, 2.7f));
}
