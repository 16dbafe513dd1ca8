// The motion base class: what every kind of motion shares (the object it animates, the current
// action and the eased body offsets).
#pragma once

#include "common/error.h"
#include "common/event.h"
#include "math/vector.h"
#include "object/object_type.h"

#include <string>

class CApplication;
class CBrain;
class CObject;
class CPhysics;
class CRobotMain;
class CSoundInterface;

namespace Gfx
{
class CCamera;
class CEngine;
class CParticle;
class CTerrain;
class CWater;
} // namespace Gfx

/**
 * A moving object's motion assembles its parts in Create and animates them on every event; the
 * base builds nothing and only times the current action and eases the object's body offsets
 * (vibrations and inclination) toward the targets the physics sets. The kinds override it.
 */
class CMotion
{
public:
    explicit CMotion(CObject* object);
    virtual ~CMotion();

    CMotion(const CMotion&) = delete;
    CMotion& operator=(const CMotion&) = delete;

    void SetPhysics(CPhysics* physics);
    void SetBrain(CBrain* brain);

    //! Releases what the motion made outside the object (\a all: the whole scene goes)
    virtual void DeleteObject(bool all = false);
    //! Builds the object's parts; the base builds nothing
    virtual bool Create(Math::Vector pos, float angle, ObjectType type, float power);
    virtual bool EventProcess(const Event& event);
    //! Starts an action (-1 none) lasting \a time seconds
    virtual Error SetAction(int action, float time = 0.2f);
    virtual int GetAction();
    virtual bool SetParam(int rank, float value);
    virtual float GetParam(int rank);
    //! Appends the action keys to a saved line (nothing while no action runs)
    virtual bool Write(std::string& line);
    //! Reads the action keys back; an action the kind does not define, or a rate or progress
    //! that would run it backwards or never end it, leaves no action (logged)
    virtual bool Read(const char* line);

    virtual void SetLinVibration(Math::Vector dir);
    virtual Math::Vector GetLinVibration();
    virtual void SetCirVibration(Math::Vector dir);
    virtual Math::Vector GetCirVibration();
    virtual void SetInclinaison(Math::Vector dir);
    virtual Math::Vector GetInclinaison();

    //! Moves \a value toward \a target by \a factor of the way; a step that would pass the
    //! target ends on it, so a factor of 1 or more lands there at once; a factor that is not a
    //! number leaves the value
    static float Approach(float value, float target, float factor);

protected:
    //! Whether the kind defines the action number (0 and up): a saved line may carry any
    //! number, and the kinds index their pose tables with it. The base defines none.
    virtual bool HasAction(int action);

    CApplication* m_app;
    Gfx::CEngine* m_engine;
    Gfx::CParticle* m_particle;
    Gfx::CTerrain* m_terrain;
    Gfx::CWater* m_water;
    Gfx::CCamera* m_camera;
    CObject* m_object;                // the owner
    CBrain* m_brain = nullptr;        // the owner's brain, once linked
    CPhysics* m_physics = nullptr;    // the owner's physics, once linked
    CRobotMain* m_main;
    CSoundInterface* m_sound;

    int m_actionType = -1;            // current action; -1 none
    float m_actionTime = 0.0f;        // progress gained per second
    float m_progress = 0.0f;          // 0 to 1

    Math::Vector m_linVibration;      // targets the object's offsets are eased toward
    Math::Vector m_cirVibration;
    Math::Vector m_inclinaison;
};
