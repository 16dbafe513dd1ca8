// Effect sequences: creation, the frame step, the end and the registry walks.
#include "graphics/engine/pyro.h"

#include "app/app.h"
#include "common/instancemanager.h"
#include "common/logger.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "object/robotmain.h"
#include "sound/sound.h"

#include "math/func.h"

namespace Gfx
{

// Registry walks ------------------------------------------------------------------------------

void FrameAllPyros(const Event& event)
{
    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    for (int rank = 0;; ++rank)
    {
        CPyro* pyro = static_cast<CPyro*>(instances->SearchInstance(CLASS_PYRO, rank));
        if (pyro == nullptr)
            break;
        pyro->EventProcess(event);
        if (pyro->IsEnded() != ERR_CONTINUE)
        {
            pyro->DeleteObject();
            delete pyro;  // leaves the registry: the next one takes this rank
            --rank;
        }
    }
}

void CutObjectLinkAll(CObject* object)
{
    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    for (int rank = 0;; ++rank)
    {
        CPyro* pyro = static_cast<CPyro*>(instances->SearchInstance(CLASS_PYRO, rank));
        if (pyro == nullptr)
            break;
        pyro->CutObjectLink(object);
    }
}

void DeleteAllPyros()
{
    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    for (;;)
    {
        CPyro* pyro = static_cast<CPyro*>(instances->SearchInstance(CLASS_PYRO, 0));
        if (pyro == nullptr)
            break;
        pyro->DeleteObject();
        delete pyro;
    }
}

// Construction ----------------------------------------------------------------------------------

CPyro::CPyro()
    : m_engine(CEngine::GetInstancePointer()),
      m_main(CRobotMain::GetInstancePointer())
{
    m_terrain = m_main->GetTerrain();
    m_camera = m_main->GetCamera();
    m_particle = m_engine->GetParticle();
    m_lightMan = m_engine->GetLightManager();
    m_sound = CApplication::GetInstancePointer()->GetSound();

    for (int& part : m_burnKeepPart)
        part = -1;
    for (float& radius : m_crashSphereRadius)
        radius = 0.0f;

    m_registered = CInstanceManager::GetInstancePointer()->AddInstance(CLASS_PYRO, this, PYRO_MAX);
}

CPyro::~CPyro()
{
    if (m_registered)
        CInstanceManager::GetInstancePointer()->DeleteInstance(CLASS_PYRO, this);
}

void CPyro::DeleteObject()
{
    if (m_lightRank != -1)
    {
        m_lightMan->DeleteLight(m_lightRank);
        m_lightRank = -1;
    }
}

void CPyro::CutObjectLink(CObject* object)
{
    if (m_object == object)
        m_object = nullptr;
}

// Course and end ------------------------------------------------------------------------------

bool CPyro::Create(PyroType type, CObject* object, float force)
{
    m_type = type;
    m_object = object;
    m_force = force;
    m_progress = 0.0f;
    m_speed = 0.05f;
    if (object == nullptr)
        return false;
    // What a sequence does to its object and shows around it comes with the objects' parts.
    return m_registered;
}

bool CPyro::EventProcess(const Event& event)
{
    if (event.type != EVENT_FRAME || m_engine->GetPause())
        return true;
    m_time += event.rTime;
    m_progress += event.rTime * m_speed;
    if (m_lightRank != -1)
        LightOperFrame(m_progress);
    return true;
}

Error CPyro::IsEnded()
{
    if (m_type == PT_WIN || m_type == PT_LOST || m_progress < 1.0f)
        return ERR_CONTINUE;
    DeleteObject();
    return ERR_STOP;
}

// Light timeline ------------------------------------------------------------------------------

void CPyro::CreateLight(Math::Vector pos, float height)
{
    if (!m_engine->GetLightMode())
        return;

    m_lightHeight = height;

    Light light;
    light.type = LIGHT_SPOT;
    light.ambient = Color(0.0f, 0.0f, 0.0f, 0.0f);
    light.diffuse = Color(0.8f, 0.8f, 0.8f, 0.0f);
    light.specular = Color(1.0f, 1.0f, 1.0f, 0.0f);
    light.position = Math::Vector(pos.x, pos.y + height, pos.z);
    light.direction = Math::Vector(0.0f, -1.0f, 0.0f);  // shines down on the ground
    light.attenuation0 = 1.0f;
    light.attenuation1 = 0.0f;
    light.attenuation2 = 0.0f;
    light.spotAngle = Math::PI / 4.0f;
    light.spotIntensity = 1.0f;

    m_lightRank = m_lightMan->CreateLight(LIGHT_PRI_LOW);
    if (m_lightRank == -1)
        return;
    m_lightMan->SetLight(m_lightRank, light);
    m_lightMan->SetLightIntensity(m_lightRank, 0.0f);
    m_lightMan->SetLightIncludeType(m_lightRank, ENGINE_OBJECT_TERRAIN);
}

void CPyro::LightOperFlush()
{
    m_lightOperTotal = 0;
}

void CPyro::LightOperAdd(float progress, float intensity, float r, float g, float b)
{
    if (m_lightOperTotal >= PYRO_LIGHT_KEYS)
        return;
    PyroLightOper& key = m_lightOper[m_lightOperTotal++];
    key.progress = progress;
    key.intensity = intensity;
    key.color = Color(r, g, b, 0.0f);
}

void CPyro::LightOperFrame(float progress)
{
    for (int i = 0; i + 1 < m_lightOperTotal; ++i)
    {
        const PyroLightOper& a = m_lightOper[i];
        const PyroLightOper& b = m_lightOper[i + 1];
        if (progress < a.progress || progress >= b.progress)
            continue;
        float span = b.progress - a.progress;
        float t = span > 0.0f ? (progress - a.progress) / span : 1.0f;
        m_lightMan->SetLightIntensity(m_lightRank, a.intensity + t * (b.intensity - a.intensity));
        Color color(a.color.r + t * (b.color.r - a.color.r), a.color.g + t * (b.color.g - a.color.g),
                    a.color.b + t * (b.color.b - a.color.b), 0.0f);
        m_lightMan->SetLightColor(m_lightRank, color);
        return;
    }
}

bool CPyro::Emit(float& lastTime, float interval)
{
    if (m_time < lastTime + m_engine->ParticleAdapt(interval))
        return false;
    lastTime = m_time;
    return true;
}

} // namespace Gfx
