// The terrain's ground queries: heights, normals, slopes, hardness, resources, bounds, building
// levels, flying limits, flat zones, wind and terraforming.
#include "graphics/engine/terrain.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/water.h"

#include "math/func.h"

#include <algorithm>
#include <cmath>

namespace Gfx
{

namespace
{

//! A triangle whose normal has less upward part than this has no extent in plan
const float PLAN_EPSILON = 1e-12f;
//! The general flying limit, after construction and after FlushFlyingLimit
const float DEFAULT_FLYING_MAX_HEIGHT = 280.0f;
//! Share of the half side that AdjustToStandardBounds keeps
const float STANDARD_BOUNDS = 0.92f;
//! Ground flatter than 5 degrees counts as flat
const float FLAT_SLOPE = 0.0872664675f;
//! A flat zone ends where the ground differs from its centre by more than this
const float FLAT_HEIGHT_TOLERANCE = 1.0f;
//! Directions a flat zone is tested in, 45 degrees apart
const int FLAT_DIRECTIONS = 8;

//! The flat-ground display: 41 x 41 cells of 3.125 units, inside a circle of 62.5 units
const int FLAT_GROUND_HALF = 20;
// Twice the half plus one makes the side odd, so the shown position gets the middle cell, with 20
// cells on either side.
const int FLAT_GROUND_SIDE = 2 * FLAT_GROUND_HALF + 1;
const float FLAT_GROUND_CELL = 3.125f;
// Exactly 20 cells of 3.125, so the circle reaches the middle cell of each table edge while the
// corners stay outside it.
const float FLAT_GROUND_RADIUS = 62.5f;
//! The ground mark that shows it: radius and the durations of its fade in, hold and fade out
const float FLAT_MARK_RADIUS = 40.0f;
const float FLAT_MARK_DELAY_IN = 0.001f;
const float FLAT_MARK_DELAY_HOLD = 15.0f;
const float FLAT_MARK_DELAY_OUT = 0.001f;
//! Cells of the mark's table
const char FLAT_CELL_NONE = 0;
const char FLAT_CELL_FLAT = 1;
const char FLAT_CELL_STEEP = 2;

//! The engine keeps a reference to the table of the ground mark: it lives as long as the program
char g_flatGroundTable[FLAT_GROUND_SIDE * FLAT_GROUND_SIDE];

} // namespace

// Cells and triangles -----------------------------------------------------------------------

bool CTerrain::GetCell(const Math::Vector& p, int& x, int& y)
{
    // World positions run from -half to +half, so adding half moves the origin to the terrain's
    // corner before dividing into bricks. The height p.y plays no part.
    const int size = GetSize();
    const float half = size * m_brickSize / 2.0f;
    float fx = (half + p.x) / m_brickSize;
    float fy = (half + p.z) / m_brickSize;
    // Compared as reals first: a far position (or NaN) must not reach the conversion to int.
    // Truncation toward zero keeps (-1, 0) in the first cell.
    if (!(fx > -1.0f && fx < size + 1.0f && fy > -1.0f && fy < size + 1.0f))
        return false;
    // The result lies in 0..size, not 0..size-1. With 160 bricks of 10 units, p.x = -805 gives
    // -0.5 and cell 0, while p.x = 805 gives 160.5 and 160. A caller that reads the grid at x + 1
    // itself has to exclude x = size first, as GetCoarseSlope does.
    x = static_cast<int>(fx);
    y = static_cast<int>(fy);
    return true;
}

// Gives the corners of the ground triangle under p. Both triangles are listed in the same turning
// direction, which lets ComputeFloorLevel use a single cross product for either. On false the
// corners are left as they were.
bool CTerrain::GetTriangle(const Math::Vector& p, Math::Vector& a, Math::Vector& b, Math::Vector& c)
{
    int x, y;
    if (!GetCell(p, x, y))
        return false;
    // A is the cell's corner at (x, y), B the next one along x, C the next one along y and D the
    // opposite one. On the diagonal from B to C the distances to B in x and z are equal, so
    // comparing them picks the side. In a cell of 10 units, a point 2 and 3 from A is 8 and 3 from
    // B and belongs to A, B, C.
    Math::Vector A = GetVector(x, y), B = GetVector(x + 1, y), C = GetVector(x, y + 1), D = GetVector(x + 1, y + 1);
    // Each cell is cut along its diagonal from B to C
    if (std::fabs(p.x - B.x) > std::fabs(p.z - B.z))
    {
        a = A;
        b = B;
        c = C;
    }
    else
    {
        a = B;
        b = D;
        c = C;
    }
    return true;
}

// Shared by the three height queries below. It finds the plane through the triangle under p, then
// applies the building levels unless raw is set, and last the water surface if asked. False means
// there is no ground to measure, and height then keeps its former value.
bool CTerrain::ComputeFloorLevel(const Math::Vector& p, bool raw, bool water, float& height)
{
    Math::Vector a, b, c;
    if (!GetTriangle(p, a, b, c))
        return false;
    Math::Vector n = Math::CrossProduct(c - a, b - a);
    if (std::fabs(n.y) < PLAN_EPSILON)
        return false;
    // The plane equation n . (point - a) = 0 solved for the height. With a.y = 10, n = (1, 2, 0)
    // and p 4 units from a along x, the height is 10 - 4 / 2 = 8. The division relies on the test
    // of n.y above.
    height = a.y - (n.x * (p.x - a.x) + n.z * (p.z - a.z)) / n.y;
    if (!raw)
        height = AdjustBuildingLevel(p, height);
    if (water)
    {
        // The level is raised to the water, never lowered to it: ground above the surface keeps
        // its own height.
        CWater* waterObject = m_engine->GetWater();
        if (waterObject != nullptr)
            height = std::max(height, waterObject->GetLevel());
    }
    return true;
}

// Heights ------------------------------------------------------------------------------------

float CTerrain::GetFloorLevel(const Math::Vector& p, bool raw, bool water)
{
    // Outside the terrain the answer is 0, which a caller cannot tell from ground at height 0.
    // AdjustToFloor reports the difference.
    float height = 0.0f;
    return ComputeFloorLevel(p, raw, water, height) ? height : 0.0f;
}

// Positive above the ground and negative below it. A position without ground also gives 0, as if
// it stood on the floor.
float CTerrain::GetHeightToFloor(const Math::Vector& p, bool raw, bool water)
{
    float height = 0.0f;
    return ComputeFloorLevel(p, raw, water, height) ? p.y - height : 0.0f;
}

// Only the height of p changes, and on false p is left untouched.
bool CTerrain::AdjustToFloor(Math::Vector& p, bool raw, bool water)
{
    float height = 0.0f;
    if (!ComputeFloorLevel(p, raw, water, height))
        return false;
    p.y = height;
    return true;
}

// Ground shape ------------------------------------------------------------------------------------

bool CTerrain::GetNormal(Math::Vector& n, const Math::Vector& p)
{
    int x, y;
    if (!GetCell(p, x, y))
        return false;
    Math::Vector A = GetVector(x, y), B = GetVector(x + 1, y), C = GetVector(x, y + 1), D = GetVector(x + 1, y + 1);
    // The same choice of triangle as in GetTriangle. The order of the factors makes the normal
    // point upward on ordinary ground. Building levels are not considered, so a ramp has the
    // normal of the ground beneath it.
    if (std::fabs(p.x - B.x) > std::fabs(p.z - B.z))
        n = Math::CrossProduct(C - A, B - A);
    else
        n = Math::CrossProduct(C - B, D - B);
    n = NormalizeUnlessTiny(n);
    return true;
}

// The angle in radians between the normal and the vertical: 0 on level ground, and 45 degrees when
// the horizontal and upward parts are equal. A position outside the terrain also gives 0.
float CTerrain::GetFineSlope(const Math::Vector& p)
{
    Math::Vector n;
    if (!GetNormal(n, p))
        return 0.0f;
    return std::atan2(std::hypot(n.x, n.z), n.y);
}

// One slope for the whole cell, from the height range of its four corners over one brick. A range
// of 10 with bricks of 10 units gives 45 degrees, even if the corners concerned are diagonal to
// each other.
float CTerrain::GetCoarseSlope(const Math::Vector& p)
{
    int x, y;
    if (!HasRelief() || !GetCell(p, x, y))
        return 0.0f;
    const int size = GetSize();
    // GetCell accepts x or y equal to size, but such a cell has no corners at x + 1 or y + 1 in
    // the relief.
    if (x < 0 || x >= size || y < 0 || y >= size)
        return 0.0f;
    const float heights[4] = { m_relief[GridIndex(x, y)], m_relief[GridIndex(x + 1, y)],
                               m_relief[GridIndex(x, y + 1)], m_relief[GridIndex(x + 1, y + 1)] };
    float highest = *std::max_element(heights, heights + 4);
    float lowest = *std::min_element(heights, heights + 4);
    return std::atan((highest - lowest) / m_brickSize);
}

// Building levels come first: a factor other than 1 makes the ground there count as hardness 1,
// whatever its material. A level whose factor is exactly 1 lets the material decide. The default
// hardness serves where no material is found.
float CTerrain::GetHardness(const Math::Vector& p)
{
    if (GetBuildingFactor(p) != 1.0f)
        return 1.0f;

    int x, y;
    // After a new Generate the grid may belong to other sizes: then it is not read.
    if (HasMaterialGrid() && GetCell(p, x, y))
    {
        const int cellBricks = GetCellBricks();
        // Material points are coarser than bricks: with 5 bricks per material cell, brick 12 reads
        // point 2.
        const MaterialPoint* point = GetMaterialPoint(x / cellBricks, y / cellBricks);
        if (point != nullptr)
        {
            const TerrainMaterial* material = FindMaterial(point->id);
            if (material != nullptr)
                return material->hardness;
        }
    }
    return m_defaultHardness;
}

int CTerrain::GetResource(const Math::Vector& p)
{
    int x, y;
    // The grid has one more point than bricks along each side, hence size + 1.
    const size_t side = static_cast<size_t>(GetSize()) + 1;
    // Resources read for other sizes than the current grid's are not used
    if (m_resources.size() != side * side || !GetCell(p, x, y))
        return 0;
    return m_resources[GridIndex(x, y)];
}

// Bounds ------------------------------------------------------------------------------------------

bool CTerrain::AdjustToBounds(Math::Vector& p, float margin)
{
    // The bounds are a square around the origin, so x and z are clamped separately and the height
    // is kept. The result is true if p did not have to move.
    const float limit = GetSize() * m_brickSize / 2.0f - margin;
    bool inside = true;
    for (float* c : { &p.x, &p.z })
    {
        if (*c < -limit)
        {
            *c = -limit;
            inside = false;
        }
        else if (*c > limit)
        {
            *c = limit;
            inside = false;
        }
    }
    return inside;
}

bool CTerrain::AdjustToStandardBounds(Math::Vector& p)
{
    const float half = GetSize() * m_brickSize / 2.0f;
    // AdjustToBounds wants a margin, not a share. With a half side of 1600 the margin is 128 and
    // positions are held within 1472.
    return AdjustToBounds(p, half - half * STANDARD_BOUNDS);
}

// Building levels ----------------------------------------------------------------------------------

bool CTerrain::AddBuildingLevel(Math::Vector center, float min, float max, float height, float factor)
{
    Changed();
    // A level is identified by the exact x and z of its centre. Adding one at the same centre
    // overwrites the old entry in place, which keeps its rank in the list: where levels overlap,
    // the first one wins.
    auto it = std::find_if(m_buildingLevels.begin(), m_buildingLevels.end(), [&](const BuildingLevel& level) {
        return level.center.x == center.x && level.center.z == center.z;
    });
    if (it == m_buildingLevels.end())
    {
        m_buildingLevels.emplace_back();
        it = m_buildingLevels.end() - 1;
    }
    BuildingLevel& level = *it;
    level.center = center;
    level.min = min;
    level.max = max;
    // Read raw, so that neither this level nor an overlapping one is counted into its own base.
    level.level = GetFloorLevel(center, true, false);
    level.height = height;
    level.factor = factor;
    // The square around the outer radius lets the queries discard distant levels before computing
    // a distance.
    level.bboxMinX = center.x - max;
    level.bboxMaxX = center.x + max;
    level.bboxMinZ = center.z - max;
    level.bboxMaxZ = center.z + max;
    return true;
}

// Reads the ground under an existing level again, for use after the relief has changed there.
// Radii, height and factor stay; false means that no level has this centre.
bool CTerrain::UpdateBuildingLevel(Math::Vector center)
{
    Changed();
    for (BuildingLevel& level : m_buildingLevels)
    {
        if (level.center.x == center.x && level.center.z == center.z)
        {
            level.center = center;
            level.level = GetFloorLevel(center, true, false);
            return true;
        }
    }
    return false;
}

bool CTerrain::DeleteBuildingLevel(Math::Vector center)
{
    Changed();
    auto it = std::find_if(m_buildingLevels.begin(), m_buildingLevels.end(), [&](const BuildingLevel& level) {
        return level.center.x == center.x && level.center.z == center.z;
    });
    if (it == m_buildingLevels.end())
        return false;
    // Erasing keeps the order of the others, and with it which level wins where they overlap.
    m_buildingLevels.erase(it);
    return true;
}

void CTerrain::FlushBuildingLevel()
{
    Changed();
    m_buildingLevels.clear();
}

// The first level in the list whose outer circle holds p decides. 1 is also the answer where there
// is none, which GetHardness relies on.
float CTerrain::GetBuildingFactor(const Math::Vector& p)
{
    for (const BuildingLevel& level : m_buildingLevels)
    {
        if (p.x < level.bboxMinX || p.x > level.bboxMaxX || p.z < level.bboxMinZ || p.z > level.bboxMaxZ)
            continue;
        // The box alone is not enough: with a radius of 10, an offset of 8 by 8 lies in the box
        // but 11.3 from the centre.
        if (Math::DistanceProjected(p, level.center) <= level.max)
            return level.factor;
    }
    return 1.0f;
}

// Turns the raw ground height at p into the height with building levels: a flat floor up to the
// inner radius, then a ramp that meets the ground at the outer radius. The first level that
// reaches p decides, and without one the height comes back unchanged.
float CTerrain::AdjustBuildingLevel(const Math::Vector& p, float height)
{
    for (const BuildingLevel& level : m_buildingLevels)
    {
        if (p.x < level.bboxMinX || p.x > level.bboxMaxX || p.z < level.bboxMinZ || p.z > level.bboxMaxZ)
            continue;
        float d = Math::DistanceProjected(p, level.center);
        if (d > level.max)
            continue;

        // At the centre itself the ramp has no direction: it is the floor.
        if (d < level.min || d == 0.0f)
            return level.level + level.height;
        // A ramp of no width is the untouched ground at its only distance.
        if (level.max <= level.min)
            return height;

        Math::Vector q = p;
        // q is p pushed outward from the centre to the outer circle, where the ramp must meet the
        // ground.
        q.x = level.center.x + (p.x - level.center.x) * level.max / d;
        q.z = level.center.z + (p.z - level.center.z) * level.max / d;
        // The raw query does not come back to this method, so there is no recursion.
        float ground = GetFloorLevel(q, true, false);
        // Weight 1 at the inner radius and 0 at the outer one. With radii 10 and 20, a floor at
        // 30, rim ground at 10 and d = 15, the height is 10 + 5 / 10 * 20 = 20.
        return ground + (level.max - d) / (level.max - level.min) * (level.level + level.height - ground);
    }
    return height;
}

// Flying limits -----------------------------------------------------------------------------------

void CTerrain::SetFlyingMaxHeight(float height) { m_flyingMaxHeight = height; }
float CTerrain::GetFlyingMaxHeight() { return m_flyingMaxHeight; }

// Limits are appended without looking for duplicates, and GetFlyingLimit takes the first that
// reaches a position, so an earlier limit hides a later one where they overlap.
void CTerrain::AddFlyingLimit(Math::Vector center, float extRadius, float intRadius, float maxHeight)
{
    FlyingLimit limit;
    limit.center = center;
    limit.extRadius = extRadius;
    limit.intRadius = intRadius;
    limit.maxHeight = maxHeight;
    m_flyingLimits.push_back(limit);
}

// Resets the general height as well as the local limits, so a value from SetFlyingMaxHeight has to
// be set again afterwards.
void CTerrain::FlushFlyingLimit()
{
    m_flyingMaxHeight = DEFAULT_FLYING_MAX_HEIGHT;
    m_flyingLimits.clear();
}

float CTerrain::GetFlyingLimit(Math::Vector p, bool noLimit)
{
    // This returns the constant, not the height given to SetFlyingMaxHeight.
    if (noLimit)
        return DEFAULT_FLYING_MAX_HEIGHT;
    for (const FlyingLimit& limit : m_flyingLimits)
    {
        float d = Math::DistanceProjected(p, limit.center);
        if (d >= limit.extRadius)
            continue;
        if (d <= limit.intRadius)
            return limit.maxHeight;
        // Between the radii the limit moves linearly to the general one. With radii 50 and 100, a
        // local limit of 20, a general one of 280 and d = 75, it is 20 + 260 * 25 / 50 = 150. Here
        // d lies strictly between the radii, so the divisor is positive.
        return limit.maxHeight + (m_flyingMaxHeight - limit.maxHeight) * (d - limit.intRadius) /
                                     (limit.extRadius - limit.intRadius);
    }
    return m_flyingMaxHeight;
}

// Flat ground --------------------------------------------------------------------------------------

float CTerrain::GetFlatZoneRadius(Math::Vector center, float maximum)
{
    if (GetFineSlope(center) >= FLAT_SLOPE)
        return 0.0f;
    // Raw heights are compared throughout, so existing building levels do not influence the
    // result.
    const float h0 = GetFloorLevel(center, true, false);
    // Rings grow by one unit, and the first ring with a point too high or too low gives the radius
    // returned. With a maximum of 5.5, rings 1 to 5 are tested and 5.5 is returned if they pass; a
    // maximum below 1 is returned without testing a ring.
    for (int r = 1; r <= maximum; ++r)
    {
        for (int i = 0; i < FLAT_DIRECTIONS; ++i)
        {
            float angle = i * 2.0f * Math::PI / FLAT_DIRECTIONS;
            Math::Vector point = center + Math::Vector(r * std::cos(angle), 0.0f, r * std::sin(angle));
            if (std::fabs(GetFloorLevel(point, true, false) - h0) > FLAT_HEIGHT_TOLERANCE)
                return static_cast<float>(r);
        }
    }
    return maximum;
}

// Each call fills the one shared table anew, so a mark still using it from an earlier call sees
// the new cells.
void CTerrain::ShowFlatGround(Math::Vector p)
{
    for (int j = -FLAT_GROUND_HALF; j <= FLAT_GROUND_HALF; ++j)
    {
        for (int k = -FLAT_GROUND_HALF; k <= FLAT_GROUND_HALF; ++k)
        {
            // Rows follow z and columns follow x, both shifted by 20 to start at 0. The middle
            // cell, j = k = 0, has index 20 * 41 + 20 = 840.
            char& cell = g_flatGroundTable[(j + FLAT_GROUND_HALF) * FLAT_GROUND_SIDE + k + FLAT_GROUND_HALF];
            Math::Vector offset(k * FLAT_GROUND_CELL, 0.0f, j * FLAT_GROUND_CELL);
            // A cell exactly on the circle still counts: k = 12 and j = 16 give 37.5 and 50, at
            // distance 62.5.
            if (std::hypot(offset.x, offset.z) > FLAT_GROUND_RADIUS)
                cell = FLAT_CELL_NONE;
            else
                cell = GetFineSlope(p + offset) < FLAT_SLOPE ? FLAT_CELL_FLAT : FLAT_CELL_STEEP;
        }
    }
    m_engine->CreateGroundMark(p, FLAT_MARK_RADIUS, FLAT_MARK_DELAY_IN, FLAT_MARK_DELAY_HOLD, FLAT_MARK_DELAY_OUT,
                               FLAT_GROUND_SIDE, FLAT_GROUND_SIDE, g_flatGroundTable);
}

// Wind ----------------------------------------------------------------------------------------------

void CTerrain::SetWind(Math::Vector speed) { m_wind = speed; }
Math::Vector CTerrain::GetWind() { return m_wind; }

// Editing the relief ------------------------------------------------------------------------------

bool CTerrain::AddReliefPoint(Math::Vector p, float scale)
{
    Changed();
    int x, y;
    if (!HasRelief() || !GetCell(p, x, y))
        return false;
    // The point goes to the corner at the start of its cell, not to the nearest one.
    float& height = m_relief[GridIndex(x, y)];
    // Points can raise the relief but not lower it, so among several at one corner the highest
    // remains, in whatever order they come. At a height of 12, a point of 20 with scale 0.5 gives
    // 10 and changes nothing.
    height = std::max(height, p.y * scale);
    return true;
}

// Levels the rectangle between two opposite corners, given in either order, to its average height
// plus the given height, then rebuilds the tiles it touches. Without a relief there is nothing to
// do, which still counts as success.
bool CTerrain::Terraform(const Math::Vector& p1, const Math::Vector& p2, float height)
{
    Changed();
    if (!HasRelief())
        return true;

    const int size = GetSize();
    const float half = size * m_brickSize / 2.0f;
    auto nearest = [&](float c) {
        // Half a brick is added so that truncation rounds to the nearest grid point. With bricks
        // of 10 and a half side of 800, -796 gives 0.9 and point 0, while -794 gives 1.1 and point
        // 1.
        float g = (half + c + m_brickSize / 2.0f) / m_brickSize;
        // Clamped as a real first: corners outside the terrain end on its edge.
        g = Math::Clamp(g, 0.0f, static_cast<float>(size));
        return static_cast<int>(g);
    };
    int ax = nearest(p1.x), ay = nearest(p1.z), bx = nearest(p2.x), by = nearest(p2.z);
    int x0 = std::min(ax, bx), x1 = std::max(ax, bx), y0 = std::min(ay, by), y1 = std::max(ay, by);

    double sum = 0.0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            sum += m_relief[GridIndex(x, y)];
    // The average is complete before the first point is written, so it rests on the old heights
    // alone. Heights of 10, 10, 20 and 20 with 3 added give 18. Both ends are included, so the
    // count is at least 1.
    const float level = static_cast<float>(sum / ((x1 - x0 + 1) * (y1 - y0 + 1))) + height;

    // Keeps the remainders below from dividing by zero. At a depth of 1 each remainder is 0 and no
    // neighbour follows.
    const int depth = std::max(1, m_depth);
    // The bounds test is needed because the neighbours set below may lie one step beyond the grid.
    auto set = [&](int x, int y) {
        if (x >= 0 && y >= 0 && x <= size && y <= size)
            m_relief[GridIndex(x, y)] = level;
    };
    for (int y = y0; y <= y1; ++y)
    {
        for (int x = x0; x <= x1; ++x)
        {
            set(x, y);
            // Across a tile border the neighbours follow, so that the border stays straight
            if (x % m_brickCount == 0 && y % depth != 0)
            {
                set(x, y + 1);
                set(x, y - 1);
            }
            // The same for borders that run along x. Both cases can change points one step outside
            // the rectangle, which the range of rebuilt tiles has to cover.
            if (y % m_brickCount == 0 && x % depth != 0)
            {
                set(x + 1, y);
                set(x - 1, y);
            }
        }
    }

    // Comes before the rebuilding, so that the tiles are made from the adjusted relief.
    AdjustRelief();

    auto tile = [this](int g) {
        // Rounds down for negative points too, where plain division would round toward zero; the
        // clamp then keeps the result among existing tiles.
        int t = g >= 0 ? g / m_brickCount : -((-g + m_brickCount - 1) / m_brickCount);
        return std::max(0, std::min(m_mosaicCount - 1, t));
    };
    // The margins cover points shared by two tiles. With 20 bricks per tile, y0 = 21 may have
    // changed point 20, which tile 0 shares, and 21 - 2 = 19 includes that tile. Likewise y1 = 19
    // may have changed point 20, and 19 + 1 reaches tile 1.
    for (int ty = tile(y0 - 2); ty <= tile(y1 + 1); ++ty)
    {
        for (int tx = tile(x0 - 2); tx <= tile(x1 + 1); ++tx)
        {
            size_t index = static_cast<size_t>(tx + ty * m_mosaicCount);
            if (index >= m_objRanks.size() || m_objRanks[index] == -1)
                continue;  // tiles not built yet are built with the others
            CreateSquare(tx, ty);
        }
    }

    m_engine->Update();
    return true;
}

} // namespace Gfx
