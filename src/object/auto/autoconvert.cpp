// The automation of the converter that makes titanium from ore.
#include "object/auto/autoconvert.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "level/robotmain.h"
#include "math/const.h"
#include "math/func.h"
#include "object/auto/autosearch.h"
#include "object/object.h"
#include "object/object_family.h"
#include "object/objectmanager.h"
#include "object/task/tasksound.h"

#include <cmath>

namespace
{

//! The covers' tilt when open (-63 degrees); 0 is closed
const float COVER_OPEN = -1.0995574f;

//! Ore is taken from at most this far, and nothing listed in Blocks may stand this close
const float ORE_REACH = 5.0f;
// This is wider than ORE_REACH: ore at distance 5 is accepted, yet a robot at distance 7 still
// holds the conversion back.
const float FREE_REACH = 8.0f;

//! The phases' durations, seconds
const float WAIT_TIME = 2.0f;
const float CLOSE_TIME = 3.0f;
// The hum's envelope in EventProcess adds up to the same 10 seconds (0.5 + 4.5 + 4.5 + 0.5).
// Change both together, or the hum will end too early or too late.
const float ROTATE_TIME = 10.0f;
const float OPEN_TIME = 1.5f;

//! The sounds of the cycle: the covers' start and stop, their clack as they shut, the hum
const Sound SOUND_COVERS = static_cast<Sound>(42);
const Sound SOUND_CLACK = static_cast<Sound>(43);
const Sound SOUND_HUM = static_cast<Sound>(10);

//! The converter's picture in its window
const int ICON_CONVERTER = 103;

//! A loose resource (other than titanium ore), a robot, the astronaut or an alien: a
//! conversion starts only without them near
bool Blocks(ObjectType type)
{
    // The range test depends on the order of the ObjectType values: a type inserted between these
    // two would block as well.
    return ObjectFamily::InRange(type, OBJECT_URANIUMORE, OBJECT_TNT) || AutoSearch::IsMover(type);
}

} // namespace

// The order matters: Init sets ACP_WAIT, and only then is the phase set to ACP_STOP. The cycle
// does nothing in that phase, so the converter stays idle until Init is called again.
CAutoConvert::CAutoConvert(CObject* object) : CAuto(object)
{
    Init();
    m_cycle.phase = ACP_STOP;
    m_resetDelete = false;
    m_soundChannel = -1;
}

CAutoConvert::~CAutoConvert() = default;

// Ore lying in the converter goes with it unless the caller passes all. The sound is faded in both
// cases.
void CAutoConvert::DeleteObject(bool all)
{
    if (!all)
    {
        if (CObject* ore = SearchStone(OBJECT_TITANIUMORE))
            CObjectManager::GetInstancePointer()->DeleteObject(ore);
    }
    FadeOutSound(m_soundChannel, 1.0f);
}

void CAutoConvert::Init()
{
    m_cycle.phase = ACP_WAIT;
    m_cycle.progress = 0.0f;
    m_cycle.speed = 1.0f / WAIT_TIME;
    m_time = 0.0f;
    m_timeVirus = 0.0f;
    // The particle stamp goes back to zero together with m_time. A stamp left from before would
    // hold back sparks and steam until the clock had caught up with it.
    m_lastParticle = 0.0f;
    CAuto::Init();
}

// Both covers get the same tilt, yet they open to opposite sides, because SetRotor keeps part 3
// half a turn away from part 2.
void CAutoConvert::SetCovers(float angle)
{
    m_object->SetAngleX(2, angle);
    m_object->SetAngleX(3, angle);
}

// The covers are turned along with part 1; turning that part alone would leave them standing
// still.
void CAutoConvert::SetRotor(float angle)
{
    m_object->SetAngleY(1, angle);
    m_object->SetAngleY(2, angle);
    m_object->SetAngleY(3, angle + Math::PI);
}

