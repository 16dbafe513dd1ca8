// The speed tables of the robot and vehicle families: how fast each drives, turns, climbs and
// resists slopes, and where its physics samples the ground.
#include "object/motion/motionvehicle.h"

#include "math/const.h"
#include "object/models/vehicle_models.h"
#include "object/object.h"
#include "physics/physics.h"

namespace
{

/**
 * One family's values. Linear ones are along the heading (x), vertical (y) or sideways (z), in
 * world units per second and per second squared; circular ones turn about the vertical axis, in
 * radians per second and per second squared.
 */
struct VehiclePhysics
{
    PhysicsType type;
    float advanceSpeed, reverseSpeed;              //!< linear x, top speeds
    float advanceAccel, reverseAccel, brakeAccel;  //!< linear x
    float slide;                                   //!< linear x and z: the slope speed resisted
    float forceX, forceZ;                          //!< how strongly a slope pushes along and across
    float sideAccel;                               //!< linear z of the acceleration in use
    float turnSpeed;                               //!< circular y, both directions
    float turnAccel, turnBrake;                    //!< circular y: while turning, while stopping
};

const VehiclePhysics WHEELED = {PHYSICS_TYPE_GROUND, 20, 10, 40, 20, 40, 5, 50, 30, 20, 0.8f * Math::PI, 8, 12};
//! Differs from the wheeled family only in its sideways slope force and its turning
const VehiclePhysics TARGET = {PHYSICS_TYPE_GROUND, 20, 10, 40, 20, 40, 5, 50, 20, 20, 0.8f * Math::PI, 10, 15};
const VehiclePhysics TRACKED = {PHYSICS_TYPE_GROUND, 15, 8, 15, 8, 40, 5, 20, 10, 40, 0.5f * Math::PI, 10, 6};
const VehiclePhysics LEGGED = {PHYSICS_TYPE_GROUND, 15, 8, 40, 20, 40, 5, 10, 10, 40, 0.5f * Math::PI, 10, 15};
const VehiclePhysics WINGED = {PHYSICS_TYPE_FLYING, 50, 50, 20, 20, 20, 5, 50, 50, 40, 0.4f * Math::PI, 2, 2};
const VehiclePhysics HEAVY = {PHYSICS_TYPE_GROUND, 10, 5, 10, 5, 40, 5, 20, 10, 40, 0.3f * Math::PI, 2, 4};
const VehiclePhysics SUBBER = {PHYSICS_TYPE_GROUND, 15, 10, 20, 10, 40, 5, 20, 10, 40, 0.5f * Math::PI, 5, 10};
const VehiclePhysics JEEP = {PHYSICS_TYPE_GROUND, 15, 10, 20, 20, 40, 2, 30, 10, 20, 0.4f * Math::PI, 2, 4};

//! The family's table; none for the tracked and legged practice bots, which nothing gives a
//! speed table (no scene creates them), so they keep the physics' defaults
const VehiclePhysics* TableOf(VehicleFamily family)
{
    switch (family)
    {
    case VehicleFamily::WHEELED: return &WHEELED;
    case VehicleFamily::TARGET: return &TARGET;
    case VehicleFamily::TRACKED: return &TRACKED;
    case VehicleFamily::LEGGED: return &LEGGED;
    case VehicleFamily::WINGED: return &WINGED;
    case VehicleFamily::HEAVY: return &HEAVY;
    case VehicleFamily::SUBBER: return &SUBBER;
    case VehicleFamily::JEEP: return &JEEP;
    default: return nullptr;
    }
}

} // namespace

