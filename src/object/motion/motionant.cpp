// The motion of the alien ant.
#include "object/motion/motionant.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "math/const.h"
#include "math/func.h"
#include "object/motion/motioncreature.h"
#include "object/object.h"
#include "physics/physics.h"

#include <cmath>
#include <cstdlib>

using namespace MotionCreature;

namespace
{

//! The legs of one side from the rear (rear, middle, front), each joint from the hip outward
//! (X, Y, Z in degrees); the other side is their mirror image
using AntPose = int[3][3][3];

// Rows run leg, joint, axis: here the middle leg's second joint turns 20, -105 and 20 degrees.
// CopyPose swaps the first two levels when it fills the table the animation reads.
const AntPose WALK_0 = {{{0, 45, 0}, {30, -70, 0}, {-70, 75, 0}},
                        {{0, 45, 0}, {20, -105, 20}, {-30, 80, 0}},
                        {{0, 50, 0}, {25, -100, 0}, {-80, 80, 0}}};
const AntPose WALK_1 = {{{0, 30, 0}, {-15, -50, 0}, {-40, 50, 0}},
                        {{0, 20, 0}, {-20, -60, 0}, {-25, 15, 0}},
                        {{0, 15, 0}, {-10, -75, 0}, {-50, 35, 0}}};
const AntPose WALK_2 = {{{0, 35, 0}, {-20, -15, 0}, {-25, 25, 0}},
                        {{0, 30, 0}, {-30, -55, 0}, {-20, 60, 0}},
                        {{0, 20, 0}, {-25, -70, 15}, {-30, 95, 0}}};
const AntPose STAND = {{{0, 30, 0}, {-15, -35, 0}, {-35, 35, 0}},
                       {{0, 20, 0}, {-20, -60, 0}, {-25, 40, 0}},
                       {{0, 15, 0}, {-15, -75, 0}, {-40, 65, 0}}};
//! Reared up on its hind legs, the abdomen under it
const AntPose FIRE = {{{0, 20, 0}, {-50, -30, 0}, {-5, -40, 0}},
                      {{0, 10, 0}, {-20, -15, 0}, {20, -70, 0}},
                      {{0, 50, 0}, {35, -65, 0}, {-10, -40, 0}}};
//! Legs folded up over the belly, kicking
const AntPose ON_BACK = {{{0, 45, 0}, {-35, -70, 0}, {-110, 75, -15}},
                         {{0, 45, 0}, {-20, -85, -25}, {-130, 80, -25}},
                         {{0, 50, 0}, {-25, -100, 0}, {-125, 40, 0}}};

//! Every pose in table order: the walking keys, the standing keys, then one per action
const AntPose* const POSES[] = {&WALK_0, &WALK_1, &WALK_2,  &STAND, &STAND, &STAND, &FIRE,
                                &FIRE,   &WALK_1, &STAND,   &STAND, &STAND, &ON_BACK, &STAND};
// Six keys plus eight actions make 14 entries. Action n takes entry 6 + n, so action 6 finds
// ON_BACK at entry 12; a new action needs its pose at the matching place, which this count alone
// doesn't check.
static_assert(sizeof(POSES) / sizeof(POSES[0]) == 6 + CMotionAnt::ACTION_COUNT, "a pose for every key and action");

} // namespace

CMotionAnt::CMotionAnt(CObject* object) : CMotion(object)
{
}

CMotionAnt::~CMotionAnt() = default;

void CMotionAnt::DeleteObject(bool)
{
}

// Read asks this before it accepts a saved action, because the number picks a row of the pose
// table. Only 0 to 7 pass; -1, no action, is handled by Read itself.
bool CMotionAnt::HasAction(int action)
{
    return action >= 0 && action < ACTION_COUNT;
}

// The object keeps the type it is given, but the parts always come from the OBJECT_ALIENANT
// record. CreatePhysics has to run before the first animated frame, since it fills the pose table
// that AnimateLegs reads.
bool CMotionAnt::Create(Math::Vector pos, float angle, ObjectType type, float)
{
    m_object->SetType(type);
    Assemble(m_object, m_engine, *Models::FindCreatureModel(OBJECT_ALIENANT), pos, angle);
    CreatePhysics();
    Settle(m_object, m_engine);
    return true;
}

