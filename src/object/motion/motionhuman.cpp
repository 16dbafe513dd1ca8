// The motion of the astronaut and the technician.
#include "object/motion/motionhuman.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"
#include "math/const.h"
#include "math/func.h"
#include "math/geometry.h"
#include "object/motion/motioncreature.h"
#include "object/object.h"
#include "level/robotmain.h"
#include "physics/physics.h"
#include "sound/sound.h"

#include <cassert>
#include <cmath>

using namespace MotionCreature;

namespace
{

// The pose table ----------------------------------------------------------------------------------

//! The right arm's and the right leg's segments (shoulder, elbow, hand; hip, knee, foot), X Y Z
//! in degrees; the left limbs mirror them
struct LimbPose
{
    int arm[3][3];
    int leg[3][3];
};

const LimbPose STAND = {{{90, 90, -50}, {0, -20, 0}, {0, 0, 0}}, {{10, 0, 5}, {0, 0, -10}, {-10, 5, 5}}};
const LimbPose CARRY = {{{15, 50, -50}, {45, -70, 10}, {-10, 25, 0}}, {{10, 0, 55}, {-5, 0, -110}, {-5, 0, 40}}};

//! The three keys of each set. A limb cycles 0, 1, 2 and back to 0.
const LimbPose POSE_SETS[CMotionHuman::POSE_SET_COUNT][3] = {
    // Walking: a leg strides out (0), pushes off (1), swings through (2); the arm the other way
    {{{{90, 90, -50}, {0, -20, 0}, {0, 0, 0}}, {{10, 0, 55}, {-5, 0, -110}, {-5, 0, 40}}},
     {{{125, 115, -45}, {0, -20, 0}, {0, 0, 0}}, {{10, 0, 50}, {-5, 0, -15}, {-5, 0, 0}}},
     {{{25, 55, -40}, {30, -50, 40}, {0, 0, 0}}, {{10, 0, -15}, {-5, 0, -55}, {-5, 0, 25}}}},
    // Carrying: the arms hold the load before the chest, the legs walk
    {CARRY,
     {CARRY.arm[0][0], CARRY.arm[0][1], CARRY.arm[0][2], CARRY.arm[1][0], CARRY.arm[1][1], CARRY.arm[1][2],
      CARRY.arm[2][0], CARRY.arm[2][1], CARRY.arm[2][2], 10, 0, 50, -5, 0, -15, -5, 0, 0},
     {CARRY.arm[0][0], CARRY.arm[0][1], CARRY.arm[0][2], CARRY.arm[1][0], CARRY.arm[1][1], CARRY.arm[1][2],
      CARRY.arm[2][0], CARRY.arm[2][1], CARRY.arm[2][2], 10, 0, -15, -5, 0, -55, -5, 0, 25}},
    // Turning on the spot: small steps in place, the arms swinging a little
    {STAND,
     {{{95, 95, -50}, {0, -25, 0}, {0, 0, 0}}, {{10, 0, 35}, {-5, 0, -60}, {-5, 0, 25}}},
     {{{85, 85, -50}, {0, -15, 0}, {0, 0, 0}}, {{10, 0, 15}, {0, 0, -25}, {-10, 5, 10}}}},
    // Standing: only the arms breathe
    {STAND,
     {{{90, 90, -55}, {0, -15, 0}, {0, 0, 0}}, {{10, 0, 5}, {0, 0, -10}, {-10, 5, 5}}},
     {{{90, 90, -60}, {0, -10, 0}, {0, 0, 0}}, {{10, 0, 5}, {0, 0, -10}, {-10, 5, 5}}}},
    // In the air: the arms hold the reactor's handles, the legs dangle
    {{{{-5, 90, -60}, {85, -40, -25}, {40, 10, 25}}, {{20, 5, -25}, {10, 0, -30}, {0, 15, 0}}},
     {{{-5, 90, -55}, {85, -45, -25}, {40, 10, 25}}, {{20, 5, -20}, {10, 0, -40}, {0, 15, 5}}},
     {{{-5, 90, -65}, {85, -35, -25}, {40, 10, 25}}, {{20, 5, -30}, {10, 0, -25}, {0, 15, -5}}}},
    // Swimming: the arm pulls back (0), reaches forward (1), sweeps out (2); the legs kick
    {{{{130, -70, 200}, {115, -125, 0}, {0, 0, 0}}, {{10, 20, 55}, {-5, 0, -110}, {-5, 10, -5}}},
     {{{90, 10, 10}, {0, -10, 0}, {0, 0, 0}}, {{10, 20, 20}, {-5, 0, -40}, {-5, 10, 20}}},
     {{{90, 80, 0}, {0, -30, 0}, {0, 0, 0}}, {{10, 20, 35}, {-5, 0, -80}, {-5, 10, 10}}}},
};

//! One pose per action
const LimbPose ACTION_POSES[CMotionHuman::ACTION_COUNT] = {
    // 0 building: the tool held out, knees bent
    {{{65, 5, -20}, {-50, -30, 50}, {0, 50, 0}}, {{10, 0, 40}, {0, 0, -70}, {-10, 0, 35}}},
    // 1 ready to build: the tool held before it
    {{{80, 50, -40}, {0, -40, 0}, {0, 20, 0}}, STAND.leg[0][0], STAND.leg[0][1], STAND.leg[0][2], STAND.leg[1][0],
     STAND.leg[1][1], STAND.leg[1][2], STAND.leg[2][0], STAND.leg[2][1], STAND.leg[2][2]},
    // 2 taking from the ground: crouched, reaching down
    {{{25, 40, -40}, {0, -45, 0}, {0, 15, 5}}, {{10, 0, 60}, {0, 0, -120}, {-10, 0, 70}}},
    // 3 taking from a low slot: reaching forward at the hip
    {{{40, 30, -30}, {0, -30, 0}, {0, 15, 0}}, {{10, 0, 35}, {0, 0, -70}, {-10, 0, 40}}},
    // 4 taking from a high slot: reaching forward at the chest
    {{{40, 25, 5}, {0, -25, 0}, {0, 10, 0}}, {{10, 0, 10}, {0, 0, -20}, {-10, 0, 15}}},
    // 5 holding what it took, standing
    {{{15, 50, -50}, {45, -70, 10}, {-10, 25, 0}}, {{10, 0, 5}, {0, 0, -10}, {-10, 5, 5}}},
    // 6 the mission won: both arms raised
    {{{90, 90, 45}, {0, -30, 0}, {0, 0, 0}}, {{10, 0, 5}, {0, 0, -10}, {-10, 5, 5}}},
    // 7 the mission lost: tumbling away, limbs spread
    {{{60, 60, 10}, {0, -70, 0}, {0, 20, 0}}, {{20, 0, 40}, {0, 0, -60}, {-10, 0, 20}}},
    // 8 hit: still standing until it is on the ground
    STAND,
    // 9 sinking to the knees
    {{{70, 60, -55}, {0, -30, 0}, {0, 0, 0}}, {{10, 0, 50}, {0, 0, -100}, {-10, 0, 50}}},
    // 10 on its knees
    {{{60, 40, -60}, {0, -30, 0}, {0, 0, 0}}, {{10, 0, 90}, {0, 0, -120}, {-10, 0, 30}}},
    // 11 falling forward, the arms out before it
    {{{90, 10, 40}, {0, -20, 0}, {0, 0, 0}}, {{10, 0, 30}, {0, 0, -30}, {-10, 0, 15}}},
    // 12 lying flat
    {{{90, 10, 70}, {0, -10, 0}, {0, 0, 0}}, {{10, 0, 0}, {0, 0, 0}, {-10, 0, 10}}},
    // 13 drowning: struggling, arms up
    {{{90, 90, 20}, {0, -60, 0}, {0, 0, 0}}, {{10, 0, 30}, {0, 0, -50}, {-10, 0, 20}}},
    // 14 planting a flag: crouched, both hands on the pole
    {{{25, 30, -35}, {0, -40, 0}, {0, 15, 0}}, {{10, 0, 55}, {0, 0, -110}, {-10, 0, 60}}},
    // 15 the movie: an arm raised to the visor
    {{{70, 30, -20}, {115, -65, 60}, {0, 20, 0}}, {{10, 0, 5}, {0, 0, -10}, {-10, 5, 5}}},
};

//! The first part of each limb (its upper segment; the two others follow) and whether it is
//! on the left, mirrored side: right arm, right leg, left arm, left leg
const int LIMB_PART[4] = {2, 5, 8, 11};

//! The frequencies of the tremor of a limb's nine values, right and left
const float TREMOR_RIGHT[9] = {1.1f, 1.0f, 1.2f, 2.5f, 2.0f, 3.8f, 3.0f, 2.3f, 4.0f};
const float TREMOR_LEFT[9] = {0.9f, 1.2f, 1.4f, 2.9f, 1.4f, 3.1f, 3.7f, 2.0f, 3.1f};

//! The sounds of the figure
const int SOUND_STEP_SOFT = 5;
const int SOUND_STEP_SOFT_2 = 59;
const int SOUND_STEP_HARD = 60;
const int SOUND_STEP_WATER = 27;
const int SOUND_SWIM = 28;
const int SOUND_BREATH = 26;
const int SOUND_FALL = 54;

//! Hardness from which the ground sounds hard
const float HARD_GROUND = 0.875f;
//! The shield heals fully in this many seconds
const float HEAL_TIME = 120.0f;

double FracOf(double x)
{
    return x - std::trunc(x);
}

} // namespace

