// The automation of the gantry.
#include "object/auto/autoportico.h"

#include "graphics/engine/camera.h"
#include "graphics/engine/engine.h"
#include "level/robotmain.h"
#include "math/const.h"
#include "object/models/model_part.h"
#include "object/object.h"
#include "object/task/tasksound.h"

#include <cmath>

namespace
{

// Plays a cut scene in which a gantry rolls in, lowers its lift, and rolls back while its arms
// open. Start places the gantry and stores the parameter; the next event that EventProcess handles
// outside a pause locks the movie, takes the camera and starts the rolling. Frames then lead
// through the phases, 16, 1, 4, 1 and 12 s long, each ended by m_progress reaching 1, while the
// camera flies on a separate 14 s progress. The normal end and Abort both leave the gantry at
// m_finalPos and call HandOver, so a skipped scene ends like a played one.
enum Phase
{
    PHASE_IDLE = 1,
    PHASE_PLACED = 2,
    PHASE_ROLL = 3,
    PHASE_PAUSE1 = 4,
    PHASE_LIFT = 5,
    PHASE_PAUSE2 = 6,
    PHASE_BACK = 7,
};

//! The start parameter that plays the sequence
const int PLAY_SEQUENCE = 2;
//! Where the gantry stands at the start, and where it ends, along z from where it was started
const float START_OFFSET = 80.0f;
// The way back has to cover exactly this: 12 s at BACK_SPEED 5.3 make 63.6. Likewise 16 s at
// ROLL_SPEED 5 use up the START_OFFSET of 80, so the gantry turns round where it stood when Start
// was called.
const float FINAL_OFFSET = 63.6f;
//! The lift's height at the start and once lowered
const float LIFT_UP = 75.0f;
const float LIFT_DOWN = 65.0f;
//! Rolling speeds, forward (16 s) and back (12 s)
const float ROLL_SPEED = 5.0f;
const float BACK_SPEED = 5.3f;

//! The arms' angles about Y, degrees, at the start and after the sequence
struct ArmAngles
{
    int part;
    float start, final;
};
// Parts 5, 6 and 7 mirror parts 2, 3 and 4 with opposite signs, so a changed angle needs its
// partner changed too.
const ArmAngles ARMS[6] = {
    { 2, 25.0f, 70.0f }, { 3, -37.5f, -62.5f }, { 4, -77.5f, -30.0f },
    { 5, -25.0f, -70.0f }, { 6, 37.5f, 62.5f }, { 7, 77.5f, 30.0f },
};

//! The track texture's strip, as the engine's track mapping takes it
const char* const TRACK_TEXTURE = "lemt.png";
const float TRACK_FACTOR = 8.0f;
const float TRACK_STRIP_WIDTH = 8.0f;
const float TRACK_STRIP_START = 192.0f;
const float TRACK_TEXTURE_SIDE = 256.0f;

} // namespace

CAutoPortico::CAutoPortico(CObject* object) : CAuto(object)
{
    Init();
}

CAutoPortico::~CAutoPortico() = default;

void CAutoPortico::DeleteObject(bool)
{
    FadeOutSound(m_channel, 1.0f);
}

void CAutoPortico::Init()
{
    m_phase = PHASE_IDLE;
    m_progress = 0.0f;
    m_speed = 0.5f;
    m_cameraProgress = 0.0f;
    m_cameraSpeed = 1.0f / 14.0f;
    m_time = 0.0f;
    m_posTrack = 0.0f;
    m_finalPos = Math::Vector();
    m_startPos = Math::Vector();
}

void CAutoPortico::Start(int param)
{
    Math::Vector pos = m_object->GetPosition(0);
    // Taken from the place before the shift to START_OFFSET; reading the position after that would
    // put the end 80 too far along z.
    m_finalPos = pos + Math::Vector(0.0f, 0.0f, FINAL_OFFSET);
    m_object->SetPosition(0, pos + Math::Vector(0.0f, 0.0f, START_OFFSET));
    SetParts(LIFT_UP, 0.0f);
    m_phase = PHASE_PLACED;
    m_progress = 0.0f;
    m_speed = 1.0f;
    m_param = param;
}

