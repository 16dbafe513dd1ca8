// Motion particles and traces: sparks at the power cell, the dust of a hard landing, exhaust,
// jet flames and smoke, dust of sliding and skidding, splashes, wakes, bubbles, drips, and the
// wheel or pen traces on the ground.
#include "physics/physics.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/water.h"
#include "math/func.h"
#include "math/geometry.h"
#include "object/object.h"
#include "physics/physics_types.h"
#include "sound/sound.h"

#include <algorithm>
#include <cmath>

using namespace PhysicsTypes;

namespace
{

//! Seconds the sparks last after a cell was plugged in or removed
const float POWER_SPARK_TIME = 2.5f;
//! The angle of a grabber's arm part 1 in the pose that carries a power cell (110 degrees)
const float ARM_CARRY_ANGLE = 1.9198622f;
//! Below this strength a landing raises no dust
const float MIN_CRASH = 0.2f;
//! The trace precision a scene may ask for: at 0 or below the step would be infinite or
//! negative (the trace loop would never end), far above 1 a trace would be cut into
//! millions of segments
const float MIN_TRACE_PRECISION = 0.1f;
// The two limits bound the step in WheelParticle. A narrow colour has a step of 2 / precision, so
// it runs from 20 units at 0.1 down to 0.2 units at 10.
const float MAX_TRACE_PRECISION = 10.0f;
//! Pen colours 0..15 draw in steps of 2, the two wide ones in steps of 4
const int TRACE_COLOURS = 18;
const int NARROW_TRACE_COLOURS = 16;
//! The three feet of a winged robot, in its frame
const Math::Vector WINGED_FEET[3] = {
    Math::Vector(-3.0f, 0.0f, -4.0f),
    Math::Vector(-3.0f, 0.0f, 4.0f),
    Math::Vector(4.0f, 0.0f, 0.0f),
};

//! r - 0.5, a fresh random number centred on 0
float Centred()
{
    // With r between 0 and 1 the result spans 1, so a factor k in front of it gives the full
    // width: 4 * Centred() scatters by 2 to either side.
    return Math::Rand() - 0.5f;
}

//! +1 or -1 at random: the side of a skid mark
float RandomSide()
{
    return Math::Rand() < 0.5f ? -1.0f : 1.0f;
}

//! The speed of a jet flame: straight down high up, spread and slowed near the ground
Math::Vector FlameSpeed(float height, float spread)
{
    // The spread plays no part up here. Both branches meet at height 10, where the formula below
    // also gives a vertical speed of -10 whatever the random number is.
    if (height > 10.0f)
        return Math::Vector(0.0f, -10.0f, 0.0f);
    // Lower down the flame is thrown back by the ground. At height 5 the vertical speed lies
    // between -5 and 0, at height 0 between 0 and +10, so it rises.
    return Math::Vector(spread * Centred(), 10.0f - 2.0f * height - (10.0f - height) * Math::Rand(),
                        spread * Centred());
}

} // namespace

// Helpers -----------------------------------------------------------------------------------------

int CPhysics::CreateParticle(const Math::Vector& pos, const Math::Vector& speed, float width, float height,
                             int type, float duration, float mass, float windSensitivity)
{
    return m_particle->CreateParticle(pos, speed, Math::Point(width, height), static_cast<Gfx::ParticleType>(type),
                                      duration, mass, windSensitivity, Gfx::PARTICLE_SHEET_WORLD);
}

// Uses the full matrix of part 0, translation included, so it is meant for points. A direction
// needs the difference of two converted points, as the exhaust does, or Math::TransformDirection.
Math::Vector CPhysics::ToWorld(const Math::Vector& local)
{
    return Math::Transform(*m_object->GetWorldMatrix(0), local);
}

