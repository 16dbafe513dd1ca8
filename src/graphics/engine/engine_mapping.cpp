// Texture re-mapping of object parts (tracks, gauges) and triangles taken out for fragments.
#include "graphics/engine/engine.h"

#include <algorithm>
#include <cmath>

namespace Gfx
{

namespace
{

//! The marker bits a triangle search ignores: the model loader adds them for dirt textures
const int SECOND_TEXTURE_BITS = ENGINE_STATE_SECOND_MODULATE | ENGINE_STATE_SECOND_ADD;
//! Vertices of one track segment: two triangles
const int TRACK_SEGMENT_VERTICES = 6;
//! A vertex shares a corner of the next segment when it lies this close in x and y
const float TRACK_SHARED_TOLERANCE = 1e-6f;
//! A vertex belongs to the reference edge of its segment when it lies this close
const float TRACK_EDGE_TOLERANCE = 0.0001f;

// Compares each axis on its own and ignores z, so the corners on both sides of a track, which
// differ only in z, count as one point.
bool SameXY(const Math::Vector& a, float x, float y, float tolerance)
{
    return std::fabs(a.x - x) <= tolerance && std::fabs(a.y - y) <= tolerance;
}

} // namespace

// Returns the first tier that matches, as a pointer into the base object's own vectors. A caller
// that edits it changes every object with the same baseObjRank, and the pointer lasts only as long
// as those vectors aren't resized. Null means no match or no base object.
EngineBaseObjDataTier* CEngine::FindTriangles(int objRank, const Material& material, int state,
                                              const std::string& tex1Name, const std::string& /* tex2Name */,
                                              int lodLevelMask)
{
    CheckObjectRank(objRank);
    int baseObjRank = m_objects[objRank].baseObjRank;
    if (baseObjRank == -1)
        return nullptr;
    CheckBaseObjectRank(baseObjRank);

    // The second texture is not compared: dirt textures change it per object.
    for (EngineBaseObjTexTier& texTier : m_baseObjects[baseObjRank].texTiers)
    {
        if (texTier.tex1Name != tex1Name)
            continue;
        for (EngineBaseObjLODTier& lodTier : texTier.lodTiers)
        {
            // The mask selects detail levels by shared bits, so a tier passes when it has at least
            // one bit in common with it.
            if ((lodTier.lodLevel & lodLevelMask) == 0)
                continue;
            for (EngineBaseObjDataTier& dataTier : lodTier.dataTiers)
            {
                // Only the tier's state is stripped of the marker bits. The caller has to pass a
                // state without them, or nothing matches.
                if ((dataTier.state & ~SECOND_TEXTURE_BITS) == state && dataTier.material == material)
                    return &dataTier;
            }
        }
    }
    return nullptr;
}

int CEngine::GetPartialTriangles(int objRank, int lodLevelMask, float percent, int maxCount,
                                 std::vector<EngineTriangle>& triangles)
{
    CheckObjectRank(objRank);
    int baseObjRank = m_objects[objRank].baseObjRank;
    if (baseObjRank == -1)
        return 0;
    CheckBaseObjectRank(baseObjRank);
    EngineBaseObject& baseObject = m_baseObjects[baseObjRank];

    float total = static_cast<float>(baseObject.totalTriangles);
    int wanted = static_cast<int>(total * percent);
    // Clamped at zero because a negative count cast to size_t would ask for a huge reserve.
    triangles.reserve(triangles.size() + static_cast<size_t>(std::max(0, std::min(maxCount, wanted))));

    int count = 0;
    for (EngineBaseObjTexTier& texTier : baseObject.texTiers)
    {
        for (EngineBaseObjLODTier& lodTier : texTier.lodTiers)
        {
            if ((lodTier.lodLevel & lodLevelMask) == 0)
                continue;
            for (EngineBaseObjDataTier& dataTier : lodTier.dataTiers)
            {
                int vertexCount = static_cast<int>(dataTier.vertices.size());
                bool strip = dataTier.type == ENGINE_SURFACE;
                // A strip forms a triangle from every three neighbouring vertices, a list from
                // each separate three: six vertices give four triangles in a strip and two in a
                // list.
                int step = strip ? 1 : 3;
                for (int i = 0; i + 2 < vertexCount; i += step)
                {
                    // The share is tested before each triangle is added, so it rounds up: 0.25 of
                    // 10 triangles gives 3, as 2 / 10 is still below it. The break leaves only
                    // this loop, but count never falls, so later tiers stop at their first
                    // triangle.
                    if (static_cast<float>(count) / total >= percent || count >= maxCount)
                        break;
                    EngineTriangle triangle;
                    for (int corner = 0; corner < 3; ++corner)
                        triangle.triangle[corner] = dataTier.vertices[i + corner];
                    triangle.material = dataTier.material;
                    triangle.state = dataTier.state;
                    triangle.tex1Name = texTier.tex1Name;
                    triangle.tex2Name = texTier.tex2Name;
                    triangles.push_back(triangle);
                    ++count;
                }
            }
        }
    }
    return count;
}

// Projects the vertex positions onto the texture as scale times coordinate plus offset: with au
// 0.5 and bu 0.25, a coordinate of 2 gives 1.25.
void CEngine::ChangeTextureMapping(int objRank, const Material& mat, int state, const std::string& tex1Name,
                                   const std::string& tex2Name, int lodLevelMask, EngineTextureMapping mode, float au,
                                   float bu, float av, float bv)
{
    EngineBaseObjDataTier* dataTier = FindTriangles(objRank, mat, state, tex1Name, tex2Name, lodLevelMask);
    if (dataTier == nullptr)
        return;

    for (VertexTex2& vertex : dataTier->vertices)
    {
        const Math::Vector& c = vertex.coord;
        Math::Point& uv = vertex.texCoord;
        switch (mode)
        {
            case ENGINE_TEX_MAPPING_ZY: uv = Math::Point(c.z * au + bu, c.y * av + bv); break;
            case ENGINE_TEX_MAPPING_XZ: uv = Math::Point(c.x * au + bu, c.z * av + bv); break;
            case ENGINE_TEX_MAPPING_XY: uv = Math::Point(c.x * au + bu, c.y * av + bv); break;
            // The single-axis modes leave the other texture coordinate as it was, and all take au
            // and bu, even the one that sets v.
            case ENGINE_TEX_MAPPING_U_X: uv.x = c.x * au + bu; break;
            case ENGINE_TEX_MAPPING_V_Y: uv.y = c.y * au + bu; break;
            case ENGINE_TEX_MAPPING_U_Z: uv.x = c.z * au + bu; break;
            default: break;
        }
    }
    UpdateStaticBuffer(*dataTier);
}

// Scrolls a track by rewriting u from the distance run along its segments; v stays. The vertices
// must be in chain order, six per segment, because each segment is split at the edge it shares
// with the next.
void CEngine::TrackTextureMapping(int objRank, const Material& mat, int state, const std::string& tex1Name,
                                  const std::string& tex2Name, int lodLevelMask, EngineTextureMapping /* mode */,
                                  float pos, float factor, float tl, float ts, float tt)
{
    EngineBaseObjDataTier* dataTier = FindTriangles(objRank, mat, state, tex1Name, tex2Name, lodLevelMask);
    if (dataTier == nullptr)
        return;

    std::vector<VertexTex2>& vertices = dataTier->vertices;
    int vertexCount = static_cast<int>(vertices.size());
    // The search for the reference point reads the second segment, so two whole segments are the
    // least that can be handled.
    if (vertexCount < 2 * TRACK_SEGMENT_VERTICES || vertexCount % TRACK_SEGMENT_VERTICES != 0)
        return;

    // Only the fraction matters; fmod also bounds the work for huge negative positions.
    if (pos < 0.0f)
    {
        // fmod keeps the sign, so -2.25 becomes -0.25 and then 0.75. The trunc further down rounds
        // towards zero and would not wrap a negative value properly.
        pos = std::fmod(pos, 1.0f);
        if (pos < 0.0f)
            pos += 1.0f;
    }

    // The reference point: the last corner of the first segment that the second one shares
    float refX = 0.0f, refY = 0.0f;
    for (int i = 0; i < TRACK_SEGMENT_VERTICES; ++i)
    {
        for (int j = 0; j < TRACK_SEGMENT_VERTICES; ++j)
        {
            const Math::Vector& next = vertices[TRACK_SEGMENT_VERTICES + j].coord;
            if (SameXY(vertices[i].coord, next.x, next.y, TRACK_SHARED_TOLERANCE))
            {
                refX = vertices[i].coord.x;
                refY = vertices[i].coord.y;
            }
        }
    }

    float t = 0.0f;
    int segmentCount = vertexCount / TRACK_SEGMENT_VERTICES;
    for (int s = 0; s < segmentCount; ++s)
    {
        int first = s * TRACK_SEGMENT_VERTICES;
        std::vector<int> groupA, groupB;
        for (int i = first; i < first + TRACK_SEGMENT_VERTICES; ++i)
        {
            if (SameXY(vertices[i].coord, refX, refY, TRACK_EDGE_TOLERANCE))
                groupA.push_back(i);
            else
                groupB.push_back(i);
        }

        // The two triangles of a quad put three vertices on each of its end edges. A segment that
        // splits otherwise keeps its old u and adds nothing to t.
        if (groupA.size() == 3 && groupB.size() == 3)
        {
            const Math::Vector& a = vertices[groupA[0]].coord;
            const Math::Vector& b = vertices[groupB[0]].coord;
            float length = std::hypot(b.x - a.x, b.y - a.y);
            float t0 = t;
            t += length / factor;
            // Both edges subtract the same whole number, so u never jumps back inside a segment.
            // With t0 0.8, t 1.2 and pos 0.75, k is 1 and the edges get 0.55 and 0.95; the far
            // edge may pass 1.
            float k = std::trunc(t0 + pos);
            for (int i : groupB)
                vertices[i].texCoord.x = ((t0 + pos - k) * tl + ts) / tt;
            // Group A is the edge shared with the next segment, where it becomes group B and gets
            // this t as its t0. That keeps the pattern continuous, apart from whole steps.
            for (int i : groupA)
                vertices[i].texCoord.x = ((t + pos - k) * tl + ts) / tt;
        }

        // The last segment has no successor, and the search below would read past the end of the
        // vertices.
        if (s == segmentCount - 1)
            break;
        for (int i = first + TRACK_SEGMENT_VERTICES; i < first + 2 * TRACK_SEGMENT_VERTICES; ++i)
        {
            // The next segment's first corner off the shared edge lies on its far edge, which
            // becomes the new reference.
            if (!SameXY(vertices[i].coord, refX, refY, TRACK_EDGE_TOLERANCE))
            {
                refX = vertices[i].coord.x;
                refY = vertices[i].coord.y;
                break;
            }
        }
    }

    UpdateStaticBuffer(*dataTier);
}

} // namespace Gfx
