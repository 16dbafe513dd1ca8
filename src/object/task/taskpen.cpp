// The pen task.
#include "object/task/taskpen.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "math/const.h"
#include "math/func.h"
#include "math/matrix.h"
#include "object/object.h"
#include "object/task/tasksound.h"

#include <algorithm>
#include <cmath>

namespace
{
//! The carousel and its first pen
const int CAROUSEL_PART = 1;
const int FIRST_PEN_PART = 10;
//! The carousel turns by this between two pens
const float PEN_STEP = Math::PI / 4.0f;
//! A pen's height relative to the carousel when down (0 when up)
const float PEN_DOWN = -3.2f;
//! How long the pen in use takes to rise, and the chosen pen to drop, s
const float RAISE_TIME = 1.0f;
const float LOWER_TIME = 0.7f;
//! The pen clicks into place
const int PEN_SOUND = 51;
//! Where the carousel's smoke rises, in the robot's frame
const Math::Vector PARTICLE_POINT(-3.0f, 7.0f, 0.0f);
//! Interval of the particles, before the density setting adapts it, s
const float PARTICLE_INTERVAL = 0.05f;

//! The pen of each colour number 0 .. 17
const int COLOR_RANKS[] = {
    0, 0, 0, 0,  // white, black, gray, light gray: the black pen
    3,           // red
    2,           // pink
    4,           // purple
    2,           // orange
    1,           // yellow
    7, 7,        // beige, brown
    0,           // skin
    6, 6,        // green, light green
    5, 5,        // blue, light blue
    0, 0,        // black arrow, red arrow
};
const int COLOR_COUNT = sizeof(COLOR_RANKS) / sizeof(COLOR_RANKS[0]);
static_assert(COLOR_COUNT == 18, "a pen for every colour number");

//! The drop of a pen: falls, bounces and rests at the bottom from m = 1 on
float Drop(float m)
{
    if (m > 1.0f)
        return 1.0f;
    if (m < 0.3f)
        return 0.5f + 0.5f * std::sin(m / 0.3f * Math::PI - Math::PI / 2.0f);
    return 0.8f + 0.2f * std::sin(((m - 0.3f) / 0.7f * 2.0f + 0.5f) * Math::PI);
}
} // namespace

int CTaskPen::AngleToRank(float angle)
{
    int rank = static_cast<int>((Math::PI / 8.0f - angle) / PEN_STEP);
    return std::clamp(rank, 0, PEN_COUNT - 1);
}

int CTaskPen::ColorToRank(int color)
{
    if (color < 0 || color >= COLOR_COUNT)
        return 0;
    return COLOR_RANKS[color];
}

float CTaskPen::ColorToAngle(int color)
{
    return ColorToRank(color) * -PEN_STEP;
}

CTaskPen::CTaskPen(CObject* object) : CTaskTimed(object)
{
}

Error CTaskPen::Start(bool down, int color)
{
    m_error = true;
    if (m_object->GetType() != OBJECT_SCRIBBLER)
        return ERR_FIRE_WRONG_BOT;
    m_error = false;

    m_oldAngle = m_object->GetAngleY(CAROUSEL_PART);
    m_newAngle = ColorToAngle(color);

    int pen = AngleToRank(m_oldAngle) + FIRST_PEN_PART;
    m_raiseTime = m_object->GetPosition(pen).y != 0.0f ? RAISE_TIME : 0.0f;
    m_lowerTime = down ? LOWER_TIME : 0.0f;
    m_particlePoint = Math::Transform(*m_object->GetWorldMatrix(0), PARTICLE_POINT);

    m_phase = 1;
    m_progress = 0.0f;
    m_duration = m_raiseTime;
    m_time = 0.0f;
    m_lastParticle = 0.0f;
    if (m_raiseTime > 0.0f)
        SoundManip(m_raiseTime, 1.0f, 0.5f);
    return ERR_OK;
}

bool CTaskPen::EventProcess(const Event& event)
{
    if (!IsActiveFrame(event) || m_error)
        return true;

    m_progress = m_duration == 0.0f ? 1.0f : std::min(1.0f, m_progress + event.rTime / m_duration);
    m_time += event.rTime;
    bool particle = m_time >= m_lastParticle + m_engine->ParticleAdapt(PARTICLE_INTERVAL);

    if (m_phase == 1)
    {
        SetPenHeight((1.0f - m_progress) * PEN_DOWN);
    }
    else if (m_phase == 2)
    {
        m_object->SetAngleY(CAROUSEL_PART, m_oldAngle + (m_newAngle - m_oldAngle) * m_progress);
        if (particle)
        {
            m_lastParticle = m_time;
            Puff(Gfx::PARTI_28, 2.0f + 1.5f * Math::Rand(), 2.0f);
        }
    }
    else if (m_phase == 3)
    {
        if (particle)
        {
            m_lastParticle = m_time;
            Puff(Gfx::PARTI_32, 1.0f + Math::Rand(), 5.0f);
        }
        SetPenHeight(m_lowerTime != 0.0f ? PEN_DOWN * Drop(1.8f * m_progress) : 0.0f);
    }
    return true;
}

Error CTaskPen::IsEnded()
{
    Error pending = Pending();
    if (pending != ERR_OK)
        return pending;

    m_progress = 0.0f;
    m_time = 0.0f;
    m_lastParticle = 0.0f;
    if (m_phase == 1)
    {
        m_phase = 2;
        m_duration = std::fabs(m_oldAngle - m_newAngle) / Math::PI;  // half a turn per second
        if (m_duration > 0.0f)
            SoundManip(m_duration, 1.0f, 1.0f);
        return ERR_CONTINUE;
    }
    if (m_phase == 2)
    {
        TaskSound::Play(m_sound, PEN_SOUND, m_particlePoint, 1.0f, 1.4f, false);
        m_phase = 3;
        m_duration = m_lowerTime;
        return ERR_CONTINUE;
    }
    Abort();
    return ERR_STOP;
}

void CTaskPen::SetPenHeight(float y)
{
    int pen = AngleToRank(m_object->GetAngleY(CAROUSEL_PART)) + FIRST_PEN_PART;
    Math::Vector pos = m_object->GetPosition(pen);
    pos.y = y;
    m_object->SetPosition(pen, pos);
}

void CTaskPen::Puff(Gfx::ParticleType type, float size, float rise)
{
    Math::Vector pos = m_particlePoint + Math::Vector((Math::Rand() - 0.5f) * 5.0f, 0.0f, (Math::Rand() - 0.5f) * 5.0f);
    Math::Vector speed((Math::Rand() - 0.5f) * 3.0f, rise * Math::Rand(), (Math::Rand() - 0.5f) * 3.0f);
    m_particle->CreateParticle(pos, speed, Math::Point(size, size), type, 4.0f, 0.0f,
                               1.0f, 0);
}

void CTaskPen::SoundManip(float time, float amplitude, float frequency)
{
    TaskSound::Mechanism(m_sound, m_object->GetPosition(0), time, amplitude, frequency);
}
