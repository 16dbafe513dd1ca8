// The game object's damage, destruction and deletion: ExploObject, DeleteObject, Simplify and
// FlatParent.
#include "object/object.h"

#include "Tesk/TeskVar.h"
#include "common/instancemanager.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/pyro.h"
#include "graphics/engine/terrain.h"
#include "object/auto/auto.h"
#include "object/brain.h"
#include "object/motion/motion.h"
#include "level/robotmain.h"
#include "physics/physics.h"

namespace
{

//! Seconds between two impacts that count: a burst of collisions does not multiply damage
const float BANG_INTERVAL = 0.5f;

bool IsInsect(ObjectType type)
{
    return type >= OBJECT_ALIENANT && type <= OBJECT_ALIENWORM;
}

//! Items that fire makes explode rather than burn
bool BurnsAsBang(ObjectType type)
{
    return type == OBJECT_TITANIUM || type == OBJECT_POWERCELL || type == OBJECT_NUCLEARCELL ||
           type == OBJECT_ORGAMATTER || type == OBJECT_TNT || (type >= OBJECT_SCRAP1 && type <= OBJECT_SCRAP5) ||
           type == OBJECT_TARGETBOT || type == OBJECT_ALIENEGG || type == OBJECT_TEEN28;
}

//! Buildings that lie on a flattened zone of the ground and break into fragments
bool IsFlattenedBuilding(ObjectType type)
{
    return (type >= OBJECT_SPACESHIP && type <= OBJECT_DEFENSETOWER) ||
           (type >= OBJECT_RESEARCHCENTER && type <= OBJECT_POWERCAPTOR) ||
           (type >= OBJECT_VAULT && type <= OBJECT_DESTROYER);
}

Gfx::PyroType HitEffect(ExploType type, ObjectType object)
{
    if (object == OBJECT_ME)
        return Gfx::PT_SHOTH;
    if (type == EXPLO_WATER)
        return Gfx::PT_SHOTW;
    if (object == OBJECT_ALIENQUEEN)
        return Gfx::PT_SHOTM;
    return Gfx::PT_SHOTT;
}

Gfx::PyroType DestructionEffect(ExploType type, ObjectType object)
{
    if (type == EXPLO_BURN)
    {
        if (object == OBJECT_ME)
            return Gfx::PT_DEATH;
        if (object == OBJECT_ALIENQUEEN || IsInsect(object) || object == OBJECT_ORGAMATTER)
            return Gfx::PT_BURNO;
        return Gfx::PT_BURNT;
    }
    if (type == EXPLO_WATER)
        return object == OBJECT_ME ? Gfx::PT_DEATH_WATER : Gfx::PT_FRAGW;

    if (IsInsect(object))
        return Gfx::PT_EXPLOO;
    if (object == OBJECT_ALIENQUEEN || object == OBJECT_ALIENNEST || object == OBJECT_ORGAMATTER)
        return Gfx::PT_FRAGO;
    if (object == OBJECT_ME)
        return Gfx::PT_DEATH;
    if (IsFlattenedBuilding(object) || object == OBJECT_TARGETBOT || object == OBJECT_TEEN28 ||
        object == OBJECT_TEEN31)
        return Gfx::PT_FRAGT;
    return Gfx::PT_EXPLOT;
}

} // namespace

bool CObject::ExploObject(ExploType type, float force, float decay)
{
    // A sequence the registry refuses ends at once and may delete the object; the rest of this
    // call and its caller still use it, so deleting it waits as it does in the object's frame
    // (also for a call from outside the frame loop, such as an effect's frame).
    ++m_eventDepth;
    bool destroyed = ApplyDamage(type, force, decay);
    if (--m_eventDepth == 0)
        FreeRetiredComponents();
    return destroyed;
}

bool CObject::ApplyDamage(ExploType type, float force, float decay)
{
    // An object that is already being destroyed is not destroyed again: fire and water are not
    // rate-limited, and a second sequence would start on the same parts.
    if (m_explo || m_burn || m_dead)
        return false;

    if (type == EXPLO_BURN && BurnsAsBang(m_type))
    {
        type = EXPLO_BANG;
        force = 1.0f;
        decay = 1.0f;
    }

    if (type == EXPLO_BANG)
    {
        if (m_shotTime < BANG_INTERVAL)
            return false;
        m_shotTime = 0.0f;
    }

    if (m_type == OBJECT_ME)
    {
        if (force == 0.0f)
            force = 0.1f;
    }
    else if (force == 0.0f)
    {
        force = m_type == OBJECT_ALIENQUEEN ? 0.02f : 0.24f;
    }

    // A negative loss (a negative force or multiplier) would heal beyond an intact shield.
    float loss = force * m_magnifyDamage * decay;
    if (loss < 0.0f)
        loss = 0.0f;
    float shield = GetShield() - loss;
    if (shield < 0.0f)
        shield = 0.0f;
    m_shield = shield;

    Gfx::PyroType effect;
    float effectForce;
    if (shield > 0.0f)
    {
        effect = HitEffect(type, m_type);
        effectForce = loss;
    }
    else
    {
        effect = DestructionEffect(type, m_type);
        effectForce = 1.0f;
        if (type == EXPLO_BURN)
        {
            if (effect != Gfx::PT_DEATH)
                m_burn = true;
            m_virusMode = false;
            m_virusTime = 0.0f;
        }
    }

    Gfx::StartPyro(effect, this, effectForce);

    if (shield > 0.0f)
        return false;

    if (m_brain != nullptr)
        m_brain->StopProgram();
    m_main->SaveOneScript(this);

    if (GetSelect())
    {
        SetSelect(false, true);
        if (m_camera != nullptr)
            m_camera->SetType(Gfx::CAM_TYPE_EXPLO);
        m_main->DeselectAll();
    }
    DeleteDeselList(this);

    // Scripts see ore, cells and scrap as gone at once: they vanish without a wreck.
    bool item = (m_type >= OBJECT_TITANIUMORE && m_type <= OBJECT_TNT) ||
                (m_type >= OBJECT_SCRAP1 && m_type <= OBJECT_SCRAP5);
    if (item && m_botVar != nullptr)
        m_botVar->SetUserPtr(TeskUserDeleted);
    return true;
}

