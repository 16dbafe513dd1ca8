// The game object's part tree: parts, their local values and matrices, the offsets of part 0,
// the carrier link and the shape record.
#include "object/object.h"

#include "common/assertion.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "math/geometry.h"
#include "level/robotmain.h"
#include "physics/physics.h"

namespace
{

//! Part indices are constants of the builders and motions
void CheckPart(int part)
{
    MORVANE_ASSERT(part >= 0 && part < OBJECT_MAX_PARTS);
}

bool IsUnitZoom(const Math::Vector& zoom)
{
    // The exact comparison is enough: a zoom even slightly off 1 just takes the path with a scale
    // matrix.
    return zoom.x == 1.0f && zoom.y == 1.0f && zoom.z == 1.0f;
}

//! Levels below part 0 that the whole-object update follows
const int MAX_PART_DEPTH = 4;

} // namespace

// Takes the lowest free slot, so the index of a deleted part is handed out again. Returns -1 when
// all slots are in use.
int CObject::CreatePart()
{
    for (int i = 0; i < OBJECT_MAX_PARTS; ++i)
    {
        if (!m_objectPart[i].used)
        {
            InitPart(i);
            UpdateTotalPart();
            return i;
        }
    }
    return -1;
}

// The fresh record wipes whatever an earlier part left in the slot. It releases nothing in the
// engine; DeletePart does that.
void CObject::InitPart(int part)
{
    CheckPart(part);
    m_objectPart[part] = ObjectPart();
    m_objectPart[part].used = true;
}

// The total is the highest used index plus one, not a count: parts 0, 1 and 4 give 5. Loops up to
// it must therefore still test the used flag.
void CObject::UpdateTotalPart()
{
    m_totalPart = 0;
    for (int i = 0; i < OBJECT_MAX_PARTS; ++i)
    {
        if (m_objectPart[i].used)
            m_totalPart = i + 1;
    }
}

int CObject::GetTotalPart()
{
    return m_totalPart;
}

// Naming an unused slot brings it into use, so a builder can choose its own part indices instead
// of calling CreatePart.
void CObject::SetObjectRank(int part, int objRank)
{
    CheckPart(part);
    if (!m_objectPart[part].used)
    {
        InitPart(part);
        UpdateTotalPart();
    }
    m_objectPart[part].objectRank = objRank;
}

int CObject::GetObjectRank(int part)
{
    CheckPart(part);
    return m_objectPart[part].used ? m_objectPart[part].objectRank : -1;
}

// A parent of -1 makes the part's own transform its world matrix. Unless the object is flat, the
// update walks down from part 0, so a part must be linked to it, directly or through others, to be
// updated. The link alone marks nothing dirty.
void CObject::SetObjectParent(int part, int parent)
{
    CheckPart(part);
    m_objectPart[part].parentPart = parent;
}

// Finds the direct child number k, counted from 0 in index order, or -1 past the last one. If
// parts 1, 3 and 5 hang on part 0, k = 1 gives 3.
int CObject::SearchDescendant(int parent, int k)
{
    for (int i = 0; i < m_totalPart; ++i)
    {
        if (!m_objectPart[i].used || m_objectPart[i].parentPart != parent)
            continue;
        if (k-- == 0)
            return i;
    }
    return -1;
}

// Releases the particle and the engine object along with the slot. Children keep their parent
// index, so the walk from part 0 no longer reaches them, and a new part in this slot would inherit
// them once linked.
void CObject::DeletePart(int part)
{
    CheckPart(part);
    ObjectPart& p = m_objectPart[part];
    if (!p.used)
        return;
    if (p.masterParticle != -1)
    {
        m_particle->DeleteParticle(p.masterParticle);
        p.masterParticle = -1;
    }
    p.used = false;
    if (p.objectRank != -1)
        m_engine->DeleteObject(p.objectRank);
    UpdateTotalPart();
}

void CObject::SetMasterParticle(int part, int particle)
{
    CheckPart(part);
    m_objectPart[part].masterParticle = particle;
    // PartiFrame does nothing until this flag is set. Passing -1 need not clear it, because
    // PartiFrame works it out again on its next pass.
    if (particle != -1)
        m_thrownParts = true;
}

int CObject::GetMasterParticle(int part)
{
    CheckPart(part);
    return m_objectPart[part].masterParticle;
}

// Position, angles and zoom -------------------------------------------------------------------

