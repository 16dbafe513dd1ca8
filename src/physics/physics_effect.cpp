// Body shaking and lean: the vibration and inclination targets the physics gives the object's
// motion each frame (the astronaut's bobbing, a wheeled robot's nose dip and lean into curves,
// the hovering wobble of winged robots and wasps), scaled by the ground factors.
#include "physics/physics.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "math/const.h"
#include "math/func.h"
#include "object/motion/motion.h"
#include "object/object.h"
#include "physics/physics_types.h"

#include <algorithm>
#include <cmath>

using namespace PhysicsTypes;

namespace
{

//! The astronaut swims tilted forward by 72 degrees
const float SWIM_TILT = 1.2566371f;
//! The pitch a wheeled robot's nose eases toward at full braking (negative) or acceleration
const float WHEELED_PITCH = 0.3f;
//! The nose pitch whose easing rate reaches 0
const float WHEELED_PITCH_LIMIT = 0.4f;

//! value moved toward target by step, not past it
float EaseToward(float value, float target, float step)
{
    if (value < target)
        return std::min(value + step, target);
    if (value > target)
        return std::max(value - step, target);
    return value;
}

} // namespace

void CPhysics::EffectUpdate(float aTime, float rTime)
{
    if (m_motion == nullptr || !m_engine->IsVisiblePoint(m_object->GetPosition(0)))
        return;

    ObjectType type = m_object->GetType();
    bool onBoard = m_object->GetSelect() && m_camera->GetType() == Gfx::CAM_TYPE_ONBOARD;

    const Motion& lin = m_linMotion;
    const Math::Vector& linReal = lin.mode[PHYSICS_MODE_REAL_SPEED];
    float advance = lin.mode[PHYSICS_MODE_ADVANCE_SPEED].x;
    float turnShare = Ratio(m_cirMotion.mode[PHYSICS_MODE_REAL_SPEED].y, m_cirMotion.mode[PHYSICS_MODE_ADVANCE_SPEED].y);
    float curve = turnShare * Ratio(linReal.x, advance);
    // How far the motor lags behind what the command asks: positive while braking.
    float lag = lin.mode[PHYSICS_MODE_MOTOR_SPEED].x - 1.2f * lin.mode[PHYSICS_MODE_TARGET_SPEED].x;

    float t = aTime;
    float T = aTime * Math::PI;
    float bob = 0.5f * std::sin(2.0f * t) + 0.3f * std::sin(2.11f * t);
    float wobbleX = 0.02094395f * std::sin(2.03f * T) + 0.015707964f * std::sin(2.52f * T) +
                    0.007853982f * std::sin(19.53f * T);
    float wobbleZ = 0.02094395f * std::sin(2.01f * T) + 0.015707964f * std::sin(2.51f * T) +
                    0.007853982f * std::sin(19.01f * T);

    Math::Vector lv = m_motion->GetLinVibration();
    Math::Vector cv = m_motion->GetCirVibration();
    Math::Vector incl = m_motion->GetInclinaison();
    float fL = m_linVibrationFactor;
    float fC = m_cirVibrationFactor;
    float fI = m_inclinationFactor;

    // The hovering body of persons, winged robots and wasps: bobbing, wobbling and leaning.
    auto hover = [&](float pitchGain, float pitchRate, float wobble, float leanGain, float cirZ) {
        incl.z = EaseToward(incl.z, Ratio(lag, advance) * pitchGain, pitchRate * rTime);
        m_motion->SetLinVibration(Math::Vector(lv.x * fL, bob * fL, lv.z * fL));
        m_motion->SetCirVibration(Math::Vector(wobbleX * wobble * fC, cv.y * wobble * fC, cirZ * wobble * fC));
        m_motion->SetInclinaison(Math::Vector(leanGain * curve * fI, incl.y * fI, incl.z * fI));
    };

    if (IsPerson(type))
    {
        if (m_swim)
        {
            float k = linReal.y > 0.0f ? 0.05f : 0.12f;
            hover(1.4f, 0.4f, 1.0f, -5.0f, wobbleZ + linReal.y * k - SWIM_TILT);
        }
        else if (m_land)
        {
            m_motion->SetLinVibration(Math::Vector());
        }
        else
        {
            hover(1.4f, 0.4f, 1.0f, -0.5f, wobbleZ);
        }
        return;
    }

    if (IsWheeled(type) || type == OBJECT_TARGETBOT || type == OBJECT_APOLLOJEEP)
    {
        bool jeep = type == OBJECT_APOLLOJEEP;
        float lean = (jeep ? 0.05f : 0.2f) * curve;
        float f = Ratio(lin.mode[PHYSICS_MODE_MOTOR_SPEED].x - lin.mode[PHYSICS_MODE_TARGET_SPEED].x, advance);
        // Held within +-0.3 both ways: reversing at full speed with full advance asked gives
        // f = -1.5, and a long frame would then put the nose past 0.4, where the easing rate
        // turns negative and the pitch runs away for ever.
        float goal = -WHEELED_PITCH * Math::Clamp(f, -1.0f, 1.0f);
        m_bodyPitch = EaseToward(m_bodyPitch, goal, (WHEELED_PITCH_LIMIT - std::fabs(m_bodyPitch)) * 4.0f * rTime);
        float pitch = m_bodyPitch;
        if (onBoard)
            pitch *= jeep ? 0.25f : 0.1f;

        // The lean shows at once; the motion's target holds the same value, so its easing keeps it.
        Math::Vector applied(lean, incl.y, pitch);
        m_object->SetInclinaison(applied);
        m_motion->SetInclinaison(applied);
        // The body rises so that its wheels stay on the ground while it leans.
        Character* character = m_object->GetCharacter();
        float rise = std::fabs(std::sin(pitch) * character->frontDistance) * 0.8f +
                     std::fabs(std::sin(lean) * character->rightDistance) * 0.5f;
        m_motion->SetLinVibration(Math::Vector(0.0f, rise, 0.0f));
        return;
    }

    if (IsWinged(type))
    {
        if (m_land)
        {
            m_motion->SetLinVibration(Math::Vector());
            m_motion->SetCirVibration(Math::Vector());
            m_motion->SetInclinaison(Math::Vector());
        }
        else
        {
            hover(0.8f, 0.4f, onBoard ? 0.4f : 1.0f, -0.5f, wobbleZ);
        }
        return;
    }

    if (type == OBJECT_ALIENWASP && !m_land)
    {
        wobbleX += 0.1f * (Math::Rand() - 0.5f);
        wobbleZ += 0.1f * (Math::Rand() - 0.5f);
        hover(1.4f, 1.6f, 1.0f, -1.5f, wobbleZ);
    }
}
