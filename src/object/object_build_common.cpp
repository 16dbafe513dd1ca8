// The steps every fixed-object builder shares, read from the type's anchor record, and the
// ground shadow and two dynamic lights that builders and motions give an object.
#include "object/object.h"

#include "common/logger.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/modelmanager.h"
#include "graphics/engine/terrain.h"
#include "math/const.h"
#include "object/models/fixed_model.h"
#include "object/object_build_light.h"

namespace
{

//! Makes the engine object draw the part's model. The program makes the model manager before
//! any scene; without one (tests of other subsystems) the part stays without geometry, as it
//! does when its file cannot be loaded. A part named without a file draws nothing.
void LoadPartModel(const Models::ModelPart& part, int rank)
{
    if (part.model.empty() || !Gfx::CModelManager::IsCreated())
        return;
    Gfx::CModelManager* models = Gfx::CModelManager::GetInstancePointer();
    // A model that cannot be loaded leaves the part invisible; the object is whole otherwise.
    if (part.copy)
        models->AddModelCopy(part.model, part.mirrored, rank);
    else
        models->AddModelReference(part.model, part.mirrored, rank);
}

} // namespace

const Models::FixedObjectModel* CObject::StartFixedObject(ObjectType type, const char* builder)
{
    // An object left off the list of all objects would never be drawn, saved or deleted with
    // the scene; its caller deletes it instead.
    if (!m_registered)
        return nullptr;

    const Models::FixedObjectModel* model = Models::FindFixedObjectModel(type);
    if (model == nullptr)
    {
        GetLogger()->Error("%s cannot build an object of type %d\n", builder, static_cast<int>(type));
        return nullptr;
    }
    SetType(type);
    return model;
}

void CObject::CreatePartZero(const Models::FixedObjectModel& model, Math::Vector pos, float angle)
{
    int rank = m_engine->CreateObject();
    m_engine->SetObjectType(rank, model.engineType);
    SetObjectRank(0, rank);
    LoadPartModel(model.parts.front(), rank);
    SetPosition(0, pos);
    SetAngleY(0, angle);
}

void CObject::CreateChildParts(const Models::FixedObjectModel& model)
{
    for (size_t i = 1; i < model.parts.size(); ++i)
    {
        const Models::ModelPart& part = model.parts[i];
        int rank = m_engine->CreateObject();
        m_engine->SetObjectType(rank, Gfx::ENGINE_OBJECT_CHILD);
        SetObjectRank(part.part, rank);
        SetObjectParent(part.part, part.parent);
        LoadPartModel(part, rank);
        SetPosition(part.part, part.position);
        SetAngle(part.part, part.angle);
        SetZoom(part.part, part.zoom);
    }
}

void CObject::CreateFixedSpheres(const Models::FixedObjectModel& model)
{
    for (const Models::CrashSphere& sphere : model.crashSpheres)
        CreateCrashSphere(sphere.centre, sphere.radius, sphere.sound, sphere.hardness);
    if (model.globalSphere)
        SetGlobalSphere(model.globalSphere->centre, model.globalSphere->radius);
    if (model.jostleSphere)
        SetJotlerSphere(model.jostleSphere->centre, model.jostleSphere->radius);
}

void CObject::CreateFixedShadow(const Models::FixedObjectModel& model, float fade)
{
    CreateShadowCircle(model.shadow.radius, model.shadow.intensity * fade, model.shadow.type);
}

void CObject::FlattenGround(const Models::FixedObjectModel& model, Math::Vector pos)
{
    if (model.zone)
        m_terrain->AddBuildingLevel(pos, model.zone->min, model.zone->max, model.zone->height, model.zone->factor);
}

void CObject::RaisePartZero(float height)
{
    Math::Vector pos = GetPosition(0);
    pos.y += height;
    SetPosition(0, pos);
}

void CObject::ReplacePartZero()
{
    SetPosition(0, GetPosition(0));
}

