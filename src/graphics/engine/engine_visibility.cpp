// Visibility and level of detail of objects, their projection to the screen, picking, and the
// highlight frame around selected objects.
#include "graphics/engine/engine.h"

#include "common/assertion.h"
#include "common/logger.h"

#include "math/matrix.h"

#include <algorithm>
#include <cmath>

namespace Gfx
{

namespace
{

//! Width of the window the level-of-detail distances are given for, in pixels
const float LOD_REFERENCE_WIDTH = 640.0f;
//! Ends of the near, middle and far bands, in units of the band scale
const float LOD_NEAR_LIMIT = 100.0f;
const float LOD_MIDDLE_LIMIT = 200.0f;
const float LOD_FAR_LIMIT = 1000000.0f;
//! Points nearer to the eye than this depth are not projected
const float PROJECTION_MIN_DEPTH = 2.0f;
//! Start and "none" values of the rectangles built from projected points
const float NO_RECT = 1000000.0f;
//! Cross products this small count as zero: a point on an edge is inside
const float EDGE_TOLERANCE = 1e-7f;
//! Pulses per second of the highlight frame (radians of its sine)
const float HIGHLIGHT_PULSE_SPEED = 6.0f;
//! Share of the frame's width by which its corners pulse inward
const float HIGHLIGHT_PULSE_DEPTH = 0.1f;

float Cross(const Math::Point& o, const Math::Point& a, const Math::Point& b)
{
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

//! Edges count as inside; a zero-area triangle holds only the points of its segment
bool PointInTriangle(const Math::Point& p, const Math::Point& a, const Math::Point& b, const Math::Point& c)
{
    float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    bool negative = d1 < -EDGE_TOLERANCE || d2 < -EDGE_TOLERANCE || d3 < -EDGE_TOLERANCE;
    bool positive = d1 > EDGE_TOLERANCE || d2 > EDGE_TOLERANCE || d3 > EDGE_TOLERANCE;
    if (negative && positive)
        return false;
    if (std::fabs(Cross(a, b, c)) <= EDGE_TOLERANCE)
    {
        return p.x >= std::min({ a.x, b.x, c.x }) && p.x <= std::max({ a.x, b.x, c.x }) &&
               p.y >= std::min({ a.y, b.y, c.y }) && p.y <= std::max({ a.y, b.y, c.y });
    }
    return true;
}

bool RectIsEmpty(const Math::Point& min, const Math::Point& max)
{
    return min.x == NO_RECT || min.y == NO_RECT || max.x == -NO_RECT || max.y == -NO_RECT;
}

} // namespace

bool CEngine::IsVisible(int objRank)
{
    MORVANE_ASSERT(objRank >= 0 && objRank < static_cast<int>(m_objects.size()));
    int baseObjRank = m_objects[objRank].baseObjRank;
    if (baseObjRank == -1)
        return false;
    MORVANE_ASSERT(baseObjRank >= 0 && baseObjRank < static_cast<int>(m_baseObjects.size()));

    float radius = m_baseObjects[baseObjRank].radius;
    bool visible = m_device->ComputeSphereVisibility(Math::Vector(0.0f, 0.0f, 0.0f), radius) == FRUSTUM_SIDE_ALL;
    m_objects[objRank].visible = visible;
    return visible;
}

bool CEngine::IsWithinLODLimit(float distance, LODLevel lodLevel)
{
    float scale = static_cast<float>(m_size.x) / LOD_REFERENCE_WIDTH * 2.0f * m_objectDetail;
    float min, max;
    switch (lodLevel)
    {
        case LOD_NEAR: min = 0.0f; max = LOD_NEAR_LIMIT * scale; break;
        case LOD_MIDDLE: min = LOD_NEAR_LIMIT * scale; max = LOD_MIDDLE_LIMIT * scale; break;
        case LOD_FAR: min = LOD_MIDDLE_LIMIT * scale; max = LOD_FAR_LIMIT * scale; break;
        case LOD_CONSTANT: min = 0.0f; max = m_terrainVision * m_clippingDistance; break;
        default: return false;
    }
    return distance >= min && distance < max;
}

bool CEngine::TransformPoint(Math::Vector& p2D, int objRank, Math::Vector p3D)
{
    MORVANE_ASSERT(objRank >= 0 && objRank < static_cast<int>(m_objects.size()));
    Math::Vector world = Math::Transform(m_objects[objRank].transform, p3D);

    const float* v = m_matView.m;
    float z = v[2] * world.x + v[6] * world.y + v[10] * world.z + v[14];
    if (z < PROJECTION_MIN_DEPTH)
        return false;
    float x = v[0] * world.x + v[4] * world.y + v[8] * world.z + v[12];
    float y = v[1] * world.x + v[5] * world.y + v[9] * world.z + v[13];

    p2D.x = (x / z * m_matProj.m[0] + 1.0f) * 0.5f;
    p2D.y = (y / z * m_matProj.m[5] + 1.0f) * 0.5f;
    p2D.z = z;
    return true;
}

bool CEngine::GetBBox2D(int objRank, Math::Point& min, Math::Point& max)
{
    min = Math::Point(NO_RECT, NO_RECT);
    max = Math::Point(-NO_RECT, -NO_RECT);

    MORVANE_ASSERT(objRank >= 0 && objRank < static_cast<int>(m_objects.size()));
    int baseObjRank = m_objects[objRank].baseObjRank;
    if (baseObjRank == -1)
        return false;
    MORVANE_ASSERT(baseObjRank >= 0 && baseObjRank < static_cast<int>(m_baseObjects.size()));
    const EngineBaseObject& baseObject = m_baseObjects[baseObjRank];

    for (int i = 0; i < 8; ++i)
    {
        Math::Vector corner((i & 1) ? baseObject.bboxMin.x : baseObject.bboxMax.x,
                            (i & 2) ? baseObject.bboxMin.y : baseObject.bboxMax.y,
                            (i & 4) ? baseObject.bboxMin.z : baseObject.bboxMax.z);
        Math::Vector p;
        if (!TransformPoint(p, objRank, corner))
            continue;
        min.x = std::min(min.x, p.x);
        min.y = std::min(min.y, p.y);
        max.x = std::max(max.x, p.x);
        max.y = std::max(max.y, p.y);
    }
    return !RectIsEmpty(min, max);
}

bool CEngine::DetectBBox(int objRank, Math::Point mouse)
{
    Math::Point min, max;
    if (!GetBBox2D(objRank, min, max))
        return false;
    return mouse.x >= min.x && mouse.x <= max.x && mouse.y >= min.y && mouse.y <= max.y;
}

bool CEngine::DetectTriangle(Math::Point mouse, VertexTex2* triangle, int objRank, float& dist)
{
    Math::Vector p[3];
    for (int i = 0; i < 3; ++i)
    {
        if (!TransformPoint(p[i], objRank, triangle[i].coord))
            return false;
    }
    Math::Point a(p[0].x, p[0].y), b(p[1].x, p[1].y), c(p[2].x, p[2].y);
    if (!PointInTriangle(mouse, a, b, c))
        return false;
    dist = (p[0].z + p[1].z + p[2].z) / 3.0f;
    return true;
}

int CEngine::DetectObject(Math::Point mouse)
{
    int best = -1;
    float bestDist = NO_RECT;

    for (int objRank = 0; objRank < static_cast<int>(m_objects.size()); ++objRank)
    {
        const EngineObject& object = m_objects[objRank];
        if (!object.used || object.type == ENGINE_OBJECT_TERRAIN)
            continue;
        if (!DetectBBox(objRank, mouse))
            continue;
        EngineBaseObject& baseObject = m_baseObjects[object.baseObjRank];
        if (!baseObject.used)
            continue;

        for (EngineBaseObjTexTier& texTier : baseObject.texTiers)
        {
            for (EngineBaseObjLODTier& lodTier : texTier.lodTiers)
            {
                if (lodTier.lodLevel != LOD_NEAR && lodTier.lodLevel != LOD_CONSTANT)
                    continue;
                for (EngineBaseObjDataTier& dataTier : lodTier.dataTiers)
                {
                    int step;
                    if (dataTier.type == ENGINE_TRIANGLES)
                        step = 3;
                    else if (dataTier.type == ENGINE_SURFACE)
                        step = 1;
                    else
                        continue;
                    int count = static_cast<int>(dataTier.vertices.size());
                    for (int i = 0; i + 2 < count; i += step)
                    {
                        float dist = 0.0f;
                        if (DetectTriangle(mouse, &dataTier.vertices[i], objRank, dist) && dist < bestDist)
                        {
                            best = objRank;
                            bestDist = dist;
                        }
                    }
                }
            }
        }
    }
    return best;
}

// Highlight frame ------------------------------------------------------------------------------

void CEngine::SetHighlightRank(int* rankList)
{
    int i = 0;
    for (; i < HIGHLIGHT_RANK_COUNT - 1 && rankList[i] != -1; ++i)
        m_highlightRank[i] = rankList[i];
    m_highlightRank[i] = -1;
}

bool CEngine::GetHighlight(Math::Point& p1, Math::Point& p2)
{
    p1 = m_highlightP1;
    p2 = m_highlightP2;
    return m_highlight;
}

void CEngine::DrawHighlight()
{
    Math::Point p1(NO_RECT, NO_RECT), p2(-NO_RECT, -NO_RECT);
    for (int i = 0; i < HIGHLIGHT_RANK_COUNT && m_highlightRank[i] != -1; ++i)
    {
        int objRank = m_highlightRank[i];
        // Ranks are kept across frames: a scene change may have removed the object.
        if (objRank < 0 || objRank >= static_cast<int>(m_objects.size()) ||
            m_objects[objRank].baseObjRank >= static_cast<int>(m_baseObjects.size()))
        {
            GetLogger()->Error("Highlighted object %d does not exist; not framed\n", objRank);
            continue;
        }
        Math::Point min, max;
        if (!GetBBox2D(objRank, min, max))
            continue;
        p1 = Math::Point(std::min(p1.x, min.x), std::min(p1.y, min.y));
        p2 = Math::Point(std::max(p2.x, max.x), std::max(p2.y, max.y));
    }

    if (RectIsEmpty(p1, p2))
    {
        m_highlight = false;
        return;
    }
    m_highlightP1 = p1;
    m_highlightP2 = p2;
    m_highlight = true;

    int offScreen = 0;
    for (float c : { p1.x, p1.y, p2.x, p2.y })
    {
        if (c < 0.0f || c > 1.0f)
            ++offScreen;
    }
    if (offScreen > 2)
        return;

    SetState(ENGINE_STATE_OPAQUE_COLOR);
    float d = (std::sin(m_highlightTime * HIGHLIGHT_PULSE_SPEED) * 0.5f + 0.5f) * (p2.x - p1.x) * HIGHLIGHT_PULSE_DEPTH;
    float x1 = p1.x + d, y1 = p1.y + d, x2 = p2.x - d, y2 = p2.y - d;
    float dx = (x2 - x1) / 5.0f, dy = (y2 - y1) / 5.0f;

    const Color yellow(1.0f, 1.0f, 0.0f, 0.0f);
    const Math::Point corners[4][3] = {
        { { x1, y1 + dy }, { x1, y1 }, { x1 + dx, y1 } },
        { { x2 - dx, y1 }, { x2, y1 }, { x2, y1 + dy } },
        { { x2, y2 - dy }, { x2, y2 }, { x2 - dx, y2 } },
        { { x1 + dx, y2 }, { x1, y2 }, { x1, y2 - dy } },
    };
    for (const auto& corner : corners)
    {
        VertexCol line[3];
        for (int i = 0; i < 3; ++i)
        {
            line[i].coord = Math::Vector(corner[i].x, corner[i].y, 0.0f);
            line[i].color = yellow;
        }
        m_device->DrawPrimitive(PRIMITIVE_LINE_STRIP, line, 3);
    }
}

} // namespace Gfx
