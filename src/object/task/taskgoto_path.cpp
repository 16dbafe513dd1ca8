// The go-to task's path finding: the obstacle bitmap, the escape from an obstacle, the resumable
// beam search and the shortcuts taken along the path.
#include "object/task/taskgoto.h"

#include "object/task/taskgoto_ground.h"
#include "object/task/taskgoto_objects.h"

#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"
#include "math/const.h"
#include "math/func.h"
#include "math/geometry.h"
#include "object/object.h"
#include "physics/physics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace
{

//! Half the side of the map the bitmap covers: cell 0 starts there
const float BITMAP_HALF = CTaskGoto::BITMAP_SIZE * CTaskGoto::BITMAP_CELL / 2.0f;
//! Terrain is entered around the start and the goal this far out, and lazily by this many cells
//! around any cell tested outside what is entered
const float TERRAIN_MARGIN = 50.0f;
const int TERRAIN_LAZY_CELLS = 10;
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
GroundRule TerrainRuleOf(ObjectType type)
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

//! Most bitmaps of ended tasks kept for the next ones: a new block's pages are found by the system
//! one fault at a time, which costs more than the block's clearing, and robots sent somewhere at
//! once start their go-to together. More than the frame benchmark's 100 robots hold at once.
const size_t MAX_SPARE_BITMAPS = 128;

std::vector<std::vector<std::uint8_t>>& SpareBitmaps()
{
    static std::vector<std::vector<std::uint8_t>> spare;
    return spare;
}

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__,
              "the runs of discs and of the ground write a row's bytes as a little-endian word");
static_assert(CTaskGoto::BITMAP_SIZE % 64 == 0, "the ground's verdicts are words of 64 cells of a row");

//! The deep-water cells of a run of the ground, kept between runs
std::vector<int>& DeepCells()
{
    static std::vector<int> cells;
    return cells;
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
    const size_t bytes = static_cast<size_t>(m_bmLine) * m_bmSize * 2;
    if (m_bmArray.empty() && !SpareBitmaps().empty())
    {
        m_bmArray = std::move(SpareBitmaps().back());
        SpareBitmaps().pop_back();
    }
    if (m_bmArray.size() == bytes)
        BitmapClear();
    else
        m_bmArray.assign(bytes, 0);
    m_bmMinX = m_bmSize;
    m_bmMinY = m_bmSize;
    m_bmMaxX = 0;
    m_bmMaxY = 0;
}

void CTaskGoto::BitmapClear()
{
    // Only bytes in a layer's dirty range can hold a bit: most of the map is never touched, and
    // clearing all of it would cost a start more than its objects.
    for (DirtyBytes& dirty : m_bmDirty)
    {
        if (dirty.low <= dirty.high)
            std::memset(m_bmArray.data() + dirty.low, 0, dirty.high - dirty.low + 1);
        dirty = DirtyBytes();
    }
}

void CTaskGoto::BitmapRelease()
{
    if (!m_bmArray.empty() && SpareBitmaps().size() < MAX_SPARE_BITMAPS)
    {
        BitmapClear();
        SpareBitmaps().push_back(std::move(m_bmArray));
    }
    m_bmArray.clear();
}

void CTaskGoto::BitmapSetDot(int rank, int x, int y)
{
    if (m_bmArray.empty() || x < 0 || x >= m_bmSize || y < 0 || y >= m_bmSize)
        return;
    size_t byte = static_cast<size_t>(m_bmLine) * (y + m_bmSize * rank) + x / 8;
    m_bmArray[byte] |= static_cast<std::uint8_t>(1 << (x % 8));
    m_bmDirty[rank].Add(byte, byte);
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
    BitmapDisc(BitmapCell(pos.x), BitmapCell(pos.z), radius / BITMAP_CELL, set);
}

