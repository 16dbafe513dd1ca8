// The automation of the radar station.
#include "object/auto/autoradar.h"

#include "graphics/engine/engine.h"
#include "math/const.h"
#include "math/func.h"
#include "math/geometry.h"
#include "object/auto/autovirus.h"
#include "object/auto/autowalk.h"
#include "object/auto/autowindow.h"
#include "object/object.h"
#include "object/object_family.h"
#include "object/task/tasksound.h"
#include "sound/sound.h"

#include <algorithm>
#include <cmath>

namespace
{

// Sweeps a radar turret round, counts the active aliens, points at the nearest and shows their
// number in a gauge. EventProcess goes from searching to turning to pointing and back, each phase
// timed by m_progress and m_speed; SearchEnemy supplies the target and the count at the end of a
// sweep. The constructor leaves the station out of service, and frames do nothing until Init
// starts the first search. The dish and the nodding piece run on m_aTime, apart from the phases.
enum Phase
{
    PHASE_NULL = 1,
    PHASE_SEARCH = 2,
    PHASE_TURN = 3,
    PHASE_SHOW = 4,
};

//! The turret turns toward its goal at this many radians a second
const float TURN_RATE = 10.0f;
//! A turn shorter than this ends in the frame it begins (its speed would be infinite)
const float TURN_MIN = 1e-4f;
//! A search that found nothing looks again 2.4 s later
const float SEARCH_AGAIN = 0.2f;
//! Eight aliens fill the gauge
const float GAUGE_PER_ALIEN = 0.125f;
//! The radar's gauge and picture in its window
const int ICON_GAUGE = 1;
const int ICON_TYPE = 105;

} // namespace

CAutoRadar::CAutoRadar(CObject* object) : CAuto(object)
{
    m_phase = PHASE_NULL;
    m_progress = 0.0f;
    m_speed = 1.0f / 3.0f;
    m_count = 0;
    m_time = 0.0f;
    m_aTime = 0.0f;
}

CAutoRadar::~CAutoRadar() = default;

void CAutoRadar::DeleteObject(bool)
{
}

void CAutoRadar::Init()
{
    m_phase = PHASE_SEARCH;
    m_progress = 0.0f;
    m_speed = 1.0f / 3.0f;
    m_time = 0.0f;
    m_aTime = 0.0f;
    m_timeVirus = 0.0f;
}

