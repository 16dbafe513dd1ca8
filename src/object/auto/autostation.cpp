// The automation of the power station.
#include "object/auto/autostation.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "graphics/engine/terrain.h"
#include "math/func.h"
#include "math/matrix.h"
#include "object/auto/autovirus.h"
#include "object/auto/autowalk.h"
#include "object/auto/autowindow.h"
#include "object/object.h"
#include "object/object_family.h"
#include "object/task/tasksound.h"
#include "sound/sound.h"

#include <algorithm>

namespace
{

//! The subsoil code of energy
const int RESOURCE_ENERGY = 3;
//! The store fills from the subsoil in 100 s
const float SUBSOIL_RATE = 0.01f;
//! No cell takes more than this a second
const float CHARGE_RATE = 0.2f;
//! A unit given costs the store a quarter unit
const float STORE_COST = 0.25f;
//! What stands this near the station is served
const float CUSTOMER_DISTANCE = 5.0f;
//! The station's picture in its window
const int ICON_TYPE = 104;
//! The point of the station where the sparks fly, in its frame
const Math::Vector SPARK_POINT(-15.0f, 7.0f, 0.0f);

// Narrower than AutoSearch::IsMover: aliens are left out, and OBJECT_SUBBER and OBJECT_SCRIBBLER
// are named one by one instead of as a range, so a type lying between them gets no charge.
bool IsCustomer(ObjectType type)
{
    using ObjectFamily::InRange;
    return ObjectFamily::IsToolRobot(type) || InRange(type, OBJECT_THUMPER, OBJECT_SHIELDER) ||
           type == OBJECT_SUBBER || type == OBJECT_SCRIBBLER || type == OBJECT_ME;
}

} // namespace

CAutoStation::CAutoStation(CObject* object) : CAuto(object)
{
    // Called from a constructor, this runs CAutoStation::Init even for an object of a derived
    // class.
    Init();
}

CAutoStation::~CAutoStation() = default;

void CAutoStation::DeleteObject(bool)
{
    StopSound();
}

void CAutoStation::Init()
{
    m_time = 0.0f;
    m_timeVirus = 0.0f;
    m_lastUpdate = 0.0f;
    m_lastParticle = 0.0f;
    // -1 marks "not infected", so the first infected frame draws a gauge value at once, even when
    // the timer has not run out.
    m_virusLevel = -1.0f;
    CAuto::Init();
}

void CAutoStation::StopSound()
{
    // May be called again and again: once the channel is -1 nothing is left to stop.
    if (m_channel != -1 && m_sound != nullptr)
        m_sound->Stop(m_channel);
    m_channel = -1;
}

