// The automation of the autolab.
#include "object/auto/autolabo.h"

#include "common/logger.h"
#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "level/robotmain.h"
#include "math/const.h"
#include "math/func.h"
#include "object/object.h"
#include "object/objectmanager.h"
#include "object/task/tasksound.h"
#include "level/sceneline.h"
#include "level/scenenames.h"
#include "ui/window.h"

#include <cmath>

namespace
{

//! The phases' durations, seconds: 28 in all, 20 of them the analysis
const float WAIT_TIME = 2.0f;
const float ARMS_TIME = 1.0f;
const float LID_TIME = 1.5f;
const float ANALYSIS_TIME = 20.0f;
// The arms move twice and the lid four times (up, shut, open, down), so 2 * 1 + 4 * 1.5 + 20 = 28
// s. The progress bar runs on this total while the phases run on their own times, so a phase added
// to the sequence has to be added here too.
const float SEQUENCE_TIME = 2.0f * ARMS_TIME + 4.0f * LID_TIME + ANALYSIS_TIME;

//! The arms' tilt at rest and lowered, degrees
const float ARMS_UP = 80.0f;
const float ARMS_DOWN = 45.0f;
//! The lid's place along the building, and its height down and up
const float LID_X = -9.0f;
const float LID_LOW = 3.0f;
const float LID_HIGH = 13.0f;

//! The rays scan from 4 beside the centre, from 3 to 7 above it
const float RAY_RADIUS = 4.0f;
const float RAY_SIZE = 2.9f;

//! The hum of the analysis
const Sound SOUND_ANALYSIS = static_cast<Sound>(16);
//! The autolab's picture in its window
const int ICON_AUTOLAB = 111;

//! A research button: the analysis it starts
const struct
{
    EventType event;
    int icon;
    float x, y;    //!< the cell
    int research;  //!< the ResearchType bit
} BUTTONS[] = {
    { EVENT_OBJECT_RiPAW, 109, 7.0f, 0.5f, RESEARCH_iPAW },
    { EVENT_OBJECT_RiGUN, 110, 8.0f, 0.5f, RESEARCH_iGUN },
};

// Guards both ways in: an order through StartAction and a saved line through Read. A research
// added to BUTTONS has to be added here as well, or its button starts nothing.
bool IsOwnResearch(int research)
{
    return research == RESEARCH_iPAW || research == RESEARCH_iGUN;
}

//! The research a button starts; 0 for any other event
int ResearchOfButton(EventType event)
{
    for (const auto& button : BUTTONS)
    {
        if (button.event == event)
            return button.research;
    }
    return 0;
}

} // namespace

CAutoLabo::CAutoLabo(CObject* object) : CAuto(object)
{
    m_partiGlow = -1;
    m_soundChannel = -1;
    Init();
}

CAutoLabo::~CAutoLabo() = default;

// The numbers go back to -1 after the deletion, so that a second call does not name particles that
// are already gone.
void CAutoLabo::DeleteObject(bool)
{
    for (int& ray : m_partiRank)
    {
        m_particle->DeleteParticle(ray);
        ray = -1;
    }
    m_particle->DeleteParticle(m_partiGlow);
    m_partiGlow = -1;
    FadeOutSound(m_soundChannel, 1.0f);
}

void CAutoLabo::Init()
{
    m_time = 0.0f;
    m_timeVirus = 0.0f;
    m_lastParticle = 0.0f;
    // Speeds are the inverse of durations: 1 / 2 s gives 0.5 of progress per second.
    m_cycle.Next(ALAP_WAIT, 1.0f / WAIT_TIME);
    CAuto::Init();
}

// Works only from ALAP_WAIT. The research is noted before the matter is checked, so a refused
// order changes m_research too; it is read only while a sequence runs, and a successful start or
// load sets it first.
Error CAutoLabo::StartAction(int research)
{
    if (m_cycle.phase != ALAP_WAIT || !IsOwnResearch(research))
        return ERR_GENERIC;
    m_research = research;
    if ((g_researchDone & research) != 0)
        return ERR_AUTOLAB_ALREADY_DONE;
    CObject* matter = m_object->GetPower();
    if (matter == nullptr)
        return ERR_AUTOLAB_NOTHING;
    if (matter->GetType() != OBJECT_ORGAMATTER)
        return ERR_AUTOLAB_ONLY_ORGANIC;

    // All checks are passed and the sequence begins. Busy is set before the window is refreshed,
    // so that the refresh already finds the autolab at work.
    SetBusy(true);
    InitProgressTotal(SEQUENCE_TIME);
    UpdateInterface();
    // Locked matter cannot be taken by a robot while the lid closes over it.
    matter->SetLock(true);
    SoundManip(1.0f, 1.0f, 1.0f);
    m_cycle.Next(ALAP_OPEN1, 1.0f / ARMS_TIME);
    return ERR_OK;
}