// A throttle on a timer owned by the caller. The timer restarts as soon as this returns true, so
// it has to be the last test of a condition: placed earlier, it would use up the interval even
// when a later test fails. A long frame still yields a single firing, since missed intervals are
// not made up.
bool CPhysics::TimeToFire(float aTime, float& last, float interval)
{
    if (aTime - last < m_engine->ParticleAdapt(interval))
        return false;
    last = aTime;
    return true;
}

// Power cell -----------------------------------------------------------------------------------

void CPhysics::FrameParticle(float aTime, float rTime)
{
    // Counted down before the throttle, so that the sparks last their time in real seconds however
    // rarely the rest runs. Values below zero simply mean no sparks.
    m_powerSparkTimer -= rTime;
    if (!TimeToFire(aTime, m_lastPowerParticle, 0.05f))
        return;

    CObject* power = m_object->GetPower();
    // A missing cell counts as energy 0, so taking out a charged cell and draining it completely
    // look the same to the comparison below.
    float energy = power != nullptr ? power->GetEnergy() : 0.0f;
    if (energy != m_lastEnergy)
    {
        if (energy > m_lastEnergy)
            PowerParticle(1.0f, false);  // charging
        // The two values differ here, so at most one of them is 0: the energy has either just
        // vanished or just appeared. A cell that merely drains from 0.8 to 0.7 gets past both
        // tests and is only recorded.
        if (energy == 0.0f || m_lastEnergy == 0.0f)
            m_powerSparkTimer = POWER_SPARK_TIME;  // a cell went out or came in
        m_lastEnergy = energy;
    }
    // The sparks shrink as the time runs out: with 1.25 of the 2.5 seconds left the factor is 0.5.
    if (m_powerSparkTimer > 0.0f)
        PowerParticle(m_powerSparkTimer / POWER_SPARK_TIME, energy == 0.0f);

    int light = m_object->GetEffectLight();
    if (light != -1)
        m_lightMan->SetLightIntensity(light, 0.0f);
}

// The factor is the width and height of each spark, from 1 for charging down towards 0 as the
// spark timer ends. Each call makes one spark at the cell and perhaps a second one at the arm.
void CPhysics::PowerParticle(float factor, bool)
{
    auto spark = [&](Math::Vector pos) {
        Math::Vector speed(12.0f * Centred(), 12.0f * Centred(), 12.0f * Centred());
        CreateParticle(pos, speed, factor, factor, Gfx::PARTI_5, 0.5f);
    };

    Math::Vector cell = m_object->GetCharacter()->cellPosition + Math::Vector(-0.3f, 1.0f, 0.0f);
    Math::Vector pos = ToWorld(cell);
    // Added after the conversion, so the scatter of 1 unit up or down follows the vertical of the
    // world even when the robot is tilted.
    pos.y += 2.0f * Centred();
    spark(pos);

    // A grabber carrying a cell in its arm sparks there too.
    CObject* fret = m_object->GetFret();
    // The angle is compared exactly, so whatever puts the arm into the carrying pose has to set
    // this very value; at other angles the arm does not spark.
    if (fret != nullptr && fret->GetType() == OBJECT_POWERCELL && m_object->GetAngleZ(1) == ARM_CARRY_ANGLE)
    {
        pos = ToWorld(Math::Vector(3.0f, 5.6f, 0.0f));
        pos.z += 2.0f * Centred();
        spark(pos);
    }
}

// Landing ---------------------------------------------------------------------------------------

