// Effect sequences: the timed visual and sound effects bound to one game object (hits,
// explosions, burning, deaths, resets, falls, flags, fireworks).
#pragma once

#include "common/color.h"
#include "common/error.h"
#include "common/event.h"

#include "graphics/engine/particle.h"

#include "object/object_type.h"

#include "math/vector.h"

class CObject;
class CRobotMain;
class CSoundInterface;

namespace Gfx
{

class CCamera;
class CEngine;
class CLightManager;
class CParticle;
class CTerrain;

//! The kinds of effect sequence; the numbers follow the scene keywords ("FRAGt" is 1 ...)
enum PyroType
{
    PT_NULL = 0,          //!< no effect
    PT_FRAGT = 1,         //!< technical object bursts into fragments
    PT_FRAGO = 2,         //!< organic object bursts into fragments
    PT_FRAGW = 4,         //!< fragments in water
    PT_EXPLOT = 5,        //!< technical object explodes, its parts fly apart
    PT_EXPLOO = 6,        //!< organic object explodes
    PT_EXPLOW = 8,        //!< explosion in water
    PT_SHOTT = 9,         //!< technical object hit
    PT_SHOTH = 10,        //!< astronaut hit
    PT_SHOTM = 11,        //!< alien queen hit
    PT_SHOTW = 12,        //!< hit in water
    PT_EGG = 13,          //!< alien egg breaks
    PT_BURNT = 14,        //!< technical object burns down to a wreck
    PT_BURNO = 15,        //!< organic object burns and sinks
    PT_SPIDER = 16,       //!< the spider blows itself up
    PT_FALL = 17,         //!< dropped object falls
    PT_SQUASH = 18,       //!< small object run over
    PT_FLAG_CREATE = 19,  //!< flag grows out of the ground
    PT_FLAG_DELETE = 20,  //!< flag spins and disappears
    PT_RESET = 21,        //!< robot reappears at its start
    PT_WIN = 22,          //!< sparks of a won mission
    PT_LOST = 23,         //!< smoke of a lost mission
    PT_DEATH = 24,        //!< astronaut dies on land
    PT_DEATH_WATER = 25,  //!< astronaut drowns
    PT_FOUND = 26,        //!< glow around a found object
};

//! Sequences the instance registry holds at most
const int PYRO_MAX = 100;
//! Keys of a sequence's light timeline
const int PYRO_LIGHT_KEYS = 10;
//! Parts that sink and turn while an object burns, and parts a wreck keeps
const int PYRO_BURN_PARTS = 10;
//! Crash spheres of the object copied at creation
const int PYRO_CRASH_SPHERES = 50;
//! Fragments one part gives at most, and the longest edge a fragment keeps
const int MAX_FRAGMENTS_PER_PART = 100;
const float MAX_FRAGMENT_EDGE = 5.0f;

//! One key of the light timeline
struct PyroLightOper
{
    float progress = 0.0f;    //!< progress of the sequence at which the key applies
    float intensity = 0.0f;   //!< light intensity there
    Color color;              //!< light colour there; negative components darken
};

//! A part that moves from its start to its end pose while the object burns
struct PyroBurnPart
{
    int part = 0;                 //!< part index of the object
    Math::Vector initialPos;      //!< in its parent's frame
    Math::Vector finalPos;
    Math::Vector initialAngle;    //!< radians
    Math::Vector finalAngle;
};

//! Runs every registered sequence one frame (its step, then its end test) and deletes those
//! that have ended, as the mission controller does in each frame of play
void FrameAllPyros(const Event& event);
//! Every registered sequence forgets the object (an object that is deleted calls it)
void CutObjectLinkAll(CObject* object);
//! Deletes every registered sequence with its light (a scene is left)
void DeleteAllPyros();
//! Starts a sequence of the type on the object for the controller to run. One that did not
//! start (a full registry, an object without a part to show it on) has already done its end and
//! is deleted here, so that it is neither run on the object nor lost; false then.
bool StartPyro(PyroType type, CObject* object, float force = 1.0f);

/**
 * One effect sequence. The creator makes it with new and calls Create once; the mission
 * controller then runs it every frame and deletes it once IsEnded no longer answers
 * ERR_CONTINUE. It never owns its object; an object that goes away calls CutObjectLink.
 */
class CPyro
{
public:
    //! Registers the sequence in the instance registry (CLASS_PYRO)
    CPyro();
    //! Leaves the registry; the burn sound ends by its envelope, the light stays for DeleteObject
    ~CPyro();