void CMotionAnt::SetSpeedTable(CPhysics* physics)
{
    if (physics != nullptr)
        physics->SetType(PHYSICS_TYPE_GROUND);
    // Forward and reverse values match on both the linear and the circular axis, while braking is
    // stronger than accelerating: 40 against 15 in a line, 40 against 20 in a turn.
    SetSpeeds(physics, {
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_ADVANCE_ACCEL, 15.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_REVERSE_ACCEL, 15.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_BRAKE_ACCEL, 40.0f},
        {SpeedAxis::LINEAR_Z, PHYSICS_MODE_MOTOR_ACCEL, 10.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_ADVANCE_SPEED, 12.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_REVERSE_SPEED, 12.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_TERRAIN_FORCE, 5.0f},
        {SpeedAxis::LINEAR_Z, PHYSICS_MODE_TERRAIN_FORCE, 5.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_TERRAIN_SLIDE, 5.0f},
        {SpeedAxis::LINEAR_Z, PHYSICS_MODE_TERRAIN_SLIDE, 5.0f},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_ADVANCE_ACCEL, 20.0f},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_REVERSE_ACCEL, 20.0f},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_BRAKE_ACCEL, 40.0f},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_ADVANCE_SPEED, Math::PI},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_REVERSE_SPEED, Math::PI},
    });
}

void CMotionAnt::CreatePhysics()
{
    SetCharacter(m_object, *Models::FindCreatureModel(OBJECT_ALIENANT)->character);
    SetSpeedTable(m_physics);
    // The table size sets the number of poses copied, so it must not ask for more rows than POSES
    // has entries.
    for (int pose = 0; pose < POSE_TABLE_SIZE / POSE_VALUES; ++pose)
        CopyPose(pose, m_poseAngles + pose * POSE_VALUES);
}

// Stores the pose joint by joint instead of leg by leg: leg 1, joint 2, axis 0 lands at 18 + 3 + 0
// = 21. One leg's successive joints are therefore 9 values apart, the stride AnimateLegs hands to
// EaseLeg. The rank must be a valid index of POSES, and the destination needs room for 27 values.
void CMotionAnt::CopyPose(int rank, int16_t* values)
{
    for (int leg = 0; leg < 3; ++leg)
        for (int joint = 0; joint < 3; ++joint)
            for (int axis = 0; axis < 3; ++axis)
                values[joint * 9 + leg * 3 + axis] = static_cast<int16_t>((*POSES[rank])[leg][joint][axis]);
}

bool CMotionAnt::EventProcess(const Event& event)
{
    // The base goes first: it advances the progress used below and eases the body toward the
    // targets left by the previous frame. Targets set in AnimateBody thus take effect on the next
    // frame.
    CMotion::EventProcess(event);
    if (event.type != EVENT_FRAME)
        return true;
    return EventFrame(event);
}

bool CMotionAnt::EventFrame(const Event& event)
{
    if (!IsAnimated(m_engine, m_object))
        return true;

    const float dt = event.rTime;
    float s, a;
    GaitSpeeds(m_physics, 1.5f, 2.0f, s, a);

    m_clock += dt;
    m_sinceAction += dt;
    // The body's bob follows s alone, while the step also counts a, so with s at 0 the legs can
    // still step without the bob advancing.
    m_bobPhase += 0.15f * s * dt;
    m_gaitPhase += 0.15f * (s + a) * dt;

    const bool standing = s == 0.0f && a == 0.0f;
    if (standing)
        m_gaitPhase = CreepGait(m_gaitPhase, m_clock, 2.0f, dt);

    // The object's state decides these actions; duration and progress stay those of the last.
    if (m_object->GetRuin())
        m_actionType = 4;
    // Tested after ruin, so burning wins when both hold. A burning ant that is not yet fixed drops
    // its action and falls back to the walking or standing animation.
    if (m_object->GetBurn())
        m_actionType = m_object->GetFixed() ? 3 : -1;

    // Legs come before the body because AnimateBody may start action 7; the legs then take up its
    // pose on the next frame.
    AnimateLegs(dt, standing);
    AnimateBody(dt, standing);
    return true;
}

