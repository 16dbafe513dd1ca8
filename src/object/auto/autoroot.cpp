// The automation of the giant root.
#include "object/auto/autoroot.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "math/func.h"
#include "math/matrix.h"
#include "object/object.h"

#include <cmath>

namespace
{

//! The heart of the root in part 0's frame
const Math::Vector HEART(-5.0f, 28.0f, -4.0f);
//! The zone over which flying robots must stay low: full effect within the inner radius
const float LIMIT_OUTER_RADIUS = 100.0f;
const float LIMIT_INNER_RADIUS = 80.0f;
//! How far below the heart the flying limit lies
const float LIMIT_BELOW_HEART = 60.0f;
//! Seconds between two puffs at full particle density
const float PUFF_INTERVAL = 0.1f;

} // namespace

CAutoRoot::CAutoRoot(CObject* object) : CAuto(object)
{
    Init();
}

CAutoRoot::~CAutoRoot() = default;

void CAutoRoot::DeleteObject(bool)
{
}

void CAutoRoot::Init()
{
    m_time = 0.0f;
    m_lastParticle = 0.0f;
    m_center = Math::Transform(*m_object->GetWorldMatrix(0), HEART);

    m_particle->CreateParticle(m_center, Math::Vector(), Math::Point(100.0f, 100.0f), Gfx::PARTI_61, 0.5f);
    if (m_terrain != nullptr)
        m_terrain->AddFlyingLimit(m_center, LIMIT_OUTER_RADIUS, LIMIT_INNER_RADIUS, m_center.y - LIMIT_BELOW_HEART);
}

bool CAutoRoot::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause() || event.type != EVENT_FRAME)
        return true;

    float t = m_time;
    m_object->SetZoom(1, Math::Vector(1.0f + 0.2f * std::sin(2.0f * t), 1.0f + 0.2f * std::sin(2.3f * t),
                                      1.0f + 0.2f * std::sin(2.7f * t)));

    if (m_lastParticle + m_engine->ParticleAdapt(PUFF_INTERVAL) <= m_time)
    {
        m_lastParticle = m_time;
        Math::Vector pos = m_center + Math::Vector(8.0f * (Math::Rand() - 0.5f), 0.0f, 8.0f * (Math::Rand() - 0.5f));
        Math::Vector speed(12.0f * (Math::Rand() - 0.5f), 12.0f * Math::Rand(), 12.0f * (Math::Rand() - 0.5f));
        float side = 4.0f + 6.0f * Math::Rand();
        m_particle->CreateParticle(pos, speed, Math::Point(side, side), Gfx::PARTI_100, 1.0f);
    }
    return true;
}