void CObject::DeleteObject(bool all)
{
    if (m_botVar != nullptr)
        m_botVar->SetUserPtr(TeskUserDeleted);

    if (m_camera != nullptr && m_camera->GetControllingObject() == this)
        m_camera->SetControllingObject(nullptr);

    if (!all)
    {
        Gfx::CutObjectLinkAll(this);

        if (m_select)
            SetSelect(false, true);

        if (IsFlattenedBuilding(m_type))
            m_terrain->DeleteBuildingLevel(GetPosition(0));
    }

    m_type = OBJECT_NULL;

    if (m_shadowLight != -1)
    {
        m_lightMan->DeleteLight(m_shadowLight);
        m_shadowLight = -1;
    }
    if (m_effectLight != -1)
    {
        m_lightMan->DeleteLight(m_effectLight);
        m_effectLight = -1;
    }

    if (m_physics != nullptr)
        m_physics->DeleteObject(all);
    if (m_brain != nullptr)
        m_brain->DeleteObject(all);
    if (m_motion != nullptr)
        m_motion->DeleteObject(all);
    if (m_auto != nullptr)
        m_auto->DeleteObject(all);

    // Every other object forgets this one: reselection lists, and the carrier, power and
    // cargo links. What this one carried is set down where it is, since its part 0 was
    // relative to this object. The components go first: a building's automation deletes the
    // raw material it holds in its slot.
    CInstanceManager* instances = CInstanceManager::GetInstancePointer();
    for (int i = 0;; ++i)
    {
        CObject* other = static_cast<CObject*>(instances->SearchInstance(CLASS_OBJECT, i));
        if (other == nullptr)
            break;
        if (other == this)
            continue;
        other->DeleteDeselList(this);
        if (other->GetPower() == this)
            other->SetPower(nullptr);
        if (other->GetFret() == this)
            other->SetFret(nullptr);
        if (other->GetTruck() == this)
        {
            Math::Matrix* world = other->GetWorldMatrix(0);
            Math::Vector pos(world->m[12], world->m[13], world->m[14]);
            other->SetTruck(nullptr);
            other->SetTruckPart(0);
            m_terrain->AdjustToFloor(pos, false, false);
            other->SetPosition(0, pos);
        }
    }
    m_power = nullptr;
    m_fret = nullptr;
    m_truck = nullptr;
    m_main->CutObjectLink(this);

    for (int i = 0; i < OBJECT_MAX_PARTS; ++i)
    {
        ObjectPart& part = m_objectPart[i];
        if (!part.used)
            continue;
        part.used = false;
        if (part.objectRank != -1)
            m_engine->DeleteObject(part.objectRank);
        if (part.masterParticle != -1)
        {
            m_particle->DeleteParticle(part.masterParticle);
            part.masterParticle = -1;
        }
    }
    m_totalPart = 0;

    for (int& light : m_partiSel)
    {
        if (light != -1)
            m_particle->DeleteParticle(light);
        light = -1;
    }

    if (m_showLimit)
    {
        m_main->FlushShowLimit(0);
        m_showLimit = false;
    }

    if (!all)
        m_main->CreateShortcuts();
}

void CObject::Simplify()
{
    if (m_brain != nullptr)
        m_brain->StopProgram();
    m_main->SaveOneScript(this);

    RetireComponents();

    m_main->CreateShortcuts();
}

void CObject::FlatParent()
{
    for (int i = 0; i < m_totalPart; ++i)
    {
        ObjectPart& part = m_objectPart[i];
        part.position.x = part.worldMatrix.m[12];
        part.position.y = part.worldMatrix.m[13];
        part.position.z = part.worldMatrix.m[14];

        part.worldMatrix.m[12] = 0.0f;
        part.worldMatrix.m[13] = 0.0f;
        part.worldMatrix.m[14] = 0.0f;
        part.translateMatrix.m[12] = 0.0f;
        part.translateMatrix.m[13] = 0.0f;
        part.translateMatrix.m[14] = 0.0f;

        part.parentPart = -1;
        // Rebuilt at the next update from the baked position: a world matrix left without its
        // translation would put anything placed by it (fragments, sparks) at the origin.
        part.translateDirty = true;
        part.rotateDirty = true;
    }
    m_flat = true;
}
