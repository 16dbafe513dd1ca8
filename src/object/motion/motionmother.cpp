// The motion of the alien queen.
#include "object/motion/motionmother.h"

#include "graphics/engine/engine.h"
#include "math/const.h"
#include "object/motion/motioncreature.h"
#include "object/object.h"
#include "physics/physics.h"

#include <cmath>

using namespace MotionCreature;

namespace
{

//! The legs of one side from the rear (rear, middle, front), the upper and the lower joint
//! (X, Y, Z in degrees), for the three walking keys
const int WALK[3][3][2][3] = {
    {{{30, 30, 10}, {-80, -45, -35}}, {{35, -15, 10}, {-115, -40, -35}}, {{35, -35, 10}, {-90, 10, -55}}},
    {{{15, -5, 10}, {-90, -15, -15}}, {{10, -30, 10}, {-110, -55, -35}}, {{5, -50, 10}, {-75, -75, -30}}},
    {{{0, 40, 10}, {-45, 0, -55}}, {{5, 5, 10}, {-65, 10, -50}}, {{0, -15, 10}, {-125, -85, -45}}},
};

} // namespace

CMotionMother::CMotionMother(CObject* object) : CMotion(object)
{
}

CMotionMother::~CMotionMother() = default;

void CMotionMother::DeleteObject(bool)
{
}

bool CMotionMother::Create(Math::Vector pos, float angle, ObjectType type, float)
{
    // The caller's type is stored, but the model comes from the queen's own entry, and the power
    // argument is ignored. CreatePhysics has to run before the first frame, since it also fills
    // the pose table; until then the legs would take angles of zero.
    m_object->SetType(type);
    Assemble(m_object, m_engine, *Models::FindCreatureModel(OBJECT_ALIENQUEEN), pos, angle);
    CreatePhysics();
    Settle(m_object, m_engine);
    return true;
}

void CMotionMother::CreatePhysics()
{
    SetCharacter(m_object, *Models::FindCreatureModel(OBJECT_ALIENQUEEN)->character);
    if (m_physics != nullptr)
        m_physics->SetType(PHYSICS_TYPE_GROUND);
    // Driving and reversing share the same figures on both axes, while braking is stronger than
    // either: 40 against 10 forward, 20 against 10 in a turn. The turning speed of 0.1 pi is 18
    // degrees.
    SetSpeeds(m_physics, {
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_ADVANCE_ACCEL, 10.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_REVERSE_ACCEL, 10.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_BRAKE_ACCEL, 40.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_ADVANCE_SPEED, 8.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_REVERSE_SPEED, 8.0f},
        {SpeedAxis::LINEAR_Z, PHYSICS_MODE_MOTOR_ACCEL, 40.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_TERRAIN_FORCE, 30.0f},
        {SpeedAxis::LINEAR_Z, PHYSICS_MODE_TERRAIN_FORCE, 20.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_TERRAIN_SLIDE, 5.0f},
        {SpeedAxis::LINEAR_Z, PHYSICS_MODE_TERRAIN_SLIDE, 5.0f},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_ADVANCE_ACCEL, 10.0f},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_REVERSE_ACCEL, 10.0f},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_BRAKE_ACCEL, 20.0f},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_ADVANCE_SPEED, 0.1f * Math::PI},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_REVERSE_SPEED, 0.1f * Math::PI},
    });

    // The source is ordered leg, then joint; the flat table is ordered joint, then leg, and
    // EventFrame must index it the same way. Key 1, joint 1, front leg (2), axis X lands at 27 + 9
    // + 6 + 0 = 42 and holds -75.
    for (int key = 0; key < 3; ++key)
        for (int leg = 0; leg < 3; ++leg)
            for (int joint = 0; joint < 2; ++joint)
                for (int axis = 0; axis < 3; ++axis)
                    m_poseAngles[key * POSE_VALUES + joint * 9 + leg * 3 + axis] =
                        static_cast<int16_t>(WALK[key][leg][joint][axis]);
}

bool CMotionMother::EventProcess(const Event& event)
{
    CMotion::EventProcess(event);
    if (event.type != EVENT_FRAME)
        return true;
    return EventFrame(event);
}

