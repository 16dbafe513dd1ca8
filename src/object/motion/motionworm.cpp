// The motion of the alien worm.
#include "object/motion/motionworm.h"

#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "level/sceneline.h"
#include "math/const.h"
#include "math/func.h"
#include "math/geometry.h"
#include "object/motion/motioncreature.h"
#include "object/object.h"
#include "physics/physics.h"

#include <cmath>

using namespace MotionCreature;

namespace
{

//! The body segments, parts 1 (head) to 9 (tail)
const int SEGMENTS = 9;
//! A segment this deep is fully under ground
const float FULL_DEPTH = -3.0f;

} // namespace

CMotionWorm::CMotionWorm(CObject* object) : CMotion(object)
{
}

CMotionWorm::~CMotionWorm() = default;

void CMotionWorm::DeleteObject(bool)
{
}

bool CMotionWorm::SetParam(int rank, float value)
{
    // Stored as they come: NaN, what a scene without the values gives, keeps the worm up.
    if (rank == 0)
        m_timeDown = value;
    else if (rank == 1)
        m_timeUp = value;
    else
        return false;
    return true;
}

float CMotionWorm::GetParam(int rank)
{
    if (rank == 0)
        return m_timeDown;
    if (rank == 1)
        return m_timeUp;
    return 0.0f;
}

bool CMotionWorm::Write(std::string& line)
{
    CMotion::Write(line);
    // Nine digits read back to the same float. A worm without durations (NaN) never digs;
    // "nan" reads back as such.
    if (!(m_timeDown == DEFAULT_TIME))
        line += StrUtils::Format(" mTimeDown=%.9g", m_timeDown);
    if (!(m_timeUp == DEFAULT_TIME))
        line += StrUtils::Format(" mTimeUp=%.9g", m_timeUp);
    return false;
}

bool CMotionWorm::Read(const char* line)
{
    CMotion::Read(line);
    m_timeDown = OpFloat(line, "mTimeDown", DEFAULT_TIME);
    m_timeUp = OpFloat(line, "mTimeUp", DEFAULT_TIME);
    return false;
}

bool CMotionWorm::Create(Math::Vector pos, float angle, ObjectType type, float)
{
    m_object->SetType(type);
    Assemble(m_object, m_engine, *Models::FindCreatureModel(OBJECT_ALIENWORM), pos, angle);
    CreatePhysics();
    Settle(m_object, m_engine);
    return true;
}

void CMotionWorm::CreatePhysics()
{
    SetCharacter(m_object, *Models::FindCreatureModel(OBJECT_ALIENWORM)->character);
    if (m_physics != nullptr)
        m_physics->SetType(PHYSICS_TYPE_GROUND);
    SetSpeeds(m_physics, {
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_ADVANCE_SPEED, 3.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_REVERSE_SPEED, 3.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_ADVANCE_ACCEL, 10.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_REVERSE_ACCEL, 10.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_BRAKE_ACCEL, 40.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_TERRAIN_SLIDE, 5.0f},
        {SpeedAxis::LINEAR_Z, PHYSICS_MODE_TERRAIN_SLIDE, 5.0f},
        {SpeedAxis::LINEAR_X, PHYSICS_MODE_TERRAIN_FORCE, 5.0f},
        {SpeedAxis::LINEAR_Z, PHYSICS_MODE_TERRAIN_FORCE, 5.0f},
        {SpeedAxis::LINEAR_Z, PHYSICS_MODE_MOTOR_ACCEL, 40.0f},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_ADVANCE_SPEED, 0.2f * Math::PI},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_REVERSE_SPEED, 0.2f * Math::PI},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_ADVANCE_ACCEL, 10.0f},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_REVERSE_ACCEL, 10.0f},
        {SpeedAxis::CIRCULAR_Y, PHYSICS_MODE_BRAKE_ACCEL, 20.0f},
    });
}

bool CMotionWorm::EventProcess(const Event& event)
{
    CMotion::EventProcess(event);
    if (event.type != EVENT_FRAME)
        return true;
    return EventFrame(event);
}

float CMotionWorm::SegmentDepth(int i)
{
    // Every comparison fails with a NaN duration: the segment stays above ground.
    float t = m_phase - 1000.0f - 0.3f * i;
    const float cycle = m_timeDown + 4.0f + m_timeUp;
    t = t - cycle * std::trunc(t / cycle);
    if (t < 2.0f)
        return -1.5f * t;                                            // diving
    if (t < m_timeDown + 2.0f)
        return FULL_DEPTH;                                           // under ground
    if (t < m_timeDown + 4.0f)
        return FULL_DEPTH * (1.0f - (t - 2.0f - m_timeDown) / 2.0f);  // coming up
    return 0.0f;
}

