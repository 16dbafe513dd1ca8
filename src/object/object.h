// The game object: every thing that stands in the world, with its part tree, collision
// geometry, state, saved keys, script view, frame work, damage and selection.
#pragma once

#include "common/error.h"
#include "common/event.h"
#include "common/color.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "math/matrix.h"
#include "math/vector.h"
#include "object/object_type.h"
#include "sound/sound.h"

#include <string>
#include <vector>

class CApplication;
class CAuto;
class CBrain;
class CMotion;
class CPhysics;
class CRobotMain;
class CScript;
class CSoundInterface;
class TeskVar;

namespace Models
{
struct FixedObjectModel;
} // namespace Models

namespace Gfx
{
class CLightManager;
class CPyro;
class CTerrain;
class CWater;
} // namespace Gfx

//! Parts of one object: the motions and builders number them 0 to 39 (tables of parts, crash
//! spheres and effect sequences are sized by it)
const int OBJECT_MAX_PARTS = 40;
//! Crash spheres of one object; the biggest builder declares 37
const int OBJECT_MAX_CRASH_SPHERES = 40;
//! Objects remembered for reselection; older ones are forgotten
const int OBJECT_MAX_DESEL_LIST = 10;
//! Information slots an exchange post publishes
const int OBJECT_MAX_INFO = 10;
//! Values a scene gives an object's programs ("cmdline")
const int OBJECT_MAX_CMDLINE = 20;
//! Longest script name of a type, with its terminating zero
const int OBJECT_NAME_SIZE = 50;
//! Longest information name, with its terminating zero
const int INFO_NAME_SIZE = 20;

//! The kind of damage given to CObject::ExploObject
enum ExploType
{
    EXPLO_BANG = 1,   //!< impact: shots, collisions, falls, explosions
    EXPLO_BURN = 2,   //!< fire: organic shots, burning
    EXPLO_WATER = 3,  //!< water: an object that must not be under water
};

//! Whether an object can be put back where the scene placed it
enum ResetCap
{
    RESET_NONE = 0,    //!< no reset
    RESET_MOVE = 1,    //!< goes back to its reset position; an explosion only hides it
    RESET_DELETE = 2,  //!< produced from a resettable object
};

//! The drive of a robot, from the last digit of its type
enum DriveType
{
    DRIVE_OTHER = 0,
    DRIVE_WHEELED = 1,
    DRIVE_TRACKED = 2,
    DRIVE_WINGED = 3,
    DRIVE_LEGGED = 4,
};

//! The tool of a robot, from the tens digit of its type
enum ToolType
{
    TOOL_OTHER = 0,
    TOOL_GRABBER = 1,
    TOOL_SNIFFER = 2,
    TOOL_SHOOTER = 3,
    TOOL_ORGASHOOTER = 4,
};

//! One part of the object's tree, bound to one engine object
struct ObjectPart
{
    bool used = false;              //!< the slot holds a part
    int objectRank = -1;            //!< rank of the part's engine object; -1 until set
    int parentPart = -1;            //!< index of the parent part; -1 none
    int masterParticle = -1;        //!< particle the part follows (thrown parts); -1 none
    Math::Vector position;          //!< relative to the parent; part 0: the world position
    Math::Vector angle;             //!< radians about X, Y and Z
    Math::Vector zoom = Math::Vector(1.0f, 1.0f, 1.0f);  //!< scale factors
    bool translateDirty = true;     //!< position or scale changed since the last update
    bool rotateDirty = true;        //!< rotation changed since the last update
    bool scaled = false;            //!< some scale factor differs from 1
    Math::Matrix translateMatrix;   //!< translation by position
    Math::Matrix rotateMatrix;      //!< rotation by angle
    Math::Matrix transformMatrix;   //!< local transform: translation x rotation x scale
    Math::Matrix worldMatrix;       //!< parent's world matrix x local transform
};