void CObject::UpdatePartZeroFollowers(const Math::Vector& pos)
{
    int rank = m_objectPart[0].objectRank;
    if (rank != -1)
    {
        // The shadow gets its own copy, dropped to the terrain, so it stays on the ground while
        // the object is above it.
        Math::Vector ground = pos;
        m_terrain->AdjustToFloor(ground, true, false);
        m_engine->SetObjectShadowPos(rank, ground);

        // Only flying physics reports a height; for other objects the shadow is treated as
        // touching the ground.
        float height = 0.0f;
        if (m_physics != nullptr && m_physics->GetType() == PHYSICS_TYPE_FLYING)
            height = pos.y - ground.y;
        m_engine->SetObjectShadowHeight(rank, height);

        // The ground under the shadow, weighted toward its centre: 3 at the centre, 2 at each
        // inner corner, 1 at each outer corner.
        float radius = m_engine->GetObjectShadowRadius(rank);
        Math::Vector sum;
        auto sample = [&](float dx, float dz, float weight) {
            Math::Vector normal;
            m_terrain->GetNormal(normal, Math::Vector(pos.x + dx, pos.y, pos.z + dz));
            sum += normal * weight;
        };
        sample(0.0f, 0.0f, 3.0f);
        float inner = radius * 0.6f;
        for (float dx : { -inner, inner })
            for (float dz : { -inner, inner })
                sample(dx, dz, 2.0f);
        for (float dx : { -radius, radius })
            for (float dz : { -radius, radius })
                sample(dx, dz, 1.0f);
        // 15 is the sum of the weights: 3 + 4 * 2 + 4 * 1. On level ground the nine normals (0, 1,
        // 0) add up to (0, 15, 0), which gives back (0, 1, 0).
        m_engine->SetObjectShadowNormal(rank, sum / 15.0f);
    }

    // The lights are kept at a fixed height above the object and are moved even when part 0 has no
    // engine object; -1 means there is no such light.
    if (m_shadowLight != -1)
        m_lightMan->SetLightPos(m_shadowLight, Math::Vector(pos.x, pos.y + m_shadowHeight, pos.z));
    if (m_effectLight != -1)
        m_lightMan->SetLightPos(m_effectLight, Math::Vector(pos.x, pos.y + m_effectHeight, pos.z));

    if (m_showLimit)
        m_main->AdjustShowLimit(0, pos);
}

void CObject::SetPosition(int part, const Math::Vector& pos)
{
    CheckPart(part);
    m_objectPart[part].position = pos;
    // Only marks the part: its matrices are rebuilt by the next UpdateTransformObject, so several
    // changes in one frame cost one rebuild.
    m_objectPart[part].translateDirty = true;

    if (part == 0 && !m_flat)
        UpdatePartZeroFollowers(pos);
}

Math::Vector CObject::GetPosition(int part)
{
    CheckPart(part);
    return m_objectPart[part].position;
}

void CObject::SetAngle(int part, const Math::Vector& angle)
{
    CheckPart(part);
    m_objectPart[part].angle = angle;
    m_objectPart[part].rotateDirty = true;
    // The shadow follows the yaw alone, which is why SetAngleX and SetAngleZ have nothing to pass
    // on.
    if (part == 0 && !m_flat && m_objectPart[0].objectRank != -1)
        m_engine->SetObjectShadowAngle(m_objectPart[0].objectRank, angle.y);
}

Math::Vector CObject::GetAngle(int part)
{
    CheckPart(part);
    return m_objectPart[part].angle;
}

void CObject::SetAngleX(int part, float angle)
{
    CheckPart(part);
    m_objectPart[part].angle.x = angle;
    m_objectPart[part].rotateDirty = true;
}

void CObject::SetAngleY(int part, float angle)
{
    CheckPart(part);
    m_objectPart[part].angle.y = angle;
    m_objectPart[part].rotateDirty = true;
    if (part == 0 && !m_flat && m_objectPart[0].objectRank != -1)
        m_engine->SetObjectShadowAngle(m_objectPart[0].objectRank, angle);
}

void CObject::SetAngleZ(int part, float angle)
{
    CheckPart(part);
    m_objectPart[part].angle.z = angle;
    m_objectPart[part].rotateDirty = true;
}

float CObject::GetAngleX(int part)
{
    CheckPart(part);
    return m_objectPart[part].angle.x;
}

float CObject::GetAngleY(int part)
{
    CheckPart(part);
    return m_objectPart[part].angle.y;
}

float CObject::GetAngleZ(int part)
{
    CheckPart(part);
    return m_objectPart[part].angle.z;
}

void CObject::SetZoom(int part, float zoom)
{
    SetZoom(part, Math::Vector(zoom, zoom, zoom));
}

