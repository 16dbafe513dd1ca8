// The automation of the space ship: arrivals, cargo and take-off.
#include "object/auto/autobase.h"

#include "common/event.h"
#include "graphics/engine/camera.h"
#include "graphics/engine/cloud.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/lightning.h"
#include "graphics/engine/planet.h"
#include "graphics/engine/terrain.h"
#include "level/robotmain.h"
#include "math/const.h"
#include "math/func.h"
#include "object/auto/autowalk.h"
#include "object/auto/autowindow.h"
#include "object/object.h"
#include "object/task/tasksound.h"
#include "physics/physics.h"

#include <cmath>

namespace
{

// Plays the ship's sequences as a chain of timed phases. Start and TakeOff choose where the chain
// is entered, BeginSequence turns the chosen arrival into its first phase, and from then on each
// unpaused frame adds to m_progress and lets FramePhase move ship, doors, cargo and camera until
// the phase passes on to the next. PHASE_WAIT is rest, the one state that accepts a take-off.
// Heights and camera places are worked out from m_pos, the ship's place on the ground, while
// m_lastPos lets the cargo follow. Abort tests ranges of phase numbers, so their order matters.
enum Phase
{
    PHASE_WAIT = 1,
    PHASE_START = 2,
    PHASE_LAND = 3,
    PHASE_SETTLE = 4,
    PHASE_DOORS_OPEN = 5,
    PHASE_PANELS_OPEN = 6,
    PHASE_LANDED = 7,
    PHASE_PANELS_CLOSE = 8,
    PHASE_DOORS_CLOSE = 9,
    PHASE_ENGINES = 10,
    PHASE_LIFT_OFF = 11,
    PHASE_GLIDE = 12,
    PHASE_GLIDE_PAUSE1 = 13,
    PHASE_GLIDE_DOWN = 14,
    PHASE_GLIDE_PAUSE2 = 15,
    PHASE_GLIDE_PAUSE3 = 16,
    PHASE_TRANSIT = 17,
};

// The arrivals Start chooses
const int PARAM_LANDED = 0;
// Also the second half of a transit, which switches to this arrival when its flight ends.
const int PARAM_LAND = 1;
// A gliding arrival leaves the movie lock and the camera type alone, so the later phases skip
// their camera and lock steps for it.
const int PARAM_GLIDE = 2;
const int PARAM_LOADED = 3;   // landed, camera and music left alone (a saved game)
// The numbers from 11 to 13 play the same flight and differ in the background picture that
// BeginTransit picks.
const int PARAM_TRANSIT_FIRST = 11;
const int PARAM_TRANSIT_LAST = 13;

//! Eight doors (parts 1 to 8) and two sets of eight panels (10 to 17, 18 to 25)
const int DOORS = 8;
const int PANELS_A = 10;
const int PANELS_B = 18;
const float DOOR_CLOSED = 90.0f * Math::DEG_TO_RAD;
const float DOOR_OPEN = -34.0f * Math::DEG_TO_RAD;
// This must equal the closed angle minus the open one, 90 - (-34) = 124 degrees, or the doors
// would jump at the end of their movement.
const float DOOR_TRAVEL = 124.0f * Math::DEG_TO_RAD;
const float PANEL_TILT = 10.0f * Math::DEG_TO_RAD;
//! Where a closed panel stands along Z, and how far it slides open
const float PANEL_X = 23.5f;
const float PANEL_CLOSED_Z = 7.0f;
// An open panel stands at 7 - 18.5 = -11.5 along Z.
const float PANEL_TRAVEL = 18.5f;

//! The descent starts this high, the lift-off ends this high
const float DESCENT_HEIGHT = 300.0f;
const float LIFT_OFF_HEIGHT = 600.0f;
//! A gliding arrival comes from this high and this far in z
const float GLIDE_HEIGHT = 10.0f;
const float GLIDE_DISTANCE = 80.0f;
//! A transit runs this high above home, 2000 along x in 15 s
const float TRANSIT_HEIGHT = 10000.0f;
// About 133.3 units a second, matched to the 15 s that BeginSequence gives the transit phase.
const float TRANSIT_SPEED = 2000.0f / 15.0f;
//! Cargo stands this high on the hold's floor
const float CARGO_FLOOR = 30.0f;
//! The fog start of the sequences' hazy views
const float SEQUENCE_FOG = 0.9f;
//! The take-off button and the ship's picture in its window
const int ICON_TAKEOFF = 28;
const int ICON_TYPE = 100;

} // namespace

