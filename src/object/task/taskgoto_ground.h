// What the go-to tasks share about the ground: each bitmap cell's verdict for each kind of robot,
// and the floor under each object, both read once for a state of the terrain.
#pragma once

#include "math/vector.h"

#include <cstdint>
#include <vector>

namespace Gfx
{
class CTerrain;
}

//! How the ground blocks one kind of robot
struct GroundRule
{
    bool flying;       //!< only ground near the flight ceiling blocks
    float slopeLimit;  //!< radians; steeper ground blocks a robot on the ground
    bool waterTest;    //!< deep water blocks a robot on the ground
};

/**
 * Every go-to start rasterises the ground around its way and looks up the floor under every
 * object, and many robots start one in the same frame: what they read from the terrain is the
 * same for all robots of a kind, and for an object that has not moved. So it is read once and
 * kept here, for as long as the terrain's revision, its flight ceiling and the water level are
 * those it was read under; a verdict is the terrain's own answer, so a task gets the very bits
 * it would have computed itself.
 */
class CGotoGround
{
public:
    //! What a cell's ground does to a robot
    enum Verdict : std::uint8_t
    {
        VERDICT_UNKNOWN = 0,  //!< not read yet
        VERDICT_FREE,
        VERDICT_BLOCKED,      //!< the cell itself is an obstacle
        VERDICT_DEEP,         //!< deep water: a disc of one cell around it is
    };

    //! The one all go-to tasks share
    static CGotoGround& Shared();

    //! Makes the verdicts of \a rule answer for the terrain as it is now, \a flyingLimit and
    //! \a deepWater the heights at and below which ground blocks (verdicts of another state are
    //! forgotten); then Verdict reads them. \a cells per side of the bitmap.
    void Prepare(Gfx::CTerrain* terrain, const GroundRule& rule, float flyingLimit, float deepWater, int cells);
    //! The verdict on the cell (x, y) of the bitmap, whose corner is \a corner, after Prepare
    Verdict CellVerdict(int x, int y, const Math::Vector& corner)
    {
        std::uint8_t& verdict = m_current->cells[static_cast<size_t>(y) * m_cells + x];
        if (verdict == VERDICT_UNKNOWN)
            verdict = Judge(corner);
        return static_cast<Verdict>(verdict);
    }

    //! The floor under an object at \a pos (building levels applied, no water), the object
    //! being number \a id: read again only when the object has moved or the terrain changed
    float FloorUnder(Gfx::CTerrain* terrain, int id, const Math::Vector& pos);

private:
    //! The verdicts of one rule on one state of the ground
    struct Verdicts
    {
        GroundRule rule;
        std::uint64_t revision = 0;     // of the terrain they were read from
        float flyingLimit = 0.0f;
        float deepWater = 0.0f;
        std::vector<std::uint8_t> cells;  // a Verdict per cell, row by row
    };
    //! The floor last read under one object
    struct Floor
    {
        bool known = false;
        float x = 0.0f, z = 0.0f;  // where the object stood
        float height = 0.0f;
    };

    Verdict Judge(const Math::Vector& corner);

    Gfx::CTerrain* m_terrain = nullptr;  // of the last Prepare
    Verdicts* m_current = nullptr;       // the verdicts Prepare made current
    int m_cells = 0;                     // cells per side of the bitmap
    std::vector<Verdicts> m_verdicts;    // one per rule met so far
    std::uint64_t m_floorRevision = 0;   // of the terrain the floors were read from
    std::vector<Floor> m_floors;         // by object id
};
