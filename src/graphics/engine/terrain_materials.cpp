// The terrain's materials: textures with hardness and side codes, the grid of material points
// and the scattering of materials by height, slope, frequency and place.
#include "graphics/engine/terrain.h"

#include "common/logger.h"
#include "common/relative_name.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Gfx
{

namespace
{

//! Sides of a material point, in the order of the codes
const int SIDE_UP = 0;
const int SIDE_RIGHT = 1;
const int SIDE_DOWN = 2;
const int SIDE_LEFT = 3;
const int SIDE_COUNT = 4;

//! Texture cells per tile side in material mode: a material is a quarter of its texture
const int MATERIAL_SUBDIV_COUNT = 4;
//! The first automatic material id
const int FIRST_AUTOMATIC_MATERIAL_ID = 1000;
//! A radius below this places a single point
const float SINGLE_POINT_RADIUS = 5.0f;
//! A frequency of this or more tests every point
const float FULL_FREQUENCY = 100.0f;

//! The thinning pattern: the values 0..99 in a fixed order (88 twice, 99 never), by row j mod 10
//! and column k mod 10
const int PATTERN_SIDE = 10;
const int THINNING_PATTERN[PATTERN_SIDE][PATTERN_SIDE] = {
    { 84, 25, 12, 6, 34, 52, 85, 38, 97, 16 },
    { 21, 31, 65, 19, 62, 40, 72, 22, 48, 61 },
    { 56, 47, 8, 53, 73, 77, 4, 91, 26, 88 },
    { 76, 1, 44, 93, 39, 11, 71, 17, 98, 95 },
    { 88, 83, 18, 30, 3, 57, 28, 49, 74, 9 },
    { 32, 13, 96, 66, 15, 70, 36, 10, 59, 94 },
    { 45, 86, 2, 29, 63, 42, 51, 0, 79, 27 },
    { 54, 7, 20, 69, 89, 23, 64, 43, 81, 92 },
    { 90, 33, 46, 14, 67, 35, 50, 5, 87, 60 },
    { 68, 55, 24, 78, 41, 75, 58, 80, 37, 82 },
};

//! The neighbours of a point, in the order they take over a shared code: below, left, above, right
struct Neighbour
{
    int di, dj;      // offset of the neighbour
    int ownSide;     // the side of the point that it shares
    int theirSide;   // the same side as the neighbour sees it
};
const Neighbour NEIGHBOURS[SIDE_COUNT] = {
    { 0, -1, SIDE_DOWN, SIDE_UP },
    { -1, 0, SIDE_LEFT, SIDE_RIGHT },
    { 0, 1, SIDE_UP, SIDE_DOWN },
    { 1, 0, SIDE_RIGHT, SIDE_LEFT },
};

//! The sides ChangeMaterialPoint frees in turn when the material's own codes do not fit
struct FreeSides
{
    int count;
    int sides[SIDE_COUNT];
};
const FreeSides CODE_SEARCH[] = {
    { 1, { SIDE_UP } },
    { 1, { SIDE_RIGHT } },
    { 1, { SIDE_DOWN } },
    { 1, { SIDE_LEFT } },
    { 2, { SIDE_UP, SIDE_DOWN } },
    { 2, { SIDE_RIGHT, SIDE_LEFT } },
    { 2, { SIDE_UP, SIDE_RIGHT } },
    { 2, { SIDE_RIGHT, SIDE_DOWN } },
    { 2, { SIDE_DOWN, SIDE_LEFT } },
    { 2, { SIDE_UP, SIDE_LEFT } },
    { 4, { SIDE_UP, SIDE_RIGHT, SIDE_DOWN, SIDE_LEFT } },
};

bool SameCodes(const uint8_t* a, const uint8_t* b)
{
    return std::memcmp(a, b, SIDE_COUNT) == 0;
}

//! The four codes as one key
uint32_t PackCodes(const uint8_t* codes)
{
    return static_cast<uint32_t>(codes[0]) << 24 | static_cast<uint32_t>(codes[1]) << 16 |
           static_cast<uint32_t>(codes[2]) << 8 | codes[3];
}

} // namespace

// Materials and the grid ----------------------------------------------------------------------

int CTerrain::GetCellBricks() const
{
    return m_textureSubdivCount > 0 ? m_brickCount / m_textureSubdivCount : 0;
}

bool CTerrain::AddMaterial(int id, const std::string& textureName, const Math::Point& uv, int up, int right, int down,
                           int left, float hardness)
{
    if (m_brickCount < MIN_MATERIAL_BRICK_COUNT)
    {
        GetLogger()->Error("Terrain materials need at least %d bricks per tile (%d given)\n", MIN_MATERIAL_BRICK_COUNT,
                           m_brickCount);
        return false;
    }
    if (!IsPlainRelativeName(textureName))
    {
        GetLogger()->Error("Terrain material texture '%s' leaves the textures folder\n", textureName.c_str());
        return false;
    }

    InitMaterialPoints();

    if (id == 0)
        id = m_nextMaterialID++;

    TerrainMaterial material;
    material.id = static_cast<int16_t>(id);
    material.texName = textureName;
    material.uv = uv;
    material.hardness = hardness;
    const int codes[SIDE_COUNT] = { up, right, down, left };
    for (int side = 0; side < SIDE_COUNT; ++side)
    {
        material.neighbors[side] = static_cast<uint8_t>(codes[side]);
        m_neighborCodeCount = std::max(m_neighborCodeCount, material.neighbors[side] + 1);
    }
    // Looked up by their codes for every point placed: a scene may declare thousands.
    m_materialOfCodes.emplace(PackCodes(material.neighbors), static_cast<int>(m_materials.size()));
    m_materials.push_back(material);

    m_useMaterials = true;
    m_textureSubdivCount = MATERIAL_SUBDIV_COUNT;
    return true;
}

bool CTerrain::HasMaterialGrid() const
{
    const int cellBricks = GetCellBricks();
    return cellBricks > 0 && !m_materialPoints.empty() &&
           m_materialPointCount == m_brickCount * m_mosaicCount / cellBricks + 1;
}

void CTerrain::InitMaterialPoints()
{
    // A grid made before a Generate of other sizes is made again: it would not fit the terrain.
    if (!m_useMaterials || HasMaterialGrid())
        return;
    const int cellBricks = GetCellBricks();
    if (cellBricks == 0)
        return;
    m_materialPointCount = m_brickCount * m_mosaicCount / cellBricks + 1;
    m_materialPoints.assign(static_cast<size_t>(m_materialPointCount) * m_materialPointCount, MaterialPoint());
}

void CTerrain::FlushMaterials()
{
    m_materials.clear();
    m_materialOfCodes.clear();
    m_materialPoints.clear();
    m_neighborCodeCount = 0;
    m_nextMaterialID = FIRST_AUTOMATIC_MATERIAL_ID;
}

void CTerrain::FlushMaterialPoints()
{
    m_materialPoints.clear();
}

TerrainMaterial* CTerrain::FindMaterial(int id)
{
    for (TerrainMaterial& material : m_materials)
    {
        if (material.id == id)
            return &material;
    }
    return nullptr;
}

int CTerrain::FindMaterialByNeighbors(const uint8_t* neighbors)
{
    auto it = m_materialOfCodes.find(PackCodes(neighbors));
    return it != m_materialOfCodes.end() ? it->second : -1;
}

MaterialPoint* CTerrain::GetMaterialPoint(int i, int j)
{
    if (i < 0 || j < 0 || i >= m_materialPointCount || j >= m_materialPointCount)
        return nullptr;
    size_t index = static_cast<size_t>(i) + static_cast<size_t>(j) * m_materialPointCount;
    return index < m_materialPoints.size() ? &m_materialPoints[index] : nullptr;
}

bool CTerrain::InitMaterials(int id)
{
    const TerrainMaterial* material = FindMaterial(id);
    if (material == nullptr)
        return false;
    // With one material only, AddMaterial made no grid yet: the whole terrain is that material.
    InitMaterialPoints();
    for (MaterialPoint& point : m_materialPoints)
    {
        point.id = material->id;
        std::memcpy(point.neighbors, material->neighbors, SIDE_COUNT);
    }
    return true;
}

void CTerrain::GetTexture(int x, int y, std::string& name, Math::Point& uv)
{
    name.clear();
    uv = Math::Point(0.0f, 0.0f);
    const int cellBricks = GetCellBricks();
    if (cellBricks == 0)
        return;
    const MaterialPoint* point = GetMaterialPoint(x / cellBricks, y / cellBricks);
    if (point == nullptr)
        return;
    const TerrainMaterial* material = FindMaterial(point->id);
    if (material == nullptr)
        return;
    name = material->texName;
    uv = material->uv;
}

// Placing materials ------------------------------------------------------------------------------

bool CTerrain::CheckMaterialPoint(int x, int y, float min, float max, float slope)
{
    float h = GetHeight(x, y);
    if (h < min || h > max)
        return false;
    if (slope == 0.0f)
        return true;

    const float d[4] = {
        std::fabs(h - GetHeight(x, y + 1)), std::fabs(h - GetHeight(x + 1, y)),
        std::fabs(h - GetHeight(x, y - 1)), std::fabs(h - GetHeight(x - 1, y)),
    };
    if (slope > 0.0f)
        return std::all_of(d, d + 4, [slope](float di) { return di < slope; });
    return std::all_of(d, d + 4, [slope](float di) { return di >= -slope; });
}

void CTerrain::SetMaterialPoint(int i, int j, int id, const uint8_t* neighbors)
{
    const TerrainMaterial* material = FindMaterial(id);
    if (material == nullptr)
        return;

    int16_t storedId = material->id;
    if (!SameCodes(material->neighbors, neighbors))
    {
        int index = FindMaterialByNeighbors(neighbors);
        if (index == -1)
            return;
        storedId = m_materials[index].id;
    }

    // A placement whose centre lies outside the terrain is skipped.
    MaterialPoint* point = GetMaterialPoint(i, j);
    if (point == nullptr)
        return;
    point->id = storedId;
    std::memcpy(point->neighbors, neighbors, SIDE_COUNT);

    for (const Neighbour& n : NEIGHBOURS)
    {
        MaterialPoint* other = GetMaterialPoint(i + n.di, j + n.dj);
        if (other == nullptr)
            continue;
        if (other->neighbors[n.theirSide] == neighbors[n.ownSide])
            continue;
        other->neighbors[n.theirSide] = neighbors[n.ownSide];
        int index = FindMaterialByNeighbors(other->neighbors);
        if (index != -1)
            other->id = m_materials[index].id;
    }
}

bool CTerrain::CondChangeMaterialPoint(int i, int j, int id, const uint8_t* neighbors)
{
    for (const Neighbour& n : NEIGHBOURS)
    {
        const MaterialPoint* other = GetMaterialPoint(i + n.di, j + n.dj);
        if (other == nullptr)
            continue;
        uint8_t codes[SIDE_COUNT];
        std::memcpy(codes, other->neighbors, SIDE_COUNT);
        codes[n.theirSide] = neighbors[n.ownSide];
        if (FindMaterialByNeighbors(codes) == -1)
            return false;
    }
    SetMaterialPoint(i, j, id, neighbors);
    return true;
}

bool CTerrain::ChangeMaterialPoint(int x, int y, int id)
{
    const int cellBricks = GetCellBricks();
    if (cellBricks == 0)
        return false;
    int i = x / cellBricks, j = y / cellBricks;
    if (i < 0 || j < 0 || i >= m_materialPointCount || j >= m_materialPointCount)
        return false;
    const TerrainMaterial* material = FindMaterial(id);
    if (material == nullptr)
        return false;

    uint8_t own[SIDE_COUNT];
    std::memcpy(own, material->neighbors, SIDE_COUNT);
    if (CondChangeMaterialPoint(i, j, id, own))
        return true;

    // Each side is shared with one neighbour, whose test reads only that side's code: the codes a
    // search accepts are every combination of the values each of its sides takes on its own, and
    // the first of them in the search's order is the smallest value of each side. So each side's
    // values are tested once, instead of every combination (n^4 of them, four thousand million
    // for a scene that gives a code of 255).
    const int n = m_neighborCodeCount;
    std::vector<uint8_t> takes(static_cast<size_t>(SIDE_COUNT) * n, 1);  // [side * n + code]
    for (const Neighbour& nb : NEIGHBOURS)
    {
        const MaterialPoint* other = GetMaterialPoint(i + nb.di, j + nb.dj);
        if (other == nullptr)
            continue;  // no neighbour inside the grid takes every code
        uint8_t codes[SIDE_COUNT];
        std::memcpy(codes, other->neighbors, SIDE_COUNT);
        for (int code = 0; code < n; ++code)
        {
            codes[nb.theirSide] = static_cast<uint8_t>(code);
            takes[static_cast<size_t>(nb.ownSide) * n + code] = FindMaterialByNeighbors(codes) != -1;
        }
    }
    for (const FreeSides& search : CODE_SEARCH)
    {
        uint8_t codes[SIDE_COUNT];
        std::memcpy(codes, own, SIDE_COUNT);
        bool accepted = true;
        for (int f = 0; f < search.count && accepted; ++f)
        {
            const int side = search.sides[f];
            int code = 0;
            while (code < n && !takes[static_cast<size_t>(side) * n + code])
                ++code;
            accepted = code < n;
            codes[side] = static_cast<uint8_t>(code);
        }
        for (int side = 0; side < SIDE_COUNT && accepted; ++side)
            accepted = takes[static_cast<size_t>(side) * n + codes[side]] != 0;
        if (accepted && CondChangeMaterialPoint(i, j, id, codes))
            return true;
    }

    GetLogger()->Error("AddMaterialPoint error\n");
    return false;
}

bool CTerrain::GenerateMaterials(const std::vector<int>& ids, float min, float max, float slope, float freq,
                                 Math::Vector center, float radius)
{
    std::vector<int> list;
    for (int id : ids)
    {
        if (id == 0)
            break;
        list.push_back(id);
    }
    if (list.empty() || m_materials.empty())
        return false;
    for (int id : list)
    {
        if (FindMaterial(id) == nullptr)
            return false;
    }

    const int cellBricks = GetCellBricks();
    if (cellBricks == 0)
        return false;
    const int n = static_cast<int>(list.size());
    const int count = m_materialPointCount;
    const float half = GetSize() * m_brickSize / 2.0f;

    if (radius > 0.0f && radius < SINGLE_POINT_RADIUS)
    {
        const TerrainMaterial* material = FindMaterial(list[0]);
        float fx = (half + center.x) / m_brickSize, fy = (half + center.z) / m_brickSize;
        // A centre far outside the terrain places nothing (and must not reach the conversion).
        if (std::fabs(fx) < 1e9f && std::fabs(fy) < 1e9f)
        {
            int gx = static_cast<int>(fx), gy = static_cast<int>(fy);
            SetMaterialPoint(gx / cellBricks, gy / cellBricks, list[0], material->neighbors);
        }
        return true;
    }

    for (int j = 0; j < count; ++j)
    {
        for (int k = 0; k < count; ++k)
        {
            if (radius != 0.0f)
            {
                float px = m_brickSize * cellBricks * (k - count / 2.0f);
                float pz = m_brickSize * cellBricks * (j - count / 2.0f);
                if (std::hypot(px - center.x, pz - center.z) > radius)
                    continue;
            }
            int q = THINNING_PATTERN[j % PATTERN_SIDE][k % PATTERN_SIDE];
            if (freq < FULL_FREQUENCY && q > freq)
                continue;
            int gx = k * cellBricks + cellBricks / 2;
            int gy = j * cellBricks + cellBricks / 2;
            if (CheckMaterialPoint(gx, gy, min, max, slope))
                ChangeMaterialPoint(gx, gy, list[q % n]);
        }
    }
    return true;
}

} // namespace Gfx