// The fog start and view depth are remembered now, before a sequence changes them, because
// landings, transits and aborts put these values back. A channel of -1 means that no sound is
// held.
CAutoBase::CAutoBase(CObject* object) : CAuto(object)
{
    m_fogStart = m_engine->GetFogStart();
    m_deepView = m_engine->GetDeepView();
    Init();
    m_phase = PHASE_WAIT;
    m_channel = -1;
}

CAutoBase::~CAutoBase() = default;

// A sound still held fades out over a second, so it does not play on after the ship has gone.
void CAutoBase::DeleteObject(bool)
{
    FadeOutSound(m_channel, 1.0f);
}

void CAutoBase::Init()
{
    m_time = 0.0f;
    m_lastParticle = 0.0f;
    m_lastMotorParticle = 0.0f;
    // The ship must already stand at its place when this runs: this position becomes the ground
    // point for landing, lift-off, the hold's radius and the cameras.
    m_pos = m_object->GetPosition(0);
    m_lastPos = m_pos;
    NextPhase(PHASE_WAIT, 0.5f);
}

// The speed is 1 divided by the seconds the phase lasts, so 0.5 means 2 s. Progress starts from 0,
// and what the last phase ran over its end is dropped.
void CAutoBase::NextPhase(int phase, float speed)
{
    m_phase = phase;
    m_progress = 0.0f;
    m_speed = speed;
}

// Nothing moves yet. The arrival is only noted, and EventProcess begins it at the next event
// outside a pause.
void CAutoBase::Start(int param)
{
    NextPhase(PHASE_START, 1.0f);
    m_param = param;
}

void CAutoBase::PostEvent(EventType type)
{
    if (m_eventQueue != nullptr)
        m_eventQueue->AddEvent(Event(type));
}

// Doors, cargo and camera --------------------------------------------------------------------

void CAutoBase::SetPanels(float open)
{
    for (int i = 0; i < DOORS; ++i)
    {
        // With open at 0 the panel is at z = 7, at 0.5 it is at -2.25 and at 1 it is at -11.5. The
        // second set mirrors this in both position and tilt.
        float z = PANEL_CLOSED_Z - PANEL_TRAVEL * open;
        m_object->SetPosition(PANELS_A + i, Math::Vector(PANEL_X, 0.0f, z));
        m_object->SetAngleX(PANELS_A + i, -PANEL_TILT * open);
        m_object->SetPosition(PANELS_B + i, Math::Vector(PANEL_X, 0.0f, -z));
        m_object->SetAngleX(PANELS_B + i, PANEL_TILT * open);
    }
}

void CAutoBase::SetDoors(float angle)
{
    for (int i = 0; i < DOORS; ++i)
        m_object->SetAngleZ(1 + i, angle);
}

// Puts doors and panels in their final open state at once, for arrivals that skip the movement and
// to end it exactly.
void CAutoBase::OpenDoors()
{
    SetDoors(DOOR_OPEN);
    SetPanels(1.0f);
}

void CAutoBase::ClosePanels()
{
    SetPanels(0.0f);
}

// All eight doors are turned together by SetDoors, so the first one speaks for the rest.
float CAutoBase::GetDoorAngle()
{
    return m_object->GetAngleZ(1);
}

void CAutoBase::FreezeCargo(bool freeze)
{
    AutoWalk::ForEach([&](CObject* object) {
        // Old marks are cleared on every object before the tests below, so that nothing which has
        // since left the hold is still carried along by MoveCargo.
        object->SetCargo(false);
        if (object == m_object || object->GetTruck() != nullptr)
            return;
        // Distance is measured on the ground plane and from m_pos, not from the ship, so cargo is
        // still found while the ship is high above its place.
        if (Math::DistanceProjected(object->GetPosition(0), m_pos) >= HOLD_RADIUS)
            return;
        if (freeze)
            object->SetCargo(true);
        // Freezing and releasing go through the same tests; cargo must therefore be back near
        // m_pos when it is released.
        if (object->GetPhysics() != nullptr)
            object->GetPhysics()->SetFreeze(freeze);
    });
}

