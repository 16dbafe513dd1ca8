// The 3D camera of a running game: its types, smoothing, centering, shakes and colour effects.
#pragma once

#include "common/color.h"
#include "common/event.h"

#include "graphics/engine/engine.h"

#include "math/point.h"
#include "math/vector.h"

class CObject;
class CRobotMain;

namespace Gfx
{

class CTerrain;
class CWater;

//! How the camera moves each frame; the numbers are those of the scene keywords' table
enum CameraType
{
    CAM_TYPE_NULL = 0,      //!< no step; a scene keyword the reader does not know
    CAM_TYPE_FREE = 1,      //!< moved by the player, looks 50 ahead
    CAM_TYPE_EDIT = 2,      //!< the free camera at a fixed height while the program editor is open
    CAM_TYPE_ONBOARD = 3,   //!< inside the controlling object
    CAM_TYPE_BACK = 4,      //!< behind the controlling object; centering works here only
    CAM_TYPE_FIX = 5,       //!< a fixed direction, angle and distance from the controlling object
    CAM_TYPE_EXPLO = 6,     //!< the eye stands and only turns: watches an object that explodes
    CAM_TYPE_SCRIPT = 7,    //!< the script eye and look-at
    CAM_TYPE_INFO = 8,      //!< a fixed view along +z for the help screen
    CAM_TYPE_VISIT = 9,     //!< circles a point once every 10 seconds
    CAM_TYPE_DIALOG = 10,   //!< no step: the engine keeps the last view
    CAM_TYPE_PLANE = 11,    //!< the fix camera with the eye raised by half the distance
};

//! How eye and look-at reach their goals
enum CameraSmooth
{
    CAM_SMOOTH_NONE = 0,      //!< they jump
    CAM_SMOOTH_NORMAL = 1,    //!< steps growing with the distance to the power 1.5
    CAM_SMOOTH_FAST = 2,      //!< steps of 4 times the distance per second
    CAM_SMOOTH_SLOW_EYE = 3,  //!< the eye follows slowly, the look-at fast
};

//! Shakes of the view
enum CameraEffect
{
    CAM_EFFECT_NULL = 0,       //!< none
    CAM_EFFECT_TERRAFORM = 1,  //!< the thumper's blow
    CAM_EFFECT_CRASH = 2,      //!< a robot hitting the ground
    CAM_EFFECT_EXPLO = 3,      //!< an explosion
    CAM_EFFECT_SHOT = 4,       //!< a hit on an object
    CAM_EFFECT_BUILD = 5,      //!< a building being completed
    CAM_EFFECT_REACTOR = 6,    //!< a flying robot's reactor at its limit
};

//! Full-screen colours laid over the scene
enum CameraOverEffect
{
    CAM_OVER_NULL = 0,         //!< none
    CAM_OVER_HIT = 1,          //!< red flash of a hit astronaut
    CAM_OVER_FADEIN = 2,       //!< white fading out at a scene's start
    CAM_OVER_DEATH = 3,        //!< whitening for the astronaut's death on land
    CAM_OVER_DEATH_WATER = 4,  //!< the water's colour for his drowning
    CAM_OVER_LIGHTNING = 5,    //!< flickering flash of a lightning strike
};

//! Sets the transparency of the object, of what it carries and of its power cell
void SetTransparency(CObject* object, float value);

/**
 * The single camera of a game, owned by the mission controller. Each frame it computes an eye
 * and a look-at point by its type, smooths the way they reach them, adds a shake, keeps the eye
 * out of the ground and the objects and hands the view to the engine.
 */
class CCamera
{
public:
    //! The defaults; needs the engine and the mission controller
    CCamera();
    ~CCamera();

    //! The frame event and the mouse wheel; true for every event
    bool EventProcess(const Event& event);

    //! Places the camera at the start of a scene: heights are taken above the ground
    void Init(Math::Vector eye, Math::Vector lookat, float delay);

    void SetControllingObject(CObject* object);
    CObject* GetControllingObject();

    void SetType(CameraType type);
    CameraType GetType();

    void SetSmooth(CameraSmooth type);
    CameraSmooth GetSmoth();

    //! The distance of the fix and plane cameras
    void SetDist(float dist);
    float GetDist();
    //! The horizontal angle of the fix and plane cameras
    void SetFixDirection(float angle);
    float GetFixDirection();