//! The shape of a moving object, filled by its motion and read by the physics, the tasks and
//! the effects (other pieces name the four distances reachFront, reachBack, reachNegZ and
//! reachPosZ, and the ground height floorOffset)
struct Character
{
    float frontDistance = 1.0f;  //!< ahead of the origin, where the ground is sampled for pitch
    float rearDistance = 1.0f;   //!< behind the origin, sampled for pitch
    float leftDistance = 1.0f;   //!< toward -Z, sampled for roll
    float rightDistance = 1.0f;  //!< toward +Z, sampled for roll
    float groundHeight = 0.0f;   //!< height of the origin above the ground when landed
    Math::Vector cellPosition;   //!< where a plugged power cell sits, in the object's frame
};

//! One value published at an exchange post
struct Info
{
    char name[INFO_NAME_SIZE] = {};  //!< at most 19 bytes and a terminating zero
    float value = 0.0f;
};

//! A name as a slot holds it: cut to 19 bytes between two UTF-8 characters, and every
//! character that would end or split its quoted saved key made "_". Names are looked up in
//! this form, so a name finds the slot it was stored in however long it was.
std::string InfoSlotName(const std::string& name);

//! A sphere the physics, shots and path finding test instead of the meshes
struct CrashSphere
{
    Math::Vector center;            //!< in the object's frame (part 0), not scaled
    float radius = 0.0f;            //!< already multiplied by part 0's X zoom when created
    float hardness = 0.0f;          //!< read by the collision response
    Sound sound = static_cast<Sound>(0);  //!< played when something hits it
};

/**
 * Robots, buildings, resources, plants, aliens and decorations are all this one class; what an
 * object does comes from its type and its four owned components (physics, brain, motion and
 * automation). It registers itself in its constructor and unregisters in its destructor.
 *
 * Deleting an object, or its components, while code of that object runs on the stack would free
 * memory still in use; CObjectManager::DeleteObject and Simplify therefore hand what they free
 * to the end of the object's event processing (see DESIGN.md).
 */
class CObject
{
public:
    CObject();
    ~CObject();

    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;

    // Identity (object.cpp) -------------------------------------------------------------------

    //! Stores the type, copies its script name and sets the defaults that depend on it
    void SetType(ObjectType type);
    ObjectType GetType();
    const char* GetName();
    void SetOption(int option);
    int GetOption();
    //! Replaces the id; the registry and the script view follow
    void SetID(int id);
    int GetID();
    //! False when the object could not be listed among the objects (the registry was full);
    //! the builders then refuse to build it
    bool IsRegistered();

    TeskVar* GetBotVar();
    void SetRunScript(CScript* script);
    CScript* GetRunScript();

    CPhysics* GetPhysics();
    CBrain* GetBrain();
    CMotion* GetMotion();
    CAuto* GetAuto();
    //! Stores an automation; the previous one is not deleted
    void SetAuto(CAuto* automat);

    // Builders (object_build_*.cpp) -----------------------------------------------------------
    //
    // Each answers false, building nothing, when the object could not be registered (its caller
    // then deletes it) or when no table of its family describes the type.

    bool CreateVehicle(Math::Vector pos, float angle, ObjectType type, float power, bool trainer, bool toy);
    bool CreateInsect(Math::Vector pos, float angle, ObjectType type);
    bool CreateBuilding(Math::Vector pos, float angle, float height, ObjectType type, float power);
    bool CreateResource(Math::Vector pos, float angle, ObjectType type, float power);
    bool CreateFlag(Math::Vector pos, float angle, ObjectType type);
    bool CreateBarrier(Math::Vector pos, float angle, float height, ObjectType type);
    bool CreatePlant(Math::Vector pos, float angle, float height, ObjectType type);
    bool CreateMushroom(Math::Vector pos, float angle, float height, ObjectType type);
    bool CreateTeen(Math::Vector pos, float angle, float zoom, float height, ObjectType type);
    bool CreateQuartz(Math::Vector pos, float angle, float height, ObjectType type);
    bool CreateRoot(Math::Vector pos, float angle, float height, ObjectType type);
    bool CreateHome(Math::Vector pos, float angle, float height, ObjectType type);
    bool CreateRuin(Math::Vector pos, float angle, float height, ObjectType type);
    bool CreateApollo(Math::Vector pos, float angle, ObjectType type);