// Marked objects follow the ship. Along x and z they shift by what the ship moved since the last
// call, which keeps their places relative to each other; their height is set outright from the
// hold's floor, so no error builds up there.
void CAutoBase::MoveCargo()
{
    Math::Vector ship = m_object->GetPosition(0);
    AutoWalk::ForEach([&](CObject* object) {
        if (!object->GetCargo())
            return;
        Math::Vector pos = object->GetPosition(0);
        pos.x += ship.x - m_lastPos.x;
        pos.z += ship.z - m_lastPos.z;
        pos.y = ship.y + CARGO_FLOOR + object->GetCharacter()->groundHeight;
        object->SetPosition(0, pos);
    });
    // Without this update the same shift would be applied again at the next call.
    m_lastPos = ship;
}

// Looks for whatever stands in the way of the doors, judging each crash sphere of each active
// object by its distance from m_pos. The walk stops at the first obstacle, so with several of them
// the first one found decides which error is returned.
Error CAutoBase::CheckCloseDoor()
{
    Error result = ERR_OK;
    AutoSearch::FindObject([&](CObject* object) {
        // The ship itself, inactive objects and the portico do not count as obstacles.
        if (object == m_object || !object->GetActif() || object->GetType() == OBJECT_PORTICO)
            return false;
        Math::Vector center;
        float radius = 0.0f;
        for (int i = 0; object->GetCrashSphere(i, center, radius); ++i)
        {
            float dist = Math::DistanceProjected(m_pos, center);
            if (dist + radius <= HOLD_RADIUS)
                continue;  // wholly in the hold: carried along
            // A sphere that is not wholly in the hold but reaches into the door ring blocks the
            // doors. Beyond the ring only the astronaut matters, since he must not be left behind.
            if (dist - radius < DOOR_RING_RADIUS)
                result = ERR_SPACESHIP_DOORS_BLOCKED;
            else if (object->GetType() == OBJECT_ME)
                result = ERR_SPACESHIP_ASTRONAUT_OUTSIDE;
            if (result != ERR_OK)
                return true;
        }
        return false;
    });
    return result;
}

// Ends a film view by giving the camera back to the object the mission controller names, with that
// object's own camera type and distance.
void CAutoBase::SelectStartObject()
{
    CObject* start = m_main->GetSelectObject();
    Gfx::CCamera* camera = m_camera;
    // Without such an object the camera falls back to the rear view, and there is nothing to
    // select.
    if (start == nullptr)
    {
        camera->SetType(Gfx::CAM_TYPE_BACK);
        return;
    }
    m_main->SelectObject(start, true);
    camera->SetControllingObject(start);
    camera->SetType(start->GetCameraType());
    camera->SetDist(start->GetCameraDist());
}

// The eye is a point on the negative x side of the ship's ground place, dropped to the terrain and
// raised by 10. It depends on m_pos, so it stays on the ground while the ship climbs or sinks.
Math::Vector CAutoBase::GroundEye(float back)
{
    Math::Vector eye = m_pos + Math::Vector(-back, 0.0f, 0.0f);
    if (m_terrain != nullptr)
        m_terrain->AdjustToFloor(eye);
    eye.y += 10.0f;
    return eye;
}

void CAutoBase::CircleCamera(float a)
{
    // An angle of 0 puts the eye 150 units away on the negative x side, the same side as
    // GroundEye.
    Math::Vector eye = m_pos + Math::Vector(-150.0f * std::cos(a), 0.0f, -150.0f * std::sin(a));
    if (m_terrain != nullptr)
        m_terrain->AdjustToFloor(eye);
    eye.y += 40.0f * m_progress + 10.0f;
    Gfx::CCamera* camera = m_camera;
    camera->SetScriptEye(eye);
    camera->SetScriptLookat(m_object->GetPosition(0) + Math::Vector(0.0f, 50.0f, 0.0f));
    // Fog goes from the hazy 0.9 at progress 0 back to the remembered start at progress 1.
    m_engine->SetFogStart(SEQUENCE_FOG - (SEQUENCE_FOG - m_fogStart) * m_progress);
}

// Adds sines of slightly different frequency on x and z, so the shaking does not settle along one
// line. The fast part swings nearly ten times a second; the slow part, used in the descent, about
// once a second. It runs on m_time and so stops in a pause.
void CAutoBase::Vibrate(float scale, bool slow)
{
    float t = m_time * Math::PI;
    Math::Vector vibration;
    vibration.x = 0.007853982f * std::sin(19.53f * t);
    vibration.z = 0.007853982f * std::sin(19.01f * t);
    if (slow)
    {
        vibration.x += 0.02094395f * std::sin(2.03f * t) + 0.015707964f * std::sin(2.52f * t);
        vibration.z += 0.02094395f * std::sin(2.01f * t) + 0.015707964f * std::sin(2.51f * t);
    }
    m_object->SetCirVibration(vibration * scale);
}

