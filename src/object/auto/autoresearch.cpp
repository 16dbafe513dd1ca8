// The automation of the research centre.
#include "object/auto/autoresearch.h"

#include "common/logger.h"
#include "common/stringutils.h"
#include "graphics/engine/engine.h"
#include "graphics/engine/particle.h"
#include "level/robotmain.h"
#include "math/const.h"
#include "math/func.h"
#include "math/matrix.h"
#include "object/object.h"
#include "object/task/tasksound.h"
#include "level/sceneline.h"
#include "level/scenenames.h"
#include "ui/window.h"

#include <cmath>

namespace
{

//! A waiting centre's phase takes a second
const float WAIT_TIME = 1.0f;
//! The research programs' durations, seconds
const float SHORT_RESEARCH = 9.0f;
const float LONG_RESEARCH = 60.0f;
const float RESEARCH_TIME = 30.0f;
//! The hum rises and falls this long at each end of a program
const float HUM_RAMP = 2.0f;

//! Every research bit but the autolab's two: a program may ask for any of them
const int OWN_RESEARCH = (RESEARCH_SNIFFER * 2 - 1) & ~(RESEARCH_iPAW | RESEARCH_iGUN);
//! A full cell has energy 1; a nuclear cell holds more
const float FULL = 1.0f;

//! The lights blink once every 2.5 % of the program, dark for the first 0.5 % of it
const float BLINK_PERIOD = 0.025f;
const float BLINK_DARK = 0.005f;
//! The lights in the centre's own frame, on the roof's rim
const Math::Vector LIGHT_PLACES[] = {
    { 9.5f, 11.5f, 0.0f },   { 4.7f, 11.5f, 8.2f },   { -4.7f, 11.5f, 8.2f },
    { -9.5f, 11.5f, 0.0f },  { -4.7f, 11.5f, -8.2f }, { 4.7f, 11.5f, -8.2f },
};

//! The hum of a running program
const Sound SOUND_RESEARCH = static_cast<Sound>(19);
//! The centre's picture in its window
const int ICON_RESEARCH = 102;
//! The gauges refresh at most every tenth of a second
const float GAUGE_REFRESH = 0.1f;

//! A research button: the program it starts, and the plans it gives
struct ResearchButton
{
    EventType event;
    int icon;
    float x, y;    //!< the cell
    int research;  //!< the ResearchType bit
    Error done;    //!< the message at the end
};

const ResearchButton BUTTONS[] = {
    { EVENT_OBJECT_RTANK, 64, 7.0f, 1.0f, RESEARCH_TANK, INFO_PLANS_TRACKED },
    { EVENT_OBJECT_RFLY, 65, 8.0f, 1.0f, RESEARCH_FLY, INFO_PLANS_WINGED },
    { EVENT_OBJECT_RCANON, 67, 9.0f, 1.0f, RESEARCH_CANON, INFO_PLANS_SHOOTER },
    { EVENT_OBJECT_RTOWER, 68, 10.0f, 1.0f, RESEARCH_TOWER, INFO_PLANS_TOWER },
    { EVENT_OBJECT_RATOMIC, 71, 7.0f, 0.0f, RESEARCH_ATOMIC, INFO_PLANS_NUCLEAR },
    { EVENT_OBJECT_RTHUMP, 66, 8.0f, 0.0f, RESEARCH_THUMP, INFO_PLANS_THUMPER },
    { EVENT_OBJECT_RSHIELD, 70, 9.0f, 0.0f, RESEARCH_SHIELD, INFO_PLANS_SHIELDER },
    { EVENT_OBJECT_RPHAZER, 69, 10.0f, 0.0f, RESEARCH_PHAZER, INFO_PLANS_PHAZER },
};

//! The duration depends on the bit alone, also for bits no button offers
float Duration(int research)
{
    if (research == RESEARCH_TANK || research == RESEARCH_FLY)
        return SHORT_RESEARCH;
    if (research == RESEARCH_ATOMIC)
        return LONG_RESEARCH;
    return RESEARCH_TIME;
}

//! The research is one the centre runs: some of its bits and nothing else
bool IsOwnResearch(int research)
{
    return research != 0 && (research & ~OWN_RESEARCH) == 0;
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

CAutoResearch::CAutoResearch(CObject* object) : CAuto(object)
{
    m_channelSound = -1;
    Init();
}

CAutoResearch::~CAutoResearch() = default;

void CAutoResearch::DeleteObject(bool)
{
    FadeOutSound(m_channelSound, 1.0f);
    Lights(false);
}

void CAutoResearch::Init()
{
    m_cycle.Next(ARP_WAIT, 1.0f / WAIT_TIME);
    m_time = 0.0f;
    m_timeVirus = 0.0f;
    m_lastGaugeTime = 0.0f;
    m_lastParticle = 0.0f;
}

Error CAutoResearch::CellError()
{
    CObject* cell = m_object->GetPower();
    if (cell == nullptr)
        return ERR_RESEARCH_NO_CELL;
    if (cell->GetCapacity() > FULL)
        return ERR_RESEARCH_WRONG_CELL;
    if (cell->GetEnergy() < FULL)
        return ERR_RESEARCH_LOW_ENERGY;
    return ERR_OK;
}

Error CAutoResearch::StartAction(int research)
{
    if (m_cycle.phase != ARP_WAIT || !IsOwnResearch(research))
        return ERR_GENERIC;
    m_research = research;
    if ((g_researchDone & research) != 0)
        return ERR_RESEARCH_ALREADY_DONE;
    const Error cell = CellError();
    if (cell != ERR_OK)
        return cell;

    const float duration = Duration(research);
    SetBusy(true);
    InitProgressTotal(duration);
    UpdateInterface();
    m_channelSound = TaskSound::PlayShaped(
        m_sound, SOUND_RESEARCH, m_object->GetPosition(0), 0.0f, 1.0f,
        { { 1.0f, 1.0f, HUM_RAMP }, { 1.0f, 1.0f, duration - 2.0f * HUM_RAMP }, { 0.0f, 1.0f, HUM_RAMP } });
    m_cycle.Next(ARP_SEARCH, 1.0f / duration);
    return ERR_OK;
}

bool CAutoResearch::EventProcess(const Event& event)
{
    CAuto::EventProcess(event);
    if (m_engine->GetPause())
        return true;

    if (ButtonStep(event, ResearchOfButton(event.type)))
        return false;

    if (event.type != EVENT_FRAME)
        return true;

    bool twitch = false;
    if (InfectedFrame(event.rTime, m_cycle, m_timeVirus, twitch))
        return true;  // no drain, no gauge, no antenna; the progress runs on

    UpdateInterface(event.rTime);
    EventProgress(event.rTime);

    // The antenna turns and nods.
    m_object->SetAngleY(1, 0.1f * m_time);
    m_object->SetAngleZ(2, (30.0f + 20.0f * std::sin(0.3f * m_time)) * Math::PI / 180.0f);

    if (m_cycle.phase == ARP_WAIT)
    {
        Lights(false);
        return true;
    }

    if (m_cycle.progress >= 1.0f)
    {
        Complete();
        return true;
    }

    Lights(true);
    CObject* cell = m_object->GetPower();
    if (cell == nullptr)
    {
        // The cell was taken out: the program is abandoned, its bit not done.
        FadeOutSound(m_channelSound, 1.0f);
        SetBusy(false);
        UpdateInterface();
        m_cycle.Next(ARP_WAIT, 1.0f / WAIT_TIME);
        return true;
    }
    cell->SetEnergy(1.0f - m_cycle.progress);

    if (m_lastParticle + m_engine->ParticleAdapt(0.05f) <= m_time)
    {
        m_lastParticle = m_time;
        const Math::Vector pos = m_object->GetPosition(0) +
                                 Math::Vector(6.0f * (Math::Rand() - 0.5f), 11.0f, 6.0f * (Math::Rand() - 0.5f));
        const Math::Vector speed(2.0f * (Math::Rand() - 0.5f), 20.0f * Math::Rand(), 2.0f * (Math::Rand() - 0.5f));
        const float size = 1.0f + Math::Rand();
        m_particle->CreateParticle(pos, speed, Math::Point(size, size), Gfx::PARTI_32, 1.0f, 0.0f, 1.0f);
    }
    return true;
}

void CAutoResearch::Complete()
{
    g_researchDone |= m_research;
    m_main->WriteFreeParam();
    if (m_eventQueue != nullptr)
        m_eventQueue->AddEvent(Event(EVENT_UPDINTERFACE));  // every window refreshes its buttons
    UpdateInterface();

    m_main->DisplayError(INFO_RESEARCH_DONE, m_object);
    for (const ResearchButton& button : BUTTONS)
    {
        if (button.research == m_research)
            m_main->DisplayError(button.done, m_object);
    }
    m_channelSound = -1;  // its envelope has ended it
    SetBusy(false);
    UpdateInterface();
    m_cycle.Next(ARP_WAIT, 1.0f / WAIT_TIME);
}

void CAutoResearch::Lights(bool on)
{
    const float blink = m_cycle.progress - std::trunc(m_cycle.progress / BLINK_PERIOD) * BLINK_PERIOD;
    if (!on || blink < BLINK_DARK)
    {
        for (int& light : m_partiStop)
        {
            m_particle->DeleteParticle(light);
            light = -1;
        }
        return;
    }
    const Math::Matrix& world = *m_object->GetWorldMatrix(0);
    for (int i = 0; i < LIGHTS; ++i)
    {
        if (m_partiStop[i] == -1)
            m_partiStop[i] = m_particle->CreateParticle(Math::Transform(world, LIGHT_PLACES[i]), Math::Vector(),
                                                        Math::Point(2.0f, 2.0f), Gfx::PARTI_12, 1.0f);
    }
}

Error CAutoResearch::GetError()
{
    if (m_cycle.phase == ARP_SEARCH)
        return ERR_OK;
    if (m_object->GetVirusMode())
        return ERR_OBJECT_VIRUS;
    return CellError();
}

bool CAutoResearch::CreateInterface(bool select)
{
    CAuto::CreateInterface(select);
    if (!select)
        return true;
    Ui::CWindow* window = GetWindow();
    if (window == nullptr)
        return false;
    for (const ResearchButton& button : BUTTONS)
        window->CreateButton(CellPos(button.x, button.y), CellDim(1.0f, 1.0f), button.icon, button.event);
    AddEnergyGauge();
    AddPicture(ICON_RESEARCH);
    UpdateInterface();
    return true;
}

void CAutoResearch::UpdateInterface()
{
    if (!m_object->GetSelect())
        return;
    CAuto::UpdateInterface();
    for (const ResearchButton& button : BUTTONS)
        UpdateResearchButton(button.event, button.research);
}

void CAutoResearch::UpdateInterface(float rTime)
{
    CAuto::UpdateInterface(rTime);
    if (m_time < m_lastGaugeTime + GAUGE_REFRESH)
        return;
    m_lastGaugeTime = m_time;
    if (!m_object->GetSelect())
        return;
    CObject* cell = m_object->GetPower();
    SetGaugeLevel(EVENT_OBJECT_GENERGY, cell != nullptr ? cell->GetEnergy() : 0.0f);
}

bool CAutoResearch::Write(std::string& line)
{
    if (m_cycle.phase == ARP_WAIT)
        return false;
    WritePhaseFrame(line, m_cycle.phase, m_cycle.progress, m_cycle.speed);
    line += StrUtils::Format(" aResearch=%d", m_research);
    return true;
}

bool CAutoResearch::Read(const char* line)
{
    // The bit is added to the research done at the end: only the centre's own may come back.
    const int research = OpInt(line, "aResearch", 0);
    if (OpInt(line, "aExist", 0) != 0 && !IsOwnResearch(research))
    {
        GetLogger()->Error("Saved research %d is not one the research centre runs; it waits\n", research);
        return false;
    }
    if (!ReadPhaseFrame(line, { { ARP_SEARCH, Duration(research) } }, ARP_WAIT, m_cycle.phase, m_cycle.progress,
                        m_cycle.speed))
        return false;
    m_research = research;
    m_lastGaugeTime = 0.0f;
    m_lastParticle = 0.0f;
    return true;
}