void CPhysics::CrashParticle(float crash)
{
    // This also holds back the camera effect, so a soft landing neither shakes the view nor raises
    // dust.
    if (crash < MIN_CRASH)
        return;

    Math::Vector pos = m_object->GetPosition(0);
    m_camera->StartEffect(Gfx::CAM_EFFECT_CRASH, pos, crash);

    // A crash of 0.5 at density 1 makes 5 puffs. The fraction is cut off, so a low density can
    // leave none at all.
    int count = static_cast<int>(crash * 10.0f * m_engine->GetParticleDensity());
    for (int i = 0; i < count; ++i)
    {
        Math::Vector p = pos + Math::Vector(15.0f * crash * Centred(), 4.0f * Math::Rand(), 15.0f * crash * Centred());
        // The weight falls from 1 at the centre to 0 at 20 units. For a crash of 1 the farthest
        // puff is about 11.3 units away and keeps a weight of 0.43, so only clearly stronger
        // crashes lose puffs to the test below.
        float k = 1.0f - Math::Distance(p, pos) / 20.0f;
        if (k <= 0.0f)
            continue;
        // A tenth of the offset from the centre becomes the horizontal speed, so the dust spreads
        // outwards and the outer puffs move faster.
        Math::Vector speed((p.x - pos.x) * 0.1f, -2.0f, (p.z - pos.z) * 0.1f);
        float size = 5.0f * crash * k + 2.0f;
        CreateParticle(p, speed, size, size, Gfx::PARTI_6, 2.0f, 0.0f, 1.0f);
    }
}

// Motor -------------------------------------------------------------------------------------------

