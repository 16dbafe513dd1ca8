// The building task.
#include "object/task/taskbuild.h"

#include "common/logger.h"
#include "graphics/core/light.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/lightmanager.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"
#include "math/func.h"
#include "object/auto/auto.h"
#include "object/models/creature_models.h"
#include "object/motion/motion.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "level/robotmain.h"
#include "object/task/buildsite.h"
#include "object/task/taskgeometry.h"
#include "object/task/tasksound.h"
#include "physics/physics.h"

#include <algorithm>
#include <cmath>
#include <vector>

using TaskGeometry::Bearing;
using TaskGeometry::InSector;

namespace
{

//! The buildings the builders make: how far below its place each starts to rise (a quarter of
//! its height) and the radius of flat, free ground it needs
struct BuildingDimensions
{
    ObjectType type;
    float riseHeight;
    float flatRadius;
};
// Start refuses any type missing from this table. The rise is a quarter of the height, so the
// derrick's 8.75 stands for a building 35 high; the quarter matches the zoom of 0.25 at which the
// rise begins.
const BuildingDimensions DIMENSIONS[] = {
    { OBJECT_DERRICK, 8.75f, 5.0f },        { OBJECT_BOTFACTORY, 7.0f, 15.0f },
    { OBJECT_POWERSTATION, 3.25f, 12.0f },  { OBJECT_CONVERTER, 5.0f, 12.0f },
    { OBJECT_REPAIRCENTER, 7.5f, 12.0f },   { OBJECT_DEFENSETOWER, 7.5f, 7.0f },
    { OBJECT_RESEARCHCENTER, 5.5f, 10.0f }, { OBJECT_RADARSTATION, 4.75f, 5.0f },
    { OBJECT_POWERPLANT, 5.0f, 8.0f },      { OBJECT_AUTOLAB, 4.0f, 12.0f },
    { OBJECT_NUCLEARPLANT, 10.0f, 20.0f },  { OBJECT_EXCHANGEPOST, 4.75f, 5.0f },
    { OBJECT_POWERCAPTOR, 17.0f, 20.0f },   { OBJECT_DESTROYER, 8.75f, 20.0f },
};

//! The builder's gestures (actions of its motion)
const int ACTION_NONE = -1;
const int ACTION_BUILD = 0;   //!< working with the tool
// Played twice: in phase 3 before the tool moves to the hand, and in phase 6 before it goes back
// to the hip.
const int ACTION_TOOL = 1;    //!< taking the tool or putting it away

//! The astronaut's tool
const int TOOL_PART = 14;

const Sound SOUND_WELD = static_cast<Sound>(30);
const Sound SOUND_HUM = static_cast<Sound>(38);

//! The builder works from this far from the titanium, give or take the tolerance
const float WORK_DISTANCE = 30.0f;
// With 30 as the goal, any distance from 25 to 35 ends the approach.
const float WORK_TOLERANCE = 5.0f;
//! Where the titanium is looked for: at least this near, no farther, within this half-angle
const float METAL_MIN = 2.0f;
const float METAL_MAX = 100.0f;
// This is 45 degrees to each side of the heading, so the search covers a quarter turn in all.
const float METAL_SECTOR = Math::PI / 4.0f;
//! Resource and key marks this near the site go with the titanium
const float MARK_RADIUS = 20.0f;
//! The ground at a site steeper than this cannot be made flat
const float STEEP = Math::PI * 5.0f / 180.0f;
//! How long the rings of a refused site show
const float RING_TIME = 10.0f;

// Guards the code that moves part 14 or takes sparks from it, because that number is a tool only
// on these two types.
bool IsFigure(ObjectType type)
{
    return type == OBJECT_ME || type == OBJECT_TECH;
}

//! Backs off after the build: those that leave the builder too near their walls
bool BacksOff(ObjectType type)
{
    return type == OBJECT_BOTFACTORY || type == OBJECT_RESEARCHCENTER || type == OBJECT_NUCLEARPLANT;
}

} // namespace

CTaskBuild::CTaskBuild(CObject* object) : CTaskTimed(object)
{
}

