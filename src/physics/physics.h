// The physics of a moving object: motor commands turned into speeds, a position and an
// orientation, with ground following, landing, water, collisions, sounds, body shaking and the
// particles and traces of motion.
#pragma once

#include "common/error.h"
#include "common/event.h"
#include "math/vector.h"
#include "object/object_type.h"

#include <string>

class CBrain;
class CMotion;
class CObject;
class CSoundInterface;

namespace Gfx
{
class CCamera;
class CEngine;
class CLightManager;
class CParticle;
class CTerrain;
class CWater;
} // namespace Gfx

//! How the object moves
enum PhysicsType
{
    PHYSICS_TYPE_GROUND = 1,  //!< rolls, walks or crawls on the ground
    PHYSICS_TYPE_FLYING = 2,  //!< can leave the ground with a reactor
};

//! One vector of a motion record. Other parts of the game name five of them differently (see
//! DESIGN.md): they are mapped by meaning, never by name.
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

//! Twelve vectors, one per PhysicsMode (linear: lengths per second in the object's frame, x
//! forward, y up, z sideways; circular: radians per second about x, y and z)
struct Motion
{
    Math::Vector mode[PHYSICS_MODE_COUNT];
};

/**
 * Only vehicles, the astronaut, the technician and the insects have a physics; it moves part 0
 * of its object. The frame work is split by responsibility over the physics_*.cpp files: the
 * model and its saved keys here, the frame and motors, ground and water, collisions, sounds,
 * body shaking and the particles.
 */
class CPhysics
{
public:
    explicit CPhysics(CObject* object);
    ~CPhysics();

    CPhysics(const CPhysics&) = delete;
    CPhysics& operator=(const CPhysics&) = delete;

    // Model (physics.cpp) ----------------------------------------------------------------------

    //! Fades out the motor sounds before the object goes or becomes a wreck
    void DeleteObject(bool all = false);
    void SetBrain(CBrain* brain);
    void SetMotion(CMotion* motion);

    void SetType(PhysicsType type);
    PhysicsType GetType();

    //! The three commands, x advance, y climb, z turn, nominally -1 to 1; stored as given
    void SetMotorSpeed(Math::Vector speed);
    void SetMotorSpeedX(float speed);
    void SetMotorSpeedY(float speed);
    void SetMotorSpeedZ(float speed);
    Math::Vector GetMotorSpeed();
    float GetMotorSpeedX();
    float GetMotorSpeedY();
    float GetMotorSpeedZ();

    //! A mode outside 0..11 changes nothing and reads as the zero vector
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
    void SetCirMotionX(PhysicsMode mode, float value);
    void SetCirMotionY(PhysicsMode mode, float value);
    void SetCirMotionZ(PhysicsMode mode, float value);
    float GetCirMotionX(PhysicsMode mode);
    float GetCirMotionY(PhysicsMode mode);
    float GetCirMotionZ(PhysicsMode mode);

    //! The motor runs; the object's motor light follows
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
    void SetGravity(float value);
    float GetGravity();
    //! Height above the ground, less the character's ground height (0 when standing)
    float GetFloorHeight();
    //! World height where an uncontrolled fall began, 0 when not falling
    float GetFallingHeight();
    //! A negative value is ignored
    void SetMinFallingHeight(float value);
    float GetMinFallingHeight();
    //! A negative value is ignored
    void SetFallDamageFraction(float value);
    float GetFallDamageFraction();
    //! Starts an uncontrolled fall when none runs and the object is high enough
    void SetFalling();

    // Estimates the movement tasks plan with (world lengths and seconds, never negative)
    float GetLinStopLength(PhysicsMode speedMode = PHYSICS_MODE_ADVANCE_SPEED,
                           PhysicsMode accelMode = PHYSICS_MODE_BRAKE_ACCEL);
    float GetCirStopLength();
    float GetLinMaxLength(float dir);
    float GetLinTimeLength(float distance, float dir = 1.0f);
    float GetLinLength(float distance);