CMotionHuman::CMotionHuman(CObject* object) : CMotion(object)
{
}

CMotionHuman::~CMotionHuman() = default;

void CMotionHuman::DeleteObject(bool)
{
}

bool CMotionHuman::HasAction(int action)
{
    return action >= 0 && action < ACTION_COUNT;
}

Error CMotionHuman::SetAction(int action, float time)
{
    CMotion::SetAction(action, time);
    m_actionClock = 0.0f;
    return ERR_OK;
}

void CMotionHuman::StartDisplayPerso()
{
    m_displayPerso = true;
}

void CMotionHuman::StopDisplayPerso()
{
    m_displayPerso = false;
}

// Creation ---------------------------------------------------------------------------------------

bool CMotionHuman::Create(Math::Vector pos, float angle, ObjectType type, float)
{
    m_object->SetType(type);
    const int option = m_object->GetOption();
    const int face = m_main->GetGamerFace();
    const int glasses = m_main->GetGamerGlasses();

    if (m_main->GetGamerOnlyHead())
    {
        // The appearance screen's head alone, where its engine object was made
        Assemble(m_object, m_engine, Models::HumanHeadOnlyModel(type, face, glasses), Math::Vector(), 0.0f);
    }
    else
    {
        Assemble(m_object, m_engine, Models::HumanModel(type, option, face, glasses), pos, angle);
    }
    CreatePhysics(type);
    Settle(m_object, m_engine);
    return true;
}

