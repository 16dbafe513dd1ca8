// The automation of the destroyer.
#include "object/auto/autodestroyer.h"

#include "graphics/engine/engine.h"
#include "graphics/engine/pyro.h"
#include "level/robotmain.h"
#include "math/const.h"
#include "math/func.h"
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

namespace
{

// The cycle runs WAIT, DOWN, REPEAT, UP and back to WAIT; REPEAT only holds the plate at the
// bottom. Write puts these numbers in the saved line, so renumbering them would change what older
// saves mean.
enum Phase
{
    PHASE_WAIT = 1,
    PHASE_DOWN = 2,
    PHASE_REPEAT = 3,
    PHASE_UP = 4,
};

//! The plate is looked at twice a second
const float WAIT_SPEED = 2.0f;
//! What lies this far from the centre, in three dimensions, is on the plate
const float PLATE_RADIUS = 5.0f;
//! How deep the plate goes
const float PLATE_DEPTH = 10.0f;
//! The press blows up its victim a quarter into its way down
const float CRUSH_PROGRESS = 0.25f;
//! The destroyer's picture and its button in its window
const int ICON_TYPE = 106;
const int ICON_DESTROY = 12;

//! What the press crushes: raw materials and cells, explosives, scrap, every robot, the
//! astronaut and the aliens; organic matter and the black box are spared
bool IsPlastic(ObjectType type)
{
    using ObjectFamily::InRange;
    // The ranges follow the numeric order of ObjectType, so a type inserted between two bounds
    // becomes crushable too.
    return InRange(type, OBJECT_TYPE30, OBJECT_NUCLEARCELL) || type == OBJECT_TNT ||
           InRange(type, OBJECT_SCRAP1, OBJECT_SCRAP5) || ObjectFamily::IsToolRobot(type) ||
           InRange(type, OBJECT_THUMPER, OBJECT_SHIELDER) || InRange(type, OBJECT_SUBBER, OBJECT_SCRIBBLER) ||
           type == OBJECT_ME || type == OBJECT_ALIENQUEEN || InRange(type, OBJECT_ALIENANT, OBJECT_ALIENWORM);
}

} // namespace

CAutoDestroyer::CAutoDestroyer(CObject* object) : CAuto(object)
{
    Init();
}

CAutoDestroyer::~CAutoDestroyer() = default;

void CAutoDestroyer::DeleteObject(bool)
{
}

// Leaves m_crushed alone, since StartAction clears it before each descent.
void CAutoDestroyer::Init()
{
    m_phase = PHASE_WAIT;
    m_progress = 0.0f;
    m_speed = WAIT_SPEED;
    m_time = 0.0f;
    m_timeVirus = 0.0f;
    m_lastParticle = 0.0f;
    CAuto::Init();
}

Error CAutoDestroyer::StartAction(int)
{
    // The order of the tests decides the answer: with an empty plate the caller gets
    // ERR_DESTROY_NOTHING even in mid-cycle, and ERR_GENERIC only when something lies there while
    // the press is busy.
    if (m_object->GetVirusMode())
        return ERR_OBJECT_VIRUS;
    CObject* victim = SearchPlastic();
    if (victim == nullptr)
        return ERR_DESTROY_NOTHING;
    if (m_phase != PHASE_WAIT)
        return ERR_GENERIC;

    // Only the lock marks the victim, no pointer is kept: EventProcess searches the plate again at
    // the moment of crushing, so an object deleted in between is never touched.
    victim->SetLock(true);
    TaskSound::Play(m_sound, 51, m_object->GetPosition(0), 1.0f, 1.0f, false);
    m_phase = PHASE_DOWN;
    m_progress = 0.0f;
    m_speed = 1.0f;
    m_crushed = false;
    return ERR_OK;
}