    //! The brain builds or removes the control panel
    void CreateInterface(bool select);
    //! What keeps the object from moving: a virus, no power cell, an empty cell
    Error GetError();

    bool Write(std::string& line);
    bool Read(const char* line);

    // Frame and motors (physics_frame.cpp) -------------------------------------------------------

    //! False when the object was destroyed during the frame
    bool EventProcess(const Event& event);
    bool EventFrame(const Event& event);
    void MotorUpdate(float aTime, float rTime);
    void UpdateMotionStruct(float rTime, Motion& motion);

    // Ground following, landing and water (physics_ground.cpp) ---------------------------------

    void FloorAdapt(float aTime, float rTime, Math::Vector& pos, Math::Vector& angle);
    void FloorAngle(const Math::Vector& pos, Math::Vector& angle);
    void WaterFrame(float aTime, float rTime);

    // Collisions between objects (physics_collision.cpp) ----------------------------------------

    //! 0 free, 1 blocked (the frame keeps the old position), 2 the object was destroyed
    int ObjectAdapt(const Math::Vector& pos, const Math::Vector& angle);
    void JostleObject(CObject* other, Math::Vector iPos, float iRad, Math::Vector oPos, float oRad);
    bool JostleObject(CObject* other, float force);
    //! True when the contact is to be ignored
    bool ExploOther(ObjectType iType, CObject* other, ObjectType oType, float force);
    //! 0 ignore the contact, 1 answer it, 2 the object was destroyed
    int ExploHimself(ObjectType iType, ObjectType oType, float force);

    // Sounds (physics_sound.cpp) ---------------------------------------------------------------

    void SoundMotor(float rTime);
    void SoundMotorFull(float rTime, ObjectType type);
    void SoundMotorSlow(float rTime, ObjectType type);
    void SoundMotorStop(float rTime, ObjectType type);
    void SoundReactorFull(float rTime, ObjectType type);
    void SoundReactorStop(float rTime, ObjectType type);

    // Body shaking and lean (physics_effect.cpp) ------------------------------------------------

    void EffectUpdate(float aTime, float rTime);

    // Particles and traces (physics_particle.cpp) -------------------------------------------------

    void FrameParticle(float aTime, float rTime);
    void PowerParticle(float factor, bool noPower);
    void CrashParticle(float crash);
    void MotorParticle(float aTime, float rTime);
    void WaterParticle(float aTime, Math::Vector pos, ObjectType type, float floor, float advance, float turn);
    //! A colour outside 0..17 ends the trace
    void WheelParticle(int color, float width);

private:
    static bool IsValidMode(PhysicsMode mode);
    //! The energy use of one frame, from the commands as the motor step left them
    void UseEnergy(CObject* power, const Math::Vector& command, float rTime);
    //! A fade to silence at the frequency; the channel is forgotten
    void FadeOut(int& channel, float frequency, float time = 0.3f);
    //! The attack to (amplitude, frequency) and the step that holds it, looping
    void LoopEnvelope(int channel, float amplitude, float frequency, float attack);
    //! Starts a looping sound at amplitude 0 with two envelope steps toward (amplitude,
    //! frequency), or moves the running one to the object; true when it was (re)started
    bool KeepLooping(int& channel, int sound, float startFrequency, float amplitude, float frequency,
                     float attack);
    //! Breath bubbles from under water, every 0.06 s, with their sound at most every 1.5 s
    void BreathParticle(float aTime);
    //! A particle of the motion effects (sheet 0)
    int CreateParticle(const Math::Vector& pos, const Math::Vector& speed, float width, float height, int type,
                       float duration, float mass = 0.0f, float windSensitivity = 0.0f);
    //! A point in part 0's frame turned to world coordinates
    Math::Vector ToWorld(const Math::Vector& local);
    //! A timed effect whose interval (stretched by the particle density) has passed since
    //! \a last; it then stores \a aTime there
    bool TimeToFire(float aTime, float& last, float interval);

    // Services, fetched once
    Gfx::CEngine* m_engine;
    Gfx::CLightManager* m_lightMan;
    Gfx::CParticle* m_particle;
    Gfx::CTerrain* m_terrain;
    Gfx::CWater* m_water;
    Gfx::CCamera* m_camera;
    CSoundInterface* m_sound;

