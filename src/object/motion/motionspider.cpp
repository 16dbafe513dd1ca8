// The motion of the alien spider.
#include "object/motion/motionspider.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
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

//! The four legs of one side from the rear, each joint from the hip outward (X, Y, Z in
//! degrees); the other side is their mirror image
using SpiderPose = int[4][4][3];

//! Each leg lifted high, at mid stride
const SpiderPose WALK_0 = {{{60, 25, 0}, {-35, 40, 0}, {-65, 0, -30}, {25, 0, 0}},
                           {{60, 0, 0}, {-35, 0, 0}, {-65, 0, 0}, {25, 0, 0}},
                           {{60, -25, 0}, {-35, 0, 0}, {-65, 0, 0}, {25, 0, 0}},
                           {{60, -50, 0}, {-35, -40, 0}, {-65, 0, 30}, {25, 0, 0}}};
//! Set down reaching forward
const SpiderPose WALK_1 = {{{30, 5, 0}, {-45, 40, 0}, {-20, -25, -30}, {-5, 0, 0}},
                           {{30, -20, 0}, {-45, 0, 0}, {-20, 0, 0}, {-5, 0, 0}},
                           {{30, -45, 0}, {-45, 0, 0}, {-20, 0, 0}, {-5, 0, 0}},
                           {{30, -70, 0}, {-45, -40, 0}, {-20, 0, 30}, {-5, 0, 0}}};
//! Pushed back, about to lift
const SpiderPose WALK_2 = {{{35, 45, 0}, {-40, 40, 0}, {-30, -25, -30}, {0, 0, 0}},
                           {{35, 20, 0}, {-40, 0, 0}, {-30, 0, 0}, {0, 0, 0}},
                           {{35, -5, 0}, {-40, 0, 0}, {-30, 0, 0}, {0, 0, 0}},
                           {{35, -30, 0}, {-40, -40, 0}, {-30, 0, 30}, {0, 0, 0}}};
//! Standing, and two breaths a little lower and higher
const SpiderPose STAND_0 = {{{35, 35, 0}, {-35, 40, 0}, {-50, -25, -30}, {-5, 0, 0}},
                            {{30, 0, 0}, {-45, 0, 0}, {-20, 0, 0}, {-5, 0, 0}},
                            {{30, -25, 0}, {-45, 0, 0}, {-20, 0, 0}, {-5, 0, 0}},
                            {{30, -50, 0}, {-45, -40, 0}, {-20, 0, 30}, {-5, 0, 0}}};
// The hips go up 3 degrees and the second joints down 3 from STAND_0. This pose also serves
// actions 3 and 5 in the table below, so changing it alters more than the breathing.
const SpiderPose STAND_1 = {{{38, 35, 0}, {-38, 40, 0}, {-50, -25, -30}, {-5, 0, 0}},
                            {{33, 0, 0}, {-48, 0, 0}, {-20, 0, 0}, {-5, 0, 0}},
                            {{33, -25, 0}, {-48, 0, 0}, {-20, 0, 0}, {-5, 0, 0}},
                            {{33, -50, 0}, {-48, -40, 0}, {-20, 0, 30}, {-5, 0, 0}}};
// Not the exact reverse of STAND_1: the hips drop 3 degrees, but the second and third joints open
// by 2.
const SpiderPose STAND_2 = {{{32, 35, 0}, {-33, 40, 0}, {-48, -25, -30}, {-5, 0, 0}},
                            {{27, 0, 0}, {-43, 0, 0}, {-18, 0, 0}, {-5, 0, 0}},
                            {{27, -25, 0}, {-43, 0, 0}, {-18, 0, 0}, {-5, 0, 0}},
                            {{27, -50, 0}, {-43, -40, 0}, {-18, 0, 30}, {-5, 0, 0}}};