void CAutoPortico::SetParts(float lift, float arms)
{
    m_object->SetPosition(1, Math::Vector(0.0f, lift, 0.0f));
    // Linear between the two angles: with arms at 0.5, part 2 stands at 25 + 45 * 0.5 = 47.5
    // degrees.
    for (const ArmAngles& arm : ARMS)
        m_object->SetAngleY(arm.part, (arm.start + (arm.final - arm.start) * arms) * Math::DEG_TO_RAD);
}

bool CAutoPortico::Abort()
{
    // Idle, the gantry has no final place yet: a movie skipped elsewhere leaves it standing.
    if (m_phase == PHASE_IDLE)
        return true;

    // Sets outright what the remaining phases would have reached step by step, so a skip works
    // from any phase after Start.
    m_object->SetPosition(0, m_finalPos);
    SetParts(LIFT_DOWN, 1.0f);
    HandOver();
    FadeOutSound(m_channel, 1.0f);
    m_phase = PHASE_IDLE;
    m_progress = 0.0f;
    m_speed = 0.5f;
    return true;
}

void CAutoPortico::HandOver()
{
    // Undoes the lock taken when the rolling began.
    m_main->SetMovieLock(false);
    CObject* human = m_main->SearchHuman();
    if (human != nullptr)
        m_main->SelectObject(human);
    Gfx::CCamera* camera = m_camera;
    camera->SetControllingObject(human);
    camera->SetType(Gfx::CAM_TYPE_BACK);
}

void CAutoPortico::UpdateTrackMapping()
{
    int rank = m_object->GetObjectRank(0);
    if (rank == -1)
        return;
    const Gfx::Material material = Models::RemappedMaterial();
    // The same offset goes to both marks at all three masks, six calls in all; one left out would
    // keep its old scroll while the others move.
    for (int mark : { Gfx::ENGINE_STATE_MARK1, Gfx::ENGINE_STATE_MARK2 })
    {
        for (int lodMask : { 4, 2, 1 })
            m_engine->TrackTextureMapping(rank, material, mark, TRACK_TEXTURE, "", lodMask, Gfx::ENGINE_TEX_MAPPING_ZY,
                                          m_posTrack, TRACK_FACTOR, TRACK_STRIP_WIDTH, TRACK_STRIP_START,
                                          TRACK_TEXTURE_SIDE);
    }
}

