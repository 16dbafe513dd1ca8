// What the go-to tasks share about the ground: the verdicts of the cells and the floors under the
// objects.
#include "object/task/taskgoto_ground.h"

#include <algorithm>
#include <cstring>

namespace
{

//! Objects numbered beyond this have their floor read afresh at every start: their table would
//! take memory for ids no scene reaches (a registry holds 500 objects at once)
const int MAX_FLOOR_IDS = 1 << 16;

bool SameRule(const GroundRule& a, const GroundRule& b)
{
    return a.flying == b.flying && a.slopeLimit == b.slopeLimit && a.waterTest == b.waterTest;
}

//! The bits of cells x1 .. x2 within the word of cells 64 w .. 64 w + 63
std::uint64_t RangeInWord(int w, int x1, int x2)
{
    int low = std::max(x1 - 64 * w, 0);
    int high = std::min(x2 - 64 * w, 63);
    std::uint64_t upTo = high == 63 ? ~std::uint64_t(0) : (std::uint64_t(1) << (high + 1)) - 1;
    return upTo & ~((std::uint64_t(1) << low) - 1);
}

} // namespace

CGotoGround& CGotoGround::Shared()
{
    static CGotoGround shared;
    return shared;
}

void CGotoGround::Prepare(Gfx::CTerrain* terrain, const GroundRule& rule, float flyingLimit, float deepWater,
                          const GroundGrid& grid)
{
    Verdicts* verdicts = nullptr;
    for (Verdicts& v : m_verdicts)
    {
        if (SameRule(v.rule, rule))
            verdicts = &v;
    }
    if (verdicts == nullptr)
    {
        m_verdicts.emplace_back();
        verdicts = &m_verdicts.back();
        verdicts->rule = rule;
    }

    const size_t words = static_cast<size_t>(grid.cells) * grid.cells / 64;
    // Limits compared as they are, so that a level that is not a number is never taken as known.
    if (verdicts->revision != terrain->GetRevision() || !(verdicts->flyingLimit == flyingLimit) ||
        !(verdicts->deepWater == deepWater) || verdicts->known.size() != words)
    {
        verdicts->revision = terrain->GetRevision();
        verdicts->flyingLimit = flyingLimit;
        verdicts->deepWater = deepWater;
        verdicts->known.assign(words, 0);
        verdicts->blocked.assign(words, 0);
        verdicts->deep.assign(words, 0);
    }
    m_terrain = terrain;
    m_grid = grid;
    m_current = verdicts;
}

void CGotoGround::Judge(int x, int y)
{
    Verdicts& v = *m_current;
    const size_t word = (static_cast<size_t>(y) * m_grid.cells + x) / 64;
    const std::uint64_t bit = std::uint64_t(1) << (x % 64);
    v.known[word] |= bit;

    Math::Vector corner(m_grid.origin + x * m_grid.size, 0.0f, m_grid.origin + y * m_grid.size);
    if (v.rule.flying)
    {
        if (m_terrain->GetFloorLevel(corner, true, false) >= v.flyingLimit)
            v.blocked[word] |= bit;
        return;
    }
    if (v.rule.waterTest && m_terrain->GetFloorLevel(corner, true, false) < v.deepWater)
    {
        v.deep[word] |= bit;  // the slope under water does not matter
        return;
    }
    if (m_terrain->GetFineSlope(corner) > v.rule.slopeLimit)
        v.blocked[word] |= bit;
}

void CGotoGround::Block(int y, int x1, int x2, std::uint8_t* row, std::vector<int>& deep)
{
    Verdicts& v = *m_current;
    const int wordsPerRow = m_grid.cells / 64;
    for (int w = x1 / 64; w <= x2 / 64; ++w)
    {
        const size_t at = static_cast<size_t>(y) * wordsPerRow + w;
        const std::uint64_t range = RangeInWord(w, x1, x2);
        for (std::uint64_t unread = range & ~v.known[at]; unread != 0; unread &= unread - 1)
            Judge(64 * w + __builtin_ctzll(unread), y);

        // The row's bytes of this word: cell 64 w + k is bit k of the little-endian word.
        std::uint64_t bits = 0;
        std::memcpy(&bits, row + 8 * w, sizeof(bits));
        bits |= v.blocked[at] & range;
        std::memcpy(row + 8 * w, &bits, sizeof(bits));

        for (std::uint64_t water = v.deep[at] & range; water != 0; water &= water - 1)
            deep.push_back(64 * w + __builtin_ctzll(water));
    }
}

float CGotoGround::ReadFloor(Gfx::CTerrain* terrain, int id, const Math::Vector& pos)
{
    float height = terrain->GetFloorLevel(pos, false, false);
    if (id < 0 || id >= MAX_FLOOR_IDS)
        return height;

    if (m_floorRevision != terrain->GetRevision())
    {
        m_floorRevision = terrain->GetRevision();
        m_floors.clear();
    }
    if (static_cast<size_t>(id) >= m_floors.size())
        m_floors.resize(static_cast<size_t>(id) + 1);
    Floor& floor = m_floors[id];
    floor.known = true;
    floor.x = pos.x;
    floor.z = pos.z;
    floor.height = height;
    return height;
}