    //! Extra horizontal angle of the back and fix cameras (remote control)
    void SetRemotePan(float value);
    float GetRemotePan();
    //! 0 nearest to 1 farthest, in the back, fix and plane cameras
    void SetRemoteZoom(float value);
    float GetRemoteZoom();

    //! Circles the goal at the distance; StopVisit returns to the type before
    void StartVisit(Math::Vector goal, float dist);
    void StopVisit();

    //! The eye point and the point 50 ahead of it
    void GetCamera(Math::Vector& eye, Math::Vector& lookat);

    //! The back camera turns to show what the object does (99.9: an angle left alone, 0: no
    //! extra distance); false when it does not apply
    bool StartCentering(CObject* object, float angleH, float angleV, float dist, float time);
    //! Swings back over the time; false when no centering of the object runs
    bool StopCentering(CObject* object, float time);
    //! Ends a centering where it stands
    void AbortCentering();

    //! Shakes: a new one replaces the running one
    void StartEffect(CameraEffect effect, Math::Vector pos, float force);
    void FlushEffect();

    //! Colour effects: a new one replaces the running one
    void StartOver(CameraOverEffect effect, Math::Vector pos, float force);
    void FlushOver();
    //! The colour every over kind but the lightning and the white-clear ones is blended with
    void SetOverBaseColor(Color color);

    //! Cuts to the script eye and look-at without smoothing
    void FixCamera();
    void SetScriptEye(Math::Vector eye);
    void SetScriptLookat(Math::Vector lookat);

    // Player options
    void SetEffect(bool enable);
    void SetCameraScroll(bool scroll);
    void SetCameraInvertX(bool invert);
    //! Only stored: no camera behaviour depends on it
    void SetCameraInvertY(bool invert);

    //! The turn the camera asks of a robot: edge scrolling never asks for one
    float GetMotorTurn();

    //! The cursor for the mouse position; also sets the edge scroll amounts
    EngineMouseType GetMouseDef(Math::Point pos);

    //! The smoothing step every per-type step ends in
    void SetViewTime(const Math::Vector& eyePt, const Math::Vector& lookatPt, float rTime);
    //! Hands the view to the engine, choosing the under-water view rank
    void SetViewParams(const Math::Vector& eye, const Math::Vector& lookat, const Math::Vector& up);

    //! The collision test of the current type; it moves the eye or makes objects transparent
    //! and never reports a collision
    bool IsCollision(Math::Vector& eye, Math::Vector lookat);
    //! The eye lifted above the ground on the circle around the look-at; may change angleV
    Math::Vector ExcludeTerrain(Math::Vector eye, Math::Vector lookat, float& angleH, float& angleV);

    //! The per-frame steps of the shake and of the colour effect
    bool EffectFrame(const Event& event);
    bool OverFrame(const Event& event);

private:
    //! The engine's water, once the engine has made it
    CWater* Water();

    bool EventFrame(const Event& event);
    bool EventMouseWheel(WheelDirection dir);

    bool EventFrameFree(const Event& event);
    bool EventFrameEdit(const Event& event);
    bool EventFrameOnBoard(const Event& event);
    bool EventFrameBack(const Event& event);
    bool EventFrameFix(const Event& event);
    bool EventFrameExplo(const Event& event);
    bool EventFrameScript(const Event& event);
    bool EventFrameInfo(const Event& event);
    bool EventFrameVisit(const Event& event);

    //! Keeps the eye point inside the terrain and puts it the height above the floor below it,
    //! never less than the minimum above it (raw: without buildings)
    void PlaceOverFloor(bool raw, float height, float minimum);
    //! The look-at and the hand-over shared by the free, edit and explo cameras
    void FinishFreeView(float rTime);
    //! Advances the centering and gives its factor for this frame
    float CenteringFactor(float rTime);

    void IsCollisionBack();
    void IsCollisionFix(Math::Vector& eye, Math::Vector lookat);

    Gfx::CEngine* m_engine;        // the engine singleton
    CRobotMain* m_main;            // the mission controller singleton
    CTerrain* m_terrain;           // the controller's terrain; may be null
    CWater* m_water;               // the engine's water; null until the engine makes it

