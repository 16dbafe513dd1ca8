// The game object's event and frame processing: the order in which its components see an
// event, its own frame work (life time, virus glyphs, thrown parts, energy gauge, transforms,
// selection lights, proxy activation) and the virus mode.
#include "object/object.h"

#include "graphics/core/material.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/pyro.h"
#include "graphics/engine/render_state.h"
#include "math/const.h"
#include "math/func.h"
#include "math/geometry.h"
#include "object/auto/auto.h"
#include "object/brain.h"
#include "object/motion/motion.h"
#include "object/object_family.h"
#include "object/objectmanager.h"
#include "level/robotmain.h"
#include "physics/physics.h"

#include <cmath>

namespace
{

//! Seconds a virus lasts before it leaves by itself
const float VIRUS_DURATION = 60.0f;

//! Spin of a thrown part, radians per half-turn of rTime, by part index modulo 5
const Math::Vector PART_SPIN[5] = {
    Math::Vector(0.5f, 0.3f, 0.6f),
    Math::Vector(-0.3f, 0.4f, -0.2f),
    Math::Vector(0.4f, -0.6f, -0.3f),
    Math::Vector(-0.6f, -0.2f, 0.0f),
    Math::Vector(0.4f, 0.1f, -0.7f),
};

} // namespace

bool CObject::EventProcess(const Event& event)
{
    ++m_eventDepth;

    bool result = true;
    bool gone = false;
    if (m_physics != nullptr && !m_physics->EventProcess(event))
    {
        // The object was destroyed during its physics' frame.
        if (GetSelect() && !(m_type >= OBJECT_ALIENANT && m_type <= OBJECT_ALIENWASP))
        {
            if (!m_dead && m_camera != nullptr)
                m_camera->SetType(Gfx::CAM_TYPE_EXPLO);
            m_main->DeselectAll();
        }
        result = false;
        gone = true;
    }

    if (!gone && m_auto != nullptr)
    {
        m_auto->EventProcess(event);
        if (event.type == EVENT_FRAME && m_auto != nullptr && m_auto->IsEnded() != ERR_CONTINUE)
        {
            m_auto->DeleteObject(false);
            m_retiredAutos.push_back(m_auto);
            m_auto = nullptr;
        }
    }

    if (!gone && m_motion != nullptr)
        m_motion->EventProcess(event);

    if (!gone && event.type == EVENT_FRAME)
        result = EventFrame(event);

    --m_eventDepth;
    if (m_eventDepth == 0)
    {
        FreeRetiredComponents();
        if (m_deletePending)
        {
            // Deleted during its own frame: the manager frees it now, unless the controller's
            // frame loop still walks the objects (it frees them at its end).
            CObjectManager::GetInstancePointer()->FreePendingObjects();
            return false;
        }
    }
    return result;
}

bool CObject::EventFrame(const Event& event)
{
    if (m_type == OBJECT_ME && m_main->GetMainMovie() == 1)
    {
        UpdateTransformObject();
        return true;
    }
    if (m_engine->GetPause() && m_type != OBJECT_SHOW)
        return true;

    m_aTime += event.rTime;
    m_shotTime += event.rTime;

    VirusFrame(event.rTime);
    PartiFrame(event.rTime);
    UpdateMapping();
    UpdateTransformObject();
    UpdateSelectParticle();

    if (m_proxyActivate)
    {
        Math::Vector eye = m_engine->GetLookatPt();
        if (Math::Distance(eye, GetPosition(0)) < m_proxyDistance)
        {
            m_proxyActivate = false;
            m_main->CreateShortcuts();
            PlaySound(73);
            Gfx::StartPyro(Gfx::PT_FOUND, this, 0.0f);
            m_main->DisplayError(INFO_USABLE_OBJECT, this, 10.0f);
        }
    }
    return true;
}