void CTaskGoto::BitmapDisc(int cx, int cy, float r, bool set)
{
    if (m_bmArray.empty())
        return;
    const DiscRuns& disc = DiscOf(r);
    int reach = disc.reach;
    if (reach < 0)
        return;

    // Wholly on the map and narrow enough, each row is one word written at the same place in
    // its row: the common case, and every start stamps hundreds of discs.
    if (!disc.window.empty() && cx - DiscRuns::WINDOW_REACH >= 0 && cx / 8 + 8 - DiscRuns::WINDOW_BEFORE <= m_bmLine &&
        cy - reach >= 0 && cy + reach < m_bmSize)
    {
        size_t first = static_cast<size_t>(m_bmLine) * (cy - reach) + cx / 8 - DiscRuns::WINDOW_BEFORE;
        if (set)
            m_bmDirty[0].Add(first, first + static_cast<size_t>(m_bmLine) * 2 * reach + 7);
        std::uint8_t* at = m_bmArray.data() + first;
        int shift = cx % 8;
        for (std::uint64_t cells : disc.window)
        {
            std::uint64_t word = 0;
            std::memcpy(&word, at, sizeof(word));
            word = set ? word | cells << shift : word & ~(cells << shift);
            std::memcpy(at, &word, sizeof(word));
            at += m_bmLine;
        }
        return;
    }

    if (cx + reach < 0 || cx - reach >= m_bmSize || cy + reach < 0 || cy - reach >= m_bmSize)
        return;  // nothing of it on the map
    if (set)
    {
        // Every bit it sets lies between the bytes of its bounding square's corners.
        size_t low = static_cast<size_t>(m_bmLine) * std::max(cy - reach, 0) + std::max(cx - reach, 0) / 8;
        size_t high = static_cast<size_t>(m_bmLine) * std::min(cy + reach, m_bmSize - 1) +
                      std::min(cx + reach, m_bmSize - 1) / 8;
        m_bmDirty[0].Add(low, high);
    }
    for (int iy = -reach; iy <= reach; ++iy)
    {
        int y = cy + iy;
        if (y < 0 || y >= m_bmSize)
            continue;
        int half = disc.half[std::abs(iy)];
        int x1 = std::max(cx - half, 0);
        int x2 = std::min(cx + half, m_bmSize - 1);
        if (x1 <= x2)
            BitmapRun(y, x1, x2, set);
    }
}