void CMotionAnt::AnimateLegs(float dt, bool standing)
{
    float rate = 0.0f;
    // The factor per second climbs from 10 to 210 over two seconds: 0.5 s after the last action it
    // is 60, which a 0.02 s frame turns into 1.2.
    if (m_actionType == -1)
    {
        // Right after an action the legs find their step slowly, then ever faster.
        rate = dt * (100.0f * m_sinceAction > 200.0f ? 210.0f : 100.0f * m_sinceAction + 10.0f);
    }
    else
    {
        // m_actionTime is the inverse of the duration, so a 0.4 s action gives 2.5 per second.
        // Kicking uses a fixed 10 instead, independent of how long the ant lies there.
        rate = m_actionType == 6 ? 10.0f * dt : dt * m_actionTime;
        m_sinceAction = 0.0f;
    }

    // Leg n starts at part 3 + 3n, so leg 4, the mirrored middle one, starts at part 15.
    for (int leg = 0; leg < 6; ++leg)
    {
        const int place = leg % 3;          // 0 rear, 1 middle, 2 front
        const bool mirrored = leg >= 3;
        // Offsets keep the six legs out of step. With a gait phase of 0.5, rear, middle and front
        // get 0.16, 0.83 and 0.5, and their mirrored partners 0.46, 0.13 and 0.8.
        const float phase = Frac(m_gaitPhase + (2 - place) * 0.33f + (mirrored ? 0.3f : 0.0f));
        const KeyBlend poses = LegPoses(m_actionType, phase, standing ? STANDING_BASE : 0, ACTION_BASE, POSE_VALUES);
        // On its back the legs kick, freshly each frame.
        EaseLeg(m_object, 3 + 3 * leg, 3, m_poseAngles + poses.from + place * 3, m_poseAngles + poses.to + place * 3, 9,
                poses.t, mirrored, m_actionType == 6 ? 50.0f : 0.0f, rate);
    }
}

