// The automation of the defence tower.
#include "object/auto/autotower.h"

#include "common/logger.h"
#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "level/robotmain.h"
#include "math/const.h"
#include "math/func.h"
#include "math/geometry.h"
#include "math/matrix.h"
#include "object/auto/autovirus.h"
#include "object/auto/autowalk.h"
#include "object/auto/autowindow.h"
#include "object/object.h"
#include "object/object_family.h"
#include "object/task/tasksound.h"
#include "level/sceneline.h"
#include "level/scenenames.h"
#include "sound/sound.h"

#include <cmath>
#include <limits>

namespace
{

// The phases run in a ring: wait, search, turn, fire, wait. In each one m_progress goes from 0 to
// 1 and m_speed is one over its length in seconds. The numbers are handed to WritePhaseFrame and
// GetPhase, so changing them changes what those give out.
enum Phase
{
    PHASE_NULL = 1,
    PHASE_WAIT = 2,
    PHASE_SEARCH = 3,
    PHASE_TURN = 4,
    PHASE_FIRE = 5,
};

//! What one shot costs a power cell (a nuclear cell of capacity 10 pays a tenth of it)
const float SHOT_ENERGY = 0.125f;
//! Aliens farther than this are left alone
const float RANGE = 200.0f;
//! The tower's picture in its window
const int ICON_TYPE = 107;
//! The muzzle above the building's position
const float MUZZLE_HEIGHT = 24.5f;
//! The warning lights on the roof, in the building's frame
const Math::Vector LIGHT_POINTS[CAutoTower::LIGHT_COUNT] = {
    Math::Vector(4.5f, 18.0f, 0.0f), Math::Vector(0.0f, 18.0f, 4.5f),
    Math::Vector(-4.5f, 18.0f, 0.0f), Math::Vector(0.0f, 18.0f, -4.5f),
};

//! The angle reduced to 0..2pi by truncated division, a negative remainder raised by 2pi
float Reduce(float angle)
{
    // The remainder keeps the sign of the angle: 7 gives 0.717, while -1 stays -1 and is raised to
    // 5.283.
    float reduced = std::fmod(angle, 2.0f * Math::PI);
    return reduced < 0.0f ? reduced + 2.0f * Math::PI : reduced;
}

} // namespace

CAutoTower::CAutoTower(CObject* object) : CAuto(object)
{
    // Out of service until Init or Read sets another phase: EventProcess then only refreshes the
    // window, and Write gives no line.
    m_phase = PHASE_NULL;
    m_progress = 0.0f;
    m_speed = 1.0f;
    m_time = 0.0f;
}

CAutoTower::~CAutoTower() = default;

void CAutoTower::DeleteObject(bool)
{
    DeleteLights();
}

void CAutoTower::Init()
{
    m_phase = PHASE_WAIT;
    m_progress = 0.0f;
    m_speed = 1.0f;
    m_time = 0.0f;
    m_timeVirus = 0.0f;
    m_lastParticle = 0.0f;
}

float CAutoTower::CellEnergy()
{
    CObject* cell = m_object->GetPower();
    return cell != nullptr ? cell->GetEnergy() : 0.0f;
}

