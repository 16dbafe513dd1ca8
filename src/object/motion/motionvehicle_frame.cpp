// The vehicles' frame: what each running gear does, the wheels with their steering and
// suspension, the belts with their scrolling and tilt, and the toy on top.
#include "object/motion/motionvehicle.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/terrain.h"
#include "math/const.h"
#include "math/func.h"
#include "math/matrix.h"
#include "object/models/vehicle_models.h"
#include "object/object.h"
#include "physics/physics.h"

#include <algorithm>
#include <cmath>

namespace
{

//! What carries a vehicle: the animation each one gets
enum class RunningGear
{
    NONE,      //!< the tracked and legged practice bots: their chassis is all there is
    WHEELS,    //!< parts 6 to 9 (and the jeep's fenders 10 to 13)
    TRACKS,    //!< the belts 6 (-Z) and 7 (+Z)
    REACTORS,  //!< parts 6 to 8
    LEGS,      //!< parts 6 to 23
};

RunningGear GearOf(VehicleFamily family)
{
    switch (family)
    {
    case VehicleFamily::WHEELED:
    case VehicleFamily::TARGET:
    case VehicleFamily::JEEP:
        return RunningGear::WHEELS;
    case VehicleFamily::TRACKED:
    case VehicleFamily::HEAVY:
    case VehicleFamily::SUBBER:
        return RunningGear::TRACKS;
    case VehicleFamily::WINGED:
        return RunningGear::REACTORS;
    case VehicleFamily::LEGGED:
        return RunningGear::LEGS;
    default:
        return RunningGear::NONE;
    }
}

bool IsOrgaShooter(ObjectType type)
{
    return type >= OBJECT_WHEELEDORGASHOOTER && type <= OBJECT_LEGGEDORGASHOOTER;
}

//! The wheels and belts ease their steering at this rate per second
const float STEERING_RATE = 8.0f;
//! A wheel drops or rises at most this far from its rest height to touch the ground
const float SUSPENSION_TRAVEL = 0.5f;
//! Farther from the eye than this, nobody sees a wheel touch the ground or a belt tilt, so the
//! terrain is not sampled
const float GROUND_DETAIL_DISTANCE = 50.0f;
//! The toy rises this far out of the way of the onboard camera
const float TOY_ONBOARD_RISE = 10.0f;

//! The angle turned on by \a step, kept within half a turn either way: a wheel or the toy that
//! spun for a whole game (and kept its angle through the game's saves) would otherwise reach
//! angles where a float no longer holds a frame's step, and stutter, then stop
float Spin(float angle, float step)
{
    return Math::Direction(0.0f, angle + step);
}

//! The range of a belt's tilt, in degrees
struct TiltRange
{
    float min, max;
};

TiltRange TiltOf(ObjectType type)
{
    switch (type)
    {
    case OBJECT_SUBBER: return {-15.0f, 15.0f};
    case OBJECT_SCRIBBLER: return {-10.0f, 10.0f};
    case OBJECT_THUMPER:
    case OBJECT_PHAZERSHOOTER:
    case OBJECT_RECYCLER:
    case OBJECT_SHIELDER: return {-10.0f, 15.0f};
    default: return {-12.0f, 8.0f};  // the small tracked robots
    }
}

} // namespace

bool CMotionVehicle::EventFrame(const Event& event)
{
    if (m_engine->GetPause())
        return true;
    // Nothing of a vehicle out of view is animated.
    if (!m_engine->IsVisiblePoint(m_object->GetPosition(0)))
        return true;

    // The animation follows what the motors ask for, not the speed the robot really has.
    float advance = 0.0f, turn = 0.0f;
    if (m_physics != nullptr)
    {
        advance = m_physics->GetLinMotionX(PHYSICS_MODE_TARGET_SPEED);
        turn = m_physics->GetCirMotionY(PHYSICS_MODE_TARGET_SPEED);
    }

    ObjectType type = m_object->GetType();
    RunningGear gear = GearOf(GetFamily(type));
    if (gear == RunningGear::WHEELS)
        UpdateWheels(event.rTime, advance, turn);
    if (gear == RunningGear::TRACKS)
        UpdateTracks(event.rTime, advance, turn, type);
    // Their part 2 is the toy, made only with the toy flag.
    if ((type == OBJECT_PRACTICEBOT || type == OBJECT_SCRIBBLER) && m_object->GetObjectRank(2) != -1)
        UpdateToy(event.rTime, advance, turn);
    if (gear == RunningGear::REACTORS)
        EventFrameFly(event);
    if (gear == RunningGear::LEGS)
        EventFrameInsect(event);
    if (IsOrgaShooter(type))
        EventFrameCanoni(event);
    return true;
}

