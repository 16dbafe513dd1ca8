// The automation of the nuclear plant.
#include "object/auto/autonuclear.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "level/robotmain.h"
#include "math/const.h"
#include "math/func.h"
#include "math/matrix.h"
#include "object/auto/autosearch.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "object/task/tasksound.h"

namespace
{

//! The phases' durations, seconds
const float WAIT_TIME = 2.0f;
// Used for both closing and opening, so a whole sequence lasts 1.5 + 30 + 1.5 = 33 s.
const float LID_TIME = 1.5f;
const float GENERATE_TIME = 30.0f;

//! The lid is open at 3/4 of a half-turn
const float LID_OPEN = Math::PI * 0.75f;
//! The exit in the plant's own frame, and where the cell is plugged in
const Math::Vector EXIT(22.0f, 4.0f, 0.0f);
// In the plant's frame as well: CreatePower uses it as it is for a cell in the slot, and
// transforms it for one set down in the world.
const Math::Vector CELL_PLACE(22.0f, 3.0f, 0.0f);
//! Nothing listed by AutoSearch::IsMover may stand this close to the exit
const float FREE_REACH = 10.0f;
//! Steam puffs at a particle density of 1: over the shut lid, and at the exit with the cell
const float LID_STEAM = 10.0f;
const float EXIT_STEAM = 20.0f;

//! The lid's start and stop, its thud, the hum of the conversion
const Sound SOUND_LID = static_cast<Sound>(42);
const Sound SOUND_THUD = static_cast<Sound>(43);
const Sound SOUND_HUM = static_cast<Sound>(40);

//! The plant's picture in its window
const int ICON_NUCLEAR = 110;

} // namespace

CAutoNuclear::CAutoNuclear(CObject* object) : CAuto(object)
{
    m_pos = Math::Vector();
    m_soundChannel = -1;
    Init();
}

CAutoNuclear::~CAutoNuclear() = default;

// When only the plant goes, the ore in its slot goes with it. SearchUranium finds nothing but ore,
// so a finished cell is not deleted here.
void CAutoNuclear::DeleteObject(bool all)
{
    if (!all)
    {
        if (CObject* uranium = SearchUranium())
        {
            m_object->SetPower(nullptr);
            CObjectManager::GetInstancePointer()->DeleteObject(uranium);
        }
    }
    FadeOutSound(m_soundChannel, 1.0f);
}

void CAutoNuclear::Init()
{
    m_time = 0.0f;
    m_timeVirus = 0.0f;
    m_lastParticle = 0.0f;
    // The exit is worked out once, from where the plant stands now. It has to be in its place
    // before Init, as a later move would leave the steam and the search for vehicles behind.
    m_pos = Math::Transform(*m_object->GetWorldMatrix(0), EXIT);
    m_cycle.Next(ANUP_WAIT, 1.0f / WAIT_TIME);
    CAuto::Init();
}

void CAutoNuclear::SetLid(float angle)
{
    m_object->SetAngleZ(1, angle);
}

bool CAutoNuclear::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause() || event.type != EVENT_FRAME)
        return true;

    bool twitch = false;
    if (InfectedFrame(event.rTime, m_cycle, m_timeVirus, twitch))
        return true;  // it stands still; the progress runs on
    EventProgress(event.rTime);

    // A phase that ends hands over to the next in the same frame.
    bool again = true;
    // Each step returns true only after it has begun another phase, so the loop cannot turn on the
    // spot. The new phase then sets its first position in the same frame.
    while (again)
    {
        switch (m_cycle.phase)
        {
        case ANUP_WAIT: again = FrameWait(); break;
        case ANUP_CLOSE: again = FrameClose(); break;
        case ANUP_GENERATE: again = FrameGenerate(); break;
        case ANUP_OPEN: again = FrameOpen(); break;
        default: again = false; break;
        }
    }
    return true;
}

bool CAutoNuclear::FrameWait()
{
    // The slot and the exit are looked at only when the 2 s have run out, not every frame.
    if (m_cycle.progress < 1.0f)
        return false;
    CObject* uranium = SearchUranium();
    // Without ore, or with a vehicle at the exit, the wait starts over and the check comes again 2
    // s later. The vehicles are searched for only when there is ore.
    if (uranium == nullptr || SearchVehicle())
    {
        m_cycle.Next(ANUP_WAIT, 1.0f / WAIT_TIME);
        return false;
    }
    // From here on robots cannot take the ore; GetError also reads the lock as a sign that all is
    // well.
    uranium->SetLock(true);
    SetBusy(true);
    InitProgressTotal(LID_TIME + GENERATE_TIME + LID_TIME);
    UpdateInterface();
    TaskSound::Play(m_sound, SOUND_LID, m_object->GetPosition(0), 1.0f, 1.4f, false);
    m_cycle.Next(ANUP_CLOSE, 1.0f / LID_TIME);
    return true;
}

