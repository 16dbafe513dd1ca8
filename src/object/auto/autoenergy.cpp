// The automation of the power plant that makes power cells.
#include "object/auto/autoenergy.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "level/robotmain.h"
#include "math/const.h"
#include "math/func.h"
#include "object/auto/autosearch.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "object/task/tasksound.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace
{

//! The subsoil's code of an energy deposit
const int ENERGY_DEPOSIT = 3;
//! What the deposit gives a second: a full charge in 100 s
const float DEPOSIT_CHARGE = 0.01f;
//! What a cell costs and what scrap gives, and the least energy that makes sparks
const float CELL_COST = 0.4f;
// Spread over the whole melting, so a deposit's own charge comes on top: 12 s at 0.01 add 0.12,
// and the run brings 0.37 altogether.
const float SCRAP_GAIN = 0.25f;
const float SPARK_ENERGY = 0.01f;

//! The phases' durations, seconds
const float WAIT_TIME = 2.0f;
// Sets the speed of the making phase, the life of the glow, the progress shown and the rate at
// which energy is spent or gained. Changing it alters the pace but leaves the total cost of a cell
// at 0.4.
const float CREATE_TIME = 12.0f;
const float SMOKE_TIME = 5.0f;
//! The sparks last r / (1 + r) s; r is drawn from 0.01 up, since at 0 they would last no
//! time at all and the progress of a frame without time would be NaN
const float BLITZ_LEAST_R = 0.01f;
//! The longest the sparks last, for a saved speed that cannot be used
const float BLITZ_LONGEST = 0.5f;

//! Nothing listed by AutoSearch::IsMover may stand this close while scrap would melt
const float FREE_REACH = 10.0f;
//! The cell being made stands this far above the plant's origin
const float CELL_HEIGHT = 3.0f;
//! The gauges refresh at most every tenth of a second
const float GAUGE_REFRESH = 0.1f;

//! The hiss of a cell being made
const Sound SOUND_MAKING = static_cast<Sound>(11);

//! The plant's picture in its window
const int ICON_POWERPLANT = 108;

// FrameWait, SearchMetal and GetError share this test, so what the plant melts and what it accepts
// in its slot without an error stay the same.
bool IsScrap(ObjectType type)
{
    return type == OBJECT_SCRAP1 || type == OBJECT_SCRAP2 || type == OBJECT_SCRAP3;
}

} // namespace

CAutoEnergy::CAutoEnergy(CObject* object) : CAuto(object)
{
    Init();
    m_partiSphere = -1;
}

CAutoEnergy::~CAutoEnergy() = default;

// When only the plant goes, the raw material in its slot and the unfinished cell go with it. A
// finished cell is neither: SearchMetal does not count it as raw material and SearchPower wants a
// locked one, so it is not deleted here.
void CAutoEnergy::DeleteObject(bool all)
{
    m_particle->DeleteParticle(m_partiSphere);
    m_partiSphere = -1;
    if (!all)
    {
        if (CObject* metal = SearchMetal())
        {
            // The slot is emptied before the material is deleted, so the plant does not keep a
            // pointer to a dead object.
            m_object->SetPower(nullptr);
            CObjectManager::GetInstancePointer()->DeleteObject(metal);
        }
        if (CObject* cell = SearchPower())
            CObjectManager::GetInstancePointer()->DeleteObject(cell);
    }
}

void CAutoEnergy::Init()
{
    m_cycle.Next(AENP_WAIT, 1.0f / WAIT_TIME);
    // The clock and the times compared with it go back to 0 together. An old time left behind
    // would hold back gauges and particles until the new clock had caught up.
    m_time = 0.0f;
    m_timeVirus = 0.0f;
    m_lastGaugeTime = 0.0f;
    m_lastParticle = 0.0f;
    CAuto::Init();
}

// Without a terrain the answer is no, so the plant simply does not charge.
bool CAutoEnergy::OnDeposit()
{
    return m_terrain != nullptr && m_terrain->GetResource(m_object->GetPosition(0)) == ENERGY_DEPOSIT;
}