    CameraType m_type = CAM_TYPE_FREE;            // current type
    CameraSmooth m_smooth = CAM_SMOOTH_NORMAL;    // current smoothing
    CObject* m_cameraObj = nullptr;               // followed by back, fix, plane, onboard; not owned

    float m_initDelay = 0.0f;      // while positive, slows the smoothing, seconds

    Math::Vector m_actualEye;      // the smoothed view
    Math::Vector m_actualLookat;
    Math::Vector m_finalEye;       // goals of the smoothing
    Math::Vector m_finalLookat;
    Math::Vector m_prevEye;        // the engine's view saved by the info and visit types
    Math::Vector m_prevLookat;
    float m_focus = 1.0f;          // 1.5 on board, else 1.0

    Math::Vector m_eyePt;          // the eye of the per-type step before smoothing
    float m_directionH = 0.0f;     // view angles of the eye point, radians
    float m_directionV = 0.0f;
    float m_heightEye = 20.0f;     // free camera's eye above the ground, kept in [-2, 500]
    float m_heightLookat = 0.0f;   // look-at above the ground of the free, edit and explo types
    float m_speed = 2.0f;          // factor of every manual motion

    float m_backDist = 0.0f;       // back camera's distance from its target
    float m_backMin = 0.0f;        // nearest zoom of the back camera
    float m_addDirectionH = 0.0f;  // player's turn of the back camera around its target
    float m_addDirectionV = 0.0f;  // its elevation (negative is above)
    bool m_transparency = false;   // the back camera made objects transparent

    float m_fixDist = 0.0f;        // distance of the fix and plane cameras
    float m_fixDirectionH = 0.0f;  // their horizontal angle
    float m_fixDirectionV = 0.0f;  // their vertical angle

    Math::Vector m_visitGoal;      // point circled by the visit camera
    float m_visitDist = 0.0f;      // in [20, 200]
    float m_visitTime = 0.0f;      // seconds since StartVisit
    CameraType m_visitType = CAM_TYPE_NULL;  // type to return to after a visit
    float m_visitDirectionV = 0.0f;          // elevation, in [-2 pi / 5, 0]

    float m_editHeight = 40.0f;    // edit camera's eye above the ground

    float m_remotePan = 0.0f;      // extra horizontal angle of the back and fix types

    float m_mouseDirH = 0.0f;      // edge scroll amounts, in [-1, 1]
    float m_mouseDirV = 0.0f;
    float m_mouseMarging = 0.01f;  // width of the edge zones, interface units

    float m_motorTurn = 0.0f;      // turn asked of a robot: always 0

    int m_centeringPhase = 0;      // 0 none, 1 swinging there, 2 held, 3 swinging back
    float m_centeringAngleH = 0.0f;  // target offsets; 99.9 leaves the angle alone
    float m_centeringAngleV = 0.0f;
    float m_centeringDist = 0.0f;    // extra distance at full centering; 0 none
    float m_centeringCurrentH = 0.0f;  // offsets applied in the last frame
    float m_centeringCurrentV = 0.0f;
    float m_centeringTime = 0.0f;      // seconds of the current swing
    float m_centeringProgress = 0.0f;  // 0..1

    CameraEffect m_effectType = CAM_EFFECT_NULL;  // running shake
    Math::Vector m_effectPos;      // where it happens
    float m_effectForce = 0.0f;
    float m_effectProgress = 0.0f; // 0..1
    Math::Vector m_effectOffset;   // added to eye and look-at this frame

    CameraOverEffect m_overType = CAM_OVER_NULL;  // running colour effect
    float m_overForce = 0.0f;      // its strength
    float m_overTime = 0.0f;       // seconds since it started
    Color m_overColorBase;         // blended with the colour (SetOverBaseColor)
    Color m_overColor;             // the kind's colour
    int m_overMode = 0;            // EngineRenderState handed to the engine with the colour
    float m_overFadeIn = 0.0f;     // seconds
    float m_overFadeOut = 0.0f;    // seconds

    Math::Vector m_scriptEye;      // the view of the script type
    Math::Vector m_scriptLookat;

    bool m_effect = true;          // shakes on
    bool m_cameraScroll = true;    // turning by the screen edges on
    bool m_cameraInvertX = false;  // the horizontal edge scroll runs the other way
    bool m_cameraInvertY = false;  // stored only
};

} // namespace Gfx