    //! The round ground shadow of part 0; nothing when the intensity is 0
    bool CreateShadowCircle(float radius, float intensity, Gfx::EngineShadowType type = Gfx::ENGINE_SHADOW_ROUND);
    //! A light above the object that lights the ground under it; false when none could be had
    bool CreateShadowLight(float height, Gfx::Color color);
    //! A light above the object, switched off, that the physics turns on for effects
    bool CreateEffectLight(float height, Gfx::Color color);
    int GetShadowLight();
    int GetEffectLight();

    //! Attaches the automation the type runs, if any (object_build_automation.cpp)
    void CreateOtherObject(ObjectType type);

    // Parts and transforms (object_parts.cpp) --------------------------------------------------

    //! Initialises the first unused slot; its index, or -1 when all 40 are used
    int CreatePart();
    void InitPart(int part);
    void UpdateTotalPart();
    int GetTotalPart();
    void SetObjectRank(int part, int objRank);
    //! The engine object of the part, -1 for an unused slot
    int GetObjectRank(int part);
    void SetObjectParent(int part, int parent);
    //! The k-th (from 0) used part whose parent is \a parent; -1 none
    int SearchDescendant(int parent, int k);
    void DeletePart(int part);
    void SetMasterParticle(int part, int particle);
    int GetMasterParticle(int part);

    void SetPosition(int part, const Math::Vector& pos);
    Math::Vector GetPosition(int part);
    void SetAngle(int part, const Math::Vector& angle);
    Math::Vector GetAngle(int part);
    void SetAngleX(int part, float angle);
    void SetAngleY(int part, float angle);
    void SetAngleZ(int part, float angle);
    float GetAngleX(int part);
    float GetAngleY(int part);
    float GetAngleZ(int part);
    void SetZoom(int part, float zoom);
    void SetZoom(int part, Math::Vector zoom);
    Math::Vector GetZoom(int part);
    void SetZoomX(int part, float zoom);
    void SetZoomY(int part, float zoom);
    void SetZoomZ(int part, float zoom);
    float GetZoomX(int part);
    float GetZoomY(int part);
    float GetZoomZ(int part);

    Math::Matrix* GetTranslateMatrix(int part);
    Math::Matrix* GetRotateMatrix(int part);
    Math::Matrix* GetTransformMatrix(int part);
    //! The part's world matrix, after updating the object when part 0 changed
    Math::Matrix* GetWorldMatrix(int part);
    bool UpdateTransformObject();

    void SetLinVibration(Math::Vector dir);
    Math::Vector GetLinVibration();
    void SetCirVibration(Math::Vector dir);
    Math::Vector GetCirVibration();
    void SetInclinaison(Math::Vector dir);
    Math::Vector GetInclinaison();

    //! The object carrying this one (as cargo or power cell), or none
    void SetTruck(CObject* truck);
    CObject* GetTruck();
    //! The carrier's part this object hangs from
    void SetTruckPart(int part);
    int GetTruckPart();

    void SetCharacter(Character* character);
    Character* GetCharacter(Character* character);
    Character* GetCharacter();

    // Collision geometry and ground placement (object_geometry.cpp) -----------------------------