bool CMotionMother::EventFrame(const Event& event)
{
    // Leaving before the clocks advance makes her resume in the same pose, without a jump.
    if (!IsAnimated(m_engine, m_object))
        return true;

    const float dt = event.rTime;
    float s, a;
    GaitSpeeds(m_physics, 1.5f, 26.0f, s, a);

    m_clock += dt;
    // Rocking follows forward speed alone, but the legs also step for turning, so a turn on the
    // spot moves them without rocking the body. With s at 8 and a at 0 the gait gains 0.4 a
    // second, one cycle in 2.5 seconds.
    m_bobPhase += 0.05f * s * dt;
    m_gaitPhase += 0.05f * (s + a) * dt;
    const bool standing = s == 0.0f && a == 0.0f;
    if (standing)
        m_gaitPhase = CreepGait(m_gaitPhase, m_clock, 1.0f, dt);

    // The legs always walk, set without easing.
    for (int leg = 0; leg < 6; ++leg)
    {
        const int place = leg % 3;
        const bool turned = leg >= 3;  // the same models turned half a turn at the hip
        // The offsets keep the six legs out of step. At a gait phase of 1000 the rear, middle and
        // front legs stand at 0.66, 0.33 and 0, those of the turned side at 0.96, 0.63 and 0.3.
        const KeyBlend keys = GaitKeys(Frac(m_gaitPhase + (2 - place) * 0.33f + (turned ? 0.3f : 0.0f)));
        for (int joint = 0; joint < 2; ++joint)
        {
            for (int axis = 0; axis < 3; ++axis)
            {
                const int entry = joint * 9 + place * 3 + axis;
                float va = m_poseAngles[keys.from * POSE_VALUES + entry];
                float vb = m_poseAngles[keys.to * POSE_VALUES + entry];
                if (turned && joint == 0 && axis == 1)
                {
                    // Both keys are converted before blending, so the blend runs between
                    // neighbouring angles. A front hip going from Y -35 to -50 becomes 215 to 230;
                    // X stays, and the other angles change sign.
                    va = 180.0f - va;
                    vb = 180.0f - vb;
                }
                else if (turned && axis != 0)
                {
                    va = -va;
                    vb = -vb;
                }
                SetPartAngle(m_object, 2 + 2 * leg + joint, axis, BlendDegrees(va, vb, keys.t));
            }
        }
    }

    const float T = m_clock;
    // While she stands or is a ruin, this method leaves tilt and height as they were last set.
    if (!standing && !m_object->GetRuin())
    {
        const float s1 = std::sin(Tri(m_bobPhase));
        const float s2 = std::sin(Tri(m_bobPhase / 2.0f));
        m_object->SetInclinaison(Math::Vector(0.03f * s1, 0.0f, 0.05f * s2));
        m_object->SetLinVibration(Math::Vector(0.0f, StepDip(Frac(m_gaitPhase - 0.1f)), 0.0f));
    }

    m_object->SetAngleZ(1, 0.2f * std::sin(0.5f * T));
    m_object->SetAngleX(1, 0.1f * std::sin(0.6f * T));
    m_object->SetAngleY(1, 0.2f * std::sin(0.7f * T));

    // The pincers open and close, each tip out of step with its base
    m_object->SetAngleZ(14, 0.5f);
    m_object->SetAngleZ(16, 0.5f);
    // The base swings between 0.27 and 1.33, its partner 16 between -1.33 and -0.27. Neither
    // changes sign, so the two pincers stay on their own sides.
    m_object->SetAngleY(14, 0.8f + 0.53f * std::sin(1.1f * T));
    m_object->SetAngleY(15, 0.7f - 0.43f * std::sin(1.7f * T));
    m_object->SetAngleY(16, 0.53f * std::sin(0.9f * T) - 0.8f);
    m_object->SetAngleY(17, -0.7f - 0.43f * std::sin(1.3f * T));

    m_object->SetAngleY(18, 0.2f * std::sin(1.1f * T));
    m_object->SetAngleZ(18, -0.2f);
    m_object->SetAngleY(19, 0.2f * std::sin(0.9f * T));
    m_object->SetAngleZ(19, -0.2f);
    return true;
}