bool CAutoTower::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause() || event.type != EVENT_FRAME)
        return true;

    m_timeVirus -= event.rTime;
    bool twitch = false;
    // The phase and its progress stand still while infected, and the cycle goes on from the same
    // point afterwards.
    if (AutoVirus::Infected(m_object, m_timeVirus, &twitch))
    {
        if (twitch)
        {
            // The turret's twitches add up, each by at most 0.5, whereas the gun gets a fresh
            // angle between 0 and 0.5 each time.
            m_object->SetAngleY(1, m_object->GetAngleY(1) + 0.5f * Math::Rand());
            m_object->SetAngleZ(2, 0.5f * Math::Rand());
        }
        return true;
    }

    UpdateInterface(event.rTime);
    if (m_phase == PHASE_NULL)
        return true;

    // The phases below are separate tests in the order of the cycle, not an else chain, so a phase
    // that ends hands over to the next within the same frame, with progress 0. Keep that order:
    // the shot depends on it.
    m_progress += event.rTime * m_speed;

    if (m_phase == PHASE_WAIT)
    {
        BlinkLights();
        // The cell's level is compared without regard to its capacity, so a cell of capacity 10
        // also needs 0.125 although a shot takes only 0.0125 from it.
        if (m_object->GetPower() != nullptr && CellEnergy() >= SHOT_ENERGY)
        {
            m_phase = PHASE_SEARCH;
            m_progress = 0.0f;
            m_speed = 1.0f / 3.0f;
        }
        else if (m_progress >= 1.0f)
        {
            // Starts the next second of blinking; the wait itself has no end without a charged
            // cell.
            m_progress = 0.0f;
            m_speed = 1.0f;
        }
    }

    if (m_phase == PHASE_SEARCH)
    {
        DeleteLights();
        if (m_progress < 1.0f)
        {
            // At 2 radians a second the three seconds of the scan turn the turret by about 6, just
            // short of a full turn, while the gun angle climbs toward 0 and stops there.
            m_object->SetAngleY(1, m_object->GetAngleY(1) - 2.0f * event.rTime);
            m_object->SetAngleZ(2, std::min(0.0f, m_object->GetAngleZ(2) + 0.5f * event.rTime));
        }
        else
        {
            CObject* target = SearchTarget();
            // Tested before the target, so a drained cell is reported even when no alien is in
            // reach.
            if (m_object->GetPower() == nullptr || CellEnergy() < SHOT_ENERGY)
            {
                // The cell ran low between the start of the scan and its end.
                m_main->DisplayError(ERR_TOWER_NO_ENERGY, m_object);
                m_phase = PHASE_WAIT;
                m_progress = 0.0f;
                m_speed = 1.0f;
            }
            else if (target == nullptr)
            {
                // With enough energy in the cell, the next frame leaves the wait at once and scans
                // again.
                m_phase = PHASE_WAIT;
                m_progress = 0.0f;
                m_speed = 1.0f;
            }
            else
            {
                Math::Vector pos = m_object->GetPosition(0);
                // The place is kept, not the object, which may be deleted while the turret turns.
                // The shot goes to where the alien stood at the end of the scan.
                m_targetPos = target->GetPosition(0);
                // Taking off the building's own angle turns the world direction into one relative
                // to the building. A direction of 1.0 and a building at 0.5 give 6.783, which is
                // 0.5 plus one whole turn.
                m_angleYgoal = Math::RotateAngle(m_targetPos.x - pos.x, pos.z - m_targetPos.z) + 2.0f * Math::PI -
                               m_object->GetAngleY(0);
                // Scans keep lowering the angle, by about 6 each. Without the reduction, the turn
                // after several fruitless scans would unwind all of them in one second.
                m_angleYstart = Reduce(m_object->GetAngleY(1));
                float dist = Math::DistanceProjected(pos, m_targetPos);
                // An alien level with the muzzle gives -pi/2. One 24.5 below it and 24.5 away adds
                // a quarter of pi downward, giving -3pi/4.
                m_angleZgoal = -Math::PI / 2.0f - Math::RotateAngle(dist, pos.y + MUZZLE_HEIGHT - m_targetPos.y);
                m_angleZstart = m_object->GetAngleZ(2);
                m_phase = PHASE_TURN;
                m_progress = 0.0f;
                m_speed = 1.0f;
            }
        }
    }

    if (m_phase == PHASE_TURN)
    {
        if (m_progress < 1.0f)
        {
            m_object->SetAngleY(1, m_angleYstart + (m_angleYgoal - m_angleYstart) * m_progress);
            m_object->SetAngleZ(2, m_angleZstart + (m_angleZgoal - m_angleZstart) * m_progress);
        }
        else
        {
            // A frame seldom ends exactly at progress 1, so the goals are set outright before the
            // shot.
            m_object->SetAngleY(1, m_angleYgoal);
            m_object->SetAngleZ(2, m_angleZgoal);
            CObject* cell = m_object->GetPower();
            // The cell may have been taken out during the turn. Capacity 1 pays 0.125, so a full
            // cell lasts eight shots; capacity 10 pays 0.0125.
            if (cell != nullptr)
                cell->SetEnergy(cell->GetEnergy() - SHOT_ENERGY / cell->GetCapacity());
            TaskSound::Play(m_sound, 23, m_object->GetPosition(0), 1.0f, 1.0f, false);
            m_phase = PHASE_FIRE;
            m_progress = 0.0f;
            m_speed = 1.0f / 1.5f;
        }
    }

    if (m_phase == PHASE_FIRE)
    {
        // Exactly 0 only in the frame in which the turn ended, since every later frame adds to the
        // progress first. This gives one ray a shot; were this block placed before the turn's, no
        // ray would be fired.
        if (m_progress == 0.0f)
        {
            // The ray is the shot: what it meets is the particle system's to harm.
            Math::Vector muzzle = m_object->GetPosition(0) + Math::Vector(0.0f, MUZZLE_HEIGHT, 0.0f);
            m_particle->CreateRay(muzzle, m_targetPos, Gfx::PARTI_43, Math::Point(5.0f, 5.0f), 1.5f);
        }
        if (m_progress >= 1.0f)
        {
            m_phase = PHASE_WAIT;
            m_progress = 0.0f;
            m_speed = 1.0f;
        }
    }
    return true;
}