bool CAutoConvert::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause() || event.type != EVENT_FRAME)
        return true;

    bool twitch = false;
    // While this returns true, neither the phases below nor the total progress are advanced.
    if (InfectedFrame(event.rTime, m_cycle, m_timeVirus, twitch))
    {
        if (twitch)
        {
            SetRotor(0.3f * (Math::Rand() - 0.5f));
            // Each cover draws its own random number, so they shake independently between 80 and
            // 100 percent of the open tilt, about -0.88 to -1.10 radians.
            m_object->SetAngleX(2, COVER_OPEN * (0.8f + Math::Rand() * 0.2f));
            m_object->SetAngleX(3, COVER_OPEN * (0.8f + Math::Rand() * 0.2f));
        }
        return true;
    }

    EventProgress(event.rTime);
    const Math::Vector pos = m_object->GetPosition(0);

    switch (m_cycle.phase)
    {
    case ACP_WAIT:
    {
        // The surroundings are searched only when the wait is over, thus every 2 seconds and not
        // in each frame.
        if (m_cycle.progress < 1.0f)
            break;
        CObject* ore = SearchStone(OBJECT_TITANIUMORE);
        if (ore == nullptr || SearchVehicle())
        {
            // Starting the same phase again sets the next search 2 seconds ahead.
            m_cycle.Next(ACP_WAIT, 1.0f / WAIT_TIME);
            break;
        }
        ore->SetLock(true);  // no longer active: no robot takes it away
        SetBusy(true);
        // The bar covers the whole conversion, 3 + 10 + 1.5 = 14.5 seconds, without the wait.
        InitProgressTotal(CLOSE_TIME + ROTATE_TIME + OPEN_TIME);
        UpdateInterface();
        TaskSound::Play(m_sound, SOUND_COVERS, pos, 1.0f, 1.0f, false);
        // Cleared for each cycle, so that the clack in the closing phase is heard exactly once.
        m_soundPlayed = false;
        m_cycle.Next(ACP_CLOSE, 1.0f / CLOSE_TIME);
        break;
    }
    case ACP_CLOSE:
        if (m_cycle.progress < 1.0f)
        {
            // The clack comes at 2.4 of the 3 seconds, just before the covers first meet at 2.55.
            // The test is "at least" because a frame rarely falls exactly on 0.8.
            if (m_cycle.progress >= 0.8f && !m_soundPlayed)
            {
                m_soundPlayed = true;
                TaskSound::Play(m_sound, SOUND_CLACK, pos, 1.0f, 0.8f, false);
            }
            // A slow swing that settles with a small bounce
            const float p = m_cycle.progress;
            // s is the closed fraction: 0.5 at p = 0.425 and 1 at p = 0.85. It then dips to 0.95
            // at p = 0.925 and is back at 1 at the end. Both formulas give 1 at 0.85, so the
            // covers do not jump there.
            const float s = p < 0.85f ? 0.5f + 0.5f * std::sin(Math::PI * p / 0.85f - Math::PI / 2.0f)
                                      : 0.975f + 0.025f * std::sin(Math::PI * (2.0f * (p - 0.85f) / 0.15f + 0.5f));
            SetCovers(COVER_OPEN * (1.0f - s));
            break;
        }
        // The last frame of the swing may stop short of the end, so the exact closed angle is set
        // here.
        SetCovers(0.0f);
        m_soundChannel = TaskSound::PlayShaped(m_sound, SOUND_HUM, pos, 0.0f, 0.25f,
                                               { { 1.0f, 0.25f, 0.5f }, { 1.0f, 1.0f, 4.5f }, { 1.0f, 0.25f, 4.5f },
                                                 { 0.0f, 0.25f, 0.5f } });
        m_cycle.Next(ACP_ROTATE, 1.0f / ROTATE_TIME);
        break;
    case ACP_ROTATE:
        if (m_cycle.progress < 1.0f)
        {
            // Speeds up over the first half, slows down over the second
            const float p = m_cycle.progress;
            // The angle climbs from 0 to 25 radians, then goes on from -25 up to 0, so it ends at
            // the rest angle. The switch of 50 radians is close to eight full turns (50.27), so it
            // hardly shows, and the turning speed is the same on both sides.
            const float a = p < 0.5f ? (10.0f * p) * (10.0f * p) : -(10.0f - 10.0f * p) * (10.0f - 10.0f * p);
            SetRotor(a);
            if (m_lastParticle + m_engine->ParticleAdapt(0.05f) <= m_time)
            {
                m_lastParticle = m_time;
                const float angle = Math::Rand() * 2.0f * Math::PI;
                // The sparks appear on a circle of radius 6 around the converter, 1 above its
                // origin.
                const Math::Vector spark(pos.x + 6.0f * std::cos(angle), pos.y + 1.0f, pos.z + 6.0f * std::sin(angle));
                const float size = 1.0f + Math::Rand() * 2.0f;
                m_particle->CreateParticle(spark, Math::Vector(), Math::Point(size, size), Gfx::PARTI_7, 1.0f);
            }
            break;
        }
        SetRotor(0.0f);
        // The ore may have gone meanwhile (destroyed, or deleted by a program)
        m_resetDelete = false;
        if (CObject* ore = SearchStone(OBJECT_TITANIUMORE))
        {
            // This has to be read before the ore is deleted; CreateMetal uses it for the titanium.
            m_resetDelete = ore->GetResetCap() != RESET_NONE;
            CObjectManager::GetInstancePointer()->DeleteObject(ore);
        }
        // The titanium is created while the covers are still shut, so the exchange is hidden until
        // they open.
        CreateMetal();
        TaskSound::Play(m_sound, SOUND_COVERS, pos, 1.0f, 1.5f, false);
        m_cycle.Next(ACP_OPEN, 1.0f / OPEN_TIME);
        break;
    case ACP_OPEN:
        if (m_cycle.progress < 1.0f)
        {
            const float p = m_cycle.progress;
            // s is the open fraction: fully open at p = 0.7, back to 0.8 at p = 0.85, then open
            // again at p = 1. This rebound is stronger than the one on closing.
            const float s = p < 0.7f ? 0.5f + 0.5f * std::sin(Math::PI * p / 0.7f - Math::PI / 2.0f)
                                     : 0.9f + 0.1f * std::sin(Math::PI * (2.0f * (p - 0.7f) / 0.3f + 0.5f));
            SetCovers(COVER_OPEN * s);
            // The steam stops after 1.35 of the 1.5 seconds, a little before the covers come to
            // rest.
            if (p < 0.9f && m_lastParticle + m_engine->ParticleAdapt(0.05f) <= m_time)
            {
                m_lastParticle = m_time;
                const Math::Vector steam(pos.x + 6.0f * (Math::Rand() - 0.5f), pos.y + 4.0f * Math::Rand(),
                                         pos.z + 6.0f * (Math::Rand() - 0.5f));
                const float size = 3.0f + Math::Rand() * 4.0f;
                m_particle->CreateParticle(steam, Math::Vector(), Math::Point(size, size), Gfx::PARTI_11, 1.0f);
            }
            break;
        }
        m_soundChannel = -1;  // its envelope has ended it
        SetCovers(COVER_OPEN);
        SetBusy(false);
        UpdateInterface();
        m_cycle.Next(ACP_WAIT, 1.0f / WAIT_TIME);
        break;
    default:
        break;
    }
    return true;
}