    //! Starts the sequence on the object; false when the object has no engine part or the
    //! registry refused the sequence (its end effect then happens at once): the creator
    //! deletes it
    bool Create(PyroType type, CObject* object, float force = 1.0f);
    //! The frame step; true for every event
    bool EventProcess(const Event& event);
    //! ERR_CONTINUE while running, ERR_STOP at the end
    Error IsEnded();
    //! Deletes the sequence's light
    void DeleteObject();
    //! Forgets the object when it is the sequence's
    void CutObjectLink(CObject* object);

private:
    //! Shows the destruction message of the object
    void DisplayError(PyroType type, CObject* object);
    //! Deletes the object and/or its power cell and cargo
    void DeleteObject(bool primary, bool secondary);

    //! Turns some triangles of one part into flying fragments
    void CreateTriangle(CObject* object, ObjectType type, int part);

    void ExploStart();
    void ExploTerminate();

    void BurnStart();
    void BurnAddPart(int part, Math::Vector pos, Math::Vector angle);
    void BurnProgress();
    bool BurnIsKeepPart(int part);
    void BurnTerminate();

    void FallStart();
    CObject* FallSearchBeeExplo();
    void FallProgress(float rTime);
    Error FallIsEnded();

    void CreateLight(Math::Vector pos, float height);
    void LightOperFlush();
    void LightOperAdd(float progress, float intensity, float r, float g, float b);
    void LightOperFrame(float progress);

    //! The sounds of the start
    void PlayStartSounds();
    //! The particles thrown out at the start
    void CreateBursts(ObjectType type);
    //! A selected object is deselected and the camera watches it
    void LeaveSelection();
    //! Every part gets a scorched private copy of its model
    void ScorchParts();
    //! The falling object explodes itself
    void ExplodeFallingObject();

    //! The emitter fires once its interval, adapted to the particle density, has passed
    bool Emit(float& lastTime, float interval);
    //! The emitters of the frame; squashLift is how high a squashed item is lifted
    void Emitters(float squashLift);
    //! One spark of a hit, on a random crash sphere of the object
    void EmitShotSpark(ParticleType type, float size, float duration, float wind);
    //! The point put on the floor (terrain and buildings)
    void PutOnFloor(Math::Vector& pos);
    //! The kinds that delete their object at once and play out their fragments
    bool IsFragmentType() const;
    //! What the end of the course does to the object, done at once (registry refused)
    void EndAtOnce();

    CEngine* m_engine;               // the engine singleton
    CTerrain* m_terrain;             // the mission controller's terrain; may be null
    CCamera* m_camera;               // the mission controller's camera; may be null
    CParticle* m_particle;           // the engine's particles
    CLightManager* m_lightMan;       // the engine's lights
    CObject* m_object = nullptr;     // the sequence's object, not owned
    CRobotMain* m_main;              // the mission controller singleton
    CSoundInterface* m_sound;        // the application's sound; may be null

    bool m_registered = false;       // the instance registry took the sequence

    Math::Vector m_pos;              // centre of the effect, world
    Math::Vector m_posPower;         // the object's energy, source of the energy tracks
    bool m_power = false;            // the object carries energy
    PyroType m_type = PT_NULL;
    float m_force = 0.0f;            // strength given to Create
    float m_size = 0.0f;             // size of the effect, 4 to 80
    float m_progress = 0.0f;         // 0..1
    float m_speed = 0.0f;            // progress per second
    float m_time = 0.0f;             // seconds since the start
    float m_lastParticle = 0.0f;     // time of the main emitter's last firing
    float m_lastParticleSmoke = 0.0f;  // time of the second emitter's last firing
    int m_soundChannel = -1;         // looping burn sound; -1 none

    int m_lightRank = -1;            // the sequence's dynamic light; -1 none
    int m_lightOperTotal = 0;        // keys of its timeline
    PyroLightOper m_lightOper[PYRO_LIGHT_KEYS];
    float m_lightHeight = 0.0f;      // height of the light above the position

    ObjectType m_burnType = OBJECT_NULL;     // object type when it started exploding or burning
    int m_burnPartTotal = 0;
    PyroBurnPart m_burnPart[PYRO_BURN_PARTS];
    int m_burnKeepPart[PYRO_BURN_PARTS];     // parts a wreck keeps, ended by -1
    float m_burnFall = 0.0f;         // height above the ground at the start

    float m_fallFloor = 0.0f;        // floor level under a falling object
    float m_fallSpeed = 0.0f;        // units per second, downward
    float m_fallBulletTime = 0.0f;   // seconds since the last hit search
    bool m_fallEnding = false;       // the fall has ended

    int m_crashSphereUsed = 0;       // crash spheres copied
    Math::Vector m_crashSpherePos[PYRO_CRASH_SPHERES];   // world
    float m_crashSphereRadius[PYRO_CRASH_SPHERES];
};

} // namespace Gfx
