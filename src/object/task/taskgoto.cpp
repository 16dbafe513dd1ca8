// The go-to task: its start, phases, goal adjustment, repulsion and the worm's infections (the
// bitmap and the path search are in taskgoto_path.cpp).
#include "object/task/taskgoto.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/terrain.h"
#include "math/const.h"
#include "math/func.h"
#include "math/geometry.h"
#include "math/matrix.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "object/task/taskgeometry.h"
#include "object/task/taskgoto_objects.h"
#include "physics/physics.h"

#include <algorithm>
#include <cmath>

namespace
{

// Types ------------------------------------------------------------------------------------------

bool InRange(int type, int low, int high)
{
    return type >= low && type <= high;
}

//! The robots: practice and tool robots of four drives, heavy robots, subber, target and scribbler
bool IsRobot(int type)
{
    for (int family = 100; family <= 140; family += 10)
    {
        if (InRange(type, family, family + 3))
            return true;
    }
    return InRange(type, OBJECT_THUMPER, OBJECT_SHIELDER) || InRange(type, OBJECT_SUBBER, OBJECT_SCRIBBLER);
}

//! Small things a robot stops short of: the space ship, resources, cells, scrap, mines, keys, wrecks
bool IsItem(int type)
{
    return type == OBJECT_SPACESHIP || InRange(type, OBJECT_TYPE30, OBJECT_TNT) ||
           InRange(type, OBJECT_SCRAP1, OBJECT_SCRAP5) || type == OBJECT_MINE ||
           InRange(type, OBJECT_KEYA, OBJECT_KEYD) || InRange(type, OBJECT_WRECKBOTW1, OBJECT_WRECKBOTR2);
}

//! The aliens that walk into things rather than around them: queen, ant, spider, wasp
bool IsRepulsedInsect(int type)
{
    return type == OBJECT_ALIENQUEEN || InRange(type, OBJECT_ALIENANT, OBJECT_ALIENWASP);
}

//! What the aliens walk through: resources, items, mines, plants, keys and mushrooms
bool InsectIgnores(int type)
{
    return InRange(type, OBJECT_TITANIUMORE, OBJECT_TNT) || InRange(type, OBJECT_SCRAP1, OBJECT_SCRAP5) ||
           type == OBJECT_MINE || InRange(type, OBJECT_GREENERY0, OBJECT_GREENERY19) ||
           InRange(type, OBJECT_KEYA, OBJECT_KEYD) || type == OBJECT_MUSHROOM1 || type == OBJECT_MUSHROOM2;
}

//! Whom the wider tolerances suit: people, aliens and the heavy robots
bool IsLoose(int type)
{
    return type == OBJECT_ME || type == OBJECT_TECH || type == OBJECT_ALIENQUEEN ||
           InRange(type, OBJECT_ALIENANT, OBJECT_ALIENWORM) || InRange(type, OBJECT_THUMPER, OBJECT_SHIELDER);
}

//! What the worm infects besides robots: the buildings that run programs or automations
bool IsWormVictimBuilding(int type)
{
    return InRange(type, OBJECT_DERRICK, OBJECT_DEFENSETOWER) || InRange(type, OBJECT_RESEARCHCENTER, OBJECT_NUCLEARPLANT) ||
           type == OBJECT_EXCHANGEPOST || type == OBJECT_POWERCAPTOR || InRange(type, OBJECT_VAULT, OBJECT_DESTROYER);
}

//! Where a robot works at a building: along the building's X axis
struct HotPoint
{
    ObjectType type;
    float base;         //!< the working spot's offset from the origin
    float approach;     //!< further out, where the approach begins
    float suppl;        //!< extra length of the final advance of a path-finding robot
    bool supplAdded;    //!< the extra length also moves the approach point out
};

const HotPoint HOT_POINTS[] = {
    { OBJECT_DERRICK, 8.0f, 6.0f, 4.0f, true },
    { OBJECT_BOTFACTORY, 4.0f, 6.0f, 6.0f, true },
    { OBJECT_POWERSTATION, 4.0f, 0.0f, 4.0f, false },
    { OBJECT_CONVERTER, 0.0f, 6.0f, 4.0f, true },
    { OBJECT_REPAIRCENTER, 4.0f, 0.0f, 4.0f, false },
    { OBJECT_DEFENSETOWER, 5.0f, 7.5f, 4.0f, true },
    { OBJECT_RESEARCHCENTER, 10.0f, 7.5f, 2.5f, true },
    { OBJECT_POWERPLANT, 6.0f, 7.5f, 6.0f, false },
    { OBJECT_AUTOLAB, 6.0f, 7.5f, 6.0f, false },
    { OBJECT_NUCLEARPLANT, 22.0f, 7.5f, 4.0f, true },
    { OBJECT_POWERCAPTOR, 0.0f, 0.0f, 20.0f, true },  // for flying robots only
};

// Distances and tolerances -----------------------------------------------------------------------

//! Closer than this to the goal, path finding is not worth it: the first detour mode drives
const float BEAM_MIN_DISTANCE = 10.0f;
//! A flying robot given no altitude flies when the goal is further than this ...
const float AUTO_FLIGHT_DISTANCE = 80.0f;
//! ... at this altitude
const float AUTO_FLIGHT_ALTITUDE = 50.0f;
//! What stands within this of the goal is what the robot is sent to
const float TARGET_MARGIN = 1.0f;
//! Approach distance added in path-finding mode: the final advance covers it
const float BEAM_APPROACH = 4.0f;
//! An item is approached to this plus the approach distance
const float ITEM_DISTANCE = 6.0f;
//! A robot is approached from behind its cell slot by this plus the approach distance
const float ROBOT_DISTANCE = 7.5f;
//! The path ends this short of an item, of the space ship
const float ITEM_RADIUS = 8.0f;
const float SPACESHIP_RADIUS = 12.0f;
//! The chase ends when the goal, nearer than this, draws away
const float NEAR_DISTANCE = 10.0f;
//! Time waited after a collision before a detour, s
const float CRASH_WAIT = 1.0f;
//! Lengths of the two detour legs
const float FIRST_LEG = 5.0f;
const float SECOND_LEG = 10.0f;
//! Half the side of the square within which the goal counts as reached
const float GOAL_TOLERANCE_GROUND = 0.1f;
const float GOAL_TOLERANCE_FLIGHT = 1.0f;
const float GOAL_TOLERANCE_LOOSE = 2.0f;
//! Heading accuracy when facing what stands at the goal, and in the detour turns
const float FACE_TOLERANCE = 0.02f;
const float FACE_TOLERANCE_LOOSE = 0.1f;
const float DETOUR_TURN_TOLERANCE = 0.1f;
//! Path points count as reached within these (half sides)
const float POINT_TOLERANCE_GROUND = 1.0f;
const float POINT_TOLERANCE_LOOSE = 2.0f;
const float POINT_TOLERANCE_FLIGHT_LAST = 2.0f;
const float POINT_TOLERANCE_FLIGHT = 4.0f;
//! Below this reactor reserve a flying robot lands to recharge
const float REACTOR_LOW = 0.1f;
//! Stuck watch: a robot heading the right way that stays this close for this long searches again
const float STUCK_DISTANCE = 1.0f;
const float STUCK_TIME = 1.0f;
//! Turning harder than this, the robot follows its path by turning on the spot
const float FOLLOW_TURN_ON_SPOT = 0.2f;
//! The worm looks for a victim this often, s, and infects it within this distance
const float WORM_PERIOD = 0.5f;
const float WORM_REACH = 15.0f;

} // namespace