bool CAutoDestroyer::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause())
        return true;

    if (event.type == EVENT_OBJECT_BDESTROY)
    {
        // Only the selected destroyer answers the button; the script's order calls StartAction
        // directly and gets the error back instead of a message.
        if (m_main->GetSelect() == m_object)
        {
            Error err = StartAction(0);
            if (err != ERR_OK)
                m_main->DisplayError(err, m_object);
        }
        return true;
    }
    if (event.type != EVENT_FRAME)
        return true;

    // Progress counts on during an infection although the phases below are skipped. A descent
    // infected at 0.4 for 2 s resumes at 2.4 and goes straight to the bottom.
    m_progress += event.rTime * m_speed;
    m_timeVirus -= event.rTime;

    // The press does not twitch: it only waits for the infection to pass.
    if (AutoVirus::Infected(m_object, m_timeVirus))
        return true;

    if (m_phase == PHASE_WAIT)
    {
        // The search goes through the objects, so it runs every 0.5 s rather than every frame.
        if (m_progress >= 1.0f)
        {
            m_phase = PHASE_WAIT;
            m_progress = 0.0f;
            m_speed = WAIT_SPEED;
            UpdateButton(SearchPlastic() != nullptr);
        }
    }
    else
    {
        UpdateButton(false);
    }

    if (m_phase == PHASE_DOWN)
    {
        // Tested before the end of the descent, so a long frame jumping from 0.2 to 1.1 still
        // crushes; m_crushed keeps it to one explosion per cycle.
        if (m_progress >= CRUSH_PROGRESS && !m_crushed)
        {
            CObject* victim = SearchPlastic();
            if (victim != nullptr)
                Gfx::StartPyro(Gfx::PT_FRAGT, victim, 1.0f);
            m_crushed = true;
        }
        if (m_progress < 1.0f)
        {
            // Down in 0.3 s, then it bounces between the depths 10 and 6.
            float p = m_progress;
            // The two curves meet at full depth, so the plate does not jump: p = 0 gives depth 0,
            // 0.15 gives 5, 0.3 gives 10, 0.65 gives 6 and 1 gives 10 again.
            float level = p < 0.3f ? 0.5f + 0.5f * std::sin(Math::PI * p / 0.3f - Math::PI / 2.0f)
                                   : 0.8f + 0.2f * std::sin(Math::PI * (2.0f * (p - 0.3f) / 0.7f + 0.5f));
            m_object->SetPosition(1, Math::Vector(0.0f, -PLATE_DEPTH * level, 0.0f));
        }
        else
        {
            // Sets the exact depth, as the last frame of the descent may have stopped short of it.
            m_object->SetPosition(1, Math::Vector(0.0f, -PLATE_DEPTH, 0.0f));
            TaskSound::Play(m_sound, 18, m_object->GetPosition(0), 1.0f, 1.0f, false);
            m_phase = PHASE_REPEAT;
            m_progress = 0.0f;
            m_speed = 1.0f;
        }
    }
    else if (m_phase == PHASE_REPEAT)
    {
        if (m_progress >= 1.0f)
        {
            TaskSound::Play(m_sound, 42, m_object->GetPosition(0), 1.0f, 0.8f, false);
            m_phase = PHASE_UP;
            m_progress = 0.0f;
            // Three seconds to rise, matching the duration Read gives for this phase.
            m_speed = 1.0f / 3.0f;
        }
    }
    else if (m_phase == PHASE_UP)
    {
        if (m_progress < 1.0f)
        {
            m_object->SetPosition(1, Math::Vector(0.0f, -PLATE_DEPTH * (1.0f - m_progress), 0.0f));
        }
        else
        {
            m_object->SetPosition(1, Math::Vector(0.0f, 0.0f, 0.0f));
            m_phase = PHASE_WAIT;
            m_progress = 0.0f;
            m_speed = WAIT_SPEED;
        }
    }
    return true;
}

CObject* CAutoDestroyer::SearchPlastic()
{
    Math::Vector center = m_object->GetPosition(0);
    // Takes the first match, not the nearest.
    return AutoSearch::FindObject([&center](CObject* object) {
        // A carried object's position is its carrier's, not the world's.
        return IsPlastic(object->GetType()) && object->GetTruck() == nullptr &&
               Math::Distance(object->GetPosition(0), center) <= PLATE_RADIUS;
    });
}

void CAutoDestroyer::UpdateButton(bool enable)
{
    if (m_object->GetSelect())
        EnableInterface(GetWindow(), EVENT_OBJECT_BDESTROY, enable);
}

bool CAutoDestroyer::CreateInterface(bool select)
{
    return AutoWindow::Build(this, select, [&](Ui::CWindow* window) {
        AutoWindow::TypePicture(window, ICON_TYPE);
        window->CreateButton(CellPos(8.0f, 0.25f), CellDim(1.5f, 1.5f), ICON_DESTROY, EVENT_OBJECT_BDESTROY);
        // Sets the button at once; otherwise it could be wrong until the next look at the plate.
        EnableInterface(window, EVENT_OBJECT_BDESTROY, SearchPlastic() != nullptr);
    });
}

Error CAutoDestroyer::GetError()
{
    return m_object->GetVirusMode() ? ERR_OBJECT_VIRUS : ERR_OK;
}

bool CAutoDestroyer::Write(std::string& line)
{
    // A waiting press needs no line, because Init already gives that state.
    if (m_phase == PHASE_WAIT)
        return false;
    return WritePhaseFrame(line, m_phase, m_progress, m_speed);
}

bool CAutoDestroyer::Read(const char* line)
{
    // Durations in seconds, the inverses of the speeds set in StartAction and EventProcess; change
    // both together.
    if (!ReadPhaseFrame(line,
                        { { PHASE_WAIT, 0.5f }, { PHASE_DOWN, 1.0f }, { PHASE_REPEAT, 1.0f }, { PHASE_UP, 3.0f } },
                        PHASE_WAIT, m_phase, m_progress, m_speed))
        return false;
    m_lastParticle = 0.0f;
    return true;
}