void CTaskGoto::BitmapRun(int y, int x1, int x2, bool set)
{
    std::uint8_t* row = m_bmArray.data() + static_cast<size_t>(m_bmLine) * y;
    int b1 = x1 / 8;
    int shift = x1 % 8;
    int length = x2 - x1 + 1;
    if (shift + length <= 64 && b1 + 8 <= m_bmLine)
    {
        // The run as one word of the row: cell x is bit x % 8 of byte x / 8, the lowest first,
        // which is bit x - 8 * b1 of the little-endian word from byte b1.
        std::uint64_t word = 0;
        std::memcpy(&word, row + b1, sizeof(word));
        std::uint64_t bits = (length == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << length) - 1) << shift;
        word = set ? word | bits : word & ~bits;
        std::memcpy(row + b1, &word, sizeof(word));
        return;
    }
    for (int x = x1; x <= x2; ++x)
    {
        std::uint8_t bit = static_cast<std::uint8_t>(1 << (x % 8));
        if (set)
            row[x / 8] |= bit;
        else
            row[x / 8] &= static_cast<std::uint8_t>(~bit);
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

void CTaskGoto::BitmapObject(const CGotoObjects& objects, NearestSphere& nearest)
{
    Math::Vector c0;
    float r0 = 0.0f;
    if (!m_object->GetCrashSphere(0, c0, r0))
        r0 = 0.0f;
    GotoSight sight = { r0, m_physics->GetType() == PHYSICS_TYPE_FLYING && m_altitude > 0.0f, m_altitude };
    CObject* target = GetTargetObject();
    const int targetId = target == nullptr ? -1 : target->GetID();

    // The layer of every robot that sees the objects as this one does, brought up to date.
    CGotoObstacles& layer = CGotoObstacles::For(sight, m_bmSize);
    layer.Update(objects, m_terrain);
    size_t low = 0, high = 0;
    layer.Copy(m_bmArray.data(), m_object->GetID(), targetId, low, high);
    if (low <= high)
        m_bmDirty[0].Add(low, high);

    std::vector<GotoDisc> discs;
    for (const GotoObject& obj : objects.Objects())
    {
        if (obj.object == m_object)
            continue;
        const GotoSphere* spheres = objects.Spheres(obj);
        if (obj.object != target && (obj.id < 0 || obj.id >= CGotoObstacles::MAX_IDS))
        {
            // Numbered beyond what the layer keeps: stamped here.
            discs.clear();
            ObjectDiscs(obj, spheres, CGotoGround::Shared().FloorUnder(m_terrain, obj.id, obj.position), sight, discs);
            for (const GotoDisc& disc : discs)
                BitmapDisc(disc.x, disc.y, disc.r, true);
        }
        int actif = -1;  // asked of the object only for a sphere that may be the nearest
        for (int j = 0; j < obj.sphereCount; ++j)
        {
            const Math::Vector& c = spheres[j].center;
            if (AxisDistance(c0, c) >= nearest.distance)
                continue;  // not nearer for certain: the exact distance is the dearer test
            float dist = Math::DistanceProjected(c0, c);
            if (dist >= nearest.distance)
                continue;
            if (actif == -1)
                actif = obj.object->GetActif() ? 1 : 0;
            if (actif == 1)
            {
                nearest.distance = dist;
                nearest.object = obj.object;
                nearest.center = c;
                nearest.radius = spheres[j].radius;
            }
        }
    }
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

    CGotoGround& ground = CGotoGround::Shared();
    ground.Prepare(m_terrain, TerrainRuleOf(m_object->GetType()), m_terrain->GetFlyingMaxHeight() - 5.0f,
                   m_water->GetLevel() - DEEP_WATER, GroundGrid{ m_bmSize, BITMAP_CELL, -BITMAP_HALF });

    std::vector<int>& deep = DeepCells();
    for (int y = miny; y <= maxy; ++y)
    {
        // The row's cells not entered before: all of them, or those either side of the old
        // rectangle.
        int runs[2][2] = { { minx, maxx }, { 1, 0 } };
        if (y >= oldMinY && y <= oldMaxY)
        {
            runs[0][1] = std::min(maxx, oldMinX - 1);
            runs[1][0] = std::max(minx, oldMaxX + 1);
            runs[1][1] = maxx;
        }
        for (const auto& run : runs)
        {
            if (run[0] > run[1])
                continue;
            size_t start = static_cast<size_t>(m_bmLine) * y;
            deep.clear();
            ground.Block(y, run[0], run[1], m_bmArray.data() + start, deep);
            m_bmDirty[0].Add(start + run[0] / 8, start + run[1] / 8);
            for (int x : deep)
                BitmapSetCircle(Math::Vector(x * BITMAP_CELL - BITMAP_HALF, 0.0f, y * BITMAP_CELL - BITMAP_HALF), BITMAP_CELL);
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

bool CTaskGoto::LeakSearch(const NearestSphere& nearest, Math::Vector& pos, float& delay)
{
    if (!m_physics->GetLand())
        return false;  // only a robot on the ground can be caught in an obstacle

    Math::Vector c0;
    float r0 = 0.0f;
    if (!m_object->GetCrashSphere(0, c0, r0))
        return false;
    if (nearest.object == nullptr || nearest.distance > r0 + nearest.radius + CTaskGoto::OBJECT_MARGIN)
        return false;

    m_escapeBackward = nearest.object->GetType() == OBJECT_BOTFACTORY;
    pos = nearest.center;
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
    CGotoObjects& objects = CGotoObjects::Shared();
    objects.Gather();
    BeamStart(objects);
}

void CTaskGoto::BeamStart(const CGotoObjects& objects)
{
    BitmapOpen();
    // The objects' walk serves the escape too.
    NearestSphere nearest;
    BitmapObject(objects, nearest);

    Math::Vector pos = m_object->GetPosition(0);
    Math::Vector min(std::min(pos.x, m_goal.x) - TERRAIN_MARGIN, 0.0f, std::min(pos.z, m_goal.z) - TERRAIN_MARGIN);
    Math::Vector max(std::max(pos.x, m_goal.x) + TERRAIN_MARGIN, 0.0f, std::max(pos.z, m_goal.z) + TERRAIN_MARGIN);
    BitmapTerrain(min, max);

    if (LeakSearch(nearest, m_escapePoint, m_escapeDuration))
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