// Life ---------------------------------------------------------------------------------------------

CTaskGoto::CTaskGoto(CObject* object) : CTask(object)
{
}

CTaskGoto::~CTaskGoto()
{
    BitmapRelease();
}

Error CTaskGoto::Start(Math::Vector goal, float altitude, TaskGotoGoal goalMode, TaskGotoCrash crashMode)
{
    ObjectType type = m_object->GetType();
    bool crawler = type == OBJECT_ALIENQUEEN || type == OBJECT_ALIENANT || type == OBJECT_ALIENSPIDER ||
                   type == OBJECT_ALIENWORM;
    if (goalMode == TGG_DEFAULT)
        goalMode = crawler ? TGG_NEAR : TGG_EXACT;
    if (crashMode == TGC_DEFAULT)
        crashMode = (type == OBJECT_ALIENQUEEN || InRange(type, OBJECT_ALIENANT, OBJECT_ALIENWORM)) ? TGC_HALT : TGC_BEAM;

    m_goalMode = goalMode;
    m_crashMode = crashMode;
    // Below the floor is no flight: a negative altitude would skip the landing and leave the
    // take-off's climb on for ever.
    m_altitude = std::max(altitude, 0.0f);
    m_goal = goal;
    m_goalObject = goal;
    m_approach = false;
    m_phase = PHASE_DRIVE;
    m_error = ERR_OK;
    m_targetId = 0;
    m_targetType = OBJECT_NULL;
    m_finalDistance = 0.0f;

    Math::Vector pos = m_object->GetPosition(0);
    if (Math::DistanceProjected(pos, m_goal) < BEAM_MIN_DISTANCE && m_crashMode == TGC_BEAM)
        m_crashMode = TGC_PLUS_THEN_MINUS;

    m_worm = type == OBJECT_ALIENWORM;
    m_wormTime = 0.0f;
    m_loose = IsLoose(type);
    // What stands at the goal and, for a path, every obstacle: read in one walk over the objects.
    CGotoObjects& objects = CGotoObjects::Shared();
    if (!m_loose && m_crashMode != TGC_BEAM)
    {
        objects.Gather();
        float distance = 0.0f;
        bool item = false, building = false;
        CObject* found = nullptr;
        if (AdjustGoal(objects, distance, item, building, found))
            m_approach = true;
    }

    m_lastDistance = 1000.0f;
    m_physics->SetCollision(false);

    if (m_crashMode != TGC_BEAM)
        return ERR_OK;

    objects.Gather();
    float distance = BEAM_APPROACH;
    bool item = false, building = false;
    CObject* found = nullptr;
    if (AdjustGoal(objects, distance, item, building, found))
    {
        if (building || !item)
        {
            m_finalDistance = distance;
        }
        else
        {
            m_targetId = found->GetID();
            m_targetType = found->GetType();
        }
        m_approach = true;
    }

    if (m_physics->GetType() == PHYSICS_TYPE_FLYING && m_altitude == 0.0f &&
        Math::DistanceProjected(pos, m_goal) > AUTO_FLIGHT_DISTANCE)
        m_altitude = AUTO_FLIGHT_ALTITUDE;

    BeamStart(objects);

    if (m_targetId == 0 && BitmapTestDot(0, BitmapCell(m_goal.x), BitmapCell(m_goal.z)))
    {
        m_error = ERR_GOTO_OCCUPIED;
        return m_error;
    }
    return ERR_OK;
}