void CPhysics::MotorParticle(float aTime, float rTime)
{
    // The kinds sorted out here leave before any state is touched: their wetness, jet heat and
    // particle timers stay as they are.
    ObjectType type = m_object->GetType();
    if (m_object->GetToy() || IsLegged(type) || type == OBJECT_SCRIBBLER || IsInsect(type) ||
        type == OBJECT_APOLLOJEEP)
        return;

    Math::Vector pos = m_object->GetPosition(0);
    Character* character = m_object->GetCharacter();
    const Math::Vector& linReal = m_linMotion.mode[PHYSICS_MODE_REAL_SPEED];
    const Math::Vector& linTarget = m_linMotion.mode[PHYSICS_MODE_TARGET_SPEED];
    const Math::Vector& slope = m_linMotion.mode[PHYSICS_MODE_TERRAIN_SPEED];
    float turn = m_cirMotion.mode[PHYSICS_MODE_REAL_SPEED].y;
    bool person = IsPerson(type);
    float level = m_water->GetLevel();

    // Bubbles of air that escape after a dive.
    float bubbleTime = type == OBJECT_ME ? 3.0f : 8.0f;
    // The bubbles share m_lastBubbleParticle with the drips further down. The two cannot compete,
    // since one needs m_swim and the other needs it to be false.
    if (m_swim && m_timeUnderWater < bubbleTime && TimeToFire(aTime, m_lastBubbleParticle, 0.05f))
    {
        // The number falls evenly from 20 to 0 over the bubble time: OBJECT_ME, with its 3
        // seconds, still gives off 10 at a time after 1.5 seconds.
        int count = static_cast<int>(20.0f - 20.0f / bubbleTime * m_timeUnderWater);
        for (int i = 0; i < count; ++i)
        {
            Math::Vector p = pos + Math::Vector(4.0f * Centred(), 4.0f * Centred(), 4.0f * Centred());
            // The vertical part lies between 4 and 12, so each bubble rises, but at its own pace.
            Math::Vector speed(0.2f * Centred(), 8.0f * Centred() + 8.0f, 0.2f * Centred());
            float size = 0.06f + 0.1f * Math::Rand();
            CreateParticle(p, speed, size, size, Gfx::PARTI_48, 3.0f);
        }
    }

    // Wet from the water, dry in the air; a scene without water (level 0) wets nothing.
    float body = type == OBJECT_ME ? pos.y - 2.0f : pos.y;
    // Drying from 1 to 0 takes 3 seconds, getting soaked from 0 to 1 takes 2. The clamps keep the
    // wetness within 0 and 1, which the drop count below relies on.
    if (level == 0.0f || body > level)
        m_wetness = std::max(m_wetness - rTime / 3.0f, 0.0f);
    else
        m_wetness = std::min(m_wetness + rTime * 0.5f, 1.0f);

    // The drops thin out as the body dries: 8 at a time when soaked, 4 at a wetness of 0.5, and
    // none below 0.125, where the count is cut to 0.
    if (!m_swim && m_wetness > 0.0f && !m_water->GetLava() && TimeToFire(aTime, m_lastBubbleParticle, 0.05f))
    {
        int count = static_cast<int>(m_wetness * 8.0f);
        for (int i = 0; i < count; ++i)
        {
            // OBJECT_ME drips from up to 2 units below its origin, the others from up to 2 units
            // above theirs.
            float drop = 2.0f * Math::Rand() * (type == OBJECT_ME ? -1.0f : 1.0f);
            Math::Vector p = pos + Math::Vector(2.0f * Centred(), drop, 2.0f * Centred());
            Math::Vector speed(0.0f, -(8.0f * Centred() + 8.0f), 0.0f);
            CreateParticle(p, speed, 0.2f, 0.2f, Gfx::PARTI_121, 2.0f, 0.0f, 1.0f);
        }
    }

    // A person sliding down a slope raises dust at his feet.
    float slide = std::max(std::fabs(slope.x), std::fabs(slope.z));
    // The slide has to exceed the terrain's slide threshold by 0.5 and there must be no command to
    // walk, so ordinary steps on a slope raise no dust.
    if (person && m_land && slide > m_linMotion.mode[PHYSICS_MODE_TERRAIN_SLIDE].x + 0.5f && linTarget.x == 0.0f &&
        TimeToFire(aTime, m_lastSlideParticle, 0.05f))
    {
        // The ground height is the distance from the origin down to the soles. The dust starts 1.0
        // to 1.4 units to the left or right, under one foot or the other.
        Math::Vector p = ToWorld(Math::Vector(Centred(), -character->groundHeight, RandomSide() * (1.0f + 0.4f * Math::Rand())));
        float size = std::min((slide - 5.0f) * Math::Rand() * 0.5f + 1.0f, 2.5f);
        CreateParticle(p, Math::Vector(0.0f, 1.0f, 0.0f), size, size, Gfx::PARTI_6, 2.0f, 0.0f, 0.2f);
    }

    // Tracks and heavy robots skid when the speed lags far behind the command.
    float skid = std::fabs(linTarget.x - linReal.x);
    bool tracked = IsTracked(type);
    // Because the lag has to exceed 5, the term (skid - 5) below is positive and a puff is never
    // smaller than 1. A lag of 7 with a random 0.5 gives 1.5, and the size is capped at 3.
    if ((tracked || IsHeavy(type)) && skid > 5.0f && TimeToFire(aTime, m_lastSlideParticle, 0.05f))
    {
        float spreadX = tracked ? 8.0f : 9.0f;
        // The offset starts at 3 units on either side and reaches 5 for tracks and 6 for heavy
        // robots, so the dust comes from the running gear and not from the middle.
        float side = RandomSide() * ((tracked ? 2.0f : 3.0f) * Math::Rand() + 3.0f);
        Math::Vector p = ToWorld(Math::Vector(spreadX * Centred(), 0.0f, side));
        float size = std::min((skid - 5.0f) * Math::Rand() * 0.5f + 1.0f, 3.0f);
        CreateParticle(p, Math::Vector(), size, size, Gfx::PARTI_6, 2.0f, 0.0f, 0.2f);
    }

    // This branch ends in a return, so a person never reaches the flying or exhaust code below.
    // The jet, its cooling and the breath share m_lastMotorParticle, as one person is in only one
    // of these states at a time.
    if (person)
    {
        if (!m_swim)
        {
            if (!m_land && m_motor && m_reactorRange > 0.0f)
            {
                // The jet heats up fully in 4 seconds of powered flight. The value outlives the
                // flight and drives the smoke after landing.
                m_exhaust = std::min(m_exhaust + rTime * 0.25f, 1.0f);
                if (TimeToFire(aTime, m_lastMotorParticle, 0.02f))
                {
                    Math::Vector p = ToWorld(Math::Vector(-1.6f + 3.0f * Centred(), -1.0f + 1.5f * Centred(), 3.0f * Centred()));
                    CreateParticle(p, FlameSpeed(m_floorHeight, 5.0f - m_floorHeight), 0.12f, 0.12f, Gfx::PARTI_51,
                                   2.0f, 10.0f, 1.0f);

                    // Turns the drift from the person's frame into the world by the heading alone;
                    // h.x goes to world x and h.y to world z. The flame leans with the forward
                    // speed, and sideways when turning at speed.
                    Math::Point h = Math::RotatePoint(-m_object->GetAngleY(0),
                                                      Math::Point(Centred() + 0.8f * linReal.x,
                                                                  Centred() - 0.05f * linReal.x * turn));
                    // The flame follows a fall more than a climb. Rising at 10 gives 5 minus 4 to
                    // 7, so between -2 and 1; falling at 10 gives -16 to -19.
                    float vertical = (linReal.y > 0.0f ? 0.5f : 1.2f) * linReal.y - (3.0f * Math::Rand() + 4.0f);
                    float size = 0.4f + 0.2f * Math::Rand();
                    CreateParticle(ToWorld(Math::Vector(-1.6f, -0.5f, 0.0f)), Math::Vector(h.x, vertical, h.y), size,
                                   size, Gfx::PARTI_50, 0.3f, 10.0f, 1.0f);
                }
            }
            if (m_land && m_exhaust > 0.0f)
            {
                // The jet cools down after a flight.
                m_exhaust = std::max(m_exhaust - rTime * 0.1f, 0.0f);
                // Cooling from 1 to 0 takes 10 seconds. Hot smoke hangs in place with a size of 1
                // to 1.5; at 0.5 the puffs are 0.6 to 0.9 wide and sink at 0.25 to 0.4.
                if (TimeToFire(aTime, m_lastMotorParticle, 0.05f))
                {
                    Math::Vector speed(0.6f * Centred(), -(0.3f * Math::Rand() + 0.5f) * (1.0f - m_exhaust),
                                       0.6f * Centred());
                    float size = (0.5f * Math::Rand() + 1.0f) * (0.8f * m_exhaust + 0.2f);
                    CreateParticle(ToWorld(Math::Vector(-1.6f, -0.5f, 0.0f)), speed, size, size, Gfx::PARTI_27, 3.0f,
                                   0.0f, 0.1f);
                }
            }
        }
        else
        {
            // Water cools the jet at once, so no smoke appears when the person walks ashore.
            m_exhaust = 0.0f;
            // In each 5 second cycle there is a brief burst at 1.5 seconds and a long breath from
            // 3.5 to the end. A dead person gives off bubbles through the whole cycle.
            float phase = Math::Mod(m_time, 5.0f);
            bool breathing = (phase >= 1.5f && phase <= 1.6f) || phase >= 3.5f;
            if (m_object->GetDead() || breathing)
                BreathParticle(aTime);
        }
        return;
    }

    if (m_type == PHYSICS_TYPE_FLYING)
    {
        float moved = std::max(std::fabs(linReal.x), std::fabs(linReal.z));
        bool steered = m_motorSpeed.x != 0.0f || turn != 0.0f;
        // Picks one of the three feet at random and moves the point by up to the spread in x and
        // z, before converting it to the world.
        auto foot = [&](float spread) {
            Math::Vector local = WINGED_FEET[Math::RandIndex(3)];
            local.x += 2.0f * spread * Centred();
            local.z += 2.0f * spread * Centred();
            return ToWorld(local);
        };
        // The three cases below share one timer but exclude one another: this one needs a robot on
        // the ground that is not steered, the next a steered one, and the last a robot in the air.
        if (m_land && !m_swim && !steered && moved >= 3.0f && TimeToFire(aTime, m_lastMotorParticle, 0.2f))
        {
            // Dust blown from under the feet of a robot that drifts.
            float size = 2.0f + moved * Math::Rand() / 5.0f;
            CreateParticle(foot(1.0f), Math::Vector(), size, size, Gfx::PARTI_6, 2.0f, 0.0f, 1.0f);
        }
        if (m_land && !m_swim && steered && (linReal.x != 0.0f || turn != 0.0f) &&
            TimeToFire(aTime, m_lastMotorParticle, 0.02f))
        {
            CreateParticle(foot(0.5f), Math::Vector(), 1.0f, 1.0f, Gfx::PARTI_50, 1.0f, 0.0f, 1.0f);
        }
        if (!m_land && m_motor && m_reactorRange > 0.0f && TimeToFire(aTime, m_lastMotorParticle, 0.02f))
        {
            Math::Vector p = ToWorld(Math::Vector(6.0f * Centred(), -1.0f + 3.0f * Centred(), 6.0f * Centred()));
            // The spread shrinks from 20 at the ground to 0 at height 10, where FlameSpeed changes
            // over to the straight flame, so there is no jump between the two.
            CreateParticle(p, FlameSpeed(m_floorHeight, 2.0f * (10.0f - m_floorHeight)), 0.2f, 0.2f, Gfx::PARTI_51,
                           2.0f, 10.0f, 1.0f);

            Math::Point h = Math::RotatePoint(-m_object->GetAngleY(0), Math::Point(Centred() + 0.8f * linReal.x,
                                                                                   Centred() - 0.05f * linReal.x * turn));
            float vertical = (linReal.y > 0.0f ? 0.5f : 1.2f) * linReal.y - (4.5f * Math::Rand() + 6.0f);
            float size = 0.7f + 0.6f * Math::Rand();
            CreateParticle(ToWorld(Math::Vector(0.0f, 1.0f, 0.0f)), Math::Vector(h.x, vertical, h.y), size, size,
                           Gfx::PARTI_50, 0.5f, 10.0f, 1.0f);
        }
        // Flying robots stop here, so the breath of OBJECT_SUBBER and the engine exhaust below are
        // for the other types.
        return;
    }

    // Bubbles come from 0.5 to 0.9 and from 1.5 to 3 seconds of each 3 second cycle.
    // BreathParticle uses the same timer as the exhaust below, so whichever fires makes the other
    // wait.
    if (type == OBJECT_SUBBER && m_swim)
    {
        float phase = Math::Mod(m_time, 3.0f);
        if (phase >= 1.5f || (phase >= 0.5f && phase <= 0.9f))
            BreathParticle(aTime);
    }
    if (IsHeavy(type))
    {
        if (m_motor && TimeToFire(aTime, m_lastMotorParticle, 0.1f))
        {
            Math::Vector p = ToWorld(Math::Vector(-2.5f + Centred(), 10.3f, -1.3f + Centred()));
            Math::Vector speed(2.0f * Centred(), Math::Rand() + 1.5f, 2.0f * Centred());
            float size = 0.4f + 0.8f * Math::Rand();
            CreateParticle(p, speed, size, size, Gfx::PARTI_3, 2.0f, 0.0f, 1.0f);
        }
    }
    else if (m_motor && TimeToFire(aTime, m_lastMotorParticle, 0.05f))
    {
        // Exhaust from the pipe, blown back harder the faster the robot reverses.
        float motor = m_linMotion.mode[PHYSICS_MODE_MOTOR_SPEED].x;
        // The end point sets the speed, as the pipe is at x = -3.4. A motor speed of -5 ends at
        // -9.4, which is 6 units per second backwards; driving forward adds nothing, and a motor
        // speed of 0 gives 3.
        float end = motor < 0.0f ? 1.2f * motor - 3.4f : (motor > 0.0f ? -3.4f : -6.4f);
        Math::Vector pipe = ToWorld(Math::Vector(-3.4f, 1.8f, 0.5f));
        // Both points pass through ToWorld, so the position cancels out in goal - pipe and a pure
        // direction with its speed remains.
        Math::Vector goal = ToWorld(Math::Vector(end, 1.8f - (2.0f * Math::Rand() + 0.5f), 0.5f + 3.0f * Centred()));
        float size = 0.3f + 0.4f * Math::Rand();
        CreateParticle(pipe, goal - pipe, size, size, Gfx::PARTI_3, 2.0f, 0.0f, 1.0f);
    }
}

