// The lightning conductor's automation.
#include "object/auto/autopara.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "math/func.h"
#include "object/auto/autovirus.h"
#include "object/auto/autowalk.h"
#include "object/auto/autowindow.h"
#include "object/object.h"
#include "level/sceneline.h"
#include "level/scenenames.h"

#include <algorithm>

namespace
{

// Runs a lightning conductor that turns a storm's strike into charge for the power cells around
// it. StartLightning begins the strike from outside; from there EventProcess moves the cycle on by
// itself: two seconds of falling sparks, two seconds in which ChargeObject fills the cells, then
// waiting again. The phases share m_progress, which grows by m_speed per second and ends a timed
// phase at 1, so a change of phase sets phase, progress and speed together. Write and Read carry
// these three values through a saved line.
enum Phase
{
    PHASE_WAIT = 1,
    PHASE_STRIKE = 2,
    PHASE_CHARGE = 3,
};

//! The cells this near the conductor are charged
const float CHARGE_RADIUS = 20.0f;
//! Over the two seconds of charging a cell gains a full charge
const float CHARGE_RATE = 0.5f;
//! The conductor's picture in its window
const int ICON_TYPE = 113;
//! Sparks of the bolt in one emission
const int BOLT_SPARKS = 10;

//! A cell that takes the conductor's charge; nuclear cells never do
bool IsChargeable(CObject* cell)
{
    return cell != nullptr && cell->GetType() == OBJECT_POWERCELL;
}

void Charge(CObject* cell, float rTime)
{
    // A frame of 0.02 s adds 0.01; a cell at 0.995 stops at 1.0 instead of going over.
    cell->SetEnergy(std::min(1.0f, cell->GetEnergy() + CHARGE_RATE * rTime));
}

} // namespace

CAutoPara::CAutoPara(CObject* object) : CAuto(object)
{
    Init();
}

CAutoPara::~CAutoPara() = default;

void CAutoPara::DeleteObject(bool)
{
}

void CAutoPara::Init()
{
    m_time = 0.0f;
    m_timeVirus = 0.0f;
    m_lastParticle = 0.0f;
    m_phase = PHASE_WAIT;
    m_progress = 0.0f;
    m_speed = 1.0f;
    CAuto::Init();
}

void CAutoPara::StartLightning()
{
    // A strike during the charging breaks it off, and the cells gain nothing more until the new
    // bolt has run its 2 s.
    m_phase = PHASE_STRIKE;
    m_progress = 0.0f;
    m_speed = 0.5f;
}

bool CAutoPara::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause() || event.type != EVENT_FRAME)
        return true;

    m_progress += event.rTime * m_speed;
    m_timeVirus -= event.rTime;

    // The progress keeps running: a phase whose time passed ends at the first frame after.
    if (AutoVirus::Infected(m_object, m_timeVirus))
        return true;

    EventProgress(event.rTime);
    Math::Vector pos = m_object->GetPosition(0);

    if (m_phase == PHASE_STRIKE)
    {
        if (m_lastParticle + m_engine->ParticleAdapt(0.05f) <= m_time)
        {
            m_lastParticle = m_time;
            for (int i = 0; i < BOLT_SPARKS; ++i)
            {
                // The bolt comes down as it widens: sparks start 50 above the conductor's position
                // at progress 0, and 25 above it, up to 10 to each side, at progress 0.5.
                Math::Vector spark =
                    pos + Math::Vector(40.0f * (Math::Rand() - 0.5f) * m_progress, 50.0f - 50.0f * m_progress,
                                       40.0f * (Math::Rand() - 0.5f) * m_progress);
                Math::Vector speed(20.0f * (Math::Rand() - 0.5f), 5.0f + 5.0f * Math::Rand(),
                                   20.0f * (Math::Rand() - 0.5f));
                m_particle->CreateParticle(spark, speed, Math::Point(2.0f, 2.0f), Gfx::PARTI_5, 1.0f, 20.0f, 0.5f);
            }
        }
        if (m_progress >= 1.0f)
        {
            m_phase = PHASE_CHARGE;
            m_progress = 0.0f;
            m_speed = 0.5f;
        }
    }

    // Not an else branch: the frame that ends the strike already gives the first charge.
    if (m_phase == PHASE_CHARGE)
    {
        if (m_lastParticle + m_engine->ParticleAdapt(0.05f) <= m_time)
        {
            m_lastParticle = m_time;
            for (int i = 0; i < 2; ++i)
            {
                Math::Vector speed(10.0f * (Math::Rand() - 0.5f), -30.0f * Math::Rand(), 10.0f * (Math::Rand() - 0.5f));
                m_particle->CreateParticle(pos + Math::Vector(0.0f, 16.0f, 0.0f), speed, Math::Point(1.0f, 1.0f),
                                           Gfx::PARTI_5, 1.0f, 0.0f, 0.0f);
            }
        }
        ChargeObject(event.rTime);
        if (m_progress >= 1.0f)
        {
            m_phase = PHASE_WAIT;
            m_progress = 0.0f;
            m_speed = 1.0f;
        }
    }
    return true;
}

void CAutoPara::ChargeObject(float rTime)
{
    Math::Vector pos = m_object->GetPosition(0);
    AutoWalk::ForEach([&](CObject* object) {
        if (Math::Distance(object->GetPosition(0), pos) > CHARGE_RADIUS)
            return;
        // A cell with a carrier is left out here, since the carrier's own visit charges it below;
        // doing both would charge it twice in one frame.
        if (object->GetType() == OBJECT_POWERCELL && object->GetTruck() == nullptr)
            Charge(object, rTime);
        if (IsChargeable(object->GetPower()))
            Charge(object->GetPower(), rTime);
        if (IsChargeable(object->GetFret()))
            Charge(object->GetFret(), rTime);
    });
}

bool CAutoPara::CreateInterface(bool select)
{
    return AutoWindow::Build(this, select, [&](Ui::CWindow* window) {
        AutoWindow::TypePicture(window, ICON_TYPE);
        AutoWindow::RangeButton(window);
    });
}

Error CAutoPara::GetError()
{
    return m_object->GetVirusMode() ? ERR_OBJECT_VIRUS : ERR_OK;
}

bool CAutoPara::Write(std::string& line)
{
    // Waiting is the state Init sets, so it needs no saved values.
    if (m_phase == PHASE_WAIT)
        return false;
    return WritePhaseFrame(line, m_phase, m_progress, m_speed);
}

bool CAutoPara::Read(const char* line)
{
    // The number beside each phase is its length in seconds, the inverse of the speed set in
    // EventProcess: 2 s for a speed of 0.5. The two have to change together.
    if (!ReadPhaseFrame(line, { { PHASE_WAIT, 1.0f }, { PHASE_STRIKE, 2.0f }, { PHASE_CHARGE, 2.0f } }, PHASE_WAIT,
                        m_phase, m_progress, m_speed))
        return false;
    m_lastParticle = 0.0f;
    return true;
}