// Frames -------------------------------------------------------------------------------------------

bool CTaskGoto::EventProcess(const Event& event)
{
    if (!IsActiveFrame(event) || m_error != ERR_OK)
        return true;

    if (m_object->GetFixed())
    {
        // An alien on its back: the task waits.
        m_physics->SetMotorSpeedX(0.0f);
        m_physics->SetMotorSpeedZ(0.0f);
        return true;
    }

    if (m_worm)
        WormFrame(event.rTime);

    bool chasePhase = m_phase != PHASE_LAND_AT_GOAL && m_phase < PHASE_ESCAPE;
    if (m_goalMode == TGG_NEAR && chasePhase)
    {
        FrameChase();
        return true;
    }

    switch (m_phase)
    {
        case PHASE_DRIVE:
            if (m_physics->GetCollision())
            {
                m_physics->SetCollision(false);
                m_phaseTime = 0.0f;
                m_phase = PHASE_WAIT_CRASH;
                return true;
            }
            FrameDrive();
            break;

        case PHASE_LAND_AT_GOAL:
        case PHASE_LAND_AT_END:
            m_physics->SetMotorSpeedY(-0.5f);
            break;

        case PHASE_FACE:
        case PHASE_TURN_FIRST:
        case PHASE_TURN_SECOND:
            m_physics->SetMotorSpeedZ(TurnTo(m_angle));
            break;

        case PHASE_FINAL_ADVANCE:
            m_finalTime -= event.rTime;
            m_physics->SetMotorSpeedX(1.0f);
            break;

        case PHASE_WAIT_CRASH:
        case PHASE_WAIT_CRASH2:
            m_phaseTime += event.rTime;
            m_physics->SetMotorSpeedX(0.0f);
            m_physics->SetMotorSpeedZ(0.0f);
            break;

        case PHASE_LEG_FIRST:
        case PHASE_LEG_SECOND:
            m_physics->SetMotorSpeedX(0.5f);
            if (m_physics->GetCollision())
            {
                m_physics->SetCollision(false);
                m_phaseTime = 0.0f;
                m_phase = m_phase == PHASE_LEG_FIRST ? PHASE_WAIT_CRASH2 : PHASE_WAIT_CRASH;
            }
            break;

        case PHASE_ESCAPE:
            FrameEscape(event.rTime);
            break;

        case PHASE_SEARCH:
            FrameSearch();
            break;

        case PHASE_TAKE_OFF:
            m_physics->SetMotorSpeedY(1.0f);
            break;

        case PHASE_FOLLOW:
            FrameFollow(event.rTime);
            break;

        default:
            break;
    }

    bool directPhase = m_phase == PHASE_DRIVE || (m_phase >= PHASE_FINAL_ADVANCE && m_phase <= PHASE_LEG_SECOND);
    if (directPhase && IsFlying())
        FrameFlight(Math::DistanceProjected(m_object->GetPosition(0), m_goal));
    return true;
}

void CTaskGoto::FrameChase()
{
    if (m_crashMode == TGC_HALT && m_physics->GetCollision())
    {
        m_physics->SetCollision(false);
        m_error = ERR_STOP;
        return;
    }

    Math::Vector pos = m_object->GetPosition(0);
    if (m_altitude > 0.0f)
    {
        float h = m_terrain->GetHeightToFloor(pos);
        float climb = 0.0f;
        if (h < m_altitude)
            climb = 0.1f;
        else if (h > m_altitude)
            climb = -0.2f;
        m_physics->SetMotorSpeedY(climb);
    }
    m_physics->SetMotorSpeedZ(TurnTo(HeadingTo(m_goal)));
    m_physics->SetMotorSpeedX(1.0f);
}

