// What the go-to tasks share about the ground: each bitmap cell's verdict for each kind of robot,
// and the floor under each object, both read once for a state of the terrain.
#pragma once

#include "graphics/engine/terrain.h"
#include "math/vector.h"

#include <cstdint>
#include <vector>

//! How the ground blocks one kind of robot
struct GroundRule
{
    bool flying;       //!< only ground near the flight ceiling blocks
    float slopeLimit;  //!< radians; steeper ground blocks a robot on the ground
    bool waterTest;    //!< deep water blocks a robot on the ground
};

//! The cells of the bitmap: cell (x, y) has its corner at (origin + x * size, origin + y * size)
//! in world x and z
struct GroundGrid
{
    int cells;     //!< per side, a multiple of 64
    float size;
    float origin;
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
    //! The one all go-to tasks share
    static CGotoGround& Shared();

    //! Makes the verdicts of \a rule answer for the terrain as it is now, \a flyingLimit and
    //! \a deepWater the heights at and below which ground blocks (verdicts of another state are
    //! forgotten); then Block reads them
    void Prepare(Gfx::CTerrain* terrain, const GroundRule& rule, float flyingLimit, float deepWater,
                 const GroundGrid& grid);
    //! After Prepare: sets in \a row (cell x is bit x % 8 of byte x / 8) the cells x1 .. x2 of
    //! row y that the ground blocks, and appends to \a deep, in order, those of deep water, around
    //! which a disc is blocked
    void Block(int y, int x1, int x2, std::uint8_t* row, std::vector<int>& deep);

    //! The floor under an object at \a pos (building levels applied, no water), the object
    //! being number \a id: read again only when the object has moved or the terrain changed
    float FloorUnder(Gfx::CTerrain* terrain, int id, const Math::Vector& pos)
    {
        if (m_floorRevision == terrain->GetRevision() && id >= 0 && static_cast<size_t>(id) < m_floors.size())
        {
            // The floor depends on x and z alone.
            const Floor& floor = m_floors[id];
            if (floor.known && floor.x == pos.x && floor.z == pos.z)
                return floor.height;
        }
        return ReadFloor(terrain, id, pos);
    }

private:
    //! The verdicts of one rule on one state of the ground, as bit layers of 64 cells a word
    struct Verdicts
    {
        GroundRule rule;
        std::uint64_t revision = 0;       // of the terrain they were read from
        float flyingLimit = 0.0f;
        float deepWater = 0.0f;
        std::vector<std::uint64_t> known;    // the cell is read
        std::vector<std::uint64_t> blocked;  // the cell itself is an obstacle
        std::vector<std::uint64_t> deep;     // deep water
    };
    //! The floor last read under one object
    struct Floor
    {
        bool known = false;
        float x = 0.0f, z = 0.0f;  // where the object stood
        float height = 0.0f;
    };

    //! Reads the cell (x, y) into the current verdicts
    void Judge(int x, int y);
    float ReadFloor(Gfx::CTerrain* terrain, int id, const Math::Vector& pos);

    Gfx::CTerrain* m_terrain = nullptr;  // of the last Prepare
    GroundGrid m_grid = {};              // of the last Prepare
    Verdicts* m_current = nullptr;       // the verdicts Prepare made current
    std::vector<Verdicts> m_verdicts;    // one per rule met so far
    std::uint64_t m_floorRevision = 0;   // of the terrain the floors were read from
    std::vector<Floor> m_floors;         // by object id
};