void CAutoLabo::SoundManip(float time, float amplitude, float frequency)
{
    TaskSound::Mechanism(m_sound, m_object->GetPosition(0), time, amplitude, frequency);
}

void CAutoLabo::SetArms(float degrees)
{
    // Parts 3 to 5 are the three arms and turn together. The angle is absolute, so repeated calls
    // do not add up.
    for (int part = 3; part <= 5; ++part)
        m_object->SetAngleZ(part, degrees * Math::PI / 180.0f);
}

void CAutoLabo::SetLidHeight(float height)
{
    m_object->SetPosition(1, Math::Vector(LID_X, height, 0.0f));
}

// Returns false only when one of the research buttons took the event. The base sees each event
// first, even in pause; buttons and phases both stand still while the engine is paused.
bool CAutoLabo::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause())
        return true;

    // Has to come before the test for EVENT_FRAME, because a button press is an event of its own
    // kind and would be dropped there.
    if (ButtonStep(event, ResearchOfButton(event.type)))
        return false;

    if (event.type != EVENT_FRAME)
        return true;

    bool twitch = false;
    if (InfectedFrame(event.rTime, m_cycle, m_timeVirus, twitch))
        return true;  // it stands still; the progress runs on
    EventProgress(event.rTime);

    // A phase that ends hands over to the next, which runs in the same frame from its start.
    for (bool again = true; again;)
    {
        // Read anew on each pass. If ALAP_OPEN1 ends at 1.02, the arms are set to 45, ALAP_OPEN2
        // begins, and the second pass finds progress 0 and puts the lid at height 3. The overshoot
        // of 0.02 is dropped.
        const float p = m_cycle.progress;
        again = p >= 1.0f;
        switch (m_cycle.phase)
        {
        case ALAP_WAIT:
            // Waiting only restarts itself; StartAction is what leaves this phase. The loop has to
            // be stopped by hand here, since again is still true when the wait has run out.
            if (again)
                m_cycle.Next(ALAP_WAIT, 1.0f / WAIT_TIME);
            again = false;
            break;
        case ALAP_OPEN1:
            if (!again)
            {
                // From 80 down to 45 degrees: at p = 0.5 the arms stand at 80 - 35 * 0.5 = 62.5.
                SetArms(ARMS_UP - (ARMS_UP - ARMS_DOWN) * p);
                break;
            }
            // The end value is set exactly, because the last frame before the end stopped somewhat
            // short of it. The other phases do the same.
            SetArms(ARMS_DOWN);
            SoundManip(1.5f, 1.0f, 0.7f);
            m_cycle.Next(ALAP_OPEN2, 1.0f / LID_TIME);
            break;
        case ALAP_OPEN2:
            if (!again)
            {
                SetLidHeight(LID_LOW + (LID_HIGH - LID_LOW) * p);
                break;
            }
            SetLidHeight(LID_HIGH);
            SoundManip(1.5f, 1.0f, 0.5f);
            m_cycle.Next(ALAP_OPEN3, 1.0f / LID_TIME);
            break;
        case ALAP_OPEN3:
            if (!again)
            {
                // The lid turns from a quarter-turn to 0 while it stays at its full height;
                // ALAP_CLOSE1 runs the same turn backwards.
                m_object->SetAngleZ(1, (1.0f - p) * Math::PI / 2.0f);
                break;
            }
            m_object->SetAngleZ(1, 0.0f);
            StartAnalysis();
            m_cycle.Next(ALAP_ANALYSE, 1.0f / ANALYSIS_TIME);
            break;
        case ALAP_ANALYSE:
            if (!again)
            {
                FrameAnalysis(event.rTime);
                break;
            }
            // Reached once per sequence, since the phase changes right after it. The matter is
            // therefore gone before the lid opens.
            Result();
            SoundManip(1.5f, 1.0f, 0.5f);
            m_cycle.Next(ALAP_CLOSE1, 1.0f / LID_TIME);
            break;
        case ALAP_CLOSE1:
            if (!again)
            {
                m_object->SetAngleZ(1, p * Math::PI / 2.0f);
                break;
            }
            m_object->SetAngleZ(1, Math::PI / 2.0f);
            SoundManip(1.5f, 1.0f, 0.7f);
            m_cycle.Next(ALAP_CLOSE2, 1.0f / LID_TIME);
            break;
        case ALAP_CLOSE2:
            if (!again)
            {
                SetLidHeight(LID_LOW + (LID_HIGH - LID_LOW) * (1.0f - p));
                break;
            }
            SetLidHeight(LID_LOW);
            SoundManip(1.0f, 1.0f, 1.0f);
            m_cycle.Next(ALAP_CLOSE3, 1.0f / ARMS_TIME);
            break;
        case ALAP_CLOSE3:
            if (!again)
            {
                SetArms(ARMS_DOWN + (ARMS_UP - ARMS_DOWN) * p);
                break;
            }
            SetArms(ARMS_UP);
            // Busy ends before the refresh, so that the research buttons can come back in the
            // window.
            SetBusy(false);
            UpdateInterface();
            m_cycle.Next(ALAP_WAIT, 1.0f / WAIT_TIME);
            again = false;
            break;
        // An unknown phase has to end the loop: its progress would never be reset, and from 1 on
        // the loop would not stop.
        default: again = false; break;
        }
    }
    return true;
}

