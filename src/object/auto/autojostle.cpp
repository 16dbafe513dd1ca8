// The short shake of a plant or decoration.
#include "object/auto/autojostle.h"

#include "graphics/engine/engine.h"
#include "math/const.h"
#include "object/object.h"

#include <cmath>

// Shakes an object by tilting and stretching its main part, then reports ERR_STOP through IsEnded.
// The start with a force sets strength and pace; until then the speed is 0 and nothing moves. Each
// frame advances the progress, and the one after it reaches 1 restores the rest pose.
CAutoJostle::CAutoJostle(CObject* object) : CAuto(object)
{
    Init();
}

CAutoJostle::~CAutoJostle() = default;

void CAutoJostle::DeleteObject(bool)
{
}

void CAutoJostle::Init()
{
    m_time = 0.0f;
    m_error = ERR_CONTINUE;
    CAuto::Init();
}

void CAutoJostle::Start(int)
{
}

void CAutoJostle::Start(int, float force)
{
    if (force < 0.0f)
    {
        force = 0.0f;
        m_speed = 2.0f;
    }
    else if (force > 1.0f)
    {
        force = 1.0f;
        m_speed = 2.0f / 3.0f;
    }
    else
    {
        // Stronger shakes last longer: force 0.5 gives speed 1, so one second; force 1 gives 2/3,
        // so 1.5 s.
        m_speed = 1.0f / (force + 0.5f);
    }
    m_force = force;
    m_progress = 0.0f;
    m_time = 0.0f;
    m_error = ERR_CONTINUE;

    ObjectType type = m_object->GetType();
    // Done after the speed is chosen, so these types shake wider but not longer.
    if (type >= OBJECT_GREENERY5 && type <= OBJECT_GREENERY7)
        m_force *= 3.0f;
}

bool CAutoJostle::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause() || event.type != EVENT_FRAME)
        return true;

    if (m_progress >= 1.0f)
    {
        m_object->SetAngleX(0, 0.0f);
        m_object->SetAngleZ(0, 0.0f);
        m_object->SetZoom(0, Math::Vector(1.0f, 1.0f, 1.0f));
        m_error = ERR_STOP;
        return true;
    }

    m_progress += event.rTime * m_speed;
    // Grows to the full force at half time and falls back to 0, so the shake starts and ends
    // without a jerk.
    float strength = m_force * (m_progress < 0.5f ? 2.0f * m_progress : 2.0f - 2.0f * m_progress);
    float t = m_time;
    m_object->SetAngleX(0, 0.04f * strength * std::sin(10.0f * t) * std::cos(4.0f * Math::PI * m_progress));
    m_object->SetAngleZ(0, 0.04f * strength * std::sin(10.0f * t) * std::sin(4.0f * Math::PI * m_progress));
    m_object->SetZoom(0, Math::Vector(1.0f + 0.06f * strength * std::sin(8.0f * t),
                                      1.0f + 0.06f * strength * std::sin(5.0f * t),
                                      1.0f + 0.06f * strength * std::sin(7.0f * t)));
    return true;
}

Error CAutoJostle::IsEnded()
{
    return m_error;
}