bool CAutoRadar::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause() || event.type != EVENT_FRAME || m_phase == PHASE_NULL)
        return true;

    m_progress += event.rTime * m_speed;
    // Counts on through an infection as well, so afterwards the dish stands where it would have
    // been without one.
    m_aTime += event.rTime;
    m_timeVirus -= event.rTime;

    bool twitch = false;
    if (AutoVirus::Infected(m_object, m_timeVirus, &twitch))
    {
        if (twitch)
        {
            // The ranges are lopsided: if Rand gives 0 to 1, a twitch moves the turret by -0.1 to
            // 0.4, so it drifts one way over time, and part 2 drifts the other way. The false
            // count lasts until a search counts afresh.
            m_object->SetAngleY(1, m_object->GetAngleY(1) + 0.5f * (Math::Rand() - 0.2f));
            m_object->SetAngleY(2, m_object->GetAngleY(2) + Math::Rand() - 0.8f);
            m_object->SetAngleX(3, 0.3f * (Math::Rand() - 0.5f));
            m_count = static_cast<int>(10.0f * Math::Rand());  // the gauge shows nonsense
            UpdateInterface();
        }
        return true;
    }

    if (m_phase == PHASE_SEARCH)
    {
        if (m_progress < 1.0f)
        {
            // The sweep gathers speed up to 10 rad/s at progress 0.2, which is 0.6 s. A repeated
            // search starts at just that progress, so the turret keeps its full speed instead of
            // starting again from rest.
            float speed = std::min(50.0f * m_progress, 10.0f);
            m_object->SetAngleY(1, m_object->GetAngleY(1) + speed * event.rTime);
        }
        else
        {
            Math::Vector target;
            if (!SearchEnemy(target))
            {
                m_progress = SEARCH_AGAIN;
            }
            else
            {
                Math::Vector pos = m_object->GetPosition(0);
                m_start = m_object->GetAngleY(1);
                // fmod keeps the sign, hence the correction below: -1 becomes about 5.28. The
                // angle less its reduced value is the whole turns made so far; for 14 rad that is
                // 14 - 1.43 = 12.57, two turns.
                float reduced = std::fmod(m_start, 2.0f * Math::PI);
                if (reduced < 0.0f)
                    reduced += 2.0f * Math::PI;
                // The goal lies in the start's own turn, so the turret never spins back over turns.
                m_goal = Math::RotateAngle(pos.x - target.x, target.z - pos.z) + (m_start - reduced) + 2.0f * Math::PI +
                         Math::PI - m_object->GetAngleY(0);
                m_phase = PHASE_TURN;
                m_progress = 0.0f;
                // Dividing the rate by the angle gives a constant turning speed: 5 rad give a
                // speed of 2, so the turn lasts 0.5 s.
                float turn = std::fabs(m_goal - m_start);
                // A goal on the start angle is reached at once.
                m_speed = turn < TURN_MIN ? 0.0f : TURN_RATE / turn;
                // With progress at 1 the block for PHASE_TURN below finishes the turn in this same
                // frame, and the speed of 0 is never used to advance it.
                if (turn < TURN_MIN)
                    m_progress = 1.0f;
            }
        }
    }

    if (m_phase == PHASE_TURN)
    {
        if (m_progress < 1.0f)
        {
            m_object->SetAngleY(1, m_start + (m_goal - m_start) * m_progress);
        }
        else
        {
            m_object->SetAngleY(1, m_goal);
            TaskSound::Play(m_sound, 29, m_object->GetPosition(0), 1.0f, 1.0f, false);
            m_phase = PHASE_SHOW;
            m_progress = 0.0f;
            m_speed = 0.25f;
            // The quiver in PHASE_SHOW is a sine of m_time; starting from 0 makes it begin at the
            // goal angle, without a jump.
            m_time = 0.0f;
        }
    }
    else if (m_phase == PHASE_SHOW)
    {
        if (m_progress < 1.0f)
        {
            // The turret quivers on the target and settles.
            float f = 2.0f * m_progress;
            // The swing shrinks from 0.2 rad to nothing over the first half of the phase, 2 s, and
            // the turret then rests on the goal for the other 2 s.
            float amplitude = f < 1.0f ? 0.2f - 0.2f * f : 0.0f;
            float pace = f < 1.0f ? 16.0f * (f + 1.0f) : 32.0f;
            m_object->SetAngleY(1, m_goal + amplitude * std::sin(pace * m_time));
        }
        else
        {
            m_phase = PHASE_SEARCH;
            m_progress = 0.0f;
            m_speed = 1.0f / 3.0f;
        }
    }

    // Set as absolute angles, so the first frame after an infection overwrites what the twitches
    // did to parts 2 and 3.
    m_object->SetAngleY(2, -2.0f * m_aTime);
    m_object->SetAngleX(3, 0.3f * std::sin(4.0f * m_aTime));
    return true;
}

bool CAutoRadar::SearchEnemy(Math::Vector& target)
{
    Math::Vector pos = m_object->GetPosition(0);
    m_count = 0;
    float best = 0.0f;
    AutoWalk::ForEach([&](CObject* object) {
        ObjectType type = object->GetType();
        if (type != OBJECT_ALIENQUEEN && !ObjectFamily::InRange(type, OBJECT_ALIENANT, OBJECT_ALIENWORM))
            return;
        if (!object->GetActif())
            return;
        float dist = Math::Distance(object->GetPosition(0), pos);
        // The test for a count of 0 lets the first alien in at any distance, so the starting value
        // of best does not matter. Of two equally near aliens the first one visited stays the
        // target.
        if (m_count == 0 || dist < best)
        {
            best = dist;
            target = object->GetPosition(0);
        }
        ++m_count;
    });
    // Also done when nothing was found, so the gauge falls back to empty.
    UpdateInterface();
    return m_count > 0;
}

void CAutoRadar::UpdateInterface()
{
    if (!m_object->GetSelect())
        return;
    CAuto::UpdateInterface();
    // Three aliens give 0.375; from eight on the gauge stays full.
    AutoWindow::SetGauge(GetWindow(), EVENT_OBJECT_GRADAR, std::min(1.0f, m_count * GAUGE_PER_ALIEN));
}

bool CAutoRadar::CreateInterface(bool select)
{
    return AutoWindow::Build(this, select,
                             [&](Ui::CWindow* window)
                             {
                                 window->CreateGauge(CellPos(7.0f, 0.6f), Math::Point(160.0f / 640.0f, 26.0f / 480.0f),
                                                     ICON_GAUGE, EVENT_OBJECT_GRADAR);
                                 AutoWindow::TypePicture(window, ICON_TYPE);
                                 // Fills the new gauge from the last count at once; otherwise it
                                 // would wait for the next search.
                                 UpdateInterface();
                             });
}

Error CAutoRadar::GetError()
{
    return m_object->GetVirusMode() ? ERR_OBJECT_VIRUS : ERR_OK;
}