// The callers decide when to breathe; this sets the rate. The bubbles run on aTime, while the
// sound has its own timer on m_time and plays at most once in 1.5 seconds.
void CPhysics::BreathParticle(float aTime)
{
    if (!TimeToFire(aTime, m_lastMotorParticle, 0.06f))
        return;
    Math::Vector p = ToWorld(Math::Vector(0.0f, 3.0f, 0.0f)) + Math::Vector(Centred(), 0.0f, Centred());
    Math::Vector speed(0.2f * Centred(), 8.0f * Centred() + 8.0f, 0.2f * Centred());
    CreateParticle(p, speed, 0.2f, 0.2f, Gfx::PARTI_48, 3.0f);
    if (m_time - m_lastBubbleSound > 1.5f)
    {
        m_sound->Play(static_cast<Sound>(13), m_object->GetPosition(0), 0.5f + 0.5f * Math::Rand(), 1.0f, false);
        m_lastBubbleSound = m_time;
    }
}

// Water surface -----------------------------------------------------------------------------------

void CPhysics::WaterParticle(float aTime, Math::Vector pos, ObjectType type, float floor, float advance, float turn)
{
    float level = m_water->GetLevel();
    bool person = IsPerson(type);
    if (level <= floor)
        return;  // dry ground
    // With the water at 20 a person counts as at the surface from 17 to 23, another object from 11
    // to 20, because its origin may lie up to 9 units below the water.
    if (level < pos.y - (person ? 3.0f : 0.0f) || level > pos.y + (person ? 3.0f : 9.0f))
        return;  // not at the surface

    float fall = m_linMotion.mode[PHYSICS_MODE_REAL_SPEED].y;
    if (fall < -10.0f && TimeToFire(aTime, m_lastSplash, 1.0f))
    {
        Math::Vector p(pos.x, level - 1.0f, pos.z);
        // The strength is 1 for a person hitting the water at 20 and 1.3 for anything else at that
        // speed. It sets the width of the splash and, through f, the number and speed of the
        // drops.
        float d = fall / -20.0f * (person ? 1.0f : 1.3f);
        CreateParticle(p, Math::Vector(), 2.0f * d, person ? 2.5f : 5.0f, Gfx::PARTI_101, 1.4f);

        // Half of the strength is fixed, so that a weak splash still throws drops: a strength of 1
        // gives 50 at density 1, a strength of 0.5 gives 37.
        float f = 0.5f * d + 0.5f;
        int count = static_cast<int>(f * 50.0f * m_engine->GetParticleDensity());
        for (int i = 0; i < count; ++i)
        {
            Math::Vector drop = p + Math::Vector(4.0f * Centred(), 0.6f, 4.0f * Centred());
            Math::Vector speed(12.0f * Centred() * f, 6.0f * Math::Rand() * f + 6.0f, 12.0f * Centred() * f);
            CreateParticle(drop, speed, 0.5f, 0.5f, Gfx::PARTI_106, 2.0f, 20.0f, 0.2f);
        }
        m_sound->Play(static_cast<Sound>(12), p, std::min(std::fabs(fall * 0.02f), 1.0f), 1.0f, false);
    }

    // Lava splashes like water but shows no ripples.
    if (m_water->GetLava())
        return;

    // Ripples: quick while advancing, slower while turning, and slow for a floating object.
    bool advancing = advance != 0.0f;
    // Kept for an object that neither advances nor turns. The last branch then sets the turn to
    // 10, as the strength s would otherwise be 0 and no ripple would appear.
    float interval = 0.5f;
    if (advancing)
        interval = 0.06f;
    else if (turn != 0.0f)
        interval = 0.24f;
    else
        turn = 10.0f;
    if (!TimeToFire(aTime, m_lastWakeParticle, interval))
        return;
    // A floating object gets (0 + 10) * 0.16 = 1.6 and thus ripples of 2.6 to 4.2. Advance and
    // turn enter with their signs, and a sum at or below zero makes no ripple.
    float s = (advance + turn) * 0.16f;
    if (s < 0.001f)
        return;
    float spread = advancing ? 4.0f : 10.0f;
    Math::Vector p(pos.x + spread * Centred(), level + 0.1f, pos.z + spread * Centred());
    float size = std::min(s + s * Math::Rand() + 1.0f, 10.0f);
    CreateParticle(p, Math::Vector(), size, size, Gfx::PARTI_49, 3.0f);
}

