// The objects as go-to starts see them: the walk that gathers them, the discs they block and the
// layer that keeps those discs; the shapes of discs.
#include "object/task/taskgoto_objects.h"

#include "level/robotmain_walk.h"
#include "object/object.h"
#include "object/task/taskgoto.h"
#include "object/task/taskgoto_ground.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace
{

//! Discs kept by radius: a scene's spheres come in a handful of sizes (for each size of robot
//! that stamps them), and each go-to start stamps every object's
const int DISC_SLOTS = 16;

//! Sights whose layers are kept: the robots that start a go-to together are mostly of a few
//! kinds, and each layer holds a count per cell of the bitmap (800 KB)
const size_t MAX_SIGHTS = 4;

DiscRuns ShapeDisc(float r)
{
    DiscRuns disc;
    disc.r = r;
    int reach = static_cast<int>(r);
    if (reach < 0)
        return disc;
    int half = reach;
    for (int k = 0; k <= reach; ++k)
    {
        while (half >= 0 && std::sqrt(static_cast<float>(half * half + k * k)) > r)
            --half;
        if (half < 0)
            break;  // the rows further out are empty too
        disc.half.push_back(half);
    }
    disc.reach = static_cast<int>(disc.half.size()) - 1;
    // The run of a row starts at bit WINDOW_REACH - half and ends at WINDOW_REACH + half + 7 at
    // the most: within the word.
    if (disc.reach >= 0 && disc.reach <= DiscRuns::WINDOW_REACH)
    {
        for (int k = -disc.reach; k <= disc.reach; ++k)
        {
            int h = disc.half[std::abs(k)];
            disc.window.push_back(((std::uint64_t(1) << (2 * h + 1)) - 1) << (DiscRuns::WINDOW_REACH - h));
        }
    }
    return disc;
}

bool SameSight(const GotoSight& a, const GotoSight& b)
{
    return a.r0 == b.r0 && a.flying == b.flying && (!a.flying || a.altitude == b.altitude);
}

bool SameSphere(const GotoSphere& a, const GotoSphere& b)
{
    return a.center.x == b.center.x && a.center.y == b.center.y && a.center.z == b.center.z && a.radius == b.radius;
}

} // namespace

// Discs ---------------------------------------------------------------------------------------------

const DiscRuns& DiscOf(float r)
{
    static DiscRuns slots[DISC_SLOTS];
    static int next = 0;  // the slot a new size takes, in turn
    std::uint32_t bits = 0;
    std::memcpy(&bits, &r, sizeof(bits));
    for (DiscRuns& slot : slots)
    {
        std::uint32_t kept = 0;
        std::memcpy(&kept, &slot.r, sizeof(kept));
        if (kept == bits)
            return slot;
    }
    DiscRuns& slot = slots[next];
    next = (next + 1) % DISC_SLOTS;
    slot = ShapeDisc(r);
    return slot;
}

void ObjectDiscs(const GotoObject& object, const GotoSphere* spheres, float h, const GotoSight& sight,
                 std::vector<GotoDisc>& discs)
{
    if (sight.flying)
        h += sight.altitude;
    for (int j = 0; j < object.sphereCount; ++j)
    {
        const Math::Vector& c = spheres[j].center;
        float r = spheres[j].radius;
        if (c.y - r > h + CTaskGoto::OBJECT_HEIGHT_MARGIN)
            continue;
        if (sight.flying && h - CTaskGoto::OBJECT_HEIGHT_MARGIN > c.y + r)
            continue;
        if (object.type == OBJECT_POWERCAPTOR)
            r -= 2.0f;  // its spheres reach beyond the mast a robot can pass
        float radius = r + sight.r0 + CTaskGoto::OBJECT_MARGIN;
        discs.push_back({ CTaskGoto::BitmapCell(c.x), CTaskGoto::BitmapCell(c.z), radius / CTaskGoto::BITMAP_CELL });
    }
}

// Gathering -----------------------------------------------------------------------------------------

CGotoObjects& CGotoObjects::Shared()
{
    static CGotoObjects shared;
    return shared;
}