void CMotionHuman::CreatePhysics(ObjectType type)
{
    for (int set = 0; set < POSE_SET_COUNT; ++set)
    {
        for (int key = 0; key < 3; ++key)
        {
            const LimbPose& pose = POSE_SETS[set][key];
            for (int s = 0; s < 3; ++s)
            {
                for (int axis = 0; axis < 3; ++axis)
                {
                    const int entry = set * SET_VALUES + key * KEY_VALUES + s * 9 + axis;
                    m_poseAngles[entry] = static_cast<int16_t>(pose.arm[s][axis]);
                    m_poseAngles[entry + 3] = static_cast<int16_t>(pose.leg[s][axis]);
                }
            }
        }
    }
    for (int action = 0; action < ACTION_COUNT; ++action)
    {
        for (int s = 0; s < 3; ++s)
        {
            for (int axis = 0; axis < 3; ++axis)
            {
                const int entry = ACTION_BASE + action * KEY_VALUES + s * 9 + axis;
                m_poseAngles[entry] = static_cast<int16_t>(ACTION_POSES[action].arm[s][axis]);
                m_poseAngles[entry + 3] = static_cast<int16_t>(ACTION_POSES[action].leg[s][axis]);
            }
        }
    }

    SetCharacter(m_object, *Models::HumanModel(type, 0, 0, 0).character);
    if (m_physics != nullptr)
        m_physics->SetType(PHYSICS_TYPE_FLYING);  // its reactor lifts it
    // The technician is slower on foot and turns less quickly.
    const bool me = type == OBJECT_ME;
    SetSpeeds(m_physics, {
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_ADVANCE_ACCEL, me ? 20.0f : 8.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_REVERSE_ACCEL, me ? 20.0f : 8.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_BRAKE_ACCEL, me ? 20.0f : 8.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_ADVANCE_SPEED, me ? 50.0f : 40.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_REVERSE_SPEED, me ? 35.0f : 15.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_TERRAIN_FORCE, me ? 70.0f : 50.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_TERRAIN_SLIDE, 5.0f},
        {SpeedAxis::LINEAR_Y, PHYSICS_MODE_ADVANCE_ACCEL, 20.0f},
        {SpeedAxis::LINEAR_Y, PHYSICS_MODE_REVERSE_ACCEL, 50.0f},
        {SpeedAxis::LINEAR_Y, PHYSICS_MODE_BRAKE_ACCEL, 50.0f},
        {SpeedAxis::LINEAR_Y, PHYSICS_MODE_ADVANCE_SPEED, 60.0f},
        {SpeedAxis::LINEAR_Y, PHYSICS_MODE_REVERSE_SPEED, 60.0f},
        {SpeedAxis::LINEAR_Z, PHYSICS_MODE_MOTOR_ACCEL, 40.0f},
        {SpeedAxis::LINEAR_Z, PHYSICS_MODE_TERRAIN_FORCE, me ? 40.0f : 50.0f},
        {SpeedAxis::LINEAR_Z, PHYSICS_MODE_TERRAIN_SLIDE, 5.0f},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_ADVANCE_ACCEL, me ? 6.0f : 4.0f},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_REVERSE_ACCEL, me ? 6.0f : 4.0f},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_BRAKE_ACCEL, me ? 4.0f : 3.0f},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_ADVANCE_SPEED, (me ? 0.8f : 0.6f) * Math::PI},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_REVERSE_SPEED, (me ? 0.8f : 0.6f) * Math::PI},
    });
}

// Animation --------------------------------------------------------------------------------------

bool CMotionHuman::EventProcess(const Event& event)
{
    CMotion::EventProcess(event);
    if (event.type != EVENT_FRAME)
        return true;
    return EventFrame(event);
}

