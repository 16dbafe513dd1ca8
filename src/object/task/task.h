// The task base class: one timed action of one object, and the orders its kinds are started with.
#pragma once

#include "common/error.h"
#include "common/event.h"

class CApplication;
class CBrain;
class CMotion;
class CObject;
class CPhysics;
class CRobotMain;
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

// The orders below come from robot programs as plain numbers: each enumeration is an int, so
// that any number a program passes is a value of it.

//! How the go-to task ends at its goal
enum TaskGotoGoal : int
{
    TGG_DEFAULT = -1,  //!< chosen by the object's type: near for the crawling aliens, exact otherwise
    TGG_EXACT = 0,     //!< drive to the goal and stop on it
    TGG_NEAR = 1,      //!< chase: end as soon as the goal, within 10, starts to draw away
};

//! What the go-to task does about obstacles
enum TaskGotoCrash : int
{
    TGC_DEFAULT = -1,          //!< chosen by the object's type: halt for the aliens, beam otherwise
    TGC_HALT = 0,              //!< drive straight; a collision ends the task
    TGC_PLUS_THEN_MINUS = 1,   //!< after a collision detour by +90 degrees, then by -180
    TGC_MINUS_THEN_PLUS = 2,   //!< by -90, then +180
    TGC_MINUS_TWICE = 3,       //!< by -90, then -90
    TGC_PLUS_TWICE = 4,        //!< by +90, then +90
    TGC_BEAM = 5,              //!< search a path over the obstacle bitmap and follow it
};

//! What the grabber arm does
enum TaskManipOrder : int
{
    TMO_AUTO = 0,  //!< drop when carrying, grab otherwise
    TMO_GRAB = 1,
    TMO_DROP = 2,
};

//! Where the grabber arm works
enum TaskManipArm : int
{
    TMA_REST = 1,        //!< folded at rest
    TMA_CARRY = 2,       //!< while carrying
    TMA_INFRONT = 3,     //!< in front of the robot
    TMA_BEHIND = 4,      //!< behind the robot
    TMA_ENERGYCELL = 5,  //!< the robot's own power cell
    TMA_OTHER = 6,       //!< at another object's power-cell slot
    TMA_INSTANT = 7,     //!< the cargo into the claw at once (loading a saved game)
};

//! What the flag task does
enum TaskFlagOrder : int
{
    TFO_CREATE = 0,  //!< plant a flag
    TFO_DELETE = 1,  //!< remove the nearest flag
};

//! What the shield task is told
enum TaskShieldMode : int
{
    TSM_UP = 1,      //!< raise the shield
    TSM_DOWN = 2,    //!< lower it
    TSM_UPDATE = 3,  //!< keep it up after its radius changed
};

/**
 * One action of one object, started by a kind's own Start and then run by the frame events until
 * IsEnded gives a final result: ERR_CONTINUE while it goes on, ERR_STOP when it ended normally
 * (also at the first poll after a failed start), any other code for a failure. A task never
 * deletes itself; its holder (a CTaskManager) deletes it through this class.
 *
 * The services are borrowed, fetched once by the constructor; the object's physics, brain and
 * motion are kept as the object has them (null for an object without one). A task keeps no raw
 * pointer to another object across frames: it keeps the other's id and looks it up again each
 * frame (see DESIGN.md).
 */
class CTask
{
public:
    explicit CTask(CObject* object);
    virtual ~CTask();

    CTask(const CTask&) = delete;
    CTask& operator=(const CTask&) = delete;

    //! Acts on unpaused frame events only; the base does nothing
    virtual bool EventProcess(const Event& event);
    virtual Error IsEnded();
    //! False lets other work go on beside the task (a shield holding its bubble)
    virtual bool IsBusy();
    //! Stops the action early; the holder deletes the task afterwards
    virtual bool Abort();

protected:
    //! A frame event the task acts on: a frame while the game is not paused
    bool IsActiveFrame(const Event& event);

    //! Calls \a visit with every registered object, in the registry's order; \a visit must
    //! delete none
    template <class Visit>
    static void ForEachObject(Visit visit)
    {
        for (int rank = 0;; ++rank)
        {
            CObject* object = RegisteredObject(rank);
            if (object == nullptr)
                return;
            visit(object);
        }
    }
    //! The registered object of that rank, or null past the last
    static CObject* RegisteredObject(int rank);

    Gfx::CEngine* m_engine;
    Gfx::CLightManager* m_lightManager;
    Gfx::CParticle* m_particle;
    Gfx::CTerrain* m_terrain;
    Gfx::CWater* m_water;
    Gfx::CCamera* m_camera;
    CMotion* m_motion;
    CBrain* m_brain;
    CPhysics* m_physics;
    CObject* m_object;       // the object the task acts on
    CRobotMain* m_main;
    CSoundInterface* m_sound;
};
