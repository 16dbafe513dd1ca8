// The automation of the animated decorations.
#include "object/auto/autokid.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/water.h"
#include "math/func.h"
#include "object/object.h"

#include <cmath>

namespace
{

//! Seconds between two water rings at full particle density
const float RING_INTERVAL = 0.15f;
//! The smaller floater bobs two and a half times as fast as the larger one
const float SMALL_FLOATER_PACE = 2.5f;

} // namespace

CAutoKid::CAutoKid(CObject* object) : CAuto(object)
{
    Init();  // it runs as soon as it is attached
}

CAutoKid::~CAutoKid() = default;

void CAutoKid::DeleteObject(bool)
{
}

void CAutoKid::Init()
{
    m_speed = 1.0f;
    m_progress = 0.0f;
    m_lastParticle = 0.0f;

    if (m_type == OBJECT_TEEN36 || m_type == OBJECT_TEEN37)
    {
        // The position along x sets pace and starting point, so neighbours do not bob in step yet
        // behave alike in every run. For x = 27, b is 2.7: the shift is 0.2, the speed 1 / 1.04
        // and the starting progress 0.7.
        float b = m_object->GetPosition(0).x / 10.0f;
        float shift = (b - 0.5f) - std::trunc(b - 0.5f);
        m_speed = 1.0f / (0.2f * shift + 1.0f);
        m_progress = b - std::trunc(b);
        if (m_type == OBJECT_TEEN37)
            m_speed *= SMALL_FLOATER_PACE;
    }
}

bool CAutoKid::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause() || event.type != EVENT_FRAME)
        return true;

    m_progress += event.rTime * m_speed;
    if (m_type == OBJECT_TEEN36)
    {
        Float(0.05f, 50.0f, 50.0f);
    }
    else if (m_type == OBJECT_TEEN37)
    {
        Float(0.15f, 20.0f, 20.0f);
    }
    else if (m_type == OBJECT_TEEN38)
    {
        m_object->SetAngleY(1, 0.4f * std::sin(0.6f * m_progress));
        // Grows with the progress without wrapping, so the part keeps turning while part 1 sways
        // to and fro.
        m_object->SetAngleX(2, 5.0f * m_progress);
    }
    return true;
}

// Bobs one unit up and down and rolls at half that pace, one roll for two bobs. It reads the
// progress, so the caller must advance that first.
void CAutoKid::Float(float roll, float ringSpread, float ringSize)
{
    m_object->SetLinVibration(Math::Vector(0.0f, std::sin(m_progress), 0.0f));
    m_object->SetCirVibration(Math::Vector(0.0f, 0.0f, roll * std::sin(m_progress / 2.0f)));

    if (m_lastParticle + m_engine->ParticleAdapt(RING_INTERVAL) > m_time)
        return;
    m_lastParticle = m_time;
    Math::Vector pos = m_object->GetPosition(0);
    // Scatters the rings around the object: a spread of 50 reaches 25 to either side.
    pos.x += ringSpread * (Math::Rand() - 0.5f);
    pos.z += ringSpread * (Math::Rand() - 0.5f);
    // One unit above the water, or at height 1 when there is none.
    pos.y = (m_water != nullptr ? m_water->GetLevel() : 0.0f) + 1.0f;
    m_particle->CreateParticle(pos, Math::Vector(), Math::Point(ringSize, ringSize), Gfx::PARTI_49, 3.0f, 0.0f, 0.0f);
}