bool CMotionHuman::EventFrame(const Event& event)
{
    const float rTime = event.rTime;

    if (m_engine->GetPause())
    {
        // The movie's pose animates on; its progress stops at its end like any other's.
        if (m_actionType != 15)
            return true;
        m_progress = Math::Min(m_progress + rTime * m_actionTime, 1.0f);
    }

    const bool firstPerson = m_object->GetSelect() && m_camera != nullptr && m_camera->GetType() == Gfx::CAM_TYPE_ONBOARD;

    if (m_displayPerso)
    {
        if (m_main->GetGamerOnlyHead())
        {
            m_actionClock += rTime;
            m_object->SetLinVibration(Math::Vector(0.0f, -0.55f, 0.0f));
            m_object->SetCirVibration(Math::Vector(0.0f, m_main->GetPersoAngle(), 0.0f));
            return true;
        }
        m_object->SetCirVibration(Math::Vector(0.0f, m_main->GetPersoAngle() + 0.2f, 0.0f));
    }

    m_object->SetShield(Math::Min(1.0f, m_object->GetShield() + rTime / HEAL_TIME));

    // Speeds from the physics
    bool swimming = false, land = true;
    float turnSpeed = 0.0f, s = 0.0f, realY = 0.0f;
    if (m_physics != nullptr)
    {
        swimming = m_physics->GetSwim();
        land = m_physics->GetLand();
        turnSpeed = m_physics->GetCirMotionY(PHYSICS_MODE_TARGET_SPEED);
        s = m_physics->GetLinMotionX(PHYSICS_MODE_REAL_SPEED);
        // The legs move even when the figure is blocked.
        const float motor = 0.2f * m_physics->GetLinMotionX(PHYSICS_MODE_TARGET_SPEED);
        if (std::fabs(s) <= std::fabs(motor))
            s = motor;
        // The slope's push is not walking.
        const float t = m_physics->GetLinMotionX(PHYSICS_MODE_TERRAIN_SPEED);
        const float d = m_physics->GetLinMotionX(PHYSICS_MODE_TERRAIN_SLIDE);
        if (t < 0.0f && t + d < 0.0f)
            s -= t + d;
        else if (t > 0.0f && t - d > 0.0f)
            s -= t - d;
        realY = m_physics->GetLinMotionY(PHYSICS_MODE_REAL_SPEED);
    }
    const bool carrying = m_object->GetFret() != nullptr;
    float walkSpeed = 2.0f * s;
    float turnRate = std::fabs(12.0f * turnSpeed);
    if (!land && !swimming)
        walkSpeed = 0.0f;
    if (carrying)
        walkSpeed *= 1.3f;

    m_actionClock += rTime;
    m_clock += rTime;
    m_sincePoseChange += rTime;
    m_gaitPhase += rTime * walkSpeed * 0.05f;

    if (land && walkSpeed != 0.0f)
    {
        m_walkBlend += 0.1f * rTime;
        if (m_walkBlend > 1.0f)
        {
            m_walkBlend = 1.0f;
            if (m_breathDelay > 3.0f)
                m_breathDelay = 0.5f;  // the breath quickens
        }
    }
    else
    {
        m_walkBlend = Math::Max(m_walkBlend - 0.2f * rTime, 0.0f);
    }

    // The pose set and the cycle of each limb: right arm, right leg, left arm, left leg. The
    // cycles are doubles, as one turning leg runs backward from a million, where a float
    // would step by 1/16.
    int legSet = POSE_STAND;
    double cycle[4] = {0.0, 0.0, 0.0, 0.0};
    if (swimming)
    {
        walkSpeed += std::fabs(2.0f * realY);
        turnRate *= 2.0f;
        m_swimPhase += rTime * 0.05f * Math::Clamp(Math::Max(turnRate, walkSpeed), 3.0f, 15.0f);
        if (!land)
        {
            legSet = POSE_SWIM;
            for (double& c : cycle)
                c = m_swimPhase;
        }
    }
    if (!swimming && !land)
    {
        legSet = POSE_FLY;
        cycle[0] = cycle[1] = 0.3 * m_clock;
        cycle[2] = cycle[3] = 0.31 * m_clock;
        m_gaitPhase = 1000.0f;
    }
    if (land)
    {
        if (walkSpeed != 0.0f)
        {
            legSet = carrying ? POSE_CARRY : POSE_WALK;
            cycle[0] = cycle[1] = m_gaitPhase;
            cycle[2] = cycle[3] = m_gaitPhase + 0.5;
        }
        else if (turnRate == 0.0f)
        {
            legSet = POSE_STAND;
            cycle[0] = cycle[1] = 0.21 * m_clock;
            cycle[2] = cycle[3] = 0.25 * m_clock;
            m_gaitPhase = 1000.0f;
        }
        else
        {
            // One leg steps backward, which one by the sense of the turn
            legSet = POSE_TURN;
            cycle[0] = m_clock;
            cycle[2] = m_clock + 0.5;
            if (turnSpeed < 0.0f)
            {
                cycle[1] = 1000000.0 - cycle[0];
                cycle[3] = cycle[2];
            }
            else
            {
                cycle[1] = cycle[0];
                cycle[3] = 1000000.0 - cycle[2];
            }
            m_gaitPhase = 1000.0f;
        }
        if (swimming)
        {
            cycle[0] *= 0.6;
            cycle[1] *= 0.6;
            cycle[2] = cycle[0] + 0.5;
            cycle[3] = cycle[1] + 0.5;
        }
    }
    if (legSet != m_lastPose)
    {
        m_lastPose = legSet;
        m_sincePoseChange = 0.0f;
    }
    const int armSet = carrying ? POSE_CARRY : legSet;

    // The ground's slopes beside each leg and behind
    float slope[3] = {0.0f, 0.0f, 0.0f};
    if (land)
    {
        const float heading = m_object->GetAngleY(0);
        Math::Vector ground = m_object->GetPosition(0);
        m_terrain->AdjustToFloor(ground, false, false);
        const float angles[3] = {heading + Math::PI / 2.0f, heading + 3.0f * Math::PI / 2.0f, heading + Math::PI};
        const float reach[3] = {0.7f, 0.7f, 0.3f};
        for (int i = 0; i < 3; ++i)
        {
            Math::Vector q = ground + Math::Vector(reach[i] * std::cos(angles[i]), 0.0f, -reach[i] * std::sin(angles[i]));
            m_terrain->AdjustToFloor(q, false, false);
            slope[i] = std::atan((q.y - ground.y) / reach[i]);
        }
    }

    AnimateLimbs(rTime, armSet, legSet, cycle, slope, carrying, swimming);
    AnimateBody(rTime, legSet, cycle[0], BodyDrop(), land, swimming, firstPerson);
    AnimateHead(rTime, turnSpeed, firstPerson);
    PlaySounds(rTime, legSet, cycle[0], cycle[1], carrying);
    return true;
}