    CObject* m_object;                // the object this physics moves
    CBrain* m_brain = nullptr;
    CMotion* m_motion = nullptr;

    PhysicsType m_type = PHYSICS_TYPE_GROUND;
    float m_gravity = 9.81f;          // kept for the script view; nothing here reads it
    float m_time = 0.0f;              // seconds of unpaused frames: the clock of every timer below
    Math::Vector m_motorSpeed;        // x advance, y climb, z turn, each -1 to 1
    Motion m_linMotion;               // in the object's frame: x forward, y up, z sideways
    Motion m_cirMotion;               // angular, radians about x, y and z
    bool m_motor = false;             // drives the motor sound and the motor light
    bool m_land = true;               // a flying physics stands on the ground
    bool m_swim = false;              // under the water line
    bool m_collision = false;         // bumped into something; cleared only by SetCollision
    bool m_bumped = false;            // bumped this frame; makes the reactor recharge in flight
    bool m_freeze = false;            // no slope push; an empty robot does not start to fall
    int m_collisionRepeat = 0;        // 0..10: raised by 2 per bump, lowered by 1 per free frame
    float m_linVibrationFactor = 1.0f;  // ground factors of the shaking and lean, set by
    float m_cirVibrationFactor = 1.0f;  //   the ground adaptation
    float m_inclinationFactor = 1.0f;
    float m_lastPowerParticle = 0.0f;   // times (on m_time) the timed effects last fired
    float m_lastSlideParticle = 0.0f;
    float m_lastMotorParticle = 0.0f;
    float m_lastWakeParticle = 0.0f;
    float m_lastBubbleParticle = 0.0f;
    float m_lastSplash = 0.0f;
    float m_lastLavaParticle = 0.0f;
    bool m_traceStarted = false;      // the trace has a start point
    Math::Vector m_traceLast[2];      // last left and right trace points
    float m_wetness = 0.0f;           // 0..1: drives the dripping
    float m_exhaust = 0.0f;           // 0..1: how hard the astronaut's jet has been running
    float m_reactorRange = 1.0f;      // remaining reactor charge of a flying physics, 0..1
    float m_nextSputter = 0.0f;       // time of the next sputter of an empty reactor
    float m_timeUnderWater = 0.0f;    // seconds since the object last went under water
    float m_lastEnergy = 0.0f;        // cell energy at the last spark check
    float m_lastBubbleSound = 0.0f;   // time of the last bubble sound under water
    float m_insectNoiseTimer = 0.0f;  // countdown to an insect's next noise, seconds
    float m_powerSparkTimer = 0.0f;   // countdown of the sparks after a cell change, seconds
    float m_floorLevel = 0.0f;        // world height of the ground under the object
    float m_floorHeight = 0.0f;       // height above the ground less the ground height
    int m_soundChannel = -1;          // motor or reactor sound
    int m_soundChannelIdle = -1;      // idle hiss of a landed flying robot
    float m_idleNoiseTimer = 0.0f;    // countdown to the heavy robots' idle puff, seconds
    float m_jostleSoundTimer = 0.0f;  // seconds since the last jostle sound
    float m_lastBounceSound = 0.0f;   // time of the last ground-bounce sound
    bool m_motorSoundIdle = true;     // the motor sound plays its idle envelope
    bool m_forceAdapt = true;         // the next frame adapts to ground and objects even unmoved
    bool m_lowReactor = false;        // went below half in flight: a full recharge plays a sound
    float m_fallingHeight = 0.0f;     // world height where an uncontrolled fall began; 0 none
    float m_fallDamageFraction = 0.007f;  // damage per unit of height fallen
    float m_minFallingHeight = 20.0f;     // a fall counts when it begins at least this high
    // The eased nose pitch of a wheeled robot before the on-board reduction: the motion's
    // inclination target holds the reduced value the object shows, so the easing needs its own.
    float m_bodyPitch = 0.0f;
};