void CGotoObjects::Gather()
{
    // Field by field over all the objects rather than object by object: the objects lie far
    // apart in memory, and reads that do not wait for each other fetch many at once.
    m_objects.clear();
    m_spheres.clear();
    ForEachObject([this](CObject* obj) {
        GotoObject gathered{};
        gathered.object = obj;
        m_objects.push_back(gathered);
    });
    // It rides on its carrier, which stands for it.
    m_objects.erase(std::remove_if(m_objects.begin(), m_objects.end(),
                                   [](const GotoObject& o) { return o.object->GetTruck() != nullptr; }),
                    m_objects.end());
    for (GotoObject& gathered : m_objects)
        gathered.position = gathered.object->GetPosition(0);
    for (GotoObject& gathered : m_objects)
    {
        gathered.type = gathered.object->GetType();
        gathered.id = gathered.object->GetID();
    }
    for (GotoObject& gathered : m_objects)
        gathered.sphereCount = gathered.object->GetCrashSphereTotal();
    for (GotoObject& gathered : m_objects)
    {
        CObject* obj = gathered.object;
        int total = gathered.sphereCount;
        gathered.firstSphere = static_cast<int>(m_spheres.size());
        GotoSphere sphere;
        for (int j = 0; j < total && obj->GetCrashSphere(j, sphere.center, sphere.radius); ++j)
            m_spheres.push_back(sphere);
        gathered.sphereCount = static_cast<int>(m_spheres.size()) - gathered.firstSphere;
    }
}

// The layer -----------------------------------------------------------------------------------------

std::vector<std::unique_ptr<CGotoObstacles>>& CGotoObstacles::Layers()
{
    static std::vector<std::unique_ptr<CGotoObstacles>> layers;
    return layers;
}

void CGotoObstacles::Forget()
{
    Layers().clear();
}

CGotoObstacles& CGotoObstacles::For(const GotoSight& sight, int cells)
{
    std::vector<std::unique_ptr<CGotoObstacles>>& layers = Layers();
    static std::uint64_t uses = 0;
    ++uses;
    for (auto& layer : layers)
    {
        if (SameSight(layer->m_sight, sight) && layer->m_cells == cells)
        {
            layer->m_lastUse = uses;
            return *layer;
        }
    }
    if (layers.size() >= MAX_SIGHTS)
    {
        auto oldest = std::min_element(layers.begin(), layers.end(),
                                       [](const auto& a, const auto& b) { return a->m_lastUse < b->m_lastUse; });
        layers.erase(oldest);
    }
    layers.emplace_back(new CGotoObstacles(sight, cells));
    layers.back()->m_lastUse = uses;
    return *layers.back();
}

CGotoObstacles::CGotoObstacles(const GotoSight& sight, int cells)
    : m_sight(sight), m_cells(cells), m_counts(static_cast<size_t>(cells) * cells, 0),
      m_bits(static_cast<size_t>(cells) * cells / 8, 0), m_rowLow(cells)
{
}

bool CGotoObstacles::SameAs(const Entry& entry, const GotoObject& object, const GotoSphere* spheres) const
{
    if (!(entry.x == object.position.x) || !(entry.z == object.position.z) || entry.type != object.type ||
        entry.sphereCount != object.sphereCount)
        return false;
    for (int j = 0; j < object.sphereCount; ++j)
    {
        const GotoSphere& kept = j < INLINE_SPHERES ? entry.spheres[j] : entry.moreSpheres[j - INLINE_SPHERES];
        if (!SameSphere(kept, spheres[j]))
            return false;
    }
    return true;
}

void CGotoObstacles::Stamp(const GotoDisc& disc, int delta)
{
    const DiscRuns& shape = DiscOf(disc.r);
    for (int iy = -shape.reach; iy <= shape.reach; ++iy)
    {
        int y = disc.y + iy;
        if (y < 0 || y >= m_cells)
            continue;
        int half = shape.half[std::abs(iy)];
        int x1 = std::max(disc.x - half, 0);
        int x2 = std::min(disc.x + half, m_cells - 1);
        if (x1 > x2)
            continue;
        if (delta > 0)
        {
            m_rowLow = std::min(m_rowLow, y);
            m_rowHigh = std::max(m_rowHigh, y);
        }
        std::uint16_t* count = &m_counts[static_cast<size_t>(y) * m_cells];
        std::uint8_t* bits = &m_bits[static_cast<size_t>(y) * m_cells / 8];
        for (int x = x1; x <= x2; ++x)
        {
            std::uint8_t bit = static_cast<std::uint8_t>(1 << (x % 8));
            if (delta > 0)
            {
                if (count[x]++ == 0)
                    bits[x / 8] |= bit;
            }
            else if (--count[x] == 0)
            {
                bits[x / 8] &= static_cast<std::uint8_t>(~bit);
            }
        }
    }
}