void CMotionHuman::AnimateLimbs(float rTime, int armSet, int legSet, const double cycle[4], const float slope[3],
                                bool carrying, bool swimming)
{
    const bool action = m_actionType != -1;
    assert(m_actionType >= -1 && m_actionType < ACTION_COUNT && "a known action indexes the pose table");

    for (int limb = 0; limb < 4; ++limb)
    {
        const int column = limb % 2;  // 0 arm, 1 leg
        const bool left = limb >= 2;
        const int first = LIMB_PART[limb];

        int a = 0, b = 0;
        float k = 0.0f, f = 0.0f;
        if (action)
        {
            a = b = ACTION_BASE + m_actionType * KEY_VALUES + column * 3;
            f = rTime * m_actionTime;
            m_sincePoseChange = 0.0f;
        }
        else
        {
            const float x = static_cast<float>(FracOf(cycle[limb]));
            int keyA = 2, keyB = 0;
            if (x < 0.25f)
            {
                keyA = 0;
                keyB = 1;
                k = 4.0f * x;
            }
            else if (x < 0.75f)
            {
                keyA = 1;
                keyB = 2;
                k = 2.0f * (x - 0.25f);
            }
            else
            {
                k = 4.0f * (x - 0.75f);
            }
            const int set = column == 0 ? armSet : legSet;
            a = set * SET_VALUES + keyA * KEY_VALUES + column * 3;
            b = set * SET_VALUES + keyB * KEY_VALUES + column * 3;
            // The keys blend softly for two seconds after a change of set, then follow at once.
            f = rTime * (5.0f + Math::Min(50.0f * m_sincePoseChange, 100.0f));
            if (swimming)
                f *= 0.25f;
        }

        float keyA[9], keyB[9];
        for (int s = 0; s < 3; ++s)
        {
            for (int axis = 0; axis < 3; ++axis)
            {
                keyA[s * 3 + axis] = m_poseAngles[a + s * 9 + axis];
                keyB[s * 3 + axis] = m_poseAngles[b + s * 9 + axis];
            }
        }

        // A tremor, none in the arms that carry
        const float tremor = column == 1 ? 0.5f : (carrying ? 0.0f : 2.0f);
        for (int v = 0; v < 9; ++v)
        {
            const float add = tremor * std::sin(m_actionClock * (left ? TREMOR_LEFT[v] : TREMOR_RIGHT[v]));
            keyA[v] += add;
            keyB[v] += add;
        }

        // The feet follow the ground beside them
        if (column == 1 && !action)
        {
            const float sigma = left ? slope[1] : slope[0];
            const float lift = Math::Clamp(0.25f * sigma, -0.2f, 0.2f);
            for (int s = 0; s < 3; ++s)
            {
                Math::Vector pos = m_object->GetPosition(first + s);
                pos.y = s == 0 ? lift : lift - 1.5f;
                m_object->SetPosition(first + s, pos);
            }
            const float delta = sigma * Math::RAD_TO_DEG;
            const float bend = Math::Clamp(delta, 0.0f, 30.0f);
            const float rear = Math::Clamp(0.7f * slope[2] * Math::RAD_TO_DEG, -30.0f, 30.0f);
            for (float* key : {keyA, keyB})
            {
                key[2 * 3 + 0] += 0.5f * delta;
                key[0 * 3 + 2] += bend;
                key[1 * 3 + 2] -= 2.0f * bend;
                key[2 * 3 + 2] += bend - rear;
            }
        }

        // Drowning: the limbs struggle, most in the middle of it
        if (m_actionType == 13)
        {
            const float p = m_progress;
            const float tau = Math::Clamp(p < 0.5f ? 2.0f * p : 1.0f - 2.0f * (p - 0.5f), 0.0f, 1.0f);
            for (int v = 0; v < 9; ++v)
            {
                keyA[v] += Math::Rand() * 20.0f * tau;
                keyB[v] = keyA[v];
            }
            f = 100.0f;
        }

        for (int s = 0; s < 3; ++s)
        {
            for (int axis = 0; axis < 3; ++axis)
            {
                float va = keyA[s * 3 + axis];
                float vb = keyB[s * 3 + axis];
                if (left && axis < 2)
                {
                    va = -va;
                    vb = -vb;
                }
                EasePartAngle(m_object, first + s, axis, BlendDegrees(va, vb, k), f);
            }
        }
    }
}