// All the rays start at the same place; FrameAnalysis spreads them around the rotor in the same
// frame. Rays and glow are given the length of the analysis as their lifetime.
void CAutoLabo::StartAnalysis()
{
    const Math::Vector pos = m_object->GetPosition(0);
    for (int& ray : m_partiRank)
        ray = m_particle->CreateRay(pos + Math::Vector(-RAY_RADIUS, 3.0f, 0.0f),
                                    pos + Math::Vector(-RAY_RADIUS, 7.0f, 0.0f), Gfx::PARTI_44,
                                    Math::Point(RAY_SIZE, RAY_SIZE), ANALYSIS_TIME);
    // The times of the four steps, 2 + 8 + 8 + 2, add up to the 20 s of the analysis. If
    // ANALYSIS_TIME changes they have to follow, because Result forgets the channel without
    // stopping it.
    m_soundChannel = TaskSound::PlayShaped(m_sound, SOUND_ANALYSIS, pos, 0.0f, 0.25f,
                                           { { 1.0f, 0.6f, 2.0f }, { 1.0f, 2.0f, 8.0f }, { 1.0f, 0.6f, 8.0f },
                                             { 0.0f, 0.25f, 2.0f } });
    m_partiGlow = m_particle->CreateParticle(pos + Math::Vector(0.0f, 4.0f, 0.0f), Math::Vector(),
                                             Math::Point(4.0f, 4.0f), Gfx::PARTI_58, ANALYSIS_TIME, 0.0f);
}

void CAutoLabo::FrameAnalysis(float rTime)
{
    const float p = m_cycle.progress;
    // The slot is asked again every frame, as the matter may have gone meanwhile. What is there
    // shrinks evenly from full size to nothing.
    if (CObject* matter = m_object->GetPower())
        matter->SetZoom(0, 1.0f - p);

    // The rotor speeds up and slows down again; the rays follow it.
    const float turn = p < 0.5f ? 20.0f * p : 20.0f - 20.0f * p;
    // The turn is in radians per second: 5 at a quarter of the analysis, 10 at its middle and 0 at
    // its end, so the rotor comes to rest without a jerk.
    m_object->SetAngleY(2, m_object->GetAngleY(2) - rTime * turn);
    const Math::Vector pos = m_object->GetPosition(0);
    for (int i = 0; i < RAYS; ++i)
    {
        // The particles live in world coordinates, so the building's own heading is added to the
        // rotor's angle. The three rays stand a third of a turn apart; at g = 0 a ray is at x =
        // -4, where StartAnalysis made it.
        const float g = m_object->GetAngleY(0) + m_object->GetAngleY(2) + i * 2.0f * Math::PI / RAYS;
        m_particle->SetPosition(m_partiRank[i],
                                pos + Math::Vector(-RAY_RADIUS * std::cos(-g), 7.0f, -RAY_RADIUS * std::sin(-g)));
    }

    // Sparks fly between 0.25 and 0.8 of the progress, that is from second 5 to second 16, at
    // intervals the engine adapts to its particle setting.
    if (p > 0.25f && p < 0.8f && m_lastParticle + m_engine->ParticleAdapt(0.05f) <= m_time)
    {
        m_lastParticle = m_time;
        const Math::Vector spark = pos + Math::Vector(2.0f * (Math::Rand() - 0.5f), 3.0f, 2.0f * (Math::Rand() - 0.5f));
        const Math::Vector speed(10.0f * (Math::Rand() - 0.5f), 5.0f + 5.0f * Math::Rand(),
                                 10.0f * (Math::Rand() - 0.5f));
        const float size = 1.0f + 0.4f * Math::Rand() * p;
        m_particle->CreateTrack(spark, speed, Math::Point(size, size), Gfx::PARTI_69, 2.0f + 2.0f * p, 10.0f, 1.5f,
                                1.4f);
    }
}