const Models::FixedObjectModel* CObject::BuildStandingObject(Math::Vector pos, float angle, float height,
                                                             ObjectType type, const char* builder)
{
    const Models::FixedObjectModel* model = StartFixedObject(type, builder);
    if (model == nullptr)
        return nullptr;

    CreatePartZero(*model, pos, angle);
    // Scaled before the spheres and the shadow, whose radii grow with it (not their centres)
    SetZoom(0, model->parts.front().zoom);
    // The ruined converter flattens its ground before it stands on it.
    FlattenGround(*model, pos);
    CreateChildParts(*model);
    CreateFixedSpheres(*model);
    CreateFixedShadow(*model);

    ReplacePartZero();
    SetFloorHeight(0.0f);
    CreateOtherObject(type);
    if (model->floorTilt)
        FloorAdjust();
    RaisePartZero(height + model->lift);
    return model;
}

const Models::FixedObjectModel* CObject::BuildGroundedObject(Math::Vector pos, float angle, ObjectType type,
                                                             const char* builder)
{
    const Models::FixedObjectModel* model = StartFixedObject(type, builder);
    if (model == nullptr)
        return nullptr;

    CreatePartZero(*model, pos, angle);
    SetZoom(0, model->parts.front().zoom);
    // On the ground before the further parts, which stand on part 0
    SetFloorHeight(0.0f);
    CreateChildParts(*model);
    CreateFixedSpheres(*model);
    CreateFixedShadow(*model);
    return model;
}

// Shadow and lights ----------------------------------------------------------------------------

bool CObject::CreateShadowCircle(float radius, float intensity, Gfx::EngineShadowType type)
{
    if (intensity == 0.0f)
        return true;
    int rank = GetObjectRank(0);
    if (rank == -1)
        return true;
    m_engine->CreateShadow(rank);
    m_engine->SetObjectShadowRadius(rank, radius * GetZoomX(0));
    m_engine->SetObjectShadowIntensity(rank, intensity);
    m_engine->SetObjectShadowHeight(rank, 0.0f);
    m_engine->SetObjectShadowAngle(rank, GetAngleY(0));
    m_engine->SetObjectShadowType(rank, type);
    return true;
}

Gfx::Light DownwardSpot(const Gfx::Color& ambient, const Gfx::Color& diffuse, const Math::Vector& position,
                        float spotIntensity, float attenuation0)
{
    Gfx::Light light;
    light.type = Gfx::LIGHT_SPOT;
    light.ambient = ambient;
    light.diffuse = diffuse;
    light.specular = Gfx::Color(1.0f, 1.0f, 1.0f, 0.0f);
    light.position = position;
    light.direction = Math::Vector(0.0f, -1.0f, 0.0f);
    light.attenuation0 = attenuation0;
    light.attenuation1 = 0.0f;
    light.attenuation2 = 0.0f;
    light.spotAngle = Math::PI / 2.0f;
    light.spotIntensity = spotIntensity;
    return light;
}

bool CObject::CreateShadowLight(float height, Gfx::Color color)
{
    if (!m_engine->GetLightMode())
        return true;
    m_shadowHeight = height;

    Gfx::Color ambient(color.r * 0.1f, color.g * 0.1f, color.b * 0.1f, color.a * 0.1f);
    Gfx::Light light = DownwardSpot(ambient, color, GetPosition(0) + Math::Vector(0.0f, height, 0.0f), 128.0f);
    m_shadowLight = m_lightMan->CreateLight(Gfx::LIGHT_PRI_LOW);
    if (m_shadowLight == -1)
        return false;
    m_lightMan->SetLight(m_shadowLight, light);
    m_lightMan->SetLightIncludeType(m_shadowLight, Gfx::ENGINE_OBJECT_TERRAIN);  // it lights the ground only
    return true;
}

bool CObject::CreateEffectLight(float height, Gfx::Color color)
{
    if (!m_engine->GetLightMode())
        return true;
    m_effectHeight = height;

    // It stands above the origin until the object is next placed.
    Gfx::Light light = DownwardSpot(Gfx::Color(0.4f, 0.4f, 0.4f, 0.0f), color, Math::Vector(0.0f, height, 0.0f), 0.0f);
    m_effectLight = m_lightMan->CreateLight(Gfx::LIGHT_PRI_LOW);
    if (m_effectLight == -1)
        return false;
    m_lightMan->SetLight(m_effectLight, light);
    m_lightMan->SetLightIntensity(m_effectLight, 0.0f);  // off until an effect
    return true;
}

int CObject::GetShadowLight()
{
    return m_shadowLight;
}

int CObject::GetEffectLight()
{
    return m_effectLight;
}
