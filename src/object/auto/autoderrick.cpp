// The automation of the derrick.
#include "object/auto/autoderrick.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "level/robotmain.h"
#include "math/func.h"
#include "math/matrix.h"
#include "object/auto/autosearch.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "object/task/tasksound.h"

#include <cmath>

namespace
{

//! The phases' durations, seconds; uranium is drilled three times slower
const float EXCAVATE_TIME = 10.0f;
const float URANIUM_FACTOR = 3.0f;
const float ASCEND_TIME = 5.0f;
const float EXPORT_TIME = 5.0f;
const float WAIT_TIME = 2.0f;
//! The speed of the stopped phase, which never advances
const float STOP_SPEED = 0.1f;

//! How deep the drill goes, and how it turns down and up (radians a second)
const float DRILL_DEPTH = 16.0f;
const float DRILL_TURN_DOWN = 8.0f;
const float DRILL_TURN_UP = 2.0f;

//! The drop point lies 7 along the derrick's own x axis; the piece appears 16 above it and
//! falls 20 a second
const float DROP_DISTANCE = 7.0f;
const float DROP_HEIGHT = 16.0f;
const float FALL_SPEED = 20.0f;
//! Nothing may stand closer than this to the drop point, beyond its crash spheres
const float DROP_CLEARANCE = 2.0f;
//! The piece's x and z are saved with two decimals, and so is the derrick's place that gives
//! the drop point: a piece saved while it fell is found again within this
const float DROP_TOLERANCE = 0.05f;

//! The drill's noise and the sound of the piece landing
const Sound SOUND_DRILL = static_cast<Sound>(15);
const Sound SOUND_LANDING = static_cast<Sound>(1);

//! The derrick's picture in its window
const int ICON_DERRICK = 109;

//! The subsoil's resource codes and what each gives (0 none and 3 energy give nothing)
const struct
{
    int resource;
    ObjectType product;
} PRODUCTS[] = {
    { 1, OBJECT_TITANIUMORE }, { 2, OBJECT_URANIUMORE }, { 4, OBJECT_KEYA },
    { 5, OBJECT_KEYB },        { 6, OBJECT_KEYC },       { 7, OBJECT_KEYD },
};

bool IsKey(ObjectType type)
{
    return type >= OBJECT_KEYA && type <= OBJECT_KEYD;
}

} // namespace

CAutoDerrick::CAutoDerrick(CObject* object) : CAuto(object)
{
    m_fretPos = Math::Vector();
    Init();
    m_cycle.phase = ADP_STOP;
    m_soundChannel = -1;
}

CAutoDerrick::~CAutoDerrick() = default;

void CAutoDerrick::DeleteObject(bool all)
{
    if (!all)
    {
        // A piece still falling goes with the derrick; one that has landed is the player's.
        CObject* fret = SearchFret();
        if (fret != nullptr && fret->GetLock())
            CObjectManager::GetInstancePointer()->DeleteObject(fret);
    }
    FadeOutSound(m_soundChannel, 1.0f);
}

ObjectType CAutoDerrick::ProductOfSubsoil()
{
    const int resource = m_terrain != nullptr ? m_terrain->GetResource(m_object->GetPosition(0)) : 0;
    for (const auto& entry : PRODUCTS)
    {
        if (entry.resource == resource)
            return entry.product;
    }
    return OBJECT_NULL;
}

float CAutoDerrick::ExcavateSpeed()
{
    return 1.0f / (m_type == OBJECT_URANIUMORE ? EXCAVATE_TIME * URANIUM_FACTOR : EXCAVATE_TIME);
}

void CAutoDerrick::Init()
{
    m_type = ProductOfSubsoil();
    if (m_type != OBJECT_NULL)
        m_cycle.Next(ADP_EXCAVATE, ExcavateSpeed());
    else
        m_cycle.Next(ADP_STOP, 1.0f);
    m_time = 0.0f;
    m_timeVirus = 0.0f;
    m_lastParticle = 0.0f;
    m_lastTrack = 0.0f;

    m_fretPos = Math::Transform(*m_object->GetWorldMatrix(0), Math::Vector(DROP_DISTANCE, 0.0f, 0.0f));
    if (m_terrain != nullptr)
        m_terrain->AdjustToFloor(m_fretPos);
}

bool CAutoDerrick::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause() || event.type != EVENT_FRAME || m_cycle.phase == ADP_STOP)
        return true;

    bool twitch = false;
    if (InfectedFrame(event.rTime, m_cycle, m_timeVirus, twitch))
    {
        if (twitch)
        {
            m_object->SetPosition(1, Math::Vector(0.0f, -2.0f * Math::Rand(), 0.0f));
            m_object->SetAngleY(1, 0.5f * Math::Rand());
        }
        return true;
    }

    // The drill's return hands over to the drop, and the wait to a new drop, in the same frame.
    bool again = true;
    while (again)
    {
        switch (m_cycle.phase)
        {
        case ADP_EXCAVATE: again = FrameExcavate(event.rTime); break;
        case ADP_ASCEND: again = FrameAscend(event.rTime); break;
        case ADP_EXPORT:
            FrameExport(event.rTime);
            again = false;
            break;
        case ADP_WAIT: again = FrameWait(); break;
        default: again = false; break;
        }
    }
    return true;
}