//! Legs curled in under the body, as burnt or crushed
const SpiderPose CURLED = {{{10, 35, 0}, {-70, 40, 0}, {-80, -25, -30}, {-30, 0, 0}},
                           {{10, 0, 0}, {-70, 0, 0}, {-80, 0, 0}, {-30, 0, 0}},
                           {{10, -25, 0}, {-70, 0, 0}, {-80, 0, 0}, {-30, 0, 0}},
                           {{10, -50, 0}, {-70, -40, 0}, {-80, 0, 30}, {-30, 0, 0}}};
//! Crouched while it swells
const SpiderPose SWELL = {{{40, 25, 0}, {-55, 0, 0}, {-30, 0, 0}, {-5, 0, 0}},
                          {{40, 0, 0}, {-55, 0, 0}, {-30, 0, 0}, {-5, 0, 0}},
                          {{40, -25, 0}, {-55, 0, 0}, {-30, 0, 0}, {-5, 0, 0}},
                          {{40, -50, 0}, {-55, 0, 0}, {-30, 0, 0}, {-5, 0, 0}}};
//! Legs up in the air, twitching
const SpiderPose ON_BACK = {{{15, 35, 0}, {-60, 40, 0}, {-65, -25, -30}, {-15, 0, 0}},
                            {{15, 0, 0}, {-60, 0, 0}, {-65, 0, 0}, {-15, 0, 0}},
                            {{15, -25, 0}, {-60, 0, 0}, {-65, 0, 0}, {-15, 0, 0}},
                            {{15, -50, 0}, {-60, -40, 0}, {-65, 0, 0}, {-15, 0, 0}}};

//! Every pose in table order: the walking keys, the standing keys, then one per action
const SpiderPose* const POSES[] = {&WALK_0, &WALK_1, &WALK_2, &STAND_0, &STAND_1, &STAND_2,
                                   &CURLED, &CURLED, &SWELL,  &STAND_1, &ON_BACK, &STAND_1};
// CreatePhysics walks this list by the size of the angle table, 576 / 48 = 12 poses, so a shorter
// list would be read past its end. A new action needs its pose added here in the order of its
// number.
static_assert(sizeof(POSES) / sizeof(POSES[0]) == 6 + CMotionSpider::ACTION_COUNT, "a pose for every key and action");

} // namespace

CMotionSpider::CMotionSpider(CObject* object) : CMotion(object)
{
}

CMotionSpider::~CMotionSpider() = default;

void CMotionSpider::DeleteObject(bool)
{
}

// The walking state -1 is not an action and gives false. The bound also keeps the pose lookup
// inside the action part of the table.
bool CMotionSpider::HasAction(int action)
{
    return action >= 0 && action < ACTION_COUNT;
}

bool CMotionSpider::Create(Math::Vector pos, float angle, ObjectType type, float)
{
    m_object->SetType(type);
    Assemble(m_object, m_engine, *Models::FindCreatureModel(OBJECT_ALIENSPIDER), pos, angle);
    CreatePhysics();
    Settle(m_object, m_engine);
    return true;
}

void CMotionSpider::CreatePhysics()
{
    SetCharacter(m_object, *Models::FindCreatureModel(OBJECT_ALIENSPIDER)->character);
    // The speeds are the ant's, so a change to that table changes the spider too.
    CMotionAnt::SetSpeedTable(m_physics);
    // Leg and joint swap places on the way into the table, which leaves 12 values between two
    // joints of one leg, the stride AnimateLegs passes on. STAND_0 is pose 3: its rear leg, third
    // joint, axis Y goes to 144 + 24 + 0 + 1 = 169 and holds -25.
    for (int pose = 0; pose < POSE_TABLE_SIZE / POSE_VALUES; ++pose)
        for (int leg = 0; leg < 4; ++leg)
            for (int joint = 0; joint < 4; ++joint)
                for (int axis = 0; axis < 3; ++axis)
                    m_poseAngles[pose * POSE_VALUES + joint * 12 + leg * 3 + axis] =
                        static_cast<int16_t>((*POSES[pose])[leg][joint][axis]);
}