    int CreateCrashSphere(Math::Vector pos, float radius, Sound sound, float hardness = 0.45f);
    void FlushCrashShere();
    int GetCrashSphereTotal();
    bool GetCrashSphere(int rank, Math::Vector& pos, float& radius);
    Sound GetCrashSphereSound(int rank);
    float GetCrashSphereHardness(int rank);
    void DeleteCrashSphere(int rank);
    void SetGlobalSphere(Math::Vector pos, float radius);
    void GetGlobalSphere(Math::Vector& pos, float& radius);
    void SetJotlerSphere(Math::Vector pos, float radius);
    void GetJotlerSphere(Math::Vector& pos, float& radius);
    //! False when neither a crash sphere nor the jostle sphere reaches within \a radius of
    //! \a point: the collision test's cheap first look, which spares the spheres of the objects
    //! that stand far away. Not for a carried object, whose spheres follow its carrier.
    bool MayTouch(const Math::Vector& point, float radius);
    void SetShieldRadius(float radius);
    float GetShieldRadius();
    void SetFloorHeight(float height);
    void FloorAdjust();
    bool JostleObject(float force);

    // State (object_state.cpp) ---------------------------------------------------------------

    void SetEnergy(float level);
    float GetEnergy();
    void SetCapacity(float capacity);
    float GetCapacity();
    void SetShield(float level);
    float GetShield();
    void SetRange(float delay);
    float GetRange();
    void SetTransparency(float value);
    float GetTransparency();

    //! The power cell plugged into this object
    void SetPower(CObject* power);
    CObject* GetPower();
    //! The object held by the arm or carried by the astronaut
    void SetFret(CObject* fret);
    CObject* GetFret();

    void SetSelectable(bool mode);
    bool GetSelectable();
    void SetCheckToken(bool mode);
    bool GetCheckToken();
    void SetVisible(bool visible);
    bool GetVisible();
    void SetEnable(bool enable);
    bool GetEnable();
    void SetProxyActivate(bool proxy);
    bool GetProxyActivate();
    void SetProxyDistance(float distance);
    float GetProxyDistance();
    void SetLock(bool lock);
    bool GetLock();
    void SetExplo(bool explo);
    bool GetExplo();
    void SetCargo(bool cargo);
    bool GetCargo();
    void SetBurn(bool burn);
    bool GetBurn();
    void SetDead(bool dead);
    bool GetDead();
    void SetTrainer(bool trainer);
    bool GetTrainer();
    void SetToy(bool toy);
    bool GetToy();
    void SetManual(bool manual);
    bool GetManual();
    void SetIgnoreBuildCheck(bool ignore);
    bool GetIgnoreBuildCheck();
    void SetFixed(bool fixed);
    bool GetFixed();
    void SetClip(bool clip);
    bool GetClip();
    //! Can act: not locked, burning or flattened, visible and enabled
    bool GetActif();
    //! Flattened or burning
    bool GetRuin();
    int GetMaterial();
    bool GetTooltipName(std::string& name);
    float GetWaterLevel();

    void SetGunGoalV(float gunGoal);
    void SetGunGoalH(float gunGoal);
    float GetGunGoalV();
    float GetGunGoalH();

    void SetCameraType(Gfx::CameraType type);
    Gfx::CameraType GetCameraType();
    void SetCameraDist(float dist);
    float GetCameraDist();
    void SetCameraLock(bool lock);
    bool GetCameraLock();

    void SetDefRank(int rank);
    int GetDefRank();
    void SetMagnifyDamage(float factor);
    float GetMagnifyDamage();
    void SetParam(float value);
    float GetParam();
    float GetAbsTime();

    void SetResetCap(ResetCap cap);
    ResetCap GetResetCap();
    void SetResetBusy(bool busy);
    bool GetResetBusy();
    void SetResetPosition(const Math::Vector& pos);
    Math::Vector GetResetPosition();
    void SetResetAngle(const Math::Vector& angle);
    Math::Vector GetResetAngle();
    void SetResetRun(int run);
    int GetResetRun();

    void InfoFlush();
    //! Slot n (0..9); a name's blanks, quotes, equals signs and control characters become '_'
    void SetInfo(int rank, const Info& info);
    Info GetInfo(int rank);
    int GetInfoTotal();
    void DeleteInfo(int rank);
    void SetInfoReturn(float value);
    float GetInfoReturn();
    void SetInfoUpdate(bool update);
    bool GetInfoUpdate();