// Traces ------------------------------------------------------------------------------------------

void CPhysics::WheelParticle(int color, float width)
{
    // A colour out of range lifts the pen. Forgetting the start makes the next valid colour begin
    // where the robot then stands, without a line across the gap.
    if (color < 0 || color >= TRACE_COLOURS)
    {
        m_traceStarted = false;
        return;
    }

    float precision = m_engine->GetTracePrecision();
    // Written as a negated comparison so that a NaN, which fails every comparison, also ends up at
    // the minimum.
    if (!(precision >= MIN_TRACE_PRECISION))
        precision = MIN_TRACE_PRECISION;
    precision = std::min(precision, MAX_TRACE_PRECISION);
    float step = (color < NARROW_TRACE_COLOURS ? 2.0f : 4.0f) / precision;
    // The colour is added to the first trace type, so the 18 trace types have to follow one
    // another in the enum.
    Gfx::ParticleType type = static_cast<Gfx::ParticleType>(Gfx::PARTI_140 + color);

    Math::Vector left = ToWorld(Math::Vector(step / 2.0f, 0.0f, -width / 2.0f));
    Math::Vector right = ToWorld(Math::Vector(step / 2.0f, 0.0f, width / 2.0f));
    // On the first call the last points equal the current ones. The distance is 0, the loop does
    // not run, and the call only marks the start.
    if (!m_traceStarted)
    {
        m_traceLast[0] = left;
        m_traceLast[1] = right;
    }

    // In reverse the new points lie behind the old ones. Swapping left and right then keeps the
    // corners of the segment in the same turning order.
    bool forward = m_linMotion.mode[PHYSICS_MODE_REAL_SPEED].x >= 0.0f;
    // Only the left side is measured. A distance of 5 with a step of 2 lays two segments and
    // leaves 1 unit for later calls, so the segment length does not depend on the frame rate. Each
    // pass brings the last point one step closer, which ends the loop.
    for (float d1 = Math::Distance(m_traceLast[0], left); d1 >= step; d1 = Math::Distance(m_traceLast[0], left))
    {
        // Both new points lie the same share along their segments; the right one covers
        // step x d2 / d1 of its own.
        float share = step / d1;
        Math::Vector newLeft = m_traceLast[0] + (left - m_traceLast[0]) * share;
        // In a bend with 5 units on the left and 10 on the right, a step of 2 takes shares of 0.4
        // and then 2/3, moving the right side by 4 each time, so both sides stay in step.
        Math::Vector newRight = m_traceLast[1] + (right - m_traceLast[1]) * share;
        if (forward)
            m_particle->CreateWheelTrace(m_traceLast[0], m_traceLast[1], newLeft, newRight, type);
        else
            m_particle->CreateWheelTrace(m_traceLast[1], m_traceLast[0], newRight, newLeft, type);
        m_traceLast[0] = newLeft;
        m_traceLast[1] = newRight;
    }
    m_traceStarted = true;
}
