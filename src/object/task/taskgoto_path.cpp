// The go-to task's path finding: the obstacle bitmap, the escape from an obstacle, the resumable
// beam search and the shortcuts taken along the path.
#include "object/task/taskgoto.h"

#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"
#include "math/const.h"
#include "math/func.h"
#include "math/geometry.h"
#include "object/object.h"
#include "physics/physics.h"

#include <algorithm>
#include <cmath>

namespace
{

//! Half the side of the map the bitmap covers: cell 0 starts there
const float BITMAP_HALF = CTaskGoto::BITMAP_SIZE * CTaskGoto::BITMAP_CELL / 2.0f;
//! Terrain is entered around the start and the goal this far out, and lazily by this many cells
//! around any cell tested outside what is entered
const float TERRAIN_MARGIN = 50.0f;
const int TERRAIN_LAZY_CELLS = 10;
//! Room kept between an obstacle's sphere and the robot's own
const float OBJECT_MARGIN = 4.0f;
//! Spheres more than this above the floor (or below the flight level) are no obstacle
const float OBJECT_HEIGHT_MARGIN = 8.0f;
//! Deep water: this far below the water level the ground is blocked for robots that cannot dive
const float DEEP_WATER = 2.0f;
//! Distance between the samples of a tested line
const float LINE_SAMPLE = 2.5f;
//! The search's fan: children up to this angle either side of the goal's direction, in this
//! many steps per side
const float SEARCH_FAN = 165.0f * Math::DEG_TO_RAD;
const int SEARCH_DIVISIONS = 22;
//! Step length of the search: a fifth of the distance to the goal, within these bounds
const float MIN_SEARCH_STEP = 10.5f;
const float MAX_SEARCH_STEP = 20.0f;

//! The slope limit and water test of a ground robot, or the flying rule of a winged one
struct TerrainRule
{
    bool flying;
    float slopeLimit;  //!< radians
    bool waterTest;
};

TerrainRule TerrainRuleOf(ObjectType type)
{
    int t = type;
    bool toolRobot = t >= 110 && t <= 143 && t % 10 <= 3;
    if (t == OBJECT_WINGEDPRACTICEBOT || (toolRobot && t % 10 == 2))
        return { true, 0.0f, false };
    if ((toolRobot && t % 10 == 1) || (t >= OBJECT_THUMPER && t <= OBJECT_SHIELDER) || t == OBJECT_SCRIBBLER)
        return { false, 35.0f * Math::DEG_TO_RAD, true };
    if (t == OBJECT_SUBBER)
        return { false, 35.0f * Math::DEG_TO_RAD, false };
    if (toolRobot && t % 10 == 3)
        return { false, 60.0f * Math::DEG_TO_RAD, true };
    return { false, 20.0f * Math::DEG_TO_RAD, true };
}

} // namespace

// The bitmap -------------------------------------------------------------------------------------

int CTaskGoto::BitmapCell(float coordinate)
{
    float cell = (coordinate + BITMAP_HALF) / BITMAP_CELL;
    // Off the map a cell keeps its true index as far as a disc around it could reach the map;
    // further out (or not a number) it stays a map's width out, so that the conversion to int
    // stays defined.
    if (!(cell > -BITMAP_SIZE))
        return -BITMAP_SIZE;
    if (cell >= 2 * BITMAP_SIZE)
        return 2 * BITMAP_SIZE;
    return static_cast<int>(cell);
}

void CTaskGoto::BitmapOpen()
{
    m_bmArray.assign(static_cast<size_t>(m_bmLine) * m_bmSize * 2, 0);
    m_bmMinX = m_bmSize;
    m_bmMinY = m_bmSize;
    m_bmMaxX = 0;
    m_bmMaxY = 0;
}

void CTaskGoto::BitmapSetDot(int rank, int x, int y)
{
    if (m_bmArray.empty() || x < 0 || x >= m_bmSize || y < 0 || y >= m_bmSize)
        return;
    m_bmArray[m_bmLine * (y + m_bmSize * rank) + x / 8] |= static_cast<std::uint8_t>(1 << (x % 8));
}

void CTaskGoto::BitmapClearDot(int rank, int x, int y)
{
    if (m_bmArray.empty() || x < 0 || x >= m_bmSize || y < 0 || y >= m_bmSize)
        return;
    m_bmArray[m_bmLine * (y + m_bmSize * rank) + x / 8] &= static_cast<std::uint8_t>(~(1 << (x % 8)));
}