bool CAutoStation::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause() || event.type != EVENT_FRAME)
        return true;

    // Counts down in healthy frames too and may go far below zero; AutoVirus::Infected only asks
    // whether it is still positive.
    m_timeVirus -= event.rTime;

    bool twitch = false;
    // Infected frames leave before the store is touched: no energy comes from the subsoil and no
    // cell is charged.
    if (AutoVirus::Infected(m_object, m_timeVirus, &twitch))
    {
        // The gauge shows nonsense; the store itself, which is saved, keeps its energy.
        if (twitch || m_virusLevel < 0.0f)
        {
            m_virusLevel = Math::Rand();
            // RefreshEnergy waits while the time is below last + 0.1; with -1 that bound is -0.9,
            // which a time counted from 0 has already passed.
            m_lastUpdate = -1.0f;  // the jump shows at once
            UpdateInterface(event.rTime);
        }
        return true;
    }
    m_virusLevel = -1.0f;

    UpdateInterface(event.rTime);

    // The frame works on a copy that may rise a little above 1; it is limited and written back at
    // the very end, after the cells have drawn on it.
    float store = m_object->GetEnergy();
    if (m_terrain != nullptr && m_terrain->GetResource(m_object->GetPosition(0)) == RESOURCE_ENERGY)
        store += SUBSOIL_RATE * event.rTime;

    bool given = false;
    CObject* customer = store > 0.0f ? SearchCustomer() : nullptr;
    if (customer != nullptr)
    {
        // The lowest level among the cells charged here. It stays 1 when there is no suitable cell
        // or all are full, and that silences the sound below.
        float level = 1.0f;
        float before = store;
        CObject* cell = customer->GetPower();
        // The plugged cell must have capacity 1, so a nuclear cell of capacity 10 is passed over.
        if (cell != nullptr && cell->GetCapacity() == 1.0f)
            level = std::min(1.0f, Charge(cell, event.rTime, store));
        // Served second, from what the first cell left in the store, but with a full CHARGE_RATE
        // of its own.
        CObject* carried = customer->GetFret();
        if (carried != nullptr && carried->GetType() == OBJECT_POWERCELL)
            level = std::min(level, Charge(carried, event.rTime, store));
        given = store < before;

        if (level < 1.0f)
        {
            // The pitch rises as the cells fill.
            if (m_channel == -1)
                m_channel = TaskSound::Play(m_sound, 17, m_object->GetPosition(0), 0.3f, 1.0f + 3.0f * level, true);
            // A level of 0 plays at 1, 0.5 at 2.5, and close to full at nearly 4.
            if (m_channel != -1 && m_sound != nullptr)
                m_sound->Frequency(m_channel, 1.0f + 3.0f * level);
        }
        else
        {
            StopSound();
        }
    }
    else
    {
        StopSound();
    }

    // Sparks need energy that really flowed in this frame; a customer with full cells gets none.
    if (given && m_lastParticle + m_engine->ParticleAdapt(0.05f) <= m_time)
    {
        m_lastParticle = m_time;
        Math::Vector point = Math::Transform(*m_object->GetWorldMatrix(0), SPARK_POINT);

        Math::Vector pos = point + Math::Vector(0.0f, 4.0f * (Math::Rand() - 0.5f), 0.0f);
        Math::Vector speed(20.0f * (Math::Rand() - 0.5f), 20.0f * (Math::Rand() - 0.5f), 20.0f * (Math::Rand() - 0.5f));
        m_particle->CreateParticle(pos, speed, Math::Point(1.5f, 1.5f), Gfx::PARTI_5, 1.0f, 0.0f, 0.0f);

        pos = point + Math::Vector(3.0f * (Math::Rand() - 0.5f), 1.0f, 3.0f * (Math::Rand() - 0.5f));
        speed = Math::Vector(0.0f, 2.5f + 5.0f * Math::Rand(), 0.0f);
        float side = 0.6f + Math::Rand();
        m_particle->CreateParticle(pos, speed, Math::Point(side, side), Gfx::PARTI_32, 3.0f, 0.0f, 1.0f);
    }

    // Subsoil energy beyond a full store is lost here.
    m_object->SetEnergy(std::max(0.0f, std::min(1.0f, store)));
    return true;
}

float CAutoStation::Charge(CObject* cell, float rTime, float& store)
{
    float energy = cell->GetEnergy();
    // With rTime 0.05 the rate allows 0.01. A store of 0.001 can pay for 0.004, so the cell gets
    // 0.004 and the store ends at 0; if the cell lacks only 0.002, it gets that and the store pays
    // 0.0005.
    float amount = std::min(std::min(CHARGE_RATE * rTime, store / STORE_COST), 1.0f - energy);
    // A cell holding more than 1 would make the amount negative and pour energy back into the
    // store.
    amount = std::max(amount, 0.0f);
    cell->SetEnergy(energy + amount);
    store -= amount * STORE_COST;
    return cell->GetEnergy();
}

CObject* CAutoStation::SearchCustomer()
{
    Math::Vector pos = m_object->GetPosition(0);
    // With several customers in reach the first in registry order is served, not the nearest.
    return AutoSearch::FindObject([&pos](CObject* object) {
        return IsCustomer(object->GetType()) && Math::Distance(object->GetPosition(0), pos) <= CUSTOMER_DISTANCE;
    });
}

void CAutoStation::UpdateInterface(float rTime)
{
    CAuto::UpdateInterface(rTime);
    // During a healthy frame this runs before SetEnergy, so the gauge shows the store as the
    // previous frame left it.
    AutoWindow::RefreshEnergy(m_object, m_time, m_lastUpdate,
                              m_virusLevel >= 0.0f ? m_virusLevel : m_object->GetEnergy());
}

bool CAutoStation::CreateInterface(bool select)
{
    return AutoWindow::Build(this, select, [&](Ui::CWindow* window) {
        AutoWindow::EnergyGauge(window);
        AutoWindow::TypePicture(window, ICON_TYPE);
    });
}

Error CAutoStation::GetError()
{
    if (m_object->GetVirusMode())
        return ERR_OBJECT_VIRUS;
    // Asks about the ground, not the store: a station off the energy subsoil reports this even
    // while it still has energy to give.
    if (m_terrain == nullptr || m_terrain->GetResource(m_object->GetPosition(0)) != RESOURCE_ENERGY)
        return ERR_STATION_NO_ENERGY;
    return ERR_OK;
}