// Must work at any stage of the task, even after a refused Start. Release does nothing to a
// finished building, so deleting the task after success leaves the result standing.
CTaskBuild::~CTaskBuild()
{
    TaskSound::EndShaped(m_sound, m_soundChannel, 0.0f);
    for (int& light : m_lights)
    {
        if (light != -1)
            m_lightManager->DeleteLight(light);
        light = -1;
    }
    Release();
}

// The two outputs are written only when the type is found. On false they keep what the caller put
// in them.
bool CTaskBuild::Dimensions(ObjectType type, float& riseHeight, float& flatRadius)
{
    for (const BuildingDimensions& d : DIMENSIONS)
    {
        if (d.type == type)
        {
            riseHeight = d.riseHeight;
            flatRadius = d.flatRadius;
            return true;
        }
    }
    return false;
}

// Looked up afresh at each use instead of keeping a pointer, since the block can be deleted by
// others between two frames. The type test also gives null when the id leads to something that is
// not titanium.
CObject* CTaskBuild::Metal()
{
    CObject* metal = CObjectManager::GetInstancePointer()->SearchInstance(m_metalId);
    return metal != nullptr && metal->GetType() == OBJECT_TITANIUM ? metal : nullptr;
}

CObject* CTaskBuild::Building()
{
    CObject* building = CObjectManager::GetInstancePointer()->SearchInstance(m_buildingId);
    return building != nullptr && building->GetType() == m_type ? building : nullptr;
}

// Start -------------------------------------------------------------------------------------------

Error CTaskBuild::Start(ObjectType type)
{
    // The checks run from the cheapest to the costliest, and nothing outside the task is locked or
    // frozen until all of them have passed. A refused start therefore has nothing to undo in the
    // world.
    m_progress = 0.0f;
    m_lastParticle = 0.0f;
    m_type = type;
    m_angle = TaskGeometry::Heading(m_object);
    // Set before the first check so that each early return leaves the task marked as failed; only
    // the last lines of Start clear it. EventProcess and IsEnded both read it.
    m_error = true;

    float flatRadius = 0.0f;
    // The rise height goes straight into the member, where CreateBuilding and the rising frames
    // read it. The radius is only wanted by FlatFloor, which looks it up again.
    if (!Dimensions(type, m_riseHeight, flatRadius))
    {
        GetLogger()->Error("No building of type %d is made by a builder\n", static_cast<int>(type));
        return ERR_GENERIC;
    }
    if (m_physics == nullptr)
        return ERR_GENERIC;  // only what moves builds

    Math::Vector self = m_object->GetPosition(0);
    if (m_water->GetLevel() > self.y)
        return ERR_BUILD_UNDER_WATER;
    if (!m_physics->GetLand())
        return ERR_BUILD_FLYING;
    Math::Vector motor = m_physics->GetMotorSpeed();
    // Only the horizontal motor commands count here; y is not looked at.
    if (motor.x != 0.0f || motor.z != 0.0f)
        return ERR_BUILD_MOVING;
    if (m_object->GetFret() != nullptr)
        return ERR_GRAB_ALREADY_CARRYING;

    Error error = ERR_OK;
    // On success m_angle receives the bearing of the chosen block; on an error it keeps the
    // current heading.
    CObject* metal = SearchMetalObject(m_angle, METAL_MIN, METAL_MAX, METAL_SECTOR, error);
    if (error == ERR_BUILD_TITANIUM_NEAR)
    {
        // The site is judged anyway, so that its rings show what else is wrong with it.
        Error flat = FlatFloor(metal);
        // A fault of the site is reported before the closeness of the block, since stepping back
        // would not cure it.
        return flat != ERR_OK ? flat : error;
    }
    if (error != ERR_OK)
        return error;
    error = FlatFloor(metal);
    if (error != ERR_OK)
        return error;

    // From here on the world is changed, and Abort or Release must undo it. The lock marks the
    // block as in use, and Release lifts it if the build does not finish.
    metal->SetLock(true);
    m_metalId = metal->GetID();
    // The site is kept as a copy because it is still needed once the block is gone, for the marks,
    // the lights and the distance.
    m_metalPos = metal->GetPosition(0);
    m_camera->StartCentering(m_object, Math::PI * 0.15f, 99.9f, 0.0f, 1.0f);
    m_phase = 1;
    m_angle = Bearing(self, m_metalPos);
    // Lifted again in Abort, so each way out of a running build has to pass through it.
    m_physics->SetFreeze(true);
    m_build = false;
    m_error = false;
    return ERR_OK;
}