bool CAutoDerrick::FrameExcavate(float rTime)
{
    if (m_soundChannel == -1)
    {
        // The noise lasts exactly the drilling and the return.
        const float f = m_type == OBJECT_URANIUMORE ? URANIUM_FACTOR : 1.0f;
        m_soundChannel = TaskSound::PlayShaped(
            m_sound, SOUND_DRILL, m_object->GetPosition(0), 1.0f, 0.5f,
            { { 1.0f, 0.5f, 4.0f * f }, { 1.0f, 0.3f, 6.0f * f }, { 1.0f, 0.5f, 1.0f }, { 1.0f, 0.5f, 4.0f } });
    }
    if (m_cycle.progress >= 0.375f)
    {
        Dust(0.05f);
        Spark(0.5f);
    }
    if (m_cycle.progress < 1.0f)
    {
        m_object->SetPosition(1, Math::Vector(0.0f, -DRILL_DEPTH * m_cycle.progress, 0.0f));
        m_object->SetAngleY(1, m_object->GetAngleY(1) + DRILL_TURN_DOWN * rTime);
        return false;
    }
    m_cycle.Next(ADP_ASCEND, 1.0f / ASCEND_TIME);
    return false;
}

bool CAutoDerrick::FrameAscend(float rTime)
{
    if (m_cycle.progress <= 0.4375f)
        Dust(0.1f);
    if (m_cycle.progress <= 0.25f)
        Spark(1.0f);
    if (m_cycle.progress < 1.0f)
    {
        m_object->SetPosition(1, Math::Vector(0.0f, -DRILL_DEPTH * (1.0f - m_cycle.progress), 0.0f));
        m_object->SetAngleY(1, m_object->GetAngleY(1) - DRILL_TURN_UP * rTime);
        return false;
    }
    m_soundChannel = -1;  // its envelope has ended it
    m_soundFall = false;
    m_cycle.Next(ADP_EXPORT, 1.0f / EXPORT_TIME);
    return true;
}

void CAutoDerrick::FrameExport(float rTime)
{
    if (m_cycle.progress == 0.0f)
    {
        if (!SearchFree(m_fretPos))
        {
            m_cycle.Next(ADP_WAIT, 1.0f / WAIT_TIME);
            return;
        }
        CreateFret(m_fretPos, m_object->GetAngleY(0), m_type, DROP_HEIGHT);
    }

    CObject* fret = SearchFret();
    if (fret != nullptr && m_cycle.progress <= 0.5f && m_lastParticle + m_engine->ParticleAdapt(0.1f) <= m_time)
    {
        m_lastParticle = m_time;
        Math::Vector pos = fret->GetPosition(0);
        if (m_cycle.progress >= 0.3f)
        {
            pos += Math::Vector(5.0f * (Math::Rand() - 0.5f), 2.5f * Math::Rand(), 5.0f * (Math::Rand() - 0.5f));
            m_particle->CreateParticle(pos, Math::Vector(), Math::Point(1.0f, 1.0f), Gfx::PARTI_4, 2.0f);
        }
        else
        {
            pos += Math::Vector(5.0f * (Math::Rand() - 0.5f), 5.0f * (Math::Rand() - 0.5f),
                                5.0f * (Math::Rand() - 0.5f));
            m_particle->CreateParticle(pos, Math::Vector(), Math::Point(3.0f, 3.0f), Gfx::PARTI_9, 1.0f);
        }
    }

    if (m_cycle.progress < 1.0f)
    {
        if (fret != nullptr)
        {
            Math::Vector pos = fret->GetPosition(0);
            pos.y -= FALL_SPEED * rTime;
            if (pos.y < m_fretPos.y)
            {
                if (!m_soundFall)
                {
                    TaskSound::Play(m_sound, SOUND_LANDING, m_fretPos, 1.0f, 1.0f, false);
                    m_soundFall = true;
                }
                pos.y = m_fretPos.y;
                fret->SetLock(false);  // on the ground: it can be taken
            }
            fret->SetPosition(0, pos);
        }
        return;
    }

    if (ExistKey())
        m_cycle.Next(ADP_STOP, STOP_SPEED);
    else
        m_cycle.Next(ADP_EXCAVATE, ExcavateSpeed());
}

bool CAutoDerrick::FrameWait()
{
    if (m_cycle.progress < 1.0f)
        return false;
    m_soundFall = false;
    m_cycle.Next(ADP_EXPORT, 1.0f / EXPORT_TIME);
    return true;  // the drop point is looked at again at once
}