bool CAutoEnergy::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause() || event.type != EVENT_FRAME)
        return true;

    bool twitch = false;
    if (InfectedFrame(event.rTime, m_cycle, m_timeVirus, twitch))
    {
        // It only sparks: it neither charges nor works.
        if (twitch && m_lastParticle + m_engine->ParticleAdapt(0.05f) <= m_time)
        {
            m_lastParticle = m_time;
            FallingSpark(10.0f);
        }
        return true;
    }

    UpdateInterface(event.rTime);
    EventProgress(event.rTime);

    // The phases work on this copy, which is clamped and stored once after the switch. A phase
    // must change the energy through its parameter, since a value set directly on the plant would
    // be overwritten at the end of the frame.
    float energy = m_object->GetEnergy();
    if (OnDeposit())
        energy += DEPOSIT_CHARGE * event.rTime;

    // The switch runs once a frame, so a phase that ends only sets up the next one, whose work
    // begins with the following frame.
    switch (m_cycle.phase)
    {
    case AENP_WAIT: FrameWait(energy); break;
    case AENP_BLITZ:
        if (m_cycle.progress < 1.0f)
        {
            if (energy > SPARK_ENERGY && m_lastParticle + m_engine->ParticleAdapt(0.05f) <= m_time)
            {
                m_lastParticle = m_time;
                FallingSpark(1.0f);
            }
            break;
        }
        m_cycle.Next(AENP_WAIT, 1.0f / WAIT_TIME);
        break;
    case AENP_CREATE: FrameCreate(event.rTime, energy); break;
    case AENP_SMOKE:
        if (m_cycle.progress < 1.0f)
        {
            if (m_lastParticle + m_engine->ParticleAdapt(0.05f) <= m_time)
            {
                m_lastParticle = m_time;
                const Math::Vector pos =
                    m_object->GetPosition(0) +
                    Math::Vector(3.0f * (Math::Rand() - 0.5f), 17.0f, 3.0f * (Math::Rand() - 0.5f));
                const float size = 1.0f + 1.5f * Math::Rand();
                m_particle->CreateParticle(pos, Math::Vector(0.0f, 6.0f + 6.0f * Math::Rand(), 0.0f),
                                           Math::Point(size, size), Gfx::PARTI_28, 4.0f, 0.0f, 1.0f);
            }
            break;
        }
        m_cycle.Next(AENP_WAIT, 1.0f / WAIT_TIME);
        break;
    default: break;
    }

    // Whatever exceeds a full charge is lost: scrap melted at 0.9 brings the plant to 1, not to
    // 1.15.
    m_object->SetEnergy(std::min(std::max(energy, 0.0f), 1.0f));
    return true;
}

// Decides only when the 2 s wait is over: start a run, shower sparks, or wait again. The energy is
// just read here; it is spent or gained in FrameCreate.
void CAutoEnergy::FrameWait(float& energy)
{
    if (m_cycle.progress < 1.0f)
        return;

    CObject* metal = SearchMetal();
    const bool titanium = metal != nullptr && metal->GetType() == OBJECT_TITANIUM;
    const bool scrap = metal != nullptr && IsScrap(metal->GetType());
    // Titanium needs more than 0.4 of energy but no free space, so a robot may stay beside the
    // plant. Scrap needs no energy, but nobody may stand near; the neighbourhood is searched only
    // in that case.
    if ((titanium && energy > CELL_COST) || (scrap && !SearchVehicle()))
    {
        if (titanium)
        {
            metal->SetLock(true);
            CreatePower();
        }
        SetBusy(true);
        InitProgressTotal(CREATE_TIME);
        UpdateInterface();
        // The glow is given the length of the phase as its duration. Its number is kept so that
        // DeleteObject can remove it when the plant goes earlier.
        m_partiSphere = m_particle->CreateParticle(m_object->GetPosition(0) + Math::Vector(0.0f, 4.0f, 0.0f),
                                                   Math::Vector(), Math::Point(3.0f, 3.0f), Gfx::PARTI_57,
                                                   CREATE_TIME);
        m_cycle.Next(AENP_CREATE, 1.0f / CREATE_TIME);
        return;
    }

    // About one wait in three ends in sparks, provided there is some energy to show.
    if (std::rand() % 3 == 0 && energy > SPARK_ENERGY)
    {
        const float r = BLITZ_LEAST_R + (1.0f - BLITZ_LEAST_R) * Math::Rand();
        // The speed is the inverse of the duration r / (1 + r): r = 1 gives speed 2 and 0.5 s, r =
        // 0.5 gives speed 3 and a third of a second, and the least r of 0.01 gives speed 101 and
        // about 0.01 s.
        m_cycle.Next(AENP_BLITZ, 1.0f + 1.0f / r);
    }
    else
    {
        m_cycle.Next(AENP_WAIT, 1.0f / WAIT_TIME);
    }
}