CObject* CAutoTower::SearchTarget()
{
    Math::Vector pos = m_object->GetPosition(0);
    CObject* best = nullptr;
    float bestDist = 0.0f;
    AutoWalk::ForEach([&](CObject* object) {
        ObjectType type = object->GetType();
        if (type != OBJECT_ALIENQUEEN && !ObjectFamily::InRange(type, OBJECT_ALIENANT, OBJECT_ALIENWORM))
            return;
        if (!object->GetActif())
            return;
        Math::Vector center;
        float radius = 0.0f;
        // An alien without a crash sphere cannot be a target.
        if (!object->GetCrashSphere(0, center, radius))
            return;
        float dist = Math::Distance(center, pos);
        // A distance of exactly 200 still counts, measured to the sphere's centre without its
        // radius. Of two equally near aliens the first in registry order stays chosen.
        if (dist <= RANGE && (best == nullptr || dist < bestDist))
        {
            bestDist = dist;
            best = object;
        }
    });
    return best;
}

void CAutoTower::BlinkLights()
{
    Math::Matrix* matrix = m_object->GetWorldMatrix(0);
    for (int i = 0; i < LIGHT_COUNT; ++i)
    {
        float e = 0.125f * i + m_progress;
        // Takes e modulo 0.5, so at one progress unit a second each light is off for 0.2 s and on
        // for 0.3 s. At progress 0.1 light 0 has 0.1 and is off, light 1 has 0.225 and is on; the
        // step of 0.125 makes the pattern run around the roof.
        bool on = e - std::trunc(2.0f * e) * 0.5f >= 0.2f;
        if (!on)
        {
            if (m_lights[i] != -1)
                m_particle->DeleteParticle(m_lights[i]);
            m_lights[i] = -1;
        }
        else if (m_lights[i] == -1)
        {
            // Made once when the light comes on and kept by its number until it goes off; its
            // place is not updated in between.
            m_lights[i] = m_particle->CreateParticle(Math::Transform(*matrix, LIGHT_POINTS[i]), Math::Vector(),
                                                     Math::Point(2.0f, 2.0f), Gfx::PARTI_13, 1.0f);
        }
    }
}

