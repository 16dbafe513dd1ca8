// The builders that turn an empty object into one of a type, and the shadow and lights they
// give it.
//
// What exists so far is the frame every builder shares: the registration check, the type, part
// 0 placed on the ground and lifted, and for moving objects the physics, brain and motion
// linked both ways. The models, crash spheres, shadows and automations of each family are still
// to come, and so are the motion kinds (until then the astronaut, the helper robot and the
// aliens move with the dummy motion).
#include "object/object.h"

#include "graphics/core/light.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"
#include "math/const.h"
#include "object/brain.h"
#include "object/motion/motion.h"
#include "object/motion/motiondummy.h"
#include "object/motion/motionvehicle.h"
#include "physics/physics.h"

namespace
{
//! Action-range radius of the thumper, whose blow reaches that far
const float THUMPER_SHOW_LIMIT = 400.0f;
} // namespace

// Shared by the builders of objects that don't move. It returns false before touching anything
// when the object isn't registered, so callers must stop there and leave later steps such as
// SetEnergy or SetZoom undone.
bool CObject::BuildFixedObject(Math::Vector pos, float angle, float height, ObjectType type,
                               Gfx::EngineObjectType engineType)
{
    if (!m_registered)
        return false;

    SetType(type);
    int rank = m_engine->CreateObject();
    m_engine->SetObjectType(rank, engineType);
    // Part 0 holds the engine rank from here on; CreateShadowCircle reads it back through
    // GetObjectRank(0) to attach its shadow.
    SetObjectRank(0, rank);
    SetPosition(0, pos);
    SetAngleY(0, angle);
    SetFloorHeight(0.0f);

    // The position is read back rather than reusing pos, because grounding may have changed y. The
    // height is therefore relative to the ground: with part 0 resting at y = 12, a height of 3
    // puts it at 15.
    Math::Vector raised = GetPosition(0);
    raised.y += height;
    SetPosition(0, raised);
    return true;
}

// Takes ownership of motion, which must come from new: on success the object keeps it in m_motion,
// on failure it is deleted here, so the caller must not use or free it afterwards. Registration
// isn't tested here; callers do that before they allocate the motion.
bool CObject::BuildMovingObject(CMotion* motion, Math::Vector pos, float angle, ObjectType type, float power)
{
    m_physics = new CPhysics(this);
    m_brain = new CBrain(this);
    m_physics->SetBrain(m_brain);
    m_brain->SetPhysics(m_physics);

    m_motion = motion;
    m_physics->SetMotion(m_motion);
    m_brain->SetMotion(m_motion);
    m_motion->SetPhysics(m_physics);
    m_motion->SetBrain(m_brain);

    // Create runs last, once physics, brain and motion all point at one another, so it can rely on
    // every link.
    if (m_motion->Create(pos, angle, type, power))
        return true;

    // Undo for a failed Create: each part gets DeleteObject before its delete, and its pointer is
    // cleared so that the object never holds a freed one.
    m_physics->DeleteObject(false);
    delete m_physics;
    m_physics = nullptr;
    m_brain->DeleteObject(false);
    delete m_brain;
    m_brain = nullptr;
    m_motion->DeleteObject(false);
    delete m_motion;
    m_motion = nullptr;
    return false;
}

// The registration test precedes any allocation, so a refusal leaves nothing to free. The result
// is that of BuildMovingObject, except for OBJECT_TOTO, which returns early and so never has its
// trainer or toy flags set from the arguments.
bool CObject::CreateVehicle(Math::Vector pos, float angle, ObjectType type, float power, bool trainer, bool toy)
{
    if (!m_registered)
        return false;

    m_type = type;
    if (type == OBJECT_TOTO)
    {
        // The helper robot has neither physics nor brain.
        m_motion = new CMotionDummy(this);
        m_motion->Create(pos, angle, type, 1.0f);
        return true;
    }

    SetTrainer(trainer);
    m_toy = toy;
    if (type == OBJECT_THUMPER)
        m_showLimitRadius = THUMPER_SHOW_LIMIT;

    // Only the choice of motion differs between these types; physics and brain are linked the same
    // way for both kinds.
    CMotion* motion = nullptr;
    if (type == OBJECT_MISSIONCONTROLLER || type == OBJECT_ME || type == OBJECT_TECH)
        motion = new CMotionDummy(this);
    else
        motion = new CMotionVehicle(this);
    return BuildMovingObject(motion, pos, angle, type, power);
}