void CGotoObstacles::Update(const CGotoObjects& objects, Gfx::CTerrain* terrain)
{
    ++m_updates;
    // A changed terrain may have moved a floor, and with it which spheres are low enough to block.
    const bool sameGround = m_revision == terrain->GetRevision();
    m_revision = terrain->GetRevision();
    CGotoGround& ground = CGotoGround::Shared();

    for (const GotoObject& object : objects.Objects())
    {
        if (object.id < 0 || object.id >= MAX_IDS)
            continue;  // the start stamps it itself
        if (static_cast<size_t>(object.id) >= m_entries.size())
            m_entries.resize(static_cast<size_t>(object.id) + 1);
        Entry& entry = m_entries[object.id];
        entry.seen = m_updates;
        const GotoSphere* spheres = objects.Spheres(object);
        if (sameGround && entry.stamped && SameAs(entry, object, spheres))
            continue;

        m_scratch.clear();
        ObjectDiscs(object, spheres, ground.FloorUnder(terrain, object.id, object.position), m_sight, m_scratch);
        if (!entry.stamped || m_scratch != entry.discs)
        {
            for (const GotoDisc& disc : entry.discs)
                Stamp(disc, -1);
            for (const GotoDisc& disc : m_scratch)
                Stamp(disc, +1);
            entry.discs = m_scratch;
        }
        if (!entry.stamped)
            m_stamped.push_back(object.id);
        entry.stamped = true;
        entry.x = object.position.x;
        entry.z = object.position.z;
        entry.type = object.type;
        entry.sphereCount = object.sphereCount;
        std::copy(spheres, spheres + std::min(object.sphereCount, INLINE_SPHERES), entry.spheres);
        if (object.sphereCount > INLINE_SPHERES)
            entry.moreSpheres.assign(spheres + INLINE_SPHERES, spheres + object.sphereCount);
        else
            entry.moreSpheres.clear();
    }

    // What was not found has gone from the registry or is carried now. The stamped ones are
    // listed apart: ids only grow in a scene, and the entries of all ids would be walked.
    for (size_t i = 0; i < m_stamped.size();)
    {
        Entry& entry = m_entries[m_stamped[i]];
        if (entry.seen == m_updates)
        {
            ++i;
            continue;
        }
        for (const GotoDisc& disc : entry.discs)
            Stamp(disc, -1);
        entry.discs.clear();
        entry.stamped = false;
        m_stamped[i] = m_stamped.back();
        m_stamped.pop_back();
    }
}

void CGotoObstacles::Copy(std::uint8_t* layer, int self, int target, size_t& low, size_t& high)
{
    const size_t line = static_cast<size_t>(m_cells) / 8;
    if (m_rowLow > m_rowHigh)
    {
        low = 1;
        high = 0;
        return;
    }
    low = line * m_rowLow;
    high = line * (m_rowHigh + 1) - 1;
    std::memcpy(layer + low, m_bits.data() + low, high - low + 1);

    // A cell of the robot's own discs or the item's stays blocked only when some other disc
    // covers it too.
    const std::vector<GotoDisc>* own[2] = { nullptr, nullptr };
    int owners = 0;
    for (int id : { self, target })
    {
        if (id >= 0 && static_cast<size_t>(id) < m_entries.size() && m_entries[id].stamped)
            own[owners++] = &m_entries[id].discs;
    }
    for (int o = 0; o < owners; ++o)
    {
        for (const GotoDisc& disc : *own[o])
        {
            // A copy: the shapes of the other discs are looked up meanwhile.
            const DiscRuns shape = DiscOf(disc.r);
            for (int iy = -shape.reach; iy <= shape.reach; ++iy)
            {
                int y = disc.y + iy;
                if (y < 0 || y >= m_cells)
                    continue;
                int half = shape.half[std::abs(iy)];
                for (int x = std::max(disc.x - half, 0); x <= std::min(disc.x + half, m_cells - 1); ++x)
                {
                    int covering = 0;
                    for (int p = 0; p < owners; ++p)
                    {
                        for (const GotoDisc& other : *own[p])
                            covering += DiscOf(other.r).Holds(x - other.x, y - other.y) ? 1 : 0;
                    }
                    const size_t cell = static_cast<size_t>(y) * m_cells + x;
                    if (m_counts[cell] == covering)
                        layer[cell / 8] &= static_cast<std::uint8_t>(~(1 << (x % 8)));
                }
            }
        }
    }
}
