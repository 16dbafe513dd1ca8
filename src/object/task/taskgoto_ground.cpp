// What the go-to tasks share about the ground: the verdicts of the cells and the floors under the
// objects.
#include "object/task/taskgoto_ground.h"

#include "graphics/engine/terrain.h"

namespace
{

//! Objects numbered beyond this have their floor read afresh at every start: their table would
//! take memory for ids no scene reaches (a registry holds 500 objects at once)
const int MAX_FLOOR_IDS = 1 << 16;

bool SameRule(const GroundRule& a, const GroundRule& b)
{
    return a.flying == b.flying && a.slopeLimit == b.slopeLimit && a.waterTest == b.waterTest;
}

} // namespace

CGotoGround& CGotoGround::Shared()
{
    static CGotoGround shared;
    return shared;
}

void CGotoGround::Prepare(Gfx::CTerrain* terrain, const GroundRule& rule, float flyingLimit, float deepWater, int cells)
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

    const size_t size = static_cast<size_t>(cells) * cells;
    // Limits compared as they are, so that a level that is not a number is never taken as known.
    if (verdicts->revision != terrain->GetRevision() || !(verdicts->flyingLimit == flyingLimit) ||
        !(verdicts->deepWater == deepWater) || verdicts->cells.size() != size)
    {
        verdicts->revision = terrain->GetRevision();
        verdicts->flyingLimit = flyingLimit;
        verdicts->deepWater = deepWater;
        verdicts->cells.assign(size, VERDICT_UNKNOWN);
    }
    m_terrain = terrain;
    m_current = verdicts;
    m_cells = cells;
}

CGotoGround::Verdict CGotoGround::Judge(const Math::Vector& corner)
{
    const Verdicts& v = *m_current;
    if (v.rule.flying)
        return m_terrain->GetFloorLevel(corner, true, false) >= v.flyingLimit ? VERDICT_BLOCKED : VERDICT_FREE;
    if (v.rule.waterTest && m_terrain->GetFloorLevel(corner, true, false) < v.deepWater)
        return VERDICT_DEEP;  // the slope under water does not matter
    return m_terrain->GetFineSlope(corner) > v.rule.slopeLimit ? VERDICT_BLOCKED : VERDICT_FREE;
}

float CGotoGround::FloorUnder(Gfx::CTerrain* terrain, int id, const Math::Vector& pos)
{
    if (id < 0 || id >= MAX_FLOOR_IDS)
        return terrain->GetFloorLevel(pos, false, false);

    if (m_floorRevision != terrain->GetRevision())
    {
        m_floorRevision = terrain->GetRevision();
        m_floors.clear();
    }
    if (static_cast<size_t>(id) >= m_floors.size())
        m_floors.resize(static_cast<size_t>(id) + 1);

    // The floor depends on x and z alone.
    Floor& floor = m_floors[id];
    if (!floor.known || !(floor.x == pos.x) || !(floor.z == pos.z))
    {
        floor.known = true;
        floor.x = pos.x;
        floor.z = pos.z;
        floor.height = terrain->GetFloorLevel(pos, false, false);
    }
    return floor.height;
}