// The virus takes precedence over the phase. Outside the waiting phase, the stopped one included,
// the answer is ERR_OK.
Error CAutoConvert::GetError()
{
    if (m_object->GetVirusMode())
        return ERR_OBJECT_VIRUS;
    if (m_cycle.phase == ACP_WAIT)
        return ERR_CONVERT_NO_ORE;
    return ERR_OK;
}

// This restores the pose and state in which a finished cycle ends, but creates no titanium. The
// next search follows after the usual wait.
bool CAutoConvert::Abort()
{
    FadeOutSound(m_soundChannel, 1.0f);
    SetRotor(0.0f);
    SetCovers(COVER_OPEN);
    m_cycle.Next(ACP_WAIT, 1.0f / WAIT_TIME);
    SetBusy(false);
    UpdateInterface();
    return true;
}

// On deselection only the base class acts; the picture is added just for a selected converter.
bool CAutoConvert::CreateInterface(bool select)
{
    CAuto::CreateInterface(select);
    return !select || AddPicture(ICON_CONVERTER);
}

// Objects with a carrier are passed over, so ore still held by a robot does not count. The result
// is null when nothing matches, and a distance of exactly 5 is still accepted.
CObject* CAutoConvert::SearchStone(ObjectType type)
{
    const Math::Vector center = m_object->GetPosition(0);
    return AutoSearch::FindObject([&](CObject* object) {
        return object->GetType() == type && object->GetTruck() == nullptr &&
               Math::Distance(object->GetPosition(0), center) <= ORE_REACH;
    });
}

bool CAutoConvert::SearchVehicle()
{
    return AutoSearch::SomethingNear(m_object->GetPosition(0), FREE_REACH, Blocks);
}

// The caller must have set m_resetDelete for this cycle first. If no object can be created, the
// player gets an error and the cycle goes on to open the covers.
void CAutoConvert::CreateMetal()
{
    CObject* metal = CObjectManager::GetInstancePointer()->CreateObject(m_object->GetPosition(0),
                                                                        m_object->GetAngleY(0), OBJECT_TITANIUM, 1.0f);
    if (metal == nullptr)
    {
        m_main->DisplayError(ERR_TOO_MANY_OBJECTS, m_object);
        return;
    }
    // Ore that had a reset behaviour passes it on as deletion, so a reset removes the titanium
    // made from it.
    if (m_resetDelete)
        metal->SetResetCap(RESET_DELETE);
    m_main->DisplayError(INFO_TITANIUM_DONE, m_object);
}

// False means there is nothing to save: a stopped or waiting converter has no conversion under
// way.
bool CAutoConvert::Write(std::string& line)
{
    if (m_cycle.phase == ACP_STOP || m_cycle.phase == ACP_WAIT)
        return false;
    return WritePhaseFrame(line, m_cycle.phase, m_cycle.progress, m_cycle.speed);
}

bool CAutoConvert::Read(const char* line)
{
    // The durations must be the ones EventProcess uses, so that a restored phase runs at its
    // normal speed.
    if (!ReadPhaseFrame(line,
                        { { ACP_WAIT, WAIT_TIME }, { ACP_CLOSE, CLOSE_TIME }, { ACP_ROTATE, ROTATE_TIME },
                          { ACP_OPEN, OPEN_TIME } },
                        ACP_WAIT, m_cycle.phase, m_cycle.progress, m_cycle.speed))
        return false;
    // As in Init, a stamp from before the loading must not delay the next particles.
    m_lastParticle = 0.0f;
    return true;
}