bool CMotionWorm::EventFrame(const Event& event)
{
    if (m_engine->GetPause())
        return true;

    const float dt = event.rTime;
    float s = 0.0f, c = 0.0f;
    if (m_physics != nullptr)
    {
        s = m_physics->GetLinMotionX(PHYSICS_MODE_TARGET_SPEED) / m_physics->GetLinMotionX(PHYSICS_MODE_ADVANCE_SPEED);
        c = m_physics->GetCirMotionY(PHYSICS_MODE_TARGET_SPEED) / m_physics->GetCirMotionY(PHYSICS_MODE_ADVANCE_SPEED);
    }
    const float drive = (c != 0.0f && s == 0.0f) ? c : s;  // turning on the spot crawls too

    // Eased so that a long frame lands on the command instead of swinging past it
    m_speed = Approach(m_speed, drive, dt * 3.0f);
    m_turn = Approach(m_turn, c, dt * 1.5f);
    m_clock += dt;
    m_phase += dt * m_speed;

    float height[SEGMENTS];
    bool allDown = true;
    for (int i = 0; i < SEGMENTS; ++i)
    {
        const float depth = SegmentDepth(i);
        if (depth > FULL_DEPTH)
            allDown = false;
        height[i] = depth + 0.3f;
    }
    if (m_object->GetBurn())
    {
        for (float& h : height)
            h = 0.3f;
        allDown = false;
    }
    m_object->SetVisible(!allDown);

    if (!m_engine->IsVisiblePoint(m_object->GetPosition(0)))
        return true;

    const float g0 = m_terrain->GetFloorLevel(m_object->GetPosition(0), true, false);
    const Math::Matrix world = *m_object->GetWorldMatrix(0);
    const int root = m_object->GetObjectRank(0);
    for (int k = 0; k < SEGMENTS; ++k)
    {
        const float h = height[k];
        const int part = k + 1;

        // The tail's shadow stands, since every segment sets it: gone when the tail is down
        m_engine->SetObjectShadowRadius(root, 5.0f * Math::Max(0.0f, ((h - 0.3f) / 3.0f + 1.0f) * 1.3f - 0.3f));

        const float wave = std::sin(4.0f * m_phase + 0.5f * k);
        const float y = 0.2f * wave * m_speed + h + 0.1f * std::sin(1.3f * m_clock + 0.2f * k);
        const float sway = 0.2f * std::sin(2.0f * m_clock + 0.7f * k);
        const float bend = (k - 4) * m_turn * 0.1f;
        const float x = 4.0f - k + 0.6f * wave;
        Math::Vector local(x * std::cos(bend) - sway * std::sin(bend), y, x * std::sin(bend) + sway * std::cos(bend));

        // Each segment follows the ground under it
        const Math::Vector at = Math::Transform(world, local);
        local.y += m_terrain->GetFloorLevel(at, true, false) - g0;
        m_object->SetPosition(part, local);

        // It breathes: a swelling runs along the body
        const float q = std::fmod(0.5f * m_clock + 100.0f - 0.1f * k, 2.0f);
        const float r = 1.6f * (q > 1.0f ? 2.0f - q : q);
        m_object->SetZoomY(part, r < 1.0f ? 1.0f : 0.8f * r + 0.2f);
        m_object->SetZoomZ(part, r < 1.0f ? 1.0f : r);

        // Dust where a segment crosses the surface
        if (h >= -1.0f && h < -0.2f && m_phase - m_lastDust >= m_engine->ParticleAdapt(0.2f))
        {
            m_lastDust = m_phase;
            Math::Vector pos = Math::Transform(world, local);
            pos.y -= h;
            pos.x += (Math::Rand() - 0.5f) * 4.0f;
            pos.z += (Math::Rand() - 0.5f) * 4.0f;
            const float size = 1.5f + 2.0f * Math::Rand();
            m_particle->CreateParticle(pos, Math::Vector(), Math::Point(size, size), Gfx::PARTI_6, 2.0f, 0.0f, 1.0f,
                                       Gfx::PARTICLE_SHEET_WORLD);
        }
    }

    // Each segment points at the next one; the tail as the one before it
    for (int part = 1; part < SEGMENTS; ++part)
    {
        const Math::Vector d = m_object->GetPosition(part + 1) - m_object->GetPosition(part);
        m_object->SetAngle(part, Math::Vector(0.0f, Math::PI - Math::RotateAngle(d.x, d.z),
                                              -Math::RotateAngle(std::sqrt(d.x * d.x + d.z * d.z), d.y)));
    }
    m_object->SetAngle(SEGMENTS, m_object->GetAngle(SEGMENTS - 1));
    return true;
}