float CMotionHuman::BodyDrop()
{
    float drop[2];
    for (int side = 0; side < 2; ++side)
    {
        const int hip = side == 0 ? 5 : 11;
        const float z1 = m_object->GetAngleZ(hip);
        const float z2 = z1 + m_object->GetAngleZ(hip + 1);
        const float z3 = z2 + m_object->GetAngleZ(hip + 2);
        drop[side] = 1.5f * (1.0f - std::cos(z1)) + 1.5f * (1.0f - std::cos(z2)) + Math::Min(std::sin(z3), 0.0f);
    }
    return Math::Min(drop[0], drop[1]);
}

void CMotionHuman::DustOfFall(int count, float spread, float size, float sizeRandom)
{
    for (int i = 0; i < count; ++i)
    {
        Math::Vector pos = m_object->GetPosition(0);
        pos.x += (Math::Rand() - 0.5f) * spread;
        pos.z += (Math::Rand() - 0.5f) * spread;
        m_terrain->AdjustToFloor(pos, false, false);
        const float s = Math::Rand() * sizeRandom + size;
        m_particle->CreateParticle(pos, Math::Vector(), Math::Point(s, s), Gfx::PARTI_6, 2.0f, 0.0f, 0.0f,
                                   Gfx::PARTICLE_SHEET_WORLD);
    }
    if (m_sound != nullptr)
        m_sound->Play(static_cast<Sound>(SOUND_FALL), m_object->GetPosition(0), 1.0f, 1.0f, false);
}