// Ground contacts ---------------------------------------------------------------------------------

bool CMotionVehicle::PoseChanged()
{
    Math::Vector pos = m_object->GetPosition(0);
    Math::Vector angle = m_object->GetAngle(0);
    // Exact comparisons: any move counts, and a NaN always does.
    if (pos.x == m_lastPos.x && pos.y == m_lastPos.y && pos.z == m_lastPos.z && angle.x == m_lastAngle.x &&
        angle.y == m_lastAngle.y && angle.z == m_lastAngle.z)
        return false;
    m_lastPos = pos;
    m_lastAngle = angle;
    return true;
}

bool CMotionVehicle::IsNearEye()
{
    return Math::Distance(m_engine->GetEyePt(), m_object->GetPosition(0)) < GROUND_DETAIL_DISTANCE;
}

float CMotionVehicle::HeightToFloor(const Math::Vector& local)
{
    Math::Vector world = Math::Transform(*m_object->GetWorldMatrix(0), local);
    return m_terrain->GetHeightToFloor(world);
}

bool CMotionVehicle::IsViewedOnBoard()
{
    return m_object->GetSelect() && m_camera->GetType() == Gfx::CAM_TYPE_ONBOARD;
}

// Wheels ------------------------------------------------------------------------------------------

void CMotionVehicle::UpdateWheels(float rTime, float advance, float turn)
{
    const bool jeep = m_object->GetType() == OBJECT_APOLLOJEEP;
    if (jeep)
        advance *= 0.5f;  // its big wheels turn slower
    float k = 3.0f * turn;

    // Spin about their axles: the +Z wheels are built turned round, so the same sense of the
    // advance rolls both sides forward, while the turn speeds one side up and slows the other.
    for (int part : {6, 8})
        m_object->SetAngleZ(part, Spin(m_object->GetAngleZ(part), (k - advance) * rTime));
    for (int part : {7, 9})
        m_object->SetAngleZ(part, Spin(m_object->GetAngleZ(part), (advance + k) * rTime));

    // Steering: the front wheels turn into the curve and the rear ones against it; turning on
    // the spot toes all four in.
    float m = 0.05f * k;
    if (advance > 0.0f)
    {
        const float targets[4] = {-m, Math::PI - m, m, Math::PI + m};
        std::copy(targets, targets + 4, m_wheelTurn);
    }
    else if (advance < 0.0f)
    {
        const float targets[4] = {m, Math::PI + m, -m, Math::PI - m};
        std::copy(targets, targets + 4, m_wheelTurn);
    }
    else
    {
        float a = std::fabs(m);
        const float targets[4] = {a, Math::PI - a, -a, Math::PI + a};
        std::copy(targets, targets + 4, m_wheelTurn);
    }

    const float factor = rTime * STEERING_RATE;
    for (int i = 0; i < 4; ++i)
    {
        float steer = Approach(m_object->GetAngleY(6 + i), m_wheelTurn[i], factor);
        m_object->SetAngleY(6 + i, steer);
        // The jeep's fenders follow their wheel a step behind; the +Z ones face the other way.
        if (jeep)
            m_object->SetAngleY(10 + i, Approach(steer, m_wheelTurn[i], factor) + (i % 2 == 1 ? Math::PI : 0.0f));
    }

    if (PoseChanged())
        UpdateSuspension(m_object->GetType());
}

void CMotionVehicle::UpdateSuspension(ObjectType type)
{
    const Models::VehicleModel* model = Models::FindVehicleModel(type);
    if (model == nullptr)
        return;
    const Character* character = m_object->GetCharacter();
    // Where each wheel meets the ground, in part 0's frame: rear -Z, rear +Z, front -Z, front +Z
    const Math::Vector contacts[4] = {
        Math::Vector(-character->rearDistance, 0.0f, -character->leftDistance),
        Math::Vector(-character->rearDistance, 0.0f, character->rightDistance),
        Math::Vector(character->frontDistance, 0.0f, -character->leftDistance),
        Math::Vector(character->frontDistance, 0.0f, character->rightDistance),
    };
    const bool near = IsNearEye();
    const bool jeep = type == OBJECT_APOLLOJEEP;
    for (const Models::VehiclePart& wheel : model->parts)
    {
        int i = wheel.part.part - 6;
        if (i < 0 || i > 3)
            continue;
        Math::Vector pos = wheel.part.position;  // the rest position
        if (near)
            pos.y -= Math::Clamp(HeightToFloor(contacts[i]), -SUSPENSION_TRAVEL, SUSPENSION_TRAVEL);
        m_object->SetPosition(6 + i, pos);
        if (jeep)
            m_object->SetPosition(10 + i, pos);
    }
}