// Transit sky --------------------------------------------------------------------------------

void CAutoBase::BeginTransit()
{
    // Arrival 12 gets back01.png, 13 gets back22.png and 11 gets back46.png.
    m_bgBack = m_param == 12 ? "back01.png" : (m_param == 13 ? "back22.png" : "back46.png");
    m_engine->SetFogStart(SEQUENCE_FOG);
    m_engine->SetDeepView(2000.0f);
    m_engine->ApplyChange();

    // The mission's background has to be read before it is replaced, because EndTransit restores
    // it from these members.
    m_engine->GetBackground(m_bgName, m_bgUp, m_bgDown, m_bgCloudUp, m_bgCloudDown, m_bgFull);
    m_engine->DeleteTexture(m_bgName);
    const Gfx::Color black(0.0f, 0.0f, 0.0f, 0.0f);
    m_engine->SetBackground(m_bgBack, black, black, black, black, false);
    m_engine->LoadTexture(m_bgBack);

    m_cloud->SetEnabled(false);
    m_planet->SetMode(1);
}

// Undoes BeginTransit step by step and must follow it, as the background it sets back was stored
// there.
void CAutoBase::EndTransit()
{
    m_engine->SetFogStart(m_fogStart);
    m_engine->SetDeepView(m_deepView);
    m_engine->ApplyChange();

    m_engine->DeleteTexture(m_bgBack);
    m_engine->SetBackground(m_bgName, m_bgUp, m_bgDown, m_bgCloudUp, m_bgCloudDown, m_bgFull);
    m_engine->LoadTexture(m_bgName);

    m_cloud->SetEnabled(true);
    m_planet->SetMode(0);
    m_main->StartMusic();
}

// The player's orders ------------------------------------------------------------------------

Error CAutoBase::TakeOff(bool displayError)
{
    // A ship under way (or already leaving) takes the order as done, as a busy factory does.
    if (m_phase != PHASE_WAIT)
        return ERR_OK;

    // The mission controller's end-of-mission test joins the door check with the controller's
    // goals.
    Error err = CheckCloseDoor();
    // The mission's goals are tested only when the doors are clear, so a blocked door is the error
    // reported first.
    if (err == ERR_OK)
        err = m_main->CheckEndMission(false);
    if (err != ERR_OK)
    {
        // A caller that passes false gets the error code without a message to the player.
        if (displayError)
            m_main->DisplayError(err, m_object);
        return err;
    }

    // From here on the take-off is certain; a refusal above has frozen nothing and locked nothing.
    FreezeCargo(true);
    m_main->SetMovieLock(true);
    m_main->DeselectAll();
    PostEvent(EVENT_UPDINTERFACE);

    Gfx::CCamera* camera = m_camera;
    camera->SetType(Gfx::CAM_TYPE_SCRIPT);
    // The eye's place is kept, because the sounds of the following phases are played from there.
    m_posSound = GroundEye(110.0f);
    camera->SetScriptEye(m_posSound);
    camera->SetScriptLookat(m_object->GetPosition(0) + Math::Vector(0.0f, 50.0f, 0.0f));
    m_engine->SetFocus(1.0f);

    m_channel = TaskSound::Play(m_sound, 24, m_posSound, 0.3f, 1.5f, true,
                                { { 0.3f, 1.5f, 2.0f }, { 0.0f, 1.5f, 0.5f, SOUND_NEXT_STOP } });

    // The departure takes 20 s from here: 2 s for the panels, 6 s for the doors, 2 s for the
    // engines and 10 s for the lift-off.
    NextPhase(PHASE_PANELS_CLOSE, 0.5f);
    return ERR_OK;
}

