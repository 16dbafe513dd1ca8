// The motion of the alien wasp.
#include "object/motion/motionbee.h"

#include "graphics/engine/engine.h"
#include "math/const.h"
#include "math/func.h"
#include "object/motion/motionant.h"
#include "object/motion/motioncreature.h"
#include "object/object.h"
#include "physics/physics.h"

#include <cmath>

using namespace MotionCreature;

namespace
{

//! The ant's pose the wasp curls its legs in for every action: the ant's on its back (action 6,
//! after the six walking and standing keys)
const int CURLED = 6 + 6;

} // namespace

CMotionBee::CMotionBee(CObject* object) : CMotion(object)
{
}

CMotionBee::~CMotionBee() = default;

void CMotionBee::DeleteObject(bool)
{
}

bool CMotionBee::HasAction(int action)
{
    return action >= 0 && action < ACTION_COUNT;
}

// The type comes from the caller, but the model and the ground contacts are those of
// OBJECT_ALIENWASP, whose record must exist because the lookup is dereferenced. The parts are
// assembled first, and Settle comes last, after the physics has its values.
bool CMotionBee::Create(Math::Vector pos, float angle, ObjectType type, float)
{
    m_object->SetType(type);
    Assemble(m_object, m_engine, *Models::FindCreatureModel(OBJECT_ALIENWASP), pos, angle);
    CreatePhysics();
    Settle(m_object, m_engine);  // it starts landed
    return true;
}

// Also fills the pose table, which the frame code reads even without a physics; only the speeds
// and the flying type depend on one.
void CMotionBee::CreatePhysics()
{
    SetCharacter(m_object, *Models::FindCreatureModel(OBJECT_ALIENWASP)->character);
    if (m_physics != nullptr)
        m_physics->SetType(PHYSICS_TYPE_FLYING);
    SetSpeeds(m_physics, {
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_ADVANCE_ACCEL, 20.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_REVERSE_ACCEL, 20.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_BRAKE_ACCEL, 20.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_ADVANCE_SPEED, 50.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_REVERSE_SPEED, 50.0f},
        {SpeedAxis::LINEAR_Y, PHYSICS_MODE_ADVANCE_ACCEL, 20.0f},
        {SpeedAxis::LINEAR_Y, PHYSICS_MODE_REVERSE_ACCEL, 50.0f},
        {SpeedAxis::LINEAR_Y, PHYSICS_MODE_BRAKE_ACCEL, 50.0f},
        {SpeedAxis::LINEAR_Y, PHYSICS_MODE_ADVANCE_SPEED, 60.0f},
        {SpeedAxis::LINEAR_Y, PHYSICS_MODE_REVERSE_SPEED, 60.0f},
        {SpeedAxis::LINEAR_Z, PHYSICS_MODE_MOTOR_ACCEL, 40.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_TERRAIN_FORCE, 10.0f},
        {SpeedAxis::LINEAR_Z, PHYSICS_MODE_TERRAIN_FORCE, 10.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_TERRAIN_SLIDE, 5.0f},
        {SpeedAxis::LINEAR_Z, PHYSICS_MODE_TERRAIN_SLIDE, 5.0f},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_ADVANCE_ACCEL, 20.0f},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_REVERSE_ACCEL, 20.0f},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_BRAKE_ACCEL, 40.0f},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_ADVANCE_SPEED, Math::PI},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_REVERSE_SPEED, Math::PI},
    });

    for (int key = 0; key < 3; ++key)  // the ant's walking keys
        CMotionAnt::CopyPose(key, m_poseAngles + key * POSE_VALUES);
    // All three actions get the same curled pose, the ant's rank 12, at offsets 81, 108 and 135,
    // so the legs look alike whichever state applies.
    for (int action = 0; action < ACTION_COUNT; ++action)
        CMotionAnt::CopyPose(CURLED, m_poseAngles + ACTION_BASE + action * POSE_VALUES);
}

// The base handles every event first, so its frame work is done before the wasp's own angles are
// set.
bool CMotionBee::EventProcess(const Event& event)
{
    CMotion::EventProcess(event);
    if (event.type != EVENT_FRAME)
        return true;
    return EventFrame(event);
}