// Runs each frame of the making, for titanium and scrap alike. The objects are looked up again
// every time instead of being remembered, so one that has disappeared is just passed over.
void CAutoEnergy::FrameCreate(float rTime, float& energy)
{
    if (m_cycle.progress < 1.0f)
    {
        // The raw material may have gone meanwhile: scrap is never locked, and anything can be
        // shot or deleted by a program.
        if (CObject* metal = SearchMetal())
        {
            // The frame's share of the total, so the frame rate does not matter. On a deposit the
            // plant charges meanwhile: starting at 0.5, it ends a cell near 0.5 + 0.12 - 0.4 =
            // 0.22.
            if (metal->GetType() == OBJECT_TITANIUM)
                energy -= CELL_COST * rTime / CREATE_TIME;
            else
                energy += SCRAP_GAIN * rTime / CREATE_TIME;
            // The material shrinks as the cell grows: at a progress of 0.25 it has 0.75 of its
            // size and the cell 0.25. When scrap melts, no cell is created to grow.
            metal->SetZoom(0, 1.0f - m_cycle.progress);
        }
        if (CObject* cell = SearchPower())
            cell->SetZoom(0, m_cycle.progress);

        // One timer paces the flash, the track, the falling spark and the sound together.
        if (m_lastParticle + m_engine->ParticleAdapt(0.1f) <= m_time)
        {
            m_lastParticle = m_time;
            const Math::Vector center = m_object->GetPosition(0);

            const float angle = Math::Rand() * 2.0f * Math::PI;
            const Math::Vector flash(center.x + 2.0f * std::cos(angle), center.y + 2.5f + 3.0f * Math::Rand(),
                                     center.z + 2.0f * std::sin(angle));
            const float flashSize = 1.0f + 2.0f * Math::Rand();
            m_particle->CreateParticle(flash, Math::Vector(), Math::Point(flashSize, flashSize), Gfx::PARTI_4, 1.0f);

            const Math::Vector speed(30.0f * (Math::Rand() - 0.5f), 10.0f + 20.0f * Math::Rand(),
                                     30.0f * (Math::Rand() - 0.5f));
            const float sparkSize = 0.4f + 0.4f * Math::Rand();
            m_particle->CreateTrack(center + Math::Vector(0.0f, CELL_HEIGHT, 0.0f), speed,
                                    Math::Point(sparkSize, sparkSize), Gfx::PARTI_69, 2.0f, 50.0f, 1.2f, 1.2f);

            const Math::Vector drop(1.5f * (Math::Rand() - 0.5f), -6.0f, 1.5f * (Math::Rand() - 0.5f));
            const float dropSize = 1.0f + Math::Rand();
            m_particle->CreateParticle(center + Math::Vector(0.0f, 10.0f, 0.0f), drop, Math::Point(dropSize, dropSize),
                                       Gfx::PARTI_10, 1.0f);

            TaskSound::Play(m_sound, SOUND_MAKING, center, 1.0f, 1.0f + 1.5f * Math::Rand(), false);
        }
        return;
    }

    if (CObject* metal = SearchMetal())
    {
        // The material must leave the slot before the cell is handled below, because the cell is
        // only put into an empty slot.
        m_object->SetPower(nullptr);
        CObjectManager::GetInstancePointer()->DeleteObject(metal);
    }
    if (CObject* cell = SearchPower())
    {
        cell->SetZoom(0, 1.0f);
        // From here on the cell counts as finished: SearchPower no longer finds it, so neither a
        // later run nor DeleteObject takes it for one in the making.
        cell->SetLock(false);
        // Something a robot put into the slot meanwhile keeps it; the cell is left standing.
        if (m_object->GetPower() == nullptr)
        {
            cell->SetTruck(m_object);
            // Once the plant carries the cell, its position is relative to the plant. This is the
            // same spot CreatePower gave it in the world, so it does not jump.
            cell->SetPosition(0, Math::Vector(0.0f, CELL_HEIGHT, 0.0f));
            m_object->SetPower(cell);
        }
        m_main->DisplayError(INFO_POWER_CELL_DONE, m_object);
    }
    SetBusy(false);
    UpdateInterface();
    m_cycle.Next(AENP_SMOKE, 1.0f / SMOKE_TIME);
}

void CAutoEnergy::FallingSpark(float spread)
{
    const Math::Vector pos = m_object->GetPosition(0) + Math::Vector(0.0f, 10.0f, 0.0f);
    const Math::Vector speed(spread * (Math::Rand() - 0.5f), -7.0f, spread * (Math::Rand() - 0.5f));
    const float size = 0.5f + 0.5f * Math::Rand();
    m_particle->CreateParticle(pos, speed, Math::Point(size, size), Gfx::PARTI_10, 1.0f);
}