// One pass over the objects finds the best block and also gathers what is needed to name the
// reason when there is none. The error output is written on each path, the angle only on success.
CObject* CTaskBuild::SearchMetalObject(float& angle, float minDist, float maxDist, float half, Error& error)
{
    Math::Vector self = m_object->GetPosition(0);
    const float heading = TaskGeometry::Heading(m_object);
    bool anyMetal = false;
    CObject* best = nullptr;
    CObject* tooNear = nullptr;
    float bestValue = 1000000.0f;
    float bestAngle = 0.0f;
    ForEachObject([&](CObject* object) {
        // The walk has no early exit, so once a block is found too near, the remaining objects are
        // skipped one by one here. Titanium that is inactive or being carried does not count at
        // all.
        if (tooNear != nullptr || object->GetType() != OBJECT_TITANIUM || !object->GetActif() ||
            object->GetTruck() != nullptr)
            return;
        // Noted before the range and sector tests, so that a block out of reach gives a different
        // error from no block at all.
        anyMetal = true;
        Math::Vector pos = object->GetPosition(0);
        float dist = Math::Distance(pos, self);
        float bearing = Bearing(self, pos);
        if (dist > maxDist || !InSector(bearing, heading, half))
            return;
        // Tested after the sector, so a block under 2 away but behind the builder does not stop
        // the search.
        if (dist < minDist)
        {
            tooNear = object;
            return;
        }
        // Near and straight ahead is best: the distance times the turn it takes.
        float value = dist * std::fabs(Math::Direction(heading, bearing));
        // A block 40 away and 0.1 rad off scores 4 and beats one 20 away and 0.5 rad off, which
        // scores 10. The strict comparison keeps the first one met on a tie.
        if (value < bestValue)
        {
            bestValue = value;
            best = object;
            bestAngle = bearing;
        }
    });

    // A block that is too near wins over any good one found before it. It is returned along with
    // the error, so that Start can still judge its site.
    if (tooNear != nullptr)
    {
        error = ERR_BUILD_TITANIUM_NEAR;
        return tooNear;
    }
    if (best != nullptr)
    {
        error = ERR_OK;
        angle = bestAngle;
        return best;
    }
    // The "far" error also covers titanium that is close by but outside the sector, for instance
    // behind the builder.
    error = anyMetal ? ERR_BUILD_TITANIUM_FAR : ERR_BUILD_NO_TITANIUM;
    return nullptr;
}

// Checks the ground first, then loose obstacles, then other buildings, and reports the first that
// fails. The rings drawn on the way are the only side effect.
Error CTaskBuild::FlatFloor(CObject* metal)
{
    float riseHeight = 0.0f, radius = 0.0f;
    // The result can be ignored because Start has already refused types without dimensions.
    Dimensions(m_type, riseHeight, radius);
    Math::Vector site = metal->GetPosition(0);

    float flat = m_terrain->GetFlatZoneRadius(site, radius);
    if (flat < radius)
    {
        // On ground this steep no ring is shown: levelling would not help, so the error alone is
        // given. On gentler ground the ring shows how far the flat zone reaches now.
        if (m_terrain->GetFineSlope(site) >= STEEP)
            return ERR_BUILD_NOT_FLAT;
        m_main->SetShowLimit(1, Gfx::PARTI_119, metal, site, flat, RING_TIME);
        return ERR_BUILD_FLAT_TOO_SMALL;
    }

    BuildSite::Survey survey = BuildSite::SurveySite(site, metal, m_object);
    const BuildSite::Nearest& obstacle = survey.obstacle;
    if (obstacle.room < radius)
    {
        m_main->SetShowLimit(1, Gfx::PARTI_118, metal, site, obstacle.room, RING_TIME);
        // The radius is raised to at least 2 so that the ring around a very small obstacle can
        // still be seen.
        m_main->SetShowLimit(2, Gfx::PARTI_119, metal, obstacle.centre, std::max(2.0f, obstacle.radius), RING_TIME);
        return obstacle.spaceship ? ERR_BUILD_NEAR_SPACESHIP : ERR_BUILD_PLACE_OCCUPIED;
    }
    const BuildSite::Nearest& building = survey.building;
    // Other buildings need a margin on top of the radius. It is taken off the free room here and
    // added to the ring around the other building, so the rings show the same rule that refused
    // the site.
    if (building.room - BuildSite::BUILDING_MARGIN < radius)
    {
        m_main->SetShowLimit(1, Gfx::PARTI_118, metal, site, building.room - BuildSite::BUILDING_MARGIN, RING_TIME);
        m_main->SetShowLimit(2, Gfx::PARTI_119, metal, building.centre, building.radius + BuildSite::BUILDING_MARGIN,
                             RING_TIME);
        return ERR_BUILD_NEAR_BUILDING;
    }
    return ERR_OK;
}