void CAutoDerrick::Dust(float every)
{
    if (m_lastParticle + m_engine->ParticleAdapt(every) > m_time)
        return;
    m_lastParticle = m_time;
    const Math::Vector speed(10.0f * (Math::Rand() - 0.5f), 5.0f * Math::Rand(), 10.0f * (Math::Rand() - 0.5f));
    const float size = 2.0f + 3.0f * Math::Rand();
    m_particle->CreateParticle(m_object->GetPosition(0), speed, Math::Point(size, size), Gfx::PARTI_6, 2.0f, 0.0f,
                               1.0f);
}

void CAutoDerrick::Spark(float every)
{
    if (m_lastTrack + m_engine->ParticleAdapt(every) > m_time)
        return;
    m_lastTrack = m_time;
    const Math::Vector pos = m_object->GetPosition(0) + Math::Vector(0.0f, 0.6f, 0.0f);
    const Math::Vector speed(12.0f * (Math::Rand() - 0.5f), 10.0f + 10.0f * Math::Rand(),
                             12.0f * (Math::Rand() - 0.5f));
    const float duration = 2.0f + 2.0f * Math::Rand();
    const float mass = 15.0f + 10.0f * Math::Rand();
    m_particle->CreateTrack(pos, speed, Math::Point(0.6f, 0.6f), Gfx::PARTI_72, duration, mass, 0.2f * duration,
                            1.0f);
}

Error CAutoDerrick::GetError()
{
    if (m_object->GetVirusMode())
        return ERR_OBJECT_VIRUS;
    if (m_cycle.phase == ADP_STOP)
        return ERR_DERRICK_NO_ORE;
    return ERR_OK;
}

bool CAutoDerrick::CreateInterface(bool select)
{
    CAuto::CreateInterface(select);
    return !select || AddPicture(ICON_DERRICK);
}

CObject* CAutoDerrick::SearchFret()
{
    return AutoSearch::FindObject([&](CObject* object) {
        if (object->GetType() != m_type || object->GetTruck() != nullptr)
            return false;
        const Math::Vector pos = object->GetPosition(0);
        return std::fabs(pos.x - m_fretPos.x) <= DROP_TOLERANCE && std::fabs(pos.z - m_fretPos.z) <= DROP_TOLERANCE;
    });
}

bool CAutoDerrick::SearchFree(Math::Vector pos)
{
    return AutoSearch::FindObject([&](CObject* object) {
               if (object->GetType() == OBJECT_DERRICK || object->GetTruck() != nullptr)
                   return false;
               for (int i = 0; i < object->GetCrashSphereTotal(); ++i)
               {
                   Math::Vector center;
                   float radius = 0.0f;
                   object->GetCrashSphere(i, center, radius);
                   if (Math::Distance(center, pos) - radius < DROP_CLEARANCE)
                       return true;
               }
               return false;
           }) == nullptr;
}

void CAutoDerrick::CreateFret(Math::Vector pos, float angle, ObjectType type, float height)
{
    CObject* fret = CObjectManager::GetInstancePointer()->CreateObject(pos, angle, type, 1.0f);
    if (fret == nullptr)
    {
        m_main->DisplayError(ERR_TOO_MANY_OBJECTS, m_object);
        return;
    }
    fret->SetLock(true);  // falling: no robot takes it yet
    if (m_object->GetResetCap() == RESET_MOVE)
        fret->SetResetCap(RESET_DELETE);
    Math::Vector raised = fret->GetPosition(0);
    raised.y += height;
    fret->SetPosition(0, raised);
}

bool CAutoDerrick::ExistKey()
{
    if (!IsKey(m_type))
        return false;
    return AutoSearch::FindObject([&](CObject* object) { return object->GetType() == m_type; }) != nullptr;
}

bool CAutoDerrick::Write(std::string& line)
{
    if (m_cycle.phase == ADP_STOP)
        return false;
    return WritePhaseFrame(line, m_cycle.phase, m_cycle.progress, m_cycle.speed);
}

bool CAutoDerrick::Read(const char* line)
{
    // The product comes from the subsoil whatever the line says: a saved type could make the
    // derrick drop anything.
    const ObjectType product = ProductOfSubsoil();
    if (product == OBJECT_NULL)
        return false;
    const float drilling = product == OBJECT_URANIUMORE ? EXCAVATE_TIME * URANIUM_FACTOR : EXCAVATE_TIME;
    const bool read = ReadPhaseFrame(line,
                                     { { ADP_EXCAVATE, drilling }, { ADP_ASCEND, ASCEND_TIME },
                                       { ADP_EXPORT, EXPORT_TIME }, { ADP_WAIT, WAIT_TIME } },
                                     ADP_STOP, m_cycle.phase, m_cycle.progress, m_cycle.speed);
    m_type = product;
    if (!read)
        return false;
    m_lastParticle = 0.0f;
    m_lastTrack = 0.0f;
    return true;
}