void CTaskGoto::FrameDrive()
{
    Math::Vector pos = m_object->GetPosition(0);
    Math::Vector repulse;
    ComputeRepulse(repulse);

    Math::Vector toGoal(m_goal.x - pos.x, 0.0f, m_goal.z - pos.z);
    float dist = toGoal.Length();
    if (dist > 0.0f)
        toGoal = toGoal / dist;

    m_angle = Math::RotateAngle(toGoal.x + repulse.x * 2.0f, -(toGoal.z + repulse.z * 2.0f));
    float turn = TurnTo(m_angle);
    float advance = (1.0f - std::fabs(turn) * 0.7f) * BrakeFactor(dist);
    if (dist < 20.0f && std::fabs(turn) >= 0.5f)
        advance = 0.0f;  // turn on the spot near the goal rather than circle around it

    m_physics->SetMotorSpeedZ(turn);
    m_physics->SetMotorSpeedX(advance);
}

void CTaskGoto::FrameFlight(float dist)
{
    float factor = Math::Clamp((dist - 20.0f) / 20.0f, 0.0f, 1.0f);
    float h = m_terrain->GetHeightToFloor(m_object->GetPosition(0));
    float climb = 0.0f;
    if (factor == 1.0f && h < (m_altitude - 0.5f) * factor)
        climb = 0.1f;
    if (h > m_altitude * factor)
        climb = -0.2f;
    m_physics->SetMotorSpeedY(climb + ComputeFlyingRepulse() * 0.2f);
}

void CTaskGoto::FrameEscape(float rTime)
{
    m_escapeTime += rTime;

    float turn = TurnTo(HeadingTo(m_escapePoint));
    float advance = 0.0f;
    if (std::fabs(Math::Direction(TaskGeometry::Heading(m_object), HeadingTo(m_escapePoint))) < Math::PI / 2.0f)
    {
        advance = -1.0f;  // the obstacle is ahead: back away from it
    }
    else
    {
        advance = 1.0f;
        turn = -turn;
    }
    if (m_escapeBackward)
    {
        turn = 0.0f;
        advance = -1.0f;
    }
    m_physics->SetMotorSpeedX(advance);
    m_physics->SetMotorSpeedZ(turn);
}

void CTaskGoto::FrameSearch()
{
    Math::Vector pos = m_object->GetPosition(0);
    if (m_searchCalls == 0)
    {
        // The robot's own surroundings: what it stands beside must not block its first leg.
        BitmapClearCircle(pos, 9.0f);
    }

    Math::Vector goal = m_goal;
    float radius = 0.0f;
    if (m_targetId != 0)
    {
        goal = m_goalObject;
        radius = m_targetType == OBJECT_SPACESHIP ? SPACESHIP_RADIUS : ITEM_RADIUS;
    }

    Error result = BeamSearch(pos, goal, radius);
    if (result == ERR_GOTO_BLOCKED || result == ERR_GOTO_TOO_LONG)
    {
        m_error = result;
        return;
    }
    if (result != ERR_OK)
        return;

    m_bmIndex = 0;
    m_watchPos = pos;
    m_stuckTime = 0.0f;
    m_phase = m_physics->GetLand() ? PHASE_WAIT_REACTOR : PHASE_FOLLOW;
}

void CTaskGoto::FrameFollow(float rTime)
{
    m_physics->SetCollision(false);  // the path goes around obstacles; a bump changes nothing

    Math::Vector pos = m_object->GetPosition(0);
    if (m_physics->GetType() == PHYSICS_TYPE_FLYING && m_altitude == 0.0f)
    {
        m_physics->SetMotorSpeedY(m_physics->GetLand() ? 0.0f : -1.0f);
    }
    if (IsFlying())
    {
        // Hold the altitude over the path point ahead and over the ground the robot reaches
        // first at its speed.
        Math::Vector goal = m_bmPoints[m_bmIndex];
        goal.y = pos.y;
        float dist = Math::DistanceProjected(pos, goal);
        Math::Vector ahead = goal;
        if (dist > 0.0f)
        {
            float top = m_physics->GetLinMotionX(PHYSICS_MODE_ADVANCE_SPEED);
            float speed = top == 0.0f ? 0.0f : m_physics->GetLinMotionX(PHYSICS_MODE_REAL_SPEED) / top;
            ahead = pos + (goal - pos) * (20.0f * speed / dist);
            ahead.y = pos.y;
        }
        float h = std::min(m_terrain->GetHeightToFloor(goal), m_terrain->GetHeightToFloor(ahead));
        float climb = 0.0f;
        if (h < m_altitude - 1.0f)
            climb = std::min((m_altitude - 1.0f - h) * 0.1f + 0.2f, 1.0f);
        if (h > m_altitude + 1.0f)
            climb = -0.2f;
        m_physics->SetMotorSpeedY(climb);
    }

    Math::Vector point = m_bmPoints[m_bmIndex];
    float dist = Math::DistanceProjected(pos, point);
    float turn = Math::Clamp(Math::Direction(TaskGeometry::Heading(m_object), HeadingTo(point)) * 2.0f,
                             -1.0f, 1.0f);
    if (dist < 4.0f)
        turn *= dist * 0.25f;  // gentle near the point, so the robot does not circle it
    float factor = m_bmIndex == m_bmTotal ? BrakeFactor(dist) : 1.0f;
    float advance = (1.0f - std::fabs(turn) * 0.7f) * factor;
    if (std::fabs(turn) >= FOLLOW_TURN_ON_SPOT)
        advance = 0.0f;

    if (std::fabs(turn) < FOLLOW_TURN_ON_SPOT && advance != 0.0f &&
        Math::DistanceProjected(pos, m_watchPos) < STUCK_DISTANCE)
    {
        m_stuckTime += rTime;
        if (m_stuckTime >= STUCK_TIME)
        {
            // Something not in the bitmap is in the way: search again from here.
            StopMotors();
            BeamStart();
            return;
        }
    }
    else
    {
        m_stuckTime = 0.0f;
        m_watchPos = pos;
    }

    m_physics->SetMotorSpeedZ(turn);
    m_physics->SetMotorSpeedX(advance);
}