void CObject::SetZoom(int part, Math::Vector zoom)
{
    CheckPart(part);
    m_objectPart[part].zoom = zoom;
    // Zoom has no dirty flag of its own. Either flag makes the update rebuild the combined
    // transform, which is where the scale goes in.
    m_objectPart[part].translateDirty = true;
    m_objectPart[part].scaled = !IsUnitZoom(zoom);
}

Math::Vector CObject::GetZoom(int part)
{
    CheckPart(part);
    return m_objectPart[part].zoom;
}

void CObject::SetZoomX(int part, float zoom)
{
    CheckPart(part);
    // Going through SetZoom keeps the dirty and scaled flags in step with the new value.
    Math::Vector value = m_objectPart[part].zoom;
    value.x = zoom;
    SetZoom(part, value);
}

void CObject::SetZoomY(int part, float zoom)
{
    CheckPart(part);
    Math::Vector value = m_objectPart[part].zoom;
    value.y = zoom;
    SetZoom(part, value);
}

void CObject::SetZoomZ(int part, float zoom)
{
    CheckPart(part);
    Math::Vector value = m_objectPart[part].zoom;
    value.z = zoom;
    SetZoom(part, value);
}

float CObject::GetZoomX(int part)
{
    CheckPart(part);
    return m_objectPart[part].zoom.x;
}

float CObject::GetZoomY(int part)
{
    CheckPart(part);
    return m_objectPart[part].zoom.y;
}

float CObject::GetZoomZ(int part)
{
    CheckPart(part);
    return m_objectPart[part].zoom.z;
}

// Matrices -------------------------------------------------------------------------------------

Math::Matrix* CObject::GetTranslateMatrix(int part)
{
    CheckPart(part);
    return &m_objectPart[part].translateMatrix;
}

Math::Matrix* CObject::GetRotateMatrix(int part)
{
    CheckPart(part);
    return &m_objectPart[part].rotateMatrix;
}

Math::Matrix* CObject::GetTransformMatrix(int part)
{
    CheckPart(part);
    return &m_objectPart[part].transformMatrix;
}

// Brings the whole object up to date first if part 0 has moved. Changes to other parts alone do
// not trigger this and show after the next update. The pointer leads into the part's own record,
// so its contents change with later updates.
Math::Matrix* CObject::GetWorldMatrix(int part)
{
    CheckPart(part);
    if (m_objectPart[0].translateDirty || m_objectPart[0].rotateDirty)
        UpdateTransformObject();
    return &m_objectPart[part].worldMatrix;
}

// Rebuilds one part and returns whether its world matrix changed, which the caller hands on to the
// children. A parent has to be done before its children, since its world matrix is read here.
bool CObject::UpdateTransformObject(int part, bool parentChanged)
{
    ObjectPart& p = m_objectPart[part];

    // A carried object follows its carrier, which may have moved without telling it.
    if (m_truck != nullptr)
    {
        p.translateDirty = true;
        p.rotateDirty = true;
    }
    if (!parentChanged && !p.translateDirty && !p.rotateDirty)
        return false;

    Math::Vector position = p.position;
    Math::Vector angle = p.angle;
    if (part == 0)
    {
        // The offsets go into local copies. Added to the stored position and angle, they would
        // pile up from one update to the next.
        position += m_linVibration;
        angle += m_cirVibration + m_inclinaison;
    }

    // When only the parent moved, the part's own matrices are still valid and just the world
    // product below is redone.
    bool rebuilt = false;
    if (p.translateDirty)
    {
        Math::LoadTranslationMatrix(p.translateMatrix, position);
        rebuilt = true;
    }
    if (p.rotateDirty)
    {
        // The X rotation applies first, then Z, then Y.
        Math::Matrix rx, ry, rz;
        Math::LoadRotationXMatrix(rx, angle.x);
        Math::LoadRotationYMatrix(ry, angle.y);
        Math::LoadRotationZMatrix(rz, angle.z);
        p.rotateMatrix = ry * rz * rx;
        rebuilt = true;
    }
    if (rebuilt)
    {
        p.transformMatrix = p.translateMatrix * p.rotateMatrix;
        if (p.scaled)
        {
            Math::Matrix scale;
            Math::LoadScaleMatrix(scale, p.zoom);
            // The scale stands on the right, so it acts on the shape before rotation and
            // translation. Children inherit it through the world matrix: with zoom 2 here, a child
            // placed at x = 1 lies 2 units away.
            p.transformMatrix = p.transformMatrix * scale;
        }
    }

    if (part == 0 && m_truck != nullptr)
    {
        // While carried, the object's position and angles count from the linked part of the
        // carrier. Asking through GetWorldMatrix lets a carrier with a moved part 0 refresh itself
        // first.
        Math::Matrix* carrier = m_truck->GetWorldMatrix(m_truckLink);
        p.worldMatrix = *carrier * p.transformMatrix;
    }
    else if (p.parentPart == -1)
    {
        p.worldMatrix = p.transformMatrix;
    }
    else
    {
        p.worldMatrix = m_objectPart[p.parentPart].worldMatrix * p.transformMatrix;
    }

    if (p.objectRank != -1)
        m_engine->SetObjectTransform(p.objectRank, p.worldMatrix);
    // Cleared only now, after both flags have been used; a set flag means that the world matrix is
    // out of date.
    p.translateDirty = false;
    p.rotateDirty = false;
    return true;
}

