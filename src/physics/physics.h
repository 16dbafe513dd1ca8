// The physics of a moving object: its motor commands, speed tables and the state the rest of
// the game reads (landed, flying reserve, height above the ground).
#pragma once

#include "common/error.h"
#include "common/event.h"
#include "math/vector.h"

#include <string>

class CBrain;
class CMotion;
class CObject;

//! How the object moves
enum PhysicsType
{
    PHYSICS_TYPE_GROUND = 1,  //!< rolls, walks or crawls on the ground
    PHYSICS_TYPE_FLYING = 2,  //!< can leave the ground with a reactor
};

//! One vector of a motion record
enum PhysicsMode
{
    PHYSICS_MODE_ADVANCE_ACCEL = 0,  //!< acceleration when the command is positive
    PHYSICS_MODE_REVERSE_ACCEL = 1,  //!< acceleration when the command is negative
    PHYSICS_MODE_BRAKE_ACCEL = 2,    //!< deceleration when the command is 0
    PHYSICS_MODE_MOTOR_ACCEL = 3,    //!< the acceleration in use this frame
    PHYSICS_MODE_ADVANCE_SPEED = 4,  //!< top speed forward
    PHYSICS_MODE_REVERSE_SPEED = 5,  //!< top speed backward
    PHYSICS_MODE_TARGET_SPEED = 6,   //!< the speed the motors aim at (command x top speed)
    PHYSICS_MODE_MOTOR_SPEED = 7,    //!< the current motor speed, eased toward the target
    PHYSICS_MODE_TERRAIN_FORCE = 8,  //!< how strongly a slope pushes
    PHYSICS_MODE_TERRAIN_SPEED = 9,  //!< the speed the slope gives this frame
    PHYSICS_MODE_TERRAIN_SLIDE = 10, //!< the part of the slope speed resisted
    PHYSICS_MODE_REAL_SPEED = 11,    //!< motor speed plus the slope speed beyond the resisted part
    PHYSICS_MODE_COUNT = 12,
};

//! Twelve vectors, one per PhysicsMode
struct Motion
{
    Math::Vector mode[PHYSICS_MODE_COUNT];
};

/**
 * What exists so far: the links, the type, the motor commands, the speed tables, the state
 * flags, the error report and the saved keys. The frame of the physics (motors, ground, water,
 * collisions, sounds and particles) is still to come; until then a frame only lets the
 * brain see the event, and nothing moves.
 */
class CPhysics
{
public:
    explicit CPhysics(CObject* object);
    ~CPhysics();

    CPhysics(const CPhysics&) = delete;
    CPhysics& operator=(const CPhysics&) = delete;

    //! Releases what the physics holds outside the object before it goes
    void DeleteObject(bool all = false);
    void SetBrain(CBrain* brain);
    void SetMotion(CMotion* motion);

    void SetType(PhysicsType type);
    PhysicsType GetType();

    void SetMotorSpeed(Math::Vector speed);
    void SetMotorSpeedX(float speed);
    void SetMotorSpeedY(float speed);
    void SetMotorSpeedZ(float speed);
    Math::Vector GetMotorSpeed();

    void SetLinMotion(PhysicsMode mode, Math::Vector value);
    Math::Vector GetLinMotion(PhysicsMode mode);
    void SetLinMotionX(PhysicsMode mode, float value);
    void SetLinMotionY(PhysicsMode mode, float value);
    void SetLinMotionZ(PhysicsMode mode, float value);
    float GetLinMotionX(PhysicsMode mode);
    float GetLinMotionY(PhysicsMode mode);
    float GetLinMotionZ(PhysicsMode mode);
    void SetCirMotion(PhysicsMode mode, Math::Vector value);
    Math::Vector GetCirMotion(PhysicsMode mode);
    void SetCirMotionY(PhysicsMode mode, float value);
    float GetCirMotionY(PhysicsMode mode);

    //! The motor runs; its light follows
    void SetMotor(bool state);
    bool GetMotor();
    //! Standing on the ground; the motor runs exactly while flying
    void SetLand(bool land);
    bool GetLand();
    void SetSwim(bool swim);
    bool GetSwim();
    void SetCollision(bool collision);
    bool GetCollision();
    void SetFreeze(bool freeze);
    bool GetFreeze();
    void SetReactorRange(float range);
    float GetReactorRange();
    //! Height above the ground, less the character's ground height
    float GetFloorHeight();

    //! False when the object was destroyed during the frame
    bool EventProcess(const Event& event);

    //! The brain builds or removes the control panel
    void CreateInterface(bool select);
    //! What keeps the object from moving: a virus, no power cell, an empty cell
    Error GetError();

    bool Write(std::string& line);
    bool Read(const char* line);

private:
    static bool IsValidMode(PhysicsMode mode);

    CObject* m_object;
    CBrain* m_brain = nullptr;
    CMotion* m_motion = nullptr;

    PhysicsType m_type = PHYSICS_TYPE_GROUND;
    Math::Vector m_motorSpeed;        // x advance, y climb, z turn, each -1 to 1
    Motion m_linMotion;               // in the object's frame: x forward, y up, z sideways
    Motion m_cirMotion;               // angular, radians
    bool m_motor = false;
    bool m_land = true;
    bool m_swim = false;
    bool m_collision = false;
    bool m_freeze = false;
    float m_reactorRange = 1.0f;      // remaining flying reserve, 0 to 1
    float m_floorHeight = 0.0f;
};