// Frames ------------------------------------------------------------------------------------------

bool CTaskBuild::EventProcess(const Event& event)
{
    // Advance tells whether this frame has work to do. When it has none, a running task still
    // reports true and a failed one false.
    if (!Advance(event))
        return !m_error;  // a failed start does no frame work
    const Math::Vector self = m_object->GetPosition(0);

    if (m_phase == 1)
    {
        // This method only gives the motor commands, renewed each frame; IsEnded decides when the
        // turn or the move is done and sets the motor to zero.
        m_physics->SetMotorSpeedZ(TaskGeometry::TurnCommand(m_object, m_angle));
    }
    else if (m_phase == 2)
    {
        float dist = Math::Distance(m_metalPos, self);
        m_physics->SetMotorSpeedX(TaskGeometry::ApproachCommand(dist, WORK_DISTANCE));
    }
    else if (m_phase == 7)
    {
        m_physics->SetMotorSpeedX(-1.0f);
    }
    else if (m_phase == 5)
    {
        // The building is made in the first frame of the phase and not in IsEnded. The flag keeps
        // it to one, and tells IsEnded that a missing building now means a destroyed one.
        if (!m_build)
        {
            m_build = true;
            // The half turn added to the builder's heading makes the building face back toward the
            // builder.
            if (!CreateBuilding(m_metalPos, TaskGeometry::Heading(m_object) + Math::PI))
            {
                if (m_motion != nullptr)
                    m_motion->SetAction(ACTION_NONE, 0.2f);
                ToolInHand(false);
                m_camera->FlushEffect();
                // No building id is stored yet, so Release only restores and unlocks the titanium.
                // The error flag set next makes IsEnded answer ERR_STOP.
                Abort();  // the titanium is free again
                m_error = true;
                m_main->DisplayError(ERR_TOO_MANY_OBJECTS, self, 15.0f, 60.0f, 10.0f);
                return false;
            }
            CreateLight();
        }

        CObject* building = Building();
        if (building == nullptr)
            return true;  // destroyed meanwhile: the poll ends the build
        // A frame can carry the progress past 1, which without the limit would lift the building
        // above its place and give the titanium a negative zoom.
        float p = std::min(m_progress, 1.0f);
        // The start position is already lowered by the rise, so p = 1 brings the building exactly
        // to its place. A derrick halfway through stands 4.375 above its start, at a zoom of
        // 0.625.
        building->SetPosition(0, m_buildingPos + Math::Vector(0.0f, p * m_riseHeight, 0.0f));
        building->SetZoom(0, 0.25f + 0.75f * p);
        if (CObject* metal = Metal())
            metal->SetZoom(0, 1.0f - p);

        // The building shakes less and less as it rises.
        float shake = std::min(1.0f, 2.0f - 2.0f * p);
        // The shaking is at full strength up to p = 0.5, half at 0.75 and none at 1. At full
        // strength each angle stays within 0.05 rad either way.
        float r1 = Math::Rand(), r2 = Math::Rand(), r3 = Math::Rand();
        building->SetCirVibration(
            Math::Vector(shake * (r1 - 0.5f) * 0.1f, shake * (r3 - 0.5f) * 0.1f, shake * (r2 - 0.5f) * 0.1f));

        if (!m_black && p >= 0.25f)
            BlackLight();

        if (m_time >= m_lastParticle + m_engine->ParticleAdapt(0.05f))
        {
            m_lastParticle = m_time;

            r1 = Math::Rand();
            r2 = Math::Rand();
            r3 = Math::Rand();
            float size = Math::Rand() * 6.0f + 4.0f;
            m_particle->CreateParticle(m_metalPos, Math::Vector((r1 - 0.5f) * 20.0f, r3 * 10.0f, (r2 - 0.5f) * 20.0f),
                                       Math::Point(size, size), Gfx::PARTI_9, 1.0f, 0.0f, 1.0f,
                                       Gfx::PARTICLE_SHEET_WORLD);

            // Sparks fly from the tool to the titanium in a second; a builder without the tool
            // sends them from its body.
            int tool = IsFigure(m_object->GetType()) && m_object->GetObjectRank(TOOL_PART) != -1 ? TOOL_PART : 0;
            // The point goes through the part's world matrix, so the sparks follow the tool as the
            // gesture moves it.
            Math::Vector from = Math::Transform(*m_object->GetWorldMatrix(tool), Math::Vector(0.0f, 0.5f, 0.0f));
            Math::Vector goal = m_metalPos;
            goal.x += (Math::Rand() - 0.5f) * 5.0f;
            goal.z += (Math::Rand() - 0.5f) * 5.0f;
            m_particle->CreateParticle(from, goal - from, Math::Point(2.0f, 2.0f), Gfx::PARTI_10, 1.0f, 0.0f, 1.0f,
                                       Gfx::PARTICLE_SHEET_WORLD);

            if (Math::Rand() < 0.3f && m_sound != nullptr)
                m_sound->Play(SOUND_WELD, self, 0.5f, Math::Rand() * 1.5f, false);
        }
    }
    return true;
}