bool CAutoNuclear::FrameClose()
{
    if (m_cycle.progress < 1.0f)
    {
        // From 135 degrees down to 0: halfway the lid stands at 67.5. FrameOpen runs the same way
        // back.
        SetLid((1.0f - m_cycle.progress) * LID_OPEN);
        return false;
    }
    SetLid(0.0f);

    const Math::Matrix& world = *m_object->GetWorldMatrix(0);
    // The fraction is cut off: a density of 0.5 gives 5 puffs, and one below 0.1 gives none.
    const int puffs = static_cast<int>(m_engine->GetParticleDensity() * LID_STEAM);
    for (int i = 0; i < puffs; ++i)
    {
        // The place is given in the plant's frame, 27 ahead and up to 4 to either side, so the
        // steam turns with the building.
        const Math::Vector pos = Math::Transform(world, Math::Vector(27.0f, 0.0f, 8.0f * (Math::Rand() - 0.5f)));
        const float size = 1.0f + Math::Rand();
        m_particle->CreateParticle(pos, Math::Vector(), Math::Point(size, size), Gfx::PARTI_6, 1.0f, 0.0f, 1.0f);
    }

    const Math::Vector center = m_object->GetPosition(0);
    TaskSound::Play(m_sound, SOUND_THUD, center, 1.0f, 1.0f, false);
    // The hum rises in pitch for 29 s and fades in 2 more, 31 s in all. It ends 1 s into the
    // opening, which lasts 1.5 s, so FrameOpen can forget the channel at its end.
    m_soundChannel = TaskSound::PlayShaped(m_sound, SOUND_HUM, center, 1.0f, 0.1f,
                                           { { 1.0f, 1.0f, GENERATE_TIME - 1.0f }, { 0.0f, 1.0f, 2.0f } });
    m_cycle.Next(ANUP_GENERATE, 1.0f / GENERATE_TIME);
    return true;
}

bool CAutoNuclear::FrameGenerate()
{
    const Math::Vector center = m_object->GetPosition(0);
    if (m_cycle.progress < 1.0f)
    {
        // Each time, one cloud rises from 30 above the plant's centre and one spark leaves the
        // exit; both share m_lastParticle.
        if (m_lastParticle + m_engine->ParticleAdapt(0.1f) <= m_time)
        {
            m_lastParticle = m_time;
            const Math::Vector chimney = center + Math::Vector(6.0f * (Math::Rand() - 0.5f), 30.0f,
                                                               6.0f * (Math::Rand() - 0.5f));
            const float size = 8.0f + 8.0f * Math::Rand();
            m_particle->CreateParticle(chimney, Math::Vector(0.0f, 15.0f + 15.0f * Math::Rand(), 0.0f),
                                       Math::Point(size, size), Gfx::PARTI_6, 1.0f, 0.0f, 1.0f);
            const Math::Vector speed(20.0f * (Math::Rand() - 0.5f), 20.0f * (Math::Rand() - 0.5f),
                                     20.0f * (Math::Rand() - 0.5f));
            m_particle->CreateParticle(m_pos, speed, Math::Point(2.0f, 2.0f), Gfx::PARTI_5, 1.0f);
        }
        return false;
    }

    // The ore may have gone meanwhile (shot, or deleted by a program).
    if (CObject* uranium = SearchUranium())
    {
        // The slot is cleared before the ore is deleted, so that it does not point to a deleted
        // object.
        m_object->SetPower(nullptr);
        CObjectManager::GetInstancePointer()->DeleteObject(uranium);
    }
    // Has to follow the emptying of the slot, because the cell is plugged in only where the slot
    // is free. It is made even when the ore has gone.
    CreatePower();

    const int puffs = static_cast<int>(m_engine->GetParticleDensity() * EXIT_STEAM);
    for (int i = 0; i < puffs; ++i)
    {
        const Math::Vector pos = m_pos + Math::Vector(3.0f * (Math::Rand() - 0.5f), 3.0f * (Math::Rand() - 0.5f),
                                                      3.0f * (Math::Rand() - 0.5f));
        const float size = 2.0f + 2.0f * Math::Rand();
        m_particle->CreateParticle(pos, Math::Vector(), Math::Point(size, size), Gfx::PARTI_11,
                                   5.0f + 5.0f * Math::Rand());
    }
    TaskSound::Play(m_sound, SOUND_LID, center, 1.0f, 1.4f, false);
    m_cycle.Next(ANUP_OPEN, 1.0f / LID_TIME);
    return true;
}

