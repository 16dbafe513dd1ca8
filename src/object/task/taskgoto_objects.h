// The objects as go-to starts see them: gathered in one walk over the registry, and the discs they
// block in the bitmap, kept up to date for each size of robot; with the discs' shapes.
#pragma once

#include "math/vector.h"
#include "object/object_type.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CObject;

namespace Gfx
{
class CTerrain;
}

// Discs of cells ----------------------------------------------------------------------------------

//! A disc of cells, radius r in cells: the cells (x, y) within trunc(r) of the centre cell on
//! both axes whose distance sqrt(x^2 + y^2) to it is at most r. Row k above or below the centre
//! holds one run of them, from -half[k] to +half[k], since the distance grows along the row.
struct DiscRuns
{
    float r = -1.0f;           //!< radius in cells
    int reach = -1;            //!< rows either side of the centre; -1 none
    std::vector<int> half;     //!< per row k = 0 .. reach
    //! Per row from -reach to +reach, when the disc is narrow enough: its cells as bits of the
    //! word of 8 bytes that starts WINDOW_BEFORE bytes before the centre cell's byte, for a
    //! centre in the first cell of its byte (a centre further in shifts them by its place)
    std::vector<std::uint64_t> window;

    //! Bytes of the word before the centre's byte, and the widest row a window holds
    static const int WINDOW_BEFORE = 3;
    static const int WINDOW_REACH = 8 * WINDOW_BEFORE;

    //! Whether the cell (dx, dy) from the centre is in the disc
    bool Holds(int dx, int dy) const
    {
        int row = dy < 0 ? -dy : dy;
        return row <= reach && (dx < 0 ? -dx : dx) <= half[row];
    }
};

//! The disc of radius \a r cells; kept for the next disc of that size, since a scene's spheres
//! come in a handful of sizes
const DiscRuns& DiscOf(float r);

// The objects of one start -------------------------------------------------------------------------

//! One crash sphere in world coordinates
struct GotoSphere
{
    Math::Vector center;
    float radius;
};

//! What a go-to start reads of one object
struct GotoObject
{
    CObject* object;
    Math::Vector position;  //!< of part 0
    ObjectType type;
    int id;
    int firstSphere;        //!< its spheres in CGotoObjects' list
    int sphereCount;
};

/**
 * A go-to start asks every object where it is and where its spheres are, once to find what
 * stands at the goal and again to fill the bitmap; nothing moves in between, so one walk answers
 * both (whether an object is active is asked only of the few near enough to matter). Many robots start a go-to in the same frame, so the lists are kept
 * for the next start's walk rather than made anew.
 */
class CGotoObjects
{
public:
    //! The one all go-to tasks gather into, each start afresh
    static CGotoObjects& Shared();

    //! Every registered object that nothing carries, in registry order, as it is now
    void Gather();

    const std::vector<GotoObject>& Objects() const { return m_objects; }
    const GotoSphere* Spheres(const GotoObject& object) const { return m_spheres.data() + object.firstSphere; }

private:
    std::vector<GotoObject> m_objects;
    std::vector<GotoSphere> m_spheres;
};

// The discs the objects block ---------------------------------------------------------------------

//! A disc an object blocks: centre cell and radius in cells
struct GotoDisc
{
    int x, y;
    float r;
    bool operator==(const GotoDisc& o) const { return x == o.x && y == o.y && r == o.r; }
};

//! How a robot sees the objects: its own sphere's radius widens every disc, and flying at an
//! altitude it passes over what is low
struct GotoSight
{
    float r0;        //!< radius of the robot's sphere 0
    bool flying;     //!< a flying robot given an altitude
    float altitude;  //!< its altitude, when flying
};

//! The discs that \a object, its spheres and the floor \a h under it block for a robot of
//! \a sight, appended to \a discs
void ObjectDiscs(const GotoObject& object, const GotoSphere* spheres, float h, const GotoSight& sight,
                 std::vector<GotoDisc>& discs);

/**
 * The obstacle layer of the bitmap that the objects make, for every robot of one sight: each
 * go-to start used to rasterise every object anew, and many robots start one in the same frame,
 * between which only a few objects move. So the layer keeps each object's discs and how many
 * discs cover each cell; a start compares each object with what it was and re-stamps only the
 * ones that changed, then copies the layer, leaving out the discs of the robot itself and of
 * the item it is sent to. The copy holds the very bits that stamping every other object gives.
 */
class CGotoObstacles
{
public:
    //! Objects numbered beyond this are not kept, the start stamps them itself: ids only grow in
    //! a scene, and the entries are held by id (about 100 bytes each)
    static const int MAX_IDS = 1 << 14;

    //! The layer of robots of that sight, made when first asked; the least recently asked goes
    //! when too many sights are kept
    static CGotoObstacles& For(const GotoSight& sight, int cells);
    //! Drops every layer kept: the next start of each sight stamps every object afresh
    static void Forget();

    //! Brings the layer up to \a objects as they are now (the floors under them from \a terrain)
    void Update(const CGotoObjects& objects, Gfx::CTerrain* terrain);
    //! Copies the layer into \a layer, cleared (cells x cells bits, row by row, cell x bit x % 8
    //! of byte x / 8), but the discs of the objects numbered \a self and \a target (-1 none);
    //! \a low and \a high get the bytes written (none when low > high)
    void Copy(std::uint8_t* layer, int self, int target, size_t& low, size_t& high);

private:
    //! Spheres an entry holds in itself: most objects have one or two, and every start compares
    //! every entry, so these are read without a second fetch (constexpr, so that it is defined:
    //! std::min takes it by reference, which a build that does not fold it links against)
    static constexpr int INLINE_SPHERES = 2;

    //! What the layer keeps of one object
    struct Entry
    {
        std::uint32_t seen = 0;          // the update that last found it
        bool stamped = false;            // its discs are in the counts
        ObjectType type = OBJECT_NULL;
        float x = 0.0f, z = 0.0f;        // where it stood: the floor under it depends on these
        int sphereCount = 0;             // its spheres as they were: the first ones here,
        GotoSphere spheres[INLINE_SPHERES] = {};  // the others in moreSpheres
        std::vector<GotoSphere> moreSpheres;
        std::vector<GotoDisc> discs;     // what they block
    };

    CGotoObstacles(const GotoSight& sight, int cells);
    static std::vector<std::unique_ptr<CGotoObstacles>>& Layers();
    bool SameAs(const Entry& entry, const GotoObject& object, const GotoSphere* spheres) const;
    //! Adds \a delta to the count of every cell of the disc, setting and clearing its bit
    void Stamp(const GotoDisc& disc, int delta);

    GotoSight m_sight;
    int m_cells;
    std::uint64_t m_revision = 0;        // of the terrain the discs were read with
    std::uint32_t m_updates = 0;
    std::vector<std::uint16_t> m_counts; // discs covering each cell
    std::vector<std::uint8_t> m_bits;    // cells covered at least once, as the bitmap's layer 0
    int m_rowLow;                        // rows that may hold a bit: none when low > high
    int m_rowHigh = -1;
    std::vector<Entry> m_entries;        // by object id
    std::vector<int> m_stamped;          // the ids whose entries are stamped, in no order
    std::vector<GotoDisc> m_scratch;     // the discs of an object being compared
    std::uint64_t m_lastUse = 0;         // for the choice of the layer to drop
};