bool CMotionBee::EventFrame(const Event& event)
{
    // Leaving before the clocks advance freezes the pose and m_actionType too, so the motion
    // resumes where it stopped.
    if (!IsAnimated(m_engine, m_object))
        return true;

    const float dt = event.rTime;
    float s, a;
    // These are commanded speeds: 50 forward gives s = 15, which is 2.25 step cycles a second.
    // Backing up makes s negative and runs the cycle in reverse.
    GaitSpeeds(m_physics, 0.3f, 2.0f, s, a);
    const bool landed = m_physics == nullptr || m_physics->GetLand();

    m_clock += dt;
    m_bobPhase += 0.15f * s * dt;
    m_gaitPhase += 0.15f * (s + a) * dt;
    // In the air the legs count as still, whatever the speed, so the gait creeps as it does when
    // standing.
    const bool still = !landed || (s == 0.0f && a == 0.0f);
    if (still)
        m_gaitPhase = CreepGait(m_gaitPhase, m_clock, 2.0f, dt);

    // A later state wins: burning over flattened over carrying.
    m_actionType = -1;
    if (m_object->GetFret() != nullptr)
        m_actionType = 0;
    if (m_object->GetRuin())
        m_actionType = 2;
    if (m_object->GetBurn())
        m_actionType = 1;

    // The legs, set without easing: a dropped load uncurls them at once
    for (int leg = 0; leg < 6; ++leg)
    {
        const int place = leg % 3;
        const bool turned = leg >= 3;  // the same models turned half a turn at the hip
        // Staggers the legs so that they don't step together: at gait phase 1000, legs 0, 1 and 2
        // are at 0.66, 0.33 and 0, and legs 3, 4 and 5 are 0.3 further on.
        const float phase = Frac(m_gaitPhase + (2 - place) * 0.33f + (turned ? 0.3f : 0.0f));
        const KeyBlend poses = LegPoses(m_actionType, phase, 0, ACTION_BASE, POSE_VALUES);
        for (int joint = 0; joint < 3; ++joint)
        {
            for (int axis = 0; axis < 3; ++axis)
            {
                // Must match the layout of the ant's poses: joint 2, place 1, axis 2 is entry 23
                // of 27.
                const int entry = joint * 9 + place * 3 + axis;
                float va = m_poseAngles[poses.from + entry];
                float vb = m_poseAngles[poses.to + entry];
                if (turned)
                {
                    // For the turned legs a hip Y of 30 degrees becomes 150, the other hip axes
                    // change sign, and the outer joints negate Y and Z but keep X.
                    if (joint == 0 && axis == 1)
                    {
                        va = 180.0f - va;
                        vb = 180.0f - vb;
                    }
                    else if (joint == 0 || axis != 0)
                    {
                        va = -va;
                        vb = -vb;
                    }
                }
                // The legs take parts 3 to 20, three in a row for each; the wings follow as 21 and
                // 22.
                SetPartAngle(m_object, 3 + 3 * leg + joint, axis, BlendDegrees(va, vb, poses.t));
            }
        }
    }

    const float T = m_clock;
    // In the air the physics sets the body's targets; flattened or burning, the base eases it.
    if (landed && !m_object->GetRuin())
    {
        if (s == 0.0f && a == 0.0f)
        {
            m_object->SetAngleZ(2, 0.35f + 0.15f * std::sin(1.7f * T));
        }
        else
        {
            // Tri stays within -1 and 1, so s1 and s2 reach about 0.84 at most. s2 runs at half
            // the rate of s1, so two swings of s1 go with one of s2. Turning on the spot leaves
            // m_bobPhase, and so both values, unchanged.
            const float s1 = std::sin(Tri(m_bobPhase));
            const float s2 = std::sin(Tri(m_bobPhase / 2.0f));
            m_object->SetInclinaison(Math::Vector(0.05f * s1, 0.0f, 0.1f * s2));
            m_object->SetAngleZ(2, -0.3f * s1);
            m_object->SetLinVibration(Math::Vector(0.0f, StepDip(Frac(m_gaitPhase - 0.1f)), 0.0f));
        }
    }

    // Wings: full beats in the air, a flutter on the ground
    const float amplitude = !landed ? 1.0f : (s == 0.0f && a == 0.0f ? 0.05f : 0.15f);
    // The sine is shifted to 0 to 2, so a wing swings from 0 to 90 degrees in the air, but only to
    // 4.5 when standing. The other wing gets the opposite sign.
    const float beat = (std::sin(30.0f * T) + 1.0f) * Math::PI / 4.0f * amplitude;
    m_object->SetAngleX(21, beat);
    // Each wing draws its own random Y angle, up to 30 degrees in the air, so the two never beat
    // in exact step by design.
    m_object->SetAngleY(21, -Math::Rand() * Math::PI / 6.0f * amplitude);
    m_object->SetAngleX(22, -beat);
    m_object->SetAngleY(22, Math::Rand() * Math::PI / 6.0f * amplitude);

    // Part 1 sways in every state, with a different frequency on each axis so that the movement
    // doesn't repeat visibly.
    m_object->SetAngleZ(1, 0.2f * std::sin(1.4f * T));
    m_object->SetAngleX(1, 0.1f * std::sin(1.9f * T));
    m_object->SetAngleY(1, 0.5f * std::sin(2.1f * T));
    return true;
}