// Belts -------------------------------------------------------------------------------------------

void CMotionVehicle::UpdateTracks(float rTime, float advance, float turn, ObjectType type)
{
    // Only the fraction of the travel shows in the texture; keeping it in 0..1 keeps its
    // precision over a long game.
    m_trackTravelPosZ = Math::Mod(m_trackTravelPosZ + rTime * (0.7f * advance + 2.5f * turn), 1.0f);
    m_trackTravelNegZ = Math::Mod(m_trackTravelNegZ + rTime * (0.7f * advance - 2.5f * turn), 1.0f);
    UpdateTrackMapping(m_trackTravelPosZ, m_trackTravelNegZ, type);

    if (!PoseChanged())
        return;
    const TiltRange range = TiltOf(type);
    float tilt[2] = {0.0f, 0.0f};  // the -Z belt (part 6), the +Z belt (part 7)
    if (IsNearEye())
    {
        const Character* character = m_object->GetCharacter();
        const float front = character->frontDistance, rear = character->rearDistance;
        const float side[2] = {-character->leftDistance, character->rightDistance};
        for (int belt = 0; belt < 2; ++belt)
        {
            float a1 = std::atan(HeightToFloor(Math::Vector(front, 0.0f, side[belt])) / front);
            float a2 = std::atan(HeightToFloor(Math::Vector(-rear, 0.0f, side[belt])) / rear);
            tilt[belt] = Math::Clamp((a2 - a1) / 2.0f, range.min * Math::PI / 180.0f, range.max * Math::PI / 180.0f);
        }
    }
    m_object->SetAngleZ(6, tilt[0]);
    m_object->SetAngleZ(7, tilt[1]);
}

void CMotionVehicle::UpdateTrackMapping(float posZ, float negZ, ObjectType type)
{
    const Gfx::Material material = Models::RemappedMaterial();
    const char* texture = type == OBJECT_SCRIBBLER ? Models::DRAWER_TRACK_TEXTURE : Models::TRACK_TEXTURE;
    const struct
    {
        int part, marker;
        float travel;
    } belts[2] = {{6, Models::TRACK_MARK_NEG_Z, negZ}, {7, Models::TRACK_MARK_POS_Z, posZ}};

    // The drawing robot's belts are one list for every distance (mask -1); the others have a
    // near and a far one.
    const int drawerLevels[1] = {-1};
    const int otherLevels[2] = {4, 2};
    const bool drawer = type == OBJECT_SCRIBBLER;
    const int* levels = drawer ? drawerLevels : otherLevels;
    const int levelCount = drawer ? 1 : 2;
    for (const auto& belt : belts)
    {
        int rank = m_object->GetObjectRank(belt.part);
        if (rank == -1)
            continue;
        for (int i = 0; i < levelCount; ++i)
        {
            m_engine->TrackTextureMapping(rank, material, belt.marker, texture, "", levels[i], Gfx::ENGINE_TEX_MAPPING_ZY,
                                          belt.travel, 1.0f, static_cast<float>(Models::TRACK_STRIP_WIDTH),
                                          static_cast<float>(Models::TRACK_STRIP_START),
                                          static_cast<float>(Models::TRACK_TEXTURE_SIDE));
        }
    }
}

// Toy ---------------------------------------------------------------------------------------------

void CMotionVehicle::UpdateToy(float rTime, float advance, float turn)
{
    Math::Vector pos = m_toyRest;
    if (IsViewedOnBoard())
        pos.y += TOY_ONBOARD_RISE;
    m_object->SetPosition(2, pos);
    m_object->SetAngleY(2, Spin(m_object->GetAngleY(2), rTime * (-std::fabs(0.1f * advance) - std::fabs(1.5f * turn))));
}