// End test -----------------------------------------------------------------------------------------

Error CTaskGoto::IsEnded()
{
    if (m_engine->GetPause())
        return ERR_CONTINUE;
    if (m_error != ERR_OK)
        return m_error;

    Math::Vector pos = m_object->GetPosition(0);

    if (m_phase == PHASE_ESCAPE)
    {
        if (m_escapeTime >= m_escapeDuration)
        {
            StopMotors();
            ResetSearchStates();
            m_searchCalls = 0;
            m_phase = PHASE_SEARCH;
        }
        return ERR_CONTINUE;
    }
    if (m_phase == PHASE_SEARCH)
        return ERR_CONTINUE;
    if (m_phase == PHASE_LAND_AT_END)
        return EndOfPath();

    float dist = Math::DistanceProjected(pos, m_goal);
    if (m_goalMode == TGG_NEAR)
    {
        bool drawsAway = dist < NEAR_DISTANCE && dist > m_lastDistance;
        m_lastDistance = dist;
        if (drawsAway)
            return ERR_STOP;
    }

    float heading = TaskGeometry::Heading(m_object);
    switch (m_phase)
    {
        case PHASE_WAIT_REACTOR:
            if (m_altitude > 0.0f && m_physics->GetReactorRange() < 1.0f)
                return ERR_CONTINUE;
            m_phase = PHASE_TAKE_OFF;
            return ERR_CONTINUE;

        case PHASE_TAKE_OFF:
            if (IsFlying())
            {
                float floor = m_terrain->GetFloorLevel(pos, true, true);
                float top = std::min(m_altitude + floor - 20.0f, m_terrain->GetFlyingMaxHeight()) - 1.0f;
                if (pos.y < top)
                    return ERR_CONTINUE;
                m_physics->SetMotorSpeedY(0.0f);
            }
            m_phase = PHASE_FOLLOW;
            return ERR_CONTINUE;

        case PHASE_FOLLOW:
        {
            if (m_altitude > 0.0f && m_physics->GetReactorRange() < REACTOR_LOW)
            {
                StopMotors();
                m_physics->SetMotorSpeedY(-1.0f);
                m_phase = PHASE_WAIT_REACTOR;
                return ERR_CONTINUE;
            }
            float limit = m_loose ? POINT_TOLERANCE_LOOSE : POINT_TOLERANCE_GROUND;
            if (IsFlying())
                limit = m_bmIndex == m_bmTotal ? POINT_TOLERANCE_FLIGHT_LAST : POINT_TOLERANCE_FLIGHT;
            const Math::Vector& point = m_bmPoints[m_bmIndex];
            if (std::fabs(pos.x - point.x) < limit && std::fabs(pos.z - point.z) < limit)
            {
                StopMotors();
                m_bmIndex = BeamShortcut();
                if (m_bmIndex > m_bmTotal)
                    m_phase = PHASE_LAND_AT_END;
            }
            return ERR_CONTINUE;
        }

        case PHASE_DRIVE:
        {
            float limit = GOAL_TOLERANCE_GROUND;
            if (IsFlying())
                limit = GOAL_TOLERANCE_FLIGHT;
            if (m_loose)
                limit = GOAL_TOLERANCE_LOOSE;
            if (std::fabs(pos.x - m_goal.x) < limit && std::fabs(pos.z - m_goal.z) < limit)
            {
                StopMotors();
                m_phase = PHASE_LAND_AT_GOAL;
            }
            return ERR_CONTINUE;
        }

        case PHASE_LAND_AT_GOAL:
            if (IsFlying())
            {
                if (!m_physics->GetLand())
                    return ERR_CONTINUE;
                m_physics->SetMotorSpeedY(0.0f);
            }
            return Arrived();

        case PHASE_FACE:
        {
            float tolerance = m_loose ? FACE_TOLERANCE_LOOSE : FACE_TOLERANCE;
            if (std::fabs(Math::Direction(heading, m_angle)) >= tolerance)
                return ERR_CONTINUE;
            m_physics->SetMotorSpeedZ(0.0f);
            if (m_finalDistance == 0.0f)
                return ERR_STOP;
            m_finalStart = pos;
            m_finalCut = m_physics->GetLinLength(m_finalDistance);
            m_finalTime = std::max(m_physics->GetLinTimeLength(std::fabs(m_finalDistance), 1.0f) * 1.5f, 0.5f);
            m_phase = PHASE_FINAL_ADVANCE;
            return ERR_CONTINUE;
        }

        case PHASE_FINAL_ADVANCE:
            if (m_finalTime <= 0.0f || Math::Distance(pos, m_finalStart) >= m_finalCut)
            {
                m_physics->SetMotorSpeedX(0.0f);
                return ERR_STOP;
            }
            return ERR_CONTINUE;

        case PHASE_WAIT_CRASH:
            if (m_crashMode == TGC_HALT)
            {
                StopMotors();
                return ERR_GENERIC;
            }
            if (m_phaseTime < CRASH_WAIT)
                return ERR_CONTINUE;
            if (m_crashMode == TGC_PLUS_THEN_MINUS || m_crashMode == TGC_PLUS_TWICE)
                m_angle = Math::NormAngle(heading + Math::PI / 2.0f);
            if (m_crashMode == TGC_MINUS_THEN_PLUS || m_crashMode == TGC_MINUS_TWICE)
                m_angle = Math::NormAngle(heading - Math::PI / 2.0f);
            m_phase = PHASE_TURN_FIRST;
            return ERR_CONTINUE;

        case PHASE_WAIT_CRASH2:
            if (m_phaseTime < CRASH_WAIT)
                return ERR_CONTINUE;
            if (m_crashMode == TGC_PLUS_THEN_MINUS)
                m_angle = Math::NormAngle(heading - Math::PI);
            if (m_crashMode == TGC_MINUS_THEN_PLUS)
                m_angle = Math::NormAngle(heading + Math::PI);
            if (m_crashMode == TGC_MINUS_TWICE)
                m_angle = Math::NormAngle(heading - Math::PI / 2.0f);
            if (m_crashMode == TGC_PLUS_TWICE)
                m_angle = Math::NormAngle(heading + Math::PI / 2.0f);
            m_phase = PHASE_TURN_SECOND;
            return ERR_CONTINUE;

        case PHASE_TURN_FIRST:
        case PHASE_TURN_SECOND:
            if (std::fabs(Math::Direction(heading, m_angle)) >= DETOUR_TURN_TOLERANCE)
                return ERR_CONTINUE;
            m_physics->SetMotorSpeedZ(0.0f);
            m_legStart = pos;
            m_phase = m_phase == PHASE_TURN_FIRST ? PHASE_LEG_FIRST : PHASE_LEG_SECOND;
            return ERR_CONTINUE;

        case PHASE_LEG_FIRST:
        case PHASE_LEG_SECOND:
        {
            float leg = m_phase == PHASE_LEG_FIRST ? FIRST_LEG : SECOND_LEG;
            if (Math::Distance(pos, m_legStart) >= leg)
                m_phase = PHASE_DRIVE;
            return ERR_CONTINUE;
        }

        default:
            return ERR_CONTINUE;
    }
}

