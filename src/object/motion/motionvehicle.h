// The motion of robots and vehicles: their assembly from model files, the speed tables of their
// physics, the animation of their running gear and tools, and the drawing pen's settings.
#pragma once

#include "object/motion/motion.h"

namespace Models
{
struct ModelPart;
} // namespace Models

//! The families of robots and vehicles, which share a speed table and a running gear
enum class VehicleFamily
{
    NONE,     //!< the tracked and legged practice bots: a bare chassis without a speed table
    WHEELED,  //!< the wheeled robots and the wheeled practice bot
    TARGET,   //!< the target bot, on wheels
    TRACKED,  //!< the small tracked robots
    LEGGED,   //!< the legged robots
    WINGED,   //!< the winged robots and the winged practice bot, on three reactors
    HEAVY,    //!< the thumper, phazer shooter, recycler and shielder, on wide belts
    SUBBER,   //!< the subber and the drawing robot, on belts
    JEEP,     //!< the landing-relic jeep, on wheels
};

/**
 * Builds every robot and vehicle from the anchor tables of src/object/models/vehicle_models.h
 * (Create, motionvehicle.cpp), gives its physics the speed table of its family (CreatePhysics,
 * motionvehicle_physics.cpp), and every frame makes the running gear follow the motors: wheels,
 * suspension, belts and the toy (motionvehicle_frame.cpp), reactors, legs and the organic gun
 * (motionvehicle_gear.cpp). It never moves the robot itself, which is the physics' work.
 *
 * The vehicle kind defines no actions: the base keeps and saves the number, nothing reads it.
 */
class CMotionVehicle : public CMotion
{
public:
    explicit CMotionVehicle(CObject* object);
    ~CMotionVehicle() override;

    void DeleteObject(bool all = false) override;
    //! Assembles the vehicle; a model that cannot be loaded leaves its part without one, so it
    //! always answers true
    bool Create(Math::Vector pos, float angle, ObjectType type, float power) override;
    bool EventProcess(const Event& event) override;

    bool GetTraceDown();
    void SetTraceDown(bool down);
    int GetTraceColor();
    void SetTraceColor(int color);
    void SetTraceWidth(float width);
    float GetTraceWidth();

    static VehicleFamily GetFamily(ObjectType type);

protected:
    //! The family's speed tables, physics type and Character record
    void CreatePhysics(ObjectType type);

    bool EventFrame(const Event& event);
    //! The winged robots' three reactors settle on the ground when landed
    void EventFrameFly(const Event& event);
    //! The legged robots' six legs walk and their body rocks
    void EventFrameInsect(const Event& event);
    //! The orga shooters' gun head pulses with the cell's charge
    void EventFrameCanoni(const Event& event);
    //! Lays the belts' texture along them, shifted by the travel of the +Z and the -Z belt
    void UpdateTrackMapping(float posZ, float negZ, ObjectType type);

private:
    //! One part of the anchor table on its engine object, attached to its parent
    void CreatePart(const Models::ModelPart& part);
    //! The power cell the vehicle starts with; none when the registry refuses the new object
    void CreatePowerCell(float power);

    //! Wheels spin with the advance and turn, steer into turns and follow the ground
    void UpdateWheels(float rTime, float advance, float turn);
    //! Wheels drop to touch the ground under them, when part 0 moved
    void UpdateSuspension(ObjectType type);
    //! Belts scroll with the advance and turn and tilt with the ground, when part 0 moved
    void UpdateTracks(float rTime, float advance, float turn, ObjectType type);
    //! The toy on top spins backward with the speed
    void UpdateToy(float rTime, float advance, float turn);

    //! Whether part 0 moved or turned since the last suspension, tilt or reactor update; when it
    //! did, its pose becomes the last pose
    bool PoseChanged();
    //! Part 0 is near enough to the eye that its ground contacts are worth measuring
    bool IsNearEye();
    //! Height above the ground of a point in part 0's frame
    float HeightToFloor(const Math::Vector& local);
    //! Seen from its own onboard camera
    bool IsViewedOnBoard();

    float m_wheelTurn[4] = {};        // steering targets of the wheel parts 6 to 9, radians
    float m_trackTravelPosZ = 0.0f;   // belt travel of the +Z track (part 7), kept in 0..1
    float m_trackTravelNegZ = 0.0f;   // belt travel of the -Z track (part 6), kept in 0..1
    float m_walkTime = 1000.0f;       // walking clock, seconds
    float m_walkPhase = 1000.0f;      // walking phase, one unit per full step cycle
    float m_canonTime = 0.0f;         // clock of the organic gun's pulse, seconds
    Math::Vector m_lastPos;           // part 0's pose at the last suspension, tilt or reactor update
    Math::Vector m_lastAngle;
    Math::Vector m_toyRest;           // rest position of the toy part 2 (types 100 and 212)
    bool m_reactorsSettled = false;   // the reactors reached their angles and part 0 stood still

    bool m_traceDown = false;   // the pen draws
    int m_traceColor = 1;       // pen colour, 0 to 17 (particle kinds 140 + colour)
    float m_traceWidth = 0.5f;  // pen width in world units
};