VehicleFamily CMotionVehicle::GetFamily(ObjectType type)
{
    switch (type)
    {
    case OBJECT_PRACTICEBOT:
    case OBJECT_WHEELEDGRABBER:
    case OBJECT_WHEELEDSHOOTER:
    case OBJECT_WHEELEDORGASHOOTER:
    case OBJECT_WHEELEDSNIFFER:
        return VehicleFamily::WHEELED;
    case OBJECT_TARGETBOT:
        return VehicleFamily::TARGET;
    case OBJECT_TRACKEDGRABBER:
    case OBJECT_TRACKEDSHOOTER:
    case OBJECT_TRACKEDORGASHOOTER:
    case OBJECT_TRACKEDSNIFFER:
        return VehicleFamily::TRACKED;
    case OBJECT_LEGGEDGRABBER:
    case OBJECT_LEGGEDSHOOTER:
    case OBJECT_LEGGEDORGASHOOTER:
    case OBJECT_LEGGEDSNIFFER:
        return VehicleFamily::LEGGED;
    case OBJECT_WINGEDPRACTICEBOT:
    case OBJECT_WINGEDGRABBER:
    case OBJECT_WINGEDSHOOTER:
    case OBJECT_WINGEDORGASHOOTER:
    case OBJECT_WINGEDSNIFFER:
        return VehicleFamily::WINGED;
    case OBJECT_THUMPER:
    case OBJECT_PHAZERSHOOTER:
    case OBJECT_RECYCLER:
    case OBJECT_SHIELDER:
        return VehicleFamily::HEAVY;
    case OBJECT_SUBBER:
    case OBJECT_SCRIBBLER:
        return VehicleFamily::SUBBER;
    case OBJECT_APOLLOJEEP:
        return VehicleFamily::JEEP;
    default:
        return VehicleFamily::NONE;
    }
}

void CMotionVehicle::CreatePhysics(ObjectType type)
{
    const Models::VehicleModel* model = Models::FindVehicleModel(type);
    if (model != nullptr && model->character)
    {
        const Models::CharacterValues& values = *model->character;
        Character* character = m_object->GetCharacter();
        character->frontDistance = values.frontDistance;
        character->rearDistance = values.rearDistance;
        character->leftDistance = values.leftDistance;
        character->rightDistance = values.rightDistance;
        // The jeep never carries a cell, so it keeps the record's place; the drawing robot, which
        // starts without one, can still be given one.
        if (type != OBJECT_APOLLOJEEP)
            character->cellPosition = values.cellPosition;
    }

    const VehiclePhysics* v = TableOf(GetFamily(type));
    if (v == nullptr || m_physics == nullptr)
        return;

    m_physics->SetType(v->type);

    m_physics->SetLinMotionX(PHYSICS_MODE_ADVANCE_SPEED, v->advanceSpeed);
    m_physics->SetLinMotionX(PHYSICS_MODE_REVERSE_SPEED, v->reverseSpeed);
    m_physics->SetLinMotionX(PHYSICS_MODE_ADVANCE_ACCEL, v->advanceAccel);
    m_physics->SetLinMotionX(PHYSICS_MODE_REVERSE_ACCEL, v->reverseAccel);
    m_physics->SetLinMotionX(PHYSICS_MODE_BRAKE_ACCEL, v->brakeAccel);
    m_physics->SetLinMotionX(PHYSICS_MODE_TERRAIN_SLIDE, v->slide);
    m_physics->SetLinMotionZ(PHYSICS_MODE_TERRAIN_SLIDE, v->slide);
    m_physics->SetLinMotionX(PHYSICS_MODE_TERRAIN_FORCE, v->forceX);
    m_physics->SetLinMotionZ(PHYSICS_MODE_TERRAIN_FORCE, v->forceZ);
    m_physics->SetLinMotionZ(PHYSICS_MODE_MOTOR_ACCEL, v->sideAccel);

    m_physics->SetCirMotionY(PHYSICS_MODE_ADVANCE_SPEED, v->turnSpeed);
    m_physics->SetCirMotionY(PHYSICS_MODE_REVERSE_SPEED, v->turnSpeed);
    m_physics->SetCirMotionY(PHYSICS_MODE_ADVANCE_ACCEL, v->turnAccel);
    m_physics->SetCirMotionY(PHYSICS_MODE_REVERSE_ACCEL, v->turnAccel);
    m_physics->SetCirMotionY(PHYSICS_MODE_BRAKE_ACCEL, v->turnBrake);

    if (v->type == PHYSICS_TYPE_FLYING)
    {
        // Only the winged family climbs.
        m_physics->SetLinMotionY(PHYSICS_MODE_ADVANCE_SPEED, 60.0f);
        m_physics->SetLinMotionY(PHYSICS_MODE_REVERSE_SPEED, 60.0f);
        m_physics->SetLinMotionY(PHYSICS_MODE_ADVANCE_ACCEL, 20.0f);
        m_physics->SetLinMotionY(PHYSICS_MODE_REVERSE_ACCEL, 50.0f);
        m_physics->SetLinMotionY(PHYSICS_MODE_BRAKE_ACCEL, 50.0f);
    }
}