Error CTaskGoto::EndOfPath()
{
    if (IsFlying())
    {
        if (!m_physics->GetLand())
            return ERR_CONTINUE;
        // Landed: the last stretch on the ground, to the last point's ground tolerance.
        m_physics->SetMotorSpeedY(0.0f);
        m_altitude = 0.0f;
        m_bmIndex = m_bmTotal;
        m_phase = PHASE_FOLLOW;
        return ERR_CONTINUE;
    }
    return Arrived();
}

Error CTaskGoto::Arrived()
{
    if (!m_approach)
    {
        StopMotors();
        return ERR_STOP;
    }
    m_angle = HeadingTo(m_goalObject);
    m_phase = PHASE_FACE;
    return ERR_CONTINUE;
}

// Helpers --------------------------------------------------------------------------------------------

bool CTaskGoto::IsFlying()
{
    return m_altitude > 0.0f && m_physics->GetType() == PHYSICS_TYPE_FLYING;
}

float CTaskGoto::HeadingTo(const Math::Vector& pos)
{
    return TaskGeometry::Bearing(m_object->GetPosition(0), pos);
}

float CTaskGoto::TurnTo(float heading)
{
    return Math::Clamp(Math::Direction(TaskGeometry::Heading(m_object), heading), -1.0f, 1.0f);
}