void CMotionHuman::AnimateBody(float rTime, int legSet, double rightArm, float h, bool land, bool swimming,
                               bool firstPerson)
{
    float p = m_progress;
    Math::Vector linear = m_object->GetLinVibration();
    Math::Vector tilt = m_object->GetInclinaison();
    const float rate = m_actionTime;

    switch (m_actionType)
    {
    case 0:  // building: the body trembles
    {
        const float f = rTime * rate;
        linear.x = Approach(linear.x, (Math::Rand() - 0.5f) / 8.0f, f);
        linear.y = -h;
        linear.z = Approach(linear.z, (Math::Rand() - 0.5f) / 8.0f, f);
        tilt.x = Approach(tilt.x, 0.0f, f);
        tilt.y = Approach(tilt.y, (Math::Rand() - 0.5f) / 3.0f, f);
        tilt.z = Approach(tilt.z, -0.1f, f);
        m_object->SetLinVibration(linear);
        m_object->SetInclinaison(tilt);
        return;
    }
    case 2:
    case 3:
    case 4:
    case 14:  // bent forward over what it takes or plants
    {
        const float f = 2.0f * rTime * rate;
        linear.x = Approach(linear.x, m_actionType == 4 ? 0.4f : 0.0f, f);
        linear.y = -h;
        linear.z = Approach(linear.z, 0.0f, f);
        tilt.x = Approach(tilt.x, 0.0f, f);
        tilt.y = Approach(tilt.y, 0.0f, f);
        tilt.z = Approach(tilt.z, m_actionType == 14 ? -0.4f : -0.2f, f);
        m_object->SetLinVibration(linear);
        m_object->SetInclinaison(tilt);
        return;
    }
    case 8:  // hit: it falls once it is on the ground
        if (land)
            SetAction(9, 0.5f);
        return;
    case 9:  // sinks to the knees
    {
        float y = -1.5f * p;
        if (p >= 1.0f)
        {
            DustOfFall(10, 4.0f, 1.2f, 1.2f);
            SetAction(10, 1.0f);
            y = -1.5f;
            p = 1.0f;
        }
        m_object->SetLinVibration(Math::Vector(0.0f, y, 0.0f));
        m_object->SetInclinaison(Math::Vector(0.0f, 0.0f, -Math::ToRadians(20.0f) * p));
        return;
    }
    case 10:  // stays down
        if (p >= 1.0f)
            SetAction(11, 1.0f);
        m_object->SetLinVibration(Math::Vector(0.0f, -1.5f, 0.0f));
        m_object->SetInclinaison(Math::Vector(0.0f, 0.0f, -Math::ToRadians(20.0f)));
        return;
    case 11:  // falls flat
    {
        if (p >= 1.0f)
        {
            DustOfFall(20, 8.0f, 2.0f, 1.5f);
            SetAction(12, 3.0f);
            p = 1.0f;
        }
        const float q = p * p * p;
        m_object->SetLinVibration(Math::Vector(0.0f, -(1.5f * q + 1.5f), 0.0f));
        m_object->SetInclinaison(Math::Vector(0.0f, 0.0f, -(Math::ToRadians(70.0f) * q + Math::ToRadians(20.0f))));
        return;
    }
    case 12:  // lies flat, then is gone
        if (p >= 1.0f)
            m_object->SetEnable(false);
        m_object->SetLinVibration(Math::Vector(0.0f, -3.0f, 0.0f));
        m_object->SetInclinaison(Math::Vector(0.0f, 0.0f, -Math::ToRadians(90.0f)));
        return;
    case 13:  // drowns, floating up to the surface
    {
        const float level = m_water->GetLevel() - 0.5f;
        Math::Vector pos = m_object->GetPosition(0);
        if (pos.y < level)
            pos.y = Math::Min(pos.y + 4.0f * rTime, level);
        else if (pos.y > level)
            pos.y = Math::Max(pos.y - 10.0f * rTime, level);
        m_object->SetPosition(0, pos);
        const float tau = Math::Clamp(p < 0.5f ? 2.0f * p : 1.0f - 2.0f * (p - 0.5f), 0.0f, 1.0f);
        m_object->SetInclinaison(Math::Vector(Math::Rand() * 0.3f * tau, Math::Rand() * 0.3f * tau,
                                              -Math::ToRadians(90.0f) * Math::Min(2.0f * p, 1.0f)));
        m_object->SetCirVibration(Math::Vector());
        if (p >= 1.0f && pos.y >= level)
            m_object->SetEnable(false);
        return;
    }
    case 7:  // the lost mission: tumbling away into space
    {
        const float c = m_actionClock;
        const float c2 = c < 10.0f ? c * c / 10.0f : c;
        const Math::Vector spin(2.0f * c2, 0.8f * std::sin(0.8f * c), 0.5f * std::sin(0.6f * c));
        const Math::Vector drift(-1000.0f * std::pow(c2 / 30.0f, 4.0f), 0.0f, 0.0f);
        m_object->SetInclinaison(spin);
        SetInclinaison(spin);
        m_object->SetLinVibration(drift);
        SetLinVibration(drift);
        const Math::Vector local(0.5f + Math::Rand() - 0.5f, 3.7f + Math::Rand() - 0.5f, Math::Rand() - 0.5f);
        const Math::Vector pos = Math::Transform(*m_object->GetWorldMatrix(0), local);
        const Math::Vector speed((Math::Rand() - 0.5f) * 0.5f, (Math::Rand() - 0.5f) * 0.5f, (Math::Rand() - 0.5f) * 0.5f);
        const float size = Math::Rand() * 0.5f + 0.5f;
        m_particle->CreateParticle(pos, speed, Math::Point(size, size), Gfx::PARTI_90, 5.0f, 0.0f, 0.0f,
                                   Gfx::PARTICLE_SHEET_WORLD);
        return;
    }
    case 15:  // the movie's pose: nothing sways
        SetLinVibration(Math::Vector());
        SetCirVibration(Math::Vector());
        SetInclinaison(Math::Vector());
        return;
    default:
        break;
    }

    // No action, or one without a body of its own: the walk's sway, on the ground only
    if (!land)
        return;
    float f = 8.0f * rTime;
    if (swimming)
        f *= 0.25f;
    const float v = m_physics != nullptr ? m_physics->GetLinMotionX(PHYSICS_MODE_REAL_SPEED) : 0.0f;
    const float twoPi = 2.0f * Math::PI;

    const float lean = legSet == POSE_CARRY ? 0.02f * v : 0.03f * v;
    Math::Vector tiltTarget(0.0f, 0.0f, -0.7f * (lean < 0.0f ? lean / 2.0f : lean));  // it leans back less
    if (legSet == POSE_WALK || legSet == POSE_CARRY)
    {
        tiltTarget.x = 0.1f * std::sin(twoPi * static_cast<float>(FracOf(rightArm + 0.5)));
        tiltTarget.y = (legSet == POSE_WALK ? 0.2f : 0.15f) * std::sin(twoPi * static_cast<float>(FracOf(rightArm + 0.6)));
    }
    tilt.x = Approach(tilt.x, tiltTarget.x, f);
    tilt.y = Approach(tilt.y, tiltTarget.y, f);
    tilt.z = Approach(tilt.z, tiltTarget.z, f);
    if (firstPerson)
        tilt = tilt * 0.3f;
    m_object->SetInclinaison(tilt);
    SetInclinaison(tilt);

    const float theta = m_object->GetAngleY(0);
    const float w = std::sin(twoPi * static_cast<float>(FracOf(rightArm + 0.5)));
    Math::Vector linearTarget;
    if (legSet == POSE_WALK)
        linearTarget = Math::Vector(0.5f * w * std::cos(theta), 0.3f * std::sin(twoPi * static_cast<float>(FracOf(2.0 * rightArm))),
                                    0.5f * w * std::sin(theta));
    else if (legSet == POSE_CARRY)
        linearTarget = Math::Vector(0.25f * w * std::cos(theta), 0.0f, 0.25f * w * std::sin(theta));
    linear.x = Approach(linear.x, linearTarget.x, f);
    linear.z = Approach(linear.z, linearTarget.z, f);
    if (legSet == POSE_CARRY)
    {
        linear.y = -h;
    }
    else
    {
        // The sway fades in over a second after a change of set, as the body rises from the knees.
        const float g = Math::Min(m_sincePoseChange, 1.0f);
        linear.y = Approach(linear.y, linearTarget.y, f) * g - (1.0f - g) * h;
    }
    if (firstPerson)
        linear = linear * 0.3f;
    m_object->SetLinVibration(linear);
    SetCirVibration(Math::Vector());
}

