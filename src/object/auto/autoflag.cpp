// The automation of a coloured flag.
#include "object/auto/autoflag.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/terrain.h"
#include "math/const.h"
#include "math/geometry.h"
#include "object/object.h"

#include <cmath>

namespace
{

//! Cloth segments after the pole (parts 1 to 4)
const int CLOTH_SEGMENTS = 4;
//! The pole's shake lasts two seconds
const float SHAKE_SPEED = 0.5f;
//! The bump that shakes the pole
const int SHAKE_POLE = 1;

} // namespace

CAutoFlag::CAutoFlag(CObject* object) : CAuto(object)
{
    Init();  // it runs as soon as it is attached
}

CAutoFlag::~CAutoFlag() = default;

void CAutoFlag::DeleteObject(bool)
{
}

void CAutoFlag::Init()
{
    m_time = 0.0f;
    m_shake = 0;
    m_progress = 0.0f;

    Math::Vector wind = m_terrain != nullptr ? m_terrain->GetWind() : Math::Vector();
    m_object->SetAngleY(0, Math::RotateAngle(wind.x, -wind.z));
    m_wind = wind.Length();
}

void CAutoFlag::Start(int kind)
{
    if (m_shake != 0)
        return;
    m_shake = kind;
    m_progress = 0.0f;
}

bool CAutoFlag::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause() || event.type != EVENT_FRAME)
        return true;

    if (m_shake == SHAKE_POLE)
    {
        m_progress += SHAKE_SPEED * event.rTime;
        if (m_progress < 1.0f)
        {
            m_object->SetAngleX(0, 0.3f * std::sin(8.0f * Math::PI * m_progress) * (1.0f - m_progress));
            m_object->SetAngleZ(0, 0.3f * std::sin(4.0f * Math::PI * m_progress) * (1.0f - m_progress));
        }
        else
        {
            m_object->SetAngleX(0, 0.0f);
            m_object->SetAngleZ(0, 0.0f);
            m_shake = 0;
        }
    }

    if (m_wind != 0.0f)
    {
        // The outer segments swing more.
        for (int i = 0; i < CLOTH_SEGMENTS; ++i)
            m_object->SetAngleY(i + 1, 0.1f * (i + 2) * std::sin(6.0f * m_time + 2.0f * i));
    }
    return true;
}