Error CTaskBuild::IsEnded()
{
    // Nothing is judged during a pause, not even the loss of the titanium or the building.
    if (m_engine->GetPause())
        return ERR_CONTINUE;
    if (m_error)
        return ERR_STOP;

    const Math::Vector self = m_object->GetPosition(0);
    const float dist = Math::Distance(m_metalPos, self);

    // The block is required up to phase 4 only. During the rise it may vanish without harm, and
    // from then on the building is what must survive.
    if (m_phase <= 4 && Metal() == nullptr)
        return Lost(ERR_BUILD_NO_TITANIUM);
    if (m_phase == 5 && m_build && !m_finished && Building() == nullptr)
        return Lost(ERR_BUILDING_DESTROYED);

    if (m_phase == 1)
    {
        if (!InSector(TaskGeometry::Heading(m_object), m_angle, TaskGeometry::FACING))
            return ERR_CONTINUE;
        m_physics->SetMotorSpeedZ(0.0f);
        // The phase rate depends on the distance to cover, so a progress above 1 in phase 2 means
        // that the time allowed for the move has run out.
        NextPhase(2, TaskGeometry::ApproachRate(m_physics, dist, WORK_DISTANCE));
        return ERR_CONTINUE;
    }

    if (m_phase == 2)
    {
        if (dist >= WORK_DISTANCE - WORK_TOLERANCE && dist <= WORK_DISTANCE + WORK_TOLERANCE)
        {
            m_physics->SetMotorSpeedX(0.0f);
            if (m_motion != nullptr)
                m_motion->SetAction(ACTION_TOOL, 0.2f);
            NextPhase(3, 1.0f);
        }
        else if (m_progress > 1.0f)
        {
            // It could not get there in time; it stops where it is.
            m_physics->SetMotorSpeedX(0.0f);
            Abort();
            // Stopped at 20 the builder is too near, at 40 too far; the band from 25 to 35 was
            // dealt with above.
            return dist < WORK_DISTANCE ? ERR_BUILD_TITANIUM_NEAR : ERR_BUILD_TITANIUM_FAR;
        }
        return ERR_CONTINUE;
    }

    // Phases 3 to 7 are purely timed, so this one test holds them all until their time is up.
    if (m_progress < 1.0f)
        return ERR_CONTINUE;

    if (m_phase == 3)
    {
        if (m_motion != nullptr)
            m_motion->SetAction(ACTION_BUILD, 0.2f);
        ToolInHand(true);
        NextPhase(4, 1.0f);
        return ERR_CONTINUE;
    }

    if (m_phase == 4)
    {
        m_soundChannel = TaskSound::PlayShaped(m_sound, SOUND_HUM, self, 0.0f, 1.0f,
                                               { { 0.7f, 1.0f, 1.0f }, { 0.7f, 1.5f, 7.0f }, { 0.0f, 1.5f, 2.0f } });
        m_camera->StartEffect(Gfx::CAM_EFFECT_BUILD, m_metalPos, 1.0f);
        // A rate of 0.1 per second makes the rise last 10 s.
        NextPhase(5, 0.1f);
        return ERR_CONTINUE;
    }

    if (m_phase == 5)
    {
        DeleteMark(m_metalPos, MARK_RADIUS);
        if (CObject* metal = Metal())
            CObjectManager::GetInstancePointer()->DeleteObject(metal);
        m_metalId = -1;

        CObject* building = Building();
        building->SetZoom(0, 1.0f);
        building->SetCirVibration(Math::Vector(0.0f, 0.0f, 0.0f));
        building->SetLock(false);
        // From here Release returns at once, so neither Abort nor the destructor can delete the
        // finished building.
        m_finished = true;

        m_main->CreateShortcuts();
        m_main->DisplayError(INFO_BUILDING_DONE, building->GetPosition(0), 10.0f, 50.0f, 10.0f);
        if (building->GetAuto() != nullptr)
            building->GetAuto()->Init();

        if (m_motion != nullptr)
            m_motion->SetAction(ACTION_TOOL, 0.2f);
        NextPhase(6, 1.0f);
        return ERR_CONTINUE;
    }

    if (m_phase == 6)
    {
        if (m_motion != nullptr)
            m_motion->SetAction(ACTION_NONE, 0.2f);
        ToolInHand(false);
        if (BacksOff(m_type))
        {
            // Gives 1.5 s of backing away, driven by EventProcess.
            NextPhase(7, 1.0f / 1.5f);
            return ERR_CONTINUE;
        }
        Abort();
        return ERR_STOP;
    }

    // Only phase 7 gets this far. The motor must be stopped here because EventProcess has been
    // renewing the backward command.
    m_physics->SetMotorSpeedX(0.0f);
    Abort();
    return ERR_STOP;
}