bool CAutoNuclear::FrameOpen()
{
    if (m_cycle.progress < 1.0f)
    {
        SetLid(m_cycle.progress * LID_OPEN);
        return false;
    }
    SetLid(LID_OPEN);
    m_soundChannel = -1;  // its envelope has ended it
    SetBusy(false);
    UpdateInterface();
    m_main->DisplayError(INFO_NUCLEAR_CELL_DONE, m_object);
    m_cycle.Next(ANUP_WAIT, 1.0f / WAIT_TIME);
    // Unlike the other steps this one ends the loop, so the new wait is first looked at in the
    // next frame.
    return false;
}

Error CAutoNuclear::GetError()
{
    if (m_object->GetVirusMode())
        return ERR_OBJECT_VIRUS;
    CObject* slot = m_object->GetPower();
    if (slot == nullptr)
        return ERR_NUCLEAR_NO_URANIUM;
    // A locked object is the ore being converted, and a nuclear cell is the finished product
    // waiting to be fetched; neither is an error.
    if (slot->GetLock() || slot->GetType() == OBJECT_URANIUMORE || slot->GetType() == OBJECT_NUCLEARCELL)
        return ERR_OK;
    return ERR_NUCLEAR_ONLY_URANIUM;
}

bool CAutoNuclear::CreateInterface(bool select)
{
    CAuto::CreateInterface(select);
    // Without selection there is no picture to add, and the answer is true.
    return !select || AddPicture(ICON_NUCLEAR);
}

CObject* CAutoNuclear::SearchUranium()
{
    CObject* slot = m_object->GetPower();
    // Null stands both for an empty slot and for one that holds something else.
    return slot != nullptr && slot->GetType() == OBJECT_URANIUMORE ? slot : nullptr;
}

bool CAutoNuclear::SearchVehicle()
{
    return AutoSearch::SomethingNear(m_pos, FREE_REACH, AutoSearch::IsMover);
}

void CAutoNuclear::CreatePower()
{
    CObject* cell = CObjectManager::GetInstancePointer()->CreateObject(
        m_object->GetPosition(0), m_object->GetAngleY(0), OBJECT_NUCLEARCELL, 1.0f);
    // The ore is already gone at this point. The player gets a message, and the lid opens without
    // a cell.
    if (cell == nullptr)
    {
        m_main->DisplayError(ERR_TOO_MANY_OBJECTS, m_object);
        return;
    }
    // The carrier is set before the position, since the position of a carried object counts in its
    // carrier's frame.
    cell->SetTruck(m_object);
    cell->SetPosition(0, CELL_PLACE);
    // Something a robot put into the slot meanwhile keeps it; the cell is set down at the exit.
    if (m_object->GetPower() == nullptr)
    {
        m_object->SetPower(cell);
    }
    else
    {
        // The other way round: once the cell is released its position counts in the world, so the
        // same place is transformed by the plant's matrix. The cell does not move, it only changes
        // owner.
        cell->SetTruck(nullptr);
        cell->SetPosition(0, Math::Transform(*m_object->GetWorldMatrix(0), CELL_PLACE));
    }
}

bool CAutoNuclear::Write(std::string& line)
{
    // A waiting plant saves nothing; Read therefore knows only the three phases of the sequence.
    if (m_cycle.phase == ANUP_WAIT)
        return false;
    return WritePhaseFrame(line, m_cycle.phase, m_cycle.progress, m_cycle.speed);
}

bool CAutoNuclear::Read(const char* line)
{
    if (!ReadPhaseFrame(line,
                        { { ANUP_CLOSE, LID_TIME }, { ANUP_GENERATE, GENERATE_TIME }, { ANUP_OPEN, LID_TIME } },
                        ANUP_WAIT, m_cycle.phase, m_cycle.progress, m_cycle.speed))
        return false;
    // Back to 0, so that a time from before the load does not delay the first steam.
    m_lastParticle = 0.0f;
    return true;
}