void CMotionHuman::AnimateHead(float rTime, float turnSpeed, bool firstPerson)
{
    const float t = m_clock;
    bool nods = true;
    float nod = 0.2f * std::sin(t);
    switch (m_actionType)
    {
    case 2:
    case 14: nod -= 0.6f; break;  // looks down at its hands
    case 3:
    case 4: nod -= 0.3f; break;
    case 6:  // the won mission: it nods
        m_object->SetAngleZ(1, (0.4f * std::sin(0.5f * t) + 0.6f) * std::sin(5.0f * t) * 0.2f);
        m_object->SetAngleX(1, 0.1f * std::sin(0.6f * t));
        m_object->SetAngleY(1, 0.15f * std::sin(1.5f * t));
        nods = false;
        break;
    case 7:  // the lost one: it shakes its head
        m_object->SetAngleZ(1, 0.1f * std::sin(0.6f * t));
        m_object->SetAngleX(1, 0.1f * std::sin(0.7f * t));
        m_object->SetAngleY(1, (0.6f + 0.4f * std::sin(0.5f * t)) * std::sin(3.0f * t) * 0.3f);
        nods = false;
        break;
    default:
        nods = !m_object->GetDead();  // a dead figure's head stays
        break;
    }
    if (nods)
    {
        m_object->SetAngleZ(1, Approach(m_object->GetAngleZ(1), nod, 5.0f * rTime));
        m_object->SetAngleX(1, 0.1f * std::sin(1.1f * t));
        // It looks into the turn.
        m_object->SetAngleY(1, Approach(m_object->GetAngleY(1), 0.3f * turnSpeed + 0.2f * std::sin(1.3f * t), 5.0f * rTime));
    }
    if (firstPerson)
        m_object->SetAngle(1, Math::Vector());
}

void CMotionHuman::PlaySounds(float rTime, int legSet, double rightArm, double rightLeg, bool carrying)
{
    const Math::Vector pos = m_object->GetPosition(0);
    const float v = m_physics != nullptr ? m_physics->GetLinMotionX(PHYSICS_MODE_REAL_SPEED) : 0.0f;

    // Two footsteps a cycle, at the start of each half
    if (legSet == POSE_WALK || legSet == POSE_CARRY)
    {
        float offset = carrying ? 0.35f : 0.29f;
        if (v > 0.0f)
            offset = carrying ? 0.15f : 0.21f;
        const double u = offset + rightLeg;
        if (std::fabs(m_lastStepPhase - u) > 0.4 && u - std::trunc(2.0 * u) / 2.0 < 0.1)
        {
            const float freq = carrying ? 0.7f : 1.0f;
            if (m_sound != nullptr)
            {
                if (pos.y <= m_water->GetLevel() + 3.0f)
                {
                    m_sound->Play(static_cast<Sound>(SOUND_STEP_WATER), pos, 0.5f, freq, false);
                }
                else
                {
                    const float hardness = m_terrain->GetHardness(pos);
                    if (hardness >= HARD_GROUND)
                    {
                        m_sound->Play(static_cast<Sound>(SOUND_STEP_HARD), pos, 0.5f, freq, false);
                    }
                    else
                    {
                        // Two soft sounds mixed by the hardness, loudest together half way
                        const float eta = hardness / HARD_GROUND;
                        const float kappa = eta < 0.5f ? 1.0f + 2.0f * eta : 3.0f - 2.0f * eta;
                        m_sound->Play(static_cast<Sound>(SOUND_STEP_SOFT), pos, 0.5f * (1.0f - eta) * kappa,
                                      freq * (1.0f + eta), false);
                        m_sound->Play(static_cast<Sound>(SOUND_STEP_SOFT_2), pos, 0.5f * eta * kappa,
                                      freq * (0.5f + eta), false);
                    }
                }
            }
            m_lastStepPhase = static_cast<float>(u);
        }
    }

    if (legSet == POSE_SWIM)
    {
        const double u = rightArm + 0.5;
        if (std::fabs(m_lastStepPhase - u) > 0.9 && FracOf(u) < 0.1)
        {
            if (m_sound != nullptr)
                m_sound->Play(static_cast<Sound>(SOUND_SWIM), pos, 0.5f, 1.0f, false);
            m_lastStepPhase = static_cast<float>(u);
        }
    }

    // Only the selected astronaut with its helmet breathes aloud.
    m_breathDelay -= rTime;
    if (m_breathDelay <= 0.0f && m_object->GetSelect() && m_object->GetOption() == 0)
    {
        if (m_sound != nullptr)
            m_sound->Play(static_cast<Sound>(SOUND_BREATH), pos, 1.0f, 0.5f + 0.2f * m_walkBlend, false);
        const float g = 4.0f - 2.5f * m_walkBlend;
        m_breathDelay = g + Math::Rand() * g;
    }
}