bool CAutoBase::Abort()
{
    // A transit is handled apart, since it has changed the sky, the fog and the view depth and
    // these must be restored before the landing begins.
    if (m_phase == PHASE_TRANSIT)
    {
        // The landing that follows the flight begins at the next event, and can be aborted in turn.
        m_object->SetAngleZ(0, 0.0f);
        m_param = PARAM_LAND;
        NextPhase(PHASE_START, 1.0f);
        EndTransit();
        TaskSound::FadeOut(m_sound, m_channel, 0.0f, 0.8f, 0.01f);
        return true;
    }

    // This test comes before the one for the gliding arrival because m_param still holds the
    // arrival during a take-off.
    if (m_phase >= PHASE_PANELS_CLOSE && m_phase <= PHASE_LIFT_OFF)
    {
        // Skipping the lift-off wins the mission at once, whatever the arrival was.
        m_main->SetMovieLock(false);
        PostEvent(EVENT_WIN);
    }
    else if (m_param == PARAM_GLIDE)
    {
        // The ship goes to the end of its glide and the cargo after it, wherever the sequence was
        // cut.
        m_object->SetPosition(0, m_finalPos);
        MoveCargo();
        OpenDoors();
    }
    else if (m_phase >= PHASE_LAND && m_phase <= PHASE_LANDED)
    {
        m_motor = false;
        m_object->SetPosition(0, m_pos);
        // A zero vibration is set explicitly, as the last shake would otherwise remain on the
        // ship.
        m_object->SetCirVibration(Math::Vector());
        MoveCargo();
        OpenDoors();
        m_main->SetMovieLock(false);
        SelectStartObject();
        m_engine->SetFogStart(m_fogStart);
    }

    m_object->SetAngleZ(0, 0.0f);
    // Release comes after the MoveCargo calls above: it clears the marks that MoveCargo relies on,
    // and it finds cargo by its distance from m_pos.
    FreezeCargo(false);
    FadeOutSound(m_channel, 1.0f);
    NextPhase(PHASE_WAIT, 0.5f);
    return true;
}

bool CAutoBase::CreateInterface(bool select)
{
    return AutoWindow::Build(this, select, [&](Ui::CWindow* window) {
        window->CreateButton(CellPos(8.0f, 0.25f), CellDim(1.5f, 1.5f), ICON_TAKEOFF, EVENT_OBJECT_BTAKEOFF);
        // The range of the lightning conductors matters only under a storm.
        float sleep = 0.0f, delay = 0.0f, magnetic = 0.0f, progress = 0.0f;
        // Only the returned status is of use here; the four values are there because the call
        // needs somewhere to write them.
        if (m_lightning != nullptr && m_lightning->GetStatus(sleep, delay, magnetic, progress))
            AutoWindow::RangeButton(window);
        AutoWindow::TypePicture(window, ICON_TYPE);
        UpdateInterface();
    });
}

// The sequences ------------------------------------------------------------------------------

void CAutoBase::BeginSequence()
{
    // A ship that is already down does not move, so its cargo stays free.
    if (m_param != PARAM_LANDED && m_param != PARAM_LOADED)
        FreezeCargo(true);

    Gfx::CCamera* camera = m_camera;
    if (m_param == PARAM_LANDED || m_param == PARAM_LOADED)
    {
        NextPhase(PHASE_WAIT, 0.5f);
        OpenDoors();
        if (m_param == PARAM_LANDED)
        {
            SelectStartObject();
            m_main->StartMusic();
        }
    }
    else if (m_param == PARAM_LAND)
    {
        // The descent takes 7.5 s, then come 2 s of settling, 6 s for the doors, 2 s for the
        // panels and 1 s of rest before the player regains control.
        NextPhase(PHASE_LAND, 1.0f / 7.5f);
        m_main->SetMovieLock(true);
        m_motor = true;
        camera->SetType(Gfx::CAM_TYPE_SCRIPT);
        m_posSound = GroundEye(150.0f);
        camera->SetScriptEye(m_posSound);
        camera->SetScriptLookat(m_object->GetPosition(0) + Math::Vector(0.0f, 350.0f, 0.0f));
        camera->FixCamera();
        m_engine->SetFocus(2.0f);
        m_engine->SetFogStart(SEQUENCE_FOG);
        // A channel already held is kept, so the sound is not started twice.
        if (m_channel == -1)
        {
            m_channel = TaskSound::Play(m_sound, 4, m_posSound, 0.3f, 2.0f, true,
                                        { { 1.0f, 0.5f, 7.5f }, { 0.0f, 0.5f, 2.0f, SOUND_NEXT_STOP } });
        }
        m_main->StartMusic();
    }
    else if (m_param == PARAM_GLIDE)
    {
        // Read before the ship is moved away, as this is where the glide ends.
        m_finalPos = m_object->GetPosition(0);
        m_object->SetPosition(0, m_finalPos + Math::Vector(0.0f, GLIDE_HEIGHT, GLIDE_DISTANCE));
        // m_lastPos still holds the ship's old place, so the cargo is shifted by the same 80 units
        // in z and starts the glide in the hold.
        MoveCargo();
        // 16 s at 5 units a second cover the 80 units of GLIDE_DISTANCE.
        NextPhase(PHASE_GLIDE, 1.0f / 16.0f);
        m_main->StartMusic();
    }
    else if (m_param >= PARAM_TRANSIT_FIRST && m_param <= PARAM_TRANSIT_LAST)
    {
        NextPhase(PHASE_TRANSIT, 1.0f / 15.0f);
        m_object->SetAngleZ(0, -Math::PI / 2.0f);
        // The ship flies alone: its cargo waits frozen at home and rejoins it in the descent.
        m_finalPos = m_object->GetPosition(0) + Math::Vector(0.0f, TRANSIT_HEIGHT, 0.0f);
        m_object->SetPosition(0, m_finalPos);
        m_main->SetMovieLock(true);
        m_motor = true;
        camera->SetType(Gfx::CAM_TYPE_SCRIPT);
        // The ship flies along x at 133.3 units a second, so it passes this point, 1000 units
        // ahead, after 7.5 s, halfway through the flight.
        m_posSound = m_finalPos + Math::Vector(1000.0f, 80.0f, -60.0f);
        camera->SetScriptEye(m_posSound);
        camera->SetScriptLookat(m_finalPos);
        camera->FixCamera();
        m_engine->SetFocus(1.0f);
        BeginTransit();
        CreateGlow();
        if (m_channel == -1)
        {
            // The two steps last 8.25 s and 6.75 s, together the 15 s of the flight.
            m_channel = TaskSound::Play(m_sound, 4, m_posSound, 0.0f, 1.2f, true,
                                        { { 1.0f, 1.0f, 8.25f }, { 0.3f, 0.8f, 6.75f, SOUND_NEXT_STOP } });
        }
    }
}