bool CTaskGoto::BitmapTestDot(int rank, int x, int y)
{
    if (m_bmArray.empty() || x < 0 || x >= m_bmSize || y < 0 || y >= m_bmSize)
        return false;
    if (x < m_bmMinX || x > m_bmMaxX || y < m_bmMinY || y > m_bmMaxY)
        BitmapTerrain(x - TERRAIN_LAZY_CELLS, y - TERRAIN_LAZY_CELLS, x + TERRAIN_LAZY_CELLS, y + TERRAIN_LAZY_CELLS);
    return (m_bmArray[m_bmLine * (y + m_bmSize * rank) + x / 8] & (1 << (x % 8))) != 0;
}

void CTaskGoto::BitmapCircle(const Math::Vector& pos, float radius, bool set)
{
    int cx = BitmapCell(pos.x);
    int cy = BitmapCell(pos.z);
    float r = radius / BITMAP_CELL;
    int reach = static_cast<int>(r);
    for (int iy = -reach; iy <= reach; ++iy)
    {
        for (int ix = -reach; ix <= reach; ++ix)
        {
            if (std::sqrt(static_cast<float>(ix * ix + iy * iy)) > r)
                continue;
            if (set)
                BitmapSetDot(0, cx + ix, cy + iy);
            else
                BitmapClearDot(0, cx + ix, cy + iy);
        }
    }
}

void CTaskGoto::BitmapSetCircle(const Math::Vector& pos, float radius)
{
    BitmapCircle(pos, radius, true);
}

void CTaskGoto::BitmapClearCircle(const Math::Vector& pos, float radius)
{
    BitmapCircle(pos, radius, false);
}

void CTaskGoto::BitmapObject()
{
    Math::Vector c0;
    float r0 = 0.0f;
    if (!m_object->GetCrashSphere(0, c0, r0))
        r0 = 0.0f;
    bool flying = m_physics->GetType() == PHYSICS_TYPE_FLYING && m_altitude > 0.0f;
    CObject* target = GetTargetObject();

    ForEachObject([&](CObject* obj) {
        if (obj == m_object || obj == target || obj->GetTruck() != nullptr)
            return;

        float h = m_terrain->GetFloorLevel(obj->GetPosition(0), false, false);
        if (flying)
            h += m_altitude;

        Math::Vector c;
        float r = 0.0f;
        for (int j = 0; obj->GetCrashSphere(j, c, r); ++j)
        {
            if (c.y - r > h + OBJECT_HEIGHT_MARGIN)
                continue;
            if (flying && h - OBJECT_HEIGHT_MARGIN > c.y + r)
                continue;
            if (obj->GetType() == OBJECT_POWERCAPTOR)
                r -= 2.0f;  // its spheres reach beyond the mast a robot can pass
            BitmapSetCircle(c, r + r0 + OBJECT_MARGIN);
        }
    });
}

void CTaskGoto::BitmapTerrain(const Math::Vector& min, const Math::Vector& max)
{
    BitmapTerrain(BitmapCell(min.x), BitmapCell(min.z), BitmapCell(max.x), BitmapCell(max.z));
}

void CTaskGoto::BitmapTerrain(int minx, int miny, int maxx, int maxy)
{
    if (minx > maxx)
        std::swap(minx, maxx);
    if (miny > maxy)
        std::swap(miny, maxy);
    minx = std::max(minx, 0);
    miny = std::max(miny, 0);
    maxx = std::min(maxx, m_bmSize - 1);
    maxy = std::min(maxy, m_bmSize - 1);

    // What is entered stays one rectangle: the smallest one holding both.
    int oldMinX = m_bmMinX, oldMinY = m_bmMinY, oldMaxX = m_bmMaxX, oldMaxY = m_bmMaxY;
    minx = std::min(minx, oldMinX);
    miny = std::min(miny, oldMinY);
    maxx = std::max(maxx, oldMaxX);
    maxy = std::max(maxy, oldMaxY);
    if (minx == oldMinX && miny == oldMinY && maxx == oldMaxX && maxy == oldMaxY)
        return;

    TerrainRule rule = TerrainRuleOf(m_object->GetType());
    float flyingLimit = m_terrain->GetFlyingMaxHeight() - 5.0f;
    float deepWater = m_water->GetLevel() - DEEP_WATER;

    for (int y = miny; y <= maxy; ++y)
    {
        for (int x = minx; x <= maxx; ++x)
        {
            if (x >= oldMinX && x <= oldMaxX && y >= oldMinY && y <= oldMaxY)
                continue;  // entered before

            Math::Vector p(x * BITMAP_CELL - BITMAP_HALF, 0.0f, y * BITMAP_CELL - BITMAP_HALF);
            if (rule.flying)
            {
                if (m_terrain->GetFloorLevel(p, true, false) >= flyingLimit)
                    BitmapSetDot(0, x, y);
                continue;
            }
            if (rule.waterTest && m_terrain->GetFloorLevel(p, true, false) < deepWater)
            {
                BitmapSetCircle(p, BITMAP_CELL);
                continue;
            }
            if (m_terrain->GetFineSlope(p) > rule.slopeLimit)
                BitmapSetDot(0, x, y);
        }
    }

    m_bmMinX = minx;
    m_bmMinY = miny;
    m_bmMaxX = maxx;
    m_bmMaxY = maxy;
}

