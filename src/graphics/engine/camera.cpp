// The camera: types, smoothing, centering, visits, the per-type frame steps, the mouse wheel
// and edge scrolling, shakes, colour effects and the protections of the eye.
#include "graphics/engine/camera.h"

#include "graphics/engine/pyro_kinds.h"
#include "graphics/engine/terrain.h"
#include "graphics/engine/water.h"

#include "object/object.h"
#include "physics/physics.h"
#include "level/robotmain.h"

#include "math/const.h"
#include "math/func.h"
#include "math/geometry.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace Gfx
{

namespace
{

//! Bits of Event::trackedKeysState the camera reads
const int KEY_PAD_PLUS = 0x10;
const int KEY_PAD_MINUS = 0x20;
const int KEY_PAGE_UP = 0x40;
const int KEY_PAGE_DOWN = 0x80;
//! Bits of Event::kmodState of the two Ctrl keys
const int KMOD_CTRL_KEYS = 0x40 | 0x80;

//! A centering angle of this value leaves that angle alone
const float CENTERING_KEEP = 99.9f;
//! Where the free, edit and explo cameras look: this far ahead of the eye
const float LOOK_AHEAD = 50.0f;
//! The farthest any camera zooms out, and the step of one wheel notch
const float MAX_DIST = 200.0f;
const float WHEEL_STEP = 8.0f;
//! Nearest distances of the fix and visit cameras
const float FIX_MIN_DIST = 10.0f;
const float VISIT_MIN_DIST = 20.0f;
//! Seconds of one turn of the visit camera
const float VISIT_TURN_TIME = 10.0f;
//! Height range of the free camera's eye above the ground
const float FREE_HEIGHT_MIN = -2.0f;
// The limit is tested before a step is added, and the step depends on frame time and speed, so
// m_heightEye is steered by these two bounds rather than clamped to them. PlaceOverFloor applies
// the minimum again when it sets the eye.
const float FREE_HEIGHT_MAX = 500.0f;
//! The smoothed eye never comes nearer the floor than this
const float EYE_FLOOR_CLEARANCE = 4.0f;
//! Default elevation of the back camera (-pi/20), and of the fix camera and the visit (-pi/10)
const float BACK_ANGLE_V = -0.15707964f;
const float FIX_ANGLE_V = -0.31415927f;
//! Highest elevation of the visit camera (-2 pi / 5)
const float VISIT_ANGLE_V_MIN = -1.2566371f;

//! The point at length L from P under angles h and v: P + L (-sin h, sin v, cos h)
Math::Vector LookPoint(const Math::Vector& p, float h, float v, float length)
{
    // Heading 0 looks along +z and pi/2 along -x; a negative v looks down. The horizontal part is
    // not shortened by the elevation, so the step is a little longer than the length asked for:
    // with v = -pi/10 a length of 50 lowers the point by 15.5 and spans about 52.3. A negative
    // length moves backwards, which SetType uses.
    return p + Math::Vector(-std::sin(h), std::sin(v), std::cos(h)) * length;
}

//! 1 up to the limit, falling to 0 at twice the limit
float DistanceFactor(float distance, float limit)
{
    if (distance <= limit)
        return 1.0f;
    // With a limit of 100, a distance of 150 gives 0.5 and 200 gives 0.
    if (distance <= limit * 2.0f)
        return 1.0f - (distance - limit) / limit;
    return 0.0f;
}

//! Moves from toward to by a step, never past it
void Approach(Math::Vector& from, const Math::Vector& to, float step)
{
    float d = Math::Distance(from, to);
    // The zero test also keeps the division below from being 0 / 0. A step that reaches the target
    // lands on it exactly, so a long frame cannot make the view swing past and back.
    if (d == 0.0f || step >= d)
    {
        from = to;
        return;
    }
    from += (to - from) * (step / d);
}

//! Back camera distances by the kind of the controlling object
struct BackDistance
{
    ObjectType type;
    float dist;
    float min;
};
// Kinds without a row use the two defaults below. The first number is the starting distance, the
// second the nearest that zooming allows; both must stay under MAX_DIST or equal to it, as the
// zoom clamps between them. The spaceship starts at 200, already fully zoomed out.
const BackDistance BACK_DISTANCES[] = {
    { OBJECT_SPACESHIP, 200.0f, 200.0f / 3.0f },
    { OBJECT_ME, 20.0f, 10.0f },
    { OBJECT_TECH, 20.0f, 10.0f },
    { OBJECT_BOTFACTORY, 50.0f, 30.0f },
    { OBJECT_DERRICK, 40.0f, 40.0f / 3.0f },
    { OBJECT_RESEARCHCENTER, 40.0f, 20.0f },
    { OBJECT_REPAIRCENTER, 35.0f, 35.0f / 3.0f },
    { OBJECT_DESTROYER, 35.0f, 35.0f / 3.0f },
    { OBJECT_DEFENSETOWER, 45.0f, 15.0f },
    { OBJECT_NUCLEARPLANT, 70.0f, 32.0f },
    { OBJECT_POWERCAPTOR, 180.0f, 40.0f },
    { OBJECT_VAULT, 50.0f, 25.0f },
    { OBJECT_HOUSTON, 120.0f, 80.0f },
    { OBJECT_ALIENQUEEN, 55.0f, 18.333334f },
};
const float BACK_DIST_DEFAULT = 30.0f;
const float BACK_MIN_DEFAULT = 10.0f;

//! How far the eye point moves back along the view when leaving a view from or behind the object
struct LeaveDistance
{
    CameraType from;
    CameraType to;
    float dist;
};
// Pairs that are not listed leave the eye point where it is. Each pair appears once, so at most
// one row moves the eye in a type change.
const LeaveDistance LEAVE_DISTANCES[] = {
    { CAM_TYPE_BACK, CAM_TYPE_FREE, 50.0f },
    { CAM_TYPE_BACK, CAM_TYPE_EDIT, 1.0f },
    { CAM_TYPE_BACK, CAM_TYPE_EXPLO, 20.0f },
    { CAM_TYPE_ONBOARD, CAM_TYPE_FREE, 30.0f },
    { CAM_TYPE_ONBOARD, CAM_TYPE_EDIT, 30.0f },
    { CAM_TYPE_ONBOARD, CAM_TYPE_EXPLO, 50.0f },
};

//! A shake kind: progress per second and how its offset and strength are made
struct ShakeKind
{
    // The shake ends when progress reaches 1, so the duration is 1 / speed: 0.1 lasts ten seconds
    // and 5.0 a fifth of a second.
    float speed;         // progress per second
    bool fadeStrength;   // strength is force (1 - p), else force
};
const ShakeKind SHAKE_KINDS[] = {
    { 0.0f, false },  // CAM_EFFECT_NULL
    { 0.7f, true },   // CAM_EFFECT_TERRAFORM
    { 5.0f, false },  // CAM_EFFECT_CRASH
    { 1.0f, true },   // CAM_EFFECT_EXPLO
    { 1.0f, true },   // CAM_EFFECT_SHOT
    { 0.1f, false },  // CAM_EFFECT_BUILD
    { 5.0f, false },  // CAM_EFFECT_REACTOR
};
// The table is indexed directly by the effect value. This checks only the number of rows; their
// order has to follow the enumeration by hand.
static_assert(sizeof(SHAKE_KINDS) / sizeof(SHAKE_KINDS[0]) == CAM_EFFECT_REACTOR + 1, "a row per shake kind");

//! A colour over kind (the colour of the drowning comes from the engine's fog)
struct OverKind
{
    Color color;
    int mode;
    float fadeIn;
    float fadeOut;
};
// Indexed by the over value, so the rows keep the order of the enumeration. The fades are in
// seconds; a fade-out of 100000 leaves the colour practically constant until something else starts
// or flushes an over effect.
const OverKind OVER_KINDS[] = {
    { Color(0.0f, 0.0f, 0.0f, 0.0f), ENGINE_STATE_COLOR_BLACK_CLEAR, 0.0f, 0.0f },     // CAM_OVER_NULL
    { Color(0.8f, 0.1f, 0.1f, 0.0f), ENGINE_STATE_COLOR_BLACK_CLEAR, 0.4f, 0.8f },     // CAM_OVER_HIT
    { Color(1.0f, 1.0f, 1.0f, 0.0f), ENGINE_STATE_COLOR_BLACK_CLEAR, 0.0f, 20.0f },    // CAM_OVER_FADEIN
    { Color(1.0f, 1.0f, 1.0f, 0.0f), ENGINE_STATE_COLOR_BLACK_CLEAR, 6.0f, 100000.0f },  // CAM_OVER_DEATH
    { Color(0.0f, 0.0f, 0.0f, 0.0f), ENGINE_STATE_TEX_WHITE_CLEAR, 4.0f, 100000.0f },  // CAM_OVER_DEATH_WATER
    { Color(0.9f, 1.0f, 1.0f, 0.0f), ENGINE_STATE_COLOR_BLACK_CLEAR, 0.0f, 1.0f },     // CAM_OVER_LIGHTNING
};
static_assert(sizeof(OVER_KINDS) / sizeof(OVER_KINDS[0]) == CAM_OVER_LIGHTNING + 1, "a row per over kind");

//! The objects the back camera never makes transparent: the astronaut, the helper robot, the
//! technician, the insects and a few items of their size
bool IsNeverTransparent(ObjectType type)
{
    // The pairs are raw ObjectType numbers, so a renumbering of that enumeration has to be carried
    // over to this list and to the other IsKindIn lists in the file.
    return IsKindIn(type, { { 1, 1 }, { 30, 30 }, { 300, 302 }, { 502, 505 } });
}

//! The objects the eye of the fix camera passes through: ore, cells, keys, the helper robot and
//! the insects
bool IsPassedByFixEye(ObjectType type)
{
    return IsKindIn(type, { { 30, 37 }, { 270, 273 }, { 301, 301 }, { 502, 505 } });
}

//! A random number in [-0.5, 0.5]
float Shake()
{
    return Math::Rand() - 0.5f;
}

} // namespace

// Cargo and power cell are separate objects that the collision loop skips while they are carried,
// so they have to take the value of their carrier here. Only one level is followed: what the cargo
// itself holds is not touched.
void SetTransparency(CObject* object, float value)
{
    object->SetTransparency(value);
    if (object->GetFret() != nullptr)
        object->GetFret()->SetTransparency(value);
    if (object->GetPower() != nullptr)
        object->GetPower()->SetTransparency(value);
}

// Construction, type and smoothing -----------------------------------------------------------

CCamera::CCamera()
    : m_engine(CEngine::GetInstancePointer()),
      m_main(CRobotMain::GetInstancePointer()),
      m_terrain(m_main->GetTerrain()),
      m_water(m_engine->GetWater())
{
}

// Asks the engine again on every call until it has a water. After a result that is not null,
// m_water itself may be used, as SetViewTime and SetViewParams do.
CWater* CCamera::Water()
{
    // The engine makes its water in its creation step, which may come after the camera.
    if (m_water == nullptr)
        m_water = m_engine->GetWater();
    return m_water;
}

CCamera::~CCamera() = default;

// Only the pointer changes. The distances of the back camera are chosen from the object's kind in
// SetType, so the object has to be set before the switch to CAM_TYPE_BACK for them to fit it.
void CCamera::SetControllingObject(CObject* object)
{
    m_cameraObj = object;
}

CObject* CCamera::GetControllingObject()
{
    return m_cameraObj;
}

CameraType CCamera::GetType()
{
    return m_type;
}

void CCamera::SetSmooth(CameraSmooth type)
{
    m_smooth = type;
}

CameraSmooth CCamera::GetSmoth()
{
    return m_smooth;
}

void CCamera::Init(Math::Vector eye, Math::Vector lookat, float delay)
{
    m_initDelay = delay;

    // Heights are given above the ground.
    if (m_terrain != nullptr)
    {
        eye.y += m_terrain->GetFloorLevel(eye, true, false);
        lookat.y += m_terrain->GetFloorLevel(lookat, true, false);
    }

    // The type is set directly before the SetType call at the end, so that call sees a change from
    // free to free: it neither restores a view saved by the info or visit type nor moves the eye
    // back from the former object.
    m_type = CAM_TYPE_FREE;
    m_eyePt = eye;

    // The quarter turn converts the angle of the vector from look-at to eye into the heading of
    // LookPoint. With the eye 10 behind the target on z the vector points along -z, at -pi/2 up to
    // a full turn, which gives heading 0, looking along +z.
    m_directionH = Math::RotateAngle(eye.x - lookat.x, eye.z - lookat.z) + Math::PI / 2.0f;
    m_directionV = -Math::RotateAngle(Math::DistanceProjected(eye, lookat), eye.y - lookat.y);

    m_fixDist = 50.0f;
    m_heightLookat = 10.0f;
    m_backDist = BACK_DIST_DEFAULT;
    m_backMin = BACK_MIN_DEFAULT;
    m_addDirectionH = 0.0f;
    m_addDirectionV = BACK_ANGLE_V;
    m_fixDirectionH = Math::PI / 4.0f;
    m_fixDirectionV = FIX_ANGLE_V;
    m_centeringPhase = 0;

    // Actual and final views start equal, so the first frame has no distance to smooth over. The
    // look-at is rebuilt LOOK_AHEAD units from the eye: the point passed in decides only the
    // direction, not the distance.
    m_actualEye = m_finalEye = m_eyePt;
    m_actualLookat = m_finalLookat = LookPoint(m_eyePt, m_directionH, m_directionV, LOOK_AHEAD);
    m_scriptEye = m_actualEye;
    m_scriptLookat = m_actualLookat;

    m_focus = 1.0f;
    m_remotePan = 0.0f;
    FlushEffect();
    FlushOver();

    SetType(CAM_TYPE_FREE);
}

// Changes the type in one of three ways. Entering info or visit saves the engine's view and
// returns early; leaving them restores view and focus and also returns early; any other change
// moves the eye if a row asks for it, resets distances, focus and smoothing. Thus centering,
// distances and smoothing survive an info page or a visit.
void CCamera::SetType(CameraType type)
{
    m_remotePan = 0.0f;

    if (m_type == CAM_TYPE_BACK && m_transparency)
    {
        // IsCollisionBack runs only for the back camera, so nothing would make these objects
        // opaque again after the change. The ranks are walked until the first null.
        for (int rank = 0;; ++rank)
        {
            CObject* object = SearchObjectRank(rank);
            if (object == nullptr)
                break;
            if (object->GetTruck() == nullptr)
                SetTransparency(object, 0.0f);
        }
    }
    m_transparency = false;

    // The info and visit types keep the view they were entered from and give it back on leaving.
    if (type == CAM_TYPE_INFO || type == CAM_TYPE_VISIT)
    {
        m_prevEye = m_engine->GetEyePt();
        m_prevLookat = m_engine->GetLookatPt();
        m_engine->SetFocus(1.0f);
        m_type = type;
        return;
    }
    if (m_type == CAM_TYPE_INFO || m_type == CAM_TYPE_VISIT)
    {
        m_engine->SetFocus(m_focus);
        // The type has to change before SetViewParams, which reads m_type: with CAM_TYPE_INFO
        // still set it would treat the eye as above water whatever its height.
        m_type = type;
        SetViewParams(m_prevEye, m_prevLookat, Math::Vector(0.0f, 1.0f, 0.0f));
        return;
    }

    for (const LeaveDistance& leave : LEAVE_DISTANCES)
    {
        // m_directionH and m_directionV still describe the view being left, so the negative length
        // backs the eye away along that line of sight. From back to free, the eye ends 50 units
        // further behind the object.
        if (leave.from == m_type && leave.to == type)
            m_eyePt = LookPoint(m_eyePt, m_directionH, m_directionV, -leave.dist);
    }

    if (type == CAM_TYPE_FIX || type == CAM_TYPE_PLANE)
    {
        AbortCentering();
        m_fixDist = type == CAM_TYPE_PLANE ? 60.0f : 50.0f;
    }
    else
    {
        m_fixDist = 50.0f;
    }

    if (type == CAM_TYPE_BACK)
    {
        // AbortCentering stores the angles reached in m_addDirectionH and m_addDirectionV, so it
        // has to run before the two resets below; the other way round the new back view would
        // start out turned.
        AbortCentering();
        m_addDirectionH = 0.0f;
        m_addDirectionV = BACK_ANGLE_V;
        m_backDist = BACK_DIST_DEFAULT;
        m_backMin = BACK_MIN_DEFAULT;
        if (m_cameraObj != nullptr)
        {
            ObjectType objectType = m_cameraObj->GetType();
            for (const BackDistance& row : BACK_DISTANCES)
            {
                if (row.type == objectType)
                {
                    m_backDist = row.dist;
                    m_backMin = row.min;
                }
            }
        }
    }

    // The value is kept as well as sent to the engine because info and visit force the focus to 1,
    // and leaving them puts m_focus back.
    m_focus = type == CAM_TYPE_ONBOARD ? 1.5f : 1.0f;
    m_engine->SetFocus(m_focus);

    // A full type change drops the smoothing chosen earlier, so SetSmooth only lasts when it is
    // called after SetType.
    m_smooth = CAM_SMOOTH_NORMAL;
    m_type = type;
}

void CCamera::SetDist(float dist)
{
    m_fixDist = dist;
}

float CCamera::GetDist()
{
    return m_fixDist;
}

void CCamera::SetFixDirection(float angle)
{
    m_fixDirectionH = angle;
}

float CCamera::GetFixDirection()
{
    return m_fixDirectionH;
}

// An extra heading that the back, fix and plane cameras add to their own; each SetType call clears
// it.
void CCamera::SetRemotePan(float value)
{
    m_remotePan = value;
}

float CCamera::GetRemotePan()
{
    return m_remotePan;
}

void CCamera::SetRemoteZoom(float value)
{
    value = Math::Clamp(value, 0.0f, 1.0f);
    if (m_type == CAM_TYPE_BACK)
        m_backDist = m_backMin + value * (MAX_DIST - m_backMin);
    if (m_type == CAM_TYPE_FIX || m_type == CAM_TYPE_PLANE)
        m_fixDist = FIX_MIN_DIST + value * (MAX_DIST - FIX_MIN_DIST);
}

// The inverse of SetRemoteZoom, with 0 for types that have no zoom distance. The division holds
// because each nearest distance in use is below MAX_DIST.
float CCamera::GetRemoteZoom()
{
    if (m_type == CAM_TYPE_BACK)
        return (m_backDist - m_backMin) / (MAX_DIST - m_backMin);
    if (m_type == CAM_TYPE_FIX || m_type == CAM_TYPE_PLANE)
        return (m_fixDist - FIX_MIN_DIST) / (MAX_DIST - FIX_MIN_DIST);
    return 0.0f;
}

void CCamera::StartVisit(Math::Vector goal, float dist)
{
    // A second visit only moves the first: entering the visit again would take the visit for
    // the type to return to and the visited view for the one to restore.
    if (m_type != CAM_TYPE_VISIT)
    {
        // Saved before SetType, which overwrites m_type; StopVisit returns to this value.
        m_visitType = m_type;
        SetType(CAM_TYPE_VISIT);
        m_visitDirectionV = FIX_ANGLE_V;
    }
    // A repeated call restarts the turn at heading 0 but keeps the elevation the player has set.
    m_visitGoal = goal;
    m_visitDist = dist;
    m_visitTime = 0.0f;
}

// Belongs after a StartVisit, since m_visitType holds the type that call found. SetType does the
// rest: it sees the visit type being left and restores the saved view and focus.
void CCamera::StopVisit()
{
    SetType(m_visitType);
}

// Gives the camera's own goal point, without smoothing, shake or the protections applied in
// SetViewTime. The script and visit steps do not write m_eyePt, so during them this is still the
// eye of the type before.
void CCamera::GetCamera(Math::Vector& eye, Math::Vector& lookat)
{
    eye = m_eyePt;
    lookat = LookPoint(m_eyePt, m_directionH, m_directionV, LOOK_AHEAD);
}

void CCamera::SetScriptEye(Math::Vector eye)
{
    m_scriptEye = eye;
}

void CCamera::SetScriptLookat(Math::Vector lookat)
{
    m_scriptLookat = lookat;
}

// Jumps to the script view. Because actual and final points are made equal first, the smoothing in
// SetViewTime finds no distance to cover, and ending the initial delay keeps it from slowing the
// moves that follow.
void CCamera::FixCamera()
{
    m_initDelay = 0.0f;
    m_actualEye = m_finalEye = m_scriptEye;
    m_actualLookat = m_finalLookat = m_scriptLookat;
    SetViewTime(m_scriptEye, m_scriptLookat, 0.0f);
}

// Only gates StartEffect: a shake already running goes on to its end.
void CCamera::SetEffect(bool enable)
{
    m_effect = enable;
}

void CCamera::SetCameraScroll(bool scroll)
{
    m_cameraScroll = scroll;
}

void CCamera::SetCameraInvertX(bool invert)
{
    m_cameraInvertX = invert;
}

void CCamera::SetCameraInvertY(bool invert)
{
    m_cameraInvertY = invert;
}

float CCamera::GetMotorTurn()
{
    return m_motorTurn;
}

// Turns the view a type asks for into the one shown. IsCollision may move the wanted eye, the
// result becomes the final view, the actual view approaches it by the smoothing kind, and a copy
// with shake, water and floor applied goes to the engine. The info type skips all of this.
void CCamera::SetViewTime(const Math::Vector& eyePt, const Math::Vector& lookatPt, float rTime)
{
    if (m_type == CAM_TYPE_INFO)
    {
        SetViewParams(eyePt, lookatPt, Math::Vector(0.0f, 1.0f, 0.0f));
        return;
    }

    // While the initial delay runs, time is divided by what is left of it plus one, so the camera
    // starts slowly and speeds up. With 3 seconds left a frame counts for a quarter, with 1 second
    // left for half.
    if (m_initDelay > 0.0f)
    {
        m_initDelay -= rTime;
        if (m_initDelay < 0.0f)
            m_initDelay = 0.0f;
        else
            rTime /= m_initDelay + 1.0f;
    }

    Math::Vector eye = eyePt;
    IsCollision(eye, lookatPt);
    m_finalEye = eye;
    m_finalLookat = lookatPt;

    float d = Math::Distance(m_finalEye, m_actualEye);
    float eyeStep = d;
    float lookatStep = 0.0f;
    float dl = Math::Distance(m_finalLookat, m_actualLookat);
    switch (m_smooth)
    {
        case CAM_SMOOTH_NORMAL:
            // The power makes far moves relatively faster than near ones. In a frame of 0.02 s, a
            // distance of 100 gives a step of 10, a tenth of the way, while a distance of 4 gives
            // 0.08, a fiftieth. The look-at uses four times the factor, so the target is in sight
            // before the eye arrives.
            eyeStep = rTime * std::pow(d, 1.5f) * 0.5f;
            lookatStep = rTime * std::pow(dl, 1.5f) * 2.0f;
            break;
        case CAM_SMOOTH_FAST:
            // A fixed share of the remaining distance: a frame of 0.02 s covers 8 percent, and one
            // of 0.25 s or more reaches the goal, as Approach stops there.
            eyeStep = rTime * d * 4.0f;
            lookatStep = rTime * dl * 4.0f;
            break;
        case CAM_SMOOTH_SLOW_EYE:
            eyeStep = rTime * d * 0.05f;
            lookatStep = rTime * dl * 4.0f;
            break;
        default:
            eyeStep = d;
            lookatStep = dl;
            break;
    }
    Approach(m_actualEye, m_finalEye, eyeStep);
    Approach(m_actualLookat, m_finalLookat, lookatStep);

    // The offset goes into copies. Added to m_actualEye itself, it would pile up from frame to
    // frame and the smoothing would work against it.
    Math::Vector eyeView = m_actualEye + m_effectOffset;
    if (Water() != nullptr)
        m_water->AdjustEye(eyeView);
    if (m_terrain != nullptr)
    {
        // Checked after the water, so the clearance above the floor holds whatever the water did
        // to the height of the eye.
        float floor = m_terrain->GetFloorLevel(eyeView, false, false);
        if (eyeView.y < floor + EYE_FLOOR_CLEARANCE)
            eyeView.y = floor + EYE_FLOOR_CLEARANCE;
    }
    Math::Vector lookatView = m_actualLookat + m_effectOffset;

    SetViewParams(eyeView, lookatView, Math::Vector(0.0f, 1.0f, 0.0f));
}

void CCamera::SetViewParams(const Math::Vector& eye, const Math::Vector& lookat, const Math::Vector& up)
{
    m_engine->SetViewParams(eye, lookat, up, 10.0f);

    // Rank 1 is the view from under water. It is chosen from the eye actually shown, so a shake
    // that dips below the surface switches it too.
    bool under = Water() != nullptr && m_water->GetLevel() > eye.y && m_type != CAM_TYPE_INFO;
    m_engine->SetRankView(under ? 1 : 0);
}

// Centering ------------------------------------------------------------------------------------

bool CCamera::StartCentering(CObject* object, float angleH, float angleV, float dist, float time)
{
    // Refused while another centering is in any phase, including the swing back, so the caller has
    // to look at the result before counting on it.
    if (m_type != CAM_TYPE_BACK || object != m_cameraObj || m_centeringPhase != 0)
        return false;

    // Centre on the side the player turned the camera to.
    m_centeringAngleH = m_addDirectionH > Math::PI ? Math::PI * 2.0f - angleH : angleH;
    m_centeringAngleV = angleV;
    m_centeringDist = dist;
    m_centeringTime = time;
    // Phase 1 swings in, 2 holds, 3 swings back and 0 is idle. CenteringFactor moves from 1 to 2
    // and from 3 to 0 by itself; only StopCentering leads from 1 or 2 to 3.
    m_centeringPhase = 1;
    m_centeringCurrentH = 0.0f;
    m_centeringCurrentV = 0.0f;
    m_centeringProgress = 0.0f;
    return true;
}

bool CCamera::StopCentering(CObject* object, float time)
{
    if (m_type != CAM_TYPE_BACK || object != m_cameraObj)
        return false;
    if (m_centeringPhase != 1 && m_centeringPhase != 2)
        return false;

    // The factor of phase 3 starts at 1, so the goals are replaced by the angles reached so far. A
    // swing towards 1.0 stopped at 0.4 then returns from 0.4 instead of jumping to the full angle.
    // The CENTERING_KEEP marks stay, as they must still be recognised.
    m_centeringPhase = 3;
    if (m_centeringAngleH != CENTERING_KEEP)
        m_centeringAngleH = m_centeringCurrentH;
    if (m_centeringAngleV != CENTERING_KEEP)
        m_centeringAngleV = m_centeringCurrentV;
    m_centeringTime = time;
    m_centeringProgress = 0.0f;
    return true;
}

// Does nothing during info and visit, so a centering under way continues after them. An angle
// marked CENTERING_KEEP was never taken over, and the player's own value for it stands.
void CCamera::AbortCentering()
{
    if (m_type == CAM_TYPE_INFO || m_type == CAM_TYPE_VISIT)
        return;
    if (m_centeringPhase == 0)
        return;

    m_centeringPhase = 0;
    // The camera stays where the centering brought it.
    if (m_centeringAngleH != CENTERING_KEEP)
        m_addDirectionH = m_centeringCurrentH;
    if (m_centeringAngleV != CENTERING_KEEP)
        m_addDirectionV = m_centeringCurrentV;
}

// Returns the share of the centering in the view, 0 to 1, and advances it, so it must run once per
// frame. With a time of 2 s and frames of 0.1 s, each call adds 0.05 and the swing is half done
// after ten.
float CCamera::CenteringFactor(float rTime)
{
    // A swing of no time ends at once.
    float step = m_centeringTime > 0.0f ? rTime / m_centeringTime : 1.0f;
    switch (m_centeringPhase)
    {
        case 1:
            m_centeringProgress += step;
            if (m_centeringProgress >= 1.0f)
            {
                m_centeringProgress = 1.0f;
                m_centeringPhase = 2;
            }
            return m_centeringProgress;
        case 2:
            return 1.0f;
        case 3:
            m_centeringProgress += step;
            if (m_centeringProgress >= 1.0f)
            {
                m_centeringPhase = 0;
                return 0.0f;
            }
            return 1.0f - m_centeringProgress;
        default:
            return 0.0f;
    }
}

// Events and the per-type steps -------------------------------------------------------------------

bool CCamera::EventProcess(const Event& event)
{
    if (event.type == EVENT_FRAME)
        EventFrame(event);
    else if (event.type == EVENT_MOUSE_WHEEL)
        EventMouseWheel(event.mouseWheel.dir);
    return true;
}

bool CCamera::EventFrame(const Event& event)
{
    // Both run before the step of the camera type, so the offset computed for this frame is
    // already in the view the step sends to the engine.
    EffectFrame(event);
    OverFrame(event);

    switch (m_type)
    {
        case CAM_TYPE_FREE: return EventFrameFree(event);
        case CAM_TYPE_EDIT: return EventFrameEdit(event);
        case CAM_TYPE_ONBOARD: return EventFrameOnBoard(event);
        case CAM_TYPE_BACK: return EventFrameBack(event);
        case CAM_TYPE_FIX:
        case CAM_TYPE_PLANE: return EventFrameFix(event);
        case CAM_TYPE_EXPLO: return EventFrameExplo(event);
        case CAM_TYPE_SCRIPT: return EventFrameScript(event);
        case CAM_TYPE_INFO: return EventFrameInfo(event);
        case CAM_TYPE_VISIT: return EventFrameVisit(event);
        default: return true;
    }
}

// Turning the wheel up brings the eye nearer by one step, down takes it away, within the same
// limits as the keys. Types without a distance ignore it.
bool CCamera::EventMouseWheel(WheelDirection dir)
{
    float step = dir == WHEEL_UP ? -WHEEL_STEP : WHEEL_STEP;
    if (m_type == CAM_TYPE_BACK)
        m_backDist = Math::Clamp(m_backDist + step, m_backMin, MAX_DIST);
    else if (m_type == CAM_TYPE_FIX || m_type == CAM_TYPE_PLANE)
        m_fixDist = Math::Clamp(m_fixDist + step, FIX_MIN_DIST, MAX_DIST);
    else if (m_type == CAM_TYPE_VISIT)
        m_visitDist = Math::Clamp(m_visitDist + step, VISIT_MIN_DIST, MAX_DIST);
    return true;
}

// Keeps the eye inside the terrain and sets its height from the ground below, using the larger of
// the two heights. When no floor is found, the eye keeps its own height.
void CCamera::PlaceOverFloor(bool raw, float height, float minimum)
{
    if (m_terrain == nullptr)
        return;
    m_terrain->AdjustToBounds(m_eyePt, 10.0f);
    Math::Vector ground = m_eyePt;
    if (m_terrain->AdjustToFloor(ground, raw, false))
        m_eyePt.y = std::max(ground.y + height, ground.y + minimum);
}

// Where a floor is found, the look-at takes its height from the ground ahead rather than from
// m_directionV, so the view tilts with the relief: over ground at 20 and m_heightLookat of 10 it
// lies at 30.
void CCamera::FinishFreeView(float rTime)
{
    Math::Vector lookat = LookPoint(m_eyePt, m_directionH, m_directionV, LOOK_AHEAD);
    Math::Vector ground = lookat;
    if (m_terrain != nullptr && m_terrain->AdjustToFloor(ground, true, false))
        lookat.y = ground.y + m_heightLookat;
    SetViewTime(m_eyePt, lookat, rTime);
}

bool CCamera::EventFrameFree(const Event& event)
{
    float rTime = event.rTime;
    float factor = m_heightEye * 0.5f + 30.0f;  // faster when high

    if (m_mouseDirH != 0.0f)
        m_directionH -= m_speed * (m_mouseDirH * rTime * 0.7f);
    if (m_mouseDirV != 0.0f)
        m_eyePt = LookPoint(m_eyePt, m_directionH, m_directionV, m_mouseDirV * rTime * factor * m_speed);

    // The step follows the line of sight, elevation included, but over ground only its horizontal
    // part lasts, because PlaceOverFloor sets the height anew afterwards.
    m_eyePt = LookPoint(m_eyePt, m_directionH, m_directionV, event.motionInput.y * rTime * factor * m_speed);

    float x = event.motionInput.x;
    // Without Ctrl, left and right turn the view. With Ctrl they slide the eye a quarter turn to
    // the side, and the sign of x is dropped so that the length stays positive.
    if ((event.kmodState & KMOD_CTRL_KEYS) == 0)
    {
        m_directionH -= m_speed * (rTime * x * 0.7f);
    }
    else if (x < 0.0f)
    {
        m_eyePt = LookPoint(m_eyePt, m_directionH + Math::PI / 2.0f, m_directionV, m_speed * factor * rTime * -x);
    }
    else if (x > 0.0f)
    {
        m_eyePt = LookPoint(m_eyePt, m_directionH - Math::PI / 2.0f, m_directionV, m_speed * factor * rTime * x);
    }

    if ((event.trackedKeysState & KEY_PAD_MINUS) != 0 && m_heightEye < FREE_HEIGHT_MAX)
        m_heightEye += factor * rTime * m_speed;
    if ((event.trackedKeysState & KEY_PAD_PLUS) != 0 && m_heightEye > FREE_HEIGHT_MIN)
        m_heightEye -= factor * rTime * m_speed;

    PlaceOverFloor(true, m_heightEye, FREE_HEIGHT_MIN);
    FinishFreeView(rTime);
    return true;
}

bool CCamera::EventFrameEdit(const Event& event)
{
    float rTime = event.rTime;
    if (m_mouseDirH != 0.0f)
        m_directionH -= m_mouseDirH * rTime * 0.7f * m_speed;
    if (m_mouseDirV != 0.0f)
    {
        float factor = m_editHeight * 0.5f + 30.0f;
        m_eyePt = LookPoint(m_eyePt, m_directionH, m_directionV, m_mouseDirV * rTime * factor * m_speed);
    }
    // The free heading above is what this view uses; this one is kept up to date for the fix and
    // plane cameras, which start from it.
    if (m_cameraScroll)
        m_fixDirectionH = Math::NormAngle(m_fixDirectionH + m_mouseDirH * rTime * m_speed);

    PlaceOverFloor(false, m_editHeight, 2.0f);
    FinishFreeView(rTime);
    return true;
}

// The eye stays over its spot and only turns with the mouse at the side edges; keys and vertical
// scrolling have no effect here.
bool CCamera::EventFrameExplo(const Event& event)
{
    float rTime = event.rTime;
    if (m_mouseDirH != 0.0f)
        m_directionH -= m_mouseDirH * rTime * 0.7f * m_speed;

    PlaceOverFloor(false, m_heightEye, 2.0f);
    FinishFreeView(rTime);
    return true;
}

bool CCamera::EventFrameOnBoard(const Event& /* event */)
{
    if (m_cameraObj == nullptr)
        return true;

    // The object knows where its windows are; no smoothing and no floor here.
    Math::Vector lookatPt, upVec;
    // The object fills in the eye, both directions, the look-at and the up vector through the
    // references. The up vector is passed on, so the view leans with the object, unlike the other
    // types with their upright one.
    m_cameraObj->SetViewFromHere(m_eyePt, m_directionH, m_directionV, lookatPt, upVec, m_type);
    Math::Vector eye = m_eyePt + m_effectOffset * 0.3f;
    Math::Vector lookat = lookatPt + m_effectOffset * 0.3f;
    SetViewParams(eye, lookat, upVec);
    // Recorded although nothing is smoothed here, so that the next type starts its approach from
    // the view just shown.
    m_actualEye = eye;
    m_actualLookat = lookat;
    return true;
}

bool CCamera::EventFrameBack(const Event& event)
{
    float rTime = event.rTime;
    if ((event.trackedKeysState & KEY_PAD_PLUS) != 0)
        m_backDist = std::max(m_backDist - rTime * 30.0f * m_speed, m_backMin);
    if ((event.trackedKeysState & KEY_PAD_MINUS) != 0)
        m_backDist = std::min(m_backDist + rTime * 30.0f * m_speed, MAX_DIST);

    if (m_cameraScroll)
        m_addDirectionH = Math::NormAngle(m_addDirectionH + m_mouseDirH * rTime * m_speed);
    if (m_mouseDirH != 0.0f || m_mouseDirV != 0.0f)
        AbortCentering();

    // Runs before the test for a missing object, so the centering time passes even without one.
    // Below, each part of the view gets its own factor: an angle to be kept or a distance of 0
    // takes no share.
    float f = CenteringFactor(rTime);
    float fH = m_centeringAngleH == CENTERING_KEEP ? 0.0f : f;
    float fV = m_centeringAngleV == CENTERING_KEEP ? 0.0f : f;
    float fD = m_centeringDist == 0.0f ? 0.0f : f;

    if (m_cameraObj == nullptr)
        return true;

    ObjectType type = m_cameraObj->GetType();
    Math::Vector lookatPt = m_cameraObj->GetPosition(0);
    if (type == OBJECT_SPACESHIP)
        lookatPt.y += 40.0f;
    else if (type == OBJECT_ME || type == OBJECT_TECH)
        lookatPt.y += 1.0f;
    else
        lookatPt.y += 4.0f;

    // Buildings are seen from their front, everything else from behind.
    float base = IsBuildingKind(type) ? Math::PI / 5.0f : Math::PI;
    base = Math::NormAngle(base - m_cameraObj->GetAngleY(0));

    // The player's own turn fades out as the centering comes in: with a factor of 0.25 and an own
    // angle of 0.4, 0.3 of it remains. The object's angle is part of the base, so the camera turns
    // along with the object.
    float h = Math::NormAngle(base + m_remotePan + m_centeringCurrentH + (1.0f - fH) * m_addDirectionH);
    float v = (type == OBJECT_SCRIBBLER ? -0.3f : 0.0f) + m_centeringCurrentV + (1.0f - fV) * m_addDirectionV;
    m_centeringCurrentH = fH * m_centeringAngleH;
    m_centeringCurrentV = fV * m_centeringAngleV;

    m_eyePt = Math::RotateView(lookatPt, h, v, m_backDist + fD * m_centeringDist);

    // A robot on the ground looking down a slope is seen from higher up.
    CPhysics* physics = m_cameraObj->GetPhysics();
    if (physics != nullptr && physics->GetLand() && m_terrain != nullptr)
    {
        // The eye mirrored through the target gives a point equally far ahead. If it hangs more
        // than 4 above the floor, the eye rises by the excess: a height of 10 lifts it by 6.
        Math::Vector ahead = lookatPt + (lookatPt - m_eyePt);
        float height = m_terrain->GetHeightToFloor(ahead, false, false);
        if (height > 4.0f)
            m_eyePt.y += height - 4.0f;
    }

    // Takes h and v by reference and may change the elevation, so the directions below are stored
    // after it; leaving the type would otherwise continue from a view that was not shown. The
    // quarter turn converts the heading of RotateView to that of LookPoint.
    m_eyePt = ExcludeTerrain(m_eyePt, lookatPt, h, v);
    SetViewTime(m_eyePt, lookatPt, rTime);
    m_directionH = h + Math::PI / 2.0f;
    m_directionV = v;
    return true;
}

// Circles the object at a heading fixed in the world: unlike the back camera it ignores the
// object's own angle, so the object can turn in front of it.
bool CCamera::EventFrameFix(const Event& event)
{
    float rTime = event.rTime;
    if ((event.trackedKeysState & KEY_PAD_PLUS) != 0)
        m_fixDist = std::max(m_fixDist - rTime * 30.0f * m_speed, FIX_MIN_DIST);
    if ((event.trackedKeysState & KEY_PAD_MINUS) != 0)
        m_fixDist = std::min(m_fixDist + rTime * 30.0f * m_speed, MAX_DIST);

    if (m_cameraScroll)
        m_fixDirectionH = Math::NormAngle(m_fixDirectionH + m_mouseDirH * rTime * m_speed);
    if (m_mouseDirH != 0.0f || m_mouseDirV != 0.0f)
        AbortCentering();

    if (m_cameraObj == nullptr)
        return true;

    Math::Vector lookatPt = m_cameraObj->GetPosition(0);
    float h = m_fixDirectionH + m_remotePan;
    float v = m_fixDirectionV;
    m_eyePt = Math::RotateView(lookatPt, h, v, m_fixDist);
    // The plane view lifts the eye by half its distance, 30 at the initial 60, so zooming out also
    // looks down more steeply.
    if (m_type == CAM_TYPE_PLANE)
        m_eyePt.y += m_fixDist / 2.0f;
    m_eyePt = ExcludeTerrain(m_eyePt, lookatPt, h, v);
    SetViewTime(m_eyePt, lookatPt, rTime);
    m_directionH = h + Math::PI / 2.0f;
    m_directionV = v;
    return true;
}

bool CCamera::EventFrameScript(const Event& event)
{
    SetViewTime(m_scriptEye + m_effectOffset, m_scriptLookat + m_effectOffset, event.rTime);
    return true;
}

// A constant view from the origin along +z, which SetViewTime hands straight to the engine for
// this type.
bool CCamera::EventFrameInfo(const Event& event)
{
    SetViewTime(Math::Vector(0.0f, 0.0f, 0.0f), Math::Vector(0.0f, 0.0f, 1.0f), event.rTime);
    return true;
}

bool CCamera::EventFrameVisit(const Event& event)
{
    float rTime = event.rTime;
    m_visitTime += rTime;

    if ((event.trackedKeysState & KEY_PAD_PLUS) != 0)
        m_visitDist = std::max(m_visitDist - rTime * 50.0f * m_speed, VISIT_MIN_DIST);
    if ((event.trackedKeysState & KEY_PAD_MINUS) != 0)
        m_visitDist = std::min(m_visitDist + rTime * 50.0f * m_speed, MAX_DIST);
    // Elevations are negative when the eye is above the goal, so page up goes towards the minimum,
    // the steepest view, and page down towards 0, level with the goal.
    if ((event.trackedKeysState & KEY_PAGE_UP) != 0)
        m_visitDirectionV = std::max(m_visitDirectionV - rTime * m_speed, VISIT_ANGLE_V_MIN);
    if ((event.trackedKeysState & KEY_PAGE_DOWN) != 0)
        m_visitDirectionV = std::min(m_visitDirectionV + rTime * m_speed, 0.0f);

    if (m_cameraScroll)
        m_visitDist = Math::Clamp(m_visitDist - rTime * m_mouseDirV * 30.0f * m_speed, VISIT_MIN_DIST, MAX_DIST);

    // One full turn per VISIT_TURN_TIME: after 2.5 s the eye has gone a quarter of the way round.
    // The eye stays in a local variable, so m_eyePt still belongs to the type the visit returns
    // to.
    float h = m_visitTime / VISIT_TURN_TIME * Math::PI * 2.0f;
    float v = m_visitDirectionV;
    Math::Vector eye = Math::RotateView(m_visitGoal, h, v, m_visitDist);
    eye = ExcludeTerrain(eye, m_visitGoal, h, v);
    SetViewTime(eye, m_visitGoal, rTime);
    return true;
}

// Besides choosing the cursor, this sets the scroll strengths that the frame steps read, so it has
// to be called as the mouse moves for edge scrolling to work.
EngineMouseType CCamera::GetMouseDef(Math::Point pos)
{
    if (m_type == CAM_TYPE_INFO || !m_cameraScroll)
        return ENGINE_MOUSE_NORM;

    // Within the margin the strength grows linearly from 0 at its inner border to 1 at the window
    // edge. With a margin of 0.1, x = 0.05 gives -0.5 and x = 0.95 gives 0.5; between the margins
    // both stay 0.
    const float e = m_mouseMarging;
    m_mouseDirH = 0.0f;
    m_mouseDirV = 0.0f;
    if (pos.x < e)
        m_mouseDirH = pos.x / e - 1.0f;
    if (pos.x > 1.0f - e)
        m_mouseDirH = 1.0f - (1.0f - pos.x) / e;
    if (pos.y < e)
        m_mouseDirV = pos.y / e - 1.0f;
    if (pos.y > 1.0f - e)
        m_mouseDirV = 1.0f - (1.0f - pos.y) / e;

    EngineMouseType type = ENGINE_MOUSE_NORM;
    if (m_type == CAM_TYPE_FREE || m_type == CAM_TYPE_EDIT || m_type == CAM_TYPE_BACK || m_type == CAM_TYPE_FIX ||
        m_type == CAM_TYPE_EXPLO || m_type == CAM_TYPE_PLANE)
    {
        if (m_mouseDirH < 0.0f)
            type = ENGINE_MOUSE_SCROLLL;
        else if (m_mouseDirH > 0.0f)
            type = ENGINE_MOUSE_SCROLLR;
    }
    // Tested after the sideways case, so in a corner the vertical cursor wins, though both
    // strengths still act.
    if (m_type == CAM_TYPE_FREE || m_type == CAM_TYPE_EDIT)
    {
        if (m_mouseDirV < 0.0f)
            type = ENGINE_MOUSE_SCROLLD;
        else if (m_mouseDirV > 0.0f)
            type = ENGINE_MOUSE_SCROLLU;
    }

    // The cursor still points to the edge the mouse is at.
    if (m_cameraInvertX)
        m_mouseDirH = -m_mouseDirH;
    return type;
}

// Shakes and colour effects -----------------------------------------------------------------------

void CCamera::StartEffect(CameraEffect effect, Math::Vector pos, float force)
{
    // A new shake replaces the running one and starts from zero progress.
    if (!m_effect)
        return;
    m_effectType = effect;
    m_effectPos = pos;
    m_effectForce = force;
    m_effectProgress = 0.0f;
}

void CCamera::FlushEffect()
{
    m_effectType = CAM_EFFECT_NULL;
    m_effectForce = 0.0f;
    m_effectProgress = 0.0f;
    m_effectOffset = Math::Vector(0.0f, 0.0f, 0.0f);
}

bool CCamera::EffectFrame(const Event& event)
{
    // Info and visit suspend the shake: its progress and offset stay and go on once the type
    // changes back.
    if (m_type == CAM_TYPE_INFO || m_type == CAM_TYPE_VISIT)
        return true;
    if (m_effectType <= CAM_EFFECT_NULL || m_effectType > CAM_EFFECT_REACTOR)
        return true;

    const ShakeKind& kind = SHAKE_KINDS[m_effectType];
    m_effectProgress += event.rTime * kind.speed;
    float p = m_effectProgress;

    Math::Vector offset;
    switch (m_effectType)
    {
        case CAM_EFFECT_TERRAFORM: offset = Math::Vector(Shake(), Shake(), Shake()) * 10.0f; break;
        case CAM_EFFECT_CRASH:
            // A single bump upwards, highest with 1.5 at half progress, with a sideways tremble
            // that dies away.
            offset = Math::Vector(Shake() * (1.0f - p), std::sin(p * Math::PI) * 1.5f, Shake() * (1.0f - p));
            break;
        case CAM_EFFECT_EXPLO: offset = Math::Vector(Shake(), Shake(), Shake()) * 5.0f; break;
        case CAM_EFFECT_SHOT: offset = Math::Vector(Shake(), Shake(), Shake()) * 2.0f; break;
        case CAM_EFFECT_BUILD: offset = Math::Vector(Shake(), Shake(), Shake()) * (1.0f - p); break;
        case CAM_EFFECT_REACTOR: offset = Math::Vector(Shake() * 0.2f, Shake() * 2.0f, Shake() * 0.2f); break;
        default: break;
    }

    float strength = kind.fadeStrength ? m_effectForce * (1.0f - p) : m_effectForce;
    // Strength and distance multiply. A fading shake of force 1 at half progress, 150 units from
    // the eye, keeps 0.5 x 0.5 = 0.25 of its offset.
    float factor = DistanceFactor(Math::Distance(m_eyePt, m_effectPos), 100.0f);
    m_effectOffset = offset * (strength * factor);

    // Clears the offset as well, so the frame that completes the shake already shows the steady
    // view.
    if (m_effectProgress >= 1.0f)
        FlushEffect();
    return true;
}

void CCamera::StartOver(CameraOverEffect effect, Math::Vector pos, float force)
{
    if (effect < CAM_OVER_NULL || effect > CAM_OVER_LIGHTNING)
        return;

    m_overTime = 0.0f;
    m_overType = effect;

    // Lightning is seen four times as far: full up to 400, half at 600, nothing from 800.
    float limit = effect == CAM_OVER_LIGHTNING ? 400.0f : 100.0f;
    m_overForce = DistanceFactor(Math::Distance(m_eyePt, pos), limit) * force;

    const OverKind& kind = OVER_KINDS[effect];
    m_overColor = effect == CAM_OVER_DEATH_WATER ? m_engine->GetFogColor(1) : kind.color;
    m_overColor.a = 0.0f;
    m_overMode = kind.mode;
    m_overFadeIn = kind.fadeIn;
    m_overFadeOut = kind.fadeOut;
    // Only the lightning depends on distance and force.
    if (effect != CAM_OVER_LIGHTNING)
        m_overForce = 1.0f;
}

// Also drops the base colour, and OverFrame calls this at the end of each effect, so a base colour
// has to be set anew for the next one.
void CCamera::FlushOver()
{
    m_overType = CAM_OVER_NULL;
    m_overColorBase = Color(0.0f, 0.0f, 0.0f, 0.0f);
    m_engine->SetOverColor(Color(0.0f, 0.0f, 0.0f, 0.0f), ENGINE_STATE_COLOR_BLACK_CLEAR);
}

// Shows only while an over effect other than the lightning runs, since OverFrame leaves early
// without one, and only in modes other than the white one.
void CCamera::SetOverBaseColor(Color color)
{
    m_overColorBase = color;
}

bool CCamera::OverFrame(const Event& event)
{
    if (m_type == CAM_TYPE_INFO || m_type == CAM_TYPE_VISIT)
        return true;
    if (m_overType == CAM_OVER_NULL)
        return true;

    m_overTime += event.rTime;
    const float end = m_overFadeIn + m_overFadeOut;

    if (m_overType == CAM_OVER_LIGHTNING)
    {
        // A flicker: each frame either dark or the flash, with even chance.
        Color color(0.0f, 0.0f, 0.0f, 0.0f);
        if ((std::rand() & 1) != 0)
            color = Color(m_overColor.r * m_overForce, m_overColor.g * m_overForce, m_overColor.b * m_overForce, 0.0f);
        m_engine->SetOverColor(color, m_overMode);
        if (m_overTime >= end)
            FlushOver();
        return true;
    }

    // The share of the colour, rising during the fade-in and falling during the fade-out. For
    // CAM_OVER_HIT it is 0.5 after 0.2 s, 1 at 0.4 s and 0.5 again at 0.8 s. A fade of length 0 is
    // skipped, which also avoids dividing by it.
    float e = 0.0f;
    if (m_overFadeIn > 0.0f && m_overTime < m_overFadeIn)
    {
        e = m_overForce * m_overTime / m_overFadeIn;
    }
    else if (m_overFadeOut > 0.0f && m_overTime - m_overFadeIn < m_overFadeOut)
    {
        e = m_overForce * (1.0f - (m_overTime - m_overFadeIn) / m_overFadeOut);
    }
    else if (m_overTime >= end)
    {
        FlushOver();
        return true;
    }

    Color color;
    if (m_overMode == ENGINE_STATE_COLOR_WHITE_CLEAR)
    {
        // In this mode white means no effect, so the colour starts from 1 and moves towards the
        // effect colour as the share grows.
        color.r = 1.0f - e * (1.0f - m_overColor.r);
        color.g = 1.0f - e * (1.0f - m_overColor.g);
        color.b = 1.0f - e * (1.0f - m_overColor.b);
    }
    else
    {
        // Effect and base are combined through their complements, so two values within 0 to 1
        // cannot exceed 1: 0.5 over a base of 0.5 gives 1 - 0.5 x 0.5 = 0.75.
        color.r = 1.0f - (1.0f - e * m_overColor.r) * (1.0f - m_overColorBase.r);
        color.g = 1.0f - (1.0f - e * m_overColor.g) * (1.0f - m_overColorBase.g);
        color.b = 1.0f - (1.0f - e * m_overColor.b) * (1.0f - m_overColorBase.b);
    }
    color.a = 0.0f;
    m_engine->SetOverColor(color, m_overMode);

    if (m_overTime >= end)
        FlushOver();
    return true;
}

// Protections of the eye ------------------------------------------------------------------------

bool CCamera::IsCollision(Math::Vector& eye, Math::Vector lookat)
{
    // The two kinds of protection differ: the back camera leaves its eye alone and makes obstacles
    // transparent, while fix and plane move the eye out of them. The result is false in each case
    // and SetViewTime does not use it.
    if (m_type == CAM_TYPE_BACK)
        IsCollisionBack();
    else if (m_type == CAM_TYPE_FIX || m_type == CAM_TYPE_PLANE)
        IsCollisionFix(eye, lookat);
    return false;
}

void CCamera::IsCollisionBack()
{
    // Judged on the view of the last frame: what stands between the eye and the target.
    m_transparency = false;
    const Math::Vector eye = m_actualEye, lookat = m_actualLookat;
    Math::Vector min(std::min(eye.x, lookat.x), std::min(eye.y, lookat.y), std::min(eye.z, lookat.z));
    Math::Vector max(std::max(eye.x, lookat.x), std::max(eye.y, lookat.y), std::max(eye.z, lookat.z));
    // Looking at a building, nothing becomes transparent.
    bool building = m_cameraObj != nullptr &&
                    IsKindIn(m_cameraObj->GetType(), { { 3, 9 }, { 11, 15 }, { 19, 19 }, { 22, 24 } });

    for (int rank = 0;; ++rank)
    {
        CObject* object = SearchObjectRank(rank);
        if (object == nullptr)
            break;
        // Carried objects take the value of their carrier in SetTransparency; handled on their
        // own, they could undo it.
        if (object->GetTruck() != nullptr)
            continue;
        // Each object is made opaque first and transparent again only if it is still in the way,
        // so nothing stays transparent once the view has moved on.
        SetTransparency(object, 0.0f);
        if (object == m_cameraObj || building || IsNeverTransparent(object->GetType()))
            continue;

        Math::Vector center;
        float radius = 0.0f;
        object->GetGlobalSphere(center, radius);
        if (radius <= 2.0f)
            continue;
        // A cheap test first: spheres outside the box around eye and target cannot touch the sight
        // between them.
        if (center.x + radius < min.x || center.x - radius > max.x || center.y + radius < min.y ||
            center.y - radius > max.y || center.z + radius < min.z || center.z - radius > max.z)
            continue;

        Math::Vector sight = lookat - eye;
        float length2 = Math::DotProduct(sight, sight);
        if (length2 == 0.0f)
            continue;
        // The foot of the perpendicular from the centre to the line of sight. With the eye at 0,
        // the target at z = 20 and a centre at (3, 0, 10), the share is 200 / 400 and the foot
        // lies at z = 10, 3 from the centre. The line has no ends here, hence the test against
        // reach below.
        Math::Vector nearest = eye + sight * (Math::DotProduct(center - eye, sight) / length2);
        if (Math::Distance(nearest, center) > radius)
            continue;

        float reach = Math::Distance(eye, lookat);
        if (object->GetType() == OBJECT_BOTFACTORY)
        {
            // Seen through its open side the factory stays opaque. The two angles are compared
            // the short way round: 0.1 and 6.2 lie 0.18 apart, not 6.1.
            float side = Math::RotateAngle(eye.x - center.x, center.z - eye.z);
            if (std::fabs(Math::Direction(object->GetAngleY(0), side)) < Math::PI / 6.0f)
                continue;
            reach += radius;
        }
        if (Math::Distance(eye, nearest) <= reach)
        {
            SetTransparency(object, 1.0f);
            // Tells SetType that there are objects to make opaque again when the back camera is
            // left.
            m_transparency = true;
        }
    }
}

void CCamera::IsCollisionFix(Math::Vector& eye, Math::Vector lookat)
{
    for (int rank = 0;; ++rank)
    {
        CObject* object = SearchObjectRank(rank);
        if (object == nullptr)
            break;
        if (object == m_cameraObj || IsPassedByFixEye(object->GetType()))
            continue;

        Math::Vector center;
        float radius = 0.0f;
        object->GetGlobalSphere(center, radius);
        // Only a sphere that contains the eye matters here; objects merely standing in the sight
        // are left as they are.
        if (radius == 0.0f || Math::Distance(eye, center) >= radius)
            continue;

        // The eye moves along the line of sight to the sphere's far side toward the look-at.
        Math::Vector sight = lookat - eye;
        float length = sight.Length();
        if (length == 0.0f)
            return;
        // The share of the sight at which the centre projects onto it; one radius further is
        // outside the sphere. With the target at 20, the centre at 5 and a radius of 8, the share
        // is 0.25 and the eye moves to 5 + 8 = 13. The first such object ends the search.
        float u = Math::DotProduct(sight, center - eye) / (length * length);
        eye = eye + sight * u + sight * (radius / length);
        return;
    }
}

Math::Vector CCamera::ExcludeTerrain(Math::Vector eye, Math::Vector lookat, float& angleH, float& angleV)
{
    if (m_terrain == nullptr)
        return eye;

    Math::Vector pos = eye;
    if (!m_terrain->AdjustToFloor(pos, false, false))
        return eye;

    // The required height grows with the horizontal distance to the target: over a floor at 10 and
    // from 30 away, the eye needs 10 + 2 + 3 = 15.
    float dist = Math::DistanceProjected(lookat, eye);
    float minimum = pos.y + 2.0f + dist * 0.1f;
    if (minimum > eye.y)
    {
        // Raises the eye by recomputing the elevation towards the required height and placing it
        // anew around the target. The new angle goes back to the caller through the reference; the
        // heading is only read.
        angleV = -Math::RotateAngle(dist, minimum - lookat.y);
        eye = Math::RotateView(lookat, angleH, angleV, dist);
    }
    return eye;
}

} // namespace Gfx