bool CObject::UpdateTransformObject()
{
    // Parts of a flat object are updated one by one in index order, and a change in one is not
    // passed on to the others.
    if (m_flat)
    {
        for (int i = 0; i < m_totalPart; ++i)
        {
            if (m_objectPart[i].used)
                UpdateTransformObject(i, false);
        }
        return true;
    }

    // Part 0, then each child followed by its own children, depth first in index order.
    struct Walk
    {
        CObject* object;
        void Children(int parent, bool parentChanged, int depth)
        {
            // The first call has depth 1, the direct children of part 0, so levels 1 to 4 are
            // updated and a fifth level is not.
            if (depth > MAX_PART_DEPTH)
                return;
            for (int k = 0;; ++k)
            {
                int child = object->SearchDescendant(parent, k);
                if (child == -1)
                    break;
                // True if the child or anything above it changed, so a moved arm carries its hand
                // along while untouched branches are skipped.
                bool changed = object->UpdateTransformObject(child, parentChanged);
                Children(child, changed, depth + 1);
            }
        }
    };
    if (!m_objectPart[0].used)
        return true;
    bool changed = UpdateTransformObject(0, false);
    Walk{ this }.Children(0, changed, 1);
    return true;
}

// Offsets of part 0 ----------------------------------------------------------------------------

void CObject::SetLinVibration(Math::Vector dir)
{
    // An unchanged value leaves part 0 clean, so setting the same offset every frame does not
    // force the whole tree to be rebuilt.
    if (dir.x != m_linVibration.x || dir.y != m_linVibration.y || dir.z != m_linVibration.z)
    {
        m_linVibration = dir;
        m_objectPart[0].translateDirty = true;
    }
}

Math::Vector CObject::GetLinVibration()
{
    return m_linVibration;
}

void CObject::SetCirVibration(Math::Vector dir)
{
    if (dir.x != m_cirVibration.x || dir.y != m_cirVibration.y || dir.z != m_cirVibration.z)
    {
        m_cirVibration = dir;
        m_objectPart[0].rotateDirty = true;
    }
}

Math::Vector CObject::GetCirVibration()
{
    return m_cirVibration;
}

void CObject::SetInclinaison(Math::Vector dir)
{
    // Kept apart from the circular vibration so that either can change without disturbing the
    // other. The update adds both to the angle: 0.1 with vibration 0.02 and inclination 0.05 turns
    // part 0 by 0.17.
    if (dir.x != m_inclinaison.x || dir.y != m_inclinaison.y || dir.z != m_inclinaison.z)
    {
        m_inclinaison = dir;
        m_objectPart[0].rotateDirty = true;
    }
}

Math::Vector CObject::GetInclinaison()
{
    return m_inclinaison;
}

// Carrier link and shape -----------------------------------------------------------------------

void CObject::SetTruck(CObject* truck)
{
    // Only the pointer is kept, and each update follows it, so it must be set to null before the
    // carrier is destroyed. The position is not converted here; the caller sets one that suits the
    // new frame.
    m_truck = truck;
    // The shadow is hidden while the object is carried and comes back when the link is cleared.
    if (m_objectPart[0].used && m_objectPart[0].objectRank != -1)
        m_engine->SetObjectShadowHide(m_objectPart[0].objectRank, truck != nullptr);
}

CObject* CObject::GetTruck()
{
    return m_truck;
}

void CObject::SetTruckPart(int part)
{
    // An index into the carrier's parts, not into this object's own.
    m_truckLink = part;
}

int CObject::GetTruckPart()
{
    return m_truckLink;
}

void CObject::SetCharacter(Character* character)
{
    // The record is copied, so the caller keeps its own; the pointer must not be null.
    m_character = *character;
}

Character* CObject::GetCharacter(Character* character)
{
    *character = m_character;
    return character;
}

Character* CObject::GetCharacter()
{
    // Gives access to the live record, unlike the overload that fills a copy: a new ground height
    // written here counts at the next SetFloorHeight.
    return &m_character;
}