float CTaskGoto::BrakeFactor(float dist)
{
    float stop = m_physics->GetLinStopLength(PHYSICS_MODE_ADVANCE_SPEED, PHYSICS_MODE_BRAKE_ACCEL);
    if (stop <= 0.0f)
        return 1.0f;  // an object that stops at once needs no braking
    return std::min(dist / (stop * 1.5f), 1.0f);
}

void CTaskGoto::StopMotors()
{
    m_physics->SetMotorSpeedX(0.0f);
    m_physics->SetMotorSpeedZ(0.0f);
}

CObject* CTaskGoto::GetTargetObject()
{
    if (m_targetId == 0)
        return nullptr;
    return CObjectManager::GetInstancePointer()->SearchInstance(m_targetId);
}

// Goal adjustment --------------------------------------------------------------------------------------

bool CTaskGoto::AdjustGoal(const CGotoObjects& objects, float& distance, bool& item, bool& building, CObject*& found)
{
    item = false;
    building = false;
    const GotoObject* target = SearchTarget(objects, m_goal, TARGET_MARGIN);
    if (target == nullptr)
        return false;

    found = target->object;
    m_goal = target->position;
    if (AdjustBuilding(objects, m_goal, TARGET_MARGIN, distance))
    {
        building = true;
        return true;
    }
    item = AdjustTarget(found, m_goal, distance);
    return true;
}

const GotoObject* CTaskGoto::SearchTarget(const CGotoObjects& objects, Math::Vector pos, float margin)
{
    const GotoObject* best = nullptr;
    float min = margin;
    for (const GotoObject& obj : objects.Objects())
    {
        // The robot itself is never what it is sent to: sent where it stands, it stays.
        if (obj.object == m_object)
            continue;
        if (AxisDistance(obj.position, pos) > min)
            continue;  // farther for certain: the exact distance is the dearer test
        float dist = Math::DistanceProjected(obj.position, pos);
        if (dist <= min && obj.object->GetActif())
        {
            min = dist;
            best = &obj;
        }
    }
    return best;
}

bool CTaskGoto::GetHotPoint(CObject* object, Math::Vector& pos, bool approach, float distance, float& suppl)
{
    ObjectType type = object->GetType();
    const HotPoint* hot = nullptr;
    for (const HotPoint& h : HOT_POINTS)
    {
        if (h.type == type)
            hot = &h;
    }
    if (hot == nullptr)
        return false;
    if (type == OBJECT_POWERCAPTOR && m_physics->GetType() != PHYSICS_TYPE_FLYING)
        return false;  // only flying robots reach its top

    suppl = 0.0f;
    float x = hot->base;
    if (approach)
    {
        suppl = distance == 0.0f ? 0.0f : hot->suppl;
        x += hot->approach + (hot->supplAdded ? suppl : 0.0f) + distance;
    }
    pos = Math::Transform(*object->GetWorldMatrix(0), Math::Vector(x, 0.0f, 0.0f));
    return true;
}

bool CTaskGoto::AdjustBuilding(const CGotoObjects& objects, Math::Vector& pos, float margin, float& distance)
{
    CObject* building = nullptr;
    for (const GotoObject& obj : objects.Objects())
    {
        Math::Vector spot;
        float suppl = 0.0f;
        if (GetHotPoint(obj.object, spot, false, 0.0f, suppl) && Math::DistanceProjected(pos, spot) <= margin &&
            obj.object->GetActif())
        {
            building = obj.object;
            break;
        }
    }
    if (building == nullptr)
        return false;

    float suppl = 0.0f;
    GetHotPoint(building, pos, true, distance, suppl);
    distance += suppl;
    return true;
}

bool CTaskGoto::AdjustTarget(CObject* object, Math::Vector& pos, float& distance)
{
    ObjectType self = m_object->GetType();
    if (self == OBJECT_ALIENWASP || self == OBJECT_ALIENWORM)
    {
        pos = object->GetPosition(0);
        return false;
    }

    ObjectType type = object->GetType();
    if (IsItem(type))
    {
        Math::Vector item = object->GetPosition(0);
        Math::Vector toSelf = m_object->GetPosition(0) - item;
        float length = toSelf.Length();
        pos = length == 0.0f ? item : item + toSelf * ((distance + ITEM_DISTANCE) / length);
        return true;
    }

    if (IsRobot(type))
    {
        // Behind the robot's power-cell slot, where a grabber reaches it.
        Math::Vector slot = object->GetCharacter()->cellPosition;
        slot.x -= distance + ROBOT_DISTANCE;
        pos = Math::Transform(*object->GetWorldMatrix(0), slot);
        return false;
    }

    float suppl = 0.0f;
    if (GetHotPoint(object, pos, true, distance, suppl))
    {
        distance += suppl;
    }
    else
    {
        pos = object->GetPosition(0);
        distance = 0.0f;
    }
    return false;
}

// Repulsion ------------------------------------------------------------------------------------------