bool CMotionSpider::EventProcess(const Event& event)
{
    CMotion::EventProcess(event);
    if (event.type != EVENT_FRAME)
        return true;
    return EventFrame(event);
}

bool CMotionSpider::EventFrame(const Event& event)
{
    if (!IsAnimated(m_engine, m_object))
        return true;

    const float dt = event.rTime;
    float s, a;
    GaitSpeeds(m_physics, 1.5f, 2.0f, s, a);

    m_clock += dt;
    // Turning counts as much as walking, so the legs also step on the spot.
    m_gaitPhase += 0.15f * (s + a) * dt;
    const bool standing = s == 0.0f && a == 0.0f;
    if (standing)
        m_gaitPhase = CreepGait(m_gaitPhase, m_clock, 2.0f, dt);

    // The object's state decides these actions; duration and progress stay those of the last.
    if (m_object->GetRuin())
        m_actionType = 1;
    // Tested after the ruin, so burning wins. A burning spider that is held gets 0; one that is
    // free gets -1 and walks on, even if it was swelling or had just been set to 1.
    if (m_object->GetBurn())
        m_actionType = m_object->GetFixed() ? 0 : -1;

    // The legs come first, so when AnimateBody starts action 5 they take up its pose one frame
    // later.
    AnimateLegs(dt, standing);
    AnimateBody(dt, standing);
    return true;
}

void CMotionSpider::AnimateLegs(float dt, bool standing)
{
    float rate = 10.0f * dt;
    // m_actionTime is used as a rate per second here, like the fixed 10, and not as a duration.
    // Walking and lying on the back keep the fixed rate: a frame of 0.02 seconds gives 0.2.
    if (m_actionType != -1 && m_actionType != 4)
        rate = dt * m_actionTime;

    // A leg owns four parts in a row from 3 + 4 * leg, so the eight legs fill parts 3 to 34, and
    // the jaws follow as 35 and 36.
    for (int leg = 0; leg < 8; ++leg)
    {
        const int place = leg % 4;     // 0 rear to 3 front
        const bool mirrored = leg >= 4;
        // Neighbours are a quarter cycle apart and opposite legs half a cycle. At a gait phase of
        // 1000 one side stands at 0.5, 0.25, 0 and 0.75 from the rear, the other at 0, 0.75, 0.5
        // and 0.25.
        const float phase = Frac(m_gaitPhase + (2 - place) * 0.25f + (mirrored ? 0.5f : 0.0f));
        // The result holds offsets into the angle table, already multiplied by the pose size, so
        // they are added to the array as they are.
        const KeyBlend poses = LegPoses(m_actionType, phase, standing ? STANDING_BASE : 0, ACTION_BASE, POSE_VALUES);
        // On its back the legs twitch, freshly each frame.
        EaseLeg(m_object, 3 + 4 * leg, 4, m_poseAngles + poses.from + place * 3, m_poseAngles + poses.to + place * 3, 12,
                poses.t, mirrored, m_actionType == 4 ? 20.0f : 0.0f, rate);
    }
}