    bool SetCmdLine(int rank, float value);
    float GetCmdLine(int rank);

    static DriveType GetDriveFromObject(ObjectType type);
    static ToolType GetToolFromObject(ObjectType type);

    // Forwarders to the brain and the motion (object_state.cpp) ---------------------------------

    void SetActivity(bool activity);
    bool GetActivity();
    bool IsProgram();
    //! A program named by data into a slot (CBrain::ReadProgram)
    bool ReadProgram(int rank, const char* name);
    //! Writes a slot's program to a path the controller built
    bool WriteProgram(int rank, const char* path);
    bool RunProgram(int rank);

    void SetTraceDown(bool down);
    bool GetTraceDown();
    void SetTraceColor(int color);
    int GetTraceColor();
    void SetTraceWidth(float width);
    float GetTraceWidth();

    // Saved keys (object_save.cpp) -------------------------------------------------------------

    //! Appends the object's keys, then its motion's, brain's, physics' and automation's
    bool Write(std::string& line);
    //! Reads the same keys back, found by name anywhere in the line
    bool Read(const char* line);

    // Event and frame processing (object_frame.cpp) --------------------------------------------

    //! False when the object is gone from play
    bool EventProcess(const Event& event);
    bool EventFrame(const Event& event);
    void VirusFrame(float rTime);
    void PartiFrame(float rTime);
    void UpdateMapping();
    void UpdateEnergyMapping();
    void SetVirusMode(bool enable);
    bool GetVirusMode();
    float GetVirusTime();

    // Damage, explosion and deletion (object_damage.cpp) ---------------------------------------

    //! True when this call destroys the object
    bool ExploObject(ExploType type, float force, float decay = 1.0f);
    //! Releases what the object holds outside itself before it is deleted; \a all while the
    //! whole scene goes
    void DeleteObject(bool all = false);
    //! Removes the components: the object becomes a passive wreck
    void Simplify();
    //! Bakes the parts' world positions and cuts their parent links
    void FlatParent();

    //! True while the object's EventProcess or ExploObject runs (deletions are then deferred)
    bool IsInEvent();
    //! The object is deleted at the end of its event processing (CObjectManager::DeleteObject)
    void SetDeletePending();
    bool GetDeletePending();

    // Selection, highlight and view (object_select.cpp) -----------------------------------------

    void SetSelect(bool select, bool displayError = true);
    //! With \a real false, false while a fixed scene is shown
    bool GetSelect(bool real = false);
    void AddDeselList(CObject* object);
    CObject* SubDeselList();
    void DeleteDeselList(CObject* object);
    void SetHilite(bool mode);
    bool GetHilite();
    void CreateSelectParticle();
    void UpdateSelectParticle();
    bool StartShowLimit();
    void StopShowLimit();
    void SetShowLimitRadius(float radius);
    float GetShowLimitRadius();
    void SetDrawWorld(bool draw);
    void SetDrawFront(bool draw);
    void StartDetectEffect(CObject* target, bool found);
    void SetViewFromHere(Math::Vector& eye, float& dirH, float& dirV, Math::Vector& lookat, Math::Vector& upVec,
                         Gfx::CameraType type);

private:
    //! The reach of the crash spheres, after they changed
    void UpdateCrashSphereReach();

    // Steps the fixed-object builders share (object_build_common.cpp)

