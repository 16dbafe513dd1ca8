// The scene model: base objects with their tiers, the engine objects that place them, and the
// bookkeeping of boxes, triangle counts and device buffers.
#include "graphics/engine/engine.h"

#include "common/assertion.h"

#include <algorithm>

namespace Gfx
{

namespace
{

//! Every data tier of a base object, in drawing order
template<typename Visit>
void ForEachDataTier(EngineBaseObject& baseObject, Visit visit)
{
    // The tiers are visited in place through references, so a visitor may change a tier's fields.
    // It must not add or remove tiers, because that would invalidate the iterators of these loops.
    for (EngineBaseObjTexTier& texTier : baseObject.texTiers)
        for (EngineBaseObjLODTier& lodTier : texTier.lodTiers)
            for (EngineBaseObjDataTier& dataTier : lodTier.dataTiers)
                visit(dataTier);
}

//! The first free slot of a table, or a new one at its end
template<typename Record>
int TakeFreeSlot(std::vector<Record>& table)
{
    // The search runs from the front, so the lowest free rank is reused first: with slots used,
    // free, used, free the result is 1. The caller must set used itself; until it does, the slot
    // still counts as free.
    auto it = std::find_if(table.begin(), table.end(), [](const Record& record) { return !record.used; });
    // A reused slot goes back to default values before it is handed out. DeleteShadow and
    // DeleteGroundSpot leave most fields as they were, so without this reset a new record would
    // inherit its predecessor's settings.
    if (it != table.end())
    {
        *it = Record();
        return static_cast<int>(it - table.begin());
    }
    // Growing the vector can move its records. Pointers and references into the table, such as
    // those from GetObjectBaseObject or GetObjectShadow, must not be kept across a call that
    // creates a record.
    table.emplace_back();
    return static_cast<int>(table.size()) - 1;
}

} // namespace

// Rank checks -------------------------------------------------------------------------------

void CEngine::CheckObjectRank(int objRank) const
{
    // Only the range is checked, not the used flag, so the rank of a deleted object still passes
    // while its slot exists.
    MORVANE_ASSERT(objRank >= 0 && objRank < static_cast<int>( m_objects.size() ));
}

void CEngine::CheckBaseObjectRank(int baseObjRank) const
{
    MORVANE_ASSERT(baseObjRank >= 0 && baseObjRank < static_cast<int>( m_baseObjects.size() ));
}

// Returns null both for an object without a base object and for one whose base object has been
// deleted. The pointer leads into m_baseObjects and holds only until that table grows or is
// cleared.
EngineBaseObject* CEngine::GetObjectBaseObject(int objRank)
{
    CheckObjectRank(objRank);
    int baseObjRank = m_objects[objRank].baseObjRank;
    if (baseObjRank == -1)
        return nullptr;
    CheckBaseObjectRank(baseObjRank);
    EngineBaseObject& baseObject = m_baseObjects[baseObjRank];
    // DeleteBaseObject does not visit the engine objects that refer to its slot, so an object may
    // still hold the rank of a freed slot. The used flag catches that case here.
    return baseObject.used ? &baseObject : nullptr;
}

// A list takes three vertices per triangle and ignores a remainder, so 7 vertices give 2. In a
// strip each vertex after the second adds a triangle, so 5 vertices give 3.
int CEngine::CountTriangles(EngineTriangleType type, size_t vertexCount)
{
    int count = static_cast<int>(vertexCount);
    if (type == ENGINE_TRIANGLES)
        return count / 3;
    // Without the test, an empty or one-vertex strip would give a negative count and lower the
    // total it is added to.
    return count >= 2 ? count - 2 : 0;
}

PrimitiveType CEngine::TrianglePrimitive(EngineTriangleType type)
{
    return type == ENGINE_TRIANGLES ? PRIMITIVE_TRIANGLES : PRIMITIVE_TRIANGLE_STRIP;
}

// The box only grows from its present extent, so one that starts at zero always contains the
// origin. From there a single vertex (2, -1, 3) gives the corners (0, -1, 0) and (2, 0, 3). An
// empty list leaves the corners alone.
void CEngine::ExtendBBox(EngineBaseObject& baseObject, const std::vector<VertexTex2>& vertices)
{
    for (const VertexTex2& vertex : vertices)
    {
        baseObject.bboxMin.x = std::min(vertex.coord.x, baseObject.bboxMin.x);
        baseObject.bboxMin.y = std::min(vertex.coord.y, baseObject.bboxMin.y);
        baseObject.bboxMin.z = std::min(vertex.coord.z, baseObject.bboxMin.z);
        baseObject.bboxMax.x = std::max(vertex.coord.x, baseObject.bboxMax.x);
        baseObject.bboxMax.y = std::max(vertex.coord.y, baseObject.bboxMax.y);
        baseObject.bboxMax.z = std::max(vertex.coord.z, baseObject.bboxMax.z);
    }
    // The radius is the distance from the local origin to the farther of the two stored corners.
    // Corners (0, -1, 0) and (2, 0, 3) lie 1 and about 3.61 away, so it becomes 3.61.
    baseObject.radius = std::max(baseObject.bboxMin.Length(), baseObject.bboxMax.Length());
}

// Tiers ---------------------------------------------------------------------------------------

EngineBaseObjTexTier& CEngine::AddLevel2(EngineBaseObject& p1, const std::string& tex1Name, const std::string& tex2Name)
{
    // The two names are compared as an ordered pair, so swapping them makes a separate tier. The
    // returned reference is good only until another tier is added to the same list; the same holds
    // for AddLevel3 and AddLevel4.
    for (EngineBaseObjTexTier& texTier : p1.texTiers)
    {
        if (texTier.tex1Name == tex1Name && texTier.tex2Name == tex2Name)
            return texTier;
    }
    p1.texTiers.emplace_back();
    p1.texTiers.back().tex1Name = tex1Name;
    p1.texTiers.back().tex2Name = tex2Name;
    return p1.texTiers.back();
}

EngineBaseObjLODTier& CEngine::AddLevel3(EngineBaseObjTexTier& p2, LODLevel lodLevel)
{
    for (EngineBaseObjLODTier& lodTier : p2.lodTiers)
    {
        if (lodTier.lodLevel == lodLevel)
            return lodTier;
    }
    p2.lodTiers.emplace_back();
    p2.lodTiers.back().lodLevel = lodLevel;
    return p2.lodTiers.back();
}

// Triangles share a data tier, and so one device buffer, only if type, material and state are all
// equal. AddBaseObjQuick can leave several equal tiers in the list, in which case the first one is
// returned.
EngineBaseObjDataTier& CEngine::AddLevel4(EngineBaseObjLODTier& p3, EngineTriangleType type, const Material& material,
                                          int state)
{
    for (EngineBaseObjDataTier& dataTier : p3.dataTiers)
    {
        if (dataTier.type == type && dataTier.material == material && dataTier.state == state)
            return dataTier;
    }
    p3.dataTiers.emplace_back();
    EngineBaseObjDataTier& dataTier = p3.dataTiers.back();
    dataTier.type = type;
    dataTier.material = material;
    dataTier.state = state;
    return dataTier;
}

// Base objects ---------------------------------------------------------------------------------

int CEngine::CreateBaseObject()
{
    int baseObjRank = TakeFreeSlot(m_baseObjects);
    m_baseObjects[baseObjRank].used = true;
    return baseObjRank;
}

// The slot stays in the table, empty, so the ranks of the other base objects do not shift.
// Deleting a base object twice does nothing the second time.
void CEngine::DeleteBaseObject(int baseObjRank)
{
    CheckBaseObjectRank(baseObjRank);
    EngineBaseObject& baseObject = m_baseObjects[baseObjRank];
    if (!baseObject.used)
        return;
    // The buffer ids are stored only in the tiers, so the buffers have to be destroyed before the
    // assignment below throws the tiers away.
    ForEachDataTier(baseObject, [this](EngineBaseObjDataTier& dataTier) {
        m_device->DestroyStaticBuffer(dataTier.staticBufferId);
    });
    baseObject = EngineBaseObject();
}

void CEngine::DeleteAllBaseObjects()
{
    for (EngineBaseObject& baseObject : m_baseObjects)
    {
        if (!baseObject.used)
            continue;
        ForEachDataTier(baseObject, [this](EngineBaseObjDataTier& dataTier) {
            m_device->DestroyStaticBuffer(dataTier.staticBufferId);
        });
    }
    // Unlike DeleteBaseObject, this drops the slots themselves: every earlier rank becomes invalid
    // and numbering starts again at 0.
    m_baseObjects.clear();
}

void CEngine::CopyBaseObject(int sourceBaseObjRank, int destBaseObjRank)
{
    MORVANE_ASSERT(sourceBaseObjRank >= 0 && sourceBaseObjRank < static_cast<int>( m_baseObjects.size() ));
    MORVANE_ASSERT(destBaseObjRank >= 0 && destBaseObjRank < static_cast<int>( m_baseObjects.size() ));

    EngineBaseObject& copy = m_baseObjects[destBaseObjRank];
    // Everything is copied, including the used flag, boxes, triangle count and vertices. An unused
    // source therefore makes the destination unused too.
    copy = m_baseObjects[sourceBaseObjRank];
    if (!copy.used)
        return;
    // The copy draws from its own vertices until its buffers are made: it must never reach
    // (and later destroy) the source's.
    ForEachDataTier(copy, [](EngineBaseObjDataTier& dataTier) { dataTier.staticBufferId = 0; });
}

void CEngine::AddBaseObjTriangles(int baseObjRank, const std::vector<VertexTex2>& vertices,
                                  EngineTriangleType triangleType, const Material& material, int state,
                                  const std::string& tex1Name, const std::string& tex2Name, LODLevel lodLevel,
                                  bool globalUpdate)
{
    CheckBaseObjectRank(baseObjRank);
    EngineBaseObject& baseObject = m_baseObjects[baseObjRank];

    EngineBaseObjTexTier& texTier = AddLevel2(baseObject, tex1Name, tex2Name);
    EngineBaseObjLODTier& lodTier = AddLevel3(texTier, lodLevel);
    EngineBaseObjDataTier& dataTier = AddLevel4(lodTier, triangleType, material, state);

    dataTier.vertices.insert(dataTier.vertices.end(), vertices.begin(), vertices.end());
    // Both flags are needed: UpdateStaticBuffers returns early unless the engine's flag is set,
    // and then uploads only the tiers that carry their own.
    dataTier.updateStaticBuffer = true;
    m_updateStaticBuffers = true;

    // Only the new vertices are passed on, not the whole tier; otherwise the earlier triangles
    // would be counted again.
    AddToGeometry(baseObject, vertices, triangleType, globalUpdate);
}

void CEngine::AddToGeometry(EngineBaseObject& baseObject, const std::vector<VertexTex2>& vertices,
                            EngineTriangleType type, bool globalUpdate)
{
    // A global update leaves the boxes to UpdateGeometry, after many additions.
    if (globalUpdate)
        m_updateGeometry = true;
    else
        ExtendBBox(baseObject, vertices);
    // The count is kept up to date even when the boxes are deferred, because UpdateGeometry
    // rebuilds boxes and radius but does not recount triangles.
    baseObject.totalTriangles += CountTriangles(type, vertices.size());
}

void CEngine::AddBaseObjQuick(int baseObjRank, const EngineBaseObjDataTier& buffer, const std::string& tex1Name,
                              const std::string& tex2Name, LODLevel lodLevel, bool globalUpdate)
{
    CheckBaseObjectRank(baseObjRank);
    EngineBaseObject& baseObject = m_baseObjects[baseObjRank];

    EngineBaseObjTexTier& texTier = AddLevel2(baseObject, tex1Name, tex2Name);
    EngineBaseObjLODTier& lodTier = AddLevel3(texTier, lodLevel);
    // The buffer is added as a tier of its own, without looking for a matching one. The copy keeps
    // the staticBufferId it came with: 0 makes UpdateStaticBuffer create a buffer, while any other
    // value makes it refill that one.
    lodTier.dataTiers.push_back(buffer);
    EngineBaseObjDataTier& dataTier = lodTier.dataTiers.back();

    // The upload happens at once instead of waiting for UpdateStaticBuffers, so the device must be
    // ready when this is called.
    UpdateStaticBuffer(dataTier);
    AddToGeometry(baseObject, dataTier.vertices, dataTier.type, globalUpdate);
}

void CEngine::UpdateGeometry()
{
    if (!m_updateGeometry)
        return;
    for (EngineBaseObject& baseObject : m_baseObjects)
    {
        if (!baseObject.used)
            continue;
        // The box is rebuilt from zero because ExtendBBox can only enlarge it. A base object
        // without tiers ends with a zero box and radius.
        baseObject.bboxMin.LoadZero();
        baseObject.bboxMax.LoadZero();
        baseObject.radius = 0.0f;
        ForEachDataTier(baseObject, [&baseObject](EngineBaseObjDataTier& dataTier) {
            ExtendBBox(baseObject, dataTier.vertices);
        });
    }
    m_updateGeometry = false;
}

void CEngine::UpdateStaticBuffer(EngineBaseObjDataTier& dataTier)
{
    PrimitiveType type = TrianglePrimitive(dataTier.type);
    int count = static_cast<int>(dataTier.vertices.size());
    // An id of 0 means that no buffer has been made yet. Later uploads keep the same id and
    // replace the contents with the tier's full vertex list.
    if (dataTier.staticBufferId == 0)
        dataTier.staticBufferId = m_device->CreateStaticBuffer(type, dataTier.vertices.data(), count);
    else
        m_device->UpdateStaticBuffer(dataTier.staticBufferId, type, dataTier.vertices.data(), count);
    dataTier.updateStaticBuffer = false;
}

void CEngine::UpdateStaticBuffers()
{
    if (!m_updateStaticBuffers)
        return;
    m_updateStaticBuffers = false;
    for (EngineBaseObject& baseObject : m_baseObjects)
    {
        if (!baseObject.used)
            continue;
        ForEachDataTier(baseObject, [this](EngineBaseObjDataTier& dataTier) {
            if (dataTier.updateStaticBuffer)
                UpdateStaticBuffer(dataTier);
        });
    }
}

void CEngine::Update()
{
    // Distances are recomputed on every call, since the eye and the transforms set no flag when
    // they change. The two calls after it return at once unless additions have marked work for
    // them.
    ComputeDistance();
    UpdateGeometry();
    UpdateStaticBuffers();
}

// Engine objects ---------------------------------------------------------------------------------

int CEngine::CreateObject()
{
    int objRank = TakeFreeSlot(m_objects);
    m_objects[objRank].used = true;
    return objRank;
}

void CEngine::DeleteObject(int objRank)
{
    CheckObjectRank(objRank);
    // The shadow must go first: resetting the object erases its shadowRank, which would leave a
    // shadow marked as used with no object leading to it. The base object is kept, as other
    // objects may share it.
    DeleteShadow(objRank);
    m_objects[objRank] = EngineObject();
}

void CEngine::DeleteAllObjects()
{
    // Shadows and ground spots are emptied together with the objects, so all their ranks become
    // invalid. Base objects and their buffers stay.
    m_shadows.clear();
    DeleteAllGroundSpots();
    m_objects.clear();
}

void CEngine::SetObjectBaseRank(int objRank, int baseObjRank)
{
    CheckObjectRank(objRank);
    // The rank is stored unchecked and tested when it is used; -1 detaches the object from its
    // base object.
    m_objects[objRank].baseObjRank = baseObjRank;
}

int CEngine::GetObjectBaseRank(int objRank)
{
    CheckObjectRank(objRank);
    return m_objects[objRank].baseObjRank;
}

void CEngine::SetObjectType(int objRank, EngineObjectType type)
{
    CheckObjectRank(objRank);
    m_objects[objRank].type = type;
}

EngineObjectType CEngine::GetObjectType(int objRank)
{
    CheckObjectRank(objRank);
    return m_objects[objRank].type;
}

void CEngine::SetObjectTransform(int objRank, const Math::Matrix& transform)
{
    CheckObjectRank(objRank);
    m_objects[objRank].transform = transform;
}

void CEngine::GetObjectTransform(int objRank, Math::Matrix& transform)
{
    CheckObjectRank(objRank);
    transform = m_objects[objRank].transform;
}

void CEngine::SetObjectDrawWorld(int objRank, bool draw)
{
    CheckObjectRank(objRank);
    m_objects[objRank].drawWorld = draw;
}

void CEngine::SetObjectDrawFront(int objRank, bool draw)
{
    CheckObjectRank(objRank);
    m_objects[objRank].drawFront = draw;
}

void CEngine::SetObjectTransparency(int objRank, float value)
{
    CheckObjectRank(objRank);
    m_objects[objRank].transparency = value;
}

// Without a base object min and max are left untouched, so the caller should give them values
// beforehand. After additions with globalUpdate the box is out of date until UpdateGeometry has
// run.
void CEngine::GetObjectBBox(int objRank, Math::Vector& min, Math::Vector& max)
{
    CheckObjectRank(objRank);
    int baseObjRank = m_objects[objRank].baseObjRank;
    if (baseObjRank == -1)
        return;
    CheckBaseObjectRank(baseObjRank);
    min = m_baseObjects[baseObjRank].bboxMin;
    max = m_baseObjects[baseObjRank].bboxMax;
}

int CEngine::GetObjectTotalTriangles(int objRank)
{
    CheckObjectRank(objRank);
    int baseObjRank = m_objects[objRank].baseObjRank;
    if (baseObjRank == -1)
        return 0;
    CheckBaseObjectRank(baseObjRank);
    return m_baseObjects[baseObjRank].totalTriangles;
}

void CEngine::ComputeDistance()
{
    for (EngineObject& object : m_objects)
    {
        if (!object.used)
            continue;
        // Elements 12 to 14 hold the translation of the matrix. With the eye at the origin and a
        // translation of (3, 4, 0), the distance is 5.
        Math::Vector position(object.transform.m[12], object.transform.m[13], object.transform.m[14]);
        object.distance = (m_eyePt - position).Length();
    }
}

// Shadows ---------------------------------------------------------------------------------------

EngineShadow* CEngine::GetObjectShadow(int objRank)
{
    CheckObjectRank(objRank);
    int shadowRank = m_objects[objRank].shadowRank;
    if (shadowRank == -1)
        return nullptr;
    MORVANE_ASSERT(shadowRank >= 0 && shadowRank < static_cast<int>( m_shadows.size() ));
    return &m_shadows[shadowRank];
}

void CEngine::CreateShadow(int objRank)
{
    // An object has at most one shadow: a second call keeps the existing one and its settings.
    if (GetObjectShadow(objRank) != nullptr)
        return;
    int shadowRank = TakeFreeSlot(m_shadows);
    EngineShadow& shadow = m_shadows[shadowRank];
    shadow.used = true;
    // The link runs both ways, objRank here and shadowRank in the object; DeleteShadow clears both
    // ends.
    shadow.objRank = objRank;
    shadow.height = 0.0f;
    m_objects[objRank].shadowRank = shadowRank;
}

void CEngine::DeleteShadow(int objRank)
{
    EngineShadow* shadow = GetObjectShadow(objRank);
    if (shadow == nullptr)
        return;
    shadow->used = false;
    shadow->objRank = -1;
    m_objects[objRank].shadowRank = -1;
}

void CEngine::SetObjectShadowHide(int objRank, bool hide)
{
    // Without a shadow the call is silently ignored, as in the other shadow setters, so callers
    // need not check first.
    if (EngineShadow* shadow = GetObjectShadow(objRank))
        shadow->hide = hide;
}

void CEngine::SetObjectShadowType(int objRank, EngineShadowType type)
{
    if (EngineShadow* shadow = GetObjectShadow(objRank))
        shadow->type = type;
}

void CEngine::SetObjectShadowPos(int objRank, const Math::Vector& pos)
{
    if (EngineShadow* shadow = GetObjectShadow(objRank))
        shadow->pos = pos;
}

void CEngine::SetObjectShadowNormal(int objRank, const Math::Vector& normal)
{
    if (EngineShadow* shadow = GetObjectShadow(objRank))
        shadow->normal = normal;
}

void CEngine::SetObjectShadowAngle(int objRank, float angle)
{
    if (EngineShadow* shadow = GetObjectShadow(objRank))
        shadow->angle = angle;
}

void CEngine::SetObjectShadowRadius(int objRank, float radius)
{
    if (EngineShadow* shadow = GetObjectShadow(objRank))
        shadow->radius = radius;
}

void CEngine::SetObjectShadowIntensity(int objRank, float intensity)
{
    if (EngineShadow* shadow = GetObjectShadow(objRank))
        shadow->intensity = intensity;
}

void CEngine::SetObjectShadowHeight(int objRank, float height)
{
    if (EngineShadow* shadow = GetObjectShadow(objRank))
        shadow->height = height;
}

float CEngine::GetObjectShadowRadius(int objRank)
{
    EngineShadow* shadow = GetObjectShadow(objRank);
    return shadow == nullptr ? 0.0f : shadow->radius;
}

// The caller gets a copy, so changing it does not affect the stored shadow. When the result is
// false, the argument is left as it was.
bool CEngine::GetObjectShadowRecord(int objRank, EngineShadow& shadow)
{
    EngineShadow* found = GetObjectShadow(objRank);
    if (found == nullptr)
        return false;
    shadow = *found;
    return true;
}

// Ground spots and the ground mark -------------------------------------------------------------

void CEngine::CheckGroundSpotRank(int rank) const
{
    MORVANE_ASSERT(rank >= 0 && rank < static_cast<int>( m_groundSpots.size() ));
}

int CEngine::CreateGroundSpot()
{
    int rank = TakeFreeSlot(m_groundSpots);
    m_groundSpots[rank].used = true;
    m_groundSpots[rank].smooth = 1.0f;
    return rank;
}

void CEngine::DeleteGroundSpot(int rank)
{
    CheckGroundSpotRank(rank);
    // The slot is only marked free, keeping other ranks valid; TakeFreeSlot resets the remaining
    // fields on reuse.
    m_groundSpots[rank].used = false;
    m_groundSpots[rank].pos = Math::Vector(0.0f, 0.0f, 0.0f);
}

void CEngine::SetObjectGroundSpotPos(int rank, const Math::Vector& pos)
{
    CheckGroundSpotRank(rank);
    m_groundSpots[rank].pos = pos;
}

void CEngine::SetObjectGroundSpotRadius(int rank, float radius)
{
    CheckGroundSpotRank(rank);
    m_groundSpots[rank].radius = radius;
}

void CEngine::SetObjectGroundSpotColor(int rank, const Color& color)
{
    CheckGroundSpotRank(rank);
    m_groundSpots[rank].color = color;
}

void CEngine::SetObjectGroundSpotMinMax(int rank, float min, float max)
{
    CheckGroundSpotRank(rank);
    m_groundSpots[rank].min = min;
    m_groundSpots[rank].max = max;
}

void CEngine::SetObjectGroundSpotSmooth(int rank, float smooth)
{
    CheckGroundSpotRank(rank);
    m_groundSpots[rank].smooth = smooth;
}

namespace
{

//! No mark, but what the textures show of the old one: the next texture update takes it off
//! the ground. Zeroed too, it would stay painted wherever the next mark does not reach.
EngineGroundMark NoMarkPaintedAs(const EngineGroundMark& old)
{
    EngineGroundMark mark;
    mark.drawPos = old.drawPos;
    mark.drawRadius = old.drawRadius;
    mark.drawIntensity = old.drawIntensity;
    return mark;
}

} // namespace

void CEngine::CreateGroundMark(Math::Vector pos, float radius, float delay1, float delay2, float delay3, int dx,
                               int dy, char* table)
{
    // This comes before the new values because it replaces the whole record, keeping only the
    // drawn position, radius and intensity.
    m_groundMark = NoMarkPaintedAs(m_groundMark);
    m_groundMark.draw = true;
    m_groundMark.phase = 1;
    m_groundMark.delay[0] = delay1;
    m_groundMark.delay[1] = delay2;
    m_groundMark.delay[2] = delay3;
    m_groundMark.pos = pos;
    m_groundMark.radius = radius;
    m_groundMark.dx = dx;
    m_groundMark.dy = dy;
    m_groundMark.table = table;
}

// There is a single ground mark, so the rank is ignored.
void CEngine::DeleteGroundMark(int /* rank */)
{
    m_groundMark = NoMarkPaintedAs(m_groundMark);
}

} // namespace Gfx