void CObject::VirusFrame(float rTime)
{
    if (!m_virusMode)
        return;

    m_virusTime += rTime;
    if (m_virusTime >= VIRUS_DURATION)
        m_virusMode = false;  // the rest of this frame still shows the glyphs

    if (m_lastVirusParticle + m_engine->ParticleAdapt(0.2f) <= m_aTime)
    {
        m_lastVirusParticle = m_aTime;

        // The glyph kind first, then the six random values, in the order they were always drawn.
        Gfx::ParticleType type = static_cast<Gfx::ParticleType>(Gfx::PARTI_33 + Math::RandIndex(10));
        Math::Vector pos = GetPosition(0);
        pos.x += (Math::Rand() - 0.5f) * 10.0f;
        pos.z += (Math::Rand() - 0.5f) * 10.0f;
        Math::Vector speed;
        speed.x = (Math::Rand() - 0.5f) * 2.0f;
        speed.z = (Math::Rand() - 0.5f) * 2.0f;
        speed.y = Math::Rand() * 4.0f + 4.0f;
        float size = Math::Rand() * 0.3f + 0.3f;
        m_particle->CreateParticle(pos, speed, Math::Point(size, size), type, 3.0f, 0.0f, 1.0f, 0);
    }
}

void CObject::PartiFrame(float rTime)
{
    // Only an explosion throws parts: the others need no walk over every part slot each frame.
    if (!m_thrownParts)
        return;
    m_thrownParts = false;
    for (int i = 0; i < OBJECT_MAX_PARTS; ++i)
    {
        ObjectPart& part = m_objectPart[i];
        if (!part.used || part.masterParticle == -1)
            continue;

        Math::Vector pos;
        if (!m_particle->GetPosition(part.masterParticle, pos))
        {
            part.masterParticle = -1;  // the thrown part keeps where it landed
            continue;
        }
        m_thrownParts = true;
        SetPosition(i, pos);
        SetAngle(i, part.angle + PART_SPIN[i % 5] * (rTime * Math::PI));
    }
}

void CObject::UpdateMapping()
{
    if (ObjectFamily::IsEnergyHolder(m_type))
        UpdateEnergyMapping();
}

void CObject::UpdateEnergyMapping()
{
    if (std::fabs(m_energy - m_lastEnergy) < 0.01f)
        return;
    m_lastEnergy = m_energy;
    int rank = m_objectPart[0].objectRank;
    if (!m_objectPart[0].used || rank == -1)
        return;

    Gfx::Material material;
    material.diffuse = Gfx::Color(1.0f, 1.0f, 1.0f, 0.0f);
    material.ambient = Gfx::Color(0.5f, 0.5f, 0.5f, 0.0f);
    material.specular = Gfx::Color(0.0f, 0.0f, 0.0f, 0.0f);

    float a = m_energy * 0.25f + 0.5f;
    float b = a + 0.25f;
    float size = -2.0f;
    float offset = 0.0f;
    if (m_type == OBJECT_POWERSTATION)
    {
        size = -6.0f;
        offset = 4.0f;
    }
    else if (m_type == OBJECT_POWERPLANT)
    {
        size = -6.0f;
        offset = 3.0f;
    }

    for (int lodMask : { 4, 2, 1 })
    {
        m_engine->ChangeTextureMapping(rank, material, Gfx::ENGINE_STATE_MARK3, "lemt.png", "", lodMask,
                                       Gfx::ENGINE_TEX_MAPPING_V_Y, (b - a) / size, b - (b - a) * offset / size,
                                       1.0f, 0.0f);
    }
}

void CObject::SetVirusMode(bool enable)
{
    m_virusMode = enable;
    m_virusTime = 0.0f;

    if (enable && m_brain != nullptr && !m_brain->IntroduceVirus())
        m_virusMode = false;  // no program could be infected
}

bool CObject::GetVirusMode()
{
    return m_virusMode;
}

float CObject::GetVirusTime()
{
    return m_virusTime;
}

void CObject::PlaySound(int sound)
{
    if (m_sound != nullptr)
        m_sound->Play(static_cast<Sound>(sound), 1.0f, 1.0f, false);
}