    //! The type's table record, with the type set, when the object may be built; null (logged
    //! unless the registry refused the object) when it may not
    const Models::FixedObjectModel* StartFixedObject(ObjectType type, const char* builder);
    //! Part 0 drawing the record's model, at \a pos turned by \a angle; its scale is left to the
    //! builder, whose spheres depend on when it is set
    void CreatePartZero(const Models::FixedObjectModel& model, Math::Vector pos, float angle);
    //! The record's further parts in their order, each on its parent with its pose
    void CreateChildParts(const Models::FixedObjectModel& model);
    //! The crash spheres in the record's order, then the global and the jostle sphere
    void CreateFixedSpheres(const Models::FixedObjectModel& model);
    //! The record's shadow with its intensity multiplied by \a fade (nothing at 0)
    void CreateFixedShadow(const Models::FixedObjectModel& model, float fade = 1.0f);
    //! The record's flattened zone of ground around \a pos, if it has one
    void FlattenGround(const Models::FixedObjectModel& model, Math::Vector pos);
    //! Part 0's height plus \a height
    void RaisePartZero(float height);
    //! Part 0 placed again where it is, so that its shadow and lights follow its final pose
    void ReplacePartZero();
    //! The type's record built as plants, barriers, ruins and the house are: part 0 at its
    //! record's scale, the flattened ground, the parts, spheres and shadow, then on the ground
    //! with its automation, tilted to the slope where the record says, and raised by \a height
    //! and the record's lift; null when it may not be built
    const Models::FixedObjectModel* BuildStandingObject(Math::Vector pos, float angle, float height, ObjectType type,
                                                        const char* builder);
    //! The type's record built as buildings and relics begin: part 0 at its record's scale put
    //! on the ground, then its parts, spheres and shadow; null when it may not be built
    const Models::FixedObjectModel* BuildGroundedObject(Math::Vector pos, float angle, ObjectType type,
                                                        const char* builder);

    //! Physics, brain and \a motion linked both ways and the motion created; undone on failure
    bool BuildMovingObject(CMotion* motion, Math::Vector pos, float angle, ObjectType type, float power);
    //! The two glints of a crystal that was just made
    void StartQuartzGlints(ObjectType type);
    //! The glow particle and ground light of a decoration that has them
    void CreateDecorationGlow(ObjectType type);
    //! One part; whether its world matrix was recomputed
    bool UpdateTransformObject(int part, bool parentChanged);
    //! Part 0's shadow and lights follow a new position
    void UpdatePartZeroFollowers(const Math::Vector& pos);
    //! ExploObject's work, with the object's deletion deferred around it
    bool ApplyDamage(ExploType type, float force, float decay);
    bool IsSelectLightType();
    bool IsSelectLit();
    //! Frees the components Simplify and the frame set aside, once nothing of theirs runs
    void FreeRetiredComponents();
    //! The physics, brain, motion and automation, each after its DeleteObject(false)
    void RetireComponents();
    void PlaySound(int sound);

    // Services, fetched once
    CApplication* m_app;
    CSoundInterface* m_sound;
    Gfx::CEngine* m_engine;
    Gfx::CLightManager* m_lightMan;
    Gfx::CParticle* m_particle;
    Gfx::CWater* m_water;
    CRobotMain* m_main;
    Gfx::CTerrain* m_terrain;
    Gfx::CCamera* m_camera;

    // Identity
    ObjectType m_type = OBJECT_TYPE1;        // the builders set the real type
    int m_id = 0;                            // unique within a scene, from g_id
    char m_name[OBJECT_NAME_SIZE] = {};      // the type's script name
    int m_option = 0;                        // model variant of the scene
    bool m_registered = false;               // listed among all objects

    // Components, owned
    CPhysics* m_physics = nullptr;
    CBrain* m_brain = nullptr;
    CMotion* m_motion = nullptr;
    CAuto* m_auto = nullptr;
    TeskVar* m_botVar = nullptr;             // the script view, owned
    CScript* m_runScript = nullptr;          // the program running for the object, not owned

    // Components taken away while their code may still run on the stack; freed at the end of
    // the object's event processing
    std::vector<CPhysics*> m_retiredPhysics;
    std::vector<CBrain*> m_retiredBrains;
    std::vector<CMotion*> m_retiredMotions;
    std::vector<CAuto*> m_retiredAutos;
    int m_eventDepth = 0;                    // EventProcess and ExploObject calls on the stack
    bool m_deletePending = false;            // delete at the end of the event processing