void CAutoLabo::Result()
{
    // Granted also when the slot was emptied meanwhile: the analysis does not look again.
    g_researchDone |= m_research;
    m_main->WriteFreeParam();
    if (m_eventQueue != nullptr)
        m_eventQueue->AddEvent(Event(EVENT_UPDINTERFACE));  // every window refreshes its buttons
    UpdateInterface();
    if (CObject* matter = m_object->GetPower())
    {
        // The slot is emptied before the matter is deleted, so that the building does not keep a
        // pointer to a deleted object.
        m_object->SetPower(nullptr);
        CObjectManager::GetInstancePointer()->DeleteObject(matter);
    }
    m_soundChannel = -1;  // its envelope has ended it
    m_main->DisplayError(INFO_ANALYSIS_DONE, m_object);
}

Error CAutoLabo::GetError()
{
    if (m_object->GetVirusMode())
        return ERR_OBJECT_VIRUS;
    CObject* slot = m_object->GetPower();
    if (slot == nullptr)
        return ERR_AUTOLAB_NOTHING;
    if (slot->GetType() != OBJECT_ORGAMATTER)
        return ERR_AUTOLAB_ONLY_ORGANIC;
    return ERR_OK;
}

bool CAutoLabo::CreateInterface(bool select)
{
    CAuto::CreateInterface(select);
    if (!select)
        return true;
    Ui::CWindow* window = GetWindow();
    if (window == nullptr)
        return false;
    for (const auto& button : BUTTONS)
        window->CreateButton(CellPos(button.x, button.y), CellDim(1.0f, 1.0f), button.icon, button.event);
    AddPicture(ICON_AUTOLAB);
    // Comes after the buttons are made, because it sets the state of buttons that have to exist.
    UpdateInterface();
    return true;
}

void CAutoLabo::UpdateInterface()
{
    // The sequence calls this whether or not the autolab is selected; without the selection there
    // is nothing to refresh.
    if (!m_object->GetSelect())
        return;
    CAuto::UpdateInterface();
    for (const auto& button : BUTTONS)
        UpdateResearchButton(button.event, button.research);
}

bool CAutoLabo::Write(std::string& line)
{
    // A waiting autolab saves nothing and says so with false, which is why Read lists no duration
    // for ALAP_WAIT.
    if (m_cycle.phase == ALAP_WAIT)
        return false;
    WritePhaseFrame(line, m_cycle.phase, m_cycle.progress, m_cycle.speed);
    line += StrUtils::Format(" aResearch=%d", m_research);
    return true;
}

bool CAutoLabo::Read(const char* line)
{
    // The bit is added to the research done at the end: only the autolab's own may come back.
    const int research = OpInt(line, "aResearch", 0);
    // Checked before ReadPhaseFrame touches the cycle, so a refused line leaves phase and research
    // as they were.
    if (OpInt(line, "aExist", 0) != 0 && !IsOwnResearch(research))
    {
        GetLogger()->Error("Saved research %d is not one the autolab analyses; it waits\n", research);
        return false;
    }
    if (!ReadPhaseFrame(line,
                        { { ALAP_OPEN1, ARMS_TIME }, { ALAP_OPEN2, LID_TIME }, { ALAP_OPEN3, LID_TIME },
                          { ALAP_ANALYSE, ANALYSIS_TIME }, { ALAP_CLOSE1, LID_TIME }, { ALAP_CLOSE2, LID_TIME },
                          { ALAP_CLOSE3, ARMS_TIME } },
                        ALAP_WAIT, m_cycle.phase, m_cycle.progress, m_cycle.speed))
        return false;
    m_research = research;
    // Back to 0, so that a time from before the load does not hold back the first sparks.
    m_lastParticle = 0.0f;
    return true;
}
