// The go-to task: brings an object to a goal by path finding, by direct driving with detours, or
// by the aliens' chase; with its obstacle bitmap and path search.
#pragma once

#include "math/vector.h"
#include "object/object_type.h"
#include "object/task/task.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

class CGotoObjects;
struct GotoObject;

/**
 * The task ends in front of what stands at the goal: at a building's working spot, short of an
 * item, behind a robot's power-cell slot, facing it. Path finding rasterises the obstacles into
 * a bitmap of 5-unit cells over the whole map and searches a path of straight legs with a
 * depth-first search that resumes where it stopped, so that no frame spends more than a fixed
 * number of failed branches; the path is then followed to the farthest point in straight sight.
 *
 * The item at the goal is kept by its id and type, never by its address: it may be deleted while
 * the robot is on its way (it is then simply no longer left out of the bitmap).
 */
class CTaskGoto : public CTask
{
public:
    //! Cells per side of the bitmap; with 5-unit cells it covers -1600 .. 1600
    static const int BITMAP_SIZE = 640;
    //! Side of one cell in world units
    static constexpr float BITMAP_CELL = 5.0f;
    //! Bytes of the bitmap's two layers of one bit per cell
    static constexpr int BITMAP_BYTES = BITMAP_SIZE * BITMAP_SIZE / 8 * 2;
    //! Room kept in the bitmap between an obstacle's sphere and the robot's own
    static constexpr float OBJECT_MARGIN = 4.0f;
    //! Spheres more than this above the floor (or below the flight level) are no obstacle
    static constexpr float OBJECT_HEIGHT_MARGIN = 8.0f;
    //! Depth at which a path counts as too long (211); the path holds one point more
    static const int MAX_DEPTH = 500;
    //! Failed branches one frame's search may spend before it resumes in the next frame
    static const int SEARCH_BUDGET = 200;

    //! The phases of the task
    enum Phase
    {
        PHASE_DRIVE = 1,            //!< steer at the goal with repulsion (direct modes)
        PHASE_LAND_AT_GOAL = 2,     //!< a flying robot lands on the goal
        PHASE_FACE = 3,             //!< turn to face what stands at the goal
        PHASE_FINAL_ADVANCE = 4,    //!< advance the final distance toward it
        PHASE_WAIT_CRASH = 5,       //!< wait after a collision
        PHASE_TURN_FIRST = 6,       //!< first detour turn
        PHASE_LEG_FIRST = 7,        //!< first detour leg
        PHASE_WAIT_CRASH2 = 8,      //!< wait after a collision on the first leg
        PHASE_TURN_SECOND = 9,      //!< second detour turn
        PHASE_LEG_SECOND = 10,      //!< second detour leg
        PHASE_ESCAPE = 11,          //!< leave the obstacle the robot stands in
        PHASE_SEARCH = 12,          //!< search a path, a share per frame
        PHASE_WAIT_REACTOR = 13,    //!< wait for a full reactor before taking off
        PHASE_TAKE_OFF = 14,        //!< climb to the flight altitude
        PHASE_FOLLOW = 15,          //!< follow the path point by point
        PHASE_LAND_AT_END = 16,     //!< land at the end of the path
    };

    explicit CTaskGoto(CObject* object);
    ~CTaskGoto() override;

    bool EventProcess(const Event& event) override;
    Error IsEnded() override;

    //! \a altitude above the floor for flying robots (0 or less: none); ERR_OK or ERR_GOTO_OCCUPIED
    Error Start(Math::Vector goal, float altitude, TaskGotoGoal goalMode, TaskGotoCrash crashMode);

    // What the task settled on, for its holders and tests ----------------------------------------

    int GetPhase() const { return m_phase; }
    //! The point driven to, after the adjustments of Start
    Math::Vector GetGoal() const { return m_goal; }
    TaskGotoCrash GetCrashMode() const { return m_crashMode; }
    TaskGotoGoal GetGoalMode() const { return m_goalMode; }
    float GetAltitude() const { return m_altitude; }
    //! Index of the last point of the path found
    int GetPathTotal() const { return m_bmTotal; }
    //! Point \a i (0 is the start) of the path found
    Math::Vector GetPathPoint(int i) const { return m_bmPoints[i]; }
    //! The bitmap's BITMAP_BYTES (layer, row, cell as BitmapSetDot places them); null before
    //! the first opening
    const std::uint8_t* GetBitmap() const { return m_bmArray.empty() ? nullptr : m_bmArray.data(); }

    // Goal adjustment, repulsion and the worm (taskgoto.cpp) -------------------------------------