Error CTaskBuild::Lost(Error error)
{
    m_physics->SetMotorSpeed(Math::Vector(0.0f, 0.0f, 0.0f));
    // The tool and its gesture come into play when phase 3 begins; before that there is nothing to
    // put away.
    if (m_phase >= 3)
    {
        if (m_motion != nullptr)
            m_motion->SetAction(ACTION_NONE, 0.2f);
        ToolInHand(false);
    }
    if (m_phase == 5)
        m_camera->FlushEffect();
    Abort();
    return error;
}

// Serves both as the normal end and as the interruption. What differs is left to Release, which
// looks at m_finished.
bool CTaskBuild::Abort()
{
    TaskSound::EndShaped(m_sound, m_soundChannel, 0.0f);
    m_camera->StopCentering(m_object, 2.0f);
    // The physics can be null here, since Start refuses an object without it but the task may
    // still be aborted.
    if (m_physics != nullptr)
        m_physics->SetFreeze(false);
    Release();
    return true;
}

void CTaskBuild::Release()
{
    if (m_finished)
        return;
    if (CObject* building = Building())
        CObjectManager::GetInstancePointer()->DeleteObject(building);
    m_buildingId = -1;
    if (CObject* metal = Metal())
    {
        // The rise may have shrunk the block, so its full size comes back along with the
        // unlocking.
        metal->SetZoom(0, 1.0f);
        metal->SetLock(false);
    }
    m_metalId = -1;
}

// The building, the tool, the lights and the marks --------------------------------------------------