bool CTaskGoto::BitmapTestLine(const Math::Vector& start, const Math::Vector& goal, float stepAngle, bool trail)
{
    if (m_bmArray.empty())
        return true;
    if (start.x == goal.x && start.z == goal.z)
        return true;

    float dist = Math::DistanceProjected(start, goal);
    int samples = std::max(static_cast<int>(dist / LINE_SAMPLE), 1);
    Math::Vector inc((goal.x - start.x) * LINE_SAMPLE / dist, 0.0f, (goal.z - start.z) * LINE_SAMPLE / dist);
    // Beyond this length a leg no longer runs inside the trail of its neighbours in the fan
    // (the diagonal of a cell over the sine of the angle between them).
    float trailLimit = trail ? 7.071068f / std::sin(stepAngle) : 0.0f;

    if (trail)
        BitmapSetDot(1, BitmapCell(start.x), BitmapCell(start.z));

    Math::Vector pos = start;
    for (int i = 0; i < samples; ++i)
    {
        if (i == samples - 1)
            pos = goal;
        else
            pos += inc;

        int x = BitmapCell(pos.x);
        int y = BitmapCell(pos.z);
        if (trail)
        {
            if (i > 2 && BitmapTestDot(1, x, y))
                return false;
            if ((i + 1) * LINE_SAMPLE > trailLimit && i < samples - 2)
                BitmapSetDot(1, x, y);
        }
        if (BitmapTestDot(0, x, y))
            return false;
    }
    return true;
}

// Escape -------------------------------------------------------------------------------------------

bool CTaskGoto::LeakSearch(Math::Vector& pos, float& delay)
{
    if (!m_physics->GetLand())
        return false;  // only a robot on the ground can be caught in an obstacle

    Math::Vector c0;
    float r0 = 0.0f;
    if (!m_object->GetCrashSphere(0, c0, r0))
        return false;

    CObject* nearest = nullptr;
    Math::Vector center;
    float radius = 0.0f;
    float min = 100000.0f;

    ForEachObject([&](CObject* obj) {
        if (obj == m_object || !obj->GetActif() || obj->GetTruck() != nullptr)
            return;

        Math::Vector c;
        float r = 0.0f;
        for (int j = 0; obj->GetCrashSphere(j, c, r); ++j)
        {
            float dist = Math::DistanceProjected(c0, c);
            if (dist < min)
            {
                min = dist;
                nearest = obj;
                center = c;
                radius = r;
            }
        }
    });

    if (nearest == nullptr || min > r0 + radius + OBJECT_MARGIN)
        return false;

    m_escapeBackward = nearest->GetType() == OBJECT_BOTFACTORY;
    pos = center;
    delay = m_escapeBackward ? m_physics->GetLinTimeLength(16.0f, -1.0f) : m_physics->GetLinTimeLength(4.0f, 1.0f);
    return true;
}

// Search -------------------------------------------------------------------------------------------

void CTaskGoto::ResetSearchStates()
{
    std::fill(std::begin(m_bmIter), std::end(m_bmIter), static_cast<signed char>(-1));
}