    //! The active, uncarried object of \a objects nearest to \a pos, at most \a margin away; the
    //! later one on equal distances
    const GotoObject* SearchTarget(const CGotoObjects& objects, Math::Vector pos, float margin);
    //! The working spot of a building on its own X axis, or with \a approach the point from which
    //! a robot approaches it, \a distance further out; \a suppl gets the extra length of the final
    //! advance. False for a type without a working spot.
    bool GetHotPoint(CObject* object, Math::Vector& pos, bool approach, float distance, float& suppl);
    //! Moves \a pos to the approach point of the first building whose working spot lies within
    //! \a margin of it; \a distance grows by the extra length. False when there is none.
    bool AdjustBuilding(const CGotoObjects& objects, Math::Vector& pos, float margin, float& distance);
    //! Moves \a pos in front of \a object by its kind; true when the object is an item
    bool AdjustTarget(CObject* object, Math::Vector& pos, float& distance);
    //! The horizontal push away from nearby obstacles
    void ComputeRepulse(Math::Vector& dir);
    //! The climb command (-1..1) that lifts a flying robot over what is below it
    float ComputeFlyingRepulse();
    //! The nearest robot or building the worm can infect, not yet infected
    CObject* WormSearch(Math::Vector& impact);
    void WormFrame(float rTime);

    // Obstacle bitmap and path search (taskgoto_path.cpp) ----------------------------------------

    //! (Re)starts the whole path finding: a fresh bitmap, then escape or search
    void BeamStart();
    //! The same with the objects as Start has just gathered them
    void BeamStart(const CGotoObjects& objects);
    //! One frame's share of the search with at most \a budget failed branches: ERR_OK (a path),
    //! ERR_CONTINUE (not finished), ERR_GOTO_BLOCKED or ERR_GOTO_TOO_LONG. A resumed search goes
    //! on from the start and step length of its first call, wherever the robot is now.
    Error BeamSearch(const Math::Vector& start, const Math::Vector& goal, float goalRadius,
                     int budget = SEARCH_BUDGET);
    Error BeamExplore(const Math::Vector& prevPos, const Math::Vector& curPos, const Math::Vector& goalPos,
                      float goalRadius, float angle, int nbDiv, float step, int i, int budget);
    //! The point \a distance from \a start, turned by \a angle from the direction to \a target
    static Math::Vector BeamPoint(const Math::Vector& start, const Math::Vector& target, float angle, float distance);
    //! The farthest later path point in straight sight of the current one
    int BeamShortcut();
    //! The crash sphere of another active, uncarried object nearest to the robot's own
    //! (horizontally), where the escape would lead away from
    struct NearestSphere
    {
        CObject* object = nullptr;
        Math::Vector center;
        float radius = 0.0f;
        float distance = 100000.0f;
    };
    //! Whether the robot, its \a nearest sphere found, stands in an obstacle it must first
    //! leave, and how
    bool LeakSearch(const NearestSphere& nearest, Math::Vector& pos, float& delay);

    void BitmapOpen();
    //! Enters every object of \a objects but the robot and the item at the goal into the bitmap
    //! just opened, and finds \a nearest, the sphere the escape needs, on the same walk
    void BitmapObject(const CGotoObjects& objects, NearestSphere& nearest);
    //! Enters the terrain of the cells between two corners (joined with what is entered)
    void BitmapTerrain(const Math::Vector& min, const Math::Vector& max);
    void BitmapTerrain(int minx, int miny, int maxx, int maxy);
    void BitmapSetCircle(const Math::Vector& pos, float radius);
    void BitmapClearCircle(const Math::Vector& pos, float radius);
    //! Layer 0 obstacles, 1 the search's trail; cells off the map are ignored
    void BitmapSetDot(int rank, int x, int y);
    void BitmapClearDot(int rank, int x, int y);
    //! Cells off the map are free; the terrain around a cell not yet entered is entered first
    bool BitmapTestDot(int rank, int x, int y);
    //! True when the segment is free; with \a trail it marks and respects the search's trail
    bool BitmapTestLine(const Math::Vector& start, const Math::Vector& goal, float stepAngle, bool trail);
    //! The cell index of a world coordinate (x or z); far outside the map it stays a map's width out
    static int BitmapCell(float coordinate);

private:
    //! Adjusts the goal to what stands there; \a distance grows by the final advance. False when
    //! nothing stands there; \a item tells whether it is an item, \a building whether the
    //! building rule applied.
    bool AdjustGoal(const CGotoObjects& objects, float& distance, bool& item, bool& building, CObject*& found);
    //! The item at the goal, looked up by its id (null when it is gone or there is none)
    CObject* GetTargetObject();
    //! The larger of the horizontal distances along x and along z, never more than
    //! Math::DistanceProjected: what it rules out needs no square root
    static float AxisDistance(const Math::Vector& a, const Math::Vector& b)
    {
        return std::max(std::fabs(a.x - b.x), std::fabs(a.z - b.z));
    }
    //! A flying robot given an altitude to fly at
    bool IsFlying();
    float HeadingTo(const Math::Vector& pos);
    float TurnTo(float heading);
    //! The advance factor that brakes in time for a point \a dist away
    float BrakeFactor(float dist);
    void StopMotors();
    void ResetSearchStates();
    //! Sets or clears the obstacle cells of a disc
    void BitmapCircle(const Math::Vector& pos, float radius, bool set);
    //! The same around the cell (cx, cy), \a r in cells
    void BitmapDisc(int cx, int cy, float r, bool set);
    //! Sets or clears the obstacle cells x1 .. x2 of row y, all on the map
    void BitmapRun(int y, int x1, int x2, bool set);
    //! Gives the bitmap back for a later task's
    void BitmapRelease();
    //! Clears every bit of the bitmap
    void BitmapClear();