void CAutoTower::DeleteLights()
{
    // The search phase calls this every frame, which costs nothing once all are -1.
    for (int& light : m_lights)
    {
        if (light != -1)
            m_particle->DeleteParticle(light);
        light = -1;
    }
}

void CAutoTower::UpdateInterface(float rTime)
{
    CAuto::UpdateInterface(rTime);
    AutoWindow::RefreshEnergy(m_object, m_time, m_lastUpdate, CellEnergy());
}

bool CAutoTower::CreateInterface(bool select)
{
    return AutoWindow::Build(this, select, [&](Ui::CWindow* window) {
        AutoWindow::EnergyGauge(window);
        AutoWindow::TypePicture(window, ICON_TYPE);
        AutoWindow::RangeButton(window);
    });
}

Error CAutoTower::GetError()
{
    if (m_object->GetVirusMode())
        return ERR_OBJECT_VIRUS;
    // Must come before the energy test, because CellEnergy gives 0 without a cell and the missing
    // cell would be reported as an empty one.
    if (m_object->GetPower() == nullptr)
        return ERR_TOWER_NO_CELL;
    if (CellEnergy() < SHOT_ENERGY)
        return ERR_TOWER_NO_ENERGY;
    return ERR_OK;
}

bool CAutoTower::Write(std::string& line)
{
    if (m_phase == PHASE_NULL)
        return false;
    WritePhaseFrame(line, m_phase, m_progress, m_speed);
    line += StrUtils::Format(" aTargetPos=%.9g;%.9g;%.9g", m_targetPos.x, m_targetPos.y, m_targetPos.z);
    // Despite their names, the "actual" fields hold the angles at which aiming began. Together
    // with the goals and the progress they are enough to resume a turn midway. Nine digits bring a
    // float back exactly.
    line += StrUtils::Format(" aAngleYactual=%.9g", m_angleYstart);
    line += StrUtils::Format(" aAngleZactual=%.9g", m_angleZstart);
    line += StrUtils::Format(" aAngleYfinal=%.9g", m_angleYgoal);
    line += StrUtils::Format(" aAngleZfinal=%.9g", m_angleZgoal);
    return true;
}

bool CAutoTower::Read(const char* line)
{
    // The seconds listed here match the speeds EventProcess gives the phases (3 for 1/3, 1.5 for
    // 1/1.5); change both together.
    if (!ReadPhaseFrame(line,
                        { { PHASE_WAIT, 1.0f }, { PHASE_SEARCH, 3.0f }, { PHASE_TURN, 1.0f }, { PHASE_FIRE, 1.5f } },
                        PHASE_NULL, m_phase, m_progress, m_speed))
        return false;
    // Lets the gauge refresh soon after loading, whatever the time was before.
    m_lastUpdate = 0.0f;
    const char* target = SearchOp(line, "aTargetPos");
    // A coordinate missing from the line becomes 0.
    m_targetPos = Math::Vector(GetFloat(target, 0, 0.0f), GetFloat(target, 1, 0.0f), GetFloat(target, 2, 0.0f));
    m_angleYstart = OpFiniteFloat(line, "aAngleYactual", 0.0f);
    m_angleZstart = OpFiniteFloat(line, "aAngleZactual", 0.0f);
    m_angleYgoal = OpFiniteFloat(line, "aAngleYfinal", 0.0f);
    m_angleZgoal = OpFiniteFloat(line, "aAngleZfinal", 0.0f);
    if (!std::isfinite(m_targetPos.x) || !std::isfinite(m_targetPos.y) || !std::isfinite(m_targetPos.z))
    {
        // A shot needs its target: the tower looks for one anew.
        GetLogger()->Error("Saved target of a defence tower is not a position; it scans again\n");
        m_targetPos = Math::Vector();
        m_phase = PHASE_WAIT;
        m_progress = 0.0f;
        m_speed = 1.0f;
    }
    return true;
}