bool CTaskBuild::CreateBuilding(Math::Vector pos, float angle)
{
    CObject* building = new CObject();
    if (!building->CreateBuilding(pos, angle, 0.0f, m_type, 0.0f))
    {
        // After a failed creation no id refers to the object, so it has to be cleaned up and
        // deleted here.
        building->DeleteObject(false);
        delete building;
        return false;
    }
    building->UpdateMapping();
    // Stays locked while it rises; phase 5 of IsEnded unlocks it once it is complete.
    building->SetLock(true);
    // Read back from the object instead of using pos, so the rise ends where the building was
    // really placed.
    m_buildingPos = building->GetPosition(0);
    m_buildingPos.y -= m_riseHeight;
    building->SetPosition(0, m_buildingPos);
    m_buildingId = building->GetID();
    return true;
}

void CTaskBuild::ToolInHand(bool inHand)
{
    // Only the figures carry the tool; part 14 of another builder is one of its own limbs.
    if (!IsFigure(m_object->GetType()) || m_object->GetObjectRank(TOOL_PART) == -1)
        return;
    Models::ModelPart tool = inHand ? Models::HumanToolInHand() : Models::HumanToolAtHip();
    // The position and angle that follow are relative to the new parent, so the three settings
    // belong together.
    m_object->SetObjectParent(TOOL_PART, tool.parent);
    m_object->SetPosition(TOOL_PART, tool.position);
    m_object->SetAngleZ(TOOL_PART, tool.angle.z);
}

void CTaskBuild::CreateLight()
{
    // Without lights the four ranks stay at -1, which BlackLight and the destructor skip.
    if (!m_engine->GetLightMode())
        return;

    // Four spots high around the site, darkening it: a negative colour takes light away.
    float angle = 0.0f;
    for (int& rank : m_lights)
    {
        rank = m_lightManager->CreateLight(Gfx::LIGHT_PRI_LOW);
        if (rank == -1)
            continue;
        Gfx::Light light;
        light.type = Gfx::LIGHT_SPOT;
        light.ambient = Gfx::Color(0.0f, 0.0f, 0.0f, 0.0f);
        light.diffuse = Gfx::Color(0.0f, 0.0f, 0.0f, 0.0f);
        light.specular = Gfx::Color(1.0f, 1.0f, 1.0f, 0.0f);
        // With a quarter turn per light, the first stands at (40, 40, 0) from the site and the
        // second at (0, 40, 40), each aimed at the titanium.
        light.position = m_metalPos + Math::Vector(40.0f * std::cos(angle), 40.0f, 40.0f * std::sin(angle));
        light.direction = m_metalPos - light.position;
        light.attenuation0 = 1.0f;
        light.attenuation1 = 0.0f;
        light.attenuation2 = 0.0f;
        light.spotAngle = Math::PI / 2.0f;
        light.spotIntensity = 128.0f;
        m_lightManager->SetLight(rank, light);
        m_lightManager->SetLightColor(rank, Gfx::Color(-1.0f, -1.0f, -0.5f, 0.0f));
        // The darkness is reached in a quarter of the build.
        m_lightManager->SetLightColorSpeed(rank, 1.0f / ((1.0f / m_speed) * 0.25f));
        angle += Math::PI / 2.0f;
    }
    m_black = false;
}

void CTaskBuild::BlackLight()
{
    for (int rank : m_lights)
    {
        if (rank == -1)
            continue;
        m_lightManager->SetLightColor(rank, Gfx::Color(0.0f, 0.0f, 0.0f, 0.0f));
        // Back to nothing over the remaining three quarters.
        m_lightManager->SetLightColorSpeed(rank, 1.0f / ((1.0f / m_speed) * 0.75f));
    }
    // Keeps EventProcess from calling this again in each later frame of the rise.
    m_black = true;
}

void CTaskBuild::DeleteMark(Math::Vector pos, float radius)
{
    // The marks are gathered first and deleted afterwards, so that the set of objects is not
    // changed while it is being walked.
    std::vector<CObject*> marks;
    ForEachObject([&](CObject* object) {
        ObjectType type = object->GetType();
        // The test relies on the mark types standing next to each other in the enumeration; a type
        // inserted between these two would be deleted as well.
        if (type >= OBJECT_POWERSPOT && type <= OBJECT_KEYDSPOT && Math::Distance(object->GetPosition(0), pos) <= radius)
            marks.push_back(object);
    });
    for (CObject* mark : marks)
        CObjectManager::GetInstancePointer()->DeleteObject(mark);
}