bool CObject::CreateInsect(Math::Vector pos, float angle, ObjectType type)
{
    if (!m_registered)
        return false;

    m_type = type;
    // The range test depends on the enumeration order: every value from OBJECT_ALIENANT to
    // OBJECT_ALIENWORM is accepted, so a type inserted between them becomes an insect too. The
    // queen is tested by name. Refusing here comes before the motion is allocated.
    if (type != OBJECT_ALIENQUEEN && !(type >= OBJECT_ALIENANT && type <= OBJECT_ALIENWORM))
        return false;
    return BuildMovingObject(new CMotionDummy(this), pos, angle, type, 0.0f);
}

bool CObject::CreateBuilding(Math::Vector pos, float angle, float height, ObjectType type, float power)
{
    if (!BuildFixedObject(pos, angle, height, type, Gfx::ENGINE_OBJECT_FIXED))
        return false;
    // Power matters only for these two types; for any other building the argument is ignored.
    if (type == OBJECT_POWERSTATION || type == OBJECT_POWERPLANT)
        SetEnergy(power);
    return true;
}

bool CObject::CreateResource(Math::Vector pos, float angle, ObjectType type, float power)
{
    if (!BuildFixedObject(pos, angle, 0.0f, type, Gfx::ENGINE_OBJECT_FIXED))
        return false;
    SetEnergy(power);
    return true;
}

bool CObject::CreateFlag(Math::Vector pos, float angle, ObjectType type)
{
    return BuildFixedObject(pos, angle, 0.0f, type, Gfx::ENGINE_OBJECT_FIXED);
}

// The height is held back from BuildFixedObject, which gets 0, so that FloorAdjust works on a
// barrier still at ground level. The lift follows as a separate step.
bool CObject::CreateBarrier(Math::Vector pos, float angle, float height, ObjectType type)
{
    if (!BuildFixedObject(pos, angle, 0.0f, type, Gfx::ENGINE_OBJECT_FIXED))
        return false;
    FloorAdjust();
    Math::Vector raised = GetPosition(0);
    raised.y += height;
    SetPosition(0, raised);
    return true;
}

bool CObject::CreatePlant(Math::Vector pos, float angle, float height, ObjectType type)
{
    return BuildFixedObject(pos, angle, height, type, Gfx::ENGINE_OBJECT_FIXED);
}

bool CObject::CreateMushroom(Math::Vector pos, float angle, float height, ObjectType type)
{
    return BuildFixedObject(pos, angle, height, type, Gfx::ENGINE_OBJECT_FIXED);
}

bool CObject::CreateTeen(Math::Vector pos, float angle, float zoom, float height, ObjectType type)
{
    if (!BuildFixedObject(pos, angle, height, type, Gfx::ENGINE_OBJECT_FIXED))
        return false;
    // CreateShadowCircle multiplies its radius by the zoom of part 0, so a shadow should be made
    // after this call to match the scaled size.
    SetZoom(0, zoom);
    return true;
}

// Differs from the other fixed builders in its engine type, ENGINE_OBJECT_QUARTZ.
bool CObject::CreateQuartz(Math::Vector pos, float angle, float height, ObjectType type)
{
    return BuildFixedObject(pos, angle, height, type, Gfx::ENGINE_OBJECT_QUARTZ);
}

bool CObject::CreateRoot(Math::Vector pos, float angle, float height, ObjectType type)
{
    return BuildFixedObject(pos, angle, height, type, Gfx::ENGINE_OBJECT_FIXED);
}