    // Parts
    ObjectPart m_objectPart[OBJECT_MAX_PARTS];
    int m_totalPart = 0;                     // highest used index + 1
    Math::Vector m_linVibration;             // added to part 0's position
    Math::Vector m_cirVibration;             // added to part 0's angles
    Math::Vector m_inclinaison;              // added to part 0's angles
    CObject* m_truck = nullptr;              // carrier; null when free
    int m_truckLink = 0;                     // the carrier's part
    bool m_flat = false;                     // parts cut loose by an explosion
    Character m_character;

    // Lights made by the builders and motions
    int m_shadowLight = -1;
    float m_shadowHeight = 0.0f;
    int m_effectLight = -1;
    float m_effectHeight = 0.0f;

    // Geometry
    CrashSphere m_crashSphere[OBJECT_MAX_CRASH_SPHERES];
    int m_crashSphereUsed = 0;
    bool m_thrownParts = false;              // a part may follow a particle (set by SetMasterParticle)
    float m_crashSphereReach = 0.0f;         // the farthest a crash sphere's centre lies from part 0, unscaled
    float m_crashSphereLargest = 0.0f;       // the largest crash sphere's radius
    Math::Vector m_globalSpherePos;
    float m_globalSphereRadius = 0.0f;
    Math::Vector m_jotlerSpherePos;
    float m_jotlerSphereRadius = 0.0f;
    float m_shieldRadius = 0.0f;

    // State
    float m_energy = 1.0f;
    float m_capacity = 1.0f;
    float m_shield = 1.0f;
    float m_range = 0.0f;
    float m_transparency = 0.0f;
    CObject* m_power = nullptr;
    CObject* m_fret = nullptr;
    bool m_selectable = true;
    bool m_checkToken = true;
    bool m_visible = true;
    bool m_enable = true;
    bool m_proxyActivate = false;
    float m_proxyDistance = 60.0f;
    bool m_lock = false;
    bool m_explo = false;
    bool m_cargo = false;
    bool m_burn = false;
    bool m_dead = false;
    bool m_trainer = false;
    bool m_toy = false;
    bool m_manual = false;
    bool m_ignoreBuildCheck = false;
    bool m_fixed = false;
    bool m_clip = true;
    float m_gunGoalV = 0.0f;
    float m_gunGoalH = 0.0f;
    Gfx::CameraType m_cameraType = Gfx::CAM_TYPE_BACK;
    float m_cameraDist = 50.0f;
    bool m_cameraLock = false;
    int m_defRank = -1;
    float m_magnifyDamage = 1.0f;
    float m_param = 0.0f;
    ResetCap m_resetCap = RESET_NONE;
    bool m_resetBusy = false;
    Math::Vector m_resetPosition;
    Math::Vector m_resetAngle;
    int m_resetRun = -1;
    Info m_info[OBJECT_MAX_INFO];
    int m_infoTotal = 0;
    float m_infoReturn;                      // NaN until an exchange
    bool m_infoUpdate = false;
    float m_cmdLine[OBJECT_MAX_CMDLINE];     // NaN when the scene gave none

    // Frame state
    float m_aTime = 0.0f;                    // life time, seconds of unpaused frames
    float m_shotTime = 0.0f;                 // since the last accepted impact
    bool m_virusMode = false;
    float m_virusTime = 0.0f;
    float m_lastVirusParticle = 0.0f;
    float m_lastEnergy = 999.9f;             // energy the gauge shows; the first update always runs

    // Selection
    bool m_select = false;
    bool m_hilite = false;
    CObject* m_objectDeselList[OBJECT_MAX_DESEL_LIST] = {};
    int m_totalDesectList = 0;
    int m_partiSel[4] = { -1, -1, -1, -1 };  // selection lights: 0, 1 front, 2, 3 rear
    bool m_showLimit = false;
    float m_showLimitRadius = 0.0f;
};

//! The script view's update callback: refreshes the fields of an object's instance
void uObject(TeskVar* botThis, void* user);