bool CAutoBase::EventProcess(const Event& event)
{
    // The base runs first, so m_time is up to date when the vibration uses it.
    CAuto::EventProcess(event);
    if (m_engine->GetPause())
        return true;

    // The place before this event's movement is kept for MotorParticles, which gets it along with
    // the moved ship.
    const Math::Vector before = m_object->GetPosition(0);
    // Any event outside a pause can begin the sequence, not just a frame.
    if (m_phase == PHASE_START)
        BeginSequence();

    if (event.type == EVENT_UPDINTERFACE)
    {
        if (m_object->GetSelect())
            CreateInterface(true);
    }
    if (event.type == EVENT_OBJECT_BTAKEOFF)
        TakeOff(true);

    // Past this line there is only frame work, and a waiting ship has none.
    if (event.type != EVENT_FRAME || m_phase == PHASE_WAIT)
        return true;

    // Progress is advanced before FramePhase looks at it, so a long frame can end a phase at once;
    // the overshoot is cut there.
    m_progress += event.rTime * m_speed;
    if (!FramePhase(event))
    {
        // The transit has ended: the landing begins in this same frame.
        BeginSequence();
        // BeginSequence has set the progress back to 0, so the frame's time is counted afresh for
        // the landing.
        m_progress += event.rTime * m_speed;
        FramePhase(event);
    }

    if (m_motor)
        MotorParticles(event, before);
    // The held sound is moved to the camera's eye each frame, so it keeps up with a moving view.
    if (m_channel != -1 && m_sound != nullptr)
        m_sound->Position(m_channel, m_engine->GetEyePt());
    return true;
}