bool CAutoPortico::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause())
        return true;

    Gfx::CCamera* camera = m_camera;
    // Stands before the test for frame events, so the first event of any type starts the scene.
    // The change to PHASE_ROLL keeps this block from running again.
    if (m_phase == PHASE_PLACED && m_param == PLAY_SEQUENCE)
    {
        m_startPos = m_object->GetPosition(0);
        // The steps of 0.5 and 15.5 s add up to the 16 s of rolling, so the fade begins as the
        // gantry stops.
        m_channel = TaskSound::Play(m_sound, 8, m_startPos, 0.0f, 0.3f, true,
            { { 0.5f, 0.6f, 0.5f }, { 0.5f, 0.6f, 15.5f }, { 0.0f, 0.3f, 0.5f, SOUND_NEXT_STOP } });
        m_phase = PHASE_ROLL;
        m_progress = 0.0f;
        m_speed = 1.0f / 16.0f;

        m_main->SetMovieLock(true);
        camera->SetType(Gfx::CAM_TYPE_SCRIPT);
        camera->SetScriptEye(m_startPos + Math::Vector(-100.0f, 9.0f, -200.0f));
        camera->SetScriptLookat(m_object->GetPosition(0) + Math::Vector(0.0f, 10.0f, -40.0f));
        camera->FixCamera();
    }

    float t = m_time;
    // These angles follow from m_time alone, not from the frame's length, so setting them on
    // events other than frames, or while idle, does not speed them up.
    m_object->SetAngleY(8, -t);
    m_object->SetAngleY(10, 1.3659099f - t);
    m_object->SetAngleX(9, 0.3f * std::sin(4.0f * t));
    m_object->SetAngleX(11, 0.3f * std::sin(4.0f * t));

    if (event.type != EVENT_FRAME || m_phase == PHASE_IDLE)
        return true;

    m_progress += event.rTime * m_speed;
    m_cameraProgress += event.rTime * m_cameraSpeed;

    if (m_phase == PHASE_ROLL)
    {
        Math::Vector pos = m_object->GetPosition(0);
        pos.z -= ROLL_SPEED * event.rTime;
        m_object->SetPosition(0, pos);
        m_posTrack += 0.5f * event.rTime;
        UpdateTrackMapping();
        if (m_progress >= 1.0f)
        {
            m_phase = PHASE_PAUSE1;
            m_progress = 0.0f;
            m_speed = 1.0f;
        }
    }
    else if (m_phase == PHASE_PAUSE1)
    {
        if (m_progress >= 1.0f)
        {
            m_channel = TaskSound::Play(m_sound, 24, m_object->GetPosition(0), 0.0f, 0.3f, true,
                { { 0.3f, 0.5f, 1.0f }, { 0.3f, 0.6f, 2.5f }, { 0.0f, 0.3f, 1.0f, SOUND_NEXT_STOP } });
            m_phase = PHASE_LIFT;
            m_progress = 0.0f;
            m_speed = 0.25f;
        }
    }
    else if (m_phase == PHASE_LIFT)
    {
        if (m_progress < 1.0f)
        {
            // The lift goes down 10 in 4 s: at progress 0.5 it is at 70.
            m_object->SetPosition(1, Math::Vector(0.0f, LIFT_UP - (LIFT_UP - LIFT_DOWN) * m_progress, 0.0f));
        }
        else
        {
            // The last frame rarely lands on progress 1 exactly, so the end height is set by
            // itself.
            m_object->SetPosition(1, Math::Vector(0.0f, LIFT_DOWN, 0.0f));
            m_phase = PHASE_PAUSE2;
            m_progress = 0.0f;
            m_speed = 1.0f;
        }
    }
    else if (m_phase == PHASE_PAUSE2)
    {
        if (m_progress >= 1.0f)
        {
            Math::Vector pos = m_object->GetPosition(0);
            // The steps of 0.5 and 5.5 s last 6 s, half of the way back, which is when the arms
            // come to rest.
            TaskSound::Play(m_sound, 24, pos, 0.0f, 0.5f, true,
                            { { 0.5f, 1.0f, 0.5f }, { 0.5f, 1.0f, 5.5f }, { 0.0f, 0.5f, 0.5f, SOUND_NEXT_STOP } });
            // Only the rolling sound follows the listener.
            m_channel = TaskSound::Play(m_sound, 8, pos, 0.0f, 0.3f, true,
                { { 0.5f, 0.6f, 0.5f }, { 0.5f, 0.6f, 11.5f }, { 0.0f, 0.3f, 0.5f, SOUND_NEXT_STOP } });
            m_phase = PHASE_BACK;
            m_progress = 0.0f;
            m_speed = 1.0f / 12.0f;
        }
    }
    else if (m_phase == PHASE_BACK)
    {
        Math::Vector pos = m_object->GetPosition(0);
        pos.z += BACK_SPEED * event.rTime;
        m_object->SetPosition(0, pos);
        // The opposite sign to the way in makes the tracks scroll backward.
        m_posTrack -= event.rTime;
        UpdateTrackMapping();
        // The arms reach their final angles halfway back and hold them.
        SetParts(LIFT_DOWN, std::min(1.0f, 2.0f * m_progress));
        if (m_progress >= 1.0f)
        {
            // Where a skipped sequence puts it: the frames' steps leave no drift.
            m_object->SetPosition(0, m_finalPos);
            HandOver();
            m_phase = PHASE_IDLE;
            m_progress = 0.0f;
            m_speed = 0.5f;
        }
    }

    if (m_channel != -1 && m_sound != nullptr)
        m_sound->Position(m_channel, m_engine->GetEyePt());

    if (m_cameraProgress < 1.0f)
    {
        // For the first 7 s the eye stays put and only the aim follows the gantry. From 0.5 on it
        // glides without a jump from (-100, 9, -200) to nearly (-160, 9, -95) relative to
        // m_startPos at 1. After that the camera holds still while the gantry goes on.
        float c = m_cameraProgress;
        if (c >= 0.5f)
            camera->SetScriptEye(m_startPos +
                                 Math::Vector(-100.0f - (c - 0.5f) * 120.0f, 9.0f, (c - 0.5f) * 210.0f - 200.0f));
        camera->SetScriptLookat(m_object->GetPosition(0) + Math::Vector(0.0f, 10.0f, -40.0f));
    }
    return true;
}