// The first reason that applies is the one reported: a plant on a deposit with 0.2 of energy and
// an empty slot complains of low energy, not of missing titanium. While a run or the cooling is
// under way only a virus is reported.
Error CAutoEnergy::GetError()
{
    if (m_object->GetVirusMode())
        return ERR_OBJECT_VIRUS;
    if (m_cycle.phase != AENP_WAIT && m_cycle.phase != AENP_BLITZ)
        return ERR_OK;
    if (!OnDeposit())
        return ERR_CELLFACTORY_NO_SUBSOIL_ENERGY;
    if (m_object->GetEnergy() < CELL_COST)
        return ERR_CELLFACTORY_LOW_ENERGY;
    CObject* slot = m_object->GetPower();
    if (slot == nullptr)
        return ERR_CELLFACTORY_NO_TITANIUM;
    const ObjectType type = slot->GetType();
    // A power cell is no error, since a finished one waits in the slot until it is taken.
    if (type != OBJECT_TITANIUM && type != OBJECT_POWERCELL && !IsScrap(type))
        return ERR_CELLFACTORY_ONLY_TITANIUM;
    return ERR_OK;
}

// A finished cell still in the slot gives null too, so no new run begins until it has been
// removed.
CObject* CAutoEnergy::SearchMetal()
{
    CObject* slot = m_object->GetPower();
    if (slot == nullptr)
        return nullptr;
    const ObjectType type = slot->GetType();
    return type == OBJECT_TITANIUM || IsScrap(type) ? slot : nullptr;
}

bool CAutoEnergy::SearchVehicle()
{
    return AutoSearch::SomethingNear(m_object->GetPosition(0), FREE_REACH, AutoSearch::IsMover);
}

void CAutoEnergy::CreatePower()
{
    CObject* cell = CObjectManager::GetInstancePointer()->CreateObject(m_object->GetPosition(0),
                                                                       m_object->GetAngleY(0), OBJECT_POWERCELL, 1.0f);
    if (cell == nullptr)
    {
        m_main->DisplayError(ERR_TOO_MANY_OBJECTS, m_object);
        return;
    }
    // The lock marks the cell as unfinished; SearchPower recognizes it by that.
    cell->SetLock(true);
    Math::Vector pos = cell->GetPosition(0);
    // Only the height may change: SearchPower compares x and z exactly with those of the plant.
    pos.y += CELL_HEIGHT;
    cell->SetPosition(0, pos);
}

// The plant keeps no pointer to the cell but finds it by type, lock, place and having no carrier.
// The height is left out of the comparison because the cell stands above the plant's origin.
CObject* CAutoEnergy::SearchPower()
{
    const Math::Vector center = m_object->GetPosition(0);
    return AutoSearch::FindObject([&](CObject* object) {
        if (object->GetType() != OBJECT_POWERCELL || !object->GetLock() || object->GetTruck() != nullptr)
            return false;
        const Math::Vector pos = object->GetPosition(0);
        return pos.x == center.x && pos.z == center.z;
    });
}

void CAutoEnergy::UpdateInterface(float rTime)
{
    CAuto::UpdateInterface(rTime);
    // The base's gauges above are refreshed on every call; only the energy gauge is held back.
    // After a refresh at 4.0 s the next comes at 4.1 s or later.
    if (m_time < m_lastGaugeTime + GAUGE_REFRESH)
        return;
    m_lastGaugeTime = m_time;
    if (m_object->GetSelect())
        SetGaugeLevel(EVENT_OBJECT_GENERGY, m_object->GetEnergy());
}

bool CAutoEnergy::CreateInterface(bool select)
{
    CAuto::CreateInterface(select);
    if (!select)
        return true;
    AddEnergyGauge();
    return AddPicture(ICON_POWERPLANT);
}

bool CAutoEnergy::Write(std::string& line)
{
    // A waiting plant has nothing worth saving, and false says so.
    if (m_cycle.phase == AENP_WAIT)
        return false;
    return WritePhaseFrame(line, m_cycle.phase, m_cycle.progress, m_cycle.speed);
}

bool CAutoEnergy::Read(const char* line)
{
    // Each phase that can be saved is listed with its duration; waiting is the phase to fall back
    // on. On failure the timers below stay as they are.
    if (!ReadPhaseFrame(line,
                        { { AENP_BLITZ, BLITZ_LONGEST }, { AENP_CREATE, CREATE_TIME }, { AENP_SMOKE, SMOKE_TIME } },
                        AENP_WAIT, m_cycle.phase, m_cycle.progress, m_cycle.speed))
        return false;
    // Zero lies behind the running clock, so neither gauge nor particles are held back by a time
    // from before the loading.
    m_lastGaugeTime = 0.0f;
    m_lastParticle = 0.0f;
    return true;
}