void CTaskGoto::BeamStart()
{
    BitmapOpen();
    BitmapObject();

    Math::Vector pos = m_object->GetPosition(0);
    Math::Vector min(std::min(pos.x, m_goal.x) - TERRAIN_MARGIN, 0.0f, std::min(pos.z, m_goal.z) - TERRAIN_MARGIN);
    Math::Vector max(std::max(pos.x, m_goal.x) + TERRAIN_MARGIN, 0.0f, std::max(pos.z, m_goal.z) + TERRAIN_MARGIN);
    BitmapTerrain(min, max);

    if (LeakSearch(m_escapePoint, m_escapeDuration))
    {
        m_escapeTime = 0.0f;
        m_phase = PHASE_ESCAPE;
        return;
    }
    StopMotors();
    ResetSearchStates();
    m_searchCalls = 0;
    m_phase = PHASE_SEARCH;
}

Math::Vector CTaskGoto::BeamPoint(const Math::Vector& start, const Math::Vector& target, float angle, float distance)
{
    float heading = Math::RotateAngle(target.x - start.x, target.z - start.z);
    return Math::Vector(start.x + std::cos(heading + angle) * distance, 0.0f,
                        start.z + std::sin(heading + angle) * distance);
}

Error CTaskGoto::BeamSearch(const Math::Vector& start, const Math::Vector& goal, float goalRadius, int budget)
{
    // A resumed search walks down the choices recorded from its first start point: starting
    // again from where the robot has rolled to would put untested legs into the path.
    Math::Vector from = start;
    if (m_searchCalls == 0)
        m_searchStep = Math::Clamp(Math::DistanceProjected(start, goal) / 5.0f, MIN_SEARCH_STEP, MAX_SEARCH_STEP);
    else
        from = m_bmPoints[0];
    ++m_searchCalls;

    m_bmIterCounter = 0;
    return BeamExplore(from, from, goal, goalRadius, SEARCH_FAN, SEARCH_DIVISIONS, m_searchStep, 0, budget);
}

Error CTaskGoto::BeamExplore(const Math::Vector& prevPos, const Math::Vector& curPos, const Math::Vector& goalPos,
                             float goalRadius, float angle, int nbDiv, float step, int i, int budget)
{
    if (i >= MAX_DEPTH)
        return ERR_GOTO_TOO_LONG;

    if (m_bmIter[i] == -1)
    {
        m_bmIter[i] = 0;
        if (i == 0)
        {
            m_bmPoints[0] = curPos;
        }
        else
        {
            if (!BitmapTestLine(prevPos, curPos, angle / nbDiv, true))
                return ERR_GOTO_BLOCKED;
            m_bmPoints[i] = curPos;

            float dist = Math::DistanceProjected(curPos, goalPos);
            if (dist - goalRadius <= step)
            {
                Math::Vector last = goalRadius == 0.0f ? goalPos : BeamPoint(curPos, goalPos, 0.0f, dist - goalRadius);
                if (BitmapTestLine(curPos, last, angle / nbDiv, false))
                {
                    m_bmPoints[i + 1] = last;
                    m_bmTotal = i + 1;
                    return ERR_OK;
                }
            }
        }
    }

    // The children in order: straight at the goal, then +1, -1, +2, -2 ... divisions of the
    // fan. m_bmIter[i] holds the next one to try: 0 straight, 2k - 1 the k-th to the plus side,
    // 2k the k-th to the minus side.
    for (int child = m_bmIter[i]; child <= nbDiv * 2; ++child)
    {
        float turn = 0.0f;
        if (child > 0)
        {
            int k = (child + 1) / 2;
            turn = (child % 2 == 1 ? angle : -angle) * k / nbDiv;
        }
        Math::Vector next = BeamPoint(curPos, goalPos, turn, step);
        Error result = BeamExplore(curPos, next, goalPos, goalRadius, angle, nbDiv, step, i + 1, budget);
        if (result != ERR_GOTO_BLOCKED)
            return result;

        m_bmIter[i] = static_cast<signed char>(child + 1);
        std::fill(std::begin(m_bmIter) + i + 1, std::end(m_bmIter), static_cast<signed char>(-1));
        if (++m_bmIterCounter >= budget)
            return ERR_CONTINUE;
    }
    return ERR_GOTO_BLOCKED;
}

int CTaskGoto::BeamShortcut()
{
    for (int i = m_bmTotal; i >= m_bmIndex + 2; --i)
    {
        if (BitmapTestLine(m_bmPoints[m_bmIndex], m_bmPoints[i], 0.0f, false))
            return i;
    }
    return m_bmIndex + 1;
}