// Does one frame of the current phase: the movement while it runs, or its closing step and the
// change to the next. False comes back only at the end of a transit, and asks EventProcess to
// begin the landing.
bool CAutoBase::FramePhase(const Event& event)
{
    Gfx::CCamera* camera = m_camera;
    const bool ended = m_progress >= 1.0f;
    // Progress may pass 1 in its last frame; the clamped value keeps positions and angles within
    // their range.
    const float p = std::min(m_progress, 1.0f);

    switch (m_phase)
    {
    case PHASE_LAND:
        if (!ended)
        {
            float rest = 1.0f - p;
            // The square makes the ship slow down as it nears the ground: 300 up at the start, 75
            // at half time, 0 at the end.
            m_object->SetPosition(0, m_pos + Math::Vector(0.0f, DESCENT_HEIGHT * rest * rest, 0.0f));
            MoveCargo();
            // Shaking stays at full strength until a third of the time is left, then dies away
            // towards touchdown.
            Vibrate(std::min(1.0f, 3.0f * rest), true);
            camera->SetScriptEye(GroundEye(150.0f));
            camera->SetScriptLookat(m_object->GetPosition(0) + Math::Vector(0.0f, 50.0f, 0.0f));
            m_engine->SetFocus(2.0f - p);
            PhaseParticles();
            break;
        }
        m_motor = false;
        // Set exactly, since the last moving frame ended somewhat above the ground.
        m_object->SetPosition(0, m_pos);
        m_object->SetCirVibration(Math::Vector());
        MoveCargo();
        Ring(50, 46.0f, 0.0f, 10.0f, 1.5f, false);
        camera->StartEffect(Gfx::CAM_EFFECT_EXPLO, m_pos, 2.0f);
        m_engine->SetFocus(1.0f);
        TaskSound::Play(m_sound, 1, m_posSound, 0.6f, 0.5f, false);
        NextPhase(PHASE_SETTLE, 0.5f);
        break;

    case PHASE_SETTLE:
        if (!ended)
        {
            PhaseParticles();
            break;
        }
        m_channel = TaskSound::Play(m_sound, 24, m_posSound, 0.0f, 0.3f, true,
            { { 0.3f, 0.3f, 1.0f }, { 0.3f, 1.0f, 4.5f }, { 0.0f, 0.3f, 1.0f, SOUND_NEXT_STOP } });
        NextPhase(PHASE_DOORS_OPEN, 1.0f / 6.0f);
        break;

    case PHASE_DOORS_OPEN:
        if (!ended)
        {
            // At half time the doors stand at 90 - 62 = 28 degrees.
            SetDoors(DOOR_CLOSED - p * DOOR_TRAVEL);
            if (m_param != PARAM_GLIDE)
                CircleCamera(2.0f * Math::PI * p);
            break;
        }
        SetDoors(DOOR_OPEN);
        Ring(20, 74.0f, 0.0f, 8.0f, 1.5f, true);
        m_channel = TaskSound::Play(m_sound, 24, m_posSound, 0.3f, 1.5f, true,
                                    { { 0.3f, 1.5f, 2.0f }, { 0.0f, 1.5f, 0.5f, SOUND_NEXT_STOP } });
        NextPhase(PHASE_PANELS_OPEN, 0.5f);
        break;

    case PHASE_PANELS_OPEN:
        if (!ended)
        {
            SetPanels(p);
            if (m_param != PARAM_GLIDE)
                CircleCamera(Math::PI / 2.0f * p);
            break;
        }
        OpenDoors();
        NextPhase(PHASE_LANDED, 1.0f);
        break;

    case PHASE_LANDED:
        if (!ended)
            break;
        // Cargo is held until the doors and panels are fully open, then gets its physics back.
        FreezeCargo(false);
        if (m_param != PARAM_GLIDE)
        {
            m_main->SetMovieLock(false);
            SelectStartObject();
            TaskSound::Play(m_sound, 1, m_object->GetPosition(0), 1.0f, 1.0f, false);
            m_channel = -1;
            m_engine->SetFogStart(m_fogStart);
        }
        // With the return to PHASE_WAIT, TakeOff accepts orders again.
        NextPhase(PHASE_WAIT, 0.5f);
        break;

    case PHASE_PANELS_CLOSE:
        if (!ended)
        {
            SetPanels(1.0f - p);
            break;
        }
        ClosePanels();
        NextPhase(PHASE_DOORS_CLOSE, 1.0f / 6.0f);
        break;

    case PHASE_DOORS_CLOSE:
        if (!ended)
        {
            // The opening run backwards: -34 degrees at the start, 90 at the end.
            SetDoors(DOOR_CLOSED - (1.0f - p) * DOOR_TRAVEL);
            break;
        }
        SetDoors(DOOR_CLOSED);
        m_motor = true;
        Ring(20, 32.0f, 85.0f, 3.0f, 1.0f, false);
        TaskSound::Play(m_sound, 1, m_object->GetPosition(0), 1.0f, 1.0f, false);
        // The number is forgotten so that the next phase, which tests for -1, starts the engine
        // sound.
        m_channel = -1;
        NextPhase(PHASE_ENGINES, 0.5f);
        break;

    case PHASE_ENGINES:
        if (!ended)
        {
            // This code runs every frame of the phase; the test keeps the sound from being started
            // again once a channel is held.
            if (m_channel == -1)
            {
                m_channel = TaskSound::Play(m_sound, 4, m_posSound, 0.0f, 0.5f, true,
                                            { { 1.0f, 0.5f, 2.0f }, { 0.3f, 2.0f, 10.0f, SOUND_NEXT_STOP } });
            }
            Vibrate(p, false);
            PhaseParticles();
            // Haze closes in as the engines start, the reverse of what CircleCamera does on
            // arrival.
            m_engine->SetFogStart(m_fogStart + (SEQUENCE_FOG - m_fogStart) * p);
            break;
        }
        m_engine->SetFogStart(SEQUENCE_FOG);
        NextPhase(PHASE_LIFT_OFF, 0.1f);
        break;

    case PHASE_LIFT_OFF:
        if (!ended)
        {
            // Here the square makes the ship gather speed: 150 up after 5 s, 600 after 10 s.
            m_object->SetPosition(0, m_pos + Math::Vector(0.0f, LIFT_OFF_HEIGHT * p * p, 0.0f));
            MoveCargo();
            Vibrate(1.0f, false);
            // The eye draws back from 110 to 360 units while the ship rises.
            camera->SetScriptEye(GroundEye(110.0f + 250.0f * p));
            camera->SetScriptLookat(m_object->GetPosition(0) + Math::Vector(0.0f, 50.0f, 0.0f));
            m_engine->SetFocus(1.0f + p);
            PhaseParticles();
            break;
        }
        {
            m_channel = -1;
            PostEvent(EVENT_WIN);
            // Leaving the phase ensures that the win is posted once and not at every further
            // frame.
            NextPhase(PHASE_WAIT, 0.5f);
        }
        break;

    case PHASE_GLIDE:
    case PHASE_GLIDE_DOWN:
    {
        Math::Vector pos = m_object->GetPosition(0);
        // Unlike the landing, the glide adds up steps of frame time, so its end is only
        // approximately right until m_finalPos is set.
        if (m_phase == PHASE_GLIDE)
            pos.z -= 5.0f * event.rTime;
        else
            pos.y -= 2.5f * event.rTime;
        m_object->SetPosition(0, pos);
        MoveCargo();
        if (!ended)
            break;
        if (m_phase == PHASE_GLIDE)
        {
            m_phase = PHASE_GLIDE_PAUSE1;
            m_speed = 1.0f;
        }
        else
        {
            // Down where it was started from, whatever the frames' steps added up to.
            m_object->SetPosition(0, m_finalPos);
            MoveCargo();
            Ring(50, 46.0f, 0.0f, 10.0f, 1.5f, false);
            m_phase = PHASE_GLIDE_PAUSE2;
            m_speed = 1.0f;
        }
        // Shared by both branches, which change the phase by hand instead of through NextPhase.
        m_progress = 0.0f;
        break;
    }

    case PHASE_GLIDE_PAUSE1:
    case PHASE_GLIDE_PAUSE2:
    case PHASE_GLIDE_PAUSE3:
        if (!ended)
            break;
        if (m_phase == PHASE_GLIDE_PAUSE1)
        {
            m_phase = PHASE_GLIDE_DOWN;
            // 4 s at 2.5 units a second bring the ship down the 10 units of GLIDE_HEIGHT.
            m_speed = 0.25f;
        }
        else if (m_phase == PHASE_GLIDE_PAUSE2)
        {
            m_phase = PHASE_GLIDE_PAUSE3;
            m_speed = 0.25f;
        }
        else
        {
            m_phase = PHASE_DOORS_OPEN;
            m_speed = 0.5f;  // a gliding arrival opens its doors in 2 s
        }
        m_progress = 0.0f;
        break;

    case PHASE_TRANSIT:
    {
        if (!ended)
        {
            Math::Vector pos = m_object->GetPosition(0);
            pos.x += TRANSIT_SPEED * event.rTime;
            m_object->SetPosition(0, pos);
            // Looking 60 units ahead of the ship keeps it slightly off the middle of the view.
            camera->SetScriptLookat(pos + Math::Vector(60.0f, 0.0f, 0.0f));
            break;
        }
        m_object->SetAngleZ(0, 0.0f);
        // The arrival must be changed before returning, because EventProcess calls BeginSequence
        // next and that reads m_param.
        m_param = PARAM_LAND;
        NextPhase(PHASE_START, 1.0f);
        EndTransit();
        // The flight's sound is let go here, so that the landing finds no channel held and starts
        // its own.
        TaskSound::FadeOut(m_sound, m_channel, 0.0f, 0.8f, 0.01f);
        return false;
    }

    default:
        break;
    }
    return true;
}