    void FrameChase();
    void FrameDrive();
    void FrameFlight(float dist);
    void FrameEscape(float rTime);
    void FrameSearch();
    void FrameFollow(float rTime);
    Error EndOfPath();
    Error Arrived();

    Math::Vector m_goal;              // the point driven to, after the adjustments at Start
    Math::Vector m_goalObject;        // the position passed to Start: faced when an object stands there
    float m_angle = 0.0f;             // wanted heading of the turning phases, 0..2pi
    float m_altitude = 0.0f;          // flight height above the floor; 0 none
    TaskGotoCrash m_crashMode = TGC_DEFAULT;
    TaskGotoGoal m_goalMode = TGG_DEFAULT;
    int m_phase = 0;                  // a Phase
    Error m_error = ERR_OK;           // the final code the next poll reports
    bool m_approach = false;          // an object stands at the goal: face it on arrival
    float m_phaseTime = 0.0f;         // s in the waiting phases of the detours
    Math::Vector m_legStart;          // where the current detour leg began
    bool m_worm = false;              // the object is the alien worm
    bool m_loose = false;             // wider tolerances (people, aliens, heavy robots)
    float m_wormTime = 0.0f;          // s since the worm last looked for a victim
    float m_lastDistance = 0.0f;      // horizontal distance to the goal at the previous poll

    // The bitmap: layer L, row y, cell x is bit x % 8 of byte m_bmLine * (y + size * L) + x / 8
    int m_bmSize = BITMAP_SIZE;       // cells per side
    int m_bmLine = BITMAP_SIZE / 8;   // bytes per row
    std::vector<std::uint8_t> m_bmArray;  // the two layers; empty before the first opening
    //! The bytes of a layer that may hold a set bit: none while low > high
    struct DirtyBytes
    {
        size_t low = ~size_t(0);
        size_t high = 0;
        void Add(size_t from, size_t to)
        {
            low = std::min(low, from);
            high = std::max(high, to);
        }
    };
    DirtyBytes m_bmDirty[2];          // per layer
    int m_bmMinX = BITMAP_SIZE;       // the cells whose terrain is entered: opened empty
    int m_bmMinY = BITMAP_SIZE;
    int m_bmMaxX = 0;
    int m_bmMaxY = 0;
    int m_bmTotal = 0;                // index of the last path point
    int m_bmIndex = 0;                // the path point driven to
    Math::Vector m_bmPoints[MAX_DEPTH + 2];      // 0 is the start; search points carry y = 0
    signed char m_bmIter[MAX_DEPTH + 2] = {};    // per depth: how far its exploration got, -1 new
    int m_bmIterCounter = 0;          // failed branches in the current call
    int m_targetId = 0;               // the item at the goal, by id; 0 none
    ObjectType m_targetType = OBJECT_NULL;       // its type, taken at Start
    float m_finalDistance = 0.0f;     // final advance toward the object faced; 0 none
    float m_finalCut = 0.0f;          // travelled length where the final advance stops
    Math::Vector m_finalStart;        // where the final advance began
    float m_finalTime = 0.0f;         // s left for the final advance
    int m_searchCalls = 0;            // calls of the search since the last (re)start
    float m_searchStep = 0.0f;        // step length of the current search, from its first call
    Math::Vector m_watchPos;          // position at the last check of the stuck watch
    float m_stuckTime = 0.0f;         // s without progress while heading the right way
    Math::Vector m_escapePoint;       // centre of the obstacle being escaped from
    float m_escapeDuration = 0.0f;    // s the escape lasts
    float m_escapeTime = 0.0f;        // s spent escaping
    bool m_escapeBackward = false;    // back straight out (of a bot factory)
};