namespace
{

//! How far obstacles push a robot away, and how the push falls off with distance
struct RepulseShape
{
    float margin;
    float exponent;
};

RepulseShape RepulseShapeOf(ObjectType type, bool landed, float stopLength)
{
    int t = type;
    bool robotFamily = t >= 100 && t <= 143 && t % 10 <= 3;
    if (robotFamily && t % 10 == 0)
        return { 5.0f, 1.5f };
    if ((robotFamily && t % 10 == 1) || t == OBJECT_SCRIBBLER)
        return { 4.0f, 1.5f };
    if (robotFamily && t % 10 == 2)
        return { landed ? 5.0f : 10.0f, 1.5f };
    if (robotFamily && t % 10 == 3)
        return { 4.0f, 1.5f };
    if (t == OBJECT_ALIENWASP)
        return { landed ? 3.0f : 5.0f, 1.5f };
    return { stopLength * 1.1f, 2.0f };
}

} // namespace

void CTaskGoto::ComputeRepulse(Math::Vector& dir)
{
    dir = Math::Vector(0.0f, 0.0f, 0.0f);

    ObjectType selfType = m_object->GetType();
    if (selfType == OBJECT_MISSIONCONTROLLER || selfType == OBJECT_ALIENWORM)
        return;

    Math::Vector c0;
    float r0 = 0.0f;
    if (!m_object->GetCrashSphere(0, c0, r0))
        return;
    float goalDistance = Math::Distance(c0, m_goal);

    RepulseShape shape = RepulseShapeOf(selfType, m_physics->GetLand(),
                                        m_physics->GetLinStopLength(PHYSICS_MODE_ADVANCE_SPEED, PHYSICS_MODE_BRAKE_ACCEL));
    bool insect = IsRepulsedInsect(selfType);

    ForEachObject([&](CObject* obj) {
        ObjectType type = obj->GetType();
        if (obj == m_object || obj->GetTruck() != nullptr || type == OBJECT_ALIENWORM)
            return;
        if (insect && InsectIgnores(type))
            return;
        float margin = (selfType == OBJECT_ALIENWASP && type == OBJECT_ALIENWASP) ? 2.0f : shape.margin;

        Math::Vector c;
        float r = 0.0f;
        for (int j = 0; obj->GetCrashSphere(j, c, r); ++j)
        {
            if (c.y - r > c0.y + r0 || c0.y - r0 > c.y + r)
                continue;  // above or below the robot
            if (Math::DistanceProjected(c, m_goal) <= 1.0f)
                continue;  // what stands on the goal is what the robot is sent to
            float reach = margin + r0 + r;
            float v = Math::DistanceProjected(c0, c);
            if (v > goalDistance || v > reach)
                continue;
            float push = 0.2f - 0.2f * std::pow(v / reach, shape.exponent);
            dir.x += (c0.x - c.x) * push;
            dir.z += (c0.z - c.z) * push;
        }
    });
}

float CTaskGoto::ComputeFlyingRepulse()
{
    Math::Vector c0;
    float r0 = 0.0f;
    if (!m_object->GetCrashSphere(0, c0, r0))
        return 0.0f;

    float value = 0.0f;
    ForEachObject([&](CObject* obj) {
        if (obj == m_object || obj->GetTruck() != nullptr || obj->GetType() == OBJECT_ALIENWORM)
            return;
        Math::Vector c;
        float r = 0.0f;
        for (int j = 0; obj->GetCrashSphere(j, c, r); ++j)
        {
            float reach = r0 + r;
            float v = Math::DistanceProjected(c0, c);
            if (v <= reach)
                value += (0.2f - 0.2f * std::pow(v / reach, 1.5f)) * (c0.y - c.y);
        }
    });
    return Math::Clamp(value, -1.0f, 1.0f);
}

// The worm ---------------------------------------------------------------------------------------------

CObject* CTaskGoto::WormSearch(Math::Vector& impact)
{
    Math::Vector pos = m_object->GetPosition(0);
    CObject* best = nullptr;
    float min = 1000000.0f;

    ForEachObject([&](CObject* obj) {
        ObjectType type = obj->GetType();
        if ((!IsRobot(type) && !IsWormVictimBuilding(type)) || obj->GetVirusMode())
            return;
        Math::Vector c;
        float r = 0.0f;
        if (!obj->GetCrashSphere(0, c, r))
            return;
        float dist = Math::DistanceProjected(c, pos);
        if (dist < min)
        {
            min = dist;
            best = obj;
        }
    });
    if (best != nullptr)
        impact = best->GetPosition(0);
    return best;
}

void CTaskGoto::WormFrame(float rTime)
{
    m_wormTime += rTime;
    if (m_wormTime < WORM_PERIOD)
        return;
    m_wormTime = 0.0f;

    Math::Vector impact;
    CObject* victim = WormSearch(impact);
    if (victim != nullptr && Math::Distance(impact, m_object->GetPosition(0)) <= WORM_REACH)
        victim->SetVirusMode(true);
}