bool CObject::CreateHome(Math::Vector pos, float angle, float height, ObjectType type)
{
    return BuildFixedObject(pos, angle, height, type, Gfx::ENGINE_OBJECT_FIXED);
}

bool CObject::CreateRuin(Math::Vector pos, float angle, float height, ObjectType type)
{
    return BuildFixedObject(pos, angle, height, type, Gfx::ENGINE_OBJECT_FIXED);
}

bool CObject::CreateApollo(Math::Vector pos, float angle, ObjectType type)
{
    return BuildFixedObject(pos, angle, 0.0f, type, Gfx::ENGINE_OBJECT_FIXED);
}

// Shadow and lights ----------------------------------------------------------------------------

bool CObject::CreateShadowCircle(float radius, float intensity, Gfx::EngineShadowType type)
{
    // Having no shadow to make counts as success, both for zero intensity and for a part 0 without
    // an engine object.
    if (intensity == 0.0f)
        return true;
    int rank = GetObjectRank(0);
    if (rank == -1)
        return true;
    m_engine->CreateShadow(rank);
    // The radius follows the object's scale: 4 at a zoom of 1.5 gives 6.
    m_engine->SetObjectShadowRadius(rank, radius * GetZoomX(0));
    m_engine->SetObjectShadowIntensity(rank, intensity);
    m_engine->SetObjectShadowHeight(rank, 0.0f);
    m_engine->SetObjectShadowAngle(rank, GetAngleY(0));
    m_engine->SetObjectShadowType(rank, type);
    return true;
}

namespace
{

//! A light shining straight down from \a position with a cone of a half-turn
Gfx::Light DownwardSpot(const Gfx::Color& ambient, const Gfx::Color& diffuse, const Math::Vector& position,
                        float spotIntensity)
{
    Gfx::Light light;
    light.type = Gfx::LIGHT_SPOT;
    light.ambient = ambient;
    light.diffuse = diffuse;
    light.specular = Gfx::Color(1.0f, 1.0f, 1.0f, 0.0f);
    light.position = position;
    light.direction = Math::Vector(0.0f, -1.0f, 0.0f);
    // With a constant term of 1 and the other two at 0, the light doesn't weaken with distance.
    light.attenuation0 = 1.0f;
    light.attenuation1 = 0.0f;
    light.attenuation2 = 0.0f;
    // The angle is measured from the axis, so a quarter-turn on either side makes the half-turn
    // cone.
    light.spotAngle = Math::PI / 2.0f;
    light.spotIntensity = spotIntensity;
    return light;
}

} // namespace

// Returns true without creating a light when light mode is off, so success doesn't prove that
// m_shadowLight is usable. False means the light manager had none to give.
bool CObject::CreateShadowLight(float height, Gfx::Color color)
{
    if (!m_engine->GetLightMode())
        return true;
    m_shadowHeight = height;

    // Ambient is a tenth of the colour: a red of 0.5 gives 0.05.
    Gfx::Color ambient(color.r * 0.1f, color.g * 0.1f, color.b * 0.1f, color.a * 0.1f);
    Gfx::Light light = DownwardSpot(ambient, color, GetPosition(0) + Math::Vector(0.0f, height, 0.0f), 128.0f);
    m_shadowLight = m_lightMan->CreateLight(Gfx::LIGHT_PRI_LOW);
    if (m_shadowLight == -1)
        return false;
    m_lightMan->SetLight(m_shadowLight, light);
    m_lightMan->SetLightIncludeType(m_shadowLight, Gfx::ENGINE_OBJECT_TERRAIN);  // it lights the ground only
    return true;
}

// Follows the same return rules as CreateShadowLight, but has no include type, so it isn't
// restricted to the terrain.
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

// Gives -1 after CreateShadowLight failed to obtain a light, so check it before passing it to the
// light manager.
int CObject::GetShadowLight()
{
    return m_shadowLight;
}

int CObject::GetEffectLight()
{
    return m_effectLight;
}