void CMotionAnt::AnimateBody(float dt, bool standing)
{
    const float p = m_progress;
    const float clock = m_clock;
    const Math::Vector zero;

    switch (m_actionType)
    {
    case 0:  // rears up and aims
    case 2:  // and back down
    {
        // Lowering runs the same curve backwards, so action 2 begins where a finished action 0
        // stopped. At half progress the body's target is -25 degrees, part 1 stands at 32.5 and
        // part 2 at -47.5.
        const float q = m_actionType == 0 ? p : 1.0f - p;
        SetInclinaison(Math::Vector(0.0f, 0.0f, -50.0f * Math::DEG_TO_RAD * q));
        m_object->SetAngleZ(1, 65.0f * Math::DEG_TO_RAD * q);
        m_object->SetAngleZ(2, -95.0f * Math::DEG_TO_RAD * q);
        break;
    }
    case 1:  // fires: the abdomen swells and shakes
    {
        // Rises to 1 at three quarters of the action, then falls to 0 at the end: progress 0.375
        // gives 0.5 and a zoom of 1.25. The inclination is not set here, so the target left by
        // action 0 keeps the ant reared up.
        const float q = p < 0.75f ? p / 0.75f : (1.0f - p) * 4.0f;
        m_object->SetZoom(2, 1.0f + 0.5f * q);
        m_object->SetAngleX(2, (Math::Rand() - 0.5f) * 0.3f * q);
        m_object->SetAngleY(2, (Math::Rand() - 0.5f) * 0.3f * q);
        SetCirVibration(Math::Vector((Math::Rand() - 0.5f) * 0.02f * q, (Math::Rand() - 0.5f) * 0.05f * q,
                                     (Math::Rand() - 0.5f) * 0.03f * q));
        break;
    }
    case 3:  // burns on its back
        // Half a turn about X puts it on its back, and the base eases it over instead of flipping
        // it at once.
        SetCirVibration(Math::Vector(Math::PI, 0.0f, 0.0f));
        SetLinVibration(Math::Vector(0.0f, -1.5f, 0.0f));
        SetInclinaison(zero);
        EasePartAngle(m_object, 1, 2, 0.0f, dt);
        EasePartAngle(m_object, 2, 2, 0.0f, dt);
        break;
    // Only the body targets are cleared; parts 1 and 2 keep their last angles and zoom.
    case 4:  // flattened
        SetLinVibration(zero);
        SetCirVibration(zero);
        SetInclinaison(zero);
        break;
    case 5:  // thrown onto its back
        ThrowOver(*this, m_particle, m_object->GetPosition(0), p, DustDue(m_engine, m_clock, m_lastDustTime), 6);
        break;
    case 6:  // lies on its back, kicking
    {
        if (DustDue(m_engine, m_clock, m_lastDustTime) && Math::RandIndex(10) == 0)
            KickDust(m_particle, m_object->GetPosition(0), 5.0f);
        const float T = clock;
        SetLinVibration(Math::Vector(0.0f, -1.0f, 0.0f));
        // Sines of unrelated speeds add up to an irregular struggle. The roll strays at most 1.2
        // radians from the half turn, the other two axes 0.1 or less.
        SetCirVibration(Math::Vector(
            Math::PI + 0.1f * std::sin(4 * T) + 0.2f * std::sin(7 * T) + 0.4f * std::sin(10 * T) + 0.5f * std::sin(21 * T),
            0.01f * std::sin(3 * T) + 0.02f * std::sin(6 * T) + 0.04f * std::sin(11 * T) + 0.02f * std::sin(20 * T),
            0.01f * std::sin(5 * T) + 0.02f * std::sin(8 * T) + 0.04f * std::sin(9 * T) + 0.03f * std::sin(23 * T)));
        SetInclinaison(zero);
        m_object->SetAngleY(1, 0.7f * std::sin(8 * T));
        m_object->SetAngleY(2, 0.7f * std::cos(8 * T));
        m_object->SetAngleZ(1, 0.0f);
        m_object->SetAngleZ(2, 0.0f);
        // The action's duration decides how long it lies there. SetAction resets the progress, so
        // rolling back starts from 0.
        if (p >= 1.0f)
            SetAction(7, 0.4f);
        break;
    }
    case 7:  // rolls back onto its feet
        RollBack(*this, m_object, m_particle, p, DustDue(m_engine, m_clock, m_lastDustTime));
        break;
    default:  // walks or stands
    {
        // Firing may be cut short with the abdomen swollen and twisted, so its zoom and shake
        // angles are reset here.
        m_object->SetZoom(2, 1.0f);
        m_object->SetAngleX(2, 0.0f);
        m_object->SetAngleY(2, 0.0f);
        if (standing)
        {
            m_object->SetAngleZ(2, 0.15f * std::sin(1.7f * clock));
            SetLinVibration(zero);
            SetInclinaison(zero);
        }
        else
        {
            const float s1 = std::sin(Tri(m_bobPhase));
            // At half the phase, this sway takes two bobs to complete.
            const float s2 = std::sin(Tri(m_bobPhase / 2.0f));
            SetInclinaison(Math::Vector(0.05f * s1, 0.0f, 0.1f * s2));
            m_object->SetAngleZ(2, -0.3f * s1);
            // The dip trails the gait by a tenth of a cycle: a phase of 0.5 is read as 0.4.
            SetLinVibration(Math::Vector(0.0f, StepDip(Frac(m_gaitPhase - 0.1f)), 0.0f));
        }
        SetCirVibration(zero);
        // Three different speeds keep part 1 from visibly repeating its movement, whether the ant
        // walks or stands.
        m_object->SetAngleZ(1, 0.2f * std::sin(1.4f * clock));
        m_object->SetAngleX(1, 0.1f * std::sin(1.9f * clock));
        m_object->SetAngleY(1, 0.5f * std::sin(2.1f * clock));
        break;
    }
    }
}