void CMotionSpider::AnimateBody(float dt, bool standing)
{
    const float p = m_progress;
    const float T = m_clock;
    const Math::Vector zero;

    switch (m_actionType)
    {
    case 0:  // burns on its back
        SetCirVibration(Math::Vector(Math::PI, 0.0f, 0.0f));
        SetLinVibration(zero);
        SetInclinaison(zero);
        // The twitching of action 4 leaves this angle at 0.4, so it is eased back to zero here and
        // not set in one jump.
        EasePartAngle(m_object, 1, 2, 0.0f, dt);
        break;
    case 1:  // flattened
        SetLinVibration(zero);
        SetCirVibration(zero);
        SetInclinaison(zero);
        break;
    case 2:  // swells, shaking, before it bursts
        // The body grows less along X than along Y and Z: halfway it measures 1.25 by 1.5 by 1.5,
        // at the end 1.5 by 2 by 2. The shaking is drawn anew each frame and grows with the
        // progress to 0.05 radians either way.
        m_object->SetZoom(1, Math::Vector(1.0f + 0.5f * p, 1.0f + p, 1.0f + p));
        m_object->SetCirVibration(Math::Vector((Math::Rand() - 0.5f) * 0.1f * p, (Math::Rand() - 0.5f) * 0.1f * p,
                                               (Math::Rand() - 0.5f) * 0.1f * p));
        break;
    case 3:  // thrown onto its back
        ThrowOver(*this, m_particle, m_object->GetPosition(0), p, DustDue(m_engine, m_clock, m_lastDustTime), 4);
        break;
    case 4:  // lies on its back, twitching
    {
        // The draw happens only when dust is due, so about one due moment in ten raises a puff.
        if (DustDue(m_engine, m_clock, m_lastDustTime) && Math::RandIndex(10) == 0)
            KickDust(m_particle, m_object->GetPosition(0), 8.0f);
        SetLinVibration(zero);
        // Half a turn about X keeps it on its back. The sines add up to at most 0.9 radians about
        // X but 0.09 about Y and Z, so it mostly rolls from side to side, and their differing
        // rates hide the repetition.
        SetCirVibration(Math::Vector(
            Math::PI + 0.2f * std::sin(3 * T) + 0.2f * std::sin(6 * T) + 0.2f * std::sin(10 * T) + 0.3f * std::sin(17 * T),
            0.02f * std::sin(4 * T) + 0.02f * std::sin(5 * T) + 0.02f * std::sin(11 * T) + 0.03f * std::sin(18 * T),
            0.02f * std::sin(2 * T) + 0.02f * std::sin(7 * T) + 0.02f * std::sin(13 * T) + 0.03f * std::sin(15 * T)));
        SetInclinaison(zero);
        m_object->SetAngleY(1, 0.05f * std::sin(5 * T));
        m_object->SetAngleY(2, 0.2f * std::cos(5 * T));
        m_object->SetAngleZ(1, 0.4f);
        m_object->SetAngleZ(2, 0.0f);
        // When its time on the back is over, it starts to roll back by itself.
        if (p >= 1.0f)
            SetAction(5, 0.4f);
        break;
    }
    case 5:  // rolls back onto its feet
        RollBack(*this, m_object, m_particle, p, DustDue(m_engine, m_clock, m_lastDustTime));
        break;
    default:  // walks or stands; it rocks with the gait, turning on the spot too
        if (standing)
            SetInclinaison(zero);
        else
            SetInclinaison(Math::Vector(0.05f * std::sin(Tri(m_gaitPhase)), 0.0f, 0.1f * std::sin(Tri(m_gaitPhase / 2.0f))));
        // Walking clears the offsets the other actions leave behind; without this a spider freed
        // from action 0 would walk upside down.
        SetLinVibration(zero);
        SetCirVibration(zero);
        m_object->SetAngleZ(1, 0.02f * std::sin(1.7f * T));
        m_object->SetAngleX(1, 0.05f * std::sin(1.3f * T));
        m_object->SetAngleY(1, 0.1f * std::sin(2.4f * T));
        // The body breathes by 5 percent about every 1.9 seconds. Writing the whole zoom also
        // undoes the swelling if that action is broken off.
        m_object->SetZoom(1, 1.0f + 0.05f * std::sin(3.3f * T));
        m_object->SetAngleZ(2, 0.2f * std::sin(1.4f * T));
        m_object->SetAngleX(2, 0.1f * std::sin(1.9f * T));
        m_object->SetAngleY(2, 0.1f * std::sin(2.1f * T));
        // The jaws get the same angle with opposite signs, so they open and close together.
        m_object->SetAngleY(35, 0.2f * std::sin(3.1f * T));
        m_object->SetAngleY(36, -0.2f * std::sin(3.1f * T));
        break;
    }
}
